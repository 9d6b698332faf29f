// Totalizar past its line scans: one call's arguments, other concepts in
// memory, and a scripted holder for the call (the C locale).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/items_fixture.h"
#include "platform/ui/cell_table.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_fixture.h"

namespace totalesmodos {

using ado::Currency;
using vouchers::clsTotales;
using platform::ui::GrillaMemoria;

inline Currency C(double v) { return Currency::FromDouble(v); }

// The arguments of one Totalizar call that the tests vary.
struct Llamada {
    std::string letra = "A";
    bool muestra = true;
    std::string proveedor = "NOENVIADO";
    std::string condicion;
    bool soloTotalizar = false;
    std::string percIVA;
    bool totalManual = false;
    bool tarjeta = false;
};

class ConTotales : public itemstest::ConTotalesEnLocale {
protected:
    void TearDown() override {
        guion_.reset();
        ConTotalesEnLocale::TearDown();
    }
    const char* Locale() const override { return "C"; }
    // Other concepts at the company rate, 21 %.
    std::unique_ptr<GrillaMemoria> Conceptos(const std::vector<std::pair<std::string, std::string>>& filas) const {
        auto g = std::make_unique<GrillaMemoria>(static_cast<int>(filas.size()) + 1, 7);
        for (size_t i = 0; i < filas.size(); ++i) {
            g->SetTextMatrix(static_cast<int>(i) + 1, 0, "Flete");
            g->SetTextMatrix(static_cast<int>(i) + 1, 1, N(filas[i].first));
            g->SetTextMatrix(static_cast<int>(i) + 1, 6, N(filas[i].second));
        }
        return g;
    }
    // Returns Totalmanual as the call left it.
    bool Totaliza(clsTotales& t, platform::ui::GrillaCeldas* otros, const Llamada& l) {
        bool manual = l.totalManual;
        t.Totalizar(nullptr, nullptr, otros, "1", l.letra, false, false, false, l.muestra, l.proveedor, l.condicion,
                    l.soloTotalizar, "", l.percIVA, &manual, "FC", "", l.tarjeta);
        return manual;
    }

    std::unique_ptr<itemstest::GuionDeTotales> guion_ = std::make_unique<itemstest::GuionDeTotales>();
};

}  // namespace totalesmodos
