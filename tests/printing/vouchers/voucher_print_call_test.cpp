/*
 * Checks what the print call decides for a voucher before the engine prints it: form, selection,
 * order, formulas, footer, copies and destination. Most tests seed the demo database, run the
 * fixture's Prepara, which works on copies of the arguments, and compare the Entrega it returns.
 * PorTipo refills the report table so that the form chosen reveals the name looked up; the
 * accounting, company and invoice tests use the plain fixture. Footer and copy count are also
 * tested as bare functions. Answers to message boxes must be queued before the call that raises
 * them, in order of appearance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/voucher_print_call.h"
#include "printing/vouchers/voucher_print_call_fixture.h"

namespace {

using printcall::Entrega;
using printcall::Llamada;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Each;
using testing::IsEmpty;

// Branch 0001, number 00000077, letter X. The letter is also the tail of report names such as FC-X
// and matches the printer set-ups inserted with LETRA 'X'.
constexpr const char* kClave = "000100000077X";

// The order counts: tests read the list by position, with the name at 0 and the address at 1. The
// uneven blanks around the equals signs are part of the compared text.
const std::vector<std::string> kEmpresa = {
    "NombreEmpresa = 'DISTRIBUIDORA LOS ALAMOS S.R.L.'",
    "Direccion = 'AV. PELLEGRINI 2150 (2000) ROSARIO - SANTA FE Tel:0341 4217788'",
    "Localidad= 'ROSARIO'",
    "CodigoPostal= '2000'",
    "Telefono= 'Telefono:0341 4217788'",
};
// Kept apart from the five lines above because some types, such as T3, STK5 and RMC, get those
// without these two. When present they sit at positions 5 and 6.
const std::vector<std::string> kIvaYCuit = {"Condicion IVA= 'IVA:RESPONSABLE INSCRIPTO'",
                                            "CUIT= 'CUIT:30-71458236-9'"};
// An invoice without a receipt: the legend alone, undecorated.
constexpr const char* kPieSinPago = "PieDePagina = '       GRACIAS POR SU COMPRA'";

// Which company lines a voucher type gets.
enum class Lineas { Todas, SinIva, SoloParametros, Ninguna };

// Builds the expected list in the order of the call: company lines, tax lines, parameters, footer,
// closing empty entry. Todas with a footer gives 5 + 2 + 1 + 1 + 1 = 10 entries, SoloParametros
// gives two empty ones and Ninguna just the closing one.
std::vector<std::string> Formulas(Lineas l, bool pie) {
    std::vector<std::string> f;
    if (l == Lineas::Todas || l == Lineas::SinIva) f = kEmpresa;
    if (l == Lineas::Todas) f.insert(f.end(), kIvaYCuit.begin(), kIvaYCuit.end());
    if (l != Lineas::Ninguna) f.push_back("");  // the dispatcher's empty parameter list
    if (pie) f.push_back(kPieSinPago);
    f.push_back("");
    return f;
}

std::string EstacionUsuario() { return printing::ClaveEstacion(); }

// Every report name of the voucher types has a form of its own, so the form
// chosen tells the name looked up.
class PorTipo : public printcall::LlamadaImpresion {
protected:
    // The report table is emptied first, so only the names listed here lead to a form. A name left
    // out, such as RETIVA or STK5CLIENTE, comes back from the call as the bare name, which tells
    // the two outcomes apart.
    void SetUp() override {
        LlamadaImpresion::SetUp();
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'RPT_SinCache', 'SI')");
        Ejecuta("DELETE FROM TA_REPORTES");
        for (const char* n : {"FC-X", "OT-X", "OP-X", "ParteConsumoPE", "IR-OC", "COMANDA", "COMANDA_COCINA",
                              "COMANDA_BAR", "COMANDA_BAR2", "RP_MV_3ros", "RP_Liq_Com", "STK5-X", "OPG-X", "LiqOPG",
                              "RETIGAN", "CB-X", "CBCT-X", "AutOT", "FCC-X", "RMC-X", "STK5"}) {
            const std::string forma = Forma(std::string(n) + ".rpt");
            Ejecuta("INSERT INTO TA_REPORTES (NOMBRE, Archivo) VALUES ('" + std::string(n) + "', '" + forma + "')");
        }
    }

    // The report name a form was looked up by; the name itself when no lookup ran.
    std::string Nombre(const std::string& archivo) const {
        // rfind with position 0 is a starts-with test. A path outside the forms folder is returned
        // whole; inside it, folder and extension are cut, so FC-X.rpt in that folder becomes FC-X.
        // Names of four characters or fewer have no room for an extension and are left as they
        // are.
        if (archivo.rfind(formas_.path(), 0) != 0) return archivo;
        const std::string n = archivo.substr(formas_.path().size());
        return n.size() > 4 ? n.substr(0, n.size() - 4) : n;
    }
};

// One row per type and variant. The texts are compared exactly, so leading, doubled and trailing
// blanks in the expected selections matter, and so does the case of each field name.
TEST_F(PorTipo, CadaTipoEligeSuReporteSuSeleccionYSuOrden) {
    const std::string k = "'" + std::string(kClave) + "'";
    // Two station keys take part. The sales types compare the staged lines with the key of
    // ClaveEstacion, while the receipts and payment orders compare them with the session's section
    // that the fixture sets.
    const std::string usuario = "'" + EstacionUsuario() + "'";
    const std::string seccion = std::string("'") + printcall::kSeccion + "'";
    // The conditions that the no-filter flag removes for FC, OT and AutOt, leaving the type alone.
    // The flag does not act alike everywhere: PECO, LQ, cb and FCC keep their voucher number with
    // it set.
    const std::string claveVenta = "{V_MV_CPTE.IDCOMPROBANTE} = " + k +
                                   " AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = " + usuario;
    // PECO, PEBA and PEBR differ in the form they print but all select the voucher as type PE.
    const std::string pedido = "{V_MV_CPTE.IDCOMPROBANTE} = " + k + " AND {V_MV_CPTE.TC} = 'PE'";
    // A selection that is already there when the call begins. Depending on the type it is kept in
    // front and joined with AND (OT, PEBR, CBCT), left alone (PE, ZZ) or replaced (LQ, OPG, and T3
    // when filtered).
    const std::string deAntes = "{V_MV_CPTE.FECHA} >= '20240301'";
    const std::string cuenta = "{C_MV_CPTE.CUENTA}= '2001'";
    // A marker in the first order entry. A type that sets no order leaves it standing; OP and
    // AutOt put their own field there, and PE, IR, cb, CBCT and AJ blank it.
    const std::string ordenDeAntes = "+{Aux_Mv_Cpte.IDARTICULO}";

    // The type is padded to four characters in some selections ('FC  ', 'OPG ', 'cb  ') and bare
    // in others ('IR', 'PE', 'FCC'). An empty claveReporte makes Prepara pass the type itself as
    // the report key.
    const struct Caso {
        const char* tc;
        const char* claveReporte;
        int16_t sinFiltro;
        std::string seleccionDeAntes;
        std::string reporte;
        std::string seleccion;
        std::string orden;  // element 0 afterwards
        Lineas lineas;
    } casos[] = {
        {"FC", "", 0, "", "FC-X", " {V_MV_CPTE.TC} = 'FC  ' AND " + claveVenta, ordenDeAntes, Lineas::Todas},
        {"FC", "", 1, "", "FC-X", " {V_MV_CPTE.TC} = 'FC  '", ordenDeAntes, Lineas::Todas},
        {"OT", "", 0, deAntes, "OT-X", deAntes + " AND  {V_MV_CPTE.TC} = 'OT  ' AND " + claveVenta, ordenDeAntes,
         Lineas::Todas},
        {"OP", "", 0, "", "OP-X", " {V_MV_CPTE.TC} = 'OP  ' AND {V_MV_CPTE.IDCOMPROBANTE} = " + k + " ",
         "+{V_Mv_CpteInsumos.Id}", Lineas::Todas},
        {"OP", "", 1, "", "OP-X", " {V_MV_CPTE.TC} = 'OP  '", "+{V_Mv_CpteInsumos.Id}", Lineas::Todas},
        {"PE", "", 0, deAntes, "ParteConsumoPE", deAntes, "", Lineas::Todas},
        {"IR", "", 0, "", "IR-OC", " {Drelkamor.TC} = 'IR' AND {Drelkamor.IDCOMPROBANTE} = " + k + " ", "",
         Lineas::SoloParametros},
        {"IR", "", 1, "", "IR-OC", " {Drelkamor.TC} = 'IR'", "", Lineas::SoloParametros},
        {"PECO", "", 1, "", "COMANDA_COCINA", pedido, ordenDeAntes, Lineas::Todas},
        {"PEBA", "", 0, "", "COMANDA_BAR", pedido, ordenDeAntes, Lineas::Todas},
        {"PEBR", "", 0, deAntes, "COMANDA_BAR2", deAntes + " AND " + pedido, ordenDeAntes, Lineas::Todas},
        {"T3", "", 0, deAntes, "RP_MV_3ros", "({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = " + k + " )",
         ordenDeAntes, Lineas::SinIva},
        {"T3", "", 1, deAntes, "RP_MV_3ros", deAntes, ordenDeAntes, Lineas::SinIva},
        {"LQ", "", 1, deAntes, "RP_Liq_Com", "{V_MV_CPTE.IDCOMPROBANTE} = " + k + " AND {V_MV_CPTE.TC} = 'OT'",
         ordenDeAntes, Lineas::Todas},
        {"LQ", "", 0, "", "RP_Liq_Com", "{V_MV_CPTE.IDCOMPROBANTE} = " + k + " AND {V_MV_CPTE.TC} = 'OT'",
         ordenDeAntes, Lineas::Todas},
        {"STK5", "", 0, "", "STK5-X", "", ordenDeAntes, Lineas::SinIva},
        {"STK5", "STK5CLIENTE", 0, "", "STK5CLIENTE", "", ordenDeAntes, Lineas::SinIva},
        {"OPG", "LiqOPG", 0, deAntes, "OPG-X",
         "{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = " + k + " and {AUX_MV_CPTE.USUARIO} = " + seccion,
         ordenDeAntes, Lineas::Todas},
        {"OPG", "RETIVA", 0, "", "RETIVA", "{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = " + k,
         ordenDeAntes, Lineas::Todas},
        {"OPG", "LiqOPG", 1, "", "OPG-X", "{V_MV_CPTE.TC} = 'OPG '", ordenDeAntes, Lineas::Todas},
        {"PG", "LiqOPG", 0, "", "LiqOPG",
         "{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = " + seccion + " AND  {AUX_MV_CPTE.IDCOMPROBANTE} = " +
             k + " AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         ordenDeAntes, Lineas::Todas},
        {"PGFP", "LiqOPG", 1, "", "LiqOPG", "{AUX_MV_CPTE.TC} = 'PGFP' AND {AUX_MV_CPTE.USUARIO} = " + seccion,
         ordenDeAntes, Lineas::Todas},
        {"PGFP", "RETIGAN", 0, deAntes, "RETIGAN",
         "{V_MV_CPTE.TC} = 'PGFP' AND  {V_MV_CPTE.IDCOMPROBANTE} = " + k, ordenDeAntes, Lineas::Todas},
        {"cb", "", 1, "", "CB-X",
         " {AUX_MV_CPTE.TC} = 'cb  ' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = " + k +
             " AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = " + seccion,
         "", Lineas::Todas},
        {"CBCT", "", 0, deAntes, "CBCT-X",
         deAntes + " AND  {AUX_MV_CPTE.TC} = 'CBCT' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = " + k +
             " AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = " + seccion,
         "", Lineas::Todas},
        {"AutOt", "", 0, "", "AutOT", " {V_MV_CPTE.TC} = 'OT  ' AND " + claveVenta, "+{Aux_Mv_Cpte.ID}",
         Lineas::Todas},
        {"AutOt", "", 1, "", "AutOT", " {V_MV_CPTE.TC} = 'OT  '", "+{Aux_Mv_Cpte.ID}", Lineas::Todas},
        {"FCC", "", 1, cuenta, "FCC-X",
         cuenta + " AND {C_MV_CPTE.IDCOMPROBANTE} = " + k + " AND {C_MV_CPTE.TC} = 'FCC'", ordenDeAntes,
         Lineas::Todas},
        {"RMC", "", 0, "", "RMC-X", "{C_MV_CPTE.IDCOMPROBANTE} = " + k + " AND {C_MV_CPTE.TC} = 'RMC'",
         ordenDeAntes, Lineas::SinIva},
        // A stock voucher (the demo's stock adjustments): the stock form,
        // no formula at all.
        {"AJ", "", 0, "", "STK5", " {Drelkamor.TC} = 'AJ' AND {Drelkamor.IDCOMPROBANTE} = " + k + " ", "",
         Lineas::Ninguna},
        {"AJ", "", 1, "", "STK5", " {Drelkamor.TC} = 'AJ'", "", Lineas::Ninguna},
        // A type of no row keeps what came and prints its report key.
        {"ZZ", "", 0, deAntes, "ZZ", deAntes, ordenDeAntes, Lineas::Todas},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tc) + " " + caso.claveReporte + " sin filtro " + std::to_string(caso.sinFiltro));
        Llamada l{caso.tc, kClave, caso.claveReporte, caso.sinFiltro, caso.seleccionDeAntes, {ordenDeAntes}};
        const Entrega e = Prepara(l);
        ASSERT_TRUE(e.sigue);
        EXPECT_EQ(Nombre(e.c.ArchivoReporte), caso.reporte);
        EXPECT_EQ(e.c.FormulaSeleccion, caso.seleccion);
        // The caller's selection is an in-out argument, so the finished text must reach it as well
        // as the record handed over.
        EXPECT_EQ(e.seleccion, caso.seleccion) << "written back";
        ASSERT_FALSE(e.orden.empty());
        EXPECT_EQ(e.orden[0], caso.orden);
        EXPECT_EQ(e.c.CamposOrden, e.orden);
        // Of the types in this table only FC has a footer, and no receipt pays kClave, so its
        // footer is the bare legend.
        const bool pie = std::string(caso.tc) == "FC";
        EXPECT_THAT(e.c.Formulas, ElementsAreArray(Formulas(caso.lineas, pie)));
        EXPECT_EQ(e.esContable, 0);
    }
}

// Two entries go in and one empty entry comes out. Blanking only the first would leave the
// descending TC field in force.
TEST_F(PorTipo, LosRecibosRehacenSuListaDeOrden) {
    Llamada l{"CBCT", kClave};
    l.orden = {"+{Aux_Mv_Cpte.ID}", "-{Aux_Mv_Cpte.TC}"};
    const Entrega e = Prepara(l);
    EXPECT_THAT(e.orden, ElementsAre(""));
}

// Archivo2 is the form that copies after the first use for OT, as the next test shows. For the
// authorised order it is set here and must have no effect.
TEST_F(PorTipo, LaOrdenAutorizadaImprimeSuFormularioEnCadaCopia) {
    Ejecuta("UPDATE TA_REPORTES SET Archivo2 = '" + Forma("AutOT-dup.rpt") + "' WHERE NOMBRE = 'AutOT'");
    const Entrega e = Prepara({"AutOt", kClave});
    EXPECT_EQ(Nombre(e.c.ArchivoReporte), "AutOT");
    EXPECT_THAT(e.c.ArchivosCopia, Each(e.c.ArchivoReporte));
}

// The report key is recognised in lower case and with a trailing blank.
TEST_F(PorTipo, OT2CambiaElFinalDeCadaFormulario) {
    Ejecuta("UPDATE TA_REPORTES SET Archivo2 = '" + Forma("OT-X-dup.rpt") + "' WHERE NOMBRE = 'OT-X'");
    Entrega e = Prepara({"OT", kClave, "ot2 "});
    // The 2 goes in before the extension: OT-X.rpt becomes OT-X2.rpt and OT-X-dup.rpt becomes
    // OT-X-dup2.rpt. The first copy takes the main form and the other three the second file.
    EXPECT_EQ(e.c.ArchivoReporte, formas_.file("OT-X2.rpt"));
    EXPECT_THAT(e.c.ArchivosCopia, ElementsAre(formas_.file("OT-X2.rpt"), formas_.file("OT-X-dup2.rpt"),
                                               formas_.file("OT-X-dup2.rpt"), formas_.file("OT-X-dup2.rpt")));

    // A report table that cannot be read gives no form at all: the empty
    // names stay as they are.
    Ejecuta("DROP TABLE TA_REPORTES");
    // Reading the dropped table raises two message boxes, answered in this order. Abort here gives
    // up the lookup but not the call, which still hands over, unlike the abort of the electronic
    // step in the last test.
    op_.AnswerMsgBox(platform::ui::vbAbort);
    op_.AnswerMsgBox(platform::ui::vbAbort).Style(18);
    e = Prepara({"OT", kClave, "OT2"});
    EXPECT_TRUE(e.sigue);
    // Were the 2 added without a look at the name, an empty one would turn into a file name.
    EXPECT_EQ(e.c.ArchivoReporte, "");
    EXPECT_THAT(e.c.ArchivosCopia, Each(IsEmpty()));
}

TEST_F(PorTipo, UnaClaveConApostrofeQuedaEnUnSoloLiteral) {
    const std::string clave = "0001'0000077X";
    // Doubling the apostrophe shifts what follows by one place: the thirteenth character is X in
    // the plain key but 7 in the doubled one. This row gives the name FC-7 a form as well.
    Ejecuta("INSERT INTO TA_REPORTES (NOMBRE, Archivo) VALUES ('FC-7', '" + Forma("FC-7.rpt") + "')");
    Entrega e = Prepara({"FC", clave});
    EXPECT_EQ(e.c.FormulaSeleccion, " {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '0001''0000077X' AND "
                                    "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '" +
                                        EstacionUsuario() + "'");
    // The caller's selection arrives with its apostrophe already doubled and must pass through as
    // it is; only the voucher key is doubled here. Doubling the whole text would give four
    // apostrophes in O''HIGGINS.
    e = Prepara({"FCC", clave, "", 0, "{C_MV_CPTE.CUENTA}= 'O''HIGGINS'"});
    EXPECT_EQ(e.c.FormulaSeleccion, "{C_MV_CPTE.CUENTA}= 'O''HIGGINS' AND {C_MV_CPTE.IDCOMPROBANTE} = "
                                    "'0001''0000077X' AND {C_MV_CPTE.TC} = 'FCC'");
}

// The default destination of the set-up decides, compared without regard to case. Only the plain
// word Impresora sends the order to the printer; the value naming a Comandera does not.
TEST_F(PorTipo, LaComandaVaALaImpresoraSoloCuandoLaConfiguracionLoDice) {
    const struct {
        const char* destinoDefault;
        int destino;          // written back
        int destinoDelMotor;  // set on the engine
    } casos[] = {
        {"Impresora", 1, 1},
        {"impresora", 1, 1},
        {"Comandera : COCINA", 0, 0},
        {"Pantalla", 3, 0},  // the caller's code stands; the engine previews
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.destinoDefault);
        // Each round inserts its own set-up for PE, so the earlier one has to go first or two rows
        // would compete.
        Ejecuta("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'PE'");
        Ejecuta(std::string("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, "
                            "DestinoDefault) VALUES ('PE', 'X', NULL, 'COCINA|', '1', '40', '") +
                caso.destinoDefault + "')");
        // No case expects 3 on the engine, so finding 0 or 1 afterwards proves that the call wrote
        // it.
        Motor().DestinoReporte = 3;
        Llamada l{"PEC", kClave};
        // Only the Pantalla case passes 3, to show that the caller's code survives. The others
        // start from 0, so the 1 of the printer cases can only come from the call.
        l.destino = caso.destino == 3 ? 3 : 0;
        const Entrega e = Prepara(l);
        EXPECT_EQ(Nombre(e.c.ArchivoReporte), "COMANDA");
        EXPECT_EQ(e.c.FormulaSeleccion, "{V_MV_CPTE.IDCOMPROBANTE} = '" + std::string(kClave) + "' AND {V_MV_CPTE.TC} = 'PE'");
        // The voucher type is PEC, yet the printer comes from the row stored under PE.
        EXPECT_EQ(e.c.Impresora, "COCINA|") << "the set-up of the orders";
        EXPECT_EQ(e.destino, caso.destino);
        EXPECT_EQ(e.c.Destino, caso.destino);
        EXPECT_EQ(Motor().DestinoReporte, caso.destinoDelMotor);
    }
}

// ---- The accounting detour ----

using Contables = printcall::LlamadaImpresion;

// Three ways lead into the accounting detour: a type whose book belongs to the accounting system,
// a type that is accounting by itself, and a flag that is already true on entry. Each ends the
// call without handing a voucher over.
TEST_F(Contables, ImprimenSusAsientosYNadaMas) {
    const struct {
        const char* tc;
        const char* formulario;
        int16_t esContable;  // as it comes
        size_t asientos;
        const char* reporte;
    } casos[] = {
        {"AS", "", 0, 2, "Asientos"},                                         // a book of system 'Contable'
        {"as", "asientos con centro de costo", 0, 2, "AsientoCCosto"},      // any case
        {"NCPE", "", 0, 0, "Asientos"},                                       // always accounting
        {"RN", "Asientos con Centro de Costo", 0, 0, "AsientoCCosto"},
        {"FC", "", -1, 0, "Asientos"},                                        // came in true
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tc);
        // The engine's record of prints grows from call to call; without clearing it the counts of
        // one case would include those of the case before.
        Motor().LimpiaImpresiones();
        // Leaves a formula on the engine, as an earlier print might, before each call; the end of
        // the round empties the list again.
        Motor().FormulasReporte({"NOMBRE = 'de antes'"});
        Llamada l{caso.tc, "000100000015X"};
        l.formulario = caso.formulario;
        l.fechaAsiento = "28/03/2024";
        Previas(static_cast<int>(caso.asientos));
        // With no entries to print, the operator gets a notice instead, so its answer is queued
        // only for those cases.
        if (caso.asientos == 0)
            op_.AnswerMsgBox(platform::ui::vbOK)
                .Text("El comprobante no tiene asientos contables.")
                .Title("Aviso al operador");
        // PreparaComprobante is called directly because the fixture's Prepara starts with a fresh
        // Entrega whose flag is 0, and the FC case needs -1 on entry.
        Entrega e;
        e.esContable = caso.esContable;
        e.sigue = printing::PreparaComprobante(l.tc, l.clave, "0", l.tc, e.orden, e.seleccion, l.parametros, e.destino,
                                               0, l.fechaAsiento, l.formulario, e.esContable, 0, e.c);
        EXPECT_FALSE(e.sigue);
        EXPECT_EQ(e.esContable, -1);
        ASSERT_EQ(Impresiones().size(), caso.asientos);
        for (const auto& i : Impresiones()) EXPECT_EQ(i.reporte, caso.reporte);
        EXPECT_THAT(e.c.Formulas, ElementsAre("")) << "no formula list";
        EXPECT_EQ(e.c.Copias, 0) << "no printer set-up";
        // The report name is still the key passed in, which shows that the call turned away before
        // any form was looked up.
        EXPECT_EQ(e.c.ArchivoReporte, caso.tc) << "no report of the voucher";
        Motor().FormulasReporte({});
    }
}

// ---- Company data ----

using Empresa = printcall::LlamadaImpresion;

// Three calls compare the sources: a unit with its own CUIT, the same voucher under a type that
// ignores units, and a unit without a CUIT.
TEST_F(Empresa, UnaUnidadConCuitPropioDaSusDatosYSinCuitLosDeLaEmpresa) {
    Ejecuta("INSERT INTO V_TA_UnidadNegocio (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV, usaefc) VALUES "
            "('   4', 'SUCURSAL FUNES', 'ALAMOS FUNES S.A.', '30-71999888-2', '0004', 0)");
    // The unit's code is stored padded, as '   4', but the configuration keys end in the trimmed
    // code, as in CUIT-related INICIO_ACTIVIDADES_UN_4.
    for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
             {"INICIO_ACTIVIDADES_UN_4", "15/08/2019"}, {"INGRESOS_BRUTOS_UN_4", "921-004455-1"},
             {"CONDICIONIVA_UN_4", "6"}})
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor + "')");
    Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, UNEGOCIO) VALUES ('000400000010B', 'FC', "
            "'1001', 'TITO ROMERO', '20240315', '   4')");

    Entrega e = Prepara({"FC", "000400000010B"});
    EXPECT_EQ(e.c.Formulas[0], "NombreEmpresa = 'ALAMOS FUNES S.A.'");
    // The unit's condition code 6 is turned into its description; the company's own would read
    // RESPONSABLE INSCRIPTO.
    EXPECT_EQ(e.c.Formulas[5], "Condicion IVA= 'IVA:RESPONSABLE MONOTRIBUTO'");
    EXPECT_EQ(e.c.Formulas[6], "CUIT= 'CUIT:30-71999888-2'");
    EXPECT_EQ(e.c.NombreEmpresa, "ALAMOS FUNES S.A.");
    EXPECT_EQ(e.c.InicioActividades, "15/08/2019");
    EXPECT_EQ(e.c.IngresosBrutos, "921-004455-1");
    EXPECT_EQ(e.c.Formulas[1], kEmpresa[1]) << "the address is always the company's";

    // The same unit on a type that reads no unit: the company's.
    e = Prepara({"AutOt", "000400000010B"});
    EXPECT_EQ(e.c.Formulas[0], kEmpresa[0]);

    // The demo's invoice of the head office, a unit without a CUIT.
    e = Prepara({"FC", "000100004513B"});
    // Only the first seven entries, the company and tax lines, are compared; parameters, footer
    // and the closing entry follow them.
    EXPECT_THAT(std::vector<std::string>(e.c.Formulas.begin(), e.c.Formulas.begin() + 7),
                testing::ElementsAreArray([] {
                    std::vector<std::string> v = kEmpresa;
                    v.insert(v.end(), kIvaYCuit.begin(), kIvaYCuit.end());
                    return v;
                }()));
    EXPECT_EQ(e.c.IngresosBrutos, "901-245871-3");
    EXPECT_EQ(e.c.InicioActividades, "01/03/2009");
}

// Missing keys count as empty text, while the fixed parts of each line stay.
TEST_F(Empresa, ClavesQueFaltanNombreConApostrofeYCondicionSinFila) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CALLE', 'NUMERO', 'CPOSTAL', 'LOCALIDAD', 'PROVINCIA', "
            "'TELEFONO')");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'FERRETERIA D''ANGELO' WHERE CLAVE = 'NOMBRE'");
    // No condition has the code 9, so the description is empty and only the IVA: caption is left.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '9' WHERE CLAVE = 'CONDIVAEMPRESA'");
    const Entrega e = Prepara({"FC", kClave});
    // The address is street, number, postal code in brackets, locality, a dash, province and
    // telephone. With every part empty just the separators remain: '  ()  -  Tel:'. Locality and
    // postal code become a single blank instead of an empty literal.
    EXPECT_THAT(e.c.Formulas,
                ElementsAre("NombreEmpresa = 'FERRETERIA D'ANGELO'", "Direccion = '  ()  -  Tel:'", "Localidad= ' '",
                            "CodigoPostal= ' '", "Telefono= 'Telefono:'", "Condicion IVA= 'IVA:'",
                            "CUIT= 'CUIT:30-71458236-9'", "", kPieSinPago, ""));
    // The sub-reports get four of the company lines, without name, condition or CUIT. Localidad
    // starts with a blank here but not in the main list.
    EXPECT_THAT(e.c.FormulasSubreporte, ElementsAre("Direccion = '  ()  -  Tel:'", " Localidad= ' '",
                                                    "CodigoPostal= ' '", "Telefono= 'Telefono:'"));
    EXPECT_EQ(e.c.NombreEmpresa, "FERRETERIA D'ANGELO");
}

TEST_F(Empresa, UnaCondicionVaciaNoSeBusca) {
    // The company data stop at a condition that is no number; ignored, the
    // call goes on with the empty code.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = 'CONDIVAEMPRESA'");
    // One answer is queued because one box is expected: the failed conversion of the empty code.
    // Ignore resumes after it, so the lines that follow are still filled in.
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("(13)").Style(18);
    // Without the table the description could only come from a failing query.
    Ejecuta("DROP TABLE TA_CONDIVA");
    const Entrega e = Prepara({"FC", kClave});
    ASSERT_TRUE(e.sigue);
    EXPECT_EQ(e.c.Formulas[0], kEmpresa[0]);
    EXPECT_EQ(e.c.Formulas[5], "Condicion IVA= 'IVA:'");
    EXPECT_EQ(e.c.Formulas[6], kIvaYCuit[1]);
}

TEST_F(Empresa, LosTextosDeSubreporteYLosParametros) {
    Llamada l{"T3", kClave};
    // The parameters are copied one for one, the empty one in the middle included. T3 has no tax
    // lines, so the list is 5 + 4 + 1 entries long less the one parameter not given, that is 5 + 3
    // + 1 = 9.
    l.parametros = {"Prm_ImporteCpte = '1500'", "", "Anticipo = 'NO'"};
    Entrega e = Prepara(l);
    std::vector<std::string> esperadas = kEmpresa;
    esperadas.insert(esperadas.end(), {"Prm_ImporteCpte = '1500'", "", "Anticipo = 'NO'", ""});
    EXPECT_THAT(e.c.Formulas, ElementsAreArray(esperadas));
    EXPECT_THAT(e.c.FormulasSubreporte,
                ElementsAre("Direccion = 'AV. PELLEGRINI 2150 (2000) ROSARIO - SANTA FE Tel:0341 4217788'",
                            " Localidad= 'ROSARIO'", "CodigoPostal= '2000'", "Telefono= 'Telefono:0341 4217788'"));

    // A stock voucher: neither parameters nor sub-report texts.
    l.tc = "AJ";
    e = Prepara(l);
    EXPECT_THAT(e.c.Formulas, ElementsAre(""));
    // Each also accepts an empty list, so this holds whether the texts are blank or absent.
    EXPECT_THAT(e.c.FormulasSubreporte, Each(IsEmpty()));
}

// ---- The invoice footer ----

TEST(PieDeFactura, PrefijoLeyendaEImportes) {
    using ado::Currency;
    // Amounts are written with the decimal separator of the regional settings; fixing the C locale
    // makes it a point on any machine.
    const platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    const Currency cero;
    const Currency c60 = Currency::FromInt(60000), c31 = Currency::FromInt(31000), c30 = Currency::FromInt(30000);
    // The footer joins four labels and four amounts with seven blanks, and a zero amount is
    // written as nothing. With no payment those seven blanks alone precede the legend; with no
    // third label and amount, three blanks in a row stand between 31000 and VALORES.
    const struct {
        const char* que;
        std::string efectivo, tarjeta, otros, cheque;
        Currency a1, a2, a3, a4;
        std::string leyenda;
        std::string pie;
    } casos[] = {
        {"no receipt", "", "", "", "", cero, cero, cero, cero, "GRACIAS POR SU COMPRA", kPieSinPago},
        {"no receipt, no legend", "", "", "", "", cero, cero, cero, cero, " ", "PieDePagina = '       '"},
        {"paid, with legend", "EFECTIVO", "TARJETAS A COBRAR", "", "VALORES A DEPOSITAR", c60, c31, cero, c30,
         " GRACIAS POR SU COMPRA ",
         "PieDePagina = 'Su pago: EFECTIVO 60000 TARJETAS A COBRAR 31000   VALORES A DEPOSITAR 30000" +
             std::string(22, ' ') + "-> (GRACIAS POR SU COMPRA)'"},
        {"paid, no legend", "CAJA PESOS", "", "OTROS", "", Currency::FromRaw(1234500), cero,
         Currency::FromRaw(-10000), cero, "",
         "PieDePagina = 'Su pago: CAJA PESOS 123.45   OTROS -1  '"},
        {"payments that cancel", "EFECTIVO", "", "", "CHEQUE", c30, cero, cero, -c30, "GRACIAS",
         "PieDePagina = 'EFECTIVO 30000     CHEQUE -30000GRACIAS'"},
        {"labels all blank", " ", "", " ", "", c60, cero, cero, cero, "",
         "PieDePagina = '  60000" + std::string(7, ' ') + "'"},
    };
    // "Su pago: " needs a label that is not blank and payments that do not cancel out: 30000 and
    // -30000 give no prefix, nor does 60000 under blank labels. With the prefix, the trimmed
    // legend goes in brackets after 22 blanks and an arrow, or is dropped when empty; without it,
    // the legend follows directly, as in -30000GRACIAS.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        EXPECT_EQ(printing::PieDePaginaFactura(caso.efectivo, caso.a1, caso.tarjeta, caso.a2, caso.otros, caso.a3,
                                               caso.cheque, caso.a4, caso.leyenda),
                  caso.pie);
    }
}

// Currency keeps four decimals, so the raw 12345670 is 1234.567. The trailing zero is dropped and
// no thousands separator appears in either locale; the six blanks at the end are the joints of the
// empty fields.
TEST(PieDeFactura, ElImporteLlevaElSeparadorDeLaEstacion) {
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const platform::RegionalGuard regional(platform::Regional::DeLocale(locale));
        const std::string sep = std::string(locale) == "C" ? "." : ",";
        EXPECT_EQ(printing::PieDePaginaFactura("CAJA", ado::Currency::FromRaw(12345670), "", {}, "", {}, "", {}, ""),
                  "PieDePagina = 'Su pago: CAJA 1234" + sep + "567      '");
    }
}

using Factura = printcall::LlamadaImpresion;

TEST_F(Factura, ComoLaLlamaElDespachadorLlevaDiezFormulas) {
    // The demo's invoice A 0001-00001234, paid by the collection 0001-00000042.
    const Entrega e = Prepara({"FC", "000100001234A"});
    ASSERT_TRUE(e.sigue);
    std::vector<std::string> esperadas = kEmpresa;
    esperadas.insert(esperadas.end(), kIvaYCuit.begin(), kIvaYCuit.end());
    esperadas.push_back("");
    // Cash, cards and cheques of the collection fill the first, second and fourth places; the
    // third is empty, hence the three blanks after 31000.
    esperadas.push_back("PieDePagina = 'Su pago: EFECTIVO 60000 TARJETAS A COBRAR 31000   VALORES A DEPOSITAR 30000" +
                        std::string(22, ' ') + "-> (GRACIAS POR SU COMPRA)'");
    esperadas.push_back("");
    EXPECT_THAT(e.c.Formulas, ElementsAreArray(esperadas));
    EXPECT_EQ(e.c.Formulas.size(), 10u);
    // The demo's set-up of invoices A.
    EXPECT_EQ(e.c.Impresora, "HP LaserJet Oficina|");
    EXPECT_EQ(e.c.Copias, 2);
    EXPECT_EQ(e.c.DestinoDefault, "Pantalla");
    EXPECT_FALSE(e.c.EsElectronica);
}

// Same number, other types. The footer is the entry before the closing empty one, so it is read as
// size minus two. The credit note has none: 5 + 2 + 1 + 1 makes nine entries, and position 7 is
// the empty parameter.
TEST_F(Factura, LaProformaBuscaSuCobranzaYOtrosTiposNoLlevanPie) {
    const Entrega fp = Prepara({"FP", "000100001234A"});
    EXPECT_EQ(fp.c.Formulas[fp.c.Formulas.size() - 2], kPieSinPago) << "a proforma looks for a CBFP receipt";
    const Entrega nc = Prepara({"NC", "000100001234A"});
    EXPECT_EQ(nc.c.Formulas.size(), 9u);
    EXPECT_EQ(nc.c.Formulas[7], "");
}

// Each voucher type numbers on its own: a counter receipt that paid the debit
// note of the same branch, number and letter is not the invoice's payment.
TEST_F(Factura, ElPagoDeOtroTipoDelMismoNumeroNoVaAlPie) {
    // The receipt is applied to ND 000100000012A. The invoice asked for below shares everything
    // but the type, so the origin type has to be part of the match.
    Ejecuta("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
            "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
            "IDCOMPROBANTE_PRINT) VALUES ('CBCT', '000100000390X', '0001', '00000390', 'X', '1004', 'ND', "
            "'000100000012A', '0001', '00000012', 'A', 100, 'CBCT', '000100000390X')");
    // Gives that receipt a cash line of 100, an amount that could show in the footer if the
    // receipt were taken for the invoice's.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, "
            "RENGLON, CUENTA, DETALLE, [DEBE-HABER], IMPORTE) VALUES ('CBCT', '0001', '00000390', 'X', '20240402', 91, "
            "4, 2024, 1, '1.1.1.01', 'COBRANZA', 'D', 100)");
    const Entrega fc = Prepara({"FC", "000100000012A"});
    ASSERT_TRUE(fc.sigue);
    EXPECT_EQ(fc.c.Formulas[fc.c.Formulas.size() - 2], kPieSinPago);
}

// ---- Electronic copies ----

TEST_F(Factura, CopiasDeLaFacturaElectronicaYUnaCopia) {
    // Point of sale 9 has no unit: the forms stay those of the report table.
    const std::string clave = "000900000077X";
    // Three copies in the set-up, to be told apart from the counts of the electronic setting.
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault) "
            "VALUES ('FC', 'X', NULL, '', '3', '60', 'Pantalla')");
    const struct {
        const char* valor;
        // Comma and point both work as the decimal mark in either locale. Halves go to the even
        // number, so 2.5 gives 2 and 3.5 gives 4, while 2,6 gives 3. Zero, empty and non-numeric
        // values end as one copy.
        int copias;
    } casos[] = {{"0", 1}, {"2,6", 3}, {"2.5", 2}, {"3.5", 4}, {"", 1}, {"dos", 1}};
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        const platform::RegionalGuard regional(platform::Regional::DeLocale(locale));
        // The first locale's round leaves the electronic record behind; it must go so that the
        // second round also starts from a voucher that is not electronic.
        Ejecuta("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '" + clave + "'");
        Entrega e = Prepara({"FC", clave});
        EXPECT_EQ(e.c.Copias, 3) << "not electronic: the set-up's copies";
        EXPECT_FALSE(e.c.EsElectronica);
        Ejecuta("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE, CAE) VALUES "
                "('FC', '" + clave + "', 1, '20240315', '74102938475699')");
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(locale) + " \"" + caso.valor + "\"");
            Ejecuta(std::string("UPDATE TA_CONFIGURACION SET VALOR = '") + caso.valor +
                    "' WHERE CLAVE = 'copias_efactura'");
            e = Prepara({"FC", clave});
            EXPECT_TRUE(e.c.EsElectronica);
            EXPECT_EQ(e.c.Copias, caso.copias);
            Llamada una{"FC", clave};
            // The single-copy flag, true as -1, wins over the configured count, even where that is
            // 3 or 4.
            una.unaCopia = -1;
            EXPECT_EQ(Prepara(una).c.Copias, 1);
        }
    }
}

// The count is a 16-bit integer: 32767 is the largest that fits, and one more raises an error
// instead of wrapping round to a negative number.
TEST(CopiasElectronicas, MasAllaDeDieciseisBitsEsDesborde) {
    EXPECT_EQ(printing::CopiasElectronicas("32767"), 32767);
    EXPECT_THROW(printing::CopiasElectronicas("32768"), vb::Error);
}

TEST_F(Factura, UnErrorVaAlOperadorQuePuedeSeguirOAbandonar) {
    // Copies beyond 16 bits fail the electronic step.
    const std::string clave = "000900000077X";
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault) "
            "VALUES ('FC', 'X', NULL, '', '3', '60', 'Pantalla')");
    Ejecuta("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE, CAE) VALUES "
            "('FC', '" + clave + "', 1, '20240315', '74102938475699')");
    // 40000 is over the 32767 limit, so the electronic step fails on each attempt until this value
    // changes.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '40000' WHERE CLAVE = 'copias_efactura'");

    // Ignore: the step is passed over and the call goes on.
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Desbordamiento").Style(18);
    // The failed step leaves no trace: the copies stay at the set-up's 3 and the voucher is not
    // marked as electronic.
    Entrega e = Prepara({"FC", clave});
    EXPECT_TRUE(e.sigue);
    EXPECT_EQ(e.c.Copias, 3);
    EXPECT_FALSE(e.c.EsElectronica);
    // The first 24 characters are exactly the type condition; finding it shows that the selection
    // was built despite the ignored error.
    EXPECT_EQ(e.c.FormulaSeleccion.substr(0, 24), " {V_MV_CPTE.TC} = 'FC  '");
    // Retry runs the step again.
    op_.AnswerMsgBox(platform::ui::vbRetry).TextContains("Desbordamiento").Style(18);
    // The setting has not changed, so the retried step fails again and raises a second box; Ignore
    // then lets the call finish.
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Desbordamiento").Style(18);
    EXPECT_TRUE(Prepara({"FC", clave}).sigue);
    // Abort: nothing is handed over, nothing printed.
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("Desbordamiento").Style(18);
    e = Prepara({"FC", clave});
    EXPECT_FALSE(e.sigue);
    // Imprime goes through the whole preparation again, so it meets the same error and needs an
    // answer of its own.
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("Desbordamiento").Style(18);
    Imprime({"FC", clave});
    EXPECT_THAT(Impresiones(), IsEmpty());
    EXPECT_EQ(Motor().CodigoCierre, 0);
}

}  // namespace
