// One picture for several articles, the check-list lookup scripted: the ticked
// articles get their files, thumbnails and rows, replicated to a point of sale;
// the current article ticked again; cancel; a blank path; a code holding an
// apostrophe; a row whose update the database refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <set>

#include "items/pictures/article_pictures.h"
#include "items/pictures/assign_pictures.h"
#include "items/pictures/picture_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"

namespace {

namespace fs = std::filesystem;
using namespace picturetest;
using items::imagenes::AsignarImagenArticulos;
using lookup::Lib_FrmCons3;
using platform::ui::vbInformation;
using platform::ui::vbOK;

// Codes are keyed at a fixed width of 25, so the inserts and lookups here pass the short code
// through this first.
std::string K(const std::string& codigo) { return platform::suite::gUtilGeneral().AnchoFijo(codigo, 25); }
// Doubles each apostrophe so that a code can stand inside SQL text: O'HIGGINS becomes
// 'O''HIGGINS'.
std::string Lit(const std::string& t) {
    std::string r;
    for (char c : t) r += c == '\'' ? std::string("''") : std::string(1, c);
    return "'" + r + "'";
}

// Runs the assignment against the local database and a second one standing for a point of sale. A
// test scripts the lookup and the message boxes first, then calls Asigna, then reads files and
// rows back.
class AsignacionDeImagen : public ConImagenes {
protected:
    void SetUp() override {
        ConImagenes::SetUp();
        // Armed faults live outside the fixture, so they are cleared here and in TearDown; one
        // left unspent would otherwise strike another test.
        ado::sqlite_faults::Reset();
        // The point of sale starts from the same template, and the file has to exist before
        // remota_ opens it.
        fs::copy_file(testsupport::TemplateDatabasePath(), pos_.file("SUC1.db"));
        // Ties the server name POS1 to this folder; the row inserted below names POS1 and SUC1,
        // which together lead to SUC1.db.
        servidores_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_SQLITE_SERVERS", "POS1=" + pos_.path());
        Ejecuta("DELETE FROM V_TA_TPV");
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   1', 'Sucursal Centro', 'POS1', 'SUC1', 0, 0)");
        remota_.Open("Provider=SQLite;Data Source=" + pos_.file("SUC1.db") + ";");
        Escribe(fuera_.file("foto.jpg"), foto_);
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        remota_.Close();
        servidores_.reset();
        ConImagenes::TearDown();
    }
    // The lookup ticks these codes and accepts (nullopt: the user cancels).
    void Elige(std::optional<std::set<std::string>> codigos) {
        // The handler runs later, when the dialog opens inside Asigna, so it holds its own copy of
        // the codes.
        op_.OnModal("Lib_FrmCons3", [codigos](QDialog& d) {
            auto& f = static_cast<Lib_FrmCons3&>(d);
            if (!codigos) {
                f.CmdCancelar_Click();
                return f.result();
            }
            EXPECT_TRUE(f.CheckBoxes);
            int marcados = 0;
            for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) {
                QTreeWidgetItem* fila = f.ListView1->topLevelItem(i);
                // No fixed column is assumed for the code: a row is ticked when the trimmed text
                // of some cell equals a wanted code, and the break keeps that row from counting
                // twice.
                for (int c = 0; c < f.ListView1->columnCount(); ++c)
                    if (codigos->count(fila->text(c).trimmed().toStdString())) {
                        fila->setCheckState(0, Qt::Checked);
                        ++marcados;
                        break;
                    }
            }
            // Catches a code that is not listed or that matches several rows. It must be an
            // EXPECT, since an ASSERT cannot be used in a lambda that returns a value.
            EXPECT_EQ(marcados, static_cast<int>(codigos->size()));
            f.CmdAceptar_Click();
            return f.result();
        });
    }
    void Asigna(std::string ruta, const std::string& codigo) {
        std::string carpeta = "Imagenes\\ImagenesWeb\\";
        AsignarImagenArticulos(ruta, carpeta, codigo);
    }
    // A missing row and a null come back as distinct marker texts, so neither can pass for an
    // empty value. The column name goes into the SQL as it stands.
    std::string Columna(ado::Connection& c, const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = " + Lit(K(codigo)), c);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }
    std::string Local(const std::string& codigo, const std::string& columna) {
        return Columna(directa_, codigo, columna);
    }
    std::string Archivo(const std::string& nombre) { return programa_.file("Imagenes/ImagenesWeb/" + nombre); }
    void Finalizado() { op_.AnswerMsgBox(vbOK).Text("Finalizado").Title("Aviso").Style(vbInformation); }
    // The article got the picture: its file, thumbnails and columns.
    void TieneLaImagen(const std::string& codigo) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(Lee(Archivo(codigo + ".jpg")), foto_);
        // 120 by 90 already fits the largest thumbnail's box, so it is kept at its own size.
        EXPECT_EQ(Tamano(Archivo("thumbs4/" + codigo + ".bmp")), QSize(120, 90));
        EXPECT_EQ(Local(codigo, "RutaImagen"), "Imagenes\\ImagenesWeb\\" + codigo + ".jpg");
        EXPECT_EQ(Local(codigo, "desdetrigger"), "1");
        EXPECT_EQ(Local(codigo, "Imagen"), ado::Value(true).ToString());
    }

    testsupport::TestFolder pos_;
    std::unique_ptr<testsupport::EnvGuard> servidores_;
    ado::Connection remota_;
    const QByteArray foto_ = Jpeg(120, 90);
};

TEST_F(AsignacionDeImagen, TresArticulosMarcados) {
    // 101 is not ticked; it gets the picture because it is the current article passed to Asigna.
    Elige(std::set<std::string>{"102", "103", "104"});
    Finalizado();
    Asigna(fuera_.file("foto.jpg"), "101");
    for (const char* c : {"101", "102", "103", "104"}) {
        TieneLaImagen(c);
        EXPECT_EQ(Columna(remota_, c, "RutaImagen"), "Imagenes\\ImagenesWeb\\" + std::string(c) + ".jpg") << c;
    }
    EXPECT_EQ(Local("105", "RutaImagen"), "<null>");
    EXPECT_FALSE(Existe(Archivo("105.jpg")));
}

// The picture path is the current article's own stored file: ticking that
// article again copies nothing, its thumbnails are made again.
TEST_F(AsignacionDeImagen, ElArticuloActualOtraVez) {
    Escribe(Archivo("101.jpg"), foto_);
    // A copy would carry the same bytes, so only an old write time that survives shows the file
    // was not rewritten.
    const auto hace = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(Archivo("101.jpg"), hace);
    Elige(std::set<std::string>{"101", "102"});
    Finalizado();
    Asigna("Imagenes\\ImagenesWeb\\101.jpg", "101");
    EXPECT_EQ(fs::last_write_time(Archivo("101.jpg")), hace);
    TieneLaImagen("101");
    TieneLaImagen("102");
}

TEST_F(AsignacionDeImagen, CanceladoYRutaEnBlanco) {
    Elige(std::nullopt);
    Asigna(fuera_.file("foto.jpg"), "101");  // no message
    // Cancelling the lookup does not take the picture away from the current article.
    TieneLaImagen("101");
    EXPECT_FALSE(Existe(Archivo("102.jpg")));

    op_.AnswerMsgBox(vbOK).Text("Debe seleccionar una imagen!").Title("Aviso").Style(vbInformation);
    Asigna("   ", "102");
    // Compared with the untouched 103, so the check does not depend on the template's initial
    // value.
    EXPECT_EQ(Local("102", "desdetrigger"), Local("103", "desdetrigger"));
    EXPECT_FALSE(Existe(Archivo("102.jpg")));
}

TEST_F(AsignacionDeImagen, CodigoConApostrofo) {
    // Inserted after SetUp copied the template, so the point of sale lacks this row until
    // replication brings it.
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES (" + Lit(K("O'HIGGINS")) + ", 'CALLE')");
    Elige(std::set<std::string>{"O'HIGGINS"});
    Finalizado();
    Asigna(fuera_.file("foto.jpg"), "101");
    TieneLaImagen("O'HIGGINS");
    EXPECT_EQ(Columna(remota_, "O'HIGGINS", "RutaImagen"), "Imagenes\\ImagenesWeb\\O'HIGGINS.jpg");
}

// The database refuses one article's row: the error box under the routine's
// name; ignore goes on with the next article and leaves that one as it was,
// files included; retry stores it.
TEST_F(AsignacionDeImagen, UnaFilaRechazada) {
    // 5 answers ignore and 4 answers retry.
    for (int respuesta : {5, 4}) {
        SCOPED_TRACE(respuesta);
        Ejecuta("UPDATE Quendaril SET RutaImagen = NULL, desdetrigger = 0");
        // Both passes share one fixture, so rows and files go back to the start; otherwise the
        // first pass's pictures could satisfy the second's checks.
        fs::remove_all(programa_.file("Imagenes"));
        // The current article's update runs first (statement 0); 102's is next.
        ado::sqlite_faults::FailStatement(db_.path(), 1, 547);
        Elige(std::set<std::string>{"102", "103"});
        op_.AnswerMsgBox(respuesta).TextContains("547");
        // Asked() keeps growing over both passes, so positions are taken relative to this size.
        // The error box is the second new entry, and the ASSERT_GT below guards that index.
        const size_t antes = op_.Asked().size();
        Finalizado();
        Asigna(fuera_.file("foto.jpg"), "101");
        ASSERT_GT(op_.Asked().size(), antes + 1);
        EXPECT_THAT(op_.Asked()[antes + 1].title, testing::HasSubstr("AsignarImagenArticulos"));
        TieneLaImagen("101");
        TieneLaImagen("103");
        if (respuesta == 4) {
            TieneLaImagen("102");
        } else {
            EXPECT_EQ(Local("102", "RutaImagen"), "<null>");
            EXPECT_EQ(Local("102", "desdetrigger"), "0");
            EXPECT_FALSE(Existe(Archivo("102.jpg")));
            EXPECT_FALSE(Existe(Archivo("thumbs0/102.bmp")));
        }
    }
}

}  // namespace
