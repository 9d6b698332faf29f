// A blocking HTTP GET for the item services.
#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>
#include <string>

namespace items {

// What a GET brought back.
struct RespuestaHttp {
    int estado = 0;      // the HTTP status; 0 when no answer came
    QByteArray cuerpo;   // the body, whatever the status
    std::string error;   // why no answer came; empty when one came
};

// A GET of `url`, waiting at most `esperaMs` milliseconds with user input held
// off. Any status counts as an answer. No answer (an invalid address or one
// without a scheme, a server that cannot be reached, the wait run out) leaves
// `estado` 0 and says why in `error`.
RespuestaHttp PedidoHttp(const QUrl& url, int esperaMs);

// The body of a successful (2xx) answer to a GET of `url`, as PedidoHttp
// waits; nullopt for any other outcome.
std::optional<QByteArray> DescargaHttp(const QUrl& url, int esperaMs);

// Writes `datos` to the file under a temporary name in the same folder and
// renames it when complete, so the file is never seen half-written and an
// existing one is replaced whole or kept. False with the reason in `error`
// when it cannot be written.
bool GuardaArchivoCompleto(const std::string& ruta, const QByteArray& datos, std::string& error);

}  // namespace items
