// The price block's field checks.
#include "items/window/price_block.h"

#include <utility>

#include "items/forms/field_checks_logic.h"
#include "items/window/margins.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/cost_change.h"
#include "session/session_config.h"

namespace items::ventana {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

// Runs a branch between a snapshot and a possible rollback. The texts of the price columns and the
// shared state are copied first. An amount out of range or a numeric overflow puts them back and
// becomes a refusal with a message, while other errors go on to the caller.
ResultadoBloque BloquePrecios::Protegido(const std::function<ResultadoBloque()>& rama) {
    std::vector<std::pair<std::string, std::string>> textos;
    for (const std::string& c : ColumnasBloquePrecios()) textos.emplace_back(c, campos_.Texto(c));
    const EstadoBloquePrecios antes = estado_;
    try {
        return rama();
    } catch (const FueraDeRango&) {
    } catch (const vb::Error& e) {
        if (e.Number() != vb::err::kOverflow) throw;
    }
    // RestauraTexto is used instead of FijaTexto because the text must return exactly as it was,
    // not as a newly derived value. Fields that did not change are not touched.
    for (const auto& [c, t] : textos)
        if (campos_.Texto(c) != t) campos_.RestauraTexto(c, t);
    estado_ = antes;
    // The snapshot was taken before the branch read the flag, so restoring the state would set it
    // again and the next check would wrongly derive nothing.
    estado_.sinCambios = false;
    ResultadoBloque r;
    r.hayError = true;
    r.mensaje = MensajeFueraDeRango();
    return r;
}

ResultadoBloque BloquePrecios::Costo(const std::string& texto) {
    return Protegido([&] { return CostoRama(texto); });
}

ResultadoBloque BloquePrecios::Precio(const std::string& columna, const std::string& texto) {
    return Protegido([&] { return PrecioRama(columna, texto); });
}

ResultadoBloque BloquePrecios::UtilidadClase(const std::string& columna, const std::string& texto) {
    return Protegido([&] { return UtilidadClaseRama(columna, texto); });
}

ResultadoBloque BloquePrecios::Utilidad() {
    return Protegido([&] { return UtilidadRama(); });
}

ResultadoBloque BloquePrecios::TasaIVA(const std::string& texto) {
    return Protegido([&] { return TasaIVARama(texto); });
}

bool BloquePrecios::AplicaPolitica(ResultadoBloque& r) {
    // The namespace is spelled out because the bare name would find this member and not the free
    // routine. The callback runs the whole cost check again on the cost then in the field. That
    // inner check finds sinCambios already consumed by the outer branch, so it does derive.
    const ResultadoPolitica p = items::ventana::AplicaPolitica(campos_, ajustes_, estado_.politica, lector_, [this] {
        return Costo(Trim(campos_.Texto("Costo"))).hayError;
    });
    if (p.hayError) {
        r.hayError = true;
        r.mensaje = p.mensaje;
        return false;
    }
    return true;
}

ResultadoBloque BloquePrecios::CostoRama(const std::string& texto) {
    ResultadoBloque r;
    // The flag is read and cleared in one step, so it serves one check and cannot silence a later
    // one.
    if (std::exchange(estado_.sinCambios, false)) return r;
    if (!estado_.grabando) {
        bool cancela = false;
        std::string nuevo = texto, mensaje;
        Currency anterior = estado_.costoAnterior;
        session::VerificaCambioCosto(anterior, nuevo, cancela, mensaje);
        // A cancelled change ends here with costoAnterior untouched. The message stays empty,
        // which tells the window that the operator already knows.
        if (cancela) {
            r.hayError = true;
            return r;
        }
    }
    // The policy is applied only to a cost that really changed and with a policy in the field. The
    // pass count restarts for a typed cost but continues for one that came from the policy's
    // formula.
    if (Importe(texto) != estado_.costoAnterior && !Trim(campos_.Texto("PoliticaPrecios")).empty()) {
        if (!estado_.politica.costoDesdeFormula) estado_.politica.pasadasPolitica = 0;
        if (!AplicaPolitica(r)) return r;
    }
    // Updated only after the comparison above; set earlier, the cost would equal itself and the
    // policy would not run. With 100 before and 120 typed, the policy sees a change and 120 then
    // becomes the previous cost.
    estado_.costoAnterior = AImporte(platform::suite::gUtilGeneral().ConvierteDoble(texto));
    CalculaUtilidades(campos_, ajustes_, "Costo", estado_.precioVentaAnterior);
    r.enfocaCampo = !ajustes_.clasePrecioVenta.empty();
    r.refrescaPesos = true;
    if (!estado_.grabando) r.sinIva = RecalculaUtilidades(campos_, ajustes_);
    return r;
}

ResultadoBloque BloquePrecios::PrecioRama(const std::string& columna, const std::string& texto) {
    ResultadoBloque r;
    if (std::exchange(estado_.sinCambios, false)) return r;
    // A typed price starts a new policy calculation, so the formula mark and the pass count left
    // by an earlier one are cleared.
    estado_.politica.costoDesdeFormula = false;
    estado_.politica.pasadasPolitica = 0;
    const EntradaPorcentaje e = PrecioPorPorcentaje(texto, ImporteCampo(campos_, "Costo"));
    if (e.esPorcentaje) {
        if (!e.mensaje.empty()) {
            r.hayError = true;
            r.mensaje = e.mensaje;
            return r;
        }
        // From here the field and the parameter differ: the field holds the computed price, the
        // parameter still the percentage. The margin step below therefore reads the field again.
        campos_.FijaTexto(columna, e.texto);
    } else {
        ReglaCigarrillo(campos_, ajustes_);
        if (ajustes_.clase2ConIva) ClasesConIva(campos_, ajustes_, columna);
    }
    if (!AplicaPolitica(r)) return r;
    // Only the sale class moves the general margin. With sale class "3", "PRECIO3" matches in any
    // case of letters and "PRECIO4" does not.
    if (!ajustes_.clasePrecioVenta.empty() && IEquals(columna, "PRECIO" + ajustes_.clasePrecioVenta)) {
        CalculaUtilidades(campos_, ajustes_, columna, estado_.precioVentaAnterior);
        r.enfocaCampo = true;
    }
    // The internal taxes share this branch but have no class margin, so they skip this step.
    if (!IEquals(columna, "impuestos") && !estado_.grabando) {
        // Precio1..Precio8: the class digit is the seventh character.
        const std::optional<std::string> s = CalculaUtilidadClase(campos_, ajustes_, columna, campos_.Texto(columna), false);
        if (columna.size() > 6 && columna[6] >= '1' && columna[6] <= '8') r.sinIva[columna[6] - '0'] = s;
    }
    r.refrescaPesos = true;
    return r;
}

ResultadoBloque BloquePrecios::UtilidadClaseRama(const std::string& columna, const std::string& texto) {
    ResultadoBloque r;
    if (std::exchange(estado_.sinCambios, false)) return r;
    // The margin passes through an amount and back, so the calculation receives a plain number
    // whatever way it was typed.
    const std::string valor = TextoPlano(Importe(texto));
    if (!estado_.grabando) {
        const std::optional<std::string> s = CalculaUtilidadClase(campos_, ajustes_, columna, valor, true);
        // The class digit is the sixth character here, one place earlier than in the price
        // columns: "UTL_P3" has '3' at index 5 and fills sinIva[3].
        if (columna.size() > 5 && columna[5] >= '1' && columna[5] <= '8') r.sinIva[columna[5] - '0'] = s;
    }
    return r;
}

ResultadoBloque BloquePrecios::UtilidadRama() {
    ResultadoBloque r;
    if (std::exchange(estado_.sinCambios, false)) return r;
    UtilidadGeneral(campos_, ajustes_, estado_.grabando, estado_.respetaPorcentaje);
    return r;
}

ResultadoBloque BloquePrecios::TasaIVARama(const std::string& texto) {
    ResultadoBloque r;
    // The flag is consumed first but acted on only after the rate has been checked, so an invalid
    // rate is refused even when the field did not change.
    const bool sinCambios = std::exchange(estado_.sinCambios, false);
    estado_.politica.costoDesdeFormula = false;
    const std::string mensaje = ReglaTasaIVA(texto, session::EsAlicuotaIVA);
    if (!mensaje.empty()) {
        r.hayError = true;
        r.mensaje = mensaje;
        return r;  // a refused rate changes no price
    }
    if (sinCambios) return r;
    if (!AplicaPolitica(r)) return r;
    // Naming class 1 as the changed column keeps the net price and derives class 2 again at the
    // new rate.
    if (ajustes_.clase2ConIva) ClasesConIva(campos_, ajustes_, "PRECIO1");
    CalculaUtilidades(campos_, ajustes_, "TasaIVA", estado_.precioVentaAnterior);
    r.enfocaCampo = !ajustes_.clasePrecioVenta.empty();
    r.refrescaPesos = true;
    return r;
}

ResultadoBloque BloquePrecios::Politica() {
    ResultadoBloque r;
    AplicaPolitica(r);
    return r;
}

}  // namespace items::ventana
