// UpdateaCampo: one cell of the sale grid's current row as a field/value pair
// of the statement the retail save builds for its price row.
#include "items/window/retail/frm_ma_articulos_super.h"

#include <QLineEdit>
#include "items/forms/control_utility.h"
#include "items/window/retail/price_row_pairs.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/statement_builder.h"

namespace items::ventana {

using platform::text::Trim;

void FrmMA_ArticulosSuper::UpdateaCampo(QLineEdit* Texto, bool& Reiniciar) {
    const auto& g = *MSFlexGrid6;
    if (Trim(g.TextMatrix(g.Row(), g.Cols() - 1)).empty()) return;
    const std::string titulo = Trim(DataFieldDe(Texto));
    const std::optional<CampoPrecio> campo = CampoDePrecio(titulo, NOM_PCLASEn);
    if (!campo) {
        platform::ui::MsgBox("No se puede Actualizar el campo " + titulo, platform::ui::vbInformation,
                             "Aviso al operador");
        return;
    }
    // A value the column cannot take fails the save that called: it is not written.
    const std::string literal = LiteralDePrecio(*campo, TextoControl(Texto), titulo);
    // Runs inside the save's transaction: no pending events are let run here.
    vb::RunSteps({[&] { session::AgregaCampoValor(campo->campo, literal, session::kLiteral, Reiniciar); }},
                 [](const vb::ErrObject& e) -> vb::Resume {
                     return platform::suite::gUtilGeneral().DialogoError(e, {}, "UpdateaCampo");
                 });
}

}  // namespace items::ventana
