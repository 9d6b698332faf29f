/*
 * Pins the exact results of the text helpers on UTF-8 strings: trimming, folding, comparing,
 * searching, hashing, replacing and splitting. The tests share no state; the larger ones walk a
 * table of inputs with their expected results and label a failure with the input. Two notions of
 * letter case meet here: the folds also change accented letters, while the hashed keys treat only
 * ASCII letters as equal across case.
 */
#include "platform/util/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

namespace text = platform::text;

TEST(Text, TrimTakesOnlyBlanksTrimSpaceAlsoTabsAndLineEnds) {
    struct Caso {
        std::string entrada, trim, ltrim, rtrim, trimSpace, trimSpaceRight;
    };
    // The last row tells the two families apart: Trim takes the outer spaces and stops at the tab
    // and the line feed, leaving "\t x \n", while TrimSpace goes on through them to "x".
    const Caso casos[] = {
        {"", "", "", "", "", ""},
        {"   ", "", "", "", "", ""},
        {"  a b  ", "a b", "a b  ", "  a b", "a b", "  a b"},
        {"\ta\r\n", "\ta\r\n", "\ta\r\n", "\ta\r\n", "a", "\ta"},
        {" \t x \n ", "\t x \n", "\t x \n ", " \t x \n", "x", " \t x"},
    };
    for (const Caso& c : casos) {
        // The brackets make leading and trailing blanks of the input visible in the failure
        // message.
        SCOPED_TRACE("[" + c.entrada + "]");
        EXPECT_EQ(text::Trim(c.entrada), c.trim);
        EXPECT_EQ(text::LTrim(c.entrada), c.ltrim);
        EXPECT_EQ(text::RTrim(c.entrada), c.rtrim);
        EXPECT_EQ(text::TrimSpace(c.entrada), c.trimSpace);
        EXPECT_EQ(text::TrimSpaceRight(c.entrada), c.trimSpaceRight);
    }
}

TEST(Text, CaseFoldsAsciiAndTheAccentedLettersOfUtf8) {
    EXPECT_EQ(text::UCase("abc-xyz 09_"), "ABC-XYZ 09_");
    EXPECT_EQ(text::LCase("ABC-XYZ 09_"), "abc-xyz 09_");
    EXPECT_EQ(text::UCase("ñandú"), "ÑANDÚ");
    EXPECT_EQ(text::LCase("AÑO ÉPOCA"), "año época");
    // Bytes that are not UTF-8 come through unharmed by the ASCII letters' fold.
    EXPECT_EQ(text::UCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

// Names shown as captions and amounts in words: a word that begins with an
// accented letter gets it capital and the next one small (a byte-wise fold
// left "ÑANDÚ" as "ÑAndú" and "ágil" as "áGil").
TEST(Text, PCaseCapitalisesEachWordsFirstLetter) {
    // A tab or line feed starts a new word just as a space does, but a parenthesis or a digit does
    // not: "(doscientos)" and "3x" stay small. Runs of blanks keep their length.
    const std::pair<const char*, const char*> casos[] = {
        {"CODIGO ARTICULO", "Codigo Articulo"}, {"aumento   global", "Aumento   Global"},
        {"ÑANDÚ ÁGIL", "Ñandú Ágil"},           {"ágil\tépoca\nárbol", "Ágil\tÉpoca\nÁrbol"},
        {"mil (doscientos) 3x", "Mil (doscientos) 3x"}, {"", ""}};
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(text::PCase(entrada), esperado) << entrada;
}

TEST(Text, ComparisonsIgnoreLetterCase) {
    EXPECT_TRUE(text::IEquals("Quendaril", "QUENDARIL"));
    EXPECT_FALSE(text::IEquals("Quendaril", "Quendaril "));
    EXPECT_TRUE(text::IEquals("", ""));
    EXPECT_TRUE(text::IEqualsAny("fcc", {"FC", "FCC"}));
    EXPECT_FALSE(text::IEqualsAny(" FCC", {"FC", "FCC"}));
    EXPECT_FALSE(text::IEqualsAny("FC", {}));

    EXPECT_EQ(text::IFind("select * FROM Tabla", "from"), 9u);
    // The third argument is where the search starts, yet the result still counts from the start of
    // the text: 3, not 2.
    EXPECT_EQ(text::IFind("abcABC", "abc", 1), 3u);
    EXPECT_EQ(text::IFind("abc", "abcd"), std::string_view::npos);
    // An empty needle is found at the starting position while that lies within the text; from 4 in
    // a text of three characters nothing is found.
    EXPECT_EQ(text::IFind("abc", "", 2), 2u);
    EXPECT_EQ(text::IFind("abc", "", 4), std::string_view::npos);
    EXPECT_TRUE(text::IContains("BEGIN TRANSACTION", "trans"));
    EXPECT_FALSE(text::IContains("COMMIT", "trans"));

    EXPECT_TRUE(text::IStartsWith("HTTPS://x", "https://"));
    EXPECT_FALSE(text::IStartsWith("ht", "http"));
    EXPECT_TRUE(text::IEndsWith("foto.JPG", ".jpg"));
    EXPECT_FALSE(text::IEndsWith("g", ".jpg"));
}

// A hashed container keyed as IEquals compares: keys that differ only in the
// case of ASCII letters are one key; accented letters and blanks still count.
TEST(Text, HashedKeysIgnoreLetterCaseAsIEqualsDoes) {
    std::unordered_map<std::string, int, text::HashSinCaso, text::IgualSinCaso> m;
    EXPECT_TRUE(m.try_emplace("IdArticulo", 0).second);
    EXPECT_FALSE(m.try_emplace("IDARTICULO", 1).second);  // the first one stays
    m.try_emplace("Año", 2);
    struct Caso {
        const char* clave;
        int esperado;  // -1: not found
    };
    for (const Caso& c : {Caso{"idarticulo", 0}, Caso{"IdArticulo", 0}, Caso{"IDARTICULO ", -1}, Caso{"", -1},
                          Caso{"AÑO", -1}, Caso{"año", 2}, Caso{"aÑo", -1}}) {
        SCOPED_TRACE(c.clave);
        // Looking up with a string_view compiles only because both functors accept it directly, so
        // no std::string is built for the search.
        const auto f = m.find(std::string_view(c.clave));
        EXPECT_EQ(f == m.end() ? -1 : f->second, c.esperado);
    }
    // Keys that compare equal must hash alike or find would look in the wrong bucket. The samples
    // are plain ASCII because UCase also folds accented letters, which these keys keep apart.
    for (const char* a : {"Utl_P3", "precio1", "x", ""})
        EXPECT_EQ(text::HashSinCaso{}(a), text::HashSinCaso{}(text::UCase(a))) << a;
}

TEST(Text, IReplaceReplacesEveryOccurrenceWithoutOverlap) {
    EXPECT_EQ(text::IReplace("@Admin_T, @ADMIN_U", "@admin_", ""), "T, U");
    // Matches are taken at 0 and 2; the one at 1 overlaps the first and does not count.
    EXPECT_EQ(text::IReplace("aaaa", "AA", "b"), "bb");
    EXPECT_EQ(text::IReplace("abc", "", "x"), "abc");
    // The inserted text is not searched again, or this replacement would never end.
    EXPECT_EQ(text::IReplace("x", "x", "xx"), "xx");
}

TEST(Text, PartesKeepsEveryPieceBetweenSeparators) {
    using V = std::vector<std::string>;
    // Each character of separadores splits on its own, and n separators found give n + 1 pieces,
    // so ",a," gives three and an empty text gives one empty piece.
    const struct {
        const char* texto;
        const char* separadores;
        V esperado;
    } casos[] = {
        {"", ",", V{""}},
        {"a", ",", V{"a"}},
        {"a,,b", ",", V{"a", "", "b"}},
        {",a,", ",", V{"", "a", ""}},
        {" a , b ", ",", V{" a ", " b "}},
        {"a|b,c", "|,", V{"a", "b", "c"}},
        {"a|b,c", "|", V{"a", "b,c"}},
    };
    for (const auto& c : casos) EXPECT_EQ(text::Partes(c.texto, c.separadores), c.esperado) << c.texto;
}
