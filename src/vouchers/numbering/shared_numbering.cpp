// Shared numbering between voucher types, the sub-diary of a type and the
// next accounting-entry number.
#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {

using platform::text::Trim;

std::string ObtieneTCNumeracion(const std::string& TC) {
    const std::string tipo = Trim(session::Cfg("NUM_" + Trim(TC), "DATOS"));
    return tipo.empty() ? TC : tipo;
}

std::string ObtieneTipoRegCont(std::string& TC) {
    auto& db = database::gDBPrincipal();
    ado::Recordset comprobante;
    ado::Recordset subdiario;
    std::string resultado;
    vb::RunSteps(
        {
            [&] {
                db.AbrirRecordset(sql::SubdiarioDelComprobante(platform::suite::gUtilGeneral().AnchoFijo(Trim(TC))),
                                  comprobante);
            },
            [&] {
                if (!comprobante.Eof()) return;
                resultado = "    ";
                throw vb::ExitRoutine();
            },
            [&] {
                const ado::Value& codigo = comprobante("Subdiario").GetValue();
                if (codigo.IsNull()) throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
                db.AbrirRecordset(sql::Subdiario(codigo.AsText()), subdiario);
                resultado = subdiario.Eof() ? std::string("    ") : database::TextoNoNulo(comprobante("Subdiario"));
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ObtieneTipoRegCont$"); });
    db.CierraRecordset(comprobante);
    db.CierraRecordset(subdiario);
    return resultado;
}

int32_t ValidaTCRegistraciones(const ado::Value& MesOperativo, const ado::Value& Periodo, const ado::Value& TipoReg) {
    auto& db = database::gDBPrincipal();
    ado::Recordset maximo;
    ado::Recordset centro;
    long mes = 0;
    std::string condicion;
    long long numero = 1;
    const auto completo = vb::RunSteps(
        {
            [&] {
                mes = texto::EnteroInicial(MesOperativo.AsText());
                condicion = sql::CondicionRegistro(Trim(TipoReg.AsText()), texto::EnteroInicial(Periodo.AsText()));
            },
            [&] {
                db.AbrirRecordset(sql::MaximoRegistro(mes, condicion), maximo, db.gCnn);
                numero = 1;
                if (!maximo.Eof() && !maximo("NRO_ASIENTO").GetValue().IsNull())
                    numero = maximo("NRO_ASIENTO").GetValue().ToInt() + 1;
                db.CierraRecordset(maximo);
            },
            [&] {
                db.AbrirRecordset(sql::RegistroEnCentroDeCosto(mes, condicion, static_cast<long>(numero)), centro,
                                  db.gCnn);
                if (centro.Eof() || centro("NRO_ASIENTO").GetValue().IsNull()) return;
                db.AbrirRecordset(sql::MaximoCentroDeCosto(mes, condicion), maximo, db.gCnn);
                if (!maximo.Eof() && !maximo("NRO_ASIENTO").GetValue().IsNull())
                    numero = maximo("NRO_ASIENTO").GetValue().ToInt() + 1;
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ValidaTCRegistraciones"); });
    db.CierraRecordset(maximo);
    db.CierraRecordset(centro);
    return completo.completed ? static_cast<int32_t>(numero) : 0;
}

}  // namespace vouchers::numeracion
