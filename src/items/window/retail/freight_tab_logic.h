// The freight and insurance tab's steps that need no window: the voucher
// number parts completed with zeros, the three listings' statements, the
// invoice's condition, the freight percentage and the batch's choice of rows.
// Every typed value reaches the statements as a quoted literal.
#pragma once

#include <optional>
#include <string>

#include "platform/ado/value.h"

namespace items::ventana {

// A branch (ancho 4) or number (ancho 8) of a voucher: the number the text
// starts with (blanks before it skipped, a sign kept; none gives 0) written
// with at least `ancho` digits. A blank text stays as it is: nullopt.
std::optional<std::string> CompletaNumeroComprobante(const std::string& texto, int ancho);

// The purchase invoice's condition for the header lookup of c_mv_cpte, the
// key being branch, number and letter as typed one after the other.
std::string CondicionFacturaCompra(const std::string& clave, const std::string& proveedor);

// The articles of the purchase invoice, in its line order, with the
// descriptions of its lines.
std::string ConsultaArticulosFactura(const std::string& clave, const std::string& proveedor);
// The articles created on the day typed (dd/mm/yyyy), the whole day up to the
// next one; nullopt when the text is not a date.
std::optional<std::string> ConsultaArticulosDelDia(const std::string& fecha);
// The articles of the supplier, the code as typed (an empty code lists the
// articles whose supplier is empty).
std::string ConsultaArticulosProveedor(const std::string& proveedor);

// The stored insurance percentage of an article (its code as stored).
std::string ConsultaPorcentajeSeguro(const std::string& codigo);

// The freight over the invoice's net amount, in percent, written with 2
// decimals and no thousands separators; nullopt when the net amount (as the
// label shows it) is not above 0.
std::optional<std::string> PorcentajeFlete(const std::string& netoFactura, const ado::Currency& flete);

// Whether the batch saves a listed row: a code is there and its current
// insurance percentage differs from the one applied, both read as amounts.
bool FilaParaAplicar(const std::string& codigo, const std::string& porcentajeActual, const std::string& porcentaje);

}  // namespace items::ventana
