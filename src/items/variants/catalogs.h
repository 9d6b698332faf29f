// The size and colour catalogues of the variant articles: rows of
// TA_CONFIGURACION (group "DATOS") keyed "TALLE_ART_" or "COLOR_ART_" and the
// name, VALOR the name, DESCRIPCION the catalogue code (a whole number
// right-aligned in 25 characters), VALORAUX a colour's colour number. Variant
// codes carry the codes, the variants' TALLEDEFAULT and COLORDEFAULT the names.
// Every name and code goes into SQL as a quoted literal.
#pragma once

#include <string>
#include <vector>

namespace items::variantes {

inline constexpr const char* kPrefijoTalle = "TALLE_ART_";
inline constexpr const char* kPrefijoColor = "COLOR_ART_";

enum class Catalogo { Talle, Color };

const char* Prefijo(Catalogo c);

// The stored code of a name (25 characters, leading blanks): empty when the
// name is not in the catalogue or its row has no code yet.
std::string CodigoTalle(const std::string& Nombre);
std::string CodigoColor(const std::string& Nombre);
std::string CodigoDe(Catalogo c, const std::string& Nombre);

// The next code: the highest stored code plus one, right-aligned in 25
// characters; rows without a code do not count, and with none the code is 1.
std::string NuevoTalle();
std::string NuevoColor();
std::string NuevoCodigo(Catalogo c);

// The name of the size (third part) or colour (fourth part) of a variant code
// ("P|H|3|12" gives the names of codes 3 and 12); a code with fewer than three
// "|" is looked up whole. Empty when no entry has that code.
std::string obtenerTalle(const std::string& CodigoVariante);
std::string obtenerColor(const std::string& CodigoVariante);

// The first name, in name order, of an entry of the prefix whose name or code
// is the text or holds it, letter case aside; empty for a blank text or none.
std::string buscarEnCatalogo(const std::string& Prefijo, const std::string& Texto);

// A catalogue row as the lists show it: VALOR as stored (not trimmed) and
// VALORAUX.
struct EntradaCatalogo {
    std::string valor;
    std::string valorAux;
};
// The rows of the catalogue in name order.
std::vector<EntradaCatalogo> LeeCatalogo(Catalogo c);

// The side-and-measure default "UNICO", written with its code into the empty
// catalogue (a colour gets the button-face colour number).
void CreaUnico(Catalogo c);

// Saves a name typed as new: an entry of that name gets its VALOR (and a
// colour its VALORAUX) rewritten and keeps its code; otherwise the row is
// written and then given the next code. True when the entry existed.
bool GrabaEntradaNueva(Catalogo c, const std::string& Nombre, const std::string& Color = {});

// Renames the entry of a code and, among the variants the condition selects,
// the TALLEDEFAULT or COLORDEFAULT that held the old name, both in one
// transaction. Empty on success; otherwise the database's first error, and
// nothing changed.
std::string RenombraEntrada(Catalogo c, const std::string& Codigo, const std::string& NombreNuevo,
                            const std::string& NombreViejo, const std::string& Color,
                            const std::string& CondicionVariantes);

// The stored name of the entry of a code; empty when no entry has it.
std::string NombreDeCodigo(Catalogo c, const std::string& Codigo);

// Whether some article uses the entry: its catalogue code as the size (third)
// or colour (last) part of an article code of four parts or more, or its name
// in TALLEDEFAULT or COLORDEFAULT; a colour also when an article code holds
// "|" followed by the name.
bool EntradaEnUso(Catalogo c, const std::string& Nombre);

// Deletes the entry of the name.
void BorraEntrada(Catalogo c, const std::string& Nombre);

// Writes a new entry of a name (a colour white), then gives it the next code. Empty on success, otherwise the
// database's first error; the row written before the failed code stays.
std::string AltaEntrada(Catalogo c, const std::string& Nombre);

// The parts of a code split at every "|".
std::vector<std::string> PartesCodigo(const std::string& Codigo);

}  // namespace items::variantes
