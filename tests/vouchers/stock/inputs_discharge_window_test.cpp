// The inputs discharge over a window's articles grid: the rows it gives are
// those the table in memory gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"
#include "vouchers/stock/inputs_discharge_fixture.h"

namespace descargainsumostest {

class DescargaEnVentana : public DescargaDeInsumos {};

// The window's grid gives the rows the table in memory gives: a blend, a
// line's own deposit, lots and a line of another unit.
TEST_P(DescargaEnVentana, LaGrillaDeLaVentanaDaLasMismasFilas) {
    Grilla({{"MIX-GRATINAR", "10", "", "1", "12.5", "KG", "1"}, {"KIT-CANASTA", "35", "2"}, {"KIT-LUCES", "3"}});
    platform::ui::FlexGrid ventana;
    ventana.setObjectName("MSFlexGrid2");
    ventana.SetCols(grid_.Cols());
    ventana.SetRows(grid_.Rows());
    platform::ui::CopiaCeldas(grid_, ventana);
    std::vector<std::string> filas[2];
    for (int i = 0; i < 2; ++i) {
        Ejecuta("DELETE FROM Drelkamor WHERE TC = 'PE'");
        Ejecuta("UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 57 WHERE CODIGO = 'PE'");
        sqlTemp_.clear();
        c_.numeroAnterior.clear();
        if (i == 0)
            di::Descarga(grid_, c_, -1, 0);
        else
            di::Descarga(ventana, c_, -1, 0);
        CorreSqlTemp();
        filas[i] = Filas();
    }
    EXPECT_EQ(filas[0].size(), 9u);
    EXPECT_EQ(filas[1], filas[0]);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, DescargaEnVentana, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace descargainsumostest
