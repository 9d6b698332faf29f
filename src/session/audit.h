// Audit rows (the voucher-action log V_MV_CPTEACCIONES and the failed-statement
// table AUX_ERR) and the small start-up status routines.
#pragma once

#include <string>

namespace session {

// Appends a row to V_MV_CPTEACCIONES. Tipo_accion: 'ER' when EsError, else 'A'
// for an addition, 'M' for a change, 'B' otherwise. An empty IdComplemento
// becomes "0", in the caller's variable too. FECHAHORA is the server's date and
// time. Reports nothing: a failing step is skipped and a refused statement
// leaves no row.
void RegistraAccionComprobante(const std::string& TC, const std::string& IdComprobante, std::string& IdComplemento,
                               bool Alta, bool Modificacion, const std::string& Detalle, const std::string& Cuenta,
                               bool EsError);

// Appends a row to AUX_ERR (station clock as 'YYYY-MM-DDTHH:MM:SS', the error,
// its description cut to 250, the whole statement, computer name in capitals
// and user). An empty Proceso becomes the running
// program's name, in the caller's variable too. Passwords in the statement or
// the description are masked (OcultaSecretosSentencia). Reports nothing.
void RegistraAuxErr(const std::string& Sentencia, std::string& Proceso, long NumeroError,
                    const std::string& Descripcion);

// The text with every password it carries hidden as "***", as the error log
// hides them (platform::suite::OcultaSecretos): values of connection-string and
// launch keys, and the literals a statement gives a column whose name speaks of
// a password, whatever the statement's form (SET, WHERE, an INSERT's VALUES or
// SELECT, an INSERT into TA_USUARIOS without a column list).
std::string OcultaSecretosSentencia(const std::string& Texto);

// The timing log of the start-up phases: switched off, it writes nothing.
void LogRendimiento(const std::string& Fase, float Inicio, const std::string& Detalle);

// Seconds since midnight on the station's clock, as the suite's Timer.
float Timer();
// Seconds elapsed since the Timer value Inicio, across midnight too; 0 below
// one hundredth. The second form takes the present Timer value as Ahora.
float SegundosTranscurridos(float Inicio);
float SegundosTranscurridos(float Inicio, float Ahora);

// Shows a status text on the suite's splash window ("frmsplash": caption and
// its "lblVersion" label) or main menu ("frmmdi": its "LblDescBotonera" label)
// when one is open; an empty text shows "...". HacerEventos lets pending
// window events run. Any failing step is skipped.
void MensajeEstado(const std::string& Texto, bool HacerEventos);

}  // namespace session
