// Saving the variants window's grid of 500 rows (250 stored variants changed,
// 250 new ones) beside bare sqlite3 running the same statements in one
// transaction: prints one ratio line; false when over its limit or the save
// did not end as expected.
#pragma once

bool RunVariantsSaveBench();
