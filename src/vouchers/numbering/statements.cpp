#include "vouchers/numbering/statements.h"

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

std::string MaximoRegistro(long mes, const std::string& condicion) {
    return "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = " +
           std::to_string(mes) + condicion;
}

std::string RegistroEnCentroDeCosto(long mes, const std::string& condicion, long numero) {
    return "SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = " +
           std::to_string(mes) + condicion + " AND [NUMERO ASIENTO] = " + std::to_string(numero);
}

std::string MaximoCentroDeCosto(long mes, const std::string& condicion) {
    return "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE "
           "MES_OPERATIVO = " +
           std::to_string(mes) + condicion;
}

}  // namespace vouchers::numeracion::sql
