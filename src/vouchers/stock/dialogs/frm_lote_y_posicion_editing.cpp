// FrmLoteyPosicion: typing in the grid. Only the quantity column opens the
// cell editor; its value is checked against the row's balance; Return moves
// by the dialog's rules; the toolbar fills or zeroes the cells below the
// current one or proposes the quantities again.
#include <QLineEdit>
#include <QPushButton>

#include "items/services/data_field.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

void FrmLoteyPosicion::MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) {
    if (MsFlexGrid->Col() != kCantidad || MsFlexGrid->Row() < MsFlexGrid->FixedRows()) return;
    Text_Propiedades(Edt, MsFlexGrid->Col());
    ui::AbreEditorEnCelda(*MsFlexGrid, *Edt, KeyAscii);
}

std::vector<vb::Step> FrmLoteyPosicion::PasosDeRetorno(ui::FlexGrid& g, QLineEdit& Edt) {
    return {
        [&g] { ui::DevuelveFocoAGrilla(g); },
        [&g, &Edt] { ui::GuardaEditorEnCelda(g, Edt); },
        [this, &g] {
            if (g.Row() < g.Rows() - 1)
                g.SetRow(g.Row() + 1);
            else
                CmdAceptar->setFocus();
        },
        [this, &g] {
            if (ConLotes()) g.SetCol(kCantidad);
        },
    };
}

std::string FrmLoteyPosicion::RevisaValor(QLineEdit& texto) {
    if (!IEquals(Trim(items::DataFieldDe(&texto)), "Cantidad")) return {};
    const std::string V = Trim(texto.text().toStdString());
    const lotes::CantidadTecleada cantidad = lotes::LeeCantidad(V, false);
    if (cantidad.negativa) return cantidad.mensaje;
    // What is no number (a blank too) has nothing available either.
    if (V.empty() || !cantidad.valor || *cantidad.valor > Celda(MSFlexGrid1->Row(), kDisponible))
        return "No hay disponible para esa posicion";
    // The cell takes the quantity in one form, whatever was typed.
    texto.setText(QString::fromStdString(cantidad.texto));
    return {};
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
