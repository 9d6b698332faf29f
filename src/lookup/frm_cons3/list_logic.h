// The list dialog's rules that need no window: the looked-up table of a
// statement, the F5 statement, the stock colour of an article row, the
// pre-ticked values, quantities and the date re-ordering.
#pragma once

#include <optional>
#include <string>

#include "platform/ado/value.h"

namespace lookup {

// The word after the first "from" (letter case aside) of the statement.
std::string TablaDeSentencia(const std::string& sql);

// The state an F5 search works on and changes.
struct EstadoBusqueda {
    std::string sql;
    std::string SentenciaBase;
    std::string ClausulaFinal;
    std::string OrdenAparte;  // the ORDER BY of a date re-ordering, kept out of sql
};
// The F5 search of the box over `campo` with the typed `texto`: the new sql
// (also the new SentenciaBase). Without `usaLike` every "*" becomes "%" (and
// `texto` with it, as the box shows it). The pattern is one quoted literal.
void ArmaBusquedaF5(EstadoBusqueda& e, const std::string& campo, std::string& texto, bool usaLike);

// The statement of a date re-ordering by the column `Cual`; nullopt when sql
// has its own "order".
std::optional<std::string> OrdenPorFecha(const std::string& sql, const std::string& Cual);

// Which stock level colours an article row: 1 to 4, from its reorder point
// and stock.
int NivelStock(const ado::Currency& puntoPedido, const ado::Currency& stock);

// True when `valor` (trimmed) equals one whole value of ValoresDefault between
// "|" (letter case aside); an empty value never does.
bool EstaEnValoresDefault(const std::string& valor, const std::string& ValoresDefault);

// The leading decimal number of a text ("." as decimal point), else 0.
double LeeCantidad(const std::string& texto);
// A quantity as "########0.00" (decimales 2) or "########0.0" (1).
std::string FormatoCantidad(double valor, int decimales);

// A colour value (number or numeric text) as a Windows colour; nullopt when it
// is blank or no number.
std::optional<long> ColorWindows(const ado::Value& color);

// Similar articles of the article whose code, padded to 25, is `codigo25`:
// the test whether it has any relation (either side) and the statement of its
// partners with stock, brand and supplier code (the article itself left out).
// The code goes in as the inside of a literal.
std::string SentenciaTieneSimilares(const std::string& codigo25);
std::string SentenciaArticulosSimilares(const std::string& codigo25);

}  // namespace lookup
