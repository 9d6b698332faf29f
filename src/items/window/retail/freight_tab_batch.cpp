// "Aplicar porcentajes": every listed article loaded through the code field,
// given the percentage in PorcSeguro and saved through GRABAR, as the clerk
// would do it by hand. Each article is saved whole or not at all by the
// window's save; the batch itself is no transaction, so what was saved stays
// after a cancel or a failure. Escape stops it at the start of a row: the row
// in hand is finished, so the window is left on a saved article.
#include <QLineEdit>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/data_field.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/freight_tab_logic.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::text::Trim;

void PestanaFlete::Eventos() {
    platform::ui::DejaCorrerEventos();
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
    // Loading and saving each article reads the same settings again; the
    // batch writes none, so each is read once for the whole batch.
    const session::ConfiguracionRetenida configuracion;
    // An Escape pressed before the batch (leaving an article) is no request
    // to stop it.
    w_.EscapePulsado = false;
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
        // Escape, seen whenever pending events ran, is read once a row is
        // done: the next row is not started.
        const auto inicioFila = [&] {
            Eventos();
            if (!w_.EscapePulsado) return;
            platform::ui::MsgBox("Proceso cancelado.", platform::ui::vbInformation);
            w_.EscapePulsado = false;
            cancelado = true;
            throw vb::ExitRoutine();
        };
        const auto eventos = [&] { Eventos(); };
        const vb::RoutineResult fila = vb::RunSteps(
            {
                inicioFila,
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
                eventos,
            },
            dialogo);
        // A skipped row ends its steps early; the error dialog's abort ends the action.
        if (cancelado || (!fila.completed && !fila.exited)) break;
    }
    // The list shows what each article now stores.
    vb::RunSteps({[&] { RefrescaPorcentajes(); }}, dialogo);
}

void PestanaFlete::RefrescaPorcentajes() {
    auto& db = database::gDBPrincipal();
    const auto& util = platform::suite::gUtilGeneral();
    for (int r = 0; r < lvwDetalleCpra->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lvwDetalleCpra->topLevelItem(r);
        const std::string codigo = Trim(item->text(0).toStdString());
        if (codigo.empty()) continue;
        ado::Recordset rs;
        db.AbrirRecordset(ConsultaPorcentajeSeguro(util.AnchoFijo(codigo, 25)), rs);
        if (!rs.Eof()) item->setText(2, QString::fromStdString(PorcentajeMostrado(rs("PorcSeguro").GetValue())));
        db.CierraRecordset(rs);
    }
}

}  // namespace items::ventana
