// The preview of a voucher printed from a joined layout, on a real X display:
// painted, inside the screen's free area, its captions whole; photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

#include "platform/suite/briv_print.h"
#include "platform/ui/scripted_operator.h"
#include "platform/report/voucher_fixture.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "support/test_db.h"

namespace {

// The report run opens the preview as a modal dialog, so its widgets can be measured only while it
// is up. The handler copies geometry and findings into locals, and the checks follow once
// ImprimirReporte has returned.
TEST(VistaPreviaComprobante, UneTablasYCabeEnLaPantalla) {
    testsupport::TestFolder carpeta;
    const std::string conexion = reporttest::CreaBaseComprobante(carpeta.file("cpte.db"));
    reporttest::Escribe(carpeta.file("Comprobante.qrl"), reporttest::kComprobante);
    platform::suite::MotorReportes motor;
    motor.RutaReportes = carpeta.path();
    // The company name has an apostrophe inside its own quotes, and the list ends with an empty
    // formula; the run must still give its three rows.
    motor.FormulasReporte({"NombreEmpresa = 'Ferreteria D'Angelo'", "Leyenda = 'Original'", ""});
    motor.DestinoReporte = motor.DestinoPantalla();

    // pantalla wraps guion and guardia holds pantalla, so this order of declaration makes the
    // guard go first at the end of the test.
    platform::ui::ScriptedOperator guion;
    testsupport::DisplayOperator pantalla(guion);
    platform::ui::OperatorGuard guardia(pantalla);
    // These stay null if the preview never opens, which the first ASSERT below catches.
    QRect ventana, cerrar, libre;
    std::vector<std::string> cortados;
    bool conPagina = false;
    guion.OnModal("frmVistaPrevia", [&](QDialog& d) {
        ventana = d.frameGeometry();
        if (auto* b = d.findChild<QPushButton*>("cmdCerrar")) cerrar = testsupport::EnPantalla(*b);
        // A label without a picture returns a null pixmap, so a missing label and an unpainted
        // page both leave conPagina false.
        if (auto* p = d.findChild<QLabel*>("lblPagina1")) conPagina = !p->pixmap().isNull();
        libre = d.screen()->availableGeometry();
        cortados = testsupport::CaptionsCortados(d);
        return 1;
    });
    motor.ImprimirReporte("Comprobante", {"+{TA_CLIENTES.NOMBRE}"}, "{Aux_Mv_Cpte.USUARIO} = 'CAJA1|ana'", conexion);
    EXPECT_EQ(motor.UltimasFilas, 3);
    std::remove(motor.UltimoArchivo.c_str());

    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(conPagina);
    EXPECT_TRUE(libre.contains(ventana)) << ventana.x() << "," << ventana.y() << " " << ventana.width() << "x"
                                         << ventana.height();
    // QRect::contains is false for a null rectangle, so a missing cmdCerrar button fails here too.
    EXPECT_TRUE(libre.contains(cerrar));
    EXPECT_THAT(cortados, testing::IsEmpty());
    ASSERT_FALSE(pantalla.Fotos().empty());
    const QImage foto = pantalla.Fotos().back().imagen;
    EXPECT_GT(testsupport::Colores(foto), 4) << "the page is painted";
    foto.save(testsupport::CarpetaDeFotos() + "vista_previa_comprobante.png");
}

}  // namespace
