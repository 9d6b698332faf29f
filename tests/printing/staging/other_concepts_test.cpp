// The other-concept rows of a staged voucher: their columns, the letter rule
// of the amount, zero amounts left out by configuration, travel data and the
// task filter. On the embedded back end and through the SQLite ODBC driver,
// in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/staging/staged_rows.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stages vouchers and compares the rows written to AUX_MV_CPTE with literal strings. A test
// inserts a header with Cabecera and observation lines with Concepto, or takes a demo voucher,
// calls Uno to stage it and reads the result with Filas, which returns rows in ID order. The
// source rows, and a configuration key where one matters, have to be in place before Uno, since
// staging works from what the database holds at that moment. Amounts in the expected strings pass
// through Dec, so one literal serves both locales.
class OtrosConceptos : public stagingtest::ConComprobantes {
protected:
    // Only tc, cpte, tipo and texto are quoted here. The amounts, the date and the trip go into
    // the SQL as given, so a caller passes NULL, a bare number or a literal with its own quotes;
    // an apostrophe in texto must arrive doubled.
    void Concepto(const std::string& tc, const std::string& cpte, int sec, const std::string& texto,
                  const std::string& importe, const std::string& sinIva, const std::string& fecha = "NULL",
                  const std::string& viaje = "NULL", const std::string& tipo = "OC") {
        Ejecuta("INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion, "
                "Importe, Importe_S_IVA, fechavj, NroViaje) VALUES ('" + tc + "', '" + cpte + "', 0, " +
                std::to_string(sec) + ", '" + tipo + "', '" + texto + "', " + importe + ", " + sinIva + ", " + fecha +
                ", " + viaje + ")");
    }
    // The order here is the order of the fields in the expected strings, so moving a column means
    // moving its value in both rows below.
    static constexpr const char* kOC =
        "Usuario, TC, IdComprobante, IdComplemento, Tipo, Columna1, Columna2, Columna3, Columna4, Columna5, Columna6, "
        "Columna7, Columna8, Columna12, Columna13, Seccion, Columna9, COLUMNA17";
};

TEST_P(OtrosConceptos, ElFleteDeUnaNotaDeCreditoProforma) {
    Cabecera("NCFP", "000100001234B");
    Concepto("NCFP", "000100001234B", 1, "Flete", "150", "123.97");
    ASSERT_TRUE(Uno("NCFP", "000100001234B"));
    const std::string estacion = printing::ClaveEstacion();
    // The heading row M comes before its concept. With letter B, Columna6 holds the full 150.00
    // and Columna7 the 123.97 without VAT.
    EXPECT_THAT(Filas("000100001234B", kOC, " AND Tipo IN ('M', 'OC')"),
                ElementsAre(estacion + "|NCFP|000100001234B|0|M|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
                                       "<null>|<null>|<null>|Otros Conceptos - Observaciones - Comentarios|<null>|<null>",
                            estacion + "|NCFP|000100001234B|0|OC||Flete|0|0|0|" + Dec("150.00|123.97") +
                                "|0|<null>|<null>|<null>|<null>|<null>"));
}

TEST_P(OtrosConceptos, ImportesPorLetraYCerosSegunLaConfiguracion) {
    struct Caso {
        const char* nombre;
        std::string letra, ignora, importe, sinIva;
        std::string columnas;  // Columna6|Columna7
    };
    // The letter picks the amount before the zero rule looks at it. Letter A with 121 and 0 puts 0
    // in both columns, so SI blanks both; letter B with 0 and 50 blanks Columna6 alone. A blanked
    // amount is an empty string, as a Null would read "<null>".
    const std::vector<Caso> casos = {
        {"letra B: con IVA y sin IVA", "B", "NO", "121", "100", "121.00|100.00"},
        {"letra A: sin IVA en las dos", "A", "NO", "121", "100", "100.00|100.00"},
        {"letra a minuscula", "a", "NO", "121", "100", "100.00|100.00"},
        {"cero sin la regla", "B", "NO", "0", "0", "0.00|0.00"},
        {"cero con SI", "B", "SI", "0", "0", "|"},
        {"cero con si", "B", "si", "0", "NULL", "|"},
        {"nulo con SI", "B", "SI", "NULL", "NULL", "|"},
        {"' SI' es SI", "B", " SI", "0", "0", "|"},
        {"SI deja los importes que no son cero", "B", "SI", "0", "50", "|50.00"},
        {"SI en letra A mira el importe sin IVA", "A", "SI", "121", "0", "|"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonCfg("IgnoraImportesCeroEnOC", c.ignora);
        // Eleven fixed characters, one digit and the letter make the 13 that Uno cuts into 4, 8
        // and 1. The ten cases use up the digits 0 to 9; an eleventh would push the letter out of
        // its place.
        const std::string cpte = "00035555000" + std::to_string(n++) + c.letra;
        Cabecera("FC", cpte);
        Concepto("FC", cpte, 1, "Ajuste", c.importe, c.sinIva);
        ASSERT_TRUE(Uno("FC", cpte));
        EXPECT_THAT(Filas(cpte, "Columna2, Columna6, Columna7", " AND Tipo = 'OC'"),
                    ElementsAre("Ajuste|" + Dec(c.columnas)));
    }
}

TEST_P(OtrosConceptos, TextosViajesYOrden) {
    // Sequence and ID order differ: the rows follow the IDs.
    const std::string cpte = "000355550099B";
    Cabecera("RM", cpte);
    // The doubled apostrophes reach the table as single ones, and the outer spaces are gone from
    // the staged text.
    Concepto("RM", cpte, 5, "  Flete ''urgente''  ", "1210", "1000", "'20261209'", "'1187'");
    Concepto("RM", cpte, 1, "Viaticos", "0", "0");
    // Kind EN, so it must not appear among the OC rows.
    Concepto("RM", cpte, 3, "Encabezado", "0", "0", "NULL", "NULL", "EN");
    // A trip without a date: the two columns are filled independently, and Columna13 takes text as
    // well as digits.
    Concepto("RM", cpte, 2, "Sin fecha", "5", "5", "NULL", "'A-12'");
    ASSERT_TRUE(Uno("RM", cpte));
    EXPECT_THAT(Filas(cpte, "Columna2, Columna12, Columna13", " AND Tipo = 'OC'"),
                ElementsAre("Flete 'urgente'|09/12/2026|1187", "Viaticos|<null>|<null>", "Sin fecha|<null>|A-12"));
    // The section closes the voucher's rows.
    EXPECT_EQ(Filas(cpte, "Tipo").back(), "OC");
}

TEST_P(OtrosConceptos, NadaSinConceptosNiConFiltroDeTarea) {
    Cabecera("FC", "000355550100A");
    Concepto("FC", "000355550100A", 1, "Solo encabezado", "0", "0", "NULL", "NULL", "EN");
    ASSERT_TRUE(Uno("FC", "000355550100A"));
    // Neither a concept nor its M heading may appear. Rows of empty kind are left out of the
    // check.
    EXPECT_THAT(Filas("000355550100A", "Tipo", " AND Tipo <> ''"), IsEmpty());

    ASSERT_TRUE(Uno("OT", "000100000042X", "ARMA"));
    EXPECT_THAT(Filas("000100000042X", "Tipo", " AND Tipo = 'OC'"), IsEmpty());
    // Staging the same voucher without the filter brings two concepts, which proves that the empty
    // result above came from the filter and not from a voucher lacking them.
    ASSERT_TRUE(Uno("OT", "000100000042X"));
    EXPECT_THAT(Filas("000100000042X", "Columna2, Columna6, Columna7, Columna12, Columna13", " AND Tipo = 'OC'"),
                ElementsAre("Flete a obra, Funes|" + Dec("12100.00|10000.00") + "|09/12/2026|1187",
                            "Viaticos del montador|" + Dec("0.00|0.00") + "|<null>|<null>"));
}

INSTANTIATE_TEST_SUITE_P(Entornos, OtrosConceptos, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
