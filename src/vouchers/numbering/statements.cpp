#include "vouchers/numbering/statements.h"

#include <cstdio>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"

namespace vouchers::numeracion::sql {
namespace {

std::string LiteralDeTexto(const std::string& valor) { return database::gDBPrincipal().SQLTexto(valor); }

// The LIKE wildcards of a text taken literally.
std::string ComodinesLiterales(const std::string& texto) {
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
    return LiteralDeTexto(platform::suite::AnchoFijo(std::to_string(talonario), 4));
}

}  // namespace

std::string FiltroLetras(const std::string& letras) {
    return " AND (LETRAs LIKE(" + LiteralDeTexto("%" + ComodinesLiterales(letras) + "%") + ")) ";
}

std::string FiltroSucursal(const std::string& sucursal) { return " AND A_SUC_DEFAULT = " + LiteralDeTexto(sucursal); }

std::string SondeoSucursal(const std::string& tc4, const std::string& filtro) {
    return "SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + LiteralDeTexto(tc4) + " " + filtro;
}

std::string Talonarios(const std::string& tc4, const std::string& filtro) {
    return "SELECT * FROM V_TA_CPTE   WHERE CODIGO = " + LiteralDeTexto(tc4) + filtro + " ORDER BY TALONARIO";
}

std::string TalonariosDeUnidad(const std::string& tc4, const std::string& unidad4, const std::string& filtro) {
    return "SELECT * FROM V_TA_CPTE WHERE  CODIGO = " + LiteralDeTexto(tc4) + " AND (UNEGOCIO = " + LiteralDeTexto(unidad4) +
           " OR (UNEGOCIO = '' OR UNEGOCIO is null) ) " + filtro + "  ORDER BY UNEGOCIO DESC, TALONARIO";
}

std::string TalonariosSinFiltro(const std::string& tc4) {
    return "SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + LiteralDeTexto(tc4) + " ORDER BY TALONARIO";
}

std::string ComprobanteGuardado(const std::string& tabla, const std::string& tc, const std::string& idComprobante) {
    return "SELECT * From " + tabla + "  with(nolock)  WHERE TC = " + LiteralDeTexto(tc) + " AND IDCOMPROBANTE = " +
           LiteralDeTexto(idComprobante);
}

std::string MaximoGuardado(const std::string& tabla, const std::string& tc, const std::string& sucursal,
                           const std::string& letra) {
    return "SELECT MAX(idcomprobante) AS ULTIMO From " + tabla + " WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUBSTRING(IDCOMPROBANTE,1,4)= " + LiteralDeTexto(sucursal) + " AND SUBSTRING(IDCOMPROBANTE,13,1) = " + LiteralDeTexto(letra);
}

std::string MaximoAsiento(const std::string& tc, const std::string& sucursal, const std::string& letra) {
    return "SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUCURSAL= " + LiteralDeTexto(sucursal) + " AND LETRA = " + LiteralDeTexto(letra);
}

std::string MaximoCompra(const std::string& tc, const std::string& sucursal, const std::string& letra) {
    return "SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = " + LiteralDeTexto(tc) +
           " AND SUCURSAL = " + LiteralDeTexto(sucursal) + " AND NUMERO < " + LiteralDeTexto("99999999") + " AND LETRA = " + LiteralDeTexto(letra) + " ";
}

std::string BorraControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                         const std::string& letra) {
    return "DELETE V_MV_CTROL_CPTE WHERE TC = " + LiteralDeTexto(tc) + " AND SUCURSAL = " + LiteralDeTexto(sucursal) + " AND NUMERO = " +
           LiteralDeTexto(numero) + " AND LETRA = " + LiteralDeTexto(letra);
}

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

std::string CondicionRegistro(const std::string& tipoReg, long periodo) {
    const std::string per = std::to_string(periodo);
    if (!tipoReg.empty()) return " AND TIPO_REG = " + LiteralDeTexto(tipoReg) + " AND PERIODO = " + per;
    return " AND (TIPO_REG = " + LiteralDeTexto(std::string(platform::suite::kCaracter255) + "RS") +
           " OR TIPO_REG = '') AND PERIODO = " + per;
}

std::string TomaNumeroDeAsiento(long mes, long periodo, const std::string& tipoReg, const std::string& condicion,
                                const ComprobanteDeAsiento* cpte) {
    const std::string delMes = " WHERE MES_OPERATIVO = " + std::to_string(mes) + condicion;
    const std::string bloqueo = " WITH (UPDLOCK, HOLDLOCK)";
    const std::string siguiente =
        "(SELECT ISNULL(MAX(U.N), 0) + 1 AS N FROM (SELECT [NUMERO ASIENTO] AS N FROM MV_ASIENTOS" + bloqueo +
        delMes + " UNION ALL SELECT [NUMERO ASIENTO] AS N FROM MV_ASIENTOS_NUMEROS" + bloqueo + delMes + ") AS U) AS S";
    const std::string centro = " FROM MV_ASIENTOSCCOSTO" + bloqueo + delMes;
    const std::string numero = "CASE WHEN EXISTS (SELECT [NUMERO ASIENTO]" + centro +
                               " AND [NUMERO ASIENTO] = S.N) THEN (SELECT MAX([NUMERO ASIENTO]) + 1" + centro +
                               ") ELSE S.N END";
    const std::string comprobante =
        cpte ? LiteralDeTexto(cpte->tc4) + "," + LiteralDeTexto(cpte->sucursal) + "," + LiteralDeTexto(cpte->numero) +
                   "," + LiteralDeTexto(cpte->letra)
             : std::string("NULL,NULL,NULL,NULL");
    return "INSERT INTO MV_ASIENTOS_NUMEROS (PERIODO,MES_OPERATIVO,TIPO_REG,[NUMERO ASIENTO],TC,SUCURSAL,NUMERO,"
           "LETRA) SELECT " +
           std::to_string(periodo) + "," + std::to_string(mes) + "," + LiteralDeTexto(tipoReg) + "," + numero + "," +
           comprobante + " FROM " + siguiente;
}

std::string NumeroTomado(long mes, const std::string& condicion) {
    return "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS_NUMEROS WITH (UPDLOCK, HOLDLOCK) WHERE "
           "MES_OPERATIVO = " +
           std::to_string(mes) + condicion;
}

std::string DelNumeroTomado(long mes, long periodo, const std::string& tipoReg, const ComprobanteDeAsiento& cpte) {
    return " FROM MV_ASIENTOS_NUMEROS WHERE TC = " + LiteralDeTexto(cpte.tc4) + " AND SUCURSAL = " +
           LiteralDeTexto(cpte.sucursal) + " AND NUMERO = " + LiteralDeTexto(cpte.numero) + " AND LETRA = " +
           LiteralDeTexto(cpte.letra) + " AND MES_OPERATIVO = " + std::to_string(mes) +
           " AND PERIODO = " + std::to_string(periodo) + " AND TIPO_REG = " + LiteralDeTexto(tipoReg);
}

std::string LibrosDeSucursal(const std::string& tc4, const std::string& letra, const std::string& sucursal) {
    return "Select * from v_ta_cpte  with(nolock)  where codigo = " + LiteralDeTexto(tc4) + " and " + letra +
           "_SUC_DEFAULT = " + sucursal;
}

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
    std::string s = " SET " + letra + "_ULTIMO_NRO = " + numero;
    if (!sello.empty()) s += ", FechaHora_Modificacion = " + LiteralDeTexto(sello);
    return s;
}

// Only forward: a book already at or past the number keeps its row.
std::string SoloAdelante(const std::string& letra, const std::string& numero) {
    return " AND (" + letra + "_ULTIMO_NRO IS NULL OR " + letra + "_ULTIMO_NRO < " + numero + ")";
}

}  // namespace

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

std::string LibrosDelSistema(const std::string& tc4, const std::string& sistema) {
    return "SELECT * FROM TA_Comprobantes WHERE CODIGO = " + LiteralDeTexto(tc4) + " AND SISTEMA = " +
           LiteralDeTexto(sistema) + " ORDER BY TALONARIO";
}

std::string ControlDeNumero(const std::string& tc4, long long sucursal, long long numero, const std::string& letra) {
    char suc[32];
    char nro[32];
    std::snprintf(suc, sizeof suc, "%04lld", sucursal);
    std::snprintf(nro, sizeof nro, "%08lld", numero);
    return "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (" + LiteralDeTexto(tc4) + "," +
           LiteralDeTexto(suc) + "," + LiteralDeTexto(nro) + "," + LiteralDeTexto(letra) + ")\r\n";
}

std::string LotesConStock(const std::string& articulo25, const std::string& deposito4) {
    return "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " + LiteralDeTexto(articulo25) +
           " AND CANTIDAD > 0  AND IDDEPOSITO = " + LiteralDeTexto(deposito4) +
           " and not nrolote is null ORDER BY NROLOTE";
}

std::string Insumos(const std::string& articulo25) {
    return "SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = " + LiteralDeTexto(articulo25);
}

std::string DespachoDeLote(const std::string& lote) {
    return " select * from stk_despachos where ltrim(rtrim(NroLote)) = " + LiteralDeTexto(lote + " ");
}

std::string SaldoEnDeposito(const std::string& articulo25, const std::string& unidad4, const std::string& deposito4) {
    return "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25) + " AND EQUIVALENCIA = " + LiteralDeTexto(unidad4) +
           " AND IDDEPOSITO = " + LiteralDeTexto(deposito4);
}

std::string SaldoTotal(const std::string& articulo25, const std::string& unidad4) {
    return "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25) + " AND EQUIVALENCIA = " + LiteralDeTexto(unidad4) + " ";
}

std::string SaldoUDKGEnDeposito(const std::string& articulo25, const std::string& deposito4) {
    return "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25) + " AND IDDEPOSITO = " + LiteralDeTexto(deposito4);
}

std::string SaldoUDKGTotal(const std::string& articulo25) {
    return "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = " +
           LiteralDeTexto(articulo25);
}

}  // namespace vouchers::numeracion::sql
