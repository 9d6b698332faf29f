// The freight tab's batch ("Aplicar porcentajes") as a clerk runs it on the
// retail station's database, with real keys: the supplier picked with Enter
// shows its name; an Escape left over from an earlier article does not stop
// the next batch; Escape pressed while a row is loaded lets that row finish
// and stops before the next, the window left on a saved article; the list's
// "% seg actual" shows what every article stores afterwards; the prices the
// batch derives keep the station's decimals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_interior.h"
#include "platform/ui/operator.h"

namespace {

using items::ventana::PestanaFlete;
using itemstest::InteriorBase;
using itemstest::InteriorRetail;

// The six articles of MOLINOS SANTA ROSA's purchase invoice 0004-00087215A,
// in its line order.
const std::vector<std::string> kFactura = {"124", "122", "123", "125", "126", "127"};

class LoteFleteRetail : public itemstest::EstacionRetail {
protected:
    PestanaFlete& Pestana() { return InteriorRetail::FleteSeguro(*w_); }
    // Typed into the tab's element as the clerk types it, then Enter.
    void Teclea(int elemento, const char* texto) {
        QLineEdit* campo = Pestana().TxtAux1[static_cast<size_t>(elemento)];
        e().Entra(campo);
        campo->selectAll();
        e().Tecla(Qt::Key_Delete);
        e().Escribe(QString::fromUtf8(texto));
        e().Tecla(Qt::Key_Return);
    }
    // The invoice listed from its supplier, branch, number and letter.
    void ListaFactura() {
        e().Pestana(w_->SSTab1, 5);
        Teclea(PestanaFlete::Proveedor, "2002");
        Teclea(PestanaFlete::Sucursal, "4");
        Teclea(PestanaFlete::Numero, "87215");
        Teclea(PestanaFlete::Letra, "A");
    }
    std::vector<std::string> PorcentajesListados() {
        std::vector<std::string> v;
        QTreeWidget* l = Pestana().lvwDetalleCpra;
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            v.push_back(l->topLevelItem(r)->text(0).toStdString() + "|" + l->topLevelItem(r)->text(2).toStdString());
        return v;
    }
    std::string Seguro(const std::string& codigo) { return Columna(codigo, "PorcSeguro"); }
};

TEST_F(LoteFleteRetail, SupplierTypedAndEnteredShowsItsName) {
    AbreVentana();
    e().Pestana(w_->SSTab1, 5);
    Teclea(PestanaFlete::Proveedor, "2002");
    EXPECT_EQ(Pestana().lblprovotro->text().toStdString(), "MOLINOS SANTA ROSA S.A.");
    // A code no supplier has: the name stays, the focus goes back.
    Teclea(PestanaFlete::Proveedor, "9999");
    EXPECT_EQ(Pestana().lblprovotro->text().toStdString(), "MOLINOS SANTA ROSA S.A.");
    EXPECT_EQ(e().Foco(), Pestana().TxtAux1[PestanaFlete::Proveedor]);
}

// The clerk left an article with Escape a while ago; the batch over the six
// lines of the invoice runs whole and the list shows the new percentages.
TEST_F(LoteFleteRetail, EscapeLeftOverFromAnotherArticleDoesNotStopTheBatch) {
    AbreVentana();
    CargaArticulo("130");
    e().Tecla(Qt::Key_Escape);
    ListaFactura();
    ASSERT_EQ(PorcentajesListados().size(), kFactura.size());
    Teclea(PestanaFlete::Seguro, "1");
    e().Clic(Pestana().CmdAplicar);
    for (const std::string& c : kFactura) EXPECT_EQ(Seguro(c), "1") << c;
    EXPECT_THAT(PorcentajesListados(),
                testing::ElementsAre("124|1,00", "122|1,00", "123|1,00", "125|1,00", "126|1,00", "127|1,00"));
    EXPECT_FALSE(InteriorBase::HayError(*w_));
}

// The batch derives what a clerk's typing derives, and stores it as the
// window shows it: the cost and the sale price to the station's two decimals
// (4.5 % of 965 is 43.425, so 123 costs 1008.42 and sells at 40 % over it
// for 1411.79, not 1411.788), the insurance amount to its three.
TEST_F(LoteFleteRetail, PricesItDerivesKeepTheStationsDecimals) {
    AbreVentana();
    ListaFactura();
    Teclea(PestanaFlete::Seguro, "4,5");
    e().Clic(Pestana().CmdAplicar);
    EXPECT_EQ(Columna("123", "PRECIO3"), "43.425");
    EXPECT_EQ(Columna("123", "COSTO"), "1008.42");
    EXPECT_EQ(Columna("123", "PRECIO4"), "1411.79");
    // "% seg actual" as the window's "Seguro %" shows it, in es_AR.
    for (const std::string& fila : PorcentajesListados()) EXPECT_THAT(fila, testing::EndsWith("|4,50"));
    for (const std::string& c : kFactura) {
        EXPECT_EQ(Seguro(c), "4.5") << c;
        for (const char* columna :
             {"COSTO", "PRECIO1", "PRECIO2", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8"}) {
            const std::optional<ado::Currency> v = ado::Currency::Parse(Columna(c, columna), '.');
            if (v) EXPECT_EQ(*v, v->RoundHalfEven(2)) << c << " " << columna << " " << Columna(c, columna);
        }
    }
}

// Escape while the second row is being loaded: that row is saved whole, the
// third row reports the cancellation, the window shows the second article as
// stored.
TEST_F(LoteFleteRetail, EscapeWhileARowLoadsFinishesItAndStopsBeforeTheNext) {
    AbreVentana();
    ListaFactura();
    std::vector<std::string> antes;
    for (const std::string& c : kFactura) antes.push_back(Seguro(c));
    Teclea(PestanaFlete::Seguro, "1");
    bool enviada = false;
    auto* codigo = qobject_cast<QLineEdit*>(w_->txtFields[0]);
    ASSERT_NE(codigo, nullptr);
    const auto alCargar122 = [&](const QString& t) {
        if (enviada || t.trimmed() != "122") return;
        enviada = true;
        QCoreApplication::postEvent(codigo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    const QMetaObject::Connection enlace = QObject::connect(codigo, &QLineEdit::textChanged, w_.get(), alCargar122);
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Proceso cancelado.").Style(platform::ui::vbInformation);
    e().Clic(Pestana().CmdAplicar);
    QObject::disconnect(enlace);
    ASSERT_TRUE(enviada);
    EXPECT_EQ(Seguro("124"), "1");
    EXPECT_EQ(Seguro("122"), "1");
    for (size_t i = 2; i < kFactura.size(); ++i) EXPECT_EQ(Seguro(kFactura[i]), antes[i]) << kFactura[i];
    // Nothing of 122 is left unsaved on the screen.
    EXPECT_EQ(platform::text::Trim(w_->TextoCampo("IdArticulo")), "122");
    EXPECT_TRUE(CampoComoGuardado("122", "PorcSeguro"));
    EXPECT_TRUE(CampoComoGuardado("122", "Precio3"));
    EXPECT_TRUE(CampoComoGuardado("122", "Costo"));
    EXPECT_EQ(PorcentajesListados()[1], "122|1,00");
    ASSERT_EQ(antes[2], "0");
    EXPECT_EQ(PorcentajesListados()[2], "123|0,00");
}

}  // namespace
