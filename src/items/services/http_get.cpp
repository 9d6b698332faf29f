/*
 * Performs a blocking HTTP GET by running a local event loop until the reply finishes or the time
 * limit aborts it, and writes bytes to disk as a whole file. DescargaHttp keeps only the 2xx
 * bodies of PedidoHttp.
 */
#include "items/services/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace items {

RespuestaHttp PedidoHttp(const QUrl& url, int esperaMs) {
    RespuestaHttp r;
    if (!url.isValid() || url.scheme().isEmpty()) {
        r.error = "Direccion no valida";
        return r;
    }
    QNetworkAccessManager red;
    QNetworkRequest pedido(url);
    // This timeout counts time without transferred bytes; the timer below limits the whole
    // request, so a slow trickle ends too.
    pedido.setTransferTimeout(esperaMs);
    QNetworkReply* respuesta = red.get(pedido);
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    bool agotado = false;
    // The abort makes the reply finish, which quits the loop; agotado then tells this cancellation
    // from other errors.
    QObject::connect(&limite, &QTimer::timeout, &espera, [respuesta, &agotado] {
        agotado = true;
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    limite.start(esperaMs);
    // A reply already finished would never quit the loop. User input is held back while waiting,
    // but other events still run.
    if (!respuesta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();
    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt reports an HTTP error status as a content (201-299) or server
    // (401-499) error; anything else means the answer did not arrive whole.
    const int e = respuesta->error();
    // A 404 arrives as error 203, so its status and body are kept.
    const bool completa = e == QNetworkReply::NoError || (e >= 201 && e <= 299) || (e >= 401 && e <= 499);
    if (!agotado && completa && estado.isValid()) {
        r.estado = estado.toInt();
        r.cuerpo = respuesta->readAll();
    } else if (agotado || respuesta->error() == QNetworkReply::TimeoutError) {
        r.error = "El servidor no respondio a tiempo";
    } else {
        r.error = respuesta->errorString().toStdString();
    }
    respuesta->deleteLater();
    return r;
}

std::optional<QByteArray> DescargaHttp(const QUrl& url, int esperaMs) {
    RespuestaHttp r = PedidoHttp(url, esperaMs);
    if (r.estado >= 200 && r.estado < 300) return std::move(r.cuerpo);
    return std::nullopt;
}

bool GuardaArchivoCompleto(const std::string& ruta, const QByteArray& datos, std::string& error) {
    QSaveFile archivo(QString::fromStdString(ruta));
    // Without the fallback, open fails when no temporary file can be created, instead of writing
    // over the target directly.
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() || !archivo.commit()) {
        // The message is read first because cancelWriting replaces it on an open file.
        error = archivo.errorString().toStdString();
        archivo.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace items
