// Company data of a business unit, and opening a table's row by one column.
#pragma once

#include <string>

#include "platform/ado/ado.h"

class QWidget;

namespace session {

// The fiscal identity a document of the unit carries. A unit with its own CUIT
// in v_ta_unidadNegocio takes its name and CUIT from there and the rest from
// its per-unit keys ("INICIO_ACTIVIDADES_UN_1" …); the company-wide keys fill
// every result still empty. Sets gCondicionIVATexto and gCondicionIVAEmpresa.
// Traps nothing: a failed lookup, or an IVA condition that is not a number,
// reaches the caller (gCondicionIVATexto is set by then).
void DatosEmpresaUnidad(const std::string& UnidadNegocio, std::string& RazonSocial, std::string& Cuit,
                        std::string& InicioActividades, std::string& IngresosBrutos, std::string& CondicionIVA,
                        std::string& PuntoDeVenta, std::string& Domicilio);

// Finds the row of Tabla whose Campo equals ValorBuscado (Tipodato: 8 text,
// 7 date, 3/4/5 number, other raw), or the rows of Condicion when it is not
// empty. With LRCS, that recordset is (re)opened on the rows and left open;
// without it, an own recordset is opened and closed. True when a row was found.
// Errors are shown in "Aviso al Operador" (retry, ignore, abort).
bool AbreRegistroPorCampo(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                          ado::Recordset* LRCS, const ado::Value& Tipodato, const std::string& Condicion,
                          bool SoloLectura);

// The colour step of the restore of a window's saved values: it does nothing.
void RecuperaColorDB(QWidget* Formulario, const std::string& OtrosParametros);

}  // namespace session
