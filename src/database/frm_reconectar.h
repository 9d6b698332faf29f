// frmReconectar: the window that shows the reconnection attempts after the
// operator chose to reconnect, with "Reintentar" and "Cerrar Sistema".
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace database {

class FrmReconectar : public QDialog {
public:
    explicit FrmReconectar(QWidget* parent = nullptr);

    bool Cancelar = false;    // "Cerrar Sistema" was pressed
    bool Reintentar = false;  // "Reintentar" was pressed: a new cycle starts

    QLabel* lblMensaje;
    QProgressBar* prgIntentos;
    QPushButton* CmdReintentar;
    QPushButton* cmdCancelar;

    // The pause between two attempts. Empty: a real wait of `ms` milliseconds
    // with the window's events running. Tests put their own here to press
    // the buttons and follow the progress without waiting.
    static std::function<void(FrmReconectar&, int ms)>& EsperaEntreIntentos();
    void Espera(int ms);

    // The window has no close box: Esc does not close it either.
    void reject() override {}

    // Twips of the window's design to pixels.
    static constexpr int Px(int twips) { return twips / 15; }
};

}  // namespace database
