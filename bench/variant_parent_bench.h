// The variants' parent-side work against bare sqlite3 replaying the same
// statements in the same run: the propagation of a parent's master data to
// 500 variants, the stock matrix of 500 variants, the renumbering of 2,000
// variants (each at most 3 times bare) and the similar-articles search over
// 100,000 articles (at most 2). One ratio line each; false when a ratio is
// over its limit or a run did not end as expected.
#pragma once

bool RunVariantParentBench();
