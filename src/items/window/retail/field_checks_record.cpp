// The retail window's whole-record check before a save, and how the field
// checks both windows share run here.
#include <QCheckBox>
#include <QLineEdit>

#include "items/forms/field_checks_logic.h"
#include "items/window/family_base.h"
#include "items/window/retail/field_rules.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"

namespace items::ventana {

// The switches and messages that set this window apart in the shared checks. They are filled by
// position, so their order has to follow the members of ReglasCampos: inserting or swapping a
// member there silently shifts the flags here.
const FrmArticulosBase::ReglasCampos& FrmMA_ArticulosSuper::Reglas() const {
    static const ReglasCampos reglas{false,
                                     false,
                                     true,
                                     true,
                                     true,
                                     false,
                                     MensajeCodigoBarraInvalido(true),
                                     "No puede haber dos Codigo de barra iguales.",
                                     "El Codigo de barras se repite en el artículo "};
    return reglas;
}

// Sweeps the fields, then runs the last one's check as the final one, then the mark-up grid and
// the components' percentages.
bool FrmMA_ArticulosSuper::DatosValidos() {
    BarridoDeCampos();
    // The empty test also protects back(), which is undefined on an empty vector.
    if (!HayError && !txtFields.empty()) {
        // Raised around this single call only, so that ordinary checks of the same field never see
        // it.
        ValidacionFinal = true;
        CampoValida(txtFields.back());
        ValidacionFinal = false;
    }

    // The base mark-up of the family the field holds now.
    const ado::Currency base = MarkUpBase ? MKBaseDeFamilia(TextoCampo("IdFamilia")).base : ado::Currency();
    // With MarkUpBase off the base is zero, so the grid is not read at all.
    if (base > ado::Currency()) {
        const int col = ColGrid("MK REAL");
        // Row 0 is passed over, and a grid without the column (a negative index) skips the loop.
        for (int r = 1; col >= 0 && r < MSFlexGrid6->Rows(); ++r) {
            const std::string celda = MSFlexGrid6->TextMatrix(r, col);
            // A blank cell would otherwise be compared as an amount against the positive base.
            if (platform::text::Trim(celda).empty()) continue;
            const ado::Currency real = Importe(celda);
            if (real < base) {
                platform::ui::MsgBox(MensajeMarkUpBase(real, base, platform::RegionalEstacion().separadorDecimal),
                                     platform::ui::vbInformation, "Aviso al Operador!");
                MarcaError();
                // One message is enough, even when several rows fall below the base.
                break;
            }
        }
        if (HayError) return false;
    }

    if (!PorcentajesInsumosValidos()) return false;
    // Also catches an error left by the sweep or the final field check.
    return !HayError;
}

}  // namespace items::ventana
