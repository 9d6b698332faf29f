/*
 * Reads and writes keyed settings in the configuration table of the main database and in that of
 * the statistics database. A main read through Cfg tries the cache, which only certain programs
 * use, then the values held while a ConfiguracionRetenida lives, and last the database. The
 * readers share LeerClave and the writers share EscribirClave, differing in their row conditions,
 * trimming and error answers. GrabaDfg drops remembered values after writing, so later reads see
 * the change; the statistics routines keep nothing in memory.
 */
#include "session/config_store.h"

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "session/audit.h"
#include "session/error_reporter.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;

// Blank until DefaultTabla fills it in. A name already set is kept, and it is part of the cache
// key.
std::string gTablaConfiguracion;
// Maps the key of ClaveCacheConfiguracion to the pair of value and auxiliary value; null until
// first used.
std::unique_ptr<CacheConfiguracion> gCacheConfiguracion;
// True only after a preload has read the whole table. Single entries may be cached while it is
// still false.
bool gCacheConfiguracionCargada = false;

namespace {

constexpr const char* kTablaPorDefecto = "TA_CONFIGURACION";

void DefaultTabla() {
    if (Trim(gTablaConfiguracion).empty()) gTablaConfiguracion = kTablaPorDefecto;
}

// The values held while a ConfiguracionRetenida lives: read statement ->
// {VALOR, VALORAUX} as Cfg returned them.
int gRetenciones = 0;
// The full statement is the key, so the same setting read from another table or group is held
// apart.
CacheConfiguracion gRetenidas;

// DATOS acts as the general group: Cfg and GrabaDfg add no group condition for it, so a row with
// the key matches whatever its group.
bool EsGrupoDatos(const std::string& grupo) { return UCase(grupo) == "DATOS"; }

// The read statement of Cfg, CfgAux and CfgBV on `tabla`; callers append their
// group or value condition.
std::string SentenciaLectura(const database::DB_Dll& db, const std::string& tabla, const std::string& clave) {
    return "SELECT VALOR, valoraux FROM " + tabla + " with(nolock)  WHERE CLAVE = " + db.SQLTexto(Trim(clave));
}

// Keys of dates run their statement in upper case.
void ReglaFechas(const std::string& clave, std::string& sentencia) {
    std::string c = UCase(Trim(clave));
    // The whole statement is converted, including any group or value condition the caller has
    // already appended.
    if (c == "[FECHA DESDE]" || c == "[FECHA HASTA]") sentencia = UCase(sentencia);
}

void CerrarSinErrores(ado::Recordset& rs) {
    vb::ResumeNext([&] {
        if (!rs.IsNothing() && rs.State() != ado::adStateClosed) rs.Close();
    });
}

// The handler of Cfg and CfgAux: only Ignore goes on; any other answer,
// Retry included, leaves the routine. While the main database shows no boxes
// (a transaction is open) the routine leaves without asking: the caller sees
// the failed read and tells it after the rollback.
vb::ErrorHandler SoloIgnorar(const char* rutina) {
    return [rutina](const vb::ErrObject& e) {
        // 3 is the Abort answer, given here without opening a box.
        if (database::gDBPrincipal().SinMensajes) return 3;
        int respuesta = RegistraError(e, 18, rutina);
        return respuesta == vb::kAnswerIgnore ? respuesta : 3;
    };
}

// The common body of Cfg, CfgAux and CfgBV: runs the read statement on `db`
// and takes the value (leerValor) or only the auxiliary column `campoAux`.
// `dejada`: an error answer left the routine (the value is then empty).
struct Lectura {
    std::string valor;
    bool dejada = false;
};

Lectura LeerClave(database::DB_Dll& db, std::string sentencia, const std::string& clave, const char* campoAux,
                  std::string* valorAux, bool leerValor, const vb::ErrorHandler& manejador) {
    Lectura r;
    ado::Recordset rs;
    bool sinFila = false;
    ReglaFechas(clave, sentencia);
    std::vector<vb::Step> pasos{
        [&] { db.AbrirRecordset(sentencia, rs, std::nullopt, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
        [&] {
            if (rs.Eof()) {
                sinFila = true;
                // A key without a row reads as one blank, not as an empty text, so callers must
                // trim before testing for empty. An existing row with a null value gives an empty
                // text.
                r.valor = " ";
                if (valorAux) valorAux->clear();
            } else if (leerValor) {
                r.valor = database::TextoNoNulo(rs("Valor"));
            }
        },
        [&] {
            // Without a row there is no current record, and reading a field would raise.
            if (sinFila) return;
            std::string aux = database::TextoNoNulo(rs(campoAux));
            if (leerValor) {
                if (valorAux) *valorAux = aux;
            } else {
                // For CfgAux the auxiliary column is itself the result.
                r.valor = aux;
            }
        },
        [&] { db.CierraRecordset(rs); },
    };
    auto fin = vb::RunSteps(pasos, manejador);
    // The steps were left early, so the closing step may not have run. The value is cleared too:
    // one read before the auxiliary column failed must not pass as a complete answer.
    if (!fin.completed) {
        CerrarSinErrores(rs);
        r.valor.clear();
        r.dejada = true;
    }
    return r;
}

// GrabaDfg and GrabaCfgBV: every step attempted, a failing one skipped.
void EscribirClave(database::DB_Dll& db, const std::string& sentencia, const std::string& Clave,
                   const ado::Value& Valor, const std::string& ValorAux, bool PoliticaNegocio,
                   const std::string& Grupo, bool Recortar, bool RecortarAux, bool Borrar) {
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    // Set once the row is deleted. The field and Update steps then do nothing, since there is no
    // longer a row to write to.
    bool borrada = false;
    std::string sql = sentencia;
    vb::RunStepsResumeNext({
        [&] { db.AbrirRecordset(sql, rs, db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1, true); },
        [&] {
            if (rs.Eof()) {
                rs.AddNew();
            } else if (Borrar) {
                rs.Delete();
                borrada = true;
            } else {
                // If several rows match, only the first is rewritten.
                rs.MoveFirst();
            }
        },
        [&] { if (!borrada) rs("Grupo") = util.ValorNoNulo(ado::Value(Grupo)); },
        [&] { if (!borrada) rs("Clave") = util.ValorNoNulo(ado::Value(UCase(Trim(Clave)))); },
        [&] {
            if (borrada) return;
            ado::Value v = Valor;
            // A null skips the trim and goes to ValorNoNulo as it is.
            if (Recortar && !v.IsNull()) v = ado::Value(Trim(v.ToString()));
            rs("Valor") = util.ValorNoNulo(v);
        },
        [&] { if (!borrada) rs("PoliticaNegocio") = util.ValorNoNulo(ado::Value(PoliticaNegocio)); },
        [&] {
            // An empty auxiliary value means leave the column alone, so an existing text cannot be
            // cleared this way.
            if (borrada || ValorAux.empty()) return;
            rs("ValorAux") = util.ValorNoNulo(ado::Value(RecortarAux ? Trim(ValorAux) : ValorAux));
        },
        [&] { if (!borrada) rs.Update(); },
        [&] { db.CierraRecordset(rs); },
    });
    // Covers the case where the closing step above failed and was skipped.
    CerrarSinErrores(rs);
}

}  // namespace

// ---- TA_CONFIGURACION of the main database ----

std::string Cfg(const std::string& Clave, std::string& ValorAux, const std::string& Grupo) {
    auto& db = database::gDBPrincipal();
    // With the database closed the answer is empty and ValorAux keeps what the caller had in it.
    if (!db.gOpenFlag) return {};
    DefaultTabla();

    std::string resultado;
    const bool conCache = UsaCacheConfiguracion();
    if (conCache && CfgCacheLeer(Clave, resultado, ValorAux, Grupo)) return resultado;

    std::string sentencia = SentenciaLectura(db, gTablaConfiguracion, Clave);
    if (!EsGrupoDatos(Grupo)) sentencia += " AND GRUPO =" + db.SQLTexto(Grupo);

    // Looked up only after the statement is complete, because its text is the key of the held
    // values.
    if (gRetenciones > 0) {
        auto it = gRetenidas.find(sentencia);
        if (it != gRetenidas.end()) {
            ValorAux = it->second[1];
            return it->second[0];
        }
    }

    Lectura l = LeerClave(db, sentencia, Clave, "ValorAux", &ValorAux, true, SoloIgnorar("Cfg"));
    // A failed read is neither cached nor held, so the next call tries the database again.
    if (l.dejada) return {};
    resultado = l.valor;

    // Done before storing, so the cached and held copies carry the default theme as well.
    if (UCase(Clave) == "THEME" && Trim(resultado).empty()) resultado = "1";
    // The blank of a missing key is stored too, which spares a query each time an absent setting
    // is asked for.
    if (conCache) CfgCacheGuardar(Clave, resultado, ValorAux, Grupo);
    if (gRetenciones > 0) gRetenidas[sentencia] = {resultado, ValorAux};
    return resultado;
}

std::string Cfg(const std::string& Clave, const std::string& Grupo) {
    std::string aux;
    return Cfg(Clave, aux, Grupo);
}

bool CfgSi(const std::string& Clave, const std::string& Grupo) { return ValorSi(Cfg(Clave, Grupo)); }

bool CfgNo(const std::string& Clave, const std::string& Grupo) { return ValorNo(Cfg(Clave, Grupo)); }

std::string CfgAux(const std::string& Clave, const std::string& Valor) {
    auto& db = database::gDBPrincipal();
    // This read goes straight to the database, past the cache and the held values, and has no
    // group condition.
    DefaultTabla();
    std::string sentencia = SentenciaLectura(db, gTablaConfiguracion, Clave);
    if (!Valor.empty()) sentencia += " AND VALOR = " + db.SQLTexto(Valor);
    Lectura l = LeerClave(db, sentencia, Clave, "Valoraux", nullptr, false, SoloIgnorar("CfgAux"));
    return l.valor;
}

void GrabaDfg(const std::string& Clave, const ado::Value& Valor, const std::string& ValorAux, bool PoliticaNegocio,
              const std::string& Grupo, bool Recortar, bool Borrar) {
    auto& db = database::gDBPrincipal();
    // The table name is used as it stands: CfgMasUsadas (or a Cfg) has set it.
    std::string sentencia =
        "SELECT * FROM " + gTablaConfiguracion + " with(nolock)  WHERE CLAVE = " + db.SQLTexto(Clave);
    if (!EsGrupoDatos(Grupo)) sentencia += " AND GRUPO = " + db.SQLTexto(Grupo);
    // Recortar is passed twice because here it governs the value and the auxiliary value alike.
    EscribirClave(db, sentencia, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, Recortar, Borrar);
    // The entry must go after the write, otherwise Cfg would keep answering the old value. Held
    // values are keyed by statement, so they are dropped together.
    CfgCacheQuitar(Clave, Grupo);
    gRetenidas.clear();
}

// ---- TA_CONFIGURACION of the statistics database ----

std::string CfgBV(const std::string& Clave, std::string& ValorAux) {
    auto& db = database::gDBAuxiliar();
    // Uses the default table name whatever gTablaConfiguracion holds, since that setting concerns
    // the main database.
    std::string sentencia = SentenciaLectura(db, kTablaPorDefecto, Clave);
    // Retry runs the failing step again here.
    vb::ErrorHandler manejador = [](const vb::ErrObject& e) { return RegistraError(e, 18, "CfgBV"); };
    Lectura l = LeerClave(db, sentencia, Clave, "ValorAux", &ValorAux, true, manejador);
    if (l.dejada) return {};
    if (UCase(Clave) == "THEME" && Trim(l.valor).empty()) return "1";
    return l.valor;
}

void GrabaCfgBV(const std::string& Clave, const ado::Value& Valor, const std::string& ValorAux, bool PoliticaNegocio,
                const std::string& Grupo, bool Recortar) {
    auto& db = database::gDBAuxiliar();
    // The key alone selects the row; the group is only written into it.
    std::string sentencia =
        std::string("SELECT * FROM ") + kTablaPorDefecto + " with(nolock)  WHERE CLAVE = " + db.SQLTexto(Clave);
    // Here the auxiliary value is trimmed whatever Recortar says, and an existing row is updated,
    // not deleted.
    EscribirClave(db, sentencia, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, true, false);
}

// ---- The cache ----

bool UsaCacheConfiguracion() {
    static const char* const kProgramas[] = {"Morlesca",    "FS_Morlesca",    "FS_MorlescaH", "MorlescaPDV",
                                             "MorlescaPDVG", "MorlescaPDVGEP", "Yelmarosh"};
    const std::string& nombre = database::NombreEjecutable();
    for (const char* p : kProgramas)
        if (IEquals(nombre, p)) return true;
    return false;
}

std::string ClaveCacheConfiguracion(const std::string& Clave, const std::string& Grupo) {
    DefaultTabla();
    // The three parts are trimmed and put in capitals, so table "TA_CONFIGURACION", group " datos"
    // and key "Theme " give "TA_CONFIGURACION|DATOS|THEME", and differences of case or outer
    // blanks reach the same entry.
    return UCase(Trim(gTablaConfiguracion)) + "|" + UCase(Trim(Grupo)) + "|" + UCase(Trim(Clave));
}

void CfgCacheCrear() {
    if (!gCacheConfiguracion) gCacheConfiguracion = std::make_unique<CacheConfiguracion>();
}

bool CfgCacheLeer(const std::string& Clave, std::string& Valor, std::string& ValorAux, const std::string& Grupo) {
    CfgCacheCrear();
    auto it = gCacheConfiguracion->find(ClaveCacheConfiguracion(Clave, Grupo));
    // On a miss both outputs stay untouched and Cfg goes on to the database.
    if (it == gCacheConfiguracion->end()) return false;
    Valor = it->second[0];
    ValorAux = it->second[1];
    return true;
}

void CfgCacheGuardar(const std::string& Clave, const std::string& Valor, const std::string& ValorAux,
                     const std::string& Grupo) {
    CfgCacheCrear();
    (*gCacheConfiguracion)[ClaveCacheConfiguracion(Clave, Grupo)] = {Valor, ValorAux};
}

void CfgCacheQuitar(const std::string& Clave, const std::string& Grupo) {
    if (!gCacheConfiguracion) return;
    // Removing one key leaves the loaded flag alone, since the next Cfg reads and stores it again.
    // A blank key empties the cache and resets the flag, so the next preload runs without Forzar.
    if (!Trim(Clave).empty()) {
        gCacheConfiguracion->erase(ClaveCacheConfiguracion(Clave, Grupo));
    } else {
        gCacheConfiguracion->clear();
        gCacheConfiguracionCargada = false;
    }
}

void CfgCachePrecargarConfiguracion(bool Forzar) {
    auto& db = database::gDBPrincipal();
    if (!UsaCacheConfiguracion() || !db.gOpenFlag) return;
    DefaultTabla();
    CfgCacheCrear();
    if (gCacheConfiguracionCargada && !Forzar) return;

    const float inicio = Timer();
    gCacheConfiguracion->clear();
    // Limit in bytes, as DATALENGTH counts them: a value of exactly 8000 is loaded, while one of
    // 8001 comes back as NULL with Excedido 1. A null column does not count as exceeding.
    const std::string n = "8000";
    std::string sentencia = "SELECT CLAVE, GRUPO,";
    sentencia += " CASE WHEN DATALENGTH(VALOR) > " + n + " THEN NULL ELSE VALOR END AS VALOR,";
    sentencia += " CASE WHEN DATALENGTH(VALORAUX) > " + n + " THEN NULL ELSE VALORAUX END AS VALORAUX,";
    sentencia += " CASE WHEN DATALENGTH(VALOR) > " + n + " OR DATALENGTH(VALORAUX) > " + n +
                 " THEN 1 ELSE 0 END AS Excedido,";
    sentencia += " DATALENGTH(VALOR) AS BytesValor, DATALENGTH(VALORAUX) AS BytesValorAux";
    sentencia += " FROM " + gTablaConfiguracion + " with(nolock)";

    ado::Recordset rs;
    long excedidas = 0;
    try {
        db.AbrirRecordset(sentencia, rs, std::nullopt, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        while (!rs.Eof()) {
            std::string clave = database::TextoNoNulo(rs("Clave"));
            std::string grupo = Trim(database::TextoNoNulo(rs("Grupo")));
            // Rows without a group are filed under DATOS, where a Cfg call for that group looks
            // them up.
            if (grupo.empty()) grupo = "DATOS";
            if (platform::suite::LecturaNumerica(database::TextoNoNulo(rs("Excedido"))) != 1) {
                CfgCacheGuardar(clave, database::TextoNoNulo(rs("Valor")), database::TextoNoNulo(rs("ValorAux")), grupo);
            } else {
                // An oversized setting is left out of the cache, so Cfg misses it there and reads
                // it in full from the database when it is needed.
                ++excedidas;
                LogRendimiento("CfgCachePrecargarConfiguracion clave excedida, no se cachea", inicio,
                               "Clave=" + clave + " Grupo=" + grupo + " BytesValor=" + database::TextoNoNulo(rs("BytesValor")) +
                                   " BytesValorAux=" + database::TextoNoNulo(rs("BytesValorAux")));
            }
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
        // Set only once every row has been read, so a preload that failed halfway is tried again
        // by the next call.
        gCacheConfiguracionCargada = true;
        LogRendimiento("CfgCachePrecargarConfiguracion", inicio,
                       "Claves=" + std::to_string(gCacheConfiguracion->size()) +
                           " Excedidas=" + std::to_string(excedidas));
    } catch (...) {
        // The program's end and an unscripted prompt still pass: they are no failed preload.
        vb::RethrowIfUnwind();
        vb::ErrObject e = vb::CurrentError(std::current_exception());
        LogRendimiento("CfgCachePrecargarConfiguracion error", inicio,
                       "Err=" + std::to_string(e.Number) + " " + e.Description);
        // Rows stored before the failure stay in the cache; settings that did not get there are
        // read one by one by Cfg.
        CerrarSinErrores(rs);
    }
}

// Hands the base class the counter that Cfg tests before holding a value, and the callback that
// empties the held values.
ConfiguracionRetenida::ConfiguracionRetenida() : Retencion(gRetenciones, nullptr, [] { gRetenidas.clear(); }) {}

// Goes back to the state before first use: the next Cfg chooses the default table again, and the
// cache is created anew when needed.
void ReiniciaConfiguracion() {
    gTablaConfiguracion.clear();
    gCacheConfiguracion.reset();
    gCacheConfiguracionCargada = false;
    gRetenidas.clear();
}

}  // namespace session
