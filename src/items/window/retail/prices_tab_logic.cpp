/*
 * Builds the texts and the SQL of the prices sub-tab and compares draft prices with grid cells,
 * all on plain values. The comparison rests on one order of columns: the statement selects the
 * list's name and then seven values, the labels name those seven in the same order, and
 * ComparaListaBorrador pairs them by position. A change to one of the three must be made in the
 * others. LeeBorrador and Iguales serve both the single-cell and the whole-list comparison, so
 * both judge equality alike.
 */
#include "items/window/retail/prices_tab_logic.h"

#include "items/window/retail/sale_grid_logic.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::suite::gUtilGeneral;
using platform::text::IEquals;
using platform::text::Trim;

std::array<std::string, 5> CabeceraCosto(const std::string& codigo, const std::string& descripcion,
                                         const std::string& codigoBarra, const std::string& unidad,
                                         const std::string& presentacion, const std::string& tipo) {
    return {"Cod: " + Trim(codigo), "EAN: " + Trim(codigoBarra), Trim(descripcion),
            "(" + Trim(unidad) + ")" + " " + Trim(presentacion), Trim(tipo)};
}

std::optional<std::array<int, 4>> ClasesBorrador(const std::array<std::string, 4>& claves) {
    std::array<int, 4> clases{};
    for (size_t i = 0; i < claves.size(); ++i) {
        const std::string c = Trim(claves[i]);
        // A single character is required, so "08" is refused as well as "9". The digit later
        // becomes part of a column name, and this range keeps it within PRECIO1 to PRECIO8.
        if (c.size() != 1 || c[0] < '1' || c[0] > '8') return std::nullopt;
        clases[i] = c[0] - '0';
    }
    return clases;
}

std::string SentenciaListaBorrador(const std::array<int, 4>& clases, const std::string& codigo,
                                   const std::string& nombre) {
    static const char* const kNombres[] = {"ClaseVenta", "ClaseCompulsa", "ClaseSugerido", "ClaseOferta"};
    std::string sql = "SELECT NOMBRE, UTILIDAD";
    // Class 3 in the second place adds "PRECIO3 AS ClaseCompulsa". The alias follows the place and
    // not the class, so two places may share a class.
    for (size_t i = 0; i < clases.size(); ++i)
        sql += ", PRECIO" + std::to_string(clases[i]) + " AS " + kNombres[i];
    return sql + ", FhOfertaDesde AS Oferta_Desde, FhOfertaHasta AS Oferta_Hasta FROM Tormiral_BORRADOR"
                 " WHERE IDARTICULO = " + codigo + " AND TIPOLISTA <> 'B' AND NOMBRE = " + nombre;
}

std::array<std::string, 7> EtiquetasBorrador(const std::array<std::string, 4>& nombres) {
    return {"MK REAL", nombres[0], nombres[1] + " ", nombres[2] + " ", nombres[3] + " ", "Oferta_Desde",
            "Oferta_Hasta"};
}

namespace {

// A draft value as the comparison reads it: an amount, or a text (a date
// written dd/mm/yyyy, as the grid writes it).
struct ValorBorrador {
    std::optional<ado::Currency> importe;
    std::string texto;
    std::string Muestra() const { return importe ? session::FmtMoneda(*importe, -1, false) : texto; }
};

ValorBorrador LeeBorrador(const ado::Value& v) {
    using T = ado::Value::Type;
    ValorBorrador b;
    b.texto = TextoCelda(v, false);
    // A date is kept out of the number test below and stays a text.
    if (v.type() == T::Int || v.type() == T::Double || v.type() == T::Currency)
        b.importe = v.ToCurrency();
    else if (v.type() != T::Date && gUtilGeneral().EsNumero(b.texto, true))
        b.importe = gUtilGeneral().ConvierteMoneda(b.texto);
    return b;
}

bool Iguales(const ValorBorrador& b, const std::string& celda) {
    const std::string enGrilla = Trim(celda);
    // Amounts are compared as formatted: with two decimals configured, 10.001 and 10 are equal.
    // When one side is no number, the texts decide.
    if (b.importe && gUtilGeneral().EsNumero(enGrilla, true))
        return IEquals(b.Muestra(), session::FmtMoneda(gUtilGeneral().ConvierteMoneda(enGrilla), -1, false));
    return IEquals(b.texto, enGrilla);
}

}  // namespace

std::optional<std::string> DiferenciaBorrador(const ado::Value& borrador, const std::string& celda) {
    const ValorBorrador b = LeeBorrador(borrador);
    if (Iguales(b, celda)) return std::nullopt;
    return b.Muestra();
}

ListaComparada ComparaListaBorrador(const std::vector<ado::Value>& fila, const std::vector<std::string>& celdas,
                                    const std::array<std::string, 7>& etiquetas, bool respetarMKUP) {
    ListaComparada r;
    // The line is begun before any difference is known, so a list without one still gives its name
    // and a colon.
    r.linea = (fila.empty() ? std::string() : TextoCelda(fila[0], false)) + ": ";
    for (size_t j = 1; j < fila.size() && j <= etiquetas.size(); ++j) {
        // For j = 1 the draft's UTILIDAD meets grid column 2 and takes etiquetas[0], "MK REAL".
        const size_t col = j + 1;
        const ValorBorrador b = LeeBorrador(fila[j]);
        if (!respetarMKUP && Iguales(b, col < celdas.size() ? celdas[col] : std::string())) continue;
        r.columnas.push_back(static_cast<int>(col));
        r.linea += "\t" + etiquetas[j - 1] + " = " + b.Muestra();
    }
    return r;
}

}  // namespace items::ventana
