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
#include <set>
#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "vouchers/totals/totals_holder.h"
#include "session/station_locale.h"
#include "platform/vb/error.h"

namespace itemstest {

class TotalesGuionados : public vouchers::FrmMvVentasTotales {
public:
    // With `conTotalExacto` false it declares no pTotalExacto, as the sales
    // program's window of some stations.
    explicit TotalesGuionados(bool conTotalExacto = true) : conTotalExacto_(conTotalExacto) {
        for (const char* columna : {"Parcial", "PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"}) {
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

    ~TotalesGuionados() override {
        if (alLiberar) alLiberar();
    }

    // Every method and form operation is noted here and handed to `alLlamar`
    // (with the holder as it stands at the call) before it acts.
    std::function<void(TotalesGuionados&, const std::string&)> alLlamar;
    std::function<void()> alLiberar;
    // What the window settles: run by a modal display (the operator's part)
    // and by ObtieneTotales.
    std::function<void(TotalesGuionados&)> alMostrar, alObtener;

    void CalcularTotales(bool&, bool&) override { Llamada("CalcularTotales"); }
    void InicializaGrids() override { Llamada("InicializaGrids"); }
    void MediosPagoDefault() override { Llamada("MediosPagoDefault"); }
    void ObtieneTotales(ado::Value&) override {
        Llamada("ObtieneTotales");
        if (alObtener) alObtener(*this);
    }
    void ActualizarPagoEnDestino() override { Llamada("ActualizarPagoEnDestino"); }
    // Shown modally, the display runs `alMostrar` and ends hidden; a visible
    // holder cannot be shown modally. Shown without mode, it stays visible.
    void Show(int Modal) override {
        Llamada("Show " + std::to_string(Modal));
        if (Modal == 1) {
            if (visible_) throw vb::Error(400, "Form already displayed; can't show modally");
            if (alMostrar) alMostrar(*this);
        } else {
            visible_ = true;
        }
    }
    void Hide() override {
        Llamada("Hide");
        visible_ = false;
    }
    bool Visible() const override { return visible_; }
    void Unload() override { Llamada("Unload"); }

    const std::vector<QLineEdit*>& TxtFields() const override { return campos_; }
    QTabWidget* SSTab1() const override { return tab_; }
    QCheckBox* ChkNoPasarACosto() const override { return chk_; }
    QLineEdit* TxtTot_Debitos() const override { return cajas_[0]; }
    QLineEdit* TxtTot_Cobrado() const override { return cajas_[1]; }
    QLineEdit* TxtTot_Creditos() const override { return cajas_[2]; }
    QLineEdit* TxtTot_Descuentos() const override { return cajas_[3]; }
    QLineEdit* TxtAnticipo() const override { return cajas_[4]; }

private:
    void Llamada(const std::string& que) {
        llamadas.push_back(que);
        if (alLlamar) alLlamar(*this, que);
    }

    bool conTotalExacto_;
    bool visible_ = false;
    QWidget raiz_;
    std::vector<QLineEdit*> campos_;
    QTabWidget* tab_ = nullptr;
    QCheckBox* chk_ = nullptr;
    QLineEdit* cajas_[5] = {};
};

// While it lives, every holder clsTotales makes is a TotalesGuionados; the
// last one made stays reachable through Ultimo() until it is released. The
// calls of all of them are kept in order, and at each call the holder's
// values and its field boxes ("DataField=text", " off" when disabled).
class GuionDeTotales {
public:
    explicit GuionDeTotales(bool conTotalExacto = true) {
        vouchers::CreaFrmMvVentasTotales() = [this, conTotalExacto] {
            auto h = std::make_unique<TotalesGuionados>(conTotalExacto);
            TotalesGuionados* p = h.get();
            ultimo_ = p;
            ++hechos_;
            p->alMostrar = alMostrar;
            p->alObtener = alObtener;
            p->alLlamar = [this](TotalesGuionados& g, const std::string& que) {
                llamadas.push_back(que);
                valores = g.Valores();
                campos.clear();
                for (QLineEdit* c : g.TxtFields())
                    campos.push_back(c->property("DataField").toString().toStdString() + "=" +
                                     c->text().toStdString() + (c->isEnabled() ? "" : " off"));
            };
            vivos_.insert(p);
            p->alLiberar = [this, p] {
                ++liberados;
                vivos_.erase(p);
                if (ultimo_ == p) ultimo_ = nullptr;
            };
            return h;
        };
    }
    // Given to every holder made afterwards.
    std::function<void(TotalesGuionados&)> alMostrar, alObtener;
    std::vector<std::string> llamadas;
    vouchers::ValoresTotales valores;
    std::vector<std::string> campos;
    int liberados = 0;
    ~GuionDeTotales() {
        vouchers::CreaFrmMvVentasTotales() = nullptr;
        // Holders that outlive the script no longer report to it.
        for (TotalesGuionados* h : vivos_) {
            h->alLlamar = nullptr;
            h->alLiberar = nullptr;
        }
    }
    GuionDeTotales(const GuionDeTotales&) = delete;
    GuionDeTotales& operator=(const GuionDeTotales&) = delete;

    TotalesGuionados* Ultimo() const { return ultimo_; }
    int Hechos() const { return hechos_; }

private:
    TotalesGuionados* ultimo_ = nullptr;
    std::set<TotalesGuionados*> vivos_;
    int hechos_ = 0;
};

// The demo database with the station in a locale of the test's choosing and
// two decimals configured.
class ConTotalesEnLocale : public ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        estacion_ = std::make_unique<sessiontest::EstacionEnLocale>(Locale());
    }
    void TearDown() override {
        estacion_.reset();
        ConArticulos::TearDown();
    }
    virtual const char* Locale() const = 0;

    // A number as the station writes it ("." becomes "," in es_AR).
    std::string N(std::string t) const {
        if (Locale()[0] != 'C')
            for (char& c : t)
                if (c == '.') c = ',';
        return t;
    }

private:
    std::unique_ptr<sessiontest::EstacionEnLocale> estacion_;
};

}  // namespace itemstest
