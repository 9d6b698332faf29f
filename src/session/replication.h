// Replication of a master-data change (module ModGruposEmp): the row as the
// main database now holds it is rebuilt on every point of sale and on the
// company-group server, with an INSERT, UPDATE or DELETE of their own.
#pragma once

#include <string>

namespace database {
class DB_Dll;
}

namespace session {

// The columns of Tabla as the database of Conexion describes them (its
// catalog gDBName), in the provider's order, separated by "," (each between
// "[" and "]" when Corchetes), less the five excluded names (ignoring case).
// Tipos receives their ADO type numbers in the same order. A table the
// database lacks gives "" and an empty Tipos. Errors go to the error reporter
// ("VerificaCampos"): retry, ignore, or leave with "".
std::string VerificaCampos(const std::string& Tabla, database::DB_Dll& Conexion, const std::string& Excluido1,
                           const std::string& Excluido2, const std::string& Excluido3, const std::string& Excluido4,
                           bool Corchetes, std::string& Tipos, const std::string& Excluido5);

// The selection of the changed rows: Condicion (prefixed with " WHERE " unless
// it holds "WHERE ", any case) and then " AND "/" WHERE " key column i = Valor i
// for each non-empty Valor i. Empty when nothing was given. A Valor that is not
// exactly one SQL literal (lookups::EsLiteralSQL) raises vb::Error 5.
std::string SeleccionReplicacion(const std::string& Tabla, const std::string Valores[6],
                                 const std::string& Condicion);

// Replays the change of the rows of Tabla that the key values (already SQL
// literals, paired with the key columns of CamposClaveTabla) or Condicion
// select: Operacion 1 or 2 inserts or updates each target's copy from the main
// database's row, 3 deletes it, any other value sends nothing. Targets: the
// points of sale (V_TA_TPV, INTERNET = 0 and BAJA = 0, by code, unless the
// table's family is excluded for them), then the group server when
// TablaHabilitadaGrupo allows the table, with the operations its GRP_Tipos mask
// allows. Values are copied exactly (NULL stays NULL, apostrophes doubled in the
// literal, letter case kept). A call without any selection sends nothing.
// A target that cannot be reached or refuses a statement gets an AUX_ERR row,
// a point of sale also its pending marks; the others are still served.
// Reservado and Marca are not read.
void ActualizaGEmpresas(const std::string& Tabla, long Operacion, const std::string& Valor1,
                        const std::string& Valor2 = {}, const std::string& Valor3 = {},
                        const std::string& Valor4 = {}, const std::string& Valor5 = {},
                        const std::string& Valor6 = {}, const std::string& Condicion = {},
                        const std::string& Reservado = {}, bool Marca = false);

}  // namespace session
