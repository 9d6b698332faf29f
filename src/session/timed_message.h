// The timed message box: the program's own small dialog with a picture chosen
// by a message-box icon style, the message and one "&Aceptar" button, closing
// by itself after a number of seconds when asked to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;
class QTimer;

namespace session {

class FrmMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit FrmMsgBox(QWidget* parent = nullptr);
    ~FrmMsgBox() override;

    // Public values, read when the dialog loads and is shown.
    std::string Titulo;
    std::string mensaje;
    int16_t Espera = 0;  // seconds before the dialog closes by itself; 0 or less: never

    // The five style pictures (critical, information, question, exclamation,
    // general notice), the message, the separator and the button.
    std::array<QLabel*, 5> Image1{};
    QLabel* LblMensaje = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* CmdAceptar = nullptr;

    // Caption from Titulo and the label from mensaje.
    void ActualizarLeyenda();
    // Loads the dialog once (centred, caption, message, theme); the first touch
    // of a picture does it, as does showing the dialog.
    void Cargar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Activate();
    bool cargado_ = false;
    bool activado_ = false;
    QTimer* espera_ = nullptr;
};

// Shows the message in FrmMsgBox with the picture of `estilo` (16 critical,
// 64 information, 32 question, 48 exclamation, any other the general one) and
// waits until it closes: by its button, or by itself `espera` seconds after it
// is shown when `espera` is above 0. Failing steps are skipped.
void MostrarMensajeTemporal(const std::string& mensaje, int16_t estilo, const std::string& titulo, int16_t espera);

// The index of the picture FrmMsgBox shows for a style.
int ImagenDeEstilo(int estilo);

}  // namespace session
