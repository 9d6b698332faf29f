// The standard item window's part of the variants: its size, colour and sex
// lists through a load and an untouched save, and its "Talles / Colores"
// button opening a fresh variants window on the stored article.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include "items/forms/control_utility.h"
#include "items/variants/frm_art_talles.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

namespace ui = platform::ui;

// Adds a direct read of the stored article to the window fixture, so the tests can compare what a
// save wrote with what was there before, whatever the window's lists show.
class VentanaConTalles : public itemstest::VentanaArticulos {
protected:
    // Reads one column of one article through directa_, not through the window. The code is
    // compared with "=", so it must be passed exactly as stored, leading blanks included.
    std::string Guardado(const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '" + codigo + "'", directa_);
        // A missing row and a null get their own markers, so neither can pass for an empty or
        // blank text, which comes back as "" after the trim.
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : platform::text::Trim(v.AsText());
    }
};

// Each case is a full round trip: store the article, open the window, load it, save with nothing
// touched and read the columns back. A list that fell back to another entry on load would show up
// as a changed default.
TEST_F(VentanaConTalles, ASizedArticleSavedUntouchedKeepsItsDefaults) {
    Configura("TallesHabilitados", "S,M,L");
    Configura("ColoresHabilitados", "ROJO,AZUL,");
    struct Caso {
        const char* que;
        const char* lados;
        const char* talle;
        const char* color;
        const char* sexo;
    };
    // In the second case XXL is outside "S,M,L" and FUCSIA is in no configured colour, so the
    // window has to carry values its own settings do not offer.
    const Caso casos[] = {
        {"listed", "NO", "M", "AZUL", "M"},
        {"not listed", "NO", "XXL", "FUCSIA", "D"},
        {"side mode, a sex key", "SI", "L", "ROJO", "J"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Set before Abre, so that the window built in this pass opens in the mode of the case.
        Configura("SincronizaPrecios", c.lados);
        // Lots and expiry exclude sizes: the article keeps neither.
        Articulo(std::string("UsaTalle = 1, UsaLote = 0, Perecedero = 0, TalleDefault = '") + c.talle + "', ColorDefault = '" + c.color +
                 "', SexoDefault = '" + c.sexo + "'");
        Abre();
        EnterCodigo("101");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
        InteriorBase::GrabarRegistro(*w_);
        EXPECT_FALSE(InteriorBase::HayError(*w_));
        // The operator types plain 101, but the stored key is padded on the left with blanks, and
        // Guardado needs it in that form.
        const std::string codigo = "                      101";
        EXPECT_EQ(Guardado(codigo, "TalleDefault"), c.talle);
        EXPECT_EQ(Guardado(codigo, "ColorDefault"), c.color);
        EXPECT_EQ(Guardado(codigo, "SexoDefault"), c.sexo);
        // The flag the window never shows a box for stays set.
        EXPECT_EQ(Guardado(codigo, "UsaTalle"), "True");
        // Drops the window, so the next Abre, in the loop or after it, starts from a new one under
        // the settings then in force.
        w_->hide();
        w_.reset();
    }
    // The operator's pick is saved: the key of the entry, not its last letter.
    Configura("SincronizaPrecios", "NO");
    // Starts from J, the entry at index 3, so that picking H at index 0 is a real change and the
    // save cannot pass by leaving the column alone.
    Articulo("UsaTalle = 1, SexoDefault = 'J'");
    Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    ASSERT_EQ(InteriorBase::dpdSexo(*w_)->currentIndex(), 3);
    InteriorBase::dpdSexo(*w_)->setCurrentIndex(0);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand to run whatever the window ties to a pick.
    emit InteriorBase::dpdSexo(*w_)->activated(0);
    EXPECT_EQ(InteriorBase::dpdSexo(*w_)->currentData().toString().toStdString(), "H");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Guardado("                      101", "SexoDefault"), "H");
}

TEST_F(VentanaConTalles, TheSizePageIsPictured) {
    Configura("TallesHabilitados", "S,M,L");
    Configura("ColoresHabilitados", "ROJO,AZUL,");
    Articulo("UsaTalle = 1, UsaLote = 0, Perecedero = 0, TalleDefault = 'L', ColorDefault = 'AZUL', SexoDefault = 'M'");
    Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    EXPECT_EQ(InteriorBase::dpdTalle(*w_)->currentText().toStdString(), "L");
    EXPECT_EQ(InteriorBase::dpdColor(*w_)->currentText().toStdString(), "AZUL");
    // The list shows key and description together, while the column holds just the key: "M" is
    // stored and "M - MUJER" is shown.
    EXPECT_EQ(InteriorBase::dpdSexo(*w_)->currentText().toStdString(), "M - MUJER");
    items::MuestraPaginasDe(*InteriorBase::dpdTalle(*w_));
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(w_->grab().toImage().save(carpeta + "frmMA_Articulos_talles.png", "PNG"));
}

TEST_F(VentanaConTalles, TheButtonOpensTheVariantsOfAStoredArticleOnly) {
    Abre();
    EXPECT_EQ(InteriorEstandar::cmdTalles(*w_)->text().toStdString(), "Talles / Colores");
    // A code that is no article yet.
    Pon("IDARTICULO", "NUEVO-99");
    // The answer is queued before the click that needs it; an empty Leftover afterwards proves
    // that the box was really shown.
    op_.AnswerMsgBox(ui::vbOK).Text("Debe grabar el articulo para poder ingresar al detalle.").Title("Aviso").Style(64);
    InteriorEstandar::cmdTalles_Click(*w_);
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());

    EnterCodigo("REM01");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    // Two clicks in a row: state left over from the first window would fail the checks of the
    // second pass.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // The click itself opens the variants window, so its state is checked inside this handler,
        // which has to be registered again for each pass.
        op_.OnModal("frmArtTalles", [this](QDialog& d) {
            auto& v = static_cast<items::variantes::FrmArtTalles&>(d);
            EXPECT_FALSE(v.pLados);
            // The code is handed over just as the field holds it, padding included; only the next
            // check trims it.
            EXPECT_EQ(v.pCodArtPadre, w_->TextoCampo("idArticulo"));
            EXPECT_EQ(platform::text::Trim(v.pCodArtPadre), "REM01");
            EXPECT_EQ(v.pDescPadre, "REMERA LISA");
            EXPECT_FALSE(v.UsaProcedenciaComoId());
            // A fresh window, loaded: the demo variants listed.
            EXPECT_FALSE(v.HayCambios());
            EXPECT_EQ(v.SSTab1->currentIndex(), 3);
            // The header row, six variants and the empty row at the end: 8 rows.
            EXPECT_EQ(v.MSFlexGrid1->Rows(), 1 + 6 + 1);
            return 0;
        });
        InteriorEstandar::cmdTalles_Click(*w_);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
}

TEST_F(VentanaConTalles, SideModeCaptionsTheButtonAndOpensInSideMode) {
    Configura("SincronizaPrecios", "SI");
    Abre();
    // The caption is checked before a code is entered, so it depends on the setting and not on the
    // loaded article.
    EXPECT_EQ(InteriorEstandar::cmdTalles(*w_)->text().toStdString(), "Lados");
    EnterCodigo("REM01");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    op_.OnModal("frmArtTalles", [](QDialog& d) {
        EXPECT_TRUE(static_cast<items::variantes::FrmArtTalles&>(d).pLados);
        return 0;
    });
    InteriorEstandar::cmdTalles_Click(*w_);
    // Had the click opened no window, the check of pLados would never have run; the handler still
    // waiting here would give that away.
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

}  // namespace
