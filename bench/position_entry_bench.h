// CargaDatos of the position and lot dialog, with its proposal, over 2,000
// balance rows of one article in one deposit, against bare sqlite3 stepping
// the same queries, in the same run. Prints one ratio line; false when over
// its limit.
#pragma once

bool RunPositionEntryBench();
