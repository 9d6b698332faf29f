// The price block's field checks.
#include "items/window/price_block.h"

#include "items/window/margins.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/cost_change.h"

namespace items::ventana {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

bool BloquePrecios::AplicaPolitica(ResultadoBloque& r) {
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

ResultadoBloque BloquePrecios::Costo(const std::string& texto) {
    ResultadoBloque r;
    if (!estado_.grabando) {
        bool cancela = false;
        std::string nuevo = texto, mensaje;
        Currency anterior = estado_.costoAnterior;
        session::VerificaCambioCosto(anterior, nuevo, cancela, mensaje);
        if (cancela) {
            r.hayError = true;
            return r;
        }
    }
    if (Importe(texto) != estado_.costoAnterior && !Trim(campos_.Texto("PoliticaPrecios")).empty()) {
        if (!estado_.politica.costoDesdeFormula) estado_.politica.pasadasPolitica = 0;
        if (!AplicaPolitica(r)) return r;
    }
    estado_.costoAnterior = AImporte(platform::suite::gUtilGeneral().ConvierteDoble(texto));
    CalculaUtilidades(campos_, ajustes_, "Costo", estado_.precioVentaAnterior);
    r.enfocaCampo = !ajustes_.clasePrecioVenta.empty();
    r.refrescaPesos = true;
    if (!estado_.grabando) r.sinIva = RecalculaUtilidades(campos_, ajustes_);
    return r;
}

ResultadoBloque BloquePrecios::Precio(const std::string& columna, const std::string& texto) {
    ResultadoBloque r;
    estado_.politica.costoDesdeFormula = false;
    estado_.politica.pasadasPolitica = 0;
    const EntradaPorcentaje e = PrecioPorPorcentaje(texto, ImporteCampo(campos_, "Costo"));
    if (e.esPorcentaje) {
        if (!e.mensaje.empty()) {
            r.hayError = true;
            r.mensaje = e.mensaje;
            return r;
        }
        campos_.FijaTexto(columna, e.texto);
    } else {
        ReglaCigarrillo(campos_, ajustes_);
        if (ajustes_.clase2ConIva) ClasesConIva(campos_, ajustes_, columna);
    }
    if (!AplicaPolitica(r)) return r;
    if (!ajustes_.clasePrecioVenta.empty() && IEquals(columna, "PRECIO" + ajustes_.clasePrecioVenta)) {
        CalculaUtilidades(campos_, ajustes_, columna, estado_.precioVentaAnterior);
        r.enfocaCampo = true;
    }
    if (!IEquals(columna, "impuestos") && !estado_.grabando) {
        // Precio1..Precio8: the class digit is the seventh character.
        const std::optional<std::string> s = CalculaUtilidadClase(campos_, ajustes_, columna, campos_.Texto(columna), false);
        if (columna.size() > 6 && columna[6] >= '1' && columna[6] <= '8') r.sinIva[columna[6] - '0'] = s;
    }
    r.refrescaPesos = true;
    return r;
}

ResultadoBloque BloquePrecios::UtilidadClase(const std::string& columna, const std::string& texto) {
    ResultadoBloque r;
    const std::string valor = TextoPlano(Importe(texto));
    if (!estado_.grabando) {
        const std::optional<std::string> s = CalculaUtilidadClase(campos_, ajustes_, columna, valor, true);
        if (columna.size() > 5 && columna[5] >= '1' && columna[5] <= '8') r.sinIva[columna[5] - '0'] = s;
    }
    return r;
}

ResultadoBloque BloquePrecios::Utilidad() {
    UtilidadGeneral(campos_, ajustes_, estado_.grabando, estado_.respetaPorcentaje);
    return {};
}

ResultadoBloque BloquePrecios::TasaIVA(const std::string& texto) {
    ResultadoBloque r;
    estado_.politica.costoDesdeFormula = false;
    const std::string mensaje = ValidaTasaIVA(texto);
    if (!mensaje.empty()) {
        r.hayError = true;
        r.mensaje = mensaje;
        return r;  // a refused rate changes no price
    }
    if (!AplicaPolitica(r)) return r;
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
