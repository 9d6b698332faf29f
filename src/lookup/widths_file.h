// CONSULTASLEN.BVO in the data folder: the column widths of the lookups, one
// line per table, "TABLE","w1|w2|...|" in Windows-1252 with CR LF; widths in
// twips, "." as decimal point. A rewrite goes through CONSULTASLEN.AUX and a
// rename, so the file is never left half written.
#pragma once

#include <string>
#include <vector>

namespace lookup {

// CONSULTASLEN.BVO of the data folder (found without regard to case).
std::string RutaAnchos();

struct LineaAnchos {
    std::string clave;   // the table
    std::string anchos;  // "w1|w2|"
};
// The lines of the file, in order; none when it is missing.
std::vector<LineaAnchos> LeeLineasAnchos();

// The widths of a line, one per "|"-terminated piece; a piece that is no
// number ends the list (the widths before it stand).
std::vector<double> AnchosDeLinea(const std::string& anchos);

// Rewrites the file: the lines of other tables unchanged and in order, then the
// table's line. Keys compare without regard to case. Throws vb::Error 75 when
// the file cannot be written (the old file then stays as it was).
void ReemplazaLineaAnchos(const std::string& tabla, const std::string& anchos);

// A width as the file holds it: whole twips plainly, else up to four decimals.
std::string TextoAncho(double twips);

}  // namespace lookup
