// A 300-line plain order ticket printed to a pseudo-terminal against the two
// queries it runs on bare sqlite3 plus the same bytes written to the same
// device with write(2), right after each ticket. Prints one ratio line; false
// when it is over its limit.
#pragma once

bool RunKitchenTicketBench();
