/*
 * Translates a table name into the parts of a search query, collected in one Catalogo that the
 * caller supplies. The first pass chooses columns and may replace the row source; the second looks
 * at the resulting c.tabla rather than the name, so it has to run afterwards. Fields that a branch
 * does not set keep their earlier values, and the first pass never touches the filter. The
 * quick-add lookup and the name shortening depend on the table name alone and share no state with
 * the passes.
 */
#include "controls/codesearch/catalogue.h"

#include <cctype>
#include <string_view>

#include "platform/util/text.h"

namespace controls::codesearch {
namespace {

using platform::text::IEquals;

struct Fila {
    const char* nombre;
    const char* descripcion;
    const char* codigo;
};

// Rows that set the two columns and nothing else.
constexpr Fila kSimples[] = {
    {"vt_clientes", "Razon_Social", "Codigo"},
    {"vt_proveedores", "Razon_Social", "Codigo"},
    {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION"},
    {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION"},
    {"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO"},
    {"V_ta_PoliticaPrecios", "Descripcion", "codigo"},
    {"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria"},
    // sales-module lookup views
    {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN"},
    {"V_TA_DESTINO", "DESCRIPCION", "IDDESTINO"},
    {"V_TA_CATEGORIA", "DESCRIPCION", "IDCATEGORIA"},
    {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA"},
    {"V_TA_MotivoStock", "DESCRIPCION", "IDMotivoStock"},
    {"V_TA_Rubros", "DESCRIPCION", "IDRubro"},
    {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO"},
    {"V_TA_Unidad", "DESCRIPCION", "IDUnidad"},
    {"V_TA_Tareas", "DESCRIPCION", "IDTarea"},
    {"Halvorest", "NOMBRE", "IDTecnico"},
    {"V_TA_Deposito", "DESCRIPCION", "IDDeposito"},
    {"V_TA_MotivoCpra", "DESCRIPCION", "IDMotivoCpra"},
    {"V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta"},
    {"V_TA_Bancos", "DESCRIPCION", "IDBanco"},
    {"V_TA_Cajas", "DESCRIPCION", "IDCajas"},
    // personnel lookup tables
    {"P_TA_EstadoCivil", "Descripcion", "IDEstadoCivil"},
    {"P_TA_Parentesco", "Descripcion", "IDParentesco"},
    {"P_TA_ESTADOPOSTULANTE", "Descripcion", "IDESTADOPOSTULANTE"},
    {"P_TA_TITULOs", "Descripcion", "IDTITULO"},
    {"P_TA_IDIOMAS", "Descripcion", "IDIDIOMA"},
    {"P_TA_Areas", "Descripcion", "IDAreas"},
    {"P_TA_EstadoBusqueda", "Descripcion", "IDEstadoBusqueda"},
    {"P_TA_Grupos", "Descripcion", "IDGrupo"},
    {"P_TA_MotivoEgreso", "Descripcion", "IDMotivoEgreso"},
    {"P_TA_ObraSocial", "Descripcion", "IDObraSocial"},
    {"P_TA_ZONARESIDENCIA", "Descripcion", "IDZONARESIDENCIA"},
    {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa"},
    {"P_TA_FormasDePago", "Descripcion", "IDFormasDePago"},
    {"P_TA_CentroMedico", "Descripcion", "IDCentroMedico"},
    {"P_TA_Categorizacion", "Descripcion", "IDCategorizacion"},
    {"P_TA_CONOCIMIENTOS", "Descripcion", "IDCONOCIMIENTO"},
    {"P_TA_NIVELESTUDIO", "Descripcion", "IDNIVELESTUDIO"},
    {"P_SINDICATOS", "Descripcion", "IdSindicato"},
    {"P_TA_Funciones", "DESCRIPCION", "IDFunciones"},
    {"TA_Rubros", "DESCRIPCION", "IDRubro"},
    {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO"},
    {"TA_MotivoStock", "DESCRIPCION", "IDMotivoStock"},
    {"TA_Deposito", "DESCRIPCION", "IDDeposito"},
    {"TA_Categoria", "DESCRIPCION", "IDCategoria"},
    {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE"},
    {"TA_Cpte", "DESCRIPCION", "CODIGO"},
    {"V_MA_MANTENIMIENTOS", "DESCRIPCION", "CODIGO"},
    {"Merquino", "NOMBRE", "idvendedor"},
};

// Rows after the item view, before the prefix rows.
constexpr Fila kSimplesTras19[] = {
    {"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO"},
    {"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO"},
    {"MA_MODELOS", "NOMBRE", "NOMBRE"},
    {"MA_CHOFERES", "APELLIDO", "CODIGO"},
    {"MA_DESTINATARIOS", "NOMBRE", "CODIGO"},
    {"MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE"},
    {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO"},
    {"TA_USUARIOS", "NOMBRE", "NOMBRE"},
};

// The description and code fields, and the table read when it is another.
AccionCatalogo Pone(Catalogo& c, const char* d, const char* k, const char* tabla = nullptr) {
    // Leaves filtro and resultado alone, and keeps c.tabla when no table is given. The constant
    // return value lets a caller set the columns and return in one statement.
    c.campoDescripcion = d;
    c.campoCodigo = k;
    if (tabla) c.tabla = tabla;
    return AccionCatalogo::Ninguna;
}

// The fields of a table the rows name; false for a table they do not.
template <size_t N>
bool PoneDeFilas(const Fila (&filas)[N], const std::string& n, Catalogo& c) {
    // The whole name must match, ignoring letter case; c stays unchanged when no row does.
    for (const auto& f : filas) {
        if (IEquals(n, f.nombre)) {
            Pone(c, f.descripcion, f.codigo);
            return true;
        }
    }
    return false;
}

// Counts digits by removing all ten of them and comparing lengths: "4555-1234" has 9 characters, 1
// remains, so 8 digits pass the minimum of 6. A number containing a letter is excluded first.
std::string CondicionTelefono() {
    return "TELEFONO IS NOT NULL AND TELEFONO NOT LIKE '%[a-zA-Z]%' AND "
           "(LEN(TELEFONO) - LEN(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
           "TELEFONO,'0',''),'1',''),'2',''),'3',''),'4',''),'5',''),'6',''),'7',''),'8',''),'9',''))) >= 6";
}

}  // namespace

// Both halves return CODIGO and TELEFONO, the columns PrimeraPasada selects. A blank name becomes
// NULL through NULLIF, which makes the joined " - " NULL too, so ISNULL adds nothing and the
// number stands alone. The account restricts only the voucher half; customers are listed whatever
// the account. The alias X is needed because SQL Server requires a name for a derived table.
std::string OrigenTelefonos(const std::string& cuentaLiteral) {
    const std::string c = CondicionTelefono();
    return "(SELECT CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(RAZON_SOCIAL)), ''), '')) AS TELEFONO "
           "FROM VT_CLIENTES WHERE " + c + " " +
           "UNION SELECT DISTINCT IDCOMPROBANTE AS CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(NOMBRE)), "
           "''), '')) AS TELEFONO FROM V_MV_CPTE WHERE CUENTA = " + cuentaLiteral + " AND " + c + ") AS X";
}

std::string FiltroVendedor(const std::string& idVendedorLiteral) { return " and IDVENDEDOR = " + idVendedorLiteral; }

AccionCatalogo PrimeraPasada(const std::string& n, bool deshabilitarArticulos, const std::string& cuentaLiteral,
                             Catalogo& c) {
    // Exact names go before the prefix tests further down. "TA_Rubros" gets IDRubro here, while
    // the "TA_" prefix would give it CODIGO.
    if (PoneDeFilas(kSimples, n, c)) return AccionCatalogo::Ninguna;
    if (IEquals(n, "VT_CLIENTES_TEL")) {
        Pone(c, "TELEFONO", "CODIGO");
        // The row source is now a subselect, so SegundaPasada no longer recognises a customer
        // table: no Dada_De_Baja condition is added and no salesperson restriction is requested.
        c.tabla = OrigenTelefonos(cuentaLiteral);
        return AccionCatalogo::Ninguna;
    }
    if (IEquals(n, "V_TA_Cpte") || IEquals(n, "TA_COMPROBANTES")) return Pone(c, "Descripcion", "Codigo", "VT_TA_Cpte");
    if (IEquals(n, "Quendaril")) {
        Pone(c, "DESCRIPCION", "IDARTICULO");
        // The columns are set even when the search is switched off; resultado and the returned
        // action carry the refusal.
        if (deshabilitarArticulos) {
            c.resultado = false;
            return AccionCatalogo::ArticulosApagados;
        }
        return AccionCatalogo::Ninguna;
    }
    // Has to stay ahead of the prefix rules: "MA_ARTICULOS" would otherwise get the code column
    // Codigo instead of IDARTICULO, and "TA_USUARIOS" would get CODIGO instead of NOMBRE.
    if (PoneDeFilas(kSimplesTras19, n, c)) return AccionCatalogo::Ninguna;
    const std::string u = platform::text::UCase(n);
    // Accepts "TA_" at the start or after exactly four characters, as in "FIS_TA_X". The size test
    // keeps compare from throwing on a name shorter than its start position. "V_TA_" names do not
    // match, since their "TA_" begins at position 2.
    if (u.compare(0, 3, "TA_") == 0 || (u.size() >= 7 && u.compare(4, 3, "TA_") == 0)) {
        Pone(c, "DESCRIPCION", "CODIGO");
        std::string corto = n;
        // "FIS_TA_X" is read from "TA_X"; another four-character prefix keeps its row source. The
        // shortened name also feeds the next test, so "FIS_TA_COMPROBANTES_1" ends up as
        // "TA_COMPROBANTES".
        if (u.compare(0, 4, "FIS_") == 0) {
            corto = n.substr(4);
            c.tabla = corto;
        }
        if (IEquals(corto, "TA_COMPROBANTES_1")) c.tabla = "TA_COMPROBANTES";
        return AccionCatalogo::Ninguna;
    }
    const std::string seis = u.substr(0, 6);
    if (u.compare(0, 3, "MA_") == 0) {
        // Six characters decide, so every "MA_" name beginning with one of these shows
        // Razon_Social. MA_CONTACTOS falls under "MA_CON" here and has both columns replaced in
        // SegundaPasada.
        const bool razon = seis == "MA_PRO" || seis == "MA_VEN" || seis == "MA_TRA" || seis == "MA_CON" ||
                           seis == "MA_AGE" || seis == "MA_CLI";
        Pone(c, razon ? "Razon_Social" : "Descripcion", "Codigo");
        return AccionCatalogo::Ninguna;
    }
    if (u.compare(0, 3, "[MA") == 0) {
        // Other names starting with "[MA" leave the columns and resultado as they came in; the
        // "MV_" branch below treats its unmatched names the same way.
        if (seis == "[MA_CA") Pone(c, "nombre", "Codigo");
        return AccionCatalogo::Ninguna;
    }
    if (u.compare(0, 3, "MV_") == 0) {
        if (seis == "MV_PRO") Pone(c, "ASUNTO", "ID");
        return AccionCatalogo::Ninguna;
    }
    if (IEquals(n, "SERIE") || IEquals(n, "MPAGO")) return Pone(c, "Descripcion", "CodigoOpcional", "VT_MP_PAGOS");
    if (IEquals(n, "TC")) return Pone(c, "DESCRIPCION", "CODIGO", "TA_COMPROBANTES");
    if (IEquals(n, "V_TA_MOTIVOS")) return Pone(c, "DESCRIPCION", "CODIGO");
    // The catalogue is left untouched; the returned action alone tells the caller to show the
    // calendar.
    if (IEquals(n, "FECHA")) return AccionCatalogo::Calendario;
    // Not final for every name: V_TA_FAMILIAS and VT_MA_ARTICULOS reach this point, and
    // SegundaPasada sets resultado back to true when c.tabla holds them.
    c.resultado = false;
    return AccionCatalogo::Ninguna;
}

bool SegundaPasada(Catalogo& c) {
    // A reference, so t changes when a branch rewrites c.tabla. The else-if chain has already
    // chosen its branch by then, so a name rewritten to "MA_CUENTAS" does not also receive the
    // plain MA_CUENTAS filter.
    const std::string& t = c.tabla;
    if (IEquals(t, "MA_CUENTAS_CAJAYBANCO")) {
        c.tabla = "MA_CUENTAS";
        c.filtro = "and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1";
        c.resultado = true;
    } else if (IEquals(t, "MA_CUENTAS")) {
        c.filtro = " and Dada_De_Baja = 0 ";
        c.resultado = true;
    } else if (IEquals(t, "MA_CUENTAS/SOLOIMPUTABLES")) {
        // The suffix after the slash selects a variant of the accounts search and is no part of a
        // table name, so it must be removed before the query is built.
        c.tabla = "MA_CUENTAS";
        c.filtro = " and (TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR "
                   "MEDIODEPAGO = 'RI' OR MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0 AND "
                   "Dada_De_Baja = 0 ";
        c.resultado = true;
    } else if (IEquals(t, "VT_PROVEEDORES") || IEquals(t, "VT_CLIENTES")) {
        c.filtro = "and Dada_De_Baja = 0";
        // The one branch that returns true, and it leaves resultado as the first pass set it.
        return true;
    } else if (IEquals(t, "Quendaril") || IEquals(t, "VT_MA_ARTICULOS")) {
        c.filtro = "and SUSPENDIDO = 0";
        c.resultado = true;
    } else if (IEquals(t, "MA_CONTACTOS")) {
        Pone(c, "Nombre_y_Apellido", "IdContacto");
        c.resultado = true;
    } else if (IEquals(t, "V_TA_FAMILIAS")) {
        Pone(c, "DESCRIPCION", "IDFAMILIA");
        c.resultado = true;
    }
    return false;
}

std::optional<TablaConAlta> AltaDeTabla(const std::string& tabla) {
    // Each name here shares one task right and a code width of 4. The two tables tested after the
    // loop have rights of their own, and mantenimientos a width of 25.
    static const char* const k301[] = {
        "TA_ESTADOS",       "TA_CCOSTO",       "TA_CLASIFICACIONES", "TA_TIPOVEHICULO",   "TA_MARCAVEHICULO",
        "TA_PAISES",        "TA_TIPICOS",      "TA_TIPODOCUMENTO",   "V_TA_Bancos",       "V_Ta_Cajas",
        "V_TA_Categoria",   "V_TA_Cpra_Vta",   "V_TA_DEPOSITO",      "V_TA_DESTINO",      "V_TA_MotivoCpra",
        "V_TA_MotivoStock", "V_TA_MotivoVta",  "V_TA_Origen",        "V_TA_Rubros",       "V_TA_STATUS",
        "Halvorest",        "V_TA_TIPOACEITES", "V_TA_TipoArticulo", "V_TA_Unidad",       "V_TA_UnidadNegocio"};
    for (const char* t : k301)
        if (IEquals(tabla, t)) return TablaConAlta{"D010301", 4};
    if (IEquals(tabla, "V_MA_MANTENIMIENTOS")) return TablaConAlta{"D010180", 25};
    if (IEquals(tabla, "Merquino")) return TablaConAlta{"D010160", 4};
    return std::nullopt;
}

std::string NombreCorto(const std::string& tabla) {
    std::string r = tabla;
    // The longer prefixes must go first: "V_TA_Rubros" becomes "Rubros", whereas removing "ta_"
    // first would leave "V_Rubros".
    for (const char* quitar : {"v_ta_", "v_ma_", "ta_", "ma_"}) r = platform::text::IReplace(r, quitar, "");
    return r;
}

}  // namespace controls::codesearch
