#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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

// One entry print as the screen preview received it.
struct Impresion {
    std::string reporte;  // the layout, from the preview file's name
    long filas = 0;
    std::string texto;
};

class AsientosDelComprobante : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        auto& motor = platform::suite::gMotorReportes();
        motor.RutaReportes = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
        motor.UltimoArchivo.clear();
        session::gCadenaODBC = db_.connectionString();
    }
    void TearDown() override {
        platform::suite::LiberaMotorReportes();
        session::gCadenaODBC.clear();
        ConBaseDeDatos::TearDown();
    }

    // Scripts `previas` screen previews, each one read and closed.
    void EsperaPrevias(int previas) {
        for (int i = 0; i < previas; ++i)
            op_.OnModal("frmVistaPrevia", [this](QDialog&) {
                const auto& motor = platform::suite::gMotorReportes();
                const std::string nombre = std::filesystem::path(motor.UltimoArchivo).filename().string();
                // quendaril-<layout>-XXXXXX.pdf
                const std::string reporte = nombre.substr(10, nombre.rfind('-') - 10);
                impresiones_.push_back({reporte, motor.UltimasFilas, testsupport::TextoDePdf(motor.UltimoArchivo)});
                std::remove(motor.UltimoArchivo.c_str());
                return 1;
            });
    }

    std::vector<Impresion> impresiones_;
};

TEST_F(AsientosDelComprobante, DosAsientosDeUnaFechaSeImprimenUnoPorReporteEnOrden) {
    for (const char* fecha : {"28/03/2024", "", " "}) {
        SCOPED_TRACE(std::string("fecha \"") + fecha + "\"");
        impresiones_.clear();
        EsperaPrevias(2);
        printing::ImprimeAsientosComprobante("AS", "000100000015X", fecha, false);
        ASSERT_EQ(impresiones_.size(), 2u);
        EXPECT_THAT(impresiones_[0].texto, HasSubstr("Asiento contable N° 62"));
        EXPECT_THAT(impresiones_[0].texto, HasSubstr("DEPOSITO CH BNA 00451277"));
        EXPECT_THAT(impresiones_[0].texto, Not(HasSubstr("LIQUIDACION VISA")));
        EXPECT_THAT(impresiones_[1].texto, HasSubstr("Asiento contable N° 63"));
        EXPECT_THAT(impresiones_[1].texto, HasSubstr("ACREDITACION LIQUIDACION VISA"));
        for (const Impresion& i : impresiones_) {
            EXPECT_EQ(i.reporte, "Asientos");
            EXPECT_EQ(i.filas, 2);
            EXPECT_THAT(i.texto, HasSubstr("Comprobante AS X 0001-00000015"));
        }
    }
}

TEST_F(AsientosDelComprobante, UnAsientoDeCincoLineasSeImprimeUnaVez) {
    EsperaPrevias(1);
    printing::ImprimeAsientosComprobante("CBCT", "000100000042X", "15/03/2024", false);
    ASSERT_EQ(impresiones_.size(), 1u);
    EXPECT_EQ(impresiones_[0].filas, 5);
    EXPECT_THAT(impresiones_[0].texto, HasSubstr("Asiento contable N° 58"));
    EXPECT_THAT(impresiones_[0].texto, HasSubstr("CH BNA 00451277"));
}

TEST_F(AsientosDelComprobante, ConCentroDeCostoCadaAsientoUsaEseFormato) {
    EsperaPrevias(2);
    printing::ImprimeAsientosComprobante("AS", "000100000015X", "28/03/2024", true);
    ASSERT_EQ(impresiones_.size(), 2u);
    for (const Impresion& i : impresiones_) {
        EXPECT_EQ(i.reporte, "AsientoCCosto");
        EXPECT_THAT(i.texto, HasSubstr("Imputacion por centro de costo"));
    }
}

TEST_F(AsientosDelComprobante, LosAsientosVanPorPeriodoMesYNumero) {
    // Entry 9 of 2023 and entry 2 of 2024, stored in the other order.
    for (const char* valores : {"2, 1, 2024, 1, '1.1.2.01', 'D'", "2, 1, 2024, 2, '1.1.1.02', 'H'",
                                "9, 12, 2023, 1, '1.1.2.01', 'D'", "9, 12, 2023, 2, '1.1.1.02', 'H'"})
        Ejecuta(std::string("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, [NUMERO ASIENTO], "
                            "MES_OPERATIVO, PERIODO, RENGLON, CUENTA, [DEBE-HABER], IMPORTE) VALUES ('AS', '0002', "
                            "'00000001', 'X', '20240105', ") + valores + ", 10)");
    EsperaPrevias(2);
    printing::ImprimeAsientosComprobante("AS", "000200000001X", "05/01/2024", false);
    ASSERT_EQ(impresiones_.size(), 2u);
    EXPECT_THAT(impresiones_[0].texto, HasSubstr("Asiento contable N° 9"));
    EXPECT_THAT(impresiones_[1].texto, HasSubstr("Asiento contable N° 2"));
}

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
    EXPECT_TRUE(impresiones_.empty());
    EXPECT_TRUE(platform::suite::gMotorReportes().UltimoArchivo.empty());
}

TEST_F(AsientosDelComprobante, UnaFechaQueNoEsFechaLlegaAlLlamador) {
    EXPECT_THROW(printing::ImprimeAsientosComprobante("AS", "000100000015X", "31/02/2024", false), vb::Error);
    EXPECT_THROW(printing::ImprimeAsientosComprobante("AS", "000100000015X", "28/03/2024' OR '1'='1", false),
                 vb::Error);
    EXPECT_TRUE(platform::suite::gMotorReportes().UltimoArchivo.empty());
}

}  // namespace
