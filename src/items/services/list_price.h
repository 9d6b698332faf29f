// PreciosDeLista: the price of an article in a price list and class,
// ImporteLista, with the settings it reads once when created and the VAT
// helpers it uses. The item windows keep one to price a list row; the voucher
// totals are one as well.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "items/services/line_grid.h"
#include "platform/ado/ado.h"
#include "platform/ado/value.h"

namespace items {

// The arguments of ImporteLista, with their defaults. In/out members keep what
// the lookup wrote into them.
struct ArgsImporteLista {
    std::string idLista;                 // empty: the article's own prices
    int16_t ClasePR = 0;                 // in/out: the class actually used
    std::string CodArticulo;             // as typed; the item path resolves it
    bool TieneIVA = false;               // out
    ado::Currency PrecioConIVA;          // in/out
    std::string TipoLista = "V";
    double TasaIVA = 0;
    std::string FechaCPte;               // in/out: dd/mm/yyyy [hh:mm:ss]; empty takes the server's
    double MPorcRecargo = 0;
    std::string MonedaCpte = "1";
    std::string CodArtPro;               // out
    ado::Currency Precio_Lista;          // out
    bool esproveedores = false;
    GrillaLineas* MsFlexGrid = nullptr;
    bool SinMensajeError = false;
    double CantidadOferta = 0;
    ado::Recordset* RsArt23 = nullptr;   // an item-view row to use instead of a lookup
    double DtoGlobal = 0;
};

class PreciosDeLista {
public:
    // Reads the settings the lookup uses.
    PreciosDeLista();
    virtual ~PreciosDeLista() = default;
    PreciosDeLista(const PreciosDeLista&) = delete;
    PreciosDeLista& operator=(const PreciosDeLista&) = delete;

    // A return to a supplier: the article master's VAT-inclusive prices are
    // taken as they stand.
    bool gDevolucionProveedor = false;
    // A purchase price without the supplier row's discounts 7 to 9.
    bool NoCalculaDescuentos = false;

    // The price of an article in a price list (or its own prices) and class,
    // in the voucher's currency, VAT and internal taxes taken out where stored
    // in, supplier discounts applied. Errors go to the error reporter
    // ("ImporteLista"); an answer that leaves returns the amount reached.
    ado::Currency ImporteLista(ArgsImporteLista& a);
    // The three required arguments; the others take their defaults.
    ado::Currency ImporteLista(const std::string& idLista, int16_t& ClasePR, const std::string& CodArticulo);
    // True when the last ImporteLista was left through its error dialog.
    bool ImporteListaAbandonada() const { return abandonada_; }

    // Importe + its VAT (the VAT rounded to four decimals on its own).
    static ado::Currency ImporteConIva(const ado::Currency& Importe, double Alic);
    // The VAT-inclusive amount without its VAT.
    static ado::Currency ImporteSinAlicIva(const ado::Currency& Importe, double Alic);
    // PorcDto percent of the amount (0 when either is 0).
    static ado::Currency ImportePorcentajeDto(const ado::Currency& Importe, double PorcDto);

    // ---- The cached settings (read-only views, for the callers and tests) ----
    int16_t ClasePrecioOferta() const { return mClasePrecioOferta; }
    bool OfertaCantidadPrecioUnitario() const { return mOfertaCantidadPrecioUnitario; }
    bool OfertaPorDescuento() const { return mOfertaPorDescuento; }
    bool Clase2ConIVA() const { return mClase2ConIVA; }
    bool MaestroArticuloConIVA() const { return mMaestroArticuloConIVA; }
    bool CompraSoloLoDeLista() const { return mCompraSoloLoDeLista; }
    bool PreciosFinales() const { return mPreciosFinales; }
    bool CompraImporteListaBruto() const { return mCompraImporteListaBruto; }

protected:
    int16_t mClasePrecioOferta = 0;
    bool mOfertaCantidadPrecioUnitario = false;
    bool mOfertaPorDescuento = false;
    bool mClase2ConIVA = false;
    bool mMaestroArticuloConIVA = false;
    bool mCompraSoloLoDeLista = false;
    bool mPreciosFinales = false;
    bool mCompraImporteListaBruto = false;

private:
    bool abandonada_ = false;

    // ImporteLista's steps, by path (list_price.cpp); each group's steps
    // share the lookup's state and run in one list, in this order.
    struct EstadoImporte;
    static std::function<void()> Paso(EstadoImporte& e, std::function<void()> f);
    std::vector<std::function<void()>> PasosPreparacion(EstadoImporte& e);
    std::vector<std::function<void()>> PasosFila(EstadoImporte& e);
    std::vector<std::function<void()>> PasosOfertas(EstadoImporte& e);
    std::vector<std::function<void()>> PasosImporte(EstadoImporte& e);
    std::vector<std::function<void()>> PasosCadenaCompra(EstadoImporte& e);
};

}  // namespace items
