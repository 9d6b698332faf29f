// Opening connections: the connection strings, the embedded and ODBC back
// ends, the administrator test, the login dialog and the connection-error
// question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/env_guard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "database/db_dll.h"
#include "database/frm_acceso.h"
#include "database/session_values.h"
#include "platform/ui/scripted_operator.h"
#include "support/test_db.h"

namespace database {
namespace {

using platform::ui::ScriptedOperator;
using platform::ui::OperatorGuard;
using testing::IsEmpty;
namespace ui = platform::ui;

using testsupport::EnvGuard;

// Each test starts without shared DB_Dll instances and with ADMIN as the session user. Answers to
// dialogs and message boxes are queued on op before the call that raises them. TearDown fails the
// test if a prompt had no answer or an answer was left over, so a test that queues nothing also
// checks that nothing was asked.
class DbDllConexion : public testing::Test {
protected:
    void SetUp() override {
        // gDBPrincipal() and its siblings hand out the same object until it is released, so fields
        // and an open connection from an earlier test would otherwise carry over.
        LiberaInstancias();
        gUsuarioSistema() = "ADMIN";
        gClaveSistema() = "admin";
    }
    void TearDown() override {
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        LiberaInstancias();
        gUsuarioSistema().clear();
        gClaveSistema().clear();
    }

    // A data folder holding the demo database as "<name>.db", the embedded server's folder.
    void CopiaEnCarpetaDatos(const std::string& nombre) {
        // copy_file throws when the target already exists, so a test can call this once for each
        // name.
        std::filesystem::copy_file(db.path(), home.file(nombre + ".db"));
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder home;
    // Must stay below home: members are built in order, so the path exists by the time it is read,
    // and the guard goes before the folder it points to.
    EnvGuard homeEnv{"QUENDARIL_HOME", home.path()};
    ScriptedOperator op;
    OperatorGuard guard{op};
};

// Compares the finished string character for character without opening anything, so the space in
// "Database =" and the closing semicolon count.
TEST_F(DbDllConexion, ArmaCadenaConexionSqlServerYOracle) {
    struct Caso {
        const char* servidor;
        const char* base;
        const char* extended;
        const char* proveedor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SRV01\\SQL2019", "EMPRESA", "", "",
         "PROVIDER=SQLOLEDB;Server=SRV01\\SQL2019;Database =EMPRESA;UId=usr;Pwd=clave;Connect Timeout=5;"},
        // gExtended is appended after the timeout was decided: two timeouts.
        {"SRV01", "EMPRESA", "Connect Timeout=30;", "",
         "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=usr;Pwd=clave;Connect Timeout=5;Connect Timeout=30;"},
        {"SRV01", "EMPRESA", "Network Library=DBMSSOCN;", "",
         "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=usr;Pwd=clave;Connect Timeout=5;Network Library=DBMSSOCN;"},
        // Always this provider, whatever gProveedor holds.
        {"SRV01", "", "", "OraOLEDB.Oracle.1",
         "PROVIDER=SQLOLEDB;Server=SRV01;Database =;UId=usr;Pwd=clave;Connect Timeout=5;"},
        // "#" anywhere in the server: Oracle, no timeout, no gExtended, no server.
        {"ORASRV#", "ORCL", "Connect Timeout=30;", "", "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=usr;Password=clave;"},
        {"ORA#SRV", "ORCL", "", "", "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=usr;Password=clave;"},
    };
    for (const auto& c : casos) {
        DB_Dll d;
        d.gServidor = c.servidor;
        d.gDBName = c.base;
        d.gUsuario = "usr";
        d.gUserPassWord = "clave";
        d.gExtended = c.extended;
        d.gProveedor = c.proveedor;
        EXPECT_EQ(d.ArmaCadenaConexion(), c.esperado) << c.servidor << " / " << c.extended;
    }
}

TEST_F(DbDllConexion, CadenaDadaSeUsaTalCual) {
    DB_Dll& d = gDBPrincipal();
    // Has no effect when the caller supplies the string: gConnString does not gain this text and
    // the connection timeout is 3, not 30.
    d.gExtended = "Connect Timeout=30;";
    const std::string cadena = db.connectionString();
    // The two leading spaces must survive into gConnString, which shows that the string is neither
    // trimmed nor rebuilt. The second argument, 2, comes back below as the cursor location.
    d.OpenServerADODB(false, 2, "  " + cadena, false);
    EXPECT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.gConnString, "  " + cadena);
    EXPECT_EQ(d.gProveedor, "SQLOLEDB");
    EXPECT_EQ(d.gCnn.State(), ado::adStateOpen);
    EXPECT_EQ(d.gCnn.ConnectionTimeout(), 3);
    EXPECT_EQ(d.gCnn.GetCursorLocation(), 2);
    EXPECT_TRUE(d.gEsAdmin);  // ValidaAdmin False
}

TEST_F(DbDllConexion, AbreBaseEmbebidaYCalculaAdministrador) {
    CopiaEnCarpetaDatos("EMPRESA");
    struct Caso {
        const char* usuario;
        bool muestraError;
        bool admin;
    };
    const Caso casos[] = {
        {"ADMIN", true, true},
        {"admin", true, true},      // the key column compares without case
        {"VENDEDOR", true, false},
        {"NADIE", true, false},     // no such user: not an administrator
        {"VENDEDOR", false, true},  // silent openings count the user as administrator
    };
    for (const auto& c : casos) {
        // Drops the previous case's open connection and its gEsAdmin. The user has to be set
        // before the opening, as the administrator test runs inside it.
        LiberaInstancias();
        gUsuarioSistema() = c.usuario;
        DB_Dll& d = gDBPrincipal();
        d.gServidor = "(embedded)";
        d.gDBName = "EMPRESA";
        d.gUsuario = "EMPRESA";
        d.gUserPassWord = "EMPRESA";
        // The empty string makes the call build its own from the fields; "(embedded)" with base
        // EMPRESA then leads to EMPRESA.db in the folder named by QUENDARIL_HOME.
        d.OpenServerADODB(false, 3, {}, true, c.muestraError);
        EXPECT_TRUE(d.gOpenFlag) << c.usuario;
        EXPECT_EQ(d.gConnString,
                  "PROVIDER=SQLOLEDB;Server=(embedded);Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;Connect Timeout=5;");
        EXPECT_EQ(d.gCnn.State(), ado::adStateOpen);
        // VENDEDOR appears twice with just muestraError changed: true gives false here, and false
        // gives true.
        EXPECT_EQ(d.gEsAdmin, c.admin) << c.usuario << " " << c.muestraError;
    }
}

// A server listed in QUENDARIL_SQLITE_SERVERS as name=folder is served from that folder, so
// GESTION on this server is GESTION.db in carpeta. "srvprueba" finds "SRVPRUEBA", so the lookup
// ignores case.
TEST_F(DbDllConexion, ServidorMapeadoAUnaCarpeta) {
    testsupport::TestFolder carpeta;
    std::filesystem::copy_file(db.path(), carpeta.file("GESTION.db"));
    EnvGuard servidores("QUENDARIL_SQLITE_SERVERS", "SRVPRUEBA=" + carpeta.path());
    DB_Dll& d = gDBPrincipal();
    d.gServidor = "srvprueba";
    d.gDBName = "GESTION";
    d.gUsuario = d.gUserPassWord = "GESTION";
    gUsuarioSistema() = "VENDEDOR";
    // Starts as true so that the false checked below can come only from the opening.
    d.gEsAdmin = true;
    d.OpenServerADODB();
    EXPECT_TRUE(d.gOpenFlag);
    EXPECT_FALSE(d.gEsAdmin);
    EXPECT_EQ(d.gCnn.DefaultDatabase(), "GESTION");
}

TEST_F(DbDllConexion, AbreOrigenOdbc) {
    const std::string cadena = "Driver=SQLite3;Database=" + db.path() + ";";
    // Without a database name the administrator flag is left as it was.
    {
        DB_Dll& d = gDBPrincipal();
        // Preset against the user: a lookup of VENDEDOR would turn the flag to false, so finding
        // it still true shows that none was made.
        d.gEsAdmin = true;
        gUsuarioSistema() = "VENDEDOR";
        d.OpenServerADODB(false, 3, cadena);
        EXPECT_TRUE(d.gOpenFlag);
        EXPECT_EQ(d.gConnString, cadena);
        EXPECT_TRUE(d.gEsAdmin);
    }
    // Without this the second block would get the same object, still open from the first.
    LiberaInstancias();
    {
        DB_Dll& d = gDBPrincipal();
        d.gDBName = "test";  // the file's name, as the data source names its database
        d.gEsAdmin = true;
        gUsuarioSistema() = "VENDEDOR";
        d.OpenServerADODB(false, 3, cadena);
        EXPECT_TRUE(d.gOpenFlag);
        EXPECT_FALSE(d.gEsAdmin);
        ado::Recordset rs;
        d.AbrirRecordset(std::string("SELECT NOMBRE FROM TA_USUARIOS WHERE Administrador = 1"), rs);
        ASSERT_EQ(rs.State(), ado::adStateOpen);
        EXPECT_EQ(rs("NOMBRE").GetValue().ToString(), "ADMIN");
    }
}

TEST_F(DbDllConexion, ConexionYaAbiertaSeCierraYReabre) {
    for (bool muestraError : {true, false}) {
        DB_Dll& d = gDBPrincipal();
        d.OpenServerADODB(false, 3, db.connectionString(), false, muestraError);
        // An assertion, because the second call tests nothing unless it meets a connection that is
        // already open.
        ASSERT_TRUE(d.gOpenFlag);
        d.OpenServerADODB(false, 3, db.connectionString(), false, muestraError);
        EXPECT_TRUE(d.gOpenFlag) << muestraError;
        EXPECT_EQ(d.gCnn.State(), ado::adStateOpen);
        LiberaInstancias();
    }
}

// Fills the login dialog as an operator would and presses a button.
ScriptedOperator::ModalScript LlenaAcceso(std::string base, std::string servidor, int plataforma, bool conectar,
                                          std::vector<std::string>* vistos = nullptr) {
    // Captures by value because the script runs later, when these parameters are gone. vistos is
    // copied as a pointer, so the caller's vector must live until the opening returns.
    return [=](QDialog& dlg) {
        auto& f = dynamic_cast<FrmAcceso&>(dlg);
        // Read before the fields are overwritten, so these are the values the dialog was opened
        // with.
        if (vistos) {
            *vistos = {f.TxtDbName->text().toStdString(), f.TxtServidor->text().toStdString(),
                       f.TxtUserId->text().toStdString(), f.TxtUserPassword->text().toStdString(),
                       std::to_string(f.CboPlataformaDB->currentIndex()),
                       std::to_string(static_cast<int>(f.TxtUserPassword->echoMode()))};
        }
        // User and password are not typed, yet DialogoDeAccesoAceptado expects both to end up as
        // EMPRESA, the database name entered here.
        f.TxtDbName->setText(QString::fromStdString(base));
        f.TxtServidor->setText(QString::fromStdString(servidor));
        f.CboPlataformaDB->setCurrentIndex(plataforma);
        (conectar ? f.bcAceptar : f.bcCancelar)->click();
        return dlg.result();
    };
}

TEST_F(DbDllConexion, DialogoDeAccesoAceptado) {
    CopiaEnCarpetaDatos("EMPRESA");
    std::vector<std::string> vistos;
    op.OnModal("frmAcceso", LlenaAcceso("EMPRESA", "(embedded)", 0, true, &vistos));
    DB_Dll& d = gDBPrincipal();
    d.gDBName = "OTRA";
    d.gServidor = "SRVX";
    // The dialog replaces a connection string given by the caller.
    d.OpenServerADODB(true, 3, "Provider=SQLite;Data Source=/nonexistent.db;");
    // Base and server come from the instance, user and password match what SetUp set for the
    // session, and the password box is masked.
    EXPECT_THAT(vistos, testing::ElementsAre("OTRA", "SRVX", "ADMIN", "admin", "0",
                                             std::to_string(static_cast<int>(QLineEdit::Password))));
    EXPECT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.gDBName, "EMPRESA");
    EXPECT_EQ(d.gServidor, "(embedded)");
    EXPECT_EQ(d.gUsuario, "EMPRESA");
    EXPECT_EQ(d.gUserPassWord, "EMPRESA");
    EXPECT_EQ(d.gProveedor, "SQLOLEDB");
    EXPECT_EQ(d.gConnString,
              "PROVIDER=SQLOLEDB;Server=(embedded);Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;Connect Timeout=5;");
    EXPECT_EQ(d.gCnn.State(), ado::adStateOpen);
    EXPECT_TRUE(d.gEsAdmin);
}

// The script fills the form before it cancels, and the typed values must not lead to a connection.
// No error question is queued, so cancelling has to end quietly.
TEST_F(DbDllConexion, DialogoDeAccesoCanceladoNoConecta) {
    op.OnModal("frmAcceso", LlenaAcceso("EMPRESA", "(embedded)", 0, false));
    DB_Dll& d = gDBPrincipal();
    d.OpenServerADODB(true);
    EXPECT_FALSE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn.State(), ado::adStateClosed);
}

TEST_F(DbDllConexion, DialogoDeAccesoEligeOracle) {
    op.OnModal("frmAcceso", LlenaAcceso("ORCL", "SRVORA", 1, true));
    // No Oracle driver here: the opening fails and the question comes.
    op.AnswerMsgBox(ui::vbNo).Title(" Error de Conexion a Base de Datos").Style(ui::vbYesNo + ui::vbCritical);
    DB_Dll& d = gDBPrincipal();
    d.OpenServerADODB(true);
    EXPECT_EQ(d.gProveedor, "OraOLEDB.Oracle.1");
    // Choosing platform index 1 appends "#" to the server typed as SRVORA. That mark makes
    // ArmaCadenaConexion build the Oracle form, which leaves the server out.
    EXPECT_EQ(d.gServidor, "SRVORA#");
    EXPECT_EQ(d.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=ORCL;Password=ORCL;");
    EXPECT_FALSE(d.gOpenFlag);
}

// Rebuilds the question exactly, including its mix of line ends. base is the database that failed,
// while servidor and login belong to the main instance, which may not be the one being opened.
std::string PreguntaError(const std::string& base, const std::string& servidor, const std::string& login) {
    return std::string(" Estado de Sql: 42000\r") + "Numero de Error: -2147467259\r" +
           "Descripcion: Cannot open database \"" + base + "\" requested by the login. The login failed.\r" +
           "Codigo Nativo: 4060\r\r\n" + "Nombre de Proceso: quendaril\r\r\n\r\n" +
           "1. Verifique el Usuario, contrasena y base de datos\r\n" +
           "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : " +
           servidor + "\\KEMARED\r\n" + "3. Verifique si el inicio de sesion para el usuario " + login +
           " existe\r\n\r\n\r\n" + " - Desea Intentarlo Nuevamente??? ";
}

TEST_F(DbDllConexion, ErrorDeConexionSiReintentaPorElDialogo) {
    CopiaEnCarpetaDatos("EMPRESA");
    // Both steps are queued ahead because the whole exchange happens inside one call: NOEXISTE
    // fails, Yes is answered, the dialog supplies EMPRESA and the opening is tried again.
    op.AnswerMsgBox(ui::vbYes)
        .Text(PreguntaError("NOEXISTE", "(embedded)", "NOEXISTE"))
        .Title(" Error de Conexion a Base de Datos")
        .Style(ui::vbYesNo + ui::vbCritical);
    op.OnModal("frmAcceso", LlenaAcceso("EMPRESA", "(embedded)", 0, true));
    DB_Dll& d = gDBPrincipal();
    d.gServidor = "(embedded)";
    d.gDBName = d.gUsuario = d.gUserPassWord = "NOEXISTE";
    d.OpenServerADODB();
    EXPECT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.gDBName, "EMPRESA");
    EXPECT_EQ(d.gCnn.State(), ado::adStateOpen);
    // The failed first attempt must leave no entries behind once the retry has succeeded.
    EXPECT_EQ(d.gCnn.GetErrors().Count(), 0);
}

TEST_F(DbDllConexion, ErrorDeConexionSiYCancelaElDialogo) {
    // One question is queued: cancelling the dialog after Yes must give up and not ask again.
    op.AnswerMsgBox(ui::vbYes).Title(" Error de Conexion a Base de Datos");
    op.OnModal("frmAcceso", LlenaAcceso("EMPRESA", "(embedded)", 0, false));
    DB_Dll& d = gDBPrincipal();
    d.gServidor = "(embedded)";
    d.gDBName = "NOEXISTE";
    d.OpenServerADODB();
    EXPECT_FALSE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn.State(), ado::adStateClosed);
}

TEST_F(DbDllConexion, ErrorDeConexionNoDejaCerrado) {
    op.AnswerMsgBox(ui::vbNo).TextContains("Descripcion: Cannot open database \"NOEXISTE\"");
    DB_Dll& d = gDBPrincipal();
    d.gServidor = "(embedded)";
    d.gDBName = "NOEXISTE";
    d.OpenServerADODB();
    EXPECT_FALSE(d.gOpenFlag);
}

TEST_F(DbDllConexion, SinMostrarErrorFallaEnSilencio) {
    DB_Dll& d = gDBPrincipal();
    d.gServidor = "(embedded)";
    d.gDBName = "NOEXISTE";
    // With the last argument false the failure shows in gOpenFlag and State() alone; a question
    // here would be reported by TearDown.
    d.OpenServerADODB(false, 3, {}, true, false);
    EXPECT_FALSE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn.State(), ado::adStateClosed);
}

TEST_F(DbDllConexion, LoginDelServidorEnLaPreguntaEsElDeLaInstanciaPrincipal) {
    // Another instance fails; the question names the main instance's server and login.
    gDBPrincipal().gServidor = "PRINCIPAL";
    gDBPrincipal().gUsuario = "LOGINPPAL";
    op.AnswerMsgBox(ui::vbNo).Text(PreguntaError("NOEXISTE", "PRINCIPAL", "LOGINPPAL"));
    // This instance has its own server and base, yet the expected text says PRINCIPAL and
    // LOGINPPAL; of its values just the database name NOEXISTE appears.
    DB_Dll& d = gDBGrupo();
    d.gServidor = "(embedded)";
    d.gDBName = "NOEXISTE";
    d.OpenServerADODB();
    EXPECT_FALSE(d.gOpenFlag);
}

TEST_F(DbDllConexion, AccessNoDisponible) {
    DB_Dll& d = gDBPrincipal();
    d.gProveedor = d.pJETOLEDB40();
    // No file named: the file dialog comes first; cancelling ends the call.
    op.CancelOpenFile().Title("Buscar Base de Datos").Filter("Base de Datos de Microsoft Access |*.MDB");
    d.OpenLocalADODB();
    EXPECT_EQ(d.gDBName, "");

    // gDBName is still empty after the cancelled call, so the second one asks for a file again.
    // The path chosen here is kept even though the opening then fails.
    op.ChooseOpenFile("/datos/viejo.mdb");
    op.AnswerMsgBox(ui::vbOK)
        .Text("-2147467259  Las bases de datos de Access no estan disponibles en este sistema.")
        .Style(ui::vbCritical);
    d.OpenLocalADODB();
    EXPECT_EQ(d.gDBName, "/datos/viejo.mdb");
    EXPECT_EQ(d.gCnn.State(), ado::adStateClosed);
    EXPECT_EQ(d.gConnString, "");
}

TEST_F(DbDllConexion, InstanciasCompartidasSeCreanAlUsarlasYSeLiberanJuntas) {
    DB_Dll* antes = &gDBPrincipal();
    EXPECT_EQ(&gDBPrincipal(), antes);
    EXPECT_NE(&gDBConsultas(), antes);
    gDBPrincipal().gServidor = "X";
    gDBRemota().gServidor = "Y";
    LiberaInstancias();
    // antes is dangling after the release and a new object may get the same address, so the check
    // looks for emptied fields and does not compare pointers.
    EXPECT_EQ(gDBPrincipal().gServidor, "");
    EXPECT_EQ(gDBRemota().gServidor, "");
    EXPECT_FALSE(gDBAuxiliar().gOpenFlag);
}

}  // namespace
}  // namespace database
