// The save command of both item windows with a new cost of item 3, a
// component of KIT-FIJ: the cost confirmation asked once before the save, and
// what it authorised (the dependents' new costs) committed with the article,
// as the propagation on the committed cost makes them; and a side-bar command
// that arrives while that save runs, which the save outlives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <string>

#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/cost_propagation.h"
#include "items/window/commands_fixture.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"

namespace {

template <class Ventana>
class CostoAmbasVentanas : public itemstest::ComandosDe<Ventana> {};
using itemstest::InteriorBase;
using CostoAmbasTipos = testing::Types<items::ventana::FrmMA_Articulos, items::ventana::FrmMA_ArticulosSuper>;
TYPED_TEST_SUITE(CostoAmbasVentanas, CostoAmbasTipos);

TYPED_TEST(CostoAmbasVentanas, LoAutorizadoSeGrabaConElArticulo) {
    const std::string esperado = this->KitConCosto3500();
    auto& w = this->PreparaCosto3500();
    ASSERT_NE(esperado, this->kit_);
    auto& op = this->op_;
    op.AnswerMsgBox(platform::ui::vbOK).Text("Actualizanción Finalizada!!!").Title("Aviso al Usuario");
    w.UtilBriv1_click("GRABAR");
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
    EXPECT_EQ(this->PasesConfirmar(), 1);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(this->DeArticulo(this->k3, "COSTO"), "3500");
    // The dependent carries the new component cost, as the propagation on
    // the committed cost makes it.
    EXPECT_EQ(this->DeArticulo("KIT-FIJ", "COSTO"), esperado);
    EXPECT_TRUE(items::BorradoresPendientes().empty());
}

// Escape posted as the cascade is authorised: it arrives while the cascade
// runs inside the save (its progress lets posted events through). The side
// bar's cancel must not clear the window under the save: the save writes only
// for the code it began with, whole, and only then reports its success.
TYPED_TEST(CostoAmbasVentanas, EscapeDuranteLaGrabacionNoLimpiaLaVentana) {
    const std::string esperado = this->KitConCosto3500();
    auto& w = this->AbreParaComandos();
    this->EnterCodigo("3");
    this->Pon("Costo", "3500");
    if constexpr (!TestFixture::kRetail) w.SSTab1->setCurrentIndex(3);
    const auto enBlanco = [this](const std::string& tabla) {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS V FROM " + tabla + " WHERE TRIM(IDARTICULO) = ''", this->directa_);
        return rs("V").GetValue().ToString();
    };
    const std::string equivalencias = enBlanco("S_TA_EQUIV"), categorias = enBlanco("V_MA_ARTCATREL");
    auto& op = this->op_;
    op.OnModal("FrmConfirmar", [&w](QDialog& d) {
        QCoreApplication::postEvent(w.txtFields[0], new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        static_cast<items::FrmConfirmar&>(d).cmdAutorizar->click();
        return d.result();
    });
    op.AnswerMsgBox(platform::ui::vbOK).Text("Actualizanción Finalizada!!!").Title("Aviso al Usuario");
    w.UtilBriv1_click("GRABAR");
    QCoreApplication::processEvents();  // nothing of the key left for later either
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(this->DeArticulo(this->k3, "COSTO"), "3500");
    EXPECT_EQ(this->DeArticulo("KIT-FIJ", "COSTO"), esperado);
    EXPECT_EQ(enBlanco("S_TA_EQUIV"), equivalencias);
    EXPECT_EQ(enBlanco("V_MA_ARTCATREL"), categorias);
}

}  // namespace
