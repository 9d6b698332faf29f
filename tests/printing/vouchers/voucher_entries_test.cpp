/*
 * Checks the printing of a voucher's accounting entries, one report per entry, in order of period,
 * month and number. A test scripts the preview windows it expects, calls the print routine, then
 * reads the report engine's journal: layout, selection formula, row count, subreports and the text
 * of the preview. The journal belongs to a shared engine, so the fixture empties it before each
 * test and releases the engine afterwards. The last tests cover calls that must print nothing,
 * either with a notice or with an error raised to the caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/suite/briv_print.h"
#include "platform/ui/operator.h"
#include "printing/vouchers/voucher_entries.h"
#include "session/config_fixture.h"
#include "session/startup_values.h"
#include "support/pdf_text.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The engine's journal of the prints a call sent out.
class AsientosDelComprobante : public sessiontest::ConBaseDeDatos {
protected:
    // The base class goes first because the connection string is taken from its database. Clearing
    // the journal lets the tests count prints from zero.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        auto& motor = platform::suite::gMotorReportes();
        motor.RutaReportes = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
        motor.LimpiaImpresiones();
        session::gCadenaODBC = db_.connectionString();
    }
    // The files are removed while the journal still lists them, that is, before the engine is
    // released. The global connection string is cleared so that it does not go on pointing at this
    // test's database, and the base class closes last.
    void TearDown() override {
        for (const auto& i : Impresiones())
            if (!i.archivo.empty()) std::remove(i.archivo.c_str());
        platform::suite::LiberaMotorReportes();
        session::gCadenaODBC.clear();
        ConBaseDeDatos::TearDown();
    }

    // This is the engine's live list, not a copy, so what it shows changes with each print or
    // clearing.
    static const std::vector<platform::suite::ImpresionRegistrada>& Impresiones() {
        return platform::suite::gMotorReportes().Impresiones();
    }

    // Scripts `previas` screen previews, each one closed.
    void EsperaPrevias(int previas) {
        // One handler is queued per expected window. The text is saved while the dialog is still
        // open, for the checks made after the call.
        for (int i = 0; i < previas; ++i)
            op_.OnModal("frmVistaPrevia", [](QDialog& d) {
                testsupport::GuardaTextoDeVista(d);
                return 1;
            });
    }

    // Each print went to the screen, with the entry layout asked for, one
    // entry of the voucher.
    static void SonAsientosEnPantalla(const std::string& reporte, const std::string& comprobante,
                                      const std::vector<std::string>& asientos) {
        const auto& impresiones = Impresiones();
        // Stops before indexing a journal of another length. In gtest a failed ASSERT leaves only
        // the current function, which is why tests that index the journal themselves check its
        // size again.
        ASSERT_EQ(impresiones.size(), asientos.size());
        for (size_t k = 0; k < asientos.size(); ++k) {
            const auto& i = impresiones[k];
            SCOPED_TRACE("print " + std::to_string(k + 1));
            EXPECT_EQ(i.reporte, reporte);
            EXPECT_EQ(i.destino, platform::suite::gMotorReportes().DestinoPantalla());
            EXPECT_THAT(i.seleccion, HasSubstr(comprobante));
            // Matching the end of the formula fixes the whole entry number as its last condition,
            // so a filter for another entry, or one continuing after it, would fail.
            EXPECT_THAT(i.seleccion, testing::EndsWith("{MV_ASIENTOS.NUMERO ASIENTO} = " + asientos[k]));
            EXPECT_THAT(testsupport::TextoDeVista(i.archivo), HasSubstr("Asiento contable N° " + asientos[k]));
        }
    }
};

// The voucher key 000100000015X split into its parts: four characters of branch, eight of number
// and one of letter.
constexpr const char* kComprobanteAS =
    "{MV_ASIENTOS.TC} = 'AS' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00000015' AND "
    "{MV_ASIENTOS.LETRA} = 'X'";

// The voucher has two entries dated 28/03/2024, numbers 62 and 63. Giving that date, no date or a
// blank must produce the same two prints.
TEST_F(AsientosDelComprobante, DosAsientosDeUnaFechaSeImprimenUnoPorReporteEnOrden) {
    // An empty date, as every caller of this program passes, prints the
    // voucher's own entries.
    for (const char* fecha : {"28/03/2024", "", " "}) {
        SCOPED_TRACE(std::string("fecha \"") + fecha + "\"");
        // Each pass starts with an empty journal; otherwise the second date would find four prints
        // instead of two.
        platform::suite::gMotorReportes().LimpiaImpresiones();
        EsperaPrevias(2);
        printing::ImprimeAsientosComprobante("AS", "000100000015X", fecha, false);
        SonAsientosEnPantalla("Asientos", kComprobanteAS, {"62", "63"});
        ASSERT_EQ(Impresiones().size(), 2u);
        // The period is compared as quoted text and the month as a bare number, and both come
        // before the voucher's own conditions.
        EXPECT_THAT(Impresiones()[0].seleccion, testing::StartsWith("{MV_ASIENTOS.PERIODO} = '2024' AND "));
        EXPECT_THAT(Impresiones()[0].seleccion, HasSubstr("{MV_ASIENTOS.MES_OPERATIVO} = 3 AND "));
        EXPECT_THAT(Impresiones()[0].subreportes, testing::IsEmpty());
        // Each entry has two lines, so four rows would mean that both entries had landed in one
        // report.
        for (const auto& i : Impresiones()) EXPECT_EQ(i.filas, 2);
        const std::string primero = testsupport::TextoDeVista(Impresiones()[0].archivo);
        EXPECT_THAT(primero, HasSubstr("DEPOSITO CH BNA 00451277"));
        EXPECT_THAT(primero, Not(HasSubstr("LIQUIDACION VISA")));
        EXPECT_THAT(testsupport::TextoDeVista(Impresiones()[1].archivo), HasSubstr("ACREDITACION LIQUIDACION VISA"));
    }
}

// Five lines share entry 58, so the routine has to print once per distinct entry, not once per
// line.
TEST_F(AsientosDelComprobante, UnAsientoDeCincoLineasSeImprimeUnaVez) {
    EsperaPrevias(1);
    printing::ImprimeAsientosComprobante("CBCT", "000100000042X", "15/03/2024", false);
    SonAsientosEnPantalla("Asientos", "{MV_ASIENTOS.NUMERO} = '00000042'", {"58"});
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].filas, 5);
    EXPECT_THAT(testsupport::TextoDeVista(Impresiones()[0].archivo), HasSubstr("CH BNA 00451277"));
}

// The last argument changes the layout for each entry, not the selection: the same two entries
// come out, now each with the cost centre subreport.
TEST_F(AsientosDelComprobante, ConCentroDeCostoCadaAsientoUsaEseFormato) {
    EsperaPrevias(2);
    printing::ImprimeAsientosComprobante("AS", "000100000015X", "28/03/2024", true);
    SonAsientosEnPantalla("AsientoCCosto", kComprobanteAS, {"62", "63"});
    for (const auto& i : Impresiones()) {
        EXPECT_EQ(i.subreportes, std::vector<std::string>{"AsientoSueldosCC"});
        EXPECT_THAT(testsupport::TextoDeVista(i.archivo), HasSubstr("Imputacion por centro de costo"));
    }
}

// Each value list begins with entry number, month, period and line. The four rows share one date,
// so the date filter keeps both entries. Sorting by number alone, or by order of storage, would
// put entry 2 first; the period puts entry 9 of 2023 ahead of it.
TEST_F(AsientosDelComprobante, LosAsientosVanPorPeriodoMesYNumero) {
    // Entry 9 of 2023 and entry 2 of 2024, stored in the other order.
    for (const char* valores : {"2, 1, 2024, 1, '1.1.2.01', 'D'", "2, 1, 2024, 2, '1.1.1.02', 'H'",
                                "9, 12, 2023, 1, '1.1.2.01', 'D'", "9, 12, 2023, 2, '1.1.1.02', 'H'"})
        Ejecuta(std::string("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, [NUMERO ASIENTO], "
                            "MES_OPERATIVO, PERIODO, RENGLON, CUENTA, [DEBE-HABER], IMPORTE) VALUES ('AS', '0002', "
                            "'00000001', 'X', '20240105', ") + valores + ", 10)");
    EsperaPrevias(2);
    printing::ImprimeAsientosComprobante("AS", "000200000001X", "05/01/2024", false);
    SonAsientosEnPantalla("Asientos", "{MV_ASIENTOS.SUCURSAL} = '0002'", {"9", "2"});
    ASSERT_EQ(Impresiones().size(), 2u);
    EXPECT_THAT(Impresiones()[0].seleccion, testing::StartsWith("{MV_ASIENTOS.PERIODO} = '2023' AND "));
}

// No preview is scripted, only one notice per case, answered in advance because the box opens
// inside the call. The short key has neither number nor letter and still ends in the same notice
// instead of an error.
TEST_F(AsientosDelComprobante, SinAsientosSeAvisaYNoSeImprimeNada) {
    const struct {
        const char* tc;
        const char* clave;
        const char* fecha;
    } casos[] = {
        {"AS", "000100000015X", "27/03/2024"},  // another day
        {"AS", "000100000016X", ""},            // another voucher
        {"A'S", "000100000015X", ""},           // an apostrophe is only text
        {"FC", "0001", ""},                      // a short key
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.clave + " " + c.fecha);
        op_.AnswerMsgBox(platform::ui::vbOK)
            .Text("El comprobante no tiene asientos contables.")
            .Style(platform::ui::vbInformation);
        printing::ImprimeAsientosComprobante(c.tc, c.clave, c.fecha, false);
    }
    EXPECT_THAT(Impresiones(), testing::IsEmpty());
}

// A blank date is accepted, but text that is not wholly a date raises an error before anything is
// printed. 31/02/2024 has the right shape but is not in the calendar, and the second text starts
// with a valid date followed by something else.
TEST_F(AsientosDelComprobante, UnaFechaQueNoEsFechaLlegaAlLlamador) {
    EXPECT_THROW(printing::ImprimeAsientosComprobante("AS", "000100000015X", "31/02/2024", false), vb::Error);
    EXPECT_THROW(printing::ImprimeAsientosComprobante("AS", "000100000015X", "28/03/2024' OR '1'='1", false),
                 vb::Error);
    EXPECT_THAT(Impresiones(), testing::IsEmpty());
}

}  // namespace
