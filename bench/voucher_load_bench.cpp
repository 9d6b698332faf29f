/*
 * Loads one stored invoice of 1,000 lines into the grids of a voucher window and compares the time
 * with its traced statements on bare sqlite3. The fixture first enlarges the item table, so that
 * the lookups per article work against 100,000 extra items, and then writes the invoice over 300
 * of them. Each run builds its own window and grids, prepares them with InicializaGrids, and only
 * then measures the load. The cells looked at afterwards decide whether the run counts.
 */
#include "voucher_load_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <string>

#include "platform/ui/flex_grid.h"
#include "vouchers/cmn_cptes.h"

namespace {

constexpr int kLineas = 1000;
constexpr int kArticulos = 100000;  // the item table
// Fewer than the lines, so articles repeat: each one appears on three or four of the 1,000 lines.
constexpr int kVendidos = 300;      // articles the invoice sells
constexpr const char* kFactura = "000100007001A";

// An item table of kArticulos copies of the hammer, each with its own code,
// kVendidos of them on sale list 0001 with IVA; an invoice of kLineas lines
// over those, a quarter sold by the box of 12, on a delivery trip.
void ArmaFactura(const std::string& base) {
    // The opening of a counting query, left unfinished: each use adds its own upper bound and the
    // rest of the statement.
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
    const std::string sql =
        "BEGIN;"
        "CREATE TEMP TABLE copias AS SELECT q.* FROM Quendaril q, (" + n + std::to_string(kArticulos) +
        ") SELECT i FROM n) WHERE q.IDARTICULO = printf('%25s', '1');"
        "UPDATE copias SET IDARTICULO = printf('%25s', 100000 + rowid);"
        "INSERT INTO Quendaril SELECT * FROM copias;"
        "DROP TABLE copias;" +
        n + std::to_string(kVendidos) +
        ") INSERT INTO Tormiral (IDLISTA, IDARTICULO, TIPOLISTA, CONIVA) "
        "SELECT '0001', printf('%25s', 100000 + i), 'V', 1 FROM n;"
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, CondicionIva, IdReparto, Cotizacion) VALUES ('" +
        kFactura + "', 'FC', '1001', 'TITO ROMERO', '1', -1, 1);" + n + std::to_string(kLineas) +
        ") INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, "
        "IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, IMPORTE_S_IVA, IMPORTE, ALICIVA, Impuestos, PorcDto, Exento, "
        "idLista, TOTAL, TotalFinal) SELECT 'FC', '" +
        kFactura +
        "', 0, printf('%25s', 100000 + (1 + i % " + std::to_string(kVendidos) +
        ")), i, 'LINEA ' || i, CASE i % 4 WHEN 0 THEN 'CJ' ELSE 'UN' END, 'UN', 1 + i % 5, "
        "CASE i % 4 WHEN 0 THEN 12 ELSE 1 END, 100 + i, 121 + i, 21, 0, i % 3, 0, '0001', "
        "(100 + i) * (1 + i % 5), (121 + i) * (1 + i % 5) FROM n;"
        "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "invoice");
}

}  // namespace

bool RunVoucherLoadBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("voucher_load", ArmaFactura);
        const std::string que = "voucher load, " + std::to_string(kLineas) + " article lines";
        // The limit is 3 times the bare time. The function passed builds its window anew each time
        // it is called, so no grid arrives already filled.
        ok = bench::RatioDeSesionTrazada(
            copias.first, copias.second, que, 3.0, [&](bench::SesionDelBanco&, const bench::Medidor& mide) {
                // Owns the grids and edit boxes created below, which are deleted with it at the
                // end of the run.
                QWidget ventana;
                auto* tareas = new platform::ui::FlexGrid(&ventana);
                auto* articulos = new platform::ui::FlexGrid(&ventana);
                auto* otros = new platform::ui::FlexGrid(&ventana);
                auto* control = new platform::ui::FlexGrid(&ventana);
                auto* txt1 = new QLineEdit(&ventana);
                auto* txt2 = new QLineEdit(&ventana);
                auto* txt3 = new QLineEdit(&ventana);
                // The three boxes share a parent, and these names tell them apart for a search by
                // object name.
                txt1->setObjectName("TxtEdit");
                txt2->setObjectName("TxtEdit2");
                txt3->setObjectName("TxtEdit3");
                vouchers::ClsCmnCptes cls;
                // Must come before the load, which writes into these grids; it stays outside the
                // measured part.
                cls.InicializaGrids(tareas, articulos, otros, txt1, txt2, txt3, ventana, "NC", control);
                // Type, number and complement pick the invoice exactly as the fixture stored it.
                // The destination is the same "NC" the grids were prepared for, so an invoice is
                // being loaded into a voucher of another type.
                std::string tc = "FC", nro = kFactura, comp = "0", prov, whrTareas, destino = "NC", letra = "A",
                            whrInsumos;
                bool compras = false, convertir = false, modificacion = false;
                int16_t reparto = 0;
                ado::Recordset cabecera = ado::Recordset::Nothing();
                // Just the load is timed, with its header and lines; the checks on the cells come
                // after.
                mide([&] {
                    cls.AsignarDatosComprobante(tc, nro, comp, *tareas, *articulos, *otros, true, cabecera, compras,
                                                prov, reparto, convertir, whrTareas, destino, letra, modificacion,
                                                whrInsumos);
                });
                // Every line in its row, then the empty one; the list's IVA
                // flag and the box's coefficient written.
                const bool bien = articulos->Rows() == kLineas + 2 &&
                                  articulos->TextMatrix(kLineas, 98) == std::to_string(kLineas) &&
                                  articulos->TextMatrix(3, 29) == "-1" && articulos->TextMatrix(4, 10) == "12" &&
                                  articulos->TextMatrix(3, 10) == "1";
                if (!bien)
                    std::fprintf(stderr, "voucher load: %d rows, last sequence '%s', list flag '%s', coefficients '%s' '%s'\n",
                                 articulos->Rows(), articulos->TextMatrix(articulos->Rows() - 2, 98).c_str(),
                                 articulos->TextMatrix(3, 29).c_str(), articulos->TextMatrix(4, 10).c_str(),
                                 (articulos->TextMatrix(3, 10) + "/" + articulos->TextMatrix(3, 33) + "/" + articulos->TextMatrix(3, 0) + "/" + articulos->TextMatrix(2, 10)).c_str());
                return bien;
            });
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("voucher load bench", e.what());
    }
    return ok;
}
