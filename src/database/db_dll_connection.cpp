// DB_Dll: opening the connection (SQL Server or Oracle, and an Access file),
// with the login dialog step and the connection-error question.
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/db_logins.h"
#include "platform/suite/numbers.h"
#include "platform/vb/resume.h"
#include "database/frm_acceso.h"
#include "database/session_values.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/error_log.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

#include <QComboBox>
#include <QLineEdit>

namespace database {

using namespace platform::text;
namespace ui = platform::ui;

namespace {

constexpr const char* kProveedorOracle = "OraOLEDB.Oracle.1";

}  // namespace

std::string DB_Dll::ArmaCadenaConexion() const {
    // The "#" in the server text decides the dialect, not gProveedor. The Oracle string also
    // leaves out gExtended.
    if (gServidor.find('#') != std::string::npos) {
        // Oracle: the data source is the database name; the server is not part of it.
        return "Provider=OraOLEDB.Oracle.1;Data Source=" + gDBName + ";User Id=" + gUsuario +
               ";Password=" + gUserPassWord + ";";
    }
    std::string s = "PROVIDER=" + pSQLOLEDB() + ";";
    s += "Server=" + gServidor + ";";
    s += "Database =" + gDBName + ";";
    s += "UId=" + gUsuario + ";";
    s += "Pwd=" + gUserPassWord + ";";
    if (!IContains(s, "Connect Timeout=")) s += "Connect Timeout=5;";
    s += gExtended;
    return s;
}

// Shows frmAcceso with the connection in use and takes the server, database
// and platform the operator confirms. The database login is named like the
// database and has its name as password; the dialog's user and password belong
// to the application user.
void DB_Dll::PasoDialogoAcceso() {
    FrmAcceso dlg;
    dlg.TxtDbName->setText(QString::fromStdString(gDBName));
    dlg.TxtServidor->setText(QString::fromStdString(gServidor));
    dlg.TxtUserId->setText(QString::fromStdString(gUsuarioSistema()));
    dlg.TxtUserPassword->setText(QString::fromStdString(gClaveSistema()));
    dlg.CboPlataformaDB->setCurrentIndex(0);

    // The code below runs once the dialog has closed. gOpenFlag then carries the answer back:
    // callers test it straight after this method, true for confirmed and false for cancelled.
    ui::ShowModal(dlg, "frmAcceso");

    if (dlg.Aceptar) {
        gOpenFlag = true;
        gDBName = dlg.TxtDbName->text().toStdString();
        gServidor = dlg.TxtServidor->text().toStdString();
        // The database login: a setting whose default is the database name.
        gUsuario = LoginBaseDeDatos(dlg.TxtDbName->text().toStdString());
        gUserPassWord = ClaveBaseDeDatos(dlg.TxtDbName->text().toStdString());
        if (dlg.CboPlataformaDB->currentIndex() > 0) {
            gProveedor = kProveedorOracle;
            // ArmaCadenaConexion recognises Oracle by this mark, so "SRV01" becomes "SRV01#"; a
            // server that already has one is left alone.
            if (gServidor.find('#') == std::string::npos) gServidor += "#";
        } else {
            gProveedor = gDBPrincipal().pSQLOLEDB();
        }
    } else {
        // A cancelled dialog changes nothing but the flag: server, database, login and provider
        // keep their values.
        gOpenFlag = false;
    }
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const std::string& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    // The opening is a list of steps so that the error handler below can repeat just the one that
    // failed. A step that throws vb::ExitRoutine ends the routine early without an error. Each
    // step relies on what the earlier ones left in the members, so their order matters.
    const std::vector<vb::Step> pasos = {
        [&] {
            // Set before any connection exists. A cancelled dialog, a failure in silent mode and a
            // provider error that the operator does not retry put it back to false.
            gOpenFlag = true;
            if (gProveedor.empty()) gProveedor = "SQLOLEDB";
        },
        [&] { gConnString = Trim(ConnString).empty() ? ArmaCadenaConexion() : ConnString; },
        [&] {
            if (!PideParametrosSQL) return;
            PasoDialogoAcceso();
            if (!gOpenFlag) throw vb::ExitRoutine();
            // The operator may have changed any part, so the string is built anew from the
            // members; this also replaces a ConnString passed by the caller.
            gConnString = ArmaCadenaConexion();
        },
        [&] {
            // Timeout and cursor location must be set before Open to apply to this connection.
            // They share its step, so a retry sets them again.
            gCnn.SetConnectionTimeout(3);
            gCnn.SetCursorLocation(lCursor);
            gCnn.Open(gConnString);
        },
        [&] {
            // Without the check the user counts as administrator, and the steps for the default
            // database and the user table are skipped. The connection stays open.
            if (!ValidaAdmin) {
                gEsAdmin = true;
                throw vb::ExitRoutine();
            }
        },
        [&] {
            if (Trim(gDBName).empty()) throw vb::ExitRoutine();  // gEsAdmin keeps its value
            gCnn.SetDefaultDatabase(gDBName);
        },
        [&] {
            // The table is looked for through the main instance, while DatosTabla below reads from
            // this one. When it is absent, gEsAdmin keeps its earlier value.
            if (!gDBPrincipal().ExisteTablaDB("TA_USUARIOS")) return;
            // A silent opening does not read the user's row; it sets the flag directly.
            if (!MuestraError) {
                gEsAdmin = true;
                return;
            }
            ado::Value tipo = 8;
            ado::Value admin =
                DatosTabla("ta_usuarios", gUsuarioSistema(), "Administrador", "nombre", &tipo, {}, true, false);
            // Only a value that reads as 1 makes an administrator; 0 or 2 gives false.
            gEsAdmin = platform::suite::LecturaNumerica(admin.AsText()) == 1;
        },
    };

    bool cerradoPor3705 = false;  // the first 3705 of the call closes and retries
    // True when the error is that first 3705: the connection is closed for the retry.
    auto cierraPor3705 = [&](const vb::ErrObject& e) {
        if (e.Number != ado::hr::kObjectOpen || cerradoPor3705) return false;
        // Marked before closing, so a second 3705 in the same call is handled as an ordinary
        // failure instead of looping.
        cerradoPor3705 = true;
        // An ordinary failure of Close is not reported: the repeated step shows whether the
        // connection can be used.
        try {
            gCnn.Close();
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        return true;
    };
    vb::RunSteps(pasos, [&](const vb::ErrObject& e) {
        // In silent mode the handler shows no box, so the caller learns of the failure from
        // gOpenFlag.
        if (!MuestraError) {
            if (cierraPor3705(e)) return vb::Resume::Retry();
            gOpenFlag = false;
            return vb::Resume::Leave();
        }

        ado::Errors& errores = gCnn.GetErrors();
        // Provider errors come before the 3705 test here: when the connection holds at least one,
        // the operator is asked, and only the first entry is shown.
        if (errores.Count() >= 1) {
            const ado::ProviderError& pe = errores[0];
            DB_Dll& principal = gDBPrincipal();
            const std::string texto =
                " Estado de Sql: " + pe.sqlState + "\r" +
                "Numero de Error: " + std::to_string(pe.number) + "\r" +
                "Descripcion: " + pe.description + "\r" +
                "Codigo Nativo: " + std::to_string(pe.nativeError) + "\r" + "\r\n" +
                "Nombre de Proceso: " + NombreEjecutable() + "\r" + "\r\n" + "\r\n" +
                "1. Verifique el Usuario, contrasena y base de datos" + "\r\n" +
                "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, "
                "por ejemplo : " + principal.gServidor + "\\KEMARED" + "\r\n" +
                "3. Verifique si el inicio de sesion para el usuario " + principal.gUsuario + " existe" +
                "\r\n\r\n\r\n" +
                " - Desea Intentarlo Nuevamente??? ";
            // The text passes through OcultaSecretos before it is shown, as do the other error
            // texts here, because the connection string in use carries the password in plain form.
            const int r = ui::MsgBox(platform::suite::OcultaSecretos(texto), ui::vbYesNo + ui::vbCritical,
                                     " Error de Conexion a Base de Datos");
            if (r == ui::vbYes) {
                // The old entries go first, since a later failure is judged by entry 0 and would
                // otherwise be read from this one.
                errores.Clear();
                PasoDialogoAcceso();
                if (!gOpenFlag) return vb::Resume::Leave();
                // The step that builds the string is not run again, so a repeated Open sees the
                // new values only if the string is rebuilt here.
                gConnString = ArmaCadenaConexion();
                return vb::Resume::Retry();  // the failing step again
            }
            gOpenFlag = false;
            return vb::Resume::Leave();
        }

        if (cierraPor3705(e)) return vb::Resume::Retry();
        ui::MsgBox(platform::suite::OcultaSecretos(e.Description), ui::vbOKOnly, {});
        return vb::Resume::Leave();  // gOpenFlag stays as it was
    });
}

void DB_Dll::OpenLocalADODB(const std::string& ConnString, const std::string& CadenaID,
                            const std::string& CadenaPWD) {
    // The file chooser of the first step; false when the operator cancelled.
    auto eligeArchivo = [this] {
        // The dialog object is kept by the instance and reused, so its title and filter are set on
        // each call. On cancel gDBName stays as it was.
        auto& dlg = CmdDlg();
        dlg.TituloDialogo = "Buscar Base de Datos";
        dlg.FiltroArchivos = "Base de Datos de Microsoft Access |*.MDB";
        dlg.MostrarAbrir();
        if (dlg.UsuarioCancelo) return false;
        gDBName = dlg.NombreArchivo;
        return true;
    };

    // Declared outside the step so that it survives a retry. The handler replaces it and the step
    // rebuilds the string each time, so refused passwords do not pile up.
    std::string parteClave;  // the database password added after a refusal
    // Everything is one step here, so a retry goes through the file choice, the string and Open
    // again. gOpenFlag is not touched by this routine.
    vb::RunSteps(
        {[&] {
            if (Trim(gDBName).empty() && !eligeArchivo()) throw vb::ExitRoutine();
            std::string cadena = ConnString.empty()
                                     ? "PROVIDER=" + gProveedor + ";" + "Data Source =" + gDBName + ";" + CadenaID +
                                           "=" + gUsuario + ";" + CadenaPWD + "=" + gUserPassWord + ";" + gExtended
                                     : ConnString;
            cadena += parteClave;
            gCnn.Open(cadena);
            // Stored only after Open has succeeded; a failed attempt leaves the previous string in
            // place.
            gConnString = cadena;
        }},
        [&](const vb::ErrObject& e) -> vb::Resume {
            const ado::Errors& errores = gCnn.GetErrors();
            if (errores.Count() > 0) {
                const std::string estado = errores[0].sqlState;
                // These three states lead back to the file chooser. When no ConnString was given,
                // the retry builds its string from the newly chosen name.
                if (estado == "3024" || estado == "3051" || estado == "3044")
                    return eligeArchivo() ? vb::Resume::Retry() : vb::Resume::Leave();
                if (estado == "3031") {
                    // Only Null uses gUserPassWord without asking. Empty, the member's initial
                    // value, is not Null, so by default the operator is asked for the password.
                    if (gIgnoraPassWord.IsNull()) {
                        parteClave = "Jet OLEDB:Database Password=" + gUserPassWord + ";";
                    } else {
                        const std::string clave = ui::InputBox("ingrese el password:", "Password Access");
                        parteClave = " Jet OLEDB:Database Password=" + clave + ";";
                    }
                    return vb::Resume::Retry();
                }
            }
            ui::MsgBox(std::to_string(e.Number) + "  " + platform::suite::OcultaSecretos(e.Description),
                       ui::vbCritical, {});
            return vb::Resume::Leave();
        });
}

}  // namespace database
