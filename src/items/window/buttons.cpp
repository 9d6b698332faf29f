// Check boxes and small buttons of the standard window: the item's check
// boxes, the production and percentage boxes, the keep-values choice, the
// currency combo's reload, the bar-code check digit and the shelf-life field.
#include <QEvent>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "items/window/window_logic.h"
#include "platform/suite/lector_ini.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/formatting.h"
#include "session/startup.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

void FrmMA_Articulos::ConectaReacciones() {
    // A change of value, by the user or by code, runs the box's reaction.
    for (size_t i = 0; i < ChkFields.size(); ++i) {
        if (!ChkFields[i]) continue;
        const int indice = static_cast<int>(i);
        connect(ChkFields[i], &QCheckBox::toggled, this, [this, indice] { ChkFields_Click(indice); });
    }
    connect(ChkProduccion, &QCheckBox::toggled, this, [this] { VerSiProduccion(); });
    connect(ChkInsumosPorPorcentaje, &QCheckBox::toggled, this, [this] { ChkInsumosPorPorcentaje_Click(); });
    // The keep-values choice is written only when the user changes it.
    connect(ChkLimpiar, &QCheckBox::clicked, this, [this] { ChkLimpiar_Click(); });
    connect(CmbMoneda, &QComboBox::activated, this, [this] { CmbMoneda_Click(); });
    connect(cmdDV, &QPushButton::clicked, this, [this] { cmdDV_Click(); });
}

void FrmMA_Articulos::ChkFields_Click(int Index) {
    QCheckBox* caja = ChkFields.at(static_cast<size_t>(Index));
    auto marcado = [&](const char* c) {
        QCheckBox* b = Check(c);
        return b && b->isChecked();
    };
    auto desmarca = [&](const char* c) {
        if (QCheckBox* b = Check(c)) b->setChecked(false);
    };
    const std::string campo = DataFieldDe(caja);
    vb::RunStepsResumeNext({
        [&] { SSTab3->setTabEnabled(1, marcado("UsaTalle")); },
        [&] { SSTab3->setTabEnabled(2, marcado("PideMedidas")); },
        [&] {
            if (!caja->isChecked()) {
                SSTab3->setCurrentIndex(0);
                return;
            }
            if (IEquals(campo, "Perecedero")) {
                desmarca("UsaLote");
                desmarca("UsaTalle");
            } else if (IEquals(campo, "UsaLote")) {
                desmarca("Perecedero");
                desmarca("UsaTalle");
            } else if (IEquals(campo, "UsaTalle")) {
                desmarca("Perecedero");
                desmarca("UsaLote");
                SSTab3->setCurrentIndex(1);
            } else if (IEquals(campo, "PideMedidas")) {
                SSTab3->setCurrentIndex(2);
            }
        },
        [&] {
            const bool medidas = marcado("PideMedidas");
            if (QCheckBox* p = Check("Perecedero")) p->setVisible(!medidas);
            TxtDiasCaducidad->setVisible(!medidas);
        },
    });
}

void FrmMA_Articulos::ChkLimpiar_Click() {
    platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia,
                                               session::gSeccionIni + "LimpiarPantallaDeArticulos", "Valor",
                                               ChkLimpiar->isChecked() ? "1" : "0");
}

void FrmMA_Articulos::VerSiProduccion() {
    QWidget* campo = Campo("Procedencia");
    if (!campo) return;
    if (ChkProduccion->isChecked()) {
        PonTextoControl(campo, "PRODUCCION");
        campo->setEnabled(false);
    } else {
        PonTextoControl(campo, "");
        campo->setEnabled(true);
    }
}

void FrmMA_Articulos::ChkInsumosPorPorcentaje_Click() {
    const bool porPorcentaje = ChkInsumosPorPorcentaje->isChecked();
    lblAcumPorcentaje->setVisible(porPorcentaje);
    if (porPorcentaje) {
        // The sum of the percentages of the components grid.
        auto& ug = platform::suite::gUtilGeneral();
        ado::Currency suma;
        for (int f = 1; f < MSFlexGrid2->Rows(); ++f) {
            std::string t = MSFlexGrid2->TextMatrix(f, 3);
            suma += ug.ConvierteMoneda(t);
        }
        lblAcumPorcentaje->setText(QString::fromStdString(suma.ToString(SeparadorDecimal()[0]) + " %"));
    }
}

void FrmMA_Articulos::CargaMonedaCotizacion() {
    CmbMoneda->setToolTip("Los Precios están expresados en la Moneda seleccionada");
    NumeroMoneda = std::to_string(CmbMoneda->currentIndex() + 1);
}

void FrmMA_Articulos::CmbMoneda_Click() {
    CargaMonedaCotizacion();
    // Only a loaded item is shown again; a new item keeps the currency chosen.
    if (!EsModificacion || EsNuevo || rcsArticulo.IsNothing() || rcsArticulo.State() != ado::adStateOpen ||
        rcsArticulo.Eof() || rcsArticulo.Bof())
        return;
    CambiandoMoneda = true;
    CargarRegistro();
    CambiandoMoneda = false;
}

void FrmMA_Articulos::ValorEnPesos() {
    const int indice = CmbMoneda->currentIndex();
    if (indice < 1) {
        LBLMONEDAPESOS[0]->setVisible(false);
        LBLMONEDAPESOS[1]->setVisible(false);
        return;
    }
    std::string moneda = std::to_string(indice + 1), fecha;
    const ado::Currency cotizacion = session::ObtieneCotizacion(moneda, fecha);
    const int dec = static_cast<int>(CantidadDecimales);
    LBLMONEDAPESOS[1]->setText(QString::fromStdString("Cotiz: " + session::FmtMoneda(cotizacion, dec, true)));
    LBLMONEDAPESOS[0]->setVisible(true);
    LBLMONEDAPESOS[1]->setVisible(true);
    if (std::atol(Trim(ClaseVenta).c_str()) > 0) {
        std::string precio = TextoCampo("PRECIO" + Trim(ClaseVenta));
        const ado::Currency p = platform::suite::gUtilGeneral().ConvierteMoneda(precio);
        LBLMONEDAPESOS[0]->setText(QString::fromStdString(session::FmtMoneda(p * cotizacion, dec, true)));
    }
}

void FrmMA_Articulos::cmdDV_Click() {
    QWidget* campo = Campo("codigobarra");
    if (!campo) return;
    const auto codigo = CodigoBarraConDigito(TextoControl(campo));
    if (!codigo) {
        platform::ui::MsgBox("El código de barras debe tener de 1 a 11 dígitos para calcular el dígito verificador.",
                             platform::ui::vbInformation, "Aviso al operador...");
        return;
    }
    PonTextoControl(campo, *codigo);
}

}  // namespace items::ventana
