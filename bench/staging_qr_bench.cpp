// Each pair starts from the same database: the demo with 100 electronic
// invoices of its own in dollars (dated on a day with several rates), their
// CAE and the receiver's document; the authority's pictures and the logo in
// the run's data folder.
#include "staging_qr_bench.h"

#include "bench_common.h"
#include "staging_common.h"

#include <qrencode.h>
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

std::string Numero(int n) {
    const std::string s = std::to_string(n);
    return "0004" + std::string(8 - s.size(), '0') + s + "A";
}

std::string Cae(int n) { return "7650441800" + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n); }

// A picture of `ancho` x `alto` saved in that format.
void Imagen(const QString& ruta, int ancho, int alto, QColor color, const char* formato) {
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(color);
    for (int y = 0; y < alto; y += 7)
        for (int x = 0; x < ancho; ++x) img.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, 90));
    img.save(ruta, formato);
}

void Prepara(const std::string& archivo) {
    const QString datos = QString::fromStdString(platform::DataFolder());
    QDir().mkpath(datos + "Imagenes/ImagenesWeb");
    Imagen(datos + "AFIP.PNG", 240, 96, QColor(0, 84, 147), "PNG");
    Imagen(datos + "ARCA.PNG", 240, 96, QColor(0, 122, 94), "PNG");
    Imagen(datos + "Imagenes/ImagenesWeb/logo.jpg", 360, 120, QColor(230, 140, 30), "JPG");

    sqlite3* db = bench::AbreDesnuda(archivo);
    std::string sql = "BEGIN;";
    for (int n = 1; n <= kComprobantes; ++n) {
        sql += "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe, CodCpteAfip, documentotipo, "
               "DOCUMENTONUMERO) VALUES ('" + Numero(n) + "', 'FC', '1001', '20261210', '2', " +
               std::to_string(1000 + n) + ".25, 1, 'CUIT', '20-17458963-4');";
        sql += "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE, CAE) VALUES ('FC', '" +
               Numero(n) + "', 1, '20261210', '" + Cae(n) + "');";
    }
    sql += bench::FilasDeConfiguracion({{"cfgFechaInicioeFacARCA", "01/12/2024"}, {"PrintLogo_FC_NC_ND", "SI"}});
    sql += "COMMIT;";
    bench::Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "fixture");
    sqlite3_close(db);
}

// The codes' texts, worked out once: the bare side draws them.
std::vector<std::string> Textos() {
    std::vector<std::string> t;
    for (int n = 1; n <= kComprobantes; ++n) {
        char importe[32];
        std::snprintf(importe, sizeof importe, "%013d25", 1000 + n);
        t.push_back(printing::TextoQR({1, "2026-12-10", "30714582369", 4, 0, n, importe, "DOL",
                                       std::string("0000000001461900000"), 0, "20174589634", "A", Cae(n)}));
    }
    return t;
}

// Bare libqrencode: each code drawn as the staging draws it and written as
// PNG to a file of its own.
void DibujaDesnudo(const std::vector<std::string>& textos, const std::string& carpeta) {
    int i = 0;
    for (const std::string& texto : textos) {
        QRcode* c = QRcode_encodeString8bit(texto.c_str(), 0, QR_ECLEVEL_M);
        if (!c) throw std::runtime_error("libqrencode");
        const int lado = (c->width + 8) * 4;
        QImage img(lado, lado, QImage::Format_Grayscale8);
        img.fill(255);
        for (int y = 0; y < c->width; ++y)
            for (int x = 0; x < c->width; ++x)
                if (c->data[y * c->width + x] & 1)
                    for (int dy = 0; dy < 4; ++dy) {
                        uchar* fila = img.scanLine((y + 4) * 4 + dy);
                        for (int dx = 0; dx < 4; ++dx) fila[(x + 4) * 4 + dx] = 0;
                    }
        QRcode_free(c);
        const QString ruta = QString::fromStdString(carpeta + "qr-" + std::to_string(i++) + ".png");
        if (!img.save(ruta, "PNG")) throw std::runtime_error("PNG");
        QFile::remove(ruta);
    }
}

}  // namespace

bool RunStagingQrBench() {
    const auto app = bench::AplicacionQt();
    const std::vector<std::string> textos = Textos();
    const bench::MedidaPreparacion m = bench::MidePreparacion(
        "staging_qr", Prepara,
        [](bench::SesionDelBanco& sesion) -> std::function<bool()> {
            std::string ids;
            ado::Recordset rs;
            sesion.principal.AbrirRecordset("SELECT ID FROM V_MV_CPTE WHERE IDCOMPROBANTE LIKE '0004%'", rs);
            for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
                ids += (ids.empty() ? "" : ",") + rs("ID").GetValue().AsText();
            sesion.principal.CierraRecordset(rs);
            return [ids] {
                std::string tc = "FC";
                return printing::GeneraAuxiliarComprobantes(tc, "", "", "", "0", 3, "", "", "", "", ids, "", "", false);
            };
        },
        "Tipo = '' AND EXISTS (SELECT 1 FROM AUX_MV_CPTEQR q WHERE q.IdComprobante = AUX_MV_CPTE.IdComprobante AND "
        "q.muestra_logo = 'CE' AND DATALENGTH(q.QR_AFIP) > 0 AND DATALENGTH(q.IMG_AFIP) > 0 AND "
        "DATALENGTH(q.LOGO_EMPRESA) > 0)",
        kComprobantes, [&] { DibujaDesnudo(textos, platform::PrivateTempFolder()); }, /*hogar=*/true);

    char que[200];
    std::snprintf(que, sizeof que,
                  "voucher staging with QR and logo (%d electronic invoices; %zu statements, %.3f s, bare %.3f s)",
                  kComprobantes, m.sentencias, bench::Mediana(m.corridas.capa), bench::Mediana(m.corridas.cruda));
    return bench::LineaRatio(que, m.corridas, 3.0, m.limpio);
}
