// The staging of one receipt of 400 applied invoices and 600 ledger lines
// (cash in two currencies, cheques, cards, DC, retentions, the customer's
// line) against bare sqlite3 running the statements the call ran in one
// transaction. Prints one ratio line; false when it is over its limit.
#pragma once

bool RunReceiptsBench();
