// The voucher chooser's window: controls, layouts, keys, sort and accept.
#include "vouchers/dialogs/frm_cons_comprobantes.h"

#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace vouchers {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

// Builds the voucher chooser's window, runs it modally and turns the chosen row into the caller's
// output members. Showing the dialog loads the list first through ConsultaCptes, then applies the
// touch layout if the station asks for it. Accepting reads cells by column position, and the type
// in TC decides which positions count, so these branches must agree with the column layouts. Rows
// are read before the list is cleared, because clearing destroys them. While llenando_ is set,
// accepting, cancelling and the close box do nothing, since the fill lets events run between rows.
std::string Celda(const QTreeWidgetItem* item, int columna) { return item->text(columna).toStdString(); }

}  // namespace

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : FormularioBase(parent) {
    setObjectName("FrmConsComprobantes");
    setWindowTitle("Consulta de Comprobantes");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::RectTwips(0, 0, 11640, 5220).size());

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(ui::RectTwips(0, 480, 11535, 4095));
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The header emits sectionClicked only for clickable sections, and ListView1_ColumnClick
    // depends on that signal.
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->header()->setStretchLastSection(false);
    CmdAceptar = new QPushButton("&Aceptar", this);
    CmdAceptar->setObjectName("CmdAceptar");
    CmdAceptar->setGeometry(ui::RectTwips(3473, 4650, 2055, 495));
    CmdCancelar = new QPushButton("&Cancelar", this);
    CmdCancelar->setObjectName("CmdCancelar");
    CmdCancelar->setGeometry(ui::RectTwips(6113, 4650, 2055, 495));
    TxtNombre = new QLineEdit(conscptes::kAvisoNombre, this);
    TxtNombre->setObjectName("TxtNombre");
    TxtNombre->setGeometry(ui::RectTwips(120, 120, 3615, 285));
    TxtNombre->setToolTip("Ingrese parte del nombre buscado");
    TxtNumero = new QLineEdit(conscptes::kAvisoNumero, this);
    TxtNumero->setObjectName("TxtNumero");
    TxtNumero->setGeometry(ui::RectTwips(3840, 120, 3495, 285));
    TxtNumero->setToolTip("Ingrese parte del numero buscado");
    CmdBuscar = new QPushButton("&Buscar", this);
    CmdBuscar->setObjectName("CmdBuscar");
    CmdBuscar->setGeometry(ui::RectTwips(7440, 120, 1575, 255));
    // No button acts as the default one, so Enter in a box or in the list is left to eventFilter
    // instead of pressing a button.
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdBuscar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(ListView1, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    setTabOrder(CmdCancelar, TxtNombre);
    setTabOrder(TxtNombre, TxtNumero);
    setTabOrder(TxtNumero, CmdBuscar);
    ListView1->setFocus();

    TxtNombre->installEventFilter(this);
    TxtNumero->installEventFilter(this);
    ListView1->installEventFilter(this);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    // The double-clicked item is not passed on; CmdAceptar_Click works from the list's selection.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int i) { ListView1_ColumnClick(i); });
}

int FrmConsComprobantes::Mostrar() {
    Form_Load();
    return ui::ShowModal(*this, "FrmConsComprobantes");
}

// tcLlamada_ has to be saved before ConsultaCptes, which overwrites TC with the plain type:
// "RM/PENDIENTES" becomes "RM". For the same reason a caller that shows the dialog again must set
// TC again.
void FrmConsComprobantes::Form_Load() {
    tcLlamada_ = TC;
    ConsultaCptes();
    // The touch setting is kept per station: a machine named CAJA1 reads "ZELT_USATOUCH_CAJA1".
    const std::string clave = "ZELT_USATOUCH_" + platform::suite::gInfoSistema().NombreEquipo();
    touch_ = session::CfgSi(clave, "DATOS");
    // This comes after the fill because it replaces widths of columns that Encolumnar has just
    // created.
    if (touch_) ConfiguraTouch();
    AplicaTema(true);
}

void FrmConsComprobantes::ConfiguraTouch() {
    ListView1->setFont(QFont("Arial", 14, QFont::Bold));
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setStyleSheet("QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }");
    static const int kAnchos[] = {2200, 3000, 1000, 3500, 3500, 2500};
    // The transport list has five columns: the first five widths.
    for (int i = 0; i < 6 && i < ListView1->columnCount(); ++i)
        AnchoColumna(i, ui::TwipsToPixels(kAnchos[i]));
    // The window grows from 11640 to 13730 twips and the list stays 100 narrower. Six touch
    // columns add up to 15700, so they are wider than the list and it scrolls sideways.
    setFixedWidth(ui::TwipsToPixels(13730));
    ListView1->setFixedWidth(ui::TwipsToPixels(13730 - 100));
}

short FrmConsComprobantes::ObtieneIndiceImagen(const std::string&) const { return 0; }

void FrmConsComprobantes::CmdAceptar_Click() {
    if (llenando_) return;
    QTreeWidgetItem* sel = ListView1->selectedItems().isEmpty() ? nullptr : ListView1->selectedItems().first();
    if (!sel) {
        // With no row selected the dialog is still accepted, so the caller has to test
        // NroComprobante and not the result of Mostrar.
        NroComprobante.clear();
    } else if (conscptes::EsTipo(TC, {"OT", "NP", "FC", "RM", "ND", "NC", "NCFP", "OP", "FP", "GF"})) {
        // TC is already the plain type here, so a compound call such as "OT/PENDIENTES" takes this
        // branch as "OT".
        NroComprobante = Celda(sel, 1);
        IdComplemento = Celda(sel, 2);
    } else if (conscptes::EsTipo(TC, {"FCC", "NCC", "LNCC", "NCPE", "NDPR", "NCCP", "NDC", "LNDC", "RMC"})) {
        NroComprobante = Celda(sel, 1);
        Proveedor = Celda(sel, 2);
    } else if (conscptes::EsTipo(TC, {"PR"})) {
        NroComprobante = Celda(sel, 1);
        IdComplemento = "0";
    } else if (conscptes::EsTipo(TC, {"T3"})) {
        NroComprobante = Celda(sel, 0);
        IdComplemento = "0";
    } else if (conscptes::EsTipo(TC, {"OC"})) {
        // Orders can be chosen several at a time: ticking the rows numbered 15 and 18 returns
        // "15,18", in the order the list shows them.
        std::string tildados;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = ListView1->topLevelItem(i);
            if (it->checkState(0) != Qt::Checked) continue;
            tildados += (tildados.empty() ? "" : ",") + Celda(it, 2);
        }
        // With nothing ticked, the selected row alone is the choice.
        NroComprobante = tildados.empty() ? Celda(sel, 2) : tildados;
        IdComplemento = "0";
    } else {
        NroComprobante = Celda(sel, 1);
    }
    // sel points to a row that Descarga deletes, so every cell must have been copied by now.
    Descarga();
    accept();
}

// The output members are not touched, which is why the caller passes NroComprobante empty: it is
// still empty after a cancel.
void FrmConsComprobantes::CmdCancelar_Click() {
    if (llenando_) return;
    Descarga();
    reject();
}

void FrmConsComprobantes::Descarga() {
    ListView1->clear();
    hide();
}

void FrmConsComprobantes::closeEvent(QCloseEvent* e) {
    // The fill loop is still adding rows to the list, so the close request is dropped until it
    // ends.
    if (llenando_) {
        e->ignore();
        return;
    }
    ListView1->clear();
    FormularioBase::closeEvent(e);
}

bool FrmConsComprobantes::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (obj == TxtNombre || obj == TxtNumero)) {
        // After the box's own focus handling: typing replaces the trimmed text.
        auto* caja = static_cast<QLineEdit*>(obj);
        // The call is queued because the box sets its own cursor and selection while it handles
        // the focus event, and would undo a selection made now.
        QMetaObject::invokeMethod(
            caja,
            [caja] {
                const QString recortado = QString::fromStdString(text::Trim(caja->text().toStdString()));
                caja->setSelection(0, static_cast<int>(recortado.size()));
            },
            Qt::QueuedConnection);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Enter walks from the name to the number and then to the search button. Returning true
        // consumes the key, so neither the box nor the dialog handles it again.
        if (enter && obj == TxtNombre) {
            TxtNumero->setFocus();
            return true;
        }
        if (enter && obj == TxtNumero) {
            CmdBuscar->setFocus();
            return true;
        }
        if (enter && obj == ListView1) {
            CmdAceptar_Click();
            return true;
        }
    }
    return FormularioBase::eventFilter(obj, e);
}

}  // namespace vouchers
