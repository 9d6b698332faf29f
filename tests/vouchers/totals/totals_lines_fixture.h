// The fixture of the line totals' tests: a one-line table in memory in the
// locale of the test, and its cells read back.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vouchers/totals/totals_fixture.h"
#include "platform/ui/cell_table.h"
#include "session/session_config.h"

namespace totaleslinea {

using platform::ui::GrillaMemoria;
using Celdas = std::map<int, std::string>;

class TotalesDeLinea : public itemstest::ConTotalesEnLocale, public ::testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    void TearDown() override {
        session::gMaderera = false;
        ConTotalesEnLocale::TearDown();
    }

    std::unique_ptr<GrillaMemoria> Grilla(int columnas, const Celdas& celdas) const {
        auto g = std::make_unique<GrillaMemoria>(2, columnas);
        for (const auto& [c, v] : celdas) g->SetTextMatrix(1, c, N(v));
        return g;
    }
    // Every expected cell of row 1, as "column=text".
    std::vector<std::string> Leidas(const platform::ui::GrillaCeldas& g, const Celdas& esperadas) const {
        std::vector<std::string> r;
        for (const auto& [c, v] : esperadas) r.push_back(std::to_string(c) + "=" + g.TextMatrix(1, c));
        return r;
    }
    std::vector<std::string> Esperadas(const Celdas& esperadas) const {
        std::vector<std::string> r;
        for (const auto& [c, v] : esperadas) r.push_back(std::to_string(c) + "=" + N(v));
        return r;
    }
};

}  // namespace totaleslinea
