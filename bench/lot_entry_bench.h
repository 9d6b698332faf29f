// CargaDatos of the series and lot dialog in stock consultation over 5,000
// serial rows and over 2,000 lots of one article in one deposit, traced and
// replayed on bare sqlite3 in the same run. Prints one ratio line each; false
// when one is over its limit.
#pragma once

bool RunLotEntryBench();
