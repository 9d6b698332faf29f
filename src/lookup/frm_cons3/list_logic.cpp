/*
 * Works out the list dialog's decisions as free functions on strings and values: it cuts SQL text
 * apart and joins it again, grades stock, and reads or formats numbers. SQL is searched as plain
 * text and not parsed, so a keyword is found wherever its letters stand. What one F5 search
 * carries over to the next lives in the EstadoBusqueda the caller passes in; the other functions
 * keep nothing between calls.
 */
#include "lookup/frm_cons3/list_logic.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/util/text.h"

namespace lookup {

using platform::text::IContains;
using platform::text::IEquals;
using platform::text::IFind;
using platform::text::Trim;

std::string TablaDeSentencia(const std::string& sql) {
    // The added blank ends a table name that closes the statement. In "select * from t", p is 9,
    // the search for the next blank starts at 14 on the "t" and finds the added one at 15, which
    // leaves "t".
    const std::string s = sql + " ";
    const size_t p = IFind(s, "from");
    if (p == std::string::npos || p + 4 >= s.size()) return {};
    const size_t fin = s.find(' ', p + 5);
    return Trim(s.substr(p + 4, fin == std::string::npos ? std::string::npos : fin - (p + 4)));
}

void ArmaBusquedaF5(EstadoBusqueda& e, const std::string& campo, std::string& texto, bool usaLike) {
    e.ClausulaFinal.clear();
    // SentenciaBase is rewritten only when sql holds an order or group clause; otherwise the
    // caller's SentenciaBase is used as it stands and must already match sql.
    if (IContains(e.sql, "order")) {
        const size_t p = IFind(e.sql, "order by");
        if (p != std::string::npos) {
            e.ClausulaFinal = e.sql.substr(p);
            e.SentenciaBase = e.sql.substr(0, p);
        }
    }
    // Runs after the order step because GROUP BY stands before ORDER BY: the tail cut here holds
    // both clauses and replaces the shorter one. "select a from t group by a order by a" gives the
    // base "select a from t " and the clause "group by a order by a".
    if (IContains(e.sql, "group by")) {
        const size_t p = IFind(e.sql, "group by");
        const std::string cola = e.sql.substr(p);
        if (!Trim(cola).empty()) e.ClausulaFinal = cola;
        e.SentenciaBase = e.sql.substr(0, p);
    }
    // An order kept aside counts only when sql brought no clause of its own. It is cleared either
    // way, so it serves one search at most.
    if (e.ClausulaFinal.empty() && !e.OrdenAparte.empty()) e.ClausulaFinal = e.OrdenAparte;
    e.OrdenAparte.clear();
    std::string prefijo;
    // When both names occur the second test wins and the column is qualified with quendaril.
    if (IContains(e.SentenciaBase, "stk_ma_articulos.")) prefijo = "stk_ma_articulos.";
    if (IContains(e.SentenciaBase, "quendaril.")) prefijo = "quendaril.";
    // A statement that already has a WHERE is extended with "and", so a second search narrows the
    // rows of the first.
    const std::string conector = IContains(e.sql, "where") ? " and " : " where ";
    std::string patron;
    // With usaLike the words may stand anywhere, in this order: "cable rojo" becomes
    // "%cable%rojo%" and texto stays as typed. Without it the text has to start the column: "ab*c"
    // becomes "ab%c%".
    if (usaLike) {
        std::string t = texto;
        for (char& c : t)
            if (c == ' ') c = '%';
        patron = "%" + t + "%";
    } else {
        for (char& c : texto)
            if (c == '*') c = '%';
        patron = texto + "%";
    }
    const std::string condicion =
        prefijo + campo + " like " + database::gDBPrincipal().SQLTexto(patron) + " ";
    e.sql = e.SentenciaBase + conector + condicion + e.ClausulaFinal;
    // The final clause is now inside the base too; the next call cuts it off again before it adds
    // its own condition.
    e.SentenciaBase = e.sql;
}

// Gives back only the clause, led by a blank so that it can be appended; sql is just inspected.
// The two columns named here sort newest first, others ascending.
std::optional<std::string> OrdenPorFecha(const std::string& sql, const std::string& Cual) {
    if (IContains(sql, "order")) return std::nullopt;
    std::string orden = " order by " + Cual;
    if (IEquals(Cual, "fechaDte") || IEquals(Cual, "fechahorafinromaneo")) orden += " desc ";
    return orden;
}

// With a reorder point of 10, a stock of 12 gives 2, 8 gives 3 and exactly 10 gives 4. With a
// point of 0, a stock of 5 gives 1, while 0 or less gives 4, as does a negative point.
int NivelStock(const ado::Currency& puntoPedido, const ado::Currency& stock) {
    const ado::Currency cero;
    if (puntoPedido == cero && stock > cero) return 1;
    if (puntoPedido > cero && stock > puntoPedido) return 2;
    if (puntoPedido > cero && stock < puntoPedido) return 3;
    return 4;
}

bool EstaEnValoresDefault(const std::string& valor, const std::string& ValoresDefault) {
    const std::string buscado = Trim(valor);
    // An empty piece, as in "A||B" or in an empty list, would otherwise equal an empty value.
    if (buscado.empty()) return false;
    size_t desde = 0;
    for (;;) {
        const size_t barra = ValoresDefault.find('|', desde);
        // The last piece has no bar after it and runs to the end. Comparing whole pieces keeps "1"
        // from matching "10|11".
        const std::string pieza =
            Trim(ValoresDefault.substr(desde, barra == std::string::npos ? std::string::npos : barra - desde));
        if (IEquals(pieza, buscado)) return true;
        if (barra == std::string::npos) return false;
        desde = barra + 1;
    }
}

// Marks off sign, digits and one point first, so that from_chars sees nothing else: "12.5 kg"
// gives 12.5, while "1,5" and "1e3" give 1. An empty text or a lone sign leaves no number and
// gives 0.
double LeeCantidad(const std::string& texto) {
    const std::string t = Trim(texto);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    }
    double r = 0;
    const char* inicio = t.data();
    // from_chars accepts a leading minus but rejects a plus.
    if (i > 0 && t[0] == '+') ++inicio;
    auto res = std::from_chars(inicio, t.data() + i, r);
    return res.ec == std::errc() ? r : 0;
}

std::string FormatoCantidad(double valor, int decimales) {
    char b[64];
    const auto fin = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed, decimales).ptr;
    std::string s(b, fin);
    // Drops the sign of a negative value that rounds to zero: -0.004 with 2 decimals prints as
    // "-0.00" and becomes "0.00", while 0.5 is not below 0.005, so "-0.50" keeps its sign.
    if (s.rfind("-0", 0) == 0 && std::fabs(valor) < 0.5 * std::pow(10.0, -decimales)) s.erase(0, 1);
    return s;
}

std::optional<long> ColorWindows(const ado::Value& color) {
    if (color.IsEmpty() || color.IsNull()) return std::nullopt;
    const std::string t = Trim(color.AsText());
    if (t.empty()) return std::nullopt;
    // Only digits pass, so "-1" or "1.5" gives nullopt and strtol reads the whole text.
    if (t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::strtol(t.c_str(), nullptr, 10);
}

std::string SentenciaTieneSimilares(const std::string& codigo25) {
    const std::string c = database::DB_Dll::DentroDeLiteral(codigo25);
    return "select idarticulo1 from b_articulos_equivalencias where idarticulo1 = '" + c + "' OR  idArticulo2 = '" + c +
           "'";
}

// A relation can yield a row for both of its articles, and TOP 50 counts them before the outer
// query drops the article's own. The stock is outer-joined, so an article without a stock row
// still appears, with isnull turning its quantity into 0.
std::string SentenciaArticulosSimilares(const std::string& codigo25) {
    const std::string c = database::DB_Dll::DentroDeLiteral(codigo25);
    // Every relation naming the article, joined to both of its articles; the
    // outer query drops the article itself.
    return std::string("SELECT IDARTICULO,DESCRIPCION,DescripAbrev,DescrTipo as Marca,isnull(CANTIDADUD,0) AS "
                       "CANTIDADUD,CodigoArtProveedor,") +
           "Precio1" + " AS PRECIO FROM(" +
           " SELECT TOP 50 m.IDARTICULO, m.DESCRIPCION, m.DescripAbrev, s.CantidadUD, DescrTipo,m.CodigoArtProveedor, "
           "dbo.VT_RubroTipoArtDesc." +
           "Precio1" + " FROM dbo.VT_RubroTipoArtDesc RIGHT OUTER JOIN" +
           " dbo.Quendaril AS m ON dbo.VT_RubroTipoArtDesc.IDARTICULO  COLLATE Latin1_General_CI_AI = m.IDARTICULO  "
           "COLLATE Latin1_General_CI_AI  RIGHT OUTER JOIN" +
           " dbo.b_articulos_equivalencias AS e ON " +
           " e.IdArticulo1  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI OR e.IdArticulo2  "
           "COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI OR" +
           " e.IdArticulo2  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI OR e.IdArticulo1  "
           "COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE Latin1_General_CI_AI LEFT OUTER JOIN" +
           " dbo.Stk_Stock_UDKG AS s ON m.IDARTICULO  COLLATE Latin1_General_CI_AI = s.IDArticulo COLLATE "
           "Latin1_General_CI_AI " +
           " WHERE (e.IdArticulo1 = '" + c + "' OR e.IdArticulo2 = '" + c + "') " + " " + " ) AS A WHERE IDARTICULO <> '" +
           c + "'";
}

}  // namespace lookup
