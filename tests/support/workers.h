// Other processes of the running test program: a test starts copies of its
// own program, each running a worker the test file registered, to stand for
// several stations working at once on one database.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// What a worker does with its arguments; its answer is the process's exit code.
using Trabajo = std::function<int(const std::vector<std::string>& argumentos)>;

// Registers a worker under `nombre` (at static initialisation, in a test file).
struct Trabajador {
    Trabajador(const char* nombre, Trabajo trabajo);
};

// When the program was started to run a worker, runs it and gives its exit
// code (2 for a worker the program does not know); nothing otherwise. The
// test program's main asks this before running its tests.
std::optional<int> CorreTrabajadorPedido(int argc, char** argv);

// Starts one copy of the running program per argument list, each running the
// worker `nombre`, all at once, and waits for them. Each one's exit code, or
// -1 when it did not end within `limite` (it is then killed) or did not start.
std::vector<int> CorreTrabajadores(const std::string& nombre, const std::vector<std::vector<std::string>>& argumentos,
                                   std::chrono::seconds limite);

// One copy of the running program running the worker `nombre`, started at
// once and left to run; killed (SIGKILL) when destroyed before it ended, as a
// station is killed while it works.
class ProcesoTrabajador {
public:
    ProcesoTrabajador(const std::string& nombre, const std::vector<std::string>& argumentos);
    ~ProcesoTrabajador();
    ProcesoTrabajador(const ProcesoTrabajador&) = delete;
    ProcesoTrabajador& operator=(const ProcesoTrabajador&) = delete;

    // Kills it and waits for it to end.
    void Mata();
    // Whether it is still running.
    bool Corriendo() const;

private:
    struct Proceso;
    std::unique_ptr<Proceso> p_;
};

}  // namespace testsupport
