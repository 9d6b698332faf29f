// The retail window's own side-bar commands, offscreen, with the operator
// scripted: the sheet over the browse view, and Esc that cancels without a
// question. What both windows do alike is tested over both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <string>

#include "database/db_dll.h"
#include "items/window/commands_fixture.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/suite/spreadsheet_editor.h"
#include "platform/ui/flex_grid.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

class ComandosRetail : public itemstest::ComandosDe<FrmMA_ArticulosSuper> {};

// The sheet over the browse view, under the retail window's entity text.
TEST_F(ComandosRetail, PlanillaDelArticulo) {
    auto& w = AbreParaComandos();
    database::gDBPrincipal().gConnString = db_.connectionString();
    w.UtilBriv1_click("PLANILLA");
    auto& hoja = platform::suite::gEditorPlanilla();
    EXPECT_TRUE(hoja.isVisible());
    EXPECT_EQ(hoja.windowTitle().toStdString(), "Artículos");
    EXPECT_GT(hoja.Grilla().Rows(), 2);
    platform::suite::LiberaEditorPlanilla();
    EXPECT_FALSE(w.pAceptar);
}

}  // namespace

namespace {

// Esc on a field while an item is edited arrives as CANCELAR: the retail
// window drops the item without a question.
TEST_F(ComandosRetail, EscapeCancelaSinPreguntar) {
    auto& w = AbreParaComandos();
    EnterCodigo("19");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    Pon("descripcion", "DULCE DE LECHE D'ELIA (REVISADO)");
    QWidget* desc = w.Campo("descripcion");
    desc->setFocus();
    QTest::keyClick(desc, Qt::Key_Escape);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(T("IdArticulo"), "");
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(DeArticulo(K("19"), "DESCRIPCION"), "DULCE DE LECHE D'ELIA REPOSTERO 10KG");
}

}  // namespace
