// The retail window's sale-price-lists grid without the window: its
// statements, titles, the grouping of its passes, the cell texts, the column
// widths by text length, the column lookups by title, the recalculation of
// its mark-ups and sale prices over a table of cell texts, and the freight
// charge of the article. The window fills MSFlexGrid6 from the table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/forms/price_fields.h"
#include "platform/ado/value.h"
#include "platform/vb/resume.h"

namespace items::ventana {

// The grid's cells: row 0 the titles; every row as wide as the grid.
using TablaCeldas = std::vector<std::vector<std::string>>;

// The four configured price classes of the grid.
struct ClasesGrilla {
    std::string venta, compulsa, sugerido, oferta;  // "ClasePrecioVenta" ... trimmed
    std::string tituloVenta;                         // "NOM_PCLASE" & venta, untrimmed

    // The four numbers and the sale title as the window reads them on opening.
    static ClasesGrilla Lee();
};

// What stops a load before any statement: a class number blank (`falta`,
// nothing said) or not 1 to 8 (`error`, the message naming key and value).
struct ChequeoClases {
    bool falta = false;
    std::string error;
    bool Valido() const { return !falta && error.empty(); }
};
ChequeoClases ChequeaClases(const ClasesGrilla& c);

// The titles of the survey, suggested and offer classes, as read at each load
// ("NOM_PCLASE" & the class, trimmed).
struct TitulosClases {
    std::string compulsa, sugerido, oferta;
    static TitulosClases Lee(const ClasesGrilla& c);
};

// The column titles of a layout: the main one (no group) or the group-detail
// one. The sale title as configured; the other three trimmed plus one blank;
// the quantity columns by "OfertaPorDescuento"; the kind column untitled.
std::vector<std::string> TitulosGrilla(const ClasesGrilla& c, const TitulosClases& t, bool detalle,
                                       bool ofertaPorDescuento);

// One pass of a load: its statement and whether its rows are groups.
struct PasadaGrilla {
    std::string sql;
    bool grupos = false;
};
// The two passes of the layout. `codigo` and `grupo` are the SQL literals of
// the article code (25 characters) and of the group name; an empty
// `grupo` gives the main layout. The class numbers must have passed
// ChequeaClases.
std::vector<PasadaGrilla> SentenciasGrilla(const ClasesGrilla& c, const std::string& codigo, const std::string& grupo,
                                           bool detalle);

// A result value as the grid writes it: dates dd/mm/yyyy, numbers plain with
// the station's decimal sign and no trailing zeros, the with-VAT flag "SI" or
// "NO", NULL empty; trimmed.
std::string TextoCelda(const ado::Value& v, bool esConIva);

// The grid filled pass by pass, as the loader writes it: each pass first
// drops the last row when titles are written; a written row goes into the
// last row, then a row is added; a group row repeating the previous group
// name is skipped but still adds its row; the end of a pass that had rows
// adds one more.
class CargaGrilla {
public:
    CargaGrilla();  // 2 rows, 10 columns, no titles
    void IniciaPasada();
    // One result row (its cell texts). `recalcula` runs after a written row.
    void Fila(const std::vector<std::string>& celdas, bool grupos, const std::vector<std::string>& titulos,
              const std::function<void(TablaCeldas&)>& recalcula);
    void FinPasada();

    TablaCeldas tabla;
    bool titulosEscritos = false;

private:
    std::string grupoAnterior_;
    int filasEnPasada_ = 0;
};

// The first column whose title equals `titulo` (both trimmed, letter case
// ignored): IndiceGrid6 gives the column count plus one when none does,
// ColGrid -1.
int IndiceGrid6(const std::vector<std::string>& titulos, const std::string& titulo);
int ColGrid(const std::vector<std::string>& titulos, const std::string& titulo);

// The length in characters of each column from 1 to the last: its title's,
// raised by a longer text of any row; a text "VENTA" (any case) makes it 10.
// Element 0 is unused.
std::vector<int> LargosColumnas(const TablaCeldas& t);
// The width of a column of that length: that many "X" (twips, `anchoX`) plus
// 100 under 20 characters, minus 100 from 20 on.
long AnchoColumna(int largo, const std::function<long(int)>& anchoX);

// What the recalculation of the grid reads of the window.
struct CalculoGrilla {
    ado::Currency costo;           // the article's cost
    class MapaCampos campos;       // "TasaIVA" and the exempt box
    AjustesPrecios ajustes;        // "piva", the article decimals
    int decimalesMarkup = 0;       // "CantidadDecimalesMarkup" (0: the article decimals)
    bool respetarMKUP = false;     // "RespetarMKUP"
    bool mkDesdePrecio = false;    // MkDesdePrecio
    bool editandoMkReal = false;   // EditandoMkReal
    bool grabando = false;         // the window is saving
    int colActual = 0;             // the grid's current column
    int filaActual = -1;           // the grid's current row (-1: none)
    std::string tituloVenta;       // the sale-class title
};

// CalculaUtilidadGrid: every non-empty row's mark-up or sale price from the
// other (a mark-up typed in "MK REAL" prices its own row only), then the
// prices worked out here rounded. A failing row goes to `error` (retry,
// next row, or the end with the rows done); none given: it reaches the caller.
void CalculaUtilidadGrid(TablaCeldas& t, const CalculoGrilla& k, const vb::ErrorHandler& error = {});
// After a cost change (RecalculaUtilidad): every row whose sale-class cell
// (under `k.tituloVenta`) is above 0 takes that price again through
// CalculaUtilidadGrid, so its mark-up follows the cost; rows at 0, empty or
// without the column keep theirs. False when no row qualified (nothing ran).
bool UtilidadDeFilasConPrecio(TablaCeldas& t, CalculoGrilla k, const vb::ErrorHandler& error = {});

// The sale-class cell of every row whose "MK REAL" is not blank, rounded by
// the configured step and written plain; a row that fails keeps its text.
void RedondeaPreciosListas(TablaCeldas& t, const std::string& tituloVenta);

// The grid's amounts in the window's one form for amounts
// (TextoArticuloExacto), by the layout of TitulosGrilla: the theoretical
// mark-up with `decMarkup` decimals, the real one with `decMkReal`; the four
// class prices, the quantity prices and the offer discounts with
// `decArticulo`. The titles row, blank cells and cells that are no number stay
// as they are.
void MuestraImportesGrilla(TablaCeldas& t, int decArticulo, int decMarkup, int decMkReal);

// After the load: a sale-class cell that only the rounding changed shows its
// row's stored price again (`guardado` gives it by the row's ID, the last
// column), so that every cell shows what is stored.
void MuestraPreciosGuardados(TablaCeldas& t, const std::string& tituloVenta,
                             const std::function<std::optional<ado::Currency>(const std::string& id)>& guardado);

// The freight charge from the tariff row found (Descripcion, Tipo, Importe)
// and the weight and volume as typed.
struct Flete {
    std::string leyenda;  // the caption of LblDescFlete
    std::string precio2;  // the freight amount
};
Flete CalculaFlete(const ado::Value& descripcion, const ado::Value& tipo, const ado::Value& importe,
                   const std::string& kilos, const std::string& m3);

}  // namespace items::ventana
