// The input box: header, one text box, Aceptar and Cancelar.
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "vouchers/dialogs/frm_input_box.h"

namespace vouchers {

namespace ui = platform::ui;

FrmInputBox::FrmInputBox(QWidget* parent) : DialogoModal("FrmInputBox", parent) {
    setObjectName("FrmInputBox");
    setWindowTitle(QString());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 2160 - 405 leaves 1755 twips of height. The button row starts at 1440 and is 300 high, so it
    // ends at 1740; a lower or taller row needs a larger size here, as the window cannot be
    // resized.
    setFixedSize(ui::RectTwips(0, 0, 6645, 2160 - 405).size());

    FrmEncabezado = new QFrame(this);
    FrmEncabezado->setObjectName("FrmEncabezado");
    FrmEncabezado->setFrameShape(QFrame::NoFrame);
    FrmEncabezado->setGeometry(ui::RectTwips(0, 0, 6645, 975));
    // A child widget does not paint its own background by default; without this the palette's
    // white would not show.
    FrmEncabezado->setAutoFillBackground(true);
    QPalette blanco = FrmEncabezado->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    FrmEncabezado->setPalette(blanco);

    ImgPrincipal = new QLabel(FrmEncabezado);
    ImgPrincipal->setObjectName("ImgPrincipal");
    ImgPrincipal->setGeometry(ui::RectTwips(120, 240, 480, 480));
    ImgPrincipal->setScaledContents(true);

    lblDescripcion = new QLabel("Ingrese el titulo para las contraseñas", FrmEncabezado);
    lblDescripcion->setObjectName("lblDescripcion");
    lblDescripcion->setGeometry(ui::RectTwips(720, 120, 5760, 735));
    lblDescripcion->setAlignment(Qt::AlignCenter);
    lblDescripcion->setWordWrap(true);
    QFont negrita = lblDescripcion->font();
    negrita.setBold(true);
    lblDescripcion->setFont(negrita);
    QPalette azul = lblDescripcion->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblDescripcion->setPalette(azul);

    txtfields = new QLineEdit(this);
    txtfields->setObjectName("txtfields");
    txtfields->setGeometry(ui::RectTwips(120, 1080, 6360, 315));

    CmdAceptar = Boton("CmdAceptar", "&Aceptar", 3840, 1440, 1215, 300);
    CmdCancelar = Boton("CmdCancelar", "&Cancelar", 5160, 1440, 1320, 300);
    CmdAceptar->setDefault(true);

    // Each row holds the address of a label member, and the loop fills the member through it. A
    // new icon needs its member in the header and a row here.
    const struct {
        QLabel** imagen;
        const char* nombre;
        QStyle::StandardPixmap icono;
    } stock[] = {{&imgLibro, "imgLibro", QStyle::SP_FileDialogDetailedView},
                 {&Imgusuarios, "Imgusuarios", QStyle::SP_DirHomeIcon},
                 {&ImBVS, "ImBVS", QStyle::SP_ComputerIcon},
                 {&ImgCandado, "ImgCandado", QStyle::SP_MessageBoxWarning},
                 {&ImgCortaplumas, "ImgCortaplumas", QStyle::SP_DriveHDIcon},
                 {&ImgConfiguracion, "ImgConfiguracion", QStyle::SP_FileDialogListView}};
    double x = 120;
    for (const auto& s : stock) {
        auto* l = new QLabel(this);
        l->setObjectName(s.nombre);
        l->setGeometry(ui::RectTwips(x, 1440, 240, 240));
        l->setPixmap(style()->standardIcon(s.icono).pixmap(16, 16));
        l->hide();
        *s.imagen = l;
        x += 300;
    }

    QWidget::setTabOrder(txtfields, CmdAceptar);
    QWidget::setTabOrder(CmdAceptar, CmdCancelar);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// Mostrar calls this while cargado_ is false, so it must set the flag itself. Later showings skip
// it: text left in txtfields stays unless the caller replaces it.
void FrmInputBox::Form_Load() {
    cargado_ = true;
    Centra();
    // Has to be set before the window shows, since showEvent reads it to centre once more.
    porCentrar_ = true;
    AplicaTema(true);
    txtfields->setFocus();
}

// Half the screen less half the window, counted from the screen's own origin: a window 400 wide on
// a 1920 wide screen that starts at x 1920 goes to 1920 + 960 - 200 = 2680.
void FrmInputBox::Centra() {
    // The middle of the screen the dialog opens on, its size unchanged; the
    // window measured with its frame.
    QScreen* pantalla = parentWidget() ? parentWidget()->screen() : screen();
    if (!pantalla) pantalla = QApplication::primaryScreen();
    if (!pantalla) return;
    const QRect r = pantalla->geometry();
    const QSize marco = frameGeometry().size();
    move(r.x() + r.width() / 2 - marco.width() / 2, r.y() + r.height() / 2 - marco.height() / 2);
}

void FrmInputBox::showEvent(QShowEvent* e) {
    FormularioBase::showEvent(e);
    // The frame is known once shown: the first showing centres again with it.
    if (porCentrar_) {
        // Cleared at the first showing, so a later one keeps the place the operator moved the
        // dialog to.
        porCentrar_ = false;
        Centra();
    }
}

// pAcepto is set before Termina, because that ends the modal run and the caller then reads it.
void FrmInputBox::CmdAceptar_Click() {
    pAcepto = true;
    Termina(Accepted);
}

void FrmInputBox::CmdCancelar_Click() {
    pAcepto = false;
    Termina(Rejected);
}

// The text box passes Enter on after handling it, and a button that is neither default nor
// autoDefault ignores it, so the key arrives here. Enter accepts from anywhere but Cancelar.
void FrmInputBox::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        CmdCancelar_Click();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (QApplication::focusWidget() == CmdCancelar) CmdCancelar_Click();
        else CmdAceptar_Click();
        return;
    }
    FormularioBase::keyPressEvent(e);
}

// Nothing resets pAcepto when the dialog is shown again, so a true left by an earlier Aceptar has
// to be cleared here.
void FrmInputBox::closeEvent(QCloseEvent* e) {
    // The close box counts as Cancelar.
    pAcepto = false;
    FormularioBase::closeEvent(e);
}

}  // namespace vouchers
