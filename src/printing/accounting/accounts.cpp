/*
 * Reads the set-up accounts from TA_CUENTASIVA and checks accounts of ma_cuentas against a payment
 * means. The cheque, card, bank, DB and DC checks only choose arguments for two helpers, which
 * differ in which code they try first; both find the row through BuscaPor, copy its columns while
 * the recordset is open, then close it. CuentaIVADF works differently: it is a list of steps
 * sharing one recordset and one flag, with TratamientoErrores answering for failures. The checks
 * trap nothing, so a database error there goes to the caller.
 */
#include "printing/accounting/accounts.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "database/db_dll.h"
#include "lookup/account_exists.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "platform/util/text.h"

namespace printing {
namespace {


// The trimmed, null-safe text of a column of the current row.
std::string Columna(ado::Recordset& rs, const char* nombre) {
    return platform::text::Trim(platform::suite::gUtilGeneral().ValorNoNulo(rs(nombre)).AsText());
}

bool EsUnoDe(const std::string& valor, std::initializer_list<std::string_view> aceptados) {
    return platform::text::IEqualsAny(valor, aceptados);
}

// The account whose `columna` equals the code, left open on its row.
bool BuscaPor(const char* columna, const std::string& codigo, ado::Recordset& rs) {
    // The code is trimmed here, whereas some callers test it for emptiness untrimmed; a code of
    // blanks can therefore still choose the column searched.
    return database::gDBPrincipal().ExisteEnTabla("ma_cuentas", platform::text::Trim(codigo), columna, &rs, 8, {}, true);
}

// The first choice when filled, else the fallback.
std::string Primero(const std::string& elegido, const std::string& sustituto) {
    // Values coming from Columna are already trimmed, so a column holding only blanks counts as
    // not filled.
    return elegido.empty() ? sustituto : elegido;
}

// The CH / TJ checks: exact code, else optional code.
bool PorExactoUOpcional(const std::string& opcional, std::string& descripcion, const std::string& exacto,
                        const char* medio) {
    ado::Recordset rs;
    bool encontrada;
    // The exact code decides alone once it is not empty: if no account has it, the optional code
    // is not tried as a second chance.
    if (!exacto.empty()) encontrada = BuscaPor("Codigo", exacto, rs);
    else if (platform::text::Trim(opcional).empty()) return false;
    else encontrada = BuscaPor("CodigoOpcional", opcional, rs);
    if (!encontrada) return false;
    // Set before the payment means is compared, so a false result can still come with the
    // description of the account that was found. When no account is found, the caller's text is
    // left as it was.
    descripcion = Columna(rs, "Descripcion");
    const bool ok = EsUnoDe(Columna(rs, "MedioDePago"), {medio});
    rs.Close();
    return ok;
}

// The BC / DB / DC checks: optional code, else code.
bool PorOpcionalOCodigo(const std::string& opcional, std::string& codigo, std::string& descripcion,
                        bool blancoEsFalso, const char* medio, const char* vista) {
    ado::Recordset rs;
    bool encontrada;
    // As in the exact-code helper, this picks one column and does not fall back: an optional code
    // that matches nothing gives false even when codigo would match.
    if (!opcional.empty()) encontrada = BuscaPor("CodigoOpcional", opcional, rs);
    else if (blancoEsFalso && platform::text::Trim(codigo).empty()) return false;
    else encontrada = BuscaPor("Codigo", codigo, rs);
    if (!encontrada) return false;
    descripcion = Columna(rs, "Descripcion");
    // The caller's code is replaced by the row's own, which is how a search by optional code hands
    // back the real one. It happens before the checks below, so it also applies when they fail.
    codigo = Columna(rs, "codigo");
    bool ok = EsUnoDe(Columna(rs, "MedioDePago"), {medio});
    // A null vista means the account's TipoVista does not matter and is not read.
    if (vista) ok = ok && EsUnoDe(Columna(rs, "TipoVista"), {vista});
    rs.Close();
    return ok;
}

}  // namespace

void CuentaIVADF(std::string& CuentaIVA, std::string& CuentaRETIB, std::string& CuentaRETGAN,
                 std::string& CuentaDescuento, bool Cobranza) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    // Set by the second step and read by the later ones, so that step has to stay ahead of them.
    bool sinFila = false;
    const char* p = Cobranza ? "CB_" : "PG_";
    const auto col = [&](const std::string& nombre) { return Columna(rs, nombre.c_str()); };
    const std::string claveDescuento = Cobranza ? "CuentaDesCuentosOtorgados" : "CuentaDesCuentosObtenidos";
    // Each account has its own step, so an error the operator passes over loses only that account,
    // and a retry repeats only that read. Merging steps would widen both.
    vb::RunSteps(
        {
            [&] { db.AbrirRecordset("SELECT * FROM TA_CUENTASIVA with(nolock)  ", rs, std::nullopt, 0, 1); },
            [&] {
                // The state is tested first so that Eof is not asked of a recordset that did not
                // open, as can happen when an error in the first step is passed over.
                sinFila = rs.State() != ado::adStateOpen || rs.Eof();
                if (!sinFila) return;
                CuentaIVA.clear();
                CuentaRETGAN.clear();
                CuentaRETIB.clear();
            },
            [&] {
                if (sinFila) CuentaDescuento = session::Cfg(claveDescuento);
            },
            [&] {
                // For receipts this reads CB_RETIVA and for payments PG_RETIVA, with CFI_RETPERC
                // as the fallback of both. The two columns are read before Primero chooses, so
                // both must exist in the table.
                if (!sinFila) CuentaIVA = Primero(col(std::string(p) + "RETIVA"), col("CFI_RETPERC"));
            },
            [&] {
                if (!sinFila) CuentaRETGAN = Primero(col(std::string(p) + "RETGAN"), col("CFI_RETIGAN"));
            },
            [&] {
                if (!sinFila) CuentaRETIB = Primero(col(std::string(p) + "RETIB"), col("CFI_RETIBTOS"));
            },
            [&] {
                if (sinFila) return;
                CuentaDescuento = col(std::string(p) + "DESCUENTO");
                // The discount has no CFI_ column; its fallback is the same configuration key that
                // serves when the table has no row.
                if (CuentaDescuento.empty()) CuentaDescuento = session::Cfg(claveDescuento);
            },
            [&] { db.CierraRecordset(rs); },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "CuentaIVADF"); });
}

bool ValidaCuentaEfectivoRetencion(const std::string& Codigo, std::string& Descripcion,
                                   const std::string& CodigoExacto) {
    Descripcion.clear();
    ado::Recordset rs;
    bool encontrada;
    if (!CodigoExacto.empty()) {
        encontrada = BuscaPor("Codigo", CodigoExacto, rs);
    } else if (platform::text::Trim(Codigo).empty()) {
        return false;
    } else {
        // The lookup works on a local trimmed copy, so the caller's Codigo stays as passed.
        std::string copia = platform::text::Trim(Codigo);
        bool porOpcional = true;
        encontrada = lookup::ExisteCuenta(copia, rs, true, porOpcional);
    }
    if (!encontrada) return false;
    Descripcion = Columna(rs, "Descripcion");
    const bool ok = EsUnoDe(Columna(rs, "MedioDePago"), {"EF", "RI", "RG", "RB", "RO"});
    rs.Close();
    return ok;
}

bool ValidaCuentaCheques(const std::string& CodigoOpcional, std::string& Descripcion,
                         const std::string& CodigoExacto) {
    return PorExactoUOpcional(CodigoOpcional, Descripcion, CodigoExacto, "CH");
}

bool ValidaCuentaTarjeta(const std::string& CodigoOpcional, std::string& Descripcion,
                         const std::string& CodigoExacto) {
    return PorExactoUOpcional(CodigoOpcional, Descripcion, CodigoExacto, "TJ");
}

bool ValidaCuentaBancariaCheques(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion) {
    // Shares the payment means CH with ValidaCuentaCheques; the BC view is what narrows it to bank
    // accounts.
    return PorOpcionalOCodigo(CodigoOpcional, Codigo, Descripcion, true, "CH", "BC");
}

bool ValidaCuentaMedioDB(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion) {
    return PorOpcionalOCodigo(CodigoOpcional, Codigo, Descripcion, true, "DB", nullptr);
}

bool ValidaCuentaMedioDC(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion) {
    return PorOpcionalOCodigo(CodigoOpcional, Codigo, Descripcion, false, "DC", nullptr);
}

}  // namespace printing
