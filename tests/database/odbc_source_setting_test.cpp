// The family INI's request to register the data source with unixODBC reads
// "SI" as every yes/no setting does: blanks around it and letter case aside.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "database/frm_acceso.h"
#include "platform/suite/ini_reader.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace database {
namespace {

TEST(RegistroOrigenOdbc, SiInTheFamilyIniBlanksAndLetterCaseAside) {
    testsupport::TestFolder ini;
    testsupport::EnvGuard iniEnv{"QUENDARIL_INI", ini.path()};
    struct Caso {
        const char* valor;  // the key's text as written; null: no key
        bool pedido;
    };
    // A quoted value keeps its inner blanks: a value written with them by the
    // station's INI editor reads back that way.
    const Caso casos[] = {{"SI", true},       {"si", true},    {"\"SI \"", true}, {"\" si\"", true},
                          {"NO", false},      {"", false},     {"SIN", false},    {"\"S I\"", false},
                          {nullptr, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "<sin clave>");
        std::string texto = std::string("[") + FrmAcceso::kSeccionOdbc + "]\r\n";
        if (c.valor) texto += std::string("RegistrarOrigen=") + c.valor + "\r\n";
        std::ofstream(ini.file(platform::suite::kIniFamilia), std::ios::binary) << texto;
        EXPECT_EQ(FrmAcceso::RegistraOrigenPedido(), c.pedido);
    }
}

}  // namespace
}  // namespace database
