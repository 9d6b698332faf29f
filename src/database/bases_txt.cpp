/*
 * Keeps the registered connections as comma-separated text with optional quoting. Reading loads
 * the whole file as raw bytes, cuts it into trimmed fields and maps the first five by position;
 * looking up an entry then works on that list in memory. Adding writes one more record at the end,
 * quoting fields where needed so that the same parser gets them back. Nothing is cached between
 * calls, so a list read earlier does not show later additions.
 */
#include "database/bases_txt.h"

#include <fstream>
#include <sstream>

#include "platform/suite/util_general.h"
#include "platform/util/paths.h"
#include "platform/util/private_file.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace database {

using platform::text::UCase;
using platform::text::Trim;

std::string RutaBasesTxt() { return platform::DataFolder() + "BASES.TXT"; }

bool ExisteBasesTxt(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return f.is_open();
}

namespace {

std::string LeeTodo(const std::string& ruta) {
    // Binary mode keeps CR and LF as they are on disk, which both the parser and the tail test in
    // AgregarConexionBases depend on. A file that cannot be opened and an empty one look the same
    // to the caller: an empty text.
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Splits the text into records of fields: commas separate fields, CR, LF or
// CR LF end a record, double quotes enclose a field (a doubled quote inside
// stands for one).
std::vector<std::vector<std::string>> Registros(const std::string& texto) {
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> campos;
    std::string campo;
    bool entreComillas = false;
    bool hayAlgo = false;
    auto cierraCampo = [&] {
        campos.push_back(Trim(campo));
        campo.clear();
    };
    auto cierraRegistro = [&] {
        cierraCampo();
        out.push_back(std::move(campos));
        // A moved-from vector has no specified content, so it is emptied before the next record
        // fills it.
        campos.clear();
        hayAlgo = false;
    };
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (entreComillas) {
            if (c == '"') {
                if (i + 1 < texto.size() && texto[i + 1] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                campo += c;
            }
            continue;
        }
        // A quote opens an enclosed field only when nothing but blanks came before it, and those
        // blanks are dropped. In ab"c it is an ordinary character.
        if (c == '"' && Trim(campo).empty()) {
            campo.clear();
            entreComillas = true;
            hayAlgo = true;
        } else if (c == ',') {
            cierraCampo();
            hayAlgo = true;
        } else if (c == '\r' || c == '\n') {
            cierraRegistro();
            // The LF of a CR LF pair is skipped here; otherwise it would end a second, empty
            // record.
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            campo += c;
            hayAlgo = true;
        }
    }
    // A last record without a line break still counts. hayAlgo covers the case where campo is
    // empty, as in "a," at the end of the text, which gives the two fields "a" and "".
    if (hayAlgo || !campo.empty()) cierraRegistro();
    return out;
}

// A field as the reader takes it back: enclosed in double quotes (a quote
// inside doubled) when it holds a comma, a quote or a line break.
std::string Campo(const std::string& valor) {
    if (valor.find_first_of(",\"\r\n") == std::string::npos) return valor;
    std::string out = "\"";
    for (const char c : valor) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

std::vector<ConexionRegistrada> LeeBasesTxt(const std::string& ruta) {
    std::vector<ConexionRegistrada> lista;
    for (auto& r : Registros(LeeTodo(ruta))) {
        // Short records are padded with empty fields and extra fields are dropped, so the five
        // reads below stay in range.
        r.resize(5);
        lista.push_back({r[0], r[1], r[2], r[3], r[4]});
    }
    return lista;
}

std::string NombreConexion(const std::string& base, const std::string& servidor) {
    std::string srv = UCase(Trim(servidor));
    // " srv01:1433" becomes "SRV01", so entries that differ only in the port share one name.
    if (const size_t dosPuntos = srv.find(':'); dosPuntos != std::string::npos) srv.resize(dosPuntos);
    return UCase(Trim(base)) + " / " + srv;
}

std::optional<ConexionRegistrada> BuscaConexion(const std::vector<ConexionRegistrada>& lista,
                                                const std::string& nombre) {
    const std::string buscado = Trim(nombre);
    for (const auto& c : lista) {
        // With duplicate names the earliest record wins; appending another record under the same
        // name does not change what is found.
        if (Trim(c.Nombre) == buscado) return c;
    }
    return std::nullopt;
}

void AgregarConexionBases(const std::string& ruta, const std::string& nombre, const std::string& base,
                          const std::string& usuario, const std::string& clave, const std::string& servidor) {
    const std::string texto = LeeTodo(ruta);
    const std::string cifrada = platform::suite::gUtilGeneral().Encripta(Trim(clave));

    std::string linea;
    if (!texto.empty()) {
        const size_t fin = texto.rfind("\r\n");
        // cola is what follows the last CR LF. Blanks alone need no break, because the parser
        // trims them off the new name. For the text "A,b" it is the whole text, so a CR goes
        // first, which the parser takes as the end of that record.
        const std::string cola = fin == std::string::npos ? texto : texto.substr(fin + 2);
        if (cola.find_first_not_of(' ') != std::string::npos) linea += '\r';
    }
    linea += Campo(Trim(nombre)) + "," + Campo(Trim(base)) + "," + Campo(Trim(usuario)) + "," +
             Campo(cifrada) + "," + Campo(Trim(servidor)) + "\r\n";

    // The file holds enciphered passwords: owner-only.
    if (!platform::WritePrivateFile(ruta, linea, platform::PrivateWrite::Append))
        throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

}  // namespace database
