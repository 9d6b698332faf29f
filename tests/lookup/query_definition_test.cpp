// DefinirConsulta: the per-table rules and the two ways the lookup runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdio>

#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/query_definition.h"
#include "lookup_fixture.h"
#include "platform/util/text.h"

namespace {

using lookup::Lib_FrmCons3;

// ReglaConsulta rewrites its four arguments in place, so each case gives the table name going in
// and the four values expected afterwards. The other three go in as "d", "c" and "e": a letter
// that survives shows that no rule touched it, while an empty expected extra shows that the rule
// cleared it.
TEST(ReglasConsulta, ColumnasPorTabla) {
    struct Caso {
        const char* tabla;
        const char* tablaSale;
        const char* desc;
        const char* clave;
        const char* extra;
    };
    // The rows also pin how names are matched. Case does not matter, two names can lead to one
    // view (TA_COMPROBANTES and v_ta_cpte both become VT_TA_Cpte), a longer name such as
    // ma_proveedores_x still gets a rule, and so does a bracketed one. TA_CPRA_VTA and
    // V_TA_CPRA_VTA have different key columns, so the prefix counts.
    const Caso casos[] = {
        {"VT_Clientes", "VT_Clientes", "Razon_Social", "Codigo", ""},
        {"TA_COMPROBANTES", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"v_ta_cpte", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"v_ta_rubros", "v_ta_rubros", "DESCRIPCION", "IDrubro", ""},
        {"V_TA_Cajas", "V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
        {"V_TA_Bancos", "V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
        {"V_TA_TipoArticulo", "V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        {"Halvorest", "Halvorest", "NOMBRE", "IDTecnico", ""},
        {"P_TA_Areas", "P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_TA_Grupos", "P_TA_Grupos", "Descripcion", "IDGrupo", ""},
        {"P_TA_TITULOs", "P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        {"P_MA_Empresas", "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        {"P_TA_Funciones", "P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        {"P_SINDICATOS", "P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        {"TA_Rubros", "TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"TA_TipoArticulo", "TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"TA_CPRA_VTA", "TA_CPRA_VTA", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"TA_USUARIOS", "TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"ta_codigospostales", "ta_codigospostales", "LOCALIDAD", "cp", "LOCALIDAD"},
        {"MA_CUENTAS", "MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        {"ma_proveedores_x", "ma_proveedores_x", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CLIENTESSUC", "MA_CLIENTESSUC", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_VEHICULOS", "MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO"},
        {"MA_CHOFERES", "MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES"},
        {"[MA_CAMIONES]", "[MA_CAMIONES]", "nombre", "Codigo", "nombre"},
        {"MV_PROYECTOS", "MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
        // No rule: the caller's names stay.
        {"MV_EJEMPLO", "MV_EJEMPLO", "d", "c", "e"},
        {"[MA_OTRA]", "[MA_OTRA]", "d", "c", "e"},
        {"V_TA_FAMILIAS", "V_TA_FAMILIAS", "d", "c", "e"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        // Fresh strings for each case, because the call overwrites them and one case's result
        // would otherwise become the next one's input.
        std::string t = c.tabla, d = "d", k = "c", e = "e";
        lookup::ReglaConsulta(t, d, k, e);
        EXPECT_EQ(t, c.tablaSale);
        EXPECT_EQ(d, c.desc);
        EXPECT_EQ(k, c.clave);
        EXPECT_EQ(e, c.extra);
    }
}

// DefinirConsulta takes no engine as an argument, so these tests set up the shared one from
// gConsultas() instead of calling Motor(). They queue the operator's answer with Dialogo, call
// DefinirConsulta and then read the variables it wrote to.
class DefinirConsulta : public lookuptest::ConConsultas {
protected:
    // The base set-up has to come first, since Quita runs SQL on the database it opens. The old
    // path is saved before it is replaced, for TearDown to put back.
    void SetUp() override {
        ConConsultas::SetUp();
        auto& m = lookup::gConsultas();
        rutaAnterior_ = m.gRutaMascaraConsultas;
        m.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
        m.gUsarMascarasConsultas = true;
        Quita("TopConsArt");
    }
    // The shared engine outlives the test, so it must not be left with a path inside this test's
    // own folder.
    void TearDown() override {
        lookup::gConsultas().gRutaMascaraConsultas = rutaAnterior_;
        ConConsultas::TearDown();
    }
    // The dialog takes the row whose first column reads `elegir`, or is cancelled.
    void Dialogo(const std::string& elegir, std::string* sentencia = nullptr) {
        // The handler runs after this method has returned, so the text is captured by value. The
        // pointer is captured as it is, so the string it points to must live until the dialog has
        // been shown.
        op_.OnModal("Lib_FrmCons3", [elegir, sentencia](QDialog& d) {
            auto& f = static_cast<Lib_FrmCons3&>(d);
            // Copied before any choice is made, so the statement is recorded even when the dialog
            // is then cancelled.
            if (sentencia) *sentencia = f.sql;
            // An empty `elegir` skips the loop and goes straight to the cancel. A text that
            // matches no row ends there too, so a wrong name shows up as an empty key and not as a
            // dialog left open.
            for (int i = 0; i < f.ListView1->topLevelItemCount() && !elegir.empty(); ++i)
                if (f.ListView1->topLevelItem(i)->text(0).trimmed().toStdString() == elegir) {
                    f.ListView1->setCurrentItem(f.ListView1->topLevelItem(i));
                    f.CmdAceptar_Click();
                    return f.result();
                }
            f.CmdCancelar_Click();
            return f.result();
        });
    }
    std::string rutaAnterior_;
};

TEST_F(DefinirConsulta, PorElArchivoDeDefiniciones) {
    // The definition lists the description before the code, so the first column, the one Dialogo
    // compares, holds the account's name.
    lookup::AgregaMascaras(carpeta_.file("consultas.bvo"), {{"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""}});
    std::string tabla = "MA_CUENTAS", desc, clave, extra, cond;
    Dialogo("BANCO NACION CTA CTE");
    // The definitions path runs even without BuscarSinMascara.
    lookup::DefinirConsulta(tabla, desc, clave, extra, false, cond);
    EXPECT_EQ(clave, "1.1.2.01");
    EXPECT_EQ(extra, "BANCO NACION CTA CTE");
    // The description argument holds the column's name after the call; the text of the chosen row
    // arrives in `extra`.
    EXPECT_EQ(desc, "Descripcion");
    // Cancelled: key and extra emptied.
    Dialogo("");
    // The variables still hold the key and text of the first choice, so finding them empty
    // afterwards proves that the cancel cleared them.
    lookup::DefinirConsulta(tabla, desc, clave, extra, true, cond);
    EXPECT_EQ(clave, "");
    EXPECT_EQ(extra, "");
}

TEST_F(DefinirConsulta, SinArchivoDeDefiniciones) {
    // SetUp left the use of definitions switched on, so it is the absence of the file that sends
    // these calls down the other path. The result is ignored because the file may not exist.
    std::remove(carpeta_.file("consultas.bvo").c_str());
    // Not asked to run: the column names come back.
    std::string tabla = "V_TA_TipoArticulo", desc, clave, extra, cond;
    // No dialog is prepared for this call: with the flag false and no definition file it only
    // applies the rule for the table.
    lookup::DefinirConsulta(tabla, desc, clave, extra, false, cond);
    EXPECT_EQ(clave, "IDTIPO");
    EXPECT_EQ(desc, "DESCRIPCION");

    std::string sentencia;
    Dialogo("INSUMO", &sentencia);
    lookup::DefinirConsulta(tabla, desc, clave, extra, true, cond);
    // The statement is compared to the last character. The column for the description comes first
    // and the key second, and the two blanks at the end remain when the condition is empty.
    EXPECT_EQ(sentencia, "select DESCRIPCION,IDTIPO from V_TA_TipoArticulo  ");
    // Trimmed first, so padding in the key column does not affect the comparison.
    EXPECT_EQ(platform::text::Trim(clave), "2");
    EXPECT_EQ(extra, "");
    // Cancelled on this path: only the key is emptied.
    tabla = "Merquino";
    Dialogo("");
    lookup::DefinirConsulta(tabla, desc, clave, extra, true, cond);
    EXPECT_EQ(clave, "");
    // The column name set by the rule survives the cancel here, unlike on the definitions path,
    // where `extra` is emptied as well.
    EXPECT_EQ(extra, "NOMBRE");

    // A name that is no identifier: a message, no lookup.
    tabla = "V_TA_TipoArticulo; DELETE FROM Quendaril";
    op_.AnswerMsgBox(platform::ui::vbOK).Title("Aviso al Operador").Style(platform::ui::vbCritical);
    lookup::DefinirConsulta(tabla, desc, clave, extra, true, cond);
    EXPECT_EQ(clave, "");
    // Rows still in the table show that the second half of the name was never run as a statement.
    EXPECT_GT(Contar("Quendaril"), 0);
}

}  // namespace
