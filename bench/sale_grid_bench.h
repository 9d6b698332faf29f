// Filling the retail window's sale-price-lists grid of an article in 40 sale
// lists (8 groups of 3 and 16 single lists), every row recomputed, against
// the same statements on bare sqlite3 reading every row: prints one ratio
// line; false when over the limit or when the load did not run cleanly.
#pragma once

bool RunSaleGridBench();
