// The data-sheet window over the demo database, its resize and its picture;
// the mouse-wheel class on a flex grid, a scroll bar and another widget.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/cls_mw.h"
#include "controls/pagedgrid/frm_planilla_datos.h"
#include "platform/ui/twips.h"
#include "session/config_fixture.h"
#include "support/pictures.h"

namespace {

using controls::pagedgrid::clsMW;
using controls::pagedgrid::frmPlanillaDatos;
namespace ui = platform::ui;

// Adds nothing to its base; it gives these tests a suite name of their own. Ejecuta and the
// scripted operator op_ are inherited.
class Planilla : public sessiontest::ConBaseDeDatos {};

TEST_F(Planilla, MuestraLaSentenciaDe2000FilasPorPaginaYSigueElTamano) {
    // One transaction around the inserts spares a separate commit for each of the 2100 rows.
    Ejecuta("BEGIN TRANSACTION");
    // 2100 rows overflow a page of 2000 by 100, just enough to need a second page.
    for (int i = 1; i <= 2100; ++i) {
        char cod[32];
        std::snprintf(cod, sizeof cod, "Q%05d", i);
        Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('") + cod +
                "', 'PLANILLA " + cod + "', 'UN', 1)");
    }
    Ejecuta("COMMIT TRANSACTION");
    frmPlanillaDatos f;
    f.sql = "SELECT Articulo, Descripcion, Costo FROM vt_pl_articulos WHERE Descripcion LIKE 'PLANILLA%'";
    f.PrimaryKey = "Articulo";
    // Showing the window is what loads the grid here, so sql and PrimaryKey must already be set.
    f.show();
    auto& g = *f.BvDbGrid1;
    EXPECT_EQ(f.windowTitle().toStdString(), "Planilla de Datos");
    EXPECT_EQ(g.PageSizeValor(), 2000);
    EXPECT_EQ(g.UltimaPagina(), 2);
    // The 2000 rows of a full page plus the header row.
    EXPECT_EQ(g.MsFlexGrid->Rows(), 2001);
    EXPECT_TRUE(g.pColorIntercalado);
    EXPECT_TRUE(g.Columnas());
    EXPECT_TRUE(g.cmdColumnas->isVisibleTo(&g));
    EXPECT_EQ(g.PrimaryKey(), "Articulo");
    // Row 0 is the header, so row 2 is the second data row, the first one to be shaded.
    EXPECT_EQ(g.MsFlexGrid->ColorDeCelda(2, 1), ui::vbButtonFace);

    f.resize(900, 500);
    QApplication::processEvents();
    const QSize exterior = f.frameGeometry().size();
    // The grid follows the outer frame, less 100 twips. The expected value goes through twips and
    // back as well, so that both sides round alike; at 15 twips a pixel the margin is between 6
    // and 7 pixels.
    EXPECT_EQ(g.width(), ui::TwipsToPixels(ui::PixelsToTwips(exterior.width()) - 100));
    EXPECT_EQ(g.height(), ui::TwipsToPixels(ui::PixelsToTwips(exterior.height()) - 100));

    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(f.grab().toImage().save(carpeta + "frmPlanillaDatos.png", "PNG"));
}

TEST_F(Planilla, UnaClaveVaciaLlegaTalCual) {
    // The names carry their own SQL quotes because they are pasted straight into the statement.
    for (const char* n : {"'A'", "'B'", "'C'"})
        Ejecuta(std::string("INSERT INTO TA_CONFIG_FORM (FORMULARIO, NOMBRE) VALUES ('PLANILLA', ") + n + ")");
    frmPlanillaDatos f;
    f.sql = "SELECT FORMULARIO, NOMBRE, ID FROM TA_CONFIG_FORM WHERE FORMULARIO = 'PLANILLA'";
    f.PrimaryKey = "";
    std::vector<std::string> claves;
    // Connected before Form_Load, since the assignment of the key happens during that call.
    QObject::connect(f.BvDbGrid1, &controls::pagedgrid::BvDbGrid::PropertyChanged, [&](const QString& n) {
        if (n == "PrimaryKey") claves.push_back(f.BvDbGrid1->PrimaryKey());
    });
    f.Form_Load();
    // Exactly one notice, with an empty value: the empty key is passed on, neither skipped nor
    // replaced by a default in the property.
    EXPECT_THAT(claves, testing::ElementsAre(""));
    // The page load pages by "ID" when the key is empty.
    EXPECT_EQ(f.BvDbGrid1->MsFlexGrid->Rows(), 4);
    // Row 3 is the third data row. Column 2 is NOMBRE, the second field of the query, as column 0
    // holds no field.
    EXPECT_EQ(f.BvDbGrid1->MsFlexGrid->TextMatrix(3, 2), "C");
}

// Sends one vertical wheel message straight to the widget. A notch is 120; negative values turn
// towards the user, which scrolls down. sendEvent delivers at once and does not take ownership, so
// the event can live on the stack.
void Rueda(QWidget* w, int delta) {
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(Planilla, RuedaDelMouseUnaLineaPorMensaje) {
    ui::FlexGrid grilla;
    grilla.resize(300, 120);
    grilla.SetCols(3);
    grilla.SetRows(200);
    grilla.show();
    QApplication::processEvents();
    QScrollBar barra(Qt::Vertical);
    barra.setRange(0, 100);
    barra.setSingleStep(1);
    QListWidget lista;
    for (int i = 0; i < 100; ++i) lista.addItem(QString::number(i));
    lista.resize(100, 80);
    lista.show();

    clsMW mw;
    mw.InitMouseWheel(&grilla);
    mw.InitMouseWheel(&barra);
    mw.InitMouseWheel(&lista);
    EXPECT_TRUE(mw.Vigila(&grilla));

    auto* vs = grilla.verticalScrollBar();
    // The steps below need room to scroll; without it the values would stay at 0.
    ASSERT_GT(vs->maximum(), 5);
    Rueda(grilla.viewport(), -240);  // two notches towards the user in one message
    // Only the sign of the delta counts: -240 moves one step, not two.
    EXPECT_EQ(vs->value(), vs->singleStep());
    Rueda(grilla.viewport(), -120);
    EXPECT_EQ(vs->value(), 2 * vs->singleStep());
    Rueda(grilla.viewport(), 120);
    EXPECT_EQ(vs->value(), vs->singleStep());

    Rueda(&barra, -120);
    Rueda(&barra, -120);
    EXPECT_EQ(barra.value(), 2);
    // Three notches in one message, yet the bar goes back just one, from 2 to 1.
    Rueda(&barra, 360);
    EXPECT_EQ(barra.value(), 1);

    // Another kind of widget keeps its own wheel handling.
    const int antes = lista.verticalScrollBar()->value();
    Rueda(lista.viewport(), -120);
    EXPECT_GT(lista.verticalScrollBar()->value(), antes);

    // A second call on the same widget: the warning, and the first still works.
    op_.AnswerMsgBox(ui::vbOK)
        .Text("Window handle is already subclassed.")
        .Title("Error in clsMW.ssc_Subclass")
        .Style(ui::vbExclamation);
    // The answer is queued before this call because the warning appears inside it.
    mw.InitMouseWheel(&grilla);
    Rueda(grilla.viewport(), -120);
    // One step further and no more, so the second call did not make the wheel count twice.
    EXPECT_EQ(vs->value(), 2 * vs->singleStep());

    // A widget that goes away is forgotten.
    auto temporal = std::make_unique<QScrollBar>();
    mw.InitMouseWheel(temporal.get());
    // Kept only as an address to look up, never dereferenced once the bar is gone. A stale entry
    // could later match a new widget created at the same address.
    const QWidget* direccion = temporal.get();
    temporal.reset();
    EXPECT_FALSE(mw.Vigila(direccion));
}

}  // namespace
