// What each kind of voucher prints: its form, its optional formulas and its
// sub-reports, in the copies and in the one-form print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/operator.h"
#include "printing/vouchers/voucher_print.h"
#include "printing/vouchers/voucher_print_fixture.h"
#include "support/pdf_text.h"

namespace {

using printing::ComprobanteAImprimir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using voucherprint::ImpresionComprobante;

class ClasesDeImpresion : public ImpresionComprobante {
protected:
    // The optional formulas the print carried beyond the voucher's lines.
    static std::vector<std::string> Propias(const platform::suite::ImpresionRegistrada& i) {
        // NOMBREEMPRESA and CUIT come from the Formulas lines that Comprobante puts in each
        // voucher, so they are left out here. The rest keep the order in which the journal's
        // formulas are walked, and the tests compare that order exactly: a new expected list has
        // to follow it, as in CODIGOPOSTAL, DIRECCION, ENCABEZADO, LOCALIDAD.
        std::vector<std::string> r;
        for (const auto& [nombre, valor] : i.formulas)
            if (nombre != "NOMBREEMPRESA" && nombre != "CUIT") r.push_back(nombre + "=" + valor);
        return r;
    }
};

// Each row prints one copy and fixes which form, sub-reports and extra formulas result. Keys such
// as RETIGAN and stk5cliente take the form from ArchivoReporte, the others from the first copy's
// file. The setting changes nothing for PG with NO, while OP with SI gains opSub; the "OPG " row
// shows that a trailing blank in the type and a lower case "si" still give OPGSR.
TEST_F(ClasesDeImpresion, CadaClaseDeCopia) {
    const struct {
        const char* tc;
        const char* clave;
        bool electronica;
        const char* pagosConSub;  // ImpresionPagosConSubReporte
        const char* forma;
        std::vector<std::string> subreportes;
        std::vector<std::string> formulas;
    } casos[] = {
        {"NCCP", "NCCP", false, "", "F1.rpt", {"RP_CPTESER", "RP_CpteObs"}, {}},
        {"fcc", "FCC", true, "", "F1.rpt", {"RP_CPTESER", "RP_CpteObs"}, {}},
        {"OPG", "RETIGAN", false, "SI", "Retenciones.rpt", {}, {}},
        {"FC", "stk5cliente", false, "", "Retenciones.rpt", {}, {}},
        {"OPG ", "OPG", false, "si", "F1.rpt", {"OPGSR"}, {}},
        {"PG", "LiqOPG", false, "NO", "F1.rpt", {}, {}},
        {"OP", "OP", false, "SI", "F1.rpt", {"opSub"}, {}},
        {"FC", "FC", true, "", "F1.rpt", {},
         {"CODIGOPOSTAL=ORIGINAL", "DIRECCION=Inicio de Actividades: 01/03/2009",
          "ENCABEZADO=Av. Pellegrini 1450 (2000) Rosario - Santa Fe Tel:0341 4400000",
          "LOCALIDAD=Ingresos Brutos: 921-765432-1"}},
        {"RM", "RM", false, "", "F1.rpt", {}, {"ENCABEZADO=ORIGINAL"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tc) + " " + caso.clave);
        // Empties the journal so that entry 0 below belongs to this case.
        Motor().LimpiaImpresiones();
        // Deleting before inserting leaves a single row for the key, with this case's value.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'ImpresionPagosConSubReporte'");
        Ejecuta(std::string("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                            "'ImpresionPagosConSubReporte', '") + caso.pagosConSub + "')");
        ComprobanteAImprimir c = Comprobante(caso.tc);
        c.ClaveReporte = caso.clave;
        c.EsElectronica = caso.electronica;
        // Different from the copy files F1 to F4, so the form name in the journal tells which of
        // the two sources was printed.
        c.ArchivoReporte = Forma("Retenciones.rpt");
        Imprime(c);
        ASSERT_THAT(Reportes(), ElementsAre(caso.forma));
        const auto& i = Impresiones()[0];
        EXPECT_EQ(i.subreportes, caso.subreportes);
        EXPECT_EQ(Propias(i), caso.formulas);
        // The apostrophe inside the quoted formula text has to come through whole.
        EXPECT_EQ(Formula(i, "NOMBREEMPRESA"), "Ferreteria D'Angelo");
    }
}

// With an electronic voucher ENCABEZADO carries the company's address, so the copy label travels
// in CODIGOPOSTAL instead: ORIGINAL on the first copy, DUPLICADO on the second.
TEST_F(ClasesDeImpresion, LaLeyendaDelElectronicoVaEnElCodigoPostal) {
    ComprobanteAImprimir c = Comprobante("FC");
    c.EsElectronica = true;
    c.Copias = 2;
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 2u);
    EXPECT_EQ(Formula(Impresiones()[1], "CODIGOPOSTAL"), "DUPLICADO");
    EXPECT_EQ(Formula(Impresiones()[1], "NOMBREEMPRESA"), "Ferreteria D'Angelo");
}

TEST_F(ClasesDeImpresion, RetencionesSinArchivoDeCopia) {
    // The retention forms print ArchivoReporte even when the copy has no file.
    ComprobanteAImprimir c = Comprobante("OPG");
    c.ClaveReporte = "RETIVA";
    c.ArchivoReporte = Forma("Retenciones.rpt");
    // No missing-form warning is scripted, so the blank copy names must not raise one.
    c.ArchivosCopia = {"", "", "", ""};
    Imprime(c);
    EXPECT_THAT(Reportes(), ElementsAre("Retenciones.rpt"));
}

// These types receive the company data as separate formulas taken from FormulasSubreporte, without
// the copy label. The type is accepted in lower case too, as "lq" shows.
TEST_F(ClasesDeImpresion, OrdenesDeTrabajoYLiquidacionesConLosDatosDeLaEmpresa) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'Nombre'");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'Nombre', 'Ferreteria D''Angelo')");
    for (const char* tc : {"T3", "lq"}) {
        SCOPED_TRACE(tc);
        Motor().LimpiaImpresiones();
        ComprobanteAImprimir c = Comprobante(tc);
        c.Copias = 3;
        // The second of three copies points to a form that does not exist: one warning is
        // expected, and copies 1 and 3 still print.
        c.ArchivosCopia[1] = formas_.file("NoEsta.rpt");
        FaltaFormulario(c.ArchivosCopia[1]);
        Imprime(c);
        EXPECT_THAT(Reportes(), ElementsAre("F1.rpt", "F3.rpt"));
        for (const auto& i : Impresiones()) {
            EXPECT_EQ(Formula(i, "EMPRESA"), "Ferreteria D'Angelo");
            // The short address of FormulasSubreporte, not the full line held in c.Direccion.
            EXPECT_EQ(Formula(i, "DIRECCION"), "Av. Pellegrini 1450");
            EXPECT_EQ(Formula(i, "LOCALIDAD"), "Rosario");
            EXPECT_EQ(Formula(i, "CODIGOPOSTAL"), "2000");
            EXPECT_EQ(Formula(i, "TELEFONO"), "Telefono:0341 4400000");
            EXPECT_EQ(Formula(i, "ENCABEZADO"), "<ninguna>") << "no copy label";
            EXPECT_THAT(i.subreportes, IsEmpty());
        }
    }
}

// When Formulario names a form, the voucher prints once on it whatever the number of copies. The
// lists of special types differ from those of the copies: FCC keeps its two sub-reports but NCCP
// has none, and RETIBR replaces the form while RETSUSS does not.
TEST_F(ClasesDeImpresion, UnSoloFormulario) {
    const struct {
        const char* tc;
        const char* archivoReporte;
        bool electronica;
        const char* forma;
        std::vector<std::string> subreportes;
        std::vector<std::string> formulas;
    } casos[] = {
        {"FCC", "", false, "Unico.rpt", {"RP_CPTESER", "RP_CpteObs"}, {}},
        {"NCCP", "", false, "Unico.rpt", {}, {}},  // not in this list
        {"OPG", "RETIBR", false, "RETIBR", {}, {}},
        {"OPG", "RETSUSS", false, "Unico.rpt", {}, {}},  // nor this one
        {"FC", "", true, "Unico.rpt", {},
         {"CODIGOPOSTAL=", "DIRECCION=Inicio de Actividades: 01/03/2009",
          "ENCABEZADO=Av. Pellegrini 1450 (2000) Rosario - Santa Fe Tel:0341 4400000",
          "LOCALIDAD=Ingresos Brutos: 921-765432-1"}},
        {"FC", "", false, "Unico.rpt", {}, {}},
        {"NP", "", false, "Unico.rpt", {}, {}},  // no section prints
    };
    // RETIBR as a bare report name: its layout in the report folder.
    voucherprint::Escribe(reportes_.file("RETIBR.qrl"), voucherprint::Layout("RETIBR"));
    Pedido();
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tc) + " " + caso.archivoReporte);
        Motor().LimpiaImpresiones();
        ComprobanteAImprimir c = Comprobante(caso.tc);
        c.Formulario = Forma("Unico.rpt");
        // Replaces the F1 path that Comprobante sets. In the RETIBR row this bare name is what
        // prints, in place of Unico.rpt.
        c.ArchivoReporte = caso.archivoReporte;
        c.EsElectronica = caso.electronica;
        // Three copies are asked for, yet the journal must hold a single print.
        c.Copias = 3;
        Imprime(c);
        ASSERT_THAT(Reportes(), ElementsAre(caso.forma));
        EXPECT_EQ(Impresiones()[0].subreportes, caso.subreportes);
        // The electronic row expects CODIGOPOSTAL to be present but empty, since a one-form print
        // has no copy label to put there.
        EXPECT_EQ(Propias(Impresiones()[0]), caso.formulas);
        EXPECT_EQ(Motor().CodigoCierre, 30);
    }
}

// A missing single form gives one warning and no print, yet the closing code is still set. FC and
// T3 stand for the two ways of filling the formulas, and both must behave alike.
TEST_F(ClasesDeImpresion, UnSoloFormularioQueFalta) {
    for (const char* tc : {"FC", "T3"}) {
        SCOPED_TRACE(tc);
        // Set back to 0 so that the 30 checked below comes from this run.
        Motor().CodigoCierre = 0;
        ComprobanteAImprimir c = Comprobante(tc);
        c.Formulario = "C:\\Formularios\\NoEsta.rpt";
        FaltaFormulario(c.Formulario);
        Imprime(c);
        EXPECT_THAT(Impresiones(), IsEmpty());
        EXPECT_EQ(Motor().CodigoCierre, 30);
    }
    // "Todos" prints every copy.
    ComprobanteAImprimir c = Comprobante("FC");
    // The word is recognised in lower case and with blanks around it. It is then not taken as a
    // form name, so the copies' own files F1 and F2 print.
    c.Formulario = " todos ";
    c.Copias = 2;
    Imprime(c);
    EXPECT_THAT(Reportes(), ElementsAre("F1.rpt", "F2.rpt"));
}

}  // namespace
