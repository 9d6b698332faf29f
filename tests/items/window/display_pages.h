// Every page of an item window as the screen shows it, for the display tests:
// the three pages of the general data, then every other tab of SSTab1, each
// photographed into the build folder's window_pictures/ as
// `<prefijo><page>.png`, checked painted in more than a few colours, its
// captions measured.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/item_window_base.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace itemstest {

// `paginas` names the pages: the three of the general data, then SSTab1's
// tabs from the second on. Returns the captions cut, "<page> <caption>", each once.
inline std::vector<std::string> FotografiaPaginas(items::ventana::FrmArticulosBase& w, clerk::Empleado& e,
                                                  const std::string& prefijo,
                                                  const std::vector<std::string>& paginas) {
    std::vector<std::string> cortados;
    auto pagina = [&](const std::string& nombre) {
        testsupport::Espera(150);
        const QImage pantalla = testsupport::PantallaDesdeAfuera();
        const QImage img = pantalla.copy(testsupport::EnPantalla(w));
        EXPECT_GT(testsupport::Colores(img), 8) << nombre;
        img.save(testsupport::CarpetaDeFotos() + QString::fromStdString(prefijo + nombre + ".png"));
        for (const std::string& c : testsupport::CaptionsCortados(w)) cortados.push_back(nombre + " " + c);
    };
    for (int i = 0; i < 3; ++i) {
        e.Pestana(w.SSTab1, 0);
        e.Pestana(w.SSTab2, i);
        pagina(paginas.at(static_cast<size_t>(i)));
    }
    for (int i = 1; i < w.SSTab1->count(); ++i) {
        e.Pestana(w.SSTab1, i);
        pagina(paginas.at(static_cast<size_t>(i + 2)));
    }
    std::sort(cortados.begin(), cortados.end());
    cortados.erase(std::unique(cortados.begin(), cortados.end()), cortados.end());
    return cortados;
}

}  // namespace itemstest
