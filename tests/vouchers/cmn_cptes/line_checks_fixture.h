// The line checks: grids of lines in memory and the voucher class under a
// station locale.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "voucher_class_fixture.h"
#include "vouchers/cmn_cptes.h"

namespace lineastest {

// A grid whose rows from 1 hold the given lines: column 0, column 1, and the
// quantity (column 8) and stock (column 34) when given.
struct Linea {
    std::string codigo;
    std::string descripcion;
    std::string cantidad;
    std::string stock;
};

inline std::unique_ptr<platform::ui::GrillaMemoria> Grilla(const std::vector<Linea>& lineas, int columnas = 40) {
    auto g = std::make_unique<platform::ui::GrillaMemoria>(static_cast<int>(lineas.size()) + 1, columnas);
    g->SetTextMatrix(0, 0, "Codigo");
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g->SetTextMatrix(r, 0, lineas[i].codigo);
        g->SetTextMatrix(r, 1, lineas[i].descripcion);
        if (columnas > 8) g->SetTextMatrix(r, 8, lineas[i].cantidad);
        if (columnas > 34) g->SetTextMatrix(r, 34, lineas[i].stock);
    }
    return g;
}

inline std::vector<Linea> Lineas(int enUso, int blancas) {
    std::vector<Linea> v;
    for (int i = 0; i < enUso; ++i) {
        v.push_back({"A" + std::to_string(i), "", "1", ""});
        if (i < blancas) v.push_back({"   ", "", "9", ""});
    }
    return v;
}

class ChequeosDeLineas : public clasecptestest::ConClaseEnLocale {
protected:
    vouchers::ClsCmnCptes cls_;
};

}  // namespace lineastest
