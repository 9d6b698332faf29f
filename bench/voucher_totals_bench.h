// The voucher's amount in totals-only mode (ObtieneImporte) over 1,000 article,
// 100 task and 100 concept lines, against a bare loop reading the same cells
// with the same conversions. Prints one ratio line; false when over its limit.
#pragma once

bool RunVoucherTotalsBench();
