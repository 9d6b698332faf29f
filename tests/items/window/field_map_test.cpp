// The item windows' field map (indices of both windows, the bar-code
// coefficients, every bound column present in the item view) and the window
// rules that need no widget.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "items/window/field_map.h"
#include "items/window/window_logic.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "support/test_db.h"

namespace {

using namespace items::ventana;

// Passing true as the second argument asks for the retail window's index, and -1 means that window
// has no field for the column: "utl_p3" gives 60 and -1, "StockOferta" gives -1 and 65. The three
// spellings of IdArticulo must all give 0, so the lookup cannot depend on letter case.
TEST(MapaCampos, IndicesDeAmbasVentanas) {
    struct Caso {
        const char* columna;
        int estandar, retail;
    };
    for (const Caso& c : {Caso{"precio3", 12, 55}, Caso{"CodigoBarra1", 40, 34}, Caso{"Dto4", 48, 32},
                          Caso{"IDARTICULO", 0, 0}, Caso{"IdArticulo", 0, 0}, Caso{"idarticulo", 0, 0},
                          Caso{"DESCRIPCION", 1, 1}, Caso{"utl_p3", 60, -1}, Caso{"StockOferta", -1, 65},
                          Caso{"NoExiste", -1, -1}}) {
        SCOPED_TRACE(c.columna);
        EXPECT_EQ(IndiceTxtFields(c.columna), c.estandar);
        EXPECT_EQ(IndiceTxtFields(c.columna, true), c.retail);
    }
    // Check boxes are numbered apart from the text fields, with the same -1 for a column the
    // window lacks.
    EXPECT_EQ(IndiceChkFields("URL1"), 14);
    EXPECT_EQ(IndiceChkFields("url1", true), -1);
    EXPECT_EQ(IndiceChkFields("EnComodato", true), 9);
}

// The index does not follow the digit in the name: in the standard window CoefEAN4 is 0, CoefEAN3
// is 2 and CoefEAN1 is 3, while in the retail one CoefEAN1 is 0. ColumnaCoefEAN goes the other
// way, from index to name, and gives an empty text for an index with no column.
TEST(MapaCampos, CoeficientesDeCodigosDeBarra) {
    EXPECT_EQ(IndiceCoefEAN("CoefEAN1"), 3);
    EXPECT_EQ(IndiceCoefEAN("coefean4"), 0);
    EXPECT_EQ(IndiceCoefEAN("CoefEAN1", true), 0);
    EXPECT_EQ(ColumnaCoefEAN(2), "CoefEAN3");
    EXPECT_EQ(ColumnaCoefEAN(4), "");
}

TEST(MapaCampos, IndicesSinHuecos) {
    std::set<int> estandar, retail;
    for (const auto& c : MapaCampos()) {
        // A negative index marks a column absent from that window and is skipped. The insert
        // reports false for an index already taken, so two columns sharing one fail here with the
        // second one's name.
        if (c.indice >= 0) EXPECT_TRUE(estandar.insert(c.indice).second) << c.dataField;
        if (c.indiceRetail >= 0) EXPECT_TRUE(retail.insert(c.indiceRetail).second) << c.dataField;
    }
    EXPECT_EQ(estandar.size(), 75u);
    // Seventy-five distinct indices, none negative and the largest 74, can only be 0 to 74 without
    // a gap. The retail pair below proves 0 to 69 in the same way.
    EXPECT_EQ(*estandar.rbegin(), 74);
    EXPECT_EQ(retail.size(), 70u);
    EXPECT_EQ(*retail.rbegin(), 69);
    std::set<int> checks;
    for (const auto& c : MapaChecks()) checks.insert(c.indice);
    EXPECT_EQ(checks.size(), 15u);
}

TEST(MapaCampos, CadaColumnaExisteEnLaVistaDeArticulos) {
    testsupport::TestDatabase db;
    ado::Connection cn = db.Open();
    ado::Recordset rs;
    // The condition matches no row; only the column list of the result is needed.
    rs.Open("SELECT * FROM Quendaril WHERE 1 = 0", cn);
    const ado::Fields f = rs.GetFields();
    const auto columnas = ColumnasDelMapa();
    // Keeps the loop below from passing on an empty or cut-down list.
    EXPECT_GT(columnas.size(), 90u);
    for (const auto& c : columnas) EXPECT_TRUE(f.IndexOf(c).has_value()) << c;
    // The closing columns of the article row and the custom fields.
    for (const char* c : {"Usuario", "ActualizaCosto", "InsumosPorPorcentaje", "TalleDefault", "ColorDefault",
                          "SexoDefault", "Moneda", "FhUltimoCosto", "FhAlta", "DESDETRIGGER"})
        EXPECT_TRUE(f.IndexOf(c).has_value()) << c;
    int personalizados = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (long i = 0; i < f.Count(); ++i)
        if (f[i].Name().rfind("P_", 0) == 0) ++personalizados;
    EXPECT_EQ(personalizados, 2);
}

// Two separate floors: 60 rows in all, and 40 with every column of the second query filled in.
TEST(MapaCampos, LaDemoTieneAlMenosSesentaArticulosCompletos) {
    testsupport::TestDatabase db;
    ado::Connection cn = db.Open();
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) AS N FROM Quendaril", cn);
    EXPECT_GE(rs("N").GetValue().ToInt(), 60);
    rs.Close();
    rs.Open("SELECT COUNT(*) AS N FROM Quendaril WHERE PRECIO8 > 0 AND CODIGOBARRADUN IS NOT NULL AND "
            "CODIGOBARRA1 IS NOT NULL AND UD_CPRA IS NOT NULL AND UD_STOCK IS NOT NULL AND PuntoMaximo > 0",
            cn);
    EXPECT_GE(rs("N").GetValue().ToInt(), 40);
}

// The width is the number of C's in the pattern, in either case: seven in "2cccccccTTT0". A
// pattern without any, empty or not, falls back to 5.
TEST(ReglasVentana, DigitosDeBalanza) {
    EXPECT_EQ(DigitosCodigoBalanza("2CCCCCTTTTTT0"), 5);
    EXPECT_EQ(DigitosCodigoBalanza("2cccccccTTT0"), 7);
    EXPECT_EQ(DigitosCodigoBalanza(""), 5);
    EXPECT_EQ(DigitosCodigoBalanza("2PPPPPTTTTTT0"), 5);
}

// A name that is empty or only blanks is replaced by the class number; any other comes back with
// its blanks untouched.
TEST(ReglasVentana, NombresDeClase) {
    EXPECT_EQ(NombreClase(" ", 3), "Clase 3");
    EXPECT_EQ(NombreClase("", 8), "Clase 8");
    EXPECT_EQ(NombreClase(" Mayorista ", 2), " Mayorista ");
}

// The command line value runs from "=" to ";" and is trimmed, so "= 12 ;" gives "12". The
// additional parameter must start with PEA, in either case, and the rest is returned untrimmed:
// "pea 101" keeps its blank.
TEST(ReglasVentana, CodigoPedidoAlAbrir) {
    EXPECT_EQ(CodigoDeLineaComando("@Server=x;@idarticulo= 12 ;@Caja=1;"), "12");
    EXPECT_EQ(CodigoDeLineaComando("@IDARTICULO=A-7;"), "A-7");
    EXPECT_EQ(CodigoDeLineaComando("@Server=x;"), "");
    EXPECT_EQ(CodigoDeParametroAdicional("PEA12"), "12");
    EXPECT_EQ(CodigoDeParametroAdicional("pea 101"), " 101");
    EXPECT_EQ(CodigoDeParametroAdicional("XPEA12"), "");
    EXPECT_EQ(CodigoDeParametroAdicional("PE"), "");
}

// The result holds the key to let through, or 0 to swallow it, and the reason to show. Enter (13)
// is swallowed with an empty reason, which sets it apart from a refused key; backspace (8), "-"
// and "%" pass.
TEST(ReglasVentana, FiltroDeTeclasDePrecio) {
    // es_AR: "," decimal, "." thousands; C: the other way round. The text is
    // the one that stays once the key replaces the selection.
    struct Caso {
        int tecla;
        const char* queda;
        bool esAR;
        int esperado;
        const char* motivo;
    };
    const char* decimalAR = "ya tiene su signo decimal (,)";
    const char* decimalC = "ya tiene su signo decimal (.)";
    const char* numeros = "solo admite números";
    for (const Caso& c : {Caso{',', "12", true, ',', ""}, Caso{'.', "12", false, '.', ""},
                          // the thousands sign as typed, never turned into the decimal one
                          Caso{'.', "1", true, '.', ""}, Caso{',', "1", false, ',', ""},
                          // a second decimal sign refused, never moved
                          Caso{',', "12,5", true, 0, decimalAR}, Caso{'.', "1.2", false, 0, decimalC},
                          Caso{',', "", true, ',', ""},  // the one there was selected
                          Caso{'a', "12", true, 0, numeros}, Caso{'A', "", false, 0, numeros},
                          Caso{' ', "3", true, 0, numeros}, Caso{'-', "", true, '-', ""}, Caso{'%', "3", true, '%', ""},
                          Caso{8, "3", true, 8, ""}, Caso{'7', "3", false, '7', ""}, Caso{13, "3", true, 0, ""}}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.tecla)) + " tras " + c.queda + (c.esAR ? " es_AR" : " C"));
        // The decimal sign goes first and the thousands sign second; swapping them would reverse
        // which one may appear only once.
        const auto t = FiltroTeclaPrecio(c.tecla, c.queda, c.esAR ? ',' : '.', c.esAR ? '.' : ',');
        EXPECT_EQ(t.tecla, c.esperado);
        EXPECT_EQ(t.motivo, c.motivo);
    }
}

TEST(ReglasVentana, OtrasReglas) {
    EXPECT_EQ(platform::text::PCase("CODIGO ARTICULO"), "Codigo Articulo");
    // Runs of blanks survive the change of case.
    EXPECT_EQ(platform::text::PCase("aumento   global"), "Aumento   Global");
    EXPECT_EQ(ValorEntero("1"), 1);
    // Reads the leading number after any blanks and stops at the first other character; with no
    // number the result is 0.
    EXPECT_EQ(ValorEntero(" 2x"), 2);
    EXPECT_EQ(ValorEntero("abc"), 0);
    EXPECT_EQ(ValorEntero(""), 0);
    // Zeros are added on the left only when the flag is set and the code is all digits. A code
    // longer than the width is not cut, and width 0 adds nothing.
    EXPECT_EQ(CodigoAlAncho("123", true, 6), "000123");
    EXPECT_EQ(CodigoAlAncho("123", false, 6), "123");
    EXPECT_EQ(CodigoAlAncho("A12", true, 6), "A12");
    EXPECT_EQ(CodigoAlAncho("1234567", true, 6), "1234567");
    EXPECT_EQ(CodigoAlAncho("12", true, 0), "12");
    EXPECT_EQ(LeyendaPreciosIva(true, false), "Clase 2 con Iva - Clase 1 Neto según Clase 2 (Cálculo Automático)");
    EXPECT_EQ(LeyendaPreciosIva(true, true), "Todos los precios de venta informados incluyen IVA");
    EXPECT_EQ(LeyendaPreciosIva(false, false), "");
}

// The right changes the result only while the detail is open: the first and last rows expect the
// same state, the two middle ones differ in a single flag.
TEST(ReglasVentana, BarraSegunEstado) {
    struct Caso {
        bool detalle, derecho;
        EstadoBarra esperado;
    };
    for (const Caso& c : {Caso{false, true, {true, false, false, false, true}},
                          Caso{true, true, {false, true, true, true, false}},
                          Caso{true, false, {false, false, true, true, false}},
                          Caso{false, false, {true, false, false, false, true}}}) {
        const EstadoBarra e = BarraSegunDetalle(c.detalle, c.derecho);
        // Compared flag by flag, so a failure names the one that differs.
        EXPECT_EQ(e.nuevo, c.esperado.nuevo);
        EXPECT_EQ(e.borrar, c.esperado.borrar);
        EXPECT_EQ(e.grabar, c.esperado.grabar);
        EXPECT_EQ(e.cancelar, c.esperado.cancelar);
        EXPECT_EQ(e.cerrar, c.esperado.cerrar);
    }
}

}  // namespace
