/*
 * Shows the program's prompts as real Qt dialogs and turns their outcome into answer codes, texts,
 * dates or paths. Every QtOperator method first calls RequireScreen, so a prompt that could not be
 * answered throws instead of blocking, and then runs a dialog modally over the window
 * OwnerWindow() finds. For message boxes, SetUpMessageBox and AnswerOfClicked both derive the
 * button order from the style, so they must be given the same one. PlaceOverOwner and the
 * LastPlace filter share the position at which a placed window was last hidden.
 */
#include "platform/ui/qt_operator.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialogButtonBox>
#include <QEvent>
#include <QVBoxLayout>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QScreen>

namespace platform::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString TitleOrApplication(const std::string& title) {
    return title.empty() ? QGuiApplication::applicationDisplayName() : Q(title);
}

// Must run before any widget is constructed, since Qt ends the process when a widget is created
// without a QApplication. The text given in `what` ends up in the exception message.
void RequireScreen(const std::string& what) {
    // The cast gives null both when there is no application object and when there is one without
    // widget support.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw NoOperatorError("no application to show: " + what);
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        throw NoOperatorError("nobody to answer on the offscreen platform: " + what);
    }
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save) {
    RequireScreen(request.title);
    QFileDialog dialog(OwnerWindow(), Q(request.title), Q(request.initialFolder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open must choose one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    // The second test protects the front() below from an empty selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string ButtonCaption(int answer) {
    switch (answer) {
        case vbOK: return "Aceptar";
        case vbCancel: return "Cancelar";
        case vbAbort: return "Anular";
        case vbRetry: return "Reintentar";
        case vbIgnore: return "Omitir";
        case vbYes: return "Sí";
        case vbNo: return "No";
        default: return {};
    }
}

QMessageBox::Icon IconOfStyle(int style) {
    // The icon is a value in bits 4 to 6, not a set of flags: vbExclamation (48) contains the bits
    // of both 16 and 32, so the whole field is compared. Style 292 leaves 32, the question icon.
    switch (style & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

int EscapeAnswerOfStyle(int style) {
    const std::vector<int> buttons = ButtonsOfStyle(style);
    // A lone OK button is also the answer to Esc, so leaving such a box gives vbOK.
    if (buttons.size() == 1) return buttons.front();
    for (int answer : buttons) {
        if (answer == vbCancel) return vbCancel;
    }
    return 0;
}

QString BoxText(const std::string& text) {
    QString s = Q(text);
    // Pairs go first; replacing a lone CR first would turn each CR LF into two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Splits at "|" and reads the parts in pairs of description and patterns. An empty or blank filter
// gives an empty list, on which RunFileDialog sets no name filters.
QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList result;
    if (Q(filter).trimmed().isEmpty()) return result;
    auto patternsOf = [](const QString& text) {
        QStringList patterns;
        for (const QString& p : text.split(QLatin1Char(';'))) {
            if (!p.trimmed().isEmpty()) patterns << p.trimmed();
        }
        return patterns;
    };
    // For example "*.a; *.b" becomes the single filter "*.a *.b".
    if (parts.size() == 1) {  // patterns alone, no description
        const QStringList patterns = patternsOf(parts.front());
        if (!patterns.isEmpty()) result << patterns.join(QLatin1Char(' '));
        return result;
    }
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = i + 1 < parts.size() ? patternsOf(parts[i + 1]) : QStringList();
        if (description.isEmpty() && patterns.isEmpty()) continue;  // a trailing "|"
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        const QString list = patterns.join(QLatin1Char(' '));
        // Patterns without a description stand alone, without parentheses.
        result << (description.isEmpty() ? list : description + QStringLiteral(" (") + list + QLatin1Char(')'));
    }
    return result;
}

namespace {

// Where the last window placed by PlaceOverOwner was when it was hidden.
class LastPlace : public QObject {
public:
    static LastPlace& Instance() {
        static LastPlace* place = new LastPlace;  // outlives every window it watches
        return *place;
    }
    // Empty until a watched window has been hidden for the first time.
    std::optional<QRect> rect;

protected:
    // Only observes: returning false lets the event go on to the window. The frame is read during
    // the Hide event, while the window still exists, so the place outlives the dialog itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) rect = w->frameGeometry();
        return false;
    }
};

}  // namespace

QWidget* OwnerWindow() {
    // A window without the property gives an invalid variant, which reads as false, so unmarked
    // windows can own boxes.
    auto sinCajas = [](const QWidget* w) { return w->property(kSinCajasPropias).toBool(); };
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    // The active window is preferred to the search below, which serves when none is active or the
    // active one is marked.
    if (QWidget* w = QApplication::activeWindow(); w && !sinCajas(w)) return w;
    QWidget* last = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow() || w->testAttribute(Qt::WA_ShowWithoutActivating) || sinCajas(w))
            continue;
        const Qt::WindowType type = w->windowType();
        // These windows come and go by themselves, and a box parented to one could vanish with it.
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) continue;
        // A modal window shown is the one in use; otherwise the largest window shown.
        if (w->isModal()) return w;
        // The strict comparison keeps the first found of two windows with equal area.
        if (!last || w->width() * w->height() > last->width() * last->height()) last = w;
    }
    return last;
}

void PlaceOverOwner(QWidget& dialog) {
    // The filter is installed before any of the returns below, so the dialog's place is remembered
    // even when it is not moved here.
    dialog.removeEventFilter(&LastPlace::Instance());
    dialog.installEventFilter(&LastPlace::Instance());
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : OwnerWindow();
    // A parentless dialog that is already showing can be found as its own owner; it then stays
    // where it is.
    if (owner == &dialog) return;
    // A hidden owner counts as none, so the remembered place or the primary screen is used instead
    // of its stale position.
    if (owner && !owner->isVisible()) owner = nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    QRect area;
    if (owner) area = owner->frameGeometry();
    else if (LastPlace::Instance().rect) area = *LastPlace::Instance().rect;
    else if (screen) area = screen->availableGeometry();
    else return;
    // A dialog not yet shown or sized has no meaningful size, and centring needs one. An explicit
    // size set by the caller is left alone.
    if (!dialog.isVisible() && !dialog.testAttribute(Qt::WA_Resized)) dialog.adjustSize();
    QRect r = dialog.frameGeometry();
    // Applies only with a visible owner; over a remembered place the dialog is centred in any
    // case.
    if (owner && area.contains(r)) return;
    r.moveCenter(area.center());
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The minimum is taken before the maximum, so a dialog wider than the screen starts at the
        // left edge. On a screen spanning 0 to 1919, a 400 wide dialog at 1700 moves to 1519. The
        // next line does the same vertically, which keeps the title bar in reach.
        r.moveLeft(std::max(available.left(), std::min(r.left(), available.right() - r.width())));
        r.moveTop(std::max(available.top(), std::min(r.top(), available.bottom() - r.height())));
    }
    // For a window, move() places the corner of the frame, which is why the frame geometry is used
    // above.
    dialog.move(r.topLeft());
}

std::vector<QPushButton*> SetUpMessageBox(QMessageBox& box, const std::string& text, int style,
                                          const std::string& title) {
    box.setWindowTitle(TitleOrApplication(title));
    // Without this Qt guesses the format, and a text holding something like "<b>" could be shown
    // as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(BoxText(text));
    box.setIcon(IconOfStyle(style));
    // One role for every button keeps them in the suite's order on every desktop;
    // the escape button is then only the one set here.
    std::vector<QPushButton*> buttons;
    for (int answer : ButtonsOfStyle(style)) {
        buttons.push_back(box.addButton(Q(ButtonCaption(answer)), QMessageBox::ActionRole));
    }
    // The index is within the set, since DefaultButtonOfStyle falls back to 0.
    box.setDefaultButton(buttons[DefaultButtonOfStyle(style)]);
    const int escape = EscapeAnswerOfStyle(style);
    const std::vector<int> answers = ButtonsOfStyle(style);
    // An escape answer of 0 matches no button, as the answer codes start at 1, and none is set
    // then.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] == escape) box.setEscapeButton(buttons[i]);
    }
    // Comes last because the size used for centring depends on the text, icon and buttons.
    PlaceOverOwner(box);
    return buttons;
}

// Finds the clicked button by position, so `buttons` must be the list SetUpMessageBox returned for
// this style. If the box ended with none of them clicked, the escape answer is given, else the
// default button's: style 260 (Yes/No, second default) has no escape answer and gives vbNo.
int AnswerOfClicked(const QMessageBox& box, const std::vector<QPushButton*>& buttons, int style) {
    const std::vector<int> answers = ButtonsOfStyle(style);
    for (std::size_t i = 0; i < buttons.size() && i < answers.size(); ++i) {
        if (box.clickedButton() == buttons[i]) return answers[i];
    }
    const int escape = EscapeAnswerOfStyle(style);
    return escape != 0 ? escape : answers[DefaultButtonOfStyle(style)];
}

int QtOperator::MsgBox(const std::string& text, int style, const std::string& title) {
    RequireScreen(text);
    QMessageBox box(OwnerWindow());
    const std::vector<QPushButton*> buttons = SetUpMessageBox(box, text, style, title);
    box.exec();
    return AnswerOfClicked(box, buttons, style);
}

std::optional<std::string> QtOperator::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
    RequireScreen(prompt);
    QInputDialog dialog(OwnerWindow());
    dialog.setWindowTitle(TitleOrApplication(title));
    dialog.setLabelText(BoxText(prompt));
    dialog.setTextValue(Q(defaultText));
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // Accepting an empty line returns an empty text, which stays distinct from the nullopt of a
    // cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

DateDialog::DateDialog(const std::string& title, const std::optional<CalendarDate>& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(TitleOrApplication(title));
    // The dialog is the Qt parent of the calendar and the button box, and deletes them with
    // itself.
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendario"));
    calendar_->setGridVisible(true);
    calendar_->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    // A missing date and an impossible one, such as 31/2, both end as an invalid QDate, so one
    // test below covers them.
    const QDate start = initial ? QDate(initial->year, initial->month, initial->day) : QDate();
    calendar_->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
}

// Reads the calendar directly, so it works after exec() returns for as long as the dialog lives.
CalendarDate DateDialog::Selected() const {
    const QDate d = calendar_->selectedDate();
    return {d.year(), d.month(), d.day()};
}

std::optional<CalendarDate> QtOperator::DateBox(const std::string& title,
                                                const std::optional<CalendarDate>& initial) {
    // The title may be empty, so the exception then names the calendar instead.
    RequireScreen(title.empty() ? std::string("calendario") : title);
    DateDialog dialog(title, initial, OwnerWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Selected();
}

std::optional<std::string> QtOperator::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::string> QtOperator::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

// The dialog stays the caller's. Here the name serves only the exception message, and the result
// is whatever code the dialog finished with.
int QtOperator::ShowModal(QDialog& dialog, std::string_view name) {
    RequireScreen(std::string(name));
    PlaceOverOwner(dialog);
    return dialog.exec();
}

}  // namespace platform::ui
