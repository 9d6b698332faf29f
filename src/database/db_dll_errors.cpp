// DB_Dll: the error box with its log line, and keeping the connection alive:
// silent reconnection, the lost-connection question and the reconnection
// window.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <string>

#include "database/db_dll.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/resume.h"
#include "database/frm_reconectar.h"
#include "platform/suite/error_log.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/program_end.h"
#include "platform/util/text.h"

namespace database {

using namespace platform::text;
namespace ui = platform::ui;

std::string DB_Dll::ArchivoLog() const { return gLogErr.empty() ? platform::suite::CarpetaLogErrores() + "BVERR.LOG" : gLogErr; }

int DB_Dll::DialogoErrorUtil(const vb::ErrObject& e, const std::string& rutina) {
    auto& util = Util();
    util.ArchivoLogErrores(gLogErr);  // empty: the library's default, the same BVERR.LOG
    return util.DialogoError(e, {}, rutina);
}

// With SinMensajes set, the call shows no box, writes no log line and answers 0. Otherwise the
// answer is the button pressed in the box, and a caller must read 0 as "nothing was asked".
int DB_Dll::TratamientoErrores(const vb::ErrObject& CodErr, const ado::Value& Botones, const ado::Value& Rutina) {
    if (SinMensajes) return 0;

    // From here on a failing step is skipped.
    std::string archivo, mensaje, textoRutina, titulo;
    int botones = ui::vbAbortRetryIgnore + ui::vbCritical;
    int respuesta = 0;
    vb::ResumeNext([&] { archivo = ArchivoLog(); });
    vb::ResumeNext([&] {
        mensaje = "Ha ocurrido el Siguiente Error (" + std::to_string(CodErr.Number) + ") " +
                  Trim(CodErr.Description);
    });
    vb::ResumeNext([&] { textoRutina = Rutina.IsEmpty() ? std::string() : " - " + Rutina.AsText(); });
    vb::ResumeNext([&] { titulo = CodErr.Source + textoRutina + " Aviso al operador!!! - 5 "; });
    // A Botones value that cannot be converted leaves the default of Abort, Retry and Ignore with
    // the critical icon.
    vb::ResumeNext([&] {
        if (!Botones.IsEmpty()) botones = static_cast<int>(Botones.ToInt());
    });
    if (CodErr.Number == 0) return 0;
    // A database busy with another station's work is told in words; the
    // log line keeps the back end's.
    std::string texto = mensaje;
    vb::ResumeNext([&] {
        if (BaseOcupada(gCnn.GetErrors(), CodErr)) {
            texto = AvisoBaseOcupada("nada de esta operación");
            titulo = "Base de datos ocupada" + textoRutina;
        }
    });
    vb::ResumeNext([&] { respuesta = ui::MsgBox(platform::suite::OcultaSecretos(texto), botones, titulo); });
    // The log line comes after the box because it records the operator's answer.
    vb::ResumeNext([&] { platform::suite::AppendErrorLogLine(archivo, textoRutina, mensaje, respuesta); });
    return respuesta;
}

// Opens the connection only when it is not already open. A failure goes first to ConexionPerdida:
// 1 repeats the step on the reopened connection, 2 ends the program, and 0 leaves the error to the
// usual dialog, or to a plain false when messages are off.
bool DB_Dll::AsegurarConexion() {
    const vb::RoutineResult r = vb::RunSteps(
        {[&] {
            if (gCnn.State() != ado::adStateOpen) gCnn.Open(gConnString);
            gOpenFlag = gCnn.State() == ado::adStateOpen;
        }},
        [&](const vb::ErrObject& e) -> vb::Resume {
            // The counter is a member, so failed silent attempts add up across calls until a
            // reconnection puts it back to 0.
            const long perdida = ConexionPerdida(e.Number, contadorAsegurarConexion_, "AsegurarConexion");
            if (perdida == 1) return vb::Resume::Retry();
            if (perdida == 2) platform::EndProgram(0);
            if (SinMensajes) return vb::Resume::Leave();
            return DialogoErrorUtil(e, "AsegurarConexion") == vb::kAnswerRetry ? vb::Resume::Retry()
                                                                                : vb::Resume::Leave();
        });
    // Both tests are needed: when Open throws, the assignment of gOpenFlag is skipped and the flag
    // may still hold an earlier value.
    return r.completed && gOpenFlag;
}

// One attempt to close and reopen the connection, without any message. gOpenFlag starts false and
// becomes true only once the new connection reports itself open, so callers may test the flag
// instead of the result.
bool DB_Dll::ReintentaConectar() {
    gOpenFlag = false;
    // A copy, so that the timeout added below does not end up in gConnString.
    std::string cadena = gConnString;
    // Closing a broken link can fail in its turn, and that must not prevent the new attempt.
    vb::ResumeNext([&] {
        if (gCnn.State() != ado::adStateClosed) gCnn.Close();
    });
    try {
        if (cadena.empty()) cadena = gCnn.ConnectionString();
        if (cadena.empty()) return false;
        // A timeout already present in the string is respected; only a string without one gets 5,
        // which keeps a failed attempt short.
        if (!IContains(cadena, "Connect Timeout=")) cadena += ";Connect Timeout=5";
        gCnn.SetConnectionTimeout(5);
        gCnn.SetCommandTimeout(10);
        gCnn.Open(cadena);
        gOpenFlag = gCnn.State() == ado::adStateOpen;
        return gOpenFlag;
    } catch (...) {
        // This must come first in the handler, since catch (...) also receives the exceptions that
        // RethrowIfUnwind has to let through.
        vb::RethrowIfUnwind();
        gOpenFlag = false;
        return false;
    }
}

// Answers 0 when the error is not a lost connection or nobody can be asked now, 1 when the
// connection is back and the caller may repeat its work, and 2 when the operator gave up.
long DB_Dll::ConexionPerdida(long numeroError, int& contador, const std::string& rutina) {
    if (numeroError != ado::hr::kUnspecified && numeroError != ado::hr::kConnectionUnusable &&
        numeroError != ado::hr::kObjectClosed)
        return 0;

    // Silent attempts first, two in a row at most.
    if (contador < 2) {
        // One attempt per call, not a loop: with the counter at 0, a first failing call leaves 1
        // and a second leaves 2; from then on the question comes at once until a success resets
        // it.
        ++contador;
        if (ReintentaConectar()) {
            contador = 0;
            return 1;
        }
    }
    if (SinMensajes) return 0;
    // While the question is on screen, another failing call may arrive here; it gets 0 instead of
    // opening a second question.
    if (preguntaEnPantalla_) return 0;

    preguntaEnPantalla_ = true;
    int respuesta = ui::vbNo;
    try {
        respuesta = ui::MsgBox("SE PERDIO LA CONEXION CON EL SERVIDOR. (" + gDBPrincipal().gServidor + ") " +
                                   "\r\n\r\n" + "Queres que intentemos reconectar (Si) " + "\r\n" +
                                   "o cerrar la aplicacion (No)?",
                               ui::vbYesNo + ui::vbCritical, "Conexion a la base de datos");
    } catch (...) {
        // Without this reset, a failing box would leave the flag set and the question would not be
        // shown again.
        preguntaEnPantalla_ = false;
        throw;
    }
    preguntaEnPantalla_ = false;

    if (respuesta != ui::vbYes) return 2;
    if (ReconectarConProgreso(10, rutina)) {
        contador = 0;
        return 1;
    }
    return 2;
}

// Runs cycles of attempts behind a progress window until the connection opens or the operator
// cancels. False means cancelled without a connection, or that the window could not be created.
bool DB_Dll::ReconectarConProgreso(int intentosPorCiclo, const std::string& rutina) {
    std::unique_ptr<FrmReconectar> frm;
    vb::ResumeNext([&] { frm = std::make_unique<FrmReconectar>(); });
    if (!frm) return false;

    auto eventos = [] { platform::ui::DejaCorrerEventos(); };
    bool resultado = false;
    int n = intentosPorCiclo;
    for (;;) {
        vb::ResumeNext([&] {
            // Both flags are cleared for each cycle; a Reintentar left over from the last one
            // would break the loop before its first attempt.
            frm->Cancelar = false;
            frm->Reintentar = false;
            frm->lblMensaje->setText(QString::fromStdString("Intentando reconectar con el servidor...\n" + rutina));
            frm->prgIntentos->setValue(0);
            frm->repaint();
            frm->show();
        });
        vb::ResumeNext(eventos);

        for (int i = 1; i <= n; ++i) {
            if (frm->Cancelar || frm->Reintentar) break;
            // The bar shows the attempt under way as a percentage: with n = 10 the third attempt
            // gives 30, with n = 3 the first gives 33.
            vb::ResumeNext([&] { frm->prgIntentos->setValue(static_cast<int>(std::lround(i * 100.0 / n))); });
            vb::ResumeNext([&] { frm->CmdReintentar->setEnabled(i == n); });
            // Lets the window repaint and take clicks before ReintentaConectar, which holds the
            // thread while it tries.
            vb::ResumeNext(eventos);
            if (ReintentaConectar()) {
                resultado = true;
                break;
            }
            vb::ResumeNext([&] { frm->Espera(500); });
            vb::ResumeNext(eventos);
        }

        // Returns resultado rather than false, because a cancel clicked just before an attempt
        // that succeeds still leaves an open connection.
        if (frm->Cancelar) {
            vb::ResumeNext([&] { frm->hide(); });
            return resultado;
        }
        if (gOpenFlag) {
            vb::ResumeNext([&] { frm->hide(); });
            return true;
        }
        // intentosPorCiclo rules the first cycle only; later ones have 10 attempts.
        n = 10;
        vb::ResumeNext([&] { frm->prgIntentos->setValue(0); });
    }
}

bool BaseOcupada(const ado::Errors& Errores) {
    for (long i = 0; i < Errores.Count(); ++i)
        if (ado::BaseOcupada(Errores[i])) return true;
    return false;
}

bool BaseOcupada(const std::vector<ado::ProviderError>& Errores) {
    for (const auto& e : Errores)
        if (ado::BaseOcupada(e)) return true;
    return false;
}

// The raised error is tested as well as the collection, wrapped as a provider entry with its
// description and number, so a busy database is recognised even when the collection is empty.
bool BaseOcupada(const ado::Errors& Errores, const vb::ErrObject& Error) {
    return BaseOcupada(Errores) || ado::BaseOcupada(ado::ProviderError{0, Error.Description, {}, {}, Error.Number});
}

// QueNoSeGrabo completes the sentence after "no se grabó" and gets the final period here, so it is
// passed as a phrase without one, such as "nada de esta operación".
std::string AvisoBaseOcupada(const std::string& QueNoSeGrabo) {
    return "La base de datos está ocupada con el trabajo de otra estación y no respondió a tiempo: no se grabó " +
           QueNoSeGrabo + ".";
}

bool ReintentaBaseOcupada(const std::string& QueNoSeGrabo) {
    return ui::MsgBox(AvisoBaseOcupada(QueNoSeGrabo) + "\r\n\r\n¿Desea intentarlo de nuevo?",
                      ui::vbRetryCancel + ui::vbExclamation, "Base de datos ocupada") == ui::vbRetry;
}

}  // namespace database
