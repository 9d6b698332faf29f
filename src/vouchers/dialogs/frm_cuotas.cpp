// The instalments dialog's load, plan choice, surcharge, field checks, keys
// and ending.
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/number_reader.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "vouchers/dialogs/dialog_fields.h"
#include "vouchers/dialogs/frm_cuotas.h"
#include "vouchers/dialogs/instalment_plan.h"

namespace vouchers {

namespace ui = platform::ui;
using ado::Currency;
using platform::suite::gUtilGeneral;

namespace {

constexpr const char* kTituloAviso = "Aviso al operador...";
constexpr long kFaltaElemento = 340;
// The names the refusals of a typed number give the two fields.
constexpr const char* kCampoCuotas = "Cantidad de cuotas";
constexpr const char* kCampoImporte = "Importe a pagar";

char Separador() { return platform::RegionalEstacion().separadorDecimal; }

// A stored number as the station writes it.
std::string TextoEstacion(const ado::Value& v) {
    std::string t = v.AsText();
    if (v.type() == ado::Value::Type::Double || v.type() == ado::Value::Type::Currency)
        for (char& c : t)
            if (c == '.') c = Separador();
    return t;
}

void Pinta(QWidget& caja, const QColor& fondo) {
    QPalette pal = caja.palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) pal.setColor(grupo, QPalette::Base, fondo);
    caja.setPalette(pal);
}

// The plan's percentage as the station reads a number; not a number is an error.
Currency PorcentajePlan(const std::string& texto) {
    const auto v = Currency::Parse(texto, Separador());
    if (!v) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    return *v;
}

}  // namespace

QLineEdit* FrmCuotas::Campo(const std::string& columna) const {
    return static_cast<QLineEdit*>(dialogos::Caja(TxtFields, columna));
}

void FrmCuotas::Form_Load() {
    cargado_ = true;
    vb::RunStepsResumeNext({
        [&] { gUtilGeneral().PreparaVentana(*this, 0); },
        [&] { LBLTARJETA->setText(QString::fromStdString("TARJETA DE CREDITO " + pCuenta)); },
        [&] { CargarCuotas(); },
        [&] {
            Campo("TOTAL")->setText(QString::fromStdString(pTotalTjt.ToString(Separador())));
            Campo("PERCEPCIONES")->setText(QString::fromStdString(pTotalPer.ToString(Separador())));
        },
        [&] { percepFuera_ = session::CfgSi("NoIncluirPercepcionEnCoefTJT"); },
        [&] { AplicaTema(true); },
    });
    for (const char* c : {"CUOTAS", "IMPORTE", "RECARGO"}) Campo(c)->clear();
    Campo("CUOTAS")->setFocus();
}

void FrmCuotas::CargarCuotas() {
    ado::Recordset rs;
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = " + db.SQLTexto(pCuenta) +
                          " ORDER BY DENOMINACION ",
                      rs);
    for (size_t i = 0; i < TxtBilletes.size(); ++i) {
        TxtBilletes[i]->clear();
        TxtCantidad[i]->clear();
    }
    for (size_t i = 0; i < TxtBilletes.size() && !rs.Eof(); ++i, rs.MoveNext()) {
        TxtBilletes[i]->setText(QString::fromStdString(TextoEstacion(gUtilGeneral().ValorNoNulo(rs("Denominacion")))));
        TxtCantidad[i]->setText(QString::fromStdString(TextoEstacion(gUtilGeneral().ValorNoNulo(rs("Recargo")))));
    }
    rs.Close();
}

bool FrmCuotas::CuotaValida() {
    planElegido_ = false;
    const std::optional<long> n =
        cuotas::CuotasTipeadas(static_cast<QLineEdit*>(TxtFields[0])->text().toStdString());
    std::vector<std::string> planes;
    for (size_t i = 0; i < TxtBilletes.size(); ++i) {
        Pinta(*TxtBilletes[i], Qt::white);
        Pinta(*TxtCantidad[i], Qt::white);
        planes.push_back(TxtBilletes[i]->text().toStdString());
    }
    const std::optional<size_t> plan = n ? cuotas::EligePlan(planes, *n) : std::nullopt;
    if (!plan) return false;
    Pinta(*TxtBilletes[*plan], Qt::yellow);
    Pinta(*TxtCantidad[*plan], Qt::yellow);
    pRecargoTjt = PorcentajePlan(TxtCantidad[*plan]->text().toStdString());
    CalculaRecargo();
    planElegido_ = true;
    return true;
}

void FrmCuotas::CalculaRecargo() {
    const cuotas::Recargo r = cuotas::RecargoDelPlan(pTotalTjt, pTotalPer, percepFuera_, pRecargoTjt);
    Campo("RECARGO")->setText(QString::fromStdString(session::FmtMoneda(r.recargo, -1, false)));
    Campo("IMPORTE")->setText(QString::fromStdString(r.importe.ToString(Separador())));
    // The amount to pay is the computed one again, no longer a typed one.
    importePendiente_ = false;
}

void FrmCuotas::Falla(const std::string& mensaje) {
    hayError_ = true;
    ui::MsgBox(mensaje, ui::vbCritical, kTituloAviso);
}

void FrmCuotas::CampoValida(QWidget& campo) {
    hayError_ = false;
    auto* caja = qobject_cast<QLineEdit*>(&campo);
    if (!caja) return;
    if (items::DataFieldIgual(caja, "CUOTAS")) CampoValidaCuotas(*caja);
    else if (items::DataFieldIgual(caja, "IMPORTE")) CampoValidaImporte(*caja);
}

namespace {
// A missing element of a box array is passed over; any other error is the
// operator's to retry, skip or end.
vb::Resume ErrorCampoValida(const vb::ErrObject& e) {
    if (e.Number == kFaltaElemento) return vb::Resume::Next();
    return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("CAMPO_VALIDA"));
}
}  // namespace

// A check the operator ended on an error has not passed: the focus stays.
void FrmCuotas::TerminaCheck(const vb::RoutineResult& r) {
    if (!r.completed && !r.exited) hayError_ = true;
}

void FrmCuotas::CampoValidaCuotas(QLineEdit& campo) {
    cuotasPendiente_ = false;
    const vb::RoutineResult r = vb::RunSteps(
        {
            [&] {
                const items::LecturaNumero l = items::LeeNumeroDeCampo(campo.text().toStdString(), kCampoCuotas);
                const char* mensaje =
                    l.valor && *l.valor <= Currency() ? "Debe ingresar un valor mayor a cero!!!" : nullptr;
                if (!l.valor || mensaje) {
                    planElegido_ = false;
                    Falla(mensaje ? mensaje : l.mensaje);
                    throw vb::ExitRoutine();
                }
            },
            [&] {
                if (!CuotaValida()) Falla("Cantidad de Cuotas incorrecto");
            },
        },
        ErrorCampoValida);
    TerminaCheck(r);
}

void FrmCuotas::CampoValidaImporte(QLineEdit& campo) {
    // The amount stays pending until a check passes: Aceptar checks it again
    // for as long as the amount shown is refused.
    Currency a, r;
    const vb::RoutineResult fin = vb::RunSteps(
        {
            [&] {
                const items::LecturaNumero l = items::LeeNumeroDeCampo(campo.text().toStdString(), kCampoImporte);
                if (!l.valor) {
                    Falla(l.mensaje);
                    throw vb::ExitRoutine();
                }
                a = *l.valor;
                r = gUtilGeneral().ConvierteMoneda(Campo("RECARGO")->text().toStdString());
            },
            [&] {
                const cuotas::ImportePagado p = cuotas::ChequeaImportePagado(a, r, pTotalTjt, pTotalPer, pRecargoTjt);
                if (!p.error.empty()) {
                    Falla(p.error);
                    throw vb::ExitRoutine();
                }
                if (p.recargo)
                    Campo("RECARGO")->setText(QString::fromStdString(session::FmtMoneda(*p.recargo, -1, false)));
            },
            [&] {
                // The amount shown in the station's plain form, as it was read.
                const QString plano =
                    QString::fromStdString(items::TextoDelNumero(campo.text().toStdString(), a));
                if (plano != campo.text()) campo.setText(plano);
            },
        },
        ErrorCampoValida);
    TerminaCheck(fin);
    if (fin.completed && !hayError_) importePendiente_ = false;
}

// ---- Keys and focus ----

void FrmCuotas::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == 113) {
        KeyCode = 0;
        CmdAceptar_Click();
    } else if (KeyCode == 27) {
        KeyCode = 0;
        CmdCancelar_Click();
    }
}

void FrmCuotas::txtFields_GotFocus(int Index) {
    QWidget* campo = TxtFields[static_cast<size_t>(Index)];
    if (Index == 0) cuotasAvisadas_ = false;
    dialogos::ColoresConFoco(*campo);
    campo->setProperty("CausesValidation", true);
}

void FrmCuotas::txtFields_LostFocus(int Index) { dialogos::ColoresSinFoco(*TxtFields[static_cast<size_t>(Index)]); }

void FrmCuotas::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (!items::EsTeclaNavegacion(KeyCode)) return;
    QWidget* campo = TxtFields[static_cast<size_t>(Index)];
    CampoValida(*campo);
    campo->setProperty("CausesValidation", false);
    if (!hayError_) items::AvanzarFoco(*campo);
}

void FrmCuotas::txtFields_KeyPress(int Index, int& KeyAscii) {
    vb::ResumeNext([&] { items::FiltroGeneralTeclas(*TxtFields[static_cast<size_t>(Index)], KeyAscii); });
    // Enter moved on already; it types nothing.
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmCuotas::txtFields_Validate(int Index, bool& /*Cancel*/) {
    // The amount to pay is checked by Enter only.
    QWidget* campo = TxtFields[static_cast<size_t>(Index)];
    if (Index != 1 && campo->property("CausesValidation").toBool()) {
        CampoValida(*campo);
        if (Index == 0) cuotasAvisadas_ = hayError_;
    }
}

// ---- Ending ----

void FrmCuotas::CmdAceptar_Click() {
    // Instalments never checked (or typed since), or an amount typed since its
    // check, are checked now; a refusal keeps the dialog open.
    if (!planElegido_ || cuotasPendiente_) {
        // A count refused as the focus left it for this button was told already.
        if (cuotasAvisadas_) hayError_ = true;
        else CampoValida(*Campo("CUOTAS"));
        if (hayError_ || !planElegido_) {
            Campo("CUOTAS")->setFocus();
            return;
        }
    }
    if (importePendiente_) {
        CampoValida(*Campo("IMPORTE"));
        if (hayError_) {
            Campo("IMPORTE")->setFocus();
            return;
        }
    }
    pAceptar = true;
    pRecargoTjt = gUtilGeneral().ConvierteMoneda(Campo("RECARGO")->text().toStdString());
    Termina(Accepted);
}

void FrmCuotas::CmdCancelar_Click() {
    pRecargoTjt = Currency();
    pAceptar = false;
    Termina(Rejected);
}

void FrmCuotas::closeEvent(QCloseEvent* e) {
    pRecargoTjt = Currency();
    pAceptar = false;
    FormularioBase::closeEvent(e);
}

}  // namespace vouchers
