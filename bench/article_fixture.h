// Fixture databases with many articles, built once and kept beside the
// benchmark program while what decides their content stays the same.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// The triggers and indexes of the tables `tablas` names (an SQL list:
// "'Tormiral', 'v_mv_insert'") dropped before a bulk load: the statements
// that make them again after it (an index built once over sorted keys
// instead of a million updates).
std::vector<std::string> ApartaIndicesYDisparadores(sqlite3* db, const std::string& tablas);

struct FixtureDeArticulos {
    std::string nombre;      // the file's name begins with it
    bool demo = false;       // db/'s demo rows besides its schema
    std::string extra;       // a further folder of db/ whose scripts run last ("retail")
    int filas = 0;           // articles added
    std::string insercion;   // INSERT INTO Quendaril (…) VALUES (?, …)
    // Binds the values of article i (1 to filas) to the insertion.
    std::function<void(sqlite3_stmt*, int)> liga;
};

// The fixture's file: db/'s scripts as asked, then the articles inserted with
// one prepared statement in one transaction (the item table's triggers and
// secondary indexes set aside and made again after them). Kept while the
// scripts, the libraries that rewrite them and the rows bound stay the same;
// each run builds under a name of its own and renames it into place whole,
// so runs at once neither remove nor read each other's half-built file.
// `reutilizada` tells whether it was kept from an earlier run.
std::string ArmaFixtureDeArticulos(const FixtureDeArticulos& f, bool& reutilizada);

}  // namespace bench
