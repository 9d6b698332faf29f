// A scripted totals holder: it keeps its values as any holder does, notes the
// methods and form operations called on it, and holds its boxes as plain
// values. GuionDeTotales makes it the holder clsTotales creates, for a scope.
#pragma once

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
    explicit TotalesGuionados(bool conTotalExacto = true) : conTotalExacto_(conTotalExacto) {}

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

private:
    void Llamada(const std::string& que) {
        llamadas.push_back(que);
        if (alLlamar) alLlamar(*this, que);
    }

    bool conTotalExacto_;
    bool visible_ = false;
};

// While it lives, every holder clsTotales makes is a TotalesGuionados; the
// last one made stays reachable through Ultimo() until it is released. The
// calls of all of them are kept in order, and at each call the holder's
// values and what it is to show.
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
                presentacion = g.presentacion;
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
    vouchers::FrmMvVentasTotales::Presentacion presentacion;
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
