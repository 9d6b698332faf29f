// The price block of the standard item window as a clerk walks through it:
// an article loaded by its code, F12, Tab through the price fields without
// typing and F2 leave every stored price as it was, and no focus-out moves a
// price. The window shown offscreen, real key events, C and es_AR.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/services/rounding.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;

// Drives the item window with key events and checks that looking at prices and saving them changes
// nothing. Both fixtures extend VentanaArticulosEnLocale and share its window `w_`: the first runs
// per locale with the rounding that LeeRedondeoArticulos sets up, the second runs once per
// ConfiguracionPrecios row, whose settings and article data are written before the window opens.
// The tests take a snapshot of the stored columns or the displayed texts, send keys, and compare
// again. The window has to be opened before the key helpers are used. The rounding step and
// decimal count are process globals, so each fixture's TearDown resets them.
class PreciosSinTocar : public itemstest::VentanaArticulosEnLocale<> {
protected:
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        // Copied before LeeRedondeoArticulos runs, so TearDown can put back the values that other
        // tests in the process expect.
        redondeo_ = items::gRedondeo;
        decimales_ = items::gCantDecimalesArticulos;
        items::LeeRedondeoArticulos();
    }
    // The window goes first, while the base fixture is still set up. `w_` may already be null
    // here, because a test can close its own window.
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        items::gRedondeo = redondeo_;
        items::gCantDecimalesArticulos = decimales_;
        VentanaArticulosEnLocale::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }

    // Focus and key handling depend on an active window, hence the wait. The check is an EXPECT
    // because ASSERT macros only compile in functions returning void.
    FrmMA_Articulos& Muestra() {
        Abre();
        w_->show();
        w_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        return *w_;
    }
    // The code typed into the code field and Enter.
    void Carga(const std::string& codigo) {
        auto* e = qobject_cast<QLineEdit*>(w_->txtFields[0]);
        e->setFocus();
        // Selecting all and deleting first makes the typed code replace whatever the field held
        // instead of being appended to it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QString::fromStdString(codigo));
        QTest::keyClick(e, Qt::Key_Return);
        // Runs the events queued by Enter, so the caller finds the load finished.
        QApplication::processEvents();
    }
    void Tecla(Qt::Key k) {
        // Looked up on every call because the previous key may have moved the focus; with no
        // focused widget the key goes to the window itself.
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : w_.get(), k);
        QApplication::processEvents();
    }
    // The stored price columns of an article.
    std::map<std::string, std::string> Precios(const std::string& codigo) {
        // Runs one query per column, each aliased to V so the same read serves them all. Null
        // becomes "<null>", which keeps a change between null and empty or zero visible in the
        // comparison.
        std::map<std::string, std::string> r;
        for (const char* c : {"COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7",
                              "PRECIO8", "TasaIVA", "UTILIDAD"}) {
            ado::Recordset rs;
            rs.Open(std::string("SELECT ") + c + " AS V FROM Quendaril WHERE IDARTICULO = '" + K(codigo) + "'",
                    directa_);
            r[c] = rs("V").GetValue().IsNull() ? "<null>" : rs("V").GetValue().ToString();
        }
        return r;
    }
    // Pads the code on the left to the 25 characters of the stored key: "101" gets 22 spaces. The
    // code must not be longer than 25, since the unsigned subtraction would wrap.
    static std::string K(const std::string& n) { return std::string(25 - n.size(), ' ') + n; }

    float redondeo_ = 0, decimales_ = 0;
};

// Load, F12 (the focus in the cost), Tab without typing: price 1 keeps its
// stored amount; F2 then stores nothing new.
TEST_P(PreciosSinTocar, TabPorElCostoSinEscribirNoCambiaPrecios) {
    for (const std::string codigo : {"101", "102"}) {
        SCOPED_TRACE(codigo);
        const auto antes = Precios(codigo);
        Muestra();
        Carga(codigo);
        // Without a loaded article the later comparisons could pass on an empty window.
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
        const std::string precio1 = T("precio1");
        Tecla(Qt::Key_F12);
        // Makes sure the next Tab really leaves the cost field; from any other field the test
        // would prove nothing about it.
        ASSERT_EQ(QApplication::focusWidget(), w_->Campo("Costo"));
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(T("precio1"), precio1);
        Tecla(Qt::Key_F2);
        // A refused save would also leave the stored prices equal, so the absence of an error has
        // to be checked separately.
        EXPECT_FALSE(InteriorBase::HayError(*w_));
        EXPECT_EQ(Precios(codigo), antes);
        w_->hide();
        // The next code starts with a new window, carrying no field state over from this one.
        w_.reset();
    }
}

// Focus in and out of every price field, ten times, changes no price text.
TEST_P(PreciosSinTocar, FocoQueEntraYSaleNoMueveElPrecio) {
    Muestra();
    Carga("101");
    Tecla(Qt::Key_F12);
    std::vector<std::string> columnas{"Costo", "Impuestos", "TasaIVA"};
    for (int n = 1; n <= 8; ++n) {
        columnas.push_back("precio" + std::to_string(n));
        columnas.push_back("Utl_P" + std::to_string(n));
    }
    std::map<std::string, std::string> antes;
    for (const auto& c : columnas) antes[c] = T(c);
    // Texts are compared only after all ten rounds, so a small drift per focus-out would add up.
    for (int vuelta = 0; vuelta < 10; ++vuelta)
        for (const auto& c : columnas) {
            QWidget* campo = w_->Campo(c);
            // A disabled or hidden field cannot take the focus, and the Tab would then act on some
            // other field.
            if (!campo->isEnabled() || !campo->isVisible()) continue;
            campo->setFocus();
            QApplication::processEvents();
            Tecla(Qt::Key_Tab);
        }
    for (const auto& c : columnas) EXPECT_EQ(T(c), antes[c]) << c;

    // A large price typed: rounded once, then no focus-out moves it.
    auto* p1 = qobject_cast<QLineEdit*>(w_->Campo("precio1"));
    p1->setFocus();
    p1->selectAll();
    QTest::keyClick(p1, Qt::Key_Delete);
    // 31504500 is above 2^24, where a float can no longer hold cents, so the expected ",10" or
    // ".10" also shows that the amount keeps its precision through rounding.
    QTest::keyClicks(p1, QString::fromStdString("31504500" + S() + "07"));
    Tecla(Qt::Key_Return);
    const std::string redondeado = T("precio1");
    EXPECT_EQ(redondeado, "31504500" + S() + "10");
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        // Each Tab moves the focus away, so it is set back to have another focus-out. Rounding the
        // already rounded amount must give the same text.
        p1->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Tab);
    }
    EXPECT_EQ(T("precio1"), redondeado);
}

INSTANTIATE_TEST_SUITE_P(Locales, PreciosSinTocar, testing::Values("C", "es_AR.UTF-8"));

// One price configuration: settings, and the article 101 as stored for it.
struct ConfiguracionPrecios {
    // Becomes the test name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* nombre;
    const char* locale;
    // Setting and value pairs, passed to Configura in order.
    std::vector<std::pair<const char*, const char*>> claves;
    const char* articulo;  // assignments of the stored article; "" none
    // Goes straight into gRedondeo. A row that also sets RedondeoDecimalesArticulos should give
    // the same step in both places.
    float paso;
    float decimales;
    const char* sentencia = "";  // one more statement on the stored data
};

class PreciosSinTocarPorConfiguracion : public itemstest::VentanaArticulosEnLocale<ConfiguracionPrecios> {
protected:
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        // A coefficient policy that gives the stored class 1 (3150 + 40%).
        Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, "
                "CLASE6, CLASE7, CLASE8) VALUES ('T040', 'Contado 40%', 40, 0, 0, 0, 0, 0, 0, 0)");
        // Settings and data must be in place before the test opens the window. The policy above is
        // inserted for every row but assigned only by "politica"; its 40% on 3150 gives 4410.
        for (const auto& [clave, valor] : GetParam().claves) Configura(clave, valor);
        if (*GetParam().articulo) Articulo(GetParam().articulo);
        if (*GetParam().sentencia) Ejecuta(GetParam().sentencia);
        // Assigned last, so nothing earlier in SetUp can replace the row's step and decimals.
        items::gRedondeo = GetParam().paso;
        items::gCantDecimalesArticulos = GetParam().decimales;
    }
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
        VentanaArticulosEnLocale::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }
    // The stored price columns of 101 and its sale-list rows.
    std::string Guardado() {
        std::string s;
        ado::Recordset rs;
        rs.Open("SELECT COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, TasaIVA, "
                "UTILIDAD, Impuestos, Dto1, Dto2, Dto3, Rec1, PoliticaPrecios, Exento FROM Quendaril WHERE IDARTICULO "
                "= '                      101'",
                directa_);
        for (long i = 0; i < rs.GetFields().Count(); ++i)
            s += rs.GetFields()[i].Name() + "=" + rs.GetFields()[i].GetValue().AsText() + " ";
        ado::Recordset t;
        // The fixed order keeps two reads of unchanged rows identical as text.
        t.Open("SELECT IDLISTA, TIPOLISTA, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO8 FROM Tormiral WHERE IDARTICULO = "
               "'                      101' ORDER BY IDLISTA, TIPOLISTA",
               directa_);
        for (; !t.Eof(); t.MoveNext())
            for (long i = 0; i < t.GetFields().Count(); ++i) s += "|" + t.GetFields()[i].GetValue().AsText();
        return s;
    }
};

// Load 101, F12, Tab through every field of the price panel without typing,
// F2: every stored price as it was, in every configuration.
TEST_P(PreciosSinTocarPorConfiguracion, TabPorLosPreciosYGrabar) {
    // Read after SetUp has applied the row's changes, so they belong to the baseline.
    const std::string antes = Guardado();
    Abre();
    w_->show();
    w_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    auto* codigo = qobject_cast<QLineEdit*>(w_->txtFields[0]);
    codigo->setFocus();
    QTest::keyClicks(codigo, "101");
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    std::map<std::string, std::string> mostrado;
    std::vector<std::string> columnas{"Costo", "Impuestos", "TasaIVA", "UTILIDAD"};
    for (int n = 1; n <= 8; ++n) {
        columnas.push_back("precio" + std::to_string(n));
        columnas.push_back("Utl_P" + std::to_string(n));
    }
    for (const auto& c : columnas) mostrado[c] = T(c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // Follows the window's own Tab order and stops once the focus leaves the price panel. The
    // limit of 40, twice the 20 columns listed, ends the loop if Tab keeps circling inside.
    for (int i = 0; i < 40; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || !InteriorEstandar::FrmPrecios(*w_)->isAncestorOf(f)) break;
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Compared before F2, so a difference here comes from tabbing and not from the save.
    for (const auto& c : columnas) EXPECT_EQ(T(c), mostrado[c]) << c;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Guardado(), antes);
}

// Each row is one test, named by the lambda at the end. "cuatro_decimales" also updates the sale
// list, so both tables hold the cost 3150.1234. "fuera_del_paso" stores prices that are not
// multiples of 0.05: 5048.12 lies between 5048.10 and 5048.15, so rounding it again without an
// edit would show up as a change.
INSTANTIATE_TEST_SUITE_P(
    Configuraciones, PreciosSinTocarPorConfiguracion,
    testing::Values(
        ConfiguracionPrecios{"demo", "C", {}, "", 0.05f, 2},
        ConfiguracionPrecios{"demo_es_AR", "es_AR.UTF-8", {}, "", 0.05f, 2},
        ConfiguracionPrecios{"MaestroArticuloConIva", "es_AR.UTF-8", {{"MaestroArticuloConIva", "SI"}}, "", 0.05f, 2},
        ConfiguracionPrecios{"Clase2ConIva", "C", {{"Clase2ConIVA", "SI"}}, "PRECIO2 = 5336.15", 0.05f, 2},
        ConfiguracionPrecios{"impuestos", "es_AR.UTF-8", {{"MaestroArticuloConIva", "SI"}}, "Impuestos = 120", 0.05f,
                             2},
        ConfiguracionPrecios{"IVA_10_5", "C", {{"MaestroArticuloConIva", "SI"}}, "TasaIVA = 10.5", 0.05f, 2},
        ConfiguracionPrecios{"IVA_0", "es_AR.UTF-8", {}, "TasaIVA = 0", 0.05f, 2},
        ConfiguracionPrecios{"exento", "C", {{"MaestroArticuloConIva", "SI"}}, "Exento = 1", 0.05f, 2},
        ConfiguracionPrecios{"politica", "es_AR.UTF-8", {}, "PoliticaPrecios = 'T040'", 0.05f, 2},
        ConfiguracionPrecios{"lista_de_proveedor", "C",
                             {{"ClasePrecioListaProv", "8"}},
                             "Dto1 = 0, Dto2 = 0, Dto3 = 0, Rec1 = 0",
                             0.05f,
                             2},
        ConfiguracionPrecios{"cuatro_decimales", "es_AR.UTF-8",
                             {{"CantidadDecimalesArticulos", "4"}, {"RedondeoDecimalesArticulos", "0.0001"}},
                             "COSTO = 3150.1234, PRECIO3 = 4095.4321, PRECIO5 = 4252.0001",
                             0.0001f,
                             4,
                             "UPDATE Tormiral SET COSTO = 3150.1234 WHERE IDARTICULO = '                      101' "
                             "AND TIPOLISTA = 'V'"},
        ConfiguracionPrecios{"fuera_del_paso", "C", {}, "PRECIO2 = 5048.12, PRECIO4 = 3937.53", 0.05f, 2}),
    [](const testing::TestParamInfo<ConfiguracionPrecios>& i) { return std::string(i.param.nombre); });

}  // namespace
