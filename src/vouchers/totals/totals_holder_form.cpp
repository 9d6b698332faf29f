/*
 * Builds a fixed-layout dialog control by control and serves it as the totals holder, where the
 * texts of the boxes are what is read back as amounts. Show and ObtieneTotales take the same path:
 * CopiaPresentacion applies the tab and field settings, then MuestraTotales fills the total boxes.
 * LeeCajas goes the other way, from text to amounts, with the debits box rewritten from pTotal()
 * each time it is read. The caller must hand over the exact total before ObtieneTotales, which
 * copies it into pTotal.
 */
#include "vouchers/totals/totals_holder_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "items/services/data_field.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "session/formatting.h"

namespace vouchers {
namespace {

using platform::ui::RectTwips;

// The parent owns the box, so callers may keep the plain pointer or drop it. A locked box is
// read-only, not disabled: code can still set its text.
QLineEdit* CajaTotal(QWidget* padre, const char* nombre, QRect donde, bool bloqueada) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setGeometry(donde);
    c->setReadOnly(bloqueada);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// The text of a total box as an amount at the configured decimals.
ado::Currency ImporteDeCaja(const QLineEdit* caja) {
    // The text is formatted before it is converted, so the amount has the rounding of the display:
    // with two decimals configured, 10.1264 reads as 10.13.
    return platform::suite::gUtilGeneral().ConvierteMoneda(
        session::FmtMoneda(caja->text().toStdString(), -1, false));
}

}  // namespace

FormularioTotales::FormularioTotales(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmMvVentasTotales");
    setWindowTitle("Form1");
    resize(RectTwips(0, 0, 9795, 5385).size());

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName("SSTab1");
    sstab1_->setGeometry(RectTwips(120, 120, 4800, 4515));
    for (const char* pestana : {"Tab 0", "Tab 1", "Tab 2"}) sstab1_->addTab(new QWidget, pestana);

    // The field boxes the class finds by column; none of them is shown.
    QWidget* pagina0 = sstab1_->widget(0);
    // A column's place here is its index in txtFields_ and in the object name, while
    // CopiaPresentacion finds the boxes by column.
    const char* columnas[] = {"Parcial", "PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* c = CajaTotal(pagina0, "", RectTwips(120, 480 + i * 360, 1500, 315), i == 0);
        c->setObjectName(QString("txtFields(%1)").arg(i));
        c->setProperty("DataField", columnas[i]);
        if (i == 0) c->setText("0.00");
        c->hide();
        txtFields_.push_back(c);
    }

    FrmTotales = new QGroupBox("TOTALES", this);
    FrmTotales->setObjectName("FrmTotales");
    FrmTotales->setGeometry(RectTwips(5040, 120, 4635, 3315));
    const char* titulos[] = {"Comprobantes    ", "Total Medios de Pago    ", "Anticipos/N.Creditos Aplicados",
                             "Importe Descuentos Otorgados", "Anticipo a Generar"};
    const char* cajas[] = {"TxtTot_Debitos", "TxtTot_Cobrado", "TxtTot_Creditos", "TxtTot_Descuentos", "TxtAnticipo"};
    // Pointers to the members let one loop fill them; titles, names and destinations must keep the
    // same order. Index 3, the discounts, is the one box of the five left editable.
    QLineEdit** destinos[] = {&txtTotDebitos_, &txtTotCobrado_, &txtTotCreditos_, &txtTotDescuentos_, &txtAnticipo_};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(titulos[i], FrmTotales);
        l->setObjectName(QString("lblTitulo(%1)").arg(i));
        l->setGeometry(RectTwips(120, 360 + i * 480, 2805, 315));
        lblTitulo.push_back(l);
        *destinos[i] = CajaTotal(FrmTotales, cajas[i], RectTwips(3000, 330 + i * 480, 1515, 345), i != 3);
    }
    // Takes the row after the five above, 330 + 5 * 480 = 2730; disabling it is what keeps the
    // user from typing, as it is not read-only.
    TxtImporteRecargo = CajaTotal(FrmTotales, "TxtImporteRecargo", RectTwips(3000, 2730, 1515, 345), false);
    TxtImporteRecargo->setEnabled(false);

    ChkImprimeCobranza = new QCheckBox("&Imprimir Recibo", this);
    ChkImprimeCobranza->setObjectName("ChkImprimeCobranza");
    ChkImprimeCobranza->setGeometry(RectTwips(5160, 3585, 2400, 315));

    CmdAceptar = new QPushButton("[F2]  Aceptar", this);
    CmdAceptar->setObjectName("CmdAceptar");
    CmdAceptar->setGeometry(RectTwips(7680, 4155, 1995, 480));
    // Without this, Enter would press the button while it has the focus, since buttons in a dialog
    // are auto-default.
    CmdAceptar->setAutoDefault(false);

    Frame2 = new QGroupBox("FRAME OCULTO", this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(RectTwips(120, 4680, 4800, 600));
    int x = 120;
    for (const char* nombre : {"TxtTot_RetIVA2", "TxtTot_RetIB2", "TxtTot_RetGan2"}) {
        CajaTotal(Frame2, nombre, RectTwips(x, 210, 1455, 315), true);
        x += 1560;
    }
    Frame2->hide();

    chkNoPasarACosto_ = new QCheckBox("** sin uso aqui ** No trasladar el Dto Total a Costos", this);
    chkNoPasarACosto_->setObjectName("ChkNoPasarACosto");
    chkNoPasarACosto_->setGeometry(RectTwips(120, 4680, 4800, 315));
    chkNoPasarACosto_->hide();

    auto* pagoEnDestino = new QCheckBox(this);
    pagoEnDestino->setObjectName("optPagoEnDestino");
    pagoEnDestino->hide();
}

void FormularioTotales::MuestraTotales() {
    TxtTot_Debitos();
    for (QLineEdit* c : {txtTotCobrado_, txtTotCreditos_, txtTotDescuentos_, txtAnticipo_}) c->setText("0");
}

QLineEdit* FormularioTotales::TxtTot_Debitos() const {
    txtTotDebitos_->setText(QString::fromStdString(session::FmtMoneda(pTotal(), -1, false)));
    return txtTotDebitos_;
}

void FormularioTotales::CopiaPresentacion() {
    sstab1_->setTabVisible(0, presentacion.pestanaTotales);
    // An unset option leaves the boxes as they are; it does not bring back the state they were
    // built with.
    if (presentacion.camposDescuento) {
        for (const char* columna : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"}) {
            const int i = items::IndiceDeCampo(txtFields_, columna);
            if (i >= 0) txtFields_[i]->setEnabled(*presentacion.camposDescuento);
        }
    }
    if (presentacion.textoAlicIVA) {
        const int i = items::IndiceDeCampo(txtFields_, "AlicIVA");
        if (i >= 0) txtFields_[i]->setText(QString::fromStdString(*presentacion.textoAlicIVA));
    }
}

FrmMvVentasTotales::Cajas FormularioTotales::LeeCajas() {
    if (txtTotDescuentos_->text().isEmpty()) txtTotDescuentos_->setText("0");
    Cajas c;
    c.debitos = ImporteDeCaja(TxtTot_Debitos());
    c.cobrado = ImporteDeCaja(txtTotCobrado_);
    c.creditos = ImporteDeCaja(txtTotCreditos_);
    c.descuentos = ImporteDeCaja(txtTotDescuentos_);
    c.anticipo = ImporteDeCaja(txtAnticipo_);
    c.noPasarACosto = chkNoPasarACosto_->checkState() != Qt::Unchecked;
    return c;
}

void FormularioTotales::ObtieneTotales(ado::Value&) {
    CopiaPresentacion();
    // pTotal must be set before MuestraTotales, which formats the debits from it.
    pTotal(totalExacto_);
    MuestraTotales();
}

void FormularioTotales::Show(int Modal) {
    CopiaPresentacion();
    // Each showing resets the four boxes to "0", so a discount typed during an earlier one does
    // not survive.
    MuestraTotales();
    if (Modal == 1) {
        platform::ui::ShowModal(*this, "FrmMvVentasTotales");
    } else {
        show();
    }
}

void FormularioTotales::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject on Esc and press the default button on Enter; these keys stop here, and
    // the rest keep its handling.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->ignore();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// The holder the totals make on first use: this window unless the hook gives
// another.
std::unique_ptr<FrmMvVentasTotales> NuevoFrmMvVentasTotales() {
    // The window is made without a parent, so the returned pointer is its sole owner.
    if (const CreacionTotales& hook = CreaFrmMvVentasTotales()) return hook();
    return std::make_unique<FormularioTotales>();
}

}  // namespace vouchers
