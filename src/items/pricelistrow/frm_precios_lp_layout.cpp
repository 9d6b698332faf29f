// The dialog's controls, placed as designed (twips, 15 to a pixel).
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "items/pricelistrow/frm_precios_lp.h"
#include "session/saved_values.h"
#include "platform/ui/twips.h"

namespace items {
// Builds every control before any text is put into a box, since a text change calls
// ControlaAceptar, which reads all nine boxes, the currency box and cmdAceptar. The title is a
// placeholder that the opener replaces.
FrmPreciosLP::FrmPreciosLP(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmPreciosLP");
    setWindowTitle("Lista de Precios");
    // CustomizeWindowHint with only the title hint leaves the window without a close button, so
    // the dialog ends through its own buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // At 15 twips to a pixel, 4620 by 4410 gives a fixed size of 308 by 294 pixels.
    setFixedSize(platform::ui::RectTwips(0, 0, 4620, 4410).size());
    setProperty("BorderStyle", 4);

    lblTitulo = new QLabel(QString::fromUtf8("*Título establecido en tiempo de ejecución*"), this);
    lblTitulo->setObjectName("lblTitulo");
    lblTitulo->setGeometry(platform::ui::RectTwips(0, 0, 4605, 390));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setWordWrap(true);
    QFont negrita("MS Sans Serif", 8);
    // The QFont constructor takes whole points only, so the fractional size is set afterwards.
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    // A label does not paint its own background by default; without this the shadow colour set
    // below would not show.
    lblTitulo->setAutoFillBackground(true);
    QPalette sombra = lblTitulo->palette();
    sombra.setColor(QPalette::Window, palette().color(QPalette::Dark));  // button shadow
    lblTitulo->setPalette(sombra);

    Frame1 = new QGroupBox(" Precios ", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(platform::ui::RectTwips(30, 405, 4590, 2970));

    Label1 = new QLabel("COSTO", Frame1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(platform::ui::RectTwips(120, 180, 2700, 180));

    // The cost sits at index 8 although it is the top row, so that index i of the others stays
    // class i + 1.
    txtFields[8] = new QLineEdit(Frame1);
    txtFields[8]->setGeometry(platform::ui::RectTwips(2930, 120, 1515, 285));
    txtFields[8]->setProperty("DataField", "COSTO");
    // Rows are 270 twips (18 pixels) apart while a box is 285 (19 pixels) high, so neighbouring
    // boxes overlap by one pixel. The eighth box starts at 405 + 270 * 7 = 2295 twips, or 153
    // pixels.
    for (int i = 0; i < 8; ++i) {
        lblPrecio[i] = new QLabel(QString("Clase %1").arg(i + 1), Frame1);
        lblPrecio[i]->setObjectName(QString("lblPrecio%1").arg(i + 1));
        lblPrecio[i]->setGeometry(platform::ui::RectTwips(105, 465 + 270 * i, 2700, 180));
        txtFields[i] = new QLineEdit(Frame1);
        txtFields[i]->setGeometry(platform::ui::RectTwips(2925, 405 + 270 * i, 1515, 285));
        // CampoValida reads this property to tell class 1 and class 2 from the rest, so renaming
        // it or its values silently turns that rule off.
        txtFields[i]->setProperty("DataField", QString("Precio%1").arg(i + 1));
    }
    for (int i = 0; i < 9; ++i) {
        txtFields[i]->setObjectName(QString("txtFields(%1)").arg(i));
        txtFields[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtFields[i]->installEventFilter(this);
        // textChanged fires for text set by code as well as typed text, so loading the row,
        // copying the item's prices and the IVA rule all refresh "&Aceptar".
        connect(txtFields[i], &QLineEdit::textChanged, this, [this] { ControlaAceptar(); });
    }

    Label7 = new QLabel("Moneda", Frame1);
    Label7->setObjectName("Label7");
    Label7->setGeometry(platform::ui::RectTwips(105, 2625, 2700, 180));
    cboMoneda = new QComboBox(Frame1);
    cboMoneda->setObjectName("cboMoneda");
    cboMoneda->setGeometry(platform::ui::RectTwips(2925, 2565, 1545, 315));
    // Editable so that the row's currency shows even when it is not in the
    // list; the operator can only choose from the list (keys are swallowed).
    cboMoneda->setEditable(true);
    cboMoneda->setInsertPolicy(QComboBox::NoInsert);
    // The inner line edit exists only once the box is editable, so this line and the filter on it
    // must follow setEditable.
    cboMoneda->lineEdit()->setReadOnly(true);
    cboMoneda->installEventFilter(this);
    cboMoneda->lineEdit()->installEventFilter(this);
    // Raised only by the operator's choice. Code that sets the currency has to call
    // ControlaAceptar itself.
    connect(cboMoneda, &QComboBox::activated, this, [this] { ControlaAceptar(); });

    // Tab order: cost, classes 1 to 8, currency, then the buttons.
    QWidget::setTabOrder(txtFields[8], txtFields[0]);
    for (int i = 0; i < 7; ++i) QWidget::setTabOrder(txtFields[i], txtFields[i + 1]);
    QWidget::setTabOrder(txtFields[7], cboMoneda);

    cmdDatosAct = new QPushButton("&Establecer Datos Del Maestro", this);
    cmdDatosAct->setObjectName("cmdDatosAct");
    cmdDatosAct->setGeometry(platform::ui::RectTwips(240, 3405, 4185, 375));
    cmdAceptar = new QPushButton("&Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setGeometry(platform::ui::RectTwips(720, 3960, 1080, 375));
    // Stays disabled until ControlaAceptar finds the nine boxes and the currency filled.
    cmdAceptar->setEnabled(false);
    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(platform::ui::RectTwips(2760, 3960, 1080, 375));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them instead of only moving between the boxes.
    for (QPushButton* b : {cmdDatosAct, cmdAceptar, cmdCancelar}) b->setAutoDefault(false);
    QWidget::setTabOrder(cboMoneda, cmdDatosAct);
    QWidget::setTabOrder(cmdDatosAct, cmdAceptar);
    QWidget::setTabOrder(cmdAceptar, cmdCancelar);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(cmdDatosAct, &QPushButton::clicked, this, [this] { cmdDatosAct_Click(); });
}

}  // namespace items
