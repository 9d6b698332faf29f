// A voucher whose printer is missing, on a real X display: the question
// painted with its text whole, then the two copies previewed; photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <string>
#include <vector>

#include "platform/ui/fonts.h"
#include "platform/ui/operator.h"
#include "platform/ui/qt_operator.h"
#include "printing/vouchers/voucher_print.h"
#include "printing/vouchers/voucher_print_fixture.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace {

// The display operator, measuring each message box's captions as it is shown.
class PantallaQueMide : public testsupport::DisplayOperator {
public:
    using DisplayOperator::DisplayOperator;
    // Gathers the cut captions of all the boxes shown; the test expects it to be still empty after
    // printing.
    std::vector<std::string> cortadosEnCajas;

    // The captions are measured on a separate box built from the same text, style and title. It is
    // shown, given 200 to settle, measured and hidden before the base class takes the question,
    // and the answer returned is the base's.
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        QMessageBox box(platform::ui::OwnerWindow());
        platform::ui::SetUpMessageBox(box, text, style, title);
        box.show();
        testsupport::Espera(200);
        for (const std::string& c : testsupport::CaptionsCortados(box)) cortadosEnCajas.push_back(c);
        box.hide();
        return DisplayOperator::MsgBox(text, style, title);
    }
};

using ImpresoraEnPantalla = voucherprint::ImpresionComprobante;

TEST_F(ImpresoraEnPantalla, LaPreguntaYLasDosCopiasSeVenEnteras) {
    const testsupport::FuenteDelPrograma fuente;
    Pedido("   1");
    printing::ComprobanteAImprimir c = Comprobante("NP");
    c.Copias = 2;
    // "Laser Gerencia" is not among the printers the fixture installs (Mostrador, COCINA, BARRA),
    // and that is what brings up the question.
    c.Impresora = "Laser Gerencia|LPT1";
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%'");

    PantallaQueMide pantalla(op_);
    platform::ui::OperatorGuard guardia(pantalla);
    // No means seeing the voucher on screen, so both copies become previews. The answer and the
    // dialog handlers must be scripted on op_ before Imprime runs.
    ContestaImpresora(platform::ui::vbNo, "Laser Gerencia");
    std::vector<std::string> cortados;
    int vistas = 0;
    // One handler for each expected preview. The copies use different forms, F1 and F2, so the
    // second is not skipped as a repeat of the first.
    for (int k = 0; k < 2; ++k)
        op_.OnModal("frmVistaPrevia", [&](QDialog& d) {
            ++vistas;
            const QRect libre = d.screen()->availableGeometry();
            EXPECT_TRUE(libre.contains(d.frameGeometry()));
            if (auto* p = d.findChild<QLabel*>("lblPagina1")) EXPECT_FALSE(p->pixmap().isNull());
            for (const std::string& t : testsupport::CaptionsCortados(d)) cortados.push_back(t);
            return 1;
        });
    Imprime(c);

    EXPECT_EQ(vistas, 2);
    EXPECT_THAT(Reportes(), testing::ElementsAre("F1.rpt", "F2.rpt"));
    EXPECT_THAT(pantalla.cortadosEnCajas, testing::IsEmpty());
    EXPECT_THAT(cortados, testing::IsEmpty());
    const auto& fotos = pantalla.Fotos();
    // One question plus two previews. This has to be an ASSERT, because the size bounds the
    // indexes into fotos and nombres below.
    ASSERT_EQ(fotos.size(), 3u);
    EXPECT_THAT(fotos[0].que, testing::StartsWith("MsgBox La impresora configurada"));
    const char* nombres[] = {"impresora_no_disponible.png", "vista_previa_original.png", "vista_previa_duplicado.png"};
    for (size_t k = 0; k < fotos.size(); ++k) {
        EXPECT_TRUE(fotos[k].visible) << nombres[k];
        EXPECT_GT(testsupport::Colores(fotos[k].imagen), 4) << nombres[k] << " is painted";
        fotos[k].imagen.save(testsupport::CarpetaDeFotos() + nombres[k]);
    }
}

}  // namespace
