/*
 * Turns a table name or a ready statement into the SELECT of a lookup, shows it in a list or tree
 * window and keeps what was chosen. ConsultaSearch gets the statement from ArmaSentencia, which
 * uses a given SELECT, the definition file or, failing those, Fallback. Callers share one engine
 * through gConsultas: they set CampoDevuelto and Checks before the call and read ValorDevuelto,
 * Valores and Cantidades after it. Those settings last for one lookup, as ConsultaSearch resets
 * them on its normal ways out.
 */
#include "lookup/lookup_engine.h"

#include <cmath>
#include <functional>
#include <memory>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "platform/suite/numbers.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "platform/vb/resume.h"

namespace lookup {

using namespace platform::text;
namespace ui = platform::ui;

namespace {

// A step whose failure is skipped.
ado::Value NivelStock(const std::string& clave) {
    const std::string v = session::Cfg(clave);
    // An unset level counts as 0; any other setting is passed on as text.
    if (v.empty()) return ado::Value(0);
    return ado::Value(v);
}

void AvisoNombre(const std::string& consulta, const std::string& nombre) {
    ui::MsgBox("La consulta " + consulta + " nombra \"" + nombre +
                   "\", que no es un nombre de tabla o de campo valido. No se realiza la consulta.",
               ui::vbExclamation, "Aviso al operador");
}

std::string SinComaInicialNiFinal(std::string s) {
    // Takes one comma from each end: ",A,B," gives "A,B". The second emptiness test is needed
    // because a lone "," is already gone by then.
    if (!s.empty() && s.front() == ',') s.erase(0, 1);
    if (!s.empty() && s.back() == ',') s.pop_back();
    return s;
}

}  // namespace

Lib_ClsCons3& gConsultas() {
    // Made on the first call and never deleted, so no destructor runs at program exit and the
    // reference stays valid throughout.
    static auto* instancia = new Lib_ClsCons3();  // lives until the program ends
    return *instancia;
}

long LimiteFilasConsulta() {
    // A setting that cannot be read leaves 0, which ends up as 1000 just like an unset one.
    // Fractions are rounded, so 250.4 gives 250.
    double n = 0;
    vb::ResumeNext([&] { n = platform::suite::LecturaNumerica(session::Cfg("TopConsArt")); });
    const long r = static_cast<long>(std::nearbyint(n));
    return r == 0 ? 1000 : r;
}

Lib_ClsCons3::Lib_ClsCons3() {
    // Each setting has its own guard, so one that fails keeps its member's initial value and the
    // rest are still read. The shared engine reads them once, when it is created.
    vb::ResumeNext([&] { MuestraStock = session::Cfg("MostrarStockenConsultas"); });
    vb::ResumeNext([&] { StkNivel1 = NivelStock("Stk_Nivel1"); });
    vb::ResumeNext([&] { StkNivel2 = NivelStock("Stk_Nivel2"); });
    vb::ResumeNext([&] { StkNivel3 = NivelStock("Stk_Nivel3"); });
    vb::ResumeNext([&] { StkNivel4 = NivelStock("Stk_Nivel4"); });
    vb::ResumeNext([&] { gUsaConsultaLike = session::CfgSi("UsaConsultaLike"); });
}

std::optional<std::string> Lib_ClsCons3::ArmaSentencia(const std::string& sql, std::string& CampoBusqueda,
                                                       std::string& Where, const std::string& SentenciaOpcional) {
    // Where is the caller's string and comes back changed: "Zona = 3" becomes " (Zona = 3) ". One
    // that already starts with a bracket is left alone.
    if (Trim(Where).size() > 1 && Where.rfind('(', 0) != 0) Where = " (" + Where + ") ";
    const long n = LimiteFilasConsulta();
    const std::string top = "SELECT TOP " + std::to_string(n) + " ";

    if (IContains(sql, "SELECT")) {
        std::string sentencia = sql;
        // Article statements are pointed at the view VT_MA_ARTICULOS, except those that use
        // Stk_Stock_UDKG, which keep the table.
        if (IContains(sentencia, "Quendaril") && !IContains(sentencia, "Stk_Stock_UDKG"))
            sentencia = IReplace(sentencia, "Quendaril", "VT_MA_ARTICULOS");
        if (!Trim(Where).empty()) {
            if (!IContains(Where, "WHERE")) Where = " WHERE " + Where;
            // The condition goes at the very end, so a statement passed together with a Where must
            // not already have its ORDER BY.
            sentencia += Where;
        }
        return sentencia;
    }

    const std::string nombre = Trim(sql);
    if (!database::lookups::EsNombreSQL(nombre)) {
        AvisoNombre("de " + nombre, nombre);
        return std::nullopt;
    }
    if (!gUsarMascarasConsultas || !session::ExisteArchivo(RutaSinCaso(gRutaMascaraConsultas)))
        return Fallback(nombre, CampoBusqueda, Where, SentenciaOpcional, n);

    std::optional<RegMascaraConsulta> registro;
    // A failed read of the file counts as a table without a definition, and both go to Fallback.
    vb::ResumeNext([&] { registro = BuscaMascara(gRutaMascaraConsultas, nombre); });
    if (!registro) return Fallback(nombre, CampoBusqueda, Where, SentenciaOpcional, n);

    std::string tabla = LimpiaCampoMascara(registro->Tabla);
    // The definition separates its columns with "|": "|Nombre|Zona|" becomes ",Nombre,Zona," and
    // then "Nombre,Zona".
    std::string columnas = SinComaInicialNiFinal(Trim(IReplace(registro->Campos, "|", ",")));
    if (columnas.empty()) columnas = "*";
    const std::string consulta = Trim(registro->Nombre);
    if (!database::lookups::EsNombreSQL(tabla)) {
        AvisoNombre(consulta, tabla);
        return std::nullopt;
    }
    if (columnas != "*") {
        size_t desde = 0;
        for (;;) {
            const size_t coma = columnas.find(',', desde);
            const std::string columna = Trim(columnas.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
            if (!database::lookups::EsNombreSQL(columna)) {
                AvisoNombre(consulta, columna);
                return std::nullopt;
            }
            // Tested after the name check, so the last column, which has no comma behind it, is
            // checked too.
            if (coma == std::string::npos) break;
            desde = coma + 1;
        }
    }

    // Without a search field the first column takes its place. That needs at least two columns: a
    // single one, or "*", has no comma and ends the lookup with the message.
    if (CampoBusqueda.empty()) {
        const size_t coma = columnas.find(',');
        if (coma == std::string::npos) {
            ui::MsgBox("Debe configurar la consulta para esta tabla", ui::vbInformation, "Aviso al operador");
            return std::nullopt;
        }
        CampoBusqueda = columnas.substr(0, coma);
    }
    std::string condicion = LimpiaCampoMascara(registro->Condicion);
    // The definition's own condition wins here; the caller's Where is used only when the
    // definition has none, and the two are not joined.
    if (condicion.empty() && !Trim(Where).empty()) condicion = Where;
    if (IEquals(tabla, "VT_PROVEEDORES") || IEquals(tabla, "VT_CLIENTES")) {
        // The default filters apply only when neither the definition nor the caller gave a
        // condition.
        if (Trim(condicion).empty()) condicion = "Dada_De_Baja = 0";
    } else if (IEquals(tabla, "Quendaril")) {
        tabla = "VT_MA_ARTICULOS";
        if (Trim(condicion).empty()) condicion = "SUSPENDIDO = 0";
    }
    std::string sentencia = top + columnas + " FROM " + tabla;
    sentencia += CampoBusqueda.empty() ? " with(nolock) " : "  with(nolock) ";
    if (!Trim(condicion).empty()) sentencia += " WHERE " + condicion;
    if (!CampoBusqueda.empty()) sentencia += " ORDER BY " + CampoBusqueda;
    return sentencia;
}

std::string Lib_ClsCons3::Fallback(const std::string& nombre, std::string& CampoBusqueda, const std::string& Where,
                                   const std::string& SentenciaOpcional, long n) {
    // A statement supplied by the caller is returned untouched, without row limit, condition or
    // ordering.
    if (!SentenciaOpcional.empty()) return SentenciaOpcional;
    struct Fija {
        const char* tabla;
        const char* columnas;
        const char* busqueda;
    };
    // The column lists end in a comma, like the ones built below, because the last character is
    // removed before use.
    static const Fija kFijas[] = {
        {"V_TA_Unidad", "Descripcion,IdUnidad,", "IdUnidad"},
        {"V_TA_DEPOSITO", "Descripcion,Unidad,IdDeposito,", "IdDeposito"},
        {"V_TA_STATUS", "Descripcion,Tipo,CodigoEstado,", "CodigoEstado"},
    };
    std::string lista;
    bool fija = false;
    for (const auto& f : kFijas) {
        if (IEquals(nombre, f.tabla)) {
            lista = f.columnas;
            CampoBusqueda = f.busqueda;
            fija = true;
        }
    }
    if (!fija) {
        // One row is read just to learn the column names. If that fails, whatever was gathered so
        // far is used, and an empty list becomes "*".
        vb::ResumeNext([&] {
            auto& db = database::gDBPrincipal();
            ado::Recordset rs;
            db.AbrirRecordset("select top 1 * from " + nombre, rs, std::nullopt, 0, 1);
            if (rs.State() != ado::adStateOpen) return;
            const bool conId = IEquals(nombre, "v_mv_mutuales") || IEquals(nombre, "V_MV_TROPA_STOCK");
            const ado::Fields campos = rs.GetFields();
            for (long i = 0; i < campos.Count(); ++i) {
                const std::string campo = campos[i].Name();
                if (IEquals(campo, "ID") || IEquals(campo, "FECHAHORA_MODIFICACION") ||
                    IEquals(campo, "FECHAHORA_GRABACION")) {
                    // For tables other than these two, the ID and the timestamp columns are left
                    // out of the list.
                    if (!conId) continue;
                    lista = campo + "," + lista;
                    CampoBusqueda = campo;
                } else if (IEquals(campo, "DESCRIPCION") || IEquals(campo, "NOMBRE") || IEquals(campo, "DETALLE")) {
                    // Columns are put in front, so the list runs in reverse, and a descriptive
                    // column becomes the search field. Codigo, Descripcion, Zona give
                    // "Zona,Descripcion,Codigo," and a search by Descripcion.
                    lista = campo + "," + lista;
                    CampoBusqueda = campo;
                } else {
                    // The first column kept serves as the search field until a descriptive one
                    // replaces it.
                    if (lista.empty()) CampoBusqueda = campo;
                    lista = campo + "," + lista;
                }
            }
            db.CierraRecordset(rs);
        });
    }
    if (Trim(lista).empty()) lista = " * ";
    else lista.pop_back();
    const std::string filtro = " " + Where;
    std::string sentencia = "SELECT TOP " + std::to_string(n) + " " + lista + " FROM " + nombre;
    if (!Trim(filtro).empty()) sentencia += " WHERE ";
    sentencia += filtro;
    // An ORDER BY without a column is no statement: left out when nothing names one.
    if (!Trim(CampoBusqueda).empty()) sentencia += " ORDER BY " + CampoBusqueda;
    return sentencia;
}

void Lib_ClsCons3::ConsultaSearch(std::string sql, const RefColeccion& lista, const std::string& Clave,
                                  std::string& CampoBusqueda, std::string& Where, const std::string& SentenciaOpcional,
                                  bool TreeView, const std::string& ValoresDefault) {
    std::optional<std::string> sentencia;
    try {
        sentencia = ArmaSentencia(sql, CampoBusqueda, Where, SentenciaOpcional);
    } catch (...) {
        // Comes first so that an exception it rethrows is not mistaken for a failed statement;
        // after the others the text received is used as it is.
        vb::RethrowIfUnwind();
        sentencia = sql;
    }
    if (!sentencia) {
        // Nothing was looked up: no value of an earlier lookup stays behind.
        ValorDevuelto.clear();
        Valores = std::make_shared<Coleccion>();
        Checks = false;
        CampoDevuelto.clear();
        if (lista) lista->clear();
        return;
    }
    // The window loaded and shown; what was chosen taken back (`recoge` takes
    // what only one kind of window gives), the call's returned field and list
    // emptied for the next lookup.
    auto muestra = [&](auto& ventana, const char* nombre, auto recoge) {
        // A failure while loading is skipped, and the window is shown all the same.
        vb::ResumeNext([&] { ventana.Form_Load(); });
        ui::ShowModal(ventana, nombre);
        Checks = false;
        // Results are copied after the modal window closes and before Form_Unload runs.
        Valores = ventana.Valores;
        ValorDevuelto = ventana.ValorDevuelto;
        recoge();
        CampoDevuelto.clear();
        // Empties the caller's collection itself, so the field names must be added again before
        // each lookup.
        if (lista) lista->clear();
        vb::ResumeNext([&] { ventana.Form_Unload(); });
    };
    if (TreeView) {
        auto arbol = std::make_unique<Lib_FrmCons3Tree>();
        arbol->sql = *sentencia;
        arbol->CampoDevuelto = CampoDevuelto;
        arbol->CheckBoxes = Checks;
        arbol->CmpsDevueltos = lista;
        muestra(*arbol, "Lib_FrmCons3Tree", [] {});
        return;
    }

    auto frm = std::make_unique<Lib_FrmCons3>();
    frm->StkNivel1 = StkNivel1;
    frm->StkNivel2 = StkNivel2;
    frm->StkNivel3 = StkNivel3;
    frm->StkNivel4 = StkNivel4;
    frm->MuestraStock = MuestraStock;
    frm->CfgUsaConsultaLIKE = gUsaConsultaLike;
    // Set only when the statement brings no ordering of its own.
    frm->OrdenarPorLwv = !IContains(*sentencia, "ORDER BY");
    frm->FiltroInicial = Clave;
    frm->CampoBusqueda = CampoBusqueda;
    // Taken from the main database the first time and kept for later lookups.
    if (gConnString.empty()) gConnString = database::gDBPrincipal().gConnString;
    frm->sql = *sentencia;
    frm->gConnString = gConnString;
    frm->CampoDevuelto = CampoDevuelto;
    frm->CheckBoxes = Checks;
    frm->UsaCantidades = UsaCantidades;
    frm->ValoresDefault = ValoresDefault;
    // Cleared before the window opens, so an earlier lookup's values are not left if showing it
    // throws.
    Valores = nullptr;
    Cantidades = nullptr;
    frm->CmpsDevueltos = lista;
    frm->Valores = nullptr;
    frm->Cantidades = nullptr;
    muestra(*frm, "Lib_FrmCons3", [&] {
        Cantidades = frm->Cantidades;
        frm->CampoDevuelto.clear();
    });
}

std::string ValoresDefaultDe(const std::vector<std::string>& valores) {
    std::string r;
    for (const std::string& v : valores)
        if (!Trim(v).empty()) r += "|" + Trim(v);
    return r.empty() ? r : r + "|";
}

}  // namespace lookup
