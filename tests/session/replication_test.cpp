// Replication of master-data changes to two points of sale and a group server,
// each a real SQLite file reached through a server name of the connection map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "config_fixture.h"
#include "database/db_dll.h"
#include "session/replication.h"
#include "platform/ui/operator.h"
#include "session/config_store.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using session::ActualizaGEmpresas;
using testsupport::EnvGuard;
using testsupport::TestFolder;
namespace ui = platform::ui;

// A row as "COLUMN=value" lines, with nulls told apart from texts.
using Fila = std::map<std::string, std::string>;

// Already a quoted SQL literal, blanks included, because key values are passed to
// ActualizaGEmpresas in that form. The same text goes into the statements of the tests, so both
// sides name the same row.
const char* kArticulo = "'REPL-01                  '";

// Tests change a row in the main database with Ejecuta, call ActualizaGEmpresas with the table, an
// operation and a way to select the row, and then read each target file directly. The operations
// are 1 for insert, 2 for update and 3 for delete, while 0 sends nothing. Failures show up in
// three places that the tests compare: the rows of AUX_ERR, the PEND_ and CONECTADO columns of
// V_TA_TPV, and the message boxes.
class ReplicacionTest : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // All three server names lead to the same folder, and the database name picks the file:
        // POS1 with SUC1 becomes SUC1.db. The map must be in place before anything is replicated.
        servidores_ = std::make_unique<EnvGuard>(
            "QUENDARIL_SQLITE_SERVERS",
            "POS1=" + carpeta_.path() + ";POS2=" + carpeta_.path() + ";GRUPOSRV=" + carpeta_.path());
        for (const char* base : {"SUC1", "SUC2", "CENTRAL"})
            std::filesystem::copy_file(testsupport::TemplateDatabasePath(), Archivo(base));
        // The template's own rows are removed, so that only the four points of sale inserted below
        // can be contacted.
        Ejecuta("DELETE FROM V_TA_TPV");
        // The server is stored as "kema/POS1", but messages and log rows name it "POS1", so the
        // part before the slash is dropped. The flag OL_ExceptoArticulos is NULL here and 0 in the
        // next row, and both must count as "not excluded".
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA, OL_ExceptoArticulos) "
                "VALUES ('   1', 'Sucursal Uno', 'kema/POS1', 'SUC1', 0, 0, NULL)");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA, OL_ExceptoArticulos) "
                "VALUES ('   2', 'Sucursal Dos', 'POS2', 'SUC2', 0, 0, 0)");
        // Neither served: a closed one and one reached through the internet.
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   3', 'Cerrada', 'POS1', 'SUC3', 0, 1)");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   4', 'Web', 'POS1', 'SUC4', 1, 0)");
        // These three settings switch the group server on and point it to CENTRAL.db, which makes
        // it the third target.
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'GRP_DESHABILITADO'");
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'GRUPOSRV' WHERE CLAVE = 'GRP_SERVER'");
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'CENTRAL' WHERE CLAVE = 'GRP_BASE'");
        // Tests count the rows of this table, so they must start from none.
        Ejecuta("DELETE FROM AUX_ERR");
        // The insert reads the main database by its qualified name.
        database::gDBPrincipal().gDBName = "PRINCIPAL";
    }
    void TearDown() override {
        ConBaseDeDatos::TearDown();
        // The server map is removed only after the base fixture has finished with its connections.
        servidores_.reset();
    }

    std::string Archivo(const std::string& base) const { return carpeta_.file(base + ".db"); }

    // Rows come back in the order of the query, so a comparison of several rows needs an ORDER BY.
    // Texts are put in quotes and nulls are not: a stored text "null" becomes 'null' and a real
    // null becomes <null>, so the two cannot be confused.
    static std::vector<Fila> Filas(ado::Connection& c, const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, c);
        std::vector<Fila> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            Fila f;
            const ado::Fields campos = rs.GetFields();
            for (long i = 0; i < campos.Count(); ++i) {
                const ado::Value& v = campos[i].GetValue();
                f[campos[i].Name()] = v.IsNull() ? "<null>" : "'" + v.AsText() + "'";
            }
            r.push_back(std::move(f));
        }
        return r;
    }

    // Opens the target's file with a connection of its own, past the server map and the
    // replication code, and closes it again so that the file is not held open during the next
    // replication.
    std::vector<Fila> EnDestino(const std::string& base, const std::string& sql) {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + Archivo(base) + ";");
        auto r = Filas(c, sql);
        c.Close();
        return r;
    }

    // Every target holds exactly the main database's rows of the query.
    void DestinosIgualesAlPrincipal(const std::string& sql, size_t filasEsperadas) {
        // The expected count keeps the comparison from passing just because the main database and
        // the targets are all empty.
        const auto principal = Filas(directa_, sql);
        ASSERT_EQ(principal.size(), filasEsperadas) << sql;
        for (const char* base : {"SUC1", "SUC2", "CENTRAL"}) EXPECT_EQ(EnDestino(base, sql), principal) << base;
    }

    // codigo must carry its leading blanks, as in "   1", since it is compared with the stored
    // text as it stands.
    std::string Tpv(const std::string& codigo, const std::string& columna) {
        return ValorEnBits("SELECT " + columna + " FROM V_TA_TPV WHERE CODIGO = '" + codigo + "'");
    }

    TestFolder carpeta_;
    std::unique_ptr<EnvGuard> servidores_;
};

const std::string kSelArticulo = std::string("SELECT * FROM Quendaril WHERE IDARTICULO = ") + kArticulo;

TEST_F(ReplicacionTest, InsertUpdateAndDeleteReachBothPointsOfSaleAndTheGroupServerExactly) {
    // The row mixes values that are easily damaged on the way into an SQL text: an apostrophe, a
    // real NULL, the word null as a text, codes padded with blanks and decimals.
    Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, DescripAbrev, IDUNIDAD, IDRUBRO, "
                        "CODIGOBARRA, COSTO, TasaIVA, USALOTE, Suspendido) VALUES (") +
            kArticulo + ", 'Yerba 5 o''clock', NULL, 'UN  ', '   1', 'null', 12.3456, 10.5, 1, 1)");
    ActualizaGEmpresas("Quendaril", 1, kArticulo);
    DestinosIgualesAlPrincipal(kSelArticulo, 1);
    // The outer quotes are added by Filas, so the stored text holds a single apostrophe.
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo)[0]["DESCRIPCION"], "'Yerba 5 o'clock'");
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo)[0]["DescripAbrev"], "<null>");
    // Only the opening quote and the word are compared, so any blanks after it do not matter.
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo)[0]["CODIGOBARRA"].substr(0, 5), "'null");

    // An update: a value becomes NULL, another gets an apostrophe, a NULL gets a value.
    Ejecuta(std::string("UPDATE Quendaril SET IDRUBRO = NULL, DescripAbrev = 'D''Angelo', COSTO = 7 "
                        "WHERE IDARTICULO = ") + kArticulo);
    ActualizaGEmpresas("Quendaril", 2, kArticulo);
    DestinosIgualesAlPrincipal(kSelArticulo, 1);

    // Only the letter case changes: the copies follow it.
    Ejecuta(std::string("UPDATE Quendaril SET DESCRIPCION = 'YERBA 5 O''CLOCK' WHERE IDARTICULO = ") + kArticulo);
    // The table name with the "@ADMIN_" prefix must have the same effect as the plain one. Since
    // only the case of the text differs, a comparison that ignores case would see nothing to send.
    ActualizaGEmpresas("@ADMIN_Quendaril", 2, kArticulo);
    DestinosIgualesAlPrincipal(kSelArticulo, 1);
    EXPECT_EQ(EnDestino("CENTRAL", kSelArticulo)[0]["DESCRIPCION"], "'YERBA 5 O'CLOCK'");

    Ejecuta(std::string("DELETE FROM Quendaril WHERE IDARTICULO = ") + kArticulo);
    ActualizaGEmpresas("Quendaril", 3, kArticulo);
    DestinosIgualesAlPrincipal(kSelArticulo, 0);

    EXPECT_EQ(Contar("AUX_ERR"), 0);
    EXPECT_EQ(Tpv("   1", "CONECTADO"), "1");
    EXPECT_EQ(Tpv("   2", "CONECTADO"), "1");
    // Rows a point of sale must not get: closed and internet points of sale are not contacted.
    EXPECT_EQ(Tpv("   3", "CONECTADO"), "0");
    EXPECT_EQ(Tpv("   4", "CONECTADO"), "0");
}

TEST_F(ReplicacionTest, DraftPricesReplicateByConditionAndGoWithTheArticlesDeletion) {
    // Sorted, because two rows are compared and their order in the files may differ.
    const std::string sel = "SELECT * FROM Tormiral_BORRADOR WHERE IDARTICULO = 'BORR-1' ORDER BY TIPOLISTA, IDLISTA";
    Ejecuta("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, COSTO, PRECIO1, DESDETRIGGER, "
            "FhOfertaDesde) VALUES ('BORR-1', 'B', '', 'Lista Base', 10, 12.5, 0, '2026-03-01T10:30:00')");
    Ejecuta("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, COSTO, PRECIO1, DESDETRIGGER) "
            "VALUES ('BORR-1', 'V', '   2', 'Mayorista', 10, 11, 0)");
    // The six empty arguments are the key values, and the last one is a condition written without
    // WHERE. Here the condition alone picks the row.
    ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "",
                       " IDARTICULO = 'BORR-1' AND TIPOLISTA = 'B' and idlista =''");
    ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "",
                       " IDARTICULO = 'BORR-1' AND TIPOLISTA = 'V' and idlista ='   2'");
    DestinosIgualesAlPrincipal(sel, 2);

    // The price changes only on the base row: the list row on the targets stays as it was.
    Ejecuta("UPDATE Tormiral_BORRADOR SET PRECIO1 = 13 WHERE TIPOLISTA = 'B'");
    // Operation 1 is used again although the targets already hold the row. It has to replace that
    // row: a second copy would make three rows where two are expected.
    ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "",
                       " IDARTICULO = 'BORR-1' AND TIPOLISTA = 'B' and idlista =''");
    DestinosIgualesAlPrincipal(sel, 2);

    // An article's deletion passes its code as the first key value.
    Ejecuta("DELETE FROM Tormiral_BORRADOR WHERE IDARTICULO = 'BORR-1'");
    // One key value is enough to remove both rows, because the selection is then by article only,
    // without list type or list.
    ActualizaGEmpresas("Tormiral_BORRADOR", 3, "'BORR-1'");
    DestinosIgualesAlPrincipal(sel, 0);
    EXPECT_EQ(Contar("AUX_ERR"), 0);
}

TEST_F(ReplicacionTest, MissingPointOfSaleIsMarkedAndReportedWhileTheOthersAreServed) {
    std::filesystem::remove(Archivo("SUC1"));
    // A single answer: only SUC1 has lost its file, and the other two targets must raise no box.
    op_.AnswerMsgBox(ui::vbOK)
        .Text("No se pudo conectar al Punto de ventas Sucursal Uno")
        .Style(ui::vbInformation)
        .Title("Aviso al operador");
    Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES (") + kArticulo + ", 'Nuevo')");
    const auto inicio = std::chrono::steady_clock::now();
    ActualizaGEmpresas("Quendaril", 1, kArticulo);
    // Bounds the whole call, so that one missing target cannot hold up the operator for long.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));

    const auto principal = Filas(directa_, kSelArticulo);
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo), principal);
    EXPECT_EQ(EnDestino("CENTRAL", kSelArticulo), principal);
    EXPECT_FALSE(std::filesystem::exists(Archivo("SUC1")));  // a missing file is not created

    EXPECT_EQ(Tpv("   1", "CONECTADO"), "0");
    // The failed point of sale is marked as owing both articles and prices, although only an
    // article was sent.
    EXPECT_EQ(Tpv("   1", "PEND_ARTICULOS"), "1");
    EXPECT_EQ(Tpv("   1", "PEND_PRECIOS"), "1");
    EXPECT_NE(Tpv("   1", "ULTIMA_DETECCION"), "<null>");
    EXPECT_EQ(Tpv("   2", "PEND_ARTICULOS"), "0");
    EXPECT_EQ(Contar("AUX_ERR"), 1);
    EXPECT_EQ(Contar("AUX_ERR", "Descripcion LIKE '%Sucursal Uno%'"), 1);
}

TEST_F(ReplicacionTest, UnreachableGroupServerIsLoggedAfterThePointsOfSaleWereServed) {
    std::filesystem::remove(Archivo("CENTRAL"));
    // The failed open asks whether to try again: no.
    op_.AnswerMsgBox(ui::vbNo).TextContains("Cannot open database \"CENTRAL\"");
    Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES (") + kArticulo + ", 'Uno')");
    ActualizaGEmpresas("Quendaril", 1, kArticulo);
    EXPECT_EQ(EnDestino("SUC1", kSelArticulo).size(), 1u);
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Archivo("CENTRAL")));
    // Proceso is made of the table name in lower case, a slash and the server name.
    EXPECT_EQ(Contar("AUX_ERR", "Proceso = 'quendaril/GRUPOSRV'"), 1);
    // The group server's failure is recorded in the log only and leaves no pending mark on the
    // points of sale.
    EXPECT_EQ(Contar("V_TA_TPV", "PEND_ARTICULOS = 1"), 0);
}

TEST_F(ReplicacionTest, RefusedStatementsAreLoggedAndMarkPendingAndTheOtherTargetsAreStillServed) {
    // SUC1 refuses every change of an article; CENTRAL refuses a new article.
    {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + Archivo("SUC1") + ";");
        // The triggers make SQLite itself raise the error, so the refusal comes back from the
        // target just as a database rule would send it. SUC1 still accepts new rows, which is why
        // the first insert reaches it.
        c.Execute("CREATE TRIGGER NoCambios BEFORE UPDATE ON Quendaril BEGIN SELECT RAISE(ABORT, 'cambio rechazado'); END");
        c.Execute("CREATE TRIGGER NoBajas BEFORE DELETE ON Quendaril BEGIN SELECT RAISE(ABORT, 'baja rechazada'); END");
        c.Close();
        ado::Connection g;
        g.Open("Provider=SQLite;Data Source=" + Archivo("CENTRAL") + ";");
        g.Execute("CREATE TRIGGER NoAltas BEFORE INSERT ON Quendaril BEGIN SELECT RAISE(ABORT, 'alta rechazada'); END");
        g.Close();
    }
    Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES (") + kArticulo + ", 'Uno')");
    // Only CENTRAL refuses the insert, so one box is expected for this first call.
    op_.AnswerMsgBox(ui::vbOK).TextContains("Error en base de datos ").Style(ui::vbInformation).Title("Atencion");
    ActualizaGEmpresas("Quendaril", 1, kArticulo);
    EXPECT_EQ(EnDestino("SUC1", kSelArticulo).size(), 1u);
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo).size(), 1u);
    EXPECT_EQ(EnDestino("CENTRAL", kSelArticulo).size(), 0u);
    EXPECT_EQ(Contar("AUX_ERR", "sql LIKE 'INSERT INTO Quendaril(%' AND Proceso = 'quendaril/GRUPOSRV'"), 1);

    Ejecuta(std::string("UPDATE Quendaril SET DESCRIPCION = 'Dos' WHERE IDARTICULO = ") + kArticulo);
    op_.AnswerMsgBox(ui::vbOK)
        .TextContains("No se pudo actualizar la base de datos SUC1 Server: POS1")
        .Style(ui::vbCritical)
        .Title("Atencion");
    // The group server had no copy: the update arrives there as an insert, which it refuses.
    op_.AnswerMsgBox(ui::vbOK).Text("Error en base de datos alta rechazada");
    // Three outcomes from one call: SUC1 refuses the update and keeps 'Uno', SUC2 takes 'Dos', and
    // CENTRAL, which has no such row, gets an insert and refuses it.
    ActualizaGEmpresas("Quendaril", 2, kArticulo);
    EXPECT_EQ(EnDestino("SUC1", kSelArticulo)[0]["DESCRIPCION"], "'Uno'");
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo)[0]["DESCRIPCION"], "'Dos'");
    // The doubled quotes stand for single ones inside the SQL text, so the logged statement must
    // contain DESCRIPCION='Dos'. The last part of the filter checks that the trigger's own message
    // was kept.
    EXPECT_EQ(Contar("AUX_ERR", "sql LIKE 'UPDATE Quendaril SET DESCRIPCION=''Dos''%' AND Proceso = 'quendaril/POS1' "
                                "AND Descripcion LIKE '%cambio rechazado%'"),
              1);
    EXPECT_EQ(Tpv("   1", "PEND_ARTICULOS"), "1");
    EXPECT_EQ(Tpv("   1", "CONECTADO"), "0");
    EXPECT_EQ(Tpv("   2", "PEND_ARTICULOS"), "0");
    // One logged insert from the first call and one from the update that became an insert, both
    // for CENTRAL.
    EXPECT_EQ(Contar("AUX_ERR", "sql LIKE 'INSERT INTO Quendaril(%'"), 2);
}

TEST_F(ReplicacionTest, AnEmptySelectionIsRefusedAndNoTargetLosesItsRows) {
    // One count serves for all three targets, because their files are copies of the same template.
    // It must be above zero, or a deletion of everything would go unnoticed.
    const long antes = static_cast<long>(EnDestino("SUC2", "SELECT IDARTICULO FROM Quendaril").size());
    ASSERT_GT(antes, 0);
    // Each target refuses separately, so there are three boxes: two points of sale and the group
    // server.
    for (int i = 0; i < 3; ++i)
        op_.AnswerMsgBox(ui::vbOK).TextContains("Sin seleccion de filas").Style(ui::vbCritical).Title("Atencion");
    ActualizaGEmpresas("Quendaril", 3, "");
    for (const char* base : {"SUC1", "SUC2", "CENTRAL"})
        EXPECT_EQ(static_cast<long>(EnDestino(base, "SELECT IDARTICULO FROM Quendaril").size()), antes) << base;
    // The log holds just the operation and the table, with no WHERE part, because no valid
    // selection could be built.
    EXPECT_EQ(Contar("AUX_ERR", "sql = 'DELETE Quendaril'"), 3);
    EXPECT_EQ(Tpv("   1", "PEND_ARTICULOS"), "1");
    EXPECT_EQ(Tpv("   2", "PEND_ARTICULOS"), "1");
}

TEST_F(ReplicacionTest, AKeyValueThatIsNotOneLiteralIsRefusedAndNoTargetLosesItsRows) {
    const long antes = static_cast<long>(EnDestino("SUC2", "SELECT IDARTICULO FROM Quendaril").size());
    ASSERT_GT(antes, 0);
    // Each target refuses it: nothing is sent, the refusal is recorded.
    for (int i = 0; i < 3; ++i)
        op_.AnswerMsgBox(ui::vbOK).TextContains("no es un literal SQL").Style(ui::vbCritical).Title("Atencion");
    // Pasted into a WHERE, this value would match every row and empty the table on each target.
    ActualizaGEmpresas("Quendaril", 3, "'X' OR 1=1");
    for (const char* base : {"SUC1", "SUC2", "CENTRAL"})
        EXPECT_EQ(static_cast<long>(EnDestino(base, "SELECT IDARTICULO FROM Quendaril").size()), antes) << base;
    // No answer is left over, so all three boxes really appeared.
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(Contar("AUX_ERR", "sql = 'DELETE Quendaril'"), 3);

    // Unused places of the six key values are empty strings. The second value starts with a proper
    // literal, so a check of the beginning alone would accept it; the whole value has to be one
    // literal.
    const std::string valores[6] = {"'A1'", "'UN'; DELETE FROM Quendaril"};
    EXPECT_THROW(session::SeleccionReplicacion("S_TA_EQUIV", valores, ""), vb::Error);
}

TEST_F(ReplicacionTest, AKeyValueWithANulByteIsRefusedAndRecordedForEveryTarget) {
    Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES (") + kArticulo + ", 'Uno')");
    // The targets first receive 'Uno', and then only the main database changes to 'Dos'. Any
    // update that slipped through would therefore be visible as 'Dos' on a target.
    ActualizaGEmpresas("Quendaril", 1, kArticulo);
    ASSERT_EQ(Contar("AUX_ERR"), 0);
    Ejecuta(std::string("UPDATE Quendaril SET DESCRIPCION = 'Dos' WHERE IDARTICULO = ") + kArticulo);

    // A key with a NUL byte reads as one literal up to the NUL, and a driver
    // that stops there would select other rows; one that is not a literal at all.
    const std::string claves[] = {std::string("'REPL-01") + '\0' + "'",
                                  std::string("'REPL-01") + '\0' + "' OR 1=1 --'", "'X' OR 1=1"};
    // Rows in AUX_ERR add up over the loop: 3, 6 and 9 in total, so each target accounts for a
    // third of them, 1, 2 and 3.
    long filas = 0;
    for (const std::string& clave : claves) {
        // The length labels the round, since the key itself may contain a NUL and would not print
        // in full.
        SCOPED_TRACE(clave.size());
        for (int i = 0; i < 3; ++i)
            op_.AnswerMsgBox(ui::vbOK).TextContains("no es un literal SQL").Style(ui::vbCritical).Title("Atencion");
        ActualizaGEmpresas("Quendaril", 2, clave);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        filas += 3;

        // No target was changed; each refusal left its row, the points of sale their marks.
        for (const char* base : {"SUC1", "SUC2", "CENTRAL"})
            EXPECT_EQ(EnDestino(base, kSelArticulo)[0]["DESCRIPCION"], "'Uno'") << base;
        EXPECT_EQ(Contar("AUX_ERR", "sql = 'UPDATE Quendaril' AND Descripcion LIKE '%no es un literal SQL%'"), filas);
        EXPECT_EQ(Contar("AUX_ERR", "Proceso = 'quendaril/POS1'"), filas / 3);
        EXPECT_EQ(Contar("AUX_ERR", "Proceso = 'quendaril/GRUPOSRV'"), filas / 3);
        EXPECT_EQ(Tpv("   1", "PEND_ARTICULOS"), "1");
        EXPECT_EQ(Tpv("   2", "PEND_ARTICULOS"), "1");
        // The marks are cleared so that the next round has to set them again itself.
        Ejecuta("UPDATE V_TA_TPV SET PEND_ARTICULOS = 0");
    }
    // The recorded description shows where the NUL was.
    EXPECT_EQ(Contar("AUX_ERR", "Descripcion LIKE '%''REPL-01\\0''%'"), 6);

    // Operation 0 sends nothing, so there is nothing to refuse.
    ActualizaGEmpresas("Quendaril", 0, claves[0]);
    // Still the 9 rows of the loop: with operation 0 the key is not even examined.
    EXPECT_EQ(Contar("AUX_ERR"), filas);

    const std::string valores[6] = {std::string("'A") + '\0' + "'"};
    EXPECT_THROW(session::SeleccionReplicacion("Quendaril", valores, ""), vb::Error);
}

TEST_F(ReplicacionTest, FamilyFlagsAndTheGroupMaskDecideWhatIsSent) {
    Ejecuta("UPDATE V_TA_TPV SET OL_ExceptoArticulos = 1 WHERE CODIGO = '   2'");
    // The mask has one digit for each operation, in the order insert, update, delete. In "010" the
    // digit for operation 1 is 0, so the insert below does not go to the group server.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '010' WHERE CLAVE = 'GRP_TIPOS'");
    Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES (") + kArticulo + ", 'Uno')");
    ActualizaGEmpresas("Quendaril", 1, kArticulo);
    EXPECT_EQ(EnDestino("SUC1", kSelArticulo).size(), 1u);   // its flag is null: served
    EXPECT_EQ(EnDestino("SUC2", kSelArticulo).size(), 0u);   // excluded
    EXPECT_EQ(EnDestino("CENTRAL", kSelArticulo).size(), 0u);  // the mask allows updates only

    // Operation 0 sends nothing anywhere.
    Ejecuta(std::string("UPDATE Quendaril SET DESCRIPCION = 'Dos' WHERE IDARTICULO = ") + kArticulo);
    ActualizaGEmpresas("Quendaril", 0, kArticulo);
    EXPECT_EQ(EnDestino("SUC1", kSelArticulo)[0]["DESCRIPCION"], "'Uno'");

    // A general table goes to every point of sale whose flag allows it; the
    // group server gets only the tables of its list.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '111' WHERE CLAVE = 'GRP_TIPOS'");
    // The group server's list names Quendaril and V_TA_TipoArticulo but not V_TA_UNIDAD, so the
    // unit inserted next must not reach it even though the mask now allows everything.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALORAUX = '|Quendaril|V_TA_TipoArticulo|' WHERE CLAVE = 'GRP_TABLAS'");
    Ejecuta("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('ZZ  ', 'Zeta')");
    ActualizaGEmpresas("V_TA_UNIDAD", 1, "", "", "", "", "", "", " IDUNIDAD = 'ZZ  '");
    // A table outside the families reaches no point of sale; the group filter alone decides.
    Ejecuta("INSERT INTO V_TA_TipoArticulo (IDTIPO, DESCRIPCION) VALUES ('T9  ', 'Tipo nueve')");
    ActualizaGEmpresas("V_TA_TipoArticulo", 1, "'T9  '");
    // For each target, the first number is the rows expected in V_TA_UNIDAD and the second those
    // in V_TA_TipoArticulo. The points of sale get only the first table and the group server only
    // the second.
    const std::pair<const char*, std::array<size_t, 2>> esperado[] = {
        {"SUC1", {1, 0}}, {"SUC2", {1, 0}}, {"CENTRAL", {0, 1}}};
    for (const auto& [base, filas] : esperado) {
        EXPECT_EQ(EnDestino(base, "SELECT * FROM V_TA_UNIDAD WHERE IDUNIDAD = 'ZZ  '").size(), filas[0]) << base;
        EXPECT_EQ(EnDestino(base, "SELECT * FROM V_TA_TipoArticulo WHERE IDTIPO = 'T9  '").size(), filas[1])
            << base;
    }
    EXPECT_EQ(Contar("AUX_ERR"), 0);
}

TEST_F(ReplicacionTest, ColumnListOfATargetTable) {
    auto& principal = database::gDBPrincipal();
    principal.gDBName.clear();  // the catalog of the connection itself
    // Filled beforehand to show that the call replaces the text and does not add to it.
    std::string tipos = "previo";
    const std::string lista =
        session::VerificaCampos("TormiralCAB", principal, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", true, tipos,
                                 "nombre");
    // The columns named in the call are left out of the list, and the argument true puts brackets
    // around the rest. The type codes follow the same order, one for each listed column, so the
    // two lists can be read side by side.
    EXPECT_EQ(lista, "[IDLISTA],[TIPOLISTA],[GRUPO],[ACTUALIZABASE]");
    EXPECT_EQ(tipos, "129,129,200,11");
    EXPECT_EQ(session::VerificaCampos("V_TA_UNIDAD", principal, "", "", "", "", false, tipos, ""),
              "IDUNIDAD,DESCRIPCION");
    EXPECT_EQ(tipos, "129,200");
    // A table that does not exist gives an empty list and also empties tipos, so the codes of the
    // previous table do not linger.
    EXPECT_EQ(session::VerificaCampos("NO_EXISTE", principal, "", "", "", "", false, tipos, ""), "");
    EXPECT_EQ(tipos, "");
}

TEST(SeleccionReplicacion, BuildsTheSelectionFromConditionAndKeyValues) {
    // The position of a value decides its column: for Tormiral the empty first value is skipped
    // and the second still becomes TipoLista. A condition comes before the key values, joined to
    // them by AND, and keeps its own leading blank, hence the two blanks after WHERE. A condition
    // that already starts with "where" gets no second one. With neither condition nor values the
    // result is empty, the case in which ActualizaGEmpresas refuses to delete.
    struct Caso {
        const char* tabla;
        std::array<std::string, 6> valores;
        const char* condicion;
        const char* esperado;
    } casos[] = {
        {"S_TA_EQUIV", {"'A1'", "'UN'"}, "", " WHERE IDARTICULO = 'A1' AND IDUNIDAD = 'UN'"},
        {"Quendaril", {"'A1'"}, " DESCRIPCION IS NULL", " WHERE  DESCRIPCION IS NULL AND IDARTICULO = 'A1'"},
        {"Quendaril", {}, " where IDARTICULO = 'X'", " where IDARTICULO = 'X'"},
        {"Tormiral_BORRADOR", {"'A1'"}, "", " WHERE IDARTICULO = 'A1'"},
        {"Tormiral", {"", "'V'"}, "", " WHERE TipoLista = 'V'"},
        {"Quendaril", {}, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        // The values are passed as a bare pointer without a length, so the array behind it is kept
        // at six entries, as in the other calls here.
        EXPECT_EQ(session::SeleccionReplicacion(c.tabla, c.valores.data(), c.condicion), c.esperado);
    }
}

}  // namespace
