// A blocking HTTP GET for the item services.
#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace items {

// The body of a successful (2xx) answer to a GET of `url`, waiting at most
// `esperaMs` milliseconds with user input held off; nullopt for an invalid
// address or one without a scheme, a failure, or no answer within the wait.
std::optional<QByteArray> DescargaHttp(const QUrl& url, int esperaMs);

}  // namespace items
