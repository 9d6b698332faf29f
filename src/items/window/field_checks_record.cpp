// The whole-record check before a save: every field through the field check
// (the sweep both windows run), then the standard window's conditional
// quantity prices and the component percentages.
#include <QCheckBox>
#include <QLineEdit>

#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/vb/resume.h"

namespace items::ventana {

void FrmArticulosBase::BarridoDeCampos() {
    OlvidaError();
    for (QWidget* campo : txtFields) {
        if (!campo) continue;
        CampoValida(campo);
        if (HayError) return;
    }
    // The unit coefficients are stored with the article too: a value their
    // check refuses stops the save as a refused field does.
    std::vector<QLineEdit*> coeficientes(TxtCoeficiente.begin(), TxtCoeficiente.end());
    coeficientes.insert(coeficientes.end(), txtCoefEAN.begin(), txtCoefEAN.end());
    for (QLineEdit* c : coeficientes) {
        if (HayError) return;
        if (c) CampoValida(c);
    }
}

bool FrmArticulosBase::PorcentajesInsumosValidos() {
    std::vector<std::string> porcentajes;
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) porcentajes.push_back(MSFlexGrid2->TextMatrix(r, 3));
    const std::string mensaje = ReglaPorcentajesInsumos(ChkInsumosPorPorcentaje->isChecked(), porcentajes);
    if (mensaje.empty()) return true;
    MarcaError();
    platform::ui::MsgBox(mensaje, platform::ui::vbInformation, "Aviso al operador...");
    EnfocaRechazado(MSFlexGrid2);
    return false;
}

void FrmArticulosBase::EnfocaRechazado(QWidget* control) {
    enfocandoRechazo_ = true;
    vb::ResumeNext([&] {
        MuestraPaginasDe(*control);
        control->setFocus();
    });
    enfocandoRechazo_ = false;
}

bool FrmMA_Articulos::DatosValidos() {
    BarridoDeCampos();
    const bool camposValidos = !HayError;

    auto falla = [&](const std::string& mensaje) {
        MarcaError();
        platform::ui::MsgBox(mensaje, platform::ui::vbInformation, "Aviso al operador...");
        return false;
    };
    const std::string condicional =
        ReglaPreciosCondicionales(TxtCondicionMayor->text().toStdString(), TxtCondicionClase->text().toStdString(),
                                  TxtCondicionMayor1->text().toStdString(), TxtCondicionClase1->text().toStdString());
    if (!condicional.empty()) return falla(condicional);

    if (!PorcentajesInsumosValidos()) return false;

    return camposValidos && !HayError;
}

}  // namespace items::ventana
