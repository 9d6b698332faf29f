// The window's price block seen as CamposPrecios, and the price settings the
// window holds, for the window-free price routines.
#pragma once

#include "items/window/frm_ma_articulos.h"
#include "items/window/price_block.h"
#include "items/window/price_fields.h"

namespace items::ventana {

// The fields of the window by the column they are bound to. A value written
// here is one the window derived: the field counts as accepted.
class CamposVentana : public CamposPrecios {
public:
    explicit CamposVentana(FrmMA_Articulos& ventana) : ventana_(ventana) {}
    std::string Texto(const std::string& columna) const override;
    void FijaTexto(const std::string& columna, const std::string& texto) override;
    // Not accepted: the field is checked again when it is left.
    void RestauraTexto(const std::string& columna, const std::string& texto) override;
    bool Exento() const override;
    std::optional<ado::Currency> ImporteGuardado(const std::string& columna) const override;

private:
    FrmMA_Articulos& ventana_;
};

// The price settings as the window read them when it opened or was cleared;
// "PIVA" read now.
AjustesPrecios AjustesVentana(const FrmMA_Articulos& ventana);

}  // namespace items::ventana
