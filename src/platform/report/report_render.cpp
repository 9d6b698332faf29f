/*
 * Turns a finished document into pages and paints them on a paged device, a PDF file or images.
 * The document is first flattened into lines of fixed height, these are split into pages, and each
 * page is painted in window units of a tenth of a millimetre, so the page breaks are the same on
 * every target. The targets differ only in the callback that prepares a page and hands back its
 * painter. The second half is separate: a one-pass reader that reduces rich text to plain UTF-8.
 */
#include "platform/report/report_render.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/util/temp_files.h"
#include "platform/vb/error.h"

namespace platform::report {
namespace {

// One line of the laid-out report.
struct Renglon {
    enum class Tipo { Titulo, Texto, EncabezadoTabla, Fila, Totales, Espacio } tipo = Tipo::Texto;
    // Points into the caller's document, which must outlive the lines; null on lines that belong
    // to no table.
    const SeccionDoc* seccion = nullptr;
    std::vector<std::string> celdas;  // Texto/Titulo: one cell
};

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Sizes are in the painter's window units (tenths of a millimetre), so that
// the text keeps its size on every device: 1 point is 0.3528 mm.
QFont Fuente(int puntos, bool negrita) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels is scaled by the painter's window like any other length, while one in
    // points would follow the device's resolution. The division truncates: 9 points give 31 units,
    // 14 give 49.
    f.setPixelSize(puntos * 3528 / 1000);
    f.setBold(negrita);
    return f;
}

// Device-independent painting: the painter's window is set to a page of
// `kAncho` x `kAlto` units (tenths of a millimetre inside the margins).
constexpr int kAncho = 1800;  // 210 mm - 2 x 15 mm
constexpr int kAlto = 2670;   // 297 mm - 2 x 15 mm

// Both the page split and the painting take heights from here; they must agree, or lines would run
// into the page number.
int AltoDe(Renglon::Tipo t) {
    switch (t) {
        case Renglon::Tipo::Titulo: return 80;
        case Renglon::Tipo::Espacio: return 30;
        case Renglon::Tipo::EncabezadoTabla: return 55;
        default: return 45;
    }
}

// Lists all the lines in printing order, then deals them out to pages by height. An empty document
// still gives one page, with only its number.
std::vector<std::vector<Renglon>> Pagina(const DocumentoReporte& doc) {
    std::vector<Renglon> todos;
    if (!doc.titulo.empty()) todos.push_back({Renglon::Tipo::Titulo, nullptr, {doc.titulo}});
    for (const auto& c : doc.cabecera) todos.push_back({Renglon::Tipo::Texto, nullptr, {c}});
    for (const auto& s : doc.secciones) {
        todos.push_back({Renglon::Tipo::Espacio, nullptr, {}});
        if (!s.titulo.empty()) todos.push_back({Renglon::Tipo::Titulo, nullptr, {s.titulo}});
        todos.push_back({Renglon::Tipo::EncabezadoTabla, &s, {}});
        for (const auto& f : s.filas) todos.push_back({Renglon::Tipo::Fila, &s, f});
        if (!s.totales.empty()) todos.push_back({Renglon::Tipo::Totales, &s, s.totales});
    }
    if (!doc.pie.empty()) todos.push_back({Renglon::Tipo::Espacio, nullptr, {}});
    for (const auto& p : doc.pie) todos.push_back({Renglon::Tipo::Texto, nullptr, {p}});

    // Leaves 2610 units for lines. A page that continues a table spends 55 on the captions and has
    // room for 56 rows of 45.
    constexpr int kUtil = kAlto - 60;  // the page number line
    std::vector<std::vector<Renglon>> paginas(1);
    int usado = 0;
    for (const auto& r : todos) {
        const int alto = AltoDe(r.tipo);
        // The second test keeps a page from being left blank when a line finds it still empty.
        if (usado + alto > kUtil && !paginas.back().empty()) {
            paginas.emplace_back();
            usado = 0;
            // A table that goes on shows its column captions again.
            if (r.tipo == Renglon::Tipo::Fila || r.tipo == Renglon::Tipo::Totales) {
                // The repeated captions take up room too, so they are counted before the line that
                // caused the break.
                paginas.back().push_back({Renglon::Tipo::EncabezadoTabla, r.seccion, {}});
                usado += AltoDe(Renglon::Tipo::EncabezadoTabla);
            }
        }
        paginas.back().push_back(r);
        usado += alto;
    }
    return paginas;
}

void PintaCeldas(QPainter& p, const SeccionDoc& s, const std::vector<std::string>& celdas, int y, int alto,
                 bool titulos) {
    int total = 0;
    for (const auto& c : s.columnas) total += c.ancho;
    // Without columns, or with widths that add up to nothing, there is nothing to share out and
    // the division below would fail.
    if (total <= 0) return;
    int x = 0;
    for (size_t i = 0; i < s.columnas.size(); ++i) {
        const auto& col = s.columnas[i];
        // Each column gets its share of the page width: widths 10, 16 and 10 give 500, 800 and 500
        // units.
        const int w = kAncho * col.ancho / total;
        // The columns rule the loop: a row with too few cells is filled with blanks, and cells
        // beyond the last column are not painted.
        const std::string texto = titulos ? col.titulo : (i < celdas.size() ? celdas[i] : std::string());
        const QRect r(x + 5, y, w - 10, alto);
        const int alin = (col.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // Measures with the painter's current font, so the caller must set the font first. A text
        // too long for its cell ends in an ellipsis instead of running into the next column.
        p.drawText(r, alin, QFontMetrics(p.font()).elidedText(Q(texto), Qt::ElideRight, r.width()));
        x += w;
    }
}

void PintaPagina(QPainter& p, const std::vector<Renglon>& renglones, int numero, int total) {
    int y = 0;
    for (const auto& r : renglones) {
        const int alto = AltoDe(r.tipo);
        switch (r.tipo) {
            case Renglon::Tipo::Titulo:
                p.setFont(Fuente(14, true));
                p.drawText(QRect(0, y, kAncho, alto), Qt::AlignLeft | Qt::AlignVCenter, Q(r.celdas[0]));
                break;
            case Renglon::Tipo::Texto:
                p.setFont(Fuente(9, false));
                p.drawText(QRect(0, y, kAncho, alto), Qt::AlignLeft | Qt::AlignVCenter, Q(r.celdas[0]));
                break;
            case Renglon::Tipo::EncabezadoTabla:
                p.setFont(Fuente(9, true));
                p.drawLine(0, y, kAncho, y);
                PintaCeldas(p, *r.seccion, {}, y, alto, true);
                p.drawLine(0, y + alto, kAncho, y + alto);
                break;
            case Renglon::Tipo::Fila:
                p.setFont(Fuente(9, false));
                PintaCeldas(p, *r.seccion, r.celdas, y, alto, false);
                break;
            case Renglon::Tipo::Totales:
                p.setFont(Fuente(9, true));
                p.drawLine(0, y, kAncho, y);
                PintaCeldas(p, *r.seccion, r.celdas, y, alto, false);
                break;
            case Renglon::Tipo::Espacio:
                break;
        }
        y += alto;
    }
    p.setFont(Fuente(8, false));
    // Sits at a fixed place, units 2620 to 2670, below the 2610 that the lines may fill.
    p.drawText(QRect(0, kAlto - 50, kAncho, 50), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Pagina %1 de %2").arg(numero).arg(total));
}

// Paints every page through `empieza(i)`, which prepares page i and hands back
// the painter to paint it on, with its window set.
int PintaPaginas(const DocumentoReporte& doc, const std::function<QPainter&(int)>& empieza) {
    // The whole document is split before anything is painted, because the first page already shows
    // the total.
    const auto paginas = Pagina(doc);
    const int total = static_cast<int>(paginas.size());
    for (int i = 0; i < total; ++i) PintaPagina(empieza(i), paginas[static_cast<size_t>(i)], i + 1, total);
    return total;
}

// Maps the 1800 x 2670 units onto the given device area, whatever its resolution.
void Ventana(QPainter& p, const QRect& area) {
    p.setViewport(area);
    p.setWindow(0, 0, kAncho, kAlto);
}

}  // namespace

int PintaDocumento(const DocumentoReporte& doc, QPagedPaintDevice& dispositivo) {
    // The page format is set before the painter begins, so that it already holds for the first
    // page.
    dispositivo.setPageSize(QPageSize(QPageSize::A4));
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&dispositivo))
        throw vb::Error(75, "No se puede imprimir en el destino elegido", "MotorReportes");
    const int n = PintaPaginas(doc, [&](int i) -> QPainter& {
        // Beginning to paint has opened the first page; only the later ones need a new one.
        if (i > 0) dispositivo.newPage();
        Ventana(p, QRect(0, 0, p.device()->width(), p.device()->height()));
        return p;
    });
    p.end();
    return n;
}

void EscribePdf(const DocumentoReporte& doc, const std::string& archivo, const std::string& tituloPdf) {
    const auto falla = [&] { return vb::Error(75, "No se puede escribir el archivo " + archivo, "MotorReportes"); };
    const std::filesystem::path destino(archivo);
    // A NUL would cut the name short in the C calls below, and a path ending in "/" names no file.
    if (archivo.empty() || archivo.find('\0') != std::string::npos || destino.filename().empty()) throw falla();

    // The pages grow under a hidden name beside the file and take its name only
    // when they are whole: a failure leaves the file as it was.
    std::filesystem::path carpeta = destino.parent_path();
    // A bare file name has no parent path. The temporary file must share the target's folder,
    // since a rename cannot cross file systems.
    if (carpeta.empty()) carpeta = ".";
    // Held under a lock while it grows; a write killed half-way leaves it to
    // the sweep of a later start (platform/util/temp_files.h).
    std::string temporal;
    const int fd =
        platform::CreaTemporal((carpeta / ("." + destino.filename().string() + ".pdf-XXXXXX")).string(), 0, temporal);
    if (fd < 0) throw falla();
    int abierto = fd;  // -1 once closed
    try {
        QFile salida;
        // Qt must leave the descriptor open, as the permissions and the sync below still need it.
        if (!salida.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) throw falla();
        {
            // The inner block destroys the writer before the file beneath it is flushed and
            // closed.
            QPdfWriter pdf(&salida);
            pdf.setResolution(300);
            pdf.setTitle(Q(tituloPdf));
            pdf.setCreator(QStringLiteral("quendaril"));
            PintaDocumento(doc, pdf);
        }
        // Write errors such as a full disk may show up only when the buffer is flushed, so they
        // are checked before the rename.
        if (!salida.flush() || salida.error() != QFileDevice::NoError) throw falla();
        salida.close();
        // The file keeps the permissions it had; a new one gets those of a
        // file the program creates.
        struct stat st {};
        mode_t modo = 0;
        if (::stat(archivo.c_str(), &st) == 0) {
            modo = st.st_mode & 07777;
        } else {
            // The mask can be read only by setting it, so it is put back at once. A mask of 022
            // gives a new file 0644.
            const mode_t mascara = ::umask(0);
            ::umask(mascara);
            modo = 0666 & ~mascara;
        }
        // The data reaches the disk before the rename, so that a crash does not leave the final
        // name on a half-written file.
        if (::fchmod(fd, modo) != 0 || ::fsync(fd) != 0) throw falla();
        // Marked as closed before the call: a descriptor must not be closed twice, even when close
        // reports an error.
        abierto = -1;
        if (::close(fd) != 0 || ::rename(temporal.c_str(), archivo.c_str()) != 0) throw falla();
    } catch (...) {
        // Reached from any failure above, including one thrown while painting. The temporary file
        // goes and the same error travels on.
        if (abierto >= 0) ::close(abierto);
        std::remove(temporal.c_str());
        throw;
    }
}

std::vector<QImage> PaginasComoImagenes(const DocumentoReporte& doc, int dpi) {
    // Millimetres to pixels in whole numbers, 25.4 mm to the inch: at 96 dpi a page is 793 x 1122
    // with margins of 56.
    const int w = 210 * dpi * 10 / 254;
    const int h = 297 * dpi * 10 / 254;
    const int margen = 15 * dpi * 10 / 254;
    std::vector<QImage> imagenes;
    QPainter p;
    PintaPaginas(doc, [&](int) -> QPainter& {
        // The painter must let go of the previous image before the vector grows, since growing may
        // move the images in memory.
        if (p.isActive()) p.end();
        imagenes.emplace_back(w, h, QImage::Format_RGB32);
        imagenes.back().fill(Qt::white);
        p.begin(&imagenes.back());
        Ventana(p, QRect(margen, margen, w - 2 * margen, h - 2 * margen));
        return p;
    });
    // The last page's painter is still active, as only a following page would have ended it.
    if (p.isActive()) p.end();
    return imagenes;
}

}  // namespace platform::report

namespace platform::report {
namespace {

// Writes one to three bytes: 0xE1 becomes C3 A1. Values above 0xFFFF are replaced by U+FFFD.
void AgregaUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        if (cp > 0xFFFF) cp = 0xFFFD;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Groups opened by these words hold tables, pictures or data about the document instead of its
// running text.
bool EsDestinoOculto(const std::string& palabra) {
    static const char* const ocultos[] = {"fonttbl", "colortbl", "stylesheet", "info",     "pict",
                                          "header",  "footer",   "object",     "listtable", "listoverridetable",
                                          "generator", "themedata", "latentstyles", "rsidtbl", "xmlnstbl"};
    for (const char* o : ocultos)
        if (palabra == o) return true;
    return false;
}

}  // namespace

std::string TextoPlanoRtf(const std::string& texto) {
    if (texto.rfind("{\\rtf", 0) != 0) return texto;
    std::string out;
    int nivel = 0;
    int ocultoDesde = 0;  // the group level from which text is hidden (0: none)
    bool inicioDeGrupo = false;
    int saltar = 0;       // characters to skip after \uN
    size_t i = 0;
    const size_t n = texto.size();
    auto visible = [&] { return ocultoDesde == 0; };
    while (i < n) {
        const char c = texto[i];
        if (c == '{') {
            ++nivel;
            inicioDeGrupo = true;
            ++i;
            continue;
        }
        if (c == '}') {
            // Hiding ends only with the group that began it: in "{\fonttbl{\f0 Arial;}}" the inner
            // brace leaves the text hidden.
            if (ocultoDesde != 0 && nivel <= ocultoDesde) ocultoDesde = 0;
            --nivel;
            inicioDeGrupo = false;
            ++i;
            continue;
        }
        // Remembers whether this is the first item after "{", since only there can a word or "\*"
        // hide its group.
        const bool empezaba = inicioDeGrupo;
        inicioDeGrupo = false;
        // Raw line breaks only wrap the source; real ones come from \par and \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (saltar > 0) --saltar;
            else if (visible()) out += c;
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n) break;
        const char s = texto[i + 1];
        if (s == '\\' || s == '{' || s == '}') {
            if (visible()) out += s;
            i += 2;
            continue;
        }
        if (s == '*') {
            // "\*" marks a group that a reader may skip when it does not know its word; here such
            // groups are always skipped.
            if (empezaba && visible()) ocultoDesde = nivel;
            i += 2;
            continue;
        }
        if (s == '\'') {
            if (i + 3 < n && std::isxdigit(static_cast<unsigned char>(texto[i + 2])) &&
                std::isxdigit(static_cast<unsigned char>(texto[i + 3]))) {
                const unsigned b = static_cast<unsigned>(std::stoul(texto.substr(i + 2, 2), nullptr, 16));
                if (saltar > 0) --saltar;
                else if (visible()) AgregaUtf8(out, b);  // Latin-1 byte
                i += 4;
            } else {
                // Without two hex digits only the "\'" is dropped, and what follows is read as
                // ordinary text.
                i += 2;
            }
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            // The non-breaking space becomes a plain one; other symbols, such as the optional
            // hyphen, leave nothing.
            if (s == '~' && visible()) out += ' ';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(texto[j]))) ++j;
        const std::string palabra = texto.substr(i + 1, j - i - 1);
        std::string parametro;
        if (j < n && (texto[j] == '-' || std::isdigit(static_cast<unsigned char>(texto[j])))) {
            size_t k = j + 1;
            while (k < n && std::isdigit(static_cast<unsigned char>(texto[k]))) ++k;
            parametro = texto.substr(j, k - j);
            j = k;
        }
        // One space after a control word ends the word and is not text; a second one would be.
        if (j < n && texto[j] == ' ') ++j;
        i = j;
        // Only when still visible: a nested table must not move the mark deeper, or its end would
        // reveal the rest of the outer hidden group.
        if (empezaba && EsDestinoOculto(palabra) && visible()) ocultoDesde = nivel;
        if (!visible()) continue;
        if (palabra == "par" || palabra == "line") out += '\n';
        else if (palabra == "tab") out += '\t';
        else if (palabra == "u" && !parametro.empty() && parametro != "-") {
            long cp = std::stol(parametro);
            // RTF writes the number as signed 16 bits, so values from 32768 up arrive negative:
            // -3913 stands for 61623.
            if (cp < 0) cp += 65536;
            AgregaUtf8(out, static_cast<unsigned>(cp));
            saltar = 1;
        }
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ' || out.back() == '\t')) out.pop_back();
    return out;
}

}  // namespace platform::report
