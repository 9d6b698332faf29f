// An article's picture files: the stored copy in the picture folder and its
// cache of five thumbnails, Windows bitmaps in the subfolders thumbs0 to
// thumbs4, all named by one rule (NombreImagen): "A1.jpg" and "thumbs2\A1.bmp"
// for the article's picture, "A1~3.jpg" and "thumbs2\A1~3.bmp" for its
// picture of index 3.
//
// Paths keep the form they are given in: a folder "Imagenes\ImagenesWeb" gives
// the stored path "Imagenes\ImagenesWeb\A1.jpg", which every station sharing
// the database resolves against its own program folder. Files are opened after
// that resolution (RutaEnDisco).
//
// Only BMP, JPEG and GIF, told by their content whatever the file's ending, are
// pictures here; a PNG, an icon or a broken file is no picture.
#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/file_helpers.h"

namespace items::imagenes {

// ---- Paths and names ----

// The subfolders of the thumbnail cache and the box each size fits into.
struct TamanoMiniatura {
    const char* carpeta;
    int ancho, alto;
};
inline constexpr TamanoMiniatura kMiniaturas[5] = {
    {"thumbs0", 20, 24}, {"thumbs1", 60, 80}, {"thumbs2", 100, 120}, {"thumbs3", 200, 240}, {"thumbs4", 300, 360}};

// A stored picture path or folder made absolute against the program folder
// (the session's rule: a path of two characters or fewer gives ""; a folder
// comes back with its separator). One operation for the whole program.
std::string RutaAbsoluta(const std::string& Ruta);

// The file a stored path names on this station: mapped from its Windows form
// and, when relative, taken under the program folder. Unlike RutaAbsoluta it
// never guesses a folder, so a file without an ending keeps its name; "" for a
// blank path.
std::string RutaEnDisco(const std::string& Ruta);

// A folder on this station, as RutaEnDisco, with "/" at its end; a blank folder
// is the program folder.
std::string CarpetaEnDisco(const std::string& Carpeta);

// Makes the picture folder when it is missing: a folder given absolute (a
// share, another disk) only when its parent exists, so a path that is not
// there is not made up; one relative to the program folder whole, as a new
// station has none of it. True when the folder is there.
bool AseguraCarpeta(const std::string& Carpeta);

// The folder with exactly one separator at its end, in the folder's own form
// ("Imagenes\ImagenesWeb" -> "Imagenes\ImagenesWeb\"); a blank folder stays
// blank (the program folder itself).
std::string CarpetaConBarra(const std::string& Carpeta);

// True when the trimmed code can name a file inside the folder: not blank, no
// "/" or "\", no control character (a line break, a NUL), and not "." or "..".
bool CodigoApto(const std::string& Codigo);

// The name (without ending) of the picture of index `Indice` of an article,
// and of its thumbnails: the trimmed code with each "~" written "~7E", then,
// for an index other than 0, "~" and the index in digits. No two pairs of code
// and index share a name, and an article's own picture keeps the name it
// always had (its code) unless the code holds "~". "" when the code cannot
// name a file (CodigoApto) or the index is below 0.
std::string NombreImagen(const std::string& Codigo, int Indice = 0);

// A file-name stem without dots for the web shop: a trailing ".jpeg" is
// dropped; a trailing ".bmp", ".jpg", ".png", ".gif" or "jpeg" is kept; every
// other "." becomes "_" ("foto.a.jpg" -> "foto_a.jpg", "AB.12" -> "AB_12").
// Endings are compared exactly (".JPG" is no ending).
std::string NormalizaNombreImagen(const std::string& Nombre);

// The stored path GenerarMiniaturas gives: the folder with its separator,
// NombreImagen, "." and the extension; "" when the code cannot name a file.
std::string RutaImagenArticulo(const std::string& Carpeta, const std::string& Codigo, int Indice,
                               const std::string& Extension = "jpg");

// The five thumbnails of a picture, thumbs0 first, as files on this station
// (none when the code cannot name a file).
std::vector<std::string> ArchivosMiniaturas(const std::string& Carpeta, const std::string& Codigo, int Indice = 0);

// Removes the hidden temporary files (".<name>.nuevo-XXXXXX") that a program
// stopped between writing a picture and putting it in place left in the folder
// and its thumbnail folders, when they are more than a day old (a younger one
// may belong to a save running at another station).
void LimpiaTemporalesViejos(const std::string& Carpeta);

// ---- Pictures by content ----

enum class FormatoImagen { Ninguno, Bmp, Jpeg, Gif };
// The format the bytes begin with.
FormatoImagen FormatoDeContenido(const QByteArray& Datos);
// The picture the bytes hold when they are a whole BMP, JPEG or GIF (a JPEG
// cut short is refused); a null image otherwise.
QImage LeeImagen(const QByteArray& Datos);
// The same for a file (RutaEnDisco of the path).
QImage LeeArchivoImagen(const std::string& Ruta);
// Any picture Qt can read from the file, told by its content (a downloaded
// or pasted picture, stored afterwards as a bitmap); a null image otherwise.
QImage LeeCualquierImagen(const std::string& Ruta);
// Writes the picture as a Windows bitmap in the screen's colour format, under
// a temporary name that takes the file's name once complete. False when it
// cannot be written.
bool GuardaBmp(const QImage& Imagen, const std::string& Ruta);

// The thumbnail size of a picture of w x h pixels in a box (AjustaImagen in
// single precision, rounded to the nearest pixel, halves to the even one).
std::pair<int, int> TamanoAjustado(int Ancho, int Alto, int AnchoCaja, int AltoCaja);

// ---- The stored copy and its thumbnails ----

// The files of one GenerarMiniaturas written under hidden temporary names beside
// their places: Aplica puts them in place, Descarta (or the destructor) removes
// them. A save prepares them inside its transaction and applies them once it
// has committed.
class MiniaturasPreparadas {
public:
    MiniaturasPreparadas() = default;
    ~MiniaturasPreparadas();
    MiniaturasPreparadas(MiniaturasPreparadas&&) noexcept;
    MiniaturasPreparadas& operator=(MiniaturasPreparadas&&) noexcept;
    MiniaturasPreparadas(const MiniaturasPreparadas&) = delete;
    MiniaturasPreparadas& operator=(const MiniaturasPreparadas&) = delete;

    // True when the thumbnails were made: the stored path may be written.
    bool Listo = false;
    // The stored path (see RutaImagenArticulo).
    std::string Destino;
    // The copy failed: the message for the operator ("No se pudo cargar la
    // imagen ..."); empty otherwise.
    std::string MensajeCopia;

    void Aplica();
    void Descarta();

private:
    friend MiniaturasPreparadas PreparaMiniaturas(std::string&, const std::string&, const std::string&, int, bool);
    std::vector<std::pair<std::string, std::string>> archivos_;  // temporary file, its place
};

// Whether Origen is already the article's picture in the folder: its stored
// path, or the same file on disk.
bool EsImagenDelArticulo(const std::string& Carpeta, const std::string& Origen, const std::string& Codigo, int Indice,
                         bool ForzarJpg);

// Everything GenerarMiniaturas does, with the files left prepared. Carpeta
// comes back with its separator.
MiniaturasPreparadas PreparaMiniaturas(std::string& Carpeta, const std::string& Origen, const std::string& Codigo,
                                       int Indice, bool ForzarJpg);

// Copies the picture Origen into the picture folder as the article's picture
// (RutaImagenArticulo, with the extension "jpg" when ForzarJpg, else the
// source's) and builds its five thumbnails from it. Carpeta comes back with its
// separator and Destino holds the stored path. True when the thumbnails were
// built. False, with nothing written, when the code cannot name a file or the
// source is no picture; False after the message "No
// se pudo cargar la imagen <source>" / "en <destination>" when the source cannot
// be read or the copy cannot be written (the folder is made as AseguraCarpeta
// makes it). A source that is the stored file itself (the same file on disk) is not copied;
// its thumbnails are rebuilt.
bool GenerarMiniaturas(std::string& Carpeta, const std::string& Origen, const std::string& Codigo, int Indice,
                       std::string& Destino, bool ForzarJpg = false);

// Removes the article's picture files of that index (endings jpg, jpeg, bmp,
// gif and png, names found without regard to case) and the five thumbnails of
// that picture, thumbs4 first. A code that cannot name a file removes nothing.
// Never fails.
void BorrarImagenesArticulo(const std::string& Carpeta, const std::string& Codigo, int Indice);

// ---- Finding an article's picture for display ----

// The picture files looked for, in order: the thumbnail under "thumbs4/" as
// ".bmp" then ".jpg" (only when the item has a stored picture path), then the
// full picture, ".bmp" before ".jpg", all named by NombreImagen; for a code
// holding "~", then the full picture under the code itself, as it was stored
// before. `carpeta` is the picture folder already made absolute. A code that
// cannot name a file has none (empty list).
struct CandidatoImagen {
    std::string ruta;
    bool miniatura;
};
std::vector<CandidatoImagen> CandidatosImagen(const std::string& carpeta, const std::string& codigo,
                                              bool tieneRutaImagen);

using session::BuscaArchivoSinMayusculas;

}  // namespace items::imagenes
