// ExisteCliPro and ExisteCuenta on the demo accounts, customers and suppliers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lookup/account_exists.h"
#include "lookup_fixture.h"
#include "platform/suite/util_general.h"
#include "session/session_config.h"

namespace {

class ChequeoCuentas : public lookuptest::ConConsultas {
protected:
    void TearDown() override {
        session::gTituloClientes.clear();
        ConConsultas::TearDown();
    }
    std::string TipoVista(const std::string& codigo) {
        ado::Recordset rs;
        rs.Open("SELECT TipoVista FROM MA_CUENTAS WHERE Codigo = '" + codigo + "'", directa_);
        return platform::suite::gUtilGeneral().ValorNoNulo(rs("TipoVista")).AsText();
    }
};

TEST_F(ChequeoCuentas, ExisteCliPro) {
    struct Caso {
        const char* tabla;
        const char* codigo;
        long sucursal;
        bool existe;
        const char* codigoSale;
        const char* columna;  // a column of the row handed back
        const char* valor;
    };
    const Caso casos[] = {
        // A branch: only ma_cuentassuc, by the trimmed code, whatever the table.
        {"vt_clientes", " 1.1.1.01 ", 2, true, " 1.1.1.01 ", "Descripcion", "CAJA PESOS FUNES"},
        {"MA_CUENTAS", "1.1.2.01", 2, false, "1.1.2.01", nullptr, nullptr},
        {"vt_clientes", "TITO", 1, false, "TITO", nullptr, nullptr},
        // MA_CUENTASSUC without a branch reads MA_CUENTAS.
        {"ma_cuentassuc", "1.1.2.01", 0, true, "1.1.2.01", "Descripcion", "BANCO NACION CTA CTE"},
        {"vt_clientes", " 1002 ", 0, true, " 1002 ", "Razon_Social", "FERRETERIA EL TORNILLO S.R.L."},
        // By optional code: the main code comes back.
        {"vt_clientes", "torn", 0, true, "1002", "Razon_Social", "FERRETERIA EL TORNILLO S.R.L."},
        {"VT_PROVEEDORES", " FLSA", 0, true, "2001", "razon_social", "FERRETERA DEL LITORAL S.A."},
        {"vt_proveedores", "9999", 0, false, "9999", nullptr, nullptr},
        // Apostrophes are data; a table name that is no identifier finds nothing.
        {"vt_clientes", "D'ALE", 0, false, "D'ALE", nullptr, nullptr},
        {"vt_clientes WHERE 1=1 --", "1002", 0, false, "1002", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.codigo);
        std::string codigo = c.codigo;
        ado::Recordset rs;
        EXPECT_EQ(lookup::ExisteCliPro(c.tabla, codigo, &rs, true, c.sucursal), c.existe);
        EXPECT_EQ(codigo, c.codigoSale);
        if (c.columna) {
            ASSERT_EQ(rs.State(), ado::adStateOpen);
            EXPECT_EQ(platform::suite::gUtilGeneral().ValorNoNulo(rs(c.columna)).AsText(), c.valor);
        }
    }
    // Without a recordset the answer and the code still come back.
    std::string codigo = "MSR";
    EXPECT_TRUE(lookup::ExisteCliPro("VT_PROVEEDORES", codigo, nullptr, true, 0));
    EXPECT_EQ(codigo, "2002");
}

TEST_F(ChequeoCuentas, CuentaDeClientesMarcadaCL) {
    session::gTituloClientes = "1.1.4 DEUDORES";
    ASSERT_EQ(TipoVista("1.1.4.01"), "");
    // Three characters or fewer: never marked.
    std::string corto = "1.1";
    EXPECT_FALSE(lookup::ExisteCliPro("vt_clientes", corto, nullptr, true, 0));
    // Only in MA_CUENTAS: marked 'CL' by the trimmed code, then the view is searched again.
    std::string codigo = " 1.1.4.01 ";
    ado::Recordset rs;
    EXPECT_FALSE(lookup::ExisteCliPro("VT_CLIENTES", codigo, &rs, false, 0));
    EXPECT_EQ(TipoVista("1.1.4.01"), "CL");
    // The first three characters decide: 1.1.5.01 is marked, 2.1.3.01 is not; nor is another table.
    std::string mismoPrefijo = "1.1.5.01", otro = "2.1.3.01";
    EXPECT_FALSE(lookup::ExisteCliPro("vt_clientes", mismoPrefijo, nullptr, true, 0));
    EXPECT_EQ(TipoVista("1.1.5.01"), "CL");
    EXPECT_FALSE(lookup::ExisteCliPro("vt_clientes", otro, nullptr, true, 0));
    EXPECT_EQ(TipoVista("2.1.3.01"), "");
    std::string proveedor = "1.1.4.01";
    Ejecuta("UPDATE MA_CUENTAS SET TipoVista = NULL WHERE Codigo = '1.1.4.01'");
    EXPECT_FALSE(lookup::ExisteCliPro("vt_proveedores", proveedor, nullptr, true, 0));
    EXPECT_EQ(TipoVista("1.1.4.01"), "");
}

TEST_F(ChequeoCuentas, ExisteCuenta) {
    struct Caso {
        const char* codigo;
        bool porOpcional;
        bool existe;
        const char* codigoSale;
        bool porOpcionalSale;
    };
    const Caso casos[] = {
        {"1.1.1.01", false, true, "1.1.1.01", false},
        // Only an optional code: found by the second search.
        {"101", false, true, "1.1.1.01", true},
        {"201", true, true, "1.1.2.01", true},
        // A main code asked for by optional code first: found, nothing replaced.
        {"1.1.2.02", true, true, "1.1.2.02", true},
        // Blanks are searched as they are; leading ones make another code.
        {" 1.1.1.01", false, false, " 1.1.1.01", false},
        {"9.9'9", false, false, "9.9'9", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        std::string codigo = c.codigo;
        bool porOpcional = c.porOpcional;
        ado::Recordset rs;
        EXPECT_EQ(lookup::ExisteCuenta(codigo, rs, true, porOpcional), c.existe);
        EXPECT_EQ(codigo, c.codigoSale);
        EXPECT_EQ(porOpcional, c.porOpcionalSale);
        if (c.existe) EXPECT_EQ(platform::suite::gUtilGeneral().ValorNoNulo(rs("codigo")).AsText(), c.codigoSale);
    }
    std::string codigo = "202";
    bool porOpcional = false;
    EXPECT_TRUE(lookup::ExisteCuenta(codigo, false, porOpcional));
    EXPECT_EQ(codigo, "1.1.2.02");
}

}  // namespace
