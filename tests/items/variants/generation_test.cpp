// Generation of the variant rows from the ticks: the rows' order, codes,
// descriptions and cells, the stored variants appended, the suspension of the
// unticked entries' variants (and what it leaves alone), the refusals that
// change nothing, and a clerk's pass through the demo's T-shirt that changes
// nothing in the database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "session/progress_notice.h"

#include "variants_fixture.h"

namespace {

using items::variantes::FrmArtTalles;
using testing::ElementsAre;

class Generacion : public variantstest::VentanaVariantes {
protected:
    // Only the given entries ticked.
    void Solo(QListWidget* l, std::initializer_list<const char*> textos) {
        Destilda(l);
        for (const char* t : textos) Tilda(l, t);
    }
};

TEST_F(Generacion, OneRowPerSexSizeAndColourInListOrder) {
    CatalogosDemo();
    Articulo("REM01|H|2|3", "REMERA VIEJA", "UN", "7792005120045", "URL1 = 'SI', Suspendido = 1");
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    // H and U, sizes M and S (the list is in name order), one colour.
    Solo(w.LstSexo, {"H - HOMBRE", "U - UNISEX"});
    Solo(w.lstTalles, {"S", "M"});
    Solo(w.lstColores, {"ROJO"});
    w.generar(false);
    // The stored variant among them keeps what it stores.
    EXPECT_THAT(Filas(), ElementsAre("REM01|H|2|3|REMERA VIEJA|H|M|ROJO|SI|0",
                                     "REM01|H|1|3|REMERA LISA H S ROJO|H|S|ROJO|NO|0",
                                     "REM01|U|2|3|REMERA LISA M ROJO|U|M|ROJO|NO|0",
                                     "REM01|U|1|3|REMERA LISA S ROJO|U|S|ROJO|NO|0", "||||||"));
    const platform::ui::FlexGrid& g = *w.MSFlexGrid1;
    // Codes in the fixed width of article codes; the stored article's bar code and web flag.
    EXPECT_EQ(g.TextMatrix(1, 0), "REM01|H|2|3" + std::string(14, ' '));
    EXPECT_EQ(g.TextMatrix(1, 2), g.TextMatrix(1, 0));
    EXPECT_EQ(g.TextMatrix(1, 7), "7792005120045");
    EXPECT_EQ(g.TextMatrix(2, 7), "");
    EXPECT_EQ(g.TextMatrix(1, 8), "");
    EXPECT_EQ(g.TextMatrix(1, 9), "");
    // A re-generated suspended variant carries "0": saving it makes it active again.
    EXPECT_EQ(g.TextMatrix(1, 10), "0");
    EXPECT_EQ(g.ColorDeCelda(1, 3), 16777215);
    EXPECT_EQ(g.ColorDeCelda(1, 1), 65280);
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    EXPECT_TRUE(w.lblmensaje->isHidden());
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
    // The ticks stay as they were.
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("L", "[x]M", "[x]S", "XL"));
}

TEST_F(Generacion, NoColourTickedChangesNothing) {
    CatalogosDemo();
    Variante({"REM01|J|1|1", "J", "S", "BLANCO"});
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Solo(w.LstSexo, {"H - HOMBRE"});
    Destilda(w.lstColores);
    const std::vector<std::string> filas = Filas();
    Aviso("Debe seleccionar al menos un color.");
    w.generar(true);
    EXPECT_EQ(Filas(), filas);
    EXPECT_THAT(Suspendidos(), testing::IsEmpty());
}

TEST_F(Generacion, SexesWithoutSizesListOnlyTheStoredVariants) {
    CatalogosDemo();
    Variante({"REM01|M|1|1", "M", "S", "BLANCO"});
    Variante({"REM01|H|1|1", "H", "S", "BLANCO"});
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Destilda(w.lstTalles);
    w.generar(false);
    EXPECT_THAT(Filas(), ElementsAre("REM01|H|1|1|VARIANTE REM01|H|1|1|H|S|BLANCO|NO|0",
                                     "REM01|M|1|1|VARIANTE REM01|M|1|1|M|S|BLANCO|NO|0", "||||||"));
}

// A size or colour without a catalogue code would give a code with an empty
// part: refused by name before anything is generated or suspended.
TEST_F(Generacion, AnEntryWithoutACodeIsRefusedByNameBeforeAnything) {
    struct Caso {
        const char* que;
        bool lados;
        const char* talle;
        const char* color;
        const char* aviso;
    };
    const Caso casos[] = {
        {"size", false, "XXL", "ROJO", "El talle XXL no tiene codigo: no se genero ninguna variante."},
        {"measure", true, "XXL", "ROJO", "La medida XXL no tiene codigo: no se genero ninguna variante."},
        {"colour", false, "M", "VERDE", "El color VERDE no tiene codigo: no se genero ninguna variante."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Ejecuta("DELETE FROM Quendaril");
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'");
        CatalogosDemo();
        Talle("XXL", 0);
        Color("VERDE", 0, 32768);
        Articulo("REM01", "REMERA LISA", "UN");
        Variante({"REM01|H|2|1", "H", "M", "BLANCO"});
        Variante({"REM01|M|2|1", "M", "M", "BLANCO"});
        FrmArtTalles& w = Abre("REM01", "REMERA LISA", c.lados);
        // M unticked: its variant would be suspended by a generation.
        Tilda(w.LstSexo, c.lados ? "D - DERECHA" : "H - HOMBRE");
        Tilda(w.LstSexo, "M - MUJER", false);
        Tilda(w.lstTalles, c.talle);
        Tilda(w.lstColores, c.color);
        const std::vector<std::string> filas = Filas();
        const std::vector<std::string> antes = Tabla("Quendaril");
        Aviso(c.aviso);
        w.generar(true);
        EXPECT_EQ(Filas(), filas);
        EXPECT_EQ(Tabla("Quendaril"), antes);
        EXPECT_TRUE(w.lblmensaje->isHidden());
        w_.reset();
    }
}

// The clerk's way through the window on a T-shirt whose variants keep supplier
// codes, web flags in several forms and, one of them, no defaults: the tabs
// visited and "Grabar" change nothing; a colour ticked adds exactly its
// combinations with the ticked sexes and sizes, and nothing else changes.
TEST_F(Generacion, RegenerationKeepsStoredVariantsAndAddsOnlyTheTickedEntrysCombinations) {
    CatalogosDemo();
    Color("VERDE", 5, 32768);
    Articulo("REM01", "REMERA LISA", "UN", {}, "COSTO = 4500");
    Variante({"REM01|H|2|1", "H", "M", "BLANCO", false, "SI", "7792005120014", "REMERA LISA BLANCA H M"});
    Variante({"REM01|H|2|2", "H", "M", "NEGRO", false, "", "", "REMERA LISA H M NEGRO"});
    Variante({"REM01|M|1|3"});  // defaults from the code: M, S, ROJO
    Ejecuta("UPDATE Quendaril SET CodigoArtProveedor = 'RL-' || SUBSTR(IDARTICULO, 7) WHERE IDARTICULO LIKE 'REM01|%'");
    Ejecuta("UPDATE Quendaril SET URL1 = 'S' WHERE IDARTICULO LIKE 'REM01|M|%'");
    const std::vector<std::string> antes = Tabla("Quendaril");
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    ASSERT_EQ(w.SSTab1->currentIndex(), 3);
    for (int t : {0, 1, 2, 3, 4, 3}) w.SSTab1->setCurrentIndex(t);
    EXPECT_THAT(Filas(), ElementsAre("REM01|H|2|1|REMERA LISA BLANCA H M|H|M|BLANCO|SI|0",
                                     "REM01|H|2|2|REMERA LISA H M NEGRO|H|M|NEGRO|NO|0",
                                     "REM01|M|1|3|VARIANTE REM01|M|1|3|M|S|ROJO|SI|0", "||||||"));
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);

    // VERDE ticked: H and M by M and S, nothing more.
    Tilda(w.lstColores, "VERDE");
    w.generar(true);
    EXPECT_THAT(Filas(), ElementsAre("REM01|H|2|5|REMERA LISA H M VERDE|H|M|VERDE|NO|0",
                                     "REM01|H|1|5|REMERA LISA H S VERDE|H|S|VERDE|NO|0",
                                     "REM01|M|2|5|REMERA LISA M M VERDE|M|M|VERDE|NO|0",
                                     "REM01|M|1|5|REMERA LISA M S VERDE|M|S|VERDE|NO|0",
                                     "REM01|H|2|1|REMERA LISA BLANCA H M|H|M|BLANCO|SI|0",
                                     "REM01|H|2|2|REMERA LISA H M NEGRO|H|M|NEGRO|NO|0",
                                     "REM01|M|1|3|VARIANTE REM01|M|1|3|M|S|ROJO|SI|0", "||||||"));
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    std::vector<std::string> despues = Tabla("Quendaril");
    std::vector<std::string> nuevas;
    for (const std::string& f : despues)
        if (std::find(antes.begin(), antes.end(), f) == antes.end()) nuevas.push_back(f.substr(0, f.find(' ')));
    EXPECT_THAT(nuevas, ElementsAre("REM01|H|1|5", "REM01|H|2|5", "REM01|M|1|5", "REM01|M|2|5"));
    EXPECT_EQ(despues.size(), antes.size() + 4);
    EXPECT_EQ(DeArticulo("REM01|M|2|5", "COSTO"), "4500");

    // Saved, VERDE is the stored variants' own: visiting the tabs again and
    // saving adds nothing; VERDE unticked suspends exactly its variants.
    for (int t : {0, 3}) w.SSTab1->setCurrentIndex(t);
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), despues);
    Tilda(w.lstColores, "VERDE", false);
    w.generar(true);
    EXPECT_THAT(Suspendidos(), ElementsAre("REM01|H|1|5", "REM01|H|2|5", "REM01|M|1|5", "REM01|M|2|5"));
}

TEST_F(Generacion, UntickedEntriesSuspendTheirStoredVariantsFirst) {
    CatalogosDemo();
    Variante({"REM01|J|1|1", "J", "S", "BLANCO"});
    Variante({"REM01|J|2|1", "J", "M", "BLANCO", false, "SI"});
    Variante({"REM01|H|4|1", "H", "XL", "BLANCO"});
    Variante({"REM01|H|1|4", "H", "S", "AZUL"});
    Variante({"REM01|H|1|1", "H", "S", "BLANCO"});
    Variante({"REM01|X|J|1|1"});                   // five parts: never suspended
    Variante({"OTRO|J|1|1", "J", "S", "BLANCO"});  // another parent's
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    // J, XL and AZUL left unticked.
    Solo(w.LstSexo, {"H - HOMBRE"});
    Solo(w.lstTalles, {"S"});
    Solo(w.lstColores, {"BLANCO"});
    w.generar(true);
    EXPECT_THAT(Suspendidos(), ElementsAre("REM01|H|1|4", "REM01|H|4|1", "REM01|J|1|1", "REM01|J|2|1"));
    // No entry ticked by the user: nothing generated, the stored variants
    // listed in code order, the suspended ones in red.
    EXPECT_THAT(Filas(), ElementsAre("REM01|H|1|1|VARIANTE REM01|H|1|1|H|S|BLANCO|NO|0",
                                     "REM01|H|1|4|VARIANTE REM01|H|1|4|H|S|AZUL|NO|1",
                                     "REM01|H|4|1|VARIANTE REM01|H|4|1|H|XL|BLANCO|NO|1",
                                     "REM01|J|1|1|VARIANTE REM01|J|1|1|J|S|BLANCO|NO|1",
                                     "REM01|J|2|1|VARIANTE REM01|J|2|1|J|M|BLANCO|SI|1",
                                     "REM01|X|J|1|1|VARIANTE REM01|X|J|1|1|J|||NO|0", "||||||"));
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(2, 2), 255);
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(5, 1), 65280);
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(6, 2), 16777215);
    EXPECT_EQ(DeArticulo("OTRO|J|1|1", "Suspendido"), "False");
}

TEST_F(Generacion, AParentsUnderscoreIsNoWildcard) {
    CatalogosDemo();
    Variante({"A_B|H|1|1", "H", "S", "BLANCO"});
    Variante({"A_B|M|1|1", "M", "S", "BLANCO"});
    Variante({"AXB|H|1|1", "H", "S", "BLANCO"});
    Variante({"AXB|M|1|1", "M", "S", "BLANCO"});
    FrmArtTalles& w = Abre("A_B", "BUZO");
    Solo(w.LstSexo, {"H - HOMBRE"});
    w.generar(true);
    EXPECT_THAT(Suspendidos(), ElementsAre("A_B|M|1|1"));
    EXPECT_THAT(Filas(), ElementsAre("A_B|H|1|1|VARIANTE A_B|H|1|1|H|S|BLANCO|NO|0",
                                     "A_B|M|1|1|VARIANTE A_B|M|1|1|M|S|BLANCO|NO|1", "||||||"));
}

TEST_F(Generacion, ACodeOverTwentyFiveCharactersIsRefusedWithNothingChanged) {
    CatalogosDemo();
    Color("VIOLETA", 12, 8388736);
    const std::string padre = "CAMPERA-INVIERNO-26";  // 19 characters
    Variante({padre + "|H|1|1", "H", "S", "BLANCO"});
    Variante({padre + "|M|1|1", "M", "S", "BLANCO"});
    FrmArtTalles& w = Abre(padre, "CAMPERA");
    Solo(w.LstSexo, {"H - HOMBRE"});
    Solo(w.lstColores, {"BLANCO", "VIOLETA"});
    const std::vector<std::string> filas = Filas();
    Aviso("El codigo CAMPERA-INVIERNO-26|H|1|12 supera los 25 caracteres.");
    w.generar(true);
    EXPECT_THAT(Suspendidos(), testing::IsEmpty());
    EXPECT_EQ(Filas(), filas);
    EXPECT_TRUE(w.lblmensaje->isHidden());
    // Exactly 25 is a code.
    Solo(w.lstColores, {"BLANCO"});
    w.generar(true);
    EXPECT_THAT(Filas(), testing::Contains(padre + "|H|1|1|VARIANTE " + padre + "|H|1|1|H|S|BLANCO|NO|0"));
    EXPECT_THAT(Suspendidos(), ElementsAre(padre + "|M|1|1"));
}

TEST_F(Generacion, ProcedenceRowsCarryTheirProcedenceText) {
    CatalogosDemo();
    FrmArtTalles& w = Abre("CAMISA", "CAMISA OXFORD", false, true);
    Solo(w.LstSexo, {"M - MUJER"});
    Solo(w.lstTalles, {"L"});
    Solo(w.lstColores, {"AZUL"});
    w.generar(false);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 9), "CAMISA|M|L");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 2), "CAMISA|M|3|4" + std::string(13, ' '));
}

// A clerk on the demo's T-shirt: through every tab and back, then out: the
// database is as it was.
class Demostracion : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", carpeta_.path());
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
    }
    void TearDown() override {
        ConBaseDeDatos::TearDown();
        ini_.reset();
        hogar_.reset();
    }
    std::vector<std::string> Todo() {
        std::vector<std::string> r;
        for (const char* t : {"Quendaril", "TA_CONFIGURACION"}) {
            ado::Recordset rs;
            rs.Open(std::string("SELECT * FROM ") + t, directa_);
            for (; !rs.Eof(); rs.MoveNext()) {
                std::string fila = t;
                for (long i = 0; i < rs.GetFields().Count(); ++i) fila += "|" + rs.GetFields()[i].GetValue().AsText();
                r.push_back(fila);
            }
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> hogar_, ini_;
};

TEST_F(Demostracion, TabbingThroughTheDemoTShirtChangesNothing) {
    const std::vector<std::string> antes = Todo();
    FrmArtTalles w;
    w.pCodArtPadre = "REM01";
    w.pDescPadre = "REMERA LISA";
    w.Form_Load();
    w.show();
    ASSERT_EQ(w.SSTab1->currentIndex(), 3);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1 + 6 + 1);  // the header, six variants and the empty row
    for (int t : {0, 1, 2, 3, 4, 3, 2, 1, 0, 3}) {
        w.SSTab1->setCurrentIndex(t);
        ASSERT_EQ(w.SSTab1->currentIndex(), t);
    }
    // Nothing ticked by the clerk: no combination generated, the seven stored
    // variants listed (the suspended one too).
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1 + 7 + 1);
    EXPECT_FALSE(w.HayCambios());
    w.cmdSalir->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Todo(), antes);
}

}  // namespace
