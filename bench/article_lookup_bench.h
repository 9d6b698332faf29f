// ExisteArticulo against the bare indexed query at 1,000,000 articles: prints
// one ratio line per kind of code; false when a ratio is over its limit or a
// lookup gives another answer than the bare query.
#pragma once

bool RunArticleLookupBench();
