// Scale-label bar codes: the article code, quantity and amount that a weighing
// scale prints into a bar code, read with the mask the database configures
// (TIPOEAN), and the final quantity correction by the article's unit.
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace items {

// The configured label mask (TIPOEAN of group "DATOS", trimmed); the item
// windows set it when they load. Empty: no code is read as a label.
extern std::string gTipoEAN;

// One mask the decoding knows, as the tests and the documentation list them.
// Positions are 1-based and relative to the start position p (1 for a 12-,
// 2 for a 13-character code): the value field starts at p + desplazamientoValor
// and takes largoValor characters, the article code at p + desplazamientoCodigo
// with largoCodigo characters. Rows 1, 3 and 4 read their value field by the
// code's length instead (see scale_labels.cpp).
struct MascaraEtiqueta {
    enum class Destino { Ninguno, Importe, CantidadMiles, Cantidad };
    enum class Signo { Ninguno, CantidadEsSigno, CantidadEsSignoImporteConSigno, CantidadPorSigno };
    const char* mascara;
    Destino destino;
    int desplazamientoValor;
    int largoValor;
    int desplazamientoCodigo;
    int largoCodigo;
    Signo signo;
};

// The 18 masks in the order in which they are compared with gTipoEAN.
const MascaraEtiqueta* MascarasEtiqueta(int& cantidad);

// Decodes Codigo as a scale label with gTipoEAN. Etiqueta is the label flag
// (cleared when the code cannot be a label) and Signo the label sign (1 or -1).
// Returns True when a mask row was applied; only then are Codigo, Cantidad,
// ImporteTotal and Signo changed. Never touches the database.
bool DecodificaEtiqueta(std::string& Codigo, double& Cantidad, ado::Currency& ImporteTotal, bool& Etiqueta,
                        int& Signo);

// After the lookup, while the label flag is still set: for the masks
// "0CCCCCPPPPPP", "0CCCCCPPPPP" (quantity times 1000) and "0CCCCCQQQQQ"
// (quantity = sign), when Unidad is not the kilogram unit gUnidadMedidaKG.
void AjustaCantidadEtiqueta(bool Etiqueta, int Signo, const std::string& Unidad, double& Cantidad);

}  // namespace items
