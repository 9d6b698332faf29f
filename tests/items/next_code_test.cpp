// ProximoCodigoLibre on gap cases, zero filling, codes in use as other kinds
// of code, and a closed connection.
#include <gtest/gtest.h>

#include <vector>

#include "items/services/next_code.h"
#include "items_fixture.h"

namespace {

class ProximoCodigoTest : public itemstest::ConArticulos {
protected:
    // Goes through Articulo so that the codes are stored right-aligned, the form in which the
    // search counts them.
    void Codigos(const std::vector<std::string>& codigos) {
        for (const std::string& c : codigos) Articulo(c, "ARTICULO " + c, "UN");
    }
};

// An empty table gives 1. With 1, 2, 3 and 10 the first gap above the lowest code is 4, not the 11
// after the highest.
TEST_F(ProximoCodigoTest, Huecos) {
    EXPECT_EQ(items::ProximoCodigoLibre(), "1") << "no numeric code";
    Codigos({"1", "2", "3", "10"});
    EXPECT_EQ(items::ProximoCodigoLibre(), "4");
}

// 1 to 4 are free but lie below the lowest code, so the answer is the number after 7.
TEST_F(ProximoCodigoTest, NoSeProponenHuecosDebajoDelMenor) {
    Codigos({"5", "6", "7"});
    EXPECT_EQ(items::ProximoCodigoLibre(), "8");
}

TEST_F(ProximoCodigoTest, CodigosQueNoCuentan) {
    Codigos({"1", "2"});
    // Digits stored left-aligned, a code with letters, a 19-digit code.
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('3', 'IZQUIERDA', 'UN')");
    Articulo("A4", "CON LETRAS", "UN");
    Articulo("1234567890123456789", "DIECINUEVE", "UN");
    // Right-aligned but not all digits: "%[^0-9]%" keeps them out (a cast alone
    // would read 3 and 4).
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + std::string(23, ' ') +
            "3X', 'MIXTO', 'UN')");
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + std::string(22, ' ') +
            "4.0', 'CON PUNTO', 'UN')");
    EXPECT_EQ(items::ProximoCodigoLibre(), "3") << "3 is only a left-aligned code, which the key form does not reach";
}

// The gap at 4 is taken as a bar code. The search then goes on after the highest code, 10, instead
// of trying the rest of the gap.
TEST_F(ProximoCodigoTest, CodigoUsadoComoBarraSigueDesdeAhi) {
    Codigos({"1", "2", "3", "10"});
    Articulo("CLAVO-2", "CLAVO 2 PULGADAS", "KG", "4");
    EXPECT_EQ(items::ProximoCodigoLibre(), "11") << "5 to 9 are skipped";
}

TEST_F(ProximoCodigoTest, NuncaVuelveAEmpezar) {
    Codigos({"1", "2", "3"});
    Articulo("CLAVO-2", "CLAVO 2 PULGADAS", "KG", "4");
    EXPECT_EQ(items::ProximoCodigoLibre(), "5");
    Articulo("CLAVO-3", "CLAVO 3 PULGADAS", "KG", "5");
    // This fills a second bar code column while CODIGOBARRA keeps 4, so 4, 5 and 6 are all in use,
    // and the 6 is found only if CODIGOBARRA1 is searched too.
    Ejecuta("UPDATE Quendaril SET CODIGOBARRA1 = " + Lit(K("6")) + " WHERE IDARTICULO = 'CLAVO-2'");
    EXPECT_EQ(items::ProximoCodigoLibre(), "7");
}

// The number is chosen first and filled with zeros afterwards: 4 at width 6 gives 000004. With
// filling set to NO the width has no effect.
TEST_F(ProximoCodigoTest, RellenoConCeros) {
    Configura("ART_RellenarCodigo", "si");
    Configura("ART_AnchoCodigo", "6");
    EXPECT_EQ(items::ProximoCodigoLibre(), "000001");
    Codigos({"1", "2", "3"});
    EXPECT_EQ(items::ProximoCodigoLibre(), "000004");
    Configura("ART_AnchoCodigo", "2");
    Codigos({"4", "5", "6", "7", "8", "9", "10", "11"});
    Configura("ART_AnchoCodigo", "1");
    EXPECT_EQ(items::ProximoCodigoLibre(), "12") << "a narrower width never shortens";
    Configura("ART_RellenarCodigo", "NO");
    Configura("ART_AnchoCodigo", "6");
    EXPECT_EQ(items::ProximoCodigoLibre(), "12");
}

// The gap rule gives 3, which is filled to 0003 and collides with the bar code of TUERCA. The
// filled form must therefore be checked too, and the next candidate is 0004.
TEST_F(ProximoCodigoTest, RellenoUsadoComoCodigoDeOtroArticulo) {
    Configura("ART_RellenarCodigo", "SI");
    Configura("ART_AnchoCodigo", "4");
    Codigos({"1", "2"});
    Articulo("TUERCA", "TUERCA 1/4", "UN", "0003");  // the filled candidate as a bar code
    EXPECT_EQ(items::ProximoCodigoLibre(), "0004");
}

// A closed connection yields an empty text rather than an error, so callers have to treat "" as no
// proposal.
TEST_F(ProximoCodigoTest, ConexionCerradaDaVacio) {
    Codigos({"1"});
    database::gDBPrincipal().gCnn.Close();
    EXPECT_EQ(items::ProximoCodigoLibre(), "");
}

}  // namespace
