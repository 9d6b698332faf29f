// The load and unload sequence the program's windows share: the theme, the
// icon and toolbar style, the standard status bar, the saved control values
// and the program's end through the access log. A window calls these steps
// from its own Form_Load and Form_Unload in the order its routine gives.
//
// The field array's events of the item windows: the window sees every key
// first (its Form_KeyDown), then the field's key routines run; a field left
// for a control that causes validation runs its Validate routine. A window
// installs this filter on each element of its array (CamposConEventos).
#pragma once

#include <QDialog>

#include <string>
#include <vector>

namespace session {
class BarraEstado;
}

namespace items::ventana {

class FormularioBase : public QDialog {
public:
    explicit FormularioBase(QWidget* parent = nullptr);

    // The window's icon and the style of its bars (ConfiguraIconoFormulario).
    void ConfiguraIcono();
    // The standard status bar, filled with `mensaje` (ConfiguraBarraEstado).
    void ConfiguraBarra(session::BarraEstado& barra, const std::string& mensaje = {});
    // The configured theme on every control (AplicarSkin).
    void AplicaTema(bool plano = true);
    // The control values saved for the user, and saving them again.
    void RecuperaValores(const std::string& otrosParametros = {});
    void GrabaValores(const std::string& otrosParametros = {});
    // The end of the run: the exit time into the access log, the shared
    // objects released (FinalizaAplicacion), then the controlled exit.
    [[noreturn]] void TerminaPrograma();

    // The window's key preview and the routines of its field array; a routine
    // that sets KeyCode or KeyAscii to 0 swallows the key.
    virtual void Form_KeyDown(int& KeyCode, int Shift);
    virtual void txtFields_GotFocus(int Index);
    virtual void txtFields_KeyDown(int Index, int& KeyCode, int Shift);
    virtual void txtFields_KeyPress(int Index, int& KeyAscii);
    virtual void txtFields_KeyUp(int Index, int& KeyCode, int Shift);
    virtual void txtFields_Validate(int Index, bool& Cancel);
    virtual void txtFields_LostFocus(int Index);

protected:
    // The field array whose elements carry the filter.
    virtual const std::vector<QWidget*>& CamposConEventos() const;
    // Whether leaving a field for `nuevo` validates it, besides `nuevo`
    // causing validation itself (a window's own exceptions).
    virtual bool ValidaAlSalirHacia(const QWidget* nuevo) const;
    // The element's index in the array; -1 for any other object.
    int IndiceDe(const QObject* obj) const;

    bool eventFilter(QObject* obj, QEvent* e) override;
    // Keys of controls without handlers of their own reach the window's key
    // preview; Esc and Enter do not close it.
    void keyPressEvent(QKeyEvent* e) override;

    // True while a field's Validate runs because the field was left.
    bool validandoAlSalir_ = false;
    // A field that a click just focused: its text is selected when the button
    // is released.
    const QObject* seleccionPorClic_ = nullptr;
};

}  // namespace items::ventana
