// The product-information client against a local HTTP server: the requests it
// sends, the answers it reads (data, error, neither), the offers, nulls and
// conversions, the picture and icon files, blank settings, a silent server;
// and the URL escaping it uses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "items/items_fixture.h"
#include "items/quickcreate/product_info_client.h"
#include "items/quickcreate/url_utility.h"
#include "platform/vb/error.h"
#include "support/local_http_server.h"
#include "support/test_db.h"

namespace {

using items::quickcreate::ProductInfoClient;
using items::quickcreate::ProductPrice;

// Holds +, / and =, which escaping could alter, so the expected addresses show exactly how the key
// is sent.
constexpr const char* kClave = "Q2xh+dmU/ZGU=";

// Reads in binary mode so that line ends and control bytes compare exactly. A file that cannot be
// opened gives empty text.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Fixture with a local server, a client configured to call it and a temporary folder for
// downloads. A test sets the answer with Responde, calls the client, then looks at its fields and
// at the requests the server recorded.
class ClienteProductos : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        // Both settings are stored with blanks around them, which the client has to trim.
        Configura("WS_PRODUCTINFO_URL", "  " + servidor.Base() + "/api/v1  ");
        Configura("WS_PRODUCTINFO_API_KEY", std::string(" ") + kClave + " ");
        // Must follow the two settings above, since this is the call that takes them into the
        // client.
        cliente.CargaConfiguracion();
    }
    // The path and query of the last request.
    std::string UltimaRuta() const { return servidor.pedidos.empty() ? "" : servidor.pedidos.back().ruta; }

    testsupport::ServidorLocal servidor;
    ProductInfoClient cliente;
    testsupport::TestFolder carpeta;
};

// Three offers that differ on purpose: one complete with a numeric price and a time in its date,
// one with its price as text, and one with nothing but a shop and a date.
const char* const kTresOfertas = R"({"data":{"description":"Yerba Mate 1kg","imageLinkToDownload":"http://img/x.jpg",
  "imageName":"x.1.jpg","descriptionBrand":"Amanda","descriptionUnitOfMeasurement":"Kilogramo",
  "prices":[
   {"commerce":"Super Uno","priceDate":"2024-03-07T10:20:00","isAvailable":true,"availableQuantity":12,
    "currentPrice":1234.56785,"url":"https://uno/yerba"},
   {"commerce":"Almacen Dos","priceDate":"2023-12-31","isAvailable":false,"availableQuantity":0,
    "currentPrice":"99.5","url":"https://dos/y"},
   {"commerce":"Tres","priceDate":"2024-02-29"}]}})";

TEST_F(ClienteProductos, RespuestaDeDatosConOfertasEnOrden) {
    // The blanks stored in SetUp are gone from both values.
    EXPECT_EQ(cliente.URL_SERVICE, servidor.Base() + "/api/v1");
    EXPECT_EQ(cliente.API_KEY, kClave);
    servidor.Responde(200, kTresOfertas);
    ASSERT_TRUE(cliente.GetProductInfo("7790387000019")) << cliente.ErrMessage;
    EXPECT_EQ(cliente.ErrMessage, "");
    ASSERT_EQ(servidor.pedidos.size(), 1u);
    EXPECT_EQ(servidor.pedidos[0].metodo, "GET");
    EXPECT_EQ(UltimaRuta(), std::string("/api/v1/ProductInfo/7790387000019?ApiKey=") + kClave);
    EXPECT_EQ(cliente.Description, "Yerba Mate 1kg");
    EXPECT_EQ(cliente.ImageLinkToDownload, "http://img/x.jpg");
    EXPECT_EQ(cliente.ImageName, "x.1.jpg");
    EXPECT_EQ(cliente.DescriptionBrand, "Amanda");
    EXPECT_EQ(cliente.DescriptionUnitOfMeasurement, "Kilogramo");
    ASSERT_EQ(cliente.ProductPrices.size(), 3u);
    const ProductPrice& uno = cliente.ProductPrices[0];
    EXPECT_EQ(uno.commerce, "Super Uno");
    // The time of day, 10:20, is dropped and the date remains.
    EXPECT_EQ(uno.priceDate, ado::DateTime::FromParts(2024, 3, 7));
    EXPECT_TRUE(uno.isAvailable);
    EXPECT_EQ(uno.availableQuantity, 12);
    EXPECT_EQ(uno.currentPrice.Raw(), 12345678);  // 1234.56785 to four decimals, half to even
    EXPECT_EQ(uno.url, "https://uno/yerba");
    const ProductPrice& dos = cliente.ProductPrices[1];
    EXPECT_EQ(dos.commerce, "Almacen Dos");
    EXPECT_EQ(dos.priceDate, ado::DateTime::FromParts(2023, 12, 31));
    EXPECT_FALSE(dos.isAvailable);
    // A price sent as text converts like a number. Raw counts ten-thousandths, so 99.5 is 995000.
    EXPECT_EQ(dos.currentPrice.Raw(), 995000);
    const ProductPrice& tres = cliente.ProductPrices[2];
    EXPECT_EQ(tres.commerce, "Tres");
    EXPECT_EQ(tres.priceDate, ado::DateTime::FromParts(2024, 2, 29));
    // Members missing from an offer take false, zero or empty text. The date has no such default:
    // an offer without one makes the request fail, as RespuestasQueFallan shows.
    EXPECT_FALSE(tres.isAvailable);
    EXPECT_EQ(tres.availableQuantity, 0);
    EXPECT_EQ(tres.currentPrice.Raw(), 0);
    EXPECT_EQ(tres.url, "");

    // An empty list of offers, and missing or null texts other than the description.
    servidor.Responde(200, R"({ "data" : {"description":"Sin ofertas","imageName":null,"prices":[]}})");
    ASSERT_TRUE(cliente.GetProductInfo("1")) << cliente.ErrMessage;
    EXPECT_EQ(cliente.Description, "Sin ofertas");
    // A null image name reads as empty text, whereas a null description fails the request.
    EXPECT_EQ(cliente.ImageName, "");
    EXPECT_EQ(cliente.ImageLinkToDownload, "");
    EXPECT_EQ(cliente.DescriptionBrand, "");
    EXPECT_TRUE(cliente.ProductPrices.empty());
}

TEST_F(ClienteProductos, RespuestasQueFallan) {
    // A status other than 200 decides the result even when the body is a well-formed data answer.
    // With a 200, an error whose message is blank or missing gives the whole body as the message,
    // and so does a body with neither data nor error. The broken text with DATA in capitals still
    // counts as a data answer, so it gives a parsing error instead of the body.
    const struct {
        int estado;
        std::string cuerpo;
        const char* error;
    } casos[] = {
        {404, "no", "HTTP Status = 404"},
        {500, R"({"data":{"description":"x","prices":[]}})", "HTTP Status = 500"},
        {200, R"({"error":{"message":"Barcode NOT found"}})",
         "No se ha encontrado el CODIGO de BARRAS en nuestro web service"},
        {200, R"({"error":{"message":"Cuota excedida"}})", "Cuota excedida"},
        {200, R"({"error":{"message":"  "}})", R"({"error":{"message":"  "}})"},
        {200, R"({"error":{}})", R"({"error":{}})"},
        {200, R"({"error":{"message":null}})", "Invalid use of Null"},
        {200, "<html>mantenimiento</html>", "<html>mantenimiento</html>"},
        {200, R"({"resultado":1})", R"({"resultado":1})"},
        {200, "x {  \"DATA\" :", "Error parsing JSON"},
        {200, R"({"data":"texto"})", "Object required"},
        // Nulls and missing members where the request fails.
        {200, R"({"data":{"description":null,"prices":[]}})", "Invalid use of Null"},
        {200, R"({"data":{"description":"x"}})", "Object required"},
        {200, R"({"data":{"description":"x","prices":null}})", "Object required"},
        {200, R"({"data":{"description":"x","prices":[{"commerce":null,"priceDate":"2024-01-01"}]}})",
         "Invalid use of Null"},
        {200, R"({"data":{"description":"x","prices":[{"commerce":"c"}]}})", "Type mismatch"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":null}]}})", "Invalid use of Null"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":"2024-02-30"}]}})", "Type mismatch"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":"07/03/2024"}]}})", "Type mismatch"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":"2024-01-01","isAvailable":null}]}})",
         "Invalid use of Null"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":"2024-01-01","availableQuantity":2147483648}]}})",
         "Overflow"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":"2024-01-01","currentPrice":null}]}})",
         "Invalid use of Null"},
        {200, R"({"data":{"description":"x","prices":[{"priceDate":"2024-01-01","url":null}]}})",
         "Invalid use of Null"},
        {200, R"({"data":{"description":"x","prices":["oferta"]}})", "Object required"},
    };
    // The same client serves all the cases, so each message must replace the one before it.
    for (const auto& c : casos) {
        servidor.Responde(c.estado, c.cuerpo);
        EXPECT_FALSE(cliente.GetProductInfo("779")) << c.cuerpo;
        EXPECT_EQ(cliente.ErrMessage, c.error) << c.cuerpo;
    }
    // One request for each case: a failed answer is not asked for again.
    EXPECT_EQ(servidor.pedidos.size(), std::size(casos));
}

TEST_F(ClienteProductos, LoLeidoAntesDeUnNuloQueda) {
    servidor.Responde(200, R"({"data":{"description":"Fideos","descriptionBrand":"Marca","prices":[
        {"commerce":"A","priceDate":"2024-05-01","currentPrice":10,"url":"u1"},
        {"commerce":"B","priceDate":"2024-05-02","currentPrice":20,"url":null}]}})");
    // The second offer fails at its url, the last of its members to be read.
    EXPECT_FALSE(cliente.GetProductInfo("1"));
    EXPECT_EQ(cliente.ErrMessage, "Invalid use of Null");
    EXPECT_EQ(cliente.Description, "Fideos");
    EXPECT_EQ(cliente.DescriptionBrand, "Marca");
    // The offer that failed is in the list too, with the members read before the null. A caller
    // must therefore check the result and not the number of offers.
    ASSERT_EQ(cliente.ProductPrices.size(), 2u);
    EXPECT_EQ(cliente.ProductPrices[0].url, "u1");
    EXPECT_EQ(cliente.ProductPrices[1].commerce, "B");
    EXPECT_EQ(cliente.ProductPrices[1].currentPrice.Raw(), 200000);
    // The next success starts clean.
    servidor.Responde(200, R"({"data":{"description":"Otro","prices":[]}})");
    EXPECT_TRUE(cliente.GetProductInfo("2"));
    EXPECT_EQ(cliente.ErrMessage, "");
    // The brand read by the failed request does not carry over to an answer that has none.
    EXPECT_EQ(cliente.DescriptionBrand, "");
}

TEST_F(ClienteProductos, CodigoEscapadoYClaveOculta) {
    servidor.Responde(200, R"({"data":{"description":"x","prices":[]}})");
    // Characters that would split the address or start a query, such as / ? and #, must be escaped
    // for the code to stay one path segment. The ñ becomes the single byte F1, not its two UTF-8
    // bytes.
    EXPECT_TRUE(cliente.GetProductInfo("77 9/1?#+%ñ")) << cliente.ErrMessage;
    EXPECT_EQ(UltimaRuta(), std::string("/api/v1/ProductInfo/77%209%2F1%3F%23%2B%25%F1?ApiKey=") + kClave);
    // The key is never shown, not even when the service repeats it.
    servidor.Responde(200, std::string(R"({"error":{"message":"ApiKey )") + kClave + R"( no valida"}})");
    EXPECT_FALSE(cliente.GetProductInfo("1"));
    // The mask replaces the key alone; the rest of the service's message is kept.
    EXPECT_EQ(cliente.ErrMessage, "ApiKey *** no valida");
    servidor.Responde(200, std::string("clave=") + kClave);
    EXPECT_FALSE(cliente.GetProductInfo("1"));
    // Masking also covers a body that is returned whole as the message.
    EXPECT_EQ(cliente.ErrMessage, "clave=***");
}

TEST_F(ClienteProductos, ImagenEIcono) {
    const std::string foto = carpeta.file("7790.jpg");
    // Starts with old text to show that a successful download empties it.
    std::string error = "viejo";
    // The length is given because the data holds a zero byte, where a plain C string would end: 3
    // + 1 + 4 + 2 + 1 = 11 bytes.
    const std::string bytes("\xFF\xD8\xFF\x00jpeg\r\n\x1A", 11);
    servidor.Responde(200, bytes);
    EXPECT_TRUE(cliente.DownloadProductImage("7790", foto, error, "PNG")) << error;
    EXPECT_EQ(error, "");
    // The picture was asked for as PNG, but the request carries JPG. The icon request further down
    // sends its ICO as given.
    EXPECT_EQ(UltimaRuta(), std::string("/api/v1/ProductImage/7790?ApiKey=") + kClave + "&format=JPG");
    EXPECT_EQ(Lee(foto), bytes);
    // Without a format nothing is added.
    servidor.Responde(200, "otra");
    EXPECT_TRUE(cliente.DownloadProductImage("7790", foto, error));
    EXPECT_EQ(UltimaRuta(), std::string("/api/v1/ProductImage/7790?ApiKey=") + kClave);
    // The shorter content replaces the earlier file completely, with no bytes of it left at the
    // end.
    EXPECT_EQ(Lee(foto), "otra");
    // Only a 200 is written: the file keeps what it had.
    servidor.Responde(404, "no hay");
    EXPECT_FALSE(cliente.DownloadProductImage("7790", foto, error, ""));
    EXPECT_EQ(error, "HTTP Status: 404");
    EXPECT_EQ(Lee(foto), "otra");
    servidor.Responde(200, "x");
    // The folder for this file does not exist. The download must fail and must not create it.
    EXPECT_FALSE(cliente.DownloadProductImage("7790", carpeta.file("no/existe/f.jpg"), error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(std::filesystem::exists(carpeta.file("no")));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta.path()), {}), 1);

    // The shop's icon: the address escaped, blanks after "?" as "+".
    const std::string icono = carpeta.file("uno.ico");
    servidor.Responde(200, "ICO");
    EXPECT_TRUE(cliente.DownloadCommerceFavIcon("Super Uno/Dos? #1+", icono, error, "ICO")) << error;
    // In the shop's name / ? # and + are all escaped, so it stays one path segment. The key comes
    // after the real question mark, where its + becomes %2B while / and = stay. The product
    // requests above send the same key unescaped.
    EXPECT_EQ(UltimaRuta(), "/api/v1/CommerceFavIcon/Super%20Uno%2FDos%3F%20%231%2B?ApiKey=Q2xh%2BdmU/ZGU=&format=ICO");
    EXPECT_EQ(Lee(icono), "ICO");
}

TEST_F(ClienteProductos, SinConfiguracionNoSeEnviaNada) {
    // A blank address, a blank key and both empty. The second case has the real server's address,
    // so a request sent by mistake would be recorded.
    for (const auto& [url, clave] : {std::pair<std::string, std::string>{" ", "K"}, {servidor.Base(), "  "}, {"", ""}}) {
        Configura("WS_PRODUCTINFO_URL", url);
        Configura("WS_PRODUCTINFO_API_KEY", clave);
        // A separate client, because the fixture's one has already loaded working settings.
        ProductInfoClient c;
        c.CargaConfiguracion();
        std::string error;
        EXPECT_FALSE(c.GetProductInfo("7790"));
        EXPECT_EQ(c.ErrMessage, "No esta configurado el servicio de informacion de productos.");
        EXPECT_FALSE(c.DownloadProductImage("7790", carpeta.file("a.jpg"), error, "JPG"));
        EXPECT_EQ(error, "No esta configurado el servicio de informacion de productos.");
        EXPECT_FALSE(c.DownloadCommerceFavIcon("Uno", carpeta.file("a.ico"), error));
        EXPECT_EQ(error, "No esta configurado el servicio de informacion de productos.");
    }
    EXPECT_TRUE(servidor.pedidos.empty());
    EXPECT_FALSE(std::filesystem::exists(carpeta.file("a.jpg")));
}

TEST_F(ClienteProductos, ServidorQueNoContestaOQueNoEsta) {
    // Accepts the connection and never answers.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    std::vector<QTcpSocket*> abiertos;
    // The accepted sockets are kept open and unanswered, so the client sees silence instead of a
    // closed connection.
    QObject::connect(&mudo, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = mudo.nextPendingConnection()) abiertos.push_back(s);
    });
    cliente.URL_SERVICE = "http://127.0.0.1:" + std::to_string(mudo.serverPort());
    // A short wait, so that the two timeouts below do not slow the test down.
    cliente.EsperaMs = 300;
    std::string error;
    EXPECT_FALSE(cliente.GetProductInfo("1"));
    EXPECT_EQ(cliente.ErrMessage, "El servidor no respondio a tiempo");
    EXPECT_FALSE(cliente.DownloadProductImage("1", carpeta.file("f.jpg"), error, "JPG"));
    EXPECT_EQ(error, "El servidor no respondio a tiempo");
    EXPECT_FALSE(std::filesystem::exists(carpeta.file("f.jpg")));
    // One connection for each call, so a timeout is not followed by a second attempt.
    EXPECT_EQ(abiertos.size(), 2u);

    // Nobody listens: the reason, without the key.
    QTcpServer libre;
    // Port 0 lets the system choose a free port. Closing the server afterwards leaves an address
    // where the connection fails.
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
    cliente.URL_SERVICE = "http://127.0.0.1:" + std::to_string(libre.serverPort());
    libre.close();
    EXPECT_FALSE(cliente.GetProductInfo("1"));
    // The wording of a connection failure can vary, so the test asks just for some text that does
    // not hold the key.
    EXPECT_NE(cliente.ErrMessage, "");
    EXPECT_THAT(cliente.ErrMessage, testing::Not(testing::HasSubstr(kClave)));
}

TEST(URLEncode, EscapadoHastaLaConsulta) {
    using items::quickcreate::URLDecode;
    using items::quickcreate::URLEncode;
    // Escaping covers the part before the first ? or #. With spacePlus a + after the question mark
    // also becomes %2B and a blank there becomes +, so the two stay distinct. Characters are
    // written as single bytes, ñ as %F1; the euro sign turns into a question mark, hence %3F.
    const struct {
        const char* texto;
        bool spacePlus;
        const char* escapado;
    } casos[] = {
        {"http://h:80/a b/c%d", false, "http://h:80/a%20b/c%25d"},
        {"a<b>\"c\\d^e`f{g|h}i~j!k*l'm(n)", false, "a%3Cb%3E%22c%5Cd%5Ee%60f%7Bg%7Ch%7Di~j!k*l'm(n)"},
        {"tab\tfin\x7f", false, "tab%09fin%7F"},
        {"Peña €", false, "Pe%F1a%20%3F"},
        {"/a b?c d#e f", false, "/a%20b?c d#e f"},
        {"/a b#c d?e", false, "/a%20b#c d?e"},
        {"/a+b c?d+e f", true, "/a%2Bb%20c?d%2Be+f"},
        {"", true, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(URLEncode(c.texto, c.spacePlus), c.escapado) << c.texto;

    // Exactly 2048 characters is still accepted; the limit is passed at 2049.
    EXPECT_NO_THROW(URLEncode(std::string(2048, 'a'), false));
    // The length is counted in characters: this text has 2048 of them but takes 2049 bytes in
    // UTF-8, and it is accepted.
    EXPECT_EQ(URLEncode(std::string(2047, 'a') + "ñ", false), std::string(2047, 'a') + "%F1");
    try {
        URLEncode(std::string(2049, 'a'), true);
        ADD_FAILURE() << "2049 characters accepted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), -2147166464L);
        EXPECT_EQ(e.Description(), "URL parameter too long");
        EXPECT_EQ(e.Source(), "URLUtility.URLEncode");
    }

    // Hex digits are read in either case, a + stays as it is without the flag, and a % with no
    // digits after it is kept.
    EXPECT_EQ(URLDecode("Pe%F1a%20y+m%e1s%2B%", false), "Peña y+más+%");
    // With the flag + becomes a blank, but a + that comes out of %2B is not converted again.
    EXPECT_EQ(URLDecode("a+b%2Bc", true), "a b+c");
    // The round trip gives the text back because its characters all have a single-byte form.
    EXPECT_EQ(URLDecode(URLEncode("/año 2024?x", false), false), "/año 2024?x");
}

TEST_F(ClienteProductos, IconoDeDireccionLarga) {
    std::string error;
    // The name alone is over the 2048 characters that URLEncode accepts. The error it raises comes
    // back through the error argument instead of leaving the call as an exception.
    EXPECT_FALSE(cliente.DownloadCommerceFavIcon(std::string(2100, 'c'), carpeta.file("i.ico"), error));
    EXPECT_EQ(error, "URL parameter too long");
    // The address is refused before anything is sent.
    EXPECT_TRUE(servidor.pedidos.empty());
}

}  // namespace
