// The JSON reader on a product-information answer of about 2 MB with 5,000
// offers, against Qt's JSON reader on the same text. Prints one ratio line;
// false when it is over its limit.
#pragma once

bool RunJsonParseBench();
