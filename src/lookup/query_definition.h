// DefinirConsulta: a lookup from a bare table or view name. Per-table rules
// give the key column, the description column(s) and an optional extra
// column; the lookup runs through the shared engine, by the table's record of
// consultas.bvo when that file is in the data folder, else by a statement
// built from the rule's columns.
#pragma once

#include <string>

namespace lookup {

// The three column names the rules give a table; the arguments keep the
// caller's names when no rule matches. NombreTabla may be replaced
// ("TA_COMPROBANTES" and "V_TA_Cpte" become "VT_TA_Cpte").
void ReglaConsulta(std::string& NombreTabla, std::string& CamposDescripcion, std::string& CampoClave,
                   std::string& CampoExtra);

// Out: CampoClave the chosen key (empty when nothing was chosen; the key
// column's name when no lookup ran); CampoExtra the extra column's value on
// the definitions path. A table or column name that is no plain identifier
// ends it with a message, no lookup and empty outputs.
void DefinirConsulta(std::string& NombreTabla, std::string& CamposDescripcion, std::string& CampoClave,
                     std::string& CampoExtra, bool BuscarSinMascara, std::string& CondicionConsulta);

}  // namespace lookup
