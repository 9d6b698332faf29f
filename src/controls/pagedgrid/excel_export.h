// ModExportarExcel: copies a statement's result or what a flex grid shows into
// a new Excel workbook, written with libxlsxwriter.
//
// A workbook has two sheets, "Hoja1" (written) and "Hoja2". Optional title
// lines, a header row (blue, white bold text, thin borders), then one row per
// record with a grey fill on the odd sheet rows, and optional SUM totals under
// chosen columns. At the end the workbook either replaces the file ElNombre
// (Preview False; written beside it and renamed, so a failed export leaves the
// old file) or goes to a new file in the temporary folder that is opened with
// the desktop's program (InfoSistema::AbridorDocumentos). A workbook that
// cannot be written is reported to the operator; an empty result shows nothing.
// Texts are written as a cell can hold them (see LibroExcel::Texto); those cut
// at Excel's limit are reported once, before the workbook is opened.
//
// Progress (the shared notice, or a picture box) and pending events are
// updated at most every IntervaloProgreso() and at the end; a cancel acts at
// the next update.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace platform::ui {
class FlexGrid;
}

namespace controls::pagedgrid {

class LibroExcel;

// The state of the export under way: the module keeps one, the paged grid
// its own.
struct EstadoExcel {
    EstadoExcel();
    ~EstadoExcel();
    EstadoExcel(const EstadoExcel&) = delete;
    EstadoExcel& operator=(const EstadoExcel&) = delete;

    std::unique_ptr<LibroExcel> gExcel;  // the workbook being written
    std::string gTitulo;                 // first title line
    std::string gTitulo1;                // second title line
    double gFilaEncabezado = 1;          // sheet row of the header row
    std::string rutaLibro;               // where IniciarExcel writes the workbook (set by the export)
    std::string errorLibro;              // why the workbook could not be started, when it could not
};

// The module's state.
EstadoExcel& ModExportarExcel();

// Starts a workbook into gExcel of the module: CantHojas 0 becomes 2 (in the
// caller's variable too); the workbook has CantHojas sheets, the first
// "Hoja1", and is written to rutaLibro (a new file in the temporary folder
// when empty). Always 0.
int IniciarExcel(int& CantHojas);

// Title lines, header row and column widths on the first sheet of the
// module's workbook (see the layout above). Encabezados and Anchos hold an
// unused element 0; CantColumnas is their size. Anchos are in 1/90 of an Excel
// column-width unit; a width Excel would refuse (negative, above 255) leaves
// the column's default. The title date is the server's (FechaServidor),
// "DD/MM", in column n (with two columns it replaces the title in column 2).
// Sets gFilaEncabezado. Always 0.
int FormatearEncabezado(int CantColumnas, const std::vector<std::string>& Encabezados,
                        const std::vector<long>& Anchos);

// The letters of the sheet column at 0-based position Indice: 0 "A", 25 "Z",
// 26 "AA", 52 "BA", 702 "AAA"; a negative position gives "".
std::string LetraColumna(int Indice);

// Exports the result of `sql` (opened through gDBPrincipal). Fields named
// exactly "ID" are left out. PicMsg null: the shared progress notice, with its
// cancel button. cantHojas is not read. CamposTotaliza: field names separated
// by "," (not trimmed, matched exactly) that get a SUM under their column.
void ExportarExcelPorRS(const std::string& sql, bool Preview, const std::string& ElTitulo,
                        const std::string& ElTitulo1, const std::string& ElNombre, QLabel* PicMsg = nullptr,
                        int cantHojas = 0, const std::string& CamposTotaliza = {});

// Exports what the grid shows: row 0 is the header; columns of width 50
// twips or less are left out. A negative ColFecha names no column; the others
// are sheet columns formatted "d/m/yyyy;@". Ends with the workbook opened.
void ExportaExcelHFlexGrid(const platform::ui::FlexGrid& Grilla, bool Preview = true,
                           const std::string& ElTitulo = {}, const std::string& ElTitulo1 = {},
                           int ColFecha1 = -1, int ColFecha2 = -1, int ColFecha3 = -1);
// The same routine under the name the item windows call it by.
inline void ExportarGrillaExcel(const platform::ui::FlexGrid& Grilla, bool Preview = true,
                                const std::string& ElTitulo = {}, const std::string& ElTitulo1 = {},
                                int ColFecha1 = -1, int ColFecha2 = -1, int ColFecha3 = -1) {
    ExportaExcelHFlexGrid(Grilla, Preview, ElTitulo, ElTitulo1, ColFecha1, ColFecha2, ColFecha3);
}

// How often the progress and pending events are updated during an export
// (100 ms; tests set 0 to update at every cell).
std::chrono::milliseconds& IntervaloProgreso();

// ---- The pieces the paged grid's own export shares ----

// How a statement export differs when the paged grid runs it.
struct OpcionesExportacion {
    bool ignorarMayusculas = false;  // "ID", the totalled names and "FhUltimoCosto" in any case
    bool fechaEstacion = false;      // title date from the workstation's clock
};

// The grid's side of a statement export: progress frames and the cancel flag.
class ProgresoExportacion {
public:
    virtual ~ProgresoExportacion() = default;
    // Before the first record.
    virtual void Inicio() = 0;
    // One update: row counter f, record position and count; antesDeCelda
    // for the update before a cell. True asks to stop.
    virtual bool Mostrar(long fila, long posicion, long total, bool antesDeCelda) = 0;
    // After the loop (cancelado: stopped by a cancel).
    virtual void Fin(bool cancelado) = 0;
};

// The statement export on a given state, options and progress.
void ExportarConsulta(EstadoExcel& estado, const OpcionesExportacion& opciones, ProgresoExportacion& progreso,
                      const std::string& sql, bool Preview, const std::string& ElTitulo,
                      const std::string& ElTitulo1, const std::string& ElNombre, const std::string& CamposTotaliza);

}  // namespace controls::pagedgrid
