/*
 * Checks how a kitchen printer is looked up in Comanderas.cfg, a file of fixed-width records keyed
 * by station. A test builds records with Registro, writes their bytes to a temporary folder that
 * QUENDARIL_HOME points to, and runs ObtieneComandera through Busca. The lookup leaves the chosen
 * record in the global gComandera(), so field checks have to follow the search they belong to. The
 * cases cover field widths, fill bytes, code page, truncated files, the station key and which
 * record wins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/util/text.h"
#include "printing/kitchen/comandera_records.h"
#include "printing/kitchen/printer_file.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using kitchentest::EstaEstacion;
using kitchentest::Registro;
using printing::gComandera;
using printing::ObtieneComandera;
using printing::RegistroComandera;

class ArchivoComanderas : public ::testing::Test {
protected:
    // The tests call this several times in one body and rely on the new bytes replacing the old
    // ones.
    void Archivo(const std::string& bytes) { kitchentest::Escribe(carpeta_.file("Comanderas.cfg"), bytes); }

    // Looks a printer up; the record's printer name when found, else "<no>".
    std::string Busca(const std::string& impresora) {
        // Cleared first, so a value left by an earlier search cannot pass for the result of this
        // one.
        gComandera() = RegistroComandera{};
        // Has to start false: the lookup leaves the flag as it was when nothing matches.
        bool encontrada = false;
        ObtieneComandera(encontrada, impresora);
        return encontrada ? RegistroComandera::Valor(gComandera().ImpresoraComandera) : "<no>";
    }

    // Fields not set here keep Registro's defaults, so a test names just what it is about.
    static Registro De(const std::string& estacion, const std::string& impresora, const std::string& puerto = "COM1") {
        Registro r;
        r.estacion = estacion;
        r.impresora = impresora;
        r.puerto = puerto;
        return r;
    }

    testsupport::TestFolder carpeta_;
    // Declared after carpeta_ because its initializer uses that folder's path; members are built
    // in order of declaration and destroyed in reverse.
    testsupport::EnvGuard home_{"QUENDARIL_HOME", carpeta_.path()};
};

TEST_F(ArchivoComanderas, LosCamposSeLeenEnSuLugarYAncho) {
    Registro r = De(EstaEstacion(), "COCINA", "COM3");
    r.imprimeNombre = "s";
    r.textoNombre = "  PARRILLA LOS ALAMOS  ";
    r.imprimeDireccion = "N";
    r.textoDireccion = "SAN MARTIN 1234";
    r.imprimeNumero = "S";
    r.imprimeCliente = " ";
    r.imprimePie = "S";
    r.textoPie = "GRACIAS POR SU VISITA";
    r.dosLineas = "S";
    Archivo(r.Bytes());

    // An empty request asks for the station's printer without naming one. ASSERT stops here on a
    // miss, since the checks below read the record it found.
    ASSERT_EQ(Busca(""), "COCINA");
    const RegistroComandera& g = gComandera();
    // Fields keep their full width: "COM3" comes back with one blank to fill five characters.
    // Valor is what strips the padding.
    EXPECT_EQ(g.PuertoSerie, "COM3 ");
    EXPECT_EQ(g.ClaveEstacion.size(), 254u);
    EXPECT_EQ(g.TextoPie.size(), 150u);
    // Written with two blanks on each side, so this also shows that Valor trims both ends.
    EXPECT_EQ(RegistroComandera::Valor(g.TextoNombre), "PARRILLA LOS ALAMOS");
    EXPECT_EQ(RegistroComandera::Valor(g.TextoDireccion), "SAN MARTIN 1234");
    EXPECT_EQ(RegistroComandera::Valor(g.TextoPie), "GRACIAS POR SU VISITA");
    EXPECT_TRUE(RegistroComandera::Marca(g.ImprimeNombre));      // lower-case s
    EXPECT_FALSE(RegistroComandera::Marca(g.ImprimeDireccion));  // N
    EXPECT_TRUE(RegistroComandera::Marca(g.ImprimeNumero));
    EXPECT_FALSE(RegistroComandera::Marca(g.ImprimeCliente));    // blank
    EXPECT_TRUE(RegistroComandera::Marca(g.ImprimePie));
    EXPECT_TRUE(RegistroComandera::Marca(g.DetalleDosLineas));
    // The reserved fields are where the configuring program wrote them.
    EXPECT_EQ(g.Reservado1, "xx");
    EXPECT_EQ(g.Reservado2, "R");
    EXPECT_EQ(RegistroComandera::Valor(g.Reservado4), "reservado cuatro");
    EXPECT_EQ(g.Reservado5, "zz");
}

// NUL fill reads as blank fill: both records give the same values.
TEST_F(ArchivoComanderas, RellenoDeNulosODeBlancos) {
    for (char relleno : {'\0', ' '}) {
        SCOPED_TRACE(relleno == '\0' ? "NUL" : "blancos");
        Registro r = De(EstaEstacion(), "BARRA", "COM12");
        r.relleno = relleno;
        r.textoPie = "VUELVA PRONTO";
        r.imprimePie = "S";
        Archivo(r.Bytes());
        ASSERT_EQ(Busca("barra"), "BARRA");
        // Five characters fill the port field exactly, so no fill byte follows and the next field
        // must not run into it.
        EXPECT_EQ(gComandera().PuertoSerie, "COM12");
        EXPECT_EQ(RegistroComandera::Valor(gComandera().TextoPie), "VUELVA PRONTO");
        EXPECT_EQ(gComandera().TextoPie.size(), 150u);
        EXPECT_TRUE(RegistroComandera::Marca(gComandera().ImprimePie));
        // This mark was not set above, so it must read as off under either fill.
        EXPECT_FALSE(RegistroComandera::Marca(gComandera().ImprimeNombre));
    }
}

// Names are Windows-1252 in the file: "ñ" is one byte, and it compares without
// regard to case with what the caller asks for.
TEST_F(ArchivoComanderas, LaEnieDeLaPaginaDeCodigos) {
    Registro r = De(EstaEstacion(), "PARRILLA \xD1UBLE");
    // The literal is split because "A" is a hex digit and would otherwise be taken into the \xF1
    // escape.
    r.textoNombre = "LA CASA DE \xF1" "ATO";
    Archivo(r.Bytes());
    // The request is UTF-8 with a small ñ (C3 B1); the answer is the file's single byte D1
    // converted to UTF-8 (C3 91).
    EXPECT_EQ(Busca("parrilla \xC3\xB1uble"), "PARRILLA \xC3\x91UBLE");
    EXPECT_EQ(RegistroComandera::Valor(gComandera().TextoNombre), "LA CASA DE \xC3\xB1" "ATO");
    EXPECT_EQ(gComandera().ImpresoraComandera.size(), 150u + 1u);  // 150 characters, "Ñ" in two bytes
}

TEST_F(ArchivoComanderas, CuentaSoloRegistrosEnteros) {
    const std::string otro = "OTRO-EQUIPO|nadie";
    // Two whole records and one byte more: the byte is no record.
    Archivo(De(otro, "COCINA").Bytes() + De(EstaEstacion(), "COCINA").Bytes() + "x");
    EXPECT_EQ(Busca(""), "COCINA");
    // A station record cut short is not read.
    const std::string corto = De(EstaEstacion(), "BARRA").Bytes().substr(0, 909);
    // The whole record belongs to another station, so a hit here could come only from the
    // truncated one.
    Archivo(De(otro, "COCINA").Bytes() + corto);
    EXPECT_EQ(Busca(""), "<no>");
    Archivo(corto);
    EXPECT_EQ(Busca(""), "<no>");
    Archivo("");
    EXPECT_EQ(Busca(""), "<no>");
}

TEST_F(ArchivoComanderas, SinArchivoNoHayComandera) {
    gComandera().PuertoSerie = "antes";
    bool encontrada = false;
    ObtieneComandera(encontrada, "COCINA");
    EXPECT_FALSE(encontrada);
    // Found is never cleared by the lookup.
    encontrada = true;
    ObtieneComandera(encontrada, "COCINA");
    EXPECT_TRUE(encontrada);
}

TEST_F(ArchivoComanderas, LaClaveDelPuesto) {
    // The keys are built from the running machine's own names, so the cases hold on whichever
    // computer and user run them.
    const auto& info = platform::suite::gInfoSistema();
    const std::string equipo = info.NombreEquipo();
    const std::string usuario = info.UsuarioWindows();
    struct Caso {
        std::string clave;
        bool elegida;
    };
    // Blanks at the ends and letter case are ignored, but the rest must match whole: one extra "x"
    // on either name, or a missing user part, is enough to reject the record.
    const std::vector<Caso> casos = {
        {platform::text::LCase(equipo) + "|" + platform::text::UCase(usuario), true},  // only case differs
        {"  " + equipo + "|" + usuario, true},                                         // blanks around
        {equipo + " | " + usuario, false},                                             // blanks inside
        {equipo + "|" + usuario + "x", false},                                         // another user
        {equipo + "x|" + usuario, false},                                              // another computer
        {equipo, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        Archivo(De(c.clave, "COCINA").Bytes());
        EXPECT_EQ(Busca("COCINA"), c.elegida ? "COCINA" : "<no>");
    }
}

TEST_F(ArchivoComanderas, ElPrimeroQueCoincideGana) {
    // The first record of the station has no printer: it is never chosen.
    Archivo(De(EstaEstacion(), "", "COM1").Bytes() + De(EstaEstacion(), "COCINA", "COM2").Bytes());
    // An empty request does not match the record whose printer is empty; it passes on to the next
    // one, on COM2.
    EXPECT_EQ(Busca(""), "COCINA");
    EXPECT_EQ(gComandera().PuertoSerie, "COM2 ");

    // For "barra" the COM9 record is skipped as another station's, COM2 is the first match, and
    // COM3 comes too late. An empty request stops earlier, at COCINA on COM1.
    Archivo(De("OTRO|otro", "BARRA", "COM9").Bytes() + De(EstaEstacion(), "COCINA", "COM1").Bytes() +
            De(EstaEstacion(), "BARRA", "COM2").Bytes() + De(EstaEstacion(), "BARRA", "COM3").Bytes());
    struct Caso {
        std::string pedida, elegida, puerto;
    };
    // The requested name is trimmed and compared without regard to case, as "  Cocina " shows.
    for (const Caso& c : std::vector<Caso>{{"barra", "BARRA", "COM2 "},
                                           {"", "COCINA", "COM1 "},
                                           {"  Cocina ", "COCINA", "COM1 "},
                                           {"SALON", "<no>", ""}}) {
        SCOPED_TRACE(c.pedida);
        EXPECT_EQ(Busca(c.pedida), c.elegida);
        if (c.elegida != "<no>") EXPECT_EQ(gComandera().PuertoSerie, c.puerto);
    }
}

}  // namespace
