// The SQL statement builder: every record write collects pairs of a column and
// a finished SQL literal in the one program-wide list gParesCampoValor, turns
// them into an INSERT or UPDATE appended to a statement list of its own, and
// hands that list to GActualizarDatoScript (statement_runner.h).
//
//   std::vector<std::string> sentencias(1);          // one empty entry
//   AgregaCampoValor("Codigo", codigo, "'", true);   // starts a new list
//   AgregaCampoValor("Precio", precio, "@", false);
//   ArmaSentenciaSQL(gParesCampoValor(), sentencias, "Articulos", false, sinCondicion, false);
//
// Literal kinds: "'" a quoted text (apostrophes inside doubled), "@" an amount
// written with "." as decimal point, "" the value as it is (the caller's own
// literal: a number, a function call, or "Null").
#pragma once

#include <string>
#include <vector>

namespace session {

struct ParCampoValor {
    std::string Campo;  // the column, written into the statement as it is
    std::string Valor;  // the column's finished SQL literal
};

// The one program-wide pair list; only one statement is built at a time.
std::vector<ParCampoValor>& gParesCampoValor();

// The literal kinds.
inline constexpr const char* kTexto = "'";
inline constexpr const char* kImporte = "@";
inline constexpr const char* kLiteral = "";

// Adds a column and the literal of Valor to gParesCampoValor. Nueva starts the
// list anew with this pair; otherwise the pair goes after the last one, and a
// list that holds no element (never started, or emptied by ArmaValores) fails
// with vb::Error 9. The literal comes from SQLValue of the main DB_Dll with the
// kind; apostrophes are kept and doubled. A value that reads "NULL" in any case
// gives the literal Null with the kinds "@" and "" (a caller's own literal);
// with "'" it is the operator's text and is written as a quoted text.
void AgregaCampoValor(const std::string& Campo, const std::string& Valor, const std::string& Tipo, bool Nueva);

// Appends to Sentencias one statement made of the pairs, then one empty entry.
// Insert: "INSERT INTO T (A,B) VALUES (x,y)". Update: "UPDATE T SET A = x,B = y "
// + Condicion, where a condition without the word WHERE (any case) first
// becomes " WHERE " + Condicion, in the caller's variable too. Unless
// MantenerPares, the pair list is left with one empty element. Table and
// column names must be plain identifiers ([Bracketed Names], owner prefixes
// and "@Admin_" allowed): an empty or other name fails with vb::Error 5 and
// nothing is appended.
void ArmaSentenciaSQL(std::vector<ParCampoValor>& Pares, std::vector<std::string>& Sentencias,
                      const std::string& Tabla, bool Actualizar, std::string& Condicion, bool MantenerPares);

// Appends "(" + the columns + ")" + " VALUES (" + the literals + ")" to the
// statement beginning the caller wrote ("INSERT INTO AUX_MV_CPTE "). Borrar
// empties the pair list completely. Column names are checked as above.
void ArmaValores(std::string& Sentencia, std::vector<ParCampoValor>& Pares, bool Borrar);
// As ArmaValores, with " SELECT " in place of " VALUES (" and no closing
// parenthesis: the caller goes on with the FROM its literals read from
// ("INSERT INTO T " + "(A,B) SELECT x,y" + " FROM ...").
void ArmaSeleccion(std::string& Sentencia, std::vector<ParCampoValor>& Pares, bool Borrar);

// The condition that ArmaCondicionValores gives when it cannot be built: it
// matches no row, and GActualizarDatoScript refuses a statement holding it.
inline constexpr const char* kCondicionNoValida = "1=0 /* condicion no valida */";

// Column + operator + quote + value 0 + quote, then Conector + the same for
// every further value (blank ones left out when OmitirVacios; value 0 is always
// written), then Conector + Columna + " is null " when IncluirNulos. Values
// between apostrophes have theirs doubled. Nothing is trimmed: callers bring
// their blanks (" idarticulo ", "=", " OR ", "'"). An empty value list gives
// kCondicionNoValida.
std::string ArmaCondicionValores(const std::string& Columna, const std::string& Operador,
                                 const std::vector<std::string>& Valores, const std::string& Conector,
                                 const std::string& Comilla, bool IncluirNulos, bool OmitirVacios);

// The lowest index from Inicio on whose entry equals Texto without regard to
// case; -1 when none (also when Inicio is past the end). A negative Inicio
// fails with vb::Error 9.
int BuscaEnArreglo(const std::vector<std::string>& Lista, const std::string& Texto, int Inicio);

// The statement for an Oracle data source (the main connection string names
// "oracle"); unchanged otherwise. One word "LEN" becomes "LENGTH"; a statement
// with "top n *" becomes before + " * " + rest + " WHERE ROWNUM <= " + n. A
// "top " without a following "*" fails with vb::Error 5.
std::string AdaptaSentenciaOracle(const std::string& Sentencia);

}  // namespace session
