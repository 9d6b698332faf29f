// Start-up, activation, window keys and closing of the standard item window,
// the item recordset and the user's price right.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QPointer>
#include <QPlainTextEdit>

#include "controls/codesearch/busqueda_codigo.h"
#include "controls/codesearch/rt_busqueda_codigo.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/services/redondeo.h"
#include "items/services/scale_labels.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/keys.h"
#include "platform/vb/resume.h"
#include "platform/util/text.h"
#include "session/company.h"
#include "session/config_store.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "session/window_setup.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {
bool EsSi(const std::string& v) { return IEquals(Trim(v), "SI"); }
}  // namespace

FrmMA_Articulos::FrmMA_Articulos(QWidget* parent) : FormularioBase(parent) {
    for (int n = 1; n <= 8; ++n) NOM_PCLASEn[static_cast<size_t>(n - 1)] = "Clase " + std::to_string(n);
    ConstruyeFormulario();
    connect(BusquedaCodigo1, &controls::codesearch::BusquedaCodigo::CodigoSeleccionado, this,
            [this] { BusquedaCodigo1_CodigoSeleccionado(); });
    BusquedaCodigo1->installEventFilter(this);
    ConectaReacciones();
    ConectaComandos();
    for (size_t i = 0; i < txtFields.size(); ++i) {
        const int indice = static_cast<int>(i);
        if (auto* e = qobject_cast<QLineEdit*>(txtFields[i]))
            connect(e, &QLineEdit::textChanged, this, [this, indice] { txtFields_Change(indice); });
        else if (auto* p = qobject_cast<QPlainTextEdit*>(txtFields[i]))
            connect(p, &QPlainTextEdit::textChanged, this, [this, indice] { txtFields_Change(indice); });
    }
}

FrmMA_Articulos::~FrmMA_Articulos() {
    if (!rcsArticulo.IsNothing() && rcsArticulo.State() == ado::adStateOpen) rcsArticulo.Close();
}

void FrmMA_Articulos::Form_Load() {
    using session::Cfg;
    // 1. Window set-up, icon and bars, grids, status bar.
    ConfiguraIcono();
    // The panels of the status bar take shares of its width: lay the window
    // out first, so that the bar has the width it will show with.
    if (layout()) layout()->activate();
    ConfiguraBarra(*sbStatusBar, "");
    InicializaGrids();
    // Rounding of item prices, read once for the run.
    LeeRedondeoArticulos();

    // 2. Code-search box.
    std::string aux;
    BusquedaCodigo1->DeshabilitarBCArticulos = EsSi(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigoArt", aux));
    BusquedaCodigo1->DeshabilitarBCTodos = EsSi(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigo", aux));
    BusquedaCodigo1->setVisible(false);

    // 3.
    UrlWSArticulos = Cfg("WSArticulos");
    Clase2ConIVA = EsSi(Cfg("Clase2ConIVA"));
    CotizaBolsas = EsSi(Cfg("CotizarBolsas"));

    // 4. Picture folder, written with its default when missing.
    RutaImagenes = Trim(Cfg("RutaImagenes"));
    if (RutaImagenes.empty()) {
        session::GrabaDfg("RutaImagenes", ado::Value(std::string("Imagenes\\ImagenesWeb\\")), {}, false, "DATOS");
        RutaImagenes = Trim(Cfg("RutaImagenes"));
    }

    // 5. Scale-label mask.
    items::gTipoEAN = Trim(Cfg("TIPOEAN"));
    DigitosCodigoBalanza = ventana::DigitosCodigoBalanza(items::gTipoEAN);

    // 6. Class names.
    for (int n = 1; n <= 8; ++n)
        NOM_PCLASEn[static_cast<size_t>(n - 1)] = NombreClase(Cfg("NOM_PCLASE" + std::to_string(n)), n);

    // 7.
    NoModPreciosDesdeMaestro = Trim(Cfg("NoModPreciosDesdeMaestro"));
    CuentaContableDefecto = Cfg("ART_CuentaContable");
    CuentaContableCDefecto = Cfg("ART_CuentaContableC");
    RellenarCodigo = EsSi(Cfg("ART_RellenarCodigo"));
    AnchoCodigo = ValorEntero(Cfg("ART_AnchoCodigo"));
    CodigoBarraAutomatico = EsSi(Cfg("CodigoBarraAutomatico"));
    Clase2ConIvaAuto = EsSi(Cfg("Clase2ConIva"));
    ClasePrecioCigarrillo = ValorEntero(Cfg("CLASEPRECIOCIGARRILLO"));
    MaestroConIva = EsSi(Cfg("MaestroArticuloConIva"));
    CantidadDecimales = ValorEntero(Cfg("CantidadDecimalesArticulos"));
    ClaseListaProv = Trim(Cfg("CLASEPRECIOLISTAPROV"));

    // 8. IVA notice.
    const std::string leyenda = LeyendaPreciosIva(Clase2ConIvaAuto, MaestroConIva);
    if (!leyenda.empty()) {
        lblPreciosIva->setText(QString::fromStdString(leyenda));
        lblPreciosIva->setVisible(true);
    }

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
    UsaConsultaPorCodigo = EsSi(Cfg("ConsultaPorCodigo"));

    // 14. Price right.
    DatosUsuario();
    if (!ModificaPrecios) SSTab1->setTabEnabled(2, false);

    // 15. User label.
    const std::string usuario = database::gUsuarioSistema();
    LblUsuario->setText(QString::fromStdString(usuario.empty() ? session::gSeccionIni : usuario));

    // 16. Discounts and surcharges.
    ClasePrecioListaProv = Trim(Cfg("ClasePrecioListaProv"));
    const std::string multiples = Cfg("MultiplesDescuentosArticulos");
    if (IEquals(Trim(multiples), "NO") || ClasePrecioListaProv.empty()) {
        LblDescuentos->setVisible(false);
        LblRecargos->setVisible(false);
        for (const char* c : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Rec1", "Rec2", "Rec3"})
            if (QWidget* w = Campo(c)) w->setVisible(false);
    }

    // 17. Accounts.
    const bool imputacion = EsSi(Cfg("ImputacionPorArticulo"));
    for (const char* c : {"CuentaContable", "CuentaContableC"}) {
        const int i = IndiceDeCampo(txtFields, c);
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

    // 20.
    UsaComodato = EsSi(Cfg("UsaComodato"));
    if (QCheckBox* c = Check("EnComodato")) c->setVisible(UsaComodato);

    // 21. Side-bar theme.
    UtilBriv1->SetTheme(static_cast<int>(ValorEntero(Cfg("THEME"))));

    // 22.
    cmdTalles->setText(EsSi(Cfg("SincronizaPrecios")) ? "Lados" : "Talles / Colores");

    // 23.
    UsaProcedenciaComoId = EsSi(Cfg("PROCEDENCIACOMOID"));
    if (UsaProcedenciaComoId) {
        ChkFields[14]->setVisible(true);
        if (QWidget* url = Campo("URL1")) {
            url->setVisible(false);
            PonTextoControl(url, "");
        }
        Label7->setVisible(false);
    }

    // 24. Side bar.
    UtilBriv1->SetGroupBreakAfterTag("CERRAR");
    UtilBriv1->SetGroupGap(460);
    UtilBriv1->AddItem("CARGARAPIDA", "Carga Rapida", "CARGA RAPIDA");

    // 25. Theme.
    AplicaTema(true);
}

void FrmMA_Articulos::Form_Activate() {
    // A called window loads its item on its first activation only: a later one
    // (after any box of the window) would drop the user's edits.
    if (YaActivada) return;
    YaActivada = true;
    if (!pLlamadaInterna) return;
    vb::RunStepsResumeNext({
        [&] { EnterEnCodigo(); },
        [&] {
            if (pLlamadaPrecios) SSTab2->setCurrentIndex(1);
        },
    });
}

void FrmMA_Articulos::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    vb::RunStepsResumeNext({
        [&] { UtilBriv1->KeyAnalisis(KeyCode); },
        [&] {
            if (KeyCode == 123) {
                SSTab1->setCurrentIndex(0);
                SSTab2->setCurrentIndex(1);
            }
        },
    });
}

void FrmMA_Articulos::Form_Unload(int& Cancel) {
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

void FrmMA_Articulos::AbrirRecordset(const std::string& tablaActiva) {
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

void FrmMA_Articulos::DatosUsuario() {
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
    if (ModificaPrecios)
        LblUsuario->setText(QString::fromStdString(rs("Nombre").GetValue().AsText()));
    else
        LblUsuario->setText("(No autorizado para modificar precios) ");
    if (rs.State() == ado::adStateOpen) rs.Close();
}

// ---- Keys and focus: key preview and the field events ----

int FrmMA_Articulos::IndiceDe(const QObject* obj) const {
    for (size_t i = 0; i < txtFields.size(); ++i)
        if (txtFields[i] == obj) return static_cast<int>(i);
    return -1;
}

namespace {
int ShiftDe(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}
bool EsAtajoDeEdicion(const QKeyEvent& k) {
    for (auto atajo : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
                       QKeySequence::Undo, QKeySequence::Redo})
        if (k.matches(atajo)) return true;
    return false;
}
bool CausaValidacion(const QWidget* w) {
    const QVariant v = w->property("CausesValidation");
    return !v.isValid() || v.toBool();
}
}  // namespace

bool FrmMA_Articulos::eventFilter(QObject* obj, QEvent* e) {
    if (obj == BusquedaCodigo1) {
        if (e->type() == QEvent::FocusOut) {
            // The box loses the focus to a control outside it.
            QWidget* nuevo = QApplication::focusWidget();
            if (!nuevo || !BusquedaCodigo1->isAncestorOf(nuevo)) BusquedaCodigo1_LostFocus();
        }
        return false;
    }
    const int i = IndiceDe(obj);
    if (i < 0) return FormularioBase::eventFilter(obj, e);
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const QPointer<QWidget> campo(txtFields[static_cast<size_t>(i)]);
            int keyCode = platform::ui::KeyCodeOf(*k);
            const int shift = ShiftDe(k->modifiers());
            // A key without a code (0) reaches the field as it is; a handler
            // that sets the code to 0 swallows the key.
            if (keyCode != 0) {
                Form_KeyDown(keyCode, shift);  // key preview
                if (keyCode == 0) return true;
                txtFields_KeyDown(i, keyCode, shift);
                if (keyCode == 0) return true;
            }
            // Editing shortcuts (select all, copy, paste, cut, undo) are no
            // typed characters: they reach the field as they are.
            int keyAscii = EsAtajoDeEdicion(*k) ? 0 : platform::ui::KeyAsciiOf(*k);
            if (keyAscii != 0) {
                const int tecleado = keyAscii;
                txtFields_KeyPress(i, keyAscii);
                if (keyAscii == 0) return true;
                if (keyAscii != tecleado) {
                    if (auto* le = qobject_cast<QLineEdit*>(txtFields[static_cast<size_t>(i)]))
                        le->insert(QString(QChar(keyAscii)));
                    return true;
                }
            }
            // The field handles the key itself; a key it leaves must not reach
            // the window, whose key preview ran already (a command would run twice).
            if (campo) static_cast<QObject*>(campo.data())->event(e);
            e->accept();
            return true;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            int keyCode = platform::ui::KeyCodeOf(*k);
            txtFields_KeyUp(i, keyCode, ShiftDe(k->modifiers()));
            return false;
        }
        case QEvent::FocusIn:
            txtFields_GotFocus(i);
            // A click gives the focus before it places the caret: the text is
            // selected again when the button is released, as on the keyboard.
            seleccionPorClic_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason ? obj : nullptr;
            return false;
        case QEvent::MouseButtonRelease:
            if (obj == seleccionPorClic_) {
                seleccionPorClic_ = nullptr;
                if (auto* le = qobject_cast<QLineEdit*>(txtFields[static_cast<size_t>(i)]); le && !le->hasSelectedText())
                    le->setSelection(0, static_cast<int>(Trim(le->text().toStdString()).size()));
            }
            return false;
        case QEvent::FocusOut: {
            // Validation on leaving: only towards a control that causes it; the
            // focus moves on whatever the check says.
            QWidget* nuevo = QApplication::focusWidget();
            // A field that loses the focus because code disabled it is not left by the user.
            if (nuevo && nuevo != txtFields[static_cast<size_t>(i)] && txtFields[static_cast<size_t>(i)]->isEnabled() &&
                CausaValidacion(nuevo) &&
                !BusquedaCodigo1->isAncestorOf(nuevo) && !cerrando_ && !enfocandoRechazo_) {
                bool cancel = false;
                validandoAlSalir_ = true;
                txtFields_Validate(i, cancel);
                validandoAlSalir_ = false;
            }
            txtFields_LostFocus(i);
            return false;
        }
        default:
            return false;
    }
}

void FrmMA_Articulos::keyPressEvent(QKeyEvent* e) {
    // Keys of controls without handlers of their own reach the window; Esc and
    // Enter do not close it.
    // A field's keys had their preview in the event filter already: a key the
    // field leaves (Esc, F2...) must not reach the side bar a second time.
    if (IndiceDe(QApplication::focusWidget()) >= 0) {
        e->accept();
        return;
    }
    int keyCode = platform::ui::KeyCodeOf(*e);
    Form_KeyDown(keyCode, ShiftDe(e->modifiers()));
    e->accept();
}

void FrmMA_Articulos::changeEvent(QEvent* e) {
    FormularioBase::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FrmMA_Articulos::closeEvent(QCloseEvent* e) {
    if (cerrando_) {
        e->accept();
        return;
    }
    int cancel = 0;
    Form_Unload(cancel);
    e->accept();
}

void FrmMA_Articulos::EnterEnCodigo() {
    int key = 13;
    txtFields_KeyDown(0, key, 0);
}

// ---- Lookups of the window's controls and what the dialogs read ----

QWidget* FrmMA_Articulos::Campo(const std::string& columna) const {
    const int i = IndiceDeCampo(txtFields, columna);
    return i < 0 ? nullptr : txtFields[static_cast<size_t>(i)];
}

QCheckBox* FrmMA_Articulos::Check(const std::string& columna) const {
    const int i = IndiceDeCampo(ChkFields, columna);
    return i < 0 ? nullptr : ChkFields[static_cast<size_t>(i)];
}

std::string FrmMA_Articulos::NOM_PCLASE(int n) const {
    return n >= 1 && n <= 8 ? NOM_PCLASEn[static_cast<size_t>(n - 1)] : std::string();
}

std::string FrmMA_Articulos::TextoCampo(const std::string& columna) const { return TextoControl(Campo(columna)); }

std::string FrmMA_Articulos::TextoMoneda() const { return CmbMoneda->currentText().toStdString(); }

int FrmMA_Articulos::CantidadMonedas() const { return CmbMoneda->count(); }

std::string FrmMA_Articulos::TextoEntradaMoneda(int i) const { return CmbMoneda->itemText(i).toStdString(); }

}  // namespace items::ventana
