/*
 * Asks a configured web service for an article's description by its code. Settings and code are
 * checked before any request, then the JSON answer is reduced to one object and its "descripcion"
 * read. Each way of coming up short that is handled here ends in an empty text.
 */
#include "items/services/web_description.h"

#include <QUrl>

#include "items/quickcreate/json/json_parser.h"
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
    // Counted in bytes after trimming.
    if (codigo.size() < 8) return {};
    const std::string base = platform::text::Trim(session::Cfg("WSArticulos"));
    if (base.empty()) return {};

    // Characters such as "/" or "&" in a code would otherwise change the address; "/" becomes
    // "%2F".
    const QByteArray codificado = QUrl::toPercentEncoding(QString::fromStdString(codigo));
    std::string texto =
        Pide(QUrl(QString::fromStdString(base) + QString::fromLatin1(codificado), QUrl::TolerantMode));
    if (platform::text::Trim(texto).empty()) return {};
    using quickcreate::JsonValue;
    const JsonValue json = quickcreate::ParseJson(std::string_view(texto));
    // An array stands for its first element; brackets inside texts stay.
    const JsonValue* objeto = &json;
    if (json.EsColeccion()) {
        // Static, because `objeto` still points to it after this block.
        static const JsonValue kNada;
        objeto = json.Coleccion().Count() > 0 ? &json.Coleccion().Item(1) : &kNada;
    }
    if (!objeto->EsDiccionario()) return {};
    const JsonValue& miembro = objeto->Diccionario().Item(u"descripcion");
    std::string descripcion;
    // Other JSON types leave the description empty.
    if (miembro.tipo() == JsonValue::Tipo::Texto || miembro.tipo() == JsonValue::Tipo::Numero)
        descripcion = miembro.ComoTextoUtf8();
    if (platform::text::Trim(descripcion).empty()) return {};
    return descripcion;
}

}  // namespace items
