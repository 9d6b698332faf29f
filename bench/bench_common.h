// What the benchmarks share: the Qt application, a folder of the run's own,
// the demo database made ready and copied, sqlite3 checks, the statement
// trace and its bare replay, timings, the save benches' article and the one
// line each measurement prints.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"

class QApplication;
struct sqlite3;
namespace ado {
class Connection;
}
namespace items::ventana {
class FrmArticulosBase;
}

namespace bench {

// An offscreen QApplication, unless one exists already (null then).
std::unique_ptr<QApplication> AplicacionQt();

// A folder of this run's own (below the temporary folder, named after the
// process), made on first use and removed when the program ends: two runs at
// once never share one.
std::filesystem::path CarpetaDeLaCorrida(const std::string& nombre);

// The run's folder of `nombre` made the station's settings folder and, with
// `hogar`, its data folder too; the folder.
std::filesystem::path CarpetaDeLaEstacion(const std::string& nombre, bool hogar);

// The demo database built afresh as "base.db" in `carpeta`; its path.
std::string BaseDemo(const std::filesystem::path& carpeta);

// The folder of the running benchmark program: what is kept between runs of
// one build lives below it.
std::filesystem::path CarpetaDelPrograma();

// What a fixture built from db/'s scripts depends on besides them: the
// libraries that rewrite the scripts and sort their indexes (their sizes and
// times), as text to add to the fixture's name. A fixture is kept while they
// stay, whatever else of the program is built again.
std::string SelloDeLasBibliotecas();

// One number put through a printf format ("%25d", "B%08d").
std::string ConNumero(const char* formato, int n);
// `s` padded with blanks to `ancho` on its left (a numeric code) or its right.
std::string AlaDerecha(const std::string& s, size_t ancho = 25);
std::string AlaIzquierda(const std::string& s, size_t ancho = 25);

// Whether the process of that number (in text) still runs.
bool ProcesoVivo(const std::string& pid);

// Throws with sqlite3's message unless `rc` is OK, DONE or ROW.
void Check(int rc, sqlite3* db, const std::string& what);

// A bare sqlite3 connection to `archivo` with the data layer's SQL functions
// (the T-SQL rewrite calls them); throws when it cannot open.
sqlite3* AbreDesnuda(const std::string& archivo, bool soloLectura = false);

// Runs `sql` (one or more statements) on `archivo` through a bare connection
// of its own; throws with `what` and sqlite3's message when a statement fails.
void EjecutaDesnuda(const std::string& archivo, const std::string& sql, const std::string& what);

// `base` copied beside itself as "capa.db" (for the data layer) and
// "cruda.db" (for bare sqlite3); their paths, in that order.
std::pair<std::string, std::string> CopiasDeLaBase(const std::string& base);

// The run's folder of `nombre` made the station's (CarpetaDeLaEstacion), the
// demo database built afresh in it and made ready by `arma` (given its path),
// then copied for the layer and for bare sqlite3 (CopiasDeLaBase).
std::pair<std::string, std::string> BaseDemoCopiada(const std::string& nombre,
                                                    const std::function<void(const std::string&)>& arma,
                                                    bool hogar = false);

// The configuration rows of `claves` (key, value; group "DATOS"), each
// replacing whatever rows its key had, as statements for sqlite3_exec.
std::string FilasDeConfiguracion(const std::vector<std::pair<std::string, std::string>>& claves);

// From now on every sqlite3 connection opened traces its statements; while a
// list is given (null stops) each statement run goes into it expanded, the
// subprograms of triggers (their text a comment naming them) left out.
void TrazaConexionesNuevas();
void TrazaEn(std::vector<std::string>* destino);
// Connections opened from now on are not traced.
void DejaDeTrazar();
// The seconds `f` takes once, its statements traced into `destino` (emptied
// first).
double SegundosTrazados(std::vector<std::string>& destino, const std::function<void()>& f);

// The seconds `f` takes once.
double Segundos(const std::function<void()>& f);

// A bench line stands on at least this many runs and gives their median.
inline constexpr int kCorridas = 5;
// The median of `v` (0 when empty).
double Mediana(std::vector<double> v);

// Runs of the data layer and of its bare counterpart taken in pairs, one
// right after the other, so that both sides of a pair meet the same load of
// the machine.
struct Pareadas {
    std::vector<double> capa, cruda;  // what each run measured (seconds, or microseconds per call)
    // The median of the pairs' ratios (layer / bare).
    double Ratio() const;
};
// A first pair to warm both sides (dropped), then `veces` pairs (never fewer
// than kCorridas): `capa`, then `cruda` right after it, each giving what it
// measured. `antes`, when given, runs before every pair, untimed: it puts
// back the state both sides start from (a run that changes the database).
Pareadas EnPares(const std::function<double()>& capa, const std::function<double()>& cruda, int veces = kCorridas,
                 const std::function<void()>& antes = {});
// EnPares with `cruda` timed whole on one bare connection to `archivo`.
Pareadas CorridasPareadas(const std::string& archivo, const std::function<double()>& capa,
                          const std::function<void(sqlite3*)>& cruda, int veces = kCorridas);
// EnPares over batches: each run the microseconds per call of its side over
// a batch of at least 4 calls and 120 ms.
Pareadas LlamadasPareadas(const std::function<void()>& capa, const std::function<void()>& cruda);
// The bare query: prepare, step every row reading every column, finalize;
// the first column of the first row ("" for none).
std::string ConsultaDesnuda(sqlite3* db, const std::string& sql);

// Statements run on bare sqlite3 as the layer ran them: each prepared (one
// that does not prepare is skipped) and stepped whole, every column of every
// row read. The number run.
size_t CorreDesnudas(sqlite3* db, const std::vector<std::string>& sentencias);

// A traced batch replayed on bare sqlite3 in one transaction of its own: its
// transaction statements left out, the others prepared and stepped, every
// column of every row read (one that does not prepare is skipped). The
// number of statements run.
size_t ReplayEnTransaccion(sqlite3* db, const std::vector<std::string>& lote);

// The seconds the batches take replayed on a bare sqlite3 connection to
// `archivo`, each in a transaction of its own (ReplayEnTransaccion); the
// statements run added to `sentencias`.
double SegundosDeLotes(const std::string& archivo, const std::vector<std::vector<std::string>>& lotes,
                       size_t& sentencias);

// The first column of the first row of `sql` read through `cnn`, as a number.
long Cuenta(ado::Connection& cnn, const std::string& sql);

// The measurement's line, "<que> (median of N pairs) ratio: X.XX (limit
// Y.YY) OK" (or OVER), the ratio the median of the pairs' ratios; true when
// `limpio` and the ratio is above 0 and within the limit.
bool LineaRatio(const std::string& que, const Pareadas& corridas, double limite, bool limpio);
// The line of a bench that could not measure: "<que> failed: <por que>".
bool LineaFallida(const std::string& que, const std::string& porQue);
// A line whose ratio is above this share of its limit stands too near it: a
// loaded or slower machine puts it over.
inline constexpr double kMargen = 0.8;
// The run's summary: every ratio line above kMargen of its limit (OVER ones
// among them) and every failed bench, each with its share of the limit, or
// "none".
void ImprimeResumen();

// The save benches' article in an item window: the working units (UD_CPRA,
// UD_STOCK, UD_Tte) and the bar-code units (UMCB1 to UMCB4) with their
// coefficients, as unit and coefficient pairs.
void PonUnidades(items::ventana::FrmArticulosBase& w, const char* const (&unidades)[3][2],
                 const char* const (&barras)[4][2]);
// Ten components (codes 1 to 10, "COMPONENTE", "UN", quantity 2, and the
// price class `clase` in the fifth column unless null) and the tasks ETIQ and
// CORT ("TAREA", 5 min 30 s).
void PonInsumosYTareas(items::ventana::FrmArticulosBase& w, const char* clase);

// One save of `w` (GrabarRegistro) timed, its statements traced into `traza`;
// a save that ends in error makes `limpio` false and is told on stderr as
// "<que> <i> failed". The seconds.
double GrabacionTrazada(items::ventana::FrmArticulosBase& w, std::vector<std::string>& traza, const char* que, int i,
                        bool& limpio);

// A measurement's run of the program: the main connection opened on
// `archivo` (whatever an earlier measurement left open released first) for
// the user "BENCH" with the settings read afresh; the operator scripted while
// it lives. With `trazada`, every connection opened from then on (the main
// one first) traces its statements (TrazaConexionesNuevas). The measurement
// closes the connection when it is done.
struct SesionDelBanco {
    explicit SesionDelBanco(const std::string& archivo, bool trazada = false);
    SesionDelBanco(const SesionDelBanco&) = delete;
    SesionDelBanco& operator=(const SesionDelBanco&) = delete;
    // True when the operator was asked nothing unscripted and every scripted
    // answer was used; the unscripted prompts go to stderr.
    bool OperadorLimpio() const;
    platform::ui::ScriptedOperator op;
    platform::ui::OperatorGuard guardia{op};
    database::DB_Dll& principal;
};

// `f` run in a measurement's run of the program of its own on `archivo`
// (SesionDelBanco, traced when `trazada`), which ends with it: tracing
// stopped, the main connection closed and every instance released, so that
// the file can be put back for the next run. What `f` gives.
double EnSesion(const std::string& archivo, bool trazada, const std::function<double(SesionDelBanco&)>& f);

// One traced action of the layer against its statements replayed on bare
// sqlite3 (SegundosDeLotes), in pairs: each run a session of its own on
// `capa` (EnSesion) in which `accion` times its part through `mide` and
// answers whether what it gave is right. Prints the medians and the ratio
// line (LineaRatio).
using Medidor = std::function<void(const std::function<void()>&)>;
bool RatioDeSesionTrazada(const std::string& capa, const std::string& cruda, const std::string& que, double limite,
                          const std::function<bool(SesionDelBanco&, const Medidor& mide)>& accion);

}  // namespace bench
