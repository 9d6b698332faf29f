// BrivPrint2: the report engine and the file dialog of the suite.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::suite {

// One print the engine sent out, as its journal keeps it.
struct ImpresionRegistrada {
    std::string reporte;                        // the report as the caller named it
    std::string archivoReporte;                 // the layout file read
    int destino = 0;                            // the destination code in force
    std::string impresora;                      // the printer name in force ("" the default printer)
    std::string puerto;                         // PuertoImpresora in force
    std::string seleccion;                      // the selection formula as given
    std::vector<std::string> orden;             // the sort list's elements that were not empty
    std::map<std::string, std::string> formulas;  // formulas in force: NAME (upper case) -> value
    std::vector<std::string> subreportes;       // the sub-reports named
    std::string conexion;                       // the connection text, its secrets hidden
    std::string archivo;                        // the PDF written ("" when printed on a real printer)
    long filas = 0;                             // rows of the main report
};

// The report engine. A report is a layout file (platform/report/report_layout.h
// tells its format): a bare name is "<name>.qrl", looked up in RutaReportes and
// then among the layouts shipped with the program; a path (holding "/" or "\",
// or ending ".rpt") is mapped through MapeaRuta and read as a layout whatever
// its extension; a file that is not a layout raises vb::Error 5 naming it.
// ImprimirReporte reads the rows its selection chooses and sends the pages to
// the screen (a PDF in the private temporary folder shown in the preview
// window, removed when the window closes), a printer, the file ArchivoDestino
// (written under a temporary name beside it and renamed only when whole), or an
// e-mail (a PDF in the private temporary folder handed to the mail composer,
// which may read it while this program runs). A run holds its temporary PDFs
// with a shared lock; the first engine of a run removes the temporaries that
// runs which have ended left behind (platform::BorraTemporalesHuerfanos).
class MotorReportes {
public:
    MotorReportes();
    std::string RutaReportes;  // folder of the report files
    // The connection text of the program's open main database: reports whose
    // ODBC data source the station does not define are read through it.
    std::string ConexionPrincipal;
    // Maps a path stored in Windows form to this system; by default backslashes
    // become "/". The session sets the configured mapping.
    std::function<std::string(const std::string&)> MapeaRuta;
    // The mail composer's command line; the PDF is added as its last argument.
    std::string ProgramaCorreo = "xdg-email --attach";

    // Destination values, given to DestinoReporte. Any other value prints to
    // the screen.
    int DestinoPantalla() const { return 0; }
    int DestinoImpresora() const { return 1; }
    int DestinoArchivo() const { return 2; }
    int DestinoEMail() const { return 3; }
    int DestinoReporte = 0;
    std::string ArchivoDestino;  // the PDF file of DestinoArchivo

    // The printer of DestinoImpresora: one name behind two setters; "" is the
    // default printer. A name that is not installed (ImpresorasInstaladas,
    // platform/report/report_printers.h) raises vb::Error 482 when printing.
    const std::string& NombreImpresora() const { return impresora_; }
    void NombreImpresora(const std::string& nombre) { impresora_ = nombre; }
    void EstableceImpresora(const std::string& nombre) { impresora_ = nombre; }
    std::string PuertoImpresora;  // kept and written to the journal; printing does not use it

    // Formula lines "NOMBRE = 'valor'" for every later print, until the next
    // call or Cierre. Blank lines are skipped; `cantidad` is not used.
    void FormulasReporte(const std::vector<std::string>& lineas, int cantidad = 0);
    const std::vector<std::string>& LineasFormulas() const { return lineas_; }

    // Prints the report `reporte`. Orden is the sort list: each element that is
    // not empty, "+{TABLA.CAMPO}", "-{TABLA.CAMPO}" or "{TABLA.CAMPO}"
    // (ascending), orders the rows before the layout's own order. Seleccion
    // chooses the rows (report_formula.h); it and the sort list may name the
    // layout's origin, joined and selection tables. Conexion is the connection
    // text the rows are read with. Formula1..5 are formula lines of this print
    // only and win over a line of FormulasReporte of the same name. Each
    // sub-report named prints as a further section read with the same
    // selection. Errors (no layout, a selection that does not read, no
    // connection, a printer not installed, a file that cannot be written, no
    // mail composer) are raised as vb::Error, with no password in the message;
    // one of a sub-report names the sub-report and its file.
    void ImprimirReporte(const std::string& reporte, const std::vector<std::string>& Orden,
                         const std::string& Seleccion, const std::string& Conexion,
                         const std::string& Formula1 = {}, const std::string& Formula2 = {},
                         const std::string& Formula3 = {}, const std::string& Formula4 = {},
                         const std::string& Formula5 = {}, const std::string& SubReporte1 = {},
                         const std::string& SubReporte2 = {}, const std::string& SubReporte3 = {});

    // The final call of a print job: records the code and drops the formula
    // lines of FormulasReporte.
    void Cierre(int codigo);

    // Kept for the print paths that set them; printing reads neither.
    bool ModoAsientos = false;
    int CodigoCierre = 0;

    // The PDF file of the last print to the screen, a file or e-mail; the rows
    // printed by it (0 when none matched).
    std::string UltimoArchivo;
    long UltimasFilas = 0;

    // The journal: one entry per print sent out, oldest first (the last
    // kMaxImpresiones are kept).
    static constexpr size_t kMaxImpresiones = 200;
    const std::vector<ImpresionRegistrada>& Impresiones() const { return impresiones_; }
    void LimpiaImpresiones() { impresiones_.clear(); }

private:
    std::string impresora_;
    std::vector<std::string> lineas_;
    std::vector<ImpresionRegistrada> impresiones_;
};

class DialogoArchivos {
public:
    std::string TituloDialogo;
    std::string FiltroArchivos;  // "Desc|*.ext|…"
    // Shows the open-file dialog through the operator seam: NombreArchivo gets
    // the chosen file, or "" with UsuarioCancelo True when the operator cancels.
    void MostrarAbrir();
    std::string NombreArchivo;
    bool UsuarioCancelo = false;
};

MotorReportes& gMotorReportes();
void LiberaMotorReportes();

}  // namespace platform::suite
