// The similar-articles dialog driven headless: headings and both lists, typed
// codes (a bar code becoming the article code, unknown and empty codes, "."
// and "," kept, a code left by a click), Insert and Delete, the F5 lookup
// through the list dialog, saves replacing only the article's own rows in one
// transaction, a failing save keeping them, a new request while open, and a
// picture of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "items/components/frm_similares.h"
#include "items/items_fixture.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "support/env_guard.h"
#include "support/test_db.h"
#include "support/pictures.h"

namespace {

using items::FrmSimilares;
namespace ui = platform::ui;
using testing::ElementsAre;

class Similares : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", carpeta_.path());
        Ejecuta("DELETE FROM b_articulos_equivalencias");
        Articulo("100", "TALADRO PERCUTOR 13MM 650W", "UN", "7791234500017", "CodigoArtProveedor = 'TP-650'");
        Articulo("101", "TALADRO PERCUTOR 13MM 750W", "UN", "7791234500024");
        Articulo("102", "ROTOMARTILLO SDS 800W", "UN");
        Articulo("AMOL-115", "AMOLADORA ANGULAR 115MM", "UN");
        Articulo("CAB.2,5", "CABLE UNIPOLAR 2,5MM2 ROJO", "M");
        Relacion("100", "101");
        Relacion("100", "102");
        Relacion("AMOL-115", "100");  // the grinder lists the drill
        Relacion("101", "102");       // another article's own list
        // The article lookup of the F5 key.
        auto& motor = lookup::gConsultas();
        rutaAnterior_ = motor.gRutaMascaraConsultas;
        usaAnterior_ = motor.gUsarMascarasConsultas;
        motor.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
        motor.gUsarMascarasConsultas = true;
        lookup::AgregaMascaras(carpeta_.file("consultas.bvo"),
                               {{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""}});
    }
    void TearDown() override {
        auto& motor = lookup::gConsultas();
        motor.gRutaMascaraConsultas = rutaAnterior_;
        motor.gUsarMascarasConsultas = usaAnterior_;
        hogar_.reset();
        ConArticulos::TearDown();
    }

    void Relacion(const std::string& a, const std::string& b) {
        Ejecuta("INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES (" + Lit(K(a)) + ", " +
                Lit(K(b)) + ")");
    }
    // The stored relations, "owner>similar" trimmed, sorted.
    std::vector<std::string> Relaciones() {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT IDARTICULO1, IDARTICULO2 FROM b_articulos_equivalencias", directa_);
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back(platform::text::Trim(rs("IDARTICULO1").GetValue().AsText()) + ">" +
                        platform::text::Trim(rs("IDARTICULO2").GetValue().AsText()));
        std::sort(r.begin(), r.end());
        return r;
    }
    // A grid's rows below the header as "code|description".
    static std::vector<std::string> Filas(const ui::FlexGrid& g) {
        std::vector<std::string> r;
        for (int i = 1; i < g.Rows(); ++i) r.push_back(g.TextMatrix(i, 1) + "|" + g.TextMatrix(i, 2));
        return r;
    }
    static void Abre(FrmSimilares& f, const std::string& codigo) {
        f.iIdarticulo = codigo;
        f.show();
        QCoreApplication::processEvents();
    }
    // Types a code into the current cell of the left list: the first character
    // opens the editor, the rest goes to the editor.
    static void Escribe(FrmSimilares& f, const std::string& texto) {
        QTest::keyClicks(f.MSFlexGrid5, QString::fromStdString(texto.substr(0, 1)));
        if (texto.size() > 1) QTest::keyClicks(f.txtEdit, QString::fromStdString(texto.substr(1)));
    }
    static void ClicEnCelda(ui::FlexGrid& g, int fila, int columna) {
        const QRect r = g.visualRect(g.model()->index(fila, columna));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    }

    testsupport::TestFolder carpeta_;

private:
    std::unique_ptr<testsupport::EnvGuard> hogar_;
    std::string rutaAnterior_;
    bool usaAnterior_ = false;
};

TEST_F(Similares, EncabezadosYAmbasListas) {
    FrmSimilares f;
    Abre(f, "100");
    EXPECT_EQ(f.windowTitle().toStdString(), "Articulos Similares para la Venta");
    EXPECT_EQ(f.LblDescripcion->text().toStdString(), "Articulos Similares a 100 | TALADRO PERCUTOR 13MM 650W");
    EXPECT_EQ(f.LblDesc->text().toStdString(),
              "Otros Articulos que tienen informado como similar al articulo 100 | TALADRO PERCUTOR 13MM 650W");
    for (const ui::FlexGrid* g : {f.MSFlexGrid5, f.MSFlexGrid1}) {
        ASSERT_EQ(g->Cols(), 3);
        EXPECT_EQ(g->TextMatrix(0, 1), "IdArticulo");
        EXPECT_EQ(g->TextMatrix(0, 2), "Descripción");
        EXPECT_EQ(g->ColWidth(0), 100);
        EXPECT_EQ(g->ColWidth(1), 1500);
        EXPECT_EQ(g->ColWidth(2), 3500);
    }
    // Its own list, then one empty row to type the next code in.
    EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("101|TALADRO PERCUTOR 13MM 750W", "102|ROTOMARTILLO SDS 800W", "|"));
    // The articles that list it.
    EXPECT_THAT(Filas(*f.MSFlexGrid1), ElementsAre("AMOL-115|AMOLADORA ANGULAR 115MM", "|"));
    EXPECT_TRUE(f.txtEdit->isHidden());

    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(f.grab().toImage().save(carpeta + "FrmSimilares.png", "PNG"));

    // No relations, and a code no article has: header and one empty row, the
    // headings end in " | " with nothing after it.
    FrmSimilares g;
    Abre(g, "ZZ-9");
    EXPECT_EQ(g.LblDescripcion->text().toStdString(), "Articulos Similares a ZZ-9 | ");
    EXPECT_THAT(Filas(*g.MSFlexGrid5), ElementsAre("|"));
    EXPECT_THAT(Filas(*g.MSFlexGrid1), ElementsAre("|"));
}

TEST_F(Similares, CodigosTecleados) {
    FrmSimilares f;
    Abre(f, "102");
    ASSERT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("|"));
    ASSERT_EQ(f.MSFlexGrid5->Row(), 1);

    // A bar code becomes the article's own code with its description; a new
    // empty row follows and becomes current.
    Escribe(f, "7791234500017");
    EXPECT_FALSE(f.txtEdit->isHidden());
    EXPECT_EQ(f.txtEdit->text().toStdString(), "7791234500017");
    // The editor lies over the cell it edits.
    const QRect celda = f.MSFlexGrid5->visualRect(f.MSFlexGrid5->model()->index(1, 1));
    const QRect sobre(f.MSFlexGrid5->viewport()->mapTo(&f, celda.topLeft()), celda.size());
    EXPECT_TRUE(sobre.contains(f.txtEdit->geometry().center()));
    EXPECT_NEAR(f.txtEdit->width(), celda.width(), 2);
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    EXPECT_FALSE(f.ErrorDeCampo());
    EXPECT_TRUE(f.txtEdit->isHidden());
    EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("100|TALADRO PERCUTOR 13MM 650W", "|"));
    EXPECT_EQ(f.MSFlexGrid5->Row(), 2);

    // Unknown and empty codes are refused; the editor keeps its text and the row stays as it was.
    op_.AnswerMsgBox(ui::vbOK).Text("El Articulo Informado No existe").Title("Aviso al operador...").Style(ui::vbInformation);
    Escribe(f, "NO-HAY");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    EXPECT_TRUE(f.ErrorDeCampo());
    EXPECT_FALSE(f.txtEdit->isHidden());
    EXPECT_EQ(f.txtEdit->text().toStdString(), "NO-HAY");
    f.txtEdit->clear();
    op_.AnswerMsgBox(ui::vbOK).Text(" Debe informar el Codigo!").Title("Aviso al operador...");
    QTest::keyClick(f.txtEdit, Qt::Key_Down);
    EXPECT_TRUE(f.ErrorDeCampo());
    EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("100|TALADRO PERCUTOR 13MM 650W", "|"));

    // "." and "," stay as typed; Up after an accepted code goes back to its row.
    f.txtEdit->setText(QStringLiteral("CAB.2,5"));
    QTest::keyClick(f.txtEdit, Qt::Key_Up);
    EXPECT_FALSE(f.ErrorDeCampo());
    EXPECT_THAT(Filas(*f.MSFlexGrid5),
                ElementsAre("100|TALADRO PERCUTOR 13MM 650W", "CAB.2,5|CABLE UNIPOLAR 2,5MM2 ROJO", "|"));
    EXPECT_EQ(f.MSFlexGrid5->Row(), 2);
    EXPECT_EQ(f.txtEdit->property("DataField").toString().toStdString(), "IdArticulo");

    // The article's own code and a code already listed are accepted as further rows.
    f.MSFlexGrid5->SetRow(3);
    Escribe(f, "102");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    Escribe(f, "100");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    EXPECT_EQ(f.MSFlexGrid5->Rows(), 6);
    EXPECT_EQ(f.MSFlexGrid5->TextMatrix(3, 1), "102");
    EXPECT_EQ(f.MSFlexGrid5->TextMatrix(4, 1), "100");

    // Enter in the grid edits the cell's own text; the description column opens no editor.
    f.MSFlexGrid5->SetRow(1);
    f.MSFlexGrid5->SetCol(2);
    QTest::keyClicks(f.MSFlexGrid5, QStringLiteral("x"));
    EXPECT_TRUE(f.txtEdit->isHidden());
    f.MSFlexGrid5->SetCol(1);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Return);
    EXPECT_FALSE(f.txtEdit->isHidden());
    EXPECT_EQ(f.txtEdit->text().toStdString(), "100");
    QTest::keyClick(f.txtEdit, Qt::Key_Escape);  // checked (it is good), then closed
    EXPECT_TRUE(f.txtEdit->isHidden());

    // A code typed and left by a click on another cell stays as typed,
    // unchecked and without description.
    f.MSFlexGrid5->SetRow(5);
    Escribe(f, "sin-ver");
    ClicEnCelda(*f.MSFlexGrid5, 1, 1);
    EXPECT_TRUE(f.txtEdit->isHidden());
    EXPECT_EQ(f.MSFlexGrid5->TextMatrix(5, 1), "sin-ver");
    EXPECT_EQ(f.MSFlexGrid5->TextMatrix(5, 2), "");
    EXPECT_EQ(f.MSFlexGrid5->Row(), 1);
}

TEST_F(Similares, PuntoYComaSeGuardanComoSeTeclean) {
    for (const auto& regional : {platform::Regional::C(), platform::Regional::DeLocale("es_AR.UTF-8")}) {
        platform::RegionalGuard guardia(regional);
        FrmSimilares f;
        Abre(f, "102");
        Escribe(f, "CAB.2,5");
        EXPECT_EQ(f.txtEdit->text().toStdString(), "CAB.2,5");
        QTest::keyClick(f.txtEdit, Qt::Key_Return);
        EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("CAB.2,5|CABLE UNIPOLAR 2,5MM2 ROJO", "|"));
    }
}

TEST_F(Similares, InsertarYBorrarFilas) {
    FrmSimilares f;
    Abre(f, "100");
    f.MSFlexGrid5->SetRow(1);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Insert);  // an empty row below the current one
    EXPECT_THAT(Filas(*f.MSFlexGrid5),
                ElementsAre("101|TALADRO PERCUTOR 13MM 750W", "|", "102|ROTOMARTILLO SDS 800W", "|"));
    f.MSFlexGrid5->SetRow(1);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("|"));
    // Header and one row always stay.
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    EXPECT_EQ(f.MSFlexGrid5->Rows(), 2);
    // Insert on the last row adds one at the end.
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Insert);
    EXPECT_EQ(f.MSFlexGrid5->Rows(), 3);
}

TEST_F(Similares, ConsultaConF5) {
    FrmSimilares f;
    Abre(f, "AMOL-115");
    f.MSFlexGrid5->SetRow(2);
    // The typed text is the search text; the chosen article fills the row.
    std::string sentencia;
    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        auto& l = static_cast<lookup::Lib_FrmCons3&>(d);
        sentencia = l.sql;
        const int codigo = l.IndiceColumna("IDARTICULO");
        for (int i = 0; i < l.ListView1->topLevelItemCount(); ++i)
            if (l.ListView1->topLevelItem(i)->text(codigo - 1).toStdString() == "101")
                l.ListView1->setCurrentItem(l.ListView1->topLevelItem(i));
        l.CmdAceptar_Click();
        return l.result();
    });
    Escribe(f, "tala");
    QTest::keyClick(f.txtEdit, Qt::Key_F5);
    EXPECT_THAT(sentencia, testing::HasSubstr("LIKE '%tala%'"));
    EXPECT_THAT(Filas(*f.MSFlexGrid5),
                ElementsAre("100|TALADRO PERCUTOR 13MM 650W", "101|TALADRO PERCUTOR 13MM 750W", "|"));
    EXPECT_EQ(f.MSFlexGrid5->Row(), 3);
    EXPECT_TRUE(f.txtEdit->isHidden());

    // Cancelled (the button, anywhere in the window): nothing changes.
    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        auto& l = static_cast<lookup::Lib_FrmCons3&>(d);
        l.CmdCancelar_Click();
        return l.result();
    });
    f.CmdConsultar->click();
    EXPECT_EQ(f.MSFlexGrid5->Rows(), 4);
}

TEST_F(Similares, SentenciaDeGrabacion) {
    EXPECT_EQ(items::SentenciaGrabarSimilares("D'OR", {"1", "X 2"}),
              "DELETE FROM b_articulos_equivalencias WHERE IDARTICULO1='D''OR" + std::string(21, ' ') +
                  "' INSERT INTO b_articulos_equivalencias (IDARTICULO1,IDARTICULO2) VALUES ('D''OR" +
                  std::string(21, ' ') + "','" + K("1") +
                  "') INSERT INTO b_articulos_equivalencias (IDARTICULO1,IDARTICULO2) VALUES ('D''OR" +
                  std::string(21, ' ') + "','X 2" + std::string(22, ' ') + "')");
    EXPECT_EQ(items::SentenciaGrabarSimilares("7", {}),
              "DELETE FROM b_articulos_equivalencias WHERE IDARTICULO1='" + K("7") + "'");
}

TEST_F(Similares, GrabarReemplazaSoloLasPropias) {
    FrmSimilares f;
    Abre(f, "100");
    // 102 out, the grinder in; the trailing empty row is skipped.
    f.MSFlexGrid5->SetRow(2);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    Escribe(f, "AMOL-115");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    f.iIdarticulo = "101";  // a later request that did not reload: the list stays the drill's
    f.CmdGrabar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_THAT(Relaciones(), ElementsAre("100>101", "100>AMOL-115", "101>102", "AMOL-115>100"));
    ado::Recordset rs;
    rs.Open("SELECT IDARTICULO2 FROM b_articulos_equivalencias WHERE IDARTICULO2 = " + Lit(K("AMOL-115")), directa_);
    EXPECT_FALSE(rs.Eof());  // stored padded to 25

    // An empty list deletes all the article's own relations.
    FrmSimilares g;
    Abre(g, "AMOL-115");
    g.MSFlexGrid5->SetRow(1);
    QTest::keyClick(g.MSFlexGrid5, Qt::Key_Delete);
    g.CmdGrabar->click();
    EXPECT_THAT(Relaciones(), ElementsAre("100>101", "100>AMOL-115", "101>102"));

    // "Salir" drops the changes.
    FrmSimilares h;
    Abre(h, "101");
    h.MSFlexGrid5->SetRow(1);
    QTest::keyClick(h.MSFlexGrid5, Qt::Key_Delete);
    h.CmdSalir->click();
    EXPECT_FALSE(h.isVisible());
    EXPECT_THAT(Relaciones(), ElementsAre("100>101", "100>AMOL-115", "101>102"));
}

TEST_F(Similares, GrabacionFallidaConservaLasRelaciones) {
    Ejecuta("CREATE UNIQUE INDEX UX_EQUIVALENCIAS ON b_articulos_equivalencias (IDARTICULO1, IDARTICULO2)");
    FrmSimilares f;
    Abre(f, "100");
    // 102 out, 101 a second time: the delete and the first insert run, the second insert fails.
    f.MSFlexGrid5->SetRow(2);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    Escribe(f, "101");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    ASSERT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("101|TALADRO PERCUTOR 13MM 750W", "101|TALADRO PERCUTOR 13MM 750W", "|"));
    op_.AnswerMsgBox(ui::vbOK).Style(ui::vbOKOnly);
    f.CmdGrabar->click();
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_FALSE(op_.Asked().front().text.empty());
    EXPECT_THAT(op_.Asked().front().text, testing::Not(testing::HasSubstr("No se pudieron")));  // the database's own words
    // The dialog stays open with its lists, and the old relations stand.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.MSFlexGrid5->Rows(), 4);
    EXPECT_THAT(Relaciones(), ElementsAre("100>101", "100>102", "101>102", "AMOL-115>100"));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());

    // Mended, the same dialog saves.
    f.MSFlexGrid5->SetRow(2);
    QTest::keyClick(f.MSFlexGrid5, Qt::Key_Delete);
    f.CmdGrabar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_THAT(Relaciones(), ElementsAre("100>101", "101>102", "AMOL-115>100"));
}

TEST_F(Similares, OtroArticuloConLaVentanaAbierta) {
    items::MostrarSimilares(" 100 ");
    FrmSimilares& f = items::gFrmSimilares();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.iIdarticulo, "100");
    EXPECT_EQ(f.CodigoCargado(), "100");
    f.MSFlexGrid5->SetRow(1);
    Escribe(f, "sin-grabar");  // left half-typed
    // Asked for the grinder while open: headings and lists are the grinder's.
    items::MostrarSimilares("AMOL-115");
    EXPECT_EQ(&items::gFrmSimilares(), &f);
    EXPECT_EQ(f.LblDescripcion->text().toStdString(), "Articulos Similares a AMOL-115 | AMOLADORA ANGULAR 115MM");
    EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("100|TALADRO PERCUTOR 13MM 650W", "|"));
    EXPECT_THAT(Filas(*f.MSFlexGrid1), ElementsAre("|"));
    EXPECT_TRUE(f.txtEdit->isHidden());
    // ...and saves under the grinder's code.
    f.MSFlexGrid5->SetRow(2);
    Escribe(f, "102");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    f.CmdGrabar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_THAT(Relaciones(), ElementsAre("100>101", "100>102", "101>102", "AMOL-115>100", "AMOL-115>102"));
    // Opened again, it loads afresh.
    items::MostrarSimilares("101");
    EXPECT_THAT(Filas(*f.MSFlexGrid5), ElementsAre("102|ROTOMARTILLO SDS 800W", "|"));
    f.CmdSalir->click();
}

}  // namespace
