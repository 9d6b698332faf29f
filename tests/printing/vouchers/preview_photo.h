// A voucher print previewed on a real X display: the one preview window
// checked on screen, its page painted and no caption cut, photographed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QScreen>

#include <functional>
#include <string>
#include <vector>

#include "platform/suite/briv_print.h"
#include "platform/ui/operator.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pdf_text.h"
#include "support/pictures.h"

namespace printcall {

// Runs `imprime`, which prints one voucher to the screen, on the scripted
// operator `op`; saves the preview's photograph as `foto` in the pictures
// folder and returns the text of the print's PDF.
template <class Operador>
std::string VistaPreviaFotografiada(Operador& op, const std::function<void()>& imprime, const std::string& foto) {
    testsupport::DisplayOperator pantalla(op);
    platform::ui::OperatorGuard guardia(pantalla);
    std::vector<std::string> cortados;
    int vistas = 0;
    op.OnModal("frmVistaPrevia", [&](QDialog& d) {
        ++vistas;
        EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
        if (auto* p = d.findChild<QLabel*>("lblPagina1")) EXPECT_FALSE(p->pixmap().isNull());
        for (const std::string& t : testsupport::CaptionsCortados(d)) cortados.push_back(t);
        testsupport::GuardaTextoDeVista(d);
        return 1;
    });
    imprime();

    EXPECT_EQ(vistas, 1);
    EXPECT_THAT(cortados, testing::IsEmpty());
    const auto& impresiones = platform::suite::gMotorReportes().Impresiones();
    EXPECT_EQ(impresiones.size(), 1u);
    const std::string texto = impresiones.empty() ? std::string() : testsupport::TextoDeVista(impresiones[0].archivo);
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("…"))) << "no column caption or value cut";
    const auto& fotos = pantalla.Fotos();
    EXPECT_EQ(fotos.size(), 1u);
    if (!fotos.empty()) {
        EXPECT_TRUE(fotos[0].visible);
        EXPECT_GT(testsupport::Colores(fotos[0].imagen), 4) << "the preview is painted";
        fotos[0].imagen.save(testsupport::CarpetaDeFotos() + QString::fromStdString(foto));
    }
    return texto;
}

}  // namespace printcall
