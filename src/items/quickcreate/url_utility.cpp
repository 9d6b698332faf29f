/*
 * Turns text into URL form and back by way of QString, so that characters are handled as UTF-16
 * units and escapes stand for Latin-1 bytes. URLEncode checks the length, looks for the first "?"
 * or "#" and has EscapaHasta escape what comes before it. URLEncodeSegmento sends its whole text
 * through EscapaHasta with a few extra characters and makes no length check. URLDecode resolves
 * the escapes and reads everything between them as UTF-8.
 */
#include "items/quickcreate/url_utility.h"

#include <QString>

#include <cstring>

#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

constexpr long kParametroLargo = -2147221504L + 55040;  // vbObjectError + 55040 (0x8004D700)
constexpr qsizetype kLargoMaximo = 2048;

const char kHex[] = "0123456789ABCDEF";

bool Escapa(char16_t c, const char* extra) {
    // Must come before the searches: it takes out NUL, which strchr would find as the terminator,
    // and units too large for the cast to char.
    if (c <= 0x20 || c >= 0x7F) return true;
    if (std::strchr("%\"<>\\^`{|}", static_cast<char>(c))) return true;
    return extra && std::strchr(extra, static_cast<char>(c));
}

void Agrega(std::string& r, unsigned byte) {
    r += '%';
    r += kHex[(byte >> 4) & 0xF];
    r += kHex[byte & 0xF];
}

// `t` escaped up to `hasta` (a position of t), the rest as it stands.
std::string EscapaHasta(const QString& t, qsizetype hasta, const char* extra) {
    std::string r;
    r.reserve(static_cast<std::size_t>(t.size()) + 16);
    for (qsizetype i = 0; i < hasta; ++i) {
        const char16_t c = t.at(i).unicode();
        if (!Escapa(c, extra))
            r += static_cast<char>(c);
        else
            Agrega(r, c <= 0xFF ? c : static_cast<unsigned>('?'));
    }
    // The tail goes back as UTF-8, so "ñ?ñ" gives "%F1?" followed by the two bytes of ñ.
    r += t.mid(hasta).toStdString();
    return r;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void CompruebaLargoURL(const std::string& texto) {
    if (QString::fromStdString(texto).size() > kLargoMaximo)
        throw vb::Error(kParametroLargo, "URL parameter too long", "URLUtility.URLEncode");
}

std::string URLEncode(const std::string& texto, bool spacePlus) {
    CompruebaLargoURL(texto);
    const QString t = QString::fromStdString(texto);
    qsizetype hasta = t.size();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i) == u'?' || t.at(i) == u'#') {
            hasta = i;
            break;
        }
    std::string r = EscapaHasta(t, hasta, nullptr);
    // Blanks before the "?" are already "%20", so only later ones become "+": "a b?c d+e" gives
    // "a%20b?c+d%2Be".
    if (spacePlus) {
        std::string s;
        s.reserve(r.size());
        for (char c : r) {
            if (c == '+')
                s += "%2B";
            else if (c == ' ')
                s += '+';
            else
                s += c;
        }
        r = std::move(s);
    }
    return r;
}

std::string URLDecode(const std::string& texto, bool spacePlus) {
    std::string t = texto;
    if (spacePlus)
        for (char& c : t)
            if (c == '+') c = ' ';
    QString r;
    r.reserve(static_cast<qsizetype>(t.size()));
    std::size_t desde = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%' || i + 2 >= t.size() || Hex(t[i + 1]) < 0 || Hex(t[i + 2]) < 0) continue;
        r += QString::fromUtf8(t.data() + desde, static_cast<qsizetype>(i - desde));
        r += QChar(static_cast<char16_t>(Hex(t[i + 1]) * 16 + Hex(t[i + 2])));
        // Steps over both digits, so a decoded "%" starts no new escape: "%2541" gives "%41".
        i += 2;
        desde = i + 1;
    }
    r += QString::fromUtf8(t.data() + desde, static_cast<qsizetype>(t.size() - desde));
    return r.toStdString();
}

std::string URLEncodeSegmento(const std::string& texto) {
    const QString t = QString::fromStdString(texto);
    return EscapaHasta(t, t.size(), "/?#+");
}

}  // namespace items::quickcreate
