// The article line's unit coefficient and amounts, and for a sales voucher
// loaded in its own currency the sale list's IVA flag and the final prices.
#include "vouchers/cmn_cptes/voucher_load_line_amounts.h"

#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"
#include "vouchers/cmn_cptes/voucher_load.h"

namespace vouchers::carga {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The product of two stored values as a cell holds it; a Null operand leaves
// the cell empty. Two amounts multiply as currency, anything else as numbers.
std::string Producto(const ado::Value& a, const ado::Value& b) {
    // This Null test runs first because the text and numeric readings below are meant for present
    // values. UnidadYMontos relies on it for a voucher whose header rate is Null: the converted
    // amounts come out blank instead of as zeros.
    if (Nulo(a) || Nulo(b)) return {};
    // A stored blank text counts as missing too, so it gives an empty cell and never reaches the
    // numeric conversion.
    if (Trim(a.AsText()).empty() || Trim(b.AsText()).empty()) return {};
    // Only when both operands are currency does the product stay in fixed-point arithmetic. A
    // currency price times a plain numeric quantity goes through doubles below, so the stored
    // field types decide the rounding.
    if (a.type() == ado::Value::Type::Currency && b.type() == ado::Value::Type::Currency)
        return TextoCelda(ado::Value(a.ToCurrency() * b.ToCurrency()));
    return TextoCelda(a.ToDouble() * b.ToDouble());
}

// The stored units differ: both present and unequal, letter case ignored.
bool UnidadesDistintas(const DatosUnidadYMontos& d) {
    // A line with either unit missing counts as having equal units. In UnidadYMontos it therefore
    // gets no coefficient copied into column 10 and no column 77.
    if (Nulo(d.IdUnidadBase) || Nulo(d.IdUnidad)) return false;
    return !IEquals(d.IdUnidadBase.AsText(), d.IdUnidad.AsText());
}

}  // namespace

Celdas UnidadYMontos(const DatosUnidadYMontos& d, const CostoActual& costo) {
    // The cells are only collected here, in the order they are to be written. Nothing touches the
    // grid until the stage passes the list to EscribeFila, so running the step again after an
    // error starts from an empty list.
    Celdas c;
    const bool distintas = UnidadesDistintas(d);
    // Column 10 has three outcomes: a Null coefficient gives "1", a present one is copied when the
    // units differ, and with equal units no cell is added, so the row keeps what it held.
    const ado::Value& coeficiente = d.EsSistemaCompras ? d.Equiv_UDBase : d.CantidadUd;
    if (d.EsSistemaCompras && !Nulo(d.PorcDto)) c.emplace_back(14, TextoCelda(d.PorcDto));
    if (Nulo(coeficiente))
        c.emplace_back(10, "1");
    else if (distintas)
        c.emplace_back(10, TextoCelda(coeficiente));
    // The quantity in the other unit, for sales only: a CantidadUd of 12 with a Cantidad of 3 puts
    // 36 in column 77.
    if (!d.EsSistemaCompras && !Nulo(d.CantidadUd) && distintas) c.emplace_back(77, Producto(d.CantidadUd, d.Cantidad));
    c.emplace_back(44, Nulo(d.IdUnidadBase) ? d.Col5 : TextoCelda(d.IdUnidadBase));
    if (!Nulo(d.Presentacion)) c.emplace_back(63, TextoCelda(d.Presentacion));

    // The line's total: the unit price with IVA times the quantity when the
    // row has one, never converted; a blank quantity leaves it empty.
    auto total = [&](std::string almacenado) {
        // The column 30 text is turned into a number before the quantity is looked at, so a
        // malformed price raises its error even when column 8 is blank. With "121" in column 30
        // and "2" in column 8 the total is 242, whatever the stored total says.
        if (Trim(d.Col30).empty()) return almacenado;
        const double precio = NumeroDeCelda(d.Col30);
        if (Trim(d.Col8).empty()) return std::string();
        return TextoCelda(precio * NumeroDeCelda(d.Col8));
    };
    if (d.ConvertirMoneda) {
        // The header's rate multiplies each stored amount. When it is Null, columns 41, 20, 43 and
        // 96 come out empty, and so does 18 unless column 30 holds a price.
        const ado::Value& r = d.Cotizacion;
        c.emplace_back(41, Producto(d.Costo, r));
        c.emplace_back(20, Producto(d.Importe_S_IVA, r));
        c.emplace_back(43, Producto(d.Impuestos, r));
        // This amount becomes currency before the product, so Producto tests the converted value
        // and not the stored one. Only a missing rate can empty column 96.
        const ado::Value itc(platform::suite::gUtilGeneral().ConvierteMoneda(TextoCelda(d.iTc)));
        c.emplace_back(96, Producto(itc, r));
        c.emplace_back(18, total(Producto(d.Total, r)));
    } else {
        // A purchase takes the article's present cost instead of the cost stored with the line.
        // The callback runs a database read, which is why it is called in this branch alone.
        c.emplace_back(41, d.EsSistemaCompras ? costo() : TextoCelda(d.Costo));
        c.emplace_back(20, TextoCelda(d.Importe_S_IVA));
        c.emplace_back(43, TextoCelda(d.Impuestos));
        c.emplace_back(96, TextoCelda(d.iTc));
        c.emplace_back(18, total(TextoCelda(d.Total)));
    }
    return c;
}

// ---- Sale-list IVA flag and final prices ----

namespace {

// An amount formatted with the configured decimals, no thousands sign.
std::string Formateado(const std::string& texto) { return session::FmtMoneda(texto, -1, false); }

// A stored value as a number; nullopt for a Null.
std::optional<double> Numero(const ado::Value& v) {
    // Blank text is treated like Null, so the callers' tests for a missing amount cover both.
    if (Nulo(v) || Trim(v.AsText()).empty()) return std::nullopt;
    return v.ToDouble();
}

// The quotient as a formatted amount; nullopt when the divisor is 0 or Null
// (the cell keeps what it held) or the dividend is Null.
std::optional<std::string> Cociente(const ado::Value& a, const ado::Value& b) {
    const auto x = Numero(a), y = Numero(b);
    if (!x || !y || *y == 0) return std::nullopt;
    // For example, 242 over a quantity of 2 gives 121, which is then written with the configured
    // decimals.
    return Formateado(TextoCelda(*x / *y));
}

}  // namespace

std::string SentenciaListaConIva(const std::string& IdArticulo, const std::string& idLista) {
    auto& db = database::gDBPrincipal();
    return "SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = " + db.SQLTexto(IdArticulo) +
           " AND IDLISTA = " + db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(idLista, 4)) +
           " AND TIPOLISTA = 'V'";
}

Celdas PreciosFinalesDeLinea(const DatosPreciosFinales& d, const ListaConIva& lista) {
    Celdas c;
    auto pon17 = [&](const std::optional<std::string>& t) {
        if (t) c.emplace_back(17, *t);
    };
    // A line with a sale list is settled entirely in this block, which returns before the rules
    // for lines without one. It writes column 29 even when final prices are off.
    if (!Nulo(d.idLista)) {
        const std::optional<bool> conIva = lista();
        // A list without a row for the article and a list whose flag is off both give "0".
        c.emplace_back(29, conIva && *conIva ? "-1" : "0");
        // A credit note made from an invoice keeps the totals already in the row, even with final
        // prices on.
        const bool notaDeFactura = IEquals(Trim(d.CpteDestino), "NC") && IEquals(Trim(d.TC), "FC");
        const auto sinIva = Numero(d.Importe_S_IVA), importe = Numero(d.Importe);
        const auto final = Numero(d.TotalFinal), total = Numero(d.Total);
        // The final total replaces the line's total only if the net and gross prices match once
        // rounded to currency and the final total is larger in size. With both prices 100, a
        // quantity of 2, a Total of 200 and a TotalFinal of 242, column 18 gets 242 and column 17
        // gets 121. Absolute values let negative lines pass as well, such as -242 against -200.
        if (!notaDeFactura && d.PreciosFinales && sinIva && importe &&
            ado::Currency::FromDouble(*sinIva) == ado::Currency::FromDouble(*importe) && final && total &&
            std::fabs(*final) > std::fabs(*total)) {
            c.emplace_back(18, TextoCelda(d.TotalFinal));
            pon17(Cociente(d.TotalFinal, d.Cantidad));
        }
        return c;
    }
    if (!d.PreciosFinales) return c;
    const std::string final = TextoCelda(d.TotalFinal);
    if (!final.empty()) {
        c.emplace_back(18, final);
        const auto total = Numero(d.Total), cantidad = Numero(d.Cantidad);
        const double dto = Numero(d.PorcDto).value_or(0);
        // Column 17 depends on which figures are usable. A positive Total is divided by the
        // quantity unless the line has a discount, in which case the cell is left alone. Otherwise
        // TotalFinal is divided by a positive quantity, and without one TotalFinal itself is
        // written: 50 with a quantity of 0 gives 50.
        if (total && *total > 0) {
            if (dto <= 0) pon17(Cociente(d.Total, d.Cantidad));
        } else if (cantidad && *cantidad > 0) {
            pon17(Cociente(d.TotalFinal, d.Cantidad));
        } else {
            c.emplace_back(17, Formateado(final));
        }
    } else if (TextoCelda(d.Total).empty() && IEquals(d.TC, "NP")) {
        // An order stored without either total gets one from price and quantity. An empty product
        // is passed on as it is, so the formatter never receives a blank.
        const std::string producto = Producto(d.Importe, d.Cantidad);
        c.emplace_back(18, producto.empty() ? producto : Formateado(producto));
    }
    return c;
}

// ---- The stage ----

namespace {

// The line's article cost as the item view holds it now, by its stored key.
std::string CostoDelArticulo(const ado::Value& IdArticulo) {
    ado::Value tipo = 8;
    return database::gDBPrincipal()
        .DatosTabla("Quendaril", IdArticulo.AsText(), "Costo", "IdArticulo", &tipo, "", false, false)
        .AsText();
}

std::optional<bool> ConIvaDeLista(const ado::Value& IdArticulo, const ado::Value& idLista) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(SentenciaListaConIva(IdArticulo.AsText(), idLista.AsText()), rs);
    std::optional<bool> conIva;
    // Only the first row counts. Without one, conIva stays nullopt, which the caller can tell
    // apart from a row whose flag is Null or off.
    if (!rs.Bof() && !rs.Eof()) {
        const ado::Value& v = Crudo(rs, "CONIVA");
        conIva = !Nulo(v) && !Trim(v.AsText()).empty() && v.ToBool();
    }
    db.CierraRecordset(rs);
    return conIva;
}

}  // namespace

void UnidadMontosYPreciosFinales(EstadoCarga& s) {
    auto& g = s.MSFlexGrid2;
    const auto& rs = s.LrcsInsumos;
    Paso([&] { database::gDBPrincipal().CierraRecordset(s.LrcsArticulo); });
    // Declared outside the step, so if the step fails and the operator ignores the error, the list
    // is still empty and EscribeFila has nothing to write.
    Celdas celdas;
    Paso([&] {
        DatosUnidadYMontos d;
        d.EsSistemaCompras = s.EsSistemaCompras;
        d.ConvertirMoneda = s.ConvertirMoneda;
        d.PorcDto = Crudo(rs, "PorcDto");
        d.Equiv_UDBase = Crudo(rs, "Equiv_UDBase");
        d.IdUnidadBase = Crudo(rs, "IdUnidadBase");
        d.IdUnidad = Crudo(rs, "IdUnidad");
        d.CantidadUd = Crudo(rs, "CantidadUd");
        d.Cantidad = Crudo(rs, "Cantidad");
        d.Presentacion = Crudo(rs, "Presentacion");
        d.Costo = Crudo(rs, "Costo");
        d.Importe_S_IVA = Crudo(rs, "Importe_S_IVA");
        d.Impuestos = Crudo(rs, "Impuestos");
        d.iTc = Crudo(rs, "iTc");
        d.Total = Crudo(rs, "Total");
        d.Cotizacion = Crudo(s.LrcsCabecera, "Cotizacion");
        const int fila = g.Rows() - 1;
        // These three cells come from the grid and not from the stored line, so the stages that
        // fill columns 5, 8 and 30 must have run on this row already.
        d.Col5 = g.TextMatrix(fila, 5);
        d.Col8 = g.TextMatrix(fila, 8);
        d.Col30 = g.TextMatrix(fila, 30);
        const ado::Value articulo = Crudo(rs, "IdArticulo");
        celdas = UnidadYMontos(d, [&] { return CostoDelArticulo(articulo); });
    });
    EscribeFila(g, celdas);
    // Converted lines and purchases end here and keep the amounts just written.
    if (s.ConvertirMoneda || s.EsSistemaCompras) return;

    // Without this, an ignored error in the next step would write the first batch of cells a
    // second time.
    celdas.clear();
    Paso([&] {
        DatosPreciosFinales d;
        d.TC = s.TC;
        d.CpteDestino = s.CpteDestino;
        d.PreciosFinales = s.PreciosFinales;
        d.idLista = Crudo(rs, "idLista");
        d.Importe = Crudo(rs, "Importe");
        d.Importe_S_IVA = Crudo(rs, "Importe_S_IVA");
        d.Total = Crudo(rs, "Total");
        d.TotalFinal = Crudo(rs, "TotalFinal");
        d.Cantidad = Crudo(rs, "Cantidad");
        d.PorcDto = Crudo(rs, "PorcDto");
        const ado::Value articulo = Crudo(rs, "IdArticulo");
        // The list query runs inside the step, so a database error reaches the load's handler and
        // a retry repeats the query with freshly read fields.
        celdas = PreciosFinalesDeLinea(d, [&] { return ConIvaDeLista(articulo, d.idLista); });
    });
    // Written after the first batch on purpose: a column 18 decided here replaces the total
    // UnidadYMontos put there.
    EscribeFila(g, celdas);
}

}  // namespace vouchers::carga
