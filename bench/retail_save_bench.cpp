// Changed articles saved through the retail item window, each with 10
// components, 2 tasks, 7 units, 3 categories and 8 sale lists ticked: the
// statements the data layer sent (traced in their SQLite form, the reads
// before the transaction among them) are replayed on bare sqlite3 right after
// each run, one transaction per article, every row read; both from a copy of
// the same database; the median of the pairs.
#include "retail_save_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kArticulos = 40;
// These three units and the four of kBarras make the seven named in the result line. The factors
// are text as typed into the window, with a decimal comma in "0,5".
const char* const kUnidades[3][2] = {{"CJ", "12"}, {"PQ", "6"}, {"BU", "24"}};
const char* const kBarras[4][2] = {{"DOC", "12"}, {"ROL", "50"}, {"GR", "0,5"}, {"M", "2"}};

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using bench::Check;

// Pads on the right to 25 characters. A longer code would wrap the unsigned subtraction and make
// the string constructor throw.
std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }
// Gives GR-1000 to GR-1039. The row counts after the run select on the GR- prefix, so no other
// article in the database may use it.
std::string Codigo(int i) { return "GR-" + std::to_string(1000 + i); }

// The articles as stored before the run, each with two categories and a component.
void ArmaBase(const std::string& file) {
    // The database already exists here, a demo copy, so the script only empties V_TA_TPV and adds
    // its own rows in one transaction.
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;DELETE FROM V_TA_TPV;";
    for (int i = 0; i < kArticulos; ++i) {
        const std::string c = "'" + Clave(Codigo(i)) + "'";
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, PRECIO2, Moneda, TasaIVA) "
               "VALUES (" + c + ", 'ARTICULO DE PRUEBA', 'KG', 1000, 1500, 1450, '   1', 21);";
        // Categories 1 and 2 are stored, while PreparaVentana sets 1, 3 and 4. Each save therefore
        // has one category that stays, one that goes and two that are new.
        sql += "INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (" + c + ", '   1');";
        sql += "INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (" + c + ", '   2');";
        // This component code is right-aligned, 24 spaces and then "1", unlike the article codes
        // that Clave pads on the right. The row is there to be replaced: if it survived beside ten
        // new components, the final count would be 440 instead of 400.
        sql += "INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + c +
               ", '" + std::string(24, ' ') + "1', 'UN  ', 1);";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "base");
    sqlite3_close(db);
}

// The article loaded and changed in every part the save writes.
void PreparaVentana(items::ventana::FrmMA_ArticulosSuper& w, int i, const std::vector<std::string>& listas) {
    // One window serves all the articles, so everything the save reads must be set again here. The
    // recordset comes first, then the code, then the load, and the edits last so that the load
    // cannot overwrite them.
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '" + Clave(Codigo(i)) + "'", InteriorBase::rcsArticulo(w), db.gCnn);
    items::PonTextoControl(w.txtFields[0], Codigo(i));
    InteriorRetail::CargarRegistro(w);
    // Clears the error flag so that nothing left by the load or by the previous article reaches
    // this save.
    InteriorBase::HayError(w) = false;
    // Writes to a control found by its column name.
    auto pon = [&](const char* col, const std::string& t) { items::PonTextoControl(w.Campo(col), t); };
    pon("descripcion", "ARTICULO DE PRUEBA CAMBIADO");
    pon("Costo", "1100");
    pon("CodigoArtProveedor", "PRV-" + std::to_string(i));
    bench::PonUnidades(w, kUnidades, kBarras);
    // The first entry is a blank placeholder, so the three categories start at index 1.
    InteriorBase::Categorias(w) = {"", "1", "3", "4"};
    bench::PonInsumosYTareas(w, nullptr);
    // The flag is set by hand because the trees are filled just below and not by the window
    // itself.
    InteriorRetail::ListasCargadas(w) = true;
    // Clearing deletes the items left by the previous article. The purchase tree then stays empty
    // and only the sales tree is filled.
    for (QTreeWidget* v : {InteriorBase::LvwCompras(w), InteriorBase::LvwVentas(w)}) {
        v->clear();
        v->setColumnCount(3);
    }
    // Column 0 carries the tick, column 1 a label and column 2 the list code. The first eight
    // lists are ticked and the rest are present but unticked. The tree owns each item, so nothing
    // is deleted here.
    for (size_t l = 0; l < listas.size(); ++l) {
        auto* item = new QTreeWidgetItem(InteriorBase::LvwVentas(w));
        item->setText(1, "LISTA");
        item->setText(2, QString::fromStdString(listas[l]));
        item->setCheckState(0, l < 8 ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

bool RunRetailSaveBench() {
    const auto app = bench::AplicacionQt();

    std::vector<std::string> listas;
    std::string base;
    bench::BaseDemoCopiada("grabacion_retail", [&](const std::string& b) {
        base = b;
        ArmaBase(b);
        sqlite3* db = bench::AbreDesnuda(b);
        sqlite3_stmt* st = nullptr;
        // Sorting by IDLISTA makes the eight ticked lists the same for every article and every
        // run.
        Check(sqlite3_prepare_v2(db, "SELECT IDLISTA FROM TormiralCAB WHERE TIPOLISTA = 'V' ORDER BY IDLISTA", -1, &st,
                                 nullptr),
              db, "lists");
        while (sqlite3_step(st) == SQLITE_ROW) listas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement has to be finalized before the close, since sqlite3_close refuses a
        // connection with statements still open.
        sqlite3_finalize(st);
        sqlite3_close(db);
    });
    // Both paths are set again by restaura, and the run lambdas hold them by reference, so each
    // run opens the current copies.
    std::string capa, cruda;
    // Every pair starts from the articles as stored before the run.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    // One list of statements per article keeps the saves apart, so the replay can give each its
    // own transaction.
    std::vector<std::vector<std::string>> trazadas(kArticulos);
    // With fewer than eight sale lists the expected rows could not be reached, so the result
    // starts out as failed.
    bool limpio = listas.size() >= 8;
    const auto graba = [&] {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            {
                // The inner block destroys the window before the operator is checked and the rows
                // are counted.
                items::ventana::FrmMA_ArticulosSuper w;
                w.Form_Load();
                w.DetalleOn(true);
                for (int i = 0; i < kArticulos; ++i) {
                    // Loading and editing happen outside the sum, and t adds up only what
                    // GrabacionTrazada returns for each save.
                    PreparaVentana(w, i, listas);
                    t += bench::GrabacionTrazada(w, trazadas[static_cast<size_t>(i)], "retail save", i, limpio);
                }
            }
            limpio = limpio && sesion.OperadorLimpio();
            // Every row reached the database.
            auto& cnn = sesion.principal.gCnn;
            const long filasListas =
                bench::Cuenta(cnn, "SELECT COUNT(*) FROM Tormiral WHERE IDARTICULO LIKE 'GR-%' AND TIPOLISTA = 'V'");
            const long filasInsumos = bench::Cuenta(cnn, "SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO LIKE 'GR-%'");
            // Expects 40 x 8 = 320 sale list rows and 40 x 10 = 400 component rows, so a save that
            // wrote too little or left old rows behind fails the run.
            limpio = limpio && filasListas == kArticulos * 8 && filasInsumos == kArticulos * 10;
            return t;
        });
    };

    // Bare sqlite3: the same statements, one transaction per article.
    size_t sentencias = 0;
    const auto repite = [&] {
        // Starting from zero makes the printed figure the statements of one replay, not the sum of
        // all the runs.
        sentencias = 0;
        return bench::SegundosDeLotes(cruda, trazadas, sentencias);
    };
    const bench::Pareadas corridas = bench::EnPares(graba, repite, bench::kCorridas, restaura);

    char que[200];
    std::snprintf(que, sizeof que, "retail article save (%d changed articles, 10 components, 2 tasks, 7 units, "
                  "3 categories, 8 sale lists; %zu statements, %.3f s)", kArticulos, sentencias,
                  bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 5.0, limpio);
}
