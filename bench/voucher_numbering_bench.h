// Ten stock-voucher numbers for a type with 200,000 movements and ten trip
// numbers with 100,000 trips stored, each number past the stored ones, traced
// and replayed on bare sqlite3 in the same run. Prints one ratio line; false
// when it is over its limit.
#pragma once

bool RunVoucherNumberingBench();
