// A stored-voucher load in the test voucher window: one call's arguments and
// a fixture that lays the window's grids out and loads into them.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "session/session_config.h"
#include "voucher_class_fixture.h"
#include "voucher_host.h"

namespace cargatest {

namespace ui = platform::ui;
using clasecptestest::AnfitrionComprobante;

// One call's arguments, the demo work order unless changed.
struct Llamada {
    std::string tc = "OT", nro = "000100000051X", complemento = "0";
    bool compras = false;
    std::string proveedor;
    int16_t reparto = 0;
    bool convertir = false;
    std::string whrTareas, destino = "FC", letra = "A";
    bool modificacion = false;
    std::string whrInsumos;
};

// The cells of a grid row, columns 0 to n - 1, joined by "|".
inline std::string Fila(const ui::FlexGrid& g, int r, int n) {
    std::string t;
    for (int c = 0; c < n; ++c) t += (c ? "|" : "") + g.TextMatrix(r, c);
    return t;
}

template <class Base>
class ConCarga : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        host_ = std::make_unique<AnfitrionComprobante>();
        host_->Dispone("OT");
        session::gCantidadDecimales = "2";
    }
    void TearDown() override {
        host_.reset();
        Base::TearDown();
    }
    void Carga(Llamada& l) {
        host_->cls.AsignarDatosComprobante(l.tc, l.nro, l.complemento, Tareas(), Articulos(), Otros(), true,
                                           cabecera_, l.compras, l.proveedor, l.reparto, l.convertir, l.whrTareas,
                                           l.destino, l.letra, l.modificacion, l.whrInsumos);
    }
    void Carga() {
        Llamada l;
        Carga(l);
    }
    ui::FlexGrid& Tareas() { return *host_->MSFlexGrid1; }
    ui::FlexGrid& Articulos() { return *host_->MSFlexGrid2; }
    ui::FlexGrid& Otros() { return *host_->MSFlexGrid3; }
    // The loader's error box for error `numero`, answered.
    void Responde(int respuesta, const std::string& numero) {
        this->op_.AnswerMsgBox(respuesta).TextContains("(" + numero + ")").Style(18);
    }

    std::unique_ptr<AnfitrionComprobante> host_;
    ado::Recordset cabecera_ = ado::Recordset::Nothing();
};

}  // namespace cargatest
