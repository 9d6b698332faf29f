// The frame of the staging benches: the demo database copied and given a
// bench's own rows, then pairs of one traced staging call against bare sqlite3
// replaying its statements in one transaction, each pair on fresh copies.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

}  // namespace bench
