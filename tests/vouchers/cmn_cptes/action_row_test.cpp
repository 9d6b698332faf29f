// The voucher action row read back from V_MV_CPTEACCIONES on both back ends:
// the kind of action, the complement, the station's clock, who and what wrote
// it, the cuts, apostrophes kept, a statement only built, a complement that is
// no number and a row the database refuses.
#include <QDateTime>

#include <string>

#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "voucher_class_fixture.h"

namespace {

namespace ui = platform::ui;
using clasecptestest::ConClaseEnBackEnd;

// Calls ActualizaBuchon with one set of arguments and reads the row it leaves in
// V_MV_CPTEACCIONES, or the statement it hands back. Llamada holds the arguments of an ordinary
// new invoice, so a test changes just the fields it is about; Actualiza runs the call and De reads
// one column of the result. The table is emptied before each test, because De names no row and
// relies on there being one. The launch parameter is a global the call reads, so it is saved, set
// and restored around each test.
class FilaDeAcciones : public ConClaseEnBackEnd {
protected:
    // The base comes first, since the DELETE needs the database it prepares. The fixed parameter
    // keeps the Proceso column predictable in tests that do not set their own.
    void SetUp() override {
        ConClaseEnBackEnd::SetUp();
        parametro_ = session::gParametroAdicional;
        session::gParametroAdicional = "FACTURACION";
        Ejecuta("DELETE FROM V_MV_CPTEACCIONES");
    }
    // The parameter is a process-wide global; left changed, it would reach the tests that run
    // afterwards.
    void TearDown() override {
        session::gParametroAdicional = parametro_;
        ConClaseEnBackEnd::TearDown();
    }

    struct Llamada {
        std::string tc = "FC";
        std::string nro = "000100004512A";
        std::string complemento = "0";
        bool nuevo = true;
        bool modificacion = false;
        bool soloArmar = false;
        std::string cuenta = "1001";
        std::string lote = "";
    };
    // The call; the statement argument as it was left.
    std::string Actualiza(Llamada l, std::string sentencia = "<sin tocar>") {
        // The statement is a by-value copy that the call may overwrite, and returning it lets a
        // test compare it with the "<sin tocar>" marker: the marker coming back means the call did
        // not write to it.
        double asiento = 4512;
        cls_.ActualizaBuchon(l.tc, l.nro, l.complemento, l.nuevo, l.modificacion, l.soloArmar, sentencia, asiento,
                             l.cuenta, l.lote);
        return sentencia;
    }
    std::string De(const std::string& columna) { return Col("V_MV_CPTEACCIONES", columna); }

    vouchers::ClsCmnCptes cls_;

private:
    std::string parametro_;
};

// Both flags set give "A", so nuevo is decided before modificacion; with neither set the action is
// "B". The marker must also come back, as a call that runs its insert leaves the statement
// argument alone.
TEST_P(FilaDeAcciones, KindOfActionNewWinsOverChangeAndNeitherIsADeletion) {
    struct Caso {
        bool nuevo, modificacion;
        const char* tipo;
    };
    for (const Caso c : {Caso{true, false, "A"}, Caso{true, true, "A"}, Caso{false, true, "M"}, Caso{false, false, "B"}}) {
        // Emptied for each case, or De would have several rows to choose from.
        Ejecuta("DELETE FROM V_MV_CPTEACCIONES");
        Llamada l;
        l.nuevo = c.nuevo;
        l.modificacion = c.modificacion;
        EXPECT_EQ(Actualiza(l), "<sin tocar>");
        EXPECT_EQ(De("Tipo_accion"), c.tipo) << c.nuevo << c.modificacion;
    }
}

// The type is trimmed and padded to four characters with its case kept, " fc" becoming "fc  "; an
// empty complement is stored as 0, and the lot process loses its outer blanks. Proceso joins the
// program name and the launch parameter with one space.
TEST_P(FilaDeAcciones, RowNamesTheVoucherTheUserTheStationAndTheProgram) {
    session::gParametroAdicional = "FACTURACION MOSTRADOR";
    database::gUsuarioSistema() = "VENDEDOR";
    // Taken just before and just after the call, so the stored minute can be checked without
    // freezing the clock.
    const QDateTime antes = QDateTime::currentDateTime();
    Llamada l;
    l.tc = " fc";
    l.complemento = "";
    l.lote = "  LOTE-7  ";
    Actualiza(l);
    const QDateTime despues = QDateTime::currentDateTime();
    EXPECT_EQ(Contar("V_MV_CPTEACCIONES"), 1);
    EXPECT_EQ(De("TC"), "fc  ");
    EXPECT_EQ(De("IdComprobante"), "000100004512A");
    EXPECT_EQ(De("IdComplemento"), "0");
    EXPECT_EQ(De("Usuario"), "VENDEDOR");
    EXPECT_EQ(De("PC"), platform::suite::gInfoSistema().NombreEquipo());
    EXPECT_EQ(De("SYSTEMUSER"), "quendaril");
    EXPECT_EQ(De("Proceso"), "quendaril FACTURACION MOSTRADOR");
    EXPECT_EQ(De("ProcesoLote"), "LOTE-7");
    EXPECT_EQ(De("Cuenta"), "1001");
    // The station's clock to the minute.
    const std::string guardado = Col("V_MV_CPTEACCIONES", "strftime('%Y-%m-%dT%H:%M:%S', FECHAHORA)");
    // In the yyyy-mm-ddThh:mm:ss text the seconds start at position 17, and they must be zero
    // because the time is stored to the minute.
    EXPECT_EQ(guardado.substr(17), "00");
    const std::string minAntes = antes.toString("yyyy-MM-ddTHH:mm").toStdString();
    const std::string minDespues = despues.toString("yyyy-MM-ddTHH:mm").toStdString();
    // Either minute is accepted: a call that starts at 10:59:59 and ends at 11:00:00 may have read
    // the clock on either side of the change.
    EXPECT_TRUE(guardado.substr(0, 16) == minAntes || guardado.substr(0, 16) == minDespues) << guardado;
}

TEST_P(FilaDeAcciones, OnlyBuildingHandsTheWholeInsertBackAndTouchesNothing) {
    Llamada l;
    l.soloArmar = true;
    l.complemento = "2";
    l.modificacion = true;
    l.nuevo = false;
    const std::string s = Actualiza(l);
    EXPECT_EQ(Contar("V_MV_CPTEACCIONES"), 0);
    // rfind with position 0 tests for a prefix. The expected text stops at the quote that opens
    // FECHAHORA, the first value that changes from run to run. The complement goes in as a bare 2,
    // while the type is quoted and padded.
    EXPECT_EQ(s.rfind(" INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,"
                      "PC,SYSTEMUSER,Proceso,ProcesoLote,Cuenta) VALUES ('FC  ','000100004512A',2,'M','",
                      0),
              0u)
        << s;
    EXPECT_EQ(s.back(), ')');
    // Building must leave nothing in the session's shared list of field and value pairs, where it
    // could slip into the next statement built from it.
    EXPECT_TRUE(session::gParesCampoValor().empty());
    // The caller runs it with its own statements.
    Ejecuta(s);
    // Running the returned text gives the row a direct call would have written, so the statement
    // is complete as handed over.
    EXPECT_EQ(De("IdComplemento"), "2");
    EXPECT_EQ(De("Tipo_accion"), "M");
}

TEST_P(FilaDeAcciones, ProcessAccountAndLotProcessAreCutNeverFilled) {
    session::gParametroAdicional = std::string(300, 'P');
    Llamada l;
    l.cuenta = " 1.1.3.01.0004-CUENTA-LARGA";
    l.lote = "LOTE-2024-IMPORTACION-CHINA-0001";
    Actualiza(l);
    // The cut applies to the joined text: the ten characters of "quendaril " plus 245 of the 300 P
    // make 255.
    EXPECT_EQ(De("Proceso"), "quendaril " + std::string(245, 'P'));
    // Trimmed first and cut to 15 afterwards. Cutting first would count the leading blank and lose
    // the final C.
    EXPECT_EQ(De("Cuenta"), "1.1.3.01.0004-C");
    // The first 25 characters of the lot process.
    EXPECT_EQ(De("ProcesoLote"), "LOTE-2024-IMPORTACION-CHI");
    // Short values stay short.
    Ejecuta("DELETE FROM V_MV_CPTEACCIONES");
    session::gParametroAdicional.clear();
    l.cuenta = "12";
    l.lote = "";
    Actualiza(l);
    EXPECT_EQ(De("Proceso"), "quendaril ");
    // The length is taken by the database: ten characters, the separating blank included, show
    // that an empty parameter adds no filling.
    EXPECT_EQ(De("length(Proceso)"), "10");
    EXPECT_EQ(De("Cuenta"), "12");
    EXPECT_EQ(De("ProcesoLote"), "");
}

// The parameter closes its quote and carries a DELETE, so the row inserted beforehand is the
// witness: a count of 2 means that the text was stored and not run. The later reads filter on TC
// to pick the new row.
TEST_P(FilaDeAcciones, ApostrophesAndAHostileLaunchParameterAreStoredAsTheyAre) {
    Ejecuta("INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, Tipo_accion) VALUES ('RM', '000100000305X', 'A')");
    const std::string hostil = "x', 'y'); DELETE FROM V_MV_CPTEACCIONES; --";
    session::gParametroAdicional = hostil;
    Llamada l;
    l.cuenta = "O'BRIEN";
    l.nro = "0001'0004512";
    Actualiza(l);
    EXPECT_EQ(Contar("V_MV_CPTEACCIONES"), 2);
    EXPECT_EQ(Col("V_MV_CPTEACCIONES", "Proceso", "TC = 'FC'"), "quendaril " + hostil);
    EXPECT_EQ(Col("V_MV_CPTEACCIONES", "Cuenta", "TC = 'FC'"), "O'BRIEN");
    EXPECT_EQ(Col("V_MV_CPTEACCIONES", "IdComprobante", "TC = 'FC'"), "0001'0004512");
}

// Letters, an expression, a decimal and a number too large for 32 bits all show error 13. Each is
// tried twice: building must leave the statement argument as it was, and running must leave no
// row.
TEST_P(FilaDeAcciones, ComplementThatIsNoWholeNumberIsToldAndBuildsNothing) {
    for (const char* complemento : {"1a", "0 OR 1=1", "1.5", "99999999999"}) {
        // The answer is set before the call, because the box comes up while the call is running.
        op_.AnswerMsgBox(ui::vbAbort).TextContains("(13)").Title(" - ActualizaBuchon Aviso al operador!!! - 5 ");
        Llamada l;
        l.complemento = complemento;
        l.soloArmar = true;
        EXPECT_EQ(Actualiza(l), "<sin tocar>") << complemento;
        l.soloArmar = false;
        op_.AnswerMsgBox(ui::vbAbort).TextContains("(13)");
        Actualiza(l);
        EXPECT_EQ(Contar("V_MV_CPTEACCIONES"), 0) << complemento;
    }
    Llamada l;
    // Blanks around the number and a minus sign are accepted; the rule is a whole number, not a
    // positive one.
    l.complemento = " -3 ";
    Actualiza(l);
    EXPECT_EQ(De("IdComplemento"), "-3");
}

// The trigger makes the insert fail inside the database. The failure ends in a box answered with
// Abort, and the caller gets neither an exception nor a row.
TEST_P(FilaDeAcciones, RowTheDatabaseRefusesShowsTheDataLayersBoxAndRaisesNothing) {
    Ejecuta("CREATE TRIGGER rechaza_accion BEFORE INSERT ON V_MV_CPTEACCIONES "
            "BEGIN SELECT RAISE(ABORT, 'acciones cerradas'); END");
    op_.AnswerMsgBox(ui::vbAbort).TextContains("acciones cerradas");
    EXPECT_NO_THROW(Actualiza(Llamada{}));
    EXPECT_EQ(Contar("V_MV_CPTEACCIONES"), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FilaDeAcciones, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace
