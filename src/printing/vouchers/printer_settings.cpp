/*
 * Reads a voucher's printer set-up from the database and matches a configured printer name against
 * the printers installed here. The reading is cut into steps run in order, each building on the
 * variables the earlier ones filled, with failures sent to the error box between them. The
 * matching tries the full name first and then the name without its redirection suffix, so a
 * printer whose session number has changed is still found.
 */
#include "printing/vouchers/printer_settings.h"

#include <QApplication>

#include "platform/vb/conversions.h"
#include "database/db_dll.h"
#include "platform/report/report_printers.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace printing {
namespace {

using platform::text::Trim;
using platform::text::UCase;

std::string TextoDe(ado::Recordset& rs, const char* nombre) {
    return platform::suite::gUtilGeneral().ValorNoNulo(rs(nombre)).AsText();
}

// A copies or lines text as a 16-bit number: read as an amount, rounded half
// to even; vb::Error 6 beyond the range.
int Entero16(const std::string& texto) {
    // The 16-bit limit comes from CInt: 2.5 gives 2, 3.5 gives 4, and 40000 raises an error that
    // the step runner hands to the operator.
    return vb::CInt(platform::suite::gUtilGeneral().ConvierteMoneda(texto).ToDouble());
}

}  // namespace

void ObtieneImpresoraComprobante(const std::string& TipoComprobante, const std::string& Letra,
                                 std::string& Impresora, int& Copias, int& Lineas, std::string& DestinoDefault,
                                 std::string& Usuario) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    // Both queries share this text and differ in the user condition alone.
    const std::string base = "SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = " + db.SQLTexto(TipoComprobante) +
                             " AND LETRA = " + db.SQLTexto(Letra);
    bool hayFila = false;
    // Each lambda is one unit of retry, so a bad CantCopias can be retried or passed over without
    // repeating the query. They capture by reference and build their text when run, which lets the
    // second step see the Usuario set by the first.
    vb::RunSteps(
        {
            [&] {
                if (Trim(Usuario).empty()) {
                    const auto& info = platform::suite::gInfoSistema();
                    Usuario = info.NombreEquipo() + "|" + info.UsuarioWindows();
                }
            },
            [&] { db.AbrirRecordset(base + " AND USUARIO = " + db.SQLTexto(Usuario), rs); },
            [&] {
                hayFila = rs.State() == ado::adStateOpen && !rs.Eof();
                if (!hayFila) {
                    db.AbrirRecordset(base + " AND USUARIO IS NULL", rs);
                    hayFila = rs.State() == ado::adStateOpen && !rs.Eof();
                }
            },
            [&] {
                // The later steps read fields of the current row, so without a row the routine has
                // to end here.
                if (hayFila) return;
                Impresora.clear();
                Copias = 0;
                throw vb::ExitRoutine();
            },
            [&] { Impresora = Trim(TextoDe(rs, "impresora")); },
            [&] { Copias = Entero16(TextoDe(rs, "CantCopias")); },
            [&] { Lineas = Entero16(TextoDe(rs, "CantLineas")); },
            [&] { DestinoDefault = Trim(TextoDe(rs, "DestinoDefault")); },
        },
        [&](const vb::ErrObject& e) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
            return session::RegistraError(e, 18, "ObtieneImpresoraComprobante");
        });
    db.CierraRecordset(rs);
}

std::string QuitaSufijoRedireccion(const std::string& Texto) {
    // The search runs from the right, so in "Laser (A4) (redirected 3)" only the last bracket goes
    // and "Laser (A4)" remains.
    const auto abre = Texto.rfind('(');
    if (abre != std::string::npos && platform::text::LCase(Texto.substr(abre)).find("redir") != std::string::npos)
        return Trim(Texto.substr(0, abre));
    return Trim(Texto);
}

bool BuscaImpresora(const std::string& Impresora, std::string& Instalada, std::string& Puerto) {
    // Set before any test, so the caller has the name back even when the answer is false. Puerto
    // changes only on a match by suffix; otherwise the caller's port stands.
    Instalada = Impresora;
    const auto instaladas = platform::report::ImpresorasInstaladas();
    if (Trim(Impresora).empty()) return !instaladas.empty();
    const std::string nombre = UCase(Trim(Impresora));
    for (const auto& p : instaladas)
        if (UCase(Trim(p.nombre)) == nombre) return true;
    // Reached only when no full name matched, so an exact printer wins over a similar one. "Laser
    // (redirected 3)" and an installed "Laser (redirected 7)" both reduce to "LASER" and match;
    // with several such printers the first in the list is taken.
    const std::string base = UCase(QuitaSufijoRedireccion(Impresora));
    for (const auto& p : instaladas) {
        if (UCase(QuitaSufijoRedireccion(Trim(p.nombre))) == base) {
            Instalada = Trim(p.nombre);
            Puerto = Trim(p.puerto);
            return true;
        }
    }
    return false;
}

}  // namespace printing
