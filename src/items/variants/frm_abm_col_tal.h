// frmABMColTal: a small entry dialog that writes one colour ("Colores") or one
// size ("Talles") into its catalogue, without a code (the renumbering gives it
// one). No window of the program opens it.
#pragma once

#include <QColor>

#include "items/forms/form_base.h"

class QColorDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace items::variantes {

class FrmABMColTal : public ventana::FormularioBase {
public:
    explicit FrmABMColTal(QWidget* parent = nullptr);

    bool pColor = false;  // True: a colour; False: a size. Read by Form_Load.

    // Caption, the colour controls shown only for a colour, theme.
    void Form_Load();
    void cmdSelColor_Click();
    void CmdGrabar_Click();

    // The colour box's back colour, a colour number.
    long ColorElegido() const { return color_; }

    QLabel* lblNombre = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLabel* lblColor = nullptr;
    QLineEdit* txtColor = nullptr;
    QPushButton* cmdSelColor = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QColorDialog* cdlColor = nullptr;  // made on first use

private:
    void PonColor(long color);
    long color_ = 0xFFFFFF;
};

}  // namespace items::variantes
