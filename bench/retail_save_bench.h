// Saving a changed article through the retail item window, against the same
// statements replayed on bare sqlite3 in one transaction each: prints one
// ratio line; false when over the limit or when a save did not run cleanly.
#pragma once

bool RunRetailSaveBench();
