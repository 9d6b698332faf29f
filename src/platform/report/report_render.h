// The report engine's pages: a report made of finished texts, laid out on A4
// pages and painted on a PDF file, a printer or images for the preview.
#pragma once

#include <string>
#include <vector>

class QImage;
class QPagedPaintDevice;

namespace platform::report {

struct ColumnaDoc {
    std::string titulo;
    int ancho = 10;           // relative width
    bool derecha = false;     // amounts and numbers are right-aligned
};

struct SeccionDoc {
    std::string titulo;       // printed above the table when not empty
    std::vector<ColumnaDoc> columnas;
    std::vector<std::vector<std::string>> filas;
    std::vector<std::string> totales;  // one text per column ("" none); empty: no totals line
};

struct DocumentoReporte {
    std::string titulo;
    std::vector<std::string> cabecera;
    std::vector<SeccionDoc> secciones;
    std::vector<std::string> pie;
};

// Paints the document on the device page by page (A4 portrait). Every page ends
// with "Pagina n de m". Returns the number of pages.
int PintaDocumento(const DocumentoReporte& doc, QPagedPaintDevice& dispositivo);

// Writes the document as a PDF file: under a hidden temporary name in the
// file's folder, renamed onto the file only when whole (an existing file keeps
// its permissions). Throws vb::Error 75 when the file cannot be written; the
// file is then as it was and no temporary file stays.
void EscribePdf(const DocumentoReporte& doc, const std::string& archivo, const std::string& tituloPdf);

// The plain text of a rich text ("{\rtf..."): its paragraphs joined by "\n",
// escaped characters (\'e1, \u225?) as UTF-8, font, colour and style tables
// and other hidden groups left out. A text that is not rich comes back as it is.
std::string TextoPlanoRtf(const std::string& texto);

// The pages as images for the preview, at `dpi`.
std::vector<QImage> PaginasComoImagenes(const DocumentoReporte& doc, int dpi);

}  // namespace platform::report
