// A clerk's session at one item window on a real X display (session_walk.h):
// fixed seeds of the generated walk for both windows on their station's
// database and its sparse copy, and the sequences the walk once found, kept
// as fixed cases. A failure prints the seed, the shortest sequence found that
// still fails, and the differences by table and column.
//
// `make soak` runs the same walk for as many seeds as SOAK_MINUTES allow
// (QUENDARIL_SOAK_MINUTES here; the test exists only then).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "items/window/session_walk.h"

namespace {

using namespace itemstest::paseo;
using T = Tipo;

// The failure, its seed and its shortest sequence, as a reader needs them.
std::string Informe(Sesion& s, uint64_t semilla, const std::vector<Accion>& plan, const Resultado& r,
                    double segundosReduccion) {
    std::ostringstream o;
    const Falla& f = *r.falla;
    o << "session walk failed: " << Nombre(s.Configuracion()) << ", seed " << semilla << ", action " << f.accion
      << " of " << plan.size() << " (" << f.clase << ")\n";
    for (const std::string& d : f.detalle) o << "  " << d << "\n";
    int corridas = 0;
    const std::vector<Accion> corta = s.Reduce(plan, f, segundosReduccion, &corridas);
    const Resultado otra = s.Corre(corta, 120);
    o << "shortest sequence found (" << corta.size() << " actions, " << corridas << " runs):\n";
    for (const Accion& a : corta) o << "  " << Literal(a) << ",\n";
    if (otra.falla) {
        o << "which fails at action " << otra.falla->accion << ":\n";
        for (const std::string& d : otra.falla->detalle) o << "  " << d << "\n";
        o << "its steps:\n";
        for (const std::string& l : otra.registro) o << "  " << l << "\n";
    }
    return o.str();
}

struct Semilla {
    Config config;
    uint64_t semilla;
    int acciones;
};

void PrintTo(const Semilla& s, std::ostream* os) { *os << Nombre(s.config) << " seed " << s.semilla; }

class PaseoDeSesion : public testing::TestWithParam<Semilla> {};

TEST_P(PaseoDeSesion, CadaGrabacionSoloLoQueElEmpleadoHizo) {
    const Semilla& p = GetParam();
    Sesion s(p.config);
    int acciones = p.acciones;
    if (const char* n = std::getenv("QUENDARIL_PASEO_ACCIONES")) acciones = std::atoi(n);
    uint64_t semilla = p.semilla;
    if (const char* n = std::getenv("QUENDARIL_PASEO_SEMILLA")) semilla = std::strtoull(n, nullptr, 10);
    std::vector<Accion> plan = s.Plan(semilla, acciones);
    // A sequence of one's own (the report's lines) in place of the seed's.
    if (const char* archivo = std::getenv("QUENDARIL_PASEO_PLAN")) {
        std::ifstream f(archivo);
        std::stringstream texto;
        texto << f.rdbuf();
        plan = LeePlan(texto.str());
    }
    if (std::getenv("QUENDARIL_PASEO_SIGUE")) s.SigueTrasFallas(true);
    const Resultado r = s.Corre(plan);
    for (const Falla& f : r.otras) {
        std::cout << "also at action " << f.accion << " (" << f.clase << "):\n";
        for (const std::string& d : f.detalle) std::cout << "  " << d.substr(0, 600) << "\n";
    }
    std::cout << "walk " << Nombre(p.config) << " seed " << semilla << ": " << r.hechas << " actions ("
              << r.omitidas << " not offered), " << r.grabaciones << " saves, " << r.segundos << " s\n";
    for (const auto& [donde, regla] : r.permitidas) std::cout << "  allowed: " << donde << " (" << regla << ")\n";
    if (std::getenv("QUENDARIL_PASEO_REGISTRO"))
        for (const std::string& l : r.registro) std::cout << "  " << l << "\n";
    if (r.falla) {
        s.SigueTrasFallas(false);
        ADD_FAILURE() << Informe(s, semilla, plan, r, std::getenv("QUENDARIL_PASEO_SIGUE") ? 0 : 240);
    }
}

std::vector<Semilla> Semillas() {
    const Config estandar{Estacion::Estandar, false, "es_AR.UTF-8", false};
    const Config estandarDispersa{Estacion::Estandar, true, "C", true};
    const Config retail{Estacion::Retail, false, "es_AR.UTF-8", false};
    const Config retailDispersa{Estacion::Retail, true, "C", true};
    return {
        {estandar, 1, 250},
        {estandarDispersa, 2, 250},
        {retail, 3, 250},
        {retailDispersa, 4, 250},
    };
}

INSTANTIATE_TEST_SUITE_P(Semillas, PaseoDeSesion, testing::ValuesIn(Semillas()), [](const auto& info) {
    const Config& c = info.param.config;
    return std::string(c.estacion == Estacion::Retail ? "Retail" : "Estandar") + (c.dispersa ? "Dispersa" : "Demo") +
           "_" + std::to_string(info.param.semilla);
});

// ---- The soak: as many seeds as the minutes allow, both windows ----

class Soak : public testing::Test {
public:
    void TestBody() override {
        const double minutos = std::atof(std::getenv("QUENDARIL_SOAK_MINUTES"));
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(minutos * 60);
        uint64_t semilla = 1000;
        if (const char* n = std::getenv("QUENDARIL_SOAK_FIRST_SEED")) semilla = std::strtoull(n, nullptr, 10);
        int corridas = 0, acciones = 0, grabaciones = 0, fallas = 0;
        std::vector<std::string> informes;
        while (std::chrono::steady_clock::now() < hasta) {
            const Config configs[] = {
                {Estacion::Estandar, false, "es_AR.UTF-8", false}, {Estacion::Retail, false, "es_AR.UTF-8", false},
                {Estacion::Estandar, true, "C", true},             {Estacion::Retail, true, "C", true},
                {Estacion::Estandar, false, "C", true},            {Estacion::Retail, false, "C", true},
                {Estacion::Estandar, true, "es_AR.UTF-8", false},  {Estacion::Retail, true, "es_AR.UTF-8", false},
            };
            const Config c = configs[semilla % 8];
            Sesion s(c);
            const std::vector<Accion> plan = s.Plan(semilla, 400);
            const Resultado r = s.Corre(plan);
            ++corridas;
            acciones += r.hechas;
            grabaciones += r.grabaciones;
            std::cout << "soak seed " << semilla << " (" << Nombre(c) << "): " << r.hechas << " actions, "
                      << r.grabaciones << " saves, " << r.segundos << " s" << (r.falla ? ", FAILED" : "") << "\n"
                      << std::flush;
            if (r.falla) {
                ++fallas;
                const std::string informe = Informe(s, semilla, plan, r, 600);
                std::cout << informe << std::flush;
                informes.push_back(informe);
            }
            ++semilla;
        }
        std::cout << "soak: " << corridas << " seeds, " << acciones << " actions, " << grabaciones << " saves, "
                  << fallas << " failed\n";
        for (const std::string& i : informes) ADD_FAILURE() << i;
    }
};

const bool kSoakRegistrado = [] {
    if (!std::getenv("QUENDARIL_SOAK_MINUTES")) return false;
    testing::RegisterTest("PaseoDeSesionSoak", "ComoHayTiempo", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> testing::Test* { return new Soak; });
    return true;
}();

}  // namespace
