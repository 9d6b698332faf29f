// The quick-creation window's picture (preview by bar code, choose, paste,
// remove) and its list of the shops' offers.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdlib>

#include "items/forms/control_utility.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_box.h"
#include "items/pictures/picture_panel.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"
#include "session/value_helpers.h"

namespace items::altarapida {

using platform::text::Trim;
namespace ui = platform::ui;

// The Temp variable wins when it is set and not blank, and is returned as it stands, neither
// checked nor created. Only the fallback folder is made here, and its name is a plain
// concatenation, so it lies inside DataFolder() only when that ends in a separator.
std::string CarpetaTemporal() {
    const char* temp = std::getenv("Temp");
    if (temp && *temp) return temp;
    const std::string carpeta = platform::DataFolder() + ".temp";
    QDir().mkpath(QString::fromStdString(carpeta));
    return carpeta;
}

namespace {
// The picture folder as a folder on this station, made when missing.
std::string CarpetaImagenes(const std::string& rutaImagenes) {
    // An empty absolute path falls back to the on-disk form of the same setting. Callers append
    // the file name straight to the result, so it has to end in a separator.
    std::string carpeta = imagenes::RutaAbsoluta(rutaImagenes);
    if (carpeta.empty()) carpeta = imagenes::CarpetaEnDisco(rutaImagenes);
    imagenes::AseguraCarpeta(carpeta);
    return imagenes::CarpetaEnDisco(carpeta);
}
// Qt stacks override cursors, so each set needs its restore; the destructor gives it on an early
// return or an exception too.
struct RelojDeArena {
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// The picture is looked up by bar code, but its temporary file is named after IdArticulo: article
// 123 gives TMP_123.jpg, and a blank article TMP_.jpg. The download's result is judged by whether
// the file exists and can be decoded.
void FrmArtAlta::DescargarImagen() {
    lblMensaje->setText("Descargando imagen...");
    std::string codigo = TextoCampo("Codigo");
    if (Trim(codigo).empty()) {
        codigo = Trim(ui::InputBox("Ingrese el codigo de barras", "Codigo de Barra", ""));
        if (codigo.empty()) {
            lblMensaje->setText("para descargar la imagen debe informar el codigo de barras...");
            return;
        }
    }
    // A code typed in the prompt goes into the field here, so the window keeps it even when no
    // picture is found.
    PonCampo("Codigo", codigo);
    const QString noEncontrada = QString::fromStdString("No se encontro la imagen para el Codigo " + codigo);
    const std::string articulo = Trim(TextoCampo("IdArticulo"));
    // A code that cannot name a file inside the folder gets no file.
    if (!articulo.empty() && !imagenes::CodigoApto(articulo)) {
        lblMensaje->setText(noEncontrada);
        return;
    }
    const std::string archivo = CarpetaImagenes(e_.RutaImagenes) + "TMP_" + articulo + ".jpg";
    {
        // The inner block ends the wait cursor before the result is examined.
        RelojDeArena reloj;
        lblMensaje->setText("Descargando imagen...");
        imagenes::DescargaImagenCodigoBarras(Trim(codigo), archivo);
    }
    if (!session::ExisteArchivo(archivo)) {
        lblMensaje->setText(noEncontrada);
        return;
    }
    const QImage imagen = imagenes::LeeCualquierImagen(archivo);
    // The image is already in memory, so the file goes before the null check and an undecodable
    // one is not left behind.
    QFile::remove(QString::fromStdString(archivo));
    if (imagen.isNull()) {
        lblMensaje->setText(noEncontrada);
        return;
    }
    lblMensaje->setText("Imagen descargada con exito...");
    // Shown at its own size; the article keeps no picture from it.
    PicLogo->Cls();
    // Sizes are passed at 15 units per pixel: a 200 x 100 image is painted 3000 x 1500. Neither
    // imglogo nor RutaImagen is set, and those are what the save reads.
    PicLogo->PaintPicture(imagen, 0, 0, static_cast<float>(imagen.width() * 15),
                          static_cast<float>(imagen.height() * 15));
}

// Column 5 must stay the offer's address, because ListView1_DblClick reads it from there.
void FrmArtAlta::AddGetPriceListItem(const quickcreate::ProductPrice& oferta) {
    const vb::ErrorHandler manejador = [](const vb::ErrObject& err) {
        return vb::Resume(session::RegistraError(err, 18, std::string("AddGetPriceListItem")));
    };
    std::array<std::string, 6> celdas;
    QTreeWidgetItem* fila = nullptr;
    vb::RunSteps({[&] { celdas = quickcreate::CeldasOferta(oferta); },
                  [&] {
                      // Building the item with the list as parent appends the row and makes the
                      // list its owner.
                      fila = new QTreeWidgetItem(ListView1);
                      for (int i = 0; i < 6; ++i) fila->setText(i, QString::fromStdString(celdas[static_cast<size_t>(i)]));
                  }},
                 manejador);
}

void FrmArtAlta::CmdBuscar1_Click() {
    vb::ResumeNext([&] {
        const std::optional<std::string> elegido =
            ui::OpenFileDialog("Buscar Archivos", "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
        // Cancelling, or a blank choice, leaves the current path and picture as they were.
        if (!elegido || Trim(*elegido).empty()) return;
        PonCampo("RutaImagen", Trim(*elegido));
        AsignarFoto(Trim(*elegido));
    });
}

// The steps share imglogo and archivo, so their order matters: the path reaches RutaImagen only
// after the file is written, and the image is then read back from that file. Unlike the
// download's, this file is kept, since the save takes the picture from RutaImagen.
void FrmArtAlta::CmdPegar_Click() {
    std::string archivo;
    vb::RunSteps(
        {
            [&] { imglogo = QApplication::clipboard()->image(); },
            [&] {
                const std::string codigo = Trim(TextoCampo("IdArticulo"));
                // A blank code is let through, as an article not yet saved may have none.
                if (!codigo.empty() && !imagenes::CodigoApto(codigo))
                    throw vb::Error(75, "El codigo del articulo no puede nombrar un archivo");
                archivo = CarpetaImagenes(e_.RutaImagenes) + "TMP_" + imagenes::NormalizaNombreImagen(codigo) + ".jpg";
            },
            [&] {
                if (imglogo.isNull()) throw vb::Error(380, "El portapapeles no contiene una imagen");
                if (!imagenes::GuardaBmp(imglogo, archivo)) throw vb::Error(75, "No se pudo grabar " + archivo);
            },
            [&] { PonCampo("RutaImagen", archivo); },
            [&] { imglogo = imagenes::LeeCualquierImagen(archivo); },
            [&] { imagenes::Escalar_Imagen(imglogo, *PicLogo); },
        },
        [](const vb::ErrObject& err) { return vb::Resume(session::RegistraError(err, 18, std::string("CmdPegar_Click"))); });
}

// The held image, the drawing and the path are cleared together so that they keep agreeing.
void FrmArtAlta::CmdQuitar1_Click() {
    imglogo = QImage();
    PicLogo->Cls();
    PonCampo("RutaImagen", "");
}

void FrmArtAlta::ListView1_DblClick() {
    QTreeWidgetItem* fila = ListView1->currentItem();
    // A Qt list can have a current row that is not selected, so both are tested.
    if (!fila || !fila->isSelected()) {
        ui::MsgBox("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo", ui::vbCritical,
                   "Aviso al operador");
        return;
    }
    // Only a web page is opened from an offer.
    const std::string url = Trim(fila->text(5).toStdString());
    // Text that fails the test is passed over without a message.
    if (quickcreate::EsDireccionWeb(url)) session::AbrirURL(url);
}

}  // namespace items::altarapida
