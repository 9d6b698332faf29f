// The size and colour catalogues without the window: the next code, names and
// codes both ways, the catalogue search, new and existing entries, renames in
// one transaction (refused by the database, by a fault at either statement or
// by the program's end unwinding through it),
// the use test that refuses a deletion, and names holding an apostrophe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/variants/catalogs.h"
#include "items/variants/variant_condition.h"
#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/util/program_end.h"
#include "variants_fixture.h"

namespace {

using namespace items::variantes;
using testing::ElementsAre;

class Catalogos : public variantstest::ConCatalogos {};

TEST_F(Catalogos, NextCodeIsTheHighestStoredCodePlusOne) {
    struct Caso {
        const char* nombre;
        std::vector<int> codigos;  // 0: a row without a code
        std::string siguiente;
    };
    const Caso casos[] = {
        {"empty catalogue", {}, K("1")},
        {"only rows without a code", {0, 0}, K("1")},
        {"rows without a code skipped", {3, 0, 7}, K("8")},
        {"9 then 10", {9}, K("10")},
        {"10 sorts after 9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, K("11")},
    };
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'");
        int n = 0;
        for (int codigo : c.codigos) {
            Talle("T" + std::to_string(++n), codigo);
            Color("C" + std::to_string(n), codigo);
        }
        EXPECT_EQ(NuevoTalle(), c.siguiente) << c.nombre;
        EXPECT_EQ(NuevoColor(), c.siguiente) << c.nombre;
    }
    // Each catalogue counts its own rows.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'");
    Talle("XXL", 40);
    EXPECT_EQ(NuevoTalle(), K("41"));
    EXPECT_EQ(NuevoColor(), K("1"));
}

TEST_F(Catalogos, NamesAndCodesBothWays) {
    CatalogosDemo();
    Color("VERDE", 0, 32768);
    Color("VIOLETA", 12, 8388736);
    struct Caso {
        std::string de, talle, color;
    };
    // Name to code: the stored code, 25 wide; empty when missing or without a code.
    EXPECT_EQ(CodigoTalle("M"), K("2"));
    EXPECT_EQ(CodigoTalle(" m "), K("2"));
    EXPECT_EQ(CodigoColor("violeta"), K("12"));
    EXPECT_EQ(CodigoColor("VERDE"), "");
    EXPECT_EQ(CodigoColor("FUCSIA"), "");
    // Variant code to names: third part the size, fourth the colour.
    const Caso casos[] = {
        {"P|H|3|12", "L", "VIOLETA"},
        {"  REM01|M|2|4  ", "M", "AZUL"},
        {"P|H|9|99", "", ""},      // codes not in the catalogue
        {"P|H||1", "", "BLANCO"},  // a size without a code
        {"4", "XL", "AZUL"},       // fewer than three "|": looked up whole
        {"P|H", "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(obtenerTalle(c.de), c.talle) << c.de;
        EXPECT_EQ(obtenerColor(c.de), c.color) << c.de;
    }
}

TEST_F(Catalogos, SearchFindsByNameOrCodeWholeOrInPart) {
    CatalogosDemo();
    Color("ROJO%", 5, 255);
    EXPECT_EQ(buscarEnCatalogo(kPrefijoColor, "negro"), "NEGRO");
    EXPECT_EQ(buscarEnCatalogo(kPrefijoColor, K("4")), "AZUL");
    EXPECT_EQ(buscarEnCatalogo(kPrefijoColor, "LAN"), "BLANCO");
    EXPECT_EQ(buscarEnCatalogo(kPrefijoTalle, "X"), "XL");
    EXPECT_EQ(buscarEnCatalogo(kPrefijoColor, "  "), "");
    EXPECT_EQ(buscarEnCatalogo(kPrefijoColor, "MARRON"), "");
    // "%" typed is a character, not a wildcard.
    EXPECT_EQ(buscarEnCatalogo(kPrefijoColor, "O%"), "ROJO%");
}

TEST_F(Catalogos, NewEntryGetsTheNextCodeAndAnExistingOneKeepsItsCode) {
    CatalogosDemo();
    EXPECT_FALSE(GrabaEntradaNueva(Catalogo::Color, "  Gris D'Oro ", "8421504"));
    EXPECT_FALSE(GrabaEntradaNueva(Catalogo::Talle, "XXL"));
    // An existing name: its name and colour rewritten, its code kept.
    EXPECT_TRUE(GrabaEntradaNueva(Catalogo::Color, "negro", "1052688"));
    EXPECT_THAT(Catalogo(),
                ElementsAre("COLOR_ART_AZUL|AZUL|4|16711680", "COLOR_ART_BLANCO|BLANCO|1|16777215",
                            "COLOR_ART_GRIS D'ORO|Gris D'Oro|5|8421504", "COLOR_ART_NEGRO|negro|2|1052688",
                            "COLOR_ART_ROJO|ROJO|3|255", "TALLE_ART_L|L|3|<null>", "TALLE_ART_M|M|2|<null>",
                            "TALLE_ART_S|S|1|<null>", "TALLE_ART_XL|XL|4|<null>", "TALLE_ART_XXL|XXL|5|<null>"));
    EXPECT_EQ(CodigoColor("Gris D'Oro"), K("5"));
}

TEST_F(Catalogos, CreatedEntryForTheConsultFrame) {
    CatalogosDemo();
    EXPECT_EQ(AltaEntrada(Catalogo::Color, " O'Neill "), "");
    EXPECT_EQ(AltaEntrada(Catalogo::Talle, "XS"), "");
    EXPECT_THAT(Catalogo(), testing::Contains("COLOR_ART_O'NEILL|O'Neill|5|16777215"));
    EXPECT_THAT(Catalogo(), testing::Contains("TALLE_ART_XS|XS|5|<null>"));
}

class Renombre : public Catalogos {
protected:
    void SetUp() override {
        Catalogos::SetUp();
        CatalogosDemo();
        Variante({"P1|H|2|3", "H", "M", "ROJO"});
        Variante({"P1|M|2|3", "M", "M", "ROJO"});
        Variante({"P1|M|2|4", "M", "M", "AZUL"});
        Variante({"P2|H|2|3", "H", "M", "ROJO"});  // another parent's
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        Catalogos::TearDown();
    }
    std::string Colores() {
        std::string r;
        for (const char* c : {"P1|H|2|3", "P1|M|2|3", "P1|M|2|4", "P2|H|2|3"}) r += DeArticulo(c, "ColorDefault") + ";";
        return r;
    }
};

TEST_F(Renombre, CatalogueRowAndTheParentsVariantsTogether) {
    EXPECT_EQ(RenombraEntrada(Catalogo::Color, "3", "Rojo D'Italia", "ROJO", "200", condicionVariantes("P1", false)),
              "");
    EXPECT_THAT(Catalogo(), testing::Contains("COLOR_ART_Rojo D'Italia|Rojo D'Italia|3|200"));
    EXPECT_THAT(Catalogo(), testing::Not(testing::Contains(testing::HasSubstr("COLOR_ART_ROJO|"))));
    // Only the open parent's variants that held the old name.
    EXPECT_EQ(Colores(), "Rojo D'Italia;Rojo D'Italia;AZUL;ROJO;");

    EXPECT_EQ(RenombraEntrada(Catalogo::Talle, " 2", "Mediano", "M", {}, condicionVariantes("P2", false)), "");
    EXPECT_THAT(Catalogo(), testing::Contains("TALLE_ART_Mediano|Mediano|2|<null>"));
    EXPECT_EQ(DeArticulo("P2|H|2|3", "TalleDefault"), "Mediano");
    EXPECT_EQ(DeArticulo("P1|H|2|3", "TalleDefault"), "M");
}

TEST_F(Renombre, AFailureAtEitherStatementLeavesBothAsTheyWere) {
    const std::vector<std::string> catalogo = Catalogo();
    const std::string colores = Colores();
    // A name another entry has: the database refuses the catalogue row.
    EXPECT_THAT(RenombraEntrada(Catalogo::Color, "3", "AZUL", "ROJO", "255", condicionVariantes("P1", false)),
                testing::Not(testing::IsEmpty()));
    EXPECT_EQ(Catalogo(), catalogo);
    EXPECT_EQ(Colores(), colores);
    // A fault at the first and at the second statement of the transaction.
    for (int n : {0, 1}) {
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        const std::string error =
            RenombraEntrada(Catalogo::Color, "3", "GRANATE", "ROJO", "128", condicionVariantes("P1", false));
        EXPECT_FALSE(ado::sqlite_faults::StatementFaultPending(db_.path())) << n;
        EXPECT_THAT(error, testing::Not(testing::IsEmpty())) << n;
        EXPECT_EQ(Catalogo(), catalogo) << n;
        EXPECT_EQ(Colores(), colores) << n;
    }
    // The program's end unwinding from either statement: the rename lets it
    // through and still rolls back.
    for (int n : {0, 1}) {
        ado::sqlite_faults::InterruptStatement(db_.path(), n, std::make_exception_ptr(platform::ProgramEnded(0)));
        EXPECT_THROW(RenombraEntrada(Catalogo::Color, "3", "GRANATE", "ROJO", "128", condicionVariantes("P1", false)),
                     platform::ProgramEnded)
            << n;
        // Nothing left pending on the program's own connection either.
        auto& principal = database::gDBPrincipal();
        EXPECT_FALSE(principal.gCnn.InTransaction()) << n;
        ado::Recordset rs;
        principal.AbrirRecordset("SELECT COUNT(*) AS N FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_GRANATE'", rs);
        EXPECT_EQ(rs("N").GetValue().ToInt(), 0) << n;
        principal.CierraRecordset(rs);
        EXPECT_EQ(Catalogo(), catalogo) << n;
        EXPECT_EQ(Colores(), colores) << n;
    }
    // And the same rename goes through once nothing fails.
    EXPECT_EQ(RenombraEntrada(Catalogo::Color, "3", "GRANATE", "ROJO", "128", condicionVariantes("P1", false)), "");
    EXPECT_EQ(Colores(), "GRANATE;GRANATE;AZUL;ROJO;");
}

TEST_F(Catalogos, AnEntryIsInUseByItsCodeItsDefaultNameOrItsNameInACode) {
    CatalogosDemo();
    Color("O'SCURO", 6, 0);
    struct Caso {
        const char* nombre;
        Var variante;
        bool color, talle;  // ROJO (colour 3) and L (size 3) in use
    };
    const Caso casos[] = {
        {"colour code as fourth part", {"P|H|1|3"}, true, false},
        {"size code as third part", {"P|H|3|1"}, false, true},
        {"default names", {"P|H|1|1", "H", "L", "ROJO"}, true, true},
        {"colour name in a code", {"P|ROJOS"}, true, false},
        {"a code of five parts: the last two", {"P|X|H|3|3"}, true, true},
        {"a code of three parts", {"P|H|3"}, false, false},
        {"other codes", {"P|H|13|33"}, false, false},
    };
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM Quendaril");
        Variante(c.variante);
        EXPECT_EQ(EntradaEnUso(Catalogo::Color, "ROJO"), c.color) << c.nombre;
        EXPECT_EQ(EntradaEnUso(Catalogo::Talle, "L"), c.talle) << c.nombre;
    }
    Ejecuta("DELETE FROM Quendaril");
    Variante({"P|H|1|6"});
    EXPECT_TRUE(EntradaEnUso(Catalogo::Color, "O'SCURO"));
    BorraEntrada(Catalogo::Color, "NEGRO");
    BorraEntrada(Catalogo::Talle, "XL");
    EXPECT_EQ(CodigoColor("NEGRO"), "");
    EXPECT_EQ(CodigoTalle("XL"), "");
    EXPECT_EQ(Catalogo().size(), 7u);
}

}  // namespace
