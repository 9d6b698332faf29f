// The retail window's list writer: the ticks of one price-list view into the
// price rows of the article saved last. Sale lists: a ticked list without
// the article's row gets one, an unticked one loses it (not one that came in
// unticked and the user never touched); purchase lists: an
// unticked row loses the article's row of the supplier code it shows. Every
// pass is whole or nothing (the list writers' frame).
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/save_frame.h"
#include "items/window/save_statements.h"
#include "items/window/window_variant.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::ventana {

namespace {

using platform::text::IEquals;
using platform::text::Trim;

}  // namespace

void FrmMA_ArticulosSuper::GrabaFilaListaVenta(const FilaListaPrecios& fila) {
    ado::Recordset rs = AbreFilasLista(ConsultaFilaLista(CodigoActual, fila.codigo, "V"));
    if (!rs.Eof()) {  // already in the list: its prices, currency and VAT flag stay
        rs.Close();
        return;
    }
    NuevaFilaLista(rs, fila.codigo, "V", fila.nombre, CodigoActual, fila.moneda);
    // An empty cell takes the window's price of its class: a ticked row shows
    // what the save writes (none where the window shows none).
    for (size_t n = 0; n < fila.clases.size(); ++n) {
        std::string texto = fila.clases[n];
        if (Trim(texto).empty()) texto = TextoCampo("Precio" + std::to_string(n + 1));
        rs("PRECIO" + std::to_string(n + 1)) = ImporteDeCelda(texto);
    }
    rs("TIPOLISTA") = ado::Value(std::string("V"));
    rs("DESDETRIGGER") = ado::Value(0);
    rs.Update();
    rs.Close();
}

bool FrmMA_ArticulosSuper::GrabarListasPrecios(QTreeWidget* Lvw) {
    if (Trim(CodigoActual()).empty()) return false;
    const bool compras = IEquals(Lvw->objectName().toStdString(), "LvwCompras");
    const std::vector<FilaListaPrecios> filas = FilasDeVista(*Lvw, *Variante().listas);
    return grabacion::GrabaListas(*this, [&] { EscribeListasPrecios(filas, compras); });
}

void FrmMA_ArticulosSuper::EscribeListasPrecios(const std::vector<FilaListaPrecios>& filas, bool compras) {
    for (const FilaListaPrecios& fila : filas) {
        if (compras) {
            if (!fila.marcada && fila.proveedor)
                BorraPrimeraFila(ConsultaFilaListaProveedor(*fila.proveedor, "C", fila.codigo, CodigoActual));
        } else if (fila.marcada) {
            GrabaFilaListaVenta(fila);
        } else if (!fila.sinTildeConservada) {
            BorraPrimeraFila(ConsultaFilaListaABorrar(CodigoActual, "V", fila.codigo));
        }
    }
}

}  // namespace items::ventana
