// Each pair starts from the same database: the demo with 100 electronic
// invoices of its own in dollars (dated on a day with several rates), their
// CAE and the receiver's document; the authority's pictures and the logo in
// the run's data folder.
#include "staging_qr_bench.h"

#include "bench_common.h"
#include "staging_common.h"

#include <sqlite3.h>

#include <QFile>
#include <QColor>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/util/paths.h"
#include "printing/staging/qr_generator.h"
#include "printing/staging/voucher_staging.h"

namespace {

constexpr int kComprobantes = 100;

// Voucher 7 becomes "000400000007A". The 0004 prefix is what the bench selects by, with LIKE
// "0004%", so it has to stay the same in both places.
std::string Numero(int n) {
    const std::string s = std::to_string(n);
    return "0004" + std::string(8 - s.size(), '0') + s + "A";
}

// Pads the number to four digits, so 7 gives "76504418000007". Prepara stores it and Textos puts
// it in the code, so both must take it from here.
std::string Cae(int n) { return "7650441800" + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n); }

// A picture of `ancho` x `alto` saved in that format.
void Imagen(const QString& ruta, int ancho, int alto, QColor color, const char* formato) {
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(color);
    // Every seventh row gets a run of changing colours, so the picture is not one flat colour.
    for (int y = 0; y < alto; y += 7)
        for (int x = 0; x < ancho; ++x) img.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, 90));
    img.save(ruta, formato);
}

void Prepara(const std::string& archivo) {
    // The bench passes hogar as true, which makes the run's folder the data folder; the pictures
    // written here therefore belong to the run.
    const QString datos = QString::fromStdString(platform::DataFolder());
    // QImage does not create missing folders when it saves, so the path must exist before the logo
    // is written.
    QDir().mkpath(datos + "Imagenes/ImagenesWeb");
    Imagen(datos + "AFIP.PNG", 240, 96, QColor(0, 84, 147), "PNG");
    Imagen(datos + "ARCA.PNG", 240, 96, QColor(0, 122, 94), "PNG");
    Imagen(datos + "Imagenes/ImagenesWeb/logo.jpg", 360, 120, QColor(230, 140, 30), "JPG");

    std::string sql = "BEGIN;";
    for (int n = 1; n <= kComprobantes; ++n) {
        sql += "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe, CodCpteAfip, documentotipo, "
               "DOCUMENTONUMERO) VALUES ('" + Numero(n) + "', 'FC', '1001', '20261210', '2', " +
               std::to_string(1000 + n) + ".25, 1, 'CUIT', '20-17458963-4');";
        sql += "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE, CAE) VALUES ('FC', '" +
               Numero(n) + "', 1, '20261210', '" + Cae(n) + "');";
    }
    // The settings go in before the COMMIT, in the same transaction as the vouchers.
    sql += bench::FilasDeConfiguracion({{"cfgFechaInicioeFacARCA", "01/12/2024"}, {"PrintLogo_FC_NC_ND", "SI"}});
    sql += "COMMIT;";
    bench::EjecutaDesnuda(archivo, sql, "fixture");
}

// The codes' texts, worked out once: the bare side draws them.
std::vector<std::string> Textos() {
    // These values have to follow the rows of Prepara by hand: the same date, CAE and amount, so
    // voucher 7 with 1007.25 gives "000000000100725", and the document number without its hyphens.
    std::vector<std::string> t;
    for (int n = 1; n <= kComprobantes; ++n)
        t.push_back(printing::TextoQR({1, "2026-12-10", "30714582369", 4, 0, n, bench::ImporteFijo(1000 + n, 25), "DOL",
                                       std::string("0000000001461900000"), 0, "20174589634", "A", Cae(n)}));
    return t;
}

}  // namespace

bool RunStagingQrBench() {
    const auto app = bench::AplicacionQt();
    const std::vector<std::string> textos = Textos();
    // A voucher counts only when its picture row is marked 'CE' and the code, the authority's
    // picture and the logo all hold bytes, so one missing picture file is enough to make the run
    // not clean. The texts can be captured by reference because the drawing happens before this
    // call returns.
    const bench::MedidaPreparacion m = bench::MidePreparacion(
        "staging_qr", Prepara,
        [](bench::SesionDelBanco& sesion) { return bench::LlamadaPorIds(sesion, "0004%"); },
        "Tipo = '' AND EXISTS (SELECT 1 FROM AUX_MV_CPTEQR q WHERE q.IdComprobante = AUX_MV_CPTE.IdComprobante AND "
        "q.muestra_logo = 'CE' AND DATALENGTH(q.QR_AFIP) > 0 AND DATALENGTH(q.IMG_AFIP) > 0 AND "
        "DATALENGTH(q.LOGO_EMPRESA) > 0)",
        kComprobantes, [&] { bench::DibujaQRDesnudos(textos); }, /*hogar=*/true);

    char que[200];
    std::snprintf(que, sizeof que,
                  "voucher staging with QR and logo (%d electronic invoices; %zu statements, %.3f s, bare %.3f s)",
                  kComprobantes, m.sentencias, bench::Mediana(m.corridas.capa), bench::Mediana(m.corridas.cruda));
    return bench::LineaRatio(que, m.corridas, 3.0, m.limpio);
}
