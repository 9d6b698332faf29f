// Test helpers: a temporary folder removed at destruction, and a fresh demo
// database (built from db/) in a folder of its own.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace testsupport {

// A new, empty, uniquely named folder under the system's temporary folder;
// removed with everything in it when the object goes.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder, with a trailing '/'.
    const std::string& path() const { return path_; }
    // path() + name.
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// The station whose demo database a test uses: the standard one (demo), or the
// retail station's (demoretail: the demo rows with the keys of db/retail/).
enum class Estacion { Estandar, Retail };

// A database file holding the schema and demo rows of db/, private to one test.
// The scripts run once per set of scripts and test program; each TestDatabase is
// a copy of that template. Throws std::runtime_error when the build fails.
class TestDatabase {
public:
    // `dispersa`: a copy of the sparse template (HazDispersa) instead.
    explicit TestDatabase(Estacion estacion = Estacion::Estandar, bool dispersa = false);

    const std::string& path() const { return path_; }
    // "Provider=SQLite;Data Source=<path>;"
    std::string connectionString() const;
    // A connection opened on the database.
    ado::Connection Open() const;
    const TestFolder& folder() const { return folder_; }

private:
    TestFolder folder_;
    std::string path_;
};

// A connection on a TestDatabase opened at its first use. Fixtures keep one to
// read and write past the code under test, which most of their tests never do,
// and each opening reads the whole schema.
class ConexionAlUsar {
public:
    explicit ConexionAlUsar(const TestDatabase& db) : db_(db) {}
    ConexionAlUsar(const ConexionAlUsar&) = delete;
    ConexionAlUsar& operator=(const ConexionAlUsar&) = delete;

    // The connection, opened now when it is not yet.
    ado::Connection& get() const;
    operator ado::Connection&() const { return get(); }
    ado::Recordset Execute(const std::string& sql, long* recordsAffected = nullptr, long options = -1) const {
        return get().Execute(sql, recordsAffected, options);
    }
    // Closed when it was opened; the next use opens it again.
    void Close();

private:
    const TestDatabase& db_;
    mutable ado::Connection conn_;
};

// The template TestDatabase copies (built on first use).
const std::string& TemplateDatabasePath(Estacion estacion = Estacion::Estandar);
// The template's sparse copy (HazDispersa), made once like the template.
const std::string& TemplateDispersaPath(Estacion estacion = Estacion::Estandar);
// The file overwritten with a copy of the station's template, or of its sparse
// copy. BaseEnLugar does it as a fixture's member declared after its
// TestDatabase: in place of the fixture's database, before it is opened.
void CopiaPlantilla(const std::string& archivo, Estacion estacion, bool dispersa);
struct BaseEnLugar {
    BaseEnLugar(const std::string& archivo, Estacion estacion, bool dispersa) {
        CopiaPlantilla(archivo, estacion, dispersa);
    }
};

// Turns the database file into its sparse copy, on which a clerk walk must hold
// as on the demo rows: in the article table every nullable column is NULL but
// the description and the unit, and the rows of every other table tied to an
// article (a column whose name starts with IDARTICULO) are removed. Views are
// left alone; they show what their tables hold.
void HazDispersa(const std::string& path);

}  // namespace testsupport
