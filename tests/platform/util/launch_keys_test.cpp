/*
 * Checks how a launch string of "@Key=value;" pieces is read, how the program's arguments are
 * joined into one, and which values would bring in keys of their own. A table runs each line
 * through both lookups, so the one that can say "absent" and the one that returns plain text stay
 * in step. The joined text is fed back to the lookup, which ties the two halves together.
 */
#include "platform/util/launch_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

struct KeyCase {
    const char* name;
    std::string line;
    std::string key;
    // No value means the key is absent, while an empty one means it is there with nothing readable
    // after it. Only FindLaunchKey tells the two apart.
    std::optional<std::string> value;
};

// A value is the text from the key to the next ";", with every "=" dropped and the outer blanks
// trimmed: "=a=b==c" gives "abc". Without the closing ";" the value is lost, so "@Cod=123" at the
// end gives "" and not "123".
const KeyCase kCases[] = {
    {"plain", "@Server=(embedded);@DbName=demo;", "@DbName", "demo"},
    {"case of key ignored", "@SERVER=srv1;", "@server", "srv1"},
    {"value case kept", "@dbname=DeMo;", "@DbName", "DeMo"},
    {"blanks around value trimmed", "@Caja =  3 ;", "@Caja", "3"},
    {"every '=' removed", "@Password=a=b==c;", "@Password", "abc"},
    {"absent key", "@Server=x;", "@DbName", std::nullopt},
    {"present but empty", "@Caja=;@Server=x;", "@Caja", ""},
    {"no ';' after key gives empty", "@Server=x;@Cod=123", "@Cod", ""},
    {"order and other text do not matter", "xx @DbName= base ; yy @Server=s; zz", "@Server", "s"},
    {"first whole occurrence wins", "@Caja=1;@Caja=2;", "@Caja", "1"},
    {"longer key not taken for a shorter one", "@UsuarioLogeado=pepe;@Usuario=ADMIN;", "@Usuario", "ADMIN"},
    {"longer key alone: shorter one absent", "@UsuarioLogeado=pepe;", "@Usuario", std::nullopt},
    {"longer key read itself", "@Usuario=ADMIN;@UsuarioLogeado=pepe;", "@UsuarioLogeado", "pepe"},
    {"key followed by blank", "@Usuario = ADMIN ;", "@Usuario", "ADMIN"},
    {"key at the very end", "@Server=x;@Caja", "@Caja", ""},
    {"value may hold blanks inside", "@DbName=mi base;", "@DbName", "mi base"},
    {"UTF-8 value", "@Usuario=Muñoz;", "@Usuario", "Muñoz"},
    {"empty line", "", "@Server", std::nullopt},
};

TEST(LaunchKeys, ReadsKeysOfTheLaunchString) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::FindLaunchKey(c.line, c.key), c.value);
        // LaunchKey gives "" both for an absent key and for an empty value.
        EXPECT_EQ(platform::LaunchKey(c.line, c.key), c.value.value_or(""));
    }
}

TEST(LaunchKeys, CommandLineJoinsArgumentsAfterTheProgram) {
    const char* none[] = {"quendaril"};
    // The first argument is the program's name and is skipped, so a count of 1 gives an empty
    // text.
    EXPECT_EQ(platform::CommandLineText(1, none), "");

    const char* split[] = {"quendaril", "@Server=(embedded);", "@DbName=demo;", "@Usuario=ADMIN;"};
    const std::string line = platform::CommandLineText(4, split);
    EXPECT_EQ(line, "@Server=(embedded); @DbName=demo; @Usuario=ADMIN;");
    EXPECT_EQ(platform::LaunchKey(line, "@DbName"), "demo");

    const char* quoted[] = {"quendaril", "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;"};
    EXPECT_EQ(platform::CommandLineText(2, quoted), "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;");
}

// A value that, put into a launch parameter string, would let the program that
// reads it find a key the suite reads there.
TEST(LaunchKeys, ValuesThatAddKeysAreRecognised) {
    // Without an "=", only a whole known key counts: a letter after it makes another word
    // ("@Cajas"), but a digit, dot, tab or parenthesis ends it ("@Caja9"). With an "=", any name
    // counts, blanks before the sign included. The search goes on past an "@" that leads nowhere,
    // as in the last case.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"A001", false},
        {"ventas@empresa.com", false},
        {"p@ss", false},
        {"@", false},
        {"Muñoz@", false},
        {"x@Cajas", false},           // a longer word is not the key
        {"@Usuarios del sistema", false},
        {"@Codigo A1", false},
        {"a;b", true},                // ";" ends a key and starts the next
        {"@IDARTICULO=A1", true},     // any "@name="
        {"@Otro = 1", true},
        {"@Año=1", true},
        {"X @Caja 99", true},         // a key the suite reads, without "="
        {"X @caja", true},
        {"X@CAJA", true},
        {"@Caja9", true},
        {"@Caja.com", true},
        {"@Server\tx", true},
        {"@dbname(x)", true},
        {"@UsuarioLogeado", true},
        {"@LLAMADAINTERNA 1", true},
        {"@Borrador", true},
        {"@LlamadaPrecios", true},
        {"@Cod 5", true},
        {"@Password", true},
        {"@ParametroAdicional", true},
        {"@Menu_1", true},
        {"mail a@b.com y @Usuario pepe", true},
    };
    for (const auto& [value, adds] : cases) EXPECT_EQ(platform::AddsLaunchKeys(value), adds) << value;

    // Every key the suite reads is caught after "@" whatever its case.
    for (const std::string& key : platform::SuiteLaunchKeys()) {
        std::string lower;
        // The cast matters: tolower on a negative char is undefined. No "@" is added here, so each
        // listed key is expected to hold its own.
        for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(platform::AddsLaunchKeys("x " + lower + " 1")) << key;
        EXPECT_TRUE(platform::AddsLaunchKeys(key)) << key;
    }
}

}  // namespace
