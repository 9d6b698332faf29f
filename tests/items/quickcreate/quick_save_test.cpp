// The quick-creation window's save, on the embedded back end and through the
// ODBC driver: a new article with its lookup rows, scale code, picture and
// price row; an existing article updated; each save all or nothing under
// injected faults; the replay on a point of sale; [F2] itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/items_fixture.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/quick_save.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/startup.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace faults = ado::sqlite_faults;
using items::altarapida::EstadoAlta;
using items::altarapida::FrmArtAlta;
using platform::text::Trim;

// Each test runs twice over the same kind of database file, once through the embedded back end and
// once through the ODBC driver. A test fills the window with Pon, Desc and Marca, saves with
// CmdAlta_Click, then reads the tables back by SQL. EstadoAlta, gSeccionIni and NombreEjecutable
// are process-wide, so whatever changes them must put them back.
class GrabaAlta : public itemstest::ConArticulos, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        // A fault armed by an earlier test and not reached would otherwise fire in the middle of
        // this one.
        faults::Reset();
        // Both variables point into the test's own folder, so settings files and temporary files
        // stay apart from those of the station running the tests.
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        temp_ = std::make_unique<testsupport::EnvGuard>("Temp", carpeta_.path());
        // The section name is a global, kept here and put back in TearDown.
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "PC|PRUEBA";
        for (const char* t : {"V_TA_TipoArticulo", "V_TA_RUBROS", "V_TA_UNIDAD", "V_TA_TPV", "AUX_ERR"})
            Ejecuta(std::string("DELETE FROM ") + t);
        // This state outlives the window. Without a fresh value, HayError or ArticuloNuevo of the
        // previous test would steer the first save.
        EstadoAlta() = items::altarapida::EstadoAltaRapida{};
        fotos_ = carpeta_.path() + "/fotos/";
        // The trailing slash matters: the tests append file names straight to this text. The
        // folder itself is not created here.
        Configura("RutaImagenes", fotos_);
        Configura("WSArticulos", " ");
        Configura("WS_PRODUCTINFO_URL", "http://127.0.0.1:9/");
        // The base settings are prices without VAT, no retail, sale class 1 and list 3. A test
        // changes just the settings it is about, and the expected columns below assume the rest.
        Configura("MaestroArticuloConIva", "NO");
        Configura("RETAIL", "NO");
        Configura("PIVA", "21");
        Configura("TIPOEAN", "");
        Configura("ClasePrecioVenta", "1");
        Configura("ClasePrecioListaProv", "");
        Configura("CodigoBarraAutomatico", "NO");
        Configura("Zelt_ListaPR", "3");
        // The list header is stored under the four-character code while the setting above says
        // "3", so a save has to pad the number to find it. NOMBRE is copied from here to the price
        // row.
        Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   3', 'DISTRIBUIDORES', 'V')");
        // The switch comes after the seeding, so both back ends start from equal rows in the same
        // file. The instances held on the embedded connection are released before the main one is
        // opened again through the driver.
        if (GetParam()) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    // The window goes first because it holds a recordset on the database that the base fixture
    // takes down last.
    void TearDown() override {
        w_.reset();
        faults::Reset();
        session::gSeccionIni = seccion_;
        ConArticulos::TearDown();
    }

    // The old window is destroyed before the new one is built, so two never exist at once; a
    // reference from an earlier call is dead afterwards. DesdeConsulta is set before Form_Load:
    // true is the quick-load mode that stays open after a save, false the one-code mode that
    // hides.
    FrmArtAlta& Abre(bool desdeConsulta = true) {
        w_.reset();
        w_ = std::make_unique<FrmArtAlta>();
        w_->DesdeConsulta = desdeConsulta;
        w_->Form_Load();
        return *w_;
    }
    void Pon(const std::string& c, const std::string& t) { w_->PonCampo(c, t); }
    std::string T(const std::string& c) const { return w_->TextoCampo(c); }
    // Sets the description beside a code directly. On saving, this text decides the code: a known
    // description gives its stored code, a new one gets a lookup row.
    void Desc(const std::string& c, const std::string& t) { w_->DescDe(c)->setText(QString::fromStdString(t)); }
    void Marca(const std::string& c) { w_->CheckDe(c)->setChecked(true); }

    // K brings the code to its stored width. A NULL column reads as "<null>" and a missing row as
    // "<sin fila>", so the two can be told apart in an assertion.
    std::string Art(const std::string& codigo, const std::string& columna) {
        return Col("Quendaril", columna, "IDARTICULO = " + Lit(K(codigo)));
    }
    // The row is chosen by article alone, without the list, so it suits tests that keep a single
    // price row per article.
    std::string Precio(const std::string& codigo, const std::string& columna) {
        return Col("Tormiral", columna, "IDARTICULO = " + Lit(K(codigo)));
    }
    // Every row of the tables a save touches, as text.
    std::string Volcado() {
        std::string r;
        for (const char* t : {"Quendaril", "Tormiral", "V_TA_RUBROS", "V_TA_TipoArticulo", "V_TA_UNIDAD"}) {
            ado::Recordset rs;
            // The fixed order lets two dumps be compared as plain text, before and after a save.
            rs.Open(std::string("SELECT * FROM ") + t + " ORDER BY 1", directa_);
            r += std::string("[") + t + "]";
            for (; !rs.Eof(); rs.MoveNext()) {
                const ado::Fields f = rs.GetFields();
                for (long i = 0; i < f.Count(); ++i) {
                    const ado::Value& v = f[i].GetValue();
                    // NULL is written as "~" so that a column changed from NULL to an empty text
                    // shows up as a difference.
                    r += v.IsNull() ? std::string("~") : v.AsText();
                    r += "|";
                }
                r += "\n";
            }
        }
        return r;
    }
    // The picture files (the folders a save makes stay, empty).
    std::string Archivos() {
        std::string r;
        // Until a first save with a picture the folder may not exist, and iterating over a missing
        // folder throws.
        if (!fs::exists(fotos_)) return r;
        // The result lists paths and not contents: it shows files added or removed, not a file
        // rewritten under the same name.
        for (const auto& e : fs::recursive_directory_iterator(fotos_))
            if (e.is_regular_file()) r += e.path().string() + ";";
        return r;
    }
    // Writes a real JPEG, so that the window can load it. The folder must exist already; a failed
    // write is reported by the assertion.
    void ImagenEn(const std::string& ruta) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        ASSERT_TRUE(img.save(QString::fromStdString(ruta), "JPG"));
    }
    // A picture held by the window, from that file.
    void Retiene(const std::string& ruta) {
        w_->imglogo = QImage(QString::fromStdString(ruta));
        // A file that cannot be read leaves a null image, which would count as no picture at all;
        // a small blank one takes its place so that the window does hold something.
        if (w_->imglogo.isNull()) w_->imglogo = QImage(4, 4, QImage::Format_RGB32);
        Pon("RutaImagen", ruta);
    }
    // The update's statement for a table, from the window's statement list.
    std::string Sentencia(const std::string& comienzo) const {
        // Finding the text at position 0 makes this a prefix test, and the first match wins. The
        // list covers the latest save: after an update the INSERT of the save before is no longer
        // in it.
        for (const std::string& x : w_->ListaSentencias)
            if (x.rfind(comienzo, 0) == 0) return x;
        return "<ninguna>";
    }
    // A new article's fields.
    void Completa(const std::string& descripcion = "YERBA SUAVE 1KG") {
        Pon("Descripcion", descripcion);
        // The three figures agree under VAT of 21: cost 800 plus 25 percent is 1000, and 1000 plus
        // 21 percent is the price 1210.
        Pon("Precio", "1210");
        Pon("Costo", "800");
        Pon("Utl_P1", "25");
    }

    // Declared first, so it is destroyed last: the window and the environment guards that refer to
    // the folder are gone before it.
    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> ini_, temp_;
    std::unique_ptr<FrmArtAlta> w_;
    std::string seccion_, fotos_;
};

// ---- A new article ----

TEST_P(GrabaAlta, ArticuloNuevoConClasificacionesYFilaDePrecio) {
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7791234567890");
    // The apostrophe here and in the brand would end an SQL literal if it were not escaped. The
    // article keeps it in its description, while the brand is stored without it.
    Completa("YERBA D'ANGELO 1KG");
    Desc("IdRubro", "ALMACEN");
    Desc("idTipo", "D'ANGELO");
    Marca("Exento");
    Pon("CuentaProveedor", "PROV1");
    Pon("CodigoArtProveedor", "P-77");
    EstadoAlta().HayError = true;  // a field check's error left over
    w.CmdAlta_Click();

    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(w.LblProceso->text().toStdString(), "Se ha grabado correctamente el articulo 1");
    EXPECT_EQ(w.CodArtNuevo, "1");
    EXPECT_TRUE(w.pAceptar);
    EXPECT_FALSE(EstadoAlta().Grabando);
    EXPECT_EQ(T("Descripcion"), "") << "reset for the next article";

    // The save hands out the lookup codes, so they are read back by description and then expected
    // in the article's own columns.
    const std::string rubro = Col("V_TA_RUBROS", "IDRUBRO", "DESCRIPCION = 'ALMACEN'");
    // The brand as ElCodigo looks it up, so the next "D'ANGELO" finds it.
    const std::string marca = Col("V_TA_TipoArticulo", "IDTIPO", "DESCRIPCION = 'DANGELO'");
    ASSERT_NE(rubro, "<sin fila>");
    ASSERT_NE(marca, "<sin fila>");
    // The test entered no unit: UD is the default, and its lookup row is written along with the
    // article.
    EXPECT_EQ(Col("V_TA_UNIDAD", "DESCRIPCION", "IDUNIDAD = 'UD'"), "UNIDAD");
    // Values are compared as stored, padding included: the unit is filled on the right to four
    // characters and the currency on the left. PRECIO2 stays NULL because this is not a retail
    // setup, and RutaImagen because no picture is held.
    const std::map<std::string, std::string> articulo = {
        {"CODIGOBARRA", K("7791234567890")}, {"DESCRIPCION", "YERBA D'ANGELO 1KG"}, {"IDUNIDAD", "UD  "},
        {"IDRUBRO", rubro}, {"IDTIPO", marca}, {"Exento", "1"}, {"Pesable", "0"}, {"Suspendido", "0"},
        {"COSTO", "800"}, {"PRECIO1", "1210"}, {"PRECIO2", "<null>"}, {"CuentaProveedor", "PROV1"},
        {"CodigoArtProveedor", K("P-77")}, {"TasaIVA", "21"}, {"Moneda", "   1"}, {"desdetrigger", "0"},
        {"RutaImagen", "<null>"},
    };
    for (const auto& [c, v] : articulo) EXPECT_EQ(Art("1", c), v) << c;
    // The two dates depend on the clock, so the check is just that they were filled.
    EXPECT_NE(Art("1", "FhAlta"), "<null>");
    EXPECT_NE(Art("1", "FhUltimoCosto"), "<null>");
    const std::map<std::string, std::string> fila = {
        // A list without rows takes the window's form: prices without VAT.
        {"IDLISTA", "   3"}, {"NOMBRE", "DISTRIBUIDORES"}, {"TIPOLISTA", "V"}, {"CONIVA", "0"},
        {"COSTO", "800"},    {"UTILIDAD", "25"},           {"PRECIO1", "1210"}, {"PRECIO2", "<null>"},
        {"descripcionarticulo", "YERBA D'ANGELO 1KG"},     {"DESDETRIGGER", "0"},
    };
    for (const auto& [c, v] : fila) EXPECT_EQ(Precio("1", c), v) << c;
}

TEST_P(GrabaAlta, DescripcionesVaciasNoEscribenClasificaciones) {
    Ejecuta("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('  10', 'FERRETERIA')");
    FrmArtAlta& w = Abre();
    Completa();
    Pon("IdRubro", "10");  // a code typed, its description box empty
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    // The empty description box must not blank the name stored for code 10.
    EXPECT_EQ(Col("V_TA_RUBROS", "DESCRIPCION", "IDRUBRO = '  10'"), "FERRETERIA");
    EXPECT_EQ(Contar("V_TA_RUBROS"), 1);
    EXPECT_EQ(Contar("V_TA_TipoArticulo"), 0);
    EXPECT_EQ(Art("1", "IDRUBRO"), "  10");
    EXPECT_EQ(Art("1", "IDUNIDAD"), "UD  ");
    // Without a typed bar code an article that is not weighed stores NULL, not an empty text.
    EXPECT_EQ(Art("1", "CODIGOBARRA"), "<null>");
}

// One setup of the price classes with what it should write. The settings in config go on top of
// those of SetUp, and just the listed columns are compared.
struct CasoPrecio {
    const char* nombre;
    std::map<std::string, std::string> config;
    const char* programa;
    std::map<std::string, std::string> articulo;  // column -> value
    std::map<std::string, std::string> fila;      // "" : no price row
};

TEST_P(GrabaAlta, ClasesYListaDeLaFilaDePrecio) {
    // In retail with classes 1 and 2, the price 1210 goes to PRECIO1 and the cost 800 to PRECIO2;
    // with no supplier class set, PRECIO1 alone is filled. Class settings are trimmed, and a value
    // such as "1,PRECIO2" falls back to class 1, so setting text does not end up as a column name.
    // A list code already padded finds the same row. The purchasing program and a blank list both
    // save the article without a price row.
    const std::vector<CasoPrecio> casos = {
        {"minorista, clases iguales", {{"RETAIL", "SI"}}, "quendaril",
         {{"PRECIO1", "1210"}, {"PRECIO2", "<null>"}}, {{"PRECIO1", "1210"}, {"PRECIO2", "<null>"}}},
        {"minorista, clases distintas", {{"RETAIL", "SI"}, {"ClasePrecioListaProv", " 2 "}}, "quendaril",
         {{"PRECIO1", "1210"}, {"PRECIO2", "800"}}, {{"PRECIO1", "1210"}, {"PRECIO2", "800"}}},
        {"clase de venta 3", {{"ClasePrecioVenta", " 3"}}, "quendaril",
         {{"PRECIO3", "1210"}, {"PRECIO1", "<null>"}}, {{"PRECIO3", "1210"}, {"PRECIO1", "<null>"}}},
        {"clase no valida", {{"ClasePrecioVenta", "1,PRECIO2"}}, "quendaril", {{"PRECIO1", "1210"}},
         {{"PRECIO1", "1210"}}},
        {"lista ya rellenada", {{"Zelt_ListaPR", "   3"}}, "quendaril", {}, {{"IDLISTA", "   3"}}},
        {"compras", {}, "DRUMESTA", {{"PRECIO1", "1210"}}, {}},
        {"lista en blanco", {{"Zelt_ListaPR", " "}}, "quendaril", {{"PRECIO1", "1210"}}, {}},
    };
    for (const CasoPrecio& c : casos) {
        SCOPED_TRACE(c.nombre);
        // With both tables empty, the article of each case gets code 1 again, which the checks
        // below rely on.
        Ejecuta("DELETE FROM Quendaril");
        Ejecuta("DELETE FROM Tormiral");
        for (const auto& [k, v] : c.config) Configura(k, v);
        // The program's name decides whether there is a sale list, so it is set before the window
        // opens and put back after the checks.
        database::NombreEjecutable() = c.programa;
        FrmArtAlta& w = Abre();
        Completa();
        w.CmdAlta_Click();
        EXPECT_FALSE(EstadoAlta().HayError);
        for (const auto& [col, v] : c.articulo) EXPECT_EQ(Art("1", col), v) << col;
        if (c.fila.empty()) {
            EXPECT_EQ(Contar("Tormiral"), 0);
        } else {
            EXPECT_EQ(Precio("1", "IDLISTA"), "   3");
            for (const auto& [col, v] : c.fila) EXPECT_EQ(Precio("1", col), v) << col;
        }
        if (std::string(c.programa) == "DRUMESTA") EXPECT_EQ(w.pIdLista, "");
        database::NombreEjecutable() = "quendaril";
        // Puts back the settings this case changed. The loop blanks every key other than RETAIL
        // and Zelt_ListaPR, which is why the sale class is set to 1 again right after it.
        for (const auto& [k, v] : c.config) Configura(k, k == "RETAIL" ? "NO" : k == "Zelt_ListaPR" ? "3" : "");
        Configura("ClasePrecioVenta", "1");
    }
}

TEST_P(GrabaAlta, CodigoDeBalanzaDelArticuloPesable) {
    // The new number follows the highest one in use, so this article makes the next save get 42
    // although lower numbers are free.
    Articulo("41", "OTRO", "UN");
    struct Caso {
        const char* mascara;
        const char* barra;
        const char* esperado;
    };
    // Without a mask the code has five digits, 42 giving 00042. The mask with four C gives four
    // digits, 0042. A bar code typed by hand is kept even though the article is weighed.
    for (const Caso& c : {Caso{"", "", "00042"}, Caso{"2CCCCPPPPPD", "", "0042"},
                          Caso{"", "2000042000000", "2000042000000"}}) {
        SCOPED_TRACE(c.mascara);
        // Article 41 stays, so that every case is numbered 42 again.
        Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO <> " + Lit(K("41")));
        Ejecuta("DELETE FROM Tormiral");
        Configura("TIPOEAN", c.mascara);
        FrmArtAlta& w = Abre();
        Completa();
        Pon("Codigo", c.barra);
        Marca("Pesable");
        w.CmdAlta_Click();
        EXPECT_EQ(Art("42", "CODIGOBARRA"), K(c.esperado));
        EXPECT_EQ(Art("42", "Pesable"), "1");
    }
}

TEST_P(GrabaAlta, ImagenRetenidaConYSinRuta) {
    ImagenEn(carpeta_.file("origen.jpg"));
    FrmArtAlta& w = Abre();
    Completa();
    Retiene(carpeta_.file("origen.jpg"));
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    // The file is named after the new article's code, not after the file it came from. A bitmap
    // thumbnail is written in its own folder beside it.
    EXPECT_EQ(Art("1", "RutaImagen"), fotos_ + "1.jpg");
    EXPECT_EQ(Art("1", "Imagen"), "1");
    // A save that writes a picture path leaves 1 here, against 0 for the article saved without
    // one.
    EXPECT_EQ(Art("1", "desdetrigger"), "1");
    EXPECT_TRUE(fs::exists(fotos_ + "1.jpg"));
    EXPECT_TRUE(fs::exists(fotos_ + "thumbs4/1.bmp"));
    // The window drops the picture with its box: the next article, values
    // kept or not, is saved without it.
    EXPECT_TRUE(w.imglogo.isNull());
    // This box keeps the typed values for the next article. The picture must go all the same, or
    // article 2 would be saved with the image of article 1.
    w.ChkLimpiar->setChecked(true);
    Completa("OTRA YERBA");
    w.CmdAlta_Click();
    EXPECT_EQ(Art("2", "RutaImagen"), "<null>");
    EXPECT_FALSE(fs::exists(fotos_ + "2.jpg"));
    // A held picture without path: the files left under the new code go.
    ImagenEn(fotos_ + "3.jpg");
    Completa("TERCERA");
    // The path box stays empty: a held image alone does not make a path, and the old 3.jpg must
    // not pass for the picture of the new article 3.
    w.imglogo = QImage(4, 4, QImage::Format_RGB32);
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_FALSE(fs::exists(fotos_ + "3.jpg"));
}

// ---- An article that exists ----

TEST_P(GrabaAlta, ArticuloExistentePorCodigoDeBarras) {
    // The extra assignments give the row values to compare with: a price and cost that will
    // change, a family that will not, and an id different from the code.
    Articulo("55", "VIEJA", "UN  ", "7790055", "PRECIO1 = 10, COSTO = 5, IDFAMILIA = '0102', id = 77");
    Ejecuta("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('1000', 'VIEJO')");
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790055");
    Completa("NUEVA D'ESCRIPCION");
    Pon("IdRubro", "2000");  // the description box decides the code
    Desc("IdRubro", "VIEJO");
    // This label differs from the description box. The check on V_TA_RUBROS below shows that row
    // 1000 keeps VIEJO and does not take the label's text.
    w.EtiquetaDe("IdRubro")->setText("ETIQUETA");
    Desc("idTipo", "MARCA NUEVA");
    w.EtiquetaDe("idTipo")->setText("MARCA NUEVA");
    Desc("IdUnidad", "KILO");
    w.EtiquetaDe("IdUnidad")->setText("KILO");
    // Equal to the stored family, so the update must leave this column out.
    Pon("IdFamilia", "0102");
    Pon("TasaIVA", "10.5");
    w.CmdAlta_Click();
    ASSERT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Contar("Quendaril"), 1) << "nothing inserted";
    EXPECT_EQ(w.LblProceso->text().toStdString(), "Se ha grabado correctamente el articulo 55");
    EXPECT_EQ(w.CodArtNuevo, "55");

    // The update's columns: those changed since the window's reset and not
    // already stored so (the family, the bar code), in the window's order;
    // the margin is not among them.
    const std::string upd = Sentencia("UPDATE Quendaril");
    std::vector<std::string> columnas;
    // Captures the name that stands between SET or a comma and the equals sign, which yields the
    // updated columns in statement order.
    const std::regex par(R"((?:SET |,)\s*([A-Za-z0-9_]+) = )");
    for (auto it = std::sregex_iterator(upd.begin(), upd.end(), par); it != std::sregex_iterator(); ++it)
        columnas.push_back((*it)[1]);
    // ElementsAre checks the order as well as the set, so an extra, missing or moved column fails
    // here.
    EXPECT_THAT(columnas, testing::ElementsAre("Descripcion", "Precio1", "IdUnidad", "IdRubro", "IdTipo", "Costo",
                                               "TasaIVA", "DESDETRIGGER"))
        << upd;
    EXPECT_EQ(Art("55", "DESCRIPCION"), "NUEVA D'ESCRIPCION");
    EXPECT_EQ(Art("55", "IDRUBRO"), "1000");
    EXPECT_EQ(T("IdRubro"), "") << "reset after the save";
    EXPECT_EQ(Art("55", "PRECIO1"), "1210");
    EXPECT_EQ(Art("55", "COSTO"), "800");
    EXPECT_EQ(Art("55", "TasaIVA"), "10.5");
    EXPECT_EQ(Art("55", "CODIGOBARRA"), K("7790055"));
    EXPECT_EQ(Col("V_TA_RUBROS", "DESCRIPCION", "IDRUBRO = '1000'"), "VIEJO");
    // The brand is new, so its code is not known beforehand: it is read from the article and
    // followed to the lookup row.
    const std::string marca = Art("55", "IDTIPO");
    EXPECT_EQ(Col("V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO = " + Lit(marca)), "MARCA NUEVA");
    EXPECT_EQ(Col("V_TA_UNIDAD", "DESCRIPCION", "IDUNIDAD = " + Lit(Art("55", "IDUNIDAD"))), "KILO");
    // The price row inserted, then updated by the next save.
    EXPECT_EQ(Precio("55", "UTILIDAD"), "25");
    EXPECT_EQ(Precio("55", "IDLISTA"), "   3");
    EXPECT_EQ(Precio("55", "NOMBRE"), "DISTRIBUIDORES");
    EXPECT_EQ(Precio("55", "PRECIO1"), "1210");
    EXPECT_NE(Sentencia("INSERT INTO Tormiral"), "<ninguna>");
    // The window was reset by the first save, so the bar code is typed again to find the same
    // article.
    Pon("Codigo", "7790055");
    Completa("NUEVA");
    Pon("Precio", "1500");
    Pon("Utl_P1", "40");
    w.CmdAlta_Click();
    EXPECT_NE(Sentencia("UPDATE Tormiral"), "<ninguna>");
    // The price row exists by now. A second insert would leave two rows for one article and list.
    EXPECT_EQ(Sentencia("INSERT INTO Tormiral"), "<ninguna>");
    EXPECT_EQ(Contar("Tormiral"), 1);
    EXPECT_EQ(Precio("55", "PRECIO1"), "1500");
    EXPECT_EQ(Precio("55", "UTILIDAD"), "40");
    EXPECT_EQ(Precio("55", "descripcionarticulo"), "NUEVA");
}

TEST_P(GrabaAlta, ExistentePorDescripcionSoloSinCodigoDeBarras) {
    Articulo("56", "TORNILLO 3MM", "UN");
    FrmArtAlta& w = Abre();
    // The stored text is in capitals, so the match by description ignores case.
    Completa("tornillo 3mm");
    Marca("Pesable");  // weighed, without bar code: its scale code
    w.CmdAlta_Click();
    EXPECT_EQ(Contar("Quendaril"), 1);
    EXPECT_EQ(Art("56", "PRECIO1"), "1210");
    // The scale code comes from the number of the article found, 56, filled to five digits.
    EXPECT_EQ(Art("56", "CODIGOBARRA"), K("00056"));
    // A bar code no article has: a new article with the same description.
    Pon("Codigo", "7790099");
    Completa("TORNILLO 3MM");
    w.CmdAlta_Click();
    // The typed bar code rules out the search by description, so the same text gives a second
    // article, numbered 57.
    EXPECT_EQ(Contar("Quendaril"), 2);
    EXPECT_EQ(Art("57", "CODIGOBARRA"), K("7790099"));
}

TEST_P(GrabaAlta, ExistenteMinoristaYCodigoAutomatico) {
    Configura("RETAIL", "SI");
    Configura("ClasePrecioListaProv", "2");
    // Written in lower case here and in capitals elsewhere; both count as yes.
    Configura("CodigoBarraAutomatico", "si");
    Articulo("60", "LATA", "UN", "7790060", "id = 321");
    // The price row is there beforehand, so this save has to update it and not insert one.
    Ejecuta("INSERT INTO Tormiral (IDLISTA, IDARTICULO, TIPOLISTA, PRECIO1) VALUES ('   3', " + Lit(K("60")) +
            ", 'V', 1)");
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790060");
    Completa("LATA");
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Art("60", "PRECIO2"), "800");
    EXPECT_EQ(Precio("60", "PRECIO2"), "800");
    // The automatic bar code is the row's id, 321, not the article code 60. It replaces the code
    // that was typed to find the article.
    EXPECT_EQ(Art("60", "CODIGOBARRA"), K("321"));
    // Equal classes: one column, the sale price.
    Configura("ClasePrecioListaProv", "1");
    Pon("Codigo", "321");
    Completa("LATA");
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    // With both classes at 1 the cost and the price claim the same column; the price 1210 wins
    // over the cost 800.
    EXPECT_EQ(Art("60", "PRECIO1"), "1210");
    EXPECT_EQ(Precio("60", "PRECIO1"), "1210");
}

TEST_P(GrabaAlta, OtraEstacionCambioElArticuloMostrado) {
    Articulo("70", "ACEITE", "UN", "7790070");
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790070");
    // Loads the article as a lookup in the window would. AsignarDatos then shows it, and the save
    // compares the stored row with what was shown.
    ASSERT_TRUE(items::quickcreate::AbreArticuloPorCodigoBarras(w.rsArticulo, "7790070"));
    w.AsignarDatos();
    // Written behind the window's back, after the article was shown, as another station would do.
    Ejecuta("UPDATE Quendaril SET DESCRIPCION = 'ACEITE DE OTRA ESTACION' WHERE IDARTICULO = " + Lit(K("70")));
    Pon("Descripcion", "ACEITE MIO");
    // The answer is scripted before the click because the box opens inside it.
    op_.AnswerMsgBox(ui::vbNo).TextContains("Otra estación modificó el artículo 70");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Art("70", "DESCRIPCION"), "ACEITE DE OTRA ESTACION");
    EXPECT_EQ(T("Descripcion"), "ACEITE MIO") << "the window keeps what was typed";
    // The refusal covers the whole save: no price row is inserted for an article that was not
    // updated.
    EXPECT_EQ(Contar("Tormiral"), 0);
}

TEST_P(GrabaAlta, VolverAMostrarLoQueGraboOtraEstacion) {
    Articulo("70", "ACEITE", "UN", "7790070");
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790070");
    ASSERT_TRUE(items::quickcreate::AbreArticuloPorCodigoBarras(w.rsArticulo, "7790070"));
    w.AsignarDatos();
    // The other station changes the cost, a column the operator does not touch. It still counts as
    // a conflict, since the whole shown row is compared.
    Ejecuta("UPDATE Quendaril SET COSTO = 99 WHERE IDARTICULO = " + Lit(K("70")));
    Pon("Descripcion", "ACEITE MIO");
    op_.AnswerMsgBox(ui::vbYes).Title("Artículo modificado por otra estación");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    // Answering yes drops the typed description and shows the row as it is now, but saves nothing
    // yet.
    EXPECT_EQ(T("Descripcion"), "ACEITE") << "shown again as stored";
    EXPECT_EQ(T("Costo"), "99");
    // Saved now over what it shows.
    Pon("Codigo", "7790070");
    Pon("Descripcion", "ACEITE MIO");
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Art("70", "DESCRIPCION"), "ACEITE MIO");
    // The second save changes the description alone and leaves the other station's cost in place.
    EXPECT_EQ(Art("70", "COSTO"), "99");
}

// Another station changes the shown article's row of the sale list: the
// update writes nothing (its price is not put back), the window keeps the
// typing; one that adds the row meanwhile is refused the same way.
TEST_P(GrabaAlta, OtraEstacionCambioLaFilaDeLaLista) {
    Articulo("70", "ACEITE", "UN", "7790070");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, PRECIO1) VALUES ('   3', "
            "'DISTRIBUIDORES', " + Lit(K("70")) + ", 'V', 500, 800)");
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790070");
    ASSERT_TRUE(items::quickcreate::AbreArticuloPorCodigoBarras(w.rsArticulo, "7790070"));
    w.AsignarDatos();
    // The article row itself is untouched: the conflict lies just in its price row.
    Ejecuta("UPDATE Tormiral SET PRECIO1 = 5555 WHERE IDARTICULO = " + Lit(K("70")));
    Pon("Descripcion", "ACEITE MIO");
    // Taken after the other station's write, so any difference found later comes from the save.
    const std::string antes = Volcado();
    op_.AnswerMsgBox(ui::vbNo).TextContains("Otra estación modificó el artículo 70").Title("Artículo modificado por otra estación");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Volcado(), antes);
    EXPECT_EQ(Precio("70", "PRECIO1"), "5555");
    EXPECT_EQ(T("Descripcion"), "ACEITE MIO");

    Articulo("71", "VINAGRE", "UN", "7790071");
    Pon("Codigo", "7790071");
    ASSERT_TRUE(items::quickcreate::AbreArticuloPorCodigoBarras(w.rsArticulo, "7790071"));
    w.AsignarDatos();
    // Article 71 had no price row when it was shown. Its appearance is a conflict too, and the
    // save must neither overwrite it nor add a second one.
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, PRECIO1) VALUES ('   3', "
            "'DISTRIBUIDORES', " + Lit(K("71")) + ", 'V', 300, 450)");
    Pon("Descripcion", "VINAGRE MIO");
    const std::string antes71 = Volcado();
    op_.AnswerMsgBox(ui::vbNo).TextContains("Otra estación modificó el artículo 71");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Volcado(), antes71);
    // A box that no answer was scripted for would be listed here.
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// A new article whose bar code another station gave article 500 meanwhile:
// article 500 is not overwritten, the box says so; "Yes" shows article 500.
TEST_P(GrabaAlta, CodigoDeBarrasGrabadoPorOtraEstacion) {
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7799999000011");
    // Runs the field's own check, which marks the article as new. That mark is what tells this
    // case from an ordinary update when the bar code turns up at saving time.
    w.CampoValida(w.Campo("Codigo"));  // no article has it: a new one
    ASSERT_TRUE(EstadoAlta().ArticuloNuevo);
    Completa("AURICULARES MIOS");
    Articulo("500", "AURICULARES DE OTRA ESTACION", "UN", "7799999000011", "COSTO = 250");
    const std::string antes = Volcado();
    op_.AnswerMsgBox(ui::vbNo)
        .TextContains("El código de barras 7799999000011 pertenece ahora al artículo 500")
        .Title("Código ya grabado");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Volcado(), antes);
    EXPECT_EQ(T("Descripcion"), "AURICULARES MIOS");

    // Nothing was saved the first time, so the same click meets the same conflict. Yes shows
    // article 500 and still counts as a failed save, with the tables unchanged.
    op_.AnswerMsgBox(ui::vbYes).TextContains("¿Desea mostrarlo?");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Volcado(), antes);
    EXPECT_EQ(T("Descripcion"), "AURICULARES DE OTRA ESTACION");
    // Shown, the article is updated as usual.
    Pon("Descripcion", "AURICULARES CORREGIDOS");
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Art("500", "DESCRIPCION"), "AURICULARES CORREGIDOS");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(GrabaAlta, ReintentarRepiteLaGrabacionEntera) {
    Articulo("70", "ACEITE", "UN", "7790070");
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790070");
    Completa("ACEITE DE GIRASOL");
    Desc("IdRubro", "ACEITES");
    // With a count of 0 the very first statement fails. The fault fires once, so the retry meets
    // no obstacle.
    faults::FailStatement(db_.path(), 0, 547);
    op_.AnswerMsgBox(ui::vbRetry).TextContains("simulated fault 547");
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Art("70", "DESCRIPCION"), "ACEITE DE GIRASOL");
    // Exactly one row: the repeated save must not create the category a second time.
    EXPECT_EQ(Contar("V_TA_RUBROS", "DESCRIPCION = 'ACEITES'"), 1);
    EXPECT_EQ(Precio("70", "PRECIO1"), "1210");
}

// ---- All or nothing ----

TEST_P(GrabaAlta, CadaSentenciaFallidaDejaTodoComoEstaba) {
    Articulo("55", "EXISTENTE", "UN", "7790055");
    ImagenEn(carpeta_.file("origen.jpg"));
    // The picture, two new lookup descriptions and the scale code make the save pass through as
    // many steps as possible, for a new article and for an existing one.
    for (const bool existente : {false, true}) {
        int n = 0;
        // The number n is how many statements succeed before the fault. It grows until a save ends
        // with the fault still unused, which means that every statement has had its turn; 40 is a
        // bound against an endless loop.
        for (; n < 40; ++n) {
            SCOPED_TRACE(std::string(existente ? "existente" : "nuevo") + ", sentencia " + std::to_string(n));
            // A failed save keeps what was typed, so each round starts from a fresh window.
            FrmArtAlta& w = Abre();
            if (existente) Pon("Codigo", "7790055");
            Completa("CON FALLA");
            Desc("IdRubro", "RUBRO NUEVO");
            Desc("idTipo", "MARCA NUEVA");
            Marca("Pesable");
            Retiene(carpeta_.file("origen.jpg"));
            // Both are taken before the fault is armed, so that the reads for the dump cannot use
            // it up.
            const std::string antes = Volcado(), archivos = Archivos();
            faults::FailStatement(db_.path(), n, 2627);
            op_.AnswerMsgBox(ui::vbOK);
            w.CmdAlta_Click();
            if (faults::StatementFaultPending(db_.path())) {
                // Past the last statement: the save went through and the
                // answer scripted for a failure is left; this box takes it.
                faults::Reset();
                ui::MsgBox("sin falla", ui::vbOKOnly);
                EXPECT_FALSE(EstadoAlta().HayError);
                break;
            }
            EXPECT_TRUE(EstadoAlta().HayError);
            EXPECT_EQ(Volcado(), antes);
            EXPECT_EQ(Archivos(), archivos);
            EXPECT_EQ(T("Descripcion"), "CON FALLA") << "not reset";
            EXPECT_FALSE(EstadoAlta().Grabando);
        }
        EXPECT_GT(n, 4) << "every statement of the save was failed once";
        // The round that went through wrote its rows. Clearing them makes the next half insert its
        // lookup rows anew, while article 55 stays as the existing one.
        Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO <> " + Lit(K("55")));
        Ejecuta("DELETE FROM Tormiral");
        Ejecuta("DELETE FROM V_TA_RUBROS");
        Ejecuta("DELETE FROM V_TA_TipoArticulo");
        Ejecuta("DELETE FROM V_TA_UNIDAD");
    }
}

// ---- [F2] ----

TEST_P(GrabaAlta, F2SinDescripcionYModos) {
    // Without a description [F2] says so in either mode: nothing is saved,
    // the window stays with the focus on the description, nothing is handed back.
    for (const bool desdeConsulta : {false, true}) {
        SCOPED_TRACE(desdeConsulta ? "quick-load mode" : "one-code mode");
        FrmArtAlta& w = Abre(desdeConsulta);
        w.show();
        w.activateWindow();
        // The focus check below needs an active window; without one, focusWidget gives null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The label's tag keeps the bar code last looked up. A refused save must not hand it back
        // as the new article's code.
        w.Label9->setProperty("Tag", QString(" 779001 "));
        w.CodArtNuevo.clear();
        w.pAceptar = false;
        Pon("Costo", "500");
        op_.AnswerMsgBox(ui::vbOK).Title("Aviso al operador...").Text("Debe ingresar la descripción del artículo para grabarlo.");
        // 113 is the key code of F2. It sits in a variable because the handler takes it by
        // reference.
        int tecla = 113;
        w.Form_KeyDown(tecla, 0);
        EXPECT_FALSE(w.pAceptar);
        EXPECT_EQ(w.CodArtNuevo, "");
        EXPECT_EQ(Contar("Quendaril"), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.Campo("Descripcion"));
        EXPECT_EQ(T("Costo"), "500");
    }
    // With one, one-code mode hides once saved.
    Completa();
    int tecla = 113;
    // This is the quick-load window left by the last round of the loop, switched to one-code mode.
    FrmArtAlta& w = *w_;
    w.DesdeConsulta = false;
    w.Form_KeyDown(tecla, 0);
    EXPECT_TRUE(w.pAceptar);
    EXPECT_EQ(Contar("Quendaril"), 1);
    EXPECT_TRUE(w.isHidden()) << "one-code mode hides";
    Ejecuta("DELETE FROM Quendaril");
    Ejecuta("DELETE FROM Tormiral");
    // Quick-load mode stays open; the side bar's key in any case.
    FrmArtAlta& q = Abre(true);
    q.show();
    Completa();
    // The side bar's key leads to the same save as F2, but does not hide the window.
    q.UtilBriv1_click("grabar");
    EXPECT_TRUE(q.isVisible());
    EXPECT_EQ(Contar("Quendaril"), 1);
    EXPECT_EQ(q.CodArtNuevo, "1") << "the article saved, not the last lookup's bar code";
    // No free code (the next fifty numbers are other articles' bar codes): a
    // message, nothing written, Grabando lowered.
    Ejecuta("DELETE FROM Quendaril");
    Articulo("999", "X", "UN");
    // Article 999 makes 1000 the first candidate, and the bar codes 1000 to 1051 block more than
    // the fifty numbers tried. The articles carry codes starting with B, so that they do not raise
    // the highest number themselves.
    for (int i = 1000; i <= 1051; ++i) Articulo("B" + std::to_string(i), "X", "UN", std::to_string(i));
    const long antes = Contar("Quendaril");
    Completa();
    op_.AnswerMsgBox(ui::vbOK).Title("Atención").TextContains("No se pudo dar de alta automaticamente");
    q.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_FALSE(EstadoAlta().Grabando);
    EXPECT_EQ(Contar("Quendaril"), antes);
    EXPECT_EQ(T("Descripcion"), "YERBA SUAVE 1KG") << "not reset";
}

TEST_P(GrabaAlta, UnImporteRechazadoNoSeGraba) {
    FrmArtAlta& w = Abre();
    Completa();
    // Not a number with either decimal separator. The save stops at this field before writing
    // anything and leaves the text for the operator to correct.
    Pon("Costo", "12,5,x");
    op_.AnswerMsgBox(ui::vbOK).Text("Debe ingresar un valor numérico en Costo");
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Contar("Quendaril"), 0);
    EXPECT_EQ(T("Costo"), "12,5,x");
}

TEST_P(GrabaAlta, BuscaCodigoLibre) {
    FrmArtAlta& w = Abre();
    std::string codigo = "sin cambio";
    // With no articles the argument is left as it was, so a caller must have given it a value
    // beforehand.
    w.BuscaCodigoLibre(codigo);
    EXPECT_EQ(codigo, "sin cambio");
    for (const char* c : {"1", "2", "3", "5", "ABC"}) Articulo(c, "X", "UN");
    w.BuscaCodigoLibre(codigo);
    // The lowest gap is taken: 1, 2 and 3 are in use and 4 is free, although 5 is taken. The code
    // ABC is not a number and plays no part. Once 4 is used, the next gap is 6.
    EXPECT_EQ(codigo, "4");
    Articulo("4", "X", "UN");
    w.BuscaCodigoLibre(codigo);
    EXPECT_EQ(codigo, "6");
}

// Names the two runs Odbc and Embebido, so a failure tells which back end it belongs to.
INSTANTIATE_TEST_SUITE_P(BackEnds, GrabaAlta, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Odbc" : "Embebido"; });

// ---- The replay on a point of sale ----

class ReplicaAlta : public GrabaAlta {
protected:
    // Adds a second database that plays the point of sale. The server name in V_TA_TPV is resolved
    // to a folder through the environment variable, and Dbname gives the file in it, so POS1, SUC1
    // and the file name must agree.
    void SetUp() override {
        GrabaAlta::SetUp();
        fs::copy_file(testsupport::TemplateDatabasePath(), pos_.file("SUC1.db"));
        servidores_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_SQLITE_SERVERS", "POS1=" + pos_.path());
        Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                "VALUES ('   1', 'Sucursal Centro', 'POS1', 'SUC1', 0, 0)");
        remota_.Open("Provider=SQLite;Data Source=" + pos_.file("SUC1.db") + ";");
        // Article rows that came with the template would otherwise pass for rows sent by the save.
        remota_.Execute("DELETE FROM Quendaril");
    }
    void TearDown() override {
        // The connection is closed while its folder still exists, and the window on the main
        // database goes afterwards with the base fixture.
        remota_.Close();
        servidores_.reset();
        GrabaAlta::TearDown();
    }
    // Reads the point of sale's file over its own connection, with the same markers for NULL and
    // for a missing row as Art.
    std::string Remota(const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = " + Lit(K(codigo)), remota_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.AsText();
    }
    testsupport::TestFolder pos_;
    std::unique_ptr<testsupport::EnvGuard> servidores_;
    ado::Connection remota_;
};

TEST_P(ReplicaAlta, ElPuntoDeVentaRecibeLaFilaGrabada) {
    // A weighed article: the row with its scale code.
    FrmArtAlta& w = Abre();
    Completa("QUESO POR KILO");
    Marca("Pesable");
    w.CmdAlta_Click();
    // The bar code box was empty, so this code was made during the save. Its arrival shows that
    // the row is sent as finally stored, not as typed.
    EXPECT_EQ(Remota("1", "CODIGOBARRA"), K("00001"));
    EXPECT_EQ(Remota("1", "DESCRIPCION"), "QUESO POR KILO");
    // An existing article with a picture, its bar code made from its number:
    // the point of sale gets the final bar code.
    Configura("CodigoBarraAutomatico", "SI");
    // Three codes that differ: article 55, typed bar code 7790055 and id 808. The point of sale
    // must end up with 808.
    Articulo("55", "LECHE", "UN", "7790055", "id = 808");
    ImagenEn(carpeta_.file("leche.jpg"));
    Pon("Codigo", "7790055");
    Completa("LECHE ENTERA");
    Retiene(carpeta_.file("leche.jpg"));
    w.CmdAlta_Click();
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Remota("55", "CODIGOBARRA"), K("808"));
    EXPECT_EQ(Remota("55", "DESCRIPCION"), "LECHE ENTERA");
    // The path is sent as stored at the main station, pointing into its picture folder.
    EXPECT_EQ(Remota("55", "RutaImagen"), fotos_ + "55.jpg");
    // A failed save sends nothing.
    Completa("NUNCA LLEGA");
    Marca("Pesable");
    // Two statements succeed and the third fails, so the save breaks off midway and not at its
    // start.
    faults::FailStatement(db_.path(), 2, 2627);
    op_.AnswerMsgBox(ui::vbOK);
    w.CmdAlta_Click();
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(Remota("2", "DESCRIPCION"), "<sin fila>");
}

// A derived fixture needs its own instantiation; it runs the replay tests on both back ends
// without repeating those of GrabaAlta.
INSTANTIATE_TEST_SUITE_P(BackEnds, ReplicaAlta, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Odbc" : "Embebido"; });

// ---- Statements without a window ----

TEST(SentenciasAltaRapida, CodigoBalanzaYLista) {
    using items::quickcreate::CodigoBalanza;
    // The number is trimmed and filled with zeros up to the width. One longer than the width is
    // kept whole, since cutting it could give two articles the same code, and a code that is not a
    // number stays as it is.
    EXPECT_EQ(CodigoBalanza("42", 5), "00042");
    EXPECT_EQ(CodigoBalanza(" 42 ", 4), "0042");
    EXPECT_EQ(CodigoBalanza("123456", 5), "123456");
    EXPECT_EQ(CodigoBalanza("AB1", 5), "AB1");
    // The purchasing program has no sale list, whatever the case of its name, and an empty result
    // means no price row. Other programs get the configured number back unpadded.
    EXPECT_EQ(items::quickcreate::ListaDeVenta("drumesta", "3"), "");
    EXPECT_EQ(items::quickcreate::ListaDeVenta("quendaril", "3"), "3");
}

}  // namespace
