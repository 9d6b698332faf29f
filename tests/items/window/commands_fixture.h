// The side-bar commands of an item window under test: the window opened and
// shown as the commands expect it, the cost confirmation's passes counted, no
// injected fault left over; and a new cost of item 3 (a component of
// KIT-FIJ) whose carrying to the dependents the confirmation authorises.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/cost_propagation.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"

namespace itemstest {

template <class Ventana>
class ComandosDe : public VentanaDeComandos<Ventana> {
public:
    static constexpr bool kRetail = std::is_same_v<Ventana, items::ventana::FrmMA_ArticulosSuper>;

    // The window open and shown, called by another program with `llamada`;
    // the retail one as the code check leaves it (its detail open, two
    // decimals, the bar-code download declined, the family's base mark-up
    // against the sale lists left to the record check's own test).
    Ventana& AbreParaComandos(bool llamada = false) {
        if constexpr (kRetail) this->op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = this->Abre();
        w.pLlamadaInterna = llamada;
        if constexpr (kRetail) {
            itemstest::InteriorBase::CantidadDecimales(w) = 2;
            itemstest::InteriorRetail::MarkUpBase(w) = false;
        }
        w.show();
        if constexpr (kRetail) w.DetalleOn(true);
        return w;
    }
    // How many times the cost confirmation was shown.
    int PasesConfirmar() const {
        int n = 0;
        for (const auto& p : this->op_.Asked())
            if (p.kind == platform::ui::PromptKind::Modal && p.name == "FrmConfirmar") ++n;
        return n;
    }

protected:
    void TearDown() override {
        ado::sqlite_faults::Reset();
        VentanaDeComandos<Ventana>::TearDown();
    }

    const std::string k3 = std::string(24, ' ') + "3";
    std::string kit_;  // KIT-FIJ's cost before the save

    // KIT-FIJ's cost as the propagation makes it from a cost of 3500 for item
    // 3, worked out in a transaction that is then rolled back.
    std::string KitConCosto3500() {
        auto& db = database::gDBPrincipal();
        db.IniciaTransaccion();
        db.EjecutaConsultaSQL("UPDATE Quendaril SET COSTO = 3500 WHERE IDARTICULO = '" + k3 + "'");
        EXPECT_TRUE(items::ActualizaCostosDependientes(nullptr, k3, "1", true));
        ado::Recordset rs;
        db.AbrirRecordset("SELECT COSTO FROM Quendaril WHERE IDARTICULO = 'KIT-FIJ'", rs);
        const std::string costo = rs.Eof() ? "<sin fila>" : rs("COSTO").GetValue().ToString();
        db.CierraRecordset(rs);
        db.DeshaceTransaccion();
        items::DescartaBorradoresPendientes();
        return costo;
    }

    // Item 3 loaded with the new cost 3500 typed; the confirmation scripted to
    // authorise carrying it to the dependents, nothing written before the save.
    Ventana& PreparaCosto3500() {
        auto& w = AbreParaComandos();
        this->EnterCodigo("3");
        kit_ = this->DeArticulo("KIT-FIJ", "COSTO");
        this->Pon("Costo", "3500");
        if constexpr (!kRetail) w.SSTab1->setCurrentIndex(3);  // the standard window saved from its fourth tab
        this->op_.OnModal("FrmConfirmar", [this](QDialog& d) {
            auto& f = static_cast<items::FrmConfirmar&>(d);
            EXPECT_TRUE(f.Insumos);
            f.cmdAutorizar->click();
            // Authorised, not yet done: the save has not run.
            EXPECT_EQ(this->DeArticulo(k3, "COSTO"), "3150");
            EXPECT_EQ(this->DeArticulo("KIT-FIJ", "COSTO"), kit_);
            return d.result();
        });
        return w;
    }
};

}  // namespace itemstest
