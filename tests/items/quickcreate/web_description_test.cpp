// The description of a new article from the item web service, against a
// local HTTP server started by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTcpServer>

#include <string>

#include "items/items_fixture.h"
#include "items/quickcreate/web_description.h"
#include "support/local_http_server.h"

namespace {

using items::DescripcionPorServicioWeb;

// Automatic creation is switched on and the address points at the local server before each test
// body. The address has blanks on both sides, so the exact paths checked below also show that they
// are dropped.
class ServicioWeb : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        Configura("ArticulosPermitealtaAutomatica", "SI");
        Configura("WSArticulos", " " + servidor.Base() + "/articulos/ ");
    }
    testsupport::ServidorLocal servidor;
};

TEST_F(ServicioWeb, LargoDelCodigoYDireccion) {
    // The code has nine characters with its blanks but seven without, so the length is judged
    // after trimming. Eight, as in 12345678, is enough to send a request.
    EXPECT_EQ(DescripcionPorServicioWeb(" 1234567 "), "");
    EXPECT_TRUE(servidor.pedidos.empty());
    servidor.Responde(200, R"({"descripcion":"TORNILLO 3/8"})");
    EXPECT_EQ(DescripcionPorServicioWeb(" 12345678 "), "TORNILLO 3/8");
    ASSERT_EQ(servidor.pedidos.size(), 1u);
    EXPECT_EQ(servidor.pedidos[0].metodo, "GET");
    EXPECT_EQ(servidor.pedidos[0].ruta, "/articulos/12345678");
    // Characters outside the unreserved ones are encoded.
    servidor.Responde(200, R"({"descripcion":"X"})");
    EXPECT_EQ(DescripcionPorServicioWeb("AB C/D?E&F"), "X");
    EXPECT_EQ(servidor.pedidos.back().ruta, "/articulos/AB%20C%2FD%3FE%26F");
}

TEST_F(ServicioWeb, Respuestas) {
    // Blanks around a description are kept, but one made only of blanks gives an empty result. The
    // key must match in case, a list gives its first element, and status 500 discards even a
    // readable body.
    const struct {
        int status;
        const char* cuerpo;
        const char* esperado;
    } casos[] = {
        {200, R"([{"descripcion":"TORNILLO 3/8"},{"descripcion":"OTRO"}])", "TORNILLO 3/8"},
        {200, R"({"descripcion":"  YERBA [1KG]  "})", "  YERBA [1KG]  "},
        {200, R"({"descripcion":"   "})", ""},
        {200, R"({"Descripcion":"CON MAYUSCULA"})", ""},
        {200, R"({"codigo":"1"})", ""},
        // The program's lenient reader: single quotes, bare keys, a comment.
        {200, "/* ws */ {descripcion:'CLAVOS 2\"'}", "CLAVOS 2\""},
        {200, R"([])", ""},
        {200, "<html>error</html>", ""},
        {500, R"({"descripcion":"AUN CON ERROR"})", ""},
        {404, "no encontrado", ""},
    };
    for (const auto& c : casos) {
        servidor.Responde(c.status, c.cuerpo);
        EXPECT_EQ(DescripcionPorServicioWeb("77980123"), c.esperado) << c.cuerpo;
    }
}

TEST_F(ServicioWeb, ApagadoOSinServidor) {
    Configura("ArticulosPermitealtaAutomatica", "NO");
    EXPECT_EQ(DescripcionPorServicioWeb("12345678"), "");
    EXPECT_TRUE(servidor.pedidos.empty());
    Configura("ArticulosPermitealtaAutomatica", "SI");
    // A port nobody listens on.
    QTcpServer libre;
    // Port 0 lets the system pick a free port. Its number is read before close(), since a closed
    // server reports 0.
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
    const quint16 puerto = libre.serverPort();
    libre.close();
    Configura("WSArticulos", "http://127.0.0.1:" + std::to_string(puerto) + "/");
    EXPECT_EQ(DescripcionPorServicioWeb("12345678"), "");
    // A blank address gives an empty description, just as an unreachable server does.
    Configura("WSArticulos", " ");
    EXPECT_EQ(DescripcionPorServicioWeb("12345678"), "");
}

}  // namespace
