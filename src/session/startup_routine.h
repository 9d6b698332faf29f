// The start-up routine's own values: the four keys of the command line that
// say how the item window opens, and the marking of an article's pending
// draft prices.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace session {

// Set by the start-up routine from the command line; False or empty until then.
extern bool gLlamadaInterna;       // "@LlamadaInterna" is "1": started by another program
extern bool gBorrador;             // "@Borrador" is "1": price-change draft mode
extern bool gLlamadaPrecios;       // "@LlamadaPrecios" is "1": open on the prices
extern std::string gCodigoInicial; // "@Cod": the article to open

struct ClavesArranque {
    bool LlamadaInterna = false;
    bool Borrador = false;
    bool LlamadaPrecios = false;
    std::string CodigoInicial;
};

// The four keys of a command line, read whole and in any letter case, every
// "=" of a value removed and blanks around it trimmed; a flag is set only by
// the value "1", a key that no ";" follows gives no value.
ClavesArranque LeeClavesArranque(const std::string& lineaComando);
// Reads them into the four globals.
void AsignaClavesArranque(const std::string& lineaComando);

// The columns of the draft base row that the marking compares, in order.
const std::vector<std::string>& ColumnasBorrador();
// The statement of an article's draft base row (the code quoted).
std::string SentenciaBorrador(const std::string& codigo);
// The draft value's tool tip when it differs from the field's text: both
// formatted with the configured decimals and no thousands separator and
// compared as texts; nullopt when they are equal (or a value is no amount).
// The price policy (`columna` "POLITICAPRECIOS") is a code: both trimmed and
// compared without regard to case, the draft code as the tool tip.
std::optional<std::string> MarcaBorrador(const ado::Value& borrador, const std::string& textoCampo,
                                         const std::string& columna = {});

// The draft window's caption.
std::string TituloBorrador(const std::string& codigo, const std::string& descripcion);

}  // namespace session
