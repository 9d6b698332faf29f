// The field check of both item windows: entry, dispatch by the column the
// control is bound to through the window's table, the common tail, the
// message step and the error step. Branches are members named
// CampoValida_<column>; the standard window's table is below.
#include "items/window/validation.h"

#include <QCheckBox>
#include <QPointer>
#include <QTimer>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/article_lookup.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

vb::ErrorHandler ManejadorCampoValida() {
    return [](const vb::ErrObject& e) -> vb::Resume { return platform::suite::gUtilGeneral().DialogoError(e); };
}

const std::vector<FrmMA_Articulos::FilaRamaCampoValida>& FrmMA_Articulos::RamasCampoValida() {
    using F = FrmMA_Articulos;
    auto R = [](void (F::*rama)(ValidacionCampo&)) { return Rama(rama); };
    static const std::vector<FilaRamaCampoValida> tabla = {
        {{"IDArticulo"}, R(&F::CampoValida_IDArticulo)},
        {{"CuentaProveedor"}, R(&F::CampoValida_CuentaProveedor)},
        {{"CuentaContable", "CuentaContableC"}, R(&F::CampoValida_CuentaContable)},
        {{"Costo"}, R(&F::CampoValida_Costo)},
        {{"PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8", "IMPUESTOS"},
         R(&F::CampoValida_Precio)},
        {{"UTL_P1", "UTL_P2", "UTL_P3", "UTL_P4", "UTL_P5", "UTL_P6", "UTL_P7", "UTL_P8"}, R(&F::CampoValida_UtlP)},
        {{"TasaIVA"}, R(&F::CampoValida_TasaIVA)},
        {{"descripcion"}, R(&F::CampoValida_Descripcion)},
        {{"INSUMO_Descripcion"}, R(&F::CampoValida_InsumoDescripcion)},
        {{"INSUMO_IDArticulo"}, R(&F::CampoValida_InsumoIDArticulo)},
        {{"INSUMO_IDUnidad"}, R(&F::CampoValida_InsumoIDUnidad)},
        {{"INSUMO_ClasePr"}, R(&F::CampoValida_InsumoClasePr)},
        {{"INSUMO_Cantidad"}, R(&F::CampoValida_InsumoCantidad)},
        {{"IdUnidad"}, R(&F::CampoValida_UnidadArticulo)},
        {{"PoliticaPrecios"}, R(&F::CampoValida_PoliticaPrecios)},
        {{"TAREA_IDArticulo"}, R(&F::CampoValida_TareaIDArticulo)},
        {{"TAREA_MINUTOS"}, R(&F::CampoValida_TareaMinutos)},
        {{"TAREA_SEGUNDOS"}, R(&F::CampoValida_TareaSegundos)},
        {{"IDFAMILIA"}, R(&F::CampoValida_IDFamilia)},
        {{"UTILIDAD"}, R(&F::CampoValida_Utilidad)},
        {{"UD_CPRA", "UD_STOCK", "UD_TTE"}, R(&F::CampoValida_UnidadesDeTrabajo)},
        {{"UMCB1", "UMCB2", "UMCB3", "UMCB4"}, R(&F::CampoValida_UnidadCodigoBarra)},
        {{"CoefCpra", "CoefStk", "CoefTTe"}, R(&F::CampoValida_Coeficientes)},
        {{"CoefEAN1", "CoefEAN2", "CoefEAN3", "CoefEAN4"}, R(&F::CampoValida_CoefEAN)},
        {{"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3", "CodigoBarra4"},
         R(&F::CampoValida_CodigosBarra)},
        {{"DTO1", "DTO2", "DTO3", "DTO4", "DTO5", "REC1", "REC2", "REC3"}, R(&F::CampoValida_Descuentos)},
        {{"CodigoArtProveedor"}, R(&F::CampoValida_CodigoArtProveedor)},
        {{"IdRubro"}, R(&F::CampoValida_IdRubro)},
        {{"NLCCuentaProveedor"}, R(&F::CampoValida_NLCCuentaProveedor)},
    };
    return tabla;
}

namespace {

FrmArticulosBase::RamaCampoValida RamaDe(const std::vector<FrmArticulosBase::FilaRamaCampoValida>& tabla,
                                         const std::string& columna) {
    for (const auto& fila : tabla)
        for (const std::string& nombre : fila.columnas)
            if (IEquals(nombre, columna)) return fila.rama;
    return nullptr;
}

std::string TagDe(const QWidget* control) { return control->property("Tag").toString().toStdString(); }

}  // namespace

bool FrmArticulosBase::BuscaArticuloPorCodigo(std::string& codigo) {
    std::string descripcion, unidad, lote;
    bool directo = true;
    double cantidad = 0;
    ado::Currency importe;
    int aviso = 0;
    return items::ExisteArticulo(codigo, rcsArticulo, false, directo, descripcion, "", unidad, "", cantidad, importe,
                                 lote, "", aviso);
}

bool FrmArticulosBase::PoliticaDelCampo(ValidacionCampo& v, const std::function<void()>& paso) {
    if (platform::text::Trim(TextoCampo("PoliticaPrecios")).empty()) return true;
    if (!database::gDBPrincipal().ExisteEnTabla("v_ta_politicaprecios", v.valor, "codigo")) {
        Rechaza(v, "La Politica informada no existe");
        return false;
    }
    paso();
    return !HayError;
}

bool FrmArticulosBase::CodigoVacio(ValidacionCampo& v) {
    if (!v.valor.empty()) return false;
    if (Grabando) {
        Rechaza(v, " Debe informar el Codigo!");
    } else {
        v.termina = true;
    }
    return true;
}

void FrmArticulosBase::ArticuloNuevo(ValidacionCampo& v) {
    if (!Grabando) {
        if (RellenarCodigo && AnchoCodigo > 0) {
            v.valor = CodigoAlAncho(Trim(TextoControl(txtFields[0])), RellenarCodigo, AnchoCodigo);
            PonTextoControl(txtFields[0], v.valor);
        }
        if (ChkLimpiar->isChecked())
            platform::ui::MsgBox("Se dará de alta un nuevo articulo", platform::ui::vbQuestion + platform::ui::vbOKOnly,
                                 "Altas");
        InicializaDetalle();
        // The new article's unit and VAT rate: the station's where the page
        // has none.
        UnidadPorDefecto(false);
        TasaIvaDeAlta();
    }
    MarcaNuevo();
}

void FrmArticulosBase::CampoValida(QWidget* control) {
    if (!control) return;
    OlvidaError();
    ValidacionCampo v;
    v.control = control;
    v.valor = Trim(TextoControl(control));
    v.columna = ColumnaDe(control);

    // Message step: the pending message, then the focus back on the control
    // (a field being left takes it back after the move). A flag left by a
    // nested check with no message of this call's own ends it quietly.
    auto pasoMensaje = [&] {
        if (!v.mensaje.empty()) {
            const std::string mensaje = v.mensaje;
            v.mensaje.clear();
            platform::ui::MsgBox(mensaje, platform::ui::vbInformation, "Aviso al operador...");
        }
        // The field the focus leaves for the refused one is not checked on
        // the way: that check would clear the refusal, and a save would go on.
        if (!validandoAlSalir_) {
            EnfocaRechazado(control);
        } else {
            QTimer::singleShot(0, this, [this, c = QPointer<QWidget>(control)] {
                if (c && c->isEnabled()) EnfocaRechazado(c);
            });
        }
        // This check's refusal stands, whatever ran while the focus moved.
        MarcaError();
    };

    // A value the field's column cannot store goes no further.
    if (!ValorAdmitido(v)) {
        MarcaError();
        pasoMensaje();
        return;
    }

    // The error step around a step of the call: 4 runs it again, 5 goes on
    // after it, any other answer fails the check. False: the call has ended.
    auto conPasoError = [&](const auto& paso) -> bool {
        for (;;) {
            try {
                paso();
                return true;
            } catch (...) {
                vb::RethrowIfUnwind();
                const vb::ErrObject e = vb::CurrentError(std::current_exception());
                if (!v.mensaje.empty()) {
                    MarcaError();
                    pasoMensaje();
                    return false;
                }
                const int respuesta = platform::suite::gUtilGeneral().DialogoError(e);
                if (respuesta == vb::kAnswerRetry) continue;
                if (respuesta == vb::kAnswerIgnore) return true;
                MarcaError();
                return false;
            }
        }
    };

    if (control->objectName() == QLatin1String("txtEditV")) {
        // The sale-grid cell: its branch, then the closing step.
        if (!conPasoError([&] { CampoValida_GrillaVentas(v); })) return;
    } else {
        // Dispatch, then the final pass's recalculation.
        if (RamaCampoValida rama = RamaDe(TablaCampoValida(), v.columna))
            if (!conPasoError([&] { (this->*rama)(v); })) return;
        if (v.termina) return;
        if (ValidacionFinal && !HayError)
            if (!conPasoError([&] { RecalculoFinal(v); })) return;
    }

    // Common tail.
    if (HayError) {
        pasoMensaje();
        return;
    }
    MuestraImporteAdmitido(control);
    if (!Trim(TagDe(control)).empty() && !Grabando) {
        try {
            VerRelacion();
        } catch (...) {
            vb::RethrowIfUnwind();
            if (platform::suite::gUtilGeneral().DialogoError(vb::CurrentError(std::current_exception())) !=
                vb::kAnswerIgnore)
                MarcaError();
        }
    }
}


}  // namespace items::ventana
