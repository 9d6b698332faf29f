// The description of a new article from the item web service ("WSArticulos"),
// when "ArticulosPermitealtaAutomatica" is "SI".
#pragma once

#include <string>

namespace items {

// GET of the configured address followed by the trimmed code (percent-encoded
// outside the unreserved characters), waiting at most 30 seconds with user
// input held off. The answer is read as JSON (an array gives its first
// element) and its member "descripcion" returned as it stands when it is not
// blank. Empty when the feature is off, the code has fewer than 8 characters,
// no address is configured, the answer is not a success (2xx), or anything
// fails.
std::string DescripcionPorServicioWeb(const std::string& Codigo);

// The request of the item web service: a GET of `base` followed by the trimmed
// code, percent-encoded outside the unreserved characters, waiting at most 30
// seconds. `conecto` false when no answer came at all; `estado` and `cuerpo`
// the answer otherwise, whatever its status.
struct RespuestaServicioWeb {
    bool conecto = false;
    int estado = 0;
    std::string cuerpo;
};
RespuestaServicioWeb PideServicioArticulos(const std::string& base, const std::string& Codigo);

}  // namespace items
