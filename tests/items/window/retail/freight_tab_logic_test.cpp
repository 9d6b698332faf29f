// The freight tab's steps without the window, on the demo database: the
// voucher number parts completed with zeros; the invoice, day and supplier
// listings run as built (line order, a key not completed, another supplier,
// the last minute of a day, an apostrophe); the freight percentage and the
// batch's row choice in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "items/services/number_reader.h"
#include "items/window/retail/freight_amounts.h"
#include "items/window/retail/freight_tab_logic.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/station_locale.h"

namespace {

using items::ventana::CompletaNumeroComprobante;
using items::ventana::ConsultaArticulosDelDia;
using items::ventana::ConsultaArticulosFactura;
using items::ventana::ConsultaArticulosProveedor;
using items::ventana::CondicionFacturaCompra;
using items::ventana::FilaParaAplicar;
using items::ventana::PorcentajeFlete;

// One text handed to CompletaNumeroComprobante with the width it is padded to; nullopt in esperado
// stands for a text that leaves nothing to complete.
struct FleteCompletaCaso {
    const char* texto;
    int ancho;
    std::optional<std::string> esperado;
};

TEST(FleteNumeroComprobante, CompletesTheLeadingNumberWithZeros) {
    // Only the number the text begins with counts, so "12ab" gives 0012 and "abc" reads as zero,
    // 0000. The width is a minimum: "123456" at 4 keeps its six digits. A minus sign stays outside
    // it, "-3" becoming the five characters -0003. Blank text gives nullopt instead of zeros,
    // which keeps an empty part apart from a typed 0.
    const FleteCompletaCaso casos[] = {
        {"7", 4, "0007"},          {"12", 4, "0012"},         {"12345", 8, "00012345"}, {"345", 8, "00000345"},
        {"abc", 4, "0000"},        {"12ab", 4, "0012"},       {"  3", 4, "0003"},       {"0004", 4, "0004"},
        {"123456", 4, "123456"},   {"-3", 4, "-0003"},        {"", 4, std::nullopt},    {"   ", 8, std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(CompletaNumeroComprobante(c.texto, c.ancho), c.esperado) << c.texto;
}

class FleteListados : public sessiontest::ConBaseDeDatos {
protected:
    // The article codes the statement lists, trimmed, in the order it gives.
    std::vector<std::string> Codigos(const std::string& sql) {
        ado::Recordset rs;
        auto& db = database::gDBPrincipal();
        db.AbrirRecordset(sql, rs);
        std::vector<std::string> codigos;
        // Article codes are stored right-aligned with leading spaces, so they are trimmed to
        // compare with the short codes the tests write.
        for (; !rs.Eof(); rs.MoveNext()) codigos.push_back(platform::text::Trim(rs("idarticulo").GetValue().AsText()));
        db.CierraRecordset(rs);
        return codigos;
    }
    bool Factura(const std::string& clave, const std::string& proveedor) {
        ado::Recordset rs;
        // The field and value arguments go empty because the condition built from key and supplier
        // carries the whole lookup.
        return database::gDBPrincipal().ExisteEnTabla("c_mv_cpte", "", "", &rs, 8,
                                                     CondicionFacturaCompra(clave, proveedor), true);
    }
};

TEST_F(FleteListados, InvoiceIsFoundOnlyByItsWholeKeyAndSupplier) {
    // The key joins the completed parts without separators: branch 0004, number 00087215, letter
    // A. The two cases after it each leave one part short of its zeros.
    EXPECT_TRUE(Factura("000400087215A", "2002"));
    EXPECT_FALSE(Factura("400087215A", "2002"));     // branch not completed
    EXPECT_FALSE(Factura("000487215A", "2002"));     // number not completed
    EXPECT_FALSE(Factura("000400087215A", "2001"));  // another supplier's
    // An apostrophe left raw would end the SQL literal early; the lookup has to run and simply
    // find nothing.
    EXPECT_FALSE(Factura("000400087215A", "20'02"));
}

TEST_F(FleteListados, InvoiceListsItsLinesInTheirOrderWithTheLineDescriptions) {
    // 124 comes before 122, so neither a listing sorted by code nor one in reverse would pass.
    EXPECT_THAT(Codigos(ConsultaArticulosFactura("000400087215A", "2002")),
                testing::ElementsAre("124", "122", "123", "125", "126", "127"));
    // Codigos returns codes alone, so the statement is opened again to read the description on its
    // first row, article 124.
    ado::Recordset rs;
    database::gDBPrincipal().AbrirRecordset(ConsultaArticulosFactura("000400087215A", "2002"), rs);
    EXPECT_EQ(rs("descripcion").GetValue().AsText(), "FIDEOS SPAGHETTI 500G X 24");
    database::gDBPrincipal().CierraRecordset(rs);
    EXPECT_THAT(Codigos(ConsultaArticulosFactura("000400087215A", "2001")), testing::IsEmpty());
    EXPECT_THAT(Codigos(ConsultaArticulosFactura("4000087215A", "2002")), testing::IsEmpty());
    EXPECT_THAT(Codigos(ConsultaArticulosFactura("0004'0087215A", "20'02")), testing::IsEmpty());
}

TEST_F(FleteListados, DayListsTheWholeDayUpToItsLastSecond) {
    // Three rows are put around the limits of 22/05/2023: 18 thirty seconds into its last minute,
    // 17 at the next midnight, 14 one second before the day starts. An upper limit of 23:59 would
    // lose 18, and one that included the next midnight would bring in 17. The 23 spaces fill the
    // two-digit code to the 25 characters of the stored key.
    Ejecuta("UPDATE Quendaril SET FHALTA = '2023-05-22T23:59:30' WHERE IDARTICULO = '" + std::string(23, ' ') + "18'");
    Ejecuta("UPDATE Quendaril SET FHALTA = '2023-05-23T00:00:00' WHERE IDARTICULO = '" + std::string(23, ' ') + "17'");
    Ejecuta("UPDATE Quendaril SET FHALTA = '2023-05-21T23:59:59' WHERE IDARTICULO = '" + std::string(23, ' ') + "14'");
    const std::optional<std::string> sql = ConsultaArticulosDelDia(" 22/05/2023 ");
    ASSERT_TRUE(sql);
    std::vector<std::string> codigos = Codigos(*sql);
    // The order is not part of this check. The sort is by text, not by number.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_THAT(codigos, testing::ElementsAre("16", "18"));
}

TEST_F(FleteListados, DayThatIsNoDateBuildsNoStatement) {
    // In turn: a day the calendar lacks, a word, a date without its year, and a valid date
    // followed by a quote that would close the literal.
    for (const char* texto : {"31/02/2024", "hola", "22/05", "22/05/2023'--"})
        EXPECT_EQ(ConsultaArticulosDelDia(texto), std::nullopt) << texto;
}

TEST_F(FleteListados, SupplierListsItsArticlesAndAnEmptyCodeTheArticlesWithoutOne) {
    std::vector<std::string> codigos = Codigos(ConsultaArticulosProveedor("2003"));
    std::sort(codigos.begin(), codigos.end());
    EXPECT_THAT(codigos, testing::ElementsAre("119", "120", "121", "171", "9"));
    Ejecuta("UPDATE Quendaril SET CuentaProveedor = '' WHERE IDARTICULO = '" + std::string(23, ' ') + "13'");
    EXPECT_THAT(Codigos(ConsultaArticulosProveedor("")), testing::Contains("13"));
    // Finding 13 would also pass if the empty code listed the whole table; the equal count rules
    // that out.
    EXPECT_EQ(static_cast<long>(Codigos(ConsultaArticulosProveedor("")).size()),
              Contar("Quendaril", "CuentaProveedor = ''"));
    EXPECT_THAT(Codigos(ConsultaArticulosProveedor("20'03")), testing::IsEmpty());
}

class FletePorcentaje : public ::testing::TestWithParam<const char*> {
protected:
    // The station is built anew for each test and dropped in TearDown, so one locale's station
    // does not outlive its test.
    void SetUp() override { estacion_ = std::make_unique<sessiontest::EstacionEnLocale>(GetParam()); }
    void TearDown() override { estacion_.reset(); }
    bool Es_AR() const { return std::string(GetParam()) != "C"; }
    // An amount written in the station's form ("." for the decimal point in the source).
    std::string D(std::string s) const { return itemstest::ImporteDeEstacion(std::move(s), Es_AR()); }
    std::unique_ptr<sessiontest::EstacionEnLocale> estacion_;
};

// Test names cannot hold the dot and hyphen of "es_AR.UTF-8", hence the short suffix.
INSTANTIATE_TEST_SUITE_P(Locales, FletePorcentaje, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& i) { return std::string(i.param[0] == 'C' ? "C" : "es_AR"); });

TEST_P(FletePorcentaje, FreightOverTheInvoiceNetInPercent) {
    struct Caso {
        std::string neto, flete;
        std::optional<std::string> esperado;
    };
    // The result is freight / net * 100 to two decimals: 6,334 over 126,680 gives 5.00, and 1 over
    // 3 gives 33.33. It is not capped, as 1,000 over 200 gives 500.00. A zero, blank or negative
    // net gives nullopt.
    const Caso casos[] = {
        {D("3,000.00"), "150", D("5.00")},
        {D("126,680.00"), D("6,334.00"), D("5.00")},
        {D("3.00"), "1", D("33.33")},
        {D("1,000.00"), D("12.5"), D("1.25")},
        {D("200.00"), D("1,000.00"), D("500.00")},
        {"0", "150", std::nullopt},
        {D("0.00"), "150", std::nullopt},
        {"", "150", std::nullopt},
        {D("-100.00"), "5", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PorcentajeFlete(c.neto, *items::LeeImporte(c.flete)), c.esperado) << c.neto << " " << c.flete;
}

TEST_P(FletePorcentaje, RowIsAppliedWhenItsPercentageDiffersAsAnAmount) {
    // The current percentage is compared with the new one by value, so "5" and "5.00" are equal
    // and the row is skipped, while a blank one differs from 2.5. A blank code rules the row out
    // even when the percentages differ.
    EXPECT_TRUE(FilaParaAplicar("101", "0", "5"));
    EXPECT_TRUE(FilaParaAplicar("101", "", D("2.5")));
    EXPECT_FALSE(FilaParaAplicar("101", "5", "5"));
    EXPECT_FALSE(FilaParaAplicar("101", "5", D("5.00")));
    EXPECT_FALSE(FilaParaAplicar("101", D("2.5"), D("2.50")));
    EXPECT_FALSE(FilaParaAplicar("", "0", "5"));
    EXPECT_FALSE(FilaParaAplicar("   ", "0", "5"));
}

}  // namespace
