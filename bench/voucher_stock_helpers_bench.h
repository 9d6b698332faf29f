// The stock posting's per-line helpers (the lots a line is drawn from, the
// balance in its unit and that balance in the box unit) for 1,000 lines over
// 100,000 lot rows and 100,000 unit balances, traced and replayed on bare
// sqlite3 in the same run, statement by statement as the layer ran them. Prints one ratio line; false when it is over its
// limit.
#pragma once

bool RunVoucherStockHelpersBench();
