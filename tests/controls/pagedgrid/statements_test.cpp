// The paged grid's statement texts: WHERE part, paged FROM part and page
// statement (SQL Server and Oracle forms), probe, count, table reference, page
// list and the alias table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/pagedgrid/statements.h"

namespace {

using namespace controls::pagedgrid;

// One row of the page-statement table: the inputs copied into a PaginaPedida, the column list, and
// the exact text expected. The rows are filled by position, so a field added or moved here has to
// be moved in each row as well.
struct CasoPagina {
    const char* nombre;
    std::string sql;
    long pagina;
    std::string orderBy;
    std::string filtro;
    bool oracle;
    std::string lista;
    std::string esperada;
};

// Whole texts are compared, so even the doubled blanks are part of the expected result. The rows
// to skip come from (page - 1) * page size: page 3 with 100 rows a page gives TOP 200 inside the
// NOT IN, and page 1 gives TOP 0, which skips nothing.
TEST(SentenciaDePagina, TablaDeFormas) {
    // The table hint and the trailing blanks are there to be dropped: the expected texts name the
    // bare table, because a WHERE has to follow it directly.
    const std::string V = "SELECT * FROM vt_pl_articulos  with(nolock)   ";
    // The host's own ORDER BY is not read from this text when a page is built; the rows that use
    // it pass the same clause again in orderBy. With orderBy empty the key gives the order, as the
    // rows using V show.
    const std::string W = "SELECT * FROM vt_pl_articulos WHERE Rubro = 'FERRETERIA' ORDER BY Descripcion  ";
    // A join is not paged: the statement comes back unchanged although page 2 and a column list
    // are asked for.
    const std::string J = "SELECT a.IDARTICULO, f.DESCRIPCION FROM Quendaril a JOIN V_TA_FAMILIAS f ON "
                          "f.IDFAMILIA = a.IDFAMILIA  ";
    // The search condition turns up three times in a page statement: in the rows skipped, in the
    // derived table and in the outer select. If one were missing, the page would count or show
    // rows outside the search.
    const std::string F = "CONVERT(NVARCHAR,[Descripcion]) LIKE '%MART%'";
    // In the Oracle form ROWNUM limits take the place of TOP. Page 3 has ROWNUM<=100 for the page
    // itself and ROWNUM<=200 for the rows skipped, and the derived table's name is given without
    // AS.
    const std::vector<CasoPagina> casos = {
        {"pagina 1 sin WHERE ni ORDER BY: el orden es la clave", V, 1, "", "", false, "[Articulo]|[Costo]",
         "SELECT  [Articulo],[Costo]  FROM (SELECT TOP 100 *  FROM vt_pl_articulos WHERE Articulo NOT IN "
         "(SELECT TOP 0 Articulo FROM vt_pl_articulos   ORDER BY Articulo)   ORDER BY Articulo) AS Paginacion   "},
        {"pagina 3 con WHERE y ORDER BY del host", W, 3, " ORDER BY Descripcion  ", "", false, "[Articulo]",
         "SELECT  [Articulo]  FROM (SELECT TOP 100 *  FROM vt_pl_articulos WHERE Articulo NOT IN "
         "(SELECT TOP 200 Articulo FROM vt_pl_articulos WHERE Rubro = 'FERRETERIA'   ORDER BY Descripcion  )  and "
         "Rubro = 'FERRETERIA'   ORDER BY Descripcion  ) AS Paginacion  WHERE Rubro = 'FERRETERIA'   ORDER BY "
         "Descripcion  "},
        {"busqueda, Find 2, sin WHERE del host", V, 2, "", F, false, "[Articulo]",
         "SELECT  [Articulo]  FROM (SELECT TOP 100 *  FROM vt_pl_articulos WHERE Articulo NOT IN "
         "(SELECT TOP 100 Articulo FROM vt_pl_articulos  where " + F + "  ORDER BY Articulo)  and " + F +
             "  ORDER BY Articulo) AS Paginacion   where " + F + " "},
        {"busqueda con WHERE del host", W, 1, " ORDER BY Descripcion  ", F, false, "[Articulo]",
         "SELECT  [Articulo]  FROM (SELECT TOP 100 *  FROM vt_pl_articulos WHERE Articulo NOT IN "
         "(SELECT TOP 0 Articulo FROM vt_pl_articulos WHERE Rubro = 'FERRETERIA'  AND " + F +
             "  ORDER BY Descripcion  )  and " + F + " and Rubro = 'FERRETERIA'   ORDER BY Descripcion  ) AS "
             "Paginacion  WHERE Rubro = 'FERRETERIA'  AND " + F + "  ORDER BY Descripcion  "},
        {"un join se lee entero", J, 2, "", "", false, "[IDARTICULO]", J},
        {"forma de Oracle", V, 3, "", "", true, "[Articulo]",
         "SELECT  [Articulo]  FROM (SELECT *  FROM vt_pl_articulos WHERE ROWNUM<=100 AND Articulo NOT IN "
         "(SELECT Articulo FROM vt_pl_articulos  WHERE  ROWNUM<=200  ORDER BY Articulo)   ORDER BY Articulo)  "
         "Paginacion   "},
    };
    // The WHERE part is built by ArmarWhere from the same text and filter, so a mistake there
    // makes these cases fail too; look at its own test first.
    for (const auto& c : casos) {
        PaginaPedida p;
        p.sql = c.sql;
        p.primaryKey = "Articulo";
        p.pageSize = 100;
        p.pagina = c.pagina;
        p.orderBy = c.orderBy;
        p.filtroGrilla = c.filtro;
        p.condicionWhere = ArmarWhere(c.sql, c.filtro);
        p.oracle = c.oracle;
        EXPECT_EQ(SentenciaPagina(p, c.lista), c.esperada) << c.nombre;
    }
}

TEST(SentenciaDePagina, FindUnoTambienLimitaLaTablaDerivada) {
    // The search condition left by an earlier all-pages search limits the rows
    // the derived table takes whatever the scope (pages came out short).
    PaginaPedida p;
    p.sql = "SELECT * FROM T ";
    // With no key given the statement falls back to ID, which is why the expected text both
    // excludes and orders by ID.
    p.primaryKey = "";
    p.pageSize = 10;
    p.pagina = 1;
    p.filtroGrilla = "X = 1";
    p.condicionWhere = ArmarWhere(p.sql, p.filtroGrilla);
    const std::string from = ArmarFromPaginado(p);
    EXPECT_THAT(from, testing::HasSubstr("NOT IN (SELECT TOP 0 ID FROM T  where X = 1  ORDER BY ID)  and X = 1"));
}

// The host's condition is joined on after "and ", so its WHERE has to go, in either case of
// letters. The search condition comes first: "and X = 1 and RUBRO='0001'".
TEST(SentenciaDePagina, LaCondicionDelHostVaSinSuPalabraNiElBlancoQueLaSigue) {
    struct {
        std::string sql, filtro, parte;
    } casos[] = {
        {"SELECT * FROM vt_pl_articulos where RUBRO='0001' ", "", ")  and RUBRO='0001'   ORDER BY Articulo)"},
        {"SELECT * FROM vt_pl_articulos WHERE RUBRO='0001' ", "X = 1",
         ")  and X = 1 and RUBRO='0001'   ORDER BY Articulo)"},
        // no blank after the keyword: the condition keeps its parenthesis
        {"SELECT * FROM vt_pl_articulos WHERE(RUBRO='0001') ", "", ")  and (RUBRO='0001')   ORDER BY Articulo)"},
    };
    for (const auto& c : casos) {
        PaginaPedida p;
        p.sql = c.sql;
        p.primaryKey = "Articulo";
        p.pageSize = 10;
        p.pagina = 2;
        p.filtroGrilla = c.filtro;
        p.condicionWhere = ArmarWhere(c.sql, c.filtro);
        const std::string from = ArmarFromPaginado(p);
        EXPECT_THAT(from, testing::HasSubstr(c.parte)) << c.sql;
        // Two blanks after "and" would mean that the blank following WHERE was carried over with
        // the condition.
        EXPECT_THAT(from, testing::Not(testing::HasSubstr("and  "))) << c.sql;
    }
}

// A filter opens its own " where" when the statement has none and is added with " AND" otherwise.
// The host's part runs up to ORDER BY and keeps the blank before it, hence the two blanks in
// "WHERE B = 2  AND A = 1".
TEST(ArmarWhere, PalabrasDelNivelExterior) {
    struct {
        std::string sql, filtro, esperado;
    } casos[] = {
        {"SELECT * FROM T ", "", ""},
        {"SELECT * FROM T ", "A = 1", " where A = 1"},
        {"SELECT * FROM T WHERE B = 2 ORDER BY C ", "", "WHERE B = 2 "},
        {"SELECT * FROM T WHERE B = 2 ORDER BY C ", "A = 1", "WHERE B = 2  AND A = 1"},
        // a WHERE inside a sub-select, a quote or a longer word is not the statement's
        {"SELECT *, (SELECT MAX(X) FROM U WHERE U.K = T.K) AS M FROM T ", "", ""},
        {"SELECT 'where' AS W, Somewhere FROM T ORDER BY W ", "", ""},
        {"SELECT * FROM T WHERE Nombre = 'order by' ORDER BY Nombre", "", "WHERE Nombre = 'order by' "},
    };
    for (const auto& c : casos) EXPECT_EQ(ArmarWhere(c.sql, c.filtro), c.esperado) << c.sql;
}

// TablaOrigen keeps the hint and the alias but trims the end, and stops at WHERE: "Quendaril a".
// TablaDePaginas also drops the hint.
TEST(TablaOrigen, ConYSinWhere) {
    EXPECT_EQ(TablaOrigen("SELECT * FROM vt_pl_articulos  with(nolock)  "), "vt_pl_articulos  with(nolock)");
    EXPECT_EQ(TablaOrigen("SELECT * FROM vt_pl_articulos  "), "vt_pl_articulos");
    EXPECT_EQ(TablaOrigen("SELECT * FROM Quendaril a WHERE a.COSTO > 0  "), "Quendaril a");
    EXPECT_EQ(TablaDePaginas("SELECT * FROM vt_pl_articulos  with(nolock)  "), "vt_pl_articulos");
}

// The ORDER BY of the sub-select has to survive, since it decides which row its TOP 1 takes; just
// the outer one is cut off. SQL Server also refuses an ORDER BY in a derived table without TOP,
// which matters for the count.
TEST(SentenciasDeLectura, SondaYConteoSinOrderByExterior) {
    const std::string s = "SELECT TOP 50 A, (SELECT TOP 1 B FROM U ORDER BY B) AS C FROM T ORDER BY A";
    // no TOP is put into sub-selects: the probe is read with MaxRecords 1
    EXPECT_EQ(SinOrderByExterno(s), "SELECT TOP 50 A, (SELECT TOP 1 B FROM U ORDER BY B) AS C FROM T ");
    EXPECT_EQ(SentenciaConteo(s), "SELECT COUNT(*) FROM (SELECT TOP 50 A, (SELECT TOP 1 B FROM U ORDER BY B) AS C "
                                  "FROM T ) AS c");
    EXPECT_EQ(OrderByExterno(s), " ORDER BY A");
    EXPECT_TRUE(SeMuestraEntera("exec sp_Articulos 1 "));
    // Keywords are found in any mix of case, but not inside a quoted text, and a join within a
    // sub-select does not make the outer statement one that is shown whole.
    EXPECT_TRUE(TieneJoinOGroupBy("SELECT R, COUNT(*) FROM T Group By R "));
    EXPECT_FALSE(TieneJoinOGroupBy("SELECT * FROM T WHERE Nota = ' join ' "));
    EXPECT_FALSE(SeMuestraEntera("SELECT * FROM T WHERE K IN (SELECT K FROM U JOIN V ON 1 = 1) "));
}

// The column list replaces a "*", while a statement that names its columns keeps them. The outer
// ORDER BY is dropped before the condition is added.
TEST(SentenciasDeLectura, ConteoDeUnaBusqueda) {
    EXPECT_EQ(SentenciaFiltrada("SELECT * FROM T  ", "[A]|[B]", "A = 1"), "SELECT [A],[B] FROM T   where A = 1");
    EXPECT_EQ(SentenciaFiltrada("SELECT A FROM T WHERE B = 2 ORDER BY A ", "[A]", "A = 1"),
              "SELECT A FROM T WHERE B = 2  and A = 1");
}

// The division rounds up: 201 rows at 100 a page need 3 pages, 200 need 2. No rows give no pages,
// and a page size of 0 gives a single page instead of a division by zero.
TEST(ListaDePaginas, Cantidad) {
    EXPECT_EQ(CantidadPaginas(0, 100), 0);
    EXPECT_EQ(CantidadPaginas(200, 100), 2);
    EXPECT_EQ(CantidadPaginas(201, 100), 3);
    EXPECT_EQ(CantidadPaginas(200, 10), 20);
    EXPECT_EQ(CantidadPaginas(5, 0), 1);
    // more than 32767 pages fit
    EXPECT_EQ(CantidadPaginas(1000000, 5), 200000);
}

TEST(Alias, EquiasEquiCampoYExpansion) {
    struct Caso {
        std::string sql;
        std::vector<ParCampoValor> pares;
    };
    // Each expected list ends with an empty pair, so a statement without aliases still gives one
    // element. Plain names are bracketed whole, as in [a.IdArticulo], while expressions and
    // literals stay as written. An unclosed quote also discards the pairs found before it.
    const std::vector<Caso> casos = {
        {"SELECT * FROM T", {{}}},
        {"SELECT a.IdArticulo as Codigo, Descripcion as [Nombre largo] from T",
         {{"[a.IdArticulo]", "[Codigo]"}, {"[Descripcion]", "[Nombre largo]"}, {}}},
        {"SELECT UPPER(Descripcion) AS Nombre, CAST(Costo AS int) AS C, 'x as y' AS Z FROM T",
         {{"UPPER(Descripcion)", "[Nombre]"}, {"CAST(Costo AS int)", "[C]"}, {"'x as y'", "[Z]"}, {}}},
        {"SELECT TOP 10 Costo * 1.21 as ConIva FROM T", {{"Costo * 1.21", "[ConIva]"}, {}}},
        // an alias that ends the statement, an unclosed quote: the parse ends
        {"SELECT Costo as C", {{"[Costo]", "[C]"}, {}}},
        {"SELECT Costo as C, 'abc FROM T", {{}}},
    };
    for (const auto& c : casos) {
        const auto pares = Equias(c.sql);
        // The loop below indexes both lists by the same position, so a different length has to
        // stop the test here.
        ASSERT_EQ(pares.size(), c.pares.size()) << c.sql;
        for (size_t i = 0; i < pares.size(); ++i) {
            EXPECT_EQ(pares[i].Campo, c.pares[i].Campo) << c.sql;
            EXPECT_EQ(pares[i].Valor, c.pares[i].Valor) << c.sql;
        }
    }
    // With false an alias is turned into its field, with true a field into its alias. Case and
    // inner blanks do not count, so "[Nombrelargo]" finds [Nombre largo]; an unknown name is
    // returned as given.
    const auto pares = Equias("SELECT UPPER(Descripcion) AS Nombre, Descripcion as [Nombre largo] FROM T");
    EXPECT_EQ(EquiCampo(pares, "[nombre]", false), "UPPER(Descripcion)");
    EXPECT_EQ(EquiCampo(pares, "[Nombrelargo]", false), "[Descripcion]");
    EXPECT_EQ(EquiCampo(pares, "UPPER(Descripcion)", true), "[Nombre]");
    EXPECT_EQ(EquiCampo(pares, "[Otro]", false), "[Otro]");
    EXPECT_EQ(EquiCampo(pares, "  ", false), "");
    // Both "|" and "," separate names on the way in, but the result is joined with "|" alone. A
    // name that is not an alias passes through without an "as".
    EXPECT_EQ(ExpandirAlias(pares, "[Nombre]|[Articulo], [Nombre largo]"),
              "UPPER(Descripcion) as [Nombre]|[Articulo]|[Descripcion] as [Nombre largo]");
}

}  // namespace
