// What the components tab needs of the item window it stands on: both item
// windows implement it. Apart from the tab, so that a window's header names
// the interface without the tab's controls.
#pragma once

#include <string>

class QWidget;

namespace items::componentes {

// What the tab needs of the window it stands on; both item windows implement it.
class VentanaInsumos {
public:
    virtual ~VentanaInsumos() = default;
    // The window's field check (CampoValida) on a control, and its error flag after it.
    virtual void ValidaCampo(QWidget* control) = 0;
    virtual bool ErrorDeValidacion() const = 0;
    // The same check for a control the user is leaving: the window does not
    // move the focus itself. True when the value was refused.
    virtual bool ValidaAlSalir(QWidget* control) = 0;
    // The window's current field (the one its F-key lookup works on).
    virtual void PonCampoActual(QWidget* control) = 0;
    // The side bar's lookup command enabled or not.
    virtual void HabilitaConsulta(bool habilitada) = 0;
    // The window's key preview; a code set to 0 swallows the key.
    virtual void VistaPreviaTecla(int& KeyCode, int Shift) = 0;
    // The field bound to a column (letter case ignored); null when none.
    virtual QWidget* CampoEnlazado(const std::string& columna) const = 0;
    // The text of the window's code field.
    virtual std::string CodigoArticulo() const = 0;
    // The article decimals ("CantidadDecimalesArticulos").
    virtual long DecimalesArticulo() const = 0;
    // The supplier-list price class ("ClasePrecioListaProv", "1" when empty).
    virtual std::string ClaseListaProveedor() const = 0;
};

}  // namespace items::componentes
