/*
 * Implements the text helpers on two levels of case folding. Comparison, search and hashing all go
 * through AsciiUpper, byte by byte, so they agree with one another and leave bytes outside a-z
 * alone. UCase, LCase and PCase convert to QString where accented letters have to change, the
 * first two only when the text is not plain ASCII.
 */
#include "platform/util/text.h"

#include <QString>

namespace platform::text {
namespace {

constexpr std::string_view kEspacios = " \t\r\n";

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The result is a view into `s`, so callers copy it into a string before `s` can go away. A text
// made up only of characters in `quita` gives an empty view.
std::string_view Recorta(std::string_view s, std::string_view quita, bool izquierda, bool derecha) {
    if (izquierda) {
        const size_t b = s.find_first_not_of(quita);
        if (b == std::string_view::npos) return {};
        s.remove_prefix(b);
    }
    if (derecha) {
        const size_t e = s.find_last_not_of(quita);
        if (e == std::string_view::npos) return {};
        s = s.substr(0, e + 1);
    }
    return s;
}

}  // namespace

std::string Trim(std::string_view s) { return std::string(Recorta(s, " ", true, true)); }
std::string LTrim(std::string_view s) { return std::string(Recorta(s, " ", true, false)); }
std::string RTrim(std::string_view s) { return std::string(Recorta(s, " ", false, true)); }
std::string TrimSpace(std::string_view s) { return std::string(Recorta(s, kEspacios, true, true)); }
std::string TrimSpaceRight(std::string_view s) { return std::string(Recorta(s, kEspacios, false, true)); }

namespace {

// The text in capitals or in small letters; plain ASCII without Qt.
template <bool Mayusculas>
std::string CambiaCaso(std::string_view s) {
    // Only non-ASCII text pays for the conversion to QString and back; its length in bytes may
    // change with the case.
    if (!EsAscii(s)) {
        const QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
        return (Mayusculas ? q.toUpper() : q.toLower()).toStdString();
    }
    std::string r(s);
    for (char& c : r) c = Mayusculas ? AsciiUpper(c) : AsciiLower(c);
    return r;
}

}  // namespace

std::string UCase(std::string_view s) { return CambiaCaso<true>(s); }
std::string LCase(std::string_view s) { return CambiaCaso<false>(s); }

std::string PCase(std::string_view s) {
    // Everything goes to small letters first, then the first character after a blank is raised.
    // Other signs do not start a word: "ANA-LUZ" gives "Ana-luz".
    QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower();
    bool inicio = true;
    for (QChar& c : q) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            inicio = true;
        } else {
            if (inicio) c = c.toUpper();
            inicio = false;
        }
    }
    return q.toStdString();
}

bool IEquals(std::string_view a, std::string_view b) {
    // Folding a byte does not change the length, so texts of different size cannot be equal. "Ñ"
    // and "ñ" have the same size but compare as different.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

std::size_t HashSinCaso::operator()(std::string_view s) const noexcept {
    std::size_t h = 14695981039346656037ull;  // FNV-1a over the letters in capitals
    // Folds exactly as IEquals does: keys that are equal there, such as "ab" and "AB", must have
    // the same hash or a hashed container would not find them.
    for (char c : s) h = (h ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
    return h;
}

bool ValorSi(std::string_view valor) { return IEquals(Trim(valor), "SI"); }

bool ValorNo(std::string_view valor) { return IEquals(Trim(valor), "NO"); }

bool IEqualsAny(std::string_view a, std::initializer_list<std::string_view> lista) {
    for (std::string_view b : lista)
        if (IEquals(a, b)) return true;
    return false;
}

size_t IFind(std::string_view texto, std::string_view buscado, size_t desde) {
    // An empty search text is found at `desde` itself, as long as that lies within the text or at
    // its end.
    if (buscado.empty()) return desde <= texto.size() ? desde : std::string_view::npos;
    if (buscado.size() > texto.size()) return std::string_view::npos;
    const char primera = AsciiUpper(buscado[0]);
    for (size_t i = desde; i + buscado.size() <= texto.size(); ++i) {
        if (AsciiUpper(texto[i]) != primera) continue;
        size_t k = 1;
        while (k < buscado.size() && AsciiUpper(texto[i + k]) == AsciiUpper(buscado[k])) ++k;
        if (k == buscado.size()) return i;
    }
    return std::string_view::npos;
}

bool IStartsWith(std::string_view texto, std::string_view inicio) {
    return texto.size() >= inicio.size() && IEquals(texto.substr(0, inicio.size()), inicio);
}

bool IEndsWith(std::string_view texto, std::string_view fin) {
    return texto.size() >= fin.size() && IEquals(texto.substr(texto.size() - fin.size()), fin);
}

std::vector<std::string> Partes(std::string_view texto, std::string_view separadores) {
    // Starts with one piece and adds one per separator, so "a," gives "a" and "".
    std::vector<std::string> r(1);
    for (char c : texto) {
        if (separadores.find(c) != std::string_view::npos)
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

std::string IReplace(std::string_view texto, std::string_view buscado, std::string_view reemplazo) {
    // An empty `buscado` would match at the same position again and again, and the loop below
    // would not end.
    if (buscado.empty()) return std::string(texto);
    std::string r;
    r.reserve(texto.size());
    size_t i = 0;
    for (;;) {
        const size_t p = IFind(texto, buscado, i);
        if (p == std::string_view::npos) break;
        r.append(texto.substr(i, p - i));
        r.append(reemplazo);
        // The search goes on in the original text after the match, so inserted text is not
        // searched: replacing "aa" by "b" in "aaa" gives "ba".
        i = p + buscado.size();
    }
    r.append(texto.substr(i));
    return r;
}

std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character. "Ñ" is C3 91: C3 counts, and 91 & C0 is 80,
    // which does not.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace platform::text
