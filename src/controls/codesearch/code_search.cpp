// BusquedaCodigo: creation, look, layout and sizes.
#include "controls/codesearch/code_search.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "controls/codesearch/tag.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"

namespace controls::codesearch {
namespace {

using platform::ui::TwipsToPixels;

QRect Twips(double l, double t, double w, double h) {
    return QRect(TwipsToPixels(l), TwipsToPixels(t), TwipsToPixels(w), TwipsToPixels(h));
}

// The three pictures: a tick, a plus and a cross.
QPixmap Dibujo(char que) {
    QPixmap p(26, 26);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A character other than 'x' or '+' gives the green tick, both in this colour choice and in
    // the drawing branches below.
    QPen pen(que == 'x' ? QColor(190, 30, 30) : que == '+' ? QColor(20, 110, 200) : QColor(20, 140, 60), 4);
    pen.setCapStyle(Qt::RoundCap);
    g.setPen(pen);
    if (que == 'x') {
        g.drawLine(6, 6, 20, 20);
        g.drawLine(20, 6, 6, 20);
    } else if (que == '+') {
        g.drawLine(13, 5, 13, 21);
        g.drawLine(5, 13, 21, 13);
    } else {
        g.drawLine(5, 14, 11, 20);
        g.drawLine(11, 20, 21, 6);
    }
    return p;
}

}  // namespace

void ImagenBoton::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A press that is dragged off the picture before release does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void TextoBusqueda::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    emit focoRecibido();
}

void TextoBusqueda::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    // Setting the cursor to where it already is looks idle, but in QLineEdit it clears the
    // selection, so a click leaves just a caret.
    setCursorPosition(cursorPosition());
}

void BotonDiaCalendario::mouseDoubleClickEvent(QMouseEvent* e) {
    QToolButton::mouseDoubleClickEvent(e);
    emit dobleClick();
}

void BotonDiaCalendario::keyPressEvent(QKeyEvent* e) {
    // Enter is consumed here and does not reach QToolButton; other keys keep their normal button
    // behaviour.
    if (platform::ui::KeyAsciiOf(*e) == 13) {
        emit teclaEnter();
        return;
    }
    QToolButton::keyPressEvent(e);
}

// The child widgets are created before the signals are connected and before the final resize,
// because Redimensionar and AplicarEstilo use them without null checks. They have this widget as
// parent, so Qt deletes them with it.
BusquedaCodigo::BusquedaCodigo(QWidget* parent) : QWidget(parent) {
    setObjectName("BusquedaCodigo");
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    TxtBusqueda = new TextoBusqueda(this);
    TxtBusqueda->setObjectName("TxtBusqueda");
    QFont f("Arial Rounded MT Bold");
    f.setPointSizeF(8.25);
    TxtBusqueda->setFont(f);
    TxtBusqueda->setGeometry(Twips(0, 0, 3045, 285));
    TxtBusqueda->installEventFilter(this);

    LstBusqueda = new QListWidget(this);
    LstBusqueda->setObjectName("LstBusqueda");
    LstBusqueda->setSelectionMode(QAbstractItemView::SingleSelection);
    LstBusqueda->setGeometry(Twips(30, 280, 3885, 1590));
    LstBusqueda->installEventFilter(this);

    auto imagen = [&](const char* nombre, char dibujo, QRect r) {
        auto* i = new ImagenBoton(this);
        i->setObjectName(nombre);
        // The drawing is 26 pixels square and is scaled to whatever size the label's geometry
        // gives.
        i->setScaledContents(true);
        i->setPixmap(Dibujo(dibujo));
        i->setGeometry(r);
        i->setCursor(Qt::PointingHandCursor);
        return i;
    };
    IMGOK = imagen("IMGOK", 'v', Twips(3160, 10, 200, 200));
    imgMas = imagen("imgMas", '+', Twips(3435, 0, 195, 195));
    ImgX = imagen("ImgX", 'x', Twips(3660, 10, 195, 195));
    imgMas->setToolTip("Alta directa");

    CrearCalendario();

    // This signal reports focus changes across the whole application, so the handler must filter
    // out those of other widgets. Passing this as context ends the connection when the box is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        // A null widget means focus came from or went to nowhere in the program, for example when
        // switching to another application; that does not count as leaving the box.
        if (!antes || !ahora || !isVisible() || !isAncestorOf(antes) || isAncestorOf(ahora)) return;
        // Focus moving to another window, such as a dialog, does not count as leaving either.
        if (ahora->window() == window()) emit FocoPerdido();
    });
    connect(TxtBusqueda, &QLineEdit::textChanged, this, [this] { TxtBusqueda_Change(); });
    connect(TxtBusqueda, &TextoBusqueda::focoRecibido, this, [this] { TxtBusqueda_GotFocus(); });
    // currentRowChanged also fires for arrow keys and for changes made by code, including a clear
    // that leaves no current row, so the handler runs without a mouse click too.
    connect(LstBusqueda, &QListWidget::currentRowChanged, this, [this] { LstBusqueda_Click(); });
    connect(LstBusqueda, &QListWidget::itemDoubleClicked, this, [this] { ObtieneCodigo(false); });
    connect(IMGOK, &ImagenBoton::clicked, this, [this] { IMGOK_Click(); });
    connect(ImgX, &ImagenBoton::clicked, this, [this] { ImgX_Click(); });
    connect(imgMas, &ImagenBoton::clicked, this, [this] { AltaDirecta(); });

    resize(TwipsToPixels(3930), TwipsToPixels(3780));
    AplicarEstilo();
}

BusquedaCodigo::~BusquedaCodigo() = default;

void BusquedaCodigo::AplicarEstilo() {
    QPalette p = palette();
    // The white shows because the constructor turned on autoFillBackground; a plain child widget
    // would otherwise let its parent's background through.
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    TxtBusqueda->setFrame(false);
    QPalette t = TxtBusqueda->palette();
    t.setColor(QPalette::Base, Qt::white);
    t.setColor(QPalette::Text, Qt::black);
    TxtBusqueda->setPalette(t);
}

void BusquedaCodigo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Redimensionar();
}

void BusquedaCodigo::Redimensionar() {
    // The resize calls below can deliver another resizeEvent before returning, which would enter
    // this method again; the flag stops that recursion.
    if (enResize_) return;
    enResize_ = true;
    AplicarEstilo();
    const double tpp = platform::ui::kTwipsPorPixel;
    auto tw = [&](int px) { return static_cast<double>(px) * tpp; };
    // In date mode the box takes its size from the calendar plus the text line, overriding
    // whatever size was requested.
    if (platform::text::IEquals(TagDe(*TxtBusqueda), "Fecha")) {
        resize(TwipsToPixels(tw(Calendar->width())), TwipsToPixels(tw(TxtBusqueda->height()) + tw(Calendar->height())));
        LstBusqueda->setVisible(false);
    } else {
        Calendar->setVisible(false);
        LstBusqueda->setVisible(true);
    }
    // Read after the possible resize above, so the layout uses the final size.
    const double W = tw(width()), H = tw(height());
    // The text takes what the three pictures and 100 twips of spacing leave. At 3930 twips wide,
    // before pixel rounding, 3930 - (195 + 195 + 200 + 100) = 3240; the pictures then start at
    // 3250, 3460 and 3665, leaving 70 twips at the right edge.
    const double ancho = W - (tw(ImgX->width()) + tw(imgMas->width()) + tw(IMGOK->width()) + 100);
    // Keeps the width at one pixel or more when the box is narrower than its pictures.
    TxtBusqueda->resize(std::max(1, TwipsToPixels(ancho)), TxtBusqueda->height());
    const double okLeft = tw(TxtBusqueda->x()) + tw(TxtBusqueda->width()) + 10;
    IMGOK->move(TwipsToPixels(okLeft), IMGOK->y());
    const double masLeft = okLeft + tw(IMGOK->width()) + 10;
    imgMas->move(TwipsToPixels(masLeft), imgMas->y());
    ImgX->move(TwipsToPixels(masLeft + tw(imgMas->width()) + 10), ImgX->y());
    LstBusqueda->setGeometry(TwipsToPixels(20), TwipsToPixels(tw(TxtBusqueda->y()) + tw(TxtBusqueda->height()) + 20),
                             std::max(1, TwipsToPixels(W - 40)), std::max(1, TwipsToPixels(H)));
    enResize_ = false;
}

void BusquedaCodigo::MoverTwips(double left, double top) { move(TwipsToPixels(left), TwipsToPixels(top)); }
// Changing the width or height leads to resizeEvent and so to a new layout; in date mode that
// layout puts the calendar's size back.
void BusquedaCodigo::SetAnchoTwips(double w) { resize(TwipsToPixels(w), height()); }
void BusquedaCodigo::SetAltoTwips(double h) { resize(width(), TwipsToPixels(h)); }
// Computed from whole pixels, so the result can differ slightly from the twips last set.
double BusquedaCodigo::AnchoTwips() const { return platform::ui::PixelsToTwips(width()); }
double BusquedaCodigo::AltoTwips() const { return platform::ui::PixelsToTwips(height()); }

}  // namespace controls::codesearch
