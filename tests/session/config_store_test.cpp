// The configuration store on the demo database: reading keys in any letter
// case, writing them, the statistics database's pair, and the cache of the
// sales programs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config_fixture.h"
#include "database/transaction_scope.h"

using namespace session;
using sessiontest::ConBaseDeDatos;

namespace {

class ConfigStoreTest : public ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) "
                "VALUES ('VENTAS', 'PUNTOVTA', '0003', 'aux pv', 0)");
    }
};

struct CasoLectura {
    const char* clave;
    const char* grupo;
    const char* valor;
    const char* aux;
};

// "DATOS" (any case) adds no group condition; any other group restricts the search.
const CasoLectura kLecturas[] = {
    {"retail", "DATOS", "NO", ""},
    {"RETAIL", "datos", "NO", ""},
    {"Retail", "Datos", "NO", ""},
    {" retail ", "DATOS", "NO", ""},
    {"puntovta", "ventas", "0003", "aux pv"},
    {"PuntoVta", "VENTAS", "0003", "aux pv"},
    {"PUNTOVTA", "Ventas", "0003", "aux pv"},
    {"puntovta", "DATOS", "0003", "aux pv"},
    {"puntovta", "COMPRAS", " ", ""},
    {"retail", "VENTAS", " ", ""},
    {"no_existe", "DATOS", " ", ""},
    {"grp_tablas", "DATOS", "", "|Quendaril|Tormiral|TormiralCAB|Tormiral_BORRADOR|"},
};

}  // namespace

TEST_F(ConfigStoreTest, CfgFindsKeysInAnyLetterCaseOfKeyAndGroupOnBothBackEnds) {
    const std::string cadenas[] = {db_.connectionString(), "Driver=SQLite3;Database=" + db_.path() + ";"};
    for (const auto& cadena : cadenas) {
        SCOPED_TRACE(cadena);
        database::LiberaInstancias();
        AbrirPrincipal(cadena);
        for (const auto& c : kLecturas) {
            SCOPED_TRACE(std::string(c.clave) + " / " + c.grupo);
            std::string aux = "previo";
            EXPECT_EQ(Cfg(c.clave, aux, c.grupo), c.valor);
            EXPECT_EQ(aux, c.aux);
        }
    }
}

TEST_F(ConfigStoreTest, CfgBeforeTheConnectionOpensGivesEmptyAndLeavesTheAuxiliaryValue) {
    database::gDBPrincipal().gOpenFlag = false;
    std::string aux = "previo";
    EXPECT_EQ(Cfg("THEME", aux, "DATOS"), "");
    EXPECT_EQ(aux, "previo");
    EXPECT_EQ(gTablaConfiguracion, "");
}

TEST_F(ConfigStoreTest, ThemeReadsOneWhenMissingOrBlankButOnlyWrittenExactly) {
    EXPECT_EQ(Cfg("THEME"), "1");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("theme"), "3");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '  ' WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("Theme"), "1");
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = NULL WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("THEME"), "1");
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("THEME"), "1");
    // With blanks around, the key finds the same row but the rule does not apply.
    EXPECT_EQ(Cfg(" THEME "), " ");
}

TEST_F(ConfigStoreTest, ApostrophesInKeysGroupsAndValuesAreLiteralText) {
    gTablaConfiguracion = "ta_configuracion";
    GrabaDfg("NOTA", ado::Value("5 o'clock"), "it's", false, "DATOS", true, false);
    EXPECT_EQ(Guardado("NOTA"), "5 o'clock");
    std::string aux;
    EXPECT_EQ(Cfg("nota", aux, "DATOS"), "5 o'clock");
    EXPECT_EQ(aux, "it's");

    EXPECT_EQ(Cfg("O'BRIEN"), " ");
    GrabaDfg("o'brien", ado::Value("x"));
    EXPECT_EQ(Guardado("O''BRIEN"), "x");
    EXPECT_EQ(Cfg("O'Brien"), "x");
    EXPECT_EQ(Cfg("retail", "D'ATOS"), " ");
    EXPECT_EQ(CfgAux("NOTA", "5 o'clock"), "it's");
    // A value that would close the literal and add a statement stays a value.
    GrabaDfg("INYECCION", ado::Value("x'; DELETE FROM TA_CONFIGURACION; --"));
    EXPECT_EQ(Cfg("INYECCION"), "x'; DELETE FROM TA_CONFIGURACION; --");
    EXPECT_EQ(Cfg("RETAIL"), "NO");
}

// A hold answers a read it already made from memory: changes made behind the
// program's back are not seen while it lives, a read it has not made yet goes
// to the database, GrabaDfg drops what it held, and the values go when the
// outermost hold ends.
TEST_F(ConfigStoreTest, HeldValuesAnswerRepeatedReadsUntilGrabaDfgOrTheOutermostHoldEnds) {
    const auto cambia = [this](const char* clave, const char* valor, const char* aux) {
        Ejecuta(std::string("UPDATE TA_CONFIGURACION SET VALOR = '") + valor + "', VALORAUX = '" + aux +
                "' WHERE CLAVE = '" + clave + "'");
    };
    std::string aux;
    {
        const ConfiguracionRetenida lote;
        EXPECT_EQ(Cfg("RETAIL", aux, "DATOS"), "NO");
        EXPECT_EQ(Cfg("PUNTOVTA", aux, "VENTAS"), "0003");
        EXPECT_EQ(Cfg("NO_EXISTE"), " ");
        cambia("RETAIL", "SI", "r");
        cambia("PUNTOVTA", "0009", "otro");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NO_EXISTE', 'ya')");
        aux = "previo";
        EXPECT_EQ(Cfg("RETAIL", aux, "DATOS"), "NO");
        EXPECT_EQ(aux, "");
        EXPECT_EQ(Cfg("PUNTOVTA", aux, "VENTAS"), "0003");
        EXPECT_EQ(aux, "aux pv");
        EXPECT_EQ(Cfg("NO_EXISTE"), " ");
        // Another statement (another group, another key) is read.
        EXPECT_EQ(Cfg("PUNTOVTA", aux, "DATOS"), "0009");
        EXPECT_EQ(aux, "otro");
        {
            const ConfiguracionRetenida dentro;
            EXPECT_EQ(Cfg("RETAIL"), "NO");
        }
        // The inner hold ending keeps the values of the outer one.
        EXPECT_EQ(Cfg("RETAIL"), "NO");
        // A write through the program drops every held value.
        GrabaDfg("THEME", ado::Value("2"));
        EXPECT_EQ(Cfg("RETAIL", aux, "DATOS"), "SI");
        EXPECT_EQ(aux, "r");
        EXPECT_EQ(Cfg("NO_EXISTE"), "ya");
        cambia("RETAIL", "NO", "");
        EXPECT_EQ(Cfg("RETAIL"), "SI");
    }
    // Without a hold every read goes to the database.
    EXPECT_EQ(Cfg("RETAIL"), "NO");
    cambia("RETAIL", "SI", "");
    EXPECT_EQ(Cfg("RETAIL"), "SI");
    EXPECT_EQ(Cfg("PUNTOVTA", aux, "VENTAS"), "0009");
    // A later hold starts empty.
    cambia("RETAIL", "NO", "");
    const ConfiguracionRetenida otra;
    EXPECT_EQ(Cfg("RETAIL"), "NO");
}

TEST_F(ConfigStoreTest, CfgAuxSelectsByKeyAloneOrByKeyAndValue) {
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MONEDAEXT', 'SI', 'DOL')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'SINAUX', 'SI', NULL)");
    EXPECT_EQ(CfgAux("monedaext", ""), "DOL");
    EXPECT_EQ(CfgAux("MonedaExt", "SI"), "DOL");
    EXPECT_EQ(CfgAux("MONEDAEXT", "NO"), " ");
    EXPECT_EQ(CfgAux("NO_EXISTE", ""), " ");
    EXPECT_EQ(CfgAux("SINAUX", ""), "");
    EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
}

TEST_F(ConfigStoreTest, GrabaDfgInsertsUpdatesKeepsAuxiliaryAndDeletes) {
    gTablaConfiguracion = "ta_configuracion";
    const long filas = Contar("TA_CONFIGURACION");

    GrabaDfg(" nuevaClave ", ado::Value(" valor uno "), " aux uno ", false, "DATOS", true, false);
    EXPECT_EQ(Contar("TA_CONFIGURACION"), filas + 1);
    EXPECT_EQ(Guardado("NUEVACLAVE", "CLAVE"), "NUEVACLAVE");
    EXPECT_EQ(Guardado("NUEVACLAVE"), "valor uno");
    EXPECT_EQ(Guardado("NUEVACLAVE", "VALORAUX"), "aux uno");
    EXPECT_EQ(Guardado("NUEVACLAVE", "GRUPO"), "DATOS");
    EXPECT_EQ(Guardado("NUEVACLAVE", "PoliticaNegocio"), "False");
    // A second Cfg sees what was written.
    EXPECT_EQ(Cfg("NuevaClave"), "valor uno");

    // The same row again; an empty auxiliary value keeps the stored one.
    GrabaDfg("NUEVACLAVE", ado::Value("valor dos"));
    EXPECT_EQ(Contar("TA_CONFIGURACION"), filas + 1);
    EXPECT_EQ(Guardado("NUEVACLAVE"), "valor dos");
    EXPECT_EQ(Guardado("NUEVACLAVE", "VALORAUX"), "aux uno");
    EXPECT_EQ(Cfg("nuevaclave"), "valor dos");

    // Without Recortar the value keeps its blanks; PoliticaNegocio is written.
    GrabaDfg("NUEVACLAVE", ado::Value(" con blancos "), " a ", true, "DATOS", false, false);
    EXPECT_EQ(Guardado("NUEVACLAVE"), " con blancos ");
    EXPECT_EQ(Guardado("NUEVACLAVE", "VALORAUX"), " a ");
    EXPECT_EQ(Guardado("NUEVACLAVE", "PoliticaNegocio"), "True");

    // A number is stored as its text.
    GrabaDfg("CFONDO", ado::Value(16774118L));
    EXPECT_EQ(Guardado("CFONDO"), "16774118");

    // Borrar deletes an existing row and inserts a missing one as usual.
    GrabaDfg("NUEVACLAVE", ado::Value("x"), "", false, "DATOS", true, true);
    EXPECT_EQ(Guardado("NUEVACLAVE"), "<sin fila>");
    EXPECT_EQ(Cfg("NUEVACLAVE"), " ");
    GrabaDfg("NUEVACLAVE", ado::Value("x"), "", false, "DATOS", true, true);
    EXPECT_EQ(Guardado("NUEVACLAVE"), "x");
}

TEST_F(ConfigStoreTest, GrabaDfgInAnotherGroupSelectsByKeyAndGroup) {
    gTablaConfiguracion = "ta_configuracion";
    GrabaDfg("PuntoVta", ado::Value("0007"), "", false, "Ventas", true, false);
    EXPECT_EQ(Guardado("PUNTOVTA"), "0007");
    EXPECT_EQ(Guardado("PUNTOVTA", "GRUPO"), "Ventas");
    EXPECT_EQ(Cfg("puntovta", "VENTAS"), "0007");
}

// ---- The statistics database ----

TEST_F(ConfigStoreTest, CfgBVAndGrabaCfgBVWorkOnTheStatisticsDatabaseByKeyAlone) {
    testsupport::TestDatabase estadisticas;
    auto& aux = database::gDBAuxiliar();
    aux.gCnn.Open(estadisticas.connectionString());
    aux.gOpenFlag = true;
    ado::Connection directa = estadisticas.Open();
    auto guardado = [&](const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM TA_CONFIGURACION WHERE CLAVE = 'GRSERVER'", directa);
        if (rs.Eof()) return std::string("<sin fila>");
        return rs("V").GetValue().AsText();
    };

    GrabaCfgBV(" grServer ", ado::Value(" srv1 "), " base1 ", false, "REMOTO", true);
    EXPECT_EQ(guardado("CLAVE"), "GRSERVER");
    EXPECT_EQ(guardado("VALOR"), "srv1");
    EXPECT_EQ(guardado("VALORAUX"), "base1");
    EXPECT_EQ(guardado("GRUPO"), "REMOTO");
    std::string valorAux;
    EXPECT_EQ(CfgBV("grserver", valorAux), "srv1");
    EXPECT_EQ(valorAux, "base1");

    // The group only goes into the row: the key alone finds it. A non-empty
    // auxiliary value is trimmed even without Recortar.
    GrabaCfgBV("GRSERVER", ado::Value(" srv2 "), " base2 ", false, "DATOS", false);
    EXPECT_EQ(guardado("VALOR"), " srv2 ");
    EXPECT_EQ(guardado("VALORAUX"), "base2");
    EXPECT_EQ(guardado("GRUPO"), "DATOS");

    // The main database is not touched; THEME missing reads "1" here too.
    EXPECT_EQ(Guardado("GRSERVER"), "<sin fila>");
    directa.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'THEME'");
    EXPECT_EQ(CfgBV("THEME", valorAux), "1");
    EXPECT_EQ(CfgBV("NO_EXISTE", valorAux), " ");
    EXPECT_EQ(valorAux, "");
    EXPECT_EQ(gCacheConfiguracion, nullptr);
}

// ---- The cache of the sales programs ----

TEST(ConfigCacheProgramsTest, OnlyTheListedSalesProgramsUseTheCache) {
    const std::string anterior = database::NombreEjecutable();
    const std::pair<const char*, bool> casos[] = {
        {"Morlesca", true},     {"morlesca", true},    {"FS_Morlesca", true}, {"FS_MorlescaH", true},
        {"MorlescaPDV", true},  {"MorlescaPDVG", true}, {"MORLESCAPDVGEP", true}, {"Yelmarosh", true},
        {"quendaril", false},   {"Gunvaldis", false},  {"Morlesca2", false},  {"", false},
    };
    for (const auto& [nombre, usa] : casos) {
        database::NombreEjecutable() = nombre;
        EXPECT_EQ(UsaCacheConfiguracion(), usa) << nombre;
    }
    database::NombreEjecutable() = anterior;
}

TEST(ConfigCacheKeyTest, KeyIsTableGroupAndKeyTrimmedAndUpperCased) {
    ReiniciaConfiguracion();
    EXPECT_EQ(ClaveCacheConfiguracion("Theme", "datos"), "TA_CONFIGURACION|DATOS|THEME");
    EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
    gTablaConfiguracion = " ta_configuracion ";
    EXPECT_EQ(ClaveCacheConfiguracion(" grServer ", " Remoto "), "TA_CONFIGURACION|REMOTO|GRSERVER");
    ReiniciaConfiguracion();
}

class ConfigCacheTest : public ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        database::NombreEjecutable() = "Morlesca";
        gTablaConfiguracion = "ta_configuracion";
    }
    static const std::array<std::string, 2>* Entrada(const std::string& clave) {
        if (!gCacheConfiguracion) return nullptr;
        auto it = gCacheConfiguracion->find("TA_CONFIGURACION|DATOS|" + clave);
        return it == gCacheConfiguracion->end() ? nullptr : &it->second;
    }
};

TEST_F(ConfigCacheTest, PreloadServesReadsUntilGrabaDfgDropsTheKey) {
    CfgCachePrecargarConfiguracion(true);
    ASSERT_NE(gCacheConfiguracion, nullptr);
    EXPECT_TRUE(gCacheConfiguracionCargada);
    EXPECT_EQ(gCacheConfiguracion->size(), static_cast<size_t>(Contar("TA_CONFIGURACION")));
    ASSERT_NE(Entrada("GRP_TABLAS"), nullptr);
    EXPECT_EQ((*Entrada("GRP_TABLAS"))[1], "|Quendaril|Tormiral|TormiralCAB|Tormiral_BORRADOR|");

    // A change behind the program's back is not seen: the cache answers.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'SI', VALORAUX = 'x' WHERE CLAVE = 'RETAIL'");
    std::string aux = "previo";
    EXPECT_EQ(Cfg("retail", aux, "DATOS"), "NO");
    EXPECT_EQ(aux, "");

    // GrabaDfg drops the key; the next Cfg reads the database and caches again.
    GrabaDfg("RETAIL", ado::Value("SI"));
    EXPECT_EQ(Entrada("RETAIL"), nullptr);
    EXPECT_EQ(Cfg("Retail", aux, "DATOS"), "SI");
    EXPECT_EQ(aux, "x");
    ASSERT_NE(Entrada("RETAIL"), nullptr);
    EXPECT_EQ((*Entrada("RETAIL"))[0], "SI");
}

TEST_F(ConfigCacheTest, PreloadAgainOnlyWhenForced) {
    CfgCachePrecargarConfiguracion(true);
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'RETAIL'");
    CfgCachePrecargarConfiguracion(false);
    EXPECT_EQ(Cfg("RETAIL"), "NO");
    CfgCachePrecargarConfiguracion(true);
    EXPECT_EQ(Cfg("RETAIL"), "SI");

    // Emptying the cache marks it as not loaded: the next preload runs.
    CfgCacheQuitar(" ", "DATOS");
    EXPECT_TRUE(gCacheConfiguracion->empty());
    EXPECT_FALSE(gCacheConfiguracionCargada);
    CfgCachePrecargarConfiguracion(false);
    EXPECT_TRUE(gCacheConfiguracionCargada);
    EXPECT_FALSE(gCacheConfiguracion->empty());
}

TEST_F(ConfigCacheTest, MissingKeysAreCachedAndBlankGroupsCountAsDatos) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'THEME'");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES (NULL, 'SINGRUPO', 'v1')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('  ', 'GRUPOBLANCO', 'v2')");
    CfgCachePrecargarConfiguracion(true);
    ASSERT_NE(Entrada("SINGRUPO"), nullptr);
    EXPECT_EQ((*Entrada("SINGRUPO"))[0], "v1");
    ASSERT_NE(Entrada("GRUPOBLANCO"), nullptr);

    EXPECT_EQ(Cfg("NO_EXISTE"), " ");
    ASSERT_NE(Entrada("NO_EXISTE"), nullptr);
    EXPECT_EQ((*Entrada("NO_EXISTE"))[0], " ");
    EXPECT_EQ(Cfg("THEME"), "1");
    ASSERT_NE(Entrada("THEME"), nullptr);
    EXPECT_EQ((*Entrada("THEME"))[0], "1");
    // Cached: a row added later is not seen.
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NO_EXISTE', 'ahora')");
    EXPECT_EQ(Cfg("no_existe"), " ");
}

TEST_F(ConfigCacheTest, ValuesOver8000BytesAreLeftOutOfThePreloadAndCachedOnFirstRead) {
    const std::string justo(8000, 'j');
    const std::string largo(8001, 'x');
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'JUSTO', '" + justo + "')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'LARGO', '" + largo + "')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'AUXLARGO', 'v', '" +
            largo + "')");
    CfgCachePrecargarConfiguracion(true);
    ASSERT_NE(Entrada("JUSTO"), nullptr);
    EXPECT_EQ((*Entrada("JUSTO"))[0], justo);
    EXPECT_EQ(Entrada("LARGO"), nullptr);
    EXPECT_EQ(Entrada("AUXLARGO"), nullptr);

    EXPECT_EQ(Cfg("LARGO"), largo);
    ASSERT_NE(Entrada("LARGO"), nullptr);
    EXPECT_EQ((*Entrada("LARGO"))[0], largo);
}

TEST_F(ConfigCacheTest, OtherProgramsNeverCreateTheCache) {
    database::NombreEjecutable() = "quendaril";
    CfgCachePrecargarConfiguracion(true);
    EXPECT_EQ(Cfg("RETAIL"), "NO");
    GrabaDfg("RETAIL", ado::Value("SI"));
    CfgCacheQuitar("RETAIL", "DATOS");
    CfgCacheQuitar("", "DATOS");
    EXPECT_EQ(gCacheConfiguracion, nullptr);
    EXPECT_FALSE(gCacheConfiguracionCargada);
    // Every Cfg is one query: a change is seen at once.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'RETAIL'");
    EXPECT_EQ(Cfg("RETAIL"), "NO");
}

// ---- Failures ----

namespace {

// Points the error logs (data folder and temporary folder) at a test folder.
class LogsEnCarpeta {
public:
    LogsEnCarpeta() {
        for (const char* v : kVariables) {
            const char* previo = std::getenv(v);
            previos_.emplace_back(v, previo ? std::optional<std::string>(previo) : std::nullopt);
            setenv(v, carpeta_.path().c_str(), 1);
        }
    }
    ~LogsEnCarpeta() {
        for (const auto& [v, previo] : previos_) {
            if (previo) setenv(v.c_str(), previo->c_str(), 1);
            else unsetenv(v.c_str());
        }
    }

private:
    static constexpr const char* kVariables[] = {"QUENDARIL_HOME", "temp", "tmp", "TEMP", "TMP"};
    testsupport::TestFolder carpeta_;
    std::vector<std::pair<std::string, std::optional<std::string>>> previos_;
};

bool TituloNombra(const platform::ui::AskedPrompt& p, const std::string& rutina) {
    return p.title.find(rutina) != std::string::npos;
}

}  // namespace

TEST_F(ConfigStoreTest, CfgGoesOnWhenAFailureIsIgnoredAndLeavesOnAnyOtherAnswer) {
    LogsEnCarpeta logs;
    Ejecuta("DROP TABLE TA_CONFIGURACION");

    // Ignore: the routine goes on to its end, so a missing THEME still reads "1".
    op_.AnswerMsgBox(platform::ui::vbIgnore);  // the failing open
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Ha ocurrido el Siguiente Error");
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Ha ocurrido el Siguiente Error");
    std::string aux = "previo";
    EXPECT_EQ(Cfg("THEME", aux, "DATOS"), "1");
    ASSERT_EQ(op_.Asked().size(), 3u);
    EXPECT_TRUE(TituloNombra(op_.Asked()[1], "Cfg"));
    EXPECT_TRUE(TituloNombra(op_.Asked()[2], "Cfg"));

    // Retry leaves Cfg (it does not run the step again): "" and ValorAux kept.
    op_.AnswerMsgBox(platform::ui::vbIgnore);
    op_.AnswerMsgBox(platform::ui::vbRetry);
    EXPECT_EQ(Cfg("THEME", aux, "DATOS"), "");
    EXPECT_EQ(aux, "previo");
    EXPECT_EQ(op_.Asked().size(), 5u);

    op_.AnswerMsgBox(platform::ui::vbIgnore);
    op_.AnswerMsgBox(platform::ui::vbAbort);
    EXPECT_EQ(CfgAux("RETAIL", ""), "");
    EXPECT_TRUE(TituloNombra(op_.Asked().back(), "CfgAux"));
}

TEST_F(ConfigStoreTest, AFailingReadAsksNothingWhileTheMainDatabaseShowsNoBoxes) {
    LogsEnCarpeta logs;
    Ejecuta("DROP TABLE TA_CONFIGURACION");
    std::string aux = "previo";
    {
        database::SinCajasAcotado sinCajas(database::gDBPrincipal());
        EXPECT_EQ(Cfg("THEME", aux, "DATOS"), "");
        EXPECT_EQ(CfgAux("RETAIL", ""), "");
    }
    EXPECT_TRUE(op_.Asked().empty());
    EXPECT_EQ(aux, "previo");
}

// A read that failed is not held: the next one asks the database again.
TEST_F(ConfigStoreTest, AFailedReadIsNotHeld) {
    LogsEnCarpeta logs;
    const ConfiguracionRetenida lote;
    Ejecuta("ALTER TABLE TA_CONFIGURACION RENAME TO TA_CONFIGURACION_APARTE");
    {
        database::SinCajasAcotado sinCajas(database::gDBPrincipal());
        EXPECT_EQ(Cfg("RETAIL"), "");
    }
    Ejecuta("ALTER TABLE TA_CONFIGURACION_APARTE RENAME TO TA_CONFIGURACION");
    EXPECT_EQ(Cfg("RETAIL"), "NO");
    EXPECT_TRUE(op_.Asked().empty());
}

TEST_F(ConfigStoreTest, CfgBVRunsTheFailingStepAgainOnRetry) {
    LogsEnCarpeta logs;
    testsupport::TestDatabase estadisticas;
    auto& aux = database::gDBAuxiliar();
    aux.gCnn.Open(estadisticas.connectionString());
    aux.gOpenFlag = true;
    estadisticas.Open().Execute("DROP TABLE TA_CONFIGURACION");

    op_.AnswerMsgBox(platform::ui::vbIgnore);  // the failing open
    op_.AnswerMsgBox(platform::ui::vbRetry);   // the same step again...
    op_.AnswerMsgBox(platform::ui::vbAbort);   // ...fails again: leave
    std::string valorAux = "previo";
    EXPECT_EQ(CfgBV("THEME", valorAux), "");
    EXPECT_EQ(valorAux, "previo");
    ASSERT_EQ(op_.Asked().size(), 3u);
    EXPECT_TRUE(TituloNombra(op_.Asked()[1], "CfgBV"));
    EXPECT_EQ(op_.Asked()[1].text, op_.Asked()[2].text);
}

TEST_F(ConfigStoreTest, AFailingWriteReportsNothingLeavesTheTableAndStillDropsTheCacheEntry) {
    database::NombreEjecutable() = "Morlesca";
    gTablaConfiguracion = "ta_configuracion";
    // A key longer than the CLAVE column: the database refuses the row.
    const std::string claveLarga(61, 'K');
    EXPECT_EQ(Cfg(claveLarga), " ");
    ASSERT_EQ(gCacheConfiguracion->count("TA_CONFIGURACION|DATOS|" + claveLarga), 1u);
    const long filas = Contar("TA_CONFIGURACION");

    GrabaDfg(claveLarga, ado::Value("x"));
    EXPECT_EQ(Contar("TA_CONFIGURACION"), filas);
    EXPECT_EQ(gCacheConfiguracion->count("TA_CONFIGURACION|DATOS|" + claveLarga), 0u);
    EXPECT_TRUE(op_.Asked().empty());
}
