// The save command of both item windows with a new cost of item 3, a
// component of KIT-FIJ: the cost confirmation asked once before the save, and
// what it authorised (the dependents' new costs) committed with the article,
// as the propagation on the committed cost makes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "database/db_dll.h"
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

}  // namespace
