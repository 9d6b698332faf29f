// Configuration-driven checks: confirming a cost change beyond the configured
// percentage, and whether the company (or the user's business unit) acts as a
// withholding agent for perceptions and for income tax.
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace session {

// When the new cost differs from the current one by more than the percentage
// of "cfgVerificaCambioCosto", asks the operator; "No" sets Cancela. Nothing
// happens when the percentage is not above 0. Mensaje is not used. Errors
// reach the caller.
void VerificaCambioCosto(ado::Currency& CostoActual, std::string& CostoNuevo, bool& Cancela, std::string& Mensaje);

// The company withholds perceptions: "AGENTEDERETENCION" is SI and, when any
// business unit has its own "AGENTE_RETPERC_UN_<unit>" row set to SI, the
// session's unit is among them.
bool EsAgenteRetencion();

// The company withholds income tax: the unit's own "AGENTE_RETGAN_UN_<unit>"
// row set to SI, or "AGENTEDERETENCIONGAN" SI with no unit restricted.
bool EsAgenteRetencionGanancias();

}  // namespace session
