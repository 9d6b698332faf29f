// The retail window's list writer: the ticks of one price-list view into the
// price rows of the article saved last. Sale lists: a ticked list without
// the article's row gets one, an unticked one loses it (not one that came in
// unticked and the user never touched); purchase lists: an
// unticked row loses the article's row of the supplier code it shows. Every
// pass is whole or nothing: it joins the main connection's open transaction,
// else runs in one of its own.
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/save_statements.h"
#include "items/window/window_variant.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::ventana {

namespace {

using platform::suite::gUtilGeneral;
using platform::text::IEquals;
using platform::text::Trim;

}  // namespace

void FrmMA_ArticulosSuper::GrabaFilaListaVenta(const QTreeWidgetItem& fila) {
    const DisenoListas& d = *Variante().listas;
    const std::string lista = fila.text(collista::kCodigo).toStdString();
    ado::Recordset rs = AbreFilasLista(ConsultaFilaLista(CodigoActual, lista, "V"));
    if (!rs.Eof()) {  // already in the list: its prices, currency and VAT flag stay
        rs.Close();
        return;
    }
    NuevaFilaLista(rs, lista, "V", fila.text(collista::kNombre).toStdString(), CodigoActual,
                   fila.text(d.moneda).toStdString());
    // An empty cell takes the window's price of its class: a ticked row shows
    // what the save writes.
    for (int n = 1; n <= 8; ++n) {
        std::string texto = fila.text(d.clase1 + n - 1).toStdString();
        if (Trim(texto).empty()) texto = TextoCampo("Precio" + std::to_string(n));
        rs("PRECIO" + std::to_string(n)) = ado::Value(gUtilGeneral().ConvierteMoneda(texto));
    }
    rs("TIPOLISTA") = ado::Value(std::string("V"));
    rs("DESDETRIGGER") = ado::Value(0);
    rs.Update();
    rs.Close();
}

bool FrmMA_ArticulosSuper::GrabarListasPrecios(QTreeWidget* Lvw) {
    if (Trim(CodigoActual()).empty()) return false;
    const bool compras = IEquals(Lvw->objectName().toStdString(), "LvwCompras");
    const DisenoListas& d = *Variante().listas;
    auto& db = database::gDBPrincipal();
    const bool propia = !db.gCnn.InTransaction();
    try {
        if (propia) db.IniciaTransaccion();
        const int filas = Lvw->topLevelItemCount();
        for (int i = 0; i < filas; ++i) {
            const QTreeWidgetItem& fila = *Lvw->topLevelItem(i);
            const bool marcada = fila.checkState(0) == Qt::Checked;
            const std::string lista = fila.text(collista::kCodigo).toStdString();
            if (compras) {
                if (marcada) continue;
                const auto proveedor = CodigoProveedorDeNombre(fila.text(collista::kNombre), d.Separador());
                if (!proveedor) continue;
                BorraPrimeraFila(ConsultaFilaListaProveedor(*proveedor, "C", lista, CodigoActual));
            } else if (marcada) {
                GrabaFilaListaVenta(fila);
            } else if (!FilaSinTildeConservada(fila)) {
                BorraPrimeraFila(ConsultaFilaListaABorrar(CodigoActual, "V", lista));
            }
        }
        if (propia) db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        if (propia) db.DeshaceTransaccion();
        MarcaError();
        return false;
    }
    return true;
}

}  // namespace items::ventana
