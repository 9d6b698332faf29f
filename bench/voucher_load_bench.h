// A stored sales voucher of 1,000 article lines loaded into a voucher
// window's grids (AsignarDatosComprobante, every stage of its lines),
// against its traced statements replayed on bare sqlite3, in the same run.
// Prints one ratio line; false when it is over its limit.
#pragma once

bool RunVoucherLoadBench();
