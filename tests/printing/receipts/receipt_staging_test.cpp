// The staging of receipts and payment orders: which rows the two source lists
// give and what their document side shows, the ledger-line tests that fill the
// payment side and the totals, the write as one transaction and the errors
// told to the operator. On the embedded back end and through the SQLite ODBC
// driver, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "printing/receipts/receipt_builder.h"
#include "printing/receipts/receipt_staging.h"
#include "printing/receipts/retention_accounts.h"
#include "printing/staging/staged_rows.h"
#include "session/config_store.h"
#include "session/startup.h"
#include "support/env_guard.h"
#include "printing/receipts/receipt_fixture.h"

namespace {

namespace faults = ado::sqlite_faults;
using printing::GeneraAuxiliarRecibo_PagoCobranza;
using printing::receipts::ArmadoRecibo;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using namespace recibostest;


// ---- The demo receipt and payment order ----

TEST_P(Recibos, ElReciboDeDemostracionMuestraDocumentosYMediosDePago) {
    ASSERT_TRUE(Prepara("CB", "0001", "00000108", "X", ""));
    EXPECT_THAT(Filas("TC, IdComprobante, IdComplemento, Tipo, " + std::string(kIzquierda)),
                ElementsAre("CB|000100000108X|0|1|FC-000100004520A|01/03/2024|" + N("100000.00|100000.00|0.00"),
                            "CB|000100000108X|0|1|FC-000100004521A|08/03/2024|" + N("60500.00|52000.00|8500.00"),
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>"));
    // The customer's line is passed over; the retention and the discount take
    // a row each with nothing on the payment side; the credit note applied
    // with the receipt comes last.
    EXPECT_THAT(Filas(kDerecha),
                ElementsAre("CAJA PESOS|<null>|<null>|<null>|" + N("50000.00") + "|1|1|50000",
                            "CAJA PESOS|<null>|Cotiz: 350 Cant: 100|<null>|" + N("35000.00") + "|2|350|100",
                            "VALORES A DEPOSITAR|00451300|011-BANCO DE LA NACION ARGENTINA|15/04/2024|" +
                                N("40000.00") + "|   1|<null>|<null>",
                            "TARJETAS A COBRAR(Propio)|A004512|Socio: 4509 7700 1234 5678| Nro Cuotas 3|" +
                                N("20000.00") + "|   1|<null>|<null>",
                            "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                            "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                            "NC|<null>|NC 000100000031A|<null>|" + N("5000.00") + "|   1|<null>|<null>"));
    EXPECT_THAT(Filas("Columna4", kOtra), ElementsAre("de otra estacion"));
}

TEST_P(Recibos, LaOrdenDePagoDeDemostracionLeeLaFacturaDeCompraYSusValores) {
    ArmadoRecibo armado("PG", "0001", "00000055", "X", "2001");
    ASSERT_TRUE(armado.Arma());
    ASSERT_TRUE(armado.Graba());
    // The ledger drives (4 lines, 2 documents): the purchase invoices are
    // read from V_MV_CPTE, then the ledger, where they are not; their
    // balances are there.
    EXPECT_THAT(Filas(kIzquierda), ElementsAre("FCC-000300012345A|<null>|<null>|" + N("242000.00|0.00"),
                                               "FCC-000300012400A|<null>|<null>|" + N("12000.00|0.00"),
                                               "<null>|<null>|<null>|<null>|<null>",
                                               "<null>|<null>|<null>|<null>|<null>"));
    EXPECT_THAT(Filas(kDerecha),
                ElementsAre("BANCO NACION CTA CTE(Propio)|00000731|011-BANCO DE LA NACION ARGENTINA|24/04/2024|" +
                                N("120000.00") + "|   1|<null>|<null>",
                            "BANCO PROVINCIA CAJA AHORRO|TRF-88120|014-BANCO DE LA PROVINCIA DE BUENOS AIRES||" +
                                N("100000.00") + "|   1|<null>|<null>",
                            "DEBITOS AUTOMATICOS|<null>|<null>|<null>|" + N("22000.00") + "|1|1|22000",
                            "NCC|<null>|NCC 000300000210A|<null>|" + N("12000.00") + "|   1|<null>|<null>"));
    EXPECT_EQ(armado.Sumas().mediosDePago, ado::Currency::FromInt(254000));
    EXPECT_EQ(armado.Concepto(), "PAGO FCC A 0003-00012345 FERRETERA DEL LITORAL");
}

// ---- Source lists and row loop ----

// Each case stages one voucher after the station staged the demo receipt:
// only the new voucher's rows are left for the station, another station's
// row stays, and each row pairs a document with a payment line.
TEST_P(Recibos, LasDosListasDanLasFilasDelRecibo) {
    // Sale invoices with their date and amount, and a purchase invoice found
    // in both voucher tables with different amounts.
    Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Importe) VALUES "
            "('000100005001A', 'FC', '1001', '20240402', 1000), ('000100005002A', 'FC', '1001', '20240403', 2000), "
            "('000100005030A', 'FC', '1002', '20240404', 3030), ('000100005010A', 'FCC', '2001', '20240405', 4999)");
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES "
            "('FCC', '000100005010A', '2001', '20240401', 5000)");
    Ejecuta("INSERT INTO VE_SALDOAPLICACION (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA, SALDO) "
            "VALUES ('FC', '0001', '00005001', 'A', '1001', 250), ('FC', '0001', '00005030', 'A', '1002', 30)");
    // Sale invoices only in the ledger, one with its sub-journal date.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, [DEBE-HABER], IMPORTE, CABIMPORTE, "
            "FECHASUBDIARIO) VALUES ('FC', '0001', '00005020', 'A', '20240301', '1001', 'D', 7000, 7777, '20240305'), "
            "('FC', '0001', '00005021', 'A', '20240302', '1001', 'D', 800, 888, NULL)");
    const std::string caja = "CUENTA = '1.1.1.01', [DEBE-HABER] = 'D', Moneda = 1, Cotizacion = 1, IMPORTE = ";
    const std::string cheque = "CUENTA = '1.1.1.02', [DEBE-HABER] = 'D', IMPORTE = ";
    const std::string vacio = "|<null>|<null>|<null>|<null>|<null>";
    struct Caso {
        const char* nombre;
        std::string tc, numero, cuenta;
        std::function<void()> prepara;
        std::vector<std::string> filas;  // TC, document side, COLUMNA4, COLUMNA8
    };
    const std::vector<Caso> casos = {
        {"ambas listas vacias: solo se borran las filas anteriores", "CB", "00000001", "", [] {}, {}},
        {"3 documentos y 2 medios: la tercera fila sin medio", "CB", "00000002", "",
         [&] {
             Documento("CB", "00000002", "FC", "00005001", "1000");
             Documento("CB", "00000002", "FC", "00005002", "1500");
             Documento("CB", "00000002", "FC", "00005003", "3000");
             Linea("CB", "00000002", caja + "100");
             Linea("CB", "00000002", cheque + "200");
         },
         {"CB|FC-000100005001A|02/04/2024|" + N("1000.00|1000.00|250.00") + "|CAJA PESOS|" + N("100.00"),
          "CB|FC-000100005002A|03/04/2024|" + N("2000.00|1500.00") + "|0|VALORES A DEPOSITAR|" + N("200.00"),
          "CB|FC-000100005003A|<null>|<null>|" + N("3000.00") + "|0|<null>|<null>"}},
        {"1 documento y 3 medios: conduce el libro", "CB", "00000003", "",
         [&] {
             Documento("CB", "00000003", "FC", "00005001", "1000");
             Linea("CB", "00000003", caja + "100");
             Linea("CB", "00000003", cheque + "200");
             Linea("CB", "00000003", caja + "300");
         },
         {"CB|FC-000100005001A|02/04/2024|" + N("1000.00|1000.00|250.00") + "|CAJA PESOS|" + N("100.00"),
          "CB" + vacio + "|VALORES A DEPOSITAR|" + N("200.00"), "CB" + vacio + "|CAJA PESOS|" + N("300.00")}},
        {"iguales: conducen los documentos, la compra se lee de las compras", "PG", "00000004", "",
         [&] {
             Documento("PG", "00000004", "FCC", "00005010", "5000", "2001");
             Linea("PG", "00000004", caja + "5000");
         },
         {"PG|FCC-000100005010A|01/04/2024|" + N("5000.00|5000.00") + "|0|CAJA PESOS|" + N("-5000.00")}},
        {"la compra con el libro conduciendo se lee de las ventas", "PG", "00000005", "",
         [&] {
             Documento("PG", "00000005", "FCC", "00005010", "5000", "2001");
             Linea("PG", "00000005", caja + "3000");
             Linea("PG", "00000005", caja + "2000");
         },
         {"PG|FCC-000100005010A|05/04/2024|" + N("4999.00|5000.00") + "|0|CAJA PESOS|" + N("-3000.00"),
          "PG" + vacio + "|CAJA PESOS|" + N("-2000.00")}},
        {"una retencion ocupa su fila sin medio", "CB", "00000006", "",
         [&] {
             Documento("CB", "00000006", "FC", "00005001", "1000");
             Documento("CB", "00000006", "FC", "00005002", "2000");
             Linea("CB", "00000006", "CUENTA = '1.1.5.03', [DEBE-HABER] = 'D', IMPORTE = 50");
             Linea("CB", "00000006", caja + "2950");
         },
         {"CB|FC-000100005001A|02/04/2024|" + N("1000.00|1000.00|250.00") + "|<null>|<null>",
          "CB|FC-000100005002A|03/04/2024|" + N("2000.00|2000.00") + "|0|CAJA PESOS|" + N("2950.00")}},
        {"documento solo en el libro: fecha del subdiario e importe de la cabecera", "CB", "00000007", "",
         [&] {
             Documento("CB", "00000007", "FC", "00005020", "7777");
             Documento("CB", "00000007", "FC", "00005021", "888");
             Linea("CB", "00000007", caja + "8000");
             Linea("CB", "00000007", caja + "600");
             Linea("CB", "00000007", caja + "65");
         },
         {"CB|FC-000100005020A|05/03/2024|" + N("7777.00|7777.00") + "|0|CAJA PESOS|" + N("8000.00"),
          "CB|FC-000100005021A|02/03/2024|" + N("888.00|888.00") + "|0|CAJA PESOS|" + N("600.00"),
          "CB" + vacio + "|CAJA PESOS|" + N("65.00")}},
        {"la cuenta acota fecha, importe y saldo, no la lista", "CB", "00000008", "1001 ",
         [&] {
             Documento("CB", "00000008", "FC", "00005001", "1000");
             Documento("CB", "00000008", "FC", "00005030", "3030", "1002");
             Linea("CB", "00000008", caja + "4030");
         },
         {"CB|FC-000100005001A|02/04/2024|" + N("1000.00|1000.00|250.00") + "|CAJA PESOS|" + N("4030.00"),
          "CB|FC-000100005030A|<null>|<null>|" + N("3030.00") + "|0|<null>|<null>"}},
        {"sin cuenta el mismo documento muestra lo de la otra cuenta", "CB", "00000009", "",
         [&] {
             Documento("CB", "00000009", "FC", "00005030", "3030", "1002");
             Linea("CB", "00000009", caja + "3030");
         },
         {"CB|FC-000100005030A|04/04/2024|" + N("3030.00|3030.00|30.00") + "|CAJA PESOS|" + N("3030.00")}},
        {"cb en minusculas es un recibo: su descuento es el de cobranzas", "cb", "00000010", "",
         [&] {
             Linea("CB", "00000010", "CUENTA = '5.2.1.01', [DEBE-HABER] = 'D', IMPORTE = 10");
             Linea("CB", "00000010", caja + "90");
         },
         {"cb" + vacio + "|<null>|<null>", "cb" + vacio + "|CAJA PESOS|" + N("90.00")}},
        {"ningun documento se pierde cuando el libro termina antes", "CB", "00000011", "1001",
         [&] {
             Documento("CB", "00000011", "FC", "00005001", "1000");
             Documento("CB", "00000011", "FC", "00005002", "2000");
             Documento("CB", "00000011", "FC", "00005021", "888");
             // Two lines passed over: the customer's own and one of no payment means.
             Linea("CB", "00000011", "CUENTA = '1001', [DEBE-HABER] = 'H', IMPORTE = 2000");
             Linea("CB", "00000011", "CUENTA = '1.1.4.01', [DEBE-HABER] = 'H', IMPORTE = 1888");
             Linea("CB", "00000011", caja + "1000");
             Linea("CB", "00000011", caja + "2888");
         },
         {"CB|FC-000100005001A|02/04/2024|" + N("1000.00|1000.00|250.00") + "|CAJA PESOS|" + N("1000.00"),
          "CB|FC-000100005002A|03/04/2024|" + N("2000.00|2000.00") + "|0|CAJA PESOS|" + N("2888.00"),
          "CB|FC-000100005021A|02/03/2024|" + N("888.00|888.00") + "|0|<null>|<null>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(Prepara("CB", "0001", "00000108", "X", ""));
        c.prepara();
        EXPECT_TRUE(Prepara(c.tc, "0009", c.numero, "X", c.cuenta));
        EXPECT_THAT(Filas("TC, " + std::string(kIzquierda) + ", COLUMNA4, COLUMNA8"), ElementsAreArray(c.filas));
        EXPECT_THAT(Filas("IdComprobante"), testing::Each("0009" + c.numero + "X"));
        EXPECT_THAT(Filas("Columna4", kOtra), ElementsAre("de otra estacion"));
    }
}

// An account holding an apostrophe narrows the lookups like any other: the
// demo customer's documents are not on it.
TEST_P(Recibos, UnaCuentaConApostrofoSeBuscaComoTexto) {
    ASSERT_TRUE(Prepara("CB", "0001", "00000108", "X", "O'NEIL"));
    EXPECT_THAT(Filas(kIzquierda), ElementsAre("FC-000100004520A|<null>|<null>|" + N("100000.00") + "|0",
                                               "FC-000100004521A|<null>|<null>|" + N("52000.00") + "|0",
                                               "<null>|<null>|<null>|<null>|<null>", "<null>|<null>|<null>|<null>|<null>",
                                               "<null>|<null>|<null>|<null>|<null>", "<null>|<null>|<null>|<null>|<null>"));
}

// ---- The ledger-line tests ----

std::string Derecha(const printing::receipts::FilaRecibo& f) {
    std::string r;
    for (int i : {4, 5, 6, 7, 8, 10, 12, 13}) r += (r.empty() ? "" : "|") + f.columna[i].value_or("<null>");
    return r;
}

// The totals that are not zero, "name amount" separated by blanks.
std::string NoCero(const printing::receipts::Totales& t) {
    std::string r;
    const std::pair<const char*, ado::Currency> todos[] = {
        {"mp", t.mediosDePago},   {"iva", t.retIVA}, {"iibb", t.retIIBB},  {"gan", t.retGanancias},
        {"desc", t.descuentos}, {"suss", t.suss},  {"otras", t.otrasRetenciones}};
    for (const auto& [nombre, v] : todos)
        if (v != ado::Currency()) r += (r.empty() ? "" : " ") + std::string(nombre) + " " + v.ToString();
    return r;
}

// One voucher per case: its ledger lines (and, for the own-account cases, a
// document on the same account), the payment side of each row and the totals.
TEST_P(Recibos, CadaLineaDelLibroVaASuPruebaEnOrden) {
    const std::string vacio = "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>";
    const auto caja = [](const char* lado, const char* importe) {
        return std::string("CUENTA = '1.1.1.01', Moneda = 1, Cotizacion = 1, [DEBE-HABER] = ") + lado +
               ", IMPORTE = " + importe;
    };
    const std::string cheque = "CUENTA = '1.1.1.02', [DEBE-HABER] = 'D', IMPORTE = 1234.5, "
                               "NROCOMPROBANTEBANCARIO = 'ab12', IdBanco = '011', vencimiento = '20240510', "
                               "tj_observaciones = ' CH 1 - GOMEZ HNOS/30-7 '";
    const std::string tarjeta = "CUENTA = '1.1.3.01', [DEBE-HABER] = 'D', IMPORTE = 300, TJ_NroCupon = 'c77', "
                                "TJ_NroSocio = '0042', TJ_cuotas = 6";
    struct Caso {
        std::string nombre, tc, cuenta, documento;  // documento: the account of one applied document
        std::vector<std::string> lineas;
        bool librador;
        std::vector<std::string> derecha;
        std::string totales;
        std::string concepto;
    };
    std::vector<Caso> casos;
    // The sign of cash lines by voucher type and side.
    const struct {
        const char* tc;
        const char* niegan;  // the sides printed negated
    } signos[] = {{"CB", "H"}, {"CBFP", "H"}, {"CBCT", ""}, {"PG", "D"}, {"PGFP", "D"}, {"OPG", "D"}};
    for (const auto& s : signos)
        for (const char* lado : {"'D'", "'H'", "NULL"}) {
            const bool niega = std::string(lado).size() == 3 && std::string(s.niegan) == std::string(1, lado[1]);
            casos.push_back({std::string(s.tc) + " al " + lado, s.tc, "", "", {caja(lado, "100")}, false,
                             {"CAJA PESOS|<null>|<null>|<null>|" + N(niega ? "-100.00" : "100.00") + "|1|1|100"},
                             niega ? "mp -100" : "mp 100", ""});
        }
    const std::vector<Caso> otros = {
        {"7000 a 350 en otra moneda, negado", "cb", "", "",
         {"CUENTA = '1.1.1.01', Moneda = 2, Cotizacion = 350, [DEBE-HABER] = 'H', IMPORTE = 7000"}, false,
         {"CAJA PESOS|<null>|Cotiz: 350 Cant: 20|<null>|" + N("-7000.00") + "|2|350|20"}, "mp -7000", ""},
        {"cotizacion con decimales", "CB", "", "",
         {"CUENTA = '1.1.1.01', Moneda = 2, Cotizacion = 1062.5, [DEBE-HABER] = 'D', IMPORTE = 2125"}, false,
         {"CAJA PESOS|<null>|Cotiz: " + N("1062.5") + " Cant: 2|<null>|" + N("2125.00") + "|2|" + N("1062.5") + "|2"},
         "mp 2125", ""},
        {"moneda 1", "CB", "", "", {caja("'D'", "7000")}, false,
         {"CAJA PESOS|<null>|<null>|<null>|" + N("7000.00") + "|1|1|7000"}, "mp 7000", ""},
        {"DC guardado dc", "CB", "", "", {"CUENTA = '1.1.2.04', Moneda = 1, Cotizacion = 1, [DEBE-HABER] = 'D', IMPORTE = 2500"},
         false, {"DEBITO TARJETA CORP|<null>|<null>|<null>|" + N("2500.00") + "|1|1|2500"}, "mp 2500", ""},
        {"DC guardado entre blancos, pago al debe", "PG", "", "",
         {"CUENTA = '1.1.2.05', Moneda = 1, Cotizacion = 1, [DEBE-HABER] = 'D', IMPORTE = 2500"}, false,
         {"DEBITO SERVICIOS|<null>|<null>|<null>|" + N("-2500.00") + "|1|1|2500"}, "mp -2500", ""},
        {"cheque de tercero, sin texto del librador", "CB", "", "", {cheque}, false,
         {"VALORES A DEPOSITAR|AB12|011-BANCO DE LA NACION ARGENTINA|10/05/2024|" + N("1234.50") + "|   1|<null>|<null>"},
         "mp 1234.5", ""},
        {"cheque propio con el texto del librador, al haber como esta", "CB", "", "",
         {cheque + ", ChPropio = 1, [DEBE-HABER] = 'H'"}, true,
         {"VALORES A DEPOSITAR(Propio)|AB12 ( GOMEZ HNOS)|011-BANCO DE LA NACION ARGENTINA|10/05/2024|" +
          N("1234.50") + "|   1|<null>|<null>"},
         "mp 1234.5", ""},
        {"banco que no esta y cheque sin vencimiento", "PG", "", "",
         {"CUENTA = '1.1.2.01', [DEBE-HABER] = 'H', IMPORTE = 0, IdBanco = '999'"}, true,
         {"BANCO NACION CTA CTE||999-||" + N("0.00") + "|   1|<null>|<null>"}, "", ""},
        {"tarjeta: siempre (Propio)", "CB", "", "", {tarjeta}, false,
         {"TARJETAS A COBRAR(Propio)|C77|Socio: 0042| Nro Cuotas 6|" + N("300.00") + "|   1|<null>|<null>"}, "mp 300", ""},
        {"tarjeta sin socio ni cuotas", "CB", "", "", {tarjeta + ", TJ_NroSocio = NULL, TJ_cuotas = NULL"}, false,
         {"TARJETAS A COBRAR(Propio)|C77|<null>| Nro Cuotas |" + N("300.00") + "|   1|<null>|<null>"}, "mp 300", ""},
        {"transferencia DB", "PG", "", "", {"CUENTA = '1.1.2.02', [DEBE-HABER] = 'H', IMPORTE = 10, IdBanco = '014', "
                                            "NROCOMPROBANTEBANCARIO = 'trf-1'"}, false,
         {"BANCO PROVINCIA CAJA AHORRO|TRF-1|014-BANCO DE LA PROVINCIA DE BUENOS AIRES||" + N("10.00") +
          "|   1|<null>|<null>"}, "mp 10", ""},
        {"cheque en la cuenta propia: se imprime", "CB", "1.1.1.02", "1.1.1.02", {cheque}, false,
         {"VALORES A DEPOSITAR|AB12|011-BANCO DE LA NACION ARGENTINA|10/05/2024|" + N("1234.50") + "|   1|<null>|<null>"},
         "mp 1234.5", ""},
        {"DB en la cuenta propia: se pasa", "CB", "1.1.2.02", "1.1.2.02",
         {"CUENTA = '1.1.2.02', [DEBE-HABER] = 'D', IMPORTE = 10"}, false, {vacio}, "", ""},
        {"tarjeta en la cuenta propia: se pasa", "CB", "1.1.3.01", "1.1.3.01", {tarjeta}, false, {vacio}, "", ""},
        {"DC en la cuenta propia: se pasa y muestra la siguiente", "CB", "1.1.2.03", "1.1.2.03",
         {"CUENTA = '1.1.2.03', Moneda = 1, Cotizacion = 1, [DEBE-HABER] = 'D', IMPORTE = 10", tarjeta}, false,
         {"TARJETAS A COBRAR(Propio)|C77|Socio: 0042| Nro Cuotas 6|" + N("300.00") + "|   1|<null>|<null>"}, "mp 300", ""},
        {"efectivo en la cuenta propia, sin documento: se pasa", "CB", "1.1.1.01", "", {caja("'D'", "5")}, false,
         {vacio}, "", ""},
        {"retenciones: SUSS, otras, IVA, IIBB, Ganancias, como se asentaron", "CB", "", "",
         {"CUENTA = '2.1.3.09', [DEBE-HABER] = 'D', IMPORTE = 30", "CUENTA = '2.1.3.10', [DEBE-HABER] = 'H', IMPORTE = 40",
          "CUENTA = '1.1.5.01', [DEBE-HABER] = 'H', IMPORTE = 50", "CUENTA = '1.1.5.03', [DEBE-HABER] = 'D', IMPORTE = 60",
          "CUENTA = '1.1.5.02', [DEBE-HABER] = 'D', IMPORTE = 70", "CUENTA = NULL, [DEBE-HABER] = 'D', IMPORTE = 5"},
         false, {vacio, vacio, vacio, vacio, vacio, vacio}, "iva 50 iibb 60 gan 70 suss 30 otras 45", ""},
        {"descuento de la orden de pago", "OPG", "", "", {"CUENTA = '4.2.1.01', [DEBE-HABER] = 'H', IMPORTE = 15"},
         false, {vacio}, "desc 15", ""},
        {"la cuenta del descuento como cuenta del recibo: se vacia", "CB", "5.2.1.01", "",
         {"CUENTA = '5.2.1.01', [DEBE-HABER] = 'D', IMPORTE = 15", caja("'D'", "85")}, false,
         {"CAJA PESOS|<null>|<null>|<null>|" + N("85.00") + "|1|1|85"}, "mp 85", ""},
        {"el concepto es el primero no blanco", "CB", "", "",
         {caja("'D'", "1") + ", DETALLE = ''", caja("'D'", "2") + ", DETALLE = '   '",
          caja("'D'", "3") + ", DETALLE = ' COBRO ENERO '", caja("'D'", "4") + ", DETALLE = 'OTRO'"},
         false,
         {"CAJA PESOS|<null>|<null>|<null>|" + N("1.00") + "|1|1|1", "CAJA PESOS|<null>|<null>|<null>|" + N("2.00") + "|1|1|2",
          "CAJA PESOS|<null>|<null>|<null>|" + N("3.00") + "|1|1|3", "CAJA PESOS|<null>|<null>|<null>|" + N("4.00") + "|1|1|4"},
         "mp 10", "COBRO ENERO"},
        {"las dos ultimas no las toma ninguna prueba: una fila sin medio y el libro termina", "CB", "", "",
         {caja("'D'", "1"), "CUENTA = '4.1.1.01', [DEBE-HABER] = 'H', IMPORTE = 10",
          "CUENTA = '1001', [DEBE-HABER] = 'H', IMPORTE = 11"},
         false, {"CAJA PESOS|<null>|<null>|<null>|" + N("1.00") + "|1|1|1", vacio}, "mp 1", ""},
    };
    casos.insert(casos.end(), otros.begin(), otros.end());
    int n = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string numero = "00000" + std::to_string(++n);
        const std::string tcLibro = platform::text::UCase(c.tc);
        for (const std::string& l : c.lineas) Linea(tcLibro, numero, l);
        if (!c.documento.empty()) Documento(tcLibro, numero, "FC", "00005001", "1", c.documento);
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'IncluirCuitLibrador'");
        if (c.librador) Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'IncluirCuitLibrador', 'si')");
        session::ReiniciaConfiguracion();
        ArmadoRecibo armado(c.tc, "0009", numero, "X", c.cuenta);
        ASSERT_TRUE(armado.Arma());
        std::vector<std::string> derecha;
        for (const auto& f : armado.Filas()) derecha.push_back(Derecha(f));
        EXPECT_THAT(derecha, ElementsAreArray(c.derecha));
        EXPECT_EQ(NoCero(armado.Sumas()), c.totales);
        if (!c.concepto.empty()) EXPECT_EQ(armado.Concepto(), c.concepto);
        if (c.cuenta == "5.2.1.01") EXPECT_EQ(armado.CuentaDescuento(), "");
    }
}

// The lookups of a retention kind: the code given back as it was, or "".
TEST_P(Recibos, LasCuentasDeRetencionSeBuscanPorSuClase) {
    Ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES ('RET O''HARA', 'RETENCION', 'RB')");
    EXPECT_EQ(printing::CuentaRetencionIIBB("RET O'HARA"), "RET O'HARA");
    EXPECT_EQ(printing::CuentaRetencionIIBB("ret o'hara"), "ret o'hara");
    EXPECT_EQ(printing::CuentaRetencionIVA("RET O'HARA"), "");
    EXPECT_EQ(printing::CuentaRetencionGanancias("1.1.5.02"), "1.1.5.02");  // stored as "rg"
    EXPECT_EQ(printing::CuentaRetencionOtras("2.1.3.09"), "2.1.3.09");
    EXPECT_EQ(printing::CuentaRetencionIVA("1.1.1.01"), "");  // cash
    EXPECT_EQ(printing::CuentaRetencionIVA("9.9.9"), "");     // no such account
    EXPECT_EQ(printing::CuentaRetencionOtras(""), "");
}

// ---- Errors ----

// A refusal at each statement of the write in turn: the table as it was (the
// station's earlier rows included), one box after the rollback, false. The
// last run, whose fault no longer fires, stages.
TEST_P(Recibos, UnaSentenciaRechazadaAlGrabarDejaLaTablaComoEstaba) {
    ASSERT_TRUE(Prepara("PG", "0001", "00000055", "X", ""));
    const std::string antes = stagingtest::TablaAux(directa_);
    int fallidas = 0;
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("sentencia " + std::to_string(n));
        platform::ui::ScriptedOperator op;
        platform::ui::OperatorGuard guardia(op);
        op.AnswerMsgBox(platform::ui::vbAbort);
        faults::FailStatement(db_.path(), n, 547);
        const bool preparado = Prepara("CB", "0001", "00000108", "X", "");
        if (faults::StatementFaultPending(db_.path())) {
            EXPECT_TRUE(preparado);
            EXPECT_THAT(op.Leftover(), testing::SizeIs(1));
            EXPECT_THAT(Filas("IdComprobante"), testing::Each("000100000108X"));
            EXPECT_THAT(Filas("IdComprobante"), testing::SizeIs(7));
            break;
        }
        ++fallidas;
        EXPECT_FALSE(preparado);
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        ASSERT_EQ(stagingtest::TablaAux(directa_), antes);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
    EXPECT_EQ(fallidas, 8);  // the delete and the seven rows
}

TEST_P(Recibos, ReintentarVuelveAGrabar) {
    op_.AnswerMsgBox(platform::ui::vbRetry).TextContains("547");
    faults::FailStatement(db_.path(), 3, 547);
    EXPECT_TRUE(Prepara("CB", "0001", "00000108", "X", ""));
    EXPECT_FALSE(faults::StatementFaultPending(db_.path()));
    EXPECT_THAT(Filas("COLUMNA4"), ElementsAre("CAJA PESOS", "CAJA PESOS", "VALORES A DEPOSITAR",
                                               "TARJETAS A COBRAR(Propio)", "<null>", "<null>", "NC"));
}

// A line in another currency at rate 0 cannot be divided: the box for each
// attempt; ignore leaves that row without its amount in the other currency,
// abort writes nothing.
TEST_P(Recibos, UnaCotizacionCeroVaALaCajaDeErrores) {
    Linea("CB", "00000001", "CUENTA = '1.1.1.01', Moneda = 2, Cotizacion = 0, [DEBE-HABER] = 'D', IMPORTE = 700");
    Linea("CB", "00000001", "CUENTA = '1.1.1.01', Moneda = 1, Cotizacion = 1, [DEBE-HABER] = 'D', IMPORTE = 5");
    const struct {
        const char* nombre;
        std::vector<int> respuestas;
        bool preparado;
    } casos[] = {
        {"reintentar y luego omitir", {platform::ui::vbRetry, platform::ui::vbIgnore}, true},
        {"omitir", {platform::ui::vbIgnore}, true},
        {"anular", {platform::ui::vbAbort}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(Prepara("PG", "0001", "00000055", "X", ""));
        const std::string antes = stagingtest::TablaAux(directa_);
        for (int r : c.respuestas) op_.AnswerMsgBox(r).TextContains("(11)");
        EXPECT_EQ(Prepara("CB", "0009", "00000001", "X", ""), c.preparado);
        EXPECT_THAT(op_.Leftover(), IsEmpty());
        if (c.preparado) {
            EXPECT_THAT(Filas(kDerecha),
                        ElementsAre("CAJA PESOS|<null>|<null>|<null>|" + N("700.00") + "|2|0|<null>",
                                    "CAJA PESOS|<null>|<null>|<null>|" + N("5.00") + "|1|1|5"));
        } else {
            EXPECT_EQ(stagingtest::TablaAux(directa_), antes);
        }
    }
}

// A query the database refuses is told, not passed over: without the balances
// table the receipt is not staged unless the operator goes on without them.
TEST_P(Recibos, UnaLecturaRechazadaSeInforma) {
    ASSERT_TRUE(Prepara("PG", "0001", "00000055", "X", ""));
    Ejecuta("ALTER TABLE VE_SALDOAPLICACION RENAME TO VE_SALDOAPLICACION_VIEJA");
    const std::string antes = stagingtest::TablaAux(directa_);
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("VE_SALDOAPLICACION");
    EXPECT_FALSE(Prepara("CB", "0001", "00000108", "X", ""));
    EXPECT_EQ(stagingtest::TablaAux(directa_), antes);
    op_.AnswerMsgBox(platform::ui::vbIgnore);
    op_.AnswerMsgBox(platform::ui::vbIgnore);
    EXPECT_TRUE(Prepara("CB", "0001", "00000108", "X", ""));
    EXPECT_THAT(Filas("COLUMNA11"), ElementsAre("0", "0", "<null>", "<null>", "<null>", "<null>", "<null>"));
}

INSTANTIATE_TEST_SUITE_P(Entornos, Recibos, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
