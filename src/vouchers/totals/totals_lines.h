// The amounts of one voucher line while it is entered, from the line's typed
// values: a task priced by time, an article with its discount, internal taxes
// and final prices, an other concept with its IVA. Every amount is a currency
// amount or an exact product; each step says how it rounds. The grid code
// (totals_lines.cpp) reads the line's cells once, runs one of these and
// writes back what it set.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/ado/value.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"

namespace vouchers {

// A value of the line as read once: the value, or the error its reading gave,
// raised by the step that uses it, so that a cell no step needs stops nothing.
// A refusal of the cell reader (no number, out of range) is never taken as 0:
// short of a retry the routine leaves there.
template <class T>
class Leido {
public:
    Leido(T valor = T{}) : valor_(std::move(valor)) {}  // NOLINT(google-explicit-constructor): a plain value
    static Leido Rechazo(vb::Error e) { return Leido(std::move(e), true); }
    // Another failure (a task without its row): the steps that use it fail,
    // and an ignore goes on past each of them.
    static Leido Fallo(vb::Error e) { return Leido(std::move(e), false); }

    bool Ok() const { return !error_; }
    bool EsRechazo() const { return rechazo_; }
    const std::optional<vb::Error>& Error() const { return error_; }
    const T& Valor() const {
        if (error_) throw *error_;
        return valor_;
    }

private:
    Leido(vb::Error e, bool rechazo) : error_(std::move(e)), rechazo_(rechazo) {}
    T valor_{};
    std::optional<vb::Error> error_;
    bool rechazo_ = false;
};

// An amount by a quantity, exact: eight decimals, as the line shows it before
// it is taken as an amount. A product of two currency amounts always fits.
class ProductoDeLinea {
public:
    ProductoDeLinea() = default;
    // The amount itself, exactly.
    static ProductoDeLinea De(const ado::Currency& importe);
    static ProductoDeLinea De(const ado::Currency& importe, const ado::Currency& cantidad);
    ProductoDeLinea operator-(const ProductoDeLinea& o) const;  // vb::Error 6 beyond the range
    bool operator==(const ProductoDeLinea&) const = default;

    // At four decimals, ties to the even digit, as a cell's amount is read;
    // nullopt beyond what an amount holds.
    std::optional<ado::Currency> AImporte() const;
    // Plain: an optional "-", digits, the separator and the decimals it has, no
    // trailing zeros.
    std::string Texto(char separadorDecimal) const;

private:
    __int128 raw_ = 0;  // hundred-millionths
};

// An amount as its cell shows it: at a fixed count of decimals (zeros kept),
// or plain when `decimales` is empty.
struct ImporteMostrado {
    ado::Currency valor;
    std::optional<int> decimales;
    bool operator==(const ImporteMostrado&) const = default;
};

// The answer to a step's error (the error box's): retry, ignore, leave.
using AvisoDeError = std::function<vb::Resume(const vb::ErrObject&)>;

// What every line's totals take from the voucher and the station.
struct AjustesDeLinea {
    double alicIva = 0;        // the company's IVA rate, percent
    Leido<int> decimales = 2;  // the configured decimals of shown amounts
    bool preciosFinales = false;
    bool preciosFinalesNeto = false;
    bool maderera = false;     // timber mode: shown prices stay as computed
};

// ---- A task ----
struct LineaTarea {
    std::string letra;
    bool totalFinal = false;       // only the total, from the shown price
    bool exentoServicios = false;  // the voucher is exempt of IVA on services
    Leido<ado::Currency> tasa;     // its own IVA rate; 0: the company's
    Leido<ado::Currency> sinIva;   // net price per hour
    Leido<ado::Currency> precio;   // price per hour as shown
    Leido<bool> exenta;            // the task's exempt mark (unread with totalFinal)
    Leido<ado::Currency> minutos;  // its time
};
struct ImportesTarea {
    std::optional<ado::Currency> sinIva;
    std::optional<bool> exenta;
    std::optional<ImporteMostrado> precio, total;
};
ImportesTarea TotalesDeTarea(const LineaTarea& l, const AjustesDeLinea& a, const AvisoDeError& aviso);

// ---- An article ----
struct LineaArticulo {
    std::string letra;              // "C", and with final prices any but "B", become "B"
    bool totalFinal = false;        // shown prices stay; line totals taken again from them
    bool exentoArticulos = false;   // the voucher is exempt of IVA on articles
    bool redondear = true;          // shown amounts at the configured decimals
    std::string tc;                 // the voucher type: "FP" and "NCFP" are proformas
    bool robaIvaProforma = true;    // a proforma's line carries IVA
    bool exenta = false;            // the line's exempt mark
    bool marcaPrecioFinal = false;  // the line's final-price mark
    Leido<ado::Currency> cantidad, equivalencia, descuento, importe, total, sinIva, conImpuestos, final, tasa,
        impuestos, itc, redondeo, impuestosLinea;
    std::string lugarTotal;  // the total's cell, named when its product is beyond an amount
};
struct ImportesArticulo {
    std::string letra;
    std::optional<ImporteMostrado> importe, sinIva;
    std::optional<ProductoDeLinea> total, descuentoLinea;
    std::optional<ado::Currency> conImpuestos, final, impuestosLinea, sinImpuestos;
};
ImportesArticulo TotalesDeArticulo(const LineaArticulo& l, const AjustesDeLinea& a, const AvisoDeError& aviso);

// ---- An other concept ----
struct LineaConcepto {
    bool totalFinal = false;  // nothing changes
    bool exenta = false;      // the row or the voucher is exempt
    Leido<ado::Currency> sinIva;
};
struct ImportesConcepto {
    std::optional<ImporteMostrado> sinIva, conIva;
};
ImportesConcepto TotalesDeConcepto(const LineaConcepto& l, const AjustesDeLinea& a, const AvisoDeError& aviso);

}  // namespace vouchers
