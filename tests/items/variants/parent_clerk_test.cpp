// A clerk at the variants window's parent frames, with real keys and clicks:
// the consult frame of the sex, size and colour cells, the similar articles,
// "Crear Articulo Padre" and "Buscar Articulo" gone through and left, the
// grid saved afterwards: every table of the database as it was. Every refusal
// of those frames leaves every table as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "items/window/clerk_harness.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "variants_fixture.h"

namespace {

using items::variantes::FrmArtTalles;
using itemstest::clerk::Diferencias;
using itemstest::clerk::Fotografia;
using itemstest::clerk::Foto;
namespace ui = platform::ui;

class EmpleadoPadre : public variantstest::ConConsultaArticulos {
protected:
    // The T-shirt's variants as the window writes them back (descriptions,
    // web flags, bar codes and supplier codes in their stored form), tied to
    // the parent by their procedence too; articles to find beside them.
    void Variantes() {
        CatalogosDemo();
        // The colour-list view as the load writes it back.
        Configura("TIPO_LISTA_COLORES", "2");
        Articulo("REM01", "REMERA LISA", "UN", {}, "URL1 = '1'");
        Variante({"REM01|H|2|1", "H", "M", "BLANCO", false, "1", "7792005120014", "REMERA LISA H M BLANCO"});
        Variante({"REM01|M|3|2", "M", "L", "NEGRO", false, "0", "7792005120038", "REMERA LISA M L NEGRO"});
        Variante({"REM01|U|1|3", "U", "S", "ROJO", false, "1", "", "REMERA LISA S ROJO"});
        Ejecuta("UPDATE Quendaril SET CodigoArtProveedor = 'RL-' || SUBSTR(IDARTICULO, 7), Procedencia = " +
                Lit(K("REM01")) + " WHERE IDARTICULO LIKE 'REM01|%'");
        Articulo("R2", "REMERA LISA ESTAMPADA", "UN", "7790000000101");
        Articulo("R3", "REMERA MANGA LISA", "UN");
    }
    FrmArtTalles& Muestra(bool procedencia) { return ConConsultaArticulos::Muestra("REM01", "REMERA LISA", procedencia); }
    void Tecla(QWidget* a, Qt::Key k) {
        QTest::keyClick(a, k);
        Espera();
    }
    void Clic(QWidget* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        Espera();
    }
    void Escribe(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        Espera();
    }
    // F5 on a grid cell, as the clerk presses it there.
    void F5(int fila, int columna) {
        ui::FlexGrid& g = *w_->MSFlexGrid1;
        g.SetRow(fila);
        g.SetCol(columna);
        g.setFocus();
        Espera();
        Tecla(&g, Qt::Key_F5);
    }
    // Typing on a description cell (the first key opens the editor, the next
    // ones are edits), then Esc: the grid counts as changed, nothing of it in
    // the database.
    void CambioSinGrabar(int fila) {
        ui::FlexGrid& g = *w_->MSFlexGrid1;
        g.SetRow(fila);
        g.SetCol(3);
        g.setFocus();
        Tecla(&g, Qt::Key_X);
        ASSERT_FALSE(w_->txtEdit->isHidden());
        Tecla(w_->txtEdit, Qt::Key_Y);
        Tecla(w_->txtEdit, Qt::Key_Escape);
        ASSERT_TRUE(w_->HayCambios());
    }
    // "Grabar", its box answered.
    void Graba() {
        Aviso("Grabado correctamente!");
        Clic(w_->cmdGrabarArticulos);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    std::vector<std::string> Columna(int c) const {
        std::vector<std::string> r;
        for (int f = 1; f < w_->MSFlexGrid1->Rows(); ++f) r.push_back(w_->MSFlexGrid1->TextMatrix(f, c));
        return r;
    }
};

// F5 on every sex, size and colour cell of every row, in both modes: the
// frame left with Esc, or the cell's own entry chosen again with Enter; then
// "Grabar" writes what was there.
TEST_F(EmpleadoPadre, TheConsultFrameOnEveryCellThenSavingChangesNothing) {
    Variantes();
    for (const bool procedencia : {false, true}) {
        SCOPED_TRACE(procedencia ? "procedence" : "codes");
        const Foto antes = Fotografia(db_.path());
        FrmArtTalles& w = Muestra(procedencia);
        ui::FlexGrid& g = *w.MSFlexGrid1;
        ASSERT_EQ(g.Rows(), 1 + 3 + 1);
        std::vector<std::vector<std::string>> celdas;
        for (int c : {4, 5, 6}) celdas.push_back(Columna(c));
        for (int r = 1; r <= 3; ++r)
            for (int c : {4, 5, 6}) {
                SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
                const std::string valor = platform::text::Trim(g.TextMatrix(r, c));
                F5(r, c);
                ASSERT_FALSE(w.frmConsultar->isHidden());
                EXPECT_EQ(w.txtConsultar->text().toStdString(), valor);
                EXPECT_EQ(QApplication::focusWidget(), w.txtConsultar);
                Tecla(w.txtConsultar, Qt::Key_Escape);
                EXPECT_TRUE(w.frmConsultar->isHidden());

                // Again, down into the list, onto the cell's own entry, Enter.
                F5(r, c);
                Tecla(w.txtConsultar, Qt::Key_Down);
                ASSERT_EQ(QApplication::focusWidget(), w.lstConsultar);
                QTreeWidgetItem* propia = nullptr;
                for (int i = 0; i < w.lstConsultar->topLevelItemCount() && !propia; ++i) {
                    const std::string t = platform::text::Trim(w.lstConsultar->topLevelItem(i)->text(0).toStdString());
                    if (t == valor || (c == 4 && t.rfind(valor + " - ", 0) == 0)) propia = w.lstConsultar->topLevelItem(i);
                }
                ASSERT_NE(propia, nullptr) << valor;
                w.lstConsultar->setCurrentItem(propia);
                Tecla(w.lstConsultar, Qt::Key_Return);
                EXPECT_TRUE(w.frmConsultar->isHidden());
                EXPECT_EQ(platform::text::Trim(g.TextMatrix(r, c)), valor);
            }
        for (int c : {4, 5, 6}) EXPECT_EQ(Columna(c), celdas[static_cast<size_t>(c - 4)]);
        EXPECT_FALSE(w.HayCambios());
        Graba();
        EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty());
    }
}

// The similar articles looked at and left, and passed when all are listed
// already: the save that follows writes what was there.
TEST_F(EmpleadoPadre, SimilarArticlesLookedAtChangeNothing) {
    Variantes();
    Ejecuta("UPDATE Quendaril SET Procedencia = " + Lit(K("REM01")) + " WHERE IDARTICULO = " + Lit(K("R3")));
    Ejecuta("UPDATE Quendaril SET URL1 = '0', SexoDefault = '', TalleDefault = '', ColorDefault = '' "
            "WHERE IDARTICULO = " + Lit(K("R3")));
    const Foto antes = Fotografia(db_.path());
    FrmArtTalles& w = Muestra(true);
    const int filas = w.MSFlexGrid1->Rows();
    Clic(w.cmdBuscarart);
    ASSERT_FALSE(w.frmConsultar->isHidden());
    Tecla(w.txtConsultar, Qt::Key_Escape);
    EXPECT_TRUE(w.frmConsultar->isHidden());
    EXPECT_FALSE(w.HayCambios());

    // Only R3 ticked, which the grid lists already.
    Clic(w.cmdBuscarart);
    Clic(w.cmdDeseleccionarTodoConsultar);
    for (int i = 0; i < w.lstConsultar->topLevelItemCount(); ++i)
        if (w.lstConsultar->topLevelItem(i)->text(0) == "R3") w.lstConsultar->topLevelItem(i)->setCheckState(0, Qt::Checked);
    Aviso("No se agregaron articulos nuevos al listado.");
    Clic(w.cmdPasarConsultar);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), filas);
    Graba();
    EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty());
}

// "Crear Articulo Padre" gone through with Enter and left with Esc and
// "Cancelar", or asked over unsaved changes and not wanted: no table changes
// (its refusals are tried with the creation itself).
TEST_F(EmpleadoPadre, CreatingAParentLeftChangesNothing) {
    Variantes();
    const Foto antes = Fotografia(db_.path());
    FrmArtTalles& w = Muestra(true);
    auto sinCambios = [&](const char* paso) {
        EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty()) << paso;
    };

    Clic(w.cmdCrearArt);
    ASSERT_FALSE(w.fraCrearArt->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.txtCrearCodigo);
    Tecla(w.txtCrearCodigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCrearDescripcion);
    Tecla(w.txtCrearDescripcion, Qt::Key_Escape);
    EXPECT_TRUE(w.fraCrearArt->isHidden());
    sinCambios("Esc");
    Clic(w.cmdCrearArt);
    Clic(w.cmdCancelarCrearArt);
    EXPECT_TRUE(w.fraCrearArt->isHidden());
    sinCambios("Cancelar");

    // Over unsaved changes: "No" keeps the frame closed.
    CambioSinGrabar(1);
    op_.AnswerMsgBox(ui::vbNo).Text("Hay cambios sin grabar. Desea continuar?");
    Clic(w.cmdCrearArt);
    EXPECT_TRUE(w.fraCrearArt->isHidden());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    sinCambios("unsaved changes kept");
}

// "Buscar Articulo" (and F5 away from the grid) cancelled, refused over
// unsaved changes, or answered with the same parent: the window reloads and
// its save writes what was there.
TEST_F(EmpleadoPadre, ChangingTheParentLeftOrToItselfChangesNothing) {
    Variantes();
    // The lookup searches the descriptions for the parent's code.
    Ejecuta("UPDATE Quendaril SET DESCRIPCION = 'REMERA LISA REM01' WHERE IDARTICULO = " + Lit(K("REM01")));
    const Foto antes = Fotografia(db_.path());
    FrmArtTalles& w = Muestra(true);
    EligeEnConsulta("");
    Clic(w.cmdCambiarArt);
    EXPECT_EQ(platform::text::Trim(w.pCodArtPadre), "REM01");
    w.chkMostrarWeb->setFocus();
    EligeEnConsulta("");
    Tecla(w.chkMostrarWeb, Qt::Key_F5);
    EXPECT_EQ(platform::text::Trim(w.pCodArtPadre), "REM01");
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());

    // Unsaved changes: "No" opens no lookup.
    CambioSinGrabar(2);
    op_.AnswerMsgBox(ui::vbNo).Text("Hay cambios sin grabar. Desea continuar?");
    Clic(w.cmdCambiarArt);
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_TRUE(w.HayCambios());

    // "Yes", and the same parent chosen: the window reads it again.
    op_.AnswerMsgBox(ui::vbYes).Text("Hay cambios sin grabar. Desea continuar?");
    EligeEnConsulta("REM01");
    Clic(w.cmdCambiarArt);
    EXPECT_EQ(platform::text::Trim(w.pCodArtPadre), "REM01");
    EXPECT_EQ(w.pDescPadre, "REMERA LISA REM01");
    EXPECT_FALSE(w.HayCambios());
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1 + 3 + 1);
    Graba();
    EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty());
}

// "Dar de alta" of a blank text is refused: no catalogue row, no cell.
TEST_F(EmpleadoPadre, ABlankNewEntryIsRefused) {
    Variantes();
    const Foto antes = Fotografia(db_.path());
    FrmArtTalles& w = Muestra(false);
    for (int c : {4, 5, 6}) {
        SCOPED_TRACE(c);
        const std::string valor = w.MSFlexGrid1->TextMatrix(1, c);
        F5(1, c);
        Escribe(w.txtConsultar, "   ");
        Aviso("Debe ingresar un valor.");
        Clic(w.cmdPasarConsultar);
        EXPECT_FALSE(w.frmConsultar->isHidden());
        EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, c), valor);
        Tecla(w.txtConsultar, Qt::Key_Escape);
    }
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty());
}

}  // namespace
