// The station in a locale ("C", "es_AR.UTF-8"), its amounts shown with a
// number of decimals (CantidadDecimales), for a scope.
#pragma once

#include <string>

#include "platform/util/regional.h"
#include "session/session_config.h"

namespace sessiontest {

class EstacionEnLocale {
public:
    explicit EstacionEnLocale(const std::string& locale, const std::string& decimales = "2")
        : regional_(platform::Regional::DeLocale(locale)), decimales_(session::gCantidadDecimales) {
        session::gCantidadDecimales = decimales;
    }
    ~EstacionEnLocale() { session::gCantidadDecimales = decimales_; }
    EstacionEnLocale(const EstacionEnLocale&) = delete;
    EstacionEnLocale& operator=(const EstacionEnLocale&) = delete;

private:
    platform::RegionalGuard regional_;
    std::string decimales_;
};

}  // namespace sessiontest
