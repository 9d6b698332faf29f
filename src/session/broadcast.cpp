// The statement broadcast to the points of sale and the company-group server,
// with the group connection and the group table filter.
#include "session/broadcast.h"

#include <functional>

#include "database/db_dll.h"
#include "database/db_logins.h"
#include "session/remote_connection.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/audit.h"
#include "session/config_store.h"
#include "session/progress_notice.h"
#include "session/startup_values.h"
#include "platform/util/text.h"

namespace session {

using namespace database;

using namespace platform::text;
namespace ui = platform::ui;

namespace {

// A failing step is skipped and the next one runs.
constexpr auto Paso = vb::ResumeNext;

// The V_TA_TPV exclusion column of the family of a table; empty for none.
std::string ColumnaExclusion(const std::string& tabla) {
    // A table outside these families gives an empty name, and ActualizaPuntosDeVenta then sends
    // nothing to the points of sale. Names match in any letter case: "tormiralcab" gives
    // OL_ExceptoPrecios.
    static const struct {
        const char* columna;
        std::initializer_list<const char*> tablas;
    } familias[] = {
        {"OL_ExceptoArticulos", {"Quendaril", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}},
        {"OL_ExceptoPrecios", {"Tormiral", "TormiralCAB", "Tormiral_BORRADOR"}},
        {"OL_ExceptoCuentas", {"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES"}},
    };
    for (const auto& f : familias)
        for (const char* t : f.tablas)
            if (IEquals(t, tabla)) return f.columna;
    return {};
}

// A null, empty or unconvertible flag counts as false, so a point of sale whose exclusion column
// was never filled in still gets the script.
bool Verdadero(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    try {
        return v.ToBool();
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

// Runs the script on one target and closes its transaction. Codigo: the point
// of sale's code (empty for the group server), marked pending on a refusal.
void Replica(std::string servidor, std::string base, const std::string& script, const std::string& codigo) {
    DB_Dll& grupo = gDBGrupo();
    // Points of sale are reached through the group connection too: gDBGrupo is pointed at one
    // target after another. The names are this function's own copies, because ConectaServidorGrupo
    // writes defaults into empty ones.
    Paso([&] { ConectaServidorGrupo(servidor, base); });
    Paso([&] { grupo.EjecutaConsultaSQL(script); });
    const ado::Errors& errores = grupo.gCnn.GetErrors();
    // Read once after both steps, so a failed connection and a refused script end in the same
    // branch. The failure flag covers a refusal that left no entry in the errors collection; the
    // default description and native code 0 are then logged.
    if (errores.Count() >= 1 || grupo.UltimaSentenciaFallo()) {
        std::string descripcion = "No hay conexion con el servidor.";
        long nativo = 0;
        if (errores.Count() >= 1) {
            descripcion = errores[0].description;
            nativo = errores[0].nativeError;
        }
        // The description and native code are copied out before this, since running another
        // statement can replace the connection's errors.
        Paso([&] { grupo.EjecutaConsultaSQL("Rollback transaction"); });
        Paso([&] {
            std::string proceso = NombreEjecutable();
            session::RegistraAuxErr(script, proceso, nativo, descripcion);
        });
        if (!codigo.empty()) Paso([&] { RegistraFallaPuntoDeVenta(codigo); });
        Paso([] { session::gCartel().CartelCerrar(); });
        Paso([&] {
            ui::MsgBox(session::OcultaSecretosSentencia(descripcion) + "\r\n" + "No se pudo actualizar la base de datos " +
                           grupo.gDBName,
                       ui::vbOKOnly + ui::vbCritical, "Atencion");
        });
    } else {
        Paso([&] { grupo.EjecutaConsultaSQL("Commit transaction"); });
    }
}

}  // namespace

ado::Recordset& RecordsetPuntosDeVenta() {
    // Starts as Nothing, so users test IsNothing before asking for the state.
    static ado::Recordset rs = ado::Recordset::Nothing();
    return rs;
}

void ConectaServidorGrupo(std::string& Servidor, std::string& BaseDatos) {
    if (Servidor.empty()) Servidor = session::Cfg("GRP_Server", "DATOS");
    if (BaseDatos.empty()) BaseDatos = session::Cfg("GRP_Base", "DATOS");
    DB_Dll& grupo = gDBGrupo();
    // The connection object is reused, so the previous target is closed first. The flag is cleared
    // before the open, otherwise a refused open could still show the old target as connected.
    if (grupo.gOpenFlag) grupo.gCnn.Close();
    grupo.gOpenFlag = false;
    grupo.gServidor = DireccionServidor(Servidor);
    const std::string base = Trim(BaseDatos);
    grupo.gDBName = base;
    grupo.gUsuario = database::LoginBaseDeDatos(base);
    grupo.gUserPassWord = database::ClaveBaseDeDatos(base);
    grupo.OpenServerADODB(false, 3, {}, true, true);
}

bool TablaHabilitadaGrupo(const std::string& Tabla) {
    const std::string deshabilitado = session::Cfg("GRP_Deshabilitado", "DATOS");
    // Only the exact text "0" lets changes through. A missing key, read as one blank, a blank
    // value or any other text keeps every table away from the group server.
    if (Trim(deshabilitado).empty() || deshabilitado != "0") return false;

    std::string lista;
    session::Cfg("GRP_Tablas", lista, "DATOS");
    bool resultado = false;
    if (!Trim(lista).empty()) {
        // Names are matched whole between bars, so the list needs one in front: "AAA|BBB|" becomes
        // "|AAA|BBB|", where "|AAA|" is found but "|AA|" is not. The closing bar has to be in the
        // stored value.
        if (lista.front() != '|') lista = "|" + lista;
        const std::string nombre = IReplace(Tabla, "@ADMIN_", "");
        if (IContains(lista, "|" + nombre + "|")) resultado = true;
        // Once the list has any content, tables with these texts in their names go through
        // unlisted, for example V_MV_CPTEACCIONES.
        if (IContains(Tabla, "V_MV_STATUS") || IContains(Tabla, "V_MV_CPTE")) resultado = true;
    }
    // These two go through whatever the list says, even when it is empty.
    if (IEquals(Tabla, "ma_contactos_cuentas") || IEquals(Tabla, "ma_cuentas_servicios")) resultado = true;
    // GRP_CHECKS can only withdraw the two account tables, not add them. With parameter "1" its
    // first character decides, otherwise the third: "110" keeps them for "1" and withdraws them
    // for other values. A text too short to have the third character changes nothing.
    if (IEquals(Tabla, "MA_CUENTASADIC") || IEquals(Tabla, "MA_CUENTAS")) {
        const std::string checks = Trim(session::Cfg("GRP_CHECKS", "DATOS"));
        if (!checks.empty()) {
            if (session::gParametroAdicional == "1") {
                if (checks[0] == '0') resultado = false;
            } else if (checks.size() >= 3 && checks[2] == '0') {
                resultado = false;
            }
        }
    }
    return resultado;
}

void ActualizaPuntosDeVenta(const std::string& Tabla, const std::string& Script) {
    DB_Dll& principal = gDBPrincipal();
    ado::Recordset& rs = RecordsetPuntosDeVenta();
    bool hayFilas = false;
    // hayFilas becomes true only when the query opened and returned a row. A failure here skips
    // the points of sale but not the group server further down.
    Paso([&] {
        hayFilas = false;
        if (!rs.IsNothing() && rs.State() == ado::adStateOpen) rs.Close();
        principal.AbrirRecordset("SELECT * FROM V_TA_TPV  with(nolock) WHERE INTERNET = 0  ORDER BY CODIGO ", rs);
        hayFilas = !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof();
    });

    if (hayFilas) {
        Paso([] { session::gCartel().CartelInicio("Actualizando Puntos de Venta", false); });
        const std::string exclusion = ColumnaExclusion(Tabla);
        if (!exclusion.empty()) {
            // The advance sits in the loop header so that each continue below still moves to the
            // next row; the texts are declared inside, so a failed read leaves them empty instead
            // of holding the previous row's.
            for (; !rs.Eof(); rs.MoveNext()) {
                std::string codigo, servidor, base;
                bool excluido = false;
                Paso([&] { excluido = Verdadero(rs(exclusion).GetValue()); });
                if (excluido) continue;
                Paso([&] {
                    codigo = rs("CODIGO").GetValue().AsText();
                    servidor = rs("Server").GetValue().AsText();
                    base = rs("Dbname").GetValue().AsText();
                });
                Paso([&] {
                    bool cancelado = false;
                    session::gCartel().CartelMostrar(cancelado, ado::Value("Servidor remoto:" + servidor),
                                                     ado::Value("Base:" + base), ado::Value(Tabla));
                });
                if (Trim(servidor).empty()) {
                    // No server to reach: the change is not sent anywhere else.
                    Paso([&] {
                        std::string proceso = NombreEjecutable();
                        session::RegistraAuxErr(Script, proceso, 0,
                                                "Punto de venta " + Trim(codigo) + " sin servidor");
                    });
                    Paso([&] { RegistraFallaPuntoDeVenta(codigo); });
                    continue;
                }
                // A trial connection on gDBRemota, made before the script is sent. A step that
                // raises leaves conectado false, which counts as unreachable.
                bool conectado = false;
                Paso([&] {
                    const std::string base = Trim(rs("Dbname").GetValue().AsText());
                    conectado = ConexionBaseRemota(servidor, base, database::LoginBaseDeDatos(base),
                                                   database::ClaveBaseDeDatos(base), codigo);
                });
                if (!conectado) {
                    // The test has marked the row; the missed script is kept for a later run.
                    Paso([&] {
                        const ado::Errors& errores = gDBRemota().gCnn.GetErrors();
                        const long nativo = errores.Count() >= 1 ? errores[0].nativeError : 0;
                        std::string proceso = NombreEjecutable();
                        session::RegistraAuxErr(Script, proceso, nativo,
                                                "No se pudo conectar al Punto de ventas " +
                                                    rs("Descripcion").GetValue().AsText());
                    });
                    continue;
                }
                // The trial connection has done its work and is closed here; Replica opens its own
                // on gDBGrupo.
                Paso([] {
                    DB_Dll& remota = gDBRemota();
                    remota.gCnn.Close();
                    remota.gOpenFlag = false;
                });
                Paso([&] { Replica(DireccionServidor(servidor), base, Script, codigo); });
            }
        }
    }
    Paso([] { session::gCartel().CartelCerrar(); });

    bool alGrupo = false;
    // If the settings cannot be read, alGrupo stays false and nothing goes to the group server.
    Paso([&] { alGrupo = TablaHabilitadaGrupo(Tabla); });
    if (alGrupo) {
        Paso([&] {
            std::string servidor = session::Cfg("GRP_Server", "DATOS");
            std::string base = session::Cfg("GRP_Base", "DATOS");
            // The empty code tells Replica that there is no point of sale to mark as pending.
            Replica(servidor, base, Script, {});
        });
    }
}

}  // namespace session
