// Keys typed while the program is busy showing something else (the start-up's
// notice, a box opening over a field): held as they reach any window, in their
// order, and handed to the window that should have had them once it is there.
// Keys for a modal box that opens meanwhile pass as they come.
#pragma once

#include <QObject>

#include <deque>
#include <memory>

class QEvent;
class QWidget;

namespace platform::ui {

class TeclasRetenidas : public QObject {
public:
    TeclasRetenidas();
    ~TeclasRetenidas() override;
    TeclasRetenidas(const TeclasRetenidas&) = delete;
    TeclasRetenidas& operator=(const TeclasRetenidas&) = delete;

    // The keys held so far, in their order, to the control that has the
    // focus in `ventana`'s window (the window itself when none); dropped when
    // that window has not been shown yet. Keys that come after are held again.
    void Suelta(QWidget& ventana);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    std::deque<std::unique_ptr<QEvent>> retenidas_;
    const QEvent* actual_ = nullptr;
};

}  // namespace platform::ui
