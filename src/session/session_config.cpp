/*
 * Fills the session's global settings from the configuration keys and the logged-in user's row,
 * and can put them back to their empty state. CfgMasUsadas drives the load through a chain of
 * helpers whose order matters, because later ones use or replace what earlier ones stored. Nearly
 * every value is set in its own resume-next step, so one bad key does not stop the rest. The IVA
 * rate check stands apart: it reads its keys again at each call and uses none of these globals.
 */
#include "session/session_config.h"

#include <cmath>
#include <limits>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/vb/conversions.h"
#include "platform/vb/resume.h"
#include "session/company.h"
#include "session/config_store.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;

// These starting values are also the fallback: a load step that fails leaves its variable
// untouched. On a second load without ReiniciaValoresSesion in between, that means the value of
// the earlier load stays.
bool gMostrarStockEnConsultas = false;
std::string gTituloClientes;
std::string gTituloProveedores;
std::string gArchivoDocTareas;
bool gExigeClaveConsultaLike = false;
bool gUsaConsultaLike = false;
std::string gCantidadDecimales;
bool gUsaMultiplesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaCCosto = false;
bool gUsaStockUDKG = false;
std::string gUnidadNegocio;
std::string gClasePrecioUsuario;
std::string gUnidadMedidaM3;
std::string gUnidadMedidaBL;
std::string gUnidadMedidaKG;
int16_t gPeriodo = 0;
bool gRazonSocialPorUnidad = false;
bool gValidaCodigoBarra = false;
int32_t gColorFondo = 0;
int32_t gColorLetra = 0;
bool gModuloOrdenDeTrabajo = false;
bool gVModificaCPrecio = false;
bool gCModificaCPrecio = false;
bool gMaderera = false;
std::string gMadTiras;
std::string gMadP2;
std::string gMadML;
std::string gMadM2;
std::string gMadHojas;
std::string gMadMLP2;
std::string gMadM2P2;
std::string gMadMLM2;
std::string gCuentaCtroDist;
ado::Currency gMaxDto;
ado::Currency gMaxDtoProforma;
bool gPideClaveStockNeg = false;
bool gPideClaveMarkUpBase = false;
bool gPideClaveLimiteCredito = false;
bool gBloqueoActivo = false;
bool gUtilizarFechaDia = false;
bool gLoteAutomaticoIngreso = false;
bool gLoteAutomaticoIngresoOP = false;
int16_t gCondicionIVAEmpresa = 0;
std::string gCondicionIVATexto;
std::string gTopDefault;

namespace {

// ---- The derivation rules of the loaded values ----

std::string Leer(const std::string& clave) { return Cfg(clave, "DATOS"); }


// "not blank, not NO": the blank test on a first reading, the "NO" test on a
// second one.
bool NoBlancoNoNo(const std::string& clave) {
    // The blank test is needed because CfgNo alone lets a blank key through as "not NO", which is
    // what NoEsNo relies on. Here a blank gives False, and a text other than NO gives True even
    // when it is not SI.
    if (Trim(Leer(clave)).empty()) return false;
    return !CfgNo(clave, "DATOS");
}

// "not NO": a missing key gives True.
bool NoEsNo(const std::string& clave) { return !CfgNo(clave, "DATOS"); }


// "number": the leading number of the text, rounded to a whole number.
int16_t Numero(const std::string& clave) { return vb::CInt(platform::suite::LecturaNumerica(Leer(clave))); }

// A colour: the currency of the value, as a whole 32-bit number.
int32_t Color(const std::string& clave) {
    ado::Value v(platform::suite::gUtilGeneral().ConvierteMoneda(Leer(clave)));
    int64_t n = v.ToInt();
    // The range is checked on 64 bits, before the narrowing. 3000000000 is above 2147483647, so it
    // raises an overflow instead of wrapping to a negative colour; in CfgColores the step then
    // fails and the colour keeps its former content.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw vb::Error(vb::err::kOverflow, "Overflow");
    return static_cast<int32_t>(n);
}

}  // namespace

// Compares the whole executable name with each entry, so a variant with a prefix or suffix needs
// an entry of its own. The result decides whether CfgPrimerasClaves looks at the sales decimals
// key.
bool EsProgramaDeVentas() {
    static const char* const kProgramas[] = {"Morlesca",  "FS_Morlesca", "FS_MorlescaH", "Gunvaldis", "GunvaldisH",
                                             "MorlescaPDV", "Tolvessa",  "Barnivet",     "Lobrecin",  "Yelmarosh"};
    const std::string& nombre = database::NombreEjecutable();
    for (const char* p : kProgramas)
        if (IEquals(nombre, p)) return true;
    return false;
}

namespace {

// The first keys.
void CfgPrimerasClaves(const std::string& RutaPrograma) {
    vb::RunStepsResumeNext({
        [&] { gMostrarStockEnConsultas = CfgSi("MostrarStockenConsultas"); },
        [&] { gTituloClientes = Trim(Leer("TituloClientes")); },
        [&] { gTituloProveedores = Trim(Leer("TituloProveedores")); },
        [&] { gArchivoDocTareas = RutaPrograma + "BVDOCTareas.bvo"; },
        [&] { gExigeClaveConsultaLike = CfgSi("EXIGECLAVECONSULTALIKEARTICULOS"); },
        [&] { gUsaConsultaLike = CfgSi("UsaConsultaLike"); },
        [&] { gCantidadDecimales = Leer("CantidadDecimales"); },
        [&] { database::gConfidencialidad() = CfgSi("SS_CONFIDENCIALIDAD"); },
        [&] {
            // Has to follow the general key, which it replaces. With "2" in the general key and
            // "4" in the sales key a sales program gets "4"; a sales key of "0" leaves "2". The
            // number serves only for the test, since the text is stored as read.
            if (EsProgramaDeVentas() && Numero("CantidadDecimalesVentas") > 0)
                gCantidadDecimales = Leer("CantidadDecimalesVentas");
        },
        [&] { gUsaMultiplesMonedas = CfgSi("UsaMultilesMonedas"); },
        [&] { gUsaFacturaProforma = CfgSi("UsaFacturaProforma"); },
        [&] { gUsaCCosto = CfgSi("USACCOSTO"); },
        [&] { gUsaStockUDKG = CfgSi("USA_STK_STOCK_UDKG"); },
    });
}

// The logged-in user's settings.
void CfgDelUsuario() {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    {
        ado::Recordset rs;
        // The user name must be known before the load, as it selects the row. With nolock the
        // query does not wait for writers and may see changes not yet committed.
        std::string sentencia = "Select * from ta_usuarios  with(nolock)  where Nombre = " +
                                db.SQLTexto(database::gUsuarioSistema());
        // Stays false when the open or the Eof test fails, so the field steps below do nothing and
        // the globals keep their content.
        bool hayFila = false;
        // verproforma is read only while gUsaFacturaProforma is already on, so the user's row can
        // turn proforma invoices off but never on. This is why CfgPrimerasClaves has to run first.
        vb::RunStepsResumeNext({
            [&] { db.AbrirRecordset(sentencia, rs, std::nullopt, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] { hayFila = !rs.Eof(); },
            [&] { if (hayFila) gUnidadNegocio = util.ValorNoNulo(rs("UNegocio")).AsText(); },
            [&] { if (hayFila && gUsaFacturaProforma) gUsaFacturaProforma = rs("verproforma").GetValue().ToBool(); },
            [&] {
                if (!hayFila) return;
                // "A,B" is stored as "AB".
                std::string clase = Trim(util.ValorNoNulo(rs("CLASEPUSA")).AsText());
                gClasePrecioUsuario = util.QuitaCaracteres(clase, ",");
            },
            [&] { db.CierraRecordset(rs); },
        });
        // Second chance to close the recordset if the closing step above failed. Errors of this
        // close are swallowed, except those that vb::RethrowIfUnwind passes on.
        try {
            if (!rs.IsNothing() && rs.State() != ado::adStateClosed) rs.Close();
        } catch (...) {
            vb::RethrowIfUnwind();
        }
    }
}

// Units and flags.
void CfgUnidadesYBanderas() {
    // A PERIODO that cannot be converted leaves gPeriodo as it was, and the two flags after it are
    // still read.
    vb::RunStepsResumeNext({
        [&] { gUnidadMedidaM3 = Trim(Leer("UNIDADDEMEDIDA_M3")); },
        [&] { gUnidadMedidaBL = Trim(Leer("UNIDADDEMEDIDA_BL")); },
        [&] { gUnidadMedidaKG = Trim(Leer("UNIDADDEMEDIDA_KG")); },
        [&] { gPeriodo = Numero("PERIODO"); },
        [&] { gRazonSocialPorUnidad = CfgSi("RazonSocialPorUneg"); },
        [&] { gValidaCodigoBarra = CfgSi("VALIDACODIGOBARRA"); },
    });
}

// Colours. Equal back and fore colours are repaired in the table; the
// fore colour read stays for this run.
void CfgColores() {
    // The order counts: equal colours are handled first, then cyan and 0 are replaced as
    // background. Those last two replacements change only the variable, not the table. A
    // background of 0 with a fore colour of 255 ends as kColorCrema.
    vb::RunStepsResumeNext({
        [&] { gColorFondo = Color("CFondo"); },
        [&] { gColorLetra = Color("CLetra"); },
        [&] {
            // If both are 255, the table gets kColorCeleste and 0, while this run works with
            // kColorCeleste and 255. The variable is set after the first write, so a failure there
            // leaves the background as read.
            if (gColorFondo != gColorLetra) return;
            GrabaDfg("CFondo", ado::Value(static_cast<long>(kColorCeleste)), "", false, "DATOS", true, false);
            gColorFondo = kColorCeleste;
            GrabaDfg("CLetra", ado::Value(0), "", false, "DATOS", true, false);
        },
        [&] { if (gColorFondo == kColorCyan) gColorFondo = kColorCeleste; },
        [&] { if (gColorFondo == 0) gColorFondo = kColorCrema; },
    });
}

// The rest of the keys.
void CfgRestoDeClaves() {
    // Missing keys do not all act alike: gModuloOrdenDeTrabajo goes through NoEsNo and is then on,
    // while the flags read with NoBlancoNoNo need a value to be on. gCondicionIVAEmpresa is
    // provisional here and is normally replaced by CfgCondicionIVAEmpresa.
    vb::RunStepsResumeNext({
        [&] { gModuloOrdenDeTrabajo = NoEsNo("ModuloOrdenDeTrabajo"); },
        [&] { gVModificaCPrecio = NoBlancoNoNo("V_ModificaCPrecio"); },
        [&] { gCModificaCPrecio = NoBlancoNoNo("C_ModificaCPrecio"); },
        [&] { gMaderera = NoBlancoNoNo("MADERERA"); },
        [&] { gMadTiras = Trim(Leer("MAD_TIRAS")); },
        [&] { gMadP2 = Trim(Leer("MAD_P2")); },
        [&] { gMadML = Trim(Leer("MAD_ML")); },
        [&] { gMadM2 = Trim(Leer("MAD_M2")); },
        [&] { gMadHojas = Trim(Leer("MAD_HOJAS")); },
        [&] { gMadMLP2 = Trim(Leer("MAD_ML_P2")); },
        [&] { gMadM2P2 = Trim(Leer("MAD_M2_P2")); },
        [&] { gMadMLM2 = Trim(Leer("MAD_ML_M2")); },
        [&] { gCuentaCtroDist = Trim(Leer("CuentaCtroDist")); },
        [&] { gMaxDto = platform::suite::gUtilGeneral().ConvierteMoneda(Trim(Leer("MaxDto"))); },
        [&] { gMaxDtoProforma = platform::suite::gUtilGeneral().ConvierteMoneda(Trim(Leer("MaxDtoProforma"))); },
        [&] { gPideClaveStockNeg = NoBlancoNoNo("PideClave_StockNeg"); },
        [&] { gPideClaveMarkUpBase = NoBlancoNoNo("PideClave_MarkUpBase"); },
        [&] { gPideClaveLimiteCredito = NoBlancoNoNo("PideClave_LimiteCredito"); },
        [&] { gBloqueoActivo = CfgSi("SS_BloqueoActivo"); },
        [&] { gUtilizarFechaDia = CfgSi("UTILIZARFECHADIA"); },
        [&] { gLoteAutomaticoIngreso = CfgSi("AsignacionAutomaticaDeLoteING"); },
        [&] { gLoteAutomaticoIngresoOP = CfgSi("AsignacionAutomaticaDeLoteINGOP"); },
        [&] { gCondicionIVAEmpresa = Numero("CONDIVAEMPRESA"); },
    });
}

// The company's IVA condition, from the data of the user's unit.
void CfgCondicionIVAEmpresa() {
    // Converts gCondicionIVATexto to the numeric condition. If the conversion fails, the number
    // read from CONDIVAEMPRESA stays; if the outcome is 0 by either way, it becomes 1.
    vb::RunStepsResumeNext({
        [&] {
            // These seven outputs are thrown away. The next step converts the global
            // gCondicionIVATexto, not the local condicion.
            std::string razon, cuit, inicio, ingresos, condicion, pdv, domicilio;
            DatosEmpresaUnidad(gUnidadNegocio, razon, cuit, inicio, ingresos, condicion, pdv, domicilio);
        },
        [&] { gCondicionIVAEmpresa = vb::CInt(static_cast<double>(ado::Value(gCondicionIVATexto).ToInt())); },
        [&] { if (gCondicionIVAEmpresa == 0) gCondicionIVAEmpresa = 1; },
    });
}

}  // namespace

// The table name is set before the preload and before the first key is read. Steps may fail
// without the caller being told, so a normal return does not prove that every value was loaded.
void CfgMasUsadas(const std::string& RutaPrograma) {
    // The table name and the cache of the sales programs.
    vb::RunStepsResumeNext({
        [&] { gTablaConfiguracion = "ta_configuracion"; },
        [&] { CfgCachePrecargarConfiguracion(true); },
    });
    CfgPrimerasClaves(RutaPrograma);
    // Comes after the first keys, whose proforma flag it narrows, and before the default unit,
    // which applies only if the user's row gave none.
    CfgDelUsuario();
    // The default business unit, right-aligned in four characters.
    if (gUnidadNegocio.empty()) gUnidadNegocio = "   1";
    CfgUnidadesYBanderas();
    CfgColores();
    CfgRestoDeClaves();
    // Runs last of the helpers: it needs the final gUnidadNegocio, and CfgRestoDeClaves would
    // otherwise overwrite its result with CONDIVAEMPRESA.
    CfgCondicionIVAEmpresa();
    // The default row limit of the queries.
    vb::RunStepsResumeNext({
        [&] {
            // Trimming serves only the blank test; a value with spaces around it is stored with
            // them.
            gTopDefault = Leer("Top_Default");
            if (Trim(gTopDefault).empty()) gTopDefault = "1000";
        },
    });
}

// The float 21.1f widens to a double that is off by less than a millionth, so a direct comparison
// with 21.1 would fail; as amounts both are 21.1000.
bool EsAlicuotaIVA(float Tasa) {
    // Compared as amounts of four decimals, so a rate stored as "10.5" equals 10.5f.
    const ado::Currency tasa = ado::Currency::FromDouble(static_cast<double>(Tasa));
    for (const char* clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"}) {
        // Stops at the first match. A Tasa of 0 also gives True as soon as one of the five keys
        // converts to zero.
        if (platform::suite::gUtilGeneral().ConvierteMoneda(Cfg(clave, "DATOS")) == tasa) return true;
    }
    return false;
}

// The list is kept by hand, so a new global needs a line here or its value survives the reset.
// gTablaConfiguracion and the preloaded configuration cache are not touched.
void ReiniciaValoresSesion() {
    gMostrarStockEnConsultas = false;
    gTituloClientes.clear();
    gTituloProveedores.clear();
    gArchivoDocTareas.clear();
    gExigeClaveConsultaLike = false;
    gUsaConsultaLike = false;
    gCantidadDecimales.clear();
    gUsaMultiplesMonedas = false;
    gUsaFacturaProforma = false;
    gUsaCCosto = false;
    gUsaStockUDKG = false;
    gUnidadNegocio.clear();
    gClasePrecioUsuario.clear();
    gUnidadMedidaM3.clear();
    gUnidadMedidaBL.clear();
    gUnidadMedidaKG.clear();
    gPeriodo = 0;
    gRazonSocialPorUnidad = false;
    gValidaCodigoBarra = false;
    gColorFondo = 0;
    gColorLetra = 0;
    gModuloOrdenDeTrabajo = false;
    gVModificaCPrecio = false;
    gCModificaCPrecio = false;
    gMaderera = false;
    gMadTiras.clear();
    gMadP2.clear();
    gMadML.clear();
    gMadM2.clear();
    gMadHojas.clear();
    gMadMLP2.clear();
    gMadM2P2.clear();
    gMadMLM2.clear();
    gCuentaCtroDist.clear();
    gMaxDto = {};
    gMaxDtoProforma = {};
    gPideClaveStockNeg = false;
    gPideClaveMarkUpBase = false;
    gPideClaveLimiteCredito = false;
    gBloqueoActivo = false;
    gUtilizarFechaDia = false;
    gLoteAutomaticoIngreso = false;
    gLoteAutomaticoIngresoOP = false;
    gCondicionIVAEmpresa = 0;
    gCondicionIVATexto.clear();
    gTopDefault.clear();
    // Defined in the database module but reset here, because CfgPrimerasClaves loads it with the
    // others.
    database::gConfidencialidad() = false;
}

}  // namespace session
