// Putting an article into the purchase price list of one supplier.
#pragma once

#include <functional>
#include <string>

namespace items {

// Finds the supplier's purchase list (the one its VT_PROVEEDORES row names,
// else that of any purchase row of the supplier), creates the list header
// when it has none, and inserts the article's row with its cost, currency and
// the supplier's code for it; an existing row is never changed.
//
// On return IdArticulo and IdArticuloProveedor hold the 25-character key form,
// CuentaProveedor is trimmed. Mensaje: "OK", the database's error text, or
// "El articulo ya existe en la lista …". With SoloListaPropia and a supplier
// without a list of its own: False at once, Mensaje untouched, nothing written.
//
// Header and row are written in one transaction: a failing row leaves no
// header behind. Inside a transaction the caller opened they join it (no
// commit or rollback here; a database error gives False and its text). A new list code always fits the 4-character key: the last
// four characters of the account ("0000" form), or "LC" and two digits of the
// server clock's minute + second, or "L" and three digits when that sum
// passes 99; when five clock codes in a row are in use, the first free code
// after the last of them. Errors of the data layer are not caught here.
bool AgregaArticuloListaProveedor(std::string& IdArticulo, std::string& Costo, std::string& CuentaProveedor,
                                  std::string& IdArticuloProveedor, std::string& IdMoneda, std::string& Mensaje,
                                  bool SoloListaPropia);

// The list code made from the server clock (see above): "LC05", "LC99", "L118".
std::string CodigoListaPorReloj(int minuto, int segundo);

// The first code of the clock's form not in use, counting up from `numero`
// ("LC17", "LC18", ... "L999", then from "LC00"); `numero` itself when every
// code is taken.
std::string CodigoListaLibreDesde(int numero, const std::function<bool(const std::string&)>& ocupado);

// The last four characters of the account formatted with "0000": digits are
// brought to four with leading zeros ("1" -> "0001"); anything else as it is.
std::string CodigoListaDeCuenta(const std::string& cuenta);

}  // namespace items
