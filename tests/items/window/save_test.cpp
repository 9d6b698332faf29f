// The standard item window's save on the demo database: a changed, a new and
// a deleted article read back; a retried save runs whole; a point of sale that
// refuses leaves the local save. What both windows' saves do alike is tested
// over both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/forms/price_list_columns.h"
#include "items/pictures/article_pictures.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/save_windows.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "items/window/point_of_sale_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;
using platform::ui::vbOK;
using platform::ui::vbYes;

using itemstest::Entorno;
std::string K(const std::string& c) { return itemstest::Codigo(c); }
const std::string k8 = K("8");
const std::string k13 = K("13");  // used by no other data: it can be deleted

class Grabacion : public itemstest::GrabaEstandar, public testing::WithParamInterface<Entorno> {
protected:
    Entorno Est() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Casos, Grabacion, testing::ValuesIn(itemstest::kEntornos),
                         [](const testing::TestParamInfo<Entorno>& i) { return itemstest::NombreDeEntorno(i.param); });

TEST_P(Grabacion, ChangedArticleIsWrittenWithItsRelatedRows) {
    CambiaArticulo();
    const std::string alta = V("SELECT FhAlta FROM Quendaril WHERE IDARTICULO = '" + k8 + "'");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    const std::string c = " WHERE IDARTICULO = '" + k8 + "'";
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril" + c), "LAMPARA LED 9W D'ANGELO");
    EXPECT_EQ(V("SELECT COSTO FROM Quendaril" + c), ado::Value(ado::Currency::FromRaw(19005000)).AsText());
    EXPECT_NE(V("SELECT FhUltimoCosto FROM Quendaril" + c), "<null>");
    EXPECT_EQ(V("SELECT FhAlta FROM Quendaril" + c), alta);  // never written by a change
    EXPECT_EQ(V("SELECT DESDETRIGGER FROM Quendaril" + c), "0");
    EXPECT_EQ(V("SELECT usuario FROM Quendaril" + c), "ADMIN");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "2");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c + " AND IDCATEGORIA = '  10'"), "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS" + c), "2");
    EXPECT_EQ(V("SELECT CANTIDAD FROM V_MA_INSUMOS" + c + " AND IDARTICULOINSUMO = '" + K("*ZOCALO E27") + "'"), "1");
    EXPECT_EQ(V("SELECT MINUTOS FROM V_MA_INSUMOSTAREAS" + c + " AND IDTAREA = 'ETIQ'"), "12");
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'DOC' AND IDUNIDAD_EQUIV = 'UN'"), "12");
    EXPECT_EQ(V("SELECT COEFICIENTE FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'UN' AND IDUNIDAD_EQUIV = 'UN'"), "1");
    // The sale rows take the new cost, the purchase rows keep theirs.
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c + " AND TIPOLISTA = 'V' AND COSTO <> 1900.5"), "0");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Quendaril_REL" + c), "1");
    EXPECT_EQ(V("SELECT OBSERVACIONES FROM Quendaril_REL" + c), "Ficha tecnica");
    EXPECT_EQ(V("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'RESPETAPORCENTAJE'"),
              InteriorEstandar::ChkRespetaPorcentaje(*w_)->isChecked() ? "SI" : "NO");
    // Movements without a cost stay so: the article had a cost when loaded.
    EXPECT_EQ(V("SELECT COUNT(*) FROM Drelkamor" + c + " AND Costo = 0"), "2");
    // The statement list left holds the trigger reset, the script its run.
    EXPECT_THAT(InteriorEstandar::Sentencias(*w_),
                testing::ElementsAre(testing::StartsWith("UPDATE Quendaril SET DESDETRIGGER=0")));
    EXPECT_EQ(
        InteriorEstandar::ScriptEjecutado(*w_).rfind("BEGIN TRANSACTION \r\r\rUPDATE Quendaril SET DESDETRIGGER=0", 0),
        0u);
}

TEST_P(Grabacion, FirstCostOfAnArticleReachesItsStockMovements) {
    Ejecuta("UPDATE Quendaril SET COSTO = 0 WHERE IDARTICULO = '" + k8 + "'");
    Abre();
    EnterCodigo("8");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    Pon("Costo", "12,5");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT COUNT(*) FROM Drelkamor WHERE IDARTICULO = '" + k8 + "' AND Costo = 12.5"), "2");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Drelkamor WHERE Costo = 1830.5"), "1");
}

// A new article without a cost, a price of class 2 or a margin: its rows in
// the sale lists have none either (not 0), and the prices it has are there.
TEST_P(Grabacion, NewArticleWithoutCostGivesItsListRowsNone) {
    Abre();
    InteriorBase::EsNuevo(*w_) = true;
    InteriorBase::ArticuloCargado(*w_) = false;
    Pon("IdArticulo", "90002");
    Pon("descripcion", "YERBA SIN COSTO");
    Pon("IdUnidad", "UN");
    Pon("Costo", "");
    Pon("precio1", "1500");
    Pon("precio2", "");
    Pon("precio3", "0");
    Pon("UTILIDAD", "");
    op_.AnswerMsgBox(vbYes).Text("¿Desea agregar el artículo a todas las listas de precios de ventas?");
    InteriorBase::GrabarRegistro(*w_);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    const std::string c = " WHERE IDARTICULO = '" + K("90002") + "' AND TIPOLISTA = 'V'";
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c), "16");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c +
                " AND COSTO IS NULL AND PRECIO1 = 1500 AND PRECIO2 IS NULL AND PRECIO3 = 0 AND UTILIDAD IS NULL"),
              "16");
}

TEST_P(Grabacion, NewArticleGoesIntoEverySaleListAndADuplicateWritesNothing) {
    Abre();
    auto preparaNuevo = [&] {
        InteriorBase::EsNuevo(*w_) = true;
        InteriorBase::ArticuloCargado(*w_) = false;
        Pon("IdArticulo", "90001");
        Pon("descripcion", "YERBA MATE D'ALESSIO 1KG");
        Pon("IdUnidad", "UN");
        Pon("Costo", "1000,5");
        Pon("precio1", "1500");
        Pon("precio2", "");
        Pon("precio3", "0");
        InteriorBase::Categorias(*w_) = {"", "3"};
    };
    preparaNuevo();
    op_.AnswerMsgBox(vbYes)
        .Text("¿Desea agregar el artículo a todas las listas de precios de ventas?")
        .Title("ATENCIÓN");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    const std::string k = K("90001");
    const std::string c = " WHERE IDARTICULO = '" + k + "'";
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril" + c), "YERBA MATE D'ALESSIO 1KG");
    EXPECT_NE(V("SELECT FhAlta FROM Quendaril" + c), "<null>");
    const std::string listas = V("SELECT COUNT(*) FROM TormiralCAB WHERE TIPOLISTA = 'V'");
    EXPECT_EQ(listas, "16");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c + " AND TIPOLISTA = 'V' AND MODIFICAPRECIOS = '0123'"), listas);
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c + " AND COSTO = 1000.5 AND PRECIO1 = 1500"), listas);
    // A class the article has no price for stays empty; one priced 0 is 0.
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c + " AND PRECIO2 IS NULL AND PRECIO3 = 0"), listas);
    EXPECT_EQ(V("SELECT descripcionarticulo FROM Tormiral" + c + " AND IDLISTA = '   6'"), "YERBA MATE D'ALESSIO 1KG");
    EXPECT_EQ(V("SELECT NOMBRE FROM Tormiral" + c + " AND IDLISTA = '   6'"), "LISTA SUPERMERCADOS");
    // The shared box of twelve units, and the identity row.
    EXPECT_EQ(V("SELECT PARATODOS FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'DOC' AND IDUNIDAD_EQUIV = 'UN'"),
              ado::Value(true).AsText());
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV" + c + " AND IDUNIDAD = 'UN' AND IDUNIDAD_EQUIV = 'UN'"), "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "1");

    // The same code again: the save stops before writing, saying the code
    // belongs to a stored article; nothing is written, the typed values stay.
    const std::string antes = Estado();
    InteriorBase::HayError(*w_) = false;
    preparaNuevo();
    Pon("descripcion", "OTRA YERBA");
    op_.AnswerMsgBox(platform::ui::vbNo).TextContains("El código 90001 pertenece ahora a un artículo grabado");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_TRUE(InteriorBase::CodigoDuplicado(*w_));
    EXPECT_TRUE(InteriorEstandar::MantenerValores(*w_));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(T("descripcion"), "OTRA YERBA");
}

// A new article with its sale lists ticked by "Macar Todo" (one row's price
// edited, some rows unticked again), then Yes to every sale list: the save
// completes with one row per sale list; a ticked list keeps the row its tick
// wrote, as the row showed it, and every other list gets the article's row.
TEST_P(Grabacion, NewArticleWithTickedListsGoesIntoEverySaleListOnce) {
    namespace col = items::collista;
    struct Caso {
        const char* nombre;
        const char* codigo;
        std::vector<int> destildadas;  // rows of the sale view unticked after the button
    };
    const Caso casos[] = {
        {"every list ticked", "90011", {}},
        {"two lists unticked", "90012", {0, 2}},
    };
    const std::string descripcion = "YERBA MATE TILDADA";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& w = Abre();
        op_.AnswerMsgBox(vbOK).Text("Se dará de alta un nuevo articulo");
        EnterCodigo(c.codigo);
        ASSERT_TRUE(InteriorBase::EsNuevo(w));
        Pon("descripcion", descripcion);
        Pon("IdUnidad", "UN");
        Pon("Costo", "1000" + S() + "5");
        Pon("precio1", "1500");
        Pon("precio2", "");
        QTreeWidget* ventas = InteriorBase::LvwVentas(w);
        InteriorBase::CodigoActual(w) = K(c.codigo);
        InteriorBase::ColumnasListas(w, ventas);
        InteriorBase::CargarListasPrecios(w, ventas);
        InteriorBase::cmdMarcarV(w)->click();
        ASSERT_EQ(ventas->topLevelItemCount(), 16);
        ventas->topLevelItem(1)->setText(col::kClase1, "2000");
        for (int i : c.destildadas) ventas->topLevelItem(i)->setCheckState(0, Qt::Unchecked);

        // What each list's row must hold: price 1, price 2, description.
        std::vector<std::string> esperadas;
        for (int i = 0; i < ventas->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = ventas->topLevelItem(i);
            const bool tildada = f->checkState(0) == Qt::Checked;
            esperadas.push_back(platform::text::Trim(f->text(col::kCodigo).toStdString()) + "|" +
                                (i == 1 ? "2000" : "1500") + "|<null>|" + (tildada ? "<null>" : descripcion));
        }
        std::sort(esperadas.begin(), esperadas.end());

        const std::string errores = V("SELECT COUNT(*) FROM AUX_ERR");
        op_.AnswerMsgBox(vbYes).Text("¿Desea agregar el artículo a todas las listas de precios de ventas?");
        InteriorBase::GrabarRegistro(w);
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_EQ(V("SELECT COUNT(*) FROM AUX_ERR"), errores);

        std::vector<std::string> guardadas;
        ado::Recordset rs;
        rs.Open("SELECT IDLISTA, PRECIO1, PRECIO2, DESCRIPCIONARTICULO, COSTO FROM Tormiral WHERE IDARTICULO = '" +
                    K(c.codigo) + "' AND TIPOLISTA = 'V'",
                directa_);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto texto = [&](long i) {
                const ado::Value& v = rs(i).GetValue();
                return v.IsNull() ? std::string("<null>") : v.AsText();
            };
            EXPECT_EQ(texto(4), "1000.5") << texto(0);  // the cost of every sale row is the article's
            guardadas.push_back(platform::text::Trim(texto(0)) + "|" + texto(1) + "|" + texto(2) + "|" + texto(3));
        }
        std::sort(guardadas.begin(), guardadas.end());
        EXPECT_EQ(guardadas, esperadas);
        EXPECT_EQ(esperadas.size(), std::stoul(V("SELECT COUNT(*) FROM TormiralCAB WHERE TIPOLISTA = 'V'")));
    }
}

TEST_P(Grabacion, ZeroFilledCodeServesEveryStep) {
    Configura("ART_RellenarCodigo", "SI");
    Configura("ART_AnchoCodigo", "6");
    Abre();
    InteriorBase::EsNuevo(*w_) = true;
    Pon("IdArticulo", "4711");
    Pon("descripcion", "PINZA UNIVERSAL 8 PULGADAS");
    Pon("IdUnidad", "UN");
    InteriorBase::Categorias(*w_) = {"", "1"};
    op_.AnswerMsgBox(platform::ui::vbNo).Title("ATENCIÓN");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(T("IdArticulo"), "004711");
    const std::string c = " WHERE IDARTICULO = '" + K("004711") + "'";
    EXPECT_EQ(V("SELECT COUNT(*) FROM Quendaril" + c), "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTCATREL" + c), "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV" + c), "2");  // identity and the shared box
    EXPECT_EQ(V("SELECT COUNT(*) FROM Tormiral" + c), "0");    // answered No
}

TEST_P(Grabacion, DeletionRemovesTheArticleItsRowsAndItsVariants) {
    const std::string variante = "13|M|42|ROJO";
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, TalleDefault) VALUES ('" + variante +
            "', 'LAMPARA VARIANTE', 'UN', '42')");
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('" + variante +
            "', 'CJ', 'UN', 10)");
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, TalleDefault) VALUES ('13X|M|42|ROJO', "
            "'OTRO ARTICULO', 'UN', '42')");
    Ejecuta("INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, COSTO) VALUES ('" + k13 + "', 'B', '', 1)");
    Abre();
    EnterCodigo("13");
    ASSERT_GT(std::stol(V("SELECT COUNT(*) FROM Tormiral WHERE IDARTICULO = '" + k13 + "'")), 0);
    InteriorBase::EsNuevo(*w_) = false;
    InteriorBase::ArticuloCargado(*w_) = false;
    InteriorBase::EsBaja(*w_) = true;
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    for (const char* t : {"Quendaril", "S_TA_EQUIV", "Tormiral", "Tormiral_BORRADOR"})
        EXPECT_EQ(V(std::string("SELECT COUNT(*) FROM ") + t + " WHERE IDARTICULO = '" + k13 + "'"), "0") << t;
    EXPECT_EQ(V("SELECT COUNT(*) FROM Quendaril WHERE IDARTICULO = '" + variante + "'"), "0");
    EXPECT_EQ(V("SELECT COUNT(*) FROM S_TA_EQUIV WHERE IDARTICULO = '" + variante + "'"), "0");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Quendaril WHERE IDARTICULO = '13X|M|42|ROJO'"), "1");
    // The window was cleared for the next article.
    EXPECT_FALSE(InteriorBase::EsBaja(*w_));
}

// Draft mode keeps the changed prices as the draft base row and leaves the
// article, its price rows and their costs alone.
TEST_P(Grabacion, DraftSaveWritesOnlyTheDraftBaseRow) {
    Abre();
    w_->pBorrador = true;
    EnterCodigo("8");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    const std::string c = " WHERE IDARTICULO = '" + k8 + "'";
    const std::string precio = V("SELECT PRECIO1 FROM Quendaril" + c);
    const std::string costos = V("SELECT SUM(COSTO) FROM Tormiral" + c + " AND TIPOLISTA = 'V'");
    Pon("precio1", "9999");
    Pon("Costo", "1999");
    Pon("descripcion", "NO SE GRABA");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT PRECIO1 FROM Tormiral_BORRADOR" + c + " AND TIPOLISTA = 'B'"),
              ado::Value(ado::Currency::FromInt(9999)).AsText());
    EXPECT_EQ(V("SELECT PRECIO1 FROM Quendaril" + c), precio);
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril" + c), "LAMPARA LED 9W LUZ FRIA E27");
    EXPECT_EQ(V("SELECT SUM(COSTO) FROM Tormiral" + c + " AND TIPOLISTA = 'V'"), costos);
}

TEST_P(Grabacion, RetryRunsTheWholeSaveAgain) {
    CambiaArticulo();
    // A document row is refused while the marker row exists; the authorised
    // work (run once per save, in its transaction) removes the marker on the
    // second run only.
    Ejecuta("CREATE TRIGGER rechaza_doc BEFORE INSERT ON Quendaril_REL WHEN "
            "(SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'RECHAZA_DOC') > 0 "
            "BEGIN SELECT RAISE(ABORT, 'documento rechazado'); END");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'RECHAZA_DOC', 'SI')");
    int corridas = 0;
    InteriorBase::TrabajoAutorizado(*w_) = [&] {
        if (++corridas == 2) database::gDBPrincipal().EjecutaConsultaSQL("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'RECHAZA_DOC'");
        return true;
    };
    op_.AnswerMsgBox(4);  // retry, in the error reporter's box
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(corridas, 2);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(*w_));
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), "LAMPARA LED 9W D'ANGELO");
    EXPECT_EQ(V("SELECT COUNT(*) FROM Quendaril_REL WHERE IDARTICULO = '" + k8 + "'"), "1");
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO = '" + k8 + "'"), "2");
    EXPECT_EQ(V("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'RECHAZA_DOC'"), "0");
}

// The authorised work fails: the whole save with it.
TEST_P(Grabacion, AuthorisedWorkThatFailsFailsTheSave) {
    CambiaArticulo();
    const std::string antes = Estado();
    InteriorBase::TrabajoAutorizado(*w_) = [] {
        database::gDBPrincipal().EjecutaConsultaSQL("UPDATE Quendaril SET COSTO = 1 WHERE IDARTICULO = '" + K("3") + "'");
        return false;
    };
    op_.AnswerMsgBox(3);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_EQ(Estado(), antes);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(*w_));
}

TEST_P(Grabacion, PictureIsStoredWithItsThumbnailsAfterTheCommit) {
    const std::string origen = carpeta_.file("foto.jpg");
    QImage img(800, 400, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(QString::fromStdString(origen), "JPG"));
    Abre();
    EnterCodigo("8");
    Pon("RutaImagen", "\"" + origen + "\"");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    std::vector<std::string> archivos = items::imagenes::ArchivosMiniaturas(imagenes_.path(), "8");
    archivos.insert(archivos.begin(), items::imagenes::RutaImagenArticulo(imagenes_.path(), "8", 0));
    for (const auto& a : archivos) EXPECT_TRUE(std::filesystem::exists(a)) << a;
    EXPECT_EQ(QImage(QString::fromStdString(archivos[1])).size(), QSize(20, 10));
    EXPECT_EQ(V("SELECT RutaImagen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), archivos[0]);
    EXPECT_EQ(V("SELECT Imagen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), ado::Value(true).AsText());
    // No temporary file is left.
    for (const auto& e : std::filesystem::recursive_directory_iterator(imagenes_.path()))
        EXPECT_EQ(e.path().filename().string().rfind('.', 0), std::string::npos) << e.path();

    // An empty path removes them.
    Pon("RutaImagen", "");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    for (const auto& a : archivos) EXPECT_FALSE(std::filesystem::exists(a)) << a;
}

// An unedited save of an article whose picture is stored leaves its row as it
// is (here a mark of 0 beside a stored path); a picture the panel changed is
// stored again.
TEST_P(Grabacion, StoredPictureUneditedLeavesTheRow) {
    const std::string origen = carpeta_.file("foto.jpg");
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(origen), "JPG"));
    Abre();
    EnterCodigo("8");
    Pon("RutaImagen", origen);
    InteriorBase::GrabarRegistro(*w_);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    const std::string k = " FROM Quendaril WHERE IDARTICULO = '" + k8 + "'";
    const std::string guardada = V("SELECT RutaImagen" + k);
    ASSERT_EQ(guardada, items::imagenes::RutaImagenArticulo(imagenes_.path(), "8", 0));

    Ejecuta("UPDATE Quendaril SET Imagen = 0 WHERE IDARTICULO = '" + k8 + "'");
    EnterCodigo("8");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT Imagen" + k), ado::Value(false).AsText());
    EXPECT_EQ(V("SELECT RutaImagen" + k), guardada);

    EnterCodigo("8");
    InteriorBase::ImagenModificada(*w_) = true;
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT Imagen" + k), ado::Value(true).AsText());
}

// A picture folder relative to the program folder: the stored path keeps that
// form ("Imagenes\ImagenesWeb\8.jpg"), which every station resolves against
// its own folder. A source that is no picture stores no picture and sets no
// mark; a source that cannot be read is told after the commit.
TEST_P(Grabacion, StoredPathKeepsTheConfiguredFolderForm) {
    testsupport::TestFolder programa;
    testsupport::EnvGuard hogar("QUENDARIL_HOME", programa.path());
    Configura("RutaImagenes", "Imagenes\\ImagenesWeb\\");
    const std::string origen = carpeta_.file("foto.gif");
    {
        // A GIF of 2 x 1 pixels.
        const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                                     0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
                                     0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};
        std::ofstream(origen, std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
    }
    Abre();
    EnterCodigo("8");
    Pon("RutaImagen", origen);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT RutaImagen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), "Imagenes\\ImagenesWeb\\8.jpg");
    EXPECT_TRUE(std::filesystem::exists(programa.file("Imagenes/ImagenesWeb/8.jpg")));
    EXPECT_EQ(QImage(QString::fromStdString(programa.file("Imagenes/ImagenesWeb/thumbs4/8.bmp"))).size(), QSize(2, 1));

    const std::string png = carpeta_.file("otra.png");
    ASSERT_TRUE(QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(png), "PNG"));
    Ejecuta("UPDATE Quendaril SET Imagen = 0 WHERE IDARTICULO = '" + k8 + "'");
    EnterCodigo("8");
    Pon("RutaImagen", png);
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    // The row keeps the path as typed (the article row's own column) and no
    // picture mark; the stored picture is untouched.
    EXPECT_EQ(V("SELECT RutaImagen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), png);
    EXPECT_EQ(V("SELECT Imagen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), ado::Value(false).AsText());
    EXPECT_EQ(QImage(QString::fromStdString(programa.file("Imagenes/ImagenesWeb/8.jpg"))).size(), QSize(2, 1));

    EnterCodigo("8");
    Pon("RutaImagen", carpeta_.file("no-esta.jpg"));
    op_.AnswerMsgBox(vbOK).Text("No se pudo cargar la imagen " + carpeta_.file("no-esta.jpg") +
                                    "\r\nen Imagenes\\ImagenesWeb\\8.jpg");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT Imagen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), ado::Value(false).AsText());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_P(Grabacion, SizesStoreTheSexOrSideKeyAndTheLoadSelectsIt) {
    // The key is the letter before " - " in either list of entries.
    struct Caso {
        const char* lados;  // "SincronizaPrecios": sides instead of sexes
        int indice;
        const char* clave;
    };
    for (const Caso& c : {Caso{"NO", 0, "H"}, Caso{"NO", 1, "M"}, Caso{"NO", 4, "O"}, Caso{"SI", 0, "D"},
                          Caso{"SI", 1, "I"}}) {
        SCOPED_TRACE(std::string(c.lados) + " " + c.clave);
        Configura("SincronizaPrecios", c.lados);
        Abre();
        EnterCodigo("8");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
        w_->Check("UsaTalle")->setChecked(true);
        // Picked as the operator picks: a key the list cannot show, stored by
        // the case before, gives way.
        InteriorBase::dpdSexo(*w_)->setCurrentIndex(c.indice);
        emit InteriorBase::dpdSexo(*w_)->activated(c.indice);
        InteriorBase::GrabarRegistro(*w_);
        EXPECT_FALSE(InteriorBase::HayError(*w_));
        EXPECT_EQ(V("SELECT SexoDefault FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), c.clave);
        EnterCodigo("8");
        EXPECT_EQ(InteriorBase::dpdSexo(*w_)->currentIndex(), c.indice);
    }
}

// A point of sale standing for its server in a SQLite file of its own.
class PuntoDeVenta : public itemstest::ConPuntoDeVenta<Grabacion> {};

INSTANTIATE_TEST_SUITE_P(Casos, PuntoDeVenta, testing::Values(itemstest::kEntornos[1]),
                         [](const testing::TestParamInfo<Entorno>&) { return std::string("esAR"); });

TEST_P(PuntoDeVenta, RefusingPointOfSaleLeavesTheLocalSave) {
    remota_.Execute("CREATE TRIGGER rechaza BEFORE UPDATE ON Quendaril BEGIN SELECT RAISE(ABORT, 'sucursal cerrada'); END");
    CambiaArticulo();
    op_.AnswerMsgBox(vbOK).TextContains("No se pudo actualizar la base de datos");
    op_.AnswerMsgBox(vbOK).TextContains("No se pudo actualizar la base de datos");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(V("SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), "LAMPARA LED 9W D'ANGELO");
    EXPECT_EQ(R("SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + k8 + "'"), "LAMPARA LED 9W LUZ FRIA E27");
    EXPECT_EQ(R("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO = '" + k8 + "'"), "0");
}

// A new article whose code belongs to a stored one sends nothing to the point
// of sale.
TEST_P(PuntoDeVenta, NewArticleWithAStoredCodeSendsNothing) {
    CambiaArticulo();
    InteriorBase::GrabarRegistro(*w_);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    const std::string c = " WHERE IDARTICULO = '" + k8 + "'";
    EXPECT_EQ(R("SELECT DESCRIPCION FROM Quendaril" + c), "LAMPARA LED 9W D'ANGELO");

    // A new article whose code exists.
    InteriorBase::EsNuevo(*w_) = true;
    InteriorBase::ArticuloCargado(*w_) = false;
    InteriorBase::HayError(*w_) = false;
    Pon("IdArticulo", "8");
    Pon("descripcion", "DUPLICADO");
    op_.AnswerMsgBox(platform::ui::vbNo).TextContains("El código 8 pertenece ahora a un artículo grabado");
    InteriorBase::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_TRUE(InteriorBase::CodigoDuplicado(*w_));
    EXPECT_EQ(R("SELECT DESCRIPCION FROM Quendaril" + c), "LAMPARA LED 9W D'ANGELO");
    EXPECT_EQ(R("SELECT COUNT(*) FROM Tormiral" + c + " AND MODIFICAPRECIOS = '0123'"), "0");
}

}  // namespace
