// The steps of clsTotales::Totalizar: the running totals one call shares, its
// arguments, the scans of the task, article and other-concept grids with the
// IVA-rate slots, and the perceptions. Each step is a plain function over the
// record, the arguments and the running totals.
#pragma once

#include <functional>
#include <string>

#include "platform/ado/value.h"
#include "platform/vb/error.h"

namespace platform::ui {
class GrillaCeldas;
}

namespace vouchers {

class clsTotales;

// A gross-income perception percentage obtained for the current customer by a
// host program; when not empty it replaces the perception table's.
extern std::string gPercepcionIBOnLine;

// The arguments of Totalizar as its steps read them. A null grid is an absent one.
struct ArgsTotalizar {
    platform::ui::GrillaCeldas* MSFlexGrid1 = nullptr;  // tasks
    platform::ui::GrillaCeldas* MSFlexGrid2 = nullptr;  // articles
    platform::ui::GrillaCeldas* MSFlexGrid3 = nullptr;  // other concepts
    std::string CondIVACliente;
    std::string Letra;
    bool ExIvaServicios = false;
    bool ExIvaArticulos = false;
    bool ExIvaOtros = false;
    bool MuestraFormTotales = true;
    std::string Proveedor = "NOENVIADO";
    std::string CondicionCpra;
    bool SoloTotalizar = false;
    std::string IDPercIB;
    std::string IdPercIVA;
    bool Totalmanual = false;
    std::string TcCtrol;
    std::string Sucursal;
    bool TotalizaTarjeta = false;
    // Lets the caller's waiting events run once before the tasks are scanned;
    // empty: nothing runs.
    std::function<void()> DejaCorrerEventos;
};

// The running totals of one Totalizar call, all 0 at its start.
struct TotalesEnCurso {
    using Currency = ado::Currency;
    Currency TotNetoGravado, TotNetoNoGravado, TotIVA, TotIVARec, TotImpuestoInterno, TotImpuestoITC;
    Currency TotPercepcionIBrutos, TotPercepcionIVA, TotParcial;
    Currency TotServiciosSinIVA, TotRepuestosSinIVA, TotOtrosSinIVA;
    Currency TotIvaServicios, TotNetoGravadoServicios, TotNetoNoGravadoServicios;
    Currency TotIvaInsumos, TotNetoGravadoInsumos, TotNetoNoGravadoInsumos;
    Currency TotIvaOtrosC, TotNetoGravadoOtrosC, TotNetoNoGravadoOtrosC;
    // The first three distinct IVA rates met (percent; 0 = slot free), with
    // the IVA and the taxed net of the lines filed under each.
    float AlicuotaTasa1 = 0, AlicuotaTasa2 = 0, AlicuotaTasa3 = 0;
    Currency TotIVATasa1, TotIVATasa2, TotIVATasa3;
    Currency TotNetoTasa1, TotNetoTasa2, TotNetoTasa3;
    bool TieneTasaIVADiferencial = false;
    Currency TotRecargos;        // other-concept rows booked to the surcharge account
    Currency TotRedondeoLineas;  // the article lines' roundings

    // The line being totalled, handed to AcumulaAlicuota.
    Currency LineaIVA, LineaNeto;
    float LineaAlicuota = 0;

    // The decimals of the amounts handed to the holder: 4 for letter "B",
    // else -1 (the configured ones).
    int DecimalesTotales = -1;
    // A supplier voucher being modified with no total yet: its totals may
    // come from the purchase IVA book.
    bool DelLibro = false;

    // IVA + surcharge + nets + internal taxes + ITC, perceptions left out.
    Currency TotalBase() const;
    // The same with the perceptions, at the configured decimals.
    Currency TotalGeneral() const;
};

// The cells of one grid as the totals read them: every amount by the one
// reader of typed numbers. A cell it cannot read, or whose value is out of
// range, raises an error naming the grid, the line and the column (13 for
// what is no number, 6 for what is out of range), told as Totalizar's other
// errors are.
class Celdas {
public:
    Celdas(const platform::ui::GrillaCeldas& g, const char* grilla);

    // An amount; blank is 0 unless the line cannot do without it.
    ado::Currency Importe(int r, int c, bool requerida = false) const;
    // A percentage from `minimo` to 100 (blank is 0); `especial` is one more
    // value the column may hold (the exempt mark -1), or 0 for none.
    double Porcentaje(int r, int c, int minimo, int especial = 0) const;
    // A task's time: "h:mm" (digits on either side) or a number of hours;
    // blank is no time.
    void ChequeaTiempo(int r, int c) const;
    // The line's own amounts (a product, a sum) beyond what an amount holds.
    vb::Error FueraDeRango(int r) const;
    // A read refused since the last Olvida: the routine must not go on as if
    // the cell held 0.
    bool Ilegible() const { return ilegible_; }
    void Olvida() const { ilegible_ = false; }

    // The cell as a message names it: grid, line, column and its title.
    std::string Lugar(int r, int c) const;

private:
    [[noreturn]] void Rechaza(long numero, const std::string& mensaje) const;

    const platform::ui::GrillaCeldas& g_;
    const char* grilla_;
    mutable bool ilegible_ = false;
};

// A double result as a currency amount (four decimals, halves to even).
inline ado::Currency CCur(double v) { return ado::Currency::FromDouble(v); }

// An amount rounded to the configured decimals (Decimales -1) or to the
// given ones, ties to the even digit, as the amount formatter writes it.
ado::Currency RedondeoMoneda(const ado::Currency& Importe, int Decimales = -1);

// Files the line (LineaIVA, LineaNeto) under the slot of LineaAlicuota, taking
// a free slot for a rate not met yet; a fourth distinct rate fills none.
void AcumulaAlicuota(TotalesEnCurso& w);

// The scans, in the order Totalizar runs them. An absent grid adds nothing.
void SumaTareas(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w);
// Also the record's unit totals (mTotalM3, mTotalBL, mTotalKG), set anew.
void SumaArticulos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w);
void SumaOtrosConceptos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w);
// The base total into mTotal, then for a sales voucher the IVA and
// gross-income perceptions of the codes passed, final prices split again.
void CalculaPercepciones(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w);

// ---- After the results of card mode (totals_handover.cpp) ----
// The voucher's row of the purchase IVA book, when w.DelLibro, in place of
// what the scans summed; "LIVA_TOTAL" not 0 sets a.Totalmanual.
void LeeLibroIVACompras(clsTotales& t, ArgsTotalizar& a, TotalesEnCurso& w);
// The totals a supplier voucher with a hand-entered total carries from its
// importer (ia_*), when there are any.
void AplicaTotalesExternos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w);
// The voucher's amounts handed to the holder.
void EntregaAlSostenedor(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w);
// The supplier's discounts of its purchase condition (C_PROVEEDORES_CCOMPRA)
// into MPorcMDescuento1-5 and the holder, for a supplier voucher when several
// purchase discounts are in use.
void CondicionesProveedor(clsTotales& t, const ArgsTotalizar& a);
// A window to be shown: on a customer voucher the user's discount right opens
// or closes the holder's five discount and rate fields; on a supplier voucher
// the rate field shows the first rate.
void DerechosDeDescuento(clsTotales& t, const ArgsTotalizar& a, const TotalesEnCurso& w);
// The exchange with the totals window: the last values handed over, the
// window shown (full mode), computed unseen (no window) or taken as it stands
// (card mode), the accepted values read back, the holder released or kept
// with its payments.
void IntercambioConVentana(clsTotales& t, const ArgsTotalizar& a, const TotalesEnCurso& w);
// The accepted values read back from the holder into the record.
void LeeAceptados(clsTotales& t, const TotalesEnCurso& w);

}  // namespace vouchers
