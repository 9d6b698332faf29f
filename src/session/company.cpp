/*
 * Works out the fiscal identity of a business unit and opens rows of a table by the value of one
 * column. The identity comes from the unit's row and keys, then from the company-wide keys, and
 * its IVA condition is left in the session's globals. Row opening gets its SELECT from Sentencia,
 * which raises on names and literals that fail their checks, and then runs it in steps. The two
 * treat errors differently: the identity lookup closes its recordset and passes the error on,
 * while the row opening asks the operator.
 */
#include "session/company.h"

#include <QWidget>

#include <cmath>
#include <cstdint>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;

namespace {

// For clean-up paths, where an error from Close would replace the one being handled. Unwind
// exceptions must still pass, hence the rethrow.
void CerrarSinErrores(ado::Recordset& rs) {
    try {
        if (!rs.IsNothing() && rs.State() != ado::adStateClosed) rs.Close();
    } catch (...) {
        vb::RethrowIfUnwind();
    }
}

// Table and column names go into the statement as they stand and cannot be quoted like values, so
// a name that fails the check raises before any text is built.
void ExigeNombrePlano(const std::string& nombre) {
    if (!database::lookups::EsNombreSQL(nombre))
        throw vb::Error(vb::err::kInvalidProcedureCall, "Nombre de tabla o columna no valido: " + nombre);
}

// A value the caller writes as a literal of its own must be exactly one.
void ExigeLiteral(const std::string& valor, long tipo) {
    if (!database::lookups::EsLiteralSQL(valor))
        throw vb::Error(vb::err::kInvalidProcedureCall, "El valor buscado no es un literal SQL para el tipo de dato " +
                                                            std::to_string(tipo) + ": " + valor);
}

std::string Sentencia(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                      const ado::Value& Tipodato, const std::string& Condicion) {
    auto& db = database::gDBPrincipal();
    ExigeNombrePlano(Tabla);
    if (!Condicion.empty()) {
        // A condition that brings its own WHERE needs a blank on both sides of the word to be
        // recognised; otherwise one is put in front, so "CODIGO = 1" becomes "WHERE CODIGO = 1".
        // In this branch Campo, ValorBuscado and Tipodato are not used.
        std::string union_ = UCase(Condicion).find(" WHERE ") != std::string::npos ? " " : " WHERE ";
        return "SELECT * FROM " + Tabla + " with(nolock)  " + union_ + Condicion;
    }
    ExigeNombrePlano(Campo);
    const std::string cabeza = "SELECT * FROM " + Tabla + "  with(nolock)  WHERE ";
    // A missing or non-numeric type becomes -1 and falls to the raw case, where the value must
    // already be a complete literal.
    long tipo = Tipodato.IsNumeric() && !Tipodato.IsEmpty() ? static_cast<long>(Tipodato.ToInt()) : -1;
    switch (tipo) {
        case 8:
            // The column is trimmed, the value sought is not.
            return cabeza + "LTRIM(RTRIM(" + Campo + ")) =" + db.SQLTexto(ValorBuscado);
        case 7:
            // The caller writes the date literal, delimiters included.
            ExigeLiteral(ValorBuscado, tipo);
            return cabeza + Campo + " = " + Trim(ValorBuscado) + " ";
        case 3: case 4: case 5:
            // The text is read as a number and written out again, so the statement receives that
            // number and not the caller's text.
            return cabeza + Campo + " = " + Trim(platform::suite::NumeroSQL(platform::suite::LecturaNumerica(ValorBuscado)));
        default:
            ExigeLiteral(ValorBuscado, tipo);
            return cabeza + Campo + " = " + ValorBuscado;
    }
}

}  // namespace

void DatosEmpresaUnidad(const std::string& UnidadNegocio, std::string& RazonSocial, std::string& Cuit,
                        std::string& InicioActividades, std::string& IngresosBrutos, std::string& CondicionIVA,
                        std::string& PuntoDeVenta, std::string& Domicilio) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();

    // 1. The unit's own data, when it is a company of its own.
    if (!UnidadNegocio.empty()) {
        ado::Recordset rs;
        std::string codigo = util.AnchoFijo(UnidadNegocio, 4);
        try {
            if (db.ExisteEnTabla("v_ta_unidadNegocio", codigo, "codigo", &rs, 8, "", true)) {
                RazonSocial = database::TextoNoNulo(rs("razon_social"));
                Cuit = database::TextoNoNulo(rs("Cuit"));
                // The CUIT decides whether the unit is a company of its own. Without one,
                // everything but the point of sale is cleared, the name just read included, so
                // that the company-wide keys supply a consistent set instead of a mixture.
                if (!Cuit.empty()) {
                    const std::string unidad = Trim(UnidadNegocio);
                    // The trims matter: Cfg answers one blank for a key without a row, and
                    // untrimmed it would count as filled and block the company-wide key below.
                    InicioActividades = Trim(Cfg("INICIO_ACTIVIDADES_UN_" + unidad, "DATOS"));
                    IngresosBrutos = Trim(Cfg("INGRESOS_BRUTOS_UN_" + unidad, "DATOS"));
                    CondicionIVA = Trim(Cfg("CONDICIONIVA_UN_" + unidad, "DATOS"));
                    Domicilio = Trim(Cfg("DOMICILIO_UN_" + unidad, "DATOS"));
                } else {
                    RazonSocial.clear();
                    InicioActividades.clear();
                    IngresosBrutos.clear();
                    CondicionIVA.clear();
                    Domicilio.clear();
                }
                // Taken from the row with or without a CUIT; no company-wide key replaces it.
                PuntoDeVenta = Trim(database::TextoNoNulo(rs("PDV")));
            }
        } catch (...) {
            CerrarSinErrores(rs);
            throw;
        }
        CerrarSinErrores(rs);
    }

    // 2. The company-wide keys fill what is still empty.
    if (RazonSocial.empty()) RazonSocial = Cfg("NOMBRE", "DATOS");
    if (Cuit.empty()) Cuit = Cfg("cuit", "DATOS");
    if (CondicionIVA.empty()) CondicionIVA = Cfg("CONDIVAEMPRESA", "DATOS");
    if (InicioActividades.empty()) InicioActividades = Trim(Cfg("INICIOACTIVIDADES", "DATOS"));
    if (IngresosBrutos.empty()) IngresosBrutos = Trim(Cfg("NROINGRESOSBRUTOS", "DATOS"));
    if (Domicilio.empty()) {
        // Street "Calle A", number "100", floor "2" and flat "B" give "Calle A 100  2 B", with two
        // blanks before the floor.
        Domicilio = Cfg("CALLE", "DATOS") + " " + Cfg("NUMERO", "DATOS") + "  " + Cfg("PISO", "DATOS") + " " +
                    Cfg("Departamento", "DATOS");
    }

    // 3. The session's IVA condition; a condition that is not a number raises here.
    gCondicionIVATexto = CondicionIVA;
    int64_t n = ado::Value(CondicionIVA).ToInt();
    // Checked before narrowing to 16 bits: 32768 raises Overflow here instead of turning into a
    // negative condition.
    if (n < INT16_MIN || n > INT16_MAX) throw vb::Error(vb::err::kOverflow, "Overflow");
    gCondicionIVAEmpresa = static_cast<int16_t>(n);
}

bool AbreRegistroPorCampo(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                          ado::Recordset* LRCS, const ado::Value& Tipodato, const std::string& Condicion,
                          bool SoloLectura) {
    auto& db = database::gDBPrincipal();
    bool encontrado = false;
    std::string sql;
    ado::Recordset propio;

    // Order matters: the statement is built, its synonyms are resolved, and only then is a
    // recordset opened on it. encontrado stays false unless the Bof step runs.
    std::vector<vb::Step> pasos{
        [&] { sql = Sentencia(Tabla, ValorBuscado, Campo, Tipodato, Condicion); },
        [&] { sql = db.SS_TSinonimos(sql); },
    };
    if (LRCS) {
        pasos.push_back([&] {
            // ADO refuses to open a recordset that is already open, so one left open by an earlier
            // call is closed first.
            if (LRCS->State() != ado::adStateClosed) LRCS->Close();
        });
        pasos.push_back([&] {
            // When not read-only, the cursor and lock types the caller set on the recordset
            // beforehand are used.
            if (SoloLectura)
                LRCS->Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
            else
                LRCS->Open(sql, db.gCnn, LRCS->GetCursorType(), LRCS->GetLockType(), -1);
        });
        // Right after opening, Bof is true only when there are no rows.
        pasos.push_back([&] { encontrado = !LRCS->Bof(); });
    } else {
        pasos.push_back([&] { propio.Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); });
        pasos.push_back([&] { encontrado = !propio.Bof(); });
        pasos.push_back([&] { propio.Close(); });
    }
    vb::RunSteps(pasos, [](const vb::ErrObject& e) {
        return platform::ui::MsgBox(e.Description, platform::ui::vbCritical + platform::ui::vbAbortRetryIgnore,
                                    "Aviso al Operador");
    });
    // The own recordset may still be open if the operator's answer left the steps before its
    // Close.
    if (!LRCS) {
        try {
            if (propio.State() != ado::adStateClosed) propio.Close();
        } catch (...) {
            vb::RethrowIfUnwind();
        }
    }
    return encontrado;
}

void RecuperaColorDB(QWidget* /*Formulario*/, const std::string& /*OtrosParametros*/) {}

}  // namespace session
