// The amounts of one voucher line from its typed values. Each step below is
// one step of the line's routine: a step that fails is told and, on ignore,
// the next one goes on with the line's values as they stand; a refused cell
// ends the routine short of a retry. Roundings, where they happen:
// - a shown amount: to the configured decimals (three for a price of an
//   equivalent unit left unrounded), ties to the even digit;
// - an amount by a quantity, an amount by a rate: to four decimals, ties to
//   the even digit, as a currency amount holds it;
// - the line's unrounded products (total, discount) are kept exact and taken
//   at four decimals, ties to the even digit, where a later step reads them.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/services/list_price.h"
#include "items/services/number_reader.h"
#include "platform/util/text.h"
#include "vouchers/totals/totals_lines.h"

namespace vouchers {
namespace {

using ado::Currency;
using items::PreciosDeLista;
using platform::text::IEquals;
using platform::text::Trim;

constexpr __int128 kEscalaProducto = Currency::kScale * Currency::kScale;

// The steps of one line under the operator's answers.
class Pasos {
public:
    explicit Pasos(const AvisoDeError& aviso) : aviso_(aviso) {}

    // The value, or its reading's error raised here.
    template <class T>
    const T& operator()(const Leido<T>& v) {
        if (!v.Ok()) rechazo_ = v.EsRechazo();
        return v.Valor();
    }
    [[noreturn]] void Rechaza(vb::Error e) {
        rechazo_ = true;
        throw std::move(e);
    }

    void Corre(const std::vector<vb::Step>& pasos) {
        vb::RunSteps(pasos, [this](const vb::ErrObject& e) {
            const bool rechazo = std::exchange(rechazo_, false);
            const vb::Resume r = aviso_(e);
            if (rechazo && r.kind() != vb::Resume::Kind::Retry) return vb::Resume::Leave();
            return r;
        });
    }

private:
    const AvisoDeError& aviso_;
    bool rechazo_ = false;
};

// At `decimales`, ties to the even digit, shown with them; no count: as it is.
ImporteMostrado Mostrado(const Currency& v, std::optional<int> decimales) {
    if (!decimales) return {v, std::nullopt};
    return {v.RoundHalfEven(*decimales), decimales};
}

// An amount by a quantity or a count, at four decimals, ties to the even digit.
Currency PorCantidad(const Currency& importe, const Currency& cantidad) { return importe * cantidad; }

bool LetraConIVA(const std::string& letra) {
    const std::string l = Trim(letra);
    return IEquals(l, "B") || IEquals(l, "C");
}

}  // namespace

ProductoDeLinea ProductoDeLinea::De(const Currency& importe) {
    ProductoDeLinea p;
    p.raw_ = static_cast<__int128>(importe.Raw()) * Currency::kScale;
    return p;
}

ProductoDeLinea ProductoDeLinea::De(const Currency& importe, const Currency& cantidad) {
    ProductoDeLinea p;
    p.raw_ = static_cast<__int128>(importe.Raw()) * cantidad.Raw();
    return p;
}

ProductoDeLinea ProductoDeLinea::operator-(const ProductoDeLinea& o) const {
    ProductoDeLinea p;
    if (__builtin_sub_overflow(raw_, o.raw_, &p.raw_)) throw vb::Error(vb::err::kOverflow, "Overflow");
    return p;
}

std::optional<Currency> ProductoDeLinea::AImporte() const {
    __int128 q = raw_ / Currency::kScale;
    const __int128 r = raw_ % Currency::kScale;  // with the sign of raw_
    const __int128 doble = 2 * (r < 0 ? -r : r);
    if (doble > Currency::kScale || (doble == Currency::kScale && q % 2 != 0)) q += raw_ < 0 ? -1 : 1;
    // The cell's reader takes amounts up to the largest in either sign.
    if (q > std::numeric_limits<int64_t>::max() || q < -std::numeric_limits<int64_t>::max()) return std::nullopt;
    return Currency::FromRaw(static_cast<int64_t>(q));
}

std::string ProductoDeLinea::Texto(char separadorDecimal) const {
    const bool negativo = raw_ < 0;
    unsigned __int128 m = negativo ? -static_cast<unsigned __int128>(raw_) : static_cast<unsigned __int128>(raw_);
    unsigned __int128 entero = m / kEscalaProducto;
    auto fraccion = static_cast<uint64_t>(m % kEscalaProducto);
    std::string digitos;
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(entero % 10)));
        entero /= 10;
    } while (entero != 0);
    std::string t = (negativo ? "-" : "") + digitos;
    if (fraccion != 0) {
        std::string f(8, '0');
        for (int i = 7; i >= 0; --i, fraccion /= 10) f[static_cast<size_t>(i)] = static_cast<char>('0' + fraccion % 10);
        while (f.back() == '0') f.pop_back();
        t += separadorDecimal;
        t += f;
    }
    return t;
}

ImportesTarea TotalesDeTarea(const LineaTarea& l, const AjustesDeLinea& a, const AvisoDeError& aviso) {
    Pasos lee(aviso);
    ImportesTarea o;
    double tasa = 0;
    Currency neto, minutos;
    const bool final = l.totalFinal;
    lee.Corre({
        [&] {
            tasa = lee(l.tasa).ToDouble();
            if (tasa == 0) tasa = a.alicIva;
        },
        [&] {
            if (!final) neto = lee(l.sinIva);
        },
        [&] {
            if (!final) o.sinIva = neto;
        },
        [&] {
            if (!final) o.exenta = lee(l.exenta);
        },
        // The price per hour with IVA for letter "B" unless the task or the voucher is exempt.
        [&] {
            if (final) return;
            const bool conIVA = IEquals(Trim(l.letra), "B") && !lee(l.exenta) && !l.exentoServicios;
            o.precio = Mostrado(conIVA ? PreciosDeLista::ImporteConIva(neto, tasa) : neto, lee(a.decimales));
        },
        [&] { minutos = lee(l.minutos); },
        // The price by the minutes at four decimals, in hours at four decimals, then shown.
        [&] {
            const Currency precio = o.precio ? o.precio->valor : lee(l.precio);
            o.total = Mostrado(PorCantidad(precio, minutos) / Currency::FromInt(60), lee(a.decimales));
        },
    });
    return o;
}

ImportesArticulo TotalesDeArticulo(const LineaArticulo& l, const AjustesDeLinea& a, const AvisoDeError& aviso) {
    Pasos lee(aviso);
    ImportesArticulo o;
    o.letra = l.letra;
    double tasa = 0;
    Currency neto, descuento, cantidad;
    // The line's values as they stand: what a step set, else the cell as read.
    auto importe = [&] { return o.importe ? o.importe->valor : lee(l.importe); };
    auto precioFinal = [&] { return o.final ? *o.final : lee(l.final); };
    auto conImpuestos = [&] { return o.conImpuestos ? *o.conImpuestos : lee(l.conImpuestos); };
    auto impuestosLinea = [&] { return o.impuestosLinea ? *o.impuestosLinea : lee(l.impuestosLinea); };
    auto total = [&] {
        if (!o.total) return lee(l.total);
        const std::optional<Currency> v = o.total->AImporte();
        if (!v) lee.Rechaza(vb::Error(vb::err::kOverflow, items::MensajeFueraDeRango(l.lugarTotal)));
        return *v;
    };
    // Shown amounts: at the configured decimals, or as computed on a line not rounded.
    auto decimales = [&]() -> std::optional<int> {
        if (!l.redondear) return std::nullopt;
        return lee(a.decimales);
    };
    auto conIVA = [&] { return LetraConIVA(o.letra) && !a.preciosFinalesNeto; };
    const Currency uno = Currency::FromInt(1);
    lee.Corre({
        [&] {
            const double propia = lee(l.tasa).ToDouble();
            if (propia != 0) tasa = propia;
            else tasa = (IEquals(l.tc, "FP") || IEquals(l.tc, "NCFP")) && !l.robaIvaProforma ? 0 : a.alicIva;
        },
        [&] {
            if (IEquals(o.letra, "C") || (!IEquals(o.letra, "B") && a.preciosFinales)) o.letra = "B";
        },
        // With totalFinal the line's own values are read all the same.
        [&] {
            neto = lee(l.sinIva);
            descuento = PreciosDeLista::ImportePorcentajeDto(neto, lee(l.descuento).ToDouble());
            cantidad = lee(l.cantidad);
        },
        // The shown unit price.
        [&] {
            if (l.totalFinal) return;
            if (!conIVA() || l.exenta) o.importe = Mostrado(neto, std::nullopt);
            else if (l.exentoArticulos) o.importe = Mostrado(neto, decimales());
            else if (l.marcaPrecioFinal)
                o.importe = precioFinal() > Currency() ? Mostrado(precioFinal(), std::nullopt)
                                                       : Mostrado(PreciosDeLista::ImporteConIva(neto, tasa), decimales());
            else o.importe = Mostrado(PreciosDeLista::ImporteConIva(neto, tasa), std::nullopt);
        },
        // Shown prices at their decimals; in timber mode as computed.
        [&] {
            if (l.totalFinal || a.maderera) return;
            const std::optional<int> d = lee(l.equivalencia) > uno && !l.redondear ? std::optional(3) : decimales();
            if (!d) return;
            o.importe = Mostrado(importe(), d);
            if (!LetraConIVA(o.letra) || a.preciosFinalesNeto) o.sinIva = Mostrado(lee(l.sinIva), d);
        },
        // The line's discount and total.
        [&] {
            if (conIVA() && !l.exentoArticulos) {
                const Currency dtoConIva =
                    PreciosDeLista::ImporteConIva(PorCantidad(descuento, cantidad), l.exenta ? 0 : tasa);
                o.descuentoLinea = ProductoDeLinea::De(dtoConIva);
                o.total = descuento != Currency() ? ProductoDeLinea::De(PorCantidad(importe(), cantidad) - dtoConIva)
                                                  : ProductoDeLinea::De(importe(), cantidad);
            } else {
                o.descuentoLinea = ProductoDeLinea::De(descuento, cantidad);
                o.total = ProductoDeLinea::De(importe(), cantidad) - ProductoDeLinea::De(descuento, cantidad);
                if (!l.marcaPrecioFinal || descuento > Currency())
                    o.final = PreciosDeLista::ImporteConIva(neto - descuento, lee(l.tasa).ToDouble());
                o.final = precioFinal();
            }
        },
        // Internal taxes and ITC by the quantity; the sum shown, then the line's rounding.
        [&] {
            const Currency suma =
                total() + PorCantidad(lee(l.impuestos), cantidad) + PorCantidad(lee(l.itc), cantidad);
            const Currency redondeada = Mostrado(suma, decimales()).valor;
            o.conImpuestos = redondeada + lee(l.redondeo);
        },
        [&] {
            if (!a.preciosFinales) return;
            const Currency precio = importe() + lee(l.impuestos) + lee(l.itc);
            o.importe = Mostrado(precio, lee(l.equivalencia) > uno ? std::optional(3) : decimales());
        },
        [&] {
            o.impuestosLinea = PorCantidad(lee(l.cantidad), lee(l.impuestos));
            o.sinImpuestos = conImpuestos() - impuestosLinea();
        },
    });
    return o;
}

ImportesConcepto TotalesDeConcepto(const LineaConcepto& l, const AjustesDeLinea& a, const AvisoDeError& aviso) {
    ImportesConcepto o;
    if (l.totalFinal) return o;
    Pasos lee(aviso);
    Currency neto;
    lee.Corre({
        [&] {
            neto = lee(l.sinIva);
            o.sinIva = Mostrado(neto, lee(a.decimales));
        },
        [&] {
            const Currency conIva = l.exenta ? neto : PreciosDeLista::ImporteConIva(neto, a.alicIva);
            o.conIva = Mostrado(conIva, lee(a.decimales));
        },
    });
    return o;
}

}  // namespace vouchers
