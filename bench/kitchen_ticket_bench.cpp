/*
 * Times a kitchen ticket printed through the application against the least work that yields the
 * same output. A demo database gets one large order and is copied for the two sides, and a printer
 * record plus an INI entry route the ticket to a pseudo-terminal. In each pair the application
 * prints first and its received bytes are kept; the bare side then runs the two queries and writes
 * those same bytes to the same device. The bare run therefore depends on the ticket run before it,
 * and a size mismatch on either side fails the bench.
 */
#include "kitchen_ticket_bench.h"

#include "bench_common.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/suite/ini_reader.h"
#include "printing/kitchen/comandera_records.h"
#include "printing/kitchen/order_ticket.h"
#include "printing/kitchen/pseudo_terminal.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRenglones = 300;
// The inserted rows, both bare queries and the print call share this key; if one differed, the two
// sides would no longer work on the same order.
const char* const kClave = "000100000300X";

void ArmaPedido(const std::string& base) {
    std::string sql =
        "BEGIN; INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, NOMBRE, Importe, transporte, IdVendedor) "
        "VALUES ('PE', '" + std::string(kClave) + "', 'MESA GRANDE', 0, '9', '   2');";
    char fila[400];
    for (int i = 1; i <= kRenglones; ++i) {
        std::snprintf(fila, sizeof fila,
                      "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
                      "DESCRIPCION, CANTIDAD, Cantidadpreparada, CANTIDADAFACTURAR, IMPORTE_S_IVA, IMPORTE) VALUES "
                      "('PE', '%s', 0, '%s', %d, 'PLATO DEL DIA NUMERO %d CON GUARNICION', %d, 0, 0, 100, 121.5);",
                      kClave, i % 2 ? "COC-MILANESA" : "BAR-AGUA500", i, i, 1 + i % 3);
        sql += fila;
    }
    sql += "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "order");
}

// The ticket's bytes written as the ticket writes its lines: the device
// opened raw at 9600 baud, one write(2) per line.
bool EscribeDesnudo(const std::string& dispositivo, const std::string& bytes) {
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    const int fd = ::open(dispositivo.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return false;
    // Raw mode turns off output processing, so a newline is not expanded to CR LF and the number
    // of bytes received can equal the number written.
    termios t{};
    bool ok = ::tcgetattr(fd, &t) == 0;
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    ok = ok && ::tcsetattr(fd, TCSANOW, &t) == 0;
    for (std::size_t i = 0; i < bytes.size() && ok;) {
        // Each piece ends just after its newline, and a last piece without one runs to the end:
        // "AB\nC" goes out as "AB\n" and then "C".
        std::size_t fin = bytes.find('\n', i);
        fin = fin == std::string::npos ? bytes.size() : fin + 1;
        // A short write counts as a failure and ends the loop; the rest of the line is not
        // retried.
        ok = ::write(fd, bytes.data() + i, fin - i) == static_cast<ssize_t>(fin - i);
        i = fin;
    }
    // close comes first in the condition so that the descriptor is released even when an earlier
    // step failed.
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool RunKitchenTicketBench() {
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // before it. A value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto [capa, cruda] = bench::BaseDemoCopiada("kitchen", ArmaPedido, true);
        const fs::path dir = fs::path(capa).parent_path();
        kitchentest::Terminal pty;
        kitchentest::Registro r;
        // The route has two steps: the record written beside the database copy ties printer COCINA
        // to port COM3, and the INI entry ties COM3 to the pseudo-terminal's path.
        r.estacion = kitchentest::EstaEstacion();
        r.impresora = "COCINA";
        r.puerto = "COM3";
        r.dosLineas = "S";
        kitchentest::Escribe((dir / "Comanderas.cfg").string(), r.Bytes());
        if (!platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia, "Comanderas", "COM3",
                                                          pty.Esclavo()))
            throw std::runtime_error("the INI file cannot be written");

        // These two statements stand for the queries the ticket runs; if the ticket's own queries
        // change, they must follow or the ratio compares different work.
        const std::string cabecera = "SELECT * FROM V_MV_CPTE WHERE TC = 'PE' AND IDCOMPROBANTE = '" + std::string(kClave) + "'";
        const std::string renglones =
            "SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,V_MV_CpteInsumos.CANTIDAD,"
            "V_MV_CpteInsumos.Cantidadpreparada,V_MV_CpteInsumos.CANTIDADAFACTURAR, V_MV_CpteInsumos.IMPORTE_S_IVA, "
            "V_MV_CpteInsumos.IMPORTE, Quendaril.Pesable, Quendaril.talledefault FROM V_MV_CPTEINSUMOS "
            "LEFT OUTER JOIN Quendaril ON V_MV_CpteInsumos.IDARTICULO = Quendaril.IDARTICULO "
            "WHERE TC = 'PE' AND IDCOMPROBANTE = '" + std::string(kClave) + "' ORDER BY V_MV_CpteInsumos.ID";

        bench::SesionDelBanco sesion(capa);
        sqlite3* db = bench::AbreDesnuda(cruda, true);
        std::string ticket;
        bool completos = true;
        const bench::Pareadas corridas = bench::EnPares(
            [&] {
                // The reader has to be draining before anything is written: a ticket of over
                // 15,000 bytes can fill the terminal's buffer and block the writer.
                pty.LeeEnParalelo();
                const double s = bench::Segundos([&] {
                    printing::ImprimeEnComandera("PE", kClave, "Comandera : COCINA", false, false);
                });
                const std::string recibido = pty.Recibido();
                // The date line changes with the clock: the size stays.
                completos = completos && recibido.size() > kRenglones * 50u &&
                            (ticket.empty() || recibido.size() == ticket.size());
                // Kept for the bare run that follows, which writes exactly these bytes, and as the
                // size the next ticket must match.
                ticket = recibido;
                return s;
            },
            [&] {
                pty.LeeEnParalelo();
                const double s = bench::Segundos([&] {
                    bench::ConsultaDesnuda(db, cabecera);
                    bench::ConsultaDesnuda(db, renglones);
                    // The write stands before && so that it runs and is timed even after an
                    // earlier run has failed.
                    completos = EscribeDesnudo(pty.Esclavo(), ticket) && completos;
                });
                const std::size_t recibidos = pty.Recibido().size();
                completos = completos && recibidos == ticket.size();
                return s;
            });
        sqlite3_close(db);
        if (!completos) std::fprintf(stderr, "kitchen ticket: a run did not send the whole ticket\n");
        completos = completos && sesion.OperadorLimpio();
        std::printf("kitchen ticket, %d plain lines to a pseudo-terminal: %.1f ms (bare sqlite3 + write(2) %.1f ms)\n",
                    kRenglones, bench::Mediana(corridas.capa) * 1000, bench::Mediana(corridas.cruda) * 1000);
        ok = bench::LineaRatio("kitchen ticket / bare sqlite3 + write(2)", corridas, 3.0, completos);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("kitchen ticket bench", e.what());
    }
    return ok;
}
