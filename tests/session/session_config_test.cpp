// The session values CfgMasUsadas loads: the demo company's values, the
// derivation rules as a table of cases, the colour repair, the user's settings,
// the sales programs' decimals, and the configured IVA rates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/util/regional.h"

#include <clocale>
#include <functional>
#include <string>

#include "config_fixture.h"

using namespace session;
using sessiontest::ConBaseDeDatos;

namespace {

// Must keep its closing slash: the path of the task document is expected as this text with the
// file name directly behind it.
constexpr const char* kRuta = "/opt/quendaril/";

// Turns a flag into text, so that one column of expected strings can serve flags, numbers and
// texts alike.
std::string SiNo(bool b) { return b ? "True" : "False"; }

// The helpers only edit TA_CONFIGURACION. The globals under test are filled by CfgMasUsadas, so a
// test writes its rows first and loads afterwards.
class SessionConfigTest : public ConBaseDeDatos {
protected:
    // Empties the configuration table and stores only the given keys.
    void SoloClaves(const std::vector<std::pair<std::string, std::string>>& claves) {
        // Cleared first, so that no demo row can answer for a key that a case expects to be
        // missing.
        Ejecuta("DELETE FROM TA_CONFIGURACION");
        for (const auto& [clave, valor] : claves) Pon(clave, valor);
    }
    // Leaves exactly one row for the key whether or not it existed before; an UPDATE alone would
    // do nothing for a missing key. The old row is removed whatever its group, and the new one
    // goes into the group DATOS.
    void Pon(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                "')");
    }
};

}  // namespace

TEST_F(SessionConfigTest, LoadsTheDemoCompanysValuesWithoutWritingTheTable) {
    // Taken before the load and compared at the end. It catches rows the load adds or removes, not
    // values it changes in place.
    const long filas = Contar("TA_CONFIGURACION");
    CfgMasUsadas(kRuta);

    EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
    EXPECT_TRUE(gMostrarStockEnConsultas);
    EXPECT_EQ(gTituloClientes, "Clientes");
    EXPECT_EQ(gTituloProveedores, "Proveedores");
    EXPECT_EQ(gArchivoDocTareas, "/opt/quendaril/BVDOCTareas.bvo");
    EXPECT_FALSE(gExigeClaveConsultaLike);
    EXPECT_TRUE(gUsaConsultaLike);
    EXPECT_EQ(gCantidadDecimales, "2");
    EXPECT_FALSE(database::gConfidencialidad());
    EXPECT_TRUE(gUsaMultiplesMonedas);
    EXPECT_FALSE(gUsaFacturaProforma);
    EXPECT_FALSE(gUsaCCosto);
    EXPECT_FALSE(gUsaStockUDKG);
    // The unit is right-aligned in four characters, and the leading blanks are part of the value
    // compared.
    EXPECT_EQ(gUnidadNegocio, "   1");
    EXPECT_EQ(gClasePrecioUsuario, "12345678");
    EXPECT_EQ(gUnidadMedidaM3, "M3");
    EXPECT_EQ(gUnidadMedidaBL, "BL");
    EXPECT_EQ(gUnidadMedidaKG, "KG");
    EXPECT_EQ(gPeriodo, 2026);
    EXPECT_FALSE(gRazonSocialPorUnidad);
    EXPECT_TRUE(gValidaCodigoBarra);
    EXPECT_EQ(gColorFondo, kColorCeleste);
    EXPECT_EQ(gColorLetra, 0);
    EXPECT_FALSE(gModuloOrdenDeTrabajo);
    EXPECT_FALSE(gVModificaCPrecio);
    EXPECT_TRUE(gCModificaCPrecio);
    EXPECT_FALSE(gMaderera);
    EXPECT_EQ(gMadTiras, "TIR");
    EXPECT_EQ(gMaxDto, ado::Currency::FromInt(15));
    EXPECT_EQ(gMaxDtoProforma, ado::Currency::FromInt(10));
    EXPECT_TRUE(gPideClaveStockNeg);
    EXPECT_FALSE(gPideClaveMarkUpBase);
    EXPECT_TRUE(gPideClaveLimiteCredito);
    EXPECT_FALSE(gBloqueoActivo);
    EXPECT_FALSE(gUtilizarFechaDia);
    EXPECT_FALSE(gLoteAutomaticoIngreso);
    EXPECT_FALSE(gLoteAutomaticoIngresoOP);
    // One setting is held twice, as a number and as the text read. The two can differ: a stored RI
    // gives the number 1 and the text RI.
    EXPECT_EQ(gCondicionIVAEmpresa, 1);
    EXPECT_EQ(gCondicionIVATexto, "1");
    EXPECT_EQ(gTopDefault, "1000");
    EXPECT_EQ(Contar("TA_CONFIGURACION"), filas);
}

TEST_F(SessionConfigTest, AnEmptyConfigurationTableGivesTheDefaults) {
    Ejecuta("DELETE FROM TA_CONFIGURACION");
    CfgMasUsadas(kRuta);
    // The braces copy the flags as they stand, so the list has to be built after the load. A
    // failure here does not tell which flag was wrong.
    for (bool esSi : {gMostrarStockEnConsultas, gExigeClaveConsultaLike, gUsaConsultaLike, gUsaMultiplesMonedas,
                      gUsaFacturaProforma, gUsaCCosto, gUsaStockUDKG, gRazonSocialPorUnidad, gValidaCodigoBarra,
                      gBloqueoActivo, gUtilizarFechaDia, gLoteAutomaticoIngreso, gLoteAutomaticoIngresoOP,
                      database::gConfidencialidad()})
        EXPECT_FALSE(esSi);
    // This flag is False only for a stored NO, so a missing row turns it on, unlike the flags
    // around it.
    EXPECT_TRUE(gModuloOrdenDeTrabajo);
    // These flags need a value that is neither blank nor NO, so a missing row leaves them off.
    for (bool noNo : {gVModificaCPrecio, gCModificaCPrecio, gMaderera, gPideClaveStockNeg, gPideClaveMarkUpBase,
                      gPideClaveLimiteCredito})
        EXPECT_FALSE(noNo);
    EXPECT_EQ(gTopDefault, "1000");
    EXPECT_EQ(gPeriodo, 0);
    EXPECT_EQ(gTituloClientes, "");
    // A value kept as read gives one blank when its row is missing; a trimmed one, such as the
    // title above, gives an empty text.
    EXPECT_EQ(gCantidadDecimales, " ");
    EXPECT_EQ(gCondicionIVATexto, " ");
    EXPECT_EQ(gCondicionIVAEmpresa, 1);
}

namespace {

// One stored value and what a global must hold after loading it. A null value means that no row
// exists, which is a different case from a row holding an empty text.
struct CasoDerivacion {
    const char* clave;
    const char* valor;  // nullptr: no row
    // Called after the load. The lambdas capture nothing and read the global at that moment, so
    // the table can be built before any value is loaded.
    std::function<std::string()> leer;
    const char* esperado;
};

// Built once, on the first call. Rows with the same key walk one rule through its edges:
// TOP_DEFAULT keeps " 500" with its blank but turns three blanks into 1000, and MADERERA takes X
// as True because only blank and NO mean False. For PERIODO, 12.5 goes down to 12 and 13.5 up to
// 14, since both 12 and 14 are even.
const std::vector<CasoDerivacion>& CasosDerivacion() {
    static const std::vector<CasoDerivacion> casos = {
        // is SI: trimmed, any case
        {"MOSTRARSTOCKENCONSULTAS", "si", [] { return SiNo(gMostrarStockEnConsultas); }, "True"},
        {"MOSTRARSTOCKENCONSULTAS", " SI", [] { return SiNo(gMostrarStockEnConsultas); }, "True"},
        {"MOSTRARSTOCKENCONSULTAS", "SI ", [] { return SiNo(gMostrarStockEnConsultas); }, "True"},
        {"MOSTRARSTOCKENCONSULTAS", "S", [] { return SiNo(gMostrarStockEnConsultas); }, "False"},
        {"MOSTRARSTOCKENCONSULTAS", nullptr, [] { return SiNo(gMostrarStockEnConsultas); }, "False"},
        {"SS_CONFIDENCIALIDAD", "Si", [] { return SiNo(database::gConfidencialidad()); }, "True"},
        {"UTILIZARFECHADIA", "SI", [] { return SiNo(gUtilizarFechaDia); }, "True"},
        {"ASIGNACIONAUTOMATICADELOTEINGOP", "si", [] { return SiNo(gLoteAutomaticoIngresoOP); }, "True"},
        {"RAZONSOCIALPORUNEG", " SI", [] { return SiNo(gRazonSocialPorUnidad); }, "True"},
        {"RAZONSOCIALPORUNEG", "no", [] { return SiNo(gRazonSocialPorUnidad); }, "False"},
        {"VALIDACODIGOBARRA", " si ", [] { return SiNo(gValidaCodigoBarra); }, "True"},
        {"VALIDACODIGOBARRA", "", [] { return SiNo(gValidaCodigoBarra); }, "False"},
        {"VALIDACODIGOBARRA", nullptr, [] { return SiNo(gValidaCodigoBarra); }, "False"},
        // not blank, not NO: "NO" trimmed and in any letter case
        {"MADERERA", "NO", [] { return SiNo(gMaderera); }, "False"},
        {"MADERERA", "no", [] { return SiNo(gMaderera); }, "False"},
        {"MADERERA", "", [] { return SiNo(gMaderera); }, "False"},
        {"MADERERA", "   ", [] { return SiNo(gMaderera); }, "False"},
        {"MADERERA", "no ", [] { return SiNo(gMaderera); }, "False"},
        {"MADERERA", " NO ", [] { return SiNo(gMaderera); }, "False"},
        {"MADERERA", "X", [] { return SiNo(gMaderera); }, "True"},
        {"MADERERA", nullptr, [] { return SiNo(gMaderera); }, "False"},
        {"PIDECLAVE_MARKUPBASE", "SI", [] { return SiNo(gPideClaveMarkUpBase); }, "True"},
        // not NO: trimmed, a missing key gives True
        {"MODULOORDENDETRABAJO", nullptr, [] { return SiNo(gModuloOrdenDeTrabajo); }, "True"},
        {"MODULOORDENDETRABAJO", " no ", [] { return SiNo(gModuloOrdenDeTrabajo); }, "False"},
        {"MODULOORDENDETRABAJO", "SI", [] { return SiNo(gModuloOrdenDeTrabajo); }, "True"},
        // trimmed and as read
        {"TITULOCLIENTES", "  Socios  ", [] { return gTituloClientes; }, "Socios"},
        {"TITULOCLIENTES", nullptr, [] { return gTituloClientes; }, ""},
        {"MAD_ML_M2", " 2.5 ", [] { return gMadMLM2; }, "2.5"},
        {"CUENTACTRODIST", " 1.1.01 ", [] { return gCuentaCtroDist; }, "1.1.01"},
        {"CANTIDADDECIMALES", " 3 ", [] { return gCantidadDecimales; }, " 3 "},
        {"CANTIDADDECIMALES", nullptr, [] { return gCantidadDecimales; }, " "},
        {"TOP_DEFAULT", " 500", [] { return gTopDefault; }, " 500"},
        {"TOP_DEFAULT", "   ", [] { return gTopDefault; }, "1000"},
        // number: the leading number, halves to the even whole number
        {"PERIODO", "2025", [] { return std::to_string(gPeriodo); }, "2025"},
        {"PERIODO", "12.5", [] { return std::to_string(gPeriodo); }, "12"},
        {"PERIODO", "13.5", [] { return std::to_string(gPeriodo); }, "14"},
        {"PERIODO", " 7 meses", [] { return std::to_string(gPeriodo); }, "7"},
        {"PERIODO", "abc", [] { return std::to_string(gPeriodo); }, "0"},
        {"PERIODO", nullptr, [] { return std::to_string(gPeriodo); }, "0"},
        // currency of the trimmed value
        {"MAXDTO", " 12.25 ", [] { return gMaxDto.ToString(); }, "12.25"},
        {"MAXDTOPROFORMA", "7.5", [] { return gMaxDtoProforma.ToString(); }, "7.5"},
        // the IVA condition: a number, then the unit's condition, never 0
        {"CONDIVAEMPRESA", "4", [] { return std::to_string(gCondicionIVAEmpresa); }, "4"},
        {"CONDIVAEMPRESA", "0", [] { return std::to_string(gCondicionIVAEmpresa); }, "1"},
        {"CONDIVAEMPRESA", nullptr, [] { return std::to_string(gCondicionIVAEmpresa); }, "1"},
        {"CONDIVAEMPRESA", "RI", [] { return std::to_string(gCondicionIVAEmpresa) + " " + gCondicionIVATexto; },
         "1 RI"},
    };
    return casos;
}

}  // namespace

TEST_F(SessionConfigTest, DerivationRulesOfEachKind) {
    for (const auto& c : CasosDerivacion()) {
        // The null check comes before the std::string is built, because constructing one from a
        // null pointer is undefined.
        SCOPED_TRACE(std::string(c.clave) + " = " + (c.valor ? "'" + std::string(c.valor) + "'" : "(sin fila)"));
        // The order counts: the main connection is opened again after the instances are released,
        // and the case's row is in place before the load reads it.
        database::LiberaInstancias();
        Reiniciar();
        AbrirPrincipal(db_.connectionString());
        // With an empty list this only clears the table, so a case without a value finds no row at
        // all.
        SoloClaves({});
        if (c.valor) Pon(c.clave, c.valor);
        CfgMasUsadas(kRuta);
        EXPECT_EQ(c.leer(), c.esperado);
    }
}

TEST_F(SessionConfigTest, ColourRepair) {
    // Memory and table are expected separately, because the repair can change one and not the
    // other. With 0 and 255 the background in memory becomes kColorCrema while the table still
    // holds 0. With 255 and 255 the table gets 16774118 and 0, yet memory keeps 255 as the letter
    // colour until the next load.
    struct Caso {
        const char* fondo;
        const char* letra;
        int32_t fondoEsperado;
        int32_t letraEsperada;
        const char* fondoGuardado;
        const char* letraGuardada;
    };
    const Caso casos[] = {
        // Equal colours: the table gets light blue and 0; the fore colour read stays for this run.
        {"0", "0", kColorCeleste, 0, "16774118", "0"},
        {"255", "255", kColorCeleste, 255, "16774118", "0"},
        // Different colours: memory only.
        {"0", "255", kColorCrema, 255, "0", "255"},
        {"16776960", "0", kColorCeleste, 0, "16776960", "0"},
        {"12632256", "8388608", 12632256, 8388608, "12632256", "8388608"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fondo) + " / " + c.letra);
        Reiniciar();
        // Both keys are written in each round, so a repair saved by the case before cannot leak
        // into this one.
        Pon("CFONDO", c.fondo);
        Pon("CLETRA", c.letra);
        CfgMasUsadas(kRuta);
        EXPECT_EQ(gColorFondo, c.fondoEsperado);
        EXPECT_EQ(gColorLetra, c.letraEsperada);
        EXPECT_EQ(Guardado("CFONDO"), c.fondoGuardado);
        EXPECT_EQ(Guardado("CLETRA"), c.letraGuardada);
    }
}

TEST_F(SessionConfigTest, UserSettingsFromTaUsuarios) {
    // A NULL unit leaves the company's unit in force. In the price classes the comma goes and the
    // outer blanks are trimmed, but the inner blank stays, so " 1, 2 " becomes "1 2".
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, UNegocio, verproforma, CLASEPUSA) "
            "VALUES ('SINUNIDAD', 'zt471ko', NULL, 1, ' 1, 2 ')");
    // The user's own unit replaces the company's, and NULL price classes read as an empty text.
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, UNegocio, verproforma, CLASEPUSA) "
            "VALUES ('SUCURSAL', 'zt471ko', '   2', 0, NULL)");
    // The doubled apostrophe is SQL's way of storing a single one. The case below sets the name as
    // O'NEIL, so the load has to quote it correctly to find this row.
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, UNegocio, verproforma, CLASEPUSA) "
            "VALUES ('O''NEIL', 'zt471ko', '   3', 0, '4')");
    Pon("USAFACTURAPROFORMA", "SI");

    struct Caso {
        const char* usuario;
        const char* unidad;
        bool proforma;
        const char* clase;
    };
    const Caso casos[] = {
        {"ADMIN", "   1", true, "12345678"},
        {"VENDEDOR", "   1", false, "12"},
        {"SINUNIDAD", "   1", true, "1 2"},
        {"SUCURSAL", "   2", false, ""},
        {"O'NEIL", "   3", false, "4"},
        {"NADIE", "   1", true, ""},  // no row: the values stay as they were
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Without the reset NADIE, who has no row, would keep the unit and price class of the user
        // before. The name is set after it and before the load, which uses it to pick the row.
        Reiniciar();
        database::gUsuarioSistema() = c.usuario;
        CfgMasUsadas(kRuta);
        EXPECT_EQ(gUnidadNegocio, c.unidad);
        EXPECT_EQ(gUsaFacturaProforma, c.proforma);
        EXPECT_EQ(gClasePrecioUsuario, c.clase);
    }

    // The user's proforma setting only counts when the company uses proformas.
    Reiniciar();
    Pon("USAFACTURAPROFORMA", "NO");
    database::gUsuarioSistema() = "ADMIN";
    CfgMasUsadas(kRuta);
    EXPECT_FALSE(gUsaFacturaProforma);
}

TEST_F(SessionConfigTest, SalesProgramsTakeTheirOwnDecimals) {
    struct Caso {
        const char* programa;
        const char* ventas;  // nullptr: no row
        const char* esperado;
    };
    // The general setting is 4 throughout. A listed sales program uses its own value unless that
    // is missing or 0, and " 1 " keeps its blanks. quendaril ignores the sales value, and
    // MorlescaPDVG shows that the whole program name must match, not just its beginning.
    const Caso casos[] = {
        {"Morlesca", "2", "2"},   {"Morlesca", "0", "4"},   {"Morlesca", nullptr, "4"},
        {"GUNVALDIS", "3", "3"},  {"Barnivet", " 1 ", " 1 "}, {"quendaril", "2", "4"},
        {"MorlescaPDVG", "2", "4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " / " + (c.ventas ? c.ventas : "(sin fila)"));
        Reiniciar();
        database::NombreEjecutable() = c.programa;
        Pon("CANTIDADDECIMALES", "4");
        // Pon replaces the row only when the case has a value. Without this delete, the case with
        // no row would find the one left by the case before and no longer test a missing key.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CANTIDADDECIMALESVENTAS'");
        if (c.ventas) Pon("CANTIDADDECIMALESVENTAS", c.ventas);
        CfgMasUsadas(kRuta);
        EXPECT_EQ(gCantidadDecimales, c.esperado);
    }
}

TEST_F(SessionConfigTest, SalesProgramsPreloadTheCacheAtStartUp) {
    database::NombreEjecutable() = "Yelmarosh";
    CfgMasUsadas(kRuta);
    // Fatal on failure, because the cache is dereferenced below.
    ASSERT_NE(gCacheConfiguracion, nullptr);
    EXPECT_TRUE(gCacheConfiguracionCargada);
    // A cache entry is found under table, group and key joined by bars, with the table name in
    // capitals here.
    EXPECT_EQ(gCacheConfiguracion->count("TA_CONFIGURACION|DATOS|RETAIL"), 1u);
}

TEST_F(SessionConfigTest, EsAlicuotaIVAMatchesAnyOfTheFiveRateKeys) {
    // Demo rates: PIVA 21, PIVAREC 10.5, PIVADIF 10.5, PIVADIF1 27, PIVADIF2 2.5.
    const std::pair<float, bool> casos[] = {{21.0f, true}, {10.5f, true}, {27.0f, true}, {2.5f, true},
                                            {5.0f, false}, {0.0f, false}, {21.5f, false}};
    for (const auto& [tasa, esperado] : casos) EXPECT_EQ(EsAlicuotaIVA(tasa), esperado) << tasa;

    // Only the last of the five keys keeps a rate, so a match on 21 proves that it is consulted.
    // No load runs in between: the answer must follow the table as it stands now, which is why
    // 10.5 stops matching.
    for (const char* clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1"}) Pon(clave, "0");
    Pon("PIVADIF2", "21");
    EXPECT_TRUE(EsAlicuotaIVA(21.0f));
    EXPECT_FALSE(EsAlicuotaIVA(10.5f));
}

// The rows are written once, and each round must read the same numbers from them, with either a
// decimal point or a decimal comma in the text.
TEST_F(SessionConfigTest, NumbersReadTheSameInTheCAndArgentineLocales) {
    Pon("PERIODO", "12.5");
    Pon("MAXDTO", "12,25");
    Pon("MAXDTOPROFORMA", "7.5");
    // The fraction must be rounded away, giving 16774118 and with it kColorCeleste.
    Pon("CFONDO", "16774118.4");
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        SCOPED_TRACE(locale);
        // setlocale returns null when the machine lacks the locale, so this test needs es_AR.UTF-8
        // installed. The C library's locale and the platform's regional settings are separate, and
        // both are switched.
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        platform::RegionalGuard estacion(std::string(locale) == "C" ? platform::Regional::C() : platform::Regional::EsAR());
        Reiniciar();
        CfgMasUsadas(kRuta);
        EXPECT_EQ(gPeriodo, 12);
        // The raw amount counts ten-thousandths: 12.25 times 10000 is 122500.
        EXPECT_EQ(gMaxDto, ado::Currency::FromRaw(122500));
        EXPECT_EQ(gMaxDtoProforma, ado::Currency::FromRaw(75000));
        EXPECT_EQ(gColorFondo, kColorCeleste);
        EXPECT_TRUE(EsAlicuotaIVA(10.5f));
        EXPECT_TRUE(EsAlicuotaIVA(2.5f));
        // The locale belongs to the whole process and no guard restores it, so it is put back by
        // hand for the tests that follow.
        std::setlocale(LC_ALL, "C");
    }
}
