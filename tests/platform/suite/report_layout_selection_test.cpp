// A sub-report's layout naming the table its main report's selection formula
// speaks of: the selection is read against that name, the rows come from the
// layout's own origin.
#include <gtest/gtest.h>

#include "platform/report/report_formula.h"
#include "platform/report/report_layout.h"
#include "platform/vb/error.h"

namespace {

using platform::report::InterpretaLayout;

TEST(LayoutSeleccion, TablaDeLaSeleccion) {
    const auto l = InterpretaLayout("origen: Stk_Stock_UDKG\nseleccion: Quendaril\ncolumna: Saldo | CantidadUD | 10\n",
                                    "Saldos");
    EXPECT_EQ(l.origen, "Stk_Stock_UDKG");
    EXPECT_EQ(l.seleccion, "Quendaril");
    EXPECT_EQ(platform::report::SeleccionASql("{Quendaril.IdArticulo}='  O''HARA'", l.seleccion),
              "[IdArticulo] = '  O''HARA'");
    // Without the key the selection is read against the origin.
    EXPECT_EQ(InterpretaLayout("origen: Quendaril\ncolumna: C | COSTO | 10\n", "X").seleccion, "");
    // A name that is not a plain table name is refused.
    EXPECT_THROW(InterpretaLayout("origen: T\nseleccion: Quendaril; DROP\ncolumna: C | C | 1\n", "X"), vb::Error);
}

TEST(LayoutSeleccion, LosInformesDelArticulo) {
    const std::string carpeta = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
    for (const char* nombre : {"MA_ART5", "PreciosHistoricos", "Saldos", "Lista de Precios"}) {
        SCOPED_TRACE(nombre);
        const auto l = platform::report::LeeLayout(carpeta, nombre);
        EXPECT_FALSE(l.columnas.empty());
        const std::string tabla = l.seleccion.empty() ? l.origen : l.seleccion;
        EXPECT_EQ(tabla, "Quendaril");
    }
}

}  // namespace
