// Start-up, activation and closing of both item windows, the item recordset
// and the user's price right. Each window's own settings and last steps are
// its hooks (standard: load.cpp; retail: retail/startup.cpp).
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/services/rounding.h"
#include "items/services/scale_labels.h"
#include "items/window/item_window_base.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/company.h"
#include "session/config_store.h"
#include "session/startup.h"
#include "session/startup_values.h"

namespace items::ventana {

using platform::text::Trim;

void FrmArticulosBase::Form_Load() {
    using session::Cfg;
    // The retail window applies the theme first; the standard one last.
    if (EsRetail()) AplicaTema(true);
    // 1.-2. Window set-up, icon and bars, grids, status bar; the code-search box.
    PreparaBusquedaCodigo();
    ConfiguraIcono();
    // The panels of the status bar take shares of its width: lay the window
    // out first, so that the bar has the width it will show with.
    if (layout()) layout()->activate();
    ConfiguraBarra(*sbStatusBar, "");
    InicializaGrids();
    // Rounding of item prices, read once for the run.
    LeeRedondeoArticulos();

    // 3.-8. The window's settings.
    LeeConfiguracionVentana();

    // 9. Blank page, size and colour combos.
    Inicializa();
    CargaCombosTalleColor();

    // 10. The item recordset (custom fields come with their grid).
    if (rcsArticulo.IsNothing()) rcsArticulo = ado::Recordset();

    // 11. Item on the command line.
    const std::string codigo = CodigoDeLineaComando(session::LineaComando());
    if (!codigo.empty()) {
        PonTextoControl(txtFields[0], codigo);
        EnterEnCodigo();
    }

    // 12.
    CargaMoneda();
    AbrirRecordset(TablaActiva);
    // The custom fields' names, without values, once the recordset has its columns.
    AsignarPersonalizados(MSFlexGrid5, rcsArticulo, false);

    // 13.
    UsaConsultaPorCodigo = session::CfgSi("ConsultaPorCodigo");

    // 14. Price right.
    DatosUsuario();
    if (!ModificaPrecios) SSTab1->setTabEnabled(2, false);

    // 15. User label.
    const std::string usuario = database::gUsuarioSistema();
    LblUsuario->setText(QString::fromStdString(usuario.empty() ? session::gSeccionIni : usuario));

    // 16. Discounts and surcharges: the retail class defaults to "1", so only
    // "NO" hides them there.
    ClasePrecioListaProv = Trim(Cfg("ClasePrecioListaProv"));
    if (EsRetail() && ClasePrecioListaProv.empty()) ClasePrecioListaProv = "1";
    if (session::CfgNo("MultiplesDescuentosArticulos") || ClasePrecioListaProv.empty())
        OcultaDescuentos();

    // 17. Accounts.
    const bool imputacion = session::CfgSi("ImputacionPorArticulo");
    for (const char* c : {"CuentaContable", "CuentaContableC"}) {
        const int i = IndiceDeColumna(c);
        if (i < 0) continue;
        txtFields[static_cast<size_t>(i)]->setVisible(imputacion);
        if (imputacion) txtFields[static_cast<size_t>(i)]->setEnabled(true);
        if (QLabel* d = lblDesc[static_cast<size_t>(i)]) d->setEnabled(imputacion);
        lblLabels[static_cast<size_t>(i)]->setEnabled(imputacion);
        lblLabels[static_cast<size_t>(i)]->setVisible(imputacion);
    }

    // 18.
    Categorias.assign(1, std::string());

    // 19. Item of the additional launch parameter.
    const std::string pea = CodigoDeParametroAdicional(session::gParametroAdicional);
    if (!pea.empty()) {
        PonTextoControl(txtFields[0], pea);
        EnterEnCodigo();
    }

    // 20.-25. Loan box, side bar, theme: each window's own order.
    TerminaFormLoad();

    // The clerk types a code as soon as the window shows: the code field has
    // the focus unless a step above gave it to another field.
    vb::ResumeNext([&] {
        if (!focusWidget() || !focusWidget()->isEnabled() || !focusWidget()->focusPolicy())
            if (txtFields[0]->isEnabled()) txtFields[0]->setFocus();
    });
}

void FrmArticulosBase::Form_Activate() {
    // A called window loads its item on its first activation only: a later one
    // (after any box of the window) would drop the user's edits.
    if (YaActivada) return;
    YaActivada = true;
    if (!pLlamadaInterna) return;
    vb::RunStepsResumeNext({
        [&] { EnterEnCodigo(); },
        [&] { ActivacionPrecios(pLlamadaPrecios); },
    });
}

void FrmArticulosBase::Form_Unload(int& Cancel) {
    (void)Cancel;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (pLlamadaInterna) {
        hide();
        return;
    }
    if (!rcsArticulo.IsNothing() && rcsArticulo.State() == ado::adStateOpen) rcsArticulo.Close();
    cerrando_ = true;
    hide();
    TerminaPrograma();
}

void FrmArticulosBase::AbrirRecordset(const std::string& tablaActiva) {
    if (rcsArticulo.IsNothing()) rcsArticulo = ado::Recordset();
    auto& db = database::gDBPrincipal();
    for (;;) {
        try {
            db.AbrirRecordset("SELECT TOP 1 * FROM " + tablaActiva, rcsArticulo, db.gCnn, 2, 3, -1, true);
            LimitaLargosDeCampos();
            return;
        } catch (...) {
            vb::RethrowIfUnwind();
            const vb::ErrObject err = vb::CurrentError(std::current_exception());
            const int r = platform::suite::gUtilGeneral().DialogoError(err, {}, "Abrir Recordset");
            if (r == 4) continue;
            return;
        }
    }
}

void FrmArticulosBase::DatosUsuario() {
    ado::Recordset rs;
    const bool hay = session::AbreRegistroPorCampo("TA_Usuarios", database::gUsuarioSistema(), "Nombre", &rs,
                                                   ado::Value(8), "", true);
    if (!hay) {
        // A user without a row has no price right.
        ModificaPrecios = false;
        LblUsuario->setText("");
        return;
    }
    const ado::Value v = rs("V_ModificaPrecio").GetValue();
    ModificaPrecios = v.IsNull() || v.IsEmpty() ? true : v.ToBool();
    const std::string nombre = rs("Nombre").GetValue().AsText();
    if (ModificaPrecios)
        LblUsuario->setText(QString::fromStdString(nombre));
    else
        LblUsuario->setText("(No autorizado para modificar precios) ");
    // The retail window takes the row's name as the run's user.
    if (EsRetail()) database::gUsuarioSistema() = nombre;
    if (rs.State() == ado::adStateOpen) rs.Close();
}

// ---- Keys and focus: the code-search box; the fields go through FormularioBase ----

bool FrmArticulosBase::ValidaAlSalirHacia(const QWidget* nuevo) const {
    // The side bar's commands check what they need themselves (a save every
    // field); a click on Cancel must not stop at the field it discards.
    return !BusquedaCodigo1->isAncestorOf(nuevo) && nuevo != UtilBriv1 && !cerrando_ && !enfocandoRechazo_;
}

bool FrmArticulosBase::eventFilter(QObject* obj, QEvent* e) {
    if (obj == BusquedaCodigo1) {
        if (e->type() == QEvent::FocusOut) {
            // The box loses the focus to a control outside it.
            QWidget* nuevo = QApplication::focusWidget();
            if (!nuevo || !BusquedaCodigo1->isAncestorOf(nuevo)) BusquedaCodigo1_LostFocus();
        }
        return false;
    }
    // A locked field entered again (not given the focus back by a box that
    // closed) tells why at the first key once more.
    if (e->type() == QEvent::FocusIn && obj == bloqueoAvisado_) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) bloqueoAvisado_ = nullptr;
    }
    // A field hears the release of a key only when it heard its press: a
    // key pressed in another window or dialog (F2 closing quick creation)
    // and let go after the focus came here is no typing in this field.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && IndiceDe(obj) >= 0) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        const int tecla = platform::ui::KeyCodeOf(*k);
        if (tecla != 0 && e->type() == QEvent::KeyPress) {
            teclaPulsadaEn_[tecla] = obj;
        } else if (tecla != 0) {
            const auto pulsada = teclaPulsadaEn_.find(tecla);
            const bool suya = pulsada != teclaPulsadaEn_.end() && pulsada->second == obj;
            if (pulsada != teclaPulsadaEn_.end() && !k->isAutoRepeat()) teclaPulsadaEn_.erase(pulsada);
            if (!suya) return false;
        }
    }
    return FormularioBase::eventFilter(obj, e);
}

void FrmArticulosBase::changeEvent(QEvent* e) {
    FormularioBase::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FrmArticulosBase::closeEvent(QCloseEvent* e) {
    if (cerrando_) {
        e->accept();
        return;
    }
    if (!pLlamadaInterna && !ConfirmaSalida()) {
        e->ignore();
        return;
    }
    int cancel = 0;
    Form_Unload(cancel);
    e->accept();
}

void FrmArticulosBase::ConectaEventosCampos() {
    connect(BusquedaCodigo1, &controls::codesearch::BusquedaCodigo::CodigoSeleccionado, this,
            [this] { BusquedaCodigo1_CodigoSeleccionado(); });
    BusquedaCodigo1->installEventFilter(this);
    connect(BusquedaCodigo1, &controls::codesearch::BusquedaCodigo::FocoPerdido, this,
            [this] { BusquedaCodigo1_LostFocus(); });
    for (size_t i = 0; i < txtFields.size(); ++i) {
        const int indice = static_cast<int>(i);
        if (auto* e = qobject_cast<QLineEdit*>(txtFields[i]))
            connect(e, &QLineEdit::textChanged, this, [this, indice] { txtFields_Change(indice); });
        else if (auto* p = qobject_cast<QPlainTextEdit*>(txtFields[i]))
            connect(p, &QPlainTextEdit::textChanged, this, [this, indice] { txtFields_Change(indice); });
    }
}

void FrmArticulosBase::LeeRutaImagenes() {
    using session::Cfg;
    RutaImagenes = Trim(Cfg("RutaImagenes"));
    if (RutaImagenes.empty()) {
        session::GrabaDfg("RutaImagenes", ado::Value(std::string("Imagenes\\ImagenesWeb\\")), {}, false, "DATOS");
        RutaImagenes = Trim(Cfg("RutaImagenes"));
    }
}

void FrmArticulosBase::LeeMascaraBalanza() {
    items::gTipoEAN = Trim(session::Cfg("TIPOEAN"));
    DigitosCodigoBalanza = ventana::DigitosCodigoBalanza(items::gTipoEAN);
}

void FrmArticulosBase::EnterEnCodigo() {
    int key = 13;
    txtFields_KeyDown(0, key, 0);
}

}  // namespace items::ventana
