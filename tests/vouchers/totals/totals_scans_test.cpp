// The voucher totals read from the line grids, in the C and the Argentine
// locale: tasks charged by time, articles at final prices, roundings and unit
// totals, other concepts with perception and surcharge rows, the IVA-rate
// slots, and the totals-only results of Totalizar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "support/locales.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_scans.h"
#include "vouchers/totals/totals_scans_fixture.h"

namespace totalesgrillas {

TEST_P(TotalesDeGrillas, TasksChargedByTime) {
    struct Caso {
        const char* que;
        std::vector<LineaTarea> tareas;
        const char* condicion;
        bool exentas;
        double total, neto, sinIva, ivaTasa1;
        const char* alicuota;
    };
    const Caso casos[] = {
        // 1500 net, 315 IVA, 157.5 surcharge (half the rate) for condition "2".
        {"1:30 at 1000", {{"1:30", "", "1000", ""}}, "2", false, 1972.5, 1500, 1500, 315, "21.00"},
        {"1:30, condition 1", {{"1:30", "", "1000", ""}}, "1", false, 1815, 1500, 1500, 315, "21.00"},
        // No time: no net, the price taxed at the company rate.
        {"empty time", {{"", "", "1000", ""}}, "1", false, 210, 0, 0, 210, "21.00"},
        {"empty time, condition 2", {{"", "", "1000", ""}}, "2", false, 315, 0, 0, 210, "21.00"},
        {"own rate 10.5", {{"2:00", "", "100", "10.5"}}, "1", false, 221, 200, 200, 21, "10.50"},
        // Exempt with a rate of its own: flagged, but in no slot.
        {"exempt, own rate", {{"1:00", "1", "1000", "10.5"}}, "2", false, 1000, 1000, 1000, 0, "0.00"},
        {"whole grid exempt", {{"1:00", "", "1000", ""}}, "2", true, 1000, 1000, 1000, 0, "0.00"},
        {"no price", {{"1:00", "", "0", ""}}, "2", false, 0, 0, 0, 0, "0.00"},
        {"header only", {}, "2", false, 0, 0, 0, 0, "0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        clsTotales t;
        auto tareas = Tareas(c.tareas);
        EXPECT_EQ(t.ObtieneImporte(tareas.get(), nullptr, nullptr, c.condicion, "A", "", "", c.exentas), C(c.total));
        EXPECT_EQ(t.mServiciosSinIVA, C(c.sinIva));
        EXPECT_EQ(t.mAlicIVA, Texto(c.alicuota));
        EXPECT_EQ(t.ObtieneImporteNeto(tareas.get(), nullptr, nullptr, c.condicion, "A", "", "", c.exentas), C(c.neto));

        TotalesEnCurso w;
        vouchers::ArgsTotalizar a;
        a.MSFlexGrid1 = tareas.get();
        a.ExIvaServicios = c.exentas;
        vouchers::SumaTareas(t, a, w);
        EXPECT_EQ(w.TotIVATasa1, C(c.ivaTasa1));
        const bool tasaPropia = !c.tareas.empty() && !c.tareas[0].tasa.empty();
        EXPECT_EQ(w.TieneTasaIVADiferencial, tasaPropia);
    }
}

TEST_P(TotalesDeGrillas, ArticlesAtFinalPricesAndRoundings) {
    struct Caso {
        const char* que;
        std::vector<LineaArticulo> lineas;
        const char* letra;
        const char* tc;
        bool netos;  // "PreciosFinalesNeto"
        double total, neto, sinIva, ivaInsumos;
    };
    const LineaArticulo final121{"1", "100.01", "121"};
    LineaArticulo conDescuento = final121;
    conDescuento.descuento = "10";
    auto redondeada = [](const char* d, const char* exento = "") {
        LineaArticulo a{"1", "100", "121"};
        a.redondeo = d;
        a.exento = exento;
        return a;
    };
    const Caso casos[] = {
        // The shown 121 split into 100 + 21; the insumos keep the line as computed.
        {"final price, letter B", {final121}, "B", "FC", false, 121, 100, 100.01, 21.0021},
        {"final price, letter b", {final121}, "b", "FC", false, 121, 100, 100.01, 21.0021},
        {"letter A", {final121}, "A", "FC", false, 121.01, 100.01, 100.01, 21.0021},
        {"with a discount", {conDescuento}, "B", "FC", false, 108.91, 90.009, 90.01, 18.9019},
        {"order voucher", {final121}, "B", "NP", false, 121.01, 100.01, 100.01, 21.0021},
        {"final prices are nets", {final121}, "B", "FC", true, 121.01, 100.01, 100.01, 21.0021},
        // Negative roundings stay out of both nets.
        {"roundings -0.01 -0.02", {redondeada("-0.01"), redondeada("-0.02")}, "A", "FC", false, 242, 200, 199.97, 42},
        {"roundings +0.03 taxed", {redondeada("0.01"), redondeada("0.02")}, "A", "FC", false, 242.03, 200.03, 200.03,
         42},
        {"roundings +0.03 exempt", {redondeada("0.01", "1"), redondeada("0.02", "1")}, "A", "FC", false, 200.03, 200.03,
         200.03, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Configura("PreciosFinalesNeto", c.netos ? "SI" : "NO");
        clsTotales t;
        t.mTc = c.tc;
        auto arts = Articulos(c.lineas);
        EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", c.letra), C(c.total));
        EXPECT_EQ(t.mRepuestosSinIVA, C(c.sinIva));
        EXPECT_EQ(t.mImporteIVAInsumos, C(c.ivaInsumos));
        EXPECT_EQ(t.mTotalDebitos, t.mTotal);
        EXPECT_EQ(t.ObtieneImporteNeto(nullptr, arts.get(), nullptr, "1", c.letra), C(c.neto));
    }
}

TEST_P(TotalesDeGrillas, ArticleTaxesAndUnitTotals) {
    LineaArticulo a{"2", "100", "121"};
    a.impuestos = "5";
    a.itc = "1.5";
    a.m3 = "0.25";
    a.bultos = "1";
    a.kilos = "12.5";
    LineaArticulo b{"3", "10", "12.1"};
    b.m3 = "0.5";
    b.bultos = "2";
    b.kilos = "3";
    auto arts = Articulos({a, b});
    {
        clsTotales t;
        // 230 net, 48.3 IVA, 10 internal taxes, 3 ITC.
        EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), C(291.3));
        // The columns as they stand, not times the quantity.
        EXPECT_EQ(t.mTotalM3, C(0.75));
        EXPECT_EQ(t.mTotalBL, C(3));
        EXPECT_EQ(t.mTotalKG, C(15.5));
    }
    session::gUnidadMedidaM3.clear();
    session::gUnidadMedidaBL.clear();
    session::gUnidadMedidaKG.clear();
    clsTotales t;
    t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A");
    EXPECT_EQ(t.mTotalM3, Currency());
    EXPECT_EQ(t.mTotalBL, C(5));  // without a package unit: the quantities
    EXPECT_EQ(t.mTotalKG, Currency());
}

TEST_P(TotalesDeGrillas, OtherConceptsPerceptionAndSurchargeRows) {
    struct Caso {
        const char* que;
        std::vector<LineaConcepto> filas;
        bool exentos;
        double total, neto, sinIva, recargos, ivaOtros;
        const char* alicuota;
    };
    const Caso casos[] = {
        {"surcharge, no detail", {{"", "500", "4.3.1.01"}}, false, 0, 0, 0, 500, 0, "0.00"},
        {"surcharge with detail", {{"Recargo tarjeta", "500", "4.3.1.01"}}, false, 605, 500, 500, 500, 105, "21.00"},
        {"perception rows", {{"Perc IB", "30", "", "rb"}, {"Perc IVA", "20", "", "RI"}}, false, 50, 0, 0, 0, 0,
         "0.00"},
        {"perception rows, exempt grid", {{"Perc IB", "30", "", "RB"}, {"Perc IVA", "20", "", "RI"}}, true, 50, 0, 0,
         0, 0, "0.00"},
        {"exempt row", {{"Flete", "100", "", "", "-1"}}, false, 100, 100, 100, 0, 0, "0.00"},
        {"exempt grid", {{"Flete", "100"}}, true, 100, 100, 100, 0, 0, "0.00"},
        // A rate of its own takes its slot; the IVA stays at the company rate.
        {"own rate", {{"Flete", "100", "", "", "10.5"}}, false, 121, 100, 100, 0, 21, "10.50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        clsTotales t;
        auto otros = Conceptos(c.filas);
        EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, otros.get(), "1", "A", "", "", false, false, c.exentos), C(c.total));
        EXPECT_EQ(t.mOtrosSinIVA, C(c.sinIva));
        EXPECT_EQ(t.mImporteIVAOtros, C(c.ivaOtros));
        EXPECT_EQ(t.mAlicIVA, Texto(c.alicuota));
        EXPECT_EQ(t.ObtieneImporteNeto(nullptr, nullptr, otros.get(), "1", "A", "", "", false, false, c.exentos),
                  C(c.neto));

        TotalesEnCurso w;
        vouchers::ArgsTotalizar a;
        a.MSFlexGrid3 = otros.get();
        a.ExIvaOtros = c.exentos;
        vouchers::SumaOtrosConceptos(t, a, w);
        EXPECT_EQ(w.TotRecargos, C(c.recargos));
    }
}

TEST_P(TotalesDeGrillas, SurchargeAccountByDefault) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CtaRecargo'");
    session::ReiniciaConfiguracion();
    clsTotales t;
    auto otros = Conceptos({{"", "70", "43101"}, {"", "30", "4.3.1.01"}});
    TotalesEnCurso w;
    vouchers::ArgsTotalizar a;
    a.MSFlexGrid3 = otros.get();
    vouchers::SumaOtrosConceptos(t, a, w);
    EXPECT_EQ(w.TotRecargos, C(70));
}

// The caller's waiting events run once per totalization, before the task
// lines are read (what they change is in the total), never once per line.
TEST_P(TotalesDeGrillas, TheCallersEventsRunOnceBeforeTheTasks) {
    auto tareas = Tareas({{"1:00", "", "100", ""}, {"1:00", "", "100", ""}, {"1:00", "", "100", ""}});
    int corridas = 0;
    auto eventos = [&] {
        ++corridas;
        tareas->SetTextMatrix(1, 6, Texto("200"));
    };
    clsTotales t;
    t.Totalizar(tareas.get(), nullptr, nullptr, "1", "A", false, false, false, true, "NOENVIADO", "", true, "", "",
                nullptr, "", "", false, eventos);
    EXPECT_EQ(corridas, 1);
    EXPECT_EQ(t.mTotal, C(400 * 1.21));
    // Without a routine nothing runs, and the scan is the same.
    t.Totalizar(tareas.get(), nullptr, nullptr, "1", "A", false, false, false, true, "NOENVIADO", "", true);
    EXPECT_EQ(t.mTotal, C(400 * 1.21));
    EXPECT_EQ(corridas, 1);
}

TEST_P(TotalesDeGrillas, RateSlotsInTheOrderMet) {
    clsTotales t;
    auto tareas = Tareas({{"1:00", "", "100", "21"}});
    auto arts = Articulos({{"1", "100", "", "10.5"}, {"1", "100", "", "27"}, {"1", "100", "", "2.5"},
                               {"1", "200", "", "10.5"}});
    TotalesEnCurso w;
    vouchers::ArgsTotalizar a;
    a.MSFlexGrid1 = tareas.get();
    a.MSFlexGrid2 = arts.get();
    vouchers::SumaTareas(t, a, w);
    vouchers::SumaArticulos(t, a, w);
    EXPECT_EQ(w.AlicuotaTasa1, 21.0f);
    EXPECT_EQ(w.AlicuotaTasa2, 10.5f);
    EXPECT_EQ(w.AlicuotaTasa3, 27.0f);
    EXPECT_EQ(w.TotIVATasa1, C(21));
    EXPECT_EQ(w.TotIVATasa2, C(31.5));
    EXPECT_EQ(w.TotNetoTasa2, C(300));
    EXPECT_EQ(w.TotIVATasa3, C(27));
    // The line at 2.5 is in the voucher's IVA and net, in no slot.
    EXPECT_EQ(w.TotIVA, C(21 + 31.5 + 27 + 2.5));
    EXPECT_EQ(w.TotNetoGravado, C(600));
    EXPECT_EQ(w.TotNetoTasa1 + w.TotNetoTasa2 + w.TotNetoTasa3, C(500));
    EXPECT_TRUE(w.TieneTasaIVADiferencial);
}

TEST_P(TotalesDeGrillas, AbsentAndEmptyGridsInTotalsOnlyMode) {
    clsTotales t;
    t.mTotalM3 = t.mTotalBL = t.mTotalKG = C(7);
    t.mTotalCobrarComanda = C(55);
    t.mImporteIVAInsumos = t.mImporteIVAOtros = C(3);
    t.mPorcentajeRetIB = C(2);
    GrillaMemoria vacia(1, 100);
    for (GrillaMemoria* g : {static_cast<GrillaMemoria*>(nullptr), &vacia}) {
        SCOPED_TRACE(g ? "header only" : "absent");
        // Totals-only wins over card mode.
        t.Totalizar(g, g, g, "1", "A", false, false, false, false, "NOENVIADO", "", true, "", "", nullptr, "", "", true);
        for (const Currency* m : {&t.mTotal, &t.mTotalDebitos, &t.mServiciosSinIVA, &t.mRepuestosSinIVA,
                                  &t.mOtrosSinIVA, &t.mNetoGravado, &t.mNetoNoGravado, &t.mTotalM3, &t.mTotalBL,
                                  &t.mTotalKG, &t.mImporteIVAInsumos, &t.mImporteIVAOtros, &t.mPorcentajeRetIB})
            EXPECT_EQ(*m, Currency());
        EXPECT_EQ(t.mAlicIVA, Texto("0.00"));
        EXPECT_EQ(t.mTotalCobrarComanda, C(55));
    }
    // The holder made for the call stays, hidden, with the customer's condition.
    ASSERT_TRUE(t.TieneFrmMvVTotales());
    EXPECT_EQ(t.FrmMvVTotales().pCondicionIVA(), "1");
    EXPECT_EQ(guion_->Hechos(), 1);
}

TEST_P(TotalesDeGrillas, Perceptions) {
    struct Caso {
        const char* que;
        bool finales, finalesPerc, proveedores;
        const char *idIVA, *idIB, *sucursal, *online;
        double neto, iva, recargos, filasRI, filasRB;
        float tasa1, tasa2;
        // The rows: IVA 3 % over 1000 not excluded and gross income 2.5 % over 500 unless changed.
        double ivaPorc, ivaMin;
        const char* excluir;
        double ibPorc, ibMin;
        const char *agenteIVA, *agenteIB;
        double total, netoDespues, ivaDespues, percIVA, percIB, porcIVA, porcIB;
    };
    const Caso casos[] = {
        // Nothing computed or rounded for a purchase voucher.
        {"purchase voucher", false, false, true, "1", "2", "", "", 10000, 2100, 0, 7.1234, 0, 21, 0, 3, 0, "0", 2.5,
         500, "SI", "SI", 12100, 10000, 2100, 7.1234, 0, 0, 0},
        {"3 % of 10000", false, false, false, "1", "", "", "", 10000, 2100, 0, 0, 0, 21, 0, 3, 0, "0", 2.5, 500, "SI",
         "SI", 12100, 10000, 2100, 300, 0, 3, 0},
        {"minimum 10000, an RI row", false, false, false, "1", "", "", "", 10000, 2100, 0, 50, 0, 21, 0, 3, 10000, "0",
         2.5, 500, "SI", "SI", 12100, 10000, 2100, 0, 0, 0, 0},
        {"surcharge row of 500", false, false, false, "1", "2", "", "", 10000, 2100, 500, 0, 0, 21, 0, 3, 0, "0", 2.5,
         500, "SI", "SI", 12100, 10000, 2100, 285, 237.5, 3, 2.5},
        {"IVA perception excluded", false, false, false, "1", "", "", "", 10000, 2100, 0, 0, 0, 21, 0, 3, 1000, "1", 2.5,
         500, "SI", "SI", 12100, 10000, 2100, 0, 0, 3, 0},
        {"code without row", false, false, false, "9", "8", "", "", 10000, 2100, 0, 50, 40, 21, 0, 3, 1000, "0", 2.5,
         500, "SI", "SI", 12100, 10000, 2100, 50, 40, 0, 0},
        {"codes with apostrophes", false, false, false, "'1", "2'", "", "", 10000, 2100, 0, 50, 40, 21, 0, 3, 1000, "0",
         2.5, 500, "SI", "SI", 12100, 10000, 2100, 50, 40, 0, 0},
        // 1240 at final prices: 1000 net, 210 IVA, 30 perception.
        {"final prices 1240", true, false, false, "1", "", "", "", 1024.7934, 215.2066, 0, 0, 0, 21, 0, 3, 1000, "0",
         2.5, 500, "SI", "SI", 1240, 1000, 210, 30, 0, 3, 0},
        {"final prices, two rates", true, false, false, "1", "", "", "", 10000, 2100, 0, 0, 0, 21, 10.5, 3, 1000, "0",
         2.5, 500, "SI", "SI", 12100, 10000, 2100, 300, 0, 3, 0},
        {"final prices, percentage 0", true, false, false, "1", "", "", "", 1024.7934, 215.2066, 0, 50, 0, 21, 0, 0, 0,
         "0", 2.5, 500, "SI", "SI", 1240, 1024.7934, 215.2066, 0, 0, 0, 0},
        {"online percentage 2.5 over 3", false, false, false, "", "2", "", "2.5", 10000, 2100, 0, 0, 0, 21, 0, 3, 0,
         "0", 3, 500, "SI", "SI", 12100, 10000, 2100, 0, 250, 0, 2.5},
        {"table percentage 3", false, false, false, "", "2", "", "", 10000, 2100, 0, 0, 0, 21, 0, 3, 0, "0", 3, 500,
         "SI", "SI", 12100, 10000, 2100, 0, 300, 0, 3},
        // Branch "1" is point of sale "0001": the final prices hold the perception already.
        {"branch 1 against 0001", false, true, false, "", "2", "1", "", 1020.6478, 214.3522, 0, 0, 0, 21, 0, 3, 0, "0",
         2.5, 500, "SI", "SI", 1235, 1020.6478, 214.3522, 0, 25.52, 0, 2.5},
        {"branch 2 against 0001", false, true, false, "", "2", "2", "", 1020.6478, 214.3522, 0, 0, 0, 21, 0, 3, 0, "0",
         2.5, 500, "SI", "SI", 1235, 1000, 210, 0, 25, 0, 2.5},
        {"not an income-tax agent", false, false, false, "1", "2", "", "", 10000, 2100, 0, 50, 40, 21, 0, 3, 0, "0", 2.5,
         500, "NO", "SI", 12100, 10000, 2100, 50, 290, 0, 2.5},
        {"not a perception agent", false, false, false, "1", "2", "", "", 10000, 2100, 0, 50, 40, 21, 0, 3, 0, "0", 2.5,
         500, "SI", "NO", 12100, 10000, 2100, 350, 40, 3, 0},
        // Without a row of its own the gross-income minimum is the IVA row's.
        {"gross-income minimum from the IVA row", false, false, false, "1", "9", "", "", 10000, 2100, 0, 0, 40, 21, 0,
         3, 20000, "0", 2.5, 500, "SI", "SI", 12100, 10000, 2100, 0, 0, 0, 0},
        // A credit: the IVA minimum compares absolute values, the other keeps the sign.
        {"credit", false, false, false, "1", "2", "", "", -10000, -2100, 0, 0, 0, 21, 0, 3, 1000, "0", 2.5, 500, "SI",
         "SI", -12100, -10000, -2100, -300, 0, 3, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Configura("PreciosFinales", c.finales ? "SI" : "NO");
        Configura("PreciosFinalesPerc", c.finalesPerc ? "SI" : "NO");
        Configura("AGENTEDERETENCIONGAN", c.agenteIVA);
        Configura("AGENTEDERETENCION", c.agenteIB);
        Ejecuta("UPDATE V_Ta_Percepcion SET Percepcion = " + std::to_string(c.ivaPorc) +
                ", MinimoNoImponible = " + std::to_string(c.ivaMin) + ", CIVA_Excluir3 = " + Lit(c.excluir) +
                " WHERE IdPercepcion = '   1'");
        Ejecuta("UPDATE V_Ta_Percepcion SET Percepcion = " + std::to_string(c.ibPorc) +
                ", MinimoNoImponible = " + std::to_string(c.ibMin) + " WHERE IdPercepcion = '   2'");
        vouchers::gPercepcionIBOnLine = Celda(c.online);
        clsTotales t;
        t.mEsProveedores = c.proveedores;
        TotalesEnCurso w;
        w.TotNetoGravado = C(c.neto);
        w.TotIVA = C(c.iva);
        w.TotRecargos = C(c.recargos);
        w.TotPercepcionIVA = C(c.filasRI);
        w.TotPercepcionIBrutos = C(c.filasRB);
        w.AlicuotaTasa1 = c.tasa1;
        w.AlicuotaTasa2 = c.tasa2;
        vouchers::ArgsTotalizar a;
        a.IdPercIVA = c.idIVA;
        a.IDPercIB = c.idIB;
        a.Sucursal = c.sucursal;
        vouchers::CalculaPercepciones(t, a, w);
        EXPECT_EQ(t.mTotal, C(c.total));
        EXPECT_EQ(w.TotNetoGravado, C(c.netoDespues));
        EXPECT_EQ(w.TotIVA, C(c.ivaDespues));
        EXPECT_EQ(w.TotPercepcionIVA, C(c.percIVA));
        EXPECT_EQ(w.TotPercepcionIBrutos, C(c.percIB));
        EXPECT_EQ(t.mPorcentajeRetIVA, C(c.porcIVA));
        EXPECT_EQ(t.mPorcentajeRetIB, C(c.porcIB));
        if (c.netoDespues != c.neto) {
            // A split files the whole at the company rate.
            EXPECT_EQ(w.TotNetoTasa1, w.TotNetoGravado);
            EXPECT_EQ(w.TotIVATasa1, w.TotIVA);
            EXPECT_EQ(w.TotParcial, w.TotNetoGravado);
        }
    }
}

TEST_P(TotalesDeGrillas, PerceptionsInTheVoucherTotal) {
    Ejecuta("UPDATE V_Ta_Percepcion SET MinimoNoImponible = 0");
    clsTotales t;
    auto arts = Articulos({{"100", "100", "121"}});
    auto otros = Conceptos({{"Perc IVA", "12.5", "", "RI"}});
    // 10000 net, 2100 IVA, 300 + 12.5 IVA perception, 250 gross income.
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), otros.get(), "1", "A", "2", "1"), C(12662.5));
    EXPECT_EQ(t.mPorcentajeRetIVA, C(3));
    EXPECT_EQ(t.mPorcentajeRetIB, C(2.5));
    EXPECT_EQ(t.ObtieneImporteNeto(nullptr, arts.get(), otros.get(), "1", "A", "2", "1"), C(10000));
    EXPECT_EQ(t.mTotalDebitos, C(12662.5));
}

TEST_P(TotalesDeGrillas, AFailingStepByTheOperatorsAnswer) {
    // A quantity whose amount leaves the currency range fails the article scan.
    auto arts = Articulos({{"900000000000", "100000", "121000"}});
    auto otros = Conceptos({{"Flete", "100"}});
    auto totaliza = [&](clsTotales& t) { return t.ObtieneImporte(nullptr, arts.get(), otros.get(), "1", "A"); };

    // Leaving: the members keep what was written before the error, and the
    // totals say they are not whole.
    {
        clsTotales t;
        t.mTotal = C(77);
        t.mImporteIVAOtros = C(5);
        op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("Artículos, línea 1: el importe de la línea está fuera");
        EXPECT_EQ(totaliza(t), Currency());
        EXPECT_EQ(t.mTotal, C(77));
        EXPECT_EQ(t.mImporteIVAOtros, Currency());
        EXPECT_TRUE(t.mTotalIncompleto);
    }
    // Ignoring leaves too: going on would total the concept alone (121) as if
    // it were the voucher.
    {
        clsTotales t;
        op_.AnswerMsgBox(platform::ui::vbIgnore);
        EXPECT_EQ(totaliza(t), Currency());
        EXPECT_EQ(t.mImporteIVAOtros, Currency());
        EXPECT_TRUE(t.mTotalIncompleto);
    }
    // Retrying runs the failing step again, asking again.
    {
        clsTotales t;
        t.mTotal = C(77);
        op_.AnswerMsgBox(platform::ui::vbRetry);
        op_.AnswerMsgBox(platform::ui::vbAbort);
        EXPECT_EQ(totaliza(t), Currency());
        EXPECT_EQ(t.mTotal, C(77));
        EXPECT_TRUE(t.mTotalIncompleto);
    }
    // A whole voucher clears the mark.
    {
        clsTotales t;
        t.mTotalIncompleto = true;
        EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, otros.get(), "1", "A"), C(121));
        EXPECT_FALSE(t.mTotalIncompleto);
    }
}

// A perception that fails (its rate takes the amount out of range) leaves
// mTotal at the total before perceptions; neither amount is handed on as the
// voucher's.
TEST_P(TotalesDeGrillas, APerceptionThatFailsGivesNoTotal) {
    Ejecuta("UPDATE V_Ta_Percepcion SET MinimoNoImponible = 0");
    Ejecuta("UPDATE V_Ta_Percepcion SET Percepcion = 900000000000000 WHERE IdPercepcion = '   1'");
    auto arts = Articulos({{"100", "100", "121"}});
    clsTotales t;
    t.mNetoGravado = C(3);
    t.mNetoNoGravado = C(4);
    op_.AnswerMsgBox(platform::ui::vbIgnore);
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A", "2", "1"), Currency());
    EXPECT_TRUE(t.mTotalIncompleto);
    EXPECT_EQ(t.mTotal, C(12100));  // 10000 net and 2100 IVA, no perception
    op_.AnswerMsgBox(platform::ui::vbAbort);
    EXPECT_EQ(t.ObtieneImporteNeto(nullptr, arts.get(), nullptr, "1", "A", "2", "1"), Currency());
    EXPECT_TRUE(t.mTotalIncompleto);
    EXPECT_EQ(t.mNetoGravado, C(3));
    EXPECT_EQ(t.mNetoNoGravado, C(4));
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    // Without the IVA perception the voucher is whole again.
    EXPECT_EQ(t.ObtieneImporteNeto(nullptr, arts.get(), nullptr, "1", "A", "2"), C(10000));
    EXPECT_FALSE(t.mTotalIncompleto);
}

// Nothing is kept between calls: each reads the grids as they stand then,
// and a voucher made whole again gives its total again.
TEST_P(TotalesDeGrillas, EachCallReadsTheCellsAsTheyStandThen) {
    auto arts = Articulos({{"1", "100", "121"}, {"1", "100", "121"}});
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), C(242));
    arts->SetTextMatrix(2, 8, "3");
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), C(484));
    EXPECT_EQ(t.ObtieneImporteNeto(nullptr, arts.get(), nullptr, "1", "A"), C(400));
    arts->SetTextMatrix(2, 20, Celda("50.5"));
    EXPECT_EQ(t.ObtieneImporteNeto(nullptr, arts.get(), nullptr, "1", "A"), C(251.5));
    arts->SetTextMatrix(2, 8, "x");
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("\"x\" no es un número");
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), Currency());
    EXPECT_TRUE(t.mTotalIncompleto);
    arts->SetTextMatrix(2, 8, "");
    arts->SetTextMatrix(2, 0, "");  // the line taken out
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), C(121));
    EXPECT_FALSE(t.mTotalIncompleto);
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

// A line whose cell cannot be read, or whose value or amount is out of range,
// is told naming the grid, the line and the column, and no total is handed
// on: before, such a line dropped out (242 became 121) or its amount went in
// silently (a discount of 10^9 % gave a negative total).
TEST_P(TotalesDeGrillas, ALineThatCannotBeReadIsToldAndNoTotalIsHandedOn) {
    struct Caso {
        int columna;
        const char* texto;
        const char* aviso;  // part of the box's text
    };
    const Caso casos[] = {
        {8, "abc", "(13) Artículos, línea 2, columna 8 (Cant.): \"abc\" no es un número."},
        {8, "", "(13) Artículos, línea 2, columna 8 (Cant.): está vacía."},
        {8, "  ", "(13) Artículos, línea 2, columna 8 (Cant.): está vacía."},
        {8, "1e309", "(13) Artículos, línea 2, columna 8 (Cant.): \"1e309\" no es un número."},
        {8, "1.2.3", "(13) Artículos, línea 2, columna 8 (Cant.): \"1.2.3\" no es un número."},
        {8, "99999999999999999", "(6) Artículos, línea 2, columna 8 (Cant.): el valor está fuera de lo que admite"},
        {20, "abc", "(13) Artículos, línea 2, columna 20 (AuxPrecioSinIVA): \"abc\" no es un número."},
        {20, "", "(13) Artículos, línea 2, columna 20 (AuxPrecioSinIVA): está vacía."},
        {20, "99999999999999999", "(6) Artículos, línea 2, columna 20 (AuxPrecioSinIVA): el valor está fuera"},
        {20, "-922337203685477.5808", "(6) Artículos, línea 2, columna 20 (AuxPrecioSinIVA): el valor está fuera"},
        {14, "1000000000", "(6) Artículos, línea 2, columna 14 (% Dto.): 1000000000 no es un porcentaje de -100 a 100."},
        {14, "12ab", "(13) Artículos, línea 2, columna 14 (% Dto.): \"12ab\" no es un número."},
        {36, "1000000000", "(6) Artículos, línea 2, columna 36 (IVA): 1000000000 no es un porcentaje de 0 a 100."},
        {36, "-21", "(6) Artículos, línea 2, columna 36 (IVA): -21 no es un porcentaje de 0 a 100."},
        {17, "x", "(13) Artículos, línea 2, columna 17 (Importe): \"x\" no es un número."},
        {99, "0,0,1", "(13) Artículos, línea 2, columna 99: \"0,0,1\" no es un número."},
        {8, "900000000000", "(6) Artículos, línea 2: el importe de la línea está fuera de lo que admite un importe."},
    };
    for (const auto& answer : {platform::ui::vbIgnore, platform::ui::vbAbort}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.texto) + " in column " + std::to_string(c.columna));
            auto arts = Articulos({{"1", "100", "121"}, {"1", "100", "121"}});
            for (auto [col, titulo] : {std::pair{8, "Cant."}, {14, "% Dto."}, {17, "Importe"}, {20, "AuxPrecioSinIVA"},
                                       {36, "IVA"}})
                arts->SetTextMatrix(0, col, titulo);
            if (c.columna == 8 && std::string(c.texto) == "900000000000") arts->SetTextMatrix(2, 20, "100000");
            arts->SetTextMatrix(2, c.columna, c.texto);
            clsTotales t;
            t.mTotal = C(5);
            op_.AnswerMsgBox(answer).TextContains(c.aviso).Title(" - Totalizar Aviso al operador!!! - 2 ");
            EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), Currency());
            EXPECT_EQ(t.mTotal, C(5));
            EXPECT_TRUE(t.mTotalIncompleto);
            EXPECT_EQ(t.mImporteIVAInsumos, Currency());
            EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        }
    }
    // The two lines read, the voucher is whole; a quantity is read in the
    // station's form: "1.000" is a thousand under a decimal comma.
    auto arts = Articulos({{"1", "100", "121"}, {"1", "100", "121"}});
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), C(242));
    EXPECT_FALSE(t.mTotalIncompleto);
    arts->SetTextMatrix(2, 8, "1.000");
    EXPECT_EQ(t.ObtieneImporte(nullptr, arts.get(), nullptr, "1", "A"), GetParam()[0] == 'C' ? C(242) : C(121121));
}

// The cells of the task and other-concept lines are read the same way.
TEST_P(TotalesDeGrillas, TaskAndConceptCellsThatCannotBeReadAreTold) {
    struct Caso {
        bool tarea;
        int columna;
        const char* texto;
        const char* aviso;
    };
    const Caso casos[] = {
        {true, 6, "", "(13) Tareas, línea 1, columna 6: está vacía."},
        {true, 6, "1O0", "(13) Tareas, línea 1, columna 6: \"1O0\" no es un número."},
        {true, 2, "1:3O", "(13) Tareas, línea 1, columna 2: \"1:3O\" no es un número."},
        {true, 2, "1.5.0", "(13) Tareas, línea 1, columna 2: \"1.5.0\" no es un número."},
        {true, 23, "210", "(6) Tareas, línea 1, columna 23: 210 no es un porcentaje de 0 a 100."},
        {false, 1, "abc", "(13) Otros conceptos, línea 1, columna 1: \"abc\" no es un número."},
        {false, 6, "-2", "(6) Otros conceptos, línea 1, columna 6: -2 no es un porcentaje de 0 a 100."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto tareas = Tareas({{"1:30", "0", "1000", ""}});
        auto otros = Conceptos({{"Flete", "100"}});
        (c.tarea ? *tareas : *otros).SetTextMatrix(1, c.columna, c.texto);
        clsTotales t;
        op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains(c.aviso);
        EXPECT_EQ(t.ObtieneImporte(tareas.get(), nullptr, otros.get(), "1", "A"), Currency());
        EXPECT_TRUE(t.mTotalIncompleto);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    // Read whole: 1500 + 315 and 100 + 21; an exempt concept ("-1") is no rate.
    auto tareas = Tareas({{"1:30", "0", "1000", ""}});
    auto otros = Conceptos({{"Flete", "100", "", "", "-1"}});
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(tareas.get(), nullptr, otros.get(), "1", "A"), C(1915));
    EXPECT_FALSE(t.mTotalIncompleto);
}

// A scan that stops at a line leaves the running totals as they were, so
// that running it again (the operator's retry) counts no line twice.
TEST_P(TotalesDeGrillas, AScanThatStopsLeavesTheRunningTotalsAsTheyWere) {
    clsTotales t;
    vouchers::ArgsTotalizar a;
    auto arts = Articulos({{"1", "100", "121"}, {"abc", "100", "121"}});
    a.MSFlexGrid2 = arts.get();
    TotalesEnCurso w;
    w.TotParcial = C(7);
    EXPECT_THROW(vouchers::SumaArticulos(t, a, w), vb::Error);
    EXPECT_EQ(w.TotParcial, C(7));
    EXPECT_EQ(w.TotIVA, Currency());
    EXPECT_EQ(w.AlicuotaTasa1, 0);
    EXPECT_EQ(t.mImporteIVAInsumos, Currency());
    EXPECT_EQ(t.mTotalBL, Currency());
    arts->SetTextMatrix(2, 8, "1");
    vouchers::SumaArticulos(t, a, w);
    EXPECT_EQ(w.TotParcial, C(207));
    EXPECT_EQ(w.TotIVA, C(42));
    EXPECT_EQ(t.mImporteIVAInsumos, C(42));
}

// Totalizar reads the voucher window's grids as it reads plain tables.
INSTANTIATE_TEST_SUITE_P(Locales, TotalesDeGrillas, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace totalesgrillas
