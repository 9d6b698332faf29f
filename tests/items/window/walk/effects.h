// The database's changes as the session walk reads them: the article a row
// belongs to, and the effects the walk expects of what the clerk did.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/window/clerk_harness.h"

namespace itemstest::paseo {

// A value as the photograph holds it ('text', a number, <null>) as plain text.
std::string Plano(const std::string& v);

// The article a changed row belongs to (its IDARTICULO, trimmed); empty when
// the table has no such column.
std::string ArticuloDeFila(const std::vector<std::pair<std::string, std::string>>& fila);

// An effect the walk expects of what the clerk did to one article: the
// columns that may change on its rows, the tables where rows of it may be
// added or removed, and the change that must be seen once it is saved.
struct Efecto {
    std::string nombre;
    std::string articulo;  // trimmed code
    std::set<std::string> columnas;    // "TABLE.COLUMN", upper case
    std::set<std::string> agrega;      // tables, upper case
    std::set<std::string> quita;       // tables, upper case
    std::set<std::string> principal;   // "TABLE.COLUMN" (any of them must change), "TABLE+" or "TABLE-"
    bool todoNuevo = false;            // a new record: any row of it may be added
    bool visto = false;
    // A field's edit: a later edit of the same field replaces it. `guardado`
    // is the text the field had before its first edit not yet saved, `valor`
    // the text it holds now.
    std::string campo;  // "TABLE.COLUMN"
    std::string guardado;
    std::optional<std::string> valor;
    uint64_t paso = 0;  // the step that made it
};

std::string Mayus(std::string s);

// Whether `e` explains the change; marks it seen when it is its main change.
bool Explica(Efecto& e, const clerk::Cambio& c);

}  // namespace itemstest::paseo
