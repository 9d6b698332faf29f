// The bar-code query of the quick-creation window's field check through the
// data layer, and the same statement on bare sqlite3, on the fixture of the
// article lookup's benchmark.
#include "quick_lookup_bench.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "article_lookup_bench.h"
#include "database/db_dll.h"
#include "items/quickcreate/quick_rules.h"
#include "platform/ado/ado.h"
#include "platform/ado/sqlext/sqlfuncs.h"

namespace {

double Micros(const std::function<void()>& f) {
    using clock = std::chrono::steady_clock;
    f();
    int n = 0;
    const auto start = clock::now();
    auto now = start;
    while (n < 20 || now - start < std::chrono::milliseconds(600)) {
        f();
        ++n;
        now = clock::now();
    }
    return std::chrono::duration<double, std::micro>(now - start).count() / n;
}

// Prepare, step every row reading every column, finalize; the first column.
std::string Bare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return "<error>";
    std::string id;
    size_t chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_text(st, c)) chars += static_cast<size_t>(sqlite3_column_bytes(st, c));
        if (id.empty()) id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return id;
}

std::string Trim(std::string s) {
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool RunQuickLookupBench() {
    bool reused = false;
    const std::string file = ArticleBenchDatabase(reused);
    database::NombreEjecutable() = "quendaril";
    auto& principal = database::gDBPrincipal();
    principal.gCnn.Open("Provider=SQLite;Data Source=" + file + ";");
    principal.gOpenFlag = true;
    principal.gEsAdmin = true;

    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    ado::sqlfuncs::Register(db);

    struct Case {
        const char* what;
        std::string code;      // as typed
        std::string expected;  // trimmed article code, "" for none
    };
    const Case cases[] = {{"a typed bar code", " 7790000654321 ", "654321"}, {"a bar code of no article", "7799999999999", ""}};
    bool ok = true;
    for (const Case& c : cases) {
        std::string got, bareGot;
        auto layer = [&] {
            ado::Recordset rs;
            got = items::quickcreate::AbreArticuloPorCodigoBarras(rs, c.code) ? Trim(rs("IDARTICULO").GetValue().AsText())
                                                                              : "";
        };
        const std::string sql = items::quickcreate::SentenciaArticuloPorCodigoBarras(c.code);
        auto bare = [&] { bareGot = Trim(Bare(db, sql)); };
        const double a = Micros(layer);
        const double b = Micros(bare);
        if (got != c.expected || bareGot != c.expected) {
            std::printf("Quick creation %s: found '%s', bare query '%s', expected '%s'\n", c.what, got.c_str(),
                        bareGot.c_str(), c.expected.c_str());
            ok = false;
            continue;
        }
        const double ratio = a / b;
        std::printf("Quick creation %s: %.1f us, bare query %.1f us\n", c.what, a, b);
        std::printf("Quick creation %s ratio: %.2f (limit 3.00) %s\n", c.what, ratio, ratio <= 3.0 ? "OK" : "OVER");
        if (ratio > 3.0) ok = false;
    }
    sqlite3_close(db);
    principal.gCnn.Close();
    principal.gOpenFlag = false;
    return ok;
}
