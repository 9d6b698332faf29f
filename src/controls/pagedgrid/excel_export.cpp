// ModExportarExcel: the statement export, the flex-grid export and their
// shared header and column letters. See excel_export.h.
#include "controls/pagedgrid/excel_export.h"

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryFile>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "controls/pagedgrid/excel_workbook.h"
#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/numbers.h"
#include "platform/suite/system_info.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"
#include "session/progress_notice.h"
#include "session/value_helpers.h"
#include "platform/vb/resume.h"

namespace controls::pagedgrid {

namespace {

namespace text = platform::text;
using Reloj = std::chrono::steady_clock;

const char* const kTituloAviso = "Exportando a Excel";
const char* const kTituloMensaje = "Exportar a Excel";

// ---- Where the workbook goes ----

// A new, unique file name in `carpeta` (the file is left in place, empty).
std::optional<std::string> ArchivoNuevo(const std::string& patron) {
    QTemporaryFile f(QString::fromStdString(patron));
    // Turned off so the empty file outlives `f`: it keeps the name taken until the workbook is
    // written over it.
    f.setAutoRemove(false);
    if (!f.open()) return std::nullopt;
    const std::string ruta = QFileInfo(f.fileName()).absoluteFilePath().toStdString();
    f.close();
    return ruta;
}

// The file the workbook is written to: beside ElNombre when it replaces it,
// else in the temporary folder.
std::optional<std::string> RutaDeTrabajo(const std::string& destino) {
    if (!destino.empty()) {
        const QFileInfo fi(QString::fromStdString(destino));
        // Working in the destination's own folder lets Escribir finish with a rename inside one
        // folder. For /datos/ventas.xlsx the pattern is /datos/.ventas.xlsx.XXXXXX, whose last six
        // letters Qt replaces to make the name unique.
        return ArchivoNuevo(fi.absolutePath().toStdString() + "/." + fi.fileName().toStdString() + ".XXXXXX");
    }
    // No separator is added here, so DirectorioTemporal() has to end in one.
    return ArchivoNuevo(platform::suite::gInfoSistema().DirectorioTemporal() + "Exportacion-XXXXXX.xlsx");
}

void Informa(const std::string& mensaje) {
    vb::ResumeNext([&] { platform::ui::MsgBox(mensaje, platform::ui::vbExclamation, kTituloMensaje); });
}

void Borra(const std::string& ruta) {
    // The error_code overload does not throw when the file cannot be removed. That matters because
    // this runs on failure paths, where the first error is the one to report.
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
}

// Writes the workbook and puts it where it belongs: replacing `destino` when
// one is given. The file to open, or nothing; `error` says why it failed,
// `cortados` how many texts were cut at Excel's limit.
std::optional<std::string> Escribir(EstadoExcel& e, const std::string& destino, std::string& error, long& cortados) {
    error.clear();
    cortados = 0;
    // Cleared so the next Iniciar on this state does not write to this export's path again.
    e.rutaLibro.clear();
    // Without a workbook both the result and `error` stay empty, and Entregar then does nothing.
    if (!e.gExcel) return std::nullopt;
    // Taking ownership out of the state leaves gExcel null on every return below, and the workbook
    // is destroyed when this function ends. References to *gExcel held by the caller must not be
    // used afterwards.
    std::unique_ptr<LibroExcel> libro = std::move(e.gExcel);
    const std::string ruta = libro->Ruta();
    cortados = libro->TextosCortados();
    std::string motivo;
    if (!libro->Cerrar(motivo)) {
        Borra(ruta);
        error = "No se pudo grabar el libro de Excel " + (destino.empty() ? ruta : destino) + ": " + motivo;
        return std::nullopt;
    }
    if (destino.empty()) return ruta;
    std::error_code ec;
    // Replaces an existing destination only now that the workbook is closed and complete. If the
    // rename fails, the old file stays as it was and the working copy is deleted.
    std::filesystem::rename(ruta, destino, ec);
    if (ec) {
        Borra(ruta);
        error = "No se pudo grabar el libro de Excel " + destino + ": " + ec.message();
    }
    // Reached both after a good rename and after a failed one; the caller tells them apart by
    // `error`. A workbook saved under a given name is not opened.
    return std::nullopt;
}

// Reports a failure, or the texts cut (once for the whole workbook) and opens
// the finished workbook with the desktop's program.
void Entregar(const std::optional<std::string>& abrir, const std::string& error, long cortados) {
    // A failure ends the matter here: there is no workbook left whose cut texts could be mentioned
    // or that could be opened.
    if (!error.empty()) return Informa(error);
    if (cortados > 0)
        Informa(cortados == 1 ? std::string("Un texto pasaba de los 32.767 caracteres que admite una celda de Excel: "
                                            "se grabó cortado.")
                              : std::to_string(cortados) +
                                    " textos pasaban de los 32.767 caracteres que admite una celda de Excel: se "
                                    "grabaron cortados.");
    if (!abrir) return;
    try {
        platform::suite::gInfoSistema().EjecutaShell(*abrir);
    } catch (const vb::Error& err) {
        Informa("No se pudo abrir el libro de Excel " + *abrir + ": " + err.Description());
    }
}

// Starts the workbook of a state at its rutaLibro; the reason in errorLibro
// when it cannot.
void Iniciar(EstadoExcel& e, int hojas) {
    // Dropping the old workbook first means gExcel is null after any failure below, and that is
    // what the callers test, since standard exceptions do not leave this function.
    e.gExcel.reset();
    e.errorLibro.clear();
    try {
        // A path already set is respected: ExportarConsulta sets it beforehand, while the
        // flex-grid export clears it to get a new temporary file.
        if (e.rutaLibro.empty()) {
            const auto ruta = RutaDeTrabajo({});
            if (!ruta) throw std::runtime_error("no se pudo crear un archivo en la carpeta temporal");
            e.rutaLibro = *ruta;
        }
        e.gExcel = std::make_unique<LibroExcel>(e.rutaLibro, hojas);
    } catch (const std::exception& ex) {
        e.errorLibro = ex.what();
    }
}

std::string DiaMes(const ado::DateTime& d) {
    const auto p = d.ToParts();
    char buf[16];
    // Two digits each, day first: 5 March gives "05/03".
    std::snprintf(buf, sizeof buf, "%02d/%02d", p.day, p.month);
    return buf;
}

void Encabezado(EstadoExcel& e, int CantColumnas, const std::vector<std::string>& Encabezados,
                const std::vector<long>& Anchos, bool fechaEstacion) {
    // CantColumnas counts the unused element 0, so the sheet has one column less: 6 means columns
    // 1 to 5.
    const int n = CantColumnas - 1;
    long r = 1;
    LibroExcel* l = e.gExcel.get();
    Estilo titulo;
    titulo.negrita = true;
    titulo.color = 1;
    auto escribe = [&](long fila, int col, const std::string& t, const Estilo& estilo) {
        // With no workbook nothing is written, but the rows are still counted and gFilaEncabezado
        // is still set.
        if (!l) return;
        // Only a text the workbook accepted counts towards the column's measured width.
        if (l->Texto(fila, col, t, estilo)) l->Medir(col, LibroExcel::LargoTexto(t));
    };
    if (!e.gTitulo.empty()) {
        // With two columns the date goes beside the title instead of over it.
        const ado::DateTime hoy = fechaEstacion ? ado::DateTime::Now() : session::FechaServidor();
        // The title stays in column 2 whatever the width. A single column puts the date in column
        // 1, to the left of the title; five columns put it in column 5.
        const int colFecha = n == 2 ? 3 : n;
        if (colFecha == 2) {
            escribe(r, 2, DiaMes(hoy), titulo);
        } else if (colFecha < 2) {
            escribe(r, colFecha, DiaMes(hoy), titulo);
            escribe(r, 2, e.gTitulo, titulo);
        } else {
            escribe(r, 2, e.gTitulo, titulo);
            escribe(r, colFecha, DiaMes(hoy), titulo);
        }
        // The row advances only for a line that was written, so the header lands on row 1, 2 or 3
        // depending on how many titles are not empty.
        ++r;
    }
    if (!e.gTitulo1.empty()) {
        escribe(r, 1, e.gTitulo1, titulo);
        ++r;
    }
    Estilo cabecera;
    cabecera.relleno = 2;
    cabecera.negrita = true;
    cabecera.color = 2;
    cabecera.borde = true;
    // A column without a caption still gets its cell, with empty text, so the coloured band and
    // its borders are unbroken.
    for (int i = 1; i <= n; ++i)
        escribe(r, i, i < static_cast<int>(Encabezados.size()) ? Encabezados[static_cast<std::size_t>(i)] : "",
                cabecera);
    if (l) {
        // Starts at 1 to pass over the filler element. A width of 900 becomes 10 Excel units, and
        // the minimum of 500 used by ExportarConsulta about 5.6.
        for (int i = 1; i <= n && i < static_cast<int>(Anchos.size()); ++i)
            l->Ancho(i, static_cast<double>(Anchos[static_cast<std::size_t>(i)]) / 90.0);
    }
    // Both exports count their data rows from this value, so the header must be written before any
    // of them.
    e.gFilaEncabezado = static_cast<double>(r);
}

// ---- Cells of a statement's result ----

bool EsEntero(ado::DataType t) {
    return t == ado::adInteger || t == ado::adSmallInt || t == ado::adTinyInt || t == ado::adBigInt;
}
bool EsImporte(ado::DataType t) { return t == ado::adNumeric || t == ado::adCurrency || t == ado::adDecimal; }

// A text that is wholly dd/mm/yyyy (the grid's style 103).
std::optional<ado::DateTime> Fecha103(std::string_view t) {
    // The length is tested first, which makes the fixed positions read here and below valid.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (t[static_cast<std::size_t>(i)] < '0' || t[static_cast<std::size_t>(i)] > '9') return std::nullopt;
    // Only the shape has been checked so far; TextoAFecha decides whether the day and month exist.
    // A longer text, such as a date followed by a time, never gets this far.
    return session::TextoAFecha(t);
}

// A date as Excel's serial number and its format; nullopt for a date Excel
// cannot hold (before 1900).
struct FechaExcel {
    double serie;
    FormatoNumero formato;
};
std::optional<FechaExcel> AFechaExcel(const ado::DateTime& d, bool soloFecha) {
    double ole = d.Ole();
    // Dropping the time first also sends a bare time of day to nullopt: 0.75 becomes 0, which is
    // below 1.
    if (soloFecha) ole = std::floor(ole);
    const double dia = std::floor(ole);
    // The margin, under a tenth of a millisecond, keeps a rounding remainder from turning a plain
    // date into a date with time.
    const bool conHora = ole - dia > 1e-9;
    // Day 0 is how OLE dates hold a time without a date: 0.75 is 18:00 and is written as a time.
    if (ole >= 0 && ole < 1 && !soloFecha) return FechaExcel{ole, FormatoNumero::Hora};
    if (ole < 1) return std::nullopt;
    // Excel counts a 29/02/1900 that never was: its serials agree from 01/03/1900.
    const double serie = ole < 61 ? ole - 1 : ole;
    // The shift in numbers: 01/01/1900 is OLE 2 and is written as 1, 28/02/1900 is 60 and becomes
    // 59, and 01/03/1900 is 61 in both systems.
    return FechaExcel{serie, conHora ? FormatoNumero::FechaHora : FormatoNumero::Fecha};
}

struct ColumnaExportada {
    // Fetched once, before the loop: after each MoveNext the same Field gives the value of the new
    // current record.
    ado::Field campo;
    std::string nombre;
    ado::DataType tipo;
    // Worked out once per column from the field's name. Such a column takes any text TextoAFecha
    // can read as a date, and loses the time part.
    bool fhUltimoCosto;
    double suma = 0;      // of the numbers written, the totals' cached result
    bool fechas = false;  // a date was written
};

// Writes one value of a result by the rules of its field's type.
void EscribeValor(LibroExcel& l, long fila, int col, ColumnaExportada& c, int relleno) {
    const ado::Value* pv = nullptr;
    try {
        // A value that cannot be read leaves its cell unwritten, without even the fill, and the
        // export goes on with the next column.
        pv = &c.campo.GetValue();
    } catch (...) {
        vb::RethrowIfUnwind();
        return;
    }
    const ado::Value& v = *pv;
    Estilo e;
    e.relleno = relleno;
    using T = ado::Value::Type;
    auto fecha = [&](const ado::DateTime& d, bool soloFecha) {
        // Set even when the date ends up as text below, so the columns are auto-fitted in that
        // case too.
        c.fechas = true;
        if (auto x = AFechaExcel(d, soloFecha)) {
            e.numero = x->formato;
            if (l.Numero(fila, col, x->serie, e)) l.Medir(col, LibroExcel::LargoNumero(x->serie, e.numero));
        } else {
            e.numero = FormatoNumero::Texto;
            // The first ten characters hold the date in the display text; cutting there drops the
            // time.
            const std::string t = soloFecha ? d.ToDisplay().substr(0, 10) : d.ToDisplay();
            if (l.Texto(fila, col, t, e)) l.Medir(col, t.size());
        }
    };
    switch (v.type()) {
        case T::Null:
        case T::Empty:
            // An empty cell is still written, so the grey band has no gaps and the cell has the
            // format its column's type calls for: amounts as Importe, other numbers as General,
            // the rest as text.
            e.numero = EsEntero(c.tipo)    ? FormatoNumero::General
                       : EsImporte(c.tipo) ? FormatoNumero::Importe
                       : (c.tipo == ado::adDouble || c.tipo == ado::adSingle) ? FormatoNumero::General
                                                                              : FormatoNumero::Texto;
            l.Vacia(fila, col, e);
            return;
        case T::Int:
        case T::Double:
        case T::Currency: {
            const double x = v.ToDouble();
            // Either side is enough: a field of an amount type, or a currency value in a field of
            // another type.
            e.numero = (EsImporte(c.tipo) || v.type() == T::Currency) ? FormatoNumero::Importe : FormatoNumero::General;
            if (l.Numero(fila, col, x, e)) {
                l.Medir(col, LibroExcel::LargoNumero(x, e.numero));
                // Added only when the cell was accepted, so the total's cached result agrees with
                // the numbers actually on the sheet.
                c.suma += x;
            }
            return;
        }
        case T::Date:
            // A real date keeps its time, except in a FhUltimoCosto column.
            fecha(v.ToDate(), c.fhUltimoCosto);
            return;
        case T::String: {
            const std::string t = text::Trim(*v.StringPtr());
            // Ordinary columns need the exact dd/mm/yyyy shape, so a code or description that
            // could loosely be read as a date stays text. A FhUltimoCosto text that is no date
            // also falls through to the text below.
            if (c.fhUltimoCosto) {
                if (auto d = session::TextoAFecha(t)) return fecha(*d, true);
            } else if (auto d = Fecha103(t)) {
                return fecha(*d, true);
            }
            e.numero = FormatoNumero::Texto;
            if (l.Texto(fila, col, t, e)) l.Medir(col, LibroExcel::LargoTexto(t));
            return;
        }
        case T::Bool: {
            const std::string t = v.ToString();
            if (l.Texto(fila, col, t, e)) l.Medir(col, t.size());
            return;
        }
        case T::Bytes:
            // Binary data is not exported; the blank cell only carries the row's fill.
            l.Vacia(fila, col, e);
            return;
    }
}

// Progress of the module's exports: the shared notice, or a picture box.
class ProgresoModulo : public ProgresoExportacion {
public:
    // A null `pic` selects the shared notice. The label is not owned and must outlive the export.
    ProgresoModulo(QLabel* pic, std::string titulo) : pic_(pic), titulo_(std::move(titulo)) {}
    void Inicio() override {
        if (pic_) return;
        platform::ui::DejaCorrerEventos();
        session::gCartel().CartelInicio(kTituloAviso, true);
        platform::ui::DejaCorrerEventos();
    }
    // The last argument is left unnamed because updates before and after a cell look the same
    // here.
    bool Mostrar(long fila, long posicion, long total, bool) override {
        if (!pic_) {
            bool cancelado = false;
            session::gCartel().CartelMostrar(cancelado, ado::Value(kTituloAviso), ado::Value("Espere Por Favor"),
                                             ado::Value(std::to_string(fila) + " de " + std::to_string(total)));
            return cancelado;
        }
        try {
            long color = 255;
            std::string leyenda =
                titulo_ + " Leidos: " + std::to_string(posicion) + " DE " + std::to_string(total) + " Avance: ";
            // A total of 0 is drawn as 0 % instead of dividing by it; record 50 of 200 gives 25.
            session::DibujaPorcentaje(*pic_, ado::Value(total ? posicion * 100.0 / total : 0.0), color, leyenda);
            pic_->setAccessibleName(QString::fromStdString(leyenda));
        } catch (...) {
            // A failed drawing of the progress does not stop the export.
            vb::RethrowIfUnwind();
        }
        platform::ui::DejaCorrerEventos();
        // With a picture box there is no way to cancel.
        return false;
    }
    void Fin(bool) override {
        if (!pic_) session::gCartel().CartelCerrar();
    }

private:
    QLabel* pic_;
    std::string titulo_;
};

// At most one update per interval.
class Ritmo {
public:
    // The clock is looked at once every kLlamadas calls (every call when the
    // interval is none).
    bool Toca() {
        static constexpr unsigned kLlamadas = 64;
        // The first call always passes. After that only every 64th call reads the clock, so the
        // interval is a minimum and slow cells can stretch it. The counter may wrap round freely,
        // because the range of an unsigned is a multiple of 64.
        if (!primera_ && IntervaloProgreso().count() > 0 && ++llamadas_ % kLlamadas != 0) return false;
        const auto ahora = Reloj::now();
        if (primera_ || ahora - ultima_ >= IntervaloProgreso()) {
            primera_ = false;
            ultima_ = ahora;
            return true;
        }
        return false;
    }

private:
    bool primera_ = true;
    unsigned llamadas_ = 0;
    Reloj::time_point ultima_{};
};

// The names of CamposTotaliza: split at every ",", not trimmed.
std::vector<std::string> NombresTotaliza(const std::string& campos) {
    std::vector<std::string> nombres;
    // Without this an empty list would yield one empty name. "A, B" gives "A" and " B", whose
    // leading space then has to be in the field's name to match.
    if (campos.empty()) return nombres;
    std::size_t i = 0;
    for (std::size_t p; (p = campos.find(',', i)) != std::string::npos; i = p + 1)
        nombres.push_back(campos.substr(i, p - i));
    nombres.push_back(campos.substr(i));
    return nombres;
}

bool MismoNombre(const std::string& a, const std::string& b, bool ignorar) {
    return ignorar ? text::IEquals(a, b) : a == b;
}

EstadoExcel& EstadoModulo() {
    // Built at the first call and shared by the statement and flex-grid exports of the module, so
    // one export has to end before another begins.
    static EstadoExcel e;
    return e;
}

}  // namespace

// Constructor and destructor are defined here because the header only declares LibroExcel, and
// destroying the unique_ptr needs the complete class.
EstadoExcel::EstadoExcel() = default;
EstadoExcel::~EstadoExcel() = default;

EstadoExcel& ModExportarExcel() { return EstadoModulo(); }

std::chrono::milliseconds& IntervaloProgreso() {
    // Handed out by reference so it can be changed; Ritmo reads it on each call, so a new value
    // acts at once, even during an export.
    static std::chrono::milliseconds intervalo{100};
    return intervalo;
}

int IniciarExcel(int& CantHojas) {
    if (CantHojas == 0) CantHojas = 2;
    // A failed start does not show in the returned 0: callers must test gExcel and find the reason
    // in errorLibro.
    Iniciar(ModExportarExcel(), CantHojas);
    return 0;
}

int FormatearEncabezado(int CantColumnas, const std::vector<std::string>& Encabezados,
                        const std::vector<long>& Anchos) {
    Encabezado(ModExportarExcel(), CantColumnas, Encabezados, Anchos, false);
    return 0;
}

std::string LetraColumna(int Indice) {
    if (Indice < 0) return {};
    std::string letras;
    // These letters are base 26 without a zero, hence the n - 1 before each division. Indice 27
    // starts as 28: 27 % 26 gives "B", then n is 1 and gives "A" in front, so "AB".
    for (long n = static_cast<long>(Indice) + 1; n > 0; n = (n - 1) / 26)
        letras.insert(letras.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letras;
}

void ExportarConsulta(EstadoExcel& estado, const OpcionesExportacion& opciones, ProgresoExportacion& progreso,
                      const std::string& sql, bool Preview, const std::string& ElTitulo,
                      const std::string& ElTitulo1, const std::string& ElNombre, const std::string& CamposTotaliza) {
    // With Preview, ElNombre is ignored. Without Preview but with no name, the export still goes
    // to a temporary file and is opened.
    const std::string destino = (!Preview && !ElNombre.empty()) ? ElNombre : std::string();
    estado.gTitulo = ElTitulo;
    estado.gTitulo1 = ElTitulo1;

    ado::Recordset rs;
    try {
        std::string sentencia = sql;
        database::gDBPrincipal().AbrirRecordset(sentencia, rs, std::nullopt, 0, 1, -1, true);
    } catch (...) {
        vb::RethrowIfUnwind();
        // A statement that cannot be opened ends the export without a message, before any file or
        // progress notice exists.
        return;
    }
    // Bof right after opening means there are no records; leaving here avoids creating a workbook
    // with only a header.
    if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Bof()) return;
    estado.gFilaEncabezado = 1;

    // The exported fields: all but one named ID.
    std::vector<ColumnaExportada> columnas;
    // The filler at position 0 lets captions and widths be indexed by sheet column, counted from
    // 1. `columnas` has no filler, hence the c - 1 further down.
    std::vector<std::string> encabezados{""};
    std::vector<long> anchos{0};
    const ado::Fields campos = rs.GetFields();
    for (long i = 0; i < campos.Count(); ++i) {
        ado::Field f = campos[i];
        if (MismoNombre(f.Name(), "ID", opciones.ignorarMayusculas)) continue;
        columnas.push_back({f, f.Name(), f.Type(), MismoNombre(f.Name(), "FhUltimoCosto", opciones.ignorarMayusculas)});
        encabezados.push_back(f.Name());
        anchos.push_back(std::max(500L, f.DefinedSize()));
    }
    const int n = static_cast<int>(columnas.size());

    const auto ruta = RutaDeTrabajo(destino);
    if (!ruta) {
        Informa("No se pudo grabar el libro de Excel " + (destino.empty() ? std::string("en la carpeta temporal")
                                                                          : destino) +
                ": no se pudo crear el archivo");
        return;
    }
    // Has to be set before Iniciar, which would otherwise choose a temporary file and miss the
    // destination's folder.
    estado.rutaLibro = *ruta;
    Iniciar(estado, 2);
    if (!estado.gExcel) {
        // RutaDeTrabajo has already created this file, so it has to be removed when the workbook
        // cannot start.
        Borra(*ruta);
        Informa("No se pudo grabar el libro de Excel " + (destino.empty() ? *ruta : destino) + ": " +
                estado.errorLibro);
        return;
    }
    Encabezado(estado, n + 1, encabezados, anchos, opciones.fechaEstacion);
    // Valid until Escribir takes the workbook out of the state.
    LibroExcel& l = *estado.gExcel;

    progreso.Inicio();
    // `f` is the last finished sheet row, and each record is written to f + 1. Without titles the
    // header is row 1 and the first record row 2.
    long f = static_cast<long>(estado.gFilaEncabezado);
    const long primera = f + 1;
    // Used only for the progress; the loop itself runs until Eof.
    const long total = rs.RecordCount();
    bool cancelado = false;
    Ritmo ritmo;
    while (!rs.Eof() && !cancelado) {
        // Goes by the sheet row, not the record, so title lines shift the pattern: row 3 is grey,
        // row 4 is not.
        const int relleno = (f + 1) % 2 == 1 ? 1 : 0;
        for (int c = 1; c <= n; ++c) {
            if (ritmo.Toca() && progreso.Mostrar(f, rs.AbsolutePosition(), total, true)) {
                cancelado = true;
                break;
            }
            EscribeValor(l, f + 1, c, columnas[static_cast<std::size_t>(c - 1)], relleno);
            if (ritmo.Toca() && progreso.Mostrar(f, rs.AbsolutePosition(), total, false)) {
                cancelado = true;
                break;
            }
        }
        // Leaves before `f` advances, so the row under way may be partly filled. The workbook is
        // still closed and delivered below, with what was written and without totals.
        if (cancelado) break;
        ++f;
        rs.MoveNext();
    }
    // Sent outside Ritmo so the display ends on the full count. The answer is ignored, as no
    // records are left to stop.
    if (!cancelado) progreso.Mostrar(f, total, total, false);

    // Once a date has been written every column is auto-fitted.
    for (const ColumnaExportada& c : columnas) {
        if (c.fechas) {
            l.AutoAjustar();
            break;
        }
    }
    if (!cancelado) {
        for (const std::string& nombre : NombresTotaliza(CamposTotaliza)) {
            for (int c = 1; c <= n; ++c) {
                const ColumnaExportada& col = columnas[static_cast<std::size_t>(c - 1)];
                // The search does not end at the first match: fields that share a name each get
                // their total, and a name that matches no field adds nothing.
                if (!MismoNombre(col.nombre, nombre, opciones.ignorarMayusculas)) continue;
                const std::string L = LetraColumna(c - 1);
                Estilo negrita;
                negrita.negrita = true;
                // With the header on row 1 and three records, the total of the third column goes
                // to row 5 as =SUM(C2:C4). The accumulated sum goes with it as the result to show
                // until the formula is recalculated.
                l.Formula(f + 1, c, "=SUM(" + L + std::to_string(primera) + ":" + L + std::to_string(f) + ")",
                          col.suma, negrita);
            }
        }
    }
    std::string error;
    long cortados = 0;
    const auto abrir = Escribir(estado, destino, error, cortados);
    // The order matters: the notice stays up while the workbook is being closed, and is gone
    // before Entregar shows a message or opens the file.
    progreso.Fin(cancelado);
    Entregar(abrir, error, cortados);
}

void ExportarExcelPorRS(const std::string& sql, bool Preview, const std::string& ElTitulo,
                        const std::string& ElTitulo1, const std::string& ElNombre, QLabel* PicMsg, int /*cantHojas*/,
                        const std::string& CamposTotaliza) {
    ProgresoModulo progreso(PicMsg, ElTitulo);
    // Default options: field names must match in case too, and the title date is the server's.
    ExportarConsulta(ModExportarExcel(), OpcionesExportacion{}, progreso, sql, Preview, ElTitulo, ElTitulo1, ElNombre,
                     CamposTotaliza);
}

void ExportaExcelHFlexGrid(const platform::ui::FlexGrid& Grilla, bool Preview, const std::string& ElTitulo,
                           const std::string& ElTitulo1, int ColFecha1, int ColFecha2, int ColFecha3) {
    EstadoExcel& e = ModExportarExcel();
    e.gTitulo = ElTitulo;
    e.gTitulo1 = ElTitulo1;
    e.gFilaEncabezado = 1;

    std::vector<int> exportadas;
    std::vector<std::string> encabezados{""};
    std::vector<long> anchos{0};
    for (int c = 0; c < Grilla.Cols(); ++c) {
        const long ancho = Grilla.ColWidth(c);
        // -1 is the grid's mark for a default width, so such a column is visible. Encabezado
        // receives the -1 as it is.
        if (!(ancho > 50 || ancho == -1)) continue;
        // Maps sheet columns back to grid columns: if grid column 0 is hidden, sheet column 1
        // reads grid column 1, stored at position 0.
        exportadas.push_back(c);
        encabezados.push_back(Grilla.TextMatrix(0, c));
        anchos.push_back(ancho);
    }
    const int n = static_cast<int>(exportadas.size());

    // An empty path makes Iniciar create a new temporary file.
    e.rutaLibro.clear();
    int hojas = 0;
    IniciarExcel(hojas);
    if (!e.gExcel) {
        Informa("No se pudo grabar el libro de Excel: " + e.errorLibro);
        return;
    }
    FormatearEncabezado(n + 1, encabezados, anchos);
    LibroExcel& l = *e.gExcel;
    std::vector<bool> deFecha(static_cast<std::size_t>(n + 1), false);
    for (int cf : {ColFecha1, ColFecha2, ColFecha3}) {
        // These numbers count sheet columns, after the narrow ones have been left out. One beyond
        // the last still formats its column but has no place in `deFecha`.
        if (cf < 1) continue;
        l.FormatoColumna(cf, FormatoNumero::FechaCorta);
        if (cf <= n) deFecha[static_cast<std::size_t>(cf)] = true;
    }

    session::gCartel().CartelInicio(kTituloAviso, false);
    const int filas = Grilla.Rows();
    // Row 0 is the header and is not counted as data.
    const std::string deTotal = " de " + std::to_string(filas - 1);
    Ritmo ritmo;
    auto muestra = [&](int r) {
        // The flag is not passed on: this export runs to its last row.
        bool cancelado = false;
        session::gCartel().CartelMostrar(cancelado, ado::Value(kTituloAviso), ado::Value("Espere Por Favor"),
                                         ado::Value(std::to_string(r) + deTotal));
    };
    for (int r = 1; r < filas; ++r) {
        // Grid row 1 falls just under the header: with the header on sheet row 2 it goes to row 3.
        const long fila = static_cast<long>(e.gFilaEncabezado) + r;
        for (int k = 1; k <= n; ++k) {
            if (ritmo.Toca()) muestra(r);
            const std::string t = text::Trim(Grilla.TextMatrix(r, exportadas[static_cast<std::size_t>(k - 1)]));
            Estilo estilo;
            // Repeated on each cell because in Excel a cell's own format overrides its column's.
            if (deFecha[static_cast<std::size_t>(k)]) estilo.numero = FormatoNumero::FechaCorta;
            if (t.empty()) {
                l.Vacia(fila, k, estilo);
                continue;
            }
            // A number, unless it has leading zeros ("0012" is a code).
            const bool ceros = t.size() > 1 && t[0] == '0' && t[1] >= '0' && t[1] <= '9';
            if (!ceros) {
                if (auto importe = ado::Currency::Parse(platform::suite::NumeroNormalizado(t))) {
                    l.Numero(fila, k, importe->ToDouble(), estilo);
                    continue;
                }
            }
            // A date whose first "/" stands after its second character.
            const std::size_t barra = t.find('/');
            // 05/03/2024 qualifies, with its slash at position 2; 1/2 has it at position 1 and
            // stays text, as a fraction or a code would.
            if (barra != std::string::npos && barra >= 2) {
                std::optional<ado::DateTime> d = session::TextoAFecha(t);
                // A slash at position 4 suggests the year comes first: 2024/03/05 is tried again
                // as 2024-03-05.
                if (!d && barra == 4) {
                    std::string iso = t;
                    for (char& ch : iso)
                        if (ch == '/') ch = '-';
                    d = session::TextoAFecha(iso);
                }
                if (d) {
                    // A date Excel cannot hold falls through and is written as the grid's own
                    // text.
                    if (auto x = AFechaExcel(*d, false)) {
                        // A column named by ColFecha keeps its short date format; elsewhere the
                        // format follows the value, with the time when it has one.
                        if (!deFecha[static_cast<std::size_t>(k)]) estilo.numero = x->formato;
                        l.Numero(fila, k, x->serie, estilo);
                        continue;
                    }
                }
            }
            l.Texto(fila, k, t, estilo);
        }
    }
    muestra(filas - 1);
    std::string error;
    long cortados = 0;
    // The empty destination means the result is always a temporary workbook for Entregar to open.
    // The notice closes only afterwards, as in ExportarConsulta.
    const auto abrir = Escribir(e, {}, error, cortados);
    session::gCartel().CartelCerrar();
    Entregar(abrir, error, cortados);
}

}  // namespace controls::pagedgrid
