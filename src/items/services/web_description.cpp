#include "items/services/web_description.h"

#include <QJsonArray>
#include <QUrl>

#include "items/quickcreate/parse_json.h"
#include "items/services/http_get.h"
#include "session/config_store.h"
#include "platform/util/text.h"

namespace items {
namespace {

constexpr int kEsperaMaxima = 30000;  // ms

// The body of a successful answer; empty when none came.
std::string Pide(const QUrl& url) {
    const std::optional<QByteArray> cuerpo = DescargaHttp(url, kEsperaMaxima);
    return cuerpo ? cuerpo->toStdString() : std::string();
}

}  // namespace

std::string DescripcionPorServicioWeb(const std::string& Codigo) {
    if (session::Cfg("ArticulosPermitealtaAutomatica") != "SI") return {};
    const std::string codigo = platform::text::Trim(Codigo);
    if (codigo.size() < 8) return {};
    const std::string base = platform::text::Trim(session::Cfg("WSArticulos"));
    if (base.empty()) return {};

    const QByteArray codificado = QUrl::toPercentEncoding(QString::fromStdString(codigo));
    std::string texto =
        Pide(QUrl(QString::fromStdString(base) + QString::fromLatin1(codificado), QUrl::TolerantMode));
    if (platform::text::Trim(texto).empty()) return {};
    const std::optional<QJsonValue> json = ParseJson(texto);
    if (!json) return {};
    QJsonValue objeto = *json;
    if (objeto.isArray()) objeto = objeto.toArray().isEmpty() ? QJsonValue() : objeto.toArray().at(0);
    const std::string descripcion = MiembroJson(objeto, "descripcion");
    if (platform::text::Trim(descripcion).empty()) return {};
    return descripcion;
}

}  // namespace items
