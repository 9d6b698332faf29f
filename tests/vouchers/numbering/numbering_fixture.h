// The numbering on the demo database, through the embedded back end or the
// SQLite ODBC driver: the voucher books, stored vouchers and entries each test
// needs put in place of the demo's.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "session/session_config.h"
#include "vouchers/numbering/numbering.h"

namespace numeraciontest {

// A voucher book: type, book number, letters, business unit (nullptr: every
// unit) and its other columns as "column = literal" assignments.
struct Libro {
    const char* tc;
    int talonario;
    const char* letras;
    const char* unegocio;
    const char* columnas;
};

inline std::string NombreBackEnd(const testing::TestParamInfo<bool>& i) { return i.param ? "Odbc" : "Sqlite"; }

class ConNumeracion : public itemstest::ConArticulos, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        if (GetParam()) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
        for (const char* t : {"V_TA_Cpte", "MV_VIAJES", "V_MV_CTROL_CPTE", "MV_ASIENTOS", "MV_ASIENTOSCCOSTO"})
            Ejecuta(std::string("DELETE FROM ") + t);
        vouchers::numeracion::gTalonarioActual = 0;
        unidad_ = session::gUnidadNegocio;
    }
    void TearDown() override {
        session::gUnidadNegocio = unidad_;
        vouchers::numeracion::gTalonarioActual = 0;
        ConArticulos::TearDown();
    }

    void Libros(const std::vector<Libro>& libros) {
        for (const auto& l : libros) {
            Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, SISTEMA, Letras, UNEGOCIO) VALUES (" + Lit(l.tc) +
                    ", " + Lit(K(std::to_string(l.talonario), 4)) + ", 'Ventas', " +
                    (l.letras ? Lit(l.letras) : std::string("NULL")) + ", " +
                    (l.unegocio ? Lit(K(l.unegocio, 4)) : std::string("NULL")) + ")");
            if (l.columnas && *l.columnas)
                Ejecuta(std::string("UPDATE V_TA_Cpte SET ") + l.columnas + " WHERE Codigo = " + Lit(l.tc) +
                        " AND TALONARIO = " + Lit(K(std::to_string(l.talonario), 4)));
        }
    }

    // An accounting entry line of a voucher number.
    void Asiento(const std::string& tc, const std::string& suc, const std::string& numero, const std::string& letra,
                 int nroAsiento = 1, int mes = 3, const std::string& periodo = "2024",
                 const std::string& tipoReg = "VTAS") {
        Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, [NUMERO ASIENTO], MES_OPERATIVO, "
                "PERIODO, RENGLON, CUENTA, TIPO_REG) VALUES (" +
                Lit(tc) + ", " + Lit(suc) + ", " + Lit(numero) + ", " + Lit(letra) + ", '20240315', " +
                std::to_string(nroAsiento) + ", " + std::to_string(mes) + ", " + periodo + ", 1, '1.1.4.01', " +
                Lit(tipoReg) + ")");
    }

    std::string unidad_;
};

}  // namespace numeraciontest
