// FrmSimilares: the controls at their design places, the shared instance and
// the routing of Qt's events to the window's handlers.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "items/components/frm_similares.h"
#include "items/forms/control_utility.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"

namespace items {

namespace ui = platform::ui;

namespace {

// Positions and sizes in this file are given in twips and pass through here on their way to Qt.
int Px(double twips) { return ui::TwipsToPixels(twips); }
void Coloca(QWidget* w, double x, double y, double ancho, double alto) { w->setGeometry(Px(x), Px(y), Px(ancho), Px(alto)); }

QLabel* Encabezado(QWidget* padre, double x, double ancho) {
    auto* l = new QLabel(padre);
    Coloca(l, x, 0, ancho, 495);
    l->setAutoFillBackground(true);
    // The heading carries a fixed phrase, the code and the description, which may need more than
    // one line.
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("background-color: rgb(0, 128, 0); color: white;"));
    QFont f(QStringLiteral("Calibri"));
    f.setPointSizeF(8.25);
    l->setFont(f);
    return l;
}

ui::FlexGrid* Grilla(QWidget* padre, const char* nombre, double x, double y, double ancho, double alto) {
    auto* g = new ui::FlexGrid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    Coloca(g, x, y, ancho, alto);
    return g;
}

// The buttons share one row under the right list, which ends at 600 + 3135 = 3735. The left list
// runs on to 4575, so a button has to start to the right of its edge at 6255.
QPushButton* Boton(QWidget* padre, const char* texto, double x) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    Coloca(b, x, 3960, 1455, 495);
    // Push buttons in a QDialog are auto-default, so Enter could click one of them; here Enter
    // belongs to the cell being edited.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the controls and loads no data. The lists wait for Form_Load, which leaves the caller
// time to set iIdarticulo before showing the window.
FrmSimilares::FrmSimilares(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSimilares"));
    setWindowTitle(QStringLiteral("Articulos Similares para la Venta"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    Disposicion();
}

FrmSimilares::~FrmSimilares() = default;

void FrmSimilares::Disposicion() {
    setFixedSize(Px(12750), Px(4650));
    LblDescripcion = Encabezado(this, 0, 6255);
    LblDescripcion->setObjectName(QStringLiteral("LblDescripcion"));
    LblDesc = Encabezado(this, 6480, 6135);
    LblDesc->setObjectName(QStringLiteral("LblDesc"));
    MSFlexGrid5 = Grilla(this, "MSFlexGrid5", 0, 600, 6255, 3975);
    // No signal of this grid is connected below, so no click or key in it opens the editor or
    // changes its rows.
    MSFlexGrid1 = Grilla(this, "MSFlexGrid1", 6480, 600, 6255, 3135);

    // Created after both grids under the same parent, so it is stacked above them and can lie over
    // a cell.
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 208); border: none; }"));
    // Without an explicit hide it would appear together with the dialog. The left list's handlers
    // also read isHidden() as the sign that no edit is open.
    txtEdit->hide();

    CmdGrabar = Boton(this, "&Grabar", 7080);
    CmdConsultar = Boton(this, "F5 - Consultar", 8880);
    CmdSalir = Boton(this, "Salir", 10560);

    // The left list's and the editor's events; F5 reaches the window first.
    connect(MSFlexGrid5, &ui::FlexGrid::Click, this, [this] { MSFlexGrid5_Click(); });
    connect(MSFlexGrid5, &ui::FlexGrid::DblClick, this, [this] { MSFlexGrid5_DblClick(); });
    connect(MSFlexGrid5, &ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid5_EnterCell(); });
    connect(MSFlexGrid5, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid5_LeaveCell(); });
    connect(MSFlexGrid5, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid5_GotFocus(); });
    // KeyCode is a reference, and setting it to 0 marks the key as used. The return keeps F5 from
    // also reaching the list's own key handling.
    connect(MSFlexGrid5, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) {
        if (Form_KeyDown(KeyCode, Shift)) {
            KeyCode = 0;
            return;
        }
        MSFlexGrid5_KeyDown(KeyCode, Shift);
    });
    connect(MSFlexGrid5, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid5_KeyPress(KeyAscii); });
    // QLineEdit has no key or focus signals of its own; they come through this object.
    ui::EventosEditor* editor = ui::EventosDe(txtEdit);
    connect(editor, &ui::EventosEditor::KeyDown, this, [this](int& KeyCode, int Shift) {
        if (Form_KeyDown(KeyCode, Shift)) {
            KeyCode = 0;
            return;
        }
        // Other keys leave with their code unchanged, so typing goes on as usual.
        if (!EsTeclaNavegacion(KeyCode, true)) return;
        txtEdit_KeyDown(KeyCode, Shift);
        // Cleared even when the code was refused, so the key does nothing more in the editor while
        // the user corrects the text.
        KeyCode = 0;
    });
    connect(editor, &ui::EventosEditor::KeyPress, this, [this](int& KeyAscii) { KeyAscii = txtEdit_KeyPress(KeyAscii); });
    connect(editor, &ui::EventosEditor::GotFocus, this, [this] { txtEdit_GotFocus(); });
    connect(CmdGrabar, &QPushButton::clicked, this, [this] { CmdGrabar_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdSalir, &QPushButton::clicked, this, [this] { CmdSalir_Click(); });
}

void FrmSimilares::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Loading again then would throw away changes not yet saved.
    if (!evento->spontaneous()) Form_Load();
}

void FrmSimilares::keyPressEvent(QKeyEvent* evento) {
    // Reached by keys the focused control did not take, such as F5 while a button has the focus.
    if (Form_KeyDown(ui::KeyCodeOf(*evento), ui::ShiftOf(*evento))) return;
    if (evento->key() == Qt::Key_Escape) return;  // "Salir" or the close box end it
    QDialog::keyPressEvent(evento);
}

// Closing the window only hides it, so the same instance serves the next request and showEvent
// reloads it. The QPointer turns null if the object is deleted, and the next call then builds a
// new one.
FrmSimilares& gFrmSimilares() {
    static QPointer<FrmSimilares> instancia;
    if (!instancia) {
        // It has no parent, so it is not destroyed along with the item window that opened it.
        instancia = new FrmSimilares();
        // Released with the program.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instancia.data(), &QObject::deleteLater);
    }
    return *instancia;
}

void MostrarSimilares(const std::string& Codigo) {
    FrmSimilares& f = gFrmSimilares();
    // Set before showing, since Form_Load reads it. Until that runs, a save still goes under
    // codigoCargado_, the code in the headings.
    f.iIdarticulo = platform::text::Trim(Codigo);
    // Calling show() on a visible window sends no show event, so the load has to be called
    // directly. It resets both grids, and unsaved changes for the former article are lost.
    if (f.isVisible()) {
        f.Form_Load();  // open already: it reloads for the article asked for now
        f.raise();
        f.activateWindow();
        return;
    }
    // Showing the hidden window triggers showEvent, which runs Form_Load; calling it here too
    // would load everything twice.
    f.show();
}

}  // namespace items
