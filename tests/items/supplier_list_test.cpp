/*
 * Adds articles to a supplier's purchase list with AgregaArticuloListaProveedor and checks the
 * returned flag and message, the strings the call rewrites in place, and the rows left in
 * TormiralCAB (list headers) and Tormiral (list rows). Agrega makes the call and packs what came
 * back; Valor and Contar then read the tables. The tests rely on the fixture's demo data, in which
 * supplier 2004 starts without a list while 2001 and 2003 already have one. The functions that
 * build list codes are also called directly, because inside the service the clock decides the
 * code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <set>
#include <string>

#include "items/services/supplier_list.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "session/config_fixture.h"

namespace {

class ListaProveedor : public sessiontest::ConBaseDeDatos {
protected:
    struct Resultado {
        bool ok;
        std::string mensaje, idArticulo, cuenta, idArtProv;
    };

    // Parameters are taken by value because the service rewrites its arguments; the copies go back
    // in Resultado as the call left them. A result that still says "sin tocar" shows that the
    // service never wrote a message.
    Resultado Agrega(std::string articulo, std::string costo, std::string cuenta, std::string artProv,
                     bool soloPropia = false, std::string mensaje = "sin tocar") {
        std::string moneda = "1";
        const bool ok =
            items::AgregaArticuloListaProveedor(articulo, costo, cuenta, artProv, moneda, mensaje, soloPropia);
        return {ok, mensaje, articulo, cuenta, artProv};
    }

    // First column of the first row as text. A missing row and a NULL give different markers, so a
    // failed comparison tells which of the two happened.
    std::string Valor(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs(0L).GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }

    // Runs SQLite's own SQL on the test database (triggers the T-SQL layer has no words for).
    void SqliteDirecto(const std::string& sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db_.path().c_str(), &h), SQLITE_OK);
        // SQLite keeps application-defined functions per connection, so this new handle needs its
        // own registration before it runs SQL that may use them.
        ado::sqlfuncs::Register(h);
        char* err = nullptr;
        const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
        const std::string texto = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(h);
        // Asserted last because a failed ASSERT leaves the function at once, which would skip
        // freeing the message and closing the handle.
        ASSERT_EQ(rc, SQLITE_OK) << texto;
    }
};

// With soloPropia set, a supplier without a list gets neither header nor row, and the call returns
// false without a message.
TEST_F(ListaProveedor, SoloListaPropiaSinListaNoHaceNada) {
    const long filas = Contar("Tormiral");
    const auto r = Agrega("CEM-40", "100", "2004", "X1", true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, "sin tocar");
    EXPECT_EQ(Contar("Tormiral"), filas);
    EXPECT_EQ(Contar("TormiralCAB", "IDLISTA = '2004'"), 0);
}

TEST_F(ListaProveedor, SinListaNiFilasCreaLaCabeceraConLosUltimosCuatroDigitos) {
    const auto r = Agrega("CEM-40", "1234,56", " 2004 ", "CP-40");
    EXPECT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(r.mensaje, "OK");
    EXPECT_EQ(r.cuenta, "2004");
    // Codes are padded to 25 characters: "CEM-40" has 6, so 19 blanks follow. An all-digit code is
    // padded on the left instead, as the duplicate article test shows with "1".
    EXPECT_EQ(r.idArticulo, std::string("CEM-40") + std::string(19, ' '));
    EXPECT_EQ(r.idArtProv.size(), 25u);
    EXPECT_EQ(Valor("SELECT NOMBRE FROM TormiralCAB WHERE IDLISTA = '2004' AND TIPOLISTA = 'C'"),
              "CONDUCTORES PAMPA SUR S.A.");
    EXPECT_EQ(Valor("SELECT COSTO FROM Tormiral WHERE IDLISTA = '2004' AND IDARTICULO = 'CEM-40'"), "1234.56");
    EXPECT_EQ(Valor("SELECT CUENTAPROVEEDOR FROM Tormiral WHERE IDLISTA = '2004' AND IDARTICULO = 'CEM-40'"), "2004");
    EXPECT_EQ(Valor("SELECT IDMONEDA FROM Tormiral WHERE IDLISTA = '2004' AND IDARTICULO = 'CEM-40'"), "   1");
}

TEST_F(ListaProveedor, NombreConApostrofoSeGuardaIntacto) {
    const auto r = Agrega("CEM-40", "10", "2005", "LA-1");
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(Valor("SELECT NOMBRE FROM TormiralCAB WHERE IDLISTA = '2005'"), "LACTEOS D'ALESSANDRO HNOS.");
    EXPECT_EQ(Valor("SELECT NOMBRE FROM Tormiral WHERE IDLISTA = '2005' AND IDARTICULO = 'CEM-40'"),
              "LACTEOS D'ALESSANDRO HNOS.");
}

// The header inserted first takes "2004", the code the account would give, so the service has to
// fall back on a clock code.
TEST_F(ListaProveedor, CodigoOcupadoPasaALaFormaLCYNuncaExcedeCuatroCaracteres) {
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('2004', 'OTRA', 'C')");
    const auto r = Agrega("CEM-40", "10", "2004", "CP-40");
    ASSERT_TRUE(r.ok) << r.mensaje;
    const std::string lista = Valor("SELECT IDLISTA FROM Tormiral WHERE CUENTAPROVEEDOR = '2004'");
    EXPECT_EQ(lista.size(), 4u);
    // Only the length and first letter are fixed here, since the rest depends on the time of the
    // run.
    EXPECT_EQ(lista[0], 'L');
    EXPECT_EQ(Valor("SELECT NOMBRE FROM TormiralCAB WHERE IDLISTA = '" + lista + "' AND TIPOLISTA = 'C'"),
              "CONDUCTORES PAMPA SUR S.A.");

    // The two arguments are added: 0+5 gives "LC05" and 40+59 gives "LC99". From 100 on the "C"
    // gives way to the third digit, so 59+59 gives "L118" and the code stays at four characters.
    EXPECT_EQ(items::CodigoListaPorReloj(0, 5), "LC05");
    EXPECT_EQ(items::CodigoListaPorReloj(40, 59), "LC99");
    EXPECT_EQ(items::CodigoListaPorReloj(59, 59), "L118");
    EXPECT_EQ(items::CodigoListaPorReloj(50, 50), "L100");
}

TEST_F(ListaProveedor, CodigosDelRelojOcupadosTomanElSiguienteLibre) {
    // Every code the clock can give is in use (the demo already holds "LC17"):
    // the list takes the first free code after them, never a taken one.
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('2004', 'OTRA', 'C')");
    // 118 is 59+59, the largest sum the clock can give, and passing n with 0 yields the same code
    // as any pair adding up to n.
    for (int n = 0; n <= 118; ++n) {
        const std::string c = items::CodigoListaPorReloj(n, 0);
        if (Valor("SELECT COUNT(*) FROM TormiralCAB WHERE IDLISTA = '" + c + "' AND TIPOLISTA = 'C'") == "0")
            Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('" + c + "', 'RELOJ', 'C')");
    }
    const auto r = Agrega("CEM-40", "10", "2004", "CP-40");
    ASSERT_TRUE(r.ok) << r.mensaje;
    // Whatever code the clock starts from, all those up to "L118" are taken, so the result is the
    // same at any time of day.
    EXPECT_EQ(Valor("SELECT IDLISTA FROM Tormiral WHERE CUENTAPROVEEDOR = '2004'"), "L119");
    EXPECT_EQ(Valor("SELECT NOMBRE FROM TormiralCAB WHERE IDLISTA = 'L119' AND TIPOLISTA = 'C'"),
              "CONDUCTORES PAMPA SUR S.A.");

    std::set<std::string> ocupados = {"LC17", "LC18", "L999", "LC00"};
    auto ocupado = [&](const std::string& c) { return ocupados.count(c) > 0; };
    EXPECT_EQ(items::CodigoListaLibreDesde(17, ocupado), "LC19");
    EXPECT_EQ(items::CodigoListaLibreDesde(999, ocupado), "LC01");  // past "L999" from "LC00"
    EXPECT_EQ(items::CodigoListaLibreDesde(5, ocupado), "LC05");
    // When every code is taken the search ends after a full round and hands back the code it
    // started from.
    EXPECT_EQ(items::CodigoListaLibreDesde(17, [](const std::string&) { return true; }), "LC17");
}

TEST_F(ListaProveedor, CodigoDeCuenta) {
    EXPECT_EQ(items::CodigoListaDeCuenta("2004"), "2004");
    EXPECT_EQ(items::CodigoListaDeCuenta("7"), "0007");
    // The last four characters count, not the last four digits, so the hyphen stays. Shorter
    // accounts are filled with zeros on the left.
    EXPECT_EQ(items::CodigoListaDeCuenta("30-70845123-4"), "23-4");
    EXPECT_EQ(items::CodigoListaDeCuenta("1012345"), "2345");
}

// Supplier 2003 already has purchase rows in "LC17", so the article joins that list and no header
// is added.
TEST_F(ListaProveedor, UsaLaListaDeUnaFilaDeCompraDelProveedor) {
    const long cabeceras = Contar("TormiralCAB");
    const auto r = Agrega("CEM-40", "10", "2003", "YM-CEM");
    ASSERT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(Contar("TormiralCAB"), cabeceras);
    EXPECT_EQ(Valor("SELECT IDLISTA FROM Tormiral WHERE CUENTAPROVEEDOR = '2003' AND IDARTICULO = 'CEM-40'"), "LC17");
}

TEST_F(ListaProveedor, ArticuloYaEnLaListaNoSeEscribe) {
    const long filas = Contar("Tormiral");
    const auto r = Agrega("1", "10", "2001", "MC-25");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, "El articulo ya existe en la lista 0001 del proveedor 2001");
    EXPECT_EQ(r.idArticulo, std::string(24, ' ') + "1");
    EXPECT_EQ(Contar("Tormiral"), filas);
}

TEST_F(ListaProveedor, FilaRechazadaDevuelveElErrorYNoDejaLaCabecera) {
    // The trigger refuses the article row, not the header. RAISE(ABORT) undoes just the failing
    // statement, so a header already inserted disappears only if the service rolls back its
    // transaction.
    SqliteDirecto(
        "CREATE TRIGGER TR_FALLA BEFORE INSERT ON Tormiral WHEN NEW.IDARTICULO LIKE 'FALLA%' "
        "BEGIN SELECT RAISE(ABORT, 'fila rechazada por la prueba'); END;");
    const auto r = Agrega("FALLA-1", "10", "2004", "X");
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.mensaje, testing::HasSubstr("fila rechazada por la prueba"));
    EXPECT_EQ(Contar("TormiralCAB", "IDLISTA = '2004'"), 0);
    EXPECT_EQ(Contar("Tormiral", "CUENTAPROVEEDOR = '2004'"), 0);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

}  // namespace

namespace {

// Inside a transaction its caller opened, header and row join it: the
// caller's rollback takes them away, and a refused row leaves the
// transaction to its caller.
TEST_F(ListaProveedor, DentroDeUnaTransaccionAjenaSeUneAElla) {
    auto& db = database::gDBPrincipal();
    db.IniciaTransaccion();
    const auto r = Agrega("CEM-40", "10", "2004", "CP-40");
    EXPECT_TRUE(r.ok) << r.mensaje;
    // Still open after a successful call: the service must not commit a transaction it did not
    // begin, or the rollback below could no longer remove the rows.
    EXPECT_TRUE(db.gCnn.InTransaction());
    db.gCnn.RollbackTrans();
    EXPECT_EQ(Contar("TormiralCAB", "IDLISTA = '2004'"), 0);
    EXPECT_EQ(Contar("Tormiral", "IDLISTA = '2004'"), 0);
}

}  // namespace
