#include "items/window/row_writer.h"

#include "database/db_dll.h"

namespace items::ventana {

void EscribeFila(const std::string& Consulta, const ValoresFila& Valores) {
    ado::Recordset rs;
    rs.Open(Consulta, database::gDBPrincipal().gCnn, ado::adOpenDynamic, ado::adLockOptimistic);
    if (rs.Eof()) rs.AddNew();
    for (const auto& [columna, valor] : Valores) rs(columna) = valor;
    rs.Update();
    rs.Close();
}

}  // namespace items::ventana
