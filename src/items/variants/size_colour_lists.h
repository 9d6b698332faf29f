// The size, colour and sex (or side) lists of the item windows: the default
// size, colour and sex of an article that uses sizes. The enabled sizes and
// colours come from the settings "TallesHabilitados" and "ColoresHabilitados"
// (names separated by ","); each sex or side entry carries its key. A stored
// value the list cannot show is kept, and written back unchanged, until the
// operator picks an entry.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/ado.h"

class QComboBox;

namespace items::variantes {

// Fills the three lists once per window: the enabled sizes and colours (their
// pieces as DividirTexto gives them kept in ListaTalles and ListaColores; a
// missing setting leaves its list and its pieces as they were), then the sex
// entries, or the side entries when "SincronizaPrecios" is "SI" and the window
// is not the retail one; all three put on their first entry. Each step's
// failure is passed over.
void CargaCombosTalleColor(QComboBox* dpdTalle, QComboBox* dpdColor, QComboBox* dpdSexo,
                           std::vector<std::string>& ListaTalles, std::vector<std::string>& ListaColores, bool Retail);

// Shows a stored size or colour: the entry of its piece (letter case aside),
// else the first entry, the stored value (NULL as empty) then kept as not
// listed.
void MuestraTalleOColor(QComboBox* Lista, const std::vector<std::string>& Piezas, const ado::Value& Guardado);
// Shows a stored sex or side key: the entry of that key (letter case aside),
// else the first entry, the stored key then kept as not listed.
void MuestraSexo(QComboBox* Lista, const ado::Value& Guardado);

// Forgets a kept value (another article is shown, or none).
void OlvidaNoListado(QComboBox* Lista);

// What the save stores: a kept value not listed while the operator picked no
// entry; otherwise the entry's trimmed text, or for the sex list its key.
std::string ValorTalleOColor(const QComboBox* Lista);
std::string ClaveSexoElegida(const QComboBox* Lista);

}  // namespace items::variantes
