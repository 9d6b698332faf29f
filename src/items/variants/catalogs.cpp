/*
 * Looks up and maintains the size and colour rows of TA_CONFIGURACION over the shared gDBPrincipal
 * connection. Single-value lookups go through Primero: CodigoDe turns a name into its code, and
 * NombreDeParte turns a code, or a part cut from a variant code, back into a name. A new entry
 * takes two steps that must keep their order: session::GrabaDfg writes the row, then an UPDATE
 * finds it by CLAVE and stores the number from NuevoCodigo. Only RenombraEntrada opens a
 * transaction here, because it also changes the articles.
 */
#include "items/variants/catalogs.h"

#include <algorithm>
#include <cstdint>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "items/variants/variant_condition.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"

namespace items::variantes {

using database::gDBPrincipal;
using database::TextoNoNulo;
using platform::suite::gUtilGeneral;
using platform::text::Trim;
using platform::text::UCase;

namespace {

// The first column of the first row; empty when there is none.
std::string Primero(const std::string& sql, const char* columna) {
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset(sql, rs);
    std::string r;
    // A recordset that did not open gives the same empty text as one without rows, so callers
    // cannot tell the two apart.
    if (rs.State() == ado::adStateOpen && !rs.Eof()) r = TextoNoNulo(rs, columna);
    gDBPrincipal().CierraRecordset(rs);
    return r;
}

// The database's first error of the last statement; a truncation leaves no
// entry, so its own text stands in.
std::string PrimerError() {
    // The collection is read as it stands, so a caller that wants the error of one statement
    // clears it before running that statement.
    const ado::Errors& e = gDBPrincipal().gCnn.GetErrors();
    return e.Count() > 0 ? e[0].description : std::string("String or binary data would be truncated.");
}

// The name of the code part that follows the parts before it ("P|H|3|12":
// index 2 the size, 3 the colour); a code of fewer than three "|" whole.
std::string Parte(const std::string& codigo, int indice) {
    const std::string c = Trim(codigo);
    // The search stops at the third bar, so the fourth part keeps everything after it, further
    // bars included. In "P|H|3|12" the bars are at 1, 3 and 5: index 2 gives "3" and index 3 gives
    // "12".
    std::vector<std::size_t> barras;
    for (std::size_t i = 0; i < c.size() && barras.size() < 3; ++i)
        if (c[i] == '|') barras.push_back(i);
    if (barras.size() < 3) return c;
    if (indice == 3) return c.substr(barras[2] + 1);
    return c.substr(barras[1] + 1, barras[2] - barras[1] - 1);
}

// The code is padded to 25 characters because DESCRIPCION is stored that way and compared for
// equality. The prefix condition is needed because sizes and colours are numbered separately and
// can share a code.
std::string NombreDeParte(Catalogo cat, const std::string& parte) {
    const std::string codigo = gUtilGeneral().AlineaDerecha(Trim(parte), 25);
    return Trim(Primero("SELECT * FROM TA_CONFIGURACION WHERE LEFT(CLAVE,10) ='" + std::string(Prefijo(cat)) +
                            "' AND DESCRIPCION = " + gDBPrincipal().SQLTexto(codigo),
                        "VALOR"));
}

}  // namespace

// Both prefixes are ten characters long, and the queries rely on it by comparing them with
// LEFT(CLAVE,10).
const char* Prefijo(Catalogo c) { return c == Catalogo::Color ? kPrefijoColor : kPrefijoTalle; }

// There is one part more than there are bars, so the result is never empty: an empty code gives
// one empty part, and "A||B" gives "A", "" and "B".
std::vector<std::string> PartesCodigo(const std::string& Codigo) {
    std::vector<std::string> partes(1);
    for (char c : Codigo) {
        if (c == '|')
            partes.emplace_back();
        else
            partes.back() += c;
    }
    return partes;
}

// ---- Translations ----

std::string CodigoDe(Catalogo c, const std::string& Nombre) {
    // The name is trimmed on both sides of the comparison, but the code comes back with its
    // leading blanks; trim it before using it as part of an article code.
    return Primero("select clave,valor,descripcion from ta_configuracion where left(clave,10) = '" +
                       std::string(Prefijo(c)) + "' and LTRIM(RTRIM(valor)) = " + gDBPrincipal().SQLTexto(Trim(Nombre)),
                   "descripcion");
}
std::string CodigoTalle(const std::string& Nombre) { return CodigoDe(Catalogo::Talle, Nombre); }
std::string CodigoColor(const std::string& Nombre) { return CodigoDe(Catalogo::Color, Nombre); }

// MAX compares text, which gives the highest number only because the codes are right-aligned:
// blanks sort before digits, so 9 stays below 10. The number is read, not reserved; a second call
// before it is stored returns the same one.
std::string NuevoCodigo(Catalogo c) {
    std::string maximo =
        Primero("Select max(Descripcion) as Descripcion FROM TA_CONFIGURACION where left(clave,10) = '" +
                    std::string(Prefijo(c)) + "' ",
                "Descripcion");
    const ado::Currency siguiente = gUtilGeneral().ConvierteMoneda(maximo) + ado::Currency::FromInt(1);
    return gUtilGeneral().AnchoFijo(siguiente.ToString(), 25);
}
std::string NuevoTalle() { return NuevoCodigo(Catalogo::Talle); }
std::string NuevoColor() { return NuevoCodigo(Catalogo::Color); }

std::string obtenerTalle(const std::string& CodigoVariante) {
    return NombreDeParte(Catalogo::Talle, Parte(CodigoVariante, 2));
}
std::string obtenerColor(const std::string& CodigoVariante) {
    return NombreDeParte(Catalogo::Color, Parte(CodigoVariante, 3));
}

std::string NombreDeCodigo(Catalogo c, const std::string& Codigo) {
    // Without this check a blank code would still be queried and could match a row whose
    // DESCRIPCION is blank.
    if (Trim(Codigo).empty()) return {};
    return NombreDeParte(c, Codigo);
}

// The prefix may have any length, since LEFT takes its size from the text. An exact match gets no
// priority over a partial one: with "AL" and "L" stored, "L" returns "AL", the first in name
// order.
std::string buscarEnCatalogo(const std::string& Prefijo, const std::string& Texto) {
    const std::string t = UCase(Trim(Texto));
    if (t.empty()) return {};
    const std::string igual = gDBPrincipal().SQLTexto(t);
    const std::string parecido = gDBPrincipal().SQLTexto("%" + PatronLiteral(t) + "%");
    return Trim(Primero("SELECT TOP 1 Valor FROM TA_CONFIGURACION WHERE LEFT(CLAVE," + std::to_string(Prefijo.size()) +
                            ") = " + gDBPrincipal().SQLTexto(Prefijo) + " AND (UPPER(VALOR) = " + igual +
                            " OR UPPER(DESCRIPCION) = " + igual + " OR UPPER(VALOR) LIKE " + parecido +
                            " OR UPPER(DESCRIPCION) LIKE " + parecido + ") ORDER BY Valor",
                        "Valor"));
}

// ---- Lists ----

std::vector<EntradaCatalogo> LeeCatalogo(Catalogo c) {
    const std::string sql = c == Catalogo::Color
                                ? "SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%'  order by Valor "
                                : "SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'TALLE_ART_%' ORDER BY valor";
    std::vector<EntradaCatalogo> r;
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset(sql, rs);
    if (rs.State() == ado::adStateOpen)
        for (; !rs.Eof(); rs.MoveNext()) r.push_back({TextoNoNulo(rs, "VALOR"), TextoNoNulo(rs, "VALORAUX")});
    gDBPrincipal().CierraRecordset(rs);
    return r;
}

void CreaUnico(Catalogo c) {
    const std::string clave = std::string(Prefijo(c)) + "UNICO";
    session::GrabaDfg(
        clave, ado::Value("UNICO"),
        c == Catalogo::Color ? std::to_string(static_cast<int32_t>(platform::ui::vbButtonFace)) : std::string());
    // NuevoCodigo runs while this text is being built, so the highest code is read before the
    // UPDATE changes the row.
    gDBPrincipal().EjecutaConsultaSQL(
        "update ta_configuracion set descripcion = " + gDBPrincipal().SQLTexto(NuevoCodigo(c)) +
        " where clave = " + gDBPrincipal().SQLTexto(clave));
}

// ---- Entries ----

bool GrabaEntradaNueva(Catalogo c, const std::string& Nombre, const std::string& Color) {
    const std::string nombre = Trim(Nombre);
    const std::string clave = Prefijo(c) + nombre;
    // This has to be read before GrabaDfg, after which the row exists in either case.
    const bool existe = !Trim(session::Cfg(clave, "DATOS")).empty();
    session::GrabaDfg(clave, ado::Value(nombre), c == Catalogo::Color ? Color : std::string());
    // An existing entry must keep its code, because variant codes carry it and a new number would
    // cut them off from their name.
    if (!existe)
        gDBPrincipal().EjecutaConsultaSQL(
            "update ta_configuracion set descripcion = " + gDBPrincipal().SQLTexto(NuevoCodigo(c)) +
            " where clave = " + gDBPrincipal().SQLTexto(clave));
    return existe;
}

std::string RenombraEntrada(Catalogo c, const std::string& Codigo, const std::string& NombreNuevo,
                            const std::string& NombreViejo, const std::string& Color,
                            const std::string& CondicionVariantes) {
    auto& db = gDBPrincipal();
    const std::string nombre = Trim(NombreNuevo);
    const std::string prefijo = Prefijo(c);
    // The key contains the name, so CLAVE and VALOR change together. The row is found by its code,
    // while the articles below are found by the old name.
    std::string catalogo = "UPDATE TA_CONFIGURACION SET CLAVE = " + gDBPrincipal().SQLTexto(prefijo + nombre) +
                           ", VALOR = " + gDBPrincipal().SQLTexto(nombre);
    if (c == Catalogo::Color) catalogo += ", VALORAUX = " + gDBPrincipal().SQLTexto(Color);
    catalogo += "  WHERE DESCRIPCION = " + gDBPrincipal().SQLTexto(gUtilGeneral().AlineaDerecha(Trim(Codigo), 25)) +
                " AND LEFT(CLAVE,10) =  '" + prefijo + "'";
    const char* columna = c == Catalogo::Color ? "COLORDEFAULT" : "TALLEDEFAULT";
    // The condition is inserted as it comes and joined with "and", so it must not be empty, and
    // one with an OR at its top level needs its own parentheses.
    const std::string articulos = "UPDATE QUENDARIL SET " + std::string(columna) + " = " +
                                  gDBPrincipal().SQLTexto(nombre) + " WHERE " + CondicionVariantes + " and " + columna +
                                  " = " + gDBPrincipal().SQLTexto(NombreViejo);
    // The catalogue row and the variants' defaults change together or not at all.
    // Every way out but the commit rolls back, the program's end included.
    std::string error;
    try {
        database::TransaccionAcotada transaccion(db);
        for (const std::string* s : std::initializer_list<const std::string*>{&catalogo, &articulos}) {
            // Cleared for each statement, so that PrimerError cannot pick up an entry left by an
            // earlier one.
            db.gCnn.GetErrors().Clear();
            db.EjecutaConsultaSQL(*s);
            if (db.UltimaSentenciaFallo()) {
                error = PrimerError();
                break;
            }
        }
        if (error.empty()) transaccion.Confirma();
    } catch (...) {
        // The transaction object is already destroyed here, so its rollback precedes this line.
        // The rethrow comes first so that what it lets through is not returned as an error text.
        vb::RethrowIfUnwind();
        error = vb::CurrentError(std::current_exception()).Description;
        // An empty result means success to the caller, so an error without a description needs a
        // text from elsewhere.
        if (error.empty()) error = PrimerError();
    }
    return error;
}

bool EntradaEnUso(Catalogo c, const std::string& Nombre) {
    const std::string nombre = Trim(Nombre);
    const bool color = c == Catalogo::Color;
    std::string porNombre = color ? "ColorDefault = " + gDBPrincipal().SQLTexto(nombre)
                                  : "TalleDefault = " + gDBPrincipal().SQLTexto(nombre);
    // Some article codes carry the colour's name instead of its code. The open end errs towards
    // "in use": "ROJO" is also found in "P|H|3|ROJO VIVO".
    if (color) porNombre += " OR IDARTICULO LIKE " + gDBPrincipal().SQLTexto("%|" + PatronLiteral(nombre) + "%");
    if (!Primero("SELECT TOP 1 IDARTICULO FROM QUENDARIL WHERE " + porNombre, "IDARTICULO").empty()) return true;

    const std::string codigo = Trim(CodigoDe(c, nombre));
    // An entry without a code can only be used by name, which was checked above; an empty code
    // would match articles with an empty part.
    if (codigo.empty()) return false;
    // The pattern only narrows the rows, since "%" also runs across bars: size 3 finds
    // "A|B|3|H|12", whose size part is "H". The loop below compares the exact part.
    const std::string patron = color ? "%|%|%|" + PatronLiteral(codigo) : "%|%|" + PatronLiteral(codigo) + "|%";
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset(
        "SELECT IDARTICULO FROM QUENDARIL WHERE IDARTICULO LIKE " + gDBPrincipal().SQLTexto(patron), rs);
    bool usado = false;
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof() && !usado; rs.MoveNext()) {
            const std::vector<std::string> partes = PartesCodigo(Trim(TextoNoNulo(rs, "IDARTICULO")));
            // Also keeps partes.size() - 2 within range.
            if (partes.size() < 4) continue;
            // Parts are counted from the end, so a bar inside the parent's code does no harm:
            // "A|B|H|3|12" still gives size 3 and colour 12.
            const std::string& parte = color ? partes.back() : partes[partes.size() - 2];
            usado = UCase(Trim(parte)) == UCase(codigo);
        }
    }
    gDBPrincipal().CierraRecordset(rs);
    return usado;
}

// Does not look for articles that use the entry, so call EntradaEnUso first; their codes and
// default names are left as they are.
void BorraEntrada(Catalogo c, const std::string& Nombre) {
    gDBPrincipal().EjecutaConsultaSQL("DELETE FROM TA_CONFIGURACION WHERE CLAVE=" +
                                      gDBPrincipal().SQLTexto(Prefijo(c) + Trim(Nombre)));
}

// Unlike GrabaEntradaNueva, this does not look for an existing entry, whose code would be replaced
// by the next number; call it only for names not yet in the catalogue.
std::string AltaEntrada(Catalogo c, const std::string& Nombre) {
    const std::string nombre = Trim(Nombre);
    const std::string clave = Prefijo(c) + nombre;
    session::GrabaDfg(clave, ado::Value(nombre),
                      c == Catalogo::Color ? std::to_string(platform::ui::vbWhite) : std::string());
    auto& db = gDBPrincipal();
    // Cleared after GrabaDfg, so only errors from here on decide the result.
    db.gCnn.GetErrors().Clear();
    db.EjecutaConsultaSQL("UPDATE TA_CONFIGURACION SET DESCRIPCION = " + gDBPrincipal().SQLTexto(NuevoCodigo(c)) +
                          " WHERE CLAVE = " + gDBPrincipal().SQLTexto(clave));
    if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) return PrimerError();
    return {};
}

}  // namespace items::variantes
