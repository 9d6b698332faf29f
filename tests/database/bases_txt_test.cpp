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

#include <sys/stat.h>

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

// Read in binary so that CR, LF and CR LF can be told apart in the comparisons. A missing file
// gives an empty text.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces whatever the file held; it is closed on return, so the code under test can open it at
// once.
void Escribe(const std::string& ruta, const std::string& texto) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << texto;
}

// Gives each test its own home and INI folder through the environment, so no real BASES.TXT is
// read or written. Members are built in the order declared: each folder exists before its path is
// put in the environment, and the scripted operator before the guard that installs it.
class BasesTxt : public testing::Test {
protected:
    void SetUp() override { LiberaInstancias(); }
    // The dialog hands its results over in values that outlive it, so they are emptied here or the
    // next test would start with this one's user. A message box that was not scripted, or a
    // scripted answer that was not used, fails the test.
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

// The five line breaks and the missing last one cover CR LF, a lone CR, a lone LF and the end of
// the file. Blanks around a field are trimmed, and a comma inside quotes belongs to the field.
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
    // A line with a blank name is still returned by the reader; leaving it out is up to the
    // dialog, as its own test shows.
    EXPECT_EQ(lista[3].Nombre, "");
    EXPECT_EQ(lista[3].Base, "sin");
    // A line with too few fields is accepted and the missing ones stay empty.
    EXPECT_EQ(lista[4].Base, "corta");
    EXPECT_EQ(lista[4].Servidor, "");
    EXPECT_EQ(lista[5].Servidor, "y");
    // No file is the normal state before a first registration, so it gives an empty list and not
    // an error.
    EXPECT_TRUE(LeeBasesTxt(home.file("NOHAY.TXT")).empty());
}

// Both parts are trimmed and put in capitals, and a port after ":" is left out, so " srv01:1434 "
// becomes SRV01. An instance name after the backslash stays, since it is part of the server's
// identity.
TEST_F(BasesTxt, NombreDeLaConexion) {
    EXPECT_EQ(NombreConexion(" Empresa ", " srv01:1434 "), "EMPRESA / SRV01");
    EXPECT_EQ(NombreConexion("demo", "SRV01\\SQL2019"), "DEMO / SRV01\\SQL2019");
    EXPECT_EQ(NombreConexion("orcl", "ora#"), "ORCL / ORA#");
}

TEST_F(BasesTxt, AgregaLineasSegunComoTerminaElArchivo) {
    struct Caso {
        const char* nombre;
        // No value means that the file does not exist, which is a different case from an existing
        // file of length 0.
        std::optional<std::string> antes;
        std::string prefijo;  // what goes before the new line
    };
    // A new entry must not run into the last line. When that line has no break a lone CR is put
    // in, which the reader accepts as a line end; after CR LF and blanks nothing is added, and the
    // blanks are trimmed from the name on reading.
    const Caso casos[] = {
        {"sin archivo", std::nullopt, ""},
        {"vacio", "", ""},
        {"termina en CR LF", "A / B,a,a,x,b\r\n", "A / B,a,a,x,b\r\n"},
        {"sin salto final", "A / B,a,a,x,b", "A / B,a,a,x,b\r"},
        {"termina en CR LF y blancos", "A / B,a,a,x,b\r\n  ", "A / B,a,a,x,b\r\n  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case appends to a file of its own; without this the entry of the case before would
        // still be there.
        std::filesystem::remove(Ruta());
        if (c.antes) Escribe(Ruta(), *c.antes);
        AgregarConexionBases(Ruta(), " EMPRESA / SRV01 ", " Empresa", "Empresa ", "Empresa", " srv01:1434 ");
        // Comparing the whole file relies on the cipher giving the same text each time for the
        // same password. The other arguments are passed with blanks around them and expected
        // without, and the server keeps its port here, unlike in the name.
        const std::string cifrada = platform::suite::gUtilGeneral().Encripta("Empresa");
        EXPECT_EQ(Lee(Ruta()), c.prefijo + "EMPRESA / SRV01,Empresa,Empresa," + cifrada + ",srv01:1434\r\n");
        const auto lista = LeeBasesTxt(Ruta());
        ASSERT_FALSE(lista.empty());
        EXPECT_EQ(lista.back().Nombre, "EMPRESA / SRV01");
        EXPECT_EQ(platform::suite::gUtilGeneral().Desencripta(lista.back().Clave), "Empresa");
    }
}

// A field holding a comma or a quote is written so that the reader takes it
// back whole; the old unquoted lines are still read.
TEST_F(BasesTxt, CamposConComaOComillasVuelvenIguales) {
    Escribe(Ruta(), "VIEJA / SRV,vieja,u,Q1-x,srv\r\n");
    AgregarConexionBases(Ruta(), "GESTION / DBHOST", "Gestion", "juan", "clave, con coma", "dbhost,1433");
    AgregarConexionBases(Ruta(), "RARA / \"S\"", "base \"x\", y", "u\"", "c", "\"s\",1");
    const std::string texto = Lee(Ruta());
    EXPECT_NE(texto.find("GESTION / DBHOST,Gestion,juan,"), std::string::npos) << texto;
    EXPECT_NE(texto.find(",\"dbhost,1433\"\r\n"), std::string::npos) << texto;
    // A field with a comma or a quote is wrapped in quotes and its own quotes are doubled: u" is
    // written as "u""". The line above for GESTION shows that plain fields stay bare.
    EXPECT_NE(texto.find("\"RARA / \"\"S\"\"\",\"base \"\"x\"\", y\",\"u\"\"\","), std::string::npos) << texto;

    const auto lista = LeeBasesTxt(Ruta());
    // The old line is still the first entry, so appending did not rewrite or reorder what was
    // there.
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].Nombre, "VIEJA / SRV");
    EXPECT_EQ(lista[0].Servidor, "srv");
    EXPECT_EQ(lista[1].Nombre, "GESTION / DBHOST");
    EXPECT_EQ(lista[1].Base, "Gestion");
    EXPECT_EQ(lista[1].Usuario, "juan");
    EXPECT_EQ(platform::suite::gUtilGeneral().Desencripta(lista[1].Clave), "clave, con coma");
    EXPECT_EQ(lista[1].Servidor, "dbhost,1433");
    EXPECT_EQ(lista[2].Nombre, "RARA / \"S\"");
    EXPECT_EQ(lista[2].Base, "base \"x\", y");
    EXPECT_EQ(lista[2].Usuario, "u\"");
    EXPECT_EQ(lista[2].Servidor, "\"s\",1");
}

// The file holds enciphered passwords: owner-only when created, narrowed when
// an older, wider file is written.
TEST_F(BasesTxt, ArchivoSoloDelDueno) {
    // With the mask at 0 the system removes no permission bits, so the mode found below is the one
    // the code asked for. It is put back right after the call because it applies to the whole
    // process.
    const mode_t antes = ::umask(0);
    AgregarConexionBases(Ruta(), "A / B", "a", "u", "c", "b");
    ::umask(antes);
    struct stat st {};
    ASSERT_EQ(::stat(Ruta().c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Makes the file readable by others, as an older one might be; the next append has to narrow
    // it again and, as the count below shows, keep the first entry.
    ASSERT_EQ(::chmod(Ruta().c_str(), 0644), 0);
    AgregarConexionBases(Ruta(), "C / D", "c", "u", "c", "d");
    ASSERT_EQ(::stat(Ruta().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(LeeBasesTxt(Ruta()).size(), 2u);
}

// Three lines give two list rows, because the entry with a blank name is not shown. A row number
// is therefore not a position in the file: row 1 is the third line.
TEST_F(BasesTxt, DialogoListaYEligeConPuerto) {
    Escribe(Ruta(), "EMPRESA / SRV01,Empresa,Empresa,x,srv01:1434\r\n ,oculta,o,x,s\r\nDEMO / (EMBEDDED),demo,demo,x,(embedded)\r\n");
    // The list is filled while the dialog is built, so BASES.TXT has to be written before this
    // point.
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
    // Called directly, because this is the step that copies the chosen entry into the boxes. The
    // port of the first entry remains since this one brings none.
    dlg.AsignarDatosBase();
    EXPECT_EQ(dlg.TxtServidor->text(), "(embedded)");
    EXPECT_EQ(dlg.TxtPuerto->text(), "1434");
    // The stored password is not shown; its box is left empty whatever the file holds.
    EXPECT_EQ(dlg.TxtUserPassword->text(), "");
}

// A double click both chooses the entry and confirms the dialog. Choosing comes first, so the user
// and password typed before are gone when the values are handed over.
TEST_F(BasesTxt, DobleClicConfirmaConLaEntrada) {
    Escribe(Ruta(), "DEMO / (EMBEDDED),demo,demo,x,(embedded)\r\n");
    FrmAcceso dlg;
    dlg.TxtUserId->setText("ADMIN");
    dlg.TxtUserPassword->setText("admin");
    // Emitting the signal stands in for the mouse, so the test needs no visible window or
    // coordinates.
    emit dlg.lstBases->itemDoubleClicked(dlg.lstBases->item(0));
    EXPECT_TRUE(dlg.Aceptar);
    EXPECT_EQ(dlg.TxtDbName->text(), "demo");
    EXPECT_EQ(dlg.TxtServidor->text(), "(embedded)");
    EXPECT_EQ(gUsuarioSistema(), "");  // the entry empties user and password
    EXPECT_EQ(gClaveSistema(), "");
}

// Runs without a BASES.TXT, so no entry fills the boxes at load and the hints can be seen.
TEST_F(BasesTxt, ReglaDelTextoDeAyuda) {
    FrmAcceso dlg;
    // The hints are placeholder texts: the boxes themselves stay empty.
    const std::pair<QLineEdit*, const char*> cajas[] = {
        {dlg.TxtUserId, "Ingrese el usuario"},
        {dlg.TxtUserPassword, ""},
        {dlg.TxtDbName, "ingrese el nombre de la base de datos"},
        {dlg.TxtServidor, "ingrese el nombre del servidor e instancia"},
    };
    for (const auto& [caja, hint] : cajas) {
        SCOPED_TRACE(caja->objectName().toStdString());
        EXPECT_EQ(caja->text(), "");
        EXPECT_EQ(caja->placeholderText(), hint);
    }
    dlg.TxtDbName->setText("demo");
    EXPECT_EQ(dlg.TxtDbName->text(), "demo");
    // A blank box is emptied and shows its hint again.
    dlg.TxtDbName->setText("   ");
    // Blanks alone count as nothing typed; if they stayed, the hint would be hidden and a blank
    // name handed over.
    EXPECT_EQ(dlg.TxtDbName->text(), "");
    EXPECT_EQ(dlg.TxtDbName->placeholderText(), "ingrese el nombre de la base de datos");
    // Confirming with empty boxes hands empty values over (Oracle: no first registration).
    dlg.CboPlataformaDB->setCurrentIndex(1);
    dlg.bcAceptar->click();
    EXPECT_TRUE(dlg.Aceptar);
    EXPECT_EQ(dlg.TxtDbName->text().toStdString(), "");
    EXPECT_EQ(dlg.TxtServidor->text().toStdString(), "");
    EXPECT_EQ(gUsuarioSistema(), "");
    EXPECT_EQ(gClaveSistema(), "");
}

TEST_F(BasesTxt, ConectarSinBaseNoRegistraNada) {
    // No BASES.TXT and no database typed: the first registration tests an empty
    // database name, which does not open, and nothing is written.
    FrmAcceso dlg;
    dlg.TxtServidor->setText("(embedded)");
    dlg.TxtUserId->setText("ADMIN");
    // The answers are queued in the order in which the boxes appear: first the question of the
    // data-access class, answered with no, then the dialog's own notice.
    op.AnswerMsgBox(ui::vbNo).Title(" Error de Conexion a Base de Datos");
    op.AnswerMsgBox(ui::vbOK)
        .Text("NO SE PUDO CONECTAR AL SERVIDOR (embedded) VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO")
        .Title("AVISO AL OPERADOR");
    dlg.bcAceptar->click();
    // A failed registration does not keep the dialog open: it is accepted all the same.
    EXPECT_TRUE(dlg.Aceptar);
    EXPECT_EQ(dlg.TxtDbName->text().toStdString(), "");
    // The typed user ADMIN does not appear in the connection text. The login belongs to the
    // database and, without settings, is its name, which is empty here.
    EXPECT_EQ(dlg.CadenaProbada(), "PROVIDER=SQLOLEDB;Server=(embedded);Database =;UId=;Pwd=;");
    EXPECT_FALSE(std::filesystem::exists(Ruta()));
}

// Follows the database login from its source to the tested connection text and on to the line
// written. ADMIN and admin are the user of the program and must show up in neither.
TEST_F(BasesTxt, RegistrarPruebaConElLoginDeLaBase) {
    testsupport::TestDatabase db;
    // The copy carries the capitals in which the connection text names the database; Empresa is
    // tested as EMPRESA, while the login keeps the spelling typed.
    std::filesystem::copy_file(db.path(), home.file("EMPRESA.db"));
    const std::string cifrada = platform::suite::gUtilGeneral().Encripta("secreta");
    // One set of INI settings and the login and password expected from it. Blank settings count as
    // absent, so the last case expects the same as the first.
    struct Caso {
        const char* nombre;
        std::string ini;  // the family INI file; empty: none
        std::string login, clave;
    };
    const Caso casos[] = {
        // Without settings: the database name as typed, as the start-up logs in.
        {"sin ajustes", "", "Empresa", "Empresa"},
        {"login y clave cifrada", "[BaseDeDatos]\r\nLoginBaseDeDatos=usuario_sql\r\nClaveBaseDeDatos=" + cifrada + "\r\n",
         "usuario_sql", "secreta"},
        {"en blanco", "[BaseDeDatos]\r\nLoginBaseDeDatos=   \r\nClaveBaseDeDatos=\r\n", "Empresa", "Empresa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::filesystem::remove(Ruta());
        // Both files are removed before each case: an entry left over would make the connection a
        // known one, and old settings would change the login.
        std::filesystem::remove(ini.file("ZT471ko.INI"));
        if (!c.ini.empty()) Escribe(ini.file("ZT471ko.INI"), c.ini);
        FrmAcceso dlg;
        dlg.TxtDbName->setText("Empresa");
        dlg.TxtServidor->setText("(embedded)");
        dlg.TxtUserId->setText("ADMIN");
        dlg.TxtUserPassword->setText("admin");
        dlg.CmdRegistrar->click();
        EXPECT_EQ(dlg.CadenaProbada(), "PROVIDER=SQLOLEDB;Server=(embedded);Database =EMPRESA;UId=" + c.login +
                                           ";Pwd=" + c.clave + ";");
        // The test opened: the entry is written with that login.
        const auto lista = LeeBasesTxt(Ruta());
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0].Nombre, "EMPRESA / (EMBEDDED)");
        EXPECT_EQ(lista[0].Usuario, c.login);
        // The password is compared after deciphering, so the test also shows that what was written
        // can be used again.
        EXPECT_EQ(platform::suite::gUtilGeneral().Desencripta(lista[0].Clave), c.clave);
    }
}

// With no file, confirming first registers the typed connection. The blanks around the server are
// trimmed both in the entry's name and in its server field.
TEST_F(BasesTxt, ConectarSinArchivoRegistraLaConexion) {
    testsupport::TestDatabase db;
    std::filesystem::copy_file(db.path(), home.file("demo.db"));
    FrmAcceso dlg;
    EXPECT_EQ(dlg.lstBases->count(), 0);
    dlg.TxtUserId->setText("ADMIN");
    dlg.TxtUserPassword->setText("admin");
    dlg.TxtDbName->setText("demo");
    dlg.TxtServidor->setText(" (embedded) ");
    // A marker: had the connection test gone through the main connection, this value would have
    // been replaced.
    gDBPrincipal().gServidor = "intacto";
    dlg.bcAceptar->click();
    EXPECT_TRUE(dlg.Aceptar);
    // The user and password are handed over as typed, although refilling the list afterwards
    // empties the password box, as checked below.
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

// The only entry is chosen at load, so pressing the button at once tries to register a connection
// that exists already.
TEST_F(BasesTxt, RegistrarExistenteOFallidoNoEscribe) {
    const std::string antes = "DEMO / (EMBEDDED),demo,demo,x,(embedded)\r\n";
    Escribe(Ruta(), antes);
    FrmAcceso dlg;
    op.AnswerMsgBox(ui::vbOK).Text("La conexion que intenta registrar ya existe ").Title("Atencion").Style(ui::vbInformation);
    dlg.CmdRegistrar->click();
    // The whole file is compared, so even a changed line end or a second copy of the entry would
    // show.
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
    // Neither the entry nor the user gave a port, so the default is still in place.
    EXPECT_EQ(dlg.Puerto(), "1433");
}

TEST_F(BasesTxt, AccesoDirectoSinClave) {
    testsupport::TestFolder escritorio;
    FrmAcceso::CarpetaEscritorio() = escritorio.path();
    // The title belongs to the whole application and outlives this test, so it is kept and put
    // back at the end.
    const QString tituloAntes = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(" ");  // blank title: the executable's name
    FrmAcceso dlg;
    dlg.TxtServidor->setText("(embedded)");
    dlg.TxtDbName->setText("demo");
    dlg.TxtUserId->setText("ADMIN");
    dlg.TxtUserPassword->setText("secreta");
    op.AnswerMsgBox(ui::vbOK).Text("Acceso directo creado correctamente en el escritorio.").Title("Acceso Directo");
    dlg.CmdLineaComando->click();
    // With the title blank the launcher takes its file name from the executable, so the test asks
    // for that name instead of fixing one.
    const std::string archivo = escritorio.file(NombreEjecutable() + ".desktop");
    const std::string texto = Lee(archivo);
    EXPECT_THAT(texto, testing::HasSubstr("[Desktop Entry]"));
    // The launcher carries the server, database and user typed, but the password key is written
    // without a value.
    EXPECT_THAT(texto, testing::HasSubstr(" ; @server=(embedded); @dbname=demo; @usuario=ADMIN; @Password=; "
                                          "@ParametroAdicional=; QDR71 ; @UsuarioLogeado = ; @Caja=;"));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("secreta")));

    op.AnswerMsgBox(ui::vbOK).Text("El acceso directo ya existe.").Title("Acceso Directo").Style(ui::vbInformation);
    // Another database would give a different launcher, so the equal text below proves that the
    // existing file was kept and not written again.
    dlg.TxtDbName->setText("otra");
    dlg.CmdLineaComando->click();
    EXPECT_EQ(Lee(archivo), texto);
    QGuiApplication::setApplicationDisplayName(tituloAntes);
}

// The values go into a single line of "@key=value" parts separated by ";". A value with a
// semicolon, a line break or an "@" key would be read back as further settings, so it is refused
// before anything is written.
TEST_F(BasesTxt, AccesoDirectoRechazaValoresQueAgreganClaves) {
    testsupport::TestFolder escritorio;
    FrmAcceso::CarpetaEscritorio() = escritorio.path();
    const QString tituloAntes = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Quendaril");
    // Three typed values, one of them unusable, and the field name that the message must give. The
    // second case has no semicolon and no equals sign: the "@Caja" alone is enough.
    struct Caso {
        const char* servidor;
        const char* base;
        const char* usuario;
        const char* campo;
    } casos[] = {
        {"(embedded)", "demo; @Caja=9", "ADMIN", "Base de Datos"},
        {"(embedded) @Caja 9", "demo", "ADMIN", "Servidor"},
        {"(embedded)", "demo\nExec=/bin/sh", "ADMIN", "Base de Datos"},
        {"(embedded)", "demo", "ADMIN @Password=x", "Usuario"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // A new dialog for each case, so that no text from the case before can cause the refusal.
        FrmAcceso dlg;
        dlg.TxtServidor->setText(c.servidor);
        dlg.TxtDbName->setText(c.base);
        dlg.TxtUserId->setText(c.usuario);
        op.AnswerMsgBox(ui::vbOK)
            .Text(std::string("El valor de ") + c.campo +
                  " no puede contener \";\", saltos de linea ni claves de lanzamiento (\"@...\").")
            .Title("Acceso Directo")
            .Style(ui::vbExclamation);
        dlg.CmdLineaComando->click();
        // The launcher must be absent after each refusal; a file left by one case would also make
        // the next one report that it already exists.
        EXPECT_FALSE(std::filesystem::exists(escritorio.file("Quendaril.desktop")));
    }
    QGuiApplication::setApplicationDisplayName(tituloAntes);
}

// The result tells whether the command could be started, and the text is filled in only on
// failure. The first call must leave it empty, because the same variable is used for the second.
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
