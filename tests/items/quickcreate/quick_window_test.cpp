// The quick-creation window headless, a local HTTP server standing for both
// web services: options and keys, the reset and the prices, the field check,
// an existing article, the master-base lookups and the offers; the side bar's
// captions measured.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/items_fixture.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/pictures/picture_box.h"
#include "items/window/clerk_harness.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/regional.h"
#include "session/startup.h"
#include "support/captions.h"
#include "support/env_guard.h"
#include "support/local_http_server.h"
#include "support/test_db.h"

namespace {

using items::altarapida::EstadoAlta;
using items::altarapida::FrmArtAlta;
namespace ui = platform::ui;

// Exercises the window without showing it: Abre builds and loads it, Pon writes a field, Valida
// runs that field's check, and T reads the result back. Message boxes are answered from what a
// test queued on op_, and web requests from what it queued on servidor_, so both must be queued
// before the call that needs them.
class VentanaAlta : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        temp_ = std::make_unique<testsupport::EnvGuard>("Temp", carpeta_.path());
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "PC|PRUEBA";
        // Comes after the environment guards and the section name, and before a window is loaded:
        // the load reads this file for the state of its keep-values box.
        Limpiar(true);
        EstadoAlta() = items::altarapida::EstadoAltaRapida{};
        Configura("WS_PRODUCTINFO_URL", servidor_.Base());
        Configura("WS_PRODUCTINFO_API_KEY", "K");
        Configura("WSArticulos", servidor_.Base() + "/ws/");
        Configura("MaestroArticuloConIva", "SI");
        // With 21 here and 27 below, those two rates pass the VAT check while 100, though within
        // range, is refused. The 21 also stands in when an article has no rate of its own, and the
        // expected prices in these tests are built on it.
        Configura("PIVA", "21");
        Configura("PIVAREC", "27");
        // The setting holds the list number bare, while the table stores it padded with blanks to
        // four characters; the load matches the two and shows "3 DISTRIBUIDORES".
        Configura("Zelt_ListaPR", "3");
        Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   3', 'DISTRIBUIDORES', 'V')");
    }
    void TearDown() override {
        // The window is destroyed first, while the section and the base fixture it was opened with
        // still stand.
        w_.reset();
        session::gSeccionIni = seccion_;
        ConArticulos::TearDown();
    }
    void Limpiar(bool valor) {
        // Opening the stream empties the file, so a second call replaces the first value. A window
        // already loaded is not touched; the new value counts from the next load.
        std::ofstream f(carpeta_.file("ZT471ko.INI"));
        f << "[PC|PRUEBALimpiarPantallaDeArticulos]\r\nValor=" << (valor ? 1 : 0) << "\r\n";
    }
    FrmArtAlta& Abre(bool desdeConsulta = true) {
        // A second call destroys the previous window, so references returned earlier must not be
        // used afterwards. DesdeConsulta is set before the load so that the load finds it in
        // place.
        w_ = std::make_unique<FrmArtAlta>();
        w_->DesdeConsulta = desdeConsulta;
        w_->Form_Load();
        return *w_;
    }
    std::string T(const std::string& c) const { return w_->TextoCampo(c); }
    // Writes the text without checking it, as if it had been typed but not yet left. Prices and
    // descriptions stay as they were until Valida runs on the field.
    void Pon(const std::string& c, const std::string& t) { w_->PonCampo(c, t); }
    void Valida(const std::string& c) { w_->CampoValida(w_->Campo(c)); }
    // Expected amounts are written as "157" + S() + "30", so the same test holds where decimals
    // are marked with a point and where they are marked with a comma.
    std::string S() const { return std::string(1, platform::RegionalEstacion().separadorDecimal); }
    ui::ScriptedOperator& Op() { return op_; }

    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> ini_, temp_;
    testsupport::ServidorLocal servidor_;
    std::unique_ptr<FrmArtAlta> w_;
    std::string seccion_;
};

// The description is in mixed case on purpose: the window turns it into capitals, so tests expect
// "YERBA AMANDA". The empty price list must leave the offers grid empty.
const char* const kSinOfertas = R"({"data":{"description":"Yerba Amanda","descriptionBrand":"Amanda",
  "descriptionUnitOfMeasurement":"Kilo","imageName":"","prices":[]}})";
// One offer is available and the other is not, so both forms of the availability column appear.
// The price 1234.5 has one decimal, which shows that the grid pads it to two.
const char* const kDosOfertas = R"({"data":{"description":"Yerba","imageName":"","prices":[
  {"commerce":"Uno","priceDate":"2026-03-05","isAvailable":true,"availableQuantity":3,"currentPrice":1234.5,"url":"https://uno/y"},
  {"commerce":"Dos","priceDate":"2026-03-01","isAvailable":false,"availableQuantity":0,"currentPrice":99,"url":"file:///x"}]}})";

TEST_F(VentanaAlta, OpcionesAlCargar) {
    // The pattern holds four letters c, in mixed case, and the load is expected to find 4 digits
    // for the scale code. An empty pattern, set further down, gives 5.
    Configura("TIPOEAN", "2cCcCPPPPPD");
    Limpiar(false);
    FrmArtAlta& w = Abre();
    EXPECT_TRUE(w.ChkBaseMaestra->isChecked());
    EXPECT_FALSE(w.ChkLimpiar->isChecked());
    EXPECT_EQ(EstadoAlta().DigitosCodigoBalanza, 4);
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_EQ(w.LblLista->text().toStdString(), "Lista: 3 DISTRIBUIDORES");
    EXPECT_EQ(T("TasaIVA"), "21");
    // Blank service: the stored choice stands; the INI choice is written back.
    w.ChkLimpiar->setChecked(true);
    // Unloading must come after the box is ticked and before the next window opens: that window
    // reads the choice back although Limpiar wrote 0 at the start of the test.
    w.Form_Unload();
    Configura("WSArticulos", " ");
    Configura("TIPOEAN", "");
    FrmArtAlta& w2 = Abre(false);
    EXPECT_FALSE(w2.ChkBaseMaestra->isChecked());
    EXPECT_TRUE(w2.ChkLimpiar->isChecked());
    EXPECT_EQ(EstadoAlta().DigitosCodigoBalanza, 5);
    // The first window was opened with DesdeConsulta set and hid this label; the second is opened
    // without it and shows it.
    EXPECT_FALSE(w2.Label1->isHidden());
}

TEST_F(VentanaAlta, EscYBarraLateralSinImportarMayusculas) {
    FrmArtAlta& w = Abre();
    // Raised by hand, because the flag starts out false and closing could not be seen to clear it.
    // The caption is then sent in lower case to show that its case does not matter.
    EstadoAlta().pAceptar = true;
    w.UtilBriv1_click("cancelar");
    EXPECT_FALSE(w.pAceptar);
    EXPECT_TRUE(w.isHidden());
    EstadoAlta().pAceptar = true;
    FrmArtAlta& w2 = Abre();
    int tecla = 27;
    // The key goes in as a variable holding 27, the code of Escape. Here the shared state is what
    // gets checked.
    w2.Form_KeyDown(tecla, 0);
    EXPECT_FALSE(EstadoAlta().pAceptar);
    w2.UtilBriv1_click("otro");  // nothing
}

// The side bar's captions shown whole inside their rectangles at the
// program's font.
TEST_F(VentanaAlta, BarraLateralLegible) {
    // Must live until the captions are measured: with another font the text widths would differ
    // and the check would say nothing about what users see.
    testsupport::FuenteDelPrograma fuente;
    FrmArtAlta& w = Abre();
    w.show();
    QApplication::processEvents();
    // A bar without buttons would have no cut captions either, so the count is settled before
    // measuring.
    ASSERT_EQ(w.UtilBriv1->Count(), 3);
    EXPECT_THAT(testsupport::CaptionsCortadosBarra(*w.UtilBriv1), testing::IsEmpty());
}

TEST_F(VentanaAlta, PreciosDesdeCostoYUtilidadConIva) {
    FrmArtAlta& w = Abre();
    Pon("Costo", "100");
    Pon("Utl_P1", "30");
    Valida("Utl_P1");
    // A cost of 100 plus 30 % is 130, plus 21 % VAT is 157.30. The price check then runs
    // backwards: 157.30 divided by 1.21 is 130, which over a cost of 100 gives the margin 30
    // again.
    EXPECT_EQ(T("Precio"), "157" + S() + "30");
    Pon("Precio", "157" + S() + "30");
    Valida("Precio");
    EXPECT_EQ(T("Utl_P1"), "30");
    // Exempt: no VAT.
    w.ChkFields[0]->setChecked(true);
    Pon("Costo", "200");
    Valida("Costo");
    // With the exempt box ticked the VAT step drops out: 200 plus 30 % is 260, with two decimals
    // and no further rise.
    EXPECT_EQ(T("Precio"), "260" + S() + "00");
    // A cost too long: refused, nothing recomputed, not remembered.
    Op().AnswerMsgBox(ui::vbOK).Text("Verifique el campo COSTO, limite 10 caracteres").Title("Aviso al operador...");
    Pon("Costo", "12345678901");
    // Eleven digits against a limit of ten. The refused cost must leave both the price and the
    // remembered cost alone.
    Valida("Costo");
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(T("Precio"), "260" + S() + "00");
    // The remembered cost is the last accepted one. If the refused value took its place, later
    // changes would be compared with a cost that was never used.
    EXPECT_EQ(EstadoAlta().CostoAnterior, ado::Currency::FromInt(200));
    // No number: refused, the text kept, nothing recomputed.
    Op().AnswerMsgBox(ui::vbOK).Text("Debe ingresar un valor numérico en Utilidad");
    Pon("Utl_P1", "treinta");
    Valida("Utl_P1");
    EXPECT_TRUE(EstadoAlta().HayError);
    EXPECT_EQ(T("Utl_P1"), "treinta");
    EXPECT_EQ(T("Precio"), "260" + S() + "00");
    // While saving nothing is recomputed.
    EstadoAlta().Grabando = true;
    Pon("Costo", "300");
    Valida("Costo");
    // No save is running; the flag alone holds the recalculation back, so a cost checked in the
    // middle of a save cannot change the price being written.
    EXPECT_EQ(T("Precio"), "260" + S() + "00");
}

TEST_F(VentanaAlta, TasaDeIva) {
    Abre();
    struct Caso {
        const char* tasa;
        // A null message marks an accepted rate. 100 passes the range test but is not among the
        // configured rates, while 150 and -1 fall outside 0 to 100 and get the other message, so a
        // rate has two separate conditions to meet.
        const char* mensaje;
    } casos[] = {{"0", nullptr},
                 {"", nullptr},
                 {"27", nullptr},
                 {"100", "Alicuota de IVA no habilitada en configuración"},
                 {"150", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
                 {"-1", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"}};
    for (const Caso& c : casos) {
        // An answer is queued just for the refused rates. Queued for an accepted one, it would
        // stay unused and could be taken by the next box.
        if (c.mensaje) Op().AnswerMsgBox(ui::vbOK).Text(c.mensaje).Style(ui::vbCritical);
        Pon("TasaIVA", c.tasa);
        Valida("TasaIVA");
        EXPECT_EQ(EstadoAlta().HayError, c.mensaje != nullptr) << c.tasa;
    }
}

// The VAT rate and the margin beyond what their columns store, and "1.2.3",
// are refused naming the field, the text kept (never read as 0 or 123).
TEST_F(VentanaAlta, NumerosQueLaColumnaNoGuarda) {
    Abre();
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"TasaIVA", "99999999999999999", "Alicuota de IVA: el valor está fuera de lo que admite el campo"},
        {"Utl_P1", "99999999999999999", "Utilidad: el valor está fuera de lo que admite el campo"},
        {"Utl_P1", "1.2.3", "Utilidad: \"1.2.3\" no es un número."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        // TextContains is used because the quoted part names the field and the reason, and the box
        // may say more around it.
        Op().AnswerMsgBox(ui::vbOK).TextContains(c.mensaje).Title("Aviso al operador...");
        Pon(c.campo, c.texto);
        Valida(c.campo);
        EXPECT_TRUE(EstadoAlta().HayError);
        EXPECT_EQ(T(c.campo), c.texto);
    }
    // Asked once after the loop, so that a further box in one of the cases does not go unnoticed.
    EXPECT_THAT(Op().Unexpected(), testing::IsEmpty());
}

TEST_F(VentanaAlta, CuentaDelProveedor) {
    Ejecuta("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TipoVista) VALUES "
            "('7001', 'P-1', 'PROVEEDOR UNO', 'PR'), ('7002', 'C-1', 'CLIENTE PROVEEDOR', 'CL'), "
            "('7003', 'X-1', 'BANCO', 'BC')");
    FrmArtAlta& w = Abre();
    Pon("CuentaProveedor", "P-1");
    // The field takes the optional code as well as the account's key, and the check rewrites it:
    // P-1 becomes 7001, with the name beside it.
    Valida("CuentaProveedor");
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(T("CuentaProveedor"), "7001");
    EXPECT_EQ(w.lblDesc[4]->text().toStdString(), "PROVEEDOR UNO");
    Pon("CuentaProveedor", "7002");
    Valida("CuentaProveedor");
    // An account of type CL is accepted just as one of type PR; type BC, tried next, is refused.
    EXPECT_FALSE(EstadoAlta().HayError);
    Op().AnswerMsgBox(ui::vbOK).Text("El Codigo Ingresado no Corresponde a un Proveedor ");
    Pon("CuentaProveedor", "X-1");
    Valida("CuentaProveedor");
    EXPECT_TRUE(EstadoAlta().HayError);
    // The optional code is replaced by the key before the type is judged, so the refused field
    // shows 7003 and no longer X-1.
    EXPECT_EQ(T("CuentaProveedor"), "7003");
    Op().AnswerMsgBox(ui::vbOK).Text("El Codigo Ingresado es inexistente!!!");
    Pon("CuentaProveedor", "9999");
    Valida("CuentaProveedor");
    EXPECT_TRUE(EstadoAlta().HayError);
    // The supplier's article code used by another article: a warning while a new one is shown.
    Articulo("77", "OTRO", "UN", "", "CUENTAPROVEEDOR = '7001', CODIGOARTPROVEEDOR = " + Lit(K("AB-1")));
    Pon("CuentaProveedor", "7001");
    Pon("CodigoArtProveedor", "AB-1");
    Op().AnswerMsgBox(ui::vbOK)
        .Text("El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs solo un aviso, puede continuar")
        .Title("Atencion");
    Valida("CodigoArtProveedor");
    // Unlike the refusals above, this box is a notice: the error flag stays down and the user may
    // carry on.
    EXPECT_FALSE(EstadoAlta().HayError);
    EstadoAlta().ArticuloExiste = true;
    // The data is unchanged and no answer is queued. The flag for an existing article is enough to
    // silence the notice, which would otherwise come up when checking an article that already
    // carries that code.
    Valida("CodigoArtProveedor");  // no warning
}

TEST_F(VentanaAlta, ArticuloExistentePorCodigoDeBarras) {
    // Rate, price and margin are chosen to differ from what the window must show. The 999 and the
    // 5 give way to the list price and to a margin worked out from it, and the rate 0 gives way to
    // the configured 21.
    Articulo("101", "YERBA SUAVE", "UN", "7790001",
             "COSTO = 100, TASAIVA = 0, PRECIO1 = 999, UTL_P1 = 5");
    // A list whose prices include VAT, as the window's do.
    Ejecuta("INSERT INTO Tormiral (IDLISTA, IDARTICULO, TIPOLISTA, PRECIO1, CONIVA) VALUES ('   3', " +
            Lit(K("101")) + ", 'V', 157.3, 1)");
    servidor_.Responde(200, kDosOfertas);
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790001");
    Valida("Codigo");
    EXPECT_TRUE(EstadoAlta().ArticuloExiste);
    EXPECT_FALSE(EstadoAlta().ArticuloNuevo);
    EXPECT_EQ(T("Descripcion"), "YERBA SUAVE");
    // A price that is loaded keeps its own decimals, here one, while a price the window calculates
    // is written with two.
    EXPECT_EQ(T("Precio"), "157" + S() + "3");
    EXPECT_EQ(T("TasaIVA"), "21");  // rate 0 shows "PIVA"
    // The margin comes from the list price and not from the stored 5: 157.3 without 21 % is 130,
    // and 130 over the cost of 100 is 30.
    EXPECT_EQ(T("Utl_P1"), "30");
    EXPECT_EQ(w.CodArtNuevo, T("IdArticulo"));
    // A blank rubro leaves its description box empty, not "...".
    EXPECT_EQ(w.EtiquetaDe("IdRubro")->text().toStdString(), "...");
    EXPECT_EQ(w.DescDe("IdRubro")->text().toStdString(), "");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(2).toStdString(), "$ 1234" + S() + "50");
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(4).toStdString(), "NO");
    // An article found in the database needs no description from outside, so the article service
    // is not asked and the product service gets the single request, for its offers.
    ASSERT_EQ(servidor_.pedidos.size(), 1u);
    EXPECT_EQ(servidor_.pedidos[0].ruta, "/ProductInfo/7790001?ApiKey=K");
    // A missing list: the article's own class price.
    Configura("Zelt_ListaPR", "");
    // The blanks around the 1 are deliberate: the class number must still be understood and lead
    // to PRECIO1, which is 999.
    Configura("ClasePrecioVenta", " 1 ");
    servidor_.Responde(200, kSinOfertas);
    // Reloading asks for the offers again, hence the second reply. Its list is empty, and the two
    // rows from before must go instead of staying under the reloaded article.
    w.AsignarDatos();
    EXPECT_EQ(T("Precio"), "999");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
}

TEST_F(VentanaAlta, CodigoNuevoConElServicioDeArticulos) {
    // Replies are handed out in the order they are queued, and the article service is asked first.
    // Swapping these two lines would give each service the other's answer.
    servidor_.Responde(200, R"([{"descripcion":"ACEITE [900ML]","descRubro":"","descMarca":"","descUnidad":""}])");
    servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790002");
    Valida("Codigo");
    EXPECT_TRUE(EstadoAlta().ArticuloNuevo);
    // The brackets survive, and the description of the article service stands although the product
    // service, asked second, offers "Yerba Amanda".
    EXPECT_EQ(T("Descripcion"), "ACEITE [900ML]");
    EXPECT_EQ(w.LblProceso->text().toStdString(), "Consultando Base Maestra...");
    ASSERT_EQ(servidor_.pedidos.size(), 2u);
    // The bar code is appended straight to the configured address, so that setting has to end in a
    // slash.
    EXPECT_EQ(servidor_.pedidos[0].ruta, "/ws/7790002");
}

TEST_F(VentanaAlta, CodigoNuevoSinInformacion) {
    servidor_.Responde(200, "[]");
    FrmArtAlta& w = Abre();
    Pon("Descripcion", "LO QUE HABIA");
    // A code left over from an earlier article must go when an unknown bar code comes in;
    // otherwise the new article would carry the old one's code.
    Pon("IdArticulo", "55");
    Op().AnswerMsgBox(ui::vbOK).Text("El producto no existe, complete la descripcion para darlo de alta!");
    Pon("Codigo", "7790003");
    Valida("Codigo");
    EXPECT_TRUE(EstadoAlta().ArticuloNuevo);
    // The notice is information and not a refusal: the window stays ready to create the article
    // once a description is typed.
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(T("IdArticulo"), "");
    EXPECT_EQ(w.LblProceso->text().toStdString(), "Actualmente el codigo informado no existe en la base maestra");
}

TEST_F(VentanaAlta, ServicioDeArticulosCaido) {
    // Nothing is expected to listen on this port, so the connection itself fails, while the
    // product service keeps its working address and can step in.
    Configura("WSArticulos", "http://127.0.0.1:1/ws/");
    servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Abre();
    bool error = false;
    std::string mensaje;
    // The function returns nothing and reports the error even though the fallback fills in the
    // description field, so a caller must not take the empty result for an empty field.
    EXPECT_EQ(w.ObtenerDescMaestra("7790004", error, mensaje), "");
    EXPECT_TRUE(error);
    EXPECT_EQ(w.LblProceso->text().toStdString(), "NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS");
    EXPECT_EQ(T("Descripcion"), "YERBA AMANDA");  // the product service's full lookup ran
    // Blank setting: the configuration message and no error.
    Configura("WSArticulos", "");
    error = true;
    // The flag is raised beforehand to prove that the call lowers it. A service without an address
    // counts as not configured, which is different from one that fails.
    EXPECT_EQ(w.ObtenerDescMaestra("7790004", error, mensaje), "");
    EXPECT_FALSE(error);
    EXPECT_THAT(w.LblProceso->text().toStdString(), testing::StartsWith("NO ESTA CONFIGURADO"));
    // Unticked: nothing asked.
    w.ChkBaseMaestra->setChecked(false);
    EXPECT_EQ(w.ObtenerDescMaestra("7790004", error, mensaje), "");
    EXPECT_EQ(w.LblProceso->text().toStdString(), "Consultando Base Maestra DESACTIVADA...");
}


// A small picture in a file format of the given name ("BMP", "JPG").
std::string Imagen(const char* formato, int ancho = 40, int alto = 20) {
    // The picture is built in memory and returned as bytes, which serve both as a reply of the
    // server and as the contents of a file.
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return datos.toStdString();
}
void Escribe(const std::string& ruta, const std::string& datos) {
    // The parent folders are created first because a file stream does not make them. Binary mode
    // keeps the picture's bytes unchanged. The keyboard fixture further down has a method of the
    // same name that hides this function in its own tests.
    std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
    std::ofstream(ruta, std::ios::binary) << datos;
}

TEST_F(VentanaAlta, ConsultaF5DesdeElCodigoDeArticulo) {
    Articulo("101", "YERBA SUAVE", "UN", "7790001");
    servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Abre();
    // The lookup acts on the field whose index is stored here, and 0 is the article code. No focus
    // change sets it in this test, so it is set by hand.
    EstadoAlta().IndiceCampoActual = 0;
    Op().OnModal("Lib_FrmCons3", [](QDialog& dlg) {
        auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
        // The keys in the list may carry padding, so the text is trimmed before it is compared.
        // The script runs while ConsultarArticulo waits on the dialog, and so it has to be
        // registered before that call.
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            if (d.ListView1->topLevelItem(i)->text(0).trimmed() == "101") d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
        d.CmdAceptar_Click();
        return d.result();
    });
    w.ConsultarArticulo();
    // The code field gets the article's code, the bar code only its own field.
    EXPECT_EQ(T("IdArticulo"), "101");
    EXPECT_EQ(T("Codigo"), "7790001");
    EXPECT_EQ(T("Descripcion"), "YERBA SUAVE");
    EXPECT_TRUE(EstadoAlta().ArticuloExiste);
    // Cancelled: nothing changes.
    Op().OnModal("Lib_FrmCons3", [](QDialog& dlg) {
        static_cast<lookup::Lib_FrmCons3&>(dlg).CmdCancelar_Click();
        return dlg.result();
    });
    // Cancelling must leave the loaded article as it was, so the code from the first lookup is
    // still expected.
    w.ConsultarArticulo();
    EXPECT_EQ(T("IdArticulo"), "101");
}

TEST_F(VentanaAlta, CodigosDeClasificacionYRubroPesable) {
    Ejecuta("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, pesable) VALUES ('  66', 'FIAMBRES', 'SI')");
    FrmArtAlta& w = Abre();
    Pon("IdRubro", "66");
    Valida("IdRubro");
    EXPECT_EQ(w.DescDe("IdRubro")->text().toStdString(), "FIAMBRES");
    // Choosing the group also ticks the box for goods sold by weight, because the row has pesable
    // 'SI'. The group was typed as 66 and stored with two leading blanks, and it is still found.
    EXPECT_TRUE(w.CheckDe("Pesable")->isChecked());
    EXPECT_FALSE(EstadoAlta().HayError);
    // VerRelacion: blank fields show "...".
    Pon("IdRubro", "");
    // Called directly after the field is emptied, without running the field's check, to show that
    // this refresh alone puts the dots back.
    w.VerRelacion();
    EXPECT_EQ(w.EtiquetaDe("IdRubro")->text().toStdString(), "...");
}

TEST_F(VentanaAlta, VistaPreviaPorCodigoDeBarras) {
    Configura("URLImagenesCodigoBarra", servidor_.Base());
    Configura("RutaImagenes", carpeta_.file("img") + "");
    FrmArtAlta& w = Abre();
    // Blank code, the question cancelled.
    Op().CancelInputBox().Text("Ingrese el codigo de barras");
    w.DescargarImagen();
    EXPECT_EQ(w.lblMensaje->text().toStdString(), "para descargar la imagen debe informar el codigo de barras...");
    // With no code and the question cancelled there is nothing to ask for, so the server must not
    // have been contacted.
    EXPECT_TRUE(servidor_.pedidos.empty());
    // Not found.
    servidor_.Responde(404, "");
    Pon("Codigo", "779");
    w.DescargarImagen();
    EXPECT_EQ(w.lblMensaje->text().toStdString(), "No se encontro la imagen para el Codigo 779");
    // Found: shown, the file gone, nothing kept for the save.
    servidor_.Responde(200, Imagen("PNG"));
    w.DescargarImagen();
    EXPECT_EQ(w.lblMensaje->text().toStdString(), "Imagen descargada con exito...");
    EXPECT_EQ(servidor_.pedidos.back().ruta, "/UPC/779.png");
    // The preview is painted in the picture box but does not become the article's picture: imglogo
    // and the path field stay empty, so looking at a picture does not attach it.
    EXPECT_TRUE(w.PicLogo->Pintada());
    EXPECT_TRUE(w.imglogo.isNull());
    EXPECT_EQ(T("RutaImagen"), "");
    // The working file is called TMP_ plus the article code, as the paste test shows, and the code
    // is empty here. It must be gone once the picture has been painted.
    EXPECT_FALSE(std::filesystem::exists(carpeta_.file("img") + "/TMP_.jpg"));
}

TEST_F(VentanaAlta, PegarBuscarYQuitar) {
    Configura("RutaImagenes", carpeta_.file("img") + "");
    FrmArtAlta& w = Abre();
    // The dot in the code checks the file name: A.1 becomes TMP_A_1.jpg, with the dot turned into
    // an underscore.
    Pon("IdArticulo", "A.1");
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QApplication::clipboard()->setImage(img);
    w.CmdPegar_Click();
    const std::string pegada = carpeta_.file("img") + "/TMP_A_1.jpg";
    EXPECT_EQ(T("RutaImagen"), pegada);
    EXPECT_TRUE(std::filesystem::exists(pegada));
    EXPECT_FALSE(w.imglogo.isNull());
    w.CmdQuitar1_Click();
    EXPECT_TRUE(w.imglogo.isNull());
    // Removing clears the picture and the path, while the pasted file stays on disk and can be
    // chosen again below.
    EXPECT_EQ(T("RutaImagen"), "");
    EXPECT_TRUE(std::filesystem::exists(pegada));  // no file is deleted
    // Cancelled choice leaves everything; a chosen one is shown.
    Op().CancelOpenFile().Filter("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
    w.CmdBuscar1_Click();
    EXPECT_TRUE(w.imglogo.isNull());
    // The chosen path has a blank on both sides, and the field is expected to hold it trimmed.
    Op().ChooseOpenFile(" " + pegada + " ");
    w.CmdBuscar1_Click();
    EXPECT_EQ(T("RutaImagen"), pegada);
    EXPECT_FALSE(w.imglogo.isNull());
    EXPECT_EQ(w.imglogoToolTip, pegada);
}

TEST_F(VentanaAlta, ImagenDeUnArticuloExistente) {
    const std::string f = carpeta_.file("img") + "/";
    Configura("RutaImagenes", f);
    // The three articles take different routes. 101 has a stored path with no file behind it but a
    // thumbnail and a picture under its code; 102 has no path and one file under its code; 103 has
    // a path to a real file but none under its code.
    Articulo("101", "CON MINIATURA", "UN", "7790001", "RUTAIMAGEN = 'x/otra.jpg'");
    Articulo("102", "SOLO EN CARPETA", "UN", "7790002");
    Articulo("103", "RUTA SIN ARCHIVOS", "UN", "7790003", "RUTAIMAGEN = " + Lit(f + "suelta.jpg"));
    Escribe(f + "thumbs4/101.bmp", Imagen("BMP"));
    Escribe(f + "101.jpg", Imagen("JPG"));
    Escribe(f + "102.jpg", Imagen("JPG"));
    Escribe(f + "suelta.jpg", Imagen("JPG"));
    for (int i = 0; i < 3; ++i) servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Abre();
    w.ChkBaseMaestra->setChecked(false);
    Pon("Codigo", "7790001");
    Valida("Codigo");
    // The thumbnail wins over 101.jpg. Showing it does not rewrite the path field, which keeps the
    // value stored with the article.
    EXPECT_EQ(w.imglogoToolTip, f + "thumbs4/101.bmp");
    EXPECT_EQ(T("RutaImagen"), "x/otra.jpg");
    Pon("Codigo", "7790002");
    Valida("Codigo");
    EXPECT_EQ(w.imglogoToolTip, f + "102.jpg");
    // Without a stored path, the file found under the code also fills the path field.
    EXPECT_EQ(T("RutaImagen"), f + "102.jpg");
    Pon("Codigo", "7790003");
    Valida("Codigo");
    // A file named after the code is what counts: 103 has none, so no picture shows although its
    // stored path leads to one. The picture of 102 must not linger either.
    EXPECT_TRUE(w.imglogo.isNull());
    EXPECT_FALSE(w.PicLogo->Pintada());
}

TEST_F(VentanaAlta, ImagenDelServicioDeProductos) {
    FrmArtAlta& w = Abre();
    // The name carries a folder part and two dots. The file kept is x.jpg in the test folder: the
    // folder part is dropped, the name is cut at the first dot and the ending becomes jpg.
    servidor_.Responde(200, R"({"data":{"description":"x","imageName":"../x.1.png","prices":[]}})");
    servidor_.Responde(200, Imagen("JPG"));
    bool e = false;
    std::string m;
    // The description comes back in capitals, as with the other lookups. The picture is fetched in
    // the same call, so the two replies above are used up by it.
    EXPECT_EQ(w.ObtenerDescMaestra2025("779", e, m, false), "X");
    const std::string archivo = carpeta_.file("x.jpg");
    EXPECT_EQ(T("RutaImagen"), archivo);
    EXPECT_FALSE(w.imglogo.isNull());
    EXPECT_EQ(w.Label9->property("Tag").toString().toStdString(), "779");
    ASSERT_EQ(servidor_.pedidos.size(), 2u);
    EXPECT_THAT(servidor_.pedidos[1].ruta, testing::StartsWith("/ProductImage/779?ApiKey=K"));
    // Cached: not fetched again.
    servidor_.Responde(200, R"({"data":{"description":"x","imageName":"x.png","prices":[]}})");
    w.ObtenerDescMaestra2025("779", e, m, false);
    // The name x.png also leads to x.jpg, which is already there, so this call adds one request to
    // the two before, for the product data, and none for the picture.
    EXPECT_EQ(servidor_.pedidos.size(), 3u);
    // A download that is no picture is deleted and never kept.
    servidor_.Responde(200, R"({"data":{"description":"y","imageName":"y.png","prices":[]}})");
    servidor_.Responde(200, "no soy una imagen");
    w.ObtenerDescMaestra2025("780", e, m, false);
    // The earlier picture is not kept for the next article, values kept or not.
    EXPECT_EQ(T("RutaImagen"), "");
    EXPECT_TRUE(w.imglogo.isNull());
    // The bytes were written to disk before it turned out that they are no picture, so the file
    // has to be removed; otherwise it would pass for a kept copy the next time.
    EXPECT_FALSE(std::filesystem::exists(carpeta_.file("y.jpg")));
    // The service's error.
    servidor_.Responde(404, R"({"error":{"code":404,"message":"no existe"}})");
    // A reply carrying an error gives an empty description, and the reason goes to the process
    // label and not to a message box.
    EXPECT_EQ(w.ObtenerDescMaestra2025("781", e, m, true), "");
    EXPECT_THAT(w.LblProceso->text().toStdString(),
                testing::StartsWith("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente "
                                    "error: \r\n\r\n"));
}

// The window shown and driven with real keys and clicks.
class VentanaAltaEnPantalla : public VentanaAlta {
protected:
    // Abre has already loaded the window before it is shown. The wait for activation matters
    // because focus moves, which set off the checks here, need an active window.
    FrmArtAlta& Muestra() {
        FrmArtAlta& w = Abre();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        Procesa();
        return w;
    }
    static void Procesa() {
        // Handling one event can post another, for instance a focus change that follows a check,
        // so several rounds are run before a test looks at the result.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void Escribe(const std::string& columna, const std::string& texto) {
        // Types the text but does not leave the field; the check follows when the test presses a
        // key with Tecla or clicks elsewhere with Clic.
        QLineEdit* c = w_->Campo(columna);
        c->setFocus(Qt::TabFocusReason);
        Procesa();
        // Leaving the bar code puts the focus on the price: come again.
        if (Foco() != c) {
            c->setFocus(Qt::TabFocusReason);
            Procesa();
        }
        c->selectAll();
        QTest::keyClicks(c, QString::fromStdString(texto));
    }
    void Tecla(Qt::Key k) {
        // The key goes to whatever holds the focus at that moment, not to a field named by the
        // test, so a wrong focus shows up as it would for a user. With no focus the window itself
        // gets it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w_.get(), k);
        Procesa();
    }
    void Clic(QWidget* destino) {
        QTest::mouseClick(destino, Qt::LeftButton);
        Procesa();
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    std::string NombreFoco() const { return Foco() ? Foco()->objectName().toStdString() : "<nadie>"; }
};

TEST_F(VentanaAltaEnPantalla, ValidacionPorTeclaYPorRaton) {
    FrmArtAlta& w = Muestra();
    // Enter with a refused value: the message, and the focus stays.
    Op().AnswerMsgBox(ui::vbOK).Text("Verifique el campo COSTO, limite 10 caracteres");
    Escribe("Costo", "12345678901");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), w.Campo("Costo")) << NombreFoco();
    // Left after that without a check (it was checked on the key).
    Tecla(Qt::Key_Tab);
    // The value is still too long, but it was already refused on Enter. No second answer is
    // queued, so leaving with Tab must neither ask again nor hold the user in the field.
    EXPECT_NE(Foco(), w.Campo("Costo")) << NombreFoco();
    // The same value left by the mouse: the message, and the focus moves on.
    Op().AnswerMsgBox(ui::vbOK).Text("Verifique el campo COSTO, limite 10 caracteres");
    // The last digit differs from the earlier text, so this value has not been checked on a key
    // yet and the message is due when the field is left.
    Escribe("Costo", "12345678902");
    Clic(w.Campo("Descripcion"));
    EXPECT_EQ(Foco(), w.Campo("Descripcion")) << NombreFoco();
    // A good value with Enter moves on.
    Escribe("Costo", "100");
    Tecla(Qt::Key_Return);
    EXPECT_NE(Foco(), w.Campo("Costo")) << NombreFoco();
}

TEST_F(VentanaAltaEnPantalla, DescripcionYPrecioYModoControl) {
    FrmArtAlta& w = Muestra();
    w.ChkOrdenDP->setChecked(true);
    Escribe("Descripcion", "YERBA");
    Tecla(Qt::Key_Return);
    // With this order option ticked, Enter on the description goes to the price.
    EXPECT_EQ(Foco(), w.Campo("Precio")) << NombreFoco();
    w.ChkControlPrecios->setChecked(true);
    Clic(w.Campo("Costo"));
    // In price control the bar code is where work happens, so clicking another field sends the
    // focus back to it. The cost and the description are both tried.
    EXPECT_EQ(Foco(), w.Campo("Codigo")) << NombreFoco();
    Clic(w.Campo("Descripcion"));
    EXPECT_EQ(Foco(), w.Campo("Codigo")) << NombreFoco();
}

TEST_F(VentanaAltaEnPantalla, F7YEscConElTeclado) {
    Articulo("101", "YERBA SUAVE", "UN", "7790001");
    servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Muestra();
    Pon("Descripcion", "OTRA COSA");
    Escribe("Codigo", "7790001");
    Tecla(Qt::Key_F7);
    // F7 acts on the code just typed, without Enter, and the loaded article replaces the
    // description that was put in before.
    EXPECT_EQ(T("Descripcion"), "YERBA SUAVE");
    EXPECT_EQ(T("Codigo"), "7790001");
    // Checked once: the move to the price does not check the bar code again.
    EXPECT_EQ(servidor_.pedidos.size(), 1u);
    EstadoAlta().pAceptar = true;
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(EstadoAlta().pAceptar);
    EXPECT_TRUE(w.isHidden());
}

// A clerk tabbing and entering through every field of an article shown
// changes nothing in the database.
TEST_F(VentanaAltaEnPantalla, RecorrerUnArticuloNoCambiaNada) {
        Articulo("101", "YERBA SUAVE", "UN", "7790001",
             "COSTO = 100, PRECIO1 = 150, CUENTAPROVEEDOR = '2001', CODIGOARTPROVEEDOR = " + Lit(K("AB-1")));
    // More replies than one lookup needs, since the walk passes through the bar code field again
    // and a further lookup must not run dry.
    for (int i = 0; i < 4; ++i) servidor_.Responde(200, kSinOfertas);
    // The load stores the master-base option as the user's choice.
    FrmArtAlta& w = Muestra();
    // Taken after the window is open, because loading writes an option to the database and that
    // write would show up as a difference.
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    Escribe("Codigo", "7790001");
    Tecla(Qt::Key_Return);
    // If the article had not been loaded, the walk would cross empty fields and prove nothing.
    ASSERT_TRUE(EstadoAlta().ArticuloExiste);
    for (QWidget* c : w.txtFields) {
        if (!c->isVisible() || !c->isEnabled()) continue;
        c->setFocus(Qt::TabFocusReason);
        Procesa();
        // Both ways of leaving a field are used. Enter may already move the focus, in which case
        // Tab leaves the next field instead.
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Tab);
    }
    EXPECT_THAT(itemstest::clerk::Diferencias(antes, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
}

// The same walk ended with [F2]: the save writes back what the window shows.
TEST_F(VentanaAltaEnPantalla, RecorrerYGrabarUnArticuloNoCambiaNada) {
    // The insert happens only if the unit is not there yet, so the test works whether or not the
    // base data brings it.
    Ejecuta("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) SELECT 'UN  ', 'UNIDAD' WHERE NOT EXISTS "
            "(SELECT 1 FROM V_TA_UNIDAD WHERE IDUNIDAD = 'UN  ')");
    // The columns the save writes are given the values it would give them, down to the padding of
    // the unit; a column left to its default could come back different and count as a change.
    Articulo("101", "YERBA SUAVE", "UN  ", "7790001",
             "COSTO = 100, PRECIO1 = 150, TASAIVA = 21, CUENTAPROVEEDOR = '2001', CODIGOARTPROVEEDOR = " +
                 Lit(K("AB-1")) + ", EXENTO = 0, PESABLE = 0, DESDETRIGGER = 0");
    // The margin 23.97 is the one the window works out: 150 without 21 % is 123.97, and over the
    // cost of 100 that leaves 23.97. Another figure here would be overwritten by the save and
    // reported as a difference.
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, PRECIO1, IDMONEDA, UTILIDAD, "
            "DESCRIPCIONARTICULO, RUBRO, IDUNIDAD, DESDETRIGGER) VALUES ('   3', 'DISTRIBUIDORES', " +
            Lit(K("101")) + ", 'V', 100, 150, '   1', 23.97, 'YERBA SUAVE', NULL, 'UN  ', 0)");
    for (int i = 0; i < 4; ++i) servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Muestra();
    const itemstest::clerk::Foto antes = itemstest::clerk::Fotografia(db_.path());
    Escribe("Codigo", "7790001");
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(EstadoAlta().ArticuloExiste);
    for (QWidget* c : w.txtFields) {
        if (!c->isVisible() || !c->isEnabled()) continue;
        c->setFocus(Qt::TabFocusReason);
        Procesa();
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Tab);
    }
    // (the margin shown is the one the stored price and cost give with VAT)
    Tecla(Qt::Key_F2);
    // Checked before the comparison, because a refused save would also leave the database
    // unchanged and the test would pass for the wrong reason.
    EXPECT_FALSE(EstadoAlta().HayError);
    EXPECT_THAT(itemstest::clerk::Diferencias(antes, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
}

TEST_F(VentanaAlta, InicializaConservaYReinicia) {
    // The rate 10.5 differs from the configured 21, so it can be told whether the reset keeps the
    // rate shown or falls back to the setting.
    Articulo("101", "YERBA", "UN", "7790001", "TASAIVA = 10.5, COSTO = 10");
    servidor_.Responde(200, kSinOfertas);
    FrmArtAlta& w = Abre();
    Pon("Codigo", "7790001");
    Valida("Codigo");
    EXPECT_EQ(T("TasaIVA"), "10" + S() + "5");
    EstadoAlta().Grabando = true;
    w.Inicializa();
    // Kept values: only the code and the descriptions go; the shown rate stays.
    EXPECT_EQ(T("IdArticulo"), "");
    EXPECT_EQ(T("Descripcion"), "YERBA");
    EXPECT_EQ(T("TasaIVA"), "10" + S() + "5");
    EXPECT_FALSE(EstadoAlta().Grabando);
    // Back to zero, so that the next article's cost is compared with nothing and not with the cost
    // of the article before.
    EXPECT_EQ(EstadoAlta().CostoAnterior, ado::Currency());
    // Not kept: every field cleared.
    w.ChkLimpiar->setChecked(false);
    w.Inicializa();
    EXPECT_EQ(T("Descripcion"), "");
    EXPECT_EQ(T("Codigo"), "");
    // The purchases program chooses no sale list.
    database::NombreEjecutable() = "Drumesta";
    w.Inicializa();
    // Under this program name the label reads COMPRA and the list id is empty, although list 3 is
    // still configured.
    EXPECT_EQ(w.LblLista->text().toStdString(), "Lista: COMPRA");
    EXPECT_EQ(w.pIdLista, "");
    // The name is shared by the whole process, so it is put back for the rest of this test and for
    // those that follow.
    database::NombreEjecutable() = "quendaril";
    // PonerCodigo.
    w.CodArtNuevo = "  A1 ";
    w.PonerCodigo();
    EXPECT_EQ(T("Codigo"), "A1");
    // The pending code is used up: it goes to the field trimmed and is then emptied, so that a
    // second call cannot bring it back.
    EXPECT_EQ(w.CodArtNuevo, "");
}

TEST_F(VentanaAlta, IconoDeComercio) {
    FrmArtAlta& w = Abre();
    const std::string icono = carpeta_.file("uno.ico");
    servidor_.Responde(200, "ICONO");
    // The reply is plain text and is still accepted, so success here depends on the download and
    // not on the bytes being an icon.
    EXPECT_TRUE(w.TryGetFavIconCommerce("Super Uno", icono));
    EXPECT_TRUE(w.TryGetFavIconCommerce("Super Uno", icono));  // kept: not asked again
    EXPECT_EQ(servidor_.pedidos.size(), 1u);
    servidor_.Responde(404, "");
    // Another shop with another file, so the icon kept above does not help and the 404 must come
    // through as a failure.
    EXPECT_FALSE(w.TryGetFavIconCommerce("Otro", carpeta_.file("otro.ico")));
}

TEST_F(VentanaAlta, OpcionesGuardadasVuelvenAlActivar) {
    FrmArtAlta& w = Abre();
    w.ChkBuscarImagen->setChecked(true);
    w.ChkOrdenDP->setChecked(true);
    w.ChkControlPrecios->setChecked(true);
    w_.reset();
    FrmArtAlta& w2 = Abre();
    // Loading alone leaves this box unticked; the saved options return with Form_Activate, which
    // the test calls by hand because the window is not shown.
    EXPECT_FALSE(w2.ChkOrdenDP->isChecked());
    w2.Form_Activate();
    EXPECT_TRUE(w2.ChkBuscarImagen->isChecked());
    EXPECT_TRUE(w2.ChkOrdenDP->isChecked());
    EXPECT_TRUE(w2.ChkControlPrecios->isChecked());
    EXPECT_TRUE(w2.ChkBaseMaestra->isChecked());
}

TEST_F(VentanaAlta, CodigoNuevoSinInformacionSinMantenerValores) {
    // Must come before Abre, which reads the option. With it off, an unknown code raises no box,
    // so no answer is queued, unlike in the test that keeps the values.
    Limpiar(false);
    servidor_.Responde(200, "[]");
    Abre();
    Pon("Codigo", "7790003");
    Pon("Descripcion", "LO QUE HABIA");
    Valida("Codigo");  // no notice: the description is emptied silently
    EXPECT_EQ(T("Descripcion"), "");
    EXPECT_TRUE(EstadoAlta().ArticuloNuevo);
    // A blank bar code: a new article, nothing asked.
    EstadoAlta().ArticuloNuevo = false;
    Pon("Codigo", "  ");
    // The field holds two blanks and counts as empty. The flag was lowered beforehand, so this
    // check has to raise it again.
    Valida("Codigo");
    EXPECT_TRUE(EstadoAlta().ArticuloNuevo);
    EXPECT_FALSE(EstadoAlta().ArticuloExiste);
    EXPECT_EQ(servidor_.pedidos.size(), 1u);  // "[]": no product lookup follows
}

// The prices of the window in the station's locale.
class VentanaAltaEnLocale : public VentanaAlta, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The locale is set before the rest of the set-up and removed after the tear-down, so the
        // window lives under a single decimal sign from start to end.
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        VentanaAlta::SetUp();
    }
    void TearDown() override {
        VentanaAlta::TearDown();
        regional_.reset();
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(VentanaAltaEnLocale, PreciosYUtilidad) {
    FrmArtAlta& w = Abre();
    Pon("Costo", "100");
    Pon("Utl_P1", "30");
    Pon("TasaIVA", "");  // an empty rate takes "PIVA"
    Valida("Utl_P1");
    // The empty rate falls back to 21: 100 plus 30 % plus 21 % is 157.30, the same result in both
    // locales apart from the decimal sign.
    EXPECT_EQ(T("Precio"), "157" + S() + "30");
    // A price at the cost (VAT taken off) shows the margin "0"; 157.30 gives 30.
    Pon("Precio", "121");
    Valida("Precio");
    // 121 without 21 % is exactly the cost of 100, so the margin is shown as "0" and the field is
    // not left blank.
    EXPECT_EQ(T("Utl_P1"), "0");
    Pon("Precio", "157" + S() + "30");
    Valida("Precio");
    EXPECT_EQ(T("Utl_P1"), "30");
    // A margin of 0 or below leaves the price.
    Pon("Utl_P1", "-3");
    Valida("Utl_P1");
    // The negative margin is not applied. It would have meant 97 plus VAT, a price below cost.
    EXPECT_EQ(T("Precio"), "157" + S() + "30");
    // An empty cost with a margin: price 0.
    Pon("Costo", "");
    Pon("Utl_P1", "30");
    Valida("Utl_P1");
    EXPECT_EQ(T("Precio"), "0" + S() + "00");
    // Leaving the cost unchanged recomputes nothing; a change does.
    Pon("Costo", "100");
    // The cost was last checked empty, so 100 counts as a change and the price is worked out
    // again. On the second check the cost is the same, and a price typed in between, here 1,
    // survives.
    Valida("Costo");
    EXPECT_EQ(T("Precio"), "157" + S() + "30");
    Pon("Precio", "1");
    Valida("Costo");
    EXPECT_EQ(T("Precio"), "1");
    // Exempt: no VAT.
    w.ChkFields[0]->setChecked(true);
    Pon("Costo", "200");
    Valida("Costo");
    EXPECT_EQ(T("Precio"), "260" + S() + "00");
}

// "C" writes decimals with a point and the Argentine locale with a comma, so the conversions are
// tried both ways.
INSTANTIATE_TEST_SUITE_P(Locales, VentanaAltaEnLocale, testing::Values("C", "es_AR.UTF-8"));

TEST_F(VentanaAlta, ConsultaF5DeUnaTabla) {
    FrmArtAlta& w = Abre();
    EstadoAlta().IndiceCampoActual = 3;  // the unit
    std::string elegida;
    Op().OnModal("Lib_FrmCons3", [&elegida](QDialog& dlg) {
        auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
        // The lambda returns a value, so ASSERT cannot be used in it; the condition below guards
        // the access to the first row instead. The captured text is read after ConsultarArticulo
        // returns, when the script has already run.
        EXPECT_GT(d.ListView1->topLevelItemCount(), 0);
        if (d.ListView1->topLevelItemCount() > 0) {
            d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));
            elegida = d.ListView1->topLevelItem(0)->text(0).trimmed().toStdString();
        }
        d.CmdAceptar_Click();
        return d.result();
    });
    w.ConsultarArticulo();
    ASSERT_FALSE(elegida.empty());
    // The key written trimmed and checked as after Enter: its description found.
    EXPECT_EQ(T("IdUnidad"), "BL");
    // The first column of this list holds the description, not the key. The field receives BL and
    // the label beside it must show the text that was picked.
    EXPECT_EQ(w.DescDe("IdUnidad")->text().toStdString(), elegida);
    // A field without a lookup table: nothing.
    EstadoAlta().IndiceCampoActual = 1;
    // No dialog script is registered for this second call, since a field without a table must not
    // open one.
    w.ConsultarArticulo();
}

TEST_F(VentanaAlta, UnCodigoPuestoAntesDeMostrarQueda) {
    Limpiar(false);
    w_ = std::make_unique<FrmArtAlta>();
    // The window is built here and not with Abre, because the code has to be in the field before
    // the load, which showing the window sets off. That load must not wipe it.
    w_->txtCodigo->setText("7790009");
    w_->DesdeConsulta = false;
    w_->show();
    QApplication::processEvents();
    EXPECT_EQ(T("Codigo"), "7790009");
    EXPECT_TRUE(w_->ChkBaseMaestra->isChecked());  // loaded on showing
    EXPECT_TRUE(servidor_.pedidos.empty());        // not looked up by itself
    w_->hide();
}

TEST_F(VentanaAlta, DobleClicEnOfertas) {
    FrmArtAlta& w = Abre();
    Op().AnswerMsgBox(ui::vbOK)
        .Text("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo")
        .Title("Aviso al operador");
    // The offers grid is empty after opening, so there is no selected row and the double click
    // must end in the notice.
    w.ListView1_DblClick();
}

}  // namespace
