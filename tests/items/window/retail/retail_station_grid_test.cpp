// The retail window's amounts as a clerk sees and types them on the retail
// station's database: the real mark-up of the sale grid in the decimals its
// rule writes it with, the insurance amount in the three decimals the price
// chain works it out with, a list price typed with letters or a second
// decimal sign; the articles offered as price examples, every row priced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QLineEdit>
#include <QToolTip>

#include "items/forms/field_values.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_interior.h"
#include "platform/ado/value.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorRetail;

class GrillaDeLaEstacion : public itemstest::EstacionRetail {
protected:
    std::string Celda(const std::string& lista, const std::string& titulo) {
        return itemstest::CeldaDeVentas(*w_, lista, titulo);
    }
};

// "RespetarMKUP" off: the real mark-up follows the price, in the article
// decimals, whatever the mark-up decimals say; the theoretical one keeps them.
TEST_F(GrillaDeLaEstacion, RealMarkUpInTheArticleDecimalsWithoutTheMarkUpRules) {
    Configura("CantidadDecimalesMarkup", "4");
    AbreVentana();
    CargaArticulo("14");
    EXPECT_EQ(Celda("LISTA WEB", "MK REAL"), "50,00");
    EXPECT_EQ(Celda("MAYORISTAS", "MK REAL"), "40,00");  // its group's row
    EXPECT_EQ(Celda("LISTA WEB", "MKTEORICO"), "50,0000");
    // The rules on: the mark-up decimals.
    w_->hide();
    w_.reset();
    Configura("RespetarMKUP", "SI");
    AbreVentana();
    CargaArticulo("14");
    EXPECT_EQ(Celda("LISTA WEB", "MK REAL"), "50,0000");
}

// Seguro % typed on 130: the insurance on its list price, three decimals, and
// the cost with it; F2 stores what the window shows.
TEST_F(GrillaDeLaEstacion, InsuranceShownAndStoredWithThreeDecimals) {
    AbreVentana();
    CargaArticulo("130");
    e().Tecla(Qt::Key_F12);
    e().Reemplaza("PorcSeguro", "1");
    e().Tecla(Qt::Key_Return);
    EXPECT_EQ(w_->TextoCampo("Precio3"), "13,800");
    EXPECT_EQ(w_->TextoCampo("Costo"), "1253,80");
    e().Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Columna("130", "PRECIO3"), "13.8");
    EXPECT_EQ(Columna("130", "COSTO"), "1253.8");
    // A list price whose insurance needs the third decimal.
    CargaArticulo("TAL-IMP13");
    EXPECT_EQ(w_->TextoCampo("Precio3"), "0,465");
}

// Keys typed into the list price: a letter is refused, heard and told, the
// figures typed stay; a second decimal sign likewise. The thousands sign goes
// in as typed, and the field's check refuses "1.2.3", keeping it; nothing is
// recomputed from a number nobody typed.
TEST_F(GrillaDeLaEstacion, LettersAndASecondDecimalSignAreRefusedWithAWord) {
    AbreVentana();
    CargaArticulo("171");
    e().Tecla(Qt::Key_F12);
    auto* lista = qobject_cast<QLineEdit*>(w_->Campo("PRECIO1"));
    ASSERT_NE(lista, nullptr);
    const std::string nombre = InteriorBase::NombreCampo(*w_, "PRECIO1");
    e().Entra(lista);
    lista->selectAll();
    e().Escribe("12a");
    EXPECT_EQ(lista->text().toStdString(), "12");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), nombre + ": solo admite números");
    e().Escribe(",5,");
    EXPECT_EQ(lista->text().toStdString(), "12,5");
    EXPECT_EQ(QToolTip::text().toStdString(), nombre + ": ya tiene su signo decimal (,)");
    // The sign typed over the selection that holds one replaces it.
    lista->selectAll();
    e().Escribe(",5");
    EXPECT_EQ(lista->text().toStdString(), ",5");
    // "1.2.3" as typed, and refused by the check.
    lista->selectAll();
    e().Escribe("1.2.3");
    EXPECT_EQ(lista->text().toStdString(), "1.2.3");
    op_.AnswerMsgBox(platform::ui::vbOK).TextContains("no es un número");
    e().Tecla(Qt::Key_Return);
    EXPECT_EQ(lista->text().toStdString(), "1.2.3");
    EXPECT_EQ(w_->TextoCampo("Costo"), "901,32");
}

// The articles offered as the station's price examples show their grid
// titled and every list or group priced in the sale class, at the mark-up
// asked for, the real one worked out from that price and the cost: the
// station's chain made the rows.
TEST_F(GrillaDeLaEstacion, PriceExamplesShowEveryRowPricedByTheChain) {
    struct Fila {
        const char* articulo;
        const char* grupo;
        const char* venta;
        const char* mkTeorico;
        const char* mkReal;
    };
    const Fila filas[] = {
        {"19", "MINORISTAS", "7970,90", "55,00", "55,00"},
        {"171", "MAYORISTAS", "1417,80", "30,00", "30,00"},
        {"171", "MINORISTAS", "1690,45", "55,00", "55,00"},
        {"14", "MAYORISTAS", "3371,10", "40,00", "40,00"},
        {"14", "LISTA WEB", "2985,00", "50,00", "50,00"},
    };
    AbreVentana();
    for (const char* articulo : {"19", "171", "14"}) {
        SCOPED_TRACE(articulo);
        if (!w_->txtFields[0]->isEnabled()) e().Tecla(Qt::Key_Escape);  // the article before left
        CargaArticulo(articulo);
        platform::ui::FlexGrid& g = *InteriorRetail::MSFlexGrid6(*w_);
        ASSERT_GE(g.Cols(), 4);
        EXPECT_EQ(platform::text::Trim(g.TextMatrix(0, 0)), "LISTA O GRUPO");
        EXPECT_EQ(platform::text::Trim(g.TextMatrix(0, 3)), "VENTA");
        int conPrecio = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            if (platform::text::Trim(g.TextMatrix(r, 0)).empty()) continue;
            const std::optional<ado::Currency> venta = items::ventana::LeeImporte(g.TextMatrix(r, 3));
            EXPECT_TRUE(venta && *venta > ado::Currency()) << g.TextMatrix(r, 0) << ": " << g.TextMatrix(r, 3);
            EXPECT_NE(platform::text::Trim(g.TextMatrix(r, 1)), "") << g.TextMatrix(r, 0);
            EXPECT_NE(platform::text::Trim(g.TextMatrix(r, 2)), "") << g.TextMatrix(r, 0);
            ++conPrecio;
        }
        EXPECT_GE(conPrecio, 1);
        for (const Fila& f : filas) {
            if (std::string(f.articulo) != articulo) continue;
            EXPECT_EQ(Celda(f.grupo, "VENTA"), f.venta) << f.grupo;
            EXPECT_EQ(Celda(f.grupo, "MKTEORICO"), f.mkTeorico) << f.grupo;
            EXPECT_EQ(Celda(f.grupo, "MK REAL"), f.mkReal) << f.grupo;
        }
    }
}

// The window at its size shows the titles and six lists of an article's sale
// grid whole, without scrolling (the tabs keep their fields whole: the
// window's display test).
TEST_F(GrillaDeLaEstacion, SaleGridShowsSixListsAtTheWindowsSize) {
    AbreVentana();
    CargaArticulo("14");
    platform::ui::FlexGrid& g = *InteriorRetail::MSFlexGrid6(*w_);
    ASSERT_GE(g.Rows(), 8);
    int enteras = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        const QRect celda = g.visualRect(g.model()->index(r, 0));
        if (!celda.isEmpty() && g.viewport()->rect().contains(celda)) ++enteras;
    }
    EXPECT_GE(enteras, 6);
    EXPECT_LE(w_->height(), 800 - 60);  // a 1280 x 800 screen and its task bar
}

}  // namespace
