// A clerk at the variants window of the demo T-shirt, from the standard item
// window: the article loaded, its "Usa Talle" page and "Talles / Colores"
// clicked, every tab of the variants window clicked, "Grabar", "&Salir":
// every table of the database as it was, on the demo rows and on their sparse
// copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "items/variants/frm_art_talles.h"
#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/util/text.h"
#include "session/timed_message.h"
#include "support/test_db.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;
using itemstest::clerk::Diferencias;
using itemstest::clerk::Empleado;
using itemstest::clerk::Fotografia;
using itemstest::clerk::Foto;

enum class Datos { Demo, Dispersa };

class PaseoVariantes : public itemstest::VentanaArticulos, public testing::WithParamInterface<Datos> {
protected:
    void BaseAbierta() override {
        if (GetParam() == Datos::Dispersa) testsupport::HazDispersa(db_.path());
    }
    // The tabs that hold the widget made current by clicks on their bars, the
    // outermost first.
    static void MuestraPagina(Empleado& e, QWidget* w) {
        std::vector<std::pair<QTabWidget*, int>> pestanas;
        for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
            auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget());
            if (!pila) continue;
            if (auto* tabs = qobject_cast<QTabWidget*>(pila->parentWidget())) pestanas.emplace_back(tabs, tabs->indexOf(p));
        }
        for (auto it = pestanas.rbegin(); it != pestanas.rend(); ++it) e.Pestana(it->first, it->second);
    }
    // The next timed box, "Aviso" with the text, closed.
    void Aviso(const std::string& texto) {
        op_.OnModal("FrmMsgBox", [texto](QDialog& d) {
            EXPECT_EQ(static_cast<session::FrmMsgBox&>(d).LblMensaje->text().toStdString(), texto);
            return 1;
        });
    }
};

TEST_P(PaseoVariantes, OpenEveryTabSaveAndLeaveChangesNothing) {
    const Foto antes = Fotografia(db_.path());
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    Abre();
    Empleado e(*w_);
    e.Muestra();
    e.Entra(w_->txtFields[0]);
    e.Escribe("REM01");
    e.Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));

    bool abierta = false;
    op_.OnModal("frmArtTalles", [&](QDialog& d) {
        abierta = true;
        auto& v = static_cast<items::variantes::FrmArtTalles&>(d);
        EXPECT_EQ(v.SSTab1->currentIndex(), 3);
        // Seven variants (the sparse copy keeps none suspended), the empty row.
        EXPECT_EQ(v.MSFlexGrid1->Rows(), 1 + (GetParam() == Datos::Demo ? 6 : 7) + 1);
        for (int t : {0, 1, 2, 3, 4, 3}) {
            SCOPED_TRACE(t);
            Empleado::Procesa();
            QTabBar* barra = v.SSTab1->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(t).center());
            Empleado::Procesa();
            EXPECT_EQ(v.SSTab1->currentIndex(), t);
        }
        // Every stored variant listed, nothing generated.
        EXPECT_EQ(v.MSFlexGrid1->Rows(), 1 + 7 + 1);
        Aviso("Grabado correctamente!");
        QTest::mouseClick(v.cmdGrabarArticulos, Qt::LeftButton);
        Empleado::Procesa();
        EXPECT_FALSE(v.HayCambios());
        QTest::mouseClick(v.cmdSalir, Qt::LeftButton);
        Empleado::Procesa();
        return 0;
    });
    QPushButton* boton = InteriorEstandar::cmdTalles(*w_);
    if (GetParam() == Datos::Demo) {
        // The demo T-shirt uses sizes: its page and button are reached by clicks.
        EXPECT_TRUE(w_->Check("UsaTalle")->isChecked());
        MuestraPagina(e, boton);
        ASSERT_TRUE(boton->isVisible());
        ASSERT_TRUE(boton->isEnabled());
        e.Clic(boton);
    } else {
        // Its flag is NULL there: the page stays disabled, the button's command runs.
        InteriorEstandar::cmdTalles_Click(*w_);
    }
    EXPECT_TRUE(abierta);
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Variantes, PaseoVariantes, testing::Values(Datos::Demo, Datos::Dispersa),
                         [](const auto& info) { return info.param == Datos::Demo ? "Demo" : "Dispersa"; });

}  // namespace
