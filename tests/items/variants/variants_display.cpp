// The variants window on a real X display: every tab of each mode
// photographed from the screen with its captions measured, and the boxes and
// dialogs it opens (a step's message, the leaving question, the colour dialog,
// the entry dialog) seen painted; then the parent panel, the consult frame of
// the sex, size and colour cells, the similar articles, the new parent's
// frame and the stock matrix, with the boxes and dialogs they open.
#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <map>

#include "items/variants/frm_abm_col_tal.h"
#include "items/window/display_layout.h"
#include "items/variants/variants_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace {

namespace ui = platform::ui;

// A window as the screen shows it.
QImage EnPantalla(QWidget& w) {
    testsupport::Espera(150);
    return testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(w));
}

class VariantesEnPantalla : public variantstest::ConConsultaArticulos {
protected:
    void SetUp() override {
        ui::InstalaFuentePrograma();
        ConConsultaArticulos::SetUp();
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_, 800);
        guardia_ = std::make_unique<ui::OperatorGuard>(*pantalla_);
    }
    void TearDown() override {
        guardia_.reset();
        ConConsultaArticulos::TearDown();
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
    // The window as the screen shows it, saved as `nombre`, painted; its
    // captions, frame titles and list headers measured ("<nombre> <caption>").
    void Foto(QWidget& w, const QString& nombre, std::vector<std::string>& cortados) {
        const QImage img = EnPantalla(w);
        EXPECT_GT(testsupport::Colores(img), 8) << nombre.toStdString();
        img.save(testsupport::CarpetaDeFotos() + nombre + ".png");
        for (const std::string& c : testsupport::CaptionsCortados(w))
            cortados.push_back(nombre.toStdString() + " " + c);
        for (const std::string& c : TitulosCortados(w)) cortados.push_back(nombre.toStdString() + " " + c);
    }
    // Frame titles and list headers that do not fit, "name: text".
    static std::vector<std::string> TitulosCortados(QWidget& w) {
        std::vector<std::string> r;
        for (QGroupBox* g : w.findChildren<QGroupBox*>()) {
            if (!g->isVisible() || g->title().isEmpty()) continue;
            // The title is drawn inside the frame, an indent from its left edge.
            if (QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 > g->width())
                r.push_back(g->objectName().toStdString() + ": " + g->title().toStdString());
        }
        for (QTreeWidget* t : w.findChildren<QTreeWidget*>()) {
            if (!t->isVisible() || t->isHeaderHidden()) continue;
            const QFontMetrics fm(t->header()->font());
            for (int c = 0; c < t->columnCount(); ++c) {
                const QString h = t->headerItem()->text(c);
                if (fm.horizontalAdvance(h) + 12 > t->header()->sectionSize(c))
                    r.push_back(t->objectName().toStdString() + ": " + h.toStdString());
            }
        }
        return r;
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<ui::OperatorGuard> guardia_;
};

// The contrast ratio of two colours by their relative luminance (1 to 21).
double Contraste(QColor a, QColor b) {
    const auto luz = [](QColor c) {
        const auto lineal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
    };
    const double x = luz(a), y = luz(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// In a cell as the screen shows it: its back colour (the commonest pixel) and
// the contrast of the pixel that stands out most from it.
std::pair<QColor, double> FondoYContraste(const QImage& img, QRect celda) {
    std::map<QRgb, int> cuenta;
    for (int y = celda.top() + 2; y < celda.bottom() - 1; ++y)
        for (int x = celda.left() + 2; x < celda.right() - 1; ++x) ++cuenta[img.pixel(x, y)];
    QRgb fondo = 0;
    int mas = -1;
    for (const auto& [c, n] : cuenta)
        if (n > mas) {
            mas = n;
            fondo = c;
        }
    double mejor = 1;
    for (const auto& [c, n] : cuenta) mejor = std::max(mejor, Contraste(QColor(fondo), QColor(c)));
    return {QColor(fondo), mejor};
}

TEST_F(VariantesEnPantalla, EveryTabOfEveryModePaintsWithItsCaptionsWhole) {
    Remera();
    struct Modo {
        const char* nombre;
        bool lados, procedencia;
    };
    std::vector<std::string> cortados, solapados;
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
            img.save(testsupport::CarpetaDeFotos() + QString("pantalla_frmArtTalles_%1_%2.png").arg(m.nombre).arg(t));
            for (const std::string& c : testsupport::CaptionsCortados(w))
                cortados.push_back(std::string(m.nombre) + " " + std::to_string(t) + " " + c);
            for (const std::string& c : itemstest::ControlesEncimados(w))
                solapados.push_back(std::string(m.nombre) + " " + std::to_string(t) + " " + c);
        }
    }
    std::sort(cortados.begin(), cortados.end());
    cortados.erase(std::unique(cortados.begin(), cortados.end()), cortados.end());
    EXPECT_THAT(cortados, testing::IsEmpty());
    std::sort(solapados.begin(), solapados.end());
    solapados.erase(std::unique(solapados.begin(), solapados.end()), solapados.end());
    EXPECT_THAT(solapados, testing::IsEmpty());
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
        pantalla_->Fotos()[i].imagen.save(testsupport::CarpetaDeFotos() + QString("pantalla_frmArtTalles_dialogo_%1.png").arg(i));

    items::variantes::FrmABMColTal d;
    for (bool color : {true, false}) {
        SCOPED_TRACE(color ? "Colores" : "Talles");
        d.pColor = color;
        d.Form_Load();
        Activa(d);
        const QImage img = EnPantalla(d);
        EXPECT_GT(testsupport::Colores(img), 4);
        img.save(testsupport::CarpetaDeFotos() + (color ? "pantalla_frmABMColTal_colores.png" : "pantalla_frmABMColTal_talles.png"));
        EXPECT_THAT(testsupport::CaptionsCortados(d), testing::IsEmpty());
    }
}

// The parent panel of procedence mode, the consult frame of each of the sex,
// size and colour columns, the similar articles and the new parent's frame,
// each as the screen shows it, every caption whole.
TEST_F(VariantesEnPantalla, TheParentFramesPaintWithTheirCaptionsWhole) {
    Articulos();
    Ejecuta("UPDATE Quendaril SET Procedencia = " + Lit(K("REM01")) + " WHERE IDARTICULO LIKE 'REM01|%'");
    items::variantes::FrmArtTalles& w = Abre("REM01", "REMERA LISA", false, true);
    Activa(w);
    std::vector<std::string> cortados;
    ASSERT_FALSE(w.frmInfo->isHidden());
    Foto(w, "pantalla_frmArtTalles_padre", cortados);

    ui::FlexGrid& g = *w.MSFlexGrid1;
    for (int c : {4, 5, 6}) {
        SCOPED_TRACE(c);
        g.SetRow(1);
        g.SetCol(c);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_F5);
        testsupport::Espera(50);
        ASSERT_FALSE(w.frmConsultar->isHidden());
        EXPECT_GT(w.lstConsultar->topLevelItemCount(), 0);
        Foto(w, QString("pantalla_frmArtTalles_consulta_%1").arg(c), cortados);
        QTest::keyClick(w.txtConsultar, Qt::Key_Escape);
        testsupport::Espera(50);
        EXPECT_TRUE(w.frmConsultar->isHidden());
    }

    QTest::mouseClick(w.cmdBuscarart, Qt::LeftButton);
    testsupport::Espera(50);
    ASSERT_FALSE(w.frmConsultar->isHidden());
    EXPECT_EQ(w.lstConsultar->columnCount(), 3);
    Foto(w, "pantalla_frmArtTalles_similares", cortados);
    QTest::keyClick(w.txtConsultar, Qt::Key_Escape);
    testsupport::Espera(50);

    QTest::mouseClick(w.cmdCrearArt, Qt::LeftButton);
    testsupport::Espera(50);
    ASSERT_FALSE(w.fraCrearArt->isHidden());
    Foto(w, "pantalla_frmArtTalles_crear_padre", cortados);
    QTest::mouseClick(w.cmdCancelarCrearArt, Qt::LeftButton);
    testsupport::Espera(50);
    EXPECT_TRUE(w.fraCrearArt->isHidden());

    std::sort(cortados.begin(), cortados.end());
    cortados.erase(std::unique(cortados.begin(), cortados.end()), cortados.end());
    EXPECT_THAT(cortados, testing::IsEmpty());
}

// The stock tab: the matrix filled and "Exportar Excel" shown, whole.
TEST_F(VariantesEnPantalla, TheStockMatrixPaintsWithItsCaptionsWhole) {
    Remera();
    Ejecuta("DELETE FROM Stk_Stock_UDKG");
    for (const char* v : {"REM01|H|2|1", "REM01|H|3|1", "REM01|M|1|3"})
        Ejecuta("INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES (" + Lit(K(v)) +
                ", '   1', 12.5)");
    items::variantes::FrmArtTalles& w = Abre("REM01", "REMERA LISA");
    Activa(w);
    Pestana(4);
    ASSERT_EQ(w.SSTab1->currentIndex(), 4);
    EXPECT_FALSE(w.cmdExcel->isHidden());
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, 1), "L");
    std::vector<std::string> cortados;
    Foto(w, "pantalla_frmArtTalles_stock", cortados);
    EXPECT_THAT(cortados, testing::IsEmpty());
    EXPECT_THAT(itemstest::ControlesEncimados(w), testing::IsEmpty());
    // Each colour's name on its own colour, legible: the text stands out from
    // the cell's colour at least as much as ordinary text should (4.5).
    const QImage img = EnPantalla(w);
    ui::FlexGrid& g = *w.MSFlexGrid2;
    for (const char* color : {"ROJO", "AZUL", "BLANCO"}) {
        SCOPED_TRACE(color);
        const QModelIndex i = g.model()->index(w.queFila(color), 0);
        const QRect celda(g.viewport()->mapTo(&w, g.visualRect(i).topLeft()), g.visualRect(i).size());
        const auto [fondo, contraste] = FondoYContraste(img, celda);
        g.SetRow(w.queFila(color));
        g.SetCol(0);
        const QColor propio = ui::ColorDeVB(g.CellBackColor());
        EXPECT_LE(std::abs(fondo.red() - propio.red()) + std::abs(fondo.green() - propio.green()) +
                      std::abs(fondo.blue() - propio.blue()),
                  24)
            << fondo.name().toStdString() << " for " << propio.name().toStdString();
        EXPECT_GE(contraste, 4.5);
    }
}

// The boxes and dialogs of the parent frames: the question over unsaved
// changes, a refusal of the new parent, the article lookup of "Buscar
// Articulo", the box of no similar articles and that of a wrong access code.
TEST_F(VariantesEnPantalla, TheParentFramesBoxesAndDialogsPaint) {
    Articulos();
    items::variantes::FrmArtTalles& w = Abre("REM01", "REMERA LISA", false, true);
    Activa(w);
    QTest::mouseClick(w.cmdCrearArt, Qt::LeftButton);
    testsupport::Espera(50);
    w.txtCrearCodigo->clear();
    Aviso("Debe informar el codigo del articulo padre.");
    QTest::mouseClick(w.cmdAceptarCrearArt, Qt::LeftButton);
    testsupport::Espera(50);
    QTest::mouseClick(w.cmdCancelarCrearArt, Qt::LeftButton);

    EligeEnConsulta("");
    QTest::mouseClick(w.cmdCambiarArt, Qt::LeftButton);
    testsupport::Espera(50);

    // Nothing similar to a parent of another description.
    w.pDescPadre = "INEXISTENTE";
    Aviso("No se encontraron articulos similares para el articulo padre.");
    QTest::mouseClick(w.cmdBuscarart, Qt::LeftButton);
    testsupport::Espera(50);

    // A wrong access code of the hidden repair command.
    op_.AnswerInputBox("NO ES");
    Aviso("CLAVE INCORRECTA", "ATENCION", 4);
    w.CmdVelmoro_Click();

    // Unsaved changes: the question before "Crear Articulo Padre".
    w.MSFlexGrid1->SetRow(1);
    w.MSFlexGrid1->SetCol(3);
    w.MSFlexGrid1->setFocus();
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_X);  // opens the editor
    QTest::keyClick(w.txtEdit, Qt::Key_Y);      // an edit
    QTest::keyClick(w.txtEdit, Qt::Key_Escape);
    ASSERT_TRUE(w.HayCambios());
    op_.AnswerMsgBox(ui::vbNo).Text("Hay cambios sin grabar. Desea continuar?");
    QTest::mouseClick(w.cmdCrearArt, Qt::LeftButton);
    testsupport::Espera(50);
    EXPECT_TRUE(w.fraCrearArt->isHidden());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());

    FotosLegibles(5);
    for (size_t i = 0; i < pantalla_->Fotos().size(); ++i)
        pantalla_->Fotos()[i].imagen.save(testsupport::CarpetaDeFotos() + QString("pantalla_frmArtTalles_padre_dialogo_%1.png").arg(i));
}

}  // namespace
