/*
 * Parses JSON text by recursive descent into a tree of JsonValue. Raiz accepts an object or array;
 * their loops call ParseJsonValue for each member, which picks a reader by the first character and
 * comes back to the same loops for nested containers. All readers share one position and write
 * their problems to a per-thread error text. A vb::Error raised by a value is caught by the
 * innermost container, which adds a line and returns what it has, so the levels above carry on
 * from the current position.
 */
#include "items/quickcreate/json/json_parser.h"

#include <algorithm>
#include <exception>

#include "items/quickcreate/json/string_builder.h"
#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

// The root counts as level 1, so 512 nested containers are read and the 513th raises.
constexpr int kAnidamientoMaximo = 512;

thread_local std::u16string gJsonErrorText;

bool EsDigitoHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The character must have passed EsDigitoHex. The tests rely on the order digits, capitals, small
// letters: "7" gives 7, "b" gives 11, "F" gives 15.
unsigned ValorHex(char16_t c) {
    if (c <= u'9') return c - u'0';
    if (c >= u'a') return c - u'a' + 10;
    return c - u'A' + 10;
}

// Gathers characters in any order and leaves the grammar to Decimal::Parse: "1-2" is taken whole
// and then raises there.
bool EsDeNumero(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
}

std::u16string Decimal16(std::size_t n) { return Utf16(std::to_string(n)); }

// One parse: the text, the shared position (0-based here; error lines give it
// counting from 1) and one string builder reused for every string value.
class Lector {
public:
    // Keeps a view and no copy, so the text must outlive the Lector.
    explicit Lector(std::u16string_view t) : t_(t) {}

    JsonValue Raiz() {
        nivel_ = 1;
        SkipJsonBlanks();
        if (pos_ < t_.size() && t_[pos_] == u'{') return ParseJsonObject();
        if (pos_ < t_.size() && t_[pos_] == u'[') return ParseJsonArray();
        gJsonErrorText = u"Invalid JSON";
        return {};
    }

private:
    bool Fin() const { return pos_ >= t_.size(); }
    // Call it only when Fin() is false.
    char16_t Car() const { return t_[pos_]; }

    void Linea(std::u16string_view a, std::u16string_view b = {}, std::u16string_view c = {},
               std::u16string_view d = {}) {
        gJsonErrorText.append(a).append(b).append(c).append(d).append(u"\r\n");
    }
    std::u16string_view Ultimos20() const { return t_.size() > 20 ? t_.substr(t_.size() - 20) : t_; }
    // Tests the position first because substr throws when it starts beyond the end.
    std::u16string_view Desde(std::size_t n) const { return pos_ < t_.size() ? t_.substr(pos_, n) : std::u16string_view(); }
    std::u16string_view Resto() const { return pos_ < t_.size() ? t_.substr(pos_) : std::u16string_view(); }

    // Blanks, tabs, line ends, parentheses and comments. A "/" or "*" outside
    // a comment counts as a blank and marks the next "/" or "*": "//" runs to
    // the end of the line, "/*" (also "**") to the first "*/".
    void SkipJsonBlanks() {
        // Survives blanks, so "/ /" also opens a comment; a line end clears it.
        bool marca = false;
        while (pos_ < t_.size()) {
            const char16_t c = t_[pos_];
            switch (c) {
                case u'\r':
                case u'\n': marca = false; break;
                case u'\t':
                case u' ':
                case u'(':
                case u')': break;
                case u'/':
                    if (marca) {
                        marca = false;
                        SaltaLinea();
                        // The comment skippers already leave pos_ past the comment; the ++pos_
                        // below would swallow one character more.
                        continue;
                    }
                    marca = true;
                    break;
                case u'*':
                    if (marca) {
                        marca = false;
                        SaltaBloque();
                        continue;
                    }
                    marca = true;
                    break;
                default: return;
            }
            ++pos_;
        }
    }
    // From the second character of "//" to past the line end.
    void SaltaLinea() {
        while (pos_ < t_.size() && t_[pos_] != u'\r' && t_[pos_] != u'\n') ++pos_;
        // Steps over one character of the line end; the LF of a CR LF pair is then skipped as a
        // blank.
        if (pos_ < t_.size()) ++pos_;
    }
    // From the second character of "/*" to past the first "*/" that follows it.
    void SaltaBloque() {
        ++pos_;
        const std::size_t cierre = t_.find(u"*/", pos_);
        pos_ = cierre == std::u16string_view::npos ? t_.size() : cierre + 2;
    }

    JsonValue ParseJsonValue() {
        SkipJsonBlanks();
        // At the end of the text ParseJsonNumber gives no value, and the container reports the
        // missing bracket on its next turn.
        if (Fin()) return ParseJsonNumber();
        switch (Car()) {
            case u'{':
            case u'[': {
                if (nivel_ >= kAnidamientoMaximo) {
                    // Moves past the value that is too deep before raising, so the enclosing
                    // levels do not read its contents as their own.
                    SaltaValor();
                    throw vb::Error(28, "Nesting level exceeded");
                }
                ++nivel_;
                // The destructor lowers the level on an exception as well; otherwise a failed
                // branch would use up depth for its siblings.
                struct Baja {
                    int& n;
                    ~Baja() { --n; }
                } baja{nivel_};
                return Car() == u'{' ? ParseJsonObject() : ParseJsonArray();
            }
            case u'"':
            case u'\'': return ParseJsonString();
            case u't':
            case u'f': return ParseJsonBoolean();
            case u'n': return ParseJsonNull();
            // Any other character lands here too. One that cannot belong to a number leaves an
            // empty text, which raises Type mismatch and so ends the container instead of looping
            // on the same place.
            default: return ParseJsonNumber();
        }
    }

    // Past the object or array at the position (brackets counted, strings
    // skipped), without building it.
    void SaltaValor() {
        long abiertos = 0;
        while (pos_ < t_.size()) {
            const char16_t c = t_[pos_++];
            if (c == u'{' || c == u'[') {
                ++abiertos;
            } else if (c == u'}' || c == u']') {
                // Braces and brackets share one count; which kind closes which is not checked.
                if (--abiertos == 0) return;
            } else if (c == u'"' || c == u'\'') {
                while (pos_ < t_.size() && t_[pos_] != c) pos_ += t_[pos_] == u'\\' ? 2 : 1;
                ++pos_;
            }
        }
        // A backslash or an open string at the end can step past the text, so the position is
        // brought back to its end.
        pos_ = std::min(pos_, t_.size());
    }

    // The head of each turn of the object and array loops: the closing
    // character ends the container, a comma is stepped over, the end of the
    // text ends it with its "Missing" line. True when the container ends.
    bool FinDeLazo(char16_t cierre, std::u16string_view faltante) {
        SkipJsonBlanks();
        if (!Fin() && Car() == cierre) {
            ++pos_;
            return true;
        }
        if (!Fin() && Car() == u',') {
            ++pos_;
            // After a comma the closing character is not tested again: "[1,]" tries to read a
            // value at "]" and ends the array with a Type mismatch line, keeping the 1.
            SkipJsonBlanks();
        } else if (Fin()) {
            Linea(faltante, Ultimos20());
            return true;
        }
        return false;
    }

    JsonValue ParseJsonObject() {
        auto dic = std::make_shared<JsonDictionary>();
        // Shares dic with the returned value, so members added later show in it and an early
        // return keeps those already read.
        JsonValue resultado(dic);
        SkipJsonBlanks();
        ++pos_;  // "{"
        for (;;) {
            if (FinDeLazo(u'}', u"Missing '}': ")) return resultado;
            // A member may follow the previous one without a comma.
            std::u16string clave = ParseJsonKey();
            try {
                JsonValue valor = ParseJsonValue();
                // A refused key becomes a vb::Error so that it ends the object the same way as a
                // bad value.
                if (!dic->Add(clave, std::move(valor)))
                    throw vb::Error(457, "This key is already associated with an element of this collection");
            } catch (const vb::Error& e) {
                Linea(Utf16(e.Description()), u": ", clave);
                return resultado;
            }
        }
    }

    JsonValue ParseJsonArray() {
        auto col = std::make_shared<JsonCollection>();
        JsonValue resultado(col);
        SkipJsonBlanks();
        ++pos_;  // "["
        for (;;) {
            if (FinDeLazo(u']', u"Missing ']': ")) return resultado;
            try {
                SkipJsonBlanks();
                // Looked up before the parse moves the position. It limits the check below to
                // words met directly in this array; a bad word inside a nested object also sets
                // literalInvalido_ but must not end this one.
                const bool literal = !Fin() && (Car() == u't' || Car() == u'f' || Car() == u'n');
                literalInvalido_ = false;
                JsonValue valor = ParseJsonValue();
                // A word that is not true, false or null has its line already and
                // would be met again at the same place: the array ends after it.
                if (literal && literalInvalido_) {
                    while (!Fin() && ((Car() >= u'a' && Car() <= u'z') || (Car() >= u'A' && Car() <= u'Z'))) ++pos_;
                    // The rest of the word has been passed, so the enclosing container goes on
                    // after it.
                    return resultado;
                }
                col->Add(std::move(valor));
            } catch (const vb::Error& e) {
                Linea(Utf16(e.Description()), u": ", Desde(20));
                return resultado;
            }
        }
    }

    // Reads up to the colon that ends the key and steps over it. Inside quotes a colon belongs to
    // the key: "a:b": 1 gives a:b. If the text ends first, whatever was gathered is the key and
    // its value will be none.
    std::u16string ParseJsonKey() {
        SkipJsonBlanks();
        std::u16string clave;
        bool dobles = false, simples = false;
        while (!Fin()) {
            const char16_t c = Car();
            if (c == u'"' || c == u'\'') {
                bool& bandera = c == u'"' ? dobles : simples;
                bandera = !bandera;
                ++pos_;
                if (!bandera) {
                    SkipJsonBlanks();
                    // A closed quote must be followed by a colon. If not, a line is added and the
                    // key returned with the position left there, so the value is read from that
                    // point.
                    if (Fin() || Car() != u':') {
                        Linea(u"Invalid Key at position ", Decimal16(pos_ + 1), u" : ", clave);
                        return clave;
                    }
                }
            } else if (c == u':') {
                ++pos_;
                if (!dobles && !simples) return clave;
                clave += u':';
            } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
                ++pos_;
            } else {
                clave += c;
                ++pos_;
            }
        }
        return clave;
    }

    JsonValue ParseJsonString() {
        SkipJsonBlanks();
        // The opening quote decides which one closes, so 'say "hi"' keeps its double quotes.
        const char16_t comilla = Car();
        ++pos_;
        // Empties the shared builder. One is enough because strings do not nest and the text is
        // taken out before the next string starts.
        cadena_.Remove(0, cadena_.Length());
        while (!Fin()) {
            // The run of ordinary characters at once.
            std::size_t fin = pos_;
            while (fin < t_.size() && t_[fin] != u'\\' && t_[fin] != comilla) ++fin;
            cadena_.Append(t_.substr(pos_, fin - pos_));
            pos_ = fin;
            // A string cut off by the end of the text returns what was read, without a line of its
            // own; the container adds the "Missing" one.
            if (Fin()) break;
            if (Car() == comilla) {
                ++pos_;
                break;
            }
            ++pos_;  // the backslash
            if (Fin()) break;
            const char16_t e = Car();
            switch (e) {
                case u'"':
                case u'\\':
                case u'/':
                case u'\'': cadena_.Append(e); ++pos_; break;
                case u'b': cadena_.Append(u'\b'); ++pos_; break;
                case u'f': cadena_.Append(u'\f'); ++pos_; break;
                case u'n': cadena_.Append(u'\n'); ++pos_; break;
                case u'r': cadena_.Append(u'\r'); ++pos_; break;
                case u't': cadena_.Append(u'\t'); ++pos_; break;
                case u'u': {
                    unsigned valor = 0;
                    for (std::size_t i = pos_ + 1; i < pos_ + 5 && i < t_.size() && EsDigitoHex(t_[i]); ++i)
                        valor = valor * 16 + ValorHex(t_[i]);
                    cadena_.Append(static_cast<char16_t>(valor));
                    pos_ += 5;
                    break;
                }
                default: break;  // read next as an ordinary character ("\x" gives "x")
            }
        }
        return JsonValue(cadena_.toString());
    }

    JsonValue ParseJsonNumber() {
        SkipJsonBlanks();
        const std::size_t inicio = pos_;
        while (!Fin() && EsDeNumero(Car())) ++pos_;
        // Cut off by the end of the text: no value.
        if (Fin()) return {};
        return JsonValue(Decimal::Parse(t_.substr(inicio, pos_ - inicio)));
    }

    JsonValue ParseJsonBoolean() {
        SkipJsonBlanks();
        // On a mismatch the position stays at the word and the flag is set; ParseJsonArray relies
        // on both to step over it. An object has no such check and reads on from the word as a
        // key.
        if (t_.substr(pos_, 4) == u"true") {
            pos_ += 4;
            return JsonValue(true);
        }
        if (t_.substr(pos_, 5) == u"false") {
            pos_ += 5;
            return JsonValue(false);
        }
        Linea(u"Invalid Boolean at position ", Decimal16(pos_ + 1), u" : ", Resto());
        literalInvalido_ = true;
        return JsonValue(false);
    }

    JsonValue ParseJsonNull() {
        SkipJsonBlanks();
        if (t_.substr(pos_, 4) == u"null") {
            pos_ += 4;
            return JsonValue::Null();
        }
        Linea(u"Invalid null value at position ", Decimal16(pos_ + 1), u" : ", Resto());
        literalInvalido_ = true;
        return {};
    }

    std::u16string_view t_;
    std::size_t pos_ = 0;
    int nivel_ = 0;
    // Set by ParseJsonBoolean and ParseJsonNull, cleared and read by ParseJsonArray.
    bool literalInvalido_ = false;
    cStringBuilder cadena_;
};

}  // namespace

JsonValue ParseJson(std::u16string_view texto) {
    gJsonErrorText.clear();
    try {
        Lector lector(texto);
        return lector.Raiz();
    } catch (...) {
        // Errors raised while reading values are caught by their container. One that gets this far
        // loses the tree: the caller receives no value and the error's description as a line.
        vb::RethrowIfUnwind();
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        gJsonErrorText.append(Utf16(e.Description)).append(u"\r\n");
        return {};
    }
}

// The converted text is a temporary that lives until the call returns, long enough for the view
// the parser holds.
JsonValue ParseJson(std::string_view textoUtf8) { return ParseJson(std::u16string_view(Utf16(textoUtf8))); }

std::string GetJsonParserErrors() { return Utf8(gJsonErrorText); }
// Refers to the thread's own text, which the next parse changes; copy it to keep it longer.
const std::u16string& GetJsonParserErrors16() { return gJsonErrorText; }

}  // namespace items::quickcreate
