/*
 * Looks for an account with at most two queries on the main connection, both opened into the
 * caller's recordset. The second, by the other column, runs only when the first gives no row.
 */
#include "items/services/existe_cuenta.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"

namespace items {
namespace {

bool Busca(const std::string& columna, const std::string& codigo, ado::Recordset& rs, bool soloLectura) {
    auto& db = database::gDBPrincipal();
    // The column name goes into the statement as it stands, so it must be a fixed name; only the
    // code passes through SQLValue.
    const std::string sql = "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE " + columna + " =  " +
                            db.SQLValue(ado::Value(codigo), "'").AsText();
    if (soloLectura) db.AbrirRecordset(sql, rs, std::nullopt, ado::adOpenForwardOnly, ado::adLockReadOnly);
    else db.AbrirRecordset(sql, rs, std::nullopt, ado::adOpenDynamic, ado::adLockOptimistic);
    return rs.State() == ado::adStateOpen && !rs.Eof();
}

}  // namespace

bool ExisteCuenta(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional) {
    if (Rs.IsNothing()) Rs = ado::Recordset();
    const bool primeroOpcional = PorCodigoOpcional;
    bool encontrada = Busca(primeroOpcional ? "CodigoOpcional" : "Codigo", Codigo, Rs, SoloLectura);
    if (!encontrada) {
        encontrada = Busca(primeroOpcional ? "Codigo" : "CodigoOpcional", Codigo, Rs, SoloLectura);
        // A fallback from CodigoOpcional to Codigo leaves the flag True, so True alone does not
        // tell which column matched.
        if (encontrada && !primeroOpcional) PorCodigoOpcional = true;
    }
    if (!encontrada) return false;
    Codigo = platform::suite::gUtilGeneral().ValorNoNulo(Rs("codigo")).AsText();
    return true;
}

}  // namespace items
