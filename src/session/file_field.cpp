/*
 * Both ways of storing a file read it whole into memory before touching the field, then assign it
 * at once or append it in pieces.
 */
#include "session/file_field.h"
#include "platform/vb/error.h"

#include <fstream>
#include <iterator>

namespace session {
namespace {

constexpr std::size_t kParte = 1024;

bool LeeArchivo(const std::string& ruta, ado::Bytes& datos) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

}  // namespace

// A file of 2500 bytes gives 452, 1024 and 1024; an empty one gives no pieces.
std::vector<std::size_t> TamanosDePartes(std::uintmax_t largo) {
    std::vector<std::size_t> partes;
    if (largo % kParte != 0) partes.push_back(static_cast<std::size_t>(largo % kParte));
    for (std::uintmax_t i = 0; i < largo / kParte; ++i) partes.push_back(kParte);
    return partes;
}

bool GrabaArchivoEnCampo(ado::Field& Campo, const std::string& Ruta) {
    ado::Bytes datos;
    if (!LeeArchivo(Ruta, datos)) return false;
    try {
        Campo.SetValue(ado::Value(std::move(datos)));
    } catch (const std::exception&) {
        vb::RethrowIfUnwind();
        return false;
    }
    return true;
}

bool GrabaArchivoEnCampoPorPartes(ado::Field& Campo, const std::string& Ruta) {
    ado::Bytes datos;
    if (!LeeArchivo(Ruta, datos)) return false;
    std::size_t desde = 0;
    try {
        // The sizes add up to the file's length, so desde never runs past the end. An empty file
        // appends nothing and still returns true.
        for (const std::size_t largo : TamanosDePartes(datos.size())) {
            Campo.AppendChunk(ado::Value(ado::Bytes(datos.begin() + static_cast<std::ptrdiff_t>(desde),
                                                    datos.begin() + static_cast<std::ptrdiff_t>(desde + largo))));
            desde += largo;
        }
    } catch (const std::exception&) {
        // Pieces appended before the failure have already been handed to the field, so false does
        // not mean that it is unchanged.
        vb::RethrowIfUnwind();
        return false;
    }
    return true;
}

}  // namespace session
