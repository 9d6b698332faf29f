// The client of the product-information web service: what it knows of a bar
// code (description, brand, unit, picture, the shops that offer it) and the
// pictures of products and shops. Requests are blocking GETs of at most
// EsperaMs each; failures come back as False with ErrMessage, never raised.
//
// Requests (the key travels in the query, as the service expects it):
//   URL_SERVICE + "/ProductInfo/" + bar code + "?ApiKey=" + API_KEY
//   URL_SERVICE + "/ProductImage/" + bar code + "?ApiKey=" + API_KEY [+ "&format=JPG"]
//   URLEncode(URL_SERVICE + "/CommerceFavIcon/" + shop + "?ApiKey=" + API_KEY, true) [+ "&format=ICO"]
// The bar code and the shop name are escaped as one part of the path. With a
// blank address or key nothing is sent. The key never appears in ErrMessage.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace items {
struct RespuestaHttp;
}

namespace items::quickcreate {

// One shop's offer for a product.
struct ProductPrice {
    ado::DateTime priceDate;
    std::string commerce;
    ado::Currency currentPrice;
    bool isAvailable = false;
    int32_t availableQuantity = 0;
    std::string url;
};

class ProductInfoClient {
public:
    // Service settings ("WS_PRODUCTINFO_URL" and "WS_PRODUCTINFO_API_KEY").
    std::string URL_SERVICE;
    std::string API_KEY;

    // Results of the last product-data request; ErrMessage is empty after a
    // success. ProductPrices holds the offers in the answer's order.
    std::string Description;
    std::string ImageLinkToDownload;
    std::string ImageName;
    std::string DescriptionBrand;
    std::string DescriptionUnitOfMeasurement;
    std::string ErrMessage;
    std::vector<ProductPrice> ProductPrices;

    // The longest wait for one request, in milliseconds.
    int EsperaMs = 30000;

    // Reads the two settings of group "DATOS", trimmed.
    void CargaConfiguracion();

    // True when a data answer was read whole. An answer is a data or an error
    // answer by the member "data" or "error" of its root object. Missing texts
    // read as ""; a null description, prices list or offer member, a missing
    // prices list or price date, and a value that does not convert make the
    // request fail, keeping what was stored before the failing member.
    bool GetProductInfo(const std::string& ean);

    // The picture or the shop's icon written to Filename (a 200 answer only,
    // written whole under a temporary name and then renamed). The presence of
    // Format adds "&format=JPG" / "&format=ICO", whatever it holds.
    bool DownloadProductImage(const std::string& ean, const std::string& Filename, std::string& ErrMessage,
                              const std::optional<std::string>& Format = std::nullopt);
    bool DownloadCommerceFavIcon(const std::string& commerce, const std::string& Filename, std::string& ErrMessage,
                                 const std::optional<std::string>& Format = std::nullopt);

private:
    bool Configurado(std::string& error) const;
    // The text with the key hidden.
    std::string Oculta(const std::string& texto) const;
    // The call run once the service is configured; false with the error
    // (the key hidden) when it is not or the call fails.
    bool Pedido(std::string& error, const std::function<bool()>& llamada) const;
    bool Descarga(const std::string& direccion, const std::string& Filename, std::string& ErrMessage);
    // The answer came with status 200; otherwise `error` says why not: the
    // transfer's own failure (the key hidden) or "HTTP Status" and the status
    // after `separador`.
    bool Respondio(const RespuestaHttp& r, const char* separador, std::string& error) const;
};

}  // namespace items::quickcreate
