// The retail price-lists tab as a clerk meets it, offscreen: the ground
// coffee loaded with both views filled, every page and grid cell walked with
// real keys, saved: nothing changes but what the save writes by rule; the
// entry frame opened and cancelled, saved again: nothing at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using itemstest::clerk::Cambio;

// What the retail save writes by rule whatever the user did; and a sale
// row of a list without header, shown unticked: the save removes the
// article from every unticked list.
std::string ListasClerkRegla(const Cambio& c) {
    std::string regla = itemstest::clerk::ReglaGrabacionRetail(c);
    if (regla.empty() && platform::text::IEquals(c.tabla, "Tormiral") && c.columna.empty() && !c.agregada &&
        c.linea.find("'  99'") != std::string::npos)
        regla = "the row of the list without header";
    return regla;
}

class ListasClerk : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    items::ventana::FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = itemstest::CargaRetail(itemstest::ConDetalle(Abre()),
                                         platform::suite::gUtilGeneral().AnchoFijo(codigo, 25), codigo);
        // The first opening of the tab.
        InteriorRetail::ListasCargadas(w) = true;
        for (QTreeWidget* v : {InteriorBase::LvwCompras(w), InteriorBase::LvwVentas(w)}) {
            InteriorBase::ColumnasListas(w, v);
            InteriorBase::CargarListasPrecios(w, v);
        }
        e_ = std::make_unique<itemstest::clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    std::vector<std::string> FueraDeRegla(const itemstest::clerk::Foto& antes) {
        return itemstest::clerk::FueraDeRegla(antes, db_.path(), ListasClerkRegla);
    }
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

TEST_P(ListasClerk, WalkAndSaveChangeNothingButTheRules) {
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    auto& w = Carga("470");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->RecorreTodo();
    e_->Pestana(w.SSTab1, 3);
    e_->Clic(InteriorBase::cmdNuevaListaCompras(w));
    e_->Clic(InteriorBase::cmdNLCCancelar(w));
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(FueraDeRegla(antes), testing::IsEmpty());
    const itemstest::clerk::Foto grabada = itemstest::clerk::Fotografia(db_.path());
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(itemstest::clerk::Diferencias(grabada, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Demo, ListasClerk, testing::Values("C", "es_AR.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[0] == 'C' ? "C" : "es_AR");
                         });

}  // namespace
