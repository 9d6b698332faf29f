// The staging of vouchers for their print: the printable lines of the chosen
// vouchers of the sales module written into AUX_MV_CPTE under the station's
// key, where the voucher forms read them.
#pragma once

#include <cstdint>
#include <string>

namespace printing {

// The station key: the computer name, "|" and the user name, as InfoSistema
// gives them (not trimmed, no case change). Usuario of every staged row and
// of the print's selection.
std::string ClaveEstacion();

// Stages the vouchers of V_MV_CPTE chosen by, first match wins:
// - ListaComprobantes (not empty): quoted voucher numbers separated by
//   commas ("'000100004512A','000100004513B'"), of type TC;
// - ListaIds (not blank): V_MV_CPTE IDs separated by commas, of type TC, or
//   of any type when TC is "Todo" (any case): TC then becomes the type of
//   that voucher (empty when the list holds several IDs);
// - else the range from SucursalDesde + NumeroDesde + LetraDesde with
//   ComplementoDesde to the "Hasta" parts: without them the one voucher and
//   complement; with all parts blank every voucher of the type whose
//   complement is at least ComplementoDesde. Numbers and complements are
//   compared separately.
// Unless Acumular, the station's earlier rows are deleted first. Per voucher,
// in order: the header observation row, its picture row (AUX_MV_CPTEQR), the
// task, item, pending order and other-concept sections, the footer
// observation row, then the amount in words, the header observation and the
// business unit's payment form into all of its rows; each section opens with
// a heading block of CantidadFilasTitulo rows. FiltroTarea (a task id, not
// blank) stages only that task (or its diary) besides the picture row and the
// pending order lines. An empty "cfgFechaInicioeFacARCA" is set to
// "01/12/2024". TC comes back in its four-character form ("FC  ").
//
// A list or complement not so written is refused with a message before any
// statement runs (false). The call is one transaction: a statement the
// database refuses rolls everything back (the station's earlier rows stay)
// and goes to RegistraError ("GeneraAuxiliarComprobantes"): retry runs the
// whole call again, any other answer ends it (false). True when staged, also
// when nothing was selected. The statement-builder's pair list is empty on
// return.
bool GeneraAuxiliarComprobantes(std::string& TC, const std::string& SucursalDesde, const std::string& NumeroDesde,
                                const std::string& LetraDesde, const std::string& ComplementoDesde,
                                int16_t CantidadFilasTitulo, const std::string& SucursalHasta,
                                const std::string& NumeroHasta, const std::string& LetraHasta,
                                const std::string& ComplementoHasta, const std::string& ListaIds,
                                const std::string& ListaComprobantes, const std::string& FiltroTarea, bool Acumular);

}  // namespace printing
