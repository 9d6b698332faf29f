// The program as started from its command line, on a real display: the item
// window that start-up opens, its boxes photographed from the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <memory>

#include "app/articulos.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "database/frm_acceso.h"
#include "database/session_values.h"
#include "items/window/frm_ma_articulos.h"
#include "lookup/lookup_startup.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/program_end.h"
#include "session/config_store.h"
#include "session/progress_notice.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_routine.h"
#include "session/theme.h"
#include "support/display_operator.h"
#include "support/env_guard.h"
#include "support/test_db.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using platform::ui::vbNo;
using platform::ui::vbOK;

// Starts the program through quendaril::Main on a real screen and judges its message boxes by
// their photographs. Answers are scripted on op, while pantalla wraps op, is the operator actually
// installed, and keeps a picture and the geometry of the dialogs in the order they open. A test
// therefore scripts its answers first, triggers the boxes, and then reads Fotos() by position. As
// the session state is process-wide, it is reset before and after a test.
class ArranqueEnPantalla : public testing::Test {
protected:
    void SetUp() override {
        database::LiberaInstancias();
        session::ReiniciaConfiguracion();
        // Copied under the name that "@DbName=demo" asks for.
        std::filesystem::copy_file(db.path(), home.file("demo.db"));
        database::NombreEjecutable() = "quendaril";
        // Done before Main, so that the windows it opens already have the theme and the lookups
        // are prepared.
        session::InstalaTema();
        lookup::InstalaPreparacionConsultas();
    }
    void TearDown() override {
        EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(op.Leftover(), testing::IsEmpty());
        // The window is destroyed while its session and connections are still there; they are
        // released after it.
        ventana.reset();
        session::LiberaCartel();
        database::LiberaInstancias();
        session::ReiniciaConfiguracion();
        session::ReiniciaValoresSesion();
        database::gUsuarioSistema().clear();
        database::gClaveSistema().clear();
        session::LineaComando().clear();
        session::AsignaClavesArranque("");
    }
    void Arranca() {
        session::LineaComando() = "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=admin;@Caja=1;";
        ventana.reset(quendaril::Main());
        ASSERT_NE(ventana, nullptr);
        // Being returned by Main does not mean being painted: this waits for the window to be
        // exposed, and the pause after it lets the drawing settle.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        testsupport::Espera(300);
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder home;
    testsupport::EnvGuard homeEnv{"QUENDARIL_HOME", home.path()};
    testsupport::TestFolder ini;
    testsupport::EnvGuard iniEnv{"QUENDARIL_INI", ini.path()};
    platform::ui::ScriptedOperator op;
    // Declared after op, which it refers to, and before the guard that installs it.
    testsupport::DisplayOperator pantalla{op};
    platform::ui::OperatorGuard guard{pantalla};
    platform::EndProgramGuard fin;
    std::unique_ptr<items::ventana::FrmArticulosBase> ventana;
};

// A box opened by a click on the side bar is drawn, not left black.
TEST_F(ArranqueEnPantalla, CajaDesdeLaBarraLateral) {
    Arranca();
    ventana->activateWindow();
    (void)QTest::qWaitForWindowActive(ventana.get());  // waited for, not required: the clicks go to the field
    QWidget* codigo = ventana->txtFields[0];
    QTest::mouseClick(codigo, Qt::LeftButton);
    // The focus is looked up again for every key, because typing the first digit may move it from
    // the code field to another box; the field itself is the fallback when nothing has the focus.
    for (const char* tecla : {"1", "0", "2"})
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : codigo, tecla);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : codigo, Qt::Key_Return);
    testsupport::Espera(300);
    // The question scripted next is about abandoning loaded data, so an article has to be loaded
    // first.
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*ventana));
    // Scripted before the click, since the box opens and is answered inside it. Answering No keeps
    // the window open.
    op.AnswerMsgBox(vbNo).Text("¿Realmente desea abandonar la carga de datos?");
    ventana->UtilBriv1_click("CANCELAR");
    ASSERT_EQ(pantalla.Fotos().size(), 1u);
    // Saved ahead of the colour check, so that the picture is there to look at when the check
    // fails.
    pantalla.Fotos().front().imagen.save(testsupport::CarpetaDeFotos() + "arranque_cancelar.png");
    EXPECT_GT(testsupport::Colores(pantalla.Fotos().front().imagen), 2) << "drawn in one colour";
}

// A login refused: the box that says so opens over the login window the
// operator just used (here dragged away from the screen's centre), not in a
// corner of the screen nor at its centre.
TEST_F(ArranqueEnPantalla, ClaveIncorrectaSobreElDialogoDeIngreso) {
    // Written by the login handler and read after Main returns, when the dialog itself no longer
    // exists.
    QRect dialogo;
    // Builds a login handler for a given password. The password pointer is copied into the
    // handler, while dialogo is shared, so it ends up with the frame of the last login shown.
    auto ingresa = [&dialogo](const char* clave) {
        return [&dialogo, clave](QDialog& d) {
            d.move(140, 90);
            testsupport::Espera(200);
            // Read after the pause, because the window manager may take a moment to apply the move
            // or may adjust it.
            dialogo = d.frameGeometry();
            auto& f = dynamic_cast<database::FrmAcceso&>(d);
            f.TxtUserId->setText("ADMIN");
            f.TxtUserPassword->setText(clave);
            f.bcAceptar->click();
            return d.result();
        };
    };
    // The script follows the run: the launch string's password "mala" is refused, the login with
    // "otra" is refused as well, and the one with "admin" gets in.
    op.AnswerMsgBox(vbOK).Text("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
    op.OnModal("frmAcceso", ingresa("otra"));
    op.AnswerMsgBox(vbOK).Text("Usuario o Clave incorrecta");
    op.OnModal("frmAcceso", ingresa("admin"));
    session::LineaComando() = "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;@Password=mala;@Caja=1;";
    ventana.reset(quendaril::Main());
    ASSERT_NE(ventana, nullptr);

    const auto& fotos = pantalla.Fotos();
    // Two boxes and two logins alternate: 0 is the first refusal, 1 the login, 2 the second
    // refusal, 3 the login that succeeds.
    ASSERT_EQ(fotos.size(), 4u);
    ASSERT_EQ(fotos[2].que, "MsgBox Usuario o Clave incorrecta");
    fotos[2].imagen.save(testsupport::CarpetaDeFotos() + "arranque_clave_incorrecta.png");
    const QRect caja = fotos[2].geometria;
    // Only the box's centre has to lie within the login's frame, so a box larger than the login
    // would pass too.
    EXPECT_TRUE(dialogo.contains(caja.center()))
        << "box at " << caja.x() << "," << caja.y() << " " << caja.width() << "x" << caja.height() << ", login at "
        << dialogo.x() << "," << dialogo.y() << " " << dialogo.width() << "x" << dialogo.height();
    EXPECT_GT(testsupport::Colores(fotos[2].imagen), 2) << "drawn in one colour";
    // Before the login window was ever shown, the box opens at the screen's centre.
    const QRect primera = fotos[0].geometria;
    const QRect pantallaEntera = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is horizontal plus vertical: 30 pixels across and 20 down count as 50 and pass.
    // The slack allows for window frames and rounding.
    EXPECT_LT((primera.center() - pantallaEntera.center()).manhattanLength(), 60)
        << "first box at " << primera.x() << "," << primera.y();
}

}  // namespace
