// Saves with nothing edited, as a clerk makes them: an article loaded, every
// page and grid walked with the clerk's keys, F2. The values the clerk did not
// touch stay exactly as stored (a text with its blanks, the picture columns,
// the component rows under their own numbers) and no picture file is written.
// A component's quantity edited writes that row alone, under its number.
// "Macar Todo" leaves each list's currency code as stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/forms/price_list_columns.h"
#include "items/pictures/picture_panel.h"
#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using itemstest::InteriorBase;
namespace clerk = itemstest::clerk;

// The values of the columns named (all when none) of the rows of `tabla` that
// belong to the article, exactly as stored, in the table's order.
std::vector<std::string> FilasExactas(const clerk::Foto& foto, const std::string& tabla, const std::string& codigo,
                                      const std::vector<std::string>& columnas = {}) {
    std::vector<std::string> r;
    const auto t = foto.find(tabla);
    if (t == foto.end()) return r;
    const clerk::Tabla& datos = t->second;
    size_t clave = datos.columnas.size();
    for (size_t i = 0; i < datos.columnas.size(); ++i)
        if (platform::text::IEquals(datos.columnas[i], "IDARTICULO")) clave = i;
    if (clave == datos.columnas.size()) return r;
    for (const auto& [_, fila] : datos.filas) {
        if (clerk::SinBlancosFinales(fila[clave]) != "'" + codigo + "'" &&
            platform::text::Trim(fila[clave].substr(1, fila[clave].size() - 2)) != codigo)
            continue;
        std::string linea;
        for (size_t i = 0; i < fila.size(); ++i) {
            const std::string& c = datos.columnas[i];
            if (!columnas.empty() && std::none_of(columnas.begin(), columnas.end(), [&](const std::string& n) {
                    return platform::text::IEquals(n, c);
                }))
                continue;
            linea += c + "=" + fila[i] + " ";
        }
        r.push_back(linea);
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Every file under the folder, by its path inside it, with its size and the
// digest of its content.
std::map<std::string, std::string> Archivos(const std::string& carpeta) {
    std::map<std::string, std::string> r;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(carpeta, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) {
            QFile f(QString::fromStdString(it->path().string()));
            QCryptographicHash md5(QCryptographicHash::Md5);
            if (f.open(QIODevice::ReadOnly)) md5.addData(&f);
            r[std::filesystem::relative(it->path(), carpeta).string()] =
                std::to_string(it->file_size()) + " " + md5.result().toHex().toStdString();
        }
    return r;
}

// The station's data folder with the demo's pictures: 101 and 102 in JPEG,
// 103 as a bitmap (none of 102 and 103 is named by its row), in the window
// `Ventana` on its station's database.
template <class Ventana>
class ConImagenes : public Ventana {
protected:
    virtual bool Dispersa() const { return false; }
    void BaseAbierta() override {
        if (Dispersa()) testsupport::HazDispersa(this->db_.path());
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", datos_.path());
        const std::string imagenes = datos_.file("Imagenes/ImagenesWeb/");
        std::filesystem::create_directories(imagenes);
        QImage foto(40, 30, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        ASSERT_TRUE(foto.save(QString::fromStdString(imagenes + "101.jpg"), "JPG"));
        ASSERT_TRUE(foto.save(QString::fromStdString(imagenes + "102.jpg"), "JPG"));
        ASSERT_TRUE(foto.save(QString::fromStdString(imagenes + "103.bmp"), "BMP"));
    }
    // The window shown, the article typed into the code field and loaded.
    auto& AbreYCarga(const std::string& codigo) {
        this->op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = this->Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        Carga(codigo);
        return w;
    }
    // Another article loaded in the window shown.
    void Carga(const std::string& codigo) {
        e_->Entra(this->w_->txtFields[0]);
        e_->Escribe(QString::fromStdString(codigo));
        e_->Tecla(Qt::Key_Return);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(*this->w_)) << codigo;
    }
    testsupport::TestFolder datos_;
    std::unique_ptr<testsupport::EnvGuard> hogar_;
    std::unique_ptr<clerk::Empleado> e_;
};
using ConImagenesDemo = ConImagenes<itemstest::VentanaArticulos>;

class GrabacionSinEdicion : public ConImagenesDemo, public testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    bool Dispersa() const override { return GetParam().second; }
};

TEST_P(GrabacionSinEdicion, TextosImagenesEInsumosQuedanComoEstaban) {
    const std::string codigo = GetParam().first;
    const std::vector<std::string> columnas = {"Descripcion", "DescripAbrev", "Ubicacion_Habitual", "RutaImagen",
                                               "Imagen", "CuentaContable", "CuentaContableC", "Ancho", "Espesor",
                                               "Largo", "Procedencia", "URL1", "IdFamilia"};
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    const auto archivos = Archivos(datos_.path());

    auto& w = AbreYCarga(codigo);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->RecorreTodo();
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    ASSERT_FALSE(InteriorBase::ArticuloCargado(w));

    const clerk::Foto despues = clerk::Fotografia(db_.path());
    EXPECT_EQ(FilasExactas(despues, "Quendaril", codigo, columnas), FilasExactas(antes, "Quendaril", codigo, columnas));
    for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS"})
        EXPECT_EQ(FilasExactas(despues, t, codigo), FilasExactas(antes, t, codigo)) << t;
    EXPECT_EQ(Archivos(datos_.path()), archivos);
}

// The usual location typed anew is stored as typed: no blanks fill it to the
// column's width (a search for the exact place finds it), and the other
// texts stay as they are.
TEST_F(ConImagenesDemo, UbicacionTecleadaSeGuardaComoSeTeclea) {
    auto& w = AbreYCarga("119");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->Reemplaza("Ubicacion_Habitual", "P9-E9");
    e_->Tecla(Qt::Key_Return);
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const clerk::Foto despues = clerk::Fotografia(db_.path());
    EXPECT_THAT(FilasExactas(despues, "Quendaril", "119", {"Ubicacion_Habitual", "DescripAbrev"}),
                testing::ElementsAre("DescripAbrev='YERBA MATE CON PALO ' Ubicacion_Habitual='P9-E9' "));
}

// The article's rows in the sale lists take its cost when the clerk changed
// it; a save that leaves the cost as loaded leaves theirs as they are, an
// empty one too.
TEST_F(ConImagenesDemo, CostoDeLasListasDeVentaSoloCuandoCambia) {
    Ejecuta("UPDATE Tormiral SET COSTO = NULL WHERE TIPOLISTA = 'V' AND IDARTICULO = '                      101'");
    const std::vector<std::string> columnas = {"IDLISTA", "TIPOLISTA", "COSTO"};
    const std::vector<std::string> filas = FilasExactas(clerk::Fotografia(db_.path()), "Tormiral", "101", columnas);
    ASSERT_THAT(filas, testing::Contains(testing::HasSubstr("TIPOLISTA='V'")));
    auto& w = AbreYCarga("101");
    e_->RecorreTodo();
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(FilasExactas(clerk::Fotografia(db_.path()), "Tormiral", "101", columnas), filas);

    Carga("101");
    e_->Reemplaza("Costo", "1234");
    e_->Tecla(Qt::Key_Return);
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    for (const std::string& f : FilasExactas(clerk::Fotografia(db_.path()), "Tormiral", "101", columnas))
        if (f.find("TIPOLISTA='V'") != std::string::npos) EXPECT_THAT(f, testing::HasSubstr("COSTO=1234")) << f;
}

// "Macar Todo" on the sale lists and F2: every list takes the window's prices
// and its currency (pesos for these articles). A row already in pesos keeps
// its currency code exactly as stored ("   1", blanks included); a list's
// first row takes the code in that same form.
TEST_F(ConImagenesDemo, MarcarTodoDejaElCodigoDeMonedaComoEstaba) {
    const std::vector<std::string> columnas = {"IDLISTA", "TIPOLISTA", "IDMONEDA"};
    const long ventas = Contar("TormiralCAB", "TIPOLISTA = 'V'");
    bool abierta = false;
    for (const char* codigo : {"1", "101"}) {
        SCOPED_TRACE(codigo);
        const std::vector<std::string> antes = FilasExactas(clerk::Fotografia(db_.path()), "Tormiral", codigo, columnas);
        ASSERT_THAT(antes, testing::Contains(testing::HasSubstr("TIPOLISTA='V'")));
        ASSERT_THAT(antes, testing::Each(testing::HasSubstr("IDMONEDA='   1'")));
        if (abierta) e_->CargaCodigo(codigo);
        else AbreYCarga(codigo);
        abierta = true;
        auto& w = *w_;
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        e_->Pestana(w.SSTab1, 3);
        // The stored code shows as its currency; after the button every list shows the window's.
        QTreeWidget* lvw = InteriorBase::LvwVentas(w);
        auto monedas = [lvw](bool todas) {
            std::vector<std::string> r;
            for (int i = 0; i < lvw->topLevelItemCount(); ++i)
                if (todas || lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
                    r.push_back(lvw->topLevelItem(i)->text(items::collista::kMoneda).toStdString());
            return r;
        };
        EXPECT_THAT(monedas(false), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(std::string("PESOS"))));
        e_->Clic(InteriorBase::cmdMarcarV(w));
        EXPECT_THAT(monedas(true), testing::Each(std::string("PESOS")));
        e_->Tecla(Qt::Key_F2);
        ASSERT_FALSE(InteriorBase::HayError(w));

        const std::vector<std::string> despues = FilasExactas(clerk::Fotografia(db_.path()), "Tormiral", codigo, columnas);
        for (const std::string& f : antes) EXPECT_THAT(despues, testing::Contains(f));
        EXPECT_EQ(std::count_if(despues.begin(), despues.end(),
                                [](const std::string& f) { return f.find("TIPOLISTA='V'") != std::string::npos; }),
                  ventas);
        EXPECT_THAT(despues, testing::Each(testing::HasSubstr("IDMONEDA='   1'")));
    }
}

const std::pair<const char*, bool> kSinEdicion[] = {
    {"101", false},         {"102", false},       {"103", false},         {"119", false},
    {"KIT-CANASTA", false}, {"CAJA-HERR", false}, {"MIX-RALLADO", false}, {"102", true},
    {"103", true},
};

INSTANTIATE_TEST_SUITE_P(Demo, GrabacionSinEdicion, testing::ValuesIn(kSinEdicion), [](const auto& info) {
    std::string n = info.param.first;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return "A" + n + (info.param.second ? "_Dispersa" : "");
});

}  // namespace

namespace {

using itemstest::InteriorBase;
namespace clerk = itemstest::clerk;

// The kit's component `componente` given the quantity `cantidad` as a clerk
// does it on the components tab: a click on its quantity, the digits, Enter;
// then F2. The kit's component rows as stored before and after.
template <class Ventana>
std::pair<std::vector<std::string>, std::vector<std::string>> CambiaCantidad(Ventana& w, clerk::Empleado& e,
                                                                            const std::string& base,
                                                                            const std::string& componente,
                                                                            const QString& cantidad) {
    const auto antes = FilasExactas(clerk::Fotografia(base), "V_MA_INSUMOS", "KIT-CANASTA");
    platform::ui::FlexGrid* g = InteriorBase::MSFlexGrid2(w);
    e.Pestana(w.SSTab1, w.SSTab1->indexOf(g->parentWidget()));
    int fila = -1;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == componente) fila = r;
    EXPECT_GT(fila, 0) << "no row of " << componente;
    if (fila < 0) return {antes, antes};
    e.Clic(g->viewport(), g->visualRect(g->model()->index(fila, 3)).center());
    e.Escribe(cantidad);
    e.Tecla(Qt::Key_Return);
    e.Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    return {antes, FilasExactas(clerk::Fotografia(base), "V_MA_INSUMOS", "KIT-CANASTA")};
}

// The rows as stored before, with the quantity of the row numbered `renglon`
// written as `cantidad`.
std::vector<std::string> ConCantidad(std::vector<std::string> filas, const std::string& renglon,
                                     const std::string& cantidad) {
    for (std::string& f : filas)
        if (f.find(" Renglon=" + renglon + " ") != std::string::npos) {
            const size_t i = f.find("Cantidad=");
            f.replace(i, f.find(' ', i) - i, "Cantidad=" + cantidad);
        }
    return filas;
}

TEST_F(ConImagenesDemo, UnaCantidadDeInsumoCambiaSoloSuRenglon) {
    auto& w = AbreYCarga("KIT-CANASTA");
    const auto [antes, despues] = CambiaCantidad(w, *e_, db_.path(), "10", "3");
    ASSERT_THAT(antes, testing::Contains(testing::HasSubstr(" Renglon=2 IdArticuloInsumo='                       10'")));
    EXPECT_EQ(despues, ConCantidad(antes, "2", "3"));
}

// The retail station's database in place of the demo's, before the test opens it.
struct BaseRetail {
    explicit BaseRetail(const std::string& archivo) {
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(testsupport::Estacion::Retail), archivo,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// The retail window on its station's database: the kit's components (the
// free-text line it keeps without showing it) stay under their numbers.
class RetailSinEdicion : public itemstest::VentanaRetail {
protected:
    // The window shown, the kit typed into the code field and loaded.
    items::ventana::FrmMA_ArticulosSuper& AbreKit() {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        e_->Entra(w.txtFields[0]);
        e_->Escribe("KIT-CANASTA");
        e_->Tecla(Qt::Key_Return);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
        return w;
    }
    BaseRetail estacion_{db_.path()};
    std::unique_ptr<clerk::Empleado> e_;
};

TEST_F(RetailSinEdicion, UnaCantidadDeInsumoCambiaSoloSuRenglon) {
    auto& w = AbreKit();
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    const auto [antes, despues] = CambiaCantidad(w, *e_, db_.path(), "10", "3");
    EXPECT_EQ(despues, ConCantidad(antes, "2", "3"));
    w.hide();
}

TEST_F(RetailSinEdicion, InsumosDelKitConservanSusRenglones) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    auto& w = AbreKit();
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    clerk::Empleado& e = *e_;
    e.RecorreTodo();
    e.Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    const clerk::Foto despues = clerk::Fotografia(db_.path());
    for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS"})
        EXPECT_EQ(FilasExactas(despues, t, "KIT-CANASTA"), FilasExactas(antes, t, "KIT-CANASTA")) << t;
    w.hide();
}

// The retail window with the station's pictures: 103, whose bitmap the panel
// finds and shows beside its empty column, saved twice with nothing edited.
// Its picture columns stay as stored and no file of the data folder is
// written, changed or removed; the second save writes nothing at all.
class RetailConImagenes : public ConImagenes<itemstest::VentanaRetail> {
protected:
    BaseRetail estacion_{db_.path()};
};

TEST_F(RetailConImagenes, ImagenQueSoloSeMuestraNoSeGraba) {
    const std::vector<std::string> columnas = {"RutaImagen", "Imagen", "desdetrigger"};
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    const auto archivos = Archivos(datos_.path());
    auto& w = AbreYCarga("103");
    ASSERT_TRUE(InteriorBase::PanelImagen1(w)->HayImagen()) << "the panel shows no picture of 103";
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    ASSERT_FALSE(InteriorBase::ArticuloCargado(w));
    const clerk::Foto primera = clerk::Fotografia(db_.path());
    EXPECT_EQ(FilasExactas(primera, "Quendaril", "103", columnas), FilasExactas(antes, "Quendaril", "103", columnas));
    EXPECT_EQ(Archivos(datos_.path()), archivos);

    Carga("103");
    ASSERT_TRUE(InteriorBase::PanelImagen1(w)->HayImagen());
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(clerk::Diferencias(primera, clerk::Fotografia(db_.path())), testing::IsEmpty());
    EXPECT_EQ(Archivos(datos_.path()), archivos);
    w.hide();
}

}  // namespace
