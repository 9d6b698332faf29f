// FrmCargaLotesySeries: typing in the grid. The cell editor opens over the
// cell a key was typed on; Return moves by the dialog's own rules; the
// toolbar fills or blanks the cells below the current one.
#include <QLineEdit>

#include "items/services/data_field.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

bool FrmCargaLotesySeries::EsColumnaDeCantidad(int col) const {
    return EsConsultaDeSerieLote && (col == 2 || col == 3);
}

void FrmCargaLotesySeries::MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) {
    Text_Propiedades(Edt, MsFlexGrid->Col());
    // In stock consultation only the quantity is typed: the stock column is
    // read-only and the lot and serial columns name what is in stock.
    if (EsConsultaDeSerieLote && MsFlexGrid->Col() != 3) return;
    ui::AbreEditorEnCelda(*MsFlexGrid, *Edt, KeyAscii);
}

std::vector<vb::Step> FrmCargaLotesySeries::PasosDeRetorno(ui::FlexGrid& g, QLineEdit& Edt) {
    return {
        [&g, &Edt] {
            ui::DevuelveFocoAGrilla(g);
            ui::GuardaEditorEnCelda(g, Edt);
        },
        [this, &g] {
            if (!IEquals(g.objectName().toStdString(), "msflexgrid1")) return;
            int destino = 2;
            if (EsSerieYLote) destino = 3;
            if (EsConsultaDeSerieLote) destino = 3;
            if (EsSerie) destino = 2;
            if (g.Cols() == 2) destino = 1;
            if (g.Col() == destino) {
                if (g.Row() < g.Rows() - 1)
                    g.SetRow(g.Row() + 1);
                else
                    g.SetCol(1);
                vb::RunSteps({[&] { if (EsSerieYLote) g.SetCol(2); },
                              [&] { if (EsConsultaDeSerieLote) g.SetCol(3); }},
                             ManejadorDeTeclas());
            } else {
                vb::RunSteps({[&] { if (EsSerieYLote && g.Col() < g.Cols() - 1) g.SetCol(g.Col() + 1); },
                              [&] { if (EsConsultaDeSerieLote) g.SetCol(3); }},
                             ManejadorDeTeclas());
            }
        },
    };
}

std::string FrmCargaLotesySeries::RevisaValor(QLineEdit& texto) {
    auto& util = platform::suite::gUtilGeneral();
    ui::FlexGrid& g = *MSFlexGrid1;
    const std::string V = Trim(texto.text().toStdString());
    const std::string campo = Trim(items::DataFieldDe(&texto));
    if (!IEquals(campo, "Cantidad")) {
        if (g.Row() != 1) return {};
        g.SetTextMatrix(g.Row(), g.Col(), V);
        CompletaTodoIgual();
        return {};
    }
    if (!EsConsultaDeSerieLote) return {};
    const lotes::CantidadTecleada cantidad = lotes::LeeCantidad(V, true);
    if (!cantidad.valor) return cantidad.mensaje;
    const double v = *cantidad.valor;
    if (!Deposito.empty())
        IdDeposito = Deposito;
    else if (Trim(IdDeposito).empty())
        IdDeposito = "Ignorar";
    const int fila = g.Row();
    std::string L = g.TextMatrix(fila, 0);
    std::string S = g.TextMatrix(fila, 1);
    if (!EsSerieYLote) {
        if (EsLote) S = "Ignorar";
        if (EsSerie) L = "Ignorar";
    }
    const std::string supera = "La Cantidad supera a la cantidad disponible en Stock";
    if (v > util.ConvierteMoneda(g.TextMatrix(fila, 2)).ToDouble() && !L.empty() && IEquals(S, "ignorar"))
        return supera;
    // A serial row holds what its record holds, shown or not.
    const auto f = static_cast<size_t>(fila);
    if (f < stockDeSerie_.size() && stockDeSerie_[f] && v > *stockDeSerie_[f]) return supera;
    // The cell takes the quantity in one form, whatever was typed.
    if (!V.empty()) texto.setText(QString::fromStdString(cantidad.texto));
    return {};
}

void FrmCargaLotesySeries::Toolbar1_ButtonClick(int indice) {
    ui::FlexGrid& g = *MSFlexGrid1;
    const int col = g.Col();
    const std::string valor = indice == 1 ? Trim(g.TextMatrix(g.Row(), col)) : std::string();
    if (indice != 1 && indice != 2) return;
    for (int r = g.Row() + 1; r < g.Rows(); ++r) g.SetTextMatrix(r, col, valor);
}

}  // namespace vouchers
