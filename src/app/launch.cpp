/*
 * Copies global connection and session state by value, so later changes to those globals do not
 * reach settings already returned.
 */
#include "app/launch.h"

#include "database/db_dll.h"
#include "database/session_values.h"
#include "session/startup_values.h"

namespace quendaril {

LaunchSettings CurrentLaunchSettings() {
    LaunchSettings s;
    s.server = database::gDBPrincipal().gServidor;
    s.dbName = database::gDBPrincipal().gDBName;
    s.usuario = database::gUsuarioSistema();
    s.caja = session::gCaja;
    return s;
}

}  // namespace quendaril
