/*
 * Times a staging call against bare sqlite3 replaying the statements that same call sent.
 * MidePreparacion prepares one base database and gives EnPares two closures that share state:
 * corre traces the call into trazadas, and repite replays that list, so a replay needs a traced
 * run before it. LlamadaPorIds supplies a call to time, and DibujaQRDesnudos the picture work that
 * can be added to the replay.
 */
#include "staging_common.h"

#include <qrencode.h>

#include <QFile>
#include <QImage>

#include <cstdio>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/util/paths.h"

#include "database/db_dll.h"
#include "printing/staging/voucher_staging.h"

namespace bench {

MedidaPreparacion MidePreparacion(const std::string& nombre, const std::function<void(const std::string&)>& prepara,
                                  const std::function<std::function<bool()>(SesionDelBanco&)>& arma,
                                  const std::string& condicion, long esperadas,
                                  const std::function<void()>& ademas, bool hogar) {
    std::string base;
    BaseDemoCopiada(
        nombre,
        [&](const std::string& b) {
            base = b;
            prepara(b);
        },
        hogar);
    std::string capa, cruda;
    const auto restaura = [&] { std::tie(capa, cruda) = CopiasDeLaBase(base); };

    MedidaPreparacion m;
    std::vector<std::string> trazadas;
    const auto corre = [&] {
        return EnSesion(capa, /*trazada=*/true, [&](SesionDelBanco& sesion) {
            // Whatever arma reads, such as the list of IDs, is done here, before the clock starts.
            const std::function<bool()> llamada = arma(sesion);
            bool preparado = false;
            const double t = SegundosTrazados(trazadas, [&] { preparado = llamada(); });
            ado::Recordset rs;
            sesion.principal.AbrirRecordset("SELECT COUNT(*) AS N FROM AUX_MV_CPTE WHERE Usuario = " +
                                                sesion.principal.SQLTexto(printing::ClaveEstacion()) + " AND " +
                                                condicion,
                                            rs);
            // The order matters: the recordset must be open before N is read. The count covers
            // only this station's rows, so those of other stations in the table do not disturb it.
            m.limpio = m.limpio && preparado && rs.State() == ado::adStateOpen &&
                       rs("N").GetValue().AsText() == std::to_string(esperadas);
            sesion.principal.CierraRecordset(rs);
            m.limpio = m.limpio && sesion.OperadorLimpio();
            return t;
        });
    };
    std::size_t sentencias = 0;
    const auto repite = [&] {
        // The whole trace goes in as a single batch. An empty ademas adds nothing; calling it
        // would throw.
        return SegundosDeLotes(cruda, {trazadas}, sentencias) + (ademas ? Segundos(ademas) : 0.0);
    };
    m.corridas = EnPares(corre, repite, kCorridas, restaura);
    m.sentencias = trazadas.size();
    return m;
}

std::function<bool()> LlamadaPorIds(SesionDelBanco& sesion, const std::string& patron) {
    std::string ids;
    ado::Recordset rs;
    sesion.principal.AbrirRecordset(
        "SELECT ID FROM V_MV_CPTE WHERE IDCOMPROBANTE LIKE " + sesion.principal.SQLTexto(patron), rs);
    // Builds a list such as "7,8,9"; it stays empty when no voucher matches.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
        ids += (ids.empty() ? "" : ",") + rs("ID").GetValue().AsText();
    sesion.principal.CierraRecordset(rs);
    // The IDs are captured by value because the call runs after this function has returned.
    return [ids] {
        std::string tc = "FC";
        return printing::GeneraAuxiliarComprobantes(tc, "", "", "", "0", 3, "", "", "", "", ids, "", "", false);
    };
}

void DibujaQRDesnudos(const std::vector<std::string>& textos) {
    const std::string carpeta = platform::PrivateTempFolder();
    int i = 0;
    for (const std::string& texto : textos) {
        QRcode* c = QRcode_encodeString8bit(texto.c_str(), 0, QR_ECLEVEL_M);
        if (!c) throw std::runtime_error("libqrencode");
        // Four modules of quiet zone on each side make the 8, and each module is 4 pixels wide: a
        // code of 21 modules gives (21 + 8) * 4 = 116.
        const int lado = (c->width + 8) * 4;
        QImage img(lado, lado, QImage::Format_Grayscale8);
        img.fill(255);
        // The lowest bit of a data byte tells whether the module is dark. Module (0, 0) fills
        // pixels 16 to 19 both ways, past the quiet zone.
        for (int y = 0; y < c->width; ++y)
            for (int x = 0; x < c->width; ++x)
                if (c->data[y * c->width + x] & 1)
                    for (int dy = 0; dy < 4; ++dy) {
                        uchar* fila = img.scanLine((y + 4) * 4 + dy);
                        for (int dx = 0; dx < 4; ++dx) fila[(x + 4) * 4 + dx] = 0;
                    }
        QRcode_free(c);
        const QString ruta = QString::fromStdString(carpeta + "bench-qr-" + std::to_string(i++) + ".png");
        if (!img.save(ruta, "PNG")) throw std::runtime_error("PNG");
        QFile::remove(ruta);
    }
}

// For example 1001 and 25 give "000000000100125", with no decimal point.
std::string ImporteFijo(int pesos, int centavos) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%013d%02d", pesos, centavos);
    return texto;
}

}  // namespace bench
