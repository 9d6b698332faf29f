// A stored voucher loaded into a voucher window's grids, laid out by
// InicializaGrids for the destination: every line cell as the tables in
// memory the engine's tests load into.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "session/session_config.h"
#include "voucher_class_fixture.h"
#include "voucher_host.h"
#include "voucher_load_fixture.h"

namespace {

// Every cell of rows 1 up, row by row; the size first.
std::vector<std::string> Lineas(const platform::ui::GrillaCeldas& g) {
    // A 3-row, 5-column grid gives "3x5" and then rows 1 and 2. With the size in front, grids of
    // different dimensions differ at the first element, before any cell is compared. Row 0 is left
    // out, so headings do not count.
    std::vector<std::string> v{std::to_string(g.Rows()) + "x" + std::to_string(g.Cols())};
    for (int r = 1; r < g.Rows(); ++r) v.push_back(cargatest::Fila(g, r, g.Cols()));
    return v;
}

// Loads the same voucher into whichever three grids it is handed, so a test can compare a window's
// grids with plain tables.
class CargaEnVentana : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        session::gCantidadDecimales = "2";
    }
    static void Carga(vouchers::ClsCmnCptes& cls, platform::ui::GrillaCeldas& tareas,
                      platform::ui::GrillaCeldas& articulos, platform::ui::GrillaCeldas& otros, std::string tc,
                      std::string nro, std::string destino, std::string proveedor) {
        // Locals made anew on each call, so nothing one load leaves in them reaches the next.
        std::string complemento = "0", whrTareas, letra = "A", whrInsumos;
        // A supplier code is what marks a purchase: "2005" makes compras true, an empty code makes
        // it false.
        bool compras = !proveedor.empty(), convertir = false, modificacion = false;
        int16_t reparto = 0;
        ado::Recordset cabecera = ado::Recordset::Nothing();
        cls.AsignarDatosComprobante(tc, nro, complemento, tareas, articulos, otros, true, cabecera, compras, proveedor,
                                    reparto, convertir, whrTareas, destino, letra, modificacion, whrInsumos);
    }
};

// Each case is loaded twice with equal arguments, into the window and into the tables. The tables
// are the expected side.
TEST_F(CargaEnVentana, LasGrillasDeLaVentanaQuedanComoLasTablasEnMemoria) {
    struct Caso {
        const char *tc, *nro, *destino, *proveedor;
    };
    // Only the FCC case carries a supplier, so it alone covers the purchases path.
    const Caso casos[] = {
        {"OT", "000100000051X", "FC", ""},
        {"NP", "000100000220X", "FC", ""},
        {"RM", "000200001210R", "NC", ""},
        {"FCC", "000300000460A", "NCC", "2005"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.nro + " -> " + c.destino);
        // A new host per case keeps one voucher's lines out of the next comparison.
        clasecptestest::AnfitrionComprobante ventana;
        // The layout has to be in place before the load, and for the same destination that the
        // load is given.
        ventana.Dispone(c.destino);
        Carga(ventana.cls, *ventana.MSFlexGrid1, *ventana.MSFlexGrid2, *ventana.MSFlexGrid3, c.tc, c.nro, c.destino,
              c.proveedor);
        cargatest::GrillasDeComprobante tablas;
        Carga(tablas.cls, *tablas.MSFlexGrid1, *tablas.MSFlexGrid2, *tablas.MSFlexGrid3, c.tc, c.nro, c.destino,
              c.proveedor);
        // Something of the voucher was loaded.
        EXPECT_TRUE(!tablas.MSFlexGrid1->TextMatrix(1, 0).empty() || !tablas.MSFlexGrid2->TextMatrix(1, 0).empty());
        EXPECT_EQ(Lineas(*ventana.MSFlexGrid1), Lineas(*tablas.MSFlexGrid1));
        EXPECT_EQ(Lineas(*ventana.MSFlexGrid2), Lineas(*tablas.MSFlexGrid2));
        EXPECT_EQ(Lineas(*ventana.MSFlexGrid3), Lineas(*tablas.MSFlexGrid3));
    }
}

}  // namespace
