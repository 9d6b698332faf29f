// The stock posting of a voucher's articles grid: the movement rows by sign,
// pass, line kind and lot, series and size lists; every column of a row; the
// statement text handed to the caller; the cost entries; the immediate mode
// all or nothing, alone or inside the caller's transaction; the refusals.
// The operator's input held until the posting ends: stock_posting_display.cpp.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "database/transaction_scope.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "support/forwarding_operator.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/stock/stock_posting.h"
#include "vouchers/stock/stock_posting_fixture.h"

namespace {

namespace ui = platform::ui;
using posteostocktest::ConPosteo;
using posteostocktest::ConPosteoEn;
using posteostocktest::LineaDeGrilla;
using Argumentos = vouchers::ClsCmnCptes::ArgumentosStock;

const std::string kMarca = "\xC3\xBF";  // the list mark of code 255

// Sequence, deposit, destination, lot, series, quantity and packages.
const std::vector<std::string> kResumen = {"Secuencia", "IdDeposito", "IDDEPOSITO_DESTINO",
                                           "RTRIM(LTRIM(NroLote))", "RTRIM(LTRIM(NroSerie))", "Cantidad", "CANT_BL"};

// ---- Elements by sign, pass and list, built as statements and run by the caller ----

TEST_P(ConPosteoEn, ElementosPorSignoPasadaYLista) {
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* nro;
        std::function<void(Argumentos&)> argumentos;
        std::vector<LineaDeGrilla> lineas;
        std::vector<std::string> filas;
        std::function<void()> antes = {};
    };
    const Caso casos[] = {
        {"traspaso de dos lineas: salidas, luego entradas, cada destino con su origen", "TR", "000100000901X",
         [](Argumentos& a) {
             a.EsTransferencia = true;
             a.IdDepositoDestino = "2";
         },
         {{{0, "1"}, {8, "5"}, {6, "3"}}, {{0, "2"}, {8, "2"}}},
         {"1|   3|   2|NULL|NULL|-5|0", "2|   1|   2|NULL|NULL|-2|0", "3|   2|   3|NULL|NULL|5|0",
          "4|   2|   1|NULL|NULL|2|0"}},
        {"traspaso de un lote con serie sin pedir series: el destino sin serie", "TR", "000100000913X",
         [](Argumentos& a) {
             a.EsTransferencia = true;
             a.IdDepositoDestino = "2";
         },
         {{{0, "1"}, {8, "2"}, {23, "1"}, {24, "|L1" + kMarca + "S1|"}, {25, "|2|"}}},
         {"1|   1|   2|L1|S1|-2|0", "2|   2|   1|L1|NULL|2|0"}},
        {"orden de produccion: el producto entra, los insumos salen, tras sus movimientos", "OP", "000100000902X",
         [](Argumentos&) {},
         {{{0, "1"}, {8, "1"}, {31, "-1"}}, {{0, "4"}, {8, "20"}}},
         {"4|   1|NULL|NULL|NULL|1|NULL", "5|   1|NULL|NULL|NULL|1|NULL", "6|   1|NULL|NULL|NULL|1|0",
          "7|   1|NULL|NULL|NULL|-20|0"},
         [this] {
             for (int s : {4, 5})
                 Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, IdDeposito, Cantidad) "
                         "VALUES (" +
                         Lit(posteostocktest::Art(1)) + ", 'OP', '000100000902X', " + std::to_string(s) +
                         ", '   1', 1)");
         }},
        {"orden de produccion con sus insumos ya consumidos: solo el producto, sin cantidades negativas", "OP",
         "000100000903X", [](Argumentos&) {},
         {{{0, "1"}, {8, "3"}, {31, "-1"}}, {{0, "4"}, {8, "20"}}, {{0, "2"}, {8, "-1"}, {31, "-1"}}},
         {"1|   1|NULL|NULL|NULL|3|0"},
         [this] {
             Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, TC_ORIGEN, "
                     "IDCOMPROBANTE_ORIGEN, Cantidad) VALUES (" +
                     Lit(posteostocktest::Art(4)) + ", 'SPNL', '000100000050X', 1, 'OP', '000100000903X', -20)");
         }},
        {"salida de lotes marcados, el de cantidad 0 sin numero", "RM", "000100000904X", [](Argumentos&) {},
         {{{0, "1"}, {8, "4"}, {23, "1"}, {24, "|L1" + kMarca + "|L2" + kMarca + "|"}, {25, "|4|0|"}},
          {{0, "2"}, {8, "1"}}},
         {"1|   1|NULL|L1|NULL|-4|0", "2|   1|NULL|NULL|NULL|-1|0"}},
        {"entrada de series, una fila de 1 por serie", "IR", "000100000905X", [](Argumentos&) {},
         {{{0, "3"}, {8, "3"}, {22, "1"}, {25, "|A1|A2|A3|"}}},
         {"1|   1|NULL|NULL|A1|1|0", "2|   1|NULL|NULL|A2|1|0", "3|   1|NULL|NULL|A3|1|0"}},
        {"entrada de lotes con sus cantidades, iguales incluidas", "IR", "000100000906X", [](Argumentos&) {},
         {{{0, "1"}, {8, "6"}, {23, "1"}, {24, "|L1|L2|"}, {25, "|3|3|"}}},
         {"1|   1|NULL|L1|NULL|3|0", "2|   1|NULL|L2|NULL|3|0"}},
        {"salida de dos lotes marcados de 4 y 6 en una linea de 10", "RM", "000100000915X", [](Argumentos&) {},
         {{{0, "1"}, {8, "10"}, {23, "1"}, {24, "|L1" + kMarca + "|L2" + kMarca + "|"}, {25, "|4|6|"}}},
         {"1|   1|NULL|L1|NULL|-4|0", "2|   1|NULL|L2|NULL|-6|0"}},
        {"entrada de dos lotes de 4 y 6 en una linea de 10", "IR", "000100000916X", [](Argumentos&) {},
         {{{0, "1"}, {8, "10"}, {23, "1"}, {24, "|L1|L2|"}, {25, "|4|6|"}}},
         {"1|   1|NULL|L1|NULL|4|0", "2|   1|NULL|L2|NULL|6|0"}},
        {"entrada por talle y color, el de cantidad 0 sin fila", "IR", "000100000907X", [](Argumentos&) {},
         {{{0, "5"}, {8, "3"}, {64, "1"}, {24, "|ROJO" + kMarca + "38|AZUL" + kMarca + "40|"}, {25, "|3|0|"}}},
         {"1|   1|NULL|ROJO|NULL|3|0"}},
        {"salida por talle y color sin la marca del lote", "RM", "000100000908X", [](Argumentos&) {},
         {{{0, "5"}, {8, "2"}, {64, "1"}, {24, "|ROJO" + kMarca + "|"}, {25, "|2|"}}},
         {"1|   1|NULL|ROJO|NULL|-2|0"}},
        {"perecedero sin lote toma el lote fijo", "IR", "000100000909X",
         [](Argumentos& a) { a.LoteFijo = "LF-2024"; },
         {{{0, "7"}, {8, "12"}, {49, "1"}}},
         {"1|   1|NULL|LF-2024|NULL|12|0"}},
        {"codigo vacio sin fila; cantidad 0 con 3 bultos con fila", "RM", "000100000910X", [](Argumentos&) {},
         {{{0, ""}, {8, "5"}}, {{0, "1"}, {8, "0"}, {66, "3"}}},
         {"1|   1|NULL|NULL|NULL|0|-3"}},
        {"solo el encabezado: ninguna fila", "RM", "000100000914X", [](Argumentos&) {}, {}, {}},
        {"secuencia fija 10: la primera fila es la 11", "RM", "000100000911X",
         [](Argumentos& a) { a.SecuenciaFija = 10; },
         {{{0, "1"}, {8, "1"}}},
         {"11|   1|NULL|NULL|NULL|-1|0"}},
        {"deposito de cada linea con signo forzado 1; sin el suyo, el de la configuracion", "RM", "000100000912X",
         [](Argumentos& a) {
             a.IdDeposito = "ELDELGRID";
             a.SignoRemota = 1;
         },
         {{{0, "1"}, {8, "1"}, {6, "7"}}, {{0, "2"}, {8, "1"}}},
         {"1|   7|NULL|NULL|NULL|1|0", "2|   1|NULL|NULL|NULL|1|0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.antes) c.antes();
        Grilla(c.lineas);
        Argumentos a = Args();
        a.GeneraSentenciaSQL = true;
        c.argumentos(a);
        Postea(c.tc, c.nro, a);
        ASSERT_FALSE(a.HayError);
        ASSERT_EQ(a.SqlTemp.substr(0, 1), "\r");
        ASSERT_TRUE(CorreLote(a.SqlTemp));
        EXPECT_EQ(Movimientos(c.tc, c.nro, kResumen), c.filas);
    }
}

// ---- Quantities and the base unit ----

TEST_P(ConPosteoEn, CantidadesYUnidadBase) {
    struct Caso {
        const char* nombre;
        const char* tc;
        LineaDeGrilla linea;
        bool confirmaUDEquiv;
        std::vector<std::string> filas;  // Cantidad, CantidadUD, IdUnidadBase
        const char* columna77;           // the element quantity written back on exits
    };
    const std::string l1 = "|L1" + kMarca + "|";
    const Caso casos[] = {
        {"salida en otra unidad de coeficiente 2: la cantidad de la linea", "RM",
         {{0, "1"}, {8, "8"}, {5, "CJ"}, {44, "UN"}, {10, "2"}, {24, l1}, {25, "|5|"}}, false, {"-8|-8|UN  "}, ""},
        {"salida de coeficiente 1: la del elemento, anotada en la columna 77", "RM",
         {{0, "1"}, {8, "8"}, {5, "CJ"}, {44, "UN"}, {10, "1"}, {24, l1}, {25, "|5|"}}, false, {"-5|-5|UN  "}, "5"},
        {"salida sin coeficiente: cuenta como 1", "RM",
         {{0, "1"}, {8, "8"}, {5, "CJ"}, {44, "UN"}, {24, l1}, {25, "|5|"}}, false, {"-5|-5|UN  "}, "5"},
        {"cantidad en unidad base pedida sin unidad base: ninguna de las dos", "RM",
         {{0, "1"}, {8, "3"}, {79, "1"}}, false, {"-3|NULL|NULL"}, "3"},
        {"equivalencia confirmada: la cantidad equivalente y su unidad", "RM",
         {{0, "1"}, {8, "3"}, {79, "0"}, {11, "kg"}, {12, Num("1.5")}}, true, {"-3|-1.5|kg  "}, "3"},
        {"series con lote en tres elementos: 1 cada uno", "IR",
         {{0, "1"}, {8, "3"}, {22, "1"}, {24, "|L1|L1|L1|"}, {25, "|S1|S2|S3|"}}, false,
         {"1|1|    ", "1|1|    ", "1|1|    "}, ""},
        {"series con lote en un elemento: la cantidad de la linea", "IR",
         {{0, "1"}, {8, "3"}, {22, "1"}, {24, "|L1|"}, {25, "|S1|"}}, false, {"3|3|    "}, ""},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Configura("ConfirmaUDEquiv", c.confirmaUDEquiv ? "SI" : "NO");
        const std::string nro = "0001000008" + std::to_string(10 + ++n) + "X";
        Grilla({c.linea});
        Argumentos a = Args();
        a.GeneraSentenciaSQL = true;
        Postea(c.tc, nro, a);
        ASSERT_TRUE(CorreLote(a.SqlTemp));
        EXPECT_EQ(Movimientos(c.tc, nro, {"Cantidad", "CantidadUD", "IdUnidadBase"}), c.filas);
        EXPECT_EQ(tabla_.TextMatrix(1, 77), c.columna77);
    }
}

// ---- Every column of a row ----

TEST_P(ConPosteoEn, ColumnasDeUnaFila) {
    session::gCaja = "C'1";
    // Each article's own supplier, not the first one's.
    Ejecuta("UPDATE Quendaril SET CuentaProveedor = '2002' WHERE IDARTICULO = " + Lit(posteostocktest::Art(2)));
    Grilla({
        {{0, "1"}, {1, "Pan d'oro"}, {4, "R'1"}, {5, "UN"}, {8, "2"}, {14, "10"}, {15, "UN"}, {16, Num("50.5")},
         {17, Num("100.5")}, {20, Num("83.06")}, {23, "1"}, {24, "|IMP-2409" + kMarca + "|"}, {25, "|2|"}, {36, "10.5"},
         {41, "0"}, {43, Num("1.5")}, {96, Num("0.25")}, {65, Num("0.125")}, {66, Num("2.5")}, {67, Num("2.75")},
         {91, "1"}},
        {{0, "2"}, {8, "1"}, {17, "10"}, {41, "7"}, {66, Num("3.5")}},
    });
    Argumentos a = Args();
    a.GeneraSentenciaSQL = true;
    a.IdMotivoStock = "";
    Postea("RM", "000100000920X", a, "3");
    ASSERT_FALSE(a.HayError);
    ASSERT_TRUE(CorreLote(a.SqlTemp));
    EXPECT_EQ(session::gCaja, "C'1");
    const std::vector<std::string> columnas = {
        "TC", "IdComplemento", "Fecha", "IdCaja", "IdPosicion", "IdArticulo", "Descripcion", "NroLote", "ControladoPor",
        "IdOrigen", "NroSerie", "IdUnidad", "Cantidad", "CantidadUD", "IdUnidadBase", "CuentaProveedor",
        "IdMotivoStock", "PrecioVenta", "Importe_S_Iva", "Costo", "Impuestos", "DtoItem", "Tc_Origen",
        "IdComprobante_Origen", "IVARI", "IdTecnico", "EQUIV_UDBASE", "Importe_Ud", "Ud_Pr", "UNEGOCIO", "ARTMONEDA",
        "ARTCOTIZACION", "EnComodato", "CANT_BL", "CANT_KG", "CANT_M3"};
    const auto filas = Movimientos("RM", "000100000920X", columnas);
    ASSERT_EQ(filas.size(), 2u);
    const std::string lote = "IMP-2409" + std::string(17, ' ');
    EXPECT_EQ(filas[0], "RM  |3|20240315|C'1 |R'1|" + posteostocktest::Art(1) + "|Pan d'oro|" + lote +
                            "|24001IC04018822M|BR  |NULL|UN  |-2|-2|UN  |2001|   5|100.5|83.06|8450|1.75|10|NULL|NULL|"
                            "10.5|NULL|1|50.5|UN  |   1|   1|1|1|-2|-2.75|-0.125");
    // Without a lot, no dispatch: the register's rate of IVA, the packages rounded to the even.
    EXPECT_EQ(filas[1], "RM  |3|20240315|C'1 ||" + posteostocktest::Art(2) +
                            "||NULL||NULL|NULL|NULL|-1|-1|    |2002|   5|10|0|7|0|0|"
                            "NULL|NULL|21|NULL|1|0|    |   1|   1|1|0|-4|0|0");
}

// ---- The statement text: nothing written until the caller runs it ----

TEST_P(ConPosteoEn, RecepcionDeLaOrdenDeCompraEnElTexto) {
    const std::string cond = "TC = 'OC' AND IDCOMPROBANTE = '000100000801X'";
    Grilla({{{0, "1"}, {8, "2"}, {41, "5"}}});
    Argumentos a = Args();
    a.GeneraSentenciaSQL = true;
    a.TcOrigen = "OC";
    a.ComprobanteOrigen = "000100000801X";
    a.Cuenta = "2001";
    Postea("FCC", "000100000930A", a);
    ASSERT_FALSE(a.HayError);
    EXPECT_EQ(Col("C_MV_CPTE", "FechaRecepcion", cond), "<null>");
    EXPECT_EQ(Contar("Drelkamor", "TC = 'FCC' AND IdComprobante = '000100000930A'"), 0);
    // The reception date first, then the check that no other station stored
    // the number meanwhile, then the row.
    const auto partes = platform::text::Partes(a.SqlTemp, "\r");
    ASSERT_GE(partes.size(), 4u);
    EXPECT_EQ(partes[0], "");
    EXPECT_THAT(partes[1], testing::StartsWith("UPDATE C_MV_CPTE SET FechaRecepcion = '20240315'"));
    EXPECT_THAT(partes[2], testing::StartsWith("IF EXISTS (SELECT * FROM Drelkamor WITH (UPDLOCK, HOLDLOCK) WHERE TC = "
                                               "'FCC ' AND IdComprobante = '000100000930A' AND Secuencia > 0) "
                                               "RAISERROR("));
    EXPECT_THAT(partes[3], testing::StartsWith("INSERT INTO Drelkamor("));
    EXPECT_EQ(a.TcOrigen, "OC  ");
    ASSERT_TRUE(CorreLote(a.SqlTemp));
    EXPECT_THAT(Col("C_MV_CPTE", "FechaRecepcion", cond), testing::StartsWith("15/03/2024"));
    EXPECT_EQ(Movimientos("FCC", "000100000930A", {"Tc_Origen", "IdComprobante_Origen", "Cantidad"}),
              std::vector<std::string>{"OC  |000100000801X|2"});

    // A date already there stays; "IR" required or another type gives no statement.
    Grilla({{{0, "1"}, {8, "1"}, {41, "5"}}});
    struct Caso {
        const char* tc;
        const char* irOblig;
        bool sentencia;
    };
    for (const Caso& c :
         {Caso{"RMC", "NO", true}, Caso{"RMC", " no ", true}, Caso{"FCC", "SI", false}, Caso{"FC", "NO", false}}) {
        SCOPED_TRACE(std::string(c.tc) + " IR_Oblig " + c.irOblig);
        Configura("IR_Oblig", c.irOblig);
        Argumentos b = Args();
        b.GeneraSentenciaSQL = true;
        b.TcOrigen = "'OC'";
        b.ComprobanteOrigen = "000100000801X";
        b.fecha = "20240401";
        Postea(c.tc, "000100000931A", b);
        ASSERT_FALSE(b.HayError);
        EXPECT_EQ(b.SqlTemp.find("FechaRecepcion") != std::string::npos, c.sentencia);
        ASSERT_TRUE(CorreLote(b.SqlTemp));
        EXPECT_THAT(Col("C_MV_CPTE", "FechaRecepcion", cond), testing::StartsWith("15/03/2024"));
        Ejecuta("DELETE FROM Drelkamor WHERE IdComprobante = '000100000931A'");
    }
}

// ---- The immediate mode writes what the statement text writes ----

TEST_P(ConPosteoEn, InmediatoIgualAlTextoDelLlamador) {
    const std::vector<LineaDeGrilla> lineas = {
        {{0, "1"}, {8, "5"}, {23, "1"}, {24, "|L1|L2|"}, {25, "|3|2|"}, {41, "4"}},
        {{0, "2"}, {8, Num("1.5")}, {6, "2"}, {41, "9"}, {67, Num("2.75")}},
    };
    const std::vector<std::string> columnas = {"Secuencia",   "IdDeposito", "NroLote",   "NroSerie",  "Cantidad",
                                               "CantidadUD",  "Costo",      "IdMotivoStock", "CANT_KG", "Fecha"};
    Grilla(lineas);
    Argumentos a = Args();
    Postea("IR", "000100000940X", a);
    ASSERT_FALSE(a.HayError);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());

    Grilla(lineas);
    Argumentos b = Args();
    b.GeneraSentenciaSQL = true;
    Postea("IR", "000100000941X", b);
    ASSERT_TRUE(CorreLote(b.SqlTemp));

    const auto inmediato = Movimientos("IR", "000100000940X", columnas);
    EXPECT_EQ(inmediato.size(), 3u);
    EXPECT_EQ(inmediato, Movimientos("IR", "000100000941X", columnas));
    EXPECT_EQ(a.IdDeposito, "'   1'");
    EXPECT_EQ(a.IdMotivoStock, "   5");
}

// ---- Values of each line, the keyword NULL, and what the caller gets back ----

TEST_P(ConPosteoEn, ValoresDeCadaLineaYArgumentosDevueltos) {
    Grilla({{{0, "1"}, {8, "1"}, {89, "3"}, {37, "RM  000100000077R"}},
            {{0, "2"}, {8, "1"}, {89, "4"}, {37, "OC  000100000801X"}}});
    Argumentos a = Args();
    a.GeneraSentenciaSQL = true;
    a.IdMotivoStock = "ELDELGRID";
    a.TcOrigen = " eldelgrid ";
    a.ComprobanteOrigen = "ELDELGRID";
    Postea("RM", "000100000970X", a);
    ASSERT_TRUE(CorreLote(a.SqlTemp));
    EXPECT_EQ(Movimientos("RM", "000100000970X", {"IdMotivoStock", "Tc_Origen", "IdComprobante_Origen"}),
              (std::vector<std::string>{"   3|RM|000100000077R", "   4|OC|000100000801X"}));
    EXPECT_EQ(a.IdMotivoStock, "   4");
    EXPECT_EQ(a.TcOrigen, "OC");
    EXPECT_EQ(a.ComprobanteOrigen, "'000100000801X'");
    EXPECT_EQ(a.IdDeposito, "'   1'");
    EXPECT_EQ(a.IdDepositoDestino, "NULL");

    // Blanks for a motive and no origin: SQL NULL, not the text.
    Grilla({{{0, "1"}, {8, "1"}}});
    Argumentos b = Args();
    b.GeneraSentenciaSQL = true;
    b.IdMotivoStock = "  ";
    Postea("RM", "000100000971X", b);
    ASSERT_TRUE(CorreLote(b.SqlTemp));
    EXPECT_EQ(Movimientos("RM", "000100000971X", {"IdMotivoStock", "Tc_Origen", "IdComprobante_Origen"}),
              std::vector<std::string>{"NULL|NULL|NULL"});
    EXPECT_EQ(b.IdMotivoStock, "NULL");

    // A motive in apostrophes; a sign forced to 1 on an exit type with the
    // automatic lot: entries under the next automatic lot.
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, NroLote, Cantidad) VALUES (" +
            Lit(posteostocktest::Art(1)) + ", 'IR', '000100000001X', 1, '" + std::string(22, ' ') + "500', 1)");
    Configura("AsignacionAutomaticaDeLoteING", "SI");
    Grilla({{{0, "1"}, {8, "2"}}});
    Argumentos c = Args();
    c.GeneraSentenciaSQL = true;
    c.IdMotivoStock = "'12'";
    c.SignoRemota = 1;
    Postea("RM", "000100000972X", c);
    ASSERT_TRUE(CorreLote(c.SqlTemp));
    EXPECT_EQ(c.LoteFijo, "501");
    EXPECT_EQ(Movimientos("RM", "000100000972X", {"IdMotivoStock", "RTRIM(LTRIM(NroLote))", "Cantidad"}),
              std::vector<std::string>{"  12|501|2"});
}

// ---- Cost entries ----

TEST_P(ConPosteoEn, AsientoDeCadaRenglonUnaVezComoElDelComprobante) {
    Cuenta(1, "1.1.6.03");
    Cuenta(2, "5.1.02");
    // A row of two lots carries its value (5 x 4) once.
    const std::vector<LineaDeGrilla> lineas = {
        {{0, "1"}, {8, "5"}, {23, "1"}, {24, "|L1|L2|"}, {25, "|3|2|"}, {41, "4"}},
        {{0, "2"}, {8, "2"}, {41, Num("10.5")}},
    };
    const std::vector<std::string> asiento = {"1.1.6.01|H|41", "1.1.6.03|D|20", "5.1.02|D|21"};
    Grilla(lineas);
    Argumentos a = Args();
    Postea("IR", "000100000980X", a);
    ASSERT_FALSE(a.HayError);
    EXPECT_EQ(Asiento("IR", "00000980"), asiento);

    Grilla(lineas);
    Argumentos b = Args();
    b.GeneraSentenciaSQL = true;
    Postea("IR", "000100000981X", b);
    EXPECT_EQ(Contar("MV_ASIENTOS", "NUMERO = '00000981'"), 0);
    ASSERT_TRUE(CorreLote(b.SqlTemp));
    EXPECT_EQ(Asiento("IR", "00000981"), asiento);
}

TEST_P(ConPosteoEn, ClaseDelAsientoDelComprobante) {
    Cuenta(1, "5.1.02");
    Configura("CuentaCtroDist", "2999");
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* tcOrigen;
        const char* cuenta;
        const char* comodato;
        const char* motivo;  // the motive's line: account and side
    };
    const Caso casos[] = {
        {"remito", "RM", "", "PorDefault", "0", "1.1.6.03|D"},  // the supplier account is 2001
        {"remito con una linea en comodato", "RM", "", "PorDefault", "1", "1.1.6.02|D"},
        {"remito a la cuenta del centro de distribucion", "RM", "", "2999", "0", "1.1.6.01|D"},
        {"recepcion de una orden de compra", "IR", "OC", "PorDefault", "0", "2.1.1.02|H"},
        {"recepcion de un remito", "IR", "'RM'", "PorDefault", "0", "1.1.6.01|H"},
    };
    int n = 990;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string nro = "00010000" + std::to_string(++n) + "X";
        Grilla({{{0, "1"}, {8, "2"}, {20, "7"}, {41, "10"}, {91, c.comodato}},
                {{0, "1"}, {8, "1"}, {20, "7"}, {41, "10"}}});
        Argumentos a = Args();
        a.GeneraSentenciaSQL = true;
        a.TcOrigen = c.tcOrigen;
        a.Cuenta = c.cuenta;
        a.IdMotivoStock = "5";
        Postea(c.tc, nro, a);
        ASSERT_TRUE(CorreLote(a.SqlTemp));
        ado::Recordset rs;
        rs.Open("SELECT CUENTA, [DEBE-HABER] AS L FROM MV_ASIENTOS WHERE NUMERO = " + Lit(nro.substr(4, 8)) +
                    " ORDER BY SECUENCIA",
                directa_);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs("CUENTA").GetValue().AsText() + "|" + rs("L").GetValue().AsText(), c.motivo);
    }
}

INSTANTIATE_TEST_SUITE_P(BackEndsYLocales, ConPosteoEn,
                         testing::Combine(testing::Bool(), testing::Values("C", "es_AR.UTF-8")),
                         posteostocktest::NombreParametro);

// ---- All or nothing ----

class TodoONada : public ConPosteo, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConPosteo::SetUp();
        if (GetParam()) AbreOdbc();
        Ejecuta("UPDATE C_MV_CPTE SET FechaRecepcion = NULL WHERE TC = 'OC'");
    }
    // A purchase invoice from an order: its reception date, a line of two
    // lots and a plain line, each with its supplier's account read.
    void Voucher() {
        Grilla({{{0, "1"}, {8, "5"}, {23, "1"}, {24, "|IMP-2409|L2|"}, {25, "|3|2|"}, {41, "4"}},
                {{0, "2"}, {8, "1"}, {41, "40"}}});
    }
    Argumentos Args_() {
        Argumentos a = Args();
        a.TcOrigen = "OC";
        a.ComprobanteOrigen = "000100000801X";
        a.MuestraCartel = true;
        a.Aviso = &aviso_;
        return a;
    }
    std::vector<std::vector<std::string>> Estado() {
        return {Tabla("Drelkamor", "IdMovimiento"), Tabla("MV_ASIENTOS", "TC, NUMERO, CUENTA, SECUENCIA"),
                Tabla("C_MV_CPTE", "TC, IDCOMPROBANTE, CUENTA")};
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        ConPosteo::TearDown();
    }
    // The articles' cost accounts and the receptions' book at `siguiente`.
    void LibroDeRecepciones(int siguiente) {
        Cuenta(1, "1.1.6.03");
        Cuenta(2, "5.1.02");
        Ejecuta("UPDATE V_TA_Cpte SET X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, X_ULTIMO_NRO = " +
                std::to_string(siguiente) + " WHERE Codigo = 'IR'");
    }
    std::string Libro() { return Col("V_TA_Cpte", "X_ULTIMO_NRO", "Codigo = 'IR'"); }
    // A reception's number handed out by the program.
    static std::string Entrega() {
        std::string tc = "IR", suc, letra;
        return vouchers::numeracion::AsignarNumeroComprobante(tc, suc, letra);
    }
};

TEST_P(TodoONada, UnaFallaEnCualquierSentenciaNoDejaNada) {
    // A purchase invoice writes its order's reception date; a reception from
    // no order writes each grid row's cost entry.
    Cuenta(1, "1.1.6.03");
    Cuenta(2, "5.1.02");
    struct Caso {
        const char* tc;
        const char* nro;
        int sentencias;  // at least this many run in the transaction
        std::vector<std::string> asiento;
    };
    const Caso casos[] = {
        {"FCC", "000100000950A", 4, {}},
        {"IR", "000100000951X", 5, {"1.1.6.01|H|60", "1.1.6.03|D|20", "5.1.02|D|40"}},
    };
    for (const auto& c : casos) {
        const auto antes = Estado();
        int falla = 0;
        for (;; ++falla) {
            SCOPED_TRACE(std::string(c.tc) + ": falla en la sentencia " + std::to_string(falla));
            ASSERT_LT(falla, 60);
            Voucher();
            ado::sqlite_faults::FailStatement(db_.path(), falla, 2627);
            op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador").Style(ui::vbCritical);
            Argumentos a = Args_();
            if (std::string(c.tc) == "IR") a.TcOrigen = a.ComprobanteOrigen = "";
            const Argumentos llegaron = a;
            Postea(c.tc, c.nro, a);
            if (ado::sqlite_faults::StatementFaultPending(db_.path())) {
                // Past the last statement: the posting went through.
                ado::sqlite_faults::Reset();
                EXPECT_FALSE(a.HayError);
                // The box scripted for this round was not shown: answer it here.
                ui::MsgBox("", ui::vbCritical, "Aviso al operador");
                break;
            }
            EXPECT_TRUE(a.HayError);
            EXPECT_EQ(a.TcOrigen, llegaron.TcOrigen) << "the arguments come back as they were";
            EXPECT_EQ(a.IdDeposito, "1");
            EXPECT_EQ(Estado(), antes);
            EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
            EXPECT_FALSE(aviso_.abierto);
            EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        }
        EXPECT_GE(falla, c.sentencias);
        EXPECT_EQ(Movimientos(c.tc, c.nro, kResumen),
                  (std::vector<std::string>{"1|   1|NULL|IMP-2409|NULL|3|0", "2|   1|NULL|L2|NULL|2|0",
                                            "3|   1|NULL|NULL|NULL|1|0"}));
        EXPECT_EQ(Asiento(c.tc, std::string(c.nro).substr(4, 8)), c.asiento);
    }
    EXPECT_THAT(Col("C_MV_CPTE", "FechaRecepcion", "TC = 'OC' AND IDCOMPROBANTE = '000100000801X'"),
                testing::StartsWith("15/03/2024"));
}

TEST_P(TodoONada, DentroDeLaTransaccionDelLlamador) {
    auto& db = database::gDBPrincipal();
    const auto antes = Estado();
    // A failure: nothing told, nothing rolled back by the posting.
    Voucher();
    db.gCnn.BeginTrans();
    // Past the settings and checks read before the rows.
    ado::sqlite_faults::FailStatement(db_.path(), 12, 2627);
    Argumentos a = Args_();
    Postea("FCC", "000100000951A", a);
    EXPECT_FALSE(ado::sqlite_faults::StatementFaultPending(db_.path()));
    EXPECT_TRUE(a.HayError);
    EXPECT_TRUE(db.gCnn.InTransaction());
    db.gCnn.RollbackTrans();
    EXPECT_EQ(Estado(), antes);

    // A success: the caller commits.
    Voucher();
    db.gCnn.BeginTrans();
    Argumentos b = Args_();
    Postea("FCC", "000100000951A", b);
    EXPECT_FALSE(b.HayError);
    EXPECT_TRUE(db.gCnn.InTransaction());
    EXPECT_EQ(Contar("Drelkamor", "IdComprobante = '000100000951A'"), 0) << "not committed yet";
    db.gCnn.CommitTrans();
    EXPECT_EQ(Contar("Drelkamor", "IdComprobante = '000100000951A'"), 3);
}

// A value cut by its column fails the row, though the data layer clears the
// truncation's error.
TEST_P(TodoONada, UnaTruncacionTambienEsFalla) {
    const auto antes = Estado();
    Voucher();
    auto& aviso = op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador").Style(ui::vbCritical);
    // The embedded back end reports SQL Server's truncation, which leaves no error to quote.
    if (!GetParam()) aviso.Text("No se pudo grabar el stock del comprobante.");
    Argumentos a = Args_();
    a.IdVendedor = "VENDEDOR-DE-MOSTRADOR";  // the column holds 10
    Postea("FCC", "000100000953A", a);
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(Estado(), antes);
}

TEST_P(TodoONada, UnErrorDeEjecucionPreguntaYReintentaTodo) {
    // A grid narrower than the article lines' columns fails while reading the
    // first line: retried once, then abandoned.
    tabla_ = ui::GrillaMemoria(2, 30);
    tabla_.SetTextMatrix(1, 0, "1");
    tabla_.SetTextMatrix(1, 8, "1");
    op_.AnswerMsgBox(ui::vbRetry).TextContains("(381)").Style(ui::vbAbortRetryIgnore + ui::vbCritical);
    op_.AnswerMsgBox(ui::vbAbort).TextContains("(381)").Style(ui::vbAbortRetryIgnore + ui::vbCritical);
    Argumentos a = Args();
    Postea("RM", "000100000952X", a);
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(Contar("Drelkamor", "IdComprobante = '000100000952X'"), 0);
}

// Another station posted this voucher number first: the posting is refused
// whole, in words that name the voucher, and leaves nothing of its own.
TEST_P(TodoONada, UnNumeroQueOtraEstacionUsoSeRechazaConSuNombre) {
    Cuenta(1, "1.1.6.03");
    Cuenta(2, "5.1.02");
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, IdDeposito, Cantidad, Descripcion) "
            "VALUES ('                        9', 'IR', '000100000954X', 1, '   1', 1, 'OTRA ESTACION')");
    const auto antes = Estado();
    Voucher();
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al operador")
        .Style(ui::vbCritical)
        .Text("El número 0001-00000954 X del comprobante IR ya fue usado por otra estación. No se grabó el stock "
              "del comprobante.");
    Argumentos a = Args_();
    a.TcOrigen = a.ComprobanteOrigen = "";
    Postea("IR", "000100000954X", a);
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(Estado(), antes);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

// A number the program handed out (AsignarNumeroComprobante) that another
// station stored meanwhile: the posting takes the next one inside its own
// transaction, moves the book past it, says so and hands it back. A second
// station writing it while the posting runs (a trigger stands for it) makes
// the posting run once more past it; a third time it is refused in words.
TEST_P(TodoONada, UnNumeroEntregadoQueOtraEstacionUsoSeGrabaConElSiguiente) {
    LibroDeRecepciones(960);
    const auto libro = [this] { return Libro(); };
    const auto entrega = [] { return Entrega(); };
    const std::string n960 = entrega();
    ASSERT_EQ(n960, "000100000960X");
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, IdDeposito, Cantidad, Descripcion) "
            "VALUES ('                        9', 'IR', '000100000960X', 1, '   1', 1, 'OTRA ESTACION')");
    Ejecuta("UPDATE V_TA_Cpte SET X_ULTIMO_NRO = 961 WHERE Codigo = 'IR'");
    Voucher();
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al operador")
        .Style(ui::vbInformation)
        .Text("El número 0001-00000960 X del comprobante IR ya fue usado por otra estación: se grabó con el número "
              "0001-00000961 X.");
    Argumentos a = Args_();
    a.TcOrigen = a.ComprobanteOrigen = "";
    Postea("IR", n960, a);
    EXPECT_FALSE(a.HayError);
    EXPECT_EQ(a.NumeroGrabado, "000100000961X");
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante = '000100000961X'"), 3);
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante = '000100000960X'"), 1);
    EXPECT_EQ(Asiento("IR", "00000961").size(), 3u);
    EXPECT_EQ(libro(), "962");
    EXPECT_FALSE(vouchers::numeracion::NumeroEntregado("IR", n960).has_value());

    // Written by another station while the posting runs.
    const auto otra = [this](const std::string& numeros) {
        Ejecuta("CREATE TRIGGER OtraEstacion BEFORE INSERT ON Drelkamor WHEN NEW.TC = 'IR' AND NEW.Secuencia = 1 AND "
                "NEW.Descripcion IS NOT 'OTRA ESTACION' AND NEW.IdComprobante IN (" +
                numeros +
                ") BEGIN INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, Descripcion) VALUES "
                "('9', 'IR', NEW.IdComprobante, 1, 'OTRA ESTACION'); END");
    };
    const std::string n962 = entrega();
    ASSERT_EQ(n962, "000100000962X");
    otra("'000100000962X'");
    Voucher();
    op_.AnswerMsgBox(ui::vbOK).Style(ui::vbInformation).TextContains("se grabó con el número 0001-00000963 X.");
    a = Args_();
    a.TcOrigen = a.ComprobanteOrigen = "";
    Postea("IR", n962, a);
    Ejecuta("DROP TRIGGER OtraEstacion");
    EXPECT_FALSE(a.HayError);
    EXPECT_EQ(a.NumeroGrabado, "000100000963X");
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante = '000100000963X'"), 3);
    EXPECT_EQ(libro(), "964");

    const std::string n964 = entrega();
    otra("'000100000964X', '000100000965X'");
    const auto antes = Estado();
    Voucher();
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al operador")
        .Style(ui::vbCritical)
        .Text("El número 0001-00000965 X del comprobante IR ya fue usado por otra estación. No se grabó el stock "
              "del comprobante.");
    a = Args_();
    a.TcOrigen = a.ComprobanteOrigen = "";
    Postea("IR", n964, a);
    Ejecuta("DROP TRIGGER OtraEstacion");
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(a.NumeroGrabado, "");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(libro(), "964");
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

// As statements the voucher's number is the caller's, in the caller's own
// statements too: one another station already stored is refused at once, in
// words, with no statement and no other box; one it stores between building
// and running the batch stops the batch before anything is written, in the
// same words and in one box.
TEST_P(TodoONada, ComoSentenciasUnNumeroUsadoSeRechazaEnPalabrasUnaVez) {
    Cuenta(1, "1.1.6.03");
    Cuenta(2, "5.1.02");
    const std::string aviso =
        "El número 0001-00000970 X del comprobante IR ya fue usado por otra estación. No se grabó el stock del "
        "comprobante.";
    // Stored with its movements and cost entry by another station.
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, IdDeposito, Cantidad, Descripcion) "
            "VALUES ('                        9', 'IR', '000100000970X', 1, '   1', 1, 'OTRA ESTACION')");
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, CUENTA, "
            "[DEBE-HABER], IMPORTE) VALUES ('IR', '0001', '00000970', 'X', 77, 3, 2024, '1.1.6.01', 'D', 1)");
    Voucher();
    op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador").Style(ui::vbCritical).Text(aviso);
    Argumentos a = Args_();
    a.TcOrigen = a.ComprobanteOrigen = "";
    a.GeneraSentenciaSQL = true;
    a.SqlTemp = "PREVIO";
    Postea("IR", "000100000970X", a);
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(a.SqlTemp, "PREVIO");
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    ASSERT_THAT(op_.Unexpected(), testing::IsEmpty());

    // Free when built, stored by another station before the batch runs.
    Voucher();
    a = Args_();
    a.TcOrigen = a.ComprobanteOrigen = "";
    a.GeneraSentenciaSQL = true;
    Postea("IR", "000100000971X", a);
    ASSERT_FALSE(a.HayError);
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, IdDeposito, Cantidad, Descripcion) "
            "VALUES ('                        9', 'IR', '000100000971X', 1, '   1', 1, 'OTRA ESTACION')");
    const auto antes = Estado();
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al Operador!")
        .Style(ui::vbOKOnly + ui::vbCritical)
        .Text("El número 0001-00000971 X del comprobante IR ya fue usado por otra estación. No se grabó el stock del "
              "comprobante.");
    EXPECT_FALSE(CorreLote(a.SqlTemp));
    EXPECT_EQ(Estado(), antes);
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

// As statements a number the program handed out is taken by the batch as it
// runs, never fixed when the statements are built: another station that
// stores it before the build or while the batch waits makes the batch go past
// it, rows and entry alike, and the book moves in the batch. The caller reads
// back the number it was stored under (the clerk told once when it is not the
// one handed out); a batch rolled back stored nothing and leaves the number
// the program's own.
TEST_P(TodoONada, ComoSentenciasUnNumeroEntregadoLoTomaElLote) {
    LibroDeRecepciones(990);
    const auto libro = [this] { return Libro(); };
    const auto entrega = [] { return Entrega(); };
    const auto otraEstacion = [this](const std::string& numero) {
        Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, IdDeposito, Cantidad, Descripcion) "
                "VALUES ('                        9', 'IR', " + Lit(numero) + ", 1, '   1', 1, 'OTRA ESTACION')");
        Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, "
                "CUENTA, [DEBE-HABER], IMPORTE) VALUES ('IR', '0001', " + Lit(numero.substr(4, 8)) +
                ", 'X', 77, 3, 2024, '1.1.6.01', 'D', 1)");
    };
    const auto construye = [&](const std::string& numero) {
        Voucher();
        Argumentos a = Args_();
        a.TcOrigen = a.ComprobanteOrigen = "";
        a.GeneraSentenciaSQL = true;
        Postea("IR", numero, a);
        return a;
    };

    const std::string n990 = entrega();
    ASSERT_EQ(n990, "000100000990X");
    otraEstacion(n990);
    Ejecuta("UPDATE V_TA_Cpte SET X_ULTIMO_NRO = 991 WHERE Codigo = 'IR'");
    Argumentos a = construye(n990);
    ASSERT_FALSE(a.HayError);
    ASSERT_FALSE(a.MarcaNumero.empty());
    EXPECT_EQ(a.NumeroGrabado, "");
    EXPECT_EQ(a.SqlTemp.find(n990), std::string::npos) << "the number is fixed in the statements";
    EXPECT_EQ(a.SqlTemp.find("00000990"), std::string::npos) << "the number is fixed in the statements";
    // Stored by another station while the batch waits, the book left behind.
    otraEstacion("000100000991X");
    // A receipt no caller came back for a day ago, and another station's of now.
    Ejecuta("INSERT INTO STK_NUMEROS_TOMADOS (LOTE, TC, IDCOMPROBANTE) VALUES ('00000001-7-00', 'IR  ', "
            "'000100000001X')");
    const std::string otra = vouchers::numeracion::MarcaDeLote();
    Ejecuta("INSERT INTO STK_NUMEROS_TOMADOS (LOTE, TC, IDCOMPROBANTE) VALUES (" + Lit(otra) +
            ", 'IR  ', '000100000002X')");
    ASSERT_TRUE(CorreLote(a.SqlTemp));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty()) << "the batch told something";
    EXPECT_EQ(libro(), "993");
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al operador")
        .Style(ui::vbInformation)
        .Text("El número 0001-00000990 X del comprobante IR ya fue usado por otra estación: se grabó con el número "
              "0001-00000992 X.");
    EXPECT_EQ(cls_->NumeroGrabadoDelLote("IR", n990, a), "000100000992X");
    EXPECT_EQ(a.NumeroGrabado, "000100000992X");
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante = '000100000992X'"), 3);
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante IN ('000100000990X', '000100000991X')"), 2);
    const auto asiento = Asiento("IR", "00000992");
    EXPECT_EQ(asiento.size(), 3u);
    EXPECT_EQ(Asiento("IR", "00000990").size(), 1u);
    EXPECT_EQ(Contar("STK_NUMEROS_TOMADOS", "1 = 1"), 1);
    EXPECT_EQ(Contar("STK_NUMEROS_TOMADOS", "LOTE = " + Lit(otra)), 1);
    EXPECT_FALSE(vouchers::numeracion::NumeroEntregado("IR", n990).has_value());

    // Rolled back with the caller's transaction: nothing stored, nothing told,
    // the number still the program's own; run again, it goes under it.
    const std::string n993 = entrega();
    ASSERT_EQ(n993, "000100000993X");
    a = construye(n993);
    ASSERT_FALSE(a.HayError);
    const auto antes = Estado();
    {
        database::TransaccionAcotada deshecha(database::gDBPrincipal());
        ASSERT_TRUE(CorreLote(a.SqlTemp));
    }
    EXPECT_EQ(cls_->NumeroGrabadoDelLote("IR", n993, a), "");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(libro(), "993");
    EXPECT_TRUE(vouchers::numeracion::NumeroEntregado("IR", n993).has_value());
    ASSERT_TRUE(CorreLote(a.SqlTemp));
    EXPECT_EQ(cls_->NumeroGrabadoDelLote("IR", n993, a), n993);
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante = " + Lit(n993)), 3);
    EXPECT_EQ(Asiento("IR", "00000993"), asiento);
    EXPECT_EQ(libro(), "994");
    EXPECT_EQ(Contar("STK_NUMEROS_TOMADOS", "LOTE <> " + Lit(otra)), 0);
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, TodoONada, testing::Bool(), clasecptestest::NombreBackEnd);

// Another station's long posting holds the database past the time-out: the
// posting writes nothing and says so in words naming the voucher, offering to
// try again; tried again once the database is free, it posts.
class ConBaseOcupada : public ConPosteo {
protected:
    void SetUp() override {
        ConPosteo::SetUp();
        gancho_ = std::make_unique<testsupport::OperadorConGancho>(op_);
        guardia_ = std::make_unique<ui::OperatorGuard>(*gancho_);
        database::gDBPrincipal().gCnn.SetCommandTimeout(1);
    }
    void TearDown() override {
        Suelta();
        guardia_.reset();
        gancho_.reset();
        ConPosteo::TearDown();
    }
    // Another connection's write transaction on the file.
    void Toma() {
        ASSERT_EQ(sqlite3_open(db_.path().c_str(), &otra_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otra_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Suelta() {
        if (!otra_) return;
        sqlite3_exec(otra_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otra_);
        otra_ = nullptr;
    }
    std::vector<std::vector<std::string>> Estado() {
        return {Tabla("Drelkamor", "IdMovimiento"), Tabla("V_TA_Cpte", "Codigo")};
    }

    sqlite3* otra_ = nullptr;
    std::unique_ptr<testsupport::OperadorConGancho> gancho_;
    std::unique_ptr<ui::OperatorGuard> guardia_;
};

TEST_F(ConBaseOcupada, ElPosteoLoDiceEnPalabrasYSeReintenta) {
    Ejecuta("UPDATE V_TA_Cpte SET X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, X_ULTIMO_NRO = 980 "
            "WHERE Codigo = 'IR'");
    std::string tc = "IR", suc, letra;
    const std::string n = vouchers::numeracion::AsignarNumeroComprobante(tc, suc, letra);
    Grilla({{{0, "1"}, {8, "2"}, {41, "4"}}, {{0, "2"}, {8, "1"}, {41, "40"}}});
    const std::string palabras =
        "La base de datos está ocupada con el trabajo de otra estación y no respondió a tiempo: no se grabó el stock "
        "del comprobante IR 0001-00000980 X.\r\n\r\n¿Desea intentarlo de nuevo?";
    const auto antes = Estado();
    Toma();
    // Cancel: nothing written, the arguments as they came.
    op_.AnswerMsgBox(ui::vbCancel)
        .Title("Base de datos ocupada")
        .Style(ui::vbRetryCancel + ui::vbExclamation)
        .Text(palabras);
    Argumentos a = Args();
    Postea("IR", n, a);
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(a.IdDeposito, "1");
    Suelta();
    EXPECT_EQ(Estado(), antes);
    Toma();
    // Retry once the other station is done: posted.
    op_.AnswerMsgBox(ui::vbRetry).Title("Base de datos ocupada").Text(palabras);
    gancho_->antes = [this](const std::string&, int) { Suelta(); };
    a = Args();
    Postea("IR", n, a);
    EXPECT_FALSE(a.HayError);
    EXPECT_EQ(a.NumeroGrabado, n);
    EXPECT_EQ(Contar("Drelkamor", "TC = 'IR' AND IdComprobante = " + Lit(n)), 2);
    EXPECT_EQ(Col("V_TA_Cpte", "X_ULTIMO_NRO", "Codigo = 'IR'"), "981");
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// The caller's batch behind another station's lock: told in words, not run;
// tried again once free, it runs.
TEST_F(ConBaseOcupada, ElLoteDelLlamadorLoDiceEnPalabrasYSeReintenta) {
    Grilla({{{0, "1"}, {8, "2"}, {41, "4"}}});
    Argumentos a = Args();
    a.GeneraSentenciaSQL = true;
    Postea("RM", "000100000985X", a);
    ASSERT_FALSE(a.HayError);
    const auto antes = Estado();
    Toma();
    const std::string palabras =
        "La base de datos está ocupada con el trabajo de otra estación y no respondió a tiempo: no se grabó nada de "
        "lo que se estaba guardando.\r\n\r\n¿Desea intentarlo de nuevo?";
    op_.AnswerMsgBox(ui::vbCancel).Title("Base de datos ocupada").Text(palabras);
    EXPECT_FALSE(CorreLote(a.SqlTemp));
    Suelta();
    EXPECT_EQ(Estado(), antes);
    Toma();
    op_.AnswerMsgBox(ui::vbRetry).Title("Base de datos ocupada").Text(palabras);
    gancho_->antes = [this](const std::string&, int) { Suelta(); };
    EXPECT_TRUE(CorreLote(a.SqlTemp));
    EXPECT_EQ(Contar("Drelkamor", "TC = 'RM' AND IdComprobante = '000100000985X'"), 1);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// Recording a used number behind another station's lock: told in words
// naming it, and the caller learns the book did not move.
TEST_F(ConBaseOcupada, RegistrarUnNumeroLoDiceYAvisaAlLlamador) {
    Ejecuta("UPDATE V_TA_Cpte SET X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, X_ULTIMO_NRO = 990 "
            "WHERE Codigo = 'IR'");
    Toma();
    op_.AnswerMsgBox(ui::vbCancel)
        .Title("Base de datos ocupada")
        .TextContains("no se grabó el uso del número 990 en el talonario del comprobante IR.");
    std::string tc = "IR", letra = "X", sql;
    EXPECT_FALSE(vouchers::numeracion::ConsultaComprobante(tc, "STOCK", "0001", "991", letra, false, sql, false,
                                                           false));
    Suelta();
    EXPECT_EQ(Col("V_TA_Cpte", "X_ULTIMO_NRO", "Codigo = 'IR'"), "990");
    EXPECT_TRUE(vouchers::numeracion::ConsultaComprobante(tc, "STOCK", "0001", "991", letra, false, sql, false,
                                                          false));
    EXPECT_EQ(Col("V_TA_Cpte", "X_ULTIMO_NRO", "Codigo = 'IR'"), "991");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// ---- One row: its columns in order, what it fills in and what it leaves for the rows after ----

TEST_F(ConPosteo, UnaFilaSusColumnasLoQueCompletaYLoQueDeja) {
    namespace ps = vouchers::posteo_stock;
    ui::GrillaMemoria g(2, 100);
    g.SetFila(1, {"1", "Pan"});
    for (auto [col, texto] : {std::pair{5, "UN"}, {8, "3"}, {11, "kg"}, {44, "UN"}, {37, "OC  000100000801X"},
                              {89, "7"}, {91, "1"}})
        g.SetTextMatrix(1, col, texto);
    ps::Comprobante c;
    c.tc = "TR";
    c.sucNroLetra = "000100000870X";
    c.complemento = "0";
    c.fecha = "20240315";
    c.transferencia = true;
    c.deposito = {false, false, "1"};
    c.destino = {false, false, "2"};
    c.motivo = {true, false, {}};
    c.tcOrigen = {true, false, {}};
    c.cpteOrigen = {true, false, {}};
    c.cuenta = "2001";
    c.idTecnico = "NULL";
    ps::Estado e;
    ps::Elemento el;
    el.fila = 1;
    el.signo = -1;
    el.secuencia = 1;
    el.lote = "L1";
    el.cantidad = 2;
    session::gCaja = "";
    const std::string salida = ps::SentenciaMovimiento(g, c, e, el);
    ASSERT_EQ(salida.rfind("INSERT INTO Drelkamor", 0), 0u);
    const std::string columnas = salida.substr(21, salida.find(')') - 21);
    // No register, no technician: neither column.
    EXPECT_EQ(columnas,
              "(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,"
              "Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,"
              "CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,"
              "IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,"
              "Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,CANT_M3");
    // The exit in the base unit keeps its element quantity; the unit padded,
    // the base-unit switch and the coefficient filled in.
    EXPECT_EQ(g.TextMatrix(1, 77), "2");
    EXPECT_EQ(g.TextMatrix(1, 11), "kg  ");
    EXPECT_EQ(g.TextMatrix(1, 79), "0");
    EXPECT_EQ(g.TextMatrix(1, 10), "1");
    EXPECT_EQ(e.origenPorFila.at(1), "'   1'");
    EXPECT_TRUE(e.comodato);
    EXPECT_EQ(e.motivo, "   7");
    EXPECT_EQ(e.tcOrigen + "|" + e.cpteOrigen + "|" + e.cuenta, "OC|000100000801X|2001");

    // Pass 2 enters at the destination what pass 1 took from this line's origin.
    el.pasada = 2;
    el.signo = 1;
    const std::string entrada = ps::SentenciaMovimiento(g, c, e, el);
    EXPECT_NE(entrada.find("VALUES ('TR  ','000100000870X',0,1,'20240315','   2','   1',"), std::string::npos)
        << entrada;
}

// ---- Refusals before anything is written ----

TEST_F(ConPosteo, RechazosSinEscribirNada) {
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* complemento;
        std::function<void(Argumentos&)> argumentos;
        const char* texto;
        const char* titulo;
    };
    const Caso casos[] = {
        {"sin unidad de negocio", "RM", "0", [](Argumentos&) { session::gUnidadNegocio = "  "; },
         "ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una unidad de negocio",
         "Atencion!"},
        {"signo forzado 2", "RM", "0", [](Argumentos& a) { a.SignoRemota = 2; }, "Signo de comprobante invalido",
         "Aviso al operador"},
        {"complemento que no es entero", "RM", "1A", [](Argumentos&) {},
         "El complemento del comprobante no es un numero entero: 1A", "Aviso al operador"},
        {"complemento mayor que un int", "RM", "2147483648", [](Argumentos&) {},
         "El complemento del comprobante no es un numero entero: 2147483648", "Aviso al operador"},
        {"fecha imposible", "RM", "0", [](Argumentos& a) { a.fecha = "31/02/2024"; },
         "La fecha del comprobante no es valida: 31/02/2024", "Aviso al operador"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        session::gUnidadNegocio = "   1";
        Grilla({{{0, "1"}, {8, "1"}}});
        Argumentos a = Args();
        a.MuestraCartel = true;
        a.Aviso = &aviso_;
        a.TcOrigen = "OC";
        c.argumentos(a);
        op_.AnswerMsgBox(ui::vbOK).Text(c.texto).Title(c.titulo).Style(ui::vbCritical);
        Postea(c.tc, "000100000960X", a, c.complemento);
        EXPECT_TRUE(a.HayError);
        EXPECT_EQ(a.TcOrigen, "OC");
        EXPECT_FALSE(aviso_.abierto);
        EXPECT_EQ(Contar("Drelkamor", "IdComprobante = '000100000960X'"), 0);
    }
    // A purchase type writes no complement, so any is taken.
    session::gUnidadNegocio = "   1";
    Argumentos a = Args();
    Postea("IR", "000100000961X", a, "");
    EXPECT_FALSE(a.HayError);
    EXPECT_EQ(Col("Drelkamor", "IdComplemento", "IdComprobante = '000100000961X'"), "<null>");
}

// Any whole number an int column stores is a complement, with its sign and
// blanks around it; it is written as the number.
// Run at once with MuestraCartel the notice shows each line as it is written
// and closes at the end; the caller's routine lets events run between the
// steps. Without MuestraCartel nothing is shown.
TEST_F(ConPosteo, ElAvisoMuestraCadaLineaYCorrenLosEventosDelLlamador) {
    Grilla({{{0, "1"}, {1, "TORNILLO"}, {8, "2"}}, {{0, "2"}, {8, "1"}}});
    int eventos = 0;
    Argumentos a = Args();
    a.MuestraCartel = true;
    a.Aviso = &aviso_;
    a.DejaCorrerEventos = [&] { ++eventos; };
    Postea("RM", "000100000970X", a);
    ASSERT_FALSE(a.HayError);
    EXPECT_THAT(aviso_.notas, testing::ElementsAre("Inicio Grabando Stock....", "Grabando Stock... 1  TORNILLO 1 de 2",
                                                   "Grabando Stock... 2   2 de 2", "Cierra"));
    EXPECT_GE(eventos, 3);  // between the steps of each line and after the passes

    aviso_.notas.clear();
    Grilla({{{0, "1"}, {8, "2"}}});
    Argumentos b = Args();
    b.Aviso = &aviso_;
    Postea("RM", "000100000971X", b);
    ASSERT_FALSE(b.HayError);
    EXPECT_THAT(aviso_.notas, testing::IsEmpty());
}

TEST_F(ConPosteo, ComplementoEsCualquierEnteroDeLaColumna) {
    struct Caso {
        const char* complemento;
        const char* guardado;
    };
    for (const Caso& c : {Caso{"-3", "-3"}, Caso{" 12 ", "12"}, Caso{"+7", "7"}, Caso{"2147483647", "2147483647"},
                          Caso{"-2147483648", "-2147483648"}}) {
        SCOPED_TRACE(c.complemento);
        session::gUnidadNegocio = "   1";
        Grilla({{{0, "1"}, {8, "1"}}});
        Argumentos a = Args();
        Postea("RM", "000100000962X", a, c.complemento);
        ASSERT_FALSE(a.HayError);
        EXPECT_EQ(Col("Drelkamor", "IdComplemento", "IdComprobante = '000100000962X'"), c.guardado);
        Ejecuta("DELETE FROM Drelkamor WHERE IdComprobante = '000100000962X'");
    }
}

}  // namespace

namespace {

// What the cost entry would tell is told once, before the transaction; the
// rows are written without an entry.
TEST_F(ConPosteo, AsientoSinTipoDeRegistroSeAvisaAntes) {
    Cuenta(1, "1.1.6.03");
    // A sub-diary left empty: the record type cannot be read.
    Ejecuta("UPDATE MA_SUBDIARIOSCOMPROBANTES SET Subdiario = NULL WHERE TC = 'IR'");
    Grilla({{{0, "1"}, {8, "2"}, {41, "4"}}, {{0, "1"}, {8, "1"}, {41, "4"}}});
    op_.AnswerMsgBox(ui::vbAbort).TextContains("(94)");
    op_.AnswerMsgBox(ui::vbOK)
        .Text("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde configuracion y "
              "vuelva a intentarlo")
        .Style(ui::vbInformation);
    Argumentos a = Args();
    Postea("IR", "000100000985X", a);
    EXPECT_FALSE(a.HayError);
    EXPECT_EQ(Contar("Drelkamor", "IdComprobante = '000100000985X'"), 2);
    EXPECT_EQ(Contar("MV_ASIENTOS", "NUMERO = '00000985'"), 0);
}

}  // namespace
