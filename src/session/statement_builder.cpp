/*
 * Builds SQL text from column and literal pairs. AgregaCampoValor turns each value into a finished
 * literal in the shared list, and ArmaSentenciaSQL, ArmaValores or ArmaSeleccion then joins the
 * list into a statement. Because the list is shared, one statement must be finished before the
 * next is started. Names are checked just before joining, while literals are taken as they stand.
 * Conditions, list searches and the Oracle rewriting work apart from that list.
 */
#include "session/statement_builder.h"

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/suite/util_general.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;

namespace {

// Reports an access outside a list as run-time error 9, both for adding to an empty pair list and
// for a negative start index.
[[noreturn]] void SubindiceFueraDeRango() { throw vb::Error(9, "Subscript out of range"); }

[[noreturn]] void NombreNoValido(const std::string& nombre) {
    throw vb::Error(vb::err::kInvalidProcedureCall, "Nombre de tabla o columna no valido: '" + nombre + "'",
                    "ArmaSentenciaSQL");
}

// Column names are written into the statement without quoting, so this check has to pass before
// any text is joined.
void ValidaPares(const std::vector<ParCampoValor>& pares) {
    for (const auto& p : pares)
        if (!database::lookups::EsNombreSQL(p.Campo)) NombreNoValido(p.Campo);
}

// One member of every pair, comma-separated.
std::string Lista(const std::vector<ParCampoValor>& pares, std::string ParCampoValor::*miembro) {
    std::string s;
    for (size_t i = 0; i < pares.size(); ++i) {
        if (i) s += ",";
        s += pares[i].*miembro;
    }
    return s;
}

// Columnas and Literales walk the same list in the same order, which keeps the third literal under
// the third column.
std::string Columnas(const std::vector<ParCampoValor>& pares) { return Lista(pares, &ParCampoValor::Campo); }
std::string Literales(const std::vector<ParCampoValor>& pares) { return Lista(pares, &ParCampoValor::Valor); }

bool ContieneSinMayusculas(const std::string& texto, const std::string& buscado) {
    return UCase(texto).find(UCase(buscado)) != std::string::npos;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Moves i past the digits at i; false when there is none.
bool Digitos(const std::string& s, size_t& i) {
    const size_t inicio = i;
    while (i < s.size() && EsDigito(s[i])) ++i;
    return i > inicio;
}

// A number as the caller may write it bare into a condition: blanks, an
// optional sign, digits, optionally "." and digits, blanks.
bool EsNumeroSimple(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && EsBlanco(s[i])) ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (!Digitos(s, i)) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!Digitos(s, i)) return false;
    }
    while (i < s.size() && EsBlanco(s[i])) ++i;
    return i == s.size();
}

// Outer blanks and case do not matter, so " like " passes, but "NOT LIKE" needs exactly one blank
// between its words.
bool EsOperadorComparacion(const std::string& op) {
    static const char* const kOperadores[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "LIKE", "NOT LIKE"};
    const std::string o = UCase(Trim(op));
    for (const char* k : kOperadores)
        if (o == k) return true;
    return false;
}

}  // namespace

std::vector<ParCampoValor>& gParesCampoValor() {
    static std::vector<ParCampoValor> pares;
    return pares;
}

void AgregaCampoValor(const std::string& Campo, const std::string& Valor, const std::string& Tipo, bool Nueva) {
    auto& pares = gParesCampoValor();
    if (Nueva) {
        // Replaces the whole list by one blank pair, which is filled in below; pairs left from an
        // earlier statement are dropped.
        pares.assign(1, ParCampoValor{});
    } else {
        if (pares.empty()) SubindiceFueraDeRango();
        pares.emplace_back();
    }
    ParCampoValor& par = pares.back();
    par.Campo = Campo;
    // The test comes before SQLValue so that the word is not converted as an amount. With the
    // quoted kind, a person named "Null" is still stored as text.
    if (Tipo != kTexto && UCase(Valor) == "NULL") {
        par.Valor = "Null";
        return;
    }
    // A blank amount is 0, as the currency conversion reads an empty text.
    const ado::Value valor = Tipo == kImporte && Trim(Valor).empty() ? ado::Value() : ado::Value(Valor);
    par.Valor = database::gDBPrincipal().SQLValue(valor, Tipo).ToString();
}

void ArmaSentenciaSQL(std::vector<ParCampoValor>& Pares, std::vector<std::string>& Sentencias,
                      const std::string& Tabla, bool Actualizar, std::string& Condicion, bool MantenerPares) {
    // Both checks run before Condicion, Sentencias or Pares is touched, so a refused name leaves
    // the caller's data as it was.
    if (!database::lookups::EsNombreSQL(Tabla)) NombreNoValido(Tabla);
    ValidaPares(Pares);
    std::string sentencia;
    if (!Actualizar) {
        sentencia = "INSERT INTO " + Tabla + " " + "(" + Columnas(Pares) + ")" + " VALUES (" + Literales(Pares) + ")";
    } else {
        // "Codigo = 1" becomes " WHERE Codigo = 1". The word is looked for anywhere in the text,
        // not only at its start.
        if (!ContieneSinMayusculas(Condicion, "WHERE")) Condicion = " WHERE " + Condicion;
        std::string asignaciones;
        for (size_t i = 0; i < Pares.size(); ++i) {
            if (i) asignaciones += ",";
            asignaciones += Pares[i].Campo + " = " + Pares[i].Valor;
        }
        sentencia = "UPDATE " + Tabla + " SET " + asignaciones + " " + Condicion;
    }
    Sentencias.push_back(std::move(sentencia));
    Sentencias.emplace_back();
    // Leaves one blank pair, where ArmaValores leaves none. Its empty column name fails the name
    // check, so the next statement must begin with Nueva set.
    if (!MantenerPares) Pares.assign(1, ParCampoValor{});
}

void ArmaValores(std::string& Sentencia, std::vector<ParCampoValor>& Pares, bool Borrar) {
    ValidaPares(Pares);
    Sentencia += "(" + Columnas(Pares) + ")" + " VALUES (" + Literales(Pares) + ")";
    if (Borrar) Pares.clear();
}

void ArmaSeleccion(std::string& Sentencia, std::vector<ParCampoValor>& Pares, bool Borrar) {
    ValidaPares(Pares);
    Sentencia += "(" + Columnas(Pares) + ")" + " SELECT " + Literales(Pares);
    if (Borrar) Pares.clear();
}

std::string ArmaCondicionValores(const std::string& Columna, const std::string& Operador,
                                 const std::vector<std::string>& Valores, const std::string& Conector,
                                 const std::string& Comilla, bool IncluirNulos, bool OmitirVacios) {
    // A condition that cannot be built is returned as text that matches no row, not thrown, so
    // callers can compare the result with kCondicionNoValida.
    if (Valores.empty() || !database::lookups::EsNombreSQL(Trim(Columna)) || !EsOperadorComparacion(Operador))
        return kCondicionNoValida;
    const std::string conector = UCase(Trim(Conector));
    if (conector != "OR" && conector != "AND") return kCondicionNoValida;
    if (Comilla != "'" && !Comilla.empty()) return kCondicionNoValida;

    // Adds one comparison to out, or returns false and leaves out unchanged when an unquoted value
    // is not a plain number. With quotes, DentroDeLiteral prepares the value for its place between
    // them.
    auto termino = [&](const std::string& valor, std::string& out) {
        if (Comilla.empty()) {
            if (!EsNumeroSimple(valor)) return false;
            out += Columna + Operador + valor;
        } else {
            out += Columna + Operador + Comilla + database::DB_Dll::DentroDeLiteral(valor) + Comilla;
        }
        return true;
    };
    std::string r;
    // The first value is written even when blank: quoted it compares with an empty text, while
    // unquoted it fails the number check and makes the whole condition invalid.
    if (!termino(Valores[0], r)) return kCondicionNoValida;
    for (size_t i = 1; i < Valores.size(); ++i) {
        // Skipping before the connector is added avoids two connectors in a row. Column "id", "=",
        // values A, blank and B, and " OR " give id='A' OR id='B'.
        if (OmitirVacios && Trim(Valores[i]).empty()) continue;
        r += Conector;
        // One bad value discards everything built so far; a shorter condition would select other
        // rows than the caller asked for.
        if (!termino(Valores[i], r)) return kCondicionNoValida;
    }
    if (IncluirNulos) r += Conector + Columna + " is null ";
    return r;
}

int BuscaEnArreglo(const std::vector<std::string>& Lista, const std::string& Texto, int Inicio) {
    // Checked before the cast to size_t, which would turn -1 into a huge index and make the search
    // look merely unsuccessful.
    if (Inicio < 0) SubindiceFueraDeRango();
    for (size_t i = static_cast<size_t>(Inicio); i < Lista.size(); ++i)
        if (IEquals(Lista[i], Texto)) return static_cast<int>(i);
    return -1;
}

std::string AdaptaSentenciaOracle(const std::string& Sentencia) {
    if (!ContieneSinMayusculas(database::gDBPrincipal().gConnString, "oracle")) return Sentencia;
    long palabras = 0;
    platform::suite::gUtilGeneral().CuentaPalabras(Sentencia, palabras);
    // A single word is treated as a function name, not a statement: "len" gives "LENGTH", and any
    // other word comes back unchanged.
    if (palabras <= 1) return UCase(Sentencia) == "LEN" ? "LENGTH" : Sentencia;
    if (!ContieneSinMayusculas(Sentencia, "top ")) return Sentencia;
    // The position found in the upper-case copy is used to cut the original, so the rest of the
    // statement keeps its letter case.
    const size_t p = UCase(Sentencia).find("TOP");
    const std::string antes = Sentencia.substr(0, p);
    const std::string resto = Sentencia.substr(p + 3);
    const size_t asterisco = resto.find('*');
    if (asterisco == std::string::npos)
        throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument", "AdaptaSentenciaOracle");
    // For "SELECT TOP 5 * FROM T" the number is the text between TOP and the asterisk, and the
    // tail is " FROM T". The row limit then goes to the end as WHERE ROWNUM <= 5.
    const std::string numero = resto.substr(0, asterisco);
    const std::string cola = resto.substr(asterisco + 1);
    return antes + " * " + cola + " WHERE ROWNUM <= " + numero;
}

}  // namespace session
