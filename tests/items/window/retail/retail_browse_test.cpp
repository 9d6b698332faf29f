// The retail window's browse tab and tab changes on the demo database: the
// grid over the tabs and the bottom panel, its column choice kept under
// "PlanArt", a failing load's box, the reload while it holds at most one
// item, Enter and a double click opening the item; "Datos" loading the price
// history only with the bottom panel open, "Listas" filled once per clearing
// and again for another article loaded (whose save then keeps its own sale
// rows), the prices sub-tab filled on its visit; a picture of the tab.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTabBar>

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/frm_campos.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

namespace {

constexpr int kPlanillaRetail = 6;

class PlanillaRetail : public itemstest::VentanaRetail {
protected:
    items::ventana::FrmMA_ArticulosSuper& AbreRetail() {
        auto& w = Abre();
        w.DetalleOn(true);
        return w;
    }
    static std::vector<std::string> TitulosPlanilla(const controls::pagedgrid::BvDbGrid& g) {
        std::vector<std::string> r;
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c) r.push_back(g.MsFlexGrid->TextMatrix(0, c));
        return r;
    }
};

TEST_F(PlanillaRetail, CubrePestanasYPanelYAbreElArticulo) {
    auto& w = AbreRetail();
    w.show();
    EXPECT_TRUE(InteriorBase::BvDbGrid1(w)->isHidden());
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    auto& grilla = *InteriorBase::BvDbGrid1(w);
    ASSERT_FALSE(grilla.isHidden());
    EXPECT_EQ(grilla.pOnlyObjectName, "PlanArt");
    EXPECT_TRUE(grilla.AnchoColFijo());
    EXPECT_EQ(grilla.PrimaryKey(), "Articulo");
    // On the window, from 300 twips below the top of the tabs (below the tab
    // strip, which it must not cover, when that is taller) to the bottom of
    // the sale-lists panel, the window's width less 100 twips or the panel's
    // whole width when that reaches further.
    EXPECT_EQ(grilla.parentWidget(), &w);
    const QPoint tabs = w.SSTab1->mapTo(&w, QPoint(0, 0));
    EXPECT_EQ(grilla.geometry().left(), tabs.x());
    EXPECT_EQ(grilla.geometry().top(),
              tabs.y() + std::max(platform::ui::TwipsToPixels(300), w.SSTab1->tabBar()->height()));
    const int panel = InteriorRetail::FrmPrecios(w)->mapTo(&w, QPoint(InteriorRetail::FrmPrecios(w)->width(), 0)).x();
    EXPECT_EQ(grilla.geometry().width(), std::max(w.width() - platform::ui::TwipsToPixels(100), panel - tabs.x()));
    EXPECT_EQ(grilla.geometry().bottom() + 1, InteriorRetail::FrmPrecios(w)->mapTo(&w, QPoint(0, InteriorRetail::FrmPrecios(w)->height())).y());
    auto& g = *grilla.MsFlexGrid;
    const int filas = g.Rows();
    ASSERT_GT(filas, 2);
    EXPECT_TRUE(w.grab().save(testsupport::CarpetaDeFotos() + "FrmMA_ArticulosSuper_planilla.png", "PNG"));

    // Another tab hides it; a later visit does not reload it.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(grilla.isHidden());
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('ZZ-NUEVO', 'ARTICULO NUEVO')");
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    EXPECT_FALSE(grilla.isHidden());
    EXPECT_EQ(g.Rows(), filas);

    // Only Enter opens the item of the current row.
    int tecla = 65;
    InteriorBase::BvDbGrid1_MSFlexGridKeyPress(w, tecla);
    EXPECT_EQ(w.SSTab1->currentIndex(), kPlanillaRetail);
    g.SetRow(1);
    const std::string codigo = platform::text::Trim(g.TextMatrix(1, 1));
    ASSERT_FALSE(codigo.empty());
    tecla = 13;
    InteriorBase::BvDbGrid1_MSFlexGridKeyPress(w, tecla);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(grilla.isHidden());
    EXPECT_EQ(T("IdArticulo"), codigo);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));

    // A double click opens the row's item too.
    w.Inicializa();
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    g.SetRow(2);
    const std::string otro = platform::text::Trim(g.TextMatrix(2, 1));
    emit grilla.MsFlexGridDblClick();
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(T("IdArticulo"), otro);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(PlanillaRetail, ColumnasGuardadasBajoPlanArt) {
    auto& w = AbreRetail();
    w.show();
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    const auto todas = TitulosPlanilla(*InteriorBase::BvDbGrid1(w));
    ASSERT_GE(todas.size(), 3u);
    const std::vector<std::string> elegidas = {todas[1], todas[2]};
    op_.OnModal("FrmCampos", [elegidas](QDialog& d) {
        auto& f = static_cast<controls::pagedgrid::FrmCampos&>(d);
        for (int i = 0; i < f.LstLista->count(); ++i) {
            auto* it = f.LstLista->item(i);
            const bool si = std::find(elegidas.begin(), elegidas.end(), it->text().toStdString()) != elegidas.end();
            it->setCheckState(si ? Qt::Checked : Qt::Unchecked);
        }
        QTest::mouseClick(f.CmdAplica, Qt::LeftButton);
        return f.result();
    });
    QTest::mouseClick(InteriorBase::BvDbGrid1(w)->cmdColumnas, Qt::LeftButton);

    ado::Recordset rs;
    rs.Open("SELECT NOMBRE FROM TA_CONFIG_FORM WHERE TIPOOBJETO = '@BvDbGrid'", directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(platform::text::Trim(rs(0L).GetValue().AsText()), "PlanArt");
    rs.Close();

    // Another window's browse tab shows the chosen columns (the key last).
    w_.reset();
    auto& otra = AbreRetail();
    otra.show();
    otra.SSTab1->setCurrentIndex(kPlanillaRetail);
    const auto titulos = TitulosPlanilla(*InteriorBase::BvDbGrid1(otra));
    ASSERT_GE(titulos.size(), 2u);
    EXPECT_EQ(titulos[0], elegidas[0]);
    EXPECT_EQ(titulos[1], elegidas[1]);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(PlanillaRetail, CargaFallidaAvisaYSeVuelveACargar) {
    Ejecuta("DROP VIEW vt_pl_articulos");
    auto& w = AbreRetail();
    // The grid traps its statements' errors: the data layer's box for each of
    // its four reads, answered "Ignorar"; the grid stays empty.
    for (int i = 0; i < 4; ++i)
        op_.AnswerMsgBox(platform::ui::vbIgnore)
            .TextContains("Invalid object name 'vt_pl_articulos'")
            .Style(platform::ui::vbAbortRetryIgnore + platform::ui::vbCritical);
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    EXPECT_FALSE(InteriorBase::BvDbGrid1(w)->isHidden());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_LE(InteriorBase::BvDbGrid1(w)->MsFlexGrid->Rows(), 2);

    // A list of one item is loaded again on the next visit.
    Ejecuta("CREATE VIEW vt_pl_articulos AS SELECT IDARTICULO AS Articulo, DESCRIPCION AS Descripcion FROM Quendaril "
            "WHERE IDARTICULO = 'ZZ-UNO' OR IDARTICULO = 'ZZ-DOS'");
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('ZZ-UNO', 'ARTICULO UNO')");
    w.SSTab1->setCurrentIndex(0);
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    EXPECT_EQ(InteriorBase::BvDbGrid1(w)->MsFlexGrid->Rows(), 2);
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('ZZ-DOS', 'ARTICULO DOS')");
    w.SSTab1->setCurrentIndex(0);
    w.SSTab1->setCurrentIndex(kPlanillaRetail);
    EXPECT_EQ(InteriorBase::BvDbGrid1(w)->MsFlexGrid->Rows(), 3);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(PlanillaRetail, DatosSoloConElPanelAbierto) {
    auto& w = AbreRetail();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    InteriorBase::VaciaHistorialPrecios(w);
    const int vacia = InteriorBase::MSFlexGrid1(w)->Rows();
    InteriorRetail::FrmPrecios(w)->setEnabled(false);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), vacia);
    w.SSTab1->setCurrentIndex(0);
    InteriorRetail::FrmPrecios(w)->setEnabled(true);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_GT(InteriorBase::MSFlexGrid1(w)->Rows(), vacia);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(PlanillaRetail, ListasUnaVezPorLimpieza) {
    auto& w = AbreRetail();
    EnterCodigo("101");
    ASSERT_FALSE(InteriorRetail::ListasCargadas(w));
    w.SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(InteriorRetail::ListasCargadas(w));
    EXPECT_EQ(InteriorRetail::LblMensajeLista(w)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_GT(InteriorBase::LvwCompras(w)->columnCount(), 1);
    EXPECT_GT(InteriorBase::LvwVentas(w)->topLevelItemCount(), 0);
    const int ventas = InteriorBase::LvwVentas(w)->topLevelItemCount();

    // A later visit only resets the hint's colour.
    w.SSTab1->setCurrentIndex(0);
    InteriorBase::LvwVentas(w)->clear();
    QPalette p = InteriorRetail::LblMensajeLista(w)->palette();
    p.setColor(QPalette::Window, Qt::red);
    InteriorRetail::LblMensajeLista(w)->setPalette(p);
    w.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), 0);
    EXPECT_EQ(InteriorRetail::LblMensajeLista(w)->palette().color(QPalette::Window), QColor(Qt::white));

    // After a clearing the next visit fills them again.
    w.Inicializa();
    EXPECT_FALSE(InteriorRetail::ListasCargadas(w));
    w.DetalleOn(true);
    EnterCodigo("101");
    w.SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(InteriorRetail::ListasCargadas(w));
    EXPECT_EQ(InteriorBase::LvwVentas(w)->topLevelItemCount(), ventas);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(PlanillaRetail, SubpestanasEnfocanYLlenanPrecios) {
    auto& w = AbreRetail();
    w.show();
    EnterCodigo("101");
    w.SSTab2->setCurrentIndex(0);
    InteriorRetail::LblDesc1(w)[0]->setText("x");
    w.SSTab2->setCurrentIndex(1);
    EXPECT_EQ(InteriorRetail::LblDesc1(w)[0]->text().toStdString(), "Cod: 101");
    w.SSTab2->setCurrentIndex(2);
    w.SSTab2->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), w.Campo("DESCRIPCION"));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// Article 7 loaded and its lists tab filled, then 101 (in two sale lists)
// brought in without clearing the window: by its code typed, with the lists
// tab left showing, or from the browse list. The lists tab must show 101's
// lists, and F2 on 101 must leave its sale rows exactly as stored.
struct OtroArticulo {
    const char* nombre;
    enum class Via { Codigo, CodigoConListas, Planilla } via;
    const char* locale;
};

class ListasDeOtroArticulo : public itemstest::VentanaDeArticulos<items::ventana::FrmMA_ArticulosSuper>,
                             public testing::WithParamInterface<OtroArticulo> {
protected:
    const char* Locale() const override { return GetParam().locale; }
    // 101's sale rows, one line each, amounts as stored.
    std::vector<std::string> VentasDe101() {
        ado::Recordset rs;
        rs.Open("SELECT IDLISTA, ID, PRECIO4, Utilidad, MKTEORICO FROM Tormiral WHERE IDARTICULO = "
                "'                      101' AND TIPOLISTA = 'V' ORDER BY IDLISTA",
                directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string linea;
            for (long c = 0; c < 5; ++c) linea += rs(c).GetValue().IsNull() ? "<null>|" : rs(c).GetValue().AsText() + "|";
            r.push_back(linea);
        }
        return r;
    }
    // The rows ticked in the sale view, by their texts.
    static std::vector<std::string> Marcadas(QTreeWidget* v) {
        std::vector<std::string> r;
        for (int i = 0; i < v->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = v->topLevelItem(i);
            if (f->checkState(0) != Qt::Checked) continue;
            std::string linea;
            for (int c = 0; c < f->columnCount(); ++c) linea += f->text(c).toStdString() + "|";
            r.push_back(linea);
        }
        return r;
    }
};

TEST_P(ListasDeOtroArticulo, LaGrabacionNoEscribeLasListasDelAnterior) {
    using Via = OtroArticulo::Via;
    const std::vector<std::string> antes = VentasDe101();
    ASSERT_EQ(antes.size(), 2u);
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = itemstest::ConDetalle(Abre());
    w.show();
    EnterCodigo("7");
    ASSERT_EQ(T("IdArticulo"), "7");
    w.SSTab1->setCurrentIndex(3);
    ASSERT_TRUE(InteriorRetail::ListasCargadas(w));
    // 7 is in lists 1 and 2, 101 in lists 1 and 3.
    const std::vector<std::string> de7 = Marcadas(InteriorBase::LvwVentas(w));
    ASSERT_EQ(de7.size(), 2u);
    std::vector<std::string> mostradas;

    switch (GetParam().via) {
        case Via::Codigo:
            w.SSTab1->setCurrentIndex(0);
            EnterCodigo("101");
            break;
        case Via::CodigoConListas:
            EnterCodigo("101");
            // Showing, the tab shows 101's lists at once.
            EXPECT_TRUE(InteriorRetail::ListasCargadas(w));
            mostradas = Marcadas(InteriorBase::LvwVentas(w));
            break;
        case Via::Planilla: {
            w.SSTab1->setCurrentIndex(kPlanillaRetail);
            auto& g = *InteriorBase::BvDbGrid1(w)->MsFlexGrid;
            int fila = -1;
            for (int f = 1; f < g.Rows() && fila < 0; ++f)
                if (platform::text::Trim(g.TextMatrix(f, 1)) == "101") fila = f;
            ASSERT_GT(fila, 0);
            g.SetRow(fila);
            int tecla = 13;
            InteriorBase::BvDbGrid1_MSFlexGridKeyPress(w, tecla);
            break;
        }
    }
    ASSERT_EQ(T("IdArticulo"), "101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(VentasDe101(), antes);
    // 101 loaded on a cleared window shows its own lists: the ones shown
    // with the tab left open.
    w.Inicializa();
    w.DetalleOn(true);
    EnterCodigo("101");
    w.SSTab1->setCurrentIndex(3);
    const std::vector<std::string> de101 = Marcadas(InteriorBase::LvwVentas(w));
    EXPECT_EQ(de101.size(), 2u);
    EXPECT_NE(de101, de7);
    if (GetParam().via == Via::CodigoConListas) EXPECT_EQ(mostradas, de101);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

const OtroArticulo kOtrosArticulos[] = {
    {"CodigoC", OtroArticulo::Via::Codigo, "C"},
    {"CodigoAr", OtroArticulo::Via::Codigo, "es_AR.UTF-8"},
    {"CodigoConListasC", OtroArticulo::Via::CodigoConListas, "C"},
    {"CodigoConListasAr", OtroArticulo::Via::CodigoConListas, "es_AR.UTF-8"},
    {"PlanillaC", OtroArticulo::Via::Planilla, "C"},
    {"PlanillaAr", OtroArticulo::Via::Planilla, "es_AR.UTF-8"},
};
INSTANTIATE_TEST_SUITE_P(Demo, ListasDeOtroArticulo, testing::ValuesIn(kOtrosArticulos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
