// The discharge of the inputs of a voucher's articles: after the stock
// posting has written the movement rows of the lines, every line whose article
// is made of inputs (V_MA_INSUMOS) and is no production article moves its
// inputs under an internal voucher "PE" of its own number, one row per input or
// per lot the input is drawn from; a line whose inputs are given as
// percentages (a blend) first gets a row of its own article.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vouchers/numbering/stock_helpers.h"

namespace platform::ui {
class GrillaCeldas;
}

namespace vouchers::descarga_insumos {

// Whether the voucher's inputs are discharged at all: never for a production
// order ("OP"), a split ("SPL") or an adjustment ("AJP", "AJN"), nor while the
// setting DescargaInsumosProduccion is on (they are discharged elsewhere),
// nor in the production-orders program while CargaInsumosProduccion is on.
bool DescargaCorresponde(const std::string& TC, bool DescargaInsumosProduccion, bool CargaInsumosProduccion,
                         const std::string& Programa);

// A grid line as the discharge reads it: its article (trimmed column 0), unit
// (trimmed column 5), quantity Q and whether its inputs are percentages
// (column 71). Under percentages a base-unit quantity above 0 (column 77) is Q.
struct Linea {
    std::string articulo;
    std::string unidad;
    double cantidad = 0;
    bool porPorcentaje = false;
};
// The line of grid row `fila`; nothing when its quantity (column 8) is 0 or
// its article is empty.
std::optional<Linea> LineaDeGrid(const platform::ui::GrillaCeldas& grid, int fila);

// One input of a line. A free-text input ("*" and a text) has the code "*"
// and that text as its description. `listado` is the code as V_MA_INSUMOS
// lists it (normalised), `unidad` its trimmed unit.
struct Insumo {
    std::string codigo;
    std::string listado;
    std::string descripcionLibre;
    bool libre = false;
    std::string unidad;
    double cantidad = 0;
};
// The inputs of a line of quantity Q: each element's quantity times Q (a
// percentage of Q when `porPorcentaje`); the empty closing element is skipped.
std::vector<Insumo> InsumosDeLinea(const std::vector<numeracion::ItemCantidad>& lista, double Q,
                                   bool porPorcentaje);

// The part of an input drawn from one lot; an empty lot is the part that no
// lot covers.
struct ParteDeLote {
    std::string lote;
    double cantidad = 0;
};
// The rows of an input drawn by lots: each element of the lot list with a
// share, in order; elements of share 0 (unfilled, or a lot drawn to nothing)
// give no row.
std::vector<ParteDeLote> PartesDeLotes(const std::vector<numeracion::ItemCantidad>& lotes);

// A quantity of an input's unit in the line's unit and the coefficient used:
// "*" divides by it, "/" multiplies; without a conversion the quantity stays
// and the coefficient is 1.
struct EnUnidad {
    double cantidad = 0;
    double coeficiente = 1;
};
EnUnidad ConvierteAUnidadDeLinea(double cantidad, const std::string& operador, double coeficiente);

// What the discharge reads from the stock posting and gives back to it.
struct Contexto {
    std::string tc;           // the posted voucher's type, as passed
    std::string sucNroLetra;  // its 13-character number
    // As statements, the voucher's number as the batch takes it (a scalar
    // subquery) when the batch takes it; "" for sucNroLetra itself.
    std::string numeroSql;
    std::string complemento;  // written unless `compras`
    std::string fecha;        // YYYYMMDD
    bool compras = false;
    // The posting's deposits as prepared: a bare code (no quotes), or empty
    // for NULL; `depositoDelGrid` when each line names its own deposit, with
    // `depositoDefault` for a line that names none.
    std::string deposito;
    bool depositoDelGrid = false;
    std::string depositoDefault;
    std::string destino;
    // Each line's origin deposit literal as the first pass wrote it (a transfer).
    const std::map<int, std::string>* origenPorFila = nullptr;
    std::string motivo;          // as the movement rows left it: a bare code or "NULL"
    std::string cuentaArgumento; // the posting's argument Cuenta
    std::string artMoneda;
    double artCotizacion = 0;
    bool confirmaUDEquiv = false;
    bool transferencia = false;
    bool tcOrigenDelGrid = false;  // TcOrigen was "ELDELGRID"

    // Kept across the rows and runs of one posting.
    double* secuencia = nullptr;
    std::string* cuenta = nullptr;    // the working copy of the supplier account
    std::string* tcOrigen = nullptr;  // bare; each line's column 37 under "ELDELGRID"
    std::string* sqlTemp = nullptr;   // the statement text
    std::string numeroAnterior;       // the "PE" number the run under way took at once, or the previous run
    // A "PE" number another station used: a number taken at once of its
    // branch and letter goes past it.
    std::string pasarDe;
    // Runs a row, and the book's statements, at once (immediate mode); when
    // empty they go to sqlTemp.
    std::function<void(const std::string&)> ejecuta;
    // Called after each read of a line and input: a read that failed in the
    // database ends the run there (immediate mode).
    std::function<void()> verifica;
};

// Thrown when no "PE" number is left: the posting rolls back and then tells
// `aviso`.
struct SinNumero {
    std::string aviso;
};

// One run of the discharge over the grid with the sign `signo`. `corrida` 0
// for a voucher's only run, 1 and 2 for a transfer's destination and origin
// runs (each on its own deposit, the sequence going on from the movement
// rows). The number is proposed by the "PE" book (AsignarNumeroComprobante)
// and taken with the run's first row, past any number another station holds:
// run at once, inside the posting's transaction with the book moved past it
// there and then (TomaNumeroComprobante); as statements, by the first
// statement of the run as the batch runs, the rows reading it back and the
// book's statements after them moving it (TomaNumeroEnLote). A book never
// moves back; without a book nothing is recorded. Errors of the reads and of
// `ejecuta` reach the caller.
void Descarga(const platform::ui::GrillaCeldas& grid, Contexto& c, int signo, int corrida);

}  // namespace vouchers::descarga_insumos
