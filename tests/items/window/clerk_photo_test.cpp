// A photograph reads the file as it stands, however the file came to be
// there: copied over in place with the same change counter, with another
// schema under the same schema version, or put in place under another inode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "items/window/clerk_photo.h"
#include "support/test_db.h"

namespace {

using itemstest::clerk::FotografiaLeida;
using itemstest::clerk::Foto;
using itemstest::clerk::TextoFila;

class FotosDelEmpleado : public testing::Test {
protected:
    // A database file made by `sql`, one transaction per statement.
    std::string Base(const std::string& nombre, const std::vector<std::string>& sql) {
        const std::string archivo = carpeta_.file(nombre);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(archivo.c_str(), &db), SQLITE_OK);
        for (const std::string& s : sql) EXPECT_EQ(sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << s;
        sqlite3_close(db);
        return archivo;
    }
    static ino_t Inodo(const std::string& archivo) {
        struct stat st {};
        return ::stat(archivo.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // Each row of the table as "column=value, ...".
    static std::vector<std::string> Filas(const Foto& foto, const std::string& tabla) {
        std::vector<std::string> r;
        if (!foto.count(tabla)) return r;
        const auto& t = foto.at(tabla);
        for (const auto& [_, fila] : t.filas) r.push_back(TextoFila(t, fila));
        return r;
    }
    testsupport::TestFolder carpeta_;
};

// Two files of the same size, header and change counter that differ in one
// value: the second copied over the first, in place, is read.
TEST_F(FotosDelEmpleado, UnArchivoCopiadoEncimaSeLeeEntero) {
    const std::string uno = Base("uno.db", {"CREATE TABLE t (a TEXT)", "INSERT INTO t VALUES ('uno')"});
    const std::string dos = Base("dos.db", {"CREATE TABLE t (a TEXT)", "INSERT INTO t VALUES ('dos')"});
    const std::string foto = carpeta_.file("foto.db");
    namespace fs = std::filesystem;
    fs::copy_file(uno, foto);
    EXPECT_THAT(Filas(FotografiaLeida(foto), "t"), testing::ElementsAre("a='uno'"));
    const ino_t inodo = Inodo(foto);
    fs::copy_file(dos, foto, fs::copy_options::overwrite_existing);
    ASSERT_EQ(Inodo(foto), inodo) << "copied over in place";
    EXPECT_THAT(Filas(FotografiaLeida(foto), "t"), testing::ElementsAre("a='dos'"));
    // Another schema under the same schema version.
    const std::string otra = Base("otra.db", {"CREATE TABLE t (b TEXT)", "INSERT INTO t VALUES ('dos')"});
    fs::copy_file(otra, foto, fs::copy_options::overwrite_existing);
    EXPECT_THAT(Filas(FotografiaLeida(foto), "t"), testing::ElementsAre("b='dos'"));
    // Another file put in its place.
    const std::string nueva = carpeta_.file("nueva.db");
    fs::copy_file(uno, nueva);
    fs::rename(nueva, foto);
    EXPECT_THAT(Filas(FotografiaLeida(foto), "t"), testing::ElementsAre("a='uno'"));
    // Written through SQLite, as the program writes.
    Base("foto.db", {"INSERT INTO t VALUES ('tres')"});
    EXPECT_THAT(Filas(FotografiaLeida(foto), "t"), testing::ElementsAre("a='uno'", "a='tres'"));
    // Gone: an error, not the last photograph.
    fs::remove(foto);
    EXPECT_ANY_THROW(FotografiaLeida(foto));
}

}  // namespace

namespace {

using itemstest::clerk::Diferencias;
using itemstest::clerk::Tabla;

// Two photographs of one table compared: trailing blanks and a row's line
// number are part of the row; a row written back whole under another rowid
// is no change.
TEST(CambiosDelEmpleado, BlancosFinalesYNumerosDeFilaCuentan) {
    const auto foto = [](std::map<long long, std::vector<std::string>> filas) {
        return Foto{{"T", Tabla{{"RENGLON", "A"}, std::move(filas)}}};
    };
    struct Caso {
        const char* que;
        Foto despues;
        std::vector<std::string> lineas;
    };
    const Foto antes = foto({{1, {"1", "'x'"}}, {2, {"2", "'y'"}}});
    const std::vector<Caso> casos = {
        {"a trailing blank", foto({{1, {"1", "'x '"}}, {2, {"2", "'y'"}}}), {"T[1] A: 'x' -> 'x '"}},
        {"written again under another line number", foto({{1, {"1", "'x'"}}, {3, {"3", "'y'"}}}),
         {"T - RENGLON=2, A='y'", "T + RENGLON=3, A='y'"}},
        {"written back whole under another rowid", foto({{1, {"1", "'x'"}}, {7, {"2", "'y'"}}}), {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Diferencias(antes, c.despues), c.lineas) << c.que;
}

}  // namespace
