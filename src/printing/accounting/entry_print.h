// Printing the accounting entries of one voucher (or one entry of a period)
// through the report engine.
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace printing {

// The selection formula over MV_ASIENTOS: with Periodo 0 or empty, the voucher
// (TC, SUCURSAL, NUMERO, LETRA, trimmed and quoted); otherwise the period
// first, the voucher, then MES_OPERATIVO (as passed, unquoted) and
// NUMERO ASIENTO (trimmed, unquoted).
std::string FormulaSeleccionAsiento(const std::string& TipoComprobante, const std::string& Sucursal,
                                    const std::string& Numero, const std::string& Letra,
                                    const std::string& MesOperativo, const std::string& NumeroAsiento,
                                    const ado::Value& Periodo);

// Prints through gMotorReportes(): layout AsientoCCosto (sub-report
// AsientoSueldosCC) with the cost-centre flag, else Asientos_80mm with the 80
// mm flag, else Asientos; to the screen or to the printer; company name from
// the configuration "NOMBRE" (apostrophes doubled inside the formula) and the
// connection text session::gCadenaODBC. Traps no error.
void ImprimeAsiento(const std::string& TipoComprobante, const std::string& Sucursal, const std::string& Numero,
                    const std::string& Letra, const std::string& MesOperativo, const std::string& NumeroAsiento,
                    const ado::Value& Periodo, bool CentroCosto, bool Pantalla, bool Formato80mm);

}  // namespace printing
