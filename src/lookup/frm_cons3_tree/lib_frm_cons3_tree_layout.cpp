/*
 * Builds the dialog's window in code and wires its signals to the event methods. Positions are
 * given in twips and converted to pixels. An event filter on the search box takes F5 and the up,
 * down and page keys before Qt handles them and passes them to CmbSearch_KeyDown. The wiring comes
 * last, when the controls it names exist.
 */
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "platform/ui/twips.h"

namespace lookup {
namespace {

using platform::ui::RectTwips;
using platform::ui::TwipsToPixels;

// F5 and the arrow keys of the search box reach the dialog's handler.
class TeclasBusqueda : public QObject {
public:
    // The dialog is the filter's parent and deletes it, so d_ stays valid while the filter is in
    // use.
    explicit TeclasBusqueda(Lib_FrmCons3Tree* d) : QObject(d), d_(d) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F5 || k == Qt::Key_Down || k == Qt::Key_Up || k == Qt::Key_PageDown ||
                k == Qt::Key_PageUp) {
                d_->CmbSearch_KeyDown(k);
                // Keeps the key from the combo box, which would otherwise step through its own
                // items on an arrow key.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    Lib_FrmCons3Tree* d_;
};

}  // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Consulta...");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // An inch is 1440 twips, so at 96 dots per inch this is 394 by 302 pixels.
    resize(TwipsToPixels(5910), TwipsToPixels(4530));

    picFields = new QWidget(this);
    picFields->setGeometry(RectTwips(0, 0, 5895, 4035));
    CmbSearch = new QComboBox(picFields);
    // Must come before lineEdit() is used below: a combo box that is not editable has none.
    CmbSearch->setEditable(true);
    CmbSearch->setGeometry(RectTwips(0, 0, 5895, 315));
    CmbSearch->setToolTip("F5 realiza nueva busqueda");
    // Enter must not add the typed text to the box's own list.
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    lblFieldName = new QLabel(picFields);
    lblFieldName->setGeometry(RectTwips(0, 60, 1572, 252));
    lblFieldName->setFont(QFont("Tahoma", 8));
    lblFieldName->hide();
    TreeV = new QTreeWidget(picFields);
    // 330 + 3705 = 4035, the height of picFields, so the tree fills the area below the box.
    TreeV->setGeometry(RectTwips(0, 330, 5895, 3705));
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(RectTwips(0, 4095, 6180, 375));
    CmdAceptar = new QPushButton("&Aceptar", Frame1);
    CmdAceptar->setGeometry(RectTwips(120, 0, 1695, 375));
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton("&Cancelar", Frame1);
    CmdCancelar->setGeometry(RectTwips(2040, 0, 1695, 375));
    CmdNueva = new QPushButton("&Nueva Busqueda", Frame1);
    CmdNueva->setGeometry(RectTwips(3915, 0, 1695, 375));

    CmbSearch->installEventFilter(new TeclasBusqueda(this));
    // Either widget may receive the key; the filter consumes it, so one press is handled once.
    if (CmbSearch->lineEdit()) CmbSearch->lineEdit()->installEventFilter(new TeclasBusqueda(this));
    connect(CmbSearch, &QComboBox::editTextChanged, this, [this] { CmbSearch_Change(); });
    // Fires for changes made by code as well as by the user; TreeV_NodeCheck tells them apart by
    // marcando_.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { TreeV_NodeCheck(n); });
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

// Qt also calls this when the window's close button is used, so that way out drops the results
// too.
void Lib_FrmCons3Tree::reject() { CmdCancelar_Click(); }

}  // namespace lookup
