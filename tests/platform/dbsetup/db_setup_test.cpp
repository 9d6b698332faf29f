/*
 * Checks the demo database and the code that builds it from SQL scripts. Most tests take a private
 * copy from TestDatabase, open it, and run statements of the kind the program issues, so schema,
 * demo rows and SQL Server compatibility are tested together. The others write small script
 * folders into a TestFolder and call DatabaseScripts or BuildDatabase directly, to check script
 * order, failure and replacement. NativeErrorOf and CountOf carry most of the checks: the first
 * tells whether and how a statement failed, the second what it left behind.
 */
#include "platform/dbsetup/db_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/ado.h"
#include "support/test_db.h"

namespace {
namespace fs = std::filesystem;
using testsupport::TestDatabase;
using testsupport::TestFolder;

std::string Upper(std::string s) {
    // toupper is undefined for negative values, so each char passes through unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void WriteFile(const std::string& path, const std::string& text) {
    // Creates the missing folders, so a test can name a nested path such as "schema/010_a.sql"
    // directly. Binary mode keeps the line ends as written.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Native number of the first provider error a statement raises; nullopt when it runs.
std::optional<long> NativeErrorOf(ado::Connection& conn, const std::string& sql) {
    try {
        conn.Execute(sql);
    } catch (const ado::Error&) {
        // A failure without a provider error gives -1, so it can't be mistaken for success, which
        // is nullopt. Exceptions of other types pass through and fail the test.
        if (conn.GetErrors().Count() == 0) return -1;
        return conn.GetErrors()[0].nativeError;
    }
    return std::nullopt;
}

// Reads the first column of the first row, so the statement must return a row. SELECT COUNT(*)
// without grouping gives one even when nothing matches.
long CountOf(ado::Connection& conn, const std::string& sql) {
    ado::Recordset rs = conn.Execute(sql);
    return static_cast<long>(rs(0L).GetValue().ToInt());
}

// Every table the session, company and replication code reads or writes, with
// its primary key in key order.
struct TableKey {
    const char* table;
    std::vector<std::string> key;
};
// Key columns are written in upper case because the test upper-cases what the backend returns
// before comparing. Table names keep their mixed case, and the test derives the upper-case form
// itself.
const std::vector<TableKey> kTables = {
    {"TA_CONFIGURACION", {"CLAVE"}},
    {"TA_USUARIOS", {"NOMBRE", "SISTEMA"}},
    {"TA_MENU", {"MENU", "CLAVE"}},
    {"TA_TAREAS", {"USUARIO", "SISTEMA", "TAREA"}},
    {"Control_Acceso", {"ID"}},
    {"V_MV_CPTEACCIONES", {"ID"}},
    {"AUX_ERR", {"ID"}},
    {"V_TA_UnidadNegocio", {"CODIGO"}},
    {"V_TA_Cajas", {"IDCAJAS"}},
    {"TA_MONEDAS", {"CODIGO"}},
    {"ta_Cotizacion", {"FECHA_HORA"}},
    {"V_TA_TPV", {"CODIGO"}},
};

TEST(DbSetup, EveryTableExistsWithItsKey) {
    TestDatabase db;
    ado::Connection conn = db.Open();
    for (const auto& t : kTables) {
        // The condition 1 = 0 matches nothing, so each SELECT tests only that the name resolves,
        // whatever rows the demo holds.
        SCOPED_TRACE(t.table);
        // Mixed-case and upper-case names reach the same table.
        EXPECT_NO_THROW(conn.Execute(std::string("SELECT * FROM ") + t.table + " WHERE 1 = 0"));
        EXPECT_NO_THROW(conn.Execute("SELECT * FROM " + Upper(t.table) + " WHERE 1 = 0"));
        // The vectors are compared whole, so a missing column, an extra one or a different order
        // in a compound key fails the test.
        std::vector<std::string> key = conn.backend()->PrimaryKey(t.table);
        for (auto& k : key) k = Upper(k);
        EXPECT_EQ(key, t.key);
    }
}

// Columns come back with the types and sizes SQL Server's provider reports.
TEST(DbSetup, ColumnsKeepTheirDeclaredTypes) {
    TestDatabase db;
    ado::Connection conn = db.Open();
    struct Case { const char* table; const char* column; ado::DataType type; long size; };
    // A bit column reports size 2 and a long text column 2147483647, the same figures that the
    // type table gives for the declared names.
    const Case cases[] = {
        {"TA_USUARIOS", "NOMBRE", ado::adVarChar, 50},
        {"TA_USUARIOS", "UNegocio", ado::adChar, 4},
        {"TA_USUARIOS", "Administrador", ado::adSmallInt, 2},
        {"TA_USUARIOS", "verproforma", ado::adBoolean, 2},
        {"TA_CONFIGURACION", "VALOR", ado::adLongVarChar, 2147483647},
        {"Control_Acceso", "id", ado::adInteger, 4},
        {"AUX_ERR", "Descripcion", ado::adVarChar, 250},
        {"ta_Cotizacion", "FECHA_HORA", ado::adDBTimeStamp, 16},
        {"ta_Cotizacion", "Moneda2", ado::adCurrency, 8},
        {"V_TA_TPV", "ULTIMA_DETECCION", ado::adDBTimeStamp, 16},
        {"V_TA_Cajas", "IDCAJAS", ado::adChar, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // No row is fetched, so type and size must come from the column's declaration and not from
        // a value.
        ado::Recordset rs = conn.Execute(std::string("SELECT ") + c.column + " FROM " + c.table + " WHERE 1 = 0");
        ado::Field f = rs(0L);
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.DefinedSize(), c.size);
    }
}

// The demo rows answer the statements the program runs at start-up.
TEST(DbSetup, DemoRowsAnswerTheStartupQueries) {
    TestDatabase db;
    ado::Connection conn = db.Open();

    // Configuration keys are stored upper-cased and read in any case.
    ado::Recordset cfg = conn.Execute("SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'retail'");
    // An empty result has no current row to read, so each lookup in this test stops here before
    // touching a field.
    ASSERT_FALSE(cfg.Eof());
    EXPECT_EQ(cfg("Valor").GetValue().AsText(), "NO");

    ado::Recordset grp = conn.Execute("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'GRP_Tablas'");
    ASSERT_FALSE(grp.Eof());
    EXPECT_EQ(grp("ValorAux").GetValue().AsText(), "|Quendaril|Tormiral|TormiralCAB|Tormiral_BORRADOR|");
    ado::Recordset off = conn.Execute("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Deshabilitado'");
    ASSERT_FALSE(off.Eof());
    // Only a value other than "0" counts as disabled; the exact text is left open.
    EXPECT_NE(off("VALOR").GetValue().AsText(), "0") << "the group server must stay off in the demo";

    // The administrator and the salesman, business unit "   1".
    ado::Recordset admin = conn.Execute(
        "Select * from ta_usuarios  with(nolock)  where Nombre = 'admin' AND (SISTEMA = 'zt471ko' OR SISTEMA = 'KEMA')");
    ASSERT_FALSE(admin.Eof());
    EXPECT_EQ(admin("Administrador").GetValue().ToInt(), 1);
    // The column is char(4), so the unit is right-aligned with three leading blanks. Comparing
    // with "1" would fail.
    EXPECT_EQ(admin("UNegocio").GetValue().AsText(), "   1");
    ado::Recordset seller = conn.Execute("Select * from ta_usuarios where Nombre = 'VENDEDOR'");
    ASSERT_FALSE(seller.Eof());
    EXPECT_EQ(seller("Administrador").GetValue().ToInt(), 0);

    // The access log's task lookup (note the blank after the user name).
    ado::Recordset task = conn.Execute(
        "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre "
        " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
        " WHERE (TA_TAREAS.USUARIO = 'VENDEDOR ') AND (TA_MENU.Proceso LIKE '%Quendaril%')");
    ASSERT_FALSE(task.Eof());
    EXPECT_EQ(task("Nombre").GetValue().AsText(), "MAESTRO DE ARTICULOS");

    // The business unit has no CUIT of its own.
    ado::Recordset unit = conn.Execute("SELECT * FROM v_ta_unidadNegocio WHERE codigo = '   1'");
    ASSERT_FALSE(unit.Eof());
    // AsText gives "" for both Null and empty text, so either one satisfies this check.
    EXPECT_EQ(unit("Cuit").GetValue().AsText(), "");

    // Register 1 of the status bar.
    ado::Recordset caja = conn.Execute("SELECT Descripcion FROM V_TA_Cajas WHERE LTRIM(RTRIM(IdCajas)) = '1'");
    // The stored code is padded to four characters, so the blanks are trimmed on both sides before
    // comparing it with '1'.
    ASSERT_FALSE(caja.Eof());
    EXPECT_EQ(caja("Descripcion").GetValue().AsText(), "MOSTRADOR");

    // The only point of sale is out of service: neither broadcast nor replication serves it.
    EXPECT_TRUE(conn.Execute("SELECT * FROM V_TA_TPV  with(nolock) WHERE INTERNET = 0  ORDER BY CODIGO ").Eof());
    EXPECT_TRUE(conn.Execute("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO ").Eof());
    // Proves that the two empty results above come from their filters and not from an empty table.
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM V_TA_TPV"), 1);

    // Currencies in code order: the dollar is currency 2.
    ado::Recordset monedas = conn.Execute("SELECT * FROM TA_MONEDAS ORDER BY CODIGO");
    std::vector<std::string> codes;
    // The position in this list is the currency's number, so the order matters as much as the
    // names.
    for (; !monedas.Eof(); monedas.MoveNext()) codes.push_back(monedas("DESCRIPCION").GetValue().AsText());
    EXPECT_EQ(codes, (std::vector<std::string>{"PESOS", "DOLARES", "EUROS"}));
}

// Every currency the demo rows of either station name is a row of TA_MONEDAS.
// A currency's code is its number, its place in CODIGO order, right-aligned in
// four characters; a value of four characters is the code itself (" 1  " or
// "1   " is not), a shorter one (a voucher's "2") names it trimmed.
TEST(DbSetup, DemoCurrencyReferencesNameACurrency) {
    for (const testsupport::Estacion estacion : {testsupport::Estacion::Estandar, testsupport::Estacion::Retail}) {
        SCOPED_TRACE(estacion == testsupport::Estacion::Estandar ? "standard" : "retail");
        TestDatabase db(estacion);
        ado::Connection conn = db.Open();
        std::vector<std::string> codes;
        for (ado::Recordset rs = conn.Execute("SELECT CODIGO FROM TA_MONEDAS ORDER BY CODIGO"); !rs.Eof(); rs.MoveNext())
            codes.push_back(rs(0L).GetValue().AsText());
        // Fatal on mismatch, because the reference checks below compare against this list.
        ASSERT_EQ(codes, (std::vector<std::string>{"   1", "   2", "   3"}));
        auto trimmed = [](std::string t) {
            // Text of blanks alone becomes empty: the first erase removes everything, and in the
            // second npos + 1 wraps to 0, which is a valid position in an empty string.
            t.erase(0, t.find_first_not_of(' '));
            t.erase(t.find_last_not_of(' ') + 1);
            return t;
        };

        // Every column named for a currency, save the rate columns (Moneda1..5) and the currency tables.
        std::vector<std::pair<std::string, std::string>> columns;
        // The tables are read from SQLite's own catalogue, so a table added to the schema later is
        // covered without changing this test.
        for (ado::Recordset t = conn.Execute("SELECT name FROM sqlite_master WHERE type = 'table'"); !t.Eof(); t.MoveNext()) {
            const std::string table = t(0L).GetValue().AsText();
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (Upper(table).rfind("TA_MONEDAS", 0) == 0) continue;
            ado::Recordset rs = conn.Execute("SELECT * FROM " + table + " WHERE 1 = 0");
            const ado::Fields fields = rs.GetFields();
            for (long i = 0; i < fields.Count(); ++i) {
                const std::string name = Upper(fields[i].Name());
                // A final digit marks a rate column such as Moneda2, which holds an amount and not
                // a code. Calling back() is valid because the first condition has already found
                // "MONEDA" in the name.
                if (name.find("MONEDA") == std::string::npos || std::isdigit(static_cast<unsigned char>(name.back())))
                    continue;
                columns.emplace_back(table, fields[i].Name());
            }
        }
        // Guards the search itself: if the catalogue or name filter stopped finding columns, the
        // loop below would have nothing to check. Both sides are upper-cased, so the spelling in
        // the schema doesn't matter.
        for (const char* expected : {"Tormiral.IDMONEDA", "Quendaril.Moneda", "V_MV_CPTE.Moneda"})
            EXPECT_NE(std::find_if(columns.begin(), columns.end(),
                                   [&](const auto& c) { return Upper(c.first + "." + c.second) == Upper(expected); }),
                      columns.end())
                << expected;

        long references = 0;
        for (const auto& [table, column] : columns) {
            ado::Recordset rs = conn.Execute("SELECT " + column + " FROM " + table + " WHERE " + column + " IS NOT NULL");
            for (; !rs.Eof(); rs.MoveNext()) {
                const std::string value = rs(0L).GetValue().AsText();
                ++references;
                // The length decides the rule. "   2" must match a code exactly, and "2" matches
                // after trimming, but "2   " fails because it has four characters and is no code.
                // An empty value matches nothing and fails too.
                const bool named = value.size() == 4
                                       ? std::find(codes.begin(), codes.end(), value) != codes.end()
                                       : std::any_of(codes.begin(), codes.end(),
                                                     [&](const std::string& c) { return trimmed(c) == trimmed(value); });
                EXPECT_TRUE(named) << table << "." << column << " '" << value << "'";
            }
        }
        // Without a minimum, the test would pass on tables that hold no currency at all.
        EXPECT_GT(references, 100);
    }
}

// The same file read through the SQLite ODBC driver compares text the same way.
TEST(DbSetup, DemoDatabaseReadsThroughOdbc) {
    TestDatabase db;
    ado::Connection conn;
    conn.Open("Driver=SQLite3;Database=" + db.path() + ";");
    // The stored key is upper case, while the literal is lower case with a trailing blank. A plain
    // SQLite comparison would find nothing, so the ODBC connection must apply the same text rules
    // as the native one.
    ado::Recordset cfg = conn.Execute("SELECT VALOR FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'retail '");
    ASSERT_FALSE(cfg.Eof());
    EXPECT_EQ(cfg("VALOR").GetValue().AsText(), "NO");
    // The date is written with hyphens here and without them in the next test; both spellings must
    // find their row.
    ado::Recordset rate = conn.Execute("select * from ta_Cotizacion  with(nolock)  where fecha_hora = '2026-12-10'");
    ASSERT_FALSE(rate.Eof());
    EXPECT_EQ(rate("Moneda2").GetValue().ToCurrency(), *ado::Currency::Parse("1458.75"));
}

// The exchange-rate lookups: the row at a date, else the latest earlier one.
TEST(DbSetup, ExchangeRatesAreFoundByDate) {
    TestDatabase db;
    ado::Connection conn = db.Open();
    // Looks for equality with midnight of that day, the moment a date without a time stands for.
    ado::Recordset exact = conn.Execute("select * from ta_Cotizacion  with(nolock)  where fecha_hora = '20261209'");
    ASSERT_FALSE(exact.Eof());
    EXPECT_EQ(exact("Moneda2").GetValue().ToCurrency(), *ado::Currency::Parse("1461.25"));

    // The limit is 10:30 on the 9th, so the newest earlier row is the one at midnight that day,
    // with 1461.25. Descending order is what makes TOP 1 the latest row.
    ado::Recordset earlier = conn.Execute(
        "select top 1 * from ta_Cotizacion  with(nolock)  where fecha_hora < '2026-12-09T10:30:00' order by fecha_hora desc");
    ASSERT_FALSE(earlier.Eof());
    EXPECT_EQ(earlier("Moneda2").GetValue().ToCurrency(), *ado::Currency::Parse("1461.25"));

    // With midnight itself as the limit, the strict comparison leaves out the row of the 9th and
    // the answer drops to 1455.
    ado::Recordset before = conn.Execute(
        "select top 1 * from ta_Cotizacion  with(nolock)  where fecha_hora < '20261209' order by fecha_hora desc");
    ASSERT_FALSE(before.Eof());
    EXPECT_EQ(before("Moneda2").GetValue().ToCurrency(), *ado::Currency::Parse("1455"));
    EXPECT_EQ(before("Moneda1").GetValue().ToCurrency(), ado::Currency::FromInt(1));

    // No rate is earlier than 1 December, so the lookup gives an empty recordset and not an error.
    EXPECT_TRUE(conn.Execute("select top 1 * from ta_Cotizacion where fecha_hora < '20261201' order by fecha_hora desc").Eof());
}

// The keys the session load reads all have a row in group DATOS.
TEST(DbSetup, SessionKeysHaveDemoRows) {
    TestDatabase db;
    ado::Connection conn = db.Open();
    const char* keys[] = {
        "MostrarStockenConsultas", "TituloClientes", "TituloProveedores", "EXIGECLAVECONSULTALIKEARTICULOS",
        "UsaConsultaLike", "CantidadDecimales", "SS_CONFIDENCIALIDAD", "CantidadDecimalesVentas",
        "UsaMultilesMonedas", "UsaFacturaProforma", "USACCOSTO", "USA_STK_STOCK_UDKG", "UNIDADDEMEDIDA_M3",
        "UNIDADDEMEDIDA_BL", "UNIDADDEMEDIDA_KG", "PERIODO", "RazonSocialPorUneg", "VALIDACODIGOBARRA",
        "CFondo", "CLetra", "ModuloOrdenDeTrabajo", "V_ModificaCPrecio", "C_ModificaCPrecio", "MADERERA",
        "MaxDto", "MaxDtoProforma", "PideClave_StockNeg", "PideClave_MarkUpBase", "PideClave_LimiteCredito",
        "SS_BloqueoActivo", "UTILIZARFECHADIA", "AsignacionAutomaticaDeLoteING",
        "AsignacionAutomaticaDeLoteINGOP", "CONDIVAEMPRESA", "Top_Default", "PIVA", "PIVAREC", "PIVADIF",
        "PIVADIF1", "PIVADIF2", "NOMBRE", "cuit", "retail", "GRP_Deshabilitado", "GRP_Tipos",
    };
    for (const char* key : keys) {
        // The count must be exactly 1, so a missing key and a key held twice in the group both
        // fail. The list mixes cases because key comparison ignores case.
        EXPECT_EQ(CountOf(conn, std::string("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND CLAVE = '") +
                                    key + "'"),
                  1)
            << key;
    }
    // Back and fore colours differ, so the start-up leaves the table alone.
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM TA_CONFIGURACION a, TA_CONFIGURACION b "
                            "WHERE a.CLAVE = 'CFONDO' AND b.CLAVE = 'CLETRA' AND a.VALOR = b.VALOR"),
              0);
}

// The schema's constraints give SQL Server's error numbers, and the failing
// statement changes nothing.
TEST(DbSetup, ConstraintsRaiseServerErrors) {
    TestDatabase db;
    ado::Connection conn = db.Open();
    // One character more than the 50 that both DESCRIPCION and NOMBRE hold.
    const std::string tooLong(51, 'X');
    struct Case { std::string sql; long native; };
    // The numbers are SQL Server's: 8152 for text that would be truncated, 2627 for a duplicate
    // key and 515 for NULL in a column that forbids it. 'retail' collides with the stored 'RETAIL'
    // because keys compare without regard to case.
    const Case cases[] = {
        {"INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('   3', '" + tooLong + "')", 8152},
        {"INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('12345', 'CAJA 5')", 8152},
        {"UPDATE TA_USUARIOS SET NOMBRE = '" + tooLong + "' WHERE NOMBRE = 'VENDEDOR'", 8152},
        {"INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('   1', 'OTRA')", 2627},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'retail', 'SI')", 2627},
        {"INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA) VALUES ('CAJERO', NULL)", 515},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(NativeErrorOf(conn, c.sql), std::optional<long>(c.native));
    }
    // The statements share one connection, so these counts show that none of them left a partial
    // change: still two registers, the salesman under his old name, and the old value of the key.
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM V_TA_Cajas"), 2);
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'VENDEDOR'"), 1);
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'RETAIL' AND VALOR = 'NO'"), 1);
    // Text that fits goes in whole.
    EXPECT_EQ(NativeErrorOf(conn, "INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('   3', '" +
                                      std::string(50, 'Y') + "')"),
              std::nullopt);
}

// The logs number their rows themselves.
TEST(DbSetup, LogTablesNumberTheirRows) {
    TestDatabase db;
    ado::Connection conn = db.Open();
    conn.Execute("INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario) "
                 "VALUES ('PC01', 'ADMIN', 'QUENDARIL', '', '13/12/26 09:15', 'ADMIN')");
    conn.Execute("INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario) "
                 "VALUES ('PC02', 'VENDEDOR', 'QUENDARIL', '', '13/12/26 09:20', 'VENDEDOR')");
    ado::Recordset rs = conn.Execute("SELECT id, Egreso FROM Control_Acceso ORDER BY id");
    ASSERT_FALSE(rs.Eof());
    // The second number is checked relative to the first, so the test doesn't depend on where
    // numbering starts.
    const int64_t first = rs("id").GetValue().ToInt();
    // The insert leaves out the exit time, which must stay NULL and not become empty text.
    EXPECT_TRUE(rs("Egreso").GetValue().IsNull());
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("id").GetValue().ToInt(), first + 1);

    conn.Execute("INSERT INTO AUX_ERR (Proceso, fecha, Error, Descripcion, sql, PC, Usuario) "
                 "VALUES ('quendaril', '13/12/26 09:16', 2627, 'Violation of PRIMARY KEY constraint', "
                 "'INSERT INTO X VALUES (1)', 'PC01', 'ADMIN')");
    conn.Execute("INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, "
                 "SYSTEMUSER, Proceso, ProcesoLote, Cuenta) VALUES ('    ', '', 0, 'A', '2026-12-13T09:15:00', 'ADMIN', "
                 "'PC01', 'Intento de inicio de sesion fallido', 'quendaril ', '', '')");
    // In SQLite a column can be left NULL without an error, so the id is tested explicitly. A
    // count of 1 also shows that the demo log started empty.
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM AUX_ERR WHERE ID IS NOT NULL"), 1);
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE ID IS NOT NULL"), 1);
}

TEST(DbSetup, TestDatabasesAreSeparateCopies) {
    std::string folder;
    {
        TestDatabase a;
        TestDatabase b;
        // The path is copied out because the database objects are gone by the time it is checked.
        folder = a.folder().path();
        EXPECT_NE(a.path(), b.path());
        ado::Connection ca = a.Open();
        // Emptying the users in one copy must leave the two users of the other in place.
        ca.Execute("DELETE FROM TA_USUARIOS");
        ado::Connection cb = b.Open();
        EXPECT_EQ(CountOf(cb, "SELECT COUNT(*) FROM TA_USUARIOS"), 2);
        // Both connections are closed before the databases leave scope, so no file is still open
        // when its folder is removed.
        ca.Close();
        cb.Close();
    }
    // Leaving the block must delete the folder together with the database in it.
    EXPECT_FALSE(fs::exists(folder));
}

TEST(DbSetup, ScriptsRunSchemaFirstThenDemoInNameOrder) {
    TestFolder dir;
    // The files are created out of name order so that the sorted result can't come from creation
    // order. The text file must be ignored.
    WriteFile(dir.file("schema/020_b.sql"), "");
    WriteFile(dir.file("schema/010_a.sql"), "");
    WriteFile(dir.file("schema/notes.txt"), "");
    WriteFile(dir.file("demo/005_rows.sql"), "");
    // Folder order comes before name order: "demo" sorts ahead of "schema", and 005 ahead of 010,
    // yet the demo script runs last because its rows need the tables.
    const std::vector<std::string> expected = {dir.file("schema/010_a.sql"), dir.file("schema/020_b.sql"),
                                               dir.file("demo/005_rows.sql")};
    EXPECT_EQ(platform::DatabaseScripts(dir.path()), expected);
    EXPECT_THROW(platform::DatabaseScripts(dir.file("missing")), std::runtime_error);
}

// A station's own folder runs after the demo rows; a folder that is not there
// is an error, not an empty set.
TEST(DbSetup, AnExtraFolderRunsLast) {
    TestFolder dir;
    WriteFile(dir.file("schema/010_a.sql"), "");
    WriteFile(dir.file("demo/005_rows.sql"), "");
    WriteFile(dir.file("retail/001_keys.sql"), "");
    // The extra script is numbered 001 and still comes last, so numbers order scripts only within
    // their own folder.
    const std::vector<std::string> expected = {dir.file("schema/010_a.sql"), dir.file("demo/005_rows.sql"),
                                               dir.file("retail/001_keys.sql")};
    EXPECT_EQ(platform::DatabaseScripts(dir.path(), "retail"), expected);
    EXPECT_THROW(platform::DatabaseScripts(dir.path(), "mayorista"), std::runtime_error);
}

TEST(DbSetup, AFailingScriptIsNamedAndLeavesNoFile) {
    TestFolder dir;
    WriteFile(dir.file("db/schema/010_t.sql"),
              "CREATE TABLE T_PRUEBA (CODIGO char(4) NOT NULL, CONSTRAINT PK_T_PRUEBA PRIMARY KEY (CODIGO))\nGO\n");
    // The first INSERT succeeds and the second names an unknown table, so the build fails when
    // tables and a row already exist. That is the case in which a half-built file could remain.
    WriteFile(dir.file("db/demo/010_rows.sql"),
              "INSERT INTO T_PRUEBA (CODIGO) VALUES ('   1')\nINSERT INTO T_NOEXISTE (CODIGO) VALUES ('   2')\n");
    // The test never creates the "out" folder, so the build has to; the directory listing at the
    // end would throw without it.
    const std::string file = dir.file("out/demo.db");
    try {
        platform::BuildDatabase(file, dir.file("db"));
        FAIL() << "the build should fail";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        // The message must name both the script and the object, so that whoever edits the scripts
        // can find the failing statement.
        EXPECT_NE(text.find("010_rows.sql"), std::string::npos) << text;
        EXPECT_NE(text.find("T_NOEXISTE"), std::string::npos) << text;
    }
    EXPECT_FALSE(fs::exists(file));
    // Looks for leftovers under other names too, such as a temporary or journal file.
    for (const auto& entry : fs::directory_iterator(dir.file("out"))) ADD_FAILURE() << "left behind: " << entry.path();
}

TEST(DbSetup, AnExistingFileIsReplacedOnlyWhenAsked) {
    TestFolder dir;
    WriteFile(dir.file("db/schema/010_t.sql"), "CREATE TABLE T_PRUEBA (CODIGO char(4) NOT NULL)\n");
    WriteFile(dir.file("db/demo/010_rows.sql"), "INSERT INTO T_PRUEBA (CODIGO) VALUES ('   1')\n");
    const std::string file = dir.file("demo.db");
    // Plain text stands in for a file the user wants to keep, and any change to it is easy to
    // detect.
    WriteFile(file, "not a database");

    // Replacing is off by default, so an existing file is refused, and the block below checks that
    // its content was left alone.
    EXPECT_THROW(platform::BuildDatabase(file, dir.file("db")), std::runtime_error);
    {
        // The inner block closes the stream before the file is replaced.
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "not a database");
    }

    platform::BuildDatabase(file, dir.file("db"), /*replace=*/true);
    ado::Connection conn;
    conn.Open("Provider=SQLite;Data Source=" + file + ";");
    // One row proves that the new file is a real database built from both folders.
    EXPECT_EQ(CountOf(conn, "SELECT COUNT(*) FROM T_PRUEBA"), 1);
}

TEST(DbSetup, DefaultDbDirFollowsTheEnvironmentThenTheExecutable) {
    const char* saved = std::getenv("QUENDARIL_DB_DIR");
    // The text is copied because the pointer from getenv may become invalid once the environment
    // changes.
    const std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;

    ::setenv("QUENDARIL_DB_DIR", "/srv/quendaril/db", 1);
    EXPECT_EQ(platform::DefaultDbDir(), "/srv/quendaril/db");

    // Then the shipped folder, wherever the build tree is.
    ::unsetenv("QUENDARIL_DB_DIR");
    // Compares the folders themselves and not their spelling, since the path found from the
    // executable may be written differently from the one compiled in.
    EXPECT_TRUE(fs::equivalent(platform::DefaultDbDir(), QUENDARIL_DB_DIR));

    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (restore) ::setenv("QUENDARIL_DB_DIR", restore->c_str(), 1);
}

// The synonyms of the demo database are views; what is written through them
// lands in their tables, key changes and defaults included.
TEST(DbSetup, WritesThroughTheSynonymViewsReachTheirTables) {
    TestDatabase db;
    ado::Connection c = db.Open();
    struct Case {
        const char* view;
        const char* table;
        const char* insert;
        const char* update;     // changes the key where the table has one of its own
        const char* afterUpdate;  // counted in the table after the update
        const char* remove;
    };
    // Each case checks something a plain copy would miss. '8' is stored as '8   ' in a char(4)
    // key, the family keeps its DESCRIPCION when the update doesn't mention it, Imputable and
    // RENGLON get the table's defaults, and ID is numbered although the insert goes through a
    // view. The doubled quote checks that an apostrophe survives the way through the view.
    const Case cases[] = {
        {"SS_V_TA_CAJAS", "V_TA_Cajas", "INSERT INTO SS_V_TA_CAJAS (IDCAJAS, DESCRIPCION) VALUES ('9', 'CAJA D''AUX')",
         "UPDATE SS_V_TA_CAJAS SET IDCAJAS = '8', DESCRIPCION = 'CAJA 8' WHERE IDCAJAS = '9'",
         "IDCAJAS = '8   ' AND DESCRIPCION = 'CAJA 8'", "DELETE FROM SS_V_TA_CAJAS WHERE IDCAJAS = '8'"},
        {"SS_V_TA_FAMILIAS", "V_TA_FAMILIAS", "INSERT INTO SS_V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('99', 'VARIOS')",
         "UPDATE SS_V_TA_FAMILIAS SET IDFAMILIA = '98', MKBase = 12.5 WHERE IDFAMILIA = '99'",
         "IDFAMILIA = '98' AND MKBase = 12.5 AND DESCRIPCION = 'VARIOS'",
         "DELETE FROM SS_V_TA_FAMILIAS WHERE IDFAMILIA = '98'"},
        {"SS_MA_CUENTAS", "MA_CUENTAS", "INSERT INTO SS_MA_CUENTAS (Codigo, Descripcion) VALUES ('9.9.9', 'PUENTE')",
         "UPDATE SS_MA_CUENTAS SET Descripcion = 'PUENTE 2' WHERE Codigo = '9.9.9'",
         "Codigo = '9.9.9' AND Descripcion = 'PUENTE 2' AND Imputable = 1",
         "DELETE FROM SS_MA_CUENTAS WHERE Codigo = '9.9.9'"},
        {"SS_MV_ASIENTOS", "MV_ASIENTOS",
         "INSERT INTO SS_MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE) VALUES ('RC', '1', '77', 'X', '1.1', 10)",
         "UPDATE SS_MV_ASIENTOS SET IMPORTE = 20 WHERE NUMERO = '77'",
         "NUMERO = '77      ' AND IMPORTE = 20 AND ID IS NOT NULL AND RENGLON = 0",
         "DELETE FROM SS_MV_ASIENTOS WHERE NUMERO = '77'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.view);
        // Counts are taken relative to the rows already there, so the demo data can grow without
        // breaking the test.
        const long before = CountOf(c, std::string("SELECT COUNT(*) FROM ") + k.table);
        EXPECT_EQ(NativeErrorOf(c, k.insert), std::nullopt);
        // The row is counted in the table and not in the view, which shows that the insert reached
        // the real storage.
        EXPECT_EQ(CountOf(c, std::string("SELECT COUNT(*) FROM ") + k.table), before + 1);
        EXPECT_EQ(NativeErrorOf(c, k.update), std::nullopt);
        EXPECT_EQ(CountOf(c, std::string("SELECT COUNT(*) FROM ") + k.table + " WHERE " + k.afterUpdate), 1);
        // The same condition is run through the view, so both must show the changed row with the
        // same values.
        EXPECT_EQ(CountOf(c, std::string("SELECT COUNT(*) FROM ") + k.view + " WHERE " + k.afterUpdate), 1);
        EXPECT_EQ(NativeErrorOf(c, k.remove), std::nullopt);
        // Returning to the first count shows that the delete removed the row, and only that one.
        EXPECT_EQ(CountOf(c, std::string("SELECT COUNT(*) FROM ") + k.table), before);
    }
    // A duplicate key through the view is the table's duplicate key.
    EXPECT_EQ(NativeErrorOf(c, "INSERT INTO SS_V_TA_FAMILIAS (IDFAMILIA) VALUES ('01')"), 2627);
}

// Only views of the form SELECT * FROM <table> are made writable; the rows of
// a table without a key are found by every column.
TEST(DbSetup, OnlySingleTableViewsBecomeWritableAndKeylessRowsAreFoundByEveryColumn) {
    TestFolder dir;
    // T has no key and U has one. V_T filters a single table, V_TU joins two and V_U is the plain
    // form, so the three views cover both sides of the rule. GO ends a batch, which keeps each
    // CREATE VIEW apart.
    WriteFile(dir.file("db/schema/001.sql"),
              "CREATE TABLE T (A varchar(10) NULL, B int NULL DEFAULT (7))\nGO\n"
              "CREATE TABLE U (K int NOT NULL PRIMARY KEY, N varchar(10) NULL)\nGO\n"
              "CREATE VIEW V_T AS SELECT * FROM T WHERE B > 0\nGO\n"
              "CREATE VIEW V_TU AS SELECT T.A, U.N FROM T JOIN U ON T.B = U.K\nGO\n"
              "CREATE VIEW V_U AS SELECT * FROM U\nGO\n");
    const std::string file = dir.file("x.db");
    platform::BuildDatabase(file, dir.file("db"));
    ado::Connection c;
    c.Open("Provider=SQLite;Data Source=" + file + ";");
    // The table's default fills what the insert leaves out.
    EXPECT_EQ(NativeErrorOf(c, "INSERT INTO V_T (A) VALUES ('uno')"), std::nullopt);
    EXPECT_EQ(NativeErrorOf(c, "INSERT INTO V_T (A, B) VALUES ('dos', 2)"), std::nullopt);
    // B was left out of the insert, so 7 can only come from the table's default. 'UNO' finds 'uno'
    // because text compares without regard to case.
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM T WHERE A = 'UNO' AND B = 7"), 1);
    // The rows are now ('uno', 7) and ('dos', 2). The update must turn only the second into
    // ('dos', 3), and the two counts that follow check the changed row and the untouched one.
    EXPECT_EQ(NativeErrorOf(c, "UPDATE V_T SET B = 3 WHERE A = 'dos'"), std::nullopt);
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM T WHERE B = 3"), 1);
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM T WHERE B = 7"), 1);
    EXPECT_EQ(NativeErrorOf(c, "DELETE FROM V_T WHERE A = 'uno'"), std::nullopt);
    // Deleting 'uno' leaves 'dos', so matching by every column didn't take the other row along.
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM T"), 1);
    // A view over a join stays read-only.
    EXPECT_NE(NativeErrorOf(c, "INSERT INTO V_TU (A, N) VALUES ('x', 'y')"), std::nullopt);
    // Views are made writable by triggers, so the join must have none.
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'V_TU'"), 0);
    // A writable view has three triggers, one each for insert, update and delete.
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'V_U'"), 3);
    c.Close();
}

}  // namespace
