// The voucher totals read from the line grids: grids of task, article and
// other-concept lines built in memory, the station in the test's locale and a
// scripted totals holder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/items_fixture.h"
#include "platform/ui/cell_table.h"
#include "session/session_config.h"
#include "session/station_locale.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_fixture.h"
#include "vouchers/totals/totals_scans.h"

namespace totalesgrillas {

using ado::Currency;
using vouchers::clsTotales;
using vouchers::TotalesEnCurso;
using platform::ui::GrillaMemoria;

inline Currency C(double v) { return Currency::FromDouble(v); }

// Values are given as text with a decimal point; Tareas converts only precio and tasa to the
// station's form.
struct LineaTarea {
    std::string tiempo, exento, precio, tasa;
};
// Only the first three fields need a value; a line left at its defaults has rate 21 and blank
// cells elsewhere.
struct LineaArticulo {
    std::string cantidad, precioSinIva, importe, tasa = "21", descuento = "", exento = "", redondeo = "";
    std::string impuestos = "", itc = "", m3 = "", bultos = "", kilos = "";
};
struct LineaConcepto {
    std::string detalle, importe, cuenta = "", tipo = "", tasa = "";
};

// The parameter is the name of the locale the station runs in, so each test body can be repeated
// with a decimal point and with a decimal comma.
class TotalesDeGrillas : public itemstest::ConArticulos, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        estacion_ = std::make_unique<sessiontest::EstacionEnLocale>(GetParam());
        // The unit names are globals shared by the whole process, so the previous ones are saved
        // in the order M3, BL, KG, which TearDown relies on by index.
        unidades_ = {session::gUnidadMedidaM3, session::gUnidadMedidaBL, session::gUnidadMedidaKG};
        session::gUnidadMedidaM3 = "M3";
        session::gUnidadMedidaBL = "BL";
        session::gUnidadMedidaKG = "KG";
        guion_ = std::make_unique<itemstest::GuionDeTotales>();
    }
    // Undoes SetUp in reverse, with the base class last. The online perception is cleared as well,
    // so a value set by one test does not reach the next.
    void TearDown() override {
        guion_.reset();
        session::gUnidadMedidaM3 = unidades_[0];
        session::gUnidadMedidaBL = unidades_[1];
        session::gUnidadMedidaKG = unidades_[2];
        vouchers::gPercepcionIBOnLine.clear();
        estacion_.reset();
        ConArticulos::TearDown();
    }

    // An amount as the station writes it in a grid cell.
    std::string Celda(std::string t) const {
        // A locale whose name starts with C keeps the point; in others 1234.56 becomes 1234,56.
        // Every point is replaced, so amounts must come without thousands separators.
        if (GetParam()[0] != 'C')
            for (char& c : t)
                if (c == '.') c = ',';
        return t;
    }
    std::string Texto(std::string t) const { return Celda(std::move(t)); }

    // Row 0 is left blank and the lines start at row 1, so an empty list gives a grid with one
    // row. The 24 columns are needed because the rate sits in column 23.
    std::unique_ptr<GrillaMemoria> Tareas(const std::vector<LineaTarea>& filas) const {
        auto p = std::make_unique<GrillaMemoria>(static_cast<int>(filas.size()) + 1, 24);
        GrillaMemoria& g = *p;
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.SetTextMatrix(r, 0, "T" + std::to_string(r));
            g.SetTextMatrix(r, 2, filas[i].tiempo);
            g.SetTextMatrix(r, 5, filas[i].exento);
            g.SetTextMatrix(r, 6, Celda(filas[i].precio));
            g.SetTextMatrix(r, 23, Celda(filas[i].tasa));
        }
        return p;
    }
    std::unique_ptr<GrillaMemoria> Articulos(const std::vector<LineaArticulo>& filas) const {
        auto p = std::make_unique<GrillaMemoria>(static_cast<int>(filas.size()) + 1, 100);
        GrillaMemoria& g = *p;
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const LineaArticulo& a = filas[i];
            g.SetTextMatrix(r, 0, "A" + std::to_string(r));
            // Maps each grid column to its field. All of them pass through Celda, so even a
            // non-numeric field would have its points changed to commas under a comma locale.
            for (const auto& [c, v] : std::vector<std::pair<int, std::string>>{
                     {8, a.cantidad}, {14, a.descuento}, {17, a.importe}, {19, a.exento}, {20, a.precioSinIva},
                     {36, a.tasa}, {43, a.impuestos}, {65, a.m3}, {66, a.bultos}, {67, a.kilos}, {96, a.itc},
                     {99, a.redondeo}})
                g.SetTextMatrix(r, c, Celda(v));
        }
        return p;
    }
    std::unique_ptr<GrillaMemoria> Conceptos(const std::vector<LineaConcepto>& filas) const {
        auto p = std::make_unique<GrillaMemoria>(static_cast<int>(filas.size()) + 1, 7);
        GrillaMemoria& g = *p;
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            // Column 0 holds the caller's text here, not a generated code, so a test can leave it
            // blank. The account and type are written unconverted, which keeps any points in them.
            g.SetTextMatrix(r, 0, filas[i].detalle);
            g.SetTextMatrix(r, 1, Celda(filas[i].importe));
            g.SetTextMatrix(r, 3, filas[i].cuenta);
            g.SetTextMatrix(r, 4, filas[i].tipo);
            g.SetTextMatrix(r, 6, Celda(filas[i].tasa));
        }
        return p;
    }

    std::unique_ptr<sessiontest::EstacionEnLocale> estacion_;
    std::unique_ptr<itemstest::GuionDeTotales> guion_;
    std::vector<std::string> unidades_;
};

}  // namespace totalesgrillas
