// The components-mode authorisation of the cost-change dialog against the same
// statements replayed on bare sqlite3: prints one ratio line; false when the
// ratio is over its limit or the authorisation did not run cleanly.
#pragma once

bool RunCostPropagationBench();
