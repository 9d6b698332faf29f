// Saving an article of the retail item window with its sale-price-lists grid
// written back (40 grid rows: 30 lists and 10 groups of three lists), against
// the same statements replayed on bare sqlite3 in one transaction each:
// prints one ratio line; false when over the limit or when a save did not run
// cleanly.
#pragma once

bool RunRetailSaveGridBench();
