#include "items/services/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace items {

std::optional<QByteArray> DescargaHttp(const QUrl& url, int esperaMs) {
    if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
    QNetworkAccessManager red;
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(esperaMs);
    QNetworkReply* respuesta = red.get(pedido);
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, [respuesta] { respuesta->abort(); });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    limite.start(esperaMs);
    if (!respuesta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();
    // Only a successful answer is read.
    std::optional<QByteArray> cuerpo;
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (respuesta->error() == QNetworkReply::NoError && estado >= 200 && estado < 300) cuerpo = respuesta->readAll();
    respuesta->deleteLater();
    return cuerpo;
}

}  // namespace items
