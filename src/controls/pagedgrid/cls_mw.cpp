#include "controls/pagedgrid/cls_mw.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"

namespace controls::pagedgrid {

namespace {

// The scroll bar a wheel event on `objeto` moves; null when the widget is of
// no kind the class scrolls.
QAbstractSlider* Destino(QObject* objeto) {
    if (auto* sb = qobject_cast<QScrollBar*>(objeto)) return sb;
    QObject* o = objeto;
    // A flex grid receives the wheel on its viewport.
    for (int i = 0; i < 2 && o; ++i, o = o->parent())
        if (auto* g = qobject_cast<platform::ui::FlexGrid*>(o)) return g->verticalScrollBar();
    return nullptr;
}

}  // namespace

clsMW::clsMW(QObject* parent) : QObject(parent) {}

// Every watched widget is let go.
clsMW::~clsMW() = default;

void clsMW::zReportError(const std::string& rutina, const std::string& mensaje) {
    qWarning("clsMW.%s: %s", rutina.c_str(), mensaje.c_str());
    platform::ui::MsgBox(mensaje + ".", platform::ui::vbExclamation, "Error in clsMW." + rutina);
}

bool clsMW::ssc_Subclass(QWidget* w) {
    if (!w) {
        zReportError("ssc_Subclass", "Invalid window handle");
        return false;
    }
    if (vigilados_.count(w)) {
        zReportError("ssc_Subclass", "Window handle is already subclassed");
        return false;
    }
    vigilados_.insert(w);
    connect(w, &QObject::destroyed, this, [this, w] { vigilados_.erase(w); });
    w->installEventFilter(this);
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) v->viewport()->installEventFilter(this);
    return true;
}

void clsMW::InitMouseWheel(QWidget* lhWnd) { ssc_Subclass(lhWnd); }

bool clsMW::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::Wheel) return QObject::eventFilter(objeto, evento);
    QAbstractSlider* barra = Destino(objeto);
    if (!barra) return false;
    const auto& rueda = static_cast<QWheelEvent&>(*evento);
    // Towards the user: one line down; away: one line up, whatever the turn.
    const int delta = rueda.angleDelta().y();
    if (delta == 0) return false;  // a sideways wheel
    barra->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
}

}  // namespace controls::pagedgrid
