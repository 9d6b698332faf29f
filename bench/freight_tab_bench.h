// The retail window's freight tab: the supplier listing on the million-article
// fixture against the bare indexed query. Prints one ratio line; false when
// over the limit or when the list did not hold the supplier's articles.
#pragma once

bool RunFreightTabBench();
