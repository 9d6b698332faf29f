// DB_Dll: construction, the objects it creates on first use and the shared
// instances of the program.
#include "database/db_dll.h"

#include "platform/util/regional.h"

#include "platform/suite/briv_print.h"
#include "platform/suite/util_general.h"

namespace database {

// Constructor and destructor are defined here because the header only declares UtilGeneral and
// DialogoArchivos; destroying the unique_ptr members needs the complete types.
DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

platform::suite::DialogoArchivos& DB_Dll::CmdDlg() {
    if (!cmdDlg_) cmdDlg_ = std::make_unique<platform::suite::DialogoArchivos>();
    return *cmdDlg_;
}

platform::suite::UtilGeneral& DB_Dll::Util() const {
    // util_ is mutable so that const methods can create the library on their first call.
    if (!util_) util_ = std::make_unique<platform::suite::UtilGeneral>();
    return *util_;
}

char DB_Dll::SeparadorDecimalRegional() { return platform::RegionalEstacion().separadorDecimal; }

namespace {

// The five shared instances, in the order LiberaInstancias releases them.
enum Instancia { kConsultas, kRemota, kAuxiliar, kGrupo, kPrincipal, kCantidad };

// Returns the slot itself, so that Instancia_ can fill it and LiberaInstancias can empty it.
std::unique_ptr<DB_Dll>& Ranura(Instancia i) {
    static std::unique_ptr<DB_Dll> instancias[kCantidad];
    return instancias[i];
}

DB_Dll& Instancia_(Instancia i) {
    auto& p = Ranura(i);
    if (!p) p = std::make_unique<DB_Dll>();
    return *p;
}

}  // namespace

DB_Dll& gDBPrincipal() { return Instancia_(kPrincipal); }
DB_Dll& gDBConsultas() { return Instancia_(kConsultas); }
DB_Dll& gDBRemota() { return Instancia_(kRemota); }
DB_Dll& gDBAuxiliar() { return Instancia_(kAuxiliar); }
DB_Dll& gDBGrupo() { return Instancia_(kGrupo); }

// References obtained earlier dangle after this call, and asking for an instance again builds a
// fresh one with default settings. Slots never used are empty, and resetting them does nothing.
void LiberaInstancias() {
    for (int i = 0; i < kCantidad; ++i) Ranura(static_cast<Instancia>(i)).reset();
}

std::string& NombreEjecutable() {
    static std::string nombre = "quendaril";
    return nombre;
}

}  // namespace database
