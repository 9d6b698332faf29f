// ConexionBaseRemota and the point-of-sale status marks in V_TA_TPV.
#include "session/remote_connection.h"

#include <vector>

#include "database/db_dll.h"
#include "database/db_logins.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/util_general.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/startup.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace session {

using namespace database;

using platform::text::IEquals;
using platform::text::UCase;
using platform::text::Trim;
namespace suite = platform::suite;

namespace {

// The dynamic-DNS names that stand for the default group server ("a;b").
bool EsNombreDinamico(const std::string& servidor) {
    // Cuts the list at each ";" and compares the trimmed pieces without regard to case. The loop
    // runs while i <= size so that the last piece, which has no ";" after it, is also looked at;
    // empty pieces, as in "a;;b", match nothing.
    const std::string lista = ServidoresDinamicosGrupo();
    size_t i = 0;
    while (i <= lista.size()) {
        size_t fin = lista.find(';', i);
        if (fin == std::string::npos) fin = lista.size();
        const std::string nombre = Trim(std::string_view(lista).substr(i, fin - i));
        if (!nombre.empty() && IEquals(nombre, servidor)) return true;
        i = fin + 1;
    }
    return false;
}

std::string CodigoFormateado(const std::string& codigo) { return suite::gUtilGeneral().AnchoFijo(codigo); }

// The code goes through CodigoFormateado before it is quoted, so that the statements on V_TA_TPV
// here all look for the same form of it.
std::string LiteralCodigo(const std::string& codigo) {
    return gDBPrincipal().SQLTexto(CodigoFormateado(codigo));
}

// The pending-mark statement of the running program, up to "WHERE CODIGO = ".
std::string SentenciaPendientes() {
    // A program not named here gets an empty text, and RegistraFallaPuntoDeVenta then sends no
    // second statement.
    const std::string prog = UCase(NombreEjecutable());
    if (prog == "OMBRISEL") return "UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = ";
    if (prog == "QUORNESH" || prog == "MERQUINO") return "UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = ";
    if (prog == "QUENDARIL" || prog == "QUENDARIL2" || prog == "TESKALDO2" || prog == "TESKALDO")
        return "UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = ";
    return {};
}

void CierraSiAbierta(DB_Dll& db) {
    if (db.gOpenFlag) db.gCnn.Close();
}

// The remote connection's keys: the main database's provider, the server's
// address, the other keys trimmed.
void PonClaves(DB_Dll& remota, const std::string& servidor, const std::string& base, const std::string& usuario,
               const std::string& clave) {
    remota.gProveedor = gDBPrincipal().pSQLOLEDB();
    remota.gServidor = DireccionServidor(servidor);
    remota.gDBName = Trim(base);
    remota.gUsuario = Trim(usuario);
    remota.gUserPassWord = Trim(clave);
}

// A server of blanks only names no host: nothing is attempted.
void AbreRemota(DB_Dll& db) {
    // Clearing the flag matters: the later steps judge the attempt by gOpenFlag alone and would
    // otherwise take the state of an earlier connection for this one's.
    if (db.gServidor.empty()) {
        db.gOpenFlag = false;
        return;
    }
    platform::ui::DejaCorrerEventos();
    db.OpenServerADODB(false, 3, {}, true, false);
}

// The open connection set on its database; false when it did not open.
bool PreparaAbierta(DB_Dll& db) {
    if (!db.gOpenFlag) return false;
    db.gCnn.SetDefaultDatabase(db.gDBName);
    // In seconds, so a statement on the remote server may run for six minutes.
    db.gCnn.SetCommandTimeout(360);
    return true;
}

// 3704 (closed object) goes on with the next step; other errors ask retry/cancel.
int ManejadorErrores(const vb::ErrObject& e) {
    if (e.Number == ado::hr::kObjectClosed) return vb::kAnswerIgnore;
    return session::RegistraError(e, 5, std::string("Conexion Base Remota")) == vb::kAnswerRetry
               ? vb::kAnswerRetry
               : 0;
}

// One attempt on the group database with one set of keys.
struct ClavesGrupo {
    const char *servidor, *base, *usuario, *clave;
    bool reemplazaDinamico;
};

}  // namespace


// The part up to the first "/" goes first, then the rest is split at the first ":". A colon with
// nothing after it is dropped, so "caja/host:" gives "host". A text already in "host,port" form
// has neither sign and comes back unchanged, so converting an address twice does no harm.
std::string DireccionServidor(const std::string& Servidor) {
    std::string s = Trim(Servidor);
    if (const size_t barra = s.find('/'); barra != std::string::npos) s = s.substr(barra + 1);
    if (const size_t dosPuntos = s.find(':'); dosPuntos != std::string::npos) {
        const std::string puerto = Trim(std::string_view(s).substr(dosPuntos + 1));
        s = Trim(std::string_view(s).substr(0, dosPuntos));
        if (!puerto.empty()) s += "," + puerto;
    }
    return Trim(s);
}

void RegistraFallaPuntoDeVenta(const std::string& Codigo) {
    DB_Dll& principal = gDBPrincipal();
    // Made once and used by both statements, so they reach the same row.
    const std::string literal = LiteralCodigo(Codigo);
    const std::string fecha = principal.SQLTexto(session::FechaServidor());
    principal.EjecutaConsultaSQL("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = " + fecha +
                                 " WHERE CODIGO = " + literal);
    if (const std::string pend = SentenciaPendientes(); !pend.empty()) principal.EjecutaConsultaSQL(pend + literal);
}

// Builds a list of steps and runs it at the end under one error handler. The steps hold references
// to the locals of this routine, so they must not outlive it. With a server there is one attempt,
// and its outcome is written to V_TA_TPV when Codigo is given; without one, two sets of configured
// keys are tried in turn.
bool ConexionBaseRemota(const std::string& Servidor, const std::string& BaseDatos, const std::string& Usuario,
                        const std::string& Clave, const std::string& Codigo) {
    DB_Dll& remota = gDBRemota();
    DB_Dll& principal = gDBPrincipal();
    bool resultado = false;
    struct {
        std::string servidor, base, usuario, clave;
    } estado;  // the set of keys being tried

    // gDBRemota is shared, so whatever connection it still holds is closed before its keys are
    // replaced.
    std::vector<vb::Step> pasos = {[&] { CierraSiAbierta(remota); }};

    if (!Servidor.empty()) {
        pasos.insert(pasos.end(), {
            [&] { PonClaves(remota, Servidor, BaseDatos, Usuario, Clave); },
            [&] { AbreRemota(remota); },
            [&] { PreparaAbierta(remota); },
            [&] {
                if (!remota.gOpenFlag || Codigo.empty()) return;
                principal.EjecutaConsultaSQL("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = " +
                                             LiteralCodigo(Codigo));
            },
            [&] {
                // The counterpart of the step above: for a given Codigo, an open connection sets
                // CONECTADO to 1 and a closed one records the failure.
                if (!remota.gOpenFlag && !Codigo.empty()) RegistraFallaPuntoDeVenta(Codigo);
                resultado = remota.gOpenFlag;
            },
        });
    } else {
        // The group database: the primary keys, then the fallback keys.
        const ClavesGrupo juegos[] = {{"grServer", "grdbname", "gruser", "grpass", true},
                                      {"grServer1", "grdbname1", "gruser1", "grpass1", false}};
        for (const ClavesGrupo& j : juegos) {
            pasos.insert(pasos.end(), {
                [&, j] {
                    // Emptied so that nothing read for the first set is carried into the second.
                    estado = {};
                    std::string aux;
                    estado.servidor = session::CfgBV(j.servidor, aux);
                    // Only the primary server can be a dynamic name; it is replaced by the default
                    // server, and the replacement is stored in the configuration as well.
                    if (j.reemplazaDinamico && EsNombreDinamico(Trim(estado.servidor))) {
                        estado.servidor = ServidorGrupoPorDefecto();
                        session::GrabaCfgBV(j.servidor, ado::Value(estado.servidor), {}, false, "DATOS", true);
                    }
                },
                [&, j] {
                    std::string aux;
                    estado.base = session::CfgBV(j.base, aux);
                    estado.usuario = session::CfgBV(j.usuario, aux);
                    estado.clave = session::CfgBV(j.clave, aux);
                },
                [&, j] {
                    // Fills a key that is blank with its default and stores it, so the next start
                    // finds it configured. A value of blanks only counts as missing. If the server
                    // stays empty even so, AbreRemota attempts nothing and the run goes on to the
                    // next set.
                    auto porDefecto = [](const char* clave, std::string& valor, const std::string& defecto) {
                        if (!Trim(valor).empty()) return;
                        valor = defecto;
                        // A fallback host nobody configured is neither stored nor used.
                        if (!defecto.empty())
                            session::GrabaCfgBV(clave, ado::Value(defecto), {}, false, "DATOS", true);
                    };
                    porDefecto(j.servidor, estado.servidor,
                               j.reemplazaDinamico ? ServidorGrupoPorDefecto() : ServidorGrupoRespaldoPorDefecto());
                    porDefecto(j.base, estado.base, BaseGrupoPorDefecto());
                    porDefecto(j.usuario, estado.usuario, LoginGrupoPorDefecto());
                    porDefecto(j.clave, estado.clave, ClaveGrupoPorDefecto());
                },
                [&] {
                    // Holds while connecting; PreparaAbierta puts 360 in its place once the
                    // connection is open.
                    remota.gCnn.SetCommandTimeout(session::gTimeOut);
                },
                [&] { PonClaves(remota, estado.servidor, estado.base, estado.usuario, estado.clave); },
                [&] { AbreRemota(remota); },
                [&] {
                    if (!PreparaAbierta(remota)) return;
                    // The group database answered: the fallback keys are not tried.
                    resultado = true;
                    // Leaves the whole list, not just this step, so the second set of keys is
                    // neither read nor given defaults.
                    throw vb::ExitRoutine();
                },
            });
        }
    }

    const vb::RoutineResult r = vb::RunSteps(pasos, ManejadorErrores);
    // A run that neither reached its end nor left through ExitRoutine counts as no connection,
    // whatever the steps had set by then.
    if (!r.completed && !r.exited) return false;
    return resultado && remota.gOpenFlag;
}

}  // namespace session
