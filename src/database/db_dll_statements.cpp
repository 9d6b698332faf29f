// DB_Dll: statements and queries. Every text passes the "@Admin_" removal and,
// for users who are not administrators, the confidential-table synonyms before
// it reaches the server; a lost link is restored here for statements and
// through ConexionPerdida for queries.

#include <initializer_list>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/vb/resume.h"
#include "database/session_values.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/program_end.h"
#include "platform/util/text.h"

namespace database {

using namespace platform::text;
namespace ui = platform::ui;

namespace {

constexpr const char* kPrefijoAdmin = "@Admin_";

std::string SinPrefijoAdmin(std::string_view texto) { return IReplace(texto, kPrefijoAdmin, ""); }

// Inserts "SS_" before a table name where it stands between the given
// characters: ( before, after ) pairs.
std::string Sinonimo(std::string texto, std::string_view tabla, std::string_view reemplazo,
                     const std::vector<std::pair<char, char>>& patrones) {
    // Most statements name none of these tables: one search settles them.
    if (IFind(texto, tabla) == std::string_view::npos) return texto;
    for (auto [antes, despues] : patrones) {
        std::string buscado = std::string(1, antes) + std::string(tabla) + std::string(1, despues);
        std::string nuevo = std::string(1, antes) + std::string(reemplazo) + std::string(1, despues);
        texto = IReplace(texto, buscado, nuevo);
    }
    return texto;
}

// Whether the text names one of the confidential tables or holds the
// administration prefix (each has an underscore, found by one pass): a text
// that does not passes SS_TSinonimos unchanged.
bool NombraConfidencialOPrefijo(std::string_view texto) {
    // Each name with the place of its first underscore.
    static constexpr std::pair<std::string_view, size_t> kNombres[] = {
        {"MA_CUENTAS", 2},      {"V_TA_DEPOSITO", 1},   {"MV_ASIENTOS", 2}, {"V_TA_FAMILIAS", 1},
        {"V_TA_CAJAS", 1},      {"AC_CUENTASDIARIO", 2}, {"@ADMIN_", 6},
    };
    for (size_t p = texto.find('_'); p != std::string_view::npos; p = texto.find('_', p + 1))
        for (const auto& [nombre, guion] : kNombres)
            if (p >= guion && IStartsWith(texto.substr(p - guion), nombre)) return true;
    return false;
}

const std::vector<std::pair<char, char>>& PatronesEstandar() {
    static const std::vector<std::pair<char, char>> p = {{' ', ' '}, {'(', ' '}, {' ', '.'}, {'(', '.'}, {',', '.'}};
    return p;
}

// Stand-in for a caller's optional affected-rows argument.
long& CuentaLocal(long* afectados, long& local) { return afectados ? *afectados : local; }

}  // namespace

std::string DB_Dll::SS_TSinonimos(const std::string& sql) const {
    if (!NombraConfidencialOPrefijo(sql)) return sql;
    if (gEsAdmin) return SinPrefijoAdmin(sql);
    if (IContains(sql, "MV_ASIENTOS") && !gConfidencialidad()) return SinPrefijoAdmin(sql);

    const auto& estandar = PatronesEstandar();
    std::string t = sql;

    auto cuentas = estandar;
    cuentas.emplace_back('{', '.');
    t = Sinonimo(t, "MA_CUENTAS", "SS_MA_CUENTAS", cuentas);
    if (IContains(t, "@admin_")) {
        // A query on the administration database reads the accounts table itself.
        t = IReplace(t, "@Admin_MA_CUENTAS", "MA_CUENTAS");
        t = IReplace(t, "SS_MA_CUENTAS", "MA_CUENTAS");
    }

    const std::string& exe = NombreEjecutable();
    if (!IEquals(exe, "Tarnevo") && !IEquals(exe, "Ivarsol"))
        t = Sinonimo(t, "V_TA_DEPOSITO", "SS_V_TA_DEPOSITO", estandar);
    t = Sinonimo(t, "MV_ASIENTOS", "SS_MV_ASIENTOS", estandar);
    if (!IEquals(exe, "Gorlindo") && !IEquals(exe, "Wexilo"))
        t = Sinonimo(t, "V_TA_FAMILIAS", "SS_V_TA_FAMILIAS", estandar);
    t = Sinonimo(t, "V_TA_CAJAS", "SS_V_TA_CAJAS", estandar);
    t = Sinonimo(t, "AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO", estandar);
    t = Sinonimo(t, "AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO", estandar);

    return SinPrefijoAdmin(t);
}

std::string DB_Dll::LimpiarSentencia(std::string& sentencia) const {
    if (IContains(sentencia, "SET NOCOUNT") || IContains(sentencia, "IF NOT EXIST")) sentencia.clear();
    return sentencia;
}

// Plain statements only lose the "@Admin_" prefix; create-and-drop scripts
// without DELETE and without the prefix get the synonyms.
std::string DB_Dll::PreparaSentencia(const std::string& s) const {
    if (!(IContains(s, "CREATE") && IContains(s, "DROP"))) return SinPrefijoAdmin(s);
    if (IContains(s, "DELETE")) return IContains(s, "@ADMIN_") ? SinPrefijoAdmin(s) : s;
    if (IContains(s, "@ADMIN_")) return SinPrefijoAdmin(s);
    return SS_TSinonimos(s);
}

void DB_Dll::EjecutaSentencia(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS, bool remota) {
    long local = 0;
    long& afectados = CuentaLocal(RecordsAffected, local);
    if (IContains(gCnn.ConnectionString(), "ORACLE")) {
        EjecutarLoteOracle(SentenciaSQL, afectados);
    } else if (!LRCS) {
        gCnn.Execute(SentenciaSQL, &afectados, -1);
    } else {
        *LRCS = gCnn.Execute(SentenciaSQL, &afectados, -1);
    }
    // A truncation warning left on the main (remote) connection is dropped.
    ado::Errors& errores = (remota ? gDBRemota() : gDBPrincipal()).gCnn.GetErrors();
    if ((errores.Count() == 1 || errores.Count() == 2) && !IContains(SentenciaSQL, "TRANS") &&
        errores[0].nativeError == 8152)
        errores.Clear();
}

namespace {

constexpr long kEnlacePerdido = 11;  // native error of a broken link to the server

bool EnlacePerdido(const ado::Connection& cnn) {
    const ado::Errors& errores = cnn.GetErrors();
    if (errores.Count() > 0 && errores[0].nativeError == kEnlacePerdido) return true;
    const ado::Backend* be = cnn.backend();
    return be && !be->Alive();
}

}  // namespace

bool DB_Dll::ReconectaParaRepetir(int& intentos) {
    if (ReintentaConectar()) {
        if (++intentos >= 3) return false;
        gCnn.GetErrors().Clear();  // the entries of the broken attempt
        return true;
    }
    for (;;) {
        if (ReintentaConectar()) break;
        if (++intentos < 3) continue;
        if (SinMensajes) return false;
        DB_Dll& principal = gDBPrincipal();
        const std::string texto = "\r\n\r\n\r\nSe perdio la conexion con la base de datos " + principal.gDBName +
                                  "\r\n Servidor " + principal.gServidor +
                                  "\r\n\r\nElija SI para reintentar conectarse\r\n"
                                  "Elija NO para cerrar la aplicacion\r\n\r\n\r\n";
        for (;;) {
            if (ui::MsgBox(texto, ui::vbYesNo + ui::vbCritical, "AVISO AL OPERADOR") != ui::vbYes)
                platform::EndProgram(0);
            if (ReintentaConectar()) break;
        }
        break;
    }
    gCnn.GetErrors().Clear();
    return true;
}

void DB_Dll::EjecutaConsultaSQL(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
    SentenciaSQL = PreparaSentencia(SentenciaSQL);

    int intentos = 0;  // reconnections of this call
    for (;;) {
        // Taken before the statement runs: inside a transaction a failed
        // statement is never run again on a fresh connection.
        const bool enTransaccion = gCnn.InTransaction();
        try {
            EjecutaSentencia(SentenciaSQL, RecordsAffected, LRCS, false);
            ultimaFallo_ = false;
            return;
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        ultimaFallo_ = true;

        ado::Errors& errores = gDBPrincipal().gCnn.GetErrors();
        if (errores.Count() == 0) return;
        const long nativo = errores[0].nativeError;

        if (nativo == kEnlacePerdido) {
            // The caller's transaction went with the link: it rolls back.
            if (enTransaccion) return;
            if (gCnn.InTransaction()) {
                // The statement opened a transaction of its own (an Oracle batch
                // has consumed its text up to the failure): what ran of it is
                // not run again. The dead connection, which still holds that
                // transaction, is replaced; the entries stay for the caller.
                const ado::Errors guardados = gCnn.GetErrors();
                ReintentaConectar();
                gCnn.GetErrors() = guardados;
                return;
            }
            // The link broke outside a transaction: restore it and run the statement again.
            if (!ReconectaParaRepetir(intentos)) return;
            continue;
        }

        if (nativo == 8152 && !IContains(SentenciaSQL, "TRANS")) {
            // Truncation: the entries go, the statement still counts as failed
            // (UltimaSentenciaFallo). A transaction's statement keeps them.
            errores.Clear();
            return;
        }
        return;  // the entries stay for the caller
    }
}

void DB_Dll::IniciaTransaccion() {
    int intentos = 0;
    for (;;) {
        try {
            gCnn.BeginTrans();
            return;
        } catch (...) {
            vb::RethrowIfUnwind();
            // No transaction is open yet: a broken link may be restored.
            if (!EnlacePerdido(gCnn) || gCnn.InTransaction()) throw;
            const ado::Errors guardados = gCnn.GetErrors();
            if (!ReconectaParaRepetir(intentos)) {
                gCnn.GetErrors() = guardados;
                throw;
            }
        }
    }
}

void DB_Dll::DeshaceTransaccion() {
    const ado::Errors guardados = gCnn.GetErrors();
    bool deshecha = true;
    try {
        if (gCnn.InTransaction()) gCnn.RollbackTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        deshecha = false;
    }
    const ado::Backend* be = gCnn.backend();
    if (!deshecha || (be && !be->Alive())) {
        // Closing drops whatever the dead connection still held open.
        ReintentaConectar();
    }
    gCnn.GetErrors() = guardados;
}

void DB_Dll::EjecutaConsultaSQL(const std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
    std::string copia = SentenciaSQL;
    EjecutaConsultaSQL(copia, RecordsAffected, LRCS);
}

void DB_Dll::EjecutaConsultaRSQL(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS) {
    SentenciaSQL = PreparaSentencia(SentenciaSQL);
    try {
        if (!IContains(gCnn.ConnectionString(), "ORACLE") && !AsegurarConexion()) {
            ultimaFallo_ = true;
            if (!SinMensajes)
                ui::MsgBox("No hay conexion con el servidor. Intenta de nuevo en unos segundos.",
                           ui::vbOKOnly + ui::vbExclamation, {});
            return;
        }
        EjecutaSentencia(SentenciaSQL, RecordsAffected, LRCS, true);
        ultimaFallo_ = false;
    } catch (...) {
        vb::RethrowIfUnwind();
        ultimaFallo_ = true;
        ado::Errors& errores = gDBRemota().gCnn.GetErrors();
        if (errores.Count() > 0 && !IContains(SentenciaSQL, "TRANS") && errores[0].nativeError == 8152)
            errores.Clear();
    }
}

void DB_Dll::AbrirRecordset(std::string& SentenciaSQL, ado::Recordset& LRCS,
                            const std::optional<ado::Connection>& Conexionactiva, long CursorType, long LockType,
                            long Options, bool ConvOracle) {
    AbreRecordset(SentenciaSQL, LRCS, Conexionactiva, CursorType, LockType, Options, ConvOracle, false);
}

void DB_Dll::AbrirRecordsetAdelante(std::string& SentenciaSQL, ado::Recordset& LRCS,
                                    const std::optional<ado::Connection>& Conexionactiva) {
    AbreRecordset(SentenciaSQL, LRCS, Conexionactiva, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true, true);
}

void DB_Dll::AbrirRecordsetAdelante(const std::string& SentenciaSQL, ado::Recordset& LRCS,
                                    const std::optional<ado::Connection>& Conexionactiva) {
    std::string copia = SentenciaSQL;
    AbrirRecordsetAdelante(copia, LRCS, Conexionactiva);
}

void DB_Dll::AbreRecordset(std::string& SentenciaSQL, ado::Recordset& LRCS,
                           const std::optional<ado::Connection>& Conexionactiva, long CursorType, long LockType,
                           long Options, bool ConvOracle, bool adelante) {
    if (LRCS.IsNothing()) LRCS = ado::Recordset();  // as a variable declared "As New"
    const std::initializer_list<vb::Step> pasos = {
        [&] {
            CierraRecordset(LRCS);
            if (!adelante) LRCS.SetCursorLocation(ado::adUseClient);
        },
        [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
        [&] {
            if (!AsegurarConexion())
                throw vb::Error(ado::hr::kNoConnection, "No hay conexion con la base de datos.",
                                NombreEjecutable());
        },
        [&] {
            const ado::Connection conexion = Conexionactiva ? *Conexionactiva : gCnn;
            const std::string cadena = gCnn.ConnectionString();
            const size_t oracle = IFind(cadena, "ORACLE");
            const bool traducir = ConvOracle && oracle != std::string::npos && oracle > 0;
            const std::string fuente = traducir ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
            if (adelante) LRCS.OpenStreaming(fuente, conexion);
            else LRCS.Open(fuente, conexion, CursorType, LockType, Options);
        },
        [&] { platform::ui::DejaCorrerEventosCadaTanto(); },
    };
    vb::RunSteps(pasos, [&](const vb::ErrObject& e) -> int {
        const long r = ConexionPerdida(e.Number, contadorAbrirRecordset_, "AbrirRecordset");
        if (r == 1) return vb::kAnswerRetry;
        if (r == 2) platform::EndProgram(0);
        if (SinMensajes) return 0;
        return DialogoErrorUtil(e, "AbrirRecordset");
    });
}

void DB_Dll::AbrirRecordset(const std::string& SentenciaSQL, ado::Recordset& LRCS,
                            const std::optional<ado::Connection>& Conexionactiva, long CursorType, long LockType,
                            long Options, bool ConvOracle) {
    std::string copia = SentenciaSQL;
    AbrirRecordset(copia, LRCS, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp) {
    vb::RunSteps({[&] {
                     if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
                 }},
                 [&](const vb::ErrObject& e) -> int {
                     if (e.Number == ado::hr::kNotAllowed) {
                         // A pending edit: drop it and close.
                         try {
                             LrcsTemp.CancelUpdate();
                         } catch (...) {
                             vb::RethrowIfUnwind();
                         }
                         try {
                             if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
                         } catch (...) {
                             vb::RethrowIfUnwind();
                         }
                         return 0;
                     }
                     return TratamientoErrores(e, {}, ado::Value("CierraRecordset"));
                 });
}

}  // namespace database
