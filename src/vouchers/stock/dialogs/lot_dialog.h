// The dialog both lot dialogs are: the controls at their design places on a
// 6675 x 4005 twips dialog (the toolbar with its fill and blank buttons, the
// article label, the grid, the borderless cell editor, Aceptar and Cancelar),
// the members in and out they share, the routing of the controls' events, the
// editor's keys, the check of an edited value and Aceptar's course. Each
// dialog adds its columns, its check of a value, what the Return key does and
// the lists Aceptar hands back.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "items/forms/form_base.h"
#include "platform/vb/resume.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace platform::ui {
class FlexGrid;
}

namespace vouchers::lotes {

// What sets one lot dialog apart from the other, as data.
struct DisenoDeLotes {
    const char* nombre;         // the object's name, and the modal's
    const char* titulo;         // the caption before CargaDatos sets its own
    Qt::WindowFlags marco;
    const char* aceptar;        // Aceptar's caption
    const char* fondoEtiqueta;  // the article label's background, a style-sheet colour
    bool aceptaConF2;           // F2 runs Aceptar
    // EditKeyCode passes over invalid calls, and with this also columns the
    // grid lacks, without asking.
    bool pasaColumnasInvalidas;
    // CampoValida refuses the value when a run-time error ends its check.
    bool rechazaTrasError;
    int columnaCantidad;        // the typed quantities
    bool cantidadesEnteras;     // whole quantities only
    const char* avisoMenor;     // told when the total falls short
    int columnaIgual;           // what CompletaTodoIgual fills down
};

class DialogoDeLotes : public items::ventana::FormularioBase {
public:
    // ---- Public members, in and out ----
    std::string Deposito;
    bool MostrarForm = false;
    bool EsSerie = false;
    bool EsLote = false;
    std::string IdDeposito;
    std::string Articulo;
    std::string ArticuloDescripcion;
    std::string LotesAnteriores;
    std::string Lotes;

    // ---- Controls ----
    QToolBar* Toolbar1;
    QAction* BotonLlenar;
    QAction* BotonBlanquear;
    QLabel* lblArticulo;
    platform::ui::FlexGrid* MSFlexGrid1;
    QLineEdit* txtEdit;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    // Loads the dialog for the members set in: the window prepared once, the
    // mode's flags and caption, the article's description, the grid, the
    // previous lists, then the dialog's own last steps. A failing step is
    // passed over.
    void CargaDatos();
    virtual void InicializaGrid() = 0;
    virtual void VerificaAnteriores() = 0;
    // Shows the prepared dialog modally through the operator seam.
    int Mostrar();

    // ---- Public operations ----
    // Text still open in the editor counts once it passes the column's check;
    // then every quantity is read in one form, the total is held against the
    // quantity asked, the lists are written and the dialog is accepted. A
    // refused check or an answer No leaves it open with nothing written.
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // The editor takes the quantity's field and length over a quantity column,
    // no field and 25 letters elsewhere.
    void Text_Propiedades(QLineEdit* texto, int col);
    // Return as the dialog moves; Esc closes the editor; the arrows move a row
    // and keep the editor's text; the grid then shows the current cell whole.
    void EditKeyCode(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int Shift);
    virtual void MsflexGridEdt(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) = 0;
    // Checks the edited value; a refusal is told in a critical box and sets
    // ErrorEnCampo.
    void CampoValida(QLineEdit* texto);
    void CompletaTodoIgual();
    virtual double SumaFilas(int MenosCual) = 0;
    bool ValidaCantidadCantidadPedida();
    virtual void Toolbar1_ButtonClick(int indice) = 0;

    bool ErrorEnCampo() const { return errorEnCampo_; }

    // ---- Events ----
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void MSFlexGrid1_KeyPress(int KeyAscii);
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_GotFocus();
    void txtEdit_KeyDown(int KeyCode, int Shift);
    int txtEdit_KeyPress(int KeyAscii);

protected:
    DialogoDeLotes(QWidget* parent, const DisenoDeLotes& diseno);

    // Runs once, before the first load: the window's preparation, icon and
    // theme, with the dialog's own settings read (LeeConfiguracion) first.
    void Form_Load();
    virtual void LeeConfiguracion() {}
    // The combined mode's flag from the members set in, and the caption for
    // the mode, with the deposit's text (" (Deposito: ...)") at its end.
    virtual void Titula(const std::string& deposito) = 0;
    // CargaDatos's steps after the previous lists.
    virtual std::vector<vb::Step> PasosFinalesDeCarga() = 0;

    // The check of the edited value in `texto`, which it may rewrite: the
    // refusal's text, or empty when it is taken.
    virtual std::string RevisaValor(QLineEdit& texto) = 0;
    virtual bool EsColumnaDeCantidad(int col) const = 0;
    // The steps of Return in the editor over grid `g`, before the grid shows
    // the current cell; ManejadorDeTeclas handles their errors.
    virtual std::vector<vb::Step> PasosDeRetorno(platform::ui::FlexGrid& g, QLineEdit& Edt) = 0;
    vb::ErrorHandler ManejadorDeTeclas() const;
    // Aceptar counts the quantities typed, and the quantity they must reach.
    virtual bool ConCantidades() const = 0;
    virtual double& CantidadPedida() = 0;
    // Aceptar's last steps before the dialog is accepted: the lists.
    virtual std::vector<vb::Step> PasosDeListas() = 0;

    bool cargado_ = false;
    bool errorEnCampo_ = false;

private:
    void ConectaEventos();

    const DisenoDeLotes diseno_;
};

}  // namespace vouchers::lotes
