// The order ticket on the station's serial kitchen or bar printer: plain text
// with the printer's control codes (print mode, justification, paper cut),
// written straight to the port of the station's Comanderas.cfg record.
#pragma once

#include <string>

#include "printing/kitchen/ticket_lines.h"

namespace printing {

// Prints the order TipoComprobante / IdComprobante on the printer that
// Destino names ("Comandera :" and a name, or the name alone). With Cocina,
// only the lines of kitchen articles still to prepare, without amounts; with
// Barra, those of bar articles; with neither, every line with its amounts and
// the total. The operator is told when the station has no such printer or its
// port cannot be opened (nothing is sent); other failures go to the error box
// under "ImprimeEnComandera": retry runs the failed step again, ignore goes on
// with the next one, another answer closes the port and gives up, and what was
// sent stays printed.
void ImprimeEnComandera(const std::string& TipoComprobante, const std::string& IdComprobante,
                        const std::string& Destino, bool Cocina, bool Barra);

}  // namespace printing
