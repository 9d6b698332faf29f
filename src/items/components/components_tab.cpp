// The components tab's totals and boxes: the percentage total, the component
// cost (the standard form writes it into the cost field, the retail form into
// the supplier-list price field through "Aplicar"), the production flag, the
// percentage mode and the automatic-cost box, and the tab's reset.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/formatting.h"

namespace items::componentes {

using platform::text::Trim;
using platform::ui::FlexGrid;
using items::PonTextoControl;
using items::TextoControl;

namespace {

// The sum of one column over the data rows, each cell read as an amount; a
// column the grid does not have adds nothing.
ado::Currency SumaColumna(const FlexGrid& grilla, int columna) {
    auto& ug = platform::suite::gUtilGeneral();
    ado::Currency suma;
    if (columna >= grilla.Cols()) return suma;
    for (int f = 1; f < grilla.Rows(); ++f) {
        std::string t = grilla.TextMatrix(f, columna);
        suma += ug.ConvierteMoneda(t);
    }
    return suma;
}

// A display field (the user never types into it): its length limit must not cut the amount.
void PonImporte(QWidget* campo, const std::string& texto) {
    if (auto* e = qobject_cast<QLineEdit*>(campo); e && e->maxLength() < static_cast<int>(texto.size()))
        e->setMaxLength(static_cast<int>(texto.size()));
    PonTextoControl(campo, texto);
}

}  // namespace

void PestanaInsumos::VerSiProduccion() {
    QWidget* campo = ventana_.CampoEnlazado("Procedencia");
    if (!campo) return;
    if (ChkProduccion->isChecked()) {
        PonTextoControl(campo, "PRODUCCION");
        campo->setEnabled(false);
    } else {
        PonTextoControl(campo, "");
        campo->setEnabled(true);
    }
}

void PestanaInsumos::ChkInsumosPorPorcentaje_Click() {
    const bool porPorcentaje = ChkInsumosPorPorcentaje->isChecked();
    lblAcumPorcentaje->setVisible(porPorcentaje);
    InicializaGrids();
    // Taken after the grids are emptied: the label shows what the grid holds.
    if (porPorcentaje) SumaPorcentajeInsumos();
}

void PestanaInsumos::chkCosto_Click() {
    const bool marcado = chkCosto->isChecked();
    LblCostoTitulo->setVisible(marcado);
    lblCosto->setVisible(marcado);
    // Ticking it never applies a cost: the retail form only refreshes its labels.
    if (marcado) CalculaCostoConInsumos(false);
}

void PestanaInsumos::CmdAplicarCostosInsumos_Click() {
    CostoInsumosCargado.clear();
    CalculaCostoConInsumos(true);
}

void PestanaInsumos::SumaPorcentajeInsumos() {
    if (!ChkInsumosPorPorcentaje->isChecked()) return;
    const ado::Currency suma = SumaColumna(*MSFlexGrid2, 3);
    lblAcumPorcentaje->setText(QString::fromStdString(suma.ToString(SeparadorDecimal()[0]) + " %"));
    lblAcumPorcentaje->setVisible(true);
}

void PestanaInsumos::CalculaCostoConInsumos(bool Pasar) {
    // The retail form goes on past a failing step; the standard one hands the
    // failure to its caller.
    auto paso = [this](const std::function<void()>& f) {
        if (EsRetail()) vb::ResumeNext(f);
        else f();
    };
    ado::Currency total;
    paso([&] {
        if (!ChkInsumosPorPorcentaje->isChecked()) total += SumaColumna(*MSFlexGrid2, 5);
    });
    paso([&] { total += SumaColumna(*MSFlexGrid4, 4); });
    std::string texto;
    paso([&] {
        texto = session::FmtMoneda(total, static_cast<int>(ventana_.DecimalesArticulo()), false);
        lblCosto->setText(QString::fromStdString(texto));
    });
    if (!EsRetail() && CargandoArticulo) return;
    paso([&] {
        if (QWidget* c = ventana_.CampoEnlazado("COSTOINSUMOS")) PonImporte(c, texto);
    });
    if (!EsRetail()) {
        if (chkCosto->isChecked())
            if (QWidget* c = ventana_.CampoEnlazado("COSTO")) {
                const bool difiere = ventana::Importe(TextoControl(c)) != ventana::Importe(lblCosto->text().toStdString());
                PonTextoControl(c, lblCosto->text().toStdString());
                // The prices the new cost gives show before the save stores them.
                if (difiere) ventana_.ValidaCampo(c);
            }
        return;
    }
    paso([&] { LblCalculoInsumos->setText(QString::fromStdString("Calculo Insumos $ " + lblCosto->text().toStdString())); });
    if (!chkCosto->isChecked() || !Pasar) return;
    // A supplier-list class that names no price field has nothing to apply to.
    QWidget* precio = ventana_.CampoEnlazado("PRECIO" + Trim(ventana_.ClaseListaProveedor()));
    QWidget* costo = ventana_.CampoEnlazado("COSTO");
    if (!precio || !costo) return;
    // The components as loaded (a cell checked again) change nothing.
    if (!CostoInsumosCargado.empty() && lblCosto->text().toStdString() == CostoInsumosCargado) return;
    CostoInsumosCargado.clear();
    // Compared as amounts: the field's text and the label's, each read in the
    // station's form.
    bool difiere = false;
    paso([&] { difiere = ventana::Importe(TextoControl(costo)) != ventana::Importe(lblCosto->text().toStdString()); });
    paso([&] { PonTextoControl(precio, lblCosto->text().toStdString()); });
    paso([&] {
        costo->setEnabled(false);
        precio->setEnabled(false);
    });
    if (!difiere) return;
    paso([&] { ventana_.ValidaCampo(precio); });
    paso([&] { ventana_.ValidaCampo(costo); });
}

void PestanaInsumos::Inicializa() {
    InicializaGrids();
    lblCosto->clear();
    CostoInsumosCargado.clear();
    chkCosto->setChecked(false);
    ChkInsumosPorPorcentaje->setChecked(false);
    ChkProduccion->setChecked(false);
    InsumosCargados = false;
    if (EsRetail()) {
        lblAcumPorcentaje->hide();
        LblCalculoInsumos->setText("...");
    }
}

void PestanaInsumos::MuestraAplicar() {
    if (!EsRetail()) return;
    const bool marcado = chkCosto->isChecked();
    LblCalculoInsumos->setVisible(marcado);
    CmdAplicarCostosInsumos->setVisible(marcado);
}

}  // namespace items::componentes
