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
// A number handed out is only proposed: the posting that writes it takes it
// inside its own transaction, under a lock on its book (or as its batch
// runs), and moves the book with it; the stored vouchers' keys refuse a
// second use of a number whoever brought it. A book only moves forward:
// recording a number is one statement whose condition leaves a book already
// past it alone. Accounting-entry numbers are taken, not read: each is
// recorded as it is handed out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ado/ado.h"

namespace vouchers::numeracion {

// The book (TALONARIO) the numbering last settled on; 0 at start. One value
// for every voucher type.
extern int16_t gTalonarioActual;

// The notice that every book of the type is used up.
std::string AvisoTalonariosAgotados(const std::string& TC);

// Chooses the book of `TC` (already the numbering type) and gives the branch
// (4 digits), next number (8 digits), letter, the book's Modificanumeracion
// flag and the series' last number. `Sucursal` may be "*" + branch (only books
// of that branch of letter A, when there is one), `Letra` "*" + letters (only
// books that issue them); a blank FechaComprobante (dd/mm/yyyy) skips the
// expiry check, a blank UnidadNegocio takes books of every unit. Without any
// book: "0001", "00000001", "X". When every series is used up the number stays
// as passed (a blank one leaves the branch blank too) and the operator is told,
// unless the running program is the stock-movement program "Drelkamor" or
// SinAvisoAgotado is set (a caller inside a transaction tells it afterwards).
// Writes nothing; sets gTalonarioActual to the chosen book. `Talonario`,
// when given, gets the book the number came from (the chosen one, or the one
// whose series gave the fallback number), untouched when none did. Errors go
// to the error box under "Obtener_Nro_Comprobante_Contable".
void Obtener_Nro_Comprobante_Contable(std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, std::string& FechaComprobante,
                                      std::string& UnidadNegocio, std::string& NroHasta,
                                      bool SinAvisoAgotado = false, int* Talonario = nullptr);

// The next number of a voucher of type `TC`: the book of its numbering type
// (its own with SinTipoNumeracion) and, with Consultar, the number moved past
// the trips (VJ), stock movements (AJP, AJN, VS, IR, TR), accounting entries,
// purchase orders (OC) or card collections' sales vouchers (CBFP) that already
// hold it. For a type outside the engine's lists whose number no entry holds,
// the number's control row is deleted. An empty TC changes nothing. Errors go
// to the error box under "Obtener_Nro_Comprobante". `Reservado` is not read.
// `Talonario` as for Obtener_Nro_Comprobante_Contable.
void Obtener_Nro_Comprobante(std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool Consultar, const std::string& Reservado,
                             std::string& UnidadNegocio, bool SinTipoNumeracion, bool SinAvisoAgotado = false,
                             int* Talonario = nullptr);

// True when an accounting entry carries the voucher number (on the account,
// when `Cuenta` is not empty); `TextoAsiento` then gets "mm - nnnnnn" (month
// and entry number). Always false for "OC". Errors go to the caller.
bool ObtieneAsientoComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                               const std::string& Letra, std::string& TextoAsiento, const std::string& Cuenta,
                               bool SinBloqueo);

// The book a stock voucher's number was taken from: one of V_TA_CPTE, one of
// TA_Comprobantes (system "STOCK") or none (the stock movements' own series).
struct LibroDeNumero {
    enum class Tabla { Ninguna, Comprobantes, DelSistema };
    Tabla tabla = Tabla::Ninguna;
    std::string codigo;   // the book's type (the numbering type), 4 characters
    std::string sistema;  // of a TA_Comprobantes book
    int talonario = 0;
};

// The whole 13-character number of a stock voucher of type `TC` (the user's
// business unit), moved past the stock movements that hold it; `Sucursal` and
// `Letra` come back as the book set them. The number comes from the type's
// books in V_TA_CPTE; a type without any there takes it from its first book
// of system "STOCK" in TA_Comprobantes (the letter's next number, 0 counting
// as 1, its branch when it has one); without either, from the stock
// movements alone. `Libro`, when given, gets the book the number came from:
// the one its use is recorded in (RegistraNumeroEnLibro). "" when every
// series is used up or the routine was left on an error
// ("AsignarNumeroComprobante"). The used-up notice is told unless
// SinAvisoAgotado. Nothing is locked and nothing written: the number is
// proposed, and remembered as the program's own (RecuerdaNumeroEntregado)
// for the posting that takes it (TomaNumeroComprobante).
std::string AsignarNumeroComprobante(std::string& TC, std::string& Sucursal, std::string& Letra,
                                     bool SinAvisoAgotado = false, LibroDeNumero* Libro = nullptr);

// The statements that record the use of a stock voucher's number (13
// characters) in the book it was taken from: the book's next number of the
// number's letter moves forward past it, never back (one UPDATE whose
// condition carries the comparison), then, for an accounting book of
// V_TA_CPTE or type "OC", the number's control row (between CR LFs). A
// number of another branch than the book's, or taken without a book, records
// nothing (""). Reads the book; errors reach the caller.
std::string RegistraNumeroEnLibro(const LibroDeNumero& Libro, const std::string& IdComprobante);

// ---- A number handed out, then taken where it is written ----

// AsignarNumeroComprobante remembers each number it hands out (type and
// number) with the book it came from, the latest thousand at most, until the
// posting that writes it forgets it: the program's own number, which that
// posting may take again past one another station used.
void RecuerdaNumeroEntregado(const std::string& TC, const std::string& IdComprobante, const LibroDeNumero& Libro);
std::optional<LibroDeNumero> NumeroEntregado(const std::string& TC, const std::string& IdComprobante);
void OlvidaNumeroEntregado(const std::string& TC, const std::string& IdComprobante);

// Takes a stock voucher's number inside the caller's write transaction:
// `Propuesto` (13 characters, as AsignarNumeroComprobante gave it) while its
// book has not moved past it and no movement of the type `TC` holds it, else
// the next free one of its branch and letter past the book, the movements and
// `PasarDe` (a number another station used); the book is moved past it in
// the same transaction (RegistraNumeroEnLibro). The book's row is read under
// a lock held to the transaction's end (UPDLOCK, HOLDLOCK; the write
// transaction on SQLite): a station taking from it meanwhile waits. "" when
// the series would pass its last number. Errors reach the caller.
std::string TomaNumeroComprobante(const std::string& TC, const std::string& Propuesto, const LibroDeNumero& Libro,
                                  const std::string& PasarDe = {});

// The same, taken as the caller's batch runs rather than when it is built:
// the statement records the number in STK_NUMEROS_TOMADOS under `Marca`
// (MarcaDeLote), where the batch's rows read it back (sql::DelNumeroDeLote)
// and RegistraNumeroTomadoEnLibro's statements move the book past it
// (sql::SueltaNumeroDeLote then removes it, or, for a voucher's own number,
// NumeroTomadoPorLote once the caller reads it back). Reads nothing; errors
// reach the caller.
std::string TomaNumeroEnLote(const std::string& TC, const std::string& Propuesto, const LibroDeNumero& Libro,
                             const std::string& Marca);
// The statements that record the number taken under `Marca` in its book as
// RegistraNumeroEnLibro does ("" without a book, or a book of another
// branch). Reads the book; errors reach the caller.
std::string RegistraNumeroTomadoEnLibro(const LibroDeNumero& Libro, const std::string& TC,
                                        const std::string& Propuesto, const std::string& Marca);
// A mark no other batch carries: the station's clock (seconds, 8 hex
// digits) first, so that marks sort by when they were made.
std::string MarcaDeLote();
// The number a batch took under `Marca` for a voucher of type `TC` and left
// recorded for its caller (the voucher's own number, taken as the batch runs):
// read and removed, "" when none is recorded (the batch did not run, or was
// rolled back). Records a day older than this station's clock, which no
// caller came back for, are removed with it. Errors reach the caller.
std::string NumeroTomadoPorLote(const std::string& TC, const std::string& Marca);

// The type whose numbering `TC` uses: the trimmed setting "NUM_" + TC of group
// DATOS when not blank, otherwise TC exactly as given.
std::string ObtieneTCNumeracion(const std::string& TC);

// The sub-diary of a voucher type (MA_SUBDIARIOSCOMPROBANTES, checked in
// MA_SUBDIARIOS); four blanks when not configured. Errors go to the error box
// under "ObtieneTipoRegCont$"; leaving it gives what was reached ("" before
// the answer is known).
std::string ObtieneTipoRegCont(std::string& TC);

// The voucher whose accounting entry a number is taken for.
struct ComprobanteAsiento {
    std::string TC, Sucursal, Numero, Letra;
};

// Takes the next accounting-entry number of a month, period and record type:
// past the entries and the numbers taken before (and past the cost-centre
// lines when they hold it), read under a lock held to the end of the
// transaction, and recorded in MV_ASIENTOS_NUMEROS (with `Comprobante`, when
// given), whose key refuses a number taken twice. Inside the caller's
// transaction the number goes with it (a rollback gives it back); alone it is
// taken in a transaction of its own and stays taken whether it is written or
// not. Month and period are written as the whole numbers their texts start
// with (0 when none); an empty record type counts the entries of type "ÿRS"
// and of the empty type. Errors go to the error box under `Rutina`: retry
// takes it again, any other answer gives 0 (inside the caller's transaction
// the error stays on the connection).
int32_t TomaNumeroAsiento(const ado::Value& MesOperativo, const ado::Value& Periodo, const ado::Value& TipoReg,
                          const ComprobanteAsiento* Comprobante, const std::string& Rutina);

// The next accounting-entry number of a month, period and record type, taken
// as TomaNumeroAsiento takes it (no voucher, routine "ValidaTCRegistraciones"):
// no other caller is given it.
int32_t ValidaTCRegistraciones(const ado::Value& MesOperativo, const ado::Value& Periodo,
                               const ado::Value& TipoReg = {});

// ---- Checking and recording a used number ----

// The voucher letters; an empty letter stands for "X".
inline constexpr const char* kLetrasComprobante = "A,B,C,E,R,X,M";
// True when the trimmed letter is one of kLetrasComprobante (letter case
// ignored) or empty.
bool EsLetraComprobante(const std::string& Letra);

// True when `Numero` (its leading whole number) may be used for the type `TC`
// (already the numbering type), branch and letter. The letter must be one of
// the voucher letters (an empty one becomes "X"); an external type accepts
// every number but R and X of FCC, NDC and NCC; otherwise the number must lie
// in the range of the letter's book of the branch that holds it (which
// becomes gTalonarioActual; with none, the book gTalonarioActual already
// named is checked) and the book must not have expired at FechaComprobante
// (dd/mm/yyyy; blank: no expiry check; an expiry that is not a date never
// expires). A book that may change its numbering with an empty range accepts
// every number. On false `Mensaje` gives the reason; on true it is emptied.
// Writes nothing; errors reach the caller (a FechaComprobante that is not a
// date: error 13).
bool ValidaNumeracionComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                                 std::string& Letra, std::string& Mensaje, const std::string& FechaComprobante);

// Records a used number: `NumeroSiguiente` (the used number plus one, a whole
// number) becomes the next number of the letter's series in the book
// gTalonarioActual settles on for the numbering type of `TC` (V_TA_CPTE, else
// TA_Comprobantes of `Sistema`); a book of another branch records nothing.
// A book only moves forward: the UPDATE's own condition leaves a book already
// at or past the number as it stands, whatever another station wrote since
// it was read (a V_TA_CPTE book read at or past it gets no UPDATE at all).
// With SoloSQL nothing is written and `SQL` gets the statements (the book's
// UPDATE, unless SinActualizar for a V_TA_CPTE book, then the control row of
// V_MV_CTROL_CPTE for an accounting book, for "OC" or when `Contable`), to be
// run in the caller's batch; without it the book's UPDATE runs at once,
// stamped with the station's clock. A type without any book shows
// "ATENCION"; an external one's missing book empties `SQL`. An empty letter
// becomes "X"; a letter that is not a voucher letter or a number that is not
// a whole number records nothing (error 5 / 13). Errors go to the error box
// under "ConsultaComprobante"; a busy database is told in words naming the
// number and offered again. False when a step failed, whatever was answered:
// the book may not have moved, and the caller does not hand the number out.
// A caller that runs the statements in its own transaction calls this
// before opening it: no box may wait while it is open.
bool ConsultaComprobante(std::string& TC, const std::string& Sistema, const std::string& Sucursal,
                         const std::string& NumeroSiguiente, std::string& Letra, bool SoloSQL, std::string& SQL,
                         bool Contable, bool SinActualizar);

// ---- Voucher letter ----

// The letter "A", "B" or "C" of a sale from the company's and the customer's
// IVA conditions (each its leading whole number; 0 without one): a company
// not registered (1) issues "C"; a registered customer gets "A"; a customer of
// condition 5 gets "A" from 1 July 2021 (at `Fecha`), "B" before; any other
// "B".
std::string ObtieneLetraComprobante(const std::string& CondicionIvaEmpresa, const std::string& CondicionIvaCliente,
                                    const ado::DateTime& Fecha);
// The same at the server's date (FechaServidor).
std::string ObtieneLetraComprobante(const std::string& CondicionIvaEmpresa, const std::string& CondicionIvaCliente);

}  // namespace vouchers::numeracion
