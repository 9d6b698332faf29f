// What a variant's row says without the window: the yes text, the sex key of
// a code, the size and colour from the defaults or the code, the variant
// condition (a parent's "_", "%" and "[" taken literally, procedence by the
// padded code), and the removal of a deleted article's variants through it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "database/db_dll.h"
#include "items/variants/variant_condition.h"
#include "items/variants/variant_generation.h"
#include "items/variants/variant_records.h"
#include "items/variants/variant_removal.h"
#include "variants_fixture.h"

namespace {

using namespace items::variantes;
using testing::ElementsAre;

// The whole text is compared after trimming and without regard to case: " s " gives SI, while
// "SIN", which merely begins with a yes text, gives NO.
TEST(TextoSiNo, OnlyTheYesTextsGiveSi) {
    const std::pair<const char*, const char*> casos[] = {
        {"1", "SI"},  {"SI", "SI"}, {" s ", "SI"}, {"true", "SI"}, {"verdadero", "SI"}, {"Si", "SI"},
        {"-1", "NO"}, {"N", "NO"},  {"", "NO"},    {"0", "NO"},    {"SIN", "NO"},       {"falso", "NO"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(textoSiNo(texto), esperado) << "[" << texto << "]";
}

// Keys are tried in a fixed order and a later match replaces an earlier one, so position in the
// code does not matter: both P|H|U|1 and P|U|H|1 give U. A key counts only between bars, which is
// why PHM gives nothing.
TEST(SexoDeCodigo, TheLastKeyFoundInItsOrderWins) {
    const std::pair<const char*, const char*> casos[] = {
        {"CAMISA|M|3|12", "M"}, {"camisa|h|3|12", "H"}, {"P|H|U|1", "U"}, {"P|U|H|1", "U"},
        {"P|O|J|1", "O"},       {"P|X|3|1", ""},        {"PHM", ""},      {"P|D|1|1", "D"},
    };
    for (const auto& [codigo, sexo] : casos) EXPECT_EQ(SexoDeCodigo(codigo), sexo) << codigo;
}

TEST(DescripcionVariante, UnisexLeavesTheKeyOut) {
    EXPECT_EQ(DescripcionVariante(" REMERA LISA ", "H", "M", "ROJO"), "REMERA LISA H M ROJO");
    EXPECT_EQ(DescripcionVariante("REMERA LISA", "u", "M", "ROJO"), "REMERA LISA M ROJO");
    // Catalogue codes arrive padded, here "3" behind 24 blanks, and are trimmed before joining. An
    // empty size still keeps its place between the bars, so the code stays in four parts.
    EXPECT_EQ(CodigoVariante(" REM01 ", "H", std::string(24, ' ') + "3", " 12"), "REM01|H|3|12");
    EXPECT_EQ(CodigoVariante("REM01", "H", "", "12"), "REM01|H||12");
    // Counts characters, not bytes: the Ñ takes two bytes in UTF-8, so a byte count would give 6.
    EXPECT_EQ(Caracteres("ÑANDU"), 5u);
}

class Registros : public variantstest::ConCatalogos {
protected:
    // The values the record readers give for one stored article.
    std::string Lee(const std::string& codigo) {
        ado::Recordset rs;
        database::gDBPrincipal().AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " + Lit(codigo), rs);
        // The order is sex, size, colour, procedence, web and suspended text, with "|susp" added
        // when Suspendido is true. A procedence may contain a bar itself, so REM01|H in an
        // expected string is one value.
        const std::string r = sexoRegistro(rs) + "|" + talleRegistro(rs) + "|" + colorRegistro(rs) + "|" +
                              procedenciaRegistro(rs) + "|" + mostrarWebRegistro(rs) + "|" + TextoSuspendido(rs) +
                              (Suspendido(rs) ? "|susp" : "");
        database::gDBPrincipal().CierraRecordset(rs);
        return r;
    }
    // The trimmed codes the condition selects, sorted.
    std::vector<std::string> Selecciona(const std::string& condicion) {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT IDARTICULO FROM Quendaril WHERE " + condicion, directa_);
        for (; !rs.Eof(); rs.MoveNext()) r.push_back(platform::text::Trim(rs("IDARTICULO").GetValue().AsText()));
        // Sorted here by byte value, so the expected lists don't depend on the database's
        // collation: AXB comes before A_B.
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(Registros, DefaultsFirstThenTheCode) {
    CatalogosDemo();
    Variante({"REM01|H|2|1", "H", "M", "BLANCO", false, "SI"});
    Variante({"REM01|M|2|3"});                                    // blank defaults: from the code
    Variante({"REM01|M|9|9"});                                    // codes not in the catalogue
    Variante({"REM01|J|3|4", "  ", " ", "", true, "verdadero"});  // blanks count as none
    Variante({"REM01", "", "", "", false, "0"});
    Ejecuta("UPDATE Quendaril SET Procedencia = ' REM01|H ' WHERE IDARTICULO = 'REM01|H|2|1'");
    Ejecuta("UPDATE Quendaril SET Suspendido = NULL WHERE IDARTICULO = 'REM01'");
    EXPECT_EQ(Lee("REM01|H|2|1"), "H|M|BLANCO|REM01|H|SI|0");
    // Size code 2 is M and colour code 3 is ROJO in the catalogue, so both names come from the
    // code. With 9 and 9 below, only the sex can be read.
    EXPECT_EQ(Lee("REM01|M|2|3"), "M|M|ROJO||NO|0");
    EXPECT_EQ(Lee("REM01|M|9|9"), "M||||NO|0");
    EXPECT_EQ(Lee("REM01|J|3|4"), "J|L|AZUL||SI|1|susp");
    // Without bars the code yields no sex, size or colour, and a NULL Suspendido reads as empty
    // text instead of 0.
    EXPECT_EQ(Lee("REM01"), "||||NO|");
}

// A blank size or sex is dropped along with its bar, unlike in CodigoVariante, where an empty part
// keeps its place.
TEST_F(Registros, ProcedenceText) {
    EXPECT_EQ(ProcedenciaDe(" CAMISA ", "M", "40"), "CAMISA|M|40");
    EXPECT_EQ(ProcedenciaDe("CAMISA", "M", " "), "CAMISA|M");
    EXPECT_EQ(ProcedenciaDe("CAMISA", "", "40"), "CAMISA|40");
    EXPECT_EQ(ProcedenciaDe("CAMISA", "", ""), "CAMISA");
}

TEST_F(Registros, TheParentsWildcardsAreLiteral) {
    // Each parent has a neighbour that an unescaped pattern would also select: AXB for "_", AZZB
    // for "%", AB for "[B]". The bare A_B and O'HARAS check that the bar after the parent is part
    // of the match.
    for (const char* c : {"A_B|H|1|1", "AXB|H|1|1", "A%B|H|1|1", "AZZB|H|1|1", "A[B]|H|1|1", "AB|H|1|1", "A_B",
                          "O'HARA|H|1|1", "O'HARAS|H|1|1"})
        Variante({c});
    EXPECT_EQ(condicionVariantes(" A_B ", false), "IDARTICULO LIKE 'A[_]B|%'");
    EXPECT_THAT(Selecciona(condicionVariantes("A_B", false)), ElementsAre("A_B|H|1|1"));
    EXPECT_THAT(Selecciona(condicionVariantes("A%B", false)), ElementsAre("A%B|H|1|1"));
    EXPECT_THAT(Selecciona(condicionVariantes("A[B]", false)), ElementsAre("A[B]|H|1|1"));
    EXPECT_THAT(Selecciona(condicionVariantes("O'HARA", false)), ElementsAre("O'HARA|H|1|1"));
    // Procedence: the padded parent code, quoted.
    EXPECT_EQ(condicionVariantes(" CAMISA ", true), "PROCEDENCIA = 'CAMISA" + std::string(19, ' ') + "'");
    EXPECT_EQ(condicionVariantes("12", true), "PROCEDENCIA = '" + K("12") + "'");
    // The width is counted before the quote is doubled: O'HARA has 6 characters and gets 19
    // blanks, 25 in all.
    EXPECT_EQ(condicionVariantes("O'HARA", true), "PROCEDENCIA = 'O''HARA" + std::string(19, ' ') + "'");
}

TEST_F(Registros, RemovingADeletedArticlesVariantsLeavesOtherParentsAlone) {
    for (const char* c : {"A_B|H|1|1", "AXB|H|1|1", "A_B|M|2|1"}) Variante({c, "", "M"});
    Variante({"A_B|H|9|9"});  // no default size: not one of the removed variants
    ASSERT_TRUE(BorraVariantesArticulo("A_B"));
    // AXB|H|1|1 has a default size as well, so only the literal underscore in the condition saves
    // it.
    EXPECT_THAT(Selecciona("1=1"), ElementsAre("AXB|H|1|1", "A_B|H|9|9"));
}

TEST_F(Registros, SuspensionWatchesOnePartOfFourPartCodes) {
    Variante({"P|H|1|1"});
    Variante({"P|H|2|1"});
    Variante({"P|M|1|2"});
    Variante({"P|H|1|2", "", "", "", true});  // already suspended
    Variante({"P|X|H|1|1"});                  // five parts
    Variante({"P|h|3|3"});
    Ejecuta("UPDATE Quendaril SET Suspendido = NULL WHERE IDARTICULO = 'P|H|2|1'");
    std::vector<std::string> vistos;
    // Only P|H|1|1 and P|h|3|3 are counted. P|H|1|2 was suspended already, P|H|2|1 has a NULL flag
    // and is left as it is, and the H in P|X|H|1|1 is not the second of four parts.
    EXPECT_EQ(SuspendeVariantes(condicionVariantes("P", false), ParteVariante::Sexo, "H",
                                [&](const std::string& c) { vistos.push_back(platform::text::Trim(c)); }),
              2);
    EXPECT_THAT(Suspendidos(), ElementsAre("P|H|1|1", "P|H|1|2", "P|h|3|3"));
    // The callback hears of all six selected variants, including those that are not changed.
    EXPECT_EQ(vistos.size(), 6u);
    EXPECT_EQ(SuspendeVariantes(condicionVariantes("P", false), ParteVariante::Color, " 2 "), 1);
    // Size 1 matches P|H|1|1, P|H|1|2 and P|M|1|2, all suspended by now, so the count is 0. The
    // two calls before this one must run first.
    EXPECT_EQ(SuspendeVariantes(condicionVariantes("P", false), ParteVariante::Talle, "1"), 0);
    EXPECT_THAT(Suspendidos(), ElementsAre("P|H|1|1", "P|H|1|2", "P|h|3|3", "P|M|1|2"));
}

}  // namespace
