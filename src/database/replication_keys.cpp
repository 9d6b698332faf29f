/*
 * Finds the key columns of a table from its name alone, without asking the database.
 * ColumnasClaveTabla tries exact lists, derived names and prefix rules in a fixed order, and the
 * first stage that recognises the name decides. That order is part of the result, because a table
 * with its own entry may also fit a broader rule further down. Names are matched without regard to
 * letter case. A table that nothing recognises gets all its columns empty, which callers must be
 * ready for. CamposClaveTabla hands the same answer out as eight separate strings.
 */
#include "database/replication_keys.h"
#include "platform/util/text.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>


namespace database {
namespace {

using platform::text::IEquals;
using platform::text::UCase;

// One rule: any of the tables gets all of the columns, in the order written. The views point at
// string literals, which live as long as the program, so nothing here owns text; an entry built
// from a temporary string would dangle.
struct Entrada {
    std::vector<std::string_view> tablas;
    std::vector<std::string_view> columnas;
};

// Tables named exactly; within one list the names never overlap.
const std::vector<Entrada>& ExactasPrimeras() {
    // Built at the first call and shared by later ones, so the reference returned stays valid.
    static const std::vector<Entrada> t = {
        {{"V_TA_CategoriaArticulo"}, {"IdCategoria"}},
        {{"s_ta_equiv"}, {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
        {{"V_MA_ARTCATREL"}, {"IDARTICULO", "IDCATEGORIA"}},
        {{"V_TA_INTERODBC"}, {"Proveedor"}},
        {{"AC_VENTASDIARIA", "AC_VENTASMES"}, {"UNEGOCIO", "FECHA", "IDARTICULO"}},
        {{"ta_cai"}, {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}},
        {{"V_TA_Cpte"}, {"CODIGO", "TALONARIO"}},
        {{"V_TA_PERCEPCION"}, {"IDPERCEPCION"}},
        {{"V_TA_RETENCIONES"}, {"IDRETENCION"}},
        {{"V_ta_PoliticaPrecios"}, {"codigo"}},
        {{"V_TA_TarifaFlete"}, {"IdTarifaFlete"}},
        {{"V_TA_UnidadNegocio"}, {"Codigo"}},
        {{"V_TA_FAMILIAS"}, {"IdFamilia"}},
        {{"V_TA_FAMILIAS_USUARIOS"}, {"GrupoUser", "IdFamilia"}},
    };
    return t;
}

// Exact names that have to be looked up before the prefix rules. Without its entry here TA_Cpte
// would get CODIGO alone from the TA_ rule, and MV_ASIENTOS would get no key at all from the MV_
// rule. A column name that contains a space carries its square brackets in the text.
const std::vector<Entrada>& ExactasTerceras() {
    static const std::vector<Entrada> t = {
        {{"P_MA_Clientes"}, {"IDCLIENTE"}},
        {{"TA_Cpte"}, {"CODIGO", "DESCRIPCION"}},
        {{"Quendaril"}, {"IDARTICULO"}},
        {{"MA_ARTICULOS"}, {"IDARTICULO", "DESCRIPCION"}},
        {{"MA_MODELOS"}, {"TIPO_REG", "NOMBRE", "SECUENCIA"}},
        {{"MA_CHOFERES"}, {"CODIGO", "NOMBRES"}},
        {{"MA_DESTINATARIOS"}, {"CODIGO", "NOMBRE"}},
        {{"MA_VEHICULOS"}, {"PATENTE", "MODELO"}},
        {{"MA_CONTACTOS_CUENTAS"}, {"IDCONTACTO", "CUENTA"}},
        {{"MA_CONTACTOS"}, {"IDCONTACTO"}},
        {{"MV_EJERCICIOS"}, {"PERIODO"}},
        {{"TA_USUARIOS"}, {"NOMBRE", "GRUPO"}},
        {{"MV_APLICACION"},
         {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN",
          "IDCOMPROBANTE_PRINT"}},
        {{"MV_ASIENTOS"},
         {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
        {{"MV_ASIENTOSCCOSTO"},
         {"PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "CUENTA", "SECUENCIA", "CCOSTO", "TIPO_REG"}},
        {{"MA_CUENTASCCOSTO"}, {"CODIGO", "CCOSTO"}},
        {{"MA_CUENTASCCOSTO_UNEG"}, {"CODIGO", "CCOSTO", "UNEGOCIO"}},
        {{"MA_CUENTAS_CCDIST"}, {"ID"}},
        {{"TA_REPORTES"}, {"NOMBRE"}},
    };
    return t;
}

// Tables starting with TA_ whose key is not the usual CODIGO. The list is consulted only inside
// the TA_ rule, so an entry with another prefix would have no effect here.
const std::vector<Entrada>& ExcepcionesTA() {
    static const std::vector<Entrada> t = {
        {{"ta_configuracion"}, {"Clave"}},
        {{"ta_cotizacion"}, {"FECHA_HORA"}},
        {{"ta_config_form"}, {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
        {{"TA_CONFIG_IMP_CPTE"}, {"tc", "letra", "usuario"}},
        {{"TA_LOGOS"}, {"IDLOGO"}},
        {{"ta_cuentasiva"}, {"CFI_IVARI"}},
        {{"ta_menu"}, {"Menu", "Clave"}},
        {{"TA_RANGOS_DATOS_ADIC"}, {"DESCRIPCION"}},
        {{"TA_TAREAS"}, {"USUARIO", "SISTEMA", "TAREA"}},
        {{"TA_VISTAS"}, {"Nombre", "Campo", "TipoVista"}},
        {{"TA_MONEDAS_BILLETE"}, {"CUENTA", "DENOMINACION"}},
    };
    return t;
}

// The last list, reached only by names that no earlier stage settled. An entry starting with TA_,
// MA_, MV_ or [MA would never be found here, because those rules return before this list is
// searched; such a name belongs in an earlier list.
const std::vector<Entrada>& ExactasCuartas() {
    static const std::vector<Entrada> t = {
        {{"v_ta_input_compras"}, {"IdMotivoCpra", "CondIva"}},
        {{"v_ta_input_ventas"}, {"IdMotivoVta", "CondIva"}},
        {{"v_ta_colores"}, {"Color"}},
        {{"v_ta_ctrl_chequeras"}, {"idbanco", "Serie", "Talonario"}},
        {{"v_ta_cuentascomision"}, {"id"}},
        {{"v_ta_interfaces"}, {"nombre"}},
        {{"V_TA_Interfaces_Detalle"}, {"INTERFACE", "NOMBRE_CAMPO"}},
        {{"V_TA_Interfaces_asignacionCampos"},
         {"INTERFACE", "CAMPO_ORIGEN", "CAMPO_TABLA", "TABLA_ORIGEN", "CAMPO"}},
        {{"V_TA_Interfaces_EquiSueldo"}, {"TIPO", "SECUENCIA"}},
        {{"V_TA_Interfaces_Equivalencia"}, {"INTERFACE", "CAMPO_ORIGEN", "CAMPO"}},
        {{"V_TA_INTERFACES_FILTROS"}, {"NOMBRE_INTERFACE", "CAMPO"}},
        {{"Merquino", "MerquinoCM"}, {"idvendedor"}},
        {{"P_MA_FAMILIAR"}, {"IDEMPRESA", "LEGAJO", "APELLIDO", "NOMBRE"}},
        {{"P_MA_LEGAJOS"}, {"IDEMPRESA", "LEGAJO"}},
        {{"V_MA_INSUMOS"}, {"IDARTICULO", "IDARTICULOINSUMO"}},
        {{"Tormiral"}, {"IDLISTA", "TipoLista", "IDARTICULO"}},
        // Draft sale prices: by article and list type, so that deleting an
        // article (its code as the first key value) reaches its draft rows.
        {{"Tormiral_BORRADOR"}, {"IDARTICULO", "TIPOLISTA"}},
        {{"TormiralCAB"}, {"IDLISTA", "TIPOLISTA"}},
        {{"V_MV_STATUS"}, {"TC", "IDCOMPROBANTE", "IDTAREA", "FECHAHORA"}},
        {{"V_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"}},
        {{"V_MV_CPTE_ELECTRONICOS"}, {"TC", "IDCOMPROBANTE", "IDREQUERIMIENTO"}},
        {{"V_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA"}},
        {{"V_MV_CPTEACCIONES"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}},
        {{"V_MV_CPTEDOC"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "DOCUMENTO"}},
        {{"V_MV_CPTEENCOMISION"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "IMPORTE"}},
        {{"V_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDARTICULO", "SECUENCIA"}},
        {{"V_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDTAREA", "SECUENCIA"}},
        {{"V_MV_CPTETERCEROS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DETALLE"}},
        {{"C_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "CUENTA"}},
        {{"C_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "CUENTA", "TIPO_OBS", "SECUENCIA"}},
        {{"C_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDARTICULO", "CANTIDAD"}},
        {{"C_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"}},
        {{"P_MV_CTROLHORARIOS"}, {"IDEMPRESA", "LEGAJO", "FECHAOPERATIVA"}},
        {{"P_MV_LIQUIDACIONES"}, {"EMPRESA", "NRO_LiQ", "LEGAJO", "PRIORIDAD", "CONCEPTO"}},
        {{"P_MV_LIQUIDACIONESCAB"}, {"EMPRESA", "NRO_LiQ", "LEGAJO"}},
        {{"V_MV_COMANDA"}, {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"}},
        {{"V_MV_PRECIOSHIS"}, {"FECHAHORA", "IDARTICULO", "USUARIO"}},
        {{"Drelkamor"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO", "CUENTAPROVEEDOR"}},
    };
    return t;
}

// Compares whole names, so a longer name that merely starts like a listed one does not match.
bool EnLista(const std::string& tabla, std::initializer_list<std::string_view> lista) {
    for (std::string_view n : lista)
        if (IEquals(tabla, n)) return true;
    return false;
}

// Copies the columns of the first entry that names the table. When none does, `out` is left
// untouched, so a caller can go on to the next rule or put in a default.
bool Busca(const std::vector<Entrada>& lista, const std::string& tabla, ColumnasClave& out) {
    for (const auto& e : lista) {
        for (std::string_view n : e.tablas) {
            if (!IEquals(tabla, n)) continue;
            // Stops at the shorter of the two sizes; slots beyond the entry's columns keep what
            // they held, which is empty text for the callers here.
            for (size_t i = 0; i < e.columnas.size() && i < out.size(); ++i) out[i] = std::string(e.columnas[i]);
            return true;
        }
    }
    return false;
}

// Writes without a bounds check, so a call must not pass more names than `out` has slots; the
// longest list passed here has three.
void Fija(ColumnasClave& out, std::initializer_list<std::string_view> columnas) {
    size_t i = 0;
    for (std::string_view c : columnas) out[i++] = std::string(c);
}

// "ID" and the text, less a final "S" (any case) when QuitaS.
std::string Derivada(std::string texto, bool quitaS) {
    // One letter at most is dropped and the rest keeps its case: "Bancos" gives "IDBanco" and
    // "Unidad" gives "IDUnidad".
    if (quitaS && !texto.empty() && (texto.back() == 'S' || texto.back() == 's')) texto.pop_back();
    return "ID" + texto;
}

// A name shorter than `largo` comes back whole, so it simply fails to equal the longer prefixes.
// The capitals let the callers compare with plain ==.
std::string Prefijo(const std::string& tabla, size_t largo) { return UCase(tabla.substr(0, largo)); }

}  // namespace

ColumnasClave ColumnasClaveTabla(const std::string& TablaDada) {
    ColumnasClave out{};
    // The marker is removed before any lookup, so "@ADMIN_V_TA_Bancos" gets the same key as
    // "V_TA_Bancos". All the rules below must test `tabla`, not the name as given.
    const std::string tabla = platform::text::IReplace(TablaDada, "@ADMIN_", "");

    if (Busca(ExactasPrimeras(), tabla, out)) return out;

    // Group V: the key is derived from the text after "V_TA_".
    if (EnLista(tabla, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                        "Halvorest", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                        "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // These four do not follow the derivation. V_TA_Cajas keeps its final S, where the rule
        // would give "IDCaja", and Halvorest has no five-character prefix to cut, so the rule
        // would leave "IDrest".
        if (IEquals(tabla, "V_TA_CPRA_VTA"))
            out[0] = "IDCOND_CPRA_VTA";
        else if (IEquals(tabla, "V_TA_TipoArticulo"))
            out[0] = "IDTIPO";
        else if (IEquals(tabla, "V_TA_Cajas"))
            out[0] = "IDCajas";
        else if (IEquals(tabla, "Halvorest"))
            out[0] = "IDTecnico";
        else
            out[0] = Derivada(tabla.substr(5), true);
        return out;
    }

    // Group P: the key is derived from the name from its sixth character on.
    if (EnLista(tabla, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                        "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                        "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                        "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // P_TA_ and P_MA_ are both five characters long, so one cut serves both: P_MA_Empresas
        // gives "IDEmpresa". P_TA_Areas is the exception that keeps its S and gives "IDAreas".
        out[0] = Derivada(tabla.substr(5), !IEquals(tabla, "P_TA_Areas"));
        return out;
    }

    // Its prefix is only two characters long; the cut used above would leave "DICATOS".
    if (IEquals(tabla, "P_SINDICATOS")) {
        out[0] = "IdSindicato";
        return out;
    }
    if (IEquals(tabla, "P_TA_Funciones")) {
        // Keeps the final S: "IDFunciones".
        out[0] = Derivada(tabla.substr(5), false);
        return out;
    }

    // Group T: the key is derived from the text after "TA_".
    if (EnLista(tabla, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        // Has to run before the general TA_ rule, which would answer CODIGO. TA_Rubros gives
        // "IDRubro" here.
        out[0] = IEquals(tabla, "TA_TipoArticulo") ? "IDTIPO" : Derivada(tabla.substr(3), true);
        return out;
    }

    if (Busca(ExactasTerceras(), tabla, out)) return out;

    // Both prefixes are in capitals, so the literals they are compared with below must be in
    // capitals too.
    const std::string tres = Prefijo(tabla, 3);
    const std::string seis = Prefijo(tabla, 6);

    if (tres == "TA_") {
        // CODIGO is the default for every TA_ name that reached this point without an entry of its
        // own.
        if (!Busca(ExcepcionesTA(), tabla, out)) out[0] = "CODIGO";
        return out;
    }

    if (tres == "MA_") {
        // Here six characters stand for a whole family of tables. Names with their own entry, such
        // as MA_CONTACTOS or MA_CUENTASCCOSTO, were answered earlier, so these branches see only
        // the rest of each family.
        if (seis == "MA_PRO" || seis == "MA_VEN" || seis == "MA_TRA" || seis == "MA_AGE") {
            Fija(out, {"Codigo", "Razon_Social"});
        } else if (seis == "MA_CLI") {
            Fija(out, {"Codigo", "Codigo_sucursal"});
        } else if (seis == "MA_CON") {
            Fija(out, {"id"});
        } else if (seis == "MA_CUE") {
            // Full names are compared within this family, so the order of these tests does not
            // matter; any other MA_CUE name falls to the final CODIGO.
            if (IEquals(tabla, "MA_CUENTAS_USUARIOS"))
                Fija(out, {"GrupoUser", "Cuenta"});
            else if (IEquals(tabla, "MA_CUENTAS"))
                Fija(out, {"codigo"});
            else if (IEquals(tabla, "MA_CUENTASSUC"))
                Fija(out, {"CODIGO", "SUCURSAL"});
            else if (IEquals(tabla, "MA_CUENTAS_AUTOCPTES"))
                Fija(out, {"CUENTA", "SUCURSALCUENTA"});
            else if (IEquals(tabla, "MA_CUENTAS_SALDOS"))
                Fija(out, {"CUENTA", "IDVENDEDOR"});
            else
                Fija(out, {"CODIGO"});
        } else if (seis == "MA_EST") {
            Fija(out, {"ID"});
        } else if (IEquals(tabla, "MA_ClavePIN")) {
            Fija(out, {"CUENTA", "MOTIVO", "FECHASOLICITUD"});
        } else if (IEquals(tabla, "MA_SUBDIARIOSCOMPROBANTES")) {
            Fija(out, {"SUBDIARIO", "TC"});
        } else if (IEquals(tabla, "MA_CALENDARIO")) {
            Fija(out, {"FECHA"});
        } else if (EnLista(tabla, {"MA_CASH_CONTROL", "MA_CASH-DETALLE", "MA_CASH_PROYECTADO",
                                   "MA_CASH_CTAS_PRINCIPALES"})) {
            Fija(out, {"ID"});
        } else if (IEquals(tabla, "MA_CASH-GRUPO")) {
            Fija(out, {"CODIGO_CASH"});
        } else {
            // The default for MA_ names outside the families and exact names above.
            Fija(out, {"Codigo"});
        }
        return out;
    }

    if (tres == "[MA") {
        // The opening bracket counts as one of the six characters. Other names starting with [MA
        // leave with every column empty and do not go on to the last list.
        if (seis == "[MA_CA") Fija(out, {"Codigo", "nombre"});
        return out;
    }

    // Only two families have a key here. Any other MV_ name not already found in the exact lists
    // returns with every column empty.
    if (tres == "MV_") {
        if (seis == "MV_PRO")
            Fija(out, {"ID", "ASUNTO"});
        else if (seis == "MV_AGE")
            Fija(out, {"ID"});
        return out;
    }

    // The result can be ignored: when nothing matches, `out` is still all empty, and that is the
    // answer for an unknown table.
    Busca(ExactasCuartas(), tabla, out);
    return out;
}

// Overwrites all eight outputs, so those beyond the table's key become empty instead of keeping an
// earlier value. For V_TA_Bancos, Campo1 becomes "IDBanco" and the other seven are emptied.
void CamposClaveTabla(std::string Tabla, std::string& Campo1, std::string& Campo2, std::string& Campo3,
                      std::string& Campo4, std::string& Campo5, std::string& Campo6, std::string& Campo7,
                      std::string& Campo8) {
    const ColumnasClave c = ColumnasClaveTabla(Tabla);
    Campo1 = c[0];
    Campo2 = c[1];
    Campo3 = c[2];
    Campo4 = c[3];
    Campo5 = c[4];
    Campo6 = c[5];
    Campo7 = c[6];
    Campo8 = c[7];
}

}  // namespace database
