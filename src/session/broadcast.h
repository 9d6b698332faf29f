// Statement broadcast to the points of sale and the company-group server
// (module ModGruposEmp), and the two routines it shares with the replication
// of master-data changes.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace session {

// Runs Script (which opens its own transaction) on every point of sale with
// INTERNET 0 whose family flag allows Tabla, then on the group server when
// TablaHabilitadaGrupo(Tabla). Each target ends with "Commit transaction", or
// "Rollback transaction" plus an AUX_ERR row and a box when it refused.
void ActualizaPuntosDeVenta(const std::string& Tabla, const std::string& Script);

// Connects gDBGrupo to Servidor/BaseDatos (login and password = BaseDatos).
// An empty argument takes GRP_Server / GRP_Base and is written back. The
// outcome is read from gDBGrupo (gOpenFlag, gCnn's errors). A failed open is
// shown to the operator.
void ConectaServidorGrupo(std::string& Servidor, std::string& BaseDatos);

// True when the changes of Tabla go to the group server (GRP_Deshabilitado,
// GRP_Tablas, GRP_CHECKS).
bool TablaHabilitadaGrupo(const std::string& Tabla);

// The module's point-of-sale recordset, shared with ActualizaGEmpresas; it
// stays open after its last row and is reopened by the next call.
ado::Recordset& RecordsetPuntosDeVenta();

}  // namespace session
