// A stored-voucher load into a voucher's line grids held in memory: one
// call's arguments and a fixture that lays the grids out and loads into them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "session/session_config.h"
#include "voucher_class_fixture.h"
#include "vouchers/cmn_cptes.h"

namespace cargatest {

namespace ui = platform::ui;

// The voucher's tasks, articles and other-concepts grids as tables in memory
// in the shape InicializaGrids gives a window's grids (a header row and one
// empty line; 24, 120 and 7 columns; the window's names), and the voucher
// class. The type laid out decides only the window's headers and widths,
// which the load neither reads nor writes.
struct GrillasDeComprobante {
    GrillasDeComprobante() { Vacia(); }
    // Every grid emptied to its laid-out shape.
    void Vacia() {
        MSFlexGrid1 = std::make_unique<ui::GrillaMemoria>(2, 24);
        MSFlexGrid2 = std::make_unique<ui::GrillaMemoria>(2, 120);
        MSFlexGrid3 = std::make_unique<ui::GrillaMemoria>(2, 7);
        MSFlexGrid1->SetNombre("MSFlexGrid1");
        MSFlexGrid2->SetNombre("MSFlexGrid2");
        MSFlexGrid3->SetNombre("MSFlexGrid3");
    }

    vouchers::ClsCmnCptes cls;
    std::unique_ptr<ui::GrillaMemoria> MSFlexGrid1, MSFlexGrid2, MSFlexGrid3;
};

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
inline std::string Fila(const ui::GrillaCeldas& g, int r, int n) {
    std::string t;
    for (int c = 0; c < n; ++c) t += (c ? "|" : "") + g.TextMatrix(r, c);
    return t;
}

template <class Base>
class ConCarga : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        host_ = std::make_unique<GrillasDeComprobante>();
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
    ui::GrillaMemoria& Tareas() { return *host_->MSFlexGrid1; }
    ui::GrillaMemoria& Articulos() { return *host_->MSFlexGrid2; }
    ui::GrillaMemoria& Otros() { return *host_->MSFlexGrid3; }
    // The loader's error box for error `numero`, answered.
    void Responde(int respuesta, const std::string& numero) {
        this->op_.AnswerMsgBox(respuesta).TextContains("(" + numero + ")").Style(18);
    }

    std::unique_ptr<GrillasDeComprobante> host_;
    ado::Recordset cabecera_ = ado::Recordset::Nothing();
};

}  // namespace cargatest
