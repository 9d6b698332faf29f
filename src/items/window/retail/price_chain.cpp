// The retail window's price chain: the cost, class price, tax, insurance and
// margin branches of the field check, the two recalculation blocks over the
// window-free chain (price_chain_logic.h), and the net price label.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include <map>

#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/window/margins.h"
#include "items/window/price_fields_window.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/price_chain_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The window's fields read, never written: what a recalculation would put
// in them stays here.
class CamposDeConsulta : public CamposPrecios {
public:
    explicit CamposDeConsulta(const CamposPrecios& ventana) : ventana_(ventana) {}
    std::string Texto(const std::string& columna) const override {
        const auto it = escritos_.find(platform::text::UCase(columna));
        return it != escritos_.end() ? it->second : ventana_.Texto(columna);
    }
    void FijaTexto(const std::string& columna, const std::string& texto) override {
        escritos_[platform::text::UCase(columna)] = texto;
    }
    bool Exento() const override { return ventana_.Exento(); }

private:
    const CamposPrecios& ventana_;
    std::map<std::string, std::string> escritos_;
};

}  // namespace

AjustesPrecios FrmMA_ArticulosSuper::AjustesCadena() const {
    AjustesPrecios a = AjustesVentas;
    a.piva = ado::Currency::FromDouble(PorcIva);
    return AjustesVentana(*this, a);
}

void FrmMA_ArticulosSuper::ConstruyePrecioNeto(QLayout& donde) {
    auto* fila = new QHBoxLayout;
    auto* leyenda = new QLabel("Precio Neto:", FrmCosto);
    leyenda->setObjectName("lblPrecioNeto");
    PrecioNeto = new QLabel("0.00", FrmCosto);
    PrecioNeto->setObjectName("PrecioNeto");
    fila->addWidget(leyenda);
    fila->addWidget(PrecioNeto, 1);
    if (auto* caja = qobject_cast<QBoxLayout*>(&donde)) caja->addLayout(fila);
}

void FrmMA_ArticulosSuper::CampoValida_Costo(ValidacionCampo& v) {
    const ado::Currency costo = Importe(v.valor), antes = CostoAnterior;
    if (costo != CostoAnterior && !Trim(TextoCampo("PoliticaPrecios")).empty()) {
        RecalculaPrecios(v);
        if (HayError) return;
    }
    CostoAnterior = costo;
    RecalculaUtilidad(v);
    VentaAlMargen(antes, true);
}

void FrmMA_ArticulosSuper::CampoValida_Precio(ValidacionCampo& v) {
    CamposVentana campos(*this);
    const AjustesPrecios ajustes = AjustesCadena();
    const EntradaPorcentaje e =
        PrecioPorPorcentaje(v.valor, ImporteCampo(campos, "Costo"), static_cast<int>(CantidadDecimales));
    if (e.esPorcentaje) {
        if (!e.mensaje.empty()) {
            Rechaza(v, e.mensaje);
            return;
        }
        v.valor = e.texto;
        PonTextoControl(v.control, e.texto);
    } else if (Clase2ConIVA && IEquals(v.columna, "PRECIO2")) {
        ClasesConIva(campos, ajustes, "PRECIO2");
    }
    const ado::Currency costo = Importe(TextoCampo("Costo"));
    RecalculaPrecios(v);
    if (HayError) return;
    if (!Trim(ClasePrecioVenta).empty() && IEquals(v.columna, "PRECIO" + Trim(ClasePrecioVenta)))
        RecalculaUtilidad(v);
    else
        VentaAlMargen(costo);
}

void FrmMA_ArticulosSuper::CampoValida_PorcSeguro(ValidacionCampo& v) {
    const ado::Currency costo = Importe(TextoCampo("Costo"));
    RecalculaPrecios(v);
    if (!HayError) VentaAlMargen(costo);
}

// A cost moved under a margin left as it was (a branch that does not take the
// margin from the price, or a sale class without a price, which gives none):
// the save's sweep would take the sale price from that margin, and its last
// pass the margin from the price. Without a policy the price follows the
// margin now; a policy's prices stay, and the margin follows them, as that
// last pass leaves them. The fields show what the save stores. A branch that
// has just worked the margins out passes `margenesAlDia`: they are worked out
// again only when the price moved.
void FrmMA_ArticulosSuper::VentaAlMargen(const ado::Currency& costoAntes, bool margenesAlDia) {
    if (Grabando || CadenaPreciosIntacta() || Importe(TextoCampo("Costo")) == costoAntes) return;
    bool precio = false;
    if (Trim(TextoCampo("PoliticaPrecios")).empty()) {
        CamposVentana campos(*this);
        precio = PrecioDesdeUtilidad(campos, AjustesCadena());
    }
    if (precio || !margenesAlDia) RecalculaMargenes();
}

void FrmMA_ArticulosSuper::CampoValida_Utilidad(ValidacionCampo& v) {
    (void)v;
    if (CadenaPreciosIntacta()) return;
    CamposVentana campos(*this);
    PrecioDesdeUtilidad(campos, AjustesCadena());
}

void FrmMA_ArticulosSuper::CadenaPreciosCampo(ValidacionCampo& v) {
    const ado::Currency costo = Importe(TextoCampo("Costo"));
    RecalculaPrecios(v);
    if (HayError) return;
    CostoAnterior = Importe(TextoCampo("Costo"));
    RecalculaUtilidad(v);
    VentaAlMargen(costo, true);
}

void FrmMA_ArticulosSuper::RecalculoFinal(ValidacionCampo& v) {
    RecalculaPrecios(v);
    if (HayError) return;
    RecalculaUtilidad(v);
}

void FrmMA_ArticulosSuper::RecalculaPrecios(ValidacionCampo& v) {
    if (Grabando && !ValidacionFinal) return;
    // Nothing typed into the chain: the net price is shown, the fields stay
    // as stored.
    const bool intacta = CadenaPreciosIntacta();
    CamposVentana ventana(*this);
    CamposDeConsulta consulta(ventana);
    CamposPrecios& campos = intacta ? static_cast<CamposPrecios&>(consulta) : ventana;
    const ResultadoRecalculo r = items::ventana::RecalculaPrecios(campos, AjustesCadena(), ado::DateTime::Now());
    if (r.hayError) {
        Rechaza(v, r.mensaje);
        return;
    }
    ImporteDescuento = r.importeDescuento;
    if (r.neto) {
        ImporteNeto = *r.neto;
        PrecioNeto->setText(QString::fromStdString(r.textoNeto));
    }
    if (!intacta) CalculaUtilidadGrid();
}

void FrmMA_ArticulosSuper::RecalculaUtilidad(ValidacionCampo& v) {
    if (Grabando && !ValidacionFinal) return;
    if (!CadenaPreciosIntacta()) RecalculaMargenes();
    // The field checked gets the focus back (not while it is being left).
    if (!validandoAlSalir_)
        vb::ResumeNext([&] {
            QWidget* c = Campo(v.columna);
            if (c && c->isEnabled() && c->isVisible()) c->setFocus();
        });
}

void FrmMA_ArticulosSuper::RecalculaMargenes() {
    CamposVentana campos(*this);
    const std::optional<std::string> margen = MargenVenta(campos, AjustesCadena());
    if (!margen) return;
    campos.FijaTexto("Utilidad", *margen);
    // Every sale-list row whose sale-class price is above 0 takes that price
    // again: its mark-up follows the cost. Rows at 0 keep theirs.
    if (!MSFlexGrid6->isHidden()) {
        TablaCeldas t = CeldasGrilla();
        CalculoGrilla k = ContextoCalculo();
        k.mkDesdePrecio = RespetarVentaSobreMKUP;
        if (UtilidadDeFilasConPrecio(t, k, [](const vb::ErrObject& e) {
                return vb::Resume(platform::suite::gUtilGeneral().DialogoError(e));
            })) {
            PreciosComoGuardados(t);
            PonCeldasGrilla(t);
        }
    }
}

}  // namespace items::ventana
