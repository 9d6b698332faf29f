// The print call end to end on the demo database, on the demo's forms: each
// print previewed as a PDF and read back with pdftotext.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/util/paths.h"
#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
#include "support/pdf_text.h"

namespace {

using printcall::Llamada;
using testing::HasSubstr;
using testing::Not;

// Follows a print through to its words: each print the engine recorded names a PDF file, and that
// file is turned into text to search. Sub-report layouts have to be in the report folder before
// the print call runs.
class ImpresionDeDemo : public printcall::LlamadaImpresion {
protected:
    // The texts of the journal's PDFs, in order.
    static std::vector<std::string> Textos() {
        std::vector<std::string> t;
        for (const auto& i : Impresiones()) t.push_back(testsupport::TextoDeVista(i.archivo));
        return t;
    }
    // Sub-reports are .qrl files in reportes_, unlike the main .rpt forms, which FormularioDemo
    // copies into home_. Overwriting keeps copy_file from throwing when the name is already there.
    void SubreporteDemo(const std::string& nombre) {
        std::filesystem::copy_file(platform::ShippedFolder("data/reports") + nombre + ".qrl",
                                   reportes_.file(nombre + ".qrl"), std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ImpresionDeDemo, LaFacturaConSusRenglonesDeEstaEstacion) {
    // SetUp has already written a plain FacturaB layout; the shipped form replaces it, because the
    // captions checked below belong to the shipped one.
    FormularioDemo("FacturaB.rpt");
    const std::string clave = "000100004513B";
    Renglones("FC  ", clave,
              {{"PINT-LATEX20", "PINTURA LATEX INTERIOR 20 L", "UN", "2", "48500,00", "97000,00"},
               {"RODILLO-22", "RODILLO LANA 22 CM D'ALESSIO", "UN", "1", "6250,50", "6250,50"}},
              printing::ClaveEstacion());
    // Same voucher, same type, another station's key. Only the user condition of the selection
    // keeps this line out, so a print without it would count three rows instead of two.
    Renglones("FC  ", clave, {{"CLAVO-2", "DE OTRA CAJA", "KG", "1", "1", "1"}}, "CAJA9|otro");

    Previas(1);
    Imprime({"FC", clave});

    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].destino, 0) << "the dispatcher's destination: the screen";
    EXPECT_EQ(Impresiones()[0].filas, 2);
    const std::string texto = Textos()[0];
    for (const char* t : {"DISTRIBUIDORA LOS ALAMOS S.R.L.", "FACTURA B", "000100004513B", "ORIGINAL",
                          "AV. PELLEGRINI 2150 (2000) ROSARIO - SANTA FE Tel:0341 4217788",
                          "IVA:RESPONSABLE INSCRIPTO", "CUIT:30-71458236-9", "MOSTRADOR", "PINTURA LATEX INTERIOR 20 L",
                          "RODILLO LANA 22 CM D'ALESSIO", "6250,50", "GRACIAS POR SU COMPRA"})
        EXPECT_THAT(texto, HasSubstr(t));
    EXPECT_THAT(texto, Not(HasSubstr("DE OTRA CAJA")));
    EXPECT_THAT(texto, Not(HasSubstr("…"))) << "no column caption or value cut";
    EXPECT_EQ(Motor().CodigoCierre, 30);
}

TEST_F(ImpresionDeDemo, LaFacturaDeCompraSinRenglonesConSusSubreportes) {
    FormularioDemo("FCC-A.rpt");
    SubreporteDemo("RP_CPTESER");
    SubreporteDemo("RP_CpteObs");
    // Another supplier's invoice of the same number is not printed.
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FCC', '000300012345A', '2002', "
            "'20240309', 1111.11)");

    // As the dispatcher calls it for "fcc" from the freight tab.
    Previas(1);
    // The caller's selection is the only part naming the account. Number and type alone would also
    // fit the invoice of account 2002 inserted above, so the call has to add its conditions to
    // this text and not replace it.
    Imprime({"fcc", "000300012345A", "fcc", 0, "{C_MV_CPTE.CUENTA}= '2001'"});

    ASSERT_EQ(Impresiones().size(), 1u);
    const auto& i = Impresiones()[0];
    EXPECT_EQ(i.filas, 1);
    EXPECT_THAT(i.subreportes, testing::ElementsAre("RP_CPTESER", "RP_CpteObs"));
    // The type stays in lower case, as it was passed in.
    EXPECT_EQ(i.seleccion,
              "{C_MV_CPTE.CUENTA}= '2001' AND {C_MV_CPTE.IDCOMPROBANTE} = '000300012345A' AND {C_MV_CPTE.TC} = 'fcc'");
    const std::string texto = Textos()[0];
    for (const char* t : {"DISTRIBUIDORA LOS ALAMOS S.R.L.", "FACTURA DE COMPRA", "000300012345A", "2001",
                          "IVA:RESPONSABLE INSCRIPTO", "11/03/2024", "Lotes recibidos", "Observaciones"})
        EXPECT_THAT(texto, HasSubstr(t));
    // The other supplier's invoice is dated 20240309, which would print as 09/03/2024; the right
    // one shows 11/03/2024.
    EXPECT_THAT(texto, Not(HasSubstr("09/03/2024")));
}

// A manual entry takes the accounting way: its journal entries of the given date are printed, one
// print each, and the voucher itself is not.
TEST_F(ImpresionDeDemo, ElAsientoManualImprimeSusDosAsientos) {
    Previas(2);
    int16_t contable = 0;
    Llamada l{"AS", "000100000015X"};
    l.fechaAsiento = "28/03/2024";
    Imprime(l, &contable);

    // The flag went in as 0 and comes back as -1, the true value of Visual Basic.
    EXPECT_EQ(contable, -1);
    ASSERT_EQ(Impresiones().size(), 2u);
    const auto textos = Textos();
    EXPECT_THAT(textos[0], HasSubstr("DEPOSITO CH BNA 00451277"));
    EXPECT_THAT(textos[1], HasSubstr("ACREDITACION LIQUIDACION VISA"));
    for (const auto& t : textos) EXPECT_THAT(t, HasSubstr("DISTRIBUIDORA LOS ALAMOS S.R.L."));
    EXPECT_NE(Motor().CodigoCierre, 30) << "the voucher's own print never started";
}

}  // namespace
