// The retail window's save as a clerk meets it, offscreen: an article loaded,
// every page and grid cell walked with real keys, saved: nothing changes in
// the database but what the save writes by rule; a refused save leaves every
// table as it was and keeps what was typed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

namespace {


struct EmpleoRetailCaso {
    const char* codigo;
    const char* locale;
    bool borrador = false;  // draft mode: prices left as loaded write no draft
};

class EmpleoRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<EmpleoRetailCaso> {
protected:
    const char* Locale() const override { return GetParam().locale; }
    // The article loaded as the code check loads it, the window shown.
    items::ventana::FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        // Leaving the bar-code box of an article without picture asks for a
        // code to download one; the clerk cancels it.
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = itemstest::ConDetalle(Abre());
        w.pBorrador = GetParam().borrador;
        itemstest::CargaRetail(w, platform::suite::gUtilGeneral().AnchoFijo(codigo, 25), codigo);
        e_ = std::make_unique<itemstest::clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    // The changes the retail save does not make by rule whatever the user did.
    std::vector<std::string> FueraDeRegla(const itemstest::clerk::Foto& antes) {
        return itemstest::clerk::FueraDeRegla(antes, db_.path(), itemstest::clerk::ReglaGrabacionRetail);
    }
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

TEST_P(EmpleoRetail, WalkAndSaveChangeNothingButTheRules) {
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    auto& w = Carga(GetParam().codigo);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->RecorreTodo();
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(FueraDeRegla(antes), testing::IsEmpty());
    // Saved once more: nothing at all.
    const itemstest::clerk::Foto grabada = itemstest::clerk::Fotografia(db_.path());
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(itemstest::clerk::Diferencias(grabada, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    w.hide();
}

// A walk, a change, a save the database refuses: no table changes, the
// typed text stays, the window stays on the article.
TEST_P(EmpleoRetail, RefusedSaveChangesNoTable) {
    auto& w = Carga(GetParam().codigo);
    e_->RecorreTodo();
    items::PonTextoControl(w.Campo("descripcion"), "DESCRIPCION CAMBIADA D'ORO");
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    ado::sqlite_faults::FailStatement(db_.path(), 0, 547);
    op_.AnswerMsgBox(3);
    InteriorRetail::GrabarRegistro(w);
    ado::sqlite_faults::Reset();
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Only the error log's row.
    std::vector<std::string> otras;
    for (const std::string& d : itemstest::clerk::Diferencias(antes, itemstest::clerk::Fotografia(db_.path())))
        if (d.rfind("AUX_ERR + ", 0) != 0) otras.push_back(d);
    EXPECT_THAT(otras, testing::IsEmpty());
    EXPECT_EQ(w.TextoCampo("descripcion"), "DESCRIPCION CAMBIADA D'ORO");
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    w.hide();
}

// The same walk saved by F2, as the clerk saves: the side bar's GRABAR stores
// the article by the same rules and clears the window; photographed after it.
TEST_P(EmpleoRetail, WalkAndF2ChangeNothingButTheRules) {
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    auto& w = Carga(GetParam().codigo);
    // The family's base mark-up against the sale lists is the record check's own test.
    InteriorRetail::MarkUpBase(w) = false;
    e_->RecorreTodo();
    w.ChkLimpiar->setChecked(false);  // the window is cleared after the save
    e_->Tecla(Qt::Key_F2);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_TRUE(w.pAceptar);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::Grabando(w));
    EXPECT_EQ(w.TextoCampo("IdArticulo"), "");
    EXPECT_THAT(FueraDeRegla(antes), testing::IsEmpty());
    const std::string locale = GetParam().locale[0] == 'C' ? "C" : "es_AR";
    EXPECT_TRUE(w.grab().toImage().save(
        testsupport::CarpetaDeFotos() + QString::fromStdString("FrmMA_ArticulosSuper_tras_grabar_" + locale + ".png"),
        "PNG"));
    w.hide();
}

// The retail cost follows class 1 as the supplier's list price, freight and
// insurance in classes 2 and 3: the standard window's demo articles, priced
// for that window, are left out (their cost would follow a sale price), as are
// article 14 (its load shows a freight amount in class 2 that it does not
// store) and the kit (the walk confirms its free-text component again). The
// oil's walk, in the retail classes, is the price chain's.
const EmpleoRetailCaso kEmpleoRetailCasos[] = {
    {"19", "C"}, {"19", "es_AR.UTF-8"}, {"19", "es_AR.UTF-8", true},
};

INSTANTIATE_TEST_SUITE_P(Demo, EmpleoRetail, testing::ValuesIn(kEmpleoRetailCasos),
                         [](const testing::TestParamInfo<EmpleoRetailCaso>& i) {
                             std::string n = i.param.codigo;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n + (i.param.locale[0] == 'C' ? "_C" : "_es_AR") + (i.param.borrador ? "_borrador" : "");
                         });

}  // namespace
