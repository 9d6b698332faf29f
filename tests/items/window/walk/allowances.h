// What a save of an article writes whatever the clerk did, one entry per
// table and column with the rule that allows it: the only changes an
// unedited save may make, each on the saved article's own rows.
#pragma once

#include <string>
#include <vector>

#include "items/window/clerk_photo.h"

namespace itemstest::paseo {

struct Permiso {
    std::string tabla;
    std::string columna;  // "+": a row added
    std::string regla;    // why the save may write it
};

// Every entry of the table.
const std::vector<Permiso>& Permisos();

// What the allowances need of the station and of the saved article.
struct ArticuloGrabado {
    std::string codigo;     // trimmed
    std::string unidad;     // its base unit as stored after the save, trimmed
    std::string proveedor;  // its supplier's account as stored after the save, trimmed
    std::string cuentaVenta, cuentaCompra;  // the configured default accounts
};

// The entry that allows the change `c`, made by a save of `a`; null when
// none does (a change of another article's rows is never allowed).
const Permiso* PermisoDe(const clerk::Cambio& c, const ArticuloGrabado& a);

// The window's saved values of its controls (per user, no article's data):
// written by any action that closes a lookup or a dialog.
bool EsValorGuardadoDeVentana(const clerk::Cambio& c);

}  // namespace itemstest::paseo
