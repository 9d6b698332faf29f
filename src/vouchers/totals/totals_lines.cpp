// The totals of one line of a voucher grid while it is entered: a task priced
// by time, an article with its discount, internal taxes and final prices, an
// other concept with its IVA. Each writes the derived cells of its line.
#include "vouchers/totals/totals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "database/db_dll.h"
#include "vouchers/totals/totals_scans.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/value_helpers.h"

namespace vouchers {
namespace {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

// The exempt mark of an article line: any number other than 0.
double MarcaCelda(const platform::ui::GrillaCeldas& g, int r, int c) {
    return platform::suite::gUtilGeneral().ConvierteDoble(g.TextMatrix(r, c));
}
// An amount, and a floating value, as the station writes them.
std::string TextoDeImporte(const Currency& x) {
    return platform::suite::TextoRegional(ado::Value(x), session::SeparadorDecimal()[0]);
}
// Never in exponent form: the line's cells are read back by the reader of
// typed numbers, which takes none ("5E-05" of a fraction of a cent).
std::string TextoFlotante(double x) {
    const char separador = session::SeparadorDecimal()[0];
    std::string t = platform::suite::TextoRegional(ado::Value(x), separador);
    if (t.find('E') == std::string::npos) return t;
    // Fifteen significant digits, as the general form writes them.
    const int exponente = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    const int decimales = std::clamp(14 - exponente, 0, 40);
    char buf[384];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimales);
    if (r.ec != std::errc()) return t;
    t.assign(buf, r.ptr);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    std::replace(t.begin(), t.end(), '.', separador);
    return t;
}
std::string Formateado(const std::string& texto, int decimales) { return session::FmtMoneda(texto, decimales, false); }

bool LetraConIVA(const std::string& letra) {
    const std::string l = Trim(letra);
    return IEquals(l, "B") || IEquals(l, "C");
}

// The operator's answer to an error of a line's routine. A cell that could
// not be read is never taken as 0: short of a retry the routine leaves, and
// the line keeps its cells as they were.
vb::Resume AvisaError(const vb::ErrObject& e, const char* rutina, const Celdas& celdas) {
    const vb::Resume r = session::RegistraError(e, 18, std::string(rutina));
    if (celdas.Ilegible() && r.kind() != vb::Resume::Kind::Retry) return vb::Resume::Leave();
    celdas.Olvida();
    return r;
}

// Task grid.
constexpr int kTarCantidad = 2, kTarPrecio = 3, kTarTotal = 4, kTarExento = 5, kTarSinIVA = 6, kTarTasa = 23;
// Article grid.
constexpr int kLinCantidad = 8, kLinEquiv = 12, kLinDto = 14, kLinImporte = 17, kLinTotal = 18, kLinExento = 19,
              kLinSinIVA = 20, kLinConImpuestos = 21, kLinMarcaFinal = 29, kLinFinal = 30, kLinDtoLinea = 32,
              kLinTasa = 36, kLinImpuestos = 43, kLinITC = 96, kLinRedondeo = 99, kLinImpLinea = 117,
              kLinSinImpuestos = 118;
// Other-concepts grid.
constexpr int kConSinIVA = 1, kConConIVA = 2, kConExento = 6;

}  // namespace

void clsTotales::TotalizaLineaTareas(platform::ui::GrillaCeldas& MSFlexGrid1, long Linea, const std::string& Letra,
                                     const std::string& IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios) {
    platform::ui::GrillaCeldas& g = MSFlexGrid1;
    const int r = static_cast<int>(Linea);
    const Celdas celdas(g, "Tareas");
    auto& db = database::gDBPrincipal();
    double R = 0;
    Currency P;
    ado::Recordset rs;
    double M = 0;
    // The task's exempt mark; a task left Null is priced as exempt.
    auto exenta = [&] {
        if (rs.State() != ado::adStateOpen || rs.Eof())
            throw vb::Error(3021, "Either BOF or EOF is True, or the current record has been deleted.");
        const ado::Value v = rs("Exento").GetValue();
        return v.IsNull() || v.ToBool();
    };
    const std::vector<vb::Step> pasos = {
        [&] {
            R = celdas.Porcentaje(r, kTarTasa, 0);
            if (R == 0) R = gAlicIVA;
        },
        [&] {
            if (TotalFinal) return;
            P = celdas.Importe(r, kTarSinIVA);
            db.AbrirRecordset("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = " +
                                  db.SQLTexto(ado::Value(platform::suite::gUtilGeneral().AnchoFijo(Trim(IDTAREA), 4))),
                              rs, std::nullopt, 0, 1);
        },
        [&] {
            if (!TotalFinal) g.SetTextMatrix(r, kTarSinIVA, TextoDeImporte(P));
        },
        [&] {
            if (!TotalFinal) g.SetTextMatrix(r, kTarExento, exenta() ? "1" : "0");
        },
        [&] {
            if (TotalFinal) return;
            const bool conIVA = IEquals(Trim(Letra), "B") && !exenta() && !EsExentoDeIvaServicios;
            g.SetTextMatrix(r, kTarPrecio, Formateado(TextoDeImporte(conIVA ? ImporteConIva(P, R) : P), -1));
        },
        [&] {
            celdas.ChequeaTiempo(r, kTarCantidad);
            M = session::TextoHoraAMinutos(Trim(g.TextMatrix(r, kTarCantidad)), "HHHH", "MM", true);
        },
        [&] {
            const Currency producto = CCur(celdas.Importe(r, kTarPrecio).ToDouble() * M);
            g.SetTextMatrix(r, kTarTotal, Formateado(TextoFlotante(producto.ToDouble() / 60), -1));
        },
    };
    vb::RunSteps(pasos, [&](const vb::ErrObject& e) { return AvisaError(e, "TotalizaLineaTareas", celdas); });
    db.CierraRecordset(rs);
}

void clsTotales::TotalizaLineaArticulos(platform::ui::GrillaCeldas& MSFlexGrid2, long Linea, std::string& Letra,
                                        const std::string& /*IdArticulo*/, bool TotalFinal, bool /*Compras*/,
                                        bool EsExentoDeIvaArticulos, bool Redondear, const std::string& TC,
                                        bool RobaIvaProforma) {
    platform::ui::GrillaCeldas& g = MSFlexGrid2;
    const int r = static_cast<int>(Linea);
    const Celdas celdas(g, "Artículos");
    int D = -1;
    double R = 0, Q = 0;
    Currency P, U;
    bool E = false;
    auto celda = [&](int c) { return celdas.Importe(r, c); };
    auto pon = [&](int c, const std::string& t) { g.SetTextMatrix(r, c, t); };
    auto conIVA = [&] { return LetraConIVA(Letra) && !mPreciosFinalesNeto; };
    // A shown price in three decimals for an equivalent unit left unrounded.
    auto decimalesMostrados = [&] { return celda(kLinEquiv) > Currency::FromInt(1) && !Redondear ? 3 : D; };
    const std::vector<vb::Step> pasos = {
        [&] { D = Redondear ? -1 : -3; },
        [&] {
            const double propia = celdas.Porcentaje(r, kLinTasa, 0);
            if (propia != 0) R = propia;
            else R = (IEquals(TC, "FP") || IEquals(TC, "NCFP")) && !RobaIvaProforma ? 0 : gAlicIVA;
        },
        [&] {
            if (IEquals(Letra, "C") || (!IEquals(Letra, "B") && !IEquals(Letra, "C") && mPreciosFinales)) Letra = "B";
        },
        // With TotalFinal the line's own values are read all the same.
        [&] {
            P = celda(kLinSinIVA);
            U = ImportePorcentajeDto(P, celdas.Porcentaje(r, kLinDto, -100));
            Q = celda(kLinCantidad).ToDouble();
            E = MarcaCelda(g, r, kLinExento) != 0;
        },
        [&] {
            if (TotalFinal) return;
            std::string t;
            if (!conIVA()) t = TextoDeImporte(P);
            else if (E) t = TextoDeImporte(P);
            else if (EsExentoDeIvaArticulos) t = Formateado(TextoDeImporte(P), D);
            else if (Trim(g.TextMatrix(r, kLinMarcaFinal)) == "-1")
                t = celda(kLinFinal) > Currency() ? g.TextMatrix(r, kLinFinal)
                                                  : Formateado(TextoDeImporte(ImporteConIva(P, R)), D);
            else t = TextoDeImporte(ImporteConIva(P, R));
            pon(kLinImporte, t);
        },
        [&] {
            if (TotalFinal || session::gMaderera) return;
            const int d = decimalesMostrados();
            pon(kLinImporte, Formateado(g.TextMatrix(r, kLinImporte), d));
            if (!LetraConIVA(Letra) || mPreciosFinalesNeto) pon(kLinSinIVA, Formateado(g.TextMatrix(r, kLinSinIVA), d));
        },
        [&] {
            if (conIVA() && !EsExentoDeIvaArticulos) {
                const Currency L = ImporteConIva(CCur(U.ToDouble() * Q), E ? 0 : R);
                pon(kLinDtoLinea, TextoDeImporte(L));
                pon(kLinTotal, U != Currency() ? TextoDeImporte(CCur(celda(kLinImporte).ToDouble() * Q) - L)
                                               : TextoFlotante(celda(kLinImporte).ToDouble() * Q));
            } else {
                pon(kLinDtoLinea, TextoFlotante(U.ToDouble() * Q));
                pon(kLinTotal, TextoFlotante(celda(kLinImporte).ToDouble() * Q - U.ToDouble() * Q));
                if (Trim(g.TextMatrix(r, kLinMarcaFinal)) != "-1" || U > Currency())
                    pon(kLinFinal, TextoDeImporte(ImporteConIva(P - U, celdas.Porcentaje(r, kLinTasa, 0))));
                pon(kLinFinal, TextoDeImporte(celda(kLinFinal)));
            }
        },
        [&] {
            const Currency suma = celda(kLinTotal) + CCur(celda(kLinImpuestos).ToDouble() * Q) +
                                  CCur(celda(kLinITC).ToDouble() * Q);
            pon(kLinConImpuestos, TextoDeImporte(RedondeoMoneda(suma, D) + celda(kLinRedondeo)));
        },
        [&] {
            if (!mPreciosFinales) return;
            const Currency precio = celda(kLinImporte) + celda(kLinImpuestos) + celda(kLinITC);
            pon(kLinImporte, Formateado(TextoDeImporte(precio), celda(kLinEquiv) > Currency::FromInt(1) ? 3 : D));
        },
        [&] {
            pon(kLinImpLinea, TextoDeImporte(celda(kLinCantidad) * celda(kLinImpuestos)));
            pon(kLinSinImpuestos, TextoDeImporte(celda(kLinConImpuestos) - celda(kLinImpLinea)));
        },
    };
    vb::RunSteps(pasos, [&](const vb::ErrObject& e) { return AvisaError(e, "TotalizarLineaArticulos", celdas); });
}

void clsTotales::TotalizaLineaOtrosConceptos(platform::ui::GrillaCeldas& MSFlexGrid3, long Linea,
                                             const std::string& /*Letra*/, bool TotalFinal, bool /*Compras*/,
                                             bool ExentoIva) {
    platform::ui::GrillaCeldas& g = MSFlexGrid3;
    const int r = static_cast<int>(Linea);
    const Celdas celdas(g, "Otros conceptos");
    Currency A;
    const std::vector<vb::Step> pasos = {
        [&] {
            if (TotalFinal) throw vb::ExitRoutine();
        },
        [&] {
            A = celdas.Importe(r, kConSinIVA);
            g.SetTextMatrix(r, kConSinIVA, Formateado(TextoDeImporte(A), -1));
        },
        [&] {
            const bool exento = ExentoIva || Trim(g.TextMatrix(r, kConExento)) == "-1";
            g.SetTextMatrix(r, kConConIVA, Formateado(TextoDeImporte(exento ? A : ImporteConIva(A, gAlicIVA)), -1));
        },
    };
    vb::RunSteps(pasos, [&](const vb::ErrObject& e) { return AvisaError(e, "TotalizaLineaOtrosConceptos", celdas); });
}

}  // namespace vouchers
