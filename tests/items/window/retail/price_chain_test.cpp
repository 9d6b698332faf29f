// The retail window's price chain headless, on the demo database in the
// retail configuration (supplier list class 1, sale class 4 "VENTA", two
// article decimals, "piva" 21), in the C and es_AR locales: the worked example
// on the sunflower oil (article 171) with a picture of the price panel, the
// date window of discounts 4 to 6, coefficient and formula policies, a refused
// formula, the frame's modes, the cost, price, tax and margin branches, the
// price from the margin and its two drift cases through the save's sweep, and
// a clerk's walk that changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "session/formatting.h"
#include "support/locales.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace cadenaretailtest {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

const char* const kAceite = "                      171";

class CadenaRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioListaProv", "1"}, {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"},
                 {"CantidadDecimalesArticulos", "2"}, {"piva", "21"}, {"RespetarMKUP", "NO"}})
            Configura(clave, valor);
        Ajusta();
    }
    const char* Locale() const override { return GetParam(); }
    virtual void Ajusta() {}

    // The window with its detail open, as after a code typed.
    FrmMA_ArticulosSuper& Ventana() {
        if (w_) return *w_;
        auto& w = Abre();
        InteriorBase::ModificaPrecios(w) = true;
        w.DetalleOn(true);
        return w;
    }
    // An article loaded, as the code check does.
    FrmMA_ArticulosSuper& Carga(const std::string& codigo = kAceite) {
        return itemstest::CargaRetail(Ventana(), codigo, codigo);
    }
    // The field check of the field bound to a column.
    void Valida(const std::string& columna) { w_->CampoValida(w_->Campo(columna)); }
    // "." in a text becomes the station's decimal sign.
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }
    ado::Currency A(const std::string& columna) const { return items::ventana::Importe(T(columna)); }
    static ado::Currency M(const char* importe) { return ado::Currency::Parse(importe).value(); }
    // Only a list price: the cost the chain gives is that price.
    void SoloLista(const std::string& lista) {
        for (const char* c : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2",
                              "Rec3", "precio2", "precio3", "PorcSeguro", "Impuestos", "FhDtoDesde", "FhDtoHasta",
                              "PoliticaPrecios"})
            Pon(c, "");
        Pon("precio1", D(lista));
    }
    void Politica(const std::string& codigo, const std::string& coeficientes, const std::string& formulas) {
        Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, "
                "CLASE6, CLASE7, CLASE8, FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, "
                "FCLASE8) VALUES ('" + codigo + "', 'prueba', " + coeficientes + ", " + formulas + ")");
    }
    // The save's whole-record check as its steps go: every field with the
    // checks only, stopping at the first refusal, then the final pass on the
    // last field. True when nothing was refused.
    bool Barrido() {
        auto& w = *w_;
        InteriorBase::Grabando(w) = true;
        InteriorBase::HayError(w) = false;
        for (QWidget* campo : w.txtFields) {
            w.CampoValida(campo);
            if (InteriorBase::HayError(w)) break;
        }
        if (!InteriorBase::HayError(w)) {
            InteriorBase::ValidacionFinal(w) = true;
            w.CampoValida(w.txtFields.back());
            InteriorBase::ValidacionFinal(w) = false;
        }
        InteriorBase::Grabando(w) = false;
        return !InteriorBase::HayError(w);
    }
    void Foto(const char* nombre) {
        w_->SSTab1->setCurrentIndex(0);
        w_->SSTab2->setCurrentIndex(1);
        w_->show();
        QApplication::processEvents();
        EXPECT_TRUE(w_->grab().toImage().save(testsupport::CarpetaDeFotos() + nombre, "PNG"));
    }
};

// The oil as stored is what its chain gives: validating a discount again
// changes no amount.
TEST_P(CadenaRetail, ElAceiteCargadoEstaEnLinea) {
    auto& w = Carga();
    Valida("Dto1");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), D("901.32"));
    EXPECT_EQ(A("precio3"), M("10"));
    EXPECT_EQ(T("precio4"), D("1171.72"));
    EXPECT_EQ(T("precio5"), D("1306.91"));
    EXPECT_EQ(T("Utilidad"), D("30.0004"));
    EXPECT_EQ(InteriorRetail::ImporteDescuento(w), M("158.68"));
    EXPECT_EQ(InteriorRetail::ImporteNeto(w), M("841.32"));
    EXPECT_EQ(InteriorRetail::PrecioNeto(w)->text().toStdString(), D("841.32"));
    EXPECT_EQ(InteriorBase::CostoAnterior(w), M("901.32"));
}

// List 1000 less 10 and 5 plus 2, freight 50, insurance 1 %: net 872.10,
// cost 932.10. The price panel's picture.
TEST_P(CadenaRetail, EjemploDelPanelDePrecios) {
    auto& w = Carga();
    Pon("Dto4", "");
    Pon("Rec1", "2");
    Pon("PoliticaPrecios", "");
    Valida("Dto2");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorRetail::ImporteDescuento(w), M("127.9"));
    EXPECT_EQ(InteriorRetail::ImporteNeto(w), M("872.1"));
    EXPECT_EQ(InteriorRetail::PrecioNeto(w)->text().toStdString(), D("872.10"));
    EXPECT_EQ(T("precio3"), D("10.000"));  // the insurance in three decimals
    EXPECT_EQ(T("Costo"), D("932.10"));
    EXPECT_EQ(InteriorBase::CostoAnterior(w), M("932.1"));
    EXPECT_EQ(T("Utilidad"), D("25.7075"));  // 1171.72 over 932.10
    Foto("FrmMA_ArticulosSuper_panel_precios.png");
}

// Discounts 4 to 6 by the date window, the station's date.
TEST_P(CadenaRetail, VentanaDeFechasDeLosDescuentos) {
    const ado::DateTime hoy = ado::DateTime::Now().DatePart();
    auto fecha = [&](int dias) { return ado::DateTime(hoy.Ole() + dias).ToDisplay(); };
    const struct {
        std::string desde, hasta;
        const char* costo;
    } casos[] = {
        {"", "", "900.00"},                     // both empty: in force
        {fecha(0), fecha(0), "900.00"},         // today to today
        {fecha(1), fecha(9), "1000.00"},        // starts tomorrow
        {fecha(5), fecha(-5), "1000.00"},       // reversed
        {fecha(-5), "", "1000.00"},             // one date
    };
    auto& w = Carga();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde + " - " + c.hasta);
        SoloLista("1000");
        Pon("Dto5", "10");
        Pon("FhDtoDesde", c.desde);
        Pon("FhDtoHasta", c.hasta);
        Valida("Dto5");
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("Costo"), D(c.costo));
    }
}

// Coefficients 30 and 45 over the worked example's cost: 1211.73 and
// 1351.545 written with two decimals.
TEST_P(CadenaRetail, PoliticaPorCoeficientes) {
    Politica("CF12", "30, 45, 0, 0, 0, 0, 0, 0", "'', '', '', '', '', '', '', '', ''");
    auto& w = Carga();
    Pon("Dto4", "");
    Pon("Rec1", "2");
    Pon("PoliticaPrecios", "CF12");
    Pon("precio6", "77");
    Valida("Dto1");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), D("932.10"));
    EXPECT_EQ(T("precio1"), D("1211.73"));
    EXPECT_EQ(T("precio2"), session::FmtMoneda(M("1351.545"), 2, false));
    EXPECT_EQ(T("precio6"), "77");
}

// The formulas' worked example, and class 2 computed from class 1 as written.
TEST_P(CadenaRetail, PoliticaPorFormulas) {
    Politica("FW01", "0, 0, 0, 0, 0, 0, 0, 0", "'<COSTO>', '<COSTO>%+30', '<CLASE1>%+<IVA>', '', '', '', '', '', ''");
    Politica("FW02", "0, 0, 0, 0, 0, 0, 0, 0", "'<COSTO>', '<KILOS>', '<CLASE1>*2', '', '', '', '', '', ''");
    auto& w = Carga();
    SoloLista("100");
    Pon("TasaIVA", "21");
    Pon("PoliticaPrecios", "FW01");
    Valida("PorcSeguro");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), D("100.00"));
    EXPECT_EQ(T("precio1"), D("130.00"));
    EXPECT_EQ(T("precio2"), D("157.30"));
    EXPECT_EQ(T("precio3"), D("0.000"));  // the insurance in three decimals
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(T("precio" + std::to_string(k)), D("0.00")) << k;

    SoloLista("100");
    Pon("Kilos", D("10.004"));
    Pon("PoliticaPrecios", "FW02");
    Valida("PorcSeguro");
    EXPECT_EQ(T("precio1"), D("10.00"));
    EXPECT_EQ(T("precio2"), D("20.00"));
}

// The demo's formula policy on the oil with only Dto1 10: <COSTO> keeps the
// cost, the list discount comes off once.
TEST_P(CadenaRetail, FormulasConDescuentoDeLista) {
    auto& w = Carga();
    for (const char* c : {"Dto2", "Dto4", "Rec1"}) Pon(c, "");
    Pon("PoliticaPrecios", "F040");
    Valida("Dto1");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorRetail::ImporteDescuento(w), M("100"));
    EXPECT_EQ(T("Costo"), D("960.00"));  // 900 net, 50 freight, 10 insurance
    EXPECT_EQ(T("precio1"), D("1000.00"));
    EXPECT_EQ(T("precio4"), D("1248.00"));
    EXPECT_EQ(T("precio5"), D("1510.08"));
    EXPECT_EQ(T("Utilidad"), D("30.00"));
}

// A refused formula: every field as before, the evaluator's message in one
// box, the check failed; the save's final pass fails with it.
TEST_P(CadenaRetail, FormulaRechazada) {
    Politica("FBAD", "0, 0, 0, 0, 0, 0, 0, 0", "'<COSTO>', '<CLASE1>', '<COSTO>', '<COSTO>/0', '', '', '', '', ''");
    auto& w = Carga();
    Pon("PoliticaPrecios", "FBAD");
    Pon("PorcSeguro", "3");
    const std::vector<std::string> columnas = {"Costo", "precio1", "precio2", "precio3", "precio4",
                                               "precio5", "PorcSeguro", "Utilidad"};
    std::vector<std::string> antes;
    for (const auto& c : columnas) antes.push_back(T(c));
    const QString neto = InteriorRetail::PrecioNeto(w)->text();
    op_.AnswerMsgBox(1).TextContains("FCLASE3").Title("Aviso al operador...");
    Valida("PorcSeguro");
    EXPECT_TRUE(InteriorBase::HayError(w));
    for (size_t i = 0; i < columnas.size(); ++i) EXPECT_EQ(T(columnas[i]), antes[i]) << columnas[i];
    EXPECT_EQ(InteriorRetail::PrecioNeto(w)->text(), neto);
    EXPECT_THAT(op_.Asked(), testing::SizeIs(1));
    EXPECT_THAT(op_.Asked()[0].text, testing::HasSubstr("división por cero"));

    op_.AnswerMsgBox(1).TextContains("FCLASE3");
    EXPECT_FALSE(Barrido());
}

// The frame's modes on a cost typed for an article with a policy: which of
// the two blocks run.
TEST_P(CadenaRetail, ModosDelMarco) {
    const struct {
        bool grabando, final;
        bool precios, margen;  // the blocks that ran
    } casos[] = {
        {false, false, true, true},   // interactive
        {true, false, false, false},  // the save's sweep
        {true, true, true, true},     // the final pass (and the cost's own blocks)
    };
    auto& w = Carga();
    Pon("PoliticaPrecios", "C345");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.grabando) + std::to_string(c.final));
        Pon("Costo", "500");
        Pon("Utilidad", "7");
        InteriorBase::CostoAnterior(w) = ado::Currency();
        InteriorBase::Grabando(w) = c.grabando;
        InteriorBase::ValidacionFinal(w) = c.final;
        Valida("Costo");
        InteriorBase::Grabando(w) = InteriorBase::ValidacionFinal(w) = false;
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("Costo"), c.precios ? D("901.32") : D("500.00"));
        EXPECT_EQ(T("Utilidad"), c.margen ? (c.precios ? D("30.0004") : "") : "7");
        EXPECT_EQ(InteriorBase::CostoAnterior(w), M("500"));  // the cost typed, in every mode
    }
    // The final pass on the last field, which has no branch, runs both blocks.
    Pon("Costo", "500");
    Pon("Utilidad", "7");
    InteriorBase::Grabando(w) = InteriorBase::ValidacionFinal(w) = true;
    w.CampoValida(w.txtFields.back());
    InteriorBase::Grabando(w) = InteriorBase::ValidacionFinal(w) = false;
    EXPECT_EQ(T("Costo"), D("901.32"));
    EXPECT_EQ(T("Utilidad"), D("30.0004"));
}

// Names ignore case: the field bound to "precio1" runs the class-price branch.
// The sale-grid editor never reaches the branches nor the final pass.
TEST_P(CadenaRetail, DespachoYEditorDeLaGrilla) {
    auto& w = Carga();
    ASSERT_EQ(items::DataFieldDe(w.Campo("PRECIO1")), "precio1");
    SoloLista("800");
    Valida("PRECIO1");
    EXPECT_EQ(T("Costo"), D("800.00"));

    Pon("precio1", "500");
    InteriorRetail::txtEditV(w)->setProperty("DataField", "precio1");
    InteriorRetail::txtEditV(w)->setText("500");
    InteriorBase::Grabando(w) = InteriorBase::ValidacionFinal(w) = true;
    w.CampoValida(InteriorRetail::txtEditV(w));
    InteriorBase::Grabando(w) = InteriorBase::ValidacionFinal(w) = false;
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), D("800.00"));
}

// One box per refusal; an empty discount runs nothing.
TEST_P(CadenaRetail, DescuentoNoNumerico) {
    auto& w = Carga();
    Pon("Dto3", "abc");
    Pon("Costo", "1");
    op_.AnswerMsgBox(1).Text("Descuento 3: \"abc\" no es un número.").Title("Aviso al operador...");
    Valida("Dto3");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_THAT(op_.Asked(), testing::SizeIs(1));
    EXPECT_EQ(T("Dto3"), "abc");
    EXPECT_EQ(T("Costo"), "1");
    Pon("Dto3", "");
    Valida("Dto3");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), "1");
    // The save's sweep stops at the refused discount.
    Pon("Dto3", "abc");
    op_.AnswerMsgBox(1).Text("Descuento 3: \"abc\" no es un número.");
    EXPECT_FALSE(Barrido());
}

// A price typed as a percentage over cost; the malformed ones are refused
// with their text kept.
TEST_P(CadenaRetail, PrecioPorPorcentaje) {
    auto& w = Carga();
    SoloLista("100");
    Valida("precio1");
    ASSERT_EQ(T("Costo"), D("100.00"));
    Pon("precio5", "20%");
    Valida("precio5");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("precio5"), D("120.00"));

    const struct {
        const char* texto;
        const char* mensaje;
    } malos[] = {{"20%5", " El porcentaje debe ir al final del precio (por ejemplo 25%)"},
                 {"%", " Debe informar un porcentaje distinto de 0 antes del % (por ejemplo 25%)"}};
    for (const auto& m : malos) {
        Pon("precio5", m.texto);
        op_.AnswerMsgBox(1).Text(m.mensaje);
        Valida("precio5");
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_EQ(T("precio5"), m.texto);
    }
    SoloLista("0");
    Valida("precio1");
    Pon("precio5", "20%");
    op_.AnswerMsgBox(1).Text(" Debe informar el Costo para calcular el precio por porcentaje");
    Valida("precio5");
    EXPECT_TRUE(InteriorBase::HayError(w));

    // 15 % of internal taxes over a cost of 200.
    SoloLista("200");
    Valida("precio1");
    Pon("Impuestos", "15%");
    Valida("Impuestos");
    EXPECT_EQ(T("Impuestos"), D("230.00"));
    EXPECT_EQ(T("Costo"), D("430.00"));
}

class CadenaRetailClase2ConIva : public CadenaRetail {
    void Ajusta() override { Configura("Clase2ConIVA", "SI"); }
};

// Class 1 from class 2 with VAT: the article's rate, else "piva".
TEST_P(CadenaRetailClase2ConIva, Clase1DesdeClase2) {
    const struct {
        const char* tasa;
        const char* precio2;
        const char* precio1;
    } casos[] = {{"21", "121", "100.00"}, {"0", "121", "100.00"}, {"10.5", "110.5", "100.00"}, {"21", "0", "55"}};
    auto& w = Carga();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.precio2);
        Pon("precio1", "55");
        Pon("TasaIVA", D(c.tasa));
        Pon("precio2", D(c.precio2));
        Valida("precio2");
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("precio1"), D(c.precio1));
    }
}

// The margin of the sale class after a price: cost 80 and 100 give 25, cost 0
// gives 100; a price of 0 gives no margin (the last one stays: never 0 from
// nothing, never -100 %); a price of another class leaves the margin.
TEST_P(CadenaRetail, MargenDeLaClaseDeVenta) {
    const struct {
        const char* costo;
        const char* precio;
        const char* margen;
    } casos[] = {{"80", "100", "25.00"}, {"0", "100", "100.00"}, {"0", "0", "100.00"}, {"80", "0", "100.00"}};
    auto& w = Carga();
    for (const auto& c : casos) {
        SoloLista(c.costo);
        Pon("precio4", c.precio);
        Valida("precio4");
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("Utilidad"), D(c.margen)) << c.costo << " " << c.precio;
    }
    Pon("Utilidad", "9");
    Pon("precio6", "300");
    Valida("precio6");
    EXPECT_EQ(T("Utilidad"), "9");
}

// The margin field's check: the sale-class price from cost and margin.
TEST_P(CadenaRetail, PrecioDesdeElMargen) {
    const struct {
        const char* costo;
        const char* margen;
        const char* precio;
        const char* queda;
    } casos[] = {{"100", "0", "150", "100.00"}, {"100", "21", "50", "121.00"}, {"80", "25", "", "100.00"},
                 {"100", "-10", "", "90.00"}};
    Carga();
    for (const auto& c : casos) {
        Pon("Costo", c.costo);
        Pon("Utilidad", c.margen);
        Pon("precio4", c.precio);
        Valida("Utilidad");
        EXPECT_EQ(T("precio4"), D(c.queda)) << c.costo << " " << c.margen;
    }
}

class CadenaRetailRespetaMarkup : public CadenaRetail {
    void Ajusta() override { Configura("RespetarMKUP", "SI"); }
};

// "RespetarMKUP" does not reach the margin field: it holds a percentage.
TEST_P(CadenaRetailRespetaMarkup, ElMargenSigueEnPorcentaje) {
    auto& w = Carga();
    ASSERT_TRUE(InteriorRetail::RespetarMKUP(w));
    Pon("Utilidad", "30");
    Valida("precio4");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Utilidad"), D("30.0004"));
}

class CadenaRetailSinVenta : public CadenaRetail {
    void Ajusta() override { Configura("ClasePrecioVenta", ""); }
};

TEST_P(CadenaRetailSinVenta, ElMargenNoCambiaNada) {
    Carga();
    Pon("Costo", "100");
    Pon("Utilidad", "21");
    Pon("precio4", "50");
    Valida("Utilidad");
    EXPECT_EQ(T("precio4"), "50");
}

// The two drifts the margin field caused on every save: a margin rounded from
// the price, and a price at cost 0. Both prices stay through the sweep.
TEST_P(CadenaRetail, ElBarridoNoMueveElPrecioDeVenta) {
    const struct {
        const char* lista;
        const char* precio;
    } casos[] = {{"30000", "70001"}, {"0", "100"}};
    auto& w = Carga();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.precio);
        SoloLista(c.lista);
        Pon("precio4", c.precio);
        Valida("precio4");  // the margin the price gives
        ASSERT_FALSE(InteriorBase::HayError(w));
        EXPECT_TRUE(Barrido());
        EXPECT_EQ(A("precio4"), M(c.precio));
    }
}

// A chain edit whose branch leaves the margin as it was (insurance, list
// price, freight, taxes): the sale price that the sweep takes from the margin
// shows at the check already, so the sweep moves neither price nor margin; a
// class-4 policy price stays the policy's, with its margin.
TEST_P(CadenaRetail, LaVentaAlMargenSeVeAntesDelBarrido) {
    Politica("CV45", "0, 0, 0, 45, 0, 0, 0, 0", "'', '', '', '', '', '', '', '', ''");
    const struct {
        const char* campo;
        const char* valor;
        const char* politica;
        const char* venta;
    } casos[] = {{"PorcSeguro", "5", "", "1470.00"},     {"precio1", "1100", "", "1540.00"},
                 {"precio2", "30", "", "1442.00"},       {"Impuestos", "12.5", "", "1417.50"},
                 {"PorcSeguro", "5", "CV45", "1522.50"}};
    auto& w = Carga();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.politica);
        SoloLista("1000");
        Pon("PoliticaPrecios", c.politica);
        Pon("precio4", "1400");
        Pon("Utilidad", "40");
        Pon(c.campo, D(c.valor));
        Valida(c.campo);
        ASSERT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("precio4"), D(c.venta));
        const std::string venta = T("precio4"), margen = T("Utilidad");
        EXPECT_TRUE(Barrido());
        EXPECT_EQ(T("precio4"), venta);
        EXPECT_EQ(T("Utilidad"), margen);
    }
}

// A sale class without a price (empty or 0) and a margin: a discount, a
// surcharge or a cost typed that moves the cost gives the class the price the
// sweep takes from the margin, shown at the check; the sweep then moves none.
TEST_P(CadenaRetail, UnaVentaSinPrecioTomaElDelMargenAlVerse) {
    const struct {
        const char* campo;
        const char* valor;
        const char* lista;
        const char* venta;
        const char* esperada;
    } casos[] = {{"Dto1", "10", "1000", "", "1260.00"},
                 {"Dto1", "20", "1000", "0", "1120.00"},
                 {"Rec1", "5", "1000", "", "1470.00"},
                 {"Costo", "900", "", "", "1260.00"},
                 {"Costo", "800", "", "0", "1120.00"}};
    auto& w = Carga();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " over '" + c.venta + "'");
        SoloLista(c.lista);
        Pon("precio4", D(c.venta));
        Pon("Utilidad", "40");
        Pon(c.campo, D(c.valor));
        Valida(c.campo);
        ASSERT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("precio4"), D(c.esperada));
        const std::string costo = T("Costo"), venta = T("precio4"), margen = T("Utilidad");
        EXPECT_TRUE(Barrido());
        EXPECT_EQ(T("Costo"), costo);
        EXPECT_EQ(T("precio4"), venta);
        EXPECT_EQ(T("Utilidad"), margen);
    }
}

class CadenaRetailConGrilla : public CadenaRetail {
    void Ajusta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioCompulsa", "5"}, {"NOM_PCLASE5", "Compulsa"}, {"ClasePrecioSugerido", "6"},
                 {"NOM_PCLASE6", "Sugerido"}, {"ClasePrecioOferta", "7"}, {"NOM_PCLASE7", "Oferta"}})
            Configura(clave, valor);
    }
};

// A cost typed: the margin of the sale class, then every sale-list row whose
// sale price is above 0 takes its mark-up from the new cost; a row at 0
// keeps its own.
TEST_P(CadenaRetailConGrilla, MargenesDeLasListasTrasElCosto) {
    auto& w = Carga("                       14");
    auto& g = *InteriorRetail::MSFlexGrid6(w);
    ASSERT_FALSE(g.isHidden());
    ASSERT_GE(g.Rows(), 8);
    const int venta = w.ColGrid("VENTA"), mk = w.ColGrid("MK REAL");
    ASSERT_GE(venta, 0);
    g.SetTextMatrix(6, venta, "0");
    g.SetTextMatrix(6, mk, "7");
    Pon("Costo", "2000");
    Valida("Costo");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Utilidad"), D(ado::Currency::FromDouble((items::ventana::Importe(T("precio4")).ToDouble() / 2000 - 1) * 100)
                                   .ToString()));
    EXPECT_EQ(g.TextMatrix(2, mk), D("49.25"));  // LISTA WEB: 2985 over 2000
    EXPECT_EQ(g.TextMatrix(7, mk), D("34.32"));  // SUPER: 2686.5 over 2000, 34.325 to two decimals
    EXPECT_EQ(g.TextMatrix(6, mk), D("7.00"));
    EXPECT_EQ(g.TextMatrix(6, venta), D("0.00"));
}

// A clerk walks the loaded oil: no amount and no table changes.
TEST_P(CadenaRetail, RecorridoDelEmpleadoNoCambiaNada) {
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = Carga();
    const std::vector<std::string> columnas = {"Costo", "precio1", "precio2", "precio3", "precio4", "precio5",
                                               "Utilidad", "Dto1", "Dto2", "Dto4", "Rec1", "PorcSeguro"};
    std::vector<ado::Currency> antes;
    for (const auto& c : columnas) antes.push_back(A(c));
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.RecorreTodo();
    for (size_t i = 0; i < columnas.size(); ++i) EXPECT_EQ(A(columnas[i]), antes[i]) << columnas[i];
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_TRUE(Barrido());
    for (size_t i = 0; i < columnas.size(); ++i) EXPECT_EQ(A(columnas[i]), antes[i]) << columnas[i];
}

INSTANTIATE_TEST_SUITE_P(Locales, CadenaRetail, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, CadenaRetailClase2ConIva, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, CadenaRetailConGrilla, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, CadenaRetailRespetaMarkup, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, CadenaRetailSinVenta, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace cadenaretailtest
