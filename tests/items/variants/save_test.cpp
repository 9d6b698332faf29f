// Saving the variant grid: stored rows updated and new ones copied from the
// parent in one statement list, renamed rows, descriptions cut to 100, the
// suspension cell, a fault at any statement writing nothing, a parent that is
// gone, the bar-code check, the save on leaving the grid, and the web-shop
// flag of procedence mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "items/variants/variant_save.h"
#include "platform/ado/sqlite_faults.h"
#include "variants_fixture.h"

namespace {

using items::variantes::FilaVariante;
using items::variantes::FrmArtTalles;
using testing::ElementsAre;

class GrabacionVariantes : public variantstest::VentanaVariantes {
protected:
    void SetUp() override {
        VentanaVariantes::SetUp();
        Remera();
        Ejecuta(
            "UPDATE Quendaril SET COSTO = 4500, IDRUBRO = '  12', Usuario = 'PEPE', Presentacion = 'BOLSA' WHERE "
            "IDARTICULO = 'REM01'");
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        VentanaVariantes::TearDown();
    }
    struct Celdas {
        std::string codigo, descripcion, sexo, talle, color, barra = {}, web = "NO", suspendido = "0", clave = {};
    };
    // The grid laid out afresh with these rows and the empty last one.
    void Grilla(const std::vector<Celdas>& filas) {
        platform::ui::FlexGrid& g = *w_->MSFlexGrid1;
        w_->InicializaGrid();
        for (const Celdas& c : filas) {
            const int r = g.Rows() - 1;
            const std::string valores[] = {c.clave, c.web, c.codigo, c.descripcion, c.sexo, c.talle,
                                           c.color, c.barra, "",       "",           c.suspendido};
            for (int col = 0; col < 11; ++col) g.SetTextMatrix(r, col, valores[col]);
            g.SetRows(g.Rows() + 1);
        }
    }
    std::vector<std::string> Claves() const {
        std::vector<std::string> r;
        for (int i = 1; i < w_->MSFlexGrid1->Rows(); ++i)
            r.push_back(platform::text::Trim(w_->MSFlexGrid1->TextMatrix(i, 0)));
        return r;
    }
    // The next timed box is critical, titled "Aviso"; its text is kept.
    void Critico(std::string* texto) {
        op_.OnModal("FrmMsgBox", [texto](QDialog& d) {
            auto& f = static_cast<session::FrmMsgBox&>(d);
            *texto = f.LblMensaje->text().toStdString();
            EXPECT_EQ(f.windowTitle().toStdString(), "Aviso");
            EXPECT_FALSE(f.Image1[0]->isHidden()) << *texto;
            return 1;
        });
    }
    // Two stored variants (one renamed in the grid) and three new ones.
    void DosGuardadasTresNuevas() {
        Grilla({
            {"REM01|H|2|1", "REMERA LISA H M BLANCO", "H", "M", "BLANCO", "7792005120014", "SI", "0", "REM01|H|2|1"},
            {"REM01|H|2|3", "REMERA LISA H M ROJO", "H", "M", "ROJO", "", "SI"},
            {"REM01|H|3|9", "REMERA LISA H L OTRO", "H", "L", "OTRO", "", "NO", "1", "REM01|H|3|1"},
            {"REM01|U|1|1", "REMERA LISA S BLANCO", "U", "S", "BLANCO", "7790000000017"},
            {"REM01|U|1|2", "REMERA LISA S NEGRO", "U", "S", "NEGRO"},
        });
    }
};

TEST(TextoUnoCero, TheYesTextsGiveOne) {
    for (const char* si : {"SI", " s ", "1", "verdadero", "TRUE"}) EXPECT_EQ(items::variantes::textoUnoCero(si), "1") << si;
    for (const char* no : {"NO", "-1", "", "N", "0"}) EXPECT_EQ(items::variantes::textoUnoCero(no), "0") << no;
}

// The suspension cell's leading number, in digits; one too large for a whole
// number (or infinite) still marks the variant suspended.
TEST(SuspensionDeVariante, TheLeadingNumberInDigits) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "SUSPENDIDO=0, "},        {"1", "SUSPENDIDO=1, "},      {" -1 ", "SUSPENDIDO=-1, "},
        {"2x", "SUSPENDIDO=2, "},      {"1e300", "SUSPENDIDO=1, "},  {"-1e300", "SUSPENDIDO=1, "},
        {"1e999", "SUSPENDIDO=1, "},   {"9223372036854775808", "SUSPENDIDO=1, "},
    };
    for (const auto& [celda, esperado] : casos) {
        FilaVariante fila;
        fila.suspendido = celda;
        EXPECT_THAT(ActualizaVariante(fila, "V1", "V1"), testing::HasSubstr(esperado)) << celda;
    }
}

TEST_F(GrabacionVariantes, StoredRowsUpdatedNewOnesCopiedFromTheParent) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    DosGuardadasTresNuevas();
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_FALSE(w.HayCambios());
    // Every row is stored under its code now.
    EXPECT_THAT(Claves(), ElementsAre("REM01|H|2|1", "REM01|H|2|3", "REM01|H|3|9", "REM01|U|1|1", "REM01|U|1|2", ""));

    // The renamed row: its article renamed, suspended; its web flag, shown
    // as read, stays as stored (NULL, and "SI").
    EXPECT_EQ(DeArticulo("REM01|H|3|1", "IDARTICULO"), "<sin fila>");
    EXPECT_EQ(DeArticulo("REM01|H|3|9", "DESCRIPCION"), "REMERA LISA H L OTRO");
    EXPECT_EQ(DeArticulo("REM01|H|3|9", "Suspendido"), "True");
    EXPECT_EQ(DeArticulo("REM01|H|3|9", "ColorDefault"), "OTRO");
    EXPECT_EQ(DeArticulo("REM01|H|3|9", "URL1"), "<null>");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "URL1"), "SI");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "CODIGOBARRA"), "7792005120014");
    // New rows: the parent's row with their own code, description, bar code,
    // defaults and web flag; no supplier code, not suspended.
    for (const char* nuevo : {"REM01|H|2|3", "REM01|U|1|1", "REM01|U|1|2"}) {
        SCOPED_TRACE(nuevo);
        EXPECT_EQ(DeArticulo(nuevo, "COSTO"), "4500");
        EXPECT_EQ(DeArticulo(nuevo, "IDRUBRO"), "12");
        EXPECT_EQ(DeArticulo(nuevo, "Usuario"), "PEPE");
        EXPECT_EQ(DeArticulo(nuevo, "Presentacion"), "BOLSA");
        EXPECT_EQ(DeArticulo(nuevo, "Suspendido"), "False");
        EXPECT_EQ(DeArticulo(nuevo, "CodigoArtProveedor"), "<null>");
    }
    EXPECT_EQ(DeArticulo("REM01|H|2|3", "URL1"), "1");
    EXPECT_EQ(DeArticulo("REM01|U|1|1", "SexoDefault"), "U");
    EXPECT_EQ(DeArticulo("REM01|U|1|1", "TalleDefault"), "S");
    EXPECT_EQ(DeArticulo("REM01|U|1|1", "CODIGOBARRA"), "7790000000017");
    EXPECT_EQ(DeArticulo("REM01|U|1|2", "DESCRIPCION"), "REMERA LISA S NEGRO");
    EXPECT_EQ(DeArticulo("REM01|U|1|2", "CODIGOBARRA"), "<null>");

    // Saved again unchanged: the same articles, nothing added.
    const std::vector<std::string> antes = Tabla("Quendaril");
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);
}

TEST_F(GrabacionVariantes, ADescriptionOverOneHundredIsCutOnUpdateAndInsert) {
    Abre("REM01", "REMERA LISA");
    const std::string larga(120, 'D');
    Grilla({{"REM01|H|2|1", larga, "H", "M", "BLANCO", "", "NO", "0", "REM01|H|2|1"},
            {"REM01|J|1|1", larga, "J", "S", "BLANCO"}});
    Aviso("Grabado correctamente!");
    w_->cmdGrabarArticulos->click();
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "DESCRIPCION"), std::string(100, 'D'));
    EXPECT_EQ(DeArticulo("REM01|J|1|1", "DESCRIPCION"), std::string(100, 'D'));
}

TEST_F(GrabacionVariantes, AFaultAtAnyStatementWritesNothing) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    const std::vector<std::string> antes = Tabla("Quendaril");
    // The check of the rows read, then the five rows' statements.
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        DosGuardadasTresNuevas();
        const std::vector<std::string> claves = Claves();
        w.LstSexo_Click();  // the grid marked changed
        ado::sqlite_faults::FailStatement(db_.path(), n, 547);
        std::string texto;
        Critico(&texto);
        w.cmdGrabarArticulos->click();
        EXPECT_FALSE(ado::sqlite_faults::StatementFaultPending(db_.path()));
        EXPECT_FALSE(texto.empty());
        EXPECT_EQ(Tabla("Quendaril"), antes);
        EXPECT_EQ(Claves(), claves);
        EXPECT_TRUE(w.HayCambios());
    }
}

TEST_F(GrabacionVariantes, AParentThatIsGoneStopsTheSave) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = 'REM01'");
    const std::vector<std::string> antes = Tabla("Quendaril");
    Grilla({{"REM01|J|1|1", "REMERA LISA J S BLANCO", "J", "S", "BLANCO"}});
    Aviso("No se pudo encontrar el articulo base a copiar.", "Aviso", 0);
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);
    EXPECT_TRUE(w.HayCambios());
    EXPECT_THAT(Claves(), ElementsAre("", ""));
}

TEST_F(GrabacionVariantes, ABarCodeTwiceOrAnotherArticlesStopsTheSave) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Articulo("OTRO", "OTRO ARTICULO", "UN", "7790000000999");
    const std::vector<std::string> antes = Tabla("Quendaril");
    Grilla({{"REM01|J|1|1", "J S BLANCO", "J", "S", "BLANCO", "7791"},
            {"REM01|J|1|2", "J S NEGRO", "J", "S", "NEGRO", "7792"},
            {"REM01|J|1|3", "J S ROJO", "J", "S", "ROJO", " 7792 "}});
    Aviso("Ya se informo el codigo de barras ingresado.\r\nArticulo : REM01|J|1|2 - J S NEGRO\r\nCodigo de Barra : 7791");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);
    EXPECT_TRUE(w.HayCambios());

    Grilla({{"REM01|J|1|1", "J S BLANCO", "J", "S", "BLANCO", "7791"},
            {"REM01|J|1|2", "J S NEGRO", "J", "S", "NEGRO", "7790000000999"}});
    Aviso(
        "Ya se informo el codigo de barras ingresado.\r\nArticulo : OTRO - OTRO ARTICULO\r\nCodigo de Barra : "
        "7790000000999");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);
    // A row's own bar code is no refusal: the stored variant keeps its own.
    Grilla({{"REM01|H|2|1", "REMERA LISA H M BLANCO", "H", "M", "BLANCO", "7792005120014", "SI", "0", "REM01|H|2|1"}});
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(GrabacionVariantes, LeavingTheGridWithChangesSavesThem) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    ASSERT_EQ(w.SSTab1->currentIndex(), 3);
    w.MSFlexGrid1->SetTextMatrix(1, 3, "REMERA LISA BLANCA");
    w.LstSexo_Click();
    Aviso("Grabado correctamente!");
    w.SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(w.HayCambios());
    EXPECT_EQ(DeArticulo(platform::text::Trim(w.MSFlexGrid1->TextMatrix(1, 2)), "DESCRIPCION"), "REMERA LISA BLANCA");
    // Nothing changed: leaving saves nothing and says nothing.
    w.SSTab1->setCurrentIndex(3);
    const std::vector<std::string> antes = Tabla("Quendaril");
    w.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(Tabla("Quendaril"), antes);
}

// Another station's change between the load and the save.
std::string Cambiada(const std::string& que) {
    return que + " No se grabó nada.\r\n¿Desea volver a cargar las variantes? Se perderán los cambios hechos aquí.";
}

TEST_F(GrabacionVariantes, AnotherStationsChangeStopsTheSaveAndTheReloadShowsIt) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    platform::ui::FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(platform::text::Trim(g.TextMatrix(2, 2)), "REM01|H|2|2");
    // The other station changes one variant; here the first row is edited.
    Ejecuta("UPDATE Quendaril SET CODIGOBARRA = '7790000000222' WHERE IDARTICULO = 'REM01|H|2|2'");
    g.SetTextMatrix(1, 3, "REMERA LISA BLANCA");
    w.LstSexo_Click();  // the grid marked changed
    const std::vector<std::string> suya = Tabla("Quendaril");
    op_.AnswerMsgBox(platform::ui::vbNo)
        .Text(Cambiada("Otra estación modificó la variante REM01|H|2|2 después de que se cargó en esta ventana."))
        .Title("Variante modificada por otra estación")
        .Style(platform::ui::vbYesNo + platform::ui::vbExclamation);
    w.cmdGrabarArticulos->click();
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(Tabla("Quendaril"), suya);
    EXPECT_TRUE(w.HayCambios());
    EXPECT_EQ(g.TextMatrix(1, 3), "REMERA LISA BLANCA");

    // Read again: the other station's bar code shown, this window's edit gone.
    op_.AnswerMsgBox(platform::ui::vbYes).TextContains("REM01|H|2|2");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), suya);
    EXPECT_FALSE(w.HayCambios());
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(2, 7)), "7790000000222");
    EXPECT_NE(g.TextMatrix(1, 3), "REMERA LISA BLANCA");
    // Now the edit goes.
    g.SetTextMatrix(1, 3, "REMERA LISA BLANCA");
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "DESCRIPCION"), "REMERA LISA BLANCA");
    EXPECT_EQ(DeArticulo("REM01|H|2|2", "CODIGOBARRA"), "7790000000222");
}

TEST_F(GrabacionVariantes, AVariantDeletedOrStoredMeanwhileStopsTheSave) {
    FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = 'REM01|H|3|1'");
    const std::vector<std::string> antes = Tabla("Quendaril");
    op_.AnswerMsgBox(platform::ui::vbNo)
        .Text(Cambiada("La variante REM01|H|3|1 ya no existe: otra estación la borró después de que se cargó en esta "
                       "ventana."));
    w.cmdGrabarArticulos->click();
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(Tabla("Quendaril"), antes);

    // A variant generated here as new that another station stores meanwhile
    // (the colour AZUL ticked: only its stored variant is suspended).
    op_.AnswerMsgBox(platform::ui::vbYes).TextContains("REM01|H|3|1");
    w.cmdGrabarArticulos->click();
    Tilda(w.lstColores, "AZUL");
    w.generar(false);
    bool listada = false;
    for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r)
        listada = listada || platform::text::Trim(w.MSFlexGrid1->TextMatrix(r, 2)) == "REM01|H|1|4";
    ASSERT_TRUE(listada);
    Variante({"REM01|H|1|4", "H", "S", "AZUL"});
    const std::vector<std::string> suya = Tabla("Quendaril");
    op_.AnswerMsgBox(platform::ui::vbNo)
        .Text(Cambiada("Otra estación grabó la variante REM01|H|1|4 después de que se generó en esta ventana."));
    w.cmdGrabarArticulos->click();
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(Tabla("Quendaril"), suya);
    EXPECT_TRUE(w.HayCambios());
}

// Procedence mode: the parent CAMISA and two articles tied to it.
class GrabacionProcedencia : public GrabacionVariantes {
protected:
    void SetUp() override {
        GrabacionVariantes::SetUp();
        Articulo("CAMISA", "CAMISA LISA", "UN", {}, "URL1 = '0', COSTO = 9000");
        Articulo("C-ROJA", "CAMISA ROJA", "UN", {}, "URL1 = '1', Procedencia = " + Lit(K("CAMISA")));
        Articulo("C-AZUL", "CAMISA AZUL", "UN", {}, "URL1 = '1', Procedencia = " + Lit(K("CAMISA")));
    }
    long Leyenda() const { return w_->chkMostrarWeb->property("ColorLeyenda").toLongLong(); }
};

TEST_F(GrabacionProcedencia, TheWebCheckMixedChangedSavedAndRefused) {
    FrmArtTalles& w = Abre("CAMISA", "CAMISA LISA", false, true);
    EXPECT_TRUE(w.chkMostrarWeb->isVisibleTo(&w));
    EXPECT_EQ(Leyenda(), 255);  // the parent and its articles differ
    EXPECT_FALSE(w.CambioWeb());

    // A fault at the flag's statement: nothing written, the change kept.
    w.chkMostrarWeb->click();
    const bool marcado = w.chkMostrarWeb->isChecked();
    EXPECT_EQ(Leyenda(), 0);
    EXPECT_TRUE(w.CambioWeb());
    EXPECT_TRUE(w.HayCambios());
    for (int r = 1; r < w.MSFlexGrid1->Rows() - 1; ++r)
        EXPECT_EQ(w.MSFlexGrid1->TextMatrix(r, 1), marcado ? "SI" : "NO") << r;
    const std::vector<std::string> antes = Tabla("Quendaril");
    // The two rows, when the flag changes them, then the flag; rows that
    // already hold the flag write nothing of their own.
    ado::sqlite_faults::FailStatement(db_.path(), marcado ? 0 : 2, 547);
    std::string texto;
    Critico(&texto);
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);
    EXPECT_TRUE(w.CambioWeb());

    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_FALSE(w.CambioWeb());
    EXPECT_FALSE(w.HayCambios());
    const std::string valor = marcado ? "1" : "0";
    for (const char* c : {"CAMISA", "C-ROJA", "C-AZUL"}) EXPECT_EQ(DeArticulo(c, "URL1"), valor) << c;
    // The articles keep their codes and stay tied to the parent.
    EXPECT_EQ(DeArticulo("C-ROJA", "Procedencia"), "CAMISA");
    EXPECT_THAT(Claves(), ElementsAre("C-ROJA", "C-AZUL", ""));
}

TEST_F(GrabacionProcedencia, ANewRowIsStoredUnderItsProcedenceAndSavedAgainAsAnUpdate) {
    FrmArtTalles& w = Abre("CAMISA", "CAMISA LISA", false, true);
    platform::ui::FlexGrid& g = *w.MSFlexGrid1;
    const int r = g.Rows() - 1;
    g.SetTextMatrix(r, 2, "CAMISA M 40");
    g.SetTextMatrix(r, 3, "CAMISA LISA M 40");
    g.SetTextMatrix(r, 4, "M");
    g.SetTextMatrix(r, 5, "40");
    w.actualizarProcedencia(r);  // as leaving an edited cell does
    g.SetRows(g.Rows() + 1);
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(DeArticulo("CAMISA|M|40", "Procedencia"), "CAMISA");
    EXPECT_EQ(DeArticulo("CAMISA|M|40", "COSTO"), "9000");
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(r, 0)), "CAMISA|M|40");
    // The second save finds it under that key: an update, no second row.
    g.SetTextMatrix(r, 3, "CAMISA LISA M 40 MANGA LARGA");
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(DeArticulo("CAMISA|M|40", "DESCRIPCION"), "CAMISA LISA M 40 MANGA LARGA");
}

}  // namespace
