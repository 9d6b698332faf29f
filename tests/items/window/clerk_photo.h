// Every table of a database file photographed, row by row, and two
// photographs compared: what a clerk's session wrote, by table and column.
// Compiled with the optimiser (the test code is not): the clerk tests read
// and compare whole databases many times.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace itemstest::clerk {

struct Tabla {
    std::vector<std::string> columnas;
    std::map<long long, std::vector<std::string>> filas;  // by rowid
};
using Foto = std::map<std::string, Tabla>;

std::string ValorSqlite(sqlite3_stmt* st, int i);

// A database file opened to be read, walked table by table (views left
// out): `tabla` is told each table's name, then `fila` each of its rows with
// its rowid (a WITHOUT ROWID table's rows numbered as read) and the statement
// whose columns after the first are the row's values.
void RecorreTablas(const std::string& archivo, const std::function<void(sqlite3*, const std::string&)>& tabla,
                   const std::function<void(long long, sqlite3_stmt*)>& fila);
// The same over a connection the caller keeps open: a connection parses the
// whole schema, triggers and all, before its first statement, and a walk that
// photographs one file after every step keeps one to read it.
void RecorreTablas(sqlite3* db, const std::function<void(sqlite3*, const std::string&)>& tabla,
                   const std::function<void(long long, sqlite3_stmt*)>& fila);

// Every row of every table of the file (views left out), as read now: a
// new connection's reading, through the one kept on the file read last while
// it is the same file with the same schema (its pages read again).
Foto FotografiaLeida(const std::string& archivo);

// The file's bytes; empty when it cannot be read.
std::string BytesDe(const std::string& archivo);

// Every row of every table of the file (views left out). Most tests
// photograph a fresh copy of the same template first: a file whose bytes are
// those of a file photographed before gets that photograph again, without a
// connection (each one parses the whole schema, triggers and all) and a read
// of every row. A file with a journal beside it is read as it stands.
Foto Fotografia(const std::string& archivo);

std::string TextoFila(const Tabla& t, const std::vector<std::string>& fila);

// One line per difference: "TABLE + row", "TABLE - row", or, for a row whose
// rowid stayed, "TABLE[key] COLUMN: before -> after". Rows deleted and written
// back with the same values are no difference.
struct Cambio {
    std::string tabla;
    std::string columna;  // empty for a row added or removed
    std::string linea;
    std::string antes, despues;  // the column's values; empty for a row
    std::vector<std::pair<std::string, std::string>> fila;  // a row added or removed: column and value
    bool agregada = false;
    std::vector<std::pair<std::string, std::string>> filaAntes;  // a changed row: its values before
};

// A text value as the database compares it: trailing blanks do not count.
std::string SinBlancosFinales(std::string v);

// The tables of either of two photographs, by name.
template <class F>
std::set<std::string> NombresDeTablas(const F& antes, const F& despues) {
    std::set<std::string> nombres;
    for (const auto& [n, _] : antes) nombres.insert(n);
    for (const auto& [n, _] : despues) nombres.insert(n);
    return nombres;
}

// A row's values with their columns' names.
std::vector<std::pair<std::string, std::string>> FilaConColumnas(const std::vector<std::string>& columnas,
                                                                 const std::vector<std::string>& f);

std::vector<Cambio> Cambios(const Foto& antes, const Foto& despues);

std::vector<std::string> Diferencias(const Foto& antes, const Foto& despues);

}  // namespace itemstest::clerk
