// The quick-creation window's reset between articles and its price
// recomputation.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/pictures/picture_box.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"

namespace items::altarapida {

using platform::text::IEquals;
using platform::text::Trim;

namespace {
// Amounts pass through here before they go into a field, so the text carries the regional decimal
// separator.
std::string Plano(const ado::Currency& c) { return c.ToString(platform::RegionalEstacion().separadorDecimal); }
}  // namespace

// Each step is its own lambda so that one that fails does not keep the later ones from running.
// Order matters: step 1 loads the two settings that the VAT notice and the retail step read.
void FrmArtAlta::Inicializa() {
    vb::RunStepsResumeNext({
        // 1.
        [&] {
            e_.EsRetail = session::CfgSi("RETAIL");
            e_.PreciosConIva = session::CfgSi("MaestroArticuloConIva");
        },
        // 2. Clear the window, or keep the values but the code.
        [&] {
            // Checked means keep: the last article's values stay for the next one, and just
            // IdArticulo is blanked.
            if (!ChkLimpiar->isChecked()) LimpiarVentana(*this);
            else PonCampo("IdArticulo", "");
        },
        // 3.
        [&] {
            // With the old text selected, the next code typed replaces it.
            txtCodigo->selectAll();
            txtCodigo->setFocus();
        },
        // 4. The picture goes with the box that showed it: a kept one would be
        // saved with the next article unseen.
        [&] { PicLogo->Cls(); },
        [&] {
            // CampoValida_Codigo fetches a picture only while this image is null and the box is
            // unpainted, so both have to be emptied.
            imglogo = QImage();
            imglogoToolTip.clear();
            PonCampo("RutaImagen", "");
        },
        // 5.-6.
        [&] { lblPreciosIva->setVisible(e_.PreciosConIva); },
        [&] {
            if (!e_.EsRetail) return;
            Campo("Precio")->setEnabled(true);
            Campo("Precio")->show();
            Campo("Utl_P1")->show();
            lbRubro4->show();
            // The VAT notice only where prices include it.
        },
        // 7.-9. The rate and the sale list.
        [&] { pIdLista.clear(); },
        [&] {
            // PIVA is read only while the rate is zero; a rate already held survives the reset.
            if (e_.TasaIvaActual == ado::Currency()) e_.TasaIvaActual = ventana::Importe(session::Cfg("PIVA"));
        },
        [&] {
            // This program shows a fixed caption, and pIdLista stays empty from the step before.
            if (IEquals(database::NombreEjecutable(), "Drumesta")) {
                LblLista->setText("Lista: COMPRA");
                return;
            }
            pIdLista = session::Cfg("Zelt_ListaPR");
            std::string nombre;
            // If the name cannot be read, nombre stays empty and the caption still shows the
            // list's code.
            vb::ResumeNext([&] {
                nombre = database::gDBPrincipal()
                             .DatosTabla("TormiralCAB", platform::suite::gUtilGeneral().AnchoFijo(pIdLista, 4),
                                         "Nombre", "IdLista")
                             .AsText();
            });
            LblLista->setText(QString::fromStdString("Lista: " + pIdLista + " " + nombre));
        },
        // 10.-12.
        [&] { PonCampo("TasaIVA", Plano(e_.TasaIvaActual)); },
        [&] {
            for (int i = 0; i < 3; ++i) TxtDesc[static_cast<size_t>(i)]->clear();
        },
        [&] {
            for (QCheckBox* c : ChkFields) c->setChecked(false);
        },
        // 13.-14.
        [&] { Proceso("", "white"); },
        [&] { e_.Grabando = false; },
        [&] {
            // With zero as the last known amount, the first other amount validated counts as
            // changed and triggers a recalculation.
            e_.PrecioAnterior = {};
            e_.CostoAnterior = {};
            e_.UtilidadAnterior = {};
        },
    });
    // What a save of an article found by its code or description, not
    // shown, compares against.
    Mostrado = EstadoVisible();
}

// Cost or margin gives the price; the price gives the margin; another column changes nothing. The
// parameter Campo hides the method of that name in here.
void FrmArtAlta::RecalcularPrecio(const std::string& Campo, const std::string& /*Valor*/, bool DesdeUtilidad) {
    using ado::Currency;
    Currency costo, precio, tasa;
    vb::RunStepsResumeNext({
        [&] { costo = ventana::Importe(TextoCampo("Costo")); },
        [&] { precio = ventana::Importe(TextoCampo("Precio")); },
        [&] { tasa = ventana::Importe(TextoCampo("TasaIva")); },
        [&] {
            // A rate that reads as zero is replaced for this calculation; the field itself is left
            // alone.
            if (tasa == Currency()) tasa = ventana::Importe(session::Cfg("PIVA"));
        },
    });
    bool conIva = false;
    // VAT is included when the setting says so and the first check box is clear. If the box cannot
    // be read, conIva stays false.
    vb::ResumeNext([&] { conIva = !ChkFields.at(0)->isChecked() && e_.PreciosConIva; });
    if (DesdeUtilidad || IEquals(Campo, "Costo")) {
        // No result means no price can be given, and the one on screen stays.
        const auto nuevo = quickcreate::PrecioDesdeUtilidad(costo, ventana::Importe(TextoCampo("UTL_P1")), tasa, conIva);
        if (!nuevo) return;
        // Remembering the computed price keeps it from counting as an edit: if cost 100 gives 150,
        // leaving the price field at 150 does not recompute the margin.
        vb::RunStepsResumeNext({
            [&] { PonCampo("Precio", session::FmtMoneda(*nuevo, -1, false)); },
            [&] { e_.PrecioAnterior = *nuevo; },
        });
        return;
    }
    if (IEquals(Campo, "Precio"))
        vb::ResumeNext([&] {
            const std::string margen = quickcreate::TextoUtilidadDesdePrecio(precio, costo, tasa, conIva, -1);
            PonCampo("UTL_P1", margen);
            // Read back from the text shown, so it equals what CampoValida_Utilidad will read from
            // the field.
            e_.UtilidadAnterior = ventana::Importe(margen);
        });
}

// Hands the pending code over once; a second call without a new CodArtNuevo would blank the field.
void FrmArtAlta::PonerCodigo() {
    PonCampo("Codigo", Trim(CodArtNuevo));
    CodArtNuevo.clear();
}

}  // namespace items::altarapida
