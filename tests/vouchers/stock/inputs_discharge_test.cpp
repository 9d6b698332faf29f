// The discharge of a voucher's inputs on the demo database (the gift basket,
// whose yerba comes in two lots; the gratin blend; the production article;
// the lamps listed by the box), through the embedded back end and the SQLite
// ODBC driver: the statements as the posting hands them to the caller, run
// afterwards, and the "PE" rows read back. The grid is a table in memory
// (the window's grid: inputs_discharge_window_test.cpp).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/stock/inputs_discharge.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"
#include "vouchers/stock/inputs_discharge_fixture.h"

namespace descargainsumostest {

using testing::ElementsAre;

// Reading the pieces needs no database.
num::ItemCantidad Elemento(const char* codigo, const char* unidad, double cantidad) {
    num::ItemCantidad e;
    e.Asigna(codigo, unidad, cantidad);
    return e;
}

TEST(PiezasDeDescarga, CuandoCorresponde) {
    struct {
        const char* tc;
        bool descarga, carga;
        const char* programa;
        bool corresponde;
    } casos[] = {
        {"FC", false, false, "quendaril", true},
        {"RM", false, true, "quendaril", true},
        {"FC", true, false, "quendaril", false},
        {"OP", false, false, "quendaril", false},
        {"op", false, false, "quendaril", false},
        {"SPL", false, false, "quendaril", false},
        {"AJP", false, false, "quendaril", false},
        {"AJN", false, false, "quendaril", false},
        {"FC", false, true, "Sernaluk", false},
        {"FC", false, true, "SERNALUK", false},
        {"FC", false, false, "Sernaluk", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.programa);
        EXPECT_EQ(di::DescargaCorresponde(c.tc, c.descarga, c.carga, c.programa), c.corresponde);
    }
}

// Each input's quantity per unit of the line, or its percentage of a blend;
// free-text inputs keep their text; the closing element is no input.
TEST(PiezasDeDescarga, InsumosDeUnaLinea) {
    const std::vector<num::ItemCantidad> lista = {Elemento("B", "UN", 1.5), Elemento("C", "KG", 3),
                                                  Elemento("*CINTA Y MOÑO", "UN", 1), Elemento("*", "", 2),
                                                  num::ItemCantidad()};
    auto texto = [](const std::vector<di::Insumo>& v) {
        std::vector<std::string> r;
        for (const auto& i : v) {
            std::ostringstream o;
            o << i.codigo << "|" << i.listado << "|" << i.descripcionLibre << "|" << i.unidad << "|" << i.cantidad
              << (i.libre ? "|libre" : "");
            r.push_back(o.str());
        }
        return r;
    };
    EXPECT_THAT(texto(di::InsumosDeLinea(lista, 2, false)),
                ElementsAre("B|B||UN|3", "C|C||KG|6", "*|*CINTA Y MOÑO|CINTA Y MOÑO|UN|2|libre", "*|*|||4"));
    EXPECT_THAT(texto(di::InsumosDeLinea({Elemento("17", "KG", 40), Elemento("16", "KG", 60)}, 12.5, true)),
                ElementsAre("17|17||KG|5", "16|16||KG|7.5"));
    EXPECT_TRUE(di::InsumosDeLinea({num::ItemCantidad()}, 3, false).empty());
}

// The lots an input is drawn from: a share each, none for a lot drawn to
// nothing or an unfilled element, the shortfall without lot.
TEST(PiezasDeDescarga, PartesDeLotes) {
    auto texto = [](const std::vector<di::ParteDeLote>& v) {
        std::vector<std::string> r;
        for (const auto& p : v) {
            std::ostringstream o;
            o << p.lote << "=" << p.cantidad;
            r.push_back(o.str());
        }
        return r;
    };
    EXPECT_THAT(texto(di::PartesDeLotes({Elemento("A", "", 5), Elemento("B", "", 5)})), ElementsAre("A=5", "B=5"));
    EXPECT_THAT(texto(di::PartesDeLotes({Elemento("A", "", 5), Elemento("B", "", 3), num::ItemCantidad(),
                                         Elemento("", "", 2)})),
                ElementsAre("A=5", "B=3", "=2"));
    EXPECT_THAT(texto(di::PartesDeLotes({Elemento("A", "", 5), Elemento("B", "", 5), Elemento("C", "", 0)})),
                ElementsAre("A=5", "B=5"));
    EXPECT_THAT(texto(di::PartesDeLotes({Elemento("A", "", -3)})), ElementsAre("A=-3"));
}

TEST(PiezasDeDescarga, UnidadDeLaLinea) {
    struct {
        double cantidad;
        const char* operador;
        double coeficiente, esperada, equivalencia;
    } casos[] = {
        {-6, "*", 4, -1.5, 4}, {-6, "/", 10, -60, 10}, {5, "", 0, 5, 1}, {5, "+", 3, 5, 1}, {5, "*", 0, 5, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.operador);
        const auto r = di::ConvierteAUnidadDeLinea(c.cantidad, c.operador, c.coeficiente);
        EXPECT_EQ(r.cantidad, c.esperada);
        EXPECT_EQ(r.coeficiente, c.equivalencia);
    }
}

// The line of a grid row: none without quantity or article; under
// percentages the base quantity, when above 0, is the quantity; a grid too
// narrow for the blend's columns reads them blank.
TEST(PiezasDeDescarga, LineaDeUnaFila) {
    platform::ui::GrillaMemoria g(6, 80);
    g.SetFila(1, {" KIT-A ", "", "", "", "", " UN ", "", "", "2,5"});
    g.SetFila(2, {"KIT-A", "", "", "", "", "UN", "", "", "0"});
    g.SetFila(3, {"", "", "", "", "", "UN", "", "", "3"});
    g.SetFila(4, {"MIX", "", "", "", "", "KG", "", "", "10"});
    g.SetFila(5, {"MIX", "", "", "", "", "KG", "", "", "10"});
    for (int f : {4, 5}) g.SetTextMatrix(f, 71, "SI");
    g.SetTextMatrix(4, 77, "12.5");
    g.SetTextMatrix(5, 77, "0");
    const auto texto = [&](const platform::ui::GrillaCeldas& grilla, int fila) {
        const auto l = di::LineaDeGrid(grilla, fila);
        if (!l) return std::string("<nada>");
        std::ostringstream o;
        o << "[" << l->articulo << "][" << l->unidad << "] " << l->cantidad << (l->porPorcentaje ? " %" : "");
        return o.str();
    };
    EXPECT_EQ(texto(g, 1), "[KIT-A][UN] 2.5");
    EXPECT_EQ(texto(g, 2), "<nada>");
    EXPECT_EQ(texto(g, 3), "<nada>");
    EXPECT_EQ(texto(g, 4), "[MIX][KG] 12.5 %");
    EXPECT_EQ(texto(g, 5), "[MIX][KG] 10 %");
    platform::ui::GrillaMemoria angosta(2, 9);
    angosta.SetFila(1, {"MIX", "", "", "", "", "KG", "", "", "10"});
    EXPECT_EQ(texto(angosta, 1), "[MIX][KG] 10");
}

// The edge list in statement mode: the rows each voucher leaves once its
// statements are run, and the voucher book moved past the number.
TEST_P(DescargaDeInsumos, ModoSentencias) {
    // No book of the first table: the "PE" book of the second one, at 57.
    const std::string N = Numero();
    ASSERT_EQ(N, "000100000057X");
    struct Caso {
        const char* nombre;
        std::vector<Renglon> renglones;
        int signo;
        std::vector<std::string> filas;
    };
    const std::string n = N;
    const Caso casos[] = {
        {"CanastaDeVenta",
         {{"KIT-CANASTA", "2"}},
         -1,
         {n + " 1 1 9 YM-2409-114 -2 -2 UN UN 1", n + " 2 1 10 NULL -4 -4 UN UN 1",
          n + " 3 1 11 NULL -2 -2 UN UN 1", n + " 4 1 * NULL -2 -2 UN UN 1"}},
        {"DosLotesYFaltante",
         {{"KIT-CANASTA", "35"}},
         -1,
         {n + " 1 1 9 YM-2409-114 -18 -18 UN UN 1", n + " 2 1 9 YM-2410-031 -17 -17 UN UN 1",
          n + " 3 1 10 NULL -70 -70 UN UN 1", n + " 4 1 11 NULL -35 -35 UN UN 1",
          n + " 5 1 * NULL -35 -35 UN UN 1"}},
        {"SinLotesSuficientes",
         {{"KIT-CANASTA", "70"}},
         1,
         {n + " 1 1 9 YM-2409-114 18 18 UN UN 1", n + " 2 1 9 YM-2410-031 40 40 UN UN 1",
          n + " 3 1 9 NULL 12 12 UN UN 1", n + " 4 1 10 NULL 140 140 UN UN 1",
          n + " 5 1 11 NULL 70 70 UN UN 1", n + " 6 1 * NULL 70 70 UN UN 1"}},
        // The blend's own row first, with the sign opposite to the posting's.
        {"MezclaConCantidadBase",
         {{"MIX-GRATINAR", "10", "", "1", "12.5", "KG", "1"}},
         -1,
         {n + " 1 1 MIX-GRATINAR NULL 12.5 12.5 KG KG 1", n + " 2 1 16 QC-241018 -7.5 -7.5 KG KG 1",
          n + " 3 1 17 QR-240905 -5 -5 KG KG 1"}},
        {"MezclaSinCantidadBase",
         {{"MIX-GRATINAR", "10", "", "1", "0", "KG"}},
         -1,
         {n + " 1 1 MIX-GRATINAR NULL 10 10 KG KG 1", n + " 2 1 16 QC-241018 -6 -6 KG KG 1",
          n + " 3 1 17 QR-240905 -4 -4 KG KG 1"}},
        {"ProduccionYSinInsumos", {{"143", "3"}, {"8", "4"}}, -1, {}},
        {"InsumoInexistente", {{"KIT-RARO", "3"}}, -1, {}},
        // Two boxes of lamps per kit in the line's unit: ten lamps a box.
        {"UnidadDistinta",
         {{"KIT-LUCES", "3"}},
         -1,
         {n + " 1 1 8 NULL -6 -60 CJ UN 10"}},
        {"DepositoDeLaLinea",
         {{"KIT-CANASTA", "1", "2"}},
         -1,
         {n + " 1 2 9 YM-2409-114 -1 -1 UN UN 1", n + " 2 2 10 NULL -2 -2 UN UN 1",
          n + " 3 2 11 NULL -1 -1 UN UN 1", n + " 4 2 * NULL -1 -1 UN UN 1"}},
        {"LineasVaciasSeSaltean", {{"KIT-CANASTA", "0"}, {"", "3"}}, -1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM Drelkamor WHERE TC = 'PE'");
        Ejecuta("UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 57 WHERE CODIGO = 'PE'");
        sqlTemp_.clear();
        secuencia_ = 9;
        Grilla(c.renglones);
        di::Descarga(grid_, c_, c.signo, 0);
        CorreSqlTemp();
        EXPECT_EQ(Filas(), c.filas);
        if (c.filas.empty()) {
            EXPECT_EQ(sqlTemp_, "");
            EXPECT_EQ(secuencia_, 0);
        } else {
            // The number is taken by the text's first statement as it runs,
            // not when the text is built; the rows read it back, and the
            // book's statement and the taken number's removal end the text.
            const auto partes = platform::text::Partes(sqlTemp_, "\r");
            ASSERT_GE(partes.size(), 4u);
            EXPECT_THAT(partes[1], testing::StartsWith("INSERT INTO STK_NUMEROS_TOMADOS (LOTE, TC, IDCOMPROBANTE) "));
            EXPECT_THAT(partes[1], testing::Not(testing::HasSubstr("000100000057X")));
            EXPECT_THAT(partes[partes.size() - 2],
                        testing::StartsWith(" UPDATE TA_Comprobantes SET X_ULTIMO_NRO = (SELECT"));
            EXPECT_THAT(partes.back(), testing::StartsWith("DELETE FROM STK_NUMEROS_TOMADOS WHERE LOTE = "));
            // The rows run hold the number, which is not handed out again.
            EXPECT_EQ(Numero(), "000100000058X");
            EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "58");
            EXPECT_EQ(Col("STK_NUMEROS_TOMADOS", "COUNT(*)", "1 = 1"), "0");
        }
        c_.numeroAnterior.clear();
    }
}

// A transfer: the destination run (+1) on the destination deposit, then the
// origin run (-1) on each line's origin deposit, each under its own number,
// the sequence going on from the movement rows.
TEST_P(DescargaDeInsumos, Transferencia) {
    c_.transferencia = true;
    c_.destino = "2";
    const std::map<int, std::string> origen = {{1, "'   1'"}};
    c_.origenPorFila = &origen;
    secuencia_ = 3;
    Grilla({{"KIT-LUCES", "1"}});
    di::Descarga(grid_, c_, 1, 1);
    di::Descarga(grid_, c_, -1, 2);
    CorreSqlTemp();
    EXPECT_EQ(Filas(), (std::vector<std::string>{"000100000057X 4 2 8 NULL 2 20 CJ UN 10",
                                                 "000100000058X 5 1 8 NULL -2 -20 CJ UN 10"}));
    EXPECT_EQ(secuencia_, 5);
}

// Each line's own deposit ("ELDELGRID"): no lots are drawn and a line without
// its deposit takes the default one; the origin type taken from each line is
// handed back, the rows pointing to the voucher posted; motive and texts with
// apostrophes.
TEST_P(DescargaDeInsumos, ValoresDeCadaLinea) {
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('KIT-D''ORO', 1, '*MOÑO D''ORO', 'UN', 1, 0)");
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('KIT-D''ORO', 2, '                        9', 'UN', 1, 0)");
    Ejecuta("UPDATE Quendaril SET DESCRIPCION = 'YERBA MATE D''ORO 1KG' WHERE IDARTICULO = '                        9'");
    c_.depositoDelGrid = true;
    c_.deposito.clear();
    c_.tcOrigenDelGrid = true;
    c_.motivo = "1'";
    Renglon r{"KIT-D'ORO", "2"};
    r.cpteOrigen = "OC  000100000012X";
    Grilla({r});
    di::Descarga(grid_, c_, -1, 0);
    CorreSqlTemp();
    EXPECT_EQ(Filas(), (std::vector<std::string>{"000100000057X 1 1 * NULL -2 -2 UN UN 1",
                                                 "000100000057X 2 1 9 NULL -2 -2 UN UN 1"}));
    EXPECT_EQ(tcOrigen_, "OC");
    EXPECT_EQ(Col("Drelkamor", "Descripcion", "TC = 'PE' AND Secuencia = 1"), "MOÑO D'ORO");
    EXPECT_EQ(Col("Drelkamor", "ControladoPor", "TC = 'PE' AND Secuencia = 1"), "KIT-D'ORO");
    EXPECT_EQ(Col("Drelkamor", "Descripcion", "TC = 'PE' AND Secuencia = 2"), "YERBA MATE D'ORO 1KG");
    EXPECT_EQ(Col("Drelkamor", "Tc_Origen", "TC = 'PE' AND Secuencia = 2"), "FC");
    EXPECT_EQ(Col("Drelkamor", "IdComprobante_Origen", "TC = 'PE' AND Secuencia = 2"), "000100001234A");
    EXPECT_EQ(Col("Drelkamor", "IdMotivoStock", "TC = 'PE' AND Secuencia = 2"), "   1");
    EXPECT_EQ(Col("Drelkamor", "PrecioVenta", "TC = 'PE' AND Secuencia = 2"), "0");
}

// Run at once: the number taken with the first row, its book moved there and
// then, each row as it is written, none left to the caller; a row that fails
// ends the run there (the posting's transaction gives the number back).
TEST_P(DescargaDeInsumos, ModoInmediato) {
    std::vector<std::string> corridas;
    c_.ejecuta = [&](const std::string& s) {
        corridas.push_back(s);
        if (corridas.size() == 2) throw std::runtime_error("falla");
        Ejecuta(s);
    };
    Grilla({{"KIT-CANASTA", "1"}, {"KIT-LUCES", "1"}});
    EXPECT_THROW(di::Descarga(grid_, c_, -1, 0), std::runtime_error);
    EXPECT_EQ(corridas.size(), 2u);
    EXPECT_EQ(Filas(), std::vector<std::string>{"000100000057X 1 1 9 YM-2409-114 -1 -1 UN UN 1"});
    EXPECT_EQ(sqlTemp_, "");

    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "58");

    Ejecuta("DELETE FROM Drelkamor WHERE TC = 'PE'");
    Ejecuta("UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 57 WHERE CODIGO = 'PE'");
    c_.numeroAnterior.clear();
    corridas.clear();
    c_.ejecuta = [&](const std::string& s) {
        corridas.push_back(s);
        Ejecuta(s);
    };
    Grilla({{"KIT-LUCES", "1"}});
    di::Descarga(grid_, c_, -1, 0);
    ASSERT_EQ(corridas.size(), 1u);
    EXPECT_THAT(corridas[0], testing::StartsWith("INSERT INTO Drelkamor"));
    EXPECT_EQ(c_.numeroAnterior, "000100000057X");
    EXPECT_EQ(Filas(), std::vector<std::string>{"000100000057X 1 1 8 NULL -2 -20 CJ UN 10"});
    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "58");
    EXPECT_EQ(sqlTemp_, "");
}

// No number left: nothing is written and the notice is handed to the caller,
// told by nobody while the posting is open.
TEST_P(DescargaDeInsumos, SinNumero) {
    Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, SISTEMA, Letras, X_SUC_DEFAULT, X_NRO_HASTA, X_ULTIMO_NRO) "
            "VALUES ('PE', '   1', 'STOCK', 'X', 1, 10, 10)");
    Grilla({{"KIT-LUCES", "1"}});
    try {
        di::Descarga(grid_, c_, -1, 0);
        ADD_FAILURE() << "sin aviso";
    } catch (const di::SinNumero& e) {
        EXPECT_EQ(e.aviso, num::AvisoTalonariosAgotados("PE"));
    }
    EXPECT_EQ(sqlTemp_, "");
    EXPECT_TRUE(Filas().empty());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, DescargaDeInsumos, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace descargainsumostest
