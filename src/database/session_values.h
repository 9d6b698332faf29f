// Session values that the data-access class reads. The session (start-up and
// configuration) sets them; the data layer only reads them.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace database {

// The logged-in application user and his password (start-up, login dialog).
std::string& gUsuarioSistema();
std::string& gClaveSistema();

// "SS_CONFIDENCIALIDAD" of the configuration is "SI": non-administrators read the
// accounting entries through their synonym even when a query names MV_ASIENTOS.
bool& gConfidencialidad();

// The window theme. The session installs its theme routine here; windows of
// the data layer call AplicarSkin when they load. Without an installed routine
// the window keeps its own look.
std::function<void(QWidget&)>& GanchoAplicarSkin();
void AplicarSkin(QWidget& ventana);

}  // namespace database
