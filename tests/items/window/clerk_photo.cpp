#include "items/window/clerk_photo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <sys/types.h>

namespace itemstest::clerk {

std::string ValorSqlite(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: return "<null>";
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT: {
            char b[64];
            std::snprintf(b, sizeof b, "%.10g", sqlite3_column_double(st, i));
            return b;
        }
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return "'" + std::string(t ? t : "") + "'";
        }
    }
}

void RecorreTablas(sqlite3* db, const std::function<void(sqlite3*, const std::string&)>& tabla,
                   const std::function<void(long long, sqlite3_stmt*)>& fila) {
    auto consulta = [&](const std::string& sql, auto&& porFila) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db) + std::string(": ") + sql;
            sqlite3_finalize(st);
            throw std::runtime_error(error);
        }
        // Finalized whatever the callers throw: the connection may be the caller's.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> fin(st, sqlite3_finalize);
        while (sqlite3_step(st) == SQLITE_ROW) porFila(st);
    };
    std::vector<std::string> tablas;
    consulta("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
             [&](sqlite3_stmt* st) { tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); });
    for (const std::string& t : tablas) {
        tabla(db, t);
        bool conRowid = true;
        sqlite3_stmt* prueba = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT rowid FROM \"" + t + "\" LIMIT 0").c_str(), -1, &prueba, nullptr) !=
            SQLITE_OK)
            conRowid = false;
        sqlite3_finalize(prueba);
        long long n = 0;
        consulta(std::string("SELECT ") + (conRowid ? "rowid, " : "0, ") + "* FROM \"" + t + "\"",
                 [&](sqlite3_stmt* st) { fila(conRowid ? sqlite3_column_int64(st, 0) : n++, st); });
    }
}

void RecorreTablas(const std::string& archivo, const std::function<void(sqlite3*, const std::string&)>& tabla,
                   const std::function<void(long long, sqlite3_stmt*)>& fila) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + archivo);
    }
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> cierra(db, sqlite3_close);
    RecorreTablas(db, tabla, fila);
}

namespace {

// The schema rows a connection's statements are compiled against.
std::string FilasDelEsquema(sqlite3* db) {
    std::string filas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master ORDER BY rowid", -1, &st,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return {};
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> fin(st, sqlite3_finalize);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < 5; ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            filas += t ? t : "<null>";
            filas += '\0';
        }
        filas += '\n';
    }
    return filas;
}

// A connection kept on the file photographed last: a new one parses the
// whole schema, triggers and all, before its first statement. It is used
// again only as a new one would read the file: while the path names the same
// file (device and inode; the open connection holds the inode, so its number
// cannot pass to another file meanwhile), with its page cache emptied first
// (a file copied over in place keeps no page it held), and with the schema
// rows on disk the ones it compiled against (SQLite parses them again when
// the schema's version changes; a file copied over with the same version and
// another schema gets a new connection).
class LectoraGuardada {
public:
    ~LectoraGuardada() { Cierra(); }

    sqlite3* Para(const std::string& archivo) {
        struct stat st {};
        if (::stat(archivo.c_str(), &st) != 0) {
            Cierra();
            return nullptr;
        }
        if (db_ && (archivo != archivo_ || st.st_dev != dev_ || st.st_ino != ino_)) Cierra();
        if (db_) {
            sqlite3_db_release_memory(db_);
            if (FilasDelEsquema(db_) == esquema_) return db_;
            Cierra();
        }
        if (sqlite3_open_v2(archivo.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            Cierra();
            return nullptr;
        }
        esquema_ = FilasDelEsquema(db_);
        archivo_ = archivo;
        dev_ = st.st_dev;
        ino_ = st.st_ino;
        return db_;
    }

private:
    void Cierra() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        esquema_.clear();
    }

    sqlite3* db_ = nullptr;
    std::string archivo_, esquema_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

}  // namespace

Foto FotografiaLeida(const std::string& archivo) {
    static LectoraGuardada lectora;
    sqlite3* db = lectora.Para(archivo);
    if (!db) throw std::runtime_error("cannot open " + archivo);
    Foto foto;
    Tabla* tabla = nullptr;
    RecorreTablas(
        db, [&](sqlite3*, const std::string& t) { tabla = &foto[t]; },
        [&](long long rowid, sqlite3_stmt* st) {
            const int cols = sqlite3_column_count(st);
            if (tabla->columnas.empty())
                for (int i = 1; i < cols; ++i) tabla->columnas.emplace_back(sqlite3_column_name(st, i));
            std::vector<std::string> fila;
            for (int i = 1; i < cols; ++i) fila.push_back(ValorSqlite(st, i));
            tabla->filas[rowid] = std::move(fila);
        });
    return foto;
}

std::string BytesDe(const std::string& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    if (!f) return {};
    // Read in one piece at the file's size; whatever a writer added since is
    // read after it.
    std::error_code ec;
    const auto tam = std::filesystem::file_size(archivo, ec);
    std::string bytes(ec ? 0 : static_cast<size_t>(tam), '\0');
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(f.gcount()));
    if (f) {
        std::ostringstream resto;
        resto << f.rdbuf();
        bytes += resto.str();
    }
    return bytes;
}

Foto Fotografia(const std::string& archivo) {
    struct Guardada {
        std::string bytes;
        Foto foto;
    };
    static std::vector<Guardada> guardadas;  // the last few, the newest last
    std::error_code ec;
    const bool sinDiario = !std::filesystem::exists(archivo + "-journal", ec) &&
                           !std::filesystem::exists(archivo + "-wal", ec);
    std::string bytes = sinDiario ? BytesDe(archivo) : std::string();
    if (!bytes.empty())
        for (const Guardada& g : guardadas)
            if (g.bytes == bytes) return g.foto;
    Foto foto = FotografiaLeida(archivo);
    // Kept only when nothing wrote to the file while it was read.
    if (!bytes.empty() && BytesDe(archivo) == bytes) {
        if (guardadas.size() == 4) guardadas.erase(guardadas.begin());
        guardadas.push_back({std::move(bytes), foto});
    }
    return foto;
}

std::string TextoFila(const Tabla& t, const std::vector<std::string>& fila) {
    std::string s;
    for (size_t i = 0; i < fila.size(); ++i) {
        if (fila[i] == "<null>") continue;
        if (!s.empty()) s += ", ";
        s += t.columnas[i] + "=" + fila[i];
    }
    return s;
}

std::string SinBlancosFinales(std::string v) {
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') {
        std::string t = v.substr(1, v.size() - 2);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return "'" + t + "'";
    }
    return v;
}

std::vector<std::pair<std::string, std::string>> FilaConColumnas(const std::vector<std::string>& columnas,
                                                                 const std::vector<std::string>& f) {
    std::vector<std::pair<std::string, std::string>> r;
    for (size_t i = 0; i < f.size() && i < columnas.size(); ++i) r.emplace_back(columnas[i], f[i]);
    return r;
}

std::vector<Cambio> Cambios(const Foto& antes, const Foto& despues) {
    std::vector<Cambio> cambios;
    static const Tabla vacia;
    for (const std::string& n : NombresDeTablas(antes, despues)) {
        const Tabla& a = antes.count(n) ? antes.at(n) : vacia;
        const Tabla& d = despues.count(n) ? despues.at(n) : vacia;
        // A table whose rows are all as they were: nothing to pair.
        if (a.filas == d.filas) continue;
        const Tabla& forma = a.columnas.empty() ? d : a;
        // Rows equal in every value on both sides cancel out, whatever their
        // rowid. Trailing blanks are part of a value, and so is a row's key (a
        // line number or identity): a row written again under a new one is a
        // row removed and one added.
        std::multiset<std::vector<std::string>> quedan;
        for (const auto& [_, f] : d.filas) quedan.insert(f);
        std::map<long long, const std::vector<std::string>*> soloAntes;
        for (const auto& [id, f] : a.filas) {
            auto it = quedan.find(f);
            if (it != quedan.end()) quedan.erase(it);
            else soloAntes[id] = &f;
        }
        std::multiset<std::vector<std::string>> soloDespues = quedan;
        auto fila = [&](const std::vector<std::string>& f) { return FilaConColumnas(forma.columnas, f); };
        // What is left pairs by rowid as a changed row.
        for (const auto& [id, f] : d.filas) {
            auto par = soloAntes.find(id);
            auto it = soloDespues.find(f);
            if (par == soloAntes.end() || it == soloDespues.end()) continue;
            const std::vector<std::string>& v = *par->second;
            const std::string clave = v.empty() ? "" : v[0];
            for (size_t i = 0; i < f.size() && i < v.size(); ++i)
                if (f[i] != v[i])
                    cambios.push_back({n, forma.columnas[i],
                                       n + "[" + clave + "] " + forma.columnas[i] + ": " + v[i] + " -> " + f[i], v[i],
                                       f[i], {}, false, fila(v)});
            soloDespues.erase(it);
            soloAntes.erase(par);
        }
        for (const auto& [_, f] : soloAntes)
            cambios.push_back({n, "", n + " - " + TextoFila(forma, *f), "", "", fila(*f), false, {}});
        for (const auto& f : soloDespues)
            cambios.push_back({n, "", n + " + " + TextoFila(forma, f), "", "", fila(f), true, {}});
    }
    return cambios;
}

std::vector<std::string> Diferencias(const Foto& antes, const Foto& despues) {
    std::vector<std::string> lineas;
    for (const Cambio& c : Cambios(antes, despues)) lineas.push_back(c.linea);
    return lineas;
}

}  // namespace itemstest::clerk
