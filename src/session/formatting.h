// The shared amount formatter, yes/no texts, date and time patterns and typed
// dates, exchange rates, and hours-and-minutes texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ado/value.h"

namespace session {

// The amount as the station writes it, with the separators of
// platform::RegionalEstacion() (es-AR unless set otherwise):
// - Decimales -3: Valor unchanged, nothing else happens;
// - -1: the configured count gCantidadDecimales (its leading number); a count
//   of 0 (also from -1) takes the station's currency decimals; -2: no decimals;
//   any other negative count fails with vb::Error 5;
// - Valor is read as an amount (UtilGeneral.ConvierteMoneda), rounded to the
//   count with ties to the even digit, grouped by thousands when Miles;
// - Ancho above 0 right-aligns the text in that width (above 25 lowered to 25,
//   in the caller's variable too).
// A blank Valor is 0; a text that is not an amount fails with vb::Error 13.
std::string FmtMoneda(const std::string& Valor, int Decimales, bool Miles, int& Ancho);
inline std::string FmtMoneda(const std::string& Valor, int Decimales = -1, bool Miles = true) {
    int ancho = 0;
    return FmtMoneda(Valor, Decimales, Miles, ancho);
}
// The same for an amount already held as currency (no reading of text).
std::string FmtMoneda(const ado::Currency& Importe, int Decimales, bool Miles, int& Ancho);
inline std::string FmtMoneda(const ado::Currency& Importe, int Decimales = -1, bool Miles = true) {
    int ancho = 0;
    return FmtMoneda(Importe, Decimales, Miles, ancho);
}
// The count of decimals FmtMoneda writes for Decimales (not -3): vb::Error 5
// as FmtMoneda for a count it does not take.
int DecimalesDeFmtMoneda(int Decimales);
// The amount rounded as FmtMoneda writes it, without going through text: to
// the count its Decimales resolves to, ties to the even digit (-3: unchanged).
ado::Currency RedondeoImporte(const ado::Currency& Importe, int Decimales = -1);

// Yes/no text: an empty Texto becomes "0" (in the caller's variable too). With
// Defecto true (a Null counts as false) only "FALSE", "FALSO", "0", "NO", "N"
// are false; otherwise only "TRUE", "VERDADERO", "-1", "1", "SI", "S" are
// true. Letter case is ignored, blanks are not trimmed.
bool TextoABooleano(std::string& Texto, const ado::Value& Defecto);
inline bool TextoABooleano(const std::string& Texto, const ado::Value& Defecto) {
    std::string copia = Texto;
    return TextoABooleano(copia, Defecto);
}

// Date and time patterns for FormateaFechaHora ("mm" after "hh" is minutes).
std::string FormatoFechaHora();  // "dd/mm/yy hh:mm"
std::string FormatoFecha();      // "dd/mm/yy"
std::string FormatoHora();       // "hh:mm"
// The date written by a pattern of dd, mm, yy, yyyy, hh, nn (or mm after hh)
// and ss; other characters as they are.
std::string FormateaFechaHora(const ado::DateTime& Momento, std::string_view Patron);

// A date or time typed or stored as text: dd/mm/yyyy or dd/mm/yy (also with
// "-" or "."), the ISO forms 'YYYYMMDD', 'YYYY-MM-DD[ T]HH:MM[:SS]', each with
// an optional time hh:mm[:ss], or a time alone. Two-digit years 00-29 are
// 2000-2029, 30-99 are 1930-1999. An impossible date (31/02/2024) or any other
// text gives nullopt.
std::optional<ado::DateTime> TextoAFecha(std::string_view Texto);

// The rate of currency Moneda ("1" to "5", trimmed in place) at FechaHora
// (filled with today's date dd/mm/yyyy when blank): a row of ta_Cotizacion at
// exactly that moment gives 1 for currency 1 and MonedaN otherwise; else the
// latest earlier row gives its MonedaN (0 for a code outside 1-5); no row, a
// blank code or a date that is not a date give 1; a rate that cannot be read
// (Null) gives 0. Dates are compared as dates. Never fails.
ado::Currency ObtieneCotizacion(std::string& Moneda, std::string& FechaHora);
// The rate column of ta_Cotizacion of currency 1 to 5 ("Moneda1" … "moneda5");
// nullptr for any other number.
const char* ColumnaCotizacion(int Moneda);

// Minutes of a time text "h:mm" (the leading numbers before and after the
// first ":"; without ":" the whole text is hours). With SoloTexto false, a text
// that is a valid time or date gives its hour and minute, and a blank text
// takes Horas and Minutos. Reading numbers takes their leading number.
double TextoHoraAMinutos(const std::string& Hora, const std::string& Horas, const std::string& Minutos,
                         bool SoloTexto);

// "hh" + separator + "mm" (at least two digits each) of a number of minutes,
// Horas and Resto set; the separator is "SeparadorHora" of the configuration,
// ":" when blank or ForzarDosPuntos. With the separator "." the result is the
// hours with two decimals ("1.50" for 90) and Horas and Resto are left alone.
std::string MinutosATextoHora(const ado::Value& Minutos, long& Horas, long& Resto, bool ForzarDosPuntos);
// The same with the separator given ("SeparadorHora" as read by the caller).
std::string MinutosATextoHoraConSeparador(const ado::Value& Minutos, long& Horas, long& Resto, std::string Separador);

}  // namespace session
