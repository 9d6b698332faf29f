// The article line's quantity to apply, voucher number and timber measures,
// the merge of equal boards, and the line's closing on the row it ended in.
#include "vouchers/cmn_cptes/voucher_load_line_closing.h"

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "vouchers/cmn_cptes/voucher_load.h"
#include "vouchers/numbering/stock_helpers.h"

namespace vouchers::carga {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// A field's null-safe value as text, blanks kept.
std::string Tal(const ado::Value& v) {
    // The number is written with the station's decimal separator. CierreDeLinea reads this text
    // back through Mon when it adds up a merged row.
    return platform::suite::TextoRegional(v, platform::RegionalEstacion().separadorDecimal);
}

ado::Currency Mon(const std::string& texto) { return platform::suite::gUtilGeneral().ConvierteMoneda(texto); }
double Dob(const std::string& texto) { return platform::suite::gUtilGeneral().ConvierteDoble(texto); }

std::string TextoMoneda(const ado::Currency& c) { return TextoCelda(ado::Value(c)); }

}  // namespace

// ---- Quantity to apply, voucher number and timber measures ----

Medidas AplicarNumeroYMedidas(const DatosMedidas& d, const PideMedidas& pide) {
    Medidas m;
    // Under one executable the pending quantity worked out earlier goes in as it is. Under the
    // others it is the stored quantity less what was applied, so 10 with 4 applied leaves 6, and a
    // Null quantity leaves the cell empty.
    if (IEquals(d.Programa, "Arvendil"))
        m.celdas.emplace_back(26, TextoCelda(d.Pendiente));
    else
        m.celdas.emplace_back(26, Nulo(d.Cantidad) ? std::string() : TextoCelda(d.Cantidad.ToDouble() - d.Aplicada));
    m.celdas.emplace_back(72, Trim(d.SucNroLetra));
    // Purchases and installations without timber stop with columns 26 and 72. Since m.Maderera is
    // set only below, the stage does not try to merge their rows.
    if (d.EsSistemaCompras || !d.Maderera) return m;
    m.Maderera = true;
    // The article's setting costs a database read, so it is asked for only once the line is known
    // to need it. A blank answer is read as "FALSO".
    std::string marca = Trim(pide());
    if (marca.empty()) marca = "FALSO";
    const bool medidas = session::TextoABooleano(marca, true);
    m.celdas.emplace_back(86, medidas ? "1" : "0");
    if (medidas) {
        m.celdas.emplace_back(3, TextoCelda(d.Espesor));
        m.celdas.emplace_back(4, TextoCelda(d.ancho));
        // Column 10 is shown only when the row's unit is the configured strip unit; for other
        // units it is listed for hiding.
        if (IEquals(d.Col5, d.MadTiras))
            m.celdas.emplace_back(10, TextoCelda(d.Equiv_UDBase));
        else
            m.ocultas.push_back(10);
    } else {
        // Listing a column here does not empty it. The stage only changes the text colour of the
        // cell, so its content is still there for the merge to compare.
        m.ocultas = {3, 4, 10};
    }
    m.celdas.emplace_back(15, TextoCelda(d.Ud_Pr));
    // The amount per unit follows the same conversion as the rest of the line: stored value times
    // the header's rate, in currency. If either is Null the cell is emptied instead of showing an
    // unconverted amount.
    if (!d.ConvertirMoneda)
        m.celdas.emplace_back(16, TextoCelda(d.Importe_Ud));
    else if (Nulo(d.Importe_Ud) || Nulo(d.Cotizacion))
        m.celdas.emplace_back(16, std::string());
    else
        m.celdas.emplace_back(16, TextoMoneda(d.Importe_Ud.ToCurrency() * d.Cotizacion.ToCurrency()));
    return m;
}

// ---- Timber merge ----

int AgrupaLineaMaderera(platform::ui::GrillaCeldas& g) {
    const int nueva = g.Rows() - 1;
    // Cells are compared as trimmed text, not as numbers, so "2.5" and "2.50" count as different
    // boards.
    auto igual = [&](int i, int col) { return IEquals(Trim(g.TextMatrix(i, col)), Trim(g.TextMatrix(nueva, col))); };
    // A row with an asterisk in column 0 is never merged and stays on its own.
    if (Trim(g.TextMatrix(nueva, 0)) == "*") return 0;
    // The search leaves out row 0 and the new row itself, and the first match wins. Two boards are
    // equal when article, unit, thickness, width and amount per unit (columns 0, 5, 3, 4 and 16)
    // all agree.
    for (int i = 1; i <= g.Rows() - 2; ++i) {
        if (!(igual(i, 0) && igual(i, 5) && igual(i, 3) && igual(i, 4) && igual(i, 16))) continue;
        auto t = [&](int fila, int col) { return g.TextMatrix(fila, col); };
        const ado::Currency q = Mon(t(i, 8)), Q = Mon(t(nueva, 8));
        const ado::Currency piezas = q + Q;
        // Quantities that cancel out, such as 5 and -5, would make the averages below divide by
        // zero. Both rows are then left as they are, and no later row is tried.
        if (piezas == ado::Currency{}) return 0;
        const double qd = Dob(t(i, 8)), Qd = Dob(t(nueva, 8));
        // A per-unit amount weighted by the pieces, as currency.
        auto media = [&](int col) {
            // For example, 10 pieces at 3 and 30 pieces at 5 give (30 + 150) / 40 = 4.5.
            const ado::Currency suma = Mon(t(i, col)) * q + Mon(t(nueva, col)) * Q;
            return ado::Currency::FromDouble(suma.ToDouble() / piezas.ToDouble());
        };
        // Column 10 is also averaged by pieces, but in doubles: 2 pieces of 3 and 6 of 4 give 30 /
        // 8 = 3.75. Column 87 then receives the same figure as currency.
        const double numerador = Dob(TextoCelda(Dob(t(i, 10)) * qd + Dob(t(nueva, 10)) * Qd));
        const std::string largo = TextoCelda(numerador / (qd + Qd));
        g.SetTextMatrix(i, 10, largo);
        g.SetTextMatrix(i, 87, TextoMoneda(Mon(largo)));
        g.SetTextMatrix(i, 12, TextoMoneda(Mon(t(nueva, 12)) + Mon(t(i, 12))));
        // The averages and sums are taken from both rows before any of these cells is overwritten,
        // as each one needs the old content of row i.
        const ado::Currency precio = media(17);
        const ado::Currency total = Mon(t(nueva, 18)) + Mon(t(i, 18));
        const ado::Currency costo = media(41), impuestos = media(43), itc = media(96);
        const ado::Currency totalFinal = Mon(t(nueva, 21)) + Mon(t(i, 21));
        g.SetTextMatrix(i, 8, TextoMoneda(piezas));
        g.SetTextMatrix(i, 17, TextoMoneda(precio));
        g.SetTextMatrix(i, 18, TextoMoneda(total));
        g.SetTextMatrix(i, 20, TextoMoneda(precio));
        g.SetTextMatrix(i, 21, TextoMoneda(totalFinal));
        g.SetTextMatrix(i, 41, TextoMoneda(costo));
        g.SetTextMatrix(i, 43, TextoMoneda(impuestos));
        g.SetTextMatrix(i, 96, TextoMoneda(itc));
        // The new line is the last row, so shrinking the grid by one removes it. This has to come
        // after every read of that row; the returned index tells the stage where the line now
        // lives.
        g.SetRows(g.Rows() - 1);
        return i;
    }
    return 0;
}

// ---- The line's closing ----

Cierre CierreDeLinea(const DatosCierre& d, const CostoVigente& costo) {
    Cierre r;
    // On a merged row the stored quantity is added to what the row already held, so 4 and 6 give
    // 10. On a row of its own the stored value simply replaces the cell.
    auto cantidad = [&](const std::string& previo, const ado::Value& v) {
        return d.Agrupada ? TextoMoneda(Mon(previo) + Mon(Tal(v))) : Tal(v);
    };
    const bool kilos =
        CasoKilos(d.TCLinea, d.IdUnidadBase, d.IdUnidad, d.UnidadKG, d.esModificacion, d.NoConvertirBLaKG);
    r.antes.emplace_back(66, cantidad(d.Previo66, kilos ? d.Equiv_UDBase : d.Cant_BL));
    r.antes.emplace_back(67, cantidad(d.Previo67, d.CANT_KG));
    r.antes.emplace_back(65, cantidad(d.Previo65, d.CANT_M3));
    if (d.ArticuloEncontrado) {
        // For these two destinations a short description of exactly "PROFORMA" sets column 19. A
        // longer one starting with that word puts the rest in column 36, its leading blank
        // included: "PROFORMA 12" gives " 12".
        if (IEquals(d.CpteDestino, "FP") || IEquals(d.CpteDestino, "NCFP")) {
            const std::string desc = Trim(d.DescripAbrev);
            if (IEquals(desc, "PROFORMA"))
                r.antes.emplace_back(19, "1");
            else if (desc.size() > 8 && IEquals(desc.substr(0, 8), "PROFORMA"))
                r.antes.emplace_back(36, desc.substr(8));
        }
        // Both conditions must hold, the header's IVA condition and the article's origin. Column
        // 19 may then be listed twice, which does no harm as both entries are "1".
        if (Trim(Tal(d.CondicionIva)) == "3" && IEquals(Trim(d.Procedencia), "EXENTO LEY"))
            r.antes.emplace_back(19, "1");
    }
    // The type tested is the one stored in the line, not the one the load was called with. The
    // article's current cost is looked up only if the row's cost is zero.
    if (IEquals(Tal(d.TCLinea), "NP") && Mon(d.Col41) == ado::Currency{}) r.antes.emplace_back(41, costo());
    // Column 66 is written again after the unit conversion, which may have replaced it. It is
    // worked out from the value read before the closing, so a merged row with 4 and a stored 6
    // gets 10 again, not 16.
    if (d.PideBultosAPP) r.despues.emplace_back(66, cantidad(d.Previo66, d.Cant_BL));
    return r;
}

// ---- Measure columns ----

Celdas CantidadesDeMedida(const FilaMedidas& f, const std::string& BL, const std::string& M3,
                          const std::string& KG, const Conversion& convierte) {
    Celdas c;
    const double q = Mon(f.Col8).ToDouble();
    auto conv = [&](const std::string& destino) {
        return TextoCelda(convierte(f.Col0, Trim(f.Col5), q, destino));
    };
    // A "-1" in column 97 protects column 66 from being recalculated. Otherwise the quantity in
    // column 12 is used if column 11 already names this unit, and a conversion from the row's own
    // unit if not.
    if (f.Col97 != "-1") c.emplace_back(66, IEquals(f.Col11, BL) ? f.Col12 : conv(BL));
    // No conversion is made when column 11 already names the wanted unit: column 8 is copied if
    // that is also the row's unit, and column 12 if it is not. With 3 in column 8 and both unit
    // columns holding the M3 unit, column 65 gets 3.
    auto medida = [&](int col, const std::string& unidad) {
        if (IEquals(f.Col11, unidad))
            c.emplace_back(col, IEquals(f.Col11, f.Col5) ? f.Col8 : f.Col12);
        else
            c.emplace_back(col, conv(unidad));
    };
    medida(65, M3);
    medida(67, KG);
    return c;
}

// ---- The stage ----

namespace {

// The article's field in the item view, by the line's stored key.
std::string DelArticulo(const ado::Value& IdArticulo, const char* campo) {
    ado::Value tipo = 8;
    return database::gDBPrincipal()
        .DatosTabla("Quendaril", IdArticulo.AsText(), campo, "IdArticulo", &tipo, "", false, false)
        .AsText();
}

}  // namespace

}  // namespace vouchers::carga

namespace vouchers {

void ConvierteCantidadesGrilla(platform::ui::GrillaCeldas& grid) {
    // The work is done on the grid's current row, which need not be the last one, so a caller has
    // to select the row first.
    const int fila = grid.Row();
    carga::FilaMedidas f;
    f.Col0 = grid.TextMatrix(fila, 0);
    f.Col5 = grid.TextMatrix(fila, 5);
    f.Col8 = grid.TextMatrix(fila, 8);
    f.Col11 = grid.TextMatrix(fila, 11);
    f.Col12 = grid.TextMatrix(fila, 12);
    f.Col97 = grid.TextMatrix(fila, 97);
    const carga::Celdas celdas = carga::CantidadesDeMedida(
        f, session::gUnidadMedidaBL, session::gUnidadMedidaM3, session::gUnidadMedidaKG,
        [](const std::string& articulo, const std::string& unidad, double cantidad, const std::string& destino) {
            // The conversion gets its own copy of the unit, so nothing it does to that argument
            // can reach the text read from the row.
            std::string u = unidad;
            return numeracion::ConvierteCantidadUnidad(articulo, u, cantidad, destino);
        });
    for (const auto& [col, texto] : celdas) grid.SetTextMatrix(fila, col, texto);
}

}  // namespace vouchers

namespace vouchers::carga {

void AplicarMedidasYCierre(EstadoCarga& s) {
    auto& g = s.MSFlexGrid2;
    const auto& rs = s.LrcsInsumos;
    Medidas m;
    Paso([&] {
        DatosMedidas d;
        d.Programa = database::NombreEjecutable();
        d.EsSistemaCompras = s.EsSistemaCompras;
        d.ConvertirMoneda = s.ConvertirMoneda;
        d.Maderera = session::gMaderera;
        d.MadTiras = session::gMadTiras;
        d.SucNroLetra = s.SucNroLetra;
        d.Aplicada = s.Aplicada;
        d.Pendiente = s.Pendiente;
        d.Cantidad = Crudo(rs, "Cantidad");
        d.Espesor = Crudo(rs, "Espesor");
        d.ancho = Crudo(rs, "ancho");
        d.Equiv_UDBase = Crudo(rs, "Equiv_UDBase");
        d.Ud_Pr = Crudo(rs, "Ud_Pr");
        d.Importe_Ud = Crudo(rs, "Importe_Ud");
        d.Cotizacion = Crudo(s.LrcsCabecera, "Cotizacion");
        // Read before any merge, while the line being loaded is still the grid's last row.
        d.Col5 = g.TextMatrix(g.Rows() - 1, 5);
        const ado::Value articulo = Crudo(rs, "IdArticulo");
        m = AplicarNumeroYMedidas(d, [&] { return DelArticulo(articulo, "PIDEMEDIDAS"); });
    });
    // The measures must be in the grid before the merge, because AgrupaLineaMaderera compares and
    // averages cells, not the stored fields.
    EscribeFila(g, m.celdas);
    for (int col : m.ocultas)
        Paso([&] {
            // Column and row are both set inside the step, so a retry paints the right cell. This
            // also has to precede the merge, after which the last row may belong to another line.
            g.SetCol(col);
            g.SetRow(g.Rows() - 1);
            g.SetCellForeColor(kBlanco);
        });

    int fila = 0;
    if (m.Maderera) Paso([&] { fila = AgrupaLineaMaderera(g); });
    const bool agrupada = fila != 0;
    // After a merge the last row is no longer this line, so the closing works on the row that
    // absorbed it. A result of 0 means that the line kept its own row.
    if (!agrupada) fila = g.Rows() - 1;

    Cierre c;
    Paso([&] {
        DatosCierre d;
        d.CpteDestino = s.CpteDestino;
        d.esModificacion = s.esModificacion;
        d.NoConvertirBLaKG = s.NoConvertirBLaKG;
        d.PideBultosAPP = s.PideBultosAPP;
        d.ArticuloEncontrado = s.ArticuloEncontrado;
        d.UnidadKG = session::gUnidadMedidaKG;
        d.TCLinea = Crudo(rs, "TC");
        d.IdUnidadBase = Crudo(rs, "IdUnidadBase");
        d.IdUnidad = Crudo(rs, "IdUnidad");
        d.Equiv_UDBase = Crudo(rs, "Equiv_UDBase");
        d.Cant_BL = Crudo(rs, "Cant_BL");
        d.CANT_KG = Crudo(rs, "CANT_KG");
        d.CANT_M3 = Crudo(rs, "CANT_M3");
        d.CondicionIva = Crudo(s.LrcsCabecera, "CondicionIva");
        d.DescripAbrev = s.DescripAbrevArticulo;
        d.Procedencia = s.ProcedenciaArticulo;
        // For a merged row this is the averaged cost, so the lookup of a current cost depends on
        // the two lines together.
        d.Col41 = g.TextMatrix(fila, 41);
        d.Agrupada = agrupada;
        // The earlier quantities are captured before anything is written, because both lists of
        // the closing build on them.
        d.Previo66 = g.TextMatrix(fila, 66);
        d.Previo67 = g.TextMatrix(fila, 67);
        d.Previo65 = g.TextMatrix(fila, 65);
        const ado::Value articulo = Crudo(rs, "IdArticulo");
        c = CierreDeLinea(d, [&] { return DelArticulo(articulo, "Costo"); });
    });
    for (const Celda& x : c.antes) Paso([&] { g.SetTextMatrix(fila, x.first, x.second); });
    // ConvierteCantidadesGrilla works on the selected row, so without this it would recalculate
    // whichever row was selected last.
    Paso([&] { g.SetRow(fila); });
    Paso([&] { ConvierteCantidadesGrilla(g); });
    // These cells must follow the conversion, or it could overwrite the quantity they restore.
    for (const Celda& x : c.despues) Paso([&] { g.SetTextMatrix(fila, x.first, x.second); });
}

}  // namespace vouchers::carga
