/*
 * Checks how a voucher finds its printer, in three stages: reading the settings row for a type,
 * letter and station, removing a redirection suffix from a printer name, and matching the
 * configured name with the installed printers. The settings tests add rows to the fixture's
 * database and read them back through one helper whose starting values reveal outputs that were
 * not written. The matching tests need no database: they script the list of installed printers and
 * drop it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/report/report_printers.h"
#include "platform/suite/system_info.h"
#include "printing/vouchers/printer_settings.h"
#include "session/config_fixture.h"
#include "support/env_guard.h"

namespace {

using platform::report::ImpresoraInstalada;
using platform::ui::vbAbort;
using platform::ui::vbIgnore;

// The starting values are ones no row here holds, so an output the routine left alone can be told
// from one it set to empty or 0.
struct Leido {
    std::string impresora = "sin leer";
    int copias = -1;
    int lineas = -1;
    std::string destino = "sin leer";
    // Goes in as the station key and may come back changed: a blank key is replaced by the one
    // actually used.
    std::string usuario;
};

class ImpresoraComprobante : public sessiontest::ConBaseDeDatos {
protected:
    // Starts from a fresh record on every call, so nothing read earlier can pass for a new result.
    Leido Lee(const std::string& tc, const std::string& letra, const std::string& usuario = "CAJA1|ana") {
        Leido l;
        l.usuario = usuario;
        printing::ObtieneImpresoraComprobante(tc, letra, l.impresora, l.copias, l.lineas, l.destino, l.usuario);
        return l;
    }
    // The arguments are SQL literals pasted as they come, so callers supply the quotes: "NULL" or
    // "'2.5'". A NULL user makes the row that serves every station. The blanks around the printer
    // and the destination are deliberate, as the tests expect both trimmed.
    void Fila(const std::string& usuario, const std::string& copias, const std::string& lineas = "'60'") {
        Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, "
                "DestinoDefault) VALUES ('ND', 'B', " + usuario + ", ' Epson FX | LPT1 ', " + copias + ", " +
                lineas + ", ' Impresora ')");
    }

    // Must stay declared before home_, whose initializer takes its path. Members are destroyed in
    // reverse order, so the guards go before the folder does.
    testsupport::TestFolder logs_;
    testsupport::EnvGuard home_{"QUENDARIL_HOME", logs_.path()};
    testsupport::EnvGuard sinLogs_{"QUENDARIL_LOGS", nullptr};
};

// The station's row over the default one; without either the printer is
// empty, no copies, and the lines and destination stay as the caller had them.
TEST_F(ImpresoraComprobante, LaFilaDelPuestoGanaALaDeTodos) {
    // Adds a station row beside the default FC A row that the database already holds. CAJA1|ana
    // must get the new one, while CAJA2|luis, with no row of its own, still gets the default.
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault) "
            "VALUES ('FC', 'A', 'CAJA1|ana', 'Laser Caja|USB001', '1', '30', 'Impresora')");
    Leido l = Lee("FC", "A");
    EXPECT_EQ(l.impresora, "Laser Caja|USB001");
    EXPECT_EQ(l.copias, 1);
    EXPECT_EQ(l.lineas, 30);
    EXPECT_EQ(l.destino, "Impresora");

    l = Lee("FC", "A", "CAJA2|luis");
    EXPECT_EQ(l.impresora, "HP LaserJet Oficina|");
    EXPECT_EQ(l.copias, 2);
    EXPECT_EQ(l.destino, "Pantalla");

    l = Lee("FC", "Z");
    EXPECT_EQ(l.impresora, "");
    EXPECT_EQ(l.copias, 0);
    EXPECT_EQ(l.lineas, -1);
    EXPECT_EQ(l.destino, "sin leer");

    // The type and the letter are quoted, not pasted.
    l = Lee("F'C", "A");
    EXPECT_EQ(l.impresora, "");
}

// A blank station key becomes this computer's name and user, given back.
TEST_F(ImpresoraComprobante, SinPuestoSeUsaElDeEsteEquipo) {
    // The row is stored under the key built here, so finding it with a blank key shows that the
    // key was completed before the lookup, not just on return.
    const auto& info = platform::suite::gInfoSistema();
    const std::string puesto = info.NombreEquipo() + "|" + info.UsuarioWindows();
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault) "
            "VALUES ('PE', 'X', '" + puesto + "', 'Comandera Barra|', '3', '', 'Comandera : BARRA')");
    const Leido l = Lee("PE", "X", "  ");
    EXPECT_EQ(l.usuario, puesto);
    EXPECT_EQ(l.impresora, "Comandera Barra|");
    EXPECT_EQ(l.copias, 3);
    // An empty line count is read as 0 and written, unlike a missing row, which leaves -1.
    EXPECT_EQ(l.lineas, 0);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Point and comma both work as
// decimal sign and outer blanks are ignored, so ' 2,7 ' gives 3. NULL, empty text and words give 0
// without an error box.
TEST_F(ImpresoraComprobante, CopiasComoNumeroRedondeadoAlPar) {
    const struct {
        const char* copias;  // SQL literal
        int esperadas;
    } casos[] = {{"NULL", 0}, {"''", 0}, {"'2'", 2}, {"'2.5'", 2}, {"'3.5'", 4}, {"' 2,7 '", 3}, {"'dos'", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.copias);
        // Leaves one ND row at a time, so the read cannot pick up the row of an earlier case.
        Ejecuta("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ND'");
        Fila("NULL", c.copias);
        const Leido l = Lee("ND", "B");
        EXPECT_EQ(l.copias, c.esperadas);
        EXPECT_EQ(l.lineas, 60);
        EXPECT_EQ(l.impresora, "Epson FX | LPT1");
        EXPECT_EQ(l.destino, "Impresora");
    }
}

// Beyond 16 bits: the error box; ignore goes on with the next value, abort
// leaves the routine.
TEST_F(ImpresoraComprobante, CopiasFueraDeRangoVanALaCajaDeError) {
    // 70000 is above 32767, the largest signed 16-bit number.
    Fila("NULL", "'70000'");
    op_.AnswerMsgBox(vbIgnore).TextContains("(6)").Style(18);
    Leido l = Lee("ND", "B");
    EXPECT_EQ(l.copias, -1) << "the failed value is not written";
    EXPECT_EQ(l.lineas, 60);
    EXPECT_EQ(l.destino, "Impresora");

    op_.AnswerMsgBox(vbAbort).TextContains("(6)");
    l = Lee("ND", "B");
    // The printer is read before the copies and so keeps its value after the abort; the lines and
    // the destination come later and are never reached. Changing the order of the reads would
    // change these results.
    EXPECT_EQ(l.impresora, "Epson FX | LPT1");
    EXPECT_EQ(l.lineas, -1);
    EXPECT_EQ(l.destino, "sin leer");
}

// Only a closing parenthesis with "redir" in it is removed, in any letter case, and the result is
// trimmed. "HP (A4) (Redir 12)" loses just its last group, while "HP (redir) (A4)" stays whole
// because its last group is not a redirection.
TEST(QuitaSufijoRedireccion, SoloElParentesisFinalConRedir) {
    const struct {
        const char* nombre;
        const char* esperado;
    } casos[] = {
        {"Laser (redirected 3)", "Laser"},   {"Laser (redireccionado 2) ", "Laser"},
        {" Laser (A4) ", "Laser (A4)"},      {"HP (A4) (Redir 12)", "HP (A4)"},
        {"HP (redir) (A4)", "HP (redir) (A4)"}, {"Laser", "Laser"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(printing::QuitaSufijoRedireccion(c.nombre), c.esperado) << c.nombre;
}

class BuscaImpresora : public testing::Test {
protected:
    // The scripted list outlives the fixture object, so it is withdrawn here. No value differs
    // from an empty list, which stands for a computer without printers.
    void TearDown() override { platform::report::FijaImpresorasInstaladas(std::nullopt); }
    static void Instala(std::vector<ImpresoraInstalada> lista) {
        platform::report::FijaImpresorasInstaladas(std::move(lista));
    }
};

TEST_F(BuscaImpresora, PorNombreOSinElSufijoDeRedireccion) {
    // The blanks around the second printer's name and port are there to be trimmed: the cases
    // expect "Laser (redirected 3)" and "TS003".
    Instala({{"EPSON FX", "LPT1", true, ""}, {" Laser (redirected 3) ", " TS003 ", false, ""}, {"Caja (A4)", "USB2", false, ""}});
    const struct {
        const char* configurada;
        bool encontrada;
        const char* instalada;
        const char* puerto;
    } casos[] = {
        // Step 3: same name, any case: name as configured, port untouched.
        {"epson fx", true, "epson fx", "antes"},
        {"Caja (A4)", true, "Caja (A4)", "antes"},
        // Step 5: the installed name and port of the printer matched.
        {"Laser", true, "Laser (redirected 3)", "TS003"},
        {"LASER (redireccionado 7)", true, "Laser (redirected 3)", "TS003"},
        {"EPSON FX (redirected 2)", true, "EPSON FX", "LPT1"},
        // "(A4)" is no redirection: not the same printer.
        {"Caja", false, "Caja", "antes"},
        {"EPSON FX (A4)", false, "EPSON FX (A4)", "antes"},
        {"Laser Gerencia", false, "Laser Gerencia", "antes"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.configurada);
        // Both start with marker values. A failed search still replaces "x" with the configured
        // name, but leaves the port at "antes".
        std::string instalada = "x", puerto = "antes";
        EXPECT_EQ(printing::BuscaImpresora(c.configurada, instalada, puerto), c.encontrada);
        EXPECT_EQ(instalada, c.instalada);
        EXPECT_EQ(puerto, c.puerto);
    }
}

// Without a configured name the answer depends only on whether the list has an entry, and the port
// is left alone both times.
TEST_F(BuscaImpresora, SinNombreBastaConQueHayaAlguna) {
    std::string instalada, puerto = "LPT1";
    Instala({{"Oficina", "", false, ""}});
    EXPECT_TRUE(printing::BuscaImpresora("", instalada, puerto));
    Instala({});
    EXPECT_FALSE(printing::BuscaImpresora("", instalada, puerto));
    EXPECT_EQ(puerto, "LPT1");
}

}  // namespace
