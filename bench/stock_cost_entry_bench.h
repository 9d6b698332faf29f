// The stock cost entry of a whole voucher: 1,000 grid lines of 300 articles
// in 10 accounts, the entry built and its statements run in the posting's
// transaction, traced and replayed on bare sqlite3 in the same run. Prints
// one ratio line; false when it is over its limit.
#pragma once

bool RunStockCostEntryBench();
