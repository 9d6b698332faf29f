// Events of the general-data fields (txtFields), the code-search box's
// handlers, the focus helper and the field check.
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include "controls/codesearch/busqueda_codigo.h"
#include "controls/codesearch/rt_busqueda_codigo.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/session_config.h"
#include "session/theme.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

void FondoCampo(QWidget* campo, const QColor& color) {
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Base, color);
    campo->setPalette(pal);
}

std::string TagDe(const QWidget* campo) { return campo->property("Tag").toString().toStdString(); }

bool EsNotas(const std::string& dataField) { return IEquals(dataField, "Observaciones") || IEquals(dataField, "Notas"); }

}  // namespace

void FrmMA_Articulos::txtFields_GotFocus(int Index) {
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    campo->setProperty("CausesValidation", true);
    IndiceCampo = Index;
    CampoActual = campo;
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
    FondoCampo(campo, session::ColorQt(session::gColorFondo));
    UtilBriv1->SetConsultaEnabled(!Trim(TagDe(campo)).empty());
    const std::string dataField = DataFieldDe(campo);
    if (IEquals(dataField, "Costo")) {
        if (auto* e = qobject_cast<QLineEdit*>(campo)) {
            e->setReadOnly(chkCosto->isChecked());
            if (e->isReadOnly()) e->setToolTip("El Costo se Calcula Automáticamente!!!");
        }
    }
    if (!ClasePrecioVenta.empty() && IEquals(dataField, "PRECIO" + ClasePrecioVenta))
        PrecioVentaAnterior = TextoControl(campo);
}

void FrmMA_Articulos::txtFields_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    BusquedaCodigo1->CodigoAnt = TextoControl(campo);
    const std::string dataField = DataFieldDe(campo);
    if (EsNotas(dataField)) return;
    if (EsTeclaNavegacion(KeyCode)) {
        CampoValida(campo);
        campo->setProperty("CausesValidation", false);
        if (!HayError && !IEquals(dataField, "idarticulo")) AvanzarFoco(*campo);
    }
    UtilBriv1->SetConsultaEnabled(!Trim(TagDe(campo)).empty());
}

void FrmMA_Articulos::txtFields_KeyPress(int Index, int& KeyAscii) {
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    const std::string dataField = DataFieldDe(campo);
    if (EsNotas(dataField)) return;
    bool precio = false;
    for (int c = 1; c <= 7; ++c)
        if (IEquals(dataField, "PRECIO" + std::to_string(c))) precio = true;
    if (precio)
        KeyAscii = FiltroTeclaPrecio(KeyAscii, TextoControl(campo), SeparadorDecimal()[0]);
    else
        FiltroGeneralTeclas(*campo, KeyAscii);
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmMA_Articulos::txtFields_KeyUp(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    auto* campo = qobject_cast<QLineEdit*>(txtFields[static_cast<size_t>(Index)]);
    BusquedaCodigo1->SetgConnString(database::gDBPrincipal().gConnString);
    BusquedaCodigo1->Buscar = TextoControl(txtFields[static_cast<size_t>(Index)]);
    if (campo) controls::codesearch::ConfigurarBusquedaCodigo(*BusquedaCodigo1, *campo, KeyCode, "0");
}

void FrmMA_Articulos::txtFields_Change(int Index) {
    if (Index != 1) return;
    lbltitulo->setText(QString::fromStdString(Trim(TextoControl(txtFields[0])) + " \u00A6 " + TextoControl(txtFields[1])));
}

void FrmMA_Articulos::txtFields_Validate(int Index, bool& Cancel) {
    (void)Cancel;  // never set: a refused value does not keep the focus
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    if (EsNotas(DataFieldDe(campo))) return;
    if (campo->property("CausesValidation").toBool()) {
        CampoValida(campo);
        campo->setProperty("CausesValidation", false);
    }
}

void FrmMA_Articulos::txtFields_LostFocus(int Index) { FondoCampo(txtFields[static_cast<size_t>(Index)], Qt::white); }

void FrmMA_Articulos::BusquedaCodigo1_LostFocus() {
    vb::RunStepsResumeNext({
        [&] { BusquedaCodigo1->setVisible(false); },
        [&] { txtFields.at(static_cast<size_t>(IndiceCampo))->setFocus(); },
    });
}

void FrmMA_Articulos::BusquedaCodigo1_CodigoSeleccionado() {
    // The box hands a code back once per episode that it is shown for: Esc
    // reaches both its key preview and its text box, and by the second
    // hand-back the first has moved the focus (and IndiceCampo) on.
    if (BusquedaCodigo1->isHidden()) return;
    const int i = IndiceCampo;
    vb::RunStepsResumeNext({
        [&] { PonTextoControl(txtFields.at(static_cast<size_t>(i)), Trim(BusquedaCodigo1->codigo)); },
        [&] { txtFields.at(static_cast<size_t>(i))->setFocus(); },
        [&] {
            int key = 13;
            txtFields_KeyDown(i, key, 0);
        },
        [&] { BusquedaCodigo1->setVisible(false); },
    });
}

void FrmMA_Articulos::EnfocaProveedor() {
    vb::RunStepsResumeNext({[&] {
        if (QWidget* c = Campo("cuentaproveedor")) c->setFocus();
    }});
}

// The field check itself is in validation.cpp.

}  // namespace items::ventana
