// FrmLoteyPosicion: the totals, Aceptar's checks and the lists it hands back.
#include <QLineEdit>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::Trim;

double FrmLoteyPosicion::SumaFilas(int MenosCual) {
    double suma = 0;
    if (MSFlexGrid1->Cols() <= kCantidad) return 0;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (r != MenosCual) suma += Celda(r, kCantidad);
    return suma;
}

bool FrmLoteyPosicion::ValidaCantidadCantidadPedida() {
    bool iguales = false;
    vb::RunSteps({[&] { iguales = lotes::IgualesACuatroDecimales(SumaFilas(-1), Cantidad1); }},
                 [](const vb::ErrObject& e) -> vb::Resume {
                     return database::gDBPrincipal().TratamientoErrores(e, {}, std::string());
                 });
    return iguales;
}

std::string FrmLoteyPosicion::Lista(int columna, bool conCantidad) const {
    std::string lista = "|";
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        const std::string Q = Trim(MSFlexGrid1->TextMatrix(r, kCantidad));
        if (Q.empty() || Q == "0") continue;
        const std::string valor = r == filaSinPosicion_ ? std::string() : Trim(MSFlexGrid1->TextMatrix(r, columna));
        lista += conCantidad ? valor + "*" + Q + "|" : valor + "|";
    }
    return lista == "|" ? std::string() : lista;  // no element: the empty list
}

void FrmLoteyPosicion::CmdAceptar_Click() {
    // Text still open in the editor counts once it passes the column's check.
    if (!txtEdit->isHidden()) {
        CampoValida(txtEdit);
        if (errorEnCampo_) return;
        ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit);
    }
    const auto alto = [] { throw vb::ExitRoutine(); };
    vb::RunSteps(
        {
            [&] {
                // Every quantity, however it reached its cell, is a number in
                // one form before it is summed and listed.
                if (!lotes::CantidadesLegibles(*MSFlexGrid1, kCantidad, false)) alto();
            },
            [&] {
                if (ValidaCantidadCantidadPedida()) return;
                const char* const menor = "La suma de cantidades informadas es Menor a la cantidad solicitada ";
                if (!lotes::AjustaCantidadAlTotal(SumaFilas(-1), Cantidad1, MostrarForm, menor)) alto();
            },
            [&] {
                if (!ConFilas()) return;
                Posiciones = Lista(kPosicion, true);
                if (ConLotes()) Lotes = Lista(kLote, false);
            },
            [&] { accept(); },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return database::gDBPrincipal().TratamientoErrores(e); });
}

}  // namespace vouchers
