/*
 * Reads the first JSON object or array of a text through Qt and turns members into text. ParseJson
 * clears the shared last error on entry, so UltimoErrorJson speaks of the latest call only.
 */
#include "items/quickcreate/parse_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace items {
namespace {

std::string& Error() {
    static std::string e;
    return e;
}

}  // namespace

std::optional<QJsonValue> ParseJson(std::string& texto) {
    Error().clear();
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t' || texto[i] == '\r' || texto[i] == '\n')) ++i;
    if (i >= texto.size() || (texto[i] != '{' && texto[i] != '[')) {
        Error() = "Invalid JSON";
        return std::nullopt;
    }
    QByteArray datos = QByteArray::fromStdString(texto.substr(i));
    QJsonParseError e{};
    QJsonDocument doc = QJsonDocument::fromJson(datos, &e);
    // On trailing garbage Qt gives no document, only the offset where it stopped, so the text is
    // cut there and parsed again.
    if (e.error == QJsonParseError::GarbageAtEnd) doc = QJsonDocument::fromJson(datos.left(e.offset), &e);
    if (e.error != QJsonParseError::NoError) {
        Error() = e.errorString().toStdString();
        return std::nullopt;
    }
    if (doc.isObject()) return QJsonValue(doc.object());
    return QJsonValue(doc.array());
}

const std::string& UltimoErrorJson() { return Error(); }

std::string MiembroJson(const QJsonValue& objeto, const std::string& clave) {
    if (!objeto.isObject()) return {};
    const QJsonValue v = objeto.toObject().value(QString::fromStdString(clave));
    if (v.isString()) return v.toString().toStdString();
    // Fifteen significant digits: 7791234567890 stays plain digits, while numbers from 1e15 up
    // take exponent form.
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15).toStdString();
    if (v.isBool()) return v.toBool() ? "Verdadero" : "Falso";
    // Null, nested objects and arrays end here too and give "".
    return {};
}

}  // namespace items
