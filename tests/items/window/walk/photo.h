// The database and the data folder as the session walk photographs them:
// every value exact (trailing blanks included, numbers at their column's
// decimals), every row with its key, every file of the data folder; and the
// changes from one photograph to the next.
#pragma once

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "items/window/clerk_photo.h"

namespace itemstest::paseo {

// How a column keeps its values, from its declared type.
struct Forma {
    bool numero = false;   // money, decimal, float, int, bit...
    int escala = -1;       // decimals a number keeps (-1: a float, compared to 15 digits)
    int ancho = 0;         // char(n) and varchar(n): n
    bool fija = false;     // char(n): kept padded with blanks to its width
    bool clave = false;    // part of the row's key (primary key, RENGLON, ID, identity)
    bool fecha = false;    // datetime, date
};
Forma FormaDeTipo(const std::string& tipo);

struct Tabla {
    std::vector<std::string> columnas;
    std::vector<Forma> formas;
    std::map<long long, std::vector<std::string>> filas;  // by rowid
    // The index of a column (case ignored), -1 when there is none.
    int Indice(const std::string& columna) const;
};
using Foto = std::map<std::string, Tabla>;

// Every row of every table of the file (views left out): text between
// apostrophes as stored, numbers written at their column's decimals, <null>.
// The tables' columns are taken from `esquema` (an earlier photograph of the
// same database) where it has them.
Foto Fotografia(const std::string& archivo, const Foto* esquema = nullptr);
// The same read through a connection the caller keeps open on the file.
Foto Fotografia(sqlite3* db, const Foto* esquema = nullptr);

// A number as the photograph writes it in a column of this form.
std::string NumeroEnColumna(double v, const Forma& f);

// A number as the station shows it: its decimal sign ("," under es_AR, "."
// otherwise), the other sign only between groups of three digits, an
// optional sign and "$" before it; nothing when the text is no number.
std::optional<double> NumeroDeEstacion(const std::string& texto, bool decimalComa);

// Whether a stored value (as the photograph writes it) is the text a field
// showed: a number the same at the column's decimals, a text the same to the
// last blank (a char(n) column keeps it padded to its width, numbers of
// digits on the right), an empty field stored as NULL.
bool GuardadoComoSeMostro(const Forma& f, const std::string& mostrado, const std::string& guardado, bool decimalComa);

// The changes from `antes` to `despues`. Rows equal in every value cancel
// out; a row whose key (its primary key and its row numbers) is found on both
// sides is one row changed, column by column; any other row is removed or
// added, so that a row written again under another key is a removal and an
// addition.
std::vector<clerk::Cambio> Cambios(const Foto& antes, const Foto& despues);

// The files under a folder, by path relative to it: their size and a hash of
// their content.
using Archivos = std::map<std::string, std::string>;
Archivos FotoDeArchivos(const std::string& carpeta);
// The table name the changes of the data folder are reported under; a
// picture or thumbnail under "Imagenes" is a row of the article its file
// name gives, so that a new article's own pictures are rows of it.
inline constexpr const char* kCarpetaDeDatos = "<data folder>";
// The article a file of the data folder belongs to (the name of a picture
// or thumbnail under "Imagenes"); empty for any other file.
std::string ArticuloDeArchivo(const std::string& ruta);
std::vector<clerk::Cambio> CambiosDeArchivos(const Archivos& antes, const Archivos& despues);

}  // namespace itemstest::paseo
