/*
 * Builds the dialog that the lot forms share and takes one request through loading, editing and
 * accepting. CargaDatos runs its steps in order and goes on after a failing one. Keys typed in the
 * editor pass Form_KeyDown first, then txtEdit_KeyDown, which has CampoValida check the text
 * before EditKeyCode acts on the key; errorEnCampo_ carries a refusal back to the caller.
 * CmdAceptar_Click stores an open editor, checks the quantities and their total, writes the result
 * lists and only then closes. Derived classes supply the grid, the checks and the lists through
 * virtual methods, and diseno_ holds their fixed options.
 */
#include "vouchers/stock/dialogs/lot_dialog.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/data_field.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace vouchers::lotes {

namespace ui = platform::ui;
using platform::text::Trim;

namespace {

constexpr int kF2 = 113;
constexpr long kColumnaInvalida = 30010;

// The data layer's error box under the routine's name.
vb::ErrorHandler Manejador(const std::string& rutina) {
    // The name is captured by value because the handler is used after this function has returned.
    return [rutina](const vb::ErrObject& e) -> vb::Resume {
        return database::gDBPrincipal().TratamientoErrores(e, {}, rutina);
    };
}

}  // namespace

DialogoDeLotes::DialogoDeLotes(QWidget* parent, const DisenoDeLotes& diseno)
    : FormularioBase(parent),
      Toolbar1(new QToolBar(this)),
      lblArticulo(new QLabel(QString::fromUtf8("Artículo-Descripción"), this)),
      MSFlexGrid1(new ui::FlexGrid(this)),
      txtEdit(new QLineEdit(this)),
      CmdAceptar(new QPushButton(diseno.aceptar, this)),
      CmdCancelar(new QPushButton("&Cancelar", this)),
      diseno_(diseno) {
    setObjectName(diseno.nombre);
    setWindowTitle(diseno.titulo);
    setWindowFlags(diseno.marco);
    setFixedSize(ui::RectTwips(0, 0, 6675, 4005).size());

    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setGeometry(ui::RectTwips(0, 0, 6675, 420));
    Toolbar1->setMovable(false);
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    BotonLlenar = Toolbar1->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QString());
    BotonLlenar->setToolTip("Llenar las demas celdas con el valor de las seleccionadas");
    BotonBlanquear = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogResetButton), QString());
    BotonBlanquear->setToolTip("Blanquear las Celdas a partir de la celda seleccionada");

    lblArticulo->setObjectName("lblArticulo");
    lblArticulo->setGeometry(ui::RectTwips(0, 480, 6615, 255));
    lblArticulo->setAlignment(Qt::AlignCenter);
    lblArticulo->setStyleSheet(QString("QLabel { background-color: ") + diseno.fondoEtiqueta + "; color: black; }");
    QFont fuente("Times New Roman");
    fuente.setPointSizeF(9);
    fuente.setItalic(true);
    lblArticulo->setFont(fuente);

    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setGeometry(ui::RectTwips(0, 720, 6615, 2895));
    // Rows and columns are set before the fixed counts, so that one fixed row and column always
    // leave a cell to edit.
    MSFlexGrid1->SetRows(2);
    MSFlexGrid1->SetCols(2);
    MSFlexGrid1->SetFixedRows(1);
    MSFlexGrid1->SetFixedCols(1);

    txtEdit->setObjectName("txtEdit");
    txtEdit->setFrame(false);
    // Hidden means that no cell is being edited; Form_KeyDown and CmdAceptar_Click decide by this
    // state.
    txtEdit->hide();

    CmdAceptar->setObjectName("CmdAceptar");
    CmdAceptar->setGeometry(ui::RectTwips(1080, 3720, 1695, 255));
    CmdCancelar->setObjectName("CmdCancelar");
    CmdCancelar->setGeometry(ui::RectTwips(3720, 3720, 1695, 255));
    // Neither button is a default button; Tab goes from the grid to Aceptar and Cancelar.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
        // Qt makes buttons in a dialog autodefault, and Return would then press one instead of
        // moving through the grid.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QWidget::setTabOrder(MSFlexGrid1, CmdAceptar);
    QWidget::setTabOrder(CmdAceptar, CmdCancelar);
    // Comes last because the connections need the controls and toolbar actions created above.
    ConectaEventos();
}

// The grid's keys go to Form_KeyDown and its typing, cell leaving and focus to
// its grid handlers; a navigation key in the editor, after Form_KeyDown, to
// txtEdit_KeyDown (and is swallowed); the editor's typing to txtEdit_KeyPress;
// the fill and blank buttons to Toolbar1_ButtonClick(1) and (2).
void DialogoDeLotes::ConectaEventos() {
    ui::MarcaVistaPrevia(MSFlexGrid1);
    ui::MarcaVistaPrevia(txtEdit);
    connect(MSFlexGrid1, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    connect(MSFlexGrid1, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid1_KeyPress(KeyAscii); });
    connect(MSFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    connect(MSFlexGrid1, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
    ui::EventosEditor* editor = ui::EventosDe(txtEdit);
    connect(editor, &ui::EventosEditor::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
        // A code of 0 means Form_KeyDown has used the key already; an F2 that accepted the dialog
        // must not act on the editor as well.
        if (KeyCode == 0 || !items::EsTeclaNavegacion(KeyCode, true)) return;
        txtEdit_KeyDown(KeyCode, Shift);
        KeyCode = 0;
    });
    connect(editor, &ui::EventosEditor::KeyPress, this, [this](int& KeyAscii) { KeyAscii = txtEdit_KeyPress(KeyAscii); });
    connect(BotonLlenar, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(1); });
    connect(BotonBlanquear, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(2); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// CargaDatos may run again for another request, but the window is prepared once. The flag is set
// before the work, so a preparation that fails is not repeated.
void DialogoDeLotes::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    ConfiguraIcono();
    LeeConfiguracion();
    AplicaTema(true);
}

// The grid must have its columns before VerificaAnteriores fills them, and the final steps of the
// derived class work on the filled grid. Each failure is passed over, so a bad title or
// description does not keep the rows from loading.
void DialogoDeLotes::CargaDatos() {
    std::vector<vb::Step> pasos{
        [&] { Form_Load(); },
        [&] { Titula(" (Deposito: " + Deposito + ")"); },
        [&] { lblArticulo->setText(QString::fromStdString(platform::text::PCase(ArticuloDescripcion))); },
        [&] { vb::ResumeNext([&] { InicializaGrid(); }); },
        [&] { vb::ResumeNext([&] { VerificaAnteriores(); }); },
    };
    for (vb::Step& p : PasosFinalesDeCarga()) pasos.push_back(std::move(p));
    // The steps capture by reference, which holds because they run before this method returns.
    vb::RunStepsResumeNext(pasos);
}

int DialogoDeLotes::Mostrar() {
    // Gives the grid the focus so that typing goes straight to the current cell.
    MSFlexGrid1->setFocus();
    return ui::ShowModal(*this, diseno_.nombre);
}

void DialogoDeLotes::CmdCancelar_Click() { reject(); }

void DialogoDeLotes::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // F2 also works with the editor open, as CmdAceptar_Click checks and stores its text first.
    if (diseno_.aceptaConF2 && KeyCode == kF2) {
        KeyCode = 0;
        CmdAceptar_Click();
    } else if (KeyCode == ui::vbKey::Escape && txtEdit->isHidden()) {
        // Cancelar is the dialog's cancel button; in the editor Esc only leaves the editor.
        KeyCode = 0;
        CmdCancelar_Click();
    }
}

void DialogoDeLotes::MSFlexGrid1_KeyPress(int KeyAscii) { MsflexGridEdt(MSFlexGrid1, txtEdit, KeyAscii); }

void DialogoDeLotes::MSFlexGrid1_LeaveCell() { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); }

void DialogoDeLotes::MSFlexGrid1_GotFocus() { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); }

// The check comes before EditKeyCode because Return and the arrows store the text in the grid and
// change the row, and the check reads the balance of the current row.
void DialogoDeLotes::txtEdit_KeyDown(int KeyCode, int Shift) {
    CampoValida(txtEdit);
    if (errorEnCampo_) return;  // the editor keeps the refused text
    EditKeyCode(MSFlexGrid1, txtEdit, KeyCode, Shift);
}

int DialogoDeLotes::txtEdit_KeyPress(int KeyAscii) {
    // Return was handled at key down; returning 0 keeps it from being processed a second time as a
    // character.
    if (KeyAscii == ui::vbKey::Return) return 0;
    items::FiltroGeneralTeclas(*txtEdit, KeyAscii);
    return KeyAscii;
}

// One editor serves all columns, so the settings of the last cell are cleared before the new ones
// are applied. The DataField "Cantidad" is what RevisaValor looks for: without it the text would
// pass unchecked.
void DialogoDeLotes::Text_Propiedades(QLineEdit* texto, int col) {
    texto->setProperty("DataField", QString());
    texto->setMaxLength(25);
    texto->setProperty("Tag", QString());
    if (EsColumnaDeCantidad(col)) {
        texto->setProperty("DataField", QStringLiteral("Cantidad"));
        texto->setMaxLength(32767);  // no limit
    }
}

// An invalid procedure call skips the failing step and goes on with the next, so a cell move that
// fails does not stop the rest of the key's work. The flag is copied, which keeps the handler
// independent of the dialog.
vb::ErrorHandler DialogoDeLotes::ManejadorDeTeclas() const {
    const bool columnas = diseno_.pasaColumnasInvalidas;
    return [columnas](const vb::ErrObject& e) -> vb::Resume {
        if (e.Number == vb::err::kInvalidProcedureCall || (columnas && e.Number == kColumnaInvalida))
            return vb::Resume::Next();
        return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("EditKeyCode"));
    };
}

// Turns the key into a list of steps and runs them under one handler, so that each step can fail
// and be resumed separately. The scrolling step is added for every key, including those with no
// case of their own.
void DialogoDeLotes::EditKeyCode(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int /*Shift*/) {
    ui::FlexGrid& g = *MsFlexGrid;
    std::vector<vb::Step> pasos;
    switch (KeyCode) {
        case ui::vbKey::Return:
            pasos = PasosDeRetorno(g, *Edt);
            break;
        case ui::vbKey::Escape:
            pasos = {[&] { ui::CancelaEditor(g, *Edt); }};
            break;
        case ui::vbKey::Up:
        case ui::vbKey::Down:
            pasos = {[&] {
                ui::MueveFilaConFlecha(g, KeyCode, 0);
                ui::GuardaEditorEnCelda(g, *Edt);
            }};
            break;
        default:
            break;
    }
    pasos.push_back([&] { ui::DesplazaSiCortada(g); });
    vb::RunSteps(pasos, ManejadorDeTeclas());
}

// Leaves its verdict in errorEnCampo_, which callers must read straight after the call, since each
// check starts by clearing it.
void DialogoDeLotes::CampoValida(QLineEdit* texto) {
    errorEnCampo_ = false;
    std::string mensaje;
    const auto fin = vb::RunSteps(
        {
            [&] { mensaje = RevisaValor(*texto); },
            [&] {
                if (mensaje.empty()) return;
                // Set before the box opens, so the refusal stands even if showing the message
                // fails.
                errorEnCampo_ = true;
                ui::MsgBox(mensaje, ui::vbCritical, "Aviso al Operador");
            },
        },
        Manejador("CampoValida"));
    // An error inside RevisaValor leaves no message, and then the design decides: with
    // rechazaTrasError false the value is taken, with true it is refused. An error after a message
    // was found is always a refusal.
    if (!fin.completed && (diseno_.rechazaTrasError || !mensaje.empty())) errorEnCampo_ = true;
}

// Copies the value of the first data row into the blank cells of the column and leaves the others
// alone: "UN", "", "KG" becomes "UN", "UN", "KG". Each row is guarded by itself, so one failure
// does not stop the rest.
void DialogoDeLotes::CompletaTodoIgual() {
    ui::FlexGrid& g = *MSFlexGrid1;
    const int col = diseno_.columnaIgual;
    std::string U;
    vb::RunStepsResumeNext({
        [&] { U = Trim(g.TextMatrix(1, col)); },
        [&] {
            for (int r = 1; r < g.Rows(); ++r)
                vb::ResumeNext([&] {
                    if (Trim(g.TextMatrix(r, col)).empty()) g.SetTextMatrix(r, col, U);
                });
        },
    });
}

// Starts from false, so an error while adding up counts as a difference and not as a match.
bool DialogoDeLotes::ValidaCantidadCantidadPedida() {
    bool iguales = false;
    vb::RunSteps({[&] { iguales = IgualesACuatroDecimales(SumaFilas(-1), CantidadPedida()); }}, Manejador(""));
    return iguales;
}

// The order matters: the open editor goes into the grid before anything is summed, and the lists
// are written after both checks, so a stopped acceptance leaves the caller's lists untouched and
// the dialog open.
void DialogoDeLotes::CmdAceptar_Click() {
    if (!txtEdit->isHidden()) {
        CampoValida(txtEdit);
        if (errorEnCampo_) return;
        ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit);
    }
    // Leaves the whole sequence, not just the current step; a plain return would go on to the
    // lists and accept().
    const auto alto = [] { throw vb::ExitRoutine(); };
    std::vector<vb::Step> pasos = {
        [&] {
            // Every quantity, however it reached its cell, is a number in
            // one form before it is summed and listed.
            if (ConCantidades() && !CantidadesLegibles(*MSFlexGrid1, diseno_.columnaCantidad, diseno_.cantidadesEnteras))
                alto();
        },
        [&] {
            if (!ConCantidades() || ValidaCantidadCantidadPedida()) return;
            // Reached only when the totals differ. CantidadPedida() is handed over as a reference
            // to the caller's quantity, and a false answer stops the acceptance.
            if (!AjustaCantidadAlTotal(SumaFilas(-1), CantidadPedida(), MostrarForm, diseno_.avisoMenor)) alto();
        },
    };
    for (vb::Step& paso : PasosDeListas()) pasos.push_back(std::move(paso));
    // Last, so that the caller finds the lists complete once the dialog reports acceptance.
    pasos.push_back([&] { accept(); });
    vb::RunSteps(pasos, [](const vb::ErrObject& e) -> vb::Resume { return database::gDBPrincipal().TratamientoErrores(e); });
}

}  // namespace vouchers::lotes
