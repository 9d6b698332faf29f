// Saving a new article through the item window against the same rows written
// by bare sqlite3 inserts in one transaction: prints one ratio line; false
// when the ratio is over its limit or a save did not run cleanly.
#pragma once

bool RunSaveBench();
