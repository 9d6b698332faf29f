// The entries of a remote folder listing (cDirList of cDirItem), the reading of
// the server's listing lines (MLSD facts, Unix and DOS LIST lines) and the file
// time conversion FechaLocalArchivo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ado/value.h"

namespace items::ftp {

// File-attribute bits of a listing entry.
inline constexpr uint32_t kAtributoSoloLectura = 0x1;
inline constexpr uint32_t kAtributoOculto = 0x2;
inline constexpr uint32_t kAtributoSistema = 0x4;
inline constexpr uint32_t kAtributoCarpeta = 0x10;
inline constexpr uint32_t kAtributoArchivo = 0x20;
inline constexpr uint32_t kAtributoNormal = 0x80;
inline constexpr uint32_t kAtributoTemporal = 0x100;
inline constexpr uint32_t kAtributoComprimido = 0x800;
inline constexpr uint32_t kAtributoSinConexion = 0x1000;

struct cDirItem {
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    ado::DateTime CreationTime;
    ado::DateTime LastAccessTime;
    ado::DateTime LastWriteTime;
    int64_t FileSize = 0;
    std::string Filename;
};

// The entries of one listing in the order added. Names that differ only in
// letter case are separate entries; a lookup by name takes the exact name
// first, else the first entry whose name matches without regard to case.
class cDirList {
public:
    // A new entry from the attribute bits and the values. A name already in the
    // list, letter for letter, fails with vb::Error 457.
    void Add(uint32_t lAttrib, ado::DateTime dtCreationTime, ado::DateTime dtLastAccessTime,
             ado::DateTime dtLastWriteTime, int64_t lFileSize, const std::string& sFilename);
    // Leaves the list empty.
    void Clear();
    // By 1-based position (vb::Error 9 when there is none) or by name
    // (vb::Error 5 when there is none).
    const cDirItem& Item(long index) const;
    const cDirItem& Item(const std::string& nombre) const;
    // The entry of that name (see above), or nullptr.
    const cDirItem* Busca(const std::string& nombre) const;
    long Count() const { return static_cast<long>(items_.size()); }
    std::vector<cDirItem>::const_iterator begin() const { return items_.begin(); }
    std::vector<cDirItem>::const_iterator end() const { return items_.end(); }

private:
    std::vector<cDirItem> items_;
    // Position by exact name, and of the first entry by case-folded name.
    std::unordered_map<std::string, size_t> exacto_, plegado_;
};

// A file time (100-nanosecond units since 1 January 1601, UTC) as a local
// date-time. A time out of the calendar's range shows its error number through
// the operator and gives 0 (30/12/1899 00:00).
ado::DateTime FechaLocalArchivo(int64_t fileTime);
// A UTC moment (seconds since 1970) as a file time.
int64_t FileTimeDesdeUnix(int64_t segundosUtc);

// One entry as the server's listing gives it.
struct EntradaListado {
    std::string nombre;
    bool carpeta = false;
    int64_t tamano = 0;
    int64_t fileTime = 0;  // last change, UTC; 0 when the line gives none
};

// A listed name is taken only when it can name a file of the folder: "." and
// "..", names holding "/", "\" or a control character and names of more than
// 1024 characters give nullopt, as do sizes that are not a whole number of 0
// or more.
//
// An MLSD line ("type=file;size=12;modify=20240102030405; name"). Entries of
// the folder itself and of its parent, and lines that are no entry, give
// nullopt.
std::optional<EntradaListado> LeeLineaMlsd(std::string_view linea);
// A LIST line in Unix form ("-rw-r--r-- 1 u g 12 Jan 02 03:04 name", a link's
// " -> target" dropped) or DOS form ("01-02-24  03:04PM  <DIR>  name"). A date
// without a year is the latest such date not after tomorrow (`ahoraUnix`: the
// current UTC time). Other lines ("total 8", ".", "..") give nullopt.
std::optional<EntradaListado> LeeLineaList(std::string_view linea, int64_t ahoraUnix);

// Whether a name matches a listing pattern ("*" and "?", without regard to
// case; "*.*" matches every name, also one without a dot). A run of "*" is
// one "*". The match has no limit that could end it early: its time grows with
// the product of the two lengths.
bool CoincidePatron(const std::string& nombre, const std::string& patron);

}  // namespace items::ftp
