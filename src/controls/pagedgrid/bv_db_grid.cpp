// BvDbGrid: creation, properties and their stored form, layout, LoadBvDBGrid,
// Inicializa.
#include "controls/pagedgrid/bv_db_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "controls/commandbar/icon_art.h"
#include "database/db_dll.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/theme.h"

namespace controls::pagedgrid {

using platform::text::Trim;
using platform::ui::TwipsToPixels;

namespace {

// The design positions are kept in twips and converted to pixels when the controls are created.
QRect Twips(int x, int y, int w, int h) {
    return QRect(TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(w), TwipsToPixels(h));
}

// The parent owns the button and deletes it, so the pointer needs no cleanup. A null `ayuda` means
// no tool tip.
QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto, const char* ayuda, QRect r) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(nombre);
    if (ayuda) b->setToolTip(QString::fromUtf8(ayuda));
    b->setGeometry(r);
    return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, QRect r) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(nombre);
    l->setGeometry(r);
    return l;
}

// A toolbar button shows its icon only, its caption as the tool tip: the bar
// has room for its buttons' icons, not for their captions.
QToolButton* BotonBarra(QToolBar* barra, const char* clave, const char* ayuda, const QIcon& icono) {
    auto* b = new QToolButton(barra);
    b->setObjectName(clave);
    b->setText(QString::fromUtf8(ayuda));
    b->setToolTip(QString::fromUtf8(ayuda));
    b->setIcon(icono);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    barra->addWidget(b);
    return b;
}

// The side bar's pictogram of a key, or the style's standard icon.
QIcon IconoBarra(const char* clave, QStyle::StandardPixmap otro, int px) {
    const QImage img = controls::DrawSideBarIcon(QString::fromLatin1(clave), controls::IconState::Normal, px);
    // A null image means there is no pictogram for the key, and the style's icon takes its place.
    if (!img.isNull()) return QIcon(QPixmap::fromImage(img));
    return QApplication::style()->standardIcon(otro);
}

QToolBar* BarraDeIconos(QWidget* padre, const char* nombre) {
    auto* t = new QToolBar(padre);
    t->setObjectName(nombre);
    t->setIconSize(QSize(16, 16));
    t->setToolButtonStyle(Qt::ToolButtonIconOnly);
    t->setContentsMargins(0, 0, 0, 0);
    // The margins and spacing inside the bar belong to its layout, so they are cleared there as
    // well as on the widget.
    if (t->layout()) {
        t->layout()->setContentsMargins(0, 0, 0, 0);
        t->layout()->setSpacing(0);
    }
    return t;
}

QMenu* MenuDeDos(QToolButton* boton, const char* primero, const char* segundo) {
    auto* m = new QMenu(boton);
    // The order of the entries matters: the first stands for value 1 and the second for value 2 of
    // Find or Order, and the code that marks them goes by position.
    m->addAction(QString::fromUtf8(primero))->setData(QStringLiteral("ActualPage"));
    m->addAction(QString::fromUtf8(segundo))->setData(QStringLiteral("AllPage"));
    boton->setMenu(m);
    // Only the arrow opens the menu; a click on the button itself still gives its own clicked
    // signal.
    boton->setPopupMode(QToolButton::MenuButtonPopup);
    return m;
}

}  // namespace

// The controls must exist before the signals are connected and the layout is run. The grid ends up
// disabled and stays so until LoadBvDBGrid enables it.
BvDbGrid::BvDbGrid(QWidget* parent) : QWidget(parent) {
    setObjectName("BvDbGrid");
    // Laid over a host's tabs and panels: what lies under it does not show through.
    setAutoFillBackground(true);
    // Qt holds back the resize event of a widget that is not shown yet, so Disposicion does not
    // run before its controls exist. That is also why the constructor calls it itself at the end.
    resize(TwipsToPixels(13140), TwipsToPixels(5610));
    CrearControles();
    ConectarBarras();
    ConectarEventosGrilla();
    // Creation: each failing step is skipped.
    vb::RunStepsResumeNext({
        [&] { paginaActual_ = 1; },
        [&] { camposSel_.clear(); },
        [&] { CboRegistros->setEditText({}); },
        [&] {
            // Second names for the same two widgets, not copies.
            MsFlexGrid = MSFlexGrid1;
            txtEdit = txtEdit1;
        },
        [&] { setEnabled(false); },
        [&] { ConfigurarFlexGridModern(); },
    });
    // A single empty pair fills the list until a statement is loaded; EquiCampo refuses to work
    // before then.
    equivalencias_.assign(1, ParCampoValor{});
    Disposicion();
}

// The grid goes with its host window; the main data-access instance stays.
BvDbGrid::~BvDbGrid() = default;

// Creates the controls at their design positions, each owned by its parent widget. Disposicion and
// AcomodaLeyendas then move and size many of them, so a position given here is often only a
// starting point.
void BvDbGrid::CrearControles() {
    MSFlexGrid1 = new platform::ui::FlexGrid(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setGeometry(Twips(0, 720, 10455, 4095));
    connect(MSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this] { emit MsFlexGridDblClick(); });

    txtEdit1 = new QLineEdit(this);
    txtEdit1->setObjectName("txtEdit1");
    txtEdit1->setFrame(false);
    txtEdit1->setGeometry(Twips(2190, 1215, 885, 285));
    txtEdit1->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(Twips(0, 5355, 13140, 255));
    LblFiltro = new QLabel(StatusBar1);
    LblFiltro->setObjectName("LblFiltro");
    StatusBar1->addPermanentWidget(LblFiltro);

    FrmFiltros = new QFrame(this);
    FrmFiltros->setObjectName("FrmFiltros");
    FrmFiltros->setGeometry(Twips(45, -60, 12645, 660));
    Label1 = Etiqueta(FrmFiltros, "Label1", "Registros:", Twips(0, 225, 1230, 225));
    CboRegistros = new QComboBox(FrmFiltros);
    CboRegistros->setObjectName("CboRegistros");
    CboRegistros->setEditable(true);
    // Adding the first entry to an empty combo makes it current, so "5" would show; the
    // constructor blanks the edit text afterwards. The largest entry equals the limit for typed
    // sizes.
    for (const char* n : {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"})
        CboRegistros->addItem(QString::fromLatin1(n));
    CboRegistros->setGeometry(Twips(885, 165, 735, 315));
    // The search box's caption, and its column's.
    Image1 = Etiqueta(FrmFiltros, "Image1", "Buscar:", Twips(1680, 120, 600, 375));
    Image1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblCampo = Etiqueta(FrmFiltros, "LblCampo", "en:", Twips(4800, 120, 285, 375));
    LblCampo->setAlignment(Qt::AlignCenter);
    txtBuscar = new QLineEdit(FrmFiltros);
    txtBuscar->setObjectName("txtBuscar");
    txtBuscar->setFrame(false);
    txtBuscar->setGeometry(Twips(2280, 120, 2505, 400));
    CboFiltroCampo = new QComboBox(FrmFiltros);
    CboFiltroCampo->setObjectName("CboFiltroCampo");
    CboFiltroCampo->setGeometry(Twips(5085, 165, 1530, 315));
    Toolbar1 = BarraDeIconos(FrmFiltros, "Toolbar1");
    BtnBuscar = BotonBarra(Toolbar1, "BUSCAR", "Buscar", IconoBarra("CONSULTAR", QStyle::SP_FileDialogContentsView, 16));
    MenuBuscar = MenuDeDos(BtnBuscar, "  Buscar en Página Actual", "  Buscar en todas las Páginas");
    BtnActualizar = BotonBarra(Toolbar1, "ACTUALIZAR", "Actualizar", IconoBarra("", QStyle::SP_BrowserReload, 16));
    BtnAjustaCol = BotonBarra(Toolbar1, "AJUSTACOL", "Ajustar Columnas",
                              IconoBarra("", QStyle::SP_FileDialogDetailedView, 16));
    BtnExcel = BotonBarra(Toolbar1, "Excel", "Exportar a Excel", IconoBarra("PLANILLA", QStyle::SP_DialogSaveButton, 16));
    // The bar's place; its width at least what its buttons need, or the last
    // of them would go into an overflow menu out of reach.
    Toolbar1->setGeometry(Twips(7200, 120, 1605, 330));
    // The size hint depends on the style, so the width and height given above serve as minimums.
    Toolbar1->resize(std::max(Toolbar1->width(), Toolbar1->sizeHint().width()),
                     std::max(Toolbar1->height(), Toolbar1->sizeHint().height()));
    CmdCancel = Boton(FrmFiltros, "CmdCancel", "Cancelar carga...", nullptr, Twips(9120, 240, 1395, 225));
    CmdCancel->hide();
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    Pbar = new QProgressBar(FrmFiltros);
    Pbar->setObjectName("Pbar");
    Pbar->setGeometry(Twips(10560, 240, 1920, 240));
    Pbar->setRange(0, 100);
    Pbar->setTextVisible(false);
    Pbar->hide();
    // Disposicion puts this label and Pbar at the same place with the same width, so both start
    // hidden.
    PicMsg = Etiqueta(FrmFiltros, "PicMsg", "", Twips(10800, 240, 1275, 225));
    PicMsg->hide();

    FrmComandos = new QFrame(this);
    FrmComandos->setObjectName("FrmComandos");
    FrmComandos->setGeometry(Twips(60, 4770, 10305, 600));
    cmdPrimero = Boton(FrmComandos, "cmdPrimero", "|<", "Primer Página", Twips(0, 75, 525, 510));
    cmdAnterior = Boton(FrmComandos, "cmdAnterior", "<", "Página Anterior", Twips(510, 75, 525, 510));
    // Created before lblPaginas because later siblings are stacked on top; the other way round,
    // the frame would lie over the page text.
    Shape1 = new QFrame(FrmComandos);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(Twips(1065, 105, 1725, 465));
    lblPaginas = Etiqueta(FrmComandos, "lblPaginas", "Página 1 de 1", Twips(1080, 135, 1650, 375));
    lblPaginas->setAlignment(Qt::AlignCenter);
    cmdSiguiente = Boton(FrmComandos, "cmdSiguiente", ">", "Página Siguiente", Twips(2790, 75, 525, 510));
    cmdUltimo = Boton(FrmComandos, "cmdUltimo", ">|", "Última Página", Twips(3300, 75, 525, 510));
    lblPagSelect = Etiqueta(FrmComandos, "lblPagSelect", "Página:", Twips(3900, 240, 700, 255));
    cboPagSelect = new QComboBox(FrmComandos);
    cboPagSelect->setObjectName("cboPagSelect");
    cboPagSelect->setGeometry(Twips(4620, 180, 960, 345));
    Toolbar2 = BarraDeIconos(FrmComandos, "Toolbar2");
    BtnOrden = BotonBarra(Toolbar2, "Orden", "Opciones de Ordenamiento", IconoBarra("", QStyle::SP_FileDialogListView, 16));
    Toolbar2->setGeometry(Twips(5655, 180, 555, 660));
    Toolbar2->resize(std::max(Toolbar2->width(), Toolbar2->sizeHint().width()), Toolbar2->height());
    MenuOrden = MenuDeDos(BtnOrden, "  Ordemaniento Individual", "  Ordenamiento Múltiple");
    // The three sort marks are plain labels without a clicked signal. Their clicks are picked up
    // by the event filter that ConectarBarras installs.
    ImgOrdenAsc = Etiqueta(FrmComandos, "ImgOrdenAsc", "▲", Twips(6285, 150, 180, 180));
    ImgOrdenAsc->setToolTip(QString::fromUtf8("Orden Ascendente"));
    ImgOrdenDesc = Etiqueta(FrmComandos, "ImgOrdenDesc", "▼", Twips(6285, 330, 180, 180));
    ImgOrdenDesc->setToolTip(QString::fromUtf8("Orden Descendente"));
    ImgOrdenN = Etiqueta(FrmComandos, "ImgOrdenN", "●", Twips(6525, 240, 180, 180));
    ImgOrdenN->setToolTip(QString::fromUtf8("Orden Natural"));
    cmdColumnas = Boton(FrmComandos, "cmdColumnas", "Columnas", nullptr, Twips(6795, 150, 1260, 390));
    cmdColumnas->hide();
    LblTotalReg = Etiqueta(FrmComandos, "LblTotalReg", "Total Reg: ", Twips(8400, 240, 1335, 255));

    connect(cmdPrimero, &QPushButton::clicked, this, [this] { cmdPrimero_Click(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { cmdAnterior_Click(); });
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
    connect(cmdUltimo, &QPushButton::clicked, this, [this] { cmdUltimo_Click(); });
    // currentIndexChanged also fires when code changes the selection or fills the list, unlike the
    // activated signal used for CboRegistros, which needs a user action.
    connect(cboPagSelect, &QComboBox::currentIndexChanged, this, [this] { cboPagSelect_Click(); });
}

void BvDbGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Disposicion();
}

// Layout on every resize, in twips; a step that fails is skipped.
void BvDbGrid::Disposicion() {
    using platform::ui::PixelsToTwips;
    // W, H and S are the width, the height and the status bar's height in twips; the constants
    // below are in the same unit.
    const long W = static_cast<long>(PixelsToTwips(width()));
    const long H = static_cast<long>(PixelsToTwips(height()));
    const long S = static_cast<long>(PixelsToTwips(StatusBar1->sizeHint().height()));
    auto tw = [](int px) { return static_cast<long>(PixelsToTwips(px)); };
    auto px = [](long t) { return TwipsToPixels(static_cast<double>(t)); };
    auto tamanoGrilla = [&] {
        // Leaves 1600 twips for the two bars plus the status bar. A control 13140 by 5610 with S
        // at 255 gives a grid 13040 by 3755.
        const long alto = H - 1600 - S, ancho = W - 100;
        // The error ends only the step that asked for the size; the grid keeps its last size and
        // the remaining steps still run.
        if (alto < 0 || ancho < 0) throw vb::Error(380, "Invalid property value");
        MSFlexGrid1->resize(px(ancho), px(alto));
    };
    vb::RunStepsResumeNext({
        [&] { StatusBar1->setGeometry(0, height() - px(S), width(), px(S)); },
        [&] {
            if (alignCommandBar_ >= 0 && alignCommandBar_ <= 4 && alignCommandBar_ != 1) tamanoGrilla();
            else if (alignCommandBar_ == 1) {
                tamanoGrilla();
                // Only value 1 moves the grid, by the height of the command bar; the other
                // accepted values just size it.
                MSFlexGrid1->move(MSFlexGrid1->x(), FrmComandos->height());
            }
        },
        [&] {
            // The grid is sized again here because this step must not depend on the command bar's
            // value being in range.
            if (alignFilterBar_ >= 0 && alignFilterBar_ <= 4) {
                tamanoGrilla();
                // With value 2 the filter bar goes to the grid's height plus 600 twips, so a
                // height of 3755 puts it at 4355.
                if (alignFilterBar_ == 2)
                    FrmFiltros->move(FrmFiltros->x(), px(tw(MSFlexGrid1->height()) + 600));
                FrmFiltros->resize(MSFlexGrid1->width(), FrmFiltros->height());
            }
        },
        [&] {
            // Hangs the command bar 100 twips below the grid, so the steps that size and move the
            // grid must run first: 720 + 3755 + 100 gives 4575.
            FrmComandos->move(FrmComandos->x(), px(tw(MSFlexGrid1->y()) + tw(MSFlexGrid1->height()) + 100));
            FrmComandos->resize(MSFlexGrid1->width(), FrmComandos->height());
        },
        [&] { AcomodaLeyendas(); },
        [&] {
            CmdCancel->move(px(tw(Toolbar1->x()) + tw(Toolbar1->width()) + 100), px(tw(Toolbar1->y()) + 40));
            // The message starts 80 twips after the cancel button and takes what is left of the
            // bar. The width stops at 0 when the bar is too narrow.
            const long izq = tw(CmdCancel->x()) + tw(CmdCancel->width()) + 80;
            PicMsg->setGeometry(px(izq), CmdCancel->y(), std::max(0, px(tw(FrmFiltros->width()) - (izq + 40))),
                                PicMsg->height());
            Pbar->setGeometry(PicMsg->x(), PicMsg->y(), PicMsg->width(), Pbar->height());
        },
    });
}

// The captions of the two bars at the width of their text: "Registros:"
// before its combo, the row count after the sort controls and within the bar.
void BvDbGrid::AcomodaLeyendas() {
    // Works from left to right, since each position is computed from the geometry just given to
    // the neighbour before it. Widths come from size hints and so follow the font and the style.
    const int separacion = TwipsToPixels(60);
    Label1->resize(Label1->sizeHint().width(), Label1->height());
    // QRect::right() is x + width - 1, hence the + 1 here and below: a label at 0 that is 60 wide
    // has right() 59, and the next free pixel is 60.
    const int combo = Label1->geometry().right() + 1 + separacion;
    // The combo moves only when the caption would run into it; if there is room it keeps its
    // place.
    if (CboRegistros->x() < combo) CboRegistros->move(combo, CboRegistros->y());
    const int buscar = CboRegistros->geometry().right() + 1 + separacion;
    // The caption fills the gap between the combo and the search box but is never narrower than
    // its text. If it then reaches the box, the box is pushed to the right.
    Image1->setGeometry(buscar, Image1->y(), std::max(Image1->sizeHint().width(), txtBuscar->x() - separacion - buscar),
                        Image1->height());
    if (txtBuscar->x() < Image1->geometry().right() + 1 + separacion)
        txtBuscar->move(Image1->geometry().right() + 1 + separacion, txtBuscar->y());
    LblCampo->setGeometry(txtBuscar->geometry().right() + 1, LblCampo->y(),
                          std::max(LblCampo->sizeHint().width(), CboFiltroCampo->x() - txtBuscar->geometry().right() - 1),
                          LblCampo->height());
    if (CboFiltroCampo->x() < LblCampo->geometry().right() + 1)
        CboFiltroCampo->move(LblCampo->geometry().right() + 1, CboFiltroCampo->y());
    // A bar narrower than its design closes up its sort controls and the
    // column button, so that the row count keeps its room.
    if (FrmComandos->width() < TwipsToPixels(10305)) {
        // Each control is placed after the one before it, starting from the page selector, so the
        // order of these moves matters.
        int x = cboPagSelect->geometry().right() + 1 + separacion;
        Toolbar2->move(x, Toolbar2->y());
        x = Toolbar2->geometry().right() + 1 + separacion;
        ImgOrdenAsc->move(x, ImgOrdenAsc->y());
        ImgOrdenDesc->move(x, ImgOrdenDesc->y());
        ImgOrdenN->move(ImgOrdenAsc->geometry().right() + 1 + separacion / 2, ImgOrdenN->y());
        cmdColumnas->setGeometry(ImgOrdenN->geometry().right() + 1 + separacion, cmdColumnas->y(),
                                 std::min(cmdColumnas->width(), cmdColumnas->sizeHint().width()), cmdColumnas->height());
    }
    int izquierda = std::max(ImgOrdenN->geometry().right(), ImgOrdenDesc->geometry().right());
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the host window is not shown yet, and the button's room would be lost.
    if (!cmdColumnas->isHidden()) izquierda = std::max(izquierda, cmdColumnas->geometry().right());
    // The count prefers 8400 twips, moves left when its text would not fit, and stays right of the
    // sort controls. Taking 8400 twips as 560 pixels, with a bar of 600, a text of 80, a gap of 4
    // and controls ending at 500, it starts at min(560, 516) = 516.
    izquierda = std::max(std::min(TwipsToPixels(8400), FrmComandos->width() - LblTotalReg->sizeHint().width() - separacion),
                         izquierda + 1 + separacion);
    const int ancho = std::max(LblTotalReg->sizeHint().width(), FrmComandos->width() - izquierda - separacion);
    // In a very narrow bar, staying inside the bar comes before keeping clear of the controls, and
    // the position never goes below 0.
    LblTotalReg->setGeometry(std::min(izquierda, std::max(0, FrmComandos->width() - ancho)), LblTotalReg->y(), ancho,
                             LblTotalReg->height());
}

long BvDbGrid::AnchoTexto(const std::string& texto) const {
    // Measured with this widget's own font and returned in twips.
    return static_cast<long>(platform::ui::PixelsToTwips(QFontMetrics(font()).horizontalAdvance(QString::fromStdString(texto))));
}

// ---- Properties ----

void BvDbGrid::SetConString(const std::string& v) {
    auto& db = database::gDBPrincipal();
    // The main connection is shared. If it is already open the string is not used, and only the
    // notification follows.
    if (!db.gOpenFlag) db.OpenServerADODB(false, 3, v, true, true);
    Notifica("ConString");
}

void BvDbGrid::Setsql(const std::string& v) {
    // The blank at the end keeps the statement apart from any text appended to it.
    sql_ = v + " ";
    Notifica("SQL");
}

void BvDbGrid::SetPrimaryKey(const std::string& v) { Pon(primaryKey_, v, "PrimaryKey"); }

// Marks entry `valor` of a two-entry menu with "» " and clears the other.
void BvDbGrid::MarcaMenu(QMenu* menu, int valor) {
    const auto acciones = menu->actions();
    // Unlike MarcaEntrada, which ignores a wrong number, this raises an error. It also leaves
    // storing the value and notifying to its callers.
    if (valor < 1 || valor > acciones.size())
        throw vb::Error(35600, "Index out of bounds");
    auto limpio = [](QString t) {
        t = t.trimmed();
        t.replace(QString::fromUtf8("» "), QString());
        return t;
    };
    QAction* elegida = acciones[valor - 1];
    QAction* otra = acciones[valor == 1 ? 1 : 0];
    // The old mark is stripped before the new one is added, so marking the same entry twice does
    // not double it.
    elegida->setText(QString::fromUtf8("» ") + limpio(elegida->text()));
    otra->setText(limpio(otra->text()));
}

void BvDbGrid::SetFind(int v) {
    find_ = v;
    MarcaMenu(MenuBuscar, v);
    Notifica("Find");
}

void BvDbGrid::SetOrder(int v) {
    order_ = v;
    MarcaMenu(MenuOrden, v);
    Notifica("Order");
}

void BvDbGrid::SetAlignCommandBar(long v) { Pon(alignCommandBar_, v, "AlignCommandBar"); }

void BvDbGrid::SetAlignFilterBar(long v) { Pon(alignFilterBar_, v, "AlignFilterBar"); }

void BvDbGrid::SetPageSize(long v) { Pon(pageSize_, v, "PageSize"); }

void BvDbGrid::SetPageSize(const std::string& valor) {
    const ado::Value v(Trim(valor));
    // Text that is not numeric is ignored and gives no notification.
    if (v.IsNumeric()) SetPageSize(static_cast<long>(v.ToInt()));
}

void BvDbGrid::SetAnchoColFijo(bool v) { Pon(anchoColFijo_, v, "AnchoColFijo"); }

void BvDbGrid::SetCamposSel(const std::string& v) { Pon(camposSel_, v, "CamposSel"); }

void BvDbGrid::SetCampos(const std::string& v) { Pon(campos_, v, "Campos"); }

void BvDbGrid::SetOrdinalSel(const std::string& v) { Pon(ordinalSel_, v, "OrdinalSel"); }

void BvDbGrid::SetColumnas(bool v) { Pon(columnas_, v, "Columnas"); }

void BvDbGrid::SetOcultarOrdenar(bool v) { Pon(ocultarOrdenar_, v, "OcultarOrdenar"); }

void BvDbGrid::SetOrderBy(const std::string& v) {
    orderBy_ = v;
    // ordenPedido_ tells whether a direction was asked for since the last OrderBy. This setter
    // clears it while SetOrdenSent and the sort images set it, so the order of the calls matters.
    ordenPedido_ = false;
    Notifica("OrderBy");
}

void BvDbGrid::SetOrdenSent(int v) {
    ordenSent_ = v;
    ordenPedido_ = true;
    Notifica("OrdenSent");
}

void BvDbGrid::SetFormatDate(int v) { Pon(formatDate_, v, "FormatDate"); }

// ---- Stored form ----

void BvDbGrid::InitProperties() {
    // Sets the fields directly, without notifying the host or marking the menus. Two values differ
    // from the fallbacks in ReadProperties: the page size is 4000 here and 5 there, and
    // AnchoColFijo is false here and true there.
    sql_.clear();
    primaryKey_ = "ID";
    find_ = 2;
    order_ = 1;
    alignCommandBar_ = 2;
    alignFilterBar_ = 1;
    pageSize_ = 4000;
    formatDate_ = 103;
    anchoColFijo_ = false;
    camposSel_.clear();
    campos_.clear();
    ordinalSel_.clear();
    columnas_ = false;
    ocultarOrdenar_ = false;
    orderBy_.clear();
    ordenSent_ = 0;
}

void BvDbGrid::ReadProperties(const PropertyBag& bag) {
    // Each helper supplies the value to use when the entry is absent. Find and Order go through
    // their setters so that the menus are marked too. OrderBy is read before OrdenSent because the
    // first clears ordenPedido_ and the second sets it.
    auto texto = [&](const char* n, const char* def) { return bag.ReadProperty(n, ado::Value(def)).ToString(); };
    auto entero = [&](const char* n, long def) { return static_cast<long>(bag.ReadProperty(n, ado::Value(static_cast<int64_t>(def))).ToInt()); };
    auto logico = [&](const char* n, bool def) { return bag.ReadProperty(n, ado::Value(def)).ToBool(); };
    // A stored entry that does not convert leaves the property as it was.
    vb::RunStepsResumeNext({
        [&] { sql_ = texto("SQL", ""); },
        [&] { primaryKey_ = texto("PrimaryKey", "ID"); },
        [&] { SetFind(static_cast<int>(entero("Find", 2))); },
        [&] { SetOrder(static_cast<int>(entero("Order", 1))); },
        [&] { alignCommandBar_ = entero("AlignCommandBar", 2); },
        [&] { alignFilterBar_ = entero("AlignFilterBar", 1); },
        [&] { pageSize_ = entero("PageSize", 5); },
        [&] { anchoColFijo_ = logico("AnchoColFijo", true); },
        [&] { camposSel_ = texto("CamposSel", ""); },
        [&] { campos_ = texto("Campos", ""); },
        [&] { ordinalSel_ = texto("OrdinalSel", ""); },
        [&] { SetColumnas(logico("Columnas", false)); },
        [&] { SetOcultarOrdenar(logico("OcultarOrdenar", false)); },
        [&] { SetOrderBy(texto("OrderBy", "")); },
        [&] { SetOrdenSent(static_cast<int>(entero("OrdenSent", 0))); },
        [&] { SetFormatDate(static_cast<int>(entero("FormatDate", 103))); },
    });
}

void BvDbGrid::WriteProperties(PropertyBag& bag) const {
    // Four entries, Find, Order and the two alignments, are written with a default. Those defaults
    // equal the fallbacks in ReadProperties and must be changed together with them.
    auto n = [](long v) { return ado::Value(static_cast<int64_t>(v)); };
    vb::RunStepsResumeNext({
        [&] { bag.WriteProperty("SQL", ado::Value(sql_)); },
        [&] { bag.WriteProperty("PrimaryKey", ado::Value(primaryKey_)); },
        [&] { bag.WriteProperty("Find", n(find_), n(2)); },
        [&] { bag.WriteProperty("Order", n(order_), n(1)); },
        [&] { bag.WriteProperty("AlignCommandBar", n(alignCommandBar_), n(2)); },
        [&] { bag.WriteProperty("AlignFilterBar", n(alignFilterBar_), n(1)); },
        [&] { bag.WriteProperty("PageSize", n(pageSize_)); },
        [&] { bag.WriteProperty("AnchoColFijo", ado::Value(anchoColFijo_)); },
        [&] { bag.WriteProperty("CamposSel", ado::Value(camposSel_)); },
        [&] { bag.WriteProperty("Campos", ado::Value(campos_)); },
        [&] { bag.WriteProperty("OrdinalSel", ado::Value(ordinalSel_)); },
        [&] { bag.WriteProperty("Columnas", ado::Value(columnas_)); },
        [&] { bag.WriteProperty("OcultarOrdenar", ado::Value(ocultarOrdenar_)); },
        [&] { bag.WriteProperty("OrderBy", ado::Value(orderBy_)); },
        [&] { bag.WriteProperty("OrdenSent", n(ordenSent_)); },
        [&] { bag.WriteProperty("FormatDate", n(formatDate_)); },
    });
}

// ---- LoadBvDBGrid and Inicializa ----

void BvDbGrid::LoadBvDBGrid() {
    if (cargando_) return;  // a load asked during a load is ignored
    // For a statement with a join or grouping, the column button and the sort controls are
    // switched off, overriding what the host had set.
    if (TieneJoinOGroupBy(sql_)) {
        columnas_ = false;
        ocultarOrdenar_ = true;
    }
    equivalencias_ = pagedgrid::Equias(sql_);
    // From here on EquiCampo can be used; it needs the list built from this statement in the line
    // above.
    equivalenciasArmadas_ = true;
    setEnabled(true);
    cmdColumnas->setVisible(columnas_);
    // Has to follow the change of the column button, because the room for the row count depends on
    // whether that button is hidden.
    AcomodaLeyendas();
    for (QWidget* w : std::initializer_list<QWidget*>{ImgOrdenN, ImgOrdenDesc, ImgOrdenAsc, Toolbar2})
        w->setVisible(!ocultarOrdenar_);
    sql_ += " ";
    tablaOrigen_ = pagedgrid::TablaOrigen(sql_);
    // Count, page, filter, date columns and sort column all belong to the previous statement and
    // are reset before anything is read for the new one.
    totalRegistros_ = 0;
    paginaActual_ = 1;
    ultimaPagina_ = 0;
    filtroGrilla_.clear();
    condicionWhere_.clear();
    columnasFecha_.clear();
    colOrden_ = 0;
    CargarCampos();
    cancelarCarga_ = false;
    if (!cmdColumnas->isHidden()) LeerCampos();
    ConfigurarFlexGridModern();
    CargarPaginas();
    // The filter was emptied above, so unless the load sets one this also clears the searches
    // listed in the status bar.
    MuestraFiltro();
}

void BvDbGrid::Inicializa() {
    // Empties and disables the grid without dropping its statement; LoadBvDBGrid is what enables
    // it again. Each step stands alone, so a failure in one does not keep the others from running.
    vb::RunStepsResumeNext({
        [&] { MSFlexGrid1->Clear(); },
        [&] { setEnabled(false); },
        [&] {
            txtEdit1->clear();
            txtEdit1->hide();
        },
        [&] { ordenSent_ = 3; },
        [&] { session::AplicarSkin(*this, true, -1); },
    });
}

std::string BvDbGrid::EquiCampo(const std::string& Campo, bool Equivalencia) const {
    // Before the first LoadBvDBGrid there is no list to look in, so the call fails with an error
    // and does not return the name untranslated.
    if (!equivalenciasArmadas_) throw vb::Error(9, "Subscript out of range");
    return pagedgrid::EquiCampo(equivalencias_, Campo, Equivalencia);
}

int BvDbGrid::IndexColGrid(const std::string& Titulo, const platform::ui::FlexGrid& Grid) const {
    const std::string t = Trim(Titulo);
    for (int i = 0; i < Grid.Cols(); ++i)
        if (platform::text::IEquals(Trim(Grid.TextMatrix(0, i)), t)) return i;
    // The column count, one past the last valid index, means that no title matched, so callers
    // must test for it before using the result. When titles repeat, the first one wins.
    return Grid.Cols();
}

}  // namespace controls::pagedgrid
