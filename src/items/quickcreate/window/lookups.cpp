// The quick-creation window's lookups of a bar code: the product-information
// service (description, brand, unit, picture and the shops' offers) and the
// older item web service.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "items/forms/control_utility.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_box.h"
#include "items/quickcreate/el_codigo.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/web_description.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"

namespace items::altarapida {

using platform::text::Trim;
namespace ui = platform::ui;

namespace {
// Looks a bar code up in two services and puts the answers in the window. ObtenerDescMaestra asks
// the item web service first and then calls ObtenerDescMaestra2025, which queries the
// product-information service either to add just the picture and offers or to fill the description
// fields too. Both work on the window's controls and report through the status line. The client
// and the copies of the last full lookup live in the program-wide state, so they outlast the
// window. TryGetFavIconCommerce separately fetches a shop's icon.
std::string Mayusculas(const std::string& t) { return QString::fromStdString(t).toUpper().toStdString(); }
// The empty path is tested first because QDir takes an empty path as the current directory, which
// would count as existing.
bool EsCarpeta(const std::string& ruta) { return !ruta.empty() && QDir(QString::fromStdString(ruta)).exists(); }
// CarpetaTemporal returns no final separator, so one is added before a file name is joined:
// "C:/tmp" becomes "C:/tmp/". An empty folder stays empty, as a lone "/" would point at the root.
std::string ConBarra(std::string carpeta) {
    if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
    return carpeta;
}
constexpr const char* kNoExiste = "Actualmente el codigo informado no existe en la base maestra";
}  // namespace

// With llenarlist false the window is reset and refilled; with true its fields are kept and only
// the picture and offers are added. The error and message parameters are never written, so a
// failure shows only in the status line and in an empty result. The result is also empty with
// llenarlist true, because the description copy is cleared and not refilled.
std::string FrmArtAlta::ObtenerDescMaestra2025(const std::string& codigo, bool& /*pError*/, std::string& /*mensaje*/,
                                               bool llenarlist) {
    const vb::ErrorHandler manejador = [](const vb::ErrObject& err) {
        return vb::Resume(session::RegistraError(err, 18, std::string("ObtenerDescMaestra2025")));
    };
    // Runs one piece under its own handler, so an error there is recorded and the handler's answer
    // decides how to go on.
    auto paso = [&](const vb::Step& s) { vb::RunStep(s, manejador); };
    quickcreate::ProductInfoClient& cliente = e_.Servicio;
    const bool completo = vb::Routine([&] {
        // 1.-2.
        if (!llenarlist) {
            // The bar code is written after Inicializa, so the field ends up with the code being
            // looked up whatever the reset leaves there.
            paso([&] { Inicializa(); });
            PonTextoControl(txtFields[8], codigo);
        }
        Label9->setProperty("Tag", QString::fromStdString(codigo));
        // 3.-4.
        cliente.CargaConfiguracion();
        ListView1->clear();
        // These copies outlast the window, so they are emptied before the request. A failed lookup
        // then cannot leave the previous article's data behind.
        e_.pDescription.clear();
        e_.pDescriptionBrand.clear();
        e_.pDescriptionUnitOfMeasurement.clear();
        e_.pImageLinkToDownload.clear();
        e_.pImageName.clear();
        Proceso("Consultando Base Maestra...", "rgb(255,255,0)");
        // 5.
        if (!cliente.GetProductInfo(codigo)) {
            LblProceso->show();
            Proceso("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: \r\n\r\n" +
                    cliente.ErrMessage);
            return;
        }
        // 6.
        std::string nombreImagen = quickcreate::NombreImagenServicio(cliente.ImageName, !llenarlist);
        bool cacheUsable = false;
        const std::string cache = session::Cfg("PRODUCTINFO_CACHE_IMAGE_DIRECTORY");
        if (!llenarlist) {
            paso([&] {
                // Upper case is made through QString so that accented letters change too: "jabón"
                // becomes "JABÓN", which a byte-by-byte conversion of UTF-8 would miss.
                PonCampo("Descripcion", Mayusculas(cliente.Description));
                if (QLineEdit* b = DescDe("idtipo")) b->setText(QString::fromStdString(Mayusculas(cliente.DescriptionBrand)));
                if (QLineEdit* u = DescDe("IdUnidad"))
                    u->setText(QString::fromStdString(Mayusculas(cliente.DescriptionUnitOfMeasurement)));
            });
            // Read back from the field rather than from the client, so the copy is what the window
            // holds: in upper case and within the field's 150 characters.
            e_.pDescription = TextoCampo("Descripcion");
            e_.pDescriptionBrand = TextoControl(DescDe("idtipo"));
            e_.pDescriptionUnitOfMeasurement = TextoControl(DescDe("IdUnidad"));
            e_.pImageLinkToDownload = cliente.ImageLinkToDownload;
            e_.pImageName = cliente.ImageName;
            // The cache folder is checked only in a full lookup. When only the list is filled the
            // flag stays false and the picture goes to the temporary folder.
            cacheUsable = EsCarpeta(imagenes::RutaEnDisco(Trim(cache)));
        }
        // 7. The picture, when the master base is searched and a name came.
        if (ChkBaseMaestra->isChecked() && !nombreImagen.empty()) {
            paso([&] {
                const std::string carpeta =
                    cacheUsable ? imagenes::CarpetaEnDisco(cache) : ConBarra(CarpetaTemporal());
                std::string archivo = carpeta + nombreImagen;
                bool descargado = false;
                // A file already there under that name is used without a download. The flag then
                // stays false, so an existing file that cannot be read is left on disk.
                if (!session::ExisteArchivo(archivo)) {
                    std::string error;
                    descargado = cliente.DownloadProductImage(codigo, archivo, error, std::string("JPG"));
                    if (!descargado) archivo.clear();
                }
                // Leaves only this step: a missing picture does not stop the offers below from
                // being listed.
                if (archivo.empty()) return;
                const QImage imagen = imagenes::LeeCualquierImagen(archivo);
                if (imagen.isNull()) {
                    // No picture: a downloaded file goes, and no path is kept.
                    if (descargado) QFile::remove(QString::fromStdString(archivo));
                    return;
                }
                imglogo = imagen;
                PonCampo("RutaImagen", archivo);
                imagenes::Escalar_Imagen(imglogo, *PicLogo);
            });
        }
        // 8.
        for (const quickcreate::ProductPrice& oferta : cliente.ProductPrices) AddGetPriceListItem(oferta);
    });
    // After a failed request the copy is still empty from the clearing above, so the caller gets
    // an empty string in that case as well.
    return completo ? e_.pDescription : std::string();
}

// Returns the description only when the item web service gives one. When the master base is
// switched off, and on success, pError and mensaje are left as they came, so the caller must set
// them beforehand.
std::string FrmArtAlta::ObtenerDescMaestra(const std::string& codigo, bool& pError, std::string& mensaje) {
    const vb::ErrorHandler manejador = [](const vb::ErrObject& err) {
        return vb::Resume(session::RegistraError(err, 18, std::string("ObtenerDescMaestra")));
    };
    std::string resultado;
    // Called after the fallback lookup, so its text replaces whatever status that lookup left. An
    // empty argument shows the standard message.
    auto noExiste = [&](const std::string& estado) {
        pError = true;
        mensaje = kNoExiste;
        Proceso(estado.empty() ? mensaje : estado, "white");
    };
    vb::Routine([&] {
        // 1.-4.
        if (!ChkBaseMaestra->isChecked()) {
            Proceso("Consultando Base Maestra DESACTIVADA...", "rgb(255,255,0)");
            return;
        }
        Proceso("Consultando Base Maestra...", "rgb(255,255,0)");
        const std::string base = ServicioArticulos();
        // A missing address is not reported as an unknown code: pError is set to false and only
        // the status line tells the operator.
        if (base.empty()) {
            Proceso("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, Configuracion del Sistema, "
                    "Solapa Articulos");
            pError = false;
            return;
        }
        if (Trim(codigo).empty()) {
            mensaje = "Debe informar el codigo.";
            ui::MsgBox("Debe informar el numero de Codigo de Barras", ui::vbCritical, "Aviso al Operador");
            pError = true;
            return;
        }
        // 5.
        Proceso("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS");
        const RespuestaServicioWeb r = PideServicioArticulos(base, codigo);
        if (!r.conecto) {
            // Down: the product service in its place, the connection failure shown.
            bool e = false;
            std::string m;
            ObtenerDescMaestra2025(codigo, e, m, false);
            noExiste("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS");
            return;
        }
        // 6.-7.
        const quickcreate::RespuestaServicioArticulos json = quickcreate::LeeRespuestaServicioArticulos(r.cuerpo);
        // An empty reply ends the lookup here, without the product service that a reply lacking a
        // description goes on to.
        if (json.vacia) {
            Proceso("NO HAY INFO");
            noExiste({});
            return;
        }
        // 8.
        if (!Trim(json.descripcion).empty()) {
            // Set before the classifications, so an error in one of them does not lose the
            // description.
            resultado = json.descripcion;
            struct Clase {
                const char* tabla;
                const char* columna;
                std::string descripcion;
            };
            Clase clases[3] = {{"v_ta_rubros", "idRubro", json.descRubro},
                               {"V_TA_TipoArticulo", "idTipo", json.descMarca},
                               {"v_ta_unidad", "idUnidad", json.descUnidad}};
            for (Clase& c : clases) {
                // Each classification is its own step, so trouble with the brand need not keep the
                // unit from being filled.
                vb::RunStep(
                    [&] {
                        // A blank description names no classification: no row is made for it.
                        std::string descripcion = c.descripcion;
                        // ElCodigo gets a local copy, so the label below shows the service's text
                        // whatever the call does to its argument. A blank description gives an
                        // empty code, which clears the field.
                        const std::string codigoClase =
                            Trim(descripcion).empty() ? std::string() : quickcreate::ElCodigo(c.tabla, descripcion);
                        PonCampo(c.columna, codigoClase);
                        if (QLabel* l = EtiquetaDe(c.columna)) l->setText(QString::fromStdString(c.descripcion));
                    },
                    manejador);
            }
            Proceso("Encontrado...", "rgb(0,255,0)");
            bool e = false;
            std::string m;
            // Passing true keeps the codes and labels just set, where false would reset the window
            // first.
            ObtenerDescMaestra2025(codigo, e, m, true);
            return;
        }
        // 9.
        bool e = false;
        std::string m;
        // The product service may fill the window here, yet the caller is still told that the
        // master base lacks the code and gets an empty description.
        ObtenerDescMaestra2025(codigo, e, m, false);
        noExiste({});
    });
    return resultado;
}

bool FrmArtAlta::TryGetFavIconCommerce(const std::string& commerce, const std::string& iconFile) {
    // An icon already on disk is reused, so a shop's icon is requested only while its file is
    // missing. A failed download gives false, and its error text is dropped.
    if (session::ExisteArchivo(iconFile)) return true;
    e_.Servicio.CargaConfiguracion();
    std::string error;
    return e_.Servicio.DownloadCommerceFavIcon(commerce, iconFile, error, std::string("ICO"));
}

}  // namespace items::altarapida
