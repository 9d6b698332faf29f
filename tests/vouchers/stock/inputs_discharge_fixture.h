// The inputs discharge on the demo database, through the embedded back end or
// (parameter true) the SQLite ODBC driver: an articles grid in memory, the
// discharge's context, its statements run as the caller does and the "PE"
// rows read back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"
#include "vouchers/numbering/numbering.h"
#include "vouchers/stock/inputs_discharge.h"

namespace descargainsumostest {

namespace di = vouchers::descarga_insumos;
namespace num = vouchers::numeracion;
using platform::text::Trim;

// A grid line as the discharge reads it.
struct Renglon {
    std::string codigo, cantidad;
    std::string deposito;
    std::string porPorcentaje, cantidadBase, unidad = "UN", usaCantidadBase;
    std::string descripcion, costo, cpteOrigen;
};

class DescargaDeInsumos : public clasecptestest::ConClaseComprobantes, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        if (GetParam()) AbreOdbc();
        caja_ = session::gCaja;
        unidad_ = session::gUnidadNegocio;
        session::gCaja.clear();
        session::gUnidadNegocio = "   1";
        // The current book of the numbering is another type's: the "PE"
        // number is taken from and recorded in the "PE" book all the same.
        talonario_ = num::gTalonarioActual;
        num::gTalonarioActual = 2;
        // The lamps (UN) as a kit input listed by the box.
        Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
                "VALUES ('KIT-LUCES', 1, '                        8', 'CJ', 2, 0)");
        Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
                "VALUES ('                      143', 1, '                        9', 'UN', 1, 0)");
        Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
                "VALUES ('KIT-RARO', 1, 'NO-EXISTE', 'UN', 1, 0)");
        c_.tc = "FC";
        c_.sucNroLetra = "000100001234A";
        c_.complemento = "0";
        c_.fecha = "20241115";
        c_.deposito = "   1";
        c_.depositoDefault = "1";
        c_.motivo = "   1";
        c_.cuentaArgumento = "";
        c_.artMoneda = "1";
        c_.artCotizacion = 1;
        c_.secuencia = &secuencia_;
        c_.cuenta = &cuenta_;
        c_.tcOrigen = &tcOrigen_;
        c_.sqlTemp = &sqlTemp_;
    }
    void TearDown() override {
        num::gTalonarioActual = talonario_;
        session::gCaja = caja_;
        session::gUnidadNegocio = unidad_;
        ConClaseComprobantes::TearDown();
    }

    // The articles grid: the header and the lines given (120 columns).
    void Grilla(const std::vector<Renglon>& renglones) {
        grid_ = platform::ui::GrillaMemoria(static_cast<int>(renglones.size()) + 1, 120);
        for (std::size_t i = 0; i < renglones.size(); ++i) {
            const Renglon& r = renglones[i];
            const std::pair<int, const std::string*> celdas[] = {
                {0, &r.codigo},   {1, &r.descripcion},  {5, &r.unidad},         {6, &r.deposito},
                {8, &r.cantidad}, {37, &r.cpteOrigen},  {41, &r.costo},         {44, &r.unidad},
                {71, &r.porPorcentaje}, {77, &r.cantidadBase}, {79, &r.usaCantidadBase}};
            for (const auto& [col, texto] : celdas) grid_.SetTextMatrix(static_cast<int>(i) + 1, col, *texto);
        }
    }

    // Runs the statement text as the caller does, one statement a line.
    void CorreSqlTemp() {
        std::string s;
        for (char ch : sqlTemp_ + "\r") {
            if (ch == '\r' || ch == '\n') {
                if (!Trim(s).empty()) Ejecuta(s);
                s.clear();
            } else {
                s += ch;
            }
        }
    }

    // The "PE" rows in sequence order: number, sequence, deposit, article,
    // lot, quantity, unit quantity, unit, base unit, coefficient.
    std::vector<std::string> Filas() {
        ado::Recordset rs;
        rs.Open("SELECT * FROM Drelkamor WHERE TC = 'PE' ORDER BY IdComprobante, Secuencia", directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            auto t = [&](const char* c) {
                const ado::Value& v = rs(c).GetValue();
                return v.IsNull() ? std::string("NULL") : Trim(v.AsText());
            };
            auto n = [&](const char* c) {
                const ado::Value& v = rs(c).GetValue();
                if (v.IsNull()) return std::string("NULL");
                std::ostringstream o;
                o << v.ToDouble();
                return o.str();
            };
            r.push_back(t("IdComprobante") + " " + n("Secuencia") + " " + t("IdDeposito") + " " + t("idarticulo") +
                        " " + t("NroLote") + " " + n("Cantidad") + " " + n("CantidadUD") + " " + t("IdUnidad") + " " +
                        t("IdUnidadBase") + " " + n("EQUIV_UDBASE"));
        }
        return r;
    }

    std::string Numero() const {
        std::string tc = "PE", suc = "0001", letra = "X";
        return num::AsignarNumeroComprobante(tc, suc, letra, true);
    }

    platform::ui::GrillaMemoria grid_{1, 120};
    di::Contexto c_;
    double secuencia_ = 0;
    std::string cuenta_ = "PorDefault";
    std::string tcOrigen_ = "NULL";
    std::string sqlTemp_;
    int16_t talonario_ = 0;

private:
    std::string caja_, unidad_;
};

}  // namespace descargainsumostest
