/*
 * Times two picture jobs against bare Qt, file copies and sqlite3: making the thumbnails of one
 * large JPEG, and assigning one picture to many articles through the lookup dialog. Test pictures
 * are drawn and saved first. The assignment job changes the database and the folders, so both are
 * restored before each pair, and a scripted operator ticks the rows and answers the message. Each
 * job collects its failures in a flag that goes to its ratio line along with the times.
 */
#include "pictures_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/assign_pictures.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/session_config.h"

namespace {

namespace fs = std::filesystem;
constexpr int kArticulos = 200;

// Returns the seconds f took. The flag is only ever cleared here, never set, so one failed run
// marks the whole series.
double Una(const std::function<bool()>& f, bool& ok) {
    return bench::Segundos([&] {
        if (!f()) ok = false;
    });
}

// A photograph-like picture: gradients and shapes, so the JPEG has a
// believable size.
QImage Foto(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(30, 90, 160));
    g.setColorAt(1, QColor(230, 200, 120));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // The multipliers scatter hues and centres without a random source, so each run draws the same
    // picture: ellipse 1 has hue 37 and its centre at 53% of the width and 29% of the height.
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 200));
        p.drawEllipse(QPointF(w * ((i * 53) % 100) / 100.0, h * ((i * 29) % 100) / 100.0), w / 12.0, h / 10.0);
    }
    return img;
}

// The bare side: the picture loaded, each size scaled from it and written as a bitmap.
bool MiniaturasDesnudas(const std::string& origen, const std::string& carpeta, const std::string& codigo) {
    const QImage img(QString::fromStdString(origen));
    if (img.isNull()) return false;
    for (const auto& t : items::imagenes::kMiniaturas) {
        // The picture is fitted into the box with its proportions kept and is never enlarged. In a
        // 300x300 box, 1200x900 becomes 300x225, while 100x75 would first grow to 300x225 and is
        // then held to 100x75.
        const QSize s = img.size().scaled(t.ancho, t.alto, Qt::KeepAspectRatio).boundedTo(img.size());
        const QImage mini = img.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!mini.save(QString::fromStdString(carpeta + t.carpeta + "/" + codigo + ".bmp"), "BMP")) return false;
    }
    return true;
}

bool MiniaturasGrandes(const fs::path& dir) {
    const std::string origen = (dir / "grande.jpg").string();
    if (!Foto(4000, 3000).save(QString::fromStdString(origen), "JPG", 90))
        return bench::LineaFallida("GenerarMiniaturas", "the picture could not be written");
    // The trailing slash matters: the bare side appends folder names to these strings directly.
    const std::string capa = (dir / "capa/").string(), desnuda = (dir / "desnuda/").string();
    // Both sides get their folders before the timing, so creating them is not part of this
    // comparison.
    for (const std::string& c : {capa, desnuda})
        for (const auto& t : items::imagenes::kMiniaturas) fs::create_directories(c + t.carpeta);
    bool ok = true;
    const bench::Pareadas corridas = bench::EnPares(
        [&] {
            return Una(
                [&] {
                    std::string carpeta = capa, destino;
                    return items::imagenes::GenerarMiniaturas(carpeta, origen, "A1", 0, destino, true);
                },
                ok);
        },
        [&] { return Una([&] { return MiniaturasDesnudas(origen, desnuda, "A1"); }, ok); });
    return bench::LineaRatio("GenerarMiniaturas 4000x3000 JPEG vs bare QImage load, 5 scalings, BMP writes", corridas,
                             1.5, ok);
}

// The article key as stored, filled with spaces on the right to 25 characters: index 0 gives
// "IMG-1000" and 17 spaces, and the last index, 199, gives "IMG-1199".
std::string Clave(int i) {
    const std::string c = "IMG-" + std::to_string(1000 + i);
    return c + std::string(25 - c.size(), ' ');
}

bool UnaParaMuchos(const fs::path& dir) {
    const std::string origen = (dir / "foto.jpg").string();
    if (!Foto(1200, 900).save(QString::fromStdString(origen), "JPG", 90))
        return bench::LineaFallida("AsignarImagenArticulos", "the picture could not be written");
    const std::string base = bench::BaseDemo(dir);
    {
        sqlite3* db = bench::AbreDesnuda(base);
        // The inserts share one transaction, and sqlite3_exec stops at the first error; COMMIT is
        // then not reached and closing the connection rolls the rows back.
        std::string sql = "DELETE FROM V_TA_TPV; BEGIN;";
        for (int i = 0; i < kArticulos; ++i)
            sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('" + Clave(i) + "', 'ARTICULO " +
                   std::to_string(i) + "');";
        sql += "COMMIT;";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK) return bench::LineaFallida("AsignarImagenArticulos", "the articles could not be stored");
    }
    std::string capaDb, crudaDb;
    const std::string capa = (dir / "img-capa/").string(), cruda = (dir / "img-cruda/").string();
    // Every pair starts from the articles with no picture and no picture folders.
    const auto restaura = [&] {
        // Both timed lambdas capture these paths by reference, so each run opens the copies made
        // just before its pair.
        std::tie(capaDb, crudaDb) = bench::CopiasDeLaBase(base);
        fs::remove_all(capa);
        fs::remove_all(cruda);
    };

    // Through the routine, the lookup ticking the 200 articles.
    bool ok = true;
    // The dialog handler and the message answer must be registered before the call, because the
    // routine opens both while it is running. The handler ticks each row that has a cell starting
    // with IMG-, then accepts the dialog and passes on its result.
    const auto asigna = [&] {
        return bench::EnSesion(capaDb, /*trazada=*/false, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            auto& op = sesion.op;
            op.OnModal("Lib_FrmCons3", [](QDialog& d) {
                auto& f = static_cast<lookup::Lib_FrmCons3&>(d);
                for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* fila = f.ListView1->topLevelItem(i);
                    for (int c = 0; c < f.ListView1->columnCount(); ++c)
                        if (fila->text(c).startsWith("IMG-")) fila->setCheckState(0, Qt::Checked);
                }
                f.CmdAceptar_Click();
                return f.result();
            });
            op.AnswerMsgBox(platform::ui::vbOK);  // "Finalizado"
            t = Una(
                [&] {
                    std::string ruta = origen, carpeta = capa;
                    items::imagenes::AsignarImagenArticulos(ruta, carpeta, "101");
                    return true;
                },
                ok);
            // Checked after the clock has stopped: all 200 ticked articles must carry the picture
            // marks, and the operator must report nothing unexpected and nothing left over.
            // Article 101 falls outside the LIKE pattern and is not counted.
            ok = ok && bench::Cuenta(sesion.principal.gCnn, "SELECT COUNT(*) FROM Quendaril WHERE IDARTICULO LIKE "
                                                            "'IMG-%' AND desdetrigger = 1 AND Imagen = 1") == kArticulos &&
                 op.Unexpected().empty() && op.Leftover().empty();
            return t;
        });
    };

    // Bare: the same copies, thumbnails and row updates, each row committed by itself.
    const auto desnuda = [&] {
        sqlite3* db = bench::AbreDesnuda(crudaDb);
        const double segundos = Una(
            [&] {
                // The folders were removed before the pair, so creating them is part of the timed
                // work here.
                for (const auto& t : items::imagenes::kMiniaturas) fs::create_directories(cruda + t.carpeta);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db,
                                   "UPDATE Quendaril SET Imagen = 1, desdetrigger = 1, RutaImagen = ? WHERE IDARTICULO = ?",
                                   -1, &st, nullptr);
                bool bien = true;
                // Index -1 stands for article 101, the one the picture is first assigned to, so
                // the loop makes 201 copies and updates. Its key is padded on the left to 25
                // characters, unlike the IMG- keys, which are padded on the right.
                for (int i = -1; i < kArticulos; ++i) {
                    const std::string clave = i < 0 ? std::string(22, ' ') + "101" : Clave(i);
                    // File names use the code without padding; only the database key carries the
                    // spaces.
                    const std::string codigo = i < 0 ? "101" : "IMG-" + std::to_string(1000 + i);
                    const std::string destino = cruda + codigo + ".jpg";
                    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing);
                    bien = MiniaturasDesnudas(destino, cruda, codigo) && bien;
                    sqlite3_bind_text(st, 1, destino.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 2, clave.c_str(), -1, SQLITE_TRANSIENT);
                    bien = sqlite3_step(st) == SQLITE_DONE && bien;
                    // A statement that has been stepped must be reset before it takes new
                    // bindings, or the next article's values would be refused.
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                return bien;
            },
            ok);
        sqlite3_close(db);
        return segundos;
    };
    const bench::Pareadas corridas = bench::EnPares(asigna, desnuda, bench::kCorridas, restaura);
    return bench::LineaRatio("AsignarImagenArticulos 1 picture to 200 articles vs bare copies, thumbnails, sqlite3 updates",
                             corridas, 2.0, ok);
}

}  // namespace

bool RunPicturesBench() {
    const auto app = bench::AplicacionQt();
    const fs::path dir = bench::CarpetaDeLaEstacion("imagenes", true);
    bool ok = MiniaturasGrandes(dir);
    // The second job runs even when the first has failed, so both ratio lines are attempted.
    if (!UnaParaMuchos(dir)) ok = false;
    return ok;
}
