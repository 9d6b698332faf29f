// The picture rows of the voucher print staging: 100 electronic invoices in
// dollars with their QR code, the authority's picture and the logo, against
// bare libqrencode drawing the same codes to PNG and bare sqlite3 running the
// statements the call ran (the same picture bytes among them) in one
// transaction. Prints one ratio line; false when it is over its limit.
#pragma once

bool RunStagingQrBench();
