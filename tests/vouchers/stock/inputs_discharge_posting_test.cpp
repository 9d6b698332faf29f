// The inputs discharge inside the stock posting: the vouchers and settings
// that discharge and those that do not, in statement mode with the caller
// running the text; immediate mode all or nothing when any input row fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/stock/stock_posting_fixture.h"

namespace {

namespace ui = platform::ui;
namespace num = vouchers::numeracion;
using Argumentos = vouchers::ClsCmnCptes::ArgumentosStock;
using posteostocktest::LineaDeGrilla;

class DescargaEnElPosteo : public posteostocktest::ConPosteo, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConPosteo::SetUp();
        if (GetParam()) AbreOdbc();
        // The "PE" book is book 1 of the second book table, whatever book the
        // numbering last settled on (0 at the program's start).
        talonario_ = num::gTalonarioActual;
        num::gTalonarioActual = 0;
        programa_ = database::NombreEjecutable();
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        num::gTalonarioActual = talonario_;
        database::NombreEjecutable() = programa_;
        ConPosteo::TearDown();
    }
    // Two baskets and ten kilograms of the gratin blend.
    void Venta() {
        Grilla({{{0, "KIT-CANASTA"}, {5, "UN"}, {8, "2"}, {44, "UN"}},
                {{0, "MIX-GRATINAR"}, {5, "KG"}, {8, "10"}, {44, "KG"}, {71, "1"}, {77, "10"}, {79, "1"}}});
    }
    std::vector<std::string> FilasPE() {
        ado::Recordset rs;
        rs.Open("SELECT IdComprobante, Secuencia, RTRIM(LTRIM(idarticulo)) AS A, RTRIM(LTRIM(NroLote)) AS L, "
                "Cantidad FROM Drelkamor WHERE TC = 'PE' ORDER BY IdComprobante, Secuencia",
                directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            const ado::Value& l = rs("L").GetValue();
            r.push_back(rs("IdComprobante").GetValue().AsText() + "|" +
                        ado::Currency::FromDouble(rs("Secuencia").GetValue().ToDouble()).ToString() + "|" +
                        rs("A").GetValue().AsText() + "|" + (l.IsNull() ? std::string("NULL") : l.AsText()) + "|" +
                        ado::Currency::FromDouble(rs("Cantidad").GetValue().ToDouble()).ToString());
        }
        return r;
    }
    std::vector<std::vector<std::string>> Estado() {
        return {Tabla("Drelkamor", "IdMovimiento"), Tabla("MV_ASIENTOS", "TC, NUMERO, CUENTA, SECUENCIA"),
                Tabla("TA_Comprobantes", "CODIGO, SISTEMA, TALONARIO")};
    }

    int16_t talonario_ = 0;
    std::string programa_;
};

const std::vector<std::string> kVenta = {
    "000100000057X|1|9|YM-2409-114|-2",   "000100000057X|2|10|NULL|-4",
    "000100000057X|3|11|NULL|-2",         "000100000057X|4|*|NULL|-2",
    "000100000057X|5|MIX-GRATINAR|NULL|10", "000100000057X|6|16|QC-241018|-6",
    "000100000057X|7|17|QR-240905|-4",
};

// Statement mode: the voucher types and settings that discharge and those
// that do not; the caller runs the text.
TEST_P(DescargaEnElPosteo, QuienDescarga) {
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* descarga;
        const char* carga;
        const char* programa;
        std::vector<std::string> filas;
    };
    const Caso casos[] = {
        {"Venta", "FC", "NO", "NO", "quendaril", kVenta},
        {"ProgramaDeProduccionSinCarga", "FC", "NO", "NO", "Sernaluk", kVenta},
        {"DescargaEnProduccion", "FC", "SI", "NO", "quendaril", {}},
        {"ProgramaDeProduccion", "FC", "NO", "SI", "Sernaluk", {}},
        {"Ajuste", "AJN", "NO", "NO", "quendaril", {}},
        {"AjustePositivo", "AJP", "NO", "NO", "quendaril", {}},
        {"Division", "SPL", "NO", "NO", "quendaril", {}},
    };
    Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, ES) "
            "VALUES ('SPL', '   1', 'SEPARACION DE PIEZAS', 'STOCK', 'S')");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM Drelkamor WHERE TC IN ('PE', 'FC', 'AJN', 'AJP', 'SPL')");
        Ejecuta("UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 57 WHERE CODIGO = 'PE'");
        Configura("DescargaInsumosProduccion", c.descarga);
        Configura("CargaInsumosProduccion", c.carga);
        database::NombreEjecutable() = c.programa;
        cls_ = std::make_unique<vouchers::ClsCmnCptes>();
        Venta();
        Argumentos a = Args();
        a.SignoRemota = -1;
        a.GeneraSentenciaSQL = true;
        Postea(c.tc, "000100004321A", a);
        ASSERT_FALSE(a.HayError);
        ASSERT_TRUE(CorreLote(a.SqlTemp));
        EXPECT_EQ(FilasPE(), c.filas);
        EXPECT_EQ(a.SqlTemp.find("TA_Comprobantes") != std::string::npos, !c.filas.empty());
        // The "PE" book the number came from moved past it.
        EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), c.filas.empty() ? "57" : "58");
    }
}

// Statement mode: two stations build their sales at once, each handed the
// same proposed "PE" number; the number is taken as each batch runs, so both
// batches run, each sale's inputs under a number of their own, and the book
// stands past both. A transfer's two runs take two numbers in one batch.
TEST_P(DescargaEnElPosteo, LotesArmadosALaVezTomanSuPropioNumeroPE) {
    std::vector<std::string> lotes;
    for (const char* numero : {"000100004331A", "000100004332A"}) {
        Venta();
        Argumentos a = Args();
        a.SignoRemota = -1;
        a.GeneraSentenciaSQL = true;
        Postea("FC", numero, a);
        ASSERT_FALSE(a.HayError);
        lotes.push_back(a.SqlTemp);
    }
    for (const auto& lote : lotes) EXPECT_TRUE(CorreLote(lote));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    const auto origen = [this](const std::string& pe) {
        return Col("Drelkamor", "MAX(IdComprobante_Origen)", "TC = 'PE' AND IdComprobante = " + Lit(pe)) + " " +
               Col("Drelkamor", "COUNT(*)", "TC = 'PE' AND IdComprobante = " + Lit(pe));
    };
    EXPECT_EQ(origen("000100000057X"), "000100004331A 7");
    EXPECT_EQ(origen("000100000058X"), "000100004332A 7");
    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "59");
    EXPECT_EQ(Col("STK_NUMEROS_TOMADOS", "COUNT(*)"), "0");

    Grilla({{{0, "KIT-CANASTA"}, {5, "UN"}, {6, "2"}, {8, "1"}, {44, "UN"}}});
    Argumentos t = Args();
    t.EsTransferencia = true;
    t.IdDepositoDestino = "3";
    t.GeneraSentenciaSQL = true;
    Postea("TR", "000100000701X", t);
    ASSERT_FALSE(t.HayError);
    ASSERT_TRUE(CorreLote(t.SqlTemp));
    EXPECT_EQ(Col("Drelkamor", "COUNT(DISTINCT IdComprobante)", "TC = 'PE' AND IdComprobante_Origen = '000100000701X'"),
              "2");
    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "61");
}

// Immediate mode: an input row refused by the database, whichever it is,
// leaves every table as it was, sets HayError and is told once after the
// rollback.
TEST_P(DescargaEnElPosteo, TodoONada) {
    const auto antes = Estado();
    for (int fila = 1; fila <= 7; ++fila) {
        SCOPED_TRACE("falla la fila de insumo " + std::to_string(fila));
        Ejecuta("CREATE TRIGGER FallaInsumo BEFORE INSERT ON Drelkamor WHEN NEW.TC = 'PE' AND NEW.Secuencia = " +
                std::to_string(fila) + " BEGIN SELECT RAISE(ABORT, 'fila de insumo rechazada'); END");
        Venta();
        op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador").Style(ui::vbCritical).TextContains("rechazada");
        Argumentos a = Args();
        Postea("FC", "000100004322A", a);
        Ejecuta("DROP TRIGGER FallaInsumo");
        EXPECT_TRUE(a.HayError);
        EXPECT_EQ(a.IdDeposito, "1") << "the arguments come back as they were";
        EXPECT_EQ(Estado(), antes);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    Venta();
    Argumentos a = Args();
    Postea("FC", "000100004322A", a);
    EXPECT_FALSE(a.HayError);
    EXPECT_EQ(FilasPE(), kVenta);
}

// Immediate mode: another station writes the "PE" number the posting took
// (a trigger stands for it, inside the posting's own transaction): the
// posting is run again once under the next number and says so; when that
// one is taken too, it is refused in words naming the number, nothing left.
TEST_P(DescargaEnElPosteo, NumeroPEQueOtraEstacionUso) {
    const auto otra = [this](const std::string& numeros) {
        Ejecuta("CREATE TRIGGER OtraEstacion BEFORE INSERT ON Drelkamor WHEN NEW.TC = 'PE' AND NEW.Secuencia = 1 AND "
                "NEW.IdComprobante IN (" +
                numeros +
                ") BEGIN INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia, Cantidad) VALUES "
                "('OTRA', 'PE', NEW.IdComprobante, 1, 1); END");
    };
    otra("'000100000057X'");
    Venta();
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al operador")
        .Style(ui::vbInformation)
        .Text("El número 0001-00000057 X del comprobante PE de los insumos ya fue usado por otra estación: se grabó "
              "con el número 0001-00000058 X.");
    Argumentos a = Args();
    Postea("FC", "000100004325A", a);
    EXPECT_FALSE(a.HayError);
    std::vector<std::string> en58;
    for (const auto& f : kVenta) en58.push_back("000100000058X" + f.substr(13));
    EXPECT_EQ(FilasPE(), en58);
    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "59");
    Ejecuta("DROP TRIGGER OtraEstacion");

    Ejecuta("DELETE FROM Drelkamor WHERE TC IN ('PE', 'FC')");
    Ejecuta("UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 57 WHERE CODIGO = 'PE'");
    const auto antes = Estado();
    otra("'000100000057X', '000100000058X'");
    Venta();
    op_.AnswerMsgBox(ui::vbOK)
        .Title("Aviso al operador")
        .Style(ui::vbCritical)
        .Text("El número 0001-00000058 X del comprobante PE ya fue usado por otra estación. No se grabó el stock del "
              "comprobante.");
    Argumentos b = Args();
    Postea("FC", "000100004326A", b);
    Ejecuta("DROP TRIGGER OtraEstacion");
    EXPECT_TRUE(b.HayError);
    EXPECT_EQ(Estado(), antes);
}

// Immediate mode: a statement fault anywhere in the posting, its reads and
// every input row included, leaves every table as it was.
TEST_P(DescargaEnElPosteo, FallaEnCadaSentencia) {
    const auto antes = Estado();
    int falla = 0;
    for (;; ++falla) {
        SCOPED_TRACE("falla en la sentencia " + std::to_string(falla));
        ASSERT_LT(falla, 200);
        Venta();
        ado::sqlite_faults::FailStatement(db_.path(), falla, 2627);
        op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador").Style(ui::vbCritical);
        Argumentos a = Args();
        Postea("FC", "000100004324A", a);
        if (ado::sqlite_faults::StatementFaultPending(db_.path())) {
            ado::sqlite_faults::Reset();
            EXPECT_FALSE(a.HayError);
            ui::MsgBox("", ui::vbCritical, "Aviso al operador");
            break;
        }
        EXPECT_TRUE(a.HayError);
        EXPECT_EQ(Estado(), antes);
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    // Past the movement rows and the seven input rows.
    EXPECT_GE(falla, 9);
    EXPECT_EQ(FilasPE(), kVenta);
}

// No "PE" number left: nothing posted, the notice told after the rollback.
TEST_P(DescargaEnElPosteo, SinNumero) {
    Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, SISTEMA, Letras, X_SUC_DEFAULT, X_NRO_HASTA, X_ULTIMO_NRO) "
            "VALUES ('PE', '   1', 'STOCK', 'X', 1, 10, 10)");
    const auto antes = Estado();
    Venta();
    op_.AnswerMsgBox(ui::vbOK).Text(num::AvisoTalonariosAgotados("PE"));
    Argumentos a = Args();
    Postea("FC", "000100004323A", a);
    EXPECT_TRUE(a.HayError);
    EXPECT_EQ(Estado(), antes);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, DescargaEnElPosteo, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace
