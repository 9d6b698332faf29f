// The database's changes as the session walk reads them: the article a row
// belongs to, and the effects the walk expects of what the clerk did.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/window/clerk_photo.h"

namespace itemstest::paseo {

// A value as the photograph holds it ('text', a number, <null>) as plain text.
std::string Plano(const std::string& v);

// The article a changed row belongs to (its IDARTICULO, trimmed); empty when
// the table has no such column.
std::string ArticuloDeFila(const std::vector<std::pair<std::string, std::string>>& fila);

// An effect the walk expects of what the clerk did to one article: the
// columns that may change on its rows, the tables where rows of it may be
// added or removed, and the change that must be seen once it is saved.
struct Efecto {
    std::string nombre;
    std::string articulo;  // trimmed code
    std::set<std::string> columnas;    // "TABLE.COLUMN", upper case
    std::set<std::string> agrega;      // tables, upper case
    std::set<std::string> quita;       // tables, upper case
    std::set<std::string> principal;   // "TABLE.COLUMN" (any of them must change), "TABLE+" or "TABLE-"
    bool todoNuevo = false;            // a new record: any row of it may be added
    bool todoQuitado = false;          // a record deleted: any row of it may be removed
    bool visto = false;
    // A field's edit: a later edit of the same field replaces it. `guardado`
    // is the text the field had before its first edit not yet saved, `valor`
    // the text it holds now.
    std::string campo;  // "TABLE.COLUMN"
    std::string guardado;
    std::optional<std::string> valor;
    uint64_t paso = 0;  // the step that made it
    // The rows of `tablaFilas` it may touch: a row holding one of these sets
    // of values (trimmed, case ignored); none given, any row of the article.
    std::string tablaFilas;  // upper case
    std::vector<std::map<std::string, std::string>> filas;
    // How many rows it may add or remove in all, shared by its copies (the
    // action's and the pending one); null, any number.
    std::shared_ptr<int> cupo;
    // What a cell or field showed after its check, by "TABLE.COLUMN": the
    // value a change of that column on its rows must store.
    std::map<std::string, std::string> valores;
    // The save works the edited value out again (a freight typed on an
    // article with a freight tariff): what the price fields showed before it
    // is not what it stores.
    bool recalculada = false;
    // The edit ran the retail price chain: its insurance amount and
    // percentage are worked out again (checked in value by the save).
    bool cadena = false;
    // A mark-up typed in a row of the retail sale grid: the row's ID cell.
    // A later new cost takes that row's mark-up from its price again.
    std::string filaVenta;
};

// A sale list ticked (a row added) or unticked (a row removed) by the clerk
// on an article: exactly that list's row, once.
Efecto TildeDeLista(const std::string& articulo, const std::string& lista, bool quita);

// Whether the row of a change is one of those `e` may touch.
bool FilaDelEfecto(const Efecto& e, const clerk::Cambio& c);

std::string Mayus(std::string s);

// Whether `e` explains the change; marks it seen when it is its main change.
// A row added or removed that another effect explained already takes
// nothing from `e`'s allowance of rows.
bool Explica(Efecto& e, const clerk::Cambio& c, bool yaExplicado = false);

// What the retail save's last pass works out for a new article from its
// fields as they show (by column, upper case): the insurance amount on the
// list price (the field shows it at three decimals; a percentage of 0 or
// less resets amount and percentage to 0, none leaves both), then, with a
// list price shown in the list class `claseLista`, the cost (shown at the
// article decimals): that price less its discounts 1 to 9 (4 to 6 only
// inside their date window, `hoy` as yyyymmdd) plus its surcharges 1 to 3,
// plus freight (class 2), insurance (at three decimals) and internal taxes.
// Amounts at four decimals, each discount step too. What the pass leaves is
// not set.
struct CadenaDeUnaAlta {
    std::optional<double> costo, seguro, porcSeguro;
};
CadenaDeUnaAlta CadenaDeLaAlta(const std::map<std::string, std::string>& campos, int claseLista, bool decimalComa,
                               int hoy);

// The margin a new retail article's save stores when its checks work one
// out, from its fields as they show (by column, upper case): the margin
// field's check takes the sale class's price from the shown cost and margin
// (at the article decimals; none from a margin not shown, none where the
// price shown gives that margin already or, without a price, where the
// margin is 0), then the last pass takes the margin from that price over
// the cost it left (`costoFinal`; a cost of 0 or less gives 100). nullopt
// where no such margin is worked out here: no price above 0 then, a sale
// class outside 4 to 8 (1 to 3 are the chain's own), or a price policy
// shown, whose prices the pass takes instead.
std::optional<double> MargenDeLaAlta(const std::map<std::string, std::string>& campos, const std::string& claseVenta,
                                     double costoFinal, int decimales, bool decimalComa);

// The value of a column of a row of a change, <null> when it has none.
std::string ValorDe(const std::vector<std::pair<std::string, std::string>>& fila, const std::string& columna);

}  // namespace itemstest::paseo
