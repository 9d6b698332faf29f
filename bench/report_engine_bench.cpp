// MotorReportes::ImprimirReporte to a file over AUX_MV_CPTE joined to
// TA_CLIENTES (5,000 lines, 200 customers), against bare sqlite3 running the
// same join and QPdfWriter painting the same cells page by page, right after
// each print; the median of the pairs.
#include "report_engine_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/suite/briv_print.h"

namespace {

namespace fs = std::filesystem;

// Lines inserted into AUX_MV_CPTE, and the row count the engine must report after each print.
constexpr int kFilas = 5000;

// The layout the engine prints. The column widths 30, 20 and 10 add up to 60, and Desnudo places
// its columns by the same proportions, so a change here must be carried over there.
const char* const kLayout =
    "titulo: Comprobante {NombreEmpresa}\n"
    "origen: AUX_MV_CPTE\n"
    "une: TA_CLIENTES | IDCLIENTE\n"
    "orden: ID\n"
    "cabecera: Puesto {USUARIO}\n"
    "columna: Detalle | COLUMNA1 | 30\n"
    "columna: Cliente | TA_CLIENTES.NOMBRE | 20\n"
    "columna: Importe | IMPORTE | 10 | importe\n"
    "totales: Importe\n";

// Builds the database from nothing and returns its path. The error code overload keeps a failed
// removal from throwing.
std::string Base(const fs::path& dir) {
    const std::string file = (dir / "comprobante.db").string();
    std::error_code ec;
    fs::remove(file, ec);
    sqlite3* db = bench::AbreDesnuda(file);
    // The text ends with BEGIN, so the transaction opened here covers every insert below until the
    // COMMIT.
    bench::Check(sqlite3_exec(db,
                              "CREATE TABLE AUX_MV_CPTE (ID integer, USUARIO varchar(100), IDCLIENTE varchar(10), "
                              "COLUMNA1 varchar(255), IMPORTE money); "
                              "CREATE TABLE TA_CLIENTES (IDCLIENTE varchar(10), NOMBRE varchar(50)); BEGIN",
                              nullptr, nullptr, nullptr),
                 db, "create");
    char sql[256];
    for (int c = 0; c < 200; ++c) {
        std::snprintf(sql, sizeof sql, "INSERT INTO TA_CLIENTES VALUES ('C%03d', 'CLIENTE NUMERO %d')", c, c);
        bench::Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, "customer");
    }
    for (int i = 1; i <= kFilas; ++i) {
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO AUX_MV_CPTE VALUES (%d, 'CAJA1|ana', 'C%03d', 'ARTICULO DE FERRETERIA %d', %d.25)",
                      i, i % 200, i, i % 1000);
        bench::Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, "line");
    }
    bench::Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return file;
}

// Bare sqlite3 and QPdfWriter: the same rows read and their texts painted,
// with the title, the captions and a page footer.
double Desnudo(sqlite3* db, const std::string& pdf) {
    return bench::Segundos([&] {
        sqlite3_stmt* st = nullptr;
        // The cells are read by position in this result: the five columns of A are 0 to 4 and
        // those of C are 5 and 6. Hence 3 is COLUMNA1, 4 is IMPORTE and 6 is NOMBRE; a column
        // added to either table can shift them.
        bench::Check(sqlite3_prepare_v2(db,
                                        "SELECT A.*, C.* FROM AUX_MV_CPTE A LEFT JOIN TA_CLIENTES C "
                                        "ON A.IDCLIENTE = C.IDCLIENTE ORDER BY A.ID",
                                        -1, &st, nullptr),
                     db, "prepare");
        // All rows are gathered before painting, because the footer of the first page already
        // needs the total number of pages.
        std::vector<std::vector<std::string>> filas;
        double total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto texto = [&](int i) {
                const auto* t = sqlite3_column_text(st, i);
                // SQLite returns a null pointer for NULL, from which a std::string must not be
                // built; such a cell becomes empty text.
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            const double importe = sqlite3_column_double(st, 4);
            total += importe;
            char b[32];
            std::snprintf(b, sizeof b, "%.2f", importe);
            filas.push_back({texto(3), texto(6), b});
        }
        sqlite3_finalize(st);

        QPdfWriter writer(QString::fromStdString(pdf));
        // Page size and resolution are set before the painter starts, as the sizes measured below
        // depend on them.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter p(&writer);
        QFont letra("DejaVu Sans", 9);
        p.setFont(letra);
        // Measured against the writer, so the heights are in its 300 dpi units and not in those of
        // a screen.
        const QFontMetrics m(letra, &writer);
        const int alto = m.height() + 4;
        const int ancho = writer.width();
        // Six line heights are kept free for the heading lines and the foot. With a height of 3400
        // and lines of 50, (3400 - 300) / 50 gives 62 rows a page.
        const int porPagina = (writer.height() - 6 * alto) / alto;
        // Rounds up, so a last page that is partly filled is counted: 5000 rows at 62 a page make
        // 81 pages.
        const int paginas = (static_cast<int>(filas.size()) + porPagina - 1) / porPagina;
        // Left edges after 30 and 50 of the 60 width units: a page 2400 wide gives 0, 1200 and
        // 2000.
        const int x[3] = {0, ancho * 30 / 60, ancho * 50 / 60};
        for (int pag = 0; pag < paginas; ++pag) {
            // The writer starts on its first page, so a new one is asked for only from the second
            // on.
            if (pag > 0) writer.newPage();
            int y = alto;
            p.drawText(0, y, "Comprobante");
            y += alto;
            p.drawText(0, y, "Puesto CAJA1|ana");
            y += alto;
            p.drawText(x[0], y, "Detalle");
            p.drawText(x[1], y, "Cliente");
            p.drawText(x[2], y, "Importe");
            for (int i = pag * porPagina; i < std::min<int>((pag + 1) * porPagina, static_cast<int>(filas.size()));
                 ++i) {
                y += alto;
                for (int c = 0; c < 3; ++c)
                    p.drawText(QRect(x[c], y - alto, (c == 2 ? ancho : x[c + 1]) - x[c], alto), Qt::AlignLeft,
                               QString::fromStdString(filas[static_cast<size_t>(i)][static_cast<size_t>(c)]));
            }
            p.drawText(0, writer.height() - alto,
                       QStringLiteral("Pagina %1 de %2").arg(pag + 1).arg(paginas));
        }
        // Drawn after the page loop, so the total lands on the last page, one line above its
        // footer.
        p.drawText(x[2], writer.height() - 2 * alto, QString::number(total, 'f', 2));
        // Ending the painter completes the PDF, and doing it inside the lambda counts that work in
        // the time.
        p.end();
    });
}

}  // namespace

bool RunReportEngineBench() {
    // Qt reads this variable when the application object is created, so it is set first. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    const fs::path dir = bench::CarpetaDeLaCorrida("report-engine");
    bool ok = true;
    try {
        const std::string base = Base(dir);
        {
            // The inner scope closes the stream, so the layout is fully on disk before the engine
            // looks for it.
            std::ofstream f(dir / "Comprobante.qrl");
            f << kLayout;
        }
        platform::suite::MotorReportes motor;
        motor.RutaReportes = dir.string() + "/";
        motor.DestinoReporte = motor.DestinoArchivo();
        motor.ArchivoDestino = (dir / "motor.pdf").string();
        motor.FormulasReporte({"NombreEmpresa = 'Ferreteria'", ""});
        const std::string conexion = "Provider=SQLite;Data Source=" + base + ";";
        bool completas = true;
        sqlite3* db = bench::AbreDesnuda(base, true);
        // Both functions return seconds, hence the factor of 1000 when the medians are printed.
        // The row count is checked outside the timed part, and one wrong count leaves completas
        // false for good.
        const bench::Pareadas corridas = bench::EnPares(
            [&] {
                const double s = bench::Segundos([&] { motor.ImprimirReporte("Comprobante", {""}, "", conexion); });
                completas = completas && motor.UltimasFilas == kFilas;
                return s;
            },
            [&] { return Desnudo(db, (dir / "desnudo.pdf").string()); });
        sqlite3_close(db);
        std::error_code ec;
        completas = completas && fs::file_size(dir / "motor.pdf", ec) > 10000;
        std::printf("report engine, %d joined rows to PDF: %.0f ms (bare sqlite3 + QPdfWriter %.0f ms)\n", kFilas,
                    bench::Mediana(corridas.capa) * 1000, bench::Mediana(corridas.cruda) * 1000);
        ok = bench::LineaRatio("report engine / bare sqlite3 + QPdfWriter", corridas, 3.0, completas);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("report engine bench", e.what());
    }
    return ok;
}
