// The price block's field checks without the window: the cost, a class price
// or the internal taxes, a class margin, the general margin and the VAT rate.
// Each takes the trimmed text the user left in the field and works on the
// fields through CamposPrecios; the window shows the message, moves the focus,
// writes the labels and refreshes the peso equivalent as the result says.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "items/forms/price_fields.h"
#include "items/window/price_policy.h"
#include "platform/ado/value.h"

namespace items::ventana {

// Window state the checks share (members of the window).
struct EstadoBloquePrecios {
    ado::Currency costoAnterior;        // CostoAnterior
    EstadoPolitica politica;            // PasadasPolitica, CostoDesdeFormula
    bool grabando = false;              // Grabando
    bool respetaPorcentaje = false;     // ChkRespetaPorcentaje checked
    std::string precioVentaAnterior;    // PrecioVentaAnterior
    // The field checked still holds what the window accepted (loaded, checked
    // or derived): its check derives nothing. Read once by the branch.
    bool sinCambios = false;
};

struct ResultadoBloque {
    bool hayError = false;
    std::string mensaje;        // empty with hayError: the operator was told already
    bool enfocaCampo = false;   // CalculaUtilidades: focus the field when enabled and visible
    bool refrescaPesos = false; // run ValorEnPesos
    std::array<std::optional<std::string>, 9> sinIva;  // lblPrecioSinIVA(n) texts
};

class BloquePrecios {
public:
    BloquePrecios(CamposPrecios& campos, const AjustesPrecios& ajustes, EstadoBloquePrecios& estado,
                  LectorPolitica lector = LeePoliticaPrecios)
        : campos_(campos), ajustes_(ajustes), estado_(estado), lector_(std::move(lector)) {}

    // Each branch derives nothing when the field still holds what the window
    // accepted (EstadoBloquePrecios::sinCambios), and refuses a result beyond
    // the range of amounts with every field as it was.
    // "Costo": asks before a large change (VerificaCambioCosto, outside a
    // save), applies the policy when the cost changed, keeps the sale price
    // and margins in step.
    ResultadoBloque Costo(const std::string& texto);
    // "PRECIO1".."PRECIO8" and "IMPUESTOS".
    ResultadoBloque Precio(const std::string& columna, const std::string& texto);
    // "UTL_P1".."UTL_P8".
    ResultadoBloque UtilidadClase(const std::string& columna, const std::string& texto);
    // "UTILIDAD".
    ResultadoBloque Utilidad();
    // "TasaIVA".
    ResultadoBloque TasaIVA(const std::string& texto);
    // The policy alone (code field, policy field, discounts and surcharges).
    ResultadoBloque Politica();

private:
    bool AplicaPolitica(ResultadoBloque& r);
    // A branch run so that a figure beyond the range of amounts refuses the
    // check with its message and leaves every price field and the state as
    // they were.
    ResultadoBloque Protegido(const std::function<ResultadoBloque()>& rama);
    ResultadoBloque CostoRama(const std::string& texto);
    ResultadoBloque PrecioRama(const std::string& columna, const std::string& texto);
    ResultadoBloque UtilidadClaseRama(const std::string& columna, const std::string& texto);
    ResultadoBloque UtilidadRama();
    ResultadoBloque TasaIVARama(const std::string& texto);

    CamposPrecios& campos_;
    const AjustesPrecios& ajustes_;
    EstadoBloquePrecios& estado_;
    LectorPolitica lector_;
};

}  // namespace items::ventana
