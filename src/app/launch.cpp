#include "app/launch.h"

#include "platform/util/launch_keys.h"

namespace quendaril {

LaunchSettings ReadLaunchSettings(const std::string& commandLine) {
    LaunchSettings s;
    s.server = platform::LaunchKey(commandLine, "@Server");
    s.dbName = platform::LaunchKey(commandLine, "@DbName");
    s.usuario = platform::LaunchKey(commandLine, "@Usuario");
    s.password = platform::LaunchKey(commandLine, "@Password");
    s.caja = platform::FindLaunchKey(commandLine, "@Caja").value_or("1");
    return s;
}

}  // namespace quendaril
