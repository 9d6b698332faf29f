/*
 * Turns amounts, dates and lengths of time into text and back, and looks up exchange rates. An
 * amount passes through one chain: the decimals are resolved, the value is rounded as currency,
 * its digits are laid out with the station's separators, and the text is aligned last. Typed dates
 * go through a single parser, which the rate lookup and the hour conversion share, so both accept
 * the same forms. Nothing is cached here, but some functions write back into the caller's
 * arguments: a lowered width, a filled-in date, a trimmed currency code.
 */
#include "session/formatting.h"

#include <cmath>
#include <cstdint>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;

namespace {

// The decimals FmtMoneda writes for the count it was given.
int ResuelveDecimales(int decimales) {
    // The order of the tests matters. A configured count of 0 still moves on to the station's
    // currency decimals, while -2 becomes 0 only after that test, so it really gives none. What is
    // still negative, such as -4, is refused; -3 has to be handled by the caller before this
    // point.
    int cuenta = decimales;
    if (cuenta == -1) cuenta = static_cast<int>(std::nearbyint(platform::suite::LecturaNumerica(gCantidadDecimales)));
    if (cuenta == 0) cuenta = platform::RegionalEstacion().decimalesMoneda;
    if (cuenta == -2) cuenta = 0;
    if (cuenta < 0) throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument", "FmtMoneda");
    return cuenta;
}

// Works on whole ten-thousandths, so no binary fraction enters. With "." for thousands and "," for
// decimals, -1234.565 at two decimals rounds to the even digit as raw -12345600; the magnitude
// splits into 1234 and 5600, and the text is -1.234,56.
std::string Formatea(const ado::Currency& importe, int cuenta, bool miles) {
    const auto& reg = platform::RegionalEstacion();
    const int64_t raw = importe.RoundHalfEven(cuenta).Raw();
    // The sign is taken apart first. Negating the lowest int64 directly would overflow, so one is
    // added before the negation and given back once the number is unsigned.
    const bool negativo = raw < 0;
    // The magnitude as an unsigned number of ten-thousandths.
    const uint64_t mag = negativo ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
    const uint64_t entero = mag / 10000;
    const uint64_t fraccion = mag % 10000;

    std::string digitos = std::to_string(entero);
    std::string parteEntera;
    if (miles) {
        const size_t n = digitos.size();
        for (size_t i = 0; i < n; ++i) {
            // A separator goes before a digit when the digits left, this one included, are a
            // multiple of three: in 1234567, before the 2 and the 5. The test on i keeps 123456
            // from starting with one.
            if (i > 0 && (n - i) % 3 == 0) parteEntera += reg.separadorMiles;
            parteEntera += digitos[i];
        }
    } else {
        parteEntera = digitos;
    }

    std::string texto = parteEntera;
    if (cuenta > 0) {
        char buf[8];
        // Four digits with zeros ahead, because 500 ten-thousandths are 0500: cut to two decimals
        // they must read 05, not 50. The tail cut off is already zero after the rounding.
        std::snprintf(buf, sizeof buf, "%04llu", static_cast<unsigned long long>(fraccion));
        std::string decimales(buf);
        if (cuenta < 4) decimales.resize(static_cast<size_t>(cuenta));
        else decimales.append(static_cast<size_t>(cuenta - 4), '0');
        texto += reg.separadorDecimal;
        texto += decimales;
    }
    // An amount that rounds to zero carries no sign.
    if (negativo && raw != 0) texto = "-" + texto;
    return texto;
}

// Digits with decimal and thousands signs and an optional sign, blanks
// around; the empty text (0) too.
bool EsImporte(const std::string& texto) {
    // Only the shape is tested, with the separators dropped: 1.234,56 is checked as 123456. A lone
    // comma fails because it is not blank, and a lone sign because no digit follows it.
    std::string cifras;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != ',' && c != '.') cifras += c;
    if (cifras.empty()) return texto.find_first_of(",.") == std::string::npos;  // blank: 0
    if (cifras[0] == '-' || cifras[0] == '+') cifras.erase(0, 1);
    return !cifras.empty() && cifras.find_first_not_of("0123456789") == std::string::npos;
}

// A width of 0 or less returns the text as it came, which is how the overloads without a width
// skip the alignment.
std::string Alinea(std::string texto, int& ancho) {
    if (ancho > 0) {
        if (ancho > 25) ancho = 25;
        texto = platform::suite::gUtilGeneral().AlineaDerecha(texto, ancho);
    }
    return texto;
}

bool Bisiesto(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month is checked before it serves as an index into the table. 29/02/2000 passes and
// 29/02/1900 does not.
bool FechaValida(int y, int m, int d) {
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const int max = kDias[m - 1] + (m == 2 && Bisiesto(y) ? 1 : 0);
    return d <= max;
}

bool HoraValida(int h, int mi, int s) { return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60; }

// Reads the run of digits at i (at most `maximo` of them) into valor; the
// count read.
size_t Digitos(std::string_view t, size_t& i, size_t maximo, int& valor) {
    // Moves i past what it reads, so the caller goes on from there. The callers ask for at most
    // four digits, which keeps valor far from overflow. The count returned tells a typed 0 from no
    // digits at all.
    size_t n = 0;
    valor = 0;
    while (i < t.size() && n < maximo && t[i] >= '0' && t[i] <= '9') {
        valor = valor * 10 + (t[i++] - '0');
        ++n;
    }
    return n;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// "h:mm" or "hh:mm[:ss]" from i up to the end of t.
bool LeeHora(std::string_view t, size_t i, int& h, int& mi, int& s) {
    // Only the shape is checked: 25:70 passes here and is left to HoraValida. Minutes and seconds
    // need both digits, so 8:05 is read and 8:5 is not.
    s = 0;
    if (Digitos(t, i, 2, h) == 0 || i >= t.size() || t[i] != ':') return false;
    ++i;
    if (Digitos(t, i, 2, mi) != 2) return false;
    if (i < t.size() && t[i] == ':') {
        ++i;
        if (Digitos(t, i, 2, s) != 2) return false;
    }
    return i == t.size();
}

// "d/m/yy" or "dd/mm/yyyy" (separator "/", "." or "-", the same twice),
// optionally followed by blanks and a time.
bool LeeFechaArgentina(std::string_view t, int& d, int& mes, int& y, int& h, int& mi, int& s) {
    size_t i = 0;
    h = mi = s = 0;
    if (Digitos(t, i, 2, d) == 0 || i >= t.size()) return false;
    const char separador = t[i];
    // An ISO date drops out here: 2024-03-05 gives 20 as the day and then a 2 where a separator is
    // needed, which leaves it to the ISO parser in TextoAFecha.
    if (separador != '/' && separador != '.' && separador != '-') return false;
    ++i;
    if (Digitos(t, i, 2, mes) == 0 || i >= t.size() || t[i] != separador) return false;
    ++i;
    const size_t cifras = Digitos(t, i, 4, y);
    if (cifras != 2 && cifras != 4) return false;
    // The number of digits typed decides, not the value: 24 becomes 2024, while 0024 stays year 24
    // and is later refused by FechaValida.
    if (cifras == 2) y += y < 30 ? 2000 : 1900;
    if (i == t.size()) return true;
    if (!EsBlanco(t[i])) return false;
    while (i < t.size() && EsBlanco(t[i])) ++i;
    return LeeHora(t, i, h, mi, s);
}

// "#####00": at least two digits, the sign in front.
std::string DosDigitos(long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02ld", n < 0 ? "-" : "", n < 0 ? -n : n);
    return buf;
}

}  // namespace

std::string FmtMoneda(const std::string& Valor, int Decimales, bool Miles, int& Ancho) {
    if (Decimales == -3) return Valor;
    // The count is resolved before the text is looked at, so when both are wrong the error is the
    // one for the count.
    const int cuenta = ResuelveDecimales(Decimales);
    if (!EsImporte(Valor)) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch", "FmtMoneda");
    const ado::Currency importe = platform::suite::gUtilGeneral().ConvierteMoneda(Valor);
    return Alinea(Formatea(importe, cuenta, Miles), Ancho);
}

int DecimalesDeFmtMoneda(int Decimales) { return ResuelveDecimales(Decimales); }

ado::Currency RedondeoImporte(const ado::Currency& Importe, int Decimales) {
    if (Decimales == -3) return Importe;
    return Importe.RoundHalfEven(ResuelveDecimales(Decimales));
}

std::string FmtMoneda(const ado::Currency& Importe, int Decimales, bool Miles, int& Ancho) {
    if (Decimales == -3) return Importe.ToString(platform::RegionalEstacion().separadorDecimal);
    return Alinea(Formatea(Importe, ResuelveDecimales(Decimales), Miles), Ancho);
}

bool TextoABooleano(std::string& Texto, const ado::Value& Defecto) {
    if (Texto.empty()) Texto = "0";
    const std::string t = UCase(Texto);
    bool porDefecto = false;
    if (!Defecto.IsNull() && !Defecto.IsEmpty()) {
        // A default that cannot be converted counts as false instead of stopping the caller.
        try {
            porDefecto = Defecto.ToBool();
        } catch (const vb::Error&) {
            porDefecto = false;
        }
    }
    // Each list holds only the words that go against the default, so an unknown word such as
    // QUIZAS returns the default itself.
    if (porDefecto) return !(t == "FALSE" || t == "FALSO" || t == "0" || t == "NO" || t == "N");
    return t == "TRUE" || t == "VERDADERO" || t == "-1" || t == "1" || t == "SI" || t == "S";
}

std::string FormatoFechaHora() { return "dd/mm/yy hh:mm"; }
std::string FormatoFecha() { return "dd/mm/yy"; }
std::string FormatoHora() { return "hh:mm"; }

std::string FormateaFechaHora(const ado::DateTime& Momento, std::string_view Patron) {
    const auto p = Momento.ToParts();
    std::string out;
    // Once hh has been written this stays set to the end of the pattern, so a month has to come
    // before the hour.
    bool despuesDeHora = false;
    for (size_t i = 0; i < Patron.size();) {
        auto empieza = [&](std::string_view t) {
            if (Patron.size() - i < t.size()) return false;
            for (size_t k = 0; k < t.size(); ++k)
                if (std::tolower(static_cast<unsigned char>(Patron[i + k])) != t[k]) return false;
            return true;
        };
        // The piece in `cifras` digits, zeros ahead; the pattern's letters passed.
        auto pon = [&](int valor, int cifras) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%0*d", cifras, valor);
            out += buf;
            // Each piece has as many digits as pattern letters, so one number serves for both.
            i += static_cast<size_t>(cifras);
        };
        // The longer piece is tried first; with yy ahead of it, yyyy would write 2024 as 2424.
        if (empieza("yyyy")) {
            pon(p.year, 4);
        } else if (empieza("yy")) {
            pon(p.year % 100, 2);
        } else if (empieza("dd")) {
            pon(p.day, 2);
        } else if (empieza("hh")) {
            pon(p.hour, 2);
            despuesDeHora = true;
        } else if (empieza("nn") || (empieza("mm") && despuesDeHora)) {
            pon(p.minute, 2);
        } else if (empieza("mm")) {
            pon(p.month, 2);
        } else if (empieza("ss")) {
            pon(p.second, 2);
        } else {
            out += Patron[i++];
        }
    }
    return out;
}

std::optional<ado::DateTime> TextoAFecha(std::string_view Texto) {
    const std::string t = Trim(std::string(Texto));
    if (t.empty()) return std::nullopt;
    int d = 0, mes = 0, y = 0, h = 0, mi = 0, s = 0;
    // A text with the day-first shape is settled here: an impossible date ends in nullopt and is
    // not offered to the parsers below.
    if (LeeFechaArgentina(t, d, mes, y, h, mi, s)) {
        if (!FechaValida(y, mes, d) || !HoraValida(h, mi, s)) return std::nullopt;
        return ado::DateTime::FromParts(y, mes, d, h, mi, s);
    }
    if (LeeHora(t, 0, h, mi, s)) {
        if (!HoraValida(h, mi, s)) return std::nullopt;
        // A time alone is placed on 30/12/1899, day zero of OLE dates.
        return ado::DateTime::FromParts(1899, 12, 30, h, mi, s);
    }
    return ado::DateTime::ParseIso(t);
}

const char* ColumnaCotizacion(int Moneda) {
    static const char* const kColumnas[] = {"Moneda1", "Moneda2", "moneda3", "moneda4", "moneda5"};
    return Moneda >= 1 && Moneda <= 5 ? kColumnas[Moneda - 1] : nullptr;
}

ado::Currency ObtieneCotizacion(std::string& Moneda, std::string& FechaHora) {
    Moneda = Trim(Moneda);
    if (Moneda.empty()) return ado::Currency::FromInt(1);
    if (Trim(FechaHora).empty()) FechaHora = ado::DateTime::Now().DatePart().ToDisplay();

    const auto fecha = TextoAFecha(FechaHora);
    if (!fecha) return ado::Currency::FromInt(1);
    const auto partes = fecha->ToParts();
    const bool conHora = partes.hour || partes.minute || partes.second;
    // The literal is built from the parsed date, so the caller's own text does not reach the
    // query. Midnight is searched as a date without time.
    const std::string literal = "'" + (conHora ? fecha->ToSqlDateTime() : fecha->ToSqlDate()) + "'";

    auto& db = database::gDBPrincipal();
    ado::Currency tasa = ado::Currency::FromInt(1);
    ado::Recordset rs;
    bool exacta = false;
    // Sets the rate to 0 before reading, so a value that fails to convert leaves 0 and not the
    // starting 1.
    auto leer = [&](const char* columna) {
        tasa = ado::Currency();
        tasa = rs(columna).GetValue().ToCurrency();
    };
    // An error ends its own step and the next one goes on. A failed first query leaves exacta
    // false, so the earlier row is still tried.
    vb::RunStepsResumeNext({
        [&] {
            db.AbrirRecordset("select * from ta_Cotizacion  with(nolock)  where fecha_hora = " + literal, rs);
            exacta = rs.State() == ado::adStateOpen && !rs.Eof();
        },
        [&] {
            if (!exacta) return;
            const char* columna = nullptr;
            for (int n = 2; n <= 5 && !columna; ++n)
                if (Moneda == std::to_string(n)) columna = ColumnaCotizacion(n);
            if (columna) leer(columna);
            else tasa = ado::Currency::FromInt(1);
        },
        [&] {
            if (exacta) return;
            db.AbrirRecordset("select top 1 * from ta_Cotizacion  with(nolock)  where fecha_hora < " + literal +
                                  " order by fecha_hora desc",
                              rs);
            if (rs.State() != ado::adStateOpen || rs.Eof()) return;
            tasa = ado::Currency();
            // Here currency 1 reads its own column, unlike with an exact row. A code such as 2.5
            // or 7 leaves the 0 set above.
            const double n = platform::suite::LecturaNumerica(Moneda);
            if (n >= 1 && n <= 5 && n == std::floor(n)) leer(ColumnaCotizacion(static_cast<int>(n)));
        },
        [&] { db.CierraRecordset(rs); },
    });
    return tasa;
}

double TextoHoraAMinutos(const std::string& Hora, const std::string& Horas, const std::string& Minutos,
                         bool SoloTexto) {
    using platform::suite::LecturaNumerica;
    auto deTexto = [](const std::string& t) {
        const size_t p = t.find(':');
        if (p == std::string::npos) return LecturaNumerica(t) * 60;
        return LecturaNumerica(t.substr(0, p)) * 60 + LecturaNumerica(t.substr(p + 1));
    };
    if (SoloTexto) return deTexto(Hora);
    // A valid clock time is taken from its parts, 8:05 giving 485 with seconds dropped. 26:30 is
    // not one, so it goes to the plain split below and gives 1590.
    if (const auto f = TextoAFecha(Hora)) {
        const auto p = f->ToParts();
        return p.hour * 60.0 + p.minute;
    }
    if (!Trim(Hora).empty()) return deTexto(Hora);
    const double h = LecturaNumerica(Horas), m = LecturaNumerica(Minutos);
    return (h > 0 || m > 0) ? h * 60 + m : 0;
}

std::string MinutosATextoHora(const ado::Value& Minutos, long& Horas, long& Resto, bool ForzarDosPuntos) {
    return MinutosATextoHoraConSeparador(Minutos, Horas, Resto, ForzarDosPuntos ? std::string(":") : Cfg("SeparadorHora"));
}

std::string MinutosATextoHoraConSeparador(const ado::Value& Minutos, long& Horas, long& Resto, std::string separador) {
    if (Trim(separador).empty()) separador = ":";
    if (separador != ".") {
        const long minutos = static_cast<long>(Minutos.ToInt());
        Horas = minutos / 60;
        Resto = minutos % 60;
        return DosDigitos(Horas) + separador + DosDigitos(Resto);
    }
    // "#####.00": two decimals, no leading zero, "." as the separator.
    const double horas = Minutos.ToDouble() / 60.0;
    // Rounds once, in whole hundredths, so a carry reaches the hours: 119.9 minutes are 200
    // hundredths, written 2.00. The sign also looks at the rounded figure, which avoids a negative
    // zero; 45 minutes give .75.
    const long centesimos = std::lround(std::fabs(horas) * 100.0);
    const long entero = centesimos / 100;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%s.%02ld", horas < 0 && centesimos ? "-" : "",
                  entero ? std::to_string(entero).c_str() : "", centesimos % 100);
    return buf;
}

}  // namespace session
