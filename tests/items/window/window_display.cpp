// The standard item window on a real X display: shown, driven with keys, its
// boxes and dialogs photographed from the screen.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>
#include <QLabel>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/window/clerk_harness.h"
#include "items/window/display_fixture.h"
#include "items/window/display_pages.h"
#include "items/window/window_fixture.h"
#include "platform/report/report_preview.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

class EnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaArticulos> {
protected:
    void Carga(const std::string& codigo) {
        TecleaCodigo(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
};

TEST_F(EnPantalla, ConfirmacionDeCancelarSeVe) {
    Carga("101");
    op_.AnswerMsgBox(vbNo).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Tecla(Qt::Key_Escape);
    FotosLegibles();
    pantalla_->Fotos().front().imagen.save(testsupport::CarpetaDeFotos() + "cancelar.png");
}

// Every page of the window as the screen shows it, into the build folder,
// with its captions measured; no field narrower after a load than the layout
// made it.
TEST_F(EnPantalla, PestanasCaptionsYCampos) {
    std::map<QWidget*, int> anchos;
    for (QWidget* c : w_->txtFields)
        if (c) anchos[c] = c->width();
    Carga("101");
    testsupport::Espera(200);
    std::vector<std::string> angostos;
    for (const auto& [c, ancho] : anchos)
        if (c->width() < ancho)
            angostos.push_back(c->objectName().toStdString() + " " + c->property("DataField").toString().toStdString() +
                               ": " + std::to_string(c->width()) + " < " + std::to_string(ancho));
    EXPECT_THAT(angostos, testing::IsEmpty());

    const std::vector<std::string> cortados = itemstest::FotografiaPaginas(
        *w_, *e_, "pantalla_",
        {"general", "precios", "masdatos", "observaciones", "datos", "listas", "insumos", "planilla"});
    EXPECT_THAT(cortados, testing::IsEmpty());
}

// The report's preview fits the screen's free area, its "Cerrar" in reach,
// however tall its pages are.
TEST_F(EnPantalla, VistaPreviaDentroDeLaPantalla) {
    QImage pagina(850, 1200, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    platform::report::VistaPrevia vista({pagina}, "MA_ART5", "/tmp/MA_ART5.pdf", w_.get());
    QRect ventana, cerrar, libre;
    op_.OnModal("frmVistaPrevia", [&](QDialog& d) {
        testsupport::Espera(200);
        ventana = d.frameGeometry();
        if (auto* b = d.findChild<QPushButton*>("cmdCerrar")) cerrar = testsupport::EnPantalla(*b);
        libre = d.screen()->availableGeometry();
        return 1;
    });
    platform::ui::ShowModal(vista, "frmVistaPrevia");
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(libre.contains(ventana)) << ventana.x() << "," << ventana.y() << " " << ventana.width() << "x"
                                         << ventana.height();
    EXPECT_TRUE(libre.contains(cerrar));
}

// The components tab of an article with components, tasks and the automatic
// cost: its captions fit; the copy's list dialog and a refused cell's box are
// drawn; the tab photographed.
TEST_F(EnPantalla, PestanaDeInsumosYSusDialogos) {
    Carga("KIT-CANASTA");
    const int insumos = w_->SSTab1->indexOf(InteriorBase::MSFlexGrid2(*w_)->parentWidget());
    e_->Pestana(w_->SSTab1, insumos);
    if (!InteriorBase::chkCosto(*w_)->isChecked()) e_->Clic(InteriorBase::chkCosto(*w_));
    testsupport::Espera(150);
    ASSERT_TRUE(InteriorBase::chkCosto(*w_)->isChecked());
    EXPECT_TRUE(InteriorBase::lblCosto(*w_)->isVisible());
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    const QImage img = pantalla.copy(testsupport::EnPantalla(*w_));
    EXPECT_GT(testsupport::Colores(img), 8);
    img.save(testsupport::CarpetaDeFotos() + "pestana_insumos_estandar.png");
    // The article's own code typed as a component: refused in a box.
    InteriorBase::MSFlexGrid2(*w_)->setFocus();
    InteriorBase::MSFlexGrid2(*w_)->SetRow(1);
    InteriorBase::MSFlexGrid2(*w_)->SetCol(0);
    testsupport::Espera(100);
    e_->Escribe("KIT-CANASTA");
    EXPECT_EQ(InteriorBase::TxtEdit2(*w_)->text().toStdString(), "KIT-CANASTA");
    op_.AnswerMsgBox(vbOK).Text("El codigo de Insumo no puede ser el mismo que lo contiene! ");
    e_->Tecla(Qt::Key_Return);
    EXPECT_FALSE(InteriorBase::TxtEdit2(*w_)->isHidden());
    pantalla_->Fotos().back().imagen.save(testsupport::CarpetaDeFotos() + "insumo_rechazado.png");
    InteriorBase::TxtEdit2(*w_)->hide();  // the refused text dropped
    // "Copiar de...": the list of articles with components, cancelled.
    op_.OnModal("Lib_FrmCons3", [](QDialog& d) {
        testsupport::Espera(100);
        d.reject();
        return 0;
    });
    e_->Clic(InteriorBase::Insumos(*w_)->CmdCopiarInsumos);
    EXPECT_EQ(pantalla_->Fotos().back().que, "Lib_FrmCons3");
    FotosLegibles();
}



// Keys typed from outside the program, as fast as xdotool sends them, while
// the code-search box opens over the field: every key arrives.
// The first round types into the code field of the window just opened (the
// box's first opening connects), the others into a field of an article.
TEST_F(EnPantalla, TecleoRapidoDesdeAfueraLlegaEntero) {
    auto& db = database::gDBPrincipal();
    const std::string conexion = db.gConnString;
    db.gConnString = db.gCnn.ConnectionString();
    struct Restaura {
        std::string& destino;
        std::string valor;
        ~Restaura() { destino = valor; }
    } restaura{db.gConnString, conexion};
    QWidget* campo = w_->txtFields[0];
    for (int vez = 0; vez < 3; ++vez) {
        if (vez == 1) {
            Carga("101");
            campo = w_->Campo("IdFamilia");
            ASSERT_NE(campo, nullptr);
            e_->Pestana(w_->SSTab2, 0);
        }
        SCOPED_TRACE(vez);
        e_->Entra(campo);
        items::PonTextoControl(campo, "");
        testsupport::Espera(100);
        ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isHidden());
        QProcess xdotool;
        xdotool.start("xdotool", {"type", "--delay", "1", "YERBA"});
        // The program keeps handling its events while the keys come.
        QElapsedTimer reloj;
        reloj.start();
        while (xdotool.state() != QProcess::NotRunning && reloj.elapsed() < 10000) {
            xdotool.waitForFinished(10);
            QCoreApplication::processEvents();
        }
        // A loaded machine may deliver the last keys late: wait for them, not a fixed time.
        (void)QTest::qWaitFor([&] {  // the assertions below tell a timeout
            return InteriorBase::BusquedaCodigo1(*w_)->isVisible() &&
                   InteriorBase::BusquedaCodigo1(*w_)->TxtBusqueda->text() == QStringLiteral("YERBA");
        }, 5000);
        ASSERT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isVisible());
        EXPECT_EQ(InteriorBase::BusquedaCodigo1(*w_)->TxtBusqueda->text().toStdString(), "YERBA");
        e_->Tecla(Qt::Key_Escape);
        testsupport::Espera(100);
    }
}

}  // namespace
