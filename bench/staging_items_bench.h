// The item rows of the voucher print staging: one invoice of 500 lines, half
// of them with two lots, each lot with its import dispatch, against bare
// sqlite3 running the statements the call ran in one transaction. Prints one
// ratio line; false when it is over its limit.
#pragma once

bool RunStagingItemsBench();
