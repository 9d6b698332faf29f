// The quick-creation window's article query for a typed bar code at 1,000,000
// articles beside the same statement on bare sqlite3: one ratio line each for
// a code found and a miss; false when a ratio is over its limit or the answers
// differ.
#pragma once

bool RunQuickLookupBench();
