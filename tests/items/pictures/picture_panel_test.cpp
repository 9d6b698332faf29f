// The picture panel in the standard item window, headless, with the operator
// scripted and local HTTP and FTP servers: choose and cancel, show, paste for
// an article "A.1", remove, the viewer, copy, the web-shop upload with and
// without a shop, the download (found, not found, a file left from before, a
// body that is no picture, while saving), the bar-code box, the web search and
// the web-address button; the retail variant over a small host of its own; the
// captions at the window's font, a clerk's tab through the panel and pictures
// of the panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

#include "controls/codesearch/code_search.h"
#include "items/forms/control_utility.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_box.h"
#include "items/pictures/picture_fixture.h"
#include "items/pictures/picture_panel.h"
#include "items/pictures/picture_viewer.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "session/config_store.h"
#include "support/fake_program.h"
#include "support/local_ftp_server.h"
#include "support/local_http_server.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

namespace fs = std::filesystem;
using itemstest::InteriorBase;
using namespace picturetest;
using items::imagenes::PanelImagen;
using items::imagenes::VariantePanel;
using platform::ui::vbCritical;
using platform::ui::vbOK;

const char* const kFiltroEstandar = "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Jpeg;*.Gif;*.ico";

// Where a picture box shows something other than its ground.
QRect Pintado(const items::imagenes::CajaImagen& caja) {
    const QImage& s = caja.Superficie();
    const QColor fondo = caja.palette().color(caja.backgroundRole());
    QRect r;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixelColor(x, y) != fondo) r |= QRect(x, y, 1, 1);
    return r;
}

class PanelEstandar : public itemstest::VentanaFixture {
protected:
    void SetUp() override {
        VentanaFixture::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", programa_.path());
        Configura("RutaImagenes", "Imagenes\\ImagenesWeb\\");
        Configura("URLImagenesCodigoBarra", "");
        Escribe(fuera_.file("foto.jpg"), Jpeg(120, 90));
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        VentanaFixture::TearDown();
        hogar_.reset();
    }
    // The window on article 101, shown so that the panel has its size.
    PanelImagen& Abierta(const std::string& codigo = "101") {
        Abre();
        w_->show();
        QApplication::processEvents();
        EnterCodigo(codigo);
        InteriorBase::BusquedaCodigo1(*w_)->setVisible(false);
        return *InteriorBase::PanelImagen1(*w_);
    }
    PanelImagen& P() { return *InteriorBase::PanelImagen1(*w_); }
    // The web shop's FTP server on a folder, the shop's client program and the
    // account 123 configured.
    std::unique_ptr<testsupport::ServidorFtpLocal> AbreTienda(const testsupport::TestFolder& tienda) {
        auto ftp = std::make_unique<testsupport::ServidorFtpLocal>(
            std::vector<testsupport::UsuarioFtp>{{"akemared", "Vurn@6314", tienda.path()}});
        Escribe(programa_.file("bvftp.exe"), "");
        Configura("FTP_CODIGOCTA", "123");
        Configura("FTP_SERVIDORWEB", "127.0.0.1:" + std::to_string(ftp->Puerto()));
        return ftp;
    }
    std::string Imagen(const std::string& nombre) const { return programa_.file("Imagenes/ImagenesWeb/" + nombre); }
    std::string Lit(const std::string& c) { return "'" + K(c) + "'"; }

    testsupport::TestFolder programa_, fuera_;
    std::unique_ptr<testsupport::EnvGuard> hogar_;
};

TEST_F(PanelEstandar, ElegirYCancelar) {
    auto& p = Abierta();
    const std::string ruta = T("RutaImagen");
    op_.CancelOpenFile().Filter(kFiltroEstandar);
    p.CmdBuscar_Click();
    EXPECT_EQ(T("RutaImagen"), ruta);
    EXPECT_FALSE(InteriorBase::ImagenModificada(*w_));
    EXPECT_FALSE(p.HayImagen());

    op_.ChooseOpenFile(fuera_.file("foto.jpg")).Filter(kFiltroEstandar);
    p.CmdBuscar_Click();
    EXPECT_EQ(T("RutaImagen"), fuera_.file("foto.jpg"));
    EXPECT_TRUE(InteriorBase::ImagenModificada(*w_));
    EXPECT_EQ(p.ImagenRetenida().size(), QSize(120, 90));
    EXPECT_EQ(p.imglogo->toolTip().toStdString(), fuera_.file("foto.jpg"));
    EXPECT_TRUE(p.PicLogo->Pintada());
    EXPECT_EQ(op_.Asked().back().title, "Buscar Archivos");
    // No web shop: the stored picture is not replaced ahead of the save.
    EXPECT_FALSE(Existe(Imagen("101.jpg")));
}

// The standard panel keeps what it shows for a file that is not there; a file
// that is no picture is told and leaves nothing held.
TEST_F(PanelEstandar, AsignarFoto) {
    auto& p = Abierta();
    p.AsignarFoto(fuera_.file("foto.jpg"));
    const QRect pintado = Pintado(*p.PicLogo);
    EXPECT_TRUE(p.HayImagen());
    p.AsignarFoto(fuera_.file("no-esta.jpg"));
    EXPECT_EQ(p.imglogo->toolTip().toStdString(), "No existe el archivo...");
    EXPECT_TRUE(p.HayImagen());
    EXPECT_EQ(Pintado(*p.PicLogo), pintado);

    Escribe(fuera_.file("otra.png"), Png(10, 10));
    op_.AnswerMsgBox(vbOK).Text("Imagen no válida: " + fuera_.file("otra.png")).Style(vbCritical).Title(
        "Aviso al operador!!!");
    p.AsignarFoto(fuera_.file("otra.png"));
    EXPECT_FALSE(p.HayImagen());
}

TEST_F(PanelEstandar, PegarParaElArticuloA1) {
    auto& p = Abierta();
    Pon("IdArticulo", "A.1");
    QGuiApplication::clipboard()->setImage(Dibujo(64, 48));
    p.CmdPegar_Click();
    const std::string pegada = Imagen("TMP_A_1.jpg");
    EXPECT_EQ(T("RutaImagen"), pegada);
    EXPECT_TRUE(EsBmp(pegada));
    EXPECT_EQ(Tamano(pegada), QSize(64, 48));
    EXPECT_TRUE(InteriorBase::ImagenModificada(*w_));
    EXPECT_EQ(p.ImagenRetenida().size(), QSize(64, 48));
    EXPECT_TRUE(p.PicLogo->Pintada());

    // Nothing on the clipboard: the error box; resume goes on through the
    // remaining steps (the file is not there: a second box), abort ends.
    fs::remove(pegada);
    InteriorBase::ImagenModificada(*w_) = false;
    QGuiApplication::clipboard()->clear();
    Pon("RutaImagen", "antes");
    op_.AnswerMsgBox(5).TextContains("No hay una imagen en el portapapeles");
    op_.AnswerMsgBox(5).TextContains(pegada);
    p.CmdPegar_Click();
    EXPECT_EQ(T("RutaImagen"), pegada);
    EXPECT_TRUE(InteriorBase::ImagenModificada(*w_));
    Pon("RutaImagen", "antes");
    op_.AnswerMsgBox(3).TextContains("No hay una imagen en el portapapeles");
    p.CmdPegar_Click();
    EXPECT_EQ(T("RutaImagen"), "antes");
}

TEST_F(PanelEstandar, BorrarDejaLosArchivosHastaGrabar) {
    Escribe(Imagen("101.jpg"), Jpeg(30, 30));
    Ejecuta("UPDATE Quendaril SET RutaImagen = NULL WHERE IDARTICULO = " + Lit("101"));
    auto& p = Abierta();
    ASSERT_TRUE(p.HayImagen());
    EXPECT_EQ(T("RutaImagen"), Imagen("101.jpg"));
    p.cmdQuitar_Click();
    EXPECT_FALSE(p.HayImagen());
    EXPECT_EQ(T("RutaImagen"), "");
    EXPECT_TRUE(p.PicLogo->Pintada());  // what was painted stays
    EXPECT_TRUE(Existe(Imagen("101.jpg")));
}

TEST_F(PanelEstandar, VisorYCopia) {
    auto& p = Abierta();
    Pon("RutaImagen", "");
    p.CmdAbrir_Click();  // nothing: no window
    op_.AnswerMsgBox(vbOK).Text("Debe seleccionar una imagen!");
    p.cmdCopiarImagen_Click();

    Pon("RutaImagen", fuera_.file("foto.jpg"));
    op_.OnModal("FrmImgNew", [&](QDialog& d) {
        auto& v = static_cast<items::imagenes::FrmImgNew&>(d);
        EXPECT_EQ(v.windowTitle().toStdString(), fuera_.file("foto.jpg"));
        EXPECT_EQ(v.Image1.size(), QSize(120, 90));
        EXPECT_EQ(Pintado(*v.Picture1).size(), QSize(120, 90));
        return 0;
    });
    p.CmdAbrir_Click();
    // Copy: the lookup cancelled leaves the other articles as they were.
    op_.OnModal("Lib_FrmCons3", [](QDialog& d) {
        static_cast<lookup::Lib_FrmCons3&>(d).CmdCancelar_Click();
        return 0;
    });
    p.cmdCopiarImagen_Click();
    EXPECT_EQ(DeArticulo(K("101"), "RutaImagen"), "Imagenes\\ImagenesWeb\\101.jpg");
    EXPECT_TRUE(Existe(Imagen("thumbs4/101.bmp")));
}

// With the web shop the chosen picture is stored under the article's name with
// its thumbnails and sent to the shop's folder; without it nothing is stored.
TEST_F(PanelEstandar, SubirAlCarrito) {
    testsupport::TestFolder tienda;
    const auto ftp = AbreTienda(tienda);
    auto& p = Abierta();
    Pon("RutaImagen", fuera_.file("foto.jpg"));
    p.CmdSubirWeb_Click();
    EXPECT_EQ(Lee(Imagen("101.jpg")), Lee(fuera_.file("foto.jpg")));
    EXPECT_EQ(Tamano(Imagen("thumbs4/101.bmp")), QSize(120, 90));
    EXPECT_EQ(Lee(tienda.file("public_html/kv/public/assets/images/123/101.jpg")), Lee(fuera_.file("foto.jpg")));
    // An empty path field: nothing copied, nothing sent.
    fs::remove(Imagen("101.jpg"));
    Pon("RutaImagen", "");
    p.CmdSubirWeb_Click();
    EXPECT_FALSE(Existe(Imagen("101.jpg")));

    Configura("FTP_CODIGOCTA", "");
    Pon("RutaImagen", fuera_.file("foto.jpg"));
    p.CmdSubirWeb->click();
    EXPECT_FALSE(Existe(Imagen("101.jpg")));
}

// A code with a dot: the picture is stored under the code and reaches the
// shop under the name the shop gives it (the dots as "_"); nothing is left
// beside it.
TEST_F(PanelEstandar, SubirAlCarritoUnCodigoConPunto) {
    testsupport::TestFolder tienda;
    const auto ftp = AbreTienda(tienda);
    auto& p = Abierta();
    Pon("IdArticulo", "AB.12");
    Pon("RutaImagen", fuera_.file("foto.jpg"));
    p.CmdSubirWeb_Click();
    EXPECT_EQ(Lee(Imagen("AB.12.jpg")), Lee(fuera_.file("foto.jpg")));
    EXPECT_FALSE(Existe(Imagen("AB_12.jpg")));
    EXPECT_EQ(Lee(tienda.file("public_html/kv/public/assets/images/123/AB_12.jpg")), Lee(fuera_.file("foto.jpg")));
    EXPECT_FALSE(Existe(programa_.file(".subida-web/AB_12.jpg")));
}

// A stored path whose picture is gone (a save stopped before its files were
// in place) loads with no picture and no message, not the one shown before.
TEST_F(PanelEstandar, UnaImagenQueFaltaCargaVacia) {
    std::string carpeta = "Imagenes\\ImagenesWeb\\", destino;
    ASSERT_TRUE(items::imagenes::GenerarMiniaturas(carpeta, fuera_.file("foto.jpg"), "101", 0, destino, true));
    Articulo("RutaImagen = 'Imagenes\\ImagenesWeb\\102.jpg'", K("102"));
    auto& p = Abierta();
    ASSERT_TRUE(p.HayImagen());
    EnterCodigo("102");
    EXPECT_FALSE(p.HayImagen());
}

class DescargaPorCodigo : public PanelEstandar {
protected:
    void SetUp() override {
        PanelEstandar::SetUp();
        Configura("URLImagenesCodigoBarra", servidor_.Base() + "/");
    }
    testsupport::ServidorLocal servidor_;
};

TEST_F(DescargaPorCodigo, Encontrada) {
    auto& p = Abierta();
    const std::string codigo = T("CodigoBarra");
    ASSERT_FALSE(codigo.empty());
    servidor_.Responde(200, Png(80, 60).toStdString());
    p.cmdDescargar_Click();
    ASSERT_EQ(servidor_.pedidos.size(), 1u);
    EXPECT_EQ(servidor_.pedidos[0].ruta, "/UPC/" + codigo + ".png");
    EXPECT_EQ(p.LblMensaje->text().toStdString(), "Imagen descargada con exito...");
    EXPECT_EQ(T("RutaImagen"), Imagen("101.jpg"));
    EXPECT_TRUE(EsBmp(Imagen("101.jpg")));  // a bitmap under ".jpg"
    EXPECT_EQ(Tamano(Imagen("101.jpg")), QSize(80, 60));
    EXPECT_FALSE(Existe(Imagen("TMP_101.jpg")));
    EXPECT_TRUE(p.PicLogo->Pintada());
    EXPECT_FALSE(InteriorBase::ImagenModificada(*w_));
}

TEST_F(DescargaPorCodigo, NoEncontradaArchivoViejoYCuerpoQueNoEsImagen) {
    auto& p = Abierta();
    const std::string codigo = T("CodigoBarra");
    const std::string ruta = T("RutaImagen");
    const std::string noEncontrada = "No se encontro la imagen para el Codigo " + codigo;
    struct Caso {
        const char* nombre;
        int estado;
        std::string cuerpo;
        bool archivoViejo;
    } casos[] = {
        {"404", 404, "no", false},
        {"archivo de antes", 404, "no", true},
        {"500 con imagen", 500, Jpeg(5, 5).toStdString(), false},
        {"no es imagen", 200, "hola", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.archivoViejo) Escribe(Imagen("TMP_101.jpg"), Jpeg(9, 9));
        servidor_.Responde(c.estado, c.cuerpo);
        p.cmdDescargar_Click();
        EXPECT_EQ(p.LblMensaje->text().toStdString(), noEncontrada);
        EXPECT_FALSE(Existe(Imagen("TMP_101.jpg")));
        EXPECT_FALSE(Existe(Imagen("101.jpg")));
        EXPECT_EQ(T("RutaImagen"), ruta);
    }
    // While the window saves, nothing at all.
    p.LblMensaje->setText("antes");
    InteriorBase::Grabando(*w_) = true;
    p.cmdDescargar_Click();
    InteriorBase::Grabando(*w_) = false;
    EXPECT_EQ(p.LblMensaje->text().toStdString(), "antes");
    EXPECT_EQ(servidor_.pedidos.size(), 4u);
}

TEST_F(DescargaPorCodigo, SinCodigoDeBarras) {
    auto& p = Abierta();
    Pon("CodigoBarra", "");
    op_.CancelInputBox().Text("Ingrese el codigo de barras").Title("Codigo de Barra");
    p.cmdDescargar_Click();
    EXPECT_EQ(p.LblMensaje->text().toStdString(), "para descargar la imagen debe informar el codigo de barras...");
    EXPECT_TRUE(servidor_.pedidos.empty());
    // A code typed in the box lands trimmed in the bar-code field, found or not.
    servidor_.Responde(404, "");
    op_.AnswerInputBox("  779 12/3  ");
    p.cmdDescargar_Click();
    EXPECT_EQ(T("CodigoBarra"), "779 12/3");
    ASSERT_EQ(servidor_.pedidos.size(), 1u);
    EXPECT_EQ(servidor_.pedidos[0].ruta, "/UPC/779%2012%2F3.png");
}

// Enter in the bar-code box, with no picture held and none found, downloads
// once; leaving the box (a Tab, a click elsewhere) only copies its text, held
// picture or not, and asks nothing even when the box is empty.
TEST_F(DescargaPorCodigo, CajaDeCodigoEnterYSalir) {
    auto& p = Abierta();
    p.LimpiaImagen();
    w_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    servidor_.Responde(404, "");
    p.txtCodigoBarra->setFocus(Qt::TabFocusReason);
    p.txtCodigoBarra->setText("7790001000018");
    QTest::keyClick(p.txtCodigoBarra, Qt::Key_Return);
    EXPECT_EQ(servidor_.pedidos.size(), 1u);
    w_->txtFields[1]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(servidor_.pedidos.size(), 1u);
    EXPECT_EQ(T("CodigoBarra"), "7790001000018");
    const size_t preguntas = op_.Asked().size();
    p.txtCodigoBarra->setFocus(Qt::TabFocusReason);
    p.txtCodigoBarra->clear();
    QTest::keyClick(p.txtCodigoBarra, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(op_.Asked().size(), preguntas);
    EXPECT_EQ(servidor_.pedidos.size(), 1u);

    p.AsignarFoto(fuera_.file("foto.jpg"));
    p.txtCodigoBarra->setFocus(Qt::TabFocusReason);
    p.txtCodigoBarra->setText("7790001000025");
    w_->txtFields[1]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(servidor_.pedidos.size(), 1u);
    EXPECT_EQ(T("CodigoBarra"), "7790001000025");
}

TEST_F(PanelEstandar, BusquedaWebYDireccionDelArticulo) {
    testsupport::AbridorFalso abridor;
    auto& p = Abierta();
    Pon("Descripcion", "  TORNILLO  6MM ñ&x ");
    p.CmdGoogle_Click();
    EXPECT_THAT(abridor.programa().Argumentos(),
                testing::Optional(testing::ElementsAre("https://www.google.com/search?q=TORNILLO++6MM+%C3%B1%26x")));
}

TEST_F(PanelEstandar, BusquedaWebConfigurada) {
    testsupport::AbridorFalso abridor;
    Configura("URLBusquedaWeb", "https://buscador.ejemplo/buscar?idioma=es");
    auto& p = Abierta();
    Pon("Descripcion", "");
    p.CmdGoogle_Click();
    EXPECT_THAT(abridor.programa().Argumentos(),
                testing::Optional(testing::ElementsAre("https://buscador.ejemplo/buscar?idioma=es&q=")));
}

// The ".." beside the web address: an address opens; a program named there is
// refused and never started; an empty field does nothing.
TEST_F(PanelEstandar, BotonDeLaDireccionWeb) {
    auto& p = Abierta();
    ASSERT_NE(p.CmdAbreURL1, nullptr);
    EXPECT_FALSE(p.CmdAbreURL1->isHidden());
    EXPECT_TRUE(p.CmdAbreURL1->parentWidget()->isAncestorOf(w_->Campo("URL1")));
    EXPECT_EQ(p.CmdAbreURL1->toolTip().toStdString(), "Abrir URL");
    Pon("URL1", "");
    p.CmdAbreURL1->click();
    testsupport::ProgramaFalso programa("programa.sh");
    Pon("URL1", programa.ruta());
    op_.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: " + programa.ruta() + "\r\nCodigo: 2");
    p.CmdAbreURL1->click();
    testsupport::AbridorFalso abridor;
    Pon("URL1", "https://www.ejemplo.com.ar/producto/101");
    p.CmdAbreURL1->click();
    EXPECT_THAT(abridor.programa().Argumentos(),
                testing::Optional(testing::ElementsAre("https://www.ejemplo.com.ar/producto/101")));
    EXPECT_FALSE(fs::exists(fs::path(programa.ruta()).parent_path() / "args.txt"));
}

// The images lookup: the per-user key reads "SI" while the dialog is open and
// "NO" after it, chosen or cancelled; a chosen article is loaded.
TEST_F(PanelEstandar, ConsultaDeImagenes) {
    auto& p = Abierta();
    const std::string clave = "ADMIN_ConsultaArticuloConImagenAUX";
    std::string durante;
    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        durante = session::Cfg(clave);
        static_cast<lookup::Lib_FrmCons3&>(d).CmdCancelar_Click();
        return 0;
    });
    p.CmdImagenes_Click();
    EXPECT_EQ(durante, "SI");
    EXPECT_EQ(session::Cfg(clave), "NO");
    EXPECT_EQ(T("IdArticulo"), "");

    op_.OnModal("Lib_FrmCons3", [&](QDialog& d) {
        auto& f = static_cast<lookup::Lib_FrmCons3&>(d);
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            for (int c = 0; c < f.ListView1->columnCount(); ++c)
                if (f.ListView1->topLevelItem(i)->text(c).trimmed() == "102")
                    f.ListView1->setCurrentItem(f.ListView1->topLevelItem(i));
        f.CmdAceptar_Click();
        return f.result();
    });
    p.CmdImagenes_Click();
    EXPECT_EQ(session::Cfg(clave), "NO");
    EXPECT_EQ(T("IdArticulo"), "102");
    EXPECT_FALSE(T("Descripcion").empty());
}

// ---- The retail variant, over a host of its own ----

class VentanaMinorista : public QWidget, public items::imagenes::AnfitrionPanelImagen {
public:
    VentanaMinorista() {
        auto* h = new QHBoxLayout(this);
        auto* campos = new QVBoxLayout;
        for (const char* c : {"IdArticulo", "RutaImagen", "CodigoBarra", "Descripcion"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(c);
            campos_[c] = e;
            campos->addWidget(e);
        }
        h->addLayout(campos, 1);
        panel = new PanelImagen(VariantePanel::Minorista, *this, this);
        panel->setFixedWidth(180);
        h->addWidget(panel);
        resize(520, 480);
    }
    std::string TextoColumna(const std::string& c) const override {
        auto it = campos_.find(c);
        return it == campos_.end() ? std::string() : it->second->text().toStdString();
    }
    void PonTextoColumna(const std::string& c, const std::string& t) override {
        if (auto it = campos_.find(c); it != campos_.end()) it->second->setText(QString::fromStdString(t));
    }
    QWidget* CampoColumna(const std::string& c) const override {
        auto it = campos_.find(c);
        return it == campos_.end() ? nullptr : it->second;
    }
    std::string CarpetaImagenes() const override { return "Imagenes\\ImagenesWeb\\"; }
    void MarcaImagenModificada() override { modificada = true; }
    bool EstaGrabando() const override { return false; }
    void HazCampoActual(QWidget*) override {}
    void ConsultaCampo() override {}

    PanelImagen* panel = nullptr;
    bool modificada = false;

private:
    std::map<std::string, QLineEdit*> campos_;
};

class PanelMinorista : public ConImagenes {};

TEST_F(PanelMinorista, SusDiferencias) {
    Escribe(fuera_.file("foto.jpg"), Jpeg(120, 90));
    VentanaMinorista v;
    v.show();
    QApplication::processEvents();
    PanelImagen& p = *v.panel;
    EXPECT_EQ(p.CmdBuscar->text().toStdString(), "Especificar Ubicación");
    EXPECT_EQ(p.cmdQuitar->text().toStdString(), "Quitar");
    EXPECT_FALSE(p.LblMensaje->isVisible());
    EXPECT_EQ(p.CmdAbreURL1, nullptr);
    v.PonTextoColumna("IdArticulo", "R1");

    op_.ChooseOpenFile(fuera_.file("foto.jpg")).Filter("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
    p.CmdBuscar_Click();
    EXPECT_TRUE(v.modificada);
    EXPECT_TRUE(p.PicLogo->Pintada());
    // A file that is not there: the panel empties.
    p.AsignarFoto(fuera_.file("no-esta.jpg"));
    EXPECT_FALSE(p.HayImagen());
    EXPECT_FALSE(p.PicLogo->Pintada());
    EXPECT_EQ(p.imglogo->toolTip().toStdString(), "No existe el archivo...");

    // Quitar empties the box and the path; the stored files go with the save.
    Escribe(programa_.file("Imagenes/ImagenesWeb/R1.jpg"), Jpeg(10, 10));
    p.AsignarFoto(fuera_.file("foto.jpg"));
    p.cmdQuitar_Click();
    EXPECT_FALSE(p.HayImagen());
    EXPECT_FALSE(p.PicLogo->Pintada());
    EXPECT_EQ(v.TextoColumna("RutaImagen"), "");
    EXPECT_TRUE(Existe(programa_.file("Imagenes/ImagenesWeb/R1.jpg")));

    // A download does not repaint the box.
    testsupport::ServidorLocal servidor;
    Configura("URLImagenesCodigoBarra", servidor.Base());
    servidor.Responde(200, Jpeg(40, 40).toStdString());
    v.PonTextoColumna("CodigoBarra", "7790001000018");
    p.cmdDescargar_Click();
    EXPECT_TRUE(p.HayImagen());
    EXPECT_FALSE(p.PicLogo->Pintada());
    EXPECT_EQ(v.TextoColumna("RutaImagen"), programa_.file("Imagenes/ImagenesWeb/R1.jpg"));
    EXPECT_EQ(p.LblMensaje->text().toStdString(), "Imagen descargada con exito...");

    p.AsignarFoto(fuera_.file("foto.jpg"));
    EXPECT_TRUE(v.grab().toImage().save(testsupport::CarpetaDeFotos() + "PanelImagen_minorista.png", "PNG"));
}

// ---- On screen ----

// Every caption of the panel fits its control at the window's font, and every
// control lies inside the panel.
void LosTextosEntran(PanelImagen& p) {
    for (QLabel* l : p.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty()) continue;
        const QFontMetrics fm(l->font());
        const QRect necesario = fm.boundingRect(QRect(0, 0, l->width(), 10000),
                                                (l->wordWrap() ? Qt::TextWordWrap : 0) | int(l->alignment()), l->text());
        EXPECT_LE(necesario.width(), l->width()) << l->objectName().toStdString();
        EXPECT_LE(necesario.height(), l->height()) << l->objectName().toStdString();
    }
    for (QPushButton* b : p.findChildren<QPushButton*>()) {
        if (!b->isVisible()) continue;
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
        QStyleOptionButton o;
        o.initFrom(b);
        const int icono = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + icono +
                      2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &o, b),
                  b->width())
            << b->objectName().toStdString();
        EXPECT_GE(b->height(), QFontMetrics(b->font()).height()) << b->objectName().toStdString();
    }
    for (QWidget* w : p.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() != &p) continue;
        EXPECT_TRUE(p.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    EXPECT_GE(p.PicLogo->height(), 60);
}

TEST_F(PanelEstandar, TextosQueEntranEImagenes) {
    auto& p = Abierta();
    p.AsignarFoto(fuera_.file("foto.jpg"));
    p.LblMensaje->setText("No se encontro la imagen para el Codigo 7792001001010");
    QApplication::processEvents();
    LosTextosEntran(p);
    ASSERT_NE(p.CmdAbreURL1, nullptr);
    const QFontMetrics fm(p.CmdAbreURL1->font());
    EXPECT_LE(fm.horizontalAdvance(".."), p.CmdAbreURL1->width());
    EXPECT_TRUE(w_->grab().toImage().save(testsupport::CarpetaDeFotos() + "frmMA_Articulos_imagen.png", "PNG"));
    EXPECT_TRUE(p.grab().toImage().save(testsupport::CarpetaDeFotos() + "PanelImagen.png", "PNG"));

    items::imagenes::FrmImgNew visor;
    visor.pImagen = fuera_.file("foto.jpg");
    visor.Form_Load();
    visor.show();
    QApplication::processEvents();
    EXPECT_EQ(Pintado(*visor.Picture1).size(), QSize(120, 90));
    EXPECT_TRUE(visor.grab().toImage().save(testsupport::CarpetaDeFotos() + "FrmImgNew.png", "PNG"));
}

TEST_F(PanelMinorista, TextosQueEntran) {
    VentanaMinorista v;
    v.show();
    QApplication::processEvents();
    LosTextosEntran(*v.panel);
}

// A clerk tabs through the loaded article's panel and saves: the columns the
// panel reaches (bar code, picture path and marks) are what they were.
TEST_F(PanelEstandar, UnEmpleadoRecorreElPanelSinCambiarNada) {
    Ejecuta("UPDATE Quendaril SET RutaImagen = NULL WHERE IDARTICULO = " + Lit("103"));
    const auto fila = [&] {
        ado::Recordset rs;
        rs.Open("SELECT * FROM Quendaril WHERE IDARTICULO = " + Lit("103"), directa_);
        std::map<std::string, std::string> v;
        for (long i = 0; i < rs.GetFields().Count(); ++i) {
            const ado::Value& x = rs(i).GetValue();
            v[rs(i).Name()] = x.IsNull() ? "<null>" : x.ToString();
        }
        return v;
    };
    const auto antes = fila();
    auto& p = Abierta("103");
    w_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    p.CmdPegar->setFocus(Qt::TabFocusReason);
    std::vector<std::string> recorridos;
    for (int i = 0; i < 14; ++i) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || !p.isAncestorOf(foco)) break;
        recorridos.push_back(foco->objectName().toStdString());
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    EXPECT_THAT(recorridos, testing::IsSupersetOf({"CmdPegar", "CmdBuscar", "cmdDescargar", "txtCodigoBarra"}));
    // Tabbing out of the bar-code box with no picture held starts no download.
    EXPECT_NE(p.LblMensaje->text().toStdString(), "No se encontro la imagen para el Codigo " + T("CodigoBarra"));
    EXPECT_NE(p.LblMensaje->text().toStdString(), "Descargando imagen...");
    EXPECT_FALSE(InteriorBase::ImagenModificada(*w_));
    w_->UtilBriv1_click("GRABAR");
    EXPECT_FALSE(InteriorBase::HayError(*w_));
    auto despues = fila();
    for (const char* columna : {"CODIGOBARRA", "RutaImagen", "Imagen", "ModificoImagen", "desdetrigger"})
        EXPECT_EQ(despues[columna], antes.at(columna)) << columna;
}

}  // namespace
