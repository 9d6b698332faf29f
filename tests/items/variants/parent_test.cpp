// The variants window's parent article and similar articles, headless
// through the operator seam: the words of the sex and size consult and of the
// similar-articles filter, the parent settled at load, the consult frame of
// the grid's cells, the similar articles passed into the grid, a new parent
// created from the current one and another parent chosen; pictures of both
// frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/variants/similar.h"
#include "items/variants/variants_fixture.h"
#include "items/window/clerk_harness.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "support/pictures.h"

namespace {

using namespace items::variantes;
using testing::ElementsAre;
namespace ui = platform::ui;

// ---- Words and statements ----

TEST(PalabrasVariantes, SexKeysOfWordsAndOfTheList) {
    const std::pair<const char*, const char*> claves[] = {
        {"f", "M"},          {" Femenino ", "M"}, {"mujer", "M"}, {"MASCULINO", "H"}, {"hombre", "H"},
        {"unisex", "U"},     {"Indistinto", "U"}, {"junior", "J"}, {"otros", "O"},     {"OTRO", "O"},
        {"derecha", "D"},    {"izquierda", "I"},  {"azul", "AZUL"}, {"", ""},
    };
    for (const auto& [palabra, clave] : claves) EXPECT_EQ(claveSexo(palabra), clave) << palabra;

    const std::vector<ItemSexo> sexos = {{"H", "H - HOMBRE"}, {"M", "M - MUJER"}, {"U", "U - UNISEX"},
                                         {"J", "J - JUNIOR"}, {"O", "O - OTROS"}};
    const std::vector<ItemSexo> lados = {{"D", "D - DERECHA"}, {"I", "I - IZQUIERDA"}, {"U", "U - INDISTINTO"}};
    struct Caso {
        const std::vector<ItemSexo>* lista;
        const char* texto;
        const char* clave;
    } casos[] = {
        {&sexos, "H - HOMBRE", "H"}, {&sexos, "mujer", "M"}, {&sexos, "O", "O"},   {&sexos, "NIN", ""},
        {&sexos, "  ", ""},          {&sexos, "HOM", "H"},   {&lados, "MUJER", ""}, {&lados, "izquierda", "I"},
    };
    for (const Caso& c : casos) EXPECT_EQ(claveSexoLista(c.texto, *c.lista), c.clave) << c.texto;
}

TEST(PalabrasVariantes, SizeWordsAndTheDescriptionFilter) {
    for (const char* p : {"XS", "s", "M", "l", "xl", "XXL", "XXXL", "42", "38.5"}) EXPECT_TRUE(esPalabraTalle(p)) << p;
    for (const char* p : {"", " ", "XXXXL", "LISA", "4X"}) EXPECT_FALSE(esPalabraTalle(p)) << p;
    const std::pair<const char*, const char*> filtros[] = {
        {"REMERA LISA XL 42", " AND DESCRIPCION LIKE '%REMERA%' AND DESCRIPCION LIKE '%LISA%'"},
        {" XL  42 ", " AND DESCRIPCION LIKE '%XL  42%'"},
        {"Remera D'Or", " AND DESCRIPCION LIKE '%Remera%' AND DESCRIPCION LIKE '%D''Or%'"},
        {"", " AND DESCRIPCION LIKE '%%'"},
    };
    for (const auto& [d, f] : filtros) EXPECT_EQ(filtroDescripcion(d), f) << d;
}

class PadreYSimilares : public variantstest::ConConsultaArticulos {
protected:
    void Foto(const std::string& nombre) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w_->grab().toImage().save(testsupport::CarpetaDeFotos() + QString::fromStdString(nombre + ".png"), "PNG"));
    }
    std::vector<std::string> Lista() const {
        std::vector<std::string> r;
        for (int i = 0; i < w_->lstConsultar->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w_->lstConsultar->topLevelItem(i);
            std::string s = it->text(0).toStdString();
            for (int c = 1; c < w_->lstConsultar->columnCount(); ++c) s += "|" + it->text(c).toStdString();
            r.push_back(s);
        }
        return r;
    }
    void Tilda(const std::string& codigo) {
        for (int i = 0; i < w_->lstConsultar->topLevelItemCount(); ++i)
            if (w_->lstConsultar->topLevelItem(i)->text(0).toStdString() == codigo)
                w_->lstConsultar->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    void Tecla(QWidget* w, int codigo) {
        (void)w;
        int k = codigo;
        if (w == w_->txtConsultar) w_->txtConsultar_KeyDown(k);
        else if (w == w_->txtCrearCodigo) w_->txtCrearCodigo_KeyDown(k);
        else if (w == w_->txtCrearDescripcion) w_->txtCrearDescripcion_KeyDown(k);
        else w_->lstConsultar_KeyDown(k);
    }
};

// The statement lists articles with every word of the parent's description
// but size words, and those matching the typed text, never the parent.
TEST_F(PadreYSimilares, SearchListsArticlesWithTheParentsWordsButNeverTheParent) {
    Articulos();
    Abre("REM01", "REMERA LISA XL", false, true);
    w_->cmdBuscarart_Click();
    EXPECT_FALSE(w_->frmConsultar->isHidden());
    EXPECT_EQ(w_->frmConsultar->title().toStdString(), "Articulos similares");
    EXPECT_EQ(w_->TipoConsulta(), 2);
    EXPECT_EQ(w_->cmdPasarConsultar->text().toStdString(), "Pasar seleccionados");
    EXPECT_THAT(Lista(), ElementsAre("R2|REMERA LISA ESTAMPADA|7790000000101", "R3|REMERA MANGA LISA|"));
    EXPECT_EQ(w_->lstConsultar->currentItem(), w_->lstConsultar->topLevelItem(0));
    // Typed text joins by OR; the parent's own code lists nothing more.
    w_->txtConsultar->setText("7790000000200");
    EXPECT_THAT(Lista(), ElementsAre("R2|REMERA LISA ESTAMPADA|7790000000101", "R3|REMERA MANGA LISA|",
                                     "Z1|ZAPATILLA LONA|7790000000200"));
    // The parent's own code lists its variants, never the parent.
    w_->txtConsultar->setText("REM01");
    EXPECT_THAT(Lista(), testing::Contains(testing::StartsWith("REM01|H|2|1|")));
    EXPECT_THAT(Lista(), testing::Not(testing::Contains(testing::StartsWith("REM01|REMERA LISA|"))));
    // A typed "%" keeps its meaning; an apostrophe stays inside its literal.
    w_->txtConsultar->setText("R%A");
    EXPECT_THAT(Lista(), testing::Contains(testing::StartsWith("R4|")));
    w_->txtConsultar->setText("D'Or");
    EXPECT_THAT(Lista(), ElementsAre("R2|REMERA LISA ESTAMPADA|7790000000101", "R3|REMERA MANGA LISA|"));
    // Esc leaves the frame.
    Tecla(w_->txtConsultar, ui::vbKey::Escape);
    EXPECT_TRUE(w_->frmConsultar->isHidden());
    EXPECT_EQ(w_->TipoConsulta(), 0);

    // Nothing similar: the box, no frame.
    w_->pDescPadre = "INEXISTENTE";
    Aviso("No se encontraron articulos similares para el articulo padre.");
    w_->cmdBuscarart_Click();
    EXPECT_TRUE(w_->frmConsultar->isHidden());
}

// Ticked articles go into the grid's free rows, an empty row always last;
// articles already listed are not added again.
TEST_F(PadreYSimilares, PassingTickedArticlesFillsTheGrid) {
    Articulos();
    Abre("REM01", "REMERA LISA", false, true);
    ASSERT_EQ(w_->MSFlexGrid1->Rows(), 2);
    w_->cmdBuscarart_Click();
    w_->cmdSeleccionarTodoConsultar_Click();
    w_->cmdDeseleccionarTodoConsultar_Click();
    Tilda("R3");
    Tilda("R2");
    Tecla(w_->txtConsultar, ui::vbKey::Return);
    EXPECT_TRUE(w_->frmConsultar->isHidden());
    EXPECT_TRUE(w_->HayCambios());
    const auto& g = *w_->MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(1, 2)), "R2");
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(2, 2)), "R3");
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(3, 2)), "");
    EXPECT_TRUE(w_->existeEnGrilla(" r2 "));
    EXPECT_TRUE(w_->hayArticulosEnGrilla());
    // Only listed ones: nothing added, the window still marked changed.
    w_->cmdBuscarart_Click();
    Tilda("R2");
    Aviso("No se agregaron articulos nuevos al listado.");
    w_->cmdPasarConsultar_Click();
    EXPECT_EQ(g.Rows(), 4);
    Foto("variantes_similares");
}

// In procedence mode a window opened on an article that names a parent moves
// to it and remembers the article; its own code, blank or none leave it.
TEST_F(PadreYSimilares, ParentSettledAtLoad) {
    Articulos();
    Ejecuta("UPDATE Quendaril SET Procedencia = " + Lit(K("REM01")) + " WHERE IDARTICULO = " + Lit(K("R2")));
    Ejecuta("UPDATE Quendaril SET Procedencia = " + Lit(K("R3")) + " WHERE IDARTICULO = " + Lit(K("R3")));
    Ejecuta("UPDATE Quendaril SET Procedencia = '  ' WHERE IDARTICULO = " + Lit(K("R4")));
    Abre("R2", "OTRA", false, true);
    EXPECT_EQ(platform::text::Trim(w_->pCodArtPadre), "REM01");
    EXPECT_EQ(w_->pDescPadre, "REMERA LISA");
    EXPECT_EQ(w_->pCodArtSeleccionado, "R2");
    EXPECT_EQ(w_->lblIdarticulo->text().trimmed().toStdString(), "REM01");
    for (const char* propio : {"R3", "R4", "Z1"}) {
        Abre(propio, "X", false, true);
        EXPECT_EQ(w_->pCodArtPadre, propio);
        EXPECT_EQ(w_->pCodArtSeleccionado, "");
        EXPECT_NE(w_->pDescPadre, "X");
    }
    // Outside procedence mode nothing moves.
    Abre("R2", "OTRA", false, false);
    EXPECT_EQ(w_->pCodArtPadre, "R2");
    EXPECT_EQ(w_->pDescPadre, "OTRA");
}

// F5 on the sex, size and colour cells: the list filtered as typed, Enter
// takes the entry, "Dar de alta" creates a new one; F5 elsewhere runs the
// article lookup and fills the row.
TEST_F(PadreYSimilares, ConsultOfTheGridsCells) {
    Articulos();
    Abre("REM01", "REMERA LISA");
    auto& g = *w_->MSFlexGrid1;
    const int fila = 1;
    auto f5 = [&](int columna) {
        g.SetRow(fila);
        g.SetCol(columna);
        g.setFocus();
        int k = 116;
        w_->Form_KeyDown(k, 0);
        EXPECT_EQ(k, 0);
    };
    f5(4);
    EXPECT_FALSE(w_->frmConsultar->isHidden());
    EXPECT_EQ(w_->frmConsultar->title().toStdString(), "Consultar Sexo");
    EXPECT_EQ(w_->cmdPasarConsultar->text().toStdString(), "Dar de alta");
    EXPECT_TRUE(w_->cmdSeleccionarTodoConsultar->isHidden());
    // "mujer" gives the key M, which "H - HOMBRE" holds too.
    w_->txtConsultar->setText("mujer");
    EXPECT_THAT(Lista(), ElementsAre("H - HOMBRE", "M - MUJER"));
    w_->lstConsultar->setCurrentItem(w_->lstConsultar->topLevelItem(1));
    Tecla(w_->lstConsultar, ui::vbKey::Return);
    EXPECT_EQ(g.TextMatrix(fila, 4), "M");
    EXPECT_TRUE(w_->frmConsultar->isHidden());
    Foto("variantes_consulta");

    f5(5);
    EXPECT_EQ(w_->frmConsultar->title().toStdString(), "Consultar Talle");
    w_->txtConsultar->setText("x");
    EXPECT_THAT(Lista(), ElementsAre("XL"));
    Tecla(w_->lstConsultar, ui::vbKey::Return);
    EXPECT_EQ(g.TextMatrix(fila, 5), "XL");

    // New entries: a sex "N - Niños" and a colour.
    f5(4);
    w_->txtConsultar->setText("N - Niños");
    EXPECT_THAT(Lista(), testing::IsEmpty());
    Tecla(w_->txtConsultar, ui::vbKey::Return);
    EXPECT_EQ(g.TextMatrix(fila, 4), "N");
    f5(6);
    EXPECT_EQ(w_->frmConsultar->title().toStdString(), "Consultar Color");
    w_->txtConsultar->setText("VIOLETA");
    w_->cmdPasarConsultar->click();
    EXPECT_EQ(g.TextMatrix(fila, 6), "VIOLETA");
    EXPECT_THAT(Catalogo(), testing::Contains(testing::StartsWith("COLOR_ART_VIOLETA|VIOLETA|5|")));
    // A blank "Dar de alta".
    f5(6);
    w_->txtConsultar->setText("  ");
    Aviso("Debe ingresar un valor.");
    w_->cmdPasarConsultar->click();
    Tecla(w_->txtConsultar, ui::vbKey::Escape);

    // F5 on the code: the lookup fills the row; a cancelled one changes nothing.
    const int libre = g.Rows() - 1;
    g.SetRow(libre);
    g.SetCol(2);
    g.setFocus();
    EligeEnConsulta("Z1");
    int k = 116;
    w_->Form_KeyDown(k, 0);
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(libre, 2)), "Z1");
    EXPECT_EQ(platform::text::Trim(g.TextMatrix(libre, 3)), "ZAPATILLA LONA");
    const std::string antes = g.TextMatrix(libre, 3);
    EligeEnConsulta("");
    k = 116;
    w_->Form_KeyDown(k, 0);
    EXPECT_EQ(g.TextMatrix(libre, 3), antes);
    // The header row consults nothing.
    g.SetRow(0);
    w_->consultarCelda();
    EXPECT_TRUE(w_->frmConsultar->isHidden());
}

// "Crear Articulo Padre": each refusal keeps the frame with the input; a new
// parent copies the current one but its bar code, defaults, presentation and
// procedence, and the listed articles go under it when the operator says so.
TEST_F(PadreYSimilares, NewParentCopiesTheCurrentOne) {
    Articulos();
    Ejecuta("UPDATE Quendaril SET COSTO = 4500.5, IDRUBRO = '  12', CODIGOBARRA = " + Lit(K("7790000000999")) +
            ", SexoDefault = 'H', TalleDefault = 'M', ColorDefault = 'ROJO', Procedencia = 'REM01', id = 41 "
            "WHERE IDARTICULO = " + Lit(K("REM01")));
    Ejecuta("UPDATE Quendaril SET Procedencia = " + Lit(K("REM01")) + " WHERE IDARTICULO = " + Lit(K("R2")));
    Abre("REM01", "REMERA LISA", false, true);
    ASSERT_TRUE(w_->hayArticulosEnGrilla());
    w_->cmdCrearArt_Click();
    EXPECT_FALSE(w_->fraCrearArt->isHidden());
    EXPECT_EQ(w_->txtCrearCodigo->text().trimmed().toStdString(), "REM01");
    EXPECT_EQ(w_->txtCrearDescripcion->text().toStdString(), "REMERA LISA");
    Foto("variantes_crear_padre");
    struct Caso {
        const char* codigo;
        const char* descripcion;
        const char* aviso;
        int imagen;
    } refusals[] = {
        {" ", "X", "Debe informar el codigo del articulo padre.", 1},
        {"NUEVO", " ", "Debe informar la descripcion del articulo padre.", 1},
        {"REM01", "X", "Ya existe un articulo con ese codigo.", 1},
        {"7790000000101", "X", "Ya existe un articulo con ese codigo.", 1},
    };
    // A refusal writes nothing anywhere.
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    auto nadaEscrito = [&] {
        EXPECT_THAT(itemstest::clerk::Diferencias(antes, itemstest::clerk::Fotografia(db_.path())),
                    testing::IsEmpty());
    };
    for (const Caso& c : refusals) {
        w_->txtCrearCodigo->setText(c.codigo);
        w_->txtCrearDescripcion->setText(c.descripcion);
        Aviso(c.aviso, "Aviso", c.imagen);
        Tecla(w_->txtCrearDescripcion, ui::vbKey::Return);
        EXPECT_FALSE(w_->fraCrearArt->isHidden());
        EXPECT_EQ(w_->txtCrearCodigo->text().toStdString(), c.codigo);
        nadaEscrito();
    }
    // The current parent gone.
    const std::string padre = w_->pCodArtPadre;
    w_->pCodArtPadre = "NOESTA";
    w_->txtCrearCodigo->setText("NUEVO");
    w_->txtCrearDescripcion->setText("REMERA NUEVA");
    Aviso("No se pudo encontrar el articulo base a copiar.", "Aviso", 0);
    w_->cmdAceptarCrearArt_Click();
    EXPECT_FALSE(w_->fraCrearArt->isHidden());
    nadaEscrito();
    w_->pCodArtPadre = padre;

    op_.AnswerMsgBox(ui::vbYes);  // relate the listed articles
    Aviso("Grabado correctamente!");
    Aviso("Articulo padre creado correctamente.");
    w_->cmdAceptarCrearArt_Click();
    EXPECT_TRUE(w_->fraCrearArt->isHidden());
    EXPECT_EQ(platform::text::Trim(w_->pCodArtPadre), "NUEVO");
    EXPECT_EQ(w_->pDescPadre, "REMERA NUEVA");
    EXPECT_FALSE(w_->HayCambios());
    const std::string n = K("NUEVO");
    EXPECT_EQ(DeArticulo(n, "DESCRIPCION"), "REMERA NUEVA");
    EXPECT_EQ(DeArticulo(n, "COSTO"), DeArticulo(K("REM01"), "COSTO"));
    EXPECT_EQ(DeArticulo(n, "IDRUBRO"), "12");
    for (const char* c : {"CODIGOBARRA", "SexoDefault", "TalleDefault", "ColorDefault", "Presentacion"})
        EXPECT_EQ(DeArticulo(n, c), "") << c;
    EXPECT_EQ(DeArticulo(n, "Procedencia"), "<null>");
    EXPECT_EQ(DeArticulo(n, "id"), "<null>");
    EXPECT_THAT(DeArticulo(K("R2"), "Procedencia"), testing::StartsWith("NUEVO"));

    // Answering No leaves the listed articles where they were.
    w_->cmdCrearArt_Click();
    w_->txtCrearCodigo->setText("NUEVO2");
    w_->txtCrearDescripcion->setText("OTRA");
    op_.AnswerMsgBox(ui::vbNo);
    Aviso("Articulo padre creado correctamente.");
    w_->cmdAceptarCrearArt_Click();
    EXPECT_THAT(DeArticulo(K("R2"), "Procedencia"), testing::StartsWith("NUEVO"));
    EXPECT_EQ(DeArticulo(K("NUEVO2"), "DESCRIPCION"), "OTRA");
    EXPECT_FALSE(w_->hayArticulosEnGrilla());
    // Cancel and Esc close the frame and clear it.
    w_->cmdCrearArt_Click();
    Tecla(w_->txtCrearCodigo, ui::vbKey::Escape);
    EXPECT_TRUE(w_->fraCrearArt->isHidden());
    EXPECT_EQ(w_->txtCrearCodigo->text().toStdString(), "");
    w_->cmdAceptarCrearArt_Click();  // not creating: nothing
}

// "Buscar Articulo": the lookup's choice becomes the parent and the window
// reloads on it; with changes it asks first; a cancelled lookup changes nothing.
TEST_F(PadreYSimilares, AnotherParentFromTheLookup) {
    Articulos();
    Abre("REM01", "REMERA LISA", false, true);
    EligeEnConsulta("");
    w_->cmdCambiarArt_Click();
    EXPECT_EQ(platform::text::Trim(w_->pCodArtPadre), "REM01");
    // The lookup runs on the parent's code: one of its variants becomes the parent.
    EligeEnConsulta("REM01|H|2|1");
    w_->cmdCambiarArt_Click();
    EXPECT_EQ(w_->pCodArtPadre, "REM01|H|2|1");
    EXPECT_EQ(w_->pDescPadre, "VARIANTE REM01|H|2|1");
    EXPECT_EQ(w_->lblDetalle->text().toStdString(), "VARIANTE REM01|H|2|1");
    Aviso("No se encontraron articulos similares para el articulo padre.");
    w_->cmdBuscarart_Click();
}

}  // namespace
