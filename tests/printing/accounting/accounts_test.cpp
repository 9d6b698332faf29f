/*
 * Checks how account codes are chosen from the accounting tables and how a typed account is
 * validated for each payment means. The first tests change TA_CUENTASIVA and TA_CONFIGURACION and
 * read back four codes through Pide; the others call the validators, which look an account up,
 * write its description and answer whether its payment means fits. Each test counts on the
 * fixture's seeded rows being in place again, since others update or delete them. Most of the care
 * goes into what happens to the output arguments when a code is blank or not found, because the
 * validators differ there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "printing/accounting/accounts.h"
#include "lookup/account_exists.h"
#include "session/config_fixture.h"

namespace {

using Cuentas = sessiontest::ConBaseDeDatos;

struct Salida {
    std::string iva, retib, retgan, descuento;
};

// The four fields start as "x", so an output that CuentaIVADF fails to write shows up as "x" and
// cannot pass for an empty code.
Salida Pide(bool cobranza) {
    Salida s{"x", "x", "x", "x"};
    printing::CuentaIVADF(s.iva, s.retib, s.retgan, s.descuento, cobranza);
    return s;
}

TEST_F(Cuentas, CuentaIVADFTomaLaColumnaDelTipoOSuSustituto) {
    Ejecuta("UPDATE TA_CUENTASIVA SET CB_RETIVA = '  ', CB_RETGAN = NULL, CFI_RETIGAN = '2.1.3.09'");
    const Salida c = Pide(true);
    EXPECT_EQ(c.iva, "2.1.3.05");
    EXPECT_EQ(c.retgan, "2.1.3.09");
    EXPECT_EQ(c.retib, "1.1.5.03");
    EXPECT_EQ(c.descuento, "5.2.1.01");
    const Salida p = Pide(false);
    EXPECT_EQ(p.iva, "2.1.3.01");
    EXPECT_EQ(p.retgan, "2.1.3.02");
    EXPECT_EQ(p.retib, "2.1.3.03");
    EXPECT_EQ(p.descuento, "4.2.1.01");
}

TEST_F(Cuentas, SustitutoVacioQuedaVacioYDescuentoEnBlancoVaALaConfiguracion) {
    // For retib both the column and its substitute are NULL, so the chain ends in an empty string.
    // The discount has a further step: its blank column sends it to the configuration key.
    Ejecuta("UPDATE TA_CUENTASIVA SET CB_RETIB = NULL, CFI_RETIBTOS = NULL, CB_DESCUENTO = '   '");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '5.9.9.99' WHERE CLAVE = 'CuentaDesCuentosOtorgados'");
    const Salida c = Pide(true);
    EXPECT_EQ(c.retib, "");
    EXPECT_EQ(c.descuento, "5.9.9.99");
}

TEST_F(Cuentas, TablaVaciaCadaTipoUsaSuCuentaDeDescuento) {
    // Without a row the three tax codes are empty, but the discount still comes from the
    // configuration, with a different account for each value of cobranza.
    Ejecuta("DELETE FROM TA_CUENTASIVA");
    const Salida c = Pide(true);
    EXPECT_EQ(c.iva, "");
    EXPECT_EQ(c.retgan, "");
    EXPECT_EQ(c.retib, "");
    EXPECT_EQ(c.descuento, "5.2.1.01");
    EXPECT_EQ(Pide(false).descuento, "4.2.1.01");
}

TEST_F(Cuentas, TablaVaciaYClaveFaltanteDaUnBlanco) {
    Ejecuta("DELETE FROM TA_CUENTASIVA");
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaDesCuentosObtenidos'");
    // The result is one blank, not an empty string, so a test with empty() alone would take it for
    // a code.
    EXPECT_EQ(Pide(false).descuento, " ");
}

TEST_F(Cuentas, EfectivoRetencion) {
    std::string d = "previa";
    EXPECT_TRUE(printing::ValidaCuentaEfectivoRetencion("", d, "1.1.5.02")) << "MedioDePago rg in lower case";
    EXPECT_EQ(d, "RETENCIONES GANANCIAS SUFRIDAS");
    d = "previa";
    // Not finding the account clears the description here, and so do two blank codes below; the
    // cheque and card validators leave it as it was.
    EXPECT_FALSE(printing::ValidaCuentaEfectivoRetencion("", d, "9.9.9.99"));
    EXPECT_EQ(d, "");
    d = "previa";
    EXPECT_FALSE(printing::ValidaCuentaEfectivoRetencion("   ", d, ""));
    EXPECT_EQ(d, "");
    // By the optional code first, then by the code.
    EXPECT_TRUE(printing::ValidaCuentaEfectivoRetencion("101", d, ""));
    EXPECT_EQ(d, "CAJA PESOS");
    // The first argument also accepts an account's main code, and the blanks around it are
    // ignored.
    EXPECT_TRUE(printing::ValidaCuentaEfectivoRetencion(" 2.1.3.05 ", d, ""));
    EXPECT_EQ(d, "PERCEPCIONES Y RETENCIONES IVA");
    // Found but another payment means: False, description set.
    EXPECT_FALSE(printing::ValidaCuentaEfectivoRetencion("", d, "4.1.1.01"));
    EXPECT_EQ(d, "VENTAS");
}

TEST_F(Cuentas, ChequesYTarjeta) {
    std::string d = "previa";
    EXPECT_FALSE(printing::ValidaCuentaCheques("  ", d, ""));
    EXPECT_EQ(d, "previa") << "both codes blank: no lookup, nothing written";
    EXPECT_TRUE(printing::ValidaCuentaCheques("102", d, ""));
    EXPECT_EQ(d, "VALORES A DEPOSITAR");
    EXPECT_TRUE(printing::ValidaCuentaCheques("", d, "1.1.2.01"));
    // The account exists but belongs to another payment means: the answer is false and the
    // description is still written. The card validator accepts the same 301 below.
    EXPECT_FALSE(printing::ValidaCuentaCheques("301", d, ""));
    EXPECT_EQ(d, "TARJETAS A COBRAR");
    EXPECT_TRUE(printing::ValidaCuentaTarjeta("301", d, ""));
    EXPECT_FALSE(printing::ValidaCuentaTarjeta("999", d, ""));
    EXPECT_EQ(d, "TARJETAS A COBRAR") << "not found: outputs untouched";
}

TEST_F(Cuentas, BancariaChequesExigeVistaBC) {
    std::string codigo = "1.1.1.02";
    std::string d;
    EXPECT_FALSE(printing::ValidaCuentaBancariaCheques("", codigo, d)) << "CH without view BC";
    EXPECT_EQ(d, "VALORES A DEPOSITAR");
    EXPECT_EQ(codigo, "1.1.1.02");

    // The optional code decides the lookup, so this text is never searched for; it is there to be
    // overwritten by the code of the account found.
    codigo = "sin usar";
    EXPECT_TRUE(printing::ValidaCuentaBancariaCheques("201", codigo, d));
    EXPECT_EQ(codigo, "1.1.2.01") << "the optional code found the account: its code comes back";
    EXPECT_EQ(d, "BANCO NACION CTA CTE");

    codigo = " ";
    d = "previa";
    EXPECT_FALSE(printing::ValidaCuentaBancariaCheques("", codigo, d));
    EXPECT_EQ(d, "previa");
}

TEST_F(Cuentas, MediosDBYDC) {
    std::string codigo = "1.1.2.02";
    std::string d;
    EXPECT_TRUE(printing::ValidaCuentaMedioDB("", codigo, d));
    EXPECT_EQ(d, "BANCO PROVINCIA CAJA AHORRO");
    codigo = "";
    EXPECT_TRUE(printing::ValidaCuentaMedioDC("203", codigo, d));
    EXPECT_EQ(codigo, "1.1.2.03");

    // DC looks up a blank code like any other: an account whose code is blank answers.
    codigo = "";
    // No seeded account has a blank code yet, so this lookup fails and leaves the description
    // alone. The row inserted next makes the same call succeed.
    d = "previa";
    EXPECT_FALSE(printing::ValidaCuentaMedioDC("", codigo, d));
    EXPECT_EQ(d, "previa");
    Ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES ('', 'CUENTA EN BLANCO', 'DC')");
    codigo = "";
    EXPECT_TRUE(printing::ValidaCuentaMedioDC("", codigo, d));
    EXPECT_EQ(d, "CUENTA EN BLANCO");
    // The blank-code account is still in the table, so a lookup would have written its
    // description; "previa" shows that none took place.
    codigo = "";
    d = "previa";
    EXPECT_FALSE(printing::ValidaCuentaMedioDB("", codigo, d)) << "DB gives False for a blank code without looking";
    EXPECT_EQ(d, "previa");
}

TEST_F(Cuentas, ExisteCuentaProbandoLaOtraColumna) {
    ado::Recordset rs;
    // "101" is an optional code, but porOpcional starts false, so Codigo is tried first and
    // CodigoOpcional second. On success codigo is replaced by the account's main code and rs
    // stands on its row.
    std::string codigo = "101";
    bool porOpcional = false;
    ASSERT_TRUE(lookup::ExisteCuenta(codigo, rs, true, porOpcional));
    EXPECT_EQ(codigo, "1.1.1.01");
    EXPECT_TRUE(porOpcional) << "found by CodigoOpcional on the second try";
    EXPECT_EQ(rs("Descripcion").GetValue().ToString(), "CAJA PESOS");

    codigo = "1.1.1.01";
    porOpcional = true;
    ASSERT_TRUE(lookup::ExisteCuenta(codigo, rs, true, porOpcional));
    EXPECT_TRUE(porOpcional);

    // The apostrophe would end an SQL literal if it were pasted in as it is; the lookup must end
    // as a plain not found and keep the code unchanged.
    codigo = "O'Brien";
    porOpcional = true;
    EXPECT_FALSE(lookup::ExisteCuenta(codigo, rs, true, porOpcional));
    EXPECT_EQ(codigo, "O'Brien");
}

}  // namespace
