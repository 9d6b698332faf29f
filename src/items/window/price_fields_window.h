// An item window's price block seen as CamposPrecios, and the price settings
// the window holds, for the window-free price routines.
#pragma once

#include <functional>

class QWidget;

#include "items/forms/price_fields.h"
#include "items/window/price_block.h"

namespace items::ventana {

class FrmArticulosBase;
class FrmMA_Articulos;

// The fields of a window by the column they are bound to.
class CamposVentana : public CamposPrecios {
public:
    // Written values stay as any typed one; no stored amounts.
    explicit CamposVentana(FrmArticulosBase& ventana) : ventana_(ventana) {}
    // The standard window's: a value written here is one the window derived,
    // and the field counts as accepted; the loaded article's amounts are the
    // stored ones.
    explicit CamposVentana(FrmMA_Articulos& ventana);
    std::string Texto(const std::string& columna) const override;
    void FijaTexto(const std::string& columna, const std::string& texto) override;
    // Not accepted: the field is checked again when it is left.
    void RestauraTexto(const std::string& columna, const std::string& texto) override;
    bool Exento() const override;
    std::optional<ado::Currency> ImporteGuardado(const std::string& columna) const override;

private:
    FrmArticulosBase& ventana_;
    std::function<void(QWidget*)> acepta_;
    std::function<std::optional<ado::Currency>(const std::string&)> guardado_;
};

// The price settings a window holds: its sale and supplier-list classes,
// class 2 with VAT and the article decimals, over `Leidos` (the rest of what
// it read).
AjustesPrecios AjustesVentana(const FrmArticulosBase& ventana, AjustesPrecios Leidos);
// The standard window's, as it read them when it opened or was cleared;
// "PIVA" read now.
AjustesPrecios AjustesVentana(const FrmMA_Articulos& ventana);

}  // namespace items::ventana
