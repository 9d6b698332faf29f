// ExisteArticulo on a fixture of articles: every kind of code it resolves,
// the quantity and batch prefixes, scale labels and the business-unit check.
#include <gtest/gtest.h>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/window/save_statements.h"
#include "items_fixture.h"
#include "platform/ui/operator.h"

namespace {

// Fixture shared by the tests below: a small set of articles in which each stored code can be
// reached by a known route. The units, prices and suppliers differ on purpose, so a result shows
// which column or table matched.
class ExisteArticuloTest : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        // Article 1001 fills the main, case and four extra bar code columns. The units CJ, PQ, DOC
        // and BL differ so that the unit returned tells which column matched; UMCB2 is NULL to
        // show the fallback to the article's own UN.
        Articulo("1001", "TALADRO PERCUTOR 13MM", "UN", "7791234000017",
                 "CODIGOBARRADUN = " + Lit(K("17791234000014")) + ", UD_TTE = 'CJ', " +
                 "CODIGOBARRA1 = " + Lit(K("7791234000024")) + ", UMCB1 = 'PQ', " +
                 "CODIGOBARRA2 = " + Lit(K("7791234000031")) + ", UMCB2 = NULL, " +
                 "CODIGOBARRA3 = " + Lit(K("7791234000048")) + ", UMCB3 = 'DOC', " +
                 "CODIGOBARRA4 = " + Lit(K("7791234000055")) + ", UMCB4 = 'BL', " +
                 "CodigoArtProveedor = 'TP-13', CuentaProveedor = '2001'");
        Articulo("1002", "LLAVE FRANCESA 8 PULGADAS", "UN", "012345678905");
        // Twelve characters, as long as the bar code of 1002, so length alone cannot decide
        // between a bar code and an article code.
        Articulo("CAJAHERR0012", "CAJA DE HERRAMIENTAS 12 PULGADAS", "UN");
        // 00123 and 00124 have five digits to fit the CCCCC of the label masks. One is kept in KG
        // and the other in UN, which changes how a weight label is read.
        Articulo("00123", "QUESO CREMOSO", "KG");
        Articulo("00124", "EMPANADA DE CARNE", "UN");
        Articulo("D'ALE-01", "DULCE DE LECHE D'ALESSANDRO 400G", "UN");
        Articulo("1003", "MECHA ACERO RAPIDO 6MM", "UN");
        Articulo("1004", "ARANDELA PLANA 1/4", "UN", {}, "CodigoArtProveedor = '10.25', CuentaProveedor = '2002'");
        // The list row gives unit CJ while article 1003 has UN. The table of searches expects UN,
        // so the article's unit must win over the list's.
        Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, CUENTAPROVEEDOR, "
                "IDARTICULOPROVEEDOR, IDUNIDAD) VALUES ('0001', 'FERRETERA', " + Lit(K("1003")) +
                ", 'C', 1500, '2001', 'FL-778', 'CJ')");
        // Article 9999 is never inserted: this price row leads to a code with no article behind
        // it. The search must fail, yet it hands back 9999 and the row's unit.
        Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, CUENTAPROVEEDOR, "
                "IDARTICULOPROVEEDOR, IDUNIDAD) VALUES ('0001', 'FERRETERA', " + Lit(K("9999")) +
                ", 'C', 10, '2001', 'FL-999', 'UN')");
        // Label mask: a leading 2, five digits of article code, six of amount and a last digit
        // that is not used. 2001230015009 splits into 2, 00123, 001500 and 9, that is article
        // 00123 for 1500.
        items::gTipoEAN = "2CCCCCTTTTTT0";
        session::gUnidadMedidaKG = "KG";
    }

    // What one search leaves in its by-reference arguments, with the amount turned into a double
    // for comparing. The record set starts as Nothing so that a test can tell a search that never
    // opened one from a search that found no row.
    struct Salida {
        bool encontrado;
        std::string codigo, descripcion, unidad, lote;
        double cantidad;
        double importe;
        bool buscaDirecto;
        int aviso;
        ado::Recordset rs = ado::Recordset::Nothing();
    };

    // Runs one read-only search. Code, batch, direct flag and warning go in with the caller's
    // values and come back as the search left them, so a test can check both what changed and what
    // stayed as it was.
    static Salida Busca(const std::string& codigo, const std::string& cuenta = {}, const std::string& lista = {},
                        bool buscaDirecto = false, int aviso = 0, const std::string& tipo = {},
                        const std::string& lote = {}) {
        Salida s;
        s.codigo = codigo;
        s.lote = lote;
        s.unidad = "?";  // cleared on entry unless the code is blank
        s.cantidad = 0;
        ado::Currency importe;
        s.buscaDirecto = buscaDirecto;
        s.aviso = aviso;
        s.encontrado = items::ExisteArticulo(s.codigo, s.rs, true, s.buscaDirecto, s.descripcion, cuenta, s.unidad,
                                             lista, s.cantidad, importe, s.lote, tipo, s.aviso);
        s.importe = importe.ToDouble();
        return s;
    }

    // Strips blanks at both ends, since stored codes and units come back padded; text made only of
    // blanks gives an empty string.
    static std::string Recorta(const std::string& s) {
        const auto a = s.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    }
};

// Each row is one typed code with the supplier account and price list given beside it. The
// searches only read, so the rows do not affect one another.
TEST_F(ExisteArticuloTest, TablaDeBusquedas) {
    struct Caso {
        const char* que;
        const char* tecleado;
        const char* cuenta;
        const char* lista;
        bool encontrado;
        const char* codigo;        // trimmed
        const char* unidad;
        const char* unidadBarra;   // last column of S5 to S9: the bar code's unit ("" not checked)
        double cantidad, importe;
    };
    // A failed search normally returns the code as typed. The exceptions are the label of no
    // article, which returns the 99999 read from it along with quantity 1 and amount 1500, and the
    // price row of a missing article, which returns 9999. A minus before a label turns both
    // quantity and amount negative. List "1" does not match the stored '0001'.
    const Caso casos[] = {
        {"article code", "1001", "", "", true, "1001", "UN", "", 0, 0},
        {"article code with blanks", "  1001 ", "", "", true, "1001", "UN", "", 0, 0},
        {"bar code (13, label shape)", "7791234000017", "", "", true, "1001", "UN", "", 0, 0},
        {"DUN-14", "17791234000014", "", "", true, "1001", "UN", "CJ", 0, 0},
        {"extra bar code 1", "7791234000024", "", "", true, "1001", "UN", "PQ", 0, 0},
        {"extra bar code 2, no unit", "7791234000031", "", "", true, "1001", "UN", "UN", 0, 0},
        {"extra bar code 3", "7791234000048", "", "", true, "1001", "UN", "DOC", 0, 0},
        {"extra bar code 4", "7791234000055", "", "", true, "1001", "UN", "BL", 0, 0},
        {"UPC-A, 12 digits, as typed", "012345678905", "", "", true, "1002", "UN", "", 0, 0},
        {"12-character article code", "CAJAHERR0012", "", "", true, "CAJAHERR0012", "UN", "", 0, 0},
        {"scale label", "2001230015009", "", "", true, "00123", "KG", "", 1, 1500},
        {"negative scale label", "-2001230015009", "", "", true, "00123", "KG", "", -1, -1500},
        {"label of no article", "2999990015009", "", "", false, "99999", "", "", 1, 1500},
        {"supplier code in a purchase list", "FL-778", "2001", "0001", true, "1003", "UN", "", 0, 0},
        {"supplier code, list given as 1", "FL-778", "2001", "1", false, "FL-778", "", "", 0, 0},
        {"supplier code of the article", "TP-13", "2001", "", true, "1001", "UN", "", 0, 0},
        {"supplier code, other supplier", "TP-13", "2002", "", false, "TP-13", "", "", 0, 0},
        {"supplier code, no account", "TP-13", "", "", false, "TP-13", "", "", 0, 0},
        {"price row of a missing article", "FL-999", "2001", "0001", false, "9999", "UN", "", 0, 0},
        {"supplier code with a point", "10.25", "2002", "", true, "1004", "UN", "", 0, 0},
        {"apostrophe in the code", "D'ALE-01", "", "", true, "D'ALE-01", "UN", "", 0, 0},
        {"apostrophe, no such code", "X' OR '1'='1'", "2001'", "0'01", false, "X' OR '1'='1'", "", "", 0, 0},
        {"unknown code", "NOEXISTE", "", "", false, "NOEXISTE", "", "", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Salida s = Busca(c.tecleado, c.cuenta, c.lista);
        EXPECT_EQ(s.encontrado, c.encontrado);
        EXPECT_EQ(Recorta(s.codigo), c.codigo);
        // The unit went in as "?", so an empty expectation here proves that a failed search
        // cleared it.
        EXPECT_EQ(Recorta(s.unidad), c.unidad);
        EXPECT_DOUBLE_EQ(s.cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(s.importe, c.importe);
        // Even a search that finds nothing leaves a record set behind; only a blank code leaves
        // Nothing.
        EXPECT_FALSE(s.rs.IsNothing());
        if (c.encontrado) {
            EXPECT_EQ(s.codigo.size(), 25u) << "the article id as stored";
            // Fatal on purpose: the next line reads a field of the current row, which an empty set
            // does not have.
            ASSERT_FALSE(s.rs.Eof());
            EXPECT_EQ(Recorta(s.rs("IdArticulo").GetValue().ToString()), c.codigo);
            EXPECT_FALSE(s.descripcion.empty());
        } else {
            EXPECT_TRUE(s.descripcion.empty());
        }
        // For the case and extra bar codes the search's row carries the matched bar code's unit as
        // its last column, so it is read by position from the end.
        if (*c.unidadBarra) {
            const ado::Fields f = s.rs.GetFields();
            EXPECT_EQ(Recorta(f[f.Count() - 1].GetValue().ToString()), c.unidadBarra);
        }
    }
}

// A label-shaped code: as typed it is tried only as an article code and a main
// bar code; then the label is read; the case and extra bar codes come last.
TEST_F(ExisteArticuloTest, EtiquetaAntesQueLosCodigosSecundarios) {
    const std::string etiqueta = "2001230015009";   // article 00123, amount 1500
    const std::string huerfana = "2999990015009";   // article 99999: none
    struct Caso {
        const char* que;
        std::string tecleado;
        std::string asignacion;  // stored on article 1003 first ("" nothing)
        const char* codigo;
        double cantidad, importe;
    };
    // Quantity and amount tell the routes apart: 1 and 1500 mean the label was read, 0 and 0 that
    // a stored code matched. In the last two rows the label names article 99999, which does not
    // exist, so the search goes on to the secondary codes.
    const Caso casos[] = {
        {"main bar code wins over the label", etiqueta, "CODIGOBARRA = " + Lit(K(etiqueta)), "1003", 0, 0},
        {"article code wins over the label", etiqueta, "IDARTICULO = " + Lit(K(etiqueta)), etiqueta.c_str(), 0, 0},
        {"label wins over an extra bar code", etiqueta, "CODIGOBARRA2 = " + Lit(K(etiqueta)), "00123", 1, 1500},
        {"label wins over a case bar code", etiqueta, "CODIGOBARRADUN = " + Lit(K(etiqueta)), "00123", 1, 1500},
        {"extra bar code when the label finds nothing", huerfana, "CODIGOBARRA4 = " + Lit(K(huerfana)), "1003", 0, 0},
        {"case bar code when the label finds nothing", huerfana, "CODIGOBARRADUN = " + Lit(K(huerfana)), "1003", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Gives article 1003 the contested code in one column. In the article code case this
        // changes its key, so from here it can no longer be found as 1003.
        Ejecuta("UPDATE Quendaril SET " + c.asignacion + " WHERE IDARTICULO = " + Lit(K("1003")));
        Salida s = Busca(c.tecleado);
        EXPECT_TRUE(s.encontrado);
        EXPECT_EQ(Recorta(s.codigo), c.codigo);
        EXPECT_DOUBLE_EQ(s.cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(s.importe, c.importe);
        // Puts 1003 back by its description, because its key may be the one just changed. Without
        // this, a code left by one case would win in the next. The checks above are non-fatal, so
        // a failed one still reaches this line.
        Ejecuta("UPDATE Quendaril SET IDARTICULO = " + Lit(K("1003")) + ", CODIGOBARRA = NULL, "
                "CODIGOBARRADUN = NULL, CODIGOBARRA2 = NULL, CODIGOBARRA4 = NULL WHERE DESCRIPCION = "
                "'MECHA ACERO RAPIDO 6MM'");
    }
}

// Three blanks return before anything is written: the unit keeps its "?" and the record set is
// still Nothing.
TEST_F(ExisteArticuloTest, CodigoEnBlancoNoTocaNada) {
    Salida s = Busca("   ");
    EXPECT_FALSE(s.encontrado);
    EXPECT_EQ(s.unidad, "?");
    EXPECT_EQ(s.codigo, "   ");
    EXPECT_TRUE(s.rs.IsNothing());
}

TEST_F(ExisteArticuloTest, BusquedaDirecta) {
    // The direct flag works both ways: it goes in as true and comes back false when the code is
    // too short for a direct search.
    Salida corto = Busca("1", {}, {}, true);
    EXPECT_FALSE(corto.buscaDirecto) << "three characters or fewer";

    // Found as an article id first: never read as a label.
    items::gTipoEAN = "CCCCC0QQQQQ";
    Salida s = Busca("CAJAHERR0012", {}, {}, true);
    EXPECT_TRUE(s.buscaDirecto);
    EXPECT_TRUE(s.encontrado);
    EXPECT_EQ(Recorta(s.codigo), "CAJAHERR0012");
    EXPECT_DOUBLE_EQ(s.cantidad, 0);
    // A direct search also reaches the main bar code, not just the article id.
    Salida barra = Busca("012345678905", {}, {}, true);
    EXPECT_EQ(Recorta(barra.codigo), "1002");
}

TEST_F(ExisteArticuloTest, PesoSegunLaUnidadDelArticulo) {
    // Here the six digits after the code are a weight. 0001230012505 gives 00123 and 001250: 1.25
    // for an article in KG, where the figure is divided by 1000, but 1250 for 00124, which is in
    // UN.
    items::gTipoEAN = "0CCCCCPPPPPP";
    Salida kilos = Busca("0001230012505");
    EXPECT_TRUE(kilos.encontrado);
    EXPECT_EQ(Recorta(kilos.codigo), "00123");
    EXPECT_DOUBLE_EQ(kilos.cantidad, 1.25);
    Salida unidades = Busca("0001240012505");
    EXPECT_TRUE(unidades.encontrado);
    EXPECT_EQ(Recorta(unidades.codigo), "00124");
    EXPECT_DOUBLE_EQ(unidades.cantidad, 1250);
}

TEST_F(ExisteArticuloTest, PrefijoDeCantidad) {
    // The program's name decides whether a quantity prefix is read: this sales program splits "3*"
    // from the code, the item master further down does not.
    database::NombreEjecutable() = "Morlesca";
    Salida s = Busca("3*7791234000017");
    EXPECT_TRUE(s.encontrado);
    EXPECT_DOUBLE_EQ(s.cantidad, 3);
    EXPECT_EQ(Recorta(s.codigo), "1001");

    // A quantity of zero is refused, and the code comes back whole, prefix included.
    Salida cero = Busca("0*7791234000017");
    EXPECT_FALSE(cero.encontrado);
    EXPECT_DOUBLE_EQ(cero.cantidad, 0);
    EXPECT_EQ(cero.codigo, "0*7791234000017");

    database::NombreEjecutable() = "quendaril";
    Salida maestro = Busca("3*7791234000017");
    EXPECT_FALSE(maestro.encontrado);
    EXPECT_DOUBLE_EQ(maestro.cantidad, 0);
    EXPECT_EQ(maestro.codigo, "3*7791234000017");
}

// A batch prefix is optional digits, the letter A in either case, then an article code. 12A1001
// gives batch 12 and article 1001; a1001 gives an empty batch, which overwrites the caller's text.
// 12AB12 leads to no article, so code and batch stay as they were.
TEST_F(ExisteArticuloTest, PrefijoDeLote) {
    session::gLoteAutomaticoIngreso = true;
    database::NombreEjecutable() = "Morlesca";
    struct Caso { const char* tecleado; bool encontrado; const char* codigo; const char* lote; };
    const Caso casos[] = {
        {"12A1001", true, "1001", "12"},
        {"a1001", true, "1001", ""},
        {"12AB12", false, "12AB12", "sin tocar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        Salida s;
        s.codigo = c.tecleado;
        s.lote = "sin tocar";
        s.cantidad = 0;
        ado::Currency importe;
        bool directo = false;
        int aviso = 0;
        s.encontrado = items::ExisteArticulo(s.codigo, s.rs, true, directo, s.descripcion, "", s.unidad, "",
                                             s.cantidad, importe, s.lote, "", aviso);
        EXPECT_EQ(s.encontrado, c.encontrado);
        EXPECT_EQ(Recorta(s.codigo), c.codigo);
        EXPECT_EQ(s.lote, c.lote);
    }
    database::NombreEjecutable() = "quendaril";
    Salida maestro = Busca("12A1001");
    EXPECT_FALSE(maestro.encontrado) << "the item master keeps the batch prefix";
    EXPECT_EQ(maestro.codigo, "12A1001");
}

TEST_F(ExisteArticuloTest, UnidadDeNegocioEnProgramasDeVenta) {
    database::NombreEjecutable() = "Morlesca";
    session::gRazonSocialPorUnidad = true;
    // The fixture's articles belong to unit "   1", so this one is foreign to them.
    session::gUnidadNegocio = "   2";

    // With a warning value of 0 the search itself tells the operator and then fails. With 1,
    // below, it succeeds and reports the mismatch by setting the value to 2, leaving the decision
    // to the caller.
    op_.AnswerMsgBox(platform::ui::vbOK)
        .Text("Este articulo pertenece a una unidad de negocio distinta a la seleccionada")
        .Style(platform::ui::vbOKOnly);
    Salida mensaje = Busca("1001", {}, {}, false, 0);
    EXPECT_FALSE(mensaje.encontrado);
    EXPECT_EQ(mensaje.aviso, 0);

    Salida aviso = Busca("1001", {}, {}, false, 1);
    EXPECT_TRUE(aviso.encontrado);
    EXPECT_EQ(aviso.aviso, 2);

    // These voucher types are exempt from the unit check: the article is found even with the
    // warning value at 0.
    for (const char* tipo : {"FP", "NCFP", "NP"}) {
        Salida s = Busca("1001", {}, {}, false, 0, tipo);
        EXPECT_TRUE(s.encontrado) << tipo;
    }

    session::gUnidadNegocio = "   1";
    EXPECT_TRUE(Busca("1001").encontrado) << "the article's own unit";
}

// The search must open the record set it was given, not put another in its place: a copy of the
// handle taken beforehand still has to refer to the same one afterwards.
TEST_F(ExisteArticuloTest, UsaElRecordsetDelLlamador) {
    ado::Recordset rs;
    std::string codigo = "1001", descripcion, unidad, lote;
    bool directo = false;
    double cantidad = 0;
    ado::Currency importe;
    int aviso = 0;
    ado::Recordset mismo = rs;
    // Editable when not read-only: the caller may change the row it gets.
    ASSERT_TRUE(items::ExisteArticulo(codigo, rs, false, directo, descripcion, "", unidad, "", cantidad, importe,
                                      lote, "", aviso));
    EXPECT_TRUE(rs.SameAs(mismo));
    EXPECT_EQ(descripcion, "TALADRO PERCUTOR 13MM");
    // Lock type 1 is ADO's read-only lock.
    EXPECT_NE(rs.GetLockType(), 1);
}

// ---- Codes that begin with a letter, on both back ends ----

class CodigoConLetra : public ExisteArticuloTest, public testing::WithParamInterface<bool> {
protected:
    // The base fixture fills the database first. For the ODBC run the open instances are then
    // released and the same file is opened again through the driver, so both back ends search the
    // same rows.
    void SetUp() override {
        ExisteArticuloTest::SetUp();
        if (GetParam()) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
};

// "B4" saved by the item window (left-aligned in 25 characters), beside an
// article "4" that a code losing its letter would find instead: every way it
// is typed or stored finds "B4", under every label mask, in the item master
// and in a sales program with batches given on entry.
TEST_P(CodigoConLetra, SeHallaComoLoGuardaLaVentana) {
    // Takes the stored form from the window's own routine and checks it first, so the test follows
    // what is really saved.
    const std::string guardado = items::ventana::CodigoDeGrabacion("B4");
    ASSERT_EQ(guardado, "B4" + std::string(23, ' '));
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) VALUES (" + Lit(guardado) +
            ", 'BROCHA 4 PULGADAS', 'UN', '   1')");
    Articulo("4", "PINCEL 4", "UN");

    const std::string tecleados[] = {"B4", " B4", "b4", "B4   ", guardado};
    for (const char* programa : {"quendaril", "Morlesca"}) {
        for (const bool lotes : {false, true}) {
            // One mask is empty and the others put code digits in different places; none may make
            // "B4" be read as a label.
            for (const char* mascara : {"", "2CCCCCTTTTTT0", "CCCCCCQQQQQ", "00CCCCQQQQQ"}) {
                database::NombreEjecutable() = programa;
                session::gLoteAutomaticoIngreso = lotes;
                items::gTipoEAN = mascara;
                for (const std::string& tecleado : tecleados) {
                    SCOPED_TRACE(std::string(programa) + (lotes ? ", batches" : "") + ", mask '" + mascara +
                                 "', typed '" + tecleado + "'");
                    Salida s = Busca(tecleado);
                    EXPECT_TRUE(s.encontrado);
                    EXPECT_EQ(s.codigo, guardado);
                    EXPECT_EQ(s.descripcion, "BROCHA 4 PULGADAS");
                    EXPECT_EQ(Recorta(s.unidad), "UN");
                    EXPECT_DOUBLE_EQ(s.cantidad, 0);
                    EXPECT_DOUBLE_EQ(s.importe, 0);
                    EXPECT_TRUE(s.lote.empty());
                }
            }
        }
    }
}

// In a sales program with batches given on entry, "A12" and "12A4" read as a
// batch and an article's code, and so does "A4" in the 25 characters of a
// voucher line. A code that is itself an article's code is that article; the
// prefix is read only when no article has the code.
TEST_P(CodigoConLetra, CodigoConFormaDeLote) {
    for (const char* codigo : {"A4", "A12", "12A4"})
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) VALUES (" +
                Lit(items::ventana::CodigoDeGrabacion(codigo)) + ", 'ARTICULO " + codigo + "', 'UN', '   1')");
    // Decoys: 4 and 12 are the articles a batch reading of A4, 12A4 and A12 would reach, so a
    // prefix split too early shows up as a wrong code.
    Articulo("4", "PINCEL 4", "UN");
    Articulo("12", "PINCEL 12", "UN");
    database::NombreEjecutable() = "Morlesca";
    session::gLoteAutomaticoIngreso = true;
    struct Caso { const char* tecleado; const char* codigo; const char* lote; };
    const Caso casos[] = {
        {"A4", "A4", "sin tocar"},
        {"a12", "A12", "sin tocar"},
        {"12A4", "12A4", "sin tocar"},
        {"A4" "                       ", "A4", "sin tocar"},  // a voucher line's 25-character key
        {"A1001", "1001", ""},                             // no article "A1001": the prefix is read
        {"7A4", "4", "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The batch goes in as "sin tocar". It survives when the whole code matched an article and
        // is replaced when a prefix was read: by 7 for 7A4, by an empty text for A1001.
        Salida s = Busca(c.tecleado, {}, {}, false, 0, {}, "sin tocar");
        EXPECT_TRUE(s.encontrado);
        EXPECT_EQ(Recorta(s.codigo), c.codigo);
        EXPECT_EQ(s.lote, c.lote);
        EXPECT_DOUBLE_EQ(s.cantidad, 0);
    }
}

// Runs each CodigoConLetra test twice: false stays on the connection the fixture opened, true goes
// through ODBC.
INSTANTIATE_TEST_SUITE_P(BackEnds, CodigoConLetra, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Odbc" : "Sqlite"; });

}  // namespace
