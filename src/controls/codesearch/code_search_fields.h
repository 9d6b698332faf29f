// Rt_BusquedaCodigo: ties the code-search box to a window's code fields. On
// every key-up in a field, ConfigurarBusquedaCodigo prepares the box for the
// table the field's Tag names, places it over the field, sizes and shows it,
// or searches again when it is already open. sp_Cfg reads one configuration
// value through the stored procedure sp1_getCfg.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

class QLineEdit;

namespace ado {
class Connection;
}
namespace vb {
struct ErrObject;
}

namespace controls::codesearch {

class BusquedaCodigo;

// Tags that never open the box.
bool TagSinBusqueda(const std::string& tag);
// Key-up codes that open or refresh the box.
bool TeclaAbreBusqueda(int keyCode);
// Width of the box over a field (twips).
double AnchoBusqueda(double anchoCampo, const std::string& tag);

// `modo` "0": the field's place in the form's coordinates; "1": the field's own
// Left and Top; other: 0, 0. The box's top lies 20 twips above the field's.
void ConfigurarBusquedaCodigo(BusquedaCodigo& busqueda, QLineEdit& campo, int& keyCode, const std::string& modo);

// The value of the configuration key Campo through sp1_getCfg on `conexion`
// (" " and an empty ValorAux when there is no row; Null reads as ""). For a
// key of `Respaldos` an empty value takes ValorAux. A failing step goes to
// `Error`: its answer ignore goes on with the next step, any other ends the
// read and gives "".
std::string sp_Cfg(ado::Connection& conexion, const std::string& Campo, std::string& ValorAux,
                   std::initializer_list<const char*> Respaldos, const std::function<int(const vb::ErrObject&)>& Error);
// On the main connection, errors to the error reporter.
std::string sp_Cfg(const std::string& Campo, std::string& ValorAux);

}  // namespace controls::codesearch
