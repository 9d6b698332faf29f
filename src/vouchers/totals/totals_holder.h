// FrmMvVentasTotales: the totals holder through which clsTotales shows a
// voucher's totals in the sales totals window and takes back what the
// operator settles there. The interface is what the class uses of that window:
// its 96 values (each stored and returned as last written; writing one changes
// no other), five methods, the form operations, and what the class shows in
// the window's boxes and reads back from them as plain values: the holder
// needs no control, and the window copies those values into its own.
// FormularioTotales (totals_holder_form.h) is this system's holder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace vouchers {

namespace totales {
using Texto = std::string;
using Logico = bool;
using Entero = int16_t;
using Importe = ado::Currency;
using Doble = double;
}  // namespace totales

// The holder's values in the order of their accessors: X(name, type).
#define QUENDARIL_VALORES_TOTALES(X) \
    X(pCtaPercepcionesOtras, Texto) \
    X(PEnControladorFiscal, Logico) \
    X(pesModificacion, Logico) \
    X(pIdPercepIVA, Texto) \
    X(pIdPercepIB, Texto) \
    X(pNoHabilitarMediosDePago, Logico) \
    X(pEsProveedores, Logico) \
    X(pEsFacturaContado, Logico) \
    X(pTipoCpte, Texto) \
    X(pModoPedido, Entero) \
    X(pParcial, Importe) \
    X(pTotalCobrarComanda, Importe) \
    X(pCotizacion, Importe) \
    X(MpNombreEfectivo, Texto) \
    X(MpNombreTarjeta, Texto) \
    X(apTC, Texto) \
    X(apCpte, Texto) \
    X(pDescuento, Doble) \
    X(pDescuento1, Doble) \
    X(pDescuento2, Doble) \
    X(pDescuento3, Doble) \
    X(pImporteFCAnticipo, Importe) \
    X(pImporteDescuento, Importe) \
    X(pImporteDescuento1, Importe) \
    X(pImporteDescuento2, Importe) \
    X(pImporteDescuento3, Importe) \
    X(pSubtotal, Importe) \
    X(pAlicIVA, Texto) \
    X(pAlicIVARec, Texto) \
    X(pAlicIVA1, Texto) \
    X(pAlicIVA2, Texto) \
    X(pAlicIVA3, Texto) \
    X(pImporteIVA, Importe) \
    X(pImporteIVARec, Importe) \
    X(pImporteIVA2, Importe) \
    X(pImporteIVA3, Importe) \
    X(pPercepcionOTRAS, Importe) \
    X(pPercepcionIVA, Importe) \
    X(pPercepcionIBrutos, Importe) \
    X(pPercepcionGan, Importe) \
    X(pImpuestoInterno, Importe) \
    X(pimpuestoITC, Importe) \
    X(pNetoGravado, Importe) \
    X(pNetoGravado1, Importe) \
    X(pNetoGravado2, Importe) \
    X(pNetoGravado3, Importe) \
    X(pNetoNoGravado, Importe) \
    X(pTotal, Importe) \
    X(pNetoGravado1CDto, Importe) \
    X(pNetoGravado2CDto, Importe) \
    X(pNetoGravado3CDto, Importe) \
    X(pCondicionIVA, Texto) \
    X(pAcepto, Logico) \
    X(pServiciosSinIVA, Importe) \
    X(pRepuestosSinIVA, Importe) \
    X(pOtrosSinIVA, Importe) \
    X(pCargoMediosDePago, Logico) \
    X(pImprimirRecibo, Logico) \
    X(PorcMDescuento1, Doble) \
    X(PorcMDescuento2, Doble) \
    X(PorcMDescuento3, Doble) \
    X(PorcMDescuento4, Doble) \
    X(PorcMDescuento5, Doble) \
    X(ImpMDescuento1, Importe) \
    X(ImpMDescuento2, Importe) \
    X(ImpMDescuento3, Importe) \
    X(ImpMDescuento4, Importe) \
    X(ImpMDescuento5, Importe) \
    X(mTotalDebitos, Importe) \
    X(mTotalCobrado, Importe) \
    X(mTotalCreditos, Importe) \
    X(mTotalDescuentos, Importe) \
    X(mTotalRetGan, Importe) \
    X(mTotalRetIB, Importe) \
    X(mTotalRetIVA, Importe) \
    X(mTotalRetOTRAS, Importe) \
    X(mTotalAnticipo, Importe) \
    X(pImporteIvaServicios, Importe) \
    X(pImporteIvaInsumos, Importe) \
    X(pImporteIvaOtrosC, Importe) \
    X(pNetoGravadoServicios, Importe) \
    X(pNetoGravadoInsumos, Importe) \
    X(pNetoGravadoOtrosC, Importe) \
    X(pNetoNOGravadoServicios, Importe) \
    X(pNetoNOGravadoInsumos, Importe) \
    X(pNetoNOGravadoOtrosC, Importe) \
    X(pFechaCpte, Texto) \
    X(pTotalManual, Logico) \
    X(pTieneTasaIVADiferencial, Logico) \
    X(YaPaso, Logico) \
    X(TcCtrol, Texto) \
    X(scCuotas, Entero) \
    X(esSolicitudCredito, Logico) \
    X(scImporte, Importe) \
    X(EnvioEmail, Logico) \
    X(IvaComputable, Logico)

// The values of a holder, all at 0, "" or false when it is made.
struct ValoresTotales {
#define QUENDARIL_VALOR_TOTALES(nombre, tipo) totales::tipo nombre{};
    QUENDARIL_VALORES_TOTALES(QUENDARIL_VALOR_TOTALES)
#undef QUENDARIL_VALOR_TOTALES
    bool operator==(const ValoresTotales&) const = default;
};

class FrmMvVentasTotales {
public:
    virtual ~FrmMvVentasTotales() = default;

    // ---- Values: h.pTotal() reads, h.pTotal(x) writes ----
#define QUENDARIL_ACCESOR_TOTALES(nombre, tipo)                             \
    const totales::tipo& nombre() const { return valores_.nombre; }         \
    void nombre(const totales::tipo& v) { valores_.nombre = v; }
    QUENDARIL_VALORES_TOTALES(QUENDARIL_ACCESOR_TOTALES)
#undef QUENDARIL_ACCESOR_TOTALES
    const ValoresTotales& Valores() const { return valores_; }

    // The voucher's exact grand total, a value a holder may or may not declare:
    // one that does not raises vb::Error 438 and keeps nothing.
    virtual void pTotalExacto(const ado::Currency& Importe);

    // ---- Methods ----
    // The totals computed from the values handed over (hidden-totals mode).
    virtual void CalcularTotales(bool& CalcularIVA, bool& ReCalcularNeto) = 0;
    virtual void InicializaGrids() = 0;
    virtual void MediosPagoDefault() = 0;
    // In place of the display: leaves in every value and box what the window
    // would have settled from the values handed over.
    virtual void ObtieneTotales(ado::Value& lerror) = 0;
    virtual void ActualizarPagoEnDestino() = 0;

    // ---- Form operations ----
    // Modal 1: shown modally through the operator seam, back when the display
    // ends (pAcepto says whether the operator accepted); 0: shown and back at once.
    virtual void Show(int Modal = 0) = 0;
    virtual void Hide() = 0;
    virtual void Unload() = 0;
    // True while the holder is on the screen.
    virtual bool Visible() const = 0;

    // ---- What the class shows in the window's boxes and reads back ----
    // Set by the class before a display or ObtieneTotales; the window copies
    // it into its controls then.
    struct Presentacion {
        // The first tab (the totals' own) shown.
        bool pestanaTotales = true;
        // The user's discount right over the fields "PorcentDescuento",
        // "ImpDescuento", "AlicIva", "AlicIvaRec" and "AlicIva2" (those the
        // window has); unset: each as it was.
        std::optional<bool> camposDescuento;
        // The text of the "AlicIVA" field; unset: as it was.
        std::optional<std::string> textoAlicIVA;
        bool operator==(const Presentacion&) const = default;
    };
    Presentacion presentacion;

    // The window's five total boxes as amounts, as their texts read, and its
    // "don't carry the discount to costs" box (any mark but clear is on).
    struct Cajas {
        ado::Currency debitos, cobrado, creditos, descuentos, anticipo;
        bool noPasarACosto = false;
        bool operator==(const Cajas&) const = default;
    };
    // What the boxes hold when the class reads them back; a holder without
    // controls answers `cajas` as last written.
    virtual Cajas LeeCajas() { return cajas; }
    Cajas cajas;

protected:
    ValoresTotales valores_;
};

// How clsTotales makes its holder on first use: this system's FormularioTotales
// unless replaced (tests put a scripted holder here). An empty hook is the
// default again. The default is the window's: NuevoFrmMvVentasTotales lives
// with it (totals_holder_form.cpp).
using CreacionTotales = std::function<std::unique_ptr<FrmMvVentasTotales>()>;
CreacionTotales& CreaFrmMvVentasTotales();
std::unique_ptr<FrmMvVentasTotales> NuevoFrmMvVentasTotales();

}  // namespace vouchers
