// The voucher print call: which report prints a staged voucher, with which
// company formulas, report parameters, selection and sort, on which printer
// set-up and how many copies; the accounting vouchers print their entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/value.h"
#include "printing/vouchers/voucher_print.h"

namespace printing {

// Prints one voucher whose lines were staged beforehand. TC is the voucher
// type, NroComprobante its 13-character key (branch 4, number 8, letter 1),
// Complemento the complement written bare into the selection, ClaveReporte
// the report printed when no lookup runs. CamposOrden (element 0: one sort
// field or empty) and FormulaSeleccion ({TABLA.CAMPO} notation) come in and
// go back as the call left them; Parametros are formula lines appended to
// the company formulas; Destino -1 asks for the set-up's default destination
// and comes back as used; SinFiltroComprobante nonzero leaves the key out of
// the selection where a condition depends on it; FechaAsiento and Formulario
// ("Asientos con Centro de Costo") serve the entries of an accounting voucher,
// Formulario otherwise names one form to print once ("" or "Todos": every
// copy); EsContable comes back -1 for an accounting voucher, whose entries
// are printed instead; UnaCopia nonzero prints one copy. Texts compare
// trimmed and without regard to case. A failing step goes to the error box
// under "ImprimirComprobante": retry runs it again, ignore goes on, another
// answer ends the call without printing.
void ImprimirComprobante(const std::string& TC, const std::string& NroComprobante, const std::string& Complemento,
                         const std::string& ClaveReporte, std::vector<std::string>& CamposOrden,
                         std::string& FormulaSeleccion, const std::vector<std::string>& Parametros, int16_t& Destino,
                         int16_t SinFiltroComprobante, const std::string& FechaAsiento, const std::string& Formulario,
                         int16_t& EsContable, int16_t UnaCopia);

// ImprimirComprobante up to its hand-over: the voucher's system (an
// accounting voucher prints its entries here and ends), the business unit's
// company data and the address, the formula list (company lines unless "IR"
// or a stock voucher; IVA condition and CUIT unless a stock report, "T3" or
// "IR"; Parametros; the "PieDePagina" footer of "FC" and "FP"), the printer
// set-up of the type and letter, the copies of an electronic voucher
// ("copias_efactura", 0 giving 1) or UnaCopia, and the report file, copy
// forms, selection and sort by voucher type. `c` gets what the print needs;
// the by-reference arguments are written back. False when the call ends
// here: an accounting voucher, or the operator giving up at an error.
bool PreparaComprobante(const std::string& TC, const std::string& NroComprobante, const std::string& Complemento,
                        const std::string& ClaveReporte, std::vector<std::string>& CamposOrden,
                        std::string& FormulaSeleccion, const std::vector<std::string>& Parametros, int16_t& Destino,
                        int16_t SinFiltroComprobante, const std::string& FechaAsiento, const std::string& Formulario,
                        int16_t& EsContable, int16_t UnaCopia, ComprobanteAImprimir& c);

// The footer line of an invoice from its payments (cash, card, other and
// cheque: labels and amounts) and the legend: "Su pago: " unless every label
// is blank; a legend becomes "-> (legend)" after 22 blanks when the payments
// sum to something, and drops the prefix when they sum to zero. An amount
// shows as plain text with the station's decimal sign, nothing for zero.
std::string PieDePaginaFactura(const std::string& LeyendaEfectivo, ado::Currency ImporteEfectivo,
                               const std::string& LeyendaTarjeta, ado::Currency ImporteTarjeta,
                               const std::string& LeyendaOtros, ado::Currency ImporteOtros,
                               const std::string& LeyendaCheque, ado::Currency ImporteCheque,
                               const std::string& Leyenda);

// The copies of an electronic voucher from the "copias_efactura" text: read
// as an amount, rounded half to even, 0 giving 1; beyond 16 bits raises
// vb::Error 6.
int CopiasElectronicas(const std::string& valor);

}  // namespace printing
