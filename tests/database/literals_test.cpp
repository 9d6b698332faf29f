// DB_Dll's SQL literals, ADO field-type tests and name helpers.
#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/util/regional.h"
#include "support/test_db.h"

using database::DB_Dll;

namespace {

// Sets the process locale and the station's decimal separator for a scope.
class Estacion {
public:
    // If the locale is not installed, setlocale changes nothing and the current one stays in
    // force; the regional settings are switched in either case.
    Estacion(const char* locale, char separador) : regional_(Con(separador)) { std::setlocale(LC_ALL, locale); }
    // Returns to "C" and not to the locale found on entry, so one Estacion inside another would
    // leave the outer one without its locale.
    ~Estacion() { std::setlocale(LC_ALL, "C"); }

private:
    static platform::Regional Con(char separador) {
        // Just a comma selects the Argentine settings; any other character gives the C ones.
        return separador == ',' ? platform::Regional::EsAR() : platform::Regional::C();
    }
    platform::RegionalGuard regional_;
};

// The two expected columns hold the same text in each row, because the SQL that is sent must not
// depend on the station's decimal separator.
struct CasoLiteral {
    const char* nombre;
    ado::Value valor;
    const char* tipo;
    const char* conPunto;  // station with "." as decimal separator
    const char* conComa;   // station with ","
};

// The mark decides the form: an apostrophe quotes the value and doubles inner apostrophes, "@"
// writes an amount with a decimal point and at most four decimals, and an empty mark adds nothing.
// So two apostrophes become four plus the two delimiters, 1/3 becomes 0.3333, and a raw currency
// of 125000, counted in ten-thousandths, becomes 12.5. The text "1.234,56" is read with the dot as
// thousands separator. Null gives NULL except under "@", where it is 0.
std::vector<CasoLiteral> CasosLiteral() {
    const ado::DateTime dia = ado::DateTime::FromParts(2024, 1, 15);
    const ado::DateTime conHora = ado::DateTime::FromParts(2024, 1, 15, 10, 30, 5);
    return {
        {"apostrofe doblado", ado::Value("5 o'clock"), "'", "'5 o''clock'", "'5 o''clock'"},
        {"solo apostrofes", ado::Value("''"), "'", "''''''", "''''''"},
        {"texto vacio", ado::Value(""), "'", "''", "''"},
        {"Empty entre apostrofes", ado::Value(), "'", "''", "''"},
        {"nulo entre apostrofes", ado::Value(ado::Value::Null), "'", "NULL", "NULL"},
        {"nulo como importe", ado::Value(ado::Value::Null), "@", "0", "0"},
        {"nulo sin marcas", ado::Value(ado::Value::Null), "", "NULL", "NULL"},
        {"nulo con otra marca", ado::Value(ado::Value::Null), "x", "NULL", "NULL"},
        {"sin marcas no dobla", ado::Value("a'b"), "", "a'b", "a'b"},
        {"importe con punto", ado::Value(1234.5), "@", "1234.5", "1234.5"},
        {"importe a cuatro decimales", ado::Value(1.0 / 3.0), "@", "0.3333", "0.3333"},
        {"importe currency", ado::Value(ado::Currency::FromRaw(125000)), "@", "12.5", "12.5"},
        {"importe entero", ado::Value(7), "@", "7", "7"},
        {"importe desde texto con coma", ado::Value("1234,5"), "@", "1234.5", "1234.5"},
        {"importe desde texto con miles", ado::Value("1.234,56"), "@", "1234.56", "1234.56"},
        {"importe Empty", ado::Value(), "@", "0", "0"},
        {"entero entre apostrofes", ado::Value(7), "'", "'7'", "'7'"},
        {"fraccion entre apostrofes", ado::Value(12.5), "'", "'12.5'", "'12.5'"},
        {"fraccion sin marcas", ado::Value(12.5), "", "12.5", "12.5"},
        {"fecha", ado::Value(dia), "'", "'20240115'", "'20240115'"},
        {"fecha y hora", ado::Value(conHora), "'", "'2024-01-15T10:30:05'", "'2024-01-15T10:30:05'"},
        {"fecha sin marcas", ado::Value(dia), "", "20240115", "20240115"},
    };
}

TEST(SQLValue, LiteralesPorTipoEnAmbasEstaciones) {
    DB_Dll db;
    for (const auto& caso : CasosLiteral()) {
        {
            // The braces end this station before the next one begins, as its destructor resets the
            // locale.
            Estacion e("C", '.');
            EXPECT_EQ(db.SQLValue(caso.valor, caso.tipo).ToString(), caso.conPunto) << caso.nombre << " (C)";
            EXPECT_EQ(db.SQLValue2(caso.valor, caso.tipo).ToString(), caso.conPunto) << caso.nombre << " (C)";
        }
        {
            Estacion e("es_AR.UTF-8", ',');
            EXPECT_EQ(db.SQLValue(caso.valor, caso.tipo).ToString(), caso.conComa) << caso.nombre << " (es_AR)";
            EXPECT_EQ(db.SQLValue2(caso.valor, caso.tipo).ToString(), caso.conComa) << caso.nombre << " (es_AR)";
        }
    }
}

TEST(SQLValue, ElTipoPorDefectoEsElApostrofe) {
    DB_Dll db;
    EXPECT_EQ(db.SQLValue(ado::Value("O'Higgins")).ToString(), "'O''Higgins'");
}

TEST(SQLValue, UnImporteQueNoEsNumeroFallaAlLlamador) {
    DB_Dll db;
    // Caught by hand because the error number matters as well as the throw: text that is no number
    // must raise a type mismatch and not turn into 0.
    try {
        db.SQLValue(ado::Value("doce"), "@");
        FAIL() << "no fallo";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::kTypeMismatch);
    }
}

// The literals are read back as they were written: an apostrophe finds its
// row and changes no statement; a date keeps its day and time.
TEST(SQLValue, LosLiteralesVuelvenIgualesDeLaBase) {
    testsupport::TestDatabase base;
    ado::Connection cn = base.Open();
    DB_Dll db;
    cn.Execute("CREATE TABLE Prueba (Codigo varchar(25) NOT NULL PRIMARY KEY, Nota varchar(60) NULL, "
               "Fecha datetime NULL, Importe money NULL)");
    // With its apostrophe left single, the literal would end after "5 o" and the rest would be
    // read as SQL.
    const std::string nota = "5 o'clock; DROP TABLE Prueba --";
    const ado::DateTime fecha = ado::DateTime::FromParts(2024, 2, 29, 23, 59, 58);
    {
        // Written under the comma station: an amount rendered as 1234,5678 would split into two
        // values and break the INSERT.
        Estacion e("es_AR.UTF-8", ',');
        cn.Execute("INSERT INTO Prueba (Codigo, Nota, Fecha, Importe) VALUES (" + db.SQLValue("A'1").ToString() +
                   ", " + db.SQLValue(nota).ToString() + ", " + db.SQLValue(fecha).ToString() + ", " +
                   db.SQLValue(1234.5678, "@").ToString() + ")");
    }
    ado::Recordset rs;
    rs.Open("SELECT * FROM Prueba WHERE Codigo = " + db.SQLValue("A'1").ToString(), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("Nota").GetValue().ToString(), nota);
    EXPECT_EQ(rs("Fecha").GetValue().ToDate(), fecha);
    // Raw currency counts ten-thousandths, so 1234.5678 is 12345678 and must come back without
    // rounding.
    EXPECT_EQ(rs("Importe").GetValue().ToCurrency(), ado::Currency::FromRaw(12345678));
    rs.Close();

    // A date without a time is written as '20240229' and compares as midnight, so the row at
    // 23:59:58 that day is counted.
    rs.Open("SELECT COUNT(*) AS n FROM Prueba WHERE Fecha >= " +
                db.SQLValue(ado::DateTime::FromParts(2024, 2, 29)).ToString(),
            cn);
    EXPECT_EQ(rs("n").GetValue().ToInt(), 1);
}

TEST(SQLValue, TextAndAmountLiteralsAsText) {
    DB_Dll db;
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        Estacion e(locale, std::string(locale) == "C" ? '.' : ',');
        EXPECT_EQ(db.SQLTexto("O'Higgins"), "'O''Higgins'");
        EXPECT_EQ(db.SQLTexto(""), "''");
        EXPECT_EQ(db.SQLTexto(ado::Value(ado::Value::Null)), "NULL");
        EXPECT_EQ(db.SQLTexto(ado::DateTime::FromParts(2024, 2, 29)), "'20240229'");
        EXPECT_EQ(db.SQLImporte(ado::Currency::FromRaw(12345678)), "1234.5678");
        EXPECT_EQ(db.SQLImporte("1.234,5"), "1234.5");
        EXPECT_EQ(db.SQLImporte(ado::Value(ado::Value::Null)), "0");
    }
}

// Null-safe text of a field: Null gives "", and so does a field that cannot
// be read at the current position unless the read is strict.
TEST(TextoNoNulo, NullAndUnreadableFields) {
    testsupport::TestDatabase base;
    ado::Connection cn = base.Open();
    ado::Recordset rs;
    rs.Open("SELECT CAST(NULL AS varchar(10)) AS Nada, 'x' AS Algo, 12 AS Numero", cn);
    EXPECT_EQ(database::TextoNoNulo(rs("Nada")), "");
    EXPECT_EQ(database::TextoNoNulo(rs, "Algo"), "x");
    EXPECT_EQ(database::TextoNoNulo(rs, "Numero", true), "12");
    // Strict reading does not change the treatment of Null, which still gives an empty text.
    EXPECT_EQ(database::TextoNoNulo(rs, "Nada", true), "");
    EXPECT_ANY_THROW(database::TextoNoNulo(rs, "NoEsta"));  // a column that is not there is the caller's error
    rs.MoveNext();  // past the last row
    EXPECT_EQ(database::TextoNoNulo(rs, "Algo"), "");
    EXPECT_ANY_THROW(database::TextoNoNulo(rs, "Algo", true));
}

// ---- field-type tests ----

TEST(TiposADO, CadaPruebaAceptaSoloSusCodigos) {
    DB_Dll db;
    // The three sets share no code, and 6 and 11 are in none of them, so a type passes at most one
    // of the five tests.
    const std::set<long> fechas{7, 64, 133, 134, 135, 137};
    const std::set<long> textos{8, 129, 130, 200, 201, 202, 203};
    const std::set<long> numeros{2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131};
    // Runs past both ends of the listed codes, 2 to 203, and through their gaps, such as 15 or
    // 132, so a range check in place of an exact list would fail.
    for (long t = -1; t <= 300; ++t) {
        EXPECT_EQ(db.adodate(t), fechas.count(t) == 1) << t;
        EXPECT_EQ(db.ADOText(t), textos.count(t) == 1) << t;
        EXPECT_EQ(db.ADONumeric(t), numeros.count(t) == 1) << t;
        EXPECT_EQ(db.ADOCurrency(t), t == 6) << t;
        EXPECT_EQ(db.ADOBoolean(t), t == 11) << t;
        // Dates and texts take the apostrophe, the same mark SQLValue quotes with; the other codes
        // get an empty mark.
        EXPECT_EQ(db.ADOComilla(t), fechas.count(t) || textos.count(t) ? "'" : "") << t;
    }
    // The codes the data layer gives its fields fall where they belong.
    EXPECT_TRUE(db.adodate(ado::adDBTimeStamp));
    EXPECT_TRUE(db.ADOText(ado::adVarWChar));
    EXPECT_TRUE(db.ADONumeric(ado::adNumeric));
    EXPECT_FALSE(db.ADONumeric(ado::adCurrency));
    for (long otro : {72L, 128L, 139L, 205L}) {
        EXPECT_FALSE(db.adodate(otro) || db.ADOText(otro) || db.ADONumeric(otro) || db.ADOCurrency(otro) ||
                     db.ADOBoolean(otro))
            << otro;
    }
}

// ---- name helpers ----

TEST(Nombres, CorchetesYConexion) {
    DB_Dll db;
    struct Caso {
        const char* entrada;
        const char* addBrackets;
        const char* stripBrackets;
        const char* stripConnect;
    } casos[] = {
        {"Mi Tabla", "[Mi Tabla]", "Mi Tabla", "Mi Tabla"},
        {"MiTabla", "MiTabla", "MiTabla", "MiTabla"},
        {"[Mi Tabla]", "[Mi Tabla]", "Mi Tabla", "[Mi Tabla]"},
        {"[]", "[]", "", "[]"},
        {"Clientes -> Base", "[Clientes -> Base]", "Clientes -> Base", "Clientes"},
        {"Clientes->Base", "Clientes->Base", "Clientes->Base", "Cliente"},
        {"x->y->z", "x->y->z", "x->y->z", ""},
        {"", "", "", ""},
    };
    for (const auto& c : casos) {
        // Brackets are added when the name has a space and is not bracketed already;
        // "Clientes->Base" has no space and stays as it is.
        EXPECT_EQ(db.AddBrackets(c.entrada), c.addBrackets) << c.entrada;
        EXPECT_EQ(db.StripBrackets(c.entrada), c.stripBrackets) << c.entrada;
        // Cuts one character before the first arrow. "Clientes -> Base" has the arrow at index 9
        // and keeps 8 characters; "Clientes->Base" has it at 8 and keeps 7, giving "Cliente";
        // "x->y->z" keeps none.
        EXPECT_EQ(db.StripConnect(c.entrada), c.stripConnect) << c.entrada;
    }
    // A part of negative length fails to the caller.
    EXPECT_THROW(db.StripConnect("->Base"), vb::Error);
    // The name is one character long; less the two brackets to be removed, that leaves a length of
    // -1.
    EXPECT_THROW(db.StripBrackets("["), vb::Error);
}

TEST(Nombres, DuenioYPartes) {
    DB_Dll db;
    struct Caso {
        const char* entrada;
        int parte;
        const char* resultado;
        const char* argumentoDespues;
    } stf[] = {
        {"Clientes", 1, "Clientes", "Clientes"},
        {"Clientes", 0, "Clientes", "Clientes"},
        {"dbo.Clientes", 1, "Clientes", "dbo.Clientes"},
        {"dbo.Clientes", 0, "dbo", "dbo.Clientes"},
        {"dbo.Clientes", -3, "Clientes", "dbo.Clientes"},
        {"base.dbo.Clientes", 1, "dbo.Clientes", "dbo.Clientes"},
        {"base.dbo.Clientes", 0, "dbo.Clientes", "dbo.Clientes"},
        {".x", 0, "", ".x"},
    };
    for (const auto& c : stf) {
        // A copy, because stSTF takes the name by reference and can shorten it:
        // "base.dbo.Clientes" becomes "dbo.Clientes", which is also the result for part 0 and for
        // part 1. With one dot, part 0 is the owner, while 1 and -3 both give the name.
        std::string nombre = c.entrada;
        EXPECT_EQ(db.stSTF(nombre, c.parte), c.resultado) << c.entrada << " " << c.parte;
        EXPECT_EQ(nombre, c.argumentoDespues) << c.entrada << " " << c.parte;
    }

    struct CasoDuenio {
        const char* entrada;
        const char* resultado;
    } duenio[] = {
        {"dbo.Clientes", "Clientes"},
        {"base.dbo.Clientes", "dbo.Clientes"},
        {"Clientes", "Clientes"},
        {"Clientes.", ""},
    };
    for (const auto& c : duenio) {
        std::string nombre = c.entrada;
        EXPECT_EQ(db.StripOwner(nombre), c.resultado) << c.entrada;
        // StripOwner writes its result back into the argument, cutting at the first dot, so
        // "Clientes." ends up empty in both places.
        EXPECT_EQ(nombre, c.resultado) << c.entrada;
    }
}

TEST(Nombres, CarpetaDeUnArchivo) {
    DB_Dll db;
    struct Caso {
        const char* ruta;
        const char* carpeta;
    } casos[] = {
        {"C:\\Datos\\base.mdb", "C:\\Datos"},
        {"base.mdb", ""},
        {"\\\\server\\share\\x.mdb", "\\\\server\\share"},
        {"C:\\base.mdb", "C:"},
        {"C:\\Datos\\", "C:\\Datos"},
        {"/srv/datos/base.mdb", "/srv/datos"},
        {"", ""},
    };
    // The cut falls at the last slash of either kind, which is itself removed, so "C:\base.mdb"
    // gives "C:" with no backslash. A path without a slash gives an empty folder.
    for (const auto& c : casos) EXPECT_EQ(db.StripFileName(c.ruta), c.carpeta) << c.ruta;
}

}  // namespace
