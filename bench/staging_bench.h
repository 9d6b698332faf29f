// The voucher print staging: 100 vouchers chosen by ID staged into a table
// holding 100,000 rows of other stations, against bare sqlite3 running the
// statements the call ran in one transaction. Prints one ratio line; false
// when it is over its limit.
#pragma once

bool RunStagingBench();
