// The stock cost entry from a window's articles grid: the same entry as from
// the table in memory, the grid's name (the differences grid) read from the
// window as well.
#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <string>

#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "vouchers/stock/stock_cost_entry_fixture.h"

namespace {

namespace ui = platform::ui;
using asientostocktest::ConAsientoStock;

const std::string kArt1 = std::string(24, ' ') + "1";
const std::string kArt2 = std::string(24, ' ') + "2";

class AsientoDeLaVentana : public ConAsientoStock {};

// The same entry from the window's grid as from the table in memory, the
// grid's name (the differences grid) read from the window as well.
TEST_F(AsientoDeLaVentana, LaGrillaDeLaVentanaDaElMismoAsiento) {
    Cuenta(kArt1, "1.1.6.01");
    Cuenta(kArt2, "5.1.02");
    struct Caso {
        const char* nombre;
        int32_t soloRegistro;
        const char* motivo;  // the motive the entry is made for
        bool debe;
    };
    const Caso casos[] = {
        {"MSFlexGrid2", 0, "   1", true},
        {"MSFlexGridDif", 0, "   5", false},
        {"MSFlexGrid2", 2, "   1", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.soloRegistro));
        Grilla({{"1", "2", "10,25", ""}, {"2", "1", "4", ""}, {"", "", "", ""}}, c.nombre);
        ui::FlexGrid ventana;
        ventana.setObjectName(QString::fromStdString(c.nombre));
        ventana.SetCols(grid_.Cols());
        ventana.SetRows(grid_.Rows());
        ui::CopiaCeldas(grid_, ventana);
        std::string textos[2];
        Llamada llamadas[2];
        for (int i = 0; i < 2; ++i) {
            Ejecuta("DELETE FROM MV_ASIENTOS_NUMEROS");
            Nueva();
            llamadas[i].tc = "RM";
            llamadas[i].tipoMov = 1;
            llamadas[i].soloRegistro = c.soloRegistro;
            textos[i] = SinHora(i == 0 ? Genera(llamadas[i]) : GeneraEn(ventana, llamadas[i]));
        }
        EXPECT_FALSE(textos[0].empty());
        EXPECT_EQ(textos[1], textos[0]);
        for (const auto& l : llamadas) {
            EXPECT_EQ(l.motivo, c.motivo);
            EXPECT_EQ(l.esDebito, c.debe);
            EXPECT_EQ(l.secuencia, c.soloRegistro ? 3 : 4);
        }
    }
}

// ---- Amounts by account ----

}  // namespace
