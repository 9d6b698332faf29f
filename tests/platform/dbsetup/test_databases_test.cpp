// The demo databases the window tests run on: the retail station's copy and the
// sparse copy of either.
#include <gtest/gtest.h>

#include "platform/ado/ado.h"
#include "support/test_db.h"

namespace {

std::string Uno(ado::Connection& c, const std::string& sql) {
    ado::Recordset rs = c.Execute(sql);
    return rs.Eof() ? "<eof>" : rs(0L).GetValue().AsText();
}

long long Cuenta(ado::Connection& c, const std::string& tabla) {
    return ado::Recordset(c.Execute("SELECT COUNT(*) FROM " + tabla))(0L).GetValue().ToInt();
}

TEST(BasesDePrueba, LaDeLaEstacionRetailLlevaSusClaves) {
    testsupport::TestDatabase estandar, retail(testsupport::Estacion::Retail);
    ado::Connection e = estandar.Open(), r = retail.Open();
    const std::string sql = "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'RETAIL' AND VALOR = 'SI'";
    EXPECT_EQ(Uno(r, sql), "1");
    EXPECT_EQ(Uno(e, sql), "0");
    // Same articles on both stations.
    EXPECT_EQ(Cuenta(r, "Quendaril"), Cuenta(e, "Quendaril"));
}

TEST(BasesDePrueba, LaCopiaDispersaDejaDescripcionYUnidad) {
    for (auto estacion : {testsupport::Estacion::Estandar, testsupport::Estacion::Retail}) {
        testsupport::TestDatabase db(estacion);
        long long articulos, listas, config;
        std::string conUnidad;
        {
            ado::Connection c = db.Open();
            articulos = Cuenta(c, "Quendaril");
            listas = Cuenta(c, "TormiralCAB");
            config = Cuenta(c, "TA_CONFIGURACION");
            conUnidad = Uno(c, "SELECT COUNT(*) FROM Quendaril WHERE IDUNIDAD IS NOT NULL");
            ASSERT_GT(Cuenta(c, "Tormiral"), 0);
            ASSERT_GT(Cuenta(c, "V_MA_INSUMOS"), 0);
        }
        testsupport::HazDispersa(db.path());
        ado::Connection c = db.Open();
        // The articles stay, with their description and unit only.
        EXPECT_EQ(Cuenta(c, "Quendaril"), articulos);
        EXPECT_EQ(Uno(c, "SELECT COUNT(*) FROM Quendaril WHERE DESCRIPCION IS NULL"), "0");
        EXPECT_EQ(Uno(c, "SELECT COUNT(*) FROM Quendaril WHERE PRECIO1 IS NOT NULL OR UTILIDAD IS NOT NULL "
                         "OR IDRUBRO IS NOT NULL OR CODIGOBARRA1 IS NOT NULL"),
                  "0");
        EXPECT_EQ(Uno(c, "SELECT COUNT(*) FROM Quendaril WHERE IDUNIDAD IS NOT NULL"), conUnidad);
        // Rows tied to an article are gone; the rest of the station stays.
        EXPECT_EQ(Cuenta(c, "Tormiral"), 0);
        EXPECT_EQ(Cuenta(c, "V_MA_INSUMOS"), 0);
        EXPECT_EQ(Cuenta(c, "TormiralCAB"), listas);
        EXPECT_EQ(Cuenta(c, "TA_CONFIGURACION"), config);
    }
}

}  // namespace
