/*
 * Finds the printer record of this computer and user in Comanderas.cfg and leaves it in one record
 * shared by the program. ObtieneComandera reads whole records in file order, and DesdeBytes cuts
 * each one into fields through Campo. Callers must test Encontrada before using gComandera, since
 * a search without a match can also overwrite it.
 */
#include "printing/kitchen/printer_file.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/suite/ansi_text.h"
#include "platform/suite/system_info.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"

namespace printing {
namespace {

// The field widths of a record, in file order.
constexpr int kAnchos[] = {254, 150, 5, 2, 1, 150, 1, 150, 1, 1, 1, 150, 1, 20, 20, 1, 2};

// Moves `p` past the field, so the calls must follow the file's field order. NULs become blanks
// before the conversion, so that Valor can trim either kind of fill.
std::string Campo(const char*& p, int ancho) {
    std::string crudo(p, static_cast<std::size_t>(ancho));
    p += ancho;
    for (char& c : crudo)
        if (c == '\0') c = ' ';
    return platform::suite::AnsiAUtf8(crudo);
}

// Equal but for letter case, accented letters included.
bool MismoTexto(const std::string& a, const std::string& b) {
    return platform::text::UCase(a) == platform::text::UCase(b);
}

}  // namespace

RegistroComandera RegistroComandera::DesdeBytes(const char* bytes) {
    RegistroComandera r;
    // Paired by index with kAnchos: the third pointer, PuertoSerie, takes the 5 bytes from offset
    // 404 (254 + 150). The assertion compares only the counts, so two swapped entries would still
    // compile and misread the record.
    std::string* campos[] = {&r.ClaveEstacion, &r.ImpresoraComandera, &r.PuertoSerie,    &r.Reservado1,
                             &r.ImprimeNombre, &r.TextoNombre,        &r.ImprimeDireccion, &r.TextoDireccion,
                             &r.ImprimeNumero, &r.ImprimeCliente,     &r.ImprimePie,     &r.TextoPie,
                             &r.Reservado2,    &r.Reservado3,         &r.Reservado4,     &r.DetalleDosLineas,
                             &r.Reservado5};
    static_assert(std::size(kAnchos) == std::size(campos));
    const char* p = bytes;
    for (std::size_t i = 0; i < std::size(kAnchos); ++i) *campos[i] = Campo(p, kAnchos[i]);
    return r;
}

std::string RegistroComandera::Valor(const std::string& campo) {
    return platform::text::Trim(campo);
}

bool RegistroComandera::Marca(const std::string& campo) {
    return platform::text::IEquals(campo, "S");
}

RegistroComandera& gComandera() {
    static RegistroComandera registro;
    return registro;
}

void ObtieneComandera(bool& Encontrada, const std::string& Impresora) {
    std::ifstream archivo(platform::DataFolder() + "Comanderas.cfg", std::ios::binary);
    // A failed open leaves Encontrada as the caller set it, so it has to arrive false.
    if (!archivo) return;
    archivo.seekg(0, std::ios::end);
    const std::streamoff largo = archivo.tellg();
    if (largo <= 0) return;
    // The integer division drops a partial record at the end: 2000 bytes give 2 records and leave
    // 180 unread.
    const long registros = static_cast<long>(largo / RegistroComandera::kLargo);
    archivo.seekg(0, std::ios::beg);

    const auto& info = platform::suite::gInfoSistema();
    const std::string estacion = platform::text::Trim(info.NombreEquipo() + "|" + info.UsuarioWindows());
    const std::string buscada = platform::text::Trim(Impresora);

    std::string bytes(RegistroComandera::kLargo, '\0');
    for (long k = 0; k < registros; ++k) {
        if (!archivo.read(bytes.data(), RegistroComandera::kLargo)) return;
        gComandera() = RegistroComandera::DesdeBytes(bytes.data());
        const RegistroComandera& r = gComandera();
        if (!MismoTexto(RegistroComandera::Valor(r.ClaveEstacion), estacion)) continue;
        const std::string impresora = RegistroComandera::Valor(r.ImpresoraComandera);
        if (impresora.empty()) continue;
        // A blank request accepts the station's first record that names a printer.
        if (!buscada.empty() && !MismoTexto(impresora, buscada)) continue;
        Encontrada = true;
        return;
    }
}

}  // namespace printing
