/*
 * Each value lives in a function-local static, built on first call and handed out by reference, so
 * callers read and write one shared copy.
 */
#include "database/session_values.h"

#include <QWidget>

namespace database {

std::string& gUsuarioSistema() {
    static std::string v;
    return v;
}

std::string& gClaveSistema() {
    static std::string v;
    return v;
}

bool& gConfidencialidad() {
    static bool v = false;
    return v;
}

std::function<void(QWidget&)>& GanchoAplicarSkin() {
    static std::function<void(QWidget&)> f;
    return f;
}

void AplicarSkin(QWidget& ventana) {
    if (auto& f = GanchoAplicarSkin()) f(ventana);
}

}  // namespace database
