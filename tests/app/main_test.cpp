// The start-up routine: the four start-up keys of a launch string, the
// ordinary start and the start by another program on the demo database, with
// the window shown modally through the operator seam and the draft prices
// marked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/articulos.h"
#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "platform/util/program_end.h"
#include "session/config_store.h"
#include "session/progress_notice.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_routine.h"
#include "session/user_check.h"
#include "support/env_guard.h"
#include "support/test_db.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_Articulos;
using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using session::LeeClavesArranque;

// Checks how a launch string is split into start-up keys, then runs the whole of quendaril::Main
// on a copy of the demo database. Arranca stores the launch string where Main reads it and takes
// ownership of the window that Main returns. On the ordinary road that window stays open for the
// test to look at; when another program calls, the window runs modally inside Main, a handler
// registered beforehand does the checking, and Main returns null. Session, configuration and
// connections are process-wide, so the fixture resets them before and after a test.
TEST(ClavesDeArranque, CadenasDeLanzamiento) {
    struct Caso {
        const char* linea;
        bool interna, borrador, precios;
        const char* codigo;
    };
    // Key names match in any case, while a flag is set only by the value 1: "2" and "True" leave
    // it off. An empty value, as in "@Cod=;", does not swallow the key after it.
    const Caso casos[] = {
        {"", false, false, false, ""},
        {"@llamadainterna=1;", true, false, false, ""},
        {"@LlamadaInterna=1", false, false, false, ""},            // no ";" after it: no value
        {"@LlamadaInterna= 1 ;@Cod=  7 ;", true, false, false, "7"},  // blanks around the value
        {"@LlamadaInterna=2;", false, false, false, ""},
        {"@LlamadaInterna=True;", false, false, false, ""},
        {"@Cod=;@LlamadaInterna=1;", true, false, false, ""},
        {"@Cod=A=B;", false, false, false, "AB"},                     // every "=" removed
        {"@Borrador=1;@LlamadaPrecios=1;", false, true, true, ""},
        {"@Server=s;@DbName=demo;@LLAMADAINTERNA=1;@BORRADOR=1;@COD=104;@Usuario=u;", true, true, false, "104"},
        {"@Codigo=5;", false, false, false, ""},                      // keys match whole
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        // The globals are written anew for each string, so nothing may linger: the third case
        // expects false right after the second has set the same flag.
        session::AsignaClavesArranque(c.linea);
        EXPECT_EQ(session::gLlamadaInterna, c.interna);
        EXPECT_EQ(session::gBorrador, c.borrador);
        EXPECT_EQ(session::gLlamadaPrecios, c.precios);
        EXPECT_EQ(session::gCodigoInicial, c.codigo);
        // The same parse returned as a value, which must agree with the global.
        EXPECT_EQ(LeeClavesArranque(c.linea).CodigoInicial, c.codigo);
    }
    // The globals outlive this test, so they are emptied for the ones that follow.
    session::AsignaClavesArranque("");
}

TEST(ClavesDeArranque, TituloDelBorrador) {
    // Code and description are both trimmed before they go into the title.
    EXPECT_EQ(session::TituloBorrador(" 104 ", "MARTILLO  "), "Borrador de Cambios de Precios (104 - MARTILLO)");
    // The size and the two ends pin the column list; a column added or removed has to be reflected
    // here.
    EXPECT_EQ(session::ColumnasBorrador().size(), 21u);
    EXPECT_EQ(session::ColumnasBorrador().front(), "UTILIDAD");
    EXPECT_EQ(session::ColumnasBorrador().back(), "TASAIVA");
}

// Fixture for a full start-up. Its members are built in the order declared, before SetUp runs: a
// folder must exist before the guard that publishes its path, and the operator before the guard
// that installs it. Destruction goes the other way round.
class Arranque : public testing::Test {
protected:
    void SetUp() override {
        database::LiberaInstancias();
        session::ReiniciaConfiguracion();
        // The file name must match "@DbName=demo" in kConexion. Working on a copy in the home
        // folder lets a test change rows before start-up.
        std::filesystem::copy_file(db.path(), home.file("demo.db"));
        session::gCodigoAccesoControl = 0;
        database::NombreEjecutable() = "quendaril";
    }
    void TearDown() override {
        // Fails a test that met a dialog it had not scripted, or that scripted one which never
        // opened.
        EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(op.Leftover(), testing::IsEmpty());
        // The window goes first, while the session and the connections it was opened with still
        // exist.
        ventana.reset();
        session::LiberaCartel();
        database::LiberaInstancias();
        session::ReiniciaConfiguracion();
        session::ReiniciaValoresSesion();
        database::gUsuarioSistema().clear();
        database::gClaveSistema().clear();
        session::gCodigoAccesoControl = 0;
        session::LineaComando().clear();
        // An empty launch string clears the start-up keys that Main left in the globals.
        session::AsignaClavesArranque("");
    }
    // Opens a connection apart from the program's own, to prepare rows before start-up and to read
    // what the program really stored in the file.
    ado::Connection Directa() {
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + home.file("demo.db") + ";");
        return c;
    }
    // Returns the first column of the first row as text. No row gives "<sin fila>" and NULL gives
    // "<null>", so a failed comparison tells the two apart.
    std::string Lee(const std::string& sql) {
        ado::Connection c = Directa();
        ado::Recordset rs;
        rs.Open(sql, c);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs(0L).GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }
    // The keys are appended to the connection string, which therefore has to end in ";": "@Cod=2;"
    // yields "...@Caja=1;@Cod=2;". Dialog handlers must be registered before this call, because a
    // modal window opens and closes within Main.
    void Arranca(const std::string& claves) {
        session::LineaComando() = kConexion + claves;
        ventana.reset(quendaril::Main());
    }
    static constexpr const char* kConexion = "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=admin;@Caja=1;";

    testsupport::TestDatabase db;
    testsupport::TestFolder home;
    testsupport::EnvGuard homeEnv{"QUENDARIL_HOME", home.path()};
    testsupport::TestFolder ini;
    testsupport::EnvGuard iniEnv{"QUENDARIL_INI", ini.path()};
    ScriptedOperator op;
    OperatorGuard guard{op};
    platform::EndProgramGuard fin;
    // Held by the base class, since either the standard or the retail window may come back.
    std::unique_ptr<items::ventana::FrmArticulosBase> ventana;
};

TEST_F(Arranque, ArranqueComun) {
    Arranca("");
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->isModal());
    EXPECT_FALSE(ventana->pLlamadaInterna);
    EXPECT_TRUE(database::gDBPrincipal().gOpenFlag);
    // One access-log row without an exit time: the session is open as long as the window is.
    EXPECT_EQ(Lee("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NULL"), "1");
    EXPECT_EQ(ventana->objectName().toStdString(), "frmMA_Articulos");
}

// Keys typed while start-up connects land on its notice, the program's only
// window then, which takes the keyboard: they are the clerk's first code,
// typed into the item window's code field (and its search box) once it shows.
TEST_F(Arranque, LoTecleadoDuranteLaConexionLlegaAlCodigo) {
    bool enElAviso = false;
    // Queued before Main is called, so it fires when start-up first lets events through, while the
    // connection notice is showing.
    QTimer::singleShot(0, [&] {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (!t->isVisible() || t->windowTitle() != "Conectando Base de Datos" || !t->windowHandle()) continue;
            enElAviso = true;
            EXPECT_FALSE(t->testAttribute(Qt::WA_ShowWithoutActivating));
            for (char c : {'1', '0', '1'})
                for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    // The key code is counted from Key_0: for '1' it is Qt::Key_0 + 1, which is
                    // Qt::Key_1.
                    QKeyEvent e(tipo, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
                    // Sent to the window handle and not to a widget, so that Qt routes the key as
                    // it would one coming from the keyboard.
                    QCoreApplication::sendEvent(t->windowHandle(), &e);
                }
        }
    });
    Arranca("");
    ASSERT_NE(ventana, nullptr);
    // Shows that the keys were really sent; otherwise a failure further down would point at the
    // wrong place.
    ASSERT_TRUE(enElAviso);
    // A few rounds of the event loop, for whatever start-up left queued to reach the window.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // The digits may end up in either of two places: the search box if it is showing, otherwise
    // the code field itself.
    const auto* caja = InteriorBase::BusquedaCodigo1(*ventana);
    const std::string tecleado =
        caja->isVisible() ? caja->TxtBusqueda->text().toStdString() : items::TextoControl(ventana->txtFields[0]);
    EXPECT_EQ(platform::text::Trim(tecleado), "101");
    // Notices shown later leave the window the keyboard.
    session::gCartel().CartelInicio("Buscando Numero disponible", false);
    EXPECT_TRUE(session::gCartel().Ventana()->testAttribute(Qt::WA_ShowWithoutActivating));
    session::gCartel().CartelCerrar();
}

TEST_F(Arranque, LlamadaInternaCargaElCodigoYCierraLaSesion) {
    bool visto = false;
    // The handler plays the operator while Main waits on the modal window, so everything about
    // that window must be checked here; afterwards it is gone.
    op.OnModal("frmMA_Articulos", [&](QDialog& d) {
        auto& w = static_cast<FrmMA_Articulos&>(d);
        visto = true;
        EXPECT_TRUE(w.pLlamadaInterna);
        EXPECT_TRUE(w.pLlamadaPrecios);
        EXPECT_FALSE(w.pBorrador);
        // The window's activation loads the code as Enter in the code field would.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.TextoCampo("descripcion"), "MAZA DE ACERO 1KG MANGO FIBRA");
        EXPECT_EQ(w.SSTab2->currentIndex(), 1);  // on its prices
        // isVisibleTo asks whether the box would show along with its window, so the answer does
        // not depend on the window being on screen.
        EXPECT_TRUE(w.ChkLimpiar->isVisibleTo(&w));
        EXPECT_TRUE(w.SSTab1->isTabVisible(1));
        return 0;
    });
    Arranca("@LlamadaInterna=1;@LlamadaPrecios=1;@Cod= 2 ;");
    // The checks above sit in a callback; without this flag they could be skipped and the test
    // still pass.
    EXPECT_TRUE(visto);
    EXPECT_EQ(ventana, nullptr);
    // The session's access-log row got its exit time.
    EXPECT_EQ(Lee("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NOT NULL"), "1");
    EXPECT_EQ(Lee("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NULL"), "0");
}

// Puts one draft row beside the article's real prices and expects a mark on the price that differs
// and none on the one that is equal. This shows that the mark comes from comparing values, not
// from the mere presence of a draft row.
TEST_F(Arranque, BorradorMarcaLosPreciosQueDifieren) {
    // The draft: a new cost, the same first price, the code with an apostrophe
    // elsewhere does not disturb the statement.
    const std::string k2 = std::string(24, ' ') + "2";
    const std::string precio1 = Lee("SELECT PRECIO1 FROM Quendaril WHERE IDARTICULO = '" + k2 + "'");
    {
        ado::Connection c = Directa();
        // The price goes in unquoted, as a number, so a missing one has to be turned from the
        // "<null>" marker into the SQL word NULL.
        c.Execute("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, COSTO, PRECIO1) VALUES ('" + k2 +
                  "', 'B', '', 13500, " + (precio1 == "<null>" ? std::string("NULL") : precio1) + ")");
    }
    bool visto = false;
    op.OnModal("frmMA_Articulos", [&](QDialog& d) {
        auto& w = static_cast<FrmMA_Articulos&>(d);
        visto = true;
        EXPECT_TRUE(w.pBorrador);
        EXPECT_EQ(w.windowTitle().toStdString(), "Borrador de Cambios de Precios (2 - MAZA DE ACERO 1KG MANGO FIBRA)");
        // Draft mode leaves one tab on each control: the first of SSTab1 and the second of SSTab2.
        for (int t = 1; t <= 4; ++t) EXPECT_FALSE(w.SSTab1->isTabVisible(t)) << t;
        EXPECT_TRUE(w.SSTab1->isTabVisible(0));
        EXPECT_FALSE(w.SSTab2->isTabVisible(0));
        EXPECT_TRUE(w.SSTab2->isTabVisible(1));
        EXPECT_FALSE(w.SSTab2->isTabVisible(2));
        EXPECT_FALSE(w.ChkLimpiar->isVisibleTo(&w));
        EXPECT_EQ(w.TextoCampo("descripcion"), "MAZA DE ACERO 1KG MANGO FIBRA");
        QWidget* costo = w.Campo("COSTO");
        EXPECT_TRUE(costo->font().bold());
        EXPECT_EQ(costo->palette().color(QPalette::Text), QColor(192, 0, 0));
        // Only the first five characters are compared, which leaves open how the tooltip goes on
        // after the draft cost.
        EXPECT_EQ(costo->toolTip().toStdString().substr(0, 5), "13500");
        QWidget* p1 = w.Campo("PRECIO1");
        // The draft holds the price just read from the article, so this field keeps its plain font
        // and has no tooltip.
        EXPECT_FALSE(p1->font().bold());
        EXPECT_TRUE(p1->toolTip().isEmpty());
        return 0;
    });
    Arranca("@LlamadaInterna=1;@Borrador=1;@Cod=2;");
    EXPECT_TRUE(visto);
}

TEST_F(Arranque, BorradorSinFilaNoMarcaNada) {
    op.OnModal("frmMA_Articulos", [&](QDialog& d) {
        auto& w = static_cast<FrmMA_Articulos&>(d);
        // Columns for which the window has no field are passed over.
        for (const auto& c : session::ColumnasBorrador())
            if (QWidget* campo = w.Campo(c)) EXPECT_FALSE(campo->font().bold()) << c;
        return 0;
    });
    // The apostrophe would end an SQL literal early if the code went into a statement as it
    // stands; start-up has to get through and find no draft row.
    Arranca("@LlamadaInterna=1;@Borrador=1;@Cod=O'2;");
}

// "retail" chooses the window on both roads, in any case; the retail window in
// draft mode hides no tab and marks nothing.
struct ArranqueVentanaCaso {
    const char* retail;
    bool llamada, borrador;
};

// Adds the parameter to the start-up fixture, so each case gets its own database copy and a full
// reset.
class ArranqueVentana : public Arranque, public testing::WithParamInterface<ArranqueVentanaCaso> {};

TEST_P(ArranqueVentana, ElijeLaVentanaPorRetail) {
    const ArranqueVentanaCaso c = GetParam();
    {
        ado::Connection cn = Directa();
        // Removed first, so that the inserted row is the only one with this key.
        cn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'retail'");
        cn.Execute(std::string("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'retail', '") +
                   c.retail + "')");
        // A pending draft cost of article 2, which only the standard window marks.
        cn.Execute("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, COSTO) VALUES ('" +
                   std::string(24, ' ') + "2', 'B', '', 13500)");
    }
    // The test works out the expected window by itself, ignoring case, so "si" counts as retail
    // just like "SI".
    const bool retail = platform::text::IEquals(c.retail, "SI");
    const std::string nombre = retail ? "FrmMA_ArticulosSuper" : "frmMA_Articulos";
    // For {"NO", true, true} this gives "@LlamadaInterna=1;@Borrador=1;@Cod=2;".
    const std::string claves = std::string(c.llamada ? "@LlamadaInterna=1;" : "") + (c.borrador ? "@Borrador=1;" : "") +
                               "@Cod=2;";
    if (!c.llamada) {
        Arranca(claves);
        ASSERT_NE(ventana, nullptr);
        EXPECT_EQ(ventana->objectName().toStdString(), nombre);
        EXPECT_EQ(dynamic_cast<items::ventana::FrmMA_ArticulosSuper*>(ventana.get()) != nullptr, retail);
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_FALSE(ventana->isModal());
        EXPECT_FALSE(ventana->pLlamadaInterna);
        EXPECT_FALSE(ventana->pBorrador);  // the draft key reaches no window on this road
        return;
    }
    bool visto = false;
    // Registering under the expected name is itself a check: a window of another name would not
    // run this handler, and visto would stay false.
    op.OnModal(nombre, [&](QDialog& d) {
        auto& w = static_cast<items::ventana::FrmArticulosBase&>(d);
        visto = true;
        EXPECT_EQ(w.EsRetail(), retail);
        EXPECT_TRUE(w.pLlamadaInterna);
        EXPECT_FALSE(w.pAceptar);
        EXPECT_FALSE(w.pCancelar);
        EXPECT_EQ(w.pBorrador, c.borrador);
        EXPECT_EQ(w.ChkLimpiar->isVisibleTo(&w), !c.borrador);
        // Compares two booleans: the draft title must be there in draft mode and absent otherwise,
        // for both windows.
        EXPECT_EQ(w.windowTitle().toStdString() == "Borrador de Cambios de Precios (2 - MAZA DE ACERO 1KG MANGO FIBRA)",
                  c.borrador);
        // Tabs: only the standard window in draft mode hides them.
        EXPECT_EQ(w.SSTab1->isTabVisible(1), retail || !c.borrador);
        // The first activation loads the article.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.TextoCampo("descripcion"), "MAZA DE ACERO 1KG MANGO FIBRA");
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
        // Draft marks: the standard window's set by Main; the retail window's
        // by its prices sub-tab's draft comparison, run by the load.
        EXPECT_EQ(w.Campo("COSTO")->font().bold(), c.borrador);
        return 0;
    });
    Arranca(claves);
    EXPECT_TRUE(visto);
    EXPECT_EQ(ventana, nullptr);
}

// The retail station's demo database, built as quendaril-dbinit --retail
// builds it, started with its launch string: the retail window, its sale
// grid in the station's classes.
TEST_F(Arranque, BaseDemoRetail) {
    // The file name has to agree with "@DbName=demoretail" below. Arranca is not used here,
    // because it would prepend the string that names the other database.
    platform::BuildDatabase(home.file("demoretail.db"), QUENDARIL_DB_DIR, false, "retail");
    session::LineaComando() = "@Server=(embedded);@DbName=demoretail;@Usuario=ADMIN;@Password=admin;@Caja=1;";
    ventana.reset(quendaril::Main());
    ASSERT_NE(ventana, nullptr);
    auto* w = dynamic_cast<items::ventana::FrmMA_ArticulosSuper*>(ventana.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(database::gDBPrincipal().gDBName, "demoretail");
    EXPECT_EQ(InteriorRetail::ClasesVentas(*w).venta, "4");
    EXPECT_EQ(InteriorRetail::ClasesVentas(*w).tituloVenta, "VENTA");
    EXPECT_EQ(InteriorRetail::ClasesVentas(*w).oferta, "7");
    EXPECT_TRUE(InteriorRetail::MarkUpBase(*w));
    EXPECT_DOUBLE_EQ(InteriorRetail::PorcIva(*w), 21);
}

// Covers "SI", "si" and "NO" with both roads and both draft settings, except "si" with a draft on
// the ordinary road.
const ArranqueVentanaCaso kArranqueVentanaCasos[] = {
    {"SI", false, false}, {"si", false, false}, {"NO", false, false}, {"SI", false, true}, {"NO", false, true},
    {"SI", true, false},  {"si", true, false},  {"NO", true, false},  {"SI", true, true},  {"si", true, true},
    {"NO", true, true},
};

INSTANTIATE_TEST_SUITE_P(Retail, ArranqueVentana, testing::ValuesIn(kArranqueVentanaCasos),
                         [](const testing::TestParamInfo<ArranqueVentanaCaso>& i) {
                             // Test names must be unique and free of blanks, so they are put
                             // together from the parameters: {"si", true, true} becomes
                             // "si_llamada_borrador".
                             return std::string(i.param.retail) + (i.param.llamada ? "_llamada" : "_comun") +
                                    (i.param.borrador ? "_borrador" : "");
                         });

}  // namespace
