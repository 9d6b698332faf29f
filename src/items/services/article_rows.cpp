/*
 * Decides in SQL whether an article may be deleted, and builds the SQL that deletes it. Two static
 * catalogues drive everything: one of tables whose rows block the deletion, one of tables whose
 * rows go with the article. Each entry of the first becomes a count that is run here, and the
 * non-zero counts feed the refusal text. The delete statements are only built, so the caller must
 * run them, in the order given. Both sides match codes through the same list of literals, so what
 * is counted and what is deleted follow one notion of equality.
 */
#include "items/services/article_rows.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items {

using platform::text::RTrim;
using platform::text::Trim;

// Entries are filled by position: a fourth value is `salvo`, a fifth `soloConProcedencia`, so a
// new field in the struct belongs at its end. V_MA_INSUMOS is here by its component column, for
// bills of materials of other articles.
const std::vector<TablaQueUsa>& TablasQueUsanArticulo() {
    static const std::vector<TablaQueUsa> tablas = {
        {"Drelkamor", {"idarticulo"}, "movimientos de stock"},
        {"STK_Reservas", {"IDARTICULO"}, "reservas"},
        {"STK_SERIES_Y_LOTES", {"IdArticulo"}, "lotes y series"},
        {"Stk_Stock_UDKG", {"IDArticulo"}, "existencias por depósito"},
        {"STK_SALDOS_UNIDADES", {"IDARTICULO"}, "saldos de stock por unidad"},
        {"AC_SALDOSLAYOUT", {"idarticulo"}, "saldos por posición"},
        {"V_MV_CPTEINSUMOS", {"IDARTICULO"}, "líneas de comprobantes de venta"},
        {"C_MV_CPTEINSUMOS", {"IDARTICULO"}, "líneas de comprobantes de compra"},
        {"mv_preparacion_detalles", {"IdArticulo"}, "líneas de preparación de pedidos"},
        {"V_MA_INSUMOS", {"IdArticuloInsumo"}, "usos como componente de otros artículos", "IdArticulo"},
        {"v_mv_cotizar",
         {"IdArticulo", "Cot_Material", "Cot_CodImpresion", "Cot_Extrusion", "Cot_Otros1", "Cot_Otros2", "Cot_Otros3",
          "Cot_Otros4", "Cot_Otros5", "Cot_Otros6", "Cot_Otros7"},
         "cotizaciones"},
        {"ma_posiciones", {"IdArticulo"}, "posiciones de depósito"},
        {"V_MV_PRECIOSHIS", {"IDARTICULO"}, "registros del historial de precios"},
        {"V_MV_FALTANTES", {"IdArticulo"}, "faltantes informados"},
        {"Quendaril", {"Procedencia"}, "variantes", "IDARTICULO", true},
    };
    return tablas;
}

// V_MA_INSUMOS appears here too, but by IDARTICULO: the article's own component rows are deleted,
// while rows where it is a component of another article are left to the use check.
const std::vector<TablaPropia>& TablasPropiasDeArticulo() {
    using R = ReplicaDeBaja;
    static const std::vector<TablaPropia> tablas = {
        {"S_TA_EQUIV", {"IDARTICULO"}, R::PorTabla},
        {"Tormiral", {"IDARTICULO"}, R::PorTabla},
        {"V_MA_ARTCATREL", {"IDARTICULO"}, R::PorTabla},
        {"Tormiral_BORRADOR", {"IDARTICULO"}, R::PorTabla},
        {"V_MA_INSUMOS", {"IDARTICULO"}, R::PorTabla},
        {"V_MA_INSUMOSTAREAS", {"IDARTICULO"}, R::ConElArticulo},
        {"Quendaril_REL", {"IDARTICULO"}, R::Ninguna},
        {"V_TA_DEPOSITO_MM", {"IDARTICULO"}, R::Ninguna},
        {"b_articulos_equivalencias", {"IDARTICULO1", "IDARTICULO2"}, R::Ninguna},
        {"v_mv_compulsa", {"idarticulo"}, R::Ninguna},
        {"v_mv_insert", {"idarticulo"}, R::Ninguna},
        {"Quendaril", {"IDARTICULO"}, R::PorTabla},
    };
    return tablas;
}

// Needs at least one code, because the opening parenthesis is written with the first form.
std::string ListaDeCodigos(const std::vector<std::string>& codigos) {
    std::vector<std::string> formas;
    auto agrega = [&formas](const std::string& f) {
        // Forms that differ only in trailing blanks count as one, since SQL Server ignores those
        // when comparing. Leading blanks do count: "4" gives both the form with 24 blanks before
        // it and plain '4'.
        for (const std::string& e : formas)
            if (RTrim(e) == RTrim(f)) return;
        formas.push_back(f);
    };
    for (const std::string& c : codigos) {
        agrega(platform::suite::AnchoFijo(Trim(c), 25));
        agrega(Trim(c));
    }
    std::string lista;
    for (const std::string& f : formas)
        lista += (lista.empty() ? "(" : ", ") + ("'" + database::DB_Dll::DentroDeLiteral(f) + "'");
    return lista + ")";
}

std::string ConsultaDeUso(const TablaQueUsa& t, const std::vector<std::string>& codigos, bool bloquea) {
    const std::string lista = ListaDeCodigos(codigos);
    std::string donde;
    for (const char* c : t.columnas) donde += (donde.empty() ? "" : " OR ") + std::string(c) + " IN " + lista;
    // AND binds tighter than OR, so without the parentheses a `salvo` condition would apply to the
    // last column alone.
    if (t.columnas.size() > 1) donde = "(" + donde + ")";
    // When a parent and its variant are deleted together, the variant's component row naming the
    // parent is not counted as a use.
    if (t.salvo) donde += " AND NOT " + std::string(t.salvo) + " IN " + lista;
    return "SELECT COUNT(*) AS N FROM " + std::string(t.tabla) + (bloquea ? " WITH (HOLDLOCK)" : "") + " WHERE " +
           donde;
}

std::optional<std::vector<UsoDeArticulo>> UsosDeArticulo(const std::vector<std::string>& codigos, bool procedencia,
                                                        bool bloquea) {
    auto& db = database::gDBPrincipal();
    std::vector<UsoDeArticulo> usos;
    for (const TablaQueUsa& t : TablasQueUsanArticulo()) {
        if (t.soloConProcedencia && !procedencia) continue;
        ado::Recordset rs;
        db.AbrirRecordset(ConsultaDeUso(t, codigos, bloquea), rs);
        // COUNT(*) returns a row even when nothing matches, so an empty recordset means a failed
        // read, not zero uses.
        const bool leida = db.gCnn.GetErrors().Count() == 0 && rs.State() == ado::adStateOpen && !rs.Eof();
        const long filas = leida ? static_cast<long>(rs("N").GetValue().ToInt()) : 0;
        db.CierraRecordset(rs);
        // Stops at the first table that cannot be read; an empty vector would tell the caller that
        // nothing uses the article.
        if (!leida) return std::nullopt;
        if (filas > 0) usos.push_back({t.leyenda, filas});
    }
    return usos;
}

// A row goes when any listed column matches: in b_articulos_equivalencias, whichever side of the
// pair the article is on.
std::string SentenciaBorraFilas(const TablaPropia& t, const std::string& codigo) {
    const std::string lista = ListaDeCodigos({codigo});
    std::string donde;
    for (const char* c : t.columnas) donde += (donde.empty() ? "" : " OR ") + std::string(c) + " IN " + lista;
    return "DELETE FROM " + std::string(t.tabla) + " WHERE " + donde;
}

// Covers a single code, so each variant deleted along with its parent needs its own call.
std::vector<std::string> SentenciasBorraArticulo(const std::string& codigo) {
    std::vector<std::string> s;
    for (const TablaPropia& t : TablasPropiasDeArticulo()) s.push_back(SentenciaBorraFilas(t, codigo));
    return s;
}

// Each figure adds up the rows of the article and its variants, because the count query takes all
// the codes at once.
std::string MensajeArticuloEnUso(const std::string& codigo, const std::vector<UsoDeArticulo>& usos, bool conVariantes,
                                 const std::string& suspendido) {
    std::string lista;
    for (const UsoDeArticulo& u : usos)
        lista += (lista.empty() ? "" : ", ") + u.leyenda + " (" + std::to_string(u.filas) + ")";
    if (lista.empty()) lista = conVariantes ? "otros datos que los usan" : "otros datos que lo usan";
    return "El artículo " + Trim(codigo) + (conVariantes ? " y sus variantes tienen " : " tiene ") + lista +
           "; no se puede borrar. Márquelo \"" + suspendido + "\".";
}

}  // namespace items
