// The print dispatcher on the demo database: which staging runs for which
// voucher type, what the print call receives (read in the engine's journal),
// no print after a staging that did not run to its end, and the demo's
// receipt and payment order printed to PDFs read back with pdftotext.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "platform/ado/sqlite_faults.h"
#include "platform/util/paths.h"
#include "printing/receipts/print_dispatch.h"
#include "printing/staging/staged_rows.h"
#include "printing/staging/staging.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
#include "support/pdf_text.h"

namespace {

namespace faults = ado::sqlite_faults;
using printing::ImprimirComprobanteGenerico;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Despacho : public printcall::LlamadaImpresion {
protected:
    void SetUp() override {
        LlamadaImpresion::SetUp();
        for (const char* f : {"CB-X.rpt", "LiqOPG.rpt", "FCC-A.rpt"}) FormularioDemo(f);
        // Purchase proformas print on the purchase invoice's form.
        std::filesystem::copy_file(platform::ShippedFolder("data/reports") + "FCC-A.rpt", home_.file("FPC-A.rpt"),
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* s : {"RP_CPTESER", "RP_CpteObs"})
            std::filesystem::copy_file(platform::ShippedFolder("data/reports") + s + ".qrl",
                                       reportes_.file(std::string(s) + ".qrl"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The call as the item window makes it; the type as it came back.
    static std::string Despacha(const std::string& tc, const std::string& clave, const std::string& cuenta = "",
                                const std::string& fecha = "") {
        std::string tipo = tc;
        ImprimirComprobanteGenerico(tipo, clave, cuenta, fecha);
        return tipo;
    }
    std::vector<std::string> Estacion(const std::string& columnas) {
        return stagingtest::FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE Usuario = '" +
                                                  std::string(printcall::kSeccion) + "' ORDER BY ID");
    }
};

// The road by type: what was staged for the station, the type given back,
// and what the print received. A form that is not there is told and nothing
// is printed.
TEST_F(Despacho, ElTipoDecideLaPreparacionYLoQueSeImprime) {
    struct Caso {
        std::string nombre, tc, clave, cuenta;
        std::string tcDevuelto;
        std::string reporte;  // the form printed; "" none, the box `falta` told
        std::string seleccion;
        long filas;
        bool parametros;         // the receipt's parameter lines reached the print
        int previas;             // earlier rows left of the two station keys
        std::string falta;
    };
    const std::vector<Caso> casos = {
        {"recibo con blancos y en minusculas", " cb ", "000100000108X", "", "cb", "CB-X",
         " {AUX_MV_CPTE.TC} = 'cb  ' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000108X' AND "
         "{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA1|ANA'",
         10, true, 1, ""},
        {"factura de compra del flete: sin preparar, la cuenta recortada", "fcc", "000300012345A", " 2.1.01 ", "fcc",
         "FCC-A",
         "{C_MV_CPTE.CUENTA}= '2.1.01' AND {C_MV_CPTE.IDCOMPROBANTE} = '000300012345A' AND {C_MV_CPTE.TC} = 'fcc'", 0,
         false, 2, ""},
        {"la cuenta de la compra no agranda la seleccion", "FCC", "000300012345A", "2001' OR '1'='1", "FCC", "FCC-A",
         "{C_MV_CPTE.CUENTA}= '2001'' OR ''1''=''1' AND {C_MV_CPTE.IDCOMPROBANTE} = '000300012345A' AND "
         "{C_MV_CPTE.TC} = 'FCC'",
         0, false, 2, ""},
        {"FPC va por la preparacion de comprobantes, sin la cuenta", "FPC", "000300012345A", "2001", "FPC", "FPC-A",
         "{C_MV_CPTE.IDCOMPROBANTE} = '000300012345A' AND {C_MV_CPTE.TC} = 'FPC'", 0, false, 1, ""},
        {"PGFP con la clave LiqOPG", "PGFP", "000100000055X", "", "PGFP", "LiqOPG",
         "{AUX_MV_CPTE.TC} = 'PGFP' AND {AUX_MV_CPTE.USUARIO} = 'CAJA1|ANA' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
         "'000100000055X' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         0, false, 1, ""},
        {"tipo vacio: la preparacion de comprobantes", "  ", "000100004513B", "", "", "", "", 0, false, 1,
         "No se encuentra el Formulario"},
        {"clave de 12 caracteres: letra vacia, nada preparado", "PG", "000100000055", "", "PG", "LiqOPG",
         "{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = 'CAJA1|ANA' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
         "'000100000055' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         0, false, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Motor().LimpiaImpresiones();
        Ejecuta("DELETE FROM AUX_MV_CPTE");
        // The receipts stage under the station key of the session, the other
        // vouchers under the computer and user names.
        for (const std::string& usuario : {std::string(printcall::kSeccion), printing::ClaveEstacion()})
            Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo) VALUES ('" + usuario +
                    "', 'XX', 'previa', 0, '1')");
        if (c.reporte.empty()) op_.AnswerMsgBox(platform::ui::vbOK).TextContains(c.falta);
        else Previas(1);
        EXPECT_EQ(Despacha(c.tc, c.clave, c.cuenta), c.tcDevuelto);
        EXPECT_EQ(stagingtest::FilasDe(directa_, "SELECT COUNT(*) FROM AUX_MV_CPTE WHERE IdComprobante = 'previa'"),
                  std::vector<std::string>{std::to_string(c.previas)});
        if (c.reporte.empty()) {
            EXPECT_THAT(Impresiones(), IsEmpty());
            continue;
        }
        ASSERT_EQ(Impresiones().size(), 1u);
        const auto& i = Impresiones()[0];
        EXPECT_THAT(i.reporte, HasSubstr("/" + c.reporte + "_"));
        EXPECT_EQ(i.destino, 0);
        EXPECT_EQ(i.seleccion, c.seleccion);
        EXPECT_EQ(i.filas, c.filas);
        EXPECT_EQ(Formula(i, "PRM_IMPORTEMP") != "<ninguna>", c.parametros);
    }
}

// The lines a receipt page holds: blank or no number, no filler lines.
TEST_F(Despacho, LineasPorPaginaDeLaConfiguracion) {
    for (const auto& [valor, filas] : std::vector<std::pair<std::string, long>>{
             {"10", 10}, {"12", 12}, {"4", 7}, {"-1", 7}, {"", 7}, {"  ", 7}, {"diez", 7}}) {
        SCOPED_TRACE("'" + valor + "'");
        Motor().LimpiaImpresiones();
        Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '" + valor + "' WHERE CLAVE = 'CobranzasItems'");
        Reiniciar();
        Previas(1);
        Despacha("CB", "000100000108X");
        ASSERT_EQ(Impresiones().size(), 1u);
        EXPECT_EQ(Impresiones()[0].filas, filas);
    }
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CobranzasItems'");
    Reiniciar();
    Previas(1);
    Despacha("CB", "000100000108X");
    EXPECT_EQ(Impresiones().back().filas, 7);
}

// The operator ends the staging at an error: nothing is printed.
TEST_F(Despacho, SinPreparacionCompletaNoSeImprime) {
    Ejecuta("ALTER TABLE VE_SALDOAPLICACION RENAME TO VE_SALDOAPLICACION_VIEJA");
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("VE_SALDOAPLICACION");
    Despacha("CB", "000100000108X");
    EXPECT_THAT(Impresiones(), IsEmpty());
    EXPECT_THAT(Estacion("IdComprobante"), IsEmpty());
}

// A filler line refused: the staging rolled back (the station's earlier rows
// stay), the box after it, no print.
TEST_F(Despacho, UnRellenoRechazadoNoImprime) {
    Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo) VALUES ('" +
            std::string(printcall::kSeccion) + "', 'XX', 'previa', 0, '1')");
    faults::FailStatement(db_.path(), 8, 547);  // the delete, the seven rows, the first filler line
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("547");
    Despacha("CB", "000100000108X");
    EXPECT_FALSE(faults::StatementFaultPending(db_.path()));
    EXPECT_THAT(Impresiones(), IsEmpty());
    EXPECT_THAT(Estacion("IdComprobante"), testing::ElementsAre("previa"));
}

// A purchase invoice whose reports folder holds no purchase layout under a
// sub-report's name (one of the staged lines is there instead): the operator
// is told which sub-report and which file, not a formula error alone.
TEST_F(Despacho, UnSubreporteQueNoEsElDeComprasSeNombra) {
    voucherprint::Escribe(reportes_.file("RP_CPTESER.qrl"), voucherprint::Layout("RP_CPTESER"));
    op_.AnswerMsgBox(platform::ui::vbAbort)
        .TextContains("subreporte RP_CPTESER (" + reportes_.file("RP_CPTESER.qrl") +
                      ") no lee los datos del reporte: Formula de seleccion no valida: campo de otra tabla "
                      "{C_MV_CPTE.CUENTA}");
    Despacha("FCC", "000300012345A", "2001");
    EXPECT_THAT(Impresiones(), IsEmpty());
}

// ---- End to end on the demo ----

TEST_F(Despacho, ElReciboDeDemostracionImpreso) {
    Previas(1);
    Despacha("CB", "000100000108X");
    ASSERT_EQ(Impresiones().size(), 1u);
    const std::string texto = testsupport::TextoDeVista(Impresiones()[0].archivo);
    for (const char* t : {"DISTRIBUIDORA LOS ALAMOS S.R.L.", "RECIBO X", "000100000108X", "FC-000100004520A",
                          "FC-000100004521A", "08/03/2024", "52000,00", "8500,00", "CAJA PESOS", "35000,00",
                          "VALORES A DEPOSITAR", "TARJETAS A COBRAR(Propio)", "NC", "5000,00",
                          "Comprobantes: 160.500,00", "Aplicado: 152000.00", "Saldo: 8.500,00",
                          "Valores recibidos: 150.000,00", "Descuentos: 500,00", "IIBB: 1.500,00",
                          "Son: Ciento Cincuenta Mil Pesos Con 00/100", "Concepto: TITO ROMERO", "Diferencia: 0,00"})
        EXPECT_THAT(texto, HasSubstr(t));
    EXPECT_THAT(texto, Not(HasSubstr("…"))) << "no column caption or value cut";
}

TEST_F(Despacho, LaOrdenDePagoDeDemostracionImpresa) {
    Previas(1);
    Despacha("PG", "000100000055X", "2001");
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_THAT(Impresiones()[0].reporte, HasSubstr("/LiqOPG_"));
    const std::string texto = testsupport::TextoDeVista(Impresiones()[0].archivo);
    for (const char* t : {"ORDEN DE PAGO", "000100000055X", "FCC-000300012345A", "FCC-000300012400A", "242000,00",
                          "BANCO NACION CTA CTE(Propio)", "BANCO PROVINCIA CAJA AHORRO", "DEBITOS AUTOMATICOS",
                          "NCC", "12000,00", "Aplicado: 254000.00", "Valores entregados: 254.000,00",
                          "Son: Doscientos Cincuenta Y Cuatro Mil Pesos Con 00/100",
                          "Concepto: PAGO FCC A 0003-00012345 FERRETERA DEL LITORAL", "Anticipo: 0"})
        EXPECT_THAT(texto, HasSubstr(t));
    EXPECT_THAT(texto, Not(HasSubstr("…"))) << "no column caption or value cut";
}

}  // namespace
