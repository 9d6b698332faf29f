// The column chooser: its list and answer without a window, then the dialog
// itself driven through the operator seam, and its picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "controls/pagedgrid/column_chooser.h"
#include "controls/pagedgrid/frm_campos.h"
#include "platform/ui/scripted_operator.h"
#include "support/pictures.h"

namespace {

using namespace controls::pagedgrid;
namespace ui = platform::ui;

// Renders each row as a two-character mark, "x " or two spaces, plus its name, so a single
// ElementsAre checks order, text and mark together: {"A", true} gives "x A".
std::vector<std::string> Textos(const std::vector<FilaCampo>& filas) {
    std::vector<std::string> r;
    for (const auto& f : filas) r.push_back((f.marcada ? "x " : "  ") + f.texto);
    return r;
}

// Same format as the overload for FilaCampo rows, read from the widget's items, so what the dialog
// shows can be compared with the strings written in each case.
std::vector<std::string> Textos(const QListWidget& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.count(); ++i)
        r.push_back((l.item(i)->checkState() == Qt::Checked ? "x " : "  ") + l.item(i)->text().toStdString());
    return r;
}

TEST(ListaDeCampos, SeleccionesConYSinPosicionesYMarcas) {
    using testing::ElementsAre;
    // A "," alone separates as ", " does (the grid writes it before a date column).
    auto l = ArmarListaCampos("[A]|[B]|[FhAlta]|Articulo|", "[FhAlta],[A], Articulo", "1|2|", "");
    // Positions 1 and 2 check the first two selected names, in the selection's order. B is in no
    // selection, so it follows unchecked. Articulo ends the first argument, so it is kept out of
    // the rows even though the selection names it.
    EXPECT_THAT(Textos(l.filas), ElementsAre("x FhAlta", "x A", "  B"));
    EXPECT_EQ(l.ultimoCampo, "Articulo");

    // Without positions (after an empty apply the grid hands every column back):
    // listed checked in their order, the key withheld.
    l = ArmarListaCampos("[A]|[B]|[C]|ID|", "[B], [A],[C], ID", "", "");
    EXPECT_THAT(Textos(l.filas), ElementsAre("x B", "x A", "x C"));
    EXPECT_EQ(l.ultimoCampo, "ID");

    // One name to check is enough; several names too.
    l = ArmarListaCampos("[A]|[B]|[C]|ID|", "", "", "[B]");
    // With no selection the rows keep the order of the first argument, and the fourth argument
    // only decides the marks.
    EXPECT_THAT(Textos(l.filas), ElementsAre("  A", "x B", "  C"));
    l = ArmarListaCampos("[A]|[B]|[C]|ID|", "", "", "A,C");
    // Names to check match with or without their brackets.
    EXPECT_THAT(Textos(l.filas), ElementsAre("x A", "  B", "x C"));

    // A last entry without its "|" still counts; an empty list withholds nothing.
    l = ArmarListaCampos("[A]|ID", "", "", "");
    EXPECT_THAT(Textos(l.filas), ElementsAre("  A"));
    EXPECT_EQ(l.ultimoCampo, "ID");
    l = ArmarListaCampos("", "", "", "");
    EXPECT_TRUE(l.filas.empty());
    // The withheld name is bracketed even when it is empty, so no rows and no name still give one
    // empty pair.
    EXPECT_EQ(AplicarCampos(l.filas, l.ultimoCampo).gCamposOrden, "[]");

    // A name holding "]" stays one bracketed identifier in what the chooser hands back.
    const auto r = AplicarCampos({{"A", false}, {"Cod]igo", true}}, "ID");
    // A is unchecked, so it is absent here and present only in gCamposOrden. The withheld name is
    // added at the end of both, and the inner "]" is doubled so that it does not end the
    // identifier early.
    EXPECT_EQ(r.gCamposSel, "[Cod]]igo], [ID]");
    EXPECT_EQ(r.gCamposOrden, "[A], [Cod]]igo], [ID]");
}

TEST(ListaDeCampos, LasFlechasMuevenLaFilaConSuMarca) {
    std::vector<FilaCampo> f = {{"A", true}, {"B", false}, {"C", false}};
    // Both functions return the row's index after the move; at either end nothing moves and the
    // same index comes back.
    EXPECT_EQ(SubirFila(f, 0), 0);
    EXPECT_EQ(BajarFila(f, 2), 2);
    EXPECT_EQ(BajarFila(f, 0), 1);
    EXPECT_THAT(Textos(f), testing::ElementsAre("  B", "x A", "  C"));
    // Row 2 is C here; it trades places with the checked A, whose mark travels down with it.
    EXPECT_EQ(SubirFila(f, 2), 1);
    EXPECT_THAT(Textos(f), testing::ElementsAre("  B", "  C", "x A"));
    // -1 is what a Qt list gives when it has no current row, and it must pass through without
    // touching the vector.
    EXPECT_EQ(SubirFila(f, -1), -1);
}

// One run of the dialog: the three properties set before loading, the list expected after it, what
// the operator does, and the flag and properties expected once the dialog has closed.
struct CasoDialogo {
    const char* que;
    std::string gCampos, gCamposSel, gOrdinalSel;
    std::vector<std::string> lista;  // as listed at load
    // Runs while the dialog is modal, so it has to end with a click that closes it.
    std::function<void(FrmCampos&)> accion;
    bool cancelar;
    std::string camposSel, ordinalSel, camposOrden;
};

void Marca(FrmCampos& d, int fila, bool on) {
    d.LstLista->item(fila)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

TEST(FrmCampos, CasosDelDialogo) {
    auto aplica = [](FrmCampos& d) { QTest::mouseClick(d.CmdAplica, Qt::LeftButton); };
    const std::vector<CasoDialogo> casos = {
        {"ejemplo: se desmarca A, se marca B", "[A]|[B]|[C]|ID|", "[C], [A], ID", "1|2|",
         {"x C", "x A", "  B"},
         [&](FrmCampos& d) {
             // The loaded order is C, A, B, so row 1 is A and row 2 is B. With C still checked,
             // the marks end at positions 1 and 3, hence "1|3|".
             Marca(d, 1, false);
             Marca(d, 2, true);
             aplica(d);
         },
         false, "[C], [B], [ID]", "1|3|", "[C], [A], [B], [ID]"},
        {"primer uso, nada marcado", "[A]|[B]|[C]|ID|", "", "", {"  A", "  B", "  C"}, aplica, false, "", "",
         "[A], [B], [C], [ID]"},
        {"Todos", "[A]|[B]|[C]|ID|", "", "", {"  A", "  B", "  C"},
         [](FrmCampos& d) { QTest::mouseClick(d.CmdAll, Qt::LeftButton); }, false, "[A], [B], [C], [ID]",
         "1|2|3|", "[A], [B], [C], [ID]"},
        {"cerrar sin aplicar", "[A]|[B]|[C]|ID|", "[C], [A], ID", "1|2|", {"x C", "x A", "  B"},
         [](FrmCampos& d) {
             // This mark must be lost: closing leaves the selection and positions as they were
             // given, and gCamposOrden stays empty because nothing was applied.
             Marca(d, 2, true);
             QTest::mouseClick(d.ImgCancelar, Qt::LeftButton);
         },
         true, "[C], [A], ID", "1|2|", ""},
        {"una fila marcada que baja sigue marcada", "[A]|[B]|[C]|ID|", "[A], ID", "1|", {"x A", "  B", "  C"},
         [&](FrmCampos& d) {
             // The arrows act on the current row. A goes from 0 to 1, then to 2, stays there on
             // the third click, and returns to 1 with the click up. The order becomes B, A, C, and
             // the only mark is at position 2.
             d.LstLista->setCurrentRow(0);
             QTest::mouseClick(d.ImgBaja, Qt::LeftButton);
             QTest::mouseClick(d.ImgBaja, Qt::LeftButton);
             QTest::mouseClick(d.ImgBaja, Qt::LeftButton);  // already last
             QTest::mouseClick(d.ImgSube, Qt::LeftButton);
             aplica(d);
         },
         false, "[A], [ID]", "2|", "[B], [A], [C], [ID]"},
    };
    for (const auto& c : casos) {
        ui::ScriptedOperator op;
        ui::OperatorGuard guardia(op);
        FrmCampos d;
        // The properties go in before Form_Load, which builds the list from them and leaves
        // gCampos empty.
        d.gCampos = c.gCampos;
        d.gCamposSel = c.gCamposSel;
        d.gOrdinalSel = c.gOrdinalSel;
        d.Form_Load();
        EXPECT_TRUE(d.gCampos.empty()) << c.que;
        EXPECT_EQ(Textos(*d.LstLista), c.lista) << c.que;
        // The handler has to be registered before ShowModal, which looks it up by the same name
        // and runs it in place of a person.
        op.OnModal("FrmCampos", [&](QDialog&) {
            c.accion(d);
            return d.result();
        });
        ui::ShowModal(d, "FrmCampos");
        EXPECT_EQ(d.Cancelar, c.cancelar) << c.que;
        // With nothing checked the selection is empty, not the key alone; the key is added only
        // when some column is checked.
        EXPECT_EQ(d.gCamposSel, c.camposSel) << c.que;
        EXPECT_EQ(d.gOrdinalSel, c.ordinalSel) << c.que;
        EXPECT_EQ(d.gCamposOrden, c.camposOrden) << c.que;
        EXPECT_FALSE(d.isVisible()) << c.que;
        EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    }
}

TEST(FrmCampos, Figura) {
    FrmCampos d;
    d.gCampos = "[Articulo]|[Descripcion]|[Rubro]|[Costo]|[FhAlta]|Articulo|";
    d.gCamposSel = "[Descripcion], [Costo], Articulo";
    d.gOrdinalSel = "1|2|";
    d.Form_Load();
    // The form's size is given in twips, 15 to a pixel: 3645 / 15 = 243 wide and 6420 / 15 = 428
    // high.
    EXPECT_EQ(d.size(), QSize(3645 / 15, 6420 / 15));
    EXPECT_EQ(d.Label1->text().toStdString(), "Seleccionar Columnas");
    EXPECT_EQ(d.CmdAll->text().toStdString(), "Todos");
    EXPECT_EQ(d.CmdAplica->text().toStdString(), "Aplicar");
    EXPECT_EQ(d.ImgCancelar->toolTip().toStdString(), "Cerrar");
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(d.grab().toImage().save(carpeta + "FrmCampos.png", "PNG"));
}

}  // namespace
