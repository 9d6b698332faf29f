// A paged grid shown on a fresh demo database, and the test articles it
// pages through.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controls/pagedgrid/bv_db_grid.h"
#include "session/config_fixture.h"

namespace pagedgridtest {

class ConGrilla : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        g = std::make_unique<controls::pagedgrid::BvDbGrid>();
        g->resize(1000, 420);
        g->show();
    }
    void TearDown() override {
        g.reset();
        ConBaseDeDatos::TearDown();
    }

    // n articles "PRUEBA nnnn", descriptions in the reverse order of their
    // codes; created on `alta` (yyyymmdd) where given.
    void Articulos(int n, const std::string& alta = "") {
        Ejecuta("BEGIN TRANSACTION");
        for (int i = 1; i <= n; ++i) {
            char cod[32], desc[64];
            std::snprintf(cod, sizeof cod, "P%04d", i);
            std::snprintf(desc, sizeof desc, "PRUEBA %04d", 10000 - i);
            Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO") +
                    (alta.empty() ? "" : ", FhAlta") + ") VALUES ('" + cod + "', '" + desc + "', 'UN', " +
                    std::to_string(i) + ".25" + (alta.empty() ? "" : ", '" + alta + "'") + ")");
        }
        Ejecuta("COMMIT TRANSACTION");
    }

    // The grid loaded from `sql`, `porPagina` rows a page, keyed on `clave`.
    void Carga(const std::string& sql, long porPagina, const std::string& clave = "Articulo") {
        g->SetPrimaryKey(clave);
        g->SetPageSize(porPagina);
        g->Setsql(sql);
        g->LoadBvDBGrid();
    }

    std::unique_ptr<controls::pagedgrid::BvDbGrid> g;
};

}  // namespace pagedgridtest
