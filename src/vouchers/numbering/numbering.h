// Voucher numbering: the voucher books of a voucher type (V_TA_Cpte), the
// next number of a series checked against the stored vouchers and accounting
// entries, shared numbering between voucher types, the sub-diary of a type and
// the next accounting-entry number.
//
// A voucher number is 13 characters: branch (4 digits), number (8 digits) and
// letter; "X" stands for a blank letter. A book gives, per letter L of
// "A,B,C,E,R,X,M", the branch L_SUC_DEFAULT, the range L_NRO_DESDE to
// L_NRO_HASTA, the next number L_ULTIMO_NRO (0 counts as 1) and the expiry
// VenceL; a series is used up when L_ULTIMO_NRO is not below L_NRO_HASTA.
// Voucher types and letters are compared without regard to letter case.
//
// Nothing is locked between handing a number out and storing the voucher:
// two stations may be handed one number; the stored vouchers' keys refuse the
// second.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ado/ado.h"

namespace vouchers::numeracion {

// The book (TALONARIO) the numbering last settled on; 0 at start. One value
// for every voucher type.
extern int16_t gTalonarioActual;

// Chooses the book of `TC` (already the numbering type) and gives the branch
// (4 digits), next number (8 digits), letter, the book's Modificanumeracion
// flag and the series' last number. `Sucursal` may be "*" + branch (only books
// of that branch of letter A, when there is one), `Letra` "*" + letters (only
// books that issue them); a blank FechaComprobante (dd/mm/yyyy) skips the
// expiry check, a blank UnidadNegocio takes books of every unit. Without any
// book: "0001", "00000001", "X". When every series is used up the number stays
// as passed (a blank one leaves the branch blank too) and the operator is told,
// unless the running program is the stock-movement program "Drelkamor".
// Writes nothing; sets gTalonarioActual to the chosen book. Errors go to the
// error box under "Obtener_Nro_Comprobante_Contable".
void Obtener_Nro_Comprobante_Contable(std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, std::string& FechaComprobante,
                                      std::string& UnidadNegocio, std::string& NroHasta);

// The next number of a voucher of type `TC`: the book of its numbering type
// (its own with SinTipoNumeracion) and, with Consultar, the number moved past
// the trips (VJ), stock movements (AJP, AJN, VS, IR, TR), accounting entries,
// purchase orders (OC) or card collections' sales vouchers (CBFP) that already
// hold it. For a type outside the engine's lists whose number no entry holds,
// the number's control row is deleted. An empty TC changes nothing. Errors go
// to the error box under "Obtener_Nro_Comprobante". `Reservado` is not read.
void Obtener_Nro_Comprobante(std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool Consultar, const std::string& Reservado,
                             std::string& UnidadNegocio, bool SinTipoNumeracion);

// True when an accounting entry carries the voucher number (on the account,
// when `Cuenta` is not empty); `TextoAsiento` then gets "mm - nnnnnn" (month
// and entry number). Always false for "OC". Errors go to the caller.
bool ObtieneAsientoComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                               const std::string& Letra, std::string& TextoAsiento, const std::string& Cuenta,
                               bool SinBloqueo);

// The whole 13-character number of a stock voucher of type `TC` (the user's
// business unit), moved past the stock movements that hold it; `Sucursal` and
// `Letra` come back as the book set them. "" when every series is used up or
// the routine was left on an error ("AsignarNumeroComprobante").
std::string AsignarNumeroComprobante(std::string& TC, std::string& Sucursal, std::string& Letra);

// The type whose numbering `TC` uses: the trimmed setting "NUM_" + TC of group
// DATOS when not blank, otherwise TC exactly as given.
std::string ObtieneTCNumeracion(const std::string& TC);

// The sub-diary of a voucher type (MA_SUBDIARIOSCOMPROBANTES, checked in
// MA_SUBDIARIOS); four blanks when not configured. Errors go to the error box
// under "ObtieneTipoRegCont$"; leaving it gives what was reached ("" before
// the answer is known).
std::string ObtieneTipoRegCont(std::string& TC);

// The next accounting-entry number of a month, period and record type, past
// the entries and their cost-centre lines. Month and period are written as
// the whole numbers their texts start with (0 when none); an empty record
// type counts the entries of type "ÿRS" and of the empty type. Errors go to
// the error box under "ValidaTCRegistraciones"; leaving it gives 0.
int32_t ValidaTCRegistraciones(const ado::Value& MesOperativo, const ado::Value& Periodo,
                               const ado::Value& TipoReg = {});

}  // namespace vouchers::numeracion
