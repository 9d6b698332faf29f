// The retail item window's own start-up steps (the shared routine is the
// base's), its activation for a prices call, its window keys, and the relation
// check's family reading.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "items/forms/control_utility.h"
#include "items/window/family_base.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_logic.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/startup_routine.h"
#include "session/value_helpers.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// A number as the settings hold it: its leading figures with "." as the
// decimal point; anything else 0.
double Numero(const std::string& texto) {
    const std::string t = Trim(texto);
    size_t n = 0;
    while (n < t.size() && (std::isdigit(static_cast<unsigned char>(t[n])) || t[n] == '.' || (n == 0 && t[n] == '-')))
        ++n;
    const std::optional<ado::Currency> c = ado::Currency::Parse(t.substr(0, n));
    return c ? c->ToDouble() : 0;
}
}  // namespace

void FrmMA_ArticulosSuper::PreparaBusquedaCodigo() {
    BusquedaCodigo1->setVisible(false);
    BusquedaCodigo2->setVisible(false);
}

void FrmMA_ArticulosSuper::LeeConfiguracionVentana() {
    using session::Cfg;
    Clase2ConIVA = session::CfgSi("Clase2ConIVA");
    CotizaBolsas = session::CfgSi("CotizarBolsas");
    LeeRutaImagenes();
    // The price classes of the sale-lists grid.
    ClasePrecioVenta = Trim(Cfg("ClasePrecioVenta"));
    ClasePrecioCompulsa = Trim(Cfg("ClasePrecioCompulsa"));
    ClasePrecioSugerido = Trim(Cfg("ClasePrecioSugerido"));
    ClasePrecioCigarrillo = ValorEntero(Trim(Cfg("CLASEPRECIOCIGARRILLO")));
    ClasePrecioOferta = Trim(Cfg("ClasePrecioOferta"));
    NombreClaseVenta = Cfg("NOM_PCLASE" + ClasePrecioVenta);
    MarkUpBase = session::CfgSi("MarkUpBase");
    RespetarVentaSobreMKUP = session::CfgSi("RespetarVentaSobreMKUP");
    ClasesVentas = ClasesGrilla::Lee();
    AjustesVentas = AjustesPrecios::Lee();
    LeeMascaraBalanza();
    // Class names, trimmed here.
    for (int n = 1; n <= 8; ++n)
        NOM_PCLASEn[static_cast<size_t>(n - 1)] = NombreClase(Trim(Cfg("NOM_PCLASE" + std::to_string(n))), n);

    NoModPreciosDesdeMaestro = Trim(Cfg("NoModPreciosDesdeMaestro"));
    CantidadDecimales = ValorEntero(Cfg("CantidadDecimalesArticulos"));
    CantidadDecimalesMarkup = ValorEntero(Cfg("CantidadDecimalesMarkup"));
    if (CantidadDecimalesMarkup == 0) CantidadDecimalesMarkup = CantidadDecimales;
    PorcIva = Numero(Cfg("piva"));
    CuentaContableDefecto = Cfg("ART_CuentaContable");
    CuentaContableCDefecto = Cfg("ART_CuentaContableC");
    RellenarCodigo = session::CfgSi("ART_RellenarCodigo");
    AnchoCodigo = ValorEntero(Cfg("ART_AnchoCodigo"));
    // Prices saved as drafts: the run's flag and the window's.
    if (session::CfgSi("PreciosArticulosPorBorrador")) {
        session::gBorrador = true;
        pBorrador = true;
    }
}

void FrmMA_ArticulosSuper::OcultaDescuentos() {
    // Dto9 stays.
    for (const char* c : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Rec1", "Rec2", "Rec3"})
        if (QWidget* w = Campo(c)) w->setVisible(false);
}

void FrmMA_ArticulosSuper::TerminaFormLoad() {
    using session::Cfg;
    MSFlexGrid6->setVisible(false);
    UsaComodato = session::CfgSi("UsaComodato");
    if (QCheckBox* c = Check("EnComodato")) c->setVisible(UsaComodato);
    SSTab2->setCurrentIndex(0);
    UtilBriv1->SetTheme(static_cast<int>(ValorEntero(Cfg("THEME"))));
    // The stock card starts 30 days before the server's date.
    const ado::DateTime hoy = session::FechaServidor().DatePart();
    TxtDesde->setText(QString::fromStdString(ado::DateTime(hoy.Ole() - 30).ToDisplay()));
    UtilBriv1->SetGroupBreakAfterTag("CERRAR");
    UtilBriv1->SetGroupGap(460);
    UtilBriv1->AddItem("CARGARAPIDA", "Carga Rapida", "CARGA RAPIDA");
}

void FrmMA_ArticulosSuper::ActivacionPrecios(bool llamadaPrecios) {
    if (llamadaPrecios) {
        SSTab2->setCurrentIndex(1);
        Enfocar("TasaIVA");
    } else if (ModificaPrecios) {
        // Not a call for prices: the cost frame opens, to a user with the price right only.
        FrmCosto->setEnabled(true);
    }
}

void FrmMA_ArticulosSuper::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == 27) EscapePulsado = true;
    // While the freight tab's batch runs, Escape only asks it to stop: the
    // side bar's cancel or close would act on the article being saved.
    if (KeyCode == 27 && FleteSeguro && FleteSeguro->Aplicando) {
        KeyCode = 0;
        return;
    }
    // Escape in the open sale-grid editor only closes the editor: the side
    // bar's cancel, which asks nothing here, would drop the whole item.
    if (KeyCode == 27 && txtEditV && txtEditV->isVisible() && QApplication::focusWidget() == txtEditV) return;
    if (KeyCode == 13 && Shift == 1) {
        // The next data tab, from the last back to the first; the side bar
        // never sees it, the field still gets its Enter.
        vb::RunStepsResumeNext({
            [&] { SSTab1->setCurrentIndex(0); },
            [&] { SSTab2->setCurrentIndex((SSTab2->currentIndex() + 1) % SSTab2->count()); },
        });
        return;
    }
    vb::RunStepsResumeNext({[&] {
        if (BusquedaCodigo1->isVisible()) {
            // With the code-search box open only F5 acts: the typed text into the field under it.
            if (KeyCode != 116) return;
            PonTextoControl(txtFields.at(static_cast<size_t>(IndiceCampo)), BusquedaCodigo1->TextoIngresado);
        }
        TeclaALaBarra(KeyCode);
    }});
}

std::string FrmMA_ArticulosSuper::DescripcionFamilia(const std::string& tabla, const std::string& codigo,
                                                     const std::string& columna) {
    (void)tabla;
    (void)columna;
    const FamiliaConBase f = MKBaseDeFamilia(codigo);
    MKBaseFamilia = f.base;
    if (!f.existe) return {};
    std::string texto = f.descripcion;
    if (MKBaseFamilia > ado::Currency())
        texto += " (MKBase=" + MKBaseFamilia.ToString(platform::RegionalEstacion().separadorDecimal) + ")";
    return texto;
}

bool FrmMA_ArticulosSuper::ReportaInexistente(const std::string& clave) const {
    (void)clave;
    return true;
}

}  // namespace items::ventana
