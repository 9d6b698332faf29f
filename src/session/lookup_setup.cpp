/*
 * Owns the program's single lookup object and writes the built-in lookup definitions to its mask
 * file. CreaMascaraConsultas takes the path from gConsultas, so gRutaMascaraConsultas must be set
 * before it is called.
 */
#include "session/lookup_setup.h"

#include <fstream>
#include <memory>

#include "platform/vb/error.h"

namespace session {

Lib_ClsCons3& gConsultas() {
    // Created at the first call and kept until the program ends; callers share it by reference.
    static std::unique_ptr<Lib_ClsCons3> instancia;
    if (!instancia) instancia = std::make_unique<Lib_ClsCons3>();
    return *instancia;
}

namespace {

struct Definicion {
    const char* nombre;
    const char* tabla;
    const char* campos;
};

constexpr Definicion kDefiniciones[] = {
    {"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "Merquino", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "Halvorest", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

// The text left-aligned in `largo` bytes: filled with blanks, or cut.
std::string Fijo(const std::string& texto, size_t largo) {
    // Counts bytes, not characters, so accented UTF-8 text would fill fewer columns.
    std::string s = texto.substr(0, largo);
    s.resize(largo, ' ');
    return s;
}

}  // namespace

void CreaMascaraConsultas() {
    const std::string& ruta = gConsultas().gRutaMascaraConsultas;
    long largo = 0;
    {
        std::ifstream existente(ruta, std::ios::binary | std::ios::ate);
        if (existente) largo = static_cast<long>(existente.tellg());
    }
    // Opening for both reading and writing keeps the existing records but fails when the file is
    // absent, hence the second, creating open.
    std::fstream f(ruta, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) f.open(ruta, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!f) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + ruta);
    // Rounds down to a whole record, so an incomplete tail is overwritten. Complete records stay,
    // and a further call appends the definitions again.
    f.seekp((largo / kLargoRegistroConsulta) * kLargoRegistroConsulta);
    for (const auto& d : kDefiniciones) {
        // Writes 100 + 100 + 500 + 500 + 2 = 1202 bytes; kLargoRegistroConsulta has to agree with
        // this layout.
        f << Fijo(d.nombre, 100) << Fijo(d.tabla, 100) << Fijo(d.campos, 500) << Fijo("", 500) << "\r\n";
    }
    f.close();
    // Closing flushes the buffer, so a full disk may show only here.
    if (!f) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

}  // namespace session
