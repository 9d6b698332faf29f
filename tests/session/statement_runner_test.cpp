// The transactional runner on the demo database: a save of several statements
// that commits, the same save failing on a duplicate key and leaving nothing,
// the error row, the operator's explanation, the silencing flags, refused
// lists; the literal chosen by the column's type; the save-error explanation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/scripted_operator.h"
#include "platform/vb/error.h"
#include "session/statement_builder.h"
#include "session/statement_runner.h"
#include "support/test_db.h"

using namespace session;
using sessiontest::ConBaseDeDatos;
namespace ui = platform::ui;

namespace {

// Fixture that gives each test its own pair of small tables, an empty field/value list and a
// private log folder. Tests queue pairs into the global gParesCampoValor(), let ArmaSentenciaSQL
// turn them into statements, run the list through Ejecutar, and check the outcome with Articulos()
// and AuxErr(). Both of these read through directa_, while the runner works on
// gDBPrincipal().gCnn. Boxes the runner shows are answered from op_, so the answer has to be
// queued before the call.
class StatementRunnerTest : public ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // The columns are chosen for the failures they can provoke: Codigo repeats a primary key
        // (2627), an explicit Null in Rubro is refused despite its default (515), a negative
        // Precio breaks the CHECK (547), and a long text overflows Corto (8152). The varchar
        // widths also matter to ColumnLiteralByTheColumnsType, so changing one changes the
        // literals expected there.
        Ejecuta(
            "CREATE TABLE ArticulosPrueba ("
            " Codigo varchar(25) NOT NULL,"
            " Descripcion varchar(60) NULL,"
            " Corto varchar(5) NULL,"
            " Precio money NULL,"
            " FechaAlta datetime NULL,"
            " Activo bit NULL,"
            " Stock int NULL,"
            " Rubro varchar(4) NOT NULL DEFAULT ('0'),"
            " Password varchar(50) NULL,"
            " CONSTRAINT PK_ArticulosPrueba PRIMARY KEY (Codigo),"
            " CONSTRAINT CK_ArticulosPrueba_Precio CHECK (Precio >= 0))");
        // This row is the baseline of most tests: after a rollback Articulos() must read
        // "B=borrar@1|" again.
        Ejecuta("INSERT INTO ArticulosPrueba (Codigo, Descripcion, Precio) VALUES ('B', 'borrar', 1)");
        Ejecuta("CREATE TABLE UnicosPrueba (Id int NOT NULL PRIMARY KEY, Nombre varchar(20) NOT NULL)");
        // Uniqueness of Nombre comes from an index and not from a constraint, because the two
        // report different numbers: 2601 here, 2627 for a primary key.
        Ejecuta("CREATE UNIQUE INDEX IX_UnicosPrueba_Nombre ON UnicosPrueba (Nombre)");
        Ejecuta("INSERT INTO UnicosPrueba (Id, Nombre) VALUES (1, 'uno')");
        // The pair list is global, so pairs left by an earlier test would otherwise be there when
        // this one builds its first statement.
        gParesCampoValor().clear();
        // RegistraError writes its log into the folder of QUENDARIL_LOGS: keep it in the test's.
        for (const char* v : {"QUENDARIL_LOGS", "TEMP", "TMP", "temp", "tmp"}) {
            const char* previo = std::getenv(v);
            // The old value is copied into a string before setenv, which may invalidate the
            // pointer getenv returned. nullopt records a variable that was not set, which is
            // different from one set to an empty text.
            entorno_.emplace_back(v, previo ? std::optional<std::string>(previo) : std::nullopt);
            setenv(v, carpeta_.path().c_str(), 1);
        }
    }

    void TearDown() override {
        // Restores the environment while carpeta_ still exists, since members are destroyed after
        // TearDown. Variables that were not set before are removed and not left empty.
        for (const auto& [nombre, valor] : entorno_) {
            if (valor) setenv(nombre.c_str(), valor->c_str(), 1);
            else unsetenv(nombre.c_str());
        }
        gParesCampoValor().clear();
        ConBaseDeDatos::TearDown();
    }

    // The insert of an article: code, description with its apostrophes, price.
    void Alta(std::vector<std::string>& sentencias, const std::string& codigo, const std::string& descripcion,
              const std::string& precio) {
        std::string sinCondicion;
        // Only the first pair of a statement passes true as the last argument; the pairs that
        // follow it pass false and join the same statement.
        AgregaCampoValor("Codigo", codigo, kTexto, true);
        AgregaCampoValor("Descripcion", descripcion, kTexto, false);
        AgregaCampoValor("Precio", precio, kImporte, false);
        // The fourth argument selects the kind of statement: false gives an INSERT, which needs no
        // condition, and true, as in Cambio, gives an UPDATE with its WHERE.
        ArmaSentenciaSQL(gParesCampoValor(), sentencias, "ArticulosPrueba", false, sinCondicion, false);
    }

    void Cambio(std::vector<std::string>& sentencias, const std::string& codigo, const std::string& descripcion,
                const std::string& precio) {
        // The code is pasted between apostrophes without escaping, so callers must pass codes that
        // contain none. The description goes through AgregaCampoValor and may contain them.
        std::string condicion = "Codigo = '" + codigo + "'";
        AgregaCampoValor("Descripcion", descripcion, kTexto, true);
        AgregaCampoValor("Precio", precio, kImporte, false);
        ArmaSentenciaSQL(gParesCampoValor(), sentencias, "ArticulosPrueba", true, condicion, false);
    }

    static void Baja(std::vector<std::string>& sentencias, const std::string& codigo) {
        sentencias.push_back("DELETE FROM ArticulosPrueba WHERE Codigo = '" + codigo + "'");
        // Ends the list with an empty entry, the same shape a list has when it starts as
        // vector(1), so another Alta can follow. The runner skips entries that remain empty.
        sentencias.emplace_back();
    }

    // Codes and descriptions of the table, "code=description|…" in code order.
    std::string Articulos() {
        ado::Recordset rs;
        rs.Open("SELECT Codigo, Descripcion, Precio FROM ArticulosPrueba ORDER BY Codigo", directa_);
        std::string s;
        for (; !rs.Eof(); rs.MoveNext())
            s += rs("Codigo").GetValue().AsText() + "=" + rs("Descripcion").GetValue().AsText() + "@" +
                 rs("Precio").GetValue().AsText() + "|";
        return s;
    }

    // AuxErr() fills this by position, so the order of the fields must stay that of the braces
    // there: five texts, then the error number.
    struct FilaAuxErr {
        std::string proceso, fecha, descripcion, sql, usuario;
        long error = 0;
    };
    std::vector<FilaAuxErr> AuxErr() {
        ado::Recordset rs;
        // Ordering by ID puts the rows in the order they were written, so filas[0] is the first
        // failure of the test.
        rs.Open("SELECT * FROM AUX_ERR ORDER BY ID", directa_);
        std::vector<FilaAuxErr> filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas.push_back({rs("Proceso").GetValue().AsText(), rs("fecha").GetValue().AsText(),
                             rs("Descripcion").GetValue().AsText(), rs("sql").GetValue().AsText(),
                             rs("Usuario").GetValue().AsText(), static_cast<long>(rs("Error").GetValue().ToInt())});
        return filas;
    }

    // The runner with the arguments of the item saves.
    struct Resultado {
        // The starting values are markers the runner is not expected to write: success sets numero
        // to 0, so -1 means untouched, and "<sin tocar>" shows that a text was left alone.
        bool fallo = false;
        long numero = -1;
        std::string lote = "<sin tocar>";
        std::string texto = "<sin tocar>";
    };
    Resultado Ejecutar(const std::vector<std::string>& sentencias, bool ignoraDuplicado = false,
                       bool ignoraReferencia = false, bool mostrar = true) {
        // A new Resultado for each run keeps the markers meaningful; reusing one would let the
        // output of an earlier run pass for the current one.
        Resultado r;
        GActualizarDatoScript(sentencias, r.fallo, r.numero, ignoraDuplicado, ignoraReferencia, r.lote, r.texto,
                              mostrar);
        return r;
    }

    testsupport::TestFolder carpeta_;
    std::vector<std::pair<std::string, std::optional<std::string>>> entorno_;
};

}  // namespace

TEST_F(StatementRunnerTest, SaveOfFiveStatementsCommitsAndTheSameSaveWithADuplicateKeyLeavesNothing) {
    // Insert, insert, update, insert, delete: every kind of statement of a save.
    std::vector<std::string> guardar(1);
    Alta(guardar, "A", "alfa", "10");
    // The price is typed with a decimal comma on purpose; kImporte must turn 30,5 into 30.5, or
    // the comma would split the VALUES list in two.
    Alta(guardar, "C", "charlie", "30,5");
    // Updates the row inserted two statements earlier, so it works only if the statements run in
    // list order on one connection.
    Cambio(guardar, "A", "5 o'clock", "12.25");
    Alta(guardar, "D", "delta", "40");
    Baja(guardar, "B");

    Resultado r = Ejecutar(guardar);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.numero, 0);
    // A successful run reports through fallo and numero and does not write the error text.
    EXPECT_EQ(r.texto, "<sin tocar>");
    // The batch text opens with BEGIN TRANSACTION and two bare carriage returns, puts one more
    // before each statement and one at the end. It contains no COMMIT, although the run does
    // commit.
    EXPECT_EQ(r.lote,
              "BEGIN TRANSACTION \r\r"
              "\rINSERT INTO ArticulosPrueba (Codigo,Descripcion,Precio) VALUES ('A','alfa',10)"
              "\rINSERT INTO ArticulosPrueba (Codigo,Descripcion,Precio) VALUES ('C','charlie',30.5)"
              "\rUPDATE ArticulosPrueba SET Descripcion = '5 o''clock',Precio = 12.25  WHERE Codigo = 'A'"
              "\rINSERT INTO ArticulosPrueba (Codigo,Descripcion,Precio) VALUES ('D','delta',40)"
              "\rDELETE FROM ArticulosPrueba WHERE Codigo = 'B'"
              "\r");
    EXPECT_EQ(Articulos(), "A=5 o'clock@12.25|C=charlie@30.5|D=delta@40|");
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_TRUE(AuxErr().empty());

    // The same kind of save again; its fourth statement repeats the key A.
    const std::string antes = Articulos();
    std::vector<std::string> fallida(1);
    // The first three statements are valid and touch three different rows, so if any of them
    // survived the failure of the fourth, the comparison with antes would show it.
    Alta(fallida, "E", "eco", "50");
    Cambio(fallida, "C", "cambiado", "31");
    Baja(fallida, "D");
    Alta(fallida, "A", "repetido", "1");
    // Follows the failing statement, so the comparison also catches work done after the error.
    Alta(fallida, "F", "foxtrot", "60");

    op_.AnswerMsgBox(ui::vbOK)
        .Title("Clave Duplicada")
        .Style(ui::vbOKOnly + ui::vbCritical)
        .TextContains("La grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente");
    r = Ejecutar(fallida);

    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.numero, 2627);
    EXPECT_THAT(r.texto, testing::StartsWith("2627 : Violation of PRIMARY KEY constraint"));
    EXPECT_THAT(r.texto, testing::EndsWith("\r\n"));
    EXPECT_EQ(Articulos(), antes);  // nothing of the list remains
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    // Once the box has been shown, the runner clears the provider errors from the connection. With
    // the box suppressed they stay, as ARunInsideTheCallersTransactionJoinsIt checks.
    EXPECT_EQ(database::gDBPrincipal().gCnn.GetErrors().Count(), 0);

    const auto filas = AuxErr();
    // The error row outlives the rollback of the save, because it is written after it.
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].error, 2627);
    EXPECT_EQ(filas[0].proceso, "quendaril");
    EXPECT_EQ(filas[0].usuario, "ADMIN");
    // The logged SQL equals the batch here because no statement touches a Password column; with
    // one, the two differ.
    EXPECT_EQ(filas[0].sql, r.lote);
    EXPECT_THAT(filas[0].descripcion, testing::StartsWith("2627 : Violation of PRIMARY KEY constraint"));
    EXPECT_THAT(filas[0].fecha, testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}"));

    ASSERT_EQ(op_.Asked().size(), 1u);
    // The box writes number and text with a dash, "2627 - ", while the returned text uses a colon,
    // "2627 : ". Code that parses one cannot be used on the other.
    EXPECT_THAT(op_.Asked()[0].text, testing::StartsWith("Descripcion del Error: 2627 - Violation of PRIMARY KEY"));
}

TEST_F(StatementRunnerTest, TheSaveRunsInOneTransactionOnTheOdbcBackEndToo) {
    // The instance opened by the fixture has to be released before AbrirPrincipal opens the same
    // database file with the ODBC connection string.
    database::LiberaInstancias();
    AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");

    std::vector<std::string> fallida(1);
    Alta(fallida, "E", "eco", "50");
    Baja(fallida, "B");
    // Repeats the key inserted by the first statement of this same list, so the failure depends on
    // the transaction seeing its own work.
    Alta(fallida, "E", "otra vez", "1");
    op_.AnswerMsgBox(ui::vbOK).Style(ui::vbOKOnly + ui::vbCritical);
    Resultado r = Ejecutar(fallida);
    EXPECT_TRUE(r.fallo);
    // The exact number is not fixed for this back end, and the box above is matched by its style
    // alone.
    EXPECT_NE(r.numero, 0);
    EXPECT_EQ(Articulos(), "B=borrar@1|");
    EXPECT_EQ(AuxErr().size(), 1u);

    std::vector<std::string> buena(1);
    Alta(buena, "E", "eco", "50");
    Baja(buena, "B");
    // A good save on the same connection shows that the failed one left no open transaction
    // behind.
    r = Ejecutar(buena);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(Articulos(), "E=eco@50|");
}

TEST_F(StatementRunnerTest, NothingToRunLeavesTheOutputsAlone) {
    Resultado r;
    r.fallo = true;
    r.numero = 77;
    // Entries made of spaces count as empty too. With nothing left to run, fallo is still reset to
    // false, while the number and both texts keep what the caller had in them.
    GActualizarDatoScript({"", "   ", "", "  "}, r.fallo, r.numero, false, false, r.lote, r.texto, true);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.numero, 77);
    EXPECT_EQ(r.lote, "<sin tocar>");
    EXPECT_EQ(r.texto, "<sin tocar>");
}

TEST_F(StatementRunnerTest, BatchTextSkipsEmptyEntries) {
    const std::string s1 = "UPDATE ArticulosPrueba SET Stock = 1";
    const std::string s2 = "UPDATE ArticulosPrueba SET Stock = 2";
    Resultado r = Ejecutar({"", s1, "", "  ", s2, ""});
    EXPECT_FALSE(r.fallo);
    // The skipped entries leave no trace, not even an extra carriage return: the text is the same
    // as for a list of just s1 and s2.
    EXPECT_EQ(r.lote, "BEGIN TRANSACTION \r\r\r" + s1 + "\r" + s2 + "\r");
}

TEST_F(StatementRunnerTest, EveryProviderErrorIsListedAndShown) {
    std::vector<std::string> lista(1);
    Alta(lista, "B", "uno", "1");
    Alta(lista, "X", "bien", "1");
    // The second error can come only from this third statement, so the run goes on past the first
    // failure and gathers the errors before it rolls back. That is also why X, valid in itself,
    // must be missing at the end.
    Alta(lista, "B", "dos", "2");
    op_.AnswerMsgBox(ui::vbOK).Title("Clave Duplicada");
    Resultado r = Ejecutar(lista);
    EXPECT_TRUE(r.fallo);
    // Two errors, two lines: none is left out.
    EXPECT_THAT(r.texto, testing::MatchesRegex("2627 : [^\r]*\r\n2627 : [^\r]*\r\n"));
    ASSERT_EQ(op_.Asked().size(), 1u);
    const std::string& texto = op_.Asked()[0].text;
    // "[^\r]*" cannot cross a line end, so the pattern demands exactly two error lines. The
    // heading appears once, before the first of them.
    EXPECT_THAT(texto, testing::MatchesRegex("Descripcion del Error: 2627 - [^\r]*\r\n2627 - [^\r]*\r\n\r\n"
                                             "La grabacion se ha cancelado.*"));
    EXPECT_EQ(Articulos(), "B=borrar@1|");
}

TEST_F(StatementRunnerTest, FailuresByKindShowTheirExplanationOrTheGeneralBox) {
    // Duplicate keys and refused NULLs get a box with their own title and the heading "Descripcion
    // del Error"; the other numbers fall to the general box, whose text starts with number and
    // colon. The 'UNO' case has a new Id, so it fails on the index alone, where it equals 'uno'
    // without regard to case. 'demasiado largo' has 15 characters for a column of 5.
    struct Caso {
        const char* nombre;
        std::string sentencia;
        long nativo;
        const char* titulo;
        const char* inicio;
    } casos[] = {
        {"NULL refused", "INSERT INTO ArticulosPrueba (Codigo, Rubro) VALUES ('N', Null)", 515,
         "Error en conversion de datos - NULOS NO PERMITIDO", "Descripcion del Error: 515 - "},
        {"constraint", "UPDATE ArticulosPrueba SET Precio = -1 WHERE Codigo = 'B'", 547, "Aviso al Operador!",
         "547 : "},
        {"unique index", "INSERT INTO UnicosPrueba (Id, Nombre) VALUES (2, 'UNO')", 2601, "Clave Duplicada",
         "Descripcion del Error: 2601 - "},
        {"truncation", "UPDATE ArticulosPrueba SET Corto = 'demasiado largo' WHERE Codigo = 'B'", 8152,
         "Aviso al Operador!", "8152 : "},
        {"missing table", "UPDATE NoExiste SET A = 1", 208, "Aviso al Operador!", "208 : "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<std::string> lista(1);
        // A valid insert ahead of the failing statement gives the rollback something to undo; Z
        // must not appear afterwards.
        Alta(lista, "Z", "antes del error", "1");
        lista.push_back(c.sentencia);
        op_.AnswerMsgBox(ui::vbOK).Title(c.titulo).Style(ui::vbOKOnly + ui::vbCritical).TextContains(c.inicio);
        // Error rows pile up over the loop because the rollbacks do not remove them, so each case
        // compares with the count taken just before it.
        const size_t filas = AuxErr().size();
        Resultado r = Ejecutar(lista);
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.numero, c.nativo);
        EXPECT_EQ(Articulos(), "B=borrar@1|");
        EXPECT_EQ(AuxErr().size(), filas + 1);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
}

TEST_F(StatementRunnerTest, SilencingFlagsKeepRollbackAndErrorRowButShowNothing) {
    {
        std::vector<std::string> lista(1);
        Alta(lista, "Q", "nuevo", "1");
        Alta(lista, "B", "repetido", "1");
        // No answer is queued because no box is expected. The silenced error still counts as a
        // failure, but its text comes back without the "2627 : " prefix.
        Resultado r = Ejecutar(lista, /*ignoraDuplicado=*/true);
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.numero, 2627);
        EXPECT_THAT(r.texto, testing::StartsWith("Violation of PRIMARY KEY constraint"));
        EXPECT_THAT(r.texto, testing::Not(testing::HasSubstr("2627 :")));
    }
    {
        std::vector<std::string> lista(1);
        Alta(lista, "Q", "nuevo", "1");
        lista.push_back("UPDATE ArticulosPrueba SET Precio = -5 WHERE Codigo = 'B'");
        // The reference flag covers 547, the number a broken CHECK also reports, so a negative
        // price is enough to test it.
        Resultado r = Ejecutar(lista, false, /*ignoraReferencia=*/true);
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.numero, 547);
        EXPECT_THAT(r.texto, testing::Not(testing::HasSubstr("547 :")));
    }
    {
        // The duplicate-key flag does not silence another error.
        std::vector<std::string> lista(1);
        lista.push_back("UPDATE ArticulosPrueba SET Precio = -5 WHERE Codigo = 'B'");
        op_.AnswerMsgBox(ui::vbOK).Title("Aviso al Operador!");
        Resultado r = Ejecutar(lista, true, false);
        EXPECT_TRUE(r.fallo);
    }
    {
        // Without the message flag nothing is shown either.
        std::vector<std::string> lista(1);
        Alta(lista, "B", "repetido", "1");
        Resultado r = Ejecutar(lista, false, false, /*mostrar=*/false);
        EXPECT_TRUE(r.fallo);
        // Turning the boxes off with mostrar keeps the number prefix in the text, unlike the two
        // silencing flags.
        EXPECT_THAT(r.texto, testing::StartsWith("2627 : "));
    }
    EXPECT_EQ(Articulos(), "B=borrar@1|");
    // One row for each of the four blocks: silencing affects what the operator sees, not what is
    // recorded.
    EXPECT_EQ(AuxErr().size(), 4u);
}

TEST_F(StatementRunnerTest, AListWithAConditionThatCouldNotBeBuiltIsRefusedWhole) {
    std::vector<std::string> lista(1);
    Alta(lista, "Q", "nuevo", "1");
    // With no values to compare there is no condition to build, and a DELETE without one could
    // reach the whole table. The text returned here must therefore make the runner refuse the
    // list.
    const std::string condicion = ArmaCondicionValores(" Codigo ", "=", {}, " OR ", "'", false, false);
    lista.push_back("DELETE FROM ArticulosPrueba WHERE " + condicion);
    op_.AnswerMsgBox(ui::vbOK).Title("Aviso al Operador!").TextContains("condicion");
    Resultado r = Ejecutar(lista);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.numero, 5);
    // Q is missing although its insert came first and was valid: the refusal applies to the
    // complete list, not just to the statement with the bad condition.
    EXPECT_EQ(Articulos(), "B=borrar@1|");
    EXPECT_EQ(AuxErr().size(), 1u);
}

TEST_F(StatementRunnerTest, PasswordsNeverReachTheErrorRow) {
    std::vector<std::string> lista(1);
    std::string cond;
    AgregaCampoValor("Codigo", "B", kTexto, true);
    // The apostrophe is doubled in the statement, giving 's3cr''eto'. Masking must read the
    // doubled mark as part of the literal; stopping at the first one would leave the tail of the
    // password in the row.
    AgregaCampoValor("Password", "s3cr'eto", kTexto, false);
    ArmaSentenciaSQL(gParesCampoValor(), lista, "ArticulosPrueba", false, cond, false);
    // Puts a password in a SET clause as well, since it has to be masked there and in a VALUES
    // list. The repeated key B of the insert makes the run fail and so produces the error row.
    lista.push_back("UPDATE ArticulosPrueba SET Password = 'otro-s3creto' WHERE Codigo = 'B'");
    op_.AnswerMsgBox(ui::vbOK).Title("Clave Duplicada");
    Resultado r = Ejecutar(lista);
    EXPECT_TRUE(r.fallo);
    EXPECT_THAT(r.lote, testing::HasSubstr("s3cr''eto"));  // the batch itself is whole
    const auto filas = AuxErr();
    ASSERT_EQ(filas.size(), 1u);
    // Both passwords contain "s3cr", so this one check covers the two statements.
    EXPECT_THAT(filas[0].sql, testing::Not(testing::HasSubstr("s3cr")));
    EXPECT_THAT(filas[0].sql, testing::HasSubstr("(Codigo,Password) VALUES ('B','***')"));
    EXPECT_THAT(filas[0].sql, testing::HasSubstr("SET Password = '***' WHERE"));
}

TEST_F(StatementRunnerTest, ColumnLiteralByTheColumnsType) {
    ado::Recordset rs;
    // The condition is never true, so the recordset has no rows but still carries the column types
    // and widths that decide each literal.
    database::gDBPrincipal().AbrirRecordset("SELECT * FROM ArticulosPrueba WHERE 1 = 0", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    // Empty input depends on the type: Null for text and dates, 0 for money, '0' for a bit. Below
    // width 30 text is padded to the column: "123" goes to the right after 22 spaces, "AB" to the
    // left with 23 after it. A bit is '0' for "no", "Falso" or nothing, and '1' for other text,
    // even "x". A date without a time becomes yyyymmdd, and one with a time the form with a T.
    struct Caso {
        const char* columna;
        const char* valor;
        const char* literal;
    } casos[] = {
        {"Codigo", "123", "'                      123'"},   // text below 30: fixed width of 25
        {"Codigo", "AB", "'AB                       '"},
        {"Codigo", "  ", "Null"},
        {"Descripcion", "  5 o'clock  ", "'  5 o''clock  '"},  // 30 and more: as typed
        {"Descripcion", "", "Null"},
        {"Precio", "12,5", "12.5"},
        {"Precio", "", "0"},
        {"Stock", "7", "7"},
        {"Activo", "si", "'1'"},
        {"Activo", "x", "'1'"},
        {"Activo", "no", "'0'"},
        {"Activo", "Falso", "'0'"},
        {"Activo", "", "'0'"},
        {"FechaAlta", "15/03/2024", "'20240315'"},
        {"FechaAlta", "15/03/24 10:30", "'2024-03-15T10:30:00'"},
        {"FechaAlta", "2024-03-15", "'20240315'"},
        {"FechaAlta", " ", "Null"},
        {"[Precio]", "3", "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " <- " + c.valor);
        // A fresh copy is needed because the call writes the cleaned column name back: "[Precio]"
        // returns as "Precio".
        std::string columna = c.columna;
        ValorSQLSegunCampo(rs, columna, c.valor, true);
        // Passing true starts the pair list again, so one pair remains however many cases ran
        // before.
        ASSERT_EQ(gParesCampoValor().size(), 1u);
        EXPECT_EQ(gParesCampoValor()[0].Valor, c.literal);
        EXPECT_EQ(gParesCampoValor()[0].Campo, columna);
        EXPECT_EQ(columna.find('['), std::string::npos);
    }

    // An impossible date is refused with a message that names the column.
    for (const char* malo : {"31/02/2024", "hoy", "32/01/2024", "15/13/2024"}) {
        SCOPED_TRACE(malo);
        std::string columna = "FechaAlta";
        try {
            ValorSQLSegunCampo(rs, columna, malo, true);
            // Records the failure without leaving the loop, so the remaining dates are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), kErrorConversion);
            EXPECT_THAT(e.Description(), testing::HasSubstr("FechaAlta"));
            EXPECT_THAT(e.Description(), testing::HasSubstr(malo));
        }
    }

    // The save's handler hands that error to ExplicaErrorGrabacion, which names the field.
    try {
        std::string columna = "FechaAlta";
        // The loop above has already shown that this date throws, so the checks in the handler do
        // run.
        ValorSQLSegunCampo(rs, columna, "31/02/2024", true);
    } catch (const vb::Error& e) {
        op_.AnswerMsgBox(ui::vbOK)
            .Title("Error en conversion de datos")
            .TextContains("2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: FechaAlta");
        EXPECT_EQ(ExplicaErrorGrabacion({e.Number(), e.Description(), e.Source()}, "FechaAlta"), 0);
    }

    // A column the recordset lacks fails to the caller.
    std::string falta = "NoEsta";
    // The name is passed as a variable because the parameter is written back to.
    EXPECT_THROW(ValorSQLSegunCampo(rs, falta, "1", true), vb::Error);

    // Under Halvorest the picture path column is written as Fotografia.
    Ejecuta("CREATE TABLE FotosPrueba (Codigo varchar(25) NOT NULL PRIMARY KEY, Fotografia varchar(255) NULL)");
    ado::Recordset fotos;
    database::gDBPrincipal().AbrirRecordset("SELECT * FROM FotosPrueba", fotos);
    // The name of the executable is global state that decides the column alias. It is set back
    // below, both for the opposite case and because error rows record it.
    database::NombreEjecutable() = "HALVOREST";
    std::string columna = "[RutaImagen]";
    ValorSQLSegunCampo(fotos, columna, "C:\\Imagenes\\a.jpg", true);
    EXPECT_EQ(columna, "Fotografia");
    EXPECT_EQ(gParesCampoValor()[0].Valor, "'C:\\Imagenes\\a.jpg'");
    database::NombreEjecutable() = "quendaril";
    columna = "RutaImagen";
    // Under the usual name the column stays RutaImagen, which FotosPrueba does not have, so the
    // call fails like any unknown column.
    EXPECT_THROW(ValorSQLSegunCampo(fotos, columna, "x", true), vb::Error);
}

TEST_F(StatementRunnerTest, SaveErrorExplanations) {
    auto& db = database::gDBPrincipal();
    const std::string consejo =
        "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
        "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: Costo";

    // Conversion error of the program: the advice; provider errors stay.
    db.EjecutaConsultaSQL("INSERT INTO ArticulosPrueba (Codigo) VALUES ('B')");
    // The failed insert is there just to leave provider errors on the connection;
    // EjecutaConsultaSQL does not throw for it.
    ASSERT_GT(db.gCnn.GetErrors().Count(), 0);
    op_.AnswerMsgBox(ui::vbOK).Text(consejo).Title("Error en conversion de datos").Style(ui::vbCritical);
    // The program's conversion error takes precedence over the duplicate key still waiting on the
    // connection, which stays there for the next step.
    EXPECT_EQ(ExplicaErrorGrabacion({3421, "tipo", "ADODB"}, "Costo"), 0);
    EXPECT_GT(db.gCnn.GetErrors().Count(), 0);

    // A duplicate key on the connection: its box, then the errors are gone.
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Clave Duplicada")
        .Style(ui::vbCritical)
        .TextContains("Descripcion del Error: 2627 - Violation of PRIMARY KEY");
    // This number is the same one passed for the refused NULL below, yet the boxes differ: the
    // choice follows the native error on the connection, 2627 here and 515 there.
    EXPECT_EQ(ExplicaErrorGrabacion({-2147217873, "dup", "Microsoft OLE DB Provider for SQL Server"}, "Codigo"), 0);
    EXPECT_EQ(db.gCnn.GetErrors().Count(), 0);

    // A NULL refused.
    db.EjecutaConsultaSQL("INSERT INTO ArticulosPrueba (Codigo, Rubro) VALUES ('N', Null)");
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Error en conversion de datos - NULOS NO PERMITIDO")
        .TextContains("Descripcion del Error: 515 - ");
    EXPECT_EQ(ExplicaErrorGrabacion({-2147217873, "null", "x"}, "Rubro"), 0);
    // The list must be empty at this point, or the cases that follow would be explained by this
    // old error instead of reaching the general box.
    EXPECT_EQ(db.gCnn.GetErrors().Count(), 0);

    // Anything else goes to the operator box of the error reporter.
    struct Caso {
        // The answer comes back as the result, in Visual Basic's button values: Abort 3, Retry 4,
        // Ignore 5. The explained errors above return 0, so a caller can tell them apart.
        int respuesta;
        int resultado;
    } casos[] = {{ui::vbRetry, 4}, {ui::vbIgnore, 5}, {ui::vbAbort, 3}};
    for (const auto& c : casos) {
        op_.AnswerMsgBox(c.respuesta).TextContains("Ha ocurrido el Siguiente Error (13) Type mismatch");
        EXPECT_EQ(ExplicaErrorGrabacion({13, "Type mismatch", "quendaril"}, "Costo"), c.resultado);
    }
    EXPECT_THAT(op_.Asked().back().title, testing::HasSubstr("Actualizar Datos"));
    // The reporter's log must land in the test's folder, where SetUp pointed QUENDARIL_LOGS; being
    // able to open it proves it was written there.
    std::ifstream log(carpeta_.file("BVERR.LOG"));
    EXPECT_TRUE(log.good());
}

TEST_F(StatementRunnerTest, NoStatementRunsWithoutItsTransaction) {
    ado::sqlite_faults::BreakLink(db_.path());
    std::vector<std::string> lista(1);
    Alta(lista, "Q", "nuevo", "1");
    // The transaction cannot begin: the operator is asked and gives up.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("Ha ocurrido el Siguiente Error");
    Resultado r = Ejecutar(lista);
    // The fault is lifted before the checks, which read the same database file, and so that it
    // does not reach later tests.
    ado::sqlite_faults::Reset();
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.numero, 11);
    EXPECT_EQ(Articulos(), "B=borrar@1|");
    ASSERT_FALSE(op_.Asked().empty());
    // The title names the runner itself, since the failure occurs before any statement of the list
    // is sent.
    EXPECT_THAT(op_.Asked()[0].title, testing::HasSubstr("GActualizarDatoScript"));
    const auto filas = AuxErr();
    ASSERT_EQ(filas.size(), 1u);
    // The failure is recorded even though no transaction was ever opened.
    EXPECT_EQ(filas[0].error, 11);
}

// Inside a transaction its caller opened, the runner joins it: nothing is
// committed until the caller commits; a failure rolls back the caller's own
// statements too, and without its box leaves the errors for the caller.
TEST_F(StatementRunnerTest, ARunInsideTheCallersTransactionJoinsIt) {
    auto& db = database::gDBPrincipal();
    std::vector<std::string> lista(1);
    Alta(lista, "J", "junto", "7");

    db.IniciaTransaccion();
    db.EjecutaConsultaSQL("INSERT INTO ArticulosPrueba (Codigo, Descripcion, Precio) VALUES ('P', 'propio', 1)");
    Resultado r = Ejecutar(lista);
    EXPECT_FALSE(r.fallo);
    EXPECT_TRUE(db.gCnn.InTransaction());  // the caller's, still open
    // If the runner had committed on its own, J would survive this rollback.
    db.gCnn.RollbackTrans();
    EXPECT_EQ(Articulos(), "B=borrar@1|");  // the joined run went with it

    db.IniciaTransaccion();
    db.EjecutaConsultaSQL("INSERT INTO ArticulosPrueba (Codigo, Descripcion, Precio) VALUES ('P', 'propio', 1)");
    std::vector<std::string> repetida(1);
    Alta(repetida, "K", "kilo", "8");
    Alta(repetida, "B", "repetido", "9");
    r = Ejecutar(repetida, false, false, /*mostrar=*/false);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.numero, 2627);
    // After a failure the caller's transaction is already closed, so the caller must look at fallo
    // before it tries to commit.
    EXPECT_FALSE(db.gCnn.InTransaction());
    EXPECT_EQ(Articulos(), "B=borrar@1|");  // the caller's own row too
    ASSERT_GT(db.gCnn.GetErrors().Count(), 0);
    EXPECT_EQ(db.gCnn.GetErrors()[0].nativeError, 2627);
    EXPECT_EQ(AuxErr().size(), 1u);  // written after the rollback, so it stays
    EXPECT_TRUE(op_.Asked().empty());
}
