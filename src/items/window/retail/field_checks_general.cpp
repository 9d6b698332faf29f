// The retail window's checks of the maximum stock, the freight tariff and the
// two dates of the discount window; the dates' refusals still run the price
// chain before they are shown.
#include "items/forms/field_checks_logic.h"
#include "items/window/retail/field_rules.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace {

// The sum of the discounts that apply only within the discount window.
ado::Currency DescuentosDeFecha(const FrmMA_ArticulosSuper& w) {
    return Importe(w.TextoCampo("dto4")) + Importe(w.TextoCampo("dto5")) + Importe(w.TextoCampo("dto6"));
}

}  // namespace

void FrmMA_ArticulosSuper::CadenaYRechazo(ValidacionCampo& v, const std::string& rechazo) {
    CadenaPreciosCampo(v);
    if (HayError || rechazo.empty()) return;
    Rechaza(v, rechazo);
}

void FrmMA_ArticulosSuper::CampoValida_PuntoMaximo(ValidacionCampo& v) {
    QWidget* pedido = Campo("PUNTOPEDIDO");
    const std::string m = ReglaPuntoMaximo(v.valor, TextoCampo("PUNTOPEDIDO"),
                                           pedido && !pedido->testAttribute(Qt::WA_Disabled));
    if (m.empty()) return;
    Rechaza(v, m);
}

void FrmMA_ArticulosSuper::CampoValida_IdTarifaFlete(ValidacionCampo& v) {
    if (!v.valor.empty()) CalculaFlete();
    CadenaPreciosCampo(v);
}

void FrmMA_ArticulosSuper::CampoValida_FhDtoDesde(ValidacionCampo& v) {
    CadenaYRechazo(v, v.valor.empty() ? std::string() : ReglaFechaDtoDesde(v.valor, DescuentosDeFecha(*this)));
}

void FrmMA_ArticulosSuper::CampoValida_FhDtoHasta(ValidacionCampo& v) {
    CadenaYRechazo(v,
                   v.valor.empty() ? std::string()
                                   : ReglaFechaDtoHasta(v.valor, TextoCampo("FhDtoDesde"), DescuentosDeFecha(*this)));
}

}  // namespace items::ventana
