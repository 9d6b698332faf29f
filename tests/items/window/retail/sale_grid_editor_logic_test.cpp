// The sale grid's editor without the window: the grid among the editable
// ones, the editor's binding per column title, which cells open, where Enter
// goes, and the typing of the offer dates; then a price-row cell as a
// field/value pair (the title's field and the cell's SQL literal) in the C
// and es_AR locales.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "items/components/grid_edit_logic.h"
#include "items/window/retail/price_row_pairs.h"
#include "items/window/retail/sale_grid_editor_logic.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "session/config_fixture.h"
#include "support/locales.h"

namespace {

using namespace items::ventana;

TEST(EditorGrillaVentasLogica, GrillaVinculosYDestinoDeEnter) {
    EXPECT_EQ(GrillaPorNombre(" msflexgrid6 "), GrillaEditable::Ventas);
    struct Caso {
        const char* titulo;
        const char* tag;
        int maxLength;
        bool fecha;
    };
    for (const Caso& c : std::vector<Caso>{{"Oferta_Desde", "Fecha", 10, true},
                                           {"oferta_hasta", "Fecha", 10, true},
                                           {"PoliticaPrecios", "V_Ta_PoliticaPrecios", 4, false},
                                           {"MK REAL", "", 0, false},
                                           {"Compulsa ", "", 0, false},
                                           {"", "", 0, false}}) {
        SCOPED_TRACE(c.titulo);
        const Vinculo v = VinculoVentas(c.titulo);
        EXPECT_EQ(v.dataField, c.titulo);
        EXPECT_EQ(v.tag, c.tag);
        EXPECT_EQ(v.maxLength, c.maxLength);
        EXPECT_EQ(EsFechaOferta(c.titulo), c.fecha);
    }
    // Enter goes to the next column of the same row, never past the last one
    // and never to a new row.
    using T = DestinoEnter::Tipo;
    EXPECT_EQ(DestinoDeEnter(GrillaEditable::Ventas, 2, 16, "").tipo, T::Columna);
    EXPECT_EQ(DestinoDeEnter(GrillaEditable::Ventas, 2, 16, "").col, 3);
    EXPECT_EQ(DestinoDeEnter(GrillaEditable::Ventas, 14, 16, "").col, 15);
    EXPECT_EQ(DestinoDeEnter(GrillaEditable::Ventas, 15, 16, "").tipo, T::Quieto);
}

TEST(EditorGrillaVentasLogica, CeldasQueSeEditan) {
    struct Caso {
        const char* primera;
        const char* campo;
        bool editable;
    };
    for (const Caso& c : std::vector<Caso>{
             {"LISTA WEB", "MKTEORICO", true},   {"LISTA WEB", "MK REAL", true},
             {"LISTA WEB", "VENTA", true},       {"LISTA WEB", "Compulsa ", true},
             {"LISTA WEB", "Oferta_Hasta", true}, {"LISTA WEB", "Cant. 1", true},
             {"LISTA WEB", "% Desc. 2", true},   {"LISTA WEB", "lista o grupo", false},
             {"LISTA WEB", " id ", false},       {"LISTA WEB", "ConIVA", false},
             {"LISTA WEB", "POLITICAPRECIOS", false},
             // The hidden kind column, untitled, reached by the arrow keys.
             {"MAYORISTAS", "", false},          {"MAYORISTAS", "  ", false},
             // The grid's trailing empty rows.
             {"", "MKTEORICO", false},           {"", "VENTA", false}}) {
        SCOPED_TRACE(std::string(c.primera) + "/" + c.campo);
        EXPECT_EQ(CeldaVentasEditable(c.primera, c.campo), c.editable);
    }
}

TEST(EditorGrillaVentasLogica, TecladoDeLasFechas) {
    // The digits of a date typed one by one into an empty offer-date cell.
    std::string texto;
    for (char c : std::string("15012027")) {
        const TeclaEditorVentas t = TeclaEnEditorVentas(c, texto, true);
        texto = t.texto + static_cast<char>(t.tecla);
    }
    EXPECT_EQ(texto, "15/01/2027");
    struct Caso {
        int tecla;
        const char* antes;
        bool fecha;
        const char* despues;
        int pasa;
    };
    for (const Caso& c : std::vector<Caso>{
             {'1', "", true, "", '1'},
             {'3', "12", true, "12/", '3'},
             {'3', "12/05", true, "12/05/", '3'},
             {'3', "12/0", true, "12/0", '3'},
             {'/', "12", true, "12/", 0},      // the "/" typed by the clerk is the one appended
             {'/', "12/0", true, "12/0", '/'},
             {8, "12", true, "12", 8},        // Backspace never adds "/"
             {8, "12/05", true, "12/05", 8},
             {13, "12/05/2026", true, "12/05/2026", 0},
             {13, "12", true, "12", 0},
             {13, "150", false, "150", 0},     // Enter never goes into the text
             {'5', "12", false, "12", '5'},
             {',', "12", false, "12", ','}}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.tecla)) + " after " + c.antes);
        const TeclaEditorVentas t = TeclaEnEditorVentas(c.tecla, c.antes, c.fecha);
        EXPECT_EQ(t.texto, c.despues);
        EXPECT_EQ(t.tecla, c.pasa);
    }
}

TEST(ParesFilaPrecio, CampoDeCadaTitulo) {
    const std::array<std::string, 8> clases = {"Lista",  "Flete",    "Seguro ", "VENTA",
                                               "Compulsa", "Sugerido", "Oferta", "venta"};
    struct Caso {
        const char* titulo;
        const char* campo;  // null: none
        ClaseCampoPrecio clase;
    };
    const auto N = ClaseCampoPrecio::Numero, F = ClaseCampoPrecio::Fecha;
    for (const Caso& c : std::vector<Caso>{{"VENTA", "PRECIO4", N},
                                           // Other case, blanks around; class 8 repeats class 4's name.
                                           {" venta ", "PRECIO4", N},
                                           {"compulsa ", "PRECIO5", N},
                                           {"SEGURO", "PRECIO3", N},
                                           {"Oferta ", "PRECIO7", N},
                                           {"oferta_desde", "FhOfertaDesde", F},
                                           {"Oferta_Hasta", "FhOfertaHasta", F},
                                           {"costo", "COSTO", N},
                                           {"MKTEORICO", "MKTEORICO", N},
                                           {"cantidadof2", "CantidadOf2", N},
                                           {"CantidadOf3", "CantidadOf3", N},
                                           {"PRECIO9", "Precio9", N},
                                           {"Precio10", "Precio10", N},
                                           {"mk real", "UTILIDAD", N},
                                           {"MK  REAL", nullptr, N},
                                           {"ConIVA", nullptr, N},
                                           {"ID", nullptr, N},
                                           {"LISTA O GRUPO", nullptr, N},
                                           {"Cant. 1", nullptr, N},
                                           {"", nullptr, N}}) {
        SCOPED_TRACE(c.titulo);
        const auto campo = CampoDePrecio(c.titulo, clases);
        if (!c.campo) {
            EXPECT_FALSE(campo.has_value());
            continue;
        }
        ASSERT_TRUE(campo.has_value());
        EXPECT_EQ(campo->campo, c.campo);
        EXPECT_EQ(campo->clase, c.clase);
    }
    // The class names come first: a class named like a fixed column takes it.
    std::array<std::string, 8> costo = clases;
    costo[5] = "COSTO";
    EXPECT_EQ(CampoDePrecio("Costo", costo)->campo, "PRECIO6");
}

// The cell's SQL literal in the station's locale: numbers with ".", dates
// 'YYYYMMDD', an empty number 0 and an empty date Null; a value the column
// cannot take fails with error 13 naming the column.
class ParesFilaPrecioLiteral : public sessiontest::ConBaseDeDatos, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    void TearDown() override {
        regional_.reset();
        ConBaseDeDatos::TearDown();
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(ParesFilaPrecioLiteral, NumerosYFechas) {
    const CampoPrecio numero{"MKTEORICO"}, fecha{"FhOfertaHasta", ClaseCampoPrecio::Fecha};
    const std::string s(1, platform::RegionalEstacion().separadorDecimal);
    struct Caso {
        const CampoPrecio* campo;
        std::string texto;
        const char* literal;  // null: error 13
    };
    for (const Caso& c : std::vector<Caso>{{&numero, "", "0"},
                                           {&numero, "   ", "0"},
                                           {&numero, "45", "45"},
                                           {&numero, " 2885" + s + "5 ", "2885.5"},
                                           {&numero, "-3" + s + "25", "-3.25"},
                                           {&numero, "abc", nullptr},
                                           {&numero, "12x", nullptr},
                                           {&fecha, "", "Null"},
                                           {&fecha, " ", "Null"},
                                           {&fecha, "15/01/2027", "'20270115'"},
                                           {&fecha, " 01/12/26 ", "'20261201'"},
                                           {&fecha, "31/02/2026", nullptr},
                                           {&fecha, "15/01/", nullptr},
                                           {&fecha, "1'; DROP TABLE Tormiral--", nullptr}}) {
        SCOPED_TRACE(c.texto);
        if (c.literal) {
            EXPECT_EQ(LiteralDePrecio(*c.campo, c.texto, "Oferta_Hasta"), c.literal);
            continue;
        }
        try {
            LiteralDePrecio(*c.campo, c.texto, "Oferta_Hasta");
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 13);
            EXPECT_EQ(e.Description(), "El valor del campo Oferta_Hasta es Incorrecto");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ParesFilaPrecioLiteral, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
