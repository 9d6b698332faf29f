// The waiting window events run from inside a control's focus-out check: a
// real click (on the X server) that moves the focus from a text box to a
// list's check box. Held user input waits for the click's press to be
// delivered, and the tick is made; unheld, the click's release runs inside
// the check, before its press.
#include <gtest/gtest.h>

#include "platform/ui/pending_events.h"
#include "support/click_during_check.h"

namespace {

TEST(EventosPendientes, ElClicQueSacaElFocoDeUnCampoMarcaLaLista) {
    for (const bool retener : {true, false}) {
        SCOPED_TRACE(retener ? "held" : "not held");
        const auto r = testsupport::ClicDuranteCheck(retener, [] { platform::ui::DejaCorrerEventos(); });
        EXPECT_EQ(r.checks, 1);
        EXPECT_TRUE(r.focoEnLista);
        EXPECT_EQ(r.soltadoDentro, !retener);
        EXPECT_EQ(r.marcada, retener);
    }
}

}  // namespace
