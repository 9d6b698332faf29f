// FrmCampos: the paged grid's column chooser. A borderless modal dialog that
// lists the grid's columns with a check box each; the caller sets the inputs,
// calls Form_Load, shows it modally ("FrmCampos" through the operator seam)
// and reads the outputs once it hides. The lists' rules: column_chooser.h.
#pragma once

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace controls::pagedgrid {

class FrmCampos : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampos(QWidget* parent = nullptr);

    // Inputs and outputs (column_chooser.h says their forms).
    std::string gCampos;       // in; emptied by the load
    std::string gCamposSel;    // in and out
    std::string gOrdinalSel;   // in and out
    std::string gCamposOrden;  // out
    std::string gCamposCheck;  // in, optional
    bool Cancelar = false;     // out: closed without applying

    // Builds the list from the inputs (once per dialog) and applies the theme.
    void Form_Load();

    void CmdAplica_Click();
    void CmdAll_Click();
    void ImgSube_Click();
    void ImgBaja_Click();
    void ImgCancelar_Click();

    // Controls.
    QLabel* Label1 = nullptr;
    QLabel* ImgCancelar = nullptr;
    QFrame* Shape1 = nullptr;
    QListWidget* LstLista = nullptr;
    QLabel* ImgSube = nullptr;
    QLabel* ImgBaja = nullptr;
    QPushButton* CmdAll = nullptr;
    QPushButton* CmdAplica = nullptr;

protected:
    // Esc closes it as the close image does.
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void Resaltado(bool on);
    void MueveFila(bool arriba);

    std::string gUltimoCampo;
    bool cargado_ = false;
};

}  // namespace controls::pagedgrid
