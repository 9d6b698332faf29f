// SubConsultaLike over the demo tables, with the list dialog answered through
// the operator seam, and the stock-view statement builder it calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdio>
#include <optional>

#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/like_subquery.h"
#include "lookup/stock_like.h"
#include "lookup_fixture.h"
#include "session/session_config.h"

namespace {

using lookup::Lib_FrmCons3;
using platform::ui::vbCritical;
using platform::ui::vbOK;
using platform::ui::vbQuestion;

TEST(ConsultaLikeStock, PiezasDelConstructor) {
    // One list covers each rewriting: article prefixes become A, the empty entry vanishes, blanks
    // are trimmed, stock and Deposito turn into columns of S, and an expression or another table's
    // column passes unchanged.
    EXPECT_EQ(lookup::ColumnasVistaStock("STK_MA_ARTICULOS.DESCRIPCION,,Quendaril.IDARTICULO, stock ,Deposito,"
                                         "PuntoPedido,Marca,LTRIM(X) AS Y,T.PRECIO"),
              "A.DESCRIPCION,A.IDARTICULO,ISNULL(CAST(S.CantidadUD AS decimal(15,2)),0) AS Stock,"
              "S.IdDeposito AS Deposito,A.PuntoPedido AS PuntoPedido,A.Marca,LTRIM(X) AS Y,T.PRECIO");
    // Each condition is cut in two: what stays for the WHERE, and the deposit part, rewritten on
    // S, that goes to the join.
    struct Cond {
        const char* entra;
        const char* sinDeposito;
        const char* deposito;
    };
    const Cond conds[] = {
        {"(DEPOSITO = '   1') AND SUSPENDIDO = 0", "SUSPENDIDO = 0", " AND (S.IdDeposito = '   1')"},
        {"SUSPENDIDO = 0 AND (deposito = 2)", "SUSPENDIDO = 0", " AND (S.IdDeposito = 2)"},
        {"stk_ma_articulos.SUSPENDIDO = 0", "A.SUSPENDIDO = 0", ""},
        // Between two conditions: one connector stays.
        {"X = 1 and (DEPOSITO = 1) AND Y = 2", "X = 1 and Y = 2", " AND (S.IdDeposito = 1)"},
        {"(DEPOSITO = 1 AND X = 1", "(DEPOSITO = 1 AND X = 1", ""},
        {"AND (DEPOSITO = 1 AND X", "(DEPOSITO = 1 AND X", ""},
        {"", "", ""},
    };
    // Both halves are checked on the same input, so a deposit condition can neither get lost nor
    // appear twice. A parenthesis that never closes is not taken for a deposit condition: the text
    // stays in the WHERE, less a leading AND, and the join gets nothing.
    for (const auto& c : conds) {
        SCOPED_TRACE(c.entra);
        EXPECT_EQ(lookup::CondicionSinDeposito(c.entra), c.sinDeposito);
        EXPECT_EQ(lookup::CondicionDeposito(c.entra), c.deposito);
    }
    // The table name is compared without blanks or case. A column such as descrubro rules the
    // stock view out even for the right table.
    EXPECT_TRUE(lookup::UsaVistaStock(" stk_ma_articulos ", "STK_MA_ARTICULOS.DESCRIPCION"));
    EXPECT_FALSE(lookup::UsaVistaStock("Quendaril", "DESCRIPCION"));
    EXPECT_FALSE(lookup::UsaVistaStock("STK_MA_ARTICULOS", "DESCRIPCION,descrubro"));
    // Each quote is doubled without looking at its neighbour, so text already escaped is escaped
    // again: '' becomes ''''.
    EXPECT_EQ(lookup::ComillasSQL("O'Neil ''"), "O''Neil ''''");
    EXPECT_EQ(lookup::AliasArticulo("stk_ma_articulos.X = QUENDARIL.Y"), "A.X = A.Y");
}

TEST(ConsultaLikeStock, Sentencias) {
    struct Caso {
        const char* columnas;
        const char* join;
        const char* campo;
        const char* texto;
        const char* condicion;
        bool contiene;
        const char* sentencia;
    };
    // In the first case the deposit filter sits in the LEFT JOIN, so an article with no stock in
    // deposit 1 still appears, with Stock 0 through ISNULL. The second trims the text, turns the
    // inner blank into % and puts the alias into the caller's join too. The third, a begins-with
    // search, keeps the blank and adds just the closing %.
    const Caso casos[] = {
        {"Quendaril.DESCRIPCION,Quendaril.IDARTICULO,DEPOSITO,STOCK", "", "Quendaril.DESCRIPCION", "mesa",
         "(DEPOSITO = 1) AND SUSPENDIDO = 0", true,
         "SELECT TOP 1000 A.DESCRIPCION,A.IDARTICULO,S.IdDeposito AS Deposito,ISNULL(CAST(S.CantidadUD AS "
         "decimal(15,2)),0) AS Stock FROM Quendaril A WITH(NOLOCK)  LEFT JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON "
         "A.IDARTICULO = S.IDArticulo AND (S.IdDeposito = 1) WHERE A.DESCRIPCION LIKE '%mesa%' AND SUSPENDIDO = 0"},
        {"DESCRIPCION", " LEFT OUTER JOIN Tormiral ON STK_MA_ARTICULOS.IdArticulo = Tormiral.IdArticulo ",
         "DESCRIPCION", "  caja roja ", "", true,
         "SELECT TOP 1000 A.DESCRIPCION FROM Quendaril A WITH(NOLOCK)  LEFT OUTER JOIN Tormiral ON A.IdArticulo = "
         "Tormiral.IdArticulo  LEFT JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON A.IDARTICULO = S.IDArticulo WHERE "
         "A.DESCRIPCION LIKE '%caja%roja%'"},
        {"DESCRIPCION", "", "STK_MA_ARTICULOS.DESCRIPCION", "O'Neil caja", "", false,
         "SELECT TOP 1000 A.DESCRIPCION FROM Quendaril A WITH(NOLOCK)  LEFT JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON "
         "A.IDARTICULO = S.IDArticulo WHERE A.DESCRIPCION LIKE 'O''Neil caja%'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(lookup::ArmaConsultaLikeStock(1000, c.columnas, c.join, c.campo, c.texto, c.condicion, c.contiene),
                  c.sentencia);
    }
}

// Runs SubConsultaLike against a definition file of its own, in the test's folder. Busca wraps a
// whole search: it prepares the dialog's answer, makes the call and returns both what the dialog
// showed and what the caller's variables hold afterwards.
class BusquedaLike : public lookuptest::ConConsultas {
protected:
    void SetUp() override {
        ConConsultas::SetUp();
        auto& m = lookup::gConsultas();
        // gConsultas() is shared by the whole process, so the path is kept here and put back in
        // TearDown.
        rutaAnterior_ = m.gRutaMascaraConsultas;
        m.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
        m.gUsarMascarasConsultas = true;
        // The settings are removed so that each test starts without them; with no TopConsArt the
        // statements read top 1000.
        Quita("TopConsArt");
        Quita("UsaConsultaLIKE");
        Quita("ConsultaArticuloConImagen");
        // In the usable records the first column is the one searched by description and the second
        // the code handed back. The last member is a condition that joins the caller's, as
        // SUSPENDIDO = 0 does for articles. RARA holds a column that is no identifier, for the
        // refusal test.
        Escribe({{"CLIENTES", "VT_CLIENTES", "|Razon_Social|Codigo|CONTACTO|", ""},
                 {"PROVEEDORES", "VT_PROVEEDORES", "|razon_social|Codigo|", ""},
                 {"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", "SUSPENDIDO = 0"},
                 {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""},
                 {"CONTACTOS", "MA_CONTACTOS", "|Nombre|idContacto|", ""},
                 {"RARA", "V_TA_RARA", "|DESCRIPCION|CODIGO;DROP TABLE Quendaril|", ""}});
    }
    // The flag is reset here as well, so a test that ends early cannot leave the key requirement
    // on for the next one.
    void TearDown() override {
        lookup::gConsultas().gRutaMascaraConsultas = rutaAnterior_;
        session::gExigeClaveConsultaLike = false;
        ConConsultas::TearDown();
    }
    void Escribe(const std::vector<lookup::RegMascaraConsulta>& registros) {
        // The old file goes first, so that just the records given here remain.
        std::remove(carpeta_.file("consultas.bvo").c_str());
        lookup::AgregaMascaras(carpeta_.file("consultas.bvo"), registros);
    }

    // Holds what the dialog showed (statement, returned field, row count) beside the caller's
    // variables as the search left them. Without a dialog filas stays at -1.
    struct Salida {
        std::optional<std::string> sentencia;  // nullopt: no dialog
        std::string campoDevuelto;
        std::string valor, dato1, dato2, dato3, texto, tabla;
        int filas = -1;
    };
    // Runs a search; the dialog, expected unless conDialogo is false, takes
    // the row whose first column reads `elegir` (cancelled when empty or missing).
    Salida Busca(const std::string& tabla, const std::string& texto, bool porCodigo, const std::string& condicion,
                 const std::string& elegir = {}, bool conDialogo = true) {
        Salida s;
        const int columna = 0;
        // The handler fills s by reference, which holds because it runs inside the SubConsultaLike
        // call below, while s is still alive. It must be registered before that call. With
        // conDialogo false nothing is registered, for searches that should end in a message.
        if (conDialogo) op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
            auto& f = static_cast<Lib_FrmCons3&>(d);
            s.sentencia = f.sql;
            s.campoDevuelto = f.CampoDevuelto;
            s.filas = f.ListView1->topLevelItemCount();
            // An empty elegir skips the loop and falls through to Cancel, as does a text that no
            // row carries. With equal texts the first row is taken.
            for (int i = 0; i < s.filas && !elegir.empty(); ++i) {
                if (f.ListView1->topLevelItem(i)->text(columna).trimmed().toStdString() == elegir) {
                    f.ListView1->setCurrentItem(f.ListView1->topLevelItem(i));
                    f.CmdAceptar_Click();
                    return f.result();
                }
            }
            f.CmdCancelar_Click();
            return f.result();
        });
        s.tabla = tabla;
        s.texto = texto;
        // The marker tells untouched from blanked: a cancelled dialog leaves valor empty, while a
        // refused search leaves "<previo>" in place.
        s.valor = "<previo>";
        s.dato1 = s.dato2 = s.dato3 = "<previo>";
        lookup::SubConsultaLike(s.tabla, s.texto, s.valor, false, porCodigo, condicion, s.dato1, s.dato2, s.dato3);
        return s;
    }

private:
    std::string rutaAnterior_;
};

TEST_F(BusquedaLike, SentenciasYEleccionPorTabla) {
    struct Caso {
        const char* tabla;
        const char* texto;
        bool porCodigo;
        const char* condicion;
        const char* configLike;  // "UsaConsultaLIKE"
        const char* elegir;
        const char* sentencia;
        const char* campoDevuelto;
        const char* valor;
        const char* textoSale;
        // A number from 0 up must match exactly, -2 asks for more than one row, and -1 leaves the
        // count unchecked. The loose values keep most cases independent of the exact demo data.
        int filas;
    };
    // The engine reads article statements through the article view VT_MA_ARTICULOS.
    const Caso casos[] = {
        // Articles by description: contains (blanks become %) and begins-with.
        {"Quendaril", "queso crem", false, "", "SI", "QUESO CREMOSO HORMA",
         "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS with(nolock)   WHERE "
         "VT_MA_ARTICULOS.DESCRIPCION LIKE '%queso%crem%'  AND SUSPENDIDO = 0",
         "IDARTICULO", "16", "queso%crem", -2},
        {"quendaril", "caja roja", false, "", "NO", "",
         "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
         "VT_MA_ARTICULOS.DESCRIPCION LIKE 'caja roja%'  AND SUSPENDIDO = 0",
         "IDARTICULO", "", "caja roja", 0},
        {"Quendaril", "queso", false, "", "NO", "",
         "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
         "VT_MA_ARTICULOS.DESCRIPCION LIKE 'queso%'  AND SUSPENDIDO = 0",
         "IDARTICULO", "", "queso", -2},
        // By code: the condition becomes SUSPENDIDO = 0 whatever the caller's.
        {"Quendaril", "1", true, "IDRUBRO = '   9'", "SI", "",
         "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS with(nolock)   WHERE IdArticulo "
         "LIKE '%1%'  AND SUSPENDIDO = 0",
         "IDARTICULO", "", "1", -2},
        // Merged conditions: the definition's first.
        {"Quendaril", "lav", false, "IDRUBRO = '   4'", "NO", "LAVANDINA CONCENTRADA 1L",
         "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
         "VT_MA_ARTICULOS.DESCRIPCION LIKE 'lav%'  AND SUSPENDIDO = 0 and IDRUBRO = '   4'",
         "IDARTICULO", "13", "lav", -1},
        // No text: the whole table under the condition.
        {"Quendaril", "", false, "", "NO", "",
         "SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  where SUSPENDIDO "
         "= 0",
         "IDARTICULO", "", "", -2},
        // Customers: the document number too, and only the active ones.
        {"vt_clientes", "30-714", false, "", "NO", "FERRETERIA EL TORNILLO S.R.L.",
         "SELECT top 1000 Razon_Social,Codigo,CONTACTO FROM vt_clientes with(nolock)  WHERE (Razon_Social LIKE "
         "'%30-714%' OR NUMERO_DOCUMENTO LIKE '%30-714%')  AND Dada_De_Baja = 0",
         "CODIGO", "1002", "30-714", 1},
        // Suppliers: a caller condition takes the place of the Dada_De_Baja filter.
        {"VT_PROVEEDORES", "s.a", false, "Codigo <> '2001'", "NO", "MOLINOS SANTA ROSA S.A.",
         "SELECT top 1000 razon_social,Codigo FROM VT_PROVEEDORES  with(nolock) WHERE razon_social LIKE '%s.a%' AND "
         "Codigo <> '2001'",
         "CODIGO", "2002", "s.a", -2},
        // Accounts.
        {"ma_cuentas", "banco", false, "  TITULO = 0 ", "NO", "BANCO NACION CTA CTE",
         "SELECT top 1000 DESCRIPCION,CODIGO FROM ma_cuentas  with(nolock)   WHERE DESCRIPCION LIKE '%banco%' AND   "
         "TITULO = 0 ",
         "CODIGO", "1.1.2.01", "banco", 2},
        // An apostrophe in the typed text.
        {"MA_CONTACTOS", "o'neil", false, "", "NO", "JORGE O'NEIL",
         "SELECT top 1000 Nombre,idContacto FROM MA_CONTACTOS  with(nolock) WHERE Nombre LIKE '%o''neil%'",
         "idContacto", "2", "o'neil", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.texto);
        // The setting persists between searches, so each case writes its own value before
        // searching.
        Configura("UsaConsultaLIKE", c.configLike);
        const Salida s = Busca(c.tabla, c.texto, c.porCodigo, c.condicion, c.elegir);
        // Stops here when no dialog came up, since the next line reads the optional.
        ASSERT_TRUE(s.sentencia);
        EXPECT_EQ(*s.sentencia, std::string(c.sentencia) + " ");  // the dialog adds a blank
        EXPECT_EQ(s.campoDevuelto, c.campoDevuelto);
        EXPECT_EQ(s.valor, c.valor);
        // The text goes back as it was used in the pattern: "queso crem" returns as "queso%crem"
        // from a contains search on articles, while "caja roja" keeps its blank in a begins-with
        // search.
        EXPECT_EQ(s.texto, c.textoSale);
        // The caller's spelling survives, although article statements read from VT_MA_ARTICULOS.
        EXPECT_EQ(s.tabla, c.tabla);
        if (c.filas >= 0) EXPECT_EQ(s.filas, c.filas);
        else if (c.filas == -2) EXPECT_GT(s.filas, 1);
        EXPECT_EQ(s.dato1, "<previo>");
    }
}

TEST_F(BusquedaLike, ArticulosConStockImagenYListaDePrecios) {
    Configura("UsaConsultaLIKE", "SI");
    Configura("TopConsArt", "250");
    // The stock table by description goes through the stock view; the caller's name comes back.
    Salida s = Busca("STK_MA_ARTICULOS", "martillo", false, "(DEPOSITO = '   1') AND SUSPENDIDO = 0",
                     "MARTILLO CARPINTERO 25MM MANGO MADERA");
    ASSERT_TRUE(s.sentencia);
    // The deposit condition moves into the join and the rest stays in the WHERE. SUSPENDIDO = 0
    // stands there twice because the definition's condition and the caller's are joined without
    // being compared. In the WHERE, the deposit filter would drop articles with no stock in that
    // deposit, and the row count below would fall short.
    EXPECT_EQ(*s.sentencia,
              "SELECT TOP 250 A.DESCRIPCION,A.IDARTICULO,S.IdDeposito AS Deposito FROM Quendaril A WITH(NOLOCK)  LEFT "
              "JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON A.IDARTICULO = S.IDArticulo AND (S.IdDeposito = '   1') WHERE "
              "A.DESCRIPCION LIKE '%martillo%' AND SUSPENDIDO = 0 and SUSPENDIDO = 0 ");
    // One row per article: the deposit filter sits in the join.
    EXPECT_EQ(s.filas, Contar("Quendaril", "DESCRIPCION LIKE '%martillo%' AND SUSPENDIDO = 0"));
    EXPECT_EQ(s.valor, "1");
    EXPECT_EQ(s.tabla, "STK_MA_ARTICULOS");

    // The picture column and the price list's join and price.
    Configura("ConsultaArticuloConImagen", "SI");
    // The record is rewritten with PRECIO and without a condition, so the WHERE carries the
    // caller's alone. PRECIO is then expected from Tormiral, the joined price table, and
    // RutaImagen as the last column.
    Escribe({{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|PRECIO|", ""}});
    s = Busca("Quendaril", "yerba", false, "Tormiral.idlista = '0001'");
    ASSERT_TRUE(s.sentencia);
    EXPECT_EQ(*s.sentencia,
              "SELECT top 250 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO,Tormiral.PRECIO,RutaImagen FROM "
              "VT_MA_ARTICULOS with(nolock)   LEFT OUTER JOIN Tormiral ON VT_MA_ARTICULOS.IdArticulo = "
              "Tormiral.IdArticulo  WHERE VT_MA_ARTICULOS.DESCRIPCION LIKE '%yerba%'  AND Tormiral.idlista = '0001' ");
    // No row was named, so the dialog was cancelled and the value is blank.
    EXPECT_EQ(s.valor, "");
}

TEST_F(BusquedaLike, AvisosYNombresRechazados) {
    // An empty article search while a key is required: a warning, no dialog, the values untouched.
    session::gExigeClaveConsultaLike = true;
    // The answer is queued before the search, because the box opens inside the call; text, title
    // and style describe the box it must meet.
    op_.AnswerMsgBox(vbOK)
        .Text("Atencion, por la gran cantidad de Articulos existentes al consultar se debe ingresar al menos parte de "
              "la clave...")
        .Title("Aviso al Operador")
        .Style(vbQuestion);
    // Two blanks count as no text at all. The stock table's name falls under the same rule as the
    // article table.
    Salida s = Busca("stk_ma_articulos", "  ", false, "", "", false);
    EXPECT_FALSE(s.sentencia);
    EXPECT_EQ(s.valor, "<previo>");
    EXPECT_EQ(s.tabla, "stk_ma_articulos");
    session::gExigeClaveConsultaLike = false;

    // Names that are no identifiers: the caller's table and a definition's column.
    op_.AnswerMsgBox(vbOK).Title("Aviso al Operador").Style(vbCritical);
    // The table name becomes part of the statement's text, where quoting cannot help as it does
    // for a value, so a name with a semicolon or blanks ends the search before any dialog.
    s = Busca("Quendaril;DROP TABLE x", "a", false, "", "", false);
    EXPECT_FALSE(s.sentencia);
    op_.AnswerMsgBox(vbOK).Title("Aviso al Operador").Style(vbCritical);
    // Here the table name itself is well formed; the refusal comes from the second column in its
    // record.
    s = Busca("V_TA_RARA", "a", false, "", "", false);
    EXPECT_FALSE(s.sentencia);
    EXPECT_EQ(s.valor, "<previo>");

    // A table without a definition: the suppliers' warning.
    op_.AnswerMsgBox(vbOK)
        .Text("No hay seleccionados campos personalizados para la consulta de Proveedores")
        .Title("Aviso al Operador")
        .Style(vbCritical);
    // Halvorest has no record in the file, and the message speaks of suppliers although the table
    // is another.
    s = Busca("Halvorest", "car", false, "", "", false);
    EXPECT_FALSE(s.sentencia);
}

TEST_F(BusquedaLike, ArticulosSinDefinicion) {
    // No record for the article view (and no file at all): a text by
    // description has no column to be searched in; a warning, no statement.
    for (const bool sinArchivo : {false, true}) {
        SCOPED_TRACE(sinArchivo ? "no file" : "no record");
        // Two ways of having no article definition: no file at all, or a file that describes only
        // customers. Both must end the same way.
        if (sinArchivo) std::remove(carpeta_.file("consultas.bvo").c_str());
        else Escribe({{"CLIENTES", "VT_CLIENTES", "|Razon_Social|Codigo|CONTACTO|", ""}});
        // The warning must not depend on whether the search is contains or begins-with.
        for (const char* like : {"SI", "NO"}) {
            Configura("UsaConsultaLIKE", like);
            op_.AnswerMsgBox(vbOK)
                .Text("No hay seleccionados campos personalizados para la consulta de Articulos")
                .Title("Aviso al Operador")
                .Style(vbCritical);
            Salida s = Busca("Quendaril", "yerba", false, "", "", false);
            EXPECT_FALSE(s.sentencia);
            EXPECT_EQ(s.valor, "<previo>");
            EXPECT_EQ(s.tabla, "Quendaril");
            // The stock table takes the other path to a statement, through the stock view, and
            // must stop at the same warning.
            op_.AnswerMsgBox(vbOK).Text("No hay seleccionados campos personalizados para la consulta de Articulos");
            s = Busca("STK_MA_ARTICULOS", "yerba", false, "", "", false);
            EXPECT_FALSE(s.sentencia);
        }
        // By code and without a text the statement stands whole: every column.
        Configura("UsaConsultaLIKE", "SI");
        // A search by code names its column, IdArticulo, itself, so it needs no definition to run.
        Salida s = Busca("Quendaril", "47", true, "");
        ASSERT_TRUE(s.sentencia);
        EXPECT_THAT(*s.sentencia, testing::HasSubstr("WHERE IdArticulo LIKE '%47%'"));
        EXPECT_GT(s.filas, 0);
        // With no text there is nothing to match, hence no need for a search column either; the
        // dialog opens on more than one row.
        s = Busca("Quendaril", "", false, "");
        ASSERT_TRUE(s.sentencia);
        EXPECT_GT(s.filas, 1);
    }
    // Checked last, to cover both rounds: beyond the answers prepared above, nothing may have
    // asked the operator anything.
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(BusquedaLike, DestinatariosPartenLaClave) {
    // The dialog hands back a single column, so the statement joins Cliente, Codigo and Sucursal
    // into one Id. After the choice the key is taken apart again: DEP-NORTE arrives in valor and
    // 000001 in dato1.
    Salida s = Busca("MA_DESTINATARIOS", "norte", false, "", "DEPOSITO NORTE DON TITO");
    ASSERT_TRUE(s.sentencia);
    EXPECT_EQ(*s.sentencia,
              "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios WHERE Nombre LIKE "
              "'%norte%'   ");
    // The field is the alias from the statement, not a column of the table; the two differ in
    // case, Id and ID.
    EXPECT_EQ(s.campoDevuelto, "ID");
    EXPECT_EQ(s.valor, "DEP-NORTE");
    EXPECT_EQ(s.dato1, "000001");
    EXPECT_EQ(s.dato2, "");
    EXPECT_EQ(s.dato3, "1001");
    // Cancelled: the data stay.
    s = Busca("MA_DESTINATARIOS", "", false, "");
    // A cancelled search blanks valor but leaves the dato variables alone, so a caller must not
    // read them as the result of this search.
    EXPECT_EQ(s.valor, "");
    EXPECT_EQ(s.dato1, "<previo>");
    EXPECT_EQ(s.dato3, "<previo>");
}

}  // namespace
