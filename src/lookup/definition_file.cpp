/*
 * Reads and appends the fixed-length records that tell a lookup which columns to show. LeeMascaras
 * cuts the file into records, and BuscaMascara and ObtenerCamposConsulta go through them in file
 * order and stop at the first match. Writing goes through AgregaMascaras, which adds at the end
 * and replaces nothing, so an older record wins over a newer one with the same key. Reader and
 * writer both rely on the widths in kLargos, and both resolve the path with RutaSinCaso.
 */
#include "lookup/definition_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lookup/lookup_engine.h"
#include "lookup/widths_file.h"
#include "platform/suite/ansi_text.h"
#include "platform/suite/util_general.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/session_config.h"

namespace lookup {

namespace fs = std::filesystem;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// Bytes of Nombre, Tabla, Campos and Condicion, in file order. They add up to 1200, and CR LF
// makes the 1202 of kLargoRegistroConsulta; a change to one needs the other changed too.
constexpr size_t kLargos[] = {100, 100, 500, 500};

// The text in Windows-1252, cut or filled with blanks to `largo` bytes.
std::string CampoFijo(const std::string& texto, size_t largo) {
    // Converted before it is cut, because the widths count Windows-1252 bytes: "ñ" takes two bytes
    // in UTF-8 but one here, and a cut in UTF-8 could split it.
    std::string s = platform::suite::Utf8AAnsi(texto).substr(0, largo);
    s.resize(largo, ' ');
    return s;
}

std::string RegistroEnBytes(const RegMascaraConsulta& r) {
    return CampoFijo(r.Nombre, kLargos[0]) + CampoFijo(r.Tabla, kLargos[1]) + CampoFijo(r.Campos, kLargos[2]) +
           CampoFijo(r.Condicion, kLargos[3]) + "\r\n";
}

// Takes off one character at most: "|A||" becomes "|A|".
std::string QuitaFinal(std::string s, char c) {
    if (!s.empty() && s.back() == c) s.pop_back();
    return s;
}
std::string QuitaInicial(std::string s, char c) {
    if (!s.empty() && s.front() == c) s.erase(0, 1);
    return s;
}

}  // namespace

std::string RutaSinCaso(const std::string& ruta) {
    std::error_code ec;
    if (fs::exists(ruta, ec)) return ruta;
    const fs::path p(ruta);
    // A bare file name is searched for in the current folder.
    const fs::path carpeta = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string buscado = p.filename().string();
    // The error-code forms keep an unreadable folder from throwing; the loop then ends and the
    // path comes back as given.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (IEquals(it->path().filename().string(), buscado) && it->is_regular_file(ec)) return it->path().string();
    }
    return ruta;
}

std::string LimpiaCampoMascara(const std::string& campo) {
    std::string copia = campo;
    // The fields are already UTF-8 here, so character 255 is the two bytes C3 BF. The zero is
    // built with a length because a plain "\0" literal would give an empty string.
    return Trim(platform::suite::gUtilGeneral().QuitaCaracteres(copia, std::string(1, '\0'), "\xC3\xBF"));
}

std::vector<RegMascaraConsulta> LeeMascaras(const std::string& ruta) {
    std::vector<RegMascaraConsulta> registros;
    std::ifstream f(RutaSinCaso(ruta), std::ios::binary);
    if (!f) return registros;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file of 2500 bytes gives two records, ending at byte 2404; the remaining 96 bytes are left
    // out.
    for (size_t k = 0; (k + 1) * kLargoRegistroConsulta <= bytes.size(); ++k) {
        size_t pos = k * kLargoRegistroConsulta;
        std::string campos[4];
        for (int i = 0; i < 4; ++i) {
            // Cut by bytes first and converted afterwards, since the offsets hold only for the
            // Windows-1252 bytes.
            campos[i] = platform::suite::AnsiAUtf8(std::string_view(bytes).substr(pos, kLargos[i]));
            pos += kLargos[i];
        }
        registros.push_back({campos[0], campos[1], campos[2], campos[3]});
    }
    return registros;
}

std::optional<RegMascaraConsulta> BuscaMascara(const std::string& ruta, const std::string& tabla) {
    const std::string buscada = Trim(tabla);
    for (auto& r : LeeMascaras(ruta)) {
        // Only the key is cleaned for comparing; the record returned keeps the filling in its
        // fields.
        if (IEquals(LimpiaCampoMascara(r.Tabla), buscada)) return r;
    }
    return std::nullopt;
}

void AgregaMascaras(const std::string& rutaPedida, const std::vector<RegMascaraConsulta>& registros) {
    const std::string ruta = RutaSinCaso(rutaPedida);
    std::error_code ec;
    const auto largo = fs::exists(ruta, ec) ? fs::file_size(ruta, ec) : 0;
    // Opening for both reading and writing keeps the present contents but does not create a file,
    // hence the second open.
    std::fstream f(ruta, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) f.open(ruta, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!f) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + ruta);
    // With 2500 bytes, 2500 / 1202 gives 2 and writing starts at 2404, over the incomplete tail.
    // Starting at the end would put every new record out of step with the reader.
    f.seekp(static_cast<std::streamoff>((largo / kLargoRegistroConsulta) * kLargoRegistroConsulta));
    for (const auto& r : registros) f << RegistroEnBytes(r);
    f.close();
    // Tested after close, because buffered bytes may fail to be written only then.
    if (!f) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

// Appends without looking at what the file already holds.
void CreaMascaraConsultas() {
    static const RegMascaraConsulta kDefiniciones[] = {
        {"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|", ""},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|", ""},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|", ""},
        {"VENDEDORES", "Merquino", "|NOMBRE|IDVENDEDOR|", ""},
        {"TECNICOS", "Halvorest", "|NOMBRE|IDTECNICO|", ""},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|", ""},
        {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""},
        {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|", ""},
        {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|", ""},
        {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|", ""},
    };
    AgregaMascaras(gConsultas().gRutaMascaraConsultas,
                   std::vector<RegMascaraConsulta>(std::begin(kDefiniciones), std::end(kDefiniciones)));
}

void AgregaConsultasTropa(const std::string& NombreTabla) {
    try {
        const std::string ruta = platform::DataFolder() + "CONSULTAS.BVO";
        if (IEquals(NombreTabla, "v_mv_tropa")) {
            // The widths follow the order of the fields, one for each: seven here, nine for the
            // stock table. If appending throws, the widths are not stored either.
            AgregaMascaras(ruta, {{"TROPA", NombreTabla, "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|", ""}});
            GrabaAnchosConsulta(NombreTabla, "1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|");
        }
        if (IEquals(NombreTabla, "V_MV_TROPA_STOCK")) {
            AgregaMascaras(ruta, {{"TROPA_STOCK", NombreTabla,
                                   "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|", ""}});
            GrabaAnchosConsulta(NombreTabla,
                                "1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|");
        }
    } catch (const std::exception&) {
    }
}

void GrabaAnchosConsulta(const std::string& NombreTabla, const std::string& Anchos) {
    try {
        // Replaces the table's line, unlike the definition records, which are only appended.
        ReemplazaLineaAnchos(NombreTabla, Anchos);
    } catch (const std::exception&) {
    }
}

void ObtenerCamposConsulta(const std::string& NombreTabla, std::string& ListaCampos, std::string& PrimerCampo) {
    PrimerCampo.clear();
    const bool stock = IEquals(Trim(NombreTabla), "STK_MA_ARTICULOS");
    const std::string ruta = gConsultas().gRutaMascaraConsultas;
    for (const auto& r : LeeMascaras(ruta)) {
        const std::string clave = LimpiaCampoMascara(r.Tabla);
        const bool propia = IEquals(clave, Trim(NombreTabla));
        const bool articulos = stock && IEquals(clave, "Quendaril");
        // For the stock table either record will do, and the one that comes first in the file is
        // used.
        if (!propia && !articulos) continue;
        std::string lista = r.Campos;
        std::string prefijo;
        if (stock) prefijo = ",STK_MA_ARTICULOS.";
        else if (IEquals(Trim(NombreTabla), "Quendaril")) prefijo = ",Quendaril.";
        if (!prefijo.empty()) {
            // The blanks filling the field go first, or the last bar would not be found. That bar
            // must go before the replacement, or the list would end in a bare prefix.
            // "|DESCRIPCION|IDARTICULO|" for Quendaril becomes
            // ",Quendaril.DESCRIPCION,Quendaril.IDARTICULO", and the first comma is removed below.
            lista = QuitaFinal(platform::text::RTrim(lista), '|');
            lista = Trim(platform::text::IReplace(lista, "|", prefijo));
        } else {
            lista = Trim(platform::text::IReplace(lista, "|", ","));
        }
        lista = QuitaFinal(QuitaInicial(lista, ','), ',');
        // Added only when the article record stands in for the stock table; a record of its own is
        // used as written.
        if (stock && !propia) lista += session::gMostrarStockEnConsultas ? ",Deposito,Stock,PuntoPedido" : ",Deposito";
        ListaCampos = lista;
        const auto coma = lista.find(',');
        PrimerCampo = coma == std::string::npos ? lista : lista.substr(0, coma);
        break;
    }
    if (Trim(ListaCampos).empty()) ListaCampos = "*";
}

}  // namespace lookup
