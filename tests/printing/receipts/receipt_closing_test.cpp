// What a receipt staging adds after its documents and payments: the credit
// vouchers applied with it, the filler lines, the copies, the retentions on
// the voucher's header and the twelve report parameter lines. On the embedded
// back end and through the SQLite ODBC driver, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "printing/receipts/receipt_builder.h"
#include "printing/receipts/receipt_fixture.h"
#include "printing/receipts/receipt_staging.h"

namespace {

using namespace recibostest;
namespace faults = ado::sqlite_faults;
using printing::GeneraAuxiliarRecibo_PagoCobranza;
using printing::receipts::ArmadoRecibo;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class Cierres : public Recibos {
protected:
    // An amount as FmtMoneda writes it with thousands: "," groups and "."
    // marks the decimals in C, the other way round in es_AR.
    std::string M(std::string s) const {
        if (EsAR())
            for (char& c : s) c = c == ',' ? '.' : c == '.' ? ',' : c;
        return s;
    }

    // The parameter lines a staging appends, element 0 left out.
    std::vector<std::string> Parametros(const std::string& tc, const std::string& sucursal, const std::string& numero,
                                        const std::string& cuenta = "") {
        std::vector<std::string> lista(1);
        EXPECT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(tc, sucursal, numero, "X", cuenta, lista, 1, -1));
        EXPECT_EQ(lista.at(0), "");
        return {lista.begin() + 1, lista.end()};
    }

    // The last parameter line, the one of the remainder.
    std::string Resto(const std::string& tc, const std::string& numero) { return Parametros(tc, "0009", numero).back(); }

    std::string Caja(const std::string& lado, const std::string& importe, const std::string& detalle = "COBRO") {
        return "CUENTA = '1.1.1.01', [DEBE-HABER] = " + lado + ", IMPORTE = " + importe +
               ", Moneda = 1, Cotizacion = 1, DETALLE = '" + detalle + "'";
    }

    // An application of the credit voucher `tc` `clave` printed with the
    // synthetic voucher `tcPrint` 0009-<numero> X.
    void Aplicacion(const std::string& tc, const std::string& clave, const std::string& tcPrint,
                    const std::string& numero, const std::string& importe, const std::string& cuenta = "1001") {
        Ejecuta("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
                "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
                "IDCOMPROBANTE_PRINT) VALUES ('" + tc + "', '" + clave + "', '" + clave.substr(0, 4) + "', '" +
                clave.substr(4, 8) + "', '" + clave.substr(12) + "', '" + cuenta + "', 'FC', '000100005001A', '0001', "
                "'00005001', 'A', " + importe + ", '" + tcPrint + "', '0009" + numero + "X')");
    }

    // The extra payment rows: type, voucher, amount and currency.
    std::vector<std::string> Otros(const std::string& numero) {
        return stagingtest::FilasDe(directa_, "SELECT COLUMNA4, COLUMNA6, COLUMNA8, COLUMNA10 FROM AUX_MV_CPTE "
                                              "WHERE Usuario = '" + std::string(kEstacion) + "' AND IdComprobante = '0009" +
                                                  numero + "X' AND COLUMNA10 = '   1' ORDER BY ID");
    }
};

// ---- The twelve lines of the demo vouchers ----

TEST_P(Cierres, ElReciboDeDemostracionDaSusDoceLineas) {
    // Paid 145000 in cash, dollars, a cheque and a card, plus the credit note's
    // 5000; 1500 IIBB retained and 500 discounted; 152000 applied to the two
    // invoices: nothing left over.
    EXPECT_THAT(Parametros("CB", "0001", "00000108"),
                ElementsAre("Prm_ImporteCpte = '" + M("160,500.00") + "'", "Prm_ImporteAplicado = '152000.00'",
                            "Prm_ImporteSaldo = '" + M("8,500.00") + "'",
                            "Prm_ImporteEnLetras = 'Ciento Cincuenta Mil Pesos Con 00/100'",
                            "Prm_ImporteMP = '" + M("150,000.00") + "'", "Prm_RetGanancias = '" + M("0.00") + "'",
                            "Prm_RetIVA = '" + M("0.00") + "'", "Prm_RetIBrtos = '" + M("1,500.00") + "'",
                            "Prm_RetSUSS = '" + M("0.00") + "'", "Prm_DescuentosOtorgados = '" + M("500.00") + "'",
                            "Prm_Concepto = 'TITO ROMERO'", "TOTAL =  '" + M("0.00") + "'"));
    // The credit note is one more payment row after the documents and payments.
    EXPECT_THAT(Filas("COLUMNA4, COLUMNA6, COLUMNA8, COLUMNA10, COLUMNA2").back(),
                "NC|NC 000100000031A|" + N("5000.00") + "|   1|<null>");
}

TEST_P(Cierres, LaOrdenDePagoDeDemostracionDaSusDoceLineas) {
    // The purchase invoices' amounts are in neither the sales vouchers nor the
    // ledger: the documents total stays 0.
    EXPECT_THAT(Parametros("PG", "0001", "00000055", "2001"),
                ElementsAre("Prm_ImporteCpte = '" + M("0.00") + "'", "Prm_ImporteAplicado = '254000.00'",
                            "Prm_ImporteSaldo = '" + M("0.00") + "'",
                            "Prm_ImporteEnLetras = 'Doscientos Cincuenta Y Cuatro Mil Pesos Con 00/100'",
                            "Prm_ImporteMP = '" + M("254,000.00") + "'", "Prm_RetGanancias = '" + M("0.00") + "'",
                            "Prm_RetIVA = '" + M("0.00") + "'", "Prm_RetIBrtos = '" + M("0.00") + "'",
                            "Prm_RetSUSS = '" + M("0.00") + "'", "Prm_DescuentosOtorgados = '" + M("0.00") + "'",
                            "Prm_Concepto = 'PAGO FCC A 0003-00012345 FERRETERA DEL LITORAL'", "Anticipo =  '0'"));
    EXPECT_THAT(Filas("COLUMNA4, COLUMNA6, COLUMNA8, COLUMNA10").back(),
                "NCC|NCC 000300000210A|" + N("12000.00") + "|   1");
}

// A receipt booked with its header only: the retentions, the discount and the
// SUSS come from the header; nothing was paid, so the remainder is negative.
TEST_P(Cierres, SinLineasDelLibroLasRetencionesSonLasDelEncabezado) {
    const std::vector<std::string> p = Parametros("CB", "0001", "00000109");
    ASSERT_EQ(p.size(), 12u);
    EXPECT_THAT(std::vector<std::string>(p.begin() + 4, p.end()),
                ElementsAre("Prm_ImporteMP = '" + M("0.00") + "'", "Prm_RetGanancias = '" + M("0.00") + "'",
                            "Prm_RetIVA = '" + M("0.00") + "'", "Prm_RetIBrtos = '" + M("900.00") + "'",
                            "Prm_RetSUSS = '" + M("450.00") + "'", "Prm_DescuentosOtorgados = '" + M("300.00") + "'",
                            "Prm_Concepto = ''", "TOTAL =  '" + M("-28,350.00") + "'"));
    EXPECT_EQ(p[3], "Prm_ImporteEnLetras = 'Cero Pesos Con 00/100'");
}

// ---- Remainder, words, retentions and concept on synthetic vouchers ----

TEST_P(Cierres, ElRestoDelReciboSiempreYElAnticipoSoloPositivo) {
    struct Caso {
        std::string tc, lado, pagado, resto;
    };
    const std::vector<Caso> casos = {
        {"CB", "'D'", "60", "TOTAL =  '" + M("-40.00") + "'"},
        {"CB", "'D'", "100", "TOTAL =  '" + M("0.00") + "'"},
        {"CB", "'D'", "1150", "TOTAL =  '" + M("1,050.00") + "'"},
        {"PG", "'H'", "60", "Anticipo =  '0'"},
        {"PG", "'H'", "100", "Anticipo =  '0'"},
        {"PG", "'H'", "1150", "Anticipo =  '" + M("1,050.00") + "'"},
        {"pgfp", "'H'", "1150", "Anticipo =  '" + M("1,050.00") + "'"},
        {"cbct", "'D'", "60", "TOTAL =  '" + M("-40.00") + "'"},
    };
    int n = 200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc + " " + c.pagado);
        const std::string numero = "00000" + std::to_string(++n);
        const std::string tc = platform::text::UCase(c.tc);
        Documento(tc, numero, "FC", "00005001", "100");
        Linea(tc, numero, Caja(c.lado, c.pagado));
        EXPECT_EQ(Resto(c.tc, numero), c.resto);
    }
}

TEST_P(Cierres, ImportesEnLetrasYAplicadoSinComas) {
    Documento("CB", "00000301", "FC", "00005001", "1234.5");
    Linea("CB", "00000301", Caja("'D'", "1500"));
    const std::vector<std::string> p = Parametros("CB", "0009", "00000301");
    EXPECT_EQ(p[1], "Prm_ImporteAplicado = '1234.50'");
    EXPECT_EQ(p[3], "Prm_ImporteEnLetras = 'Un Mil Quinientos Pesos Con 00/100'");
    EXPECT_EQ(p[11], "TOTAL =  '" + M("265.50") + "'");

    // Cents, and an applied total past a million.
    Documento("CB", "00000302", "FC", "00005001", "1234567.8");
    Linea("CB", "00000302", Caja("'D'", "21.25"));
    const std::vector<std::string> q = Parametros("CB", "0009", "00000302");
    EXPECT_EQ(q[1], "Prm_ImporteAplicado = '1234567.80'");
    EXPECT_EQ(q[3], "Prm_ImporteEnLetras = 'Veintiun Pesos Con 25/100'");
}

// Other retentions go to SUSS when their account is marked "su", to IVA
// otherwise; the header's SUSS counts only while the ledger gave none, its
// other amounts only without ledger lines.
TEST_P(Cierres, RetencionesSussPorCuentaYPorEncabezado) {
    const auto encabezado = [&](const std::string& numero) {
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, RetGan_Importe, RetIVA_importe, RETIBR_Importe, "
                "ImpDescuento1, retsuss_importe) VALUES ('0009" + numero + "X', 'CB', 11, 12, 13, 14, 15)");
    };
    // SUSS on the ledger ("su" on 2.1.3.09) and other retentions (2.1.3.10).
    Documento("CB", "00000401", "FC", "00005001", "100");
    Linea("CB", "00000401", "CUENTA = '2.1.3.09', [DEBE-HABER] = 'D', IMPORTE = 7");
    Linea("CB", "00000401", "CUENTA = '2.1.3.10', [DEBE-HABER] = 'D', IMPORTE = 3");
    Linea("CB", "00000401", Caja("'D'", "90"));
    encabezado("00000401");
    std::vector<std::string> p = Parametros("CB", "0009", "00000401");
    EXPECT_EQ(p[5], "Prm_RetGanancias = '" + M("0.00") + "'");
    EXPECT_EQ(p[6], "Prm_RetIVA = '" + M("3.00") + "'");
    EXPECT_EQ(p[8], "Prm_RetSUSS = '" + M("7.00") + "'");
    EXPECT_EQ(p[11], "TOTAL =  '" + M("0.00") + "'");

    // Ledger lines without retentions: the header's SUSS only.
    Documento("CB", "00000402", "FC", "00005001", "100");
    Linea("CB", "00000402", Caja("'D'", "85"));
    encabezado("00000402");
    p = Parametros("CB", "0009", "00000402");
    EXPECT_THAT(std::vector<std::string>(p.begin() + 5, p.begin() + 10),
                ElementsAre("Prm_RetGanancias = '" + M("0.00") + "'", "Prm_RetIVA = '" + M("0.00") + "'",
                            "Prm_RetIBrtos = '" + M("0.00") + "'", "Prm_RetSUSS = '" + M("15.00") + "'",
                            "Prm_DescuentosOtorgados = '" + M("0.00") + "'"));

    // No ledger lines: every amount of the header.
    Documento("CB", "00000403", "FC", "00005001", "100");
    encabezado("00000403");
    p = Parametros("CB", "0009", "00000403");
    EXPECT_THAT(std::vector<std::string>(p.begin() + 5, p.begin() + 10),
                ElementsAre("Prm_RetGanancias = '" + M("11.00") + "'", "Prm_RetIVA = '" + M("12.00") + "'",
                            "Prm_RetIBrtos = '" + M("13.00") + "'", "Prm_RetSUSS = '" + M("15.00") + "'",
                            "Prm_DescuentosOtorgados = '" + M("14.00") + "'"));
    EXPECT_EQ(p[11], "TOTAL =  '" + M("-35.00") + "'");  // 11 + 12 + 13 + 14 + 15 - 100
}

// Line breaks and tabs of the concept become blanks; its apostrophe stays.
TEST_P(Cierres, ElConceptoQuedaEnUnaLinea) {
    Documento("CB", "00000501", "FC", "00005001", "10");
    Linea("CB", "00000501",
          "CUENTA = '1.1.1.01', [DEBE-HABER] = 'D', IMPORTE = 10, Moneda = 1, Cotizacion = 1, "
          "DETALLE = ' COBRO' || char(13) || char(10) || 'O''NEIL' || char(9) || 'ENERO '");
    EXPECT_EQ(Parametros("CB", "0009", "00000501")[10], "Prm_Concepto = 'COBRO  O'NEIL ENERO'");
}

// Element 0 stays as the caller left it; a voucher with neither documents
// nor ledger lines adds no line.
TEST_P(Cierres, LaListaDeParametros) {
    std::vector<std::string> lista{"de quien llama"};
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000108", "X", "", lista, 1, -1));
    ASSERT_EQ(lista.size(), 13u);
    EXPECT_EQ(lista[0], "de quien llama");
    EXPECT_EQ(lista[1].rfind("Prm_ImporteCpte = '", 0), 0u);

    std::vector<std::string> vacia(1);
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0009", "00099999", "X", "", vacia, 1, 10));
    EXPECT_THAT(vacia, ElementsAre(""));
    EXPECT_THAT(Filas("TC"), IsEmpty());
}

// ---- Other applied vouchers ----

TEST_P(Cierres, OtrosComprobantesAplicadosPorClase) {
    // A receipt lists credit notes and other receipts.
    Documento("CB", "00000601", "FC", "00005001", "100");
    Aplicacion("NC", "000100000041A", "CB", "00000601", "30");
    Aplicacion("CBCT", "000100000042X", "CB", "00000601", "20");
    Aplicacion("NCC", "000300000043A", "CB", "00000601", "1");
    Aplicacion("FC", "000100000044A", "CB", "00000601", "2");
    std::vector<std::string> p = Parametros("CB", "0009", "00000601");
    EXPECT_THAT(Otros("00000601"), ElementsAre("NC|NC 000100000041A|" + N("30.00") + "|   1",
                                               "CBCT|CBCT 000100000042X|" + N("20.00") + "|   1"));
    EXPECT_EQ(p[4], "Prm_ImporteMP = '" + M("50.00") + "'");
    EXPECT_EQ(p[3], "Prm_ImporteEnLetras = 'Cincuenta Pesos Con 00/100'");

    // A payment order lists the purchase credits, debits, invoices, other
    // payments, cash and clearing vouchers, not credit notes nor receipts.
    Documento("PG", "00000602", "FCC", "00005001", "100", "2001");
    const char* listados[] = {"NCC", "NCCP", "ND", "FC", "PG", "OPG", "CJA", "CC", "RC"};
    std::vector<std::string> esperados;
    int k = 50;
    for (const char* tc : listados) {
        const std::string clave = "0003000000" + std::to_string(++k) + "A";
        Aplicacion(tc, clave, "PG", "00000602", "1", "2001");
        esperados.push_back(std::string(tc) + "|" + tc + " " + clave + "|" + N("1.00") + "|   1");
    }
    Aplicacion("NC", "000300000070A", "PG", "00000602", "5", "2001");
    Aplicacion("CB", "000300000071A", "PG", "00000602", "5", "2001");
    p = Parametros("PG", "0009", "00000602");
    EXPECT_THAT(Otros("00000602"), testing::UnorderedElementsAreArray(esperados));
    EXPECT_EQ(p[4], "Prm_ImporteMP = '" + M("9.00") + "'");
}

// The voucher's own application row is no other voucher, its type stored
// bare or filled to four characters; "CB" and "CBCT" of the same key are
// different vouchers.
TEST_P(Cierres, LaFilaPropiaNoEsOtroComprobante) {
    for (const std::string guardado : {"CB", "CB  "}) {
        SCOPED_TRACE("'" + guardado + "'");
        Ejecuta("DELETE FROM MV_APLICACION WHERE IDCOMPROBANTE_PRINT = '000900000701X'");
        Aplicacion(guardado, "000900000701X", "CB", "00000701", "100");
        Aplicacion("CBCT", "000900000701X", "CB", "00000701", "7");
        const std::vector<std::string> p = Parametros("CB", "0009", "00000701");
        EXPECT_THAT(Otros("00000701"), ElementsAre("CBCT|CBCT 000900000701X|" + N("7.00") + "|   1"));
        EXPECT_EQ(p[4], "Prm_ImporteMP = '" + M("7.00") + "'");
    }
}

TEST_P(Cierres, LaCuentaFiltraLosOtrosComprobantes) {
    Documento("CB", "00000801", "FC", "00005001", "100");
    Aplicacion("NC", "000100000081A", "CB", "00000801", "30", "1001");
    Aplicacion("NC", "000100000082A", "CB", "00000801", "40", "1002");
    const std::string uno = "NC|NC 000100000081A|" + N("30.00") + "|   1";
    const std::string dos = "NC|NC 000100000082A|" + N("40.00") + "|   1";
    struct Caso {
        std::string cuenta;
        std::vector<std::string> otros;
    };
    for (const Caso& c : std::vector<Caso>{{"1001", {uno}}, {" 1002 ", {dos}}, {"", {uno, dos}}, {"   ", {uno, dos}},
                                           {"O'NEIL", {}}}) {
        SCOPED_TRACE("'" + c.cuenta + "'");
        Parametros("CB", "0009", "00000801", c.cuenta);
        EXPECT_THAT(Otros("00000801"), testing::UnorderedElementsAreArray(c.otros));
    }
}

// ---- Filler lines and copies ----

// Four rows of this voucher; another station staged the same voucher with
// three rows, which do not count.
TEST_P(Cierres, LineasDeRellenoHastaLaPagina) {
    for (int i = 1; i <= 4; ++i) Linea("CB", "00000901", Caja("'D'", std::to_string(i)));
    for (int i = 0; i < 3; ++i)
        Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo, Columna4) VALUES ('" +
                std::string(kOtra) + "', 'CB', '000900000901X', 0, '1', 'otra')");
    struct Caso {
        int lineas;
        size_t filas;
    };
    for (const Caso& c : {Caso{10, 10}, Caso{5, 5}, Caso{4, 4}, Caso{3, 4}, Caso{-1, 4}, Caso{0, 4}}) {
        SCOPED_TRACE(c.lineas);
        std::vector<std::string> lista(1);
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0009", "00000901", "X", "", lista, 1, c.lineas));
        const std::vector<std::string> filas = Filas("TC, IdComprobante, IdComplemento, Tipo, COLUMNA4, COLUMNA8");
        ASSERT_EQ(filas.size(), c.filas);
        for (size_t i = 4; i < filas.size(); ++i) EXPECT_EQ(filas[i], "CB|000900000901X|0|1|  |<null>");
        EXPECT_THAT(Filas("Columna4", kOtra), testing::Contains("otra").Times(3));
    }
}

// Copy k repeats the first copy's rows, filler lines included, with Tipo k.
TEST_P(Cierres, CopiasRepitenLasFilasConSuNumero) {
    Documento("CB", "00000902", "FC", "00005001", "100");
    Linea("CB", "00000902", Caja("'D'", "60"));
    Linea("CB", "00000902", Caja("'D'", "40"));
    Aplicacion("NC", "000100000091A", "CB", "00000902", "5");
    std::vector<std::string> lista(1);
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0009", "00000902", "X", "", lista, 3, 5));
    const std::string columnas = "COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA6, COLUMNA8";
    const std::vector<std::string> primera =
        stagingtest::FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE Tipo = '1' AND Usuario = '" +
                                           kEstacion + "' ORDER BY ID");
    ASSERT_EQ(primera.size(), 5u);  // two lines, the credit note, two filler lines
    for (const char* tipo : {"2", "3"}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(stagingtest::FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE Tipo = '" +
                                                     std::string(tipo) + "' AND Usuario = '" + kEstacion +
                                                     "' ORDER BY ID"),
                  primera);
    }
    EXPECT_THAT(Filas("Tipo"), testing::SizeIs(15));
    // The parameters count the first copy only.
    EXPECT_EQ(lista[5], "Prm_ImporteMP = '" + M("105.00") + "'");
}

// A filler line refused: the write rolled back with the station's earlier
// rows in place, one box after it, nothing reported staged.
TEST_P(Cierres, UnRellenoRechazadoDeshaceLaGrabacion) {
    for (int i = 1; i <= 2; ++i) Linea("CB", "00000903", Caja("'D'", std::to_string(i)));
    ASSERT_TRUE(Prepara("PG", "0001", "00000055", "X", ""));
    const std::string antes = stagingtest::TablaAux(directa_);
    platform::ui::ScriptedOperator op;
    platform::ui::OperatorGuard guardia(op);
    op.AnswerMsgBox(platform::ui::vbAbort);
    faults::FailStatement(db_.path(), 1 + 2 + 1, 547);  // the delete, two rows, the second filler line
    std::vector<std::string> lista(1);
    EXPECT_FALSE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0009", "00000903", "X", "", lista, 1, 6));
    EXPECT_FALSE(faults::StatementFaultPending(db_.path()));
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
    EXPECT_EQ(stagingtest::TablaAux(directa_), antes);
    EXPECT_THAT(lista, ElementsAre(""));
}

INSTANTIATE_TEST_SUITE_P(Entornos, Cierres, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
