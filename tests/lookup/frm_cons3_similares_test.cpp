// The list lookup dialog's similar-articles grid: relations in both
// directions, stock, brand and supplier code, the hint row, articles without
// relations or whose partners are gone, lookups that are not of articles, the
// grid's place, choosing from it, and a picture of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3/list_logic.h"
#include "lookup_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "support/pictures.h"

namespace {

using lookup::Lib_FrmCons3;
namespace ui = platform::ui;

std::string K(const std::string& c) { return platform::suite::gUtilGeneral().AnchoFijo(c, 25); }

class GrillaSimilares : public lookuptest::ConConsultas {
protected:
    void SetUp() override {
        ConConsultas::SetUp();
        Ejecuta("DELETE FROM b_articulos_equivalencias");
    }
    void Relacion(const std::string& a, const std::string& b) {
        Ejecuta("INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES (" + Lit(K(a)) + ", " +
                Lit(K(b)) + ")");
    }
    // The article list as an article lookup shows it, on screen so that rows have places.
    void Abre(Lib_FrmCons3& d, const std::string& sql = "SELECT IDARTICULO, DESCRIPCION FROM Quendaril ORDER BY DESCRIPCION") {
        d.sql = sql;
        d.Form_Load();
        d.show();
        QCoreApplication::processEvents();
    }
    // Clicks the row whose code (column 1) is `codigo`, as the user does.
    static QTreeWidgetItem* Clic(Lib_FrmCons3& d, const std::string& codigo) {
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* fila = d.ListView1->topLevelItem(i);
            if (fila->text(0).toStdString() != codigo) continue;
            d.ListView1->scrollToItem(fila);
            QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, {}, d.ListView1->visualItemRect(fila).center());
            return fila;
        }
        ADD_FAILURE() << "no row " << codigo;
        return nullptr;
    }
    // The grid's data rows as "code|description|stock|abbreviated|brand|supplier code"
    // (cells trimmed: the supplier's code comes padded as stored).
    static std::vector<std::string> Filas(const Lib_FrmCons3& d) {
        std::vector<std::string> r;
        const ui::FlexGrid& g = *d.MSFlexGrid1;
        for (int i = 1; i < g.Rows(); ++i) {
            std::string f;
            for (int c = 1; c <= 6; ++c) f += (c > 1 ? "|" : "") + platform::text::Trim(g.TextMatrix(i, c));
            r.push_back(f);
        }
        return r;
    }
};

TEST_F(GrillaSimilares, SentenciasConElCodigoRellenoYCitado) {
    EXPECT_EQ(lookup::SentenciaTieneSimilares(K("10")),
              "select idarticulo1 from b_articulos_equivalencias where idarticulo1 = '" + K("10") +
                  "' OR  idArticulo2 = '" + K("10") + "'");
    const std::string s = lookup::SentenciaArticulosSimilares(K("D'OR"));
    EXPECT_THAT(s, testing::StartsWith("SELECT IDARTICULO,DESCRIPCION,DescripAbrev,DescrTipo as Marca,isnull(CANTIDADUD,0) "
                                       "AS CANTIDADUD,CodigoArtProveedor,Precio1 AS PRECIO FROM( SELECT TOP 50 m.IDARTICULO"));
    EXPECT_THAT(s, testing::HasSubstr(" WHERE (e.IdArticulo1 = 'D''OR" + std::string(21, ' ') + "' OR e.IdArticulo2 = 'D''OR"));
    EXPECT_THAT(s, testing::EndsWith("')   ) AS A WHERE IDARTICULO <> 'D''OR" + std::string(21, ' ') + "'"));
}

TEST_F(GrillaSimilares, RelacionesEnAmbosSentidosConStockMarcaYAviso) {
    Ejecuta("UPDATE Quendaril SET DescripAbrev = 'ARROZ LF' WHERE IDARTICULO = " + Lit(K("11")));
    Relacion("11", "10");  // the rice lists the noodles
    Relacion("9", "10");   // and so does the yerba, which has stock in two deposits
    platform::RegionalGuard puntoDecimal(platform::Regional::C());
    Lib_FrmCons3 d;
    Abre(d);
    ASSERT_TRUE(d.ConsultaDeArticulos);
    EXPECT_FALSE(d.MSFlexGrid1->isVisibleTo(&d));

    // The noodles are listed by others only: the grid shows them, as many
    // rows as the stock join gives, an article without stock with 0.
    Clic(d, "10");
    ASSERT_TRUE(d.MSFlexGrid1->isVisibleTo(&d));
    const ui::FlexGrid& g = *d.MSFlexGrid1;
    ASSERT_EQ(g.Cols(), 7);
    const std::vector<std::string> titulos = {"", "IdArticulo", "Descripción ARTICULOS SIMILARES", "Stock", "Abreviada",
                                              "Marca", "Cod.Prov"};
    const std::vector<long> anchos = {100, 1500, 5000, 1500, 2000, 3500, 3000};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), titulos[static_cast<size_t>(c)]);
        EXPECT_EQ(g.ColWidth(c), anchos[static_cast<size_t>(c)]);
    }
    std::vector<std::string> filas = Filas(d);
    std::sort(filas.begin(), filas.end() - 1);
    EXPECT_EQ(filas, (std::vector<std::string>{
                         "11|ARROZ LARGO FINO 1KG|0|ARROZ LF|MERCADERIA DE REVENTA|ALF-1",
                         "9|YERBA MATE SUAVE 1KG|24.5||MERCADERIA DE REVENTA|YM1000",
                         "9|YERBA MATE SUAVE 1KG|380||MERCADERIA DE REVENTA|YM1000",
                         "|* DOBLE CLIC PARA ELEGIR *||||",
                     }));
    // The current cell stays on the hint, written in red.
    EXPECT_EQ(g.Row(), g.Rows() - 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.ColorTextoDeCelda(g.Rows() - 1, 2), 255);
    EXPECT_NE(g.ColorTextoDeCelda(1, 2), 255);

    // The stock is written as the station writes numbers.
    for (const auto& [regional, esperado] : {std::pair{platform::Regional::C(), "24.5"},
                                             std::pair{platform::Regional::DeLocale("es_AR.UTF-8"), "24,5"}}) {
        platform::RegionalGuard guardia(regional);
        Clic(d, "10");
        EXPECT_THAT(Filas(d), testing::Contains("9|YERBA MATE SUAVE 1KG|" + std::string(esperado) +
                                                "||MERCADERIA DE REVENTA|YM1000"));
    }

    // From the other side: the rice shows the noodles with their stock.
    Clic(d, "11");
    EXPECT_EQ(Filas(d), (std::vector<std::string>{"10|FIDEOS TIRABUZON 500G|210||MERCADERIA DE REVENTA|FT-500",
                                                  "|* DOBLE CLIC PARA ELEGIR *||||"}));

    // An article without relations hides the grid it showed for the previous row.
    Clic(d, "12");
    EXPECT_FALSE(d.MSFlexGrid1->isVisibleTo(&d));
}

TEST_F(GrillaSimilares, ParejasRepetidasYParejasSinArticulo) {
    Relacion("1", "2");
    Relacion("2", "1");
    Relacion("13", "NO-EXISTE");
    Lib_FrmCons3 d;
    Abre(d);
    // Related both ways: the partner shows once per relation.
    Clic(d, "2");
    std::vector<std::string> filas = Filas(d);
    // Article 1 for each of the two relations, once per deposit of its stock, then the hint.
    ASSERT_EQ(filas.size(), 2u * 2 + 1);
    EXPECT_EQ(std::count_if(filas.begin(), filas.end(), [](const std::string& f) { return f.rfind("1|MARTILLO", 0) == 0; }),
              4);
    // A code with an apostrophe finds its relations.
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) VALUES ('QUESO D''ORO', "
            "'QUESO D''ORO SARDO', 'KG', '   1')");
    Relacion("QUESO D'ORO", "16");
    d.Form_Load();
    Clic(d, "QUESO D'ORO");
    ASSERT_TRUE(d.MSFlexGrid1->isVisibleTo(&d));
    EXPECT_EQ(Filas(d).front(), "16|QUESO CREMOSO HORMA|0||MERCADERIA DE REVENTA|QC-HOR");
    // A relation whose partner is no article: header and one empty row, no hint.
    Clic(d, "13");
    ASSERT_TRUE(d.MSFlexGrid1->isVisibleTo(&d));
    EXPECT_EQ(Filas(d), (std::vector<std::string>{"|||||"}));
}

TEST_F(GrillaSimilares, SoloEnConsultasDeArticulos) {
    Relacion("1001", "1002");  // a customer code that happens to be in the table
    Lib_FrmCons3 d;
    Abre(d, "SELECT Codigo AS IdArticulo, RAZON_SOCIAL FROM VT_CLIENTES ORDER BY Codigo");
    ASSERT_FALSE(d.ConsultaDeArticulos);
    Clic(d, "1001");
    EXPECT_FALSE(d.MSFlexGrid1->isVisibleTo(&d));
}

TEST_F(GrillaSimilares, ElegirDesdeLaGrilla) {
    Relacion("11", "10");
    auto motor = Motor();
    motor->CampoDevuelto = "IDARTICULO";
    op_.OnModal("Lib_FrmCons3", [&](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        d.show();
        QCoreApplication::processEvents();
        Clic(d, "11");
        ui::FlexGrid& g = *d.MSFlexGrid1;
        // The hint row (current after the fill) has no code: the result is emptied, the dialog stays.
        d.ValorDevuelto = "X";
        d.MSFlexGrid1_DblClick();
        EXPECT_EQ(d.ValorDevuelto, "");
        EXPECT_TRUE(d.isVisible());
        // Enter on the partner's row chooses it.
        g.SetRow(1);
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    std::string campo, where;
    motor->ConsultaSearch("SELECT IDARTICULO, DESCRIPCION FROM Quendaril ORDER BY DESCRIPCION", nullptr, "", campo, where);
    EXPECT_EQ(motor->ValorDevuelto, "10");

    // A double click on a partner does the same.
    op_.OnModal("Lib_FrmCons3", [&](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        d.show();
        QCoreApplication::processEvents();
        Clic(d, "10");
        ui::FlexGrid& g = *d.MSFlexGrid1;
        const QRect celda = g.visualRect(g.model()->index(1, 2));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, celda.center());
        return d.result();
    });
    motor->ConsultaSearch("SELECT IDARTICULO, DESCRIPCION FROM Quendaril ORDER BY DESCRIPCION", nullptr, "", campo, where);
    EXPECT_EQ(motor->ValorDevuelto, "11");
}

TEST_F(GrillaSimilares, LugarDeLaGrillaYFoto) {
    Relacion("1", "2");
    Relacion("CEM-40", "PINT-LAT20");
    Lib_FrmCons3 d;
    Abre(d, "SELECT IDARTICULO, DESCRIPCION FROM Quendaril ORDER BY IDARTICULO");
    // A row at the top: the grid below it, at the list's left plus 600 and 1800 narrower.
    QTreeWidgetItem* arriba = Clic(d, "1");
    ASSERT_TRUE(arriba);
    const int filaY = d.ListView1->viewport()->y() + d.ListView1->visualItemRect(arriba).top();
    const int alto = d.ListView1->visualItemRect(arriba).height();
    EXPECT_NEAR(d.MSFlexGrid1->y(), filaY + 3 * alto, 2);
    EXPECT_NEAR(d.MSFlexGrid1->x(), d.ListView1->x() + ui::TwipsToPixels(600), 1);
    EXPECT_NEAR(d.MSFlexGrid1->width(), d.ListView1->width() - ui::TwipsToPixels(1800), 1);

    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(d.grab().toImage().save(carpeta + "Lib_FrmCons3_similares.png", "PNG"));

    // A row in the lower half: the grid goes above it.
    QTreeWidgetItem* abajo = Clic(d, "CEM-40");
    ASSERT_TRUE(abajo);
    const int abajoY = d.ListView1->viewport()->y() + d.ListView1->visualItemRect(abajo).top();
    ASSERT_GT(abajoY + 3 * alto, (d.ListView1->y() + d.ListView1->height()) / 2);
    EXPECT_LT(d.MSFlexGrid1->y(), abajoY);
    EXPECT_NEAR(d.MSFlexGrid1->y(), abajoY + 3 * alto - d.MSFlexGrid1->height() - ui::TwipsToPixels(400), 2);
    EXPECT_EQ(Filas(d).front().substr(0, 11), "PINT-LAT20|");
}

}  // namespace
