// What a variant article's row of the item view says about the variant: its
// sex or side key, size, colour, procedence and web flag, each from its own
// column or, when that is blank, from the variant code ("parent|sex|size
// code|colour code").
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace items::variantes {

// "SI" for "1", "SI", "S", "TRUE" and "VERDADERO" (letter case and blanks
// around aside), "NO" for anything else.
std::string textoSiNo(const std::string& Texto);

// The sex or side key a code carries: of "|H|", "|M|", "|D|", "|I|", "|J|",
// "|U|" and "|O|", searched in this order and letter case aside, the last one
// found; empty when none is.
std::string SexoDeCodigo(const std::string& Codigo);

// The values of the current row of an open recordset of the item view.
std::string sexoRegistro(ado::Recordset& rs);
std::string talleRegistro(ado::Recordset& rs);
std::string colorRegistro(ado::Recordset& rs);
std::string procedenciaRegistro(ado::Recordset& rs);
std::string mostrarWebRegistro(ado::Recordset& rs);

// The suspended flag as text: "1" or "0" for a stored flag, empty for NULL.
std::string TextoSuspendido(ado::Recordset& rs);
// Whether the row's variant is suspended (a NULL flag is not).
bool Suspendido(ado::Recordset& rs);

// The article any of its codes finds (its code, a bar code, a supplier code),
// read-only; the code becomes the article's own.
bool BuscaArticuloPorCodigo(std::string& Codigo, ado::Recordset& Rs);

// The procedence text of a variant: the trimmed parent code, then "|" and
// the sex and "|" and the size, each only when not blank ("CAMISA|M|40").
std::string ProcedenciaDe(const std::string& CodigoPadre, const std::string& Sexo, const std::string& Talle);

}  // namespace items::variantes
