// The item window's field checks on the demo database, the window shown
// offscreen and the operator scripted, in the C and es_AR locales: code,
// accounts, family, supplier's code, rubro, discounts, units and
// coefficients, the components and tasks grids with their costs, bar codes,
// the whole-record check, and the new code's description from a local web
// service.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/quickcreate/frm_art_alta.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "support/local_http_server.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;
using platform::text::Trim;
using platform::ui::vbOK;

// The code as the database keeps it: blanks on the left up to 25 characters, here 22 blanks and
// three digits. The SQL below and the window's CodigoActual use this width, while the tests type
// the short "101".
const char* const k101 = "                      101";
const char* const kAviso = "Aviso al operador...";

// Fixture for one window at a time, held in w_. A test opens it, scripts in op_ the boxes it
// expects, then calls Valida, which runs the window's check at once; HayError and the fields tell
// the outcome. The script has to come before the check, because the box comes up inside that call.
class ChequeoCampos : public itemstest::VentanaArticulosEnLocale<> {
protected:
    // The base set-up goes first, then the settings are written, still before a test opens its
    // window. The costs expected below carry two decimals, as in 6300.00 under the C locale.
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        Configura("CantidadDecimalesArticulos", "2");
        Configura("CantidadDecimales", "2");
    }
    // The window is destroyed before the base takes down what it stands on. The bar-code flag is a
    // global that one test turns on, so it goes back to false here; otherwise a test that stopped
    // halfway would leave it on for the next one.
    void TearDown() override {
        w_.reset();
        session::gValidaCodigoBarra = false;
        VentanaArticulosEnLocale::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }

public:
    // Public because the table's lambdas hold a plain ChequeoCampos&, through which a protected
    // member of the base could not be called from the test's own class.
    void Sql(const std::string& sql) { Ejecuta(sql); }
    // Opens the window and checks the code field, which loads the article when the code exists.
    // The reference stays good only until w_ is reset; a caller that resets w_ must open again.
    FrmMA_Articulos& AbreCon(const std::string& codigo) {
        auto& w = Abre();
        Valida("IdArticulo", codigo);
        return w;
    }
    // The field bound to the column receives the text and is checked.
    void Valida(const std::string& columna, const std::string& texto) {
        QWidget* c = w_->Campo(columna);
        // ASSERT_NE returns from Valida alone, not from the test that called it, so after an
        // unknown column the test goes on with its next line and the column's name is in the
        // failure.
        ASSERT_NE(c, nullptr) << columna;
        items::PonTextoControl(c, texto);
        // The check is called directly, with no focus change needed, so a test decides exactly
        // when it runs and how often.
        w_->CampoValida(c);
    }
    // A refusal's box, scripted.
    void Espera(const std::string& mensaje) { op_.AnswerMsgBox(vbOK).Text(mensaje).Title(kAviso); }
    // Reads the saved row over the fixture's own connection, so the answer is what the database
    // holds and not what the window shows unsaved. A NULL comes back as "<null>" to keep it apart
    // from an empty text. The code must be given padded, as k101 is.
    std::string Guardada(const std::string& columna, const char* codigo = k101) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '" + codigo + "'", directa_);
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }
};

// ---- One table of field cases ----

struct CasoCampo {
    // Goes into SCOPED_TRACE, so a failure inside the shared loop says which case it belongs to.
    const char* nombre;
    const char* columna;
    const char* texto;
    const char* mensaje;  // "" when no box is expected
    // The expected HayError once the check has run. It is compared in the cases without a box too,
    // so a silent refusal shows up.
    bool error;
    // Runs once article 101 is loaded and before the field is checked, to arrange the database or
    // other controls. Left empty, it is skipped.
    std::function<void(ChequeoCampos&, FrmMA_Articulos&)> antes = {};
    // Runs after the check while the window is still open, for what the check should have left in
    // the fields.
    std::function<void(ChequeoCampos&, FrmMA_Articulos&)> despues = {};
};

// Takes the cases through one loop: load 101, prepare, script the box, check one field, compare.
// The builders below return lambdas that fit `antes` or `despues`, so a row of the table reads as
// data.
TEST_P(ChequeoCampos, TablaDeCampos) {
    const std::string otroProveedor = "El Codigo Ingresado no Corresponde a un Proveedor ";
    const std::string inexistente = "El Codigo Ingresado es inexistente!!!";
    // A number its column cannot store is refused naming the field, before the branch.
    const std::string numerico = "Recargo 1: \"5x\" no es un número.";
    const std::string coeficiente = "Debe ingresar un valor numérico!!!";
    // Builds a `despues` that compares the field with the text it should end up with, such as
    // "P-FDL" typed and "2001" left. The pointers are copied into the lambda, so pass literals or
    // texts that outlive the loop.
    auto texto = [](const char* columna, const char* esperado) {
        return [=](ChequeoCampos& t, FrmMA_Articulos&) { EXPECT_EQ(t.T(columna), esperado) << columna; };
    };
    // Expects the three coefficients in the order of their indexes: 0 purchase, 1 stock, 2
    // transport.
    auto coef = [](const char* a, const char* b, const char* c) {
        return [=](ChequeoCampos&, FrmMA_Articulos& w) {
            EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), a);
            EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[1]->text().toStdString(), b);
            EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[2]->text().toStdString(), c);
        };
    };
    // Fills the four units and three coefficients without checking them, so the only check that
    // runs is the one the case names. The unit under test may be given as "", since Valida
    // overwrites it with the case's own text.
    auto unidades = [](const char* base, const char* cpra, const char* stk, const char* tte, const char* c0,
                       const char* c1, const char* c2) {
        return [=](ChequeoCampos&, FrmMA_Articulos& w) {
            items::PonTextoControl(w.Campo("IdUnidad"), base);
            items::PonTextoControl(w.Campo("UD_CPRA"), cpra);
            items::PonTextoControl(w.Campo("UD_STOCK"), stk);
            items::PonTextoControl(w.Campo("UD_TTE"), tte);
            InteriorBase::TxtCoeficiente(w)[0]->setText(c0);
            InteriorBase::TxtCoeficiente(w)[1]->setText(c1);
            InteriorBase::TxtCoeficiente(w)[2]->setText(c2);
        };
    };
    auto pesable = [](bool marcado) {
        return [=](ChequeoCampos&, FrmMA_Articulos& w) { EXPECT_EQ(w.Check("Pesable")->isChecked(), marcado); };
    };
    // Sets the flag of rubro 4, whose code is stored four wide, with a null pointer meaning SQL
    // NULL. Article 101 exists, so EsNuevo is forced to true to reach the new-article branch, and
    // the box is unticked first so that a tick afterwards can only come from the check.
    auto rubro = [](const char* valor) {
        return [=](ChequeoCampos& t, FrmMA_Articulos& w) {
            t.Sql(std::string("UPDATE V_TA_RUBROS SET pesable = ") + (valor ? std::string("'") + valor + "'" : "NULL") +
                      " WHERE IDRUBRO = '   4'");
            InteriorBase::EsNuevo(w) = true;
            w.Check("Pesable")->setChecked(false);
        };
    };
    // Gives supplier 2001 and code X-77 to the first `cuantos` of two other articles. The count
    // must lie between 0 and 2, the size of the array.
    auto otrosConCodigo = [](int cuantos) {
        return [=](ChequeoCampos& t, FrmMA_Articulos&) {
            const char* otros[] = {"                      102", "                      103"};
            for (int i = 0; i < cuantos; ++i)
                t.Sql(std::string("UPDATE Quendaril SET CuentaProveedor = '2001', CodigoArtProveedor = 'X-77' "
                                      "WHERE IDARTICULO = '") + otros[i] + "'");
        };
    };

    // The order of the rows matters: nothing in the loop undoes what `antes` writes to the
    // database, so the X-77 case with no other holder must come before those that give the code to
    // 102 and 103. The messages are pointers into the strings declared above, which live as long
    // as the table.
    const std::vector<CasoCampo> casos = {
        // Accounts: the optional code gives the main one; PR and CL (any case) are suppliers.
        {"proveedor opcional", "CuentaProveedor", "P-FDL", "", false, {}, texto("CuentaProveedor", "2001")},
        {"proveedor cliente", "CuentaProveedor", "402", "", false, {}, texto("CuentaProveedor", "1.1.4.02")},
        {"proveedor cl minusculas", "CuentaProveedor", "403", "", false,
         [](ChequeoCampos& t, FrmMA_Articulos&) {
             t.Sql("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TipoVista) VALUES "
                       "('1.1.4.03', '403', 'CLIENTES VARIOS', 'cl')");
         },
         texto("CuentaProveedor", "1.1.4.03")},
        {"proveedor banco", "CuentaProveedor", "201", otroProveedor.c_str(), true, {},
         texto("CuentaProveedor", "1.1.2.01")},
        {"proveedor inexistente", "CuentaProveedor", "9999", inexistente.c_str(), true},
        {"proveedor vacio", "CuentaProveedor", "", "", false},
        {"contable banco", "CuentaContable", "201", "", false, {}, texto("CuentaContable", "1.1.2.01")},
        {"contable titulo", "CuentaContableC", "2.1.1.00", "El Codigo Ingresado no es imputable", true},
        {"contable inexistente", "CuentaContableC", "7.7.7", inexistente.c_str(), true},
        {"contable vacia", "CuentaContable", "", "", false},
        // Discounts and surcharges.
        {"descuento numero", "Dto2", "5", "", false},
        {"recargo letras", "Rec1", "5x", numerico.c_str(), true, {}, texto("Rec1", "5x")},
        {"descuento vacio", "Dto3", "", "", false},
        // Supplier's code: refused when any other article holds it for the supplier.
        {"codigo proveedor sin otros", "CodigoArtProveedor", "X-77", "", false, otrosConCodigo(0),
         texto("CodigoArtProveedor", "X-77")},
        {"codigo proveedor un otro", "CodigoArtProveedor", "X-77",
         "El Codigo Ingresado para ese proveedor ya existe!!!", true, otrosConCodigo(1),
         texto("CodigoArtProveedor", "")},
        {"codigo proveedor dos otros", "CodigoArtProveedor", "X-77",
         "El Codigo Ingresado para ese proveedor ya existe!!!", true, otrosConCodigo(2)},
        {"codigo proveedor propio", "CodigoArtProveedor", "P2001-101", "", false},
        {"codigo proveedor apostrofo", "CodigoArtProveedor", "O'X", "", false},
        // Rubro of a new article: its weighed flag.
        {"rubro SI", "IdRubro", "4", "", false, rubro("SI"), pesable(true)},
        {"rubro S", "IdRubro", "4", "", false, rubro("s"), pesable(true)},
        {"rubro -1", "IdRubro", "4", "", false, rubro("-1"), pesable(true)},
        {"rubro VERDADERO", "IdRubro", "4", "", false, rubro("VERDADERO"), pesable(true)},
        {"rubro NO", "IdRubro", "4", "", false, rubro("NO"), pesable(false)},
        {"rubro nulo", "IdRubro", "4", "", false, rubro(nullptr), pesable(false)},
        {"rubro de articulo existente", "IdRubro", "6", "", false, {}, pesable(false)},
        {"rubro inexistente", "IdRubro", "99", "", false,
         [](ChequeoCampos&, FrmMA_Articulos& w) {
             // The box starts ticked, the opposite of the other rubro cases, so the expected tick
             // proves that an unknown rubro leaves the flag alone instead of clearing it.
             InteriorBase::EsNuevo(w) = true;
             w.Check("Pesable")->setChecked(true);
         },
         pesable(true)},
        // New purchase list's supplier.
        {"nueva lista opcional", "NLCCuentaProveedor", "P-MSR", "", false, {}, texto("NLCCuentaProveedor", "2002")},
        {"nueva lista cliente", "NLCCuentaProveedor", "402", "", false},
        {"nueva lista banco", "NLCCuentaProveedor", "201", otroProveedor.c_str(), true, {},
         texto("NLCCuentaProveedor", "1.1.2.01")},
        {"nueva lista inexistente", "NLCCuentaProveedor", "9999", inexistente.c_str(), true},
        // Description, unit, policy.
        {"descripcion vacia", "Descripcion", "  ", " Debe informar la Descripción! ", true},
        {"unidad vacia", "IdUnidad", "", "Debe Informar la Unidad!!!", true},
        {"unidad sin tabla", "IdUnidad", "XYZ", "Codigo Inexistente, Tabla V_ta_unidad", true},
        {"politica inexistente", "PoliticaPrecios", "ZZ", "La Politica informada no existe", true},
        {"politica vacia", "PoliticaPrecios", "", "", false},
        // Units: the six copy steps; a unit the unit table does not hold is refused.
        {"compra sin tabla", "UD_CPRA", "CAJ", "Codigo Inexistente, Tabla V_ta_unidad", true},
        {"stock igual a compra", "UD_STOCK", "cj", "", false, unidades("UN", "CJ", "", "", "12", "5", "7"),
         coef("12", "12", "7")},
        {"tte igual a stock", "UD_TTE", "CJ", "", false, unidades("UN", "CJ", "CJ", "", "12", "5", "7"),
         coef("12", "12", "12")},
        {"todas la base", "UD_CPRA", "UN", "", false, unidades("UN", "", "un", " UN", "3", "x", ""),
         coef("1", "1", "1")},
        {"compra y base vacias", "UD_CPRA", "", "", false, unidades("", "", "PQ", "BL", "", "4", "9"),
         coef("1", "4", "9")},
        {"ninguna igual", "UD_TTE", "BL", "", false, unidades("UN", "CJ", "PQ", "", "12.50", "6", "0.00"),
         coef("12.50", "6", "0.00")},
    };

    // In the units rows, purchase CJ at 12 with stock "cj" at 5 gives stock 12, while transport
    // keeps its 7 because its unit is empty. With base UN and the units UN, "un" and " UN", the
    // three coefficients become 1, so letter case and outer blanks do not count.
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new window per case, so a field changed or an error raised by one case cannot reach
        // the next.
        auto& w = AbreCon("101");
        // If 101 did not load cleanly the error flag would say nothing about the field; this
        // ASSERT ends the whole test, so the cases that follow are not run.
        ASSERT_FALSE(InteriorBase::HayError(w));
        if (c.antes) c.antes(*this, w);
        // The box is queued only when the text is not empty, and before the check that raises it.
        if (*c.mensaje) Espera(c.mensaje);
        Valida(c.columna, c.texto);
        EXPECT_EQ(InteriorBase::HayError(w), c.error);
        if (c.despues) c.despues(*this, w);
        // A scripted box that never came up would still be in the queue, so this catches a refusal
        // that set the flag without telling the operator.
        EXPECT_TRUE(op_.Leftover().empty());
        w_.reset();
    }
}

// Coefficients are reached by index and not by column name, hence a local helper in place of
// Valida. The units are chosen so that both copy rules show: purchase equals the base, and
// transport equals stock.
TEST_P(ChequeoCampos, CoeficientesSoloNumeros) {
    auto& w = AbreCon("101");
    auto valida = [&](int i, const std::string& texto) {
        InteriorBase::TxtCoeficiente(w)[static_cast<size_t>(i)]->setText(QString::fromStdString(texto));
        w.CampoValida(InteriorBase::TxtCoeficiente(w)[static_cast<size_t>(i)]);
    };
    items::PonTextoControl(w.Campo("IdUnidad"), "UN");
    items::PonTextoControl(w.Campo("UD_CPRA"), "UN");
    items::PonTextoControl(w.Campo("UD_STOCK"), "CJ");
    items::PonTextoControl(w.Campo("UD_TTE"), "CJ");
    // Stock and transport share the unit CJ but start at 6 and 2. The difference makes it visible
    // whether the copy step ran.
    InteriorBase::TxtCoeficiente(w)[1]->setText("6");
    InteriorBase::TxtCoeficiente(w)[2]->setText("2");
    // Letters: refused, nothing else changes.
    op_.AnswerMsgBox(vbOK).Text("Coef. Stock: Debe ingresar un valor numérico!!!").Title(kAviso);
    valida(1, "doce");
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Still 2, so a refused stock coefficient is not copied on to the transport one.
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[2]->text().toStdString(), "2");
    // Emptying the purchase coefficient: "1" back (purchase unit is the base).
    valida(0, "");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "1");
    // The stock coefficient passes, and the transport unit (equal) follows it.
    valida(1, "12" + S() + "5");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[2]->text().toStdString(), "12" + S() + "5");
    // Bar-code coefficients: the same test, nothing else changes.
    op_.AnswerMsgBox(vbOK).Text("Coef. EAN4: Debe ingresar un valor numérico!!!").Title(kAviso);
    // Index 0 of this array is the one the message calls EAN4.
    InteriorBase::txtCoefEAN(w)[0]->setText("x");
    w.CampoValida(InteriorBase::txtCoefEAN(w)[0]);
    EXPECT_TRUE(InteriorBase::HayError(w));
    InteriorBase::txtCoefEAN(w)[0]->setText("24");
    w.CampoValida(InteriorBase::txtCoefEAN(w)[0]);
    EXPECT_FALSE(InteriorBase::HayError(w));
    // The purchase coefficient keeps the 1 it had, so checking a bar-code coefficient does not
    // touch the unit ones.
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[0]->text().toStdString(), "1");
}

// ---- Article code ----

TEST_P(ChequeoCampos, CodigoDelArticulo) {
    // One window goes through the kinds of code in turn, so the flags compared after a step also
    // show that the previous step's outcome was replaced: the refused variant leaves an error, and
    // the next good code clears it.
    auto& w = Abre();
    // Blanks while editing: nothing at all.
    Valida("IdArticulo", "   ");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::EsNuevo(w));
    // Blanks while saving: refused.
    InteriorBase::Grabando(w) = true;
    Espera(" Debe informar el Codigo!");
    Valida("IdArticulo", " ");
    EXPECT_TRUE(InteriorBase::HayError(w));
    InteriorBase::Grabando(w) = false;
    // Four parts: a variant code.
    Espera(" CODIGO A 1|B|C|D NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL A1");
    // The box repeats the code as typed, "A 1|B|C|D", but names the main code as "A1", without its
    // inner blank.
    Valida("IdArticulo", "A 1|B|C|D");
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Two parts: an ordinary code, unknown, so a new article.
    Valida("IdArticulo", "A|B");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    // A bar code finds its article, whose code the field shows.
    Valida("IdArticulo", "7792001001010");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::EsNuevo(w));
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("Descripcion"), "DESTORNILLADOR PHILLIPS 6X100 AISLADO");
    // The typed text was the bar code; the current code is the article's own, in its padded form.
    EXPECT_EQ(InteriorBase::CodigoActual(w), k101);
}

TEST_P(ChequeoCampos, CodigoNuevoRellenadoYUsadoAlGrabar) {
    Configura("ART_RellenarCodigo", "SI");
    Configura("ART_AnchoCodigo", "6");
    // With filling on and a width of 6, the typed "4567" gets two zeros in front and becomes
    // "004567". The settings are written before the window opens.
    auto& w = Abre();
    w.ChkLimpiar->setChecked(true);
    op_.AnswerMsgBox(vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
    Valida("IdArticulo", "4567");
    EXPECT_EQ(T("IdArticulo"), "004567");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_EQ(T("Descripcion"), "");
    // A new article whose code another has taken meanwhile: refused at save.
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + std::string(19, ' ') +
            "004567', 'OTRO', 'UN')");
    // Checking now as a save: the code belonged to nobody when it was typed, but the row just
    // inserted, 19 blanks and six digits, has taken it.
    InteriorBase::Grabando(w) = true;
    Espera(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
    // The code field is checked again with the text it already has, as a save would do. Going
    // through Valida would write the text anew.
    w.CampoValida(w.txtFields[0]);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_TRUE(InteriorBase::CodigoDuplicado(w));
    // Still a new article: the row found under the same code is not loaded over what the operator
    // entered.
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
}

TEST_P(ChequeoCampos, AltaRapidaDeCodigosLargos) {
    // No "WSArticulos" row: the text read is one blank, which counts.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'WSArticulos'");
    // The row was deleted with plain SQL and not through Configura, so the settings are restarted
    // before the window opens.
    session::ReiniciaConfiguracion();
    auto& w = Abre();
    // Twelve characters: no dialog, also when one takes two bytes.
    Valida("IdArticulo", "779000000001");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    // Twelve characters but thirteen bytes, since the two escapes make one letter. A length
    // counted in bytes would reach thirteen and open the dialog, which is not scripted here. The O
    // after \x91 is no hexadecimal digit, so the escape ends where it should.
    Valida("IdArticulo", "CA\xC3\x91O-12-3456");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    // Thirteen: the quick-creation window with the code as its bar code; the
    // article it saves is then looked up and loaded.
    std::string recibido;
    // Scripted before the code is typed, because the dialog runs inside the check. The handler
    // plays the operator: it reads the code handed over, fills the description, saves, and returns
    // the result that the click left in the dialog.
    op_.OnModal("FrmArtAlta", [&](QDialog& d) {
        // The cast is to a reference, so a dialog of another class throws instead of giving a null
        // pointer.
        auto& alta = dynamic_cast<items::quickcreate::FrmArtAlta&>(d);
        recibido = alta.txtCodigo->text().toStdString();
        EXPECT_FALSE(alta.DesdeConsulta);
        alta.PonCampo("Descripcion", "YERBA RAPIDA 1KG");
        alta.CmdAlta_Click();
        return d.result();
    });
    Valida("IdArticulo", "7790000000019");
    EXPECT_EQ(recibido, "7790000000019");
    EXPECT_FALSE(InteriorBase::EsNuevo(w));
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("Descripcion"), "YERBA RAPIDA 1KG");
    // Trimmed because the field may hold the bar code padded with blanks.
    EXPECT_EQ(Trim(T("CodigoBarra")), "7790000000019");
    // Cancelled: the new article stays.
    op_.OnModal("FrmArtAlta", [](QDialog& d) {
        dynamic_cast<items::quickcreate::FrmArtAlta&>(d).cmdCancelar_Click();
        return d.result();
    });
    // A different thirteen-character code, as the previous one now belongs to an article and would
    // load it without a dialog.
    Valida("IdArticulo", "7790000000026");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
}

TEST_P(ChequeoCampos, DescripcionDelServicioWeb) {
    testsupport::ServidorLocal servidor;
    Configura("ArticulosPermitealtaAutomatica", "SI");
    Configura("WSArticulos", servidor.Base() + "/ws/");
    auto& w = Abre();
    // The answer is queued before the code is typed, as the request goes out during the check.
    servidor.Responde(200, R"({"descripcion":"YERBA CON PALO 500G"})");
    Valida("IdArticulo", "NUEVO 1/2");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_EQ(T("Descripcion"), "YERBA CON PALO 500G");
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(servidor.pedidos.size(), 1u);
    // The blank is sent as %20 and the slash as %2F, so a code holding a slash stays a single
    // segment of the path.
    EXPECT_EQ(servidor.pedidos[0].ruta, "/ws/NUEVO%201%2F2");
    // An answer that is not a success gives no description.
    servidor.Responde(500, R"({"descripcion":"ERROR"})");
    Valida("IdArticulo", "NUEVO 3/4");
    // The description from the first answer has to go too: a failed request must not leave one
    // article's text on another.
    EXPECT_EQ(T("Descripcion"), "");
}

TEST_P(ChequeoCampos, ServicioWebCaido) {
    QTcpServer libre;
    // Port 0 lets the system choose a free port. Closing the socket straight away leaves a number
    // nobody is listening on, so the connection is refused at once and the test needs no outside
    // address.
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
    const quint16 puerto = libre.serverPort();
    libre.close();
    Configura("ArticulosPermitealtaAutomatica", "SI");
    Configura("WSArticulos", "http://127.0.0.1:" + std::to_string(puerto) + "/ws/");
    auto& w = Abre();
    // A leftover text in the description, so that finding it empty afterwards proves it was
    // cleared and was not simply empty from the start.
    items::PonTextoControl(w.txtFields[1], "RESTO");
    Valida("IdArticulo", "77900099");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_EQ(T("Descripcion"), "");
}

// ---- Family ----

TEST_P(ChequeoCampos, FamiliaPoneSuPolitica) {
    auto& w = AbreCon("101");
    // Read before the family changes, to compare with the row afterwards: the field changes while
    // the stored policy stays as it was.
    const std::string guardada = Guardada("PoliticaPrecios");
    // A family with a policy: the policy field gets it (not padded); the row
    // in the database waits for the save.
    Valida("IdFamilia", "010201");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("PoliticaPrecios"), "1000");
    EXPECT_EQ(Guardada("PoliticaPrecios"), guardada);
    // Without a policy, or unknown: nothing changes.
    Valida("IdFamilia", "010102");
    EXPECT_EQ(T("PoliticaPrecios"), "1000");
    Valida("IdFamilia", "999999");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(T("PoliticaPrecios"), "1000");
    // Not while saving.
    items::PonTextoControl(w.Campo("PoliticaPrecios"), "");
    InteriorBase::Grabando(w) = true;
    Valida("IdFamilia", "010201");
    EXPECT_EQ(T("PoliticaPrecios"), "");
}

// ---- Components ----

class Insumos : public ChequeoCampos {
protected:
    // Leaves article 101 open with three blank component rows under the heading. The columns are 0
    // code, 1 description, 2 unit, 3 quantity, 4 price class and 5 line cost. The cells are
    // blanked one by one so that nothing from the loaded record remains.
    FrmMA_Articulos& Prepara() {
        auto& w = AbreCon("101");
        InteriorBase::MSFlexGrid2(w)->SetCols(6);
        InteriorBase::MSFlexGrid2(w)->SetRows(4);
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 6; ++c) InteriorBase::MSFlexGrid2(w)->SetTextMatrix(r, c, "");
        return w;
    }
    // The components editor on a row's column, with a text.
    void Celda(int fila, const char* columna, const std::string& texto) {
        auto& w = *w_;
        // One edit box serves the whole grid: the current row says which line it edits, and its
        // DataField property which column. Both must be set before the check. The helper writes no
        // cell itself, so what M reads afterwards was put there by the window.
        InteriorBase::MSFlexGrid2(w)->SetRow(fila);
        InteriorBase::TxtEdit2(w)->setProperty("DataField", columna);
        InteriorBase::TxtEdit2(w)->setText(QString::fromStdString(texto));
        w.CampoValida(InteriorBase::TxtEdit2(w));
    }
    std::string M(int r, int c) const { return InteriorBase::MSFlexGrid2(*w_)->TextMatrix(r, c); }
};

TEST_P(Insumos, CodigoDelInsumo) {
    auto& w = Prepara();
    // By its bar code: the row keeps the component's own code.
    Celda(1, "INSUMO_IdArticulo", "7790387000115");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(M(1, 0), "9");
    EXPECT_EQ(M(1, 1), "YERBA MATE SUAVE 1KG");
    EXPECT_EQ(Trim(M(1, 2)), "UN");
    struct Caso {
        int fila;
        const char* texto;
        const char* mensaje;
    };
    // Row 1 already holds component 9 and row 2 is tried with bad codes. Article 101 cannot
    // contain itself, whether named by its code or by its bar code, and 9 may not appear twice.
    for (const Caso& c : std::vector<Caso>{
             {2, "", " Debe informar el Codigo!"},
             {2, "ZZZ-NADA", "Codigo Inexistente! "},
             {2, "101", "El codigo de Insumo no puede ser el mismo que lo contiene! "},
             {2, "7792001001010", "El codigo de Insumo no puede ser el mismo que lo contiene! "},
             {2, "9", "El insumo ya ha sido informado!"},
         }) {
        Espera(c.mensaje);
        // The column name is given in lower case here and in upper case above, and the same check
        // must answer to both.
        Celda(c.fila, "insumo_idarticulo", c.texto);
        EXPECT_TRUE(InteriorBase::HayError(w)) << c.texto;
        // A refused code never reaches the cell, so row 2 stays free.
        EXPECT_EQ(M(2, 0), "") << c.texto;
    }
    // The same row again is no repeat.
    Celda(1, "INSUMO_IdArticulo", "9");
    EXPECT_FALSE(InteriorBase::HayError(w));
}

TEST_P(Insumos, ClaseUnidadYCostoDeLinea) {
    auto& w = Prepara();
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES "
            "('                        3', 'UN', 'CJ', 12, 0)");
    // The code has to be in the row before the quantity, because a row without one takes nothing.
    // Then 3150 x 2 gives 6300; by the dozen it is 6300 x 12 = 75600, and by the box 6300 / 12 =
    // 525.
    Celda(1, "INSUMO_IdArticulo", "3");
    // Cost (class 0) 3150 a unit; quantity 2.
    Celda(1, "INSUMO_Cantidad", "2");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(M(1, 3), "2");
    EXPECT_EQ(M(1, 5), "6300" + S() + "00");
    // A dozen ("*" 12) and a box ("/" 12).
    Celda(1, "INSUMO_IdUnidad", "DOC");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(M(1, 5), "75600" + S() + "00");
    Celda(1, "INSUMO_IdUnidad", "CJ");
    EXPECT_EQ(M(1, 5), "525" + S() + "00");
    // A unit without an equivalence: refused after the cell was written; the
    // line cost stays.
    Espera("No tiene equivalencia informada");
    Celda(1, "INSUMO_IdUnidad", "KG");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(Trim(M(1, 2)), "KG");
    EXPECT_EQ(M(1, 5), "525" + S() + "00");
    Espera("Codigo de Unidad Inexistente! ");
    Celda(1, "INSUMO_IdUnidad", "QQQ");
    Espera(" Debe informar el Codigo!");
    Celda(1, "INSUMO_IdUnidad", "");
    // Back to a unit that can be costed, so the class tests below start from a good row and the
    // line cost can return to 6300.
    Celda(1, "INSUMO_IdUnidad", "UN");
    // Classes: 8 and 0 pass, 9, -1, abc and empty are refused.
    const std::string clase = "La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8";
    for (const char* t : {"9", "-1", "abc", ""}) {
        Espera(clase);
        Celda(1, "INSUMO_ClasePr", t);
        EXPECT_TRUE(InteriorBase::HayError(w)) << t;
    }
    Celda(1, "INSUMO_ClasePr", "0");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(M(1, 5), "6300" + S() + "00");
    Celda(1, "INSUMO_ClasePr", "8");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(M(1, 4), "8");
    // The quantity: empty and letters refused; a row with no code takes nothing.
    Espera(" Debe informar la Cantidad!");
    Celda(1, "INSUMO_Cantidad", "");
    Espera(" Campo Cantidad: Ingrese un dato numerico!");
    Celda(1, "INSUMO_Cantidad", "dos");
    // Row 2 has no code, so its quantity is dropped without a box and without an error.
    Celda(2, "INSUMO_Cantidad", "5");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(M(2, 3), "");
}

TEST_P(Insumos, Porcentajes) {
    auto& w = Prepara();
    // Ticking the box lays the grid out again.
    InteriorBase::ChkInsumosPorPorcentaje(w)->setChecked(true);
    // The grid is sized again after the tick, since the new layout would otherwise decide how many
    // rows and columns the test finds.
    InteriorBase::MSFlexGrid2(w)->SetCols(6);
    InteriorBase::MSFlexGrid2(w)->SetRows(4);
    Celda(1, "INSUMO_IdArticulo", "9");
    // The first share is written straight into the grid, because with percentages the check itself
    // does not write the cell.
    InteriorBase::MSFlexGrid2(w)->SetTextMatrix(1, 3, "60");
    Celda(2, "INSUMO_IdArticulo", "10");
    struct Caso {
        const char* texto;
        bool grabando;
        const char* mensaje;
    };
    // Added to the 60 of row 1, 50 makes 110 and is refused both while editing and at save. 30
    // makes 90, which passes while editing, as more rows may follow, and is refused only at save.
    // 40 makes exactly 100 and passes both ways.
    for (const Caso& c : std::vector<Caso>{{"50", false, " La Suma de los porcentajes es Mayor a 100 %"},
                                           {"50", true, " La Suma de los porcentajes es Mayor a 100 %"},
                                           {"30", false, ""},
                                           {"30", true, " La Suma de los porcentajes es Menor a 100 %"},
                                           {"40", false, ""},
                                           {"40", true, ""}}) {
        InteriorBase::Grabando(w) = c.grabando;
        if (*c.mensaje) Espera(c.mensaje);
        Celda(2, "INSUMO_Cantidad", c.texto);
        EXPECT_EQ(InteriorBase::HayError(w), *c.mensaje != 0) << c.texto << " " << c.grabando;
        // Percentages neither write the cell nor cost the row.
        EXPECT_EQ(M(2, 3), "");
        EXPECT_EQ(M(2, 5), "");
    }
    InteriorBase::Grabando(w) = false;
}

TEST_P(Insumos, DescripcionesDeInsumosLibres) {
    auto& w = Prepara();
    // Lines with the code "*" are free text, so the code cannot tell them apart and the
    // description is what must not repeat.
    InteriorBase::MSFlexGrid2(w)->SetTextMatrix(1, 0, "*");
    InteriorBase::MSFlexGrid2(w)->SetTextMatrix(1, 1, "CINTA ROJA");
    InteriorBase::MSFlexGrid2(w)->SetTextMatrix(2, 0, "*");
    Espera("El insumo (la descripcion) ya ha sido informado!");
    // Refused although the case differs: "cinta roja" counts as the "CINTA ROJA" of row 1. An
    // empty description passes, and so does row 1's own text checked again.
    Celda(2, "INSUMO_Descripcion", "cinta roja");
    EXPECT_TRUE(InteriorBase::HayError(w));
    Celda(2, "INSUMO_Descripcion", "");
    EXPECT_FALSE(InteriorBase::HayError(w));
    Celda(1, "INSUMO_Descripcion", "CINTA ROJA");
    EXPECT_FALSE(InteriorBase::HayError(w));
}

// ---- Tasks ----

TEST_P(ChequeoCampos, TareasYSuCosto) {
    auto& w = AbreCon("101");
    // The tasks grid has the columns 0 code, 1 description, 2 minutes, 3 seconds and 4 cost. Two
    // blank rows are left under the heading.
    auto* g = InteriorBase::MSFlexGrid4(w);
    g->SetCols(5);
    g->SetRows(3);
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 5; ++c) g->SetTextMatrix(r, c, "");
    // Works like the components' helper with the tasks' own editor: the row and DataField first,
    // then the text, then the check.
    auto celda = [&](int fila, const char* columna, const std::string& texto) {
        g->SetRow(fila);
        InteriorBase::txtEdit3(w)->setProperty("DataField", columna);
        InteriorBase::txtEdit3(w)->setText(QString::fromStdString(texto));
        w.CampoValida(InteriorBase::txtEdit3(w));
    };
    Espera(" Debe informar el Codigo!");
    celda(1, "TAREA_IDArticulo", "");
    Espera("Codigo Inexistente! ");
    celda(1, "TAREA_IDArticulo", "NADA");
    // The task is found from a lower-case code, and the check fills in its description.
    celda(1, "TAREA_IDArticulo", "etiq");
    EXPECT_FALSE(InteriorBase::HayError(w));
    g->SetTextMatrix(1, 0, "etiq");  // the editor's own commit
    EXPECT_EQ(g->TextMatrix(1, 1), "ETIQUETADO");
    EXPECT_EQ(g->TextMatrix(1, 4), "");  // the code alone prices nothing
    // 1'30" at 600 an hour: 15; 0'20": 3.36.
    celda(1, "TAREA_Minutos", "1");
    celda(1, "TAREA_Segundos", "30");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 4), "15" + S() + "00");
    celda(1, "TAREA_Minutos", "0");
    celda(1, "TAREA_Segundos", "20");
    EXPECT_EQ(g->TextMatrix(1, 4), "3" + S() + "36");
    // Seconds: 60 passes, 61 and letters are refused; empty counts 0.
    celda(1, "TAREA_Segundos", "60");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 4), "10" + S() + "02");  // 0.0167 h
    for (const char* t : {"61", "-1", "xx"}) {
        Espera("Debe ingresar un valor entre 0 y 60 !!!");
        celda(1, "TAREA_Segundos", t);
        EXPECT_TRUE(InteriorBase::HayError(w)) << t;
    }
    // The refused texts were not stored, so the last accepted value is still in the cell.
    EXPECT_EQ(g->TextMatrix(1, 3), "60");
    // Minutes have no such limit: 75 with empty seconds is 1.25 h, at 600 an hour 750.
    celda(1, "TAREA_Minutos", "75");
    celda(1, "TAREA_Segundos", "");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 4), "750" + S() + "00");
    Espera("Debe ingresar un valor numérico!!!");
    celda(1, "TAREA_Minutos", "uno");
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_EQ(g->TextMatrix(1, 2), "75");
    // The same task in a second row: accepted and priced; the total has both.
    celda(2, "TAREA_IDArticulo", "ETIQ");
    // The code cell is written by hand because the task check, unlike the components' one, leaves
    // that to the editor. Six minutes are 0.1 h, so 60, and with the 750 of row 1 the total is
    // 810.
    g->SetTextMatrix(2, 0, "ETIQ");
    celda(2, "TAREA_Minutos", "6");
    EXPECT_EQ(g->TextMatrix(2, 4), "60" + S() + "00");
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "810" + S() + "00");
}

// The record load costs every row through the component and task checks.
TEST_P(ChequeoCampos, CargaDeUnKitConSusCostos) {
    // The free-text line counted in the unit of the article "*".
    Ejecuta("UPDATE V_MA_INSUMOS SET IdUnidadInsumo = 'UN' WHERE IdArticulo = 'KIT-CANASTA' AND Renglon = 4");
    // Nothing is typed into the grids here; loading the record alone has to fill and cost them.
    auto& w = AbreCon("KIT-CANASTA");
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    auto* g = InteriorBase::MSFlexGrid2(w);
    std::vector<std::pair<std::string, std::string>> lineas;
    for (int r = 1; r < g->Rows(); ++r) lineas.push_back({Trim(g->TextMatrix(r, 0)), g->TextMatrix(r, 5)});
    // Yerba 4150 x 1, noodles 980 x 2, rice 1420 x 1; the wrapping costs
    // what the article "*" costs, nothing.
    ASSERT_GE(lineas.size(), 4u);
    EXPECT_EQ(lineas[0], std::make_pair(std::string("9"), "4150" + S() + "00"));
    EXPECT_EQ(lineas[1], std::make_pair(std::string("10"), "1960" + S() + "00"));
    EXPECT_EQ(lineas[2], std::make_pair(std::string("11"), "1420" + S() + "00"));
    EXPECT_EQ(lineas[3], std::make_pair(std::string("*"), "0" + S() + "00"));
    // Bagging 1'30" at 3600 an hour is 90; assembling 3' at 4800 is 240.
    auto* t = InteriorBase::MSFlexGrid4(w);
    std::vector<std::string> tareas;
    for (int r = 1; r < t->Rows(); ++r)
        if (!Trim(t->TextMatrix(r, 0)).empty()) tareas.push_back(Trim(t->TextMatrix(r, 0)) + "=" + t->TextMatrix(r, 4));
    EXPECT_EQ(tareas, (std::vector<std::string>{"ARMA=240" + S() + "00", "EMBO=90" + S() + "00"}));
    // Components and tasks go into one total: 4150 + 1960 + 1420 + 0 is 7530, and 240 + 90 of
    // tasks makes 7860.
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "7860" + S() + "00");
}

// ---- Bar codes ----

TEST_P(ChequeoCampos, CodigosDeBarra) {
    auto& w = AbreCon("101");
    // The optional code is emptied and the weighed box unticked, so the DUN field is judged on its
    // own digits and the digit check is not skipped.
    items::PonTextoControl(w.Campo("CodigoBarra1"), "");
    w.Check("Pesable")->setChecked(false);
    // Right check digits of 8, 13 and 14 characters pass.
    for (const char* t : {"96385074", "7790387000115", "17790387000112"}) {
        Valida("CodigoBarraDun", t);
        EXPECT_FALSE(InteriorBase::HayError(w)) << t;
    }
    const std::string invalido = "El Código de barra ingresado no es válido.";
    // A wrong last digit, and 12 digits, with the setting on: refused.
    session::gValidaCodigoBarra = true;
    for (const char* t : {"7790387000116", "779038700011"}) {
        Espera(invalido);
        Valida("CodigoBarraDun", t);
        EXPECT_TRUE(InteriorBase::HayError(w)) << t;
    }
    // Off: asked; No refuses, Yes goes on.
    session::gValidaCodigoBarra = false;
    // Two boxes in the order they appear: the question, answered No, then the advice to correct
    // the code. With Yes only the question comes up.
    op_.AnswerMsgBox(platform::ui::vbNo)
        .Text(invalido + "\r\n¿Desea continuar igualmente?")
        .Title("ATENCIÓN")
        .Style(platform::ui::vbYesNo + platform::ui::vbQuestion);
    Espera("Modifique el código de barra y vuelva a intentarlo.");
    Valida("CodigoBarraDun", "779038700011");
    EXPECT_TRUE(InteriorBase::HayError(w));
    op_.AnswerMsgBox(platform::ui::vbYes).Title("ATENCIÓN");
    Valida("CodigoBarraDun", "779038700011");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // Weighed: anything passes unchecked.
    w.Check("Pesable")->setChecked(true);
    Valida("CodigoBarraDun", "2012345");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // The article's main code repeated in a second field would be refused as a duplicate, but for
    // a weighed article it passes as well.
    Valida("CodigoBarra1", T("CodigoBarra"));
    EXPECT_FALSE(InteriorBase::HayError(w));
    w.Check("Pesable")->setChecked(false);
    // Repeated within the article (letter case ignored).
    items::PonTextoControl(w.Campo("CodigoBarra1"), "");
    // This code has a right check digit, 7 for a weighted sum of 53, so the refusal that follows
    // comes from the repetition and not from the digits.
    items::PonTextoControl(w.Campo("CodigoBarraDun"), "17792001001017");
    Espera("No puede haber dos código de barra iguales.");
    Valida("CodigoBarra1", "17792001001017");
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Another article's code: passes while editing, refused at save with
    // that article's code and description.
    Valida("CodigoBarra1", "7790387000115");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // The same code again, now as a save: only then does belonging to another article make it an
    // error.
    InteriorBase::Grabando(w) = true;
    Espera("El código de barras se repite en el artículo 9 - YERBA MATE SUAVE 1KG");
    Valida("CodigoBarra1", "7790387000115");
    EXPECT_TRUE(InteriorBase::HayError(w));
    // The DUN of another article too; the article's own codes never count.
    Ejecuta("UPDATE Quendaril SET CODIGOBARRADUN = '           17790221000513' WHERE IDARTICULO = '"
            "                       10'");
    Espera("El código de barras se repite en el artículo 10 - FIDEOS TIRABUZON 500G");
    Valida("CodigoBarra1", "17790221000513");
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Still under the save's rules: the article's own bar code is found in the database too, but
    // on its own row, so it is accepted.
    Valida("CodigoBarra", "7792001001010");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // A code holding an apostrophe finds nothing and breaks no statement.
    w.Check("Pesable")->setChecked(true);
    Valida("CodigoBarra1", "77'90");
    EXPECT_FALSE(InteriorBase::HayError(w));
    InteriorBase::Grabando(w) = false;
}

TEST_P(ChequeoCampos, CodigoPrincipalAlPanelDeImagen) {
    auto& w = AbreCon("102");
    // The panel starts empty, so what it shows afterwards comes from checking the main bar code.
    InteriorBase::PanelImagen1(w)->LimpiaImagen();
    w.Check("Pesable")->setChecked(false);
    // No picture service configured: the not-found path.
    Valida("CodigoBarra", "7790387000122");
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text().toStdString(), "7790387000122");
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->LblMensaje->text().toStdString(), "No se encontro la imagen para el Codigo 7790387000122");
    // Emptied: nothing changes.
    Valida("CodigoBarra", "");
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text().toStdString(), "7790387000122");
}

// ---- The whole-record check ----

TEST_P(ChequeoCampos, DatosValidos) {
    auto& w = AbreCon("101");
    // 101's optional bar codes are no EAN: the save would ask about them.
    items::PonTextoControl(w.Campo("CodigoBarra1"), "");
    items::PonTextoControl(w.Campo("CodigoBarra2"), "");
    // The record is checked as a save does it, so the rules that apply only while saving count as
    // well.
    InteriorBase::Grabando(w) = true;
    EXPECT_TRUE(w.DatosValidos());
    EXPECT_FALSE(InteriorBase::HayError(w));

    // The second condition is named with its number and the first with a blank in its place, which
    // explains the extra spaces in the texts. They must match as they are.
    const std::string mayor = " La cantidad condicional 1  debe ser mayor a la anterior";
    const std::string clase1 = " La cantidad condicional 1  debe tener una clase de precios asociada";
    const std::string clase0 = " La cantidad condicional   debe tener una clase de precios asociada";
    // Two pairs of quantity and price class: m and c for the first condition, m1 and c1 for the
    // second.
    struct Caso {
        const char *m, *c, *m1, *c1;
        std::string mensaje;
    };
    // No conditions at all pass. 10 followed by 10 is refused, because the second quantity must be
    // strictly greater. A class of "0" counts as none, in either pair. 5 with class 2 and 10 with
    // class 3 is in order.
    for (const Caso& c : std::vector<Caso>{{"", "", "", "", ""},
                                           {"10", "2", "10", "3", mayor},
                                           {"5", "2", "10", "0", clase1},
                                           {"5", "0", "", "", clase0},
                                           {"5", "2", "10", "3", ""}}) {
        InteriorEstandar::TxtCondicionMayor(w)->setText(c.m);
        InteriorEstandar::TxtCondicionClase(w)->setText(c.c);
        InteriorEstandar::TxtCondicionMayor1(w)->setText(c.m1);
        InteriorEstandar::TxtCondicionClase1(w)->setText(c.c1);
        if (!c.mensaje.empty()) Espera(c.mensaje);
        EXPECT_EQ(w.DatosValidos(), c.mensaje.empty()) << c.m << "/" << c.m1;
        EXPECT_EQ(InteriorBase::HayError(w), !c.mensaje.empty());
    }
    // A field refused and a rule broken: two messages, False.
    items::PonTextoControl(w.Campo("Descripcion"), "");
    InteriorEstandar::TxtCondicionMayor(w)->setText("5");
    InteriorEstandar::TxtCondicionClase(w)->setText("0");
    // Both boxes are expected, in this order: the refused field does not stop the check, which
    // goes on to the conditions before returning false.
    Espera(" Debe informar la Descripción! ");
    Espera(clase0);
    EXPECT_FALSE(w.DatosValidos());
    EXPECT_TRUE(InteriorBase::HayError(w));
    // Percentages of components.
    InteriorEstandar::TxtCondicionMayor(w)->setText("");
    items::PonTextoControl(w.Campo("Descripcion"), "DESTORNILLADOR");
    InteriorBase::ChkInsumosPorPorcentaje(w)->setChecked(true);
    InteriorBase::MSFlexGrid2(w)->SetCols(6);
    InteriorBase::MSFlexGrid2(w)->SetRows(4);
    const char* p[] = {"33.3333", "33.3333", "33.3334"};
    // The three shares add up to exactly 100, so thirds written with four decimals are not refused
    // for rounding.
    for (int r = 1; r < 4; ++r) InteriorBase::MSFlexGrid2(w)->SetTextMatrix(r, 3, p[r - 1]);
    EXPECT_TRUE(w.DatosValidos());
    // Down to two rows, 50 and 49.99. They add up to 99.99, and a hundredth missing is enough for
    // the refusal.
    InteriorBase::MSFlexGrid2(w)->SetRows(3);
    InteriorBase::MSFlexGrid2(w)->SetTextMatrix(1, 3, "50");
    InteriorBase::MSFlexGrid2(w)->SetTextMatrix(2, 3, "49" + S() + "99");
    Espera(" La Suma de los porcentajes de Insumos es Menor a 100 %");
    EXPECT_FALSE(w.DatosValidos());
    InteriorBase::Grabando(w) = false;
}

// TEST_P bodies run only for a suite that is instantiated, once per value. Insumos inherits the
// fixture but not its tests, so it needs a line of its own, and so would a further derived
// fixture.
INSTANTIATE_TEST_SUITE_P(Locales, ChequeoCampos, testing::Values("C", "es_AR.UTF-8"));
INSTANTIATE_TEST_SUITE_P(Locales, Insumos, testing::Values("C", "es_AR.UTF-8"));

}  // namespace
