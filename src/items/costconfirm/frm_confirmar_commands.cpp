// "&Autorizar" and "&Cancelar", the quotation re-costing of the current row,
// and the save command's use of the dialog.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/forms/item_window_iface.h"
#include "items/services/cost_propagation.h"
#include "items/services/quotation_recost.h"
#include "items/services/list_price.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "platform/util/text.h"

namespace items {
namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

namespace ui = platform::ui;
using ado::Currency;

vb::Resume Dialogo(const vb::ErrObject& e) { return gUtilGeneral().DialogoError(e); }

// The amount rounded to the configured decimals as an SQL number.
std::string Redondeado(const Currency& c) {
    return gDBPrincipal().SQLImporte(gUtilGeneral().ConvierteMoneda(session::FmtMoneda(c, -1, false)));
}

}  // namespace

// Form_Activate can hide the dialog again here when the rows have gone since Form_Load; HayDatos
// is then false, and ConfirmaCambioCosto reports that there was nothing to confirm.
void FrmConfirmar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Form_Activate();
}

// Gives the one-based place of the window's current currency text in its currency list, as text: a
// match on the third entry gives "3". The first match wins, and no match gives "0", as indice
// stays at -1.
std::string FrmConfirmar::MonedaVentana() const {
    const std::string actual = ventana_.TextoMoneda();
    const int n = ventana_.CantidadMonedas();
    int indice = -1;
    for (int i = 0; i < n; ++i)
        if (ventana_.TextoEntradaMoneda(i) == actual) {
            indice = i;
            break;
        }
    return std::to_string(indice + 1);
}

// Works on the row rsLista stands on and leaves its figures in mCostoCotizacion and
// mPrecioCotizacion, where the UPDATE of AutorizaCotizaciones takes them. Totales is created for
// the first row and kept, so the rows that follow share it.
void FrmConfirmar::Totaliza_Cotizar() {
    if (!Totales) Totales = std::make_unique<PreciosDeLista>();
    const CotizacionRecosteada r = RecosteaCotizacion(rsLista, *Totales, pMonedaOriginal);
    mCostoCotizacion = r.Costo;
    mPrecioCotizacion = r.Precio;
}

// In a deferred run no dialog may open inside the caller's transaction: the error is kept and the
// routine is left, and EjecutaDiferido raises it afterwards. In a direct run the answer given in
// the error dialog decides how the steps go on.
vb::Resume FrmConfirmar::FalloDePaso(const vb::ErrObject& e) {
    if (!ejecutandoDiferido_) return Dialogo(e);
    errorDiferido_ = e;
    return vb::Resume::Leave();
}

// The work recorded by cmdAutorizar_Click. It opens, commits and rolls back nothing itself, as the
// transaction belongs to the caller. It clears its own state first, so it can run again after a
// failed attempt.
bool FrmConfirmar::EjecutaDiferido() {
    errorDiferido_ = {};
    ejecutandoDiferido_ = true;
    bool hecho = false;
    try {
        if (Insumos) {
            // Drafts of an earlier, rolled back attempt are not replicated.
            DescartaBorradoresPendientes();
            hecho = AutorizaInsumos();
        } else {
            // An edit left in the row buffer by an earlier attempt is dropped before the rows are
            // walked again from the first.
            if (rsLista.State() == ado::adStateOpen && rsLista.GetEditMode() != ado::adEditNone)
                rsLista.CancelUpdate();
            hecho = AutorizaCotizaciones();
        }
    } catch (...) {
        // The flag must fall on the throwing exit as well, or a later direct run would record its
        // step errors silently instead of showing them.
        ejecutandoDiferido_ = false;
        throw;
    }
    ejecutandoDiferido_ = false;
    // FalloDePaso turned the step's error into a plain early exit. Raising it again gives the
    // caller an exception to roll back on, rather than a bare false without a cause.
    if (errorDiferido_.Number != 0)
        throw vb::Error(errorDiferido_.Number, errorDiferido_.Description, errorDiferido_.Source);
    return hecho;
}

// Walks the records of rsLista and the rows of LvwActualizar side by side: row i must belong to
// the i-th record. AgregaArticulosLista adds one row per record in record order, so neither side
// may be sorted, filtered or reopened between the listing and this run.
bool FrmConfirmar::AutorizaCotizaciones() {
    const vb::ErrorHandler Falla = [this](const vb::ErrObject& e) { return FalloDePaso(e); };
    return vb::Routine([&] {
        PBActualizando->setMinimum(1);
        PBActualizando->setMaximum(100);
        vb::RunStep([&] { rsLista.MoveFirst(); }, Falla);
        const int n = LvwActualizar->topLevelItemCount();
        for (int i = 1; i <= n; ++i) {
            // Stays false when the re-costing fails and the handler goes on to the next step.
            // Without it the figures of the previous row, still in the members, would be written
            // to this article.
            bool recosteada = false;
            vb::RunStep(
                [&] {
                    Totaliza_Cotizar();
                    recosteada = true;
                },
                Falla);
            if (recosteada) {
                vb::RunStep([&] { rsLista.Update(); }, Falla);
                vb::RunStep(
                    [&] {
                        // The loop counts from 1 for the percentage, while the tree counts its
                        // rows from 0. The code gets the same trimming and the same width of 25 as
                        // in AbreLista, so both look the article up in one form.
                        const std::string codigo = gUtilGeneral().AnchoFijo(
                            platform::text::Trim(LvwActualizar->topLevelItem(i - 1)->text(1).toStdString()), 25);
                        gDBPrincipal().EjecutaConsultaSQL(
                            "UPDATE Quendaril SET costo = " + Redondeado(mCostoCotizacion) +
                            " , precio1= " + Redondeado(mPrecioCotizacion) +
                            ", usuario = " + gDBPrincipal().SQLTexto(database::gUsuarioSistema()) +
                            "  WHERE idarticulo= " + gDBPrincipal().SQLTexto(codigo));
                        // A failed statement is read from this flag and raised as an error, so
                        // that it reaches Falla like the failures of the other steps. The first
                        // error of the connection is used, and a general one when its list is
                        // empty.
                        if (gDBPrincipal().UltimaSentenciaFallo()) {
                            const ado::Errors& e = gDBPrincipal().gCnn.GetErrors();
                            if (e.Count() > 0) throw vb::Error(e[0].nativeError, e[0].description, e[0].source);
                            throw vb::Error(vb::err::kInvalidProcedureCall, "No se pudo grabar el articulo.");
                        }
                    },
                    Falla);
            } else if (rsLista.GetEditMode() != ado::adEditNone) {
                // Passed over: the figures of the row buffer are not written.
                rsLista.CancelUpdate();
            }
            // Whole-number percentage: three rows give 33, 66 and 100. n is at least 1 inside the
            // loop, so the division holds. Beyond 100 rows the first results are 0, which the bar
            // ignores because its range starts at 1.
            PBActualizando->setValue(i * 100 / n);
            // Runs for a passed-over row too, or every later record would be paired with the wrong
            // row of the list.
            vb::RunStep([&] { rsLista.MoveNext(); }, Falla);
        }
    });
}

// Propagates the cost of the edited article first and then, if the levels are configured, that of
// each listed article in list order. BuscaInsumos put that order so that an article comes after
// those it uses; changing it would re-cost from outdated figures. The first false stops the run,
// and a direct authorisation then rolls everything back.
bool FrmConfirmar::AutorizaInsumos() {
    // The calls below run in one transaction: they share what they read.
    SesionPropagacion sesion;
    std::string moneda = MonedaVentana();
    if (!ActualizaCostosDependientes(PBActualizando, ventana_.TextoCampo("IdArticulo"), moneda, true)) return false;
    if (!session::CfgSi("ActualizaNivelesInsumos")) return true;
    for (int i = 0; i < LvwActualizar->topLevelItemCount(); ++i)
        if (!ActualizaCostosDependientes(PBActualizando, LvwActualizar->topLevelItem(i)->text(1).toStdString(),
                                         moneda, true))
            return false;
    return true;
}

// Has two ways out. With DiferirTrabajo it writes nothing and only leaves the work in
// TrabajoAutorizado; otherwise it does the work in its own transaction and closes only after the
// commit.
void FrmConfirmar::cmdAutorizar_Click() {
    if (DiferirTrabajo) {
        // Only recorded: the caller runs it inside its transaction.
        TrabajoAutorizado = [this] { return EjecutaDiferido(); };
        gCancelo = false;
        // Has to come before accept(), as closeEvent refuses to close while it is false.
        cerrando_ = true;
        accept();
        return;
    }
    auto& db = gDBPrincipal();
    // Both buttons stay off during the run, so that neither a second authorisation nor a
    // cancellation can start while the transaction is open. The give-up branch turns them on
    // again.
    cmdAutorizar->setEnabled(false);
    cmdCancelar->setEnabled(false);
    {
        // The buttons repaint disabled; a click meanwhile waits.
        const platform::ui::RetieneEntrada sinEntrada;
        platform::ui::DejaCorrerEventos();
    }

    bool hecho = false;
    try {
        // One transaction spans all the rows: a failure at the last article also takes back the
        // earlier ones. The commit stands inside the try, so an error in it is handled like one in
        // the work.
        db.IniciaTransaccion();
        hecho = Insumos ? AutorizaInsumos() : AutorizaCotizaciones();
        if (hecho) db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        hecho = false;
        db.DeshaceTransaccion();
        gUtilGeneral().DialogoError(e, ui::vbOKOnly + ui::vbCritical);
    }
    if (!hecho) {
        // Given up: nothing of this authorisation stays; the dialog stays open.
        if (db.gCnn.InTransaction()) db.DeshaceTransaccion();
        DescartaBorradoresPendientes();
        if (!Insumos && rsLista.State() == ado::adStateOpen) {
            if (rsLista.GetEditMode() != ado::adEditNone) rsLista.CancelUpdate();
            Form_Activate();  // the quotations as the database holds them again
        }
        cmdAutorizar->setEnabled(true);
        cmdCancelar->setEnabled(true);
        return;
    }
    // Comes after the commit, so that only drafts whose changes are really stored go out; the
    // give-up branch discards them instead.
    ReplicaBorradoresPendientes();
    ui::MsgBox("Actualizanción Finalizada!!!", ui::vbInformation, "Aviso al Usuario");
    gCancelo = false;
    cerrando_ = true;
    accept();
}

// Any answer but Yes leaves the dialog open and changes nothing. gCancelo is what
// ConfirmaCambioCosto hands back to the save command.
void FrmConfirmar::CmdCancelar_Click() {
    if (ui::MsgBox("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?", ui::vbYesNo + ui::vbCritical,
                   "Aviso al Operador") != ui::vbYes)
        return;
    gCancelo = true;
    ui::MsgBox("Grabación Cancelada", ui::vbInformation, "Aviso al Operador");
    cerrando_ = true;
    reject();
}

// The result says whether there was something to confirm, and Cancelo how the user answered; a
// caller needs both, since a cancelled dialog also returns true. A non-null Trabajo asks for
// deferral: it receives the work to run, or null when there is none.
bool ConfirmaCambioCosto(VentanaArticulos& ventana, bool Insumos, bool& Cancelo, std::function<bool()>* Trabajo) {
    // Nothing to confirm (the usual case): no dialog is built, as none would be shown.
    if (!FrmConfirmar::HayQueConfirmar(ventana, Insumos)) {
        Cancelo = false;
        if (Trabajo) *Trabajo = nullptr;
        return false;
    }
    // Recorded work runs after this returns: the dialog lives as long as it.
    auto dialogo = std::make_shared<FrmConfirmar>(ventana);
    FrmConfirmar& d = *dialogo;
    // Both flags are set before Form_Load, which already chooses its query by Insumos.
    d.Insumos = Insumos;
    d.DiferirTrabajo = Trabajo != nullptr;
    d.Form_Load();
    d.LblTitulo->setText(QString::fromStdString("El cambio en el Costo del Articulo " +
                                                platform::text::Trim(ventana.TextoCampo("IdArticulo")) +
                                                " afecta el costo de los siguientes articulos:"));
    // Here no match leaves the text empty, and of several equal entries the last one counts. The
    // value must be in pMonedaOriginal before the dialog is shown, as Totaliza_Cotizar uses it on
    // authorisation.
    std::string moneda;
    const std::string actual = ventana.TextoMoneda();
    for (int i = 0; i < ventana.CantidadMonedas(); ++i)
        if (ventana.TextoEntradaMoneda(i) == actual) moneda = std::to_string(i + 1);
    d.pMonedaOriginal = moneda;
    // Taken before showing. The final return reads HayDatos again, because the rebuild on show may
    // have changed it.
    const bool hay = d.HayDatos;
    if (hay) ui::ShowModal(d, "FrmConfirmar");
    Cancelo = d.gCancelo;
    if (Trabajo) {
        *Trabajo = nullptr;
        // The function kept in the dialog holds a bare this; the shared pointer captured here is
        // what keeps that valid, and it makes no ownership cycle. After a cancellation
        // TrabajoAutorizado is empty and the caller gets null.
        if (hay && d.TrabajoAutorizado) *Trabajo = [dialogo] { return dialogo->TrabajoAutorizado(); };
    }
    return d.HayDatos;
}

}  // namespace items
