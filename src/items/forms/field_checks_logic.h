// Rules of the item window's field checks that need no widget: the article
// code's variant form and quick creation, number tests, account kinds, the
// price class and percentages of components, the line cost of a component and
// of a task, the unit coefficients, repeated bar codes, and the whole-record
// rules (conditional prices, component percentages).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/forms/price_fields.h"
#include "platform/ado/value.h"

namespace items::ventana {

// ---- Numbers typed into fields ----

// The field's number test: optional sign, then digits with "." or ","
// separators (at least one digit), blanks around allowed. What passes is read
// by the amount conversion of the utility library.
bool EsNumeroTexto(const std::string& texto);
// The leading number of a text, "." as the decimal point: "8.5x" 8.5, " -1"
// -1, "abc" 0, "1,5" 1.
double ValorInicial(const std::string& texto);

// ---- VAT rate ----

// The VAT rate typed: the refusal's message, empty when accepted. Blank or 0
// is accepted; otherwise from 0 to 100 and one of the configured rates
// (`habilitada`, the session's EsAlicuotaIVA in the windows).
std::string ReglaTasaIVA(const std::string& texto, const std::function<bool(float)>& habilitada);

// ---- Article code ----

// True when the code splits at "|" into exactly four parts; `primera` gets the
// first part without its blanks.
bool EsCodigoVariante(const std::string& valor, std::string& primera);
std::string MensajeCodigoVariante(const std::string& valor, const std::string& primera);
// The quick-creation dialog opens for a new code longer than 12 characters
// when the item web service's address, as read (a missing key reads " "), is
// not empty and no save is running.
bool AbreAltaRapida(const std::string& direccionWS, const std::string& valor, bool esNuevo, bool grabando);

// ---- Accounts ----

// "PR" (supplier) or, when `conClientes`, "CL" (customer), letter case and
// surrounding blanks ignored.
bool EsCuentaDeProveedor(const std::string& tipoVista, bool conClientes = true);
// A heading account: its Titulo (null-safe) equals the number 1; a yes/no
// column stored as True counts as 1.
bool EsCuentaTitulo(const ado::Value& titulo);

// ---- Components ----

// A price class typed into the components grid: a number whose leading value
// lies from 0 to 8 ("8" and "0" pass, "9", "-1", "abc" and "" do not).
bool ClaseInsumoValida(const std::string& texto);
// The class of a row: the cell read as an amount, rounded to a whole number
// with halves to even (empty 0).
int ClaseDeCelda(const std::string& texto);
// The line cost: unit price × quantity, four decimals, halves to even.
ado::Currency CostoLineaInsumo(ado::Currency precioUnitario, ado::Currency cantidad);

// The first row from 1 to celdas.size()-1, other than `filaActual`, whose cell
// equals `valor` (letter case and surrounding blanks ignored); -1 when none.
// `celdas` holds one column of the grid, row 0 the title.
int FilaConValor(const std::vector<std::string>& celdas, int filaActual, const std::string& valor);

// Percentages of components: the typed value plus the other rows. Above 100
// is refused; below 100 only while saving.
enum class SumaPorcentaje { Correcta, Mayor, Menor };
SumaPorcentaje EvaluaPorcentajes(ado::Currency total, bool grabando);

// ---- Tasks ----

// Seconds of a task: empty is 0; a number from 0 to 60 rounded to a whole
// number with halves to even; anything else nullopt (refused).
std::optional<int> SegundosTarea(const std::string& texto);
// Minutes of a task: empty is 0; a number as an amount; anything else nullopt.
std::optional<ado::Currency> MinutosTarea(const std::string& texto);
// The cost of a task: hours (MinutosAHoras: seconds ÷ 60 added to the minutes,
// then ÷ 60, each to four decimals) × the hourly cost. 1'30" at 600 is 15,
// 0'20" at 600 is 3.36.
ado::Currency CostoTareaImporte(ado::Currency minutos, int segundos, ado::Currency valorCosto);

// ---- Unit coefficients ----

struct UnidadesArticulo {
    std::string base, compra, stock, transporte;  // IdUnidad, UD_CPRA, UD_STOCK, UD_TTE
};
struct Coeficientes {
    std::string compra, stock, transporte;  // CoefCpra, CoefStk, CoefTTe (texts as they are)
};
// The six steps: a working unit equal to the base unit gets "1"; the stock
// unit equal to the purchase unit copies its coefficient, the transport unit
// likewise from the purchase unit and then from the stock unit. Units compared
// trimmed and ignoring case.
Coeficientes ActualizaCoeficientesTexto(const UnidadesArticulo& u, Coeficientes c);

// ---- Bar codes ----

// The check digit of a bar code, as every window that stores one checks it:
// an empty code, or the code of a weighed article, is not checked; a code of
// 8, 13 or 14 characters whose last is its GS1 check digit passes; any other
// is refused while "VALIDACODIGOBARRA" is on (`validaCodigoBarra`), else asked
// about where the window asks (`pregunta`, the standard window) or let pass.
enum class DigitoCodigoBarra { Valido, Rechazado, Preguntar };
DigitoCodigoBarra ReglaDigitoCodigoBarra(const std::string& codigo, bool pesable, bool validaCodigoBarra,
                                         bool pregunta);
// The refusal of a wrong check digit, in the words of each item window.
const char* MensajeCodigoBarraInvalido(bool retail);
// The question when the setting lets a wrong check digit through, and the
// refusal of its answer No.
inline constexpr const char* kPreguntaCodigoBarraInvalido =
    "El Código de barra ingresado no es válido.\r\n¿Desea continuar igualmente?";
inline constexpr const char* kCodigoBarraNoConfirmado = "Modifique el código de barra y vuelva a intentarlo.";

// True when `valor` equals one of the other texts, letter case ignored (an
// empty other text never matches a non-empty value).
bool CodigoBarraRepetido(const std::string& valor, const std::vector<std::string>& otros);
std::string MensajeCodigoBarraDeOtro(const std::string& idArticulo, const std::string& descripcion,
                                     const std::string& inicio = "El código de barras se repite en el artículo ");
// The name a message gives a unit's or bar code's coefficient box; empty for
// another column.
std::string NombreCoeficiente(const std::string& columna);

// ---- Whole-record rules ----

// The conditional prices: the first failing rule's message, empty when both
// rows pass.
std::string ReglaPreciosCondicionales(const std::string& mayor, const std::string& clase,
                                      const std::string& mayor1, const std::string& clase1);
// The component percentages (column 3 of the data rows), when "Por Porcentaje"
// is ticked and there is at least one row: the message when they do not add up
// to exactly 100; empty otherwise.
std::string ReglaPorcentajesInsumos(bool porPorcentaje, const std::vector<std::string>& porcentajes);

}  // namespace items::ventana
