// ExportarExcelPorRS over a table of 100,000 rows x 12 columns on the SQLite
// back end, against libxlsxwriter alone writing the same cells (prepared in
// memory) with the same formats and options, right after each export; the
// median of the pairs.
#include "excel_export_bench.h"

#include "bench_common.h"

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/pagedgrid/excel_export.h"
#include "database/db_dll.h"
#include "platform/ado/value.h"
#include "platform/ui/operator.h"

namespace {

namespace fs = std::filesystem;
using reloj = std::chrono::steady_clock;

// Rows of data, the heading not counted; it also sizes the vectors of Datos, which hold four
// values per row each.
constexpr int kFilas = 100000;

// The headings Directo writes, in the order of the table's columns after ID: four texts, four
// amounts, four dates. Changing one place means changing the other.
const char* const kColumnas[12] = {"Codigo", "Descripcion", "Rubro",  "Marca",   "Costo",  "Precio",
                                   "Importe", "Saldo",      "Alta",   "Vence",   "Compra", "Venta"};

// The cells kept by kind and not by row, so that both sides write the same values. Cell k (0 to 3)
// of the zero-based row i is at i * 4 + k in its vector.
struct Datos {
    std::vector<std::string> textos;  // kFilas x 4
    std::vector<double> importes;     // kFilas x 4
    std::vector<ado::DateTime> fechas;  // kFilas x 4
};

// Every value follows from the row number, so each program run produces the same cells.
Datos Genera() {
    Datos d;
    d.textos.reserve(kFilas * 4);
    d.importes.reserve(kFilas * 4);
    d.fechas.reserve(kFilas * 4);
    char buf[96];
    for (int i = 1; i <= kFilas; ++i) {
        std::snprintf(buf, sizeof buf, "A%08d", i);
        d.textos.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "ARTICULO DE FERRETERIA NUMERO %d", i);
        d.textos.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "RUBRO %d", i % 40);
        d.textos.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "MARCA %d", i % 300);
        d.textos.emplace_back(buf);
        // The fourth amount is lowered by 5000 so that the column has negative numbers too: i = 1
        // gives 1.25, 1.75, 2.25 and -4997.25. It turns positive when i % 10000 reaches 3999.
        for (int k = 0; k < 4; ++k) d.importes.push_back((i % 10000) * 1.25 + k * 0.5 - (k == 3 ? 5000 : 0));
        // The day runs from 1 to 28, which is valid in every month. For i = 59 the date is 4
        // December 2024, and the third one adds the time 11:59:59.
        d.fechas.push_back(ado::DateTime::FromParts(2024, 1 + i % 12, 1 + i % 28));
        d.fechas.push_back(ado::DateTime::FromParts(2025, 1 + i % 12, 1 + i % 28));
        d.fechas.push_back(ado::DateTime::FromParts(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60));
        d.fechas.push_back(ado::DateTime::FromParts(2026, 1 + i % 12, 1 + i % 28, 8, 30, 0));
    }
    return d;
}

// OK, DONE and ROW all pass, so the same check serves for opening, preparing and stepping. What it
// throws is caught in RunExcelExportBench, which prints it as the bench's failure.
void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Loads the cells into a table that the exporter reads back. A file left from before is removed
// first, since CREATE TABLE would fail on the existing table.
std::string Base(const Datos& d, const fs::path& dir) {
    const std::string file = (dir / "excel-export.db").string();
    std::error_code ec;
    fs::remove(file, ec);
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db), db, "open");
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; "
                       "CREATE TABLE XL_BENCH (ID int, Codigo varchar(20), Descripcion varchar(60), "
                       "Rubro varchar(30), Marca varchar(30), Costo money, Precio money, Importe numeric(18,4), "
                       "Saldo numeric(18,4), Alta datetime, Vence datetime, Compra datetime, Venta datetime); BEGIN",
                       nullptr, nullptr, nullptr),
          db, "create");
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO XL_BENCH VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr), db,
          "prepare");
    for (int i = 0; i < kFilas; ++i) {
        sqlite3_bind_int(st, 1, i + 1);
        // Parameter 1 is the ID; texts take 2 to 5, amounts 6 to 9 and dates 10 to 13.
        for (int k = 0; k < 4; ++k) {
            const std::string& t = d.textos[static_cast<size_t>(i * 4 + k)];
            // The text lives in `d` past the step, so sqlite3 may use it in place. The date below
            // is a local string gone before the step, hence SQLITE_TRANSIENT, which makes sqlite3
            // copy it.
            sqlite3_bind_text(st, 2 + k, t.c_str(), static_cast<int>(t.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 6 + k, d.importes[static_cast<size_t>(i * 4 + k)]);
            const std::string f = d.fechas[static_cast<size_t>(i * 4 + k)].ToStorage();
            sqlite3_bind_text(st, 10 + k, f.c_str(), static_cast<int>(f.size()), SQLITE_TRANSIENT);
        }
        Check(sqlite3_step(st), db, "insert");
        // A statement must be reset before it is stepped again. The old bindings remain, but every
        // parameter is bound anew on the next pass.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return file;
}

// libxlsxwriter alone: the same sheet from memory.
double Directo(const Datos& d, const fs::path& dir) {
    const std::string file = (dir / "directo.xlsx").string();
    const std::string tmp = dir.string() + "/";
    // The clock covers everything from creating the workbook to closing it, formats included; only
    // the cells are ready beforehand.
    const auto t0 = reloj::now();
    lxw_workbook_options o{};
    // In this mode the library keeps just the current row in memory and sends finished ones to a
    // temporary file, so cells must be written row by row, downwards. Going column by column would
    // lose data.
    o.constant_memory = LXW_TRUE;
    o.tmpdir = const_cast<char*>(tmp.c_str());
    o.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(file.c_str(), &o);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Hoja1");
    workbook_add_worksheet(wb, "Hoja2");
    lxw_format* cab = workbook_add_format(wb);
    format_set_pattern(cab, LXW_PATTERN_SOLID);
    format_set_bg_color(cab, 0x0000FF);
    format_set_bold(cab);
    format_set_font_color(cab, 0xFFFFFF);
    format_set_border(cab, LXW_BORDER_THIN);
    // The null entry stands for the dates, whose pattern depends on the time index instead. For
    // texts and amounts both time indexes give the same pattern, and the loops below use index 0.
    const char* numeros[3] = {"@", "#,##0.00", nullptr};
    lxw_format* f[3][2][2];  // kind (text, amount, date / date-time) x fill x time
    for (int k = 0; k < 3; ++k)
        for (int g = 0; g < 2; ++g)
            for (int h = 0; h < 2; ++h) {
                f[k][g][h] = workbook_add_format(wb);
                format_set_num_format(f[k][g][h], numeros[k] ? numeros[k] : (h ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy"));
                if (g) {
                    format_set_pattern(f[k][g][h], LXW_PATTERN_SOLID);
                    format_set_bg_color(f[k][g][h], 0xC0C0C0);
                }
            }
    for (int c = 0; c < 12; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), kColumnas[c], cab);
    for (int i = 0; i < kFilas; ++i) {
        const lxw_row_t r = static_cast<lxw_row_t>(i + 1);
        // i + 2 is the row's number as a spreadsheet shows it, the heading being row 1. Even rows
        // stay plain and odd ones are grey: i = 0 is row 2, plain, and i = 1 is row 3, grey.
        const int g = (i + 2) % 2;
        for (int k = 0; k < 4; ++k)
            worksheet_write_string(ws, r, static_cast<lxw_col_t>(k), d.textos[static_cast<size_t>(i * 4 + k)].c_str(),
                                   f[0][g][0]);
        for (int k = 0; k < 4; ++k)
            worksheet_write_number(ws, r, static_cast<lxw_col_t>(4 + k), d.importes[static_cast<size_t>(i * 4 + k)],
                                   f[1][g][0]);
        for (int k = 0; k < 4; ++k) {
            // A workbook stores a date as a number of days with the time as its fraction; only the
            // cell's format makes it read as a date. The last two columns take the format with the
            // time.
            const double ole = d.fechas[static_cast<size_t>(i * 4 + k)].Ole();
            worksheet_write_number(ws, r, static_cast<lxw_col_t>(8 + k), ole, f[2][g][k >= 2 ? 1 : 0]);
        }
    }
    for (int c = 0; c < 12; ++c) worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 20, nullptr);
    // Closing is what assembles and writes the .xlsx file, so it belongs inside the timing, and a
    // write error shows up here.
    if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("libxlsxwriter could not write " + file);
    return std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
}

// Times one export through the main connection, which must already be open on `base`. The time
// includes reading the table, whereas Directo has its cells in memory, so the ratio carries the
// cost of the query too.
double Exportador(const std::string& base, const fs::path& dir) {
    const std::string file = (dir / "exportado.xlsx").string();
    const auto t0 = reloj::now();
    controls::pagedgrid::ExportarExcelPorRS("SELECT * FROM XL_BENCH", false, "", "", file, nullptr, 0, "");
    const double ms = std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
    std::error_code ec;
    if (fs::file_size(file, ec) < 1000) throw std::runtime_error("the export wrote no workbook");
    return ms;
}

}  // namespace

bool RunExcelExportBench() {
    // Qt picks its platform when the application is created, so this has to come first. A platform
    // already set in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are declared before it and outlive
    // it.
    int argc = 1;
    char nombre[] = "benchmarks";
    char* argv[] = {nombre, nullptr};
    QApplication app(argc, argv);
    database::NombreEjecutable() = "quendaril";
    bool ok = true;
    const fs::path dir = fs::temp_directory_path() / "quendaril-bench-excel";
    std::error_code ec;
    fs::create_directories(dir, ec);
    try {
        const Datos datos = Genera();
        const std::string base = Base(datos, dir);
        auto& principal = database::gDBPrincipal();
        // A connection left open by an earlier bench is closed first, as the exporter must read
        // this bench's database.
        if (principal.gCnn.State() == ado::adStateOpen) principal.gCnn.Close();
        principal.gCnn.Open("Provider=SQLite;Data Source=" + base + ";");
        principal.gOpenFlag = true;
        principal.gEsAdmin = true;
        const bench::Pareadas corridas =
            bench::EnPares([&] { return Exportador(base, dir); }, [&] { return Directo(datos, dir); });
        principal.gCnn.Close();
        principal.gOpenFlag = false;
        // These are medians of each side, while the ratio line takes the median of the pairs'
        // ratios, so the two need not agree. Pairs of 2/1, 3/2 and 8/2 have medians 3 and 2, a
        // quotient of 1.5, but a median ratio of 2.
        std::printf("excel export 100k x 12: %.0f ms (libxlsxwriter alone %.0f ms)\n", bench::Mediana(corridas.capa),
                    bench::Mediana(corridas.cruda));
        ok = bench::LineaRatio("excel export / libxlsxwriter", corridas, 1.5, true);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("excel export bench", e.what());
    }
    // Outside the try, so the folder goes after a failure as well; with `ec` an error in removing
    // it does not throw.
    fs::remove_all(dir, ec);
    return ok;
}
