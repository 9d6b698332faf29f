/*
 * Supplies small conversions (dates, check digits, split texts, a percentage bar) and wraps calls
 * to the database server and the station's shell. The two date functions form a chain: the server
 * is asked first, then the configured date is tried, and the station's clock closes it. Checking
 * and calculating an EAN digit share one weighted sum, so they agree on the lengths both accept.
 * An address reaches the shell only after passing one of two tests on its text.
 */
#include "session/value_helpers.h"

#include <QColor>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "database/db_dll.h"
#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/util/program_end.h"
#include "platform/util/program_file.h"
#include "platform/util/regional.h"
#include "session/config_store.h"
#include "session/session_config.h"

#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace session {
namespace {

using platform::text::Trim;

int DigitValue(char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0; }

// GS1 weighted sum of a body: weight 3 on the digit next to the check digit,
// then 1 and 3 alternating towards the left.
int CheckDigitOf(const std::string& body) {
    int sum = 0;
    const std::size_t n = body.size();
    for (std::size_t i = 0; i < n; ++i) sum += DigitValue(body[i]) * (((n - 1 - i) % 2 == 0) ? 3 : 1);
    // For body 1234567 the sum from the right is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, giving 0;
    // without the zero case a multiple of 10 would yield 10, which is not one digit.
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

// A date as the station's regional settings write it (dd/mm/yyyy, with an
// optional time) or in the unambiguous forms; nullopt when it is not a date.
std::optional<ado::DateTime> LeeFecha(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return std::nullopt;
    int d = 0, m = 0, y = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores the characters read and is not counted in the result, so a full match returns 3. A
    // text such as 2024-03-05 fails at the first slash and goes on to ParseIso.
    if (std::sscanf(t.c_str(), "%2d/%2d/%4d%n", &d, &m, &y, &used) == 3) {
        const std::string resto = Trim(t.substr(static_cast<std::size_t>(used)));
        if (!resto.empty()) {
            int usedTime = 0;
            // Both %n write usedTime, which ends at the last complete piece: 14:30 gives n 2 and 5
            // characters, 14:30:15 gives n 3 and 8. With 14:30x it stays at 5 of 6, and the whole
            // date is rejected.
            const int n = std::sscanf(resto.c_str(), "%2d:%2d%n:%2d%n", &h, &mi, &usedTime, &s, &usedTime);
            if (n < 2 || static_cast<std::size_t>(usedTime) != resto.size()) return std::nullopt;
            if (n == 2) s = 0;
        }
        // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
        if (y < 100) y += y < 30 ? 2000 : 1900;
        // The month must be checked before the table is read, because m - 1 indexes dias.
        if (m < 1 || m > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
        static const int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool bisiesto = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (d > dias[m - 1] || (m == 2 && d == 29 && !bisiesto)) return std::nullopt;
        return ado::DateTime::FromParts(y, m, d, h, mi, s);
    }
    return ado::DateTime::ParseIso(t);
}

ado::DateTime AlSegundo(const ado::DateTime& f) {
    const ado::DateTime::Parts p = f.ToParts();
    return ado::DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// VB's Format(x, "###"): whole number, half away from zero, no digits for 0.
std::string FormatoTresNumerales(double v) {
    const double r = std::round(v);
    if (r == 0) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

}  // namespace

std::string SeparadorDecimal() {
    // Ten thirds in the station's number format hold a comma or not.
    return platform::RegionalEstacion().separadorDecimal == ',' ? "," : ".";
}

void DividirTexto(std::string& Texto, const std::string& Separador, std::vector<std::string>& Partes) {
    // One empty element stands ready and another follows each part stored, so the last is always
    // empty: "a;b" split at ";" gives a, b and an empty text.
    Partes.assign(1, std::string());
    while (!Texto.empty()) {
        const std::size_t pos = Separador.empty() ? std::string::npos : platform::text::IFind(Texto, Separador);
        const std::string parte = pos == std::string::npos ? Texto : Texto.substr(0, pos);
        Partes.back() = parte;
        const std::size_t siguiente = parte.size() + Separador.size();
        // With no separator left, siguiente can lie past the end, where substr would throw; that
        // case empties Texto, which ends the loop.
        Texto = (pos == std::string::npos || siguiente >= Texto.size()) ? std::string() : Texto.substr(siguiente);
        Partes.emplace_back();
    }
}

bool DigitoVerificadorEAN(std::string Codigo) {
    const std::size_t n = Codigo.size();
    if (n != 8 && n != 13 && n != 14) return false;
    return DigitValue(Codigo.back()) == CheckDigitOf(Codigo.substr(0, n - 1));
}

std::string CalculaDigitoVerificadorEAN(std::string Cuerpo) {
    const std::size_t n = Cuerpo.size();
    if (n != 7 && n != 8 && n != 12 && n != 13) return {};
    return std::string(1, static_cast<char>('0' + CheckDigitOf(Cuerpo)));
}

void DibujaPorcentaje(QLabel& Caja, const ado::Value& Porcentaje, long& Color, std::string& Leyenda) {
    const double porcentaje = Porcentaje.ToDouble();
    // QPainter cannot paint on an image without pixels, so a box with no area gets 1 by 1.
    const QSize tam = Caja.size().isEmpty() ? QSize(1, 1) : Caja.size();
    QImage imagen(tam, QImage::Format_RGB32);
    imagen.fill(Caja.palette().color(Caja.backgroundRole()));

    QPainter p(&imagen);
    p.setFont(Caja.font());
    p.setPen(Caja.palette().color(Caja.foregroundRole()));
    const double unidad = tam.width() / 100.0;  // the box is 100 units wide
    const QString texto = QString::fromStdString(Leyenda + " " + FormatoTresNumerales(porcentaje) + "%");
    const QFontMetricsF fm(p.font());
    const double x = 50 * unidad - fm.horizontalAdvance(texto) / 2;
    const double y = (tam.height() - fm.height()) / 2;
    p.drawText(QPointF(x, y + fm.ascent()), texto);

    const QColor barra(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                       static_cast<int>((Color >> 16) & 0xFF));
    // Each pixel becomes the inverted bar colour XOR what is already there, so the label must be
    // drawn first. A red bar shows red over white, and black letters under it turn cyan.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.fillRect(QRectF(0, 0, porcentaje * unidad, tam.height()), barra);
    p.end();

    Caja.setPixmap(QPixmap::fromImage(imagen));
    // Draws at once, without waiting for the caller to return to the event loop.
    Caja.repaint();
}

ado::DateTime FechaSinServidor() {
    try {
        if (gUtilizarFechaDia) {
            if (auto f = LeeFecha(Cfg("FECHAOPERHASTA", "DATOS"))) return *f;
        }
    } catch (const vb::Unwind&) {
        throw;
    } catch (...) {
    }
    return AlSegundo(ado::DateTime::Now());
}

ado::DateTime FechaServidor() {
    std::optional<ado::DateTime> fecha;
    database::DB_Dll* db = nullptr;
    ado::Recordset rs;
    try {
        // db stays null when the connection cannot be obtained; the closing step tests for that.
        db = &database::gDBPrincipal();
        db->AbrirRecordset(std::string("select  getDate() as fecha"), rs);
        if (rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof()) fecha = AlSegundo(rs("fecha").GetValue().ToDate());
    } catch (const vb::Unwind&) {
        throw;
    } catch (...) {
    }
    if (!fecha) fecha = FechaSinServidor();
    // Closing has its own try so that a failure here cannot lose the date already found.
    try {
        if (db) db->CierraRecordset(rs);
    } catch (const vb::Unwind&) {
        throw;
    } catch (...) {
    }
    return *fecha;
}

void EjecutarComando(std::string Comando, bool Minimizado) {
    // The whole text is enclosed, arguments included, so a caller that passes arguments has to
    // write the quotes itself.
    if (Comando.find('"') == std::string::npos && Comando.find(' ') != std::string::npos) Comando = "\"" + Comando + "\"";
    const int estilo = Minimizado ? 6 : 1;
    try {
        platform::suite::gInfoSistema().EjecutaShell(0, "", Comando, "", "", estilo);
    } catch (const std::exception&) {
        vb::RethrowIfUnwind();
    }
}

namespace {

bool EsDireccionAbrible(const std::string& texto) {
    for (const char* esquema : {"http://", "https://", "ftp://"})
        if (platform::text::IFind(texto, esquema) == 0) return true;
    return false;
}

bool EsDocumentoExistente(const std::string& ruta) {
    const QFileInfo f(QString::fromStdString(ruta));
    return f.isFile() && !platform::IsProgramFile(ruta);
}

}  // namespace

void AbrirURL(std::string Url) {
    Url = Trim(Url);
    if (Url.empty()) {
        platform::ui::MsgBox("URL vacia", platform::ui::vbExclamation);
        return;
    }
    // Only a web or ftp address, or an existing document, is opened: a text
    // naming a program or a command line is refused as the shell's "not found".
    long resultado = 2;
    std::string destino = Url;  // the shell reads a line wholly in double quotes without them
    // Strips the quotes only when they are the outer pair and the only ones; the size test keeps a
    // lone quote from counting as both ends.
    if (destino.size() >= 2 && destino.front() == '"' && destino.back() == '"' &&
        destino.find('"', 1) == destino.size() - 1)
        destino = destino.substr(1, destino.size() - 2);
    if (EsDireccionAbrible(Trim(destino)) || EsDocumentoExistente(Trim(destino))) {
        try {
            // The shell receives Url with its quotes; destino serves only the tests above.
            resultado = platform::suite::gInfoSistema().EjecutaShell(0, "open", Url, "", "", 1);
        } catch (const std::exception&) {
            vb::RethrowIfUnwind();
            resultado = 0;
        }
    }
    // As with ShellExecute, success is a value above 32, so both the initial 2 and the 0 set after
    // an exception lead to the message.
    if (resultado <= 32) {
        platform::ui::MsgBox("No se pudo abrir la URL: " + Url + "\r\n" + "Codigo: " + std::to_string(resultado),
                             platform::ui::vbCritical);
    }
}

}  // namespace session
