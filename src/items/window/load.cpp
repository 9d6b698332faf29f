// Start-up, activation, window keys and closing of the standard item window,
// the item recordset and the user's price right.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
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

FrmMA_Articulos::FrmMA_Articulos(QWidget* parent) : FrmArticulosBase(VarianteEstandar(), parent) {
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
    // The filter of the window's reactions goes first; the base then detaches
    // every control from the window.
    delete findChild<QObject*>("FiltroReacciones", Qt::FindDirectChildrenOnly);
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
    PreparaBusquedaCodigo();

    // 3.-8. Settings of the window, class names, IVA notice.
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
    UsaConsultaPorCodigo = EsSi(Cfg("ConsultaPorCodigo"));

    // 14.-17. Price right, user label, discounts and surcharges, accounts.
    AplicaDerechosYCuentas();

    // 18.
    Categorias.assign(1, std::string());

    // 19. Item of the additional launch parameter.
    const std::string pea = CodigoDeParametroAdicional(session::gParametroAdicional);
    if (!pea.empty()) {
        PonTextoControl(txtFields[0], pea);
        EnterEnCodigo();
    }

    // 20.-24. Loan, side-bar theme, sizes button, origin as id, side bar.
    AjustaControlesSegunConfiguracion();

    // 25. Theme.
    AplicaTema(true);
}

// The code-search box: its two switches, hidden.
void FrmMA_Articulos::PreparaBusquedaCodigo() {
    using session::Cfg;
    std::string aux;
    BusquedaCodigo1->DeshabilitarBCArticulos = EsSi(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigoArt", aux));
    BusquedaCodigo1->DeshabilitarBCTodos = EsSi(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigo", aux));
    BusquedaCodigo1->setVisible(false);
}

// The window's settings, the picture folder, the scale-label mask, the class
// names and the IVA notice.
void FrmMA_Articulos::LeeConfiguracionVentana() {
    using session::Cfg;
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
}

// The price right, the user label, the discount and surcharge fields and the
// account fields, as the settings say.
void FrmMA_Articulos::AplicaDerechosYCuentas() {
    using session::Cfg;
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
}

// The loan box, the side bar's theme and items, the sizes button and the origin
// field standing for the id.
void FrmMA_Articulos::AjustaControlesSegunConfiguracion() {
    using session::Cfg;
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

// ---- Keys and focus: the code-search box; the fields go through the base ----

bool FrmMA_Articulos::ValidaAlSalirHacia(const QWidget* nuevo) const {
    return !BusquedaCodigo1->isAncestorOf(nuevo) && !cerrando_ && !enfocandoRechazo_;
}

bool FrmMA_Articulos::eventFilter(QObject* obj, QEvent* e) {
    if (obj == BusquedaCodigo1) {
        if (e->type() == QEvent::FocusOut) {
            // The box loses the focus to a control outside it.
            QWidget* nuevo = QApplication::focusWidget();
            if (!nuevo || !BusquedaCodigo1->isAncestorOf(nuevo)) BusquedaCodigo1_LostFocus();
        }
        return false;
    }
    return FormularioBase::eventFilter(obj, e);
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

}  // namespace items::ventana
