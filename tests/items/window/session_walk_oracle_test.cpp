// The session walk's oracle without a window: values read as the station
// shows them and compared with what is stored, photographs compared value by
// value with their rows' keys, the files of the data folder, the allowances
// of a save tied to the saved article, and the effects that allow one row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "items/window/walk/allowances.h"
#include "items/window/walk/effects.h"
#include "items/window/walk/photo.h"
#include "items/window/walk/plan.h"
#include "support/test_db.h"

namespace {

using namespace itemstest::paseo;
using itemstest::clerk::Cambio;

// A scale of -1 stands for a type without fixed decimals and a width of 0 for one without a
// declared length. Money gets its 4 decimals from its name alone, while decimal(9,6) takes 6 from
// its second number. INT and bit have a scale of 0, which is not the same as the -1 of float.
TEST(OraculoDelPaseo, LaFormaDeUnaColumnaVieneDeSuTipo) {
    struct Caso {
        const char* tipo;
        bool numero;
        int escala, ancho;
        bool fija, fecha;
    };
    const Caso casos[] = {
        {"money REAL", true, 4, 0, false, false},        {"decimal REAL(18,4)", true, 4, 0, false, false},
        {"decimal REAL(9,6)", true, 6, 0, false, false}, {"float REAL", true, -1, 0, false, false},
        {"bit", true, 0, 0, false, false},                {"INT", true, 0, 0, false, false},
        {"char(25)", false, -1, 25, true, false},         {"varchar(100)", false, -1, 100, false, false},
        {"datetime TEXT", false, -1, 0, false, true},     {"TEXT", false, -1, 0, false, false},
    };
    for (const Caso& c : casos) {
        const Forma f = FormaDeTipo(c.tipo);
        EXPECT_EQ(f.numero, c.numero) << c.tipo;
        EXPECT_EQ(f.escala, c.escala) << c.tipo;
        EXPECT_EQ(f.ancho, c.ancho) << c.tipo;
        EXPECT_EQ(f.fija, c.fija) << c.tipo;
        EXPECT_EQ(f.fecha, c.fecha) << c.tipo;
    }
}

// The station's form: its decimal sign, the other one only between groups of
// three digits; "1.2.3" and "12ab" are no numbers.
TEST(OraculoDelPaseo, UnNumeroComoLoMuestraLaEstacion) {
    struct Caso {
        const char* texto;
        bool coma;
        // An empty optional means the text is no number, which has to stay apart from a value of
        // 0: the empty text expects the former.
        std::optional<double> valor;
    };
    // The same text changes its value with the sign in use: "1.000" is 1000 under a decimal comma
    // and 1 under a point. "1.00" under a comma is no number, because the group after its point
    // has two digits. A currency sign and blanks around the digits are passed over, and ",5" needs
    // no leading zero.
    const Caso casos[] = {
        {"1.234,56", true, 1234.56}, {"1,234.56", false, 1234.56}, {"1.000", true, 1000},  {"1.000", false, 1},
        {"1.2.3", true, std::nullopt}, {"1.2.3", false, std::nullopt}, {"12ab", true, std::nullopt},
        {"1.00", true, std::nullopt}, {"12.345.678,9", true, 12345678.9}, {"-3,5", true, -3.5},
        {"$ 1.234,50", true, 1234.5}, {"", true, std::nullopt},         {" 7 ", false, 7},   {",5", true, 0.5},
    };
    // The optionals are compared exactly, without a tolerance, so the reading must give the same
    // double as the literal in the table.
    for (const Caso& c : casos) EXPECT_EQ(NumeroDeEstacion(c.texto, c.coma), c.valor) << c.texto << (c.coma ? " es_AR" : " C");
}

// What a field shows after its check is what the save stores: to the
// column's decimals, to the last blank, padded as a char(n) column keeps it.
TEST(OraculoDelPaseo, LoGuardadoEsLoQueMostroElCampo) {
    struct Caso {
        const char* tipo;
        const char* mostrado;
        // The stored value is written in the form a photograph gives it: text in single quotes, so
        // that its blanks show, an empty column as <null>, and numbers bare.
        const char* guardado;
        bool coma, igual;
    };
    // An empty field matches <null> but not 0.0000, and 0,00 does not match <null>, so empty and
    // zero are never taken for each other here. In the char(25) column the 13 digits of
    // 7798012345013 are expected after 12 blanks, while KIT with its blanks in front is refused.
    // UN in char(4) has its blanks behind. A varchar keeps its blanks as typed, so one blank more
    // or less is a difference.
    const Caso casos[] = {
        {"money REAL", "1.234,56", "1234.5600", true, true},
        {"money REAL", "1.234,56", "1234.5678", true, false},
        {"money REAL", "1,234.56", "1234.5600", false, true},
        {"float REAL", "35,09", "35.09", true, true},
        {"float REAL", "35,09", "35.0912", true, false},
        {"money REAL", "", "<null>", true, true},
        {"money REAL", "0,00", "<null>", true, false},
        {"money REAL", "", "0.0000", true, false},
        {"varchar(100)", "PASEO  1 ", "'PASEO  1 '", true, true},
        {"varchar(100)", "PASEO  1 ", "'PASEO  1'", true, false},
        {"char(4)", "UN", "'UN  '", true, true},
        {"char(25)", "7798012345013", "'            7798012345013'", true, true},
        {"char(25)", "KIT", "'                      KIT'", true, false},
        {"varchar(15)", "A-01", "'A-01 '", true, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GuardadoComoSeMostro(FormaDeTipo(c.tipo), c.mostrado, c.guardado, c.coma), c.igual)
            << c.tipo << " '" << c.mostrado << "' / " << c.guardado;
}

// A small database photographed twice around the writes a faulty save would make.
class FotosDelPaseo : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from these rows. The
    // photograph must come last: rows written after it would appear as changes in every
    // comparison.
    void SetUp() override {
        archivo_ = carpeta_.file("foto.db");
        // The two Articulo rows differ in how their price is written, 100 and 12.5, to try the
        // decimals. Insumo and Precio have keys of two columns. The ID of Precio lies outside its
        // declared primary key, yet a later test expects a new ID to count as another row.
        Ejecuta(
            "CREATE TABLE Articulo (IDARTICULO char(25) PRIMARY KEY, DESCRIPCION varchar(100), PRECIO1 money, "
            "UNIDAD char(4));"
            "CREATE TABLE Insumo (IdArticulo char(25), Renglon INT, Cantidad float, PRIMARY KEY (IdArticulo, Renglon));"
            "CREATE TABLE Precio (IDLISTA char(4), IDARTICULO char(25), PRECIO5 money, ID INT, "
            "PRIMARY KEY (IDLISTA, IDARTICULO));"
            "INSERT INTO Articulo VALUES ('1', 'LAPIZ', 100, 'UN  '), ('2', 'GOMA', 12.5, 'UN  ');"
            "INSERT INTO Insumo VALUES ('K', 1, 1), ('K', 2, 2.5);"
            "INSERT INTO Precio VALUES ('1', '1', NULL, 23), ('2', '1', NULL, 43);");
        antes_ = Fotografia(archivo_);
    }
    // Each call opens and closes its own connection, so its writes are committed before the next
    // photograph reads the file. The text may hold several statements, and sqlite3_exec stops at
    // the first that fails, leaving the later ones undone.
    void Ejecuta(const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only. The calling test goes on, already marked
        // as failed.
        ASSERT_EQ(sqlite3_open(archivo_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // This is an EXPECT and not an ASSERT so that the message is freed and the connection
        // closed after a failure too. The message is copied into the test's output before it is
        // freed, and sqlite3_free accepts the null left by a success.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Each call takes a new photograph and compares it with the one from SetUp, not with the
    // previous call. Changes therefore add up within a test, and a test that wants to see one
    // change alone must first undo the earlier ones.
    std::vector<std::string> Lineas() {
        std::vector<std::string> r;
        for (const Cambio& c : Cambios(antes_, Fotografia(archivo_))) r.push_back(c.linea);
        return r;
    }
    testsupport::TestFolder carpeta_;
    std::string archivo_;
    Foto antes_;
};

// Numbers at their column's decimals, whatever way SQLite keeps them.
TEST_F(FotosDelPaseo, LosNumerosALosDecimalesDeSuColumna) {
    const Tabla& t = antes_.at("Articulo");
    // The column was created as PRECIO1 and is asked for in lower case, so the lookup must ignore
    // case.
    const int precio = t.Indice("precio1");
    // A negative index would become a huge one in the cast to size_t below, so the test has to
    // stop here if the column is not found.
    ASSERT_GE(precio, 0);
    std::vector<std::string> precios;
    for (const auto& [_, f] : t.filas) precios.push_back(f[static_cast<size_t>(precio)]);
    EXPECT_THAT(precios, testing::UnorderedElementsAre("100.0000", "12.5000"));
    // The same amount written as a real instead of an integer must give no line, since both read
    // 100.0000.
    Ejecuta("UPDATE Articulo SET PRECIO1 = 100.0 WHERE IDARTICULO = '1'");
    EXPECT_THAT(Lineas(), testing::IsEmpty());
}

TEST_F(FotosDelPaseo, UnBlancoFinalEsUnCambio) {
    // The quotes in the expected line are what make the added blank visible to whoever reads the
    // report.
    Ejecuta("UPDATE Articulo SET DESCRIPCION = 'LAPIZ ' WHERE IDARTICULO = '1'");
    EXPECT_THAT(Lineas(), testing::ElementsAre("Articulo[IDARTICULO='1'] DESCRIPCION: 'LAPIZ' -> 'LAPIZ '"));
}

// Rows written again under other keys are rows removed and added; rows
// written again under their keys, or equal, change nothing.
TEST_F(FotosDelPaseo, LaClaveEsParteDeLaFila) {
    // The rows go back in the opposite order, so the comparison must pair them by key and not by
    // their place in the table.
    Ejecuta("DELETE FROM Insumo; INSERT INTO Insumo VALUES ('K', 2, 2.5), ('K', 1, 1);");
    EXPECT_THAT(Lineas(), testing::IsEmpty());
    // SQLite checks the key as each row is updated. Adding 13 turns 1 and 2 into 14 and 15, which
    // are free; adding 1 would run into the row that still holds 2.
    Ejecuta("UPDATE Insumo SET Renglon = Renglon + 13");
    const auto renumeradas = Cambios(antes_, Fotografia(archivo_));
    // Two rows under new keys make four changes, two removed and two added. A change of a whole
    // row is known by its empty column name.
    ASSERT_EQ(renumeradas.size(), 4u);
    for (const Cambio& c : renumeradas) EXPECT_TRUE(c.columna.empty()) << c.linea;
    // The numbering is put back first, because the comparison is still with the photograph from
    // SetUp; only the quantity is left to report. A float has no fixed decimals, so the line reads
    // 2.5 -> 3.
    Ejecuta("UPDATE Insumo SET Renglon = Renglon - 13; UPDATE Insumo SET Cantidad = 3 WHERE Renglon = 2;");
    EXPECT_THAT(Lineas(), testing::ElementsAre("Insumo[IdArticulo='K', Renglon=2] Cantidad: 2.5 -> 3"));
    // The quantity is restored and the ID goes from 23 to 1023. The list and the article stay the
    // same, yet the row is expected as one removed and one added.
    Ejecuta("UPDATE Insumo SET Cantidad = 2.5 WHERE Renglon = 2; UPDATE Precio SET ID = ID + 1000 WHERE IDLISTA = '1'");
    EXPECT_THAT(Lineas(), testing::UnorderedElementsAre(testing::StartsWith("Precio - "), testing::StartsWith("Precio + ")));
}

TEST(OraculoDelPaseo, LosArchivosDeLaCarpetaDeDatos) {
    testsupport::TestFolder carpeta;
    const std::filesystem::path raiz = carpeta.file("home");
    std::filesystem::create_directories(raiz / "Imagenes");
    std::ofstream(raiz / "Imagenes/1.jpg") << "uno";
    std::ofstream(raiz / "BVERR.LOG") << "";
    // From here on there is one file of each kind: 1.jpg is rewritten, BVERR.LOG removed and 2.jpg
    // added. Each ofstream is a temporary that closes at the end of its statement, so the contents
    // are on disk before the next photograph.
    const Archivos antes = FotoDeArchivos(raiz.string());
    std::ofstream(raiz / "Imagenes/1.jpg") << "otro";
    std::filesystem::remove(raiz / "BVERR.LOG");
    std::ofstream(raiz / "Imagenes/2.jpg") << "dos";
    std::vector<std::string> lineas, articulos;
    for (const Cambio& c : CambiosDeArchivos(antes, FotoDeArchivos(raiz.string()))) {
        EXPECT_EQ(c.tabla, kCarpetaDeDatos);
        // Only the sign and the path are kept, cutting at the size in brackets or at the colon
        // before the details. When a mark is missing, find returns npos and substr keeps the whole
        // text.
        lineas.push_back(c.linea.substr(0, c.linea.find(" (")).substr(0, c.linea.find(':')));
        // An added or removed file carries its data in fila and a changed one in filaAntes; the
        // empty column name tells which to read.
        articulos.push_back(ArticuloDeFila(c.columna.empty() ? c.fila : c.filaAntes));
    }
    EXPECT_THAT(lineas, testing::UnorderedElementsAre("<data folder> - BVERR.LOG", "<data folder> Imagenes/1.jpg",
                                                      "<data folder> + Imagenes/2.jpg"));
    // A picture is a row of the article its name gives; the log is no article's.
    EXPECT_THAT(articulos, testing::UnorderedElementsAre("", "1", "2"));
}

// A file rewritten to the same size is a change, however soon after a
// photograph, and with its old time put back; a file left alone is none.
TEST(OraculoDelPaseo, UnArchivoReescritoDelMismoTamanoCambia) {
    testsupport::TestFolder carpeta;
    const std::filesystem::path raiz = carpeta.file("home");
    std::filesystem::create_directories(raiz / "Imagenes");
    const std::filesystem::path viejo = raiz / "Imagenes/1.jpg", nuevo = raiz / "Imagenes/2.jpg";
    std::ofstream(viejo) << "uno";
    // Old enough for its hash to be kept between photographs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Every call photographs the folder again, so the same earlier photograph can be compared with
    // several later states.
    const auto lineas = [&](const Archivos& antes) {
        std::vector<std::string> r;
        for (const Cambio& c : CambiosDeArchivos(antes, FotoDeArchivos(raiz.string()))) r.push_back(c.linea);
        return r;
    };
    const Archivos primera = FotoDeArchivos(raiz.string());
    EXPECT_THAT(lineas(primera), testing::IsEmpty());
    const auto hora = std::filesystem::last_write_time(viejo);
    std::ofstream(viejo) << "dos";
    // Both contents have 3 bytes and the old time is put back, so neither the size nor the
    // modification time gives the rewrite away.
    std::filesystem::last_write_time(viejo, hora);
    EXPECT_THAT(lineas(primera), testing::ElementsAre(testing::StartsWith("<data folder> Imagenes/1.jpg: 3 bytes, ")));
    // Written, photographed and written again within one tick of the clock.
    std::ofstream(nuevo) << "uno";
    // A second base is needed: compared with the first photograph, the rewritten 1.jpg would be
    // listed again beside 2.jpg.
    const Archivos segunda = FotoDeArchivos(raiz.string());
    std::ofstream(nuevo) << "dos";
    EXPECT_THAT(lineas(segunda), testing::ElementsAre(testing::StartsWith("<data folder> Imagenes/2.jpg: 3 bytes, ")));
}

// The fields are filled by position. The row goes in the last one, filaAntes, and fila stays
// empty, which is where a change of one column keeps the keys that tell its article.
Cambio CambioDeColumna(const std::string& tabla, const std::string& col, const std::string& antes, const std::string& despues,
               std::vector<std::pair<std::string, std::string>> fila) {
    return {tabla, col, tabla + "." + col, antes, despues, {}, false, std::move(fila)};
}
// The counterpart for a whole row: the column name is empty, the row goes in fila, and agregada
// tells an added row from a removed one.
Cambio CambioDeFila(const std::string& tabla, bool agregada, std::vector<std::pair<std::string, std::string>> fila) {
    return {tabla, "", tabla + (agregada ? " +" : " -"), "", "", std::move(fila), agregada, {}};
}

// Every allowance holds on the saved article's own rows only, and no empty
// amount is written as 0 by it.
TEST(OraculoDelPaseo, LasPermisionesSonDelArticuloGrabado) {
    // These are plain values, while the changes below carry them as a photograph shows them.
    // Article 1 must match its 25 characters with blanks in front, and the unit UN must match 'UN
    // '.
    const ArticuloGrabado grabado{"1", "UN", "2002", "4.1.01", "5.1.01"};
    const std::vector<std::pair<std::string, std::string>> del1 = {{"IDARTICULO", "'                        1'"}};
    const std::vector<std::pair<std::string, std::string>> del2 = {{"IDARTICULO", "'                        2'"}};
    struct Caso {
        const char* que;
        Cambio cambio;
        bool permitido;
    };
    // Most refused cases differ from an allowed one in a single detail, so a rule that grows too
    // wide fails by name. An empty colour may become '' but not 'ROJO', an empty account may
    // become 4.1.01 but not 9.9, and a purchase row passes for supplier 2002 but not for 2003.
    const Caso casos[] = {
        {"the user stamp", CambioDeColumna("Quendaril", "usuario", "<null>", "'ADMIN'", del1), true},
        {"another article's user stamp", CambioDeColumna("Quendaril", "usuario", "<null>", "'ADMIN'", del2), false},
        {"an empty colour in its empty form", CambioDeColumna("Quendaril", "ColorDefault", "<null>", "''", del1), true},
        {"an empty colour given a value", CambioDeColumna("Quendaril", "ColorDefault", "<null>", "'ROJO'", del1), false},
        {"an empty price as 0", CambioDeColumna("Quendaril", "PRECIO3", "<null>", "0.0000", del1), false},
        {"an empty insurance as 0", CambioDeColumna("Quendaril", "PorcSeguro", "<null>", "0", del1), false},
        {"an empty account as the default", CambioDeColumna("Quendaril", "CuentaContable", "<null>", "'4.1.01'", del1), true},
        {"an empty account as another", CambioDeColumna("Quendaril", "CuentaContable", "<null>", "'9.9'", del1), false},
        {"the base unit's identity",
         CambioDeFila("S_TA_EQUIV", true, {{"IDARTICULO", del1[0].second}, {"IDUNIDAD", "'UN  '"}, {"IDUNIDAD_EQUIV", "'UN  '"},
                                   {"COEFICIENTE", "1"}}),
         true},
        {"another unit's identity",
         CambioDeFila("S_TA_EQUIV", true, {{"IDARTICULO", del1[0].second}, {"IDUNIDAD", "'KG  '"}, {"IDUNIDAD_EQUIV", "'KG  '"},
                                   {"COEFICIENTE", "1"}}),
         false},
        {"another article's identity",
         CambioDeFila("S_TA_EQUIV", true, {{"IDARTICULO", del2[0].second}, {"IDUNIDAD", "'UN  '"}, {"IDUNIDAD_EQUIV", "'UN  '"},
                                   {"COEFICIENTE", "1"}}),
         false},
        {"its supplier's purchase row",
         CambioDeFila("Tormiral", true, {{"IDARTICULO", del1[0].second}, {"TIPOLISTA", "'C'"}, {"CUENTAPROVEEDOR", "'2002'"}}), true},
        {"another supplier's purchase row",
         CambioDeFila("Tormiral", true, {{"IDARTICULO", del1[0].second}, {"TIPOLISTA", "'C'"}, {"CUENTAPROVEEDOR", "'2003'"}}),
         false},
        {"a sale row", CambioDeFila("Tormiral", true, {{"IDARTICULO", del1[0].second}, {"TIPOLISTA", "'V'"}}), false},
        {"a row removed", CambioDeFila("Tormiral", false, {{"IDARTICULO", del1[0].second}, {"TIPOLISTA", "'C'"}}), false},
    };
    // PermisoDe gives the entry that allows the change, or null when none does.
    for (const Caso& c : casos) EXPECT_EQ(PermisoDe(c.cambio, grabado) != nullptr, c.permitido) << c.que;
    // Each entry of the table names its reason.
    for (const Permiso& p : Permisos()) EXPECT_FALSE(p.regla.empty()) << p.tabla << "." << p.columna;
}

// A tick allows exactly its list's row, once; a grid edit its row's columns.
TEST(OraculoDelPaseo, UnaMarcaPermiteSoloLaFilaDeSuLista) {
    // The list number comes with its blanks in front, as a char(4) column would show it, while the
    // effect below names it plainly as 20. The match must see through both the blanks and the
    // quotes.
    auto fila = [](const char* lista) {
        return std::vector<std::pair<std::string, std::string>>{
            {"IDLISTA", std::string("'") + lista + "'"}, {"IDARTICULO", "'9'"}, {"TIPOLISTA", "'V'"}};
    };
    Efecto marca;
    marca.articulo = "9";
    marca.agrega = {"TORMIRAL"};
    marca.principal = {"TORMIRAL+"};
    marca.tablaFilas = "TORMIRAL";
    marca.filas = {{{"IDLISTA", "20"}, {"TIPOLISTA", "V"}}};
    // The count is held by a shared pointer, so a copy of the effect spends from the same single
    // use instead of getting one of its own.
    marca.cupo = std::make_shared<int>(1);
    Efecto copia = marca;  // the pending copy shares the allowance
    // The order of these calls matters. The row of list 21 is refused first and must not spend the
    // allowance, or the right row of list 20 would fail on the next line. That row uses it up, so
    // the copy is refused an identical one.
    EXPECT_FALSE(Explica(marca, CambioDeFila("Tormiral", true, fila("  21"))));
    EXPECT_TRUE(Explica(marca, CambioDeFila("Tormiral", true, fila("  20"))));
    EXPECT_TRUE(marca.visto);
    EXPECT_FALSE(Explica(copia, CambioDeFila("Tormiral", true, fila("  20"))));
    EXPECT_FALSE(Explica(marca, CambioDeFila("Tormiral", false, fila("  20"))));

    // This effect names columns instead of added rows. A change passes only if both its column is
    // listed and its row has ID 23: the same column on row 43 is refused, and so is PRECIO5 on row
    // 23.
    Efecto grilla;
    grilla.articulo = "9";
    grilla.columnas = {"TORMIRAL.PRECIO4", "TORMIRAL.UTILIDAD"};
    grilla.tablaFilas = "TORMIRAL";
    grilla.filas = {{{"ID", "23"}}};
    auto precio = [](const char* id, const char* col) {
        return CambioDeColumna("Tormiral", col, "<null>", "1.0000", {{"IDARTICULO", "'9'"}, {"ID", id}});
    };
    EXPECT_TRUE(Explica(grilla, precio("23", "PRECIO4")));
    EXPECT_FALSE(Explica(grilla, precio("43", "PRECIO4")));
    EXPECT_FALSE(Explica(grilla, precio("23", "PRECIO5")));
}

// The actions that reach deletion, locked prices and the freight batch read
// back from a report; the policy articles come from their own list.
TEST(OraculoDelPaseo, LasAccionesNuevasDelPlan) {
    // The plan is read from the text of C++ initialisers, so the entries of a report can be pasted
    // back as they stand. The last value of each entry ends up in si.
    const auto plan = LeePlan(R"({T::Borrar, "", 0, 0, true}, {T::Politica, "108", 2, 0, true}, {T::FleteLote, "", 1, 3, false})");
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].tipo, Tipo::Borrar);
    EXPECT_EQ(plan[1].tipo, Tipo::Politica);
    EXPECT_EQ(plan[1].que, "108");
    EXPECT_EQ(plan[2].tipo, Tipo::FleteLote);
    EXPECT_FALSE(plan[2].si);
    // Article 108 is left out of the general list on purpose: a policy action that names it can
    // only have taken it from conPolitica.
    const std::vector<std::string> articulos = {"1", "2"}, ediciones = {"descripcion"}, conPolitica = {"108"};
    for (const Estacion e : {Estacion::Estandar, Estacion::Retail}) {
        bool politica = false, flete = false;
        for (const Accion& a : Genera(5, 600, e, articulos, ediciones, conPolitica)) {
            if (a.tipo == Tipo::Politica) {
                EXPECT_EQ(a.que, "108");
                politica = true;
            }
            flete = flete || a.tipo == Tipo::FleteLote;
        }
        EXPECT_TRUE(politica);
        // Both stations must produce a policy action, but the freight batch belongs to Retail
        // alone, so finding it under Estandar is as much a failure as missing it under Retail.
        EXPECT_EQ(flete, e == Estacion::Retail);
    }
}

// The chain a new retail article's save works out from its fields as shown:
// the list price less its discounts and plus its surcharges step by step,
// plus freight, insurance and taxes; discounts 4 to 6 only inside their
// dates; no cost without a list price; the insurance on the list price.
TEST(OraculoDelPaseo, LaCadenaDeUnaAltaDesdeLoMostrado) {
    using Campos = std::map<std::string, std::string>;
    struct Caso {
        const char* nombre;
        Campos campos;
        // The class picks the price field that serves as the list price: 1 reads PRECIO1, 3 reads
        // PRECIO3, and 0 means there is none.
        int clase;
        bool coma;
        // An empty optional means the chain gives no value, which is not the same as giving 0.
        std::optional<double> costo, seguro, porcSeguro;
    };
    // The day is written as year, month and day in one number, here 16/12/2026, while the date
    // fields put the day first. A range that starts and ends on that day still counts, so both
    // limits are included.
    const int hoy = 20261216;
    // In the first case 1000 less 10% is 900, less 5% is 855, plus 2% is 872.10; freight of 50 and
    // insurance of 10, 1% of the 1000, make 932.10. Insurance of 1.7% on 12.34 is kept as 0.2098
    // but enters the cost as 0.21, giving 12.55. Two discounts of 33% on 10.01 leave 6.7067 and
    // then 4.4935, at four decimals. A list price of 0 still yields a cost from its freight,
    // whereas a blank one yields none.
    const Caso casos[] = {
        {"discounts, surcharge, freight and insurance",
         {{"PRECIO1", "1000.00"}, {"DTO1", "10"}, {"DTO2", "5"}, {"REC1", "2"}, {"PRECIO2", "50"}, {"PORCSEGURO", "1"}},
         1, false, 932.1, 10.0, std::nullopt},
        {"the same under es_AR",
         {{"PRECIO1", "1.000,00"}, {"DTO1", "10"}, {"DTO2", "5"}, {"REC1", "2"}, {"PRECIO2", "50,00"}, {"PORCSEGURO", "1"}},
         1, true, 932.1, 10.0, std::nullopt},
        {"a list price of 0 and a freight kept", {{"PRECIO1", "0.00"}, {"PRECIO2", "9.00"}, {"COSTO", "0.00"}}, 1, false,
         9.0, std::nullopt, std::nullopt},
        {"no list price: no cost", {{"PRECIO1", " "}, {"PRECIO2", "9.00"}, {"COSTO", "0.00"}}, 1, false, std::nullopt,
         std::nullopt, std::nullopt},
        {"no list class: no cost", {{"PRECIO1", "100"}, {"PRECIO2", "9.00"}}, 0, false, std::nullopt, std::nullopt,
         std::nullopt},
        {"an insurance of 0 resets both", {{"PRECIO1", "100"}, {"PORCSEGURO", "0.00"}, {"PRECIO3", "7.000"}}, 1, false,
         100.0, 0.0, 0.0},
        {"the insurance in the cost as its field shows it", {{"PRECIO1", "12.34"}, {"PORCSEGURO", "1.7"}}, 1, false,
         12.55, 0.2098, std::nullopt},
        {"an insurance without a list price", {{"PORCSEGURO", "5"}, {"PRECIO3", "7.000"}}, 1, false, std::nullopt, 0.0,
         std::nullopt},
        {"taxes, and two discounts in a row",
         {{"PRECIO1", "10.01"}, {"DTO1", "33"}, {"DTO9", "33"}, {"IMPUESTOS", "1.5"}}, 1, false, 4.4935 + 1.5,
         std::nullopt, std::nullopt},
        {"discount 4 out of its dates",
         {{"PRECIO1", "200"}, {"DTO4", "50"}, {"FHDTODESDE", "17/12/2026"}, {"FHDTOHASTA", "31/12/2026"}}, 1, false,
         200.0, std::nullopt, std::nullopt},
        {"discount 4 inside its dates",
         {{"PRECIO1", "200"}, {"DTO4", "50"}, {"FHDTODESDE", "16/12/2026"}, {"FHDTOHASTA", "16/12/2026"}}, 1, false,
         100.0, std::nullopt, std::nullopt},
        {"discount 4 with one date", {{"PRECIO1", "200"}, {"DTO4", "50"}, {"FHDTOHASTA", "31/12/2026"}}, 1, false, 200.0,
         std::nullopt, std::nullopt},
        {"discount 1 whatever the dates", {{"PRECIO1", "200"}, {"DTO1", "50"}, {"FHDTODESDE", "31/02/2026"}}, 1, false,
         100.0, std::nullopt, std::nullopt},
        {"class 3 as the list: the insurance replaces it",
         {{"PRECIO3", "100"}, {"PORCSEGURO", "10"}, {"DTO1", "10"}}, 3, false, 10.0 - 10.0 + 10.0, 10.0, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const CadenaDeUnaAlta k = CadenaDeLaAlta(c.campos, c.clase, c.coma, hoy);
        // Whether there is a value is settled first, since reading an empty optional below would
        // be undefined. SCOPED_TRACE adds the case's name to a failure.
        ASSERT_EQ(k.costo.has_value(), c.costo.has_value());
        if (c.costo) EXPECT_NEAR(*k.costo, *c.costo, 1e-9);
        ASSERT_EQ(k.seguro.has_value(), c.seguro.has_value());
        if (c.seguro) EXPECT_NEAR(*k.seguro, *c.seguro, 1e-9);
        EXPECT_EQ(k.porcSeguro, c.porcSeguro);
    }
}

// A new retail article's margin: the margin's check prices the sale class
// from the shown cost and margin, the last pass takes the margin from that
// price over the cost it left; no price above 0, a policy or a sale class the
// chain prices give none.
TEST(OraculoDelPaseo, ElMargenDeUnaAltaDesdeLoMostrado) {
    using Campos = std::map<std::string, std::string>;
    struct Caso {
        const char* nombre;
        Campos campos;
        const char* clase;
        // This is the cost the chain leaves, kept apart from the COSTO shown: the shown one sets
        // the price, and this one is what the margin is measured against.
        double costoFinal;
        bool coma;
        std::optional<double> margen;
    };
    // With cost 100 and margin 50 the price moves to 150, and over a final cost of 120 that is
    // 25%; a price left at 140 gives 16.6667. Cost 3.33 plus 10% is 3.663, rounded to 3.66, hence
    // 9.9099 and not 10. A final cost of 0 under a price above 0 gives 100 instead of a division
    // by zero. With margin 0, a price shown as 0.00 is worked out anew, but an empty one stays
    // empty and gives no margin.
    const Caso casos[] = {
        {"margin 0 over a price of 0, the cost 0 after the chain",
         {{"COSTO", "17940.56"}, {"UTILIDAD", "0.00"}, {"PRECIO4", "0.00"}}, "4", 0, false, 100.0},
        {"the same cost left", {{"COSTO", "17940.56"}, {"UTILIDAD", "0.00"}, {"PRECIO4", "0.00"}}, "4", 17940.56, false,
         0.0},
        {"a price that gives the margin stays", {{"COSTO", "100"}, {"UTILIDAD", "40"}, {"PRECIO4", "140"}}, "4", 120,
         false, 16.6667},
        {"the same under es_AR", {{"COSTO", "100,00"}, {"UTILIDAD", "40,00"}, {"PRECIO4", "140,00"}}, "4", 120, true,
         16.6667},
        {"no margin shown: the price stays", {{"COSTO", "100"}, {"UTILIDAD", ""}, {"PRECIO4", "140"}}, "4", 120, false,
         16.6667},
        {"another margin moves the price", {{"COSTO", "100"}, {"UTILIDAD", "50"}, {"PRECIO4", "140"}}, "4", 120, false,
         25.0},
        {"no price, margin 0: none", {{"COSTO", "100"}, {"UTILIDAD", "0.00"}, {"PRECIO4", ""}}, "4", 120, false,
         std::nullopt},
        {"no price, a margin", {{"COSTO", "80"}, {"UTILIDAD", "25"}, {"PRECIO4", ""}}, "4", 80, false, 25.0},
        {"the price at the article decimals", {{"COSTO", "3.33"}, {"UTILIDAD", "10"}, {"PRECIO4", ""}}, "4", 3.33, false,
         9.9099},
        {"no cost: a price of 0, none", {{"COSTO", "0.00"}, {"UTILIDAD", "0.00"}, {"PRECIO4", "0.00"}}, "4", 0, false,
         std::nullopt},
        {"a price policy", {{"COSTO", "100"}, {"UTILIDAD", "0"}, {"PRECIO4", "0"}, {"POLITICAPRECIOS", "1000"}}, "4", 0,
         false, std::nullopt},
        {"the list class as the sale class", {{"COSTO", "100"}, {"UTILIDAD", "0"}, {"PRECIO1", "0"}}, "1", 0, false,
         std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The 2 is the number of decimals the price is rounded to before the margin is taken from
        // it.
        const std::optional<double> m = MargenDeLaAlta(c.campos, c.clase, c.costoFinal, 2, c.coma);
        ASSERT_EQ(m.has_value(), c.margen.has_value());
        // The tolerance is far below the fourth decimal, so the margin itself must come already
        // rounded to four: 16.6667, not 16.66666.
        if (c.margen) EXPECT_NEAR(*m, *c.margen, 1e-9);
    }
}

}  // namespace
