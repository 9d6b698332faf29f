/*
 * Asks the web service for product data and pictures and turns each failure into an error text.
 * Every public request runs inside Pedido, which clears the error, refuses to go on without
 * address and key, and converts exceptions raised by the lambda into a message. Within it,
 * Respondio filters the HTTP status before the body is used, and Oculta masks the key in texts
 * that may quote the address. The settings must be filled, by CargaConfiguracion or directly,
 * before the first request.
 */
#include "items/quickcreate/product_info_client.h"

#include <QString>
#include <QUrl>

#include "items/quickcreate/json/json_parser.h"
#include "items/quickcreate/url_utility.h"
#include "items/services/http_get.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"

namespace items::quickcreate {
namespace {

using platform::text::Trim;

const char* const kNoConfigurado = "No esta configurado el servicio de informacion de productos.";

QUrl Direccion(const std::string& texto) {
    // The text is already percent-encoded, so it is taken as such and its escapes are not encoded
    // a second time.
    return QUrl::fromEncoded(QByteArray::fromStdString(texto), QUrl::TolerantMode);
}

// A day of the text's start, "YYYY-MM-DD...": year from characters 1-4, month
// from 6-7, day from 9-10. Raises when a part is no number or the day does
// not exist.
ado::DateTime FechaIso(const std::u16string& t) {
    auto parte = [&](std::size_t desde, std::size_t largo) {
        // The guard on desde matters because substr raises its own exception past the end; a short
        // text gives "" here and so a type mismatch.
        const std::string s = Trim(Utf8(desde < t.size() ? t.substr(desde, largo) : std::u16string()));
        // At most six digits and no sign, so std::stoi cannot overflow.
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
            throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
        return std::stoi(s);
    };
    // "2024-03-15" gives 2024, 3 and 15. The characters at offsets 4 and 7 are skipped without
    // being looked at.
    const int anio = parte(0, 4), mes = parte(5, 2), dia = parte(8, 2);
    const ado::DateTime f = ado::DateTime::FromParts(anio, mes, dia);
    const ado::DateTime::Parts p = f.ToParts();
    // The parts read back must equal those asked for, so "2023-02-30" raises and is not stored as
    // some other day.
    if (anio < 100 || mes < 1 || mes > 12 || p.year != anio || p.month != mes || p.day != dia)
        throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    return f;
}

// A text member where null reads as "".
std::string TextoONulo(const JsonValue& v) { return v.EsNulo() ? std::string() : v.ComoTextoUtf8(); }

// Whether the body looks like a data answer: "{", "\"data\"" and ":" in this
// order with only blanks between them, in any letter case.
bool PareceDatos(const std::string& cuerpo) {
    std::size_t desde = 0;
    for (;;) {
        const std::size_t llave = cuerpo.find('{', desde);
        if (llave == std::string::npos) return false;
        std::size_t i = cuerpo.find_first_not_of(" \t\r\n", llave + 1);
        if (i != std::string::npos && platform::text::IStartsWith(std::string_view(cuerpo).substr(i), "\"data\"")) {
            // Six is the length of "data" with its quotes.
            i = cuerpo.find_first_not_of(" \t\r\n", i + 6);
            if (i != std::string::npos && cuerpo[i] == ':') return true;
        }
        // A brace that does not fit is not the end: the search goes on from the character after
        // it, so a later or nested brace can still match.
        desde = llave + 1;
    }
}

}  // namespace

void ProductInfoClient::CargaConfiguracion() {
    URL_SERVICE = Trim(session::Cfg("WS_PRODUCTINFO_URL"));
    API_KEY = Trim(session::Cfg("WS_PRODUCTINFO_API_KEY"));
}

bool ProductInfoClient::Configurado(std::string& error) const {
    if (!Trim(URL_SERVICE).empty() && !Trim(API_KEY).empty()) return true;
    error = kNoConfigurado;
    return false;
}

std::string ProductInfoClient::Oculta(const std::string& texto) const {
    // An empty key would be found at every position and the loop would never end.
    if (API_KEY.empty()) return texto;
    std::string r = texto;
    // Searching resumes behind the three asterisks, so a key that itself consists of asterisks is
    // not replaced over and over.
    for (std::size_t p = r.find(API_KEY); p != std::string::npos; p = r.find(API_KEY, p + 3)) r.replace(p, API_KEY.size(), "***");
    return r;
}

bool ProductInfoClient::Respondio(const RespuestaHttp& r, const char* separador, std::string& error) const {
    // Status 0 means there was no HTTP answer, and the transfer's own text is used. Otherwise only
    // 200 passes; a 404 reads "HTTP Status = 404" for product data and "HTTP Status: 404" for
    // downloads.
    if (r.estado == 0) {
        error = Oculta(r.error);
        return false;
    }
    if (r.estado == 200) return true;
    error = "HTTP Status" + std::string(separador) + std::to_string(r.estado);
    return false;
}

// The error reference is the same variable the lambda writes to, so a message set by the call
// survives when it returns false; only an exception replaces it.
bool ProductInfoClient::Pedido(std::string& error, const std::function<bool()>& llamada) const {
    error.clear();
    if (!Configurado(error)) return false;
    try {
        return llamada();
    } catch (...) {
        vb::RethrowIfUnwind();
        error = Oculta(vb::CurrentError(std::current_exception()).Description);
        return false;
    }
}

// Callers have to look at the result before using the fields: a failed transfer or an error answer
// leaves those of the previous product in place.
bool ProductInfoClient::GetProductInfo(const std::string& ean) {
    return Pedido(ErrMessage, [&] {
        const RespuestaHttp r =
            PedidoHttp(Direccion(URL_SERVICE + "/ProductInfo/" + URLEncodeSegmento(ean) +
                                 "?ApiKey=" + API_KEY),
                       EsperaMs);
        if (!Respondio(r, " = ", ErrMessage)) return false;
        const std::string cuerpo = r.cuerpo.toStdString();
        const JsonValue raiz = ParseJson(std::string_view(cuerpo));
        const bool esDatos = raiz.EsDiccionario() && raiz.Diccionario().Exists(u"data");
        // "data" wins when the root has both members.
        const bool esError = !esDatos && raiz.EsDiccionario() && raiz.Diccionario().Exists(u"error");

        if (esDatos) {
            const JsonDictionary& data = raiz.Diccionario().Item(u"data").Diccionario();
            // Read without TextoONulo, so a null description raises 94 and fails the request,
            // while the next four texts take null as "".
            Description = data.Item(u"description").ComoTextoUtf8();
            ImageLinkToDownload = TextoONulo(data.Item(u"imageLinkToDownload"));
            ImageName = TextoONulo(data.Item(u"imageName"));
            DescriptionBrand = TextoONulo(data.Item(u"descriptionBrand"));
            DescriptionUnitOfMeasurement = TextoONulo(data.Item(u"descriptionUnitOfMeasurement"));
            // A missing or null list raises here, before ProductPrices is touched, so the earlier
            // offers remain although the texts above are already new.
            const JsonCollection& precios = data.Item(u"prices").Coleccion();
            // Drops the old offers and makes all the new ones with default values. If the second
            // of three fails to convert, the first is complete, the second partly filled and the
            // third still at its defaults.
            ProductPrices.assign(precios.Count(), ProductPrice{});
            for (std::size_t i = 0; i < precios.Count(); ++i) {
                // The collection counts from 1, the vector from 0.
                const JsonDictionary& oferta = precios.Item(i + 1).Diccionario();
                ProductPrice& p = ProductPrices[i];
                p.commerce = oferta.Item(u"commerce").ComoTextoUtf8();
                const JsonValue& fecha = oferta.Item(u"priceDate");
                if (fecha.EsNada()) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
                p.priceDate = FechaIso(fecha.ComoTexto());
                p.isAvailable = oferta.Item(u"isAvailable").ComoBooleano();
                p.availableQuantity = oferta.Item(u"availableQuantity").ComoEntero();
                p.currentPrice = oferta.Item(u"currentPrice").ComoMoneda();
                p.url = oferta.Item(u"url").ComoTextoUtf8();
            }
            return true;
        }
        if (esError) {
            // An "error" that is not an object raises 424, and Pedido reports that text. An object
            // without "message" gives "", and the whole body is shown further down.
            const std::string mensaje =
                raiz.Diccionario().Item(u"error").Diccionario().Item(u"message").ComoTextoUtf8();
            if (platform::text::IEquals(mensaje, "BARCODE NOT FOUND"))
                ErrMessage = "No se ha encontrado el CODIGO de BARRAS en nuestro web service";
            else
                ErrMessage = Oculta(Trim(mensaje).empty() ? cuerpo : mensaje);
            return false;
        }
        // Reached when the root has neither member. PareceDatos looks at the raw body, so one that
        // contains {"data": somewhere gets the short fixed message and any other is shown as it
        // came.
        ErrMessage = PareceDatos(cuerpo) ? "Error parsing JSON" : Oculta(cuerpo);
        return false;
    });
}

bool ProductInfoClient::Descarga(const std::string& direccion, const std::string& Filename, std::string& error) {
    const RespuestaHttp r = PedidoHttp(Direccion(direccion), EsperaMs);
    // The file is written only after a 200 answer, so a failed request does not touch Filename.
    if (!Respondio(r, ": ", error)) return false;
    if (!GuardaArchivoCompleto(Filename, r.cuerpo, error)) {
        error = Oculta(error);
        return false;
    }
    return true;
}

bool ProductInfoClient::DownloadProductImage(const std::string& ean, const std::string& Filename,
                                             std::string& ErrMessage, const std::optional<std::string>& Format) {
    // ErrMessage is the caller's parameter here and hides the member of that name, which keeps the
    // last GetProductInfo message unless the caller passes that very member.
    return Pedido(ErrMessage, [&] {
        return Descarga(URL_SERVICE + "/ProductImage/" + URLEncodeSegmento(ean) + "?ApiKey=" +
                            API_KEY + (Format ? "&format=JPG" : ""),
                        Filename, ErrMessage);
    });
}

bool ProductInfoClient::DownloadCommerceFavIcon(const std::string& commerce, const std::string& Filename,
                                                std::string& ErrMessage, const std::optional<std::string>& Format) {
    return Pedido(ErrMessage, [&] {
        // The length check takes the address before encoding; if it raises, Pedido turns that into
        // the error text and nothing is sent.
        CompruebaLargoURL(URL_SERVICE + "/CommerceFavIcon/" + commerce + "?ApiKey=" + API_KEY);
        // Encoded in pieces because the shop name goes through the segment encoder and the fixed
        // parts through URLEncode. The format suffix is added afterwards, as it has nothing to
        // escape.
        const std::string direccion = URLEncode(URL_SERVICE + "/CommerceFavIcon/", true) +
                                      URLEncodeSegmento(commerce) + URLEncode("?ApiKey=" + API_KEY, true);
        return Descarga(direccion + (Format ? "&format=ICO" : ""), Filename, ErrMessage);
    });
}

}  // namespace items::quickcreate
