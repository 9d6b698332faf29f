// The list lookup dialog driven headless: columns (widths, alignment, price
// class captions), stock colours, pre-ticked rows, the incremental find, F5
// searches, sorting, the date re-ordering, marking, quantities, the list's
// keys, the missing-article report, the widths file and a picture of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

#include "database/db_dll.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "support/pictures.h"

namespace {

using lookup::Lib_FrmCons3;
namespace ui = platform::ui;

// `columna` counts from 0, as Qt does, while the dialog's own `AnchoColumna`, `IndiceColumna` and
// `ListView1_ColumnClick` count from 1. Column 3 of the dialog is therefore read here with 2.
std::string T(QTreeWidgetItem* fila, int columna) { return fila->text(columna).toStdString(); }
// Search boxes count from 0. `at` throws on a box that does not exist instead of reading past the
// end.
std::string Caja(const Lib_FrmCons3& d, int i) { return d.CmbSearch.at(static_cast<size_t>(i))->currentText().toStdString(); }

// Fixture that swaps the articles for six known ones, so that the tests can expect exact row
// counts and positions. The tests either load a dialog directly from its `sql`, or go through
// `Consulta`, where the lookup engine opens the dialog and a script plays the user.
class DialogoLista : public lookuptest::ConConsultas {
protected:
    void SetUp() override {
        // The base goes first: the statements and the `carpeta_` folder used below come from it.
        ConConsultas::SetUp();
        Ejecuta("DELETE FROM Quendaril");
        Articulo("1", "TORNILLO BLANCO 6MM", 0, "5");       // reorder point 0, stock 5: level 1
        Articulo("2", "LAMPARA LED 9W", 10, "12");          // above the reorder point: level 2
        Articulo("3", "LAVANDINA 1L", 10, "8");             // below it: level 3
        Articulo("4", "ARANDELA 1/2", 10, "10");            // at it: level 4
        Articulo("5", "12 TORNILLOS 5MM", 0, "0");          // nothing: level 4
        Articulo("7", "Tuerca d'Or", 0, "1234.5");
        // Puts DESCRIPCION before IDARTICULO for this table. The lookup by bare table name in
        // `BusquedaIncrementalYBusquedasF5` expects its columns in that order, so box 0 searches
        // descriptions and box 1 codes.
        lookup::AgregaMascaras(carpeta_.file("consultas.bvo"), {{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""}});
    }
    // `costo` goes into the statement unquoted, so it must be a numeric literal with a decimal
    // point. It also serves as the stock, because the colour test selects COSTO under the name
    // Stock.
    void Articulo(const std::string& codigo, const std::string& descripcion, int puntoPedido, const std::string& costo) {
        // The code is stored 25 characters wide. A number gets its blanks on the left, so "7"
        // becomes 24 blanks and a 7, and ordering by IDARTICULO gives 1, 2, 3, 4, 5, 7.
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, PUNTOPEDIDO, COSTO, PRECIO3, Suspendido) "
                "VALUES (" + Lit(platform::suite::gUtilGeneral().AnchoFijo(codigo, 25)) + ", " + Lit(descripcion) +
                ", 'UN', '   1', " + std::to_string(puntoPedido) + ", " + costo + ", 100, 0)");
    }
    // Runs a lookup whose dialog the script drives; the dialog is answered as
    // the script leaves it.
    void Consulta(lookup::Lib_ClsCons3& motor, const std::string& sql, std::function<void(Lib_FrmCons3&)> guion,
                  const std::string& valoresDefault = {}) {
        // The script has to be registered before `ConsultaSearch`, which opens the dialog and
        // returns once it has been answered. The answer is the dialog's own result, so a script
        // ends with `CmdAceptar_Click` or `CmdCancelar_Click`.
        op_.OnModal("Lib_FrmCons3", [guion](QDialog& d) {
            auto& f = static_cast<Lib_FrmCons3&>(d);
            guion(f);
            return f.result();
        });
        // Filled by the call but not looked at: the tests read the outcome from the engine's
        // `ValorDevuelto` and `Valores`.
        std::string campo, where;
        motor.ConsultaSearch(sql, nullptr, "", campo, where, "", false, valoresDefault);
    }
    // Width in pixels of `n` letters X in the widget's own font. Expected widths are measured this
    // way rather than written as constants, so they hold whatever font the machine has.
    static int AnchoX(const QWidget& w, int n) { return QFontMetrics(w.font()).horizontalAdvance(QString(n, QLatin1Char('X'))); }
};

TEST_F(DialogoLista, ColumnasAnchosAlineacionYClasesDePrecio) {
    Lib_FrmCons3 d;
    d.sql = "SELECT IDARTICULO, DESCRIPCION, COSTO, PRECIO3 FROM Quendaril ORDER BY IDARTICULO";
    d.Form_Load();
    ASSERT_EQ(d.ListView1->columnCount(), 4);
    EXPECT_EQ(d.TablaConsultada, "Quendaril");
    EXPECT_EQ(d.ListView1->headerItem()->text(3).toStdString(), "Mayorista");  // NOM_PCLASE3
    // Widths are in twips and follow the field's declared type, not the longest value: the codes
    // here have one digit, yet the column has room for 25 characters.
    EXPECT_EQ(d.AnchoColumna(1), ui::PixelsToTwips(AnchoX(d, 25)));  // char(25)
    EXPECT_EQ(d.AnchoColumna(2), ui::PixelsToTwips(AnchoX(d, 60)));  // varchar(100), at most 60
    EXPECT_EQ(d.AnchoColumna(3), ui::PixelsToTwips(AnchoX(d, 16)));  // money
    ASSERT_EQ(d.ListView1->topLevelItemCount(), 6);
    QTreeWidgetItem* tuerca = d.ListView1->topLevelItem(5);
    EXPECT_EQ(T(tuerca, 0), "7");
    EXPECT_EQ(T(tuerca, 2), "      1234.5");  // right-aligned in 12
    EXPECT_EQ(T(tuerca, 1), "Tuerca d'Or");
    // One search box over each column, named by its field, in tab order.
    ASSERT_GE(d.CmbSearch.size(), 4u);
    // Boxes count from 0 here. There may be more boxes than columns, hence the size check with "at
    // least" before indexing.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(d.CmbSearch[static_cast<size_t>(i)]->isVisibleTo(&d));
        EXPECT_EQ(d.CmbSearch[static_cast<size_t>(i)]->x(), d.ListView1->x() + d.ListView1->header()->sectionPosition(i));
    }
    EXPECT_EQ(d.CmbSearch[3]->property("DataField").toString(), QStringLiteral("PRECIO3"));
    // A narrow window is as wide as its columns and the margins.
    Lib_FrmCons3 estrecha;
    estrecha.sql = "SELECT IDRUBRO FROM V_TA_RUBROS";
    estrecha.Form_Load();
    // The sum is in twips. The tolerance takes up the rounding between pixels and twips, one pixel
    // being 15 twips at 96 dpi.
    EXPECT_NEAR(estrecha.AnchoVentana(), estrecha.AnchoColumna(1) + 360 + 280, 15);

    // Elsewhere a price column keeps its name, and "@10" widens the columns.
    Lib_FrmCons3 otra;
    // The false condition returns the fields without any row, so the widths below can come from
    // nothing but the field definitions.
    otra.sql = "SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS WHERE 1 = 0";
    otra.ValoresDefault = "@10";
    otra.Form_Load();
    EXPECT_EQ(otra.ListView1->topLevelItemCount(), 0);  // headers without rows
    // 14 is the 10 asked for plus 4 for the field itself.
    EXPECT_EQ(otra.AnchoColumna(1), ui::PixelsToTwips(AnchoX(otra, 14)));
    // The description stays at 60: the extra 10 does not lift the upper limit.
    EXPECT_EQ(otra.AnchoColumna(2), ui::PixelsToTwips(AnchoX(otra, 60)));

    // An empty statement: no columns and no rows, nothing read.
    Lib_FrmCons3 vacia;
    vacia.Form_Load();
    EXPECT_EQ(vacia.ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(vacia.TablaConsultada.empty());
}

TEST_F(DialogoLista, VentanaMasAnchaQueLaPantalla) {
    Lib_FrmCons3 d;
    // Eight columns of up to 60 characters, far more than the screen holds. The aliases give the
    // repeated field a different name in each column.
    d.sql = "SELECT DESCRIPCION, DESCRIPCION AS D2, DESCRIPCION AS D3, DESCRIPCION AS D4, DESCRIPCION AS D5, "
            "DESCRIPCION AS D6, DESCRIPCION AS D7, DESCRIPCION AS D8 FROM Quendaril";
    d.Form_Load();
    const int pantalla = QGuiApplication::primaryScreen()->geometry().width();
    // The window stops at the screen's width less 480 twips. The screen is measured in pixels and
    // has to be converted before subtracting.
    EXPECT_EQ(d.AnchoVentana(), ui::PixelsToTwips(pantalla) - 480);
}

TEST_F(DialogoLista, ColoresDeStock) {
    // One colour per row in code order: green, blue, red and grey for levels 1 to 4, grey twice.
    // Article 3, with 8 in stock and a reorder point of 10, is red; article 4, with 10 and 10, is
    // grey.
    const QColor esperados[] = {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor(128, 128, 128),
                                QColor(128, 128, 128)};
    auto motor = Motor();
    ASSERT_EQ(motor->MuestraStock, "SI");
    // The alias matters: the colours depend on a column called Stock, as the last lookup of this
    // test shows by leaving it out.
    Consulta(*motor, "SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, COSTO AS Stock FROM Quendaril ORDER BY IDARTICULO",
             [&](Lib_FrmCons3& d) {
                 EXPECT_TRUE(d.ConsultaDeArticulos);
                 ASSERT_EQ(d.ListView1->topLevelItemCount(), 6);
                 // Stops at 5 because the sixth row, article 7, has no entry in `esperados`.
                 for (int i = 0; i < 5; ++i) {
                     SCOPED_TRACE(i);
                     QTreeWidgetItem* fila = d.ListView1->topLevelItem(i);
                     EXPECT_EQ(fila->foreground(0).color(), esperados[i]);
                     // First and last cell are both checked, since the colour covers the row and
                     // not just the stock figure.
                     EXPECT_EQ(fila->foreground(3).color(), esperados[i]);
                     EXPECT_TRUE(fila->font(1).bold());
                 }
                 d.CmdCancelar_Click();
             });
    motor->MuestraStock = "NO";
    Consulta(*motor, "SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, COSTO AS Stock FROM Quendaril ORDER BY IDARTICULO",
             [&](Lib_FrmCons3& d) {
                 // A cell that was never given a colour has a brush without style, which tells
                 // "not coloured" apart from "coloured black".
                 EXPECT_EQ(d.ListView1->topLevelItem(0)->foreground(0).style(), Qt::NoBrush);
                 d.CmdCancelar_Click();
             });
    // Without a Stock column no row is coloured.
    motor->MuestraStock = "SI";
    Consulta(*motor, "SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO FROM Quendaril", [&](Lib_FrmCons3& d) {
        EXPECT_EQ(d.ListView1->topLevelItem(0)->foreground(0).style(), Qt::NoBrush);
        d.CmdCancelar_Click();
    });
}

TEST_F(DialogoLista, MarcasInicialesMarcarTodosYAceptar) {
    // The blank code is the edge case for the pre-ticked list: an empty text is contained in any
    // string, so a plain substring search in "|1|3|" would tick this row as well.
    Ejecuta("INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES ('    ', 'SIN ESTADO', 0)");
    auto motor = Motor();
    motor->Checks = true;
    motor->CampoDevuelto = "CodigoEstado";
    Consulta(
        *motor, "SELECT CodigoEstado, Descripcion FROM V_TA_STATUS ORDER BY CodigoEstado",
        [&](Lib_FrmCons3& d) {
            ASSERT_EQ(d.ListView1->topLevelItemCount(), 5);
            std::vector<bool> marcas;
            for (int i = 0; i < 5; ++i) marcas.push_back(d.ListView1->topLevelItem(i)->checkState(0) == Qt::Checked);
            // The blank code, then 1 to 4: only whole values of the list are ticked.
            EXPECT_EQ(marcas, (std::vector<bool>{false, true, false, true, false}));
            // Each click inverts the marks row by row, it does not tick everything. Two clicks
            // therefore bring back 1 and 3, which the next two lines check.
            d.CmdTodos_Click();
            d.CmdTodos_Click();
            EXPECT_EQ(d.ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
            EXPECT_EQ(d.ListView1->topLevelItem(2)->checkState(0), Qt::Unchecked);
            d.CmdTodos_Click();  // inverted: the blank code, 2 and 4
            d.CmdAceptar_Click();
        },
        "|1|3|");
    ASSERT_TRUE(motor->Valores);
    // The values come in list order, and the blank code arrives as an empty string, not as four
    // blanks. `ValorDevuelto` stays empty because the ticked rows are returned through `Valores`.
    EXPECT_EQ(*motor->Valores, (lookup::Coleccion{"", "2", "4"}));
    EXPECT_EQ(motor->ValorDevuelto, "");

    // Nothing ticked: no values; a returned column that names no field ticks nothing.
    motor->Checks = true;
    // The lookup starts with the same "|1|3|" as before, so the missing marks can only come from
    // the field name not being found.
    motor->CampoDevuelto = "NoExiste";
    Consulta(
        *motor, "SELECT CodigoEstado, Descripcion FROM V_TA_STATUS",
        [&](Lib_FrmCons3& d) {
            for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                EXPECT_EQ(d.ListView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
            d.CmdAceptar_Click();
        },
        "|1|3|");
    // Accepting with nothing ticked gives a collection that exists and is empty, not a null one.
    EXPECT_TRUE(motor->Valores && motor->Valores->empty());
    EXPECT_EQ(motor->ValorDevuelto, "");
}

// A field's name reads as words in its header; the column is still found by
// the field's name, and the value returned is the field's.
TEST_F(DialogoLista, EncabezadosLegiblesYColumnaPorSuCampo) {
    // Underscores become blanks and each word starts with a capital. A name without underscores,
    // such as IDARTICULO, stays as it is.
    EXPECT_EQ(lookup::LeyendaDeColumna("razon_social").toStdString(), "Razon Social");
    EXPECT_EQ(lookup::LeyendaDeColumna("Dada_De_Baja").toStdString(), "Dada De Baja");
    EXPECT_EQ(lookup::LeyendaDeColumna("IDARTICULO").toStdString(), "IDARTICULO");
    auto motor = Motor();
    motor->Checks = true;
    // This is the field's name, not the header's text, which will read "Razon Social". Searching
    // for the column by its caption would not find it.
    motor->CampoDevuelto = "razon_social";
    Consulta(*motor, "SELECT Codigo, razon_social FROM VT_PROVEEDORES WHERE Codigo = '2001'", [&](Lib_FrmCons3& d) {
        ASSERT_EQ(d.ListView1->columnCount(), 2);
        EXPECT_EQ(d.ListView1->headerItem()->text(1).toStdString(), "Razon Social");
        // The position counts from 1 and the name is matched whatever its case.
        EXPECT_EQ(d.IndiceColumna("RAZON_SOCIAL"), 2);
        ASSERT_EQ(d.ListView1->topLevelItemCount(), 1);
        d.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d.CmdAceptar_Click();
    });
    ASSERT_TRUE(motor->Valores);
    EXPECT_EQ(*motor->Valores, (lookup::Coleccion{"FERRETERA DEL LITORAL S.A."}));
}

TEST_F(DialogoLista, BusquedaIncrementalYBusquedasF5) {
    auto motor = Motor();
    // A bare table name instead of a statement: the engine builds the SELECT itself, and the exact
    // text matters because the F5 searches insert their conditions into it.
    Consulta(*motor, "Quendaril", [&](Lib_FrmCons3& d) {
        const std::string primera =
            "SELECT TOP 500 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY "
            "DESCRIPCION ";
        EXPECT_EQ(d.sql, primera);
        ASSERT_EQ(d.ListView1->topLevelItemCount(), 6);
        // Typing selects the first row that begins with the text, any case.
        d.CmbSearch[0]->setEditText(QStringLiteral("la"));
        ASSERT_TRUE(d.ListView1->currentItem());
        // LAVANDINA 1L also begins with "la", but LAMPARA comes first in the order by description.
        // The next text, "lax", matches no row and leaves the selection where it was.
        EXPECT_EQ(T(d.ListView1->currentItem(), 0), "LAMPARA LED 9W");
        d.CmbSearch[0]->setEditText(QStringLiteral("lax"));
        EXPECT_EQ(T(d.ListView1->currentItem(), 0), "LAMPARA LED 9W");

        // F5 with LIKE: blanks become "%", before the ORDER BY, joined with " and ".
        d.CmbSearch[0]->setEditText(QStringLiteral("tor bla"));
        // Arguments are the box, the key code (116 is F5) and the shift state. The statement
        // already has a WHERE, so the condition is joined with "and"; without one it starts with
        // "where", as the date test shows.
        d.CmbSearch_KeyDown(0, 116, 0);
        EXPECT_EQ(d.sql,
                  "SELECT TOP 500 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0  and "
                  "DESCRIPCION like '%tor%bla%' ORDER BY DESCRIPCION  ");
        EXPECT_EQ(Caja(d, 0), "");
        ASSERT_EQ(d.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(T(d.ListView1->topLevelItem(0), 0), "TORNILLO BLANCO 6MM");

        // New search, then two F5 searches in two boxes; without LIKE "*" is a wildcard.
        d.CmdNueva_Click();
        EXPECT_EQ(d.ListView1->topLevelItemCount(), 6);
        d.CfgUsaConsultaLIKE = false;
        // With LIKE off the pattern is anchored at the start: "12*5" becomes '12%5%', which finds
        // "12 TORNILLOS 5MM".
        d.CmbSearch[0]->setEditText(QStringLiteral("12*5"));
        d.CmbSearch_KeyDown(0, 116, 0);
        EXPECT_THAT(d.sql, testing::HasSubstr("DESCRIPCION like '12%5%' ORDER BY"));
        ASSERT_EQ(d.ListView1->topLevelItemCount(), 1);
        d.CfgUsaConsultaLIKE = true;
        d.CmbSearch[1]->setEditText(QStringLiteral("9"));
        // Adds to the previous search instead of replacing it. Descriptions like '12%5%' leave
        // article 5, whose code has no 9, so no row remains until `CmdNueva_Click` returns to the
        // original statement.
        d.CmbSearch_KeyDown(1, 116, 0);
        EXPECT_THAT(d.sql, testing::HasSubstr("and IDARTICULO like '%9%' ORDER BY"));
        EXPECT_EQ(d.ListView1->topLevelItemCount(), 0);
        d.CmdNueva_Click();
        EXPECT_EQ(d.SentenciaOriginal, primera);
        EXPECT_THAT(d.sql, testing::Not(testing::HasSubstr("like")));
        EXPECT_EQ(d.ListView1->topLevelItemCount(), 6);

        // A typed apostrophe is part of the pattern; F5 from the keyboard.
        d.CmbSearch[0]->setEditText(QStringLiteral("d'or"));
        // The key goes to the combo's inner line edit, where the focus is when a user types. The
        // apostrophe is doubled in the statement, so it does not end the SQL text.
        QTest::keyClick(d.CmbSearch[0]->lineEdit(), Qt::Key_F5);
        EXPECT_THAT(d.sql, testing::HasSubstr("DESCRIPCION like '%d''or%'"));
        ASSERT_EQ(d.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(T(d.ListView1->topLevelItem(0), 0), "Tuerca d'Or");
        d.CmdCancelar_Click();
    });
}

TEST_F(DialogoLista, OrdenPorEncabezadoYPorFecha) {
    // Inserted as March, January, February, so that neither the order of insertion nor that of the
    // codes A, B, C equals the order by date.
    Ejecuta("INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES "
            "('2026-03-02T10:00:00', 'A', 'TUERCA 1/4', 'demo')");
    Ejecuta("INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES "
            "('2026-01-15T09:30:00', 'B', 'TUERCA 3/8', 'demo')");
    Ejecuta("INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES "
            "('2026-02-20T18:00:00', 'C', 'CLAVO 2', 'demo')");
    Lib_FrmCons3 d;
    d.sql = "SELECT Descripcion, FechaHora, IdArticulo FROM V_MV_FALTANTES";
    // With this set, the list sorts its own rows instead of keeping the order of the statement, so
    // CLAVO 2 comes to the top.
    d.OrdenarPorLwv = true;
    d.Form_Load();
    EXPECT_TRUE(d.Ordenada());
    EXPECT_EQ(T(d.ListView1->topLevelItem(0), 0), "CLAVO 2");
    // Each header click flips the order: first descending, then ascending.
    d.ListView1_ColumnClick(3);
    EXPECT_TRUE(d.OrdenDescendente());
    EXPECT_EQ(T(d.ListView1->topLevelItem(0), 2), "C");
    d.ListView1_ColumnClick(3);
    EXPECT_FALSE(d.OrdenDescendente());
    EXPECT_EQ(T(d.ListView1->topLevelItem(0), 2), "A");

    // A date column re-reads the rows ordered by it; the statement stays as it was.
    const std::string antes = d.sql;
    // Sorting by date leaves the list's own sorting off, since that would undo the order in which
    // the rows were read. B (January) comes first, then C (February), then A (March).
    d.ListView1_ColumnClick(2);
    EXPECT_FALSE(d.OrdenarPorLwv);
    EXPECT_EQ(T(d.ListView1->topLevelItem(0), 0), "TUERCA 3/8");
    EXPECT_EQ(T(d.ListView1->topLevelItem(2), 0), "TUERCA 1/4");
    EXPECT_EQ(d.sql, antes);
    // The next F5 puts its condition before the ordering.
    d.CmbSearch[0]->setEditText(QStringLiteral("tuer"));
    d.CfgUsaConsultaLIKE = true;
    d.CmbSearch_KeyDown(0, 116, 0);
    // The ordering by date was not in `sql` after the click, yet the search keeps it: the
    // statement now carries both the new condition and the "order by".
    EXPECT_EQ(d.sql, "SELECT Descripcion, FechaHora, IdArticulo FROM V_MV_FALTANTES  where Descripcion like '%tuer%'  order by "
                     "FechaHora ");
    ASSERT_EQ(d.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(T(d.ListView1->topLevelItem(0), 0), "TUERCA 3/8");
}

TEST_F(DialogoLista, CantidadesYTeclasDeLaLista) {
    Lib_FrmCons3 d;
    // The quantity column is recognised by its name, asterisks included, and the brackets let SQL
    // accept that name.
    d.sql = "SELECT CodigoEstado, Descripcion, '0' AS [**Cantidad**] FROM V_TA_STATUS ORDER BY CodigoEstado";
    d.CheckBoxes = true;
    d.UsaCantidades = true;
    d.Form_Load();
    // Case and outer blanks are ignored when a column is looked up by name.
    ASSERT_EQ(d.IndiceColumna(" **cantidad** "), 3);
    QTreeWidgetItem* fila = d.ListView1->topLevelItem(0);
    d.ListView1->setCurrentItem(fila);
    // Half a unit, so that Delete has less than one to take away: the quantity must end at 0.00
    // and not below it, and the mark goes with it.
    fila->setText(2, QStringLiteral("0.5"));
    fila->setCheckState(0, Qt::Checked);
    d.ListView1_KeyDown(ui::vbKey::Delete, 0);
    EXPECT_EQ(T(fila, 2), "0.00");
    EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
    fila->setText(2, QStringLiteral("2"));
    // Without Shift, Insert adds one, 2 giving 3.0, and ticks the row.
    d.ListView1_KeyDown(ui::vbKey::Insert, 0);
    EXPECT_EQ(T(fila, 2), "3.0");
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
    // The answer is queued before the key because the prompt opens while the key is being handled.
    // The last argument 1 is Shift, which makes Insert ask for the quantity instead of adding one.
    op_.AnswerInputBox("7.25").Title("Carga de Datos").Text("Ingrese la Cantidad del Articulo...");
    d.ListView1_KeyDown(ui::vbKey::Insert, 1);
    EXPECT_EQ(T(fila, 2), "7.25");
    // Cancelling the prompt sets the quantity to 0.00; it does not keep the 7.25.
    op_.CancelInputBox();
    d.ListView1_KeyDown(ui::vbKey::Insert, 1);
    EXPECT_EQ(T(fila, 2), "0.00");
    // The first prompt offered the quantity of that moment, 3.0, written with two decimals.
    EXPECT_EQ(op_.Asked().front().defaultText, "3.00");
    d.ListView1_KeyDown(ui::vbKey::Space, 0);  // toggles the check mark
    EXPECT_EQ(fila->checkState(0), Qt::Unchecked);

    // Typing in the list goes to the search box last used: letters, keypad
    // digits, Backspace deleting.
    d.CmbSearch_GotFocus(1);
    d.ListView1_KeyDown('P', 0);
    // Keypad keys have codes of their own, different from the characters '0' to '9', and have to
    // be translated before they are added to the text.
    d.ListView1_KeyDown(ui::vbKey::Numpad0 + 1, 0);
    d.ListView1_KeyDown(ui::vbKey::Numpad0 + 7, 0);
    EXPECT_EQ(Caja(d, 1), "P17");
    d.ListView1_KeyDown(ui::vbKey::Back, 0);
    EXPECT_EQ(Caja(d, 1), "P1");
    d.CmbSearch[1]->setEditText(QStringLiteral("d"));
    d.ListView1_KeyDown('E', 0);
    EXPECT_EQ(Caja(d, 1), "dE");
    // Text typed from the list runs the incremental find too, and "dE" matches DESPACHADO whatever
    // the case.
    EXPECT_EQ(T(d.ListView1->currentItem(), 1), "DESPACHADO");
}

TEST_F(DialogoLista, FaltanteDeStockConF12) {
    // The shortage report is stored under this user, which is checked at the end.
    database::gDBPrincipal().gUsuario = "demo";
    auto motor = Motor();
    op_.OnModal("Lib_FrmCons3", [&](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        EXPECT_TRUE(d.ConsultaDeArticulos);
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(5));
        QTest::keyClick(d.ListView1, Qt::Key_F12);  // seen by the window before the list
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));
        // Returns true because the key belongs to the dialog here, whether or not the user then
        // confirms the report.
        EXPECT_TRUE(d.Form_KeyDown(123, 0));  // answered No
        d.CmdCancelar_Click();
        return d.result();
    });
    // The two answers are used in the order they are queued: Yes for article 7, No for the first
    // row. Queuing them after the script is in time, as the script does not run until
    // `ConsultaSearch` opens the dialog.
    op_.AnswerMsgBox(ui::vbYes)
        .Text("Desea informar el articulo 7 Tuerca d'Or\ncomo un faltante de stock?")
        .Title("Atención!")
        .Style(ui::vbYesNo + ui::vbQuestion);
    op_.AnswerMsgBox(ui::vbNo);
    std::string campo, where;
    motor->ConsultaSearch("SELECT IdArticulo, Descripcion FROM Quendaril ORDER BY IDARTICULO", nullptr, "", campo, where);
    ado::Recordset rs;
    rs.Open("SELECT FechaHora, IdArticulo, Descripcion, Usuario FROM V_MV_FALTANTES", directa_);
    ASSERT_FALSE(rs.Eof());
    // The question shows the bare 7, but the code is stored padded to 25 characters, as in the
    // article table.
    EXPECT_EQ(rs("IdArticulo").GetValue().ToString(), std::string(24, ' ') + "7");
    EXPECT_EQ(rs("Descripcion").GetValue().ToString(), "Tuerca d'Or");
    EXPECT_EQ(rs("Usuario").GetValue().ToString(), "demo");
    EXPECT_FALSE(rs("FechaHora").GetValue().IsNull());
    rs.MoveNext();
    // One row in all: answering No wrote nothing.
    EXPECT_TRUE(rs.Eof());

    // Outside an article lookup F12 is no key of the dialog.
    Lib_FrmCons3 d;
    d.sql = "SELECT CodigoEstado, Descripcion FROM V_TA_STATUS";
    d.Form_Load();
    d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));
    EXPECT_FALSE(d.Form_KeyDown(123, 0));
}

TEST_F(DialogoLista, AnchosGuardadosYFoto) {
    {
        // Binary mode keeps the line ends exactly as written, which the comparison of the whole
        // file at the end relies on.
        std::ofstream f(carpeta_.file("consultaslen.bvo"), std::ios::binary);
        // The second table is in lower case on purpose: the lookup asks for V_TA_STATUS and must
        // still find its widths.
        f << "\"V_TA_RUBROS\",\"1500|3000|\"\r\n\"v_ta_status\",\"1500|3000|\"\r\n";
    }
    auto motor = Motor();
    Consulta(*motor, "V_TA_STATUS", [&](Lib_FrmCons3& d) {
        // Two widths for three columns: the third keeps its own.
        EXPECT_EQ(d.AnchoColumna(1), 1500);
        EXPECT_EQ(d.AnchoColumna(2), 3000);
        EXPECT_EQ(d.AnchoColumna(3), ui::PixelsToTwips(AnchoX(d, 4)));
        // The box over the second column starts where the first ends: 1500 twips are 100 pixels at
        // 15 twips each.
        EXPECT_EQ(d.CmbSearch[1]->x(), d.ListView1->x() + 100);
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));

        const QString carpeta = testsupport::CarpetaDeFotos();
        EXPECT_TRUE(d.grab().toImage().save(carpeta + "Lib_FrmCons3.png", "PNG"));

        // Saving the widths at unload rewrites the table's line last.
        d.GrabarCfg = true;
        // With a second argument `AnchoColumna` sets the width instead of returning it. It has to
        // happen before accepting, since the widths are written as the dialog closes.
        d.AnchoColumna(3, 900);
        d.CmdAceptar_Click();
    });
    EXPECT_EQ(motor->ValorDevuelto, "");  // no returned column asked for
    std::ifstream f(carpeta_.file("consultaslen.bvo"), std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The old lower-case line is replaced, not kept beside the new one, and now has three widths
    // under the name the lookup used. The line of the other table is unchanged.
    EXPECT_EQ(texto, "\"V_TA_RUBROS\",\"1500|3000|\"\r\n\"V_TA_STATUS\",\"1500|3000|900|\"\r\n");
}

}  // namespace
