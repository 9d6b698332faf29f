// BvDbGrid over the demo database: the item window's settings, paging against
// ORDER BY with LIMIT/OFFSET, the page list, ordinals and totals, the final
// totals row, a refused page statement, the look, the stored form, MaxRecords
// on both back ends, and a picture of the grid in the build folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/grid_fixture.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/formatting.h"

namespace controls::pagedgrid {
// Forwards to PintarFila so that a test can paint one row directly. It has to stay in the grid's
// own namespace, outside the anonymous one below: there the name has external linkage and the
// grid's class can refer to it.
struct BvDbGridPrueba {
    static void PintarFila(BvDbGrid& g, int f) { g.PintarFila(f); }
};
}  // namespace controls::pagedgrid

namespace {

using controls::pagedgrid::BvDbGrid;
using platform::ui::ColorRGB;
namespace ui = platform::ui;

// The doubled space and the trailing space matter: TablaOrigen() is expected to keep the inner
// spacing, and sql() to return this text with two more spaces. There is no ORDER BY, so pages of
// this statement follow the primary key.
const char* const kVista = "SELECT * FROM vt_pl_articulos  with(nolock) ";

// Adds to the base fixture a record of the PaginaCargada signals and two readers: Columna for what
// the grid shows, Consulta for what the database holds. Comparing the two keeps expected values
// independent of the grid's own paging.
class Grilla : public pagedgridtest::ConGrilla {
protected:
    // The base SetUp runs first and the signal is connected before a test loads anything, so page
    // 1 of the first load is recorded as well.
    void SetUp() override {
        ConGrilla::SetUp();
        QObject::connect(g.get(), &BvDbGrid::PaginaCargada, [this](long& p) { paginas.push_back(p); });
    }

    // Starts at row 1 because row 0 holds the titles. A totals row, when there is one, is included
    // as the last element.
    std::vector<std::string> Columna(int c) const {
        std::vector<std::string> r;
        for (int f = 1; f < g->MsFlexGrid->Rows(); ++f) r.push_back(g->MsFlexGrid->TextMatrix(f, c));
        return r;
    }

    // Runs the statement on the fixture's direct connection, not through the grid, and keeps only
    // the first column of each record as text. An empty result gives an empty vector.
    std::vector<std::string> Consulta(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs(0L).GetValue().AsText());
        return r;
    }

    // Page numbers in the order they were signalled. Tests clear it before a step when earlier
    // loads must not count.
    std::vector<long> paginas;
};

// The settings are made before LoadBvDBGrid, as a host window would. The page size of 5000 exceeds
// the demo articles, so a single page holds them all and can be compared with the whole table.
TEST_F(Grilla, AjustesDeLaVentanaDeArticulos) {
    g->SetPrimaryKey("Articulo");
    g->SetPageSize(5000L);
    g->Setsql(kVista);
    g->pColorIntercalado = true;
    g->SetColumnas(true);
    std::vector<std::string> abiertos;
    QObject::connect(g.get(), &BvDbGrid::MsFlexGridDblClick,
                     [&] { abiertos.push_back(g->MsFlexGrid->TextMatrix(g->MsFlexGrid->Row(), 1)); });
    g->LoadBvDBGrid();

    const auto codigos = Consulta("SELECT IDARTICULO FROM Quendaril ORDER BY IDARTICULO");
    auto& f = *g->MsFlexGrid;
    ASSERT_EQ(f.Rows(), static_cast<int>(codigos.size()) + 1);
    std::vector<std::string> titulos;
    for (int c = 0; c < f.Cols(); ++c) titulos.push_back(f.TextMatrix(0, c));
    EXPECT_THAT(titulos, testing::ElementsAre("", "Articulo", "Descripcion", "Rubro", "Familia", "Unidad", "Costo",
                                              "FhAlta", "FhUltimoCosto"));
    EXPECT_EQ(Columna(1), codigos);
    EXPECT_EQ(f.TextMatrix(1, 0), "1");
    EXPECT_EQ(f.TextMatrix(f.Rows() - 1, 0), std::to_string(codigos.size()));
    EXPECT_EQ(f.TextMatrix(1, 2), "MARTILLO CARPINTERO 25MM MANGO MADERA");
    EXPECT_EQ(f.TextMatrix(1, 7), "04/03/2019");  // CONVERT(..., 103)
    // shading of the second, fourth... rows; the look of the rest
    EXPECT_EQ(f.ColorDeCelda(2, 1), ui::vbButtonFace);
    EXPECT_EQ(f.ColorDeCelda(3, 1), ColorRGB(250, 250, 250));
    EXPECT_EQ(f.ColorDeCelda(0, 1), ColorRGB(230, 230, 230));
    EXPECT_TRUE(f.NegritaDeCelda(0, 1));
    EXPECT_EQ(f.BackColorSel(), ColorRGB(200, 220, 255));
    EXPECT_EQ(f.FocusRect(), 0);
    EXPECT_EQ(f.RowHeightMin(), 300);
    EXPECT_EQ(g->lblPaginas->text().toStdString(), " Página 1 de 1");
    EXPECT_EQ(g->LblTotalReg->text().toStdString(), "Total Reg: " + std::to_string(codigos.size()));
    EXPECT_EQ(g->TablaOrigen(), "vt_pl_articulos  with(nolock)");
    EXPECT_EQ(g->sql(), std::string(kVista) + "  ");
    EXPECT_TRUE(g->cmdColumnas->isVisibleTo(g.get()));
    EXPECT_THAT(paginas, testing::ElementsAre(1));  // once, after the count
    EXPECT_EQ(g->TotalRegistros(), static_cast<long>(codigos.size()));
    EXPECT_EQ(g->FilasLeidas(), static_cast<long>(codigos.size()) + 2);  // probe row, page, count row

    // A double click on the fifth row: the host opens that article.
    QApplication::processEvents();
    // Pending events are handled first so that the layout is settled and visualRect gives the
    // cell's real place. Model row 0 is the title row, so row 5 is the fifth article, codigos[4].
    const QRect celda = f.visualRect(f.model()->index(5, 2));
    // The plain click goes first, as in a real double click, so the cell has already been pressed
    // when the double click arrives. The handler then reads the article from the grid's current
    // row.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_THAT(abiertos, testing::ElementsAre(codigos[4]));

    const QString carpeta = QStringLiteral(QUENDARIL_BUILD_DIR) + "/screenshots/";
    // QImage::save does not create folders, so without this the picture would fail on a fresh
    // build.
    QDir().mkpath(carpeta);
    EXPECT_TRUE(g->grab().toImage().save(carpeta + "BvDbGrid.png", "PNG"));
}

// With 23 articles at 5 per page there are five pages, the last with three rows. The order by
// description differs from the order by key, so a page cut from the wrong order shows up.
TEST_F(Grilla, LasPaginasSonLasDeOrderByConLimitYOffset) {
    Articulos(23);
    // With the host's ORDER BY, and without one (the pages then follow the key).
    for (const std::string& orden : {std::string(" ORDER BY Descripcion"), std::string()}) {
        paginas.clear();
        Carga("SELECT * FROM vt_pl_articulos WHERE Descripcion LIKE 'PRUEBA%'" + orden, 5);
        const auto todos = Consulta("SELECT IDARTICULO FROM Quendaril WHERE DESCRIPCION LIKE 'PRUEBA%' ORDER BY " +
                                    std::string(orden.empty() ? "IDARTICULO" : "DESCRIPCION"));
        ASSERT_EQ(g->UltimaPagina(), 5);
        std::vector<std::string> leidos;
        for (long p = 1; p <= 5; ++p) {
            g->CargarPagina(p);
            // Page p covers positions (p - 1) * 5 up to, not including, p * 5. Page 5 would end at
            // 25, so the end is capped at 23 and the slice is 20 to 22.
            const std::vector<std::string> esperada(todos.begin() + (p - 1) * 5,
                                                    todos.begin() + std::min<long>(p * 5, 23));
            EXPECT_EQ(Columna(1), esperada) << "pagina " << p << orden;
            // Ordinals run on across pages: the first row of page 3 is numbered 11.
            EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 0), std::to_string((p - 1) * 5 + 1));
            EXPECT_EQ(g->lblPaginas->text().toStdString(), " Página " + std::to_string(p) + " de 5");
        }
        // The load already signalled page 1, and the loop asks for page 1 again, yet a single 1 is
        // expected: asking for the page on display raises no second signal.
        EXPECT_THAT(paginas, testing::ElementsAre(1, 2, 3, 4, 5));
    }
}

TEST_F(Grilla, ListaDePaginas) {
    Articulos(201);
    // LIKE 'P%' also matches two demo articles, so they are excluded by name. That leaves exactly
    // the 201 generated ones, one more than two pages of 100.
    const std::string base = "SELECT * FROM vt_pl_articulos WHERE Articulo LIKE 'P%' AND Articulo <> 'PEBD-FILM' "
                             "AND Articulo <> 'PINT-LAT20'";
    // The cases sit on the rounding edges: 0 rows still give one page, 200 rows give exactly two,
    // and 201 need a third.
    struct {
        std::string condicion;
        long porPagina;
        int entradas;
    } casos[] = {{" AND 1 = 0", 100, 1}, {" AND Articulo <> 'P0201'", 100, 2}, {"", 100, 3}};
    for (const auto& c : casos) {
        Carga(base + c.condicion, c.porPagina);
        EXPECT_EQ(g->cboPagSelect->count(), c.entradas) << c.condicion;
        EXPECT_EQ(g->lblPaginas->text().toStdString(), " Página 1 de " + std::to_string(c.entradas));
    }
    // Empty result: header and one empty row.
    Carga(base + " AND 1 = 0", 100);
    EXPECT_EQ(g->MsFlexGrid->Rows(), 2);
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 1), "Articulo");
    EXPECT_EQ(g->LblTotalReg->text().toStdString(), "Total Reg: 1");

    // 10 -> 100 rows per page while on page 15 of 20: no new count.
    Carga(base + " AND Articulo <> 'P0201'", 10);
    ASSERT_EQ(g->UltimaPagina(), 20);
    g->CargarPagina(15);
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 0), "141");
    // FilasLeidas is a running total, so only the difference across the next step tells what that
    // step read.
    const long antes = g->FilasLeidas();
    g->SetPageSize(100L);
    g->CargarPaginas();
    EXPECT_EQ(g->cboPagSelect->count(), 2);
    // Page 15 does not exist in a list of two. The grid ends on page 2, rows 101 to 200, which
    // also holds row 141, the first one shown before the change.
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->lblPaginas->text().toStdString(), " Página 2 de 2");
    EXPECT_EQ(g->FilasLeidas() - antes, 100);  // the page alone
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 0), "101");
    // page 3 of 100 per page numbers from 201
    Carga(base, 100);
    g->CargarPagina(3);
    EXPECT_EQ(Columna(0), std::vector<std::string>{"201"});
    EXPECT_EQ(g->MsFlexGrid->ColWidth(0), g->AnchoTexto("XXXX"));
    // a page button whose test fails does nothing
    const long leidas = g->FilasLeidas();
    // Page 3 is the last, so neither button has anywhere to go. An unchanged row counter shows
    // that no statement was sent.
    g->cmdSiguiente_Click();
    g->cmdUltimo_Click();
    EXPECT_EQ(g->FilasLeidas(), leidas);
}

// Repeats the page totals under two regional settings, since the total is formatted text. The
// field list must be set before the load, because loading is what adds the totals row.
TEST_F(Grilla, TotalesDePaginaEnAmbasConfiguraciones) {
    for (const auto& regional : {platform::Regional::EsAR(), platform::Regional::C()}) {
        platform::RegionalGuard guardia(regional);
        paginas.clear();
        g->pCamposTotalizar = "Costo,NoHay";
        Carga("SELECT Articulo, Costo FROM vt_pl_articulos WHERE Articulo IN ('CEM-40', 'PINT-LAT20', 'TAL-IMP13') "
              "ORDER BY Articulo",
              100);
        auto& f = *g->MsFlexGrid;
        // One title row, three articles and one totals row.
        ASSERT_EQ(f.Rows(), 5) << regional.nombre;
        const auto costos = Consulta("SELECT COSTO FROM Quendaril WHERE IDARTICULO IN ('CEM-40', 'PINT-LAT20', "
                                     "'TAL-IMP13') ORDER BY IDARTICULO");
        ado::Currency suma;
        for (const auto& c : costos) suma += *ado::Currency::Parse(c);
        const std::string total = session::FmtMoneda(suma, 2, true);
        // The cell is padded to 15 characters, checked on the next line, so the padding is trimmed
        // before comparing the figure.
        EXPECT_EQ(platform::text::Trim(f.TextMatrix(4, 2)), total) << regional.nombre;
        EXPECT_EQ(f.TextMatrix(4, 2).size(), 15u);
        EXPECT_EQ(f.ColorDeCelda(4, 2), 0x0000FFFF);
        // the title that names no column got no total: the ordinals stand
        EXPECT_EQ(Columna(0), (std::vector<std::string>{"1", "2", "3", ""}));
        // The label counts the totals row too: three articles plus one.
        EXPECT_EQ(g->LblTotalReg->text().toStdString(), "Total Reg: 4");
    }
}

// The final totals row over a hand-filled page.
TEST_F(Grilla, TotalizadorFinal) {
    platform::RegionalGuard guardia(platform::Regional::EsAR());
    // Operands are taken in the order of the sum list, not of the columns: "Haber,Debe" with "-"
    // is 2000 - 1500,25 = 499,75. An empty operator adds, giving 3500,25, and an empty result
    // title means column 2. Division gives 1,333..., shown as 1,33. The caption goes in the column
    // left of the result, but to its right when the result is in column 1.
    struct {
        const char* nombre;
        std::string sum, op, columna;
        std::vector<std::string> titulos;
        std::string resultado;
        int colResultado, colLeyenda;
    } casos[] = {
        {"Haber menos Debe, en el orden de los titulos", "Haber,Debe", "-", "Importe",
         {"", "Articulo", "Debe", "Haber", "Importe"}, "499,75", 4, 3},
        {"suma por defecto en la columna 2", "Debe,Haber", "", "", {"", "Articulo", "Debe", "Haber", "Importe"},
         "3500,25", 2, 1},
        {"division", "Haber,Debe", "/", "Importe", {"", "Articulo", "Debe", "Haber", "Importe"}, "1,33", 4, 3},
        {"operador desconocido deja el primer valor", "Debe,Haber", "%", "Articulo",
         {"", "Articulo", "Debe", "Haber", "Importe"}, "1500,25", 1, 2},
    };
    for (const auto& c : casos) {
        auto& f = *g->MsFlexGrid;
        // Fill takes rows, columns and then the cells row by row. Refilling returns the grid to
        // two rows, dropping the totals row added by the previous case.
        f.Fill(2, 5, {"", "Articulo", "Debe", "Haber", "Importe", "1", "A1", "1500,25", "2000", "9"});
        g->gCamposSum = c.sum;
        g->gOperacion = c.op;
        g->gColumnaTotalF = c.columna;
        // An empty caption and a zero colour ask for the defaults. Both are reset in each pass
        // because TotalizadorFinal stores the default caption back in gLeyendaTot.
        g->gLeyendaTot.clear();
        g->gColorTot = 0;
        g->TotalizadorFinal();
        ASSERT_EQ(f.Rows(), 3) << c.nombre;
        EXPECT_EQ(f.TextMatrix(2, c.colResultado), c.resultado) << c.nombre;
        EXPECT_EQ(f.TextMatrix(2, c.colLeyenda), "Saldo") << c.nombre;
        EXPECT_EQ(f.ColorDeCelda(2, c.colResultado), 0xFFFF00) << c.nombre;
    }
    EXPECT_EQ(g->gLeyendaTot, "Saldo");
    // No title names a column: no row and no message.
    auto& f = *g->MsFlexGrid;
    f.Fill(2, 3, {"", "A", "B", "1", "2", "3"});
    g->gCamposSum = "Nada";
    g->TotalizadorFinal();
    EXPECT_EQ(f.Rows(), 2);
    // Both lists empty: the column titled "Importe".
    f.Fill(2, 4, {"", "Articulo", "Importe", "Otro", "1", "X", "12,5", "7"});
    // gOperacion still holds "%" from the last case, which does not matter here: there is one
    // value and nothing to combine it with. The result gets two decimals, so 12,5 becomes 12,50.
    g->gCamposSum.clear();
    g->pCamposTotalizar.clear();
    g->gColumnaTotalF = "Importe";
    g->TotalizadorFinal();
    EXPECT_EQ(f.TextMatrix(2, 2), "12,50");
    EXPECT_EQ(f.TextMatrix(2, 1), "Saldo");
}

// When the chosen column list is refused, the grid falls back to the host's statement as it
// stands: every column and every row, with the page size of 5 not applied, and page 1 signalled
// once.
TEST_F(Grilla, UnaColumnaQueLaVistaNoTieneMuestraLaSentenciaEntera) {
    const auto codigos = Consulta("SELECT IDARTICULO FROM Quendaril ORDER BY IDARTICULO");
    // The answer is set before the load, because the message box comes up during it.
    op_.AnswerMsgBox(ui::vbIgnore).TextContains("NoExiste");
    g->SetCamposSel("Articulo, NoExiste");
    Carga(kVista, 5);
    EXPECT_EQ(g->UltimaSentencia(), std::string(kVista) + "  ");
    EXPECT_EQ(g->MsFlexGrid->Rows(), static_cast<int>(codigos.size()) + 1);
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 8), "FhUltimoCosto");
    EXPECT_THAT(paginas, testing::ElementsAre(1));
}

// The statement ends in a dangling "+", so the database refuses it. Setsql does not touch the rows
// on display; CargarGrid runs the statement, and on refusal keeps the old rows and signals no
// page.
TEST_F(Grilla, UnaSentenciaRechazadaDejaLaPaginaAnterior) {
    Carga(kVista, 5);
    const std::vector<std::string> antes = Columna(1);
    paginas.clear();
    op_.AnswerMsgBox(ui::vbIgnore);
    g->Setsql("SELECT * FROM vt_pl_articulos WHERE Costo = 1 +");
    g->CargarGrid();
    EXPECT_EQ(Columna(1), antes);
    EXPECT_THAT(paginas, testing::IsEmpty());
}

TEST_F(Grilla, UnAliasDeUnaFuncionPagina) {
    Articulos(12);
    Carga("SELECT UPPER(Descripcion) AS Nombre, Articulo FROM vt_pl_articulos WHERE Articulo LIKE 'P0%' "
          "ORDER BY Articulo",
          5);
    // EquiCampo turns a title back into the expression behind it.
    EXPECT_EQ(g->EquiCampo("[Nombre]", false), "UPPER(Descripcion)");
    EXPECT_THAT(g->UltimaSentencia(), testing::HasSubstr("UPPER(Descripcion) as [Nombre]"));
    g->CargarPagina(3);
    // Codes come back padded to 25 characters: five of code and these 20 blanks. Page 3 of 12 rows
    // at 5 per page holds rows 11 and 12.
    const std::string blancos(20, ' ');
    EXPECT_EQ(Columna(2), (std::vector<std::string>{"P0011" + blancos, "P0012" + blancos}));
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"PRUEBA 9989", "PRUEBA 9988"}));
    auto& f = *g->MsFlexGrid;
    // The title lookup ignores case and surrounding blanks. A title not found returns Cols(), one
    // past the last column, so callers must test against that and not against -1.
    EXPECT_EQ(g->IndexColGrid(" nombre ", f), 1);
    EXPECT_EQ(g->IndexColGrid("Otro", f), f.Cols());
}

TEST_F(Grilla, OrdenarPorUnaColumnaCuyoTituloTieneCorchetes) {
    // A column named "Precio [US$]" and an alias "Cod]igo": the sort names
    // each as one bracketed identifier.
    Ejecuta("CREATE TABLE GR_CORCHETES (ID int NOT NULL, [Precio [US$]]] money NULL, Nombre varchar(20) NULL)");
    // The prices (i * 3) % 7 are 3, 6, 2, 5, 1, 4, 0: all different and not in key order, so
    // sorting by price cannot be mistaken for sorting by ID. The names run down from N9 to N3.
    for (int i = 1; i <= 7; ++i)
        Ejecuta("INSERT INTO GR_CORCHETES VALUES (" + std::to_string(i) + ", " + std::to_string((i * 3) % 7) +
                ", 'N" + std::to_string(10 - i) + "')");
    Carga("SELECT * FROM GR_CORCHETES", 3, "ID");
    ASSERT_EQ(g->MsFlexGrid->TextMatrix(0, 2), "Precio [US$]");
    // The sort buttons act on the grid's current column, so it has to be chosen before the click.
    g->MsFlexGrid->SetCol(2);
    paginas.clear();
    g->ImgOrdenDesc_Click();
    EXPECT_EQ(g->OrderBy(), " Order by [Precio [US$]]] Desc ");
    EXPECT_THAT(paginas, testing::ElementsAre(1));
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"2", "4", "6"}));  // prices 6, 5, 4

    Carga("SELECT ID, Nombre AS [Cod]]igo] FROM GR_CORCHETES", 3, "ID");
    ASSERT_EQ(g->MsFlexGrid->TextMatrix(0, 2), "Cod]igo");
    g->MsFlexGrid->SetCol(2);
    g->ImgOrdenAsc_Click();
    // The sort names the source column Nombre, not the alias shown in the title.
    EXPECT_EQ(g->OrderBy(), " Order by [Nombre] Asc ");
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"7", "6", "5"}));  // N3, N4, N5
}

// For a join the grid itself switches off the column chooser and hides sorting, even though
// SetColumnas(true) was asked for before the load.
TEST_F(Grilla, UnJoinSeMuestraEnteroSinOrdenNiColumnas) {
    g->SetColumnas(true);
    Carga("SELECT a.IDARTICULO, f.DESCRIPCION FROM Quendaril a JOIN V_TA_FAMILIAS f ON f.IDFAMILIA = a.IDFAMILIA",
          5, "IDARTICULO");
    EXPECT_FALSE(g->Columnas());
    EXPECT_TRUE(g->OcultarOrdenar());
    EXPECT_FALSE(g->cmdColumnas->isVisibleTo(g.get()));
    const long total = g->TotalRegistros();
    EXPECT_EQ(g->MsFlexGrid->Rows(), total + 1);  // every row, on page 1
    // Adding 4 before dividing by 5 rounds up: 11 rows would give 3 entries.
    EXPECT_EQ(g->cboPagSelect->count(), (total + 4) / 5);
}

TEST_F(Grilla, PintarFilaYFormaGuardada) {
    auto& f = *g->MsFlexGrid;
    f.Fill(3, 1, {"", "", ""});
    controls::pagedgrid::BvDbGridPrueba::PintarFila(*g, 1);
    EXPECT_EQ(f.ColorDeCelda(1, 0), f.BackColorFixed());
    EXPECT_TRUE(f.Redraw());

    controls::PropertyBag vacia;
    // An empty bag yields the read defaults, among them a page size of 5. InitProperties below
    // sets its own values, 4000 and the key "ID", so the two sets of defaults must not be
    // confused.
    g->ReadProperties(vacia);
    EXPECT_EQ(g->PageSizeValor(), 5);
    EXPECT_TRUE(g->AnchoColFijo());
    EXPECT_FALSE(g->Columnas());
    EXPECT_EQ(g->MenuBuscar->actions()[1]->text().toStdString(), "» Buscar en todas las Páginas");
    EXPECT_EQ(g->MenuBuscar->actions()[0]->text().toStdString(), "Buscar en Página Actual");
    g->InitProperties();
    controls::PropertyBag bolsa;
    g->WriteProperties(bolsa);
    // These four names are left out of the stored form.
    for (const char* omitida : {"Find", "Order", "AlignCommandBar", "AlignFilterBar"})
        EXPECT_FALSE(bolsa.Contains(omitida)) << omitida;
    EXPECT_EQ(bolsa.ReadProperty("PageSize").ToInt(), 4000);
    EXPECT_EQ(bolsa.ReadProperty("PrimaryKey").ToString(), "ID");
}

TEST_F(Grilla, MaxRecordsEnAmbosMotores) {
    // The same demo database is opened through both connection strings, so the limit must behave
    // alike on each.
    for (const std::string& cadena : {db_.connectionString(), "Driver=SQLite3;Database=" + db_.path() + ";"}) {
        ado::Connection c;
        c.Open(cadena);
        ado::Recordset rs;
        // A client cursor fetches the rows at open, which makes RecordCount exact.
        rs.SetCursorLocation(ado::adUseClient);
        rs.SetMaxRecords(3);
        rs.Open("SELECT IDARTICULO FROM Quendaril ORDER BY IDARTICULO", c);
        EXPECT_EQ(rs.RecordCount(), 3) << cadena;
        // The limit cannot be changed while the recordset is open. It survives Close, and setting
        // it to 0 afterwards removes it for the next Open.
        EXPECT_THROW(rs.SetMaxRecords(0), ado::Error);
        rs.Close();
        EXPECT_EQ(rs.MaxRecords(), 3);
        rs.SetMaxRecords(0);
        rs.Open("SELECT IDARTICULO FROM Quendaril", c);
        EXPECT_GT(rs.RecordCount(), 3) << cadena;
    }
}

}  // namespace
