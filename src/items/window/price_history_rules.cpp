// Price-history statements, the grid's columns and the variations.
#include "items/window/price_history_rules.h"

#include <cmath>

#include "database/db_dll.h"
#include "items/forms/price_fields.h"
#include "items/window/margins.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using ado::Currency;
using platform::text::Trim;

namespace {

// The three history statements build their article key here, so they match the same rows: the code
// is trimmed and then brought to a width of 25.
std::string CodigoHistorial(const std::string& codigo) {
    return platform::suite::gUtilGeneral().AnchoFijo(Trim(codigo), 25);
}

// The value column a name names (0 cost, 1..8 classes); -1 for any other.
int ClaseDeColumna(const std::string& columna) {
    if (platform::text::IEquals(columna, "Costo")) return 0;
    for (int n = 1; n <= 8; ++n)
        if (platform::text::IEquals(columna, ColumnaValor(n))) return n;
    return -1;
}

// A row ID as statement text: digits only; nullopt for anything else.
std::optional<std::string> IdComoTexto(const std::string& id) {
    const std::string t = Trim(id);
    // Eighteen digits is the longest length that fits a 64-bit integer whatever the digits are,
    // since its maximum has nineteen.
    if (t.empty() || t.size() > 18) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return t;
}

}  // namespace

// The array order is the grid's column order, and CmdPreciosHis_Click relies on there being 15.
// anchoImportes widens the cost and the classes only. Impuestos has class -1, so it is neither
// hidden by MuestraValor nor given a variation.
std::array<ColumnaHistorial, 15> ColumnasHistorial(const DisenoHistorial& d) {
    const int a = d.anchoImportes;
    return {{
        {"Fecha/Hora", 20, "FechaHora", -1}, {"Costo", a, "Costo", 0},      {"Impuestos", 12, "Impuestos", -1},
        {nullptr, a, "precio1", 1},          {nullptr, a, "precio2", 2},    {nullptr, a, "precio3", 3},
        {nullptr, a, "precio4", 4},          {nullptr, a, "precio5", 5},    {nullptr, a, "precio6", 6},
        {nullptr, a, "precio7", 7},          {nullptr, a, "precio8", 8},    {"Moneda", 12, "Moneda", -1},
        {"Usuario", 20, "Usuario", -1},      {"Observaciones", 20, "Observaciones", -1},
        {"Lista", 20, "idLista", -1},
    }};
}

std::string SentenciaHistorial(const std::string& codigo, const DisenoHistorial& d) {
    // The limit keeps the newest rows only because the statement sorts by date descending; 0 or
    // less adds no "top".
    const std::string top = d.limite > 0 ? "top " + std::to_string(d.limite) + " " : "";
    return "SELECT " + top + "* FROM V_MV_PRECIOSHIS WHERE IDARTICULO = " +
           database::gDBPrincipal().SQLTexto(CodigoHistorial(codigo)) + " ORDER BY FECHAHORA DESC";
}

bool MuestraValor(const DisenoHistorial& d, int clase, bool conLista) {
    if (!d.porLista) return true;
    // The cost is class 0 and so goes with classes 1 to 3.
    return conLista ? clase >= 4 : clase <= 3;
}

// The number is not checked: 9 would give "Precio9", so callers must stay within 0 to 8.
std::string ColumnaValor(int clase) { return clase == 0 ? "Costo" : "Precio" + std::to_string(clase); }

bool EsImporteHistorial(const ColumnaHistorial& columna) {
    // Impuestos has class -1 like the text columns and has to be recognised by its name.
    return columna.clase >= 0 || platform::text::IEquals(columna.columna, "Impuestos");
}


std::string TextoVariacion(const std::string& valor, const std::optional<Currency>& anterior) {
    if (NumeroInicial(valor) == 0 || !anterior) return {};
    const Currency actual = Importe(valor);
    // An amount keeps four decimals, so a number such as 0.00001 passes the first test and is 0
    // here; this test keeps it out of the division.
    if (actual == Currency()) return {};
    // The percentage is taken on the new value, not on the earlier one: 100 then 125 gives 100 -
    // 80 = 20, and 100 then 80 gives 100 - 125 = -25.
    const Currency variacion = AImporte(100 - (100 * anterior->ToDouble() / actual.ToDouble()));
    if (variacion == Currency()) return {};
    // The sign is written apart from the number, so the number is formatted without it.
    const Currency magnitud = variacion < Currency() ? Currency() - variacion : variacion;
    return std::string(" (") + (variacion > Currency() ? "+" : "-") + " " + session::FmtMoneda(magnitud, 2, false) +
           "%)";
}

std::string SentenciaValorAnterior(const std::string& codigo, const std::string& columna, const std::string& id,
                                   const std::string& lista) {
    const int clase = ClaseDeColumna(columna);
    const std::optional<std::string> numero = IdComoTexto(id);
    // An empty statement tells ObtenerPorcentajeVariacion to give no variation without going to
    // the database.
    if (clase < 0 || !numero) return {};
    auto& db = database::gDBPrincipal();
    // The column name enters the statement unquoted, so it is rebuilt from its class instead of
    // using the caller's text: "PRECIO3" gives 3 and then "Precio3".
    const std::string col = ColumnaValor(clase);
    const std::string l = Trim(lista);
    return "SELECT TOP 1 " + col + " as Valor FROM V_MV_PRECIOSHIS WHERE " + col + ">0 AND IDARTICULO=" +
           db.SQLTexto(CodigoHistorial(codigo)) +
           (l.empty() ? " AND (IDLISTA IS NULL OR LTRIM(IDLISTA)='')" : " AND ltrim(IDLISTA)=" + db.SQLTexto(l)) +
           " AND ID<" + *numero + " ORDER BY ID DESC";
}

// Costs one query per cell, while AnterioresHistorial reads the whole history once. A failed query
// or no earlier row both end in an empty text.
std::string ObtenerPorcentajeVariacion(const std::string& codigo, const std::string& columna, const std::string& id,
                                       const std::string& valor, const std::string& lista) {
    if (NumeroInicial(valor) == 0) return {};
    const std::string sql = SentenciaValorAnterior(codigo, columna, id, lista);
    if (sql.empty()) return {};
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen) return {};
    std::optional<Currency> anterior;
    if (!rs.Eof())
        anterior = platform::suite::gUtilGeneral().ConvierteMoneda(
            platform::suite::gUtilGeneral().ValorNoNulo(rs("Valor")).AsText());
    db.CierraRecordset(rs);
    return TextoVariacion(valor, anterior);
}

bool AnterioresHistorial::Lee(const std::string& codigo) {
    anteriores_.clear();
    auto& db = database::gDBPrincipal();
    std::string sql = "SELECT ID, IDLISTA";
    for (int c = 0; c <= 8; ++c) sql += ", " + ColumnaValor(c);
    // Ascending ID order is required: the loop below takes whatever it has already passed as
    // earlier.
    sql += " FROM V_MV_PRECIOSHIS WHERE IDARTICULO = " + db.SQLTexto(CodigoHistorial(codigo)) + " ORDER BY ID";
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen) return false;
    // The last value above 0 of each column, per list (trimmed, upper case;
    // "" for the rows without a list).
    std::unordered_map<std::string, std::array<std::optional<Currency>, 9>> ultimos;
    for (; !rs.Eof(); rs.MoveNext()) {
        const ado::Value id = rs(0L).GetValue();
        // A row without an ID is left out whole, so its values do not serve as earlier ones
        // either, just as ID<n would not match it.
        if (id.IsNull()) continue;
        const std::string lista = platform::text::UCase(Trim(rs(1L).GetValue().AsText()));
        auto& ultimo = ultimos[lista];
        // The copy is taken before the row's own values are noted. With costs 100, 0 and 120 in
        // IDs 1, 2 and 3 of one list, row 1 gets nothing and rows 2 and 3 both get 100.
        anteriores_[id.ToInt()] = ultimo;
        for (int c = 0; c <= 8; ++c) {
            // Fields 0 and 1 are ID and IDLISTA, so class c is field c + 2.
            const ado::Value v = rs(static_cast<long>(c + 2)).GetValue();
            if (v.IsNull() || v.IsEmpty()) continue;
            const Currency importe = v.ToCurrency();
            // A 0 or negative value leaves the previous one standing, like the column >0 condition
            // of SentenciaValorAnterior.
            if (importe > Currency()) ultimo[static_cast<size_t>(c)] = importe;
        }
    }
    db.CierraRecordset(rs);
    return true;
}

std::optional<Currency> AnterioresHistorial::Anterior(int64_t id, int clase) const {
    const auto i = anteriores_.find(id);
    // The class is checked before it is used as an index into the nine values.
    if (i == anteriores_.end() || clase < 0 || clase > 8) return std::nullopt;
    return i->second[static_cast<size_t>(clase)];
}

}  // namespace items::ventana
