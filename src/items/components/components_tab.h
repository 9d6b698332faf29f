// PestanaInsumos: the "&Insumos" tab of both item windows. It owns the tab's
// controls (the components grid MSFlexGrid2 with its editor TxtEdit2, the
// tasks grid MSFlexGrid4 with txtEdit3, the cost, percentage and production
// boxes and labels, "Copiar de...", and in the retail form "Aplicar" and the
// label beside the cost) and their routines. The two forms differ only by the
// data of FormaPestana; the tab reaches its window through VentanaInsumos.
#pragma once

#include <QObject>

#include <string>

#include "items/components/components_window.h"
#include "platform/ado/ado.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace platform::ui {
class FlexGrid;
}

namespace items::componentes {

enum class FormaPestana { Estandar, Retail };

class PestanaInsumos : public QObject {
public:
    // Builds the controls on `pagina` for the form; the window's field-map
    // fields of the tab (CostoInsumos, Procedencia) go into MarcoCampos.
    PestanaInsumos(FormaPestana forma, QWidget* pagina, VentanaInsumos& ventana);
    ~PestanaInsumos() override;

    FormaPestana Forma() const { return forma_; }
    bool EsRetail() const { return forma_ == FormaPestana::Retail; }

    // ---- Controls ----
    platform::ui::FlexGrid* MSFlexGrid2 = nullptr;  // components
    platform::ui::FlexGrid* MSFlexGrid4 = nullptr;  // tasks
    QLineEdit* TxtEdit2 = nullptr;
    QLineEdit* txtEdit3 = nullptr;
    QCheckBox* chkCosto = nullptr;
    QCheckBox* ChkInsumosPorPorcentaje = nullptr;
    QCheckBox* ChkProduccion = nullptr;
    QLabel* LblCostoTitulo = nullptr;
    QLabel* lblCosto = nullptr;
    QLabel* lblAcumPorcentaje = nullptr;
    QLabel* lblTareas = nullptr;
    QPushButton* CmdCopiarInsumos = nullptr;
    QPushButton* CmdAplicarCostosInsumos = nullptr;  // retail only
    QLabel* LblCalculoInsumos = nullptr;             // retail only; the window places it by the cost
    QWidget* MarcoCampos = nullptr;

    // ---- State ----
    // True except while a load hands a task's minutes to the field check.
    bool ActualizaGrillaTareas = false;
    // Retail: the components were loaded since the last reset.
    bool InsumosCargados = false;

    // ---- Layout and editing (grid_edit.cpp) ----
    // Both grids emptied to their layout for the form and the percentage box.
    void InicializaGrids();
    void TextPropiedades(QLineEdit* Editor, int Columna);
    void MsflexGridEdt(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int KeyAscii);
    void EditKeyCode(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int Shift);
    void MsflexKey(platform::ui::FlexGrid* Grid, int KeyCode);
    // A confirming key in an editor: the cell checked, then the move.
    void TxtEdit2_KeyDown(int& KeyCode, int Shift);
    void txtEdit3_KeyDown(int& KeyCode, int Shift);
    // Both: a navigation key goes no further; true when the move was made.
    bool ConfirmaEditor(platform::ui::FlexGrid* Grid, QLineEdit* Editor, int& KeyCode);
    // Key filter of both editors: the decimal separator from column 1 on;
    // the retail editors drop Enter.
    void Editor_KeyPress(QLineEdit* Editor, int& KeyAscii);
    // Leaving an editor by a click: the cell checked; true when refused (the
    // editor keeps its cell, its text and the focus).
    bool Editor_Validate(QLineEdit* Editor);
    // The editor still holds the text of the cell it was opened over: a
    // commit of it changes nothing and runs no check.
    bool EditorSinCambios(QLineEdit* Editor) const;
    // The visible editors' texts into their cells (before a save).
    void GuardaEditores();
    // A cell written by the window's field check: a column the grid does not
    // have (the retail percentage grid's cost) takes nothing.
    void PonCelda(platform::ui::FlexGrid* Grid, int Fila, int Columna, const std::string& Texto);

    // ---- Totals, boxes and commands (components_tab.cpp) ----
    void SumaPorcentajeInsumos();
    // The component cost into lblCosto and CostoInsumos; the standard form
    // also into the cost field when chkCosto is ticked; the retail form into
    // LblCalculoInsumos and, with `Pasar` and chkCosto, into the supplier-list
    // price field, checking price and cost when the cost differs.
    void CalculaCostoConInsumos(bool Pasar = false);
    // The components cost as the article was loaded with it (retail): a cell
    // checked again with nothing changed applies nothing; "Aplicar" always does.
    std::string CostoInsumosCargado;
    // Set while the standard form loads an article: the component cost is
    // shown in lblCosto only, the stored cost and CostoInsumos stay as they
    // are until a component or task row is edited.
    bool CargandoArticulo = false;
    void VerSiProduccion();
    void chkCosto_Click();
    void ChkInsumosPorPorcentaje_Click();
    void CmdAplicarCostosInsumos_Click();
    // The window's reset of the tab (Inicializa): grids, labels, boxes.
    void Inicializa();
    // Retail load: the labels "Aplicar" and the cost line follow chkCosto.
    void MuestraAplicar();

    // ---- Load (components_load.cpp) ----
    // Standard load: the grids reset and the components (stored "*" lines and
    // rows of deleted articles included) loaded, each quantity checked.
    void CargaGrillaInsumos();
    // Retail load, once per reset: components of existing articles only.
    void CargarInsumos();
    // Both loads: the tasks, each row's minutes checked. The retail load
    // empties the grid first.
    void CargaGrillaTareas();

    // ---- Copy (components_copy.cpp) ----
    void CmdCopiarInsumos_Click();

private:
    void Construye(QWidget* pagina);
    void Conecta();
    // The article's code as the statements compare it: trimmed, 25 characters.
    std::string CodigoRelleno() const;
    // Rows of a components statement into the grid, each quantity checked.
    // `conClase`: column 4 takes CLASEPR. Returns the number of rows.
    int LlenaInsumos(ado::Recordset& rs, bool conClase);
    void ValidaCantidadCargada(const std::string& cantidad);

    FormaPestana forma_;
    VentanaInsumos& ventana_;
    bool validandoSalida_ = false;  // an editor's leaving check under way
    bool confirmando_ = false;      // a key confirmed the cell: leaving it checks nothing more
    bool reteniendo_ = false;       // a refused editor takes its cell and the focus back
};

}  // namespace items::componentes
