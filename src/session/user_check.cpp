/*
 * Checks the operator's name and password and keeps the session's access-log row from entry to
 * exit. UsuarioValido leaves the name in gUsuarioSistema, which RegistraIngresoTarea uses to look
 * up a task and insert the row. The new row's id goes into gCodigoAccesoControl, and
 * RegistraEgreso finds the row by it. Ordinary errors on entry are dropped, while a failure on
 * exit is shown to the operator. FinalizaAplicacion must come last, because it releases shared
 * objects that the other functions use.
 */
#include "session/user_check.h"

#include <QCoreApplication>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/numbers.h"
#include "platform/suite/spreadsheet_editor.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"
#include "session/progress_notice.h"
#include "session/startup.h"
#include "session/statement_builder.h"
#include "session/statement_runner.h"
#include "platform/util/text.h"

namespace session {

using platform::text::IEquals;
using platform::text::UCase;
using platform::text::Trim;
namespace suite = platform::suite;

long gCodigoAccesoControl = 0;

namespace {

// The text for inside a LIKE pattern between apostrophes.
std::string DentroDeComillas(const std::string& texto) { return database::DB_Dll::DentroDeLiteral(texto); }

}  // namespace

std::string HoraEstacion() { return ado::DateTime::Now().ToSqlDateTime(); }

bool UsuarioValido(const std::string& Usuario, const std::string& ClaveUsuario) {
    database::DB_Dll& db = database::gDBPrincipal();
    // This path ends before the query, so gEsAdmin keeps its earlier value.
    if (IEquals(Usuario, db.gDBName) && LanzamientoConfiable()) {
        database::gUsuarioSistema() = Usuario;
        return true;
    }
    // The parentheses are needed because AND binds tighter than OR: without them every KEMA row
    // would match, whatever its NOMBRE.
    const std::string sistemas = IEquals(database::NombreEjecutable(), "CARVONI")
                                     ? "SISTEMA = 'CARVONI'"
                                     : "(SISTEMA = 'zt471ko' OR SISTEMA = 'KEMA')";
    ado::Recordset rs;
    db.AbrirRecordset("Select * from TA_USUARIOS  with(nolock)  where NOMBRE = " + database::gDBPrincipal().SQLTexto(Trim(Usuario)) +
                          " AND " + sistemas,
                      rs, std::nullopt, 0, 1, -1, true);
    if (rs.Eof()) {
        db.CierraRecordset(rs);
        return false;
    }
    auto& util = suite::gUtilGeneral();
    // Set as soon as a row is found, before the password is compared, so it holds the name as
    // typed even when the result is false.
    database::gUsuarioSistema() = Usuario;
    bool iguales = false;
    try {
        iguales = IEquals(util.Desencripta(util.ValorNoNulo(rs("Password")).ToString()), ClaveUsuario);
    } catch (const vb::Error&) {
        iguales = false;  // not enciphered with this installation's key: it must be entered again
    }
    // Read while the recordset is still open and whatever the comparison gave; a number other than
    // 0 means administrator.
    db.gEsAdmin = suite::LecturaNumerica(util.ValorNoNulo(rs("Administrador")).ToString()) != 0;
    db.CierraRecordset(rs);
    return iguales;
}

// Compares whole names, ignoring case, and the first match is final: a new name is not looked up
// again. So "MorlescaPDVGEP" stays "MorlescaPDVG" although that name has its own entry, and
// "BramurelH" becomes "Bramurel" with its task lookup, while "Bramurel" itself goes without one.
ProgramaAcceso MapeaProgramaAcceso(const std::string& programa) {
    struct Fila {
        std::vector<const char*> nombres;
        const char* nuevo;  // nullptr: unchanged
        bool sinFila, sinTarea;
    };
    static const std::vector<Fila> kTabla = {
        {{"FS_Morlesca", "FS_Morlescah", "MorlescaPDVG", "MorlescaPDV"}, "Morlesca", false, false},
        {{"MorlescaPDVGEP"}, "MorlescaPDVG", false, false},
        {{"GunvaldisH"}, "Gunvaldis", false, false},
        {{"Zorbelin2"}, "Zorbelin", false, false},
        {{"Teskaldo2"}, "Teskaldo", false, false},
        {{"Tormiral2"}, "Tormiral", false, false},
        {{"Quendaril2"}, "Quendaril", false, false},
        {{"BramurelH"}, "Bramurel", false, false},
        {{"Nelvorin"}, "Mirtabel", false, false},
        {{"Bramurel", "Zandrel", "Zandrelh", "Frenquil", "Solvequin", "Dorvatine", "Pelturan", "Grevindor",
          "Ulmarosk", "Kalmoreth"},
         nullptr, false, true},
        {{"Copravel"}, nullptr, true, false},
    };
    for (const auto& fila : kTabla) {
        for (const char* n : fila.nombres) {
            if (IEquals(programa, n)) return {fila.nuevo ? fila.nuevo : programa, fila.sinFila, fila.sinTarea};
        }
    }
    return {programa, false, false};
}

void RegistraIngresoTarea(const std::string& Formulario) {
    database::DB_Dll& db = database::gDBPrincipal();
    const std::string ejecutable = database::NombreEjecutable();
    ProgramaAcceso programa{Formulario.empty() ? ejecutable : Formulario};
    std::string tarea;
    bool terminar = false;
    // RethrowIfUnwind has to be called inside the handler, where the exception is still the
    // current one.
    auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            vb::RethrowIfUnwind();
        }
    };
    paso([&] {
        if (database::gUsuarioSistema().empty()) database::gUsuarioSistema() = db.gUsuario;
    });
    // A return inside a step would leave just that step, so the decision to stop is carried out in
    // terminar. "Copravel" sets it and gets no row.
    paso([&] {
        programa = MapeaProgramaAcceso(programa.Nombre);
        terminar = programa.SinFila;
    });
    if (terminar) return;
    if (!programa.SinTarea) {
        ado::Recordset rs;
        paso([&] {
            // The mapped name may stand anywhere in Proceso, so "FS_Morlescah" is searched as
            // '%Morlesca%'. Several rows may match; the first one gives the task name.
            db.AbrirRecordset(
                std::string("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
                    " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave " +
                    " WHERE (TA_TAREAS.USUARIO = " + database::gDBPrincipal().SQLTexto(database::gUsuarioSistema() + " ") +
                    ") AND (TA_MENU.Proceso LIKE '%" + DentroDeComillas(programa.Nombre) + "%')",
                rs, std::nullopt, 0, 1, -1, true);
            if (!rs.Eof()) {
                tarea = suite::gUtilGeneral().ValorNoNulo(rs("Nombre")).ToString();
            } else if (IEquals(db.gUsuario, db.gDBName) || IEquals(db.gUsuario, "SUPERVISOR BRIVOLA VK")) {
                // Other users without a matching row are logged with an empty task.
                tarea = ejecutable;
            }
        });
        // A step of its own, so the recordset is closed even when the query or the reading failed.
        paso([&] { db.CierraRecordset(rs); });
    }
    // Tests the running program, not the mapped name, so this program writes no row even when
    // Formulario names another one.
    if (IEquals(ejecutable, "ZT471KO")) return;

    std::vector<std::string> sentencias;
    // Fills the shared field list that the next step turns into the insert. Usuario is trimmed and
    // put in capitals, NombreUsuario is kept as it is: " ana " is stored as "ANA" in the first.
    paso([&] {
        const std::string usuario = database::gUsuarioSistema();
        AgregaCampoValor("Maquina", UCase(Trim(suite::gInfoSistema().NombreEquipo())), kTexto, true);
        AgregaCampoValor("Usuario", UCase(Trim(usuario)), kTexto, false);
        AgregaCampoValor("Formulario", UCase(Trim(programa.Nombre)), kTexto, false);
        AgregaCampoValor("Tarea", UCase(Trim(tarea)), kTexto, false);
        AgregaCampoValor("Ingreso", HoraEstacion(), kTexto, false);
        AgregaCampoValor("NombreUsuario", usuario, kTexto, false);
    });
    paso([&] {
        sentencias = {""};
        std::string condicion;
        ArmaSentenciaSQL(gParesCampoValor(), sentencias, "Control_Acceso", false, condicion, false);
    });
    // Starts as true so that an exception before the script reports its result counts as a
    // failure. The return then skips the identity query, which could otherwise pick up the id of
    // an earlier insert.
    bool fallo = true;
    paso([&] {
        long numero = 0;
        std::string lote, texto;
        GActualizarDatoScript(sentencias, fallo, numero, false, false, lote, texto, true);
    });
    if (fallo) return;
    paso([&] {
        ado::Recordset rs;
        // @@IDENTITY gives the last identity value made on this connection, so no other insert may
        // come between the row and this query.
        db.AbrirRecordset("SELECT @@IDENTITY AS id", rs, std::nullopt, 0, 1, -1, false);
        if (!rs.Eof()) gCodigoAccesoControl = static_cast<long>(rs("id").GetValue().ToInt());
        db.CierraRecordset(rs);
    });
}

void RegistraEgreso() {
    database::DB_Dll& db = database::gDBPrincipal();
    std::string descripcion;
    try {
        // The EGRESO IS NULL test makes a second call keep the first exit time. An update that
        // matches no row is not an SQL error, so such a call ends silently.
        db.EjecutaConsultaSQL(std::string("UPDATE CONTROL_ACCESO ") + " SET EGRESO = '" + HoraEstacion() + "'" +
                              " WHERE EGRESO IS NULL AND " + " ID = " + std::to_string(gCodigoAccesoControl));
        if (!db.UltimaSentenciaFallo()) return;
        const ado::Errors& errores = db.gCnn.GetErrors();
        // A failure may arrive as a flag, handled here, or as an exception, handled below; both
        // end in the message box. The fixed text covers an empty error list.
        descripcion = errores.Count() > 0 ? errores[0].description : "No se pudo registrar la salida";
    } catch (...) {
        vb::RethrowIfUnwind();
        descripcion = vb::CurrentError(std::current_exception()).Description;
    }
    platform::ui::MsgBox(descripcion, platform::ui::vbOKOnly, QCoreApplication::applicationName().toStdString());
}

// The exit time goes first because it still needs the database connection. RegistraEgreso handles
// its ordinary errors itself, so the releases below still run after a failed update.
void FinalizaAplicacion() {
    RegistraEgreso();
    suite::LiberaLectorIni();
    suite::LiberaUtilGeneral();
    LiberaCartel();
    // gDBPrincipal is released with the other data-access instances, which end with the program.
    database::LiberaInstancias();
    suite::LiberaInfoSistema();
    suite::LiberaMotorReportes();
    suite::LiberaEditorPlanilla();
}

}  // namespace session
