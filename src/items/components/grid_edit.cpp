// In-place editing of the item window's grids: a borderless text box is laid
// over the current cell when the user types into the grid or double-clicks it,
// and the navigation keys typed in it give the focus back to the grid (whose
// focus handler stores the text into the cell) and move the current cell.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include "items/window/frm_ma_articulos.h"
#include "items/components/grid_edit_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace ui = platform::ui;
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

// Below the current cell's bottom the grid scrolls one row.
void DesplazaSiHaceFalta(FlexGrid* g) {
    if (g->CellTop() + g->CellHeight() > g->Height()) g->SetTopRow(std::min(g->TopRow() + 1, g->Rows() - 1));
}

// The next row, added at the end when the current one is the last; column `col`.
void FilaSiguiente(FlexGrid* g, int col) {
    if (g->Row() < g->Rows() - 1) {
        g->SetRow(g->Row() + 1);
    } else {
        g->AddItem("");
        g->SetRow(g->Rows() - 1);
    }
    g->SetCol(col);
}

// Focus to the grid, then let its focus handler store the editor's text.
void DevuelveFoco(FlexGrid* g) {
    g->setFocus();
    QCoreApplication::processEvents();
}

}  // namespace

void FrmMA_Articulos::ConstruyeEditoresGrilla() {
    auto crea = [](FlexGrid* grilla, const char* nombre) {
        auto* e = new QLineEdit(grilla->parentWidget());
        e->setObjectName(nombre);
        e->setFrame(false);
        e->hide();
        return e;
    };
    TxtEdit2 = crea(MSFlexGrid2, "TxtEdit2");
    txtEdit3 = crea(MSFlexGrid4, "txtEdit3");
    txtEdit = crea(MSFlexGrid5, "txtEdit");
    // Components and tasks: one fixed row and no fixed column, so that every
    // column can be selected. Custom fields: the name column is fixed.
    MSFlexGrid2->SetFixedCols(0);
    MSFlexGrid4->SetFixedCols(0);
    MSFlexGrid5->SetCols(2);
    MSFlexGrid5->SetFixedCols(1);
    ConectaPersonalizados();
}

void FrmMA_Articulos::InicializaGrids() {
    auto& g2 = *MSFlexGrid2;
    auto& g4 = *MSFlexGrid4;
    auto angosto = [](FlexGrid& g) { return AnchoAngosto(static_cast<double>(g.Width()), g.Cols()); };
    auto ancho = [](FlexGrid& g) { return AnchoAncho(static_cast<double>(g.Width()), g.Cols()); };
    const bool porcentaje = ChkInsumosPorPorcentaje->isChecked();
    vb::RunSteps(
        {
            [&] { g2.Clear(); },
            [&] { g2.SetRows(2); },
            [&] { g2.SetCols(6); },
            [&] { g2.SetColWidth(0, angosto(g2)); },
            [&] { g2.SetTextMatrix(0, 0, "Codigo"); },
            [&] { g2.SetColWidth(1, ancho(g2)); },
            [&] { g2.SetTextMatrix(0, 1, "Descripción"); },
            [&] { g2.SetColWidth(2, angosto(g2)); },
            [&] { g2.SetTextMatrix(0, 2, "UD"); },
            [&] { g2.SetColWidth(3, angosto(g2)); },
            [&] { g2.SetTextMatrix(0, 3, porcentaje ? "Porc." : "Cant."); },
            [&] {
                if (porcentaje) return;
                g2.SetColWidth(4, angosto(g2));
                g2.SetTextMatrix(0, 4, "ClasePr");
            },
            [&] {
                if (porcentaje) return;
                g2.SetColWidth(5, angosto(g2));
                g2.SetTextMatrix(0, 5, "Costo");
            },
            [&] {
                if (porcentaje) g2.SetCols(6);
            },
            [&] { g2.Refresh(); },
            [&] { TxtEdit2->hide(); },
            [&] { txtEdit3->hide(); },
            [&] { g4.Clear(); },
            [&] { g4.SetRows(2); },
            [&] { g4.SetCols(5); },
            [&] { g4.SetColWidth(0, angosto(g4)); },
            [&] { g4.SetTextMatrix(0, 0, "Código"); },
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

void FrmMA_Articulos::MsflexGridEdt(FlexGrid* Grid, QLineEdit* Editor, int KeyAscii) {
    // Whether the cell may be edited.
    if (GrillaPorNombre(Grid->objectName().toStdString()) == GrillaEditable::Componentes) {
        Apertura a = Apertura::Editar;
        vb::ResumeNext([&] {
            a = AperturaComponentes(Grid->Col(), ChkInsumosPorPorcentaje->isChecked(),
                                    Grid->TextMatrix(Grid->Row(), 0));
        });
        if (a == Apertura::MoverDerecha) {
            EnviaTecla(Grid, Qt::Key_Right);
            return;
        }
        if (a == Apertura::Nada) return;
    }
    vb::RunStepsResumeNext({
        [&] {
            // Control codes (Enter, Space, Backspace, Esc, a double-click's 32)
            // open the cell's text; a typed character replaces it.
            if (KeyAscii >= 0 && KeyAscii <= 32)
                Editor->setText(QString::fromStdString(Grid->Text()));
            else
                Editor->setText(QString(QChar(KeyAscii)));
            Editor->end(false);
        },
        [&] {
            const double x = ui::PixelsToTwips(Grid->x()), y = ui::PixelsToTwips(Grid->y());
            Editor->setGeometry(ui::RectTwips(x + static_cast<double>(Grid->CellLeft()),
                                              y + static_cast<double>(Grid->CellTop()),
                                              static_cast<double>(Grid->CellWidth()),
                                              static_cast<double>(Grid->CellHeight())));
            Editor->raise();
            Editor->show();
        },
        [&] { TextPropiedades(Editor, Grid->Col()); },
        [&] { DesplazaSiHaceFalta(Grid); },
        [&] { Editor->setFocus(); },
    });
}

void FrmMA_Articulos::TextPropiedades(QLineEdit* Editor, int Columna) {
    const auto v = VinculoDeColumna(Editor->objectName().toStdString(), Columna);
    if (!v) return;
    Editor->setProperty("DataField", QString::fromStdString(v->dataField));
    Editor->setProperty("Tag", QString::fromStdString(v->tag));
    // The description's limit is for that column alone: a code needs its 25.
    Editor->setMaxLength(v->maxLength > 0 ? v->maxLength : 32767);
}

void FrmMA_Articulos::EditKeyCode(FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int Shift) {
    (void)Shift;
    const GrillaEditable tipo = GrillaPorNombre(Grid->objectName().toStdString());
    auto manejador = [](const vb::ErrObject& e) { return Dialogo(e, "EditKeyCode", true); };
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Escape:
                        // The grid's focus handler sees a hidden editor: nothing is stored.
                        Editor->hide();
                        Grid->setFocus();
                        break;
                    case ui::vbKey::Return: {
                        DevuelveFoco(Grid);
                        const DestinoEnter d =
                            DestinoDeEnter(tipo, Grid->Col(), Grid->Cols(), Grid->TextMatrix(Grid->Row(), 0));
                        if (d.tipo == DestinoEnter::Tipo::Columna) {
                            Grid->SetCol(d.col);
                        } else if (d.tipo == DestinoEnter::Tipo::FilaSiguiente) {
                            // The custom fields add no rows: Enter on the last one stays.
                            if (tipo == GrillaEditable::Personalizados) {
                                if (Grid->Row() < Grid->Rows() - 1) {
                                    Grid->SetRow(Grid->Row() + 1);
                                    Grid->SetCol(d.col);
                                }
                            } else {
                                FilaSiguiente(Grid, d.col);
                            }
                        }
                        break;
                    }
                    case ui::vbKey::Up:
                        DevuelveFoco(Grid);
                        if (Grid->Row() > Grid->FixedRows()) Grid->SetRow(Grid->Row() - 1);
                        break;
                    case ui::vbKey::Down:
                        DevuelveFoco(Grid);
                        if (Grid->Row() < Grid->Rows() - 1) {
                            Grid->SetRow(Grid->Row() + 1);
                            Grid->SetCol(tipo == GrillaEditable::Personalizados ? 1 : 0);
                        }
                        break;
                    default: break;
                }
            },
            [&] { DesplazaSiHaceFalta(Grid); },
        },
        manejador);
}

void FrmMA_Articulos::MsflexKey(FlexGrid* Grid, int KeyCode) {
    if (GrillaPorNombre(Grid->objectName().toStdString()) == GrillaEditable::Personalizados) return;
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Delete:
                        // No question: the row goes while two data rows are left.
                        if (Grid->Rows() > 2) Grid->RemoveItem(Grid->Row());
                        break;
                    case ui::vbKey::End: EnviaTecla(Grid, Qt::Key_Tab); break;
                    case ui::vbKey::Insert: Grid->AddItem("", Grid->Row()); break;
                    default: break;
                }
            },
        },
        [](const vb::ErrObject& e) { return Dialogo(e, "MSFlexGrid1_KeyDown", false); });
}

}  // namespace items::ventana
