// The order ticket on the station's serial kitchen or bar printer: plain text
// with the printer's control codes (print mode, justification, paper cut),
// written straight to the port of the station's Comanderas.cfg record.
#pragma once

#include <string>

#include "platform/ado/value.h"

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

// An amount line of `Ancho` characters: the text (one byte per character, the
// printer's code page) cut or filled with blanks to Ancho - 9, "$ ", and the
// amount with two decimals and the station's decimal sign right-aligned in 7
// (a longer amount is kept whole).
std::string LineaImporte(const std::string& Texto, const ado::Currency& Importe, int Ancho);

// The port number of a PuertoSerie text: "COM" removed in any case, blanks
// trimmed, a whole number from 1; vb::Error 13 for anything else.
int NumeroPuertoComandera(const std::string& PuertoSerie);

}  // namespace printing
