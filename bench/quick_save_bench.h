// Saving 200 new articles from the quick-creation window (lookup rows, the
// article, its price row), beside the same statements on bare sqlite3, one
// transaction per article, on copies of the demo database: one ratio line.
#pragma once

bool RunQuickSaveBench();
