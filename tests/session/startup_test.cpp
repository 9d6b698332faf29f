// The start-up sequence: launch strings to session values, connecting with a
// launch string, the access log, the login loop and the trusted launch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "database/db_dll.h"
#include "database/frm_acceso.h"
#include "database/session_values.h"
#include "platform/suite/briv_print.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/program_end.h"
#include "session/config_store.h"
#include "session/lookup_hook.h"
#include "session/progress_notice.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "session/user_check.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace session {
namespace {

using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using testing::IsEmpty;
namespace ui = platform::ui;

// Runs both steps of a launch: the string is first split into a parameter structure, and then the
// session globals are set from it. Base and server are checked in the structure, user, password
// and register in the globals.
TEST(LanzamientoValores, CadenasDeLanzamiento) {
    struct Caso {
        const char* cadena;
        const char* usuario;
        const char* clave;
        const char* caja;
        const char* base;
        const char* servidor;
    };
    // A password that is missing, or equal to the database name in any letter case, becomes "* *",
    // while one given as empty stays empty. The register is 1 when absent but empty when given
    // empty. A logged user wins over the plain user unless it is blank. Only the first equals sign
    // separates, so a=b==c survives whole, and a last value without its closing semicolon, like k,
    // is read as empty.
    const Caso casos[] = {
        {"", "", "* *", "1", "", ""},
        {"@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=admin;@Caja=2;", "ADMIN", "admin", "2", "demo",
         "(embedded)"},
        {"@SERVER=s1; @dbname = Demo ; @usuario= ADMIN ; @password=x ;", "ADMIN", "x", "1", "Demo", "s1"},
        // Written as the desktop launcher writes it: empty password, logged user and register.
        {" ; @server=s; @dbname=demo; @usuario=pepe; @Password=; @ParametroAdicional=; QDR71 ; @UsuarioLogeado = ; @Caja=;",
         "pepe", "", "", "demo", "s"},
        {"@Server=s;@DbName=demo;@Usuario=pepe;@Password=DEMO;", "pepe", "* *", "1", "demo", "s"},
        {"@Server=s;@DbName=demo;@Usuario=pepe;@Password=a=b==c;", "pepe", "a=b==c", "1", "demo", "s"},
        {"@UsuarioLogeado=juan;@Server=s;@DbName=demo;@Usuario=pepe;@Password=k;", "juan", "k", "1", "demo", "s"},
        {"@Server=s;@DbName=demo;@Usuario=pepe;@Password=k", "pepe", "", "1", "demo", "s"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cadena);
        const ParametrosLanzamiento p = LeeParametrosLanzamiento(c.cadena);
        AsignaValoresLanzamiento(p);
        EXPECT_EQ(database::gUsuarioSistema(), c.usuario);
        EXPECT_EQ(database::gClaveSistema(), c.clave);
        EXPECT_EQ(gCaja, c.caja);
        EXPECT_EQ(p.Base, c.base);
        EXPECT_EQ(p.Servidor, c.servidor);
    }
    // Globals outlive the test, so the last case's user and password are cleared for the tests
    // that follow.
    database::gUsuarioSistema().clear();
    database::gClaveSistema().clear();
}

// The host is what stands after the slash and before the colon. A name with a backslash and an
// instance is returned whole.
TEST(LanzamientoValores, HostDelServidor) {
    EXPECT_EQ(ObtieneIP("sa/10.0.0.5:1433"), "10.0.0.5");
    EXPECT_EQ(ObtieneIP("SRV01\\SQL2019"), "SRV01\\SQL2019");
    EXPECT_EQ(ObtieneIP("srv:1434"), "srv");
}

// Each test starts the program against its own copy of the demo database, with an operator script
// queued beforehand to answer the dialogs.
class Arranque : public testing::Test {
protected:
    void SetUp() override {
        database::LiberaInstancias();
        ReiniciaConfiguracion();
        // The launch strings ask for the embedded database demo, so the copy has to carry that
        // name in the folder QUENDARIL_HOME points to.
        std::filesystem::copy_file(db.path(), home.file("demo.db"));
        gCodigoAccesoControl = 0;
    }
    void TearDown() override {
        // Both directions are checked for each test: a dialog nobody scripted fails it, and so
        // does a scripted answer that was never used. The scripts therefore also prove how many
        // dialogs appear.
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        LiberaCartel();
        // TearDown runs before the fixture's members are destroyed, so the instances are released
        // while the temporary folder and the environment values still exist.
        database::LiberaInstancias();
        ReiniciaConfiguracion();
        ReiniciaValoresSesion();
        database::gUsuarioSistema().clear();
        database::gClaveSistema().clear();
        gCodigoAccesoControl = 0;
    }
    // A connection of its own to the copied file, so that the checks see what was really stored
    // and do not depend on the session's connection, which may be closed.
    ado::Connection Directa() {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + home.file("demo.db") + ";");
        return c;
    }
    // The query must return a row with a number in its first column. A plain 0 could also be read
    // as a null pointer, so the index is written 0L.
    long Contar(const std::string& sql) {
        ado::Connection c = Directa();
        ado::Recordset rs;
        rs.Open(sql, c);
        return static_cast<long>(rs(0L).GetValue().ToInt());
    }
    void Ejecuta(const std::string& sql) {
        ado::Connection c = Directa();
        c.Execute(sql);
    }
    void Arranca(const std::string& cadena) {
        std::string conn;
        VerificaConexion(false, cadena, conn, 3);
    }
    // The login dialog filled as an operator would, then "Conectar".
    static ScriptedOperator::ModalScript Ingresa(std::string usuario, std::string clave) {
        // Captures by value because the script runs later, when the dialog opens and the arguments
        // of this function are gone.
        return [=](QDialog& d) {
            // A cast to a reference throws when another dialog is open, so the script cannot fill
            // the wrong one unnoticed.
            auto& f = dynamic_cast<database::FrmAcceso&>(d);
            f.TxtUserId->setText(QString::fromStdString(usuario));
            f.TxtUserPassword->setText(QString::fromStdString(clave));
            // The click runs the button's handlers before it returns, so the result read next is
            // already the final one.
            f.bcAceptar->click();
            return d.result();
        };
    }

    // Members are built in this order. The folders must come before the guards that take their
    // paths, and the operator before the guard that installs it.
    testsupport::TestDatabase db;
    testsupport::TestFolder home;
    testsupport::EnvGuard homeEnv{"QUENDARIL_HOME", home.path()};
    testsupport::TestFolder ini;
    testsupport::EnvGuard iniEnv{"QUENDARIL_INI", ini.path()};
    ScriptedOperator op;
    OperatorGuard guard{op};
    platform::EndProgramGuard fin;
};

TEST_F(Arranque, ConectaRegistraIngresoYEgreso) {
    std::vector<std::string> preparadas;
    // The hook is global and its lambda refers to a local vector, so it must be cleared before the
    // test ends.
    PreparaConsultas() = [&](const std::string& cadena, const std::string& carpeta) {
        preparadas = {cadena, carpeta};
    };
    Arranca("@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=admin;@Caja=1;");
    auto& principal = database::gDBPrincipal();
    EXPECT_TRUE(principal.gOpenFlag);
    EXPECT_EQ(principal.gDBName, "demo");
    EXPECT_EQ(principal.gUsuario, "demo");  // the database login defaults to the database name
    EXPECT_TRUE(principal.gEsAdmin);
    EXPECT_EQ(database::gUsuarioSistema(), "ADMIN");
    // Data source, user and password all take the database name here.
    EXPECT_EQ(gCadenaODBC, "DSN=demo; UID=demo; PWD=demo");
    // Reports whose data source the station lacks read the main connection.
    EXPECT_EQ(platform::suite::gMotorReportes().ConexionPrincipal, principal.gConnString);
    // Report paths stored in Windows form are mapped as the session maps paths.
    ASSERT_TRUE(platform::suite::gMotorReportes().MapeaRuta);
    EXPECT_EQ(platform::suite::gMotorReportes().MapeaRuta("C:\\Reportes\\FC-A.rpt"), "C:/Reportes/FC-A.rpt");
    EXPECT_EQ(gTimeOut, 45);  // no statistics database here
    // The lookup engine's set-up was called once the connection was open.
    EXPECT_EQ(preparadas, (std::vector<std::string>{principal.gConnString, home.file("")}));
    EXPECT_EQ(gCartel().Ventana(), nullptr);
    EXPECT_NE(gUnidadNegocio, "");  // the session configuration was loaded

    ASSERT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso"), 1);
    // In LIKE an underscore stands for any one character, so this checks the shape of the entry
    // time and not its digits. The id ties the row to gCodigoAccesoControl, and the empty Egreso
    // shows that the session is still open.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'ADMIN' AND Formulario = 'QUENDARIL' "
                     "AND Tarea = 'MAESTRO DE ARTICULOS' AND NombreUsuario = 'ADMIN' AND Egreso IS NULL "
                     "AND Ingreso LIKE '____-__-__T__:__:__' AND id = " +
                     std::to_string(gCodigoAccesoControl)),
              1);
    // Ending the application fills in the exit time of the same row, so no second row may appear.
    FinalizaAplicacion();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NOT NULL"), 1);
    PreparaConsultas() = nullptr;
}

TEST_F(Arranque, ClaveErroneaTresVecesTerminaElPrograma) {
    // The launch password fails first with a message of its own; only then do the three dialogs
    // follow. The answers are queued in the order in which the messages come up.
    op.AnswerMsgBox(ui::vbOK)
        .Text("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente")
        .Title("Atencion!")
        .Style(ui::vbCritical);
    for (int i = 0; i < 3; ++i) {
        op.OnModal("frmAcceso", Ingresa("ADMIN", "otra"));
        op.AnswerMsgBox(ui::vbOK).Text("Usuario o Clave incorrecta").Title("Atencion").Style(ui::vbInformation);
    }
    op.AnswerMsgBox(ui::vbOK)
        .Text("Demasiados intentos para iniciar sesion!\r\nComuniquese con el administrador de sistemas")
        .Title("Atencion!");
    // The end of the program arrives as an exception, which lets the test go on and look at the
    // tables.
    EXPECT_THROW(Arranca("@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=mala;"), platform::ProgramEnded);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso"), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_CPTEACCIONES"), 3);  // one row per failed attempt
}

TEST_F(Arranque, SegundoIntentoCorrectoEntra) {
    // Only the title is given, so the wording of the message is not checked here.
    op.AnswerMsgBox(ui::vbOK).Title("Atencion!");
    op.OnModal("frmAcceso", Ingresa("VENDEDOR", "VENDEDOR"));  // letter case does not count
    Arranca("@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=mala;");
    // The user typed in the dialog replaces the one from the launch string.
    EXPECT_EQ(database::gUsuarioSistema(), "VENDEDOR");
    EXPECT_FALSE(database::gDBPrincipal().gEsAdmin);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'VENDEDOR'"), 1);
}

TEST_F(Arranque, CancelarElDialogoTermina) {
    op.AnswerMsgBox(ui::vbOK).Title("Atencion!");
    op.OnModal("frmAcceso", [](QDialog& d) {
        dynamic_cast<database::FrmAcceso&>(d).bcCancelar->click();
        return d.result();
    });
    // An empty launch password is refused like a wrong one and leads to the dialog. Cancelling
    // ends the program at once, with no further message, as none is scripted.
    EXPECT_THROW(Arranca("@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=;"), platform::ProgramEnded);
}

TEST_F(Arranque, UsuarioConNombreDeLaBaseSinConfianzaSeRechaza) {
    op.AnswerMsgBox(ui::vbOK).Title("Atencion!");
    op.OnModal("frmAcceso", [](QDialog& d) {
        dynamic_cast<database::FrmAcceso&>(d).bcCancelar->click();
        return d.result();
    });
    // The launch password equal to the database name does not stand for the stored one either.
    EXPECT_THROW(Arranca("@Server=(embedded);@DbName=demo;@Usuario=DEMO;@Password=clavemala;"), platform::ProgramEnded);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso"), 0);
}

TEST_F(Arranque, LanzamientoConfiableAceptaLosDosAtajos) {
    // Stored before the launch, because the login consults it during start-up.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'LANZAMIENTOCONFIABLE'");
    // With the setting on, the user named like the database enters although no dialog is scripted.
    Arranca("@Server=(embedded);@DbName=demo;@Usuario=demo;@Password=x;");
    EXPECT_EQ(database::gUsuarioSistema(), "demo");
    // The first session is closed and the configuration reset before launching again. Each launch
    // adds its own access row, hence the two rows at the end.
    FinalizaAplicacion();
    ReiniciaConfiguracion();
    // A password equal to the database name: the stored password is used.
    Arranca("@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=DEMO;");
    EXPECT_EQ(database::gClaveSistema(), "admin");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso"), 2);
}

// The counterpart of the second shortcut above: without the setting, the same kind of launch
// string leads to the dialog, and the password kept is the one typed there.
TEST_F(Arranque, SinConfianzaLaClaveDeLaBaseNoReemplazaALaGuardada) {
    op.AnswerMsgBox(ui::vbOK).Title("Atencion!");
    op.OnModal("frmAcceso", Ingresa("ADMIN", "admin"));
    Arranca("@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=demo;");
    EXPECT_EQ(database::gClaveSistema(), "admin");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Control_Acceso"), 1);
}

// Variants of a program share one logged name, as quendaril2 does with Quendaril, and an unknown
// name passes unchanged. Two flags mark programs that get no row or no task.
TEST_F(Arranque, MapeoDelProgramaEnElRegistro) {
    EXPECT_EQ(MapeaProgramaAcceso("quendaril2").Nombre, "Quendaril");
    EXPECT_TRUE(MapeaProgramaAcceso("COPRAVEL").SinFila);
    EXPECT_TRUE(MapeaProgramaAcceso("Zandrel").SinTarea);
    EXPECT_EQ(MapeaProgramaAcceso("Nelvorin").Nombre, "Mirtabel");
    EXPECT_EQ(MapeaProgramaAcceso("otro").Nombre, "otro");
}

}  // namespace
}  // namespace session
