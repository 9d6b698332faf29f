/*
 * Turns a picture file into an article's stored copy plus five bitmap thumbnails, and finds, reads
 * and removes those files again. Paths exist in two forms: the stored one, kept as given, and the
 * one on disk, which RutaEnDisco and CarpetaEnDisco derive just before a file is touched.
 * PreparaMiniaturas reads the source once, checks it by content and writes the results under
 * temporary names; MiniaturasPreparadas owns those until Aplica moves them into place or Descarta
 * deletes them. GenerarMiniaturas runs both halves in one go. NombreImagen supplies the file names
 * for storing, removing and searching, so a change to it affects all three.
 */
#include "items/pictures/article_pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "items/pictures/picture_fit.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/file_helpers.h"

namespace items::imagenes {

namespace fs = std::filesystem;
using platform::text::Trim;

namespace {

// The endings BorrarImagenesArticulo removes, in its order.
constexpr const char* kExtensiones[] = {"jpg", "jpeg", "bmp", "gif", "png"};

// Must be given the path as stored, before MapeaRutaWindows. Two leading backslashes, a colon as
// second character or a leading "/" count as absolute; a single leading backslash does not, so
// such a path is taken under the program folder.
bool EsAbsoluta(const std::string& r) {
    return r.rfind("\\\\", 0) == 0 || (r.size() >= 2 && r[1] == ':') || (!r.empty() && r[0] == '/');
}

// The file of a picture with its ending; "" when the code cannot name one.
std::string NombreArchivo(const std::string& codigo, int indice, const std::string& extension) {
    const std::string n = NombreImagen(codigo, indice);
    return n.empty() ? std::string() : n + "." + extension;
}

// How long a hidden temporary file may stay before it counts as left behind.
constexpr auto kEdadTemporalViejo = std::chrono::hours(24);

// ".<name>.nuevo-XXXXXX", as EscribeTemporal names its files.
bool EsTemporalDeImagen(const std::string& nombre) {
    // The shortest match has 15 characters: the dot, one character of name, the mark of 7 and the
    // 6 that mkstemp fills in. For ".A1.jpg.nuevo-Ab3xYz", 20 long, the mark is compared at
    // position 20 - 6 - 7 = 7.
    constexpr std::string_view marca = ".nuevo-";
    if (nombre.size() < 2 + marca.size() + 6 || nombre[0] != '.') return false;
    return nombre.compare(nombre.size() - 6 - marca.size(), marca.size(), marca) == 0;
}

// The text after the last "." of the file name; "" when it has none.
std::string ExtensionDe(const std::string& ruta) {
    // The folder part is cut off first, at either kind of separator, so that a dot in a folder
    // name such as "fotos.2/A1" is not taken for the start of an ending.
    const size_t barra = ruta.find_last_of("/\\");
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    const size_t punto = nombre.rfind('.');
    return punto == std::string::npos ? std::string() : nombre.substr(punto + 1);
}

// Returns false for a blank path, a folder or a read error, and after a read error `datos` may
// hold part of the file. An empty file is read successfully; it is FormatoDeContenido that later
// finds no picture in it.
bool LeeBytes(const std::string& ruta, QByteArray& datos) {
    if (ruta.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(ruta, ec)) return false;
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly)) return false;
    datos = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Compares the files themselves and not their paths, so two spellings or a link to the same file
// match. A path that cannot be examined gives false through `ec` instead of an exception.
bool MismoArchivo(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

// Writes the bytes under a hidden temporary name in the file's folder; the
// temporary name, or "" when it cannot be written.
std::string EscribeTemporal(const fs::path& lugar, const char* datos, size_t largo) {
    // The temporary file has to be in the destination's own folder: a rename within one file
    // system replaces the old file in a single step. A bare file name has no parent path, hence
    // ".".
    const fs::path carpeta = lugar.parent_path().empty() ? fs::path(".") : lugar.parent_path();
    const std::string plantilla = (carpeta / ("." + lugar.filename().string() + ".nuevo-XXXXXX")).string();
    // mkstemp overwrites the six X in place, so it needs a writable buffer ending in NUL.
    std::vector<char> nombre(plantilla.begin(), plantilla.end());
    nombre.push_back('\0');
    // mkstemp creates the file readable by its owner alone; the fchmod below opens it for reading
    // by other users once it takes its final name.
    const int fd = mkstemp(nombre.data());
    if (fd < 0) return {};
    bool bien = true;
    while (largo > 0) {
        // write may accept fewer bytes than asked, so the pointer and the remaining count advance
        // by what was taken. An interrupted call is repeated; another error abandons the file.
        const ssize_t n = ::write(fd, datos, largo);
        if (n < 0) {
            if (errno == EINTR) continue;
            bien = false;
            break;
        }
        datos += n;
        largo -= static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    // Some file systems, network ones among them, report a failed write only at close, so its
    // result decides too.
    if (::close(fd) != 0) bien = false;
    if (!bien) {
        std::error_code ec;
        fs::remove(nombre.data(), ec);
        return {};
    }
    return nombre.data();
}

// Converts to 24-bit colour without transparency before encoding. An empty array means failure,
// which includes a null image.
QByteArray ComoBmp(const QImage& imagen) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "bmp");
    if (!escritor.write(imagen.convertToFormat(QImage::Format_RGB888))) return {};
    return bytes;
}

// Removes the files of the folder whose names equal one of `nombres` without
// regard to case.
void BorraSinMayusculas(const std::string& carpeta, const std::vector<std::string>& nombres) {
    std::error_code ec;
    // Matches are collected first and removed after the walk, so the folder does not change under
    // the iterator.
    std::vector<fs::path> borrar;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        for (const std::string& n : nombres)
            if (platform::text::IEquals(nombre, n) && !it->is_directory(ec)) borrar.push_back(it->path());
    }
    for (const fs::path& p : borrar) {
        std::error_code e;
        fs::remove(p, e);
    }
}

// A JPEG read to its end-of-image marker; libjpeg would fill a picture cut
// short with grey and call it read.
bool JpegCompleto(const QByteArray& d) {
    // Bytes are read as unsigned, since a plain char holding 0xFF could compare as negative.
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    const qsizetype n = d.size();
    // Starts after the two-byte start marker, whose presence FormatoDeContenido has already
    // established for the caller.
    qsizetype i = 2;
    while (i + 1 < n) {
        if (b(i) != 0xFF) {  // stray bytes between segments: the decoder skips them
            ++i;
            continue;
        }
        const unsigned char m = b(i + 1);
        // Several 0xFF may precede a marker as filling. Moving one byte keeps the last of them
        // paired with the marker code.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        if (m == 0xD9) return true;
        // These markers stand alone with no length field, so reading one would take unrelated
        // bytes for a size.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= n) return false;
        // The length is big-endian and counts its own two bytes but not the marker: FF E0 00 10
        // gives 16, and the position moves 18. Jumping over whole segments also keeps the end
        // marker of a thumbnail embedded in a header from passing for the picture's own.
        const qsizetype largo = (static_cast<qsizetype>(b(i + 2)) << 8) | b(i + 3);
        if (largo < 2) return false;
        i += 2 + largo;
        // Only a start of scan is followed by compressed data of no stated length, which must be
        // searched byte by byte.
        if (m != 0xDA) continue;
        // The scan's data runs to the next marker that is not a restart or a
        // stuffed byte.
        while (i + 1 < n) {
            if (b(i) == 0xFF) {
                const unsigned char x = b(i + 1);
                if (x == 0x00 || (x >= 0xD0 && x <= 0xD7)) {
                    i += 2;
                    continue;
                }
                if (x == 0xFF) {
                    ++i;
                    continue;
                }
                // Leaves `i` on the marker for the outer loop to interpret: the end of the
                // picture, or another segment before a further scan, as in progressive files.
                break;
            }
            ++i;
        }
    }
    return false;
}

}  // namespace

// ---- Paths and names ----

std::string RutaAbsoluta(const std::string& Ruta) { return session::RutaAbsoluta(Ruta); }

// Whether the path is absolute is judged on `Ruta`, not on the mapped text. For a relative one,
// leading "/" are dropped and the rest is appended directly, so the join relies on DataFolder
// ending in a separator.
std::string RutaEnDisco(const std::string& Ruta) {
    if (Trim(Ruta).empty()) return {};
    const std::string r = session::MapeaRutaWindows(Ruta);
    if (EsAbsoluta(Ruta)) return r;
    std::string base = platform::DataFolder();
    size_t i = 0;
    while (i < r.size() && r[i] == '/') ++i;
    return base + r.substr(i);
}

// Callers append file and subfolder names straight to the result, so the separator at its end is
// part of the contract.
std::string CarpetaEnDisco(const std::string& Carpeta) {
    if (Trim(Carpeta).empty()) return platform::DataFolder();
    std::string r = RutaEnDisco(Carpeta);
    return platform::suite::gUtilGeneral().RutaConBarra(r);
}

bool AseguraCarpeta(const std::string& Carpeta) {
    const std::string raiz = CarpetaEnDisco(Carpeta);
    std::error_code ec;
    if (fs::is_directory(raiz, ec)) return true;
    // create_directory makes a single level and fails when the parent is missing;
    // create_directories makes the whole chain. Errors are ignored here because the last check
    // decides, which also accepts a folder another station made in the meantime.
    if (EsAbsoluta(Carpeta) || Trim(Carpeta).empty())
        fs::create_directory(raiz, ec);
    else
        fs::create_directories(raiz, ec);
    return fs::is_directory(raiz, ec);
}

std::string CarpetaConBarra(const std::string& Carpeta) {
    if (Trim(Carpeta).empty()) return {};
    std::string c = Carpeta;
    return platform::suite::gUtilGeneral().RutaConBarra(c);
}

bool CodigoApto(const std::string& Codigo) {
    const std::string c = Trim(Codigo);
    if (c.empty() || c == "." || c == "..") return false;
    for (const char ch : c) {
        // Without the cast, bytes of 0x80 and above, as in accented letters, could be negative and
        // be refused as control characters.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

// Escaping "~" keeps the index mark unambiguous: code "A1" with index 3 gives "A1~3", while code
// "A1~3" with index 0 gives "A1~7E3". An index is digits only, so it cannot look like "7E".
std::string NombreImagen(const std::string& Codigo, int Indice) {
    if (!CodigoApto(Codigo) || Indice < 0) return {};
    std::string n;
    for (const char c : Trim(Codigo)) {
        if (c == '~') n += "~7E";
        else n += c;
    }
    if (Indice != 0) n += "~" + std::to_string(Indice);
    return n;
}

std::string NormalizaNombreImagen(const std::string& Nombre) {
    const auto derecha = [&](size_t n) { return Nombre.substr(Nombre.size() - std::min(n, Nombre.size())); };
    std::string tronco = Nombre, final;
    // Has to come before the four-character endings: "a.b.jpeg" also ends in "jpeg" and would
    // become "a_b_jpeg" instead of "a_b".
    if (Trim(derecha(5)) == ".jpeg") {
        tronco = Nombre.substr(0, Nombre.size() - std::min<size_t>(5, Nombre.size()));
    } else {
        const std::string cuatro = Trim(derecha(4));
        for (const char* e : {".bmp", ".jpg", ".png", "jpeg", ".gif"}) {
            if (cuatro == e) {
                // The ending is set aside so that its own dot survives the replacement below.
                tronco = Nombre.substr(0, Nombre.size() - std::min<size_t>(4, Nombre.size()));
                final = cuatro;
                break;
            }
        }
    }
    for (char& c : tronco)
        if (c == '.') c = '_';
    return tronco + final;
}

std::string RutaImagenArticulo(const std::string& Carpeta, const std::string& Codigo, int Indice,
                               const std::string& Extension) {
    const std::string nombre = NombreArchivo(Codigo, Indice, Extension);
    return nombre.empty() ? std::string() : CarpetaConBarra(Carpeta) + nombre;
}

// Keeps the order of kMiniaturas, because PreparaMiniaturas uses one index for both the file and
// its box size.
std::vector<std::string> ArchivosMiniaturas(const std::string& Carpeta, const std::string& Codigo, int Indice) {
    const std::string nombre = NombreArchivo(Codigo, Indice, "bmp");
    if (nombre.empty()) return {};
    const std::string raiz = CarpetaEnDisco(Carpeta);
    std::vector<std::string> v;
    for (const TamanoMiniatura& t : kMiniaturas) v.push_back(raiz + t.carpeta + "/" + nombre);
    return v;
}

void LimpiaTemporalesViejos(const std::string& Carpeta) {
    const std::string raiz = CarpetaEnDisco(Carpeta);
    // The limit is taken from the file clock, so it can be compared directly with last_write_time.
    const auto limite = fs::file_time_type::clock::now() - kEdadTemporalViejo;
    std::vector<std::string> carpetas{raiz};
    for (const TamanoMiniatura& t : kMiniaturas) carpetas.push_back(raiz + t.carpeta);
    for (const std::string& c : carpetas) {
        std::error_code ec;
        std::vector<fs::path> viejos;
        for (fs::directory_iterator it(c, ec), fin; !ec && it != fin; it.increment(ec)) {
            std::error_code e;
            if (!EsTemporalDeImagen(it->path().filename().string()) || !it->is_regular_file(e)) continue;
            const auto cuando = it->last_write_time(e);
            if (!e && cuando < limite) viejos.push_back(it->path());
        }
        for (const fs::path& p : viejos) fs::remove(p, ec);
    }
}

// ---- Pictures by content ----

FormatoImagen FormatoDeContenido(const QByteArray& Datos) {
    if (Datos.startsWith("BM")) return FormatoImagen::Bmp;
    // The third byte is the 0xFF that opens the next marker. The size test comes first, since the
    // bytes are then indexed directly.
    if (Datos.size() >= 3 && static_cast<unsigned char>(Datos[0]) == 0xFF &&
        static_cast<unsigned char>(Datos[1]) == 0xD8 && static_cast<unsigned char>(Datos[2]) == 0xFF)
        return FormatoImagen::Jpeg;
    if (Datos.startsWith("GIF87a") || Datos.startsWith("GIF89a")) return FormatoImagen::Gif;
    return FormatoImagen::Ninguno;
}

QImage LeeImagen(const QByteArray& Datos) {
    const char* formato = nullptr;
    switch (FormatoDeContenido(Datos)) {
        case FormatoImagen::Bmp: formato = "bmp"; break;
        case FormatoImagen::Jpeg:
            // Checked before decoding, as a truncated JPEG would otherwise come back as a
            // seemingly valid image.
            if (!JpegCompleto(Datos)) return {};
            formato = "jpeg";
            break;
        case FormatoImagen::Gif: formato = "gif"; break;
        case FormatoImagen::Ninguno: return {};
    }
    QBuffer buffer;
    buffer.setData(Datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer, formato);
    // Any orientation noted in the file is ignored: width, height and pixels are those stored.
    lector.setAutoTransform(false);
    QImage imagen = lector.read();
    if (imagen.width() <= 0 || imagen.height() <= 0) return {};
    return imagen;
}

QImage LeeArchivoImagen(const std::string& Ruta) {
    QByteArray datos;
    if (!LeeBytes(RutaEnDisco(Ruta), datos)) return {};
    return LeeImagen(datos);
}

QImage LeeCualquierImagen(const std::string& Ruta) {
    QImageReader lector(QString::fromStdString(RutaEnDisco(Ruta)));
    // Makes Qt choose the decoder from the bytes, so a missing or misleading file ending does not
    // matter.
    lector.setDecideFormatFromContent(true);
    lector.setAutoTransform(false);
    QImage imagen = lector.read();
    if (imagen.width() <= 0 || imagen.height() <= 0) return {};
    return imagen;
}

bool GuardaBmp(const QImage& Imagen, const std::string& Ruta) {
    if (Imagen.isNull()) return false;
    // Encodes in memory before opening the file, so a failed conversion leaves an existing file
    // untouched. `Ruta` is used as it comes, without RutaEnDisco.
    const QByteArray bytes = ComoBmp(Imagen);
    if (bytes.isEmpty()) return false;
    QSaveFile archivo(QString::fromStdString(Ruta));
    // If no temporary file can be made, opening fails instead of writing over the existing file,
    // which an interruption could leave half written.
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size()) {
        archivo.cancelWriting();
        return false;
    }
    return archivo.commit();
}

std::pair<int, int> TamanoAjustado(int Ancho, int Alto, int AnchoCaja, int AltoCaja) {
    float w = 0, h = 0;
    AjustaImagen(static_cast<float>(Ancho), static_cast<float>(Alto), static_cast<float>(AnchoCaja),
                 static_cast<float>(AltoCaja), w, h);
    // A sliver of a picture still gets one pixel.
    return {std::max(1, static_cast<int>(std::nearbyint(w))), std::max(1, static_cast<int>(std::nearbyint(h)))};
}

// ---- The stored copy and its thumbnails ----

MiniaturasPreparadas::~MiniaturasPreparadas() { Descarta(); }

MiniaturasPreparadas::MiniaturasPreparadas(MiniaturasPreparadas&& o) noexcept
    : Listo(o.Listo), Destino(std::move(o.Destino)), MensajeCopia(std::move(o.MensajeCopia)),
      archivos_(std::move(o.archivos_)) {
    // The temporary files now belong to the new object. An entry left in `o` would let its
    // destructor delete them.
    o.archivos_.clear();
}

MiniaturasPreparadas& MiniaturasPreparadas::operator=(MiniaturasPreparadas&& o) noexcept {
    if (this != &o) {
        // Files this object still holds are removed before its list is replaced, as nothing would
        // own them afterwards. The self-assignment test keeps it from discarding its own.
        Descarta();
        Listo = o.Listo;
        Destino = std::move(o.Destino);
        MensajeCopia = std::move(o.MensajeCopia);
        archivos_ = std::move(o.archivos_);
        o.archivos_.clear();
    }
    return *this;
}

// Places the files in the order they were prepared, the stored copy ahead of the thumbnails. Where
// a rename fails, the content is copied over the destination and the temporary file removed. The
// emptied list makes a second call, or the destructor's Descarta, do nothing.
void MiniaturasPreparadas::Aplica() {
    for (const auto& [temporal, lugar] : archivos_) {
        std::error_code ec;
        fs::rename(temporal, lugar, ec);
        if (ec) {
            fs::copy_file(temporal, lugar, fs::copy_options::overwrite_existing, ec);
            fs::remove(temporal, ec);
        }
    }
    archivos_.clear();
}

void MiniaturasPreparadas::Descarta() {
    for (const auto& [temporal, lugar] : archivos_) {
        std::error_code ec;
        fs::remove(temporal, ec);
    }
    archivos_.clear();
}

// Equal stored paths are enough even when the file does not exist; otherwise both must be one file
// on disk. The extension matters: without ForzarJpg, a source "foto.png" is compared with
// "A1.png".
bool EsImagenDelArticulo(const std::string& Carpeta, const std::string& Origen, const std::string& Codigo, int Indice,
                         bool ForzarJpg) {
    const std::string extension = ForzarJpg ? std::string("jpg") : ExtensionDe(Origen);
    const std::string codigo = Trim(Codigo);
    const std::string guardada = RutaImagenArticulo(Carpeta, codigo, Indice, extension);
    if (guardada.empty()) return false;
    return guardada == Origen ||
           MismoArchivo(RutaEnDisco(Origen), CarpetaEnDisco(Carpeta) + NombreArchivo(codigo, Indice, extension));
}

// Each early return leaves Listo false, and MensajeCopia tells the cases apart: it is set when a
// foreign source cannot be read or its copy cannot be written, and stays empty for an unusable
// code, a source that is no picture, or a stored file that cannot be read.
MiniaturasPreparadas PreparaMiniaturas(std::string& Carpeta, const std::string& Origen, const std::string& Codigo,
                                       int Indice, bool ForzarJpg) {
    MiniaturasPreparadas r;
    const std::string extension = ForzarJpg ? std::string("jpg") : ExtensionDe(Origen);
    Carpeta = CarpetaConBarra(Carpeta);
    const std::string codigo = Trim(Codigo);
    r.Destino = RutaImagenArticulo(Carpeta, codigo, Indice, extension);
    if (r.Destino.empty()) return r;

    const std::string raiz = CarpetaEnDisco(Carpeta);
    const std::string destino = raiz + NombreArchivo(codigo, Indice, extension);
    const std::string origen = RutaEnDisco(Origen);
    const bool mismo = EsImagenDelArticulo(Carpeta, Origen, codigo, Indice, ForzarJpg);

    // The result is not tested: without the folder, writing the temporary copy fails further on
    // and sets the message.
    AseguraCarpeta(Carpeta);
    std::error_code ec;
    for (const TamanoMiniatura& t : kMiniaturas) {
        const std::string sub = raiz + t.carpeta;
        if (!fs::is_directory(sub, ec)) fs::create_directory(sub, ec);
    }
    LimpiaTemporalesViejos(Carpeta);

    const std::string mensaje = "No se pudo cargar la imagen " + Origen + "\r\n" + "en " + r.Destino;
    QByteArray datos;
    if (!LeeBytes(mismo ? destino : origen, datos)) {
        if (!mismo) r.MensajeCopia = mensaje;
        return r;
    }
    // The format first: what is no picture is not copied.
    const QImage imagen = LeeImagen(datos);
    if (imagen.isNull()) return r;
    if (!mismo) {
        // The source bytes are copied unchanged. With ForzarJpg a bitmap is therefore stored as
        // "A1.jpg" still holding BMP data, which LeeImagen can read because it goes by content.
        const std::string temporal = EscribeTemporal(destino, datos.constData(), static_cast<size_t>(datos.size()));
        if (temporal.empty()) {
            r.MensajeCopia = mensaje;
            return r;
        }
        r.archivos_.emplace_back(temporal, destino);
    }
    // Every size from the whole picture; a size that cannot be written is passed over.
    const std::vector<std::string> miniaturas = ArchivosMiniaturas(Carpeta, codigo, Indice);
    for (size_t i = 0; i < miniaturas.size(); ++i) {
        const auto [w, h] = TamanoAjustado(imagen.width(), imagen.height(), kMiniaturas[i].ancho, kMiniaturas[i].alto);
        // A picture already of the target size is used as it is, avoiding a needless resampling.
        // Otherwise w and h are final, so the scaling must not adjust the proportions again.
        const QImage mini = (w == imagen.width() && h == imagen.height())
                                ? imagen
                                : imagen.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QByteArray bmp = ComoBmp(mini);
        if (bmp.isEmpty()) continue;
        const std::string temporal = EscribeTemporal(miniaturas[i], bmp.constData(), static_cast<size_t>(bmp.size()));
        if (!temporal.empty()) r.archivos_.emplace_back(temporal, miniaturas[i]);
    }
    // Set even if some size was passed over; Listo means that the source was a valid picture and
    // its copy, if needed, is prepared.
    r.Listo = true;
    return r;
}

bool GenerarMiniaturas(std::string& Carpeta, const std::string& Origen, const std::string& Codigo, int Indice,
                       std::string& Destino, bool ForzarJpg) {
    MiniaturasPreparadas r = PreparaMiniaturas(Carpeta, Origen, Codigo, Indice, ForzarJpg);
    Destino = r.Destino;
    // When there is a message no file has been prepared yet, so the Aplica that follows has
    // nothing to place.
    if (!r.MensajeCopia.empty()) platform::ui::MsgBox(r.MensajeCopia, platform::ui::vbOKOnly);
    r.Aplica();
    return r.Listo;
}

void BorrarImagenesArticulo(const std::string& Carpeta, const std::string& Codigo, int Indice) {
    try {
        const std::string nombre = NombreImagen(Codigo, Indice);
        if (nombre.empty()) return;
        const std::string raiz = CarpetaEnDisco(Carpeta);
        std::vector<std::string> nombres;
        // Whole names are compared, so removing index 0 of "A1" takes "A1.JPG" but leaves
        // "A1~3.jpg".
        for (const char* e : kExtensiones) nombres.push_back(nombre + "." + e);
        BorraSinMayusculas(raiz, nombres);
        for (int i = 4; i >= 0; --i) BorraSinMayusculas(raiz + kMiniaturas[i].carpeta, {nombre + ".bmp"});
    } catch (...) {
        vb::RethrowIfUnwind();
    }
}

// ---- Finding an article's picture for display ----

std::vector<CandidatoImagen> CandidatosImagen(const std::string& carpeta, const std::string& codigo,
                                              bool tieneRutaImagen) {
    // Only builds the list; whether a file exists is not checked here. The order is the
    // preference, and `miniatura` tells the small bitmap from the full picture.
    std::vector<CandidatoImagen> r;
    const std::string c = NombreImagen(codigo);
    if (c.empty()) return r;
    std::string dir = carpeta;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (tieneRutaImagen) {
        r.push_back({dir + "thumbs4/" + c + ".bmp", true});
        r.push_back({dir + "thumbs4/" + c + ".jpg", true});
    }
    r.push_back({dir + c + ".bmp", false});
    r.push_back({dir + c + ".jpg", false});
    // A picture stored before its code's name took "~7E" for "~" keeps its old name.
    if (const std::string antiguo = Trim(codigo); antiguo != c) {
        // Reached only when escaping changed the name: code "A~1" is looked for as "A~7E1" first
        // and then as "A~1".
        r.push_back({dir + antiguo + ".bmp", false});
        r.push_back({dir + antiguo + ".jpg", false});
    }
    return r;
}

}  // namespace items::imagenes
