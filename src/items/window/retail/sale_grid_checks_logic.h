// The sale grid's cell check and its write-back into the price rows, without
// the window: what a typed cell may hold (by its column title), and the
// statements that put every row of the grid back into Tormiral (the full
// write-back, or the theoretical mark-up alone in draft mode). Literals go
// through the data layer (price_row_pairs.h); group names and list codes are
// quoted literals.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/window/retail/sale_grid_logic.h"
#include "platform/ado/value.h"

namespace items::ventana {

// ---- The cell check ----

// A cell typed into the sale grid's editor, with what the check reads of its row.
struct CeldaVentas {
    std::string columna;  // the editor's data field (the column title), trimmed here
    std::string texto;    // the typed text, trimmed here
    std::string desde, hasta;  // the row's "Oferta_Desde" and "Oferta_Hasta" cells
    std::array<std::string, 8> nombresClases;  // NOM_PCLASE1 .. NOM_PCLASE8
    std::string nombreClaseInsert;  // the configured name of the insert-offer class
    ado::Currency precioInsert;     // the insert price of the current survey
};

struct ResultadoCeldaVentas {
    std::string mensaje;      // the refusal; empty: accepted
    bool vaciaHasta = false;  // the row's "Oferta_Hasta" goes empty with the cleared "Oferta_Desde"
    bool avisoInsert = false; // "Atencion, el articulo esta en un Insert" (never blocks)
};

// The check by column, in this order: a class column (a number or empty; the
// insert notice when it is the insert class, the insert price is above 0 and
// the row's offer ends after `ahora`), "Oferta_Desde", "Oferta_Hasta" (dates
// dd/mm/yyyy, compared as dates, equal ones in order), "MKTEORICO" (0 to 100;
// empty is 0), the other numeric columns of the price row (a number or
// empty); any other column passes. An empty or unreadable other cell means no
// comparison. `ahora` (the server's clock) is asked only for the notice.
ResultadoCeldaVentas ChequeaCeldaVentas(const CeldaVentas& c, const std::function<ado::DateTime()>& ahora);

// ---- The write-back ----

// The title a cell is written under: with "OfertaPorDescuento" the quantity
// titles "Cant. 1", "% Desc. 1", "Cant. 2", "% Desc. 2" stand for
// CantidadOf2, precio9, CantidadOf3, precio10; any other title as it is.
std::string TituloDeEscritura(const std::string& titulo, bool ofertaPorDescuento);

// What the write-back reads: the grid's cells (row 0 the titles; the kind and
// the price row's ID in the last two columns) and the save's values.
struct EscrituraVentas {
    const TablaCeldas* celdas = nullptr;
    // The grid as read: only the cells that differ from it are written
    // (every one when none is given).
    const TablaCeldas* cargadas = nullptr;
    std::array<std::string, 8> nombresClases;
    bool ofertaPorDescuento = false;
    std::string codigo;                  // the article, 25 wide
    std::optional<ado::Currency> costo;  // the new cost, only when this save changed it
    // When given: the rows every UPDATE built rewrites, in order.
    struct Filas {
        std::string condicion;  // its WHERE clause
        bool porId = false;     // one row by its ID (else every row of a group's list)
        std::vector<std::string> columnas;  // the columns it writes
    };
    std::vector<Filas>* reescritas = nullptr;
};

// The sale lists of a group ("SELECT * FROM TormiralCAB WHERE GRUPO = ..."):
// their stored codes.
using ListasDelGrupo = std::function<std::vector<std::string>(const std::string& grupo)>;

// The UPDATEs of Tormiral for every row whose name cell is not empty and that
// has an ID: the cells of every column whose title names a field of the price
// row (others, ConIVA, the kind and ID never), DesdeTrigger 0, and Costo when
// given; a list row by its ID, a group row ("G", any case) once per sale list
// of the group, by list, article and 'V'. A cell its field cannot take, or an
// ID that is no whole number, fails with error 13 naming it.
std::vector<std::string> SentenciasGrillaVentas(const EscrituraVentas& e, const ListasDelGrupo& listas);

// Draft mode: the "MKTEORICO" column alone, rows and groups as above (no
// DesdeTrigger, no cost); nothing when the grid has no such column.
std::vector<std::string> SentenciasMkTeorico(const EscrituraVentas& e, const ListasDelGrupo& listas);

// The picture flag for the web shop.
std::string SentenciaModificoImagen(const std::string& codigo);

// A grid read again while the clerk's cells are not saved (the prices
// sub-tab shown again): each cell of `antes` that differs from the grid as
// it was read (`leidas`) is put back into the same price row of `nueva`
// (same titles, name, kind and ID). The rows added or gone stay as read.
// True when a cell was put back.
bool ConservaCeldasTecleadas(const TablaCeldas& antes, const TablaCeldas& leidas, TablaCeldas& nueva);

}  // namespace items::ventana
