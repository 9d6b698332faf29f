// ConsultaSearch: the statement built for each kind of call (a statement, a
// table with a definition record, a table without one) and the engine's state
// after the lookup, with the list dialog answered through the operator seam.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <fstream>
#include <optional>

#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup_fixture.h"

namespace {

using lookup::Lib_FrmCons3;
using platform::ui::vbExclamation;
using platform::ui::vbInformation;
using platform::ui::vbOK;

// Each test starts with no TopConsArt setting, so the limit falls back to the 1000 seen in the
// expected statements, and with a definition file holding just the records written in SetUp.
class BusquedaConsulta : public lookuptest::ConConsultas {
protected:
    // The base set-up runs first, because the steps after it work on the folder and settings of
    // the base fixture.
    void SetUp() override {
        ConConsultas::SetUp();
        Quita("TopConsArt");
        // A key filled with blanks, a character 0 and a character 255 (ÿ in the file's code page).
        const std::string tablaRellena = "  vt_proveedores   " + std::string(1, '\0') + "\xC3\xBF\xC3\xBF";
        // Each record is name, table, columns between bars, and condition. RUBROS has a single
        // column, VACIA none, and MALA a column that is not an identifier; the tests below need
        // these three for the message paths.
        Escribe({{"CLIENTES", "VT_CLIENTES", "|Codigo|Razon_Social|", ""},
                 {"PROVEEDORES", tablaRellena, "|RAZON_SOCIAL|CODIGO|", ""},
                 {"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""},
                 {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", "Imputable = 1"},
                 {"UNIDADES", "V_TA_UNIDAD", "|DESCRIPCION|IDUNIDAD|", ""},
                 {"RUBROS", "V_TA_RUBROS", "|Codigo|", ""},
                 {"VACIA", "V_TA_VACIA", "", ""},
                 {"MALA", "V_TA_MALA", "|DESCRIPCION|CODIGO;DELETE FROM Quendaril|", ""}});
    }
    // AgregaMascaras appends, so the old file is removed first; otherwise earlier records would
    // stay ahead of the new ones and win the search by table. A file that does not exist yet is no
    // problem, as the result of remove is ignored.
    void Escribe(const std::vector<lookup::RegMascaraConsulta>& registros) {
        std::remove(carpeta_.file("consultas.bvo").c_str());
        lookup::AgregaMascaras(carpeta_.file("consultas.bvo"), registros);
    }
};

// Calls ArmaSentencia directly, without a dialog, and checks the text returned as well as the
// search field and Where, which go in and come back through the same variables.
TEST_F(BusquedaConsulta, SentenciasSegunLaLlamada) {
    // These tables have no definition record, so their columns are read from the table itself. The
    // expected lists run backwards from the declaration, and ID is dropped for the T_ESCANEO
    // tables but kept for v_mv_mutuales. The order column is DESCRIPCION where there is one,
    // otherwise CODIGO.
    Ejecuta("CREATE TABLE T_ESCANEO1 (ID int, CODIGO char(4), DESCRIPCION varchar(40), OBS varchar(40))");
    Ejecuta("CREATE TABLE T_ESCANEO2 (ID int, CODIGO char(4), OBS varchar(40))");
    Ejecuta("CREATE TABLE v_mv_mutuales (ID int, FECHA datetime, DESCRIPCION varchar(40))");
    struct Caso {
        // Either a whole SELECT or a bare table name; the engine picks its path from this.
        const char* sql;
        // Makes up for a record with too few columns: V_TA_RUBROS gives a message with an empty
        // field and a statement with "Codigo". The column scan replaces it, as "previo" becomes
        // DESCRIPCION.
        const char* campo;     // CampoBusqueda in
        const char* where;     // Where in
        // Used as it stands when the table has no record; Where is then wrapped for the caller but
        // does not enter the statement.
        const char* opcional;  // SentenciaOpcional
        // False makes the engine pass over the definition records, so VT_CLIENTES is scanned
        // although it has one.
        bool mascaras;
        std::optional<std::string> sentencia;  // nullopt: a message and no dialog
        const char* campoSale;
        const char* whereSale;
    };
    // On the definition path the record's condition takes the place of Where: MA_CUENTAS filters
    // by Imputable = 1, while "Nivel = 3" only comes back in parentheses. VT_CLIENTES,
    // vt_proveedores and Quendaril have an empty condition in their records, so their Dada_De_Baja
    // and SUSPENDIDO filters come from the engine. A Where of "1" is passed on without
    // parentheses.
    const Caso casos[] = {
        // Statement path.
        {"SELECT IDARTICULO, DESCRIPCION FROM Quendaril where quendaril.IDRUBRO = '1'", "", "", "", true,
         "SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS where VT_MA_ARTICULOS.IDRUBRO = '1'", "", ""},
        {"SELECT A.IDARTICULO FROM Quendaril A LEFT JOIN Stk_Stock_UDKG S ON A.IDARTICULO = S.IDArticulo", "", "",
         "", true, "SELECT A.IDARTICULO FROM Quendaril A LEFT JOIN Stk_Stock_UDKG S ON A.IDARTICULO = S.IDArticulo",
         "", ""},
        {"select Codigo from VT_CLIENTES", "", "Dada_De_Baja = 0", "", true,
         "select Codigo from VT_CLIENTES WHERE  (Dada_De_Baja = 0) ", "", " WHERE  (Dada_De_Baja = 0) "},
        {"select Codigo from VT_CLIENTES", "", "(Codigo IN (SELECT Codigo FROM VT_CLIENTES WHERE Dada_De_Baja = 0))",
         "", true, "select Codigo from VT_CLIENTES(Codigo IN (SELECT Codigo FROM VT_CLIENTES WHERE Dada_De_Baja = 0))",
         "", "(Codigo IN (SELECT Codigo FROM VT_CLIENTES WHERE Dada_De_Baja = 0))"},
        // Definition path: the two examples, condition or Where, padded key, one column, no columns.
        {"VT_CLIENTES", "", "", "", true,
         "SELECT TOP 1000 Codigo,Razon_Social FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY Codigo",
         "Codigo", ""},
        {"MA_CUENTAS", "", "Nivel = 3", "", true,
         "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE Imputable = 1 ORDER BY DESCRIPCION",
         "DESCRIPCION", " (Nivel = 3) "},
        {"v_ta_unidad ", "", "IDUNIDAD <> 'KG'", "", true,
         "SELECT TOP 1000 DESCRIPCION,IDUNIDAD FROM V_TA_UNIDAD  with(nolock)  WHERE  (IDUNIDAD <> 'KG')  ORDER BY "
         "DESCRIPCION",
         "DESCRIPCION", " (IDUNIDAD <> 'KG') "},
        {"VT_PROVEEDORES", "", "", "", true,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM vt_proveedores  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY "
         "RAZON_SOCIAL",
         "RAZON_SOCIAL", ""},
        {"quendaril", "", "", "", true,
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY "
         "DESCRIPCION",
         "DESCRIPCION", ""},
        {"V_TA_RUBROS", "", "", "", true, std::nullopt, "", ""},
        {"V_TA_RUBROS", "Codigo", "", "", true, "SELECT TOP 1000 Codigo FROM V_TA_RUBROS  with(nolock)  ORDER BY Codigo",
         "Codigo", ""},
        {"V_TA_VACIA", "", "", "", true, std::nullopt, "", ""},
        {"V_TA_VACIA", "Codigo", "", "", true, "SELECT TOP 1000 * FROM V_TA_VACIA  with(nolock)  ORDER BY Codigo",
         "Codigo", ""},
        // Without a record: the caller's statement, the fixed lists, the column scan.
        {"V_TA_SINREGISTRO", "", "x = 1", "select Codigo from V_TA_RUBROS", true, "select Codigo from V_TA_RUBROS", "",
         " (x = 1) "},
        {"V_TA_STATUS", "", "Tipo = 1", "", true,
         "SELECT TOP 1000 Descripcion,Tipo,CodigoEstado FROM V_TA_STATUS WHERE   (Tipo = 1)  ORDER BY CodigoEstado",
         "CodigoEstado", " (Tipo = 1) "},
        {"V_TA_DEPOSITO", "", "1", "", true,
         "SELECT TOP 1000 Descripcion,Unidad,IdDeposito FROM V_TA_DEPOSITO WHERE  1 ORDER BY IdDeposito", "IdDeposito",
         "1"},
        {"VT_CLIENTES", "", "", "", false,
         "SELECT TOP 1000 CODIGOOPCIONAL,NUMERO_DOCUMENTO,CONTACTO,IDVENDEDOR,Dada_De_Baja,TELEFONO,Razon_Social,Codigo "
         "FROM VT_CLIENTES  ORDER BY Codigo",
         "Codigo", ""},
        {"T_ESCANEO1", "previo", "", "", true, "SELECT TOP 1000 OBS,DESCRIPCION,CODIGO FROM T_ESCANEO1  ORDER BY DESCRIPCION",
         "DESCRIPCION", ""},
        {"T_ESCANEO2", "", "", "", true, "SELECT TOP 1000 OBS,CODIGO FROM T_ESCANEO2  ORDER BY CODIGO", "CODIGO", ""},
        {"v_mv_mutuales", "", "", "", true,
         "SELECT TOP 1000 DESCRIPCION,FECHA,ID FROM v_mv_mutuales  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql + std::string(" / ") + c.campo + " / " + c.where);
        // A new engine for each case, so nothing left by one lookup can change the next.
        auto motor = Motor(c.mascaras);
        std::string campo = c.campo, where = c.where;
        // The answer must be queued before the call, because the message appears while
        // ArmaSentencia is running.
        if (!c.sentencia)
            op_.AnswerMsgBox(vbOK).Text("Debe configurar la consulta para esta tabla").Title("Aviso al operador")
                .Style(vbInformation);
        EXPECT_EQ(motor->ArmaSentencia(c.sql, campo, where, c.opcional), c.sentencia);
        // The columns campoSale and whereSale count only for cases that give a statement; in the
        // nullopt rows they are not compared.
        if (c.sentencia) {
            EXPECT_EQ(campo, c.campoSale);
            EXPECT_EQ(where, c.whereSale);
        }
    }
    // The only column has none of the names the scan prefers, yet it is listed and also becomes
    // the order column.
    Ejecuta("CREATE TABLE T_SIN_COLUMNAS_CONOCIDAS (X int)");
    auto motor = Motor(false);
    std::string campo, where;
    EXPECT_EQ(motor->ArmaSentencia("T_SIN_COLUMNAS_CONOCIDAS", campo, where, ""),
              "SELECT TOP 1000 X FROM T_SIN_COLUMNAS_CONOCIDAS  ORDER BY X");
}

// The number at the start of the text counts and a half goes to the even neighbour: "2.5" gives 2
// and "3.5 filas" gives 4. A missing key, zero or text without a number gives 1000.
TEST_F(BusquedaConsulta, LimiteDeFilas) {
    const std::pair<const char*, const char*> casos[] = {{nullptr, "1000"}, {"0", "1000"},  {"abc", "1000"},
                                                         {"250", "250"},    {"2.5", "2"},    {"3.5 filas", "4"}};
    for (const auto& [valor, top] : casos) {
        SCOPED_TRACE(valor ? valor : "sin clave");
        if (valor) Configura("TopConsArt", valor);
        else Quita("TopConsArt");
        // Created after the setting is written, so it sees the new value whether it reads it on
        // construction or later.
        auto motor = Motor();
        std::string campo, where;
        EXPECT_EQ(motor->ArmaSentencia("V_TA_STATUS", campo, where, ""),
                  std::string("SELECT TOP ") + top + " Descripcion,Tipo,CodigoEstado FROM V_TA_STATUS  ORDER BY CodigoEstado");
    }
}

// Covers both ways a bad name can come in: a column from a definition record and a table name from
// the caller. In each case a message is shown and no statement is run.
TEST_F(BusquedaConsulta, NombresQueNoSonIdentificadoresNoLleganALaBase) {
    auto motor = Motor();
    // Old values are planted in every output, so the checks below prove that they were reset and
    // not just empty from the start.
    motor->ValorDevuelto = "anterior";
    motor->Valores = std::make_shared<lookup::Coleccion>(lookup::Coleccion{"a"});
    motor->Checks = true;
    motor->CampoDevuelto = "CODIGO";
    auto lista = std::make_shared<lookup::Coleccion>(lookup::Coleccion{"DESCRIPCION"});
    op_.AnswerMsgBox(vbOK).TextContains("MALA nombra \"CODIGO;DELETE FROM Quendaril\"").Title("Aviso al operador")
        .Style(vbExclamation);
    std::string campo, where;
    motor->ConsultaSearch("V_TA_MALA", lista, "", campo, where);
    EXPECT_EQ(motor->ValorDevuelto, "");
    // After a refusal Valores exists but is empty; a cancelled dialog leaves it null instead.
    // Callers can tell the two apart.
    ASSERT_TRUE(motor->Valores);
    EXPECT_TRUE(motor->Valores->empty());
    EXPECT_FALSE(motor->Checks);
    EXPECT_EQ(motor->CampoDevuelto, "");
    EXPECT_TRUE(lista->empty());

    // The count must be above zero, or a DELETE that did run would leave the same number and pass
    // unnoticed.
    const long articulos = Contar("Quendaril");
    ASSERT_GT(articulos, 0);
    op_.AnswerMsgBox(vbOK).TextContains("\"V_TA_STATUS; DELETE FROM Quendaril\"");
    // The list of columns may be null; the lookup must still end in the message.
    motor->ConsultaSearch("V_TA_STATUS; DELETE FROM Quendaril", nullptr, "", campo, where);
    EXPECT_EQ(Contar("Quendaril"), articulos);
}

// V_TA_RUBROS has one column and no search field is given, so the lookup stops at the message. The
// state must be cleared just as after a refused name.
TEST_F(BusquedaConsulta, SinDefinicionParaBuscarSeLimpiaElEstado) {
    auto motor = Motor();
    motor->ValorDevuelto = "anterior";
    motor->Checks = true;
    motor->CampoDevuelto = "Codigo";
    auto lista = std::make_shared<lookup::Coleccion>(lookup::Coleccion{"Codigo"});
    op_.AnswerMsgBox(vbOK).Text("Debe configurar la consulta para esta tabla");
    std::string campo, where;
    motor->ConsultaSearch("V_TA_RUBROS", lista, "", campo, where);
    EXPECT_EQ(motor->ValorDevuelto, "");
    EXPECT_FALSE(motor->Checks);
    EXPECT_EQ(motor->CampoDevuelto, "");
    EXPECT_TRUE(lista->empty());
    EXPECT_TRUE(motor->Valores && motor->Valores->empty());
}

TEST_F(BusquedaConsulta, ElDialogoRecibeLaSentenciaYDevuelveLaEleccion) {
    auto motor = Motor();
    motor->CampoDevuelto = "CodigoEstado";
    auto lista = std::make_shared<lookup::Coleccion>(lookup::Coleccion{"Descripcion", "Tipo", "NoExiste"});
    std::string recibida;
    // The handler stands in for the operator while the dialog is open. It is registered before
    // ConsultaSearch, and its checks on the form run inside that call.
    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        auto& f = static_cast<Lib_FrmCons3&>(d);
        // Copied out so that the text can be compared after the dialog has closed.
        recibida = f.SentenciaOriginal;
        EXPECT_FALSE(f.OrdenarPorLwv);  // the statement has its own ORDER BY
        EXPECT_EQ(f.ListView1->topLevelItemCount(), 2);
        // The second row is chosen, so taking the first one by default would fail the checks on
        // ValorDevuelto and Valores.
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(1));
        f.CmdAceptar_Click();
        return f.result();
    });
    std::string campo, where = "Tipo = 1 AND CodigoEstado <> '   2'";
    motor->ConsultaSearch("V_TA_STATUS", lista, "", campo, where);
    // The form receives the statement with a blank after the last word, which ArmaSentencia alone
    // does not return.
    EXPECT_EQ(recibida,
              "SELECT TOP 1000 Descripcion,Tipo,CodigoEstado FROM V_TA_STATUS WHERE   (Tipo = 1 AND CodigoEstado <> '   2')  "
              "ORDER BY CodigoEstado ");
    // CampoDevuelto named CodigoEstado, so this is that column of the chosen row, without padding.
    EXPECT_EQ(motor->ValorDevuelto, "3");
    ASSERT_TRUE(motor->Valores);
    // One value per requested column, in the order of the list; the unknown NoExiste gives an
    // empty string and keeps its place.
    EXPECT_EQ(*motor->Valores, (lookup::Coleccion{"DESPACHADO", "1", ""}));
    // The request is used up by the lookup: the list and CampoDevuelto are emptied, so they must
    // be filled again before the next call.
    EXPECT_TRUE(lista->empty());
    EXPECT_EQ(motor->CampoDevuelto, "");
    ASSERT_TRUE(motor->Cantidades);
    EXPECT_TRUE(motor->Cantidades->empty());

    // A cancelled lookup: nothing chosen, no values, the protocol cleared.
    motor->Checks = true;
    motor->CampoDevuelto = "CodigoEstado";
    lista = std::make_shared<lookup::Coleccion>(lookup::Coleccion{"a", "b", "c"});
    where.clear();
    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        auto& f = static_cast<Lib_FrmCons3&>(d);
        // Checks set on the engine must arrive as check boxes on the form.
        EXPECT_TRUE(f.CheckBoxes);
        f.CmdCancelar_Click();
        return f.result();
    });
    motor->ConsultaSearch("select * from V_TA_STATUS", lista, "", campo, where);
    EXPECT_EQ(motor->ValorDevuelto, "");
    // Null and not an empty collection: this is how a cancelled dialog shows.
    EXPECT_FALSE(motor->Valores);
    EXPECT_FALSE(motor->Checks);
    EXPECT_EQ(motor->CampoDevuelto, "");
    EXPECT_TRUE(lista->empty());
}

}  // namespace
