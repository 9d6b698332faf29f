// Loading an article with 200 components and 20 tasks into the standard item
// window, every row costed by its check, against the same statements replayed
// on bare sqlite3: prints one ratio line; false when over the limit or when
// the load did not run cleanly.
#pragma once

bool RunComponentsLoadBench();
