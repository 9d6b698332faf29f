// FrmLoteyPosicion: typing in the grid. Only the quantity column opens the
// cell editor; a navigation key checks the quantity against the row's
// balance (CampoValida) and moves by the dialog's rules; the toolbar fills or
// zeroes the cells below the current one or proposes the quantities again.
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/services/data_field.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

void FrmLoteyPosicion::Text_Propiedades(QLineEdit* texto, int col) {
    texto->setProperty("DataField", QString());
    texto->setMaxLength(25);
    texto->setProperty("Tag", QString());
    if (col == kCantidad) {
        texto->setProperty("DataField", QStringLiteral("Cantidad"));
        texto->setMaxLength(32767);  // no limit
    }
}

void FrmLoteyPosicion::MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) {
    if (MsFlexGrid->Col() != kCantidad || MsFlexGrid->Row() < MsFlexGrid->FixedRows()) return;
    Text_Propiedades(Edt, MsFlexGrid->Col());
    ui::AbreEditorEnCelda(*MsFlexGrid, *Edt, KeyAscii);
}

void FrmLoteyPosicion::EditKeyCode(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int /*Shift*/) {
    ui::FlexGrid& g = *MsFlexGrid;
    // Invalid calls are passed over; any other error goes to the operator.
    const auto manejador = [](const vb::ErrObject& e) -> vb::Resume {
        if (e.Number == vb::err::kInvalidProcedureCall) return vb::Resume::Next();
        return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("EditKeyCode"));
    };
    std::vector<vb::Step> pasos;
    switch (KeyCode) {
        case ui::vbKey::Return:
            pasos = {
                [&] { ui::DevuelveFocoAGrilla(g); },
                [&] { ui::GuardaEditorEnCelda(g, *Edt); },
                [&] {
                    if (g.Row() < g.Rows() - 1)
                        g.SetRow(g.Row() + 1);
                    else
                        CmdAceptar->setFocus();
                },
                [&] {
                    if (ConLotes()) g.SetCol(kCantidad);
                },
            };
            break;
        case ui::vbKey::Escape:
            pasos = {[&] { ui::CancelaEditor(g, *Edt); }};
            break;
        case ui::vbKey::Up:
        case ui::vbKey::Down:
            pasos = {[&] {
                ui::MueveFilaConFlecha(g, KeyCode, kPosicion);
                ui::GuardaEditorEnCelda(g, *Edt);
            }};
            break;
        default:
            break;
    }
    pasos.push_back([&] { ui::DesplazaSiCortada(g); });
    vb::RunSteps(pasos, manejador);
}

void FrmLoteyPosicion::CampoValida(QLineEdit* texto) {
    ui::FlexGrid& g = *MSFlexGrid1;
    errorEnCampo_ = false;
    std::string mensaje;
    const auto fin = vb::RunSteps(
        {
            [&] {
                if (!IEquals(Trim(items::DataFieldDe(texto)), "Cantidad")) return;
                const std::string V = Trim(texto->text().toStdString());
                const lotes::CantidadTecleada cantidad = lotes::LeeCantidad(V, false);
                if (cantidad.negativa) {
                    mensaje = cantidad.mensaje;
                    return;
                }
                // What is no number (a blank too) has nothing available either.
                if (V.empty() || !cantidad.valor || *cantidad.valor > Celda(g.Row(), kDisponible)) {
                    mensaje = "No hay disponible para esa posicion";
                    return;
                }
                // The cell takes the quantity in one form, whatever was typed.
                texto->setText(QString::fromStdString(cantidad.texto));
            },
            [&] {
                if (mensaje.empty()) return;
                errorEnCampo_ = true;
                ui::MsgBox(mensaje, ui::vbCritical, "Aviso al Operador");
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume {
            return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("CampoValida"));
        });
    if (!fin.completed && !mensaje.empty()) errorEnCampo_ = true;
}

void FrmLoteyPosicion::CompletaTodoIgual() {
    ui::FlexGrid& g = *MSFlexGrid1;
    std::string U;
    vb::RunStepsResumeNext({
        [&] { U = Trim(g.TextMatrix(1, kUnidad)); },
        [&] {
            for (int r = 1; r < g.Rows(); ++r)
                vb::ResumeNext([&] {
                    if (Trim(g.TextMatrix(r, kUnidad)).empty()) g.SetTextMatrix(r, kUnidad, U);
                });
        },
    });
}

void FrmLoteyPosicion::Toolbar1_ButtonClick(int indice) {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (indice == 1 || indice == 2) {
        if (g.Col() != kCantidad) return;
        const std::string valor = indice == 1 ? Trim(g.TextMatrix(g.Row(), kCantidad)) : std::string("0");
        for (int r = g.Row() + 1; r < g.Rows(); ++r) g.SetTextMatrix(r, kCantidad, valor);
    } else if (indice == 3) {
        if (g.Cols() <= kCantidad) return;
        for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, kCantidad, "0");
        ProponerAutomaticamente();
        if (g.Rows() > g.FixedRows()) {
            g.SetRow(g.Rows() - 1);
            g.SetCol(kCantidad);
        }
    }
}

}  // namespace vouchers
