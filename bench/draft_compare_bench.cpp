// The sale grid of the article filled once; then ComparaBorrador timed in the
// retail window in draft mode. The statements it sent naming the draft table
// (traced in their SQLite form) are run on bare sqlite3 right after each
// comparison, every row read; the median of the pairs.
#include "draft_compare_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/services/rounding.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup_routine.h"
#include "items/window/window_interior.h"

namespace {

// Lists D000 to D199. The checks at the end derive from this number: 20 marked rows, 200 lines of
// text and 201 statements.
constexpr int kListas = 200;
const char* const kArticulo = "BORRADOR-200";

using itemstest::InteriorRetail;
using bench::Check;

// The padding to 25 requires a code of at most that length; kArticulo has 12 characters and gets
// 13 blanks.
std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }

// Writes the article, its base draft row, and for each list a header, a current price row and a
// draft row, all in one transaction. The price classes 4 to 7 set here are the PRECIO4 to PRECIO7
// columns filled below.
void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;" + bench::FilasDeConfiguracion({{"ClasePrecioVenta", "4"},
                                                              {"NOM_PCLASE4", "VENTA"},
                                                              {"ClasePrecioCompulsa", "5"},
                                                              {"ClasePrecioSugerido", "6"},
                                                              {"ClasePrecioOferta", "7"},
                                                              {"RespetarMKUP", "NO"}});
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, Moneda, TasaIVA, Exento) VALUES ('" +
           Clave(kArticulo) + "', 'ARTICULO EN 200 LISTAS', 'UN  ', '   1', 1000, '   1', 21, 0);";
    // The base row has type 'B' and no list, which tells it from the 'V' rows of the lists. Its
    // cost of 1100 differs from the article's 1000.
    sql += "INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, COSTO, TASAIVA, POLITICAPRECIOS) "
           "VALUES ('" + Clave(kArticulo) + "', 'B', '', 'Lista Base', 1100, 21, 'F001');";
    for (int i = 0; i < kListas; ++i) {
        char lista[8], nombre[32];
        std::snprintf(lista, sizeof lista, "D%03d", i);
        std::snprintf(nombre, sizeof nombre, "LISTA BORRADOR %03d", i);
        const std::string precio = std::to_string(1200 + i);
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('" + std::string(lista) + "', '" +
               nombre + "', 'V', NULL);";
        sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, "
               "PRECIO4, PRECIO5, PRECIO6, PRECIO7, FhOfertaDesde, FhOfertaHasta) VALUES ('" +
               std::string(lista) + "', '" + nombre + "', '" + Clave(kArticulo) + "', 'V', 0, 1000, 30, 20, " + precio +
               ", 1300, 1350, 1100, '20261201', '20261231');";
        // Only PRECIO4 can differ between the current row and the draft, and it does when i is a
        // multiple of 10: list D010 has 1210 against 1310, while D011 has 1211 in both. That gives
        // the 20 differing lists; the other columns written to both rows are equal.
        sql += "INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, UTILIDAD, PRECIO4, PRECIO5, "
               "PRECIO6, PRECIO7, FhOfertaDesde, FhOfertaHasta) VALUES ('" + Clave(kArticulo) + "', 'V', '" +
               std::string(lista) + "', '" + nombre + "', 20, " + (i % 10 == 0 ? std::to_string(1300 + i) : precio) +
               ", 1300, 1350, 1100, '20261201', '20261231');";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunDraftCompareBench() {
    const auto app = bench::AplicacionQt();

    const auto [capa, cruda] = bench::BaseDemoCopiada("borrador_precios", ArmaBase);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    session::gCantidadDecimales = "2";
    items::LeeRedondeoArticulos();
    // The draft flag is global and outlives this bench, so its earlier value is kept and put back
    // once the window is gone.
    const bool borrador = session::gBorrador;
    session::gBorrador = true;
    std::vector<std::string> sentencias;  // the base row and one per list; the configuration reads left out
    bench::Pareadas corridas;
    int marcadas = 0, lineas = 0;
    {
        // One window serves all the runs, so only the comparison is repeated and timed. Its block
        // ends before the draft flag is put back and the connection closed.
        items::ventana::FrmMA_ArticulosSuper w;
        items::PonTextoControl(w.Campo("IdArticulo"), kArticulo);
        items::PonTextoControl(w.Campo("Costo"), "1000");
        items::PonTextoControl(w.Campo("TasaIVA"), "21");
        InteriorRetail::ClasesVentas(w) = items::ventana::ClasesGrilla::Lee();  // as the window's start-up reads them
        std::string grupo;
        // The grid has to hold the lists before the first comparison, which marks its rows;
        // loading it stays outside the timing.
        w.CargarListasDeVentas(grupo);
        // Given with its padding, as the rows store the code, unlike the bare code put in the
        // field above.
        session::gCodigoInicial = Clave(kArticulo);
        // Each run's statements naming the draft table are those the bare run
        // right after it replays.
        const auto compara = [&] {
            const double t = bench::SegundosTrazados(trazadas, [&] { InteriorRetail::ComparaBorrador(w); });
            // Emptied on every run, or the bare side would replay the statements of earlier runs
            // as well and the ratio would come out too low.
            sentencias.clear();
            for (const std::string& s : trazadas)
                if (s.find("Tormiral_BORRADOR") != std::string::npos) sentencias.push_back(s);
            return t;
        };
        // Nothing restores the database between pairs: every run works on the same file, window
        // and connection.
        corridas = bench::CorridasPareadas(cruda, compara, [&](sqlite3* db) { bench::CorreDesnudas(db, sentencias); });
        auto& g = *InteriorRetail::MSFlexGrid6(w);
        // Row 0 is the heading. The row and column set here choose the cell whose font is then
        // read; a bold cell in column 3 counts as a marked list. This sees the grid as the last
        // run left it.
        for (int r = 1; r < g.Rows(); ++r) {
            g.SetRow(r);
            g.SetCol(3);
            if (g.CellFontBold()) ++marcadas;
        }
        // An empty document still counts one block, so this equals kListas only when the text has
        // a line for each list.
        lineas = InteriorRetail::txtToolsTips(w)->document()->blockCount();
    }
    session::gBorrador = borrador;
    bench::DejaDeTrazar();
    // Speed alone does not pass: the last comparison must also have marked exactly the 20 lists
    // that differ and written 200 lines.
    const bool limpio = sesion.OperadorLimpio() && marcadas == kListas / 10 && lineas == kListas;
    principal.gCnn.Close();

    char que[160];
    std::snprintf(que, sizeof que, "draft comparison (%d sale lists, %d marked; %zu statements, %.3f s)", kListas,
                  marcadas, sentencias.size(), bench::Mediana(corridas.capa));
    // The base row plus one statement per list makes 201. Any other number fails the bench, even
    // with a ratio within the limit.
    return bench::LineaRatio(que, corridas, 3.0, limpio && sentencias.size() == kListas + 1);
}
