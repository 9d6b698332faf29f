// The quick-creation window on a real X display, as a new user meets it: an
// existing article found by its bar code, with its picture and the shops'
// offers; a new code the services do not know, with its notice. The screen
// is photographed into the build folder and every caption must fit.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "items/items_fixture.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ado/sqlite_faults.h"
#include "support/captions.h"
#include "platform/ui/fonts.h"
#include "session/startup.h"
#include "support/display_operator.h"
#include "support/env_guard.h"
#include "items/window/display_layout.h"
#include "support/local_http_server.h"
#include "support/test_db.h"
#include "support/pictures.h"

namespace {

using items::altarapida::EstadoAlta;
using items::altarapida::FrmArtAlta;

// Drives the shown window with real key events. The scripted op_ is wrapped in a DisplayOperator,
// so answers queued on op_ serve the message boxes while pantalla_ keeps their photographs for the
// tests to look at. Replies from the web services are queued on servidor_ before the keys that
// cause the requests.
class AltaEnPantalla : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        ConArticulos::SetUp();
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        temp_ = std::make_unique<testsupport::EnvGuard>("Temp", carpeta_.path());
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "PC|PRUEBA";
        // The section name is the value of gSeccionIni with the option's name glued on, so this
        // line and the one above must change together. The value 1 asks the window to keep its
        // contents between articles.
        std::ofstream(carpeta_.file("ZT471ko.INI")) << "[PC|PRUEBALimpiarPantallaDeArticulos]\r\nValor=1\r\n";
        // This state lives outside the window and outlasts it; without a fresh copy, flags such as
        // HayError left by an earlier test would show up here.
        EstadoAlta() = items::altarapida::EstadoAltaRapida{};
        Configura("WS_PRODUCTINFO_URL", servidor_.Base());
        Configura("WS_PRODUCTINFO_API_KEY", "K");
        Configura("WSArticulos", servidor_.Base() + "/ws/");
        Configura("RutaImagenes", carpeta_.file("img") + "/");
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_);
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(*pantalla_);
    }
    void TearDown() override {
        // The window goes before the guard, so a box raised while it closes still meets this
        // test's operator. The section is a global and returns to the value saved in SetUp.
        w_.reset();
        guardia_.reset();
        session::gSeccionIni = seccion_;
        ConArticulos::TearDown();
    }
    FrmArtAlta& Muestra() {
        w_ = std::make_unique<FrmArtAlta>();
        w_->DesdeConsulta = true;
        w_->show();
        w_->activateWindow();
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. Keyboard focus
        // depends on the window being active, hence the wait before a test types.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        testsupport::Espera(100);
        return *w_;
    }
    void Entra(const std::string& barra) {
        QLineEdit* c = w_->Campo("Codigo");
        c->setFocus(Qt::TabFocusReason);
        // Selecting the old text makes the typed code replace it instead of joining it. Enter then
        // sets off the check, and the wait lets its results be painted.
        c->selectAll();
        QTest::keyClicks(c, QString::fromStdString(barra));
        QTest::keyClick(c, Qt::Key_Return);
        testsupport::Espera(200);
    }
    QImage Foto() {
        const QImage pantalla = testsupport::PantallaDesdeAfuera();
        return pantalla.copy(testsupport::EnPantalla(*w_));
    }

    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> ini_, temp_;
    testsupport::ServidorLocal servidor_;
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::unique_ptr<FrmArtAlta> w_;
    std::string seccion_;
};

TEST_F(AltaEnPantalla, ArticuloConOfertasEImagen) {
    // The price follows from the cost: 1000 plus 30 % is 1300, plus 21 % is 1573. The same 1573
    // goes into the list row below.
    Articulo("101", "YERBA MATE SUAVE 1KG", "UN", "7790387000019", "COSTO = 1000, PRECIO1 = 1573");
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   3', 'LISTA DISTRIBUIDORES', 'V')");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, IDARTICULO, TIPOLISTA, PRECIO1) VALUES ('   3', " + Lit(K("101")) +
            ", 'V', 1573)");
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    // QImage::save does not create folders, so the folder must exist first. The file is named
    // after the article's code, 101, which is how the window finds it.
    std::filesystem::create_directories(carpeta_.file("img") + "");
    img.save(QString::fromStdString(carpeta_.file("img") + "/101.jpg"), "JPG");
    servidor_.Responde(200, R"({"data":{"description":"Yerba","imageName":"","prices":[
      {"commerce":"Supermercado Uno","priceDate":"2026-03-05","isAvailable":true,"availableQuantity":3,"currentPrice":1534.5,"url":"https://uno/y"},
      {"commerce":"Almacen Dos","priceDate":"2026-03-01","isAvailable":false,"availableQuantity":0,"currentPrice":1599,"url":"https://dos/y"}]}})");
    FrmArtAlta& w = Muestra();
    Entra("7790387000019");
    // The reply holds two offers, so two rows are due. It stops here on a mismatch, since a
    // photograph without the offers would prove nothing; the process text and the request count
    // help tell why.
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2) << w.LblProceso->text().toStdString() << " / " << servidor_.pedidos.size();
    EXPECT_FALSE(w.imglogo.isNull());
    const QImage foto = Foto();
    EXPECT_GT(testsupport::Colores(foto), 8);
    foto.save(testsupport::CarpetaDeFotos() + "alta_rapida.png");
    EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty());
    EXPECT_THAT(itemstest::ControlesEncimados(w), testing::IsEmpty());
}

TEST_F(AltaEnPantalla, CodigoDesconocidoAvisa) {
    servidor_.Responde(200, "[]");
    Muestra();
    // The answer is queued before the code is typed, because the notice comes up while Enter is
    // still being handled.
    op_.AnswerMsgBox(platform::ui::vbOK).Text("El producto no existe, complete la descripcion para darlo de alta!");
    Entra("7790000000001");
    // An empty list would let the loop below pass without checking a single box.
    ASSERT_FALSE(pantalla_->Fotos().empty());
    for (const auto& f : pantalla_->Fotos()) {
        SCOPED_TRACE(f.que);
        EXPECT_TRUE(f.visible);
        EXPECT_GT(testsupport::Colores(f.imagen), 2);
    }
}

TEST_F(AltaEnPantalla, GrabaConF2YAvisaUnaFalla) {
    Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   3', 'LISTA DISTRIBUIDORES', 'V')");
    FrmArtAlta& w = Muestra();
    auto escribe = [&](const char* columna, const char* texto) {
        QLineEdit* c = w.Campo(columna);
        c->setFocus(Qt::TabFocusReason);
        c->selectAll();
        QTest::keyClicks(c, texto);
    };
    escribe("Descripcion", "GALLETITAS DE AGUA 300G");
    escribe("Costo", "500");
    escribe("Precio", "800");
    QTest::keyClick(w.Campo("Precio"), Qt::Key_F2);
    testsupport::Espera(200);
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_THAT(w.LblProceso->text().toStdString(), testing::StartsWith("Se ha grabado correctamente el articulo "));
    const QImage foto = Foto();
    EXPECT_GT(testsupport::Colores(foto), 4);
    foto.save(testsupport::CarpetaDeFotos() + "alta_rapida_grabada.png");
    EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty());
    EXPECT_THAT(itemstest::ControlesEncimados(w), testing::IsEmpty());
    // A save the database refuses: its box paints, the window keeps the article.
    escribe("Descripcion", "GALLETITAS CON SAL 300G");
    op_.AnswerMsgBox(platform::ui::vbOK);
    // The fault is set after the typing, so it meets the statements of the save, and is lifted
    // right after the click so that later statements run normally. The photographed boxes are
    // checked at the end of the test.
    ado::sqlite_faults::FailStatement(db_.path(), 3, 2627);
    w.CmdAlta_Click();
    ado::sqlite_faults::Reset();
    EXPECT_TRUE(EstadoAlta().HayError) << w.LblProceso->text().toStdString();
    EXPECT_EQ(w.TextoCampo("Descripcion"), "GALLETITAS CON SAL 300G");
    ASSERT_FALSE(pantalla_->Fotos().empty());
    for (const auto& f : pantalla_->Fotos()) {
        SCOPED_TRACE(f.que);
        EXPECT_TRUE(f.visible);
        EXPECT_GT(testsupport::Colores(f.imagen), 2);
    }
}

}  // namespace

namespace {

// The overlap check itself: two captions drawn over one another are found,
// side by side they are not.
TEST(ControlesEncimados, EncuentraDosEtiquetasEncimadas) {
    QWidget ventana;
    ventana.resize(200, 100);
    auto* a = new QLabel("Costo.", &ventana);
    a->setObjectName("a");
    a->setGeometry(10, 10, 80, 20);
    auto* b = new QLabel("Utilidad", &ventana);
    b->setObjectName("b");
    b->setGeometry(60, 15, 80, 20);
    ventana.show();
    // The first label covers x 10 to 89 and y 10 to 29, the second x 60 to 139 and y 15 to 34, so
    // they share 30 by 15 pixels. Moved to x 100, the second leaves a gap of 10 pixels.
    EXPECT_THAT(itemstest::ControlesEncimados(ventana), testing::ElementsAre("a \"Costo.\" / b \"Utilidad\""));
    b->move(100, 10);
    EXPECT_THAT(itemstest::ControlesEncimados(ventana), testing::IsEmpty());
}

}  // namespace
