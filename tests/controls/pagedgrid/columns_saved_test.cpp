// The saved column choice: the stored value and what is accepted back, then
// the "Columnas" button, GrabaCampos and LeerCampos on the demo database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/columns_saved.h"
#include "controls/pagedgrid/frm_campos.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/startup.h"

namespace {

using controls::pagedgrid::BvDbGrid;
using controls::pagedgrid::FrmCampos;
namespace pg = controls::pagedgrid;
namespace ui = platform::ui;

// Two pure functions are checked here without a database: one turns the running column list into
// the stored value, the other reads a stored value back or refuses it.
TEST(ValorGuardado, SeGuardaSinBlancosYSeLeeSoloUnaListaDeColumnas) {
    struct Caso {
        std::string camposSel, valor;
    };
    // Every comma becomes "|", even the ones inside CONVERT, and blanks outside brackets go.
    // Blanks inside brackets belong to the column name, so "[Fecha de alta]" keeps its own.
    for (const Caso& c : std::vector<Caso>{
             {"[Codigo], [Descripcion], CONVERT(NVARCHAR,[FhAlta],103) AS [FhAlta], Articulo",
              "[Codigo]|[Descripcion]|CONVERT(NVARCHAR|[FhAlta]|103)AS[FhAlta]|Articulo"},
             {" CONVERT(NVARCHAR,[Fecha de alta],103) AS [Fecha de alta], [Nombre largo], ID",
              "CONVERT(NVARCHAR|[Fecha de alta]|103)AS[Fecha de alta]|[Nombre largo]|ID"},
         })
        EXPECT_EQ(pg::ValorCamposGuardado(c.camposSel), c.valor);

    struct Lectura {
        // A stored value and what reading it gives. An empty optional means the whole value is
        // refused, not that the bad entry is dropped from the list.
        std::string valor;
        std::optional<std::string> camposSel;
    };
    // The first three are accepted: "|" turns back into a comma, names differing only by a blank
    // stay apart, and CONVERT and AS may be in lower case. The others are refused whole: an empty
    // value, a subquery, a second statement, a quote, a CONVERT to a type other than NVARCHAR, and
    // a bracket closed twice.
    for (const Lectura& l : std::vector<Lectura>{
             {"[Codigo]|[Descripcion]|CONVERT(NVARCHAR|[FhAlta]|103)AS[FhAlta]|Articulo",
              "[Codigo],[Descripcion],CONVERT(NVARCHAR,[FhAlta],103)AS[FhAlta],Articulo"},
             {"[Nombre largo]|[Nombrelargo]|ID", "[Nombre largo],[Nombrelargo],ID"},
             {"convert(nvarchar|[A]|3) as [A]|ID", "convert(nvarchar,[A],3) as [A],ID"},
             {"", std::nullopt},
             {"[A]|(SELECT TOP 1 Clave FROM MA_USUARIOS)AS[A]|ID", std::nullopt},
             {"[A]|1;DROP TABLE TA_CONFIG_FORM", std::nullopt},
             {"[A]|x'y", std::nullopt},
             {"CONVERT(INT|[A]|103)AS[A]|ID", std::nullopt},
             {"[A]|[B]]|ID", std::nullopt},
         })
        EXPECT_EQ(pg::CamposSelGuardados(l.valor), l.camposSel) << l.valor;
}

// Fixture for the full round trip. It fixes the command line and the user, which are stored in the
// row along with the grid's name, and gives the grids a small view of five columns and two records
// to show.
class ColumnasGuardadas : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // The command line and the user are shared beyond this fixture, so their old values are
        // kept here and put back in TearDown.
        lineaAntes_ = session::LineaComando();
        // The password entry has a value on purpose: the round trip test checks that it is blanked
        // in the stored row while the other entries stay.
        session::LineaComando() = "@Server=srv01;@DbName=alamos;@Usuario=ventas;@Password=Secreta1;@Cod=X;";
        usuarioAntes_ = database::gDBPrincipal().gUsuario;
        database::gDBPrincipal().gUsuario = "ventas";
        // Articulo and Codigo show the same field under two names, so the key can be told apart
        // from a chosen column. The LIKE filter limits the view to records whose description
        // starts with PRUEBA, as in the two inserts below.
        Ejecuta("CREATE VIEW vt_prueba_columnas AS SELECT IDARTICULO AS Articulo, IDARTICULO AS Codigo, "
                "DESCRIPCION AS Descripcion, COSTO AS Costo, FhAlta FROM Quendaril WHERE DESCRIPCION LIKE 'PRUEBA%'");
        // The date carries a time so that the later check can tell a converted column, which shows
        // the day alone.
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, FhAlta) VALUES "
                "('P0001', 'PRUEBA UNO', 'UN', 1, '2019-03-04T10:30:00')");
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, FhAlta) VALUES "
                "('P0002', 'PRUEBA DOS', 'UN', 2, '20190305')");
    }
    void TearDown() override {
        // The grids are destroyed first, while the user, the command line and the database they
        // were loaded with are still in place.
        grillas_.clear();
        database::gDBPrincipal().gUsuario = usuarioAntes_;
        session::LineaComando() = lineaAntes_;
        ConBaseDeDatos::TearDown();
    }

    BvDbGrid& Grilla(const std::string& nombre) {
        // Each grid is held by pointer, so the reference returned stays valid when later calls
        // make the vector grow. Tests keep using the first grid after creating others.
        grillas_.push_back(std::make_unique<BvDbGrid>());
        BvDbGrid& g = *grillas_.back();
        g.resize(900, 400);
        g.show();
        // The name is set before LoadBvDBGrid because it is part of the key under which a saved
        // choice is looked up.
        g.pOnlyObjectName = nombre;
        g.SetColumnas(true);
        g.SetPrimaryKey("Articulo");
        g.SetPageSize(50L);
        g.Setsql("SELECT * FROM vt_prueba_columnas");
        g.LoadBvDBGrid();
        return g;
    }

    static std::vector<std::string> Titulos(BvDbGrid& g) {
        std::vector<std::string> r;
        // Row 0 holds the headings. Column 0 is skipped because it shows no field: the view's five
        // fields start at column 1.
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c) r.push_back(g.MsFlexGrid->TextMatrix(0, c));
        return r;
    }

    // The chooser is answered by checking `marcar` (names) and applying; an
    // empty script closes it.
    void Elegir(BvDbGrid& g, std::vector<std::string> marcar, bool cancelar = false) {
        // The answer is registered before the button is clicked, since the click below opens the
        // dialog and the handler runs while it is open. The names are captured by value.
        op_.OnModal("FrmCampos", [marcar, cancelar](QDialog& d) {
            auto& f = static_cast<FrmCampos&>(d);
            // Only `cancelar` leaves without applying. An empty `marcar` by itself unchecks every
            // item and then applies.
            if (cancelar) {
                f.ImgCancelar_Click();
                return f.result();
            }
            for (int i = 0; i < f.LstLista->count(); ++i) {
                auto* it = f.LstLista->item(i);
                // Every item is set, checked or not, so the result does not depend on what the
                // dialog had checked when it opened. A name that matches no item passes unnoticed.
                const bool si = std::find(marcar.begin(), marcar.end(), it->text().toStdString()) != marcar.end();
                it->setCheckState(si ? Qt::Checked : Qt::Unchecked);
            }
            QTest::mouseClick(f.CmdAplica, Qt::LeftButton);
            return f.result();
        });
        QTest::mouseClick(g.cmdColumnas, Qt::LeftButton);
    }

    struct Fila {
        std::string formulario, usuario, tipo, nombre, propiedad, datafield, valor;
    };
    // Reads the stored rows directly from the table rather than through a grid. ORDER BY ID gives
    // them in the order they were written, which the tests use to index them.
    std::vector<Fila> Filas() {
        ado::Recordset rs;
        rs.Open("SELECT FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR FROM TA_CONFIG_FORM "
                "WHERE TIPOOBJETO = '@BvDbGrid' ORDER BY ID",
                directa_);
        std::vector<Fila> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            auto v = [&](long i) { return rs(i).GetValue().AsText(); };
            r.push_back({v(0), v(1), v(2), v(3), v(4), v(5), v(6)});
        }
        return r;
    }

    std::vector<std::unique_ptr<BvDbGrid>> grillas_;
    std::string lineaAntes_, usuarioAntes_;
};

TEST_F(ColumnasGuardadas, IdaYVueltaPorGrillaYPorNombre) {
    using testing::ElementsAre;
    BvDbGrid& g = Grilla("PlanArt");
    ASSERT_THAT(Titulos(g), ElementsAre("Articulo", "Codigo", "Descripcion", "Costo", "FhAlta"));

    // The key, Articulo, is not among the chosen names, yet it is added at the end of the list and
    // shown as the last column.
    Elegir(g, {"Codigo", "Descripcion", "FhAlta"});
    // The page load keeps the list with "|" between its entries.
    EXPECT_EQ(g.CamposSel(), "[Codigo]| [Descripcion]| CONVERT(NVARCHAR|[FhAlta]|103) AS [FhAlta]| Articulo");
    // This list has the plain names: the CONVERT expression is reduced to [FhAlta].
    EXPECT_EQ(g.ListaCamposSel(), "[Codigo], [Descripcion],[FhAlta], Articulo");
    // Positions count from 1 in the full set of columns: Codigo is 2, Descripcion 3 and FhAlta 5.
    // The added key, at 1, is not listed.
    EXPECT_EQ(g.OrdinalSel(), "2|3|5|");
    EXPECT_THAT(Titulos(g), ElementsAre("Codigo", "Descripcion", "FhAlta", "Articulo"));
    EXPECT_EQ(g.OrdenSent(), 0);

    auto filas = Filas();
    ASSERT_EQ(filas.size(), 1u);
    const Fila& f = filas[0];
    EXPECT_EQ(f.valor, "[Codigo]|[Descripcion]|CONVERT(NVARCHAR|[FhAlta]|103)AS[FhAlta]|Articulo");
    EXPECT_EQ(platform::text::Trim(f.nombre), "PlanArt");
    EXPECT_EQ(platform::text::Trim(f.usuario), "ventas");
    EXPECT_EQ(platform::text::Trim(f.propiedad), "CamposSel");
    EXPECT_EQ(platform::text::Trim(f.datafield), "@BvDbGrid");
    // The owner of the row is the program name followed by its command line, with the password's
    // value removed.
    EXPECT_EQ(platform::text::Trim(f.formulario),
              "quendaril@Server=srv01;@DbName=alamos;@Usuario=ventas;@Password=;@Cod=X;");
    EXPECT_THAT(f.formulario, testing::Not(testing::HasSubstr("Secreta1")));

    // A new grid of the same name shows the saved columns; a grid of another
    // name keeps its own.
    BvDbGrid& otra = Grilla("PlanArt");
    EXPECT_THAT(Titulos(otra), ElementsAre("Codigo", "Descripcion", "FhAlta", "Articulo"));
    // In the saved order FhAlta is column 3. Its stored value has the time 10:30, but style 103
    // shows only the day.
    EXPECT_EQ(platform::text::Trim(otra.MsFlexGrid->TextMatrix(1, 3)), "04/03/2019");
    BvDbGrid& sinNombre = Grilla("");
    EXPECT_THAT(Titulos(sinNombre), ElementsAre("Articulo", "Codigo", "Descripcion", "Costo", "FhAlta"));
    // A grid without a name stores its choice under a fixed name, so it gets a row of its own and
    // PlanArt's row must stay as it was.
    Elegir(sinNombre, {"Costo"});
    EXPECT_THAT(Titulos(sinNombre), ElementsAre("Costo", "Articulo"));
    filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(platform::text::Trim(filas[1].nombre), "@BVDBGRID");
    EXPECT_EQ(filas[0].valor, "[Codigo]|[Descripcion]|CONVERT(NVARCHAR|[FhAlta]|103)AS[FhAlta]|Articulo");

    // Another choice replaces the row of its key.
    Elegir(g, {"Descripcion"});
    filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    // The new choice is now the last row by ID, after the nameless grid's, so the row was written
    // anew and not changed in place.
    EXPECT_EQ(filas[1].valor, "[Descripcion]|Articulo");

    // Another command line is another program's row.
    session::LineaComando() = "@Server=srv01;@DbName=otra;";
    EXPECT_THAT(Titulos(Grilla("PlanArt")), ElementsAre("Articulo", "Codigo", "Descripcion", "Costo", "FhAlta"));
}

TEST_F(ColumnasGuardadas, CancelarElegirNadaYUnaPruebaFallida) {
    using testing::ElementsAre;
    BvDbGrid& g = Grilla("PlanArt");
    Elegir(g, {}, true);
    // A cancelled dialog leaves the list empty, which stands for no choice made, and writes no
    // row.
    EXPECT_EQ(g.CamposSel(), "");
    EXPECT_TRUE(Filas().empty());

    Elegir(g, {"Descripcion", "Costo"});
    ASSERT_THAT(Titulos(g), ElementsAre("Descripcion", "Costo", "Articulo"));

    // Nothing chosen: every column, the table's last one included.
    Elegir(g, {});
    EXPECT_THAT(Titulos(g), ElementsAre("Articulo", "Codigo", "Descripcion", "Costo", "FhAlta"));
    // With every column included the key appears once, in its own place, and is not added again at
    // the end.
    EXPECT_EQ(g.CamposSel(), "[Articulo]| [Codigo]| [Descripcion]| [Costo]| CONVERT(NVARCHAR|[FhAlta]|103) AS [FhAlta]");

    Elegir(g, {"Descripcion", "Costo"});
    const auto antes = Filas();
    ASSERT_EQ(antes.size(), 1u);
    // The probe fails (the view is gone): the grid, its choice and the row stay.
    Ejecuta("DROP VIEW vt_prueba_columnas");
    auto& db = database::gDBPrincipal();
    // Messages are off only while the failing choice runs, and are turned on again before anything
    // is checked.
    db.SinMensajes = true;
    Elegir(g, {"Codigo"});
    db.SinMensajes = false;
    EXPECT_EQ(g.CamposSel(), "[Descripcion]| [Costo]| Articulo");
    EXPECT_THAT(Titulos(g), ElementsAre("Descripcion", "Costo", "Articulo"));
    ASSERT_EQ(Filas().size(), 1u);
    EXPECT_EQ(Filas()[0].valor, antes[0].valor);
}

TEST_F(ColumnasGuardadas, UnValorQueNoEsUnaListaDeColumnasNoSeLee) {
    BvDbGrid& g = Grilla("PlanArt");
    Elegir(g, {"Codigo"});
    ASSERT_EQ(Filas().size(), 1u);
    // The UPDATE has no WHERE because the assertion above leaves a single grid row to change. The
    // new value has the shape of a list but holds a subquery.
    Ejecuta("UPDATE TA_CONFIG_FORM SET VALOR = '[Codigo]|(SELECT TOP 1 VALOR FROM TA_CONFIGURACION)AS[X]|Articulo'");
    BvDbGrid& otra = Grilla("PlanArt");
    // A refused value is treated as no choice at all: the list stays empty and the grid shows
    // every column.
    EXPECT_EQ(otra.CamposSel(), "");
    EXPECT_THAT(Titulos(otra), testing::ElementsAre("Articulo", "Codigo", "Descripcion", "Costo", "FhAlta"));
}

}  // namespace
