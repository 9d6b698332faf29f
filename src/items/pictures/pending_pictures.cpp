/*
 * Ties an article's picture files to the outcome of its save: Prepara comes first, then Aplica or
 * Descarta, and Informa last.
 */
#include "items/pictures/pending_pictures.h"

#include "platform/ui/operator.h"

namespace items::imagenes {

bool ImagenesPendientes::Prepara(const std::string& ruta, const std::string& codigo) {
    preparadas = PreparaMiniaturas(carpeta, ruta, codigo, 0, true);
    mensaje = preparadas.MensajeCopia;
    return preparadas.Listo;
}

void ImagenesPendientes::Descarta() {
    preparadas.Descarta();
    mensaje.clear();
    borrar = false;
}

void ImagenesPendientes::Aplica(const std::string& codigo) {
    preparadas.Aplica();
    if (borrar) BorrarImagenesArticulo(carpeta, codigo, 0);
    // Cleared so that a later Aplica on the same object does not remove the pictures again.
    borrar = false;
}

void ImagenesPendientes::Informa() {
    if (!mensaje.empty()) platform::ui::MsgBox(mensaje, platform::ui::vbOKOnly);
    mensaje.clear();
}

bool ImagenesPendientes::PorGrabar(const std::string& ruta, const std::string& codigo, bool modificada) const {
    // An unchanged picture is still stored when its path is not yet the article's own.
    return modificada || !EsImagenDelArticulo(carpeta, ruta, codigo, 0, true);
}

}  // namespace items::imagenes
