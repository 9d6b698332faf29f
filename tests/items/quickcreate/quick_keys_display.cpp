// The quick-creation window typed into by a hand on a real X display, on the
// demo database of each station: a bar code, Enter, and the description typed
// straight after it at 10 ms a key while the window looks the code up (in the
// database, and in a slow item service where one is set). Every key reaches
// the description (the field Enter leads to), none the price, also after a
// code whose check digit is wrong; F2 refuses that code, saves a right one,
// and without a description says what is missing. Keys typed while F2 saves
// wait for the window made ready for the next article.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "items/quickcreate/quick_station_fixture.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "support/local_http_server.h"
#include "support/x_input.h"

namespace {

using items::altarapida::EstadoAlta;
using items::altarapida::FrmArtAlta;
using testsupport::Estacion;
namespace ui = platform::ui;

struct Montaje {
    Estacion estacion;
    bool servicio;  // the item and product services set, each answer 300 ms late
};

class TecladoAlta : public itemstest::AltaEnEstacion, public testing::WithParamInterface<Montaje> {
protected:
    TecladoAlta() : AltaEnEstacion(GetParam().estacion, false) {}

    void SetUp() override {
        AltaEnEstacion::SetUp();
        if (GetParam().servicio) {
            servicio_.Demora(300);
            // The item service knows the code: its description, rubro, brand
            // and unit (looked up in the database as they come).
            servicio_.PorDefecto(200, R"({"descripcion":"CALDO","descRubro":"ALMACEN","descMarca":"KNORR",)"
                                      R"("descUnidad":"UNIDAD"})");
            Configura("WSArticulos", servicio_.Base() + "/ws/");
            Configura("WS_PRODUCTINFO_URL", servicio_.Base());
            Configura("WS_PRODUCTINFO_API_KEY", "K");
        }
        qApp->installNativeEventFilter(&marcas_);
    }
    void TearDown() override {
        qApp->removeNativeEventFilter(&marcas_);
        AltaEnEstacion::TearDown();
    }


    // Keys pressed by a hand on the X server, from a thread of their own
    // while this one runs the window; back once the window has handled the
    // last of them.
    void Teclea(const std::function<void(testsupport::EntradaX&)>& mano) {
        const uint32_t n = ++marca_;
        const auto destino = static_cast<uint32_t>(marcador_.winId());
        std::thread hilo([&] {
            testsupport::EntradaX x;
            x.SinRepeticion();
            mano(x);
            x.Sincroniza(destino, n);
        });
        // The hand finishes also when the window throws (a box nobody expected).
        struct Espera {
            std::thread& h;
            ~Espera() { h.join(); }
        } espera{hilo};
        QElapsedTimer t;
        t.start();
        while (marcas_.ultima.load() < n && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        // What was read with the mark, handled.
        QElapsedTimer despues;
        despues.start();
        while (despues.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(marcas_.ultima.load(), n) << "the window did not answer";
    }
    static void Escribe(testsupport::EntradaX& x, const std::string& texto, int ms) {
        for (const QChar ch : QString::fromStdString(texto)) {
            x.Tecla(testsupport::EntradaX::KeysymDe(ch));
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }
    std::string Columna(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value v = rs.GetFields()[0].GetValue();
        return v.IsNull() ? "<null>" : platform::text::Trim(v.AsText());
    }

    testsupport::ServidorLocal servicio_;
    testsupport::MarcasDeEntrada marcas_;
    QWidget marcador_;  // a window of the program the marks are sent to
    uint32_t marca_ = 0;
};

TEST_P(TecladoAlta, LoTecleadoTrasElEnterDelCodigoLlegaALaDescripcion) {
    const std::string descripcion = "CALDO DE VERDURAS X12";
    const std::string mensaje = GetParam().estacion == Estacion::Retail ? "El Codigo de barra ingresado no es valido."
                                                                        : "El Código de barra ingresado no es válido.";
    auto tecleaCodigoYDescripcion = [&](const std::string& barra) {
        Teclea([&](testsupport::EntradaX& x) {
            Escribe(x, barra, 10);
            x.Tecla(testsupport::tecla::Return);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Escribe(x, descripcion, 10);
        });
    };
    auto guardados = [&](const std::string& barra) {
        return Columna("SELECT COUNT(*) FROM Quendaril WHERE CODIGOBARRA = '" + std::string(12, ' ') + barra + "'");
    };

    // A code whose check digit is wrong (it should be 7): the keys typed
    // after it reach the description all the same; the status line tells,
    // and F2 refuses it with the item window's words, storing nothing.
    {
        FrmArtAlta& w = Muestra();
        const std::string mal = "7795550003334";
        ASSERT_EQ(QApplication::focusWidget(), w.Campo("Codigo"));
        tecleaCodigoYDescripcion(mal);
        EXPECT_EQ(w.TextoCampo("Codigo"), mal);
        EXPECT_EQ(w.TextoCampo("Descripcion"), descripcion);
        EXPECT_EQ(w.TextoCampo("Precio"), "");
        EXPECT_EQ(QApplication::focusWidget(), w.Campo("Descripcion"));
        EXPECT_EQ(w.LblProceso->text().toStdString(), mensaje);
        op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador...").Text(mensaje);
        Teclea([](testsupport::EntradaX& x) { x.Tecla(testsupport::tecla::F(2)); });
        EXPECT_EQ(guardados(mal), "0");
        EXPECT_EQ(QApplication::focusWidget(), w.Campo("Codigo"));
        EXPECT_TRUE(w.isVisible());
    }

    // The right one: the description as typed, no price; F2 saves the
    // article, and no list row without a price.
    FrmArtAlta& w = Muestra();
    const std::string barra = "7795550003337";
    tecleaCodigoYDescripcion(barra);
    EXPECT_EQ(w.TextoCampo("Codigo"), barra);
    EXPECT_EQ(w.TextoCampo("Descripcion"), descripcion);
    EXPECT_EQ(w.TextoCampo("Precio"), "");
    EXPECT_EQ(QApplication::focusWidget(), w.Campo("Descripcion"));
    if (GetParam().servicio) EXPECT_FALSE(servicio_.pedidos.empty()) << "the code was looked up in the services";
    Teclea([](testsupport::EntradaX& x) { x.Tecla(testsupport::tecla::F(2)); });
    EXPECT_FALSE(EstadoAlta().HayError);
    const std::string donde = " WHERE CODIGOBARRA = '" + std::string(12, ' ') + barra + "'";
    EXPECT_EQ(Columna("SELECT DESCRIPCION FROM Quendaril" + donde), descripcion);
    EXPECT_EQ(Columna("SELECT COUNT(*) FROM Tormiral WHERE IDARTICULO = (SELECT IDARTICULO FROM Quendaril" + donde +
                      ")"),
              "0");

    // F2 again on the clean window: it says what is missing.
    op_.AnswerMsgBox(ui::vbOK).Text("Debe ingresar la descripción del artículo para grabarlo.");
    Teclea([](testsupport::EntradaX& x) { x.Tecla(testsupport::tecla::F(2)); });
    EXPECT_EQ(QApplication::focusWidget(), w.Campo("Descripcion"));
}

// F2, and the next bar code typed straight after it while the article is
// saved (the save's queries let the window's events run): the article is
// stored as it was when F2 was pressed, and every key of the next code
// reaches the bar code of the window made ready for it. F2 pressed twice
// saves once; the second finds the window clean and says what is missing.
TEST_P(TecladoAlta, LoTecleadoTrasF2LlegaAlCodigoSiguiente) {
    FrmArtAlta& w = Muestra();
    auto tecleaCodigoYDescripcion = [&](const std::string& barra, const std::string& descripcion) {
        Teclea([&](testsupport::EntradaX& x) {
            Escribe(x, barra, 10);
            x.Tecla(testsupport::tecla::Return);
            Escribe(x, descripcion, 10);
        });
        ASSERT_EQ(w.TextoCampo("Descripcion"), descripcion);
    };
    auto guardados = [&](const std::string& barra, const std::string& descripcion) {
        return Columna("SELECT COUNT(*) FROM Quendaril WHERE CODIGOBARRA = '" + std::string(12, ' ') + barra +
                       "' AND DESCRIPCION = '" + descripcion + "'") +
               "/" + Columna("SELECT COUNT(*) FROM Quendaril WHERE DESCRIPCION LIKE '" + descripcion + "%'");
    };

    const std::string barra = "7795550006666", siguiente = "7795550007779";
    tecleaCodigoYDescripcion(barra, "FIDEOS MOSTACHOL X500");
    Teclea([&](testsupport::EntradaX& x) {
        x.Tecla(testsupport::tecla::F(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Escribe(x, siguiente, 10);
    });
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(guardados(barra, "FIDEOS MOSTACHOL X500"), "1/1");
    EXPECT_EQ(w.TextoCampo("Codigo"), siguiente);
    EXPECT_EQ(w.TextoCampo("Descripcion"), "");
    EXPECT_EQ(QApplication::focusWidget(), w.Campo("Codigo"));

    // The code typed goes on to its description; F2 twice.
    tecleaCodigoYDescripcion("", "FIDEOS TIRABUZON X500");
    op_.AnswerMsgBox(ui::vbOK).Text("Debe ingresar la descripción del artículo para grabarlo.");
    Teclea([&](testsupport::EntradaX& x) {
        x.Tecla(testsupport::tecla::F(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        x.Tecla(testsupport::tecla::F(2));
    });
    EXPECT_EQ(guardados(siguiente, "FIDEOS TIRABUZON X500"), "1/1");
    EXPECT_EQ(QApplication::focusWidget(), w.Campo("Descripcion"));
}

INSTANTIATE_TEST_SUITE_P(Estaciones, TecladoAlta,
                         testing::Values(Montaje{Estacion::Estandar, false}, Montaje{Estacion::Retail, false},
                                         Montaje{Estacion::Estandar, true}, Montaje{Estacion::Retail, true}),
                         [](const testing::TestParamInfo<Montaje>& i) {
                             return std::string(i.param.estacion == Estacion::Retail ? "Retail" : "Estandar") +
                                    (i.param.servicio ? "ConServicioLento" : "");
                         });

}  // namespace
