// The configuration store: key/value rows of TA_CONFIGURACION in the main
// database (Cfg, CfgAux, GrabaDfg) and in the statistics database (CfgBV,
// GrabaCfgBV), with the whole-table cache that only the suite's sales programs
// use. Keys and groups are compared by the database without regard to case.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ado/value.h"
#include "platform/util/nested_hold.h"
#include "platform/util/text.h"

namespace session {

// Name of the configuration table; empty at program start, set at start-up by
// CfgMasUsadas. Cfg, CfgAux and the preload put "TA_CONFIGURACION" into it when
// it is blank.
extern std::string gTablaConfiguracion;

// The cache: cache key -> {VALOR, VALORAUX}. Null until CfgCacheCrear.
using CacheConfiguracion = std::unordered_map<std::string, std::array<std::string, 2>>;
extern std::unique_ptr<CacheConfiguracion> gCacheConfiguracion;
// True once a preload has finished.
extern bool gCacheConfiguracionCargada;

// The value of a key, ValorAux receiving its auxiliary value. A key without a
// row gives " " (one blank) and an empty ValorAux; "THEME" blank or missing
// gives "1". While the main connection is not open: "" and ValorAux untouched.
// A group other than "DATOS" (any case) restricts the search to that group.
// (Grupo has no default here, so that Cfg(key, text) always names a group.)
std::string Cfg(const std::string& Clave, std::string& ValorAux, const std::string& Grupo);
// The same, for callers that do not want the auxiliary value.
std::string Cfg(const std::string& Clave, const std::string& Grupo = "DATOS");

// A yes/no setting: true when its value is "SI", blanks around it and letter
// case aside (a padded char column gives "SI "; "si" counts). ValorSi reads a
// value taken some other way by the same rule. CfgNo and ValorNo: the value is
// "NO" by that rule, for a feature that is on unless the setting says "NO" (a
// missing key, one blank, is not "NO").
bool CfgSi(const std::string& Clave, const std::string& Grupo = "DATOS");
bool CfgNo(const std::string& Clave, const std::string& Grupo = "DATOS");
using platform::text::ValorNo;
using platform::text::ValorSi;

// The auxiliary value of the row of the key (and of the value, when Valor is
// not empty); " " when there is no such row.
std::string CfgAux(const std::string& Clave, const std::string& Valor);

// Writes a key (update, else insert): CLAVE trimmed and upper-cased, VALOR
// trimmed when Recortar, VALORAUX only when ValorAux is not empty. Borrar
// deletes an existing row. Reports nothing; drops the key from the cache.
void GrabaDfg(const std::string& Clave, const ado::Value& Valor, const std::string& ValorAux = {},
              bool PoliticaNegocio = false, const std::string& Grupo = "DATOS", bool Recortar = true,
              bool Borrar = false);

// Cfg and GrabaDfg on the statistics database (gDBAuxiliar), table
// TA_CONFIGURACION, by key alone, without the cache.
std::string CfgBV(const std::string& Clave, std::string& ValorAux);
void GrabaCfgBV(const std::string& Clave, const ado::Value& Valor, const std::string& ValorAux = {},
                bool PoliticaNegocio = false, const std::string& Grupo = "DATOS", bool Recortar = true);

// ---- The cache of the sales programs ----
// Loads the whole table (rows over 8000 bytes left out); again only when
// Forzar or not yet loaded. Does nothing outside the sales programs.
void CfgCachePrecargarConfiguracion(bool Forzar);
// True when the running program is one of the sales programs that use the cache.
bool UsaCacheConfiguracion();
// "TABLE|GROUP|KEY", each trimmed and upper-cased.
std::string ClaveCacheConfiguracion(const std::string& Clave, const std::string& Grupo);
void CfgCacheCrear();
bool CfgCacheLeer(const std::string& Clave, std::string& Valor, std::string& ValorAux, const std::string& Grupo);
void CfgCacheGuardar(const std::string& Clave, const std::string& Valor, const std::string& ValorAux,
                     const std::string& Grupo);
// A blank Clave empties the cache and marks it as not loaded.
void CfgCacheQuitar(const std::string& Clave, const std::string& Grupo);

// ---- Values held for one batch ----
// While an object of this class lives, Cfg answers a read of the main database
// that it already made (the same statement) from memory instead of asking the
// database again. For a batch that reads the same settings for each row it
// works on and writes none; GrabaDfg drops every held value all the same.
// Holds nest: the values go when the outermost one ends. A failed read is not
// held.
class ConfiguracionRetenida : platform::util::Retencion {
public:
    ConfiguracionRetenida();
};

// Puts the module back as it is at program start: no table name, no cache,
// no held values.
void ReiniciaConfiguracion();

}  // namespace session
