// ExisteArticulo against the bare indexed query at 1,000,000 articles: prints
// one ratio line per kind of code; false when a ratio is over its limit or a
// lookup gives another answer than the bare query.
#pragma once

bool RunArticleLookupBench();

// The fixture database of 1,000,000 articles (built once per schema and build);
// reused tells whether it was kept from an earlier run.
#include <string>
std::string ArticleBenchDatabase(bool& reused);
