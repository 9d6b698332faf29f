// Printing a prepared voucher through the report engine: the destination, the
// printer check, the copies with their forms and labels, the sub-reports, the
// per-section prints of orders and the kitchen hand-off.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "printing/report_files/report_choice.h"

namespace printing {

// ImprimirComprobante's working values once the voucher's report, formulas
// and selection are settled: whoever prepares the print fills them, and
// ImprimeComprobantePreparado prints them. Texts are taken as they stand
// (compared without regard to case where a test looks at them).
struct ComprobanteAImprimir {
    // The voucher.
    std::string TC;              // voucher type
    std::string NroComprobante;  // 13-character key: branch 4, number 8, letter 1
    std::string ClaveReporte;    // the caller's report key
    bool EsElectronica = false;  // a row of V_MV_CPTE_ELECTRONICOS

    // The report.
    std::string ArchivoReporte;           // the report chosen (ClaveReporte when no lookup ran)
    FormulariosPorCopia ArchivosCopia;    // the forms of copies 1, 2, 3 and 4-and-later
    std::vector<std::string> Formulas{""};      // formula lines "NOMBRE = 'valor'"; the last one empty
    std::vector<std::string> CamposOrden{""};   // the sort list, handed to every print
    std::string FormulaSeleccion;               // the selection, {TABLA.CAMPO} notation

    // What and where to print.
    int Destino = 0;          // the destination code; -1: the set-up's default text decides. Out: the code used
    std::string Formulario;   // "" or "Todos": every copy; another text: that one form, printed once

    // The printer set-up of the voucher type (ObtieneImpresoraComprobante).
    std::string Impresora;       // "name|port"; a text without "|" is the name alone
    int Copias = 0;              // 0 prints one copy, a negative number none
    int Lineas = 0;
    std::string DestinoDefault;  // "Pantalla", "Impresora", "E-M@ail", "Ninguno", "Selectivo", "Comandera ..."

    // The company, for the formulas of electronic vouchers.
    std::string NombreEmpresa;
    std::string IngresosBrutos;
    std::string InicioActividades;
    std::string Direccion;  // the address text (street, number, postal code, locality, province, phone)

    // The formula lines of address, locality, postal code and telephone, in
    // that order, for the forms that take them (types T3 and LQ).
    std::array<std::string, 4> FormulasSubreporte;
};

// Prints the voucher: the formula lines go to the engine, the destination is
// settled (Destino -1 from DestinoDefault), the printer is checked while the
// destination is the printer (a missing one asks whether to retry, preview or
// give up), and then the copies, the one form named in Formulario, or the
// order on the kitchen printer; "Selectivo" and "Controlador Fiscal:" print
// nothing. The engine's final call (30) ends every road but giving up. Each
// step's failure goes to the error box under "ImprimirComprobante": retry runs
// the step again, ignore goes on, another answer ends without the final call.
// However it ends, the engine keeps no formula line of the voucher.
void ImprimeComprobantePreparado(ComprobanteAImprimir& c);

}  // namespace printing
