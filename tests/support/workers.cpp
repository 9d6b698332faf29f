/*
 * Each worker process is the same executable started again with an environment variable that names
 * the worker. In that copy, CorreTrabajadorPedido looks the name up in the registry filled by the
 * Trabajador constructors, so registration has to come before that call. On the starting side,
 * NuevoProceso launches the copy for both the batch call and ProcesoTrabajador.
 */
#include "support/workers.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdlib>
#include <map>
#include <memory>

namespace testsupport {
namespace {

constexpr const char* kVariable = "QUENDARIL_TRABAJADOR";

// A local static is built on first call, so Trabajador objects in other source files can register
// during static initialisation in whatever order they run.
std::map<std::string, Trabajo>& Registro() {
    static std::map<std::string, Trabajo> registro;
    return registro;
}

}  // namespace

Trabajador::Trabajador(const char* nombre, Trabajo trabajo) { Registro()[nombre] = std::move(trabajo); }

std::optional<int> CorreTrabajadorPedido(int argc, char** argv) {
    const char* nombre = std::getenv(kVariable);
    if (!nombre || !*nombre) return std::nullopt;
    const auto it = Registro().find(nombre);
    if (it == Registro().end()) return 2;
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    return it->second(argumentos);
}

namespace {

// A copy of the running program that will run the worker `nombre`.
std::unique_ptr<QProcess> NuevoProceso(const std::string& nombre, const std::vector<std::string>& lista) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(kVariable, QString::fromStdString(nombre));
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(entorno);
    // The worker's output goes straight to this program's own stdout and stderr.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList args;
    for (const auto& a : lista) args << QString::fromStdString(a);
    p->start(QCoreApplication::applicationFilePath(), args);
    return p;
}

}  // namespace

struct ProcesoTrabajador::Proceso {
    std::unique_ptr<QProcess> q;
};

ProcesoTrabajador::ProcesoTrabajador(const std::string& nombre, const std::vector<std::string>& argumentos)
    : p_(std::make_unique<Proceso>()) {
    p_->q = NuevoProceso(nombre, argumentos);
    p_->q->waitForStarted(5000);
}

ProcesoTrabajador::~ProcesoTrabajador() { Mata(); }

void ProcesoTrabajador::Mata() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Mata.
    if (p_->q->state() == QProcess::NotRunning) return;
    p_->q->kill();
    p_->q->waitForFinished(5000);
}

bool ProcesoTrabajador::Corriendo() const { return p_->q->state() != QProcess::NotRunning; }

std::vector<int> CorreTrabajadores(const std::string& nombre, const std::vector<std::vector<std::string>>& argumentos,
                                   std::chrono::seconds limite) {
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const auto& lista : argumentos) procesos.push_back(NuevoProceso(nombre, lista));
    // One deadline covers the whole batch: with a limit of 10 s, if the first wait takes 7 s, the
    // second process has about 3 s left.
    const auto hasta = std::chrono::steady_clock::now() + limite;
    std::vector<int> codigos;
    for (auto& p : procesos) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(hasta - std::chrono::steady_clock::now());
        // The floor of 1 ms matters once the deadline has passed, since QProcess takes -1 as
        // waiting without limit.
        if (!p->waitForStarted(5000) ||
            !p->waitForFinished(static_cast<int>(std::max<long long>(resta.count(), 1)))) {
            p->kill();
            p->waitForFinished(5000);
            codigos.push_back(-1);
            continue;
        }
        // A crashed worker also gives -1; codes keep the order of the argument lists.
        codigos.push_back(p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
    }
    return codigos;
}

}  // namespace testsupport
