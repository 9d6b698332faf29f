/*
 * Prepares the state from which a voucher's totals are computed: cached settings, VAT rates and
 * zeroed results. The constructor reads the settings once, while VerAlicIVA looks the rates up
 * again on each call, using mUnegocio and mEsProveedores as they then stand. Code that changes
 * either member must call it again before relying on gAlicIVA or gAlicIvaRec. The totals holder is
 * created on first use and lives until it is released or the object ends.
 */
#include "vouchers/totals/totals.h"

#include <cmath>

#include "database/db_dll.h"
#include "vouchers/totals/totals_holder.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "platform/util/text.h"

namespace vouchers {
namespace {

using ado::Currency;

bool ProgramaEs(const char* nombre) { return platform::text::IEquals(database::NombreEjecutable(), nombre); }

double Tasa(const std::string& clave) {
    return platform::suite::gUtilGeneral().ConvierteMoneda(session::Cfg(clave)).ToDouble();
}

}  // namespace

clsTotales::clsTotales() {
    mUsaMultiplesDescuentosCompras = session::CfgSi("UsaMultiplesDescuentosCompras");
    mSolapaOConceptos = session::Cfg("SolapaOConceptos");
    mPreciosFinalesPerc = session::CfgSi("PreciosFinalesPerc");
    mPreciosFinalesNeto = session::CfgSi("PreciosFinalesNeto");
    VerAlicIVA();
    MpNombreEfectivo.clear();
    MpNombreTarjeta.clear();
}

// Defined here because the header only forward-declares the holder's class, and unique_ptr needs
// the complete type to delete it.
clsTotales::~clsTotales() = default;

FrmMvVentasTotales& clsTotales::FrmMvVTotales() {
    if (!holder_) holder_ = NuevoFrmMvVentasTotales();
    return *holder_;
}

void clsTotales::LiberaFrmMvVTotales() { holder_.reset(); }

void clsTotales::Inicializa() {
    VerAlicIVA();
    // A result amount left out of this list would carry over into the next voucher.
    for (Currency* importe :
         {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1, &mImporteDescuento2, &mImporteDescuento3,
          &mSubtotal, &mImporteIVA, &mImporteIVARec, &mImporteIVA2, &mImporteIVA3, &mImporteNetoDelIVA,
          &mImporteNetoDelIVA1, &mImporteNetoDelIVA2, &mImporteNetoDelIVA3, &mImporteIVAInsumos, &mImporteIVAOtros,
          &mPercepcionIVA, &mPercepcionOTRAS, &mPercepcionIBrutos, &mPercepcionGanancias, &mRetencionGanancias,
          &mImpuestoInterno, &mImpuestoITC, &mNetoGravado, &mNetoNoGravado, &mNetoNOGravadoInsumos, &mTotal,
          &mServiciosSinIVA, &mRepuestosSinIVA, &mOtrosSinIVA, &mTotalM3, &mTotalBL, &mTotalKG})
        *importe = Currency();
    mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
    mCtaPercepcionesOTRAS.clear();
}

void clsTotales::VerAlicIVA() {
    auto& util = platform::suite::gUtilGeneral();
    bool porUnidad = false;
    const std::string unidad = platform::text::Trim(mUnegocio);
    if (!unidad.empty()) {
        auto& db = database::gDBPrincipal();
        ado::Recordset rs;
        // The unit's own condition applies only when the unit exists and has a Cuit; unit "01"
        // then reads CONDICIONIVA_UN_01.
        if (db.ExisteEnTabla("v_ta_unidadNegocio", util.AnchoFijo(mUnegocio, 4), "codigo", &rs, 8, {}, true))
            porUnidad = !util.ValorNoNulo(rs("Cuit")).AsText().empty();
        db.CierraRecordset(rs);
    }
    mCondicionIvaEmpresa = porUnidad ? platform::text::Trim(session::Cfg("CONDICIONIVA_UN_" + unidad))
                                     : session::Cfg("CONDIVAEMPRESA");

    gAlicIVA = Tasa("PIVA");
    gAlicIvaRec = Tasa("PIVARec");

    const double condicion = platform::suite::LecturaNumerica(mCondicionIvaEmpresa);
    // Conditions 5 and 7 bring both rates to 0, unless mEsProveedores or the named program
    // restores them.
    if (condicion == 5 || condicion == 7) {
        gAlicIVA = 0;
        gAlicIvaRec = 0;
        if (ProgramaEs("Drumesta") || mEsProveedores) {
            gAlicIVA = Tasa("PIVA");
            gAlicIvaRec = Tasa("PIVAREC");
        }
    }
}

}  // namespace vouchers
