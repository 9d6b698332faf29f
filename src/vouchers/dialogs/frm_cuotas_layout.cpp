// The instalments dialog's controls, placed as designed (twips).
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/twips.h"
#include "vouchers/dialogs/dialog_fields.h"
#include "vouchers/dialogs/frm_cuotas.h"

namespace vouchers {

namespace ui = platform::ui;

namespace {

// One label and box pair. `indice` is the box's slot in TxtFields, which differs from its row on
// screen, and `ancho` is the box width in twips. `negrita` does more than bold the label: it also
// right-aligns both the label and the box.
struct Fila {
    int indice;
    const char* columna;
    const char* etiqueta;
    bool editable;
    bool negrita;
    double ancho;
};

// Top to bottom; the first five labels bold and right-aligned beside their boxes.
constexpr Fila kFilas[] = {
    {3, "TOTAL", "Importe Total Comprobante   ", false, true, 1800},
    {7, "PERCEPCIONES", "Percepciones", false, true, 1800},
    {0, "CUOTAS", "INGRESE LA CANTIDAD DE CUOTAS   ", true, true, 700},
    {1, "IMPORTE", "IMPORTE A PAGAR   ", true, true, 1800},
    {2, "RECARGO", "IMPORTE RECARGO   ", false, true, 1800},
    {4, "SOCIO", "Tarjeta Nº", true, false, 3000},
    {5, "CUPONNRO", "Cupón Nº", true, false, 3000},
    {6, "AUTORIZACION", "Autorización", true, false, 3000},
};

// Left edge of the boxes in twips. The labels take their width from it: 3840 - 180 = 3660, so from
// x = 120 they end at 3780, 60 short of the boxes.
constexpr double kIzquierdaCaja = 3840;
constexpr double kAltoFila = 330;

}  // namespace

// Builds the controls only; Form_Load fills them later. The rows must come first, because the
// frame and buttons are placed from the final `y`, and the tab order and signal connections need
// TxtFields filled.
FrmCuotas::FrmCuotas(QWidget* parent) : DialogoModal("FrmCuotas", parent) {
    setObjectName("FrmCuotas");
    setWindowTitle(QString::fromUtf8("Cobranzas con Tarjetas de Crédito. "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::RectTwips(0, 0, 7440, 5745 - 405).size());

    // Sized before the loop because the rows fill it by index, out of order: the first row, TOTAL,
    // goes to slot 3.
    TxtFields.assign(8, nullptr);
    QFont negrita = font();
    negrita.setBold(true);
    double y = 120;
    for (const Fila& f : kFilas) {
        auto* etiqueta = new QLabel(QString::fromUtf8(f.etiqueta), this);
        etiqueta->setObjectName(QString("Label%1").arg(f.indice));
        etiqueta->setGeometry(ui::RectTwips(120, y + 30, kIzquierdaCaja - 180, 255));
        if (f.negrita) {
            etiqueta->setFont(negrita);
            etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        QLineEdit* caja = dialogos::NuevaCaja(this, f.indice, f.columna, ui::RectTwips(kIzquierdaCaja, y, f.ancho, 285));
        if (f.negrita) caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (f.indice >= 4 && f.indice <= 6) caja->setMaxLength(20);
        // A disabled box takes neither focus nor typing, but setText still changes it, which is
        // how the totals and the surcharge are shown.
        caja->setEnabled(f.editable);
        caja->installEventFilter(this);
        TxtFields[static_cast<size_t>(f.indice)] = caja;
        // After the eight rows `y` is 120 + 8 * 330 = 2760. A row added to kFilas pushes the frame
        // and buttons down, so the fixed window height must grow with it.
        y += kAltoFila;
    }

    FrmBillete = new QGroupBox(this);
    FrmBillete->setObjectName("FrmBillete");
    FrmBillete->setGeometry(ui::RectTwips(120, y + 60, 7200, 1860));
    // Disabling the frame disables its children too, so the percentage boxes below are read-only
    // for the operator without being disabled one by one.
    FrmBillete->setEnabled(false);
    LBLTARJETA = new QLabel("TARJETA DE CREDITO", FrmBillete);
    LBLTARJETA->setObjectName("LBLTARJETA");
    LBLTARJETA->setFont(negrita);
    LBLTARJETA->setGeometry(ui::RectTwips(120, 90, 6960, 255));
    for (int banda = 0; banda < 2; ++banda) {
        const double arriba = 420 + banda * 720;
        for (int fila = 0; fila < 2; ++fila) {
            auto* rotulo = new QLabel(fila == 0 ? "CUOTAS" : "RECARGO", FrmBillete);
            rotulo->setObjectName(QString("lblBanda%1_%2").arg(banda).arg(fila));
            rotulo->setGeometry(ui::RectTwips(60, arriba + fila * 300 + 15, 840, 255));
        }
        for (int c = 0; c < 12; ++c) {
            // Twelve plans to a band: band 1, column 3 is plan 15. Both vectors grow in this
            // order, so the same index gives a plan's instalments and its percentage; CargarCuotas
            // and CuotaValida rely on that pairing.
            const int i = banda * 12 + c;
            for (int fila = 0; fila < 2; ++fila) {
                auto* caja = new QLineEdit(FrmBillete);
                caja->setObjectName(QString(fila == 0 ? "TxtBilletes(%1)" : "TxtCantidad(%1)").arg(i));
                caja->setProperty("DataField", fila == 0 ? "Denominacion" : "Cantidad");
                // The last column starts at 930 + 11 * 515 = 6595 and ends at 7095, just inside
                // the frame's 7200.
                caja->setGeometry(ui::RectTwips(930 + c * 515, arriba + fila * 300, 500, 285));
                caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (fila == 0) {
                    caja->setEnabled(false);
                    TxtBilletes.push_back(caja);
                } else {
                    TxtCantidad.push_back(caja);
                }
            }
        }
    }

    const double yBotones = y + 60 + 1860 + 90;
    CmdAceptar = Boton("CmdAceptar", "Aceptar", 2040, yBotones, 1560, 420);
    CmdAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    CmdCancelar = Boton("CmdCancelar", "[ESC] Cancelar", 3840, yBotones, 1560, 420);
    CmdCancelar->setToolTip("Cancelar");
    CmdCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // Tab order: instalments, amount, card, coupon, authorisation, the buttons.
    const std::vector<QWidget*> orden = {TxtFields[0], TxtFields[1], TxtFields[4], TxtFields[5],
                                         TxtFields[6], CmdAceptar,   CmdCancelar};
    for (size_t i = 0; i + 1 < orden.size(); ++i) QWidget::setTabOrder(orden[i], orden[i + 1]);

    // What the operator types into the instalments or the amount waits for its check.
    connect(Campo("CUOTAS"), &QLineEdit::textEdited, this, [this] { cuotasPendiente_ = true; });
    // textEdited fires for the operator's typing but not for setText, so the amount CalculaRecargo
    // writes is not marked as pending.
    connect(Campo("IMPORTE"), &QLineEdit::textEdited, this, [this] { importePendiente_ = true; });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

}  // namespace vouchers
