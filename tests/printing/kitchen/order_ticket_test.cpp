/*
 * Drives ImprimeEnComandera end to end and compares the bytes it sends with byte strings built by
 * hand. The fixture puts article rows in the database and maps COM3 to a pseudo terminal; a test
 * then adds a voucher header and its lines, writes a Comanderas.cfg record and prints. Imprime
 * collects what reached the terminal and swaps the date for a fixed mark, so whole tickets compare
 * as strings. Failures are steered through message box answers queued on op_, which have to be
 * queued before the print that uses them. A few tests skip the ticket and check line layout, port
 * parsing or the serial port itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <termios.h>

#include <QSerialPort>

#include <regex>
#include <string>
#include <vector>

#include "platform/ado/value.h"
#include "platform/suite/ini_reader.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "printing/kitchen/comandera_records.h"
#include "printing/kitchen/frm_mv_ventas.h"
#include "printing/kitchen/order_ticket.h"
#include "printing/kitchen/pseudo_terminal.h"
#include "session/config_fixture.h"
#include "session/formatting.h"
#include "support/env_guard.h"

namespace {

using kitchentest::Registro;
using platform::ui::vbAbort;
using platform::ui::vbIgnore;
using platform::ui::vbRetry;
using printing::ImprimeEnComandera;

// The printer's codes as the ticket sends them.
std::string P(char modo, char justificacion) { return std::string{'\x1B', '!', modo, '\r', '\x1B', 'a', justificacion}; }
std::string L(const std::string& texto = {}) { return texto + "\n"; }
// Built from a list of characters so the closing zero byte counts; built from a literal the string
// would stop before it and compare as two bytes.
const std::string kCorte{'\x1D', 'V', '\x00'};
// Stands in expected tickets where the printed date goes, as the minute of printing can't be known
// beforehand.
const std::string kFecha = "<fecha>";

// Header and order lines share this key, which is how they form one voucher; tickets with the
// number flag print it after the type, as "PE 000200000077X".
const char* kClave = "000200000077X";

class TicketComandera : public sessiontest::ConBaseDeDatos {
protected:
    // The base SetUp runs first because the inserts go through the inherited Ejecuta. TalleDefault
    // decides the station in the kitchen and bar tests: a C anywhere means kitchen, a B in either
    // case means bar ('xB' and 'b' both count), 'CB' means both, and empty or NULL means neither.
    void SetUp() override {
        sessiontest::ConBaseDeDatos::SetUp();
        Mapea(3, pty_.Esclavo());
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, TalleDefault) VALUES "
                "('T-COCINA', 'PLATO', 'UN', 'C'), ('T-BARRA', 'TRAGO', 'UN', 'xB'), ('T-bar', 'LIMONADA', 'UN', 'b'), "
                "('T-AMBOS', 'PICADA', 'UN', 'CB'), ('T-NADA', 'PAN', 'UN', ''), ('T-NULO', 'ACEITE', 'UN', NULL)");
    }

    // Points port n at a device through the ini entry "COM" + n, so no real serial port is needed.
    // The ASSERT leaves only this helper when it fails; the calling test goes on.
    void Mapea(int n, const std::string& dispositivo) {
        ASSERT_TRUE(platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia, "Comanderas",
                                                               "COM" + std::to_string(n), dispositivo));
    }

    // This station's record: printer COCINA on COM3, every flag off.
    static Registro Cocina(const std::string& puerto = "COM3") {
        // The fields left empty here become blanks in the file, which read as flags off and the
        // one-line layout. The station has to match the key the lookup builds, or the record is
        // passed over as in SinComanderaEnElPuesto.
        Registro r;
        r.estacion = kitchentest::EstaEstacion();
        r.impresora = "COCINA";
        r.puerto = puerto;
        return r;
    }
    void Configura(const Registro& r) { kitchentest::Escribe(home_.file("Comanderas.cfg"), r.Bytes()); }

    // The importe given here is what the ticket prints as its total, whatever the order lines add
    // up to. The blanks around the customer's name are there to be trimmed.
    void Pedido(const std::string& mesa = "5", const std::string& mozo = "   1", const std::string& importe = "300") {
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, NOMBRE, Importe, transporte, IdVendedor) VALUES ('PE', '" +
                std::string(kClave) + "', ' JUAN PEREZ ', " + importe + ", '" + mesa + "', '" + mozo + "')");
    }
    // Numbers come as SQL text with a decimal point, so the regional setting under test can't
    // alter what is stored. importe is the unit price: 2 at 150 prints 300,00. secuencia_ rises
    // with each call, so no two lines of a test share a SECUENCIA.
    void Renglon(const std::string& articulo, const std::string& descripcion, const std::string& cantidad,
                 const std::string& importe, const std::string& preparada = "0", const std::string& afacturar = "0") {
        Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, "
                "CANTIDAD, Cantidadpreparada, CANTIDADAFACTURAR, IMPORTE) VALUES ('PE', '" + std::string(kClave) + "', 0, '" +
                articulo + "', " + std::to_string(++secuencia_) + ", '" + descripcion + "', " + cantidad + ", " +
                preparada + ", " + afacturar + ", " + importe + ")");
    }

    // Prints and gives back the bytes that reached the printer, the date line
    // replaced by kFecha once it is checked against the clock.
    std::string Imprime(bool cocina = false, bool barra = false, const std::string& destino = "Comandera : COCINA",
                        const std::string& tipo = "PE") {
        // The clock is read on both sides of the print because the minute may turn while it runs;
        // a ticket begun at 10:59 may rightly say 10:59 or 11:00.
        const ado::DateTime antes = ado::DateTime::Now();
        ImprimeEnComandera(tipo, kClave, destino, cocina, barra);
        const ado::DateTime despues = ado::DateTime::Now();
        std::string r = pty_.Recibido();
        // The date must fill a line of its own, newline to newline. When nothing was printed there
        // is no match and the empty string goes back as it is, which the tests of refused prints
        // rely on.
        const std::regex fecha(R"(\n(\d\d/\d\d/\d\d \d\d:\d\d)\n)");
        std::smatch m;
        if (std::regex_search(r, m, fecha)) {
            // Copied out before the replace below, because the match only points into r and
            // changing r leaves it dangling.
            const std::string leida = m[1];
            auto Texto = [](const ado::DateTime& d) {
                return session::FormateaFechaHora(d, "dd/mm/yy") + " " + session::FormateaFechaHora(d, "hh:mm");
            };
            EXPECT_TRUE(leida == Texto(antes) || leida == Texto(despues)) << leida;
            r.replace(static_cast<std::size_t>(m.position(1)), leida.size(), kFecha);
        }
        return r;
    }

    // The lines every ticket carries before its order lines, flags off.
    static std::string Cabeza(const std::string& mesa = "MESA:5  Mozo:GOMEZ, RAUL") {
        // The default line fits Pedido's defaults: table 5 and waiter "   1". A test that changes
        // either passes its own line.
        return P(0, 2) + L() + L(kFecha) + L(mesa);
    }
    // What follows the order lines of a plain ticket without footer.
    static std::string Cola(const std::string& total) {
        // total comes already padded to nine characters, as in "   317,12". Of the six empty lines
        // after it, a footer would go in after the third, as CadaMarcaDelRegistro shows.
        return L() + L() + P(0x20, 2) + L("TOTAL $" + total) + L() + L() + L() + L() + L() + L() + kCorte;
    }
    // Kitchen and bar tickets keep the large print mode of the total but put the station's mark
    // there, after two empty lines and with no amount.
    static std::string ColaComanda(const std::string& marca) {
        return L() + L() + P(0x20, 2) + L() + L() + L(marca) + L() + L() + L() + L() + L() + kCorte;
    }

    // The folders are declared before the guards because members are built in this order and the
    // guards take their paths. They are destroyed in reverse, so the variables are restored before
    // the folders go.
    testsupport::TestFolder home_;
    testsupport::TestFolder ini_;
    testsupport::EnvGuard envHome_{"QUENDARIL_HOME", home_.path()};
    testsupport::EnvGuard envIni_{"QUENDARIL_INI", ini_.path()};
    testsupport::EnvGuard sinLogs_{"QUENDARIL_LOGS", nullptr};
    kitchentest::Terminal pty_;
    int secuencia_ = 0;
};

TEST_F(TicketComandera, LaLineaDeImporte) {
    platform::RegionalGuard ar(platform::Regional::EsAR());
    struct Caso {
        std::string texto;
        // Counted in ten-thousandths, the unit of Currency: 3000000 is 300,00 and -15000 is -1,50.
        int64_t raw;
        std::string linea;
    };
    // The line is 24 columns of text, "$ " and the amount right-aligned in seven, 33 in all;
    // 123456789,00 needs twelve, so that line grows to 38 rather than lose digits. Literals are
    // split after an escape because a hex escape swallows any hex digits that follow, as the A of
    // "AND" would be. The explicit length 12 keeps the text beyond its zero byte.
    const std::vector<Caso> casos = {
        {"MILANESA", 3000000, "MILANESA                $  300,00"},
        {"UNA DESCRIPCION MAS LARGA QUE VEINTICUATRO", 125, "UNA DESCRIPCION MAS LARG$    0,01"},  // 0.0125: half to even
        {"", 1234567890000, "                        $ 123456789,00"},                             // longer: kept whole
        {"DEVOLUCION", -15000, "DEVOLUCION              $   -1,50"},
        // Control bytes become blanks before the line is laid out: no ESC or
        // GS sequence of a text reaches the printer as a command.
        {std::string("CORTE\x1D" "V\x00" "A\x1B" "iB", 12), 10000, "CORTE V A iB            $    1,00"},
        {"DOS\r\nLINEAS\tY\x7F", 10000, "DOS  LINEAS Y           $    1,00"},
        {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"
                     "\x1A\x1C\x1E\x1F"),
         0, "                        $    0,00"},
        {"\xD1" "AND\xDA", 0, "\xD1" "AND\xDA                   $    0,00"},  // the code page's letters stay
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string l = printing::LineaImporte(c.texto, ado::Currency::FromRaw(c.raw), 33);
        EXPECT_EQ(l, c.linea);
    }
    EXPECT_EQ(printing::LineaImporte("ABC", ado::Currency::FromInt(5), 33).size(), 33u);
}

TEST_F(TicketComandera, ElNumeroDePuerto) {
    struct Caso {
        std::string texto;
        // Zero can mark a refusal because COM0 is itself refused, so it is never a valid result.
        // Nine digits still pass as a number; the tenth makes the text fail, as do a sign, a
        // trailing letter and a missing number.
        int puerto;  // 0: not a port
    };
    // Long texts stop at the first failure: no number past nine digits is
    // read (a long overflowed on 19 and more).
    for (const Caso& c : std::vector<Caso>{{"COM3 ", 3}, {"com12", 12}, {" Com1", 1}, {"COM99", 99}, {"LPT1 ", 0},
                                           {"COM  ", 0}, {"COM0 ", 0}, {"COM-1", 0}, {"COM1A", 0}, {"", 0},
                                           {"COM999999999", 999999999}, {"COM1234567890", 0},
                                           {"COM" + std::string(19, '9'), 0}, {"COM" + std::string(400, '7'), 0},
                                           {std::string(40, '9') + "X", 0}}) {
        SCOPED_TRACE(c.texto);
        if (c.puerto > 0)
            EXPECT_EQ(printing::NumeroPuertoComandera(c.texto), c.puerto);
        else
            EXPECT_THROW(printing::NumeroPuertoComandera(c.texto), vb::Error);
    }
}

// A plain ticket in each layout and locale: every byte as the printer gets it.
TEST_F(TicketComandera, TicketComunEnCadaFormato) {
    // The lines add up to 300 + 16.125 + 1.0625 = 317.1875, which would print as 317,19. The
    // expected 317,12 shows that the total comes from the header, with 317.125 rounded to the even
    // cent.
    Pedido("5", "   1", "317.125");
    Renglon("T-COCINA", "MILANESA NAPOLITANA", "2", "150");
    Renglon("T-BARRA", "CERVEZA TIRADA PINTA GRANDE", "1.5", "10.75");
    Renglon("T-NADA", "PAN", "1", "1.0625");  // 1.0625: the half cent goes to the even neighbour

    struct Caso {
        bool dosLineas;
        platform::Regional regional;
        std::string renglones;
        std::string total;
    };
    // With two lines the quantity and price have a line to themselves and the description gets the
    // full 24 columns. With one line both share them: "[2,00 X $ 150,00] " takes 18, leaving six
    // for "MILANE". The 16,12 is 1.5 x 10.75 = 16.125 rounded to the even cent.
    const std::vector<Caso> casos = {
        {true, platform::Regional::EsAR(),
         P(0, 0) + L("[2,00 X $ 150,00]") + L("MILANESA NAPOLITANA     $  300,00") +
             P(0, 0) + L("[1,50 X $ 10,75]") + L("CERVEZA TIRADA PINTA GRA$   16,12") +
             P(0, 0) + L("[1,00 X $ 1,06]") + L("PAN                     $    1,06"),
         "   317,12"},
        {true, platform::Regional::C(),
         P(0, 0) + L("[2.00 X $ 150.00]") + L("MILANESA NAPOLITANA     $  300.00") +
             P(0, 0) + L("[1.50 X $ 10.75]") + L("CERVEZA TIRADA PINTA GRA$   16.12") +
             P(0, 0) + L("[1.00 X $ 1.06]") + L("PAN                     $    1.06"),
         "   317.12"},
        {false, platform::Regional::EsAR(),
         L("[2,00 X $ 150,00] MILANE$  300,00") + L("[1,50 X $ 10,75] CERVEZA$   16,12") +
             L("[1,00 X $ 1,06] PAN     $    1,06"),
         "   317,12"},
        {false, platform::Regional::C(),
         L("[2.00 X $ 150.00] MILANE$  300.00") + L("[1.50 X $ 10.75] CERVEZA$   16.12") +
             L("[1.00 X $ 1.06] PAN     $    1.06"),
         "   317.12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.dosLineas ? "dos lineas " : "una linea ") + c.regional.nombre);
        // The guard has to be in place before Imprime, since the decimal sign is taken while the
        // ticket is being made; it lasts for this turn of the loop.
        platform::RegionalGuard regional(c.regional);
        Registro r = Cocina();
        r.dosLineas = c.dosLineas ? "S" : "N";
        Configura(r);
        EXPECT_EQ(Imprime(), Cabeza() + c.renglones + Cola(c.total));
    }
}

TEST_F(TicketComandera, CadaMarcaDelRegistro) {
    Pedido();
    Renglon("T-COCINA", "PLATO DEL DIA", "1", "300");
    // The bracket and its blank take 18 of the 24 columns, so "PLATO DEL DIA" is cut to "PLATO "
    // with the blank kept.
    const std::string renglon = L("[1,00 X $ 300,00] PLATO $  300,00");
    // fin and corte together equal Cola("   300,00"). They are split at the point where the footer
    // goes, between the third and fourth empty line.
    const std::string fin = L() + L() + P(0x20, 2) + L("TOTAL $   300,00") + L() + L() + L();
    const std::string corte = L() + L() + L() + kCorte;
    const std::string cabeza = Cabeza() ;

    struct Caso {
        std::string nombre;
        Registro registro;
        std::string esperado;
    };
    // Gives each case a fresh record with a single change, so a difference in the ticket belongs
    // to that flag. It captures nothing and can still call Cocina because that is static.
    auto Con = [](auto cambia) {
        Registro r = Cocina();
        cambia(r);
        return r;
    };
    // A flag is on with S or s. Name and address fall back to the company's own when their text is
    // blank, but a blank footer still sends its justification and an empty line. A text whose flag
    // is off is not printed.
    const std::vector<Caso> casos = {
        {"nombre propio", Con([](Registro& r) { r.imprimeNombre = "S"; r.textoNombre = "LA PARRILLA \xD1" "ATA"; }),
         P(0x20, 1) + L("LA PARRILLA \xD1" "ATA") + cabeza + renglon + fin + corte},
        {"nombre de la empresa", Con([](Registro& r) { r.imprimeNombre = "s"; }),
         P(0x20, 1) + L("DISTRIBUIDORA LOS ALAMOS S.R.L.") + cabeza + renglon + fin + corte},
        {"nombre apagado", Con([](Registro& r) { r.imprimeNombre = "N"; r.textoNombre = "NO SALE"; }),
         cabeza + renglon + fin + corte},
        {"direccion propia", Con([](Registro& r) { r.imprimeDireccion = "S"; r.textoDireccion = "BV. ORO\xD1O 80"; }),
         P(0, 1) + L("BV. ORO\xD1O 80") + cabeza + renglon + fin + corte},
        {"direccion de la empresa", Con([](Registro& r) { r.imprimeDireccion = "S"; }),
         P(0, 1) + L("AV. PELLEGRINI 2150 - ROSARIO") + cabeza + renglon + fin + corte},
        {"numero", Con([](Registro& r) { r.imprimeNumero = "S"; }),
         cabeza + P(0, 2) + L("PE " + std::string(kClave)) + renglon + fin + corte},
        {"cliente", Con([](Registro& r) { r.imprimeCliente = "S"; }),
         cabeza + P(0, 0) + L("JUAN PEREZ") + L() + L() + renglon + fin + corte},
        {"pie", Con([](Registro& r) { r.imprimePie = "S"; r.textoPie = "  GRACIAS  "; }),
         cabeza + renglon + fin + P(0, 1) + L("GRACIAS") + corte},
        {"pie vacio", Con([](Registro& r) { r.imprimePie = "S"; }), cabeza + renglon + fin + P(0, 1) + L() + corte},
        {"pie apagado", Con([](Registro& r) { r.textoPie = "NO SALE"; }), cabeza + renglon + fin + corte},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Configura(c.registro);
        EXPECT_EQ(Imprime(), c.esperado);
    }
}

// Kitchen and bar tickets: the lines still to prepare of their own articles,
// no amounts, no total, no footer.
TEST_F(TicketComandera, ComandasDeCocinaYDeBarra) {
    // What is left to prepare is the quantity less what is done: 3 - 1 = 2 for BIFE DE CHORIZO by
    // Cantidadpreparada, 2 - 1 = 1 for GASEOSA by CANTIDADAFACTURAR. Only a remainder of zero
    // drops the line, so PAPAS FRITAS, 1 - 2, prints as -1,00.
    Pedido();
    Renglon("T-COCINA", "BIFE DE CHORIZO", "3", "100", "1");           // 2 still to cook
    Renglon("T-COCINA", "ENSALADA MIXTA", "1", "100", "1");            // cooked
    Renglon("T-COCINA", "PAPAS FRITAS", "1", "100", "2");              // more prepared than ordered
    Renglon("T-BARRA", "GASEOSA", "2", "100", "0", "1");              // 1 to serve
    Renglon("T-bar", "LIMONADA", "1", "100");                          // lower-case b: bar
    Renglon("T-AMBOS", "PICADA", "1", "100", "0", "0");               // both stations
    Renglon("T-NADA", "PAN", "1", "100");                              // neither
    Renglon("T-NULO", "ACEITE", "1", "100");
    Renglon("SIN-ARTICULO", "NO ESTA EN EL MAESTRO", "1", "100");
    // The number flag still works on these tickets while the footer flag is ignored, so both are
    // on.
    Registro r = Cocina();
    r.imprimePie = "S";
    r.textoPie = "NO VA EN COMANDAS";
    r.imprimeNumero = "S";

    for (const auto& regional : {platform::Regional::EsAR(), platform::Regional::C()}) {
        platform::RegionalGuard guardia(regional);
        // The quantity with the station's decimal sign.
        auto N = [&](std::string n) {
            for (char& c : n)
                if (c == ',') c = regional.separadorDecimal;
            return n;
        };
        for (const bool dosLineas : {false, true}) {
            SCOPED_TRACE(regional.nombre + (dosLineas ? " dos lineas" : " una linea"));
            r.dosLineas = dosLineas ? "S" : " ";
            Configura(r);
            // The two-line layout changes only the codes here: each order line gets its own P(0,
            // 0), but quantity and description stay together on one line.
            const std::string pre = dosLineas ? P(0, 0) : std::string();
            const std::string numero = P(0, 2) + L("PE " + std::string(kClave));
            EXPECT_EQ(Imprime(true, false), Cabeza() + numero + pre + L(N("2,00  BIFE DE CHORIZO")) + pre +
                                                L(N("-1,00  PAPAS FRITAS")) + pre + L(N("1,00  PICADA")) +
                                                ColaComanda("** COCINA **"));
            EXPECT_EQ(Imprime(false, true), Cabeza() + numero + pre + L(N("1,00  GASEOSA")) + pre +
                                                L(N("1,00  LIMONADA")) + pre + L(N("1,00  PICADA")) +
                                                ColaComanda("** BARRA **"));
        }
    }
}

TEST_F(TicketComandera, ComandaSinNadaQuePreparar) {
    Pedido();
    // 2 ordered and 2 prepared leave nothing for the kitchen, and GASEOSA belongs to the bar. The
    // ticket is still sent, with its head and mark and no order lines between them.
    Renglon("T-COCINA", "BIFE DE CHORIZO", "2", "100", "2");
    Renglon("T-BARRA", "GASEOSA", "1", "100");
    Configura(Cocina());
    EXPECT_EQ(Imprime(true, false), Cabeza() + ColaComanda("** COCINA **"));
}

// The description in pieces of 27 characters, at most three lines.
TEST_F(TicketComandera, DescripcionEnPiezasDeVeintisiete) {
    // A digit closes each full piece of 27, so a cut one character off shows at once. The last 19
    // characters, from the 82nd on, don't fit in three lines and are dropped.
    const std::string d100 =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ1abcdefghijklmnopqrstuvwxyz2ABCDEFGHIJKLMNOPQRSTUVWXYZ3abcdefghijklmnopqrs";
    ASSERT_EQ(d100.size(), 100u);
    Pedido();
    Renglon("T-COCINA", d100.substr(0, 27), "1", "1");
    Renglon("T-COCINA", d100.substr(0, 28), "1", "1");
    Renglon("T-COCINA", d100.substr(0, 55), "1", "1");
    Renglon("T-COCINA", d100, "1", "1");
    Configura(Cocina());
    // Further pieces start with six blanks, the width of "1,00  ", to stay under the first one.
    // The quantity isn't repeated.
    const std::string uno = L("1,00  " + d100.substr(0, 27));
    EXPECT_EQ(Imprime(true, false),
              Cabeza() + uno +                                                                    // 27
                  uno + L("      " + d100.substr(27, 1)) +                                                          // 28
                  uno + L("      " + d100.substr(27, 27)) + L("      " + d100.substr(54, 1)) +                      // 55
                  uno + L("      " + d100.substr(27, 27)) + L("      " + d100.substr(54, 27)) +   // 100: to the 81st
                  ColaComanda("** COCINA **"));
}

// A text of the voucher or of the station's record that holds control bytes
// reaches the printer with blanks in their place: the only commands are the
// ticket's own.
TEST_F(TicketComandera, LosBytesDeControlDeLosTextosSeImprimenComoBlancos) {
    // One blank replaces one byte, so CR and LF leave two in "JUAN  PEREZ @" and the column counts
    // stay right.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, NOMBRE, Importe, transporte, IdVendedor) VALUES ('PE', '" +
            std::string(kClave) + "', 'JUAN\r\nPEREZ\x1B" "@', 300, '5\x1D" "V', '   1')");
    Renglon("T-COCINA", "PLATO\x1B" "E\x01\x1D" "V", "1", "300");
    Registro r = Cocina();
    r.imprimeCliente = "S";
    r.imprimeNombre = "S";
    r.textoNombre = "LA\x1B" "a\x02PARRILLA";
    r.imprimePie = "S";
    r.textoPie = "GRA\x0C" "CIAS";
    Configura(r);
    for (const auto& regional : {platform::Regional::EsAR(), platform::Regional::C()}) {
        SCOPED_TRACE(regional.nombre);
        platform::RegionalGuard guardia(regional);
        // Turns every comma into the decimal sign, so it is used on order lines and the total but
        // not on cabeza, where "GOMEZ, RAUL" must keep its comma.
        auto N = [&](std::string n) {
            for (char& c : n)
                if (c == ',') c = regional.separadorDecimal;
            return n;
        };
        const std::string cabeza = P(0x20, 1) + L("LA a PARRILLA") + Cabeza("MESA:5 V  Mozo:GOMEZ, RAUL") + P(0, 0) +
                                   L("JUAN  PEREZ @") + L() + L();
        EXPECT_EQ(Imprime(), cabeza + L(N("[1,00 X $ 300,00] PLATO $  300,00")) + L() + L() + P(0x20, 2) +
                                 L(N("TOTAL $   300,00")) + L() + L() + L() + P(0, 1) + L("GRA CIAS") + L() + L() +
                                 L() + kCorte);
        EXPECT_EQ(Imprime(true, false), cabeza + L(N("1,00  PLATO E  V")) + ColaComanda("** COCINA **"));
    }
}

TEST_F(TicketComandera, MesaYMozo) {
    struct Caso {
        std::string mesa, mozo, linea;
    };
    // The name stops at 15 characters, so "PAREDES, SILVIN" is cut there. An unknown waiter leaves
    // the name empty without asking anything.
    const std::vector<Caso> casos = {
        {" 12 ", "1", "MESA:12  Mozo:GOMEZ, RAUL"},        // the waiter compared trimmed
        {"5", "  99", "MESA:5  Mozo:"},                      // unknown waiter
        {"5", "   2", "MESA:5  Mozo:PAREDES, SILVIN"},      // cut to 15
        {"5", "'1", "MESA:5  Mozo:"},                        // quoted, not pasted
    };
    Configura(Cocina());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mozo);
        // All cases use the same key, so the header of the case before is removed first. The quote
        // is doubled for this insert only; the stored waiter is '1, and the lookup has to cope
        // with it.
        Ejecuta("DELETE FROM V_MV_CPTE WHERE TC = 'PE'");
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, Importe, transporte, IdVendedor) VALUES ('PE', '" +
                std::string(kClave) + "', 0, '" + c.mesa + "', '" + platform::text::IReplace(c.mozo, "'", "''") + "')");
        EXPECT_EQ(Imprime(), Cabeza(c.linea) + Cola("     0,00"));
    }
}

// The destination names the printer, "Comandera :" removed in any case; the
// record names the port, "COM" in any case, with blanks.
TEST_F(TicketComandera, DestinoYPuerto) {
    Pedido();
    kitchentest::Terminal otro;
    Mapea(12, otro.Esclavo());
    Registro cocina = Cocina("COM3 ");
    Registro barra = Cocina("com12");
    barra.impresora = "Comandera";
    // Two records back to back with nothing between them, both for this station, so the printer's
    // name alone picks the port.
    kitchentest::Escribe(home_.file("Comanderas.cfg"), cocina.Bytes() + barra.Bytes());
    const std::string esperado = Cabeza() + Cola("   300,00");

    EXPECT_EQ(Imprime(false, false, "Comandera :COCINA"), esperado);
    EXPECT_EQ(Imprime(false, false, "COMANDERA : cocina "), esperado);
    // Without the colon the word is a printer's name and is not removed. The ticket goes to COM12,
    // so the terminal on COM3 gets nothing.
    EXPECT_EQ(Imprime(false, false, "Comandera"), "");  // the printer named Comandera, on COM12
    // These bytes don't pass through Imprime and still hold the real date, so only the part after
    // it is compared.
    EXPECT_THAT(otro.Recibido(), testing::EndsWith(L("MESA:5  Mozo:GOMEZ, RAUL") + Cola("   300,00")));
    EXPECT_EQ(Imprime(false, false, ""), esperado);     // any printer of the station: the first
}

TEST_F(TicketComandera, SinComanderaEnElPuesto) {
    Pedido();
    Registro r = Cocina();
    r.estacion = "OTRO-EQUIPO|otro";
    Configura(r);
    op_.AnswerMsgBox(platform::ui::vbOK)
        .Text("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!")
        .Title("Aviso al operador!!! - 7")
        .Style(platform::ui::vbCritical);
    EXPECT_EQ(Imprime(), "");
    EXPECT_FALSE(printing::gFrmMvVentas().MSComm1.PortOpen());
}

TEST_F(TicketComandera, PuertoQueNoAbre) {
    Pedido();
    // The port appears as "COM4 " because the message shows the record's field with its full width
    // of five, padding included.
    const std::string mensaje =
        "Error de Comunicacion con el Puerto seleccionado (COM4 ) verifiquelo y vuelva a intentarlo. "
        "EL COMPROBANTE NO SE HA IMPRESO";
    Configura(Cocina("COM4"));
    // A device that does not exist.
    Mapea(4, home_.file("no-existe"));
    op_.AnswerMsgBox(platform::ui::vbOK).Text(mensaje).Title("Aviso al operador!!").Style(platform::ui::vbCritical);
    EXPECT_EQ(Imprime(), "");

    // A device another program holds.
    Mapea(4, pty_.Esclavo());
    // QSerialPort opens a device for exclusive use, so the ticket's own attempt fails although the
    // device exists.
    QSerialPort otro(QString::fromStdString(pty_.Esclavo()));
    ASSERT_TRUE(otro.open(QIODevice::ReadWrite));
    op_.AnswerMsgBox(platform::ui::vbOK).Text(mensaje).Title("Aviso al operador!!").Style(platform::ui::vbCritical);
    EXPECT_EQ(Imprime(), "");
    EXPECT_FALSE(printing::gFrmMvVentas().MSComm1.PortOpen());
    // Releasing the device is all that changes before the last print, which shows that two failed
    // openings leave nothing behind that blocks the next one.
    otro.close();

    // Free again: it prints.
    EXPECT_EQ(Imprime(), Cabeza() + Cola("   300,00"));
}

// A port text that names no serial port goes to the error box; answering
// abort, nothing is sent and no earlier port is used.
TEST_F(TicketComandera, PuertoQueNoEsSerie) {
    Pedido();
    for (const std::string puerto : {"LPT1", "COM", "COM0"}) {
        SCOPED_TRACE(puerto);
        Configura(Cocina(puerto));
        // Abort ends the job after this one box. With ignore the job goes on without a valid port
        // and stops at the opening, so a second box follows; the answers are queued in that order.
        op_.AnswerMsgBox(vbAbort).Style(18);
        EXPECT_EQ(Imprime(), "");
        op_.AnswerMsgBox(vbIgnore).Style(18);
        op_.AnswerMsgBox(platform::ui::vbOK).TextContains("Error de Comunicacion con el Puerto seleccionado (" + puerto);
        EXPECT_EQ(Imprime(), "");
    }
}

TEST_F(TicketComandera, ComprobanteSinCabecera) {
    Registro r = Cocina();
    r.imprimeCliente = "S";
    Configura(r);
    // The table line, the customer and the total each ask; ignoring them the
    // ticket goes on without them.
    op_.AnswerMsgBox(vbIgnore).Style(18);
    op_.AnswerMsgBox(vbIgnore).Style(18);
    op_.AnswerMsgBox(vbIgnore).Style(18);
    // A line that can't be read is left out whole, newline included. The empty lines and print
    // codes around it are still sent, so P(0, 0) is followed directly by the two blanks that come
    // after a customer.
    EXPECT_EQ(Imprime(), P(0, 2) + L() + L(kFecha) + P(0, 0) + L() + L() + L() + L() + P(0x20, 2) + L() + L() + L() +
                             L() + L() + L() + kCorte);
    // Abort at the first: the port is closed, what was sent stays.
    op_.AnswerMsgBox(vbAbort).Style(18);
    EXPECT_EQ(Imprime(), P(0, 2) + L() + L(kFecha));
    EXPECT_FALSE(printing::gFrmMvVentas().MSComm1.PortOpen());
}

// The printer goes away in the middle of a long ticket: the send fails into
// the error box; retry and ignore meet the same failure, abort closes the port
// and leaves what was sent.
TEST_F(TicketComandera, ElPuertoSeCaeAMitadDelTicket) {
    Pedido();
    // One transaction spares the 1500 inserts a commit each.
    Ejecuta("BEGIN TRANSACTION");
    for (int i = 0; i < 1500; ++i) Renglon("T-COCINA", "PLATO NUMERO " + std::to_string(i), "1", "10");
    Ejecuta("COMMIT TRANSACTION");
    Configura(Cocina());
    op_.AnswerMsgBox(vbRetry).Style(18);
    op_.AnswerMsgBox(vbIgnore).Style(18);
    op_.AnswerMsgBox(vbAbort).Style(18);
    // Has to start before the print, because this thread stays inside ImprimeEnComandera until the
    // ticket ends or is aborted.
    pty_.LeeEnParalelo(2000);
    ImprimeEnComandera("PE", kClave, "Comandera : COCINA", false, false);
    const std::string recibido = pty_.Recibido();
    EXPECT_GE(recibido.size(), 2000u);
    // An order line is 33 characters and a newline, so 1500 of them alone take 51000 bytes; fewer
    // than that shows that the ticket was cut short.
    EXPECT_LT(recibido.size(), 1500u * 34u);
    EXPECT_EQ(recibido.substr(0, 7), P(0, 2));
    EXPECT_THAT(recibido, testing::HasSubstr(L("[1,00 X $ 10,00] PLATO N$   10,00")));
    EXPECT_FALSE(printing::gFrmMvVentas().MSComm1.PortOpen());
    // Retry, ignore and abort met one failure each, and after the abort nothing more was asked.
    ASSERT_EQ(op_.Asked().size(), 3u);
}

// A weighable article prints the quantity ordered, as any other line.
TEST_F(TicketComandera, ElPesableImprimeSuCantidad) {
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, Pesable, TalleDefault) "
            "VALUES ('T-QUESO', 'QUESO', 'KG', 1, 'C')");
    Pedido("5", "   1", "750");
    // 0.75 x 1000 = 750,00. The price prints as 1000,00 with no thousands separator, and the
    // bracket leaves just five columns, enough for "QUESO".
    Renglon("T-QUESO", "QUESO AL KILO", "0.75", "1000");
    Configura(Cocina());
    EXPECT_EQ(Imprime(), Cabeza() + L("[0,75 X $ 1000,00] QUESO$  750,00") + Cola("   750,00"));
    EXPECT_EQ(Imprime(true, false), Cabeza() + L("0,75  QUESO AL KILO") + ColaComanda("** COCINA **"));
}

// Every opening sets the printer's line: 9600 baud, 8 data bits, no parity,
// one stop bit, no flow control, whatever the device had.
TEST_F(TicketComandera, LaLineaDelPuerto) {
    termios t{};
    // On Linux a call on the master end of a pseudo terminal reads and sets the line of the slave,
    // the end the port opens.
    ASSERT_EQ(::tcgetattr(pty_.Maestro(), &t), 0);
    ::cfsetspeed(&t, B115200);
    t.c_cflag |= PARENB | CSTOPB | CRTSCTS;
    // The size bits are cleared first because CS7 laid over CS8 would still read as CS8.
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS7;
    ASSERT_EQ(::tcsetattr(pty_.Maestro(), TCSANOW, &t), 0);

    printing::MSComm& com = printing::gFrmMvVentas().MSComm1;
    // The number is set before opening; once open, changing it throws, as checked further down.
    com.CommPort(3);
    com.PortOpen(true);
    ASSERT_EQ(::tcgetattr(pty_.Maestro(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_THROW(com.CommPort(4), vb::Error);  // not while open
    com.Output("abc\n");
    com.PortOpen(false);
    // The text sent just before closing isn't lost, and its newline arrives without an added
    // carriage return, so the line does no output translation.
    EXPECT_EQ(pty_.Recibido(), "abc\n");
    // Caught by hand rather than with EXPECT_THROW because the error's number matters too;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        com.Output("x");
        ADD_FAILURE() << "sent while closed";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), printing::MSComm::kPuertoCerrado);
    }
}

TEST_F(TicketComandera, LaFormaQueHospedaElPuerto) {
    auto& forma = printing::gFrmMvVentas();
    // The same object comes back on each call, so the port state the other tests read through it
    // is the one the ticket used.
    EXPECT_EQ(&forma, &printing::gFrmMvVentas());
    EXPECT_FALSE(forma.isVisible());
    EXPECT_EQ(forma.windowTitle(), "Form1");
    ASSERT_NE(forma.MSFlexGrid3, nullptr);
    EXPECT_EQ(forma.MSFlexGrid3->parent(), &forma);
    // COM7 has no ini entry here and falls back to the system's serial device, whose numbers start
    // at zero: 7 gives ttyS6. COM3 was mapped in SetUp, and the entry wins.
    EXPECT_EQ(printing::MSComm::Dispositivo(7), "/dev/ttyS6");
    EXPECT_EQ(printing::MSComm::Dispositivo(3), pty_.Esclavo());
}

}  // namespace
