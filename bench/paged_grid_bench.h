// The paged grid's first page with the item window's settings at 10,000 and
// 1,000,000 articles against bare sqlite3: prints its ratio lines; false when
// one is over its limit.
#pragma once

bool RunPagedGridBench();
