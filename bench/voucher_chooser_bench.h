// The voucher chooser filling its list: 10,000 invoices, and 2,000 purchase
// orders each with its reception-report lookup, against the same query and
// lookups stepped on bare sqlite3 right after each fill. Prints one ratio
// line per list; false when one is over its limit.
#pragma once

bool RunVoucherChooserBench();
