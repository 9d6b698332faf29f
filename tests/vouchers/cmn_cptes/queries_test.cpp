// The voucher queries on both back ends: vouchers made from a voucher and
// their amounts, a customer's applied charges, what is still to be delivered
// of an article, the voucher chooser and the caller's charges window.
#include <QDialog>

#include <string>

#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "voucher_class_fixture.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace {

namespace ui = platform::ui;
using clasecptestest::ConClaseEnBackEnd;

// Each test gets its own cls_ and adds its rows to the demo data. The helpers take strings by
// value, so tests can pass literals while the class is handed named strings.
class ConsultasDeComprobantes : public ConClaseEnBackEnd {
protected:
    // A voucher made from `origen` (a type and number of V_MV_CPTE).
    void Derivado(const std::string& tc, const std::string& nro, const std::string& tcOrigen,
                  const std::string& origen, int complementoOrigen, bool anulada, const std::string& importe) {
        // The amount goes into the statement as it stands, so a test can pass NULL as well as a
        // number with a decimal point; the other texts are quoted by Lit.
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Importe, TcOrigen, ComprobanteOrigen, "
                "COMPLEMENTOORIGEN, ANULADA) VALUES (" +
                Lit(nro) + ", " + Lit(tc) + ", '1001', '20240320', " + importe + ", " + Lit(tcOrigen) + ", " +
                Lit(origen) + ", " + std::to_string(complementoOrigen) + ", " + (anulada ? "1" : "0") + ")");
    }
    bool Relacionado(std::string tc, std::string nro, std::string complemento, bool anulados) {
        return cls_.EstaRelacionadoAOtroComprobante(tc, nro, complemento, anulados);
    }
    ado::Currency Importe(std::string tc, std::string nro) { return cls_.ObtieneImporteCptesAsociados(tc, nro); }

    vouchers::ClsCmnCptes cls_;
};

TEST_P(ConsultasDeComprobantes, DemoInvoiceWithTwoCreditNotesOneCancelled) {
    EXPECT_TRUE(Relacionado("FC", "000100004512A", "0", false));
    EXPECT_TRUE(Relacionado(" fc ", " 000100004512A ", "0", false));  // type fitted, number trimmed
    EXPECT_EQ(Importe("FC", "000100004512A").ToString(), "12450.75");
    // The cancelled ones are asked for too, so false means that no voucher at all was made from
    // this invoice.
    EXPECT_FALSE(Relacionado("FC", "000100004513B", "0", true));
    EXPECT_EQ(Importe("FC", "000100004513B").ToString(), "0");
}

// The last argument of EstaRelacionadoAOtroComprobante lets cancelled vouchers count.
// ObtieneImporteCptesAsociados has no such choice and leaves the cancelled 500 out.
TEST_P(ConsultasDeComprobantes, DerivedVoucherOnlyCancelledCountsOnlyWhenAskedFor) {
    Derivado("NC", "000100000220A", "FC", "000100004600A", 0, true, "500");
    EXPECT_FALSE(Relacionado("FC", "000100004600A", "0", false));
    EXPECT_TRUE(Relacionado("FC", "000100004600A", "0", true));
    EXPECT_EQ(Importe("FC", "000100004600A").ToString(), "0");
}

// The relation is looked up by type, number and complement, but the amount by type and number
// only. The vouchers made from complements 1 and 0 therefore both enter the sum, while asking for
// complement 2 finds neither.
TEST_P(ConsultasDeComprobantes, OtherComplementIsNotRelatedButItsAmountCounts) {
    Derivado("NC", "000100000221A", "FC", "000100004601A", 1, false, "250.5");
    Derivado("NC", "000100000222A", "FC", "000100004601A", 0, false, "NULL");
    EXPECT_FALSE(Relacionado("FC", "000100004601A", "2", true));
    EXPECT_TRUE(Relacionado("FC", "000100004601A", "1", false));
    // The Null amount adds nothing.
    EXPECT_EQ(Importe("FC", "000100004601A").ToString(), "250.5");
}

TEST_P(ConsultasDeComprobantes, ApostrophesInTheKeyAreLiteralsNotStatementText) {
    Derivado("NC", "000100000223A", "FC", "0001'0004602", 0, false, "10");
    EXPECT_TRUE(Relacionado("FC", "0001'0004602", "0", false));
    // If the quote ended the literal, '1'='1' would hold for any row and the answer would be true;
    // as plain text the key matches no voucher.
    EXPECT_FALSE(Relacionado("FC", "x' OR '1'='1", "0' OR '1'='1", true));
    EXPECT_EQ(Importe("FC", "x' OR '1'='1").ToString(), "0");
}

TEST_P(ConsultasDeComprobantes, AppliedChargesOfAnAccount) {
    // The blanks around the account must not keep its charges from being found.
    std::string cuenta = " 1001 ";
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        // The guard lasts for one turn of the loop. The sum has to keep its decimals whichever
        // separator the locale uses, and the checks after the loop run under the settings that
        // were there before.
        platform::RegionalGuard regional(voucherstest::RegionalDe(locale));
        EXPECT_EQ(cls_.ImporteCargosReales(cuenta).ToString(), "9216.3") << locale;
    }
    // A sum of seven whole digits must keep its decimals as well: 9216.3 + 1000000 = 1009216.3.
    Ejecuta("INSERT INTO V_MV_CargosAplicados (CUENTA, SALDO) VALUES ('1001', 1000000)");
    EXPECT_EQ(cls_.ImporteCargosReales(cuenta).ToString(), "1009216.3");
    cuenta = "1002";  // no charges: the sum is Null
    EXPECT_EQ(cls_.ImporteCargosReales(cuenta).ToString(), "0");
    cuenta = "O'BRIEN";
    EXPECT_EQ(cls_.ImporteCargosReales(cuenta).ToString(), "0");
}

TEST_P(ConsultasDeComprobantes, AppliedChargesFailingAreToldAndGiveWhatWasReached) {
    Ejecuta("DROP TABLE V_MV_CargosAplicados");
    // The data layer tells the failing query; the routine then tells what
    // failed in it and, left, gives what it had.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("V_MV_CargosAplicados");
    // The second message comes from reading the recordset that the failed query left closed, error
    // 3704. The sum had not been reached, so the caller gets 0 and no exception.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("(3704)").Title("ADODB.Recordset - ImporteCargosReales@ Aviso al operador!!! - 5 ");
    std::string cuenta = "1001";
    EXPECT_EQ(cls_.ImporteCargosReales(cuenta).ToString(), "0");
}

struct CasoReparto {
    const char* nombre;
    const char* tc;
    const char* articulo;
    double pendiente;
    double entregado;
};

// Pending is the line's quantity less the issues for the same voucher and article, with 0 as the
// floor: 10 - 4 = 6, and 10 - 12 gives 0. The delivered amount has no such cap, so it comes back
// as 12, and as 3 for an article without a line.
TEST_P(ConsultasDeComprobantes, PendingDeliveryIsTheLineLessWhatWasDeliveredNeverBelowZero) {
    // A delivery note of 10 kg of wire, with stock issues of 4 kg; another of
    // 10 kg with 12 kg issued (an issue over the line), and an issue of an
    // article the voucher does not carry.
    auto linea = [&](const char* nro, const char* art, int cantidad) {
        // The article is stored through AnchoFijo at 25 but asked for below as a plain "6", so the
        // lookup has to match the two forms.
        Ejecuta(std::string("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
                            "CANTIDAD) VALUES ('RM', '") + nro + "', 0, " + Lit(platform::suite::AnchoFijo(art, 25)) +
                ", 1, " + std::to_string(cantidad) + ")");
    };
    // Issues are entered as positive quantities and tied to the delivery note by type and number.
    // Several may exist for one article and are added up: 3 + 1 = 4.
    auto salida = [&](const char* nro, const char* art, int cantidad) {
        Ejecuta(std::string("INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, IdComprobante) "
                            "VALUES (") + Lit(platform::suite::AnchoFijo(art, 25)) + ", '20240320', '   1', 'RM', " +
                std::to_string(cantidad) + ", '" + nro + "')");
    };
    linea("000100000400X", "6", 10);
    salida("000100000400X", "6", 3);
    salida("000100000400X", "6", 1);
    linea("000100000401X", "6", 10);
    salida("000100000401X", "6", 12);
    salida("000100000401X", "7", 3);
    const CasoReparto casos[] = {
        {"FourOfTen", "RM", "6", 6, 4},
        {"TwelveOfTen", "RM", "6", 0, 12},
        {"NoLine", "RM", "7", 0, 3},
        {"NothingDelivered", "RM", "5", 0, 0},
    };
    // This list runs parallel to casos and the loop goes by the size of casos, so a new case needs
    // its number at the same position here.
    const char* numeros[] = {"000100000400X", "000100000401X", "000100000401X", "000100000400X"};
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        // The blanks around the number check that it is trimmed before the search.
        std::string tc = c.tc, nro = std::string(" ") + numeros[i] + " ", art = c.articulo;
        // Starting at -1 shows that the method writes the delivered amount even when it is 0, as
        // in NothingDelivered.
        double entregado = -1;
        EXPECT_EQ(cls_.CantRepartoPend(tc, nro, art, entregado), c.pendiente) << c.nombre;
        EXPECT_EQ(entregado, c.entregado) << c.nombre;
    }
    // The demo's delivery note: the nails went out whole, 9 of the 15 kg of wire.
    std::string tc = "RM  ", nro = "000100000305X", clavos = "5", alambre = "6";
    double entregado = 0;
    EXPECT_EQ(cls_.CantRepartoPend(tc, nro, clavos, entregado), 0);
    EXPECT_EQ(entregado, 25);
    EXPECT_EQ(cls_.CantRepartoPend(tc, nro, alambre, entregado), 6);
    EXPECT_EQ(entregado, 9);
}

TEST_P(ConsultasDeComprobantes, ChooserClosedWithoutAChoiceGivesAnEmptyNumber) {
    // The old values are there to be cleared: closing the chooser must not leave the earlier
    // number, complement or supplier with the caller.
    std::string tc = "FC", nro = "000100004512A", complemento = "7", proveedor = "viejo";
    // The handler has to be in place before ConsultaComprobante, which shows the chooser modally
    // and returns only once it is closed. The checks inside see the window as the class prepared
    // it: the type is set, a missing filter arrives as empty text and the caller's number is not
    // passed on.
    op_.OnModal("FrmConsComprobantes", [](QDialog& d) {
        auto& f = static_cast<vouchers::FrmConsComprobantes&>(d);
        EXPECT_EQ(f.TC, "FC");
        EXPECT_EQ(f.Filtro, "");
        EXPECT_EQ(f.NroComprobante, "");
        f.CmdCancelar_Click();
        return d.result();
    });
    cls_.ConsultaComprobante(tc, nro, std::nullopt, complemento, proveedor);
    EXPECT_EQ(nro, "");
    EXPECT_EQ(complemento, "");
    EXPECT_EQ(proveedor, "");
}

TEST_P(ConsultasDeComprobantes, ChooserChoiceIsCopiedBack) {
    std::string tc = "FCC", nro, complemento, proveedor;
    // Here the handler plays the operator. It first checks that the filter arrived word for word,
    // then sets the three members that the method copies back after the window is accepted.
    op_.OnModal("FrmConsComprobantes", [](QDialog& d) {
        auto& f = static_cast<vouchers::FrmConsComprobantes&>(d);
        EXPECT_EQ(f.Filtro, "FECHA >= '20240301'");
        f.NroComprobante = "000300001234A";
        f.IdComplemento = "0";
        f.Proveedor = "P0042";
        // The members as a choice leaves them; the window's own Accept reads
        // the list (its tests are the chooser's).
        f.accept();
        return d.result();
    });
    cls_.ConsultaComprobante(tc, nro, std::string("FECHA >= '20240301'"), complemento, proveedor);
    EXPECT_EQ(nro, "000300001234A");
    EXPECT_EQ(complemento, "0");
    EXPECT_EQ(proveedor, "P0042");
}

// The class knows the caller's window only as a dialog with the properties Cliente and Matricula,
// so a plain QDialog with those names is enough here.
TEST_P(ConsultasDeComprobantes, ChargesWindowGetsCustomerAndRegistrationAndIsShownModally) {
    QDialog ventana;
    ventana.setObjectName("FrmControlCargos");
    // Both properties start empty, so the values the handler finds can only come from the call,
    // and they must be set before the window is shown.
    ventana.setProperty("Cliente", "");
    ventana.setProperty("Matricula", "");
    std::string cliente = "1001", matricula = "AB123CD";
    op_.OnModal("FrmControlCargos", [](QDialog& d) {
        EXPECT_EQ(d.property("Cliente").toString().toStdString(), "1001");
        EXPECT_EQ(d.property("Matricula").toString().toStdString(), "AB123CD");
        return 1;
    });
    cls_.ControlDeCargosReales(ventana, cliente, matricula);
}

// Each test runs twice, with false and with true, once for each back end; statements written in
// the tests must therefore be valid on both.
INSTANTIATE_TEST_SUITE_P(BackEnds, ConsultasDeComprobantes, testing::Bool(), clasecptestest::NombreBackEnd);

// ---- The class's creation and its grid helper ----

class CreacionDeLaClase : public clasecptestest::ConClaseComprobantes {};

// The settings are read when the object is made, so they are changed between the two objects and
// the second one shows the new values.
TEST_F(CreacionDeLaClase, ReadsCounterDeliveryAndTheGeneralIvaRate) {
    vouchers::ClsCmnCptes demo;
    EXPECT_FALSE(demo.EntregadoMostrador());
    EXPECT_EQ(demo.PorcentajeIVA(), 21);
    EXPECT_TRUE(demo.NPP_Cliente.empty());
    EXPECT_TRUE(demo.NPP_IDCpte.empty());
    Configura("entregado_mostrador", "si");
    // The rate is stored with a decimal comma and must be read as 10.5.
    Configura("PIVA", "10,5");
    vouchers::ClsCmnCptes otra;
    EXPECT_TRUE(otra.EntregadoMostrador());
    EXPECT_EQ(otra.PorcentajeIVA(), 10.5);
}

// The whole trimmed text has to match, so "ABC" does not find "abc-12". The header in row 0 is
// searched like the other rows.
TEST_F(CreacionDeLaClase, ArticleFoundInColumnZeroOfAnyRowIgnoringBlanksAndCase) {
    vouchers::ClsCmnCptes cls;
    platform::ui::FlexGrid g;
    g.SetRows(3);
    g.SetTextMatrix(0, 0, "Codigo");
    g.SetTextMatrix(1, 0, "  abc-12  ");
    // Column 1 on purpose: the text is in the grid but outside the column searched, and column 0
    // of this row stays empty.
    g.SetTextMatrix(2, 1, "XYZ");
    EXPECT_TRUE(cls.ExisteEnGrid(g, "ABC-12"));
    EXPECT_TRUE(cls.ExisteEnGrid(g, " codigo"));
    EXPECT_FALSE(cls.ExisteEnGrid(g, "XYZ"));
    EXPECT_FALSE(cls.ExisteEnGrid(g, "ABC"));
}

}  // namespace
