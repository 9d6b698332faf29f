// The variants window on a real X display: every tab of each mode
// photographed from the screen with its captions measured, and the boxes and
// dialogs it opens (a step's message, the leaving question, the colour dialog,
// the entry dialog) seen painted.
#include <QColorDialog>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "items/variants/frm_abm_col_tal.h"
#include "items/variants/variants_fixture.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"

namespace {

namespace ui = platform::ui;

const QString& Carpeta() {
    static const QString carpeta = QString::fromUtf8(QUENDARIL_BUILD_DIR "/window_pictures/");
    QDir().mkpath(carpeta);
    return carpeta;
}

// A window as the screen shows it.
QImage EnPantalla(QWidget& w) {
    testsupport::Espera(150);
    return testsupport::PantallaDesdeAfuera().copy(QRect(w.mapToGlobal(QPoint(0, 0)), w.size()));
}

class VariantesEnPantalla : public variantstest::VentanaVariantes {
protected:
    void SetUp() override {
        ui::InstalaFuentePrograma();
        VentanaVariantes::SetUp();
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_, 800);
        guardia_ = std::make_unique<ui::OperatorGuard>(*pantalla_);
    }
    void TearDown() override {
        guardia_.reset();
        VentanaVariantes::TearDown();
    }
    // Shown and active, as on a desk.
    void Activa(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        testsupport::Espera(100);
    }
    void Pestana(int i) {
        QTabBar* barra = w_->SSTab1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
        testsupport::Espera(50);
    }
    // Every box or dialog photographed was painted, in more than one colour.
    void FotosLegibles(size_t cuantas) {
        ASSERT_EQ(pantalla_->Fotos().size(), cuantas);
        for (const auto& f : pantalla_->Fotos()) {
            SCOPED_TRACE(f.que);
            EXPECT_TRUE(f.visible);
            EXPECT_GT(testsupport::Colores(f.imagen), 2) << "drawn in one colour";
        }
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<ui::OperatorGuard> guardia_;
};

TEST_F(VariantesEnPantalla, EveryTabOfEveryModePaintsWithItsCaptionsWhole) {
    Remera();
    struct Modo {
        const char* nombre;
        bool lados, procedencia;
    };
    std::vector<std::string> cortados;
    for (const Modo& m : {Modo{"sexo", false, false}, Modo{"lados", true, false}, Modo{"procedencia", false, true}}) {
        SCOPED_TRACE(m.nombre);
        items::variantes::FrmArtTalles& w = Abre("REM01", "REMERA LISA", m.lados, m.procedencia);
        Activa(w);
        // The longest texts the status lines and the progress line show.
        w.lblEstadoTalle->setText("Grabado correctamente.");
        w.lblEstadoColores->setText("Eliminado correctamente.");
        w.mensaje("REM01|H|2|1", false);
        for (int t = 0; t < w.SSTab1->count(); ++t) {
            if (!w.SSTab1->isTabVisible(t)) continue;
            {
                const QSignalBlocker b(w.SSTab1);  // the picture only: no tab flow
                w.SSTab1->setCurrentIndex(t);
            }
            const QImage img = EnPantalla(w);
            EXPECT_GT(testsupport::Colores(img), 8) << t;
            img.save(Carpeta() + QString("pantalla_frmArtTalles_%1_%2.png").arg(m.nombre).arg(t));
            for (const std::string& c : testsupport::CaptionsCortados(w))
                cortados.push_back(std::string(m.nombre) + " " + std::to_string(t) + " " + c);
        }
    }
    std::sort(cortados.begin(), cortados.end());
    cortados.erase(std::unique(cortados.begin(), cortados.end()), cortados.end());
    EXPECT_THAT(cortados, testing::IsEmpty());
}

TEST_F(VariantesEnPantalla, ItsBoxesAndDialogsPaint) {
    Remera();
    items::variantes::FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Activa(w);
    // Back to the sexes, every tick taken away, then straight to the colours.
    Pestana(0);
    ASSERT_EQ(w.SSTab1->currentIndex(), 0);
    for (int i = 0; i < w.LstSexo->count(); ++i) {
        const QRect r = w.LstSexo->visualItemRect(w.LstSexo->item(i));
        if (w.LstSexo->item(i)->checkState() == Qt::Checked) w.LstSexo->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(w.LstSexo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right() - 4, r.center().y()));
    }
    EXPECT_TRUE(w.HayCambios());
    Aviso("Debe seleccionar al menos un sexo.");
    Pestana(2);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);

    op_.OnModal("cdlColor", [](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(0, 128, 0));
        return static_cast<int>(QDialog::Accepted);
    });
    w.cmdSelColor->click();
    EXPECT_EQ(w.ColorElegido(), ui::ColorRGB(0, 128, 0));

    op_.AnswerMsgBox(ui::vbNo).Text("Esta seguro que desea salir sin grabar?").Title("Aviso al operador");
    QTest::mouseClick(w.cmdSalir, Qt::LeftButton);
    testsupport::Espera(50);
    EXPECT_TRUE(w.isVisible());
    FotosLegibles(3);
    for (size_t i = 0; i < pantalla_->Fotos().size(); ++i)
        pantalla_->Fotos()[i].imagen.save(Carpeta() + QString("pantalla_frmArtTalles_dialogo_%1.png").arg(i));

    items::variantes::FrmABMColTal d;
    for (bool color : {true, false}) {
        SCOPED_TRACE(color ? "Colores" : "Talles");
        d.pColor = color;
        d.Form_Load();
        Activa(d);
        const QImage img = EnPantalla(d);
        EXPECT_GT(testsupport::Colores(img), 4);
        img.save(Carpeta() + (color ? "pantalla_frmABMColTal_colores.png" : "pantalla_frmABMColTal_talles.png"));
        EXPECT_THAT(testsupport::CaptionsCortados(d), testing::IsEmpty());
    }
}

}  // namespace
