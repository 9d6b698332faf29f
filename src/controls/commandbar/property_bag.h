// The stored form of a control: named values kept by its host window, written
// when the window is saved and read back when it is created. Names are compared
// without regard to case and stored in lower case.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ado/value.h"

namespace controls {

class PropertyBag {
public:
    // The stored value, or `porDefecto` when the name is absent.
    ado::Value ReadProperty(const std::string& nombre, const ado::Value& porDefecto = {}) const;
    // Stores the value; a value equal to `porDefecto` is left out (and an earlier
    // one of that name removed).
    void WriteProperty(const std::string& nombre, const ado::Value& valor, const ado::Value& porDefecto);
    // Stores the value whatever it is.
    void WriteProperty(const std::string& nombre, const ado::Value& valor);

    bool Contains(const std::string& nombre) const;
    const std::vector<std::pair<std::string, ado::Value>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, ado::Value>> entries_;
};

}  // namespace controls
