// The form files a voucher or report is printed with.
#pragma once

#include <array>
#include <string>

namespace printing {

// The forms of copies 1 to 4 (index 0 is copy 1).
using FormulariosPorCopia = std::array<std::string, 4>;

// The main form of the report key `Clave`, with the forms of its four copies
// in `Archivos`. Three stages, each later one overriding the earlier ones
// where it applies:
// 1. TA_REPORTES: the row of "<computer>|<user>|<report key>" (of the report
//    key itself when `OmitirEstacion` is not blank), else the row of the
//    report key, its Archivo giving the main form and copy 1 and Archivo2 to
//    Archivo4 copies 2 to 4 (a blank one repeats the copy before); for
//    LiqOpg without a row of its own, the row of OPG-X or PG-X, column by
//    column; without any row, the key's default form for each.
// 2. An RM voucher of letter R: RM-R.rpt of its business unit's form folder
//    for the four copies, or, when the unit has no folder, the one of the
//    configured electronic-form folder for all five; these are neither
//    defaulted nor cached.
// 3. An electronic voucher (a row of V_MV_CPTE_ELECTRONICOS): e<report key>.RPT
//    of the form folder of its point of sale's unit or of the configuration,
//    e<report key>_SINQR.RPT when it is dated before "FechaInicioeFacQR"
//    (dd/mm/yyyy, 01/03/2021 when not set), for all five.
// The report key is the key without its first two characters for EEFC-E,
// EENC-E and EEND-E. Every name from the table or built in stage 3 goes
// through VerificaArchivoReporte. `IdComprobante` is the voucher number
// (point of sale 4, number 8, letter 1) or empty, which leaves stages 2 and 3
// out. A failing step goes to RegistraError ("NombreReporte$"): retry runs it
// again, ignore goes on with the next one, abort returns the main form as far
// as it was determined.
std::string NombreReporte(const std::string& Clave, const std::string& OmitirEstacion, FormulariosPorCopia& Archivos,
                          const std::string& IdComprobante);

}  // namespace printing
