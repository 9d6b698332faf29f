// Company data of a business unit (own CUIT or company-wide keys) and opening a
// row by one column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "config_fixture.h"
#include "platform/ui/operator.h"
#include "session/company.h"

using namespace session;
using sessiontest::ConBaseDeDatos;

namespace {

struct Empresa {
    std::string razon, cuit, inicio, ingresos, condicion, pdv, domicilio;
    void Cargar(const std::string& unidad) {
        DatosEmpresaUnidad(unidad, razon, cuit, inicio, ingresos, condicion, pdv, domicilio);
    }
};

class CompanyTest : public ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        Ejecuta("INSERT INTO V_TA_UnidadNegocio (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV) "
                "VALUES ('   2', 'SUCURSAL FUNES', 'LOS ALAMOS FUNES S.A.', '30-70111222-5', ' 002')");
        Pon("INICIO_ACTIVIDADES_UN_2", " 15/06/2015 ");
        Pon("CONDICIONIVA_UN_2", " 1 ");
        Pon("DOMICILIO_UN_2", " RUTA 9 KM 310 ");
        // No INGRESOS_BRUTOS_UN_2: the company-wide key fills it.
    }
    void Pon(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                "')");
    }
};

}  // namespace

TEST_F(CompanyTest, AUnitWithItsOwnCuitTakesItsDataAndPerUnitKeys) {
    Empresa e;
    e.Cargar("   2");
    EXPECT_EQ(e.razon, "LOS ALAMOS FUNES S.A.");
    EXPECT_EQ(e.cuit, "30-70111222-5");
    EXPECT_EQ(e.inicio, "15/06/2015");
    EXPECT_EQ(e.ingresos, "901-245871-3");
    EXPECT_EQ(e.condicion, "1");
    EXPECT_EQ(e.domicilio, "RUTA 9 KM 310");
    EXPECT_EQ(e.pdv, "002");
    EXPECT_EQ(gCondicionIVATexto, "1");
    EXPECT_EQ(gCondicionIVAEmpresa, 1);

    // The code is brought to the width of the column: "2" finds "   2".
    Empresa corto;
    corto.Cargar("2");
    EXPECT_EQ(corto.razon, "LOS ALAMOS FUNES S.A.");
    EXPECT_EQ(corto.domicilio, "RUTA 9 KM 310");
}

TEST_F(CompanyTest, AUnitWithoutCuitTakesTheCompanyWideKeysButItsPointOfSale) {
    Ejecuta("UPDATE V_TA_UnidadNegocio SET RAZON_SOCIAL = 'CASA CENTRAL S.A.' WHERE CODIGO = '   1'");
    Empresa e;
    e.Cargar("   1");
    EXPECT_EQ(e.razon, "DISTRIBUIDORA LOS ALAMOS S.R.L.");
    EXPECT_EQ(e.cuit, "30-71458236-9");
    EXPECT_EQ(e.inicio, "01/03/2009");
    EXPECT_EQ(e.ingresos, "901-245871-3");
    EXPECT_EQ(e.condicion, "1");
    EXPECT_EQ(e.pdv, "0001");
    // CALLE, NUMERO, PISO and Departamento as read: the two missing ones read " ".
    EXPECT_EQ(e.domicilio, "AV. PELLEGRINI 2150     ");
}

TEST_F(CompanyTest, AddressAndEmptyUnitCases) {
    Pon("PISO", "3");
    Pon("DEPARTAMENTO", "B");
    Pon("CALLE", "A");
    Pon("NUMERO", "120");
    Empresa e;
    e.pdv = "9999";
    e.Cargar("");
    EXPECT_EQ(e.domicilio, "A 120  3 B");
    EXPECT_EQ(e.pdv, "9999");  // only the unit step sets it
    EXPECT_EQ(e.razon, "DISTRIBUIDORA LOS ALAMOS S.R.L.");

    // A unit that does not exist changes nothing in the unit step either.
    Empresa otra;
    otra.Cargar("  77");
    EXPECT_EQ(otra.pdv, "");
    EXPECT_EQ(otra.cuit, "30-71458236-9");

    // None of the four address keys: eight blanks.
    for (const char* k : {"CALLE", "NUMERO", "PISO", "DEPARTAMENTO"})
        Ejecuta(std::string("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '") + k + "'");
    Empresa vacia;
    vacia.Cargar("");
    EXPECT_EQ(vacia.domicilio, "        ");

    // Results passed in non-empty stay unless the unit step overwrites them.
    Empresa previa;
    previa.razon = "PREVIA";
    previa.domicilio = "CALLE PREVIA";
    previa.Cargar("");
    EXPECT_EQ(previa.razon, "PREVIA");
    EXPECT_EQ(previa.domicilio, "CALLE PREVIA");
}

TEST_F(CompanyTest, AnIvaConditionThatIsNotANumberReachesTheCaller) {
    gCondicionIVAEmpresa = 5;
    Pon("CONDIVAEMPRESA", "RESP. INSCRIPTO");
    Empresa e;
    EXPECT_THROW(e.Cargar("   1"), vb::Error);
    EXPECT_EQ(gCondicionIVATexto, "RESP. INSCRIPTO");
    EXPECT_EQ(gCondicionIVAEmpresa, 5);

    Pon("CONDIVAEMPRESA", "4");
    e = Empresa{};
    e.Cargar("   1");
    EXPECT_EQ(gCondicionIVAEmpresa, 4);
}

// ---- AbreRegistroPorCampo ----

TEST_F(CompanyTest, AbreRegistroPorCampoComparesTheTrimmedColumnWithTheValueAsGiven) {
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA) VALUES ('  CAJERO  ', 'zt471ko')");
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA) VALUES ('O''NEIL', 'zt471ko')");
    struct Caso {
        const char* valor;
        bool hallado;
    };
    const Caso casos[] = {
        {"CAJERO", true}, {"cajero", true}, {" CAJERO", false}, {"O'NEIL", true}, {"NADIE", false},
        {"x' OR '1'='1", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(AbreRegistroPorCampo("TA_Usuarios", c.valor, "Nombre", nullptr, 8, "", true), c.hallado);
    }
}

TEST_F(CompanyTest, AbreRegistroPorCampoLeavesTheCallersRecordsetOnTheRow) {
    ado::Recordset rs;
    ASSERT_TRUE(AbreRegistroPorCampo("TA_Usuarios", "VENDEDOR", "Nombre", &rs, 8, "", true));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs("CLASEPUSA").GetValue().ToString(), "1,2");
    EXPECT_EQ(rs.GetLockType(), ado::adLockReadOnly);

    // Open from the earlier call: closed and opened again on the new row.
    ASSERT_TRUE(AbreRegistroPorCampo("TA_Usuarios", "ADMIN", "Nombre", &rs, 8, "", true));
    EXPECT_EQ(rs("NOMBRE").GetValue().ToString(), "ADMIN");
    EXPECT_FALSE(AbreRegistroPorCampo("TA_Usuarios", "NADIE", "Nombre", &rs, 8, "", true));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_TRUE(rs.Eof());
    rs.Close();
}

TEST_F(CompanyTest, AbreRegistroPorCampoByConditionNumberAndRawValue) {
    // A condition gets " WHERE " in front unless it already holds one.
    EXPECT_TRUE(AbreRegistroPorCampo("TA_MONEDAS", "", "", nullptr, 8, "CODIGO = '   2'", true));
    EXPECT_FALSE(AbreRegistroPorCampo("TA_MONEDAS", "", "", nullptr, 8, "CODIGO = 'YEN'", true));
    EXPECT_TRUE(AbreRegistroPorCampo("TA_MONEDAS", "", "", nullptr, 8, " where CODIGO = '   3'", true));

    // Numbers: the leading number of the text.
    Ejecuta("INSERT INTO Control_Acceso (Maquina, Usuario) VALUES ('PC1', 'ADMIN')");
    EXPECT_TRUE(AbreRegistroPorCampo("Control_Acceso", " 1 ", "id", nullptr, 3, "", true));
    EXPECT_TRUE(AbreRegistroPorCampo("Control_Acceso", "1abc", "id", nullptr, 5, "", true));
    EXPECT_FALSE(AbreRegistroPorCampo("Control_Acceso", "2", "id", nullptr, 4, "", true));
    // Any other type: the value goes in as written.
    EXPECT_TRUE(AbreRegistroPorCampo("Control_Acceso", "1", "id", nullptr, 2, "", true));
    EXPECT_TRUE(AbreRegistroPorCampo("TA_Usuarios", "'ADMIN'", "Nombre", nullptr, ado::Value(), "", true));
}

TEST_F(CompanyTest, AbreRegistroPorCampoTakesARawValueOnlyWhenItIsOneLiteral) {
    // A date or untyped value goes in as written only when it is one SQL
    // literal: text that would widen the condition is refused before any
    // statement runs.
    Ejecuta("INSERT INTO Control_Acceso (Maquina, Usuario) VALUES ('PC1', 'ADMIN')");
    struct Caso {
        const char *tabla, *campo, *valor;
        ado::Value tipo;
    };
    const Caso casos[] = {
        {"TA_Usuarios", "Nombre", "'NADIE' OR 1=1", ado::Value()},
        {"Control_Acceso", "id", "0 OR 1=1", 2},
        {"Control_Acceso", "id", "'20240101' OR 1=1", 7},
        {"Control_Acceso", "id", "'x'; DELETE FROM TA_MENU", 2},
    };
    const long menu = Contar("TA_MENU");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("no es un literal SQL").Title("Aviso al Operador");
        EXPECT_FALSE(AbreRegistroPorCampo(c.tabla, c.valor, c.campo, nullptr, c.tipo, "", true));
    }
    EXPECT_EQ(Contar("TA_MENU"), menu);
    // Literals still go in unchanged.
    EXPECT_TRUE(AbreRegistroPorCampo("Control_Acceso", " 1 ", "id", nullptr, 2, "", true));
    EXPECT_TRUE(AbreRegistroPorCampo("TA_Usuarios", "N'ADMIN'", "Nombre", nullptr, ado::Value(), "", true));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

TEST_F(CompanyTest, AbreRegistroPorCampoShowsErrorsAndAbortGivesWhatWasFound) {
    // A table name that is not a plain name is refused before any statement runs.
    op_.AnswerMsgBox(platform::ui::vbAbort)
        .TextContains("TA_USUARIOS; DROP TABLE TA_MENU")
        .Title("Aviso al Operador")
        .Style(platform::ui::vbCritical + platform::ui::vbAbortRetryIgnore);
    EXPECT_FALSE(AbreRegistroPorCampo("TA_USUARIOS; DROP TABLE TA_MENU", "ADMIN", "Nombre", nullptr, 8, "", true));
    EXPECT_GT(Contar("TA_MENU"), 0);

    // A failing open: Ignore goes on (nothing found), Retry runs the step again.
    op_.AnswerMsgBox(platform::ui::vbRetry).Title("Aviso al Operador");
    op_.AnswerMsgBox(platform::ui::vbIgnore).Title("Aviso al Operador");
    op_.AnswerMsgBox(platform::ui::vbIgnore).Title("Aviso al Operador");
    op_.AnswerMsgBox(platform::ui::vbIgnore).Title("Aviso al Operador");
    EXPECT_FALSE(AbreRegistroPorCampo("NO_EXISTE", "1", "Codigo", nullptr, 8, "", true));
    EXPECT_EQ(op_.Asked().size(), 5u);
}

TEST_F(CompanyTest, AbreRegistroPorCampoReadsConfidentialTablesThroughTheirSynonyms) {
    // A user who is not an administrator reads V_TA_Cajas through SS_V_TA_CAJAS:
    // without the synonym the read fails.
    EXPECT_TRUE(AbreRegistroPorCampo("V_TA_Cajas", "1", "IDCAJAS", nullptr, 8, "", true));
    database::gDBPrincipal().gCnn.Execute("DROP VIEW SS_V_TA_CAJAS");
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("SS_V_TA_CAJAS").Title("Aviso al Operador");
    EXPECT_FALSE(AbreRegistroPorCampo("V_TA_Cajas", "   1", "IDCAJAS", nullptr, 8, "", true));
    database::gDBPrincipal().gEsAdmin = true;
    EXPECT_TRUE(AbreRegistroPorCampo("V_TA_Cajas", "1", "IDCAJAS", nullptr, 8, "", true));
}
