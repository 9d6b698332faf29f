// frmArtTalles: the controls at their design places, the routing of Qt's
// events to the window's handlers, the keys the window sees first and the
// closing.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "items/variants/frm_art_talles.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "platform/suite/util_general.h"

namespace items::variantes {

namespace ui = platform::ui;

namespace {

constexpr int kEsc = 27;
constexpr int kF5 = 116;

// Positions and sizes in this layout are written in twips, 1440 to the inch. At 96 dots per inch a
// pixel is 15 twips, so the window of 12720 by 8760 measures 848 by 584 pixels.
int Px(double twips) { return ui::TwipsToPixels(twips); }
void Coloca(QWidget* w, double x, double y, double ancho, double alto) {
    w->setGeometry(Px(x), Px(y), Px(ancho), Px(alto));
}

// Builds a control inside its parent, which then owns and deletes it. The object name is more than
// a label: ConectaBotones adds "_Click" to it to name the routine in error dialogs.
template <class T>
T* Control(QWidget* padre, const char* nombre, double x, double y, double ancho, double alto) {
    auto* c = new T(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    Coloca(c, x, y, ancho, alto);
    return c;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho,
                 double alto = 255) {
    auto* l = Control<QLabel>(padre, nombre, x, y, ancho, alto);
    l->setText(QString::fromUtf8(texto));
    return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho,
                   double alto = 375) {
    auto* b = Control<QPushButton>(padre, nombre, x, y, ancho, alto);
    b->setText(QString::fromUtf8(texto));
    // In a dialog Qt lets Return press an auto-default button. Turning that off leaves Return to
    // the key handlers of the text boxes and lists.
    b->setAutoDefault(false);
    return b;
}

// A list whose entries run down and then wrap into further columns, laid out again when its size
// changes. The ticks themselves belong to the items, not to the list.
QListWidget* ListaTildes(QWidget* padre, const char* nombre, double x, double y, double ancho, double alto) {
    auto* l = Control<QListWidget>(padre, nombre, x, y, ancho, alto);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    return l;
}

// A hint on its pale yellow panel.
QLabel* Ayuda(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho, double alto) {
    auto* l = Etiqueta(padre, nombre, texto, x, y, ancho, alto);
    l->setWordWrap(true);
    l->setMargin(Px(60));
    l->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(255, 255, 192); color: black; }"));
    return l;
}

QLabel* Titulo(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho) {
    auto* l = Etiqueta(padre, nombre, texto, x, y, ancho, 300);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

long NumeroDeColor(const QColor& color) { return ui::ColorRGB(color.red(), color.green(), color.blue()); }

// The dialog is made on first use and kept through the caller's pointer, so later calls reuse it.
// The pointer must start as null; dueno owns the dialog.
long EligeColor(QWidget* dueno, QColorDialog*& dialogo) {
    if (!dialogo) {
        dialogo = new QColorDialog(dueno);
        dialogo->setObjectName(QStringLiteral("cdlColor"));
        dialogo->setOption(QColorDialog::DontUseNativeDialog);
    }
    ui::ShowModal(*dialogo, "cdlColor");
    return NumeroDeColor(dialogo->currentColor());
}

void PintaColor(QLineEdit* caja, long color) {
    caja->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(ui::ColorDeVB(color).name()));
}

// The box shows the colour twice, as its background and as the decimal number in its text, and the
// same number is returned to the caller.
long EligeColorEnCaja(QWidget* dueno, QColorDialog*& dialogo, QLineEdit* caja) {
    const long color = EligeColor(dueno, dialogo);
    PintaColor(caja, color);
    caja->setText(QString::number(color));
    return color;
}

// Runs a handler's body as one step, and on an error lets the general error dialog decide how to
// resume. The body has finished when Evento returns: callers capture locals by reference, and
// eventFilter reads keyCode back right after the call. The routine's name must stay valid until
// then.
void Evento(const char* rutina, const std::function<void()>& cuerpo) {
    vb::RunSteps({cuerpo}, [rutina](const vb::ErrObject& e) -> vb::Resume {
        return platform::suite::gUtilGeneral().DialogoError(e, {}, rutina);
    });
}

FrmArtTalles::FrmArtTalles(QWidget* parent) : FormularioBase(parent) {
    setObjectName(QStringLiteral("frmArtTalles"));
    setWindowTitle(QStringLiteral("Talles | Sexo | Color"));
    // A fixed dialog without minimise and maximise, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // The controls have to exist before Conecta uses them. Connecting last also means that
    // choosing the first tab during the layout does not run SSTab1_Click.
    Disposicion();
    Conecta();
}

FrmArtTalles::~FrmArtTalles() = default;

void FrmArtTalles::Disposicion() {
    setFixedSize(Px(12720), Px(8760));

    SSTab1 = Control<QTabWidget>(this, "SSTab1", 120, 120, 12480, 6540);
    const char* pestanas[] = {"SEXO", "TALLE", "COLOR", "CODIGO", "STOCK"};
    QWidget* paginas[5];
    for (int i = 0; i < 5; ++i) {
        // Made without a parent because addTab hands the page over to the tab widget, which owns
        // it from then on.
        paginas[i] = new QWidget();
        paginas[i]->setObjectName(QStringLiteral("SSTab1_%1").arg(i));
        SSTab1->addTab(paginas[i], QString::fromLatin1(pestanas[i]));
    }
    PaginaSexo(paginas[0]);
    PaginaTalles(paginas[1]);
    PaginaColores(paginas[2]);
    PaginaArticulos(paginas[3]);
    MSFlexGrid2 = Control<ui::FlexGrid>(paginas[4], "MSFlexGrid2", 120, 120, 12120, 5880);
    // The window opens on the variants.
    SSTab1->setCurrentIndex(3);
    // Must agree with the tab just chosen, since the first tab change passes this value to
    // SSTab1_Click as the tab being left.
    solapaPrevia_ = 3;

    // The step buttons belong to the layout; the tabs alone move between steps.
    cmdVolver = Boton(this, "cmdVolver", "< Anterior", 6600, 6780, 1500);
    cmdContinuar = Boton(this, "cmdContinuar", "Siguiente >", 8220, 6780, 1500);
    cmdGenerar = Boton(this, "cmdGenerar", "&Generar", 9840, 6780, 1500);
    for (QPushButton* b : {cmdVolver, cmdContinuar, cmdGenerar}) b->hide();

    lblmensaje = Etiqueta(this, "lblmensaje", "...", 120, 6720, 8000, 285);
    lblmensaje->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 160); }"));
    lblmensaje->hide();

    frmInfo = Control<QGroupBox>(this, "frmInfo", 120, 7020, 9360, 1620);
    frmInfo->setTitle(QStringLiteral("Datos Articulo Padre"));
    lblIdarticulo = Etiqueta(frmInfo, "lblIdarticulo", "", 120, 300, 3000, 285);
    lblDetalle = Etiqueta(frmInfo, "lblDetalle", "", 3240, 300, 5980, 285);
    lblDetalle->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 0, 255); }"));
    cmdCambiarArt = Boton(frmInfo, "cmdCambiarArt", "Buscar Articulo", 120, 720, 2160, 420);
    cmdCrearArt = Boton(frmInfo, "cmdCrearArt", "Crear Articulo Padre", 2400, 720, 2400, 420);
    chkMostrarWeb = Control<QCheckBox>(frmInfo, "chkMostrarWeb", 5040, 780, 3000, 300);
    chkMostrarWeb->setText(QStringLiteral("Mostrar en tienda web"));
    frmInfo->hide();

    fraCrearArt = Control<QGroupBox>(this, "fraCrearArt", 2400, 1800, 7800, 3000);
    fraCrearArt->setTitle(QStringLiteral("Crear Articulo Padre"));
    fraCrearArt->hide();
    // This size holds only until DisposicionPadre, called at the end, gives the frame its final
    // place and fills it.
    frmConsultar = Control<QGroupBox>(this, "frmConsultar", 5640, 480, 6840, 5940);
    frmConsultar->setTitle(QStringLiteral("Consultar "));
    frmConsultar->hide();

    cmdExcel = Boton(this, "cmdExcel", "Exportar Excel", 9600, 7200, 1500, 420);
    cmdExcel->hide();
    cmdSalir = Boton(this, "cmdSalir", "&Salir", 11160, 7200, 1440, 420);
    CmdVelmoro = Boton(this, "CmdVelmoro", ".", 12360, 8400, 240, 240);
    CmdVelmoro->hide();
    // Comes last because it puts controls into frmConsultar and fraCrearArt and moves CmdVelmoro,
    // which are created above.
    DisposicionPadre();
}

void FrmArtTalles::PaginaSexo(QWidget* p) {
    Label6 = Titulo(p, "Label6", "SEXO", 240, 180, 4800);
    // An entry of this list carries two values: the text shown and, under Qt::UserRole, the sex's
    // key. Generation and the grid's sex column work with the key, so code that fills the list has
    // to set both.
    LstSexo = ListaTildes(p, "LstSexo", 240, 540, 5400, 5280);
    Label7 = Ayuda(p, "Label7", "Tilde los sexos deseados y presione siguiente.", 5880, 540, 6120, 840);
}

void FrmArtTalles::PaginaTalles(QWidget* p) {
    Label2 = Titulo(p, "Label2", "TALLE", 240, 180, 4800);
    lstTalles = ListaTildes(p, "lstTalles", 240, 540, 5400, 5280);
    Label8 = Ayuda(p, "Label8", "Tilde los talles deseados y presione siguiente.", 5880, 540, 6120, 840);
    lblNombreTalle = Etiqueta(p, "lblNombreTalle", "Nombre", 5880, 1680, 900);
    txtNombreTalle = Control<QLineEdit>(p, "txtNombreTalle", 6840, 1620, 3360, 315);
    lblCodTalle = Etiqueta(p, "lblCodTalle", ".", 10320, 1680, 1560);
    CmdNuevo = Boton(p, "CmdNuevo", "&Nuevo", 6840, 2160, 1080);
    cmdNuevoTalle = Boton(p, "cmdNuevoTalle", "&Grabar ", 8040, 2160, 1080);
    cmdEliminarTalle = Boton(p, "cmdEliminarTalle", "Borrar", 9240, 2160, 1080);
    lblEstadoTalle = Etiqueta(p, "lblEstadoTalle", "", 5880, 2760, 6120);
}

void FrmArtTalles::PaginaColores(QWidget* p) {
    lblColores = Titulo(p, "lblColores", "COLORES", 240, 180, 2400);
    lblVista = Etiqueta(p, "lblVista", "Vista :", 3120, 210, 660);
    cmbVista = Control<QComboBox>(p, "cmbVista", 3840, 150, 1800, 315);
    lstColores = ListaTildes(p, "lstColores", 240, 540, 5400, 5280);
    lblHintColores = Ayuda(p, "lblHintColores", "Tilde los colores deseados y presione generar.", 5880, 540, 6120, 840);
    lblNombreColor = Etiqueta(p, "lblNombreColor", "Nombre", 5880, 1680, 900);
    txtNombre = Control<QLineEdit>(p, "txtNombre", 6840, 1620, 3360, 315);
    lblCodColor = Etiqueta(p, "lblCodColor", ".", 10320, 1680, 1560);
    lblColor = Etiqueta(p, "lblColor", "Color", 5880, 2100, 900);
    txtColor = Control<QLineEdit>(p, "txtColor", 6840, 2040, 2160, 315);
    // Read-only because the colour is picked in the dialog and not typed, which keeps the box from
    // holding text that is not a colour number.
    txtColor->setReadOnly(true);
    cmdSelColor = Boton(p, "cmdSelColor", "...", 9060, 2040, 480, 315);
    CmdNuevocol = Boton(p, "CmdNuevocol", "&Nuevo", 6840, 2580, 1080);
    cmdNuevoColor = Boton(p, "cmdNuevoColor", "G&rabar", 8040, 2580, 1080);
    cmdEliminarColor = Boton(p, "cmdEliminarColor", "Eliminar", 9240, 2580, 1080);
    lblEstadoColores = Etiqueta(p, "lblEstadoColores", "", 5880, 3180, 6120);
    // Paints txtColor, so it can run only after that box has been created.
    PonColorElegido(ui::vbWhite);
}

void FrmArtTalles::PaginaArticulos(QWidget* p) {
    lblArticulos = Titulo(p, "lblArticulos", "Articulos ", 240, 120, 3000);
    MSFlexGrid1 = Control<ui::FlexGrid>(p, "MSFlexGrid1", 120, 480, 12120, 4980);
    // Codes in their fixed width end in blanks: a cell is cut, not marked as cut.
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    // The grid's cell editor, created at the corner and kept hidden until a cell is edited. While
    // it is showing, consultarCelda takes its text instead of the cell's.
    txtEdit = Control<QLineEdit>(p, "txtEdit", 0, 0, 1200, 285);
    txtEdit->setFrame(false);
    txtEdit->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 208); border: none; }"));
    txtEdit->hide();
    cmdGrabarArticulos = Boton(p, "cmdGrabarArticulos", "Grabar", 120, 5580, 1560, 420);
    cmdBuscarart = Boton(p, "cmdBuscarart", "Mostrar Articulos similares", 1800, 5580, 3000, 420);
    cmdBuscarart->hide();
}

void FrmArtTalles::PonColorElegido(long color) {
    // The number is kept in a field next to the paint, so the chosen colour can be read without
    // taking it out of the style sheet.
    colorTxtColor_ = color;
    PintaColor(txtColor, color);
}

void FrmArtTalles::Conecta() {
    // Has to run before the window installs its own filter on the controls below. Qt calls the
    // filter installed last first, so this order gives Form_KeyDown a key before TeclasPadre sees
    // it.
    ConectaPadre();
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int indice) {
        // The signal tells only the new tab, so the old one is taken from the field. The field is
        // updated before the handler runs, so a tab change made inside the handler also gets the
        // right previous tab. Going from 3 to 1 calls SSTab1_Click(3) with the field already at 1.
        const int previa = solapaPrevia_;
        solapaPrevia_ = indice;
        Evento("SSTab1_Click", [&] { SSTab1_Click(previa); });
    });
    // The activated signal comes from a choice made by the user, even of the entry already shown,
    // and not from code that fills or sets the combo.
    connect(cmbVista, qOverload<int>(&QComboBox::activated), this,
            [this](int) { Evento("cmbVista_Click", [&] { cmbVista_Click(); }); });
    connect(LstSexo, &QListWidget::itemClicked, this, [this] { LstSexo_Click(); });
    // A tick given or taken by the user, with the mouse on its box or with
    // the space bar, is a change of the lists as a click is.
    for (QListWidget* lista : {LstSexo, lstTalles, lstColores})
        connect(lista, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            // The signal also fires when an item's text or data changes, or when code sets a tick,
            // so TildeCambiada decides whether it counts as an unsaved change.
            if (TildeCambiada(item)) hayCambios_ = true;
        });
    connect(lstTalles, &QListWidget::itemClicked, this,
            [this] { Evento("lstTalles_Click", [&] { lstTalles_Click(); }); });
    connect(lstColores, &QListWidget::itemClicked, this,
            [this] { Evento("lstColores_Click", [&] { lstColores_Click(); }); });
    ConectaBotones({
        {cmdSalir, &FrmArtTalles::cmdSalir_Click},
        {cmdGrabarArticulos, &FrmArtTalles::cmdGrabarArticulos_Click},
        {cmdVolver, &FrmArtTalles::cmdVolver_Click},
        {cmdContinuar, &FrmArtTalles::cmdContinuar_Click},
        {cmdGenerar, &FrmArtTalles::cmdGenerar_Click},
        {CmdNuevo, &FrmArtTalles::CmdNuevo_Click},
        {CmdNuevocol, &FrmArtTalles::CmdNuevocol_Click},
        {cmdNuevoTalle, &FrmArtTalles::cmdNuevoTalle_Click},
        {cmdNuevoColor, &FrmArtTalles::cmdNuevoColor_Click},
        {cmdSelColor, &FrmArtTalles::cmdSelColor_Click},
        {cmdEliminarTalle, &FrmArtTalles::cmdEliminarTalle_Click},
        {cmdEliminarColor, &FrmArtTalles::cmdEliminarColor_Click},
    });
    connect(chkMostrarWeb, &QCheckBox::clicked, this,
            [this] { Evento("chkMostrarWeb_Click", [&] { chkMostrarWeb_Click(); }); });
    // Key preview: every control's keys reach the window first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    ConectaGrilla();
}

bool FrmArtTalles::eventFilter(QObject* objeto, QEvent* evento) {
    // Looks only at key presses on widgets inside this window. Other events go straight to the
    // base class.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && isAncestorOf(static_cast<QWidget*>(objeto))) {
        auto* k = static_cast<QKeyEvent*>(evento);
        int keyCode = ui::KeyCodeOf(*k);
        // A zero code means the key has no number that the handlers know, so it passes on
        // untouched.
        if (keyCode != 0) {
            Evento("Form_KeyDown", [&] { Form_KeyDown(keyCode, ui::ShiftOf(*k)); });
            // A handler sets the code to 0 to say it has used the key. Returning true then stops
            // the key before the control, or the filter behind this one, receives it.
            if (keyCode == 0) return true;
        }
    }
    return FormularioBase::eventFilter(objeto, evento);
}

void FrmArtTalles::keyPressEvent(QKeyEvent* evento) {
    // Esc does not close the window: "&Salir" and the close box do.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    FormularioBase::keyPressEvent(evento);
}

void FrmArtTalles::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == kEsc) {
        // The Esc code is left as it is, so the key goes on to the box or list that has the focus.
        // Their own handlers then reset tipoConsulta_ and give the focus back to the grid.
        if (frmConsultar->isVisible()) frmConsultar->hide();
        return;
    }
    if (KeyCode == kF5) {
        // On the grid or its editor: the cell's consult; elsewhere, in
        // procedence mode, another parent.
        QWidget* activo = focusWidget();
        // Cleared before the work starts, so F5 counts as used even if the consult or the parent
        // search ends in an error.
        KeyCode = 0;
        if (activo == MSFlexGrid1 || activo == txtEdit) consultarCelda();
        else if (usaProcedencia()) cmdCambiarArt_Click();
    }
}

void FrmArtTalles::cmdSalir_Click() {
    if (hayCambios_ && ui::MsgBox("Esta seguro que desea salir sin grabar?", ui::vbYesNo + ui::vbInformation,
                                  "Aviso al operador") == ui::vbNo)
        return;
    // Tells closeEvent that the question has already been asked. Without it the user would have to
    // confirm twice, once here and once when close() raises the event.
    saliendo_ = true;
    close();
    saliendo_ = false;
}

void FrmArtTalles::closeEvent(QCloseEvent* evento) {
    // The close box asks as "&Salir" does while the grid holds unsaved changes.
    if (!saliendo_ && hayCambios_) {
        // Starts as Yes so that an error in showing the question does not trap the user: unless
        // RethrowIfUnwind throws it again, the window goes on to close.
        int respuesta = ui::vbYes;
        try {
            respuesta = ui::MsgBox("Esta seguro que desea salir sin grabar?", ui::vbYesNo + ui::vbInformation,
                                   "Aviso al operador");
        } catch (...) {
            vb::RethrowIfUnwind();
        }
        if (respuesta == ui::vbNo) {
            // Ignoring the event is what keeps the window open after a No.
            evento->ignore();
            return;
        }
    }
    FormularioBase::closeEvent(evento);
}

}  // namespace items::variantes
