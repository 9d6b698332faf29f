// ExisteArticulo on a database of 1,000,000 articles, beside the bare indexed
// sqlite3 query that gives the same answer, for each kind of code it resolves:
// batches of calls of each, taken in pairs.
#include "article_lookup_bench.h"

#include "article_fixture.h"
#include "bench_common.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "items/services/scale_labels.h"
#include "platform/ado/ado.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/util/text.h"

namespace {

constexpr int kArticles = 1000000;

using bench::Check;

// Article i: code i right-aligned in 25 characters, bar codes 7790…, DUN 17790…,
// extra bar codes 7791… to 7794… and supplier code P<i> of supplier 2001.
std::string Article(int i) { return bench::ConNumero("%25d", i); }
// Thirteen digits: article 654321 has bar code 7790000654321.
std::string Bar(int i) { return bench::ConNumero("7790%09d", i); }
// The digit n goes into the format before the number does: n = 4 gives "7794%09d", and article
// 654321 gets 7794000654321.
std::string Extra(int n, int i) { return bench::ConNumero(("779" + std::to_string(n) + "%09d").c_str(), i); }
std::string Supplier(int i) { return bench::ConNumero("P%07d", i); }

// The schema of db/ (no demo rows) and the articles; the weighed article of
// the scale label, a five-digit code as the label carries it, last.
std::string BuildDatabase(bool& reused) {
    bench::FixtureDeArticulos f;
    f.nombre = "articles";
    f.filas = kArticles + 1;
    // Only the ten question marks are numbered, not the literals between them, so parameter 5 is
    // CODIGOBARRA1 although it is the ninth column. A question mark added in the middle shifts the
    // numbers the binder uses.
    f.insercion =
        "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, CODIGOBARRA, "
        "CODIGOBARRADUN, UD_TTE, CODIGOBARRA1, UMCB1, CODIGOBARRA2, CODIGOBARRA3, CODIGOBARRA4, "
        "CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA) "
        "VALUES (?, ?, 'UN  ', '   1', '   1', ?, ?, 'CJ  ', ?, 'PQ  ', ?, ?, ?, ?, '2001', ?, "
        "'   1', 21)";
    f.liga = [](sqlite3_stmt* st, int i) {
        // SQLITE_TRANSIENT makes sqlite3 copy the text, which is needed because the strings passed
        // are temporaries gone before the statement is stepped.
        auto text = [&](int col, const std::string& v) { sqlite3_bind_text(st, col, v.c_str(), -1, SQLITE_TRANSIENT); };
        // Row 1000001 takes 00042 with its zeros; article 42 is stored as 42, so the two codes
        // stay distinct.
        text(1, i > kArticles ? bench::AlaDerecha("00042") : Article(i));
        text(2, bench::ConNumero("ARTICULO DE PRUEBA %d", i));
        text(3, bench::AlaDerecha(Bar(i)));
        text(4, bench::AlaDerecha("1" + Bar(i)));
        for (int n = 1; n <= 4; ++n) text(4 + n, bench::AlaDerecha(Extra(n, i)));
        text(9, bench::AlaIzquierda(Supplier(i)));
        sqlite3_bind_double(st, 10, 100.0 + i % 1000);
    };
    return bench::ArmaFixtureDeArticulos(f, reused);
}

}  // namespace

std::string ArticleBenchDatabase(bool& reused) { return BuildDatabase(reused); }

bool RunArticleLookupBench() {
    const auto t0 = std::chrono::steady_clock::now();
    bool reused = false;
    const std::string file = BuildDatabase(reused);
    const double buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (reused) std::printf("ExisteArticulo fixture: %d articles, kept from an earlier run\n", kArticles);
    else std::printf("ExisteArticulo fixture: %d articles built in %.1f s\n", kArticles, buildSeconds);

    database::NombreEjecutable() = "quendaril";
    // The lookup goes through the program's main connection, while the bare queries get a
    // read-only one of their own below, so the two sides do not share a connection.
    auto& principal = database::gDBPrincipal();
    principal.gCnn.Open("Provider=SQLite;Data Source=" + file + ";");
    principal.gOpenFlag = true;
    principal.gEsAdmin = true;
    // Laid over the label 2000420015000 of the last case, the five C positions hold 00042, the
    // code of the fixture's extra row.
    items::gTipoEAN = "2CCCCCTTTTTT0";

    sqlite3* db = bench::AbreDesnuda(file, /*soloLectura=*/true);

    // Has to lie between 1 and kArticles; the expected answers of the cases, except the last two,
    // follow from it.
    const int i = 654321;
    const std::string sel = "SELECT *, IDUNIDAD AS UDBASE FROM Quendaril WHERE ";
    auto q = [](const std::string& v) { return "'" + v + "'"; };
    struct Case {
        const char* what;
        std::string code;
        std::string account;
        std::string bare;
        std::string expected;  // trimmed article code, "" not found
    };
    const std::string miss = "NOEXISTE-77";
    // For the codes that exist, the bare query spells the value as the binder stored it, padding
    // included, because it compares with plain equality. For the miss it has to rule out seven
    // columns.
    const std::vector<Case> cases = {
        {"by article code", std::to_string(i), "", sel + "IDARTICULO = " + q(Article(i)), std::to_string(i)},
        {"by main bar code", Bar(i), "", sel + "CODIGOBARRA = " + q(bench::AlaDerecha(Bar(i))), std::to_string(i)},
        {"by an extra bar code", Extra(4, i), "", sel + "CODIGOBARRA4 = " + q(bench::AlaDerecha(Extra(4, i))), std::to_string(i)},
        {"by a supplier code", Supplier(i), "2001",
         sel + "CodigoArtProveedor = " + q(bench::AlaIzquierda(Supplier(i))) + " AND CuentaProveedor = '2001'", std::to_string(i)},
        {"a miss", miss, "",
         sel + "IDARTICULO = " + q(bench::AlaIzquierda(miss)) + " OR CODIGOBARRA = " + q(bench::AlaIzquierda(miss)) +
             " OR CODIGOBARRADUN = " + q(bench::AlaIzquierda(miss)) + " OR CODIGOBARRA1 = " + q(bench::AlaIzquierda(miss)) +
             " OR CODIGOBARRA2 = " + q(bench::AlaIzquierda(miss)) + " OR CODIGOBARRA3 = " + q(bench::AlaIzquierda(miss)) +
             " OR CODIGOBARRA4 = " + q(bench::AlaIzquierda(miss)),
         ""},
        {"a scale label", "2000420015000", "", sel + "IDARTICULO = " + q(bench::AlaDerecha("00042")), "00042"},
    };

    bool ok = true;
    for (const Case& c : cases) {
        const auto trim = [](const std::string& s) { return platform::text::Trim(s); };
        bool found = false;
        std::string got;
        // Each call starts from fresh variables, since code goes in as the code searched and must
        // come out as the article's own: with 7790000654321 in, 654321 is expected back.
        auto lookup = [&] {
            std::string code = c.code, description, unit, batch;
            ado::Recordset rs;
            bool direct = false;
            double quantity = 0;
            ado::Currency amount;
            int notice = 0;
            found = items::ExisteArticulo(code, rs, true, direct, description, c.account, unit, "", quantity, amount,
                                          batch, "", notice);
            // Not found counts as an empty answer, which is what the miss expects, whatever the
            // call left in code.
            got = found ? trim(code) : "";
        };
        std::string bareGot;
        auto bare = [&] { bareGot = trim(bench::ConsultaDesnuda(db, c.bare)); };
        const bench::Pareadas tandas = bench::LlamadasPareadas(lookup, bare);
        // got and bareGot hold the answers of the last calls of the batches. Both must match, or
        // the line counts as failed however good its ratio.
        const bool hallado = got == c.expected && bareGot == c.expected;
        if (!hallado)
            std::printf("%s: found '%s', bare query '%s', expected '%s'\n", c.what, got.c_str(), bareGot.c_str(),
                        c.expected.c_str());
        std::printf("ExisteArticulo %s: %.1f us, bare query %.1f us\n", c.what, bench::Mediana(tandas.capa),
                    bench::Mediana(tandas.cruda));
        // The limit lets the call take up to ten times the bare query. A case over it turns the
        // result false and the loop goes on, so the remaining cases are still measured.
        if (!bench::LineaRatio(std::string("ExisteArticulo ") + c.what, tandas, 10.0, hallado)) ok = false;
    }
    sqlite3_close(db);
    principal.gCnn.Close();
    principal.gOpenFlag = false;
    return ok;
}
