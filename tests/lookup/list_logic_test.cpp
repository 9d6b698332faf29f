// The list dialog's rules without a window: the table of a statement, stock
// levels, pre-ticked values and quantities.
#include <gtest/gtest.h>

#include <clocale>

#include "lookup/frm_cons3/list_logic.h"
#include "lookup/lookup_engine.h"
#include "lookup/widths_file.h"

namespace {

using ado::Currency;

TEST(ReglasLista, TablaConsultada) {
    EXPECT_EQ(lookup::TablaDeSentencia("SELECT TOP 10 A FROM VT_MA_ARTICULOS  with(nolock) ORDER BY A"), "VT_MA_ARTICULOS");
    EXPECT_EQ(lookup::TablaDeSentencia("select a from v_ta_rubros"), "v_ta_rubros");
    EXPECT_EQ(lookup::TablaDeSentencia("SELECT 1"), "");
}

TEST(ReglasLista, NivelesDeStock) {
    struct Caso {
        int puntoPedido, stock, nivel;
    } casos[] = {{10, 12, 2}, {10, 8, 3}, {10, 10, 4}, {0, 5, 1}, {0, 0, 4}, {-1, 5, 4}, {0, -2, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.puntoPedido) + "/" + std::to_string(c.stock));
        EXPECT_EQ(lookup::NivelStock(Currency::FromInt(c.puntoPedido), Currency::FromInt(c.stock)), c.nivel);
    }
}

TEST(ReglasLista, ValoresPorDefecto) {
    EXPECT_TRUE(lookup::EstaEnValoresDefault("0001", "|0001|0007|"));
    EXPECT_TRUE(lookup::EstaEnValoresDefault(" abc ", "|ABC|"));
    EXPECT_FALSE(lookup::EstaEnValoresDefault("000", "|0001|0007|"));  // no part of a value
    EXPECT_FALSE(lookup::EstaEnValoresDefault("", "|0001|0007|"));
    EXPECT_FALSE(lookup::EstaEnValoresDefault("0001", ""));
    // Built from a list of codes (blank entries left out), each code found
    // whole, and nothing else.
    const std::string marcados = lookup::ValoresDefaultDe({"", "   4", "   7", ""});
    EXPECT_EQ(marcados, "|4|7|");
    EXPECT_TRUE(lookup::EstaEnValoresDefault("4", marcados));
    EXPECT_TRUE(lookup::EstaEnValoresDefault("   7", marcados));
    EXPECT_FALSE(lookup::EstaEnValoresDefault("47", marcados));
    EXPECT_EQ(lookup::ValoresDefaultDe({"", " "}), "");
}

// Quantities and widths read and write "." whatever the process locale says.
TEST(ReglasLista, CantidadesYAnchosSinImportarElLocale) {
    for (const char* loc : {"C", "es_AR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, loc)) continue;
        SCOPED_TRACE(loc);
        EXPECT_EQ(lookup::LeeCantidad("0.5"), 0.5);
        EXPECT_EQ(lookup::LeeCantidad(" 12.75 kg"), 12.75);
        EXPECT_EQ(lookup::LeeCantidad("7,5"), 7);
        EXPECT_EQ(lookup::LeeCantidad("abc"), 0);
        EXPECT_EQ(lookup::FormatoCantidad(3, 1), "3.0");
        EXPECT_EQ(lookup::FormatoCantidad(1234567.5, 2), "1234567.50");
        EXPECT_EQ(lookup::FormatoCantidad(-0.001, 2), "0.00");
        EXPECT_EQ(lookup::TextoAncho(1529.188), "1529.188");
        EXPECT_EQ(lookup::AnchosDeLinea("1529.188|419.8328|"), (std::vector<double>{1529.188, 419.8328}));
    }
    std::setlocale(LC_ALL, "C");
}

}  // namespace
