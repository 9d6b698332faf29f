// The item windows' size, colour and sex lists: filled from the enabled lists
// of the settings, a stored value shown by its entry, and one the list cannot
// show kept for the save until the operator picks an entry.
#include <QComboBox>

#include "items/variants/size_colour_lists.h"
#include "variants_fixture.h"

namespace {

using namespace items::variantes;

class ListasTalleColor : public variantstest::ConCatalogos {
protected:
    void SetUp() override {
        ConCatalogos::SetUp();
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('TallesHabilitados', 'ColoresHabilitados', "
                "'SincronizaPrecios')");
    }
    void Habilitados(const std::string& clave, const std::string& valor, const std::string& grupo = "ARTICULOS") {
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, PoliticaNegocio) VALUES (" + Lit(grupo) + ", " +
                Lit(clave) + ", " + Lit(valor) + ", 0)");
        session::ReiniciaConfiguracion();
    }
    void Carga(bool retail = false) {
        CargaCombosTalleColor(&talle_, &color_, &sexo_, talles_, colores_, retail);
    }
    static std::vector<std::string> Entradas(const QComboBox& c) {
        std::vector<std::string> r;
        for (int i = 0; i < c.count(); ++i) r.push_back(c.itemText(i).toStdString());
        return r;
    }
    QComboBox talle_, color_, sexo_;
    std::vector<std::string> talles_, colores_;
};

TEST_F(ListasTalleColor, TheEnabledListsSplitAtTheirCommas) {
    struct Caso {
        const char* valor;
        std::vector<std::string> entradas;
    };
    const Caso casos[] = {
        {"S,M,L", {"S", "M", "L"}},
        {"S,M,L,", {"S", "M", "L"}},
        {"S,,L", {"S", "", "L"}},
        {" S,M", {" S", "M"}},
        {"", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TallesHabilitados'");
        Habilitados("TallesHabilitados", c.valor);
        talle_.clear();
        sexo_.clear();
        Carga();
        EXPECT_EQ(Entradas(talle_), c.entradas);
        EXPECT_EQ(talle_.currentIndex(), c.entradas.empty() ? -1 : 0);
    }
    // No setting: the list and its pieces stay as they were.
    EXPECT_EQ(Entradas(color_), std::vector<std::string>{});
    EXPECT_TRUE(colores_.empty());
}

TEST_F(ListasTalleColor, SexEntriesCarryTheirKeysAndSideModeItsOwn) {
    Carga();
    EXPECT_THAT(Entradas(sexo_), testing::ElementsAre("H - HOMBRE", "M - MUJER", "U - UNISEX", "J - JUNIOR", "O - OTROS"));
    Habilitados("SincronizaPrecios", "si", "DATOS");
    sexo_.clear();
    Carga();
    EXPECT_THAT(Entradas(sexo_), testing::ElementsAre("D - DERECHA", "I - IZQUIERA", "U - UNICO / INDISTINTO"));
    sexo_.setCurrentIndex(2);
    EXPECT_EQ(ClaveSexoElegida(&sexo_), "U");
    // The retail window always lists the sexes.
    sexo_.clear();
    Carga(true);
    EXPECT_EQ(sexo_.count(), 5);
}

TEST_F(ListasTalleColor, AStoredSexKeyFindsItsEntryOrIsKept) {
    Carga();
    struct Caso {
        const char* clave;
        int indice;
        const char* guardada;  // what the save stores
    };
    // The side keys have no entry among the sexes: kept, not taken for a sex.
    const Caso casos[] = {{"H", 0, "H"}, {"m", 1, "M"}, {"U", 2, "U"}, {"J", 3, "J"},  {"o", 4, "O"},
                          {"D", 0, "D"}, {"I", 0, "I"}, {"x", 0, "x"}, {"MM", 0, "MM"}, {"", 0, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        MuestraSexo(&sexo_, ado::Value(c.clave));
        EXPECT_EQ(sexo_.currentIndex(), c.indice);
        EXPECT_EQ(ClaveSexoElegida(&sexo_), c.guardada);
    }
}

TEST_F(ListasTalleColor, AStoredValueIsShownOrKeptUntilTheOperatorPicks) {
    Habilitados("TallesHabilitados", "S,M,L");
    Habilitados("ColoresHabilitados", "BLANCO,NEGRO");
    Habilitados("SincronizaPrecios", "SI", "DATOS");
    Carga();
    struct Caso {
        const char* que;
        ado::Value talle, color, sexo;
        int iTalle, iColor, iSexo;
        std::string gTalle, gColor, gSexo;  // what the save stores
    };
    const Caso casos[] = {
        {"listed, letter case aside", ado::Value("m"), ado::Value("NEGRO"), ado::Value("i"), 1, 1, 1, "M", "NEGRO", "I"},
        {"not listed", ado::Value("XXL"), ado::Value("FUCSIA"), ado::Value("J"), 0, 0, 0, "XXL", "FUCSIA", "J"},
        {"NULL", ado::Value(), ado::Value(), ado::Value(), 0, 0, 0, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        MuestraTalleOColor(&talle_, talles_, c.talle);
        MuestraTalleOColor(&color_, colores_, c.color);
        MuestraSexo(&sexo_, c.sexo);
        EXPECT_EQ(talle_.currentIndex(), c.iTalle);
        EXPECT_EQ(color_.currentIndex(), c.iColor);
        EXPECT_EQ(sexo_.currentIndex(), c.iSexo);
        EXPECT_EQ(ValorTalleOColor(&talle_), c.gTalle);
        EXPECT_EQ(ValorTalleOColor(&color_), c.gColor);
        EXPECT_EQ(ClaveSexoElegida(&sexo_), c.gSexo);
    }
    // The operator picks the first entries: they replace the kept values.
    MuestraTalleOColor(&talle_, talles_, ado::Value("XXL"));
    MuestraSexo(&sexo_, ado::Value("J"));
    emit talle_.activated(0);
    emit sexo_.activated(0);
    EXPECT_EQ(ValorTalleOColor(&talle_), "S");
    EXPECT_EQ(ClaveSexoElegida(&sexo_), "D");
    // Another article shown: nothing kept from the one before.
    MuestraTalleOColor(&color_, colores_, ado::Value("FUCSIA"));
    OlvidaNoListado(&color_);
    EXPECT_EQ(ValorTalleOColor(&color_), "BLANCO");
}

}  // namespace
