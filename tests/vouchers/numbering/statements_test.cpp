// The numbering's statements as text: every value a literal of its own, so
// that an apostrophe in a type, branch, letter or account changes no statement.
#include <gtest/gtest.h>

#include <string>

#include "vouchers/numbering/statements.h"

namespace {

namespace sql = vouchers::numeracion::sql;

// Nothing here opens a database: each builder returns a plain string and the test fixes it to the
// letter, doubled blanks included. A voucher key such as 000100000005X holds the branch in
// positions 1 to 4, the number in the next eight and the letter at 13, which is why the SUBSTRING
// conditions use 1,4 and 13,1. The filters and CondicionRegistro start with " AND" because they
// are appended to a WHERE already begun, and DelNumeroTomado starts at FROM, leaving the verb to
// its caller.
TEST(SentenciasDeNumeracion, Textos) {
    struct {
        // The first string is what the builder returns, the second the full text wanted. For a
        // LIKE pattern doubling the apostrophe is not enough: each wildcard goes in brackets, so
        // %_[' becomes [%][_][[]'' and matches only those four characters. In the empty record
        // type, \xC3\xBF is character 255 in UTF-8; the escape ends there because R is no
        // hexadecimal digit, whereas a letter from A to F next to it would be read as part of it.
        std::string hecha, esperada;
    } casos[] = {
        {sql::FiltroLetras("AB"), " AND (LETRAs LIKE('%AB%')) "},
        {sql::FiltroLetras("%_['"), " AND (LETRAs LIKE('%[%][_][[]''%')) "},
        {sql::FiltroSucursal("0003"), " AND A_SUC_DEFAULT = '0003'"},
        {sql::FiltroSucursal("0'3"), " AND A_SUC_DEFAULT = '0''3'"},
        {sql::SondeoSucursal("FC  ", " AND A_SUC_DEFAULT = '0003'"),
         "SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'FC  '  AND A_SUC_DEFAULT = '0003'"},
        {sql::Talonarios("FC  ", ""), "SELECT * FROM V_TA_CPTE   WHERE CODIGO = 'FC  ' ORDER BY TALONARIO"},
        {sql::TalonariosDeUnidad("FC  ", "   1", ""),
         "SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'FC  ' AND (UNEGOCIO = '   1' OR (UNEGOCIO = '' OR UNEGOCIO is "
         "null) )   ORDER BY UNEGOCIO DESC, TALONARIO"},
        {sql::TalonariosDeUnidad("O'T ", "1'  ", ""),
         "SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'O''T ' AND (UNEGOCIO = '1''  ' OR (UNEGOCIO = '' OR UNEGOCIO is "
         "null) )   ORDER BY UNEGOCIO DESC, TALONARIO"},
        {sql::TalonariosSinFiltro("VJ  "), "SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'VJ  ' ORDER BY TALONARIO"},
        {sql::ComprobanteGuardado("MV_VIAJES", "VJ", "000100000005X"),
         "SELECT * From MV_VIAJES  with(nolock)  WHERE TC = 'VJ' AND IDCOMPROBANTE = '000100000005X'"},
        {sql::ComprobanteGuardado("Drelkamor", "AJP", "00010000000'X"),
         "SELECT * From Drelkamor  with(nolock)  WHERE TC = 'AJP' AND IDCOMPROBANTE = '00010000000''X'"},
        {sql::MaximoGuardado("MV_VIAJES", "VJ", "0001", "X"),
         "SELECT MAX(idcomprobante) AS ULTIMO From MV_VIAJES WHERE TC = 'VJ' AND SUBSTRING(IDCOMPROBANTE,1,4)= "
         "'0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'"},
        {sql::MaximoGuardado("V_MV_CPTE", "CBFP", "0001", "'"),
         "SELECT MAX(idcomprobante) AS ULTIMO From V_MV_CPTE WHERE TC = 'CBFP' AND SUBSTRING(IDCOMPROBANTE,1,4)= "
         "'0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = ''''"},
        {sql::MaximoAsiento("CBFP", "0001", "X"),
         "SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = 'CBFP' AND SUCURSAL= '0001' AND "
         "LETRA = 'X'"},
        {sql::MaximoCompra("OC", "0001", "X"),
         "SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = 'OC' AND SUCURSAL = '0001' AND "
         "NUMERO < '99999999' AND LETRA = 'X' "},
        {sql::BorraControl("CMV", "0001", "00000003", "X"),
         "DELETE V_MV_CTROL_CPTE WHERE TC = 'CMV' AND SUCURSAL = '0001' AND NUMERO = '00000003' AND LETRA = 'X'"},
        {sql::AsientoDelComprobante("FC  ", "0001", "00000152", "A", "", true),
         "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'FC  ' AND SUCURSAL = '0001' AND NUMERO = '00000152' "
         "AND LETRA = 'A'"},
        {sql::AsientoDelComprobante("FC  ", "0001", "00000152", "A", "1.1'4", false),
         "SELECT * FROM MV_ASIENTOS WHERE TC = 'FC  ' AND SUCURSAL = '0001' AND NUMERO = '00000152' AND LETRA = 'A' "
         "AND CUENTA = '1.1''4'"},
        {sql::MovimientoDeStock("AJN", "000100000001X"),
         "SELECT TC,IDCOMPROBANTE From Drelkamor  with(nolock) WHERE TC = 'AJN' AND IDCOMPROBANTE = '000100000001X'"},
        {sql::MaximoDeStock("AJN", "0001", "X"),
         "SELECT MAX(IDCOMPROBANTE) AS ULTIMO From Drelkamor  with(nolock) WHERE TC = 'AJN' AND "
         "SUBSTRING(IDCOMPROBANTE, 1, 4)= '0001' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= 'X'"},
        {sql::SubdiarioDelComprobante("FC  "),
         "SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = 'FC  '"},
        {sql::Subdiario("V'TA"), "SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = 'V''TA'"},
        {sql::CondicionRegistro("VTAS", 2024), " AND TIPO_REG = 'VTAS' AND PERIODO = 2024"},
        {sql::CondicionRegistro("", 0), " AND (TIPO_REG = '\xC3\xBFRS' OR TIPO_REG = '') AND PERIODO = 0"},
        {sql::CondicionRegistro("V'", 1), " AND TIPO_REG = 'V''' AND PERIODO = 1"},
        {sql::NumeroTomado(3, " AND TIPO_REG = 'VTAS' AND PERIODO = 2024"),
         "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS_NUMEROS WITH (UPDLOCK, HOLDLOCK) WHERE "
         "MES_OPERATIVO = 3 AND TIPO_REG = 'VTAS' AND PERIODO = 2024"},
        {sql::DelNumeroTomado(3, 2024, "ST'C", {"RM  ", "0001", "00000100", "R", {}}),
         " FROM MV_ASIENTOS_NUMEROS WHERE TC = 'RM  ' AND SUCURSAL = '0001' AND NUMERO = '00000100' AND LETRA = 'R' "
         "AND MES_OPERATIVO = 3 AND PERIODO = 2024 AND TIPO_REG = 'ST''C'"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every statement that differs; the two
    // texts printed are what identifies the case.
    for (const auto& c : casos) EXPECT_EQ(c.hecha, c.esperada);
}

// The entry number taken in one statement: past the entries and the numbers
// taken, past the cost-centre lines when they hold it, every read under an
// update lock; the voucher's columns NULL without one.
TEST(SentenciasDeNumeracion, TomaDeNumeroDeAsiento) {
    // The same text CondicionRegistro("VTAS", 2024) gives in the table above. The builder receives
    // it ready made, besides the type and period it needs as values to insert, so the two must
    // agree or the number would be computed for one series and stored in another.
    const std::string condicion = " AND TIPO_REG = 'VTAS' AND PERIODO = 2024";
    // This tail closes all four reads of the statement. UPDLOCK makes a second caller wait instead
    // of reading the same maximum, and HOLDLOCK keeps the range locked until the transaction ends,
    // even when no row matches yet. A read without it could let two callers arrive at one number.
    const std::string donde = " WITH (UPDLOCK, HOLDLOCK) WHERE MES_OPERATIVO = 3" + condicion;
    const std::string resto =
        "CASE WHEN EXISTS (SELECT [NUMERO ASIENTO] FROM MV_ASIENTOSCCOSTO" + donde +
        " AND [NUMERO ASIENTO] = S.N) THEN (SELECT MAX([NUMERO ASIENTO]) + 1 FROM MV_ASIENTOSCCOSTO" + donde +
        ") ELSE S.N END,";
    // MAX without GROUP BY returns one row even over nothing, and ISNULL turns its Null into 0, so
    // an empty month still inserts one row, with number 1. Numbers already taken enter the union,
    // so they count before their entries are written. The derived table S lets the CASE use N more
    // than once.
    const std::string desde = " FROM (SELECT ISNULL(MAX(U.N), 0) + 1 AS N FROM (SELECT [NUMERO ASIENTO] AS N FROM "
                              "MV_ASIENTOS" +
                              donde + " UNION ALL SELECT [NUMERO ASIENTO] AS N FROM MV_ASIENTOS_NUMEROS" + donde +
                              ") AS U) AS S";
    // The period comes before the month here, although the builder takes the month first; the
    // values 2024,3 have to follow the column list.
    const std::string inicio = "INSERT INTO MV_ASIENTOS_NUMEROS (PERIODO,MES_OPERATIVO,TIPO_REG,[NUMERO ASIENTO],TC,"
                               "SUCURSAL,NUMERO,LETRA) SELECT 2024,3,'VTAS',";
    // Without a voucher the four last columns are still listed, so four NULLs keep the select list
    // at eight values.
    EXPECT_EQ(sql::TomaNumeroDeAsiento(3, 2024, "VTAS", condicion, nullptr), inicio + resto + "NULL,NULL,NULL,NULL" + desde);
    // The fifth member stays empty and shows nowhere in the expected text; only the first four
    // reach the statement.
    const sql::ComprobanteDeAsiento cpte{"F'C ", "0001", "00000152", "A", {}};
    EXPECT_EQ(sql::TomaNumeroDeAsiento(3, 2024, "VTAS", condicion, &cpte),
              inicio + resto + "'F''C ','0001','00000152','A'" + desde);
}

// The statements of the number checks, lots, components, dispatches and
// balances: keys fitted by the caller, each a literal of its own.
TEST(SentenciasDeNumeracion, ControlesLotesYSaldos) {
    // Numbers are written as each table's text shows them: book 3 of V_TA_CPTE becomes '   3',
    // padded to four, whereas TA_Comprobantes compares a bare 1, and ControlDeNumero pads branch 2
    // and number 123 with zeros to '0002' and '00000123'. The MueveLibro updates carry their own
    // guard: the last number moves to 124 only from Null or something lower, so a late or repeated
    // update cannot take a book backwards.
    struct {
        // The balance builders all name their result STOCK, even when the column read is
        // CantidadUd, so it can be read under one name. They differ when nothing is stored: the
        // ones for a single deposit give no row, the SUM ones give one row holding Null.
        std::string hecha, esperada;
    } casos[] = {
        {sql::LibrosDeSucursal("FC  ", "A", "2"),
         "Select * from v_ta_cpte  with(nolock)  where codigo = 'FC  ' and A_SUC_DEFAULT = 2"},
        {sql::Libro("F'C ", 3), "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'F''C ' and Talonario = '   3'"},
        {sql::LibrosDelTipo("ZZ  "), "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'ZZ  '"},
        {sql::LibroDelSistema("PE  ", "STO'CK", 1),
         "SELECT * FROM TA_Comprobantes WHERE CODIGO = 'PE  ' AND SISTEMA = 'STO''CK' AND TALONARIO = 1"},
        {sql::MueveLibro("FC  ", "B", "124", 12),
         " UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 124 WHERE CODIGO = 'FC  ' AND TALONARIO='  12' AND (B_ULTIMO_NRO IS "
         "NULL OR B_ULTIMO_NRO < 124)"},
        {sql::MueveLibro("FC  ", "B", "124", 12, "15/03/24 10:05"),
         " UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 124, FechaHora_Modificacion = '15/03/24 10:05' WHERE CODIGO = 'FC  ' "
         "AND TALONARIO='  12' AND (B_ULTIMO_NRO IS NULL OR B_ULTIMO_NRO < 124)"},
        {sql::MueveLibroDelSistema("PE  ", "STOCK", "X", "58", 1),
         " UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 58 WHERE CODIGO = 'PE  ' AND SISTEMA = 'STOCK' AND TALONARIO =1 "
         "AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 58)"},
        {sql::LibrosDelSistema("PE  ", "STO'CK"),
         "SELECT * FROM TA_Comprobantes WHERE CODIGO = 'PE  ' AND SISTEMA = 'STO''CK' ORDER BY TALONARIO"},
        {sql::ControlDeNumero("O'C ", 2, 123, "A"),
         "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('O''C ','0002','00000123','A')\r\n"},
        {sql::LotesConStock("                      144", "   1"),
         "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = '                      144' AND CANTIDAD > 0  AND "
         "IDDEPOSITO = '   1' and not nrolote is null ORDER BY NROLOTE"},
        {sql::Insumos("KIT'CANASTA              "),
         "SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = 'KIT''CANASTA              '"},
        {sql::DespachoDeLote("IMP'2409"), " select * from stk_despachos where ltrim(rtrim(NroLote)) = 'IMP''2409 '"},
        {sql::SaldoEnDeposito("                      101", "CJ  ", "   2"),
         "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '                      101' "
         "AND EQUIVALENCIA = 'CJ  ' AND IDDEPOSITO = '   2'"},
        {sql::SaldoTotal("                      101", "UN  "),
         "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = "
         "'                      101' AND EQUIVALENCIA = 'UN  ' "},
        {sql::SaldoUDKGEnDeposito("                        1", "   2"),
         "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = '                        1' "
         "AND IDDEPOSITO = '   2'"},
        {sql::SaldoUDKGTotal("                        1"),
         "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = "
         "'                        1'"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.hecha, c.esperada);
}

}  // namespace
