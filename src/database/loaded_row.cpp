/*
 * Takes copies of recordset rows as name and value pairs and later compares them with the stored
 * rows. LeeFila and LeeFilas make the copies, MismaFila and MismasFilas look for differences, and
 * FilasTrasGrabar builds the set to compare against at the next save. Functions that take a whole
 * recordset move its cursor to read it, so the caller must position it first.
 */
#include "database/loaded_row.h"

#include <algorithm>
#include <optional>

#include "platform/util/text.h"

namespace database {

namespace {

bool MismoValor(const ado::Value& a, const ado::Value& b) {
    const bool nuloA = a.IsNull() || a.IsEmpty(), nuloB = b.IsNull() || b.IsEmpty();
    // Null and Empty count as one value, equal to each other but different from real content, so a
    // zero or an empty text does not match Null.
    if (nuloA || nuloB) return nuloA == nuloB;
    return a == b;
}

}  // namespace

FilaLeida LeeFila(const ado::Recordset& rs) {
    FilaLeida fila;
    if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Eof() || rs.Bof()) return fila;
    const ado::Fields campos = rs.GetFields();
    for (long i = 0; i < campos.Count(); ++i) {
        const ado::Field f = campos[i];
        bool repetida = false;
        for (const auto& [nombre, valor] : fila)
            if (platform::text::IEquals(nombre, f.Name())) repetida = true;
        // Later lookups by name stop at the first match, so a second column of the same name could
        // not be reached anyway.
        if (!repetida) fila.emplace_back(f.Name(), f.GetValue());
    }
    return fila;
}

bool MismaFila(const FilaLeida& leida, const ado::Fields& guardada) { return MismaFila(leida, guardada, {}); }

bool MismaFila(const FilaLeida& leida, const ado::Fields& guardada, const std::vector<std::string>& columnas) {
    for (const auto& [columna, valor] : leida) {
        const std::string& nombre = columna;
        // An empty list switches the filter off instead of excluding every column.
        if (!columnas.empty() && std::none_of(columnas.begin(), columnas.end(), [&](const std::string& c) {
                return platform::text::IEquals(platform::text::Trim(c), nombre);
            }))
            continue;
        const std::optional<long> i = guardada.IndexOf(columna);
        // Columns present only in the stored row go unnoticed, since the loop follows the columns
        // read.
        if (i && !MismoValor(valor, guardada[*i].GetValue())) return false;
    }
    return true;
}

FilasLeidas LeeFilas(ado::Recordset& rs) {
    FilasLeidas filas;
    if (rs.IsNothing() || rs.State() != ado::adStateOpen) return filas;
    for (; !rs.Eof(); rs.MoveNext()) filas.push_back(LeeFila(rs));
    return filas;
}

const FilaLeida* FilaConClave(const FilasLeidas& leidas, const std::string& clave, const std::string& valor) {
    for (const FilaLeida& f : leidas) {
        const ado::Value v = ValorDe(f, clave);
        // The pointer returned points into `leidas` and lasts only while that vector is unchanged.
        if (!v.IsNull() && !v.IsEmpty() && platform::text::Trim(v.AsText()) == platform::text::Trim(valor)) return &f;
    }
    return nullptr;
}

ado::Value ValorDe(const FilaLeida& fila, const std::string& columna) {
    for (const auto& [nombre, valor] : fila)
        if (platform::text::IEquals(nombre, columna)) return valor;
    return {};
}

std::optional<size_t> MismasFilas(const FilasLeidas& leidas, ado::Recordset& guardadas, const std::string& clave,
                                  const std::vector<std::string>& columnas) {
    size_t n = 0;
    // A closed recordset gives 0, not nullopt. Loaded rows that are no longer stored do not give
    // nullopt either; they show only as a count lower than the number loaded.
    if (guardadas.IsNothing() || guardadas.State() != ado::adStateOpen) return n;
    for (; !guardadas.Eof(); guardadas.MoveNext()) {
        const ado::Fields campos = guardadas.GetFields();
        const std::optional<long> i = campos.IndexOf(clave);
        if (!i) return std::nullopt;
        const ado::Value valor = campos[*i].GetValue();
        const FilaLeida* leida = nullptr;
        // Keys are compared as values here, not as trimmed text; if several loaded rows match, the
        // last one is used.
        for (const FilaLeida& f : leidas)
            for (const auto& [columna, v] : f)
                if (platform::text::IEquals(columna, clave) && MismoValor(v, valor)) leida = &f;
        if (!leida || !MismaFila(*leida, campos, columnas)) return std::nullopt;
        ++n;
    }
    return n;
}

FilasLeidas FilasTrasGrabar(const FilasLeidas& cargadas, const FilasLeidas& grabadas, const std::string& clave,
                            const std::vector<std::string>& escritas) {
    FilasLeidas r;
    for (const FilaLeida& g : grabadas) {
        const ado::Value v = ValorDe(g, clave);
        const std::string valor = platform::text::Trim(v.AsText());
        const bool escrita = std::any_of(escritas.begin(), escritas.end(),
                                         [&](const std::string& e) { return platform::text::Trim(e) == valor; });
        // With 1 and 2 loaded, 2 written and 1, 2 and 3 now stored, row 1 stays as loaded while 2
        // and 3 are taken as stored. A blank key cannot be matched, so its stored row is taken.
        const FilaLeida* antes = escrita || valor.empty() ? nullptr : FilaConClave(cargadas, clave, valor);
        r.push_back(antes ? *antes : g);
    }
    return r;
}

}  // namespace database
