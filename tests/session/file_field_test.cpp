/*
 * Checks two ways of storing a file in a binary column, in one piece and in parts, against a table
 * with one row. A test writes a file of known bytes, hands the open field to a routine, saves the
 * row and compares what a new query reads back. The row with ID 1 is shared by the steps of a
 * test, so the tests that start from NULL clear it again before the second routine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "session/file_field.h"
#include "platform/ado/ado.h"
#include "support/test_db.h"

namespace {

class ArchivoEnCampo : public ::testing::Test {
protected:
    void SetUp() override {
        cnn_ = db_.Open();
        cnn_.Execute("CREATE TABLE T_IMAGENES (ID int NOT NULL PRIMARY KEY, IMAGEN varbinary(max) NULL)");
        cnn_.Execute("INSERT INTO T_IMAGENES (ID, IMAGEN) VALUES (1, NULL)");
    }

    // Byte i is (i * 7 + 3) % 256, so a file starts 3, 10, 17 and runs through all 256 values,
    // zero included, before repeating. The stream closes on return, so the file is complete when
    // the caller opens it.
    std::string Archivo(size_t largo) {
        const std::string ruta = carpeta_.file("f" + std::to_string(largo) + ".bin");
        std::ofstream f(ruta, std::ios::binary);
        for (size_t i = 0; i < largo; ++i) f.put(static_cast<char>((i * 7 + 3) % 256));
        return ruta;
    }

    static ado::Bytes Contenido(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return ado::Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Opens the row, lets `graba` fill the field, updates and reads it back.
    template <typename F>
    ado::Value GrabaYLee(F graba, bool* resultado) {
        ado::Recordset rs;
        rs.Open("SELECT ID, IMAGEN FROM T_IMAGENES WHERE ID = 1", cnn_, ado::adOpenDynamic, ado::adLockOptimistic);
        auto campo = rs("IMAGEN");
        *resultado = graba(campo);
        // A routine that gives up before touching the field leaves no edit pending; the update is
        // then skipped and the old value stays.
        if (rs.GetEditMode() != ado::adEditNone) rs.Update();
        rs.Close();
        ado::Recordset leido;
        leido.Open("SELECT IMAGEN FROM T_IMAGENES WHERE ID = 1", cnn_);
        return leido("IMAGEN").GetValue();
    }

    testsupport::TestDatabase db_;
    testsupport::TestFolder carpeta_;
    ado::Connection cnn_;
};

// The odd part goes first: 2500 - 2 * 1024 = 452. An exact multiple such as 2048 gets no part of
// size 0. The suite has its own name because GoogleTest does not allow TEST and TEST_F under one
// suite name.
TEST(ArchivoEnCampoPartes, TamanosDeLasPartes) {
    using V = std::vector<std::size_t>;
    EXPECT_EQ(session::TamanosDePartes(2500), (V{452, 1024, 1024}));
    EXPECT_EQ(session::TamanosDePartes(2048), (V{1024, 1024}));
    EXPECT_EQ(session::TamanosDePartes(1), (V{1}));
    EXPECT_EQ(session::TamanosDePartes(0), V{});
}

TEST_F(ArchivoEnCampo, AmbasRutinasGuardanElArchivoEntero) {
    for (size_t largo : {2500u, 2048u, 1u, 1024u}) {
        const std::string ruta = Archivo(largo);
        bool ok = false;
        ado::Value v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampo(c, ruta); }, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(v.type(), ado::Value::Type::Bytes) << largo;
        EXPECT_EQ(v.ToBytes(), Contenido(ruta)) << largo;

        // Writing by parts appends, so without this reset the field would hold the file twice.
        cnn_.Execute("UPDATE T_IMAGENES SET IMAGEN = NULL WHERE ID = 1");
        v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampoPorPartes(c, ruta); }, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(v.type(), ado::Value::Type::Bytes) << largo;
        EXPECT_EQ(v.ToBytes(), Contenido(ruta)) << "por partes " << largo;
    }
}

TEST_F(ArchivoEnCampo, ArchivoVacio) {
    const std::string ruta = Archivo(0);
    bool ok = false;
    ado::Value v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampo(c, ruta); }, &ok);
    EXPECT_TRUE(ok);
    // The whole write may leave NULL or a value of zero bytes; both count as an empty file.
    EXPECT_TRUE(v.IsNull() || (v.type() == ado::Value::Type::Bytes && v.ToBytes().empty()));

    cnn_.Execute("UPDATE T_IMAGENES SET IMAGEN = NULL WHERE ID = 1");
    v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampoPorPartes(c, ruta); }, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(v.IsNull()) << "nothing is appended";
}

TEST_F(ArchivoEnCampo, ArchivoInexistenteSeInformaYNoTocaElCampo) {
    cnn_.Execute("UPDATE T_IMAGENES SET IMAGEN = 0x0102 WHERE ID = 1");
    const std::string ruta = carpeta_.file("no-existe.png");
    // Starts at true so that the false below has to come from the routine.
    bool ok = true;
    ado::Value v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampo(c, ruta); }, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(v.type(), ado::Value::Type::Bytes);
    EXPECT_EQ(v.ToBytes(), (ado::Bytes{1, 2}));

    ok = true;
    v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampoPorPartes(c, ruta); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(v.ToBytes(), (ado::Bytes{1, 2}));
}

TEST_F(ArchivoEnCampo, PorPartesAgregaAlValorQueYaTiene) {
    cnn_.Execute("UPDATE T_IMAGENES SET IMAGEN = 0xFF WHERE ID = 1");
    // 1030 bytes make parts of 6 and 1024, so the result is the old 0xFF followed by both, 1031
    // bytes.
    const std::string ruta = Archivo(1030);
    bool ok = false;
    ado::Value v = GrabaYLee([&](ado::Field& c) { return session::GrabaArchivoEnCampoPorPartes(c, ruta); }, &ok);
    ado::Bytes esperado{0xFF};
    const ado::Bytes archivo = Contenido(ruta);
    esperado.insert(esperado.end(), archivo.begin(), archivo.end());
    EXPECT_EQ(v.ToBytes(), esperado);
}

}  // namespace
