// The freight tab's "Aplicar porcentajes" over 50 listed articles, against the
// statements their loads and saves sent replayed on bare sqlite3. Prints one
// ratio line; false when over the limit or when an article was not saved.
#pragma once

bool RunFreightBatchBench();
