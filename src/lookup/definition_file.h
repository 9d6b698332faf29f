// The lookup definition file consultas.bvo: fixed records of 1202 bytes
// (Nombre 100, Tabla 100, Campos 500, Condicion 500, CR LF), Windows-1252,
// each field left-aligned and filled with blanks; the eleven default records
// written when the file is missing, the livestock records added on demand,
// and the reading of a table's columns.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lookup {

inline constexpr long kLargoRegistroConsulta = 1202;

// One record, fields as UTF-8 texts. Read from the file they keep their
// filling (blanks, or characters 0 and 255 written by other tools).
struct RegMascaraConsulta {
    std::string Nombre;
    std::string Tabla;
    std::string Campos;
    std::string Condicion;
};

// The file itself when it exists; else a file of the same folder whose name
// differs only in letter case; else the path as given.
std::string RutaSinCaso(const std::string& ruta);

// A key or filter as the records are compared: characters 0 and 255 taken
// out, then trimmed.
std::string LimpiaCampoMascara(const std::string& campo);

// The whole records of the file, in order (an incomplete tail is no record);
// none when the file is missing.
std::vector<RegMascaraConsulta> LeeMascaras(const std::string& ruta);
// The first record whose key equals the trimmed table name, letter case aside.
std::optional<RegMascaraConsulta> BuscaMascara(const std::string& ruta, const std::string& tabla);

// Appends records to the file, creating it; the first one starts right after
// the last whole record already there. Throws vb::Error 75 when the file
// cannot be written.
void AgregaMascaras(const std::string& ruta, const std::vector<RegMascaraConsulta>& registros);

// The eleven default records appended to gConsultas().gRutaMascaraConsultas.
void CreaMascaraConsultas();

// For "v_mv_tropa" or "V_MV_TROPA_STOCK" (any case): appends its record to the
// engine's CONSULTAS.BVO in the data folder and stores its column widths.
// Other tables: nothing. Errors end it silently.
void AgregaConsultasTropa(const std::string& NombreTabla);

// Makes the width line of the table hold `Anchos` (CONSULTASLEN.BVO). Errors
// are ignored.
void GrabaAnchosConsulta(const std::string& NombreTabla, const std::string& Anchos);

// The column list of a table's record joined by "," ("*" when none) and its
// search column (the first column). "STK_MA_ARTICULOS" takes the article
// view's record with the stock-table prefix and the deposit (and, with
// gMostrarStockEnConsultas, stock and reorder-point) columns.
void ObtenerCamposConsulta(const std::string& NombreTabla, std::string& ListaCampos, std::string& PrimerCampo);

}  // namespace lookup
