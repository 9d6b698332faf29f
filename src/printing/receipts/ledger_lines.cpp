// The ledger-line step: the current ledger line classified by its account, the
// first test that holds deciding: 1 other retentions (SUSS among them), 2-4
// IVA, IIBB and Ganancias retentions, 5 the discount, 6 cash, 7 cheques and
// banks, 8 cards, 9 DC. Retentions and the discount only add to their totals;
// the payment lines fill the row's right side. A line no test takes is passed
// over and the step starts again on the next one.
#include <string>
#include <utility>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "printing/accounting/accounts.h"
#include "printing/receipts/receipt_builder.h"
#include "printing/receipts/receipt_reads.h"
#include "printing/receipts/retention_accounts.h"
#include "session/config_store.h"

namespace printing::receipts {

using platform::text::IEquals;
using platform::text::Trim;
using platform::text::UCase;

namespace {

bool Verdadero(const ado::Value& v) {
    return !(v.IsNull() || v.IsEmpty() || v.AsText().empty()) && v.ToBool();
}

// Null reads as an error, as a conversion of a missing value does.
ado::Currency ImporteObligatorio(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) throw vb::Error(vb::err::kInvalidUseOfNull, "Uso no valido de Null");
    return v.ToCurrency();
}

}  // namespace

void ArmadoRecibo::SumaImporte(ado::Currency& total, const database::FilaLeida& linea) {
    Paso([&] { total += platform::suite::gUtilGeneral().ConvierteMoneda(Texto(linea, "IMPORTE")); });
}

void ArmadoRecibo::ColumnasImporteYMoneda(FilaRecibo& f, const database::FilaLeida& linea) {
    const std::string lado = Texto(linea, "DEBE-HABER");
    const bool niega = (IEquals(lado, "H") && (IEquals(tc_, "CB") || IEquals(tc_, "CBFP"))) ||
                       (IEquals(lado, "D") && (IEquals(tc_, "PGFP") || IEquals(tc_, "OPG") || IEquals(tc_, "PG")));
    Paso([&] {
        const ado::Currency importe = ImporteObligatorio(Valor(linea, "IMPORTE"));
        const ado::Currency firmado = niega ? -importe : importe;
        f.columna[8] = ImporteDosDecimales(firmado);
        totales_.mediosDePago += firmado;
    });
    Paso([&] { f.columna[10] = NumeroTexto(Valor(linea, "Moneda")); });
    Paso([&] { f.columna[12] = NumeroTexto(Valor(linea, "Cotizacion")); });
    // The amount in the line's own currency, unsigned.
    Paso([&] {
        const ado::Value moneda = Valor(linea, "Moneda");
        const ado::Value importe = Valor(linea, "IMPORTE");
        if (ImporteObligatorio(moneda) > ado::Currency::FromInt(1)) {
            const ado::Value cotizacion = Valor(linea, "Cotizacion");
            std::string cantidad;
            if (!(importe.IsNull() || cotizacion.IsNull() || cotizacion.IsEmpty()))
                cantidad = NumeroTexto(importe.ToCurrency() / cotizacion.ToCurrency());
            f.columna[13] = cantidad;
            f.columna[6] = "Cotiz: " + NumeroTexto(cotizacion) + " Cant: " + cantidad;
        } else {
            f.columna[13] = NumeroTexto(importe);
        }
    });
}

void ArmadoRecibo::ImporteComoSeAsento(FilaRecibo& f, const database::FilaLeida& linea) {
    Paso([&] {
        const ado::Currency importe = ImporteObligatorio(Valor(linea, "IMPORTE"));
        f.columna[8] = ImporteDosDecimales(importe);
        totales_.mediosDePago += importe;
    });
    f.columna[10] = "   1";
}

bool ArmadoRecibo::PasoAsiento(FilaRecibo& f) {
    auto& db = database::gDBPrincipal();
    for (;;) {
        const database::FilaLeida& linea = asientos_[iAsiento_];
        const std::string cuenta = Texto(linea, "CUENTA");
        std::string descripcion;

        // Start: the own-account flag, the discount account, the concept.
        bool propia = false;
        if (iDoc_ < documentos_.size() && IEquals(Texto(documentos_[iDoc_], "CUENTA"), cuenta) &&
            IEquals(cuenta, cuenta_) && !cuenta_.empty()) {
            propia = true;
        } else if (IEquals(cuenta, cuenta_)) {
            Paso([&] { propia = ValidaCuentaEfectivoRetencion("", descripcion, cuenta); });
        }
        if (!propia && IEquals(cuentaDescuento_, cuenta_)) cuentaDescuento_.clear();
        if (Trim(concepto_).empty()) concepto_ = Trim(Texto(linea, "DETALLE"));

        // 1: other retentions; an empty account lands here too.
        bool es = false;
        Paso([&] { es = IEquals(CuentaRetencionOtras(cuenta), cuenta); });
        if (es) {
            std::string clase;
            Paso([&] { clase = session::Cfg("CTA_RET_OTRA_" + cuenta); });
            SumaImporte(IEquals(clase, "SU") ? totales_.suss : totales_.otrasRetenciones, linea);
            return true;
        }
        // 2 to 4: IVA, IIBB and Ganancias retentions.
        using Busqueda = std::string (*)(const std::string&);
        const std::pair<Busqueda, ado::Currency*> retenciones[] = {
            {CuentaRetencionIVA, &totales_.retIVA},
            {CuentaRetencionIIBB, &totales_.retIIBB},
            {CuentaRetencionGanancias, &totales_.retGanancias},
        };
        for (const auto& retencion : retenciones) {
            Paso([&] { es = IEquals(retencion.first(cuenta), cuenta); });
            if (es) {
                SumaImporte(*retencion.second, linea);
                return true;
            }
        }
        // 5: the discount.
        if (IEquals(cuenta, cuentaDescuento_)) {
            SumaImporte(totales_.descuentos, linea);
            return true;
        }

        // 6: cash.
        Paso([&] { es = ValidaCuentaEfectivoRetencion("", descripcion, cuenta); });
        if (es && !propia) {
            f.columna[4] = descripcion;
            ColumnasImporteYMoneda(f, linea);
            return true;
        }

        // 7: cheques and banks. A DB account on the own account is no bank line.
        Paso([&] {
            std::string codigo = cuenta;
            es = ValidaCuentaCheques("", descripcion, cuenta) ||
                 ValidaCuentaBancariaCheques("", codigo, descripcion) ||
                 (!propia && ValidaCuentaMedioDB("", codigo, descripcion));
        });
        if (es) {
            f.columna[4] = descripcion + (Verdadero(Valor(linea, "ChPropio")) ? "(Propio)" : "");
            const std::string numero = UCase(Texto(linea, "NROCOMPROBANTEBANCARIO"));
            const std::string observaciones = Trim(Texto(linea, "tj_observaciones"));
            f.columna[5] = textoLibrador_ && !observaciones.empty()
                               ? numero + " (" + platform::suite::gUtilGeneral().ParteEntre(observaciones, "-", "/") + ")"
                               : numero;
            const std::string banco = Texto(linea, "IdBanco");
            Paso([&] { f.columna[6] = banco + "-" + db.DatosTabla("V_TA_BANCOS", banco, "DESCRIPCION", "IDBANCO").AsText(); });
            Paso([&] { f.columna[7] = FechaTexto(Valor(linea, "vencimiento")); });
            ImporteComoSeAsento(f, linea);
            return true;
        }

        // 8: cards, always shown as the payer's own.
        Paso([&] { es = !propia && ValidaCuentaTarjeta("", descripcion, cuenta); });
        if (es) {
            f.columna[4] = descripcion + "(Propio)";
            f.columna[5] = UCase(Texto(linea, "TJ_NroCupon"));
            const ado::Value socio = Valor(linea, "TJ_NroSocio");
            if (socio.IsNull() || socio.IsEmpty()) f.columna[6].reset();
            else f.columna[6] = "Socio: " + socio.AsText();
            f.columna[7] = " Nro Cuotas " + Texto(linea, "TJ_cuotas");
            ImporteComoSeAsento(f, linea);
            return true;
        }

        // 9: DC.
        Paso([&] {
            std::string codigo = cuenta;
            es = !propia && ValidaCuentaMedioDC("", codigo, descripcion);
        });
        if (es) {
            f.columna[4] = descripcion;
            ColumnasImporteYMoneda(f, linea);
            return true;
        }

        // No test holds: pass the line over.
        if (++iAsiento_ >= asientos_.size()) return false;
    }
}

}  // namespace printing::receipts
