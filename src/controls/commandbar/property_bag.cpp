/*
 * Keeps named values in a vector in the order they were first written and finds them by a linear
 * search on the lower case name, so each name occurs at most once.
 */
#include "controls/commandbar/property_bag.h"
#include "platform/util/text.h"

#include <QString>

namespace controls {
namespace {


}  // namespace

ado::Value PropertyBag::ReadProperty(const std::string& nombre, const ado::Value& porDefecto) const {
    const std::string clave = platform::text::LCase(nombre);
    for (const auto& [n, v] : entries_)
        if (n == clave) return v;
    return porDefecto;
}

bool PropertyBag::Contains(const std::string& nombre) const {
    const std::string clave = platform::text::LCase(nombre);
    for (const auto& e : entries_)
        if (e.first == clave) return true;
    return false;
}

void PropertyBag::WriteProperty(const std::string& nombre, const ado::Value& valor) {
    const std::string clave = platform::text::LCase(nombre);
    for (auto& e : entries_) {
        if (e.first == clave) {
            // Overwriting keeps the entry's place in the order that Entries() shows.
            e.second = valor;
            return;
        }
    }
    entries_.emplace_back(clave, valor);
}

void PropertyBag::WriteProperty(const std::string& nombre, const ado::Value& valor, const ado::Value& porDefecto) {
    // Since a default value is not stored, the reader must pass the same default to ReadProperty
    // to get it back.
    if (valor == porDefecto) {
        const std::string clave = platform::text::LCase(nombre);
        std::erase_if(entries_, [&](const auto& e) { return e.first == clave; });
        return;
    }
    WriteProperty(nombre, valor);
}

}  // namespace controls
