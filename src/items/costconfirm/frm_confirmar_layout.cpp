// The dialog's controls, placed as designed (twips, 15 to a pixel).
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "items/costconfirm/frm_confirmar.h"
#include "items/services/list_price.h"
#include "session/saved_values.h"
#include "platform/ui/twips.h"

namespace items {
// Only builds and wires the controls, which belong to the dialog as their parent. It reads no
// data, because Insumos is set after construction; Form_Load does the filling.
FrmConfirmar::FrmConfirmar(VentanaArticulos& ventana, QWidget* parent) : QDialog(parent), ventana_(ventana) {
    setObjectName("FrmConfirmar");
    setWindowTitle(QString::fromUtf8("Confirmar Actualización"));
    // The frame gets a title but no close button, so the two buttons are the way out;
    // keyPressEvent and closeEvent block the others.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // 5925 by 3090 twips make 395 by 206 pixels.
    setFixedSize(platform::ui::RectTwips(0, 0, 5925, 3090).size());

    LblTitulo = new QLabel(QString::fromUtf8("Los siguientes artículos se actualizarán:"), this);
    LblTitulo->setObjectName("LblTitulo");
    LblTitulo->setGeometry(platform::ui::RectTwips(75, -15, 5820, 420));
    LblTitulo->setWordWrap(true);

    LvwActualizar = new QTreeWidget(this);
    LvwActualizar->setObjectName("LvwActualizar");
    LvwActualizar->setGeometry(platform::ui::RectTwips(30, 420, 5865, 1935));
    LvwActualizar->setRootIsDecorated(false);
    LvwActualizar->setSelectionBehavior(QAbstractItemView::SelectRows);

    PBActualizando = new QProgressBar(this);
    PBActualizando->setObjectName("PBActualizando");
    PBActualizando->setGeometry(platform::ui::RectTwips(60, 2355, 5835, 285));
    PBActualizando->setTextVisible(false);
    PBActualizando->setValue(0);

    cmdAutorizar = new QPushButton("&Autorizar", this);
    cmdAutorizar->setObjectName("cmdAutorizar");
    cmdAutorizar->setGeometry(platform::ui::RectTwips(1245, 2730, 1185, 285));
    // Enter does not pick the button as the dialog's default, so an authorisation needs a
    // deliberate press.
    cmdAutorizar->setAutoDefault(false);
    connect(cmdAutorizar, &QPushButton::clicked, this, [this] { cmdAutorizar_Click(); });

    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(platform::ui::RectTwips(3315, 2730, 1185, 285));
    cmdCancelar->setAutoDefault(false);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// Defined here rather than inline because Totales is a unique_ptr, whose deletion needs the
// complete type PreciosDeLista.
FrmConfirmar::~FrmConfirmar() = default;

// Column 0 has no width and stays empty. The code must remain in column 1, as both authorisation
// routines read it from there.
void FrmConfirmar::InicializaLista() {
    LvwActualizar->clear();
    LvwActualizar->setColumnCount(3);
    LvwActualizar->setHeaderLabels({QString(), QString::fromUtf8("Código"), QString::fromUtf8("Descripción")});
    LvwActualizar->setColumnWidth(0, 0);
    LvwActualizar->setColumnWidth(1, platform::ui::TwipsToPixels(1800));
    // The remaining 4065 twips are 271 pixels; with the 120 of the code column they fill the
    // list's width of 391.
    LvwActualizar->setColumnWidth(2, platform::ui::TwipsToPixels(5865 - 1800));
}

// QDialog would take Escape as a rejection, passing by the question and the gCancelo of
// CmdCancelar_Click.
void FrmConfirmar::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// cerrando_ is set just before accept() or reject(); a close request from elsewhere is refused.
void FrmConfirmar::closeEvent(QCloseEvent* evento) {
    if (cerrando_) {
        QDialog::closeEvent(evento);
        return;
    }
    evento->ignore();
}

}  // namespace items
