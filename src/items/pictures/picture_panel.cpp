// The picture panel: its controls and layout, showing a picture, and the
// buttons that choose, paste, view, remove, copy and upload it.
#include "items/pictures/picture_panel.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

#include "items/pictures/article_pictures.h"
#include "items/pictures/assign_pictures.h"
#include "items/pictures/picture_box.h"
#include "items/pictures/picture_viewer.h"
#include "items/pictures/web_upload.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/file_helpers.h"

namespace items::imagenes {

using platform::text::Trim;
namespace ui = platform::ui;

namespace {

// The message line before any download.
const char* const kMensajeInicial = "Imagen";

// With autoDefault off, pressing Enter in a dialog does not trigger one of these buttons by
// accident.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

PanelImagen::PanelImagen(VariantePanel Variante, AnfitrionPanelImagen& Anfitrion, QWidget* parent)
    : QWidget(parent), variante_(Variante), anfitrion_(Anfitrion) {
    Construye();
}

PanelImagen::~PanelImagen() {
    // The box's leaving while the panel goes away is no user's leaving.
    txtCodigoBarra->removeEventFilter(this);
}

// The controls must exist before the other two steps, which use their pointers to fill the layouts
// and make the connections.
void PanelImagen::Construye() {
    const bool estandar = variante_ == VariantePanel::Estandar;
    setObjectName("PanelImagen");
    CreaControles(estandar);
    Ubica(estandar);
    Conecta();
}

// Both variants get the same set of controls and differ in captions and in whether the message
// line shows. Layout, connections and handlers can therefore use each pointer without asking for
// the variant.
void PanelImagen::CreaControles(bool estandar) {
    LblMensaje = new QLabel(kMensajeInicial, this);
    LblMensaje->setObjectName("LblMensaje");
    LblMensaje->setWordWrap(true);
    LblMensaje->setVisible(estandar);
    PicLogo = new CajaImagen(this);
    PicLogo->setObjectName("PicLogo");
    PicLogo->setMinimumSize(60, 60);
    PicLogo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // This label stays hidden; AsignarFoto uses its tooltip to hold the path of the picture shown,
    // or a note that the file does not exist.
    imglogo = new QLabel(this);
    imglogo->setObjectName("imglogo");
    imglogo->hide();

    CmdPegar = Boton(this, "CmdPegar", "PEGAR");
    CmdBuscar = Boton(this, "CmdBuscar", estandar ? "Buscar" : "Especificar Ubicación");
    CmdAbrir = Boton(this, "CmdAbrir", "Abrir");
    CmdAbrir->setToolTip("Abrir URL");
    cmdQuitar = Boton(this, "cmdQuitar", estandar ? "Borrar" : "Quitar");
    cmdCopiarImagen = Boton(this, "cmdCopiarImagen", "Copiar a otros articulos");
    CmdGoogle = Boton(this, "CmdGoogle", "Buscar en Google");
    cmdDescargar = Boton(this, "cmdDescargar", "Descargar");
    CmdSubirWeb = Boton(this, "CmdSubirWeb", "Subir Carrito");
    CmdImagenes = Boton(this, "CmdImagenes", "Ver Imagenes");
    CmdImagenes->setToolTip("Consultar imagenes");
    CmdImagenes->setIcon(CmdImagenes->style()->standardIcon(QStyle::SP_FileDialogContentsView));

    lblCodigoBarra = new QLabel("Para descargar una imagen debe tener el codigo de barra", this);
    lblCodigoBarra->setObjectName("lblCodigoBarra");
    lblCodigoBarra->setWordWrap(true);
    txtCodigoBarra = new QLineEdit(this);
    txtCodigoBarra->setObjectName("txtCodigoBarra");
    txtCodigoBarra->setProperty("DataField", "CodigoBarra");
    txtCodigoBarra->setMaxLength(25);
    // Enter and leaving the box are caught in eventFilter, which spares a QLineEdit subclass.
    txtCodigoBarra->installEventFilter(this);
}

void PanelImagen::Ubica(bool estandar) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // Standard: PEGAR; Buscar, Abrir; Buscar en Google; Borrar; Descargar,
    // Subir Carrito; Ver Imagenes; the copy button apart, under the picture.
    // Retail: PEGAR; Especificar Ubicacion; Abrir, Quitar; Copiar a otros
    // articulos; Buscar en Google; Descargar, Subir Carrito; Ver Imagenes.
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    int fila = 0;
    // Fills a whole row across both columns and moves on to the next.
    const auto solo = [&](QWidget* w) { g->addWidget(w, fila++, 0, 1, 2); };
    // Both buttons share one row, so the row number advances only with the second. In the standard
    // variant PEGAR takes row 0, Buscar and Abrir row 1, and Buscar en Google row 2.
    const auto par = [&](QWidget* a, QWidget* b) {
        g->addWidget(a, fila, 0);
        g->addWidget(b, fila++, 1);
    };
    v->addWidget(LblMensaje);
    // The stretch of 1 gives the picture the spare height when the panel grows.
    v->addWidget(PicLogo, 1);
    if (estandar) {
        v->addWidget(cmdCopiarImagen);
        v->addSpacing(4);
        solo(CmdPegar);
        par(CmdBuscar, CmdAbrir);
        solo(CmdGoogle);
        solo(cmdQuitar);
    } else {
        solo(CmdPegar);
        solo(CmdBuscar);
        par(CmdAbrir, cmdQuitar);
        solo(cmdCopiarImagen);
        solo(CmdGoogle);
    }
    par(cmdDescargar, CmdSubirWeb);
    solo(CmdImagenes);
    // The right-hand column holds the longer captions (Subir Carrito).
    g->setColumnStretch(0, 1);
    // The columns share the width as one third and two thirds.
    g->setColumnStretch(1, 2);
    v->addLayout(g);
    v->addWidget(lblCodigoBarra);
    v->addWidget(txtCodigoBarra);
}

// Passing the panel as context object ends these connections when it is destroyed, so no lambda
// runs on a dead panel.
void PanelImagen::Conecta() {
    connect(CmdPegar, &QPushButton::clicked, this, [this] { CmdPegar_Click(); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(CmdAbrir, &QPushButton::clicked, this, [this] { CmdAbrir_Click(); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { cmdQuitar_Click(); });
    connect(cmdCopiarImagen, &QPushButton::clicked, this, [this] { cmdCopiarImagen_Click(); });
    connect(CmdGoogle, &QPushButton::clicked, this, [this] { CmdGoogle_Click(); });
    connect(cmdDescargar, &QPushButton::clicked, this, [this] { cmdDescargar_Click(); });
    connect(CmdSubirWeb, &QPushButton::clicked, this, [this] {
        // Run by itself, an unexpected error ends the upload without a message.
        vb::ResumeNext([&] { CmdSubirWeb_Click(); });
    });
    connect(CmdImagenes, &QPushButton::clicked, this, [this] { CmdImagenes_Click(); });
    connect(PicLogo, &CajaImagen::DobleClic, this, [this] { imglogo_DblClick(); });
    // The box gets its size when the window is laid out: the held picture is
    // fitted again.
    connect(PicLogo, &CajaImagen::Redimensionada, this, [this] {
        if (HayImagen()) Muestra();
    });
}

// Read from the host on each call instead of being kept, so it follows whatever article the host
// holds at that moment.
std::string PanelImagen::Codigo() const { return Trim(anfitrion_.TextoColumna("IdArticulo")); }

std::string PanelImagen::CarpetaPanel() const { return CarpetaEnDisco(anfitrion_.CarpetaImagenes()); }

// Holds the picture without drawing it. Callers follow with Muestra, and the held copy is what
// gets fitted again when the box changes size.
void PanelImagen::Retiene(const QImage& imagen) { imagen_ = imagen; }

// With no picture held this changes nothing, because Escalar_Imagen returns before clearing the
// box.
void PanelImagen::Muestra() { Escalar_Imagen(imagen_, *PicLogo); }

void PanelImagen::LimpiaImagen() {
    imagen_ = QImage();
    PicLogo->Cls();
    OlvidaMensaje();
}

void PanelImagen::OlvidaMensaje() { LblMensaje->setText(kMensajeInicial); }

// ---- Show a picture ----

void PanelImagen::AsignarFoto(const std::string& Imagen) {
    // A path that cannot be opened is not treated as an error: the tooltip says so, the retail
    // variant empties the box and the standard one leaves the previous picture. A file that opens
    // but cannot be read as a picture raises error 481, which ends in the message box below.
    const bool estandar = variante_ == VariantePanel::Estandar;
    try {
        if (session::PuedeAbrirArchivo(RutaEnDisco(Imagen))) {
            const QImage leida = LeeArchivoImagen(Imagen);
            if (leida.isNull()) throw vb::Error(481, "Imagen no válida: " + Imagen);
            Retiene(leida);
            if (estandar) imglogo->setToolTip(QString::fromStdString(Imagen));
            Muestra();
            if (!estandar) imglogo->setToolTip(QString::fromStdString(Imagen));
        } else {
            imglogo->setToolTip("No existe el archivo...");
            if (!estandar) LimpiaImagen();
        }
        if (estandar) imglogo->update();
    } catch (...) {
        // Called before the error is read, so whatever it rethrows leaves this method without a
        // message box.
        vb::RethrowIfUnwind();
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        ui::MsgBox(e.Description, ui::vbCritical, "Aviso al operador!!!");
        // After an error no picture is held, so a later resize has nothing to fit again.
        imagen_ = QImage();
    }
}

// ---- Choose, remove, paste, view, copy, upload ----

void PanelImagen::CmdBuscar_Click() {
    try {
        // The dialog is created on the first search and reused afterwards; filter and title are
        // set again each time.
        if (!dialogo_) dialogo_ = std::make_unique<platform::suite::DialogoArchivos>();
        dialogo_->FiltroArchivos = variante_ == VariantePanel::Estandar
                                       ? "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Jpeg;*.Gif;*.ico"
                                       : "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico";
        dialogo_->TituloDialogo = "Buscar Archivos";
        dialogo_->MostrarAbrir();
        const std::string nombre = dialogo_->NombreArchivo;
        // An empty name means nothing was chosen, and the record is left untouched.
        if (nombre.empty()) return;
        // The path goes to the host before the upload step, because CmdSubirWeb_Click takes its
        // source from RutaImagen and not from the picture held here.
        anfitrion_.PonTextoColumna("RutaImagen", Trim(nombre));
        AsignarFoto(nombre);
        anfitrion_.MarcaImagenModificada();
        CmdSubirWeb_Click();
    } catch (...) {
        vb::RethrowIfUnwind();  // any other error ends the choice silently
    }
}

void PanelImagen::cmdQuitar_Click() {
    // The stored files go with the save (which removes the pictures of an
    // article saved without a path), so a cancelled edit keeps them.
    imagen_ = QImage();
    // The retail variant blanks the box at once; in the standard one the painted picture stays on
    // the surface although it is no longer held.
    if (variante_ == VariantePanel::Minorista) PicLogo->Cls();
    anfitrion_.PonTextoColumna("RutaImagen", "");
}

void PanelImagen::CmdPegar_Click() {
    std::string archivo;
    // The steps run in order and share archivo by reference. An error in one of them goes to
    // DialogoError, and its answer decides how the run continues. Each action is a step of its own
    // so that it can be resumed separately.
    vb::RunSteps(
        {
            [&] { anfitrion_.MarcaImagenModificada(); },
            [&] { Retiene(QGuiApplication::clipboard()->image()); },
            [&] { archivo = CarpetaPanel() + "TMP_" + NormalizaNombreImagen(Codigo()) + ".jpg"; },
            [&] {
                // Tested before the folder is ensured, so an empty clipboard creates neither a
                // folder nor a file.
                if (imagen_.isNull()) throw vb::Error(380, "No hay una imagen en el portapapeles");
                AseguraCarpeta(anfitrion_.CarpetaImagenes());
                if (!GuardaBmp(imagen_, archivo))
                    throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + archivo);
            },
            [&] { anfitrion_.PonTextoColumna("RutaImagen", archivo); },
            [&] {
                // The picture is read back from the file, so what is held and shown is what was
                // really stored and not the clipboard's copy.
                const QImage leida = LeeArchivoImagen(archivo);
                if (leida.isNull()) throw vb::Error(53, "No se encontró el archivo: " + archivo);
                Retiene(leida);
            },
            [&] { Muestra(); },
            [&] { CmdSubirWeb_Click(); },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return platform::suite::gUtilGeneral().DialogoError(e); });
}

void PanelImagen::CmdAbrir_Click() { imglogo_DblClick(); }

// The viewer gets the path from the host, not the picture held here, and the panel's top-level
// window.
void PanelImagen::imglogo_DblClick() { MuestraVisor(anfitrion_.TextoColumna("RutaImagen"), window()); }

void PanelImagen::cmdCopiarImagen_Click() {
    // Path and folder are local copies, so nothing done to them during the call reaches the host's
    // record.
    std::string ruta = Trim(anfitrion_.TextoColumna("RutaImagen"));
    std::string carpeta = anfitrion_.CarpetaImagenes();
    AsignarImagenArticulos(ruta, carpeta, Codigo());
}

void PanelImagen::CmdSubirWeb_Click() {
    // Without a web shop the picture is not stored ahead of the save.
    if (!WebShopDisponible()) return;
    // File name the shop expects; it is compared below with the name the picture was really stored
    // under.
    const std::string web = NormalizaNombreImagen(Codigo()) + ".jpg";
    std::string carpeta = Trim(session::Cfg("RutaImagenes"));
    // With no folder configured, a default is written to the configuration and read back, so this
    // upload and later ones use the same setting.
    if (carpeta.empty()) {
        session::GrabaDfg("RutaImagenes", ado::Value(std::string("Imagenes\\ImagenesWeb\\")), {}, false, "DATOS");
        carpeta = Trim(session::Cfg("RutaImagenes"));
    }
    const std::string origen = Trim(anfitrion_.TextoColumna("RutaImagen"));
    // Without a picture path there is nothing to store or send. The folder setting may already
    // have been written by now.
    if (origen.empty()) return;
    std::string destino;
    // Stores the picture as the article's image 0 and returns the stored path in destino. When
    // that fails, the method ends and nothing is sent.
    if (!GenerarMiniaturas(carpeta, origen, Codigo(), 0, destino, true)) return;
    bool fallo = false;
    std::string mensaje;
    // The shop names the picture by the code without dots; the file sent is
    // the one just stored, under that name.
    const std::string guardado = RutaEnDisco(destino);
    // When the stored file already has the shop's name it is sent from where it is. Otherwise a
    // copy under that name is made in a separate folder, so the stored file never has to be
    // renamed.
    if (QFileInfo(QString::fromStdString(guardado)).fileName().toStdString() == web) {
        SubirImagenesWeb({web}, fallo, mensaje);
        return;
    }
    const std::string envio = platform::DataFolder() + ".subida-web/";
    const QString copia = QString::fromStdString(envio + web);
    QDir().mkpath(QString::fromStdString(envio));
    // QFile::copy does not overwrite, so a copy left from an earlier upload would make it fail.
    QFile::remove(copia);
    if (!QFile::copy(QString::fromStdString(guardado), copia)) return;
    SubirImagenesWeb({web}, fallo, mensaje, envio);
    // The copy serves this one upload and is deleted whatever value fallo has.
    QFile::remove(copia);
}

bool PanelImagen::eventFilter(QObject* obj, QEvent* e) {
    if (obj == txtCodigoBarra) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Return and the keypad's Enter both arrive as character code 13. The handler gets a
            // local variable, so changing it there does not alter the Qt event.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                int tecla = 13;
                txtCodigoBarra_KeyPress(tecla);
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Another window taking the focus (a box, a dialog) is no leaving.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Moving on with Tab or a mouse click does count as leaving the box.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) txtCodigoBarra_LostFocus();
        }
    }
    // The base filter returns false, so the line edit still handles the key or focus event itself
    // after the handlers have run.
    return QWidget::eventFilter(obj, e);
}

}  // namespace items::imagenes
