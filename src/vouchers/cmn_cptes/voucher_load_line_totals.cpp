// The article line's lot, series, control and origin, then its exemption,
// IVA rate, final total and the purchase columns.
#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/cmn_cptes/voucher_load.h"
#include "vouchers/cmn_cptes/voucher_load_line_amounts.h"

namespace vouchers::carga {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// A field's null-safe value as text, blanks kept.
std::string SinRecortar(const ado::Value& v) {
    return platform::suite::TextoRegional(v, platform::RegionalEstacion().separadorDecimal);
}

ado::Currency C(const std::string& texto) { return platform::suite::gUtilGeneral().ConvierteMoneda(texto); }

// The null and blank tests come first so that ToBool is reached just with a value that has text; a
// Null, Empty or blank field counts as false.
bool Verdadero(const ado::Value& v) { return !Nulo(v) && !Trim(v.AsText()).empty() && v.ToBool(); }

}  // namespace

// ---- Lot, series, control and origin ----

std::string CondicionLoteDeMovimiento(const std::string& TC, const std::string& SucNroLetra) {
    // The condition opens with a blank and carries no AND of its own, as it is handed to
    // DatosTabla as an extra condition beside the article key. Both values go through SQLTexto to
    // become SQL literals.
    auto& db = database::gDBPrincipal();
    return " TC = " + db.SQLTexto(TC) + " AND IDCOMPROBANTE = " + db.SQLTexto(SucNroLetra);
}

// An order (NP) answers no cells, so its row keeps what it already holds in these columns. Column
// 24 can appear twice: with Col49 "-1", a purchase and a blank stored lot, the empty text is
// followed by what `lote` finds, and the later write wins. `lote` runs a query, so it is called in
// that case alone.
Celdas LoteSerieYOrigen(const DatosLote& d, const LoteDeMovimiento& lote) {
    Celdas c;
    if (IEquals(Trim(d.TC), "NP")) return c;
    std::string propio = TextoCelda(d.Nro_Lote);
    c.emplace_back(24, propio);
    if (d.Col49 == "-1" && d.EsSistemaCompras && propio.empty()) c.emplace_back(24, lote());
    c.emplace_back(25, TextoCelda(d.Nro_Serie));
    c.emplace_back(40, TextoCelda(d.ControladoPor));
    c.emplace_back(39, TextoCelda(d.IdOrigen));
    return c;
}

// ---- Exemption, IVA rate, final total and purchase columns ----

Celdas ExencionYTotales(const DatosTotales& d) {
    Celdas c;
    // This flag is not the last word: the closing stage, which runs later on the same line, can
    // write column 19 again.
    c.emplace_back(19, Verdadero(d.Exento) ? "-1" : "0");
    // The row's final total: amount plus internal taxes and ITC per unit;
    // empty when the row has no quantity.
    auto final = [&] {
        // With quantity 2, amount 100, internal taxes 5 and ITC 3 per unit, the partial sum is 100
        // + 5 * 2 = 110 and the total 110 + 3 * 2 = 116. The partial sum goes through cell text
        // and back before the ITC is added, so it takes the precision a cell holds. A quantity
        // that is not a number raises error 13 in NumeroDeCelda.
        if (Trim(d.Col8).empty()) return std::string();
        const double q = NumeroDeCelda(d.Col8);
        const double parcial = C(d.Col18).ToDouble() + C(d.Col43).ToDouble() * q;
        return TextoCelda(platform::suite::gUtilGeneral().ConvierteDoble(TextoCelda(parcial)) +
                          C(d.Col96).ToDouble() * q);
    };
    if (!d.EsSistemaCompras) {
        // Two members differ just in the case of one letter: EntregadoMostrador is the voucher
        // class's switch, EntregadoMOstrador the value stored in the line.
        if (d.EntregadoMostrador) c.emplace_back(9, SinRecortar(d.EntregadoMOstrador));
        const std::string alicuota = TextoCelda(d.AlicIVA);
        // A rate that is not above zero writes nothing, so column 36 keeps what the row already
        // had.
        if (C(alicuota) > ado::Currency{}) c.emplace_back(36, alicuota);
        // With final prices the amount in column 18 is the total as it stands; adding the taxes
        // and ITC to it would count them twice.
        c.emplace_back(21, d.PreciosFinales ? TextoCelda(ado::Value(C(d.Col18))) : final());
        return c;
    }
    // A stored amount as the cell takes it: converted by the header's rate
    // when asked (empty without a rate), else as stored.
    auto importe = [&](const ado::Value& v, std::string almacenado) {
        // Without conversion `v` is ignored and the caller's text is used, which lets the caller
        // choose trimmed or untrimmed text. With conversion that text is ignored: 10 at a rate of
        // 3 gives 30, and a missing rate gives an empty cell, not the unconverted amount.
        if (!d.ConvertirMoneda) return almacenado;
        if (Nulo(v) || Nulo(d.Cotizacion)) return std::string();
        return TextoCelda(ado::Value(v.ToCurrency() * d.Cotizacion.ToCurrency()));
    };
    if (!Nulo(d.Precio_Lista)) c.emplace_back(82, importe(d.Precio_Lista, TextoCelda(d.Precio_Lista)));
    // A stored FCC keeps its total, in the currency the rest of the row takes.
    const std::string total = IEquals(d.TC, "FCC") ? importe(d.Total, SinRecortar(d.Total)) : final();
    c.emplace_back(21, total);
    c.emplace_back(78, SinRecortar(d.CodigoArtProveedor));
    // Column 117 takes the internal taxes of the whole line and 118 the total without them:
    // quantity 2, 5 per unit and a total of 116 give 10 and 106.
    const ado::Currency internos = C(d.Col8) * C(d.Col43);
    c.emplace_back(117, TextoCelda(ado::Value(internos)));
    c.emplace_back(118, TextoCelda(ado::Value(C(total) - internos)));
    return c;
}


// Both steps read cells back from the grid's last row (columns 0, 8, 18, 43, 49 and 96), so the
// stages that fill them must have run, and the line must still be in the last row.
void LoteYTotales(EstadoCarga& s) {
    auto& g = s.MSFlexGrid2;
    const auto& rs = s.LrcsInsumos;
    Celdas celdas;
    Paso([&] {
        DatosLote d;
        d.TC = s.TC;
        d.EsSistemaCompras = s.EsSistemaCompras;
        d.Nro_Lote = Crudo(rs, "Nro_Lote");
        d.Nro_Serie = Crudo(rs, "Nro_Serie");
        d.ControladoPor = Crudo(rs, "ControladoPor");
        d.IdOrigen = Crudo(rs, "IdOrigen");
        const int fila = g.Rows() - 1;
        d.Col49 = g.TextMatrix(fila, 49);
        // Same form of the code, trimmed and taken to 25, as the one AplicadaPendienteYArticulo
        // looks the article up by.
        const std::string codigo = platform::suite::gUtilGeneral().AnchoFijo(Trim(g.TextMatrix(fila, 0)), 25);
        celdas = LoteSerieYOrigen(d, [&] {
            ado::Value tipo = 8;
            return database::gDBPrincipal()
                .DatosTabla("Drelkamor", codigo, "NROLOTE", "idarticulo", &tipo,
                            CondicionLoteDeMovimiento(s.TC, s.SucNroLetra), false, false)
                .AsText();
        });
    });
    EscribeFila(g, celdas);

    // Emptied so that the second write cannot repeat the lot cells if the next step ends before it
    // assigns its own.
    celdas.clear();
    Paso([&] {
        DatosTotales d;
        d.TC = s.TC;
        d.EsSistemaCompras = s.EsSistemaCompras;
        d.ConvertirMoneda = s.ConvertirMoneda;
        d.PreciosFinales = s.PreciosFinales;
        d.EntregadoMostrador = s.Clase->EntregadoMostrador();
        d.Exento = Crudo(rs, "Exento");
        d.EntregadoMOstrador = Crudo(rs, "EntregadoMOstrador");
        d.AlicIVA = Crudo(rs, "AlicIVA");
        d.Precio_Lista = Crudo(rs, "Precio_Lista");
        d.Total = Crudo(rs, "Total");
        d.CodigoArtProveedor = Crudo(rs, "CodigoArtProveedor");
        d.Cotizacion = Crudo(s.LrcsCabecera, "Cotizacion");
        const int fila = g.Rows() - 1;
        d.Col8 = g.TextMatrix(fila, 8);
        d.Col18 = g.TextMatrix(fila, 18);
        d.Col43 = g.TextMatrix(fila, 43);
        d.Col96 = g.TextMatrix(fila, 96);
        celdas = ExencionYTotales(d);
    });
    EscribeFila(g, celdas);
}

}  // namespace vouchers::carga
