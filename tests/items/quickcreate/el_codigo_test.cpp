// Classification codes from descriptions, on the embedded back end and
// through the ODBC driver: banded codes, matches by trimmed description,
// cleaning, families by levels, colours and sizes, sex words, refused inserts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "items/quickcreate/el_codigo.h"
#include "platform/ado/sqlite_faults.h"

namespace {

using items::quickcreate::ElCodigo;
namespace ui = platform::ui;

class Codigos : public itemstest::ConArticulos, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        for (const char* t : {"V_TA_TipoArticulo", "V_TA_RUBROS", "V_TA_UNIDAD", "V_TA_FAMILIAS"})
            Ejecuta(std::string("DELETE FROM ") + t);
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'");
        if (GetParam()) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        ConArticulos::TearDown();
    }

    void Filas(const std::string& tabla, const std::string& columna, const std::vector<std::string>& codigos) {
        for (const std::string& c : codigos)
            Ejecuta("INSERT INTO " + tabla + " (" + columna + ", DESCRIPCION) VALUES (" + Lit(c) + ", 'D" + c + "')");
    }

    // Every row as "code|description", in code order.
    std::string Tabla(const std::string& tabla, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS C, DESCRIPCION AS D FROM " + tabla + " ORDER BY " + columna, directa_);
        std::string r;
        for (; !rs.Eof(); rs.MoveNext())
            r += (r.empty() ? "" : ";") + rs("C").GetValue().AsText() + "|" + rs("D").GetValue().AsText();
        return r;
    }
    std::string Catalogo() {
        ado::Recordset rs;
        rs.Open("SELECT CLAVE, VALOR, DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE "
                "'TALLE_ART_%' ORDER BY CLAVE",
                directa_);
        std::string r;
        for (; !rs.Eof(); rs.MoveNext())
            r += (r.empty() ? "" : ";") + rs("CLAVE").GetValue().AsText() + "|" + rs("VALOR").GetValue().AsText() +
                 "|[" + rs("DESCRIPCION").GetValue().AsText() + "]";
        return r;
    }

    static std::string Codigo(const std::string& tabla, std::string valor) { return ElCodigo(tabla, valor); }
};

TEST_P(Codigos, CodigosPorBandas) {
    std::vector<std::string> llenas;
    for (char d = '1'; d <= '9'; ++d) llenas.push_back(std::string(1, d) + "999");
    const struct {
        const char* tabla;
        const char* columna;
        std::vector<std::string> codigos;
        const char* nuevo;
    } casos[] = {
        {"V_TA_TipoArticulo", "IDTIPO", {}, "1000"},
        {"V_TA_TipoArticulo", "IDTIPO", {"1000", "1005"}, "1006"},
        {"V_TA_RUBROS", "IDRUBRO", {"1500", "1999"}, "2000"},
        {"V_TA_RUBROS", "IDRUBRO", {"1999", "2000", "2001"}, "2002"},
        {"V_TA_RUBROS", "IDRUBRO", {"1999", "2999", "3004"}, "3005"},
        {"V_TA_TipoArticulo", "IDTIPO", llenas, "A001"},
        {"V_TA_UNIDAD", "IDUNIDAD", {"1999", "2999", "3999", "4999", "5999", "6999", "7999", "8999", "9999", "A999"},
         "B001"},
        {"V_TA_UNIDAD", "IDUNIDAD", {"UN", "KG", "1999", "2999", "3999", "4999", "5999", "6999", "7999", "8999",
                                      "9999", "A5"},
         "A006"},
        // Right-aligned numeric codes go on in the blank band.
        {"V_TA_RUBROS", "IDRUBRO", {"   3", "  12", "1000"}, " 013"},
        {"V_TA_UNIDAD", "IDUNIDAD", {" 998"}, " 999"},
        {"V_TA_UNIDAD", "IDUNIDAD", {" 999"}, "1000"},
        // Codes that begin with 0 belong to no band.
        {"V_TA_TipoArticulo", "IDTIPO", {"0001", "0002", "0050"}, "1000"},
        // Letters only after every digit band is full.
        {"V_TA_TipoArticulo", "IDTIPO", {"A001", "UN"}, "1000"},
    };
    for (const auto& c : casos) {
        Ejecuta(std::string("DELETE FROM ") + c.tabla);
        Filas(c.tabla, c.columna, c.codigos);
        std::string descripcion = "NUEVA";
        const std::string antes = Tabla(c.tabla, c.columna);
        EXPECT_EQ(ElCodigo(c.tabla, descripcion), c.nuevo) << c.tabla << " " << antes;
        EXPECT_EQ(Contar(c.tabla, std::string(c.columna) + " = " + Lit(c.nuevo) + " AND DESCRIPCION = 'NUEVA'"), 1)
            << antes;
    }
    // One after the other in an empty table.
    Ejecuta("DELETE FROM V_TA_TipoArticulo");
    EXPECT_EQ(Codigo("V_TA_TipoArticulo", "AMANDA"), "1000");
    EXPECT_EQ(Codigo("v_ta_tipoarticulo", "TARAGUI"), "1001");
    EXPECT_EQ(Tabla("V_TA_TipoArticulo", "IDTIPO"), "1000|AMANDA;1001|TARAGUI");
}

TEST_P(Codigos, BandasLlenasNoDanCodigo) {
    std::vector<std::string> todas;
    for (char d = '1'; d <= '9'; ++d) todas.push_back(std::string(1, d) + "999");
    for (char l = 'A'; l <= 'Z'; ++l) todas.push_back(std::string(1, l) + "999");
    Filas("V_TA_RUBROS", "IDRUBRO", todas);
    const long antes = Contar("V_TA_RUBROS");
    EXPECT_EQ(Codigo("v_ta_rubros", "OTRO RUBRO"), "");
    EXPECT_EQ(Contar("V_TA_RUBROS"), antes);
}

TEST_P(Codigos, DescripcionExistenteYLimpieza) {
    Ejecuta("INSERT INTO V_TA_TipoArticulo (IDTIPO, DESCRIPCION) VALUES ('  7', 'LA SERENISIMA')");
    Ejecuta("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('KG', 'KILOGRAMO')");
    // By its trimmed description, in any letter case; the code as stored.
    EXPECT_EQ(Codigo("V_TA_TipoArticulo", "  La Serenisima  "), "  7 ");
    EXPECT_EQ(Codigo("v_ta_unidad", "KILOGRAMO "), "KG  ");
    EXPECT_EQ(Contar("V_TA_TipoArticulo"), 1);
    EXPECT_EQ(Contar("V_TA_UNIDAD"), 1);

    // Apostrophes, double quotes and commas go before the lookup and the insert.
    // ("  7" is in the blank band: types are not padded.)
    std::string valor = "D'Angelo, \"Hnos\"";
    EXPECT_EQ(ElCodigo("V_TA_TipoArticulo", valor), " 008");
    EXPECT_EQ(valor, "DAngelo Hnos");
    std::string otra = "DAngelo Hnos";
    EXPECT_EQ(ElCodigo("V_TA_TipoArticulo", otra), " 008");
    // Not trimmed when stored.
    EXPECT_EQ(Codigo("V_TA_RUBROS", " ALMACEN"), "1000");
    EXPECT_EQ(Tabla("V_TA_RUBROS", "IDRUBRO"), "1000| ALMACEN");
    EXPECT_EQ(Tabla("V_TA_TipoArticulo", "IDTIPO"), "  7 |LA SERENISIMA; 008|DAngelo Hnos");

    // A kind that is not one of the table's gives "" and writes nothing.
    for (const char* t : {"V_TA_CATEGORIAS", "", "v_ta_rubros;DROP TABLE V_TA_RUBROS", "Quendaril"}) {
        std::string v = "X,Y";
        EXPECT_EQ(ElCodigo(t, v), "") << t;
        EXPECT_EQ(v, "XY");
    }
    EXPECT_EQ(Contar("V_TA_RUBROS"), 1);
}

TEST_P(Codigos, FamiliasPorNiveles) {
    const std::string y = "\xC3\xBF";  // the character 255
    // An empty first level: the second has no parent.
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", y + "SUELTOS"), "0001");
    Ejecuta("DELETE FROM V_TA_FAMILIAS");
    std::string valor = "ALMACEN" + y + "YERBAS";
    EXPECT_EQ(ElCodigo("v_ta_familias", valor), "0101");
    EXPECT_EQ(valor, "YERBAS");
    EXPECT_EQ(Tabla("V_TA_FAMILIAS", "IDFAMILIA"), "01|ALMACEN;0101|YERBAS");
    // An existing parent; the same description on another level is another family.
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", " almacen " + y + " Infusiones "), "0102");
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", "ALMACEN" + y + "YERBAS"), "0101");
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", "LIMPIEZA"), "02");
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", "YERBAS"), "03");
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", "LIMPIEZA" + y + "LAVANDINA" + y + "CLORO"), "020101");
    EXPECT_EQ(Tabla("V_TA_FAMILIAS", "IDFAMILIA"),
              "01|ALMACEN;0101|YERBAS;0102|Infusiones;02|LIMPIEZA;0201|LAVANDINA;020101|CLORO;03|YERBAS");

    // A level whose codes reach 99 gives "" and adds nothing below it.
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('0199', 'ULTIMA')");
    const long antes = Contar("V_TA_FAMILIAS");
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", "ALMACEN" + y + "NUEVA" + y + "HOJA"), "");
    EXPECT_EQ(Contar("V_TA_FAMILIAS"), antes);
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('99', 'TOPE')");
    EXPECT_EQ(Codigo("V_TA_FAMILIAS", "OTRA"), "");
    EXPECT_EQ(Contar("V_TA_FAMILIAS"), antes + 1);
}

TEST_P(Codigos, ColoresYTalles) {
    const std::string uno = std::string(24, ' ') + "1";
    EXPECT_EQ(Codigo("Color", " Rojo "), uno);
    EXPECT_EQ(Codigo("COLOR", "Azul"), std::string(24, ' ') + "2");
    EXPECT_EQ(Codigo("color", "ROJO"), uno);
    EXPECT_EQ(Codigo("Color", "   "), "");
    EXPECT_EQ(Codigo("Talle", "XL"), uno);
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION) VALUES ('DATOS', 'TALLE_ART_40', '40', " +
            Lit(K("12")) + ")");
    EXPECT_EQ(Codigo("talle", "42"), std::string(23, ' ') + "13");
    EXPECT_EQ(Codigo("Talle", "40"), K("12"));
    EXPECT_EQ(Catalogo(), "COLOR_ART_Azul|Azul|[" + std::string(24, ' ') + "2];COLOR_ART_Rojo|Rojo|[" + uno +
                              "];TALLE_ART_40|40|[" + K("12") + "];TALLE_ART_42|42|[" + std::string(23, ' ') +
                              "13];TALLE_ART_XL|XL|[" + uno + "]");
}

TEST_P(Codigos, PalabrasDeSexo) {
    const struct {
        const char* palabra;
        const char* letra;
    } casos[] = {
        {"masculino", "M"}, {"MAN", "M"},     {"men", "M"},       {"m", "M"},         {"Female", "F"},
        {"femenino", "F"},  {"f", "F"},       {"derecha", "D"},   {"DERECHO", "D"},   {"izquierda", "I"},
        {"i", "I"},         {"XL", "U"},      {"M ", "U"},        {"", "U"},          {"'M'", "M"},
    };
    for (const auto& c : casos) EXPECT_EQ(Codigo("Sexo", c.palabra), c.letra) << "[" << c.palabra << "]";
}

TEST_P(Codigos, InsercionRechazada) {
    auto& db = database::gDBPrincipal();
    // Refused by the database inside the caller's transaction: the statements
    // before it are the lookup and two band maximums.
    op_.AnswerMsgBox(ui::vbOK).Style(ui::vbOKOnly).Title("");
    db.IniciaTransaccion();
    ado::sqlite_faults::FailStatement(db_.path(), 3, 2627);
    EXPECT_EQ(Codigo("V_TA_TipoArticulo", "RECHAZADA"), "");
    EXPECT_FALSE(ado::sqlite_faults::StatementFaultPending(db_.path()));
    db.DeshaceTransaccion();
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_NE(op_.Asked()[0].text, "");
    EXPECT_EQ(Contar("V_TA_TipoArticulo"), 0);

    // The caller may take the error and show it itself.
    db.IniciaTransaccion();
    ado::sqlite_faults::FailStatement(db_.path(), 3, 2627);
    std::string valor = "RECHAZADA", error;
    EXPECT_EQ(ElCodigo("V_TA_TipoArticulo", valor, &error), "");
    db.DeshaceTransaccion();
    EXPECT_EQ(error, op_.Asked()[0].text);
    EXPECT_EQ(op_.Asked().size(), 1u);

    // A description longer than its column: the truncation counts as refused
    // (its entry dropped by the data-access class on the embedded back end).
    const std::string truncado =
        GetParam() ? "CHECK constraint failed: len_" : "String or binary data would be truncated.";
    op_.AnswerMsgBox(ui::vbOK).TextContains(truncado);
    EXPECT_EQ(Codigo("V_TA_RUBROS", std::string(60, 'R')), "");
    EXPECT_EQ(Contar("V_TA_RUBROS"), 0);
    op_.AnswerMsgBox(ui::vbOK).TextContains(truncado);
    EXPECT_EQ(Codigo("Talle", std::string(55, 'T')), "");
    EXPECT_EQ(Catalogo(), "");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, Codigos, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Odbc" : "Embebido"; });

}  // namespace
