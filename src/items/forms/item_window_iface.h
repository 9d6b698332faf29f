// What the dialogs of the item module read of an item window: the names of the
// eight price classes, a field's text by the column it is bound to, and the
// currency combo. Both item windows implement it through their common base.
#pragma once

#include <string>

namespace items {

class VentanaArticulos {
public:
    virtual ~VentanaArticulos() = default;
    // NOM_PCLASE1 to NOM_PCLASE8 (n from 1 to 8).
    virtual std::string NOM_PCLASE(int n) const = 0;
    // The text of the field of txtFields bound to `columna` (letter case
    // ignored); empty when no field is bound to it.
    virtual std::string TextoCampo(const std::string& columna) const = 0;
    // CmbMoneda: its text, its number of entries and the text of entry i (from 0).
    virtual std::string TextoMoneda() const = 0;
    virtual int CantidadMonedas() const = 0;
    virtual std::string TextoEntradaMoneda(int i) const = 0;
};

}  // namespace items
