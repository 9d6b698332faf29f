/*
 * Lets a picture panel work on an item window without knowing its class: the panel's requests for
 * field texts, the image folder and the current field are passed through an adapter to the
 * window's own members. The adapter holds only a reference, so the window must outlive the panel.
 * The factory picks the panel variant from the window and hands the adapter to the panel, which
 * then owns it.
 */
#include "items/window/picture_panel_host.h"

#include <memory>

#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/item_window_base.h"

namespace items::ventana {

// The window as the picture panel's host (a friend of the window).
class AnfitrionVentana : public imagenes::AnfitrionPanelImagen {
public:
    explicit AnfitrionVentana(FrmArticulosBase& w) : w_(w) {}
    std::string TextoColumna(const std::string& columna) const override { return TextoControl(w_.Campo(columna)); }
    void PonTextoColumna(const std::string& columna, const std::string& texto) override {
        if (QWidget* c = w_.Campo(columna)) PonTextoControl(c, texto);
    }
    QWidget* CampoColumna(const std::string& columna) const override { return w_.Campo(columna); }
    std::string CarpetaImagenes() const override { return w_.RutaImagenes; }
    void MarcaImagenModificada() override { w_.ImagenModificada = true; }
    bool EstaGrabando() const override { return w_.Grabando; }
    void HazCampoActual(QWidget* campo) override {
        // Both members are set together or not at all: a control that maps to no column gives a
        // negative index and leaves the current field as it was.
        const int i = w_.IndiceDeColumna(w_.ColumnaDe(campo));
        if (i < 0) return;
        w_.CampoActual = campo;
        w_.IndiceCampo = i;
    }
    void ConsultaCampo() override { w_.ConsultaCampo(); }

private:
    FrmArticulosBase& w_;
};

namespace {

// The panel owns its host.
class PanelDeVentana : public imagenes::PanelImagen {
public:
    // The base is initialised before the member, so the host is dereferenced while the parameter
    // still holds it. Moving the pointer afterwards does not move the host, and the base's
    // reference stays valid.
    PanelDeVentana(imagenes::VariantePanel variante, std::unique_ptr<AnfitrionVentana> anfitrion, QWidget* padre)
        : PanelImagen(variante, *anfitrion, padre), anfitrion_(std::move(anfitrion)) {}

private:
    std::unique_ptr<AnfitrionVentana> anfitrion_;
};

}  // namespace

imagenes::PanelImagen* CreaPanelImagen(FrmArticulosBase& Ventana, QWidget* padre) {
    auto anfitrion = std::make_unique<AnfitrionVentana>(Ventana);
    return new PanelDeVentana(Ventana.EsRetail() ? imagenes::VariantePanel::Minorista : imagenes::VariantePanel::Estandar,
                              std::move(anfitrion), padre);
}

}  // namespace items::ventana
