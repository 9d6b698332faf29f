/*
 * Builds the SQL text of an article save: the item row, its price-list rows, categories, unit
 * equivalences, components, tasks and document links. The functions run none of these statements;
 * they append them to the caller's vector or return one as a string, and their order in the vector
 * is the order they count on, deletes ahead of the inserts that replace them. Rows of many columns
 * go through the shared list of session::gParesCampoValor(): AgregaCampoValor fills it and
 * ArmaSentenciaSQL turns it into a statement, so one row must be finished before the next begins.
 * Most functions quote the article code as given, so callers pass it in its stored form.
 */
#include "items/window/save_statements.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "database/db_dll.h"
#include "items/forms/field_values.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/statement_builder.h"
#include "session/statement_runner.h"

namespace items::ventana {

using namespace platform::text;
using session::AgregaCampoValor;
using session::kImporte;
using session::kLiteral;
using session::kTexto;

namespace {

using platform::suite::AnchoFijo;
using platform::suite::gUtilGeneral;

using database::gDBPrincipal;


// "Trimmed or Null".
void RecortadoONulo(const std::string& columna, const std::string& texto) {
    // The Null goes in as a literal; as kTexto it would be handled as a text value like the
    // trimmed one in the other branch.
    if (Trim(texto).empty()) AgregaCampoValor(columna, "Null", kLiteral, false);
    else AgregaCampoValor(columna, Trim(texto), kTexto, false);
}

// Case is ignored because the column names arrive in mixed spellings, such as "UTILIDAD" beside
// "Utl_P1".
bool EsUnaDe(const std::string& columna, std::initializer_list<const char*> nombres) {
    return std::any_of(nombres.begin(), nombres.end(), [&](const char* n) { return IEquals(columna, n); });
}

// A short text column of variable width (varchar): only fixed-width (char)
// columns hold their values filled to the width; this one keeps the text as
// the field shows it, its blanks included.
bool TextoDeAnchoVariable(const ado::Recordset& rs, const std::string& columna) {
    const ado::Fields campos = rs.GetFields();
    // A column the recordset lacks answers false, so the field falls through to the general
    // conversion of ValorSQLSegunCampo instead of failing here.
    const std::optional<long> i = campos.IndexOf(columna);
    if (!i) return false;
    const ado::Field f = campos[*i];
    // The limit is exclusive: a varchar of 29 keeps its blanks by this rule, one of 30 goes to
    // ValorSQLSegunCampo.
    return (f.Type() == ado::adVarChar || f.Type() == ado::adVarWChar) && f.DefinedSize() < 30;
}

// The article's class margins.
constexpr std::initializer_list<const char*> kMargenesDeClase = {"Utl_P1", "Utl_P2", "Utl_P3", "Utl_P4",
                                                                  "Utl_P5", "Utl_P6", "Utl_P7", "Utl_P8"};

}  // namespace

// Trimmed first, so that blanks typed around the code do not count towards the 25 characters of
// the stored width. The statements below compare the code as it is handed to them, so a code in
// another form may miss its rows.
std::string CodigoDeGrabacion(const std::string& texto) { return AnchoFijo(Trim(texto), 25); }

// ---- Item row ----

void AgregaFilaArticulo(std::vector<std::string>& s, const ado::Recordset& rs, const EntradaFilaArticulo& e,
                        std::string& enCurso) {
    // The text fields, element by element.
    for (const CampoFila& c : e.campos) {
        std::string col = c.columna;
        // Names the column being converted. If a conversion throws, the caller's variable still
        // holds that name and can point at the field.
        enCurso = col;
        const std::string& t = c.texto;
        // The first branch that matches wins, so their order matters: a new article's class
        // margins must be tested before the branch that skips them, the retail "Largo" is skipped
        // before the general "Largo" is reached, and the two general rules by column type come
        // last.
        if (IEquals(col, "IdArticulo")) {
            // The code comes from e.codigo and not from the field's text. It is the one pair of
            // the row passed with true.
            AgregaCampoValor(col, e.codigo, kTexto, true);
        } else if (EsUnaDe(col, {"CuentaProveedor", "IdFamilia"})) {
            RecortadoONulo(col, t);
        } else if (IEquals(col, "UTILIDAD") && Trim(t).empty()) {
            // A missing margin stays missing: 0 would be a margin, and a new
            // cost would give the cost as the sale price.
            AgregaCampoValor(col, "Null", kLiteral, false);
        } else if (IEquals(col, "TasaIVA")) {
            AgregaCampoValor(col, t, kImporte, false);
        } else if (EsUnaDe(col, {"UMCB1", "UMCB2", "UMCB3", "UMCB4"})) {
            // Brought to the 4 characters that the unit equivalences also use, so that both hold a
            // unit in the same form. An empty unit gets no Null here, unlike an empty bar code.
            AgregaCampoValor(col, AnchoFijo(t, 4), kTexto, false);
        } else if (EsUnaDe(col, {"CODIGOBARRA1", "CODIGOBARRA2", "CODIGOBARRA3", "CODIGOBARRA4"})) {
            // A code in its stored width; an empty one NULL (the column's
            // width would make '' 25 blanks, which take no typing when loaded).
            if (Trim(t).empty()) AgregaCampoValor(col, "Null", kLiteral, false);
            else AgregaCampoValor(col, AnchoFijo(t, 25), kTexto, false);
        } else if (IEquals(col, "CuentaContable")) {
            // A blank account takes the default sales account; one that was typed goes in as it
            // stands, untrimmed.
            AgregaCampoValor(col, Trim(t).empty() ? e.cuentaVentasDefecto : t, kTexto, false);
        } else if (IEquals(col, "CuentaContableC")) {
            // The same rule with the default purchases account.
            AgregaCampoValor(col, Trim(t).empty() ? e.cuentaComprasDefecto : t, kTexto, false);
        } else if (IEquals(col, "Procedencia")) {
            // Kept apart from the general rules below so that an empty origin is written as empty
            // text and not as Null.
            AgregaCampoValor(col, t, kTexto, false);
        } else if (e.alta && EsUnaDe(col, kMargenesDeClase)) {
            // A new article is written whole: its class margins as they show,
            // an empty one NULL (0 would be a margin). A changed article's
            // margins reach it through its price policy.
            if (Trim(t).empty()) AgregaCampoValor(col, "Null", kLiteral, false);
            else session::ValorSQLSegunCampo(rs, col, t, false);
        } else if (EsUnaDe(col, kMargenesDeClase) ||
                   EsUnaDe(col, {"IDCategoria", "FhUltimoCosto", "FhAlta", "NLCCuentaProveedor", "NLCCodigoArt",
                                 "NLCCosto"}) ||
                   (e.retail && IEquals(col, "Largo")) ||
                   (e.retail && !e.alta && IEquals(col, "Ubicacion_Habitual"))) {
            // The retail window leaves a stored article's usual location as
            // it is; a new one is written whole, with the location it shows.
            continue;
        } else if (EsUnaDe(col, {"Ubicacion_Habitual", "Ancho", "Espesor"})) {
            // Free texts, no codes: stored as typed, never filled to the
            // column's width.
            RecortadoONulo(col, t);
        } else if (IEquals(col, "Largo")) {
            // The days box's placeholder ("Dias Vencim.") reads as 0 days.
            AgregaCampoValor(col, e.perecedero ? gDBPrincipal().SQLImporte(gUtilGeneral().ConvierteMoneda(e.diasCaducidad).ToString()) : t, kTexto, false);
        } else if (IEquals(col, "URL1")) {
            // With usaProcedenciaComoId the column is left out of the statement altogether, so an
            // update does not touch its stored value. The check box loop passes over URL1 too.
            if (!e.usaProcedenciaComoId) session::ValorSQLSegunCampo(rs, col, t, false);
        } else if (TextoDeAnchoVariable(rs, col)) {
            // Blanks alone give Null, but a text with content keeps its leading and trailing
            // blanks: " AB " is passed on as " AB ".
            if (Trim(t).empty()) AgregaCampoValor(col, "Null", kLiteral, false);
            else AgregaCampoValor(col, t, kTexto, false);
        } else {
            session::ValorSQLSegunCampo(rs, col, t, false);
        }
    }
    // From here on no text field is in progress, so an empty enCurso tells the caller that a
    // failure came from elsewhere. The loop skipped "Largo" for the retail window, which keeps the
    // days box added next from writing that column a second time.
    enCurso.clear();
    // The retail days box, whether or not the article is perishable.
    if (e.retail && e.escribeDias)
        AgregaCampoValor("Largo", gDBPrincipal().SQLImporte(gUtilGeneral().ConvierteMoneda(e.diasCaducidad).ToString()),
                         kTexto, false);
    // The check boxes.
    for (const CheckFila& c : e.checks) {
        const std::string col = Trim(c.columna);
        // A box without a column has nothing to write, and URL1 belongs to the text fields.
        if (col.empty() || IEquals(col, "URL1")) continue;
        // A box the configuration hides writes 0; the standard window's "Usa
        // Talle" box, which it never shows, holds the flag as loaded.
        const bool cuenta = c.visible || (!e.retail && IEquals(col, "UsaTalle"));
        // The condition groups as (cuenta && c.marcado): a hidden box that is marked writes 0,
        // while the standard window's hidden "UsaTalle", when marked, writes 1.
        AgregaCampoValor(col, cuenta && c.marcado ? "1" : "0", kTexto, false);
    }
    // The custom fields.
    for (const CampoFila& p : e.personalizados) AgregaCampoValor("P_" + p.columna, p.texto, kTexto, false);
    // The closing columns.
    AgregaCampoValor("Usuario", Trim(e.usuario), kTexto, false);
    AgregaCampoValor("ActualizaCosto", e.actualizaCosto ? "1" : "0", kTexto, false);
    AgregaCampoValor("InsumosPorPorcentaje", e.insumosPorPorcentaje ? "1" : "0", kTexto, false);
    // Without sizes the stored default size stays as it is, since the column is not part of the
    // statement.
    if (e.usaTalle) AgregaCampoValor("TalleDefault", Trim(e.talle), kTexto, false);
    // The standard window writes colour and sex even for an article without sizes; the retail
    // window leaves both alone in that case.
    if (e.usaTalle || !e.retail) {
        AgregaCampoValor("ColorDefault", Trim(e.color), kTexto, false);
        AgregaCampoValor("SexoDefault", Trim(e.sexo), kTexto, false);
    }
    // A currency box that is not shown leaves the column out, so an update keeps the stored
    // currency.
    if (e.monedaVisible) AgregaCampoValor("Moneda", AnchoFijo(std::to_string(e.moneda), 4), kTexto, false);
    const std::string fecha = e.fechaServidor.ToSqlDateTime();
    // The date of the last cost moves only when the cost differs from the earlier one: 100 to 120
    // sets it, 100 to 100 does not. The field loop skips FhUltimoCosto and FhAlta, so the server's
    // date, and not a date shown in the window, reaches them.
    if (e.costoNuevo != e.costoAnterior) AgregaCampoValor("FhUltimoCosto", fecha, kTexto, false);
    if (e.alta) AgregaCampoValor("FhAlta", fecha, kTexto, false);
    // With neither mode set, no statement is appended and s stays as it came.
    if (!e.alta && !e.modificacion) return;
    AgregaCampoValor("DESDETRIGGER", "0", kTexto, false);
    // e.modificacion chooses between an update under this condition and an insert. The condition
    // compares the code exactly as e.codigo holds it, the same text that the IdArticulo pair
    // carries.
    std::string condicion = " Where IdArticulo = " + gDBPrincipal().SQLTexto(e.codigo);
    session::ArmaSentenciaSQL(session::gParesCampoValor(), s, e.tabla, e.modificacion, condicion, false);
}

// ---- Window rules on the item row ----

std::vector<CampoFila> ReglasDeLaFila(const EntradaReglasFila& e) {
    // Gives back just the columns whose value a rule decides, as pairs in the same form as the
    // row's text fields; a column that no rule touches is absent from the result and keeps what
    // the window has.
    std::vector<CampoFila> r;
    // The two measure columns carry the conditions, so this applies only when the article uses
    // neither sizes nor measures, which would need the columns for themselves.
    if (e.condicionales && !e.usaTalle && !e.pideMedidas) {
        r.push_back({"Ancho", Trim(e.condicionMayor)});
        r.push_back({"Espesor", Trim(e.condicionClase)});
    }
    if (e.pesable && Trim(e.codigoBarra).empty()) {
        const std::string& c = e.codigo;
        // Digits and nothing else: "123" passes, while "12A", an empty code or a code still filled
        // with blanks gives no bar code. The code is not trimmed here, so it must come without its
        // filling.
        const bool numero = !c.empty() && c.find_first_not_of("0123456789") == std::string::npos;
        // Filled with zeros to e.digitosBalanza digits. A bar code already typed was ruled out
        // above and is not replaced.
        if (numero) r.push_back({"CodigoBarra", platform::suite::UtilGeneral::RellenaConCeros(c, e.digitosBalanza)});
    }
    // An article that is no longer produced loses the "PRODUCCION" mark by an empty value; any
    // other origin is left alone because no pair is returned for it.
    if (e.produccion) r.push_back({"Procedencia", "PRODUCCION"});
    else if (IEquals(Trim(e.procedencia), "PRODUCCION")) r.push_back({"Procedencia", ""});
    return r;
}

// ---- Price-list rows of the lists tab ----

std::string SentenciaActualizaListaPrecios(const std::string& codigo, const std::string& tipo,
                                           const std::string& lista, const ado::Value& costo,
                                           const std::array<ado::Value, 8>& precios, const std::string& moneda) {
    const auto& db = gDBPrincipal();
    // A missing price or cost is written as Null and not as 0, which would be a real amount.
    auto importe = [&](const ado::Value& v) { return v.IsNull() ? std::string("Null") : db.SQLImporte(v); };
    std::string sql = "update @admin_Tormiral set ";
    // Index 0 is Precio1 and index 7 is Precio8. Every price is rewritten, so the caller must pass
    // the current value of those that did not change. The comma left after the last one is closed
    // by the Costo that follows.
    for (size_t n = 0; n < precios.size(); ++n)
        sql += "Precio" + std::to_string(n + 1) + " = " + importe(precios[n]) + ", ";
    // Article, list type and list together select the row; without the type, a list of another
    // type with the same number would be updated as well.
    return sql + "Costo = " + importe(costo) + ", IdMoneda = " + db.SQLTexto(moneda) +
           " where idarticulo = " + db.SQLTexto(codigo) + " and TipoLista= " + db.SQLTexto(tipo) +
           " and idlista= " + db.SQLTexto(lista);
}

std::string ConsultaFilaListaProveedor(const std::string& proveedor, const std::string& tipo,
                                       const std::string& lista, const std::string& codigo) {
    const auto& db = gDBPrincipal();
    // The supplier's code is brought to its stored width here, but the article's code is compared
    // as given.
    return "select TOP 1 * from Tormiral where idarticuloPROVEEDOR = " + db.SQLTexto(AnchoFijo(proveedor, 25)) +
           " and tipolista = " + db.SQLTexto(tipo) + " and IdLista = " + db.SQLTexto(lista) +
           " and IDARTICULO = " + db.SQLTexto(codigo);
}

// Takes tipo before lista, while ConsultaFilaLista takes lista before tipo. All of them are
// strings, so swapped arguments compile and simply find no row or the wrong one.
std::string ConsultaFilaListaABorrar(const std::string& codigo, const std::string& tipo, const std::string& lista) {
    const auto& db = gDBPrincipal();
    return "select TOP 1 * from Tormiral where idarticulo = " + db.SQLTexto(codigo) +
           " and tipolista = " + db.SQLTexto(tipo) + " and IdLista = " + db.SQLTexto(lista);
}

std::string ConsultaFilaLista(const std::string& codigo, const std::string& lista, const std::string& tipo) {
    const auto& db = gDBPrincipal();
    // TOP 1 has no ORDER BY: if several rows share the three keys, which one comes back is not
    // determined.
    return "Select TOP 1 * from Tormiral where idarticulo= " + db.SQLTexto(codigo) + " and IdLista= " +
           db.SQLTexto(lista) + " and tipolista= " + db.SQLTexto(tipo);
}

// Asks for any row of the list whatever its article, so an empty result means that the list has no
// rows at all.
std::string ConsultaOtraFilaLista(const std::string& lista, const std::string& tipo) {
    const auto& db = gDBPrincipal();
    return "select top 1 *  from Tormiral where IdLista= " + db.SQLTexto(lista) + " and tipolista= " +
           db.SQLTexto(tipo);
}

// ---- Categories ----

void AgregaCategorias(std::vector<std::string>& s, const std::string& codigo,
                      const std::vector<std::string>& categorias) {
    // The set is replaced whole: with no categories to write, this delete still runs and leaves
    // the article without any.
    s.push_back("DELETE V_MA_ARTCATREL WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo));
    std::vector<std::string> escritas;
    // Starts at 1 because element 0 is not a category; whatever it holds is ignored. For {"", "A",
    // "a", " ", "B"} the rows written are A and B.
    for (size_t i = 1; i < categorias.size(); ++i) {
        if (Trim(categorias[i]).empty()) continue;
        // Brought to width before the comparison, so that two spellings differing only in the
        // blanks of the filling count as one category.
        const std::string cat = AnchoFijo(categorias[i], 4);
        // Case is ignored, and the first spelling found is the one stored.
        if (std::any_of(escritas.begin(), escritas.end(), [&](const std::string& x) { return IEquals(x, cat); }))
            continue;
        escritas.push_back(cat);
        s.push_back("INSERT INTO V_MA_ARTCATREL (IDARTICULO,IDCATEGORIA) VALUES (" + gDBPrincipal().SQLTexto(codigo) + ", " + gDBPrincipal().SQLTexto(cat) +
                    ")");
    }
}

// ---- Unit equivalences ----

std::string LiteralCoeficiente(const std::string& texto) {
    // A coefficient that converts to 0 becomes 1, so that no unit is stored as worth nothing of
    // the base: "0" gives 1, "12" stays 12.
    if (gUtilGeneral().ConvierteMoneda(texto) == ado::Currency()) return "1";
    return gDBPrincipal().SQLImporte(texto);
}

namespace {

// The delete and insert of one unit against the base unit; nothing when the
// unit is empty or is the base unit.
void AgregaPar(std::vector<std::string>& s, const std::string& codigo, const std::string& baseTexto,
               const UnidadCoeficiente& u, const char* columnas) {
    if (IEquals(u.unidad, baseTexto) || Trim(u.unidad).empty()) return;
    // Both units take the 4-character width before they are quoted, so that the delete looks for
    // them in the form the insert stores.
    const std::string base = gDBPrincipal().SQLTexto(AnchoFijo(baseTexto, 4));
    const std::string unidad = gDBPrincipal().SQLTexto(AnchoFijo(u.unidad, 4));
    // The base unit goes in IDUNIDAD_EQUIV and the other in IDUNIDAD. Deleting just ahead of each
    // insert leaves one row per pair even when a unit is repeated: for base UN, CJ with 12 and
    // then CJ with 24 ends as a single row with 24.
    s.push_back("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo) + " AND IDUNIDAD_EQUIV = " + base +
                " AND IDUNIDAD = " + unidad);
    // The values follow the order article, base, unit, coefficient, so any list passed in
    // `columnas` must name its columns in that order.
    s.push_back(std::string("INSERT INTO S_TA_EQUIV ") + columnas + " VALUES (" + gDBPrincipal().SQLTexto(codigo) + "," + base + "," +
                unidad + "," + LiteralCoeficiente(u.coeficiente) + ")");
}

}  // namespace

// Writes no row of the base unit against itself; AgregaEquivalenciasCodigosBarra adds that one.
// When both functions fill the same list and name the same unit, the later call's coefficient
// remains.
void AgregaEquivalenciasUnidades(std::vector<std::string>& s, const std::string& codigo, const std::string& base,
                                 const std::array<UnidadCoeficiente, 3>& unidades) {
    for (const auto& u : unidades) AgregaPar(s, codigo, base, u, "(IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE)");
}

void AgregaEquivalenciasCodigosBarra(std::vector<std::string>& s, const std::string& codigo, const std::string& base,
                                     const std::array<UnidadCoeficiente, 4>& unidades) {
    for (const auto& u : unidades)
        AgregaPar(s, codigo, base, u, "(IDARTICULO, IDUNIDAD_EQUIV, IDUNIDAD, COEFICIENTE)");
    const std::string c = gDBPrincipal().SQLTexto(codigo);
    const std::string b = gDBPrincipal().SQLTexto(AnchoFijo(base, 4));
    // The base unit equals itself once. The test keeps a row that is already stored and avoids a
    // duplicate when the article is saved again.
    s.push_back("IF NOT EXISTS(SELECT * FROM S_TA_EQUIV WHERE IDARTICULO = " + c + " AND IDUNIDAD = " + b +
                " AND IDUNIDAD_EQUIV = " + b +
                " ) INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) VALUES (" + c + "," +
                b + "," + b + ",1)");
}

// ---- Shared equivalences ----

bool PideEquivalenciasCompartidas(bool alta, bool modificacion, const std::string& unidadBase,
                                  const std::string& unidadCargada) {
    // A new article has no equivalences of its own yet, so the shared ones are always asked for.
    if (alta) return true;
    // A changed article asks again only when its base unit is another one: "UN" against "un" is
    // the same unit, "UN" against "KG" is not.
    return modificacion && !IEquals(AnchoFijo(unidadBase, 4), AnchoFijo(unidadCargada, 4));
}

std::string ConsultaEquivalenciasCompartidas(const std::string& codigo, const std::string& unidadBase) {
    const std::string c = gDBPrincipal().SQLTexto(AnchoFijo(codigo, 25));
    const std::string b = gDBPrincipal().SQLTexto(AnchoFijo(unidadBase, 4));
    // Looks for the base unit on either side of the pair, in rows of other articles marked
    // PARATODOS. The grouping merges equal rows, but a pair stored with two coefficients still
    // comes back twice; AgregaEquivalenciasCompartidas then keeps the first.
    return "SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE (IDARTICULO <> " + c +
           " AND IDUNIDAD=" + b + " AND PARATODOS=1) OR (IDARTICULO <> " + c + " AND IDUNIDAD_EQUIV=" + b +
           " AND PARATODOS=1) GROUP BY IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE";
}

// Lists the pairs that the unit functions above write, with the same exclusions as AgregaPar, so
// that no shared row competes with them. For base UN and units CJ, UN and an empty one it gives
// CJ/UN and UN/UN.
std::vector<ParUnidades> ParesPropios(const std::string& base, const std::vector<std::string>& unidades) {
    std::vector<ParUnidades> r;
    for (const std::string& u : unidades)
        if (!IEquals(u, base) && !Trim(u).empty()) r.push_back({AnchoFijo(u, 4), AnchoFijo(base, 4)});
    r.push_back({AnchoFijo(base, 4), AnchoFijo(base, 4)});
    return r;
}

void AgregaEquivalenciasCompartidas(std::vector<std::string>& s, const std::string& codigo,
                                    const std::vector<EquivalenciaCompartida>& filas,
                                    const std::vector<ParUnidades>& propias) {
    const auto& db = database::gDBPrincipal();
    // Begins with the article's own pairs, which therefore win over any shared row with the same
    // units.
    std::vector<ParUnidades> escritos = propias;
    for (const auto& f : filas) {
        const ParUnidades par{AnchoFijo(f.unidad.AsText(), 4), AnchoFijo(f.equivalente.AsText(), 4)};
        // The direction counts: CJ/UN and UN/CJ are two pairs and both may be written. Of two rows
        // for the same pair, the first in `filas` stays.
        if (std::any_of(escritos.begin(), escritos.end(), [&](const ParUnidades& p) {
                return IEquals(p.unidad, par.unidad) && IEquals(p.equivalente, par.equivalente);
            }))
            continue;
        escritos.push_back(par);
        AgregaCampoValor("IdArticulo", codigo, kTexto, true);
        AgregaCampoValor("IdUnidad", f.unidad.AsText(), kTexto, false);
        AgregaCampoValor("IDUNIDAD_EQUIV", f.equivalente.AsText(), kTexto, false);
        AgregaCampoValor("Coeficiente", db.SQLImporte(f.coeficiente), kImporte, false);
        AgregaCampoValor("PARATODOS", "1", kTexto, false);
        std::string sinCondicion;
        // The insert is built in a vector of its own because its text must be prefixed before it
        // joins s. The front() below needs ArmaSentenciaSQL to have appended a statement.
        std::vector<std::string> insercion;
        session::ArmaSentenciaSQL(session::gParesCampoValor(), insercion, "S_TA_EQUIV", false, sinCondicion, false);
        // A pair the article already holds keeps its own row (its coefficient,
        // its flag).
        insercion.front() = "IF NOT EXISTS(SELECT * FROM S_TA_EQUIV WHERE IDARTICULO = " +
                            gDBPrincipal().SQLTexto(codigo) + " AND IDUNIDAD = " + db.SQLTexto(f.unidad) +
                            " AND IDUNIDAD_EQUIV = " + db.SQLTexto(f.equivalente) + ") " + insercion.front();
        s.insert(s.end(), insercion.begin(), insercion.end());
    }
}

// ---- Components and tasks ----

namespace {

// A number of a grid cell or a stored row as the save reads it; 0 for empty
// or for what is no number.
ado::Currency NumeroDeLinea(const std::string& texto) {
    return LeeImporte(texto).value_or(ado::Currency());
}

// The multiset comparison of two lists of keys.
bool MismasClaves(std::vector<std::string> a, std::vector<std::string> b) {
    // The lists are taken by value, so sorting does not disturb the caller's. Repeats count: {A,
    // A, B} differs from {A, B, B}.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The component rows, then the task rows: a delete (`borra`) and an insert
// per line.
void AgregaInsumos(std::vector<std::string>& s, const std::string& c, const std::vector<LineaInsumo>& insumos,
                   const FormaInsumos& forma, bool borra = true) {
    // With conservaAjenos the delete is limited to components found as articles in Quendaril, so
    // the others, such as free-text ones, survive a save from a window that does not show them.
    if (borra)
        s.push_back("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = " + c +
                    (forma.conservaAjenos ? " AND IDARTICULOINSUMO IN (SELECT IDARTICULO FROM Quendaril)" : ""));
    for (const LineaInsumo& i : insumos) {
        // A line without a code, or with a quantity of 0 or less, is not stored; after the delete
        // above, such a line means the component is gone.
        if (i.codigo.empty() || gUtilGeneral().ConvierteMoneda(i.cantidad) <= ado::Currency()) continue;
        const std::string unidad = AnchoFijo(Trim(i.unidad), 4);
        // A free-text component is stored as the asterisk followed by its description, within 25
        // characters: "*" with "Cola" becomes "*Cola".
        const std::string componente =
            i.codigo == "*" ? AnchoFijo(Trim(i.codigo) + Trim(i.descripcion), 25) : AnchoFijo(Trim(i.codigo), 25);
        // Without forma.clase the CLASEPR column is not named at all, so the insert leaves it to
        // the database.
        if (!forma.clase) {
            s.push_back("INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD) VALUES (" + c +
                        "," + gDBPrincipal().SQLTexto(unidad) + "," + gDBPrincipal().SQLTexto(componente) + "," +
                        gDBPrincipal().SQLImporte(Trim(i.cantidad)) + ")");
            continue;
        }
        s.push_back("INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD,CLASEPR) VALUES (" +
                    c + "," + gDBPrincipal().SQLTexto(unidad) + "," + gDBPrincipal().SQLTexto(componente) + "," + gDBPrincipal().SQLImporte(Trim(i.cantidad)) + "," +
                    gDBPrincipal().SQLImporte(Trim(i.clase)) + ")");
    }
}

// Replaces every task of the article. Unlike a component, a task needs only its code: one with 0
// minutes and 0 seconds is still written.
void AgregaTareas(std::vector<std::string>& s, const std::string& c, const std::vector<LineaTarea>& tareas) {
    s.push_back("DELETE FROM v_mA_insumostareas WHERE IDARTICULO = " + c);
    for (const LineaTarea& t : tareas) {
        if (t.codigo.empty()) continue;
        s.push_back("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO,IDTAREA,DESCRIPCION,MINUTOS,SEGUNDOS) VALUES (" + c +
                    "," + gDBPrincipal().SQLTexto(AnchoFijo(Trim(t.codigo), 4)) + "," + gDBPrincipal().SQLTexto(Trim(t.descripcion)) + "," +
                    gDBPrincipal().SQLImporte(Trim(t.minutos)) + "," + gDBPrincipal().SQLImporte(Trim(t.segundos)) + ")");
    }
}

// A component line's key parts as the save compares them: the component at
// its key width and the unit in capitals, the quantity and class as numbers.
struct ClaveInsumo {
    std::string componente, unidad;
    ado::Currency cantidad, clase;
};

// The component a line names, as a row stores it (a free-text one as "*"
// and its text).
std::string ComponenteDe(const LineaInsumo& i) {
    return Trim(i.codigo) == "*" ? AnchoFijo("*" + Trim(i.descripcion), 25) : AnchoFijo(Trim(i.codigo), 25);
}

ClaveInsumo ClaveDe(const LineaInsumo& i) {
    // Capitals serve the comparison alone; what is written comes from ComponenteDe and the trimmed
    // unit in their own case. Amounts become numbers so that two spellings of one quantity do not
    // look like a change.
    return {UCase(ComponenteDe(i)), UCase(AnchoFijo(Trim(i.unidad), 4)), NumeroDeLinea(i.cantidad),
            NumeroDeLinea(i.clase)};
}

// The component lines written over the stored rows, each row under its key.
void AgregaInsumosPorRenglon(std::vector<std::string>& s, const std::string& c, const std::vector<LineaInsumo>& insumos,
                             const std::vector<InsumoGuardado>& guardados, const FormaInsumos& forma) {
    // Three matching passes, each over what the last one left. With stored rows A×2, B×1, C×5 and
    // grid lines A×2, B×3, D×1, in the same unit: A keeps its row with no statement, B's row is
    // updated to 3, and D is written over C's row. Nothing is deleted or inserted.
    auto& db = gDBPrincipal();
    auto igual = [&](const ClaveInsumo& a, const ClaveInsumo& b) {
        // The class counts only when the form writes it; otherwise a difference that this save
        // cannot store would keep a line from matching its own row.
        return a.componente == b.componente && a.unidad == b.unidad && a.cantidad == b.cantidad &&
               (!forma.clase || a.clase == b.clase);
    };
    // Pointers into `insumos`, which must not change while they are in use. Lines with a blank
    // code are dropped here and cannot claim a row.
    std::vector<const LineaInsumo*> lineas;
    for (const LineaInsumo& i : insumos)
        if (!Trim(i.codigo).empty()) lineas.push_back(&i);
    std::vector<bool> filaUsada(guardados.size()), lineaHecha(lineas.size());
    std::vector<std::pair<size_t, size_t>> pares;  // line, row
    // Pairs each open line with the first free row that suits it, in grid order. The flags give a
    // row to one line at most, and the inner loop stops as soon as its line is done. With
    // `escribe` false the match is only marked, because nothing has to be written.
    auto empareja = [&](auto&& conviene, bool escribe) {
        for (size_t l = 0; l < lineas.size(); ++l)
            for (size_t g = 0; g < guardados.size() && !lineaHecha[l]; ++g)
                if (!filaUsada[g] && conviene(ClaveDe(*lineas[l]), ClaveDe(guardados[g].linea))) {
                    filaUsada[g] = lineaHecha[l] = true;
                    if (escribe) pares.emplace_back(l, g);
                }
    };
    // A line as stored keeps its row (whatever its quantity); of the others
    // only those with a quantity above 0 are stored: over the row of their
    // component, else over a row no line kept.
    empareja(igual, false);
    // Marked as done without taking a row: if B's quantity was set to 0, its stored row stays
    // free, to be reused by another line or deleted. This must come after the exact match, which
    // keeps a row whatever its quantity, and before the looser ones.
    for (size_t l = 0; l < lineas.size(); ++l)
        if (!lineaHecha[l] && gUtilGeneral().ConvierteMoneda(lineas[l]->cantidad) <= ado::Currency())
            lineaHecha[l] = true;
    // Tried before the free choice below, so that a changed quantity or unit stays on its
    // component's own row.
    empareja([](const ClaveInsumo& a, const ClaveInsumo& b) { return a.componente == b.componente; }, true);
    // Accepts any free row. Afterwards either no line or no row is left over, so one save never
    // both deletes and inserts component rows.
    empareja([](const ClaveInsumo&, const ClaveInsumo&) { return true; }, true);
    // Rows that no line took are the surplus. stol makes sure that a whole number goes into the
    // unquoted text; a renglon that does not start with one throws.
    for (size_t g = 0; g < guardados.size(); ++g)
        if (!filaUsada[g])
            s.push_back("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = " + c +
                        " AND Renglon = " + std::to_string(std::stol(guardados[g].renglon)));
    for (const auto& [l, g] : pares) {
        const LineaInsumo& i = *lineas[l];
        const ClaveInsumo a = ClaveDe(i), b = ClaveDe(guardados[g].linea);
        // Gathers just the columns that differ, so an update touches nothing else in the row: from
        // B×1 to B×3 it sets CANTIDAD alone.
        std::string cambios;
        auto cambia = [&](const std::string& asignacion) { cambios += (cambios.empty() ? "" : ",") + asignacion; };
        if (a.componente != b.componente) cambia("IDARTICULOINSUMO = " + db.SQLTexto(ComponenteDe(i)));
        if (a.unidad != b.unidad) cambia("IDUNIDADinsumo = " + db.SQLTexto(AnchoFijo(Trim(i.unidad), 4)));
        if (a.cantidad != b.cantidad) cambia("CANTIDAD = " + db.SQLImporte(Trim(i.cantidad)));
        if (forma.clase && a.clase != b.clase) cambia("CLASEPR = " + db.SQLImporte(Trim(i.clase)));
        if (!cambios.empty())
            s.push_back("UPDATE V_MA_INSUMOS SET " + cambios + " WHERE IDARTICULO = " + c +
                        " AND Renglon = " + std::to_string(std::stol(guardados[g].renglon)));
    }
    // Lines beyond the number of stored rows are inserted. The final false leaves out the delete
    // of AgregaInsumos, which would otherwise remove the rows just kept and updated.
    std::vector<LineaInsumo> nuevas;
    for (size_t l = 0; l < lineas.size(); ++l)
        if (!lineaHecha[l]) nuevas.push_back(*lineas[l]);
    AgregaInsumos(s, c, nuevas, forma, false);
}

}  // namespace

// True when both lists hold the same tasks in any order, so moving lines in the grid does not
// count as a change.
bool MismasTareas(const std::vector<LineaTarea>& grilla, const std::vector<LineaTarea>& guardadas) {
    auto claves = [](const std::vector<LineaTarea>& lineas) {
        std::vector<std::string> r;
        for (const LineaTarea& t : lineas) {
            // Blank grid lines are left out, as they are no tasks.
            if (Trim(t.codigo).empty()) continue;
            // The bars keep neighbouring parts from running together, and the numbers are compared
            // by value and not as typed.
            r.push_back(UCase(AnchoFijo(Trim(t.codigo), 4)) + "|" + UCase(Trim(t.descripcion)) + "|" +
                        NumeroDeLinea(t.minutos).ToString() + "|" + NumeroDeLinea(t.segundos).ToString());
        }
        return r;
    };
    return MismasClaves(claves(grilla), claves(guardadas));
}

void AgregaInsumosYTareas(std::vector<std::string>& s, const std::string& codigo,
                          const std::vector<LineaInsumo>& insumos, const std::vector<LineaTarea>& tareas,
                          bool modificacion, const ado::Currency& costoCargado, const ado::Currency& costoNuevo,
                          const FormaInsumos& forma, const InsumosGuardados* guardados) {
    const std::string c = gDBPrincipal().SQLTexto(codigo);
    // With the stored rows at hand, components are changed row by row; with a null pointer they
    // are deleted and inserted afresh.
    if (guardados)
        AgregaInsumosPorRenglon(s, c, insumos, guardados->insumos, forma);
    else
        AgregaInsumos(s, c, insumos, forma);
    // Tasks have no row-by-row form: if any differs, the whole set is written again, and if none
    // does, no statement is added.
    if (!guardados || !MismasTareas(tareas, guardados->tareas)) AgregaTareas(s, c, tareas);
    // Fills in the cost where it was missing, when a stored article gets its first one: loaded 0
    // and new 150 puts 150 in the rows whose Costo is 0. An article loaded with 100 leaves them as
    // they are.
    if (forma.costoMovimientos && modificacion && costoCargado == ado::Currency() && costoNuevo > ado::Currency())
        s.push_back("update Drelkamor set Costo = " + gDBPrincipal().SQLImporte(costoNuevo.ToString()) + " where idarticulo = " + c +
                    " and Costo = 0");
}

// ---- The article's row of a price list ----

void AgregaFilaArticuloLista(std::vector<std::string>& s, const ListaDeFila& l, const ArticuloEnListas& a,
                             const FormaFilaLista& f) {
    // Type "V" marks a sales list; such a row carries the cost, and its prices may start at a
    // later class.
    const bool venta = l.tipo == "V";
    // A cost, price or margin the article lacks stays empty (Null).
    auto importe = [](const std::string& t) { return Trim(t).empty() ? std::string("Null") : t; };
    AgregaCampoValor("IDLISTA", l.codigo, kTexto, true);
    AgregaCampoValor("NOMBRE", l.nombre, kTexto, false);
    // Besides moving TIPOLISTA to the front, this form writes ConIVA, which the other omits, and
    // limits ModificaPrecios to sales lists, while the other form writes it for any list.
    if (f.tipoAlFrente) {
        AgregaCampoValor("TIPOLISTA", l.tipo, kTexto, false);
        AgregaCampoValor("ConIVA", l.conIva ? "1" : "0", kImporte, false);
        if (venta) AgregaCampoValor("ModificaPrecios", "0123", kTexto, false);
    }
    AgregaCampoValor("IDARTICULO", AnchoFijo(a.codigo, 25), kTexto, false);
    if (!f.tipoAlFrente) AgregaCampoValor("MODIFICAPRECIOS", "0123", kTexto, false);
    if (venta) AgregaCampoValor("COSTO", importe(a.costo), kImporte, false);
    // Class n sits at index n - 1: with primeraClaseVenta 2 a sales row begins at PRECIO2, and any
    // other row begins at PRECIO1. The value must be at least 1, since 0 would wrap to a huge
    // index and no price would be written.
    for (size_t i = venta ? f.primeraClaseVenta - 1 : 0; i < a.precios.size(); ++i)
        AgregaCampoValor("PRECIO" + std::to_string(i + 1), importe(a.precios[i]), kImporte, false);
    AgregaCampoValor("POLITICAPRECIOS", AnchoFijo(a.politica, 4), kTexto, false);
    AgregaCampoValor("CUENTAPROVEEDOR", a.cuentaProveedor, kTexto, false);
    AgregaCampoValor("DESCRIPCIONARTICULO", a.descripcion, kTexto, false);
    AgregaCampoValor("RUBRO", AnchoFijo(a.rubro, 4), kTexto, false);
    AgregaCampoValor("TIPO", AnchoFijo(a.tipo, 4), kTexto, false);
    AgregaCampoValor("IDUNIDAD", AnchoFijo(a.unidad, 4), kTexto, false);
    AgregaCampoValor("DESDETRIGGER", "0", kImporte, false);
    AgregaCampoValor("UTILIDAD", importe(a.utilidad), kImporte, false);
    // The form decides how many discount columns are written: with 5 columns and 3 discounts, DTO4
    // and DTO5 get an empty value. The REC columns below follow the article's own count.
    for (size_t i = 0; i < f.descuentos; ++i)
        AgregaCampoValor("DTO" + std::to_string(i + 1), i < a.dto.size() ? a.dto[i] : std::string(), kImporte, false);
    for (size_t i = 0; i < a.rec.size(); ++i)
        AgregaCampoValor("REC" + std::to_string(i + 1), a.rec[i], kImporte, false);
    if (!f.tipoAlFrente) AgregaCampoValor("TIPOLISTA", l.tipo, kTexto, false);
    if (f.codigoProveedor) AgregaCampoValor("IDARTICULOPROVEEDOR", AnchoFijo(a.codigoProveedor, 25), kTexto, false);
    std::string sinCondicion;
    // Always an insert, with no look at what is stored, so the caller must know that the list does
    // not hold the article yet.
    session::ArmaSentenciaSQL(session::gParesCampoValor(), s, "Tormiral", false, sinCondicion, false);
}

void AgregaArticuloEnListasVenta(std::vector<std::string>& s, const std::vector<ListaVenta>& listas,
                                 const ArticuloEnListas& a) {
    // One insert per list, none when there are no lists; the type is fixed to "V", whatever else
    // the list holds.
    for (const ListaVenta& l : listas)
        AgregaFilaArticuloLista(s, {l.idLista.AsText(), l.nombre.AsText(), "V"}, a, kFilaListaEstandar);
}

// ---- Statements of their own ----

std::string SentenciaMarcaTrigger(const std::string& codigo, const std::string& usuario) {
    // Sets the flag to 0, while SentenciaImagenModificada sets it to 1 on the same table; the two
    // are not interchangeable.
    return "UPDATE Quendaril SET DESDETRIGGER=0, usuario = " + gDBPrincipal().SQLTexto(usuario) + " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo);
}

std::string SentenciaFamiliaNueva(const std::string& familia) {
    // The trimmed text serves as both key and description, as a new family has no other name at
    // this point.
    const std::string f = gDBPrincipal().SQLTexto(Trim(familia));
    return "INSERT INTO V_TA_FAMILIAS (IDFAMILIA,DESCRIPCION) VALUES (" + f + "," + f + ")";
}

std::string SentenciaCostoListasVenta(const std::string& codigo, const std::string& costo) {
    // Changes the article's row in every sales list at once; rows of other list types keep their
    // cost.
    return "UPDATE Tormiral SET DESDETRIGGER = 1, COSTO = " + gDBPrincipal().SQLImporte(costo) + " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo) +
           " AND TIPOLISTA = 'V'";
}

std::string SentenciaBorraDocumentos(const std::string& codigo) {
    // Removes all the article's document links, so it has to run before the inserts of
    // SentenciaDocumento that write the new set.
    return "DELETE Quendaril_REL WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo);
}

std::string SentenciaDocumento(const std::string& codigo, const std::string& ruta, const std::string& observaciones) {
    // Adds a single link and does not check for one already there; path and remarks are trimmed,
    // the article's code is not.
    return "INSERT INTO Quendaril_REL (IDARTICULO,RUTA_ARCHIVO,OBSERVACIONES) VALUES (" + gDBPrincipal().SQLTexto(codigo) + "," +
           gDBPrincipal().SQLTexto(Trim(ruta)) + "," + gDBPrincipal().SQLTexto(Trim(observaciones)) + ")";
}

std::string SentenciaImagenModificada(const std::string& codigo, const std::string& usuario) {
    return "UPDATE Quendaril SET ModificoImagen='1',desdetrigger=1, usuario = " + gDBPrincipal().SQLTexto(usuario) +
           " WHERE IDARTICULO=" + gDBPrincipal().SQLTexto(codigo);
}

}  // namespace items::ventana
