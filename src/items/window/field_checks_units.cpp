// Field checks both windows share: the working units and their coefficients,
// and the six bar codes (check digit, repeats within the article and, while
// saving, in other articles; the main code's picture, mirrored and fetched
// also for a weighed article). The standard window's ReglasCampos.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/forms/field_values.h"
#include "items/pictures/picture_panel.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/session_config.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

const char* const kCodigosBarra[] = {"CodigoBarra",  "CodigoBarraDun", "CodigoBarra1",
                                     "CodigoBarra2", "CodigoBarra3",   "CodigoBarra4"};

std::string TextoDe(const QLineEdit* e) { return e ? e->text().toStdString() : std::string(); }

}  // namespace

// ---- Units and coefficients ----

void FrmArticulosBase::ActualizaCoeficientes() {
    UnidadesArticulo u{TextoCampo("IdUnidad"), TextoCampo("UD_CPRA"), TextoCampo("UD_STOCK"), TextoCampo("UD_TTE")};
    const Coeficientes c = ActualizaCoeficientesTexto(
        u, {TextoDe(TxtCoeficiente[0]), TextoDe(TxtCoeficiente[1]), TextoDe(TxtCoeficiente[2])});
    const std::string* nuevos[] = {&c.compra, &c.stock, &c.transporte};
    for (size_t i = 0; i < 3; ++i)
        if (TxtCoeficiente[i] && TextoDe(TxtCoeficiente[i]) != *nuevos[i])
            TxtCoeficiente[i]->setText(QString::fromStdString(*nuevos[i]));
}

void FrmArticulosBase::CampoValida_Unidades(ValidacionCampo&) { ActualizaCoeficientes(); }

namespace {

// A coefficient the equivalence row cannot store (beyond the range of
// amounts, more than four decimals, signs that read as no number): the
// message naming the field (`campo`); empty when it can.
std::string CoeficienteNoGuardable(const std::string& texto, const std::string& campo) {
    ColumnaNumerica columna;
    columna.maximo = ado::Currency::FromRaw(INT64_MAX);
    return LeeNumeroDeCampo(texto, campo, columna).mensaje;
}

}  // namespace

void FrmArticulosBase::CampoValida_Coeficientes(ValidacionCampo& v) {
    if (!v.valor.empty() && !EsNumeroTexto(v.valor)) {
        Rechaza(v, NombreCampo(v.columna) + ": Debe ingresar un valor numérico!!!");
        return;
    }
    if (const std::string m = CoeficienteNoGuardable(v.valor, NombreCampo(v.columna)); !m.empty()) {
        Rechaza(v, m);
        return;
    }
    ActualizaCoeficientes();
}

void FrmArticulosBase::CampoValida_CoefEAN(ValidacionCampo& v) {
    if (!v.valor.empty() && !EsNumeroTexto(v.valor)) {
        Rechaza(v, NombreCampo(v.columna) + ": Debe ingresar un valor numérico!!!");
        return;
    }
    if (const std::string m = CoeficienteNoGuardable(v.valor, NombreCampo(v.columna)); !m.empty()) {
        Rechaza(v, m);
    }
}

// ---- Bar codes ----

void FrmArticulosBase::CampoValida_CodigosBarra(ValidacionCampo& v) {
    if (v.valor.empty()) return;
    QCheckBox* pesable = Check("Pesable");
    if (!pesable || pesable->checkState() == Qt::Unchecked) {
        if (!ControlDigitoEAN(v)) return;
    }
    if (!IEquals(v.columna, "CodigoBarra")) return;
    // A code the panel has not seen yet is one the clerk typed: its picture
    // is fetched on Enter, never on leaving the field (a Tab or a click
    // passing through fetches nothing).
    const bool nuevo = Trim(PanelImagen1->txtCodigoBarra->text().toStdString()) != Trim(TextoControl(v.control));
    PanelImagen1->txtCodigoBarra->setText(QString::fromStdString(TextoControl(v.control)));
    if (nuevo && !validandoAlSalir_ && !PanelImagen1->HayImagen()) PanelImagen1->cmdDescargar_Click();
}

// The check digit; a wrong one is refused, or asked about when the setting
// "VALIDACODIGOBARRA" is off. Goes on into ControlCodigosBarra. False when the
// check ended with a refusal.
bool FrmArticulosBase::ControlDigitoEAN(ValidacionCampo& v) {
    const QCheckBox* pesable = Check("Pesable");
    switch (ReglaDigitoCodigoBarra(v.valor, pesable && pesable->checkState() != Qt::Unchecked,
                                   session::gValidaCodigoBarra, Reglas().preguntaCodigoBarra)) {
        case DigitoCodigoBarra::Rechazado:
            Rechaza(v, Reglas().codigoBarraInvalido);
            return false;
        case DigitoCodigoBarra::Preguntar:
            if (platform::ui::MsgBox(kPreguntaCodigoBarraInvalido, platform::ui::vbYesNo + platform::ui::vbQuestion,
                                     "ATENCIÓN") != platform::ui::vbYes) {
                Rechaza(v, kCodigoBarraNoConfirmado);
                return false;
            }
            break;
        case DigitoCodigoBarra::Valido:
            break;
    }
    return ControlCodigosBarra(v);
}

// The code not repeated within the article and, while saving, not used by
// another article in any of its six bar codes.
bool FrmArticulosBase::ControlCodigosBarra(ValidacionCampo& v) {
    std::vector<std::string> otros;
    for (const char* c : kCodigosBarra)
        if (!IEquals(c, v.columna)) otros.push_back(TextoCampo(c));
    if (CodigoBarraRepetido(v.valor, otros)) {
        Rechaza(v, Reglas().codigoBarraRepetido);
        return false;
    }
    if (!Grabando) return true;
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const std::string codigo = db.SQLTexto(util.AnchoFijo(Trim(TextoControl(txtFields[0])), 25));
    const std::string valor = db.SQLTexto(util.AnchoFijo(v.valor, 25));
    ado::Recordset rs = ado::Recordset::Nothing();
    for (const char* c : kCodigosBarra) {
        const std::string condicion =
            " IDARTICULO <> " + codigo + " AND (" + platform::text::UCase(c) + " = " + valor + ")";
        if (db.ExisteEnTabla("Quendaril", v.valor, "Codigo", &rs, 8, condicion, true)) {
            Rechaza(v, MensajeCodigoBarraDeOtro(util.ValorNoNulo(rs("IdArticulo")).AsText(),
                                                 util.ValorNoNulo(rs("Descripcion")).AsText(),
                                                 Reglas().codigoBarraDeOtro));
            db.CierraRecordset(rs);
            return false;
        }
    }
    return true;
}

// ---- The standard window's units ----

bool FrmMA_Articulos::UnidadExistente(ValidacionCampo& v) {
    if (v.valor.empty() || database::gDBPrincipal().ExisteEnTabla("V_TA_UNIDAD", v.valor, "IdUnidad")) return true;
    Rechaza(v, "Codigo Inexistente, Tabla " + Trim(v.control->property("Tag").toString().toStdString()));
    // The description beside it named the unit the field held before.
    const int i = IndiceDeColumna(v.columna);
    if (i >= 0 && lblDesc[static_cast<size_t>(i)]) lblDesc[static_cast<size_t>(i)]->clear();
    return false;
}

void FrmMA_Articulos::CampoValida_UnidadArticulo(ValidacionCampo& v) {
    CampoValida_IdUnidad(v);
    if (!HayError) UnidadExistente(v);
}

void FrmMA_Articulos::CampoValida_UnidadesDeTrabajo(ValidacionCampo& v) {
    if (UnidadExistente(v)) CampoValida_Unidades(v);
}

void FrmMA_Articulos::CampoValida_UnidadCodigoBarra(ValidacionCampo& v) { UnidadExistente(v); }

const FrmArticulosBase::ReglasCampos& FrmMA_Articulos::Reglas() const {
    static const ReglasCampos reglas{true,
                                     true,
                                     false,
                                     false,
                                     false,
                                     true,
                                     MensajeCodigoBarraInvalido(false),
                                     "No puede haber dos código de barra iguales.",
                                     "El código de barras se repite en el artículo "};
    return reglas;
}

}  // namespace items::ventana
