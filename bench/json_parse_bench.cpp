// ParseJson (from the UTF-8 bytes, as the client reads an answer) against
// QJsonDocument::fromJson of the same bytes right after each parse; the
// median of seven pairs.
#include "json_parse_bench.h"

#include "bench_common.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "items/quickcreate/json/json_parser.h"

namespace {

using reloj = std::chrono::steady_clock;
// Sets how many offers are generated and also the count both parsers must report, so changing it
// alters the size of the text as well as the check at the end.
constexpr int kOfertas = 5000;

std::string Respuesta() {
    std::string t = R"({"data":{"description":"Yerba Mate Suave con Palo 1 kg","imageLinkToDownload":)"
                    R"("https://imagenes.example.com/productos/7790387000019/principal.jpg","imageName":"7790387000019.jpg",)"
                    R"("descriptionBrand":"Amanda","descriptionUnitOfMeasurement":"Kilogramo","prices":[)";
    // Each offer has to fit here: snprintf cuts a longer one at 1023 characters without an error,
    // which would leave broken JSON, so allow for this when adding fields.
    char buf[1024];
    for (int i = 0; i < kOfertas; ++i) {
        std::snprintf(buf, sizeof buf,
                      R"(%s{"commerce":"Supermercado Nro %d \u00d1and\u00fa \"Sucursal\" Centro","priceDate":)"
                      R"("2024-%02d-%02dT%02d:%02d:00","isAvailable":%s,"availableQuantity":%d,"currentPrice":%d.%02d,)"
                      R"("url":"https://tienda-%d.example.com.ar/almacen/infusiones/yerba-mate/)"
                      R"(yerba-mate-suave-con-palo-1-kg-7790387000019?utm_source=comparador&utm_medium=listado&ref=%d",)"
                      R"("notes":"Oferta valida hasta agotar stock. Precio por unidad, no acumulable con otras promociones.",)"
                      R"("shipping":{"price":%d.50,"days":%d,"free":false}})",
                      i ? "," : "", i, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 3 ? "true" : "false", i % 500,
                      1000 + i, i % 100, i, i * 7, i % 900, 1 + i % 9);
        t += buf;
    }
    return t + "]}}";
}

}  // namespace

bool RunJsonParseBench() {
    const std::string texto = Respuesta();
    // Converted once, before the timing starts, so neither side pays for building its input.
    const QByteArray bytes = QByteArray::fromStdString(texto);
    std::size_t ofertas = 0, ofertasQt = 0;
    const bench::Pareadas corridas = bench::EnPares(
        [&] {
            const auto t0 = reloj::now();
            const items::quickcreate::JsonValue v = items::quickcreate::ParseJson(std::string_view(texto));
            // The clock is read while the parsed value is still alive: walking to the prices and
            // freeing the tree stay out of the figure, on the Qt side too.
            const double ms = std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
            ofertas = v.Diccionario().Item(u"data").Diccionario().Item(u"prices").Coleccion().Count();
            return ms;
        },
        [&] {
            const auto t0 = reloj::now();
            const QJsonDocument d = QJsonDocument::fromJson(bytes);
            const double ms = std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
            ofertasQt = static_cast<std::size_t>(d.object().value("data").toObject().value("prices").toArray().size());
            return ms;
        },
        7);
    // The counts are those of the last pair. A wrong count or a recorded parser error is handed to
    // the ratio line as a failed run, whatever the times were.
    const bool leidas =
        ofertas == kOfertas && ofertasQt == kOfertas && items::quickcreate::GetJsonParserErrors().empty();
    if (!leidas) std::printf("json parse: %zu and %zu offers read\n", ofertas, ofertasQt);
    std::printf("json parse %.1f MB, %d offers: %.1f ms (QJsonDocument %.1f ms)\n", texto.size() / 1048576.0, kOfertas,
                bench::Mediana(corridas.capa), bench::Mediana(corridas.cruda));
    return bench::LineaRatio("ParseJson / QJsonDocument", corridas, 5.0, leidas);
}
