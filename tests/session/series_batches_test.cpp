/*
 * Checks how a bar-separated list of names is matched by position with a list of quantities, and
 * how such a list is cut into elements. A name whose quantity is above zero comes back followed by
 * one blank. The matching call also cleans its name list in place, so the cases pass local copies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/series_batches.h"

namespace {

struct CasoSeries {
    const char* caso;
    std::string nombres;
    std::string cantidades;
    std::string esperado;
};

TEST(SeriesLotes, ListaLosNombresConCantidadPositiva) {
    // In the first case L2 meets quantity 0 and drops out. A name with no quantity at its position
    // is left out too, while 2,5 with a decimal comma counts as positive.
    const std::vector<CasoSeries> casos = {
        {"5, 0 y 2", "|L1|L2|L3|", "|5|0|2|", "L1 L3 "},
        {"cantidades mas cortas", "|L1|L2|L3|", "|1|", "L1 "},
        {"sin cantidades", "|L1|L2|", "", ""},
        {"un nombre sin separadores", "S-0001", "1", "S-0001 "},
        {"elementos vacios conservan la posicion", "|A||C|", "|1|1|1|", "A  C "},
        {"negativa y no numerica", "|A|B|C|", "|-3|xx|2,5|", "C "},
        {"marcas 255 tras el separador", "|\xC3\xBFL1|\xC3\xBFL2|", "|1|1|", "L1 L2 "},
        {"blancos alrededor", "  | A | B |  ", "| 1 | 0 |", "A "},
    };
    for (const auto& c : casos) {
        std::string nombres = c.nombres;
        std::string cantidades = c.cantidades;
        EXPECT_EQ(session::Cuenta_Series_Lotes(nombres, cantidades), c.esperado) << c.caso;
    }
}

TEST(SeriesLotes, LimpiaLasMarcasDeLaListaDeNombresEnSuLugar) {
    std::string nombres = "|\xC3\xBFL1|\xC3\xBFL2|";
    std::string cantidades = "|1|0|";
    session::Cuenta_Series_Lotes(nombres, cantidades);
    EXPECT_EQ(nombres, "|L1|L2|");
    EXPECT_EQ(cantidades, "|1|0|");
}

TEST(SeriesLotes, DivideConUnElementoVacioAlFinal) {
    // One outer bar is dropped at each end, so ||X| keeps a single empty element before X.
    const std::vector<std::pair<std::string, std::vector<std::string>>> casos = {
        {"|A|B|C|", {"A", "B", "C", ""}},
        {"A|B", {"A", "B", ""}},
        {"A||B", {"A", "", "B", ""}},
        {"solo", {"solo", ""}},
        {"", {""}},
        {"|", {""}},
        {"   ", {""}},
        {"||X|", {"", "X", ""}},
    };
    for (const auto& [lista, esperado] : casos) {
        std::string l = lista;
        // Old content must not survive the call: the result replaces it.
        std::vector<std::string> partes = {"basura"};
        session::Cuenta_Series_Y_Lotes(l, partes);
        EXPECT_EQ(partes, esperado) << "'" << lista << "'";
    }
}

}  // namespace
