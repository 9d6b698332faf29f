// The session walk's plan without a window: the same seed gives the same
// actions, a report's lines read back give the plan, and the shrinking keeps
// exactly the actions a failure needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/window/walk/plan.h"

namespace {

using namespace itemstest::paseo;

const std::vector<std::string> kArticulos = {"101", "19", "KIT-CANASTA", "REM01"};
const std::vector<std::string> kEdiciones = {"descripcion", "precio", "lista"};

bool Iguales(const std::vector<Accion>& a, const std::vector<Accion>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Accion& x, const Accion& y) {
               return x.tipo == y.tipo && x.que == y.que && x.n == y.n && x.m == y.m && x.si == y.si;
           });
}

TEST(PlanDelPaseo, LaSemillaDecideLasAcciones) {
    const auto a = Genera(7, 300, Estacion::Retail, kArticulos, kEdiciones);
    EXPECT_TRUE(Iguales(a, Genera(7, 300, Estacion::Retail, kArticulos, kEdiciones)));
    EXPECT_FALSE(Iguales(a, Genera(8, 300, Estacion::Retail, kArticulos, kEdiciones)));
    int deLaTabla = 0, vistas = 0;
    for (const Accion& x : a) {
        // The retail window has no variants button; names come from the lists
        // given, except a code load's that comes back to an article met in
        // the run (no code in the plan).
        EXPECT_NE(x.tipo, Tipo::Variantes);
        if (x.tipo == Tipo::Carga && x.que.empty()) {
            ++vistas;
        } else if (x.tipo == Tipo::Carga || x.tipo == Tipo::CargaBarras || x.tipo == Tipo::CargaDescripcion) {
            EXPECT_THAT(kArticulos, testing::Contains(x.que));
            ++deLaTabla;
        }
        if (x.tipo == Tipo::Edicion) EXPECT_THAT(kEdiciones, testing::Contains(x.que));
    }
    EXPECT_GT(deLaTabla, 0);
    EXPECT_GT(vistas, 0);
}

// A report's lines, with the text the walk writes around each action, give
// the plan back; a line of another kind is passed over.
TEST(PlanDelPaseo, LasLineasDelInformeSonElPlan) {
    const auto plan = Genera(3, 40, Estacion::Estandar, kArticulos, kEdiciones);
    std::string informe = "shortest sequence found:\n";
    for (size_t i = 0; i < plan.size(); ++i)
        informe += "  " + std::to_string(i) + " " + Literal(plan[i]) + " [MsgBox: texto] focus txtFields(1)\n";
    informe += "  3 Grabar (before Carga) focus txtFields(0)\n";
    EXPECT_TRUE(Iguales(LeePlan(informe), plan));
    EXPECT_TRUE(LeePlan("{T::Nada, \"\", 0, 0, true}").empty());
}

// A failure that needs a load of 19 followed, later, by a save: the shrinking
// keeps those two actions and drops the rest.
TEST(PlanDelPaseo, LaReduccionDejaSoloLoQueFalla) {
    const auto falla = [](const std::vector<Accion>& p) {
        auto carga = std::find_if(p.begin(), p.end(), [](const Accion& a) { return a.tipo == Tipo::Carga && a.que == "19"; });
        return carga != p.end() &&
               std::any_of(carga, p.end(), [](const Accion& a) { return a.tipo == Tipo::Grabar; });
    };
    std::vector<Accion> plan = Genera(11, 200, Estacion::Retail, kArticulos, kEdiciones);
    plan.insert(plan.begin() + 50, Accion{Tipo::Carga, "19", 0, 0, true});
    plan.push_back(Accion{Tipo::Grabar, "", 0, 0, true});
    ASSERT_TRUE(falla(plan));
    int corridas = 0;
    const auto corta = Reduce(plan, falla, 60, &corridas);
    ASSERT_EQ(corta.size(), 2u);
    EXPECT_EQ(corta[0].tipo, Tipo::Carga);
    EXPECT_EQ(corta[0].que, "19");
    EXPECT_EQ(corta[1].tipo, Tipo::Grabar);
    EXPECT_GT(corridas, 0);
}

}  // namespace
