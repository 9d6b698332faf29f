// Small shared helpers: the locale's decimal separator, splitting a text, EAN
// check digits, a percentage bar, the server's date, running a command and
// opening a web address.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/value.h"

class QLabel;

namespace session {

// "," or ".": the decimal separator of the station's number format
// (platform::RegionalEstacion()).
std::string SeparadorDecimal();

// Splits Texto at every Separador (found without regard to case) into Partes:
// n parts fill elements 0 to n-1 and element n is always an empty text, so a
// caller walks from 0 to size() - 2. Empty parts between two separators stay;
// a separator at the very end adds none. Texto is left empty.
void DividirTexto(std::string& Texto, const std::string& Separador, std::vector<std::string>& Partes);

// True when the last digit of an 8-, 13- or 14-character code is its GS1 check
// digit; False for any other length. A character that is not a digit counts as 0.
bool DigitoVerificadorEAN(std::string Codigo);

// The GS1 check digit of a body of 7 (EAN-8), 8, 12 (EAN-13) or 13 (GTIN-14)
// characters, as one-character text; an empty text for any other length.
std::string CalculaDigitoVerificadorEAN(std::string Cuerpo);

// Draws a percentage bar on the picture box: the box cleared, the label
// "<Leyenda> <nn>%" centred, then a box from the left edge to the percentage
// (the box is 100 units wide) in Color (red + 256 green + 65536 blue), mixed
// with what lies under it by the not-XOR pen, so the label shows inverted
// where the bar covers it. The drawing stays on the box (its pixmap).
void DibujaPorcentaje(QLabel& Caja, const ado::Value& Porcentaje, long& Color, std::string& Leyenda);

// The database server's date and time, to the whole second. When the server
// cannot be asked: the configured operation date (FECHAOPERHASTA, when
// gUtilizarFechaDia is set and the key holds a valid date), else the station's
// clock. Never raises and shows nothing of its own.
ado::DateTime FechaServidor();
// The date FechaServidor gives when the server gives none: FECHAOPERHASTA
// (dd/mm/yyyy with an optional time, or yyyy-mm-dd) when gUtilizarFechaDia is
// set and the key holds a valid date, else the station's clock to the second.
ado::DateTime FechaSinServidor();

// Starts a program or opens a document through the station's shell: a text
// holding a blank and no double quote is first enclosed in double quotes;
// Minimizado asks for a minimised window. Reports nothing.
void EjecutarComando(std::string Comando, bool Minimizado = false);

// Opens the address with the shell's "open" verb: only an http, https or ftp
// address or an existing document that is not a program (platform::IsProgramFile:
// an executable, a ".desktop" launcher, a script…); anything else (a
// command line, a program) is refused as not found (code 2). An empty address
// shows "URL vacia"; a refused or failed address shows "No se pudo abrir la URL: …".
void AbrirURL(std::string Url);

}  // namespace session
