// The web-shop picture upload: its checks (the FTP client program, the
// account, the shop host), the list file, blank and untrimmed entries, the
// shop's folder per account, and the shop's login from the settings.
#include <QDir>
#include <QFile>

#include "items/pictures/ftp/notification.h"
#include "items/pictures/web_upload.h"
#include "items/pictures/ftp_fixture.h"
#include "platform/suite/util_general.h"
#include "session/progress_notice.h"
#include "support/env_guard.h"

namespace {

using ftptest::Escribe;
using ftptest::Existe;
using ftptest::Lee;
using items::imagenes::SubirImagenesWeb;
using items::imagenes::WebShopDisponible;

class SubidaWeb : public ftptest::ConServidorFtp {
protected:
    void SetUp() override {
        ConServidorFtp::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", programa_.path());
        Escribe(programa_.file("bvftp.exe"), "");
        Configura("RutaImagenes", "Imagenes\\ImagenesWeb\\");
        Configura("FTP_CODIGOCTA", "123");
        Configura("FTP_SERVIDORWEB", "127.0.0.1:" + Puerto());
    }
    void TearDown() override {
        hogar_.reset();
        ConServidorFtp::TearDown();
    }
    std::string Imagen(const std::string& nombre) const { return programa_.file("Imagenes/ImagenesWeb/" + nombre); }
    std::string EnLaTienda(const std::string& nombre, const std::string& cuenta = "123") const {
        return Remoto("public_html/kv/public/assets/images/" + cuenta + "/" + nombre);
    }
    std::string Lista() const { return programa_.file("ComandosI.txt"); }
    // Runs the upload; the flag and the message.
    std::pair<bool, std::string> Sube(const std::vector<std::string>& lista) {
        bool fallo = false;
        std::string mensaje = "sin tocar";
        SubirImagenesWeb(lista, fallo, mensaje);
        return {fallo, mensaje};
    }

    testsupport::TestFolder programa_;
    std::unique_ptr<testsupport::EnvGuard> hogar_;
};

// The shop's account on the local server: the default login, akemared.
class SubidaWebConCuenta : public SubidaWeb {
protected:
    void SetUp() override {
        SubidaWeb::SetUp();
        tienda_ = std::make_unique<testsupport::ServidorFtpLocal>(
            std::vector<testsupport::UsuarioFtp>{{"akemared", "Vurn@6314", raiz_.path()}, {"otro", "otra", raiz_.path()}, {"pyc", "otra;", raiz_.path()}});
        Configura("FTP_SERVIDORWEB", "127.0.0.1:" + std::to_string(tienda_->Puerto()));
    }
    void TearDown() override {
        tienda_.reset();
        SubidaWeb::TearDown();
    }
    std::unique_ptr<testsupport::ServidorFtpLocal> tienda_;
};

TEST_F(SubidaWeb, LasComprobacionesQueLaDetienen) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {"sin bvftp", [&] { QFile::remove(QString::fromStdString(programa_.file("bvftp.exe"))); },
         "No se encuentra el cliente FRP BVFTP. Comuniquelo al encargado de sistemas."},
        {"sin cuenta", [&] { Configura("FTP_CODIGOCTA", "  "); }, "No tiene informado el codigo de cuenta de kemared."},
        {"sin servidor", [&] { Configura("FTP_SERVIDORWEB", ""); }, "No tiene configurado el servidor FTP de la tienda web."},
    };
    Escribe(Imagen("a.jpg"), "a");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Escribe(programa_.file("bvftp.exe"), "");
        Configura("FTP_CODIGOCTA", "123");
        Configura("FTP_SERVIDORWEB", "127.0.0.1:" + Puerto());
        c.prepara();
        EXPECT_FALSE(WebShopDisponible());
        EXPECT_EQ(Sube({"a.jpg"}), std::make_pair(true, c.mensaje));
        EXPECT_FALSE(Existe(Lista()));
        EXPECT_FALSE(Existe(EnLaTienda("a.jpg")));
    }
    // Without the program the configuration is not touched.
    QFile::remove(QString::fromStdString(programa_.file("bvftp.exe")));
    Configura("RutaImagenes", "");
    Sube({"a.jpg"});
    EXPECT_EQ(Guardado("RutaImagenes"), "<sin fila>");
    // Found by the launcher's rule: another letter case, or without ".exe".
    Escribe(programa_.file("BVFTP"), "");
    Configura("FTP_CODIGOCTA", "");
    EXPECT_EQ(Sube({"a.jpg"}).second, "No tiene informado el codigo de cuenta de kemared.");
    // A blank picture folder was stored with its default on the way.
    EXPECT_EQ(Guardado("RutaImagenes"), "Imagenes\\ImagenesWeb\\");
}

TEST_F(SubidaWebConCuenta, LasImagenesLleganALaCarpetaDeLaCuenta) {
    Escribe(Imagen("a.jpg"), "AAA");
    Escribe(Imagen("b.jpg"), "BBB");
    Escribe(Lista(), "viejo.jpg\r\n");
    EXPECT_TRUE(WebShopDisponible());
    EXPECT_EQ(Sube({"a.jpg", "", "b.jpg"}), std::make_pair(false, std::string("sin tocar")));
    EXPECT_EQ(Lee(EnLaTienda("a.jpg")), "AAA");
    EXPECT_EQ(Lee(EnLaTienda("b.jpg")), "BBB");
    EXPECT_EQ(Lee(Lista()), "a.jpg\r\nb.jpg\r\n");
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
    EXPECT_FALSE(items::ftp::NotificacionCargada());

    // Another account, and a login from the settings (the password enciphered).
    Configura("FTP_CODIGOCTA", "456");
    Configura("FTP_USUARIOWEB", "otro");
    Configura("FTP_CLAVEWEB", platform::suite::gUtilGeneral().Encripta("otra"));
    EXPECT_FALSE(Sube({"a.jpg"}).first);
    EXPECT_EQ(Lee(EnLaTienda("a.jpg", "456")), "AAA");
    Configura("FTP_CLAVEWEB", "");  // the default password does not open "otro"
    EXPECT_TRUE(Sube({"b.jpg"}).first);
    EXPECT_FALSE(Existe(EnLaTienda("b.jpg", "456")));
}

TEST_F(SubidaWebConCuenta, UnaClaveConPuntoYComaNoPuedeIrEnElComando) {
    Escribe(Imagen("a.jpg"), "A");
    Configura("FTP_USUARIOWEB", "pyc");
    Configura("FTP_CLAVEWEB", platform::suite::gUtilGeneral().Encripta("otra;"));
    const auto [fallo, mensaje] = Sube({"a.jpg"});
    EXPECT_TRUE(fallo);
    EXPECT_THAT(mensaje, testing::HasSubstr("contiene \";\""));
    EXPECT_THAT(mensaje, testing::Not(testing::HasSubstr("otra")));
}

TEST_F(SubidaWebConCuenta, EntradasEnBlancoYSinRecortar) {
    Escribe(Imagen("a.jpg"), "A");
    Escribe(Imagen("b.jpg"), "B");
    // Untrimmed lines: the trailing blanks go with the client's trim, a leading
    // one is part of the name looked for.
    EXPECT_TRUE(Sube({"a.jpg  ", " b.jpg"}).first);
    EXPECT_EQ(Lee(Lista()), "a.jpg  \r\n b.jpg\r\n");
    EXPECT_EQ(Lee(EnLaTienda("a.jpg")), "A");
    EXPECT_FALSE(Existe(EnLaTienda("b.jpg")));

    // One blank entry: nothing to read, nothing sent, no failure.
    EXPECT_EQ(Sube({"  "}), std::make_pair(false, std::string("sin tocar")));
    EXPECT_FALSE(Existe(Lista()));
    // One entry whose picture is missing: the same.
    EXPECT_EQ(Sube({"falta.jpg"}), std::make_pair(false, std::string("sin tocar")));
    EXPECT_EQ(Lee(Lista()), "falta.jpg\r\n");

    // Two blank entries: no list file, and the engine says so in its box.
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Error File not found").Title("Atencion");
    EXPECT_TRUE(Sube({"", "   "}).first);
    EXPECT_FALSE(Existe(Lista()));
}

TEST(GrabarArchivoTexto, ReemplazaOAgregaEnLaPaginaDeCodigos) {
    testsupport::TestFolder carpeta;
    const std::string ruta = carpeta.file("lista.txt");
    items::imagenes::GrabarArchivoTexto(ruta, "uno", true);
    items::imagenes::GrabarArchivoTexto(ruta, "año", false);
    EXPECT_EQ(ftptest::Lee(ruta), "uno\r\na\xF1o\r\n");
    items::imagenes::GrabarArchivoTexto(ruta, "dos", true);
    EXPECT_EQ(ftptest::Lee(ruta), "dos\r\n");
    items::imagenes::GrabarArchivoTexto(carpeta.file("no/existe/x.txt"), "x", true);  // passed over
    EXPECT_FALSE(ftptest::Existe(carpeta.file("no/existe/x.txt")));
}

}  // namespace
