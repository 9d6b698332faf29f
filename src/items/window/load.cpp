// The standard item window's own start-up steps (the shared routine is the
// base's, startup.cpp), its activation for a prices call and its window keys.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/code_search_fields.h"
#include "controls/commandbar/util_briv.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_logic.h"
#include "items/window/window_variant.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::text::Trim;

FrmMA_Articulos::FrmMA_Articulos(QWidget* parent) : FrmArticulosBase(VarianteEstandar(), parent) {
    ConstruyeFormulario();
    ConectaEventosCampos();
    ConectaReacciones();
    ConectaPestanas();
}

FrmMA_Articulos::~FrmMA_Articulos() {
    // The filter of the window's reactions goes first; the base then detaches
    // every control from the window.
    delete findChild<QObject*>("FiltroReacciones", Qt::FindDirectChildrenOnly);
}

// The code-search box: its two switches, hidden.
void FrmMA_Articulos::PreparaBusquedaCodigo() {
    std::string aux;
    BusquedaCodigo1->DeshabilitarBCArticulos = session::ValorSi(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigoArt", aux));
    BusquedaCodigo1->DeshabilitarBCTodos = session::ValorSi(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigo", aux));
    BusquedaCodigo1->setVisible(false);
}

// The window's settings, the picture folder, the scale-label mask, the class
// names and the IVA notice.
void FrmMA_Articulos::LeeConfiguracionVentana() {
    using session::Cfg;
    // 3.
    UrlWSArticulos = Cfg("WSArticulos");
    Clase2ConIVA = session::CfgSi("Clase2ConIVA");
    CotizaBolsas = session::CfgSi("CotizarBolsas");

    // 4. Picture folder.
    LeeRutaImagenes();
    // 5. Scale-label mask.
    LeeMascaraBalanza();

    // 6. Class names.
    for (int n = 1; n <= 8; ++n)
        NOM_PCLASEn[static_cast<size_t>(n - 1)] = NombreClase(Cfg("NOM_PCLASE" + std::to_string(n)), n);

    // 7.
    NoModPreciosDesdeMaestro = Trim(Cfg("NoModPreciosDesdeMaestro"));
    CuentaContableDefecto = Cfg("ART_CuentaContable");
    CuentaContableCDefecto = Cfg("ART_CuentaContableC");
    RellenarCodigo = session::CfgSi("ART_RellenarCodigo");
    AnchoCodigo = ValorEntero(Cfg("ART_AnchoCodigo"));
    CodigoBarraAutomatico = session::CfgSi("CodigoBarraAutomatico");
    Clase2ConIvaAuto = session::CfgSi("Clase2ConIva");
    ClasePrecioCigarrillo = ValorEntero(Cfg("CLASEPRECIOCIGARRILLO"));
    MaestroConIva = session::CfgSi("MaestroArticuloConIva");
    CantidadDecimales = ValorEntero(Cfg("CantidadDecimalesArticulos"));
    ClaseListaProv = Trim(Cfg("CLASEPRECIOLISTAPROV"));

    // 8. IVA notice.
    const std::string leyenda = LeyendaPreciosIva(Clase2ConIvaAuto, MaestroConIva);
    if (!leyenda.empty()) {
        lblPreciosIva->setText(QString::fromStdString(leyenda));
        lblPreciosIva->setVisible(true);
    }
}

void FrmMA_Articulos::OcultaDescuentos() {
    LblDescuentos->setVisible(false);
    LblRecargos->setVisible(false);
    for (const char* c : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Rec1", "Rec2", "Rec3"})
        if (QWidget* w = Campo(c)) w->setVisible(false);
}

// The loan box, the side bar's theme and items, the sizes button, the origin
// field standing for the id, and the theme.
void FrmMA_Articulos::TerminaFormLoad() {
    using session::Cfg;
    // 20.
    UsaComodato = session::CfgSi("UsaComodato");
    if (QCheckBox* c = Check("EnComodato")) c->setVisible(UsaComodato);

    // 21. Side-bar theme.
    UtilBriv1->SetTheme(static_cast<int>(ValorEntero(Cfg("THEME"))));

    // 22.
    cmdTalles->setText(session::CfgSi("SincronizaPrecios") ? "Lados" : "Talles / Colores");

    // 23.
    UsaProcedenciaComoId = session::CfgSi("PROCEDENCIACOMOID");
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

void FrmMA_Articulos::ActivacionPrecios(bool llamadaPrecios) {
    if (llamadaPrecios) SSTab2->setCurrentIndex(1);
}

void FrmMA_Articulos::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    vb::RunStepsResumeNext({
        [&] { TeclaALaBarra(KeyCode); },
        [&] {
            if (KeyCode == 123) {
                SSTab1->setCurrentIndex(0);
                SSTab2->setCurrentIndex(1);
            }
        },
    });
}

}  // namespace items::ventana
