// The engine's option choosers through the operator seam: the price-class
// menu, ticked options, the lines of a text file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <fstream>

#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup_fixture.h"
#include "platform/ui/twips.h"

namespace {

using lookup::Lib_FrmCons3;
namespace ui = platform::ui;

// Costo holds index 0, so PrecioN sits at index N. The names are already in alphabetical order,
// which lets them be compared directly with the rows of a list that sorts.
const std::vector<std::string> kClases = {"Costo",   "Precio1", "Precio2", "Precio3", "Precio4",
                                          "Precio5", "Precio6", "Precio7", "Precio8"};

// Reads the first column of the top-level rows from top to bottom, so a comparison with its result
// checks the order of the rows as well as their text.
std::vector<std::string> Filas(const Lib_FrmCons3& d) {
    std::vector<std::string> r;
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i) r.push_back(d.ListView1->topLevelItem(i)->text(0).toStdString());
    return r;
}

// Gives these tests a suite name of their own over the shared fixture. In each test the handler
// for the dialog is registered first and the engine method called afterwards, because the handler
// works the dialog while that call is still waiting; the result it returns decides what the engine
// hands back.
class Opciones : public lookuptest::ConConsultas {};

TEST_F(Opciones, MenuDeClasesDePrecio) {
    auto motor = Motor();
    // The cast is unchecked and holds because the handler is registered under the name of that
    // very dialog class.
    op_.OnModal("Lib_FrmCons3", [](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Clases de Precios"));
        EXPECT_EQ(d.ListView1->headerItem()->text(0), QStringLiteral("Clases de Precios"));
        EXPECT_EQ(Filas(d), kClases);
        EXPECT_TRUE(d.CmdNueva->isHidden());
        // Too narrow for both buttons: each takes half its width, Cancel at the right.
        EXPECT_EQ(d.CmdCancelar->width(), d.CmdAceptar->width());
        // The .0 keeps the half: 1695.0 / 2 is 847.5 twips, where an integer division would give
        // 847 before the conversion to pixels.
        EXPECT_EQ(d.CmdAceptar->width(), ui::TwipsToPixels(1695.0 / 2));
        // Left edge plus width is the right edge of Cancel, which has to stop 150 twips short of
        // the frame's right edge.
        EXPECT_EQ(d.CmdCancelar->x() + d.CmdCancelar->width(), d.Frame1->width() - ui::TwipsToPixels(150));
        // 17 characters of title: 2040 twips.
        EXPECT_EQ(d.AnchoVentana(), 17 * 120);
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(3));
        d.CmdAceptar_Click();
        return d.result();
    });
    EXPECT_EQ(motor->MenuOpciones("Clases de Precios", kClases), "Precio3");

    op_.OnModal("Lib_FrmCons3", [](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        // The row is selected before cancelling, so the empty answer below comes from the cancel
        // and not from a lack of selection.
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(3));
        d.CmdCancelar_Click();
        return d.result();
    });
    EXPECT_EQ(motor->MenuOpciones("Clases de Precios", kClases), "");

    // A long title decides the width; options wider than the screen take the screen.
    op_.OnModal("Lib_FrmCons3", [](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        // The title has 20 characters, and 20 * 120 is 2400 twips; the four letters of the only
        // option need less.
        EXPECT_EQ(d.AnchoVentana(), 2400);
        EXPECT_EQ(Filas(d), (std::vector<std::string>{"Azul"}));  // one option is listed too
        d.CmdCancelar_Click();
        return d.result();
    });
    motor->MenuOpciones("Elija un color, por:", {"Azul"});
    op_.OnModal("Lib_FrmCons3", [](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        // AnchoVentana is in twips, so the screen's pixels are converted first. This holds as long
        // as the 200-character option needs more room than the primary screen has.
        EXPECT_EQ(d.AnchoVentana(), ui::PixelsToTwips(QGuiApplication::primaryScreen()->geometry().width()));
        d.CmdCancelar_Click();
        return d.result();
    });
    motor->MenuOpciones("Largo", {std::string(200, 'x'), "y"});
}

TEST_F(Opciones, OpcionesMarcadas) {
    auto motor = Motor();
    op_.OnModal("Lib_FrmCons3", [](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        // The list keeps its rows sorted.
        EXPECT_EQ(Filas(d), (std::vector<std::string>{"Azul", "Rojo", "Verde"}));
        // The leading digit of each option is its tick, 1 for on and 0 for off, and is cut from
        // the text shown. Sorting moves the tick along with its text: "1Azul" was given last and
        // is ticked in row 0.
        EXPECT_EQ(d.ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(d.ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
        EXPECT_EQ(d.ListView1->topLevelItem(2)->checkState(0), Qt::Unchecked);
        d.CmdAceptar_Click();
        return d.result();
    });
    // The handler accepts without touching a tick, so the initial ones come back. They come
    // through Valores; the return value is empty even when the dialog is accepted.
    EXPECT_EQ(motor->CheckOpciones("Colores", nullptr, {"1Rojo", "0Verde", "1Azul"}), "");
    // Stops the test here if the engine left no list, since the next line dereferences it.
    ASSERT_TRUE(motor->Valores);
    EXPECT_THAT(*motor->Valores, testing::UnorderedElementsAre("Rojo", "Azul"));
}

TEST_F(Opciones, LineasDeUnArchivo) {
    const std::string ruta = carpeta_.file("zonas.txt");
    {
        // Binary mode keeps the CR LF pairs exactly as written, and the enclosing block closes the
        // file so that its contents are on disk before the engine reads it.
        std::ofstream f(ruta, std::ios::binary);
        f << "NORTE\r\nA;B;C\r\nSUR\r\n";
    }
    auto motor = Motor();
    op_.OnModal("Lib_FrmCons3", [](QDialog& dialogo) {
        auto& d = static_cast<Lib_FrmCons3&>(dialogo);
        EXPECT_EQ(Filas(d), (std::vector<std::string>{"A;B;C", "NORTE", "SUR"}));  // one row a line, sorted
        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));
        d.CmdAceptar_Click();
        return d.result();
    });
    // The separator is passed, yet the chosen line comes back whole, semicolons included.
    EXPECT_EQ(motor->ConsultaDesdeArchivo("Zonas", ruta, ";"), "A;B;C");

    // With the file absent only a message is answered and no dialog is prepared, so the engine has
    // to return the empty text without opening the list.
    op_.AnswerMsgBox(ui::vbOK).Text("No existe el archivo " + carpeta_.file("no.txt") + " que desea consultar consulta ");
    EXPECT_EQ(motor->ConsultaDesdeArchivo("Zonas", carpeta_.file("no.txt"), ";"), "");
}

}  // namespace
