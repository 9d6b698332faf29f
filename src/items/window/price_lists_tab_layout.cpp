// The price-lists tab's controls beyond the two views the form builds: the
// captions, the check-all buttons (the purchase view's "Macar Todo" stands on
// the general-data page), the new purchase-list frame's label and buttons, the
// history heading; and the reactions of all of them. The frame's buttons and
// the views' and buttons' reactions are both windows'.
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
#include "platform/ui/flex_grid.h"

namespace items::ventana {

void FrmMA_Articulos::ConstruyePestanaListas() {
    QWidget* pagina = LvwCompras->parentWidget();
    auto* v = qobject_cast<QBoxLayout*>(pagina->layout());

    // Purchase view: caption and "Nueva"; sale view: caption and its two buttons.
    lblListasCompras = new QLabel(" Proveedores de este producto", pagina);
    lblListasCompras->setObjectName("lblListasCompras");
    cmdNuevaListaCompras = Boton("cmdNuevaListaCompras", "Nueva", pagina);
    cmdDesMarcarC = Boton("cmdDesMarcarC", "DesMarcar Todo", pagina);
    cmdDesMarcarC->hide();
    auto* hc = new QHBoxLayout;
    hc->addWidget(lblListasCompras, 1);
    hc->addWidget(cmdNuevaListaCompras);
    hc->addWidget(cmdDesMarcarC);
    v->insertLayout(v->indexOf(LvwCompras), hc);

    lblListasVentas = new QLabel("  Lista de Precios de Ventas", pagina);
    lblListasVentas->setObjectName("lblListasVentas");
    cmdMarcarV = Boton("cmdMarcarV", "Macar Todo", pagina);
    cmdDesMarcarV = Boton("cmdDesMarcarV", "DesMarcar Todo", pagina);
    auto* hv = new QHBoxLayout;
    hv->addWidget(lblListasVentas, 1);
    hv->addWidget(cmdMarcarV);
    hv->addWidget(cmdDesMarcarV);
    v->insertLayout(v->indexOf(LvwVentas), hv);

    for (QTreeWidget* lvw : {LvwCompras, LvwVentas}) ColumnasListas(lvw);

    // The purchase view's "Macar Todo" on the first page, beside the header buttons.
    QWidget* primera = SSTab1->widget(0);
    cmdMarcarC = Boton("cmdMarcarC", "Macar Todo", primera);
    if (auto* v0 = qobject_cast<QBoxLayout*>(primera->layout()); v0 && v0->count() > 0)
        if (auto* cabecera = qobject_cast<QBoxLayout*>(v0->itemAt(0)->layout())) cabecera->addWidget(cmdMarcarC);

    // The new purchase-list frame: currency caption, message, buttons.
    auto* vn = qobject_cast<QBoxLayout*>(frmNLCFrame->layout());
    auto* leyendaMoneda = new QLabel("Moneda", frmNLCFrame);
    vn->insertWidget(vn->indexOf(cmbNLCMoneda), leyendaMoneda);
    ConstruyeBotonesNuevaLista();

    // The history heading over its button and grid.
    QWidget* datos = CmdPreciosHis->parentWidget();
    auto* vd = qobject_cast<QBoxLayout*>(datos->layout());
    lblHistorial = new QLabel("Historial Cambios de Precios", datos);
    lblHistorial->setObjectName("lblHistorial");
    vd->insertWidget(vd->indexOf(CmdPreciosHis), lblHistorial);
    CmdPreciosHis->setText("Cargar historial de precios >>>");

    ConectaPestanaListas();
    connect(CmdPreciosHis, &QPushButton::clicked, this, [this] { CmdPreciosHis_Click(); });
    connect(CmdAumentoGlobal, &QPushButton::clicked, this, [this] { CmdAumentoGlobal_Click(); });
}

}  // namespace items::ventana

namespace items::ventana {

void FrmArticulosBase::ConstruyeBotonesNuevaLista() {
    auto* vn = qobject_cast<QBoxLayout*>(frmNLCFrame->layout());
    lblMensajeError = new QLabel(frmNLCFrame);
    lblMensajeError->setObjectName("lblMensajeError");
    lblMensajeError->setAlignment(Qt::AlignCenter);
    vn->addWidget(lblMensajeError);
    cmdAltaNLC = Boton("cmdAltaNLC", "Crear", frmNLCFrame);
    cmdNLCCancelar = Boton("cmdNLCCancelar", "Cancelar", frmNLCFrame);
    auto* hb = new QHBoxLayout;
    hb->addStretch(1);
    hb->addWidget(cmdAltaNLC);
    hb->addWidget(cmdNLCCancelar);
    vn->addLayout(hb);
    cmbNLCMoneda->setEditable(false);
}

void FrmArticulosBase::ConectaPestanaListas() {
    for (QTreeWidget* lvw : {LvwCompras, LvwVentas}) {
        lvw->setSelectionMode(QAbstractItemView::SingleSelection);
        lvw->header()->setSectionsClickable(true);
        connect(lvw, &QTreeWidget::itemChanged, this, [this, lvw](QTreeWidgetItem* item, int columna) {
            if (columna == 0) Lvw_ItemCheck(lvw, item);
        });
        connect(lvw->header(), &QHeaderView::sectionClicked, this,
                [this, lvw](int columna) { Lvw_ColumnClick(lvw, columna); });
    }
    connect(cmdMarcarC, &QPushButton::clicked, this, [this] { MarcarLista(LvwCompras, true); });
    connect(cmdDesMarcarC, &QPushButton::clicked, this, [this] { MarcarLista(LvwCompras, false); });
    connect(cmdMarcarV, &QPushButton::clicked, this, [this] { MarcarLista(LvwVentas, true); });
    connect(cmdDesMarcarV, &QPushButton::clicked, this, [this] { MarcarLista(LvwVentas, false); });
    connect(cmdNuevaListaCompras, &QPushButton::clicked, this, [this] { cmdNuevaListaCompras_Click(); });
    connect(cmdAltaNLC, &QPushButton::clicked, this, [this] { cmdAltaNLC_Click(); });
    connect(cmdNLCCancelar, &QPushButton::clicked, this, [this] { cmdNLCCancelar_Click(); });
}

}  // namespace items::ventana
