/*
 * Turns a host's SQL text into the statements a paged grid runs, and maps the select list's
 * aliases to their expressions. The builders first ask BuscaPalabrasExternas for keyword
 * positions, then cut and join substrings of the original text, so the host's spelling survives.
 * SentenciaPagina wraps the derived table from ArmarFromPaginado, while joins, groupings and
 * procedure calls pass through whole. Equias builds the pair table that EquiCampo searches and
 * ExpandirAlias applies to a list. No state is kept between calls; a position is valid only for
 * the exact string it was found in.
 */
#include "controls/pagedgrid/statements.h"

#include <algorithm>
#include <cctype>

#include "database/db_dll.h"
#include "platform/ado/tsql_lexer.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace controls::pagedgrid {

namespace lex = ado::tsql::lex;
using platform::text::IEquals;
using platform::text::IFind;
using platform::text::IReplace;
using platform::text::Trim;

namespace {

constexpr size_t npos = std::string::npos;

// False means the lexer threw and the caller must do without tokens. RethrowIfUnwind comes first
// so that an exception meant to unwind the caller is not swallowed here.
bool Lee(const std::string& sql, std::vector<lex::Token>& tokens) {
    try {
        tokens = lex::Lex(sql);
        return true;
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

// Plain-text search of a keyword as a word, for text the lexer cannot read.
size_t BuscaPalabra(const std::string& sql, const std::string& palabra) {
    // A hit counts only when neither neighbour is a letter, digit or underscore: FROM is not found
    // in "from_date". After a rejected hit the search resumes one byte further on.
    size_t p = 0;
    while ((p = IFind(sql, palabra, p)) != npos) {
        const bool antes = p == 0 || !(std::isalnum(static_cast<unsigned char>(sql[p - 1])) || sql[p - 1] == '_');
        const size_t fin = p + palabra.size();
        const bool despues =
            fin >= sql.size() || !(std::isalnum(static_cast<unsigned char>(sql[fin])) || sql[fin] == '_');
        if (antes && despues) return p;
        ++p;
    }
    return npos;
}

// Inner blanks go as well, so "[Total Neto]" and "[TotalNeto]" compare equal in EquiCampo.
std::string QuitaBlancos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return Trim(r);
}

}  // namespace

// The first outer occurrence of each keyword wins, so in a UNION the positions belong to the first
// SELECT that has the keyword.
PalabrasExternas BuscaPalabrasExternas(const std::string& sql) {
    PalabrasExternas p;
    std::vector<lex::Token> t;
    if (!Lee(sql, t)) {
        // Without tokens there is no nesting level: a keyword inside a sub-select counts here too.
        // The two-word clauses are matched literally, with one blank between the words.
        p.select = BuscaPalabra(sql, "SELECT");
        p.from = BuscaPalabra(sql, "FROM");
        if (p.from != npos) p.fromFin = p.from + 4;
        p.where = BuscaPalabra(sql, "WHERE");
        p.orderBy = IFind(sql, "order by");
        p.groupBy = IFind(sql, "group by");
        p.join = BuscaPalabra(sql, "join");
        p.exec = BuscaPalabra(sql, "exec");
        return p;
    }
    int nivel = 0;
    auto primero = [](size_t& destino, size_t pos) {
        if (destino == npos) destino = pos;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const lex::Token& k = t[i];
        if (k.type == lex::T::LParen) ++nivel;
        else if (k.type == lex::T::RParen) --nivel;
        // Only words at depth 0 count. In "select (select x from U) from T" the FROM before U is
        // at depth 1 and is passed over, so p.from points at the one before T.
        if (nivel != 0 || k.type != lex::T::Word) continue;
        // ORDER and GROUP count only when BY is the very next token.
        const bool siguienteBy = i + 1 < t.size() && t[i + 1].kw == lex::K::BY;
        switch (k.kw) {
            case lex::K::SELECT: primero(p.select, k.pos); break;
            case lex::K::FROM:
                if (p.from == npos) {
                    p.from = k.pos;
                    p.fromFin = k.pos + k.len;
                }
                break;
            case lex::K::WHERE: primero(p.where, k.pos); break;
            case lex::K::ORDER:
                if (siguienteBy) primero(p.orderBy, k.pos);
                break;
            case lex::K::GROUP:
                if (siguienteBy) primero(p.groupBy, k.pos);
                break;
            case lex::K::JOIN: primero(p.join, k.pos); break;
            case lex::K::EXEC:
            case lex::K::EXECUTE: primero(p.exec, k.pos); break;
            default: break;
        }
    }
    return p;
}

// Narrower than SeMuestraEntera: for a procedure call this is false, so ArmarFromPaginado still
// builds a text, which SentenciaPagina then discards.
bool TieneJoinOGroupBy(const std::string& sql) {
    const PalabrasExternas p = BuscaPalabrasExternas(sql);
    return p.join != npos || p.groupBy != npos;
}

bool SeMuestraEntera(const std::string& sql) {
    const PalabrasExternas p = BuscaPalabrasExternas(sql);
    return p.join != npos || p.groupBy != npos || p.exec != npos;
}

std::string SinOrderByExterno(const std::string& sql) {
    const size_t o = BuscaPalabrasExternas(sql).orderBy;
    return o == npos ? sql : sql.substr(0, o);
}

std::string OrderByExterno(const std::string& sql) {
    const size_t o = BuscaPalabrasExternas(sql).orderBy;
    if (o == npos) return {};
    return " " + sql.substr(o);
}

std::string ArmarWhere(const std::string& sql, const std::string& filtroGrilla) {
    const PalabrasExternas p = BuscaPalabrasExternas(sql);
    // The result carries its own "where" keyword in both branches, or is empty when there is
    // neither a host condition nor a filter. With "where a=1 order by b" and filter "c=2" the part
    // up to ORDER BY is kept and " AND c=2" is added.
    if (p.where == npos) return filtroGrilla.empty() ? std::string() : " where " + filtroGrilla;
    std::string parte = p.orderBy != npos && p.orderBy > p.where ? sql.substr(p.where, p.orderBy - p.where)
                                                                    : sql.substr(p.where);
    return filtroGrilla.empty() ? parte : parte + " AND " + filtroGrilla;
}

namespace {

// Position just after FROM and the blanks that follow it.
size_t InicioTabla(const std::string& sql, const PalabrasExternas& p) {
    size_t i = p.fromFin;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    return i;
}

}  // namespace

std::string TablaOrigen(const std::string& sql) {
    const PalabrasExternas p = BuscaPalabrasExternas(sql);
    if (p.from == npos) return {};
    const size_t inicio = InicioTabla(sql, p);
    if (p.where != npos && p.where > inicio) return Trim(sql.substr(inicio, p.where - inicio));
    // The suite takes as many characters as the position of the first blank
    // after the name counts from the statement's start.
    const size_t blanco = sql.find(' ', inicio);
    // In "SELECT * FROM T (nolock)" the name starts at 14 and the blank after it is at 15, so up
    // to 16 characters are taken and the result is "T (nolock)". The count may run past the end;
    // substr stops there.
    const size_t largo = blanco == npos ? npos : blanco + 1;
    return Trim(sql.substr(inicio, largo));
}

// Ends at the first whitespace, so "FROM dbo.T a WHERE" gives "dbo.T" without the table alias.
std::string TablaDePaginas(const std::string& sql) {
    const PalabrasExternas p = BuscaPalabrasExternas(sql);
    if (p.from == npos) return {};
    const size_t inicio = InicioTabla(sql, p);
    size_t fin = inicio;
    while (fin < sql.size() && !std::isspace(static_cast<unsigned char>(sql[fin]))) ++fin;
    return Trim(sql.substr(inicio, fin - inicio));
}

std::string ArmarFromPaginado(const PaginaPedida& p) {
    if (TieneJoinOGroupBy(p.sql)) return {};
    const std::string T = TablaDePaginas(p.sql);
    const std::string K = p.primaryKey.empty() ? "ID" : p.primaryKey;
    const std::string N = std::to_string(p.pageSize);
    const std::string& W = p.condicionWhere;
    // Without an order of the host's the pages follow the key: TOP and NOT IN
    // over an unordered set may repeat or lose rows.
    const std::string O = Trim(p.orderBy).empty() ? " ORDER BY " + K : p.orderBy;
    // Rows to skip before the page: with 50 rows a page, page 3 skips 50 * 3 - 50 = 100. Page 1
    // skips 0, so the NOT IN list is empty and excludes nothing. The product is widened first so
    // that it cannot overflow a 32-bit long.
    const long long S = static_cast<long long>(p.pageSize) * p.pagina - p.pageSize;
    std::string X;
    if (!p.oracle) {
        // The parenthesis opened after FROM stays open until the return, so the conditions
        // appended below fall inside the derived table. The inner SELECT uses the same condition
        // and order, so the keys it skips are those of the earlier pages.
        X = " FROM (SELECT TOP " + N + " *  FROM " + T + " WHERE " + K + " NOT IN (SELECT TOP " + std::to_string(S) +
            " " + K + " FROM " + T + " " + W + " " + O + ") ";
    } else {
        // ROWNUM takes the place of TOP. It is a condition, so it needs its own WHERE when W is
        // blank and AND otherwise.
        X = " FROM (SELECT *  FROM " + T + " WHERE ROWNUM<=" + N + " AND " + K + " NOT IN (SELECT " + K + " FROM " +
            T + " " + W + (Trim(W).empty() ? " WHERE " : " AND ") + " ROWNUM<=" + std::to_string(S) + " " + O + ") ";
    }
    // The search condition limits the rows the derived table takes, whatever
    // the search scope: otherwise pages come out short.
    if (!p.filtroGrilla.empty()) X += " and " + p.filtroGrilla;
    // The host's own condition, without its keyword (and the blank after it)
    // and the search condition.
    std::string C = W;
    const PalabrasExternas pw = BuscaPalabrasExternas(C);
    // Drops the five letters of "where", and a sixth character when a blank follows. The text has
    // to begin with a bare condition because it is joined with " and " below.
    if (pw.where != npos) C.erase(pw.where, pw.where + 5 < C.size() && C[pw.where + 5] == ' ' ? 6 : 5);
    if (!Trim(p.filtroGrilla).empty()) {
        // The filter was already appended above, so its copy in the condition is taken out: first
        // together with its " and ", then alone for when it is the only condition. From "a=1 AND
        // c=2" with filter "c=2" there remains "a=1"; from "c=2" nothing remains and no empty "
        // and " is added.
        C = IReplace(C, " and " + p.filtroGrilla, "");
        C = IReplace(C, p.filtroGrilla, "");
    }
    if (!Trim(C).empty()) X += " and " + C;
    // Oracle does not accept AS before a table alias, hence the two endings. The order inside the
    // derived table decides which rows TOP picks.
    return X + " " + O + (p.oracle ? ")  Paginacion " : ") AS Paginacion ");
}

std::string SentenciaPagina(const PaginaPedida& p, const std::string& lista) {
    // Condition and order are repeated outside, since the order within a derived table does not
    // fix the order of the final result.
    std::string s = "SELECT  " + lista + " " + ArmarFromPaginado(p) + " " + p.condicionWhere + " " + p.orderBy;
    // Replaces the built text completely for joins, groupings and procedure calls; list, condition
    // and order of the request are then ignored.
    if (SeMuestraEntera(p.sql)) s = p.sql;
    std::replace(s.begin(), s.end(), '|', ',');
    return s;
}

std::string SentenciaConteo(const std::string& sentencia) {
    // The ORDER BY has to go because T-SQL rejects one in a derived table that has no TOP.
    return "SELECT COUNT(*) FROM (" + SinOrderByExterno(sentencia) + ") AS c";
}

std::string SentenciaFiltrada(const std::string& sql, const std::string& listaExpandida,
                              const std::string& filtroGrilla) {
    const PalabrasExternas p = BuscaPalabrasExternas(sql);
    std::string c;
    // With an outer ORDER BY the statement keeps its own select list and loses the order;
    // listaExpandida is used only in the other branch. Without a FROM nothing follows the new
    // list.
    if (p.orderBy != npos) {
        c = sql.substr(0, p.orderBy);
    } else {
        const size_t from = p.from == npos ? sql.size() : p.from;
        // From the blank before FROM to the end, as the suite cuts " FROM".
        const size_t desde = from > 0 && sql[from - 1] == ' ' ? from - 1 : from;
        c = "SELECT " + listaExpandida + sql.substr(desde);
    }
    // Positions are looked up again in c, because the rebuilt text no longer matches those in p.
    c += BuscaPalabrasExternas(c).where != npos ? " and " + filtroGrilla : " where " + filtroGrilla;
    std::replace(c.begin(), c.end(), '|', ',');
    return c;
}

int64_t CantidadPaginas(int64_t registros, int64_t pageSize) {
    if (registros <= 0) return 0;
    if (pageSize <= 0) return 1;
    // Adding pageSize - 1 rounds up: 101 rows at 50 a page give 150 / 50 = 3, and 100 rows give
    // 149 / 50 = 2.
    return (registros + pageSize - 1) / pageSize;
}

// ---- aliases ----

namespace {

// A text that already holds a bracket is returned unchanged, so "[a].[Codigo]" is not bracketed
// twice; "a.Codigo" becomes "[a.Codigo]" as a whole.
std::string Corchetes(const std::string& s) {
    if (s.find('[') != npos) return s;
    return "[" + Trim(s) + "]";
}

// A name, plain or qualified ("a.Codigo", "[a].[Codigo]", "dbo.T.C").
bool EsNombre(const std::vector<lex::Token>& t, size_t desde, size_t hasta) {
    if (desde >= hasta) return false;
    // Names and dots must alternate, and the last token must be a name: "a." and "a b" are both
    // refused.
    bool esperaNombre = true;
    for (size_t i = desde; i < hasta; ++i) {
        const bool nombre = (t[i].type == lex::T::Word && !lex::IsReserved(t[i].kw)) || t[i].type == lex::T::Name;
        if (esperaNombre ? !nombre : t[i].type != lex::T::Dot) return false;
        esperaNombre = !esperaNombre;
    }
    return !esperaNombre;
}

}  // namespace

// Only items written with AS yield a pair; "Campo Alias" and plain columns do not. A statement the
// lexer cannot read gives just the closing empty pair.
std::vector<ParCampoValor> Equias(const std::string& sql) {
    std::vector<ParCampoValor> pares;
    std::vector<lex::Token> t;
    if (Lee(sql, t)) {
        // The outer select list: after SELECT [ALL|DISTINCT] [TOP n [PERCENT] [WITH TIES]], up to FROM.
        size_t i = 0;
        // Stops at the first SELECT outside parentheses, so the query inside "WITH x AS (SELECT
        // ...)" is passed over.
        int nivel = 0;
        for (; i < t.size(); ++i) {
            if (t[i].type == lex::T::LParen) ++nivel;
            else if (t[i].type == lex::T::RParen) --nivel;
            else if (nivel == 0 && t[i].kw == lex::K::SELECT) break;
        }
        if (i < t.size()) ++i;
        if (i < t.size() && (t[i].kw == lex::K::ALL || t[i].kw == lex::K::DISTINCT)) ++i;
        if (i < t.size() && t[i].kw == lex::K::TOP) {
            ++i;
            // A count in parentheses is skipped up to its matching parenthesis; otherwise the
            // single token after TOP is skipped.
            if (i < t.size() && t[i].type == lex::T::LParen && t[i].match > 0) i = static_cast<size_t>(t[i].match) + 1;
            else if (i < t.size()) ++i;
            if (i < t.size() && t[i].kw == lex::K::PERCENT) ++i;
            if (i + 1 < t.size() && t[i].kw == lex::K::WITH && t[i + 1].kw == lex::K::TIES) i += 2;
        }
        size_t inicioItem = i;
        nivel = 0;
        // Runs one step past the last token, so that the end of the text closes the last item as a
        // comma or FROM would.
        for (; i <= t.size(); ++i) {
            const bool fin = i == t.size() ||
                             (nivel == 0 && (t[i].type == lex::T::Comma || t[i].kw == lex::K::FROM ||
                                             t[i].kw == lex::K::INTO || t[i].type == lex::T::Semi));
            if (!fin) {
                if (t[i].type == lex::T::LParen) ++nivel;
                else if (t[i].type == lex::T::RParen) --nivel;
                continue;
            }
            // One item: [expression] AS alias
            int n = 0;
            // Only an AS outside the item's own parentheses counts, and the last one wins: in
            // "CAST(x AS int) AS n" it is the one before n.
            size_t as = npos;
            for (size_t k = inicioItem; k < i; ++k) {
                if (t[k].type == lex::T::LParen) ++n;
                else if (t[k].type == lex::T::RParen) --n;
                else if (n == 0 && t[k].kw == lex::K::AS) as = k;
            }
            // Requires something before AS and exactly one token after it.
            if (as != npos && as > inicioItem && as + 2 == i) {
                const lex::Token& a = t[as + 1];
                // The alias as the column's title quotes it (see BvDbGrid::ArmarOrderBy).
                std::string alias;
                if (a.type == lex::T::Word || a.type == lex::T::Name)
                    alias = database::DB_Dll::NombreEntreCorchetes(lex::NameText(sql, a));
                else if (a.type == lex::T::String)
                    alias = database::DB_Dll::NombreEntreCorchetes(IReplace(sql.substr(a.pos + 1, a.len - 2), "''", "'"));
                // The expression is cut from the original text, from its first token to the end of
                // the one before AS, so inner spacing is kept. Only a plain or qualified name is
                // bracketed; a calculation such as "Precio*2" stays bare, since brackets would
                // turn it into a column name.
                if (!alias.empty()) {
                    const size_t desde = t[inicioItem].pos;
                    const size_t hasta = t[as - 1].pos + t[as - 1].len;
                    std::string expr = sql.substr(desde, hasta - desde);
                    if (EsNombre(t, inicioItem, as)) expr = Corchetes(expr);
                    pares.push_back({expr, alias});
                }
            }
            if (i == t.size() || t[i].type != lex::T::Comma) break;
            inicioItem = i + 1;
        }
    }
    pares.push_back({});
    return pares;
}

// The two directions compare differently: an expression must match in full apart from case,
// brackets and blanks included, while an alias is compared with blanks removed. The first matching
// pair wins.
std::string EquiCampo(const std::vector<ParCampoValor>& pares, const std::string& campo, bool equivalencia) {
    if (equivalencia) {
        for (const auto& p : pares)
            if (IEquals(p.Campo, campo)) return p.Valor;
        return campo;
    }
    const std::string buscado = QuitaBlancos(campo);
    for (const auto& p : pares)
        if (IEquals(QuitaBlancos(p.Valor), buscado)) return p.Campo;
    return campo;
}

std::string ExpandirAlias(const std::vector<ParCampoValor>& pares, const std::string& lista) {
    std::string copia = lista;
    // A comma without a blank after it does not split, so "f(a,b)" remains one item.
    for (size_t p = 0; (p = copia.find(", ", p)) != npos;) copia.replace(p, 2, "|");
    const std::vector<std::string> items = platform::text::Partes(copia, "|");
    // Whole items are replaced: an alias inside another item's text stays as it is.
    std::string r;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i];
        if (!Trim(item).empty()) {
            // An unchanged result means the item is no known alias, and it is copied as it came.
            // With the pair "Precio*2" / "[Doble]", the list "[Doble], [X]" becomes "Precio*2 as
            // [Doble]|[X]".
            const std::string e = EquiCampo(pares, item, false);
            if (e != item) item = e + " as " + Trim(item);
        }
        // Decided by index rather than by whether r is empty, so that blank items keep their place
        // in the list.
        if (i) r += "|";
        r += item;
    }
    return r;
}

}  // namespace controls::pagedgrid
