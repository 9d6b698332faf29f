/*
 * Opens the main database connection and signs the user in. VerificaConexion runs the sequence: it
 * takes a launch string from its argument, the command line or the INI file, splits it into
 * ParametrosLanzamiento, copies the session values to globals, opens the main and then the
 * statistics connection, and checks the user. Its steps run one by one through Paso, so an error
 * in one step need not stop the others. When the check fails, CicloDeIngreso asks for a login and
 * may hand back another server and database, which sends the sequence round again from the
 * connection step.
 */
#include "session/startup.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>

#include "database/db_dll.h"
#include "database/db_logins.h"
#include "database/frm_acceso.h"
#include "database/session_values.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/error_log.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/numbers.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/launch_keys.h"
#include "platform/util/paths.h"
#include "platform/util/program_end.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/audit.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "session/lookup_hook.h"
#include "session/progress_notice.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "session/user_check.h"
#include "platform/util/text.h"

namespace session {

using platform::text::IEquals;
using platform::text::UCase;
using platform::text::Trim;
namespace ui = platform::ui;
namespace suite = platform::suite;

std::string gMenu;
std::string gSeccionIni;
// VerificaConexionBV resets this to 45 and then tries to read a configured value, so 45 holds
// whenever none can be read.
int gTimeOut = 45;

// The string lives inside the function and is built on the first call, so it can be used however
// early that call comes. Writing through the reference sets the value for later callers.
std::string& LineaComando() {
    static std::string linea;
    return linea;
}

namespace {

// Placeholder that AsignaValoresLanzamiento puts in gClaveSistema. VerificaConexion looks for
// exactly this text and swaps it for a real password before the user check.
constexpr const char* kMarcaClaveGuardada = "* *";

std::string Ini(const std::string& seccion, const std::string& clave, const std::string& porDefecto = {}) {
    return suite::gLectorIni().LeeValor(suite::kIniFamilia, seccion, clave, porDefecto);
}


std::string SinBarras(std::string texto) { return suite::gUtilGeneral().QuitaCaracteres(texto, "|"); }

// Runs a step of the sequence. A run-time error closes the notice; error 5
// goes on with the next step, any other ends the program.
void Paso(const std::function<void()>& paso) {
    vb::RunStep(paso, [](const vb::ErrObject& e) -> vb::Resume {
        gCartel().CartelCerrar();
        if (e.Number != vb::err::kInvalidProcedureCall) platform::EndProgram(1);
        return vb::Resume::Next();
    });
}

// The login loop: true and the dialog's database and server when they differ
// from the connection's, after a user passed.
struct Reconexion {
    std::string base, servidor;
};

// Gives up to three tries, each with a new dialog filled from the current connection and session
// values. The user check reads the session globals, not the dialog's text boxes. The result is
// nullopt when the user passed and the connection can stay as it is.
std::optional<Reconexion> CicloDeIngreso() {
    database::DB_Dll& db = database::gDBPrincipal();
    ui::MsgBox("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente", ui::vbCritical,
               "Atencion!");
    // Tries count 0, 1 and 2; a third failure leaves the loop and reaches the closing message and
    // the program end.
    for (int intento = 0; intento < 3; ++intento) {
        database::FrmAcceso dlg;
        dlg.TxtDbName->setText(QString::fromStdString(db.gDBName));
        dlg.TxtServidor->setText(QString::fromStdString(db.gServidor));
        dlg.TxtUserId->setText(QString::fromStdString(database::gUsuarioSistema()));
        dlg.TxtUserPassword->setText(QString::fromStdString(database::gClaveSistema()));
        dlg.CboPlataformaDB->setCurrentIndex(0);
        ui::ShowModal(dlg, "frmAcceso");
        if (!dlg.Aceptar) platform::EndProgram(1);

        bool valido = false;
        // An exception leaves valido false, so a check that could not run is logged and counted
        // like a wrong password.
        try {
            valido = UsuarioValido(database::gUsuarioSistema(), database::gClaveSistema());
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        if (!valido) {
            ui::MsgBox("Usuario o Clave incorrecta", ui::vbInformation, "Atencion");
            std::string complemento = "0";
            RegistraAccionComprobante("", "", complemento, true, false, "Intento de inicio de sesion fallido", "",
                                      false);
            continue;
        }
        const std::string base = dlg.TxtDbName->text().toStdString();
        const std::string servidor = dlg.TxtServidor->text().toStdString();
        // Case is ignored, so "VENTAS" typed for "ventas" keeps the connection. VerificaConexion
        // stores gServidor without login and port, so a typed "login/host:1433" differs from a
        // stored "host" and leads to a reconnection.
        if (IEquals(base, db.gDBName) && IEquals(servidor, db.gServidor)) return std::nullopt;
        return Reconexion{base, servidor};
    }
    ui::MsgBox("Demasiados intentos para iniciar sesion!\r\nComuniquese con el administrador de sistemas",
               ui::vbCritical, "Atencion!");
    platform::EndProgram(1);
}

}  // namespace


// A setting that cannot be read counts as not configured, so an error leaves the launch without
// the privilege.
bool LanzamientoConfiable() {
    try {
        return session::CfgSi("LanzamientoConfiable");
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

// Looks up each key on its own, so their order in the string does not matter. A missing key gives
// an empty text, except "@Caja", which gives "1". The two Hay flags keep a missing key apart from
// one present with an empty value.
ParametrosLanzamiento LeeParametrosLanzamiento(const std::string& cadena) {
    using platform::EqualsInValue;
    // Any "=" inside a value is kept here, because a password may contain one; LeeClavesArranque
    // asks for the opposite.
    auto clave = [&](const char* k) { return platform::FindLaunchKey(cadena, k, EqualsInValue::Kept); };
    ParametrosLanzamiento p;
    p.ParametroAdicional = clave("@ParametroAdicional").value_or("");
    p.Menu = clave("@Menu").value_or("");
    p.Servidor = clave("@Server").value_or("");
    p.Base = clave("@DbName").value_or("");
    p.Usuario = clave("@Usuario").value_or("");
    const auto logeado = clave("@UsuarioLogeado");
    p.HayUsuarioLogeado = logeado.has_value();
    p.UsuarioLogeado = logeado.value_or("");
    p.Password = clave("@Password").value_or("");
    const auto caja = clave("@Caja");
    p.HayCaja = caja.has_value();
    p.Caja = caja.value_or("1");
    return p;
}

// Only the globals change; p keeps the password as it was passed, and VerificaConexion needs that
// copy if the placeholder is refused.
void AsignaValoresLanzamiento(const ParametrosLanzamiento& p) {
    gParametroAdicional = p.ParametroAdicional;
    gMenu = p.Menu;
    // The user already logged in to the launching program goes before "@Usuario", which serves
    // only when the first is empty.
    database::gUsuarioSistema() = p.UsuarioLogeado.empty() ? p.Usuario : p.UsuarioLogeado;
    // Base "Ventas" with password "VENTAS" stores the placeholder, as the comparison ignores case.
    // Two empty values also compare equal and store it.
    database::gClaveSistema() = IEquals(p.Password, p.Base) ? kMarcaClaveGuardada : p.Password;
    gCaja = p.Caja;
}

// Builds the same kind of text that a launcher passes, so LeeParametrosLanzamiento can split it
// with no special case. "@UsuarioLogeado" is not written, so the INI user becomes the session
// user.
std::string CadenaDesdeIni() {
    auto& info = suite::gInfoSistema();
    const std::string seccion = UCase(info.NombreEquipo()) + "|" + UCase(info.UsuarioWindows()) + "BaseDeDatos";
    auto& util = suite::gUtilGeneral();
    const std::string servidor = Ini(seccion, "Servidor");
    const std::string base = Ini(seccion, "DbName");
    // The default is encrypted first because whatever the lookup returns is decrypted afterwards.
    // A plain default would go through Desencripta and come out altered.
    const std::string usuario = util.Desencripta(Ini(seccion, "Usuario", util.Encripta("Brivola")));
    const std::string clave = util.Desencripta(Ini(seccion, "UserPassWord", util.Encripta("pandero")));
    return "@server=" + SinBarras(servidor) + "; @dbname= " + SinBarras(base) + "; @usuario= " + SinBarras(usuario) +
           "; @Password= " + SinBarras(clave) + "; @ParametroAdicional=; @Caja=1;" + platform::kMarcaLanzamiento;
}

void ConfiguraArchivoErrores() {
    try {
        std::string ruta = suite::CarpetaLogErrores() + "BVERR.LOG";
        // The attempt to create the file decides the folder: if it reports failure, the same file
        // name is used in the temporary folder.
        if (!suite::CreaLogErrores(ruta)) ruta = platform::TempFolder() + "BVERR.LOG";
        suite::gUtilGeneral().ArchivoLogErrores(ruta);
    } catch (...) {
        vb::RethrowIfUnwind();
    }
}

// "login/host:1433" first loses everything up to the slash, giving "host:1433", and then
// everything from the colon, giving "host". Cutting at the slash first keeps a colon in the login
// from ending the text too early. A text with neither sign comes back unchanged.
std::string ObtieneIP(const std::string& Servidor) {
    std::string s = Servidor;
    if (const size_t barra = s.find('/'); barra != std::string::npos) s = s.substr(barra + 1);
    if (const size_t dosPuntos = s.find(':'); dosPuntos != std::string::npos) s.resize(dosPuntos);
    return s;
}

// Each step has its own try block, so a failure skips the rest of that step only and the next one
// still runs. Unlike in Paso, an error here does not end the program by itself: the main
// connection can work without the statistics one.
void VerificaConexionBV() {
    database::DB_Dll& bv = database::gDBAuxiliar();
    const std::vector<std::function<void()>> pasos = {
        [&] { gTimeOut = 45; },
        [&] {
            if (bv.gOpenFlag && bv.gCnn.State() == ado::adStateOpen) bv.gCnn.Close();
        },
        [&] {
            // Provider and server are copied from the main connection, so that one must be set up
            // before this function is called.
            bv.gProveedor = database::gDBPrincipal().pSQLOLEDB();
            bv.gServidor = database::gDBPrincipal().gServidor;
            bv.gDBName = database::kBaseEstadisticas;
            bv.gUsuario = database::LoginEstadisticas();
            bv.gUserPassWord = database::ClaveEstadisticas();
        },
        [&] { bv.OpenServerADODB(false, 3, "", true, false); },
        [&] {
            // Without an open connection there is nothing to read, and gTimeOut keeps the 45 of
            // the first step.
            if (!bv.gOpenFlag) return;
            bv.gCnn.SetDefaultDatabase(database::kBaseEstadisticas);
            std::string aux;
            const double leido = suite::LecturaNumerica(CfgBV("TimeOut", aux));
            // A stored 30.5 gives 30 and 31.5 gives 32.
            gTimeOut = static_cast<int>(std::nearbyint(leido));  // halves to even
            // A zero is written back to the configuration while gTimeOut is still 0. The change to
            // 45 is a separate, later step, so it happens even if this write fails.
            if (gTimeOut == 0) GrabaCfgBV("TimeOut", ado::Value(0), "", false, "BaseDeDatos", true);
        },
        [&] {
            if (gTimeOut == 0) gTimeOut = 45;
        },
    };
    for (const auto& paso : pasos) {
        try {
            paso();
        } catch (...) {
            vb::RethrowIfUnwind();
        }
    }
}

// Can be called with the main connection already open: the launch string is then not split and no
// connection is made, but the engine set-up, the user check and the access log still run.
void VerificaConexion(bool UltimoValor, const std::string& Parametros, std::string& ConnString, long lCursor) {
    database::DB_Dll& db = database::gDBPrincipal();
    std::string programa;
    std::string cadena;
    ParametrosLanzamiento lanzamiento;

    Paso([&] {
        gCartel().CartelInicio("Conectando Base de Datos", false);
        bool cancelado = false;
        gCartel().CartelMostrar(cancelado, ado::Value("Iniciando Aplicacion"), ado::Value(database::NombreEjecutable()),
                                ado::Value("Espere por favor"));
    });
    Paso([&] { programa = platform::DataFolder(); });
    Paso([&] { ConfiguraArchivoErrores(); });
    Paso([&] {
        gColorLetra = kColorNegro;
        gColorFondo = kColorBlanco;
    });
    // A non-empty argument wins over the command line. The INI file is tried only when the chosen
    // text is blank and the caller allows the last values.
    Paso([&] { cadena = Parametros.empty() ? LineaComando() : Parametros; });
    Paso([&] {
        if (Trim(cadena).empty() && UltimoValor) cadena = CadenaDesdeIni();
    });
    Paso([&] {
        auto& info = suite::gInfoSistema();
        gSeccionIni = UCase(info.NombreEquipo()) + "|" + UCase(info.UsuarioWindows());
        // A 30-character computer name, the bar and a 25-character user make 56 characters, cut to
        // 50. The toolbar style below is read under the cut name.
        if (Trim(gSeccionIni).size() > 50) gSeccionIni = gSeccionIni.substr(0, 50);
        gEstiloBarras = static_cast<int16_t>(suite::LecturaNumerica(Ini(gSeccionIni, "FlatToolbars", "1")));
    });

    bool conectar = !db.gOpenFlag;
    if (conectar) {
        Paso([&] {
            lanzamiento = LeeParametrosLanzamiento(cadena);
            AsignaValoresLanzamiento(lanzamiento);
        });
    }
    // Working copies: a login that names another server or database replaces these, while
    // lanzamiento keeps what the launch string said.
    std::string servidor = lanzamiento.Servidor;
    std::string base = lanzamiento.Base;

    bool reconexion = false;
    // One pass connects if needed, sets up the engines and checks the user. A further pass takes
    // place only when the login dialog chose another server or database.
    for (;;) {
        if (conectar) {
            Paso([&] {
                std::string s = Trim(servidor);
                // A leading "#" marks an Oracle server: "#SRV" becomes "SRV", and a connection
                // string is built with the database name as the data source. A string supplied by
                // the caller is left alone.
                if (!s.empty() && s[0] == '#') {
                    servidor = s.substr(1);
                    if (ConnString.empty()) {
                        ConnString = "Provider=OraOLEDB.Oracle.1;Data Source=" + base + ";User Id=" +
                                     lanzamiento.Usuario + ";Password=" + lanzamiento.Password + ";";
                    }
                }
            });
            Paso([&] {
                db.gDBName = base;
                // The database login is looked up from the database name. It is separate from the
                // session user, who is checked later by UsuarioValido.
                db.gUsuario = database::LoginBaseDeDatos(base);
                db.gUserPassWord = database::ClaveBaseDeDatos(base);
                db.gServidor = ObtieneIP(servidor);
            });
            Paso([&] {
                // After the login loop the dialog has named server and database.
                const bool pide = Trim(servidor).empty() || (!reconexion && Trim(lanzamiento.Usuario).empty());
                db.OpenServerADODB(pide, lCursor, ConnString, true, true);
            });
            // Paso goes on after error 5, so the open flag is tested here before anything uses the
            // connection.
            if (!db.gOpenFlag) platform::EndProgram(1);
            // Has to run before the next step, because it sets the gTimeOut that the main
            // connection receives there.
            Paso([&] { VerificaConexionBV(); });
            Paso([&] { db.gCnn.SetCommandTimeout(gTimeOut); });
        }
        // Runs on every pass with a database name, so after a reconnection the report engine,
        // default database and configuration follow the new connection.
        if (!Trim(db.gDBName).empty()) {
            Paso([&] { gCadenaODBC = "DSN=" + db.gDBName + "; UID=" + db.gUsuario + "; PWD=" + db.gUserPassWord; });
            Paso([&] { suite::gMotorReportes().RutaReportes = programa; });
            Paso([&] {
                suite::gMotorReportes().MapeaRuta = [](const std::string& r) { return MapeaRutaWindows(r); };
            });
            Paso([&] { suite::gMotorReportes().ConexionPrincipal = db.gConnString; });
            Paso([&] { db.gCnn.SetDefaultDatabase(db.gDBName); });
            Paso([&] {
                // PreparaConsultas returns a callable that may be empty, and calling an empty one
                // would throw.
                if (PreparaConsultas()) PreparaConsultas()(db.gConnString, programa);
            });
            Paso([&] { CfgMasUsadas(programa); });
        }
        Paso([&] {
            // Only the placeholder needs work; any other password goes to the check as it is.
            if (database::gClaveSistema() != kMarcaClaveGuardada) return;
            // The launcher passed no password: the stored one stands for it only
            // on a trusted launch.
            if (!LanzamientoConfiable()) {
                // Without trust, the text that was passed is checked like any other password, so
                // naming the database gives no access to the stored one.
                database::gClaveSistema() = lanzamiento.Password;
                return;
            }
            ado::Recordset rs;
            db.AbrirRecordset("Select * from ta_usuarios  with(nolock)  where Nombre = " +
                                  db.SQLTexto(database::gUsuarioSistema()),
                              rs, std::nullopt, 0, 1, -1, true);
            if (!rs.Eof()) {
                auto& util = suite::gUtilGeneral();
                database::gClaveSistema() = util.Desencripta(util.ValorNoNulo(rs("Password")).ToString());
            }
            db.CierraRecordset(rs);
        });

        // A check that fails with an error counts as a failed check.
        bool valido = false;
        try {
            valido = UsuarioValido(database::gUsuarioSistema(), database::gClaveSistema());
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        if (valido) break;
        std::optional<Reconexion> otra;
        Paso([&] { otra = CicloDeIngreso(); });
        if (!otra) break;
        // The user passed while the old connection was open, so the next pass connects to the
        // chosen database and checks the same user again there. Setting reconexion keeps a blank
        // launch user from prompting once more.
        base = otra->base;
        servidor = otra->servidor;
        conectar = true;
        reconexion = true;
    }

    Paso([&] { RegistraIngresoTarea(""); });
    Paso([&] { gCartel().CartelCerrar(); });
}

}  // namespace session
