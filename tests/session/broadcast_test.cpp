// The remote connection test of a point of sale, the group database login and
// the statement broadcast, on real SQLite files standing for the servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "config_fixture.h"
#include "session/broadcast.h"
#include "session/remote_connection.h"
#include "support/env_guard.h"
#include "session/startup_values.h"
#include "support/test_db.h"

namespace {

using session::ConexionBaseRemota;
using session::DireccionServidor;
using testsupport::EnvGuard;
using testsupport::TestFolder;

// Each server is a folder and each database in it a file named base + ".db", so a target answers
// only if its folder is mapped and holds that file. The tests read results back over separate
// connections, not through the connection under test.
class RemotaTest : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // Servers POS1 and GRP, and "10.1.1.9,1500" (a host with its port).
        servidores_ = std::make_unique<EnvGuard>(
            "QUENDARIL_SQLITE_SERVERS", "POS1=" + pos1_.path() + ";POS2=" + pos2_.path() +
                                            ";GRP=" + grp_.path() + ";10.1.1.9,1500=" + pos1_.path());
        // The names must match the Dbname values below: SUC1 is served from POS1's folder and
        // CENTRAL from GRP's.
        Copia(pos1_, "SUC1");
        Copia(grp_, "CENTRAL");
        // POS2's database file is missing.
        Ejecuta("DELETE FROM V_TA_TPV");
        // Codes are stored right-aligned to four characters. The tests pass "1" to the connection
        // but must read the row back as "   1".
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   1', 'Uno', 'kema/POS1', 'SUC1', 0, 0)");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   2', 'Dos', 'POS2', 'SUC2', 0, 1)");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   3', 'Tres', '10.1.1.9:1500', 'SUC1', 0, 0)");
    }
    void TearDown() override {
        // The base class releases the database instances first, while the server mapping they were
        // opened under is still in place.
        ConBaseDeDatos::TearDown();
        servidores_.reset();
    }

    // copy_file throws if the destination exists, so a base can be copied into a folder only once
    // per test.
    static void Copia(const TestFolder& carpeta, const std::string& base) {
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(), carpeta.file(base + ".db"));
    }

    // The code is compared as stored, blanks included. The result is "1" or "0" for a bit,
    // "<null>" for a null and "<sin fila>" when the code has no row.
    std::string Columna(const std::string& codigo, const std::string& columna) {
        return ValorEnBits("SELECT " + columna + " FROM V_TA_TPV WHERE CODIGO = '" + codigo + "'");
    }

    // Opens the file by its path, past the server mapping, and returns the first column of the
    // first row. Because the connection is new, it sees only what the code under test has
    // committed.
    static std::string Valor(const std::string& archivo, const std::string& sql) {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + archivo + ";");
        ado::Recordset rs;
        rs.Open(sql, c);
        std::string v = rs.Eof() ? "<sin fila>" : rs(0L).GetValue().AsText();
        rs.Close();
        c.Close();
        return v;
    }

    // Declared before the guard, so the folders outlive the mapping that names them.
    TestFolder pos1_, pos2_, grp_;
    std::unique_ptr<EnvGuard> servidores_;
};

// Text up to the first "/" is dropped, so "a/b/c" gives "b/c". A port after ":" is joined with a
// comma once blanks are trimmed, and an empty port leaves no comma: "srv:" gives "srv".
TEST(DireccionServidor, KeepsThePortAsHostCommaPort) {
    const std::pair<std::string, std::string> casos[] = {
        {"10.0.0.5", "10.0.0.5"},         {"kema/10.0.0.5:1433", "10.0.0.5,1433"},
        {"  srv : 1500 ", "srv,1500"},     {"srv:", "srv"},
        {"   ", ""},                        {"a/b/c", "b/c"},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(DireccionServidor(entrada), esperado) << entrada;
}

TEST_F(RemotaTest, PointOfSaleThatAnswersIsMarkedConnectedAndLeftOpen) {
    // Cleared in every row first, so a "1" read later can only come from the connection.
    Ejecuta("UPDATE V_TA_TPV SET CONECTADO = 0");
    // The base name carries blanks and the code has no padding. The checks below expect "SUC1" and
    // row "   1" all the same.
    EXPECT_TRUE(ConexionBaseRemota("kema/POS1", " SUC1 ", "SUC1", "SUC1", "1"));
    auto& remota = database::gDBRemota();
    EXPECT_TRUE(remota.gOpenFlag);
    EXPECT_EQ(remota.gServidor, "POS1");
    EXPECT_EQ(remota.gDBName, "SUC1");
    EXPECT_EQ(remota.gCnn.CommandTimeout(), 360);
    EXPECT_EQ(Columna("   1", "CONECTADO"), "1");

    // A host with its port reaches the server mapped under that port.
    EXPECT_TRUE(ConexionBaseRemota("10.1.1.9:1500", "SUC1", "SUC1", "SUC1", "3"));
    EXPECT_EQ(remota.gServidor, "10.1.1.9,1500");
    EXPECT_EQ(Columna("   3", "CONECTADO"), "1");
}

TEST_F(RemotaTest, MissingDatabaseFailsPromptlyAndMarksThePendingChangesOfTheRunningProgram) {
    // The running program's name decides which flags a failed connection raises. For OMBRISEL,
    // "11000" means customers and suppliers are pending and the other three are not; an unlisted
    // name raises none.
    struct Caso {
        const char* programa;
        const char* pendientes;  // PEND_CLIENTES, PROVEEDORES, TABLAS, ARTICULOS, PRECIOS
    } casos[] = {{"quendaril", "00011"}, {"Teskaldo2", "00011"}, {"OMBRISEL", "11000"},
                 {"Merquino", "00100"},  {"otro", "00000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.programa);
        database::NombreEjecutable() = c.programa;
        // Resets every row on each pass, so flags raised for the previous program cannot satisfy
        // this one. CONECTADO starts at 1 and ULTIMA_DETECCION at null so that the failure has to
        // change both.
        Ejecuta("UPDATE V_TA_TPV SET CONECTADO = 1, ULTIMA_DETECCION = NULL, PEND_CLIENTES = 0, "
                "PEND_PROVEEDORES = 0, PEND_TABLAS = 0, PEND_ARTICULOS = 0, PEND_PRECIOS = 0");
        // An open connection from before is closed even though the new target fails.
        ASSERT_TRUE(ConexionBaseRemota("POS1", "SUC1", "SUC1", "SUC1", ""));
        // Taken after the successful connection, so only the failing attempt is timed.
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_FALSE(ConexionBaseRemota("POS2", "SUC2", "SUC2", "SUC2", "2"));
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
        EXPECT_FALSE(database::gDBRemota().gOpenFlag);
        EXPECT_EQ(database::gDBRemota().gCnn.State(), ado::adStateClosed);
        EXPECT_EQ(Columna("   2", "CONECTADO"), "0");
        EXPECT_NE(Columna("   2", "ULTIMA_DETECCION"), "<null>");
        // Joins the five bits in the order used by Caso::pendientes. A null would add "<null>" and
        // fail the comparison.
        std::string pend;
        for (const char* col : {"PEND_CLIENTES", "PEND_PROVEEDORES", "PEND_TABLAS", "PEND_ARTICULOS", "PEND_PRECIOS"})
            pend += Columna("   2", col);
        EXPECT_EQ(pend, c.pendientes);
        EXPECT_EQ(Columna("   1", "CONECTADO"), "1");  // other rows untouched
    }
}

// An empty code does not stop a connection, as the previous test shows with POS1; it only leaves
// no row to mark. A server of blanks is not the same as an empty one: "" takes the group path
// tested further down, while "   " simply fails.
TEST_F(RemotaTest, EmptyCodeOrBlankServerWritesNothingAndReachesNoServer) {
    Ejecuta("UPDATE V_TA_TPV SET CONECTADO = 1");
    EXPECT_FALSE(ConexionBaseRemota("POS2", "SUC2", "SUC2", "SUC2", ""));
    EXPECT_FALSE(ConexionBaseRemota("   ", "SUC1", "SUC1", "SUC1", ""));
    EXPECT_EQ(Contar("V_TA_TPV", "CONECTADO = 0"), 0);
    EXPECT_EQ(Contar("V_TA_TPV", "ULTIMA_DETECCION IS NOT NULL"), 0);
}

// An empty server name makes ConexionBaseRemota log in to the group database. Its GR* keys live in
// the statistics database, behind gDBAuxiliar, and the ini file supplies the values for keys not
// stored there.
class GrupoRemotoTest : public RemotaTest {
protected:
    void SetUp() override {
        RemotaTest::SetUp();
        iniEnv_ = std::make_unique<EnvGuard>("QUENDARIL_INI", ini_.path());
        auto& aux = database::gDBAuxiliar();
        aux.gCnn.Open(estadisticas_.connectionString());
        aux.gOpenFlag = true;
        est_ = estadisticas_.Open();
        // The statistics database must start without group keys, or the defaults would not be
        // stored. The pattern also matches GRP_* keys, but only in this database; those in the
        // main one stay.
        est_.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'GR%'");
    }
    void TearDown() override {
        est_.Close();
        RemotaTest::TearDown();
        iniEnv_.reset();
    }
    // Replaces the whole file and writes the section header itself, so the argument holds only
    // key=value lines. The temporary stream closes at the end of the statement, so the content is
    // on disk before the connection reads it.
    void Ini(const std::string& contenido) {
        std::ofstream(ini_.file("ZT471ko.INI")) << "[BaseDeDatos]\n" << contenido;
    }
    std::string Clave(const std::string& clave) {
        ado::Recordset rs;
        rs.Open("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'", est_);
        return rs.Eof() ? "<sin fila>" : rs("VALOR").GetValue().AsText();
    }
    testsupport::TestDatabase estadisticas_;
    ado::Connection est_;
    TestFolder ini_;
    std::unique_ptr<EnvGuard> iniEnv_;
};

TEST_F(GrupoRemotoTest, EmptyConfigurationStoresThePrimaryDefaultsAndNoOutsideFallback) {
    Ini("ServidorGrupo=POS2\n");  // the default group server does not answer
    // With no server, the other arguments are not used: the stored base is the default rather than
    // "x", and code 2 marks no row.
    EXPECT_FALSE(ConexionBaseRemota("", "x", "x", "x", "2"));
    EXPECT_EQ(Clave("GRSERVER"), "POS2");
    // The ini names only the server, so base, user and password fall back to one built-in default.
    EXPECT_EQ(Clave("GRDBNAME"), "PLOMIRVANDEK");
    EXPECT_EQ(Clave("GRUSER"), "PLOMIRVANDEK");
    EXPECT_EQ(Clave("GRPASS"), "PLOMIRVANDEK");
    // No fallback host configured: none is stored or tried.
    EXPECT_EQ(Clave("GRSERVER1"), "<sin fila>");
    // The fallback's base name gets its default even though no fallback host is stored.
    EXPECT_EQ(Clave("GRDBNAME1"), "PLOMIRVANDEK");
    // The group path writes nothing into V_TA_TPV.
    EXPECT_EQ(Columna("   2", "ULTIMA_DETECCION"), "<null>");
}

TEST_F(GrupoRemotoTest, DynamicNameIsRewrittenAndTheConfiguredFallbackAnswers) {
    Ini("ServidorGrupo=POS2\nServidoresDinamicosGrupo=uno.dyndns.example; dos.dyndns.example\n"
        "ServidorGrupoRespaldo=GRP\nBaseGrupo=CENTRAL\n");
    // Matches the second name of the ini list despite its capitals and the blank after ";". It is
    // therefore replaced by ServidorGrupo, POS2, which has no database, and the login moves on to
    // GRP.
    est_.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, PoliticaNegocio) "
                 "VALUES ('DATOS', 'GRSERVER', 'DOS.dyndns.example', 0)");
    EXPECT_TRUE(ConexionBaseRemota("", "", "", "", ""));
    EXPECT_EQ(Clave("GRSERVER"), "POS2");
    EXPECT_EQ(Clave("GRSERVER1"), "GRP");
    EXPECT_EQ(Clave("GRDBNAME1"), "CENTRAL");
    auto& remota = database::gDBRemota();
    EXPECT_TRUE(remota.gOpenFlag);
    EXPECT_EQ(remota.gServidor, "GRP");
    EXPECT_EQ(remota.gDBName, "CENTRAL");
}

// ---- The broadcast ----

class DifusionTest : public RemotaTest {
protected:
    // The broadcast takes its group target from GRP_* keys in the main database, unlike the GR*
    // keys above. These are updates, so they rely on the template already holding the rows.
    void SetUp() override {
        RemotaTest::SetUp();
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'GRP' WHERE CLAVE = 'GRP_SERVER'");
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'CENTRAL' WHERE CLAVE = 'GRP_BASE'");
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'GRP_DESHABILITADO'");
        Ejecuta("UPDATE V_TA_TPV SET PEND_ARTICULOS = 0, PEND_PRECIOS = 0, CONECTADO = 1");
    }
    // Needs articulo_ set first, since it selects the row to read.
    std::string Descripcion(const std::string& archivo) {
        return Valor(archivo, "SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + articulo_ + "'");
    }
    // Ends at "=", and each test appends the quoted article. The doubled apostrophe is stored as
    // one. The script opens a transaction but has no COMMIT of its own.
    const std::string script_ =
        "BEGIN TRANSACTION UPDATE Quendaril SET DESCRIPCION = 'Llave 5 o''clock' WHERE IDARTICULO = ";
    std::string articulo_;
};

TEST_F(DifusionTest, MissingPointOfSaleIsMarkedAndTheOthersAndTheGroupAreServed) {
    // Taken from SUC1 but valid in CENTRAL too, because both files are copies of the same
    // template.
    articulo_ = Valor(pos1_.file("SUC1.db"), "SELECT IDARTICULO FROM Quendaril ORDER BY IDARTICULO");
    ASSERT_NE(articulo_, "<sin fila>");
    const std::string script = script_ + "'" + articulo_ + "'";

    const auto inicio = std::chrono::steady_clock::now();
    session::ActualizaPuntosDeVenta("Quendaril", script);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));

    EXPECT_EQ(Descripcion(pos1_.file("SUC1.db")), "Llave 5 o'clock");
    EXPECT_EQ(Descripcion(grp_.file("CENTRAL.db")), "Llave 5 o'clock");
    // SQLite can create a missing file when it opens one. A leftover empty SUC2.db would make a
    // later attempt look like a server that answers.
    EXPECT_FALSE(std::filesystem::exists(pos2_.file("SUC2.db")));
    // BAJA does not matter here: row 2 was tried, and failed.
    EXPECT_EQ(Columna("   2", "CONECTADO"), "0");
    // Articles and prices are the "00011" pair of the program quendaril, the name the base fixture
    // sets.
    EXPECT_EQ(Columna("   2", "PEND_ARTICULOS"), "1");
    EXPECT_EQ(Columna("   2", "PEND_PRECIOS"), "1");
    EXPECT_NE(Columna("   2", "ULTIMA_DETECCION"), "<null>");
    EXPECT_EQ(Columna("   1", "PEND_ARTICULOS"), "0");
    EXPECT_EQ(Contar("AUX_ERR"), 1);
    EXPECT_EQ(Contar("AUX_ERR", "Descripcion LIKE '%Dos%'"), 1);
    // The last target served stays connected.
    EXPECT_EQ(database::gDBGrupo().gDBName, "CENTRAL");
    EXPECT_FALSE(database::gDBRemota().gOpenFlag);
}

TEST_F(DifusionTest, RefusedScriptIsRolledBackLoggedAndMarked) {
    articulo_ = Valor(pos1_.file("SUC1.db"), "SELECT IDARTICULO FROM Quendaril ORDER BY IDARTICULO");
    // Leaves one target, so one refusal gives one box and one log row. Row 3 would reach the same
    // file again.
    Ejecuta("DELETE FROM V_TA_TPV WHERE CODIGO <> '   1'");
    // The target lacks the column the script writes: it refuses.
    const std::string script = "BEGIN TRANSACTION UPDATE Quendaril SET DESCRIPCION = 'Nueva' WHERE IDARTICULO = '" +
                               articulo_ + "' UPDATE Quendaril SET NOHAY = 1";
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'GRP_DESHABILITADO'");
    // The script's first UPDATE is valid and only the second names the missing column, so an
    // unchanged description proves that the first was undone.
    const std::string antes = Descripcion(pos1_.file("SUC1.db"));
    op_.AnswerMsgBox(1).TextContains("No se pudo actualizar la base de datos SUC1").Title("Atencion").Style(16);

    session::ActualizaPuntosDeVenta("quendaril", script);

    EXPECT_EQ(Descripcion(pos1_.file("SUC1.db")), antes);
    EXPECT_EQ(Contar("AUX_ERR", "sql LIKE '%NOHAY%' AND Descripcion LIKE '%NOHAY%'"), 1);
    // The server answered here, so the mark comes from the refusal and not from a failed
    // connection.
    EXPECT_EQ(Columna("   1", "PEND_ARTICULOS"), "1");
}

TEST_F(DifusionTest, ARefusedScriptOnTheUsersTableIsLoggedWithoutItsPassword) {
    Ejecuta("DELETE FROM V_TA_TPV WHERE CODIGO <> '   1'");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'GRP_DESHABILITADO'");
    const std::string script =
        "BEGIN TRANSACTION INSERT INTO TA_USUARIOS VALUES ('ana','KEMA','ADM','s3creta',0,NULL,0,NULL,0,0,NULL,NULL,"
        "NULL) UPDATE TA_USUARIOS SET NOHAY = 1, Password = UPPER('otra') WHERE NOMBRE = 'ana'";
    op_.AnswerMsgBox(1).TextContains("No se pudo actualizar la base de datos SUC1").Title("Atencion").Style(16);

    // The table argument is not the users table, so the masking has to come from the script's own
    // text. It covers a password given by position in VALUES and one assigned by name inside
    // UPPER().
    session::ActualizaPuntosDeVenta("Quendaril", script);

    // Compares the entire logged statement: just the two password literals become '***', and the
    // rest must stay as sent.
    EXPECT_EQ(Contar("AUX_ERR", "sql = 'BEGIN TRANSACTION INSERT INTO TA_USUARIOS VALUES (''ana'',''KEMA'',''ADM'',"
                                "''***'',0,NULL,0,NULL,0,0,NULL,NULL,NULL) UPDATE TA_USUARIOS SET NOHAY = 1, "
                                "Password = UPPER(''***'') WHERE NOMBRE = ''ana'''"),
              1);
    EXPECT_EQ(Contar("AUX_ERR", "sql LIKE '%s3creta%' OR sql LIKE '%otra%' OR Descripcion LIKE '%s3creta%'"), 0);
    // Stops the test here if no box was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(op_.Asked().empty());
    EXPECT_THAT(op_.Asked().back().text, testing::Not(testing::HasSubstr("s3creta")));
    EXPECT_EQ(Columna("   1", "PEND_ARTICULOS"), "1");
}

TEST_F(DifusionTest, FamilyFlagsAndTablesOutsideTheFamiliesKeepPointsOfSaleAway) {
    articulo_ = Valor(pos1_.file("SUC1.db"), "SELECT IDARTICULO FROM Quendaril ORDER BY IDARTICULO");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'GRP_DESHABILITADO'");
    Ejecuta("UPDATE V_TA_TPV SET OL_ExceptoArticulos = 1 WHERE CODIGO IN ('   1', '   2')");
    session::ActualizaPuntosDeVenta("Quendaril", script_ + "'" + articulo_ + "'");
    // Row 3 (null flag) reaches SUC1 through its host and port; row 2 was never tried.
    EXPECT_EQ(Descripcion(pos1_.file("SUC1.db")), "Llave 5 o'clock");
    // SetUp left this at 1 and an attempt on POS2 would have set it to 0, so the 1 shows that row
    // 2 was skipped.
    EXPECT_EQ(Columna("   2", "CONECTADO"), "1");
    EXPECT_NE(Descripcion(grp_.file("CENTRAL.db")), "Llave 5 o'clock");

    // Lifts the exclusions, so in the next broadcast only the table name can keep the points of
    // sale away.
    Ejecuta("UPDATE V_TA_TPV SET OL_ExceptoArticulos = NULL");
    session::ActualizaPuntosDeVenta("TA_MONEDAS", "BEGIN TRANSACTION DELETE FROM TA_MONEDAS");
    EXPECT_EQ(Columna("   2", "CONECTADO"), "1");  // not even tested
    EXPECT_NE(Valor(pos1_.file("SUC1.db"), "SELECT COUNT(*) FROM TA_MONEDAS"), "0");
}

class GrupoFiltroTest : public sessiontest::ConBaseDeDatos {
protected:
    // Replaces the row of a key, or leaves it absent for "<falta>". That case returns before the
    // reset below, so it must be followed by a call that stores a value, as the loop does with
    // GRP_TABLAS.
    void Clave(const std::string& clave, const std::string& valor, const char* aux = nullptr) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        if (valor == "<falta>") return;
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', '" +
                clave + "', '" + valor + "', " + (aux ? "'" + std::string(aux) + "'" : "NULL") + ", 0)");
        // Drops what the configuration module holds, so the next read sees the new row.
        session::ReiniciaConfiguracion();
    }
};

TEST_F(GrupoFiltroTest, TablaHabilitadaGrupoCases) {
    // A name must stand between two bars. "Quendaril|Tormiral" becomes "|Quendaril|Tormiral",
    // which contains "|Quendaril|" but not "|Tormiral|". Some tables follow other rules:
    // MA_CONTACTOS_CUENTAS passes with an empty list, and MA_CUENTAS, even when listed, also
    // depends on the checks and the parameter.
    struct Caso {
        const char* deshabilitado;
        const char* tablas;
        const char* checks;
        const char* parametro;
        const char* tabla;
        bool esperado;
    } casos[] = {
        {"0", "|Quendaril|Tormiral|", " ", "", "quendaril", true},
        {"0", "Quendaril|Tormiral", " ", "", "Quendaril", true},        // leading "|" supplied
        {"0", "Quendaril|Tormiral", " ", "", "Tormiral", false},        // no "|" after the last name
        {"<falta>", "|Quendaril|", " ", "", "Quendaril", false},
        {"1", "|Quendaril|", " ", "", "Quendaril", false},
        {"0", "|Quendaril|", " ", "", "@ADMIN_Quendaril", true},
        {"0", "", " ", "", "V_MV_CPTE", false},
        {"0", "|X|", " ", "", "V_MV_CPTE_ITEMS", true},
        {"0", "", " ", "", "MA_CONTACTOS_CUENTAS", true},
        {"0", "|MA_CUENTAS|", "100", "1", "MA_CUENTAS", true},
        {"0", "|MA_CUENTAS|", "100", "", "MA_CUENTAS", false},
        {"0", "|MA_CUENTAS|", "0 1", "1", "ma_cuentas", false},
        {"0", "|Tormiral|", "100", "", "MA_CUENTAS", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla + std::string(" ") + c.tablas + " " + c.checks + " " + c.parametro);
        Clave("GRP_DESHABILITADO", c.deshabilitado);
        // The table list belongs in VALORAUX; VALOR stays empty.
        Clave("GRP_TABLAS", "", c.tablas);
        Clave("GRP_CHECKS", c.checks);
        session::gParametroAdicional = c.parametro;
        EXPECT_EQ(session::TablaHabilitadaGrupo(c.tabla), c.esperado);
    }
    session::gParametroAdicional.clear();
}

}  // namespace
