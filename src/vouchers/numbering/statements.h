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
// The highest entry number of a month (and condition) in the entries, the
// cost-centre line of a number, and the highest cost-centre entry number.
std::string MaximoRegistro(long mes, const std::string& condicion);
std::string RegistroEnCentroDeCosto(long mes, const std::string& condicion, long numero);
std::string MaximoCentroDeCosto(long mes, const std::string& condicion);

}  // namespace vouchers::numeracion::sql
