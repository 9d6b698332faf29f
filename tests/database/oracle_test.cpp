// The Oracle dialect of DB_Dll: ORACLE_Dicc as text translation, and the
// batch runner EjecutarLoteOracle, whose splitting and transaction handling run
// here on an SQLite connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/db_dll.h"
#include "db_dll_access.h"
#include "support/test_db.h"

using database::DB_Dll;
using database::DB_DllAccess;

namespace {

// Checks the translation of T-SQL into Oracle's dialect and the runner that splits a batch into
// statements and executes them. The translation looks only at gConnString, so its tests open no
// connection, and a batch can run on SQLite while the string names Oracle. The runner takes
// statements off the front of the caller's text as they succeed and adds their rows to a running
// total, so after an error the text begins with the statement that failed. A second connection
// counts rows and therefore sees only committed work.
const char* const kCadenaOracle = "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=VENTAS;Password=VENTAS;";

struct Caso {
    // Printed when a case fails, so a mismatch can be traced to its rule.
    const char* nombre;
    const char* entrada;
    const char* salida;
};

TEST(ORACLE_Dicc, FueraDeOracleDevuelveElTextoIgual) {
    DB_Dll db;
    // Nothing in this string names Oracle, so even text full of words that would be translated,
    // such as TOP, ISNULL and a lone len, must come back unchanged.
    db.gConnString = "PROVIDER=SQLOLEDB;Server=srv;Database =VAD10;UId=VAD10;Pwd=VAD10;Connect Timeout=5;";
    for (const char* t : {"SELECT TOP 5 * FROM T WHERE ISNULL(a,'') = '' ORDER BY a", "len", "[x]", ""})
        EXPECT_EQ(db.ORACLE_Dicc(t), t);
}

TEST(ORACLE_Dicc, UnaSolaPalabra) {
    DB_Dll db;
    db.gConnString = kCadenaOracle;
    // Text made of one word has its own rule: only LEN, in any letter case and with no blanks
    // around it, is translated. Brackets around a lone word stay, although in a full statement
    // they become double quotes.
    const Caso casos[] = {
        {"len", "len", "LENGTH"},
        {"Len", "Len", "LENGTH"},
        {"LEN", "LEN", "LENGTH"},
        {"otra palabra", "Charindex", "Charindex"},
        {"corchetes de una palabra", "[Codigo]", "[Codigo]"},
        {"con blancos no es LEN", " len ", " len "},
        {"vacio", "", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(db.ORACLE_Dicc(c.entrada), c.salida) << c.nombre;
}

TEST(ORACLE_Dicc, Sentencias) {
    DB_Dll db;
    db.gConnString = "provider=oraoledb.oracle.1;data source=ORCL;";  // the test ignores case
    // TOP n is taken out and returns as a ROWNUM test, joined with AND when there is a WHERE and
    // opening one when there is not, but placed before GROUP BY or ORDER BY. Quoted text becomes
    // TO_DATE only when it is a real date: '20240201' does, while '00012' and '32/01/2024' do not.
    // A comparison with '' turns into IS NULL only after WHERE. The 103 is replaced only inside
    // TO_CHAR, so 11035 and ROUND(x, 103) keep theirs.
    const Caso casos[] = {
        {"limite con WHERE y ORDER BY", "SELECT TOP 10 Codigo FROM T WHERE A = 1 ORDER BY Codigo",
         "SELECT  Codigo FROM T WHERE A = 1    AND ROWNUM <= 10  ORDER BY Codigo"},
        {"limite sin WHERE", "select top 3 * from Clientes", "select  * from Clientes  WHERE ROWNUM <= 3  "},
        {"limite con GROUP BY y ORDER BY",
         "SELECT TOP 5 Rubro, COUNT(*) FROM Art WHERE Activo = 1 GROUP BY Rubro ORDER BY Rubro",
         "SELECT  Rubro, COUNT(*) FROM Art WHERE Activo = 1    AND ROWNUM <= 5  GROUP BY Rubro ORDER BY Rubro "},
        {"largo de texto", "SELECT LEN(Codigo), LEN (x), LEN    (y),(LEN(z)),LEN(w) FROM T",
         "SELECT LENGTH(Codigo), LENGTH(x), LENGTH(y),(LEN(z)),LEN(w) FROM T"},
        {"corchetes", "SELECT [Mi Campo] FROM [Mi Tabla]", "SELECT \"Mi Campo\" FROM \"Mi Tabla\""},
        {"fechas",
         "SELECT * FROM V WHERE Fecha >= '15/01/2024' AND Fecha < '20240201' AND Codigo = '00012' AND F2 = "
         "'15/01/2024'",
         "SELECT * FROM V WHERE Fecha >= TO_DATE('15/01/2024','DD/MM/YYYY') AND Fecha < "
         "TO_DATE('01/02/2024','DD/MM/YYYY') AND Codigo = '00012' AND F2 = TO_DATE('15/01/2024','DD/MM/YYYY')"},
        {"fecha y hora ISO", "UPDATE T SET F = '2024-03-05T10:30:00' WHERE Id = 1",
         "UPDATE T SET F = TO_DATE('05/03/2024','DD/MM/YYYY') WHERE Id = 1"},
        {"codigos que no son fechas", "SELECT * FROM T WHERE Codigo = '      20240115' OR Codigo = '10:30' OR "
                                      "Codigo = '32/01/2024'",
         "SELECT * FROM T WHERE Codigo = '      20240115' OR Codigo = '10:30' OR Codigo = '32/01/2024'"},
        {"TO_DATE ya escrito", "SELECT * FROM T WHERE F = TO_DATE('15/01/2024','DD/MM/YYYY')",
         "SELECT * FROM T WHERE F = TO_DATE('15/01/2024','DD/MM/YYYY')"},
        {"funciones y conversiones", "SELECT CHARINDEX('x', a), CONVERT(NVARCHAR, Fecha, 103), CONVERT(INT, b) FROM T",
         "SELECT InStr('x', a), TO_CHAR( Fecha, 'DD/MM/YYYY'), TO_NUMBER( b) FROM T"},
        {"pruebas de texto vacio", "SELECT a = '', b='' FROM T WHERE c = '' AND d=''",
         "SELECT a = '', b='' FROM T WHERE c  IS NULL  AND d IS NULL "},
        {"103 fuera de TO_CHAR", "SELECT ROUND(x, 103) FROM T WHERE Codigo = 11035 AND TO_CHAR(F, 103) = y",
         "SELECT ROUND(x, 103) FROM T WHERE Codigo = 11035 AND TO_CHAR(F, 'DD/MM/YYYY') = y"},
        {"SUBSTRING e ISNULL", "SELECT SUBSTRING(a,1,2), isnull(b,0) FROM T", "SELECT SUBSTR(a,1,2), NVL(b,0) FROM T"},
    };
    for (const auto& c : casos) EXPECT_EQ(db.ORACLE_Dicc(c.entrada), c.salida) << c.nombre;
}

// ---- batches ----

class LoteOracle : public ::testing::Test {
protected:
    void SetUp() override {
        db.gCnn.Open(base.connectionString());
        db.gConnString = base.connectionString();  // no translation: the statements are SQLite's T-SQL
        db.gCnn.Execute("CREATE TABLE Lote (Id int NOT NULL PRIMARY KEY, Nombre varchar(20) NULL)");
    }

    // Counts through the second connection, so rows inserted in a transaction that is still open
    // on db.gCnn are not included.
    long Filas(const std::string& condicion = "1 = 1") {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS n FROM Lote WHERE " + condicion, otra);
        return static_cast<long>(rs("n").GetValue().ToInt());
    }

    // Both arguments are passed in and out: lote comes back holding what was not run, and
    // afectados is added to, not reset.
    void Ejecuta(std::string& lote, long& afectados) { DB_DllAccess::EjecutarLoteOracle(db, lote, afectados); }

    // Must be declared before otra, whose initializer opens this database. Members are destroyed
    // in reverse order, so both connections go before the database does.
    testsupport::TestDatabase base;
    DB_Dll db;
    ado::Connection otra = base.Open();  // sees only what was committed
};

TEST_F(LoteOracle, TransaccionDelLoteEnLaConexion) {
    // BEGIN and COMMIT act on the connection's own transaction, which stays open across the GO.
    // The SET NOCOUNT lines and GO leave nothing behind in the text.
    std::string lote =
        "SET NOCOUNT ON\r\nBEGIN TRANSACTION\r\nINSERT INTO Lote (Id, Nombre) VALUES (1, 'uno')\r\nGO\r\n"
        "INSERT INTO Lote (Id, Nombre) VALUES (2, 'dos')\r\nCOMMIT TRANSACTION\r\nSET NOCOUNT OFF";
    long afectados = 10;
    Ejecuta(lote, afectados);
    EXPECT_EQ(lote, "");
    // Two inserts of one row each on top of the 10 passed in.
    EXPECT_EQ(afectados, 12);
    EXPECT_FALSE(db.gCnn.InTransaction());
    EXPECT_EQ(Filas(), 2);
}

TEST_F(LoteOracle, LaTransaccionAbiertaQuedaEnLaConexion) {
    std::string lote = "BEGIN TRANS INSERT INTO Lote (Id, Nombre) VALUES (1, 'uno') ";
    long afectados = 0;
    Ejecuta(lote, afectados);
    EXPECT_EQ(afectados, 1);
    ASSERT_TRUE(db.gCnn.InTransaction());
    // Ends the transaction the batch left open. Without this the next batch would begin while one
    // is pending, and the row with Id 1 would still be there to clash with its insert.
    db.gCnn.RollbackTrans();

    lote = "begin transaction insert into Lote (Id, Nombre) values (1, 'uno') rollback trans";
    Ejecuta(lote, afectados);
    EXPECT_FALSE(db.gCnn.InTransaction());
    // The total goes on from the 1 of the first batch. The rollback takes back the row but not the
    // count, so the total is 2 while the table is empty.
    EXPECT_EQ(afectados, 2);
    EXPECT_EQ(Filas(), 0);
}

TEST_F(LoteOracle, IfNotExistsSeDescartaEIfExistsSeEjecuta) {
    // The test that guarded the insert is dropped: the insert runs on its own.
    std::string lote = "IF NOT EXISTS (SELECT * FROM Lote WHERE Id = 1) INSERT INTO Lote (Id, Nombre) VALUES (1, 'uno')";
    long afectados = 0;
    Ejecuta(lote, afectados);
    EXPECT_EQ(Filas(), 1);
    lote = "IF NOT EXISTS (SELECT * FROM Lote WHERE Id = 1) INSERT INTO Lote (Id, Nombre) VALUES (1, 'uno')";
    EXPECT_THROW(Ejecuta(lote, afectados), ado::Error);  // duplicate key: nothing traps it here
    // The dropped test is already gone from the text, but the insert that failed is still there,
    // so the caller can see which statement stopped the batch.
    EXPECT_EQ(lote, "INSERT INTO Lote (Id, Nombre) VALUES (1, 'uno')");

    // The IF EXISTS test is sent as a statement of its own.
    lote = "IF EXISTS (SELECT * FROM Lote) DELETE FROM Lote";
    EXPECT_THROW(Ejecuta(lote, afectados), ado::Error);
    // The failure comes at the very first statement, so the whole batch is still in the text and
    // the DELETE after the test has not run.
    EXPECT_EQ(lote, "IF EXISTS (SELECT * FROM Lote) DELETE FROM Lote");
    EXPECT_EQ(Filas(), 1);
}

TEST_F(LoteOracle, UnaPalabraClaveDentroDeUnNombreCortaLaSentencia) {
    db.gCnn.Execute("CREATE TABLE LoteINSERT (Id int NOT NULL PRIMARY KEY)");
    db.gCnn.Execute("INSERT INTO Lote (Id, Nombre) VALUES (1, 'uno')");
    db.gCnn.Execute("INSERT INTO LoteINSERT (Id) VALUES (1)");
    std::string lote = "DELETE FROM LoteINSERT WHERE Id = 1";
    long afectados = 0;
    // "DELETE FROM Lote" runs alone; "INSERT WHERE Id = 1" fails and stays.
    EXPECT_THROW(Ejecuta(lote, afectados), ado::Error);
    EXPECT_EQ(lote, "INSERT WHERE Id = 1");
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(Filas(), 0);
}

TEST_F(LoteOracle, SinPalabraClaveNoSeEjecutaNada) {
    // None of these texts holds a statement keyword the runner looks for, so it leaves the text
    // and the count as they were and raises no error. That goes for SELECT and for an empty batch
    // too.
    for (const char* texto : {"EXEC sp_Calcula 1", "SELECT * FROM Lote", ""}) {
        std::string lote = texto;
        long afectados = 4;
        Ejecuta(lote, afectados);
        EXPECT_EQ(lote, texto);
        EXPECT_EQ(afectados, 4);
    }
}

TEST_F(LoteOracle, LasSentenciasSeTraducenAntesDeEjecutarse) {
    db.gCnn.Execute("INSERT INTO Lote (Id, Nombre) VALUES (1, '')");
    db.gCnn.Execute("INSERT INTO Lote (Id, Nombre) VALUES (2, NULL)");
    // Only the string changes. db.gCnn is still the SQLite connection opened in SetUp, and the
    // rows above were inserted directly on it, without translation.
    db.gConnString = kCadenaOracle;
    // = '' becomes IS NULL: only the row without a name goes.
    std::string lote = "DELETE FROM Lote WHERE Nombre = ''";
    long afectados = 0;
    Ejecuta(lote, afectados);
    EXPECT_EQ(afectados, 1);
    // Untranslated, = '' would delete Id 1 and keep Id 2. The two counts together show that the
    // translated statement was the one that ran.
    EXPECT_EQ(Filas("Id = 1"), 1);
    EXPECT_EQ(Filas("Id = 2"), 0);
}

TEST_F(LoteOracle, ElAviso265929SoloSeBorraSiEstaSolo) {
    ado::ProviderError aviso;
    aviso.number = 265929;
    aviso.description = "Multiple-step operation generated errors.";
    ado::ProviderError otro;
    otro.number = -2147217900;
    otro.nativeError = 8152;
    // antes holds the errors on the connection before the batch runs, and quedan how many must be
    // left afterwards. The notice is cleared only when it is the sole entry; next to another error
    // both stay.
    struct {
        std::vector<ado::ProviderError> antes;
        long quedan;
    } casos[] = {
        {{aviso}, 0},
        {{aviso, otro}, 2},
        {{otro}, 1},
        {{}, 0},
    };
    long id = 1;
    for (const auto& c : casos) {
        // The errors are planted by hand, since the insert below succeeds and reports none itself.
        db.gCnn.GetErrors().Replace(c.antes);
        // The Id moves on with each case, because a repeated key would make the insert fail and
        // add an error of its own.
        std::string lote = "INSERT INTO Lote (Id, Nombre) VALUES (" + std::to_string(id++) + ", 'x')";
        long afectados = 0;
        Ejecuta(lote, afectados);
        EXPECT_EQ(db.gCnn.GetErrors().Count(), c.quedan) << c.antes.size();
    }
}

// On a connection whose string names Oracle the statement runner hands its
// batch to EjecutarLoteOracle; the caller's text keeps what was not run.
TEST(LoteOracleDesdeEjecutaConsultaSQL, ElLlamadorRecibeLoQueNoSeEjecuto) {
    testsupport::TestDatabase base;
    // The folder name is what puts ORACLE into the connection string. The provider remains SQLite,
    // so the batch can really run.
    const std::string carpeta = base.folder().file("ORACLE");
    std::filesystem::create_directory(carpeta);
    const std::string archivo = carpeta + "/ventas.db";
    std::filesystem::copy_file(base.path(), archivo);
    DB_Dll db;
    db.gConnString = "Provider=SQLite;Data Source=" + archivo + ";";
    db.gCnn.Open(db.gConnString);
    db.gCnn.Execute("CREATE TABLE Lote (Id int NOT NULL PRIMARY KEY, Nombre varchar(20) NULL)");

    std::string lote = "BEGIN TRANSACTION INSERT INTO Lote (Id, Nombre) VALUES (1, 'uno') COMMIT TRANSACTION";
    long afectados = 0;
    db.EjecutaConsultaSQL(lote, &afectados);
    EXPECT_EQ(afectados, 1);
    // Everything was run, so nothing is handed back. The EXEC below holds no keyword the runner
    // acts on and returns whole.
    EXPECT_EQ(lote, "");
    EXPECT_FALSE(db.gCnn.InTransaction());
    EXPECT_FALSE(db.UltimaSentenciaFallo());

    lote = "EXEC sp_Calcula 1";
    db.EjecutaConsultaSQL(lote, &afectados);
    EXPECT_EQ(lote, "EXEC sp_Calcula 1");
}

}  // namespace
