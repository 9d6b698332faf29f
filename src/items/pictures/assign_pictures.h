// One picture for several articles: the article on screen stores it again, the
// user ticks the articles that are to receive it, and each gets its own copy,
// thumbnails and picture columns, replicated to the points of sale.
#pragma once

#include <string>

namespace items::imagenes {

// RutaImagen: the picture's path as the window shows it; Carpeta: the picture
// folder; Codigo: the article on screen. A blank path is refused with "Debe
// seleccionar una imagen!". The path may come back absolute and the folder with
// its separator. Each article's picture columns (Imagen 1, desdetrigger 1,
// RutaImagen the stored path) are written in a transaction of their own and its
// files put in place once that committed; a database error goes to the error
// box under "AsignarImagenArticulos" (retry the article, ignore: the next one,
// abort: stop). Ends with "Finalizado" unless the user cancelled the choice.
void AsignarImagenArticulos(std::string& RutaImagen, std::string& Carpeta, const std::string& Codigo);

}  // namespace items::imagenes
