// The variants window driven headless through the operator seam: its opening
// in the sex, side and procedence modes, the tab flow with its step checks,
// the colour-list view setting, the progress line, Esc and F5, leaving with
// and without changes, the size and colour entry, the entries made for the
// consult frame, the grid's loading and painting, captions that fit, and a
// picture of every tab.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include "items/variants/catalogs.h"
#include "items/variants/frm_abm_col_tal.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "variants_fixture.h"
#include "support/pictures.h"

namespace {

using items::variantes::CodigoTalle;
using items::variantes::FrmArtTalles;
using testing::ElementsAre;
namespace ui = platform::ui;

// Tests fill the tables before Abre, because the window reads its lists and grid while it opens.
// The window opened last stays in w_, and op_ holds the operator's answers, which have to be
// queued before the click that brings up the box.
class Variantes : public variantstest::VentanaVariantes {
protected:
    // A hidden tab keeps its index in the tab widget, so the captions returned here can't be used
    // to work out tab numbers: in procedence mode the one visible tab, ARTICULOS, is still number
    // 3.
    std::vector<std::string> Pestanas() const {
        std::vector<std::string> r;
        for (int i = 0; i < w_->SSTab1->count(); ++i)
            if (w_->SSTab1->isTabVisible(i)) r.push_back(w_->SSTab1->tabText(i).toStdString());
        return r;
    }
    // Pending layout and paint events are run first, or the picture could show the window as it
    // was before the last change. A picture that can't be written fails the test.
    void Foto(const std::string& nombre) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w_->grab().toImage().save(testsupport::CarpetaDeFotos() + QString::fromStdString(nombre + ".png"), "PNG"));
    }
};

// ---- Opening ----

TEST_F(Variantes, AParentWithoutVariantsOpensOnTheSizesWithUnisexTicked) {
    CatalogosDemo();
    // The code is given with a trailing blank, and the title keeps it: two blanks stand before the
    // dash.
    FrmArtTalles& w = Abre("REM01 ", "REMERA LISA");
    EXPECT_EQ(w.windowTitle().toStdString(), "Detalle de Sexo, Talles y Colores del articulo REM01  - REMERA LISA");
    EXPECT_THAT(Pestanas(), ElementsAre("SEXO", "TALLE", "COLOR", "CODIGO", "STOCK"));
    // Unisex comes ticked, so the sex step is already met and the window opens one step further
    // on, at the sizes.
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_THAT(Lista(w.LstSexo), ElementsAre("H - HOMBRE", "M - MUJER", "[x]U - UNISEX", "J - JUNIOR", "O - OTROS"));
    // The lists go by name and not by code: S has code 1 and L code 3, yet L comes first.
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("L", "M", "S", "XL"));
    EXPECT_THAT(Lista(w.lstColores), ElementsAre("AZUL", "BLANCO", "NEGRO", "ROJO"));
    EXPECT_EQ(w.Label6->text().toStdString(), "SEXO");
    EXPECT_EQ(w.Label2->text().toStdString(), "TALLE");
    EXPECT_EQ(w.Label7->text().toStdString(), "Tilde los sexos deseados y presione siguiente.");
    EXPECT_EQ(w.Label8->text().toStdString(), "Tilde los talles deseados y presione siguiente.");
    // An empty grid has two rows, the headings and one blank row to fill.
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->Cols(), 11);
    EXPECT_FALSE(w.HayCambios());
    EXPECT_FALSE(w.CambiandoSolapa());
    // isHidden() asks whether the control itself was hidden. isVisible() would also be false for a
    // control that merely sits on a tab not shown now.
    EXPECT_TRUE(w.frmInfo->isHidden());
    EXPECT_TRUE(w.frmConsultar->isHidden());
    EXPECT_TRUE(w.cmdExcel->isHidden());
    EXPECT_TRUE(w.cmdBuscarart->isHidden());
    EXPECT_TRUE(w.lblmensaje->isHidden());
    for (QPushButton* b : {w.cmdVolver, w.cmdContinuar, w.cmdGenerar, w.CmdVelmoro}) EXPECT_TRUE(b->isHidden());
}

TEST_F(Variantes, SideModeCreatesUnicoInEachEmptyCatalogue) {
    // The third argument of Abre turns on the side mode, which changes the captions, the sex list
    // and the treatment of empty catalogues.
    FrmArtTalles& w = Abre("PLANTILLA", "PLANTILLA ORTOPEDICA", true);
    EXPECT_EQ(w.windowTitle().toStdString(),
              "Detalle de Lado, Medida y Colores del articulo PLANTILLA - PLANTILLA ORTOPEDICA");
    EXPECT_THAT(Pestanas(), ElementsAre("LADO", "MEDIDAS", "COLOR", "CODIGO", "STOCK"));
    EXPECT_THAT(Lista(w.LstSexo), ElementsAre("D - DERECHA", "I - IZQUIERDA", "[x]U - INDISTINTO"));
    EXPECT_EQ(w.Label8->text().toStdString(), "Tilde las medidas deseados y presione siguiente.");
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("UNICO"));
    EXPECT_THAT(Lista(w.lstColores), ElementsAre("UNICO"));
    EXPECT_EQ(w.lstColores->item(0)->foreground().color(), QColor(Qt::black));
    // Each catalogue counts its own codes, so both new rows get code 1. A size has no colour,
    // hence the null at the end of its row.
    EXPECT_THAT(Catalogo(), ElementsAre("COLOR_ART_UNICO|UNICO|1|-2147483633", "TALLE_ART_UNICO|UNICO|1|<null>"));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 4), "Lado");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 5), "Medida");
    // Sex and size mode leaves empty catalogues empty.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'");
    // The window is opened again, so from here the checks go through w_, the current window, and
    // no longer through the earlier reference.
    Abre("REM01", "REMERA LISA");
    EXPECT_THAT(Lista(w_->lstTalles), testing::IsEmpty());
    EXPECT_THAT(Lista(w_->lstColores), testing::IsEmpty());
    EXPECT_THAT(Catalogo(), testing::IsEmpty());
}

TEST_F(Variantes, OnlySuspendedVariantsOpenOnTheGridEmpty) {
    CatalogosDemo();
    // The last value marks the variant as suspended. Its row is enough to make the window open on
    // the grid instead of the sizes, but it is neither listed nor ticked in the lists.
    Variante({"REM01|H|4|4", "H", "XL", "AZUL", true});
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    // Filas joins seven cells of each row under the headings: code, description, sex, size,
    // colour, web flag and suspended flag. Six bars with nothing between them are therefore one
    // blank row.
    EXPECT_THAT(Filas(), ElementsAre("||||||"));
    for (const QListWidget* l : {w.LstSexo, w.lstTalles, w.lstColores})
        for (const std::string& e : Lista(l)) EXPECT_THAT(e, testing::Not(testing::StartsWith("[x]")));
}

TEST_F(Variantes, VariantsOpenOnTheGridAsStoredWithTheirEntriesTicked) {
    Remera();
    Variante({"REM01|O|9|4", "O", "XXS", "AZUL"});   // a size not in the catalogue
    // REM010 begins with the same letters as REM01, so a search by prefix has to include the "|"
    // to keep this variant out.
    Variante({"REM010|H|2|1", "H", "M", "BLANCO"});  // another parent's
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    // One row per variant that is not suspended, in the order the query gives them; no generation ran.
    std::vector<std::string> orden;
    ado::Recordset rs;
    // The order has no ORDER BY to rest on, so the test reads it from the database instead of
    // writing it down, and then drops the suspended rows as the window does.
    rs.Open("SELECT * FROM QUENDARIL WHERE IDARTICULO LIKE 'REM01|%'", directa_);
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs("Suspendido").GetValue().ToBool())
            orden.push_back(platform::text::Trim(rs("IDARTICULO").GetValue().AsText()));
    std::vector<std::string> codigos;
    for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) codigos.push_back(w.MSFlexGrid1->TextMatrix(r, 2));
    // The grid ends with its blank row, which has no code.
    orden.push_back("");
    EXPECT_EQ(codigos, orden);
    // This variant has no default size or colour name stored, so M and ROJO are found in the
    // catalogues through codes 2 and 3, the last two parts of its code.
    EXPECT_THAT(Filas(), testing::Contains("REM01|M|2|3|VARIANTE REM01|M|2|3|M|M|ROJO|NO|0"));
    EXPECT_THAT(Filas(), testing::Contains("REM01|H|2|1|VARIANTE REM01|H|2|1|H|M|BLANCO|SI|0"));
    // Here it is the other way round: size code 9 is in no catalogue, and XXS can come just from
    // the name stored with the article.
    EXPECT_THAT(Filas(), testing::Contains("REM01|O|9|4|VARIANTE REM01|O|9|4|O|XXS|AZUL|NO|0"));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "7792005120014");
    // The ticks follow the variants that are not suspended; XXS ticks nothing.
    EXPECT_THAT(Lista(w.LstSexo),
                ElementsAre("[x]H - HOMBRE", "[x]M - MUJER", "U - UNISEX", "J - JUNIOR", "[x]O - OTROS"));
    // XL stays unticked because its one variant is suspended. AZUL, which that variant also has,
    // is ticked on account of the variant in size XXS added above.
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("[x]L", "[x]M", "[x]S", "XL"));
    EXPECT_THAT(Lista(w.lstColores), ElementsAre("[x]AZUL", "[x]BLANCO", "[x]NEGRO", "[x]ROJO"));
    // Outside procedence mode the web flag and procedence columns are there but hidden.
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(1), 0);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(9), 0);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(0), 0);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(10), 0);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(3), 2500);
    const std::vector<std::string> encabezados = {
        "",          "Mostrar en web", "Codigo",       "Descripcion",           "Sexo",
        "Talle",     "Color",          "Codigo Barra", "Codigo Art. Proveedor", "Procedencia",
        "SUSPENDIDO"};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, c), encabezados[static_cast<size_t>(c)]);
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(Variantes, ProcedenceModeShowsOnlyTheArticlesAndTheParent) {
    CatalogosDemo();
    // In this mode an article belongs to the parent its Procedencia names, whatever its own code
    // looks like. CAMISA|H|1|1 has the form of a variant code but names no parent, so it must not
    // be listed.
    Articulo("CAMISA", "CAMISA OXFORD", "UN");
    Articulo("CAM-40-AZ", "CAMISA OXFORD AZUL 40", "UN", {},
             "Procedencia = 'CAMISA', SexoDefault = 'M', TalleDefault = '40', URL1 = 's'");
    Articulo("CAM-42-AZ", "CAMISA OXFORD AZUL 42", "UN", {}, "Procedencia = 'CAMISA', URL1 = 'NO'");
    Articulo("CAMISA|H|1|1", "NO ES DE ESTE PADRE", "UN");
    // Opened on an article that names its parent: the window moves to the parent.
    FrmArtTalles& w = Abre("CAM-42-AZ", "CAMISA OXFORD AZUL 42", false, true);
    // The article it was opened on is remembered apart from the parent, since its row has to be
    // highlighted once the parent's articles are loaded.
    EXPECT_EQ(w.pCodArtSeleccionado, "CAM-42-AZ");
    EXPECT_THAT(Pestanas(), ElementsAre("ARTICULOS"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    EXPECT_FALSE(w.frmInfo->isHidden());
    EXPECT_EQ(w.lblIdarticulo->text().toStdString(), "CAMISA");
    EXPECT_EQ(w.lblDetalle->text().toStdString(), "CAMISA OXFORD");
    EXPECT_FALSE(w.cmdBuscarart->isHidden());
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(1), 1300);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(9), 2200);
    EXPECT_THAT(Filas(), ElementsAre("CAM-40-AZ|CAMISA OXFORD AZUL 40|M|40||SI|0",
                                     "CAM-42-AZ|CAMISA OXFORD AZUL 42||||NO|0", "||||||"));
    // The cell joins the parent, the sex and the size with bars. The second article has neither
    // sex nor size, and its text ends after the parent, with no empty parts.
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 9), "CAMISA|M|40");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 9), "CAMISA");
    // The variant it was opened on is highlighted and selected.
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(2, 3), 65535);
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(1, 3), 16777215);
    EXPECT_EQ(w.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(w.MSFlexGrid1->Col(), 2);
    // Any other tab is turned back at once.
    w.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    EXPECT_FALSE(w.CambiandoSolapa());
    // The mode is read at every use: the opener's flag off gives code mode.
    procedencia_ = false;
    w.InicializaGrid();
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(1), 0);
    EXPECT_EQ(w.textoProcedencia("M", "40"), "");
}

// ---- The colour-list view ----

TEST_F(Variantes, ColourListViewSettingReadAndWrittenBack) {
    struct Caso {
        const char* guardado;  // nullptr: no row
        const char* combo;
        bool detalle;
    };
    // A stored 1, with or without blanks round it, gives the detail view. Other values and a
    // missing row give the list.
    const Caso casos[] = {
        {" 1 ", "Detalle", true}, {"2", "Lista", false}, {"x", "Lista", false}, {nullptr, "Lista", false}};
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TIPO_LISTA_COLORES'");
        if (c.guardado) Configura("TIPO_LISTA_COLORES", c.guardado);
        FrmArtTalles& w = Abre("REM01", "REMERA LISA");
        EXPECT_EQ(w.cmbVista->currentText().toStdString(), c.combo) << (c.guardado ? c.guardado : "none");
        EXPECT_EQ(w.lstColores->isWrapping(), !c.detalle);
        // Opening also writes the setting back in its plain form, so "x" or a missing row is
        // stored as "2" and " 1 " as "1".
        EXPECT_EQ(Guardado("TIPO_LISTA_COLORES"), c.detalle ? "1" : "2");
        // The detail view has one column, as wide as the list less 300. The subtraction is done in
        // twips, after converting from pixels.
        if (c.detalle)
            EXPECT_EQ(w.lstColores->property("AnchoColumna").toLongLong(),
                      static_cast<long long>(ui::PixelsToTwips(w.lstColores->width())) - 300);
    }
    // The user's choice is written at once.
    w_->cmbVista->setCurrentIndex(1);
    // Changing the index from code isn't a user's click, so the handler is called by hand. The
    // last opening stored "2", which makes the "1" read next proof of this write.
    w_->cmbVista_Click();
    EXPECT_EQ(Guardado("TIPO_LISTA_COLORES"), "1");
    EXPECT_EQ(Guardado("TIPO_LISTA_COLORES", "GRUPO"), "DATOS");
}

// ---- Tab flow ----

TEST_F(Variantes, TabFlowChecksStepsForwardOnly) {
    // Each case gives the ticks in force when the tab changes, the notice expected and the tab
    // where the window must end. A refused move can still end on another tab than the one it left,
    // because the window goes to the step that failed.
    struct Caso {
        const char* nombre;
        bool lados;
        int desde, hacia;
        bool sexo, talle, color;  // ticks when the tab is changed
        const char* aviso;        // nullptr: none
        int solapa;
        bool excel;
    };
    // From 0 to 2 the steps are checked in order: without a sex the window stays on 0, and with a
    // sex but no size it stops on 1. Going to 3 leaves the checks to the generation, which asks
    // for the colour first even with nothing ticked. Going back, or straight to 4, checks nothing.
    const Caso casos[] = {
        {"0 to 1, no sex", false, 0, 1, false, false, false, "Debe seleccionar al menos un sexo.", 0, false},
        {"0 to 1, a sex", false, 0, 1, true, false, false, nullptr, 1, false},
        {"0 to 2, nothing", false, 0, 2, false, false, false, "Debe seleccionar al menos un sexo.", 0, false},
        {"0 to 2, no size", false, 0, 2, true, false, false, "Debe seleccionar al menos un talle.", 1, false},
        {"0 to 2, side mode", true, 0, 2, false, false, false, "Debe seleccionar al menos un lado.", 0, false},
        {"0 to 2, no measure", true, 0, 2, true, false, false, "Debe seleccionar al menos una medida.", 1, false},
        {"1 to 2, ticked", false, 1, 2, true, true, false, nullptr, 2, false},
        {"2 to 1, backwards", false, 2, 1, false, false, false, nullptr, 1, false},
        {"4 to 0, backwards", false, 4, 0, false, false, false, nullptr, 0, false},
        {"0 to 3, nothing: generation's own check", false, 0, 3, false, false, false,
         "Debe seleccionar al menos un color.", 3, false},
        {"1 to 4, nothing checked", false, 1, 4, false, false, false, nullptr, 4, true},
        {"3 to 4", false, 3, 4, true, true, true, nullptr, 4, true},
        {"4 to 2, ticked", false, 4, 2, true, true, true, nullptr, 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM Quendaril");
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'");
        CatalogosDemo();
        // One variant is enough to make the window open on the grid in each case, so the cases
        // start from the same place whatever the mode.
        Variante({"REM01|H|2|1", "H", "M", "BLANCO"});
        FrmArtTalles& w = Abre("REM01", "REMERA LISA", c.lados);
        ASSERT_EQ(w.SSTab1->currentIndex(), 3);
        // Every entry ticked on the way to the starting tab: no check stops it
        // (ticked as the window ticks: no change to save on leaving the grid).
        for (QListWidget* l : {w.LstSexo, w.lstTalles, w.lstColores})
            for (int i = 0; i < l->count(); ++i) items::variantes::PonTilde(l->item(i), true);
        w.SSTab1->setCurrentIndex(c.desde);
        ASSERT_EQ(w.SSTab1->currentIndex(), c.desde);
        ASSERT_THAT(op_.Unexpected(), testing::IsEmpty());
        // The ticks of the case are set after reaching the starting tab. Set earlier, the missing
        // ones could stop the window on its way there.
        for (auto [l, t] :
             {std::pair{w.LstSexo, c.sexo}, std::pair{w.lstTalles, c.talle}, std::pair{w.lstColores, c.color}})
            for (int i = 0; i < l->count(); ++i) items::variantes::PonTilde(l->item(i), t);
        // A code left in this label would make the next save a rename of that size. The 7 shows
        // that a tab change puts it back to ".", even when the change is refused.
        w.lblCodTalle->setText("7");
        const std::vector<std::string> filas = Filas();
        // The notice is queued before the change because the box comes up inside setCurrentIndex.
        // If it never came up, it would still be there in Leftover().
        if (c.aviso) Aviso(c.aviso);
        w.SSTab1->setCurrentIndex(c.hacia);
        EXPECT_EQ(w.SSTab1->currentIndex(), c.solapa);
        EXPECT_EQ(w.cmdExcel->isVisible(), c.excel);
        EXPECT_FALSE(w.CambiandoSolapa());
        EXPECT_EQ(w.lblCodTalle->text().toStdString(), ".");
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        if (c.solapa == 3 && c.aviso) EXPECT_EQ(Filas(), filas);  // generation stopped: the grid as it was
        EXPECT_EQ(Suspendidos(), std::vector<std::string>{});
    }
}

TEST_F(Variantes, HiddenStepButtonsMoveThroughTheSteps) {
    CatalogosDemo();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    // The buttons are hidden in this window, so their handlers are called directly. They go
    // through the same checks as a change of tab.
    Aviso("Debe seleccionar al menos un talle.");
    w.cmdContinuar_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    Tilda(w.lstTalles, "M");
    w.cmdContinuar_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 2);
    // Going back asks for nothing, and the tick on M is still there for the generation below.
    w.cmdVolver_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    Aviso("Debe seleccionar al menos un color.");
    w.cmdGenerar_Click();
    Tilda(w.lstColores, "ROJO");
    w.cmdGenerar_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    // The code is the parent, the sex letter and the catalogue codes of size and colour: REM01, U,
    // 2 for M and 3 for ROJO. The description adds the names of size and colour to the parent's,
    // but not the sex.
    EXPECT_THAT(Filas(), ElementsAre("REM01|U|2|3|REMERA LISA M ROJO|U|M|ROJO|NO|0", "||||||"));
}

// ---- Progress line, keys, leaving ----

TEST_F(Variantes, ProgressLineTurnsItsGlyph) {
    // The progress line needs no article or tables, so the window is built without being opened.
    FrmArtTalles w;
    std::vector<std::string> vistos;
    for (const char* t : {"a", "b", "", "REM01|H|1|1", "e", "f"}) {
        w.mensaje(t, false);
        vistos.push_back(w.lblmensaje->text().toStdString());
        EXPECT_FALSE(w.lblmensaje->isHidden());
    }
    EXPECT_THAT(vistos, ElementsAre("Espere (@) a", "Espere (0) b", "Espere (O) ", "Espere (o) REM01|H|1|1",
                                    "Espere (@) e", "Espere (0) f"));
    // The glyphs go round in the order @, 0, O, o, one step for each call. The call that hides the
    // line takes a step too: after "0" for f it uses up "O", which is why h shows "o".
    w.mensaje("g", true);
    EXPECT_TRUE(w.lblmensaje->isHidden());
    EXPECT_EQ(w.lblmensaje->text().toStdString(), "");
    w.mensaje("h", false);
    EXPECT_EQ(w.lblmensaje->text().toStdString(), "Espere (o) h");
}

TEST_F(Variantes, EscHidesTheConsultFrameAndF5IsConsumed) {
    Remera();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    // The key is passed by reference, and a handler that sets it to 0 keeps it from going further.
    // Esc is left as it is whether or not the frame was showing.
    int k = ui::vbKey::Escape;
    w.Form_KeyDown(k, 0);
    EXPECT_EQ(k, ui::vbKey::Escape);
    w.frmConsultar->show();
    w.Form_KeyDown(k, 0);
    EXPECT_EQ(k, ui::vbKey::Escape);  // not consumed
    EXPECT_TRUE(w.frmConsultar->isHidden());
    // Esc typed into a control: the frame goes and the window stays.
    w.frmConsultar->show();
    w.LstSexo->setFocus();
    // This time the key goes through Qt's own event handling, where Esc could also close the
    // window.
    QTest::keyClick(w.LstSexo, Qt::Key_Escape);
    EXPECT_TRUE(w.frmConsultar->isHidden());
    EXPECT_TRUE(w.isVisible());
    // F5 away from the grid is consumed (on the grid it consults the cell).
    for (QWidget* foco : std::initializer_list<QWidget*>{w.LstSexo, w.txtNombre}) {
        foco->setFocus();
        // What F5 does depends on the control with the focus, so the test makes sure it took it.
        // focusWidget() answers even when the window isn't the active one, as can happen without a
        // display.
        ASSERT_EQ(w.focusWidget(), foco);
        int f5 = 116;
        w.Form_KeyDown(f5, 0);
        EXPECT_EQ(f5, 0) << foco->objectName().toStdString();
    }
    // Other keys are left alone.
    int enter = ui::vbKey::Return;
    w.Form_KeyDown(enter, 0);
    EXPECT_EQ(enter, ui::vbKey::Return);
    EXPECT_FALSE(w.HayCambios());
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
}

TEST_F(Variantes, LeavingAsksOnlyWithUnsavedChanges) {
    struct Caso {
        const char* nombre;
        bool cierreConLaCruz;
        bool cambios;
        int respuesta;  // 0: no question expected
        bool cerrada;
    };
    // Salir and the close box have to behave alike: a question when there are changes, the window
    // kept open on No, and no question when nothing was changed.
    const Caso casos[] = {
        {"Salir, nothing changed", false, false, 0, true},
        {"Salir, changes, No", false, true, ui::vbNo, false},
        {"Salir, changes, Yes", false, true, ui::vbYes, true},
        {"close box, nothing changed", true, false, 0, true},
        {"close box, changes, No", true, true, ui::vbNo, false},
        {"close box, changes, Yes", true, true, ui::vbYes, true},
    };
    Remera();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmArtTalles& w = Abre("REM01", "REMERA LISA");
        if (c.cambios) Elige(w.LstSexo, "J - JUNIOR");
        EXPECT_EQ(w.HayCambios(), c.cambios);
        // When no question is expected, no answer is queued, and a box that came up anyway would
        // be found in Unexpected().
        if (c.respuesta)
            op_.AnswerMsgBox(c.respuesta)
                .Text("Esta seguro que desea salir sin grabar?")
                .Title("Aviso al operador")
                .Style(68);
        if (c.cierreConLaCruz)
            w.close();
        else
            w.cmdSalir->click();
        EXPECT_EQ(w.isVisible(), !c.cerrada);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    }
}

// A tick given on the entry's box (the mouse) or with the space bar is a
// change as a click on the entry is; the window's own ticks are not.
TEST_F(Variantes, ATickTheUserGivesIsAChange) {
    Remera();
    for (bool conRaton : {true, false}) {
        SCOPED_TRACE(conRaton ? "mouse" : "space bar");
        // The window is opened anew for each way of ticking, so the mark of unsaved changes from
        // the first can't make the second pass.
        FrmArtTalles& w = Abre("REM01", "REMERA LISA");
        // The colour tab has to be showing before the list is asked where an entry is drawn. Going
        // back from the grid runs no checks.
        w.SSTab1->setCurrentIndex(2);
        ASSERT_FALSE(w.HayCambios());
        // AZUL is the colour to tick because its one variant is suspended, which leaves it
        // unticked on opening.
        QListWidgetItem* azul = w.lstColores->findItems("AZUL", Qt::MatchExactly).value(0);
        ASSERT_NE(azul, nullptr);
        ASSERT_EQ(azul->checkState(), Qt::Unchecked);
        if (conRaton) {
            // A click on the text would select the entry without ticking it, so the middle of the
            // box is worked out: with an indicator 13 pixels wide the click lands 3 + 6 = 9 pixels
            // from the entry's left edge. The rectangle is in viewport coordinates, and so the
            // click goes to the viewport.
            const QRect r = w.lstColores->visualItemRect(azul);
            const int caja = w.lstColores->style()->pixelMetric(QStyle::PM_IndicatorWidth);
            QTest::mouseClick(w.lstColores->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(r.left() + 3 + caja / 2, r.center().y()));
        } else {
            // The space bar acts on the current entry of the list that has the focus, so both are
            // set first.
            w.lstColores->setCurrentItem(azul);
            w.lstColores->setFocus();
            QTest::keyClick(w.lstColores, Qt::Key_Space);
        }
        EXPECT_EQ(azul->checkState(), Qt::Checked);
        EXPECT_TRUE(w.HayCambios());
    }
}

// ---- Size and colour entry ----

TEST_F(Variantes, ColourEntryClickChooseSaveAndRename) {
    Remera();
    // The same colour name under another parent shows later that a rename doesn't reach beyond the
    // parent that is open.
    Variante({"OTRA|H|2|3", "H", "M", "ROJO"});
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    w.SSTab1->setCurrentIndex(2);
    // A click shows the entry: name, colour, code; white is listed and shown black.
    Elige(w.lstColores, "ROJO");
    EXPECT_EQ(w.txtNombre->text().toStdString(), "ROJO");
    EXPECT_EQ(w.lblCodColor->text().toStdString(), "3");
    EXPECT_EQ(w.txtColor->text().toStdString(), "255");
    EXPECT_EQ(w.ColorElegido(), 255);
    // Clicking an entry already counts as a change, even though nothing has been edited yet.
    EXPECT_TRUE(w.HayCambios());
    Elige(w.lstColores, "BLANCO");
    // Just the colour shown is swapped for black, so that the name can be read. The text box keeps
    // the stored white.
    EXPECT_EQ(w.ColorElegido(), 0);
    EXPECT_EQ(w.txtColor->text().toStdString(), "16777215");
    EXPECT_EQ(w.lstColores->item(1)->foreground().color(), QColor(Qt::black));

    // "...": the dialog's colour, also when it was cancelled.
    op_.OnModal("cdlColor", [](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(0, 128, 255));
        return static_cast<int>(QDialog::Rejected);
    });
    w.cmdSelColor->click();
    // Red is in the lowest byte and blue in the highest, so (0, 128, 255) is 128 * 256 + 255 *
    // 65536 = 16744448.
    EXPECT_EQ(w.ColorElegido(), ui::ColorRGB(0, 128, 255));
    EXPECT_EQ(w.txtColor->text().toStdString(), std::to_string(ui::ColorRGB(0, 128, 255)));

    // Rename of the clicked colour: this parent's variants follow, another parent's keep it.
    Elige(w.lstColores, "ROJO");
    w.txtNombre->setText("Rojo D'Italia");
    w.cmdNuevoColor->click();
    // A rename writes the key with the name as typed, while a new entry, further down, gets its
    // key in capitals. The code stays 3, so variant codes that hold it remain valid.
    EXPECT_THAT(Catalogo(), testing::Contains("COLOR_ART_Rojo D'Italia|Rojo D'Italia|3|255"));
    EXPECT_EQ(DeArticulo("REM01|M|1|3", "ColorDefault"), "Rojo D'Italia");
    EXPECT_EQ(DeArticulo("OTRA|H|2|3", "ColorDefault"), "ROJO");
    // This variant has no name of its own stored and shows the colour through its code, so the
    // rename leaves the null alone.
    EXPECT_EQ(DeArticulo("REM01|M|2|3", "ColorDefault"), "<null>");
    EXPECT_THAT(Lista(w.lstColores), ElementsAre("AZUL", "[x]BLANCO", "[x]NEGRO", "[x]Rojo D'Italia"));
    // The "." means that no entry is chosen. Without it the next save would rename this colour
    // again instead of adding one.
    EXPECT_EQ(w.lblCodColor->text().toStdString(), ".");
    EXPECT_EQ(w.txtNombre->text().toStdString(), "");

    // A new colour: next code, listed at the end in its colour, the entry cleared.
    w.CmdNuevocol_Click();
    w.txtNombre->setText(" Gris O'Scuro ");
    op_.OnModal("cdlColor", [](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(64, 64, 64));
        return static_cast<int>(QDialog::Accepted);
    });
    w.cmdSelColor->click();
    w.cmdNuevoColor->click();
    // The name loses its outer blanks, and the code is 5 because the highest one in the catalogue
    // is 4.
    EXPECT_THAT(Catalogo(),
                testing::Contains("COLOR_ART_GRIS O'SCURO|Gris O'Scuro|5|" + std::to_string(ui::ColorRGB(64, 64, 64))));
    EXPECT_EQ(Lista(w.lstColores).back(), "Gris O'Scuro");
    EXPECT_EQ(w.lstColores->item(w.lstColores->count() - 1)->foreground().color(), QColor(64, 64, 64));
    EXPECT_EQ(w.lblEstadoColores->text().toStdString(), "Grabado Correctamente.");
    EXPECT_EQ(w.txtNombre->text().toStdString(), "");
    EXPECT_EQ(w.txtColor->text().toStdString(), "");
    EXPECT_EQ(w.ColorElegido(), 16777215);

    // An existing name saved as new keeps its code and shows twice until the next opening.
    w.txtNombre->setText("NEGRO");
    // The text box just has to hold something for the save to go ahead. The colour stored is that
    // of ColorElegido(), still the white set when the entry was cleared, and not the 1 typed here.
    w.txtColor->setText("1");
    w.cmdNuevoColor->click();
    EXPECT_THAT(Catalogo(), testing::Contains("COLOR_ART_NEGRO|NEGRO|2|16777215"));
    EXPECT_EQ(Lista(w.lstColores).back(), "NEGRO");
    // Four colours from the catalogue, the new grey and the second NEGRO make six entries for five
    // stored rows.
    EXPECT_EQ(w.lstColores->count(), 6);
}

TEST_F(Variantes, ColourEntryRefusals) {
    Remera();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    const std::vector<std::string> antes = Catalogo();
    // The name is checked before the colour, so with both missing the notice is about the name.
    Aviso("Debe informar el nombre del color!");
    w.cmdNuevoColor->click();
    w.txtNombre->setText("VIOLETA");
    Aviso("Debe informar el color");
    w.cmdNuevoColor->click();
    w.txtNombre->setText(" ");
    Aviso("No selecciono un color!");
    w.cmdEliminarColor->click();
    w.txtNombre->setText("FUCSIA");  // not in the catalogue: nothing at all
    w.cmdEliminarColor->click();
    // Colours the variants use.
    for (const char* color : {"AZUL", "NEGRO", "BLANCO"}) {
        Elige(w.lstColores, color);
        Aviso("No puede eliminar el color ya que hay articulos que lo utilizan!");
        w.cmdEliminarColor->click();
    }
    EXPECT_EQ(Catalogo(), antes);
    EXPECT_EQ(w.lstColores->count(), 4);
    // A rename the database refuses: its first error, nothing changed.
    Elige(w.lstColores, "ROJO");
    // The name AZUL would give this row a key that another row has, so the refusal comes from the
    // database and not from a check in the window.
    w.txtNombre->setText("AZUL");
    op_.OnModal("FrmMsgBox", [](QDialog& d) {
        auto& f = static_cast<session::FrmMsgBox&>(d);
        EXPECT_EQ(f.windowTitle().toStdString(), "ATENCION");
        EXPECT_THAT(f.LblMensaje->text().toStdString(), testing::Not(testing::IsEmpty()));
        EXPECT_FALSE(f.Image1[4]->isHidden());
        return 1;
    });
    w.cmdNuevoColor->click();
    EXPECT_EQ(Catalogo(), antes);
    EXPECT_EQ(DeArticulo("REM01|M|1|3", "ColorDefault"), "ROJO");
    EXPECT_THAT(Lista(w.lstColores), testing::Contains("[x]ROJO"));
    // A colour nothing uses goes, from the table and the list.
    Color("VIOLETA", 5, 8388736);
    // The colour is put straight into the table and the list, past the window's own save. Once it
    // is deleted, the catalogue has to equal the copy taken at the start.
    w.lstColores->addItem("VIOLETA");
    w.txtNombre->setText("VIOLETA");
    w.cmdEliminarColor->click();
    EXPECT_EQ(Catalogo(), antes);
    EXPECT_THAT(Lista(w.lstColores), testing::Not(testing::Contains("VIOLETA")));
    EXPECT_EQ(w.lblEstadoColores->text().toStdString(), "Eliminado correctamente.");
}

TEST_F(Variantes, SizeEntrySaveRenameDelete) {
    Remera();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Aviso("Debe informar un talle!");
    w.cmdNuevoTalle->click();
    Aviso("No selecciono un talle!");
    w.cmdEliminarTalle->click();
    // New, with a blank code label as well as ".".
    for (const char* etiqueta : {".", ""}) {
        w.lblCodTalle->setText(etiqueta);
        w.txtNombreTalle->setText(std::string(etiqueta).empty() ? "XS" : "XXL");
        w.cmdNuevoTalle->click();
        EXPECT_EQ(w.lblCodTalle->text().toStdString(), ".");
        EXPECT_EQ(w.lblEstadoTalle->text().toStdString(), "Grabado correctamente.");
        EXPECT_EQ(w.txtNombreTalle->text().toStdString(), "");
    }
    // A size just added is listed with a blank before it, at the end and not in name order. The
    // stored name has no such blank, as the searches by name below show.
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("[x]L", "[x]M", "[x]S", "XL", " XXL", " XS"));
    EXPECT_EQ(CodigoTalle("XXL"), K("5"));
    EXPECT_EQ(CodigoTalle("XS"), K("6"));
    // Rename of a clicked size, also one listed with its leading blank.
    Elige(w.lstTalles, "M");
    EXPECT_EQ(w.txtNombreTalle->text().toStdString(), "M");
    EXPECT_EQ(w.lblCodTalle->text().toStdString(), "2");
    w.txtNombreTalle->setText("Mediano");
    w.cmdNuevoTalle->click();
    // The name stored with the variant follows the rename. The next variant has a null there and
    // takes its size from code 2, so it needs no change.
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "TalleDefault"), "Mediano");
    EXPECT_EQ(DeArticulo("REM01|M|2|3", "TalleDefault"), "<null>");
    Elige(w.lstTalles, "XXL");
    w.txtNombreTalle->setText("2XL");
    w.cmdNuevoTalle->click();
    // The renamed entry is listed without the leading blank, while XS, which wasn't touched, keeps
    // it.
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("[x]L", "[x]Mediano", "[x]S", "XL", "2XL", " XS"));
    // In use by code (XL: the suspended variant) or by default name (L): refused.
    for (const char* talle : {"XL", "L"}) {
        Elige(w.lstTalles, talle);
        Aviso("No puede eliminar el talle ya que hay articulos que lo utilizan!");
        w.cmdEliminarTalle->click();
    }
    EXPECT_NE(CodigoTalle("XL"), "");
    // XS was added in this test and no variant has its code 6 or its name, so it can be deleted.
    Elige(w.lstTalles, "XS");
    w.cmdEliminarTalle->click();
    EXPECT_EQ(CodigoTalle("XS"), "");
    EXPECT_EQ(w.lblEstadoTalle->text().toStdString(), "Eliminado correctamente.");
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("[x]L", "[x]Mediano", "[x]S", "XL", "2XL"));
}

TEST_F(Variantes, ARenameFailedByAFaultLeavesTheListAndTheTables) {
    Remera();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    const std::vector<std::string> catalogo = Catalogo();
    // The whole article table is compared, so a rename undone halfway would show in whichever
    // variant it had reached.
    const std::vector<std::string> articulos = Tabla("Quendaril");
    // The rename runs two statements in one transaction. A fault at the second is the telling
    // case, because the first has already done its work and has to be undone.
    for (int n : {0, 1}) {
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        Elige(w.lstTalles, "S");
        w.txtNombreTalle->setText("Chico");
        op_.OnModal("FrmMsgBox", [](QDialog& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "ATENCION");
            return 1;
        });
        w.cmdNuevoTalle->click();
        EXPECT_EQ(Catalogo(), catalogo) << n;
        EXPECT_EQ(Tabla("Quendaril"), articulos) << n;
        EXPECT_THAT(Lista(w.lstTalles), testing::Contains("[x]S")) << n;
        // The code stays in the label, so saving once more tries the same rename again instead of
        // adding a new size.
        EXPECT_EQ(w.lblCodTalle->text().toStdString(), "1") << n;  // the entry stays as it was
    }
    // The faults are kept outside the window, so they are cleared here before other tests use the
    // database.
    ado::sqlite_faults::Reset();
}

TEST_F(Variantes, EntriesMadeForTheConsultFrame) {
    CatalogosDemo();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    struct Caso {
        const char* texto;
        const char* clave;
    };
    // The key is the first letter in capitals, so "Bebe" gives B. A text with nothing before its
    // dash, or made of blanks, gives no key and adds nothing. A key already listed is returned as
    // it is, as with "h" and "M - MUJER".
    const Caso casos[] = {{"N - Niños", "N"}, {"x", "X"},  {"-abc", ""},       {"  ", ""},
                          {"h", "H"},         {"Q-", "Q"}, {"M - MUJER", "M"}, {"Bebe", "B"}};
    for (const Caso& c : casos) EXPECT_EQ(w.agregarSexo(c.texto), c.clave) << c.texto;
    // Without a description the key is used for both parts, so "x" becomes "X - X". The capitals
    // also have to work beyond plain ASCII, as NIÑOS shows.
    EXPECT_THAT(Lista(w.LstSexo), ElementsAre("H - HOMBRE", "M - MUJER", "[x]U - UNISEX", "J - JUNIOR", "O - OTROS",
                                              "N - NIÑOS", "X - X", "Q - Q", "B - BEBE"));
    // Either argument is enough for a match: the first is compared with the key, the second with
    // the whole text, without regard to case or outer blanks.
    EXPECT_TRUE(w.existeSexo("n", "ZZ"));
    EXPECT_TRUE(w.existeSexo("Z", " b - bebe "));
    EXPECT_FALSE(w.existeSexo("Z", "Z - Z"));
    w.tildaSexo("n");
    EXPECT_EQ(Lista(w.LstSexo)[5], "[x]N - NIÑOS");

    // The name comes back without its outer blanks. For one that already exists the text is
    // returned as typed, here "rojo", although the catalogue has ROJO.
    EXPECT_EQ(w.agregarColorTalle("COLOR_ART_", " Ocre D'Oro "), "Ocre D'Oro");
    EXPECT_EQ(w.agregarColorTalle("TALLE_ART_", "XXS"), "XXS");
    EXPECT_EQ(w.agregarColorTalle("COLOR_ART_", "rojo"), "rojo");  // exists: nothing added
    EXPECT_EQ(w.agregarColorTalle("COLOR_ART_", " "), "");
    EXPECT_THAT(Lista(w.lstColores), ElementsAre("AZUL", "BLANCO", "NEGRO", "ROJO", "Ocre D'Oro"));
    EXPECT_EQ(w.lstColores->item(4)->foreground().color(), QColor(Qt::black));
    EXPECT_THAT(Lista(w.lstTalles), ElementsAre("L", "M", "S", "XL", "XXS"));
    EXPECT_THAT(Catalogo(), testing::Contains("COLOR_ART_OCRE D'ORO|Ocre D'Oro|5|16777215"));
    EXPECT_THAT(Catalogo(), testing::Contains("TALLE_ART_XXS|XXS|5|<null>"));
    // The eight demo rows plus one colour and one size make ten, so the existing and the blank
    // name added nothing.
    EXPECT_EQ(Catalogo().size(), 10u);
}

// ---- Grid ----

TEST_F(Variantes, StoredVariantsAlreadyListedAreNotAddedTwice) {
    Remera();
    Articulo("CAM-SUELTA", "CAMISETA SUELTA", "UN", "7792005199992", "Suspendido = 1, URL1 = 'S', SexoDefault = 'M'");
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    // The loaded rows are cleared, then one variant is written by hand in small letters and with
    // blanks round its code. The load has to recognise it as REM01|H|2|2 all the same.
    w.InicializaGrid();
    w.MSFlexGrid1->SetTextMatrix(1, 2, "  rem01|h|2|2 ");
    w.MSFlexGrid1->SetTextMatrix(1, 3, "LISTADA");
    // The third row is the blank one where the load goes on.
    w.MSFlexGrid1->SetRows(3);
    w.cargarArticulos();
    // The row written by hand keeps its text, since a variant already listed is skipped and not
    // refreshed. Unlike the opening, this load also brings in the suspended variant, marked with a
    // 1.
    EXPECT_THAT(Filas(), ElementsAre("rem01|h|2|2|LISTADA||||NO|", "REM01|H|2|1|VARIANTE REM01|H|2|1|H|M|BLANCO|SI|0",
                                     "REM01|H|3|1|VARIANTE REM01|H|3|1|H|L|BLANCO|NO|0",
                                     "REM01|H|4|4|VARIANTE REM01|H|4|4|H|XL|AZUL|NO|1",
                                     "REM01|M|1|3|VARIANTE REM01|M|1|3|M|S|ROJO|NO|0",
                                     "REM01|M|2|3|VARIANTE REM01|M|2|3|M|M|ROJO|NO|0", "||||||"));
    EXPECT_TRUE(w.lblmensaje->isHidden());
    // The suspended one is red from the web cell on, which keeps its own red or green.
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(4, 5), 255);
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(3, 5), 16777215);

    // One row filled from a bar code: the article that carries it.
    w.cargarFila(7, "7792005199992");
    EXPECT_EQ(Filas()[6], "CAM-SUELTA|CAMISETA SUELTA|M|||SI|1");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(7, 0), "CAM-SUELTA");
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(7, 3), 255);
    EXPECT_EQ(w.MSFlexGrid1->ColorDeCelda(7, 1), 65280);
    const std::vector<std::string> antes = Filas();
    // A code that no article has leaves the row with its earlier contents instead of clearing it.
    w.cargarFila(7, "NO-EXISTE");
    EXPECT_EQ(Filas(), antes);
}

TEST_F(Variantes, PaintingSuspendedOverHighlightAndTheWebCell) {
    Remera();
    FrmArtTalles& w = Abre("REM01", "REMERA LISA", false, false, "REM01|H|3|1");
    ui::FlexGrid& g = *w.MSFlexGrid1;
    // The row is looked up by its code, because the order of the loaded rows isn't fixed by this
    // test.
    int fila = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 2) == "REM01|H|3|1") fila = r;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(g.ColorDeCelda(fila, 2), 65535);
    EXPECT_EQ(g.ColorDeCelda(fila, 10), 65535);
    EXPECT_EQ(g.Row(), fila);
    struct Caso {
        const char* web;
        const char* suspendido;
        const char* texto;
        long web_color, fila_color;
    };
    // Being suspended wins over the highlight: the row changes from 65535 to 255 with "1", but not
    // with "True", so the cell has to hold the flag as a number. The web cell goes by its own
    // text: "s" and "si" in either case count as SI, and the rest, also an empty cell, as NO.
    const Caso casos[] = {{"s", "0", "SI", 65280, 65535},
                          {"x", "0", "NO", 255, 65535},
                          {"SI", "1", "SI", 65280, 255},
                          {"", "1", "NO", 255, 255},
                          {"si", "True", "SI", 65280, 65535}};
    for (const Caso& c : casos) {
        g.SetTextMatrix(fila, 1, c.web);
        g.SetTextMatrix(fila, 10, c.suspendido);
        w.colorearFila(fila);
        // Painting also rewrites the web cell, so a grid that was painted holds SI or NO there,
        // whatever was loaded.
        EXPECT_EQ(g.TextMatrix(fila, 1), c.texto);
        EXPECT_EQ(g.ColorDeCelda(fila, 1), c.web_color) << c.web;
        EXPECT_EQ(g.ColorTextoDeCelda(fila, 1), 16777215);
        EXPECT_EQ(g.ColorDeCelda(fila, 2), c.fila_color) << c.suspendido;
        EXPECT_EQ(g.ColorDeCelda(fila, 9), c.fila_color) << c.suspendido;
    }
    // Rows 0 and beyond the grid are left alone.
    const std::vector<std::string> filas = Filas();
    // Row 0 holds the headings. If it were painted like the others, the heading of the web column
    // would be turned into NO.
    w.colorearFila(0);
    w.colorearFila(g.Rows());
    w.colorearCeldaWeb(-1);
    w.actualizarProcedencia(g.Rows() + 3);
    EXPECT_EQ(Filas(), filas);
    EXPECT_EQ(g.TextMatrix(0, 1), "Mostrar en web");
}

// ---- Look ----

// Every caption of the window fits its control at the window's font.
void CaptionsFit(QWidget& ventana) {
    // Each kind of control loses a different part of its width to margins, frame or tick box, so
    // the room left for the text is worked out by type. Controls without a caption are passed
    // over.
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        bool deQt = false;  // the colour dialog is Qt's own
        for (QWidget* p = c; p && p != &ventana; p = p->parentWidget()) deQt = deQt || qobject_cast<QColorDialog*>(p);
        if (deQt) continue;
        QString texto;
        int disponible = c->width();
        if (auto* l = qobject_cast<QLabel*>(c)) {
            texto = l->text();
            disponible -= 2 * l->margin() + 2 * l->frameWidth();
            if (l->wordWrap()) {
                // A label that wraps can't be judged by the width of its text. The text is laid
                // out in the width available, with ample height, and the height it takes is
                // compared with the label's.
                const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, disponible, 10000), Qt::TextWordWrap, texto);
                EXPECT_LE(r.height(), l->height() - 2 * l->margin()) << c->objectName().toStdString();
                continue;
            }
        } else if (auto* b = qobject_cast<QPushButton*>(c)) {
            // The "&" marks the shortcut letter and isn't drawn, so it must not count in the
            // width.
            texto = b->text().remove('&');
            disponible -= 8;
        } else if (auto* k = qobject_cast<QCheckBox*>(c)) {
            texto = k->text();
            disponible -= 24;
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            texto = g->title();
            disponible -= 16;
        } else {
            continue;
        }
        EXPECT_LE(c->fontMetrics().horizontalAdvance(texto), disponible)
            << c->objectName().toStdString() << ": " << texto.toStdString();
    }
    if (auto* t = ventana.findChild<QTabWidget*>()) {
        // Each tab is allowed an equal part of the width, hidden tabs included in the count.
        const int ancho = t->width() / t->count();
        for (int i = 0; i < t->count(); ++i)
            EXPECT_LE(t->fontMetrics().horizontalAdvance(t->tabText(i)) + 16, ancho) << t->tabText(i).toStdString();
    }
}

TEST_F(Variantes, CaptionsFitAndEveryTabIsPictured) {
    Remera();
    struct Modo {
        const char* nombre;
        bool lados, procedencia;
    };
    for (const Modo& m : {Modo{"sexo", false, false}, Modo{"lados", true, false}, Modo{"procedencia", false, true}}) {
        SCOPED_TRACE(m.nombre);
        FrmArtTalles& w = Abre("REM01", "REMERA LISA", m.lados, m.procedencia);
        // These labels are filled after a save or a deletion, so texts the window really shows are
        // put in by hand to have them measured too.
        w.lblEstadoTalle->setText("Grabado correctamente.");
        w.lblEstadoColores->setText("Eliminado correctamente.");
        w.mensaje("REM01|H|2|1", false);
        CaptionsFit(w);
        for (int t = 0; t < w.SSTab1->count(); ++t) {
            if (!w.SSTab1->isTabVisible(t)) continue;
            {
                // The blocker ends with the inner braces, before the picture is taken. Without it
                // the change of tab would run the step checks and could bring up boxes that nobody
                // answers.
                const QSignalBlocker b(w.SSTab1);  // the picture only: no tab flow
                w.SSTab1->setCurrentIndex(t);
            }
            Foto(std::string("frmArtTalles_") + m.nombre + "_" + std::to_string(t));
        }
    }
    items::variantes::FrmABMColTal d;
    // One dialog serves both catalogues. Form_Load sets it up according to pColor, so the flag has
    // to be given first, and loading again switches it over.
    for (bool color : {true, false}) {
        d.pColor = color;
        d.Form_Load();
        d.show();
        EXPECT_EQ(d.windowTitle().toStdString(), color ? "Colores" : "Talles");
        EXPECT_EQ(d.txtColor->isHidden(), !color);
        CaptionsFit(d);
        EXPECT_TRUE(d.grab().toImage().save(
            testsupport::CarpetaDeFotos() + (color ? "frmABMColTal_colores.png" : "frmABMColTal_talles.png"), "PNG"));
    }
}

// ---- The entry dialog ----

TEST_F(Variantes, EntryDialogWritesOneEntryWithoutACode) {
    CatalogosDemo();
    items::variantes::FrmABMColTal d;
    d.pColor = true;
    d.Form_Load();
    // The three saves follow the order of the checks: no name, a name without a colour, and then
    // both. Each answer is queued just before the click that needs it.
    op_.AnswerMsgBox(ui::vbOK).Text("Debe informar el nombre del color").Title("Aviso").Style(64);
    d.CmdGrabar->click();
    d.txtNombre->setText("CELESTE");
    op_.AnswerMsgBox(ui::vbOK).Text("Debe informar el color").Title("Aviso").Style(64);
    d.CmdGrabar->click();
    op_.OnModal("cdlColor", [](QDialog& c) {
        static_cast<QColorDialog&>(c).setCurrentColor(QColor(135, 206, 235));
        return static_cast<int>(QDialog::Accepted);
    });
    d.cmdSelColor->click();
    op_.AnswerMsgBox(ui::vbOK).Text("Grabado Correctamente!").Style(64);
    d.CmdGrabar->click();
    EXPECT_EQ(d.txtNombre->text().toStdString(), "");
    // After a save the dialog goes back to white, so the next colour has to be chosen again.
    EXPECT_EQ(d.ColorElegido(), 16777215);
    d.pColor = false;
    d.Form_Load();
    op_.AnswerMsgBox(ui::vbOK).Text("Debe informar el talle").Title("Aviso").Style(64);
    d.CmdGrabar->click();
    d.txtNombre->setText("XXL");
    op_.AnswerMsgBox(ui::vbOK).Text("Grabado Correctamente!").Style(64);
    d.CmdGrabar->click();
    // The row is written without a code, unlike the entries made in the variants window, which
    // take the next free one. Searching its code by name would therefore give nothing. The colour
    // is 135 + 206 * 256 + 235 * 65536 = 15453831.
    EXPECT_THAT(Catalogo(),
                testing::Contains("COLOR_ART_CELESTE|CELESTE|<null>|" + std::to_string(ui::ColorRGB(135, 206, 235))));
    EXPECT_THAT(Catalogo(), testing::Contains("TALLE_ART_XXL|XXL|<null>|<null>"));
}

}  // namespace
