#include "platform/util/launch_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct KeyCase {
    const char* name;
    std::string line;
    std::string key;
    std::optional<std::string> value;
};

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
        EXPECT_EQ(platform::LaunchKey(c.line, c.key), c.value.value_or(""));
    }
}

TEST(LaunchKeys, CommandLineJoinsArgumentsAfterTheProgram) {
    const char* none[] = {"quendaril"};
    EXPECT_EQ(platform::CommandLineText(1, none), "");

    const char* split[] = {"quendaril", "@Server=(embedded);", "@DbName=demo;", "@Usuario=ADMIN;"};
    const std::string line = platform::CommandLineText(4, split);
    EXPECT_EQ(line, "@Server=(embedded); @DbName=demo; @Usuario=ADMIN;");
    EXPECT_EQ(platform::LaunchKey(line, "@DbName"), "demo");

    const char* quoted[] = {"quendaril", "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;"};
    EXPECT_EQ(platform::CommandLineText(2, quoted), "@Server=(embedded);@DbName=demo;@Usuario=ADMIN;");
}

}  // namespace
