/*
 * Turns the text lines of an FTP server's listing into entries, keeps entries in a list that can
 * be searched by name, and matches names against wildcard patterns. Both line readers give an
 * EntradaListado whose time is a UTC file time, with 0 for a missing or impossible date.
 * FechaLocalArchivo changes such a time into the local date-time that cDirList::Add takes. The
 * list keeps its entries in one vector and two maps from name to position in it, so the three have
 * to grow and be emptied together.
 */
#include "items/pictures/ftp/dir_list.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QTimeZone>

#include <ctime>

#include "platform/ui/operator.h"
#include "platform/vb/error.h"

namespace items::ftp {
namespace {

// Bytes that are not valid UTF-8 become replacement characters here, so a name from a server using
// another encoding does not come back byte for byte from toStdString.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Seconds between 1 January 1601 and 1 January 1970.
constexpr int64_t kSegundos1601A1970 = 11644473600LL;
// Days between 30 December 1899 and 1 January 1970.
constexpr double kDias1899A1970 = 25569.0;

// A UTC moment from its parts as a file time; 0 for an impossible date.
int64_t FileTimeUtc(int anio, int mes, int dia, int hora, int minuto, int segundo) {
    // QDate and QTime accept impossible parts, such as 31 February or hour 25, and become invalid.
    // The check on the combined value therefore covers each of the six parts.
    const QDateTime t(QDate(anio, mes, dia), QTime(hora, minuto, segundo), QTimeZone::utc());
    if (!t.isValid()) return 0;
    return FileTimeDesdeUnix(t.toSecsSinceEpoch());
}

// A listed name that can name a file of the folder: not the folder itself or
// its parent, no separator, no control character, and not longer than any file
// system keeps a name.
constexpr qsizetype kLargoMaximoNombre = 1024;
// An empty name is refused as well. The length is counted in UTF-16 units, not in bytes.
bool NombreListable(const QString& nombre) {
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) return false;
    if (nombre.size() > kLargoMaximoNombre) return false;
    for (const QChar c : nombre)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

// A size as listed: a whole number of 0 or more; nullopt otherwise.
std::optional<int64_t> Tamano(const QString& texto) {
    bool ok = false;
    // toLongLong also clears ok when the number does not fit in 64 bits, so an overflowing size
    // gives nullopt instead of a wrapped value.
    const qlonglong n = texto.toLongLong(&ok);
    if (!ok || n < 0) return std::nullopt;
    return n;
}

// Gives 1 to 12 for an English three-letter month in any letter case, and 0 for other text, which
// the caller takes as a line it cannot read.
int Mes(const QString& nombre) {
    static const char* const meses[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i)
        if (nombre.compare(QLatin1String(meses[i]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

}  // namespace

void cDirList::Add(uint32_t lAttrib, ado::DateTime dtCreationTime, ado::DateTime dtLastAccessTime,
                   ado::DateTime dtLastWriteTime, int64_t lFileSize, const std::string& sFilename) {
    // Checked before anything is changed, so a refused duplicate leaves the list and both maps as
    // they were.
    if (exacto_.count(sFilename))
        throw vb::Error(457, "This key is already associated with an element of this collection");
    cDirItem e;
    e.ReadOnly = lAttrib & kAtributoSoloLectura;
    e.Hidden = lAttrib & kAtributoOculto;
    e.System = lAttrib & kAtributoSistema;
    e.Directory = lAttrib & kAtributoCarpeta;
    e.Archive = lAttrib & kAtributoArchivo;
    e.Normal = lAttrib & kAtributoNormal;
    e.Temporary = lAttrib & kAtributoTemporal;
    e.Compressed = lAttrib & kAtributoComprimido;
    e.Offline = lAttrib & kAtributoSinConexion;
    e.CreationTime = dtCreationTime;
    e.LastAccessTime = dtLastAccessTime;
    e.LastWriteTime = dtLastWriteTime;
    e.FileSize = lFileSize;
    e.Filename = sFilename;
    // The size before push_back is the position the new entry is about to get. Both maps must be
    // filled before the entry is appended, or they would point one past it.
    exacto_.emplace(sFilename, items_.size());
    // emplace does nothing when the key exists, which keeps the first of several names differing
    // in case: after "Foto.jpg" and "FOTO.jpg", a lookup of "foto.jpg" finds "Foto.jpg".
    plegado_.emplace(Q(sFilename).toCaseFolded().toStdString(), items_.size());
    items_.push_back(std::move(e));
}

void cDirList::Clear() {
    items_.clear();
    exacto_.clear();
    plegado_.clear();
}

const cDirItem& cDirList::Item(long index) const {
    // Positions run from 1 to Count(), so 0 fails like a position past the end, and on an empty
    // list no position is valid.
    if (index < 1 || index > Count()) throw vb::Error(9, "Subscript out of range");
    return items_[static_cast<size_t>(index - 1)];
}

const cDirItem& cDirList::Item(const std::string& nombre) const {
    if (const cDirItem* e = Busca(nombre)) return *e;
    throw vb::Error(5, "Invalid procedure call or argument");
}

// The pointer leads into the vector: a later Add may move the entries and Clear destroys them, so
// it must not be kept across either.
const cDirItem* cDirList::Busca(const std::string& nombre) const {
    if (const auto it = exacto_.find(nombre); it != exacto_.end()) return &items_[it->second];
    if (const auto it = plegado_.find(Q(nombre).toCaseFolded().toStdString()); it != plegado_.end())
        return &items_[it->second];
    return nullptr;
}

// The Unix epoch itself, 0, gives 116444736000000000.
int64_t FileTimeDesdeUnix(int64_t segundosUtc) { return (segundosUtc + kSegundos1601A1970) * 10000000LL; }

ado::DateTime FechaLocalArchivo(int64_t fileTime) {
    // 100-nanosecond units to seconds since 1970 and the rest in milliseconds.
    const int64_t unidades = fileTime - kSegundos1601A1970 * 10000000LL;
    // Rounds down also before 1970, where plain division would round towards zero. One unit before
    // the epoch gives -1 second, and the remainder below is then 9999999 units, or 999 ms, so the
    // milliseconds stay between 0 and 999.
    const int64_t segundos = unidades >= 0 ? unidades / 10000000LL : -((-unidades + 9999999LL) / 10000000LL);
    const int64_t milis = (unidades - segundos * 10000000LL) / 10000LL;
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(segundos);
    // Years 1601 to 30827, as the system's own conversion accepts.
    const bool enRango = fileTime >= 0 && fileTime <= 0x7FFFFFFFFFFFFFFFLL / 2 && localtime_r(&t, &local) != nullptr;
    if (!enRango) {
        platform::ui::MsgBox("87", platform::ui::vbOKOnly);
        return ado::DateTime(0.0);
    }
    // tm_gmtoff is the zone's offset at that very moment, so a summer date gets summer time even
    // when converted in winter.
    const double localSeg = static_cast<double>(segundos + local.tm_gmtoff) + static_cast<double>(milis) / 1000.0;
    // Whole days form the integer part and the time of day the fraction: noon on 1 January 1970,
    // local time, is 25569.5.
    return ado::DateTime(kDias1899A1970 + localSeg / 86400.0);
}

std::optional<EntradaListado> LeeLineaMlsd(std::string_view linea) {
    // Facts, then one blank, then the name.
    const QString texto = Q(linea).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Only the first blank separates, so blanks inside or at the start of the name are kept. A
    // line starting with a blank has no facts and is refused.
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    if (blanco <= 0) return std::nullopt;
    EntradaListado e;
    const QString nombre = texto.mid(blanco + 1);
    if (!NombreListable(nombre)) return std::nullopt;
    e.nombre = nombre.toStdString();
    bool conTipo = false;
    // The facts may come in any order and unknown ones are passed over. A piece without "=" or
    // without a key is skipped and does not spoil the line.
    for (const QString& hecho : texto.left(blanco).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = hecho.indexOf(QLatin1Char('='));
        if (igual <= 0) continue;
        const QString clave = hecho.left(igual).toLower();
        const QString valor = hecho.mid(igual + 1);
        if (clave == QLatin1String("type")) {
            const QString tipo = valor.toLower();
            if (tipo == QLatin1String("cdir") || tipo == QLatin1String("pdir")) return std::nullopt;
            // Types other than "dir", such as a server's own type for links, become plain files.
            e.carpeta = tipo == QLatin1String("dir");
            conTipo = true;
        } else if (clave == QLatin1String("size") || clave == QLatin1String("sizd")) {
            const std::optional<int64_t> n = Tamano(valor);
            // An unreadable size drops the whole entry, whereas an unreadable date below merely
            // leaves fileTime at 0.
            if (!n) return std::nullopt;
            e.tamano = *n;
        } else if (clave == QLatin1String("modify") && valor.size() >= 14) {
            bool ok[6] = {};
            const int a = valor.mid(0, 4).toInt(&ok[0]), m = valor.mid(4, 2).toInt(&ok[1]),
                      d = valor.mid(6, 2).toInt(&ok[2]), h = valor.mid(8, 2).toInt(&ok[3]),
                      mi = valor.mid(10, 2).toInt(&ok[4]), s = valor.mid(12, 2).toInt(&ok[5]);
            if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4] && ok[5]) e.fileTime = FileTimeUtc(a, m, d, h, mi, s);
        }
    }
    // The type fact is what marks a line as an entry; other text that happens to hold a blank ends
    // here.
    if (!conTipo) return std::nullopt;
    return e;
}

std::optional<EntradaListado> LeeLineaList(std::string_view linea, int64_t ahoraUnix) {
    const QString texto = Q(linea).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // The size is the number right before the month. One or two columns may stand between the link
    // count and it, so listings without a group are read too: in "1 1000 1000 12 Jan" the match
    // with one column fails at "12" and the second column is taken. A single blank precedes the
    // name, so further blanks belong to it.
    static const QRegularExpression unix(QStringLiteral(
        "^([-dlbcps])[-rwxsStTl]{9}\\S*\\s+\\d+\\s+(?:\\S+\\s+){1,2}?(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+"
        "(\\d{1,2}):(\\d{2}) (.+)$"));
    static const QRegularExpression unixAnio(QStringLiteral(
        "^([-dlbcps])[-rwxsStTl]{9}\\S*\\s+\\d+\\s+(?:\\S+\\s+){1,2}?(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+"
        "(\\d{4}) (.+)$"));
    // Month comes before day, and AM or PM may be absent, which means a 24-hour clock.
    static const QRegularExpression dos(QStringLiteral(
        "^(\\d{2})-(\\d{2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)$"));

    EntradaListado e;
    QString nombre;
    const QRegularExpressionMatch conHora = unix.match(texto);
    const QRegularExpressionMatch conAnio = conHora.hasMatch() ? QRegularExpressionMatch() : unixAnio.match(texto);
    if (conHora.hasMatch() || conAnio.hasMatch()) {
        // A Unix line: the time of day this year (or last year, when that day
        // is still to come), or the year alone.
        const QRegularExpressionMatch& m = conHora.hasMatch() ? conHora : conAnio;
        const int mes = Mes(m.captured(3));
        if (mes == 0) return std::nullopt;
        e.carpeta = m.captured(1) == QLatin1String("d");
        const std::optional<int64_t> tamano = Tamano(m.captured(2));
        if (!tamano) return std::nullopt;
        e.tamano = *tamano;
        const int dia = m.captured(4).toInt();
        if (conHora.hasMatch()) {
            const QDateTime ahora = QDateTime::fromSecsSinceEpoch(ahoraUnix, QTimeZone::utc());
            int anio = ahora.date().year();
            const int hora = m.captured(5).toInt(), minuto = m.captured(6).toInt();
            const QDateTime fecha(QDate(anio, mes, dia), QTime(hora, minuto), QTimeZone::utc());
            // With the current time at 10 March 2024, "Dec 25 10:00" would lie in the future and
            // becomes 2023. The day of margin keeps this year for a server whose clock is ahead of
            // UTC. The line names no zone, so its time is read as UTC.
            if (fecha.isValid() && fecha.toSecsSinceEpoch() > ahoraUnix + 86400) --anio;
            e.fileTime = FileTimeUtc(anio, mes, dia, hora, minuto, 0);
            nombre = m.captured(7);
        } else {
            e.fileTime = FileTimeUtc(m.captured(5).toInt(), mes, dia, 0, 0, 0);
            nombre = m.captured(6);
        }
        if (m.captured(1) == QLatin1String("l")) {
            // The target has to go before the name is checked, since a target such as "usr/bin"
            // holds a "/" and would have the link refused.
            const qsizetype flecha = nombre.indexOf(QLatin1String(" -> "));
            if (flecha > 0) nombre = nombre.left(flecha);
        }
    } else if (const auto d = dos.match(texto); d.hasMatch()) {
        int anio = d.captured(3).toInt();
        // Two-digit years below 70 belong to this century: 24 gives 2024, 70 gives 1970.
        if (d.captured(3).size() == 2) anio += anio < 70 ? 2000 : 1900;
        int hora = d.captured(4).toInt();
        const QString ampm = d.captured(6).toUpper();
        // 03 PM becomes 15, 12 PM stays 12 and 12 AM becomes 0.
        if (ampm == QLatin1String("PM") && hora < 12) hora += 12;
        if (ampm == QLatin1String("AM") && hora == 12) hora = 0;
        e.fileTime = FileTimeUtc(anio, d.captured(1).toInt(), d.captured(2).toInt(), hora, d.captured(5).toInt(), 0);
        e.carpeta = d.captured(7) == QLatin1String("<DIR>");
        if (!e.carpeta) {
            const std::optional<int64_t> tamano = Tamano(d.captured(7));
            if (!tamano) return std::nullopt;
            e.tamano = *tamano;
        }
        nombre = d.captured(8);
    } else {
        return std::nullopt;
    }
    if (!NombreListable(nombre)) return std::nullopt;
    e.nombre = nombre.toStdString();
    return e;
}

bool CoincidePatron(const std::string& nombre, const std::string& patron) {
    QString p = Q(patron).trimmed();
    // A run of "*" matches what one does.
    static const QRegularExpression estrellas(QStringLiteral("\\*{2,}"));
    p.replace(estrellas, QStringLiteral("*"));
    // An empty pattern, or one of blanks, asks for everything.
    if (p.isEmpty() || p == QLatin1String("*") || p == QLatin1String("*.*")) return true;
    // Wildcards matched in one pass, going back only to the last "*": the time
    // grows with the two lengths, never beyond.
    QString n = Q(nombre);
    for (QChar& c : n) c = c.toCaseFolded();
    for (QChar& c : p) c = c.toCaseFolded();
    // i and j walk the name and the pattern; estrella is the place of the last "*" and desde the
    // first character of the name it has not swallowed. With "*ab" on "aab", the "b" fails against
    // the second "a", so the star swallows one character, j goes back to the "a" of the pattern,
    // and the rest matches.
    qsizetype i = 0, j = 0, estrella = -1, desde = 0;
    while (i < n.size()) {
        if (j < p.size() && p[j] != QLatin1Char('*') && (p[j] == QLatin1Char('?') || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == QLatin1Char('*')) {
            estrella = j++;
            desde = i;
        } else if (estrella >= 0) {
            j = estrella + 1;
            i = ++desde;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == QLatin1Char('*')) ++j;
    // The name is used up here; what is left of the pattern may be no more than a "*". "ab*"
    // matches "ab", "abc" does not.
    return j == p.size();
}

}  // namespace items::ftp
