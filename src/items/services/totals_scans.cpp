// The line scans of Totalizar: tasks charged by time, articles with their unit
// totals and the split of lines sold at final prices, other concepts with the
// perception and surcharge rows, and the IVA-rate slots.
#include "items/services/totals_scans.h"

#include <QCoreApplication>

#include <cmath>

#include "items/services/totals.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/session_config.h"

namespace items {

// Shared by the whole program, so a value set elsewhere outlives a single totalling run; the scans
// below do not touch it.
std::string gPercepcionIBOnLine;

namespace {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

// Task grid.
constexpr int kTareaCodigo = 0;
// Holds a time text, which SumaTareas turns into minutes.
constexpr int kTareaCantidad = 2;
constexpr int kTareaExento = 5;
constexpr int kTareaPrecio = 6;
constexpr int kTareaTasa = 23;
// Article grid.
constexpr int kArtCodigo = 0;
constexpr int kArtCantidad = 8;
constexpr int kArtDescuento = 14;
constexpr int kArtImporte = 17;
constexpr int kArtExento = 19;
constexpr int kArtPrecioSinIVA = 20;
constexpr int kArtTasa = 36;
constexpr int kArtImpuestos = 43;
constexpr int kArtM3 = 65;
constexpr int kArtBultos = 66;
constexpr int kArtKilos = 67;
constexpr int kArtITC = 96;
// Belongs to the whole line: unlike the price and tax columns it is not multiplied by the
// quantity.
constexpr int kArtRedondeo = 99;
// Other-concepts grid.
constexpr int kOtroDetalle = 0;
constexpr int kOtroImporte = 1;
constexpr int kOtroCuenta = 3;
constexpr int kOtroTipo = 4;
// "-1" marks a row without IVA; another nonzero value is taken as the row's own rate.
constexpr int kOtroTasa = 6;

// The rate slot of a line: its own rate, flagging the voucher, when `propia`,
// else the company rate when the line bears IVA; filed only when `archiva`.
void PorTasa(TotalesEnCurso& w, bool propia, double tasa, bool archiva, bool conIVA, double general) {
    // Flagged before the filing test, so an exempt task with a rate of its own still marks the
    // voucher.
    if (propia) w.TieneTasaIVADiferencial = true;
    else if (!conIVA) return;
    if (!archiva) return;
    // Narrowing every rate to float in this one place lets AcumulaAlicuota compare rates by plain
    // equality.
    w.LineaAlicuota = static_cast<float>(propia ? tasa : general);
    AcumulaAlicuota(w);
}

}  // namespace

// Unrounded and without the two perceptions, which TotalGeneral adds.
Currency TotalesEnCurso::TotalBase() const {
    return TotIVA + TotIVARec + TotNetoGravado + TotNetoNoGravado + TotImpuestoInterno + TotImpuestoITC;
}

// TotRecargos and TotRedondeoLineas stay out of the sum: their amounts reach it through the nets,
// and adding them here would count them twice.
Currency TotalesEnCurso::TotalGeneral() const {
    return RedondeoMoneda(TotIVA + TotIVARec + TotNetoGravado + TotNetoNoGravado + TotPercepcionIBrutos +
                          TotPercepcionIVA + TotImpuestoInterno + TotImpuestoITC);
}

// Rounds by way of text: the amount is formatted with the given decimals and that text is read
// back, so formatter and converter must agree on the separators.
Currency RedondeoMoneda(const Currency& Importe, int Decimales) {
    return platform::suite::gUtilGeneral().ConvierteMoneda(session::FmtMoneda(Importe, Decimales, false));
}

// Files the current line's IVA and net under its rate. Slots are taken in order of appearance and
// a rate of 0 marks a free one: lines at 21, 10.5, 21 and 27 give slot 1 = 21 (two lines), slot 2
// = 10.5, slot 3 = 27. A further distinct rate matches no slot, and its amounts stay in the
// general totals alone.
void AcumulaAlicuota(TotalesEnCurso& w) {
    const float r = w.LineaAlicuota;
    if (w.AlicuotaTasa1 == 0 && r != 0) {
        w.AlicuotaTasa1 = r;
    } else if (w.AlicuotaTasa2 == 0 && r != 0) {
        // A repeated rate also lands here while slot 2 is free; the test keeps it from occupying a
        // second slot.
        if (r != w.AlicuotaTasa1) w.AlicuotaTasa2 = r;
    } else if (w.AlicuotaTasa3 == 0 && r != 0) {
        if (r != w.AlicuotaTasa1 && r != w.AlicuotaTasa2) w.AlicuotaTasa3 = r;
    }
    // Runs after the slot is assigned, so the line that introduces a rate is added to it as well.
    if (r == w.AlicuotaTasa1) {
        w.TotIVATasa1 += w.LineaIVA;
        w.TotNetoTasa1 += w.LineaNeto;
    } else if (r == w.AlicuotaTasa2) {
        w.TotIVATasa2 += w.LineaIVA;
        w.TotNetoTasa2 += w.LineaNeto;
    } else if (r == w.AlicuotaTasa3) {
        w.TotIVATasa3 += w.LineaIVA;
        w.TotNetoTasa3 += w.LineaNeto;
    }
}

// Adds the task lines to the totals in w. The price is per hour and the quantity a time: 90
// minutes at 100 give CCur(100 * 90 / 60) = 150. Without a grid nothing changes.
void SumaTareas(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w) {
    if (!a.MSFlexGrid1) return;
    const auto& g = *a.MSFlexGrid1;
    auto& util = platform::suite::gUtilGeneral();
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        // The window repaints between rows; no operator input is taken meanwhile.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // PorTasa files these two amounts, so values left from the previous row would be counted
        // again; exempt rows rely on the zeros.
        w.LineaIVA = w.LineaNeto = Currency();
        if (Trim(g.TextMatrix(r, kTareaCodigo)).empty()) continue;

        const double tasaPropia = util.ConvierteDoble(g.TextMatrix(r, kTareaTasa));
        // A blank or zero rate means the company rate, so it cannot express an exemption; the
        // exempt column does that.
        const double tasa = tasaPropia != 0 ? tasaPropia : t.gAlicIVA;
        const Currency precio = util.ConvierteMoneda(g.TextMatrix(r, kTareaPrecio));
        const double minutos = session::TextoHoraAMinutos(g.TextMatrix(r, kTareaCantidad), "HHHH", "MM", true);
        const Currency importe = CCur(precio.ToDouble() * minutos / 60);
        w.TotParcial += importe;
        w.TotServiciosSinIVA += importe;

        const bool exento = Trim(g.TextMatrix(r, kTareaExento)) == "1" || a.ExIvaServicios;
        // The surcharge rate is half the line's rate, for example 10.5 for 21; SumaArticulos takes
        // it from mAlicIVARec instead.
        const Currency tasaRecargo = CCur(tasa / 2);
        if (exento) {
            w.TotNetoNoGravado += importe;
            w.TotNetoNoGravadoServicios += importe;
        } else {
            w.LineaNeto = importe;
            w.TotNetoGravado += w.LineaNeto;
            w.TotNetoGravadoServicios += importe;
            if (minutos > 0) {
                if (precio > Currency()) {
                    // The tax of one hour is scaled by the time: 21 per hour becomes 21 / 60 * 90
                    // = 31.5 for 90 minutes.
                    w.LineaIVA = CCur(t.ImporteIVA(precio, tasa) / 60 * minutos);
                    w.TotIVA += w.LineaIVA;
                    w.TotIvaServicios += w.LineaIVA;
                    w.TotIVARec += CCur(t.ImporteIVAREC(precio, tasaRecargo).ToDouble() / 60 * minutos);
                }
            } else {
                // No time: the price itself is taxed, at the company rate.
                w.LineaIVA = CCur(t.ImporteIVA(precio, 0));
                w.TotIVA += w.LineaIVA;
                w.TotIvaServicios += w.LineaIVA;
                w.TotIVARec += t.ImporteIVAREC(precio, tasaRecargo);
            }
        }

        PorTasa(w, tasaPropia != 0, tasaPropia, !exento, w.LineaIVA > Currency(), t.gAlicIVA);
    }
}

// Adds the article lines to w and sets the unit totals of t. Those totals and the rounding sum are
// cleared before the grid test, so a run without a grid leaves them at zero.
void SumaArticulos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w) {
    t.mTotalBL = t.mTotalM3 = t.mTotalKG = Currency();
    w.TotRedondeoLineas = Currency();
    if (!a.MSFlexGrid2) return;
    const auto& g = *a.MSFlexGrid2;
    auto& util = platform::suite::gUtilGeneral();
    auto importe = [&](int r, int c) { return util.ConvierteMoneda(g.TextMatrix(r, c)); };
    auto numero = [&](int r, int c) { return util.ConvierteDoble(g.TextMatrix(r, c)); };
    auto recortado = [&](int r, int c) { return util.ConvierteMoneda(Trim(g.TextMatrix(r, c))); };

    // Decides once per voucher whether its prices are shown with IVA included, in which case lines
    // may be split from their final price.
    const bool corrigeFinales = !t.PreciosFinalesNeto() && (IEquals(a.Letra, "B") || t.PreciosFinales()) &&
                                !IEquals(t.mTc, "NP");
    const Currency tasaRecargo = util.ConvierteMoneda(t.mAlicIVARec);
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        w.LineaIVA = w.LineaNeto = Currency();
        // Any nonzero number exempts an article, whereas a task needs exactly "1".
        const bool exento = util.ConvierteDoble(Trim(g.TextMatrix(r, kArtExento))) != 0 || a.ExIvaArticulos;
        if (Trim(g.TextMatrix(r, kArtCodigo)).empty()) continue;

        // Unit totals: the line's own values, not multiplied by the quantity.
        if (!session::gUnidadMedidaM3.empty()) t.mTotalM3 += recortado(r, kArtM3);
        // With no package unit configured the quantity itself counts as packages.
        t.mTotalBL += session::gUnidadMedidaBL.empty() ? importe(r, kArtCantidad) : recortado(r, kArtBultos);
        if (!session::gUnidadMedidaKG.empty()) t.mTotalKG += recortado(r, kArtKilos);

        Currency P = importe(r, kArtImporte);
        const double descuento = numero(r, kArtDescuento);
        // N is the unit price without IVA after the line's discount; net, IVA and surcharge all
        // start from it.
        const Currency N = clsTotales::ImporteMenosPorcDto(importe(r, kArtPrecioSinIVA), descuento);
        const double Q = importe(r, kArtCantidad).ToDouble();
        const Currency T = importe(r, kArtImpuestos);
        // T is totalled separately in TotImpuestoInterno; left inside P it would enter the split
        // net too and be counted twice.
        if (t.PreciosFinales()) P -= T;

        const double R = numero(r, kArtTasa);
        if (!exento) {
            w.LineaIVA = CCur(t.ImporteIVA(N, R) * Q);
            w.TotIVA += w.LineaIVA;
            w.TotIvaInsumos += w.LineaIVA;
            w.TotIVARec += CCur(t.ImporteIVAREC(N, tasaRecargo).ToDouble() * Q);
        }

        const Currency D = importe(r, kArtRedondeo);
        // The rounding D is kept out of the net here. It joins the partial totals at once, but a
        // net only after the loop, when the sum for the voucher is known.
        const Currency neto = CCur(N.ToDouble() * Q);
        w.TotRedondeoLineas += D;
        w.TotParcial += neto + D;
        w.TotImpuestoInterno += CCur(T.ToDouble() * Q);
        w.TotImpuestoITC += CCur(importe(r, kArtITC).ToDouble() * Q);
        w.TotRepuestosSinIVA += neto + D;
        t.mImporteIVAInsumos += w.LineaIVA;

        if (exento) {
            w.TotNetoNoGravado += neto;
            w.TotNetoNoGravadoInsumos += neto;
        } else {
            w.LineaNeto = neto;
            // A line sold at a final price brings exactly its shown total,
            // split into net and IVA by its rate.
            if (corrigeFinales && descuento <= 0) {
                const Currency G = CCur(P.ToDouble() * Q);
                // Differences up to 0.001 are accepted as they are. The split needs a rate of the
                // line's own, since it divides by R / 100 + 1.
                if (std::fabs((w.LineaNeto + w.LineaIVA - G).ToDouble()) > 0.001 && R > 0) {
                    // The IVA computed earlier is already in TotIVA, so it is taken out before the
                    // new figure goes in.
                    w.TotIVA -= w.LineaIVA;
                    w.LineaNeto = CCur(P.ToDouble() * Q / (R / 100 + 1));
                    // Taken as the remainder, so that net and IVA add up to G with no rounding
                    // gap: 2 units at 50 and 21 % give 82.6446 + 17.3554 = 100.
                    w.LineaIVA = G - w.LineaNeto;
                    w.TotIVA += w.LineaIVA;
                }
            }
            w.TotNetoGravado += w.LineaNeto;
            w.TotNetoGravadoInsumos += neto;
        }

        // Must follow the split, because the rate slots receive the corrected net and IVA.
        PorTasa(w, R != 0 && w.LineaIVA != Currency(), R, !exento, w.LineaIVA > Currency(), t.gAlicIVA);
    }
    // Only a positive sum of roundings goes into a net.
    if (w.TotRedondeoLineas > Currency()) {
        // The rounding carries no IVA and is not filed in a rate slot. The taxed net tested here
        // includes whatever was in w before this scan.
        if (w.TotNetoGravado > Currency()) w.TotNetoGravado += w.TotRedondeoLineas;
        else w.TotNetoNoGravado += w.TotRedondeoLineas;
    }
}

// Adds the other concepts to w. Perception rows go to their own totals and skip the partial sum,
// the nets and IVA; the remaining rows with a detail are taxed or untaxed amounts.
void SumaOtrosConceptos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w) {
    if (!a.MSFlexGrid3) return;
    const auto& g = *a.MSFlexGrid3;
    auto& util = platform::suite::gUtilGeneral();
    w.TotRecargos = Currency();
    std::string cuentaRecargo = Trim(session::Cfg("CtaRecargo"));
    if (cuentaRecargo.empty()) cuentaRecargo = "43101";

    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        w.LineaIVA = w.LineaNeto = Currency();
        const Currency A = util.ConvierteMoneda(g.TextMatrix(r, kOtroImporte));
        // A side total: the row still goes through the steps below. It comes before the detail
        // test, so a surcharge row without a detail counts here.
        if (IEquals(Trim(g.TextMatrix(r, kOtroCuenta)), cuentaRecargo)) w.TotRecargos += A;
        if (Trim(g.TextMatrix(r, kOtroDetalle)).empty()) continue;

        const std::string tipo = Trim(g.TextMatrix(r, kOtroTipo));
        if (IEquals(tipo, "RB")) {
            w.TotPercepcionIBrutos += A;
            continue;
        }
        if (IEquals(tipo, "RI")) {
            w.TotPercepcionIVA += A;
            continue;
        }

        w.TotOtrosSinIVA += A;
        w.TotParcial += A;
        const std::string tasaTexto = g.TextMatrix(r, kOtroTasa);
        // A row marked "-1" gets no IVA, and for that reason PorTasa does not take -1 as a rate.
        if (a.ExIvaOtros || Trim(tasaTexto) == "-1") {
            w.TotNetoNoGravado += A;
            w.TotNetoNoGravadoOtrosC += A;
        } else {
            w.LineaNeto = A;
            w.TotNetoGravado += A;
            w.LineaIVA = CCur(t.ImporteIVA(A, 0));
            w.TotIVA += w.LineaIVA;
            w.TotIVARec += t.ImporteIVAREC(A, Currency());
            w.TotIvaOtrosC += w.LineaIVA;
            w.TotNetoGravadoOtrosC += A;
            t.mImporteIVAOtros += w.LineaIVA;
        }

        const double tasaPropia = util.ConvierteDoble(tasaTexto);
        // Tests for nonzero rather than positive IVA, so a negative row, such as a deduction,
        // lowers the net and IVA of its rate.
        PorTasa(w, tasaPropia != 0 && w.LineaIVA != Currency(), tasaPropia, !a.ExIvaOtros, w.LineaIVA != Currency(),
                t.gAlicIVA);
    }
}

}  // namespace items
