/*
 * Copies an article's stored row onto its variants with one UPDATE for each variant, or hands a
 * deleted article's variants over for removal. The parent's row is read once and turned into a
 * piece of SET text that all the variants share; only the description is built for each of them,
 * from its own code. Parent and variants live in the same table and are told apart by
 * TalleDefault, which is null in the parent. Errors are looked for after each read and each
 * UPDATE, and the first one ends the work with false.
 */
#include "items/variants/propagation.h"

#include <string_view>
#include <vector>

#include "database/db_dll.h"
#include "items/variants/catalogs.h"
#include "items/variants/variant_condition.h"
#include "items/variants/variant_removal.h"
#include "items/variants/variant_save.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::variantes {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The columns each variant keeps as its own (URL1: its web flag, set per
// variant by the variants window).
constexpr std::string_view kPropias[] = {"CodigoBarra", "Suspendido",   "idarticulo",         "imagen",
                                         "TalleDefault", "ColorDefault", "CodigoArtProveedor", "SexoDefault",
                                         "id",          "URL1"};

// A column that is not in kPropias is copied from the parent, so a new column of Quendaril whose
// value belongs to the single variant has to be added there, or the next save of the article
// overwrites it.
bool EsPropia(const std::string& columna) {
    for (std::string_view p : kPropias)
        if (IEquals(columna, std::string(p))) return true;
    return false;
}

bool Fallo(database::DB_Dll& db) { return db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0; }

// "col = literal" of every column the variants receive, in the row's order,
// and the parent's description.
struct DatosPadre {
    // Each assignment ends in a comma and a line break, so the DESCRIPCION assignment can follow
    // directly, even when this is empty.
    std::string asignaciones;
    std::string descripcion;
};

}  // namespace

std::string LiteralPropagado(const std::string& Columna, long Tipo, const ado::Value& Valor) {
    auto& db = database::gDBPrincipal();
    const bool nulo = Valor.IsNull() || Valor.IsEmpty();
    if (db.ADOBoolean(Tipo)) {
        // The exception for CostoInsumoIndependiente holds only while the column is Boolean; with
        // another type its null is carried as "Null".
        if (nulo) return IEquals(Columna, "CostoInsumoIndependiente") ? "0" : "Null";
        return Valor.ToBool() ? "1" : "0";
    }
    // Tested before the null, so that a binary column is skipped even when the parent has nothing
    // in it, and the variant keeps its own content.
    if (Tipo == ado::adBinary || Tipo == ado::adVarBinary || Tipo == ado::adLongVarBinary) return {};
    if (nulo) return "Null";
    if (db.ADONumeric(Tipo) || db.ADOCurrency(Tipo)) return db.SQLImporte(Valor);
    return db.SQLTexto(Valor);
}

bool ActualizaTalleColor(const std::string& Codigo, bool Existente, bool Borrado) {
    auto& db = database::gDBPrincipal();
    const std::string codigo = Trim(Codigo);
    if (Existente && !codigo.empty()) {
        // The parent is looked up by its code at a fixed width of 25, while condicionVariantes
        // gets the trimmed code.
        const std::string ancho = platform::suite::gUtilGeneral().AnchoFijo(codigo, 25);
        DatosPadre padre;
        bool hayPadre = false;
        {
            ado::Recordset rs;
            db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " + db.SQLTexto(ado::Value(ancho)) +
                                  " and TalleDefault is null ",
                              rs);
            if (db.gCnn.GetErrors().Count() > 0) {
                db.CierraRecordset(rs);
                return false;
            }
            // No parent row is not an error: the variants stay as they are and the result can
            // still be true.
            if (rs.State() == ado::adStateOpen && !rs.Eof()) {
                hayPadre = true;
                const ado::Fields campos = rs.GetFields();
                for (long i = 0; i < campos.Count(); ++i) {
                    const ado::Field f = campos[i];
                    const std::string nombre = f.Name();
                    // Kept apart because the UPDATE sets DESCRIPCION itself; left among the
                    // assignments, the column would be set twice in one statement.
                    if (IEquals(nombre, "Descripcion")) {
                        padre.descripcion = f.GetValue().AsText();
                        continue;
                    }
                    if (EsPropia(nombre)) continue;
                    const std::string literal = LiteralPropagado(nombre, f.Type(), f.GetValue());
                    if (literal.empty()) continue;
                    padre.asignaciones += nombre + " = " + literal + ",\r\n";
                }
            }
            db.CierraRecordset(rs);
        }
        if (hayPadre) {
            // The codes are gathered and the recordset closed before the first UPDATE, so the
            // table is not being walked while its rows change on the same connection.
            std::vector<std::string> variantes;
            ado::Recordset rs;
            db.AbrirRecordset(
                "SELECT IDARTICULO FROM Quendaril WHERE " + condicionVariantes(codigo, false) +
                    " AND NOT TALLEDEFAULT IS NULL",
                rs);
            if (db.gCnn.GetErrors().Count() > 0) {
                db.CierraRecordset(rs);
                return false;
            }
            if (rs.State() == ado::adStateOpen)
                for (; !rs.Eof(); rs.MoveNext()) variantes.push_back(rs("IDARTICULO").GetValue().AsText());
            db.CierraRecordset(rs);
            for (const std::string& v : variantes) {
                const std::string propio = Trim(v);
                const std::size_t barra = propio.find('|');
                // The sex key is the one character after the bar: "CAM01|H..." gives "H". A code
                // without a bar gives an empty key.
                const std::string sexo = barra == std::string::npos ? std::string() : Trim(propio.substr(barra + 1, 1));
                std::string descripcion = padre.descripcion + " " + sexo + " " + Trim(obtenerTalle(propio)) + " " +
                                          Trim(obtenerColor(propio));
                // The trim comes after the cut, since the cut can leave a space at the end.
                // "CAMISA", "H", "42" and "ROJO" give "CAMISA H 42 ROJO".
                descripcion = Trim(Corta(descripcion, kLargoDescripcion));
                // The WHERE takes the code as it was read, not the trimmed one, so it names
                // exactly the stored row.
                db.EjecutaConsultaSQL("UPDATE Quendaril SET " + padre.asignaciones +
                                      " DESCRIPCION = " + db.SQLTexto(ado::Value(descripcion)) +
                                      " WHERE IDARTICULO = " + db.SQLTexto(ado::Value(v)));
                if (Fallo(db)) return false;
            }
        }
    }
    // Comes last, so with both flags set the variants are first updated and then removed.
    if (Borrado && !codigo.empty()) return BorraVariantesArticulo(codigo);
    return true;
}

}  // namespace items::variantes
