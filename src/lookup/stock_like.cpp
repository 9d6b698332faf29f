/*
 * Rewrites an article search on STK_MA_ARTICULOS into a SELECT over the article view and the
 * indexed stock view, working on text alone. ArmaConsultaLikeStock puts the statement together
 * from the other functions, which move columns, join and condition onto the aliases A and S.
 * UsaVistaStock tells the caller beforehand whether the rewrite applies. The options of
 * OpcionesVistaIndexada have to be sent before the statement runs.
 */
#include "lookup/stock_like.h"

#include "database/db_dll.h"
#include "platform/util/text.h"

namespace lookup {

using platform::text::IContains;
using platform::text::IEndsWith;
using platform::text::IEquals;
using platform::text::IFind;
using platform::text::IReplace;
using platform::text::IStartsWith;
using platform::text::Trim;

std::string ComillasSQL(const std::string& Texto) { return database::DB_Dll::DentroDeLiteral(Texto); }

std::string OpcionesVistaIndexada() {
    return "SET QUOTED_IDENTIFIER ON; SET ANSI_NULLS ON; SET ANSI_PADDING ON; SET ANSI_WARNINGS ON; "
           "SET ARITHABORT ON; SET CONCAT_NULL_YIELDS_NULL ON; SET NUMERIC_ROUNDABORT OFF; ";
}

bool UsaVistaStock(const std::string& Tabla, const std::string& Columnas) {
    if (!IEquals(Trim(Tabla), "STK_MA_ARTICULOS")) return false;
    // Looks for the names anywhere in the text, so a qualified "X.DescMarca" also rules the
    // rewrite out.
    for (const char* c : {"DescFamilia", "DescRubro", "DescMarca", "DescProveedor"})
        if (IContains(Columnas, c)) return false;
    return true;
}

std::string AliasArticulo(const std::string& Texto) {
    return IReplace(IReplace(Texto, "STK_MA_ARTICULOS.", "A."), "Quendaril.", "A.");
}

// "IDARTICULO,,PUNTOPEDIDO" becomes "A.IDARTICULO,A.PuntoPedido AS PuntoPedido", and "*" becomes
// "A.*".
std::string ColumnasVistaStock(const std::string& Columnas) {
    std::string r;
    std::size_t desde = 0;
    while (desde <= Columnas.size()) {
        std::size_t coma = Columnas.find(',', desde);
        if (coma == std::string::npos) coma = Columnas.size();
        std::string pieza = AliasArticulo(Trim(Columnas.substr(desde, coma - desde)));
        desde = coma + 1;
        if (pieza.empty()) continue;
        if (IEquals(pieza, "DEPOSITO")) pieza = "S.IdDeposito AS Deposito";
        else if (IEquals(pieza, "STOCK")) pieza = "ISNULL(CAST(S.CantidadUD AS decimal(15,2)),0) AS Stock";
        else if (IEquals(pieza, "PUNTOPEDIDO")) pieza = "A.PuntoPedido AS PuntoPedido";
        else if (pieza.find('(') == std::string::npos && pieza.find('.') == std::string::npos) pieza = "A." + pieza;
        if (!r.empty()) r += ",";
        r += pieza;
    }
    return r;
}

// "SUSPENDIDO = 0 AND (DEPOSITO = 1) AND IDRUBRO = 3" becomes "SUSPENDIDO = 0 AND IDRUBRO = 3".
// The part ends at the first ")", so it must not contain parentheses of its own. With no ")" the
// condition stays whole, and CondicionDeposito then returns nothing.
std::string CondicionSinDeposito(const std::string& Condicion) {
    std::string c = Condicion;
    const std::size_t p = IFind(c, "(DEPOSITO");
    if (p != std::string::npos) {
        const std::size_t cierre = c.find(')', p);
        if (cierre != std::string::npos) {
            const std::string antes = Trim(c.substr(0, p));
            std::string despues = Trim(c.substr(cierre + 1));
            // A deposit part between two conditions leaves one connector, not two.
            if (IEndsWith(antes, " AND") && IStartsWith(despues, "AND ")) c = Trim(antes + " " + despues.substr(4));
            else c = Trim(c.substr(0, p) + c.substr(cierre + 1));
        }
        // A deposit part at the start or end leaves a loose connector: "(DEPOSITO = 1) AND IDRUBRO
        // = 3" is "AND IDRUBRO = 3" at this point.
        if (IStartsWith(c, "AND ")) c = Trim(c.substr(4));
        if (IEndsWith(c, " AND")) c = Trim(c.substr(0, c.size() - 4));
    }
    return AliasArticulo(c);
}

// "(DEPOSITO = 1)" becomes " AND (S.IdDeposito = 1)". It belongs in the ON of the left join: there
// an article with no stock in that deposit is still listed, while in the WHERE it would drop out.
std::string CondicionDeposito(const std::string& Condicion) {
    const std::size_t p = IFind(Condicion, "(DEPOSITO");
    if (p == std::string::npos) return {};
    const std::size_t cierre = Condicion.find(')', p);
    if (cierre == std::string::npos) return {};
    return " AND " + IReplace(Condicion.substr(p, cierre - p + 1), "Deposito", "S.IdDeposito");
}

std::string ArmaConsultaLikeStock(long n, const std::string& Columnas, const std::string& Join,
                                  const std::string& CampoBusqueda, const std::string& Texto,
                                  const std::string& Condicion, bool Contiene) {
    const std::string lista = ColumnasVistaStock(Columnas);
    const std::string join = AliasArticulo(Join);
    const std::string resto = CondicionSinDeposito(Condicion);
    const std::string deposito = CondicionDeposito(Condicion);
    std::string texto = ComillasSQL(Trim(Texto));
    std::string campo = AliasArticulo(CampoBusqueda);
    if (campo.find('.') == std::string::npos) campo = "A." + campo;
    std::string predicado;
    // With Contiene, blanks turn into wildcards: "tor 10" searches '%tor%10%', the words in that
    // order with anything between. Otherwise the column has to start with the text as typed.
    if (Contiene) {
        for (char& c : texto)
            if (c == ' ') c = '%';
        predicado = campo + " LIKE '%" + texto + "%'";
    } else {
        predicado = campo + " LIKE '" + texto + "%'";
    }
    std::string s = "SELECT TOP " + std::to_string(n) + " " + lista + " FROM Quendaril A WITH(NOLOCK) " + join +
                    " LEFT JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON A.IDARTICULO = S.IDArticulo" + deposito +
                    " WHERE " + predicado;
    // When the deposit part was the whole condition nothing is left, and a trailing AND would
    // break the statement.
    if (!Trim(resto).empty()) s += " AND ";
    return s + resto;
}

}  // namespace lookup
