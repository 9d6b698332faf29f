// The rows that name an article: the refusal's words, the forms a code is
// looked for in, and every column of the schema that holds an article code
// counted either as the article's own rows or as a use of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/services/article_rows.h"
#include "platform/ado/ado.h"
#include "platform/util/text.h"
#include "support/test_db.h"

namespace {

using items::UsoDeArticulo;

TEST(FilasDeArticulo, TheRefusalNamesEachUseWithItsRows) {
    const std::string fin = "; no se puede borrar. Márquelo \"De Baja / Bloqueado\".";
    struct Caso {
        std::string codigo;
        std::vector<UsoDeArticulo> usos;
        bool variantes;
        std::string esperado;
    };
    const Caso casos[] = {
        {"                        4",
         {{"movimientos de stock", 5}, {"reservas", 2}, {"lotes y series", 3}},
         false,
         "El artículo 4 tiene movimientos de stock (5), reservas (2), lotes y series (3)" + fin},
        {"REM01                    ", {{"existencias por depósito", 7}}, true,
         "El artículo REM01 y sus variantes tienen existencias por depósito (7)" + fin},
        // The database refused with nothing known to use it.
        {"O'HARA", {}, false, "El artículo O'HARA tiene otros datos que lo usan" + fin},
        {"O'HARA", {}, true, "El artículo O'HARA y sus variantes tienen otros datos que los usan" + fin},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(items::MensajeArticuloEnUso(c.codigo, c.usos, c.variantes, "De Baja / Bloqueado"), c.esperado)
            << c.codigo;
}

// Other data may hold a code right-aligned in 25 or without its blanks; a
// code with letters once; apostrophes doubled.
TEST(FilasDeArticulo, ACodeIsLookedForInTheFormsItIsStoredIn) {
    EXPECT_EQ(items::ListaDeCodigos({"  4  "}), "('" + std::string(24, ' ') + "4', '4')");
    EXPECT_EQ(items::ListaDeCodigos({"REM01", "REM01|H|2|1              "}),
              "('REM01" + std::string(20, ' ') + "', 'REM01|H|2|1" + std::string(14, ' ') + "')");
    EXPECT_EQ(items::ListaDeCodigos({"O'HARA"}), "('O''HARA" + std::string(19, ' ') + "')");
}

// Every column of the schema named for an article code belongs to one of the
// two tables of the code (a new table that holds articles must be told where
// it goes); only the print staging rows and a table that stands for a view of
// the voucher lines are neither.
TEST(FilasDeArticulo, EveryArticleColumnOfTheSchemaIsOwnOrAUse) {
    using platform::text::UCase;
    std::set<std::pair<std::string, std::string>> conocidas;
    for (const items::TablaQueUsa& t : items::TablasQueUsanArticulo())
        for (const char* c : t.columnas) conocidas.insert({UCase(t.tabla), UCase(c)});
    for (const items::TablaPropia& t : items::TablasPropiasDeArticulo())
        for (const char* c : t.columnas) conocidas.insert({UCase(t.tabla), UCase(c)});
    const std::set<std::string> aparte = {"AUX_MV_CPTE", "VT_V_MV_INSUMOS_NPPENDIENTE"};

    for (const auto estacion : {testsupport::Estacion::Estandar, testsupport::Estacion::Retail}) {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + testsupport::TemplateDatabasePath(estacion) + ";");
        std::set<std::string> tablas;
        for (ado::Recordset rs = c.OpenSchema(20); !rs.Eof(); rs.MoveNext())
            if (UCase(rs("TABLE_TYPE").GetValue().AsText()) == "TABLE") tablas.insert(UCase(rs("TABLE_NAME").GetValue().AsText()));
        std::vector<std::string> sinLugar;
        int vistas = 0;
        for (ado::Recordset rs = c.OpenSchema(4); !rs.Eof(); rs.MoveNext()) {
            const std::string tabla = UCase(rs("TABLE_NAME").GetValue().AsText());
            const std::string columna = UCase(rs("COLUMN_NAME").GetValue().AsText());
            if (!tablas.count(tabla) || columna.rfind("IDARTICULO", 0) != 0 || columna == "IDARTICULOPROVEEDOR") continue;
            ++vistas;
            if (!conocidas.count({tabla, columna}) && !aparte.count(tabla)) sinLugar.push_back(tabla + "." + columna);
        }
        c.Close();
        EXPECT_THAT(sinLugar, testing::IsEmpty());
        EXPECT_GT(vistas, 20);
    }
    // And every table the code names exists.
    ado::Connection c;
    c.Open("Provider=SQLite;Data Source=" + testsupport::TemplateDatabasePath() + ";");
    for (const auto& [tabla, columna] : conocidas) {
        ado::Recordset rs;
        EXPECT_NO_THROW(rs.Open("SELECT " + columna + " FROM " + tabla + " WHERE 1 = 0", c)) << tabla << "." << columna;
    }
}

}  // namespace
