// CampoValida's branch for the sale grid's editor txtEditV: the typed text
// checked against its column and the other cells of the current row.
#include <QLabel>

#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/sale_grid_checks_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/value_helpers.h"

namespace items::ventana {

using platform::text::Trim;

// Copies the edited cell and its neighbours into a CeldaVentas, lets ChequeaCeldaVentas decide,
// then applies the outcome to the window.
void FrmMA_ArticulosSuper::CampoValida_GrillaVentas(ValidacionCampo& v) {
    auto& g = *MSFlexGrid6;
    const int fila = g.Row();
    const auto celda = [&](const char* titulo) {
        const int c = ColGrid(titulo);
        // A title the grid does not have, or a current row past the last one, reads as blank, so
        // the check simply sees an unfilled date.
        return c < 0 || fila >= g.Rows() ? std::string() : Trim(g.TextMatrix(fila, c));
    };
    CeldaVentas c;
    c.columna = v.columna;
    c.texto = v.valor;
    c.desde = celda("Oferta_Desde");
    c.hasta = celda("Oferta_Hasta");
    c.nombresClases = NOM_PCLASEn;
    c.nombreClaseInsert = Trim(session::Cfg("NOM_PCLASE" + Trim(ClasePrecioOferta)));
    c.precioInsert = platform::suite::gUtilGeneral().ConvierteMoneda(LblPrecioInsert->text().toStdString());
    const ResultadoCeldaVentas r = ChequeaCeldaVentas(c, [] { return session::FechaServidor(); });
    // Clearing the offer start comes back without a message, so the end is blanked here and the
    // empty start still stands.
    if (r.vaciaHasta)
        if (const int hasta = ColGrid("Oferta_Hasta"); hasta >= 0) g.SetTextMatrix(fila, hasta, "");
    // The notice is set after the number has been accepted, so it does not appear together with a
    // refusal.
    if (r.avisoInsert)
        platform::ui::MsgBox("Atencion, el articulo esta en un Insert", platform::ui::vbInformation,
                             "Aviso al Operador!");
    if (!r.mensaje.empty()) {
        Rechaza(v, r.mensaje);
    }
}

}  // namespace items::ventana
