// The application user's check against TA_USUARIOS, the access log
// Control_Acceso (login and exit times) and the program's end.
#pragma once

#include <string>

namespace session {

// The id of this session's Control_Acceso row; 0 until it is written.
extern long gCodigoAccesoControl;

// True when the user may work: a row of TA_USUARIOS for this menu system
// whose deciphered password equals ClaveUsuario (letter case ignored), or,
// with LanzamientoConfiable, a user named like the database. Sets
// gUsuarioSistema and, after a row was found, gEsAdmin of gDBPrincipal.
bool UsuarioValido(const std::string& Usuario, const std::string& ClaveUsuario);

// The name the access log records for a program, and whether a row / a task
// lookup is wanted.
struct ProgramaAcceso {
    std::string Nombre;
    bool SinFila = false;
    bool SinTarea = false;
};
ProgramaAcceso MapeaProgramaAcceso(const std::string& programa);

// Writes this session's access-log row; Formulario empty: the running program.
void RegistraIngresoTarea(const std::string& Formulario);
// Writes the exit time into this session's row (once).
void RegistraEgreso();
// The program's end: the exit time, then the shared objects released.
void FinalizaAplicacion();

// The station's clock as the access log and AUX_ERR write it.
std::string HoraEstacion();

}  // namespace session
