/*
 * Turns settings, launch text, typed keys and item codes into plain values that the caller
 * applies. The functions keep no state between calls, so their order does not matter. Input that
 * does not fit yields a default, an empty result or a refusal with its reason, not an exception of
 * their own.
 */
#include "items/window/window_logic.h"

#include <cctype>

#include "platform/suite/util_general.h"
#include "platform/util/launch_keys.h"
#include "platform/util/text.h"
#include "session/value_helpers.h"

namespace items::ventana {

int DigitosCodigoBalanza(const std::string& mascara) {
    int n = 0;
    for (char c : mascara)
        if (c == 'C' || c == 'c') ++n;
    return n == 0 ? 5 : n;
}

std::string NombreClase(const std::string& valor, int n) {
    if (platform::text::Trim(valor).empty()) return "Clase " + std::to_string(n);
    return valor;
}

std::string CodigoDeLineaComando(const std::string& linea) {
    return platform::text::Trim(platform::LaunchKey(linea, "@IdArticulo"));
}

std::string CodigoDeParametroAdicional(const std::string& parametro) {
    // "PEA" alone gives an empty code, just as a wrong prefix does; the text after it is not
    // trimmed, unlike the command-line code.
    if (parametro.size() < 3 || !platform::text::IEquals(parametro.substr(0, 3), "PEA")) return {};
    return parametro.substr(3);
}

long ValorEntero(const std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    long v = 0;
    // The limit is tested before each digit, so v ends at 999999999 at most and fits a 32-bit
    // long: "1234567890" gives 123456789.
    while (i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])) && v < 100000000L)
        v = v * 10 + (texto[i++] - '0');
    return negativo ? -v : v;
}

TeclaDePrecio FiltroTeclaPrecio(int keyAscii, const std::string& textoQueQueda, char separadorDecimal,
                                char separadorMiles) {
    // Tested before the thousands sign, so the one-decimal rule wins if both signs are the same
    // character. The cast keeps a sign above 127 from comparing as negative.
    if (keyAscii == static_cast<unsigned char>(separadorDecimal)) {
        if (textoQueQueda.find(separadorDecimal) == std::string::npos) return {keyAscii, {}};
        return {0, std::string("ya tiene su signo decimal (") + separadorDecimal + ")"};
    }
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == '%' || keyAscii == 8 ||
        keyAscii == static_cast<unsigned char>(separadorMiles))
        return {keyAscii, {}};
    if (keyAscii == 13) return {};
    return {0, "solo admite números"};
}

std::string CodigoAlAncho(const std::string& codigo, bool rellenar, long ancho) {
    return rellenar ? platform::suite::UtilGeneral::RellenaConCeros(platform::text::Trim(codigo), ancho) : codigo;
}

EstadoBarra BarraSegunDetalle(bool detalle, bool modificaPrecios) {
    EstadoBarra e{};
    if (detalle) {
        e = {false, true, true, true, false};
    } else {
        e = {true, false, false, false, true};
    }
    // Applied after either state: without the price right deleting is off, while saving stays as
    // the state set it.
    if (!modificaPrecios) e.borrar = false;
    return e;
}

std::string LeyendaPreciosIva(bool clase2ConIvaAuto, bool maestroConIva) {
    // The master setting wins when both are on.
    if (maestroConIva) return "Todos los precios de venta informados incluyen IVA";
    if (clase2ConIvaAuto) return "Clase 2 con Iva - Clase 1 Neto según Clase 2 (Cálculo Automático)";
    return {};
}

}  // namespace items::ventana

namespace items::ventana {

std::optional<std::string> CodigoBarraConDigito(const std::string& codigo) {
    const std::string t = platform::text::Trim(codigo);
    // The upper limit also keeps the unsigned 11 - t.size() below from wrapping round.
    if (t.empty() || t.size() > 11) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    // "123" gets eight zeros, giving "700000000123", the twelve digits the check digit is computed
    // from.
    const std::string cuerpo = ("7" + std::string(11 - t.size(), '0') + t).substr(0, 12);
    return cuerpo + session::CalculaDigitoVerificadorEAN(cuerpo);
}

}  // namespace items::ventana
