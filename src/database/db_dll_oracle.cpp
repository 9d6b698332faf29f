// DB_Dll: the Oracle dialect. The program writes T-SQL; on an Oracle
// connection ORACLE_Dicc rewrites a statement by plain text substitution and
// EjecutarLoteOracle splits a batch into statements, maps its transaction
// statements onto the connection's own calls and runs the rest one by one.
// Every search ignores letter case.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace database {
namespace {

using namespace platform::text;
constexpr size_t npos = std::string::npos;

// Blanks, tabs and line ends at both ends removed: a batch keeps its line
// feeds, and a statement on a line of its own must still read as itself.
std::string SinBlancos(std::string_view s) {
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
    return std::string(s);
}

bool Digitos(std::string_view s, size_t desde, size_t cuantos, int& valor) {
    if (desde + cuantos > s.size()) return false;
    valor = 0;
    for (size_t i = desde; i < desde + cuantos; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        valor = valor * 10 + (s[i] - '0');
    }
    return true;
}

// The date a quoted text stands for, in the forms dates take in this
// program's SQL: the station's dd/mm/yyyy (d/m/yyyy, with an optional time)
// and the ISO forms 'YYYYMMDD' and 'YYYY-MM-DD[THH:MM[:SS]]'. A text with
// blanks around it (a padded code) or a bare time is not a date.
std::optional<ado::DateTime> FechaDeTexto(const std::string& t) {
    if (t.empty() || t.front() == ' ' || t.back() == ' ') return std::nullopt;
    const size_t b1 = t.find('/');
    if (b1 != npos) {
        const size_t b2 = t.find('/', b1 + 1);
        if (b2 == npos) return std::nullopt;
        int d, m, y;
        if (b1 < 1 || b1 > 2 || b2 - b1 - 1 < 1 || b2 - b1 - 1 > 2) return std::nullopt;
        if (!Digitos(t, 0, b1, d) || !Digitos(t, b1 + 1, b2 - b1 - 1, m) || !Digitos(t, b2 + 1, 4, y))
            return std::nullopt;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
        std::string iso = buf;
        std::string resto = t.substr(b2 + 5);
        if (!resto.empty()) {
            if (resto.front() != ' ') return std::nullopt;
            iso += resto;
        }
        return ado::DateTime::ParseIso(iso);
    }
    int y;
    if (!Digitos(t, 0, 4, y)) return std::nullopt;  // a bare time is not a date
    return ado::DateTime::ParseIso(t);
}

std::string DiaMesAnio(const ado::DateTime& d) {
    const auto p = d.ToParts();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buf;
}

// TOP n becomes a ROWNUM condition ahead of the grouping or ordering tail.
std::string LimiteDeFilas(const std::string& t) {
    if (!IContains(t, "top ")) return t;
    const size_t p = IFind(t, "top");
    const std::string cabeza = t.substr(0, p);
    const std::string r = platform::text::Trim(t.substr(p + 3));
    const size_t blanco = r.find(' ');
    const std::string n = blanco == npos ? r : r.substr(0, blanco);
    std::string cuerpo = blanco == npos ? std::string() : r.substr(blanco + 1);

    std::string grupo, orden;
    if (const size_t g = IFind(t, " GROUP BY "); g != npos) grupo = t.substr(g);
    else if (const size_t o = IFind(t, "ORDER BY "); o != npos) orden = t.substr(o);
    const std::string limite = IContains(t, " WHERE ") ? " AND ROWNUM <= " + n : " WHERE ROWNUM <= " + n;

    const std::string cola = platform::text::Trim(grupo.empty() ? orden : grupo);
    if (!cola.empty()) cuerpo = IReplace(cuerpo, cola, " ");
    return cabeza + " " + cuerpo + " " + limite + " " + grupo + " " + orden;
}

// Quoted dates become TO_DATE('dd/mm/yyyy','DD/MM/YYYY'). The pairs
// of apostrophes are read from the text as it came; the copy takes the changes.
std::string LiteralesDeFecha(const std::string& t) {
    std::string copia = t;
    for (size_t desde = 0;;) {
        const size_t a = t.find('\'', desde);
        if (a == npos) break;
        const size_t b = t.find('\'', a + 1);
        if (b == npos) break;
        if (auto fecha = FechaDeTexto(t.substr(a + 1, b - a - 1)))
            copia = IReplace(copia, t.substr(a, b - a + 1), "TO_DATE('" + DiaMesAnio(*fecha) + "','DD/MM/YYYY')");
        desde = b + 1;
    }
    if (IContains(copia, "TO_DATE(TO_DATE(")) {
        copia = IReplace(copia, "TO_DATE(TO_DATE(", "TO_DATE(");
        copia = IReplace(copia, "'DD/MM/YYYY'),'DD/MM/YYYY')", "'DD/MM/YYYY')");
    }
    return copia;
}

// Empty-text tests after WHERE become IS NULL.
std::string PruebasDeVacio(std::string t) {
    size_t w = IFind(t, "WHERE ");
    if (w == npos) return t;
    t = t.substr(0, w) + IReplace(t.substr(w), "= ''", " IS NULL ");
    w = IFind(t, "WHERE ");
    return t.substr(0, w) + IReplace(t.substr(w), "=''", " IS NULL ");
}

// Style 103 of a TO_CHAR( call becomes the format 'DD/MM/YYYY'.
std::string EstiloDeFecha(std::string t) {
    for (size_t pos = IFind(t, "103"); pos != npos; pos = IFind(t, "103", pos + 3)) {
        const size_t par = pos == 0 ? npos : t.rfind('(', pos - 1);
        if (par == npos || par < 7) continue;
        if (IEquals(std::string_view(t).substr(par - 7, 8), "TO_CHAR(")) t = t.substr(0, pos) + "'DD/MM/YYYY'" + t.substr(pos + 3);
    }
    return t;
}

}  // namespace

std::string DB_Dll::ORACLE_Dicc(const std::string& Valor) const {
    std::string t = Valor;
    if (!IContains(gConnString, "ORACLE")) return t;

    long palabras = 0;  // counted by the instance's own utility library, created on first use
    Util().CuentaPalabras(Valor, palabras);
    if (palabras <= 1) return platform::text::UCase(Valor) == "LEN" ? "LENGTH" : t;

    t = LimiteDeFilas(t);
    for (const char* len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("}) t = IReplace(t, len, " LENGTH(");
    std::replace(t.begin(), t.end(), '[', '"');
    std::replace(t.begin(), t.end(), ']', '"');
    t = LiteralesDeFecha(t);
    t = IReplace(t, "Charindex", "InStr");
    t = IReplace(t, "CONVERT(NVARCHAR,", "TO_CHAR(");
    t = IReplace(t, "CONVERT(INT,", "TO_NUMBER(");
    t = PruebasDeVacio(t);
    t = EstiloDeFecha(t);
    t = IReplace(t, "SUBSTRING(", "SUBSTR(");
    t = IReplace(t, "ISNULL(", "NVL(");
    return t;
}

void DB_Dll::EjecutarLoteOracle(std::string& sentencia, long& afectados) {
    static const char* const kClaves[] = {"INSERT ",         "DELETE ", "UPDATE ",  "CREATE ",
                                          "DROP ",           "ALTER ",  "SET TRANSACTION", "COMMIT",
                                          "ROLLBACK",        "IF NOT EXIST", "IF EXIST", "GRANT "};

    // Applied in this order (BEGIN TRANSACTION before BEGIN TRANS...).
    static const char* const kReemplazos[][2] = {
        {"SET NOCOUNT ON", ""},
        {"SET NOCOUNT OFF", ""},
        {" GO ", " "},
        {"\r\nGO ", " "},
        {"\r\nGO\r\n", " "},
        {"\r", " "},
        {"BEGIN TRANSACTION", "SET TRANSACTION"},
        {"BEGIN TRANS", "SET TRANSACTION"},
        {"COMMIT TRANSACTION", "COMMIT"},
        {"COMMIT TRANS", "COMMIT"},
        {"ROLLBACK TRANSACTION", "ROLLBACK"},
        {"ROLLBACK TRANS", "ROLLBACK"},
    };

    std::string& s = sentencia;
    for (const auto& r : kReemplazos) s = IReplace(s, r[0], r[1]);

    for (;;) {
        size_t inicio = npos;
        for (const char* clave : kClaves) inicio = std::min(inicio, IFind(s, clave));
        if (inicio == npos) break;
        size_t fin = npos;
        for (const char* clave : kClaves) fin = std::min(fin, IFind(s, clave, inicio + 1));
        const size_t largo = (fin == npos ? s.size() : fin) - inicio;
        const std::string actual = SinBlancos(std::string_view(s).substr(inicio, largo));

        if (IEquals(actual, "SET TRANSACTION")) {
            gCnn.BeginTrans();
        } else if (IEquals(actual, "COMMIT")) {
            gCnn.CommitTrans();
        } else if (IEquals(actual, "ROLLBACK")) {
            gCnn.RollbackTrans();
        } else {
            std::string traducida = ORACLE_Dicc(actual);
            LimpiarSentencia(traducida);
            if (!SinBlancos(traducida).empty()) {
                long filas = 0;
                gCnn.Execute(traducida, &filas);
                if (filas > 0) afectados += filas;
            }
        }
        // What the statement leaves is the batch from here on; a failure above
        // leaves the failing statement in it.
        s = SinBlancos(fin == npos ? std::string_view() : std::string_view(s).substr(fin));
    }

    ado::Errors& errores = gCnn.GetErrors();
    if (errores.Count() == 1 && errores[0].number == 265929) errores.Clear();
}

}  // namespace database
