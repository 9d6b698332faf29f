// The frame of the staging benches: the demo database copied and given a
// bench's own rows, then pairs of one traced staging call against bare sqlite3
// replaying its statements in one transaction, each pair on fresh copies.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bench_common.h"

namespace bench {

struct MedidaPreparacion {
    Pareadas corridas;
    std::size_t sentencias = 0;  // statements the staging call ran
    bool limpio = true;          // every call staged what it should, no box
};

// `nombre` names the copy, `prepara` adds the bench's rows to it. In each run
// `arma` does the untimed work in the session and returns the timed call (true
// when it staged); afterwards the station's staging rows matching `condicion`
// (an SQL condition over AUX_MV_CPTE) must number `esperadas`. `ademas`, when
// given, is bare work timed with the replay (what the call does besides its
// statements); with `hogar` the run's folder is the data folder too.
MedidaPreparacion MidePreparacion(const std::string& nombre, const std::function<void(const std::string&)>& prepara,
                                  const std::function<std::function<bool()>(SesionDelBanco&)>& arma,
                                  const std::string& condicion, long esperadas,
                                  const std::function<void()>& ademas = {}, bool hogar = false);

// The staging call of the vouchers whose IdComprobante is LIKE `patron`, by
// their IDs (read in the session, untimed), type "FC", heading blocks of 3.
std::function<bool()> LlamadaPorIds(SesionDelBanco& sesion, const std::string& patron);

// Each QR code text drawn with bare libqrencode as the staging draws it
// (correction M, 4 pixels a module, a quiet zone of 4) and written as a PNG
// file of its own in the private temporary folder, then removed: the picture
// work of a staging call besides its statements.
void DibujaQRDesnudos(const std::vector<std::string>& textos);
// An amount of `pesos` and `centavos` as the QR code's fixed text (13 + 2 digits).
std::string ImporteFijo(int pesos, int centavos);

}  // namespace bench
