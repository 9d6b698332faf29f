// The price block of the standard item window on the demo database, the window
// shown offscreen and driven with keys, in the C and es_AR locales: the field
// check's frame (dispatch, common tail, nested failure), the policy applied
// from the cost and price fields (supplier list, coefficients with VAT,
// formulas, a broken formula), the "%" price entry, the class-2-with-VAT pair,
// the cigarette rule, the VAT rate, a class margin, the fields a policy locks,
// the general-margin box and the display currency.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "items/forms/control_utility.h"
#include "items/services/rounding.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/formatting.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "session/value_helpers.h"
#include "support/env_guard.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using ado::Currency;
using items::ventana::FrmMA_Articulos;
using platform::ui::vbInformation;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;
using testing::HasSubstr;

const char* const kAviso = "Aviso al operador...";

class PreciosVentana : public itemstest::VentanaArticulosEnLocale<> {
protected:
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        redondeo_ = items::gRedondeo;
        items::gRedondeo = 0;
        // No supplier-list class, no cost question, prices without VAT unless a test says so.
        Configura("ClasePrecioListaProv", "");
        Configura("MaestroArticuloConIva", "NO");
        Configura("Clase2ConIVA", "NO");
        // Policies of these tests: a coefficient one and two formula ones, one broken.
        Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, "
                "CLASE6, CLASE7, CLASE8) VALUES ('C030', 'Mostrador 30%', 30, 0, 0, 0, 0, 0, 0, 0)");
        Politica("F003", "<COSTO>", "<CLASE2>%-10", "<COSTO>*2");
        Politica("F004", "<COSTO>", "<COSTO>%+50", "<CLASE1>/0");
    }
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        items::gRedondeo = redondeo_;
        VentanaArticulosEnLocale::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }
    void Politica(const std::string& codigo, const std::string& fcosto, const std::string& f1, const std::string& f2) {
        Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, "
                "CLASE7, CLASE8, FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8) "
                "VALUES ('" + codigo + "', 'prueba', 0, 0, 0, 0, 0, 0, 0, 0, '" + fcosto + "', '" + f1 + "', '" + f2 +
                "', '<CLASE3>', '<CLASE4>', '<CLASE5>', '<CLASE6>', '<CLASE7>', '<CLASE8>')");
    }
    void Quita(const std::string& clave) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        session::ReiniciaConfiguracion();
    }

    // The window shown, with a new article under way (code 950) and the
    // prices tab in front.
    FrmMA_Articulos& Abre() {
        w_ = std::make_unique<FrmMA_Articulos>();
        w_->Form_Load();
        w_->show();
        w_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        // Somewhere to put the focus after a field that validates nothing on
        // the way, so that one check runs per field typed.
        neutro_ = new QLineEdit(w_.get());
        neutro_->setObjectName("neutro");
        neutro_->setProperty("CausesValidation", false);
        neutro_->show();
        return *w_;
    }
    FrmMA_Articulos& AbreNuevo() {
        Abre();
        Escribe("IDArticulo", "950");
        EXPECT_TRUE(InteriorBase::EsNuevo(*w_));
        w_->SSTab1->setCurrentIndex(0);
        w_->SSTab2->setCurrentIndex(1);
        QApplication::processEvents();
        neutro_->setFocus();
        EXPECT_TRUE(neutro_->hasFocus());
        return *w_;
    }
    // A text put in a field as it stands, no check run.
    void Pon(const std::string& columna, const std::string& texto) { items::PonTextoControl(w_->Campo(columna), L(texto)); }
    // The field focused, its text typed over with keys and confirmed with Enter.
    void Escribe(const std::string& columna, const std::string& texto) {
        QWidget* c = w_->Campo(columna);
        ASSERT_NE(c, nullptr) << columna;
        c->setFocus();
        auto* e = qobject_cast<QLineEdit*>(c);
        ASSERT_NE(e, nullptr) << columna;
        EXPECT_TRUE(e->hasFocus()) << columna;
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QString::fromStdString(L(texto)));
        QTest::keyClick(e, Qt::Key_Return);
        neutro_->setFocus();
    }
    // The field's text put as it stands (keys could not type it) and confirmed with Enter.
    void Confirma(const std::string& columna, const std::string& texto) {
        Pon(columna, texto);
        QWidget* c = w_->Campo(columna);
        c->setFocus();
        EXPECT_TRUE(c->hasFocus()) << columna;
        QTest::keyClick(c, Qt::Key_Return);
        neutro_->setFocus();
    }
    Currency Monto(const std::string& columna) const {
        std::string t = T(columna);
        return platform::suite::gUtilGeneral().ConvierteMoneda(t);
    }
    // A text in the station's decimal sign.
    static std::string L(std::string s) {
        for (char& c : s)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return s;
    }
    static Currency D(double v) { return Currency::FromDouble(v); }

    QLineEdit* neutro_ = nullptr;
    float redondeo_ = 0;
};

// ---- The frame ----

TEST_P(PreciosVentana, ColumnaSinRamaPasaYLaColaRefrescaLaRelacion) {
    auto& w = AbreNuevo();
    // "IdTipo" has no check of its own: it passes, and its Tag has the common
    // tail refresh the description beside it.
    QWidget* tipo = w.Campo("IdTipo");
    QLabel* desc = InteriorBase::lblDesc(w)[static_cast<size_t>(items::IndiceDeCampo(w.txtFields, "IdTipo"))];
    ASSERT_NE(desc, nullptr);
    items::PonTextoControl(tipo, "1");
    InteriorBase::Grabando(w) = true;  // during a save the relation is not refreshed
    desc->setText("antes");
    w.CampoValida(tipo);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(desc->text().toStdString(), "antes");
    InteriorBase::Grabando(w) = false;
    w.CampoValida(tipo);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(desc->text().toStdString(), "MERCADERIA DE REVENTA");
    // A field without Tag and without branch: nothing at all.
    w.CampoValida(w.Campo("DescripAbrev"));
    EXPECT_FALSE(InteriorBase::HayError(w));
    w.CampoValida(nullptr);
    EXPECT_FALSE(InteriorBase::HayError(w));
}

TEST_P(PreciosVentana, LaColumnaSeComparaSinMayusculas) {
    auto& w = AbreNuevo();
    // A control bound to "costo" runs the cost branch: the cost is accepted.
    QLineEdit otro;
    otro.setProperty("DataField", "cOsTo");
    otro.setText(QString::fromStdString(L("  42.5 ")));
    w.CampoValida(&otro);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorBase::CostoAnterior(w), D(42.5));
}

TEST_P(PreciosVentana, ValidacionAnidadaFallidaTerminaCallada) {
    // The formula phase validates the cost again, and the operator refuses
    // that change: the outer check fails without a box of its own.
    Configura("cfgVerificaCambioCosto", "10");
    auto& w = AbreNuevo();
    Pon("PoliticaPrecios", "F003");
    op_.AnswerMsgBox(vbYes).Title("Aviso").TextContains("Costo Informado : 100");
    op_.AnswerMsgBox(vbNo).Title("Aviso");
    Escribe("Costo", "100");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorBase::CostoAnterior(w), Currency());
    EXPECT_THAT(op_.Asked(), testing::SizeIs(2));
    // Refused at once by the operator: nothing recomputed, the text kept.
    op_.AnswerMsgBox(vbNo).Title("Aviso");
    Pon("precio1", "5");
    Escribe("Costo", "300");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), "300");
    EXPECT_EQ(T("precio1"), "5");
}

// ---- The policy from the cost and price fields ----

TEST_P(PreciosVentana, PoliticaDeCoeficientesConIva) {
    struct Caso {
        const char* conIva;
        const char* costoConIva;
        const char* precio1;
    };
    for (const Caso& c : {Caso{"SI", "NO", "155.20"}, Caso{"NO", "NO", "130.00"}, Caso{"SI", "SI", "130.00"}}) {
        SCOPED_TRACE(std::string(c.conIva) + "/" + c.costoConIva);
        Configura("MaestroArticuloConIva", c.conIva);
        Configura("MaestroArticuloCostoConIVA", c.costoConIva);
        auto& w = AbreNuevo();
        Pon("PoliticaPrecios", "C030");
        Pon("TasaIVA", "21");
        Pon("Impuestos", "10");
        Pon("precio2", "44");
        Escribe("Costo", "100");
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("precio1"), L(c.precio1));
        EXPECT_EQ(T("precio2"), L("44.00"));  // percentage 0: kept, in the window's form
        EXPECT_EQ(T("Utl_P1"), L("30.00"));
        EXPECT_EQ(T("Utl_P2"), L("0.00"));
        EXPECT_EQ(InteriorBase::CostoAnterior(w), D(100));
    }
}

TEST_P(PreciosVentana, CostoDesdeLaListaDelProveedor) {
    Configura("ClasePrecioListaProv", "3");
    auto& w = AbreNuevo();
    Pon("Dto1", "10");
    Pon("Dto2", "5");
    Pon("Rec1", "2");
    Escribe("precio3", "1000");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), L("872.10"));
    EXPECT_EQ(T("precio3"), L("1000.00"));  // the supplier-list class is not rounded
    EXPECT_EQ(T("precio1"), L("0.00"));
}

TEST_P(PreciosVentana, PoliticaDeFormulas) {
    struct Caso {
        const char* politica;
        const char* precio2Antes;
        const char* precio1;
        const char* precio2;
    };
    for (const Caso& c : {Caso{"F001", "", "150.00", "165.00"}, Caso{"F003", "50", "180.00", "200.00"},
                          Caso{"F003", "", "180.00", "200.00"}}) {
        SCOPED_TRACE(std::string(c.politica) + " precio2 " + c.precio2Antes);
        auto& w = AbreNuevo();
        Pon("PoliticaPrecios", c.politica);
        Pon("precio2", c.precio2Antes);
        Escribe("Costo", "100");
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(T("Costo"), L("100.00"));
        EXPECT_EQ(T("precio1"), L(c.precio1));
        EXPECT_EQ(T("precio2"), L(c.precio2));
        EXPECT_EQ(InteriorEstandar::PasadasPolitica(w), 3);
        EXPECT_TRUE(InteriorEstandar::CostoDesdeFormula(w));
        // A second change of the cost right after does not run the formulas again.
        Escribe("Costo", "120");
        EXPECT_EQ(T("precio1"), L(c.precio1));
        EXPECT_EQ(InteriorBase::CostoAnterior(w), D(120));
    }
}

TEST_P(PreciosVentana, ListaDelProveedorConCostoPropio) {
    // Supplier-list class 3 and a policy whose cost formula is "<COSTO>": the
    // list discount is taken once, the cost is the net list price.
    Configura("ClasePrecioListaProv", "3");
    auto& w = AbreNuevo();
    Pon("PoliticaPrecios", "F001");
    Pon("Dto1", "10");
    Escribe("precio3", "1000");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("Costo"), L("900.00"));
    EXPECT_EQ(T("precio1"), L("1350.00"));
    EXPECT_EQ(T("precio2"), L("1485.00"));
    // The formula phase validated the cost field again: that cost is the accepted one.
    EXPECT_EQ(InteriorBase::CostoAnterior(w), D(900));
}

TEST_P(PreciosVentana, FormulaGuardadaRota) {
    auto& w = AbreNuevo();
    Pon("PoliticaPrecios", "F004");
    Pon("precio1", "7");
    Pon("precio2", "8");
    op_.AnswerMsgBox(vbOK).Title(kAviso).Style(vbInformation).TextContains("FCLASE2");
    Escribe("Costo", "100");
    EXPECT_TRUE(InteriorBase::HayError(w));
    ASSERT_THAT(op_.Asked(), testing::SizeIs(1));
    EXPECT_THAT(op_.Asked()[0].text, HasSubstr("F004"));
    // Cost and prices as they were before the policy ran.
    EXPECT_EQ(T("Costo"), "100");
    EXPECT_EQ(T("precio1"), L("7"));
    EXPECT_EQ(T("precio2"), L("8"));
    EXPECT_EQ(InteriorBase::CostoAnterior(w), Currency());
    // A save's check of the field fails the same way.
    op_.AnswerMsgBox(vbOK).Title(kAviso).TextContains("F004");
    InteriorBase::Grabando(w) = true;
    w.CampoValida(w.Campo("Costo"));
    InteriorBase::Grabando(w) = false;
    EXPECT_TRUE(InteriorBase::HayError(w));
}

TEST_P(PreciosVentana, FormulaConTextoAjenoNoCorre) {
    // A stored formula holding SQL or shell text is refused; nothing runs and
    // the table is still there.
    Politica("F005", "<COSTO>", "<COSTO>;DROP TABLE Quendaril", "$(rm -rf /tmp/x)");
    auto& w = AbreNuevo();
    Pon("PoliticaPrecios", "F005");
    op_.AnswerMsgBox(vbOK).Title(kAviso).TextContains("FCLASE1");
    Escribe("Costo", "100");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Contar("Quendaril", "IDARTICULO = '                      101'"), 1);
}

// ---- Class prices, the "%" entry, class 2 with VAT, the cigarette rule ----

TEST_P(PreciosVentana, PrecioComoPorcentajeSobreCosto) {
    auto& w = AbreNuevo();
    struct Caso {
        const char* costo;
        const char* texto;
        const char* mensaje;  // empty: accepted
        double precio;
    };
    for (const Caso& c : {Caso{"80", "25%", "", 100}, Caso{"80", "25%x", " El porcentaje debe ir al final del precio (por ejemplo 25%)", 0},
                          Caso{"80", "0%", " Debe informar un porcentaje distinto de 0 antes del % (por ejemplo 25%)", 0},
                          Caso{"80", "%", " Debe informar un porcentaje distinto de 0 antes del % (por ejemplo 25%)", 0},
                          Caso{"", "10%", " Debe informar el Costo para calcular el precio por porcentaje", 0}}) {
        SCOPED_TRACE(std::string(c.costo) + " " + c.texto);
        Pon("Costo", c.costo);
        if (*c.mensaje) op_.AnswerMsgBox(vbOK).Text(c.mensaje).Title(kAviso);
        Confirma("precio3", c.texto);
        if (*c.mensaje) {
            EXPECT_TRUE(InteriorBase::HayError(w));
            EXPECT_EQ(T("precio3"), c.texto);  // the text is kept for the user to mend
        } else {
            EXPECT_FALSE(InteriorBase::HayError(w));
            EXPECT_EQ(Monto("precio3"), D(c.precio));
        }
    }
}

TEST_P(PreciosVentana, Clase2ConIva) {
    Configura("Clase2ConIVA", "SI");
    Configura("ClasePrecioVenta", "");
    auto& w = AbreNuevo();
    Escribe("precio2", "121");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Monto("precio1"), D(100));
    Escribe("precio1", "200");
    EXPECT_EQ(Monto("precio2"), D(242));
    // Another class leaves the pair alone; a "%" entry skips the rule.
    Escribe("precio3", "5");
    EXPECT_EQ(Monto("precio1"), D(200));
    EXPECT_EQ(Monto("precio2"), D(242));
    Pon("Costo", "100");
    Confirma("precio2", "10%");
    EXPECT_EQ(Monto("precio2"), D(110));
    EXPECT_EQ(Monto("precio1"), D(200));
}

TEST_P(PreciosVentana, ReglaDelCigarrillo) {
    Configura("CLASEPRECIOCIGARRILLO", "3");
    Configura("ClasePrecioListaProv", "1");
    auto& w = AbreNuevo();
    Pon("precio3", "500");
    Pon("Impuestos", "120");
    Escribe("precio4", "7");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(Monto("precio1"), D(380));
}

// ---- VAT rate ----

TEST_P(PreciosVentana, TasaDeIva) {
    Configura("Clase2ConIVA", "SI");
    Configura("ClasePrecioVenta", "");
    Quita("PIVADIF1");  // the demo enables 27 there
    const std::string rango = "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
    const std::string noHabilitada = "Alicuota de IVA no habilitada en configuración";
    struct Caso {
        const char* tasa;
        std::string mensaje;  // empty: accepted
        double precio2;       // class 2 from class 1 = 100; -1: untouched
    };
    auto& w = AbreNuevo();
    for (const Caso& c : {Caso{"21", "", 121}, Caso{"10.5", "", 110.5}, Caso{"", "", 121}, Caso{"0", "", 121},
                          Caso{"27", noHabilitada, -1}, Caso{"100.01", rango, -1}, Caso{"-1", rango, -1},
                          Caso{"150", rango, -1}}) {
        SCOPED_TRACE(c.tasa);
        Pon("precio1", "100");
        Pon("precio2", "");
        if (!c.mensaje.empty()) op_.AnswerMsgBox(vbOK).Text(c.mensaje).Title(kAviso).Style(vbInformation);
        Confirma("TasaIVA", c.tasa);
        EXPECT_EQ(InteriorBase::HayError(w), !c.mensaje.empty());
        if (c.precio2 < 0)
            EXPECT_EQ(T("precio2"), "");  // a refused rate changes no price
        else
            EXPECT_EQ(Monto("precio2"), D(c.precio2));
    }
    // 100 passes the range and is then compared with the configured rates.
    op_.AnswerMsgBox(vbOK).Text(noHabilitada).Title(kAviso);
    Confirma("TasaIVA", "100");
    EXPECT_TRUE(InteriorBase::HayError(w));
}

// ---- Margins ----

TEST_P(PreciosVentana, MargenDeClase) {
    struct Caso {
        const char* conIva;
        const char* margen;
        double precio;
        const char* sinIva;
        const char* mostrado;
    };
    for (const Caso& c : {Caso{"SI", "30", 157.3, "130.00", "30.00"}, Caso{"NO", "30", 130, "107.44", "30.00"},
                          Caso{"NO", "0.5", 100.5, "83.06", "0.50"}}) {
        SCOPED_TRACE(std::string(c.conIva) + " " + c.margen);
        Configura("MaestroArticuloConIva", c.conIva);
        auto& w = AbreNuevo();
        Pon("Costo", "100");
        Pon("TasaIVA", "21");
        Escribe("Utl_P1", c.margen);
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(Monto("precio1"), D(c.precio));
        EXPECT_EQ(InteriorEstandar::lblPrecioSinIVA(w)[1]->text().toStdString(), L(c.sinIva));
        EXPECT_EQ(T("Utl_P1"), L(c.mostrado));  // what was typed, in the window's form
    }
}

TEST_P(PreciosVentana, UtilidadGeneralYPrecioDeVenta) {
    // Sale class 1 (demo): the general margin moves the sale price, a new cost
    // moves it too; nothing with a policy.
    auto& w = AbreNuevo();
    ASSERT_FALSE(w.Campo("UTILIDAD")->isHidden());
    Pon("Costo", "100");
    Pon("TasaIVA", "21");
    Escribe("UTILIDAD", "50");
    EXPECT_EQ(Monto("precio1"), D(150));
    Escribe("Costo", "200");
    EXPECT_EQ(Monto("precio1"), D(300));
    Pon("PoliticaPrecios", "C030");
    Pon("precio1", "1");
    Escribe("UTILIDAD", "10");
    EXPECT_EQ(T("precio1"), "1");
}

// ---- Fields a policy locks; the general-margin box ----

TEST_P(PreciosVentana, CamposQueLaPoliticaBloquea) {
    struct Caso {
        const char* politica;
        std::vector<int> bloqueadas;
    };
    auto& w = AbreNuevo();
    using items::ventana::FrmArticulosBase;
    auto abiertas = [&](int n) {
        return FrmArticulosBase::CampoAbierto(w.Campo("Precio" + std::to_string(n))) &&
               FrmArticulosBase::CampoAbierto(w.Campo("UTL_P" + std::to_string(n)));
    };
    // C030 keeps the table's empty formulas, which differ from the placeholders:
    // every class is locked. N000 has NULL formulas and coefficients 0: all open.
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, "
            "FCLASE5, FCLASE6, FCLASE7, FCLASE8) VALUES ('N000', 'nulos', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL)");
    for (const Caso& c : {Caso{"F001", {1, 2}}, Caso{"F002", {1}}, Caso{"C030", {1, 2, 3, 4, 5, 6, 7, 8}},
                          Caso{"N000", {}}, Caso{"", {}}, Caso{"ZZZZ", {}}}) {
        SCOPED_TRACE(c.politica);
        Pon("PoliticaPrecios", c.politica);
        w.PoliticaEnabled();
        for (int n = 1; n <= 8; ++n) {
            const bool bloqueada = std::find(c.bloqueadas.begin(), c.bloqueadas.end(), n) != c.bloqueadas.end();
            EXPECT_EQ(abiertas(n), !bloqueada) << "clase " << n;
            // Locked or open, the field takes a click.
            EXPECT_TRUE(w.Campo("Precio" + std::to_string(n))->isEnabled()) << "clase " << n;
        }
        EXPECT_TRUE(FrmArticulosBase::CampoAbierto(w.Campo("Costo")));
        // A locked field is read-only, out of the Tab order and says why;
        // an open one is typed into again.
        for (int n = 1; n <= 8; ++n) {
            auto* p = qobject_cast<QLineEdit*>(w.Campo("Precio" + std::to_string(n)));
            EXPECT_EQ(p->isReadOnly(), !abiertas(n)) << "clase " << n;
            EXPECT_EQ(p->focusPolicy(), abiertas(n) ? Qt::StrongFocus : Qt::ClickFocus) << "clase " << n;
        }
        EXPECT_TRUE(InteriorEstandar::lblTipPrecioProv(w)->isHidden());
        for (int n = 1; n <= 8; ++n)
            EXPECT_FALSE(InteriorEstandar::lblPrecioSinIVA(w)[static_cast<size_t>(n)]->isHidden());
    }
    Pon("PoliticaPrecios", "F001");
    w.PoliticaEnabled();
    EXPECT_EQ(FrmArticulosBase::MotivoBloqueo(w.Campo("Precio1")),
              "1: Contado lo calcula la política de precios F001 (Bazar: costo +50%, mayorista +10%); no se "
              "puede escribir.");
    EXPECT_EQ(FrmArticulosBase::MotivoBloqueo(w.Campo("UTL_P2")),
              "% Utilidad 2 lo calcula la política de precios F001 (Bazar: costo +50%, mayorista +10%); "
              "no se puede escribir.");
    EXPECT_EQ(FrmArticulosBase::MotivoBloqueo(w.Campo("Precio3")), "");
    // A supplier-list class closes the cost and hides its class's label.
    Configura("ClasePrecioListaProv", "8");
    Configura("CLASEPRECIOCIGARRILLO", "4");
    auto& v = AbreNuevo();
    Pon("PoliticaPrecios", "F001");
    v.PoliticaEnabled();
    EXPECT_EQ(FrmArticulosBase::MotivoBloqueo(v.Campo("Costo")),
              "Costo en Base al Precio Proveedor, para modificar el Costo cargar el Precio Prov.");
    EXPECT_FALSE(InteriorEstandar::lblTipPrecioProv(v)->isHidden());
    EXPECT_TRUE(InteriorEstandar::lblPrecioSinIVA(v)[8]->isHidden());
    EXPECT_TRUE(InteriorEstandar::lblPrecioSinIVA(v)[4]->isHidden());
    EXPECT_FALSE(InteriorEstandar::lblPrecioSinIVA(v)[3]->isHidden());
}

TEST_P(PreciosVentana, PreciosSegunPorcentajesSobreCosto) {
    auto& w = AbreNuevo();
    QWidget* utilidad = w.Campo("UTILIDAD");
    InteriorEstandar::ChkRespetaPorcentaje(w)->setChecked(false);
    EXPECT_FALSE(utilidad->isHidden());
    InteriorEstandar::ChkRespetaPorcentaje(w)->setChecked(true);
    EXPECT_TRUE(utilidad->isHidden());
    // Unchecked again: the margin shows, the policy code is emptied and its
    // check opens the prices the policy had locked.
    Pon("PoliticaPrecios", "F001");
    w.PoliticaEnabled();
    using items::ventana::FrmArticulosBase;
    ASSERT_FALSE(FrmArticulosBase::CampoAbierto(w.Campo("Precio1")));
    InteriorEstandar::ChkRespetaPorcentaje(w)->click();
    EXPECT_FALSE(InteriorEstandar::ChkRespetaPorcentaje(w)->isChecked());
    EXPECT_FALSE(utilidad->isHidden());
    EXPECT_EQ(T("PoliticaPrecios"), "");
    EXPECT_TRUE(FrmArticulosBase::CampoAbierto(w.Campo("Precio1")));
    EXPECT_TRUE(FrmArticulosBase::CampoAbierto(w.Campo("UTL_P2")));
    // Without a sale class the margin stays hidden whatever the box says.
    Configura("ClasePrecioVenta", "");
    auto& v = AbreNuevo();
    InteriorEstandar::ChkRespetaPorcentaje(v)->setChecked(true);
    InteriorEstandar::ChkRespetaPorcentaje(v)->setChecked(false);
    EXPECT_TRUE(v.Campo("UTILIDAD")->isHidden());
}

// ---- Display currency ----

TEST_P(PreciosVentana, MonedaDeVisualizacion) {
    Configura("UsaMultilesMonedas", "SI");
    Ejecuta("UPDATE Quendaril SET Moneda = '   3', PRECIO1 = 10 WHERE IDARTICULO = '                      101'");
    auto& w = Abre();
    ASSERT_FALSE(w.CmbMoneda->isHidden());
    ASSERT_EQ(w.CmbMoneda->count(), 3);
    EXPECT_EQ(w.CmbMoneda->itemText(0).toStdString(), "PESOS");
    EXPECT_EQ(w.CmbMoneda->itemText(2).toStdString(), "EUROS");
    EnterCodigo("101");
    ASSERT_EQ(w.CmbMoneda->currentIndex(), 2);

    std::string hoy = session::FormateaFechaHora(session::FechaServidor(), "dd/mm/yyyy");
    auto cotizacion = [&](const char* moneda) {
        std::string m = moneda, f = hoy;
        return session::ObtieneCotizacion(m, f);
    };
    const Currency euro = cotizacion("3");
    EXPECT_FALSE(InteriorEstandar::LBLMONEDAPESOS(w)[1]->isHidden());
    EXPECT_EQ(InteriorEstandar::LBLMONEDAPESOS(w)[1]->text().toStdString(),
              "Cotiz: " + session::FmtMoneda(euro, 2, true));
    EXPECT_EQ(InteriorEstandar::LBLMONEDAPESOS(w)[0]->text().toStdString(),
              session::FmtMoneda(Currency::FromInt(10) * euro, 2, true));

    // Tab and a typed letter on the combo keep what was typed in the window.
    items::PonTextoControl(w.Campo("descripcion"), "EDITADO");
    const long cargas = InteriorBase::CargasDeRegistro(w);
    w.CmbMoneda->setFocus();
    QTest::keyClick(w.CmbMoneda, Qt::Key_P);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 2);
    QTest::keyClick(w.CmbMoneda, Qt::Key_Tab);
    EXPECT_EQ(T("descripcion"), "EDITADO");
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), cargas);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 3");

    // Another currency chosen: the stored article again, the labels for it.
    w.CmbMoneda->setFocus();
    QTest::keyClick(w.CmbMoneda, Qt::Key_Up);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 1);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 2");
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), cargas + 1);
    EXPECT_NE(T("descripcion"), "EDITADO");
    EXPECT_EQ(InteriorEstandar::LBLMONEDAPESOS(w)[1]->text().toStdString(),
              "Cotiz: " + session::FmtMoneda(cotizacion("2"), 2, true));

    // The first currency: no labels.
    w.CmbMoneda->setFocus();
    QTest::keyClick(w.CmbMoneda, Qt::Key_Up);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 0);
    EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[0]->isHidden());
    EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[1]->isHidden());
}

TEST_P(PreciosVentana, SinMultiplesMonedas) {
    Configura("UsaMultilesMonedas", "NO");
    Ejecuta("UPDATE Quendaril SET Moneda = '   3' WHERE IDARTICULO = '                      101'");
    auto& w = Abre();
    EXPECT_TRUE(w.CmbMoneda->isHidden());
    EXPECT_EQ(w.CmbMoneda->count(), 0);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), -1);
    EnterCodigo("101");
    EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[0]->isHidden());
    EXPECT_TRUE(InteriorEstandar::LBLMONEDAPESOS(w)[1]->isHidden());
}

TEST_P(PreciosVentana, ImagenDelPanelDePrecios) {
    auto& w = AbreNuevo();
    Pon("PoliticaPrecios", "C030");
    Pon("TasaIVA", "21");
    Escribe("Costo", "100");
    InteriorEstandar::RecalculaUtilidades(w);
    QApplication::processEvents();
    const QString carpeta = testsupport::CarpetaDeFotos();
    const QImage imagen = InteriorEstandar::FrmPrecios(w)->grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    EXPECT_TRUE(imagen.save(carpeta + "frmMA_Articulos_precios_" + QString(GetParam()[0] == 'C' ? "C" : "es_AR") + ".png",
                            "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Locales, PreciosVentana, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
