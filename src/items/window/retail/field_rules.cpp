/*
 * Decides whether a maximum stock or a discount date is acceptable and words the refusal. The
 * functions keep no state: each takes the fields' texts, reads them as amounts or dates and
 * answers with a message, so the window's branches only have to show it.
 */
#include "items/window/retail/field_rules.h"

#include <optional>
#include <tuple>

#include "controls/codesearch/calendar_logic.h"
#include "items/forms/field_checks_logic.h"
#include "platform/util/text.h"

namespace items::ventana {

namespace {

// Year, month and day in that order make the tuples compare chronologically: 31/01/2025 comes
// before 01/02/2025.
std::optional<std::tuple<int, int, int>> Fecha(const std::string& texto) {
    const auto f = controls::codesearch::LeeFechaDMA(platform::text::Trim(texto));
    if (!f) return std::nullopt;
    return std::make_tuple(f->ano, f->mes, f->dia);
}

const char* const kSinBonificaciones = "No ha informado bonificaciones!";

}  // namespace

std::string ReglaPuntoMaximo(const std::string& maximo, const std::string& puntoPedido, bool pedidoHabilitado) {
    if (platform::text::Trim(maximo).empty()) return {};
    const ado::Currency max = Importe(maximo), min = Importe(puntoPedido);
    // With an order point of 10, a maximum of 5 is refused, while 10 and 0 pass.
    if (max < min && max > ado::Currency() && pedidoHabilitado) return "El Stock Maximo no puede ser inferior al minimo!";
    return {};
}

std::string ReglaFechaDtoDesde(const std::string& desde, ado::Currency descuentos) {
    // An unreadable date is reported before a missing discount.
    if (!Fecha(desde)) return "Fecha oferta desde, incorrecta!";
    if (descuentos == ado::Currency()) return kSinBonificaciones;
    return {};
}

std::string ReglaFechaDtoHasta(const std::string& hasta, const std::string& desde, ado::Currency descuentos) {
    const auto fin = Fecha(hasta);
    if (!fin) return "Fecha oferta Hasta, incorrecta!";
    std::string mensaje;
    const auto inicio = Fecha(desde);
    if (!inicio)
        mensaje = "Fecha desde no informada o incorrecta!";
    else if (*fin < *inicio)
        mensaje = "Error de Carga! Fecha Ofera Desde Mayor que Hasta";
    // Checked last, so it also replaces the message about the start date.
    if (descuentos == ado::Currency()) mensaje = kSinBonificaciones;
    return mensaje;
}

std::string MensajeMarkUpBase(ado::Currency real, ado::Currency base, char separadorDecimal) {
    return "El Mark UP Real informado (" + real.ToString(separadorDecimal) +
           ") esta por debajo del Mark Up base informado para la familia del producto! (" +
           base.ToString(separadorDecimal) + ")";
}

}  // namespace items::ventana
