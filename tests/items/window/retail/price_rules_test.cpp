// The retail window's price rules: the margin formula with its retail
// differences, the policy's lock table (without the standard window's
// exceptions), the supplier's item code in the purchase rows and the
// shared-supplier mark, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>

#include <optional>
#include <string>

#include "items/window/margins.h"
#include "items/window/price_policy.h"
#include "items/window/retail/supplier_rules.h"
#include "items/window/window_fixture.h"
#include "platform/util/regional.h"
#include "support/locales.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using ado::Currency;
using items::ventana::AjustesPrecios;
using items::ventana::CalPorcUtilidad;
using Campos = class items::ventana::MapaCampos;
using items::ventana::PoliticaPrecios;
using items::ventana::ReglasUtilidad;

Currency D(double v) { return Currency::FromDouble(v); }

class EnLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// ---- CalPorcUtilidad ----

class MargenRetail : public EnLocale {};

TEST_P(MargenRetail, EjemplosResueltos) {
    AjustesPrecios a;
    a.cantidadDecimalesArticulos = 2;
    a.piva = Currency::FromInt(21);  // the window's PorcIva
    struct Caso {
        bool calUtilidad, respeta, conIva, exento;
        double base, utilidad, final, resultado;
    } casos[] = {
        {false, false, false, false, 100, 30, 999, 130},
        {false, true, true, false, 100, 30, 999, 157.3},
        {false, false, true, true, 100, 30, 999, 130},
        {false, true, true, false, 100, 0, 999, 100},
        {true, false, false, true, 80, 12, 100, 25},
        {true, false, true, false, 100, 12, 157.3, 30},
        {true, false, true, true, 100, 12, 157.3, 57.3},
        {true, true, false, false, 100, 30, 999, 130},   // a price
        {true, true, true, false, 100, 30, 999, 157.3},  // a price
        {true, true, false, false, 80, 0, 100, 25},
        {true, false, true, false, 0, 12, 50, 100},
        {true, false, false, true, 0, 12, 0, 0},
        // Beyond the worked examples.
        {false, false, true, false, 0, 30, 77, 0},   // price mode, cost 0: the formula, not the price
        {false, false, false, false, 0, 30, 77, 0},
        {true, true, true, false, 0, 30, 77, 0},     // mark-up kept, cost 0: a price of 0
        {true, true, false, false, 0, 30, 77, 0},
        {false, false, false, false, -10, 50, 0, -15},  // a negative cost goes through the formula
    };
    for (const auto& c : casos) {
        Campos campos{{"TasaIVA", "0"}};
        campos.exento = c.exento;
        const Currency r = CalPorcUtilidad(campos, a, D(c.base), D(c.utilidad), D(c.final), c.calUtilidad, c.conIva,
                                           ReglasUtilidad{true, c.respeta});
        EXPECT_EQ(r, D(c.resultado)) << c.calUtilidad << c.respeta << c.conIva << c.exento << " " << c.base << " "
                                     << c.utilidad << " " << c.final;
    }
}

TEST_P(MargenRetail, TasaYDecimales) {
    AjustesPrecios a;
    a.piva = Currency::FromInt(21);
    a.cantidadDecimalesArticulos = 2;
    const ReglasUtilidad retail{true, false};
    // A rate field of 0 or blank takes the window's default rate; "10,5" and
    // "10.5" read as 10.5 in both locales.
    for (const char* cero : {"0", "", "0,00"}) {
        Campos campos{{"TasaIVA", cero}};
        EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(0), false, true, retail), D(157.3)) << cero;
    }
    for (const char* tasa : {"10,5", "10.5"}) {
        Campos campos{{"TasaIVA", tasa}};
        EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(0), false, true, retail), D(143.65)) << tasa;
        EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(143.65), true, true, retail), D(30)) << tasa;
    }
    // The net price of a VAT margin goes through the article decimals: 150 /
    // 1.21 = 123.9669 is 123.97 at two decimals, 124.0 at one.
    Campos campos{{"TasaIVA", "21"}};
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(150), true, true, retail), D(23.97));
    a.cantidadDecimalesArticulos = 1;
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(150), true, true, retail), D(24));
    a.cantidadDecimalesArticulos = 3;
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(150), true, true, retail), D(23.967));
    // 0 decimals is the amount formatter's "the station's currency decimals": two.
    a.cantidadDecimalesArticulos = 0;
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(150), true, true, retail), D(23.97));
    // Without VAT the margin is exact to four decimals.
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(3), D(0), D(4), true, false, retail), D(33.3333));
}

TEST_P(MargenRetail, ElEstandarNoCambia) {
    // The standard window keeps its own price mode: a cost not above 0 gives
    // the price; "RespetarMKUP" means nothing to it.
    AjustesPrecios a;
    a.piva = Currency::FromInt(21);
    a.cantidadDecimalesArticulos = 2;
    Campos campos{{"TasaIVA", ""}};
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(0), D(30), D(77), false, true), D(77));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(0), D(30), D(77), false, true, ReglasUtilidad{false, true}), D(77));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(130), true, false, ReglasUtilidad{false, true}), D(30));
}

INSTANTIATE_TEST_SUITE_P(Locales, MargenRetail, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// ---- The policy's lock table ----

PoliticaPrecios Politica(std::optional<std::string> formula, std::optional<double> valor) {
    PoliticaPrecios p;
    p.codigo = "X";
    p.fcosto = formula ? std::optional<std::string>(*formula == "propia" ? "<costo>" : *formula) : std::nullopt;
    for (int n = 1; n <= 8; ++n) {
        p.fclase[n] = formula ? std::optional<std::string>(*formula == "propia" ? "<Clase" + std::to_string(n) + ">"
                                                                                : *formula)
                              : std::nullopt;
        p.clase[n] = valor ? std::optional<Currency>(D(*valor)) : std::nullopt;
    }
    return p;
}

TEST(BloqueosPolitica, TablaDeSeisFilas) {
    struct Fila {
        const char* nombre;
        std::optional<PoliticaPrecios> politica;
        bool costo, clase;  // enabled
    };
    const Fila filas[] = {
        {"ninguna", std::nullopt, true, true},
        {"propia, 0", Politica("propia", 0), true, true},
        {"propia, negativo", Politica("propia", -5), true, true},
        {"propia, nulo", Politica("propia", std::nullopt), true, true},
        {"propia, positivo", Politica("propia", 10), true, false},
        {"otra formula", Politica("<COSTO>*1,3", 0), false, false},
        {"formula vacia", Politica("", std::nullopt), false, false},
        {"placeholder con blanco", Politica(" <COSTO>", 0), false, false},
        {"nula, positivo", Politica(std::nullopt, 10), true, false},
        {"nula, 0", Politica(std::nullopt, 0), true, true},
        {"nula, nulo", Politica(std::nullopt, std::nullopt), true, true},
    };
    for (const auto& f : filas) {
        const auto h = items::ventana::BloqueosPolitica(f.politica);
        EXPECT_EQ(h.costo, f.costo) << f.nombre;
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(h.precio[n], f.clase) << f.nombre << " " << n;
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(h.sinIva[n], std::nullopt) << f.nombre;
    }
}

// ---- On the retail window over the demo database ----

class ReglasRetail : public itemstest::VentanaRetail, public ::testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    std::string Valor(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs(0L).GetValue();
        return v.IsNull() ? "<null>" : v.AsText();
    }
};

TEST_P(ReglasRetail, PoliticaEnabledSinExcepcionesDelEstandar) {
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, "
            "CLASE7, CLASE8, FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8) VALUES "
            "('R1', 'FORMULAS', 0, 0, 15, 0, 0, 0, 0, NULL, '<COSTO>*1.1', '<CLASE1>', '<COSTO>*2', '<CLASE3>', "
            "'<clase4>', '<CLASE5>', '<CLASE6>', '<CLASE7>', NULL)");
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, "
            "CLASE7, CLASE8, FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8) VALUES "
            "('R2', 'COEFICIENTES', 30, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // Formulas left to the table's default are empty texts: every field locked.
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1) VALUES ('R3', 'SIN FORMULAS', 0)");
    // A supplier-list class is set: the standard window would lock the cost,
    // the retail one follows the policy alone.
    Configura("ClasePrecioListaProv", "1");
    Configura("CLASEPRECIOCIGARRILLO", "2");
    auto& w = Abre();
    w.DetalleOn(true);  // the prices tab opens with the detail
    using items::ventana::FrmArticulosBase;
    auto abiertos = [&] {
        std::string s = FrmArticulosBase::CampoAbierto(w.Campo("Costo")) ? "C" : "c";
        for (int n = 1; n <= 8; ++n) s += FrmArticulosBase::CampoAbierto(w.Campo("Precio" + std::to_string(n))) ? "1" : "0";
        return s;
    };
    for (int n = 1; n <= 8; ++n) w.Campo("Precio" + std::to_string(n))->setEnabled(false);
    w.Campo("Costo")->setEnabled(false);

    struct Caso {
        const char* codigo;
        const char* esperado;
        bool fila;
    } casos[] = {
        {"R1", "c10011111", true},  // cost and class 2 by formula, class 3 by its value; 8 NULL stays open
        {"R2", "C01111111", true},  // NULL formulas: class 1 by its value only
        {"R3", "c00000000", true},
        {"NOHAY", "C11111111", false},
        {"", "C11111111", false},
        {"r1", "c10011111", true},
    };
    for (const auto& c : casos) {
        Pon("PoliticaPrecios", c.codigo);
        w.PoliticaEnabled();
        EXPECT_EQ(abiertos(), c.esperado) << c.codigo;
        EXPECT_EQ(InteriorRetail::RsPolitica(w).has_value(), c.fila) << c.codigo;
    }
    // The insurance ("Seguro", class 3) is read-only on this window: a policy
    // that locked it and let it go leaves it so; the list price opens for typing.
    auto* seguro = qobject_cast<QLineEdit*>(w.Campo("Precio3"));
    auto* lista = qobject_cast<QLineEdit*>(w.Campo("Precio1"));
    ASSERT_TRUE(seguro->isReadOnly());
    Pon("PoliticaPrecios", "R3");
    w.PoliticaEnabled();
    EXPECT_TRUE(lista->isReadOnly());
    EXPECT_EQ(FrmArticulosBase::MotivoBloqueo(w.Campo("Costo")),
              "Costo lo calcula la política de precios R3 (SIN FORMULAS); no se puede escribir.");
    Pon("PoliticaPrecios", "");
    w.PoliticaEnabled();
    EXPECT_TRUE(seguro->isReadOnly());
    EXPECT_FALSE(lista->isReadOnly());
}

TEST_P(ReglasRetail, UpdatearListasPTexto) {
    auto& w = Abre();
    Pon("CuentaProveedor", "2001");
    EXPECT_EQ(w.UpdatearListasP("101", ""),
              "UPDATE Tormiral SET IDARTICULOPROVEEDOR='" + std::string(25, ' ') + "' WHERE IDARTICULO='" +
                  std::string(22, ' ') + "101' AND TIPOLISTA='C' AND CUENTAPROVEEDOR='2001'");
    EXPECT_EQ(w.UpdatearListasP("ABC'1", "O'HARA-7"),
              "UPDATE Tormiral SET IDARTICULOPROVEEDOR='O''HARA-7" + std::string(17, ' ') + "' WHERE IDARTICULO='ABC''1" +
                  std::string(20, ' ') + "' AND TIPOLISTA='C' AND CUENTAPROVEEDOR='2001'");
    // A numeric supplier's code is right-aligned as stored.
    EXPECT_EQ(w.UpdatearListasP("101", "4455"),
              "UPDATE Tormiral SET IDARTICULOPROVEEDOR='" + std::string(21, ' ') + "4455' WHERE IDARTICULO='" +
                  std::string(22, ' ') + "101' AND TIPOLISTA='C' AND CUENTAPROVEEDOR='2001'");
    // An account with an apostrophe stays one literal; no account names the
    // rows without one.
    Pon("CuentaProveedor", " 20'1 ");
    EXPECT_THAT(w.UpdatearListasP("101", "X"), testing::EndsWith(" AND CUENTAPROVEEDOR='20''1'"));
    Pon("CuentaProveedor", "  ");
    EXPECT_THAT(w.UpdatearListasP("101", "X"),
                testing::EndsWith(" AND (CUENTAPROVEEDOR='' OR CUENTAPROVEEDOR IS NULL)"));
}

TEST_P(ReglasRetail, UpdatearListasPEnDosProveedores) {
    // The screwdriver 101 is in the purchase lists of 2001 and 2006: only the
    // row of the article's own supplier takes the new code.
    auto& w = Abre();
    Pon("CuentaProveedor", "2006");
    Ejecuta(w.UpdatearListasP("101", "IDP-6100-B"));
    const std::string fila = "SELECT RTRIM(IDARTICULOPROVEEDOR) FROM Tormiral WHERE IDARTICULO = '" +
                             std::string(22, ' ') + "101' AND TIPOLISTA = 'C' AND IDLISTA = ";
    EXPECT_EQ(Valor(fila + "'0006'"), "IDP-6100-B");
    EXPECT_EQ(Valor(fila + "'0001'"), "P2001-101");
    // Sale rows are never touched.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Tormiral WHERE TIPOLISTA = 'V' AND IDARTICULOPROVEEDOR = 'IDP-6100-B'"),
              "0");
    // The window's own statement list is the one that runs it; the data
    // layer's rewrite runs it on SQLite the same.
    Ejecuta("UPDATE Tormiral SET CUENTAPROVEEDOR = NULL WHERE IDLISTA = '0001' AND TIPOLISTA = 'C'");
    Pon("CuentaProveedor", "");
    Ejecuta(w.UpdatearListasP("101", "SIN CUENTA"));
    EXPECT_EQ(Valor(fila + "'0001'"), "SIN CUENTA");
    EXPECT_EQ(Valor(fila + "'0006'"), "IDP-6100-B");
}

TEST_P(ReglasRetail, EsProveedorCompartido) {
    Ejecuta("INSERT INTO MA_CUENTASADIC (CODIGO, ProveedorCompartido) VALUES ('O''R', 1)");
    auto& w = Abre();
    struct Caso {
        const char* cuenta;
        bool compartido;
    } casos[] = {
        {"2003", true},    // 1
        {"2001", false},   // 0
        {"2002", false},   // NULL
        {"2005", false},   // no row
        {"", false},
        {"2003  ", true},  // trailing blanks: the server ignores them
        {" 2003", false},  // leading blanks count
        {"O'R", true},
        {"2003' OR '1'='1", false},
    };
    for (const auto& c : casos) {
        Pon("CuentaProveedor", c.cuenta);
        EXPECT_EQ(InteriorRetail::EsProveedorCompartido(w), c.compartido) << "[" << c.cuenta << "]";
        EXPECT_EQ(items::ventana::EsProveedorCompartido(c.cuenta), c.compartido) << "[" << c.cuenta << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ReglasRetail, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
