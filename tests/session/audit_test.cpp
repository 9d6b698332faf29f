// Audit rows on the demo database (voucher actions, failed statements), the
// hiding of passwords, the elapsed-time function and the status text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <string>

#include "config_fixture.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/system_info.h"
#include "session/audit.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"

using namespace session;
using sessiontest::ConBaseDeDatos;

namespace {

// Fixture for the audit rows, which are read back through directa_. The extra parameter and the
// field pairs are globals that outlive a test, so they are cleared; a leftover parameter would
// turn up in the next test's Proceso column.
class AuditTest : public ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        gParametroAdicional.clear();
    }
    void TearDown() override {
        gParametroAdicional.clear();
        gParesCampoValor().clear();
        ConBaseDeDatos::TearDown();
    }

    // One column of the last row of a table, "<null>" for a Null.
    std::string Ultima(const std::string& tabla, const std::string& columna) {
        ado::Recordset rs;
        // The highest ID comes first, so a caller sees the row its last call wrote. The alias V
        // lets any column be read under one name.
        rs.Open("SELECT " + columna + " AS V FROM " + tabla + " ORDER BY ID DESC", directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }

    // The computer name in capitals, as the audit rows hold it. The cast to unsigned char is
    // needed because toupper is undefined for a negative char, such as a byte of an accented
    // letter.
    static std::string Equipo() {
        std::string e = platform::suite::gInfoSistema().NombreEquipo();
        for (auto& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return e;
    }
};

}  // namespace

// The complement is passed by reference: it goes in empty, and "0" is both stored and handed back.
// The user name checks that an apostrophe reaches the column as typed.
TEST_F(AuditTest, VoucherActionRowOfAFailedLogin) {
    database::gUsuarioSistema() = "O'Brien";
    // This is joined to the program's name in Proceso: "quendaril menu=3" has 16 characters, and
    // 239 blanks fill it up to 255.
    gParametroAdicional = "menu=3";
    std::string complemento;
    RegistraAccionComprobante("", "", complemento, true, false, "Intento de inicio de sesion fallido", "", false);

    EXPECT_EQ(complemento, "0");
    EXPECT_EQ(Contar("V_MV_CPTEACCIONES"), 1);
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "TC"), "    ");  // the fixed width 4 of voucher types
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "IdComprobante"), "");
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "IdComplemento"), "0");
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "Tipo_accion"), "A");
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "Usuario"), "O'Brien");
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "PC"), Equipo());
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "SYSTEMUSER"), "Intento de inicio de sesion fallido");
    // The process text keeps its fixed length of 255.
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "Proceso"), "quendaril menu=3" + std::string(255 - 16, ' '));
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "ProcesoLote"), "");
    EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "Cuenta"), "");
    // The server's date and time, stored as a date.
    ado::Recordset rs;
    rs.Open("SELECT FECHAHORA FROM V_MV_CPTEACCIONES", directa_);
    const auto cuando = rs("FECHAHORA").GetValue().ToDate();
    // Ole() counts in days, so 1.0 / 24 allows the two clocks to be up to an hour apart.
    EXPECT_LT(std::abs(cuando.Ole() - ado::DateTime::Now().Ole()), 1.0 / 24);
}

// The flags have a ranking: error wins, then alta, then modificacion, and with none set the row is
// a "B". So alta and modificacion together give "A", and the same pair with error gives "ER".
TEST_F(AuditTest, VoucherActionKindsAndFieldForms) {
    struct Caso {
        bool alta, modificacion, error;
        const char* tipo;
    } casos[] = {
        {true, false, false, "A"},  {false, true, false, "M"}, {false, false, false, "B"},
        {true, true, false, "A"},   {true, true, true, "ER"},  {false, false, true, "ER"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        std::string complemento = "12";
        // The type is trimmed and set to the right in 4 places, so " 1 " becomes "   1". The
        // account is trimmed and cut to its first 15 characters, which drops ".99".
        RegistraAccionComprobante(" 1 ", "0001-00000042", complemento, c.alta, c.modificacion, "detalle",
                                  " 1.1.01.001.0001.99 ", c.error);
        EXPECT_EQ(complemento, "12");
        EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "Tipo_accion"), c.tipo);
        EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "TC"), "   1");
        EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "IdComprobante"), "0001-00000042");
        EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "IdComplemento"), "12");
        EXPECT_EQ(Ultima("V_MV_CPTEACCIONES", "Cuenta"), "1.1.01.001.0001");
    }
    // A complement that is not a number cannot change the statement.
    std::string malo = "1); DELETE FROM V_MV_CPTEACCIONES; --";
    RegistraAccionComprobante("FC", "x", malo, true, false, "d", "", false);
    // The six cases above left six rows. Whether this call adds a seventh is left open; what
    // counts is that none has gone.
    EXPECT_GE(Contar("V_MV_CPTEACCIONES"), 6);
}

// An empty process is replaced by the program's name, which is also handed back through the
// reference; a given one, as in the second call, is kept. The date is checked as text in ISO form
// with a T.
TEST_F(AuditTest, ErrorRowWithProgramNameStationClockAndHiddenPasswords) {
    database::gUsuarioSistema() = "ventas";
    std::string proceso;
    // Two statements joined by a carriage return, with the password in two forms: the value of a
    // column, and a key inside a connection string, where the value ends at the semicolon.
    const std::string sentencia =
        "UPDATE TA_USUARIOS SET Password = 'cl4ve' WHERE NOMBRE = 'x'\r"
        "INSERT INTO Conexiones (Nombre,Cadena) VALUES ('a','Server=s;Uid=u;Pwd=pw1;Database=d')";
    // The 300 letters push the password past the 250 characters that are kept, so this row shows
    // the cut. Hiding inside a description is checked in the megabyte test.
    RegistraAuxErr(sentencia, proceso, 2627, std::string(300, 'd') + " Pwd=otra;");
    EXPECT_EQ(proceso, "quendaril");

    EXPECT_EQ(Contar("AUX_ERR"), 1);
    EXPECT_EQ(Ultima("AUX_ERR", "Proceso"), "quendaril");
    EXPECT_EQ(Ultima("AUX_ERR", "Error"), "2627");
    EXPECT_EQ(Ultima("AUX_ERR", "Descripcion"), std::string(250, 'd'));
    EXPECT_EQ(Ultima("AUX_ERR", "sql"),
              "UPDATE TA_USUARIOS SET Password = '***' WHERE NOMBRE = 'x'\r"
              "INSERT INTO Conexiones (Nombre,Cadena) VALUES ('a','Server=s;Uid=u;Pwd=***;Database=d')");
    EXPECT_EQ(Ultima("AUX_ERR", "PC"), Equipo());
    EXPECT_EQ(Ultima("AUX_ERR", "Usuario"), "ventas");
    EXPECT_THAT(Ultima("AUX_ERR", "fecha"), testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}"));

    std::string otro = "quendaril/GRUPO";
    RegistraAuxErr("select 1", otro, 0, "");
    EXPECT_EQ(otro, "quendaril/GRUPO");
    EXPECT_EQ(Ultima("AUX_ERR", "Proceso"), "quendaril/GRUPO");
}

// Names and positions in the text decide what is hidden. With Password second of three columns,
// the second value goes, and the commas, brackets and doubled apostrophe inside 's,e(c)r''e' must
// not shift the count.
TEST(AuditSecrets, PasswordsAreHiddenWhereverAStatementCarriesThem) {
    // A literal is replaced whole, with its N prefix and doubled apostrophes, so neither its
    // length nor a tail remains. Null is not a literal and stays. CLAVE alone is not taken for a
    // password column, while ClaveAcceso is.
    struct Caso {
        const char* texto;
        const char* oculto;
    } casos[] = {
        {"Provider=SQLOLEDB;Password=abc;Server=x", "Provider=SQLOLEDB;Password=***;Server=x"},
        {"@Usuario=ana;@Password=xyz;@Caja=1;", "@Usuario=ana;@Password=***;@Caja=1;"},
        {"UPDATE T SET PassWord = N'a''b', Nombre = 'ok'", "UPDATE T SET PassWord = '***', Nombre = 'ok'"},
        {"UPDATE T SET [UserPassword]='x' WHERE Pwd='y'", "UPDATE T SET [UserPassword]='***' WHERE Pwd='***'"},
        {"INSERT INTO TA_USUARIOS (NOMBRE,Password,GRUPO) VALUES ('ana','s,e(c)r''e',Null)",
         "INSERT INTO TA_USUARIOS (NOMBRE,Password,GRUPO) VALUES ('ana','***',Null)"},
        {"insert into T ( ClaveAcceso , Nombre ) values ( 'k' , 'n' )",
         "insert into T ( ClaveAcceso , Nombre ) values ( '***' , 'n' )"},
        {"INSERT INTO T (Password) VALUES (Null)", "INSERT INTO T (Password) VALUES (Null)"},
        // The configuration's key column and ordinary text stay.
        {"UPDATE TA_CONFIGURACION SET VALOR = 'x' WHERE CLAVE = 'Passwords'",
         "UPDATE TA_CONFIGURACION SET VALOR = 'x' WHERE CLAVE = 'Passwords'"},
        {"Violation of PRIMARY KEY constraint 'PK_T'", "Violation of PRIMARY KEY constraint 'PK_T'"},
    };
    for (const auto& c : casos) EXPECT_EQ(OcultaSecretosSentencia(c.texto), c.oculto) << c.texto;
}

// Literals are replaced and the expression around them is kept: UPPER('p2') becomes UPPER('***').
// NULLs and calls count as values when the fourth position is looked for, and each row of a
// multi-row VALUES is counted afresh.
TEST(AuditSecrets, PasswordsAreHiddenWhateverTheStatementsForm) {
    // In doubt more is hidden, not less. Two values cannot be placed on 13 columns, so both go. In
    // a CASE the group compared is hidden along with the results. A literal cut off before its
    // closing apostrophe comes back closed, as '***'.
    struct Caso {
        const char* texto;
        const char* oculto;
    } casos[] = {
        // The users' table without a column list: its Password column is the fourth.
        {"INSERT INTO TA_USUARIOS VALUES ('ana','KEMA','ADM','s3creta',1,'0001',0,'C',1,1,'V1','0001','A')",
         "INSERT INTO TA_USUARIOS VALUES ('ana','KEMA','ADM','***',1,'0001',0,'C',1,1,'V1','0001','A')"},
        {"insert dbo.[ta_usuarios] values ('a','K',NULL,N'p1',0,NULL,0,NULL,0,0,NULL,NULL,NULL),"
         "('b','K','G',UPPER('p2'),0,NULL,0,NULL,0,0,NULL,NULL,NULL)",
         "insert dbo.[ta_usuarios] values ('a','K',NULL,'***',0,NULL,0,NULL,0,0,NULL,NULL,NULL),"
         "('b','K','G',UPPER('***'),0,NULL,0,NULL,0,0,NULL,NULL,NULL)"},
        // A row that cannot be placed on the columns, or one cut short: all its literals.
        {"INSERT INTO @admin_TA_USUARIOS VALUES ('ana','s3creta')", "INSERT INTO @admin_TA_USUARIOS VALUES ('***','***')"},
        {"INSERT INTO TA_USUARIOS VALUES ('ana','KEMA','ADM','s3cr", "INSERT INTO TA_USUARIOS VALUES ('***','***','***','***'"},
        // INSERT ... SELECT, with and without a column list.
        {"INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) SELECT 'ana', 'KEMA', LTRIM(' pw') + 'x' "
         "FROM TA_CONFIGURACION WHERE CLAVE = 'k'",
         "INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) SELECT 'ana', 'KEMA', LTRIM('***') + '***' "
         "FROM TA_CONFIGURACION WHERE CLAVE = 'k'"},
        {"INSERT INTO TA_USUARIOS SELECT TOP 1 NOMBRE,'KEMA',GRUPO,'pw',0,NULL,0,NULL,0,0,NULL,NULL,NULL FROM T "
         "UNION ALL SELECT 'b','K','G','pw2',0,NULL,0,NULL,0,0,NULL,NULL,NULL",
         "INSERT INTO TA_USUARIOS SELECT TOP 1 NOMBRE,'KEMA',GRUPO,'***',0,NULL,0,NULL,0,0,NULL,NULL,NULL FROM T "
         "UNION ALL SELECT 'b','K','G','***',0,NULL,0,NULL,0,0,NULL,NULL,NULL"},
        {"INSERT INTO Conexiones (Nombre, [Clave_FTP]) SELECT 'n', CHAR(65) + 'x' FROM X",
         "INSERT INTO Conexiones (Nombre, [Clave_FTP]) SELECT 'n', CHAR(65) + '***' FROM X"},
        // Expressions given to a password column, by SET, WHERE and comparisons.
        {"UPDATE TA_USUARIOS SET Password = LTRIM('pw'), GRUPO = 'G' WHERE NOMBRE = 'ana'",
         "UPDATE TA_USUARIOS SET Password = LTRIM('***'), GRUPO = 'G' WHERE NOMBRE = 'ana'"},
        {"UPDATE u SET u.[Password]=N'a'+'b' FROM TA_USUARIOS u WHERE u.Password<>'old' AND Pwd IN ('c','d')",
         "UPDATE u SET u.[Password]='***'+'***' FROM TA_USUARIOS u WHERE u.Password<>'***' AND Pwd IN ('***','***')"},
        {"UPDATE TA_USUARIOS SET Password = CASE WHEN GRUPO = 'G' THEN 'x' ELSE 'y' END WHERE NOMBRE = 'ana'",
         "UPDATE TA_USUARIOS SET Password = CASE WHEN GRUPO = '***' THEN '***' ELSE '***' END WHERE NOMBRE = 'ana'"},
        {"SELECT * FROM TA_USUARIOS WHERE Password LIKE 'a%'", "SELECT * FROM TA_USUARIOS WHERE Password LIKE '***'"},
        // Connection-string and launch keys, any case, blanks around "=", quoted values.
        {"Driver={SQL Server};Server=s;UserPassword=abc;Database=d", "Driver={SQL Server};Server=s;UserPassword=***;Database=d"},
        {"uid=u; pwd = abc ; server=s", "uid=u; pwd = *** ; server=s"},
        {"DSN=x;PWD={a;b};UID=u", "DSN=x;PWD={***};UID=u"},
        {"Password=\"x;y\";Server=s", "Password=\"***\";Server=s"},
        {"@Usuario=ana; @Password= cl4ve; @Caja=1;", "@Usuario=ana; @Password= ***; @Caja=1;"},
        {"UPDATE Conexiones SET Cadena = 'Server=s;PASSWD=x1' WHERE Id = 1",
         "UPDATE Conexiones SET Cadena = 'Server=s;PASSWD=***' WHERE Id = 1"},
        // What holds no password stays.
        {"INSERT INTO TA_MENU VALUES ('M','C','Proceso')", "INSERT INTO TA_MENU VALUES ('M','C','Proceso')"},
        {"UPDATE TA_USUARIOS SET Password = NULL WHERE NOMBRE = 'ana'",
         "UPDATE TA_USUARIOS SET Password = NULL WHERE NOMBRE = 'ana'"},
        {"Cannot insert duplicate key in object 'dbo.TA_USUARIOS'. The duplicate key value is (ana, KEMA).",
         "Cannot insert duplicate key in object 'dbo.TA_USUARIOS'. The duplicate key value is (ana, KEMA)."},
    };
    for (const auto& c : casos) EXPECT_EQ(OcultaSecretosSentencia(c.texto), c.oculto) << c.texto;
}

// The INSERT names no columns, so the function has to know the place of Password by itself. The
// expected text is built from the live table, so a change in the table's column order makes this
// test fail.
TEST_F(AuditTest, TheUsersTableWithoutAColumnListIsHiddenByItsColumnOrder) {
    // One distinct literal per column, in the order the database gives them.
    ado::Recordset rs;
    // The condition brings no rows but still brings the columns in table order.
    rs.Open("SELECT * FROM TA_USUARIOS WHERE 1 = 0", directa_);
    const ado::Fields campos = rs.GetFields();
    ASSERT_GT(campos.Count(), 0);
    std::string valores, esperado;
    for (long i = 0; i < campos.Count(); ++i) {
        const std::string literal = "'v" + std::to_string(i) + "'";
        valores += (i ? "," : "") + literal;
        esperado += (i ? "," : "") + (campos[i].Name() == "Password" ? std::string("'***'") : literal);
    }
    // If the table had no Password column, the comparison below would expect nothing to be hidden.
    ASSERT_NE(esperado.find("'***'"), std::string::npos);
    EXPECT_EQ(OcultaSecretosSentencia("INSERT INTO TA_USUARIOS VALUES (" + valores + ")"),
              "INSERT INTO TA_USUARIOS VALUES (" + esperado + ")");
}

// 1 << 20 is 1,048,576 characters. The sql column must hold such a statement at full length,
// unlike the description, which is cut at 250.
TEST_F(AuditTest, AFailedSaveOfAMegabyteTextIsRecordedWithItsPasswordHidden) {
    std::string proceso = "quendaril";
    const std::string texto(1 << 20, 'x');
    RegistraAuxErr("UPDATE TA_USUARIOS SET DESCRIPCION = '" + texto + "', Password = 'cl4ve' WHERE NOMBRE = 'ana'",
                   proceso, 8152, "String or binary data would be truncated. Pwd=cl4ve");
    EXPECT_EQ(Ultima("AUX_ERR", "sql"),
              "UPDATE TA_USUARIOS SET DESCRIPCION = '" + texto + "', Password = '***' WHERE NOMBRE = 'ana'");
    EXPECT_EQ(Ultima("AUX_ERR", "Descripcion"), "String or binary data would be truncated. Pwd=***");

    // A megabyte that is all password, or all unclosed openings.
    EXPECT_EQ(OcultaSecretosSentencia("INSERT INTO TA_USUARIOS (Password) VALUES ('" + texto + "')"),
              "INSERT INTO TA_USUARIOS (Password) VALUES ('***')");
    // Each repeat has 16 characters and leaves three brackets and a quote open, 65,536 times over.
    // A scan that went one call deeper, or read on to the end, for each opening could run out of
    // stack or time here.
    std::string aperturas;
    while (aperturas.size() < (1u << 20)) aperturas += "Password = ( [{\"";
    const std::string oculto = OcultaSecretosSentencia(aperturas + "'x'");
    // The final literal, 5 characters with its quotes once hidden, must still be recognised after
    // all those openings.
    EXPECT_EQ(oculto.substr(oculto.size() - 5), "'***'");
}

// The times are seconds since midnight. When the end is smaller than the start, a day of 86,400
// seconds is added: 0.5 - 86399.5 + 86400 = 1. A gap of 0.005 comes out as 0.
TEST(AuditTiming, ElapsedSecondsAcrossMidnight) {
    EXPECT_FLOAT_EQ(SegundosTranscurridos(10.0f, 15.5f), 5.5f);
    EXPECT_FLOAT_EQ(SegundosTranscurridos(10.0f, 10.005f), 0.0f);
    EXPECT_NEAR(SegundosTranscurridos(86399.5f, 0.5f), 1.0f, 0.01f);
    const float inicio = Timer();
    // With one argument the elapsed time runs up to the present moment, so the check is a range
    // and not an exact value.
    EXPECT_GE(SegundosTranscurridos(inicio), 0.0f);
    EXPECT_LT(SegundosTranscurridos(inicio), 5.0f);
    LogRendimiento("fase", inicio, "detalle");  // switched off: nothing to observe but that it returns
}

// The windows and labels are recognised by their object names, so bare widgets can stand in for
// the real forms. A wrong name would leave its label unchanged.
TEST(AuditStatus, StatusTextOnTheSplashWindow) {
    MensajeEstado("", true);  // no splash window: only the events run

    QWidget splash;
    splash.setObjectName("frmSplash");
    auto* version = new QLabel(&splash);
    version->setObjectName("lblVersion");
    version->setVisible(false);
    QWidget mdi;
    mdi.setObjectName("FrmMDI");
    auto* botonera = new QLabel(&mdi);
    botonera->setObjectName("LblDescBotonera");

    // One call updates the window title, the version label and the toolbar's label. Blanks at both
    // ends are dropped, and the title alone gets a prefix.
    MensajeEstado("  Aplicando estilo liviano...  ", false);
    EXPECT_EQ(splash.windowTitle().toStdString(), "KEMA GESTION - Aplicando estilo liviano...");
    EXPECT_EQ(version->text().toStdString(), "Aplicando estilo liviano...");
    // isHidden() is used and not isVisible() because the splash is never shown, so its child could
    // not be visible. It tells that the label's own hidden state, set above, was lifted.
    EXPECT_FALSE(version->isHidden());
    EXPECT_EQ(botonera->text().toStdString(), "Aplicando estilo liviano...");

    // A text of blanks trims to nothing and is shown as "...", so the label is not left empty.
    MensajeEstado("   ", true);
    EXPECT_EQ(version->text().toStdString(), "...");
}
