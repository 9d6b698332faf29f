// The article LIKE search (statement built, engine statement path, data layer
// open and fetch of up to "TopConsArt" rows) over 1,000,000 articles against
// bare sqlite3 running the same SELECT with its own LIKE: one ratio line per
// case; false when a ratio is over its limit or the row counts differ.
#pragma once

bool RunLikeSearchBench();
