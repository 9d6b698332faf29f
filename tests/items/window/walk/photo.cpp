/*
 * Turns a SQLite database and a folder of files into maps of plain strings, so that two moments of
 * a test can be compared by string equality and their differences listed. Fotografia reads each
 * column's declared type into a Forma, and that Forma decides how Valor writes the column's cells;
 * Cambios then pairs the rows of two such maps. GuardadoComoSeMostro checks a shown text against a
 * cell in that same written form, so it and Valor must agree on every detail of it. FotoDeArchivos
 * and CambiosDeArchivos do the same for files, with a size and hash in place of rows. An earlier
 * photograph can be passed in to supply the columns, and file hashes are shared between calls
 * under a lock.
 */
#include "items/window/walk/photo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/util/text.h"

namespace itemstest::paseo {

using platform::text::IEquals;

// Reads the first word of the type in lower case, then any numbers in parentheses: "DECIMAL(12,
// 2)" gives "decimal" and {12, 2}, so escala is 2. An unlisted type keeps the defaults and is
// handled as text without padding.
Forma FormaDeTipo(const std::string& tipo) {
    Forma f;
    std::string t;
    for (char c : tipo) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string primera = t.substr(0, t.find_first_of(" ("));
    // The numbers between parentheses: a width, or a precision and a scale.
    std::vector<int> numeros;
    if (const size_t a = t.find('('); a != std::string::npos)
        for (size_t i = a + 1; i < t.size() && t[i] != ')';) {
            if (std::isdigit(static_cast<unsigned char>(t[i]))) {
                size_t fin = i;
                while (fin < t.size() && std::isdigit(static_cast<unsigned char>(t[fin]))) ++fin;
                numeros.push_back(std::stoi(t.substr(i, fin - i)));
                i = fin;
            } else {
                ++i;
            }
        }
    if (primera == "money" || primera == "smallmoney") {
        f.numero = true;
        f.escala = 4;
    } else if (primera == "decimal" || primera == "numeric") {
        f.numero = true;
        // A precision alone means no decimals: decimal(10) has escala 0.
        f.escala = numeros.size() >= 2 ? numeros[1] : 0;
    } else if (primera == "int" || primera == "integer" || primera == "smallint" || primera == "tinyint" ||
               primera == "bigint" || primera == "bit") {
        f.numero = true;
        f.escala = 0;
    } else if (primera == "float" || primera == "real") {
        // escala stays at -1, which sends NumeroEnColumna to its 15-digit branch.
        f.numero = true;
    } else if (primera == "datetime" || primera == "date" || primera == "smalldatetime") {
        f.fecha = true;
    } else if (primera == "char" || primera == "nchar" || primera == "varchar" || primera == "nvarchar") {
        f.fija = primera == "char" || primera == "nchar";
        f.ancho = numeros.empty() ? 0 : numeros[0];
    }
    return f;
}

// When two columns differ only in case, the first one is given.
int Tabla::Indice(const std::string& columna) const {
    for (size_t i = 0; i < columnas.size(); ++i)
        if (IEquals(columnas[i], columna)) return static_cast<int>(i);
    return -1;
}

// Valor and GuardadoComoSeMostro both write through here, so numbers can be compared as strings. A
// change of format must hold for both.
std::string NumeroEnColumna(double v, const Forma& f) {
    char b[64];
    if (f.escala < 0) {
        std::snprintf(b, sizeof b, "%.15g", v);
    } else {
        // Rounded half away from zero at the column's decimals, as the
        // database keeps an amount; -0 is 0.
        const double m = std::pow(10.0, f.escala);
        // The rounding is done before printing because printf rounds an exact tie to the even
        // digit: 2.5 at scale 0 becomes 3 here, where "%.0f" alone would print 2.
        double r = std::round(v * m) / m;
        // Minus zero equals zero, so this assignment drops its sign: -0.001 at scale 2 prints
        // "0.00" and not "-0.00".
        if (r == 0) r = 0;
        std::snprintf(b, sizeof b, "%.*f", f.escala, r);
    }
    return b;
}

// Takes off the "$", then the sign, splits at the decimal sign, checks the groups and rebuilds the
// number with a point. With decimalComa, "$ -1.234,50" splits into "1.234" and "50", becomes
// "1234.50" and returns -1234.5. The order is fixed: "-$5" leaves a "$" among the digits and gives
// nothing.
std::optional<double> NumeroDeEstacion(const std::string& texto, bool decimalComa) {
    std::string t = platform::text::Trim(texto);
    if (!t.empty() && t.front() == '$') t = platform::text::Trim(t.substr(1));
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t = t.substr(1);
    }
    const char decimal = decimalComa ? ',' : '.', miles = decimalComa ? '.' : ',';
    const size_t d = t.find(decimal);
    const std::string entera = t.substr(0, d), fraccion = d == std::string::npos ? "" : t.substr(d + 1);
    // Catches an empty text and a lone "$", sign or decimal sign. One side may be missing: "5," is
    // 5 and ",5" is 0.5.
    if (entera.empty() && fraccion.empty()) return std::nullopt;
    std::string digitos;
    // The thousands sign only between groups of three digits.
    if (entera.find(miles) != std::string::npos) {
        size_t grupo = 0, primero = entera.find(miles);
        // The first group has one to three digits, so "1234.567" with decimalComa is refused
        // (primero is 4).
        if (primero == 0 || primero > 3) return std::nullopt;
        for (size_t i = primero; i < entera.size(); ++i) {
            if (entera[i] == miles) {
                // grupo counts the digits since the last thousands sign. The first sign has no
                // group of three before it and is exempt; in "1.23.456" the second sign finds 2
                // and the text is refused.
                if (i != primero && grupo != 3) return std::nullopt;
                grupo = 0;
            } else {
                ++grupo;
            }
        }
        // The last group has no sign after it, so it is checked here. With decimalComa this
        // refuses "1.23" instead of reading it as 123.
        if (grupo != 3) return std::nullopt;
    }
    auto cifras = [](const std::string& x) {
        return std::all_of(x.begin(), x.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    };
    for (char ch : entera)
        if (ch != miles) digitos += ch;
    // A second decimal sign, or a thousands sign after the decimal one, ends up in fraccion and
    // fails the digit test. An empty part passes it.
    if (!cifras(digitos) || !cifras(fraccion) || (digitos.empty() && fraccion.empty())) return std::nullopt;
    if (d != std::string::npos) digitos += "." + fraccion;
    const double v = std::strtod(digitos.c_str(), nullptr);
    return negativo ? -v : v;
}

bool GuardadoComoSeMostro(const Forma& f, const std::string& mostrado, const std::string& guardado, bool decimalComa) {
    // A stored text that happens to read <null> carries apostrophes, so it is not taken for a
    // NULL.
    if (guardado == "<null>") return platform::text::Trim(mostrado).empty();
    if (f.numero) {
        const std::optional<double> v = NumeroDeEstacion(mostrado, decimalComa);
        // Text that is no number never matches. With decimalComa, "1.234,5" in a money column is
        // written "1234.5000" and compared with the stored text.
        return v && NumeroEnColumna(*v, f) == guardado;
    }
    // A text column may hold a value written without apostrophes, such as a blob or an integer;
    // that never matches. The size test keeps a single apostrophe from counting as both ends.
    if (guardado.size() < 2 || guardado.front() != '\'' || guardado.back() != '\'') return false;
    const std::string s = guardado.substr(1, guardado.size() - 2);
    if (s == mostrado) return true;
    // The width test must come before the subtraction below, which is unsigned and would wrap for
    // a text longer than the column.
    if (!f.fija || mostrado.size() > static_cast<size_t>(f.ancho)) return false;
    const std::string blancos(static_cast<size_t>(f.ancho) - mostrado.size(), ' ');
    if (s == mostrado + blancos) return true;
    const bool digitos = !mostrado.empty() && std::all_of(mostrado.begin(), mostrado.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch));
    });
    // In a char(5), "42" matches both "42   " and "   42", while "AB" matches only "AB   ".
    return digitos && s == blancos + mostrado;
}

namespace {

// Bytes as the photographs tell them apart: the first 16 hex digits of their SHA-1.
std::string HuellaDeBytes(const QByteArray& datos) {
    return QCryptographicHash::hash(datos, QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

// Chooses by the type SQLite stored in this cell, which can differ from the column's declared
// type; the Forma only settles the decimals.
std::string Valor(sqlite3_stmt* st, int i, const Forma& f) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: return "<null>";
        case SQLITE_INTEGER:
            // A whole amount can be stored as an integer: 12 in a money column must read
            // "12.0000", the same as 12.0. With no decimals to add, the integer is written
            // directly and keeps all its 64 bits.
            if (f.numero && f.escala > 0) return NumeroEnColumna(static_cast<double>(sqlite3_column_int64(st, i)), f);
            return std::to_string(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT: return NumeroEnColumna(sqlite3_column_double(st, i), f);
        case SQLITE_BLOB: {
            const QByteArray datos(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            return "<blob " + std::to_string(datos.size()) + " " + HuellaDeBytes(datos) + ">";
        }
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return "'" + std::string(t ? t : "") + "'";
        }
    }
}

// The photograph of the tables a walk goes through: a file's, or those of a
// connection kept open on it.
template <class Fuente>
Foto FotografiaDe(const Fuente& fuente, const Foto* esquema) {
    Foto foto;
    // The table in hand: the first callback sets it and the second fills its rows, so a table must
    // be announced before its rows arrive. The pointer stays good because a std::map does not move
    // its elements when others are added.
    Tabla* t = nullptr;
    auto texto = [](sqlite3_stmt* st, int i) {
        const auto* x = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return std::string(x ? x : "");
    };
    clerk::RecorreTablas(
        fuente,
        [&](sqlite3* db, const std::string& n) {
            // Creates the entry at once, so a table without rows is still in the photograph.
            t = &foto[n];
            if (esquema)
                if (const auto e = esquema->find(n); e != esquema->end() && !e->second.columnas.empty()) {
                    // Copying the columns saves the query below. A table that `esquema` has
                    // without columns is queried again.
                    t->columnas = e->second.columnas;
                    t->formas = e->second.formas;
                    return;
                }
            sqlite3_stmt* st = nullptr;
            // If this fails, st stays null, the loop is skipped and sqlite3_finalize does nothing;
            // the table then has no columns and its values are written with the default Forma.
            sqlite3_prepare_v2(db, ("SELECT name, type, pk FROM pragma_table_info('" + n + "')").c_str(), -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW) {
                t->columnas.push_back(texto(st, 0));
                Forma f = FormaDeTipo(texto(st, 1));
                const std::string columna = platform::text::Trim(texto(st, 0));
                // pk is 0 outside the primary key and otherwise the column's place in it. RENGLON
                // and ID count as key whatever the table declares.
                f.clave = sqlite3_column_int(st, 2) > 0 || IEquals(columna, "RENGLON") || IEquals(columna, "ID");
                t->formas.push_back(f);
            }
            sqlite3_finalize(st);
        },
        [&](long long rowid, sqlite3_stmt* st) {
            std::vector<std::string> fila;
            // Column 0 is left out, so statement column 1 lines up with formas[0].
            for (int i = 1; i < sqlite3_column_count(st); ++i) {
                const size_t c = static_cast<size_t>(i - 1);
                fila.push_back(Valor(st, i, c < t->formas.size() ? t->formas[c] : Forma{}));
            }
            t->filas[rowid] = std::move(fila);
        });
    return foto;
}

}  // namespace

Foto Fotografia(const std::string& archivo, const Foto* esquema) { return FotografiaDe(archivo, esquema); }

Foto Fotografia(sqlite3* db, const Foto* esquema) { return FotografiaDe(db, esquema); }

// For each table, equal rows cancel out first, then the remaining rows are paired by key or rowid,
// and what finds no pair is removed or added. Changes come out in that order: columns changed,
// rows removed, rows added.
std::vector<clerk::Cambio> Cambios(const Foto& antes, const Foto& despues) {
    std::vector<clerk::Cambio> cambios;
    // Stands in for a table found on one side only, so that all its rows come out as added or
    // removed. Being static, it can be bound by reference without copying any table.
    static const Tabla vacia;
    for (const std::string& n : clerk::NombresDeTablas(antes, despues)) {
        const Tabla& a = antes.count(n) ? antes.at(n) : vacia;
        const Tabla& d = despues.count(n) ? despues.at(n) : vacia;
        // A table whose rows are all as they were, rowids too: nothing to pair.
        if (a.filas == d.filas) continue;
        // Both sides are read with one set of columns, the earlier one unless it is empty.
        const Tabla& forma = a.columnas.empty() ? d : a;
        std::vector<size_t> clave;
        for (size_t i = 0; i < forma.formas.size(); ++i)
            if (forma.formas[i].clave) clave.push_back(i);
        // Rows equal in every value on both sides are no change.
        std::multiset<std::vector<std::string>> quedan;
        // A multiset, because equal rows count: two before and one after must leave one removal.
        for (const auto& [_, f] : d.filas) quedan.insert(f);
        std::map<long long, const std::vector<std::string>*> soloAntes;
        for (const auto& [id, f] : a.filas) {
            auto it = quedan.find(f);
            // Erasing by iterator takes out one copy; erasing by value would take out all the
            // equal ones.
            if (it != quedan.end()) quedan.erase(it);
            else soloAntes[id] = &f;
        }
        std::vector<std::pair<long long, const std::vector<std::string>*>> soloDespues;
        {
            // quedan now holds the later rows without an equal, but not their rowids, so d.filas
            // is walked again to find them. Among equal rows the lowest rowids are reported. The
            // pointers go to d.filas, not to this copy, and so outlast the block.
            std::multiset<std::vector<std::string>> porVer = quedan;
            for (const auto& [id, f] : d.filas)
                if (auto it = porVer.find(f); it != porVer.end()) {
                    porVer.erase(it);
                    soloDespues.emplace_back(id, &f);
                }
        }
        auto fila = [&](const std::vector<std::string>& f) { return clerk::FilaConColumnas(forma.columnas, f); };
        auto llave = [&](const std::vector<std::string>& f) {
            std::vector<std::string> k;
            for (size_t i : clave) k.push_back(i < f.size() ? f[i] : "");
            return k;
        };
        auto textoLlave = [&](const std::vector<std::string>& f, long long rowid) {
            if (clave.empty()) return "rowid " + std::to_string(rowid);
            std::string s;
            for (size_t i : clave) s += (s.empty() ? "" : ", ") + forma.columnas[i] + "=" + (i < f.size() ? f[i] : "");
            return s;
        };
        // A row that keeps its key (or, in a table without one, its rowid)
        // is one row changed.
        std::vector<std::pair<long long, const std::vector<std::string>*>> agregadas;
        for (const auto& [id, f] : soloDespues) {
            auto par = soloAntes.end();
            if (clave.empty()) {
                // Without key columns, only the same rowid can make a pair.
                par = soloAntes.find(id);
            } else {
                const std::vector<std::string> k = llave(*f);
                // Takes the first earlier row with this key. Pairs are erased once used, so a
                // second row with the same key goes to the next one.
                for (auto it = soloAntes.begin(); it != soloAntes.end(); ++it)
                    if (llave(*it->second) == k) {
                        par = it;
                        break;
                    }
            }
            if (par == soloAntes.end()) {
                agregadas.emplace_back(id, f);
                continue;
            }
            // The earlier row, whose values also label the change, as in "[ID=5]". In a table with
            // a key the key columns never differ here, since they made the pair.
            const std::vector<std::string>& v = *par->second;
            for (size_t i = 0; i < f->size() && i < v.size(); ++i)
                if ((*f)[i] != v[i])
                    cambios.push_back({n, forma.columnas[i],
                                       n + "[" + textoLlave(v, par->first) + "] " + forma.columnas[i] + ": " + v[i] +
                                           " -> " + (*f)[i],
                                       v[i], (*f)[i], {}, false, fila(v)});
            // Erased so that it is not paired again; what is left in soloAntes after the loop is
            // the removed rows.
            soloAntes.erase(par);
        }
        for (const auto& [_, f] : soloAntes)
            cambios.push_back({n, "", n + " - " + clerk::TextoFila({forma.columnas, {}}, *f), "", "", fila(*f), false, {}});
        for (const auto& [_, f] : agregadas)
            cambios.push_back({n, "", n + " + " + clerk::TextoFila({forma.columnas, {}}, *f), "", "", fila(*f), true, {}});
    }
    return cambios;
}

namespace {

// A file as stat() tells it: what a write, a rename or a touch changes.
struct Estado {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    off_t tamano = 0;
    // Both times are compared because a program can set the modification time back, while doing so
    // moves the change time.
    timespec modificado{}, cambiado{};
    bool operator==(const Estado& o) const {
        return dispositivo == o.dispositivo && nodo == o.nodo && tamano == o.tamano &&
               modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec &&
               cambiado.tv_sec == o.cambiado.tv_sec && cambiado.tv_nsec == o.cambiado.tv_nsec;
    }
};

long long Nanos(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

// The hash of a file's content, read again only when the file may have
// changed: the walk photographs the data folder after every action, and its
// pictures stay as they are. A hash is kept only for a file last changed
// well before it was read (the clock that stamps files runs in ticks of a
// few milliseconds), so that a write after the read always stamps the file
// anew, its size the same or not.
std::string HuellaDe(const std::string& ruta) {
    struct Guardada {
        Estado estado;
        std::string huella;
    };
    static std::mutex cerrojo;
    static std::map<std::string, Guardada> guardadas;
    constexpr long long kMargen = 100 * 1000000LL;  // ns
    timespec ahora{};
    // Read before stat and before the content, so that the age measured below is never more than
    // the file's age when it was read.
    clock_gettime(CLOCK_REALTIME, &ahora);
    struct stat st {};
    // A file that cannot be examined or opened gives "?", which is not kept, so the next call
    // tries again.
    if (::stat(ruta.c_str(), &st) != 0) return "?";
    const Estado estado{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    {
        // The lock covers only the map, not the reading. Two threads may hash the same file at
        // once, which costs time but does not corrupt the map.
        std::lock_guard<std::mutex> cerrado(cerrojo);
        if (const auto g = guardadas.find(ruta); g != guardadas.end()) {
            if (g->second.estado == estado) return g->second.huella;
            guardadas.erase(g);
        }
    }
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    std::string huella = HuellaDeBytes(f.readAll());
    // A file changed 40 ms before the clock was read is hashed but not kept; one changed 150 ms
    // before is kept. The state saved is the one from before the read, so a write made meanwhile
    // shows as a different state next time.
    if (Nanos(estado.modificado) < Nanos(ahora) - kMargen && Nanos(estado.cambiado) < Nanos(ahora) - kMargen) {
        std::lock_guard<std::mutex> cerrado(cerrojo);
        guardadas[ruta] = {estado, huella};
    }
    return huella;
}

}  // namespace

// A missing folder gives an empty map, the same as a folder without files.
Archivos FotoDeArchivos(const std::string& carpeta) {
    Archivos r;
    std::error_code e;
    if (!std::filesystem::is_directory(carpeta, e)) return r;
    // The error_code forms do not throw. An error while advancing ends the walk with the files
    // found so far; one from a single file is overwritten by the next increment before the test
    // sees it.
    for (auto it = std::filesystem::recursive_directory_iterator(carpeta, e);
         !e && it != std::filesystem::recursive_directory_iterator(); it.increment(e)) {
        // Directories are walked into but have no entry, so an empty one leaves no trace.
        if (!it->is_regular_file(e)) continue;
        // The walk's own paths, under the folder as given: no need to resolve links.
        r[it->path().lexically_relative(carpeta).generic_string()] =
            std::to_string(it->file_size(e)) + " bytes, " + HuellaDe(it->path().string());
    }
    return r;
}

// Expects a path relative to the data folder, as FotoDeArchivos gives it. Any depth counts:
// "Imagenes/x/A12.jpg" gives "A12". Only the last extension is dropped, so "A1.2.jpg" gives
// "A1.2".
std::string ArticuloDeArchivo(const std::string& ruta) {
    const std::filesystem::path p(ruta);
    if (p.begin() != p.end() && IEquals(p.begin()->string(), "Imagenes") && p.has_stem()) return p.stem().string();
    return {};
}

namespace {

// A file's row: its path and, for a picture or thumbnail of the pictures
// folder (named by the article's code), the article it belongs to.
std::vector<std::pair<std::string, std::string>> FilaDeArchivo(const std::string& ruta) {
    std::vector<std::pair<std::string, std::string>> fila = {{"ARCHIVO", ruta}};
    // The apostrophes match the way Valor writes a text, so the code compares equal to one read
    // from a table.
    if (const std::string articulo = ArticuloDeArchivo(ruta); !articulo.empty())
        fila.emplace_back("IDARTICULO", "'" + articulo + "'");
    return fila;
}

}  // namespace

// Files are paired by path alone, so one that was renamed is a removal and an addition. A changed
// size or hash is a change of the column "CONTENIDO".
std::vector<clerk::Cambio> CambiosDeArchivos(const Archivos& antes, const Archivos& despues) {
    std::vector<clerk::Cambio> r;
    const std::string t = kCarpetaDeDatos;
    for (const auto& [ruta, huella] : antes) {
        const auto it = despues.find(ruta);
        if (it == despues.end())
            r.push_back({t, "", t + " - " + ruta, "", "", FilaDeArchivo(ruta), false, {}});
        else if (it->second != huella)
            r.push_back({t, "CONTENIDO", t + " " + ruta + ": " + huella + " -> " + it->second, huella, it->second, {},
                         false, FilaDeArchivo(ruta)});
    }
    // Paths on both sides were settled in the loop above; only new ones are left to report.
    for (const auto& [ruta, huella] : despues)
        if (!antes.count(ruta))
            r.push_back({t, "", t + " + " + ruta + " (" + huella + ")", "", "", FilaDeArchivo(ruta), true, {}});
    return r;
}

}  // namespace itemstest::paseo
