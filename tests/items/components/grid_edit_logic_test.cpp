// The rules of in-place grid editing without a window: grids by name, the
// editors' bindings per column, which components cells open the editor in
// each mode, where Enter goes, column widths, and the custom-fields rows
// (names, values, the separator rule) in the C and es_AR locales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/components/grid_edit_logic.h"
#include "platform/ui/cell_editor.h"

namespace {

using namespace items::ventana;

TEST(EdicionGrillas, GrillasYVinculosPorNombre) {
    EXPECT_EQ(GrillaPorNombre("msflexgrid2"), GrillaEditable::Componentes);
    EXPECT_EQ(GrillaPorNombre(" MSFlexGrid4 "), GrillaEditable::Tareas);
    EXPECT_EQ(GrillaPorNombre("MSFLEXGRID5"), GrillaEditable::Personalizados);
    EXPECT_EQ(GrillaPorNombre("MSFlexGrid1"), GrillaEditable::Otra);
    struct Caso {
        const char* editor;
        int col;
        const char* dataField;  // null: no binding, the editor stays as it was
        const char* tag;
        int maxLength;
    };
    const std::vector<Caso> casos = {
        {"TxtEdit2", 0, "INSUMO_IdArticulo", "Quendaril", 0},
        {"txtedit2", 1, "INSUMO_Descripcion", "", 24},
        {"TxtEdit2", 2, "INSUMO_IdUnidad", "v_ta_unidad", 0},
        {"TxtEdit2", 3, "INSUMO_Cantidad", "", 0},
        {"TxtEdit2", 4, "INSUMO_ClasePr", "CLASES_PRECIOS", 0},
        {"TxtEdit2", 5, "INSUMO_Costo", "", 0},
        {"TxtEdit2", 6, nullptr, nullptr, 0},
        {"txtEdit3", 0, "TAREA_IDArticulo", "V_TA_TAREAS", 0},
        {"TXTEDIT3", 1, "TAREA_Descripcion", "", 0},
        {"txtEdit3", 2, "TAREA_Minutos", "", 0},
        {"txtEdit3", 3, "TAREA_Segundos", "", 0},
        {"txtEdit3", 4, nullptr, nullptr, 0},  // the cost column keeps the last binding
        {"txtEdit", 1, nullptr, nullptr, 0},   // the custom-fields editor is never bound
    };
    for (const auto& c : casos) {
        const auto v = VinculoDeColumna(c.editor, c.col);
        if (!c.dataField) {
            EXPECT_FALSE(v) << c.editor << " " << c.col;
            continue;
        }
        ASSERT_TRUE(v) << c.editor << " " << c.col;
        EXPECT_EQ(v->dataField, c.dataField);
        EXPECT_EQ(v->tag, c.tag);
        EXPECT_EQ(v->maxLength, c.maxLength);
    }
}

TEST(EdicionGrillas, AperturaDeCeldasDeComponentes) {
    using A = Apertura;
    struct Caso {
        int col;
        bool porcentaje;
        const char* codigo;
        A esperada;
    };
    const std::vector<Caso> casos = {
        {0, false, "", A::Editar},           {0, true, "", A::Editar},
        {1, false, "   3", A::MoverDerecha}, {1, false, " * ", A::Editar},  {1, true, "*", A::Editar},
        {1, true, "", A::MoverDerecha},      {2, false, "3", A::Editar},    {2, true, "3", A::MoverDerecha},
        {3, false, "", A::Editar},           {3, true, "  ", A::Nada},      {3, true, "   7", A::Editar},
        {4, false, "", A::Editar},           {4, true, "", A::Editar},      {5, false, "", A::Editar},
        {5, true, "3", A::MoverDerecha},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AperturaComponentes(c.col, c.porcentaje, c.codigo), c.esperada)
            << c.col << " " << c.porcentaje << " '" << c.codigo << "'";
}

// The retail form: codes looked up in "Quendaril_Insumos", no description
// limit, no price class; its description never opens in unit mode; a column
// without a binding (retail class, tasks' cost) never opens.
TEST(EdicionGrillas, FormaRetailYColumnasSinVinculo) {
    ASSERT_TRUE(VinculoDeColumna("TxtEdit2", 0, true));
    EXPECT_EQ(VinculoDeColumna("TxtEdit2", 0, true)->tag, "Quendaril_Insumos");
    EXPECT_EQ(VinculoDeColumna("TxtEdit2", 1, true)->maxLength, 0);
    EXPECT_FALSE(VinculoDeColumna("TxtEdit2", 4, true));
    EXPECT_EQ(VinculoDeColumna("TxtEdit2", 5, true)->dataField, "INSUMO_Costo");
    using A = Apertura;
    using G = GrillaEditable;
    struct Caso {
        G grilla;
        int col;
        bool porcentaje, retail;
        const char* codigo;
        A esperada;
    };
    const std::vector<Caso> casos = {
        {G::Componentes, 1, false, true, "*", A::Nada},        {G::Componentes, 1, false, true, "9", A::Nada},
        {G::Componentes, 1, true, true, "*", A::Editar},       {G::Componentes, 1, true, true, "9", A::MoverDerecha},
        {G::Componentes, 2, true, true, "9", A::MoverDerecha}, {G::Componentes, 3, true, true, "", A::Nada},
        {G::Componentes, 4, false, true, "9", A::Nada},        {G::Componentes, 5, false, true, "9", A::Editar},
        {G::Componentes, 6, false, false, "9", A::Nada},       {G::Tareas, 4, false, false, "", A::Nada},
        {G::Tareas, 4, false, true, "", A::Nada},              {G::Tareas, 3, true, false, "", A::Editar},
        {G::Personalizados, 1, false, false, "", A::Editar},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AperturaCelda(c.grilla, c.col, c.porcentaje, c.codigo, c.retail), c.esperada)
            << static_cast<int>(c.grilla) << " col " << c.col << " porc " << c.porcentaje << " retail " << c.retail;
    // Enter on a free-text line's code: the standard form types its description next.
    EXPECT_EQ(DestinoDeEnter(G::Componentes, 0, 6, "*", false).col, 1);
    EXPECT_EQ(DestinoDeEnter(G::Componentes, 0, 6, "*", true).col, 3);
}

// The editors' key filter, for both separators: none in the code column, the
// separator once elsewhere, Enter dropped by the retail form only.
TEST(EdicionGrillas, FiltroDeTeclasDeLosEditores) {
    for (const char sep : {',', '.'}) {
        const std::string s(1, sep);
        struct Caso {
            int tecla, col;
            std::string texto;
            bool retail;
            int esperada;
        };
        const std::vector<Caso> casos = {
            {'.', 0, "", false, '.'},       {',', 0, "1" + s, true, ','}, {'.', 3, "2", false, sep},
            {',', 2, "2", true, sep},       {'.', 3, "2" + s + "5", false, 0}, {'7', 3, "2" + s, true, '7'},
            {13, 3, "", false, 13},         {13, 3, "", true, 0},         {13, 0, "", true, 0},
        };
        for (const auto& c : casos)
            EXPECT_EQ(TeclaEditorInsumos(c.tecla, c.col, c.texto, sep, c.retail), c.esperada)
                << "sep " << sep << " tecla " << c.tecla << " col " << c.col << " retail " << c.retail;
    }
}

TEST(EdicionGrillas, DestinoDeEnter) {
    using G = GrillaEditable;
    using T = DestinoEnter::Tipo;
    struct Caso {
        G grilla;
        int col, cols;
        const char* codigo;
        T tipo;
        int destino;
    };
    const std::vector<Caso> casos = {
        {G::Componentes, 0, 6, "   3", T::Columna, 3},
        {G::Componentes, 0, 6, "*", T::Columna, 1},  // a free-text line goes to its description
        {G::Componentes, 1, 6, "*", T::Columna, 2},
        {G::Componentes, 2, 6, "", T::Columna, 3},
        {G::Componentes, 3, 6, "", T::FilaSiguiente, 0},
        {G::Componentes, 4, 6, "", T::Columna, 5},
        {G::Componentes, 5, 6, "", T::FilaSiguiente, 0},
        {G::Tareas, 0, 5, "", T::Columna, 2},
        {G::Tareas, 1, 5, "", T::Columna, 2},
        {G::Tareas, 2, 5, "", T::Columna, 3},
        {G::Tareas, 3, 5, "", T::FilaSiguiente, 0},
        {G::Tareas, 4, 5, "", T::FilaSiguiente, 0},
        {G::Personalizados, 1, 2, "", T::FilaSiguiente, 1},
        {G::Otra, 1, 4, "", T::Columna, 2},
        {G::Otra, 3, 4, "", T::FilaSiguiente, 0},
    };
    for (const auto& c : casos) {
        const DestinoEnter d = DestinoDeEnter(c.grilla, c.col, c.cols, c.codigo);
        EXPECT_EQ(d.tipo, c.tipo) << static_cast<int>(c.grilla) << " col " << c.col;
        EXPECT_EQ(d.col, c.destino) << static_cast<int>(c.grilla) << " col " << c.col;
    }
}

TEST(EdicionGrillas, AnchosDeColumna) {
    EXPECT_EQ(AnchoAngosto(9000, 6), 1000);
    EXPECT_EQ(AnchoAncho(9000, 6), 3000);
    // To the nearest twip, halves to the even one.
    EXPECT_EQ(AnchoAngosto(9003, 6), 1000);  // 1000.5
    EXPECT_EQ(AnchoAngosto(9009, 6), 1002);  // 1001.5
    EXPECT_EQ(AnchoAncho(10001, 5), 3500);   // 3500.2
    // A narrow grid gives a negative width; the caller's grid takes that as its default.
    EXPECT_EQ(AnchoAngosto(1500, 5), -200);
}

TEST(ReglasPersonalizados, NombresYValores) {
    EXPECT_TRUE(EsCampoPersonalizado("P_Color"));
    EXPECT_TRUE(EsCampoPersonalizado("p_peso"));
    EXPECT_FALSE(EsCampoPersonalizado("Precio1"));
    EXPECT_FALSE(EsCampoPersonalizado("P"));
    EXPECT_FALSE(EsCampoPersonalizado(" P_x"));
    EXPECT_EQ(NombrePersonalizado("P_Color"), "Color");
    EXPECT_EQ(NombrePersonalizado("p_peso "), "peso");
    EXPECT_EQ(NombrePersonalizado("P_"), "");
    struct Caso {
        ado::Value valor;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {ado::Value(ado::Value::Null), ""},          {ado::Value(), ""},
        {ado::Value(true), "1"},          {ado::Value(false), "0"},
        {ado::Value("falso"), "0"},       {ado::Value(" VERDADERO "), "1"},
        {ado::Value("  Rojo  "), "Rojo"}, {ado::Value(12LL), "12"},
        {ado::Value("Falsos"), "Falsos"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoPersonalizado(c.valor), c.texto) << c.valor.AsText();
}

TEST(ReglasPersonalizados, ReglaDelSeparador) {
    // Both separators of a station: the comma and the point become it, once.
    for (const char sep : {',', '.'}) {
        const std::string s(1, sep);
        struct Caso {
            int tecla;
            std::string texto;
            int esperada;
        };
        const std::vector<Caso> casos = {
            {',', "3", sep},       {'.', "3", sep}, {',', "3" + s + "5", 0}, {'.', " 3" + s + "5 ", 0},
            {'5', "3" + s, '5'},   {'a', "3,5.", 'a'}, {13, "", 13},
        };
        for (const auto& c : casos)
            EXPECT_EQ(platform::ui::TeclaSeparadorDecimal(c.tecla, c.texto, sep), c.esperada)
                << "sep " << sep << " tecla " << c.tecla << " '" << c.texto << "'";
    }
    // The other station's separator already in the text does not count.
    EXPECT_EQ(platform::ui::TeclaSeparadorDecimal('.', "3.5", ','), ',');
}

}  // namespace
