/*
 * Builds the SQL texts of the code search and the quick add, and runs none of them. Values are
 * quoted through SQLTexto, while table names, column names and the filter are joined in as given,
 * so callers must check the table name with NombreTablaValido first. For a quick add the pieces
 * follow one another: SentenciaDuplicado, SentenciaMaximo, ProximoNumero, CodigoNuevo and
 * SentenciaAlta, then SentenciasMotivo for a motive table. ColumnaDescripcion and
 * SentenciaBusqueda depend on the same test for a comma in the display column and must change
 * together.
 */
#include "controls/codesearch/statements.h"

#include <cmath>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace controls::codesearch {
namespace {

using database::gDBPrincipal;

using platform::text::IEquals;

// Splits at commas and trims each name: "A, B" gives "A" and "B". An empty list or a trailing
// comma gives an empty name, which would reach the SQL.
std::vector<std::string> Columnas(const std::string& lista) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i <= lista.size()) {
        const size_t j = lista.find(',', i);
        r.push_back(platform::text::Trim(lista.substr(i, j == std::string::npos ? std::string::npos : j - i)));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return r;
}

// "juan perez" becomes %juan%perez%, which finds both words in that order with anything between
// them. The quoting comes last, so the added wildcards lie inside the literal.
std::string Patron(const std::string& buscar) {
    std::string b = buscar;
    for (char& c : b)
        if (c == ' ') c = '%';
    return gDBPrincipal().SQLTexto("%" + b + "%");
}

}  // namespace

// In a width of 4, "12" gives "  12", "12345" gives "1234" and "AB " gives "AB". With width 0, "12
// " keeps its three characters and becomes " 12".
std::string FmtLeerCodigo(const std::string& codigo, int largo) {
    const int n = largo > 0 ? largo : static_cast<int>(codigo.size());
    const std::string t = platform::text::Trim(codigo);
    if (!ado::Value(codigo).IsNumeric()) return t;
    if (static_cast<int>(t.size()) >= n) return t.substr(0, static_cast<size_t>(n));
    return std::string(static_cast<size_t>(n) - t.size(), ' ') + t;
}

// On top of the identifier test, a name holding "@Admin_" is refused. An empty name is refused as
// well.
bool NombreTablaValido(const std::string& tabla) {
    return !tabla.empty() && database::lookups::EsNombreSQL(tabla) &&
           platform::text::IFind(tabla, "@Admin_") == std::string::npos;
}

std::string ColumnaDescripcion(const Busca& b) {
    return b.campoDescripcion.find(',') != std::string::npos ? "DescripcionBusqueda" : b.campoDescripcion;
}

std::string SentenciaBusqueda(const Busca& b) {
    const std::string p = Patron(b.buscar);
    // A price list id takes precedence over the table and columns in the search data, of which
    // only the filter is still used. The id is padded to the stored form, so "7" is compared as "
    // 7".
    if (!platform::text::Trim(b.idLista).empty()) {
        return "select top 100 DESCRIPCION, Quendaril.IDarticulo from Quendaril inner join Tormiral on "
               "Quendaril.idarticulo = Tormiral.idarticulo and idlista = " +
               gDBPrincipal().SQLTexto(FmtLeerCodigo(b.idLista, 4)) +
               "   where (Quendaril.idarticulo like " + p + " or Descripcion like " + p + ")  " + b.filtro +
               " order by DESCRIPCION ";
    }
    // Grouping shows each model name once; the statement selects the name alone, with neither code
    // column nor filter.
    if (IEquals(b.tabla, "MA_MODELOS"))
        return "select top 100 NOMBRE from MA_MODELOS where NOMBRE like " + p + "  GROUP BY NOMBRE ";
    if (b.campoDescripcion.find(',') != std::string::npos) {
        const auto cols = Columnas(b.campoDescripcion);
        std::string junta, condicion, orden;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i) {
                junta += " + ' ' + ";
                orden += ", ";
            }
            // In SQL Server, text joined to Null gives Null, so each column is turned into text
            // and Null into '' before joining; otherwise one empty column would blank the whole
            // line.
            junta += "ISNULL(CAST(" + cols[i] + " AS varchar(100)), '')";
            // The " or " left at the end is completed by the code column's own condition: "A,B"
            // becomes A like p or B like p or code like p.
            condicion += cols[i] + " like " + p + " or ";
            orden += cols[i];
        }
        return "select top 100 " + junta + " AS DescripcionBusqueda," + b.campoCodigo + " from " + b.tabla +
               " where (" + condicion + b.campoCodigo + " like " + p + " )  " + b.filtro + " order by " + orden;
    }
    return "select top 100 " + b.campoDescripcion + "," + b.campoCodigo + " from " + b.tabla + " where (" +
           b.campoDescripcion + " like " + p + " or " + b.campoCodigo + " like " + p + " )  " + b.filtro +
           " order by " + b.campoDescripcion;
}

// Trims the stored description in SQL; AltaDirecta passes its text already trimmed, so outer
// blanks do not hide a duplicate.
std::string SentenciaDuplicado(const std::string& tabla, const std::string& campoDescripcion,
                               const std::string& texto) {
    return "SELECT " + campoDescripcion + " FROM " + tabla + " where ltrim(rtrim(" + campoDescripcion +
           ")) = " + gDBPrincipal().SQLTexto(texto) + " ";
}

// Looks only at codes that begin with a blank, as right-aligned numbers do, or with 9, so that a
// code such as "AB01" does not set the numbering.
std::string SentenciaMaximo(const std::string& tabla, const std::string& campoCodigo) {
    return "SELECT MAX(" + campoCodigo + ") as " + campoCodigo + " FROM " + tabla + " where (left(" + campoCodigo +
           ",1) = ' ' or left(" + campoCodigo + ",1) = '9') ";
}

// A maximum of "  12" gives 13. A fraction is rounded after adding one, with halves going to the
// even number: 1.5 gives 2.5 and then 2.
int32_t ProximoNumero(const std::optional<std::string>& maximo) {
    if (!maximo) return 1;
    const double v = platform::suite::Val(*maximo);
    const double siguiente = std::nearbyint(v + 1);  // halves to even
    // Tested before the conversion, because casting a double outside the 32-bit range is undefined
    // in C++.
    if (siguiente > 2147483647.0 || siguiente < -2147483648.0) throw vb::Error(vb::err::kOverflow, "Overflow");
    return static_cast<int32_t>(siguiente);
}

// The sign is dropped. Widening to 64 bits first lets the smallest 32-bit number be negated
// without overflow.
std::string CodigoNuevo(int32_t numero, int largo) {
    std::string d = std::to_string(numero < 0 ? -static_cast<int64_t>(numero) : numero);
    if (static_cast<int>(d.size()) < largo) d.insert(0, static_cast<size_t>(largo) - d.size(), ' ');
    return d;
}

std::string DescripcionAlta(const std::string& texto) {
    auto& u = platform::suite::gUtilGeneral();
    // The length is fixed before the characters are taken out, so commas and apostrophes count
    // towards the 50.
    std::string s = u.LargoFijo(platform::text::Trim(texto), 50);
    return u.QuitaCaracteres(s, ",", "'");
}

// Two tables get extra columns: the sale conditions take fixed defaults and the date, the
// maintenance table the trimmed account. Any other table gets just code and description, so its
// remaining columns must accept being left out.
std::string SentenciaAlta(const std::string& tabla, const std::string& campoCodigo,
                          const std::string& campoDescripcion, const std::string& codigo,
                          const std::string& descripcion, const std::string& cuenta, const std::string& hoy) {
    const std::string inicio = "INSERT INTO " + tabla + "(" + campoCodigo + "," + campoDescripcion;
    if (IEquals(tabla, "V_TA_Cpra_Vta"))
        return inicio + ",CantidadDias,HabilitadoPara,DtoMaximo,FechaHora_Grabacion) VALUES (" + gDBPrincipal().SQLTexto(codigo) + "," +
               gDBPrincipal().SQLTexto(descripcion) + ",1,'VC',100," + gDBPrincipal().SQLTexto(hoy) + ")";
    if (IEquals(tabla, "V_MA_MANTENIMIENTOS"))
        return inicio + ", CUENTA) VALUES (" + gDBPrincipal().SQLTexto(codigo) + "," + gDBPrincipal().SQLTexto(descripcion) + "," +
               gDBPrincipal().SQLTexto(platform::text::Trim(cuenta)) + ")";
    return inicio + ") VALUES (" + gDBPrincipal().SQLTexto(codigo) + "," + gDBPrincipal().SQLTexto(descripcion) + ")";
}

// Joins the 25 common columns with 4 for sales or 5 for purchases, looks up their values once, and
// repeats the insert for the eight conditions. Apart from code and condition, the rows are
// identical.
std::string SentenciasMotivo(bool venta, const std::string& codigo, const std::vector<ValorPlantilla>& plantilla) {
    static const char* const kComunes[] = {
        "Repuestos",       "Servicios",      "otros",          "V_DFI_CTAVTA",    "V_DFI_IMPINT",
        "V_DFI_PERCIB",    "V_DFI_PERCIVA",  "V_DFI_PERCGAN",  "V_DFI_DESCUENTO", "C_CFI_CTACPRA",
        "C_CFI_IMPINT",    "C_CFI_PERCIB",   "C_CFI_PERCIVA",  "C_CFI_PERCGAN",   "C_CFI_DESCUENTO",
        "PG_DESCUENTO",    "PG_RETGAN",      "PG_RETIB",       "PG_RETIVA",       "PG_ANTICIPOS",
        "CB_DESCUENTO",    "CB_RETGAN",      "CB_RETIB",       "CB_RETIVA",       "CB_ANTICIPOS"};
    static const char* const kVenta[] = {"DFI_IVARI", "DFI_IVARNI", "COSTO_MERCADERIA", "V_DFI_IMPITC"};
    static const char* const kCompra[] = {"CFI_IVARI", "CFI_IVARNI", "C_CFI_IMPITC", "CFI_IVARI1", "CFI_IVARI2"};
    // This order governs both the column list and the values below, which match by position alone.
    std::vector<std::string> cols(std::begin(kComunes), std::end(kComunes));
    if (venta) cols.insert(cols.end(), std::begin(kVenta), std::end(kVenta));
    else cols.insert(cols.end(), std::begin(kCompra), std::end(kCompra));

    // The first template column of that name wins. A missing one throws, so no partial batch is
    // returned.
    auto valor = [&](const std::string& col) {
        for (const auto& v : plantilla)
            if (IEquals(v.columna, col)) return gDBPrincipal().SQLTexto(v.valor.AsText());
        throw vb::Error(3265, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    };
    // Column list with the table's own spelling of "Otros".
    auto nombre = [](const std::string& c) { return IEquals(c, "otros") ? std::string("Otros") : c; };
    std::vector<std::string> valores;
    for (const auto& c : cols) valores.push_back(valor(c));

    std::string lote;
    for (int cond = 1; cond <= 8; ++cond) {
        // Three blanks and one digit make a four-character code; a condition above 9 would need
        // less padding.
        const std::string condIva = gDBPrincipal().SQLTexto("   " + std::to_string(cond));
        std::string s;
        if (venta) {
            s = "INSERT INTO [dbo].[V_TA_Input_Ventas] ( [IdMotivoVta] , [CondIva]";
            // The test on 8 changes only the spacing before the comma, not the meaning of the
            // statement.
            for (size_t i = 0; i < cols.size(); ++i) s += (i < 8 ? " , [" : " ,[") + nombre(cols[i]) + "]";
            s += ") Values  ( " + gDBPrincipal().SQLTexto(codigo) + " ," + condIva;
            for (const auto& v : valores) s += " ," + v;
            s += ")";
        } else {
            s = "INSERT INTO V_TA_Input_Compras                   ([IdMotivoCpra]  ,[CondIva]";
            for (const auto& c : cols) s += "  ,[" + nombre(c) + "]";
            s += ") vALUES           (  " + gDBPrincipal().SQLTexto(codigo) + "  ," + condIva;
            for (const auto& v : valores) s += "  ," + v;
            s += "  )";
        }
        // The inserts are gathered in one text so that the caller sends them with a single
        // Execute, inside its transaction.
        lote += "\r\n" + s;
    }
    return lote;
}

}  // namespace controls::codesearch
