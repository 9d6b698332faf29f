/*
 * Repairs the item table in one transaction, in two passes: the catalogue entries that lack a code
 * are filled first, because the second pass turns the names inside variant codes into catalogue
 * codes. Reads go through Lee and writes through Ejecuta, which throw Rechazo as soon as the
 * database refuses something. The single catch block then rolls back and turns the failure into
 * the returned text. Both passes load their whole list before changing rows, so a change made on
 * the way does not alter what is visited.
 */
#include "items/variants/variant_renumber.h"

#include <map>
#include <optional>
#include <vector>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "items/variants/catalogs.h"
#include "items/variants/variant_save.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::variantes {

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;
using platform::text::UCase;

namespace {

// A statement or read of the run the database refused.
struct Rechazo {};

// Either sign of failure is enough. The connection's error list is not emptied here, so an error
// left from earlier work counts as a failure too.
void Verifica() {
    if (gDBPrincipal().UltimaSentenciaFallo() || gDBPrincipal().gCnn.GetErrors().Count() > 0) throw Rechazo{};
}

void Ejecuta(const std::string& sentencia) {
    gDBPrincipal().EjecutaConsultaSQL(sentencia);
    Verifica();
}

// The rows of a query as the values of the named columns.
std::vector<std::vector<std::string>> Lee(const std::string& sql, const std::vector<std::string>& columnas) {
    std::vector<std::vector<std::string>> filas;
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset(sql, rs);
    // The recordset is closed before the throw, so a refused read does not leave it open during
    // the rollback.
    if (gDBPrincipal().gCnn.GetErrors().Count() > 0) {
        gDBPrincipal().CierraRecordset(rs);
        throw Rechazo{};
    }
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            std::vector<std::string> f;
            // The values follow the order of `columnas`, and the callers index them by that
            // position.
            for (const std::string& c : columnas) f.push_back(rs(c).GetValue().AsText());
            filas.push_back(std::move(f));
        }
    }
    gDBPrincipal().CierraRecordset(rs);
    return filas;
}

}  // namespace

std::string RenumeraVariantes(const std::string& descripcionMostrada,
                              const std::function<void(const std::string&)>& Avance) {
    auto& db = gDBPrincipal();
    // Calling an empty std::function throws, which here would roll back the whole run, so a
    // missing callback is skipped.
    auto avance = [&](const std::string& paso) {
        if (Avance) Avance(paso);
    };
    // Errors from earlier work must go first: Lee and Verifica judge by this list and would stop
    // the run at its first read.
    db.gCnn.GetErrors().Clear();
    db.IniciaTransaccion();
    // No box while the transaction is open: the first error is told after the rollback.
    std::optional<database::SinCajasAcotado> sinCajas(std::in_place, db);
    try {
        // Catalogue entries without a code: the code of the first entry of
        // that name, else the next free one.
        for (Catalogo c : {Catalogo::Talle, Catalogo::Color}) {
            const auto filas = Lee("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE '" + std::string(Prefijo(c)) +
                                       "%' and descripcion is null ORDER BY CLAVE",
                                   {"CLAVE", "VALOR"});
            for (const auto& f : filas) {
                std::string codigo = CodigoDe(c, Trim(f[1]));
                avance(codigo);
                // NuevoCodigo is asked row by row, after the UPDATE of the row before has run, and
                // not once for the whole list.
                if (Trim(codigo).empty()) codigo = NuevoCodigo(c);
                // The null test is repeated so that an entry that has received a code since the
                // read keeps it.
                Ejecuta("UPDATE TA_CONFIGURACION SET DESCRIPCION = " + gDBPrincipal().SQLTexto(codigo) +
                        " WHERE CLAVE = " + gDBPrincipal().SQLTexto(f[0]) + " AND DESCRIPCION IS NULL");
            }
        }

        // The variants: codes that still carry names get the catalogue codes;
        // the others get their description and size rebuilt.
        const auto variantes = Lee(
            "SELECT IDARTICULO FROM QUENDARIL WHERE IDARTICULO  LIKE '%|%' and not TalleDefault is null ORDER BY "
            "IDARTICULO",
            {"IDARTICULO"});
        // Each parent's description, read once; none when the parent is gone.
        std::map<std::string, std::optional<std::string>> padres;
        // Both outcomes are cached, a missing parent as nullopt, so its variants do not repeat the
        // query. The returned reference stays valid while later parents are added, because a
        // std::map does not move its elements.
        auto descripcionPadre = [&](const std::string& padre) -> const std::optional<std::string>& {
            const std::string clave = UCase(Trim(padre));
            auto it = padres.find(clave);
            if (it != padres.end()) return it->second;
            const auto fila =
                Lee("SELECT DESCRIPCION FROM QUENDARIL WHERE IDARTICULO = " +
                        gDBPrincipal().SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(padre), 25)),
                    {"DESCRIPCION"});
            std::optional<std::string> d;
            // A stored parent with a blank description gives an empty text, not nullopt, so its
            // variants still get their description rebuilt.
            if (!fila.empty()) d = Trim(fila[0][0]);
            return padres.emplace(clave, d).first->second;
        };
        for (const auto& v : variantes) {
            // Kept exactly as read, since the WHERE clauses below look the row up by it.
            const std::string viejo = v[0];
            // The code as stored may be filled with blanks to its column's width.
            const std::vector<std::string> partes = PartesCodigo(Trim(viejo));
            if (partes.size() != 4) continue;
            const std::string& padre = partes[0];
            const std::string& sexo = partes[1];
            const std::string& talle = partes[2];
            std::string color = partes[3];
            // Names are told from codes by length in bytes, and both parts must be longer than
            // two. ART1|U|MEDIUM|AZUL (6 and 4) is recoded here; ART1|U|M|AZUL (1 and 4) goes on
            // to the description step.
            if (color.size() > 2 && talle.size() > 2) {
                // Two shortened spellings are completed first, because the code is looked up by
                // the colour's name.
                if (IEquals(color, "AMARILL") || IEquals(color, "AMARIL")) color = "AMARILLO";
                const std::string codColor = Trim(CodigoColor(Trim(color)));
                const std::string codTalle = Trim(CodigoTalle(Trim(talle)));
                // With catalogue codes 02 for MEDIUM and 05 for AZUL, ART1|U|MEDIUM|AZUL becomes
                // ART1|U|02|05.
                const std::string nuevo = padre + "|" + sexo + "|" + codTalle + "|" + codColor;
                // These rows are found by the old code, which the statement after them renames or
                // deletes.
                Ejecuta("delete s_ta_equiv where idarticulo = " + gDBPrincipal().SQLTexto(viejo));
                Ejecuta("delete Tormiral_Borrador where idarticulo = " + gDBPrincipal().SQLTexto(viejo));
                // Both codes are needed. TalleDefault takes the size name from the old code, which
                // the new code no longer spells out.
                if (!codColor.empty() && !codTalle.empty())
                    Ejecuta("UPDATE Quendaril SET IDARTICULO = " + gDBPrincipal().SQLTexto(nuevo) +
                            ", TalleDefault = " + gDBPrincipal().SQLTexto(talle) +
                            " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(viejo));
                else
                    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(viejo));
                // A recoded variant keeps its description in this run.
                continue;
            }
            if (Trim(viejo).empty()) continue;
            const std::optional<std::string>& base = descripcionPadre(padre);
            avance("Arreglando descripcion " + (base ? *base : Trim(descripcionMostrada)));
            const std::string nombreTalle = obtenerTalle(viejo);
            const std::string nombreColor = Trim(obtenerColor(Trim(viejo)));
            std::string asignaciones = "TalleDefault = " + gDBPrincipal().SQLTexto(nombreTalle);
            // A variant whose parent is gone keeps its own description.
            if (base) {
                // CAMISA with sex M, size LARGE and colour AZUL gives "CAMISA M LARGE AZUL"; with
                // sex U the letter is left out: "CAMISA LARGE AZUL".
                std::string d = *base + " ";
                if (!IEquals(Trim(sexo), "U")) d += sexo + " ";
                d += nombreTalle + " " + nombreColor;
                asignaciones += ", DESCRIPCION = " + gDBPrincipal().SQLTexto(Corta(d, kLargoDescripcion));
            }
            Ejecuta("UPDATE Quendaril SET " + asignaciones + " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(viejo));
        }
        db.gCnn.CommitTrans();
        sinCajas.reset();
    } catch (...) {
        // A copy, taken before the rollback, which works on the same connection and could disturb
        // the list.
        const ado::Errors errores = db.gCnn.GetErrors();
        db.DeshaceTransaccion();
        sinCajas.reset();
        // Comes after the rollback, so an exception that is passed on from here does not leave the
        // transaction open.
        vb::RethrowIfUnwind();
        // The fixed sentence is the last resort: the connection's first error wins, then the
        // exception's own description.
        std::string texto = "No se pudo completar la correccion; no se cambio nada.";
        if (errores.Count() > 0) texto = errores[0].description;
        else if (auto e = vb::CurrentError(std::current_exception()); !e.Description.empty()) texto = e.Description;
        db.gCnn.GetErrors().Clear();
        return texto;
    }
    return {};
}

}  // namespace items::variantes
