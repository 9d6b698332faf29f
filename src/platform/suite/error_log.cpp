#include "platform/suite/error_log.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "platform/suite/texto_ansi.h"

namespace platform::suite {
namespace {

std::string Recorta(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string Mayusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string NombreRespuesta(int respuesta) {
    switch (respuesta) {
        case 4: return "Reintentar";
        case 5: return "Ignorar";
        case 3: return "Abortar";
        case 2: return "Cancelar";
        case 6: return "Si";
        case 7: return "No";
        default: return {};
    }
}

std::string OcultaSecretos(const std::string& texto) {
    static const char* const kClaves[] = {"PWD", "PASSWORD"};
    const std::string upper = Mayusculas(texto);
    std::string out;
    size_t i = 0;
    while (i < texto.size()) {
        bool oculto = false;
        for (const char* clave : kClaves) {
            const std::string k = clave;
            if (upper.compare(i, k.size(), k) != 0) continue;
            // A key starts a word: at the text's start or after ";", "@", a blank or a quote.
            if (i > 0) {
                const char antes = texto[i - 1];
                if (antes != ';' && antes != '@' && antes != ' ' && antes != '"' && antes != '\'') continue;
            }
            size_t j = i + k.size();
            while (j < texto.size() && texto[j] == ' ') ++j;
            if (j >= texto.size() || texto[j] != '=') continue;
            size_t fin = texto.find(';', j + 1);
            if (fin == std::string::npos) fin = texto.size();
            out.append(texto, i, j + 1 - i);
            out += "***";
            i = fin;
            oculto = true;
            break;
        }
        if (!oculto) out += texto[i++];
    }
    return out;
}

std::string LineaLogErrores(const ado::DateTime& momento, const std::string& rutina, const std::string& mensaje,
                            int respuesta) {
    const auto p = momento.ToParts();
    char fecha[32];
    std::snprintf(fecha, sizeof fecha, "%02d-%02d-%04d %02d:%02d:%02d", p.month, p.day, p.year, p.hour, p.minute,
                  p.second);
    return std::string(fecha) + " Rutina: " + OcultaSecretos(Recorta(rutina)) + " Mensaje " +
           OcultaSecretos(Recorta(mensaje)) + " Respondio : " + NombreRespuesta(respuesta);
}

bool AppendErrorLogLine(const std::string& ruta, const std::string& rutina, const std::string& mensaje,
                        int respuesta) {
    if (ruta.empty()) return false;
    std::ofstream f(ruta, std::ios::binary | std::ios::app);
    if (!f) return false;
    f << Utf8AAnsi(LineaLogErrores(ado::DateTime::Now(), rutina, mensaje, respuesta)) << "\r\n";
    f.flush();
    return static_cast<bool>(f);
}

}  // namespace platform::suite
