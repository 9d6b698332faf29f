#include "items/quickcreate/quick_save.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::quickcreate {

using platform::suite::AnchoFijo;

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// A blank text or code is stored as NULL, as every article save stores it.
std::string TextoONulo(const std::string& v) { return Trim(v).empty() ? "NULL" : gDBPrincipal().SQLTexto(v); }
std::string CodigoONulo(const std::string& v, int n) { return TextoONulo(AnchoFijo(v, n)); }
std::string ImporteONulo(const std::optional<ado::Currency>& v) {
    return v ? gDBPrincipal().SQLImporte(*v) : std::string("NULL");
}

struct Tabla {
    const char* elCodigo;
    const char* columnaVentana;
    const char* tabla;
    const char* columna;
};
const Tabla& DeClasificacion(Clasificacion c) {
    static const Tabla t[] = {{"v_ta_rubros", "IdRubro", "v_ta_rubros", "idrubro"},
                              {"V_TA_TipoArticulo", "IdTipo", "v_ta_TipoArticulo", "idTipo"},
                              {"v_ta_unidad", "IdUnidad", "v_ta_unidad", "idunidad"}};
    return t[static_cast<int>(c)];
}

}  // namespace

const char* TablaClasificacion(Clasificacion c) { return DeClasificacion(c).elCodigo; }
const char* ColumnaClasificacion(Clasificacion c) { return DeClasificacion(c).columnaVentana; }

std::vector<std::string> SentenciasClasificacion(Clasificacion c, const std::string& codigo,
                                                 const std::string& descripcionAlta,
                                                 const std::string& descripcion) {
    const Tabla& t = DeClasificacion(c);
    const std::string tabla = t.tabla, columna = t.columna;
    const std::string clave = gDBPrincipal().SQLTexto(AnchoFijo(codigo, 4));
    const std::string prueba = "(select " + columna + " from " + tabla + " where " + columna + " = " + clave + ") ";
    return {"if not exists" + prueba + "\r\n insert into " + tabla + " (" + columna + ", descripcion) values (" +
                clave + "," + gDBPrincipal().SQLTexto(descripcionAlta) + ")",
            "if exists" + prueba + "\r\n update " + tabla +
                " set descripcion = " + gDBPrincipal().SQLTexto(descripcion) + " where " + columna + " = " + clave};
}

std::string SentenciaAltaArticulo(const DatosAltaArticulo& d) {
    const bool claseProveedor = !d.claseProveedor.empty() && d.claseProveedor != d.claseVenta;
    std::string s =
        "INSERT INTO Quendaril (IdArticulo,DesdeTrigger,CodigoBarra,Descripcion,IdUnidad,UsaSerie,UsaLote,Exento,"
        "Suspendido,Pesable,idTipo,idRubro, fhultimocosto, fhalta, Costo, precio" +
        d.claseVenta;
    if (claseProveedor) s += ", precio" + d.claseProveedor;
    s += ", CuentaProveedor, CodigoArtProveedor,RutaImagen, TasaIVA, Moneda) VALUES (";
    const std::string fecha = gDBPrincipal().SQLTexto(ado::Value(d.fecha));
    s += gDBPrincipal().SQLTexto(d.codigo) + ",0," + CodigoONulo(d.codigoBarra, 25) + "," +
         gDBPrincipal().SQLTexto(d.descripcion) + "," + gDBPrincipal().SQLTexto(d.unidad) + ",0,0," +
         (d.exento ? "1" : "0") + ",0," + (d.pesable ? "1" : "0") + "," + TextoONulo(d.marca) + "," +
         TextoONulo(d.rubro) + "," + fecha + "," + fecha + "," + ImporteONulo(d.costo) + "," + ImporteONulo(d.precio);
    if (claseProveedor) s += "," + ImporteONulo(d.costo);
    s += "," + TextoONulo(d.cuentaProveedor) + "," + CodigoONulo(d.codigoArtProveedor, 25) + "," +
         TextoONulo(d.rutaImagen) + "," + ImporteONulo(d.tasaIva) + "," + TextoONulo(d.moneda) + ")";
    return s;
}

std::vector<std::string> SentenciasAltaPrecio(const DatosAltaArticulo& d, const std::string& lista,
                                              const std::string& nombreLista) {
    const bool claseProveedor = !d.claseProveedor.empty() && d.claseProveedor != d.claseVenta;
    const std::string clave = gDBPrincipal().SQLTexto(AnchoFijo(lista, 4));
    std::string s =
        "INSERT INTO Tormiral (IDLISTA,DESDETRIGGER,descripcionarticulo,IdArticulo,ConIVA,TipoLista,Nombre,Costo,"
        "Utilidad";
    if (claseProveedor) s += ",Precio" + d.claseProveedor;
    s += ",PRECIO" + d.claseVenta + ",IDMONEDA,RUBRO,Idunidad) VALUES (" + clave + ",0," +
         gDBPrincipal().SQLTexto(d.descripcion) + "," + gDBPrincipal().SQLTexto(d.codigo) + "," +
         (d.conIvaLista ? "1" : "0") + ",'V'," + gDBPrincipal().SQLTexto(nombreLista) + "," + ImporteONulo(d.costo) +
         "," + ImporteONulo(d.utilidad);
    if (claseProveedor) s += "," + ImporteONulo(d.costo);
    s += "," + ImporteONulo(d.precioLista) + "," + TextoONulo(d.moneda) + "," + TextoONulo(d.rubro) + "," +
         TextoONulo(d.unidad) + ")";
    return {s, "UPDATE Tormiral SET DESDETRIGGER = 0, PRECIO" + d.claseVenta + "=" + ImporteONulo(d.precioLista) +
                   " WHERE IDARTICULO=" + gDBPrincipal().SQLTexto(d.codigo) +
                   " AND IDLISTA=" + clave + " and tipolista = 'V'"};
}

std::string ListaDeVenta(const std::string& programa, const std::string& configurada) {
    return IEquals(programa, "Drumesta") ? std::string() : configurada;
}

std::string CodigoBalanza(const std::string& codigo, int digitos) {
    const std::string c = Trim(codigo);
    if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos) return c;
    if (c.size() >= static_cast<size_t>(digitos)) return c;
    return std::string(static_cast<size_t>(digitos) - c.size(), '0') + c;
}

}  // namespace items::quickcreate
