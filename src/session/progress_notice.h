// The progress notice: a small borderless window in the middle of the screen
// with up to three centred lines, an animation and an optional cancel button.
// Dll_Display is the only way the program shows it; gCartel() is the shared one.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPixmap>
#include <QWidget>

#include "platform/ado/value.h"

class QLabel;
class QPushButton;
class QTimer;

namespace session {

// The notice window. Sizes and places are the designed ones in twips at
// 15 twips per pixel.
class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
public:
    explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);
    ~Lbf_CtrlDisplay() override;

    std::array<QLabel*, 3> LblCtrol{};
    QLabel* Image1 = nullptr;
    std::vector<QPixmap> ImageList1;  // the 12 animation frames, drawn by the program
    QPushButton* CmdDisplayCancelar = nullptr;
    QTimer* Timer1 = nullptr;

    // The frame counter of the animation (0 to 12).
    int Cuadro() const { return cuadro_; }

private:
    void Form_Load();
    void Timer1_Timer();
    void CmdDisplayCancelar_Click();
    int cuadro_ = 0;
};

class Dll_Display {
public:
    Dll_Display();
    ~Dll_Display();
    Dll_Display(const Dll_Display&) = delete;
    Dll_Display& operator=(const Dll_Display&) = delete;

    // Shows the notice without waiting: timer on at 100 ms, caption Titulo, the
    // cancel button visible exactly when PermiteCancelar. A notice already open
    // keeps its lines and its cancel state. Failing steps are skipped.
    void CartelInicio(const std::string& Titulo, bool PermiteCancelar);
    // Replaces each line that is given (a Null clears it), repaints, sets
    // Cancelado to whether the operator pressed the cancel button, and lets
    // pending events run once. Without an open notice the lines go to a window
    // that is loaded but not shown until the next CartelInicio.
    void CartelMostrar(bool& Cancelado, const std::optional<ado::Value>& L1 = std::nullopt,
                       const std::optional<ado::Value>& l2 = std::nullopt,
                       const std::optional<ado::Value>& l3 = std::nullopt);
    // Stops the timer, hides, unloads and releases the window; nothing to do
    // when no notice is open. Failing steps are skipped.
    void CartelCerrar();
    // True keeps the notice above all other windows; False releases it.
    void Siempre_Visible(bool valor);
    // True: the notices shown from now on take the keyboard (the start-up's,
    // the program's only window then, on which the clerk's first keys land);
    // False, as shown otherwise: the window working under it keeps it.
    void TomaElTeclado(bool valor) { tomaElTeclado_ = valor; }

    // The window while it exists (nullptr once closed).
    Lbf_CtrlDisplay* Ventana() const { return ventana_.get(); }

private:
    Lbf_CtrlDisplay& Cartel();  // created and loaded when first needed
    static std::string Texto(const ado::Value& v);
    std::unique_ptr<Lbf_CtrlDisplay> ventana_;
    bool tomaElTeclado_ = false;
};

// The shared notice, created on first use; LiberaCartel releases it (the
// program's end).
Dll_Display& gCartel();
void LiberaCartel();

}  // namespace session
