// The retail window's price history on the page "Datos": its caption, the
// buttons "Cargar >>>" (the base's loader) and "Excel", and the variation of
// one cell.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/pagedgrid/excel_export.h"
#include "items/window/price_history_rules.h"
#include "items/window/retail/frm_ma_articulos_super.h"

namespace items::ventana {

void FrmMA_ArticulosSuper::PreparaHistorialPrecios() {
    QWidget* pagina = CmdPreciosHis->parentWidget();
    // Null when the page has another kind of layout; the label and the button then exist as
    // children of the page but are not placed in a row.
    auto* v = qobject_cast<QVBoxLayout*>(pagina->layout());
    lblHistorial = new QLabel("Historial Cambios de Precios", pagina);
    lblHistorial->setObjectName("lblHistorial");
    CmdPreciosHis->setText("Cargar >>>");
    cmdexcelprecios = new QPushButton("Excel", pagina);
    cmdexcelprecios->setObjectName("cmdexcelprecios");
    if (v) {
        auto* fila = new QHBoxLayout;
        // The position is read before the button is taken out: afterwards indexOf would give -1,
        // and insertLayout would put the row at the end of the page. removeWidget leaves the
        // button a child of the page, so it can join the new row.
        const int lugar = v->indexOf(CmdPreciosHis);
        v->removeWidget(CmdPreciosHis);
        fila->addWidget(lblHistorial, 1);
        fila->addWidget(CmdPreciosHis);
        fila->addWidget(cmdexcelprecios);
        v->insertLayout(lugar, fila);
    }
    // Each run of this method adds a label, a button and a connection, so a second run would make
    // one click load the history twice.
    connect(CmdPreciosHis, &QPushButton::clicked, this, [this] { CmdPreciosHis_Click(); });
    connect(cmdexcelprecios, &QPushButton::clicked, this, [this] { cmdexcelprecios_Click(); });
}

void FrmMA_ArticulosSuper::cmdexcelprecios_Click() {
    controls::pagedgrid::ExportarGrillaExcel(*MSFlexGrid1, true, "", "", -1, -1, -1);
}

std::string FrmMA_ArticulosSuper::ObtenerPorcentajeVariacion(std::string& IdArticulo, std::string& Columna,
                                                             std::string& Id, std::string& Valor,
                                                             std::string& Lista) const {
    // The namespace must be spelled out: the bare name would find this method first and call
    // itself without end.
    return items::ventana::ObtenerPorcentajeVariacion(IdArticulo, Columna, Id, Valor, Lista);
}

}  // namespace items::ventana
