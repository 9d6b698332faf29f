// The retail window's draft prices without the window: the statements that
// read the stored rows and find the draft rows, and the values written into
// the article's row and into the draft row of a sale list. Texts between
// apostrophes go through the data layer's literal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "items/window/retail/price_changes.h"
#include "items/window/row_writer.h"

namespace items::ventana {

// The stored article (the code 25 wide).
std::string ConsultaArticuloBorrador(const std::string& Codigo);
// The sale price row of a grid row by its ID cell; an ID that is no whole
// number is error 13.
std::string ConsultaFilaVentas(const std::string& Id);
// The sale lists of a group (IDLISTA, NOMBRE), by list code.
std::string ConsultaListasDelGrupo(const std::string& Grupo);
// The draft row of a sale list (kind 'V'), and the condition that names it
// for the replication.
std::string ConsultaBorradorLista(const std::string& IdArticulo, const std::string& IdLista);
std::string CondicionBorradorLista(const std::string& IdArticulo, const std::string& TipoLista,
                                   const std::string& IdLista);
// The shared-supplier question of a list.
std::string PreguntaEmpresaCompartida(const std::string& IdLista);

// What GrabaBorradorLista reads of one grid row and its stored price row.
struct EntradaBorradorLista {
    std::vector<CeldaComparada> celdas;  // CeldasComparadas: the classes, dates and quantities
    std::vector<std::string> titulos;    // the grid's titles
    std::vector<std::string> fila;       // the row's cells
    std::string nombre;                  // the list's name
    std::function<ado::Value(const std::string&)> real;  // a column of the stored price row
    std::function<std::string(const std::string&)> textoVentana;
    std::string usuario;
};

// The draft row's values in order: the list, name and article of the stored
// row, the window's cost; each class none of the four configured ones from
// the stored row, then the four from their cells (a later one over an earlier
// one of the same class); the offer dates (empty: NULL); the stored
// description; internal taxes and VAT rate; the quantity offers; desdetrigger
// 0; the margin ("MK REAL"); kind 'V'; the user. A cell the grid lacks keeps
// the stored value; a cell that is no amount or date is error 13.
ValoresFila ValoresBorradorLista(const EntradaBorradorLista& e);

}  // namespace items::ventana
