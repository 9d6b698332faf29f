/*
 * Reads and settles the quantities typed into a lot dialog's grid, and sizes that grid.
 * CantidadesLegibles passes each filled cell of a column to LeeCantidad, which gives either a
 * refusal message or the value with the text to store back. AjustaCantidadAlTotal then settles a
 * total that differs from the quantity asked. The other functions build the list text, the stock
 * query and the column widths; no state is kept between calls.
 */
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "database/db_dll.h"
#include "items/services/number_reader.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"

namespace vouchers::lotes {

// The values " A1 ", "" and "B2" give "|A1|-|B2|": the "-" keeps the place of an empty value, so
// parallel lists stay aligned.
std::string ListaDeValores(const std::vector<std::string>& valores) {
    if (valores.empty()) return {};
    std::string lista = "|";
    for (const auto& v : valores) {
        const std::string t = platform::text::Trim(v);
        lista += (t.empty() ? std::string("-") : t) + "|";
    }
    return lista;
}

// Infinity equals its own rounding, so the finite test has to come first.
bool EsCantidadEntera(double cantidad) { return std::isfinite(cantidad) && cantidad == std::nearbyint(cantidad); }

namespace {
// "-digits[sign digits]", the sign a point or a comma.
bool EsCantidadPlana(const std::string& t) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    const std::size_t inicio = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    if (i == inicio) return false;
    if (i == t.size()) return true;
    if (t[i] != '.' && t[i] != ',') return false;
    // At least one digit must follow the sign: "1,5" is plain, while "5," and ",5" are not.
    const std::size_t decimales = ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    return i == t.size() && i > decimales;
}
}  // namespace

// The tests run from the least readable text to the most specific rule, so a negative fraction is
// refused as negative. `valor` is filled only on acceptance, which is what callers test.
CantidadTecleada LeeCantidad(const std::string& texto, bool entera) {
    CantidadTecleada c;
    const items::LecturaNumero l = items::LeeNumeroDeCampo(texto, "Cantidad");
    if (l.noEsNumero) {
        c.mensaje = "La Cantidad informada no es un Numero";
    } else if (!l.valor) {
        c.mensaje = l.mensaje;
    } else if (*l.valor < ado::Currency()) {
        c.mensaje = "La Cantidad no puede ser Menor a Cero";
        c.negativa = true;
    } else if (entera && !EsCantidadEntera(l.valor->ToDouble())) {
        c.mensaje = "No Puede Informase Cantidades que no Sean Enteras";
    } else {
        c.valor = l.valor->ToDouble();
        const std::string t = platform::text::Trim(texto);
        c.texto = EsCantidadPlana(t) && platform::suite::gUtilGeneral().ConvierteMoneda(t) == *l.valor
                      ? t
                      : NumeroEnCelda(*l.valor);
    }
    return c;
}

bool CantidadesLegibles(platform::ui::FlexGrid& g, int columna, bool entera) {
    if (g.Cols() <= columna) return true;
    for (int r = 1; r < g.Rows(); ++r) {
        // A blank cell is left blank; LeeCantidad would otherwise turn it into a written 0.
        if (platform::text::Trim(g.TextMatrix(r, columna)).empty()) continue;
        const CantidadTecleada c = LeeCantidad(g.TextMatrix(r, columna), entera);
        if (!c.valor) {
            // The scan stops at this row, but cells above it that were already rewritten keep
            // their new text.
            g.SetRow(r);
            g.SetCol(columna);
            platform::ui::MsgBox(c.mensaje, platform::ui::vbCritical, "Aviso al Operador");
            return false;
        }
        if (c.texto != g.TextMatrix(r, columna)) g.SetTextMatrix(r, columna, c.texto);
    }
    return true;
}

// Rounding hides the noise of summing doubles: 0.1 + 0.2 and 0.3 both become 3000. The scaled
// totals must fit a long long.
bool IgualesACuatroDecimales(double a, double b) { return std::llround(a * 10000.0) == std::llround(b * 10000.0); }

std::string ConsultaStockPorLoteYSerie(const std::string& articulo, const std::string& deposito) {
    const auto& db = database::gDBPrincipal();
    return "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " +
           db.SQLTexto(platform::suite::AnchoFijo(articulo, 25)) +
           " AND CANTIDAD > 0  AND IDDEPOSITO = " + db.SQLTexto(deposito) + " ORDER BY NROLOTE, NROSERIE ";
}

std::string NumeroEnCelda(double valor) {
    return platform::suite::TextoRegional(ado::Value(valor), database::DB_Dll::SeparadorDecimalRegional());
}

std::string NumeroEnCelda(const ado::Currency& valor) {
    return valor.ToString(database::DB_Dll::SeparadorDecimalRegional());
}

// With 10 asked and 12 counted, Yes leaves `cantidad` at 12 and returns true. With 8 counted and
// `mostrarForm` false, it returns false before any question. Equal totals would land in the lower
// branch, so the caller compares first.
bool AjustaCantidadAlTotal(double total, double& cantidad, bool mostrarForm, const std::string& avisoMenor) {
    namespace ui = platform::ui;
    std::string primera;
    if (total > cantidad) {
        primera = "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos";
    } else {
        if (!mostrarForm) {
            ui::MsgBox(avisoMenor, ui::vbInformation, "Aviso al Operador!!!");
            return false;
        }
        primera = "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos";
    }
    if (ui::MsgBox(primera + "\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?",
                   ui::vbYesNo + ui::vbQuestion, "Aviso al Operador!!!") == ui::vbYes) {
        cantidad = total;
        return true;
    }
    ui::MsgBox("Debe Ajustar la suma de las cantidades a :" + NumeroEnCelda(cantidad), ui::vbCritical,
               "Aviso al Operador");
    return false;
}

long AnchoDeLetras(const QWidget& w, int n) {
    constexpr int kMargenes = 8;
    const QFontMetrics m(w.font());
    return static_cast<long>(
        platform::ui::PixelsToTwips(m.horizontalAdvance(QString(n, QLatin1Char('X'))) + kMargenes));
}

void AjustaAnchoColumnas(platform::ui::FlexGrid& g) {
    // A heading of capitals can be wider than its letters "X" with a cell's
    // margins: it is measured itself.
    constexpr int kMargenesCelda = 12;
    const QFontMetrics m(g.font());
    for (int c = 0; c < g.Cols(); ++c) {
        int mayor = 0;
        for (int r = 0; r < g.Rows(); ++r)
            mayor = std::max(mayor, static_cast<int>(QString::fromStdString(g.TextMatrix(r, c)).size()));
        if (mayor == 0) continue;
        const QString encabezado = QString::fromStdString(g.TextMatrix(0, c));
        const auto medido =
            static_cast<long>(platform::ui::PixelsToTwips(m.horizontalAdvance(encabezado) + kMargenesCelda));
        // Row 0 counts as a heading only when the grid has fixed rows; otherwise its measured
        // width is ignored and the letter count decides alone.
        g.SetColWidth(c, std::max(AnchoDeLetras(g, mayor), g.FixedRows() > 0 ? medido : 0L));
    }
}

}  // namespace vouchers::lotes
