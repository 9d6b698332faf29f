/*
 * Splits pipe lists of names and of their quantities, and joins the names whose quantity is
 * positive. The second routine runs the first over both lists and then pairs the results by
 * position, so an empty element between two pipes has to keep its place. Both work as vb::RunSteps
 * steps and hand errors to TratamientoErrores.
 */
#include "session/series_batches.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "platform/util/text.h"

namespace session {

void Cuenta_Series_Y_Lotes(std::string& Lista, std::vector<std::string>& Elementos) {
    std::string texto;
    vb::RunSteps(
        {
            [&] {
                Elementos.assign(1, std::string());
                texto = platform::text::Trim(Lista);
                if (!texto.empty() && texto[0] == '|') texto.erase(0, 1);
            },
            [&] {
                if (texto.find('|') == std::string::npos) {
                    if (!texto.empty()) {
                        Elementos.back() = platform::text::Trim(texto);
                        Elementos.emplace_back();
                    }
                    return;
                }
                // "5||3" gives "5", "", "3" and the closing "".
                for (;;) {
                    const auto barra = texto.find('|');
                    Elementos.back() = platform::text::Trim(texto.substr(0, barra));
                    Elementos.emplace_back();
                    // The last element may have no "|" behind it; without this test npos + 1 would
                    // wrap to 0 and the same text would come round forever.
                    texto = barra == std::string::npos ? std::string() : texto.substr(barra + 1);
                    if (platform::text::Trim(texto).empty()) break;
                }
            },
        },
        [](const vb::ErrObject& e) {
            return database::gDBPrincipal().TratamientoErrores(e, {}, "Cuenta_Series_Y_Lotes%");
        });
}

std::string Cuenta_Series_Lotes(std::string& Nombres, std::string& Cantidades) {
    std::vector<std::string> nombres;
    std::vector<std::string> cantidades;
    std::string resultado;
    const auto fin = vb::RunSteps(
        {
            [&] { Nombres = platform::suite::gUtilGeneral().QuitaCaracteres(Nombres, platform::suite::kCaracter255); },
            [&] {
                Cuenta_Series_Y_Lotes(Cantidades, cantidades);
                Cuenta_Series_Y_Lotes(Nombres, nombres);
            },
            [&] {
                // Gives every name a blank quantity, so that none is dropped by the size test
                // below.
                if (Cantidades.empty() && !Nombres.empty()) cantidades.assign(nombres.size(), std::string());
            },
            [&] {
                for (size_t i = 0; i < nombres.size(); ++i) {
                    // Names past the end of the quantities are left out. "|L001|L002|L003|" with
                    // "|5|0|2|" gives "L001 L003 ".
                    if (i >= cantidades.size()) continue;
                    if (platform::suite::gUtilGeneral().ConvierteMoneda(cantidades[i]) > ado::Currency())
                        resultado += nombres[i] + " ";
                }
            },
        },
        [](const vb::ErrObject& e) {
            return database::gDBPrincipal().TratamientoErrores(e, {}, "Cuenta_Series_Lotes");
        });
    // A run that was not completed drops the names gathered so far.
    return fin.completed ? resultado : std::string();
}

}  // namespace session
