/*
 * Checks the lookup that turns a table name into the columns of its key. A table of cases goes
 * through ColumnasClaveTabla, which returns the columns as one fixed-size list, and two further
 * tests call CamposClaveTabla, which writes them to eight separate strings. In both forms the
 * columns come first, in key order, and the remaining places are empty; a table without a known
 * key leaves them all empty. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/replication_keys.h"

namespace {

// One table name and the key expected for it. An empty list means that the lookup must find
// nothing.
struct Caso {
    const char* tabla;
    std::vector<std::string> columnas;  // the non-empty outputs, in key order
};

// Keeps the order but hides gaps: "A", "", "B" would come out as "A", "B". The caller therefore
// checks the tail of the list as well.
std::vector<std::string> NoVacias(const database::ColumnasClave& c) {
    std::vector<std::string> r;
    for (const auto& s : c)
        if (!s.empty()) r.push_back(s);
    return r;
}

// Exact names, derived groups, prefix groups with their exceptions, the
// "@ADMIN_" prefix and tables outside the catalogue.
const std::vector<Caso> kCasos = {
    // exact names
    {"V_TA_CategoriaArticulo", {"IdCategoria"}},
    {"S_TA_EQUIV", {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
    {"AC_VENTASMES", {"UNEGOCIO", "FECHA", "IDARTICULO"}},
    {"TA_CAI", {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}},
    {"V_TA_FAMILIAS_USUARIOS", {"GrupoUser", "IdFamilia"}},
    {"Quendaril", {"IDARTICULO"}},
    {"quendaril", {"IDARTICULO"}},
    {"@ADMIN_Quendaril", {"IDARTICULO"}},
    {"@admin_Quendaril", {"IDARTICULO"}},
    {"Quendaril@Admin_", {"IDARTICULO"}},
    {"MA_CONTACTOS_CUENTAS", {"IDCONTACTO", "CUENTA"}},
    {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
    {"TA_Cpte", {"CODIGO", "DESCRIPCION"}},
    {"MA_CUENTAS_CCDIST", {"ID"}},
    {"Tormiral", {"IDLISTA", "TipoLista", "IDARTICULO"}},
    {"TormiralCAB", {"IDLISTA", "TIPOLISTA"}},
    {"Tormiral_BORRADOR", {"IDARTICULO", "TIPOLISTA"}},
    {"Merquino", {"idvendedor"}},
    {"MerquinoCM", {"idvendedor"}},
    {"V_MA_INSUMOS", {"IDARTICULO", "IDARTICULOINSUMO"}},
    {"V_MV_CPTEACCIONES", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}},
    {"Drelkamor", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO", "CUENTAPROVEEDOR"}},
    {"P_SINDICATOS", {"IdSindicato"}},
    {"P_TA_Funciones", {"IDFunciones"}},
    // group V
    {"V_TA_Bancos", {"IDBanco"}},
    {"V_TA_Tareas", {"IDTarea"}},
    {"V_TA_ORIGEN", {"IDORIGEN"}},
    {"V_TA_Rubros", {"IDRubro"}},
    {"V_TA_Cajas", {"IDCajas"}},
    {"V_TA_TipoArticulo", {"IDTIPO"}},
    {"V_TA_CPRA_VTA", {"IDCOND_CPRA_VTA"}},
    {"Halvorest", {"IDTecnico"}},
    // group P
    {"P_MA_Empresas", {"IDEmpresa"}},
    {"P_TA_TITULOs", {"IDTITULO"}},
    {"P_TA_Areas", {"IDAreas"}},
    {"P_TA_Grupos", {"IDGrupo"}},
    {"P_TA_NIVELESTUDIO", {"IDNIVELESTUDIO"}},
    // group T
    {"TA_Categoria", {"IDCategoria"}},
    {"TA_Deposito", {"IDDeposito"}},
    {"TA_MotivoStock", {"IDMotivoStock"}},
    {"TA_TipoArticulo", {"IDTIPO"}},
    {"TA_Rubros", {"IDRubro"}},
    // prefix "TA_"
    {"ta_estados", {"CODIGO"}},
    {"TA_MONEDAS", {"CODIGO"}},
    {"TA_CONFIGURACION", {"Clave"}},
    {"ta_config_form", {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
    {"TA_TAREAS", {"USUARIO", "SISTEMA", "TAREA"}},
    // prefix "MA_"
    {"MA_PROVEEDORES", {"Codigo", "Razon_Social"}},
    {"MA_PROMOCIONES", {"Codigo", "Razon_Social"}},
    {"ma_vendedores", {"Codigo", "Razon_Social"}},
    {"MA_CLIENTES", {"Codigo", "Codigo_sucursal"}},
    {"MA_CONDICIONES", {"id"}},
    {"MA_CUENTAS", {"codigo"}},
    {"MA_CUENTAS_USUARIOS", {"GrupoUser", "Cuenta"}},
    {"MA_CUENTASSUC", {"CODIGO", "SUCURSAL"}},
    {"MA_CUENTAS_AUTOCPTES", {"CUENTA", "SUCURSALCUENTA"}},
    {"MA_CUENTAS_SALDOS", {"CUENTA", "IDVENDEDOR"}},
    {"MA_CUENTASADIC", {"CODIGO"}},
    {"MA_ESTADOS", {"ID"}},
    {"MA_ClavePIN", {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
    {"MA_SUBDIARIOSCOMPROBANTES", {"SUBDIARIO", "TC"}},
    {"MA_CALENDARIO", {"FECHA"}},
    {"MA_CASH-DETALLE", {"ID"}},
    {"MA_CASH_CTAS_PRINCIPALES", {"ID"}},
    {"MA_CASH-GRUPO", {"CODIGO_CASH"}},
    {"MA_ZONAS", {"Codigo"}},
    // prefix "[MA" and "MV_"
    {"[MA_CATEGORIAS]", {"Codigo", "nombre"}},
    {"[MA_ZONAS]", {}},
    {"MV_PROYECTOS", {"ID", "ASUNTO"}},
    {"MV_AGENDA", {"ID"}},
    {"MV_STOCK", {}},
    // outside the catalogue
    {"V_TA_CPRA_VTADIAS", {}},
    {"VT_CLIENTES", {}},
    {"", {}},
};

TEST(CamposClaveTabla, CatalogueCases) {
    for (const auto& c : kCasos) {
        // Adds the table's name to any failure message, since all the cases share the same checks.
        SCOPED_TRACE(c.tabla);
        const database::ColumnasClave r = database::ColumnasClaveTabla(c.tabla);
        // The comparison is exact, so the spelling of the columns counts: IdCategoria and
        // IDCategoria are different results, although the table's name is found in either case.
        EXPECT_EQ(NoVacias(r), c.columnas);
        // The key columns fill the first outputs; nothing follows an empty one.
        for (size_t i = c.columnas.size(); i < r.size(); ++i) EXPECT_EQ(r[i], "");
    }
}

// Covers keys that use every output, so there is no empty place to mark their end.
TEST(CamposClaveTabla, LongKeysFillAllEightOutputs) {
    std::string c[8];
    // Filled beforehand so that an output the function skips would show up as "previo".
    for (auto& s : c) s = "previo";
    database::CamposClaveTabla("MV_ASIENTOS", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    // The seventh name carries brackets because it contains a blank and could not go into an SQL
    // text without them.
    const std::vector<std::string> esperado = {"CUENTA", "SECUENCIA", "TC", "SUCURSAL",
                                               "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"};
    EXPECT_EQ(std::vector<std::string>(c, c + 8), esperado);

    // Reuses the strings of the previous call. Both keys begin with CUENTA, so it is the last
    // output, changing from MES_OPERATIVO, that proves they were written again.
    database::CamposClaveTabla("mv_aplicacion", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    EXPECT_EQ(c[0], "CUENTA");
    EXPECT_EQ(c[7], "IDCOMPROBANTE_PRINT");
}

// An unknown table must still clear the outputs. A caller that reuses its strings would otherwise
// take the previous table's key for this one's.
TEST(CamposClaveTabla, OutputsAreClearedForATableOutsideTheCatalogue) {
    std::string c[8];
    for (auto& s : c) s = "previo";
    database::CamposClaveTabla("TABLA_DESCONOCIDA", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    for (const auto& s : c) EXPECT_EQ(s, "");
}

}  // namespace
