// The retail window's "1 libre" button over 100,000 consecutive numeric item
// codes, against bare sqlite3 stepping the same ordered query and running the
// same probes: prints one ratio line; false when over the limit or when the
// proposed code is not the one after the last.
#pragma once

bool RunFreeCodeBench();
