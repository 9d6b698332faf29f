// Loading a stored voucher into the voucher window's grids: the statements it
// reads with, the order of its stages and their errors, the tasks and
// other-concepts grids read back cell by cell, and the repair of the stored
// lines of a branch 9999 order.
#include <string>
#include <vector>

#include "platform/ado/sqlite_faults.h"
#include "voucher_load_fixture.h"
#include "vouchers/cmn_cptes/voucher_load.h"

namespace cargatest {

namespace carga = vouchers::carga;

// The demo purchase invoice 0003-00000458 A of one of its two suppliers.
Llamada CompraDe(const std::string& proveedor) {
    Llamada l;
    l.tc = "FCC";
    l.nro = "000300000458A";
    l.compras = true;
    l.proveedor = proveedor;
    return l;
}

using CargaEnBackEnd = ConCarga<clasecptestest::ConClaseEnBackEnd>;
using CargaEnLocale = ConCarga<clasecptestest::ConClaseEnLocale>;

// ---- Statements ----

TEST_P(CargaEnBackEnd, StatementsOfTheStoredVoucher) {
    const std::string venta = carga::FiltroComprobante(" np ", " 999900000017X ", "0", false, "ignorado");
    EXPECT_EQ(venta, " WHERE TC = 'np  ' AND IDCOMPROBANTE = '999900000017X' AND IdComplemento = 0");
    EXPECT_EQ(carga::FiltroComprobante("FCC", "000300000458A", "7", true, "O'BRIEN"),
              " WHERE TC = 'FCC ' AND IDCOMPROBANTE = '000300000458A' AND CUENTA = 'O''BRIEN'");
    EXPECT_EQ(carga::FiltroComprobante("RM", "0001'2", "3", false, ""),
              " WHERE TC = 'RM  ' AND IDCOMPROBANTE = '0001''2' AND IdComplemento = 3");
    EXPECT_EQ(carga::Desde("V_", "MV_CPTE", venta),
              "SELECT * FROM V_MV_CPTE   WHERE TC = 'np  ' AND IDCOMPROBANTE = '999900000017X' AND IdComplemento = 0");
    EXPECT_EQ(carga::SentenciaLimiteLineas("FC", ""),
              "SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC='FC' AND LETRA='' ORDER BY ID");
}

TEST_P(CargaEnBackEnd, ArticleLinesDecisionTable) {
    const std::string q = "Q";
    const std::string w = " AND X = 1";
    struct Caso {
        bool preparadas, porCodigo, pedido, compras;
        const char *primera, *primeraSinW, *segunda;
    };
    const Caso casos[] = {
        {true, true, true, false, "Q ORDER BY  ID", "Q ORDER BY  ID",
         "Q AND ((Cantidad >= 0 AND CANTIDADAFACTURAR  > 0 )) ORDER BY ID "},
        {true, false, true, true, "Q AND X = 1 ORDER BY ID ", "Q ORDER BY ID ",
         "Q AND ((Cantidad >= 0 AND CANTIDADAFACTURAR  > 0 )) ORDER BY ID "},
        {true, true, false, false, "Q AND X = 1 ORDER BY IDARTICULO ", "Q ORDER BY IDARTICULO ",
         "Q AND ((Cantidad >= 0 AND CANTIDADAFACTURAR  > 0 )) ORDER BY ID "},
        {false, true, true, false, "Q AND X = 1 ORDER BY IDARTICULO ", "Q ORDER BY IDARTICULO ",
         "Q ORDER BY IDARTICULO"},
        {false, false, true, false, "Q AND X = 1 ORDER BY ID ", "Q ORDER BY ID ", "Q ORDER BY ID"},
        {false, false, false, true, "Q AND X = 1 ORDER BY ID ", "Q ORDER BY ID ", "Q ORDER BY ID"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.primera) + " / " + c.segunda);
        const carga::OpcionesInsumos o{c.preparadas, c.porCodigo, c.pedido, c.compras};
        EXPECT_EQ(carga::SentenciaInsumos(q, w, o), c.primera);
        EXPECT_EQ(carga::SentenciaInsumos(q, "", o), c.primeraSinW);
        EXPECT_EQ(carga::SentenciaInsumosFactura(q, o), c.segunda);
    }
    EXPECT_TRUE(carga::PedidoAFactura("np", "fp"));
    EXPECT_TRUE(carga::PedidoAFactura("NP", "FC"));
    EXPECT_FALSE(carga::PedidoAFactura("NP", "RM"));
    EXPECT_FALSE(carga::PedidoAFactura("RM", "FC"));
}

TEST_P(CargaEnBackEnd, ComplementReadsAsAWholeNumber) {
    const std::pair<const char*, const char*> casos[] = {{"0", "0"}, {" 12 ", "12"}, {"-3", "-3"}, {"007", "7"}};
    for (const auto& [texto, digitos] : casos) EXPECT_EQ(carga::ComplementoEntero(texto).value_or("<no>"), digitos);
    for (const char* malo : {"", "  ", "1a", "0 OR 1=1", "1.5", "99999999999"})
        EXPECT_FALSE(carga::ComplementoEntero(malo)) << malo;
}

TEST_P(CargaEnBackEnd, LineLimitOfTheDestinationForm) {
    std::string tc = "NP", nro = "999900000017X", comp = "0", prov, whr, destino = "FC", letra, whri;
    int16_t reparto = 0;
    carga::EstadoCarga s{tc, nro, comp, Tareas(), Articulos(), Otros(), false, prov, reparto, false, whr,
                         destino, letra, false, whri};
    carga::LeeLimiteLineas(s);  // read for the empty letter: no row
    EXPECT_EQ(s.LimiteLineas, 9999);
    letra = "A";
    carga::LeeLimiteLineas(s);
    EXPECT_EQ(s.LimiteLineas, 30);
    letra = "a";  // as passed; the letter column compares without case
    carga::LeeLimiteLineas(s);
    EXPECT_EQ(s.LimiteLineas, 30);
    this->Ejecuta("UPDATE TA_CONFIG_IMP_CPTE SET CantLineas = NULL WHERE TC = 'FC' AND LETRA = 'A'");
    letra = "A";
    carga::LeeLimiteLineas(s);
    EXPECT_EQ(s.LimiteLineas, 0);
    // The first row by ID, whatever its station.
    this->Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CantLineas) VALUES ('FC', 'B', 'PC1|ANA', '12')");
    this->Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CantLineas) VALUES ('FC', 'B', NULL, '40')");
    letra = "B";
    carga::LeeLimiteLineas(s);
    EXPECT_EQ(s.LimiteLineas, 12);
}

// ---- Order of the stages ----

TEST_P(CargaEnBackEnd, WorkOrderFillsTasksAndOtherConceptsAndHandsBackTheHeader) {
    cabecera_ = ado::Recordset();
    Llamada l;
    l.reparto = -98;
    Carga(l);
    EXPECT_EQ(Tareas().Rows(), 4);
    EXPECT_EQ(Fila(Tareas(), 1, 3), "MONT|MONTAJE DE ESTANTERIAS|01:30");
    EXPECT_EQ(Fila(Tareas(), 2, 3), "PINT|PINTURA EPOXI|04:00");
    EXPECT_EQ(Fila(Tareas(), 3, 24), std::string(23, '|'));
    EXPECT_EQ(Otros().Rows(), 5);
    EXPECT_EQ(Fila(Otros(), 1, 4), "4.1.1.01 Flete a obra, Funes|6000,00|7260,00|4.1.1.01");
    EXPECT_EQ(Fila(Otros(), 2, 4), "4.0.0.00 Ingresos varios|1000,00|1210,00|");
    EXPECT_EQ(Fila(Otros(), 3, 4), "101 Estadia del montador|2015,00|2015,00|1.1.1.01");
    // The articles grid is left as given.
    EXPECT_EQ(Articulos().Rows(), 2);
    EXPECT_EQ(Fila(Articulos(), 1, 10), std::string(9, '|'));
    // The header, open, in the caller's recordset; the trip replaced.
    ASSERT_FALSE(cabecera_.IsNothing());
    EXPECT_FALSE(cabecera_.Eof());
    EXPECT_EQ(database::TextoNoNulo(cabecera_, "NOMBRE"), "TITO ROMERO");
    EXPECT_EQ(l.reparto, 0);
    EXPECT_EQ(l.letra, "A");
}

TEST_P(CargaEnBackEnd, NothingStaysNothingAndTheTripComesFromTheHeader) {
    Llamada l;
    l.tc = "NP";
    l.nro = "999900000017X";
    l.reparto = -98;
    l.destino = "FC";
    l.letra = "";
    Carga(l);
    EXPECT_TRUE(cabecera_.IsNothing());
    EXPECT_EQ(l.reparto, 3);
    EXPECT_EQ(l.letra, "A");  // an order made into an invoice without a letter
    // No tasks nor other concepts: both grids exactly as given.
    EXPECT_EQ(Tareas().Rows(), 2);
    EXPECT_EQ(Otros().Rows(), 2);
}

TEST_P(CargaEnBackEnd, CallersTaskConditionNarrowsTheTasks) {
    Llamada l;
    l.whrTareas = " AND IDTAREA = 'PINT'";
    Carga(l);
    EXPECT_EQ(Tareas().Rows(), 3);
    EXPECT_EQ(Tareas().TextMatrix(1, 0), "PINT");
    EXPECT_EQ(Otros().Rows(), 5);  // the other concepts are not narrowed
}

TEST_P(CargaEnBackEnd, EmptyVoucherLeavesTheGridsAsTheyWere) {
    Tareas().SetTextMatrix(1, 0, "XXXX");
    Otros().SetTextMatrix(1, 0, "escrito");
    this->Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, IdReparto) VALUES ('000100000052X', 'OT', '1001', 4)");
    Llamada l;
    l.nro = "000100000052X";
    Carga(l);
    EXPECT_EQ(Tareas().Rows(), 2);
    EXPECT_EQ(Tareas().TextMatrix(1, 0), "XXXX");
    EXPECT_EQ(Otros().Rows(), 2);
    EXPECT_EQ(Otros().TextMatrix(1, 0), "escrito");
    EXPECT_EQ(l.reparto, 4);
}

TEST_P(CargaEnBackEnd, PurchaseVoucherIsTheSupplierOfItsNumber) {
    for (const auto& [proveedor, texto] : {std::pair{"2001", "Flete"}, std::pair{"2003", "Seguro de carga"}}) {
        SCOPED_TRACE(proveedor);
        host_->Vacia();
        Llamada l = CompraDe(proveedor);
        l.complemento = "no es un numero";  // never read for purchases
        l.reparto = -98;
        l.destino = "NCC";
        Carga(l);
        EXPECT_EQ(Otros().TextMatrix(1, 0), texto);
        EXPECT_EQ(Otros().Rows(), 3);
        EXPECT_EQ(l.reparto, -98);  // purchases keep the caller's value
    }
    // The first supplier's task: code, description, time and amounts only.
    EXPECT_EQ(Tareas().Rows(), 2);  // the second supplier has none: the grid as laid out
    host_->Vacia();
    Llamada l = CompraDe("2001");
    Carga(l);
    EXPECT_EQ(Fila(Tareas(), 1, 12), "ARMA|ARMADO EN PROVEEDOR|01:00|1210,00|1210,00||1000,00|||||ARMA");
}

TEST_P(CargaEnBackEnd, ComplementThatIsNoNumberStopsBeforeAnyQuery) {
    Llamada l;
    l.complemento = "0 OR 1=1";
    l.reparto = -98;
    Responde(ui::vbAbort, "13");
    Carga(l);
    EXPECT_EQ(Tareas().Rows(), 2);
    EXPECT_EQ(Otros().Rows(), 2);
    EXPECT_EQ(l.reparto, -98);
}

TEST_P(CargaEnBackEnd, VoucherWithoutHeaderTakesTheErrorPath) {
    this->Ejecuta("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000051X'");
    cabecera_ = ado::Recordset();
    ado::Recordset propio = cabecera_;
    Llamada l;
    l.reparto = 7;
    Responde(ui::vbAbort, "3021");
    Carga(l);
    EXPECT_EQ(l.reparto, 7);  // never 0 from a missing row
    EXPECT_EQ(Tareas().Rows(), 2);
    EXPECT_TRUE(cabecera_.SameAs(propio));
}

TEST_P(CargaEnBackEnd, AbortInTheTasksLeavesTheOtherConceptsUnloaded) {
    // A tasks grid one column short: the last cell of each task cannot be written.
    Tareas() = ui::GrillaMemoria(2, 20);
    cabecera_ = ado::Recordset();
    ado::Recordset propio = cabecera_;
    Responde(ui::vbAbort, "381");
    Carga();
    EXPECT_EQ(Tareas().Rows(), 2);
    EXPECT_EQ(Fila(Tareas(), 1, 5), "MONT|MONTAJE DE ESTANTERIAS|01:30|6050,00|9075,00");
    EXPECT_EQ(Tareas().TextMatrix(1, 19), "EXP-2024-118");
    EXPECT_EQ(Otros().Rows(), 2);
    EXPECT_EQ(Otros().TextMatrix(1, 0), "");
    EXPECT_TRUE(cabecera_.SameAs(propio));

    // Ignore goes on with the next cell and the rest of the load.
    host_->Vacia();
    Tareas() = ui::GrillaMemoria(2, 20);
    Responde(ui::vbIgnore, "381");
    Responde(ui::vbIgnore, "381");
    Carga();
    EXPECT_EQ(Tareas().Rows(), 4);
    EXPECT_EQ(Tareas().TextMatrix(2, 0), "PINT");
    EXPECT_EQ(Otros().Rows(), 5);
    EXPECT_FALSE(cabecera_.SameAs(propio));
}

// ---- The repair of a branch 9999 order ----

class ReparacionDePedido : public CargaEnBackEnd {
protected:
    void SetUp() override {
        CargaEnBackEnd::SetUp();
        Configura("PreciosFinales", "SI");
        Configura("FacturaNPPreparadas", "SI");
        Ejecuta("UPDATE Quendaril SET Impuestos = 150 WHERE IDARTICULO = '                        1'");
        Pedido("999900000090X", "1");
        Pedido("000100000090X", "1");
    }
    // An order of the customer's IVA condition with four lines, the articles'
    // prepared quantities 6 (article 1) and 12 (article 5).
    void Pedido(const std::string& nro, const std::string& condicion) {
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, CondicionIva, IdReparto) VALUES (" + Lit(nro) +
                ", 'NP', '1001', " + Lit(condicion) + ", 0)");
        const char* lineas[] = {
            // article, seq, Impuestos, sin IVA, importe, alicuota, cantidad, a facturar, exento
            "'                        1', 1, 0, 100, 100, 21, 2, 10, 0",
            "'                        5', 2, NULL, 100, 110, 21, 1, 10, 0",
            "'                        6', 3, 0, 100, 100, NULL, 1, 10, 0",
            "'                        1', 4, 0, 50, 50, 21, NULL, 5, NULL",
        };
        for (const char* l : lineas)
            Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, Impuestos, "
                    "IMPORTE_S_IVA, IMPORTE, ALICIVA, CANTIDAD, CANTIDADAFACTURAR, Exento) VALUES ('NP', " +
                    Lit(nro) + ", 0, " + l + ")");
        for (const auto& [art, cant] : {std::pair{"                        1", "6"}, {"                        5", "12"}})
            Ejecuta("INSERT INTO mv_preparacion_detalles (idpreparacion, tc, idcomprobante, IdArticulo, cantidad, "
                    "Cantidadpreparada) VALUES (1, 'NP', " + Lit(nro) + ", " + Lit(art) + ", 10, " + cant + ")");
    }
    // Impuestos, IMPORTE, TOTAL and CANTIDADAFACTURAR of each line, by sequence.
    std::vector<std::string> Lineas(const std::string& nro) {
        std::vector<std::string> r;
        for (int sec = 1; sec <= 4; ++sec) {
            const std::string c = "IDCOMPROBANTE = " + Lit(nro) + " AND SECUENCIA = " + std::to_string(sec);
            r.push_back(Col("V_MV_CPTEINSUMOS", "Impuestos", c) + " " + Col("V_MV_CPTEINSUMOS", "IMPORTE", c) + " " +
                        Col("V_MV_CPTEINSUMOS", "TOTAL", c) + " " + Col("V_MV_CPTEINSUMOS", "CANTIDADAFACTURAR", c));
        }
        return r;
    }
    // The line without a quantity cannot be loaded into the articles grid:
    // each error it raises (`errores`, in order) is answered with ignore.
    void CargaPedido(const std::string& tc, const std::string& nro, bool modificacion = false,
                     const std::vector<std::string>& errores = {"94"}) {
        for (const std::string& e : errores) Responde(ui::vbIgnore, e);
        Llamada l;
        l.tc = tc;
        l.nro = nro;
        l.destino = "RM";
        l.modificacion = modificacion;
        Carga(l);
    }
    const std::vector<std::string> comoEsta_ = {"0 100 <null> 10", "<null> 110 <null> 10", "0 100 <null> 10",
                                                "0 50 <null> 5"};
    const std::vector<std::string> reparado_ = {"150 121 242 6", "<null> 110 <null> 10", "0 100 <null> 10",
                                                "150 50 <null> 5"};
};

TEST_P(ReparacionDePedido, StoredLinesRepairedBeforeTheyAreRead) {
    CargaPedido("np", "999900000090X");
    // Tax where the line had 0 (not Null); IVA added on an amount stored
    // without it, unless it differs, has no rate or no exemption flag; the
    // quantity cut to what was prepared, never raised.
    EXPECT_EQ(Lineas("999900000090X"), reparado_);
    // Branch 0001 is never repaired.
    CargaPedido("NP", "000100000090X");
    EXPECT_EQ(Lineas("000100000090X"), comoEsta_);
}

TEST_P(ReparacionDePedido, LetterBModificationAndSettingsOff) {
    Ejecuta("UPDATE V_MV_CPTE SET CondicionIva = '4' WHERE IDCOMPROBANTE = '999900000090X'");
    CargaPedido("NP", "999900000090X", true, {"94", "13"});
    // Letter B keeps the amounts; a modification keeps the quantities.
    EXPECT_EQ(Lineas("999900000090X"),
              (std::vector<std::string>{"150 100 <null> 10", "<null> 110 <null> 10", "0 100 <null> 10",
                                        "150 50 <null> 5"}));
    Ejecuta("DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '999900000090X'");
    Ejecuta("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '999900000090X'");
    Ejecuta("DELETE FROM mv_preparacion_detalles WHERE IDCOMPROBANTE = '999900000090X'");
    Pedido("999900000090X", "1");
    Configura("PreciosFinales", "NO");
    Configura("FacturaNPPreparadas", "NO");
    CargaPedido("NP", "999900000090X", false, {"94", "13"});
    EXPECT_EQ(Lineas("999900000090X"),
              (std::vector<std::string>{"150 100 <null> 10", "<null> 110 <null> 10", "0 100 <null> 10",
                                        "150 50 <null> 5"}));
}

// The second UPDATE of the pass refused: every line rolls back and one box
// tells it; the answer decides the load.
TEST_P(ReparacionDePedido, SecondUpdateRefusedLeavesEveryLineAsStored) {
    if (GetParam()) GTEST_SKIP() << "the statements are counted on the embedded back end";
    namespace faults = ado::sqlite_faults;
    struct Caso {
        int respuesta;
        std::vector<std::string> lineas;
        bool cargado;
    };
    const Caso casos[] = {
        {ui::vbAbort, comoEsta_, false},
        {ui::vbIgnore, comoEsta_, true},
        {ui::vbRetry, reparado_, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        faults::FailStatement(db_.path(), 1, 547);
        Responde(c.respuesta, "547");
        cabecera_ = ado::Recordset();
        ado::Recordset propio = cabecera_;
        CargaPedido("NP", "999900000090X", false, c.cargado ? std::vector<std::string>{"94"} : std::vector<std::string>{});
        faults::Reset();
        EXPECT_EQ(Lineas("999900000090X"), c.lineas);
        EXPECT_EQ(!cabecera_.SameAs(propio), c.cargado);
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ReparacionDePedido, testing::Bool(), clasecptestest::NombreBackEnd);

INSTANTIATE_TEST_SUITE_P(BackEnds, CargaEnBackEnd, testing::Bool(), clasecptestest::NombreBackEnd);

// ---- Grids read back under the station's locale ----

TEST_P(CargaEnLocale, TasksCellByCell) {
    this->Ejecuta("UPDATE V_MV_CPTETAREAS SET Prioridad = NULL, FhEntrega = '20241120' "
                  "WHERE IDTAREA = 'PINT' AND IDCOMPROBANTE = '000100000051X'");
    Carga();
    const auto& g = Tareas();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "MONT");
    EXPECT_EQ(g.TextMatrix(1, 11), "MONT");
    EXPECT_EQ(g.TextMatrix(1, 2), "01:30");
    EXPECT_EQ(g.TextMatrix(1, 3), Coma("6050,00"));
    EXPECT_EQ(g.TextMatrix(1, 6), Coma("5000,00"));
    EXPECT_EQ(g.TextMatrix(1, 4), Coma("9075,00"));
    EXPECT_EQ(g.TextMatrix(1, 7), "Deposito del fondo");
    EXPECT_EQ(g.TextMatrix(1, 8), "14/11/2024");
    EXPECT_EQ(g.TextMatrix(1, 10), "2");
    EXPECT_EQ(g.TextMatrix(1, 15), "2");  // "2 urgente"
    EXPECT_EQ(g.TextMatrix(1, 16), "0");  // a user's name
    EXPECT_EQ(g.TextMatrix(1, 17), "");   // Null dates and texts give empty cells
    EXPECT_EQ(g.TextMatrix(1, 19), "EXP-2024-118");
    EXPECT_EQ(g.TextMatrix(2, 7), "");
    EXPECT_EQ(g.TextMatrix(2, 15), "0");  // a Null priority
    EXPECT_EQ(g.TextMatrix(2, 16), "1");
    EXPECT_EQ(g.TextMatrix(2, 20), "20/11/2024");
    for (int c : {5, 14, 21, 22, 23}) EXPECT_EQ(g.TextMatrix(1, c), "") << c;
}

TEST_P(CargaEnLocale, PurchaseTaskStopsAfterItsAmounts) {
    host_->Vacia();
    // Cells a purchase task does not write keep what the grid held.
    Tareas().SetTextMatrix(1, 7, "antes");
    Llamada l = CompraDe("2001");
    Carga(l);
    EXPECT_EQ(Fila(Tareas(), 1, 21), Coma("ARMA|ARMADO EN PROVEEDOR|01:00|1210,00|1210,00||1000,00|antes||||ARMA") +
                                         std::string(9, '|'));
    EXPECT_EQ(Fila(Tareas(), 2, 21), std::string(20, '|'));
}

TEST_P(CargaEnLocale, HoursSeparatorAndRate) {
    Configura("SeparadorHora", ".");
    this->Ejecuta("UPDATE V_MV_CPTE SET Cotizacion = 2 WHERE IDCOMPROBANTE = '000100000051X'");
    this->Ejecuta("UPDATE V_MV_CPTE_Observ SET Importe = 10.5 WHERE IDCOMPROBANTE = '000100000051X' AND SECUENCIA = 1");
    Llamada l;
    l.convertir = true;
    Carga(l);
    EXPECT_EQ(Tareas().TextMatrix(1, 2), "1.50");  // "." whatever the station's sign
    EXPECT_EQ(Tareas().TextMatrix(2, 2), "4.00");
    EXPECT_EQ(Tareas().TextMatrix(1, 3), Coma("12100,00"));
    EXPECT_EQ(Otros().TextMatrix(1, 2), Coma("21,00"));
    EXPECT_EQ(Otros().TextMatrix(1, 1), Coma("12000,00"));
    // Without conversion the stored amounts.
    host_->Vacia();
    Carga();
    EXPECT_EQ(Otros().TextMatrix(1, 2), Coma("10,50"));
}

TEST_P(CargaEnLocale, OtherConceptsAccountCandidates) {
    struct Caso {
        const char* texto;
        const char* cuenta;
    };
    const Caso casos[] = {
        {"4.1.1.01 Flete", "4.1.1.01"},       // by account code
        {"101 Caja", "1.1.1.01"},             // by optional code: the main code
        {"4.0.0.00 Ingresos", ""},            // a heading takes no entries
        {"9.9.9.99 Nada", ""},                // no such account
        {"4.1.1.01", ""},                     // no blank, no account
        {"  4.1.1.01   Con blancos  ", "4.1.1.01"},
    };
    this->Ejecuta("DELETE FROM V_MV_CPTE_Observ WHERE IDCOMPROBANTE = '000100000051X'");
    int sec = 0;
    for (const Caso& c : casos)
        this->Ejecuta("INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, "
                      "Observacion, Importe, Importe_S_IVA) VALUES ('OT', '000100000051X', 0, " +
                      std::to_string(++sec) + ", 'OC', " + Lit(c.texto) + ", 1, 1)");
    Carga();
    ASSERT_EQ(Otros().Rows(), 2 + static_cast<int>(std::size(casos)));
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        EXPECT_EQ(Otros().TextMatrix(i + 1, 3), casos[i].cuenta) << casos[i].texto;
        for (int c : {4, 5, 6}) EXPECT_EQ(Otros().TextMatrix(i + 1, c), "");
    }
}

TEST_P(CargaEnLocale, OneOtherConceptFillsTheEmptyRowAndTroopRowsStayEmpty) {
    this->Ejecuta("DELETE FROM V_MV_CPTE_Observ WHERE IDCOMPROBANTE = '000100000051X' AND SECUENCIA > 1");
    Carga();
    EXPECT_EQ(Otros().Rows(), 3);
    EXPECT_EQ(Otros().TextMatrix(2, 0), "");

    // The delivery-only program, a delivery note: the troop's row stays empty.
    this->Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, IdReparto) VALUES ('000100000999R', 'RM', '1001', 0)");
    int sec = 0;
    for (const char* viaje : {"1187", " tropa ", "1188"}) {
        ++sec;
        this->Ejecuta("INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, "
                      "Observacion, Importe, Importe_S_IVA, NroViaje) VALUES ('RM', '000100000999R', 0, " +
                      std::to_string(sec) + ", 'OC', 'Viaje " + std::to_string(sec) + "', 1, 1, " + Lit(viaje) +
                      ")");
    }
    database::NombreEjecutable() = "Morlesca_SOLOREPARTO";
    host_->Vacia();
    Llamada l;
    l.tc = "RM";
    l.nro = "000100000999R";
    l.destino = "NC";
    Carga(l);
    EXPECT_EQ(Otros().Rows(), 5);
    EXPECT_EQ(Otros().TextMatrix(1, 0), "Viaje 1");
    EXPECT_EQ(Fila(Otros(), 2, 7), "||||||");
    EXPECT_EQ(Otros().TextMatrix(3, 0), "Viaje 3");
    // Any other program loads it.
    database::NombreEjecutable() = "quendaril";
    host_->Vacia();
    Carga(l);
    EXPECT_EQ(Otros().TextMatrix(2, 0), "Viaje 2");
}

INSTANTIATE_TEST_SUITE_P(Locales, CargaEnLocale, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace cargatest
