// Walking a 100,000-row, 12-column result through the data layer, beside the
// bare sqlite3 prepare/step loop over the same rows, batches of each taken in
// pairs; then every other bench, by name.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_common.h"
#include "article_lookup_bench.h"
#include "like_search_bench.h"
#include "paged_grid_bench.h"
#include "cost_propagation_bench.h"
#include "save_bench.h"
#include "excel_export_bench.h"
#include "report_engine_bench.h"
#include "json_parse_bench.h"
#include "ftp_bench.h"
#include "pictures_bench.h"
#include "components_load_bench.h"
#include "quick_lookup_bench.h"
#include "quick_save_bench.h"
#include "variants_bench.h"
#include "variants_save_bench.h"
#include "variant_parent_bench.h"
#include "price_history_bench.h"
#include "sale_grid_bench.h"
#include "survey_panel_bench.h"
#include "retail_save_bench.h"
#include "retail_draft_save_bench.h"
#include "retail_save_grid_bench.h"
#include "price_lists_tab_bench.h"
#include "report_files_bench.h"
#include "voucher_totals_bench.h"
#include "kitchen_ticket_bench.h"
#include "voucher_chooser_bench.h"
#include "staging_bench.h"
#include "staging_items_bench.h"
#include "staging_qr_bench.h"
#include "receipts_bench.h"
#include "voucher_numbering_bench.h"
#include "voucher_stock_helpers_bench.h"
#include "voucher_control_totals_bench.h"
#include "stock_cost_entry_bench.h"
#include "lot_entry_bench.h"
#include "position_entry_bench.h"
#include "freight_batch_bench.h"
#include "freight_tab_bench.h"
#include "stock_posting_bench.h"
#include "inputs_discharge_bench.h"
#include "retail_load_bench.h"
#include "record_check_bench.h"
#include "draft_compare_bench.h"
#include "free_code_bench.h"
#include "voucher_order_repair_bench.h"
#include "voucher_load_bench.h"
#include "stock_card_bench.h"
#include "million_load_save_bench.h"
#include "platform/ado/ado.h"
#include "platform/ado/sqlext/sqlfuncs.h"

namespace {

// The fill loop inserts this many rows and both walks must return the same number, so a walk that
// stops early fails the bench instead of looking fast.
constexpr int kRows = 100000;
// The column list and order must stay equal to those in BareSqliteLoop, or the two sides no longer
// read the same data. The with(nolock) hint is SQL Server syntax that SQLite itself rejects, so it
// appears only in the text sent through the data layer.
const char* const kQuery =
    "SELECT ID, CODIGO, DESCRIPCION, RUBRO, PRECIO1, PRECIO2, COSTO, STOCK, ALTA, ACTIVO, UNIDAD, PESO "
    "FROM BENCH_ARTICULOS with(nolock) ORDER BY ID";

// The static initialiser runs the lambda once: the first call builds and fills the database, and
// later calls just return its path.
std::string DatabasePath() {
    static std::string path = [] {
        // The run's own: another run at once neither removes nor rebuilds it.
        auto file = bench::CarpetaDeLaCorrida("recordset") / "recordset.db";
        // A file left in that folder would already hold the table and make the CREATE TABLE fail.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(file);
        ado::Connection c;
        c.Open("Provider=SQLite;Data Source=" + file.string() + ";Create=1;");
        c.Execute(
            "CREATE TABLE BENCH_ARTICULOS (ID int NOT NULL CONSTRAINT PK_BENCH PRIMARY KEY, "
            "CODIGO varchar(25) NOT NULL, DESCRIPCION varchar(60) NULL, RUBRO char(4) NULL, "
            "PRECIO1 money NULL, PRECIO2 money NULL, COSTO decimal(18,4) NULL, STOCK int NULL, "
            "ALTA datetime NULL, ACTIVO bit NULL, UNIDAD varchar(4) NULL, PESO float NULL)");
        c.Close();
        sqlite3* db = bench::AbreDesnuda(file);
        // One transaction holds all the inserts. Without it each of the 100,000 rows would be
        // committed to disk by itself.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // The parameters are positional: 1 to 12 follow the column order of the CREATE TABLE, so a
        // column added or moved there must be matched in the binds below.
        sqlite3_prepare_v2(db, "INSERT INTO BENCH_ARTICULOS VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
        char buf[64];
        for (int i = 1; i <= kRows; ++i) {
            sqlite3_bind_int(st, 1, i);
            // The number is padded on the left with blanks to fill varchar(25): row 42 gives 23
            // blanks and "42".
            std::snprintf(buf, sizeof buf, "%25d", i);
            // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because buf is
            // overwritten for the next column before the statement is stepped.
            sqlite3_bind_text(st, 2, buf, -1, SQLITE_TRANSIENT);
            std::snprintf(buf, sizeof buf, "ARTICULO DE PRUEBA NUMERO %d", i);
            sqlite3_bind_text(st, 3, buf, -1, SQLITE_TRANSIENT);
            std::snprintf(buf, sizeof buf, "%4d", i % 50);
            sqlite3_bind_text(st, 4, buf, -1, SQLITE_TRANSIENT);
            // Prices repeat every 1,000 rows: row 1234 gets 100.25 + 234 = 334.25 here and 120.5 +
            // 234 = 354.5 in the next column.
            sqlite3_bind_double(st, 5, 100.25 + i % 1000);
            sqlite3_bind_double(st, 6, 120.5 + i % 1000);
            sqlite3_bind_double(st, 7, 80.1234);
            sqlite3_bind_int(st, 8, i % 300);
            // Days stay within 1 to 28, so the date is valid in any month. Row 100000 leaves
            // remainders 4 and 12, which gives 2026-05-13.
            std::snprintf(buf, sizeof buf, "2026-%02d-%02d 10:00:00.000", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_text(st, 9, buf, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 10, i % 2);
            // A literal lives as long as the program, so SQLITE_STATIC spares the copy that buf
            // needs.
            sqlite3_bind_text(st, 11, "UN", -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 12, 1.5);
            sqlite3_step(st);
            // A stepped statement must be reset before it can be bound again for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file.string();
    }();
    return path;
}

// Keeps what a walk read from being optimised away.
void Consume(double sum, size_t chars) {
    // Writes to a volatile must really happen, so the compiler cannot drop the sums passed in, nor
    // the column reads that produced them.
    static volatile double sink = 0;
    sink = sink + sum + static_cast<double>(chars);
}

// The bare loop: prepare, step, read every column into a program value; the
// rows walked.
long BareSqliteLoop(sqlite3* db) {
    const char* sql =
        "SELECT ID, CODIGO, DESCRIPCION, RUBRO, PRECIO1, PRECIO2, COSTO, STOCK, ALTA, ACTIVO, UNIDAD, PESO "
        "FROM BENCH_ARTICULOS ORDER BY ID";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int n = sqlite3_column_count(st);
    long rows = 0;
    double sum = 0;
    size_t chars = 0;
    // Anything but SQLITE_ROW ends the loop, an error as well as the end of the data, so only the
    // returned row count tells a full walk from a broken one. A failed prepare leaves st null and
    // gives 0 rows.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            // The switch goes by the type each value is stored with, not by the column's declared
            // type.
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: sum += sqlite3_column_double(st, i); break;
                case SQLITE_TEXT: {
                    // Copying the text into a string makes the bare loop pay for owning the value,
                    // not just for seeing SQLite's buffer.
                    std::string s(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  static_cast<size_t>(sqlite3_column_bytes(st, i)));
                    chars += s.size();
                    break;
                }
                default: break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    Consume(sum, chars);
    return rows;
}

// The data layer: open the recordset, walk it, read every field; the rows
// walked.
long DataLayerRecordset(ado::Connection& c) {
    ado::Recordset rs;
    // The cursor location is chosen before Open, since it decides how the recordset is opened.
    rs.SetCursorLocation(ado::adUseClient);
    rs.Open(kQuery, c);
    // The field collection and its count are taken once, ahead of the loop; only the values are
    // asked for again on each row.
    ado::Fields fields = rs.GetFields();
    long n = fields.Count();
    long rows = 0;
    size_t seen = 0;
    while (!rs.Eof()) {
        // Asking each value for its type forces it to be fetched. The sum of the type codes means
        // nothing and only feeds Consume.
        for (long i = 0; i < n; ++i) seen += static_cast<size_t>(fields[i].GetValue().type());
        rs.MoveNext();
        ++rows;
    }
    Consume(0, seen);
    return rows;
}

// The walk through the data layer beside the bare loop, in pairs.
bool RunRecordsetBench() {
    // This call builds the database if needed, so the fill stays outside the timed batches.
    const std::string path = DatabasePath();
    sqlite3* db = bench::AbreDesnuda(path, /*soloLectura=*/true);
    ado::Connection c;
    c.Open("Provider=SQLite;Data Source=" + path + ";");
    bool completas = true;
    // The walk stands to the left of && so that it runs on every call. With completas first, one
    // short walk would skip all later ones and the batches would time nothing. Once false,
    // completas stays false.
    const bench::Pareadas tandas = bench::LlamadasPareadas([&] { completas = DataLayerRecordset(c) == kRows && completas; },
                                                          [&] { completas = BareSqliteLoop(db) == kRows && completas; });
    c.Close();
    sqlite3_close(db);
    // The medians are in microseconds, hence the division by 1000: 85000 prints as 85.0 ms.
    std::printf("recordset walk of %d rows: %.1f ms, bare loop %.1f ms\n", kRows, bench::Mediana(tandas.capa) / 1000,
                bench::Mediana(tandas.cruda) / 1000);
    // The limit is 2.0 times the bare loop, and completas goes along so that incomplete walks
    // count against the result.
    return bench::LineaRatio("data-layer/bare-loop", tandas, 2.0, completas);
}

}  // namespace

// The benches by name; a first argument runs only those whose name holds it
// ("variant" runs the three variant benches), none runs them all.
int main(int argc, char** argv) {
    const std::string filtro = argc > 1 ? argv[1] : "";
    // An empty filter is found at position 0 of every name, which is how a run without arguments
    // selects all. The match is by substring: "save" also picks quick_save and million_load_save.
    auto elegida = [&](const std::string& nombre) { return nombre.find(filtro) != std::string::npos; };
    bool ok = true;
    // The benches run in the order of this table. A new one needs its header above and an entry
    // here, with a function that takes nothing and returns true when it passes.
    const std::pair<const char*, bool (*)()> benches[] = {
        {"recordset", RunRecordsetBench},
        {"article_lookup", RunArticleLookupBench},
        {"paged_grid", RunPagedGridBench},
        {"cost_propagation", RunCostPropagationBench},
        {"excel_export", RunExcelExportBench},
        {"like_search", RunLikeSearchBench},
        {"save", RunSaveBench},
        {"json_parse", RunJsonParseBench},
        {"ftp", RunFtpBench},
        {"pictures", RunPicturesBench},
        {"components_load", RunComponentsLoadBench},
        {"quick_lookup", RunQuickLookupBench},
        {"variants", RunVariantsBench},
        {"quick_save", RunQuickSaveBench},
        {"variants_save", RunVariantsSaveBench},
        {"variant_parent", RunVariantParentBench},
        {"price_history", RunPriceHistoryBench},
        {"sale_grid", RunSaleGridBench},
        {"retail_load", RunRetailLoadBench},
        {"survey_panel", RunSurveyPanelBench},
        {"record_check", RunRecordCheckBench},
        {"retail_save", RunRetailSaveBench},
        {"retail_draft_save", RunRetailDraftSaveBench},
        {"draft_compare", RunDraftCompareBench},
        {"retail_save_grid", RunRetailSaveGridBench},
        {"free_code", RunFreeCodeBench},
        {"price_lists_tab", RunPriceListsTabBench},
        {"report_files", RunReportFilesBench},
        {"report_engine", RunReportEngineBench},
        {"voucher_totals", RunVoucherTotalsBench},
        {"kitchen_ticket", RunKitchenTicketBench},
        {"staging", RunStagingBench},
        {"staging_items", RunStagingItemsBench},
        {"staging_qr", RunStagingQrBench},
        {"receipts", RunReceiptsBench},
        {"voucher_numbering", RunVoucherNumberingBench},
        {"voucher_stock_helpers", RunVoucherStockHelpersBench},
        {"voucher_chooser", RunVoucherChooserBench},
        {"voucher_control_totals", RunVoucherControlTotalsBench},
        {"stock_cost_entry", RunStockCostEntryBench},
        {"lot_entry", RunLotEntryBench},
        {"position_entry", RunPositionEntryBench},
        {"voucher_order_repair", RunVoucherOrderRepairBench},
        {"freight_tab", RunFreightTabBench},
        {"freight_batch", RunFreightBatchBench},
        {"stock_posting", RunStockPostingBench},
        {"voucher_load", RunVoucherLoadBench},
        {"stock_card", RunStockCardBench},
        {"inputs_discharge", RunInputsDischargeBench},
        {"million_load_save", RunMillionLoadSaveBench},
    };
    // Tells a filter that matched nothing from a run in which the chosen benches passed.
    bool alguna = false;
    for (const auto& [nombre, corre] : benches) {
        if (!elegida(nombre)) continue;
        alguna = true;
        // A bench that stops on an error gives its line as failed; the others still run.
        try {
            // A pass leaves ok alone, so a later good bench does not hide an earlier failure.
            if (!corre()) ok = false;
        } catch (const std::exception& e) {
            ok = bench::LineaFallida(std::string(nombre) + " bench", e.what());
        }
    }
    if (!alguna) {
        std::fprintf(stderr, "no bench named like \"%s\"\n", filtro.c_str());
        // Exit code 2 separates a mistyped name from a failed bench, which exits with 1, and no
        // summary is printed.
        return 2;
    }
    bench::ImprimeResumen();
    return ok ? 0 : 1;
}
