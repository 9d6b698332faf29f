// Orders printed by section, the kitchen hand-off and a print failing half-way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/report_printers.h"
#include "platform/suite/ini_reader.h"
#include "platform/ui/operator.h"
#include "printing/kitchen/comandera_records.h"
#include "printing/kitchen/pseudo_terminal.h"
#include "printing/vouchers/voucher_print.h"
#include "printing/vouchers/voucher_print_fixture.h"
#include "support/forwarding_operator.h"
#include "support/pdf_text.h"

namespace {

using printing::ComprobanteAImprimir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using voucherprint::ImpresionComprobante;
using voucherprint::OperadorConGancho;

// Fixture for orders printed by section. A rule is a row of TA_CONFIGURACION with VALOR as
// "printer|port" and VALORAUX as "rubros|units", both halves of the latter being comma lists.
// Rules are written first, since Imprime is what acts on them.
class Secciones : public ImpresionComprobante {
protected:
    // valor and aux go through Doblado so that an apostrophe, as in the rule "|'7", does not end
    // the SQL literal. clave is joined as it stands and must hold none.
    void Regla(const std::string& clave, const std::string& valor, const std::string& aux) {
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '" + clave + "', '" +
                Doblado(valor) + "', '" + Doblado(aux) + "')");
    }
    void SinReglas() { Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%'"); }
    // Names come in print order, and a print sent to preview appears as an empty name.
    static std::vector<std::string> ImpresorasUsadas() {
        std::vector<std::string> r;
        for (const auto& i : Impresiones()) r.push_back(i.impresora);
        return r;
    }
    static std::vector<long> Filas() {
        std::vector<long> r;
        for (const auto& i : Impresiones()) r.push_back(i.filas);
        return r;
    }
};

// A copy prints the order and then its sections before the next copy starts, so two copies with
// two rules give 2 x (1 + 2) = 6 prints. A section uses the form and heading of the copy it
// belongs to.
TEST_F(Secciones, DosCopiasConLasDosReglasDeLaDemoSonSeisImpresiones) {
    // The demo's rules: the kitchen's rubros on COCINA, the canteen's unit on BARRA.
    Pedido("   7");
    ComprobanteAImprimir c = Comprobante("NP");
    c.Copias = 2;
    Imprime(c);
    EXPECT_THAT(Reportes(), ElementsAre("F1.rpt", "F1.rpt", "F1.rpt", "F2.rpt", "F2.rpt", "F2.rpt"));
    // Every copy goes back to the configured printer.
    EXPECT_THAT(ImpresorasUsadas(), ElementsAre("Mostrador", "COCINA", "BARRA", "Mostrador", "COCINA", "BARRA"));
    // The copy holds the order, the kitchen its two lines, the canteen's bar all four.
    EXPECT_THAT(Filas(), ElementsAre(4, 2, 4, 4, 2, 4));
    const char* leyendas[] = {"ORIGINAL", "ORIGINAL", "ORIGINAL", "DUPLICADO", "DUPLICADO", "DUPLICADO"};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(Formula(Impresiones()[k], "ENCABEZADO"), leyendas[k]);
        EXPECT_THAT(Impresiones()[k].seleccion, testing::StartsWith(c.FormulaSeleccion));
    }
    // The section's articles, each once, in the order the lines are read.
    const std::string& seccion = Impresiones()[1].seleccion;
    // The filter is the voucher's own formula plus a bracketed list of articles. Without the
    // brackets AND would bind tighter than OR, and the later articles would be taken from other
    // vouchers too.
    EXPECT_THAT(seccion, testing::StartsWith(c.FormulaSeleccion + " AND ({AUX_MV_CPTE.IDARTICULO} = '"));
    EXPECT_THAT(seccion, HasSubstr("{AUX_MV_CPTE.IDARTICULO} = 'COC-MILANESA'"));
    EXPECT_THAT(seccion, HasSubstr(" OR {AUX_MV_CPTE.IDARTICULO} = "));
    EXPECT_THAT(seccion, HasSubstr("{AUX_MV_CPTE.IDARTICULO} = '                        9'"));
    EXPECT_THAT(seccion, testing::EndsWith("')"));
    // The file is read once both copies are out, so the label looked for below is the second
    // copy's.
    const std::string cocina = testsupport::TextoDelPdf(formas_.file("cocina.pdf"));
    EXPECT_THAT(cocina, HasSubstr("MILANESA NAPOLITANA"));
    EXPECT_THAT(cocina, HasSubstr("YERBA MATE SUAVE")) << "a numeric code keeps its leading blanks";
    EXPECT_THAT(cocina, Not(HasSubstr("AGUA MINERAL")));
    EXPECT_THAT(cocina, Not(HasSubstr("DE OTRA CAJA")));
    EXPECT_THAT(cocina, HasSubstr("Copia DUPLICADO"));
    // 30 is left by a run that reached its end; the cancelled and aborted runs further down leave
    // 0.
    EXPECT_EQ(Motor().CodigoCierre, 30);
}

TEST_F(Secciones, EnPantallaCadaSeccionSeVeConSusLineas) {
    Pedido("   1");  // not the canteen: only the kitchen's rule applies
    ComprobanteAImprimir c = Comprobante("NP");
    c.Destino = Motor().DestinoPantalla();
    // Two previews are expected, the order and its kitchen section. They are set up beforehand
    // because everything happens inside Imprime.
    Previas(2);
    Imprime(c);
    ASSERT_THAT(Reportes(), ElementsAre("F1.rpt", "F1.rpt"));
    const std::string pedido = testsupport::TextoDeVista(Impresiones()[0].archivo);
    const std::string cocina = testsupport::TextoDeVista(Impresiones()[1].archivo);
    EXPECT_THAT(pedido, HasSubstr("CABLE UNIPOLAR"));
    EXPECT_THAT(cocina, HasSubstr("MILANESA NAPOLITANA"));
    EXPECT_THAT(cocina, HasSubstr("YERBA MATE SUAVE"));
    EXPECT_THAT(cocina, Not(HasSubstr("CABLE UNIPOLAR")));
    EXPECT_THAT(cocina, Not(HasSubstr("AGUA MINERAL")));
    for (const auto& i : Impresiones()) EXPECT_EQ(i.destino, Motor().DestinoPantalla());
}

// The order itself still prints, so a lone F1.rpt means that the section was dropped without an
// empty page. The order is of unit 7 with lines of rubros 2, 3 and 5: "3|9" fails on the unit,
// "4,6|" on the rubros, and "3" for want of the bar, although rubro 3 is present.
TEST_F(Secciones, ReglasQueNoImprimenNada) {
    const struct {
        const char* aux;
        const char* por;
    } casos[] = {
        {"|", "no section"},
        {" , |  ", "blank codes"},
        {"", "empty"},
        {"3", "no |"},
        {"4,6|", "rubros without lines in the order"},
        {"3|9", "a rubro of the order in another unit"},
        {"|'7", "an apostrophe is only text"},
    };
    Pedido("   7");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.por);
        // The demo's rules and the previous case's row would add sections of their own.
        SinReglas();
        Regla("NPS_IMPRESION_X", "COCINA|", caso.aux);
        Motor().LimpiaImpresiones();
        ComprobanteAImprimir c = Comprobante("NP");
        Imprime(c);
        EXPECT_THAT(Reportes(), ElementsAre("F1.rpt"));
    }
}

// Both halves must match, and an empty one sets no limit unless both are empty. Of the four lines,
// "3,5|7" takes two of rubro 3 and one of rubro 5, which makes 3. " 5 |1, 7 " shows that blanks
// around a code are dropped and that one matching unit is enough.
TEST_F(Secciones, RubroYUnidadJuntos) {
    const struct {
        const char* aux;
        long filas;  // of the section print
    } casos[] = {
        {"3,5|7", 3},       // kitchen and drinks, of the canteen
        {" 5 |1, 7 ", 1},   // drinks, of either unit
        {"2|", 1},          // the cable
    };
    Pedido("   7");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aux);
        SinReglas();
        Regla("NPS_IMPRESION_X", "BARRA|", caso.aux);
        Motor().LimpiaImpresiones();
        ComprobanteAImprimir c = Comprobante("NP");
        Imprime(c);
        ASSERT_EQ(Impresiones().size(), 2u);
        EXPECT_EQ(Impresiones()[1].filas, caso.filas);
        EXPECT_EQ(Impresiones()[1].impresora, "BARRA");
    }
}

// The apostrophe has to survive the search for the section's lines, the report formula, where it
// is doubled, and the printed text. Rubro 6 has no lines in the plain order, so this article is
// alone in its section and one row is expected.
TEST_F(Secciones, UnApostrofeEnElCodigoDelArticulo) {
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO) VALUES "
            "('PAN D''ORO', 'PAN DULCE D''ORO', 'UN', '   6')");
    Pedido("   1");
    Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, "
            "CANTIDAD) VALUES ('NP', '" + std::string(voucherprint::kPedido) + "', 0, 'PAN D''ORO', 9, 'PAN', 1)");
    Renglon("PAN D'ORO", "PAN DULCE D'ORO");
    SinReglas();
    Regla("NPS_IMPRESION_X", "COCINA|", "6|");
    ComprobanteAImprimir c = Comprobante("NP");
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 2u);
    EXPECT_EQ(Impresiones()[1].filas, 1);
    EXPECT_THAT(Impresiones()[1].seleccion, testing::EndsWith("({AUX_MV_CPTE.IDARTICULO} = 'PAN D''ORO')"));
    EXPECT_THAT(testsupport::TextoDelPdf(formas_.file("cocina.pdf")), HasSubstr("PAN DULCE D'ORO"));
}

// The first copy is out before the missing printer is asked about. After No, its section, copy two
// and that copy's section are previewed, three in all, on a single answer. After Cancel, the first
// copy remains the only print.
TEST_F(Secciones, LaImpresoraDeLaReglaQueFalta) {
    Pedido("   1");
    SinReglas();
    Regla("NPS_IMPRESION_X", "Parrilla|COM2", "3|");
    // No: the section and the next copy are previewed; Cancel: nothing more.
    ComprobanteAImprimir c = Comprobante("NP");
    c.Copias = 2;
    ContestaImpresora(platform::ui::vbNo, "Parrilla");
    Previas(3);
    Imprime(c);
    EXPECT_THAT(ImpresorasUsadas(), ElementsAre("Mostrador", "", "", ""));
    EXPECT_EQ(Motor().CodigoCierre, 30);

    Motor().LimpiaImpresiones();
    // The first half left 30 here, which would hide whether the cancelled run sets a code.
    Motor().CodigoCierre = 0;
    c = Comprobante("NP");
    c.Copias = 2;
    ContestaImpresora(platform::ui::vbCancel, "Parrilla");
    Imprime(c);
    EXPECT_THAT(ImpresorasUsadas(), ElementsAre("Mostrador"));
    EXPECT_EQ(Motor().CodigoCierre, 0);
}

// Each pass breaks one condition: first a type other than NP, then an NP that is electronic. The
// demo's rules are in force and would match unit 7, so a single print shows that they were not
// applied.
TEST_F(Secciones, SoloElPedidoComunTieneSecciones) {
    Pedido("   7");
    for (const bool electronico : {false, true}) {
        Motor().LimpiaImpresiones();
        ComprobanteAImprimir c = Comprobante("FC");
        c.TC = electronico ? "NP" : "FC";
        c.EsElectronica = electronico;
        Imprime(c);
        EXPECT_EQ(Impresiones().size(), 1u);
    }
}

// ---- The kitchen hand-off ----

class HaciaLaComandera : public ImpresionComprobante {
protected:
    // After the base has set up the station, the INI entry maps COM3 to the slave end of the
    // pseudo-terminal, so that what is written to COM3 can be read back with Recibido().
    void SetUp() override {
        ImpresionComprobante::SetUp();
        ASSERT_TRUE(platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia, "Comanderas", "COM3",
                                                               pty_.Esclavo()));
    }
    // Kept out of SetUp so that a test can also run on a station with no kitchen printer. The
    // record ties this station and the name COCINA to COM3.
    void Configura() {
        kitchentest::Registro r;
        r.estacion = kitchentest::EstaEstacion();
        r.impresora = "COCINA";
        r.puerto = "COM3";
        kitchentest::Escribe(home_.file("Comanderas.cfg"), r.Bytes());
    }
    testsupport::TestFolder ini_;
    // Must stay below ini_, whose path it takes, because members are built in order of
    // declaration. As a member it is also in place before SetUp writes the INI entry.
    testsupport::EnvGuard envIni_{"QUENDARIL_INI", ini_.path()};
    kitchentest::Terminal pty_;
};

TEST_F(HaciaLaComandera, ElPedidoDeCocinaSaleSoloConSusPlatos) {
    // The demo's table 5: two dishes, a drink and a dessert bought in.
    Configura();
    ComprobanteAImprimir c = Comprobante("PECO");
    c.NroComprobante = "000100000015X";
    c.DestinoDefault = "Comandera : COCINA";
    // The hand-off changes this -1 to 0 in the caller's voucher, and the ticket takes the place of
    // a report print.
    c.Destino = -1;
    Imprime(c);
    const std::string ticket = pty_.Recibido();
    EXPECT_THAT(ticket, HasSubstr("** COCINA **"));
    EXPECT_THAT(ticket, HasSubstr("MILANESA"));
    EXPECT_THAT(ticket, Not(HasSubstr("AGUA MINERAL")));
    EXPECT_THAT(Impresiones(), IsEmpty());
    EXPECT_EQ(Motor().CodigoCierre, 30);
    EXPECT_EQ(c.Destino, 0);
}

// "comandera" in lower case and with no printer name still leads to the hand-off. Without a record
// for the station, each of these types gets the message and prints nothing, yet the run closes
// with 30.
TEST_F(HaciaLaComandera, LosDemasTiposSinComanderaEnElPuesto) {
    for (const char* tc : {"PEBA", "pebr", "PE", "PEC", "FC"}) {
        SCOPED_TRACE(tc);
        Motor().CodigoCierre = 0;
        ComprobanteAImprimir c = Comprobante(tc);
        c.DestinoDefault = "comandera";
        op_.AnswerMsgBox(platform::ui::vbOK)
            .Text("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!")
            .Style(platform::ui::vbCritical);
        Imprime(c);
        EXPECT_THAT(Impresiones(), IsEmpty());
        EXPECT_EQ(Motor().CodigoCierre, 30);
    }
    EXPECT_EQ(pty_.Recibido(), "");
}

// Same order number and same printer as in the kitchen test: the type PEBA is what changes the
// heading and the lines picked.
TEST_F(HaciaLaComandera, LaBarraRecibeSusBebidas) {
    Configura();
    ComprobanteAImprimir c = Comprobante("PEBA");
    c.NroComprobante = "000100000015X";
    c.DestinoDefault = "Comandera : COCINA";
    Imprime(c);
    const std::string ticket = pty_.Recibido();
    EXPECT_THAT(ticket, HasSubstr("** BARRA **"));
    EXPECT_THAT(ticket, HasSubstr("AGUA MINERAL"));
    EXPECT_THAT(ticket, Not(HasSubstr("MILANESA")));
}

// ---- A print failing half-way ----


TEST_F(ImpresionComprobante, ElMotorFallaEnLaSegundaCopia) {
    // Each of the three copies has its own form, and the second is unreadable. Retry prints it
    // once mended, Ignore skips it and goes on to F3, and Abort stops after F1 and leaves the
    // closing code at 0.
    const struct {
        int respuesta;
        std::vector<std::string> formas;
        int cierre;
    } casos[] = {
        {platform::ui::vbRetry, {"F1.rpt", "F2.rpt", "F3.rpt"}, 30},
        {platform::ui::vbIgnore, {"F1.rpt", "F3.rpt"}, 30},
        {platform::ui::vbAbort, {"F1.rpt"}, 0},
    };
    OperadorConGancho operador(op_);
    platform::ui::OperatorGuard guardia(operador);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.respuesta);
        Motor().LimpiaImpresiones();
        Motor().CodigoCierre = 0;
        ComprobanteAImprimir c = Comprobante("FC");
        c.Copias = 3;
        // The length is given because the text ends in a NUL: 2 control bytes, 20 characters and
        // the NUL make 23. Without it the string would end before the NUL.
        voucherprint::Escribe(c.ArchivosCopia[1], std::string("\x01\x02 no es un formulario\0", 23));
        // Retry finds the form mended.
        operador.antes = [&](const std::string&, int) {
            // The form is mended before the answer is given, so the retry reads a good file. The
            // lambda holds c and caso by reference and is therefore set anew in each pass.
            if (caso.respuesta == platform::ui::vbRetry) voucherprint::Escribe(c.ArchivosCopia[1], voucherprint::Layout("F2"));
        };
        op_.AnswerMsgBox(caso.respuesta).TextContains("F2.rpt").Style(18);
        Imprime(c);
        EXPECT_EQ(Reportes(), caso.formas);
        EXPECT_EQ(Motor().CodigoCierre, caso.cierre);
    }
}

}  // namespace
