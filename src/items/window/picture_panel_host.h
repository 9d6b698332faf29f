// The standard item window's picture panel: the window as the panel's host.
#pragma once

class QWidget;

namespace items::imagenes {
class PanelImagen;
}

namespace items::ventana {

class FrmMA_Articulos;

// The panel of the standard variant over the window, a child of `padre`.
imagenes::PanelImagen* CreaPanelImagen(FrmMA_Articulos& Ventana, QWidget* padre);

}  // namespace items::ventana
