// The save of the variant grid's rows without a window: their statements,
// the check that the stored variants still hold what the window read, and
// both run in one transaction of the main connection.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "items/variants/variant_save.h"

namespace items::variantes {

// A variant as the window last read it: the columns a save writes (in the
// order of kColumnasEscritas) and the grid row it gave (its procedence the
// stored one); not `guardada` for a code the window found unstored.
struct VarianteLeida {
    bool guardada = false;
    std::array<std::string, 9> valores;
    FilaVariante fila;
};
// By ClaveVariante of the code.
using VariantesLeidas = std::map<std::string, VarianteLeida>;

// The first of the keys whose stored variant no longer holds what the window
// read (or is gone, or was stored meanwhile), told in `Motivo`; empty when
// none. Keys the window did not read are not checked. Read with update locks;
// a read the database refuses fails with its first error.
std::string VarianteCambiada(const VariantesLeidas& Leidas, const std::vector<std::string>& Claves,
                             std::string& Motivo);

// A grid row of a save: its cells, its code (cut to 25; blank writes nothing)
// and the key its article is stored under; after a save that wrote, the key
// it is stored under then.
struct VarianteAGrabar {
    int fila = 0;
    FilaVariante celdas;
    std::string codigo, clave;
};

struct ResultadoGrabaVariantes {
    enum class Estado { SinFilas, SinPadre, Cambiada, Fallo, Grabada };
    Estado estado = Estado::SinFilas;
    std::string texto;      // why it stopped: the change found, or the first error
    bool escribio = false;  // some statement ran
};

// The rows written: a stored one only in the cells that differ from it as
// read, any other copying the parent's row (`CodigoPadre`, which must be
// stored then); in procedence mode tied to the parent through it, with
// `SentenciaWeb` after them when not empty. Every row with a code is checked
// against what the window read, written or not, inside the transaction: a
// change by another station writes nothing. `Avance` is told each row's code.
ResultadoGrabaVariantes GrabaVariantes(std::vector<VarianteAGrabar>& Filas, const VariantesLeidas& Leidas,
                                       const std::string& CodigoPadre, bool Procedencia,
                                       const std::string& SentenciaWeb,
                                       const std::function<void(const std::string&)>& Avance = {});

}  // namespace items::variantes
