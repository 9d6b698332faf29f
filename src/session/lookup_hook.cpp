/*
 * Keeps the one set-up function that start-up and installer share.
 */
#include "session/lookup_hook.h"

namespace session {

PreparacionConsultas& PreparaConsultas() {
    static PreparacionConsultas preparacion;
    return preparacion;
}

}  // namespace session
