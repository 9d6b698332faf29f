// The voucher sign for stock and for the IVA book, the automatic lot and the
// consumed-inputs check, on the demo database through both back ends.
#include <string>

#include "platform/ui/operator.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"

namespace {

namespace ui = platform::ui;
using clasecptestest::ConClaseEnBackEnd;

// Checks which sign a voucher type's row gives for stock and for the IVA book, along with lot
// numbering, consumed inputs and the uniqueness of stock movements. Tests write rows through
// Ejecuta, then call a method of cls_ and compare its answer, or read the table back with Col. The
// sign tests put the type's row in place with Tipo before they ask through Signo, because a type
// without a row can end in a message and a 0. testing::Bool() at the end runs each test twice,
// once per back end.
constexpr const char* kNulo = "<null>";

class LadoStock : public ConClaseEnBackEnd {
protected:
    // Replaces the voucher type's row; kNulo leaves a column NULL.
    void Tipo(const std::string& codigo, const std::string& es, const std::string& signo, const std::string& sistema,
              const std::string& debeHaber) {
        // kNulo becomes the bare word NULL; any other value, the empty string included, goes
        // through Lit as a text. That keeps "ES is NULL" and "ES is empty" apart as two stored
        // states.
        auto lit = [](const std::string& v) { return v == kNulo ? std::string("NULL") : Lit(v); };
        // Cases reuse a code, FC four times in the stock table, so the former row must go before
        // the insert. For a code without a row this deletes nothing.
        Ejecuta("DELETE FROM V_TA_Cpte WHERE Codigo = " + Lit(codigo));
        // Signo goes in without quotes, as a number: "5" is written as 5.
        Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, SISTEMA, ES, Signo, DebeHaber) VALUES (" + Lit(codigo) +
                ", '   1', " + lit(sistema) + ", " + lit(es) + ", " + (signo == kNulo ? "NULL" : signo) + ", " +
                lit(debeHaber) + ")");
    }
    int Signo(std::string tc, bool libroIVA, bool debitoProveedor = false) {
        // cls_ lives through the whole test, so the flag is written at each call; otherwise the
        // true of one ND case would carry over to the next.
        cls_.DebitoProveedor = debitoProveedor;
        return cls_.ObtieneSignoComprobante(tc, libroIVA);
    }
    vouchers::ClsCmnCptes cls_;
};

TEST_P(LadoStock, SignoParaElStock) {
    struct Caso {
        const char* tc;       // as passed
        const char* codigo;   // the row stored
        const char* es;
        int esperado;
    };
    const Caso casos[] = {
        {"FC", "FC", "E", 1},      // ES decides whatever the code
        {"FC", "FC", "", -1},      // no ES: the out-going list
        {"fc", "FC", "s", -1},     // letter case ignored
        {"NC", "NC", kNulo, 1},    // the in-coming list
        {"RMC", "RMC", "", 1},
        {"TR", "TR", "", -1},
        {"ZZ", "ZZ", "", 1},       // in neither list: 0 becomes 1
        {" FC ", "FC", "", 1},     // row found trimmed, lists compare as passed
    };
    // Signo stays NULL and the system Ventas with D throughout, so a difference between results
    // comes from ES or from the code.
    for (const auto& c : casos) {
        Tipo(c.codigo, c.es, kNulo, "Ventas", "D");
        EXPECT_EQ(Signo(c.tc, false), c.esperado) << c.tc << " ES " << c.es;
    }
}

TEST_P(LadoStock, SignoEnElLibroIVA) {
    struct Caso {
        const char* tc;
        const char* signo;
        const char* sistema;
        const char* debeHaber;
        bool debitoProveedor;
        int esperado;
    };
    const Caso casos[] = {
        {"ND", "5", "Ventas", "D", true, -1},
        {"ND", "5", "Ventas", "D", false, 1},
        {"ND", kNulo, "Ventas", "D", true, -1},
        {"FC", "-1", "Ventas", "H", false, 1},
        {"FCC", kNulo, "Compras", "D", false, 1},
        {"NCC", "1", "Compras", "D", false, 1},
        {"NCC", kNulo, "Compras", "H", false, -1},
        {"XX", "0", "Ventas", "D", false, 1},   // Signo 0 becomes 1
        {"XX", "5", "Ventas", "D", false, 5},
        {"XX", kNulo, "Ventas", "H", false, -1},
        {"XX", kNulo, "ventas", "h", false, -1},
        {"XX", kNulo, "Compras", "D", false, -1},
        {"XX", kNulo, "Compras", "H", false, 1},
        {"XX", kNulo, "Ventas", "D", false, 1},
        {"XX", kNulo, kNulo, "H", false, 1},    // no system matches neither pair
        {"XX", kNulo, "Ventas", kNulo, false, 1},
    };
    for (const auto& c : casos) {
        // ES is "S" in each case, yet the expected signs go both ways, so the book takes nothing
        // from it. With Signo NULL, XX falls back on the pair: Ventas/H and Compras/D give -1, the
        // rest 1. A stored 5 comes back as 5. FC goes by its code and stays 1 over a stored -1.
        Tipo(c.tc, "S", c.signo, c.sistema, c.debeHaber);
        EXPECT_EQ(Signo(c.tc, true, c.debitoProveedor), c.esperado)
            << c.tc << " Signo " << c.signo << " " << c.sistema << "/" << c.debeHaber << " DP " << c.debitoProveedor;
    }
}

TEST_P(LadoStock, NotaDeCreditoEnElLibroSinLeerLaTabla) {
    // With both rows gone a lookup would find nothing, and no answer to a message is queued here:
    // the -1 must come from the code alone.
    Ejecuta("DELETE FROM V_TA_Cpte WHERE Codigo IN ('NC', 'ENC')");
    EXPECT_EQ(Signo("NC", true), -1);
    EXPECT_EQ(Signo("enc", true), -1);
}

TEST_P(LadoStock, TipoQueNoExisteSeAvisaYDaCero) {
    const std::string tipos = Col("V_TA_Cpte", "COUNT(*)");
    // The quote in F'C would end an SQL text early if it were joined to the statement as it
    // stands.
    for (const char* tc : {"QQ", "F'C"}) {
        // The answer has to be queued before the call that shows the message, one for each call.
        op_.AnswerMsgBox(ui::vbOK)
            .Text("El Tipo de Comprobante informado no existe en la tabla de comprobantes")
            .Title("Aviso al operador!!!");
        EXPECT_EQ(Signo(tc, false), 0) << tc;
        op_.AnswerMsgBox(ui::vbOK).TextContains("no existe en la tabla de comprobantes");
        EXPECT_EQ(Signo(tc, true), 0) << tc;
    }
    EXPECT_EQ(Col("V_TA_Cpte", "COUNT(*)"), tipos);  // the quote broke nothing
}

TEST_P(LadoStock, UnMovimientoPorComprobanteYSecuencia) {
    EXPECT_EQ(Col("Drelkamor", "COUNT(*)", "Secuencia IS NULL"), "0");  // every demo movement has its sequence
    const std::string fila =
        "INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) "
        "VALUES ('                        6', '20240318', '   1', ";
    // The builders' yard delivery note already has rows 1 to 3.
    EXPECT_ANY_THROW(Ejecuta(fila + "'RM', 2, 0, '000100000305X', 2)"));
    // Still three: the refused insert left no row behind.
    EXPECT_EQ(Col("Drelkamor", "COUNT(*)", "TC = 'RM' AND IdComprobante = '000100000305X'"), "3");
    EXPECT_NO_THROW(Ejecuta(fila + "'RM', 2, 0, '000100000305X', 4)"));
    EXPECT_NO_THROW(Ejecuta(fila + "'RM', 2, 0, '000100000306X', 2)"));   // another voucher
    EXPECT_NO_THROW(Ejecuta(fila + "'RMC', 2, 0, '000100000305X', 2)"));  // another type
    // The quantity of 5 makes no difference: type, voucher and sequence match the row just added,
    // so it is refused.
    EXPECT_ANY_THROW(Ejecuta(fila + "'RMC', 5, 0, '000100000305X', 2)"));
    // Three demo rows, sequence 4 and the RMC row; the one for 000100000306X falls outside the
    // filter.
    EXPECT_EQ(Col("Drelkamor", "COUNT(*)", "IdComprobante = '000100000305X'"), "5");
}

TEST_P(LadoStock, LoteAutomaticoEsElMayorMasUno) {
    // The demo's automatic lots are 9 and 10, right-aligned: 10 is the greater text.
    EXPECT_EQ(cls_.ObtieneLoteAutomatico(), "11");
    // As text, L-200 sorts after a lot with leading blanks, so a plain maximum over the column
    // would pick it up.
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, NroLote) VALUES ('5', 'IR', 'L-200')");  // not automatic
    EXPECT_EQ(cls_.ObtieneLoteAutomatico(), "11");
    // The leading blank marks the automatic lots. Once they are cleared the numbering starts at 1,
    // though L-200 is still there.
    Ejecuta("UPDATE Drelkamor SET NroLote = NULL WHERE NroLote LIKE ' %'");
    EXPECT_EQ(cls_.ObtieneLoteAutomatico(), "1");
}

TEST_P(LadoStock, InsumosConsumidosDeUnaOrden) {
    struct Caso {
        const char* tc;
        const char* id;
        bool esperado;
    };
    // The number 000100000012 gives true as OP and false as IR, so type and number must both
    // match.
    const Caso casos[] = {
        {"OP", "000100000012", true},
        {"OP", "000100000044", false},
        {"IR", "000100000012", false},
        {"O'P", "000100000012", false},
    };
    for (const auto& c : casos) {
        std::string tc = c.tc, id = c.id;
        EXPECT_EQ(cls_.TieneSPNL(tc, id), c.esperado) << c.tc << " " << c.id;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LadoStock, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace
