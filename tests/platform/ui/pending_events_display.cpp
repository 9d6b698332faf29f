// The waiting window events run from inside a control's focus-out check: a
// real click (on the X server) that moves the focus from a text box to a
// list's check box, its press and release sent at once. The check lets
// events run (an event posted as it starts is delivered inside it), yet user
// input waits while the click's button is down, whether the check holds it
// or not: the release never runs inside the check, before its press, and the
// tick is made.
#include <gtest/gtest.h>

#include "platform/ui/pending_events.h"
#include "support/click_during_check.h"

namespace {

TEST(EventosPendientes, ElClicQueSacaElFocoDeUnCampoMarcaLaLista) {
    for (const bool retener : {true, false}) {
        SCOPED_TRACE(retener ? "held" : "not held");
        const auto r = testsupport::ClicDuranteCheck(retener, [] { platform::ui::DejaCorrerEventos(); });
        EXPECT_EQ(r.checks, 1);
        EXPECT_TRUE(r.eventoDentro);
        EXPECT_TRUE(r.focoEnLista);
        EXPECT_FALSE(r.soltadoDentro);
        EXPECT_TRUE(r.marcada);
    }
}

}  // namespace
