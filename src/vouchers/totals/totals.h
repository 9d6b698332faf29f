// clsTotales: the voucher-totals class of the suite: its members, the settings
// it caches when created, the company's VAT rates, Inicializa, the totals
// holder it owns and the amount helpers (totals_amounts.cpp); the list-price
// lookup ImporteLista it has from items::PreciosDeLista. Each caller keeps an
// instance of its own; an instance reads the configuration once, when it is
// created. The engines read and write the voucher's grids as cell tables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/services/list_price.h"
#include "platform/ado/ado.h"
#include "platform/ado/value.h"

namespace platform::ui {
class GrillaCeldas;
}
namespace session {
class BarraEstado;
}
class QLabel;

namespace vouchers {

class FrmMvVentasTotales;

class clsTotales : public items::PreciosDeLista {
public:
    // Reads the cached settings, runs VerAlicIVA and empties the two means-of-payment names.
    clsTotales();
    ~clsTotales();
    clsTotales(const clsTotales&) = delete;
    clsTotales& operator=(const clsTotales&) = delete;

    // ---- Public variables, in declaration order ----
    std::string apTC;
    std::string apCpte;
    std::string pTC;
    std::string mUnegocio;
    int16_t scCuotas = 0;
    bool esSolicitudCredito = false;
    ado::Currency scImporte;
    ado::Currency mTotalCobrarComanda;
    double mDescuento = 0;
    double mDescuento1 = 0;
    double mDescuento2 = 0;
    double mDescuento3 = 0;
    ado::Currency mImporteFCAnticipo;
    ado::Currency mImporteDescuento;
    ado::Currency mImporteDescuento1;
    ado::Currency mImporteDescuento2;
    ado::Currency mImporteDescuento3;
    ado::Currency mNetoNOGravadoInsumos;
    bool mNoTrasladarDtoACosto = false;
    ado::Currency mSubtotal;
    std::string mAlicIVA;
    std::string mAlicIVARec;
    std::string mAlicIVA2;
    std::string mAlicIVA3;
    ado::Currency mImporteIVA;
    ado::Currency mImporteIVARec;
    ado::Currency mImporteIVA2;
    ado::Currency mImporteIVA3;
    ado::Currency mImporteNetoDelIVA;
    ado::Currency mImporteNetoDelIVA1;
    ado::Currency mImporteNetoDelIVA2;
    ado::Currency mImporteNetoDelIVA3;
    ado::Currency mNetoGravado1CDto;
    ado::Currency mNetoGravado2CDto;
    ado::Currency mNetoGravado3CDto;
    ado::Currency mImporteIVAInsumos;
    ado::Currency mImporteIVAOtros;
    std::string mCtaPercepcionesOTRAS;
    ado::Currency mPercepcionIVA;
    ado::Currency mPercepcionOTRAS;
    ado::Currency mPercepcionIBrutos;
    ado::Currency mPercepcionGanancias;
    ado::Currency mRetencionGanancias;
    ado::Currency mImpuestoInterno;
    ado::Currency mImpuestoITC;
    ado::Currency mNetoGravado;
    ado::Currency mNetoNoGravado;
    ado::Currency mTotal;
    ado::Currency mServiciosSinIVA;
    ado::Currency mRepuestosSinIVA;
    ado::Currency mOtrosSinIVA;
    ado::Currency mTotalM3;
    ado::Currency mTotalBL;
    ado::Currency mTotalKG;
    bool Aceptar = false;
    // The last Totalizar could not total every line: a cell it could not read,
    // an amount out of range or another failure while the lines and the
    // perceptions were summed, told to the operator and not retried. Its
    // results were not written: the members keep what they held before, save
    // mTotal, which may hold the total before perceptions.
    bool mTotalIncompleto = false;
    // The totals holder, made on first use (see FrmMvVTotales() below).
    bool mNoMostrarMediosDePago = false;
    bool mEsProveedores = false;
    bool mEsModificacion = false;
    bool mEsFacturaContado = false;
    bool PEnControladorFiscal = false;
    ado::Currency mTotalDebitos;
    ado::Currency mTotalCobrado;
    ado::Currency mTotalCreditos;
    ado::Currency mTotalDescuentos;
    ado::Currency mTotalRetGan;
    ado::Currency mTotalRetIB;
    ado::Currency mTotalRetIVA;
    ado::Currency mTotalRetOTRAS;
    ado::Currency mTotalAnticipo;
    bool mTienePagos = false;
    bool mImprimirRecibo = false;
    ado::Currency mPorcentajeRetGan;
    ado::Currency mPorcentajeRetIB;
    ado::Currency mPorcentajeRetIVA;
    int16_t mModoPedido = 0;
    double MPorcRecargo = 0;
    double MPorcMDescuento1 = 0;
    double MPorcMDescuento2 = 0;
    double MPorcMDescuento3 = 0;
    double MPorcMDescuento4 = 0;
    double MPorcMDescuento5 = 0;
    ado::Currency MImpMDescuento1;
    ado::Currency MImpMDescuento2;
    ado::Currency MImpMDescuento3;
    ado::Currency MImpMDescuento4;
    ado::Currency MImpMDescuento5;
    bool mOcultarTotales = false;
    std::string mFechaCpte;
    double gAlicIVA = 0;
    double gAlicIvaRec = 0;
    std::string MpNombreEfectivo;
    std::string MpNombreTarjeta;
    ado::Currency mCotizacion;
    std::string mProveedor;
    std::string mTc;
    std::string mSucursal;
    std::string mNumero;
    std::string mLetra;
    std::string mCondicionIvaEmpresa;
    bool PIvaComputable = false;
    double ia_TotFinal = 0;
    double ia_TotNetoGravado = 0;
    double ia_TotIVA21 = 0;
    double ia_TotIVA105 = 0;

    // ---- The totals holder ----
    // Every use of the holder makes one first when there is none (through
    // CreaFrmMvVentasTotales, totals_holder.h).
    FrmMvVentasTotales& FrmMvVTotales();
    bool TieneFrmMvVTotales() const { return static_cast<bool>(holder_); }
    // The reference emptied; the holder is released with it.
    void LiberaFrmMvVTotales();

    // ---- Operations ----
    // The company's IVA condition and the general and surcharge VAT rates.
    void VerAlicIVA();
    // A new voucher: the rates read again, its results (37 amounts) at 0 and
    // mCtaPercepcionesOTRAS empty; every other member as it was.
    void Inicializa();

    // ---- Totals of a voucher (totals_driver.cpp) ----
    // The totals of the voucher in the three grids (tasks, articles, other
    // concepts; null: no such grid): the lines scanned, the perceptions added,
    // the results written into the members. SoloTotalizar: totals-only mode,
    // which shows nothing and hands the holder only apTC, apCpte and the
    // customer's IVA condition. Totalmanual, when given, is in/out. Errors go
    // to the error reporter ("Totalizar"): retry runs the failing step again,
    // ignore goes on with the next, any other answer leaves. A line that
    // cannot be read (the message names the grid, the line and the column) or
    // any other error while the lines, the perceptions and the results are
    // summed is never skipped: short of a retry, Totalizar leaves there with
    // mTotalIncompleto set, so that no partial total passes for the whole.
    // DejaCorrerEventos, when given, lets the caller's waiting events run once
    // before the task lines are read, never between lines.
    void Totalizar(platform::ui::GrillaCeldas* MSFlexGrid1, platform::ui::GrillaCeldas* MSFlexGrid2,
                   platform::ui::GrillaCeldas* MSFlexGrid3, const std::string& CondIVACliente,
                   const std::string& Letra, bool ExIvaServicios = false, bool ExIvaArticulos = false,
                   bool ExIvaOtros = false, bool MuestraFormTotales = true,
                   const std::string& Proveedor = "NOENVIADO", const std::string& CondicionCpra = {},
                   bool SoloTotalizar = false, const std::string& IDPercIB = {}, const std::string& IdPercIVA = {},
                   bool* Totalmanual = nullptr, const std::string& TcCtrol = {}, const std::string& Sucursal = {},
                   bool TotalizaTarjeta = false, std::function<void()> DejaCorrerEventos = {});
    // The voucher's total (mTotal) after a totals-only Totalizar; 0 when that
    // left mTotalIncompleto set. Each call reads the grids as they stand.
    ado::Currency ObtieneImporte(platform::ui::GrillaCeldas* MSFlexGrid1, platform::ui::GrillaCeldas* MSFlexGrid2,
                                 platform::ui::GrillaCeldas* MSFlexGrid3, const std::string& CondIVACliente = {},
                                 const std::string& Letra = {}, const std::string& IDPercIB = {},
                                 const std::string& IdPercIVA = {}, bool ExIvaServicios = false,
                                 bool ExIvaArticulos = false, bool ExIvaOtros = false);
    // Its taxed plus untaxed net (mNetoGravado + mNetoNoGravado), the same
    // way; 0 as well when the total is not whole.
    ado::Currency ObtieneImporteNeto(platform::ui::GrillaCeldas* MSFlexGrid1, platform::ui::GrillaCeldas* MSFlexGrid2,
                                     platform::ui::GrillaCeldas* MSFlexGrid3, const std::string& CondIVACliente = {},
                                     const std::string& Letra = {}, const std::string& IDPercIB = {},
                                     const std::string& IdPercIVA = {}, bool ExIvaServicios = false,
                                     bool ExIvaArticulos = false, bool ExIvaOtros = false);

    // ---- Totals of one line while it is entered (totals_lines.cpp) ----
    // Each writes the derived cells of row Linea as text; errors go to the
    // error reporter under the routine's name (the articles' as
    // "TotalizarLineaArticulos"): retry runs the failing step again, ignore
    // goes on, any other answer leaves with the cells written so far.
    // A task: the price per hour with IVA for letter "B" unless the task
    // (V_TA_TAREAS.Exento; Null counts as exempt) or the voucher is exempt,
    // the exempt mark, and the total of its time ("h:mm" or hours). With
    // TotalFinal only the total, from the shown price, without reading the task.
    void TotalizaLineaTareas(platform::ui::GrillaCeldas& MSFlexGrid1, long Linea, const std::string& Letra,
                             const std::string& IDTAREA, bool TotalFinal = false, bool EsExentoDeIvaServicios = false);
    // An article: the shown unit price (with IVA for letters "B" and "C",
    // net for the others and with "PreciosFinalesNeto"), the line discount,
    // the line totals with internal taxes, ITC and rounding. Letter "C", and
    // with final prices any letter but "B", becomes "B" in the caller's
    // variable. With TotalFinal the shown prices stay and the line totals are
    // taken again from them.
    void TotalizaLineaArticulos(platform::ui::GrillaCeldas& MSFlexGrid2, long Linea, std::string& Letra,
                                const std::string& IdArticulo, bool TotalFinal = false, bool Compras = false,
                                bool EsExentoDeIvaArticulos = false, bool Redondear = true, const std::string& TC = {},
                                bool RobaIvaProforma = true);
    // An other concept: its amount at the configured decimals and the same
    // with IVA at the company rate unless exempt; nothing with TotalFinal.
    void TotalizaLineaOtrosConceptos(platform::ui::GrillaCeldas& MSFlexGrid3, long Linea, const std::string& Letra,
                                     bool TotalFinal = false, bool Compras = false, bool ExentoIva = false);

    // ---- Amount helpers (totals_amounts.cpp) ----
    // VAT of the amount at TasaIVA, the company rate when 0; not rounded.
    double ImporteIVA(const ado::Currency& Importe, double TasaIVA = 0) const;
    // VAT surcharge of the amount for a customer in IVA condition "2" or "6"
    // (the holder's pCondicionIVA), at AlicuotaIREC or else the company's
    // surcharge rate; 0 for any other condition.
    ado::Currency ImporteIVAREC(const ado::Currency& Importe, const ado::Currency& AlicuotaIREC = {});
    // An amount as the voucher shows it, without its VAT when letter "B" or "C"
    // shows prices with VAT. With final prices any other letter becomes "B"
    // (in the caller's variable). The rates are read again first.
    ado::Currency ImporteSinIvaSegunLetra(const ado::Currency& Importe, std::string& Letra, bool Exento = false,
                                          bool ClienteExento = false, double Alic = 0);
    // A net amount as the voucher shows it: with its VAT for letter "B" unless
    // the customer is exempt.
    ado::Currency ImporteConIvaSegunLetra(const ado::Currency& Importe, const std::string& Letra, bool Exento = false,
                                          bool ClienteExentoIVA = false, double Alic = 0) const;
    // The amount less PorcDto percent.
    static ado::Currency ImporteMenosPorcDto(const ado::Currency& Importe, double PorcDto);
    // The 5329 perception, which the suite no longer charges: always 0.
    static ado::Currency ImportePercep5329() { return {}; }
    // The perceptions and the income-tax retention shared out over the lines
    // with a positive amount of the three grids (tasks, articles, others).
    ado::Currency ImporteProporcionalPercep(const platform::ui::GrillaCeldas& MSFlexGrid1,
                                            const platform::ui::GrillaCeldas& MSFlexGrid2,
                                            const platform::ui::GrillaCeldas& MSFlexGrid3) const;
    // The amount of currency Moneda in pesos at Cotizacion, or, when that is
    // -1, at the rate of ta_Cotizacion: at the moment `fecha` names, or when
    // it is blank the latest rate not later than the server's clock (fecha
    // then holds the server's date and time). A missing rate is told to the
    // operator and gives 0 with lHayError set and IdCotizacion 0; a rate read
    // gives its row's ID in IdCotizacion, and a stored rate of 0 counts as 1.
    ado::Currency ImporteMoneda(const ado::Currency& Importe, bool& lHayError, const std::string& Moneda = "1");
    ado::Currency ImporteMoneda(const ado::Currency& Importe, bool& lHayError, std::string Moneda,
                                ado::Currency& Cotizacion, int32_t& IdCotizacion, std::string& fecha);
    // The card-surcharge rows of an other-concepts grid (booked to "CtaRecargo",
    // "43101" when not configured) blanked; the rows stay. Errors are passed over.
    static void EliminaRecargoTjt(platform::ui::GrillaCeldas& MSFlexGrid3);
    // What the voucher window shows of an amount, given the keys of its
    // status bar's panels (from the first): the amount in the last panel, the
    // one before when a net is given, over any key; the keyed panels "M3",
    // "BL", "KG" and "NETO" (letter case ignored) with their totals; the other
    // panels unset (left as they are). The label's text has thousands and two
    // decimals.
    struct ImporteEnPantalla {
        std::vector<std::optional<std::string>> paneles;
        std::string etiqueta;
    };
    ImporteEnPantalla ImporteAMostrar(const std::string& Importe, const std::vector<std::string>& clavesPaneles,
                                      const std::string& neto = {}) const;
    // The window's side (totals_display.cpp): ImporteAMostrar written into the
    // status bar's panels and the label, each when given.
    void MuestraImporte(const std::string& Importe, session::BarraEstado* StatB = nullptr, QLabel* LblBlack = nullptr,
                        const std::string& neto = {}) const;
    // The voucher's exact total handed to the holder's pTotalExacto; a holder
    // without that value keeps nothing. Totalizar's.
    void AsignaTotalExacto(ado::Currency Importe);

    // ---- The cached settings beyond the price lookup's (read-only views) ----
    bool UsaMultiplesDescuentosCompras() const { return mUsaMultiplesDescuentosCompras; }
    const std::string& SolapaOConceptos() const { return mSolapaOConceptos; }
    bool PreciosFinalesPerc() const { return mPreciosFinalesPerc; }
    bool PreciosFinalesNeto() const { return mPreciosFinalesNeto; }

private:
    bool mUsaMultiplesDescuentosCompras = false;
    std::string mSolapaOConceptos;
    bool mPreciosFinalesPerc = false;
    bool mPreciosFinalesNeto = false;

    std::unique_ptr<FrmMvVentasTotales> holder_;
};

}  // namespace vouchers
