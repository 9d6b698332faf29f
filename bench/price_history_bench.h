// The retail window's price history: the 500 newest of an article's 3,000
// recorded changes, each value with its variation, against bare sqlite3
// running the history query and the earlier-value query of every value cell
// in the same run: prints one ratio line; false when over the limit or when
// the grid did not fill as expected.
#pragma once

bool RunPriceHistoryBench();
