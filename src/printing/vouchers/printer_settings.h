// The printer set-up of the voucher print: what an administrator keeps per
// voucher type, letter and station in TA_CONFIG_IMP_CPTE, and the matching of
// a configured printer among the printers installed on this station.
#pragma once

#include <string>

namespace printing {

// Reads the set-up of a voucher type and letter: the row of this station's
// user (Usuario; when blank it becomes computer name "|" user name and the
// caller gets it back), else the default row (USUARIO NULL). Impresora gets
// "printer|port" trimmed, Copias and Lineas the numbers (a fraction rounded
// half to even; empty or not a number 0), DestinoDefault the destination text
// trimmed. No row: Impresora "" and Copias 0, Lineas and DestinoDefault as
// they were. A failure (the database, a number beyond 16 bits) goes to the
// error box under "ObtieneImpresoraComprobante": retry runs the step again,
// ignore goes on with the next one, another answer leaves.
void ObtieneImpresoraComprobante(const std::string& TipoComprobante, const std::string& Letra,
                                 std::string& Impresora, int& Copias, int& Lineas, std::string& DestinoDefault,
                                 std::string& Usuario);

// Whether the printer is installed. Instalada gets the name given; a name
// that matches an installed printer only without their redirection suffixes
// gets that printer's device name in Instalada and its port in Puerto. An
// empty name answers whether any printer is installed.
bool BuscaImpresora(const std::string& Impresora, std::string& Instalada, std::string& Puerto);

// The printer name without a trailing redirection suffix (the last "(...)"
// when it holds "redir", any case), trimmed: "Laser (redirected 3)" gives
// "Laser", "Laser (A4)" stays.
std::string QuitaSufijoRedireccion(const std::string& Texto);

}  // namespace printing
