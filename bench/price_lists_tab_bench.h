// Loading the retail window's price-lists tab for an article in 40 purchase
// and 500 sale lists (both views), against the same statements on bare
// sqlite3 reading every row: prints one ratio line; false when over the
// limit or when the load did not run cleanly.
#pragma once

bool RunPriceListsTabBench();
