/*
 * Fetches an article's description from the item web service and gives an empty text when a
 * condition on the way is not met. DescripcionPorServicioWeb tests the settings and the code's
 * length before it sends a request, then reads the body of a successful answer.
 * PideServicioArticulos only makes the request and hands back whatever status came.
 */
#include "items/quickcreate/web_description.h"

#include <QUrl>

#include "items/quickcreate/quick_rules.h"
#include "items/services/http_get.h"
#include "session/config_store.h"
#include "platform/util/text.h"

namespace items {
namespace {

constexpr int kEsperaMaxima = 30000;  // ms

}  // namespace

RespuestaServicioWeb PideServicioArticulos(const std::string& base, const std::string& Codigo) {
    // Encodes the UTF-8 bytes, so ñ becomes "%C3%B1" and "/" becomes "%2F". No separator is put
    // between `base` and the code.
    const QByteArray codificado = QUrl::toPercentEncoding(QString::fromStdString(platform::text::Trim(Codigo)));
    const RespuestaHttp r =
        PedidoHttp(QUrl(QString::fromStdString(base) + QString::fromLatin1(codificado), QUrl::TolerantMode),
                   kEsperaMaxima);
    RespuestaServicioWeb w;
    w.conecto = r.estado != 0;
    w.estado = r.estado;
    w.cuerpo = r.cuerpo.toStdString();
    return w;
}

std::string DescripcionPorServicioWeb(const std::string& Codigo) {
    if (!session::CfgSi("ArticulosPermitealtaAutomatica")) return {};
    const std::string codigo = platform::text::Trim(Codigo);
    if (codigo.size() < 8) return {};
    const std::string base = platform::text::Trim(session::Cfg("WSArticulos"));
    if (base.empty()) return {};

    const RespuestaServicioWeb r = PideServicioArticulos(base, codigo);
    // Only a successful answer is read.
    if (r.estado < 200 || r.estado >= 300) return {};
    const std::string& texto = r.cuerpo;
    // An array stands for its first element; brackets inside texts stay.
    const std::string descripcion = quickcreate::LeeRespuestaServicioArticulos(texto).descripcion;
    if (platform::text::Trim(descripcion).empty()) return {};
    return descripcion;
}

}  // namespace items
