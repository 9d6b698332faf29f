/*
 * Builds the SQL text that stores variants and finds out which codes are already stored.
 * ActualizaVariante and InsertaVariante only return a statement, which the caller has to run;
 * ArticulosGuardados is the one function here that queries the database itself. Codes are padded
 * to 25 characters on their way into SQL and reduced to ClaveVariante's form on their way out, so
 * look up its result with a key made the same way. Other texts are trimmed and cut to their
 * column's length before they are quoted.
 */
#include "items/variants/variant_save.h"

#include <cmath>

#include "platform/suite/numbers.h"
#include "database/db_dll.h"
#include "items/variants/variant_records.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::variantes {

using platform::suite::AnchoFijo;

using platform::text::Trim;
using platform::text::UCase;

namespace {

// The columns an INSERT copies from the parent's row, in two blocks; the
// procedence INSERT leaves Presentacion out.
constexpr const char* kCopiadas1 =
    "cuentaproveedor,IDUNIDAD,IDRUBRO,IDTIPO,EXENTO,COSTO,impuestos,precio1,precio2,precio3,precio4,PRECIO5,"
    "PUNTOMAXIMO,PoliticaPrecios,TasaIVA,Moneda,IdPercepcion,Usuario,CuentaContable,CuentaContableC,IdFamilia,"
    "UD_CPRA,UD_STOCK,UD_TTE";
constexpr const char* kCopiadas2 =
    "PRECIO6,PRECIO7,UTILIDAD,PRECIO8,KILOS,M3,SuspendidoC,SuspendidoV,Dto1,Dto2,Dto3,dto4,Dto5,rec1,rec2,rec3,"
    "idtarifaflete,porcseguro,Dto6,Dto7,Dto8,Dto9,Espesor,Ancho,Largo,PideMedidas,ITC,InsertaObserv,"
    "NO_CONTROLA_STOCK,pidedescripcionadicional,cantidadpropuesta";

// A bar code or supplier code: NULL when blank, as every save of an article
// stores a blank code.
std::string LitCodigo(const std::string& texto) { return Trim(texto).empty() ? "NULL" : database::gDBPrincipal().SQLTexto(texto); }

// The number at the start of the suspension cell, in digits. One beyond a
// whole number's range (or infinite) is written 1: the column is a flag, and
// any number but 0 sets it.
std::string NumeroSuspendido(const std::string& texto) {
    const double v = platform::suite::Val(Trim(texto));
    // The range is tested before the cast, because converting a double that does not fit a long
    // long is undefined. The upper bound is excluded since 2^63 itself no longer fits.
    if (!std::isfinite(v) || v < -9223372036854775808.0 || v >= 9223372036854775808.0) return "1";
    const long long n = static_cast<long long>(v);
    // A whole number is written without decimals, so 2 gives "2", while 0.5 gives "0.500000".
    return static_cast<double>(n) == v ? std::to_string(n) : std::to_string(v);
}

}  // namespace

std::string textoUnoCero(const std::string& Texto) { return textoSiNo(Texto) == "SI" ? "1" : "0"; }

// Counts the bytes that start a character; those of the form 10xxxxxx continue one. The cut falls
// just before the start of character n+1, so no character is split. With "ÑANDU" and n = 1, Ñ
// takes bytes 0 and 1, the A at byte 2 is one too many, and the two bytes of Ñ are returned.
std::string Corta(const std::string& Texto, std::size_t n) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < Texto.size(); ++i) {
        if ((static_cast<unsigned char>(Texto[i]) & 0xC0) != 0x80) {
            if (caracteres == n) return Texto.substr(0, i);
            ++caracteres;
        }
    }
    return Texto;
}

std::string ActualizaVariante(const FilaVariante& Fila, const std::string& Codigo, const std::string& Clave,
                              const std::string& PadreProcedencia, const FilaVariante* Leida) {
    auto& db = database::gDBPrincipal();
    std::string items;
    // A column written when there is no row read, or when the cell says
    // other than it did.
    const auto item = [&](const std::string& columna, const std::string& valor, bool cambio) {
        // Without a row read, each column offered is written and `cambio` is ignored. The argument
        // is still evaluated before the call, which is why each one tests Leida before using it.
        if (Leida && !cambio) return;
        items += (items.empty() ? "" : ", ") + columna + "=" + valor;
    };
    // Blanks around the text do not count as a change, but letter case does.
    const auto distinto = [](const std::string& a, const std::string& b) { return Trim(a) != Trim(b); };
    if (PadreProcedencia.empty())
        item("IDARTICULO", db.SQLTexto(AnchoFijo(Codigo, 25)), Leida && distinto(Codigo, Leida->codigo));
    // The whole cells are compared, not the cut ones, so an edit beyond the cut still writes the
    // column.
    item("DESCRIPCION", db.SQLTexto(Corta(Trim(Fila.descripcion), kLargoDescripcion)),
         Leida && distinto(Fila.descripcion, Leida->descripcion));
    item("CODIGOBARRA", LitCodigo(AnchoFijo(Fila.barra, 25)), Leida && distinto(Fila.barra, Leida->barra));
    // Compared as the digits that would be written, so "1" and "1.0" are the same.
    item("SUSPENDIDO", NumeroSuspendido(Fila.suspendido),
         Leida && NumeroSuspendido(Fila.suspendido) != NumeroSuspendido(Leida->suspendido));
    item("SexoDefault", db.SQLTexto(Corta(Trim(Fila.sexo), 1)), Leida && distinto(Fila.sexo, Leida->sexo));
    item("TalleDefault", db.SQLTexto(Corta(Trim(Fila.talle), 50)), Leida && distinto(Fila.talle, Leida->talle));
    item("ColorDefault", db.SQLTexto(Corta(Trim(Fila.color), 50)), Leida && distinto(Fila.color, Leida->color));
    item("CodigoArtProveedor", LitCodigo(Corta(Trim(Fila.proveedor), 50)),
         Leida && distinto(Fila.proveedor, Leida->proveedor));
    item("URL1", textoUnoCero(Fila.web), Leida && textoSiNo(Fila.web) != textoSiNo(Leida->web));
    // Here letter case is ignored, unlike in the other text columns, because the value is an
    // article code.
    if (!PadreProcedencia.empty())
        item("Procedencia", db.SQLTexto(AnchoFijo(PadreProcedencia, 25)),
             Leida && !platform::text::IEquals(Trim(PadreProcedencia), Trim(Leida->procedencia)));
    // An UPDATE with nothing to set would not be valid SQL; the caller must recognise the empty
    // text and run nothing.
    if (items.empty()) return {};
    // The row is found by the code it is stored under, since the same statement may give it a new
    // one.
    return "UPDATE QUENDARIL SET " + items + " WHERE IDARTICULO=" + db.SQLTexto(AnchoFijo(Clave, 25));
}

std::string InsertaVariante(const FilaVariante& Fila, const std::string& Codigo, const std::string& CodigoPadre,
                            bool Procedencia) {
    // One list serves both the INSERT columns and the SELECT, which keeps the copied values in
    // step with their columns.
    const std::string primeras = std::string(kCopiadas1) + (Procedencia ? "" : ",Presentacion");
    std::string s = "INSERT INTO QUENDARIL (idarticulo,DESCRIPCION,codigobarra," + primeras + "," + kCopiadas2 +
                    ",sexodefault,talledefault,colordefault," + (Procedencia ? "procedencia," : "") + "url1) ";
    // The literals must keep the order of the column list above. If the parent has no row, the
    // SELECT yields nothing and no article is inserted.
    s += "SELECT " + database::gDBPrincipal().SQLTexto(AnchoFijo(Codigo, 25)) + "," + database::gDBPrincipal().SQLTexto(Corta(Trim(Fila.descripcion), kLargoDescripcion)) + "," +
         LitCodigo(AnchoFijo(Fila.barra, 25)) + "," + primeras + "," + kCopiadas2 + "," + database::gDBPrincipal().SQLTexto(Corta(Trim(Fila.sexo), 1)) + "," +
         database::gDBPrincipal().SQLTexto(Corta(Trim(Fila.talle), 50)) + "," + database::gDBPrincipal().SQLTexto(Corta(Trim(Fila.color), 50)) + ",";
    if (Procedencia) s += database::gDBPrincipal().SQLTexto(AnchoFijo(CodigoPadre, 25)) + ",";
    return s + textoUnoCero(Fila.web) + " FROM QUENDARIL WHERE idarticulo=" + database::gDBPrincipal().SQLTexto(AnchoFijo(CodigoPadre, 25));
}

std::string ColumnasEscritas() {
    std::string c = "IDARTICULO";
    for (const char* col : kColumnasEscritas) c += std::string(",") + col;
    return c;
}

// For 450 codes, calls with `desde` 0, 200 and 400 give 200, 200 and 50 codes. A start at or past
// the end gives an empty text, which must not be put into an IN list.
std::string ListaCodigos(const std::vector<std::string>& Codigos, std::size_t desde) {
    std::string lista;
    for (std::size_t j = desde; j < Codigos.size() && j < desde + kPorConsulta; ++j)
        lista += (lista.empty() ? "" : ",") + database::gDBPrincipal().SQLTexto(AnchoFijo(Codigos[j], 25));
    return lista;
}

std::string ClaveVariante(const std::string& Codigo) { return UCase(Trim(Codigo)); }

std::set<std::string> ArticulosGuardados(const std::vector<std::string>& Codigos) {
    auto& db = database::gDBPrincipal();
    std::set<std::string> guardados;
    // With no codes the loop does not run, so no empty IN list is sent.
    for (std::size_t i = 0; i < Codigos.size(); i += kPorConsulta) {
        ado::Recordset rs;
        db.AbrirRecordset("SELECT IDARTICULO FROM QUENDARIL WHERE IDARTICULO IN (" + ListaCodigos(Codigos, i) + ")",
                          rs);
        // A recordset that did not open adds nothing, and the codes of that batch then count as
        // not stored.
        if (rs.State() == ado::adStateOpen)
            for (; !rs.Eof(); rs.MoveNext()) guardados.insert(ClaveVariante(rs("IDARTICULO").GetValue().AsText()));
        db.CierraRecordset(rs);
    }
    return guardados;
}

// The stored code is not compared again here: a row found by the query is enough.
bool ArticuloGuardado(const std::string& Codigo) { return !ArticulosGuardados({Codigo}).empty(); }

}  // namespace items::variantes
