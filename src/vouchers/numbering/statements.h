// The numbering's statements, built apart from the routines that run them.
// Every value goes in as an SQL text literal (apostrophes doubled); month,
// period and entry numbers as whole numbers.
#pragma once

#include <string>

namespace vouchers::numeracion::sql {

// " AND (LETRAs LIKE('%<letras>%')) ", the letters' "%", "_" and "[" taken literally.
std::string FiltroLetras(const std::string& letras);
// " AND A_SUC_DEFAULT = '<sucursal>'" (the branch column of letter A).
std::string FiltroSucursal(const std::string& sucursal);
// The books of a type with the filter, as the branch filter's probe.
std::string SondeoSucursal(const std::string& tc4, const std::string& filtro);
// The books of a type with the filter, by book.
std::string Talonarios(const std::string& tc4, const std::string& filtro);
// The books of a type for a business unit and for every unit, the unit's first.
std::string TalonariosDeUnidad(const std::string& tc4, const std::string& unidad4, const std::string& filtro);
// Every book of a type, by book (no unit, no filter).
std::string TalonariosSinFiltro(const std::string& tc4);

// The row of a whole voucher number in a table that stores it in IDCOMPROBANTE
// (MV_VIAJES, Drelkamor, C_MV_CPTE).
std::string ComprobanteGuardado(const std::string& tabla, const std::string& tc, const std::string& idComprobante);
// The highest IDCOMPROBANTE of a type, branch and letter in such a table
// (MV_VIAJES, Drelkamor, V_MV_CPTE).
std::string MaximoGuardado(const std::string& tabla, const std::string& tc, const std::string& sucursal,
                           const std::string& letra);
// The highest entry NUMERO of a type, branch and letter.
std::string MaximoAsiento(const std::string& tc, const std::string& sucursal, const std::string& letra);
// The highest purchase-voucher NUMERO of a type, branch and letter, below 99999999.
std::string MaximoCompra(const std::string& tc, const std::string& sucursal, const std::string& letra);
// Deletes the control row of a number.
std::string BorraControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                         const std::string& letra);
// The entry lines of a voucher number (on an account when `cuenta` is not empty).
std::string AsientoDelComprobante(const std::string& tc4, const std::string& sucursal, const std::string& numero,
                                  const std::string& letra, const std::string& cuenta, bool sinBloqueo);
// A stock voucher's movement, and the highest stock voucher of a branch and letter.
std::string MovimientoDeStock(const std::string& tc, const std::string& idComprobante);
std::string MaximoDeStock(const std::string& tc, const std::string& sucursal, const std::string& letra);

// The sub-diary of a voucher type, and a sub-diary.
std::string SubdiarioDelComprobante(const std::string& tc);
std::string Subdiario(const std::string& codigo);

// The record-type and period condition of the entry-number queries.
std::string CondicionRegistro(const std::string& tipoReg, long periodo);

// The voucher an accounting-entry number is taken for: its type (4
// characters), branch, number and letter; `numeroSql`, when not empty, is the
// number as the batch reads it back where it took it (NumeroTomadoEnLote).
struct ComprobanteDeAsiento {
    std::string tc4, sucursal, numero, letra;
    std::string numeroSql;
};
// The number of the voucher as an SQL value: its literal, or the expression.
std::string NumeroDelComprobante(const ComprobanteDeAsiento& cpte);
// Takes the next entry number of a month, period and record type (its
// condition as CondicionRegistro gives it) into MV_ASIENTOS_NUMEROS: past the
// entries and the numbers already taken, and, when the cost-centre lines
// hold that number, past theirs; every table read under an update lock held
// to the end of the transaction. The record type is stored as given; without
// a voucher its columns are NULL.
std::string TomaNumeroDeAsiento(long mes, long periodo, const std::string& tipoReg, const std::string& condicion,
                                const ComprobanteDeAsiento* cpte);
// The highest number taken of a month and condition, under the same lock.
std::string NumeroTomado(long mes, const std::string& condicion);
// " FROM MV_ASIENTOS_NUMEROS WHERE ..." the number taken for a voucher's entry
// of a month, period and record type: the source of its lines' number.
std::string DelNumeroTomado(long mes, long periodo, const std::string& tipoReg, const ComprobanteDeAsiento& cpte);

// ---- Checking and recording a used number. `letra` is one of the voucher
// letters (it names the columns), `numero` a whole number's digits. ----
// The books of a type whose letter's series is of the branch (a number's text).
std::string LibrosDeSucursal(const std::string& tc4, const std::string& letra, const std::string& sucursal);
// A book of a type (V_TA_CPTE keeps the book as a 4-character key), and every
// book of a type.
std::string Libro(const std::string& tc4, int talonario);
std::string LibrosDelTipo(const std::string& tc4);
// A book of the second book table, by type, system and book.
std::string LibroDelSistema(const std::string& tc4, const std::string& sistema, int talonario);
// The book moved forward to `numero` in V_TA_CPTE and in TA_Comprobantes:
// the condition of the one statement keeps a book already at or past it
// where it stands. `sello`, when given, is written as the time of the move.
std::string MueveLibro(const std::string& tc4, const std::string& letra, const std::string& numero, int talonario,
                       const std::string& sello = {});
std::string MueveLibroDelSistema(const std::string& tc4, const std::string& sistema, const std::string& letra,
                                 const std::string& numero, int talonario, const std::string& sello = {});
// A book's branch, next number and last number of a letter (SUCURSAL,
// ULTIMO, HASTA), read under a lock held to the end of the transaction.
std::string LibroBloqueado(const std::string& tc4, int talonario, const std::string& letra);
std::string LibroDelSistemaBloqueado(const std::string& tc4, const std::string& sistema, int talonario,
                                     const std::string& letra);
// A book's next number of a letter (0 counting as 1) as a scalar
// subquery, read under that lock; Null when the book serves another branch.
std::string SiguienteDelLibro(const std::string& tc4, int talonario, const std::string& letra,
                              const std::string& sucursal);
std::string SiguienteDelLibroDelSistema(const std::string& tc4, const std::string& sistema, int talonario,
                                        const std::string& letra, const std::string& sucursal);
// Takes a stock voucher's number as the batch runs and records it in
// STK_NUMEROS_TOMADOS under `marca`: `numero`, or the book's next one
// (`siguiente`, a scalar subquery or "" for no book) when that is higher;
// when a movement of the type already holds it, the next one past the
// highest of its branch and letter.
std::string TomaNumeroEnLote(const std::string& tc4, const std::string& sucursal, long long numero,
                             const std::string& letra, const std::string& siguiente, const std::string& marca);
// The same for the voucher number of an accounting entry (MV_ASIENTOS keeps
// it split in SUCURSAL, NUMERO and LETRA): `numero`, or past the highest of
// its branch and letter when an entry already holds it.
std::string TomaNumeroDeAsientosEnLote(const std::string& tc4, const std::string& sucursal, long long numero,
                                       const std::string& letra, const std::string& marca);
// The 8 digits of the number taken under `marca`, as a scalar subquery.
std::string NumeroTomadoEnLote(const std::string& tc4, const std::string& marca);
// The whole 13-character number taken under `marca`, as a scalar subquery.
std::string ComprobanteTomadoEnLote(const std::string& tc4, const std::string& marca);
// Removes the number taken under `marca` once the batch is done with it.
std::string SueltaNumeroDeLote(const std::string& tc4, const std::string& marca);
// The number taken under `marca` as the batch left it for its caller.
std::string NumeroDeLote(const std::string& tc4, const std::string& marca);
// Removes the numbers of marks that sort before `antes` (older marks).
std::string SueltaNumerosAnteriores(const std::string& antes);
// " FROM STK_NUMEROS_TOMADOS WHERE …": the number taken under `marca`, for
// an INSERT … SELECT that reads it back as IDCOMPROBANTE.
std::string DelNumeroDeLote(const std::string& tc4, const std::string& marca);
// The book (`tabla` V_TA_CPTE, or TA_Comprobantes with `sistema`) moved past
// the number taken under `marca`, forward only.
std::string MueveLibroAlTomado(const std::string& tabla, const std::string& libro4, const std::string& sistema,
                               int talonario, const std::string& letra, const std::string& tc4,
                               const std::string& marca);
// The control row of the number taken under `marca`: CR LF, the INSERT, CR LF.
std::string ControlDelTomado(const std::string& libro4, const std::string& sucursal, const std::string& letra,
                             const std::string& tc4, const std::string& marca);
// Raises, with `aviso`, when a movement of the voucher `tc4` `idComprobante`
// stands above sequence `desde`: another station posted that number.
std::string NumeroLibreOAviso(const std::string& tc4, const std::string& idComprobante, double desde,
                              const std::string& aviso);
// The movements of the voucher above sequence `desde` (under a lock held to
// the transaction's end with `bloqueo`).
std::string MovimientosDesde(const std::string& tc4, const std::string& idComprobante, double desde, bool bloqueo);

// The books of a type in the second book table for a system, by book.
std::string LibrosDelSistema(const std::string& tc4, const std::string& sistema);
// The control row of a used number: CR LF, the INSERT, CR LF.
std::string ControlDeNumero(const std::string& tc4, long long sucursal, long long numero, const std::string& letra);

// ---- Lots, components, dispatches and stock balances ----
// The lots of an article with stock in a deposit, lowest lot first.
std::string LotesConStock(const std::string& articulo25, const std::string& deposito4);
// The components of an article.
std::string Insumos(const std::string& articulo25);
// The dispatch of a lot (trimmed; a blank stands before the closing quote).
std::string DespachoDeLote(const std::string& lote);
// The balance of an article in a unit and deposit, and over every deposit; the
// per-deposit balances in units (STK_STOCK_UDKG), by deposit and over every one.
std::string SaldoEnDeposito(const std::string& articulo25, const std::string& unidad4, const std::string& deposito4);
std::string SaldoTotal(const std::string& articulo25, const std::string& unidad4);
std::string SaldoUDKGEnDeposito(const std::string& articulo25, const std::string& deposito4);
std::string SaldoUDKGTotal(const std::string& articulo25);

}  // namespace vouchers::numeracion::sql
