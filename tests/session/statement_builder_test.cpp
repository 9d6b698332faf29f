// The statement builder: pairs of column and literal, INSERT and UPDATE text,
// the statement list, the condition over a list of values, the search in a
// list and the Oracle adaptation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/vb/error.h"
#include "session/statement_builder.h"
#include "database/db_dll_lookups.h"

using namespace session;

namespace {

// The pair list and the main connection are global. Both are reset before and after each test,
// because an empty pair list and a list with one blank element behave differently.
class StatementBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        database::LiberaInstancias();
        gParesCampoValor().clear();
    }
    void TearDown() override {
        gParesCampoValor().clear();
        database::LiberaInstancias();
    }
};

// Returns the number of the vb::Error raised, or 0 when the call succeeds. Other exceptions pass
// through and fail the test. In Visual Basic's numbering 9 is a subscript out of range and 5 an
// invalid call or argument.
long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST_F(StatementBuilderTest, InsertAndUpdateTextAndTheStatementListLayout) {
    // The list starts with one empty element. Each build adds the statement and another empty
    // element, so the statements stand at positions 1, 3, 5 and so on.
    std::vector<std::string> sentencias(1);
    std::string sinCondicion;
    // The last argument true starts a new pair list, and false adds to the current one. The first
    // pair of a statement therefore has to pass true.
    AgregaCampoValor("A", "x", kTexto, true);
    AgregaCampoValor("B", "12.5", kImporte, false);
    ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T", false, sinCondicion, false);

    std::string condicion = "A = 'x'";
    AgregaCampoValor("A", "x", kTexto, true);
    AgregaCampoValor("B", "12,5", kImporte, false);
    // The fourth argument chooses UPDATE over INSERT, and the last one keeps the pairs for another
    // statement. The amount 12,5 is written with a point, since a comma would split the value in
    // SQL.
    ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T", true, condicion, false);

    EXPECT_THAT(sentencias, testing::ElementsAre("", "INSERT INTO T (A,B) VALUES ('x',12.5)", "",
                                                 "UPDATE T SET A = 'x',B = 12.5  WHERE A = 'x'", ""));
    // The condition goes in and comes out: the caller's text now carries the word WHERE.
    EXPECT_EQ(condicion, " WHERE A = 'x'");
    // The pairs are consumed: one empty element is left.
    ASSERT_EQ(gParesCampoValor().size(), 1u);
    EXPECT_EQ(gParesCampoValor()[0].Campo, "");
    EXPECT_EQ(gParesCampoValor()[0].Valor, "");
}

TEST_F(StatementBuilderTest, UpdateConditionsWithAndWithoutTheWordWhere) {
    // The word is added only when the condition does not already begin with it, in any letter case
    // and after any blank. The SET part ends in a blank, so an added " WHERE " leaves two blanks
    // in the text. An empty condition also gets the word, which SQL rejects, instead of becoming
    // an update of all rows.
    struct Caso {
        const char* condicion;
        const char* sentencia;
        const char* despues;
    } casos[] = {
        {"A = 1", "UPDATE T SET C = 1  WHERE A = 1", " WHERE A = 1"},
        {"where A = 1", "UPDATE T SET C = 1 where A = 1", "where A = 1"},
        {" WhErE A = 1", "UPDATE T SET C = 1  WhErE A = 1", " WhErE A = 1"},
        {"", "UPDATE T SET C = 1  WHERE ", " WHERE "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicion);
        std::vector<std::string> sentencias(1);
        std::string condicion = c.condicion;
        AgregaCampoValor("C", "1", kLiteral, true);
        ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T", true, condicion, false);
        EXPECT_EQ(sentencias.at(1), c.sentencia);
        EXPECT_EQ(condicion, c.despues);
    }
}

TEST_F(StatementBuilderTest, LiteralsKeepApostrophesAndNullOnlyForTheCallersOwnLiteral) {
    // An apostrophe as type makes quoted text, with inner apostrophes doubled; @ makes a number,
    // and an empty type passes the text on as it is. So null typed as text is stored as the word,
    // while under @ it becomes Null. An empty number becomes 0.
    struct Caso {
        const char* valor;
        const char* tipo;
        const char* literal;
    } casos[] = {
        {"5 o'clock", "'", "'5 o''clock'"},
        {"", "'", "''"},
        {"null", "'", "'null'"},        // typed text that happens to read null
        {"'NULL'", "'", "'''NULL'''"},
        {"Null", "", "Null"},           // the caller's own literal
        {"nUlL", "@", "Null"},
        {"12,5", "@", "12.5"},
        {"", "@", "0"},
        {"getdate()", "", "getdate()"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " / " + c.tipo);
        // A copy, so that the last check can show that the call did not change its argument.
        std::string valor = c.valor;
        AgregaCampoValor("Col", valor, c.tipo, true);
        ASSERT_EQ(gParesCampoValor().size(), 1u);
        EXPECT_EQ(gParesCampoValor()[0].Campo, "Col");
        EXPECT_EQ(gParesCampoValor()[0].Valor, c.literal);
        EXPECT_EQ(valor, c.valor);  // the caller's value is left alone
    }
}

// Follows the list from never started through used, kept and emptied. What it holds after each
// statement decides whether the next pair can be added.
TEST_F(StatementBuilderTest, PairListLifecycle) {
    // Never started: a pair cannot be appended.
    EXPECT_EQ(NumeroDeError([] { AgregaCampoValor("A", "1", kLiteral, false); }), 9);

    // After a statement without keeping the pairs, appending leaves element 0
    // empty, and the next statement is refused for its empty column name.
    std::vector<std::string> sentencias(1);
    std::string cond;
    AgregaCampoValor("A", "1", kLiteral, true);
    ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T", false, cond, false);
    // Appending is allowed here because the statement left one empty element behind. The new pair
    // lands at position 1, after that blank one.
    AgregaCampoValor("B", "2", kLiteral, false);
    ASSERT_EQ(gParesCampoValor().size(), 2u);
    EXPECT_EQ(gParesCampoValor()[0].Campo, "");
    EXPECT_EQ(NumeroDeError([&] { ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T", false, cond, false); }), 5);
    // One starting element plus two from the first statement: the refused build added nothing.
    EXPECT_EQ(sentencias.size(), 3u);  // nothing appended

    // Keeping the pairs builds a second statement from the same list.
    AgregaCampoValor("A", "1", kLiteral, true);
    // Keeping the pairs lets the second build reuse them for table U; that build then consumes
    // them.
    ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T", false, cond, true);
    ArmaSentenciaSQL(gParesCampoValor(), sentencias, "U", false, cond, false);
    EXPECT_EQ(sentencias.at(3), "INSERT INTO T (A) VALUES (1)");
    EXPECT_EQ(sentencias.at(5), "INSERT INTO U (A) VALUES (1)");

    // ArmaValores with Borrar empties the list completely.
    std::string sentencia = " INSERT INTO AUX_MV_CPTE ";
    AgregaCampoValor("A", "x", kTexto, true);
    AgregaCampoValor("B", "Null", kLiteral, false);
    // The names and values are appended to the text given, which must already hold the start of
    // the statement.
    ArmaValores(sentencia, gParesCampoValor(), false);
    EXPECT_EQ(sentencia, " INSERT INTO AUX_MV_CPTE (A,B) VALUES ('x',Null)");
    EXPECT_EQ(gParesCampoValor().size(), 2u);
    // Unlike ArmaSentenciaSQL, this leaves no blank element, so the next pair can only be added by
    // starting a new list.
    ArmaValores(sentencia, gParesCampoValor(), true);
    EXPECT_TRUE(gParesCampoValor().empty());
    EXPECT_EQ(NumeroDeError([] { AgregaCampoValor("A", "1", kLiteral, false); }), 9);
}

TEST_F(StatementBuilderTest, TableAndColumnNamesMustBePlainIdentifiers) {
    // A name has up to three parts joined by points. Blanks are allowed only inside brackets, and
    // a part outside them cannot begin with a digit.
    for (const char* bueno : {"Articulos", "dbo.Articulos", "[Mi Tabla]", "@Admin_TA_USUARIOS", "V_MV_CPTE#",
                              "base.dbo.[Precio Lista]", "P_Talle1"})
        EXPECT_TRUE(database::lookups::EsNombreSQL(bueno)) << bueno;
    for (const char* malo : {"", "Mi Tabla", "T; DROP TABLE X", "T(A)", "1Tabla", "[A]]B]", "A--", "T.", "'x'"})
        EXPECT_FALSE(database::lookups::EsNombreSQL(malo)) << malo;

    std::vector<std::string> sentencias(1);
    std::string cond;
    AgregaCampoValor("A", "1", kLiteral, true);
    EXPECT_EQ(NumeroDeError([&] { ArmaSentenciaSQL(gParesCampoValor(), sentencias, "T; DELETE FROM X", false, cond, false); }), 5);
    // Starting a new list discards whatever the refused statement above left in it.
    AgregaCampoValor("A = 1 --", "1", kLiteral, true);
    std::string inicio = "INSERT INTO T ";
    EXPECT_EQ(NumeroDeError([&] { ArmaValores(inicio, gParesCampoValor(), true); }), 5);
    // A refused name must leave the outputs as they were: no statement is added and the opening
    // text is unchanged.
    EXPECT_EQ(sentencias.size(), 1u);
    EXPECT_EQ(inicio, "INSERT INTO T ");
}

TEST_F(StatementBuilderTest, ConditionOverAListOfValues) {
    // The flag nulos adds a closing test for NULL. The flag omitir skips empty values, but not the
    // first one: {"", "B"} still begins with ''. With no quote character each value must be a bare
    // number, so "2 OR 1=1" spoils the whole condition and not just its own part.
    struct Caso {
        std::vector<std::string> valores;
        bool nulos;
        bool omitir;
        const char* comilla;
        std::string resultado;
    } casos[] = {
        {{"X", "Y"}, false, false, "'", " idarticulo ='X' OR  idarticulo ='Y'"},
        {{"A", "", "B"}, false, true, "'", " idarticulo ='A' OR  idarticulo ='B'"},
        {{"A", " ", "B"}, false, false, "'", " idarticulo ='A' OR  idarticulo =' ' OR  idarticulo ='B'"},
        {{"", "B"}, false, true, "'", " idarticulo ='' OR  idarticulo ='B'"},
        {{"X"}, true, false, "'", " idarticulo ='X' OR  idarticulo  is null "},
        {{"O'Hara"}, false, false, "'", " idarticulo ='O''Hara'"},
        {{"1", "2.5"}, false, false, "", " idarticulo =1 OR  idarticulo =2.5"},
        // What cannot be built matches no row.
        {{}, false, false, "'", kCondicionNoValida},
        {{"1", "2 OR 1=1"}, false, false, "", kCondicionNoValida},
        {{"X"}, false, false, "\"", kCondicionNoValida},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resultado);
        EXPECT_EQ(ArmaCondicionValores(" idarticulo ", "=", c.valores, " OR ", c.comilla, c.nulos, c.omitir),
                  c.resultado);
    }
    // The column, the operator and the joining word are checked as strictly as the values, because
    // they go into the text unquoted.
    EXPECT_EQ(ArmaCondicionValores(" id; DROP TABLE T ", "=", {"X"}, " OR ", "'", false, false), kCondicionNoValida);
    EXPECT_EQ(ArmaCondicionValores(" id ", "= 1 OR 1 =", {"X"}, " OR ", "'", false, false), kCondicionNoValida);
    EXPECT_EQ(ArmaCondicionValores(" id ", "=", {"X"}, " ; ", "'", false, false), kCondicionNoValida);
}

TEST_F(StatementBuilderTest, NameAndNumberChecksAtTheirEdgesAndOverAMegabyte) {
    // The prefix @Admin_ is accepted in any letter case but needs a name behind it, and a letter
    // outside ASCII counts as a letter.
    for (const char* bueno : {"@ADMIN_[x y]", "a.[b c].d", "_a$1@#", "#tmp", "\xC3\xB1u"})
        EXPECT_TRUE(database::lookups::EsNombreSQL(bueno)) << bueno;
    for (const char* malo : {"@Admin_", "@Adminx_T", "@T", "[]", "[a\nb]", "[a", "a.", ".a", "a..b", "[a[b]", "a b",
                             "$a", "a\t"})
        EXPECT_FALSE(database::lookups::EsNombreSQL(malo)) << malo;

    // A bare number: blanks, a sign, digits, optionally "." and digits.
    struct Caso {
        const char* valor;
        bool numero;
    } casos[] = {{" +1.5 ", true}, {"\t-7\n", true}, {"0012", true},  {"1.", false},  {".5", false},
                 {"1e5", false},   {"--1", false},    {"1 2", false},  {"+", false},   {"", false}};
    for (const auto& c : casos)
        EXPECT_EQ(ArmaCondicionValores(" id ", "=", {c.valor}, " OR ", "", false, false) != kCondicionNoValida, c.numero)
            << c.valor;

    // A megabyte is read once: these return at once.
    const std::string mega(1 << 20, '9');
    EXPECT_EQ(ArmaCondicionValores(" id ", "=", {mega}, " OR ", "", false, false), " id =" + mega);
    EXPECT_EQ(ArmaCondicionValores(" id ", "=", {mega + "x"}, " OR ", "", false, false), kCondicionNoValida);
    EXPECT_TRUE(database::lookups::EsNombreSQL("[" + std::string(1 << 20, 'x') + "]"));
    // Brackets around nothing but blanks do not make a name, however long.
    EXPECT_FALSE(database::lookups::EsNombreSQL("[" + std::string(1 << 20, ' ') + "]"));
    std::string partes;
    while (partes.size() < (1u << 20)) partes += "a.";
    // This text ends in a point; the next line adds a letter, so that only the number of parts is
    // left to refuse.
    EXPECT_FALSE(database::lookups::EsNombreSQL(partes));
    EXPECT_FALSE(database::lookups::EsNombreSQL(partes + "b"));  // more than three parts
    EXPECT_FALSE(database::lookups::EsNombreSQL(std::string(1 << 20, '[')));
}

TEST_F(StatementBuilderTest, SearchInAList) {
    // Letter case is ignored, so abc finds ABC at position 1. Starting from 2 skips that one and
    // finds position 3.
    const std::vector<std::string> lista = {"uno", "ABC", "dos", "abc"};
    EXPECT_EQ(BuscaEnArreglo(lista, "abc", 0), 1);
    EXPECT_EQ(BuscaEnArreglo(lista, "abc", 2), 3);
    EXPECT_EQ(BuscaEnArreglo(lista, "tres", 0), -1);
    // Starting at or past the end finds nothing, whereas a negative start raises an error.
    EXPECT_EQ(BuscaEnArreglo(lista, "uno", 4), -1);
    EXPECT_EQ(BuscaEnArreglo(lista, "uno", 40), -1);
    EXPECT_EQ(NumeroDeError([&] { BuscaEnArreglo(lista, "uno", -1); }), 9);
}

TEST_F(StatementBuilderTest, OracleAdaptation) {
    auto& db = database::gDBPrincipal();
    // The provider named in the connection string decides whether a text is adapted. Nothing is
    // opened here, so no server is needed.
    db.gConnString = "Provider=SQLOLEDB;Server=srv;Database=base";
    EXPECT_EQ(AdaptaSentenciaOracle("len"), "len");
    EXPECT_EQ(AdaptaSentenciaOracle("Select TOP 1 * from T"), "Select TOP 1 * from T");

    db.gConnString = "Provider=OraOLEDB.Oracle;Data Source=orcl;User Id=x";
    // The function name on its own is translated in any letter case, and names without a
    // translation pass unchanged.
    EXPECT_EQ(AdaptaSentenciaOracle("len"), "LENGTH");
    EXPECT_EQ(AdaptaSentenciaOracle("Len"), "LENGTH");
    EXPECT_EQ(AdaptaSentenciaOracle("substring"), "substring");
    // Oracle has no TOP, so the clause is cut out and its count moves to a ROWNUM condition at the
    // end of the text.
    EXPECT_EQ(AdaptaSentenciaOracle("Select TOP 1 * from Control_Acceso  with(nolock) "),
              "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 ");
    EXPECT_EQ(AdaptaSentenciaOracle("select a from t"), "select a from t");
    // A TOP that is not rewritten raises an error instead of returning a statement Oracle cannot
    // run.
    EXPECT_EQ(NumeroDeError([] { AdaptaSentenciaOracle("select top 5 a from t"); }), 5);
}
