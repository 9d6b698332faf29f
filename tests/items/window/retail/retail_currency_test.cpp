// The retail window's currency combo on the demo database: filled or hidden
// by the multiple-currency setting, the chosen currency's number, a change
// of currency showing the stored article again, keys that change nothing
// keeping what was typed, and no peso equivalent beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <string>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

class MonedasRetail : public itemstest::VentanaRetail {
protected:
    // The window opened with its detail, the article's row loaded as the
    // code check loads it.
    FrmMA_ArticulosSuper& AbreYCarga(const std::string& codigo) {
        return itemstest::CargaRetail(itemstest::ConDetalle(Abre()), codigo, codigo);
    }
    static constexpr const char* kArticuloMonedas = "                      101";
};

TEST_F(MonedasRetail, SinMultiplesMonedasOcultoYVacio) {
    for (const char* valor : {"NO", "", "si no"}) {
        SCOPED_TRACE(valor);
        Configura("UsaMultilesMonedas", valor);
        Articulo("Moneda = '   3'");
        auto& w = AbreYCarga(kArticuloMonedas);
        EXPECT_TRUE(w.CmbMoneda->isHidden());
        EXPECT_EQ(w.CmbMoneda->count(), 0);
        EXPECT_EQ(InteriorBase::NumeroMoneda(w), "");
        EXPECT_EQ(w.CmbMoneda->toolTip().toStdString(), "Imprime equivalencia en la moneda seleccionada");
    }
    // The setting missing altogether reads the same.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'UsaMultilesMonedas'");
    session::ReiniciaConfiguracion();
    auto& w = AbreYCarga(kArticuloMonedas);
    EXPECT_TRUE(w.CmbMoneda->isHidden());
    EXPECT_EQ(w.CmbMoneda->count(), 0);
}

TEST_F(MonedasRetail, TablaVaciaMuestraElComboVacio) {
    Configura("UsaMultilesMonedas", "si");
    Ejecuta("DELETE FROM TA_MONEDAS");
    auto& w = AbreYCarga(kArticuloMonedas);
    EXPECT_FALSE(w.CmbMoneda->isHidden());
    EXPECT_EQ(w.CmbMoneda->count(), 0);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), -1);
}

TEST_F(MonedasRetail, TerceraMonedaRecargaSinVolverALaGuardada) {
    Configura("UsaMultilesMonedas", "SI");
    Articulo("Moneda = '   1', DESCRIPCION = 'YERBA MATE 1KG'");
    auto& w = AbreYCarga(kArticuloMonedas);
    ASSERT_EQ(w.CmbMoneda->count(), 3);
    EXPECT_EQ(w.CmbMoneda->itemText(2).toStdString(), "EUROS");
    ASSERT_EQ(w.CmbMoneda->currentIndex(), 0);
    // No peso equivalent in this window: no label holds a rate.
    for (QLabel* l : w.findChildren<QLabel*>()) EXPECT_FALSE(l->text().startsWith("Cotiz: "));

    items::PonTextoControl(w.Campo("descripcion"), "EDITADO");
    const long cargas = InteriorBase::CargasDeRegistro(w);
    w.CmbMoneda->setCurrentIndex(2);
    InteriorBase::CmbMoneda_Click(w);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 3");
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 2);  // the stored currency 1 does not come back
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), cargas + 1);
    EXPECT_EQ(w.TextoCampo("descripcion"), "YERBA MATE 1KG");
    EXPECT_FALSE(InteriorBase::CambiandoMoneda(w));
    EXPECT_EQ(w.CmbMoneda->toolTip().toStdString(), "Los Precios están expresados en la Moneda seleccionada");
    for (QLabel* l : w.findChildren<QLabel*>()) EXPECT_FALSE(l->text().startsWith("Cotiz: "));
}

TEST_F(MonedasRetail, TeclasSinCambioConservanLoEscrito) {
    Configura("UsaMultilesMonedas", "SI");
    Articulo("Moneda = '   2'");
    auto& w = AbreYCarga(kArticuloMonedas);
    ASSERT_EQ(w.CmbMoneda->currentIndex(), 1);
    w.show();
    QApplication::processEvents();

    items::PonTextoControl(w.Campo("descripcion"), "EDITADO");
    const long cargas = InteriorBase::CargasDeRegistro(w);
    w.CmbMoneda->setFocus();
    // A typed letter changes nothing (no search by letter: "EUROS" stays unchosen).
    QTest::keyClick(w.CmbMoneda, Qt::Key_E);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 1);
    EXPECT_EQ(w.CmbMoneda->currentText().toStdString(), "DOLARES");
    // Tab and a click on the same entry: the typed value stays, nothing reloads.
    QTest::keyClick(w.CmbMoneda, Qt::Key_Tab);
    InteriorBase::CmbMoneda_Click(w);
    EXPECT_EQ(w.TextoCampo("descripcion"), "EDITADO");
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), cargas);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 2");

    // A key that moves the choice shows the stored article again.
    w.CmbMoneda->setFocus();
    QTest::keyClick(w.CmbMoneda, Qt::Key_Down);
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 2);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 3");
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), cargas + 1);
    EXPECT_NE(w.TextoCampo("descripcion"), "EDITADO");
}

TEST_F(MonedasRetail, NuevoArticuloNoSeRecarga) {
    Configura("UsaMultilesMonedas", "SI");
    auto& w = Abre();
    w.DetalleOn(true);
    InteriorBase::EsNuevo(w) = true;
    items::PonTextoControl(w.Campo("descripcion"), "NUEVO");
    const long cargas = InteriorBase::CargasDeRegistro(w);
    w.CmbMoneda->setCurrentIndex(1);
    InteriorBase::CmbMoneda_Click(w);
    EXPECT_EQ(InteriorBase::NumeroMoneda(w), " 2");
    EXPECT_EQ(InteriorBase::CargasDeRegistro(w), cargas);
    EXPECT_EQ(w.TextoCampo("descripcion"), "NUEVO");
    EXPECT_EQ(w.CmbMoneda->currentIndex(), 1);
}

}  // namespace
