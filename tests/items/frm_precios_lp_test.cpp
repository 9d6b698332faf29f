// The price-list row dialog driven headless over a small item window: sale and
// purchase rows, locked classes, the class-1 / class-2 rule, when "&Aceptar"
// is available, what "&Aceptar", "&Cancelar" and the copy from the article do,
// keys and focus, and a picture of it in the build folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/forms/item_window_iface.h"
#include "items/items_fixture.h"
#include "items/pricelistrow/frm_precios_lp.h"
#include "items/window/price_list_view.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "support/pictures.h"

namespace {

using items::FrmPreciosLP;

// The item window as the dialog sees it.
class VentanaDePrueba : public items::VentanaArticulos {
public:
    // Valid for n from 1 to 8; the array is indexed with n - 1 and nothing checks the range.
    std::string NOM_PCLASE(int n) const override {
        static const char* const nombres[] = {"Contado", "Contado c/IVA", "Mayorista", "Clase 4",
                                              "Oferta",  "Clase 6",       "Clase 7",   "Clase 8"};
        return nombres[n - 1];
    }
    // Column names are compared without regard to case, and an unknown column gives an empty text
    // instead of an error.
    std::string TextoCampo(const std::string& columna) const override {
        for (const auto& [c, v] : campos)
            if (platform::text::IEquals(c, columna)) return v;
        return {};
    }
    std::string TextoMoneda() const override { return moneda; }
    int CantidadMonedas() const override { return static_cast<int>(monedas.size()); }
    // at() throws for a position outside the list, so a wrong index from the dialog fails the test
    // instead of reading past the end.
    std::string TextoEntradaMoneda(int i) const override { return monedas.at(static_cast<size_t>(i)); }

    // The texts the dialog copies from the article. The cost is deliberately in a form with point
    // and comma, so the copy has to read it and write it anew. Tests change single entries before
    // loading.
    std::map<std::string, std::string> campos = {
        {"IDARTICULO", "A1"}, {"Costo", "1.234,50"}, {"Precio1", "1500"}, {"Precio2", "1815"}, {"Precio3", "0"},
        {"Precio4", "0"},     {"Precio5", "1400"},    {"Precio6", "0"},    {"Precio7", "0"},    {"Precio8", "0"},
        {"tasaiva", "0"}};
    std::string moneda = "PESOS";
    std::vector<std::string> monedas = {"PESOS", "DOLARES", "EUROS"};
};

// Sets up one article with three price lists: C1 is a purchase list, V1 and V2 are sale lists. The
// dialog works on rows of two real list views, which the fixture owns.
class PreciosLP : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        Articulo("A1", "MARTILLO", "UN");
        // The last argument holds the locked classes, one digit each: "12" locks 1 and 2, "28"
        // locks 2 and 8, and an empty text locks none.
        Fila("C1", "C", "12");
        Fila("V1", "V", "28");
        Fila("V2", "V", "");
        Configura("CantidadDecimalesArticulos", "2");
        for (const char* nombre : {"LvwCompras", "LvwVentas"}) {
            auto lvw = std::make_unique<QTreeWidget>();
            lvw->setObjectName(nombre);
            // The columns come from the same function the program uses, so the positions in
            // items::collista hold for these views as well.
            items::ColumnasListaPrecios(*lvw, ventana_);
            vistas_[nombre] = std::move(lvw);
        }
    }

    // Stores the list row in the database, where the dialog looks up the locks. The overload below
    // builds the visible row; a test may use that one alone to get a row without a stored list.
    void Fila(const std::string& lista, const std::string& tipo, const std::string& bloqueadas) {
        Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, ModificaPrecios) VALUES (" +
                Lit(K(lista, 4)) + ", 'LISTA', " + Lit(K("A1")) + ", " + Lit(tipo) + ", " + LitONull(bloqueadas) + ")");
    }

    // A checked row of the list view with its texts: name, code, cost, 8 classes, currency.
    QTreeWidgetItem* Fila(const char* vista, const std::string& codigo, std::vector<std::string> valores,
                          const std::string& moneda) {
        // The tree given to the constructor owns the item, so the pointer is good while the
        // fixture's views live and must not be deleted by the test.
        auto* item = new QTreeWidgetItem(vistas_.at(vista).get());
        item->setText(items::collista::kNombre, QString::fromStdString("LISTA " + codigo));
        item->setText(items::collista::kCodigo, QString::fromStdString(codigo));
        // The first value goes to the cost column and the next eight to classes 1 to 8, which
        // relies on those columns being consecutive.
        for (size_t i = 0; i < valores.size(); ++i)
            item->setText(items::collista::kCosto + static_cast<int>(i), QString::fromStdString(valores[i]));
        item->setText(items::collista::kMoneda, QString::fromStdString(moneda));
        // Checked, because the opener does nothing for an unchecked row.
        item->setCheckState(0, Qt::Checked);
        return item;
    }

    // The dialog loaded on a row, as the opener leaves it before showing it.
    std::unique_ptr<FrmPreciosLP> Carga(const char* vista, QTreeWidgetItem* item, double tasa = 0) {
        auto d = std::make_unique<FrmPreciosLP>();
        // A rate of 0 means the article has none of its own, and the configured rate is then used.
        d->TasaIVAArt = ado::Currency::FromDouble(tasa);
        d->frmMA_Articulos = &ventana_;
        d->Lvw = vistas_.at(vista).get();
        d->Item = item;
        // Comes last because it fills the boxes and sets the locks from the members assigned
        // above.
        d->Form_Load();
        return d;
    }

    static std::string T(const QLineEdit* e) { return e->text().toStdString(); }

    // The cost followed by classes 1 to 8. The values differ from one another, so a text put in
    // the wrong box shows up.
    const std::vector<std::string> kNueve = {"100", "110", "121", "130", "140", "150", "160", "170", "180"};
    VentanaDePrueba ventana_;
    std::map<std::string, std::unique_ptr<QTreeWidget>> vistas_;
};

TEST_F(PreciosLP, CargaDeVentaYDeCompra) {
    auto venta = Carga("LvwVentas", Fila("LvwVentas", "V1", kNueve, "DOLARES"));
    EXPECT_EQ(venta->lblPrecio[0]->text(), "Contado");
    EXPECT_EQ(venta->lblPrecio[7]->text(), "Clase 8");
    // Boxes are found by column name without regard to case; the tests mix spellings on purpose.
    EXPECT_EQ(T(venta->Caja("costo")), "100");
    EXPECT_EQ(T(venta->Caja("PRECIO8")), "180");
    EXPECT_EQ(venta->cboMoneda->currentText(), "DOLARES");
    EXPECT_EQ(venta->cboMoneda->count(), 3);
    EXPECT_EQ(venta->Decimales(), 2);
    // A sale list: the cost is locked, and so are its classes 2 and 8.
    EXPECT_FALSE(venta->Caja("Costo")->isEnabled());
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(venta->Caja("Precio" + std::to_string(n))->isEnabled(), n != 2 && n != 8) << n;
    EXPECT_TRUE(venta->cmdAceptar->isEnabled());

    // A purchase list: the cost is open; "12" locks classes 1 and 2.
    auto compra = Carga("LvwCompras", Fila("LvwCompras", "C1", kNueve, "PESOS"));
    EXPECT_TRUE(compra->Caja("COSTO")->isEnabled());
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(compra->Caja("Precio" + std::to_string(n))->isEnabled(), n > 2) << n;

    // No ModificaPrecios, or a row of another list: nothing locked but the sale cost.
    auto libre = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, "PESOS"));
    auto otra = Carga("LvwVentas", Fila("LvwVentas", "V9", kNueve, "PESOS"));
    for (auto* d : {libre.get(), otra.get()})
        for (int n = 1; n <= 8; ++n) EXPECT_TRUE(d->Caja("Precio" + std::to_string(n))->isEnabled()) << n;
}

// A currency missing from the list is shown as text without being added to it: the count stays at
// 3. It is a currency all the same, so the row can be accepted.
TEST_F(PreciosLP, MonedaQueNoEstaEnLaLista) {
    auto d = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, "REALES"));
    EXPECT_EQ(d->cboMoneda->currentText(), "REALES");
    EXPECT_EQ(d->cboMoneda->count(), 3);
    EXPECT_TRUE(d->cmdAceptar->isEnabled());
}

TEST_F(PreciosLP, ReglaDeClaseUnoYDos) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    struct Caso {
        std::string clase2ConIva;
        double tasaArticulo;
        const char* caja;      // the box being left
        std::string valor;     // its text
        const char* otra;      // the other class's box
        std::string esperado;  // its text afterwards (it starts as "x")
    };
    // With a rate of 21 %, 100 in class 1 gives 121.00 in class 2, and 121 in class 2 gives 100.00
    // back. An article rate of 10.5 takes precedence: 110.50. Zero or empty text, another box or
    // the setting "NO" leave the other class alone.
    const Caso casos[] = {
        {"SI", 0, "Precio1", "100", "Precio2", "121.00"},
        {"SI", 0, "PRECIO2", "121", "precio1", "100.00"},
        {"si", 10.5, "Precio1", "100", "Precio2", "110.50"},
        {"SI", 0, "Precio1", "0", "Precio2", "x"},
        {"SI", 0, "Precio1", "", "Precio2", "x"},
        {"NO", 0, "Precio1", "100", "Precio2", "x"},
        {"SI", 0, "Precio3", "100", "Precio2", "x"},
        {"SI", 0, "Costo", "100", "Precio2", "x"},
    };
    for (const Caso& c : casos) {
        // Set before the dialog is created, so that each case loads with its own setting.
        Configura("Clase2ConIVA", c.clase2ConIva);
        auto d = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, "PESOS"), c.tasaArticulo);
        // "x" is a mark no calculation would produce: finding it afterwards means the box was not
        // written.
        d->Caja(c.otra)->setText("x");
        d->Caja(c.caja)->setText(QString::fromStdString(c.valor));
        // Called directly, as if the box had lost the focus, so the rule is tested without
        // depending on real focus changes.
        d->CampoValida(*d->Caja(c.caja));
        EXPECT_EQ(T(d->Caja(c.otra)), c.esperado) << c.clase2ConIva << " " << c.caja << " " << c.valor;
    }
    // A configured rate of 0 and none of the article: nothing.
    Configura("Clase2ConIVA", "SI");
    Configura("PIVA", "0");
    auto d = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, "PESOS"));
    d->Caja("Precio2")->setText("x");
    d->Caja("Precio1")->setText("100");
    d->CampoValida(*d->Caja("Precio1"));
    EXPECT_EQ(T(d->Caja("Precio2")), "x");
}

TEST_F(PreciosLP, ReglaConComaDecimal) {
    // In this locale the box is read and the other one written with a decimal comma, still with
    // two decimals.
    platform::RegionalGuard regional(platform::Regional::DeLocale("es_AR.UTF-8"));
    Configura("Clase2ConIVA", "SI");
    auto d = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, "PESOS"));
    d->Caja("Precio1")->setText("100,5");
    d->CampoValida(*d->Caja("Precio1"));
    EXPECT_EQ(T(d->Caja("Precio2")), "121,60");  // 121.605, half to even
}

TEST_F(PreciosLP, CuandoSePuedeAceptar) {
    auto d = Carga("LvwVentas", Fila("LvwVentas", "V1", kNueve, "PESOS"));
    EXPECT_TRUE(d->cmdAceptar->isEnabled());
    // Any box empty, a locked one too.
    for (const char* columna : {"Costo", "Precio1", "Precio2", "Precio8"}) {
        // The text is put back at the end of each turn, so that one box at a time is empty and the
        // button's return to enabled is tested as well.
        const QString antes = d->Caja(columna)->text();
        d->Caja(columna)->setText("");
        EXPECT_FALSE(d->cmdAceptar->isEnabled()) << columna;
        d->Caja(columna)->setText(antes);
        EXPECT_TRUE(d->cmdAceptar->isEnabled()) << columna;
    }
    // Blanks count as text.
    d->Caja("Precio3")->setText("  ");
    EXPECT_TRUE(d->cmdAceptar->isEnabled());
    // A row without currency can only be accepted once one is chosen.
    ventana_.monedas.clear();
    auto sinMoneda = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, ""));
    EXPECT_FALSE(sinMoneda->cmdAceptar->isEnabled());
    EXPECT_EQ(sinMoneda->cboMoneda->count(), 0);
    ventana_.monedas = {"PESOS"};
    // With a currency on offer but none in the row, nothing is chosen for the operator, so
    // accepting stays blocked.
    auto conLista = Carga("LvwVentas", Fila("LvwVentas", "V2", kNueve, ""));
    EXPECT_FALSE(conLista->cmdAceptar->isEnabled());
    conLista->cboMoneda->setCurrentIndex(0);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so the test sends it
    // itself.
    emit conLista->cboMoneda->activated(0);
    EXPECT_TRUE(conLista->cmdAceptar->isEnabled());
}

TEST_F(PreciosLP, AceptarEscribeLosTextosComoSeEscribieron) {
    QTreeWidgetItem* fila = Fila("LvwVentas", "V2", kNueve, "PESOS");
    auto d = Carga("LvwVentas", fila);
    d->Caja("Precio3")->setText("10");
    d->Caja("Precio4")->setText("1.234,5");
    // Position 1 of the window's list is DOLARES.
    d->cboMoneda->setCurrentIndex(1);
    d->cmdAceptar->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Texts go to the row unchanged: "10" does not become "10.00" and "1.234,5" keeps its
    // separators. kClase1 + 2 is class 3.
    EXPECT_EQ(fila->text(items::collista::kClase1 + 2), "10");
    EXPECT_EQ(fila->text(items::collista::kClase1 + 3), "1.234,5");
    EXPECT_EQ(fila->text(items::collista::kCosto), "100");
    EXPECT_EQ(fila->text(items::collista::kMoneda), "DOLARES");
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
}

// Cancelling takes the check mark off the row but leaves its texts alone: class 5 still has its
// 150 and not the typed 999.
TEST_F(PreciosLP, CancelarDesmarcaLaFila) {
    QTreeWidgetItem* fila = Fila("LvwCompras", "C1", kNueve, "PESOS");
    auto d = Carga("LvwCompras", fila);
    d->Caja("Precio5")->setText("999");
    d->cmdCancelar->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
    EXPECT_EQ(fila->text(items::collista::kClase1 + 4), "150");
}

TEST_F(PreciosLP, DatosDelMaestroPisanTodo) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Configura("Clase2ConIVA", "SI");
    ventana_.campos["Precio8"] = "12ab";  // no number: copied as it stands, never 0
    auto d = Carga("LvwVentas", Fila("LvwVentas", "V1", kNueve, ""));
    // The row has no currency, so accepting is blocked until the copy below brings in the window's
    // PESOS.
    EXPECT_FALSE(d->cmdAceptar->isEnabled());
    d->cmdDatosAct->click();
    EXPECT_EQ(T(d->Caja("Precio8")), "12ab");
    // In the form the window shows amounts: the article decimals.
    EXPECT_EQ(T(d->Caja("COSTO")), "1234.50");     // the sale cost, locked
    EXPECT_EQ(T(d->Caja("Precio2")), "1815.00");   // a locked class; no class-2 rule
    EXPECT_EQ(T(d->Caja("Precio1")), "1500.00");
    EXPECT_EQ(T(d->Caja("Precio3")), "0.00");
    EXPECT_EQ(d->cboMoneda->currentText(), "PESOS");
    EXPECT_TRUE(d->cmdAceptar->isEnabled());
}

TEST_F(PreciosLP, SeAbrePorElOperadorConSuTitulo) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Configura("Clase2ConIVA", "SI");
    // The opener must take the rate from the window's field, comma included, and hand it to the
    // dialog as 10.5.
    ventana_.campos["tasaiva"] = "10,5";
    QTreeWidgetItem* fila = Fila("LvwVentas", "V2", kNueve, "PESOS");
    op_.OnModal("FrmPreciosLP", [&](QDialog& dialogo) {
        auto& d = static_cast<FrmPreciosLP&>(dialogo);
        EXPECT_EQ(d.lblTitulo->text(), "Ingrese las clases de precios para la lista de precios LISTA V2");
        EXPECT_EQ(d.TasaIVAArt, ado::Currency::FromDouble(10.5));
        EXPECT_EQ(d.windowTitle(), "Lista de Precios");

        // The picture, for a person to look at.
        const QString carpeta = testsupport::CarpetaDeFotos();
        const QImage imagen = d.grab().toImage();
        // The expected size works out to 308 by 294 pixels.
        EXPECT_EQ(imagen.size(), QSize(4620 / 15, 4410 / 15));
        EXPECT_TRUE(imagen.save(carpeta + "FrmPreciosLP.png", "PNG"));

        // Keys: Enter and Down move on (leaving class 1 recomputes class 2),
        // Up moves back; a typed currency is swallowed.
        d.activateWindow();
        d.Caja("Precio1")->setFocus();
        // Focus changes arrive as events, so they are processed before the test looks at who has
        // the focus.
        QApplication::processEvents();
        // The key checks make sense only if the box really has the focus. Otherwise one clear
        // failure is reported instead of a row of misleading ones.
        if (QApplication::focusWidget() == d.Caja("Precio1")) {
            d.Caja("Precio1")->setText("200");
            QTest::keyClick(d.Caja("Precio1"), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), d.Caja("Precio2"));
            // 200 plus the article's 10.5 % is 221.00, written by the rule as the focus left class
            // 1.
            EXPECT_EQ(T(d.Caja("Precio2")), "221.00");
            QTest::keyClick(d.Caja("Precio2"), Qt::Key_Down);
            EXPECT_EQ(QApplication::focusWidget(), d.Caja("Precio3"));
            QTest::keyClick(d.Caja("Precio3"), Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), d.Caja("Precio2"));
            // This takes the focus from class 2, so the rule runs the other way: 221 divided by
            // 1.105 is 200.
            d.cboMoneda->setFocus();
            QTest::keyClicks(d.cboMoneda, "EU");
            EXPECT_EQ(d.cboMoneda->currentText(), "PESOS");
            // Escape must not close the dialog, since the test still has to accept it.
            QTest::keyClick(d.cboMoneda, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
        } else {
            ADD_FAILURE() << "the offscreen platform gave the focus elsewhere";
        }
        d.cmdAceptar->click();
        return d.result();
    });
    // Returns once the handler above has finished with the dialog, so the row can be checked
    // straight away.
    items::MostrarPreciosLP(ventana_, *vistas_.at("LvwVentas"), *fila);
    // Leaving class 2 for the currency box wrote class 1 back from it.
    EXPECT_EQ(fila->text(items::collista::kClase1), "200.00");
    EXPECT_EQ(fila->text(items::collista::kClase1 + 1), "221.00");
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
}

// The check mark decides: for an unchecked row the opener returns at once. No handler is
// registered for the dialog, and nothing may have been asked of the operator.
TEST_F(PreciosLP, UnaFilaDesmarcadaNoAbreNada) {
    QTreeWidgetItem* fila = Fila("LvwVentas", "V2", kNueve, "PESOS");
    fila->setCheckState(0, Qt::Unchecked);
    items::MostrarPreciosLP(ventana_, *vistas_.at("LvwVentas"), *fila);
    EXPECT_TRUE(op_.Asked().empty());
}

}  // namespace
