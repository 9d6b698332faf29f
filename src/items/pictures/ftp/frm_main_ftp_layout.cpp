// The FTP window's controls, placed as designed (twips, 15 to a pixel; places
// inside a frame are relative to it). So that every caption fits at the
// window's font, the option frames are wider and a little lower than designed,
// the labels of the user, password and proxy boxes wider (their boxes further
// right), and the two left buttons of each row wider (the middle ones further
// right); the window is tall enough to show the progress bar.
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

#include "items/pictures/ftp/frm_main_ftp.h"
#include "platform/ui/twips.h"

namespace items::ftp {
namespace {

using platform::ui::RectTwips;

// Creates the window's controls at fixed places given in twips. Control makes, names and places a
// widget under its parent, which then owns it; the helpers for labels, buttons and options add a
// caption and a fixed height. Disposicion calls them from top to bottom and stores the pointers in
// the window's public members. It has to run before the signals are connected and the boxes
// filled, as both use those pointers.
template <typename T>
T* Control(QWidget* padre, const char* nombre, double x, double y, double ancho, double alto) {
    auto* c = new T(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setGeometry(RectTwips(x, y, ancho, alto));
    return c;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho) {
    auto* l = Control<QLabel>(padre, nombre, x, y, ancho, 255);
    l->setText(QString::fromUtf8(texto));
    return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho) {
    auto* b = Control<QPushButton>(padre, nombre, x, y, ancho, 375);
    b->setText(QString::fromUtf8(texto));
    // In a QDialog, Return presses an auto-default button; with this off, Return in the folder box
    // is left to its own returnPressed handler.
    b->setAutoDefault(false);
    return b;
}

// Radio buttons with the same parent exclude each other, so the frame passed as padre decides the
// group: transfer type and connection mode stay independent.
QRadioButton* Opcion(QWidget* padre, const char* nombre, const char* texto, double y, double ancho) {
    auto* o = Control<QRadioButton>(padre, nombre, 240, y, ancho, 255);
    o->setText(QString::fromUtf8(texto));
    return o;
}

}  // namespace

void frmMainFTP::Disposicion() {
    setObjectName(QStringLiteral("frmMainFTP"));
    setWindowTitle(QStringLiteral("No Conectado"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button asked for here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 8895 by 7335 twips are 593 by 489 pixels. The bar ends at 6840 + 375 = 7215, which leaves
    // 120 twips below it.
    setFixedSize(RectTwips(0, 0, 8895, 7335).size());
    move(RectTwips(2400, 480, 0, 0).topLeft());

    FraC = Control<QGroupBox>(this, "FraC", 120, 0, 8655, 2655);
    FraC->setTitle(QStringLiteral("Propiedades de Conexion"));
    Etiqueta(FraC, "lblServer", "Server:", 120, 360, 975);
    txtServer = Control<QLineEdit>(FraC, "txtServer", 1200, 360, 2295, 285);
    Etiqueta(FraC, "lblUser", "Usuario:", 3720, 360, 945);
    txtUser = Control<QLineEdit>(FraC, "txtUser", 4680, 360, 1815, 285);
    Etiqueta(FraC, "lblPassword", "Password:", 3720, 720, 945);
    txtPassword = Control<QLineEdit>(FraC, "txtPassword", 4680, 720, 1815, 285);
    txtPassword->setEchoMode(QLineEdit::Password);

    // A child of FraC, so its place counts from that frame. It ends at 1060 + 760 = 1820, just
    // above the next frame at 1860, which ends at 2620 inside FraC's 2655.
    FraModo = Control<QGroupBox>(FraC, "FraModo", 120, 1060, 3975, 760);
    FraModo->setTitle(QStringLiteral("Modo de Transferecia de archivos"));
    optBin = Opcion(FraModo, "optBin", "Transferencia de archivos binarios", 220, 3675);
    optAscii = Opcion(FraModo, "optAscii", "Transferencia de archivos ASCII", 470, 3675);
    // Checked before Eventos connects anything, so no handler runs; Form_Load sets the client's
    // type itself.
    optBin->setChecked(true);

    FraConexion = Control<QGroupBox>(FraC, "FraConexion", 120, 1860, 3975, 760);
    FraConexion->setTitle(QStringLiteral("Modo de conexion"));
    optActive = Opcion(FraConexion, "optActive", "Conexion Activa", 220, 3675);
    optPassive = Opcion(FraConexion, "optPassive", "Conexion Pasiva", 470, 3675);

    Etiqueta(FraC, "lblProxy", "Proxy:", 4320, 1680, 945);
    TxtProxy = Control<QLineEdit>(FraC, "TxtProxy", 5280, 1680, 1695, 285);
    TxtProxy->setEchoMode(QLineEdit::Password);
    Etiqueta(FraC, "lblProxyPass", "Password:", 4320, 2040, 945);
    TxtProxyPass = Control<QLineEdit>(FraC, "TxtProxyPass", 5280, 2040, 1695, 285);
    TxtProxyPass->setEchoMode(QLineEdit::Password);

    cmdConnect = Boton(FraC, "cmdConnect", "&Conectar", 7080, 960, 1455);
    cmdDisconnect = Boton(FraC, "cmdDisconnect", "&Desconectar", 7080, 1440, 1455);

    TxtDir = Control<QLineEdit>(this, "TxtDir", 120, 2760, 8655, 285);
    lv = Control<QTreeWidget>(this, "lv", 120, 3060, 8655, 2715);
    lv->setRootIsDecorated(false);
    // A click in any column selects the whole row, and only one row at a time, which is why
    // Seleccionada can take the first selected item.
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    // The order of these four titles is the column order RefrescarLista fills by index, 0 to 3;
    // change both together.
    lv->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Accessed"),
                         QStringLiteral("Attributes")});
    // The three widths take 6600 of the list's 8655 twips; the last column gets the rest.
    lv->setColumnWidth(0, platform::ui::TwipsToPixels(2850));
    lv->setColumnWidth(1, platform::ui::TwipsToPixels(1650));
    lv->setColumnWidth(2, platform::ui::TwipsToPixels(2100));

    // Both button rows use the same three columns. The first ends at 120 + 2655 = 2775 and the
    // second starts at 2880, so a wider left button means moving the middle ones too.
    cmdDownload = Boton(this, "cmdDownload", "Bajar Archivo del Servidor", 120, 5880, 2655);
    cmdDelete = Boton(this, "cmdDelete", "Eliminar Item", 2880, 5880, 1935);
    cmdRefresh = Boton(this, "cmdRefresh", "Refrescar Lista", 6600, 5880, 2175);
    cmdUpload = Boton(this, "cmdUpload", "Subir Archivo al Server", 120, 6360, 2655);
    cmdRename = Boton(this, "cmdRename", "Renombrar Archivo", 2880, 6360, 1935);
    cmdCreateDir = Boton(this, "cmdCreateDir", "Crear un Directorio", 6600, 6360, 2175);

    pb = Control<QProgressBar>(this, "pb", 120, 6840, 8655, 375);
    pb->setTextVisible(false);
    // Hidden until Transfiere shows it for the length of a transfer command.
    pb->hide();
}

}  // namespace items::ftp
