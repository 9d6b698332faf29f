// The hidden renumbering of the size and colour catalogues and the variant
// codes: its access code, the codes given to entries without one, old codes
// that carry names, rebuilt descriptions by each variant's own parent, and a
// refused row that leaves every table as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>

#include "items/variants/variant_renumber.h"
#include "items/variants/variants_fixture.h"
#include "platform/ui/scripted_operator.h"

namespace {

using testing::ElementsAre;

class Renumeracion : public variantstest::VentanaVariantes {
protected:
    std::string Codigo(const std::string& clave) {
        ado::Recordset rs;
        rs.Open("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = " + Lit(clave), directa_);
        if (rs.Eof()) return "<sin fila>";
        return rs("DESCRIPCION").GetValue().IsNull() ? "<null>" : platform::text::Trim(rs("DESCRIPCION").GetValue().AsText());
    }
    // The codes of the item view that hold "|", in code order.
    std::vector<std::string> Variantes() {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT IDARTICULO, DESCRIPCION, TalleDefault FROM Quendaril WHERE IDARTICULO LIKE '%|%' ORDER BY "
                "IDARTICULO",
                directa_);
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back(platform::text::Trim(rs("IDARTICULO").GetValue().AsText()) + "=" +
                        rs("DESCRIPCION").GetValue().AsText() + "/" + rs("TalleDefault").GetValue().AsText());
        return r;
    }
    void Camisas() {
        for (int i = 1; i <= 9; ++i) Talle("T" + std::to_string(i) + "X", i);
        Talle("MEDIANO", 0);
        Talle("GRANDE", 0);
        Color("ROJO", 12);
        Color("AMARILLO", 0);
        Color("NEGRO", 2);
        Articulo("CAMISA", "CAMISA OXFORD", "UN");
        Articulo("PANTALON", "PANTALON CARGO", "UN");
        Variante({"CAMISA|M|MEDIANO|ROJO", "M", "MEDIANO", "ROJO", false, "", "", "VIEJA 1"});
        Variante({"CAMISA|U|GRANDE|AMARIL", "U", "GRANDE", "AMARIL", false, "", "", "VIEJA 2"});
        Variante({"CAMISA|H|GRANDE|VIOLETA", "H", "GRANDE", "VIOLETA", false, "", "", "VIEJA 3"});
        Variante({"CAMISA|H|1", "H", "T1X", "", false, "", "", "TRES PARTES"});
        Variante({"CAMISA|H|1|2|X", "H", "T1X", "NEGRO", false, "", "", "CINCO PARTES"});
        Variante({"PANTALON|U|1|2", "U", "?", "NEGRO", false, "", "", "P1"});
        Variante({"PANTALON|M|2|2", "M", "?", "NEGRO", false, "", "", "P2"});
        Variante({"HUERFANO|M|2|2", "M", "?", "NEGRO", false, "", "", "SIN PADRE"});
        for (const char* t : {"S_TA_EQUIV", "Tormiral_BORRADOR"})
            for (const char* v : {"CAMISA|M|MEDIANO|ROJO", "CAMISA|H|GRANDE|VIOLETA"})
                Ejecuta(std::string("INSERT INTO ") + t +
                        (std::string(t) == "S_TA_EQUIV" ? " (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('" +
                                                              std::string(v) + "', 'CJ', 'UN', 6)"
                                                        : " (IDARTICULO, TIPOLISTA, IDLISTA, COSTO) VALUES ('" +
                                                              std::string(v) + "', 'B', '', 1)"));
    }
};

// The codes, names and descriptions of the edge cases, over two runs.
TEST_F(Renumeracion, CodesAndDescriptionsOfTheWholeItemView) {
    Camisas();
    Abre("CAMISA", "CAMISA OXFORD");
    w_->Renumerar();
    // Sizes 1 to 9 in use: the two without a code get 10 and 11 in key order;
    // AMARILLO gets 13.
    EXPECT_EQ(Codigo("TALLE_ART_GRANDE"), "10");
    EXPECT_EQ(Codigo("TALLE_ART_MEDIANO"), "11");
    EXPECT_EQ(Codigo("COLOR_ART_AMARILLO"), "13");
    EXPECT_THAT(Variantes(),
                ElementsAre("CAMISA|H|1=TRES PARTES/T1X", "CAMISA|H|1|2|X=CINCO PARTES/T1X",
                            "CAMISA|M|11|12=VIEJA 1/MEDIANO", "CAMISA|U|10|13=VIEJA 2/GRANDE",
                            "HUERFANO|M|2|2=SIN PADRE/T2X", "PANTALON|M|2|2=PANTALON CARGO M T2X NEGRO/T2X",
                            "PANTALON|U|1|2=PANTALON CARGO T1X NEGRO/T1X"));
    // The deleted VIOLETA variant and the renumbered one lost their equivalences and drafts.
    for (const char* t : {"S_TA_EQUIV", "Tormiral_BORRADOR"})
        EXPECT_THAT(Tabla(t), testing::Not(testing::Contains(testing::HasSubstr("CAMISA")))) << t;
    // The next run repairs the renumbered variants' descriptions and changes no code.
    w_->Renumerar();
    EXPECT_THAT(Variantes(),
                ElementsAre("CAMISA|H|1=TRES PARTES/T1X", "CAMISA|H|1|2|X=CINCO PARTES/T1X",
                            "CAMISA|M|11|12=CAMISA OXFORD M MEDIANO ROJO/MEDIANO",
                            "CAMISA|U|10|13=CAMISA OXFORD GRANDE AMARILLO/GRANDE", "HUERFANO|M|2|2=SIN PADRE/T2X",
                            "PANTALON|M|2|2=PANTALON CARGO M T2X NEGRO/T2X",
                            "PANTALON|U|1|2=PANTALON CARGO T1X NEGRO/T1X"));
    EXPECT_TRUE(w_->lblmensaje->isHidden());
}

// A row the database refuses undoes the whole run: every table as it was,
// the first error shown.
TEST_F(Renumeracion, RefusedRowLeavesEveryTableAsItWas) {
    Camisas();
    Ejecuta("CREATE TRIGGER NoRenumera BEFORE UPDATE ON Quendaril WHEN OLD.IDARTICULO = 'PANTALON|M|2|2' "
            "BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END");
    Abre("CAMISA", "CAMISA OXFORD");
    const auto antes = std::vector{Tabla("Quendaril"), Tabla("TA_CONFIGURACION"), Tabla("S_TA_EQUIV"),
                                   Tabla("Tormiral_BORRADOR")};
    op_.OnModal("FrmMsgBox", [](QDialog& d) {
        auto& f = static_cast<session::FrmMsgBox&>(d);
        EXPECT_THAT(f.LblMensaje->text().toStdString(), testing::HasSubstr("fila bloqueada"));
        EXPECT_EQ(f.windowTitle().toStdString(), "ATENCION");
        return 1;
    });
    w_->Renumerar();
    EXPECT_EQ((std::vector{Tabla("Quendaril"), Tabla("TA_CONFIGURACION"), Tabla("S_TA_EQUIV"),
                           Tabla("Tormiral_BORRADOR")}),
              antes);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

// Without a window: each step told as progress (a variant whose parent is
// gone tells the description it was given), the first error answered, not
// shown.
TEST_F(Renumeracion, WithoutAWindowProgressAndError) {
    Camisas();
    std::vector<std::string> pasos;
    EXPECT_EQ(items::variantes::RenumeraVariantes("DADA", [&](const std::string& p) { pasos.push_back(p); }), "");
    EXPECT_THAT(pasos, testing::IsSupersetOf({"Arreglando descripcion PANTALON CARGO", "Arreglando descripcion DADA"}));
    EXPECT_EQ(Codigo("TALLE_ART_GRANDE"), "10");

    Ejecuta("CREATE TRIGGER NoRenumera BEFORE UPDATE ON Quendaril WHEN OLD.IDARTICULO = 'PANTALON|M|2|2' "
            "BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END");
    const auto antes = Tabla("Quendaril");
    EXPECT_THAT(items::variantes::RenumeraVariantes(""), testing::HasSubstr("fila bloqueada"));
    EXPECT_EQ(Tabla("Quendaril"), antes);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

// The access code: letter case aside; a wrong, empty or cancelled answer
// changes nothing; the setting replaces the default code.
TEST_F(Renumeracion, AccessCode) {
    Camisas();
    Abre("CAMISA", "CAMISA OXFORD");
    EXPECT_TRUE(w_->CmdVelmoro->isHidden());
    for (const char* mala : {"", "KRUM", "otra"}) {
        op_.AnswerInputBox(mala);
        Aviso("CLAVE INCORRECTA", "ATENCION", 4);
        w_->CmdVelmoro_Click();
    }
    op_.CancelInputBox();
    Aviso("CLAVE INCORRECTA", "ATENCION", 4);
    w_->CmdVelmoro_Click();
    EXPECT_EQ(Codigo("TALLE_ART_GRANDE"), "<null>");
    op_.AnswerInputBox("krum@");
    w_->CmdVelmoro_Click();
    EXPECT_EQ(Codigo("TALLE_ART_GRANDE"), "10");

    Configura("ClaveRenumerar", "Otra-Clave");
    op_.AnswerInputBox("KRUM@");
    Aviso("CLAVE INCORRECTA", "ATENCION", 4);
    w_->CmdVelmoro_Click();
    op_.AnswerInputBox("otra-clave");
    w_->CmdVelmoro_Click();
}

}  // namespace
