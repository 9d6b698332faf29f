// Loading an article with 300 components, 60 tasks, 20 categories and 4
// deposits into the retail item window, against the same statements replayed
// on bare sqlite3: prints one ratio line; false when over the limit or when
// the load did not run cleanly.
#pragma once

bool RunRetailLoadBench();
