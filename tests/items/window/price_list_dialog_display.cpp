// The "Lista de Precios" dialog that a list tick opens, on a real X display:
// a click whose press and release reach the program at once, as a quick hand
// or a tool gives them, acts on "Establecer Datos Del Maestro" and on
// "Aceptar" while the caret is in a price box, whose check on leaving runs
// between the press and the release.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "items/forms/price_list_columns.h"
#include "items/pricelistrow/frm_precios_lp.h"
#include "items/window/display_fixture.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "support/x_input.h"

namespace {

using itemstest::InteriorBase;

class DialogoDeListaEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaArticulos> {};

QPoint Centro(const QWidget& w) { return w.mapToGlobal(w.rect().center()); }

TEST_F(DialogoDeListaEnPantalla, ClicDeUnGolpeActuaConElCursorEnUnPrecio) {
    TecleaCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    e_->Pestana(w_->SSTab1, 3);
    QTreeWidget* ventas = InteriorBase::LvwVentas(*w_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventas->topLevelItemCount() > 0; }, 3000));
    QTreeWidgetItem* minorista = nullptr;
    for (int i = 0; i < ventas->topLevelItemCount(); ++i)
        if (ventas->topLevelItem(i)->text(items::collista::kNombre).trimmed() == "LISTA MINORISTA")
            minorista = ventas->topLevelItem(i);
    ASSERT_NE(minorista, nullptr);
    ASSERT_EQ(minorista->checkState(0), Qt::Unchecked);
    const QString contadoDelMaestro = QString::fromStdString(w_->TextoCampo("Precio1")).trimmed();

    testsupport::EntradaX x;
    bool enElPrecio = false, copiados = false, otraVezEnUnPrecio = false, aceptado = false;
    op_.OnModal("FrmPreciosLP", [&](QDialog& d) {
        auto& dialogo = static_cast<items::FrmPreciosLP&>(d);
        QLineEdit* contado = dialogo.Caja("Precio1");
        QLineEdit* mayorista = dialogo.Caja("Precio3");
        // The dialog opens with the caret in the first price box.
        enElPrecio = QTest::qWaitFor([&] { return contado->hasFocus(); }, 3000);
        x.Clic(Centro(*dialogo.cmdDatosAct));
        copiados = QTest::qWaitFor([&] { return !contado->text().isEmpty() && dialogo.cmdAceptar->isEnabled(); }, 3000);
        // Into another price box by a click, then "Aceptar" the same way.
        x.Clic(Centro(*mayorista));
        otraVezEnUnPrecio = QTest::qWaitFor([&] { return mayorista->hasFocus(); }, 3000);
        x.Clic(Centro(*dialogo.cmdAceptar));
        aceptado = QTest::qWaitFor([&] { return !d.isVisible(); }, 3000);
        return d.result();
    });
    minorista->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(enElPrecio);
    EXPECT_TRUE(copiados) << "\"Establecer Datos Del Maestro\" did not act";
    EXPECT_TRUE(otraVezEnUnPrecio);
    EXPECT_TRUE(aceptado) << "\"Aceptar\" did not act";
    // Accepted: the row keeps its tick and shows the master's prices.
    EXPECT_EQ(minorista->checkState(0), Qt::Checked);
    EXPECT_EQ(minorista->text(items::collista::kClase1).trimmed(), contadoDelMaestro);
}

}  // namespace
