// Shared numbering between voucher types, the sub-diary of a type and the
// next accounting-entry number.
#include <optional>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/numbering/statements.h"

namespace vouchers::numeracion {

using platform::text::Trim;

// The setting is looked up by the trimmed type, so "FCC " and "FCC" both read "NUM_FCC".
std::string ObtieneTCNumeracion(const std::string& TC) {
    const std::string tipo = Trim(session::Cfg("NUM_" + Trim(TC), "DATOS"));
    return tipo.empty() ? TC : tipo;
}

// Both recordsets and the result live outside the steps, so they are closed and the result is
// returned whichever step ends the routine.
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
                // ExitRoutine skips the next step, which reads a field and so needs a current row.
                if (!comprobante.Eof()) return;
                resultado = "    ";
                throw vb::ExitRoutine();
            },
            [&] {
                const ado::Value& codigo = comprobante("Subdiario").GetValue();
                // A Null sub-diary is raised as an error instead of being searched for as text, so
                // it reaches the handler below.
                if (codigo.IsNull()) throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
                db.AbrirRecordset(sql::Subdiario(codigo.AsText()), subdiario);
                // The second query only confirms that the code exists; the value returned comes
                // from the first recordset.
                resultado = subdiario.Eof() ? std::string("    ") : database::TextoNoNulo(comprobante("Subdiario"));
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ObtieneTipoRegCont$"); });
    db.CierraRecordset(comprobante);
    db.CierraRecordset(subdiario);
    return resultado;
}

// One INSERT computes and records the number, then a second query reads it back inside the same
// transaction. Both share `condicion`, so the row read belongs to the series just written.
int32_t TomaNumeroAsiento(const ado::Value& MesOperativo, const ado::Value& Periodo, const ado::Value& TipoReg,
                          const ComprobanteAsiento* Comprobante, const std::string& Rutina) {
    auto& db = database::gDBPrincipal();
    // Month and period go into the SQL without quotes, hence the conversion to whole numbers
    // first.
    const long mes = texto::EnteroInicial(MesOperativo.AsText());
    const long periodo = texto::EnteroInicial(Periodo.AsText());
    const std::string tipo = Trim(TipoReg.AsText());
    const std::string condicion = sql::CondicionRegistro(tipo, periodo);
    std::optional<sql::ComprobanteDeAsiento> cpte;
    if (Comprobante)
        cpte = sql::ComprobanteDeAsiento{platform::suite::gUtilGeneral().AnchoFijo(Trim(Comprobante->TC), 4),
                                         Comprobante->Sucursal, Comprobante->Numero, Comprobante->Letra, {}};
    // Each turn is one full attempt. The inner block closes before the error is handled, so an own
    // transaction has ended by the time the box asks for an answer.
    for (;;) {
        long long numero = 0;
        std::optional<vb::ErrObject> error;
        {
            // Alone, the number is taken and recorded in a transaction of its
            // own, which no box holds open.
            const bool propia = !db.gCnn.InTransaction();
            // Declaration order matters: destruction runs backwards, so the recordset goes first,
            // then the transaction, and `sinCajas` last.
            std::optional<database::SinCajasAcotado> sinCajas;
            std::optional<database::TransaccionAcotada> transaccion;
            ado::Recordset rs;
            try {
                db.gCnn.GetErrors().Clear();
                if (propia) {
                    sinCajas.emplace(db);
                    transaccion.emplace(db);
                }
                db.EjecutaConsultaSQL(sql::TomaNumeroDeAsiento(mes, periodo, tipo, condicion, cpte ? &*cpte : nullptr));
                texto::FallaSiNoCorrio(db);
                db.AbrirRecordset(sql::NumeroTomado(mes, condicion), rs, db.gCnn);
                texto::FallaSiNoCorrio(db);
                if (!rs.Eof() && !rs("NRO_ASIENTO").GetValue().IsNull()) numero = rs("NRO_ASIENTO").GetValue().ToInt();
                db.CierraRecordset(rs);
                // No row or a Null leaves `numero` at 0. Throwing here comes before Confirma, so
                // an own transaction is not confirmed without a number.
                if (numero <= 0) throw vb::Error(vb::err::kInvalidProcedureCall, "No se pudo tomar el numero de asiento");
                if (transaccion) transaccion->Confirma();
            } catch (...) {
                // Unwinding exceptions pass straight through; the others are kept in `error` for
                // the handler after the block.
                vb::RethrowIfUnwind();
                error = vb::CurrentError(std::current_exception());
            }
        }
        if (!error) return static_cast<int32_t>(numero);
        if (db.TratamientoErrores(*error, {}, Rutina) != vb::kAnswerRetry) return 0;
    }
}

int32_t ValidaTCRegistraciones(const ado::Value& MesOperativo, const ado::Value& Periodo, const ado::Value& TipoReg) {
    return TomaNumeroAsiento(MesOperativo, Periodo, TipoReg, nullptr, "ValidaTCRegistraciones");
}

}  // namespace vouchers::numeracion
