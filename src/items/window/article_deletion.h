// The deletion of an article, one design for both item windows: refused in
// words while other data (stock, vouchers, other articles) uses the article or
// one of its variants, else the article with all its own rows and its variants
// with theirs, in the save's transaction; the deletion replayed on the points
// of sale and their pictures removed after the commit.
#pragma once

#include <string>
#include <vector>

#include "items/window/save_frame.h"

namespace items::ventana {

class FrmArticulosBase;

namespace grabacion {

// The source of the error a refused deletion carries (native 547, the refusal
// in words as its description).
extern const char* const kOrigenArticuloEnUso;

// Inside the save's transaction: what uses the article or its variants is
// counted first, with the rows read kept locked; when anything does, throws
// PasoFallido with the refusal, nothing written. Otherwise deletes the
// article's own rows, the article, and its variants with theirs. Gives the
// codes deleted, the article's first. A statement the database refuses throws
// PasoFallido with the connection's error.
std::vector<std::string> BorraArticulo(const FrmArticulosBase& w, const std::string& Codigo);

// After the rollback of a deletion: a refusal (the program's, or the
// database's native 547) in the program's words, never the database's; any
// other failure as the database's first error (else the step's) in a plain
// box. The connection's errors cleared; the save failed.
Resultado ExplicaFalloBaja(FrmArticulosBase& w, const PasoFallido& f, const std::string& Codigo);

// After the commit: the deletion of each code's replicated own rows and then
// of its item row, on the points of sale and the group companies.
void ReplicaBaja(const std::vector<std::string>& Codigos);

// After the commit: each code's picture and thumbnails removed from the
// picture folder, as its rows went; left there, a new article given that
// code would find them as its own.
void BorraImagenesDeLaBaja(const std::string& Carpeta, const std::vector<std::string>& Codigos);

}  // namespace grabacion
}  // namespace items::ventana
