// Totalizar: the voucher's totals from its three line grids, its steps run in
// order on one set of running totals under one error handler; and the two
// amounts read through it in totals-only mode.
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_holder.h"
#include "vouchers/totals/totals_scans.h"

#include <utility>
#include <vector>

#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"

namespace vouchers {

using ado::Currency;

void clsTotales::Totalizar(platform::ui::GrillaCeldas* MSFlexGrid1, platform::ui::GrillaCeldas* MSFlexGrid2,
                           platform::ui::GrillaCeldas* MSFlexGrid3, const std::string& CondIVACliente,
                           const std::string& Letra, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros,
                           bool MuestraFormTotales, const std::string& Proveedor, const std::string& CondicionCpra,
                           bool SoloTotalizar, const std::string& IDPercIB, const std::string& IdPercIVA,
                           bool* Totalmanual, const std::string& TcCtrol, const std::string& Sucursal,
                           bool TotalizaTarjeta, std::function<void()> DejaCorrerEventos) {
    ArgsTotalizar a{MSFlexGrid1,   MSFlexGrid2, MSFlexGrid3,   CondIVACliente,     Letra,
                    ExIvaServicios, ExIvaArticulos, ExIvaOtros, MuestraFormTotales, Proveedor,
                    CondicionCpra, SoloTotalizar, IDPercIB,    IdPercIVA,          Totalmanual && *Totalmanual,
                    TcCtrol,       Sucursal,    TotalizaTarjeta, std::move(DejaCorrerEventos)};
    TotalesEnCurso w;

    // The results of totals-only and card modes.
    auto resultados = [&] {
        mTotal = w.TotalGeneral();
        mServiciosSinIVA = RedondeoMoneda(w.TotServiciosSinIVA);
        mRepuestosSinIVA = RedondeoMoneda(w.TotRepuestosSinIVA);
        mOtrosSinIVA = RedondeoMoneda(w.TotOtrosSinIVA);
        mAlicIVA = session::FmtMoneda(Currency::FromDouble(w.AlicuotaTasa1), -1);
        mTotalDebitos = mTotal;
    };

    const std::vector<vb::Step> pasos = {
        [&] {
            for (Currency* m : {&mTotalM3, &mTotalBL, &mTotalKG, &mPorcentajeRetGan, &mPorcentajeRetIB,
                                &mPorcentajeRetIVA, &mImporteIVAInsumos, &mImporteIVAOtros})
                *m = Currency();
            w = TotalesEnCurso();
        },
        [&] {
            mImprimirRecibo = false;
            if (a.MuestraFormTotales) mTienePagos = false;
        },
        [&] {
            auto& h = FrmMvVTotales();
            h.apTC(apTC);
            h.apCpte(apCpte);
            h.pCondicionIVA(a.CondIVACliente);
        },
        [&] { SumaTareas(*this, a, w); },
        [&] { SumaArticulos(*this, a, w); },
        [&] { SumaOtrosConceptos(*this, a, w); },
        [&] { CalculaPercepciones(*this, a, w); },
        [&] {
            if (a.SoloTotalizar) {
                resultados();
                mNetoGravado = w.TotNetoGravado;
                mNetoNoGravado = w.TotNetoNoGravado;
                throw vb::ExitRoutine();
            }
            if (a.TotalizaTarjeta) {
                resultados();
                mTotalCobrarComanda = mTotal;
            }
        },
        [&] {
            // The scans' own-rate flag goes to the holder as they left it.
            w.DecimalesTotales = platform::text::IEquals(a.Letra, "B") ? 4 : -1;
            w.DelLibro = mTotal == Currency() && mEsProveedores && mEsModificacion;
        },
        [&] { LeeLibroIVACompras(*this, a, w); },
        [&] { AplicaTotalesExternos(*this, a, w); },
        [&] { EntregaAlSostenedor(*this, a, w); },
        [&] { CondicionesProveedor(*this, a); },
        [&] { DerechosDeDescuento(*this, a, w); },
        [&] { IntercambioConVentana(*this, a, w); },
    };
    // The steps that sum the lines, the perceptions and the results: a failure
    // there that is not retried leaves, for the rest would hand on a part of
    // the voucher as its total.
    constexpr std::size_t kPrimeraSuma = 3, kResultados = 7;
    mTotalIncompleto = false;
    vb::RunSteps(pasos, [&](const vb::ErrObject& e, std::size_t paso) -> vb::Resume {
        const vb::Resume r = session::RegistraError(e, 18, std::string("Totalizar"));
        if (paso < kPrimeraSuma || paso > kResultados || r.kind() == vb::Resume::Kind::Retry) return r;
        mTotalIncompleto = true;
        return vb::Resume::Leave();
    });
    if (Totalmanual) *Totalmanual = a.Totalmanual;
}

Currency clsTotales::ObtieneImporte(platform::ui::GrillaCeldas* MSFlexGrid1, platform::ui::GrillaCeldas* MSFlexGrid2,
                                    platform::ui::GrillaCeldas* MSFlexGrid3, const std::string& CondIVACliente,
                                    const std::string& Letra, const std::string& IDPercIB,
                                    const std::string& IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos,
                                    bool ExIvaOtros) {
    Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondIVACliente, Letra, ExIvaServicios, ExIvaArticulos,
              ExIvaOtros, false, "NOENVIADO", {}, true, IDPercIB, IdPercIVA, nullptr, {}, {}, false);
    // A total that is not whole is no total: the caller gets 0, the members
    // keep what the steps left in them.
    return mTotalIncompleto ? Currency() : mTotal;
}

Currency clsTotales::ObtieneImporteNeto(platform::ui::GrillaCeldas* MSFlexGrid1, platform::ui::GrillaCeldas* MSFlexGrid2,
                                        platform::ui::GrillaCeldas* MSFlexGrid3, const std::string& CondIVACliente,
                                        const std::string& Letra, const std::string& IDPercIB,
                                        const std::string& IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos,
                                        bool ExIvaOtros) {
    ObtieneImporte(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondIVACliente, Letra, IDPercIB, IdPercIVA, ExIvaServicios,
                   ExIvaArticulos, ExIvaOtros);
    return mTotalIncompleto ? Currency() : mNetoGravado + mNetoNoGravado;
}

}  // namespace vouchers
