// SubConsultaLike: a lookup over one of a fixed set of tables filtered by a
// typed text. It writes the whole statement (row limit "TopConsArt", the
// table's definition columns, a LIKE predicate on its search column, the
// definition's default filter, price and stock joins) and hands it to the
// shared engine, which shows the list dialog.
#pragma once

#include <string>

namespace lookup {

// What a LIKE search hands the engine.
struct PedidoLike {
    std::string sentencia;
    std::string devuelto;     // the engine's CampoDevuelto
    bool conCmps = false;     // with the engine's own CmpsDevueltos
    int tipo = 0;             // 1 consignees (the key is split), 2 livestock movements
    bool tomaEleccion = true; // false: the choice is not taken (customers without columns)
};

// The statement of a LIKE search and what goes with it, as SubConsultaLike
// builds it (warnings included); false when no lookup is to run. TablaConsulta
// may come back changed; TextoBuscado as SubConsultaLike leaves it.
bool ArmaConsultaLike(std::string& TablaConsulta, std::string& TextoBuscado, bool PorCodigo,
                      const std::string& CondicionExtra, PedidoLike& pedido);

// TablaConsulta is put back as the caller gave it on every return. The typed
// text goes into the statement as the inside of a literal (apostrophes
// doubled; "%" and "_" keep their LIKE meaning); CondicionExtra and the
// definition's condition are SQL. A table or column name that is no plain
// identifier ends the call with a message and no lookup. Errors go to
// RegistraError ("SubConsultaLike").
void SubConsultaLike(std::string& TablaConsulta, std::string& TextoBuscado, std::string& ValorElegido, bool Flag,
                     bool PorCodigo, const std::string& CondicionExtra, std::string& Dato1, std::string& Dato2,
                     std::string& Dato3);

}  // namespace lookup
