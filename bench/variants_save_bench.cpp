// The variants window's "Grabar" on a grid of 500 rows: 250 stored variants
// with a changed description (UPDATE) and 250 new ones (INSERT copying the
// parent), with every row's bar-code check, the existence test and the check
// of the rows read. Bare sqlite3 runs the statements the save ran, traced, in
// one transaction right after each save; both from a copy of the same
// database; the median of the pairs.
#include "variants_save_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/variants/frm_art_talles.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/timed_message.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPadre = "GRAB01";
// The stored variants are numbers 0 to 249 and the new ones 250 to 499, so the two ranges share no
// code and no bar code.
constexpr int kGuardadas = 250;
constexpr int kNuevas = 250;

using bench::Check;

// Fills with spaces after the text up to 25 characters: "GRAB01" gets 19. The text must not be
// longer than 25, since the subtraction is unsigned and would wrap round.
std::string Derecha25(const std::string& s) { return s + std::string(25 - s.size(), ' '); }
// Twenty colours to a size, both counted from 1: 0 gives GRAB01|U|1|1, 249 gives GRAB01|U|13|10
// and 499 gives GRAB01|U|25|20. Quotient and remainder together keep the codes distinct.
std::string Variante(int n) { return std::string(kPadre) + "|U|" + std::to_string(n / 20 + 1) + "|" + std::to_string(n % 20 + 1); }
// Thirteen digits, the number padded with zeros after the prefix: 250 gives 7790000000250.
std::string Barra(int n) {
    const std::string s = std::to_string(n);
    return "779" + std::string(10 - s.size(), '0') + s;
}

// The parent and its 250 stored variants, each with its defaults and bar code.
void Prepara(const std::string& archivo) {
    sqlite3* db = bench::AbreDesnuda(archivo);
    std::string sql = "BEGIN;INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO) VALUES ('" +
                      Derecha25(kPadre) + "', 'CAMPERA DE PRUEBA', 'UN  ', '   1', 1000);";
    // The bar code is stored behind 12 spaces, 25 characters in total, while the grid's new rows
    // further down carry the bare 13 digits.
    for (int n = 0; n < kGuardadas; ++n)
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA, Suspendido, URL1, "
               "SexoDefault, TalleDefault, ColorDefault) VALUES ('" +
               Derecha25(Variante(n)) + "', 'CAMPERA DE PRUEBA " + std::to_string(n) + "', 'UN  ', '   1', '" +
               std::string(12, ' ') + Barra(n) + "', 0, '0', 'U', 'T" + std::to_string(n / 20 + 1) + "', 'C" +
               std::to_string(n % 20 + 1) + "');";
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "fixture");
    sqlite3_close(db);
}

// Searching backwards from position 0 can match only at the very start, so a keyword further
// inside a statement does not count.
bool Inicial(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

bool RunVariantsSaveBench() {
    const auto app = bench::AplicacionQt();

    std::string base;
    bench::BaseDemoCopiada("variantes-grabar", [&](const std::string& b) {
        base = b;
        Prepara(b);
    }, /*hogar=*/true);
    std::string capa, cruda;
    // Every pair starts from the 250 stored variants as prepared.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    // Filled by the traced save and read by the replay, so both sides of a pair run the same
    // statements.
    std::vector<std::string> trazadas;
    // Shared by the runs and only ever narrowed: one failed check in one run makes the whole bench
    // fail.
    bool limpio = true;
    // Takes capa by reference, so each call opens the copy that restaura has just put there.
    const auto graba = [&] {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            {
                items::variantes::FrmArtTalles w;
                w.pCodArtPadre = kPadre;
                w.pDescPadre = "CAMPERA DE PRUEBA";
                w.Form_Load();
                platform::ui::FlexGrid& g = *w.MSFlexGrid1;
                // Heading, 250 variants and the empty row at the end: 252.
                limpio = limpio && g.Rows() == 1 + kGuardadas + 1;
                // Skips the heading and the empty last row. The changed description is what turns
                // each stored row into an UPDATE.
                for (int r = 1; r < g.Rows() - 1; ++r) g.SetTextMatrix(r, 3, g.TextMatrix(r, 3) + " MODIFICADA");
                // The new rows begin on the row that was empty, 251. With 250 rows added the grid
                // has 502, the loop fills 251 to 500, and 501 is left as the new empty one.
                int r = g.Rows() - 1;
                g.SetRows(g.Rows() + kNuevas);
                for (int n = kGuardadas; n < kGuardadas + kNuevas; ++n, ++r) {
                    const std::string codigo = Variante(n);
                    // Column 0 goes in empty, as the row is not stored yet; the check after the
                    // save expects a code there.
                    const std::string celdas[] = {"", "NO", codigo, "CAMPERA DE PRUEBA NUEVA " + std::to_string(n), "U",
                                                  "T" + std::to_string(n / 20 + 1), "C" + std::to_string(n % 20 + 1),
                                                  Barra(n), "", "", "0"};
                    for (int c = 0; c < 11; ++c) g.SetTextMatrix(r, c, celdas[c]);
                }
                bool grabado = false;
                // Has to be in place before the click, because the message box comes up during the
                // save. Any text but this exact one leaves the run marked as failed.
                sesion.op.OnModal("FrmMsgBox", [&](QDialog& d) {
                    grabado = static_cast<session::FrmMsgBox&>(d).LblMensaje->text() == "Grabado correctamente!";
                    return 1;
                });
                // Only the click is timed; loading the window and filling the grid stay outside.
                t = bench::SegundosTrazados(trazadas, [&] { w.cmdGrabarArticulos_Click(); });
                limpio = limpio && grabado && !w.HayCambios();
                // Every row is stored under its code now.
                for (int f = 1; f < g.Rows() - 1; ++f) limpio = limpio && !g.TextMatrix(f, 0).empty();
            }
            limpio = limpio && sesion.OperadorLimpio();
            int escrituras = 0;
            // One write per row is expected, 500 in total. An extra write, or a row passed over,
            // fails the run even if the message said it was saved.
            for (const std::string& s : trazadas) escrituras += Inicial(s, "UPDATE") || Inicial(s, "INSERT") ? 1 : 0;
            limpio = limpio && escrituras == kGuardadas + kNuevas;
            {
                ado::Recordset rs;
                // The bar in the pattern leaves out the parent, whose code has none, so the count
                // must be 250 + 250.
                sesion.principal.AbrirRecordset("SELECT COUNT(*) AS N FROM Quendaril WHERE IDARTICULO LIKE 'GRAB01|%'",
                                                rs);
                limpio = limpio && rs.State() == ado::adStateOpen &&
                         rs("N").GetValue().AsText() == std::to_string(kGuardadas + kNuevas);
                sesion.principal.CierraRecordset(rs);
            }
            return t;
        });
    };
    size_t sentencias = 0;
    // Reads trazadas when called, not when defined, and so gets the statements of the latest save.
    const auto repite = [&] { return bench::SegundosDeLotes(cruda, {trazadas}, sentencias); };
    // The restore step is needed because a save changes its copy: a second one over it would load
    // 500 variants and fail the check of 252 rows.
    const bench::Pareadas corridas = bench::EnPares(graba, repite, bench::kCorridas, restaura);

    char que[200];
    std::snprintf(que, sizeof que, "variants save (%d updates, %d inserts; %zu statements, %.3f s, bare %.3f s)",
                  kGuardadas, kNuevas, trazadas.size(), bench::Mediana(corridas.capa), bench::Mediana(corridas.cruda));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
