// The repair of a branch 9999 order of 1,000 lines before it is loaded (the
// article lookups, preparation reads and the UPDATEs in one transaction),
// against the same reads and UPDATEs replayed in one transaction on bare
// sqlite3, in the same run. Prints one ratio line; false when it is over its
// limit.
#pragma once

bool RunVoucherOrderRepairBench();
