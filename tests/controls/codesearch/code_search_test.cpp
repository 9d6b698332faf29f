// The code-search box driven headless over the demo database: searching,
// choosing a line by keys, double click and the OK image, Esc and the close
// image, the Enter rules with the quick add offered, the item and price-list
// search, long codes, the phone-number source, several display columns, and a
// picture of the box.
#include <QDir>

#include "controls/codesearch/statements.h"
#include "controls/codesearch/codesearch_fixture.h"
#include "support/pictures.h"

namespace codesearchtest {
namespace {

using platform::ui::vbNo;
using platform::ui::vbYes;
using platform::ui::vbYesNo;

class Busqueda : public ConBusqueda {};

TEST_F(Busqueda, DosPalabrasFlechaAbajoYEnterEnLaLista) {
    TeclaArriba(*campoMarco, 'R', "rep china");
    ASSERT_TRUE(box->isVisible());
    EXPECT_THAT(Lineas(), testing::ElementsAre("REPUBLICA POPULAR CHINA"));
    EXPECT_EQ(campoMarco->text(), "rep china");  // the field keeps its text
    EXPECT_EQ(box->TextoIngresado, "rep china");
    EXPECT_TRUE(box->Buscar.empty());

    QTest::keyClick(box->TxtBusqueda, Qt::Key_Down);
    EXPECT_EQ(box->LstBusqueda->currentRow(), 0);
    EXPECT_EQ(Texto(), "REPUBLICA POPULAR CHINA");  // the line's text, with no new search
    EXPECT_EQ(box->LstBusqueda->count(), 1);
    QTest::keyClick(box->LstBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("6"));
    EXPECT_EQ(campoMarco->text(), "6");
    EXPECT_FALSE(box->isVisible());
}

TEST_F(Busqueda, TecleoConApostrofoYDobleClick) {
    PonTag(*campoForm, "vt_clientes");
    TeclaArriba(*campoForm, 'O', "o'hig");
    EXPECT_THAT(Lineas(), testing::ElementsAre("KIOSCO O'HIGGINS"));
    // Typing on: each change searches again.
    QTest::keyClicks(box->TxtBusqueda, "x");
    EXPECT_TRUE(Lineas().empty());
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Backspace);
    ASSERT_EQ(Lineas().size(), 1u);
    const QRect r = box->LstBusqueda->visualItemRect(box->LstBusqueda->item(0));
    QTest::mouseClick(box->LstBusqueda->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(box->LstBusqueda->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_FALSE(recibidos.empty());
    EXPECT_EQ(recibidos.back(), "1004");
}

TEST_F(Busqueda, EscYLaImagenDeCierreDevuelvenCodigoVacio) {
    TeclaArriba(*campoMarco, 'A', "arg");
    ASSERT_TRUE(box->isVisible());
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Escape);
    // The key preview and the text's key press each hand back an empty code.
    EXPECT_THAT(recibidos, testing::ElementsAre("", ""));
    EXPECT_EQ(campoMarco->text(), "");

    recibidos.clear();
    TeclaArriba(*campoMarco, 'A', "arg");
    QTest::mouseClick(box->ImgX, Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre(""));
}

TEST_F(Busqueda, EnterEnElTextoDevuelveLoTecleadoYOfreceElAlta) {
    TeclaArriba(*campoMarco, 'A', "arg");
    ASSERT_TRUE(box->imgMas->isVisible());  // ADMIN holds D010301
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Down);
    // A line is selected, but Enter in the text hands back the text.
    box->TxtBusqueda->setText("arg");
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("arg"));

    // No line, four characters: back at once.
    recibidos.clear();
    TeclaArriba(*campoMarco, 'Q', "qqqq");
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("qqqq"));

    // No line, five characters: the question; No hands the text back.
    recibidos.clear();
    TeclaArriba(*campoMarco, 'Q', "qqqqq");
    op_.AnswerMsgBox(vbNo).Text("PAISES\r\nDesea dar de alta un registro nuevo?").Title("Aviso al operador").Style(vbYesNo);
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("qqqqq"));
    EXPECT_EQ(Contar("TA_PAISES"), 6);

    // Yes adds the row and hands back its code.
    recibidos.clear();
    TeclaArriba(*campoMarco, 'B', "bolivia");
    op_.AnswerMsgBox(vbYes).TextContains("Desea dar de alta");
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("7"));
    EXPECT_EQ(Contar("TA_PAISES", "CODIGO = '   7' AND DESCRIPCION = 'bolivia'"), 1);
    EXPECT_EQ(campoMarco->text(), "7");

    // Without the quick add (customers), Enter never asks.
    recibidos.clear();
    PonTag(*campoForm, "vt_clientes");
    TeclaArriba(*campoForm, 'Z', "zzzzzzz");
    EXPECT_FALSE(box->imgMas->isVisible());
    QTest::keyClick(box->TxtBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("zzzzzzz"));
}

TEST_F(Busqueda, LaImagenOkTomaLaLineaOElTexto) {
    TeclaArriba(*campoMarco, 'U', "urug");
    QTest::mouseClick(box->IMGOK, Qt::LeftButton);  // no line selected: as Enter in the text
    EXPECT_THAT(recibidos, testing::ElementsAre("urug"));
    recibidos.clear();
    TeclaArriba(*campoMarco, 'U', "urug");
    box->LstBusqueda->setCurrentRow(0);
    QTest::mouseClick(box->IMGOK, Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre("4"));
}

TEST_F(Busqueda, ArticuloEnListaDePreciosYCodigoLargo) {
    const std::string largo = "ABCDEFGHIJ0123456789";  // 20 characters
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + largo +
            "     ', 'LLAVE FRANCESA CROMADA 10 PULG', 'UN  ')");
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('LLAVE-SIN-LISTA', "
            "'LLAVE FRANCESA SIN LISTA', 'UN  ')");
    Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA) VALUES ('  77', 'LISTA PRUEBA', '" + largo +
            "     ', 'V')");
    box->idLista = "77";
    TeclaArriba(*campoForm, 'L', "llave francesa");
    EXPECT_THAT(Lineas(), testing::ElementsAre("LLAVE FRANCESA CROMADA 10 PULG"));
    box->LstBusqueda->setCurrentRow(0);
    QTest::keyClick(box->LstBusqueda, Qt::Key_Return);
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_EQ(recibidos[0], largo);  // whole, not its last 15 characters

    using controls::codesearch::Busca;
    EXPECT_EQ(controls::codesearch::SentenciaBusqueda(Busca{"Quendaril", "DESCRIPCION", "IDARTICULO", "and SUSPENDIDO = 0",
                                                            "a b", "77"}),
              "select top 100 DESCRIPCION, Quendaril.IDarticulo from Quendaril inner join Tormiral on "
              "Quendaril.idarticulo = Tormiral.idarticulo and idlista = '  77'   where (Quendaril.idarticulo like "
              "'%a%b%' or Descripcion like '%a%b%')  and SUSPENDIDO = 0 order by DESCRIPCION ");
}

TEST_F(Busqueda, SentenciaGeneralYVehiculos) {
    using controls::codesearch::Busca;
    using controls::codesearch::SentenciaBusqueda;
    EXPECT_EQ(SentenciaBusqueda(Busca{"TA_PAISES", "DESCRIPCION", "CODIGO", "", "d'or x", ""}),
              "select top 100 DESCRIPCION,CODIGO from TA_PAISES where (DESCRIPCION like '%d''or%x%' or CODIGO like "
              "'%d''or%x%' )   order by DESCRIPCION");
    EXPECT_EQ(SentenciaBusqueda(Busca{"MA_MODELOS", "NOMBRE", "NOMBRE", "", "ka", ""}),
              "select top 100 NOMBRE from MA_MODELOS where NOMBRE like '%ka%'  GROUP BY NOMBRE ");

    Ejecuta("CREATE TABLE MA_VEHICULOS (PATENTE varchar(10) NOT NULL PRIMARY KEY, TIPO_VEHICULO varchar(20), "
            "MARCA varchar(20), MODELO varchar(20), TIPO varchar(20))");
    Ejecuta("INSERT INTO MA_VEHICULOS VALUES ('AB123CD', 'CAMION', 'FORD', 'CARGO 1723', 'REPARTO')");
    Ejecuta("INSERT INTO MA_VEHICULOS VALUES ('AC456EF', 'UTILITARIO', 'RENAULT', 'KANGOO', NULL)");
    PonTag(*campoForm, "MA_VEHICULOS");
    TeclaArriba(*campoForm, 'K', "kangoo");
    EXPECT_THAT(Lineas(), testing::ElementsAre("AC456EF UTILITARIO RENAULT KANGOO"));
    box->LstBusqueda->setCurrentRow(0);
    QTest::keyClick(box->LstBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("AC456EF"));
}

TEST_F(Busqueda, TelefonosDeClientesYComprobantes) {
    box->Cuenta = " 1001 ";
    PonTag(*campoForm, "VT_CLIENTES_TEL");
    TeclaArriba(*campoForm, '0', "0341");
    EXPECT_NE(box->Tabla().find("WHERE CUENTA = '1001' AND TELEFONO IS NOT NULL"), std::string::npos) << box->Tabla();
    // One line per voucher of the account: TITO ROMERO's invoices, the two
    // credit notes of one, proforma, orders, delivery note, work order and
    // production invoices carry the same phone.
    const std::string tito = "0341 156 112233 - TITO ROMERO";
    EXPECT_THAT(Lineas(), testing::ElementsAre("0341 155 667788 - FERRETERIA EL TORNILLO S.R.L.", tito, tito, tito,
                                               tito, tito, tito, tito, tito, tito, tito, tito,
                                               "0341-4481122 - ALMACEN DON TITO"));
    box->LstBusqueda->setCurrentRow(1);
    QTest::keyClick(box->LstBusqueda, Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre(testing::AnyOf("000100004512A", "000100000213A", "000100000214A",
                                                               "000200000031A", "000100000210X", "000100000305X",
                                                               "000100000042X", "000300000077A", "000100000220X",
                                                               "000200000032A", "000200000034A")));
}

TEST_F(Busqueda, TablaFechaOVaciaNoConsulta) {
    box->SetgConnString(db_.connectionString());
    box->AbrirConexion();
    box->SetTabla("");
    box->Buscar = "arg";
    box->Busqueda();
    EXPECT_EQ(box->LstBusqueda->count(), 0);
    EXPECT_TRUE(box->Buscar.empty());
    // A name that is no identifier never reaches the database.
    box->SetTabla("TA_PAISES; DELETE FROM TA_PAISES");
    box->Buscar = "a";
    box->Busqueda();
    EXPECT_EQ(box->LstBusqueda->count(), 0);
    EXPECT_EQ(Contar("TA_PAISES"), 6);
}

TEST_F(Busqueda, ConexionPropiaYConfiguracion) {
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'DeshabilitaBusquedaCodigoArt', 'si')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'Mensaje_Bienvenida', '', 'Hola')");
    box->SetgConnString(db_.connectionString());
    box->AbrirConexion();
    EXPECT_TRUE(box->ConexionAbierta());
    EXPECT_TRUE(box->DeshabilitarBCArticulos);
    EXPECT_FALSE(box->DeshabilitarBCTodos);
    std::string aux = "x";
    EXPECT_EQ(box->sp_Cfg("NO_EXISTE", aux), " ");
    EXPECT_EQ(aux, "");
    EXPECT_EQ(box->sp_Cfg("mensaje_bienvenida", aux), "Hola");
    // The module's twin reads through the main connection.
    aux.clear();
    EXPECT_EQ(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigoArt", aux), "si");

    // The item view is then off; other names are not.
    EXPECT_FALSE(box->BusquedaDisponible("Quendaril"));
    EXPECT_TRUE(box->BusquedaDisponible("MA_ARTICULOS"));

    // A connection string with a database part: the name step runs (the ODBC form
    // of the same file names it as its database).
    BusquedaCodigo otro;
    otro.SetgConnString("Driver=SQLite3;Database=" + db_.path() + ";");
    otro.AbrirConexion();
    EXPECT_TRUE(otro.ConexionAbierta());
    EXPECT_EQ(otro.sp_Cfg("DeshabilitaBusquedaCodigoArt", aux), "si");

    // A blank string opens nothing; a string that fails asks the operator.
    BusquedaCodigo vacio;
    vacio.AbrirConexion();
    EXPECT_FALSE(vacio.ConexionAbierta());
    BusquedaCodigo malo;
    malo.SetgConnString("Provider=SQLite;Data Source=/no/existe/x.db;Mode=ReadWrite;");
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("Ha ocurrido el Siguiente Error (").Style(18);
    malo.AbrirConexion();
    EXPECT_FALSE(malo.ConexionAbierta());
}

TEST_F(Busqueda, FmtLeerCodigoYTratamientoErrores) {
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo("12", 4), "  12");
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo("AB", 4), "AB");
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(" 12"), " 12");
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo("123456", 4), "1234");
    EXPECT_EQ(box->TratamientoErrores(vb::ErrObject{0, "nada", "x"}), 0);
    op_.AnswerMsgBox(platform::ui::vbRetry)
        .Text("Ha ocurrido el Siguiente Error (5) Llamada no valida")
        .Title("Origen - Rutina Aviso al operador!!! ")
        .Style(18);
    EXPECT_EQ(box->TratamientoErrores(vb::ErrObject{5, " Llamada no valida ", "Origen"}, std::nullopt, "Rutina"), 4);
}

TEST_F(Busqueda, Imagen) {
    TeclaArriba(*campoMarco, 'A', "a");
    ASSERT_TRUE(box->isVisible());
    const QString carpeta = testsupport::CarpetaDeFotos();
    EXPECT_TRUE(form_->grab().toImage().save(carpeta + "BusquedaCodigo.png", "PNG"));
    box->hide();  // the host hides the box when its field loses the focus
    TeclaArriba(*campoTab, '0', "07/11/2023");
    EXPECT_TRUE(form_->grab().toImage().save(carpeta + "BusquedaCodigoCalendario.png", "PNG"));
}

}  // namespace
}  // namespace codesearchtest
