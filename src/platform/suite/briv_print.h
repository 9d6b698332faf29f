// BrivPrint2: the report engine and the file dialog of the suite.
#pragma once

#include <string>
#include <vector>

namespace platform::suite {

// The report engine. A report is a layout file "<name>.qrl" in RutaReportes
// (platform/report/report_layout.h tells its format); ImprimirReporte reads
// the rows its selection formula chooses and sends the pages to the screen (a
// PDF written to the temporary folder and shown in the preview window), to
// the printer (the station's default printer) or to the file ArchivoDestino.
class MotorReportes {
public:
    std::string RutaReportes;  // folder of the report files
    // The connection text of the program's open main database: reports whose
    // ODBC data source the station does not define are read through it.
    std::string ConexionPrincipal;

    // Destination values, given to DestinoReporte.
    int DestinoPantalla() const { return 0; }
    int DestinoImpresora() const { return 1; }
    int DestinoArchivo() const { return 2; }
    int DestinoReporte = 0;
    std::string ArchivoDestino;  // the PDF file of DestinoArchivo

    // Kept for the print paths that set them; printing reads neither.
    bool ModoAsientos = false;
    int CodigoCierre = 0;

    // Prints the report `reporte`. FormulasLineas and Formula1..5 are named
    // formulas "NOMBRE = 'valor'" ({NOMBRE} in the layout's header and footer
    // lines); blank ones are skipped. Seleccion chooses the rows (report_formula.h);
    // Conexion is the connection text the rows are read with. Each sub-report
    // named prints as a further section read with the same selection.
    // Errors (no layout, a selection that does not read, no connection, no
    // printer, a file that cannot be written) are raised as vb::Error.
    void ImprimirReporte(const std::string& reporte, const std::vector<std::string>& FormulasLineas,
                         const std::string& Seleccion, const std::string& Conexion,
                         const std::string& Formula1 = {}, const std::string& Formula2 = {},
                         const std::string& Formula3 = {}, const std::string& Formula4 = {},
                         const std::string& Formula5 = {}, const std::string& SubReporte1 = {},
                         const std::string& SubReporte2 = {}, const std::string& SubReporte3 = {});

    // The PDF file of the last print to the screen or to a file; the rows
    // printed by it (0 when none matched).
    std::string UltimoArchivo;
    long UltimasFilas = 0;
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
