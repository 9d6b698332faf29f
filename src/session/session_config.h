// Configuration values of the session: read once at start-up by CfgMasUsadas
// from TA_CONFIGURACION and the user's row of TA_USUARIOS, and only read
// afterwards. Before the load they hold False, 0 or an empty text (the two
// colours excepted, which the start-up sets first).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ado/value.h"

namespace session {

// Colours as the suite stores them: red in the low byte, blue in the high one.
constexpr int32_t kColorCeleste = 16774118;  // RGB(230, 243, 255), light blue
constexpr int32_t kColorCrema = 15072511;    // RGB(255, 252, 229), cream
constexpr int32_t kColorCyan = 16776960;     // RGB(0, 255, 255)
constexpr int32_t kColorBlanco = 16777215;
constexpr int32_t kColorNegro = 0;

// In the order of loading.
extern bool gMostrarStockEnConsultas;    // "MostrarStockenConsultas" is SI
extern std::string gTituloClientes;      // "TituloClientes", trimmed
extern std::string gTituloProveedores;   // "TituloProveedores", trimmed
extern std::string gArchivoDocTareas;    // program folder + "BVDOCTareas.bvo"
extern bool gExigeClaveConsultaLike;     // "EXIGECLAVECONSULTALIKEARTICULOS" is SI
extern bool gUsaConsultaLike;            // "UsaConsultaLike" is SI
extern std::string gCantidadDecimales;   // "CantidadDecimales" as read (sales programs: "CantidadDecimalesVentas" when > 0)
extern bool gUsaMultiplesMonedas;        // "UsaMultilesMonedas" is SI
extern bool gUsaFacturaProforma;         // "UsaFacturaProforma" is SI, then the user's verproforma
extern bool gUsaCCosto;                  // "USACCOSTO" is SI
extern bool gUsaStockUDKG;               // "USA_STK_STOCK_UDKG" is SI
extern std::string gUnidadNegocio;       // TA_USUARIOS.UNegocio; "   1" when empty
extern std::string gClasePrecioUsuario;  // TA_USUARIOS.CLASEPUSA trimmed, without ","
extern std::string gUnidadMedidaM3;      // "UNIDADDEMEDIDA_M3", trimmed
extern std::string gUnidadMedidaBL;      // "UNIDADDEMEDIDA_BL", trimmed
extern std::string gUnidadMedidaKG;      // "UNIDADDEMEDIDA_KG", trimmed
extern int16_t gPeriodo;                 // "PERIODO", number
extern bool gRazonSocialPorUnidad;       // "RazonSocialPorUneg" trimmed is SI
extern bool gValidaCodigoBarra;          // "VALIDACODIGOBARRA" trimmed is SI
extern int32_t gColorFondo;              // "CFondo", with the colour repair
extern int32_t gColorLetra;              // "CLetra"
extern bool gModuloOrdenDeTrabajo;       // "ModuloOrdenDeTrabajo" not NO
extern bool gVModificaCPrecio;           // "V_ModificaCPrecio" not blank, not NO
extern bool gCModificaCPrecio;           // "C_ModificaCPrecio" not blank, not NO
extern bool gMaderera;                   // "MADERERA" not blank, not NO
extern std::string gMadTiras;            // "MAD_TIRAS" … "MAD_ML_M2", trimmed
extern std::string gMadP2;
extern std::string gMadML;
extern std::string gMadM2;
extern std::string gMadHojas;
extern std::string gMadMLP2;
extern std::string gMadM2P2;
extern std::string gMadMLM2;
extern std::string gCuentaCtroDist;      // "CuentaCtroDist", trimmed
extern ado::Currency gMaxDto;            // "MaxDto", currency of the trimmed value
extern ado::Currency gMaxDtoProforma;    // "MaxDtoProforma", likewise
extern bool gPideClaveStockNeg;          // "PideClave_StockNeg" not blank, not NO
extern bool gPideClaveMarkUpBase;        // "PideClave_MarkUpBase" not blank, not NO
extern bool gPideClaveLimiteCredito;     // "PideClave_LimiteCredito" not blank, not NO
extern bool gBloqueoActivo;              // "SS_BloqueoActivo" is SI
extern bool gUtilizarFechaDia;           // "UTILIZARFECHADIA" is SI
extern bool gLoteAutomaticoIngreso;      // "AsignacionAutomaticaDeLoteING" is SI
extern bool gLoteAutomaticoIngresoOP;    // "AsignacionAutomaticaDeLoteINGOP" is SI
extern int16_t gCondicionIVAEmpresa;     // the company's IVA condition; 1 when 0
extern std::string gCondicionIVATexto;   // the IVA condition as DatosEmpresaUnidad found it
extern std::string gTopDefault;          // "Top_Default" as read; "1000" when blank
// gConfidencialidad ("SS_CONFIDENCIALIDAD" is SI) lives in database/session_values.h.

// Loads every value above. RutaPrograma: the program folder with its trailing
// separator. Failures of its own are skipped; the value keeps its content.
void CfgMasUsadas(const std::string& RutaPrograma);

// True when Tasa equals one of the configured IVA rates ("PIVA", "PIVAREC",
// "PIVADIF", "PIVADIF1", "PIVADIF2"). Traps nothing.
bool EsAlicuotaIVA(float Tasa);

// True when the running program is one of the sales programs that read
// "CantidadDecimalesVentas".
bool EsProgramaDeVentas();

// Puts every value above back to False, 0 or an empty text.
void ReiniciaValoresSesion();

}  // namespace session
