// The variants window on a parent with 500 stored variants (5 sexes x 10 sizes
// x 10 colours): its opening, and the generation of the same 500 combinations
// over them (the colours ticked by the user), each beside bare sqlite3 running the same reads (the catalogues,
// the variants, and per combination the article of its code) right after
// each run, on the same database; the median of the pairs.
#include "variants_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/variants/frm_art_talles.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPadre = "BENCH01";
const char* const kSexos[] = {"H", "M", "U", "J", "O"};
constexpr int kTalles = 10;
constexpr int kColores = 10;

using bench::Check;
using bench::Segundos;

std::string Codigo25(int n) {
    const std::string s = std::to_string(n);
    return std::string(25 - s.size(), ' ') + s;
}
std::string Barra(int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%25s",
                  ("779" + std::string(10 - std::to_string(n).size(), '0') + std::to_string(n)).c_str());
    return b;
}
std::string Derecha25(const std::string& s) { return s + std::string(25 - s.size(), ' '); }
std::string Talle(int i) { return "T" + std::to_string(10 + i); }
std::string Color(int i) { return "COLOR " + std::to_string(10 + i); }
// Codes after the demo's own entries.
int CodigoTalle(int i) { return 20 + i; }
int CodigoColor(int i) { return 20 + i; }
std::string Variante(const char* sexo, int t, int c) {
    return std::string(kPadre) + "|" + sexo + "|" + std::to_string(CodigoTalle(t)) + "|" +
           std::to_string(CodigoColor(c));
}

// The catalogues of 10 sizes and 10 colours (the demo's removed) and the
// parent with its 500 variants, each with its defaults, bar code and web flag.
void Prepara(const std::string& archivo) {
    sqlite3* db = bench::AbreDesnuda(archivo);
    std::string sql =
        "BEGIN;DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR[_]ART[_]%' OR CLAVE LIKE 'TALLE[_]ART[_]%';";
    for (int i = 0; i < kTalles; ++i)
        sql +=
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', "
            "'TALLE_ART_" +
            Talle(i) + "', '" + Talle(i) + "', '" + Codigo25(CodigoTalle(i)) + "', 0);";
    for (int i = 0; i < kColores; ++i)
        sql +=
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES "
            "('DATOS', 'COLOR_ART_" +
            Color(i) + "', '" + Color(i) + "', '" + std::to_string(i * 1000) + "', '" + Codigo25(CodigoColor(i)) +
            "', 0);";
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) VALUES ('" + Derecha25(kPadre) +
           "', 'REMERA DE PRUEBA', 'UN  ', '   1');";
    int n = 0;
    for (const char* s : kSexos)
        for (int t = 0; t < kTalles; ++t)
            for (int c = 0; c < kColores; ++c) {
                ++n;
                sql +=
                    "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA, "
                    "CodigoArtProveedor, "
                    "Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault) VALUES ('" +
                    Derecha25(Variante(s, t, c)) + "', 'REMERA DE PRUEBA " + s + " " + Talle(t) + " " + Color(c) +
                    "', 'UN  ', '   1', '" + Barra(n) + "', 'P-" + std::to_string(n) + "', 0, '" +
                    (n % 2 ? "SI" : "NO") + "', '" + s + "', '" + Talle(t) + "', '" + Color(c) + "');";
            }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "fixture");
    sqlite3_close(db);
}

// Steps through a query's rows reading every column as text.
long Lee(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, sql);
    long filas = 0;
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_text(st, c)) bytes += static_cast<size_t>(sqlite3_column_bytes(st, c));
        ++filas;
    }
    sqlite3_finalize(st);
    return bytes > 0 ? filas : filas;
}

const std::string kCondicion = "IDARTICULO LIKE 'BENCH01|%'";

// What the opening reads: the colour-list setting, the sex list needs nothing,
// the two catalogues, the variants.
void LecturasApertura(sqlite3* db) {
    Lee(db, "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'TIPO_LISTA_COLORES'");
    Lee(db, "SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'TALLE_ART_%' ORDER BY valor");
    Lee(db, "SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' ORDER BY valor");
    Lee(db, "SELECT * FROM QUENDARIL WHERE " + kCondicion);
    Lee(db, "SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'TIPO_LISTA_COLORES'");
}

// What generation reads: each name's code, each combination's article, then
// the variants in code order.
void LecturasGeneracion(sqlite3* db) {
    for (int t = 0; t < kTalles; ++t)
        Lee(db,
            "select clave,valor,descripcion from ta_configuracion where substr(clave,1,10) = 'TALLE_ART_' and "
            "LTRIM(RTRIM(valor)) = '" +
                Talle(t) + "'");
    for (int c = 0; c < kColores; ++c)
        Lee(db,
            "select clave,valor,descripcion from ta_configuracion where substr(clave,1,10) = 'COLOR_ART_' and "
            "LTRIM(RTRIM(valor)) = '" +
                Color(c) + "'");
    for (const char* s : kSexos)
        for (int t = 0; t < kTalles; ++t)
            for (int c = 0; c < kColores; ++c)
                Lee(db, "SELECT * FROM Quendaril WHERE IDARTICULO = '" + Derecha25(Variante(s, t, c)) + "'");
    Lee(db, "SELECT * FROM QUENDARIL WHERE " + kCondicion + " order by idarticulo");
}

bool Linea(const char* que, const bench::Pareadas& corridas, double limite, bool limpio) {
    char linea[160];
    std::snprintf(linea, sizeof linea, "%s (%.1f ms, bare %.1f ms)", que, bench::Mediana(corridas.capa) * 1000,
                  bench::Mediana(corridas.cruda) * 1000);
    return bench::LineaRatio(linea, corridas, limite, limpio);
}

}  // namespace

bool RunVariantsBench() {
    const auto app = bench::AplicacionQt();

    const fs::path dir = bench::CarpetaDeLaEstacion("variantes", true);
    const std::string base = bench::BaseDemo(dir);
    Prepara(base);

    bench::SesionDelBanco sesion(base);
    auto& op = sesion.op;
    auto& principal = sesion.principal;

    bool limpio = true;
    const auto ventana = [&] {
        auto w = std::make_unique<items::variantes::FrmArtTalles>();
        w->pCodArtPadre = kPadre;
        w->pDescPadre = "REMERA DE PRUEBA";
        return w;
    };
    const int filasEsperadas = 1 + 5 * kTalles * kColores + 1;
    const bench::Pareadas apertura = bench::CorridasPareadas(
        base,
        [&] {
            auto w = ventana();
            const double t = Segundos([&] { w->Form_Load(); });
            limpio = limpio && w->MSFlexGrid1->Rows() == filasEsperadas;
            return t;
        },
        LecturasApertura);
    const bench::Pareadas generacion = bench::CorridasPareadas(
        base,
        [&] {
            auto w = ventana();
            w->Form_Load();
            // The colours as the user ticks them: every combination is generated
            // (over its stored variant).
            for (int i = 0; i < w->lstColores->count(); ++i)
                items::variantes::PonTildeGuardada(w->lstColores->item(i), false);
            const double t = Segundos([&] { w->generar(true); });
            limpio = limpio && w->MSFlexGrid1->Rows() == filasEsperadas &&
                     w->MSFlexGrid1->TextMatrix(1, 7) == "7790000000001";
            return t;
        },
        LecturasGeneracion);
    limpio = limpio && op.Unexpected().empty();
    principal.gCnn.Close();
    database::LiberaInstancias();

    bool ok = Linea("variants window opening (500 variants)", apertura, 3.0, limpio);
    ok = Linea("variant generation (5 x 10 x 10 over 500 stored)", generacion, 3.0, limpio) && ok;
    return ok;
}
