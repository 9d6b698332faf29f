// ConexionBaseRemota: connects the shared instance gDBRemota to a point of sale
// or, with no server given, to the remote group database, and records a point
// of sale's answer in V_TA_TPV of the main database.
#pragma once

#include <string>

#include "database/db_logins.h"

namespace session {

// Servidor: the point of sale's server ("user/host:port" allowed; the host part
// is used as ObtieneIP gives it). An empty Servidor selects the remote group
// database and ignores BaseDatos, Usuario and Clave. Codigo: the point of
// sale's CODIGO in V_TA_TPV, or empty (then V_TA_TPV is not written).
// True when gDBRemota is open afterwards.
bool ConexionBaseRemota(const std::string& Servidor, const std::string& BaseDatos, const std::string& Usuario,
                        const std::string& Clave, const std::string& Codigo);

// The server text a connection is opened with: the part after a first "/",
// trimmed, with a ":port" written as SQL Server's "host,port" (the port is
// kept). "user/10.0.0.5:1433" gives "10.0.0.5,1433".
std::string DireccionServidor(const std::string& Servidor);

// Records in V_TA_TPV that the point of sale Codigo missed a change (it did
// not answer, had no server, or refused a statement): CONECTADO 0,
// ULTIMA_DETECCION now, and the pending marks of the running program.
void RegistraFallaPuntoDeVenta(const std::string& Codigo);

// The group server's default settings (ServidorGrupoPorDefecto,
// ServidorGrupoRespaldoPorDefecto…) are in database/db_logins.h.

}  // namespace session
