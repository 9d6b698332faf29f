// A supplier's new purchase list: its header and the article's row are written
// in one transaction. With the link to the database broken before the call, at
// the header or between the header and the row, on the embedded back end and
// through the SQLite ODBC driver, both rows are written or neither is, and the
// result says which.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

#include "database/db_dll.h"
#include "items/services/supplier_list.h"
#include "platform/ado/sqlite_faults.h"
#include "session/config_fixture.h"

namespace {

namespace faults = ado::sqlite_faults;

enum class Corte { AntesDeLlamar, EnLaCabecera, EntreCabeceraYFila };

class ListaProveedorEnlace : public sessiontest::ConBaseDeDatos,
                             public testing::WithParamInterface<std::tuple<Corte, bool>> {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        if (std::get<1>(GetParam())) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    void TearDown() override {
        faults::Reset();
        ConBaseDeDatos::TearDown();
    }

    // Rows of the supplier's list 2004, header and articles, read on a connection opened now.
    std::string Lista() {
        ado::Connection c;
        c.Open(db_.connectionString());
        auto cuenta = [&](const std::string& sql) {
            ado::Recordset rs;
            rs.Open(sql, c);
            return std::to_string(rs(0L).GetValue().ToInt());
        };
        const std::string r = "cabecera=" + cuenta("SELECT COUNT(*) FROM TormiralCAB WHERE IDLISTA = '2004'") +
                              " filas=" + cuenta("SELECT COUNT(*) FROM Tormiral WHERE IDLISTA = '2004'");
        c.Close();
        return r;
    }
};

TEST_P(ListaProveedorEnlace, CabeceraYFilaONada) {
    const Corte corte = std::get<0>(GetParam());
    ASSERT_EQ(Lista(), "cabecera=0 filas=0");
    switch (corte) {
        case Corte::AntesDeLlamar: faults::BreakLink(db_.path()); break;
        case Corte::EnLaCabecera: faults::BreakLinkInTransaction(db_.path(), 0); break;
        case Corte::EntreCabeceraYFila: faults::BreakLinkInTransaction(db_.path(), 1); break;
    }
    std::string articulo = "CEM-40", costo = "100", cuenta = "2004", artProv = "CP-40", moneda = "1", mensaje;
    const bool ok = items::AgregaArticuloListaProveedor(articulo, costo, cuenta, artProv, moneda, mensaje, false);
    faults::Reset();

    if (corte == Corte::AntesDeLlamar) {
        // No transaction was open: the link is restored and both rows are written.
        EXPECT_TRUE(ok) << mensaje;
        EXPECT_EQ(mensaje, "OK");
        EXPECT_EQ(Lista(), "cabecera=1 filas=1");
    } else {
        EXPECT_FALSE(ok);
        EXPECT_THAT(mensaje, testing::HasSubstr("General network error"));
        EXPECT_EQ(Lista(), "cabecera=0 filas=0");
    }

    // The main connection works again for the next statement.
    auto& db = database::gDBPrincipal();
    EXPECT_FALSE(db.gCnn.InTransaction());
    db.gCnn.GetErrors().Clear();
    db.EjecutaConsultaSQL("UPDATE TormiralCAB SET NOMBRE = NOMBRE WHERE IDLISTA = '2004'");
    EXPECT_FALSE(db.UltimaSentenciaFallo());
}

std::string NombreCaso(const testing::TestParamInfo<std::tuple<Corte, bool>>& info) {
    static const char* const nombres[] = {"AntesDeLlamar", "EnLaCabecera", "EntreCabeceraYFila"};
    return std::string(nombres[static_cast<int>(std::get<0>(info.param))]) + "_" +
           (std::get<1>(info.param) ? "Odbc" : "Embebido");
}

INSTANTIATE_TEST_SUITE_P(Cortes, ListaProveedorEnlace,
                         testing::Combine(testing::Values(Corte::AntesDeLlamar, Corte::EnLaCabecera,
                                                          Corte::EntreCabeceraYFila),
                                          testing::Bool()),
                         NombreCaso);

}  // namespace
