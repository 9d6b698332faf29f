// Totalizar past its line scans, with a scripted holder: the modes (totals
// only, card with and without the window, full accepted with and without
// payments or refused, unseen), the letter's decimals, the amounts handed to
// the holder, the purchase IVA book and the importer's totals, the supplier's
// purchase discounts (embedded and through the ODBC driver). This system's
// holder window in those modes: totals_modes_window_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/items_fixture.h"
#include "session/session_config.h"
#include "support/locales.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_fixture.h"
#include "vouchers/totals/totals_modes_fixture.h"

namespace totalesmodos {

// ---- The modes ----

class ModosDeTotales : public ConTotales {};

// A voucher of 100 + 21 % IVA; the caller's amount to collect is 121 as well.
TEST_F(ModosDeTotales, WhatEachModeWritesAndWhetherTheHolderStays) {
    struct Caso {
        const char* que;
        Llamada llamada;
        bool acepta, pagos;  // the window's answer, payments entered in it
        std::vector<std::string> llamadas;
        bool aceptar, conservado;
        double total, debitos, cobrarComanda;
        bool tienePagos;
    };
    const Caso casos[] = {
        {"totals only, card asked too", {"A", true, "NOENVIADO", "", true, "", false, true}, true, false, {}, false, true,
         121, 121, 5, false},
        // Card mode: nothing shown; the holder's values taken as they stand.
        {"card, window asked", {"A", true, "NOENVIADO", "", false, "", false, true}, true, false, {"Hide", "Unload"},
         true, false, 121, 0, 121, false},
        {"card, no window", {"A", false, "NOENVIADO", "", false, "", false, true}, true, false, {"ObtieneTotales"}, true,
         false, 0, 0, 121, false},
        {"full, accepted", {}, true, false, {"Show 1", "Hide", "Unload"}, true, false, 130, 130, 5, false},
        {"full, accepted with payments", {}, true, true, {"Show 1", "Hide"}, true, true, 130, 130, 5, true},
        // Refused: the base total of the scans, the read-back members as they were.
        {"full, refused", {}, false, true, {"Show 1", "Hide", "Unload"}, false, false, 121, 7, 5, false},
        {"unseen", {"A", false}, true, false, {"ObtieneTotales"}, true, false, 0, 0, 5, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        guion_.reset();
        guion_ = std::make_unique<itemstest::GuionDeTotales>();
        std::optional<Currency> alMostrarse;
        guion_->alMostrar = [&](itemstest::TotalesGuionados& h) {
            alMostrarse = h.pTotal();
            h.pAcepto(c.acepta);
            h.pCargoMediosDePago(c.pagos);
            h.pTotal(C(130));
            h.cajas.debitos = C(130);
        };
        auto otros = Conceptos({{"100", ""}});
        clsTotales t;
        t.mTotalCobrarComanda = C(5);
        t.mTotalDebitos = C(7);
        t.mTienePagos = true;
        Totaliza(t, otros.get(), c.llamada);
        EXPECT_EQ(guion_->llamadas, c.llamadas);
        EXPECT_EQ(t.Aceptar, c.aceptar);
        EXPECT_EQ(t.TieneFrmMvVTotales(), c.conservado);
        EXPECT_EQ(guion_->Hechos(), 1);
        EXPECT_EQ(t.mTotal, C(c.total));
        EXPECT_EQ(t.mTotalDebitos, C(c.debitos));
        EXPECT_EQ(t.mTotalCobrarComanda, C(c.cobrarComanda));
        EXPECT_EQ(t.mTienePagos, c.tienePagos);
        if (!c.llamada.soloTotalizar && c.llamada.muestra) {
            // The last values of a shown run.
            EXPECT_EQ(alMostrarse.value_or(guion_->valores.pTotal), t.mTotalCobrarComanda);
            EXPECT_TRUE(guion_->valores.YaPaso);
            EXPECT_EQ(guion_->valores.pTipoCpte, "FC");
            EXPECT_EQ(guion_->valores.TcCtrol, "FC");
        }
    }
}

TEST_F(ModosDeTotales, AKeptHolderIsReusedAndHiddenBeforeItIsShownAgain) {
    guion_->alMostrar = [](itemstest::TotalesGuionados& h) {
        h.pAcepto(true);
        h.pCargoMediosDePago(true);
    };
    auto otros = Conceptos({{"100", ""}});
    clsTotales t;
    Totaliza(t, otros.get(), {});
    ASSERT_TRUE(t.TieneFrmMvVTotales());
    t.FrmMvVTotales().Show(0);  // the caller shows it to look at the payments
    guion_->llamadas.clear();
    Totaliza(t, otros.get(), {});
    EXPECT_EQ(guion_->Hechos(), 1);
    EXPECT_THAT(guion_->llamadas, testing::ElementsAre("Hide", "Show 1", "Hide"));
    EXPECT_TRUE(t.Aceptar);
}

TEST_F(ModosDeTotales, HiddenTotalsAreComputedBeforeTheDisplay) {
    bool pestanaOculta = false;
    guion_->alMostrar = [&](itemstest::TotalesGuionados& h) { pestanaOculta = !h.presentacion.pestanaTotales; };
    auto otros = Conceptos({{"100", ""}});
    clsTotales t;
    t.mOcultarTotales = true;
    Totaliza(t, otros.get(), {});
    EXPECT_THAT(guion_->llamadas,
                testing::ElementsAre("CalcularTotales", "InicializaGrids", "MediosPagoDefault", "Show 1", "Hide", "Unload"));
    EXPECT_TRUE(pestanaOculta);
}

// The read-back's conversions: R at the totals' decimals, R1 at the
// configured ones, the total boxes as texts, the check box's grey.
TEST_F(ModosDeTotales, TheReadBackConvertsAsEachValueAsks) {
    for (const char* letra : {"B", "A"}) {
        SCOPED_TRACE(letra);
        guion_->alObtener = [](itemstest::TotalesGuionados& h) {
            h.pImporteIVA(C(21.0011));
            h.pPercepcionIBrutos(C(3.3351));
            h.pTotal(C(121.0011));
            h.pServiciosSinIVA(C(10.005));
            h.cajas.noPasarACosto = true;
            h.cajas.cobrado = C(50.006);
            h.pCtaPercepcionesOtras("O'1");
            h.PorcMDescuento2(2.5);
        };
        clsTotales t;
        t.mTotalDescuentos = C(9);
        Totaliza(t, nullptr, {letra, false});
        const bool b = letra[0] == 'B';
        EXPECT_EQ(t.mImporteIVA, b ? C(21.0011) : C(21));
        EXPECT_EQ(t.mPercepcionIBrutos, b ? C(3.34) : C(3.34));
        EXPECT_EQ(t.mTotal, C(121));
        EXPECT_EQ(t.mServiciosSinIVA, C(10));
        EXPECT_TRUE(t.mNoTrasladarDtoACosto);
        EXPECT_EQ(t.mTotalCobrado, C(50.01));
        EXPECT_EQ(t.mTotalDescuentos, Currency());  // an empty box reads "0"
        EXPECT_EQ(t.mCtaPercepcionesOTRAS, "O'1");
        EXPECT_EQ(t.MPorcMDescuento2, 2.5);
    }
}

// ---- The amounts handed over ----

TEST_F(ModosDeTotales, TheLetterDecidesTheDecimalsOfTheAmountsHandedOver) {
    struct Caso {
        const char* letra;
        double neto, iva, descuento;
    };
    const Caso casos[] = {{"b", 100.005, 21.001, 2.1234}, {" B", 100, 21, 2.12}, {"A", 100, 21, 2.12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("'") + c.letra + "'");
        auto otros = Conceptos({{"100.005", ""}});
        clsTotales t;
        t.mDescuento = 2.1234;
        t.mImporteFCAnticipo = C(1.005);
        Totaliza(t, otros.get(), {c.letra, false});
        const vouchers::ValoresTotales& v = guion_->valores;
        EXPECT_EQ(v.pNetoGravado, C(c.neto));
        EXPECT_EQ(v.pNetoGravado1, C(c.neto));
        EXPECT_EQ(v.pImporteIVA, C(c.iva));
        EXPECT_DOUBLE_EQ(v.pDescuento, c.descuento);
        // Whatever the letter: the rates, the advance, the amounts without IVA
        // and the exact total at the configured decimals.
        EXPECT_EQ(v.pAlicIVA, "21.00");
        EXPECT_EQ(v.pAlicIVA2, "0.00");
        EXPECT_EQ(v.pImporteFCAnticipo, C(1));
        EXPECT_EQ(v.pOtrosSinIVA, C(100));
        EXPECT_EQ(v.pNetoGravadoOtrosC, C(100.005));  // unrounded
        EXPECT_EQ(v.pTotalManual, false);
        EXPECT_EQ(v.pCondicionIVA, "1");
    }
}

TEST_F(ModosDeTotales, AmountToCollectAndOwnRateFlag) {
    for (double comanda : {0.0, -5.0, 50.0}) {
        SCOPED_TRACE(comanda);
        auto otros = Conceptos({{"100", "10.5"}});
        clsTotales t;
        t.mTotalCobrarComanda = C(comanda);
        Totaliza(t, otros.get(), {"A", false});
        EXPECT_EQ(guion_->valores.pTotalCobrarComanda, C(comanda > 0 ? comanda : 0));
        // The scans' flag for a row with a rate of its own reaches the holder.
        EXPECT_TRUE(guion_->valores.pTieneTasaIVADiferencial);
    }
}

TEST_F(ModosDeTotales, ASupplierVoucherHandsOverItsOwnPerceptions) {
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'AGENTEDERETENCION'");
    auto otros = Conceptos({{"2000", ""}});
    std::optional<Currency> exacto;
    guion_->alObtener = [&](itemstest::TotalesGuionados& h) { exacto = h.totalExacto; };
    for (const bool proveedores : {false, true}) {
        SCOPED_TRACE(proveedores);
        clsTotales t;
        t.mEsProveedores = proveedores;
        t.mPercepcionIVA = C(10);
        t.mPercepcionIBrutos = C(5);
        t.mPercepcionOTRAS = C(2);
        Totaliza(t, otros.get(), {"A", false, "NOENVIADO", "", false, "   1"});
        const vouchers::ValoresTotales& v = guion_->valores;
        // A sale charges 3 % IVA perception over the 2000 net.
        EXPECT_EQ(v.pPercepcionIVA, proveedores ? C(10) : C(60));
        EXPECT_EQ(v.pPercepcionIBrutos, proveedores ? C(5) : Currency());
        EXPECT_EQ(v.pPercepcionOTRAS, proveedores ? C(2) : Currency());
        EXPECT_EQ(exacto, proveedores ? C(2435) : C(2480));
        EXPECT_EQ(v.pEsProveedores, proveedores);
    }
}

// ---- The purchase IVA book and the supplier's discounts, on both back ends ----

class LibroYCondiciones : public ConTotales, public testing::WithParamInterface<std::tuple<bool, const char*>> {
protected:
    const char* Locale() const override { return std::get<1>(GetParam()); }
    void SetUp() override {
        ConTotales::SetUp();
        if (std::get<0>(GetParam())) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    // The demo's booked invoice of Molinos Santa Rosa, being modified.
    static void FacturaDelLibro(clsTotales& t) {
        t.mEsProveedores = true;
        t.mEsModificacion = true;
        t.mProveedor = "2002";
        t.mTc = "FC";
        t.mSucursal = "0001";
        t.mNumero = "00004512";
        t.mLetra = "A";
    }
};

TEST_P(LibroYCondiciones, TheBookReplacesWhatTheScansSummed) {
    clsTotales t;
    FacturaDelLibro(t);
    EXPECT_TRUE(Totaliza(t, nullptr, {"A", false}));
    const vouchers::ValoresTotales& v = guion_->valores;
    EXPECT_TRUE(v.pTotalManual);
    EXPECT_EQ(v.pNetoGravado, C(12000));
    EXPECT_EQ(v.pNetoNoGravado, C(300));
    EXPECT_EQ(v.pImporteIVA, C(2100));
    EXPECT_EQ(v.pImporteIVA2, C(210));
    EXPECT_EQ(v.pAlicIVA, "21");
    EXPECT_EQ(v.pAlicIVA2, N("10.5"));
    EXPECT_EQ(v.pAlicIVA3, "0");
    // A supplier's perceptions are its own members, not the book's.
    EXPECT_EQ(v.pPercepcionIBrutos, Currency());
    EXPECT_EQ(guion_->Hechos(), 1);

    // The importer's totals of a hand-entered voucher replace the book's.
    clsTotales i;
    FacturaDelLibro(i);
    i.ia_TotFinal = 1500;
    i.ia_TotNetoGravado = 1000;
    i.ia_TotIVA21 = 147;
    i.ia_TotIVA105 = 31.5;
    Totaliza(i, nullptr, {"A", false});
    EXPECT_EQ(guion_->valores.pNetoGravado, C(1000));
    EXPECT_EQ(guion_->valores.pImporteIVA, C(147));
    EXPECT_EQ(guion_->valores.pImporteIVA2, C(31.5));
    EXPECT_EQ(guion_->valores.pAlicIVA2, N("10.5"));
    EXPECT_EQ(guion_->valores.pNetoNoGravado, C(300));
}

TEST_P(LibroYCondiciones, NoRowANullFieldAndTotalsThatAreNotApplied) {
    // No row (the supplier's apostrophe is quoted): the scans' zeros, the
    // record's rates as they stood, Totalmanual as passed.
    {
        clsTotales t;
        FacturaDelLibro(t);
        t.mProveedor = "O'2002";
        t.mAlicIVA = "27";
        t.mAlicIVA2 = "x";
        EXPECT_FALSE(Totaliza(t, nullptr, {"A", false}));
        EXPECT_EQ(guion_->valores.pAlicIVA, "27");
        EXPECT_EQ(guion_->valores.pAlicIVA2, "x");
        EXPECT_EQ(guion_->valores.pNetoGravado, Currency());
    }
    // A Null field reads 0; nothing is reported.
    Ejecuta("UPDATE libroivacompras SET liva_impnetograv = NULL, Liva_AlicIva2 = NULL WHERE cuenta = '2002'");
    {
        clsTotales t;
        FacturaDelLibro(t);
        EXPECT_TRUE(Totaliza(t, nullptr, {"A", false}));
        EXPECT_EQ(guion_->valores.pNetoGravado, Currency());
        EXPECT_EQ(guion_->valores.pAlicIVA2, "");
        EXPECT_EQ(guion_->valores.pImporteIVA, C(2100));
    }
    // Not a modification, or a voucher that already has a total: no book.
    for (const char* que : {"new voucher", "with lines"}) {
        SCOPED_TRACE(que);
        clsTotales t;
        FacturaDelLibro(t);
        t.mEsModificacion = que[0] != 'n';
        auto otros = Conceptos({{"10", ""}});
        EXPECT_FALSE(Totaliza(t, que[0] == 'n' ? nullptr : otros.get(), {"A", false}));
        EXPECT_NE(guion_->valores.pNetoGravado, C(12000));
    }
    // The importer's totals need a total, and a supplier voucher.
    struct Caso {
        const char* que;
        bool proveedores;
        double final;
    };
    for (const Caso& c : {Caso{"no final total", true, 0}, Caso{"customer voucher", false, 1500}}) {
        SCOPED_TRACE(c.que);
        clsTotales t;
        t.mEsProveedores = c.proveedores;
        t.ia_TotFinal = c.final;
        t.ia_TotNetoGravado = 1000;
        auto otros = Conceptos({{"10", ""}});
        EXPECT_TRUE(Totaliza(t, otros.get(), {"A", false, "NOENVIADO", "", false, "", true}));
        EXPECT_EQ(guion_->valores.pNetoGravado, C(10));
        EXPECT_TRUE(guion_->valores.pTotalManual);
    }
}

TEST_P(LibroYCondiciones, TheSuppliersPurchaseDiscounts) {
    Ejecuta("INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, "
            "PorDto5) VALUES ('2003', '   1', 12.345678, 0, 0, 0, 0)");
    Ejecuta("INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, "
            "PorDto5) VALUES ('2003', '   4', 5.5, 0, 0, 0, 2.25)");
    struct Caso {
        const char* que;
        bool configurado, proveedores;
        const char* proveedor;
        const char* condicion;
        std::vector<double> miembros, sostenedor;  // sostenedor empty: nothing handed over
    };
    const std::vector<double> previos{7, 7, 7, 7, 7};
    const Caso casos[] = {
        {"condition row", true, true, "2002", "2", {5, 3, 2, 0, 0}, {5, 3, 2, 0, 0}},
        {"code in its stored form", true, true, "2002", "   2", {5, 3, 2, 0, 0}, {5, 3, 2, 0, 0}},
        {"four decimals", true, true, "2003", "1", {12.3457, 0, 0, 0, 0}, {12.3457, 0, 0, 0, 0}},
        {"a fraction, in every locale", true, true, "2003", "4", {5.5, 0, 0, 0, 2.25}, {5.5, 0, 0, 0, 2.25}},
        {"no row: the kept values", true, true, "2002", "3", previos, previos},
        {"supplier with an apostrophe", true, true, "O'2002", "2", previos, previos},
        {"noenviado", true, true, "noenviado", "2", previos, {}},
        {"blank condition", true, true, "2002", "   ", previos, {}},
        {"setting off", false, true, "2002", "2", previos, {}},
        {"customer voucher", true, false, "2002", "2", previos, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Configura("UsaMultiplesDescuentosCompras", c.configurado ? "SI" : "NO");
        clsTotales t;
        t.mEsProveedores = c.proveedores;
        t.MPorcMDescuento1 = t.MPorcMDescuento2 = t.MPorcMDescuento3 = t.MPorcMDescuento4 = t.MPorcMDescuento5 = 7;
        Totaliza(t, nullptr, {"A", false, c.proveedor, c.condicion});
        const vouchers::ValoresTotales& v = guion_->valores;
        const std::vector<double> entregados{v.PorcMDescuento1, v.PorcMDescuento2, v.PorcMDescuento3,
                                             v.PorcMDescuento4, v.PorcMDescuento5};
        EXPECT_EQ(entregados, c.sostenedor.empty() ? std::vector<double>(5, 0.0) : c.sostenedor);
        // The unseen read-back takes them back from the holder.
        const std::vector<double> miembros{t.MPorcMDescuento1, t.MPorcMDescuento2, t.MPorcMDescuento3,
                                           t.MPorcMDescuento4, t.MPorcMDescuento5};
        EXPECT_EQ(miembros, c.sostenedor.empty() ? std::vector<double>(5, 0.0) : c.miembros);
    }
}

TEST_P(LibroYCondiciones, ANullDiscountIsReportedUnderTotalizar) {
    Configura("UsaMultiplesDescuentosCompras", "SI");
    Ejecuta("UPDATE C_PROVEEDORES_CCOMPRA SET PorDto2 = NULL WHERE IDPROVEEDOR = '2002'");
    clsTotales t;
    t.mEsProveedores = true;
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("(94)");
    Totaliza(t, nullptr, {"A", false, "2002", "2"});
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_THAT(op_.Asked()[0].title, testing::HasSubstr("Totalizar"));
    // Left there: nothing read back, the holder neither hidden nor released.
    EXPECT_DOUBLE_EQ(t.MPorcMDescuento1, 5);
    EXPECT_FALSE(t.Aceptar);
    EXPECT_TRUE(t.TieneFrmMvVTotales());
}

std::string NombreLibro(const testing::TestParamInfo<std::tuple<bool, const char*>>& i) {
    return std::string(std::get<0>(i.param) ? "Odbc_" : "Embebido_") + (std::get<1>(i.param)[0] == 'C' ? "C" : "es_AR");
}
INSTANTIATE_TEST_SUITE_P(BasesYLocales, LibroYCondiciones,
                         testing::Combine(testing::Bool(), testing::Values("C", "es_AR.UTF-8")), NombreLibro);

}  // namespace totalesmodos
