/*
 * Runs small scripts written as a JSON array and returns the text they produce. Eval parses the
 * script, copies its strings and hands objects and arrays to ExecCommand, which treats each member
 * of an object as a command and passes it to Comando. Comando evaluates arguments by calling
 * ExecCommand again, so commands nest, and the pieces are joined in the order they are met.
 * Variables live in the object and Eval does not clear them, so they stay from one script to the
 * next; nivel_ limits the nesting.
 */
#include "items/quickcreate/json/json_script.h"

#include <QString>

#include "items/quickcreate/json/json_parser.h"
#include "items/quickcreate/json/string_builder.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

constexpr int kNivelMaximo = 41;

// The longest text a value may give, and the most all variables may hold
// together (characters).
constexpr std::size_t kTextoMaximo = std::size_t{4} << 20;

// Whether a text of n characters may be made; raises "Out of string space"
// when it may not.
void Cabe(std::size_t n) {
    // The limit itself still fits: 4194304 characters pass and 4194305 raise.
    if (n > kTextoMaximo) throw vb::Error(14, "Out of string space");
}

// Adds a piece to a value's text within the limit.
void Agrega(cStringBuilder& salida, std::u16string_view pieza) {
    // Checked before appending, so the builder never grows past the limit here.
    Cabe(static_cast<std::size_t>(salida.Length()) + pieza.size());
    salida.Append(pieza);
}

// A view without a copy; the text must outlive it.
QStringView Q(std::u16string_view t) { return QStringView(t.data(), static_cast<qsizetype>(t.size())); }
std::u16string Minusculas(std::u16string_view t) { return Q(t).toString().toLower().toStdU16String(); }
std::u16string Mayusculas(std::u16string_view t) { return Q(t).toString().toUpper().toStdU16String(); }

[[noreturn]] void TipoIncorrecto() { throw vb::Error(vb::err::kTypeMismatch, "Type mismatch"); }
[[noreturn]] void SinObjeto() {
    throw vb::Error(vb::err::kObjectNotSet, "Object variable or With block variable not set");
}

// The command's argument object; raises when the value is none.
const JsonDictionary& Argumentos(const JsonValue& valor) {
    if (!valor.EsDiccionario()) SinObjeto();
    return valor.Diccionario();
}

// A plain value (not evaluated) as text; an object or array raises.
std::u16string TextoDe(const JsonValue& v) {
    switch (v.tipo()) {
        case JsonValue::Tipo::Nada: return {};
        case JsonValue::Tipo::Nulo: return u"null";
        case JsonValue::Tipo::Booleano: return v.Booleano() ? u"true" : u"false";
        case JsonValue::Tipo::Numero: return Utf16(v.Numero().ToString());
        case JsonValue::Tipo::Texto: return v.Texto();
        default: TipoIncorrecto();
    }
}

// "eq" ignores case. The others compare the text unit by unit and not as numbers, so "9" is
// greater than "10". An unknown type is false, which sends "if" to its "false" branch.
bool Compara(const std::u16string& tipo, const std::u16string& a, const std::u16string& b) {
    if (tipo == u"eq") return Minusculas(a) == Minusculas(b);
    if (tipo == u"gt") return a > b;
    if (tipo == u"lt") return a < b;
    if (tipo == u"gte") return a >= b;
    if (tipo == u"lte") return a <= b;
    return false;
}

}  // namespace

std::string cJSONScript::Eval(const std::string& script) {
    const JsonValue raiz = ParseJson(std::string_view(script));
    // ParseJson may return a partial tree along with its errors. Any error line stops here, so a
    // script that was read in part does not run.
    if (!GetJsonParserErrors16().empty() || raiz.EsNada()) {
        platform::ui::MsgBox(GetJsonParserErrors(), platform::ui::vbExclamation, "Parser Error");
        return {};
    }
    cStringBuilder salida;
    if (raiz.EsDiccionario()) {
        // Only an array holds a script.
        if (raiz.Diccionario().Count() > 0) TipoIncorrecto();
        return {};
    }
    for (const JsonValue& e : raiz.Coleccion().Elementos()) {
        switch (e.tipo()) {
            case JsonValue::Tipo::Nulo: salida.Append(u"null"); break;
            case JsonValue::Tipo::Texto: Agrega(salida, e.Texto()); break;
            case JsonValue::Tipo::Diccionario:
            case JsonValue::Tipo::Coleccion: Agrega(salida, ExecCommand(e)); break;
            // Numbers and booleans raise directly under the root but become text deeper down: [1]
            // raises while [[1]] gives "1".
            default: TipoIncorrecto();
        }
    }
    return Utf8(salida.View());
}

std::u16string cJSONScript::ExecCommand(const JsonValue& valor) {
    // Too much nesting gives this text in place of the value and does not raise, so the rest of
    // the script still runs.
    if (nivel_ >= kNivelMaximo) return u"ERROR: Nesting level exceeded.";
    ++nivel_;
    // Lowers the level on every way out, including a raised error; the object would otherwise
    // start its next Eval with less depth left.
    struct Baja {
        int& n;
        ~Baja() { --n; }
    } baja{nivel_};

    switch (valor.tipo()) {
        case JsonValue::Tipo::Nada:
        case JsonValue::Tipo::Nulo:
        case JsonValue::Tipo::Booleano:
        case JsonValue::Tipo::Numero:
        case JsonValue::Tipo::Texto: return TextoDe(valor);
        case JsonValue::Tipo::Coleccion: {
            cStringBuilder salida;
            // Each container checks its own joined text, so nested pieces cannot add up past the
            // limit on the way out.
            for (const JsonValue& e : valor.Coleccion().Elementos()) Agrega(salida, ExecCommand(e));
            return salida.toString();
        }
        case JsonValue::Tipo::Diccionario: {
            cStringBuilder salida;
            for (const auto& [clave, v] : valor.Diccionario().Miembros()) Agrega(salida, Comando(clave, v));
            return salida.toString();
        }
    }
    return {};
}

std::u16string cJSONScript::Comando(const std::u16string& clave, const JsonValue& valor) {
    const std::u16string nombre = Minusculas(clave);
    // The value of "return" is plain text and is not evaluated: an object or array gives "" and
    // its commands do not run.
    if (nombre == u"return") return valor.EsDiccionario() || valor.EsColeccion() ? std::u16string() : TextoDe(valor);

    if (nombre == u"alert") {
        const JsonDictionary& a = Argumentos(valor);
        const std::u16string mensaje = ExecCommand(a.Item(u"message"));
        const std::u16string titulo = ExecCommand(a.Item(u"title"));
        platform::ui::MsgBox(Utf8(mensaje), platform::ui::vbInformation, Utf8(titulo));
        return {};
    }
    if (nombre == u"input") {
        const JsonDictionary& a = Argumentos(valor);
        const std::u16string prompt = ExecCommand(a.Item(u"prompt"));
        const std::u16string titulo = ExecCommand(a.Item(u"title"));
        const std::u16string porDefecto = ExecCommand(a.Item(u"default"));
        return Utf16(platform::ui::InputBox(Utf8(prompt), Utf8(titulo), Utf8(porDefecto)));
    }
    if (nombre == u"switch") {
        const JsonDictionary& a = Argumentos(valor);
        // Evaluated before the cases are looked at, so a "set" or "alert" inside the default takes
        // effect even when a case matches.
        const std::u16string porDefecto = ExecCommand(a.Item(u"default"));
        const std::u16string caso = Minusculas(ExecCommand(a.Item(u"case")));
        const JsonValue& items = a.Item(u"items");
        if (items.EsNada()) SinObjeto();
        for (const JsonValue& item : items.Coleccion().Elementos()) {
            const JsonDictionary& i = Argumentos(item);
            // The first matching item wins. Its "case" is taken as plain text, without regard to
            // case, and the "return" of the other items is not evaluated.
            if (Minusculas(TextoDe(i.Item(u"case"))) == caso) return ExecCommand(i.Item(u"return"));
        }
        return porDefecto;
    }
    if (nombre == u"set") {
        const JsonDictionary& a = Argumentos(valor);
        const std::u16string variable = TextoDe(a.Item(u"name"));
        std::u16string valorNuevo = ExecCommand(a.Item(u"value"));
        // Looked up after the value is evaluated, because that evaluation may itself set variables
        // and change both the map and the running total.
        const auto previo = variables_.find(variable);
        const std::size_t antes = previo == variables_.end() ? 0 : variable.size() + previo->second.size();
        // Takes out the old entry before adding the new one, names included: replacing "xyz" by
        // "hello" under the name "a" removes 4 and adds 6.
        const std::size_t total = tamanoVariables_ - antes + variable.size() + valorNuevo.size();
        // Raises before anything is stored, so a refused value leaves the variable and the total
        // as they were.
        Cabe(total);
        tamanoVariables_ = total;
        variables_[variable] = std::move(valorNuevo);
        return {};
    }
    if (nombre == u"get") {
        const JsonDictionary& a = Argumentos(valor);
        const auto it = variables_.find(TextoDe(a.Item(u"name")));
        // The stored text is returned as it is, not evaluated again. An empty one counts as unset
        // and falls through to the default.
        if (it != variables_.end() && !it->second.empty()) return it->second;
        return ExecCommand(a.Item(u"default"));
    }
    if (nombre == u"if") {
        const JsonDictionary& a = Argumentos(valor);
        const std::u16string v1 = ExecCommand(a.Item(u"value1"));
        const std::u16string v2 = ExecCommand(a.Item(u"value2"));
        const bool cumple = Compara(Minusculas(TextoDe(a.Item(u"type"))), v1, v2);
        // Both values have been evaluated by now, but of the two branches only the chosen one
        // runs.
        return ExecCommand(a.Item(cumple ? u"true" : u"false"));
    }

    // Anything else is a placeholder for the caller, nothing more.
    std::u16string argumentos;
    // The values are evaluated and joined by commas and their names dropped: {"foo": {"a": 1, "b":
    // "x"}} gives <%FOO(1,x)%>.
    if (valor.EsDiccionario()) {
        bool primero = true;
        for (const auto& [k, v] : valor.Diccionario().Miembros()) {
            if (!primero) argumentos += u',';
            primero = false;
            const std::u16string texto = ExecCommand(v);
            Cabe(argumentos.size() + texto.size());
            argumentos += texto;
        }
    } else if (!valor.EsColeccion()) {
        argumentos = TextoDe(valor);
    }
    // An array leaves the argument list empty, as in <%FOO()%>.
    return u"<%" + Mayusculas(clave) + u"(" + argumentos + u")%>";
}

}  // namespace items::quickcreate
