// "Aplicar porcentajes": every listed article loaded through the code field,
// given the percentage in PorcSeguro and saved through GRABAR, as the clerk
// would do it by hand. Each article is saved whole or not at all by the
// window's save; the batch itself is no transaction, so what was saved stays
// after a cancel or a failure.
#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include "items/forms/control_utility.h"
#include "items/services/data_field.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/freight_tab_logic.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::ventana {

using platform::text::Trim;

void PestanaFlete::Eventos() {
    if (QCoreApplication::instance()) QApplication::processEvents();
}

void PestanaFlete::CmdAplicar_Click() {
    const std::string p = Trim(Texto(Seguro));
    if (!(platform::suite::gUtilGeneral().ConvierteMoneda(p) > ado::Currency())) {
        platform::ui::MsgBox("debe completar el % del campo seguro", platform::ui::vbOKOnly);
        return;
    }
    const int filas = lvwDetalleCpra->topLevelItemCount();
    if (filas == 0) {
        platform::ui::MsgBox("No hay articulos para procesar.", platform::ui::vbInformation, "Aviso");
        return;
    }
    const auto dialogo = [](const vb::ErrObject& err) {
        return platform::suite::gUtilGeneral().DialogoError(err, {}, "cmdAplicar_Click");
    };
    struct Marca {
        bool& b;
        ~Marca() { b = false; }
    } marca{Aplicando};
    Aplicando = true;
    const int iCodigo = w_.IndiceDeColumna("IdArticulo");
    const int iSeguro = w_.IndiceDeColumna("PorcSeguro");
    for (int r = 0; r < filas; ++r) {
        bool cancelado = false;
        std::string codigo;
        std::string actual;
        // Escape, seen whenever pending events ran, stops the batch before the
        // window is driven any further.
        const auto eventos = [&] {
            Eventos();
            if (!w_.EscapePulsado) return;
            platform::ui::MsgBox("Proceso cancelado.", platform::ui::vbInformation);
            w_.EscapePulsado = false;
            cancelado = true;
            throw vb::ExitRoutine();
        };
        const vb::RoutineResult fila = vb::RunSteps(
            {
                eventos,
                [&] {
                    // A row the list no longer holds (refilled meanwhile) counts as empty.
                    if (QTreeWidgetItem* item = lvwDetalleCpra->topLevelItem(r)) {
                        codigo = Trim(item->text(0).toStdString());
                        actual = item->text(2).toStdString();
                    }
                    if (!FilaParaAplicar(codigo, actual, p)) throw vb::ExitRoutine();
                },
                eventos,
                [&] {
                    PonTextoControl(w_.txtFields.at(static_cast<size_t>(iCodigo)), codigo);
                    int tecla = 13;
                    w_.txtFields_KeyDown(iCodigo, tecla, 0);
                },
                [&] {
                    if (w_.HayError) return;
                    PonTextoControl(w_.txtFields.at(static_cast<size_t>(iSeguro)), p);
                    int tecla = 13;
                    w_.txtFields_KeyDown(iSeguro, tecla, 0);
                },
                eventos,
                [&] {
                    if (!w_.HayError) w_.UtilBriv1_click("GRABAR");
                },
                [&] { Eventos(); },
            },
            dialogo);
        // A skipped row ends its steps early; the error dialog's abort ends the action.
        if (cancelado || (!fila.completed && !fila.exited)) return;
    }
}

}  // namespace items::ventana
