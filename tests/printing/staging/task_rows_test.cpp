// The task rows of a staged voucher: the demo work order, the title by type,
// the task time and its hiding on work orders, the rich-text row of an
// additional description, and a filtered task's diary. On the embedded back
// end and through the SQLite ODBC driver, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/staging/staged_rows.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stages one voucher at a time with Uno and compares the task rows it leaves, read back through
// Filas as columns joined by '|'. Tests that don't use the demo work order first write what the
// staging will read: a header with Cabecera, task lines with Tarea, diary entries with Diario.
// Those writes, and the settings made with PonCfg, have to come before Uno, which works from what
// is stored when it runs.
class FilasDeTareas : public stagingtest::ConComprobantes {
protected:
    // Texts go between quotes as they come, so an apostrophe in desc must arrive doubled;
    // adicional is pasted bare, which lets it be NULL or a quoted literal. Horas takes minutes: 90
    // is staged as 01:30. Rate and total are fixed, so a 60-minute line still expects 1500.00: the
    // staged total is the stored one, not rate times hours.
    void Tarea(const std::string& tc, const std::string& cpte, int sec, const std::string& tarea,
               const std::string& desc, const std::string& minutos, const std::string& adicional = "NULL") {
        Ejecuta("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, SECUENCIA, Descripcion, Horas, "
                "ValorHora, Total, valorHora_S_Iva, descripcionadicional) VALUES ('" + tc + "', '" + cpte + "', 0, '" +
                tarea + "', " + std::to_string(sec) + ", '" + desc + "', " + minutos + ", 1000, 1500, 826.45, " +
                adicional + ")");
    }
    // obs and minutos are pasted bare so that either can be NULL; an obs with text must bring its
    // own quotes.
    void Diario(const std::string& cpte, const std::string& tarea, const std::string& desc, const std::string& obs,
                const std::string& minutos) {
        Ejecuta("INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, Descripcion, Observaciones, "
                "Minutos) VALUES ('OT', '" + cpte + "', 0, '" + tarea + "', '" + desc + "', " + obs + ", " + minutos +
                ")");
    }
    // Tipo must stay first: the demo test cuts the six characters of "Tipo, " with substr(6) to
    // put Seccion in behind it.
    static constexpr const char* kTA = "Tipo, Columna1, Columna2, Columna3, Columna4, Columna5, Columna6, Columna7";
};

TEST_P(FilasDeTareas, LaOrdenDeTrabajoDeLaDemo) {
    ASSERT_TRUE(Uno("OT", "000100000042X"));
    // The second EMBO row holds the additional description, with zeros where the line above it has
    // its time and amounts.
    EXPECT_THAT(
        Filas("000100000042X", "Tipo, Seccion, " + std::string(kTA).substr(6), " AND Tipo IN ('M', 'TA')"),
        ElementsAre("M|Detalles de Tareas a Realizar|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                    "TA|<null>|ARMA|ARMADO DE KITS| |01:30|" + Dec("4800.00|7200.00|3966.94"),
                    "TA|<null>|EMBO|EMBOLSADO| |00:45|" + Dec("3600.00|2700.00|2975.21"),
                    "TA|<null>|EMBO|{\\rtf1\\ansi\\deff0 Bolsas de 20 kg rotuladas con el lote; camion del cliente a "
                    "las 14 hs.\\par}||0|0|0|0",
                    "M|Otros Conceptos - Observaciones - Comentarios|<null>|<null>|<null>|<null>|<null>|<null>|<null>"));
    // The task section follows the header row and comes before the other concepts.
    const std::vector<std::string> tipos = Filas("000100000042X", "Tipo");
    ASSERT_FALSE(tipos.empty());
    EXPECT_EQ(tipos.front(), "");
    EXPECT_EQ(tipos.back(), "OC");
}

TEST_P(FilasDeTareas, TituloYHorasPorTipo) {
    struct Caso {
        const char* nombre;
        std::string tc, separador, ocultar;
        std::string titulo, horas;
    };
    // PR and OT announce tasks to do, FC and RM tasks done, and the type matches in either letter
    // case. For 90 minutes ':' gives 01:30 while '.' switches to decimal hours, 1.50, with a point
    // in every environment. Hiding turns the hours of an OT into six blanks, not null, and leaves
    // an RM alone.
    const std::vector<Caso> casos = {
        {"presupuesto", "PR", ":", "NO", "Detalles de Tareas a Realizar", "01:30"},
        {"orden de trabajo en minusculas", "ot", "", "NO", "Detalles de Tareas a Realizar", "01:30"},
        {"horas con decimales", "FC", ".", "NO", "Detalles de Tareas Realizadas", "1.50"},
        {"orden que oculta sus horas", "OT", ":", "SI", "Detalles de Tareas a Realizar", "      "},
        {"ocultar no toca otros tipos", "RM", ":", "si", "Detalles de Tareas Realizadas", "01:30"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonCfg("SeparadorHora", c.separador);
        PonCfg("NoMostrarImportesEnOT", c.ocultar);
        // A number per case keeps the rows apart. The counter must stay one digit for the number
        // to keep its thirteen characters, so ten cases at most.
        const std::string cpte = "00027777000" + std::to_string(n++) + "A";
        Cabecera(c.tc, cpte);
        Tarea(c.tc, cpte, 1, "ARMA", "Armado", "90");
        ASSERT_TRUE(Uno(c.tc, cpte));
        EXPECT_THAT(Filas(cpte, "Seccion", " AND Tipo = 'M'"), ElementsAre(c.titulo));
        // The amounts stay when the hours are hidden.
        EXPECT_THAT(Filas(cpte, kTA, " AND Tipo = 'TA'"),
                    ElementsAre("TA|ARMA|Armado| |" + c.horas + "|" + Dec("1000.00|1500.00|826.45")));
    }
}

TEST_P(FilasDeTareas, LaDescripcionEnTextoRicoVaEnUnaSegundaFila) {
    struct Caso {
        const char* nombre;
        std::string adicional;  // as stored
        std::vector<std::string> filas;  // Columna1, Columna2, Columna4 .. Columna7 of the 'TA' rows
    };
    const std::string linea = "T1|Revision de O'Brien|01:00|" + Dec("1000.00|1500.00|826.45");
    // A second row needs {\rtf1\ansi or {\rtf1\fbidis somewhere in the text, in either letter
    // case; {\rtf1 alone isn't enough. Escaped vowels come out unaccented, \f3 as o and \E1 as a,
    // while outer blanks stay.
    const std::vector<Caso> casos = {
        {"sin descripcion adicional", "", {linea}},
        {"texto llano", "Cambiar el burlete", {linea}},
        {"cabecera en mayusculas, blancos y vocales escapadas", "  {\\RTF1\\ANSI Cami\\f3n y m\\E1s\\par}  ",
         {linea, "T1|  {\\RTF1\\ANSI Camion y mas\\par}  |0|0|0|0"}},
        {"cabecera bidireccional", "{\\rtf1\\fbidis Se dej\\f3 en lo de D'Angelo}",
         {linea, "T1|{\\rtf1\\fbidis Se dejo en lo de D'Angelo}|0|0|0|0"}},
        {"cabecera dentro del texto", "Ver: {\\rtf1\\ansi nota}", {linea, "T1|Ver: {\\rtf1\\ansi nota}|0|0|0|0"}},
        {"cabecera cortada", "{\\rtf1 texto}", {linea}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string cpte = "00026666000" + std::to_string(n++) + "B";
        Cabecera("FC", cpte);
        std::string adicional;
        // Doubles each apostrophe for the SQL literal, so D'Angelo is stored as written.
        for (char ch : c.adicional) adicional += ch == '\'' ? std::string("''") : std::string(1, ch);
        Tarea("FC", cpte, 1, "T1", "Revision de O''Brien", "60", c.adicional.empty() ? "NULL" : "'" + adicional + "'");
        ASSERT_TRUE(Uno("FC", cpte));
        EXPECT_EQ(Filas(cpte, "Columna1, Columna2, Columna4, Columna5, Columna6, Columna7", " AND Tipo = 'TA'"),
                  c.filas);
        if (c.filas.size() == 2)
            EXPECT_THAT(Filas(cpte, "Columna3", " AND Tipo = 'TA'"), ElementsAre(" ", ""));
    }
}

// A header alone stages no heading either: once the Tipo condition leaves out the header row,
// nothing remains.
TEST_P(FilasDeTareas, SinLineasNiFiltroNoHaySeccion) {
    Cabecera("OT", "000255550001X");
    ASSERT_TRUE(Uno("OT", "000255550001X"));
    EXPECT_THAT(Filas("000255550001X", "Tipo", " AND Tipo <> ''"), IsEmpty());
}

TEST_P(FilasDeTareas, ConFiltroSoloEsaTareaOSuDiario) {
    const std::string cpte = "000244440001X";
    Cabecera("OT", cpte);
    Tarea("OT", cpte, 1, "ARMA", "Armado", "30");
    Tarea("OT", cpte, 2, "EMBO", "Embolsado", "45");
    // ARMA has both a line and a diary entry, MONT has entries but no line: the line wins when
    // there is one, and the diary stands in when there isn't.
    Diario(cpte, "ARMA", "No se usa: la tarea tiene linea", "NULL", "5");
    Diario(cpte, "MONT", "Replanteo", "NULL", "120");
    Diario(cpte, "MONT", "Perforaciones", "'   '", "15");
    Diario(cpte, "MONT", "Montaje", "'Quedan dos estantes'", "210");
    Diario(cpte, "MONT", " Ajustes ", "'En lo de D''Angelo'", "30");
    Diario(cpte, "MONT", "Cierre", "'Firma O''Connor'", "0");
    Diario(cpte, "MONT", "Sin minutos", "NULL", "NULL");
    Diario(cpte, "REVI", "De otra tarea", "NULL", "60");

    ASSERT_TRUE(Uno("OT", cpte, "ARMA"));
    EXPECT_THAT(Filas(cpte, "Tipo, Seccion, Columna1, Columna2", " AND Tipo <> '3'"),
                ElementsAre("M|Detalles de Tareas a Realizar|<null>|<null>", "TA|<null>|ARMA|Armado"));

    // Each entry keeps its own observations, apostrophes included.
    ASSERT_TRUE(Uno("OT", cpte, "MONT"));
    EXPECT_THAT(Filas(cpte, "Tipo, Seccion", " AND Tipo = 'M'"), ElementsAre("M|Detalles de Tareas a Realizar"));
    // Null or blank observations leave the description as plain text; others are joined to it as
    // rich text in the same row, with the description trimmed, so " Ajustes " loses its blanks.
    // Minutes become hours, 210 as 03:30 and NULL as 00:00, and the amounts are 0.
    EXPECT_THAT(Filas(cpte, kTA, " AND Tipo = 'TA'"),
                ElementsAre("TA|MONT|Replanteo| |02:00|0|0|0", "TA|MONT|Perforaciones| |00:15|0|0|0",
                            "TA|MONT|{\\rtf1\\ansi Montaje\r\n Quedan dos estantes| |03:30|0|0|0",
                            "TA|MONT|{\\rtf1\\ansi Ajustes\r\n En lo de D'Angelo| |00:30|0|0|0",
                            "TA|MONT|{\\rtf1\\ansi Cierre\r\n Firma O'Connor| |00:00|0|0|0",
                            "TA|MONT|Sin minutos| |00:00|0|0|0"));

    // A task without line nor diary: the heading alone; FC gets the other title.
    Cabecera("FC", "000244440002A");
    ASSERT_TRUE(Uno("FC", "000244440002A", "ZZZZ"));
    EXPECT_THAT(Filas("000244440002A", "Tipo, Seccion"), ElementsAre("M|Detalles de Tareas Realizadas"));
}

TEST_P(FilasDeTareas, UnaOrdenQueOcultaSusHorasTampocoLasMuestraEnElDiario) {
    PonCfg("NoMostrarImportesEnOT", "SI");
    // MONT has no line on the demo order, so these rows come from its diary, where the setting has
    // to blank the hours too.
    ASSERT_TRUE(Uno("OT", "000100000042X", "MONT"));
    EXPECT_THAT(Filas("000100000042X", "Columna2, Columna4", " AND Tipo = 'TA'"),
                ElementsAre("Replanteo y perforaciones|      ",
                            "{\\rtf1\\ansi Montaje de estanterias\r\n Quedan dos estantes en el deposito de "
                            "D'Angelo|      "));
}

INSTANTIATE_TEST_SUITE_P(Entornos, FilasDeTareas, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
