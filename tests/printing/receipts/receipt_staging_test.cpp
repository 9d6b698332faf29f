// The staging of receipts and payment orders: which rows the two source lists
// give and what their document side shows, the ledger-line tests that fill the
// payment side and the totals, the write as one transaction and the errors
// told to the operator. On the embedded back end and through the SQLite ODBC
// driver, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/scripted_operator.h"
#include "printing/receipts/receipt_builder.h"
#include "printing/receipts/receipt_staging.h"
#include "printing/receipts/retention_accounts.h"
#include "printing/staging/staged_rows.h"
#include "session/config_store.h"
#include "session/startup.h"
#include "support/env_guard.h"

namespace {

namespace faults = ado::sqlite_faults;
using printing::GeneraAuxiliarRecibo_PagoCobranza;
using printing::receipts::ArmadoRecibo;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr const char* kEstacion = "CAJA1|ANA";
constexpr const char* kOtra = "CAJA9|OTRA";

class Recibos : public stagingtest::EnEntorno {
protected:
    void SetUp() override {
        EnEntorno::SetUp();
        seccionAnterior_ = session::gSeccionIni;
        session::gSeccionIni = kEstacion;
        // Other retentions, SUSS among them, and DC accounts stored in other forms.
        Ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES "
                "('2.1.3.09', 'RETENCION SUSS', 'RO'), ('2.1.3.10', 'OTRAS RETENCIONES', 'RO'), "
                "('1.1.2.04', 'DEBITO TARJETA CORP', 'dc'), ('1.1.2.05', 'DEBITO SERVICIOS', ' DC ')");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CTA_RET_OTRA_2.1.3.09', 'su')");
        Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo, Columna4) VALUES "
                "('" + std::string(kOtra) + "', 'CB', '000100000108X', 0, '1', 'de otra estacion')");
    }
    void TearDown() override {
        session::gSeccionIni = seccionAnterior_;
        EnEntorno::TearDown();
    }

    // A number as the station writes it.
    std::string N(std::string s) const {
        if (EsAR())
            for (char& c : s)
                if (c == '.') c = ',';
        return s;
    }

    // The station's rows in ID order, the columns named.
    std::vector<std::string> Filas(const std::string& columnas, const std::string& usuario = kEstacion) {
        return stagingtest::FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE Usuario = '" + usuario +
                                                  "' ORDER BY ID");
    }

    // An applied document of the synthetic receipt CB 0009-<numero> X.
    void Documento(const std::string& tc, const std::string& numero, const std::string& tco,
                   const std::string& docNumero, const std::string& importe, const std::string& cuenta = "1001") {
        Ejecuta("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
                "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
                "IDCOMPROBANTE_PRINT) VALUES ('" + tc + "', '0009" + numero + "X', '0009', '" + numero + "', 'X', '" +
                cuenta + "', '" + tco + "', '0001" + docNumero + "A', '0001', '" + docNumero + "', 'A', " + importe +
                ", '" + tc + "', '0009" + numero + "X')");
    }
    // A ledger line of that voucher, its columns given as "COL = value, ...".
    void Linea(const std::string& tc, const std::string& numero, const std::string& valores) {
        Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, RENGLON) VALUES ('" + tc +
                "', '0009', '" + numero + "', 'X', '20240401', " + std::to_string(++renglon_) + ")");
        Ejecuta("UPDATE MV_ASIENTOS SET " + valores + " WHERE ID = (SELECT MAX(ID) FROM MV_ASIENTOS)");
    }

    int renglon_ = 0;

private:
    std::string seccionAnterior_;
};

// The columns of a receipt line, document side then payment side.
constexpr const char* kIzquierda = "COLUMNA2, COLUMNA1, COLUMNA9, COLUMNA3, COLUMNA11";
constexpr const char* kDerecha = "COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA10, COLUMNA12, COLUMNA13";

// ---- The demo receipt and payment order ----

TEST_P(Recibos, ElReciboDeDemostracionMuestraDocumentosYMediosDePago) {
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000108", "X", ""));
    EXPECT_THAT(Filas("TC, IdComprobante, IdComplemento, Tipo, " + std::string(kIzquierda)),
                ElementsAre("CB|000100000108X|0|1|FC-000100004520A|01/03/2024|" + N("100000.00|100000.00|0.00"),
                            "CB|000100000108X|0|1|FC-000100004521A|08/03/2024|" + N("60500.00|47000.00|13500.00"),
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>",
                            "CB|000100000108X|0|1|<null>|<null>|<null>|<null>|<null>"));
    // The customer's line is passed over; the retention and the discount take
    // a row each with nothing on the payment side.
    EXPECT_THAT(Filas(kDerecha),
                ElementsAre("CAJA PESOS|<null>|<null>|<null>|" + N("50000.00") + "|1|1|50000",
                            "CAJA PESOS|<null>|Cotiz: 350 Cant: 100|<null>|" + N("35000.00") + "|2|350|100",
                            "VALORES A DEPOSITAR|00451300|011-BANCO DE LA NACION ARGENTINA|15/04/2024|" +
                                N("40000.00") + "|   1|<null>|<null>",
                            "TARJETAS A COBRAR(Propio)|A004512|Socio: 4509 7700 1234 5678| Nro Cuotas 3|" +
                                N("20000.00") + "|   1|<null>|<null>",
                            "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                            "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"));
    EXPECT_THAT(Filas("Columna4", kOtra), ElementsAre("de otra estacion"));
}

TEST_P(Recibos, LaOrdenDePagoDeDemostracionLeeLaFacturaDeCompraYSusValores) {
    ArmadoRecibo armado("PG", "0001", "00000055", "X", "2001");
    ASSERT_TRUE(armado.Arma());
    ASSERT_TRUE(armado.Graba());
    // The ledger drives (4 lines, 1 document): the purchase invoice is read
    // from V_MV_CPTE, then the ledger, where it is not; its balance is there.
    EXPECT_THAT(Filas(kIzquierda), ElementsAre("FCC-000300012345A|<null>|<null>|" + N("242000.00|0.00"),
                                               "<null>|<null>|<null>|<null>|<null>",
                                               "<null>|<null>|<null>|<null>|<null>"));
    EXPECT_THAT(Filas(kDerecha),
                ElementsAre("BANCO NACION CTA CTE(Propio)|00000731|011-BANCO DE LA NACION ARGENTINA|24/04/2024|" +
                                N("120000.00") + "|   1|<null>|<null>",
                            "BANCO PROVINCIA CAJA AHORRO|TRF-88120|014-BANCO DE LA PROVINCIA DE BUENOS AIRES||" +
                                N("100000.00") + "|   1|<null>|<null>",
                            "DEBITOS AUTOMATICOS|<null>|<null>|<null>|" + N("22000.00") + "|1|1|22000"));
    EXPECT_EQ(armado.Sumas().mediosDePago, ado::Currency::FromInt(242000));
    EXPECT_EQ(armado.Concepto(), "PAGO FCC A 0003-00012345 FERRETERA DEL LITORAL");
}

INSTANTIATE_TEST_SUITE_P(Entornos, Recibos, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
