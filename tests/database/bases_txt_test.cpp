// BASES.TXT and the login dialog: reading and appending registered
// connections, choosing one, registering the typed one, the hint rule and the
// desktop launcher.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "database/bases_txt.h"
#include "database/db_dll.h"
#include "database/frm_acceso.h"
#include "database/session_values.h"
#include "platform/suite/util_general.h"
#include "platform/ui/scripted_operator.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace database {
namespace {

using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using testing::IsEmpty;
namespace ui = platform::ui;

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Escribe(const std::string& ruta, const std::string& texto) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << texto;
}

class BasesTxt : public testing::Test {
protected:
    void SetUp() override { LiberaInstancias(); }
    void TearDown() override {
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        LiberaInstancias();
        gUsuarioSistema().clear();
        gClaveSistema().clear();
        FrmAcceso::CarpetaEscritorio().clear();
    }
    std::string Ruta() const { return home.file("BASES.TXT"); }

    testsupport::TestFolder home;
    testsupport::EnvGuard homeEnv{"QUENDARIL_HOME", home.path()};
    testsupport::TestFolder ini;
    testsupport::EnvGuard iniEnv{"QUENDARIL_INI", ini.path()};
    ScriptedOperator op;
    OperatorGuard guard{op};
};

TEST_F(BasesTxt, LeeCamposConYSinComillasYFinesDeLinea) {
    Escribe(Ruta(),
            "EMPRESA / SRV01,Empresa,Empresa,Q1-x,srv01\r\n"
            "\"DEMO / (EMBEDDED)\",\"demo\", demo ,\"Q1-y\",\"(embedded)\"\r"
            "\"CON, COMA / S\",b,u,c,s\n"
            " ,sin,nombre,,s2\r\n"
            "CORTA / X,corta\r\n"
            "ULTIMA / Y,ultima,u,c,y");
    const auto lista = LeeBasesTxt(Ruta());
    ASSERT_EQ(lista.size(), 6u);
    EXPECT_EQ(lista[0].Nombre, "EMPRESA / SRV01");
    EXPECT_EQ(lista[0].Servidor, "srv01");
    EXPECT_EQ(lista[1].Nombre, "DEMO / (EMBEDDED)");
    EXPECT_EQ(lista[1].Base, "demo");
    EXPECT_EQ(lista[1].Usuario, "demo");
    EXPECT_EQ(lista[1].Clave, "Q1-y");
    EXPECT_EQ(lista[1].Servidor, "(embedded)");
    EXPECT_EQ(lista[2].Nombre, "CON, COMA / S");
    EXPECT_EQ(lista[3].Nombre, "");
    EXPECT_EQ(lista[3].Base, "sin");
    EXPECT_EQ(lista[4].Base, "corta");
    EXPECT_EQ(lista[4].Servidor, "");
    EXPECT_EQ(lista[5].Servidor, "y");
    EXPECT_TRUE(LeeBasesTxt(home.file("NOHAY.TXT")).empty());
}

TEST_F(BasesTxt, NombreDeLaConexion) {
    EXPECT_EQ(NombreConexion(" Empresa ", " srv01:1434 "), "EMPRESA / SRV01");
    EXPECT_EQ(NombreConexion("demo", "SRV01\\SQL2019"), "DEMO / SRV01\\SQL2019");
    EXPECT_EQ(NombreConexion("orcl", "ora#"), "ORCL / ORA#");
}

TEST_F(BasesTxt, AgregaLineasSegunComoTerminaElArchivo) {
    struct Caso {
        const char* nombre;
        std::optional<std::string> antes;
        std::string prefijo;  // what goes before the new line
    };
    const Caso casos[] = {
        {"sin archivo", std::nullopt, ""},
        {"vacio", "", ""},
        {"termina en CR LF", "A / B,a,a,x,b\r\n", "A / B,a,a,x,b\r\n"},
        {"sin salto final", "A / B,a,a,x,b", "A / B,a,a,x,b\r"},
        {"termina en CR LF y blancos", "A / B,a,a,x,b\r\n  ", "A / B,a,a,x,b\r\n  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::filesystem::remove(Ruta());
        if (c.antes) Escribe(Ruta(), *c.antes);
        AgregarConexionBases(Ruta(), " EMPRESA / SRV01 ", " Empresa", "Empresa ", "Empresa", " srv01:1434 ");
        const std::string cifrada = platform::suite::gUtilGeneral().Encripta("Empresa");
        EXPECT_EQ(Lee(Ruta()), c.prefijo + "EMPRESA / SRV01,Empresa,Empresa," + cifrada + ",srv01:1434\r\n");
        const auto lista = LeeBasesTxt(Ruta());
        ASSERT_FALSE(lista.empty());
        EXPECT_EQ(lista.back().Nombre, "EMPRESA / SRV01");
        EXPECT_EQ(platform::suite::gUtilGeneral().Desencripta(lista.back().Clave), "Empresa");
    }
}

TEST_F(BasesTxt, DialogoListaYEligeConPuerto) {
    Escribe(Ruta(), "EMPRESA / SRV01,Empresa,Empresa,x,srv01:1434\r\n ,oculta,o,x,s\r\nDEMO / (EMBEDDED),demo,demo,x,(embedded)\r\n");
    FrmAcceso dlg;
    ASSERT_EQ(dlg.lstBases->count(), 2);
    EXPECT_EQ(dlg.lstBases->item(0)->text(), "EMPRESA / SRV01");
    EXPECT_EQ(dlg.lstBases->item(1)->text(), "DEMO / (EMBEDDED)");
    // The first entry is chosen at load: server without the port, port in its box.
    EXPECT_EQ(dlg.TxtServidor->text(), "SRV01");
    EXPECT_EQ(dlg.TxtPuerto->text(), "1434");
    EXPECT_EQ(dlg.TxtDbName->text(), "Empresa");
    // An entry without a port keeps the last one.
    dlg.lstBases->setCurrentRow(1);
    dlg.AsignarDatosBase();
    EXPECT_EQ(dlg.TxtServidor->text(), "(embedded)");
    EXPECT_EQ(dlg.TxtPuerto->text(), "1434");
    EXPECT_EQ(dlg.TxtUserPassword->text(), "");
}

TEST_F(BasesTxt, DobleClicConfirmaConLaEntrada) {
    Escribe(Ruta(), "DEMO / (EMBEDDED),demo,demo,x,(embedded)\r\n");
    FrmAcceso dlg;
    dlg.TxtUserId->setText("ADMIN");
    dlg.TxtUserPassword->setText("admin");
    emit dlg.lstBases->itemDoubleClicked(dlg.lstBases->item(0));
    EXPECT_TRUE(dlg.Aceptar);
    EXPECT_EQ(dlg.TxtDbName->text(), "demo");
    EXPECT_EQ(dlg.TxtServidor->text(), "(embedded)");
    EXPECT_EQ(gUsuarioSistema(), "");  // the entry empties user and password
    EXPECT_EQ(gClaveSistema(), "");
}

TEST_F(BasesTxt, ReglaDelTextoDeAyuda) {
    FrmAcceso dlg;
    EXPECT_EQ(dlg.TxtDbName->text(), "ingrese el nombre de la base de datos");
    EXPECT_EQ(dlg.TxtServidor->text(), "ingrese el nombre del servidor e instancia");
    EXPECT_EQ(dlg.TxtUserId->text(), "Ingrese el usuario");
    dlg.TxtDbName->setText("demo");
    EXPECT_EQ(dlg.TxtDbName->text(), "demo");
    dlg.TxtDbName->setText("   ");
    EXPECT_EQ(dlg.TxtDbName->text(), "ingrese el nombre de la base de datos");
    EXPECT_EQ(dlg.TxtDbName->selectedText(), "ingrese el nombre de la base de datos");
    // Confirming hands the hint over as it is (Oracle: no first registration).
    dlg.CboPlataformaDB->setCurrentIndex(1);
    dlg.bcAceptar->click();
    EXPECT_TRUE(dlg.Aceptar);
    EXPECT_EQ(dlg.TxtDbName->text().toStdString(), "ingrese el nombre de la base de datos");
}

TEST_F(BasesTxt, ConectarSinArchivoRegistraLaConexion) {
    testsupport::TestDatabase db;
    std::filesystem::copy_file(db.path(), home.file("demo.db"));
    FrmAcceso dlg;
    EXPECT_EQ(dlg.lstBases->count(), 0);
    dlg.TxtUserId->setText("ADMIN");
    dlg.TxtUserPassword->setText("admin");
    dlg.TxtDbName->setText("demo");
    dlg.TxtServidor->setText(" (embedded) ");
    gDBPrincipal().gServidor = "intacto";
    dlg.bcAceptar->click();
    EXPECT_TRUE(dlg.Aceptar);
    EXPECT_EQ(gUsuarioSistema(), "ADMIN");
    EXPECT_EQ(gClaveSistema(), "admin");
    const auto lista = LeeBasesTxt(Ruta());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].Nombre, "DEMO / (EMBEDDED)");
    EXPECT_EQ(lista[0].Base, "demo");
    EXPECT_EQ(lista[0].Usuario, "demo");
    EXPECT_EQ(lista[0].Servidor, "(embedded)");
    // The list was filled again and its entry chosen; the main connection was not touched.
    ASSERT_EQ(dlg.lstBases->count(), 1);
    EXPECT_EQ(dlg.TxtUserPassword->text(), "");
    EXPECT_EQ(dlg.TxtDbName->text(), "demo");
    EXPECT_EQ(gDBPrincipal().gServidor, "intacto");
    EXPECT_FALSE(gDBPrincipal().gOpenFlag);
}

TEST_F(BasesTxt, RegistrarExistenteOFallidoNoEscribe) {
    const std::string antes = "DEMO / (EMBEDDED),demo,demo,x,(embedded)\r\n";
    Escribe(Ruta(), antes);
    FrmAcceso dlg;
    op.AnswerMsgBox(ui::vbOK).Text("La conexion que intenta registrar ya existe ").Title("Atencion").Style(ui::vbInformation);
    dlg.CmdRegistrar->click();
    EXPECT_EQ(Lee(Ruta()), antes);

    // A database that does not open: the data-access class asks, then the dialog says so.
    dlg.TxtDbName->setText("noexiste");
    op.AnswerMsgBox(ui::vbNo).Title(" Error de Conexion a Base de Datos");
    op.AnswerMsgBox(ui::vbOK)
        .Text("NO SE PUDO CONECTAR AL SERVIDOR (embedded) VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO")
        .Title("AVISO AL OPERADOR")
        .Style(ui::vbInformation);
    dlg.CmdRegistrar->click();
    EXPECT_EQ(Lee(Ruta()), antes);
    EXPECT_EQ(dlg.Puerto(), "1433");
}

TEST_F(BasesTxt, AccesoDirectoSinClave) {
    testsupport::TestFolder escritorio;
    FrmAcceso::CarpetaEscritorio() = escritorio.path();
    const QString tituloAntes = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(" ");  // blank title: the executable's name
    FrmAcceso dlg;
    dlg.TxtServidor->setText("(embedded)");
    dlg.TxtDbName->setText("demo");
    dlg.TxtUserId->setText("ADMIN");
    dlg.TxtUserPassword->setText("secreta");
    op.AnswerMsgBox(ui::vbOK).Text("Acceso directo creado correctamente en el escritorio.").Title("Acceso Directo");
    dlg.CmdLineaComando->click();
    const std::string archivo = escritorio.file(NombreEjecutable() + ".desktop");
    const std::string texto = Lee(archivo);
    EXPECT_THAT(texto, testing::HasSubstr("[Desktop Entry]"));
    EXPECT_THAT(texto, testing::HasSubstr(" ; @server=(embedded); @dbname=demo; @usuario=ADMIN; @Password=; "
                                          "@ParametroAdicional=; QDR71 ; @UsuarioLogeado = ; @Caja=;"));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("secreta")));

    op.AnswerMsgBox(ui::vbOK).Text("El acceso directo ya existe.").Title("Acceso Directo").Style(ui::vbInformation);
    dlg.TxtDbName->setText("otra");
    dlg.CmdLineaComando->click();
    EXPECT_EQ(Lee(archivo), texto);
    QGuiApplication::setApplicationDisplayName(tituloAntes);
}

TEST_F(BasesTxt, ComandoQueNoArrancaDaError) {
    FrmAcceso dlg;
    std::string error;
    EXPECT_TRUE(dlg.EjecutarCmdRegDB("true", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(dlg.EjecutarCmdRegDB("/no/existe/programa --x", error));
    EXPECT_EQ(error, "Error al ejecutar el comando");
}

}  // namespace
}  // namespace database
