// Lib_FrmCons3: the controls at their design places, the sizing after each
// opening and the layout on resize.
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <cmath>
#include <functional>

#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "database/session_values.h"
#include "database/db_dll.h"
#include "platform/vb/resume.h"

namespace lookup {

namespace ui = platform::ui;
using platform::text::IEquals;

namespace {

// Positions in these functions are in twips, 1440 to the inch, while Qt works in pixels. At 96 dpi
// 15 twips make one pixel, so 480 twips are 32 pixels.
int Px(double twips) { return ui::TwipsToPixels(twips); }
double Tw(int pixels) { return ui::PixelsToTwips(pixels); }

// Takes the four numbers in twips, relative to the parent widget.
void Coloca(QWidget* w, double x, double y, double ancho, double alto) { w->setGeometry(Px(x), Px(y), Px(ancho), Px(alto)); }

// The parent owns the button. Auto-default is off so that Enter does not press whichever button
// has the focus, and CmdAceptar stays the dialog's default.
QPushButton* Boton(QWidget* padre, const char* texto, double x, double y, double ancho, double alto, bool chica) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    Coloca(b, x, y, ancho, alto);
    if (chica) b->setFont(QFont(QStringLiteral("Calibri"), 8));
    b->setAutoDefault(false);
    return b;
}

// Width of the primary screen in twips, counting 1024 pixels when Qt reports no screen.
// CalcularAncho uses it to keep the window within the display.
double AnchoPantalla() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return Tw(s ? s->geometry().width() : 1024);
}

bool EsProgramaArticulos() {
    const std::string& p = database::NombreEjecutable();
    return IEquals(p, "Quendaril") || IEquals(p, "Quendaril2");
}

}  // namespace

// Builds the controls and nothing more; the rows and columns come when Form_Load runs with sql
// set.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    Disposicion();
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

void Lib_FrmCons3::Disposicion() {
    // Sizing the window before its controls exist works because Qt holds back the resize event of
    // a hidden window; Form_Resize uses those controls without checking them.
    Coloca(this, 60, 300, 7260, 6255);
    CmdNuevo = Boton(this, "N&uevo", 0, 0, 1095, 375, true);
    CmdTodos = Boton(this, "&Marcar", 1080, 0, 1095, 375, true);
    CmdConfigurar = Boton(this, "Co&nfigurar", 2160, 0, 1095, 375, true);
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    Label1->setFont(QFont(QStringLiteral("Calibri"), 8));
    Coloca(Label1, 0, 0, 7215, 375);
    // The label spans the same strip as the three buttons and was created after them, so it would
    // cover them if it were not sent to the back.
    Label1->lower();

    // Holds the search boxes and the list together, so that the scroll bar can shift both by
    // moving one widget.
    picFields = new QWidget(this);
    Coloca(picFields, 0, 360, 7200, 4695);
    // Box 0 exists from the start; Encolumnar adds the others once the fields of the query are
    // known.
    CreaCajaBusqueda(0);
    ListView1 = new QTreeWidget(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    Coloca(ListView1, 0, 360, 7335, 4335);
    ListView1->setRootIsDecorated(false);
    // With automatic sorting the rows would move while Leer is still filling them in; AplicaOrden
    // sorts when asked.
    ListView1->setSortingEnabled(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->header()->setSectionsClickable(true);
    // A stretched last column would report the leftover space as its width, and that figure would
    // end up in the saved widths.
    ListView1->header()->setStretchLastSection(false);
    ListView1->installEventFilter(this);
    // Qt counts sections from 0 and the handler counts columns from 1.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int i) { ListView1_ColumnClick(i + 1); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_ItemClick(); });

    MSFlexGrid1 = new ui::FlexGrid(picFields);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    Coloca(MSFlexGrid1, 0, 3000, 7575, 1695);
    MSFlexGrid1->hide();
    MSFlexGrid1->installEventFilter(this);  // the window's own keys first
    connect(MSFlexGrid1, &ui::FlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid1, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid1_KeyPress(KeyAscii); });

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    Coloca(HScroll1, 0, 5160, 7215, 255);
    HScroll1->setSingleStep(Px(480));
    HScroll1->setPageStep(Px(480));
    // The value is in pixels and the panel moves left by it, keeping its height on the window.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { picFields->move(-v, picFields->y()); });

    Frame1 = new QFrame(this);
    Coloca(Frame1, 120, 5400, 7200, 735);
    CmdAceptar = Boton(Frame1, "&Aceptar", 323, 120, 1695, 495, false);
    CmdCancelar = Boton(Frame1, "&Cancelar", 2760, 120, 1695, 495, false);
    CmdNueva = Boton(Frame1, "&Nueva Busqueda", 5160, 120, 1695, 495, false);
    CmdAceptar->setDefault(true);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdConfigurar, &QPushButton::clicked, this, [this] { CmdConfigurar_Click(); });
}

// Can be called again for the same index: an existing box is kept, which matters because
// Encolumnar asks for them on every load. New slots start as null, so code that walks CmbSearch
// checks before using one.
void Lib_FrmCons3::CreaCajaBusqueda(int indice) {
    if (static_cast<int>(CmbSearch.size()) <= indice) CmbSearch.resize(static_cast<size_t>(indice) + 1, nullptr);
    if (CmbSearch[static_cast<size_t>(indice)]) return;
    auto* caja = new QComboBox(picFields);
    caja->setObjectName(QStringLiteral("CmbSearch(%1)").arg(indice));
    caja->setEditable(true);
    // Otherwise Enter would add the typed text to the drop-down list.
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    // A starting value, which Encolumnar replaces with the field shown in the column. The F5
    // search reads it to know which field to filter.
    caja->setProperty("DataField", QStringLiteral("IdArticulo"));
    Coloca(caja, 0, 0, 1815, 315);
    caja->installEventFilter(this);
    // In an editable box the typing happens in the inner line edit, so without its own filter F5
    // and the focus colours would be missed.
    if (caja->lineEdit()) caja->lineEdit()->installEventFilter(this);
    connect(caja, &QComboBox::editTextChanged, this, [this, indice] { CmbSearch_Change(indice); });
    CmbSearch[static_cast<size_t>(indice)] = caja;
}

// Width in twips of a column counted from 1. The setter of the same name takes the same units, so
// widths can be saved and set again without conversion.
double Lib_FrmCons3::AnchoColumna(int columna) const { return Tw(ListView1->header()->sectionSize(columna - 1)); }
void Lib_FrmCons3::AnchoColumna(int columna, double twips) { ListView1->header()->resizeSection(columna - 1, Px(twips)); }
double Lib_FrmCons3::AnchoVentana() const { return Tw(width()); }
// Changes the width and keeps the height.
void Lib_FrmCons3::AnchoVentana(double twips) {
    resize(Px(twips), height());
    if (!isVisible()) Form_Resize();  // a hidden window gets its resize event only when shown
}

// Puts the boxes over their columns and derives the window's width from the sum of the columns. It
// must run after the column widths are set, as in Form_Load, where LeerAnchos comes first.
void Lib_FrmCons3::CalcularAncho() {
    double suma = 0;
    vb::ResumeNext([&] {
        for (int i = 1; i <= ListView1->columnCount(); ++i) {
            const size_t caja = static_cast<size_t>(i - 1);
            if (caja < CmbSearch.size() && CmbSearch[caja]) {
                // The box starts where its column starts and is 50 twips narrower, which leaves a
                // gap between neighbours.
                CmbSearch[caja]->setGeometry(ListView1->header()->sectionPosition(i - 1) + ListView1->x(), 0,
                                             Px(AnchoColumna(i) - 50), CmbSearch[caja]->height());
            }
            suma += AnchoColumna(i);
        }
    });
    double anchoLista = suma + 360;
    vb::ResumeNext([&] {
        ListView1->resize(Px(anchoLista), ListView1->height());
        picFields->resize(Px(360 + std::round(suma)), picFields->height());
        HScroll1->resize(Px(suma), HScroll1->height());
    });
    vb::ResumeNext([&] {
        // Read before AnchoVentana below: Form_Resize sizes the panel to the window, and the
        // scroll range would then no longer follow the sum of the columns.
        const double panel = Tw(picFields->width());
        // A panel of 7200 twips gives (7200 + 480) * 0.6 = 4608. The branch stops at 32700, where
        // the product is 19908, so the 16-bit conversion does not overflow.
        HScroll1->setMaximum(Px(panel > 32700 ? 32700 : static_cast<int16_t>((panel + 480) * 0.6)));
    });
    vb::ResumeNext([&] {
        const double pantalla = AnchoPantalla();
        // Columns adding up to 6000 give a list of 6360 and a window of 6640. On a 15360 twip
        // screen a sum of 15000 gives a list of 15360, which is too wide, so the window gets
        // 14880.
        AnchoVentana(anchoLista + 360 >= pantalla ? pantalla - 480 : anchoLista + 280);
    });
    // Needed even after AnchoVentana, because Qt sends no resize event when the size does not
    // change.
    Form_Resize();
}

// Lays the window out from its current size. Each block runs under its own ResumeNext, so that a
// failure in one does not stop the ones after it.
void Lib_FrmCons3::Form_Resize() {
    vb::ResumeNext([&] {
        Qt::WindowState estado = Qt::WindowNoState;
        if (ConsultaDeArticulos && ConsultaConImagen && session::CfgSi("ConsultaArtPCompleta"))
            estado = Qt::WindowMaximized;
        else if (EsProgramaArticulos() && ConsultaConImagen &&
                 session::CfgSi(database::gUsuarioSistema() + "_ConsultaArticuloConImagenAUX"))
            estado = Qt::WindowMaximized;
        // Setting the state can bring another resize event and so another call here; comparing
        // first ends that chain. While Form_Load is running the state is left alone.
        if (windowState() != estado && !cargando_) setWindowState(estado);
    });
    const double H = Tw(height()), W = Tw(width());
    const double frame = Tw(Frame1->height());
    vb::ResumeNext([&] {
        // At the design height of 6255 with a frame of 735, the panel gets 5040 and the list 3705;
        // the frame starts at 5000 and the scroll bar, 255 high, at 4665.
        const double panelAlto = H - frame - 480;
        picFields->resize(Px(W - 120), Px(panelAlto));
        ListView1->resize(Px(W - 120 - 20), Px(panelAlto - frame - 600));
        Frame1->setGeometry(0, Px(H - frame - 520), Px(W), Frame1->height());
        HScroll1->setGeometry(0, Px(panelAlto - Tw(HScroll1->height()) - 120), Px(W - 120), HScroll1->height());
    });
    vb::ResumeNext([&] {
        const double fw = Tw(Frame1->width());
        CmdAceptar->move(Px(100), CmdAceptar->y());
        CmdCancelar->move(Px((fw - Tw(CmdCancelar->width())) / 2), CmdCancelar->y());
        CmdNueva->move(Px(fw - (Tw(CmdCancelar->width()) + 150)), CmdNueva->y());
        // isHidden tells whether the button itself was hidden; isVisible would also be false while
        // the window has not been shown yet.
        if (CmdNueva->isHidden()) {
            // Two full buttons and their margins need 3790 twips. A frame of 3500 gets the halved
            // buttons, Aceptar at the left and Cancelar at the right.
            if (1695.0 + 1695.0 + 400 > fw) {
                // Half the design width, so that repeated resizes do not shrink it further.
                CmdAceptar->resize(Px(1695.0 / 2), CmdAceptar->height());
                CmdCancelar->resize(CmdAceptar->width(), CmdCancelar->height());
                CmdAceptar->move(Px(100), CmdAceptar->y());
                // Placed again because its width has just changed, and the right margin is
                // measured from that width.
                CmdCancelar->move(Px(fw - (Tw(CmdCancelar->width()) + 150)), CmdCancelar->y());
            } else {
                CmdAceptar->resize(Px(1695), CmdAceptar->height());
                CmdCancelar->resize(Px(1695), CmdCancelar->height());
                // Cancelar takes the place worked out above for the hidden CmdNueva, so that move
                // must come first.
                CmdCancelar->move(CmdNueva->pos());
            }
        }
    });
    vb::ResumeNext([&] { Label1->resize(Px(Tw(ListView1->width()) - Tw(CmdNuevo->width())), Label1->height()); });
}

// Qt's own handling goes first, then the controls are placed for the new size.
void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    Form_Resize();
}

}  // namespace lookup
