/*
 * Turns a table name into the columns to show and return, then runs the lookup through
 * gConsultas(). ReglaConsulta supplies the column names, and DefinirConsulta checks them before
 * they are joined into a statement. With a definitions file the engine gets the table name plus
 * that statement; without one it gets the statement alone. CampoClave changes meaning on the way:
 * it goes into the lookup as a column name and comes out as the chosen value.
 */
#include "lookup/query_definition.h"

#include <initializer_list>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "lookup/definition_file.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "session/file_helpers.h"

namespace lookup {
namespace {

using namespace platform::text;

// "ID" + the part of the name from `desde`, as the caller wrote it, without one final "s".
std::string ClaveDerivada(const std::string& nombre, std::size_t desde, bool corta = true) {
    // "V_TA_Rubros" from 5 gives "Rubros" and so "IDRubro"; with `corta` false the final letter
    // stays, as in "IDAreas". A name no longer than `desde` gives just "ID".
    std::string parte = desde < nombre.size() ? nombre.substr(desde) : std::string();
    if (corta && !parte.empty() && (parte.back() == 's' || parte.back() == 'S')) parte.pop_back();
    return "ID" + parte;
}

// Accepts an empty list, "*", or names separated by commas. Lists have to pass because some rules
// give several columns, such as "APELLIDO, NOMBRES".
bool Identificadores(const std::string& lista) {
    if (Trim(lista).empty() || Trim(lista) == "*") return true;
    std::size_t desde = 0;
    // The <= lets the piece after a final comma be tested too, even when it is empty.
    while (desde <= lista.size()) {
        std::size_t coma = lista.find(',', desde);
        if (coma == std::string::npos) coma = lista.size();
        if (!database::lookups::EsNombreSQL(Trim(lista.substr(desde, coma - desde)))) return false;
        desde = coma + 1;
    }
    return true;
}

}  // namespace

// The first matching branch wins, so exact names have to stay ahead of the prefix rules. Moved
// below the "TA_" rule, TA_USUARIOS would get DESCRIPCION and CODIGO instead of NOMBRE. When
// nothing matches, the arguments keep what the caller put in them.
void ReglaConsulta(std::string& t, std::string& desc, std::string& clave, std::string& extra) {
    const auto pon = [&](const char* d, const std::string& c, const char* e) {
        desc = d;
        clave = c;
        extra = e;
    };
    // The first six letters in capitals tell the MA_ and MV_ families apart: "ma_proveedores"
    // gives "MA_PRO" and takes Razon_Social as its description.
    const std::string seis = UCase(t.substr(0, std::min<std::size_t>(6, t.size())));
    if (IEqualsAny(t, {"vt_proveedores", "vt_clientes"})) {
        pon("Razon_Social", "Codigo", "");
    } else if (IEqualsAny(t, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
        t = "VT_TA_Cpte";
        pon("Descripcion", "Codigo", "");
    } else if (IEquals(t, "V_TA_PERCEPCION")) {
        pon("DESCRIPCION", "IDPERCEPCION", "");
    } else if (IEquals(t, "V_TA_RETENCIONES")) {
        pon("DESCRIPCION", "IDRETENCION", "");
    } else if (IEquals(t, "V_TA_UNIDADNEGOCIO")) {
        pon("DESCRIPCION", "CODIGO", "");
    } else if (IEquals(t, "V_ta_PoliticaPrecios")) {
        pon("Descripcion", "codigo", "");
    } else if (IEquals(t, "V_TA_CATEGORIAARTICULO")) {
        pon("DESCRIPCION", "idcategoria", "");
    } else if (IEqualsAny(t, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                         "Halvorest", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                         "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // Four names have keys the derivation would not produce: V_TA_Cajas, for one, keeps its
        // final s as "IDCajas", where ClaveDerivada gives "IDCaja".
        std::string c;
        if (IEquals(t, "Halvorest")) c = "IDTecnico";
        else if (IEquals(t, "V_TA_CPRA_VTA")) c = "IDCOND_CPRA_VTA";
        else if (IEquals(t, "V_TA_TipoArticulo")) c = "IDTIPO";
        else if (IEquals(t, "V_TA_Cajas")) c = "IDCajas";
        else c = ClaveDerivada(t, 5);
        pon(IEquals(t, "Halvorest") ? "NOMBRE" : "DESCRIPCION", c, "");
    } else if (IEqualsAny(t, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                         "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                         "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                         "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // Position 5 skips "P_TA_" or "P_MA_", so P_MA_Empresas gives "IDEmpresa". P_TA_Areas is
        // the one name in this group that keeps its final s.
        pon(IEquals(t, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion", ClaveDerivada(t, 5, !IEquals(t, "P_TA_Areas")),
            "");
    } else if (IEquals(t, "P_SINDICATOS")) {
        pon("Descripcion", "IdSindicato", "");
    } else if (IEquals(t, "P_TA_Funciones")) {
        pon("DESCRIPCION", ClaveDerivada(t, 5, false), "");
    } else if (IEqualsAny(t, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        // Here the prefix is three characters long: "TA_Rubros" gives "IDRubro".
        pon("DESCRIPCION", IEquals(t, "TA_TipoArticulo") ? std::string("IDTIPO") : ClaveDerivada(t, 3), "");
    } else if (IEquals(t, "P_MA_Clientes")) {
        pon("RAZON_SOCIAL", "IDCLIENTE", "");
    } else if (IEquals(t, "TA_Cpte")) {
        pon("DESCRIPCION", "CODIGO", "DESCRIPCION");
    } else if (IEquals(t, "Merquino")) {
        pon("NOMBRE", "idvendedor", "NOMBRE");
    } else if (IEquals(t, "Quendaril")) {
        pon("DESCRIPCION", "IDARTICULO", "DESCRIPCION");
    } else if (IEquals(t, "V_MV_COTIZAR")) {
        pon("COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES");
    } else if (IEquals(t, "MA_ARTICULOS")) {
        pon("DESCRIPCION", "IDARTICULO", "DESCRIPCION");
    } else if (IEquals(t, "MA_MODELOS")) {
        pon("NOMBRE", "NOMBRE", "NOMBRE");
    } else if (IEquals(t, "MA_CHOFERES")) {
        pon("APELLIDO, NOMBRES", "CODIGO", "NOMBRES");
    } else if (IEquals(t, "MA_DESTINATARIOS")) {
        pon("NOMBRE", "CODIGO", "NOMBRE");
    } else if (IEquals(t, "MA_VEHICULOS")) {
        pon("PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO");
    } else if (IEquals(t, "MV_EJERCICIOS")) {
        pon("DESCRIPCION", "PERIODO", "DESCRIPCION");
    } else if (IEquals(t, "TA_USUARIOS")) {
        pon("NOMBRE", "NOMBRE", "");
    } else if (IStartsWith(t, "TA_")) {
        pon("DESCRIPCION", "CODIGO", "DESCRIPCION");
    } else if (IStartsWith(t, "MA_") && IEqualsAny(seis, {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"})) {
        pon("Razon_Social", "Codigo", "Razon_Social");
    } else if (IStartsWith(t, "MA_") && seis == "MA_CLI") {
        pon("Razon_Social", "Codigo", "Codigo_sucursal");
    } else if (IStartsWith(t, "MA_")) {
        pon("Descripcion", "Codigo", "Descripcion");
    } else if (IStartsWith(t, "[MA") && seis == "[MA_CA") {
        pon("nombre", "Codigo", "nombre");
    } else if (IStartsWith(t, "MV_") && seis == "MV_PRO") {
        pon("ASUNTO", "ID", "ASUNTO");
    }
    // Stands after the chain on purpose: the "TA_" rule has already matched this table and set
    // DESCRIPCION and CODIGO, which are overwritten here.
    if (IEquals(t, "ta_codigospostales")) pon("LOCALIDAD", "cp", "LOCALIDAD");
}

void DefinirConsulta(std::string& NombreTabla, std::string& CamposDescripcion, std::string& CampoClave,
                     std::string& CampoExtra, bool BuscarSinMascara, std::string& CondicionConsulta) {
    ReglaConsulta(NombreTabla, CamposDescripcion, CampoClave, CampoExtra);
    // Definitions count when the file is in the data folder and the running program is not one of
    // the three listed. Otherwise a lookup takes place only if the caller passes BuscarSinMascara.
    const bool conMascaras =
        session::ExisteArchivo(RutaSinCaso(platform::DataFolder() + "consultas.bvo")) &&
        !IEqualsAny(database::NombreEjecutable(), {"Carvoni", "Wexilo", "Gorlindo"});
    if (conMascaras && IEqualsAny(NombreTabla, {"VT_CLIENTES", "VT_PROVEEDORES"})) CampoClave = "CODIGO";
    // Leaves with the rule's column names in the arguments, so a caller can use this as a plain
    // query for names.
    if (!conMascaras && !BuscarSinMascara) return;

    const std::string tabla = Trim(NombreTabla);
    // The names go into the SQL text unquoted, hence the check before either statement is built.
    // The key and extra column are cleared so that the caller does not take a column name for a
    // chosen value.
    if (!database::lookups::EsNombreSQL(tabla) || !Identificadores(CamposDescripcion) ||
        !Identificadores(CampoClave) || !Identificadores(CampoExtra)) {
        platform::ui::MsgBox("La tabla \"" + NombreTabla + "\" o sus columnas no tienen nombres validos; no se "
                             "realiza la consulta",
                             platform::ui::vbCritical, "Aviso al Operador");
        CampoClave.clear();
        CampoExtra.clear();
        return;
    }
    auto& motor = gConsultas();
    if (conMascaras) {
        const std::string sql =
            "select " + CamposDescripcion + "," + CampoClave + " from " + NombreTabla + " " + CondicionConsulta;
        // Has to be set before ConsultaSearch, which learns from it the column whose value goes
        // into ValorDevuelto.
        motor.CampoDevuelto = CampoClave;
        if (!motor.CmpsDevueltos) motor.CmpsDevueltos = std::make_shared<Coleccion>();
        // The extra column travels in the engine's own list and its value comes back through
        // Valores.
        if (!CampoExtra.empty()) motor.CmpsDevueltos->push_back(CampoExtra);
        // ConsultaSearch rewrites its Where and CampoBusqueda arguments, so it gets a copy and the
        // caller's condition stays as it was.
        std::string cb, where = CondicionConsulta;
        motor.ConsultaSearch(NombreTabla, motor.CmpsDevueltos, "", cb, where, sql, false, "");
        if (!motor.ValorDevuelto.empty()) {
            CampoClave = motor.ValorDevuelto;
            if (motor.Valores && !motor.Valores->empty()) CampoExtra = motor.Valores->front();
        } else {
            // Nothing chosen: both still hold column names at this point and must not pass for
            // values.
            CampoClave.clear();
            CampoExtra.clear();
        }
        return;
    }
    // Without a description the select list would begin with a comma; this makes it "select  *
    // ,CODIGO from ...". The caller's argument changes as well.
    if (Trim(CamposDescripcion).empty()) CamposDescripcion = " * ";
    const std::string sql =
        "select " + CamposDescripcion + "," + CampoClave + " from " + NombreTabla + " " + CondicionConsulta;
    motor.CampoDevuelto = CampoClave;
    std::string cb, where;
    // No list of further columns is passed on this path, so CampoExtra keeps the column name the
    // rule gave it.
    motor.ConsultaSearch(sql, nullptr, "", cb, where, "", false, "");
    CampoClave = motor.ValorDevuelto;
}

}  // namespace lookup
