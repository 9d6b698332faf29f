// The waiting window events run from inside a control's focus-out check: a
// real click (on the X server) that moves the focus from a text box to a
// list's check box, its press and release sent at once. The check lets
// events run (an event posted as it starts is delivered inside it), yet user
// input waits while the click's button is down, whether the check holds it
// or not: the release never runs inside the check, before its press, and the
// tick is made. The same when the check lets them run every so often.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/pending_events.h"
#include "support/click_during_check.h"

namespace {

TEST(EventosPendientes, ElClicQueSacaElFocoDeUnCampoMarcaLaLista) {
    // Every so often (as after a read) as well: the window's showing and the
    // click took longer than the interval.
    for (const auto cadaTanto : {false, true}) {
        for (const bool retener : {true, false}) {
            SCOPED_TRACE(std::string(retener ? "held" : "not held") + (cadaTanto ? ", every so often" : ""));
            const auto r = testsupport::ClicDuranteCheck(retener, [cadaTanto] {
                if (cadaTanto) platform::ui::DejaCorrerEventosCadaTanto();
                else platform::ui::DejaCorrerEventos();
            });
            EXPECT_EQ(r.checks, 1);
            EXPECT_TRUE(r.eventoDentro);
            EXPECT_TRUE(r.focoEnLista);
            EXPECT_FALSE(r.soltadoDentro);
            EXPECT_TRUE(r.marcada);
        }
    }
}

}  // namespace
