// The picture files of one article save: prepared under temporary names inside
// the save's transaction, put in place after the commit, removed after a
// rollback. The copy's failure is told once no transaction is open.
#pragma once

#include <string>

#include "items/pictures/article_pictures.h"

namespace items::imagenes {

class ImagenesPendientes {
public:
    std::string carpeta;  // the picture folder as configured
    MiniaturasPreparadas preparadas;
    std::string mensaje;  // the copy's failure, told by Informa
    bool borrar = false;  // remove the article's pictures after the commit

    // Prepares the picture of `ruta` as the article's (index 0, stored as
    // ".jpg"); true when its stored path (preparadas.Destino) may be written.
    bool Prepara(const std::string& ruta, const std::string& codigo);
    // Whether a save stores the picture of `ruta` at all: the panel changed
    // the picture, or `ruta` is not the article's stored picture already
    // (preparing that again would only rewrite the row's picture mark).
    bool PorGrabar(const std::string& ruta, const std::string& codigo, bool modificada) const;
    // After a rollback: the prepared files removed, nothing to remove or tell.
    void Descarta();
    // After the commit: the files put in place, or the article's removed.
    void Aplica(const std::string& codigo);
    // The copy's failure, in a box.
    void Informa();
};

}  // namespace items::imagenes
