// The item windows' picture panel: the window as the panel's host.
#pragma once

class QWidget;

namespace items::imagenes {
class PanelImagen;
}

namespace items::ventana {

class FrmArticulosBase;

// The panel of the window's variant over the window, a child of `padre`.
imagenes::PanelImagen* CreaPanelImagen(FrmArticulosBase& Ventana, QWidget* padre);

}  // namespace items::ventana
