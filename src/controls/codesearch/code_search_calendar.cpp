// BusquedaCodigo: the month calendar of date fields.
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QListWidget>

#include "controls/codesearch/calendar_logic.h"
#include "controls/codesearch/code_search.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace controls::codesearch {
namespace {

using platform::ui::TwipsToPixels;
using platform::text::Trim;

// Builds the date picker and keeps it in step with the search text. CrearCalendario makes the
// widgets once, CargarCalendario shows them and moves to the date in Buscar, ArmarAlmanaque writes
// a month on the 42 day buttons from what Almanaque works out, and Seleccionar marks one of them.
// A click on a day writes the date into TxtBusqueda; a double click or Enter also hands it back
// through ObtieneCodigo(false). calendarioListo_ stays false until a month has been written, and
// OptDia_Click does nothing while it is false.
QColor Color(ColorDia c) {
    switch (c) {
        case ColorDia::Azul: return QColor(0, 0, 255);
        case ColorDia::Rojo: return QColor(255, 0, 0);
        default: return QColor(0, 0, 0);
    }
}

// The palette is the only place where a day's colour is kept: ColorDia and Seleccionar read it
// back from ButtonText, so that role must be set here.
void PoneColor(QWidget& b, const QColor& c) {
    QPalette p = b.palette();
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    b.setPalette(p);
}

}  // namespace

// Has to run before any other calendar method, as OptDia, grupoDias_ and the combos are null until
// then. The Qt parents own all that is created here.
void BusquedaCodigo::CrearCalendario() {
    Calendar = new QFrame(this);
    Calendar->setObjectName("Calendar");
    Calendar->setFrameShape(QFrame::NoFrame);
    Calendar->setAutoFillBackground(true);
    QPalette p = Calendar->palette();
    p.setColor(QPalette::Window, Qt::white);
    Calendar->setPalette(p);
    Calendar->setGeometry(TwipsToPixels(0), TwipsToPixels(240), TwipsToPixels(2775), TwipsToPixels(3255));
    Calendar->setVisible(false);

    CmbMes = new QComboBox(Calendar);
    CmbMes->setObjectName("CmbMes");
    CmbMes->setGeometry(TwipsToPixels(120), TwipsToPixels(240), TwipsToPixels(1335), TwipsToPixels(315));
    CmbAno = new QComboBox(Calendar);
    CmbAno->setObjectName("CmbAno");
    CmbAno->setGeometry(TwipsToPixels(1680), TwipsToPixels(240), TwipsToPixels(975), TwipsToPixels(315));

    // Headings Sunday first: "D" is LblDesc(6), "L" LblDesc(0)...
    static const char* const kTitulos[] = {"L", "Ma", "Mi", "J", "V", "S", "D"};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(kTitulos[i], Calendar);
        l->setObjectName(QString("LblDesc(%1)").arg(i));
        l->setAlignment(Qt::AlignCenter);
        // Shifts the Monday-first index to a Sunday-first column: "D" (6) gives 0 and lands at 120
        // twips, "L" (0) gives 1 and lands at 480.
        const int columna = (i + 1) % 7;
        l->setGeometry(TwipsToPixels(120 + 360 * columna), TwipsToPixels(720), TwipsToPixels(360), TwipsToPixels(240));
        LblDesc[static_cast<size_t>(i)] = l;
    }
    grupoDias_ = new QButtonGroup(this);
    grupoDias_->setExclusive(true);
    QFont f("Arial");
    f.setPointSizeF(8.25);
    // Six rows of seven, because a 31-day month that starts in the last column needs 37 cells.
    for (int i = 0; i < 42; ++i) {
        auto* b = new BotonDiaCalendario(Calendar);
        b->setObjectName(QString("OptDia(%1)").arg(i));
        b->setCheckable(true);
        // Seleccionar looks for this caption and paints the buttons that carry it black.
        b->setText(".");
        b->setFont(f);
        b->setAutoRaise(false);
        // Button 10 is column 3 of row 1: 120 + 1080 = 1200 twips across and 960 + 360 = 1320
        // down.
        b->setGeometry(TwipsToPixels(120 + 360 * (i % 7)), TwipsToPixels(960 + 360 * (i / 7)), TwipsToPixels(360),
                       TwipsToPixels(360));
        grupoDias_->addButton(b, i);
        OptDia[static_cast<size_t>(i)] = b;
        // clicked comes from the user or click(), not from setChecked, so marking a day in code
        // does not write into the search text.
        connect(b, &QToolButton::clicked, this, [this, i] { OptDia_Click(i); });
        connect(b, &BotonDiaCalendario::dobleClick, this, [this, i] { OptDia_DblClick(i); });
        connect(b, &BotonDiaCalendario::teclaEnter, this, [this] { ObtieneCodigo(false); });
    }
    // activated fires only for a choice by the user, so the code can fill and set both combos
    // without rebuilding the month each time.
    connect(CmbMes, qOverload<int>(&QComboBox::activated), this, [this] { CmbMes_Click(); });
    connect(CmbAno, qOverload<int>(&QComboBox::activated), this, [this] { CmbMes_Click(); });
}

// The codesearch:: prefix matters in these three: without it the name would find the member itself
// and recurse without end.
std::string BusquedaCodigo::NombreMes(int mes) { return codesearch::NombreMes(mes); }
int BusquedaCodigo::Nromes(const std::string& t) { return codesearch::Nromes(t); }
int BusquedaCodigo::CantidadDeDiasDelmes(int m, int a) { return codesearch::CantidadDeDiasDelmes(m, a); }

void BusquedaCodigo::CargarMesAno() {
    const QDate hoy = QDate::currentDate();
    CmbMes->clear();
    for (int m = 1; m <= 12; ++m) CmbMes->addItem(QString::fromStdString(NombreMes(m)));
    // The combo starts at index 0 and the months at 1, so March (3) is index 2.
    CmbMes->setCurrentIndex(hoy.month() - 1);
    CmbAno->clear();
    for (int a = 1930; a <= 2049; ++a) CmbAno->addItem(QString::number(a));
    CmbAno->setCurrentText(QString::number(hoy.year()));
}

// Leaves no day marked. A caller that wants one marked calls Seleccionar afterwards, and
// IndCaption must also come after, since it searches the captions written here.
void BusquedaCodigo::ArmarAlmanaque(int mes, int ano) {
    const auto botones = Almanaque(mes, ano);
    // An exclusive group refuses to uncheck its checked button, so it is loosened while the
    // buttons are cleared.
    grupoDias_->setExclusive(false);
    for (int i = 0; i < 42; ++i) {
        auto* b = OptDia[static_cast<size_t>(i)];
        const auto& d = botones[static_cast<size_t>(i)];
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setText(QString::fromStdString(d.caption));
        b->setEnabled(d.habilitado);
        PoneColor(*b, Color(d.color));
        calendarioListo_ = false;
        b->setChecked(false);
    }
    grupoDias_->setExclusive(true);
    calendarioListo_ = true;
}

// Returns the first button with that caption, ignoring case. No match gives 0, which is also the
// index of the first button.
int BusquedaCodigo::IndCaption(const std::string& valor) const {
    for (int i = 0; i < 42; ++i)
        if (platform::text::IEquals(OptDia[static_cast<size_t>(i)]->text().toStdString(), valor)) return i;
    return 0;
}

unsigned BusquedaCodigo::ColorDia(int i) const {
    // rgb() carries the alpha in its top byte; the mask drops it, so red reads as 0xFF0000.
    return OptDia[static_cast<size_t>(i)]->palette().color(QPalette::ButtonText).rgb() & 0xFFFFFFu;
}

// k must be from 0 to 41, as the array is not range-checked. With cambiaColor a red day turns blue
// and a blue one red; a black day stays black.
void BusquedaCodigo::Seleccionar(int k, bool cambiaColor) {
    for (auto* b : OptDia)
        if (b->text() == ".") PoneColor(*b, Qt::black);
    auto* b = OptDia[static_cast<size_t>(k)];
    if (cambiaColor) {
        const QColor c = b->palette().color(QPalette::ButtonText);
        if (c == QColor(255, 0, 0)) PoneColor(*b, QColor(0, 0, 255));
        else if (c == QColor(0, 0, 255)) PoneColor(*b, QColor(255, 0, 0));
    }
    calendarioListo_ = false;
    // The group is exclusive again by now, so this also unchecks the day marked before.
    b->setChecked(true);
    calendarioListo_ = true;
}

void BusquedaCodigo::CargarCalendario() {
    vb::RunStepsResumeNext({
        [&] {
            Calendar->setVisible(true);
            LstBusqueda->setVisible(false);
        },
        [&] {
            // The limit goes in before the text, so a longer Buscar is cut to the ten characters
            // of a full date.
            TxtBusqueda->setMaxLength(10);
            TxtBusqueda->setText(QString::fromStdString(Buscar));
        },
        [&] {
            const int largo = TxtBusqueda->text().size();
            // The caret cannot go past the text: a start of 12 with 8 characters ends at 8.
            TxtBusqueda->setCursorPosition(selStartInicial_ <= largo ? static_cast<int>(selStartInicial_) : largo);
        },
        [&] {
            // Fills the lists on the first opening only; later ones keep the month last shown
            // unless Buscar holds a date. This return leaves just this step, and the next one
            // still runs.
            if (CmbMes->count() >= 2) return;
            const QDate hoy = QDate::currentDate();
            CargarMesAno();
            ArmarAlmanaque(hoy.month(), hoy.year());
            Seleccionar(IndCaption(std::to_string(hoy.day())), false);
            CmbMes->setCurrentText(QString::fromStdString(NombreMes(hoy.month())));
            CmbAno->setCurrentText(QString::number(hoy.year()));
        },
        [&] {
            const std::string t = Trim(Buscar);
            const auto f = LeeFechaDMA(t);
            // Only a date of exactly ten characters moves the calendar; "1/2/2024" has eight and
            // leaves the month as it is.
            if (!f || t.size() != 10) return;
            ArmarAlmanaque(f->mes, f->ano);
            TxtBusqueda->setText(QString::fromStdString(FormatoFecha(*f)));
            Seleccionar(IndCaption(std::to_string(f->dia)), false);
            CmbMes->setCurrentText(QString::fromStdString(NombreMes(f->mes)));
            CmbAno->setCurrentText(QString::number(f->ano));
        },
        [&] { TxtBusqueda->setFocus(); },
    });
}

// The caption gives only the day; month and year come from the combos, which must therefore match
// the month on the buttons.
void BusquedaCodigo::OptDia_Click(int i) {
    if (!calendarioListo_) return;
    const std::string caption = OptDia[static_cast<size_t>(i)]->text().toStdString();
    TxtBusqueda->setText(QString::fromStdString(
        TextoDia(caption, CmbMes->currentText().toStdString(), CmbAno->currentText().toStdString())));
    Seleccionar(IndCaption(Trim(caption)), false);
}

// Writes the date itself before handing back, so it does not depend on a click having been handled
// first.
void BusquedaCodigo::OptDia_DblClick(int i) {
    const std::string caption = OptDia[static_cast<size_t>(i)]->text().toStdString();
    TxtBusqueda->setText(QString::fromStdString(
        TextoDia(caption, CmbMes->currentText().toStdString(), CmbAno->currentText().toStdString())));
    ObtieneCodigo(false);
}

// Serves both combos. The search text keeps its old date until a day is clicked.
void BusquedaCodigo::CmbMes_Click() {
    ArmarAlmanaque(Nromes(CmbMes->currentText().toStdString()), CmbAno->currentText().toInt());
}

}  // namespace controls::codesearch
