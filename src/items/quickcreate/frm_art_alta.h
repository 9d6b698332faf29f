// FrmArtAlta: quick creation of an article from its code. The item windows set
// DesdeConsulta, show it modally (operator seam name "FrmArtAlta") and read
// pAceptar and CodArtNuevo afterwards. Accepting hands the typed code back
// trimmed; the item window then starts or loads the article with that code.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace items::quickcreate {

class FrmArtAlta : public QDialog {
    Q_OBJECT
public:
    explicit FrmArtAlta(QWidget* parent = nullptr);

    bool DesdeConsulta = false;
    bool pAceptar = false;
    std::string CodArtNuevo;

    QLineEdit* txtCodigo = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    void cmdAceptar_Click();
    void cmdCancelar_Click();
};

}  // namespace items::quickcreate
