/*
 * Turns the report engine's selection formulas and sort elements into SQL text, and splits named
 * formulas into name and value. A selection goes through two passes: Tokeniza cuts the whole text
 * into tokens, then Traductor walks them by recursive descent and returns the condition as a
 * string. Fields of selections and sort elements both end in CampoDeTabla, which looks the table
 * up in the caller's map and writes the bracketed name. A problem in either leaves as a vb::Error,
 * so the caller gets a complete piece of SQL or an exception.
 */
#include "platform/report/report_formula.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/util/text.h"
#include "platform/ado/sql_text.h"
#include "platform/ado/tsql_lexer.h"

namespace platform::report {
namespace {

// Operando ends its switch in a call to this with no return after it, so the [[noreturn]] has to
// stay.
[[noreturn]] void Falla(const std::string& que) {
    throw vb::Error(vb::err::kInvalidProcedureCall, "Formula de seleccion no valida: " + que, "MotorReportes");
}

enum class Tipo { Campo, Texto, Numero, Operador, Y, O, No, Abre, Cierra, Fin };

struct Token {
    Tipo tipo = Tipo::Fin;
    std::string texto;  // field "TABLE.FIELD", text value, number, operator
};

// The first character must be a letter or "_", so "9A" fails; permiteBlancos admits blanks and "-"
// only after it. Brackets, quotes and points are refused, which is what lets CampoDeTabla put a
// name between [ and ] without escaping it.
bool EsNombrePlano(const std::string& s, bool permiteBlancos) {
    if (s.empty()) return false;
    if (!(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '_') continue;
        if (permiteBlancos && (c == ' ' || c == '-')) continue;
        return false;
    }
    return true;
}

std::vector<Token> Tokeniza(const std::string& f) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        if (c == '{') {
            const auto fin = f.find('}', i);
            if (fin == std::string::npos) Falla("falta '}'");
            // What stands between the braces is taken unchecked; CampoDeTabla judges it when the
            // parser reaches the token.
            out.push_back({Tipo::Campo, text::TrimSpace(f.substr(i + 1, fin - i - 1))});
            i = fin + 1;
        } else if (c == '\'' || c == '"') {
            std::string valor;
            size_t j = i + 1;
            for (;;) {
                if (j >= f.size()) Falla("texto sin cerrar");
                if (f[j] == c) {
                    // Only the quote that opened the text needs doubling: 'a''b' and "a'b" both
                    // give the value a'b.
                    if (j + 1 < f.size() && f[j + 1] == c) { valor += c; j += 2; continue; }
                    break;
                }
                valor += f[j++];
            }
            out.push_back({Tipo::Texto, valor});
            i = j + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '-' || c == '.') && i + 1 < f.size() && std::isdigit(static_cast<unsigned char>(f[i + 1])))) {
            size_t j = i + 1;
            // A number takes one point, and a leading one already counts. "1.2.3" becomes the
            // tokens 1.2 and .3, and two numbers in a row fit no rule of the parser.
            bool punto = (c == '.');
            while (j < f.size() && (std::isdigit(static_cast<unsigned char>(f[j])) || (f[j] == '.' && !punto))) {
                if (f[j] == '.') punto = true;
                ++j;
            }
            out.push_back({Tipo::Numero, f.substr(i, j - i)});
            i = j;
        } else if (c == '(') { out.push_back({Tipo::Abre, "("}); ++i; }
        else if (c == ')') { out.push_back({Tipo::Cierra, ")"}); ++i; }
        else if (c == '=' ) { out.push_back({Tipo::Operador, "="}); ++i; }
        else if (c == '<' || c == '>') {
            std::string op(1, c);
            // Joins <=, >= and <>. The pair >< stays two tokens, and the parser then refuses the
            // second for standing where an operand belongs.
            if (i + 1 < f.size() && (f[i + 1] == '=' || (c == '<' && f[i + 1] == '>'))) op += f[i + 1];
            out.push_back({Tipo::Operador, op});
            i += op.size();
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < f.size() && std::isalpha(static_cast<unsigned char>(f[j]))) ++j;
            const std::string palabra = text::UCase(f.substr(i, j - i));
            if (palabra == "AND") out.push_back({Tipo::Y, palabra});
            else if (palabra == "OR") out.push_back({Tipo::O, palabra});
            else if (palabra == "NOT") out.push_back({Tipo::No, palabra});
            else Falla("palabra desconocida " + palabra);
            i = j;
        } else {
            Falla(std::string("caracter inesperado '") + c + "'");
        }
    }
    // Even an empty list ends in Fin. Mira and Toma index the vector without a bounds check and
    // rely on this last token.
    out.push_back({Tipo::Fin, {}});
    return out;
}

// A field {TABLA.CAMPO} of one of the tables named: "[CAMPO]", or with the
// table's qualifier "[Q].[CAMPO]".
std::string CampoDeTabla(const std::string& nombre, const TablasSeleccion& tablas) {
    // The cut is at the first point; a second one stays in the field name and is refused by
    // EsNombrePlano. The table is looked up in upper case, so the keys of the map must be upper
    // case, while the field keeps its own case. With MV mapped to T, {mv.Numero Asiento} gives
    // [T].[Numero Asiento].
    const auto punto = nombre.find('.');
    if (punto == std::string::npos) Falla("campo sin tabla {" + nombre + "}");
    const std::string tabla = text::TrimSpace(nombre.substr(0, punto));
    const std::string campo = text::TrimSpace(nombre.substr(punto + 1));
    const auto t = tablas.find(text::UCase(tabla));
    if (t == tablas.end()) Falla("campo de otra tabla {" + nombre + "}");
    if (!EsNombrePlano(campo, true)) Falla("nombre de campo no valido {" + nombre + "}");
    return (t->second.empty() ? std::string() : "[" + t->second + "].") + "[" + campo + "]";
}

// One method per level of precedence: Expresion joins with OR, Termino with AND, and Factor
// handles NOT, parentheses and comparisons. The output adds no parentheses of its own, which keeps
// the meaning because T-SQL ranks NOT, AND and OR in the same order. The table map is held by
// reference and must outlive the object.
class Traductor {
public:
    Traductor(std::vector<Token> t, const TablasSeleccion& tablas) : t_(std::move(t)), tablas_(tablas) {}

    std::string Traduce() {
        std::string s = Expresion();
        // Expresion stops at the first token it cannot use. Without this test "{T.X} = 1 2" would
        // lose the 2 without an error.
        if (t_[pos_].tipo != Tipo::Fin) Falla("sobra texto al final");
        return s;
    }

private:
    const Token& Mira() const { return t_[pos_]; }
    // Stays on the last token once it gets there, so a formula that breaks off early keeps
    // yielding Fin and fails in the caller instead of running past the vector.
    Token Toma() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }

    std::string Expresion() {
        std::string s = Termino();
        while (Mira().tipo == Tipo::O) { Toma(); s += " OR " + Termino(); }
        return s;
    }
    std::string Termino() {
        std::string s = Factor();
        while (Mira().tipo == Tipo::Y) { Toma(); s += " AND " + Factor(); }
        return s;
    }
    // One more NOT or parenthesis; past ado::tsql::lex::kMaxNesting the
    // formula is refused instead of recursing further.
    class Nivel {
    public:
        explicit Nivel(int& profundidad) : profundidad_(profundidad) {
            // Exactly kMaxNesting levels pass and the next one is refused. When this throws the
            // destructor does not run and the count stays raised, which has no effect because the
            // exception ends the whole translation.
            if (++profundidad_ > ado::tsql::lex::kMaxNesting)
                Falla("anida mas de " + std::to_string(ado::tsql::lex::kMaxNesting) + " niveles");
        }
        ~Nivel() { --profundidad_; }
        Nivel(const Nivel&) = delete;
        Nivel& operator=(const Nivel&) = delete;

    private:
        int& profundidad_;
    };

    std::string Factor() {
        if (Mira().tipo == Tipo::No) {
            // Lives until the inner Factor has returned, so the count is the depth open now, not a
            // total: (A) AND (B) reaches 1, NOT (A) reaches 2.
            const Nivel nivel(profundidad_);
            Toma();
            return "NOT " + Factor();
        }
        if (Mira().tipo == Tipo::Abre) {
            const Nivel nivel(profundidad_);
            Toma();
            // Parentheses group conditions, not operands: "(5) = {T.X}" fails inside, where the
            // ")" stands in place of the comparison operator.
            std::string s = "(" + Expresion() + ")";
            if (Toma().tipo != Tipo::Cierra) Falla("falta ')'");
            return s;
        }
        std::string izq = Operando();
        const Token op = Toma();
        if (op.tipo != Tipo::Operador) Falla("falta el operador de comparacion");
        return izq + " " + op.texto + " " + Operando();
    }
    std::string Operando() {
        const Token t = Toma();
        switch (t.tipo) {
            case Tipo::Campo: return Campo(t.texto);
            case Tipo::Numero: return t.texto;
            case Tipo::Texto: return ado::TextLiteral(t.texto);
            default: Falla("se esperaba un campo, un texto o un numero");
        }
    }
    std::string Campo(const std::string& nombre) { return CampoDeTabla(nombre, tablas_); }

    std::vector<Token> t_;
    const TablasSeleccion& tablas_;
    size_t pos_ = 0;
    int profundidad_ = 0;
};

}  // namespace

std::string SeleccionASql(const std::string& formula, const std::string& tabla) {
    if (text::TrimSpace(formula).empty()) return {};
    if (!EsNombrePlano(tabla, false)) Falla("tabla no valida " + tabla);
    return SeleccionASql(formula, TablasSeleccion{{text::UCase(tabla), ""}});
}

std::string SeleccionASql(const std::string& formula, const TablasSeleccion& tablas) {
    if (text::TrimSpace(formula).empty()) return {};
    // Qualifiers are checked like names because CampoDeTabla writes them into the SQL between
    // brackets.
    for (const auto& [nombre, calificador] : tablas)
        if (!EsNombrePlano(nombre, false) || (!calificador.empty() && !EsNombrePlano(calificador, false)))
            Falla("tabla no valida " + nombre);
    return Traductor(Tokeniza(formula), tablas).Traduce();
}

std::string OrdenASql(const std::string& elemento, const TablasSeleccion& tablas) {
    const std::string t = text::TrimSpace(elemento);
    if (t.empty()) return {};
    size_t i = 0;
    std::string sentido = " ASC";
    if (t[0] == '+' || t[0] == '-') {
        if (t[0] == '-') sentido = " DESC";
        i = 1;
    }
    const std::string resto = text::TrimSpace(t.substr(i));
    // The first "}" must also be the last character, so "{T.A},{T.B}" is refused instead of being
    // read as one field. With MV mapped to "", "-{MV.FECHA}" gives "[FECHA] DESC".
    if (resto.size() < 3 || resto.front() != '{' || resto.back() != '}' ||
        resto.find('}') != resto.size() - 1)
        throw vb::Error(vb::err::kInvalidProcedureCall, "Orden de reporte no valido: " + elemento, "MotorReportes");
    return CampoDeTabla(text::TrimSpace(resto.substr(1, resto.size() - 2)), tablas) + sentido;
}

std::pair<std::string, std::string> LeeFormulaNombrada(const std::string& formula) {
    // The first "=" divides name from value, so the value may hold others.
    const auto igual = formula.find('=');
    if (igual == std::string::npos) return {};
    const std::string nombre = text::UCase(text::TrimSpace(formula.substr(0, igual)));
    std::string valor = text::TrimSpace(formula.substr(igual + 1));
    if (valor.size() >= 2 && (valor.front() == '\'' || valor.front() == '"') && valor.back() == valor.front()) {
        const char q = valor.front();
        const std::string dentro = valor.substr(1, valor.size() - 2);
        std::string limpio;
        for (size_t i = 0; i < dentro.size(); ++i) {
            limpio += dentro[i];
            // Skips the second quote of a pair, the first being already copied; a single quote
            // inside stays as it is.
            if (dentro[i] == q && i + 1 < dentro.size() && dentro[i + 1] == q) ++i;
        }
        valor = limpio;
    }
    return {nombre, valor};
}

}  // namespace platform::report
