// The retail window's share of the price-lists tab: its statements, the
// values a ticked row shows, the tab's hint and the reaction to a user's
// tick (a sale list saves the article at once).
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_variant.h"

namespace items::ventana {

FrmArticulosBase::ConsultasListas FrmMA_ArticulosSuper::ConsultasListasPrecios(const std::string& codigo) const {
    const std::string articulo = database::gDBPrincipal().SQLTexto(codigo);
    return {"select  Tormiral.idlista as idlista, IDARTICULO, TormiralCAB.NOMBRE AS NOMBRE, COSTO, PRECIO1,PRECIO2, "
            "PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, IdMoneda from Tormiral INNER JOIN TormiralCAB ON "
            "Tormiral.IDLISTA = TormiralCAB.IDLISTA where Tormiral.tipolista='C' and Tormiral.idarticulo = " +
                articulo,
            "select * from TormiralCAB where tipolista='V'",
            "select  * from Tormiral where tipolista='V' and idarticulo = " + articulo};
}

// A ticked row shows what the next save writes into its list: the window's
// eight class prices and its currency.
void FrmMA_ArticulosSuper::LlenaFilaMarcada(QTreeWidgetItem* fila) {
    const DisenoListas& d = *Variante().listas;
    for (int n = 1; n <= 8; ++n)
        fila->setText(d.clase1 + n - 1, QString::fromStdString(TextoCampo("Precio" + std::to_string(n))));
    fila->setText(d.moneda, CmbMoneda->currentText());
}

// A tick on a purchase list waits for the save. One on a sale list saves at
// once through the save command's checks and confirmation (none of its
// clearing); whatever the outcome, the sale grid is filled again (keeping
// the cells typed and not saved) and the hint turns red.
void FrmMA_ArticulosSuper::TildeDelUsuario(QTreeWidget* Lvw, QTreeWidgetItem* Item) {
    if (Lvw != LvwVentas) return;
    const bool marcada = Item && Item->checkState(0) == Qt::Checked;
    PasosDeGrabacion();
    // An untick the save refused shows the list ticked again: its row stays.
    if (HayError && Item && !marcada) {
        const QSignalBlocker quieto(Lvw);
        Item->setCheckState(0, Qt::Checked);
    }
    // A save the checks refused leaves what was typed in the grid unsaved: it stays.
    ReleeListasDeVentas();
    PintaMensajeLista(QColor(255, 0, 0));
}

void FrmMA_ArticulosSuper::PintaMensajeLista(const QColor& fondo) {
    LblMensajeLista->setAutoFillBackground(true);
    QPalette p = LblMensajeLista->palette();
    p.setColor(QPalette::Window, fondo);
    LblMensajeLista->setPalette(p);
}

void FrmMA_ArticulosSuper::PreparaPestanaListas() {
    LblMensajeLista->setText(
        " Para ingresar los precios en la lista de venta, marque primero la lista, luego en la solapa Datos "
        "Generales, solapa Precios");
    LblMensajeLista->setWordWrap(true);
    ConstruyeBotonesNuevaLista();
    ConectaPestanaListas();
}

}  // namespace items::ventana
