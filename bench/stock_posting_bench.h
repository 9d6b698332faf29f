// The stock posting of a voucher of 1,000 article lines, 100 of them with two
// lots: in the immediate mode (rows and cost entries run in the posting's
// transaction) and in the statement mode (the text built, then run by the
// caller in one transaction). Each traced and replayed on bare sqlite3 in one
// transaction in the same run. Prints one ratio line per mode; false when one
// is over its limit.
#pragma once

bool RunStockPostingBench();
