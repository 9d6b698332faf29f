// The retail window's sale grid on a real X display: the retail classes set
// (sale 4, offer 7), and the cola (article 14) typed in with its cost and VAT,
// shown to a clerk with its prices sub-tab filled.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/services/rounding.h"
#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"

namespace itemstest {

class GrillaVentasEnPantalla : public VentanaRetail {
protected:
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioOferta", "7"}})
            Configura(clave, valor);
        items::LeeRedondeoArticulos();
    }
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
        VentanaRetail::TearDown();
    }

    // The window opened in the program's font (its detail open with
    // `detalle`), the cola's code, cost and VAT put in, then the fields of
    // `mas`; shown to the clerk e_, its prices sub-tab filled.
    items::ventana::FrmMA_ArticulosSuper& MuestraCola(bool detalle,
                                                      const std::vector<std::pair<std::string, std::string>>& mas = {}) {
        platform::ui::InstalaFuentePrograma();
        auto& w = Abre();
        if (detalle) w.DetalleOn(true);
        Pon("IdArticulo", "14");
        Pon("Costo", "1990");
        Pon("TasaIVA", "21");
        for (const auto& [columna, texto] : mas) Pon(columna, texto);
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        w.DatosTab1();
        return w;
    }

    std::unique_ptr<clerk::Empleado> e_;
};

}  // namespace itemstest
