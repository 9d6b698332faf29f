/*
 * Supplies what the benchmarks share: scratch folders and demo databases, bare sqlite3 access,
 * statement tracing, paired timing and the verdict lines. A measurement runs the program's layer
 * and its bare equivalent in turn and judges the median of their ratios against a limit. For
 * traced sessions, a hook on newly opened connections writes the statements into the vector
 * gTrazadas points at, and the bare side replays them on its own database. Trace target, hook and
 * summary lines belong to the whole process, so traced measurements run one at a time.
 */
#include "bench_common.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/item_window_base.h"
#include "platform/ado/ado.h"
#include "platform/ado/sql_text.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/flex_grid.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

using itemstest::InteriorBase;

namespace bench {

namespace fs = std::filesystem;

std::unique_ptr<QApplication> AplicacionQt() {
    // The final 0 keeps a platform already set in the environment; without one, no display is
    // needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps references to argc and argv for the life of the application, hence the statics.
    static int argc = 1;
    static char nombre[] = "benchmarks";
    static char* argv[] = {nombre, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QApplication>(argc, argv);
}

namespace {

fs::path CarpetaRaizDeLaCorrida() {
    static const fs::path raiz = [] {
        const fs::path r = fs::temp_directory_path() / ("quendaril-bench-run-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(r, ec);  // a folder left by an earlier process of the same number
        fs::create_directories(r);
        // atexit takes a plain function, so the lambda captures nothing and works the path out
        // again. With getpid read at exit, a forked child does not delete its parent's folder.
        std::atexit([] {
            std::error_code e;
            fs::remove_all(fs::temp_directory_path() / ("quendaril-bench-run-" + std::to_string(getpid())), e);
        });
        return r;
    }();
    return raiz;
}

std::vector<std::string>* gTrazadas = nullptr;

int Traza(unsigned tipo, void*, void* p, void* x) {
    if (tipo != SQLITE_TRACE_STMT || !gTrazadas) return 0;
    // For a statement run by a trigger sqlite3 passes a text that starts with "--". It is skipped
    // because replaying the outer statement fires the trigger again, and the work would be done
    // twice.
    if (const char* texto = static_cast<const char*>(x); texto && std::strncmp(texto, "--", 2) == 0) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    if (sql) {
        if (std::strncmp(sql, "--", 2) != 0) gTrazadas->push_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

int AlAbrir(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Traza, nullptr);
    return SQLITE_OK;
}

}  // namespace

fs::path CarpetaDeLaCorrida(const std::string& nombre) {
    const fs::path dir = CarpetaRaizDeLaCorrida() / nombre;
    fs::create_directories(dir);
    return dir;
}

fs::path CarpetaDeLaEstacion(const std::string& nombre, bool hogar) {
    const fs::path dir = CarpetaDeLaCorrida(nombre);
    setenv("QUENDARIL_INI", dir.string().c_str(), 1);
    if (hogar) setenv("QUENDARIL_HOME", (dir.string() + "/").c_str(), 1);
    return dir;
}

std::string BaseDemo(const fs::path& carpeta) {
    const std::string base = (carpeta / "base.db").string();
    platform::BuildDatabase(base, QUENDARIL_DB_DIR, /*replace=*/true);
    return base;
}

std::string SelloDeLasBibliotecas() {
    std::string sello;
    std::string_view libs = QUENDARIL_FIXTURE_LIBS;
    while (!libs.empty()) {
        // The last piece has no '|' after it, so npos is cut to the length left. With "a.so|b.so"
        // fin is 4 both times, and 5 then 4 characters are removed.
        const size_t fin = std::min(libs.find('|'), libs.size());
        const fs::path lib(std::string(libs.substr(0, fin)));
        libs.remove_prefix(std::min(fin + 1, libs.size()));
        std::error_code ec;
        const auto tamano = fs::file_size(lib, ec);
        const auto hora = fs::last_write_time(lib, ec).time_since_epoch().count();
        sello += lib.filename().string() + ":" + std::to_string(ec ? 0 : tamano) + ":" + std::to_string(ec ? 0 : hora) + ";";
    }
    return sello;
}

std::string ConNumero(const char* formato, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, formato, n);
    return buf;
}

// A text already at the width or over it is returned uncut, which also keeps the subtraction from
// wrapping: "42" at width 5 gives three spaces and 42.
std::string AlaDerecha(const std::string& s, size_t ancho) {
    return s.size() >= ancho ? s : std::string(ancho - s.size(), ' ') + s;
}

std::string AlaIzquierda(const std::string& s, size_t ancho) {
    return s.size() >= ancho ? s : s + std::string(ancho - s.size(), ' ');
}

// Signal 0 delivers nothing and only asks whether the process exists; an error other than ESRCH,
// such as no permission, counts as alive. Text that is no number parses as 0 and counts as dead,
// and n > 0 keeps kill from addressing a whole group.
bool ProcesoVivo(const std::string& pid) {
    const long n = std::strtol(pid.c_str(), nullptr, 10);
    return n > 0 && (kill(static_cast<pid_t>(n), 0) == 0 || errno != ESRCH);
}

fs::path CarpetaDelPrograma() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void Check(int rc, sqlite3* db, const std::string& what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

sqlite3* AbreDesnuda(const std::string& archivo, bool soloLectura) {
    sqlite3* db = nullptr;
    const int flags = soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    Check(sqlite3_open_v2(archivo.c_str(), &db, flags, nullptr), db, "open " + archivo);
    // Functions registered in sqlite3 belong to one connection, so each bare connection needs them
    // before it runs SQL that calls them. The caller closes the handle.
    ado::sqlfuncs::Register(db);
    return db;
}

void EjecutaDesnuda(const std::string& archivo, const std::string& sql, const std::string& what) {
    sqlite3* db = AbreDesnuda(archivo);
    try {
        Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, what);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

std::pair<std::string, std::string> CopiasDeLaBase(const std::string& base) {
    const fs::path dir = fs::path(base).parent_path();
    const std::string capa = (dir / "capa.db").string();
    const std::string cruda = (dir / "cruda.db").string();
    fs::copy_file(base, capa, fs::copy_options::overwrite_existing);
    fs::copy_file(base, cruda, fs::copy_options::overwrite_existing);
    return {capa, cruda};
}

std::pair<std::string, std::string> BaseDemoCopiada(const std::string& nombre,
                                                    const std::function<void(const std::string&)>& arma, bool hogar) {
    const std::string base = BaseDemo(CarpetaDeLaEstacion(nombre, hogar));
    // arma changes the base before it is copied, so both sides start from the same rows.
    arma(base);
    return CopiasDeLaBase(base);
}

std::string FilasDeConfiguracion(const std::vector<std::pair<std::string, std::string>>& claves) {
    std::string sql;
    for (const auto& [clave, valor] : claves) {
        // Deleting first leaves one row per key; a key given twice ends with its later value.
        sql += "DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + ado::TextLiteral(clave) + ";";
        sql += "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', " + ado::TextLiteral(clave) + ", " +
               ado::TextLiteral(valor) + ");";
    }
    return sql;
}

// Reaches only connections opened afterwards, in the whole process.
void TrazaConexionesNuevas() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(AlAbrir)); }
void TrazaEn(std::vector<std::string>* destino) { gTrazadas = destino; }
// Removes every automatic extension in the process, not just this one; connections already open
// keep their hook until they close.
void DejaDeTrazar() { sqlite3_reset_auto_extension(); }

double Segundos(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Taken by value because sorting would disturb the caller's pairs. An even count averages the
// middle two, {1, 2, 4, 9} giving 3, and an empty list gives 0, which LineaRatio does not accept
// as a pass.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The ratio is taken pair by pair and then the median, so a slow spell of the machine that covers
// both halves of a pair largely cancels out. With capa {10, 30} and cruda {5, 10} the ratios 2 and
// 3 give 2.5. Pairs whose bare time is 0 are left out.
double Pareadas::Ratio() const {
    std::vector<double> r;
    for (size_t i = 0; i < capa.size() && i < cruda.size(); ++i)
        if (cruda[i] > 0) r.push_back(capa[i] / cruda[i]);
    return Mediana(std::move(r));
}

Pareadas EnPares(const std::function<double()>& capa, const std::function<double()>& cruda, int veces,
                 const std::function<void()>& antes) {
    Pareadas p;
    // Starting at -1 adds one pair that is run but not kept; veces can raise the number of pairs
    // above kCorridas, not lower it.
    for (int i = -1; i < std::max(veces, kCorridas); ++i) {
        if (antes) antes();
        // The layer goes first in each pair: a traced session fills the list that the bare run
        // then replays.
        const double a = capa();
        const double b = cruda();
        if (i < 0) continue;  // the warming pair
        p.capa.push_back(a);
        p.cruda.push_back(b);
    }
    return p;
}

Pareadas CorridasPareadas(const std::string& archivo, const std::function<double()>& capa,
                          const std::function<void(sqlite3*)>& cruda, int veces) {
    sqlite3* db = AbreDesnuda(archivo);
    Pareadas p = EnPares(capa, [&] { return Segundos([&] { cruda(db); }); }, veces);
    sqlite3_close(db);
    return p;
}

double SegundosTrazados(std::vector<std::string>& destino, const std::function<void()>& f) {
    destino.clear();
    TrazaEn(&destino);
    const double t = Segundos(f);
    TrazaEn(nullptr);
    return t;
}

namespace {

// Microseconds per call of `f` over a batch of at least 4 calls and 120 ms.
double MicrosEnTanda(const std::function<void()>& f) {
    using clock = std::chrono::steady_clock;
    int n = 0;
    const auto start = clock::now();
    auto now = start;
    // A 50 ms call stops at the fourth, after 200 ms; a 30 us call repeats about 4000 times, which
    // makes the clock's resolution small beside the batch.
    while (n < 4 || now - start < std::chrono::milliseconds(120)) {
        f();
        ++n;
        now = clock::now();
    }
    return std::chrono::duration<double, std::micro>(now - start).count() / n;
}

}  // namespace

Pareadas LlamadasPareadas(const std::function<void()>& capa, const std::function<void()>& cruda) {
    return EnPares([&] { return MicrosEnTanda(capa); }, [&] { return MicrosEnTanda(cruda); });
}

std::string ConsultaDesnuda(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, sql);
    std::string id;
    size_t chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // All the columns are read, so that the bare side pays for fetching the row and not just
        // for finding it.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_text(st, c)) chars += static_cast<size_t>(sqlite3_column_bytes(st, c));
        if (id.empty()) id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return id;
}

namespace {

// One statement prepared and stepped whole, every column of every row read;
// false when it does not prepare.
bool CorreDesnuda(sqlite3* db, const std::string& s) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    const int columnas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < columnas; ++c) sqlite3_column_text(st, c);
    sqlite3_finalize(st);
    return true;
}

}  // namespace

size_t CorreDesnudas(sqlite3* db, const std::vector<std::string>& sentencias) {
    size_t n = 0;
    for (const std::string& s : sentencias) n += CorreDesnuda(db, s) ? 1 : 0;
    return n;
}

size_t ReplayEnTransaccion(sqlite3* db, const std::vector<std::string>& lote) {
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    size_t n = 0;
    for (const std::string& s : lote) {
        bool control = false;
        // A traced batch can carry the layer's own transaction statements, and a BEGIN inside the
        // one opened above would fail. BEGIN, an UPDATE and COMMIT therefore replay as one
        // statement, and 1 is returned.
        for (const char* p : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "END"})
            if (s.rfind(p, 0) == 0) control = true;
        if (control) continue;
        n += CorreDesnuda(db, s) ? 1 : 0;
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    return n;
}

double SegundosDeLotes(const std::string& archivo, const std::vector<std::vector<std::string>>& lotes,
                       size_t& sentencias) {
    sqlite3* db = AbreDesnuda(archivo);
    // Opening and closing stay outside the time. sentencias is added to, not reset.
    const double t = Segundos([&] {
        for (const auto& lote : lotes) sentencias += ReplayEnTransaccion(db, lote);
    });
    sqlite3_close(db);
    return t;
}

long Cuenta(ado::Connection& cnn, const std::string& sql) {
    ado::Recordset rs;
    rs.Open(sql, cnn);
    const long n = static_cast<long>(rs(0L).GetValue().ToInt());
    rs.Close();
    return n;
}

namespace {

// The lines the summary names, as they were printed.
std::vector<std::string>& LineasCercanas() {
    static std::vector<std::string> lineas;
    return lineas;
}

}  // namespace

bool LineaRatio(const std::string& que, const Pareadas& corridas, double limite, bool limpio) {
    const double ratio = corridas.Ratio();
    // A ratio of 0 comes out when no pair could be compared, so it fails; with limpio false even a
    // ratio of 3 under a limit of 10 prints OVER.
    const bool ok = limpio && ratio > 0 && ratio <= limite;
    std::printf("%s (median of %zu pairs) ratio: %.2f (limit %.2f) %s\n", que.c_str(),
                std::min(corridas.capa.size(), corridas.cruda.size()), ratio, limite, ok ? "OK" : "OVER");
    std::fflush(stdout);
    // Passing lines above kMargen of their limit are kept for the summary too; a ratio of 9.5
    // under 10 would read as 0.95 of the limit.
    if (!ok || ratio > kMargen * limite) {
        char parte[96];
        std::snprintf(parte, sizeof parte, ": %.2f of %.2f (%.2f of the limit)%s", ratio, limite, ratio / limite,
                      ok ? "" : " OVER");
        LineasCercanas().push_back(que + parte);
    }
    return ok;
}

bool LineaFallida(const std::string& que, const std::string& porQue) {
    std::printf("%s failed: %s\n", que.c_str(), porQue.c_str());
    std::fflush(stdout);
    LineasCercanas().push_back(que + " failed");
    return false;
}

void ImprimeResumen() {
    const auto& lineas = LineasCercanas();
    std::printf("Lines over %.1f of their limit: %s\n", kMargen, lineas.empty() ? "none" : "");
    for (const std::string& l : lineas) std::printf("  %s\n", l.c_str());
    std::fflush(stdout);
}

void PonUnidades(items::ventana::FrmArticulosBase& w, const char* const (&unidades)[3][2],
                 const char* const (&barras)[4][2]) {
    auto pon = [&](const std::string& col, const std::string& t) { items::PonTextoControl(w.Campo(col), t); };
    // The order has to match the indexes of TxtCoeficiente, as k picks the unit field and its
    // coefficient together.
    const char* campos[3] = {"UD_CPRA", "UD_STOCK", "UD_Tte"};
    for (int k = 0; k < 3; ++k) {
        pon(campos[k], unidades[k][0]);
        InteriorBase::TxtCoeficiente(w)[static_cast<size_t>(k)]->setText(unidades[k][1]);
    }
    for (int k = 0; k < 4; ++k) {
        pon("UMCB" + std::to_string(k + 1), barras[k][0]);
        InteriorBase::txtCoefEAN(w)[static_cast<size_t>(k)]->setText(barras[k][1]);
    }
}

void PonInsumosYTareas(items::ventana::FrmArticulosBase& w, const char* clase) {
    InteriorBase::MSFlexGrid2(w)->SetRows(11);
    for (int j = 0; j < 10; ++j) {
        const std::string fila[5] = {std::to_string(j + 1), "COMPONENTE", "UN", "2", clase ? clase : ""};
        // Row 0 is not written, so item j goes to row j + 1 and ten items need eleven rows.
        // Without clase the fifth column is not touched.
        for (int c = 0; c < (clase ? 5 : 4); ++c) InteriorBase::MSFlexGrid2(w)->SetTextMatrix(j + 1, c, fila[c]);
    }
    InteriorBase::MSFlexGrid4(w)->SetRows(3);
    const char* tareas[2] = {"ETIQ", "CORT"};
    for (int t = 0; t < 2; ++t) {
        InteriorBase::MSFlexGrid4(w)->SetTextMatrix(t + 1, 0, tareas[t]);
        InteriorBase::MSFlexGrid4(w)->SetTextMatrix(t + 1, 1, "TAREA");
        InteriorBase::MSFlexGrid4(w)->SetTextMatrix(t + 1, 2, "5");
        InteriorBase::MSFlexGrid4(w)->SetTextMatrix(t + 1, 3, "30");
    }
}

double GrabacionTrazada(items::ventana::FrmArticulosBase& w, std::vector<std::string>& traza, const char* que, int i,
                        bool& limpio) {
    const double t = SegundosTrazados(traza, [&] { InteriorBase::GrabarRegistro(w); });
    if (InteriorBase::HayError(w)) {
        // Set to false and not back to true, so one flag can gather a series of recordings; the
        // time is returned even for a failed one.
        limpio = false;
        std::fprintf(stderr, "%s %d failed\n", que, i);
    }
    return t;
}

namespace {

// The main connection's instance made afresh: whatever an earlier
// measurement left open goes.
database::DB_Dll& PrincipalNueva() {
    database::LiberaInstancias();
    return database::gDBPrincipal();
}

}  // namespace

SesionDelBanco::SesionDelBanco(const std::string& archivo, bool trazada) : principal(PrincipalNueva()) {
    // Before the open below, because the hook attaches as a connection opens.
    if (trazada) TrazaConexionesNuevas();
    principal.gCnn.Open("Provider=SQLite;Data Source=" + archivo + ";");
    principal.gOpenFlag = true;
    database::gUsuarioSistema() = "BENCH";
    session::ReiniciaConfiguracion();
}

bool SesionDelBanco::OperadorLimpio() const {
    for (const auto& u : op.Unexpected()) std::fprintf(stderr, "unexpected prompt: %s\n", u.c_str());
    return op.Unexpected().empty() && op.Leftover().empty();
}

double EnSesion(const std::string& archivo, bool trazada, const std::function<double(SesionDelBanco&)>& f) {
    double t = 0;
    {
        // The block ends the session before the instances are released, because the session holds
        // a reference to one of them.
        SesionDelBanco sesion(archivo, trazada);
        t = f(sesion);
        if (trazada) DejaDeTrazar();
        sesion.principal.gCnn.Close();
    }
    database::LiberaInstancias();
    return t;
}

bool RatioDeSesionTrazada(const std::string& capa, const std::string& cruda, const std::string& que, double limite,
                          const std::function<bool(SesionDelBanco&, const Medidor& mide)>& accion) {
    std::vector<std::string> trazadas;
    bool limpio = true;
    const auto corre = [&] {
        return EnSesion(capa, /*trazada=*/true, [&](SesionDelBanco& sesion) {
            double t = 0;
            // Only the part handed to mide is timed and traced, so accion can prepare its session
            // outside it. An accion that does not call mide leaves 0, which fails as a ratio.
            const bool bien =
                accion(sesion, [&](const std::function<void()>& parte) { t = SegundosTrazados(trazadas, parte); });
            limpio = limpio && bien && sesion.OperadorLimpio();
            return t;
        });
    };
    std::size_t sentencias = 0;
    // Replays what the layer run of the same pair has just traced, on the other database, so both
    // take the same recorded writes as the pairs go on, the warming one included.
    const auto repite = [&] { return SegundosDeLotes(cruda, {trazadas}, sentencias); };
    const Pareadas corridas = EnPares(corre, repite);
    std::printf("%s: %.1f ms (bare sqlite3 %.1f ms, %zu statements)\n", que.c_str(), Mediana(corridas.capa) * 1000,
                Mediana(corridas.cruda) * 1000, trazadas.size());
    return LineaRatio(que, corridas, limite, limpio);
}

}  // namespace bench
