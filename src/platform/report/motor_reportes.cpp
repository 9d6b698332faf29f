// MotorReportes::ImprimirReporte: layout, rows, pages and destination.
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/report/report_formula.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printers.h"
#include "platform/report/report_render.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/secrets.h"
#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/regional.h"
#include "platform/util/temp_files.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace platform::suite {
namespace {

using report::ColumnaLayout;
using report::Layout;
using report::TipoColumna;

// Takes off one outer pair: "[a]" gives "a". The size test keeps a lone "[" from being cut.
std::string SinCorchetes(const std::string& s) {
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') return s.substr(1, s.size() - 2);
    return s;
}

// Strips first, so a name that already has its brackets does not get a second pair.
std::string ConCorchetes(const std::string& s) { return "[" + SinCorchetes(s) + "]"; }

// An amount with the station's separators and its currency decimals.
std::string Importe(const ado::Currency& c) {
    // With two decimals, '.' for thousands and ',' for decimals, 1234567.5 is split into "1234567"
    // and "5". The fraction is filled to "50", a separator goes in where 6 and 3 digits remain,
    // and the result is "1.234.567,50".
    const auto& reg = platform::RegionalEstacion();
    const int dec = reg.decimalesMoneda;
    const std::string plano = c.Round(dec).ToString('.');
    // The sign is set aside before grouping. Counted as a digit, it would turn -100 into "-.100".
    const bool negativo = !plano.empty() && plano[0] == '-';
    std::string entero = plano.substr(negativo ? 1 : 0);
    std::string fraccion;
    if (const auto p = entero.find('.'); p != std::string::npos) {
        fraccion = entero.substr(p + 1);
        entero = entero.substr(0, p);
    }
    // ToString drops trailing zeros, so they are put back here. Round has already limited the
    // fraction to `dec` digits, so this does not cut any.
    fraccion.resize(static_cast<size_t>(dec), '0');
    std::string agrupado;
    for (size_t i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) agrupado += reg.separadorMiles;
        agrupado += entero[i];
    }
    std::string out = (negativo ? "-" : "") + agrupado;
    if (dec > 0) out += reg.separadorDecimal + fraccion;
    return out;
}

// The column's kind in the layout chooses the form, not the type of the value. Null and Empty
// leave before any conversion, because ToCurrency and ToDate throw on Null.
std::string Texto(const ado::Value& v, TipoColumna tipo) {
    if (v.IsNull() || v.IsEmpty()) return {};
    switch (tipo) {
        case TipoColumna::Importe: return Importe(v.ToCurrency());
        case TipoColumna::Fecha: {
            const auto p = v.ToDate().ToParts();
            char b[16];
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", p.day, p.month, p.year);
            return b;
        }
        case TipoColumna::Numero:
        case TipoColumna::Texto: {
            std::string t = text::TrimSpaceRight(v.AsText());
            // Text that opens as RTF is reduced to its plain text, and its line breaks and tabs
            // become blanks so that the cell stays on one line.
            if (t.rfind("{\\rtf", 0) == 0) {
                t = report::TextoPlanoRtf(t);
                std::replace(t.begin(), t.end(), '\n', ' ');
                std::replace(t.begin(), t.end(), '\t', ' ');
            }
            return t;
        }
    }
    return v.AsText();
}

// The tables of a section: the origin and the joined ones, with where their
// columns lie in the row read ("SELECT O.*, J1.*, ...").
class Columnas {
public:
    // Files the columns from `desde` up to but not including `hasta`. With ID at 0 in ORD and at 3
    // in CLI, "ORD.ID" gives 0, "CLI.ID" gives 3 and "ID" gives 0, because emplace keeps the entry
    // already there. The origin must therefore be added first for bare names to mean its columns.
    void Agrega(const std::string& tabla, long desde, long hasta, ado::Fields campos) {
        for (long i = desde; i < hasta; ++i) {
            const std::string n = text::UCase(campos[i].Name());
            indices_.emplace(text::UCase(tabla) + "." + n, i);
            indices_.emplace(n, i);  // a bare name: the first table that has it
        }
    }
    long Indice(const std::string& nombre) const {
        // Brought to the form of the keys: upper case, with the brackets taken off each side of
        // the first dot, so "[cli].[name]" looks up "CLI.NAME".
        std::string n = text::UCase(nombre);
        if (const auto p = n.find('.'); p != std::string::npos)
            n = SinCorchetes(n.substr(0, p)) + "." + SinCorchetes(n.substr(p + 1));
        else
            n = SinCorchetes(n);
        const auto it = indices_.find(n);
        if (it == indices_.end())
            throw vb::Error(3265, "El reporte nombra una columna que no existe: " + nombre, "MotorReportes");
        return it->second;
    }

private:
    std::map<std::string, long> indices_;
};

// Reads the row the recordset stands on, so it must not be called at the end of the rows.
ado::Value Campo(ado::Recordset& rs, const Columnas& cols, const std::string& nombre) {
    return rs.GetFields()[cols.Indice(nombre)].GetValue();
}

bool CumpleCondicion(ado::Recordset& rs, const Columnas& cols, const ColumnaLayout& c) {
    if (c.campoCondicion.empty()) return true;
    // Blanks on both sides of the field's text are dropped, but the layout's value is only
    // upper-cased, so it has to be written without them. A Null field reads as "" and matches an
    // empty value.
    std::string v = Campo(rs, cols, c.campoCondicion).AsText();
    const auto a = v.find_first_not_of(' ');
    v = a == std::string::npos ? std::string() : v.substr(a);
    return text::UCase(text::TrimSpaceRight(v)) == text::UCase(c.valorCondicion);
}

// {NOMBRE} replaced by a named formula, else by the field of the first row.
std::string Sustituye(const std::string& linea, const std::map<std::string, std::string>& formulas,
                      const std::map<std::string, std::string>& primeraFila) {
    // With DESDE set to "1 May" and HASTA unknown, "From {desde} to {hasta}." gives "From 1 May to
    // .": a name found in neither map vanishes. Inserted text is not searched again. Names are
    // looked up in upper case, so both maps must have upper-case keys.
    std::string out;
    size_t i = 0;
    while (i < linea.size()) {
        const auto a = linea.find('{', i);
        // Without a '{' the npos passes on to `b`, so one test covers both a missing and an
        // unclosed brace; the rest of the line is then copied as it stands.
        const auto b = a == std::string::npos ? a : linea.find('}', a);
        if (b == std::string::npos) {
            out += linea.substr(i);
            break;
        }
        out += linea.substr(i, a - i);
        const std::string nombre = text::UCase(linea.substr(a + 1, b - a - 1));
        if (auto f = formulas.find(nombre); f != formulas.end()) out += f->second;
        else if (auto c = primeraFila.find(nombre); c != primeraFila.end()) out += c->second;
        i = b + 1;
    }
    return out;
}

// What reading one layout yields: the document's section, the first row's fields as text under
// upper-case names for Sustituye, and the number of rows.
struct Seccion {
    report::SeccionDoc doc;
    std::map<std::string, std::string> primeraFila;
    long filas = 0;
};

// Adds brackets without looking for any already there, unlike ConCorchetes, so it needs a bare
// name.
std::string Tabla(const std::string& t) { return "[" + t + "]"; }

// A layout's order column, "COL" or "TABLA.COL", for the statement.
std::string ColumnaOrden(const Layout& l, const std::string& c) {
    // "CLI.NAME" becomes "[CLI].[NAME]". A bare NAME stays "[NAME]" for a single table but becomes
    // "[ORD].[NAME]" when ORD has joins, where a column name found in two tables would be
    // ambiguous.
    if (const auto p = c.find('.'); p != std::string::npos)
        return Tabla(SinCorchetes(c.substr(0, p))) + "." + ConCorchetes(c.substr(p + 1));
    return l.uniones.empty() ? ConCorchetes(c) : Tabla(l.origen) + "." + ConCorchetes(c);
}

// Builds the SELECT for one layout, runs it, and turns the rows into cell texts and totals.
// Selection and sort list arrive in the report's own notation and are translated with `tablas`.
Seccion LeeSeccion(const Layout& l, const std::string& seleccion, const std::vector<std::string>& orden,
                   ado::Connection& cnn) {
    // The tables a selection and a sort list may name; with joins their fields
    // are written with the table's name.
    const bool une = !l.uniones.empty();
    // Maps a table name as the selection may write it, in upper case, to the name to put before
    // its fields; an empty one stands for no prefix. The layout's `seleccion` is a further name
    // for the origin table.
    report::TablasSeleccion tablas;
    tablas[text::UCase(l.origen)] = une ? l.origen : std::string();
    if (!l.seleccion.empty()) tablas[text::UCase(l.seleccion)] = une ? l.origen : std::string();
    for (const auto& u : l.uniones) tablas.emplace(text::UCase(u.tabla), u.tabla);

    std::string sql;
    if (!une) {
        sql = "SELECT * FROM " + l.origen;
    } else {
        // For ORD joined to CLI by CLI_ID this gives SELECT [ORD].*, [CLI].* FROM [ORD] LEFT JOIN
        // [CLI] ON [ORD].[CLI_ID] = [CLI].[CLI_ID]. The left join keeps origin rows without a
        // match, whose joined columns are then Null and print blank. The column positions worked
        // out below rely on this order of tables.
        sql = "SELECT " + Tabla(l.origen) + ".*";
        for (const auto& u : l.uniones) sql += ", " + Tabla(u.tabla) + ".*";
        sql += " FROM " + Tabla(l.origen);
        for (const auto& u : l.uniones) {
            sql += " LEFT JOIN " + Tabla(u.tabla) + " ON ";
            for (size_t i = 0; i < u.columnas.size(); ++i)
                sql += (i ? " AND " : "") + Tabla(l.origen) + "." + ConCorchetes(u.columnas[i]) + " = " +
                       Tabla(u.tabla) + "." + ConCorchetes(u.columnas[i]);
        }
    }
    const std::string donde = report::SeleccionASql(seleccion, tablas);
    if (!donde.empty()) sql += " WHERE " + donde;
    // The caller's sort terms come first and the layout's follow, so the layout's order settles
    // ties only. Entries that translate to nothing are dropped, since an empty term would break
    // the ORDER BY.
    std::vector<std::string> terminos;
    for (const auto& o : orden)
        if (std::string t = report::OrdenASql(o, tablas); !t.empty()) terminos.push_back(std::move(t));
    for (const auto& c : l.orden) terminos.push_back(ColumnaOrden(l, c));
    for (size_t i = 0; i < terminos.size(); ++i) sql += (i ? ", " : " ORDER BY ") + terminos[i];

    ado::Recordset rs;
    rs.Open(sql, cnn);

    // Where each table's columns lie: a joined table's count read from an empty
    // statement of its own.
    Columnas cols;
    const ado::Fields campos = rs.GetFields();
    if (!une) {
        cols.Agrega(l.origen, 0, campos.Count(), campos);
    } else {
        std::vector<std::pair<std::string, long>> cuantas;
        for (const std::string& t : [&] {
                 std::vector<std::string> v{l.origen};
                 for (const auto& u : l.uniones) v.push_back(u.tabla);
                 return v;
             }()) {
            // The condition is false for any row, so the statement returns the columns and no
            // data.
            ado::Recordset vacio;
            vacio.Open("SELECT * FROM " + Tabla(t) + " WHERE 1 = 0", cnn);
            cuantas.emplace_back(t, vacio.GetFields().Count());
            vacio.Close();
        }
        long desde = 0;
        for (const auto& [t, n] : cuantas) {
            // With 3 columns in ORD and 2 in CLI the ranges are 0 to 3 and 3 to 5, the end not
            // included. The limit keeps the range within the columns the joined statement really
            // returned.
            cols.Agrega(t, desde, std::min(desde + n, campos.Count()), campos);
            desde += n;
        }
    }

    Seccion s;
    for (const auto& c : l.columnas)
        s.doc.columnas.push_back({c.titulo, c.ancho, c.tipo == TipoColumna::Importe || c.tipo == TipoColumna::Numero});
    // `sumas` and `suma` run parallel to the layout's columns. A column is totalled when its
    // title, not its field name, is in the layout's list of totals, without regard to case.
    std::vector<ado::Currency> sumas(l.columnas.size());
    std::vector<bool> suma(l.columnas.size(), false);
    for (size_t i = 0; i < l.columnas.size(); ++i)
        for (const auto& t : l.totales)
            if (text::UCase(t) == text::UCase(l.columnas[i].titulo)) suma[i] = true;

    while (!rs.Eof()) {
        // Kept for the {NAME} places in titles and headings. Dates take the day-first form of the
        // cells, and where two tables share a column name the first one's value stays. A report
        // without rows leaves the map empty.
        if (s.filas == 0) {
            const auto fila = rs.GetFields();
            for (long i = 0; i < fila.Count(); ++i) {
                const auto f = fila[i];
                const ado::Value& v = f.GetValue();
                s.primeraFila.emplace(text::UCase(f.Name()), v.type() == ado::Value::Type::Date
                                                                ? Texto(v, TipoColumna::Fecha)
                                                                : text::TrimSpaceRight(v.AsText()));
            }
        }
        std::vector<std::string> fila;
        for (size_t i = 0; i < l.columnas.size(); ++i) {
            const auto& c = l.columnas[i];
            // An unmet condition still adds an empty cell, which keeps the row in line with the
            // columns, and the value stays out of the total.
            if (!CumpleCondicion(rs, cols, c)) {
                fila.emplace_back();
                continue;
            }
            const ado::Value v = Campo(rs, cols, c.campo);
            fila.push_back(Texto(v, c.tipo));
            // Null is left out because ToCurrency would throw on it. The sum is fixed-point, so it
            // gathers no binary rounding error, and it raises an overflow error beyond its range.
            if (suma[i] && !v.IsNull() && !v.IsEmpty()) sumas[i] += v.ToCurrency();
        }
        s.doc.filas.push_back(std::move(fila));
        ++s.filas;
        rs.MoveNext();
    }
    rs.Close();
    // The label goes into the first column unless that one is totalled itself. A report without
    // rows still gets this line, with zero totals.
    if (!l.totales.empty()) {
        for (size_t i = 0; i < l.columnas.size(); ++i)
            s.doc.totales.push_back(suma[i] ? Importe(sumas[i]) : (i == 0 ? std::string("Totales") : std::string()));
    }
    return s;
}

// The report's connection. A data source that this station's ODBC set-up does
// not define (SQLSTATE IM002; the embedded demo database has none) is read
// through the main connection's own text instead, when there is one.
void AbreConexion(ado::Connection& cnn, const std::string& conexion, const std::string& principal) {
    try {
        cnn.Open(conexion);
        return;
    } catch (const vb::Error&) {
        const ado::Errors& e = cnn.GetErrors();
        // Only a missing data source leads to the second attempt. A refused login or an
        // unreachable server is thrown on as it came, so that a report is not quietly read from
        // another database.
        if (principal.empty() || e.Count() == 0 || e[0].sqlState != "IM002") throw;
    }
    // Cleared so that the first attempt's errors are not taken for those of the second.
    cnn.GetErrors().Clear();
    cnn.Open(principal);
}

// A new, empty file for the preview's or the mail's PDF in the user's private
// temporary folder: the report's name (letters, digits, "-" and "_" of it) and
// a random part, readable by its owner only.
std::string ArchivoTemporal(const std::string& reporte) {
    // "Ventas/Mayo 1" becomes "Ventas_Mayo_1", so a slash in the name cannot lead to another
    // folder. The test for values below 0x80 keeps the result the same in any locale; an accented
    // letter in UTF-8 takes two bytes and gives two underscores.
    std::string nombre;
    for (char c : reporte.substr(0, 60)) {
        const auto u = static_cast<unsigned char>(c);
        nombre += (std::isalnum(u) && u < 0x80) || c == '-' || c == '_' ? c : '_';
    }
    std::string carpeta;
    try {
        carpeta = platform::PrivateTempFolder();
    } catch (const std::exception& e) {
        throw vb::Error(75, std::string("No se puede preparar el archivo del reporte: ") + e.what(), "MotorReportes");
    }
    std::string patron = carpeta + "quendaril-" + nombre + "-XXXXXX.pdf";
    // mkstemps writes the chosen name over the X's, so it needs a writable copy that ends in a
    // null character.
    std::vector<char> ruta(patron.begin(), patron.end());
    ruta.push_back('\0');
    // The 4 is the length of ".pdf", which must stay behind the random part. The file is created
    // here, with owner-only permissions, so the name is already taken when the caller writes the
    // PDF; from then on the caller must remove it.
    const int fd = ::mkstemps(ruta.data(), 4);
    if (fd < 0)
        throw vb::Error(75, "No se puede crear el archivo del reporte en " + carpeta + ": " + std::strerror(errno),
                        "MotorReportes");
    ::close(fd);
    return ruta.data();
}

// The temporary PDFs this run uses: each held open with a shared lock until
// it is removed or the run ends, so that no other run takes it for a leftover.
class PdfsEnUso {
public:
    // One register for the whole process, built at the first call, so that Retiene and Borra work
    // on the same list.
    static PdfsEnUso& De() {
        static PdfsEnUso pdfs;
        return pdfs;
    }
    void Retiene(const std::string& archivo) {
        // O_CLOEXEC keeps programs started later, such as the mail composer, from inheriting the
        // descriptor and with it the lock. O_NOFOLLOW refuses a symbolic link in the file's place.
        const int fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return;
        // LOCK_NB returns at once instead of waiting. A file that cannot be locked is simply used
        // without a lock, since the report itself does not depend on it.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        std::lock_guard<std::mutex> guardia(m_);
        // The descriptor stays open on purpose: closing it would give up the lock.
        abiertos_[archivo] = fd;
    }
    // Removes the file and lets it go.
    void Borra(const std::string& archivo) {
        // Removed before the descriptor is closed, so the file is already gone when its lock ends.
        // A file that Retiene could not register is removed all the same.
        std::remove(archivo.c_str());
        std::lock_guard<std::mutex> guardia(m_);
        if (const auto a = abiertos_.find(archivo); a != abiertos_.end()) {
            ::close(a->second);
            abiertos_.erase(a);
        }
    }

private:
    std::mutex m_;
    std::map<std::string, int> abiertos_;
};

// Removes the preview's PDF when the scope ends.
class BorraAlSalir {
public:
    // Takes charge of a file that already exists. Copying is ruled out because the first copy to
    // go would delete the file under the other.
    explicit BorraAlSalir(std::string archivo) : archivo_(std::move(archivo)) {}
    ~BorraAlSalir() { PdfsEnUso::De().Borra(archivo_); }
    BorraAlSalir(const BorraAlSalir&) = delete;
    BorraAlSalir& operator=(const BorraAlSalir&) = delete;

private:
    std::string archivo_;
};

// The printer a print to the printer goes to: the one named (trimmed, without
// regard to case), or the default one when the name is empty.
report::ImpresoraInstalada ImpresoraDelReporte(const std::string& nombre, const std::string& reporte) {
    // " hp laser " finds "HP Laser", and a name of blanks alone counts as empty and asks for the
    // default printer.
    const std::string buscado = text::UCase(text::TrimSpace(nombre));
    for (const auto& p : report::ImpresorasInstaladas()) {
        if (buscado.empty() ? p.predeterminada : text::UCase(text::TrimSpace(p.nombre)) == buscado) return p;
    }
    if (buscado.empty())
        throw vb::Error(482, "No hay una impresora predeterminada para el reporte " + reporte, "MotorReportes");
    throw vb::Error(482, "La impresora " + text::TrimSpace(nombre) + " no esta instalada", "MotorReportes");
}

// The mail composer's program and arguments, the PDF still to be added.
std::pair<std::string, std::vector<std::string>> ProgramaDeCorreo(const std::string& linea) {
    std::vector<std::string> partes = InfoSistema::PartesLineaComando(linea);
    std::string ruta;
    if (!partes.empty()) {
        const QString programa = QString::fromStdString(partes.front());
        // A program with a slash is a path and must be an executable file; a bare name is searched
        // for in the PATH.
        if (programa.contains('/')) {
            const QFileInfo fi(programa);
            if (fi.isFile() && fi.isExecutable()) ruta = partes.front();
        } else {
            ruta = QStandardPaths::findExecutable(programa).toStdString();
        }
    }
    // An empty command line also ends here, so there is a first part to erase below.
    if (ruta.empty()) throw vb::Error(53, "No se encuentra el programa de correo", "MotorReportes");
    partes.erase(partes.begin());
    return {ruta, partes};
}

// A sub-report's name, file and layout; one that fails is named with its file.
struct Subreporte {
    // `archivo` is kept beside the name for the error ArmaDocumento raises when the sub-report's
    // data cannot be read.
    std::string nombre, archivo;
    Layout layout;
};

// The layouts of the named sub-reports (blank names skipped), noted in the
// print's record.
std::vector<Subreporte> LeeSubreportes(const std::string& carpeta,
                                       const std::function<std::string(const std::string&)>& mapea,
                                       const std::string& reporte, const std::vector<const std::string*>& nombres,
                                       ImpresionRegistrada& registro) {
    std::vector<Subreporte> subs;
    for (const std::string* nombre : nombres) {
        if (nombre->empty()) continue;
        Subreporte sub{*nombre, {}, {}};
        try {
            // A failure keeps its number and source, but its text gains the names of the
            // sub-report and the report, since the caller asked for several layouts at once.
            sub.layout = report::LeeReporte(carpeta, *nombre, mapea, &sub.archivo);
        } catch (const vb::Error& e) {
            throw vb::Error(e.Number(), "Subreporte " + *nombre + " del reporte " + reporte + ": " + e.Description(),
                            e.Source());
        }
        subs.push_back(std::move(sub));
        registro.subreportes.push_back(*nombre);
    }
    return subs;
}

// The lines of FormulasReporte, then this print's own formulas over them.
std::map<std::string, std::string> FormulasDeImpresion(std::vector<std::string> todas,
                                                       const std::vector<const std::string*>& propias) {
    // The print's own formulas are appended last and a later assignment replaces an earlier one,
    // so they win over a line of the same name. Entries without a name are dropped.
    std::map<std::string, std::string> formulas;
    for (const std::string* f : propias) todas.push_back(*f);
    for (const auto& f : todas) {
        auto [nombre, valor] = report::LeeFormulaNombrada(f);
        if (!nombre.empty()) formulas[nombre] = valor;
    }
    return formulas;
}

// The document of the report and its sub-reports over one connection, the
// formulas in its texts; `filas` the main section's rows, set once they are read.
report::DocumentoReporte ArmaDocumento(const Layout& principal, const std::vector<Subreporte>& subs,
                                       const std::map<std::string, std::string>& formulas,
                                       const std::string& seleccion, const std::vector<std::string>& orden,
                                       ado::Connection& cnn, long& filas) {
    // The main section is read first because the title, heading and foot take their field values
    // from its first row.
    Seccion primera = LeeSeccion(principal, seleccion, orden, cnn);
    report::DocumentoReporte doc;
    doc.titulo = Sustituye(principal.titulo, formulas, primera.primeraFila);
    for (const auto& c : principal.cabecera) doc.cabecera.push_back(Sustituye(c, formulas, primera.primeraFila));
    for (const auto& p : principal.pie) doc.pie.push_back(Sustituye(p, formulas, primera.primeraFila));
    // Set before the sub-reports are read, so the count stands even if one of them fails.
    filas = primera.filas;
    doc.secciones.push_back(std::move(primera.doc));
    for (const auto& sub : subs) {
        Seccion s;
        try {
            // A sub-report gets the same selection as the main report but not the caller's sort
            // list; its own layout gives its order.
            s = LeeSeccion(sub.layout, seleccion, {}, cnn);
        } catch (const vb::Error& e) {
            throw vb::Error(e.Number(),
                            "El subreporte " + sub.nombre + " (" + sub.archivo + ") no lee los datos del reporte: " +
                                e.Description(),
                            e.Source());
        }
        // Fields in this title come from the sub-report's own first row, while the formulas are
        // shared.
        s.doc.titulo = Sustituye(sub.layout.titulo, formulas, s.primeraFila);
        doc.secciones.push_back(std::move(s.doc));
    }
    return doc;
}

// The document to the report's printer, or to its PDF file for a PDF
// printer; the printer and file used go into the record.
void EnImpresora(const report::DocumentoReporte& doc, const std::string& nombre, const std::string& reporte,
                 const std::string& titulo, ImpresionRegistrada& registro) {
    const report::ImpresoraInstalada destino = ImpresoraDelReporte(nombre, reporte);
    QPrinter impresora(QPrinter::HighResolution);
    // A printer with a PDF file is written by Qt straight to that file; any other is reached by
    // its name.
    if (destino.archivoPdf.empty()) {
        impresora.setPrinterName(QString::fromStdString(destino.nombre));
    } else {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(destino.archivoPdf));
    }
    impresora.setDocName(QString::fromStdString(titulo));
    report::PintaDocumento(doc, impresora);
    // Replaces the name asked for with the printer found, so a print to the default printer is
    // recorded under its real name.
    registro.impresora = destino.nombre;
    registro.archivo = destino.archivoPdf;
}

}  // namespace

MotorReportes::MotorReportes() {
    // The clean-up of orphaned temporary files runs once per process, however many engines are
    // created.
    static std::once_flag unaVez;
    std::call_once(unaVez, platform::BorraTemporalesHuerfanos);
}

// Replaces the earlier lines instead of adding to them. They apply to each later print until the
// next call or Cierre; the count is ignored because the vector knows its size.
void MotorReportes::FormulasReporte(const std::vector<std::string>& lineas, int /*cantidad*/) { lineas_ = lineas; }

void MotorReportes::Cierre(int codigo) {
    CodigoCierre = codigo;
    lineas_.clear();
}

// Reads the layouts, gathers the formulas, reads the data into a finished document and only then
// turns to the destination, so an error in a layout or in the data leaves no page or file behind.
// The record is filled along the way and stored by `anota`.
void MotorReportes::ImprimirReporte(const std::string& reporte, const std::vector<std::string>& Orden,
                                    const std::string& Seleccion, const std::string& Conexion,
                                    const std::string& Formula1, const std::string& Formula2,
                                    const std::string& Formula3, const std::string& Formula4,
                                    const std::string& Formula5, const std::string& SubReporte1,
                                    const std::string& SubReporte2, const std::string& SubReporte3) {
    try {
        ImpresionRegistrada registro;
        registro.reporte = reporte;
        registro.destino = DestinoReporte;
        registro.impresora = impresora_;
        registro.puerto = PuertoImpresora;
        registro.seleccion = Seleccion;
        // The record outlives the print, so the connection text goes in with its secrets masked.
        registro.conexion = OcultaSecretos(Conexion);
        for (const auto& o : Orden)
            if (!text::TrimSpace(o).empty()) registro.orden.push_back(o);

        // The layouts are read before the connection is opened, so a missing or faulty one is
        // reported without touching the database.
        const Layout principal = report::LeeReporte(RutaReportes, reporte, MapeaRuta, &registro.archivoReporte);
        const std::vector<Subreporte> subs =
            LeeSubreportes(RutaReportes, MapeaRuta, reporte, {&SubReporte1, &SubReporte2, &SubReporte3}, registro);
        registro.formulas = FormulasDeImpresion(lineas_, {&Formula1, &Formula2, &Formula3, &Formula4, &Formula5});

        if (Conexion.empty())
            throw vb::Error(vb::err::kInvalidProcedureCall, "Falta la conexion del reporte " + reporte, "MotorReportes");
        ado::Connection cnn;
        AbreConexion(cnn, Conexion, ConexionPrincipal);
        const report::DocumentoReporte doc =
            ArmaDocumento(principal, subs, registro.formulas, Seleccion, Orden, cnn, UltimasFilas);
        registro.filas = UltimasFilas;
        // The document already holds its rows as text, so neither printing nor an open preview
        // keeps the connection busy.
        cnn.Close();

        const std::string titulo = doc.titulo.empty() ? reporte : doc.titulo;
        // Captures the record by reference and so stores it as it stands at the call, printer and
        // file included. Beyond kMaxImpresiones the oldest entries go first.
        auto anota = [&] {
            impresiones_.push_back(registro);
            if (impresiones_.size() > kMaxImpresiones)
                impresiones_.erase(impresiones_.begin(), impresiones_.end() - kMaxImpresiones);
        };

        if (DestinoReporte == DestinoImpresora()) {
            EnImpresora(doc, impresora_, reporte, titulo, registro);
            anota();
            return;
        }
        if (DestinoReporte == DestinoEMail()) {
            // The program is looked up before the file is made, so a missing mail composer leaves
            // no PDF behind.
            const auto [programa, argumentos] = ProgramaDeCorreo(ProgramaCorreo);
            const std::string archivo = ArchivoTemporal(reporte);
            try {
                report::EscribePdf(doc, archivo, titulo);
            } catch (...) {
                // ArchivoTemporal has already created the file, so a failed write must take it
                // away again.
                std::remove(archivo.c_str());
                throw;
            }
            PdfsEnUso::De().Retiene(archivo);  // for the mail program, while this run lasts
            UltimoArchivo = registro.archivo = archivo;
            std::vector<std::string> args = argumentos;
            args.push_back(archivo);
            // The file is not removed after this call, because the mail program may still have to
            // read it.
            gInfoSistema().EjecutaPrograma(programa, args);
            anota();
            return;
        }
        // A destination that is not the printer, mail or a file means the preview.
        const bool pantalla = DestinoReporte != DestinoArchivo();
        if (!pantalla) {
            if (ArchivoDestino.empty())
                throw vb::Error(vb::err::kInvalidProcedureCall, "Falta el archivo de destino del reporte " + reporte,
                                "MotorReportes");
            report::EscribePdf(doc, ArchivoDestino, titulo);
            UltimoArchivo = registro.archivo = ArchivoDestino;
            anota();
            return;
        }
        // The preview's PDF goes when its window closes.
        const std::string archivo = ArchivoTemporal(reporte);
        // Declared before the PDF is written, so a failed write removes the file too, and before
        // the window, which is therefore destroyed first.
        const BorraAlSalir borrado(archivo);
        report::EscribePdf(doc, archivo, titulo);
        PdfsEnUso::De().Retiene(archivo);
        UltimoArchivo = registro.archivo = archivo;
        // Recorded before the window opens, so the entry is there while the preview is still on
        // screen.
        anota();
        report::VistaPrevia vista(report::PaginasComoImagenes(doc, 96), titulo, archivo);
        platform::ui::ShowModal(vista, "frmVistaPrevia");
    } catch (const vb::Error& e) {
        // No password of the connection text reaches a message or a log.
        throw vb::Error(e.Number(), OcultaSecretos(e.Description()), e.Source());
    }
}

}  // namespace platform::suite
