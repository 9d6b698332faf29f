// The voucher action row: one row of V_MV_CPTEACCIONES per change made to a
// voucher, built for the caller's batch or run at once.
#include <optional>
#include <cstdint>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/cmn_cptes/voucher_load.h"

namespace vouchers {

namespace fila_acciones {

using platform::text::Trim;

constexpr long kTipoNoCoincide = 13;

// The complement as the whole number the row stores: "0" when empty; nothing
// when it is not a whole number of the column's range.
std::optional<std::string> ComplementoEntero(const std::string& complemento) {
    if (Trim(complemento).empty()) return "0";
    return carga::ComplementoEntero(complemento);
}

// The station's clock to the minute.
std::string MinutoEstacion() {
    const auto a = ado::DateTime::Now().ToParts();
    return ado::DateTime::FromParts(a.year, a.month, a.day, a.hour, a.minute, 0).ToSqlDateTime();
}

}  // namespace fila_acciones

void ClsCmnCptes::ActualizaBuchon(std::string& TC, std::string& IdComprobante, std::string& IdComplemento,
                                  bool& EsNuevo, bool& EsModificacion, bool& SoloArmar, std::string& Sentencia,
                                  double& /*NroAsiento*/, std::string& Cuenta, std::string& ProcesoLote) {
    using platform::text::Trim;
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();

    const auto complemento = fila_acciones::ComplementoEntero(IdComplemento);
    if (!complemento) {
        db.TratamientoErrores(vb::ErrObject{fila_acciones::kTipoNoCoincide, "Type mismatch", {}}, {},
                              "ActualizaBuchon");
        return;
    }

    auto& pares = session::gParesCampoValor();
    std::string sentencia;
    vb::RunStepsResumeNext({
        [&] { pares.assign(11, session::ParCampoValor{}); },
        [&] { pares.at(0) = {"TC", db.SQLTexto(util.AnchoFijo(Trim(TC), 4))}; },
        [&] { pares.at(1) = {"IdComprobante", db.SQLTexto(IdComprobante)}; },
        [&] { pares.at(2) = {"IdComplemento", *complemento}; },
        [&] { pares.at(3) = {"Tipo_accion", EsNuevo ? "'A'" : EsModificacion ? "'M'" : "'B'"}; },
        [&] { pares.at(4) = {"FECHAHORA", db.SQLTexto(fila_acciones::MinutoEstacion())}; },
        [&] { pares.at(5) = {"Usuario", db.SQLTexto(database::gUsuarioSistema())}; },
        [&] { pares.at(6) = {"PC", db.SQLTexto(platform::suite::gInfoSistema().NombreEquipo())}; },
        [&] { pares.at(7) = {"SYSTEMUSER", db.SQLTexto(database::NombreEjecutable())}; },
        [&] {
            pares.at(8) = {"Proceso", db.SQLTexto(util.LargoMaximo(
                                          Trim(database::NombreEjecutable()) + " " + session::gParametroAdicional, 255))};
        },
        [&] { pares.at(9) = {"ProcesoLote", db.SQLTexto(Trim(util.LargoMaximo(Trim(ProcesoLote), 25)))}; },
        [&] { pares.at(10) = {"Cuenta", db.SQLTexto(Trim(util.LargoMaximo(Trim(Cuenta), 15)))}; },
        [&] {
            sentencia = " INSERT INTO V_MV_CPTEACCIONES ";
            session::ArmaValores(sentencia, pares, true);
        },
        [&] {
            if (SoloArmar)
                Sentencia = sentencia;
            else
                db.EjecutaConsultaSQL(sentencia);
        },
        [&] {
            // The data layer leaves a refusal to its caller: it is told in the
            // data layer's error box, and the row is missing.
            if (SoloArmar || !db.UltimaSentenciaFallo()) return;
            const ado::Errors& errores = db.gCnn.GetErrors();
            const vb::ErrObject e = errores.Count() > 0
                                        ? vb::ErrObject{errores[0].nativeError, errores[0].description, errores[0].source}
                                        : vb::ErrObject{5, "No se pudo grabar la accion del comprobante", {}};
            db.TratamientoErrores(e, {}, "ActualizaBuchon");
        },
    });
}

}  // namespace vouchers
