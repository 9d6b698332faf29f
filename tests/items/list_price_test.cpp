// ImporteLista over a small price fixture: both paths, VAT, currencies, final
// prices, the base-price fall-back, purchase lists, surcharges, a caller's row,
// and the error exit. Every message is checked by text, title and style.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "items/services/list_price.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace {

using ado::Currency;
using items::ArgsImporteLista;
using items::PreciosDeLista;
namespace ui = platform::ui;

// One message the operator should see. The cases build it by position, as text, title and style,
// so the member order matters to every row that expects a message.
struct Mensaje {
    std::string texto, titulo;
    int estilo;
};

// These texts are compared with the message boxes the call opens, so they repeat its wording down
// to the punctuation; a change of wording in the service has to be made here too.
const char* kNoExiste = "El Articulo informado no existe!!!";
const char* kNoEnLista = "El Articulo informado no existe en la lista de precios especificada";
const char* kListaBase =
    "El Articulo informado no existe en la lista de precios especificada, se tomaran los precios de la lista base";
// The cases probe both sides of the range: 9 and -1 give this message, while 0 is accepted and
// returns the cost, 80 for A1.
const char* kClase = "La Clase de Precio informada no es valida!!! (Debe ser de 1 a 8) y 0 para el costo";

// The rows of kCasos are brace-initialised in member order. The last two members have defaults so
// that a row can stop at mensajes; one that sets multiplesMonedas must also write programa before
// it.
struct Caso {
    std::string nombre;
    std::vector<std::pair<std::string, std::string>> config;  // key, value
    // Fills the arguments in place. The lambdas assign the whole struct from Lista first and set
    // single fields afterwards; the other way round, the assignment would wipe those fields.
    std::function<void(ArgsImporteLista&)> args;
    double resultado;
    // Expected value after the call. A case that presets TieneIVA to true and expects true holds
    // only while the call does not clear it.
    bool tieneIva;
    double conIva;
    // Each entry is both an answer queued before the call and a message counted after it, so an
    // empty list states that the call must ask nothing.
    std::vector<Mensaje> mensajes;
    // The executable's name changes the rules: under Drumesta the VAT and final-price settings
    // have no effect, and under morlescapdv final prices apply without being configured.
    std::string programa = "quendaril";
    bool multiplesMonedas = false;
};

class ImporteLista : public itemstest::ConArticulos, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        // The base step must come first because it empties the item tables; rows inserted before
        // it would be deleted.
        ConArticulos::SetUp();
        // Articles: prices, currency, exemption and internal taxes.
        Articulo("A1", "ARTICULO GRAVADO", "UN", {},
                 "COSTO = 80, PRECIO1 = 121, PRECIO2 = 121, Moneda = '   1', Impuestos = 10, TasaIVA = 21");
        // The exemption outweighs a rate of 21: both the list case and the article case expect 121
        // unchanged, with a price with VAT of 0.
        Articulo("AEX", "ARTICULO EXENTO", "UN", {}, "COSTO = 80, PRECIO1 = 121, Exento = 1");
        Articulo("ADOL", "ARTICULO EN DOLARES", "UN", {}, "COSTO = 8, PRECIO1 = 10, Moneda = '   2'");
        // Currency 0 counts as the local one, so the amount stays 10 even with several currencies
        // in use and a quote for the voucher's date.
        Articulo("ACERO", "MONEDA CERO", "UN", {}, "PRECIO1 = 10, Moneda = '   0'");
        // No list holds this article, so asking L1 for it falls back to PRECIO1. The four decimals
        // make the rounding visible: 10.1234 comes out as 10.12.
        Articulo("ABASE", "SOLO PRECIO BASE", "UN", {}, "PRECIO1 = 10.1234, Moneda = '   1'");
        // The same fall-back with a foreign price: 10 times 350 gives 3500 for a voucher of 2030,
        // and 10 stays as it is for one of 2000, where no quote applies.
        Articulo("ABASEDOL", "PRECIO BASE EN DOLARES", "UN", {}, "PRECIO1 = 10, Moneda = '   2'");
        // Sale list L1 (prices with VAT), L2 (without), purchase list P1.
        Fila("L1", "V", "A1", "CONIVA = 1, COSTO = 80, PRECIO1 = 121, IDMONEDA = '   1'");
        Fila("L1", "V", "AEX", "CONIVA = 1, COSTO = 80, PRECIO1 = 121, IDMONEDA = '   1'");
        Fila("L1", "V", "ADOL", "CONIVA = 0, PRECIO1 = 10, IDMONEDA = '   2'");
        Fila("L1", "V", "ACERO", "CONIVA = 0, PRECIO1 = 10, IDMONEDA = '   0'");
        // The same amount as in L1 but marked as without VAT, so nothing is taken out: the result
        // is 121, where L1 at a rate of 21 gives 100.
        Fila("L2", "V", "A1", "CONIVA = 0, PRECIO1 = 121, IDMONEDA = '   1'");
        // A lookup has to set TipoLista to "C" to reach this purchase row. Its price is without
        // VAT, so the supplier case keeps 100 as the result and reports 121 as the price with VAT.
        Fila("P1", "C", "A1", "CONIVA = 0, PRECIO1 = 100, IDMONEDA = '   1', IDARTICULOPROVEEDOR = 'PRV-A1'");
        // Dated the same day that the converting cases give as FechaCPte. Currency 2 stands at
        // 350, the factor behind each expected 3500.
        Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('20300101', 1, 350, 400)");
        // A global setting held as text. Setting it for each case keeps the rounding of base
        // prices from depending on what ran earlier.
        session::gCantidadDecimales = "2";
    }

    // Adds a price row in two steps: the insert writes the key columns, then the update sets the
    // columns named in otras. That text goes into the SQL as it stands, so its strings need their
    // own quotes, and it cannot be empty, which would leave SET without an assignment.
    void Fila(const std::string& lista, const std::string& tipo, const std::string& codigo, const std::string& otras) {
        Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA) VALUES (" + Lit(K(lista, 4)) +
                ", 'LISTA', " + Lit(K(codigo)) + ", " + Lit(tipo) + ")");
        // The keys are padded exactly as in the insert, 4 characters for the list and 25 for the
        // article. All three conditions are needed, because one article can stand in several lists
        // and in both list types.
        Ejecuta("UPDATE Tormiral SET " + otras + " WHERE IDLISTA = " + Lit(K(lista, 4)) + " AND IDARTICULO = " +
                Lit(K(codigo)) + " AND TIPOLISTA = " + Lit(tipo));
    }
};

// Arguments for a plain lookup. An empty lista asks for the article's own prices instead of a
// list's, and the default class 1 reads PRECIO1.
ArgsImporteLista Lista(const std::string& lista, const std::string& codigo, int clase = 1) {
    ArgsImporteLista a;
    a.idLista = lista;
    a.CodArticulo = codigo;
    a.ClasePR = static_cast<int16_t>(clase);
    return a;
}

// Whatever the call depends on besides its arguments is put in place first: configuration, program
// name, currency switch and queued answers. One call is then judged by its result, by the
// arguments it writes back and by its messages.
TEST_P(ImporteLista, Caso) {
    const Caso& c = GetParam();
    for (const auto& [clave, valor] : c.config) Configura(clave, valor);
    database::NombreEjecutable() = c.programa;
    // Assigned in every case, false included, so that a true from an earlier case cannot carry
    // over.
    session::gUsaMultiplesMonedas = c.multiplesMonedas;
    for (const Mensaje& m : c.mensajes) op_.AnswerMsgBox(ui::vbOK).Text(m.texto).Title(m.titulo).Style(m.estilo);

    PreciosDeLista t;
    ArgsImporteLista a;
    c.args(a);
    const Currency r = t.ImporteLista(a);

    EXPECT_EQ(r, Currency::FromDouble(c.resultado));
    EXPECT_EQ(a.TieneIVA, c.tieneIva);
    EXPECT_EQ(a.PrecioConIVA, Currency::FromDouble(c.conIva));
    // A missing article or a wrong class is an ordinary outcome with a message, not an abandoned
    // lookup, so the flag stays false in every row.
    EXPECT_FALSE(t.ImporteListaAbandonada());
    // Comparing the count also fails a case whose expected message was never shown.
    EXPECT_EQ(op_.Asked().size(), c.mensajes.size());
}

// The amounts follow from a few sums. VAT out of 121 at 21 is 121 / 1.21 = 100. Final prices drop
// the internal taxes of 10: 121 - 10 = 111, and with VAT out, 111 / 1.21 = 91.7355. A surcharge of
// 10 raises both prices: 100 to 110 and 121 to 133.1. Odd presets of PrecioConIVA such as 7 or 9
// tell two outcomes apart: the same number expected back means the call left it alone, 0 means the
// call cleared it.
const std::vector<Caso> kCasos = {
    // Early exits.
    {"CodigoEnBlanco", {}, [](auto& a) { a = Lista("", "   "); a.TieneIVA = true; a.PrecioConIVA = Currency::FromInt(5); },
     0, true, 5, {}},
    {"ClaseNueve", {}, [](auto& a) { a = Lista("L1", "A1", 9); }, 0, false, 0,
     {{kClase, "Error de Carga!!!", ui::vbCritical}}},
    {"ClaseNegativa", {}, [](auto& a) { a = Lista("L1", "A1", -1); }, 0, false, 0,
     {{kClase, "Error de Carga!!!", ui::vbCritical}}},
    // VAT of a list row.
    {"ListaConIva", {}, [](auto& a) { a = Lista("L1", "A1"); a.TasaIVA = 21; }, 100, true, 121, {}},
    {"ListaConIvaTasaCero", {}, [](auto& a) { a = Lista("L1", "A1"); }, 121, true, 121, {}},
    {"ListaConIvaExento", {}, [](auto& a) { a = Lista("L1", "AEX"); a.TasaIVA = 21; a.TieneIVA = true; },
     121, false, 0, {}},
    {"ListaClaseCeroEsElCostoSinTocarElIva",
     {}, [](auto& a) { a = Lista("L1", "A1", 0); a.TasaIVA = 21; a.PrecioConIVA = Currency::FromInt(7); },
     80, false, 7, {}},
    {"ListaSinIvaNoLoToca", {}, [](auto& a) { a = Lista("L2", "A1"); a.TasaIVA = 21; a.TieneIVA = true; },
     121, true, 0, {}},
    // VAT of the article's own prices.
    {"MaestroConIvaClaseCeroDevuelveElCosto",
     {{"MaestroArticuloConIVA", "si"}},
     [](auto& a) { a = Lista("", "A1", 0); a.TasaIVA = 21; a.TieneIVA = true; a.PrecioConIVA = Currency::FromInt(3); },
     80, true, 3, {}},
    {"MaestroConIvaClaseUno", {{"MaestroArticuloConIVA", "SI"}}, [](auto& a) { a = Lista("", "A1"); a.TasaIVA = 21; },
     100, true, 121, {}},
    {"MaestroSinIvaPoneCero",
     {}, [](auto& a) { a = Lista("", "A1"); a.TasaIVA = 21; a.TieneIVA = true; a.PrecioConIVA = Currency::FromInt(9); },
     121, false, 0, {}},
    {"Clase2ConIva", {{"Clase2ConIVA", "SI"}}, [](auto& a) { a = Lista("", "A1", 2); a.TasaIVA = 21; }, 100, true, 121, {}},
    {"Clase2ConIvaNoAlcanzaALaClase1", {{"Clase2ConIVA", "SI"}}, [](auto& a) { a = Lista("", "A1", 1); a.TasaIVA = 21; },
     121, false, 0, {}},
    {"MaestroConIvaEnDrumestaNo", {{"MaestroArticuloConIVA", "SI"}}, [](auto& a) { a = Lista("", "A1"); a.TasaIVA = 21; },
     121, false, 0, {}, "DRUMESTA"},
    {"MaestroExento", {{"MaestroArticuloConIVA", "SI"}},
     [](auto& a) { a = Lista("", "AEX"); a.TasaIVA = 21; a.PrecioConIVA = Currency::FromInt(4); }, 121, false, 0, {}},
    {"MaestroArticuloInexistente", {}, [](auto& a) { a = Lista("", "NOEXISTE"); }, 0, false, 0,
     {{kNoExiste, "Error de Carga!!!", ui::vbCritical}}},
    // Currencies.
    {"DolaresAPesos", {}, [](auto& a) { a = Lista("L1", "ADOL"); a.FechaCPte = "01/01/2030"; }, 3500, false, 0, {},
     "quendaril", true},
    {"DolaresSinMultiplesMonedas", {}, [](auto& a) { a = Lista("L1", "ADOL"); a.FechaCPte = "01/01/2030"; }, 10, false,
     0, {}},
    {"ComprobanteEnDolares", {}, [](auto& a) { a = Lista("L1", "ADOL"); a.FechaCPte = "01/01/2030"; a.MonedaCpte = "2"; },
     10, false, 0, {}, "quendaril", true},
    {"ComprobanteEnEuros", {}, [](auto& a) { a = Lista("L1", "ADOL"); a.FechaCPte = "01/01/2030"; a.MonedaCpte = "3"; },
     10, false, 0, {}, "quendaril", true},
    {"SinCotizacion", {}, [](auto& a) { a = Lista("L1", "ADOL"); a.FechaCPte = "01/01/2000"; }, 10, false, 0, {},
     "quendaril", true},
    {"MonedaCeroEsLaLocal", {}, [](auto& a) { a = Lista("L1", "ACERO"); a.FechaCPte = "01/01/2030"; }, 10, false, 0, {},
     "quendaril", true},
    {"MaestroEnDolares", {}, [](auto& a) { a = Lista("", "ADOL"); a.FechaCPte = "01/01/2030"; }, 3500, false, 0, {},
     "quendaril", true},
    // Final prices hold the internal taxes.
    {"PreciosFinales", {{"PreciosFinales", "SI"}}, [](auto& a) { a = Lista("L2", "A1"); }, 111, false, 0, {}},
    {"PreciosFinalesConIva", {{"PreciosFinales", "SI"}}, [](auto& a) { a = Lista("L1", "A1"); a.TasaIVA = 21; },
     91.7355, true, 111, {}},
    {"PreciosFinalesApagadoEnDrumesta", {{"PreciosFinales", "SI"}}, [](auto& a) { a = Lista("L2", "A1"); }, 121, false,
     0, {}, "Drumesta"},
    {"PreciosFinalesForzadoEnElPuntoDeVenta", {}, [](auto& a) { a = Lista("L2", "A1"); }, 111, false, 0, {},
     "morlescapdv"},
    // The base prices stand in for a list that lacks the article.
    {"ListaBase", {}, [](auto& a) { a = Lista("L1", "ABASE"); }, 10.12, false, 0,
     {{kListaBase, "Aviso al operador", ui::vbQuestion}}},
    {"ListaBaseSinMensajeEsCero", {}, [](auto& a) { a = Lista("L1", "ABASE"); a.SinMensajeError = true; }, 0, false, 0,
     {}},
    {"ListaBaseEnDolares", {}, [](auto& a) { a = Lista("L1", "ABASEDOL"); a.FechaCPte = "01/01/2030"; }, 3500, false, 0,
     {{kListaBase, "Aviso al operador", ui::vbQuestion}}, "quendaril", true},
    {"ListaBaseSinCotizacionQuedaEnSuMoneda", {}, [](auto& a) { a = Lista("L1", "ABASEDOL"); a.FechaCPte = "01/01/2000"; },
     10, false, 0, {{kListaBase, "Aviso al operador", ui::vbQuestion}}, "quendaril", true},
    {"ListaBaseArticuloInexistente", {}, [](auto& a) { a = Lista("L1", "NOEXISTE"); }, 0, false, 0,
     {{kNoExiste, "Error de Carga!!!", ui::vbCritical}}},
    // Purchases only at list prices.
    {"CompraSoloDeLista", {{"CompraSoloLoDeLista", "SI"}},
     [](auto& a) { a = Lista("P1", "ABASE"); a.TipoLista = "C"; a.esproveedores = true; }, 0, false, 0,
     {{kNoEnLista, "Aviso al operador", ui::vbQuestion}}},
    {"CompraSoloDeListaSilenciada", {{"CompraSoloLoDeLista", "SI"}},
     [](auto& a) { a = Lista("P1", "ABASE"); a.TipoLista = "C"; a.esproveedores = true; a.SinMensajeError = true; }, 0,
     false, 0, {}},
    // The caller's surcharge, and the supplier's price with VAT.
    {"Recargo", {}, [](auto& a) { a = Lista("L1", "A1"); a.TasaIVA = 21; a.MPorcRecargo = 10; }, 110, true, 133.1, {}},
    {"PrecioDeProveedorConIva", {},
     [](auto& a) { a = Lista("P1", "A1"); a.TipoLista = "C"; a.esproveedores = true; a.TasaIVA = 21; }, 100, false, 121,
     {}},
    {"PrecioDeProveedorExentoSinIva", {},
     [](auto& a) { a = Lista("L1", "AEX"); a.esproveedores = true; a.TasaIVA = 21; }, 121, false, 0, {}},
};

// The case name becomes part of the test name, so GoogleTest needs each nombre to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ImporteLista, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

// Starts with the item tables empty and none of the rows ImporteLista adds, so each test inserts
// what it needs.
class ImporteListaOtros : public itemstest::ConArticulos {};

// The code is blank, so the lookup ends early, yet the date has already been written back into the
// arguments.
TEST_F(ImporteListaOtros, FechaVaciaTomaLaDelServidorEnFormaDiaMesAnio) {
    Articulo("A1", "X", "UN");
    PreciosDeLista t;
    ArgsImporteLista a = Lista("", "  ");
    t.ImporteLista(a);
    // Fatal on purpose: the checks below index positions 2 and 5, which a shorter text might not
    // have. Only the separators are compared because the date itself changes daily.
    ASSERT_GE(a.FechaCPte.size(), 10u);
    EXPECT_EQ(a.FechaCPte[2], '/');
    EXPECT_EQ(a.FechaCPte[5], '/');
    EXPECT_TRUE(op_.Asked().empty());
}

TEST_F(ImporteListaOtros, ElCodigoDelProveedorSaleDeLaFila) {
    Articulo("A1", "X", "UN", {}, "PRECIO1 = 50");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, PRECIO1, IDARTICULOPROVEEDOR) "
            "VALUES (" + Lit(K("P1", 4)) + ", 'P', " + Lit(K("A1")) + ", 'C', 0, 50, 'PRV-9')");
    PreciosDeLista t;
    ArgsImporteLista a = Lista("P1", "A1");
    a.TipoLista = "C";
    // A stale value, to tell a field the call overwrites from one it leaves alone.
    a.CodArtPro = "viejo";
    EXPECT_EQ(t.ImporteLista(a), Currency::FromInt(50));
    EXPECT_EQ(platform::text::Trim(a.CodArtPro), "PRV-9");
    // The item path leaves it empty.
    ArgsImporteLista b = Lista("", "A1");
    b.CodArtPro = "viejo";
    t.ImporteLista(b);
    EXPECT_EQ(b.CodArtPro, "");
}

// The arguments name A1 at 50 while the row passed in belongs to A2 at 77.5, so the result tells
// which of the two was used.
TEST_F(ImporteListaOtros, UnaFilaDelLlamadorSeUsaSinMirarElCodigo) {
    Articulo("A1", "UNO", "UN", {}, "PRECIO1 = 50");
    Articulo("A2", "DOS", "UN", {}, "PRECIO1 = 77.5");
    ado::Recordset fila;
    database::gDBPrincipal().AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " + Lit(K("A2")), fila);
    // Without a row the lookup and the field read at the end would have nothing to work on, so the
    // test stops here.
    ASSERT_FALSE(fila.Eof());
    PreciosDeLista t;
    ArgsImporteLista a = Lista("", "A1");
    a.RsArt23 = &fila;
    EXPECT_EQ(t.ImporteLista(a), Currency::FromDouble(77.5));
    // The caller's recordset stays open on its row.
    EXPECT_EQ(fila.State(), ado::adStateOpen);
    EXPECT_EQ(platform::text::Trim(fila("DESCRIPCION").GetValue().ToString()), "DOS");
}

TEST_F(ImporteListaOtros, UnErrorAbandonadoDevuelveLoAlcanzado) {
    Articulo("A1", "X", "UN");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, PRECIO1) VALUES (" + Lit(K("L1", 4)) + ", 'L', " +
            Lit(K("A1")) + ", 'V', 1, 121)");
    // One object serves both calls, which lets the last checks show that the abandoned flag does
    // not survive into the next lookup.
    PreciosDeLista t;
    // A rate of -100 divides by zero when VAT is taken out.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("Division");
    ArgsImporteLista a = Lista("L1", "A1");
    a.TasaIVA = -100;
    // The divisor is 1 + (-100 / 100) = 0, so VAT never comes out and the row's own 121 is what
    // had been reached.
    EXPECT_EQ(t.ImporteLista(a), Currency::FromInt(121));
    EXPECT_TRUE(t.ImporteListaAbandonada());
    // The price with VAT was already stored when the division failed, but TieneIVA was not yet
    // set.
    EXPECT_EQ(a.PrecioConIVA, Currency::FromInt(121));
    EXPECT_FALSE(a.TieneIVA);

    // Ignored, the lookup goes on after the failing step.
    op_.AnswerMsgBox(ui::vbIgnore).TextContains("Division");
    ArgsImporteLista b = Lista("L1", "A1");
    b.TasaIVA = -100;
    b.MPorcRecargo = 10;
    // The failed step leaves the price at 121, and the surcharge that follows still applies: 121
    // times 1.10 is 133.1, for the result and for the price with VAT.
    EXPECT_EQ(t.ImporteLista(b), Currency::FromDouble(133.1));
    EXPECT_FALSE(t.ImporteListaAbandonada());
    EXPECT_EQ(b.PrecioConIVA, Currency::FromDouble(133.1));
}

}  // namespace
