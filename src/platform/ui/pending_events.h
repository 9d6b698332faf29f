// Letting the window events that wait run in the middle of some work (after a
// query, between reconnection attempts, while a transfer or a long fill shows
// its progress): the program's one way to do it. While a control's check on
// losing the focus runs, the click or key that moved the focus is still being
// delivered: the user input queued after it waits until that delivery is
// over, in its order. A button's release handled before its press would be
// lost (a list's tick, a button's click). Work that takes no operator input
// until it ends (a posting, a fill) holds it the same way.
#pragma once

#include "platform/util/nested_hold.h"

namespace platform::ui {

// Runs the waiting window events once; user input only outside a
// RetieneEntrada and while no mouse button is down (a click's release never
// overtakes its press).
void DejaCorrerEventos();

// As DejaCorrerEventos, unless they ran less than two milliseconds ago: work
// that reads many times in a row (a recordset opened after another) lets them
// run every so often, not after each read. A click during a longer read still
// runs after it.
void DejaCorrerEventosCadaTanto();

// While one lives, DejaCorrerEventos leaves user input in its queue.
class RetieneEntrada : util::Retencion {
public:
    RetieneEntrada();
};

}  // namespace platform::ui
