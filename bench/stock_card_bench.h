// The retail window's stock card: 20,000 movements of an article in 50
// deposit and lot groups loaded by "Cargar >>>", against bare sqlite3
// running and reading the same three statements in the same run: prints one
// ratio line; false when over the limit or when the card did not fill as
// expected.
#pragma once

bool RunStockCardBench();
