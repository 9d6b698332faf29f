// The sale dialogs as an operator uses them: the demo database as the main
// connection, the dialog shown (offscreen in the tests, on a display in the
// display tests) and driven by keys and clicks, every message scripted.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/window/clerk_harness.h"
#include "session/config_fixture.h"
#include "session/config_store.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/regional.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace voucherstest {

namespace ui = platform::ui;

// The stations' number settings the dialogs are read under.
inline platform::Regional RegionalDe(const std::string& nombre) { return platform::Regional::DeLocale(nombre); }

class ConDialogo : public sessiontest::ConBaseDeDatos {
protected:
    // Error logs go to a folder of the test's own.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        datos_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", carpeta_.path());
        logs_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_LOGS", carpeta_.path());
    }
    void TearDown() override {
        ConBaseDeDatos::TearDown();
        logs_.reset();
        datos_.reset();
    }
    // A setting of the group "DATOS" stored for the company.
    void Configura(const std::string& clave, const std::string& valor) {
        const auto& db = database::gDBPrincipal();
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + db.SQLTexto(clave));
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', " + db.SQLTexto(clave) + ", " +
                db.SQLTexto(valor) + ")");
        session::ReiniciaConfiguracion();
    }
    // What the error log holds ("" when nothing was written).
    std::string Bitacora() const;

    static void Procesa() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // The dialog on screen and active, as a modal show leaves it.
    static void Activa(QWidget& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        Procesa();
    }
    static QWidget* Foco() { return QApplication::focusWidget(); }
    static std::string NombreFoco() { return Foco() ? Foco()->objectName().toStdString() : "<nadie>"; }
    static void Tecla(Qt::Key k) {
        QTest::keyClick(Foco(), k);
        Procesa();
    }
    // Typed into the field that has the focus, replacing its text.
    static void Escribe(const std::string& texto) {
        if (auto* e = qobject_cast<QLineEdit*>(Foco())) e->selectAll();
        QTest::keyClicks(Foco(), QString::fromStdString(texto));
        Procesa();
    }
    static void Clic(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        Procesa();
    }
    // The window's close box.
    static void Cierra(QWidget& w) {
        w.close();
        Procesa();
    }
    // A message box the operator answers with OK.
    void Aviso(const std::string& texto, const std::string& titulo, int estilo = ui::vbCritical) {
        op_.AnswerMsgBox(ui::vbOK).Text(texto).Title(titulo).Style(estilo);
    }

    testsupport::TestFolder carpeta_;

private:
    std::unique_ptr<testsupport::EnvGuard> datos_, logs_;
};

// A dialog of type D under the number settings of a locale, the parameter.
template <class D>
class ConDialogoEnLocale : public ConDialogo, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConDialogo::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(RegionalDe(GetParam()));
    }
    void TearDown() override {
        d_.reset();
        regional_.reset();
        ConDialogo::TearDown();
    }
    std::unique_ptr<D> d_;

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// A clerk's walk through a dialog: the database is photographed first (on its
// sparse copy when `Dispersa`) and must be unchanged at the end.
class ConCaminata : public ConDialogo {
protected:
    void SetUp() override {
        ConDialogo::SetUp();
        if (Dispersa()) testsupport::HazDispersa(db_.path());
        antes_ = itemstest::clerk::Fotografia(db_.path());
    }
    void TearDown() override {
        EXPECT_THAT(itemstest::clerk::Diferencias(antes_, itemstest::clerk::Fotografia(db_.path())),
                    testing::IsEmpty());
        ConDialogo::TearDown();
    }
    virtual bool Dispersa() const { return false; }
    // The controls the Tab key visits from the focus, `n` steps.
    static std::vector<std::string> Recorrido(int n) {
        std::vector<std::string> r;
        for (int i = 0; i < n; ++i) {
            r.push_back(NombreFoco());
            Tecla(Qt::Key_Tab);
        }
        return r;
    }
    itemstest::clerk::Foto antes_;
};

inline const auto kLocales = testing::Values("C", "es_AR.UTF-8");
inline std::string NombreLocale(const testing::TestParamInfo<const char*>& i) {
    return i.param[0] == 'C' ? "C" : "es_AR";
}

inline std::string ConDialogo::Bitacora() const {
    std::string todo;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta_.path())) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path());
        todo += std::string(std::istreambuf_iterator<char>(f), {});
    }
    return todo;
}

}  // namespace voucherstest
