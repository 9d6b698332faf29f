// The quick add: next codes, the statement of each table family, a purchase
// motive with its eight set-up rows, and failures that write nothing.
#include "controls/codesearch/codesearch_fixture.h"
#include "controls/codesearch/statements.h"

namespace codesearchtest {
namespace {

using namespace controls::codesearch;

// Checks the quick add at two levels. The AltaRapidaLogica tests call the helper functions
// directly: the highest stored code becomes the next number, the number becomes a right-aligned
// code, and code and cleaned description go into an INSERT. The AltaRapida tests go through the
// search box instead: Abre opens it for a table, a click on imgMas adds the text, and the outcome
// is read from recibidos, the field's text and row counts. A message raised by the click has to be
// scripted before the click.
TEST(AltaRapidaLogica, ProximoCodigo) {
    struct {
        std::optional<std::string> maximo;
        int ancho;
        std::string codigo;
    } casos[] = {
        {std::nullopt, 4, "   1"},
        {std::nullopt, 25, std::string(24, ' ') + "1"},
        {"  12", 4, "  13"},
        {"  87", 4, "  88"},
        {"9000", 4, "9001"},
        {"9", 4, "  10"},
        {"9999", 4, "10000"},
        {" 12abc", 4, "  13"},
        {"   ", 4, "   1"},
        {"  x", 4, "   1"},
    };
    // The width is a minimum, not a limit: "9999" in width 4 gives the five characters "10000",
    // uncut. A null, blank or non-numeric maximum counts as 0, so the first code is 1, while "
    // 12abc" is read as 12 up to the letter.
    for (const auto& c : casos)
        EXPECT_EQ(CodigoNuevo(ProximoNumero(c.maximo), c.ancho), c.codigo) << c.maximo.value_or("<null>");
    // This is the largest signed 32-bit number, so the next one cannot be held; an error is
    // expected rather than a wrapped, negative code.
    EXPECT_THROW(ProximoNumero(std::string("2147483647")), vb::Error);
}

// The highest code is read as the suite's Val reads it: blanks inside the
// number skipped, an exponent and a "&H" number taken.
TEST(AltaRapidaLogica, ProximoCodigoLeeElMaximoComoVal) {
    const struct {
        const char* maximo;
        const char* codigo;
    } casos[] = {{" 1 2", "  13"}, {" 1E2", " 101"}, {" &H1F", "  32"}, {"9 9", " 100"}};
    // The expected code is the number read plus 1: " 1E2" is 100 and gives 101, " &H1F" is 31 and
    // gives 32, "9 9" is 99 and gives 100.
    for (const auto& c : casos) EXPECT_EQ(CodigoNuevo(ProximoNumero(std::string(c.maximo)), 4), c.codigo) << c.maximo;
}

TEST(AltaRapidaLogica, SentenciasPorFamilia) {
    EXPECT_EQ(SentenciaAlta("TA_PAISES", "CODIGO", "DESCRIPCION", "   7", "BOLIVIA", "", "20240305"),
              "INSERT INTO TA_PAISES(CODIGO,DESCRIPCION) VALUES ('   7','BOLIVIA')");
    // The table family is recognised without regard to case, and the name goes into the statement
    // as it was passed. This family adds fixed values and the date; the account argument is not
    // used.
    EXPECT_EQ(SentenciaAlta("v_ta_cpra_vta", "IDCOND_CPRA_VTA", "DESCRIPCION", "   4", "90 DIAS", "", "20240305"),
              "INSERT INTO v_ta_cpra_vta(IDCOND_CPRA_VTA,DESCRIPCION,CantidadDias,HabilitadoPara,DtoMaximo,"
              "FechaHora_Grabacion) VALUES ('   4','90 DIAS',1,'VC',100,'20240305')");
    // The account is trimmed first and its apostrophe doubled afterwards, so the literal stays
    // closed.
    EXPECT_EQ(SentenciaAlta("V_MA_MANTENIMIENTOS", "CODIGO", "DESCRIPCION", "  3", "PINTURA", " 5.2.1'01 ", ""),
              "INSERT INTO V_MA_MANTENIMIENTOS(CODIGO,DESCRIPCION, CUENTA) VALUES ('  3','PINTURA','5.2.1''01')");
    // The text is trimmed to 22 characters, padded to 50, and only then loses its comma and two
    // apostrophes. The result is therefore 47 long: 19 characters of text and 28 blanks.
    EXPECT_EQ(DescripcionAlta("  CAL, ARENA Y 'CEMENTO'  "), "CAL ARENA Y CEMENTO" + std::string(28, ' '));
    EXPECT_EQ(DescripcionAlta(std::string(60, 'x')).size(), 50u);
}

class AltaRapida : public ConBusqueda {
protected:
    // Opens the box for the table named by the tag. Both the box and its add image must be
    // showing, or the later clicks would test nothing.
    void Abre(const std::string& tag, const std::string& texto) {
        PonTag(*campoForm, tag);
        TeclaArriba(*campoForm, 'A', texto);
        ASSERT_TRUE(box->isVisible());
        ASSERT_TRUE(box->imgMas->isVisible());
    }
};

TEST_F(AltaRapida, ListaVaciaYDuplicado) {
    Abre("TA_PAISES", "  ARGENTINA ");
    // The duplicate is found although the typed text has blanks around it. The table still holds
    // its six rows afterwards.
    op_.AnswerMsgBox(platform::ui::vbOK).Text("El detalle ingresado ya existe, seleccionelo de la lista");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_TRUE(recibidos.empty());
    EXPECT_EQ(Contar("TA_PAISES"), 6);

    // An apostrophe is a character of the text, not the end of it.
    box->TxtBusqueda->setText("COTE D'IVOIRE, REP.");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    // The receiver gets the code without its padding, while the row below is stored under the
    // four-character '   7'.
    EXPECT_THAT(recibidos, testing::ElementsAre("7"));
    EXPECT_EQ(Contar("TA_PAISES", "CODIGO = '   7' AND RTRIM(DESCRIPCION) = 'COTE DIVOIRE REP.'"), 1);
}

TEST_F(AltaRapida, CondicionDeVentaConFecha) {
    Abre("V_TA_CPRA_VTA", "NOVENTA DIAS");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre("4"));
    ado::Recordset rs;
    rs.Open("SELECT CantidadDias, HabilitadoPara, DtoMaximo, FechaHora_Grabacion FROM V_TA_Cpra_Vta WHERE IDCOND_CPRA_VTA = '   4'",
            directa_);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("HabilitadoPara").GetValue().ToString(), "VC");
    // Both sides are cut to the day, so the time at which the test runs does not matter.
    EXPECT_EQ(rs("FechaHora_Grabacion").GetValue().ToDate().DatePart(), ado::DateTime::Now().DatePart());
}

TEST_F(AltaRapida, MantenimientoConCuentaYAnchoVeinticinco) {
    // The account must be set before the click, which is when the INSERT is built from it.
    box->Cuenta = " 5.2.1.01 ";
    Abre("V_MA_MANTENIMIENTOS", "LAVADO TANQUE");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre("3"));
    // The field keeps the full 25-character code, unlike the trimmed value in recibidos.
    EXPECT_EQ(Texto(), std::string(24, ' ') + "3");
    EXPECT_EQ(Contar("V_MA_MANTENIMIENTOS", "CODIGO = '" + std::string(24, ' ') + "3' AND CUENTA = '5.2.1.01'"), 1);
}

TEST_F(AltaRapida, MotivoDeCompraConSusOchoFilas) {
    Abre("V_TA_MotivoCpra", "COMPRA BIENES DE USO");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre("3"));
    EXPECT_EQ(Contar("V_TA_MotivoCpra", "IDMotivoCpra = '   3'"), 1);
    EXPECT_EQ(Contar("V_TA_Input_Compras", "IdMotivoCpra = '   3'"), 8);
    // The total of eight and exactly one row per CondIva together rule out both gaps and
    // duplicates.
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(Contar("V_TA_Input_Compras", "IdMotivoCpra = '   3' AND CondIva = '   " + std::to_string(c) +
                                                   "' AND C_CFI_CTACPRA = '1.1.4.01' AND CFI_IVARI2 = '2.1.4.01' AND "
                                                   "Repuestos = ''"),
                  1)
            << c;
}

TEST_F(AltaRapida, MotivoDeVentaSinPlantilla) {
    // The set-up values are taken from rows already in this table. With none left, the motive is
    // still added and its code returned, but no set-up rows follow.
    Ejecuta("DELETE FROM V_TA_Input_Ventas");
    Abre("V_TA_MotivoVta", "VENTA ONLINE");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre("4"));
    EXPECT_EQ(Contar("V_TA_MotivoVta", "IDMotivoVta = '   4'"), 1);
    EXPECT_EQ(Contar("V_TA_Input_Ventas"), 0);
}

TEST_F(AltaRapida, FallaEnLasFilasDeConfiguracionNoDejaNada) {
    // A set-up row of the next motive is already there: the batch fails on its key.
    Ejecuta("INSERT INTO V_TA_Input_Compras (IdMotivoCpra, CondIva) VALUES ('   3', '   5')");
    Abre("V_TA_MotivoCpra", "COMPRA EN CONSIGNACION");
    // The message joins the table name and the motive's INSERT without a separator. The
    // description is 22 characters long, so 28 blanks fill it to 50.
    op_.AnswerMsgBox(platform::ui::vbOK)
        .Text("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENU CORRESPONDIENTE.\r\nV_TA_MotivoCpra"
              "INSERT INTO V_TA_MotivoCpra(IDMotivoCpra,DESCRIPCION) VALUES ('   3','COMPRA EN CONSIGNACION" +
              std::string(50 - 22, ' ') + "')");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_TRUE(recibidos.empty());
    EXPECT_EQ(Contar("V_TA_MotivoCpra", "IDMotivoCpra = '   3'"), 0);
    // The one remaining row is the one inserted above; the motive and the other set-up rows are
    // gone together.
    EXPECT_EQ(Contar("V_TA_Input_Compras", "IdMotivoCpra = '   3'"), 1);
    EXPECT_EQ(Texto(), "COMPRA EN CONSIGNACION");
}

TEST_F(AltaRapida, CodigoYaTomadoLoRechazaLaClave) {
    // A code "9" stored without blanks outranks the right-aligned ones: the
    // computed 10 is taken.
    Ejecuta("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('9', 'NUEVE')");
    // Both rows matter: with '9' alone, '  10' would be free and the add would succeed.
    Ejecuta("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('  10', 'DIEZ')");
    Abre("TA_PAISES", "PERU");
    op_.AnswerMsgBox(platform::ui::vbOK).TextContains("ERROR EN EL ALTA DIRECTA");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_TRUE(recibidos.empty());
    EXPECT_EQ(Contar("TA_PAISES", "DESCRIPCION = 'PERU'"), 0);
}

TEST_F(AltaRapida, TextoVacioNoHaceNada) {
    Abre("TA_PAISES", "x");
    // No answer is scripted here, so a blank text must end the click without a message as well as
    // without a row.
    box->TxtBusqueda->setText("   ");
    QTest::mouseClick(box->imgMas, Qt::LeftButton);
    EXPECT_TRUE(recibidos.empty());
    EXPECT_EQ(Contar("TA_PAISES"), 6);
}

TEST(AltaRapidaLogica, LoteDeMotivoDeVenta) {
    std::vector<ValorPlantilla> p;
    for (const char* c : {"IdMotivoVta", "CondIva", "Repuestos", "Servicios", "OTROS", "V_DFI_CTAVTA", "V_DFI_IMPINT",
                          "V_DFI_PERCIB", "V_DFI_PERCIVA", "V_DFI_PERCGAN", "V_DFI_DESCUENTO", "C_CFI_CTACPRA",
                          "C_CFI_IMPINT", "C_CFI_PERCIB", "C_CFI_PERCIVA", "C_CFI_PERCGAN", "C_CFI_DESCUENTO",
                          "PG_DESCUENTO", "PG_RETGAN", "PG_RETIB", "PG_RETIVA", "PG_ANTICIPOS", "CB_DESCUENTO",
                          "CB_RETGAN", "CB_RETIB", "CB_RETIVA", "CB_ANTICIPOS", "DFI_IVARI", "DFI_IVARNI",
                          "COSTO_MERCADERIA", "V_DFI_IMPITC"})
        p.push_back({c, std::string(c) == "OTROS" ? ado::Value("o'k") : ado::Value("")});
    const std::string lote = SentenciasMotivo(true, "  12", p);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lote.rfind("\r\nINSERT INTO [dbo].[V_TA_Input_Ventas] ( [IdMotivoVta] , [CondIva] , [Repuestos]", 0), 0u);
    EXPECT_NE(lote.find(" ,[V_DFI_IMPITC]) Values  ( '  12' ,'   1' ,'' ,'' ,'o''k' ,"), std::string::npos) << lote;
    size_t n = 0;
    // Starting one past the last match lets the search move on to the next statement.
    for (size_t i = lote.find("\r\nINSERT"); i != std::string::npos; i = lote.find("\r\nINSERT", i + 1)) ++n;
    EXPECT_EQ(n, 8u);
    EXPECT_NE(lote.find("'   8'"), std::string::npos);
    EXPECT_THROW(SentenciasMotivo(false, "1", p), vb::Error);  // the purchase columns are missing
}

}  // namespace
}  // namespace codesearchtest
