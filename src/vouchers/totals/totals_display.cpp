// The voucher window's side of the totals: what ImporteAMostrar answers,
// written into the status bar's panels and the total label.
#include <QLabel>
#include <QString>

#include <string>
#include <vector>

#include "session/window_setup.h"
#include "vouchers/totals/totals.h"

namespace vouchers {

void clsTotales::MuestraImporte(const std::string& Importe, session::BarraEstado* StatB, QLabel* LblBlack,
                                const std::string& neto) const {
    std::vector<std::string> claves;
    if (StatB)
        for (int i = 1; i <= StatB->CantidadPaneles(); ++i) claves.push_back(StatB->ClavePanel(i).toStdString());
    const ImporteEnPantalla pantalla = ImporteAMostrar(Importe, claves, neto);
    if (StatB)
        for (int i = 1; i <= static_cast<int>(pantalla.paneles.size()); ++i)
            if (QLabel* panel = StatB->Panel(i); panel && pantalla.paneles[i - 1])
                panel->setText(QString::fromStdString(*pantalla.paneles[i - 1]));
    if (LblBlack) LblBlack->setText(QString::fromStdString(pantalla.etiqueta));
}

}  // namespace vouchers
