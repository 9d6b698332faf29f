// Family code levels from FLIA_NIVEL1..6 and the parent of a family code.
#include <gtest/gtest.h>

#include "items/services/family_levels.h"
#include "items_fixture.h"

namespace {

class NivelesFamiliaTest : public itemstest::ConArticulos {
protected:
    // Widths beyond the end of the list have their key deleted, which is not the same case as a
    // key holding "0".
    void Niveles(const std::vector<std::string>& anchos) {
        for (int n = 1; n <= 6; ++n) {
            const std::string clave = "FLIA_NIVEL" + std::to_string(n);
            if (static_cast<size_t>(n) <= anchos.size()) Configura(clave, anchos[n - 1]);
            else Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + Lit(clave));
        }
        // The DELETE above goes straight to the table, so the settings in memory are dropped
        // before the levels are read from them.
        session::ReiniciaConfiguracion();
        items::LeeNivelesFamilia();
        items::AcumulaNivelesFamilia();
    }
    static std::vector<int> Fines() {
        const auto& f = items::FinesNivelesFamilia();
        return {f.begin(), f.end()};
    }
};

// The code's length must equal the end of a level, and the parent is the code cut at the previous
// end: "10203" ends at 5, so it is cut at 3. Empty levels repeat the last end.
TEST_F(NivelesFamiliaTest, TresNivelesYNivelesVacios) {
    Niveles({"1", "2", "2", "0", "0", "0"});
    EXPECT_EQ(Fines(), (std::vector<int>{1, 3, 5, 5, 5, 5}));
    EXPECT_EQ(items::FamiliaPadre("10203"), "102");
    EXPECT_EQ(items::FamiliaPadre("102"), "1");
    EXPECT_EQ(items::FamiliaPadre("1"), "");
    EXPECT_EQ(items::FamiliaPadre("1020"), "") << "no level ends at 4";
    EXPECT_EQ(items::FamiliaPadre("102030"), "") << "longer than the last level";
}

// Ends are 2, 4, 4, 4, 4, 4, so length 4 matches levels 2 to 6. The first match must win: a later
// one would cut at 4 and make the code its own parent.
TEST_F(NivelesFamiliaTest, ElNivelMasBajoDecide) {
    Niveles({"2", "2", "0", "0", "0", "0"});
    EXPECT_EQ(items::FamiliaPadre("0101"), "01");
}

// With all ends at 0 an empty code matches by length, yet it still has no parent.
TEST_F(NivelesFamiliaTest, SinClaves) {
    Niveles({});
    EXPECT_EQ(Fines(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(items::FamiliaPadre("01"), "");
    EXPECT_EQ(items::FamiliaPadre(""), "");
}

// Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. The ends add the unrounded widths,
// so the second is 6 and not 3 + 2.
TEST_F(NivelesFamiliaTest, LecturaDeLosAnchos) {
    Niveles({"3abc", "2.5", " 4", "x", "3.5", "0"});
    const auto& a = items::AnchosNivelesFamilia();
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{3, 2, 4, 0, 4, 0}));
    // Ends rounded at each step: 3, 5.5 -> 6, 10, 10, 13.5 -> 14, 14.
    EXPECT_EQ(Fines(), (std::vector<int>{3, 6, 10, 10, 14, 14}));
}

// The widths are read as the suite's Val reads a setting: blanks inside the
// number skipped, an exponent and a "&H" number taken.
TEST_F(NivelesFamiliaTest, AnchosLeidosComoVal) {
    Niveles({"1 2", "1E1", "&H3", " 2 ", "0", "0"});
    const auto& a = items::AnchosNivelesFamilia();
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{12, 10, 3, 2, 0, 0}));
    EXPECT_EQ(Fines(), (std::vector<int>{12, 22, 25, 27, 27, 27}));
}

// The limit is 32767. 40000 fails as a single width; 30000 fits, but the second end would be
// 60000. The sum reads the settings itself, with no new LeeNivelesFamilia in between.
TEST_F(NivelesFamiliaTest, DesbordeDeDieciseisBits) {
    Configura("FLIA_NIVEL1", "40000");
    EXPECT_ANY_THROW(items::LeeNivelesFamilia());
    Configura("FLIA_NIVEL1", "30000");
    Configura("FLIA_NIVEL2", "30000");
    EXPECT_ANY_THROW(items::AcumulaNivelesFamilia());
}

TEST_F(NivelesFamiliaTest, FamiliasDeLaBaseDeDemostracion) {
    // The demo keys: three levels of two characters.
    items::LeeNivelesFamilia();
    // Both calls are repeated here because the levels are shared state that an earlier test may
    // have left with other widths.
    items::AcumulaNivelesFamilia();
    EXPECT_EQ(items::FamiliaPadre("010101"), "0101");
    EXPECT_EQ(items::FamiliaPadre("0101"), "01");
    EXPECT_EQ(items::FamiliaPadre("01"), "");
}

}  // namespace
