// The currency combo (list, chosen currency, reload on a change of currency,
// the peso equivalent of the sale class price) and the size, colour and sex
// combos, filled when the window opens. The combo, its keys and reactions
// are both windows'; the peso equivalent is the standard window's.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

#include "items/window/currency_rules.h"
#include "items/variants/size_colour_lists.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_fields_window.h"
#include "items/window/window_variant.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::ventana {


// Keys of the currency combo: every key runs the key-down handler; a typed
// character is dropped, so the list cannot be searched by letter (a friend of
// the window).
class TeclasMoneda : public QObject {
public:
    explicit TeclasMoneda(FrmArticulosBase& ventana) : QObject(ventana.CmbMoneda), ventana_(ventana) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(obj, e);
        auto* k = static_cast<QKeyEvent*>(e);
        int keyCode = platform::ui::KeyCodeOf(*k);
        const int shift = platform::ui::ShiftOf(*k);
        ventana_.CmbMoneda_KeyDown(keyCode, shift);
        const QString texto = k->text();
        if (!texto.isEmpty() && texto[0].isPrint()) {
            int keyAscii = texto[0].unicode();
            ventana_.CmbMoneda_KeyPress(keyAscii);
            if (keyAscii == 0) return true;
        }
        return false;
    }

private:
    FrmArticulosBase& ventana_;
};

void FrmArticulosBase::CargaMoneda() {
    const bool multiples = UsaMultiplesMonedas();
    vb::RunStepsResumeNext({
        [&] {
            CmbMoneda->setVisible(multiples);
            CmbMoneda->clear();
        },
        [&] {
            if (!multiples) return;
            for (const std::string& m : ListaMonedas()) CmbMoneda->addItem(QString::fromStdString(m));
            if (CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
        },
        [&] { CmbMoneda->setVisible(multiples); },
        [&] { TeclasMonedaCargadas(); },
    });
}

void FrmArticulosBase::TeclasMonedaCargadas() {
    if (!CmbMoneda->property("TeclasMoneda").toBool()) {
        CmbMoneda->installEventFilter(new TeclasMoneda(*this));
        CmbMoneda->setProperty("TeclasMoneda", true);
    }
    posicionMonedaMostrada_ = CmbMoneda->currentIndex();
}

void FrmArticulosBase::CargaMonedaCotizacion() {
    vb::RunStepsResumeNext({
        [&] { CmbMoneda->setToolTip("Los Precios están expresados en la Moneda seleccionada"); },
        [&] { NumeroMoneda = MonedaSeleccionada(CmbMoneda->currentIndex()); },
    });
}

void FrmArticulosBase::CmbMoneda_Click() {
    CargaMonedaCotizacion();
    const int posicion = CmbMoneda->currentIndex();
    // Only a change of currency shows the article again: a key or a click on
    // the same currency keeps what was typed.
    if (!RecargaPorMoneda(posicionMonedaMostrada_, posicion)) return;
    posicionMonedaMostrada_ = posicion;
    // Only a stored article is shown again; a new one keeps the currency chosen.
    if (!ArticuloCargado || EsNuevo || rcsArticulo.IsNothing() || rcsArticulo.State() != ado::adStateOpen ||
        rcsArticulo.Eof() || rcsArticulo.Bof()) {
        MuestraEquivalenciaPesos();
        return;
    }
    CambiandoMoneda = true;
    vb::ResumeNext([&] { CargarRegistro(); });
    CambiandoMoneda = false;
    MuestraEquivalenciaPesos();
}

void FrmArticulosBase::MuestraEquivalenciaPesos() {
    posicionMonedaMostrada_ = CmbMoneda->currentIndex();
    if (variante_.equivalenciaPesos) ValorEnPesos();
}

void FrmArticulosBase::CmbMoneda_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    CmbMoneda_Click();
}

void FrmArticulosBase::CmbMoneda_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void FrmMA_Articulos::ValorEnPesos() {
    const int posicion = CmbMoneda->currentIndex();
    CamposVentana campos(*this);
    const EquivalenciaPesos e = items::ventana::ValorEnPesos(posicion, campos, AjustesVentana(*this));
    posicionMonedaMostrada_ = posicion;
    vb::RunStepsResumeNext({
        [&] {
            if (!e.visibles) {
                LBLMONEDAPESOS[0]->setVisible(false);
                LBLMONEDAPESOS[1]->setVisible(false);
                throw vb::ExitRoutine();
            }
        },
        [&] { LBLMONEDAPESOS[1]->setText(QString::fromStdString(e.cotizacion)); },
        [&] {
            LBLMONEDAPESOS[0]->setVisible(true);
            LBLMONEDAPESOS[1]->setVisible(true);
        },
        [&] {
            if (e.importe) LBLMONEDAPESOS[0]->setText(QString::fromStdString(*e.importe));
        },
    });
}

void FrmArticulosBase::CargaCombosTalleColor() {
    variantes::CargaCombosTalleColor(dpdTalle, dpdColor, dpdSexo, ListaTalles, ListaColores, false);
}

}  // namespace items::ventana
