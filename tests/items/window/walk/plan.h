// The session walk's plan, without a window: a clerk's actions at one item
// window, drawn by a seeded generator from one table of actions and weights,
// written as text a test can hold, and a failing sequence made shorter by
// dropping actions while it still fails the same way.
//
//   auto plan = paseo::Genera(17, 300, paseo::Estacion::Retail, articulos, ediciones);
//   ...a run fails at action k with a signature...
//   auto corta = paseo::Reduce(plan, [&](const auto& p) { return Corre(p).MismaFalla(f); }, presupuesto);
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace itemstest::paseo {

enum class Estacion { Estandar, Retail };

// What a clerk does. Each action carries its own parameters, read when it
// runs against the window as it stands then (an index taken modulo what the
// window offers), so that any sub-sequence of a plan is a plan.
enum class Tipo {
    Carga,             // the code typed into the code field, Enter; no code: an article met earlier in the run (m)
    CargaBarras,       // the article's bar code typed into the code field, Enter
    CargaDescripcion,  // a word of its description typed, n Down in the search list, Enter
    Pestana,           // a tab of any tab set clicked: set n, tab m
    Tabulado,          // n Tab (Shift+Tab when `si` is false)
    Enters,            // n Enter
    Flechas,           // a cell of a grid clicked (grid n, row m), then Up/Down
    Consulta,          // F5 on a field with a lookup (n), closed by Esc, Enter or a click (m)
    Grabar,            // F2 wherever the focus is
    Escape,            // Esc
    Cancelar,          // the side bar's CANCELAR clicked
    Nuevo,             // F3, Enter, a description and a unit
    Edicion,           // one edit `que` of the edit table, value variant n, row m
    AltaRapida,        // quick creation: by the side bar (m 0) or a long new code (m 1); its fields by n
    Variantes,         // the variants window opened, walked, closed
    Borrar,            // BORRAR on the article on screen, answered by `si`
    Politica,          // an article with a price policy loaded, a locked price field (n) clicked, digits typed
    FleteLote,         // retail: the freight tab's batch: a supplier (n), its articles, an insurance, "Aplicar"
};

struct Accion {
    Tipo tipo = Tipo::Grabar;
    std::string que;  // an article's code, an edit's name
    int n = 0;
    int m = 0;
    bool si = true;  // the answer to the action's questions (Yes, Aceptar); Tab forward; Down
};

inline const char* NombreTipo(Tipo t) {
    switch (t) {
        case Tipo::Carga: return "Carga";
        case Tipo::CargaBarras: return "CargaBarras";
        case Tipo::CargaDescripcion: return "CargaDescripcion";
        case Tipo::Pestana: return "Pestana";
        case Tipo::Tabulado: return "Tabulado";
        case Tipo::Enters: return "Enters";
        case Tipo::Flechas: return "Flechas";
        case Tipo::Consulta: return "Consulta";
        case Tipo::Grabar: return "Grabar";
        case Tipo::Escape: return "Escape";
        case Tipo::Cancelar: return "Cancelar";
        case Tipo::Nuevo: return "Nuevo";
        case Tipo::Edicion: return "Edicion";
        case Tipo::AltaRapida: return "AltaRapida";
        case Tipo::Variantes: return "Variantes";
        case Tipo::Borrar: return "Borrar";
        case Tipo::Politica: return "Politica";
        case Tipo::FleteLote: return "FleteLote";
    }
    return "?";
}

// The action as a test writes it: {T::Carga, "19", 0, 0, true}.
inline std::string Literal(const Accion& a) {
    std::ostringstream s;
    s << "{T::" << NombreTipo(a.tipo) << ", \"" << a.que << "\", " << a.n << ", " << a.m << ", "
      << (a.si ? "true" : "false") << "}";
    return s.str();
}

// The actions written by Literal, one after the other (commas and text
// around them ignored); the text of an action that cannot be read is skipped.
inline std::vector<Accion> LeePlan(const std::string& texto) {
    std::vector<Accion> plan;
    size_t i = 0;
    while ((i = texto.find("{T::", i)) != std::string::npos) {
        const size_t fin = texto.find('}', i);
        if (fin == std::string::npos) break;
        const std::string a = texto.substr(i + 4, fin - i - 4);
        i = fin + 1;
        const size_t coma = a.find(',');
        const size_t q1 = a.find('"'), q2 = a.find('"', q1 + 1);
        if (coma == std::string::npos || q1 == std::string::npos || q2 == std::string::npos) continue;
        Accion x;
        bool conocido = false;
        for (int t = 0; t <= static_cast<int>(Tipo::FleteLote); ++t)
            if (a.substr(0, coma) == NombreTipo(static_cast<Tipo>(t))) {
                x.tipo = static_cast<Tipo>(t);
                conocido = true;
            }
        if (!conocido) continue;
        x.que = a.substr(q1 + 1, q2 - q1 - 1);
        std::istringstream resto(a.substr(q2 + 1));
        char c = 0;
        std::string si;
        resto >> c >> x.n >> c >> x.m >> c >> si;
        x.si = si.rfind("true", 0) == 0;
        plan.push_back(x);
    }
    return plan;
}

// ---- The generator ----

struct Peso {
    Tipo tipo;
    int peso;
};

// One table for both windows: the retail window has no variants button, the
// standard one no freight tab.
inline std::vector<Peso> TablaDeAcciones(Estacion e) {
    const bool estandar = e == Estacion::Estandar;
    return {
        {Tipo::Carga, 9},      {Tipo::CargaBarras, 3}, {Tipo::CargaDescripcion, 3}, {Tipo::Pestana, 12},
        {Tipo::Tabulado, 8},   {Tipo::Enters, 5},      {Tipo::Flechas, 4},          {Tipo::Consulta, 4},
        {Tipo::Grabar, 10},    {Tipo::Escape, 3},      {Tipo::Cancelar, 2},         {Tipo::Nuevo, 2},
        {Tipo::Edicion, 14},   {Tipo::AltaRapida, 2},  {Tipo::Variantes, estandar ? 1 : 0},
        {Tipo::Borrar, 1},     {Tipo::Politica, 2},    {Tipo::FleteLote, estandar ? 0 : 1},
    };
}

// `cuantas` actions from the seed; articles and edits by name, the articles
// with a price policy apart.
inline std::vector<Accion> Genera(uint64_t semilla, int cuantas, Estacion e, const std::vector<std::string>& articulos,
                                  const std::vector<std::string>& ediciones,
                                  const std::vector<std::string>& conPolitica = {}) {
    std::mt19937_64 rng(semilla * 0x9E3779B97F4A7C15ull + 1);
    const std::vector<Peso> tabla = TablaDeAcciones(e);
    int total = 0;
    for (const Peso& p : tabla) total += p.peso;
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    auto moneda = [&](int porCiento) { return entre(1, 100) <= porCiento; };
    std::vector<Accion> plan;
    std::vector<std::string> recientes;
    for (int i = 0; i < cuantas; ++i) {
        int r = entre(0, total - 1);
        Tipo t = tabla.front().tipo;
        for (const Peso& p : tabla) {
            if (r < p.peso) {
                t = p.tipo;
                break;
            }
            r -= p.peso;
        }
        Accion a;
        a.tipo = t;
        a.n = entre(0, 1 << 20);
        a.m = entre(0, 1 << 20);
        a.si = moneda(60);
        switch (t) {
            case Tipo::Carga:
            case Tipo::CargaBarras:
            case Tipo::CargaDescripcion:
                // A clerk comes back to the articles of the last minutes as
                // often as he opens another one. A code typed comes back to
                // any article met in the session, those he created among
                // them: which one is known when it runs (the m-th met).
                if ((t == Tipo::Carga || !recientes.empty()) && moneda(40)) {
                    const int i = entre(0, 1 << 20);
                    if (t == Tipo::Carga) a.m = i;
                    else a.que = recientes[static_cast<size_t>(i) % recientes.size()];
                } else {
                    a.que = articulos.at(static_cast<size_t>(entre(0, static_cast<int>(articulos.size()) - 1)));
                }
                if (!a.que.empty() && std::find(recientes.begin(), recientes.end(), a.que) == recientes.end()) {
                    recientes.push_back(a.que);
                    if (recientes.size() > 5) recientes.erase(recientes.begin());
                }
                a.n = entre(0, 3);
                break;
            case Tipo::Tabulado:
                a.n = entre(1, 60);
                a.si = moneda(70);
                break;
            case Tipo::Enters: a.n = entre(1, 15); break;
            case Tipo::Flechas: a.n = entre(1, 8); break;
            case Tipo::Consulta: a.m = entre(0, 2); break;
            case Tipo::Edicion:
                a.que = ediciones.at(static_cast<size_t>(entre(0, static_cast<int>(ediciones.size()) - 1)));
                break;
            case Tipo::AltaRapida: a.m = entre(0, 1); break;
            case Tipo::Politica:
                if (!conPolitica.empty())
                    a.que = conPolitica.at(static_cast<size_t>(entre(0, static_cast<int>(conPolitica.size()) - 1)));
                break;
            case Tipo::Variantes: a.n = entre(1, 6); break;
            default: break;
        }
        plan.push_back(a);
    }
    return plan;
}

// ---- Shrinking ----

// The shortest plan found that still fails as `falla` says: chunks dropped
// (halves, then quarters, down to single actions) while `sigueFallando`
// holds, until no single action can go or `segundos` ran out.
inline std::vector<Accion> Reduce(std::vector<Accion> plan,
                                  const std::function<bool(const std::vector<Accion>&)>& sigueFallando,
                                  double segundos, int* intentos = nullptr) {
    const auto inicio = std::chrono::steady_clock::now();
    auto queda = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() < segundos;
    };
    size_t trozo = std::max<size_t>(1, plan.size() / 2);
    while (queda() && !plan.empty()) {
        bool quitado = false;
        for (size_t desde = 0; desde < plan.size() && queda();) {
            std::vector<Accion> prueba;
            prueba.insert(prueba.end(), plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(desde));
            const size_t hasta = std::min(plan.size(), desde + trozo);
            prueba.insert(prueba.end(), plan.begin() + static_cast<std::ptrdiff_t>(hasta), plan.end());
            if (intentos) ++*intentos;
            if (!prueba.empty() && sigueFallando(prueba)) {
                plan = std::move(prueba);
                quitado = true;
            } else {
                desde += trozo;
            }
        }
        if (trozo == 1 && !quitado) break;
        if (!quitado) trozo = std::max<size_t>(1, trozo / 2);
    }
    return plan;
}

}  // namespace itemstest::paseo
