// The cost-change confirmation dialog driven headless: the worked quotation,
// two quotations of one article, the progress, "&Cancelar", the components
// list with and without levels (a cycle included), and a picture of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/costs_fixture.h"
#include "platform/util/regional.h"
#include "support/pictures.h"

namespace {

using items::FrmConfirmar;
using platform::ui::vbCritical;
using platform::ui::vbInformation;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;
using platform::ui::vbYesNo;

// Adds to the cost fixture a set of articles and helpers to build quotations and component chains.
// Tests queue the operator's answers in op_ before the step that brings up the box or dialog.
class Confirmar : public itemstest::ConCostos {
protected:
    void SetUp() override {
        ConCostos::SetUp();
        // The components of the worked example, priced from the item master.
        Art("MAT", 2, false, "KG");
        Art("IMP", 0.01, false, "M");
        Art("EXT", 1, false, "KG");
        Art("OT1", 0.5, false);
        Art("OT3", 0.002, false, "M");
        Art("OT5", 3, false);
        // NADA costs nothing and fills the quotation slots a test does not use. BOLSA and BOLSA2
        // start at 0, so a cost other than 0 later on can only have been written by the dialog.
        Art("NADA", 0, false);
        Art("BOLSA", 0, false);
        Art("BOLSA2", 0, false);
    }

    // Stores one quotation with fixed measures, components and a profit of 25 %; the surcharge
    // percentage can be chosen. The calculated cost columns are left out of the INSERT, so they
    // read "<null>" until a re-costing writes them.
    void Cotizacion(int id, const std::string& articulo, const std::string& recargo = "10") {
        Ejecuta("INSERT INTO v_mv_cotizar (IdCotizacion, IdArticulo, Cot_fecha, cot_lista, Cot_Material, "
                "Cot_CodImpresion, Cot_Extrusion, Cot_Otros1, Cot_Otros2, Cot_Otros3, Cot_Otros4, Cot_Otros5, "
                "Cot_Otros6, Cot_Otros7, Cot_Ancho, Cot_Largo, Cot_micrones, Cot_Pesoesp, Cot_Bolsas, cot_colorpor, "
                "Cot_ColorValorKg, cot_caras, Cot_Cant5, Cot_Cant6, Cot_Cant7, Cot_PorRecargo, Cot_porutilidad) "
                "VALUES (" + std::to_string(id) + ", " + Lit(K(articulo)) + ", '20260310', NULL, " + Lit(K("MAT")) +
                ", " + Lit(K("IMP")) + ", " + Lit(K("EXT")) + ", " + Lit(K("OT1")) + ", " + Lit(K("NADA")) + ", " +
                Lit(K("OT3")) + ", " + Lit(K("NADA")) + ", " + Lit(K("OT5")) + ", " + Lit(K("NADA")) + ", " +
                Lit(K("NADA")) + ", 50, 60, 50, 0.92, 1000, '0', 0, '1', '2', '0', '0', " + Lit(recargo) +
                ", '25')");
    }

    // In Usa the first article contains the second: A goes into B and Q, both go into C, and C
    // goes into D. C is thus reached by two paths and must not be placed before either of them is
    // done.
    void Cadena() {
        Art("A", 10, false);
        Art("B", 1);
        Art("C", 1);
        Art("D", 1);
        Art("Q", 1);
        Usa("B", "A", 2);
        Usa("C", "B", 3);
        Usa("D", "C", 1);
        Usa("Q", "A", 1);
        Usa("Q", "A", 1);  // A in two rows of Q
        Usa("C", "Q", 1);
    }

    // Codes in the order shown, taken from column 1; column 2 holds the description. The order
    // matters to the tests that compare with ElementsAre.
    static std::vector<std::string> Codigos(const FrmConfirmar& d) {
        std::vector<std::string> r;
        for (int i = 0; i < d.LvwActualizar->topLevelItemCount(); ++i)
            r.push_back(d.LvwActualizar->topLevelItem(i)->text(1).toStdString());
        return r;
    }

    // Queues the reply to the closing box, so it must be called before the click that starts the
    // work. The text has to match letter for letter.
    void EsperaFinal() { op_.AnswerMsgBox(vbOK).Text("Actualizanción Finalizada!!!").Title("Aviso al Usuario").Style(vbInformation); }

    // Takes the place of the item window; its codigo names the article whose cost has changed.
    itemstest::VentanaCostos ventana_;
};

TEST_F(Confirmar, LaCotizacionDelEjemplo) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("es_AR.UTF-8"));
    Cotizacion(1, "BOLSA");
    ventana_.codigo = "MAT";
    std::vector<int> progreso;
    // The handler is just registered here. It runs when ConfirmaCambioCosto opens the dialog, by
    // which time the answer queued below is in place too.
    op_.OnModal("FrmConfirmar", [&](QDialog& dialogo) {
        auto& d = static_cast<FrmConfirmar&>(dialogo);
        EXPECT_EQ(d.windowTitle().toStdString(), "Confirmar Actualización");
        EXPECT_EQ(d.LblTitulo->text().toStdString(),
                  "El cambio en el Costo del Articulo MAT afecta el costo de los siguientes articulos:");
        EXPECT_THAT(Codigos(d), testing::ElementsAre(K("BOLSA")));
        EXPECT_EQ(d.LvwActualizar->topLevelItem(0)->text(2).toStdString(), "ARTICULO BOLSA");
        EXPECT_EQ(d.pMonedaOriginal, "1");
        // Connected inside the handler because the progress bar exists only while the dialog does.
        // progreso lives outside, so its values can be checked after the dialog has gone.
        QObject::connect(d.PBActualizando, &QProgressBar::valueChanged, [&](int v) { progreso.push_back(v); });
        d.cmdAutorizar->click();
        // The cost before the surcharge is 60.3; 10 % more makes 66.33, and the profit of 25 % on
        // that makes 82.9125.
        EXPECT_EQ(d.CostoCotizacion().ToString(), "66.33");
        EXPECT_EQ(d.PrecioCotizacion().ToString(), "82.9125");
        return d.result();
    });
    EsperaFinal();
    // Starts as true so that the false found afterwards must come from the call.
    bool cancelo = true;
    EXPECT_TRUE(items::ConfirmaCambioCosto(ventana_, false, cancelo));
    EXPECT_FALSE(cancelo);
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "66.33");
    // The price keeps two decimals in the article, while the dialog holds four: 82.9125 is stored
    // as 82.91.
    EXPECT_EQ(DeArticulo("BOLSA", "PRECIO1"), "82.91");
    EXPECT_EQ(DeArticulo("BOLSA", "usuario"), "ADMIN");
    const std::string fila = "IdCotizacion = 1";
    // This column reads back with the decimal comma of the locale set above; the others below read
    // back with a point.
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_costoimpresion", fila), "7,20");
    EXPECT_EQ(Leer("v_mv_cotizar", "Cot_CostoExtrusion", fila), "1");
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_costootros1", fila), "0.5");
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_costoimp", fila), "0.01");
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_CostoOtros5", fila), "3");
    // With a single quotation the bar goes to 100 in one step.
    EXPECT_THAT(progreso, testing::ElementsAre(100));
}

// The three quotations share IMP. BOLSA appears in two of them and so takes two rows of the list,
// one per quotation and not one per article.
TEST_F(Confirmar, DosCotizacionesDeUnArticuloYProgreso) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Cotizacion(1, "BOLSA");
    Cotizacion(2, "BOLSA", "20");
    Cotizacion(3, "BOLSA2");
    ventana_.codigo = "IMP";
    FrmConfirmar d(ventana_);
    // Loads the list without showing the dialog, which is enough for calling the click handlers
    // directly.
    d.Form_Load();
    ASSERT_TRUE(d.HayDatos);
    EXPECT_THAT(Codigos(d), testing::ElementsAre(K("BOLSA"), K("BOLSA"), K("BOLSA2")));
    std::vector<int> progreso;
    QObject::connect(d.PBActualizando, &QProgressBar::valueChanged, [&](int v) { progreso.push_back(v); });
    EsperaFinal();
    d.cmdAutorizar_Click();
    // The share done is cut, not rounded: two of three is 66.67 and shows as 66.
    EXPECT_THAT(progreso, testing::ElementsAre(33, 66, 100));
    // The second quotation's figures: 60.3 plus 20 %.
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "72.36");
    // 72.36 plus 25 % is 90.45. Quotations are worked in list order, so the figures of the second
    // replace the 66.33 that the first one left in BOLSA.
    EXPECT_EQ(DeArticulo("BOLSA", "PRECIO1"), "90.45");
    EXPECT_EQ(DeArticulo("BOLSA2", "COSTO"), "66.33");
}

TEST_F(Confirmar, UnaCotizacionQueFallaYSeSaltaNoSeGraba) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Cotizacion(1, "BOLSA");
    Cotizacion(2, "BOLSA2");
    // A null surcharge makes the calculation of the first quotation fail, which brings up the
    // error box answered below.
    Ejecuta("UPDATE v_mv_cotizar SET Cot_PorRecargo = NULL WHERE IdCotizacion = 1");
    ventana_.codigo = "MAT";
    FrmConfirmar d(ventana_);
    d.Form_Load();
    // "Ignore" skips the failing quotation and lets the run go on, so the closing box still comes
    // and its answer is queued second.
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Null");
    EsperaFinal();
    d.cmdAutorizar_Click();
    // Neither the article nor the quotation row keeps a part of the failed calculation, while the
    // second quotation is worked as usual.
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_costoimpresion", "IdCotizacion = 1"), "<null>");
    EXPECT_EQ(DeArticulo("BOLSA2", "COSTO"), "66.33");
}

TEST_F(Confirmar, AbandonarDeshaceTodoYElDialogoQuedaAbierto) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Cotizacion(1, "BOLSA");
    Cotizacion(2, "BOLSA2");
    // Makes the write of BOLSA2's cost fail. BOLSA comes first and has been re-costed by then, so
    // finding it at 0 at the end shows that its change was undone too.
    RechazaCosto("BOLSA2");
    ventana_.codigo = "MAT";
    op_.OnModal("FrmConfirmar", [&](QDialog& dialogo) {
        auto& d = static_cast<FrmConfirmar&>(dialogo);
        d.cmdAutorizar->click();
        // After an abort the dialog stays usable, so the operator can try again or leave. The test
        // leaves through the second button, which asks for its own confirmation.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.cmdAutorizar->isEnabled());
        EXPECT_TRUE(d.cmdCancelar->isEnabled());
        d.cmdCancelar->click();
        return d.result();
    });
    // Answers are queued in the order the boxes come: the error from the first click, then the
    // question and the notice from the second.
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("costo rechazado");
    op_.AnswerMsgBox(vbYes)
        .Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?")
        .Title("Aviso al Operador")
        .Style(vbYesNo + vbCritical);
    op_.AnswerMsgBox(vbOK).Text("Grabación Cancelada").Title("Aviso al Operador");
    bool cancelo = false;
    // The result is true although the operator cancelled: it tells that there was something to
    // confirm, and cancelo carries the decision. Compare the test without quotations, where it is
    // false.
    EXPECT_TRUE(items::ConfirmaCambioCosto(ventana_, false, cancelo));
    EXPECT_TRUE(cancelo);
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_costoimpresion", "IdCotizacion = 1"), "<null>");
}

TEST_F(Confirmar, CancelarNoYSi) {
    Cotizacion(1, "BOLSA");
    ventana_.codigo = "MAT";
    FrmConfirmar d(ventana_);
    d.Form_Load();
    // After "No" there is no notice, so just one answer is queued; the dialog keeps its state and
    // can be cancelled again.
    op_.AnswerMsgBox(vbNo).Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?");
    d.CmdCancelar_Click();
    EXPECT_FALSE(d.gCancelo);
    op_.AnswerMsgBox(vbYes).Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?");
    op_.AnswerMsgBox(vbOK).Text("Grabación Cancelada").Style(vbInformation);
    d.CmdCancelar_Click();
    EXPECT_TRUE(d.gCancelo);
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");
}

// Recorded work: "&Autorizar" writes nothing; the work runs later inside the
// caller's transaction and stays or goes with it; a failing quotation raises
// its error instead of a box.
TEST_F(Confirmar, TrabajoDiferidoDentroDeLaTransaccionDelLlamador) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));
    Cotizacion(1, "BOLSA");
    Cotizacion(2, "BOLSA2");
    ventana_.codigo = "MAT";
    auto& db = database::gDBPrincipal();
    // Opens and authorises the dialog once and hands back the recorded work. No closing box is
    // queued, because with a place to put the work the dialog closes without running it.
    const auto autoriza = [&] {
        op_.OnModal("FrmConfirmar", [&](QDialog& dialogo) {
            auto& d = static_cast<FrmConfirmar&>(dialogo);
            d.cmdAutorizar->click();
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        std::function<bool()> trabajo;
        bool cancelo = true;
        EXPECT_TRUE(items::ConfirmaCambioCosto(ventana_, false, cancelo, &trabajo));
        EXPECT_FALSE(cancelo);
        EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");  // only recorded
        return trabajo;
    };
    const auto sinCajas = [&](bool valor) { db.SinMensajes = valor; };

    // Rolled back by the caller: nothing of it stays.
    std::function<bool()> trabajo = autoriza();
    // Stops here if nothing was recorded, since calling an empty std::function throws.
    ASSERT_TRUE(trabajo);
    db.IniciaTransaccion();
    EXPECT_TRUE(trabajo());
    db.DeshaceTransaccion();
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");
    EXPECT_EQ(Leer("v_mv_cotizar", "cot_costoimpresion", "IdCotizacion = 1"), "<null>");
    // Run again (a retried save) and committed: both quotations re-costed.
    db.IniciaTransaccion();
    // The same object is called a second time, so the work must not use itself up on its first
    // run.
    EXPECT_TRUE(trabajo());
    EXPECT_TRUE(db.gCnn.InTransaction());  // it joined, it did not commit
    db.gCnn.CommitTrans();
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "66.33");
    EXPECT_EQ(DeArticulo("BOLSA2", "COSTO"), "66.33");
    EXPECT_NE(Leer("v_mv_cotizar", "cot_costoimpresion", "IdCotizacion = 1"), "<null>");
    // Lets go of the first recording before the data is set back for the second part.
    trabajo = nullptr;

    // A refused article row: the error reaches the caller, no box is shown.
    Ejecuta("UPDATE Quendaril SET COSTO = 0 WHERE IDARTICULO IN (" + Lit(K("BOLSA")) + ", " + Lit(K("BOLSA2")) + ")");
    // Comes after the reset to 0, because that statement writes BOLSA2's cost itself.
    RechazaCosto("BOLSA2");
    trabajo = autoriza();
    ASSERT_TRUE(trabajo);
    // With boxes turned off, a failure reaches the caller as vb::Error. They stay off until the
    // caller has rolled back, and are turned on again for what follows.
    sinCajas(true);
    db.IniciaTransaccion();
    try {
        trabajo();
        // Reached only if the work returns instead of throwing.
        ADD_FAILURE() << "the refusal was passed over";
    } catch (const vb::Error& e) {
        EXPECT_THAT(e.Description(), testing::HasSubstr("costo rechazado"));
    }
    db.DeshaceTransaccion();
    sinCajas(false);
    // No box came up without a queued answer, so the error was not shown to the operator as well.
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");
}

// "&Cancelar" with a caller that records: nothing to run.
TEST_F(Confirmar, CancelarNoDejaTrabajo) {
    Cotizacion(1, "BOLSA");
    ventana_.codigo = "MAT";
    op_.OnModal("FrmConfirmar", [&](QDialog& dialogo) {
        auto& d = static_cast<FrmConfirmar&>(dialogo);
        d.cmdCancelar->click();
        return d.result();
    });
    op_.AnswerMsgBox(vbYes).Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?");
    op_.AnswerMsgBox(vbOK).Text("Grabación Cancelada");
    // Starts with something callable so that finding it empty afterwards proves the cancel cleared
    // it.
    std::function<bool()> trabajo = [] { return true; };
    bool cancelo = false;
    EXPECT_TRUE(items::ConfirmaCambioCosto(ventana_, false, cancelo, &trabajo));
    EXPECT_TRUE(cancelo);
    EXPECT_FALSE(trabajo);
    EXPECT_EQ(DeArticulo("BOLSA", "COSTO"), "0");
}

// OT3 has a cost but no quotation is stored in this test, so there is nothing to confirm: the
// result is false and cancelo is reset from true to false.
TEST_F(Confirmar, SinCotizacionesNoHayDatos) {
    ventana_.codigo = "OT3";
    bool cancelo = true;
    EXPECT_FALSE(items::ConfirmaCambioCosto(ventana_, false, cancelo));
    EXPECT_FALSE(cancelo);
}

TEST_F(Confirmar, ListaDeInsumos) {
    Cadena();
    ventana_.codigo = "A";
    {
        FrmConfirmar d(ventana_);
        // Switches the list from quotations to the articles that contain the changed one.
        // Form_Load reads it, so it must be set first.
        d.Insumos = true;
        d.Form_Load();
        // One row per component row: Q names A twice.
        EXPECT_THAT(Codigos(d), testing::ElementsAre(K("B"), K("Q"), K("Q")));
    }
    // Turns on the search through further levels. Lower case here and upper case in the cycle test
    // are both accepted.
    Configura("ActualizaNivelesInsumos", "si");
    FrmConfirmar d(ventana_);
    d.Insumos = true;
    d.Form_Load();
    // C uses B and Q, D uses C: each once, after everything it uses.
    EXPECT_THAT(Codigos(d), testing::ElementsAre("B", "Q", "C", "D"));
    // D is last, in row 3, because it depends on C and C on B and Q.
    EXPECT_EQ(d.LvwActualizar->topLevelItem(3)->text(2).toStdString(), "ARTICULO D");

    // The picture, for a person to look at.
    d.LblTitulo->setText("El cambio en el Costo del Articulo A afecta el costo de los siguientes articulos:");
    d.show();
    const QString carpeta = testsupport::CarpetaDeFotos();
    const QImage imagen = d.grab().toImage();
    // The expected size works out to 395 by 206 pixels.
    EXPECT_EQ(imagen.size(), QSize(5925 / 15, 3090 / 15));
    EXPECT_TRUE(imagen.save(carpeta + "FrmConfirmar.png", "PNG"));
    d.hide();
}

// X and Y contain each other and Z contains Y. The search must stop although each leads back to
// the other, and list the three once, the changed X included. The order is left open, because in a
// cycle no order puts each article after what it uses.
TEST_F(Confirmar, BuscaInsumosTerminaEnUnCiclo) {
    Art("X", 5);
    Art("Y", 7);
    Art("Z", 1);
    Usa("X", "Y", 2);
    Usa("Y", "X", 3);
    Usa("Z", "Y", 1);
    Configura("ActualizaNivelesInsumos", "SI");
    ventana_.codigo = "X";
    FrmConfirmar d(ventana_);
    d.Insumos = true;
    d.Form_Load();
    EXPECT_THAT(Codigos(d), testing::UnorderedElementsAre("X", "Y", "Z"));
}

}  // namespace
