// The grid's saved column choice as it is kept in TA_CONFIG_FORM: the stored
// value of a select list and the select list read back from one.
#pragma once

#include <optional>
#include <string>

namespace controls::pagedgrid {

// CamposSel as stored: "," becomes "|", blanks go except inside brackets
// ("[Nombre largo]" keeps its blank).
std::string ValorCamposGuardado(const std::string& camposSel);

// The select list of a stored value ("|" back to ","), when each entry is a
// column name ("[Nombre largo]", Codigo) or CONVERT(NVARCHAR,[col],n) AS [col];
// nullopt for anything else.
std::optional<std::string> CamposSelGuardados(const std::string& valor);

}  // namespace controls::pagedgrid
