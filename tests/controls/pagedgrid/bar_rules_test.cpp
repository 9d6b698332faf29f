// The bars' rules without a window: typed page sizes, the all-pages search
// condition and its accumulation, in the C and the Argentine locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/pagedgrid/bar_rules.h"
#include "platform/util/regional.h"

namespace {

using namespace controls::pagedgrid;

// Checks the text rules behind the grid's bars, with no grid or database: a typed page size
// becomes a number and a notice, a search becomes an SQL condition added to the filter in force,
// and an ORDER BY becomes a readable legend or replaces the one in a statement. The functions are
// called directly and compared with whole strings, so spaces count as part of the result. The
// tests share no state.
TEST(TamanoDePagina, EnterAplicaElTamanoEntre1y2000EnAmbosLocales) {
    struct Caso {
        const char* texto;
        long tamano;
        std::string aviso;
    };
    // 1 and 2000 pass without a notice; the values just outside are pulled to the nearer end with
    // one. Empty text counts as below 1, and eleven digits, more than 32 bits hold, still end at
    // 2000.
    const std::vector<Caso> casos = {
        {"", 1, kAvisoMenorA1},          {"0", 1, kAvisoMenorA1},   {"1", 1, ""},
        {"500", 500, ""},                {"2000", 2000, ""},        {"2001", 2000, kAvisoMayorA2000},
        {"5000", 2000, kAvisoMayorA2000}, {"99999999999", 2000, kAvisoMayorA2000},
    };
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        platform::RegionalGuard g(platform::Regional::DeLocale(locale));
        for (const auto& c : casos) {
            const TamanoTecleado t = TamanoPaginaTecleado(c.texto);
            EXPECT_EQ(t.pageSize, c.tamano) << locale << " '" << c.texto << "'";
            EXPECT_EQ(t.aviso, c.aviso) << locale << " '" << c.texto << "'";
        }
    }
    for (int k : {'0', '5', '9'}) EXPECT_TRUE(TeclaDeTamano(k));
    // Keys arrive as character codes; 8 is backspace.
    for (int k : {int('a'), int('Z'), 8, int(' '), int('.'), int(','), int('-')}) EXPECT_FALSE(TeclaDeTamano(k)) << k;
}

TEST(CondicionDeBusqueda, ColumnaTodasFechasYAcumulacion) {
    // The flag marks a date column, which is compared by range and not as text.
    const std::vector<ColumnaBusqueda> cols = {{"[Articulo]", false}, {"a.DESCRIPCION", false}, {"[FhAlta]", true}};
    struct Caso {
        const char* que;
        std::string filtroAntes;
        std::string condicion;
        std::string filtro;
    };
    // Conditions begin with a space, hence the two after "and". A typed apostrophe is doubled to
    // stay inside the SQL literal. A date, day first, covers its whole day up to the next one, not
    // included: 31/12/2019 ends before 20200101.
    const std::vector<Caso> casos = {
        {"una columna", "", *CondicionColumna(cols[1], "clavo"),
         " CONVERT(NVARCHAR,a.DESCRIPCION) LIKE '%clavo%'"},
        {"se acumula con and", " CONVERT(NVARCHAR,a.DESCRIPCION) LIKE '%a%'", *CondicionColumna(cols[1], "b"),
         " CONVERT(NVARCHAR,a.DESCRIPCION) LIKE '%a%' and  CONVERT(NVARCHAR,a.DESCRIPCION) LIKE '%b%'"},
        {"un filtro en blanco no cuenta", "   ", *CondicionColumna(cols[0], "x"),
         " CONVERT(NVARCHAR,[Articulo]) LIKE '%x%'"},
        {"apostrofo duplicado, comodines como se tipean", "", *CondicionColumna(cols[1], "5 o'clock_%"),
         " CONVERT(NVARCHAR,a.DESCRIPCION) LIKE '%5 o''clock_%%'"},
        {"Todos sin fecha valida deja afuera las fechas", "", CondicionTodas(cols, "ma"),
         " ( CONVERT(NVARCHAR,[Articulo]) LIKE '%ma%' or  CONVERT(NVARCHAR,a.DESCRIPCION) LIKE '%ma%') "},
        {"Todos con fecha: el dia entero", "", CondicionTodas(cols, "04/03/2019"),
         " ( CONVERT(NVARCHAR,[Articulo]) LIKE '%04/03/2019%' or  CONVERT(NVARCHAR,a.DESCRIPCION) LIKE "
         "'%04/03/2019%' or  ([FhAlta] >= '20190304' AND [FhAlta] < '20190305') ) "},
        {"columna de fecha, fin de mes", "", *CondicionColumna(cols[2], "31/12/2019"),
         " ([FhAlta] >= '20191231' AND [FhAlta] < '20200101') "},
    };
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        platform::RegionalGuard g(platform::Regional::DeLocale(locale));
        for (const auto& c : casos)
            EXPECT_EQ(AgregaFiltro(c.filtroAntes, c.condicion), c.filtro) << locale << ": " << c.que;
    }
    // A date column and a text that is no date: no condition.
    EXPECT_FALSE(CondicionColumna(cols[2], "ayer").has_value());
    // Well formed, but no such day: it is refused, not rolled over into March.
    EXPECT_FALSE(CondicionColumna(cols[2], "31/02/2019").has_value());
    EXPECT_TRUE(EsColumnaFecha("|6||7|", 7));
    // A column matches only between its own bars, so 6 is not found inside 16.
    EXPECT_FALSE(EsColumnaFecha("|16|", 6));
}

}  // namespace

namespace {

namespace pg = controls::pagedgrid;

TEST(LeyendaDeOrden, TitulosYSentidoEnLugarDeSql) {
    // An alias' expression is shown by the alias' title.
    const auto titulo = [](const std::string& t) { return t == "Q.COSTO * 1.21" ? std::string("[Precio]") : t; };
    struct Caso {
        const char* orderBy;
        const char* leyenda;
    };
    // No direction means ascending. The comma in [Fecha, Alta] or ISNULL(a, 0) does not split the
    // list, and the expression reaches the lookup without its DESC, or Precio would not come out.
    const Caso casos[] = {
        {"", ""},
        {" Order by [Descripcion] Desc ", "Descripcion descendente"},
        {" Order by   [Articulo] Desc , [Descripcion] Asc ", "Articulo descendente, Descripcion ascendente"},
        {" ORDER BY Q.COSTO * 1.21 DESC, [Fecha, Alta]", "Precio descendente, Fecha, Alta ascendente"},
        {" order by  ISNULL(a, 0) asc", "ISNULL(a, 0) ascendente"},
    };
    for (const auto& c : casos) EXPECT_EQ(pg::LeyendaOrden(c.orderBy, titulo), c.leyenda) << c.orderBy;
}

TEST(SentenciaDeExcel, ElOrdenMostradoEnLugarDelPropio) {
    EXPECT_EQ(pg::SentenciaEnOrden("SELECT * FROM v WHERE a = 1", " Order by [b] Desc "),
              "SELECT * FROM v WHERE a = 1 Order by [b] Desc ");
    // The old ORDER BY goes but the space before it stays, hence two spaces.
    EXPECT_EQ(pg::SentenciaEnOrden("SELECT * FROM v ORDER BY c", " Order by [b] Asc "),
              "SELECT * FROM v  Order by [b] Asc ");
    // With no order shown the statement keeps its own.
    EXPECT_EQ(pg::SentenciaEnOrden("SELECT * FROM v ORDER BY c", ""), "SELECT * FROM v ORDER BY c");
    // Statements the grid runs whole keep their own order.
    EXPECT_EQ(pg::SentenciaEnOrden("SELECT a FROM v JOIN w ON v.k = w.k ORDER BY c", " Order by [a] Asc "),
              "SELECT a FROM v JOIN w ON v.k = w.k ORDER BY c");
}

}  // namespace
