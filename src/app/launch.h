// What the program takes from its launch parameter string to connect.
#pragma once

#include <string>

namespace quendaril {

struct LaunchSettings {
    std::string server;
    std::string dbName;
    std::string usuario;
    std::string password;  // never shown nor logged
    std::string caja;
};

LaunchSettings ReadLaunchSettings(const std::string& commandLine);

}  // namespace quendaril
