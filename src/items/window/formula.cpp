// The price-formula evaluator: a small hand-written reader over the formula
// text with the blanks taken out, keeping each character's place in the text
// as written for the messages.
#include "items/window/formula.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::ventana {

using ado::Currency;
using platform::text::IEquals;
using platform::text::UCase;

ErrorFormula::ErrorFormula(std::size_t posicion, std::string motivo)
    : std::runtime_error(motivo), posicion_(posicion), motivo_(std::move(motivo)) {}

std::string MensajeErrorFormula(const std::string& politica, const std::string& columna, const ErrorFormula& e) {
    return "La fórmula " + columna + " de la Politica de Precios " + politica + " no es válida (posición " +
           std::to_string(e.Posicion()) + "): " + e.Motivo();
}

namespace {

// The column of a variable's field; empty for IVA and for unknown names.
std::string ColumnaDeVariable(const std::string& nombre) {
    const std::string n = UCase(nombre);
    if (n == "COSTO") return "Costo";
    // The length test keeps CLASE10 out, and the digit is carried into the column name: CLASE3
    // gives precio3, while CLASE9 falls through to the empty result.
    if (n.size() == 6 && n.compare(0, 5, "CLASE") == 0 && n[5] >= '1' && n[5] <= '8') return std::string("precio") + n[5];
    if (n == "KILOS") return "Kilos";
    if (n == "M3") return "M3";
    if (n == "IMPUESTOS") return "Impuestos";
    return {};
}

bool EsVariable(const std::string& nombre) { return IEquals(nombre, "IVA") || !ColumnaDeVariable(nombre).empty(); }

// A field's text as an amount: blank gives 0; otherwise the station's number
// form (its decimal sign), else an error naming the field.
Currency ValorCampo(const CamposPrecios& campos, const std::string& columna) {
    const std::string texto = campos.Texto(columna);
    if (texto.empty()) return Currency();
    std::optional<Currency> v;
    try {
        // A vb::Error is taken as an amount out of range, an empty optional as text that is not a
        // number. Both are raised with position 0, because a field has no place in the formula;
        // Variable puts the real position in.
        v = Currency::Parse(texto, platform::RegionalEstacion().separadorDecimal);
    } catch (const vb::Error&) {
        throw ErrorFormula(0, "el valor del campo " + columna + " (\"" + texto + "\") excede el rango de un importe");
    }
    if (!v) throw ErrorFormula(0, "el campo " + columna + " no tiene un número (\"" + texto + "\")");
    return *v;
}

struct Caracter {
    char c;
    std::size_t pos;  // 1-based in the text as written
};

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsSeparador(char c) { return c == '.' || c == ','; }

// The whole number nearest to an amount, halves to even.
int64_t EnteroPar(const Currency& v) {
    // Works on the scaled integer, so no double rounding comes in. Division truncates toward zero,
    // so a negative remainder is shifted to make q the floor and r non-negative. For -2.5, q goes
    // from -2 to -3 with r at one half; -3 is odd, so the result is -2. 2.5 gives 2 and 3.5 gives
    // 4.
    const int64_t raw = v.Raw();
    int64_t q = raw / Currency::kScale;
    int64_t r = raw % Currency::kScale;
    if (r < 0) {
        r += Currency::kScale;
        --q;
    }
    if (r > Currency::kScale / 2 || (r == Currency::kScale / 2 && (q % 2 != 0))) ++q;
    return q;
}

Currency Suma(const Currency& a, const Currency& b) {
    // 128 bits hold the exact sum of two 64-bit values, so the range is tested before narrowing;
    // adding in int64_t could overflow, which is undefined behaviour.
    const __int128 r = static_cast<__int128>(a.Raw()) + b.Raw();
    if (r > std::numeric_limits<int64_t>::max() || r < std::numeric_limits<int64_t>::min())
        throw vb::Error(vb::err::kOverflow, "Overflow");
    return Currency::FromRaw(static_cast<int64_t>(r));
}

Currency Resta(const Currency& a, const Currency& b) {
    const __int128 r = static_cast<__int128>(a.Raw()) - b.Raw();
    if (r > std::numeric_limits<int64_t>::max() || r < std::numeric_limits<int64_t>::min())
        throw vb::Error(vb::err::kOverflow, "Overflow");
    return Currency::FromRaw(static_cast<int64_t>(r));
}

Currency Porcentaje(const Currency& a, const Currency& b) {
    // The product is a Currency, so it is held to that type's range and decimals before the
    // division. With a = 200 and b = 15 it is 3000, and 30 comes back.
    return Currency::FromDouble((a * b).ToDouble() / 100.0);
}

// Reads the formula in one forward pass: Variable and Numero start at i_ and leave it just past
// what they read, and Evalua folds each operand into the running value through Aplica. Call Evalua
// once per object, since i_ is not rewound. The arguments are kept by reference and must outlive
// the reader.
class Lector {
public:
    Lector(const std::string& formula, const CamposPrecios& campos, const AjustesPrecios& ajustes,
           const std::optional<Currency>& costo)
        : campos_(campos), ajustes_(ajustes), costo_(costo) {
        // Only the space character is dropped; a tab stays and is refused later. In "< COSTO > +
        // 10" the plus sign is reported at position 11, its place before the spaces went.
        for (std::size_t i = 0; i < formula.size(); ++i)
            if (formula[i] != ' ') s_.push_back({formula[i], i + 1});
    }

    // There is no operator precedence: with a cost of 100, <COSTO>+10*2 is (100 + 10) * 2 = 220.
    Currency Evalua() {
        if (s_.empty()) return Currency();
        if (s_[0].c != '<')
            throw ErrorFormula(s_[0].pos, "la fórmula debe empezar con una variable, como <COSTO>");
        Currency acumulado = Variable();
        while (i_ < s_.size()) {
            // The reference stays valid as i_ moves because s_ is not altered after the
            // constructor, so c.pos still names the operator's first character further down.
            const Caracter& c = s_[i_];
            std::string op;
            if (c.c == '+' || c.c == '-' || c.c == '*' || c.c == '/' || c.c == '\\') {
                op = std::string(1, c.c);
                ++i_;
            } else if (c.c == '%') {
                if (i_ + 1 < s_.size() && (s_[i_ + 1].c == '+' || s_[i_ + 1].c == '-')) {
                    op = std::string("%") + s_[i_ + 1].c;
                    i_ += 2;
                } else {
                    throw ErrorFormula(c.pos, "un \"%\" debe ir seguido de \"+\" o \"-\"");
                }
            } else if (EsDigito(c.c) || EsSeparador(c.c)) {
                // Reached only after a variable, since Numero takes in every adjoining digit and
                // decimal mark: "<COSTO>5" is refused, while "10 5" has already become 105.
                throw ErrorFormula(c.pos, "hay un número pegado al valor anterior; falta un operador");
            } else if (c.c == '<') {
                throw ErrorFormula(c.pos, "hay una variable pegada al valor anterior; falta un operador");
            } else {
                throw ErrorFormula(c.pos, std::string("carácter no permitido \"") + c.c + "\"");
            }
            const std::size_t posOperador = c.pos;
            if (i_ >= s_.size()) throw ErrorFormula(posOperador, "la fórmula termina en el operador \"" + op + "\"");
            Currency operando;
            // An operand carries no sign, so "*-2" is refused at the minus.
            if (s_[i_].c == '<')
                operando = Variable();
            else if (EsDigito(s_[i_].c) || EsSeparador(s_[i_].c))
                operando = Numero();
            else
                throw ErrorFormula(s_[i_].pos, "después de \"" + op + "\" debe ir un número o una variable");
            acumulado = Aplica(op, acumulado, operando, posOperador);
        }
        return acumulado;
    }

private:
    Currency Variable() {
        const std::size_t posAbre = s_[i_].pos;
        std::string nombre;
        std::size_t j = i_ + 1;
        for (; j < s_.size() && s_[j].c != '>'; ++j) {
            if (s_[j].c == '<') throw ErrorFormula(posAbre, "falta el \">\" que cierra el \"<\"");
            nombre += s_[j].c;
        }
        if (j >= s_.size()) throw ErrorFormula(posAbre, "falta el \">\" que cierra el \"<\"");
        // An unknown name must stop here: ValorVariable answers 0 for one, and a misspelt variable
        // would then count as zero.
        if (!EsVariable(nombre)) throw ErrorFormula(posAbre, "variable desconocida <" + nombre + ">");
        i_ = j + 1;
        try {
            return ValorVariable(nombre, campos_, ajustes_, costo_);
        } catch (const ErrorFormula& e) {
            // The reason is kept, but position 0 from the field reading is replaced by that of the
            // opening "<".
            throw ErrorFormula(posAbre, e.Motivo());
        }
    }

    // Both decimal marks become ".", so a number in a formula reads the same whatever the
    // station's decimal sign, unlike a field's text. "1,5" and "1.5" are equal, a lone "." is
    // refused, and "1,250.00" fails at its second mark because thousands separators are not
    // supported.
    Currency Numero() {
        const std::size_t posInicio = s_[i_].pos;
        std::string texto;
        bool separador = false, digitos = false;
        for (; i_ < s_.size() && (EsDigito(s_[i_].c) || EsSeparador(s_[i_].c)); ++i_) {
            if (EsSeparador(s_[i_].c)) {
                if (separador) throw ErrorFormula(s_[i_].pos, "número con más de un signo decimal");
                separador = true;
                texto += '.';
            } else {
                digitos = true;
                texto += s_[i_].c;
            }
        }
        if (!digitos) throw ErrorFormula(posInicio, "número sin dígitos");
        std::optional<Currency> v;
        try {
            v = Currency::Parse(texto, '.');
        } catch (const vb::Error&) {
        }
        if (!v) throw ErrorFormula(posInicio, "el número excede el rango de un importe");
        return *v;
    }

    static Currency Aplica(const std::string& op, const Currency& a, const Currency& b, std::size_t pos) {
        try {
            if (op == "+") return Suma(a, b);
            if (op == "-") return Resta(a, b);
            if (op == "*") return a * b;
            if (op == "/") {
                if (b == Currency()) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
                return Currency::FromDouble(a.ToDouble() / b.ToDouble());
            }
            if (op == "\\") {
                const int64_t ea = EnteroPar(a), eb = EnteroPar(b);
                const auto lim = std::numeric_limits<int32_t>::max(), lmin = std::numeric_limits<int32_t>::min();
                if (ea > lim || ea < lmin || eb > lim || eb < lmin) throw vb::Error(vb::err::kOverflow, "Overflow");
                if (eb == 0) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
                return Currency::FromInt(ea / eb);
            }
            if (op == "%+") return Suma(a, Porcentaje(a, b));
            return Resta(a, Porcentaje(a, b));  // "%-"
        } catch (const vb::Error& e) {
            if (e.Number() == vb::err::kDivisionByZero) throw ErrorFormula(pos, "división por cero");
            throw ErrorFormula(pos, "el resultado de \"" + op + "\" excede el rango de un importe");
        }
    }

    const CamposPrecios& campos_;
    const AjustesPrecios& ajustes_;
    const std::optional<Currency>& costo_;
    std::vector<Caracter> s_;
    std::size_t i_ = 0;
};

}  // namespace

Currency ValorVariable(const std::string& nombre, const CamposPrecios& campos, const AjustesPrecios& ajustes,
                       const std::optional<Currency>& costo) {
    if (IEquals(nombre, "IVA")) {
        std::string tasa = campos.Texto("TasaIVA");
        Currency t = platform::suite::gUtilGeneral().ConvierteMoneda(tasa);
        // A rate of 0 is treated like a missing one and gives way to the setting. The exemption
        // comes last so that it overrides both: with piva at 21, an empty field gives 21, or 0
        // when exempt.
        if (t == Currency()) t = ajustes.piva;
        if (campos.Exento()) t = Currency();
        return t;
    }
    if (IEquals(nombre, "COSTO") && costo) return *costo;
    const std::string columna = ColumnaDeVariable(nombre);
    if (columna.empty()) return Currency();
    return ValorCampo(campos, columna);
}

Currency EvaluaFormula(const std::string& formula, const CamposPrecios& campos, const AjustesPrecios& ajustes,
                       const std::optional<Currency>& costo) {
    return Lector(formula, campos, ajustes, costo).Evalua();
}

}  // namespace items::ventana
