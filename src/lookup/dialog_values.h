// The public values the lookup engine hands to a lookup dialog (list or tree)
// before it shows it, and reads back after it hides.
#pragma once

#include <string>

#include "lookup/lookup_engine.h"

namespace lookup {

struct ValoresDialogoConsulta {
    std::string sql;
    std::string CampoDevuelto;
    RefColeccion CmpsDevueltos;
    bool CheckBoxes = false;
    std::string gConnString;
    std::string ValorDevuelto;
    std::string FiltroInicial;
    std::string CampoBusqueda;
    bool OrdenarPorLwv = false;
    RefColeccion Valores;
    RefColeccion Cantidades;
    bool UsaCantidades = false;
};

}  // namespace lookup
