/*
 * Looks up accounts by typed code and hands the row back in a recordset. Both lookups are lists of
 * steps run in order by vb::RunSteps. The steps share the local recordset and the found flag by
 * reference, so each later step first tests what the earlier ones left. Each search goes through
 * Abre, which starts from a new recordset, so only the last search's result reaches the caller.
 */
#include "lookup/account_exists.h"

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/session_config.h"

namespace lookup {
namespace {

using database::gDBPrincipal;

using platform::text::IEquals;
using platform::text::Trim;

// True only when the statement opened and gave at least one row. An opened but empty result stays
// in rs with false returned.
bool Abre(const std::string& sql, ado::Recordset& rs, bool soloLectura) {
    auto& db = database::gDBPrincipal();
    // Drops the previous search's result, so a statement that does not open cannot be taken for a
    // find on the earlier row.
    rs = ado::Recordset();
    if (soloLectura) db.AbrirRecordset(sql, rs, std::nullopt, ado::adOpenForwardOnly, ado::adLockReadOnly);
    else db.AbrirRecordset(sql, rs, std::nullopt, ado::adOpenDynamic, ado::adLockOptimistic);
    // State is tested first because ADO raises an error when Eof is read on a closed recordset.
    return rs.State() == ado::adStateOpen && !rs.Eof();
}

// Needs a current row, so it is called only after Abre has returned true.
std::string CodigoDe(ado::Recordset& rs) { return platform::suite::gUtilGeneral().ValorNoNulo(rs("codigo")).AsText(); }

}  // namespace

bool ExisteCuenta(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional) {
    bool encontrada = false;
    ado::Recordset rs;
    // Both builders read Codigo when called, not here. Codigo changes only on a find, so the
    // second search still uses the code as given.
    const auto porCodigo = [&] { return "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  " + gDBPrincipal().SQLTexto(Codigo); };
    const auto porOpcional = [&] {
        return "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  " + gDBPrincipal().SQLTexto(Codigo);
    };
    vb::RunSteps(
        {
            [&] {
                encontrada = Abre(PorCodigoOpcional ? porOpcional() : porCodigo(), rs, SoloLectura);
                if (encontrada) Codigo = CodigoDe(rs);
            },
            [&] {
                if (encontrada) return;
                if (PorCodigoOpcional) {
                    // A find by main code leaves Codigo as typed; only the optional-code search
                    // below has to replace it.
                    encontrada = Abre(porCodigo(), rs, SoloLectura);
                } else if (Abre(porOpcional(), rs, SoloLectura)) {
                    encontrada = true;
                    PorCodigoOpcional = true;
                    Codigo = CodigoDe(rs);
                }
            },
        },
        [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "ExisteCuenta"); });
    Rs = rs;
    return encontrada;
}

bool ExisteCuenta(std::string& Codigo, bool SoloLectura, bool& PorCodigoOpcional) {
    ado::Recordset rs;
    const bool r = ExisteCuenta(Codigo, rs, SoloLectura, PorCodigoOpcional);
    // The row serves only for the test here, so its recordset is closed before returning.
    if (rs.State() == ado::adStateOpen) rs.Close();
    return r;
}

bool ExisteCliPro(const std::string& TablaCuentas, std::string& CodigoCuenta, ado::Recordset* RegistroCuenta,
                  bool SoloLectura, long Sucursal) {
    bool encontrada = false;
    ado::Recordset rs;
    std::string tabla = Trim(TablaCuentas);
    const std::string codigo = Trim(CodigoCuenta);
    auto& db = database::gDBPrincipal();
    // The table name goes into the statements without quotes, so it has to pass this test first,
    // even for a branch search that does not use it.
    if (!database::lookups::EsNombreSQL(tabla)) {
        if (RegistroCuenta) *RegistroCuenta = rs;
        return false;
    }
    bool listo = false;
    vb::RunSteps(
        {
            [&] {
                if (Sucursal <= 0) return;
                // Set before the search, so the later steps stay out even when the branch search
                // finds nothing or fails.
                listo = true;
                encontrada = Abre("SELECT * FROM ma_cuentassuc  with(nolock)  WHERE CODIGO = " + gDBPrincipal().SQLTexto(codigo) +
                                      " and SUCURSAL = " + std::to_string(Sucursal),
                                  rs, SoloLectura);
            },
            [&] {
                if (listo) return;
                // The changed name also holds for the steps below.
                if (IEquals(tabla, "MA_CUENTASSUC")) tabla = "MA_CUENTAS";
                encontrada =
                    Abre("SELECT * FROM " + tabla + "  with (nolock)  WHERE CODIGO = " + gDBPrincipal().SQLTexto(codigo), rs, SoloLectura);
            },
            [&] {
                if (listo || encontrada) return;
                // The code must be longer than the prefix: with a title beginning 112, code 112
                // stops here and 1120 goes on. A title shorter than 3 characters matches no code.
                if (codigo.size() <= 3 || !IEquals(tabla, "vt_clientes")) return;
                if (!IEquals(codigo.substr(0, 3), session::gTituloClientes.substr(0, 3))) return;
                if (!Abre("SELECT * FROM MA_CUENTAS with(nolock)   WHERE CODIGO = " + gDBPrincipal().SQLTexto(codigo), rs, SoloLectura))
                    return;
                // The view type goes to the account just found, by the code searched.
                db.EjecutaConsultaSQL("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = " + gDBPrincipal().SQLTexto(codigo) + " ");
                if (db.UltimaSentenciaFallo() || !db.gCnn.GetErrors().empty()) {
                    // Takes the MA_CUENTAS row out of rs, so it is not handed over as a find. The
                    // optional-code step still runs.
                    rs = ado::Recordset();
                    return;
                }
                encontrada =
                    Abre("SELECT * FROM " + tabla + " with(nolock)   WHERE CODIGO = " + gDBPrincipal().SQLTexto(codigo), rs, SoloLectura);
            },
            [&] {
                if (listo || encontrada) return;
                if (Abre("SELECT * FROM " + tabla + " with(nolock)   WHERE CODIGOOPCIONAL = " + gDBPrincipal().SQLTexto(codigo), rs,
                         SoloLectura)) {
                    encontrada = true;
                    CodigoCuenta = CodigoDe(rs);
                }
            },
        },
        [](const vb::ErrObject& e) { return session::RegistraError(e, 18, "ExisteCliPro"); });
    if (RegistroCuenta) *RegistroCuenta = rs;
    else if (rs.State() == ado::adStateOpen) rs.Close();
    return encontrada;
}

}  // namespace lookup
