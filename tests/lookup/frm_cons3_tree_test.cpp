// The tree lookup dialog driven headless: family and prefix trees, typing,
// F5, ticking and acceptance by each key field, and the engine's tree path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTreeWidget>

#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/frm_cons3_tree/tree_logic.h"
#include "lookup_fixture.h"
#include "support/pictures.h"

namespace {

using lookup::Lib_FrmCons3Tree;

TEST(ArbolLogica, PartesFiltroYPadre) {
    // The split falls at the first " - ", so a description that holds the same separator comes
    // back whole.
    EXPECT_EQ(lookup::PartesNodo("0101 - HERRAMIENTAS - MANUALES"),
              (std::pair<std::string, std::string>{"0101", "HERRAMIENTAS - MANUALES"}));
    // Without a separator the code half is empty and the whole text counts as description.
    EXPECT_EQ(lookup::PartesNodo("Consulta..."), (std::pair<std::string, std::string>{"", "Consulta..."}));
    // F5: two blanks before the where, then and for the second filter.
    auto [antes, orden] = lookup::SeparaOrden("SELECT CODIGO, DESCRIPCION FROM T ORDER BY CODIGO");
    std::string sql = lookup::FiltraDescripcion(antes, orden, "abc");
    EXPECT_EQ(sql, "SELECT CODIGO, DESCRIPCION FROM T  where Descripcion like '%abc%' ORDER BY CODIGO");
    // The filtered statement is split again, as on a second F5: ORDER BY must come off first, or
    // the new filter would land behind it. The apostrophe in d'ef is doubled to stay inside the
    // SQL literal.
    std::tie(antes, orden) = lookup::SeparaOrden(sql);
    EXPECT_EQ(lookup::FiltraDescripcion(antes, orden, "d'ef"),
              "SELECT CODIGO, DESCRIPCION FROM T  where Descripcion like '%abc%'  and Descripcion like '%d''ef%' "
              "ORDER BY CODIGO");
    std::tie(antes, orden) = lookup::SeparaOrden("select x from t");
    EXPECT_EQ(orden, "");
    // The longest code that begins the new one wins: A, A1 and A10 fit A101, and A10 is taken.
    EXPECT_EQ(lookup::PadrePorPrefijo({"A", "A1", "A10", "A2"}, "A101"), "A10");
    // Case is ignored in the comparison, but the key comes back as it was stored.
    EXPECT_EQ(lookup::PadrePorPrefijo({"A", "Ab"}, "AB1"), "Ab");
    EXPECT_EQ(lookup::PadrePorPrefijo({"A", "A2"}, "A3"), "A");
}

// Known rows for two ways of building the tree: family codes, placed by code length and order, and
// T_ARBOL codes, placed by common prefix. The demo families are deleted first because the tests
// compare whole key lists.
class ArbolConsulta : public lookuptest::ConConsultas {
protected:
    void SetUp() override {
        ConConsultas::SetUp();
        Ejecuta("DELETE FROM V_TA_FAMILIAS");
        for (const char* f : {"01", "0101", "0102", "02", "0301"})
            Ejecuta(std::string("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('") + f + "', 'FAMILIA " +
                    f + "')");
        Ejecuta("CREATE TABLE T_ARBOL (CODIGO varchar(20), DESCRIPCION varchar(40))");
        // From 1 through 12 to 123456789 each code extends the previous by a digit, which gives
        // eight levels below 1; 10 is a side branch of 1, and 2 stands apart.
        for (const char* c : {"1", "10", "2", "12", "123", "1234", "12345", "123456", "1234567", "12345678",
                              "123456789"})
            Ejecuta(std::string("INSERT INTO T_ARBOL VALUES ('") + c + "', 'NODO " + c + "')");
    }
    // Finds the parent's key by comparing node pointers over Claves(). "<ninguno>" means the key
    // is not in the tree, "<raiz>" that its parent is no keyed node.
    static std::string Padre(Lib_FrmCons3Tree& d, const std::string& clave) {
        QTreeWidgetItem* n = d.Nodo(clave);
        if (!n) return "<ninguno>";
        for (const auto& k : d.Claves())
            if (d.Nodo(k) == n->parent()) return k;
        return "<raiz>";
    }
};

TEST_F(ArbolConsulta, FamiliasPorCodigoPadre) {
    Lib_FrmCons3Tree d;
    d.sql = "SELECT * FROM V_TA_FAMILIAS";
    d.CampoDevuelto = "IdFamilia";
    d.Form_Load();
    EXPECT_EQ(d.Claves(), (std::vector<std::string>{"A", "A01", "A0101", "A0102", "A02", "A0301"}));
    EXPECT_EQ(Padre(d, "A01"), "A");
    // 0101 comes right before 0102 but is no shorter, so the search for a parent goes on back to
    // 01.
    EXPECT_EQ(Padre(d, "A0102"), "A01");
    EXPECT_EQ(Padre(d, "A0301"), "A02");  // 02 is the greatest shorter code before it
    EXPECT_EQ(d.Nodo("A0102")->text(0).toStdString(), "0102 - FAMILIA 0102");
    EXPECT_THAT(d.sql, testing::HasSubstr("@Admin_v_ta_familias"));

    d.TreeV->setCurrentItem(d.Nodo("A0301"));
    d.CmdAceptar_Click();
    EXPECT_EQ(d.ValorDevuelto, "0301");
    // The root has no code behind its "A", so accepting it must also wipe the 0301 left by the
    // previous acceptance.
    d.TreeV->setCurrentItem(d.Nodo("A"));
    d.CmdAceptar_Click();
    EXPECT_EQ(d.ValorDevuelto, "");

    // No families: the root alone.
    Ejecuta("DELETE FROM V_TA_FAMILIAS");
    d.CmdNueva_Click();
    EXPECT_EQ(d.Claves(), (std::vector<std::string>{"A"}));
}

TEST_F(ArbolConsulta, PrefijosEscrituraYF5) {
    Lib_FrmCons3Tree d;
    d.sql = "SELECT CODIGO, DESCRIPCION FROM T_ARBOL ORDER BY CODIGO";
    d.CampoDevuelto = "CODIGO";
    d.Form_Load();
    EXPECT_EQ(Padre(d, "A10"), "A1");
    EXPECT_EQ(Padre(d, "A2"), "A");
    EXPECT_EQ(Padre(d, "A123"), "A12");

    // Typing: the first node, in the order added, whose code or description starts with the text.
    d.CmbSearch->setEditText("c");
    EXPECT_EQ(d.TreeV->currentItem(), d.Nodo("A"));
    // 123 and the longer codes match too, but 12 was added before them.
    d.CmbSearch->setEditText("12");
    EXPECT_EQ(d.TreeV->currentItem(), d.Nodo("A12"));
    d.CmbSearch->setEditText("nodo 2");
    EXPECT_EQ(d.TreeV->currentItem(), d.Nodo("A2"));
    // A text that matches nothing leaves the selection where it was.
    d.CmbSearch->setEditText("zz");
    EXPECT_EQ(d.TreeV->currentItem(), d.Nodo("A2"));

    // F5 narrows by Descripcion and rebuilds; a new search keeps the filter.
    d.CmbSearch->setEditText("NODO 12");
    d.CmbSearch_KeyDown(Qt::Key_F5);
    EXPECT_EQ(d.sql, "SELECT CODIGO, DESCRIPCION FROM T_ARBOL  where Descripcion like '%NODO 12%' ORDER BY CODIGO");
    EXPECT_EQ(d.CmbSearch->currentText(), "");
    EXPECT_EQ(d.Claves().size(), 9u);  // 12 to 123456789
    // The filter removed 1, so 12 has no shorter prefix left and moves up to the root.
    EXPECT_EQ(Padre(d, "A12"), "A");
    // The filter lives on in d.sql, which the rebuild reads: eight codes and the root.
    d.CmdNueva_Click();
    EXPECT_EQ(d.Claves().size(), 9u);

    // Not in the cost centres: the accounts.
    d.TreeV->setCurrentItem(d.Nodo("A12"));
    d.CmdAceptar_Click();
    // Being in the tree is not enough for the field CODIGO: 12 is selected, yet no value comes
    // back.
    EXPECT_EQ(d.ValorDevuelto, "");
}

TEST_F(ArbolConsulta, TildeSeisNivelesYValores) {
    Lib_FrmCons3Tree d;
    d.sql = "SELECT CODIGO, DESCRIPCION FROM T_ARBOL ORDER BY CODIGO";
    d.CheckBoxes = true;
    d.CampoDevuelto = "codigo";
    d.Form_Load();
    // Setting the state in code spreads the tick just as a click would; 12 is the first level
    // below 1 and 1234567 the sixth.
    d.Nodo("A1")->setCheckState(0, Qt::Checked);
    const auto marcado = [&](const char* k) { return d.Nodo(k)->checkState(0) == Qt::Checked; };
    // Eight levels below 1: the six nearest take the tick.
    for (const char* k : {"A1", "A10", "A12", "A123", "A1234", "A12345", "A123456", "A1234567"})
        EXPECT_TRUE(marcado(k)) << k;
    for (const char* k : {"A12345678", "A123456789", "A2", "A"}) EXPECT_FALSE(marcado(k)) << k;
    // Unticking reaches six levels down as well, 123 to 12345678, and leaves the parent 1 and the
    // sibling 10 ticked.
    d.Nodo("A12")->setCheckState(0, Qt::Unchecked);
    for (const char* k : {"A12", "A123", "A12345678"}) EXPECT_FALSE(marcado(k)) << k;
    EXPECT_TRUE(marcado("A1"));
    EXPECT_TRUE(marcado("A10"));
    d.Nodo("A2")->setCheckState(0, Qt::Checked);
    d.CmdAceptar_Click();
    ASSERT_TRUE(d.Valores);
    // Ticked codes come back in tree order without the "A"; in this mode ValorDevuelto stays
    // empty.
    EXPECT_EQ(*d.Valores, (lookup::Coleccion{"1", "10", "2"}));
    EXPECT_EQ(d.ValorDevuelto, "");
}

TEST_F(ArbolConsulta, CodigoYPosicion) {
    Lib_FrmCons3Tree d;
    // The union puts one account code among the cost centres, so one dialog covers both kinds of
    // code that CODIGO accepts.
    d.sql = "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO UNION ALL SELECT '1.1.1.01', 'CAJA' ORDER BY 1";
    d.CampoDevuelto = "CODIGO";
    d.Form_Load();
    EXPECT_EQ(Padre(d, "A0201"), "A02");
    d.TreeV->setCurrentItem(d.Nodo("A0201"));
    d.CmdAceptar_Click();
    EXPECT_EQ(d.ValorDevuelto, "0201");
    d.TreeV->setCurrentItem(d.Nodo("A1.1.1.01"));
    d.CmdAceptar_Click();
    EXPECT_EQ(d.ValorDevuelto, "1.1.1.01");

    Lib_FrmCons3Tree p;
    p.sql = "SELECT IdPosicion, IdDeposito FROM ma_posiciones ORDER BY IdPosicion";
    p.CampoDevuelto = "IDPOSICION";
    p.Form_Load();
    ASSERT_GT(p.Claves().size(), 1u);
    // The position codes come from the demo data, so the test takes the first key after the root;
    // the size check above keeps the index valid.
    const std::string clave = p.Claves()[1];
    p.TreeV->setCurrentItem(p.Nodo(clave));
    p.CmdAceptar_Click();
    EXPECT_EQ(p.ValorDevuelto, clave.substr(1));
}

TEST_F(ArbolConsulta, PorElMotorYCancelado) {
    auto motor = Motor(false);
    motor->CampoDevuelto = "IDFAMILIA";
    // The handler has to be registered before ConsultaSearch, which opens the dialog and returns
    // once it has been answered.
    op_.OnModal("Lib_FrmCons3Tree", [&](QDialog& dlg) {
        auto& d = static_cast<Lib_FrmCons3Tree&>(dlg);
        d.TreeV->setCurrentItem(d.Nodo("A0102"));
        EXPECT_TRUE(d.grab().toImage().save(testsupport::CarpetaDeFotos() + "Lib_FrmCons3Tree.png", "PNG"));
        d.CmdAceptar_Click();
        return d.result();
    });
    std::string campo, where;
    motor->ConsultaSearch("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS", nullptr, "", campo, where, "", true);
    EXPECT_EQ(motor->ValorDevuelto, "0102");

    motor->CampoDevuelto = "IDFAMILIA";
    motor->Checks = true;
    op_.OnModal("Lib_FrmCons3Tree", [&](QDialog& dlg) {
        auto& d = static_cast<Lib_FrmCons3Tree&>(dlg);
        d.Nodo("A01")->setCheckState(0, Qt::Checked);
        d.reject();
        return d.result();
    });
    motor->ConsultaSearch("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS", nullptr, "", campo, where, "", true);
    // Cancelling drops the tick and also clears the 0102 left by the first search.
    EXPECT_EQ(motor->ValorDevuelto, "");
    EXPECT_FALSE(motor->Valores);
}

}  // namespace
