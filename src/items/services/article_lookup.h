// ExisteArticulo: whatever is typed or scanned into a code field (article code,
// bar code, case bar code, extra bar codes, a supplier's code, a scale label,
// optionally after a quantity "3*" or a batch "12A") turned into an article of
// the view Quendaril.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace items {

// True when an article was found. Codigo becomes its IdArticulo (as stored); a
// prefix or a scale label leaves the remaining or decoded code even when
// nothing is found. Rs ends on the recordset of the last statement run, on the
// found row (a Nothing Rs gets a new recordset). SoloLectura False opens the
// statements dynamic and optimistic. BuscaDirecto True looks the code up as
// article id and main bar code first; it is cleared for codes of three
// characters or fewer. Descripcion and Unidad (the base unit) come from the
// row; Cantidad, ImporteTotal and Lote from a prefix or a label. Aviso: mode of
// the business-unit check of the sales programs (0 message and not found, 1
// answered with 2).
//
// A label-shaped code is first looked up as typed as an article code and as a
// main bar code, so a 12-digit bar code or a 12-character article code finds
// its own article; otherwise it is decoded with the configured mask and the
// decoded code goes through the lookup chain. Only when that finds nothing is
// the typed code looked up as a case or extra bar code. Likewise a code that
// reads as a batch prefix ("A12", "12A4") but is itself an article's code is
// that article; the batch is read only when no article has the code.
// Errors are not trapped: they reach the caller.
bool ExisteArticulo(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& BuscaDirecto,
                    std::string& Descripcion, const std::string& CuentaProveedor, std::string& Unidad,
                    const std::string& IdLista, double& Cantidad, ado::Currency& ImporteTotal, std::string& Lote,
                    const std::string& TipoComprobante, int& Aviso);

// Whether a code names an article, read only, by the same chain; nothing of
// the article is kept.
bool NombraArticulo(const std::string& codigo, bool buscaDirecto);

}  // namespace items
