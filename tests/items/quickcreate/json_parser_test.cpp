// The lenient JSON reader: the tree it builds and the error lines it writes,
// case by case; nesting past its limit; numbers read the same in any locale.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "items/quickcreate/json/json_parser.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"

namespace {

using namespace items::quickcreate;

// The tree in one line: {key:value,...}, [a,b], "text", numbers as written
// by Decimal, true/false, null, and ~ for no value.
std::string Forma(const JsonValue& v) {
    switch (v.tipo()) {
        case JsonValue::Tipo::Nada: return "~";
        case JsonValue::Tipo::Nulo: return "null";
        case JsonValue::Tipo::Booleano: return v.Booleano() ? "true" : "false";
        case JsonValue::Tipo::Numero: return v.Numero().ToString();
        case JsonValue::Tipo::Texto: return "\"" + Utf8(v.Texto()) + "\"";
        case JsonValue::Tipo::Diccionario: {
            std::string r = "{";
            for (const auto& [k, x] : v.Diccionario().Miembros()) r += (r.size() > 1 ? "," : "") + Utf8(k) + ":" + Forma(x);
            return r + "}";
        }
        case JsonValue::Tipo::Coleccion: {
            std::string r = "[";
            for (const JsonValue& x : v.Coleccion().Elementos()) r += (r.size() > 1 ? "," : "") + Forma(x);
            return r + "]";
        }
    }
    return "?";
}

struct Caso {
    const char* texto;
    const char* arbol;    // Forma of the result; "" for none
    const char* errores;  // the whole error text
};

void Comprueba(const Caso& c) {
    const JsonValue v = ParseJson(std::string_view(c.texto));
    EXPECT_EQ(v.EsNada() ? std::string() : Forma(v), c.arbol) << c.texto;
    EXPECT_EQ(GetJsonParserErrors(), c.errores) << c.texto;
}

TEST(ParseJson, Raiz) {
    const Caso casos[] = {
        {"", "", "Invalid JSON"},
        {"   \r\n ", "", "Invalid JSON"},
        {"hola", "", "Invalid JSON"},
        {"\"texto\"", "", "Invalid JSON"},
        {" [1, 2]", "[1,2]", ""},
        {"{}", "{}", ""},
        // What follows the root value is not looked at.
        {"{\"a\":1} basura {", "{a:1}", ""},
        {"[1]]]", "[1]", ""},
        // Parentheses and comments count as blanks.
        {"({\"a\":(1)})", "{a:1}", ""},
        {"// comentario\n{\"a\":1}", "{a:1}", ""},
        {"/* bloque\n de dos lineas */ [true]", "[true]", ""},
        // A line comment runs to the line's end, whatever it holds.
        {"// 1/2 ** x\n[2]", "[2]", ""},
        // A block comment ends at the first "*/", also after a lone "*".
        {"/* a * b */ [3]", "[3]", ""},
        {"/** doc **/[4]", "[4]", ""},
        {"[1, /* dos */ 2 // tres\n, 3]", "[1,2,3]", ""},
        // A block comment that never ends hides the rest.
        {"/* sin fin [1]", "", "Invalid JSON"},
    };
    for (const Caso& c : casos) Comprueba(c);
}

TEST(ParseJson, ObjetosYClaves) {
    const Caso casos[] = {
        {"{'k':'v'}", "{k:\"v\"}", ""},
        {"{k:'v'}", "{k:\"v\"}", ""},
        {"{ \"a b\" : 1 }", "{ab:1}", ""},
        {"{\"a\":1 \"b\":2}", "{a:1,b:2}", ""},
        {"{,\"a\":1 \"b\":2}", "{a:1,b:2}", ""},
        {"{\"Clave\":1,\"clave\":2}", "{Clave:1,clave:2}", ""},
        {"{\"a\":{\"b\":[null,false,{}]}}", "{a:{b:[null,false,{}]}}", ""},
        // A repeated key keeps the first value and ends its object.
        {"{\"a\":1,\"a\":2,\"b\":3}", "{a:1}",
         "This key is already associated with an element of this collection: a\r\n"},
        // A closing key quote without ":" is reported; the member is still read.
        {"{\"a\" 1}", "{a:1}", "Invalid Key at position 6 : a\r\n"},
        // Cut off inside the digits of the last number.
        {"{\"a\":1,\"b\":12", "{a:1,b:~}", "Missing '}': {\"a\":1,\"b\":12\r\n"},
        {"{\"nombre\":\"x\",\"precio\":123", "{nombre:\"x\",precio:~}", "Missing '}': re\":\"x\",\"precio\":123\r\n"},
        // A lone "-" drops its member with one line; the object ends there.
        {"{\"a\":-,\"b\":1}", "{}", "Type mismatch: a\r\n"},
        {"{\"x\":[1,2],\"a\":1.2.3}", "{x:[1,2]}", "Type mismatch: a\r\n"},
        // A failed member ends only its own object.
        {"[{\"a\":--1},{\"b\":2}]", "[{}]", "Type mismatch: a\r\nType mismatch: },{\"b\":2}]\r\n"},
        {"{\"a\":tru}", "{a:false,tru}:~}", "Invalid Boolean at position 6 : tru}\r\nMissing '}': {\"a\":tru}\r\n"},
        {"{\"a\":nul}", "{a:~,nul}:~}",
         "Invalid null value at position 6 : nul}\r\nMissing '}': {\"a\":nul}\r\n"},
    };
    for (const Caso& c : casos) Comprueba(c);
}

TEST(ParseJson, Colecciones) {
    const Caso casos[] = {
        {"[,1]", "[1]", ""},
        {"[1 2 'tres']", "[1,2,\"tres\"]", ""},
        // Two commas in a row keep what came before, with one line.
        {"[1,,2]", "[1]", "Type mismatch: ,2]\r\n"},
        {"[1, 2", "[1,~]", "Missing ']': [1, 2\r\n"},
        {"[[1],[2", "[[1],[~]]", "Missing ']': [[1],[2\r\nMissing ']': [[1],[2\r\n"},
        {"[true,false,null]", "[true,false,null]", ""},
        // A word that is not true, false or null: one line, the array ends.
        {"[1,tru,2]", "[1]", "Invalid Boolean at position 4 : tru,2]\r\n"},
        {"[1,nul,2]", "[1]", "Invalid null value at position 4 : nul,2]\r\n"},
        {"[[fals],3]", "[[]]", "Invalid Boolean at position 3 : fals],3]\r\n"},
        // "T", "F" and "N" are read as numbers.
        {"[True]", "[]", "Type mismatch: True]\r\n"},
    };
    for (const Caso& c : casos) Comprueba(c);
}

TEST(ParseJson, Cadenas) {
    const Caso casos[] = {
        {R"(["\u00e9"])", "[\"é\"]", ""},
        {R"(["\u0041BC"])", "[\"ABC\"]", ""},
        {R"(["a\/b", "\x", "\N", "\\", "\"", "\'"])", R"(["a/b","x","N","\",""","'"])", ""},
        {R"(["\t\n"])", "[\"\t\n\"]", ""},
        {R"(['dice "hola"', "it's"])", R"(["dice "hola"","it's"])", ""},
        {"[\"línea\r\ncruda\"]", "[\"línea\r\ncruda\"]", ""},
        // A string not closed returns what was collected, without a line.
        {"[\"abierta", "[\"abierta\"]", "Missing ']': [\"abierta\r\n"},
        // Keys take no escapes.
        {R"({"a\n":1})", R"({a\n:1})", ""},
    };
    for (const Caso& c : casos) Comprueba(c);

    // The text is read as UTF-8; positions count UTF-16 units.
    const JsonValue v = ParseJson(std::string_view("{\"ñandú\":\"€ 5\"}"));
    EXPECT_EQ(Utf8(v.Diccionario().Item(u"ñandú").Texto()), "€ 5");
    ParseJson(std::string_view("{\"€\" 1}"));
    EXPECT_EQ(GetJsonParserErrors(), "Invalid Key at position 6 : €\r\n");
}

TEST(ParseJson, AnidamientoLimitado) {
    // The root and 511 arrays (512 levels) are read; a deeper value fails
    // with one line, however deep it goes, and the levels around it close.
    for (int niveles : {511, 512, 100000}) {
        const std::string texto = std::string(static_cast<std::size_t>(niveles), '[') + "\"x\"" +
                                  std::string(static_cast<std::size_t>(niveles), ']');
        const JsonValue v = ParseJson(std::string_view("{\"a\":" + texto + ",\"b\":1}"));
        ASSERT_TRUE(v.EsDiccionario()) << niveles;
        int profundidad = 1;
        const JsonValue* n = &v.Diccionario().Item(u"a");
        while (n->Coleccion().Count() > 0 && n->Coleccion().Item(1).EsColeccion()) {
            n = &n->Coleccion().Item(1);
            ++profundidad;
        }
        // Under the root object.
        EXPECT_EQ(profundidad, 511) << niveles;
        if (niveles == 511) {
            EXPECT_EQ(Forma(n->Coleccion().Item(1)), "\"x\"");
            EXPECT_EQ(Forma(v.Diccionario().Item(u"b")), "1");
            EXPECT_EQ(GetJsonParserErrors(), "");
        } else {
            EXPECT_EQ(n->Coleccion().Count(), 0u);
            EXPECT_EQ(GetJsonParserErrors(), "Nesting level exceeded: ]]]]]]]]]]]]]]]]]]]]\r\n") << niveles;
        }
    }
}

class NumerosEnLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr);
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    void TearDown() override {
        regional_.reset();
        std::setlocale(LC_ALL, "C");
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(NumerosEnLocale, DecimalesExactos) {
    const Caso casos[] = {
        {"[1234.5678, -0.25, +7, 0.10, 5., .5]", "[1234.5678,-0.25,7,0.1,5,0.5]", ""},
        // Beyond a double's precision.
        {"[12345678901234567.891, 0.1234567890123456789012345678]",
         "[12345678901234567.891,0.1234567890123456789012345678]", ""},
        {"[79228162514264337593543950335]", "[79228162514264337593543950335]", ""},
        {"[79228162514264337593543950336]", "[]", "Overflow: ]\r\n"},
        // Exponents; more than 28 places round half to even.
        {"[1.5e3, 2E-2, 1e0, 25e-29, 35e-29, 1e-40]", "[1500,0.02,1,0.0000000000000000000000000002,"
                                                     "0.0000000000000000000000000004,0]", ""},
        {"[1e29]", "[]", "Overflow: ]\r\n"},
        {"[1,2e,3]", "[1]", "Type mismatch: ,3]\r\n"},
        {"[1-2]", "[]", "Type mismatch: ]\r\n"},
        {"{\"a\":1,\"b\":-}", "{a:1}", "Type mismatch: b\r\n"},
    };
    for (const Caso& c : casos) Comprueba(c);

    const JsonValue v = ParseJson(std::string_view("[2.00005, 2.00015, -2.5, 3.5, 2147483647.4, 2147483648]"));
    const JsonCollection& n = v.Coleccion();
    EXPECT_EQ(n.Item(1).ComoMoneda().Raw(), 20000);
    EXPECT_EQ(n.Item(2).ComoMoneda().Raw(), 20002);
    EXPECT_EQ(n.Item(3).ComoEntero(), -2);
    EXPECT_EQ(n.Item(4).ComoEntero(), 4);
    EXPECT_EQ(n.Item(5).ComoEntero(), 2147483647);
    EXPECT_THROW(n.Item(6).ComoEntero(), vb::Error);
    EXPECT_DOUBLE_EQ(n.Item(1).Numero().ToDouble(), 2.00005);
}

INSTANTIATE_TEST_SUITE_P(Locales, NumerosEnLocale, ::testing::Values("C", "es_AR.UTF-8"));

TEST(ParseJson, ErroresDeLaUltimaLectura) {
    ParseJson(std::string_view("x"));
    EXPECT_EQ(GetJsonParserErrors(), "Invalid JSON");
    ParseJson(std::string_view("[1]"));
    EXPECT_EQ(GetJsonParserErrors(), "");
    // Conversions of the tree's values as the program reads them.
    const JsonValue v = ParseJson(std::string_view(R"({"t":"12.5","n":null,"b":true,"s":"x"})"));
    const JsonDictionary& d = v.Diccionario();
    EXPECT_EQ(d.Item(u"t").ComoMoneda().Raw(), 125000);
    EXPECT_EQ(d.Item(u"falta").ComoTextoUtf8(), "");
    EXPECT_EQ(d.Item(u"falta").ComoEntero(), 0);
    EXPECT_FALSE(d.Item(u"falta").ComoBooleano());
    EXPECT_TRUE(d.Item(u"b").ComoBooleano());
    for (auto f : {+[](const JsonValue& x) { x.ComoTexto(); }, +[](const JsonValue& x) { x.ComoMoneda(); }}) {
        try {
            f(d.Item(u"n"));
            ADD_FAILURE() << "null converted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 94);
        }
    }
    EXPECT_THROW(d.Item(u"s").ComoMoneda(), vb::Error);
    EXPECT_THROW(d.Item(u"s").Diccionario(), vb::Error);
}

}  // namespace
