// The numeric keypad: its keys, the buffer and the two events.
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "items/services/number_reader.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "platform/vb/resume.h"
#include "vouchers/dialogs/uc_teclado_num.h"

namespace vouchers {

namespace ui = platform::ui;

UCTecladoNum::UCTecladoNum(QWidget* parent) : QWidget(parent) {
    setObjectName("UCTecladoNum");
    resize(ui::RectTwips(0, 0, 3720, 3420).size());
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(fondo);

    ColorPresionado = QColor(0, 255, 0);
    ColorNormal = palette().color(QPalette::Button);

    const QFont calibri("Calibri", 8);
    // The event filter lets eventFilter see a button's mouse and key events before the button
    // does.
    auto tecla = [&](const QString& texto, const QString& nombre, double x, double y, double alto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setGeometry(ui::RectTwips(x, y, 855, alto));
        b->setFont(calibri);
        b->setAutoFillBackground(true);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    // Each row gives a key's index and place. The index is the digit itself, which
    // ColorTeclaPresionada and BotonArriba rely on; 10 is the point.
    const struct {
        int i;
        double x, y;
    } lugares[] = {{7, 40, 120},   {8, 960, 120},   {9, 1875, 120},  {4, 40, 960},  {5, 960, 960}, {6, 1875, 960},
                   {1, 40, 1800},  {2, 960, 1800},  {3, 1875, 1800}, {10, 40, 2640}, {0, 960, 2640}};
    for (const auto& l : lugares) {
        CmbBoton[static_cast<size_t>(l.i)] =
            tecla(l.i == 10 ? "." : QString::number(l.i), QString("CmbBoton(%1)").arg(l.i), l.x, l.y, 735);
        // The focus always goes back to the buffer: a digit key never keeps it.
        CmbBoton[static_cast<size_t>(l.i)]->setFocusPolicy(Qt::ClickFocus);
    }
    CmdBorrar = tecla("Supr", "CmdBorrar", 2800, 120, 735);
    CmdAceptar = tecla("OK", "CmdAceptar", 2800, 960, 2295);

    // The buffer is disguised rather than hidden, because a hidden widget cannot take the focus
    // and this one must receive keyboard typing. Background, text and selection therefore share
    // one colour.
    TxtImporte = new QLineEdit(this);
    TxtImporte->setObjectName("TxtImporte");
    TxtImporte->setGeometry(ui::RectTwips(2160, 2880, 255, 285));
    TxtImporte->setAlignment(Qt::AlignRight);
    QFont negrita = TxtImporte->font();
    negrita.setBold(true);
    TxtImporte->setFont(negrita);
    QPalette oculto = TxtImporte->palette();
    oculto.setColor(QPalette::Base, ColorNormal);
    oculto.setColor(QPalette::Text, ColorNormal);
    TxtImporte->setPalette(oculto);
    TxtImporte->setFrame(false);
    // The window's theme must not make it show: its own style outranks it.
    const QString cara = ColorNormal.name();
    TxtImporte->setStyleSheet(QString("QLineEdit { background: %1; color: %1; border: none; "
                                      "selection-background-color: %1; selection-color: %1; }")
                                  .arg(cara));
    TxtImporte->installEventFilter(this);
    connect(TxtImporte, &QLineEdit::textChanged, this, &UCTecladoNum::TextoCambiado);

    connect(CmdBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
}

// The comparison stops an echo: a host that answers ImporteCambiado by handing the same text back
// raises nothing more.
void UCTecladoNum::setImporte(const QString& Importe) {
    if (TxtImporte->text() != Importe) TxtImporte->setText(Importe);
}

QString UCTecladoNum::Importe() const { return TxtImporte->text(); }

// texto_ is updated before the signal goes out, so a handler that calls setImporte is compared
// with the current text, not the old one.
void UCTecladoNum::TextoCambiado(const QString& t) {
    if (t == texto_) return;
    texto_ = t;
    TeclaPulsada();
}

QString UCTecladoNum::TeclaPulsada() {
    QString copia = TxtImporte->text();
    emit ImporteCambiado(copia);
    return {};
}

bool UCTecladoNum::TeclaOK() {
    emit ImporteAceptado();
    return false;
}

void UCTecladoNum::Pinta(QPushButton* b, bool presionada) {
    QPalette p = b->palette();
    // A flat key paints its background from the window role.
    for (auto rol : {QPalette::Button, QPalette::Window}) p.setColor(rol, presionada ? ColorPresionado : ColorNormal);
    b->setPalette(p);
}

// Both digit ranges lead to the same key: 55 from the main row and 103 from the numeric pad give
// index 7.
void UCTecladoNum::ColorTeclaPresionada(int KeyCode, bool presionada) {
    QPushButton* b = nullptr;
    if (KeyCode == ui::vbKey::Back)
        b = CmdBorrar;
    else if (KeyCode >= 48 && KeyCode <= 57)
        b = CmbBoton[static_cast<size_t>(KeyCode - 48)];
    else if (KeyCode >= 96 && KeyCode <= 105)
        b = CmbBoton[static_cast<size_t>(KeyCode - 96)];
    if (b) Pinta(b, presionada);
}

// The press clears and paints; the character is added on release. With 150 left from OK, pressing
// 7 empties the buffer, which the host hears as a change, and the release makes it 7. enEdicion_
// is set first so that a handler asking EnEdicion during the clearing gets true.
void UCTecladoNum::BotonAbajo(int i) {
    if (!enEdicion_) {
        enEdicion_ = true;
        setImporte({});
    }
    Pinta(CmbBoton[static_cast<size_t>(i)], true);
}

void UCTecladoNum::BotonArriba(int i) {
    vb::ResumeNext([&] { Pinta(CmbBoton[static_cast<size_t>(i)], false); });
    vb::ResumeNext([&] {
        const QString t = TxtImporte->text();
        if (i == 10) {
            // The point key types the station's decimal sign, as a keyboard's
            // numeric pad does: under a decimal comma "." would be read as a
            // thousands sign ("1.500" is 1500).
            if (!t.contains('.') && !t.contains(','))
                setImporte(t + QChar(platform::RegionalEstacion().separadorDecimal));
        } else {
            // Digits go at the end whatever the cursor position: 12 and key 5 give 125.
            setImporte(t + QString::number(i));
        }
    });
    // The click gave the key the focus, and it goes back here. OtherFocusReason does not select
    // the text as tabbing would, so keyboard typing continues after the last character.
    vb::ResumeNext([&] {
        TxtImporte->setFocus(Qt::OtherFocusReason);
        TxtImporte->setCursorPosition(static_cast<int>(TxtImporte->text().size()));
    });
}

// Removes the last character and any blanks after it: 125 becomes 12, and an empty buffer raises
// nothing. enEdicion_ is untouched, so after OK a digit key still starts a new number.
void UCTecladoNum::Borrar() {
    vb::ResumeNext([&] { TxtImporte->setFocus(Qt::OtherFocusReason); });
    const QString t = TxtImporte->text();
    const auto largo = t.trimmed().size();
    vb::ResumeNext([&] { TxtImporte->setCursorPosition(static_cast<int>(largo)); });
    if (largo > 0) setImporte(t.left(largo - 1));
}

void UCTecladoNum::Aceptar() {
    // A text that is no number in the station's form (an empty one too)
    // stays as it is.
    const std::string texto = TxtImporte->text().trimmed().toStdString();
    const std::optional<ado::Currency> importe = texto.empty() ? std::nullopt : items::LeeImporte(texto);
    // No event is raised and enEdicion_ keeps its value, so the operator can go on with the same
    // text.
    if (!importe) return;
    // The order matters to the host: a changed text goes out through ImporteCambiado, then the
    // edit is marked as ended, and ImporteAceptado comes last, so its handler finds the final text
    // and EnEdicion false.
    setImporte(QString::fromStdString(importe->ToString(platform::RegionalEstacion().separadorDecimal)));
    enEdicion_ = false;
    TeclaOK();
}

bool UCTecladoNum::eventFilter(QObject* obj, QEvent* e) {
    const auto tipo = e->type();
    // Keys in the buffer just light the matching button; returning false lets the text box take
    // them, and the change then arrives through TextoCambiado.
    if (obj == TxtImporte && (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease)) {
        ColorTeclaPresionada(ui::KeyCodeOf(*static_cast<QKeyEvent*>(e)), tipo == QEvent::KeyPress);
        return false;
    }
    for (size_t i = 0; i < CmbBoton.size(); ++i) {
        if (obj != CmbBoton[i]) continue;
        // Qt reports the second press of a quick pair as a double click; without that case the
        // press would not be painted.
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) BotonAbajo(static_cast<int>(i));
        if (tipo == QEvent::MouseButtonRelease) BotonArriba(static_cast<int>(i));
        return false;
    }
    if (obj == CmdAceptar || obj == CmdBorrar) {
        // Tab moves the focus on: its release reaches the next control, so it
        // paints nothing.
        const bool tecla = (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) &&
                           static_cast<QKeyEvent*>(e)->key() != Qt::Key_Tab &&
                           static_cast<QKeyEvent*>(e)->key() != Qt::Key_Backtab;
        if (tecla) Pinta(static_cast<QPushButton*>(obj), tipo == QEvent::KeyPress);
        // Supr also lights under the mouse, while its deletion comes from the clicked signal. OK
        // lights for keys alone.
        if (obj == CmdBorrar && tipo == QEvent::MouseButtonPress) Pinta(CmdBorrar, true);
        if (obj == CmdBorrar && tipo == QEvent::MouseButtonRelease) Pinta(CmdBorrar, false);
    }
    return QWidget::eventFilter(obj, e);
}

}  // namespace vouchers
