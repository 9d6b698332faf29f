// In-place editing of the components and tasks grids: the layout of both
// grids for the form and mode, the editors' bindings per column, which cells
// open, the confirming keys, the moves after a confirmed cell, the row keys,
// the key filter and the check of an editor left by a click. The editor's
// common steps are platform::ui's (cell_editor.h).
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "items/components/components_tab.h"
#include "items/components/grid_edit_logic.h"
#include "items/forms/control_utility.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::componentes {

namespace ui = platform::ui;
using items::ventana::Apertura;
using items::ventana::GrillaEditable;
using items::ventana::GrillaPorNombre;
using ui::FlexGrid;

namespace {

constexpr int kErrorIgnorado = 5;

// A key press queued to the control that has the focus (the grid when none).
void EnviaTecla(QWidget* grilla, Qt::Key tecla) {
    QWidget* destino = QApplication::focusWidget();
    if (!destino) destino = grilla;
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
}

// Error 5 goes by silently; any other is shown under the routine's name.
vb::Resume Dialogo(const vb::ErrObject& e, const char* rutina, bool salta5) {
    if (salta5 && e.Number == kErrorIgnorado) return vb::Resume::Next();
    return platform::suite::gUtilGeneral().DialogoError(e, {}, rutina);
}

bool CausaValidacion(const QWidget* w) {
    const QVariant v = w->property("CausesValidation");
    return !v.isValid() || v.toBool();
}

}  // namespace

void PestanaInsumos::InicializaGrids() {
    auto& g2 = *MSFlexGrid2;
    auto& g4 = *MSFlexGrid4;
    auto angosto = [](FlexGrid& g) { return ventana::AnchoAngosto(static_cast<double>(g.Width()), g.Cols()); };
    auto ancho = [](FlexGrid& g) { return ventana::AnchoAncho(static_cast<double>(g.Width()), g.Cols()); };
    const bool porcentaje = ChkInsumosPorPorcentaje->isChecked();
    const bool retail = EsRetail();
    // Retail: four columns in percentage mode; its column 4 is never titled.
    const int cols2 = retail && porcentaje ? 4 : 6;
    vb::RunSteps(
        {
            [&] { g2.Clear(); },
            [&] { g2.SetRows(2); },
            [&] { g2.SetCols(cols2); },
            [&] { g2.SetColWidth(0, angosto(g2)); },
            [&] { g2.SetTextMatrix(0, 0, "Codigo"); },
            [&] { g2.SetColWidth(1, ancho(g2)); },
            [&] { g2.SetTextMatrix(0, 1, "Descripción"); },
            [&] { g2.SetColWidth(2, angosto(g2)); },
            [&] { g2.SetTextMatrix(0, 2, "UD"); },
            [&] { g2.SetColWidth(3, angosto(g2)); },
            [&] { g2.SetTextMatrix(0, 3, porcentaje ? "Porc." : "Cant."); },
            [&] {
                if (porcentaje || retail) return;
                g2.SetColWidth(4, angosto(g2));
                g2.SetTextMatrix(0, 4, "ClasePr");
            },
            [&] {
                if (porcentaje) return;
                g2.SetColWidth(5, angosto(g2));
                g2.SetTextMatrix(0, 5, retail ? "Importe" : "Costo");
            },
            [&] { g2.Refresh(); },
            [&] { TxtEdit2->hide(); },
            [&] { txtEdit3->hide(); },
            [&] { g4.Clear(); },
            [&] { g4.SetRows(2); },
            [&] { g4.SetCols(5); },
            [&] { g4.SetColWidth(0, angosto(g4)); },
            [&] { g4.SetTextMatrix(0, 0, retail ? "Codigo" : "Código"); },
            [&] { g4.SetColWidth(1, ancho(g4)); },
            [&] { g4.SetTextMatrix(0, 1, "Descripción"); },
            [&] { g4.SetColWidth(2, angosto(g4)); },
            [&] { g4.SetTextMatrix(0, 2, "Minutos"); },
            [&] { g4.SetColWidth(3, angosto(g4)); },
            [&] { g4.SetTextMatrix(0, 3, "Segundos"); },
            [&] { g4.SetColWidth(4, angosto(g4)); },
            [&] { g4.SetTextMatrix(0, 4, "Costo"); },
            [&] { g4.Refresh(); },
        },
        [](const vb::ErrObject& e) { return Dialogo(e, "Inicializa", true); });
}

void PestanaInsumos::TextPropiedades(QLineEdit* Editor, int Columna) {
    const auto v = ventana::VinculoDeColumna(Editor->objectName().toStdString(), Columna, EsRetail());
    if (!v) return;
    Editor->setProperty("DataField", QString::fromStdString(v->dataField));
    Editor->setProperty("Tag", QString::fromStdString(v->tag));
    // The description's limit is for that column alone: a code needs its 25.
    Editor->setMaxLength(v->maxLength > 0 ? v->maxLength : 32767);
}

void PestanaInsumos::MsflexGridEdt(FlexGrid* Grid, QLineEdit* Editor, int KeyAscii) {
    Apertura a = Apertura::Editar;
    vb::ResumeNext([&] {
        a = ventana::AperturaCelda(GrillaPorNombre(Grid->objectName().toStdString()), Grid->Col(),
                                   ChkInsumosPorPorcentaje->isChecked(), Grid->TextMatrix(Grid->Row(), 0), EsRetail());
    });
    if (a == Apertura::MoverDerecha) {
        if (Grid->Col() < Grid->Cols() - 1) EnviaTecla(Grid, Qt::Key_Right);
        return;
    }
    if (a == Apertura::Nada) return;
    Editor->setProperty("FilaCelda", Grid->Row());
    Editor->setProperty("ColCelda", Grid->Col());
    Editor->setProperty("TextoCelda", QString::fromStdString(Grid->Text()));
    vb::ResumeNext([&] { ui::AbreEditorEnCelda(*Grid, *Editor, KeyAscii, [&] { TextPropiedades(Editor, Grid->Col()); }); });
}

void PestanaInsumos::EditKeyCode(FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int Shift) {
    (void)Shift;
    const GrillaEditable tipo = GrillaPorNombre(Grid->objectName().toStdString());
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Escape: ui::CancelaEditor(*Grid, *Editor); break;
                    case ui::vbKey::Return: {
                        ui::DevuelveFocoAGrilla(*Grid);
                        const ventana::DestinoEnter d = ventana::DestinoDeEnter(
                            tipo, Grid->Col(), Grid->Cols(), Grid->TextMatrix(Grid->Row(), 0), EsRetail());
                        if (d.tipo == ventana::DestinoEnter::Tipo::Columna) {
                            if (d.col < Grid->Cols()) Grid->SetCol(d.col);
                        } else if (d.tipo == ventana::DestinoEnter::Tipo::FilaSiguiente) {
                            ui::PasaAFilaSiguiente(*Grid, d.col);
                        }
                        break;
                    }
                    case ui::vbKey::Up:
                    case ui::vbKey::Down: ui::MueveFilaConFlecha(*Grid, KeyCode, 0); break;
                    default: break;
                }
            },
            [&] { ui::DesplazaSiCortada(*Grid); },
        },
        [](const vb::ErrObject& e) { return Dialogo(e, "EditKeyCode", true); });
}

void PestanaInsumos::MsflexKey(FlexGrid* Grid, int KeyCode) {
    bool quitada = false;
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Delete:
                        // No question: the row goes while two data rows are left.
                        if (Grid->Rows() > 2) {
                            Grid->RemoveItem(Grid->Row());
                            quitada = true;
                        }
                        break;
                    case ui::vbKey::End: EnviaTecla(Grid, Qt::Key_Tab); break;
                    case ui::vbKey::Insert: Grid->AddItem("", Grid->Row()); break;
                    default: break;
                }
            },
        },
        [](const vb::ErrObject& e) { return Dialogo(e, "MSFlexGrid1_KeyDown", false); });
    // A removed row leaves the totals: the cost the save stores and the
    // percentage shown follow the grid.
    if (quitada) {
        vb::ResumeNext([&] { CalculaCostoConInsumos(false); });
        if (Grid == MSFlexGrid2) SumaPorcentajeInsumos();
    }
}

// Escape drops the typed text without checking it (the check would write it
// into the cell); the other navigation keys check the cell first.
bool PestanaInsumos::ConfirmaEditor(FlexGrid* Grid, QLineEdit* Editor, int& KeyCode) {
    if (!EsTeclaNavegacion(KeyCode, true)) return false;
    // The key is handled here: it goes no further (not to the window again).
    const int tecla = KeyCode;
    KeyCode = 0;
    if (tecla != ui::vbKey::Escape && !EditorSinCambios(Editor)) {
        ventana_.ValidaCampo(Editor);
        if (ventana_.ErrorDeValidacion()) return false;
    }
    confirmando_ = true;
    EditKeyCode(Grid, Editor, tecla, 0);
    confirmando_ = false;
    return true;
}

void PestanaInsumos::TxtEdit2_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (ConfirmaEditor(MSFlexGrid2, TxtEdit2, KeyCode)) SumaPorcentajeInsumos();
}

void PestanaInsumos::txtEdit3_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    ConfirmaEditor(MSFlexGrid4, txtEdit3, KeyCode);
}

void PestanaInsumos::Editor_KeyPress(QLineEdit* Editor, int& KeyAscii) {
    FlexGrid* g = Editor == TxtEdit2 ? MSFlexGrid2 : MSFlexGrid4;
    const std::string sep = SeparadorDecimal();
    KeyAscii = ventana::TeclaEditorInsumos(KeyAscii, g->Col(), Editor->text().toStdString(),
                                           sep.empty() ? '.' : sep[0], EsRetail());
}

bool PestanaInsumos::Editor_Validate(QLineEdit* Editor) {
    if (Editor->isHidden() || validandoSalida_ || confirmando_ || reteniendo_ || EditorSinCambios(Editor)) return false;
    QWidget* nuevo = QApplication::focusWidget();
    // Only a move to another control of the window that causes validation;
    // a message box or another window leaves the editor as it is.
    if (!nuevo || nuevo == Editor || nuevo->window() != Editor->window() || !CausaValidacion(nuevo)) return false;
    validandoSalida_ = true;
    const bool rechazado = ventana_.ValidaAlSalir(Editor);
    validandoSalida_ = false;
    if (!rechazado) {
        if (Editor == TxtEdit2) SumaPorcentajeInsumos();
        return false;
    }
    // The editor keeps its cell, its text and the focus: the grid stores
    // nothing while the cell and the focus are given back.
    FlexGrid* g = Editor == TxtEdit2 ? MSFlexGrid2 : MSFlexGrid4;
    const int fila = Editor->property("FilaCelda").isValid() ? Editor->property("FilaCelda").toInt() : g->Row();
    const int col = Editor->property("ColCelda").isValid() ? Editor->property("ColCelda").toInt() : g->Col();
    reteniendo_ = true;
    QTimer::singleShot(0, this, [this, g, Editor, fila, col] {
        vb::ResumeNext([&] {
            if (fila < g->Rows() && col < g->Cols()) {
                g->SetRow(fila);
                g->SetCol(col);
            }
        });
        Editor->show();
        Editor->setFocus();
        reteniendo_ = false;
    });
    return true;
}

bool PestanaInsumos::EditorSinCambios(QLineEdit* Editor) const {
    // The cell's text as the editor opened over it (what is typed into the
    // tasks editor goes into its cell at once).
    const QVariant antes = Editor->property("TextoCelda");
    return antes.isValid() && Editor->text() == antes.toString();
}

void PestanaInsumos::GuardaEditores() {
    ui::GuardaEditorEnCelda(*MSFlexGrid2, *TxtEdit2);
    ui::GuardaEditorEnCelda(*MSFlexGrid4, *txtEdit3);
}

void PestanaInsumos::PonCelda(FlexGrid* Grid, int Fila, int Columna, const std::string& Texto) {
    if (Columna >= Grid->Cols() || Fila >= Grid->Rows()) return;
    Grid->SetTextMatrix(Fila, Columna, Texto);
}

}  // namespace items::componentes
