// The control-totals grid on grids in memory, under both station locales; the
// tabs as captions and flags (a window's tab control: control_totals_display.cpp).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/regional.h"
#include "support/locales.h"
#include "voucher_class_fixture.h"
#include "vouchers/numbering/stock_helpers.h"

namespace {

using platform::ui::GrillaMemoria;

constexpr long kAmarillo = 0xC0FFFF;
constexpr long kNaranja = 0xC0E0FF;
constexpr long kAzul = 0xFF0000;

class TotalesDeControl : public clasecptestest::ConClaseEnLocale {
protected:
    void SetUp() override {
        ConClaseEnLocale::SetUp();
        totales_.SetTextMatrix(0, 0, "Descripcion");
    }
    // Task lines: code and time.
    void Tareas(const std::vector<std::pair<std::string, std::string>>& v) {
        tareas_.SetRows(static_cast<int>(v.size()) + 1);
        for (size_t i = 0; i < v.size(); ++i) {
            tareas_.SetTextMatrix(static_cast<int>(i) + 1, 0, v[i].first);
            tareas_.SetTextMatrix(static_cast<int>(i) + 1, 2, v[i].second);
        }
    }
    struct Articulo {
        std::string codigo, cantidad, tipo, rubro;
    };
    void Articulos(const std::vector<Articulo>& v) {
        articulos_.SetRows(static_cast<int>(v.size()) + 1);
        for (size_t i = 0; i < v.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            articulos_.SetTextMatrix(r, 0, v[i].codigo);
            articulos_.SetTextMatrix(r, 8, Coma(v[i].cantidad));
            articulos_.SetTextMatrix(r, 27, v[i].tipo);
            articulos_.SetTextMatrix(r, 28, v[i].rubro);
        }
    }
    void Corre(bool porRubro, bool porTipo) {
        cls_.TotalizadorControl(tareas_, articulos_, otros_, totales_, tabs_, porRubro, porTipo);
    }
    // Rows 1 up as "col0|col1|col2" with the row's colour.
    std::vector<std::string> Filas() {
        std::vector<std::string> v;
        for (int r = 1; r < totales_.Rows(); ++r) {
            totales_.SetRow(r);
            totales_.SetCol(0);
            const long c = totales_.CellBackColor();
            const char* color = c == kAmarillo ? "amarillo" : c == kNaranja ? "naranja" : c == kAzul ? "azul" : "?";
            v.push_back(totales_.TextMatrix(r, 0) + "|" + totales_.TextMatrix(r, 1) + "|" + totales_.TextMatrix(r, 2) +
                        " " + color);
        }
        return v;
    }

    GrillaMemoria tareas_{2, 24}, articulos_{2, 120}, otros_{2, 7}, totales_{5, 3};
    vouchers::PestanasLineas tabs_{{{true, "Tareas"}, {true, "Articulos"}, {true, "Otros Conceptos"}}};
    vouchers::ClsCmnCptes cls_;
};

using V = std::vector<std::string>;

TEST_P(TotalesDeControl, TareasConMinutosQueSuman) {
    tabs_[1].visible = false;
    tabs_[2].visible = false;
    struct Caso {
        std::vector<std::pair<std::string, std::string>> lineas;
        std::string total;
        int lineasEnUso;
    };
    const std::vector<Caso> casos = {
        {{{"T1", "0:45"}, {"T2", "0:45"}}, "1:30", 2},
        {{{"T1", "1:30"}, {"T2", "2"}}, "3:30", 2},
        {{{"T1", "1:30"}, {"", "5:00"}, {"T3", "0:10"}}, "1:40", 2},  // no code: adds nothing
        {{}, "0:0", 0},
    };
    for (const auto& c : casos) {
        Tareas(c.lineas);
        Corre(false, false);
        EXPECT_EQ(Filas(), (V{"Tareas|" + std::to_string(c.lineasEnUso) + "|" + c.total + " amarillo", "|| azul"}))
            << c.total;
    }
}

TEST_P(TotalesDeControl, ArticulosPorRubroEnElOrdenEnQueAparecen) {
    tabs_[0].visible = false;
    tabs_[2].visible = false;
    Articulos({{"A1", "1", "", "5"}, {"A2", "2", "", "3"}, {"", "9", "", "3"}, {"A3", "4,5", "", "5"}});
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"Articulos|3|" + Coma("7,5") + " amarillo", "5-BEBIDAS||" + Coma("5,5") + " naranja",
                          "3-ALMACEN||2 naranja", "|| azul"}));
    ASSERT_EQ(vouchers::numeracion::gItemsContados.size(), 3u);
    EXPECT_EQ(vouchers::numeracion::gItemsContados[0].Campo, "");

    // Lines without a rubro are summed in the empty first entry, which then shows.
    Articulos({{"A1", "1", "", "5"}, {"A2", "2", "", ""}, {"A3", "3", "", " "}});
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"Articulos|3|6 amarillo", "-||5 naranja", "5-BEBIDAS||1 naranja", "|| azul"}));

    // A key marked with code 255 is looked up without the mark, but counted
    // apart: the stored keys lose the mark before they are compared, the
    // line's key does not; a later line without the mark joins the first.
    const std::string ff = platform::suite::kCaracter255;
    Articulos({{"A1", "1", "", "5" + ff}, {"A2", "2", "", "5" + ff}, {"A3", "4", "", "5"}, {"A4", "8", "", "3 "}});
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"Articulos|4|15 amarillo", "5" + ff + "-BEBIDAS||5 naranja",
                          "5" + ff + "-BEBIDAS||2 naranja", "3-ALMACEN||8 naranja", "|| azul"}));

    // A rubro that is not in the table shows without description.
    Articulos({{"A1", "1", "", "77"}});
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"Articulos|1|1 amarillo", "77-||1 naranja", "|| azul"}));
}

TEST_P(TotalesDeControl, ArticulosPorTipoYPorCodigo) {
    tabs_[0].visible = false;
    tabs_[2].visible = false;
    Ejecuta("DELETE FROM V_TA_TipoArticulo WHERE IDTIPO IN ('  T1', 'T1')");
    Ejecuta("INSERT INTO V_TA_TipoArticulo (IDTIPO, DESCRIPCION) VALUES ('T1', 'REVENTA')");
    Articulos({{"A1", "2", "T1", "5"}, {"A2", "3", "t1", "3"}});
    Corre(false, true);
    EXPECT_EQ(Filas(), (V{"Articulos|2|5 amarillo", "T1-REVENTA||5 naranja", "|| azul"}));

    // Without a breakdown the keys are the codes and nothing is looked up.
    Articulos({{"A1", "2", "T1", "5"}, {"A2", "3", "", ""}, {"a1", "1", "", ""}});
    Corre(false, false);
    EXPECT_EQ(Filas(), (V{"Articulos|3|6 amarillo", "A1-||3 naranja", "A2-||3 naranja", "|| azul"}));
}

TEST_P(TotalesDeControl, PestanasVisibles) {
    Tareas({{"T1", "1:00"}});
    Articulos({});
    otros_.SetRows(3);
    otros_.SetTextMatrix(1, 0, "Flete");
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"Tareas|1|1:0 amarillo", "Articulos|0|0 amarillo", "Otros Conceptos|1| amarillo",
                          "|| azul"}));

    tabs_[1].visible = false;
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"Tareas|1|1:0 amarillo", "Otros Conceptos|1| amarillo", "|| azul"}));

    // No tab: the header and one line, blue, holding what it held.
    tabs_[0].visible = false;
    tabs_[2].visible = false;
    totales_.SetTextMatrix(1, 0, "viejo");
    Corre(true, false);
    EXPECT_EQ(Filas(), (V{"viejo|1|1:0 azul"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, TotalesDeControl, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
