// An article's picture files: the stored copy in the picture folder, named by
// the article code, and its five thumbnails in the folders thumbs0 to thumbs4.
#pragma once

#include <string>
#include <vector>

namespace items::imagenes {

// Longest side, in pixels, of the thumbnails of thumbs0 to thumbs4.
inline constexpr int kLadosMiniaturas[5] = {48, 96, 160, 320, 640};

// True when the code can name a file inside the folder: not blank, and without
// "/", "\" or "..".
bool CodigoApto(const std::string& Codigo);

// The file name of an article's picture: the trimmed code, "_" and the index
// when the index is not 0, and the extension given (".jpg").
std::string NombreImagen(const std::string& Codigo, int Indice, const std::string& Extension = ".jpg");

// The stored picture and its five thumbnails, in that order (as jpg files).
std::vector<std::string> ArchivosImagen(const std::string& Carpeta, const std::string& Codigo, int Indice);

// Copies the picture Origen into Carpeta under the article code (as jpg when
// ComoJpg, else keeping its extension) and makes its five thumbnails. True on
// success, with the stored file's path in Destino. A code that cannot name a
// file, an unreadable picture or a folder that cannot be written gives False
// and leaves no file of this call behind.
bool GenerarMiniaturas(const std::string& Carpeta, const std::string& Origen, const std::string& Codigo, int Indice,
                       std::string& Destino, bool ComoJpg);

// Removes the article's picture files (any extension) from the folder and its
// thumbnails from thumbs4 to thumbs0. A code that cannot name a file removes
// nothing.
void BorrarImagenesArticulo(const std::string& Carpeta, const std::string& Codigo, int Indice);

}  // namespace items::imagenes
