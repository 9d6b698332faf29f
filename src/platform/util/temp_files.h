// The program's own temporary files: a file growing under a hidden name
// beside the file it will become (a report PDF, a copy of a report file), and
// the private temporary folder's report PDFs and QR pictures. Each is held
// under a lock while its writer has it open; a writer that is killed leaves
// it to the sweep of a later start.
#pragma once

#include <string>

namespace platform {

// Makes a temporary file from `plantilla` (mkstemps: six "X" before the last
// `sufijo` characters of the name), open for writing with the owner's
// permissions and locked while the descriptor stays open (the sweep of
// another start leaves it alone), and writes its folder down among those the
// sweep looks in. The descriptor (or -1, errno set, when no file could be
// made); `ruta` gets the file's name.
int CreaTemporal(const std::string& plantilla, int sufijo, std::string& ruta);

// The start-up sweep: removes this program's temporaries a minute old at
// least that no running program holds open under a lock, in every folder a
// temporary was made in (hidden ".<name>.pdf-XXXXXX" and
// ".<name>.copia-XXXXXX" files) and in the private temporary folder (also
// its report PDFs "quendaril-*.pdf" and QR pictures "qr-XXXXXX.png"); folders
// that no longer exist are forgotten. Nothing else is touched: a file under a
// final name, a link, a folder.
void BorraTemporalesHuerfanos();

// The list of the folders the sweep looks in (in the data folder).
std::string ListaDeCarpetasTemporales();

}  // namespace platform
