// The side bar's colour style chosen from the family INI file per user,
// computer and database, and the module's name, path and INI helpers.
#include <gmock/gmock.h>

#include "controls/commandbar/bar_fixture.h"
#include "platform/vb/error.h"

namespace bartest {
namespace {

namespace M = controls::ModUtilBrivBar;

// These tests pin how a style number is found in an INI file and turned into a bar style. Each one
// writes sections with WriteIni, sets the user and database through the environment, the command
// line or the bar itself, then asks the module directly or a new bar. INI numbers 0 to 4 become
// styles 1 to 5, so every expected style is one above the number that won. The rest covers the
// helpers below that search: context names, file paths, value reading, section scanning and the
// caption font.
class BarIniStyle : public BarTest {};

// User JUAN, computer CAJA1, database EMPRESA (from JVK_DBNAME), Linux user
// "winjuan" (the Windows-user section WINJUANStyles).
TEST_F(BarIniStyle, StyleChoiceMatrix) {
    // The style field holds the final bar style, not the INI number: Styles=3 is expected as 4.
    struct Case {
        const char* what;
        const char* ini;  // nullptr: no INI file at all
        int style;
    };
    // Two kinds of bad number act differently. 150 is only skipped, so the next section's 3 gives
    // 4. 40000 exceeds the Integer limit of 32767 and ends the search, so the 3 after it is never
    // used and WINJUANStyles with 2 gives 3.
    const Case cases[] = {
        {"no INI file: the Windows-user read gives its default 0", nullptr, 1},
        {"user section wins whatever the others hold",
         "[OTROStyles]\nStyles=4\n[JUAN_EMPRESAStyles]\nStyles=3\n[JUANStyles]\nStyles=2\n", 3},
        {"only the computer, user and database section", "[CAJA1|JUAN_EMPRESAStyles]\nStyles=0\n", 1},
        {"computer and user before user and database",
         "[JUAN_EMPRESAStyles]\nStyles=3\n[CAJA1|JUANStyles]\nStyles=2\n", 3},
        {"a value past 99 is passed over", "[JUANStyles]\nStyles=150\n[JUAN_EMPRESAStyles]\nStyles=3\n", 4},
        {"a value that is not a number counts as 0", "[JUANStyles]\nStyles=abc\n", 1},
        {"the database section", "[EMPRESA_EMPRESAStyles]\nStyles=3\n", 4},
        {"the first styles section of the file for anybody",
         "[Conexion]\nServidor=x\n[OTROStyles]\nStyles=4\n[MASStyles]\nStyles=0\n", 5},
        {"INI number 1 is the default style", "[JUANStyles]\nStyles=1\n", 2},
        {"halves round to even: 2.5 is 2", "[JUANStyles]\nStyles=2.5\n", 3},
        {"halves round to even: 3.5 is 4", "[JUANStyles]\nStyles=3.5\n", 5},
        {"sections and keys without regard to case", "[juanstyles]\nSTYLES = 3\n", 4},
        {"the Windows user's section when no other holds a number",
         "[JUANStyles]\nStyles=\n[WINJUANStyles]\nStyles=4\n", 5},
        {"an Integer overflow ends the search; the Windows user's section decides",
         "[JUANStyles]\nStyles=40000\n[JUAN_EMPRESAStyles]\nStyles=3\n[WINJUANStyles]\nStyles=2\n", 3},
        {"an empty Windows-user value goes on to UtilBrivBar_ + database",
         "[WINJUANStyles]\nStyles=\n[UtilBrivBar_EMPRESA]\nEstilo=2\n", 3},
        {"and to the default 4 without it", "[WINJUANStyles]\nStyles=\n", 5},
    };
    for (const Case& c : cases) {
        // Each case starts without the file of the case before, otherwise a case with a null ini
        // would read old sections.
        std::remove(ini_.file("ZT471ko.INI").c_str());
        if (c.ini) WriteIni(c.ini);
        // Empty arguments make the module take the user and database from the context.
        EXPECT_EQ(M::EstiloDeContexto("", ""), c.style) << c.what;
        // A new bar takes the same style.
        auto bar = NewBar();
        EXPECT_EQ(bar->Estilo(), c.style) << c.what;
    }
}

TEST_F(BarIniStyle, TheContextNamesOfTheBarChooseTheSections) {
    WriteIni("[ANAStyles]\nStyles=3\n[JUANStyles]\nStyles=2\n[PEDRO_VENTASStyles]\nStyles=0\n");
    auto bar = NewBar();
    EXPECT_EQ(bar->Estilo(), 3);
    EventLog log(*bar);
    // The name is trimmed and its style is taken at once: ANAStyles holds 3, so the bar moves from
    // 3 to 4. The section is found although the name is in lower case.
    bar->SetContextUserName(" ana ");
    EXPECT_EQ(bar->ContextUserName(), "ana");
    EXPECT_EQ(bar->Estilo(), 4);
    bar->SetContextUserName("PEDRO");
    bar->SetContextDbName("ventas");
    EXPECT_EQ(bar->Estilo(), 1);
    EXPECT_THAT(log.notices, testing::ElementsAre("ContextUserName", "ContextUserName", "ContextDbName"));
    // Theme takes the context style, whatever value is given; Estilo takes the value.
    bar->SetTheme(5);
    EXPECT_EQ(bar->Estilo(), 1);
    EXPECT_EQ(bar->Theme(), 1);
    bar->SetEstilo(5);
    EXPECT_EQ(bar->Estilo(), 5);
    // 0 and 9 both lie outside the styles 1 to 5 and end as 2, the style that INI number 1 gives.
    bar->SetEstilo(0);
    EXPECT_EQ(bar->Estilo(), 2);
    bar->SetEstilo(9);
    EXPECT_EQ(bar->Estilo(), 2);
}

// The database is looked for in a fixed order: command line, JVK_DBNAME, GDBNAME, DBNAME, then the
// word DEFAULT. A blank value counts as absent and passes the search on.
TEST_F(BarIniStyle, DatabaseAndUserOfTheContext) {
    EXPECT_EQ(M::BaseDeContexto(), "EMPRESA");
    M::FijarLineaDeComandos("@Server=(embedded);@dbname=GESTION;@Usuario=ADMIN;");
    EXPECT_EQ(M::BaseDeContexto(), "GESTION");  // ahead of JVK_DBNAME
    M::FijarLineaDeComandos("@Server=x; @DbName = \"GESTION 2\" ;");
    EXPECT_EQ(M::BaseDeContexto(), "GESTION 2");
    // Without an equals sign the key has no value, so the environment decides again.
    M::FijarLineaDeComandos("@DbName GESTION;");
    EXPECT_EQ(M::ValorDeLineaDeComandos("@dbname"), "");
    EXPECT_EQ(M::BaseDeContexto(), "EMPRESA");
    M::FijarLineaDeComandos("");
    env_.Set("JVK_DBNAME", "  ");
    env_.Set("DBNAME", "TERCERA");
    EXPECT_EQ(M::BaseDeContexto(), "TERCERA");
    // DBNAME is still set here, which proves that GDBNAME comes before it.
    env_.Set("GDBNAME", "SEGUNDA");
    EXPECT_EQ(M::BaseDeContexto(), "SEGUNDA");
    env_.Set("GDBNAME", std::nullopt);
    env_.Set("DBNAME", std::nullopt);
    EXPECT_EQ(M::BaseDeContexto(), "DEFAULT");

    EXPECT_EQ(M::UsuarioDeContexto(), "JUAN");
    env_.Set("USERNAME", "");
    EXPECT_EQ(M::UsuarioDeContexto(), "DEFAULT");

    // The style of a database named on the command line.
    WriteIni("[GESTION_GESTIONStyles]\nStyles=4\n[DEFAULT_EMPRESAStyles]\nStyles=2\n");
    EXPECT_EQ(M::EstiloDeContexto("", ""), 5);  // user and database DEFAULT: the first styles section
    env_.Set("JVK_DBNAME", "EMPRESA");
    // DEFAULT_EMPRESAStyles now matches user and database, and its 2 gives 3 although it is the
    // second section of the file.
    EXPECT_EQ(M::EstiloDeContexto("", ""), 3);
    M::FijarLineaDeComandos("@DbName=GESTION;");
    EXPECT_EQ(M::EstiloDeContexto("", ""), 5);
}

TEST_F(BarIniStyle, IniReadingAndPaths) {
    WriteIni("[KemaGestion]\nPathSistema=\nVacio=\nClave=valor\n", "zt471KO.ini");
    const std::string file = ini_.file("zt471KO.ini");
    // The path comes back with the file's spelling on disk, not the one asked for.
    EXPECT_EQ(M::RutaIni("ZT471KO.INI"), file);  // the configuration folder, any case
    EXPECT_EQ(M::RutaIni("/otro/sitio.ini"), "/otro/sitio.ini");
    EXPECT_EQ(M::RutaIni("  "), "");
    EXPECT_EQ(M::RutaIni("nuevo.ini"), ini_.file("nuevo.ini"));
    EXPECT_EQ(M::LeerIni("zt471ko.ini", "kemagestion", "CLAVE", "x"), "valor");
    // A key that is present but empty gives the default, just like a missing key or file.
    EXPECT_EQ(M::LeerIni("zt471ko.ini", "KemaGestion", "Vacio", "por defecto"), "por defecto");
    EXPECT_EQ(M::LeerIni("zt471ko.ini", "KemaGestion", "Falta", "por defecto"), "por defecto");
    EXPECT_EQ(M::LeerIni("otro.ini", "KemaGestion", "Clave", "d"), "d");

    EXPECT_EQ(M::AgregarBarra(" /srv/x "), "/srv/x/");
    // The separator added follows the kind the path already uses, and one already there is not
    // doubled.
    EXPECT_EQ(M::AgregarBarra("D:\\Sistema"), "D:\\Sistema\\");
    EXPECT_EQ(M::AgregarBarra("D:\\Sistema\\"), "D:\\Sistema\\");
    EXPECT_EQ(M::AgregarBarra(""), "");

    // Blanks and a carriage return around the brackets are accepted, but blanks inside them are
    // not, so the second header is passed over and the fourth line wins.
    WriteIni("; comment\n[Conexion]\n[ JuanSTYLES ]\n  [PedroSTYLES]  \r\n[OtroStyles]\n", "zt471KO.ini");
    EXPECT_EQ(M::PrimeraSeccionDeEstilos("zt471ko.ini"), "PedroSTYLES");
    EXPECT_EQ(M::PrimeraSeccionDeEstilos("falta.ini"), "");
    // -1 stands for no number, since 0 is a valid style number.
    EXPECT_EQ(M::NumeroDeEstilos("zt471ko.ini", ""), -1);
}

TEST_F(BarIniStyle, StyleNumbers) {
    EXPECT_EQ(M::MapearEstilo(0), 1);
    EXPECT_EQ(M::MapearEstilo(1), 2);
    EXPECT_EQ(M::MapearEstilo(4), 5);
    // Numbers outside 0 to 4 are not shifted by one but give style 2.
    EXPECT_EQ(M::MapearEstilo(5), 2);
    EXPECT_EQ(M::MapearEstilo(-1), 2);
}

TEST_F(BarIniStyle, CaptionFontFromTheIni) {
    WriteIni("[JUAN_EMPRESAFont]\nFont=DejaVu Sans\n");
    auto bar = NewBar();
    EXPECT_EQ(bar->Elements(0).caption.font.name, "DejaVu Sans");
    EXPECT_EQ(bar->Elements(18).caption.font.name, "DejaVu Sans");
    WriteIni("[JUAN_EMPRESAFont]\nFont=  \n");
    // The font is read again here, so the existing bar drops the old name; a blank value leads to
    // Segoe UI.
    bar->ActualizarBotones();
    EXPECT_EQ(bar->Elements(0).caption.font.name, "Segoe UI");
}

}  // namespace
}  // namespace bartest
