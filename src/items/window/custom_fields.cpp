// The custom-fields grid of the tab "Mas Datos" of both item windows: one row
// per "P_" column of the item view, its name and the shown item's value,
// edited in place. The save reads the rows back; a value is not checked until
// the database stores it.
#include <QLineEdit>

#include "controls/commandbar/util_briv.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/components/grid_edit_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace ui = platform::ui;
using platform::text::Trim;

void FrmArticulosBase::AsignarPersonalizados(ui::FlexGrid* MSFlexGrid1, ado::Recordset& LRCS, bool ConValores) {
    auto& g = *MSFlexGrid1;
    auto manejador = [](const vb::ErrObject& e) -> vb::Resume {
        return platform::suite::gUtilGeneral().DialogoError(e, {}, "UltimoNumero$");
    };
    // An editor left open holds a value of the rows read before: it would
    // store it over this article's once the grid is left.
    if (txtEdit) txtEdit->hide();
    vb::Routine([&] {
        vb::RunStep([&] { g.SetRows(1); }, manejador);
        vb::RunStep([&] { g.SetTextMatrix(0, 0, "Campo"); }, manejador);
        vb::RunStep([&] { g.SetTextMatrix(0, 1, "Valor"); }, manejador);
        const ado::Fields campos = LRCS.GetFields();
        for (long i = 0; i < campos.Count(); ++i) {
            std::string nombre;
            vb::RunStep([&] { nombre = campos[i].Name(); }, manejador);
            if (!EsCampoPersonalizado(nombre)) continue;
            vb::RunStep([&] { g.SetRows(g.Rows() + 1); }, manejador);
            vb::RunStep([&] { g.SetTextMatrix(g.Rows() - 1, 0, NombrePersonalizado(nombre)); }, manejador);
            vb::RunStep(
                [&] {
                    if (ConValores && !LRCS.Bof() && !LRCS.Eof())
                        g.SetTextMatrix(g.Rows() - 1, 1, TextoPersonalizado(campos[i].GetValue()));
                },
                manejador);
        }
        vb::RunStep([&] { g.SetColWidth(0, 2000); }, manejador);
        vb::RunStep([&] { g.SetColWidth(1, 4000); }, manejador);
        vb::RunStep([&] {
            if (g.Rows() > 1) g.SetFixedRows(1);
        }, manejador);
    });
}

void FrmArticulosBase::VaciaPersonalizados() {
    txtEdit->hide();  // a value being typed goes with the others
    for (long f = MSFlexGrid5->FixedRows(); f < MSFlexGrid5->Rows(); ++f) MSFlexGrid5->SetTextMatrix(f, 1, "");
}

// ---- In-place editing: the components and tasks grids are the tab's ----

void FrmMA_Articulos::ConstruyeEditoresGrilla() {
    ConstruyeEditorPersonalizados();
    ConectaPersonalizados();
}

void FrmArticulosBase::MsflexGridEdt(ui::FlexGrid* Grid, QLineEdit* Editor, int KeyAscii) {
    if (GrillaPorNombre(Grid->objectName().toStdString()) == GrillaEditable::Ventas) {
        // The sale grid opens only the cells ColEdit allows; on another the
        // current cell moves on, as the right arrow would.
        long col = Grid->Col(), fila = Grid->Row();
        bool editable = false;
        vb::ResumeNext([&] { editable = ColEdit(Grid, col, fila); });
        if (!editable) {
            if (Grid->Col() < Grid->Cols() - 1) vb::ResumeNext([&] { Grid->SetCol(Grid->Col() + 1); });
            return;
        }
    } else if (Grid != MSFlexGrid5) {
        return Insumos->MsflexGridEdt(Grid, Editor, KeyAscii);
    }
    vb::ResumeNext([&] { ui::AbreEditorEnCelda(*Grid, *Editor, KeyAscii, [&] { TextPropiedades(Editor, Grid->Col()); }); });
}

bool FrmArticulosBase::ColEdit(ui::FlexGrid* MsFlexGrid, long& Columna, long& Fila) {
    (void)MsFlexGrid;
    (void)Columna;
    (void)Fila;
    return false;
}

void FrmArticulosBase::TextPropiedades(QLineEdit* Editor, int Columna) {
    if (ui::FlexGrid* g = GrillaVentas(); g && Editor == EditorVentas()) {
        // The sale grid's editor: the column's title, 10 characters on the offer dates; its Tag stays.
        const std::string titulo = g->TextMatrix(0, Columna);
        Editor->setProperty("DataField", QString::fromStdString(titulo));
        if (const int largo = EsFechaOferta(titulo) ? 10 : 32767; Editor->maxLength() != largo) Editor->setMaxLength(largo);
        return;
    }
    // The custom-fields editor is bound to no field.
    if (Editor != txtEdit) Insumos->TextPropiedades(Editor, Columna);
}

void FrmArticulosBase::EditKeyCode(ui::FlexGrid* Grid, QLineEdit* Editor, int KeyCode, int Shift) {
    if (GrillaPorNombre(Grid->objectName().toStdString()) == GrillaEditable::Ventas) {
        // The sale grid: a committed value recomputes the rows by its column's
        // title before Enter takes the cell to the next column of the row; a
        // cell committed as it was changes nothing (a mark-up shown rounded
        // would move its sale price).
        auto confirma = [&] {
            const std::string antes = Grid->Text();
            ui::DevuelveFocoAGrilla(*Grid);
            if (Grid->Text() != antes) CeldaVentasConfirmada(Grid->TextMatrix(0, Grid->Col()));
        };
        vb::RunSteps(
            {
                [&] {
                    switch (KeyCode) {
                        case ui::vbKey::Escape: ui::CancelaEditor(*Grid, *Editor); break;
                        case ui::vbKey::Return: {
                            confirma();
                            const DestinoEnter d =
                                DestinoDeEnter(GrillaEditable::Ventas, Grid->Col(), Grid->Cols(), {});
                            if (d.tipo == DestinoEnter::Tipo::Columna) Grid->SetCol(d.col);
                            break;
                        }
                        case ui::vbKey::Up:
                        case ui::vbKey::Down:
                            confirma();
                            ui::MueveFilaConFlecha(*Grid, KeyCode, Grid->Col());
                            break;
                        default: break;
                    }
                },
                [&] { ui::DesplazaSiCortada(*Grid); },
            },
            [](const vb::ErrObject& e) -> vb::Resume {
                if (e.Number == 5) return vb::Resume::Next();
                return platform::suite::gUtilGeneral().DialogoError(e, {}, "EditKeyCode");
            });
        return;
    }
    if (Grid != MSFlexGrid5) return Insumos->EditKeyCode(Grid, Editor, KeyCode, Shift);
    vb::RunSteps(
        {
            [&] {
                switch (KeyCode) {
                    case ui::vbKey::Escape: ui::CancelaEditor(*Grid, *Editor); break;
                    case ui::vbKey::Return:
                    case ui::vbKey::Down:
                        // The custom fields add no rows: on the last one nothing moves.
                        ui::MueveFilaConFlecha(*Grid, ui::vbKey::Down, 1);
                        break;
                    case ui::vbKey::Up: ui::MueveFilaConFlecha(*Grid, KeyCode, 1); break;
                    default: break;
                }
            },
            [&] { ui::DesplazaSiCortada(*Grid); },
        },
        [](const vb::ErrObject& e) -> vb::Resume {
            if (e.Number == 5) return vb::Resume::Next();
            return platform::suite::gUtilGeneral().DialogoError(e, {}, "EditKeyCode");
        });
}

void FrmArticulosBase::MsflexKey(ui::FlexGrid* Grid, int KeyCode) {
    // The custom fields' rows are the item view's columns: no row keys.
    if (Grid != MSFlexGrid5) Insumos->MsflexKey(Grid, KeyCode);
}

// ---- Handlers of the grid and its editor ----

void FrmArticulosBase::MSFlexGrid5_Click() {
    CampoActual = txtEdit;
    vb::ResumeNext([&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); });
}

void FrmArticulosBase::MSFlexGrid5_DblClick() { MsflexGridEdt(MSFlexGrid5, txtEdit, 32); }

void FrmArticulosBase::MSFlexGrid5_EnterCell() {
    CampoActual = txtEdit;
    if (txtEdit->isHidden()) txtEdit->clear();
    vb::ResumeNext([&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); });
}

void FrmArticulosBase::MSFlexGrid5_GotFocus() {
    vb::RunStepsResumeNext({
        [&] { CampoActual = txtEdit; },
        [&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); },
        [&] {
            if (txtEdit->isHidden()) return;
            MSFlexGrid5->SetText(txtEdit->text().toStdString());
            txtEdit->hide();
        },
    });
}

void FrmArticulosBase::MSFlexGrid5_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    MsflexKey(MSFlexGrid5, KeyCode);
    CampoActual = txtEdit;
    vb::ResumeNext([&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); });
}

void FrmArticulosBase::MSFlexGrid5_KeyPress(int& KeyAscii) { MsflexGridEdt(MSFlexGrid5, txtEdit, KeyAscii); }

void FrmArticulosBase::MSFlexGrid5_LeaveCell() {
    vb::RunStepsResumeNext({
        [&] { UtilBriv1->SetConsultaEnabled(true); },
        [&] {
            if (txtEdit->isHidden()) return;
            MSFlexGrid5->SetText(txtEdit->text().toStdString());
            txtEdit->hide();
        },
    });
}

void FrmArticulosBase::txtEdit_GotFocus() {
    CampoActual = txtEdit;
    vb::RunStepsResumeNext({
        [&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); },
        // The editor has no lookup: the side bar's lookup is off while it is open.
        [&] { UtilBriv1->SetConsultaEnabled(!Trim(txtEdit->property("Tag").toString().toStdString()).empty()); },
    });
}

void FrmArticulosBase::txtEdit_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (EsTeclaNavegacion(KeyCode, true) && !HayError) EditKeyCode(MSFlexGrid5, txtEdit, KeyCode, 0);
}

void FrmArticulosBase::txtEdit_KeyPress(int& KeyAscii) {
    // The retail editor takes no Enter in any column.
    if (EsRetail() && KeyAscii == 13) {
        KeyAscii = 0;
        return;
    }
    if (MSFlexGrid5->Col() == 0) return;
    const std::string sep = SeparadorDecimal();
    KeyAscii = ui::TeclaSeparadorDecimal(KeyAscii, txtEdit->text().toStdString(), sep.empty() ? '.' : sep[0]);
}

void FrmArticulosBase::ConectaPersonalizados() {
    auto* g = MSFlexGrid5;
    // Every key reaches the window's key handler first (key preview).
    connect(g, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
        if (KeyCode != 0) MSFlexGrid5_KeyDown(KeyCode, Shift);
    });
    connect(g, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid5_KeyPress(KeyAscii); });
    connect(g, &ui::FlexGrid::Click, this, [this] { MSFlexGrid5_Click(); });
    connect(g, &ui::FlexGrid::DblClick, this, [this] { MSFlexGrid5_DblClick(); });
    connect(g, &ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid5_EnterCell(); });
    connect(g, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid5_LeaveCell(); });
    connect(g, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid5_GotFocus(); });
    ui::MarcaVistaPrevia(g);
    ui::MarcaVistaPrevia(txtEdit);
    auto* e = ui::EventosDe(txtEdit);
    connect(e, &ui::EventosEditor::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
        if (KeyCode == 0) return;
        txtEdit_KeyDown(KeyCode, Shift);
        // A key that closed the editor goes no further.
        if (EsTeclaNavegacion(KeyCode, true)) KeyCode = 0;
    });
    connect(e, &ui::EventosEditor::KeyPress, this, [this](int& KeyAscii) { txtEdit_KeyPress(KeyAscii); });
    connect(e, &ui::EventosEditor::GotFocus, this, [this] { txtEdit_GotFocus(); });
}

}  // namespace items::ventana
