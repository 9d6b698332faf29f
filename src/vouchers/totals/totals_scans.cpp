// The line scans of Totalizar: tasks charged by time, articles with their unit
// totals and the split of lines sold at final prices, other concepts with the
// perception and surcharge rows, and the IVA-rate slots.
#include "vouchers/totals/totals_scans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "items/services/number_reader.h"
#include "vouchers/totals/totals.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/session_config.h"

namespace vouchers {

std::string gPercepcionIBOnLine;

namespace {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

// Task grid.
constexpr int kTareaCodigo = 0;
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
// Internal taxes of one unit; the scan multiplies them by the quantity, as it does the ITC.
constexpr int kArtImpuestos = 43;
constexpr int kArtM3 = 65;
constexpr int kArtBultos = 66;
constexpr int kArtKilos = 67;
constexpr int kArtITC = 96;
// The rounding of the whole line, not multiplied by the quantity.
constexpr int kArtRedondeo = 99;
// Other-concepts grid.
constexpr int kOtroDetalle = 0;
constexpr int kOtroImporte = 1;
constexpr int kOtroCuenta = 3;
constexpr int kOtroTipo = 4;
constexpr int kOtroTasa = 6;

// Runs a line's arithmetic: an amount that leaves the range is the line's.
template <class F>
void Calcula(const Celdas& celdas, int r, F&& f) {
    // An overflow inside f leaves as an error that names the grid and the line; other errors pass
    // unchanged.
    try {
        f();
    } catch (const vb::Error& e) {
        if (e.Number() == vb::err::kOverflow) throw celdas.FueraDeRango(r);
        throw;
    }
}

// The rate slot of a line: its own rate, flagging the voucher, when `propia`,
// else the company rate when the line bears IVA; filed only when `archiva`.
void PorTasa(TotalesEnCurso& w, bool propia, double tasa, bool archiva, bool conIVA, double general) {
    // An own rate flags the voucher even when the line is then not filed. For a line without one,
    // exemption ends it here.
    if (propia) w.TieneTasaIVADiferencial = true;
    else if (!conIVA) return;
    if (!archiva) return;
    // The slots hold floats, so the rate is narrowed before it is compared: a line's own 10.5 and
    // a company rate of 10.5 meet in one slot.
    w.LineaAlicuota = static_cast<float>(propia ? tasa : general);
    AcumulaAlicuota(w);
}

}  // namespace

Celdas::Celdas(const platform::ui::GrillaCeldas& g, const char* grilla) : g_(g), grilla_(grilla) {}

Currency Celdas::Importe(int r, int c, bool requerida) const {
    const std::string t = g_.TextMatrix(r, c);
    if (requerida && Trim(t).empty()) Rechaza(vb::err::kTypeMismatch, Lugar(r, c) + ": está vacía.");
    // Cells hold what the voucher's routines wrote, prices of an equivalent
    // unit with more than four decimals among them: an amount keeps four,
    // rounded as the currency conversion rounds.
    static const items::ColumnaNumerica celda = [] {
        items::ColumnaNumerica col;
        col.escala = std::numeric_limits<int>::max();
        return col;
    }();
    // Most cells are read plainly; the place and the message are made only
    // for a cell that is refused.
    const std::optional<Currency> v = items::LeeImporte(t);
    if (v && *v <= celda.maximo && *v >= -celda.maximo) return *v;
    const items::LecturaNumero l = LeeNumeroDeCampo(t, Lugar(r, c), celda);
    if (!l.valor) Rechaza(l.noEsNumero ? vb::err::kTypeMismatch : vb::err::kOverflow, l.mensaje);
    return *l.valor;
}

double Celdas::Porcentaje(int r, int c, int minimo, int especial) const {
    const Currency v = Importe(r, c);
    // Both bounds are included. A blank cell is 0 and so passes with either minimum in use, 0 or
    // -100. The special value comes back as it is, so the caller gets -1 for an exempt concept.
    const bool dentro = v >= Currency::FromInt(minimo) && v <= Currency::FromInt(100);
    if (!dentro && !(especial != 0 && v == Currency::FromInt(especial)))
        Rechaza(vb::err::kOverflow, Lugar(r, c) + ": " + v.ToString(platform::RegionalEstacion().separadorDecimal) +
                                        " no es un porcentaje de " + std::to_string(minimo) + " a 100.");
    return v.ToDouble();
}

void Celdas::ChequeaTiempo(int r, int c) const {
    const std::string t = Trim(g_.TextMatrix(r, c));
    const std::size_t p = t.find(':');
    if (p == std::string::npos) {
        // This method only checks; session::TextoHoraAMinutos does the conversion afterwards.
        // Without a colon the text must read as an amount.
        if (!t.empty()) Importe(r, c);
        return;
    }
    const auto digitoODosPuntos = [](char ch) { return ch == ':' || (ch >= '0' && ch <= '9'); };
    // One colon and digits: "1:30" and ":30" pass, while "1:30:00" and a lone ":" go on to Importe
    // to be refused.
    const bool horaYMinutos =
        t.find(':', p + 1) == std::string::npos && t.size() > 1 && std::all_of(t.begin(), t.end(), digitoODosPuntos);
    if (!horaYMinutos) Importe(r, c);  // tells it, naming the cell
}

vb::Error Celdas::FueraDeRango(int r) const {
    // Returned, not thrown, and without setting the Ilegible mark: the cells could be read, only a
    // product or sum of them did not fit.
    return vb::Error(vb::err::kOverflow, std::string(grilla_) + ", línea " + std::to_string(r) +
                                             ": el importe de la línea está fuera de lo que admite un importe.");
}

void Celdas::Rechaza(long numero, const std::string& mensaje) const {
    // The mark is set before the throw so that it outlasts an error handler that resumes; it is
    // mutable because the reads are const.
    ilegible_ = true;
    throw vb::Error(numero, mensaje);
}

std::string Celdas::Lugar(int r, int c) const {
    std::string l = std::string(grilla_) + ", línea " + std::to_string(r) + ", columna " + std::to_string(c);
    // Row 0 holds the column titles, which is why the scans start at row 1. A blank title is left
    // out of the name.
    const std::string titulo = Trim(g_.TextMatrix(0, c));
    if (!titulo.empty()) l += " (" + titulo + ")";
    return l;
}

Currency TotalesEnCurso::TotalBase() const {
    return TotIVA + TotIVARec + TotNetoGravado + TotNetoNoGravado + TotImpuestoInterno + TotImpuestoITC;
}

Currency TotalesEnCurso::TotalGeneral() const {
    // Rounds the sum once, not each part: at two decimals 0.004 + 0.004 gives 0.01, where rounded
    // parts would give 0.
    return RedondeoMoneda(TotIVA + TotIVARec + TotNetoGravado + TotNetoNoGravado + TotPercepcionIBrutos +
                          TotPercepcionIVA + TotImpuestoInterno + TotImpuestoITC);
}

Currency RedondeoMoneda(const Currency& Importe, int Decimales) {
    return session::RedondeoImporte(Importe, Decimales);
}

void AcumulaAlicuota(TotalesEnCurso& w) {
    const float r = w.LineaAlicuota;
    // Opens a slot when needed. With 21 in slot 1, 10.5 takes slot 2; a second 21 takes none,
    // because it is compared with the slots already filled.
    if (w.AlicuotaTasa1 == 0 && r != 0) {
        w.AlicuotaTasa1 = r;
    } else if (w.AlicuotaTasa2 == 0 && r != 0) {
        if (r != w.AlicuotaTasa1) w.AlicuotaTasa2 = r;
    } else if (w.AlicuotaTasa3 == 0 && r != 0) {
        if (r != w.AlicuotaTasa1 && r != w.AlicuotaTasa2) w.AlicuotaTasa3 = r;
    }
    // A separate chain, so that a line that has just opened a slot is also added to it. A line
    // whose rate found no slot stays in TotIVA and the nets but in none of the slot sums.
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

// Each scan works on a copy of the running totals and hands it back whole:
// a line it cannot read leaves them as they were, so that the step can run
// again from its start.

void SumaTareas(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& enCurso) {
    if (!a.MSFlexGrid1) return;
    const auto& g = *a.MSFlexGrid1;
    const Celdas celdas(g, "Tareas");
    TotalesEnCurso w = enCurso;
    const int filas = g.Rows();
    // The window repaints between rows; no operator input is taken meanwhile.
    const platform::ui::RetieneEntrada sinEntrada;
    for (int r = 1; r < filas; ++r) {
        platform::ui::DejaCorrerEventos();
        // Cleared on each row: an exempt line does not set them, and would otherwise pass on the
        // amounts of the row before.
        w.LineaIVA = w.LineaNeto = Currency();
        if (Trim(g.TextMatrix(r, kTareaCodigo)).empty()) continue;

        const double tasaPropia = celdas.Porcentaje(r, kTareaTasa, 0);
        const Currency precio = celdas.Importe(r, kTareaPrecio, true);
        celdas.ChequeaTiempo(r, kTareaCantidad);
        const double minutos = session::TextoHoraAMinutos(g.TextMatrix(r, kTareaCantidad), "HHHH", "MM", true);
        const bool exento = Trim(g.TextMatrix(r, kTareaExento)) == "1" || a.ExIvaServicios;
        const double tasa = tasaPropia != 0 ? tasaPropia : t.gAlicIVA;

        Calcula(celdas, r, [&] {
            // The price is per hour: 1000 for 90 minutes gives 1000 * 90 / 60 = 1500.
            const Currency importe = CCur(precio.ToDouble() * minutos / 60);
            w.TotParcial += importe;
            w.TotServiciosSinIVA += importe;
            // The surcharge goes at half the line's rate, 10.5 for 21.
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
                        // The tax of one hour is spread over the time: if ImporteIVA gives 210 for
                        // the hour, 90 minutes bear 210 / 60 * 90 = 315.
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
            // An exempt task with a rate of its own still flags the voucher, but having no IVA it
            // is not filed.
            PorTasa(w, tasaPropia != 0, tasaPropia, !exento, w.LineaIVA > Currency(), t.gAlicIVA);
        });
    }
    enCurso = w;
}

void SumaArticulos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& enCurso) {
    // These live in the record, outside the working copy. Cleared first, they stay 0 when there is
    // no grid or a line is refused, instead of keeping a former call's values.
    t.mTotalBL = t.mTotalM3 = t.mTotalKG = Currency();
    enCurso.TotRedondeoLineas = Currency();
    if (!a.MSFlexGrid2) return;
    const auto& g = *a.MSFlexGrid2;
    auto& util = platform::suite::gUtilGeneral();
    const Celdas celdas(g, "Artículos");
    TotalesEnCurso w = enCurso;
    Currency m3, bultos, kilos, ivaInsumos;

    const bool corrigeFinales = !t.PreciosFinalesNeto() && (IEquals(a.Letra, "B") || t.PreciosFinales()) &&
                                !IEquals(t.mTc, "NP");
    const Currency tasaRecargo = util.ConvierteMoneda(t.mAlicIVARec);
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        w.LineaIVA = w.LineaNeto = Currency();
        const bool exento = util.ConvierteDoble(Trim(g.TextMatrix(r, kArtExento))) != 0 || a.ExIvaArticulos;
        if (Trim(g.TextMatrix(r, kArtCodigo)).empty()) continue;

        // The line's cells, every one read before anything is added.
        const Currency cantidad = celdas.Importe(r, kArtCantidad, true);
        const Currency precioSinIVA = celdas.Importe(r, kArtPrecioSinIVA, true);
        const double descuento = celdas.Porcentaje(r, kArtDescuento, -100);
        Currency P = celdas.Importe(r, kArtImporte);
        const Currency T = celdas.Importe(r, kArtImpuestos);
        const double R = celdas.Porcentaje(r, kArtTasa, 0);
        const Currency D = celdas.Importe(r, kArtRedondeo);
        const Currency itc = celdas.Importe(r, kArtITC);
        // A unit cell is read only when its unit is configured, so an unreadable one in an unused
        // column stops nothing. Without a unit for bultos, the line's quantity is counted there.
        const Currency lineaM3 = session::gUnidadMedidaM3.empty() ? Currency() : celdas.Importe(r, kArtM3);
        const Currency lineaBultos = session::gUnidadMedidaBL.empty() ? cantidad : celdas.Importe(r, kArtBultos);
        const Currency lineaKilos = session::gUnidadMedidaKG.empty() ? Currency() : celdas.Importe(r, kArtKilos);

        Calcula(celdas, r, [&] {
            // Unit totals: the line's own values, not multiplied by the quantity.
            m3 += lineaM3;
            bultos += lineaBultos;
            kilos += lineaKilos;

            // The discounted unit price becomes an amount of four decimals before the quantity
            // multiplies it; net, IVA and surcharge all start from it.
            const Currency N = clsTotales::ImporteMenosPorcDto(precioSinIVA, descuento);
            const double Q = cantidad.ToDouble();
            // With final prices the shown price includes T, which is summed apart in
            // TotImpuestoInterno; left in P it would be counted twice when the line is split.
            if (t.PreciosFinales()) P -= T;

            if (!exento) {
                w.LineaIVA = CCur(t.ImporteIVA(N, R) * Q);
                w.TotIVA += w.LineaIVA;
                w.TotIvaInsumos += w.LineaIVA;
                w.TotIVARec += CCur(t.ImporteIVAREC(N, tasaRecargo).ToDouble() * Q);
            }

            const Currency neto = CCur(N.ToDouble() * Q);
            ivaInsumos += w.LineaIVA;  // 0 on an exempt line
            w.TotRedondeoLineas += D;
            // The rounding enters TotParcial and TotRepuestosSinIVA at once, but not the line's
            // net: the nets get the sum of the roundings after the loop.
            w.TotParcial += neto + D;
            w.TotImpuestoInterno += CCur(T.ToDouble() * Q);
            w.TotImpuestoITC += CCur(itc.ToDouble() * Q);
            w.TotRepuestosSinIVA += neto + D;

            if (exento) {
                w.TotNetoNoGravado += neto;
                w.TotNetoNoGravadoInsumos += neto;
            } else {
                w.LineaNeto = neto;
                // A line sold at a final price brings exactly its shown total,
                // split into net and IVA by its rate.
                if (corrigeFinales && descuento <= 0) {
                    // P 121, quantity 3 and rate 21 make G 363. If the computed net and IVA are
                    // 299.97 and 62.9937, 0.0363 short, the line is split again as 363 / 1.21 =
                    // 300 and 63. Taking the IVA as G less the net leaves no rounding gap.
                    const Currency G = CCur(P.ToDouble() * Q);
                    // Differences up to 0.001 are left alone, and so are lines whose own rate is
                    // 0, since R does the dividing.
                    if (std::fabs((w.LineaNeto + w.LineaIVA - G).ToDouble()) > 0.001 && R > 0) {
                        w.TotIVA -= w.LineaIVA;
                        w.LineaNeto = CCur(P.ToDouble() * Q / (R / 100 + 1));
                        w.LineaIVA = G - w.LineaNeto;
                        w.TotIVA += w.LineaIVA;
                    }
                }
                w.TotNetoGravado += w.LineaNeto;
                w.TotNetoGravadoInsumos += neto;
            }

            // Unlike a task, an article's own rate flags the voucher only when the line bore IVA.
            PorTasa(w, R != 0 && w.LineaIVA != Currency(), R, !exento, w.LineaIVA > Currency(), t.gAlicIVA);
        });
    }
    // Only a positive sum of roundings goes into a net.
    if (w.TotRedondeoLineas > Currency()) {
        // The whole sum goes to one net. TotNetoGravado already includes the tasks scanned before,
        // so their taxed net can be what sends it there.
        if (w.TotNetoGravado > Currency()) w.TotNetoGravado += w.TotRedondeoLineas;
        else w.TotNetoNoGravado += w.TotRedondeoLineas;
    }
    enCurso = w;
    t.mImporteIVAInsumos += ivaInsumos;
    t.mTotalM3 = m3;
    t.mTotalBL = bultos;
    t.mTotalKG = kilos;
}

void SumaOtrosConceptos(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& enCurso) {
    if (!a.MSFlexGrid3) return;
    const auto& g = *a.MSFlexGrid3;
    const Celdas celdas(g, "Otros conceptos");
    TotalesEnCurso w = enCurso;
    Currency ivaOtros;
    w.TotRecargos = Currency();
    std::string cuentaRecargo = Trim(session::Cfg("CtaRecargo"));
    if (cuentaRecargo.empty()) cuentaRecargo = "43101";

    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        w.LineaIVA = w.LineaNeto = Currency();
        // Read before the detail is looked at, so an amount that cannot be read stops the scan
        // even on a row without detail.
        const Currency A = celdas.Importe(r, kOtroImporte);
        const bool recargo = IEquals(Trim(g.TextMatrix(r, kOtroCuenta)), cuentaRecargo);
        if (Trim(g.TextMatrix(r, kOtroDetalle)).empty()) {
            if (recargo) Calcula(celdas, r, [&] { w.TotRecargos += A; });
            continue;
        }
        const std::string tipo = Trim(g.TextMatrix(r, kOtroTipo));
        const bool percepcion = IEquals(tipo, "RB") || IEquals(tipo, "RI");
        const double tasaPropia = percepcion ? 0 : celdas.Porcentaje(r, kOtroTasa, 0, -1);
        const bool exenta = a.ExIvaOtros || Trim(g.TextMatrix(r, kOtroTasa)) == "-1";

        Calcula(celdas, r, [&] {
            // A side sum: on an ordinary row the amount also goes on to the nets, and
            // CalculaPercepciones takes TotRecargos off its base so that a taxed surcharge bears
            // no perception.
            if (recargo) w.TotRecargos += A;
            if (IEquals(tipo, "RB")) {
                w.TotPercepcionIBrutos += A;
                // Leaves the lambda here, so a perception row enters no net, IVA or rate slot;
                // CalculaPercepciones may add its own amount to it later.
                return;
            }
            if (IEquals(tipo, "RI")) {
                w.TotPercepcionIVA += A;
                return;
            }
            w.TotOtrosSinIVA += A;
            w.TotParcial += A;
            if (exenta) {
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
                ivaOtros += w.LineaIVA;
            }
            // An exempt mark makes tasaPropia -1, but such a row has no IVA and so does not reach
            // a slot. IVA other than 0 is filed here, so a negative one lowers its slot; the other
            // two scans file only positive IVA.
            PorTasa(w, tasaPropia != 0 && w.LineaIVA != Currency(), tasaPropia, !a.ExIvaOtros,
                    w.LineaIVA != Currency(), t.gAlicIVA);
        });
    }
    enCurso = w;
    t.mImporteIVAOtros += ivaOtros;
}

}  // namespace vouchers
