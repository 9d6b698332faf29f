// FrmInputBox: asks the operator for one line of text under a white header
// with a picture and a description. The caller may set the caption, the
// description, the picture and a starting text, shows it (Mostrar), then
// reads pAcepto and the text of txtfields. Opens centred on its screen.
#pragma once

#include "vouchers/dialogs/modal_dialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vouchers {

class FrmInputBox : public DialogoModal {
public:
    explicit FrmInputBox(QWidget* parent = nullptr);

    // ---- Public members ----
    // Callers may set it; the dialog does not read it.
    bool pTimerActivo = false;
    // True after Aceptar, false after Cancelar or the close box.
    bool pAcepto = false;

    // ---- Controls ----
    QFrame* FrmEncabezado = nullptr;
    QLabel* ImgPrincipal = nullptr;
    QLabel* lblDescripcion = nullptr;
    QLineEdit* txtfields = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    // A stock of header icons, hidden.
    QLabel* imgLibro = nullptr;
    QLabel* Imgusuarios = nullptr;
    QLabel* ImBVS = nullptr;
    QLabel* ImgCandado = nullptr;
    QLabel* ImgCortaplumas = nullptr;
    QLabel* ImgConfiguracion = nullptr;

    void Form_Load() override;

    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Centra();

    bool porCentrar_ = false;
};

}  // namespace vouchers
