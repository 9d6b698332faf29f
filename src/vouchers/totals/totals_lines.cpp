// The totals of one line of a voucher grid while it is entered: the line's
// cells read once into typed values, its amounts computed from them
// (totals_line_amounts.cpp), what they set written back once.
#include "vouchers/totals/totals.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "vouchers/totals/totals_lines.h"
#include "vouchers/totals/totals_scans.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/value_helpers.h"

namespace vouchers {
namespace {

using ado::Currency;
using platform::text::Trim;

// Task grid.
constexpr int kTarCantidad = 2, kTarPrecio = 3, kTarTotal = 4, kTarExento = 5, kTarSinIVA = 6, kTarTasa = 23;
// Article grid.
constexpr int kLinCantidad = 8, kLinEquiv = 12, kLinDto = 14, kLinImporte = 17, kLinTotal = 18, kLinExento = 19,
              kLinSinIVA = 20, kLinConImpuestos = 21, kLinMarcaFinal = 29, kLinFinal = 30, kLinDtoLinea = 32,
              kLinTasa = 36, kLinImpuestos = 43, kLinITC = 96, kLinRedondeo = 99, kLinImpLinea = 117,
              kLinSinImpuestos = 118;
// Other-concepts grid.
constexpr int kConSinIVA = 1, kConConIVA = 2, kConExento = 6;

// The cells of one line, each read once.
class LineaDeGrilla {
public:
    LineaDeGrilla(platform::ui::GrillaCeldas& g, int r, const char* grilla) : g_(g), r_(r), celdas_(g, grilla) {}

    // What a reading gives: the value, or the error kept for the step that
    // uses it (a refusal of the cell reader, or another failure).
    template <class F>
    auto Lee(F&& lectura) const -> Leido<decltype(lectura())> {
        using L = Leido<decltype(lectura())>;
        // The cells are read before the computation starts, so a failure is stored instead of
        // thrown and comes up only when a step uses the value. An unreadable internal-tax cell
        // thus lets the unit price be computed first, and the operator is asked at the step that
        // adds the taxes.
        try {
            return lectura();
        } catch (...) {
            vb::RethrowIfUnwind();
            const vb::ErrObject e = vb::CurrentError(std::current_exception());
            // Asked before Olvida is called, because it decides the kind of error: after a refusal
            // the routine ends unless the operator retries, after a failure it can go on with the
            // next step.
            const bool rechazo = celdas_.Ilegible();
            celdas_.Olvida();
            vb::Error error(e.Number, e.Description, e.Source);
            return rechazo ? L::Rechazo(std::move(error)) : L::Fallo(std::move(error));
        }
    }
    Leido<Currency> Importe(int c) const {
        return Lee([&] { return celdas_.Importe(r_, c); });
    }
    Leido<Currency> Porcentaje(int c, int minimo) const {
        return Lee([&] { return Currency::FromDouble(celdas_.Porcentaje(r_, c, minimo)); });
    }
    // A task's time in minutes: "h:mm" (digits on either side), or hours read
    // as any amount of the line.
    Leido<Currency> Minutos(int c) const {
        // "1:30" gives 1 * 60 + 30 = 90 and 1.5 hours gives 1.5 * 60 = 90, so both forms cost the
        // same; TotalesDeTarea divides by 60 after multiplying by the price.
        return Lee([&] {
            celdas_.ChequeaTiempo(r_, c);
            const std::string t = Trim(g_.TextMatrix(r_, c));
            const std::size_t p = t.find(':');
            const Currency sesenta = Currency::FromInt(60);
            if (p == std::string::npos) return celdas_.Importe(r_, c) * sesenta;
            auto digitos = [&](std::string_view d) {
                if (d.empty()) return Currency();
                const std::optional<Currency> v = Currency::Parse(d);
                if (!v) throw celdas_.FueraDeRango(r_);
                return *v;
            };
            return digitos(std::string_view(t).substr(0, p)) * sesenta + digitos(std::string_view(t).substr(p + 1));
        });
    }
    std::string Texto(int c) const { return g_.TextMatrix(r_, c); }
    std::string Lugar(int c) const { return celdas_.Lugar(r_, c); }
    void Pon(int c, const std::string& texto) const { g_.SetTextMatrix(r_, c, texto); }

private:
    platform::ui::GrillaCeldas& g_;
    int r_;
    Celdas celdas_;
};

char Separador() { return session::SeparadorDecimal()[0]; }
// An amount as the station writes it.
std::string TextoDeImporte(const Currency& x) { return x.ToString(Separador()); }
std::string TextoMostrado(const ImporteMostrado& m) {
    if (!m.decimales) return TextoDeImporte(m.valor);
    // A count already resolved; FmtMoneda takes 0 for the station's count, -2 for none.
    return session::FmtMoneda(m.valor, *m.decimales == 0 ? -2 : *m.decimales, false);
}
template <class T, class F>
void PonSi(const LineaDeGrilla& l, int c, const std::optional<T>& v, F&& texto) {
    // An amount no step set leaves its cell as it was, which is how a routine ended early writes
    // back just what it reached.
    if (v) l.Pon(c, texto(*v));
}

// The operator's answer to an error of a line's routine.
AvisoDeError Aviso(const char* rutina) {
    // The lambda keeps the bare pointer, so the name must outlive it; the callers pass string
    // literals.
    return [rutina](const vb::ErrObject& e) { return vb::Resume(session::RegistraError(e, 18, std::string(rutina))); };
}

// What the line's totals take from the totals object and the station.
AjustesDeLinea Ajustes(const clsTotales& t) {
    AjustesDeLinea a;
    a.alicIva = t.gAlicIVA;
    // A failure to get the decimals is kept as well, and is raised at the first step that reads
    // them; steps that need no decimals still run before it.
    try {
        a.decimales = session::DecimalesDeFmtMoneda(-1);
    } catch (const vb::Error& e) {
        a.decimales = Leido<int>::Fallo(e);
    }
    a.preciosFinales = t.PreciosFinales();
    a.preciosFinalesNeto = t.PreciosFinalesNeto();
    a.maderera = session::gMaderera;
    return a;
}

}  // namespace

void clsTotales::TotalizaLineaTareas(platform::ui::GrillaCeldas& MSFlexGrid1, long Linea, const std::string& Letra,
                                     const std::string& IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios) {
    const LineaDeGrilla g(MSFlexGrid1, static_cast<int>(Linea), "Tareas");
    const AvisoDeError aviso = Aviso("TotalizaLineaTareas");
    LineaTarea l;
    l.letra = Letra;
    l.totalFinal = TotalFinal;
    l.exentoServicios = EsExentoDeIvaServicios;
    l.tasa = g.Porcentaje(kTarTasa, 0);
    l.sinIva = g.Importe(kTarSinIVA);
    l.precio = g.Importe(kTarPrecio);
    // The task's exempt mark, read once its net price is; a task left Null is exempt.
    if (!TotalFinal && l.tasa.Ok() && l.sinIva.Ok()) {
        // With TotalFinal no step looks at the exemption, so the query is skipped.
        auto& db = database::gDBPrincipal();
        ado::Recordset rs;
        const std::string sql =
            "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = " +
            db.SQLTexto(ado::Value(platform::suite::gUtilGeneral().AnchoFijo(Trim(IDTAREA), 4)));
        // Opening runs as a step of its own, so its errors get the same answers as the rest; if it
        // does not complete, no cell has been written yet and the line stays as it was.
        const vb::RoutineResult abierta = vb::RunSteps({[&] { db.AbrirRecordset(sql, rs, std::nullopt, 0, 1); }}, aviso);
        if (!abierta.completed) {
            db.CierraRecordset(rs);
            return;
        }
        // An operator who ignored a failed opening arrives here without rows, hence the State test
        // before Eof. The error is kept and comes up at the step that sets the exempt mark.
        l.exenta = g.Lee([&] {
            if (rs.State() != ado::adStateOpen || rs.Eof())
                throw vb::Error(3021, "Either BOF or EOF is True, or the current record has been deleted.");
            const ado::Value v = rs("Exento").GetValue();
            return v.IsNull() || v.ToBool();
        });
        // Closed before the computation, which may stop to ask the operator.
        db.CierraRecordset(rs);
    }
    l.minutos = g.Minutos(kTarCantidad);
    const ImportesTarea o = TotalesDeTarea(l, Ajustes(*this), aviso);
    PonSi(g, kTarPrecio, o.precio, TextoMostrado);
    PonSi(g, kTarTotal, o.total, TextoMostrado);
    PonSi(g, kTarExento, o.exenta, [](bool e) { return std::string(e ? "1" : "0"); });
    // The net price keeps its full decimals, so running the line again starts from the same net:
    // 10.1234 stays in this cell even where the price is shown as 10.12.
    PonSi(g, kTarSinIVA, o.sinIva, TextoDeImporte);
}

void clsTotales::TotalizaLineaArticulos(platform::ui::GrillaCeldas& MSFlexGrid2, long Linea, std::string& Letra,
                                        const std::string& /*IdArticulo*/, bool TotalFinal, bool /*Compras*/,
                                        bool EsExentoDeIvaArticulos, bool Redondear, const std::string& TC,
                                        bool RobaIvaProforma) {
    const LineaDeGrilla g(MSFlexGrid2, static_cast<int>(Linea), "Artículos");
    LineaArticulo l;
    l.letra = Letra;
    l.totalFinal = TotalFinal;
    l.exentoArticulos = EsExentoDeIvaArticulos;
    l.redondear = Redondear;
    l.tc = TC;
    l.robaIvaProforma = RobaIvaProforma;
    // The exempt mark: any number other than 0.
    l.exenta = platform::suite::gUtilGeneral().ConvierteDoble(g.Texto(kLinExento)) != 0;
    l.marcaPrecioFinal = Trim(g.Texto(kLinMarcaFinal)) == "-1";
    l.cantidad = g.Importe(kLinCantidad);
    l.equivalencia = g.Importe(kLinEquiv);
    l.descuento = g.Porcentaje(kLinDto, -100);
    // This cell and the total, taxed, final and line-tax cells are results as well; their present
    // values serve when no step has set a new one. With TotalFinal no price is computed before the
    // total, so a typed 50 by a quantity of 3 and no discount gives 150.
    l.importe = g.Importe(kLinImporte);
    l.total = g.Importe(kLinTotal);
    l.sinIva = g.Importe(kLinSinIVA);
    l.conImpuestos = g.Importe(kLinConImpuestos);
    l.final = g.Importe(kLinFinal);
    l.tasa = g.Porcentaje(kLinTasa, 0);
    l.impuestos = g.Importe(kLinImpuestos);
    l.itc = g.Importe(kLinITC);
    l.redondeo = g.Importe(kLinRedondeo);
    l.impuestosLinea = g.Importe(kLinImpLinea);
    l.lugarTotal = g.Lugar(kLinTotal);
    const ImportesArticulo o = TotalesDeArticulo(l, Ajustes(*this), Aviso("TotalizarLineaArticulos"));
    // The letter can change on the way: "C" comes back as "B", and so does any letter when final
    // prices are in use.
    Letra = o.letra;
    // A product is written exactly, with up to eight decimals: 1.2345 by 2.5 is 3.08625. The step
    // that adds the taxes takes it as 3.0862, the tie going to the even digit.
    const auto producto = [](const ProductoDeLinea& p) { return p.Texto(Separador()); };
    PonSi(g, kLinImporte, o.importe, TextoMostrado);
    PonSi(g, kLinTotal, o.total, producto);
    PonSi(g, kLinSinIVA, o.sinIva, TextoMostrado);
    // The line's rounding was added after the amount was rounded, so the sum is written with its
    // own decimals.
    PonSi(g, kLinConImpuestos, o.conImpuestos, TextoDeImporte);
    PonSi(g, kLinFinal, o.final, TextoDeImporte);
    PonSi(g, kLinDtoLinea, o.descuentoLinea, producto);
    PonSi(g, kLinImpLinea, o.impuestosLinea, TextoDeImporte);
    PonSi(g, kLinSinImpuestos, o.sinImpuestos, TextoDeImporte);
}

void clsTotales::TotalizaLineaOtrosConceptos(platform::ui::GrillaCeldas& MSFlexGrid3, long Linea,
                                             const std::string& /*Letra*/, bool TotalFinal, bool /*Compras*/,
                                             bool ExentoIva) {
    if (TotalFinal) return;
    const LineaDeGrilla g(MSFlexGrid3, static_cast<int>(Linea), "Otros conceptos");
    LineaConcepto l;
    l.exenta = ExentoIva || Trim(g.Texto(kConExento)) == "-1";
    l.sinIva = g.Importe(kConSinIVA);
    const ImportesConcepto o = TotalesDeConcepto(l, Ajustes(*this), Aviso("TotalizaLineaOtrosConceptos"));
    // The net goes back rounded, unlike in the task grid, but the amount with IVA comes from the
    // unrounded net: at a rate of 21 and two decimals, 10.126 gives 10.13 and 12.25, where
    // starting from 10.13 would give 12.26.
    PonSi(g, kConSinIVA, o.sinIva, TextoMostrado);
    PonSi(g, kConConIVA, o.conIva, TextoMostrado);
}

}  // namespace vouchers
