// This system's totals holder window under Totalizar: unseen it settles the
// exact total, in card mode its debits box shows what it was handed, shown it
// is never accepted; the user's discount right opens or closes its fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QVariant>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_holder.h"
#include "vouchers/totals/totals_holder_form.h"
#include "vouchers/totals/totals_modes_fixture.h"

namespace totalesmodos {

class ModosEnVentana : public ConTotales {};

// The plain holder: unseen it settles the exact total, which comes back
// accepted; in card mode its debits box shows what it was handed.
TEST_F(ModosEnVentana, ThePlainHolderUnseenAndInCardMode) {
    guion_.reset();
    auto otros = Conceptos({{"100.004", ""}});
    for (const bool tarjeta : {false, true}) {
        SCOPED_TRACE(tarjeta ? "card" : "unseen");
        clsTotales t;
        Totaliza(t, otros.get(), {"A", tarjeta, "NOENVIADO", "", false, "", false, tarjeta});
        EXPECT_TRUE(t.Aceptar);
        EXPECT_EQ(t.mTotal, C(121));
        EXPECT_EQ(t.mTotalDebitos, C(121));
        EXPECT_EQ(t.mNetoGravado, C(100));
        EXPECT_EQ(t.mImporteIVA, C(21));
        EXPECT_EQ(t.mTotalDescuentos, Currency());
        EXPECT_FALSE(t.TieneFrmMvVTotales());
    }
    // Shown, it is never accepted: the members keep their values.
    clsTotales t;
    t.mTotalDebitos = C(7);
    op_.OnModal("FrmMvVentasTotales", [](QDialog& d) {
        d.close();
        return d.result();
    });
    Totaliza(t, otros.get(), {});
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(t.mTotalDebitos, C(7));
    EXPECT_EQ(t.mTotal, C(121.0048));  // the base total, unrounded
    EXPECT_FALSE(t.TieneFrmMvVTotales());
}

// ---- The discount right, on the plain holder's fields ----

// The plain holder, its fields noted when it is shown or computes unseen.
class PlanoObservado : public vouchers::FormularioTotales {
public:
    explicit PlanoObservado(std::vector<std::string>& campos) : campos_(campos) {}
    void ObtieneTotales(ado::Value& lerror) override {
        FormularioTotales::ObtieneTotales(lerror);
        Nota(campos_, *this);
    }
    static void Nota(std::vector<std::string>& campos, const vouchers::FormularioTotales& h) {
        campos.clear();
        for (QLineEdit* c : h.TxtFields())
            campos.push_back(c->property("DataField").toString().toStdString() + "=" + c->text().toStdString() +
                             (c->isEnabled() ? "" : " off"));
    }

private:
    std::vector<std::string>& campos_;
};

class DerechoDeDescuento : public ConTotales {
protected:
    void SetUp() override {
        ConTotales::SetUp();
        guion_.reset();
        vouchers::CreaFrmMvVentasTotales() = [this] {
            auto h = std::make_unique<PlanoObservado>(campos_);
            ultimo_ = h.get();
            return h;
        };
        for (const auto& [nombre, derecho] : {std::pair{"SINDTO", "0"}, std::pair{"NULO", "NULL"}})
            Ejecuta(std::string("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, GRUPO, Password, Administrador, UNegocio, "
                                "V_Descuentos) VALUES ('") + nombre + "', 'zt471ko', 'VENTAS', 'x', 0, '   1', " +
                    derecho + ")");
    }
    void TearDown() override {
        vouchers::CreaFrmMvVentasTotales() = nullptr;
        ConTotales::TearDown();
    }
    std::vector<std::string> campos_;
    PlanoObservado* ultimo_ = nullptr;
};

TEST_F(DerechoDeDescuento, TheUsersRightOpensOrClosesTheFiveFields) {
    const std::vector<std::string> abiertos{"Parcial=0.00", "PorcentDescuento=", "ImpDescuento=", "AlicIva=",
                                            "AlicIvaRec=", "AlicIva2="};
    const std::vector<std::string> cerrados{"Parcial=0.00",     "PorcentDescuento= off", "ImpDescuento= off",
                                            "AlicIva= off",     "AlicIvaRec= off",       "AlicIva2= off"};
    struct Caso {
        const char* usuario;
        bool muestra;
        std::vector<std::string> campos;
    };
    const Caso casos[] = {
        {"ADMIN", true, abiertos},   {"VENDEDOR", true, abiertos}, {"SINDTO", true, cerrados},
        {"NULO", true, abiertos},    {"O'NADIE", true, cerrados},  {"", true, abiertos},
        {"SINDTO", false, abiertos},  // unseen: the right is not read
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + (c.muestra ? "" : " unseen"));
        database::gUsuarioSistema() = c.usuario;
        if (c.muestra)
            op_.OnModal("FrmMvVentasTotales", [this](QDialog& d) {
                PlanoObservado::Nota(campos_, *ultimo_);
                d.close();
                return d.result();
            });
        clsTotales t;
        Totaliza(t, nullptr, {"A", c.muestra});
        EXPECT_EQ(campos_, c.campos);
    }
}

TEST_F(DerechoDeDescuento, ASupplierVoucherShowsItsFirstRateInstead) {
    database::gUsuarioSistema() = "SINDTO";
    for (const char* importe : {"100", ""}) {
        SCOPED_TRACE(importe);
        op_.OnModal("FrmMvVentasTotales", [this](QDialog& d) {
            PlanoObservado::Nota(campos_, *ultimo_);
            EXPECT_EQ(ultimo_->pAlicIVA(), campos_[3].substr(8));
            d.close();
            return d.result();
        });
        auto otros = Conceptos({{importe, ""}});
        clsTotales t;
        t.mEsProveedores = true;
        Totaliza(t, *importe ? otros.get() : nullptr, {});
        EXPECT_THAT(campos_, testing::ElementsAre("Parcial=0.00", "PorcentDescuento=", "ImpDescuento=",
                                                  *importe ? "AlicIva=21" : "AlicIva=0", "AlicIvaRec=", "AlicIva2="));
    }
}

}  // namespace totalesmodos
