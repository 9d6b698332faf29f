// FrmCampos: layout, load, apply and the moves.
#include "controls/pagedgrid/frm_campos.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "controls/pagedgrid/column_chooser.h"
#include "platform/ui/twips.h"
#include "platform/vb/resume.h"
#include "session/theme.h"

namespace controls::pagedgrid {

using platform::ui::TwipsToPixels;

namespace {

QRect Twips(int x, int y, int w, int h) {
    return QRect(TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(w), TwipsToPixels(h));
}

// Reads the rows back in their present order. The widget alone holds the user's order and marks
// until they are applied.
std::vector<FilaCampo> Filas(const QListWidget& l) {
    std::vector<FilaCampo> r;
    for (int i = 0; i < l.count(); ++i)
        r.push_back({l.item(i)->text().toStdString(), l.item(i)->checkState() == Qt::Checked});
    return r;
}

// Replaces the whole content. Each item is built with the list as parent, which appends it and
// makes the list its owner. Clearing also loses the current row, so a caller that needs it must
// set it again.
void Llena(QListWidget& l, const std::vector<FilaCampo>& filas) {
    l.clear();
    for (const auto& f : filas) {
        auto* it = new QListWidgetItem(QString::fromStdString(f.texto), &l);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(f.marcada ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

// Only lays out the controls; the fields appear with Form_Load. The window has no frame, hence no
// title bar, so the dialog draws its own title and close image.
FrmCampos::FrmCampos(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName("FrmCampos");
    setWindowTitle(QStringLiteral("Seleccionar Columnas"));
    setFixedSize(TwipsToPixels(3645), TwipsToPixels(6420));
    setStyleSheet(QStringLiteral("QDialog#FrmCampos { background: white; }"));
    // Without tracking, Qt reports moves only while a button is held. Each widget has its own
    // setting, so the labels that take part turn it on as well.
    setMouseTracking(true);

    Label1 = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(Twips(75, 60, 3360, 390));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setItalic(true);
    Label1->setFont(f);
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);

    // Made before ImgCancelar because siblings stack in order of creation: the highlight must lie
    // beneath the cross and not cover it.
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(Twips(3225, 0, 210, 210));
    Shape1->setFrameShape(QFrame::NoFrame);
    ImgCancelar = new QLabel(QString::fromUtf8("\xE2\x9C\x95"), this);  // ✕
    ImgCancelar->setObjectName("ImgCancelar");
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    ImgCancelar->setAlignment(Qt::AlignCenter);
    ImgCancelar->setGeometry(Twips(3210, -15, 240, 240));
    ImgCancelar->setCursor(Qt::PointingHandCursor);
    ImgCancelar->setMouseTracking(true);
    // QLabel has no clicked signal, so the images get their clicks through eventFilter.
    ImgCancelar->installEventFilter(this);

    LstLista = new QListWidget(this);
    LstLista->setObjectName("LstLista");
    LstLista->setGeometry(Twips(120, 600, 3375, 5295));

    ImgSube = new QLabel(QString::fromUtf8("\xE2\x96\xB2"), this);  // ▲
    ImgSube->setObjectName("ImgSube");
    ImgSube->setGeometry(Twips(120, 6000, 180, 180));
    ImgSube->setCursor(Qt::PointingHandCursor);
    ImgSube->installEventFilter(this);
    ImgBaja = new QLabel(QString::fromUtf8("\xE2\x96\xBC"), this);  // ▼
    ImgBaja->setObjectName("ImgBaja");
    ImgBaja->setGeometry(Twips(405, 6000, 180, 180));
    ImgBaja->setCursor(Qt::PointingHandCursor);
    ImgBaja->installEventFilter(this);

    CmdAll = new QPushButton(QStringLiteral("Todos"), this);
    CmdAll->setObjectName("CmdAll");
    CmdAll->setGeometry(Twips(720, 5940, 975, 315));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one.
    CmdAll->setAutoDefault(false);
    CmdAplica = new QPushButton(QStringLiteral("Aplicar"), this);
    CmdAplica->setObjectName("CmdAplica");
    CmdAplica->setGeometry(Twips(1800, 5940, 1575, 315));
    CmdAplica->setAutoDefault(false);
    connect(CmdAll, &QPushButton::clicked, this, [this] { CmdAll_Click(); });
    connect(CmdAplica, &QPushButton::clicked, this, [this] { CmdAplica_Click(); });

    // Uses the dialog's own size, so it has to follow setFixedSize.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void FrmCampos::Form_Load() {
    // A second load would find gCampos already emptied and rebuild the list without its fields.
    if (cargado_) return;
    cargado_ = true;
    Cancelar = false;
    const ListaDeCampos l = ArmarListaCampos(gCampos, gCamposSel, gOrdinalSel, gCamposCheck);
    gCampos.clear();
    Llena(*LstLista, l.filas);
    // Kept from the load because AplicarCampos needs it again when the choice is applied.
    gUltimoCampo = l.ultimoCampo;
    vb::ResumeNext([&] { session::AplicarSkin(*this, true, -1); });
}

// Turns the list into the output strings. They are assigned before done(), since that ends the
// modal call and the caller reads them next. gCamposOrden goes in with its old value and is then
// replaced.
void FrmCampos::CmdAplica_Click() {
    const RespuestaCampos r = AplicarCampos(Filas(*LstLista), gUltimoCampo, gCamposOrden);
    Cancelar = false;
    gCamposSel = r.gCamposSel;
    gOrdinalSel = r.gOrdinalSel;
    gCamposOrden = r.gCamposOrden;
    done(QDialog::Accepted);
}

// Ticks every field and applies at once, so the dialog closes without a further click.
void FrmCampos::CmdAll_Click() {
    for (int i = 0; i < LstLista->count(); ++i) LstLista->item(i)->setCheckState(Qt::Checked);
    CmdAplica_Click();
}

// Moves the row in a copy of the list and refills the widget from it, so the check mark travels
// with its text. With no current row, or when the index comes back unchanged, the widget is left
// alone.
void FrmCampos::MueveFila(bool arriba) {
    const int fila = LstLista->currentRow();
    if (fila < 0) return;
    std::vector<FilaCampo> filas = Filas(*LstLista);
    const int nueva = arriba ? SubirFila(filas, fila) : BajarFila(filas, fila);
    if (nueva == fila) return;
    Llena(*LstLista, filas);
    // Selects the moved row again, so repeated clicks keep moving the same field.
    LstLista->setCurrentRow(nueva);
}

void FrmCampos::ImgSube_Click() { MueveFila(true); }
void FrmCampos::ImgBaja_Click() { MueveFila(false); }

void FrmCampos::ImgCancelar_Click() { reject(); }

// Esc and the close image both end here. The selection strings keep their input values, because
// moves and ticks live only in the list until CmdAplica_Click.
void FrmCampos::reject() {
    Cancelar = true;
    QDialog::reject();
}

void FrmCampos::Resaltado(bool on) {
    Shape1->setStyleSheet(on ? QStringLiteral("background: palette(mid);") : QString());
    Shape1->setProperty("BackStyle", on ? 1 : 0);
}

void FrmCampos::mouseMoveEvent(QMouseEvent* evento) {
    Resaltado(false);
    QDialog::mouseMoveEvent(evento);
}

bool FrmCampos::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type t = evento->type();
    if (t == QEvent::MouseMove) {
        if (objeto == ImgCancelar) Resaltado(true);
        else if (objeto == Label1) Resaltado(false);
        return false;
    }
    // The images act when the mouse is released over a press they received. Handled releases
    // return true and go no further; those of Label1 pass on to QDialog.
    if (t != QEvent::MouseButtonRelease) return QDialog::eventFilter(objeto, evento);
    if (objeto == ImgCancelar) ImgCancelar_Click();
    else if (objeto == ImgSube) ImgSube_Click();
    else if (objeto == ImgBaja) ImgBaja_Click();
    else return QDialog::eventFilter(objeto, evento);
    return true;
}

}  // namespace controls::pagedgrid
