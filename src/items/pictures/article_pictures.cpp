#include "items/pictures/article_pictures.h"

#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <system_error>

#include "platform/util/text.h"

namespace items::imagenes {

namespace fs = std::filesystem;
using platform::text::Trim;

namespace {

fs::path Carpeta(const std::string& c) { return fs::path(c.empty() ? std::string(".") : c); }
std::string Base(const std::string& codigo, int indice) {
    std::string b = Trim(codigo);
    if (indice != 0) b += "_" + std::to_string(indice);
    return b;
}

}  // namespace

bool CodigoApto(const std::string& codigo) {
    const std::string c = Trim(codigo);
    return !c.empty() && c.find('/') == std::string::npos && c.find('\\') == std::string::npos &&
           c.find("..") == std::string::npos;
}

std::string NombreImagen(const std::string& codigo, int indice, const std::string& extension) {
    return Base(codigo, indice) + extension;
}

std::vector<std::string> ArchivosImagen(const std::string& carpeta, const std::string& codigo, int indice) {
    const fs::path raiz = Carpeta(carpeta);
    const std::string nombre = NombreImagen(codigo, indice);
    std::vector<std::string> v{(raiz / nombre).string()};
    for (int i = 0; i < 5; ++i) v.push_back((raiz / ("thumbs" + std::to_string(i)) / nombre).string());
    return v;
}

bool GenerarMiniaturas(const std::string& carpeta, const std::string& origen, const std::string& codigo, int indice,
                       std::string& destino, bool comoJpg) {
    if (!CodigoApto(codigo)) return false;
    QImageReader lector(QString::fromStdString(origen));
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    if (imagen.isNull()) return false;

    std::error_code ec;
    const fs::path raiz = Carpeta(carpeta);
    std::string extension = ".jpg";
    if (!comoJpg) extension = fs::path(origen).extension().string();
    const fs::path principal = raiz / NombreImagen(codigo, indice, extension);
    std::vector<fs::path> hechos;
    const auto deshace = [&] {
        for (const auto& p : hechos) fs::remove(p, ec);
        return false;
    };
    fs::create_directories(raiz, ec);
    if (comoJpg) {
        if (!imagen.save(QString::fromStdString(principal.string()), "JPG", 90)) return deshace();
    } else {
        fs::copy_file(origen, principal, fs::copy_options::overwrite_existing, ec);
        if (ec) return deshace();
    }
    hechos.push_back(principal);
    const std::string nombre = NombreImagen(codigo, indice);
    for (int i = 0; i < 5; ++i) {
        const fs::path dir = raiz / ("thumbs" + std::to_string(i));
        fs::create_directories(dir, ec);
        const int lado = kLadosMiniaturas[i];
        const QImage mini = (imagen.width() > lado || imagen.height() > lado)
                                ? imagen.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                : imagen;
        const fs::path archivo = dir / nombre;
        if (!mini.save(QString::fromStdString(archivo.string()), "JPG", 85)) return deshace();
        hechos.push_back(archivo);
    }
    destino = principal.string();
    return true;
}

void BorrarImagenesArticulo(const std::string& carpeta, const std::string& codigo, int indice) {
    if (!CodigoApto(codigo)) return;
    const std::string base = Base(codigo, indice);
    const fs::path raiz = Carpeta(carpeta);
    std::error_code ec;
    const auto borraEn = [&](const fs::path& dir) {
        for (fs::directory_iterator it(dir, ec), fin; !ec && it != fin; it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().stem().string() == base) fs::remove(it->path(), ec);
        }
        ec.clear();
    };
    borraEn(raiz);
    for (int i = 4; i >= 0; --i) borraEn(raiz / ("thumbs" + std::to_string(i)));
}

}  // namespace items::imagenes
