// FrmCargaLotesySeries: the total, the serial format Aceptar checks and the
// lists it hands back.
#include <QLineEdit>

#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::suite::kCaracter255;
using platform::text::Trim;

// Data rows start at 1, so passing -1, as ProponerAutomaticamente does, leaves no row out.
double FrmCargaLotesySeries::SumaFilas(int MenosCual) {
    auto& util = platform::suite::gUtilGeneral();
    double suma = 0;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (r != MenosCual) suma += util.ConvierteDoble(MSFlexGrid1->TextMatrix(r, 3));
    return suma;
}

// Blank cells go in too, which keeps the nth value tied to row n.
std::string FrmCargaLotesySeries::ListaDeFilas(int columna) const {
    std::vector<std::string> valores;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) valores.push_back(MSFlexGrid1->TextMatrix(r, columna));
    return lotes::ListaDeValores(valores);
}

// The form is lot, mark, serial, both trimmed. VerificaAnteriores builds the same text to find a
// row's earlier quantity, so a change here must be made there too.
std::string FrmCargaLotesySeries::ListaDeElementos() const {
    std::vector<std::string> valores;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        valores.push_back(Trim(MSFlexGrid1->TextMatrix(r, 0)) + kCaracter255 + Trim(MSFlexGrid1->TextMatrix(r, 1)));
    return lotes::ListaDeValores(valores);
}

std::vector<vb::Step> FrmCargaLotesySeries::PasosDeListas() {
    return {
        [this] {
            if (EsConsultaDeSerieLote) return;
            // Comes before the format check, so the check reads column 1 as it will be handed
            // back.
            CompletaTodoIgual();
            if (!(EsSerie && formatoAsterisco_)) return;
            for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
                const std::string v = Trim(MSFlexGrid1->TextMatrix(r, 1));
                // Blank cells pass, and only the presence of an asterisk is tested: "AB12*3"
                // passes, "AB12" stops the accept.
                if (v.empty() || v.find('*') != std::string::npos) continue;
                ui::MsgBox("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                           "Verifique la configuracion del sistema - Stock / Otros",
                           ui::vbOKOnly);
                // A plain return would end only this step and let the lists be written.
                throw vb::ExitRoutine();
            }
        },
        [this] {
            if (EsConsultaDeSerieLote) {
                // Both lists walk the same rows in the same order, so the nth quantity belongs to
                // the nth element.
                Lotes = ListaDeElementos();
                Series = ListaDeFilas(3);
            } else if (EsLote && !EsSerieYLote) {
                Lotes = ListaDeFilas(1);
                Series.clear();
            } else {
                // Serials, and serials with lots, go back in Series. The list not used is cleared
                // so that no earlier value is read back.
                Lotes.clear();
                Series = ListaDeFilas(1);
            }
        },
    };
}

}  // namespace vouchers
