// The variants window's opening on a parent with 500 stored variants and the
// generation of 5 x 10 x 10 combinations over them, each against bare sqlite3
// running the same reads: prints one ratio line each; false when a ratio is
// over its limit or a run did not end as expected.
#pragma once

bool RunVariantsBench();
