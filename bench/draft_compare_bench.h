// The retail prices sub-tab's draft comparison of an article in 200 sale
// lists, each with a draft row (every tenth differing), against the base-row
// and per-list statements on bare sqlite3 reading every row: prints one ratio
// line; false when over the limit or when the comparison did not run cleanly.
#pragma once

bool RunDraftCompareBench();
