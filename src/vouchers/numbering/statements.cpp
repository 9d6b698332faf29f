/*
 * Builds the SQL text for reading voucher books, taking numbers, moving books forward and looking
 * up stock; it returns strings and runs none of them. Text values pass through one quoting helper,
 * while table names, letter prefixes of columns and whole numbers are written bare, so callers
 * must pass them well formed. Pieces that begin with a blank are meant to be appended to other
 * text. For a number taken as a batch runs, the INSERT into STK_NUMEROS_TOMADOS must come first,
 * the statements that read it back by mark and type follow, and its removal comes last. Reads that
 * decide a number from a book hold UPDLOCK and HOLDLOCK until the transaction ends.
 */
#include "vouchers/numbering/statements.h"

#include <cstdio>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "vouchers/numbering/number_text.h"

namespace vouchers::numeracion::sql {
namespace {

// Quoting is delegated to the main database object, so building a statement with a text value
// needs that object even though nothing is executed.
std::string LiteralDeTexto(const std::string& valor) { return database::gDBPrincipal().SQLTexto(valor); }

// The LIKE wildcards of a text taken literally.
std::string ComodinesLiterales(const std::string& texto) {
    // Each wildcard is put in brackets, which LIKE reads as that one character: "A_%" becomes
    // "A[_][%]". A "]" outside brackets is already literal.
    std::string r;
    for (char c : texto) {
        if (c == '%' || c == '_' || c == '[')
            r += std::string("[") + c + "]";
        else
            r += c;
    }
    return r;
}

// V_TA_CPTE keeps its book number as a 4-character key, right-aligned.
std::string ClaveDeLibro(int talonario) {
    // Book 7 is searched as three blanks and "7", book 12 as two blanks and "12". TA_Comprobantes,
    // by contrast, is compared with the plain number.
    return LiteralDeTexto(platform::suite::AnchoFijo(std::to_string(talonario), 4));
}

}  // namespace

// The letters are matched as one contiguous piece of LETRAs: "A,B" finds a book with "A,B,C" but
// not one with "A,C,B", so their order and separators count.
std::string FiltroLetras(const std::string& letras) {
    return " AND (LETRAs LIKE(" + LiteralDeTexto("%" + ComodinesLiterales(letras) + "%") + ")) ";
}

std::string FiltroSucursal(const std::string& sucursal) { return " AND A_SUC_DEFAULT = " + LiteralDeTexto(sucursal); }

// The filter is one of the " AND ..." pieces above, or empty to look at the type's books without
// restriction.
std::string SondeoSucursal(const std::string& tc4, const std::string& filtro) {
    return "SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + LiteralDeTexto(tc4) + " " + filtro;
}

std::string Talonarios(const std::string& tc4, const std::string& filtro) {
    return "SELECT * FROM V_TA_CPTE   WHERE CODIGO = " + LiteralDeTexto(tc4) + filtro + " ORDER BY TALONARIO";
}

// Descending order puts the unit's own books ahead of those with a blank or null unit, so a reader
// that takes rows in order reaches the shared books last. The book number settles ties.
std::string TalonariosDeUnidad(const std::string& tc4, const std::string& unidad4, const std::string& filtro) {
    return "SELECT * FROM V_TA_CPTE WHERE  CODIGO = " + LiteralDeTexto(tc4) + " AND (UNEGOCIO = " + LiteralDeTexto(unidad4) +
           " OR (UNEGOCIO = '' OR UNEGOCIO is null) ) " + filtro + "  ORDER BY UNEGOCIO DESC, TALONARIO";
}

std::string TalonariosSinFiltro(const std::string& tc4) {
    return "SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + LiteralDeTexto(tc4) + " ORDER BY TALONARIO";
}

// With nolock the read does not wait for other stations and also sees rows they have not committed
// yet, so a number in the middle of being posted already counts as held.
std::string ComprobanteGuardado(const std::string& tabla, const std::string& tc, const std::string& idComprobante) {
    return "SELECT * From " + tabla + "  with(nolock)  WHERE TC = " + LiteralDeTexto(tc) + " AND IDCOMPROBANTE = " +
           LiteralDeTexto(idComprobante);
}

// Within one branch and letter the ids have equal length and zero-padded numbers, so the greatest
// text is also the greatest number: "000100000120X" comes after "000100000099X". MAX gives one row
// even when nothing matches, with ULTIMO null.
std::string MaximoGuardado(const std::string& tabla, const std::string& tc, const std::string& sucursal,
                           const std::string& letra) {
    return "SELECT MAX(idcomprobante) AS ULTIMO From " + tabla + " WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUBSTRING(IDCOMPROBANTE,1,4)= " + LiteralDeTexto(sucursal) + " AND SUBSTRING(IDCOMPROBANTE,13,1) = " + LiteralDeTexto(letra);
}

std::string MaximoAsiento(const std::string& tc, const std::string& sucursal, const std::string& letra) {
    return "SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUCURSAL= " + LiteralDeTexto(sucursal) + " AND LETRA = " + LiteralDeTexto(letra);
}

// The bound leaves 99999999 out of the maximum; counting on from it would need a ninth digit,
// which the number does not have.
std::string MaximoCompra(const std::string& tc, const std::string& sucursal, const std::string& letra) {
    return "SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUCURSAL = " + LiteralDeTexto(sucursal) + " AND NUMERO < " + LiteralDeTexto("99999999") + " AND LETRA = " + LiteralDeTexto(letra) + " ";
}

std::string BorraControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                         const std::string& letra) {
    return "DELETE V_MV_CTROL_CPTE WHERE TC = " + LiteralDeTexto(tc) + " AND SUCURSAL = " + LiteralDeTexto(sucursal) + " AND NUMERO = " +
           LiteralDeTexto(numero) + " AND LETRA = " + LiteralDeTexto(letra);
}

// An empty account leaves the account out of the search, so an entry line of the voucher on
// whatever account matches. `sinBloqueo` trades waiting for writers against seeing their
// uncommitted rows.
std::string AsientoDelComprobante(const std::string& tc4, const std::string& sucursal, const std::string& numero,
                                  const std::string& letra, const std::string& cuenta, bool sinBloqueo) {
    std::string s = sinBloqueo ? "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = "
                               : "SELECT * FROM MV_ASIENTOS WHERE TC = ";
    s += LiteralDeTexto(tc4) + " AND SUCURSAL = " + LiteralDeTexto(sucursal) + " AND NUMERO = " + LiteralDeTexto(numero) + " AND LETRA = " + LiteralDeTexto(letra);
    if (!cuenta.empty()) s += " AND CUENTA = " + LiteralDeTexto(cuenta);
    return s;
}

std::string MovimientoDeStock(const std::string& tc, const std::string& idComprobante) {
    return "SELECT TC,IDCOMPROBANTE From Drelkamor  with(nolock) WHERE TC = " + LiteralDeTexto(tc) + " AND IDCOMPROBANTE = " +
           LiteralDeTexto(idComprobante);
}

// The same fixed-width reasoning as in MaximoGuardado applies: characters 1 to 4 are the branch
// and 13 the letter, and a series without movements gives a null ULTIMO.
std::string MaximoDeStock(const std::string& tc, const std::string& sucursal, const std::string& letra) {
    return "SELECT MAX(IDCOMPROBANTE) AS ULTIMO From Drelkamor  with(nolock) WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUBSTRING(IDCOMPROBANTE, 1, 4)= " + LiteralDeTexto(sucursal) + " AND SUBSTRING(IDCOMPROBANTE, 13, 1)= " +
           LiteralDeTexto(letra);
}

std::string SubdiarioDelComprobante(const std::string& tc) {
    return "SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = " + LiteralDeTexto(tc);
}

std::string Subdiario(const std::string& codigo) {
    return "SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = " + LiteralDeTexto(codigo);
}

// The text begins with AND so that it can follow a month condition. An empty type also matches
// rows stored with '', which is how TomaNumeroDeAsiento records it; without that part the number
// just taken would not be found again.
std::string CondicionRegistro(const std::string& tipoReg, long periodo) {
    const std::string per = std::to_string(periodo);
    if (!tipoReg.empty()) return " AND TIPO_REG = " + LiteralDeTexto(tipoReg) + " AND PERIODO = " + per;
    return " AND (TIPO_REG = " + LiteralDeTexto(std::string(platform::suite::kCaracter255) + "RS") +
           " OR TIPO_REG = '') AND PERIODO = " + per;
}

// `numeroSql` is inserted unquoted as an expression, such as the subquery NumeroTomadoEnLote
// builds, for a voucher whose own number is known only when the batch runs.
std::string NumeroDelComprobante(const ComprobanteDeAsiento& cpte) {
    return cpte.numeroSql.empty() ? LiteralDeTexto(cpte.numero) : cpte.numeroSql;
}

// With 41 as the highest entry and 43 as the highest number taken, the candidate is 44. If the
// cost-centre lines already hold 44 and reach 50, the row gets 51; otherwise it gets 44. A series
// with no rows at all starts at 1.
std::string TomaNumeroDeAsiento(long mes, long periodo, const std::string& tipoReg, const std::string& condicion,
                                const ComprobanteDeAsiento* cpte) {
    const std::string delMes = " WHERE MES_OPERATIVO = " + std::to_string(mes) + condicion;
    // UPDLOCK makes a second station wait instead of computing the same maximum, and HOLDLOCK also
    // covers the range where no row exists yet. Both last until the transaction ends.
    const std::string bloqueo = " WITH (UPDLOCK, HOLDLOCK)";
    // The derived table names the candidate S.N, so the cost-centre check can use it several times
    // without repeating the union.
    const std::string siguiente =
        "(SELECT ISNULL(MAX(U.N), 0) + 1 AS N FROM (SELECT [NUMERO ASIENTO] AS N FROM MV_ASIENTOS" + bloqueo +
        delMes + " UNION ALL SELECT [NUMERO ASIENTO] AS N FROM MV_ASIENTOS_NUMEROS" + bloqueo + delMes + ") AS U) AS S";
    const std::string centro = " FROM MV_ASIENTOSCCOSTO" + bloqueo + delMes;
    const std::string numero = "CASE WHEN EXISTS (SELECT [NUMERO ASIENTO]" + centro +
                               " AND [NUMERO ASIENTO] = S.N) THEN (SELECT MAX([NUMERO ASIENTO]) + 1" + centro +
                               ") ELSE S.N END";
    // Without a voucher, four NULLs keep the SELECT in step with the column list.
    const std::string comprobante =
        cpte ? LiteralDeTexto(cpte->tc4) + "," + LiteralDeTexto(cpte->sucursal) + "," + NumeroDelComprobante(*cpte) +
                   "," + LiteralDeTexto(cpte->letra)
             : std::string("NULL,NULL,NULL,NULL");
    return "INSERT INTO MV_ASIENTOS_NUMEROS (PERIODO,MES_OPERATIVO,TIPO_REG,[NUMERO ASIENTO],TC,SUCURSAL,NUMERO,"
           "LETRA) SELECT " +
           std::to_string(periodo) + "," + std::to_string(mes) + "," + LiteralDeTexto(tipoReg) + "," + numero + "," +
           comprobante + " FROM " + siguiente;
}

// The number just inserted is above every earlier one of the same condition, so the maximum is the
// caller's own. That holds only in the transaction that inserted it, while its locks keep others
// out.
std::string NumeroTomado(long mes, const std::string& condicion) {
    return "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS_NUMEROS WITH (UPDLOCK, HOLDLOCK) WHERE "
           "MES_OPERATIVO = " +
           std::to_string(mes) + condicion;
}

// Starts at FROM so that the caller chooses the columns. The record type is compared directly
// rather than through CondicionRegistro, so an empty one finds only rows recorded with ''.
std::string DelNumeroTomado(long mes, long periodo, const std::string& tipoReg, const ComprobanteDeAsiento& cpte) {
    return " FROM MV_ASIENTOS_NUMEROS WHERE TC = " + LiteralDeTexto(cpte.tc4) + " AND SUCURSAL = " +
           LiteralDeTexto(cpte.sucursal) + " AND NUMERO = " + NumeroDelComprobante(cpte) + " AND LETRA = " +
           LiteralDeTexto(cpte.letra) + " AND MES_OPERATIVO = " + std::to_string(mes) +
           " AND PERIODO = " + std::to_string(periodo) + " AND TIPO_REG = " + LiteralDeTexto(tipoReg);
}

// Letter and branch are written bare: letter "B" and branch "3" give "B_SUC_DEFAULT = 3". An empty
// branch would leave the comparison without its right side.
std::string LibrosDeSucursal(const std::string& tc4, const std::string& letra, const std::string& sucursal) {
    return "Select * from v_ta_cpte  with(nolock)  where codigo = " + LiteralDeTexto(tc4) + " and " + letra +
           "_SUC_DEFAULT = " + sucursal;
}

// A plain look at the book that takes no lock; what it shows can change before the number is
// written. LibroBloqueado is the variant for taking a number.
std::string Libro(const std::string& tc4, int talonario) {
    return "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = " + LiteralDeTexto(tc4) +
           " and Talonario = " + ClaveDeLibro(talonario);
}

std::string LibrosDelTipo(const std::string& tc4) {
    return "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = " + LiteralDeTexto(tc4);
}

std::string LibroDelSistema(const std::string& tc4, const std::string& sistema, int talonario) {
    return "SELECT * FROM TA_Comprobantes WHERE CODIGO = " + LiteralDeTexto(tc4) + " AND SISTEMA = " +
           LiteralDeTexto(sistema) + " AND TALONARIO = " + std::to_string(talonario);
}

namespace {

// " SET L_ULTIMO_NRO = n[, FechaHora_Modificacion = sello]".
std::string NuevoUltimo(const std::string& letra, const std::string& numero, const std::string& sello) {
    // `numero` is written bare and must be the text of a whole number. An empty stamp leaves
    // FechaHora_Modificacion as it was.
    std::string s = " SET " + letra + "_ULTIMO_NRO = " + numero;
    if (!sello.empty()) s += ", FechaHora_Modificacion = " + LiteralDeTexto(sello);
    return s;
}

// Only forward: a book already at or past the number keeps its row.
std::string SoloAdelante(const std::string& letra, const std::string& numero) {
    // The comparison is evaluated by the UPDATE itself: a book at 120 ignores 118 and moves to
    // 121. The IS NULL part is needed because a comparison with NULL is never true, so a series
    // without a number would otherwise never start.
    return " AND (" + letra + "_ULTIMO_NRO IS NULL OR " + letra + "_ULTIMO_NRO < " + numero + ")";
}

}  // namespace

// The leading blank lets the statement be joined to a batch. When the book is already at or past
// the number, no row is updated, which SQL does not report as an error.
std::string MueveLibro(const std::string& tc4, const std::string& letra, const std::string& numero, int talonario,
                       const std::string& sello) {
    return " UPDATE V_TA_CPTE" + NuevoUltimo(letra, numero, sello) + " WHERE CODIGO = " + LiteralDeTexto(tc4) +
           " AND TALONARIO=" + ClaveDeLibro(talonario) + SoloAdelante(letra, numero);
}

std::string MueveLibroDelSistema(const std::string& tc4, const std::string& sistema, const std::string& letra,
                                 const std::string& numero, int talonario, const std::string& sello) {
    return " UPDATE TA_Comprobantes" + NuevoUltimo(letra, numero, sello) + " WHERE CODIGO = " + LiteralDeTexto(tc4) +
           " AND SISTEMA = " + LiteralDeTexto(sistema) + " AND TALONARIO =" + std::to_string(talonario) +
           SoloAdelante(letra, numero);
}

// The letter's columns come back as SUCURSAL, ULTIMO and HASTA, so the reader needs no letter
// prefix and can treat both kinds of book alike. The lock matters only inside a transaction, which
// is what holds it.
std::string LibroBloqueado(const std::string& tc4, int talonario, const std::string& letra) {
    return "SELECT " + letra + "_SUC_DEFAULT AS SUCURSAL, " + letra + "_ULTIMO_NRO AS ULTIMO, " + letra +
           "_NRO_HASTA AS HASTA FROM V_TA_CPTE WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO = " + LiteralDeTexto(tc4) +
           " AND TALONARIO = " + ClaveDeLibro(talonario);
}

// HASTA is a constant 0 here: no last number is read from TA_Comprobantes, and the column only
// keeps the same shape as LibroBloqueado.
std::string LibroDelSistemaBloqueado(const std::string& tc4, const std::string& sistema, int talonario,
                                     const std::string& letra) {
    return "SELECT " + letra + "_SUC_DEFAULT AS SUCURSAL, " + letra +
           "_ULTIMO_NRO AS ULTIMO, 0 AS HASTA FROM TA_Comprobantes WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO = " +
           LiteralDeTexto(tc4) + " AND SISTEMA = " + LiteralDeTexto(sistema) +
           " AND TALONARIO = " + std::to_string(talonario);
}

namespace {

// "(SELECT next FROM table WITH (UPDLOCK, HOLDLOCK) WHERE … AND L_SUC_DEFAULT = branch)".
std::string Siguiente(const std::string& desde, const std::string& letra, const std::string& sucursal) {
    // `desde` must already contain a WHERE, since an AND follows it. A null, zero or negative next
    // number counts as 1. The branch is compared as a number, so "0003" becomes 3; a book of
    // another branch gives no row and the subquery is NULL.
    const std::string ultimo = letra + "_ULTIMO_NRO";
    return "(SELECT CASE WHEN ISNULL(" + ultimo + ", 0) < 1 THEN 1 ELSE " + ultimo + " END FROM " + desde +
           " AND " + letra + "_SUC_DEFAULT = " + std::to_string(numeracion::texto::ValorNumerico(sucursal)) + ")";
}

// The number as IDCOMPROBANTE writes it: branch, eight digits, letter.
std::string IdDeNumero(const std::string& sucursal, const std::string& numero, const std::string& letra) {
    // `numero` may be any SQL expression, even a whole CASE. Eight zeros are put in front and the
    // last eight characters kept: 57 becomes "0000000057" and then "00000057".
    return LiteralDeTexto(sucursal) + " + RIGHT('00000000' + CAST(" + numero + " AS varchar(8)), 8) + " +
           LiteralDeTexto(letra);
}

// The number of a stored IDCOMPROBANTE.
std::string NumeroDeId(const std::string& columna) { return "CAST(SUBSTRING(" + columna + ", 5, 8) AS int)"; }

}  // namespace

// Gives an expression, not a statement: it goes into TomaNumeroEnLote as `siguiente`, and the
// book's row stays locked from that INSERT to the end of the transaction.
std::string SiguienteDelLibro(const std::string& tc4, int talonario, const std::string& letra,
                              const std::string& sucursal) {
    return Siguiente("V_TA_CPTE WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO = " + LiteralDeTexto(tc4) +
                         " AND TALONARIO = " + ClaveDeLibro(talonario),
                     letra, sucursal);
}

std::string SiguienteDelLibroDelSistema(const std::string& tc4, const std::string& sistema, int talonario,
                                        const std::string& letra, const std::string& sucursal) {
    return Siguiente("TA_Comprobantes WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO = " + LiteralDeTexto(tc4) +
                         " AND SISTEMA = " + LiteralDeTexto(sistema) + " AND TALONARIO = " + std::to_string(talonario),
                     letra, sucursal);
}

// Proposed 57 with the book at 60 gives 60; with the book at 55 it stays 57. If Drelkamor already
// holds the candidate 60 and its series reaches 63, the number recorded is 64. The existing
// movements matter only when the candidate itself is held.
std::string TomaNumeroEnLote(const std::string& tc4, const std::string& sucursal, long long numero,
                             const std::string& letra, const std::string& siguiente, const std::string& marca) {
    const std::string tc = LiteralDeTexto(tc4);
    const std::string n = std::to_string(numero);
    // Used only when the candidate exists in the same type, branch and letter, so the maximum has
    // at least one row and cannot be NULL.
    const std::string mayor = "(SELECT MAX(" + NumeroDeId("IdComprobante") + ") + 1 FROM Drelkamor WHERE TC = " + tc +
                              " AND SUBSTRING(IdComprobante, 1, 4) = " + LiteralDeTexto(sucursal) +
                              " AND SUBSTRING(IdComprobante, 13, 1) = " + LiteralDeTexto(letra) + ")";
    const std::string elegido = "CASE WHEN EXISTS (SELECT * FROM Drelkamor WHERE TC = " + tc +
                                " AND IdComprobante = " + IdDeNumero(sucursal, "P.N", letra) + ") THEN " + mayor +
                                " ELSE P.N END";
    // The inner table B names the book's number S and the outer one P names the result N, so later
    // text can refer to them repeatedly. ISNULL turns a missing book, or one of another branch,
    // into 0, and the proposed number wins. An empty `siguiente` takes the proposal as it is.
    const std::string propuesto =
        siguiente.empty() ? "(SELECT " + n + " AS N) AS P"
                          : "(SELECT CASE WHEN B.S > " + n + " THEN B.S ELSE " + n +
                                " END AS N FROM (SELECT ISNULL(" + siguiente + ", 0) AS S) AS B) AS P";
    return "INSERT INTO STK_NUMEROS_TOMADOS (LOTE, TC, IDCOMPROBANTE) SELECT " + LiteralDeTexto(marca) + ", " + tc +
           ", " + IdDeNumero(sucursal, elegido, letra) + " FROM " + propuesto;
}

// The counterpart for vouchers checked against MV_ASIENTOS, with no book consulted. If 12 is
// proposed, "00000012" is held and the series reaches 15, the number recorded is 16. NUMERO is
// compared as eight-digit text but converted to int for the maximum, so its stored values must be
// numeric.
std::string TomaNumeroDeAsientosEnLote(const std::string& tc4, const std::string& sucursal, long long numero,
                                       const std::string& letra, const std::string& marca) {
    const std::string deLaSerie = " FROM MV_ASIENTOS WHERE TC = " + LiteralDeTexto(tc4) + " AND SUCURSAL = " +
                                  LiteralDeTexto(sucursal) + " AND LETRA = " + LiteralDeTexto(letra);
    const std::string elegido = "CASE WHEN EXISTS (SELECT *" + deLaSerie +
                                " AND NUMERO = RIGHT('00000000' + CAST(P.N AS varchar(8)), 8)) THEN (SELECT "
                                "MAX(CAST(NUMERO AS int)) + 1" +
                                deLaSerie + ") ELSE P.N END";
    return "INSERT INTO STK_NUMEROS_TOMADOS (LOTE, TC, IDCOMPROBANTE) SELECT " + LiteralDeTexto(marca) + ", " +
           LiteralDeTexto(tc4) + ", " + IdDeNumero(sucursal, elegido, letra) + " FROM (SELECT " +
           std::to_string(numero) + " AS N) AS P";
}

// A scalar subquery to place inside another statement of the batch. It needs exactly one row for
// the mark and type: after SueltaNumeroDeLote it gives NULL, and a second row would be an error in
// SQL Server.
std::string NumeroTomadoEnLote(const std::string& tc4, const std::string& marca) {
    return "(SELECT SUBSTRING(IDCOMPROBANTE, 5, 8)" + DelNumeroDeLote(tc4, marca) + ")";
}

std::string ComprobanteTomadoEnLote(const std::string& tc4, const std::string& marca) {
    return "(SELECT IDCOMPROBANTE" + DelNumeroDeLote(tc4, marca) + ")";
}

// The same lookup as a statement of its own: where the subqueries above give NULL, this one
// returns no row.
std::string NumeroDeLote(const std::string& tc4, const std::string& marca) {
    return "SELECT IDCOMPROBANTE" + DelNumeroDeLote(tc4, marca);
}

// Marks are compared as text. This follows their age because they begin with a fixed-width clock,
// so `antes` has to be written in that same form.
std::string SueltaNumerosAnteriores(const std::string& antes) {
    return "DELETE FROM STK_NUMEROS_TOMADOS WHERE LOTE < " + LiteralDeTexto(antes);
}

// Only the given type's record goes; a number taken for another type under the same mark stays
// until it is removed too.
std::string SueltaNumeroDeLote(const std::string& tc4, const std::string& marca) {
    return "DELETE FROM STK_NUMEROS_TOMADOS WHERE LOTE = " + LiteralDeTexto(marca) + " AND TC = " +
           LiteralDeTexto(tc4);
}

std::string DelNumeroDeLote(const std::string& tc4, const std::string& marca) {
    return " FROM STK_NUMEROS_TOMADOS WHERE LOTE = " + LiteralDeTexto(marca) + " AND TC = " + LiteralDeTexto(tc4);
}

// With 57 recorded under the mark, the book moves to 58 unless it is already there or further.
// `libro4` is the book's type and `tc4` the voucher's, which differ when types share numbering.
// The record must still exist: without it the subquery is NULL and a book that has a number is
// left alone.
std::string MueveLibroAlTomado(const std::string& tabla, const std::string& libro4, const std::string& sistema,
                               int talonario, const std::string& letra, const std::string& tc4,
                               const std::string& marca) {
    const std::string ultimo = letra + "_ULTIMO_NRO";
    const std::string siguiente = "(SELECT " + NumeroDeId("IDCOMPROBANTE") + " + 1" + DelNumeroDeLote(tc4, marca) + ")";
    std::string s = " UPDATE " + tabla + " SET " + ultimo + " = " + siguiente + " WHERE CODIGO = " +
                    LiteralDeTexto(libro4);
    // An empty system selects the padded key of V_TA_CPTE, any other the plain number of
    // TA_Comprobantes, so `tabla` and `sistema` must name the same kind of book.
    if (!sistema.empty())
        s += " AND SISTEMA = " + LiteralDeTexto(sistema) + " AND TALONARIO = " + std::to_string(talonario);
    else
        s += " AND TALONARIO = " + ClaveDeLibro(talonario);
    return s + " AND (" + ultimo + " IS NULL OR " + ultimo + " < " + siguiente + ")";
}

// INSERT with SELECT writes the control row only if a number is recorded under the mark, so it too
// must run before the removal. The row carries the book's type, not the voucher's.
std::string ControlDelTomado(const std::string& libro4, const std::string& sucursal, const std::string& letra,
                             const std::string& tc4, const std::string& marca) {
    return "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) SELECT " + LiteralDeTexto(libro4) + "," +
           LiteralDeTexto(sucursal) + ",SUBSTRING(IDCOMPROBANTE, 5, 8)," + LiteralDeTexto(letra) +
           DelNumeroDeLote(tc4, marca) + "\r\n";
}

// Rows with Secuencia up to `desde` are ignored, so only later ones count. "%.0f" writes the
// double without decimals or exponent, which plain formatting could add to a large value. With
// `bloqueo` the range stays locked even when empty, so no matching row can appear before the
// transaction ends.
std::string MovimientosDesde(const std::string& tc4, const std::string& idComprobante, double desde, bool bloqueo) {
    char d[32];
    std::snprintf(d, sizeof d, "%.0f", desde);
    return std::string("SELECT * FROM Drelkamor") + (bloqueo ? " WITH (UPDLOCK, HOLDLOCK)" : "") + " WHERE TC = " +
           LiteralDeTexto(tc4) +
           " AND IdComprobante = " + LiteralDeTexto(idComprobante) + " AND Secuencia > " + d;
}

// Severity 16 makes the notice an error for the client instead of an informational message. Each
// "%" is doubled to survive RAISERROR's formatting: "100%" is sent as "100%%". The check locks
// what it reads, so a number found free stays free for the rest of the transaction.
std::string NumeroLibreOAviso(const std::string& tc4, const std::string& idComprobante, double desde,
                              const std::string& aviso) {
    std::string texto;  // RAISERROR reads "%" as a substitution
    for (char c : aviso) {
        if (c == '%') texto += '%';
        texto += c;
    }
    return "IF EXISTS (" + MovimientosDesde(tc4, idComprobante, desde, true) + ") RAISERROR(" + LiteralDeTexto(texto) +
           ", 16, 1)";
}

// Ordered by number, so the first row is the type's lowest-numbered book in that system.
std::string LibrosDelSistema(const std::string& tc4, const std::string& sistema) {
    return "SELECT * FROM TA_Comprobantes WHERE CODIGO = " + LiteralDeTexto(tc4) + " AND SISTEMA = " +
           LiteralDeTexto(sistema) + " ORDER BY TALONARIO";
}

// Branch 3 and number 57 are stored as "0003" and "00000057"; longer values are not cut. The line
// breaks keep the statement apart from its neighbours in a batch.
std::string ControlDeNumero(const std::string& tc4, long long sucursal, long long numero, const std::string& letra) {
    char suc[32];
    char nro[32];
    std::snprintf(suc, sizeof suc, "%04lld", sucursal);
    std::snprintf(nro, sizeof nro, "%08lld", numero);
    return "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (" + LiteralDeTexto(tc4) + "," +
           LiteralDeTexto(suc) + "," + LiteralDeTexto(nro) + "," + LiteralDeTexto(letra) + ")\r\n";
}

// Lots that are used up or have no number are left out, and the rest come in lot-number order.
std::string LotesConStock(const std::string& articulo25, const std::string& deposito4) {
    return "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " + LiteralDeTexto(articulo25) +
           " AND CANTIDAD > 0  AND IDDEPOSITO = " + LiteralDeTexto(deposito4) +
           " and not nrolote is null ORDER BY NROLOTE";
}

std::string Insumos(const std::string& articulo25) {
    return "SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = " + LiteralDeTexto(articulo25);
}

// The stored lot is trimmed on both sides, but the one searched for is not. The blank added at its
// end does not prevent a match in SQL Server, which ignores trailing blanks when comparing.
std::string DespachoDeLote(const std::string& lote) {
    return " select * from stk_despachos where ltrim(rtrim(NroLote)) = " + LiteralDeTexto(lote + " ");
}

// An article without a balance row in that unit and deposit gives no row at all, so the reader has
// to check for the end before reading STOCK.
std::string SaldoEnDeposito(const std::string& articulo25, const std::string& unidad4, const std::string& deposito4) {
    return "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25) + " AND EQUIVALENCIA = " + LiteralDeTexto(unidad4) +
           " AND IDDEPOSITO = " + LiteralDeTexto(deposito4);
}

// Unlike the balance of one deposit, SUM always returns a row; with nothing to add, STOCK is null.
std::string SaldoTotal(const std::string& articulo25, const std::string& unidad4) {
    return "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25) + " AND EQUIVALENCIA = " + LiteralDeTexto(unidad4) + " ";
}

// CantidadUd is renamed STOCK so that a reader can handle it like the other balances. There is no
// unit condition here.
std::string SaldoUDKGEnDeposito(const std::string& articulo25, const std::string& deposito4) {
    return "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25) + " AND IDDEPOSITO = " + LiteralDeTexto(deposito4);
}

// Adds up the article's deposits; as with SaldoTotal, an article without rows gives one row with a
// null STOCK.
std::string SaldoUDKGTotal(const std::string& articulo25) {
    return "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25);
}

}  // namespace vouchers::numeracion::sql
