/*
 * Builds the SQL text that stores a quickly created or edited article, its classification rows and
 * its sale list row; the statements are handed back to the caller, not run here. A new article's
 * statements are joined directly from DatosAltaArticulo. An update first settles its codes inside
 * DatosActualizacionArticulo (classifications, then scale code), because the later steps read them
 * from there. The article's UPDATE then answers the columns it wrote, and the list row copies from
 * those. Both update builders gather their pairs in the session's shared list, so one statement
 * must be finished before another is begun.
 */
#include "items/quickcreate/quick_save.h"

#include <QString>

#include "database/db_dll.h"
#include "items/forms/field_checks_logic.h"
#include "platform/suite/util_general.h"
#include "session/statement_builder.h"
#include "platform/util/text.h"

namespace items::quickcreate {

using platform::suite::AnchoFijo;

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;
using session::AgregaCampoValor;

namespace {

// A blank text or code is stored as NULL, as every article save stores it.
std::string TextoONulo(const std::string& v) { return Trim(v).empty() ? "NULL" : gDBPrincipal().SQLTexto(v); }
// Padding first does no harm to the blank test: a blank code padded to `n` spaces still trims to
// nothing and gives NULL.
std::string CodigoONulo(const std::string& v, int n) { return TextoONulo(AnchoFijo(v, n)); }
// Only a missing amount is NULL; an amount of zero is written as zero.
std::string ImporteONulo(const std::optional<ado::Currency>& v) {
    return v ? gDBPrincipal().SQLImporte(*v) : std::string("NULL");
}

// What a stored row holds in a column: its text trimmed, "" for NULL; an
// amount compared as an amount; a column the row lacks never matches.
const ado::Value* ValorGuardado(const database::FilaLeida& fila, const std::string& columna) {
    // Bound by reference, so the pointer returned is to the row's own value and holds only while
    // `fila` lives. The first column whose name matches, letter case ignored, wins.
    for (const auto& [c, v] : fila)
        if (IEquals(c, columna)) return &v;
    return nullptr;
}
bool Vacio(const ado::Value& v) { return v.IsNull() || v.IsEmpty(); }
bool MismoTexto(const database::FilaLeida& fila, const std::string& columna, const std::string& nuevo) {
    const ado::Value* v = ValorGuardado(fila, columna);
    // A column that was not read counts as different, so the caller writes it instead of losing
    // the change.
    if (!v) return false;
    return (Vacio(*v) ? std::string() : Trim(v->AsText())) == Trim(nuevo);
}
bool MismoImporte(const database::FilaLeida& fila, const std::string& columna, const std::string& nuevo) {
    const ado::Value* v = ValorGuardado(fila, columna);
    if (!v) return false;
    // Blank matches only NULL or empty. A stored 0 and a blank field differ, so clearing an amount
    // of 0 still writes NULL.
    if (Vacio(*v) || Trim(nuevo).empty()) return Vacio(*v) && Trim(nuevo).empty();
    return v->ToCurrency() == ventana::Importe(Trim(nuevo));
}
bool MismoSiNo(const database::FilaLeida& fila, const std::string& columna, bool nuevo) {
    const ado::Value* v = ValorGuardado(fila, columna);
    if (!v) return false;
    // NULL reads as unchecked. A column that is not Bool is checked for any text but "0", so "1"
    // and "-1" both count as checked.
    const bool guardado = !Vacio(*v) && (v->type() == ado::Value::Type::Bool ? v->ToBool() : Trim(v->AsText()) != "0");
    return guardado == nuevo;
}

// An amount typed in a field, as the statement builder's "@" literal reads it.
std::string ImportePlano(const std::string& texto) { return ventana::Importe(Trim(texto)).ToString('.'); }

// A pair of the statement builder; a blank value is NULL.
void TextoONuloPar(const std::string& col, const std::string& v, bool nueva) {
    // NULL goes in as a literal, so that it stays the keyword and does not become a quoted text.
    // `nueva` is true for the first pair of a statement.
    if (Trim(v).empty()) AgregaCampoValor(col, "NULL", session::kLiteral, nueva);
    else AgregaCampoValor(col, v, session::kTexto, nueva);
}
void ImporteONuloPar(const std::string& col, const std::string& t, bool nueva) {
    if (Trim(t).empty()) AgregaCampoValor(col, "NULL", session::kLiteral, nueva);
    else AgregaCampoValor(col, ImportePlano(t), session::kImporte, nueva);
}

// QString folds accented letters too, which a byte by byte conversion of UTF-8 would not. Column
// names are put into the set of written columns and looked up in it through this same function.
std::string EnMinusculas(const std::string& v) { return QString::fromStdString(v).toLower().toStdString(); }

// One classification under two sets of names: the first two fields are what callers get for the
// code lookup and the window's field, the last two are what the statements here are written with.
struct Tabla {
    const char* elCodigo;
    const char* columnaVentana;
    const char* tabla;
    const char* columna;
};
const Tabla& DeClasificacion(Clasificacion c) {
    // Indexed by the enum's value, so the rows must stay in the order of Clasificacion: Rubro,
    // Marca, Unidad.
    static const Tabla t[] = {{"v_ta_rubros", "IdRubro", "v_ta_rubros", "idrubro"},
                              {"V_TA_TipoArticulo", "IdTipo", "v_ta_TipoArticulo", "idTipo"},
                              {"v_ta_unidad", "IdUnidad", "v_ta_unidad", "idunidad"}};
    return t[static_cast<int>(c)];
}

}  // namespace

const char* TablaClasificacion(Clasificacion c) { return DeClasificacion(c).elCodigo; }
const char* ColumnaClasificacion(Clasificacion c) { return DeClasificacion(c).columnaVentana; }

// The two statements are meant to run in the order returned. Once the first has added a missing
// row, the second finds it and sets `descripcion`, so `descripcionAlta` is only the text the row
// is born with.
std::vector<std::string> SentenciasClasificacion(Clasificacion c, const std::string& codigo,
                                                 const std::string& descripcionAlta,
                                                 const std::string& descripcion) {
    const Tabla& t = DeClasificacion(c);
    const std::string tabla = t.tabla, columna = t.columna;
    const std::string clave = gDBPrincipal().SQLTexto(AnchoFijo(codigo, 4));
    // The same test serves both statements, so they always agree on which row they mean.
    const std::string prueba = "(select " + columna + " from " + tabla + " where " + columna + " = " + clave + ") ";
    return {"if not exists" + prueba + "\r\n insert into " + tabla + " (" + columna + ", descripcion) values (" +
                clave + "," + gDBPrincipal().SQLTexto(descripcionAlta) + ")",
            "if exists" + prueba + "\r\n update " + tabla +
                " set descripcion = " + gDBPrincipal().SQLTexto(descripcion) + " where " + columna + " = " + clave};
}

std::string SentenciaAltaArticulo(const DatosAltaArticulo& d) {
    // An INSERT may name a column only once, hence the test. With sale class "1" and supplier
    // class "2" the columns are precio1, precio2 and get the price and the cost; with both "1"
    // there is only precio1, with the price.
    const bool claseProveedor = !d.claseProveedor.empty() && d.claseProveedor != d.claseVenta;
    std::string s =
        "INSERT INTO Quendaril (IdArticulo,DesdeTrigger,CodigoBarra,Descripcion,IdUnidad,UsaSerie,UsaLote,Exento,"
        "Suspendido,Pesable,idTipo,idRubro, fhultimocosto, fhalta, Costo, precio" +
        d.claseVenta;
    if (claseProveedor) s += ", precio" + d.claseProveedor;
    // The margin typed is the list row's: the article gets none (NULL, not
    // the column's default 0, which a new cost would turn into a price).
    s += ", CuentaProveedor, CodigoArtProveedor,RutaImagen, TasaIVA, Moneda, UTILIDAD) VALUES (";
    const std::string fecha = gDBPrincipal().SQLTexto(ado::Value(d.fecha));
    // The values follow the column list above one by one, so a column added there needs its value
    // at the same place here. The fixed zeros are DesdeTrigger, UsaSerie, UsaLote and Suspendido;
    // `marca` fills idTipo, and the one date fills both fhultimocosto and fhalta.
    s += gDBPrincipal().SQLTexto(d.codigo) + ",0," + CodigoONulo(d.codigoBarra, 25) + "," +
         gDBPrincipal().SQLTexto(d.descripcion) + "," + gDBPrincipal().SQLTexto(d.unidad) + ",0,0," +
         (d.exento ? "1" : "0") + ",0," + (d.pesable ? "1" : "0") + "," + TextoONulo(d.marca) + "," +
         TextoONulo(d.rubro) + "," + fecha + "," + fecha + "," + ImporteONulo(d.costo) + "," + ImporteONulo(d.precio);
    // The supplier class's price column holds the cost. This must appear under the same condition
    // as its column name, or every later value would shift by one.
    if (claseProveedor) s += "," + ImporteONulo(d.costo);
    s += "," + TextoONulo(d.cuentaProveedor) + "," + CodigoONulo(d.codigoArtProveedor, 25) + "," +
         TextoONulo(d.rutaImagen) + "," + ImporteONulo(d.tasaIva) + "," + TextoONulo(d.moneda) + ",NULL)";
    return s;
}

std::vector<std::string> SentenciasAltaPrecio(const DatosAltaArticulo& d, const std::string& lista,
                                              const std::string& nombreLista) {
    // The same rule as in the article's INSERT, so both rows fill the same price classes.
    const bool claseProveedor = !d.claseProveedor.empty() && d.claseProveedor != d.claseVenta;
    const std::string clave = gDBPrincipal().SQLTexto(AnchoFijo(lista, 4));
    std::string s =
        "INSERT INTO Tormiral (IDLISTA,DESDETRIGGER,descripcionarticulo,IdArticulo,ConIVA,TipoLista,Nombre,Costo,"
        "Utilidad";
    // Here the supplier class comes before the sale class, the reverse of the article's INSERT;
    // the values below keep this order.
    if (claseProveedor) s += ",Precio" + d.claseProveedor;
    s += ",PRECIO" + d.claseVenta + ",IDMONEDA,RUBRO,Idunidad) VALUES (" + clave + ",0," +
         gDBPrincipal().SQLTexto(d.descripcion) + "," + gDBPrincipal().SQLTexto(d.codigo) + "," +
         (d.conIvaLista ? "1" : "0") + ",'V'," + gDBPrincipal().SQLTexto(nombreLista) + "," + ImporteONulo(d.costo) +
         "," + ImporteONulo(d.utilidad);
    if (claseProveedor) s += "," + ImporteONulo(d.costo);
    s += "," + ImporteONulo(d.precioLista) + "," + TextoONulo(d.moneda) + "," + TextoONulo(d.rubro) + "," +
         TextoONulo(d.unidad) + ")";
    // Has to run after the INSERT, since it looks for the row by article, list and type 'V'.
    return {s, "UPDATE Tormiral SET DESDETRIGGER = 0, PRECIO" + d.claseVenta + "=" + ImporteONulo(d.precioLista) +
                   " WHERE IDARTICULO=" + gDBPrincipal().SQLTexto(d.codigo) +
                   " AND IDLISTA=" + clave + " and tipolista = 'V'"};
}

// ---- The article that exists ----

bool CampoCambiado(const std::string& clave, const std::string& mostrado, const std::string& ahora) {
    const std::string k = EnMinusculas(clave);
    const bool importe = k == "costo" || k == "precio" || k == "utl_p1" || k == "tasaiva";
    // Compared as amounts only when both texts are filled in and numeric. Otherwise the plain
    // texts decide, so going from "" to "0" is a change even in an amount field.
    if (importe && !Trim(mostrado).empty() && !Trim(ahora).empty() && ventana::EsNumeroTexto(mostrado) &&
        ventana::EsNumeroTexto(ahora))
        return ventana::Importe(mostrado) != ventana::Importe(ahora);
    // Compared untrimmed: a space added to a text counts as a change here, and the comparison with
    // the stored row is what later drops it.
    return ahora != mostrado;
}

std::string DatosActualizacionArticulo::Texto(const std::string& clave) const {
    for (const Campo& c : campos)
        if (IEquals(c.clave, clave)) return c.texto;
    return {};
}

// A key the window does not have counts as unchanged, so a window without some field never causes
// its column to be written.
bool DatosActualizacionArticulo::Cambiado(const std::string& clave) const {
    for (const Campo& c : campos)
        if (IEquals(c.clave, clave)) return CampoCambiado(clave, c.mostrado, c.texto);
    return false;
}

std::string DatosActualizacionArticulo::Etiqueta(const std::string& columna) const {
    for (const auto& [c, texto] : etiquetas)
        if (IEquals(c, columna)) return texto;
    return {};
}

// Only the current text is replaced. `mostrado` stays as it was, so Cambiado then compares the new
// value with what the window first showed. A key without a field is ignored; no field is added.
void DatosActualizacionArticulo::Pon(const std::string& clave, const std::string& texto) {
    for (Campo& c : campos)
        if (IEquals(c.clave, clave)) {
            c.texto = texto;
            return;
        }
}

ClasificacionesActualizacion CodigosActualizacion(DatosActualizacionArticulo& d, const CodigoDeDescripcion& codigoDe) {
    ClasificacionesActualizacion r;
    for (int k = 0; k < 3; ++k) {
        const std::string col = ColumnaClasificacion(kClasificaciones[k]);
        r.descripciones[k] = d.Texto("desc:" + col);
        // Either the code or the description having changed is enough. The code is then left blank
        // here, whatever its field holds, so that it is taken from the description below; only an
        // unchanged classification keeps the field's code.
        r.cambiada[k] = d.Cambiado(col) || d.Cambiado("desc:" + col);
        if (!r.cambiada[k]) r.codigos[k] = Trim(d.Texto(col));
    }
    // The second round asks again only for codes still blank after all three were tried once. The
    // description is passed by reference, so any rewriting done by `codigoDe` is what the lookup
    // statements will store.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int k = 0; k < 3; ++k)
            if (r.cambiada[k] && Trim(r.codigos[k]).empty() && !r.descripciones[k].empty())
                r.codigos[k] = Trim(codigoDe(kClasificaciones[k], r.descripciones[k]));
    // Index 2 is Unidad in kClasificaciones. Rubro and Marca have no such default: if still blank,
    // they go into the field blank and end up as NULL.
    if (r.cambiada[2] && r.codigos[2].empty()) r.codigos[2] = "UD";
    // The codes must be back in the fields before the article and list statements are built,
    // because those read them from `d` and not from `r`.
    for (int k = 0; k < 3; ++k)
        if (r.cambiada[k]) d.Pon(ColumnaClasificacion(kClasificaciones[k]), AnchoFijo(r.codigos[k], 4));
    return r;
}

std::vector<std::pair<std::string, std::string>> SentenciasClasificacionActualizacion(
    const DatosActualizacionArticulo& d, const ClasificacionesActualizacion& c) {
    std::vector<std::pair<std::string, std::string>> r;
    for (int k = 0; k < 3; ++k) {
        const std::string col = ColumnaClasificacion(kClasificaciones[k]);
        // Needs the codes CodigosActualizacion found. An unchanged classification is skipped, so
        // its lookup row keeps its description.
        if (!c.cambiada[k] || Trim(c.descripciones[k]).empty() || Trim(c.codigos[k]).empty()) continue;
        std::string etiqueta = d.Etiqueta(col);
        // The caption serves as the description of an added row, so a blank one is replaced by the
        // description itself.
        if (Trim(etiqueta).empty()) etiqueta = c.descripciones[k];
        for (std::string& s : SentenciasClasificacion(kClasificaciones[k], c.codigos[k], etiqueta, c.descripciones[k]))
            r.emplace_back(std::move(s), col);
    }
    return r;
}

// Must run before the article's UPDATE is built, which picks the code up as a changed field.
// Article "42" with 5 digits gets "00042". If the window had shown "00042" and the user cleared
// it, the field is back to what was shown and the bar code is not written.
void CodigoBalanzaActualizacion(DatosActualizacionArticulo& d) {
    if ((d.Cambiado("chk:Pesable") || d.Cambiado("Codigo")) && d.Marcado("Pesable") && Trim(d.Texto("codigo")).empty())
        d.Pon("Codigo", CodigoBalanza(Trim(d.codigo), d.digitosBalanza));
}

std::set<std::string> SentenciaActualizacionArticulo(const DatosActualizacionArticulo& d,
                                                     const database::FilaLeida& guardada,
                                                     std::vector<std::string>& sentencias) {
    std::set<std::string> escritas;
    bool primera = true;
    // Every pair of this statement except the closing DESDETRIGGER passes through here, so
    // `escritas` holds exactly the article columns that change, and `primera` still being true at
    // the end means there were none.
    auto par = [&](const std::string& col, const std::string& v, const std::string& tipo) {
        AgregaCampoValor(col, v, tipo, primera);
        primera = false;
        escritas.insert(EnMinusculas(col));
    };
    // A blank value is stored as NULL, as every article save stores it.
    auto texto = [&](const std::string& col, const std::string& v) {
        // A field changed in the window is still dropped when the stored row already holds the
        // value; the comparison trims both sides, so padding alone is no difference.
        if (MismoTexto(guardada, col, v)) return;
        if (Trim(v).empty()) par(col, "NULL", session::kLiteral);
        else par(col, v, session::kTexto);
    };
    auto importe = [&](const std::string& col, const std::string& t) {
        if (MismoImporte(guardada, col, t)) return;
        // A plain empty test is enough, as the loop below passes trimmed text.
        if (t.empty()) par(col, "NULL", session::kLiteral);
        else par(col, ImportePlano(t), session::kImporte);
    };
    for (const DatosActualizacionArticulo::Campo& c : d.campos) {
        const std::string& campo = c.clave;
        // Keys with a colon are description boxes and check boxes. The former belong to the lookup
        // rows, the latter are handled in the second loop.
        if (campo.find(':') != std::string::npos) continue;
        // The article's code is the key of the WHERE and is not rewritten, and the margin belongs
        // to the sale list row, where it is written as UTILIDAD.
        if (IEquals(campo, "IdArticulo") || IEquals(campo, "Utl_P1") || !d.Cambiado(campo)) continue;
        const std::string t = Trim(c.texto);
        // Maps each window field to its column. Precio goes to the sale class's column, Codigo to
        // CodigoBarra, and codes are brought back to their fixed width, since the texts were
        // trimmed just above. A field not named in this chain is ignored.
        if (IEquals(campo, "Descripcion")) texto("Descripcion", t);
        else if (IEquals(campo, "Precio")) importe("Precio" + d.claseVenta, t);
        else if (IEquals(campo, "IdUnidad") || IEquals(campo, "IdRubro") || IEquals(campo, "IdTipo")) texto(campo, AnchoFijo(t, 4));
        else if (IEquals(campo, "IdFamilia")) texto(campo, t);
        else if (IEquals(campo, "Costo")) {
            // One column per class: a supplier-list class equal to the sale
            // class keeps the sale price.
            if (d.esRetail && d.claseProveedor != d.claseVenta) importe("Precio" + d.claseProveedor, t);
            importe("Costo", t);
        } else if (IEquals(campo, "Codigo")) texto("CodigoBarra", AnchoFijo(t, 25));
        else if (IEquals(campo, "TasaIVA")) importe("TasaIVA", t);
        else if (IEquals(campo, "CodigoArtProveedor")) texto("CodigoArtProveedor", AnchoFijo(t, 25));
        else if (IEquals(campo, "CuentaProveedor") || IEquals(campo, "RutaImagen")) texto(campo, t);
    }
    for (const DatosActualizacionArticulo::Campo& c : d.campos) {
        // Matches the prefix only at the start of the key; the column's name is what follows its
        // four characters.
        if (c.clave.rfind("chk:", 0) != 0) continue;
        const std::string col = Trim(c.clave.substr(4));
        const bool marcado = c.texto == "1";
        if (!col.empty() && d.Cambiado(c.clave) && !MismoSiNo(guardada, col, marcado))
            par(col, marcado ? "1" : "0", session::kTexto);
    }
    // DESDETRIGGER is added only when a real column changed, so it can never cause an UPDATE by
    // itself.
    if (!primera) {
        AgregaCampoValor("DESDETRIGGER", "0", session::kTexto, false);
        std::string condicion = " Where IdArticulo = " + gDBPrincipal().SQLTexto(d.codigo);
        session::ArmaSentenciaSQL(session::gParesCampoValor(), sentencias, "Quendaril", true, condicion, false);
    }
    return escritas;
}

bool EscribeFilaListaActualizacion(const DatosActualizacionArticulo& d, bool existe) {
    // An empty price stays empty: no row is made for it.
    return existe || (!Trim(d.Texto("PRECIO")).empty() && d.Cambiado("Precio"));
}

void SentenciaFilaListaActualizacion(const DatosActualizacionArticulo& d, const FilaListaActualizacion& l,
                                     const std::set<std::string>& escritas, std::vector<std::string>& sentencias) {
    if (!EscribeFilaListaActualizacion(d, l.existe)) return;
    // Looks names up in lower case, the form in which the article's UPDATE recorded them.
    auto escrita = [&](const std::string& col) { return escritas.count(EnMinusculas(col)) > 0; };
    const std::string precioTexto = Trim(d.Texto("PRECIO"));
    // The price in the form the row declares.
    std::string precioLista;
    // An exempt article's list price goes without VAT even when the row includes it. A typed 121
    // with VAT at 21% is stored as 121 in a row with VAT, and as 100 in a row without it or for an
    // exempt article.
    if (!precioTexto.empty())
        precioLista = PrecioEnFormaIva(ventana::Importe(precioTexto), d.preciosConIva,
                                       l.conIva && !d.Marcado("Exento"), d.tasa)
                          .ToString('.');
    const std::string columnaPrecio = "PRECIO" + d.claseVenta;
    auto precio = [&](bool nueva) {
        if (precioLista.empty()) AgregaCampoValor(columnaPrecio, "NULL", session::kLiteral, nueva);
        else AgregaCampoValor(columnaPrecio, precioLista, session::kImporte, nueva);
    };
    // Read from the window's fields after the earlier steps, so the codes CodigosActualizacion put
    // there are the ones copied to the row.
    const std::string costo = d.Texto("COSTO"), utilidad = d.Texto("Utl_P1");
    const std::string rubro = AnchoFijo(d.Texto("IdRubro"), 4), unidad = AnchoFijo(d.Texto("IdUnidad"), 4);
    std::string condicion;
    if (l.existe) {
        // What changed here, and what derives from it.
        bool primera = true;
        // Runs `escribe` at once and tells it whether its pair opens the statement. Only a pair
        // really written clears `primera`, so whichever change comes first starts the list.
        auto siCambia = [&](bool c, const std::function<void(bool)>& escribe) {
            if (!c) return;
            escribe(primera);
            primera = false;
        };
        const bool proveedor = d.esRetail && d.claseProveedor != d.claseVenta;
        // Compares the stored price with the converted one, both in the row's own VAT form;
        // comparing the typed price would report a change where only the form differs.
        siCambia(d.Cambiado("Precio") && !MismoImporte(l.fila, columnaPrecio, precioLista), precio);
        siCambia(d.Cambiado("Costo") && !MismoImporte(l.fila, "Costo", costo),
                 [&](bool n) { ImporteONuloPar("Costo", costo, n); });
        // The supplier class's price follows the cost, but is compared with its own column, so
        // either of the two may be written without the other.
        siCambia(proveedor && d.Cambiado("Costo") && !MismoImporte(l.fila, "Precio" + d.claseProveedor, costo),
                 [&](bool n) { ImporteONuloPar("Precio" + d.claseProveedor, costo, n); });
        siCambia(d.Cambiado("Utl_P1") && !MismoImporte(l.fila, "UTILIDAD", utilidad),
                 [&](bool n) { ImporteONuloPar("UTILIDAD", utilidad, n); });
        // The row's copies of the article's description and codes follow
        // the article where it changes.
        siCambia(escrita("Descripcion"),
                 [&](bool n) { AgregaCampoValor("DESCRIPCIONARTICULO", d.Texto("descripcion"), session::kTexto, n); });
        // These copies depend on what the article's UPDATE wrote, not on the window: a code equal
        // to the one stored in the article leaves the list row's copy alone.
        siCambia(escrita("IdRubro"), [&](bool n) { TextoONuloPar("RUBRO", rubro, n); });
        siCambia(escrita("IdUnidad"), [&](bool n) { TextoONuloPar("Idunidad", unidad, n); });
        // Nothing was paired, so nothing is appended. Going on would build a statement with
        // DESDETRIGGER alone.
        if (primera) return;
        AgregaCampoValor("DESDETRIGGER", "0", session::kLiteral, false);
        condicion = " Where IdArticulo = " + gDBPrincipal().SQLTexto(d.codigo) +
                    " AND IDLISTA = " + gDBPrincipal().SQLTexto(l.lista);
    } else {
        // A missing row gets all its columns, changed or not. This point is reached only with a
        // changed price that is not blank, so the new row has a price.
        AgregaCampoValor("IDLISTA", l.lista, session::kTexto, true);
        AgregaCampoValor("NOMBRE", l.nombre, session::kTexto, false);
        AgregaCampoValor("IDARTICULO", d.codigo, session::kTexto, false);
        AgregaCampoValor("CONIVA", l.conIva ? "1" : "0", session::kLiteral, false);
        ImporteONuloPar("COSTO", costo, false);
        precio(false);
        ImporteONuloPar("UTILIDAD", utilidad, false);
        // The four-character code that is also the default currency in DatosAltaArticulo.
        AgregaCampoValor("IDMONEDA", "   1", session::kTexto, false);
        AgregaCampoValor("DESDETRIGGER", "0", session::kLiteral, false);
        AgregaCampoValor("TIPOLISTA", "V", session::kTexto, false);
        AgregaCampoValor("DESCRIPCIONARTICULO", d.Texto("descripcion"), session::kTexto, false);
        TextoONuloPar("RUBRO", rubro, false);
        TextoONuloPar("Idunidad", unidad, false);
    }
    // `l.existe` chooses between UPDATE and INSERT; for a new row `condicion` is still empty.
    session::ArmaSentenciaSQL(session::gParesCampoValor(), sentencias, "Tormiral", l.existe, condicion, false);
}

// ---- Codes ----

std::string ListaDeVenta(const std::string& programa, const std::string& configurada) {
    return IEquals(programa, "Drumesta") ? std::string() : configurada;
}

std::string CodigoBalanza(const std::string& codigo, int digitos) {
    const std::string c = Trim(codigo);
    // A blank code, or one with any other character than a digit, is returned trimmed and without
    // zeros.
    if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos) return c;
    // Keeps the subtraction below from wrapping round. `digitos` must not be negative, as the cast
    // would turn it into a huge length; with 0 the code is returned as it is.
    if (c.size() >= static_cast<size_t>(digitos)) return c;
    return std::string(static_cast<size_t>(digitos) - c.size(), '0') + c;
}

}  // namespace items::quickcreate
