// The control totals of a voucher by rubro: 1,000 article lines in 50 rubros
// and 100 task lines, against the 50 rubro lookups replayed on bare sqlite3
// plus a plain loop summing the same cells, in the same run. Prints one ratio
// line; false when it is over its limit.
#pragma once

bool RunVoucherControlTotalsBench();
