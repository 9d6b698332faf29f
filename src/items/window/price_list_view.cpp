#include "items/window/price_list_view.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "items/window/item_window_iface.h"
#include "session/saved_values.h"
#include "platform/ui/twips.h"

namespace items {

void ColumnasListaPrecios(QTreeWidget& Lvw, const VentanaArticulos& ventana) {
    QStringList titulos = {"", "Lista de Precios", "Codigo", "COSTO"};
    for (int n = 1; n <= 8; ++n) titulos << QString::fromStdString(ventana.NOM_PCLASE(n));
    titulos << "Moneda" << "";
    Lvw.setColumnCount(collista::kColumnas);
    Lvw.setHeaderLabels(titulos);
    Lvw.setRootIsDecorated(false);
    const int anchos[collista::kColumnas] = {400, 3500, 700, 1200, 1200, 1200, 1200, 1200,
                                             1200, 1200, 1200, 1200, 700, 0};
    for (int c = 0; c < collista::kColumnas; ++c) Lvw.setColumnWidth(c, platform::ui::TwipsToPixels(anchos[c]));
}

}  // namespace items
