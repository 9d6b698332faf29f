// FrmLoteyPosicion: the total and the lists Aceptar hands back.
#include <QLineEdit>

#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::Trim;

// Row numbers start at 1, so a MenosCual of -1 leaves no row out. A grid without the quantity
// column, as in a mode without rows, sums to 0.
double FrmLoteyPosicion::SumaFilas(int MenosCual) {
    double suma = 0;
    if (MSFlexGrid1->Cols() <= kCantidad) return 0;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (r != MenosCual) suma += Celda(r, kCantidad);
    return suma;
}

// Both lists skip the same rows, so element n of one belongs to element n of the other. Row
// filaSinPosicion_ gives an empty element: with 3 in it, "*3|" here and "|" among the lots.
std::string FrmLoteyPosicion::Lista(int columna, bool conCantidad) const {
    std::string lista = "|";
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        const std::string Q = Trim(MSFlexGrid1->TextMatrix(r, kCantidad));
        // A text test: it relies on CmdAceptar_Click having brought the quantities to one form.
        if (Q.empty() || Q == "0") continue;
        const std::string valor = r == filaSinPosicion_ ? std::string() : Trim(MSFlexGrid1->TextMatrix(r, columna));
        lista += conCantidad ? valor + "*" + Q + "|" : valor + "|";
    }
    return lista == "|" ? std::string() : lista;  // no element: the empty list
}

std::vector<vb::Step> FrmLoteyPosicion::PasosDeListas() {
    return {[this] {
        if (!ConFilas()) return;
        Posiciones = Lista(kPosicion, true);
        if (ConLotes()) Lotes = Lista(kLote, false);
    }};
}

}  // namespace vouchers
