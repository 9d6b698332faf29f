#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "printing/vouchers/payment_breakdown.h"
#include "session/config_fixture.h"

namespace {

// The four pairs in the footer's order, cash, card, other, cheque:
// "label=amount|...".
class MediosDePago : public sessiontest::ConBaseDeDatos {
protected:
    static std::string Par(const std::string& leyenda, ado::Currency importe) {
        return leyenda + "=" + importe.ToString();
    }

    std::string Medios(const std::string& tc, const std::string& clave) {
        // Leftovers of a previous invoice must not survive the call.
        std::string lEf = "x", lTj = "x", lOt = "x", lCh = "x";
        ado::Currency ef = ado::Currency::FromInt(9), tj = ef, ot = ef, ch = ef;
        printing::ObtieneMediosDePagoFactura(tc, clave, ef, tj, lEf, lTj, lOt, ot, lCh, ch);
        return Par(lEf, ef) + "|" + Par(lTj, tj) + "|" + Par(lOt, ot) + "|" + Par(lCh, ch);
    }

    void Cuenta(const std::string& codigo, const std::string& descripcionSql, const std::string& medio) {
        Ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES ('" + codigo + "', " +
                descripcionSql + ", '" + medio + "')");
    }

    // A receipt (branch 0001, letter X) applied to the invoice key.
    void Aplica(const std::string& tcRecibo, const std::string& numero, const std::string& tcFactura,
                const std::string& claveFactura, const std::string& cliente = "1004") {
        const std::string clave = "0001" + numero + "X";
        Ejecuta("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
                "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
                "IDCOMPROBANTE_PRINT) VALUES ('" + tcRecibo + "', '" + clave + "', '0001', '" + numero + "', 'X', '" +
                cliente + "', '" + tcFactura + "', '" + claveFactura + "', '" + claveFactura.substr(0, 4) + "', '" +
                claveFactura.substr(4, 8) + "', '" + claveFactura.substr(12, 1) + "', 100, '" + tcRecibo + "', '" +
                clave + "')");
    }

    struct Linea {
        const char* cuenta;
        const char* debeHaber;
        const char* importe;  // SQL: a number or NULL
    };
    void Asienta(const std::string& tcRecibo, const std::string& numero, std::initializer_list<Linea> lineas) {
        int renglon = 0;
        for (const Linea& l : lineas)
            Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, [NUMERO ASIENTO], MES_OPERATIVO, "
                    "PERIODO, RENGLON, CUENTA, DETALLE, [DEBE-HABER], IMPORTE) VALUES ('" + tcRecibo + "', '0001', '" +
                    numero + "', 'X', '20240402', 90, 4, 2024, " + std::to_string(++renglon) + ", '" + l.cuenta +
                    "', 'COBRANZA', '" + l.debeHaber + "', " + l.importe + ")");
    }
};

TEST_F(MediosDePago, LaFacturaDelDemoPagadaEnDosCajasTarjetaYCheque) {
    const std::string esperado = "EFECTIVO=60000|TARJETAS A COBRAR=31000|=0|VALORES A DEPOSITAR=30000";
    EXPECT_EQ(Medios("FC", "000100001234A"), esperado);
    EXPECT_EQ(Medios("fc", "000100001234A"), esperado);
    EXPECT_EQ(Medios("FP", "000100001234A"), "=0|=0|=0|=0") << "an FP invoice looks for a CBFP receipt";
}

TEST_F(MediosDePago, UnaFacturaFPBuscaElReciboCBFPYUnaCajaDaSuNombre) {
    Aplica("CBFP", "00000301", "FP", "000200000077B");
    Asienta("CBFP", "00000301", {{"1.1.1.01", "D", "500"}, {"1.1.1.01", "H", "20.5"}, {"1.1.4.01", "H", "479.5"}});
    // A CBCT receipt applied to the same key is not the FP invoice's, nor an
    // FC invoice's: it applied an FP.
    Aplica("CBCT", "00000302", "FP", "000200000077B");
    Asienta("CBCT", "00000302", {{"1.1.3.01", "D", "800"}});
    EXPECT_EQ(Medios("fp", "000200000077B"), "CAJA PESOS=479.5|=0|=0|=0");
    EXPECT_EQ(Medios("FC", "000200000077B"), "=0|=0|=0|=0");
}

// Each voucher type numbers on its own: the receipt that paid a debit note is
// not the payment of the invoice of the same branch, number and letter.
TEST_F(MediosDePago, ElReciboDeOtroTipoDeComprobanteDelMismoNumeroNoEsElPago) {
    Aplica("CBCT", "00000310", "ND", "000100000012A");
    Asienta("CBCT", "00000310", {{"1.1.1.01", "D", "100"}});
    EXPECT_EQ(Medios("FC", "000100000012A"), "=0|=0|=0|=0");
    EXPECT_EQ(Medios("ND", "000100000012A"), "CAJA PESOS=100|=0|=0|=0");
    // The invoice's own receipt, applied after the note's, is the one found.
    Aplica("CBCT", "00000311", "fc ", "000100000012A");
    Asienta("CBCT", "00000311", {{"1.1.3.01", "D", "40"}});
    EXPECT_EQ(Medios(" FC", "000100000012A"), "=0|TARJETAS A COBRAR=40|=0|=0");
}

TEST_F(MediosDePago, ElMedioSeComparaComoEstaGuardadoSinMirarMayusculas) {
    Cuenta("9.1", "'CAJA EN MINUSCULA'", "ef");
    Cuenta("9.2", "'CAJA CON BLANCO'", " EF");
    Cuenta("9.3", "'DEBITO CON BLANCOS'", " DC ");
    Cuenta("9.4", "'CHEQUES PROPIOS'", "ch");
    Aplica("CBCT", "00000303", "FC", "000300000001A");
    Asienta("CBCT", "00000303",
            {{"9.1", "d", "100"}, {"9.2", "D", "40"}, {"9.3", "D", "5"}, {"9.4", "D", "7"}, {"9.4", "D", "3"}});
    EXPECT_EQ(Medios("FC", "000300000001A"), "CAJA EN MINUSCULA=100|=0|OTROS=45|CHEQUES PROPIOS=10");
}

TEST_F(MediosDePago, LaLeyendaEsLaDescripcionSoloSiTodasLasLineasLaLlevan) {
    Cuenta("9.5", "'VISA'", "TJ");
    Cuenta("9.6", "'MASTERCARD'", "TJ");
    Cuenta("9.7", "'visa'", "TJ");
    Cuenta("9.8", "NULL", "EF");
    Cuenta("9.9", "'CAJA DOLARES'", "EF");
    Aplica("CBCT", "00000304", "FC", "000300000002A");
    // Cards A, B, A: the generic label, not the last line's. Cash: a nameless
    // account first, a named one after it.
    Asienta("CBCT", "00000304",
            {{"9.5", "D", "10"}, {"9.6", "D", "20"}, {"9.5", "D", "30"}, {"9.8", "D", "1"}, {"9.9", "D", "2"}});
    EXPECT_EQ(Medios("FC", "000300000002A"), "EFECTIVO=3|TARJETA=60|=0|=0");

    // Descriptions that differ only in letter case are one.
    Aplica("CBCT", "00000305", "FC", "000300000003A");
    Asienta("CBCT", "00000305", {{"9.5", "D", "10"}, {"9.7", "D", "5"}});
    EXPECT_EQ(Medios("FC", "000300000003A"), "=0|visa=15|=0|=0");
}

TEST_F(MediosDePago, UnaDescripcionOUnImporteNuloNoDetieneLaFactura) {
    Cuenta("9.8", "NULL", "EF");
    Aplica("CBCT", "00000306", "FC", "000300000004A");
    Asienta("CBCT", "00000306", {{"9.8", "D", "70"}, {"9.8", "D", "NULL"}, {"1.1.3.01", "D", "NULL"}});
    EXPECT_EQ(Medios("FC", "000300000004A"), "=70|TARJETAS A COBRAR=0|=0|=0");
}

TEST_F(MediosDePago, SinReciboOSinLineasDeMedioDePagoTodoVacio) {
    EXPECT_EQ(Medios("FC", "000999999999A"), "=0|=0|=0|=0");
    EXPECT_EQ(Medios("FC", ""), "=0|=0|=0|=0");
    // Applied, but its only line is on an account without a payment medium
    // and the other on an account missing from the chart.
    Aplica("CBCT", "00000307", "FC", "000300000005A");
    Asienta("CBCT", "00000307", {{"1.1.4.01", "D", "10"}, {"9.99.99", "D", "10"}});
    EXPECT_EQ(Medios("FC", "000300000005A"), "=0|=0|=0|=0");
    // A key with an apostrophe is only a key.
    EXPECT_EQ(Medios("FC", "0001'0001234A"), "=0|=0|=0|=0");
}

TEST_F(MediosDePago, DosRecibosTomaElPrimeroPorSucursalNumeroYLetra) {
    // The later receipt is stored first, and its application sorts first by
    // the table's key (customer 1001).
    Aplica("CBCT", "00000399", "FC", "000300000006A", "1001");
    Asienta("CBCT", "00000399", {{"1.1.3.01", "D", "40"}});
    Aplica("CBCT", "00000308", "FC", "000300000006A", "1004");
    Asienta("CBCT", "00000308", {{"1.1.1.01", "D", "60"}});
    EXPECT_EQ(Medios("FC", "000300000006A"), "CAJA PESOS=60|=0|=0|=0");
}

}  // namespace
