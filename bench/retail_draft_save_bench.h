// Draft saves through the retail item window (every sale-grid row changed),
// against the same statements replayed on bare sqlite3 in one transaction
// each: prints one ratio line; false when over the limit or when a save did
// not write its drafts cleanly.
#pragma once

bool RunRetailDraftSaveBench();
