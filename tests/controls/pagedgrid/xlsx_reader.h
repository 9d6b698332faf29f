// A small reader of .xlsx files for the export tests: opens the zip with
// minizip and reads the workbook's sheet names, the first sheet's cells
// (shared and inline strings, numbers, booleans, formulas), its column widths
// and, from the styles, each cell's number format, bold, font colour, size,
// fill and border. Every part read must be well-formed XML: valid UTF-8, no
// character XML 1.0 forbids, and readable to the end by an XML parser.
#pragma once

#include <unzip.h>

#include <QString>
#include <QXmlStreamReader>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/suite/ansi_text.h"

namespace xlsxtest {

// Why the bytes of an XML part are not well-formed; empty when they are.
inline std::string FallaXml(const QByteArray& xml) {
    // This has to come before the conversion below, which puts a replacement character in place of
    // bad bytes and so would hide them from the scan.
    if (!platform::suite::EsUtf8Valido(std::string_view(xml.constData(), static_cast<size_t>(xml.size()))))
        return "not valid UTF-8";
    const QString texto = QString::fromUtf8(xml);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // The scan goes by UTF-16 units, so a character above U+FFFF is seen as two surrogates and
        // passes. Tab, line feed and carriage return are the control characters let through.
        const char16_t c = texto[i].unicode();
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF)
            return "character U+" + QString::number(c, 16).toUpper().toStdString() + " that XML forbids";
    }
    // The parser gets the raw bytes, not the converted text, and is run to the end because an
    // unclosed element shows up as an error only there.
    QXmlStreamReader x(xml);
    while (!x.atEnd()) x.readNext();
    if (x.hasError()) return x.errorString().toStdString();
    return {};
}

// What a test reads from a cell. The type tells which of texto and numero has a meaning, and the
// look fields start at the values reported for a cell that names no style.
struct Celda {
    enum class Tipo { Ninguna, Vacia, Numero, Texto, Booleano, Formula };
    Tipo tipo = Tipo::Ninguna;  // Ninguna: not in the sheet; Vacia: only a look
    std::string texto;          // a text, or a formula with its "="
    double numero = 0;          // a number, or a formula's stored result
    std::string formato = "General";
    bool negrita = false;
    std::string colorFuente;    // "FFFF0000"; empty for automatic
    double tamano = 11;
    std::string relleno;        // "FFC0C0C0"; empty without a solid fill
    bool borde = false;
};

// All reading happens in the constructor; afterwards the object holds plain data and the zip is
// closed. A missing part, bad XML or an index out of range in the shared strings or cell styles
// throws, so a test never goes on with a half-read workbook.
class Libro {
public:
    explicit Libro(const std::string& ruta) {
        unzFile zip = unzOpen64(ruta.c_str());
        if (!zip) throw std::runtime_error("not a zip file: " + ruta);
        // The zip handle has no owner that closes it, so it is closed on both ways out. The order
        // of the parts matters: a cell copies its style and its shared text by index while the
        // sheet is read, so both lists must be filled first.
        try {
            LeeLibro(Parte(zip, "xl/workbook.xml"));
            LeeEstilos(Parte(zip, "xl/styles.xml"));
            // A workbook whose texts are all inline may lack this part; usaCompartidas then stays
            // false.
            if (Existe(zip, "xl/sharedStrings.xml")) LeeCompartidas(Parte(zip, "xl/sharedStrings.xml"));
            // The part is taken by its fixed name, not looked up through the workbook's sheet
            // list, so hojas may name several sheets while the cells come from this one.
            LeeHoja(Parte(zip, "xl/worksheets/sheet1.xml"));
        } catch (...) {
            unzClose(zip);
            throw;
        }
        unzClose(zip);
    }

    std::vector<std::string> hojas;
    std::map<int, double> anchos;  // by column from 1, within 1/14 of the width set
    // The first tells that the shared strings part was read, the second that an inline string was
    // met in the sheet. They are independent, so a test can check which way an export writes its
    // texts.
    bool usaCompartidas = false, usaEnLinea = false;

    // The cell at a sheet row and column counted from 1.
    const Celda& operator()(long fila, int col) const {
        // Gives an absent cell something lasting to refer to, of type Ninguna. Using find instead
        // of [] keeps a lookup from adding an empty row that would change UltimaFila.
        static const Celda ninguna;
        auto f = celdas_.find(fila);
        if (f == celdas_.end()) return ninguna;
        auto c = f->second.find(col);
        return c == f->second.end() ? ninguna : c->second;
    }
    // Rows are kept sorted, so the last key is the highest row. A row holding just formatted,
    // empty cells counts here, though Ocupadas gives 0 for it.
    long UltimaFila() const { return celdas_.empty() ? 0 : celdas_.rbegin()->first; }
    // Cells holding something (a look alone does not count) in a row.
    int Ocupadas(long fila) const {
        int n = 0;
        auto f = celdas_.find(fila);
        if (f == celdas_.end()) return 0;
        for (const auto& [c, celda] : f->second) n += celda.tipo != Celda::Tipo::Vacia;
        return n;
    }

private:
    // One entry of the cell formats with its font, fill and border already looked up. Its position
    // in estilos_ is the number that a cell's "s" attribute carries.
    struct Estilo {
        std::string formato = "General";
        bool negrita = false;
        std::string color;
        double tamano = 11;
        std::string relleno;
        bool borde = false;
    };

    static bool Existe(unzFile zip, const char* nombre) { return unzLocateFile(zip, nombre, 0) == UNZ_OK; }

    // Returns one part unpacked and already checked by FallaXml, so the methods that read it start
    // from well-formed XML.
    static QByteArray Parte(unzFile zip, const char* nombre) {
        if (unzLocateFile(zip, nombre, 0) != UNZ_OK) throw std::runtime_error(std::string("missing ") + nombre);
        if (unzOpenCurrentFile(zip) != UNZ_OK) throw std::runtime_error(std::string("cannot open ") + nombre);
        QByteArray datos;
        char buf[65536];
        // Positive is a count of bytes, 0 the end of the part and negative a read error. The value
        // is tested after the part is closed, so the error path leaves no part open.
        int n;
        while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0) datos.append(buf, n);
        unzCloseCurrentFile(zip);
        if (n < 0) throw std::runtime_error(std::string("cannot read ") + nombre);
        if (const std::string falla = FallaXml(datos); !falla.empty())
            throw std::runtime_error(std::string(nombre) + " is not well-formed XML: " + falla);
        return datos;
    }

    // A missing attribute gives an empty text. Callers that pass the result to std::stoi or
    // std::stod then throw, so a required number cannot silently become 0.
    static std::string Attr(const QXmlStreamReader& x, const char* nombre) {
        return x.attributes().value(QString::fromLatin1(nombre)).toString().toStdString();
    }

    void LeeLibro(const QByteArray& xml) {
        QXmlStreamReader x(xml);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") hojas.push_back(Attr(x, "name"));
    }

    void LeeEstilos(const QByteArray& xml) {
        // The standard formats have fixed numbers and are not spelled out in the file, so the ones
        // needed are listed here. Formats defined in the file are added to them. A number found in
        // neither is reported as such, for example "#5".
        std::map<int, std::string> formatos = {{0, "General"},  {1, "0"},     {2, "0.00"},     {3, "#,##0"},
                                               {4, "#,##0.00"}, {9, "0%"},    {10, "0.00%"},   {14, "m/d/yy"},
                                               {20, "h:mm"},    {21, "h:mm:ss"}, {22, "m/d/yy h:mm"}, {49, "@"}};
        struct Fuente { bool b = false; std::string color; double sz = 11; };
        std::vector<Fuente> fuentes;
        std::vector<std::string> rellenos;
        std::vector<bool> bordes;
        QXmlStreamReader x(xml);
        // The enclosing list decides what an element means: xf occurs under both cellStyleXfs and
        // cellXfs, and font also outside fonts, in conditional formats. Without it such entries
        // would be appended and shift the indexes that cells use.
        std::string seccion;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::EndElement) {
                const QString n = x.name().toString();
                // Leaving a list clears the section, so elements after it are skipped until
                // another known list opens.
                if (n == "fonts" || n == "fills" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs") seccion.clear();
                continue;
            }
            if (t != QXmlStreamReader::StartElement) continue;
            const std::string n = x.name().toString().toStdString();
            if (n == "numFmt") formatos[std::stoi(Attr(x, "numFmtId"))] = Attr(x, "formatCode");
            else if (n == "fonts" || n == "fills" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs") seccion = n;
            else if (seccion == "fonts" && n == "font") fuentes.emplace_back();
            else if (seccion == "fonts" && n == "b") fuentes.back().b = true;
            else if (seccion == "fonts" && n == "sz") fuentes.back().sz = std::stod(Attr(x, "val"));
            else if (seccion == "fonts" && n == "color") fuentes.back().color = Attr(x, "rgb");
            else if (seccion == "fills" && n == "fill") rellenos.emplace_back();
            else if (seccion == "fills" && n == "patternFill" && Attr(x, "patternType") != "solid") rellenos.back() = "";
            else if (seccion == "fills" && n == "fgColor") rellenos.back() = Attr(x, "rgb");
            else if (seccion == "borders" && n == "border") bordes.push_back(false);
            else if (seccion == "borders" && (n == "left" || n == "right" || n == "top" || n == "bottom") &&
                     !Attr(x, "style").empty())
                bordes.back() = true;
            else if (seccion == "cellXfs" && n == "xf") {
                // Fonts, fills and borders stand before cellXfs in a styles part, so their lists
                // are complete when an entry refers to them by index.
                Estilo e;
                const int nf = std::stoi(Attr(x, "numFmtId"));
                e.formato = formatos.count(nf) ? formatos[nf] : "#" + std::to_string(nf);
                // A negative index becomes a huge unsigned number, so the one comparison below
                // covers both ends. An index out of range leaves the default look.
                const auto fu = static_cast<size_t>(std::stoi(Attr(x, "fontId")));
                if (fu < fuentes.size()) {
                    e.negrita = fuentes[fu].b;
                    e.color = fuentes[fu].color;
                    e.tamano = fuentes[fu].sz;
                }
                const auto fi = static_cast<size_t>(std::stoi(Attr(x, "fillId")));
                if (fi < rellenos.size()) e.relleno = rellenos[fi];
                const auto bo = static_cast<size_t>(std::stoi(Attr(x, "borderId")));
                if (bo < bordes.size()) e.borde = bordes[bo];
                estilos_.push_back(e);
            }
        }
        if (x.hasError()) throw std::runtime_error("styles.xml: " + x.errorString().toStdString());
    }

    // Each si is one string, whatever the number of t runs inside it: formatted text split into
    // "ab" and "cd" is joined to "abcd". Starting an entry for an si without text keeps the later
    // indexes right.
    void LeeCompartidas(const QByteArray& xml) {
        usaCompartidas = true;
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement && x.name() == u"si") compartidas_.emplace_back();
            else if (t == QXmlStreamReader::StartElement && x.name() == u"t")
                compartidas_.back() += x.readElementText().toStdString();
        }
    }

    // Splits a cell reference into numbers counted from 1. The letters are digits in base 26
    // without a zero: for "AB12", A gives 1, then 1 * 26 + 2 = 28, and the rest is row 12.
    static void Referencia(const std::string& r, long& fila, int& col) {
        col = 0;
        size_t i = 0;
        for (; i < r.size() && r[i] >= 'A' && r[i] <= 'Z'; ++i) col = col * 26 + (r[i] - 'A' + 1);
        fila = std::stol(r.substr(i));
    }

    void LeeHoja(const QByteArray& xml) {
        QXmlStreamReader x(xml);
        // The cell that the following f, v, is and t elements belong to. It stays valid while more
        // cells are added, since a std::map does not move its elements.
        Celda* actual = nullptr;
        std::string tipo;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t != QXmlStreamReader::StartElement) continue;
            const auto n = x.name();
            if (n == u"col") {
                // One col element may cover a range, so its width is given to each column from min
                // to max.
                const int desde = std::stoi(Attr(x, "min")), hasta = std::stoi(Attr(x, "max"));
                // Stored with the cell padding of the default font (5 pixels
                // of 7 per character): given back as the width set.
                const double guardado = std::stod(Attr(x, "width"));
                // A stored 10.714 comes back as 10. Below 1 + 5/7 the stored value is returned as
                // it is, so narrow columns keep their number.
                for (int c = desde; c <= hasta; ++c) anchos[c] = guardado >= 1 + 5.0 / 7 ? guardado - 5.0 / 7 : guardado;
            } else if (n == u"c") {
                long fila;
                int col;
                Referencia(Attr(x, "r"), fila, col);
                actual = &celdas_[fila][col];
                *actual = Celda{};
                // The cell counts as empty until a child element gives it a value, which is how a
                // cell with just a style is told apart.
                actual->tipo = Celda::Tipo::Vacia;
                const std::string s = Attr(x, "s");
                if (!s.empty()) {
                    const Estilo& e = estilos_.at(static_cast<size_t>(std::stoi(s)));
                    actual->formato = e.formato;
                    actual->negrita = e.negrita;
                    actual->colorFuente = e.color;
                    actual->tamano = e.tamano;
                    actual->relleno = e.relleno;
                    actual->borde = e.borde;
                }
                tipo = Attr(x, "t");
            } else if (n == u"f" && actual) {
                // The f element precedes v in a cell, so by the time the stored result arrives the
                // type already says Formula and the text is not overwritten.
                actual->tipo = Celda::Tipo::Formula;
                actual->texto = "=" + x.readElementText().toStdString();
            } else if (n == u"v" && actual) {
                const std::string v = x.readElementText().toStdString();
                if (actual->tipo == Celda::Tipo::Formula) {
                    // A formula whose result is a text keeps numero at 0, since that result is no
                    // number.
                    if (tipo != "str") actual->numero = std::stod(v);
                } else if (tipo == "s") {
                    actual->tipo = Celda::Tipo::Texto;
                    // Here v is an index into the shared strings, not the text itself.
                    actual->texto = compartidas_.at(static_cast<size_t>(std::stoi(v)));
                } else if (tipo == "b") {
                    actual->tipo = Celda::Tipo::Booleano;
                    actual->numero = std::stod(v);
                } else if (tipo == "str") {
                    actual->tipo = Celda::Tipo::Texto;
                    actual->texto = v;
                } else {
                    actual->tipo = Celda::Tipo::Numero;
                    actual->numero = std::stod(v);
                }
            } else if (n == u"is" && actual) {
                // The text follows in one or more t elements, which are appended, so it has to
                // start empty.
                usaEnLinea = true;
                actual->tipo = Celda::Tipo::Texto;
                actual->texto.clear();
            } else if (n == u"t" && actual && tipo == "inlineStr") {
                actual->texto += x.readElementText().toStdString();
            }
        }
        if (x.hasError()) throw std::runtime_error("sheet1.xml: " + x.errorString().toStdString());
    }

    std::vector<Estilo> estilos_;
    std::vector<std::string> compartidas_;
    // By row, then by column, both from 1.
    std::map<long, std::map<int, Celda>> celdas_;
};

}  // namespace xlsxtest
