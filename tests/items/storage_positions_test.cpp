// Storage positions proposed for an article: by criterion in order, each once,
// the free ones only when no criterion finds any, the excluded one, the
// family climb and the default deposit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/costs_fixture.h"
#include "items/services/storage_positions.h"

namespace {

using testing::ElementsAre;

class Posiciones : public itemstest::ConCostos {
protected:
    void SetUp() override {
        ConCostos::SetUp();
        Configura("FLIA_NIVEL1", "2");
        Configura("FLIA_NIVEL2", "2");
        Configura("FLIA_NIVEL3", "2");
        Articulo("M1", "MARTILLO", "UN", {}, "IDFAMILIA = '0102', IDRUBRO = '   7', IDTIPO = '   1'");
        Articulo("M2", "MAZA", "UN", {}, "IDFAMILIA = '01020', IDRUBRO = NULL, IDTIPO = NULL");
    }
    // A position of deposit `dep`; empty criteria are NULL.
    void Pos(const std::string& dep, const std::string& id, int orden, const std::string& art = {},
             const std::string& fam = {}, const std::string& tipo = {}, const std::string& rubro = {}, int titulo = 0) {
        Ejecuta("INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, "
                "ordeningreso) VALUES (" + Lit(K(dep, 4)) + ", " + Lit(id) + ", " +
                (art.empty() ? "NULL" : Lit(K(art))) + ", " + LitONull(fam) + ", " + LitONull(tipo) + ", " +
                LitONull(rubro) + ", " + std::to_string(titulo) + ", " + std::to_string(orden) + ")");
    }
    std::vector<std::string> Busca(const std::string& art, std::string deposito = "1", const std::string& excluida = {}) {
        std::vector<std::string> r = {"basura"};
        items::BuscaPosicionArticulo(art, deposito, r, excluida);
        deposito_ = deposito;
        return r;
    }
    std::string deposito_;
};

TEST_F(Posiciones, OrdenDeCriteriosSinRepetir) {
    Pos("1", "L1", 1);  // free
    Pos("1", "R1", 1, {}, {}, {}, "   7");
    Pos("1", "T1", 2, {}, {}, "   1");
    Pos("1", "F01", 1, {}, "01");
    Pos("1", "F0102", 9, {}, "0102");
    Pos("1", "P2", 5, "M1");
    Pos("1", "P1", 5, "M1");
    Pos("1", "AMBAS", 7, "M1", "0102");
    Pos("2", "OTRO", 0, "M1");
    EXPECT_THAT(Busca(" M1 "), ElementsAre("P1", "P2", "AMBAS", "F0102", "F01", "T1", "R1", ""));
    EXPECT_EQ(deposito_, "   1");
}

TEST_F(Posiciones, LibresSoloSinCriterios) {
    Pos("1", "L2", 2);
    Pos("1", "L1", 2);
    Pos("1", "L0", 1);
    Pos("1", "TIT", 0, {}, {}, {}, {}, 1);
    Pos("1", "R9", 1, {}, {}, {}, "   9");
    EXPECT_THAT(Busca("M1"), ElementsAre("L0", "L1", "L2", ""));
    EXPECT_THAT(Busca("NOEXISTE"), ElementsAre(""));
    // The excluded position is left out; a criterion with only that one finds nothing.
    Pos("1", "P1", 1, "M1");
    EXPECT_THAT(Busca("M1", "1", "P1"), ElementsAre("L0", "L1", "L2", ""));
    EXPECT_THAT(Busca("M1", "1", "L1"), ElementsAre("P1", ""));
}

TEST_F(Posiciones, FamiliaFueraDeNivelYValoresVacios) {
    // 01020 ends no level: searched only as itself. Empty type and rubro match blank columns.
    Pos("1", "F01", 1, {}, "01");
    Pos("1", "F01020", 1, {}, "01020");
    Pos("1", "BLANCO", 1, {}, {}, " ");
    EXPECT_THAT(Busca("M2"), ElementsAre("F01020", "BLANCO", ""));
}

TEST_F(Posiciones, DepositoPorDefecto) {
    Pos("7", "Z1", 1, "M1");
    EXPECT_THAT(Busca("M1", " "), ElementsAre("Z1", ""));
    EXPECT_EQ(deposito_, "   7");
}

}  // namespace
