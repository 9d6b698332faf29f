// A hold that nests: while one lives, the count it was given is above 0. The
// first of a count to open runs its opening step, the last to close its
// closing step. One user-interface thread: the count is not atomic.
#pragma once

namespace platform::util {

class Retencion {
public:
    using Paso = void (*)();
    explicit Retencion(int& Cuenta, Paso AlAbrir = nullptr, Paso AlCerrar = nullptr);
    ~Retencion();
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

private:
    int& cuenta_;
    Paso alCerrar_;
};

}  // namespace platform::util
