// The bar-code query of the quick-creation window's field check through the
// data layer, and the same statement on bare sqlite3, on the fixture of the
// article lookup's benchmark: batches of calls of each, taken in pairs.
#include "quick_lookup_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "article_lookup_bench.h"
#include "database/db_dll.h"
#include "items/quickcreate/quick_rules.h"
#include "platform/ado/ado.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/util/text.h"

bool RunQuickLookupBench() {
    bool reused = false;
    const std::string file = ArticleBenchDatabase(reused);
    database::NombreEjecutable() = "quendaril";
    auto& principal = database::gDBPrincipal();
    principal.gCnn.Open("Provider=SQLite;Data Source=" + file + ";");
    principal.gOpenFlag = true;
    principal.gEsAdmin = true;

    // Opened for reading only: the layer has the same file open, and the bare side just queries
    // it.
    sqlite3* db = bench::AbreDesnuda(file, /*soloLectura=*/true);

    struct Case {
        const char* what;
        std::string code;      // as typed
        std::string expected;  // trimmed article code, "" for none
    };
    // The first code has spaces around it, as a user may type them, and must still find its
    // article; the second must give an empty answer on both sides.
    const Case cases[] = {{"a typed bar code", " 7790000654321 ", "654321"}, {"a bar code of no article", "7799999999999", ""}};
    bool ok = true;
    for (const Case& c : cases) {
        std::string got, bareGot;
        // Opens a new recordset on each call, so the opening is part of the time. Trimming both
        // answers keeps the padding of the stored code out of the comparison.
        auto layer = [&] {
            ado::Recordset rs;
            got = items::quickcreate::AbreArticuloPorCodigoBarras(rs, c.code)
                      ? platform::text::Trim(rs("IDARTICULO").GetValue().AsText())
                      : "";
        };
        // Taken from the same function library as the layer's query and built once, outside the
        // timed calls.
        const std::string sql = items::quickcreate::SentenciaArticuloPorCodigoBarras(c.code);
        auto bare = [&] { bareGot = platform::text::Trim(bench::ConsultaDesnuda(db, sql)); };
        const bench::Pareadas tandas = bench::LlamadasPareadas(layer, bare);
        // Judged on the answers that the last call of each side left behind.
        const bool hallado = got == c.expected && bareGot == c.expected;
        if (!hallado)
            std::printf("Quick creation %s: found '%s', bare query '%s', expected '%s'\n", c.what, got.c_str(),
                        bareGot.c_str(), c.expected.c_str());
        std::printf("Quick creation %s: %.1f us, bare query %.1f us\n", c.what, bench::Mediana(tandas.capa),
                    bench::Mediana(tandas.cruda));
        // A failed case does not stop the loop, so both ratio lines are printed.
        if (!bench::LineaRatio(std::string("Quick creation ") + c.what, tandas, 3.0, hallado)) ok = false;
    }
    sqlite3_close(db);
    principal.gCnn.Close();
    principal.gOpenFlag = false;
    return ok;
}
