// A scripted totals holder: it keeps its values as any holder does, notes the
// methods and form operations called on it, and carries real, unshown
// controls. GuionDeTotales makes it the holder clsTotales creates, for a scope.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/services/totals_holder.h"
#include "platform/vb/error.h"

namespace itemstest {

class TotalesGuionados : public items::FrmMvVentasTotales {
public:
    // With `conTotalExacto` false it declares no pTotalExacto, as the sales
    // program's window of some stations.
    explicit TotalesGuionados(bool conTotalExacto = true) : conTotalExacto_(conTotalExacto) {
        for (const char* columna : {"Parcial", "AlicIva"}) {
            auto* c = new QLineEdit(&raiz_);
            c->setProperty("DataField", columna);
            campos_.push_back(c);
        }
        tab_ = new QTabWidget(&raiz_);
        tab_->addTab(new QWidget, "0");
        chk_ = new QCheckBox(&raiz_);
        for (auto*& c : cajas_) c = new QLineEdit(&raiz_);
    }

    void pTotalExacto(const ado::Currency& Importe) override {
        if (!conTotalExacto_) FrmMvVentasTotales::pTotalExacto(Importe);
        totalExacto = Importe;
    }
    std::optional<ado::Currency> totalExacto;
    std::vector<std::string> llamadas;

    void CalcularTotales(bool&, bool&) override { llamadas.push_back("CalcularTotales"); }
    void InicializaGrids() override { llamadas.push_back("InicializaGrids"); }
    void MediosPagoDefault() override { llamadas.push_back("MediosPagoDefault"); }
    void ObtieneTotales(ado::Value&) override { llamadas.push_back("ObtieneTotales"); }
    void ActualizarPagoEnDestino() override { llamadas.push_back("ActualizarPagoEnDestino"); }
    // Shown modally, the display runs `alMostrar` (the operator's part) and
    // ends hidden; shown without mode, the holder stays visible.
    void Show(int Modal) override {
        llamadas.push_back("Show " + std::to_string(Modal));
        if (Modal == 1) {
            if (visible_) throw vb::Error(400, "Form already displayed; can't show modally");
            if (alMostrar) alMostrar(*this);
        } else {
            visible_ = true;
        }
    }
    void Hide() override {
        llamadas.push_back("Hide");
        visible_ = false;
    }
    bool Visible() const override { return visible_; }
    std::function<void(TotalesGuionados&)> alMostrar;
    void Unload() override { llamadas.push_back("Unload"); }

    const std::vector<QLineEdit*>& TxtFields() const override { return campos_; }
    QTabWidget* SSTab1() const override { return tab_; }
    QCheckBox* ChkNoPasarACosto() const override { return chk_; }
    QLineEdit* TxtTot_Debitos() const override { return cajas_[0]; }
    QLineEdit* TxtTot_Cobrado() const override { return cajas_[1]; }
    QLineEdit* TxtTot_Creditos() const override { return cajas_[2]; }
    QLineEdit* TxtTot_Descuentos() const override { return cajas_[3]; }
    QLineEdit* TxtAnticipo() const override { return cajas_[4]; }

private:
    bool conTotalExacto_;
    bool visible_ = false;
    QWidget raiz_;
    std::vector<QLineEdit*> campos_;
    QTabWidget* tab_ = nullptr;
    QCheckBox* chk_ = nullptr;
    QLineEdit* cajas_[5] = {};
};

// While it lives, every holder clsTotales makes is a TotalesGuionados; the
// last one made stays reachable through Ultimo().
class GuionDeTotales {
public:
    explicit GuionDeTotales(bool conTotalExacto = true) {
        items::CreaFrmMvVentasTotales() = [this, conTotalExacto] {
            auto h = std::make_unique<TotalesGuionados>(conTotalExacto);
            ultimo_ = h.get();
            ++hechos_;
            return h;
        };
    }
    ~GuionDeTotales() { items::CreaFrmMvVentasTotales() = nullptr; }
    GuionDeTotales(const GuionDeTotales&) = delete;
    GuionDeTotales& operator=(const GuionDeTotales&) = delete;

    TotalesGuionados* Ultimo() const { return ultimo_; }
    int Hechos() const { return hechos_; }

private:
    TotalesGuionados* ultimo_ = nullptr;
    int hechos_ = 0;
};

}  // namespace itemstest
