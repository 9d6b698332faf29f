// The rules one stored article line is loaded by, as tables without a grid:
// applied and pending quantities, the identity, unit and quantity cells, the
// amounts and the article's data, under the station's locale.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "voucher_class_fixture.h"
#include "vouchers/cmn_cptes/voucher_load_lines.h"

namespace reglaslineatest {

namespace carga = vouchers::carga;
using carga::CantidadCruda;

// Stands for both a raw quantity that is Null and, in the amounts table, a cell that must not have
// been written. The Null database value is the separate constant N.
constexpr std::nullopt_t Nulo = std::nullopt;

// Builds a Currency value, which is fixed-point with four decimals, so the rules receive money and
// quantities in that type rather than as plain doubles.
ado::Value M(double v) { return ado::Value(ado::Currency::FromDouble(v)); }
const ado::Value N = ado::Value(ado::Value::Null);

// The last text written in each column.
std::map<int, std::string> Final(const carga::Celdas& celdas) {
    std::map<int, std::string> m;
    for (const auto& [c, t] : celdas) m[c] = t;
    return m;
}

// The number of the error `f` raises; 0 when it raises none.
long Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// The parameter is a locale, so each TEST_P below runs once per entry of kLocales. Expected texts
// with decimals therefore have to go through Coma before they are compared.
class ReglasDeLinea : public clasecptestest::ConClaseEnLocale {};

// ---- Applied and pending quantities ----

TEST_P(ReglasDeLinea, AppliedAndPendingByCase) {
    // One row holds the line's data, the answers the two callbacks will give, and the expected
    // pair. When error is not 0, the expected applied and pending values are not looked at.
    struct Caso {
        const char* que;
        std::string tc;
        CantidadCruda reparto;
        bool entregaParcial, descargaRemitos, compras;
        std::string programa, destino;
        CantidadCruda cantidad, preparada, aFacturar;
        // The first two are one callback's results: porReparto is what it returns, entregado what
        // it hands back through its reference argument. Many rows set the view to 9, a figure no
        // other input of theirs holds, so a rule that reads the view by mistake gives a visibly
        // wrong result.
        double porReparto, entregado, vista;  // CantRepartoPend's answer, the view's
        double aplicada, pendiente;
        long error = 0;
    };
    // By delivery, the pending answer is capped at the line: with 10 stored and 12 pending,
    // pending becomes 10 and applied 0. Arvendil skips the cap and keeps 12 pending with the
    // delivered 2. For id 0 on a PR, pending is stored less prepared, 10 - 7 = 3, and applied is
    // the quantity to invoice, 5, or the prepared 7 when that is 0. A prepared quantity of -2
    // gives 10 + 2 = 12, uncapped. Types match despite spaces and lower case, as "np " and " fp"
    // show.
    const Caso casos[] = {
        {"purchase", "FCC", -1, true, false, true, "quendaril", "NCC", 10, 7, 5, 4, 6, 9, 0, 0},
        {"RM id 0: the view", "RM", 0, true, false, false, "quendaril", "FC", 10, Nulo, Nulo, 4, 6, 4, 4, 0},
        {"NP id 0: the view", "np ", 0, true, false, false, "quendaril", "FC", 10, Nulo, Nulo, 4, 6, 4, 4, 0},
        {"RM id -1: by delivery", "RM", -1, true, false, false, "quendaril", "FC", 10, Nulo, Nulo, 4, 6, 9, 6, 4},
        {"RM id -1: over the line", "RM", -1, true, false, false, "quendaril", "FC", 10, Nulo, Nulo, 12, 0, 9, 0, 10},
        {"RM negative line", "RM", -1, true, false, false, "quendaril", "FC", -3, Nulo, Nulo, 0, 0, 9, 0, -3},
        {"Arvendil", "RM", -1, true, false, false, "ARVENDIL", "FC", 10, Nulo, Nulo, 12, 2, 9, 2, 12},
        {"FC id 0", "FC", 0, false, false, false, "quendaril", "NC", 10, Nulo, Nulo, 3, 7, 9, 0, 10},
        {"FC id -1", "FC", -1, false, false, false, "quendaril", "NC", 10, Nulo, Nulo, 3, 7, 9, 7, 3},
        {"FP id -1 capped", " fp", -1, false, false, false, "quendaril", "NC", 10, Nulo, Nulo, 12, 0, 9, 0, 10},
        {"PR id -1: by delivery", "PR", -1, false, false, false, "quendaril", "FC", 10, 7, Nulo, 4, 6, 9, 6, 4},
        {"PR id -1 capped", "PR", -1, false, false, false, "quendaril", "FC", 10, 7, Nulo, 12, 0, 9, 0, 10},
        {"PR prepared", "PR", -1, false, true, false, "quendaril", "FC", 10, 7, Nulo, 4, 6, 9, 7, 3},
        {"PR nothing prepared", "PR", -1, false, true, false, "quendaril", "FC", 10, Nulo, Nulo, 4, 6, 9, 0, 10},
        {"id 0 to invoice", "PR", 0, false, false, false, "quendaril", "FC", 10, 7, 5, 4, 6, 9, 5, 3},
        {"id 0 nothing to invoice", "PR", 0, false, false, false, "quendaril", "FC", 10, 7, 0, 4, 6, 9, 7, 3},
        {"id 0 over-prepared, not capped", "OT", 0, false, false, false, "quendaril", "FC", 10, -2, 5, 4, 6, 9, 5, 12},
        {"id 0 nothing prepared", "PR", 0, false, false, false, "quendaril", "FC", 10, Nulo, 5, 4, 6, 9, 0, 10},
        {"other type, other trip", "OT", 3, false, false, false, "quendaril", "FC", 10, 7, 5, 4, 6, 9, 0, 0},
        {"Null trip", "OT", Nulo, false, false, false, "quendaril", "FC", 10, 7, 5, 4, 6, 9, 0, 0},
        {"RM settings off: by delivery", "RM", -1, false, false, false, "quendaril", "FC", 10, Nulo, Nulo, 4, 6, 9, 6, 4},
        {"delivery only, RM into FC", "RM", -1, true, false, false, "morlesca_soloreparto", "FC", 10, Nulo, Nulo, 4, 6, 9, 9, 4},
        {"delivery only, RM into NC", "RM", -1, true, false, false, "Morlesca_SOLOREPARTO", "NC", 10, Nulo, Nulo, 4, 6, 9, 6, 4},
        {"Null quantity, invoice", "FC", 0, false, false, false, "quendaril", "NC", Nulo, Nulo, Nulo, 3, 7, 9, 0, 0, 94},
        {"Null quantity, prepared", "PR", 0, false, false, false, "quendaril", "FC", Nulo, 7, 0, 4, 6, 9, 0, 0, 94},
        {"Null quantity, by delivery", "RM", -1, true, false, false, "quendaril", "FC", Nulo, Nulo, Nulo, 4, 6, 9, 0, 0, 94},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A fresh structure for each row keeps one case's fields from leaking into the next.
        carga::DatosAplicacion d;
        d.TC = c.tc;
        d.CpteDestino = c.destino;
        d.Programa = c.programa;
        d.Compras = c.compras;
        d.EntregaParcialRemito = c.entregaParcial;
        d.DescargaStockRemitos = c.descargaRemitos;
        d.IdReparto = c.reparto;
        d.Cantidad = c.cantidad;
        d.Cantidadpreparada = c.preparada;
        d.CANTIDADAFACTURAR = c.aFacturar;
        // Takes the place of the delivery lookup. Both results must be set, because the rules can
        // use the delivered quantity on its own: in the Arvendil row applied is 2, which is not 10
        // less the 12 pending.
        auto porReparto = [&](double& entregado) {
            entregado = c.entregado;
            return c.porReparto;
        };
        auto vista = [&] { return c.vista; };
        // Error rows have a Null stored quantity and expect 94, VB's "Invalid use of Null". They
        // leave the loop here because no result exists to compare.
        if (c.error) {
            EXPECT_EQ(Error([&] { carga::AplicadaYPendiente(d, porReparto, vista); }), c.error);
            continue;
        }
        const carga::Cantidades q = carga::AplicadaYPendiente(d, porReparto, vista);
        // Exact comparison of doubles is fine here because the quantities in the table are whole
        // numbers.
        EXPECT_EQ(q.Aplicada, c.aplicada);
        EXPECT_EQ(q.Pendiente, c.pendiente);
    }
}

// The text must match to the character, since spaces inside the literals matter to the lookup.
// Type and voucher id lose their outer spaces. The article is padded to a fixed width, on the left
// when it is a number and on the right when it is text. Apostrophes are doubled so that they stay
// inside the SQL literal.
TEST_P(ReglasDeLinea, ViewIsReadForTheVouchersOwnType) {
    EXPECT_EQ(carga::SentenciaAplicada(" RM ", " 000100000305X ", " 5"),
              "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE TCO_ORIGEN = 'RM' AND "
              "IDCOMPROBANTEORIGEN = '000100000305X' AND IDARTICULO = '                        5'");
    EXPECT_EQ(carga::SentenciaAplicada("NP", "0001'X", "O'B"),
              "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE TCO_ORIGEN = 'NP' AND "
              "IDCOMPROBANTEORIGEN = '0001''X' AND IDARTICULO = 'O''B                      '");
}

// ---- Identity, units and quantities ----

TEST_P(ReglasDeLinea, IdentityUnitsAndQuantityCells) {
    // The rule changes two of its arguments, the return mode and the applied quantity, so each row
    // gives both their starting values and what they must hold afterwards.
    struct Caso {
        const char* que;
        std::string tc, destino, programa = "quendaril";
        bool modificacion = false, noConvertir = false, preparadas = false, devolucion = false;
        std::string lineaTC = "RM", unidad = "UN", unidadBase = "UN";
        // Here cantidad is the stored quantity in the line's own unit and cantidadUd the one in
        // the base unit. When the units are equal the second is ignored: the first row passes 99
        // and still expects 10 in column 12.
        ado::Value cantidad, kg = N, aFacturar = N, cantidadUd = M(0);
        double aplicada = 0, pendiente = 0;
        // column 5, 8, 11, 12; the applied quantity after; return mode after
        std::string c5, c8, c11, c12;
        double aplicadaDespues;
        bool devolucionDespues = false;
    };
    // Column 8 is stored less applied, never below 0 in a plain positive line: 10 - 4 = 6, and 10
    // - 12 gives 0. A return flips the sign of both column 8 and applied, so RM into NC gives -(10
    // - 4) = -6 and -4, while column 12 stays 10. A negative RM line keeps its -3 only while
    // nothing is applied. Prepared orders take the 7 to invoice without subtracting the applied 1.
    // A ticket into NC does not become a return and keeps its whole 10.
    const Caso casos[] = {
        {"stored less applied", "RM", "FC", "quendaril", false, false, false, false, "RM", "UN", "UN", M(10), N, N,
         M(99), 4, 0, "UN", "6", "UN", "10", 4},
        {"line unit not the base", "RM", "FC", "quendaril", false, false, false, false, "RM", "CJ", "UN", M(10), N, N,
         M(120), 4, 0, "CJ", "6", "UN", "120", 4},
        {"more applied than stored", "RM", "FC", "quendaril", false, false, false, false, "RM", "UN", "UN", M(10), N,
         N, M(10), 12, 0, "UN", "0", "UN", "10", 12},
        {"RM negative line untouched", "RM", "FC", "quendaril", false, false, false, false, "RM", "UN", "UN", M(-3),
         N, N, M(-3), 0, 0, "UN", "-3", "UN", "-3", 0},
        {"RM negative line applied", "RM", "FC", "quendaril", false, false, false, false, "RM", "UN", "UN", M(-3), N,
         N, M(-3), 1, 0, "UN", "0", "UN", "-3", 1},
        {"FC negative line", "OT", "FC", "quendaril", false, false, false, false, "OT", "UN", "UN", M(-3), N, N, M(-3),
         0, 0, "UN", "0", "UN", "-3", 0},
        {"RM into NC", "RM", "nc", "quendaril", false, false, false, false, "RM", "UN", "UN", M(10), N, N, M(10), 4, 0,
         "UN", "-6", "UN", "10", -4, true},
        {"RM into NCFP, negative line", "RM", "NCFP", "quendaril", false, false, false, false, "RM", "UN", "UN",
         M(-10), N, N, M(-10), 0, 0, "UN", "10", "UN", "-10", 0, true},
        {"return asked by the caller", "FC", "FC", "quendaril", false, false, false, true, "FC", "UN", "UN", M(10), N,
         N, M(10), 4, 0, "UN", "-6", "UN", "10", -4, true},
        {"kilograms", "NP", "FC", "quendaril", false, false, false, false, "NP", "BL", "KG", M(2), M(100.5), M(2),
         M(100), 0, 0, "KG", "100,5", "KG", "100,5", 0},
        {"kilograms, zero weight", "NP", "FC", "quendaril", false, false, false, false, "NP", "BL", "KG", M(2), M(0),
         M(2), M(100), 0, 0, "KG", "0", "KG", "2", 0},
        {"kilograms not converted", "NP", "FC", "quendaril", false, true, false, false, "NP", "BL", "KG", M(2),
         M(100), M(2), M(100), 0, 0, "BL", "2", "KG", "100", 0},
        {"kilograms when modifying", "NP", "FC", "quendaril", true, false, true, false, "NP", "BL", "KG", M(2),
         M(100), M(1), M(100), 0, 0, "BL", "2", "KG", "100", 0},
        {"prepared orders", "NP", "FC", "quendaril", false, false, true, false, "NP", "UN", "UN", M(10), N, M(7),
         M(10), 1, 0, "UN", "7", "UN", "10", 1},
        {"Arvendil", "NP", "FC", "arvendil", false, false, false, false, "NP", "UN", "UN", M(10), N, N, M(10), 4, 12,
         "UN", "12", "UN", "12", 4},
        {"Arvendil returning", "RM", "NC", "Arvendil", false, false, false, false, "RM", "UN", "UN", M(10), N, N,
         M(10), 4, 12, "UN", "-6", "UN", "12", -4, true},
        {"delivery only", "RM", "FC", "Morlesca_SOLOREPARTO", false, false, false, false, "RM", "CJ", "UN", M(10), N,
         N, M(120), 12, 0, "CJ", "0", "UN", "0", 12},
        {"ticket takes the whole line", "TK", "NC", "quendaril", false, false, false, false, "TK", "UN", "UN", M(10),
         N, N, M(10), 4, 0, "UN", "10", "UN", "10", 4},
        {"fractions", "RM", "FC", "quendaril", false, false, false, false, "RM", "UN", "UN", M(2.5), N, N, M(2.5), 1,
         0, "UN", "1,5", "UN", "2,5", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosIdentidad d;
        d.TC = c.tc;
        d.CpteDestino = c.destino;
        d.Programa = c.programa;
        d.esModificacion = c.modificacion;
        d.NoConvertirBLaKG = c.noConvertir;
        d.FacturaNPPreparadas = c.preparadas;
        // Matches the base unit of the BL rows. There the line switches to kilograms and takes its
        // weight, 100.5, unless conversion is turned off or the voucher is being modified; those
        // rows keep BL and 2.
        d.UnidadKG = "KG";
        // The outer spaces here, in the description and after the unit below must be gone from the
        // cells.
        d.IdArticulo = "  TAL-IMP13  ";
        d.Descripcion = " TALADRO ";
        d.TCLinea = c.lineaTC;
        d.IdUnidad = c.unidad + " ";
        d.IdUnidadBase = c.unidadBase;
        d.Secuencia = 3;
        d.Cantidad = c.cantidad;
        d.CANT_KG = c.kg;
        d.CANTIDADAFACTURAR = c.aFacturar;
        d.CantidadUd = c.cantidadUd;
        d.Pendiente = c.pendiente;
        // The table is const and the rule writes to these two arguments, so it gets local copies,
        // which are checked after the call.
        bool devolucion = c.devolucion;
        double aplicada = c.aplicada;
        const auto m = Final(carga::IdentidadYCantidades(d, devolucion, aplicada));
        EXPECT_EQ(m.at(0), "TAL-IMP13");
        EXPECT_EQ(m.at(1), "TALADRO");
        // Column 70 keeps the line's own unit even when column 5 has changed: the converted
        // kilogram rows expect BL here and KG there.
        EXPECT_EQ(m.at(70), c.unidad);
        EXPECT_EQ(m.at(98), "3");
        EXPECT_EQ(m.at(5), c.c5);
        // Quantities in the table are written with a decimal comma, so they pass through Coma
        // before being compared with text produced under the current locale.
        EXPECT_EQ(m.at(8), Coma(c.c8));
        EXPECT_EQ(m.at(11), c.c11);
        EXPECT_EQ(m.at(12), Coma(c.c12));
        EXPECT_EQ(aplicada, c.aplicadaDespues);
        EXPECT_EQ(devolucion, c.devolucionDespues);
    }
}

// The same structure is reused from step to step, changing only what the next check needs, so the
// order of these statements matters.
TEST_P(ReglasDeLinea, QuantityCellsFromNullsAndWhatTheRowHeld) {
    carga::DatosIdentidad d;
    d.TC = "RM";
    d.CpteDestino = "FC";
    d.Programa = "quendaril";
    d.UnidadKG = "KG";
    d.IdArticulo = N;
    d.IdUnidad = "UN";
    d.IdUnidadBase = "UN";
    d.Cantidad = N;
    bool devolucion = false;
    double aplicada = 0;
    // A Null quantity cannot be worked out.
    EXPECT_EQ(Error([&] { carga::IdentidadYCantidades(d, devolucion, aplicada); }), vb::err::kTypeMismatch);
    // An invoice copies it: empty cells.
    d.TC = "FC";
    auto m = Final(carga::IdentidadYCantidades(d, devolucion, aplicada));
    EXPECT_EQ(m.at(0), "");
    EXPECT_EQ(m.at(8), "");
    EXPECT_EQ(m.at(12), "");
    // An equivalent quantity the row already held stays.
    d.Cantidad = M(5);
    // With equal units column 12 would be the stored 5. The earlier value 7 wins there, while
    // column 8 is still written anew from the stored quantity.
    d.EquivalentePrevio = "7";
    m = Final(carga::IdentidadYCantidades(d, devolucion, aplicada));
    EXPECT_EQ(m.at(8), "5");
    EXPECT_EQ(m.at(12), "7");
}

// ---- Amounts, discount, list, loan and deposit ----

TEST_P(ReglasDeLinea, AmountsAndWhatSalesAdd) {
    // The first four flags are conversion by rate, final prices, purchases system and deposit
    // requested. The expected cells are optional because not writing a column differs from writing
    // an empty text: with a Null tax column 30 is written as "", while in the exempt rows it is
    // not written at all.
    struct Caso {
        const char* que;
        bool convertir, finales, compras, deposito;
        ado::Value importe, sinIva, impuestos, exento, cotizacion, condicion, comodato;
        std::string letra;
        // columns 17, 30 (nullopt: not written), 14, 2, 91, 6
        std::string c17;
        std::optional<std::string> c30, c14, c2, c91, c6;
    };
    const std::string no;
    // With conversion on, the amount is multiplied by the rate, 10 x 2 = 20, and goes to both 17
    // and 30. Otherwise a taxed line under condition 1 with a differing net amount shows that net,
    // 100, unless prices are final; then 17 holds 121 and 30 holds 121 - 21 = 100. Letter B
    // repeats 121 in column 30. A Null exemption counts as exempt. Null, 0 and empty text all mean
    // not on loan. A purchase leaves out columns 14, 2, 91 and 6, even with a deposit requested.
    const Caso casos[] = {
        {"rate 2", true, false, false, false, M(10), M(8), M(1), false, M(2), "1", N, "B", "20", "20", "5", "0001", "0",
         Nulo},
        {"rate 2, final prices", true, true, false, false, M(10), M(8), M(1), false, M(2), "1", N, "A", "20", "20",
         "5", "0001", "0", Nulo},
        {"registered, net amount", false, false, false, false, M(121), M(100), M(21), false, M(1), " 1 ", N, "A",
         "100", Nulo, "5", "0001", "0", Nulo},
        {"registered, final prices", false, true, false, false, M(121), M(100), M(21), false, M(1), "1", N, "A", "121",
         "100", "5", "0001", "0", Nulo},
        {"equal amounts", false, false, false, false, M(100), M(100), M(0), false, M(1), "1", N, "A", "100", Nulo, "5",
         "0001", "0", Nulo},
        {"Null net amount", false, false, false, false, M(121), N, M(21), false, M(1), "1", N, "A", "121", Nulo, "5",
         "0001", "0", Nulo},
        {"exempt", false, false, false, false, M(121), M(121), M(0), true, M(1), "4", N, "B", "121", Nulo, "5", "0001",
         "0", Nulo},
        {"Null exemption", false, false, false, false, M(121), M(121), M(0), N, M(1), "4", N, "B", "121", Nulo, "5",
         "0001", "0", Nulo},
        {"letter B", false, false, false, false, M(121), M(100), M(21), false, M(1), "4", N, "B", "121", "121", "5",
         "0001", "0", Nulo},
        {"final prices, Null tax", false, true, false, false, M(121), M(100), N, false, M(1), "4", N, "B", "121", "",
         "5", "0001", "0", Nulo},
        {"on loan", false, false, false, false, M(121), M(100), M(21), false, M(1), "4", 1, "A", "121", Nulo, "5",
         "0001", "1", Nulo},
        {"on loan, stored true", false, false, false, false, M(121), M(100), M(21), false, M(1), "4", true, "A", "121",
         Nulo, "5", "0001", "1", Nulo},
        {"not on loan", false, false, false, false, M(121), M(100), M(21), false, M(1), "4", 0, "A", "121", Nulo, "5",
         "0001", "0", Nulo},
        {"deposit asked", false, false, false, true, M(121), M(100), M(21), false, M(1), "4", "", "A", "121", Nulo, "5",
         "0001", "0", "2"},
        {"purchase", false, false, true, true, M(121), M(100), M(21), false, M(1), "4", 1, "A", "121", Nulo, Nulo,
         Nulo, Nulo, Nulo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosImportes d;
        d.ConvertirMoneda = c.convertir;
        d.PreciosFinales = c.finales;
        d.EsSistemaCompras = c.compras;
        d.PideDeposito = c.deposito;
        d.Importe = c.importe;
        d.Importe_S_IVA = c.sinIva;
        d.Impuestos = c.impuestos;
        d.Exento = c.exento;
        d.PorcDto = M(5);
        d.idLista = "0001";
        // The padding must go: the deposit row expects "2" in column 6.
        d.IdDeposito = "   2";
        d.Cotizacion = c.cotizacion;
        d.CondicionIva = c.condicion;
        d.EnComodato = c.comodato;
        // Counts how often the rule calls back for the letter, so that an unneeded or repeated
        // request fails the test even when the cells come out right.
        int preguntas = 0;
        const auto m = Final(carga::ImportesDeLinea(d, [&] {
            ++preguntas;
            return c.letra;
        }));
        // Uses find() instead of at(), because an absent column is a valid expected result here
        // and has to compare equal to Nulo.
        auto celda = [&](int col) -> std::optional<std::string> {
            auto it = m.find(col);
            return it == m.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(celda(17), c.c17);
        EXPECT_EQ(celda(30), c.c30);
        EXPECT_EQ(celda(14), c.c14);
        EXPECT_EQ(celda(2), c.c2);
        EXPECT_EQ(celda(91), c.c91);
        EXPECT_EQ(celda(6), c.c6);
        // The letter is asked for a taxed line only.
        const bool exento = c.exento.IsNull() || c.exento.ToBool();
        EXPECT_EQ(preguntas, exento ? 0 : 1);
    }
}

// The product 10.25 x 1.5 = 15.375 has three decimals, which shows that the amount is not rounded
// to cents and that both columns follow the locale's decimal sign. The net amount and the tax are
// left unset, as conversion does not need them.
TEST_P(ReglasDeLinea, ConvertedAmountWithoutRate) {
    carga::DatosImportes d;
    d.ConvertirMoneda = true;
    d.Importe = M(10.25);
    d.Exento = false;
    d.Cotizacion = M(1.5);
    auto m = Final(carga::ImportesDeLinea(d, [] { return std::string("B"); }));
    EXPECT_EQ(m.at(17), Coma("15,375"));
    EXPECT_EQ(m.at(30), Coma("15,375"));
    // A Null rate: the unit amount cannot be converted.
    d.Cotizacion = N;
    EXPECT_EQ(Error([&] { carga::ImportesDeLinea(d, [] { return std::string("B"); }); }), vb::err::kTypeMismatch);
}

// ---- The article's data ----

TEST_P(ReglasDeLinea, ArticleFlagsTextsAndRate) {
    // The six flags accept booleans, numbers or Null. Their expected cells are packed into one
    // text, in the column order given below, to keep each row short.
    struct Caso {
        const char* que;
        ado::Value serie, lote, perecedero, talle, equivalencia, pesable;
        bool loteAutomatico;
        std::string tc, destino, programa;
        ado::Value alicuota, tasa;
        // 22 23 49 64 97 79, then 36
        std::string banderas, iva;
    };
    // A flag is written as -1, VB's True, for true or 1, and as 0 for false, 0 or Null. Automatic
    // lots alone turn on column 23. The line's own rate wins when it is not zero. A zero rate on
    // an NP under the order program takes the article's 10.5, and under another program the
    // general 27. FP into NCFP copies the stored rate as it is: 0 stays "0" and Null gives an
    // empty cell.
    const Caso casos[] = {
        {"series only", true, false, false, false, false, false, false, "NP", "FC", "quendaril", M(21), M(10.5),
         "-1 0 0 0 0 0", "21"},
        {"every flag", 1, 1, 1, 1, 1, 1, false, "NP", "FC", "quendaril", M(21), M(10.5), "-1 -1 -1 -1 -1 -1", "21"},
        {"Null flags", N, N, N, N, N, N, false, "NP", "FC", "quendaril", M(21), M(10.5), "0 0 0 0 0 0", "21"},
        {"automatic lots", false, false, false, false, false, false, true, "NP", "FC", "quendaril", M(10.5), M(21),
         "0 -1 0 0 0 0", "10,5"},
        {"no rate, order program", 0, 0, 0, 0, 0, 0, false, "NP", "FP", "em_morlesca_npfp", M(0), M(10.5),
         "0 0 0 0 0 0", "10,5"},
        {"no rate, other program", 0, 0, 0, 0, 0, 0, false, "NP", "FP", "quendaril", M(0), M(10.5), "0 0 0 0 0 0",
         "27"},
        {"no rate, other type", 0, 0, 0, 0, 0, 0, false, "RM", "FC", "EM_Morlesca_NPFP", M(0), M(10.5),
         "0 0 0 0 0 0", "27"},
        {"Null rate", 0, 0, 0, 0, 0, 0, false, "RM", "FC", "quendaril", N, M(10.5), "0 0 0 0 0 0", "27"},
        {"FP into NCFP keeps 0", 0, 0, 0, 0, 0, 0, false, "fp", "ncfp", "quendaril", M(0), M(10.5), "0 0 0 0 0 0",
         "0"},
        {"FP into NCFP keeps its rate", 0, 0, 0, 0, 0, 0, false, "FP", "NCFP", "quendaril", M(10.5), M(21),
         "0 0 0 0 0 0", "10,5"},
        {"FP into NCFP, Null rate", 0, 0, 0, 0, 0, 0, false, "FP", "NCFP", "quendaril", N, M(21), "0 0 0 0 0 0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosArticulo d;
        d.TC = c.tc;
        d.CpteDestino = c.destino;
        d.Programa = c.programa;
        d.LoteAutomatico = c.loteAutomatico;
        // Differs from the 21 and 10.5 used for the line and the article, so the text in column 36
        // shows which of the three sources was chosen.
        d.IVAGeneral = 27;
        d.UsaSerie = c.serie;
        d.UsaLote = c.lote;
        d.Perecedero = c.perecedero;
        d.UsaTalle = c.talle;
        d.PIDEEQUIVALENCIA = c.equivalencia;
        d.pesable = c.pesable;
        d.Presentacion = " CAJA X 12 ";
        d.codigobarra = "7790001000012            ";
        // A Null text must end up as an empty cell in column 42, not as an error and not as an
        // unwritten column.
        d.CuentaContable = N;
        d.CodigoArtProveedor = "PROV-77";
        d.TasaIVA = c.tasa;
        d.TipoDescripcion = "MERCADERIA DE REVENTA";
        d.AlicIVA = c.alicuota;
        d.Importe_S_IVA = M(1000.5);
        const auto m = Final(carga::DatosMaestros(d));
        // Joining the six cells allows a single comparison, and a failure prints all of them
        // together. at() also requires each flag column to be written, even when its value is 0.
        EXPECT_EQ(m.at(22) + " " + m.at(23) + " " + m.at(49) + " " + m.at(64) + " " + m.at(97) + " " + m.at(79),
                  c.banderas);
        EXPECT_EQ(m.at(36), Coma(c.iva));
        // These two cells are the same in every row, whatever the article's flags, type or
        // program.
        EXPECT_EQ(m.at(10), "1");
        EXPECT_EQ(m.at(33), "*");
        EXPECT_EQ(m.at(63), "CAJA X 12");
        EXPECT_EQ(m.at(80), "7790001000012");
        EXPECT_EQ(m.at(62), "MERCADERIA DE REVENTA");
        EXPECT_EQ(m.at(42), "");
        EXPECT_EQ(m.at(100), "PROV-77");
        EXPECT_EQ(m.at(81), Coma("1000,5"));
    }
}

// Without this the TEST_P bodies would not run at all. NombreLocale builds the suffix of each
// test's name, so a failure tells which locale it happened under.
INSTANTIATE_TEST_SUITE_P(Locales, ReglasDeLinea, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace reglaslineatest
