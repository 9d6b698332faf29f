// What the program connected to, as the start-up sequence left it.
#pragma once

#include <string>

namespace quendaril {

struct LaunchSettings {
    std::string server;
    std::string dbName;
    std::string usuario;
    std::string caja;
};

// The main connection's server and database, the logged-in user and the cash register.
LaunchSettings CurrentLaunchSettings();

}  // namespace quendaril
