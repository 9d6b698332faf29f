// The one shared instance of a library class (gUtilGeneral, gCartel...): made
// on first use, released on demand, and made again by the next use.
#pragma once

#include <memory>

namespace platform {

template <class T>
class InstanciaCompartida {
public:
    static T& Obtiene() {
        auto& p = Ranura();
        if (!p) p = std::make_unique<T>();
        return *p;
    }
    static void Libera() { Ranura().reset(); }

private:
    static std::unique_ptr<T>& Ranura() {
        static std::unique_ptr<T> p;
        return p;
    }
};

}  // namespace platform
