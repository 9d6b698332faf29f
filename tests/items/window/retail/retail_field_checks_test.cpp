// The retail window's field checks of the code, accounts, stock limits,
// discount dates, supplier code, rubro, bar codes, units, tasks and
// components, headless on the demo database in the C and es_AR locales: each
// branch's cases with the one message it shows (or none) and the error flag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "support/locales.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;

// The retail window with its detail open; each check is run with the one box
// it must show (title "Aviso al operador...") or none.
class ChequeoCamposRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<const char*> {
protected:
    // gValidaCodigoBarra is a global shared by the whole test process, so its value is kept here
    // before being switched off and TearDown puts it back. With the check off, a test can type bar
    // codes with a wrong check digit; the tests about the digit switch it on themselves.
    // AjustaBase comes last and lets a derived fixture add its settings before the test opens a
    // window through Ventana.
    void BaseAbierta() override {
        validaCodigoBarra_ = session::gValidaCodigoBarra;
        session::gValidaCodigoBarra = false;
        AjustaBase();
    }
    // The global goes back before the base class tears down, so a test that left the check
    // switched on does not change the ones that run after it.
    void TearDown() override {
        session::gValidaCodigoBarra = validaCodigoBarra_;
        VentanaRetail::TearDown();
    }
    const char* Locale() const override { return GetParam(); }
    // "&Mantener valores" as the station left it: off.
    bool LimpiaPantalla() const override { return false; }
    // Hook for settings the window must find when it opens; empty here, and overridden by
    // ChequeoCodigoRelleno to turn on code padding.
    virtual void AjustaBase() {}

    // Opens the window and shows its detail without loading an article. A test that needs a second
    // window resets w_ first, and a reference obtained from the earlier call must not be used
    // after that reset.
    FrmMA_ArticulosSuper& Ventana() {
        // An article without picture whose main bar code is left asks for a
        // code to download one; the clerk cancels it.
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        // Unticked so that a code not found raises no "Altas" box; CodigoNuevoYAltaRapida ticks it
        // again to get that notice.
        w.ChkLimpiar->setChecked(false);
        InteriorBase::CantidadDecimales(w) = 2;
        w.DetalleOn(true);
        return w;
    }
    // The article of `codigo` loaded as Enter on the code field loads it.
    FrmMA_ArticulosSuper& Cargado(const std::string& codigo) {
        auto& w = Ventana();
        EnterCodigo(codigo);
        return w;
    }
    // The check of `control`; true when it passed. `mensaje`: the box it must show.
    bool Chequea(QWidget* control, const std::string& mensaje = "") {
        // The answer is queued before the check because the box is shown while CampoValida runs.
        // An answer still queued afterwards means the box never appeared, and the expectation
        // fails with its text. The error flag is not cleared here: the case tables run a refused
        // case before an accepted one and so also rely on a passing check leaving the flag false.
        if (!mensaje.empty()) op_.AnswerMsgBox(platform::ui::vbOK).Text(mensaje).Title("Aviso al operador...");
        w_->CampoValida(control);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty()) << mensaje;
        return !InteriorBase::HayError(*w_);
    }
    // Puts the text in the field and runs that field's check. Pon alone runs no check, which is
    // why tests use it for the other fields a check reads, such as PuntoPedido when PuntoMaximo is
    // the one under test.
    bool Valida(const std::string& columna, const std::string& texto, const std::string& mensaje = "") {
        Pon(columna, texto);
        return Chequea(w_->Campo(columna), mensaje);
    }
    // A grid editor's check on the grid's row `fila`, its data field `columna`.
    bool Celda(QLineEdit* editor, platform::ui::FlexGrid* g, int fila, const std::string& columna,
               const std::string& texto, const std::string& mensaje = "") {
        // One editor serves several columns, so the check learns where it stands from the grid's
        // current row and the editor's DataField property; both must be set before Chequea. The
        // typed text goes into the editor and not into the grid: whatever appears in the row
        // afterwards was written by the check, and tests that need the code in column 0 write it
        // themselves.
        g->SetRow(fila);
        editor->setProperty("DataField", QString::fromStdString(columna));
        editor->setText(QString::fromStdString(texto));
        return Chequea(editor, mensaje);
    }
    // filas counts the heading row, so 3 leaves two blank rows. Row 0 is skipped to keep the
    // headings.
    static void LimpiaGrilla(platform::ui::FlexGrid* g, int filas) {
        g->SetRows(filas);
        for (int r = 1; r < filas; ++r)
            for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(r, c, "");
    }
    // Article codes are stored padded to 25 characters, and the SQL here compares them as plain
    // text, so a bare "9" would match no row.
    static std::string K(const std::string& codigo) { return platform::suite::gUtilGeneral().AnchoFijo(codigo, 25); }
    // Lets an expected amount be written once, with a point, for both locales: "35.5" stays as it
    // is in C and becomes "35,5" in es_AR. It replaces each point in the text, so it is not for
    // texts that also hold a point of another kind.
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }

    bool validaCodigoBarra_ = false;
};

// ---- Code ----

TEST_P(ChequeoCamposRetail, CodigoNuevoYAltaRapida) {
    {
        // 11 characters: a new article, no quick creation.
        auto& w11 = Ventana();
        EXPECT_TRUE(Valida("IdArticulo", "12345678901"));
        EXPECT_TRUE(InteriorBase::EsNuevo(w11));
        EXPECT_FALSE(InteriorBase::ArticuloCargado(w11));
        // With no description yet the label shows the bare code; for a loaded article, as further
        // down, the description follows it.
        EXPECT_EQ(InteriorRetail::LblArt(w11)->text().toStdString(), "12345678901");
        EXPECT_EQ(w11.SSTab2->currentIndex(), 0);
    }
    // 12: the quick-creation dialog, here closed without saving.
    w_.reset();
    auto& w12 = Ventana();
    std::string codigoDialogo;
    // Returning 0 closes the dialog without saving. codigoDialogo stays empty if the dialog never
    // opens or lacks that field, so comparing it with the code below also proves that the dialog
    // was shown and already carried the code.
    op_.OnModal("FrmArtAlta", [&](QDialog& d) {
        if (auto* c = d.findChild<QLineEdit*>("txtFields(8)")) codigoDialogo = c->text().toStdString();
        return 0;
    });
    EXPECT_TRUE(Valida("IdArticulo", "123456789012"));
    EXPECT_TRUE(InteriorBase::EsNuevo(w12));
    EXPECT_EQ(T("IdArticulo"), "123456789012");
    EXPECT_EQ(codigoDialogo, "123456789012");
    // The notice of a new article only while "&Mantener valores" is ticked.
    w_.reset();
    auto& w = Ventana();
    w.ChkLimpiar->setChecked(true);
    // Queued by hand, with the check called directly, because this box is titled "Altas" and
    // Chequea would expect the title "Aviso al operador...".
    op_.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
    Pon("IdArticulo", "4455");
    w.CampoValida(w.Campo("IdArticulo"));
    EXPECT_FALSE(InteriorBase::HayError(w));
    // An existing code loads the article.
    EXPECT_TRUE(Valida("IdArticulo", "9"));
    EXPECT_FALSE(InteriorBase::EsNuevo(w));
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("Descripcion"), "YERBA MATE SUAVE 1KG");
    EXPECT_EQ(InteriorRetail::LblArt(w)->text().toStdString(), "9 YERBA MATE SUAVE 1KG");
    // An empty code does nothing at all.
    EXPECT_TRUE(Valida("IdArticulo", ""));
}

// The same window with code padding on and a width of 6. The settings are written in AjustaBase
// because they have to be in the database before the window opens.
class ChequeoCodigoRelleno : public ChequeoCamposRetail {
    void AjustaBase() override {
        Configura("ART_RellenarCodigo", "SI");
        Configura("ART_AnchoCodigo", "6");
    }
};

// "123" has three characters, so three zeros are put in front to reach 6. The label takes the
// padded code too, and since no article has it the window treats it as new.
TEST_P(ChequeoCodigoRelleno, CerosHastaElAncho) {
    auto& w = Ventana();
    EXPECT_TRUE(Valida("IdArticulo", "123"));
    EXPECT_EQ(T("IdArticulo"), "000123");
    EXPECT_EQ(InteriorRetail::LblArt(w)->text().toStdString(), "000123");
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
}

// While saving: an empty code passes only without a description; a new
// article's code taken meanwhile is refused and the values kept; the code's
// lookup leaves the row and the cost the load kept.
TEST_P(ChequeoCamposRetail, CodigoAlGrabar) {
    auto& w = Cargado("9");
    const ado::Currency costoCargado = InteriorBase::CostoAnterior(w);
    const std::string costoFila = InteriorBase::rcsArticulo(w)("COSTO").GetValue().ToString();
    // The table's cost is changed behind the window's back after the load. If the lookup made
    // while saving reloaded the row, 123456 would show up in the kept cost or in the kept row, and
    // the two comparisons with the values taken above would fail.
    Articulo("COSTO = 123456", K("9"));
    InteriorBase::Grabando(w) = true;
    EXPECT_TRUE(Valida("IdArticulo", "9"));
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(InteriorBase::CostoAnterior(w), costoCargado);
    EXPECT_EQ(InteriorBase::rcsArticulo(w)("COSTO").GetValue().ToString(), costoFila);
    EXPECT_EQ(T("Descripcion"), "YERBA MATE SUAVE 1KG");

    // nuevo is the mark the window starts the case with; duplicado is the flag expected after the
    // check. An empty code with a description is refused without setting that flag: it is set for
    // the new article whose code "9" is already in the table.
    struct Caso {
        const char *descripcion, *codigo;
        bool nuevo;
        const char* mensaje;
        bool duplicado;
    };
    for (const Caso& c :
         {Caso{"", "", true, "", false}, Caso{"ALGO", "", true, " Debe informar el Codigo!", false},
          Caso{"ALGO", "9", true,
               " El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!", true},
          Caso{"ALGO", "777777", true, "", false}, Caso{"ALGO", "777777", false, "", false}}) {
        SCOPED_TRACE(std::string(c.descripcion) + "/" + c.codigo);
        InteriorBase::EsNuevo(w) = c.nuevo;
        // Cleared so that a true read after the check was set by this case and not left over from
        // the one with the taken code.
        InteriorBase::CodigoDuplicado(w) = false;
        Pon("Descripcion", c.descripcion);
        EXPECT_EQ(Valida("IdArticulo", c.codigo, c.mensaje), std::string(c.mensaje).empty());
        EXPECT_EQ(InteriorBase::CodigoDuplicado(w), c.duplicado);
        // Nothing is cleared while saving.
        EXPECT_EQ(T("Descripcion"), c.descripcion);
    }
    // A code not found while saving marks the article new.
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
}

TEST_P(ChequeoCamposRetail, LimitesPorDepositoDeshabilitanAmbos) {
    auto& w = Cargado("102");
    EXPECT_FALSE(w.Campo("PuntoPedido")->isEnabled());
    EXPECT_FALSE(w.Campo("PuntoMaximo")->isEnabled());
    // Nothing is compared: the order point is the depots'.
    Pon("PuntoPedido", "10");
    // StockMaximo shows the same pair, 5 against 10, being refused for article 101; here it passes
    // because article 102 keeps its limits by depot.
    EXPECT_TRUE(Valida("PuntoMaximo", "5"));
    // Destroys the first window, so w may not be used from here on; the second article is loaded
    // into a fresh one and shows that both fields are enabled when the limits are not by depot.
    w_.reset();
    auto& otra = Cargado("101");
    EXPECT_TRUE(otra.Campo("PuntoPedido")->isEnabled());
    EXPECT_TRUE(otra.Campo("PuntoMaximo")->isEnabled());
}

// ---- Accounts, stock limit, discount dates ----

TEST_P(ChequeoCamposRetail, CuentaDelProveedor) {
    Ventana();
    struct Caso {
        const char *texto, *muestra, *mensaje;
    };
    for (const Caso& c : {Caso{"2001", "2001", ""}, Caso{"P-FDL", "2001", ""},
                          Caso{"402", "1.1.4.02", "El Codigo Ingresado no Corresponde a un Proveedor "},
                          Caso{"C-ASO", "3001", "El Codigo Ingresado no Corresponde a un Proveedor "},
                          Caso{"1.1.2.01", "1.1.2.01", "El Codigo Ingresado no Corresponde a un Proveedor "},
                          Caso{"NADA", "NADA", "El Codigo Ingresado es inexistente!!!"},
                          Caso{"O'Brien", "O'Brien", "El Codigo Ingresado es inexistente!!!"}, Caso{"", "", ""}}) {
        SCOPED_TRACE(c.texto);
        // A case with a message must fail and one without must pass, so the expected result is
        // derived from the message; the other case tables here do the same.
        EXPECT_EQ(Valida("CuentaProveedor", c.texto, c.mensaje), std::string(c.mensaje).empty());
        EXPECT_EQ(T("CuentaProveedor"), c.muestra);
    }
}

TEST_P(ChequeoCamposRetail, CuentasContables) {
    Ventana();
    struct Caso {
        const char *columna, *texto, *muestra, *mensaje;
    };
    for (const Caso& c : {Caso{"CuentaContable", "2.1.1.00", "2.1.1.00", "El Codigo Ingresado no es imputable"},
                          Caso{"CuentaContableC", "2.1.1.00", "2.1.1.00", "El Codigo Ingresado no es imputable"},
                          Caso{"CuentaContable", "101", "1.1.1.01", ""},
                          Caso{"CuentaContableC", "1.1.4.02", "1.1.4.02", ""},
                          Caso{"CuentaContable", "9.9.9", "9.9.9", "El Codigo Ingresado es inexistente!!!"},
                          Caso{"CuentaContable", "", "", ""}}) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        EXPECT_EQ(Valida(c.columna, c.texto, c.mensaje), std::string(c.mensaje).empty());
        EXPECT_EQ(T(c.columna), c.muestra);
    }
}

TEST_P(ChequeoCamposRetail, StockMaximo) {
    Cargado("101");
    struct Caso {
        const char *maximo, *pedido, *mensaje;
    };
    // A maximum of zero or an empty one means no limit, so 0 against 10 passes while 5 against 10
    // is refused. Equal values pass. The typed maximum stays in the field, refused or not.
    for (const Caso& c : {Caso{"5", "10", "El Stock Maximo no puede ser inferior al minimo!"}, Caso{"0", "10", ""},
                          Caso{"10", "10", ""}, Caso{"", "10", ""}}) {
        SCOPED_TRACE(std::string(c.maximo) + "/" + c.pedido);
        Pon("PuntoPedido", c.pedido);
        EXPECT_EQ(Valida("PuntoMaximo", c.maximo, c.mensaje), std::string(c.mensaje).empty());
        EXPECT_EQ(T("PuntoMaximo"), c.maximo);
    }
}

// Each date with the discounts 4 to 6; the end's messages in their order.
TEST_P(ChequeoCamposRetail, FechasDelDescuento) {
    Cargado("101");
    struct Caso {
        const char *columna, *texto, *desde, *dto5, *mensaje;
    };
    // 30/11 after a start of 01/12 gives the wrong-order message when discount 5 is 10, but the
    // missing-discount one when it is 0, so the discounts are looked at before the order of the
    // dates. The same day for start and end is accepted. 31/02/2025 is well formed but no real
    // date, and the trailing x makes the other one unreadable; an empty start date asks for no
    // discount.
    for (const Caso& c :
         {Caso{"FhDtoDesde", "01/12/2026", "", "0", "No ha informado bonificaciones!"},
          Caso{"FhDtoDesde", "01/12/2026", "", "10", ""}, Caso{"FhDtoDesde", "", "", "0", ""},
          Caso{"FhDtoDesde", "31/02/2025", "", "10", "Fecha oferta desde, incorrecta!"},
          Caso{"FhDtoHasta", "30/11/2026", "01/12/2026", "10", "Error de Carga! Fecha Ofera Desde Mayor que Hasta"},
          Caso{"FhDtoHasta", "30/11/2026", "01/12/2026", "0", "No ha informado bonificaciones!"},
          Caso{"FhDtoHasta", "01/12/2026", "01/12/2026", "10", ""},
          Caso{"FhDtoHasta", "31/12/2026", "", "10", "Fecha desde no informada o incorrecta!"},
          Caso{"FhDtoHasta", "31/12/26x", "01/12/2026", "10", "Fecha oferta Hasta, incorrecta!"}}) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto + " dto5 " + c.dto5);
        // Discount 5 is the one that varies. With it at 0 the check reports no discounts, which
        // shows that both "0" and an empty field count as none.
        Pon("Dto4", "0");
        Pon("Dto5", c.dto5);
        Pon("Dto6", "");
        // Set before Valida because the end date is compared with it. In the start-date cases
        // Valida overwrites it with the text under test.
        Pon("FhDtoDesde", c.desde);
        EXPECT_EQ(Valida(c.columna, c.texto, c.mensaje), std::string(c.mensaje).empty());
        EXPECT_EQ(T(c.columna), c.texto);
    }
}

// The freight tariff shows the article's freight; an empty one leaves the
// label as it was. The description is refused only while saving an article
// that has a code. A price policy must exist.
TEST_P(ChequeoCamposRetail, TarifaDescripcionYPolitica) {
    auto& w = Cargado("101");
    // The weight comes back in the label: tariff KG charges 35.5 per kilo, and the text ends in
    // "35.5 X 2".
    Pon("Kilos", "2");
    InteriorRetail::LblDescFlete(w)->setText("antes");
    EXPECT_TRUE(Valida("IdTarifaFlete", ""));
    EXPECT_EQ(InteriorRetail::LblDescFlete(w)->text().toStdString(), "antes");
    EXPECT_TRUE(Valida("IdTarifaFlete", "KG"));
    EXPECT_EQ(InteriorRetail::LblDescFlete(w)->text().toStdString(), D("Interior por kilo (K 35.5 X 2)"));

    EXPECT_TRUE(Valida("Descripcion", ""));
    InteriorBase::Grabando(w) = true;
    EXPECT_FALSE(Valida("Descripcion", "", " Debe informar la Descripción! "));
    EXPECT_TRUE(Valida("Descripcion", "CLAVOS"));
    Pon("IdArticulo", "");
    EXPECT_TRUE(Valida("Descripcion", ""));
    InteriorBase::Grabando(w) = false;

    EXPECT_FALSE(Valida("PoliticaPrecios", "ZZZZ", "La Politica informada no existe"));
    EXPECT_FALSE(Valida("PoliticaPrecios", "Z'Z", "La Politica informada no existe"));
    EXPECT_TRUE(Valida("PoliticaPrecios", "1000"));
    // The empty policy is checked last because the expectation on the cost field below reads the
    // state this check leaves.
    EXPECT_TRUE(Valida("PoliticaPrecios", ""));
    // No policy: the cost and the class prices open.
    EXPECT_FALSE(w.Campo("Costo")->testAttribute(Qt::WA_Disabled));
}

// The supplier's code held by 0, 1 or 2 other articles of the supplier; the
// article's own row never counts.
TEST_P(ChequeoCamposRetail, CodigoDelProveedor) {
    // Takes the code away from whatever rows of the demo data hold it, so that the number of other
    // holders is exactly the n of the loop.
    Ejecuta("UPDATE Quendaril SET CodigoArtProveedor = NULL WHERE CodigoArtProveedor = 'X-77'");
    Articulo("CuentaProveedor = '2001', CodigoArtProveedor = 'X-77'");
    auto& w = Cargado("101");
    Pon("CuentaProveedor", "2001");
    const std::vector<std::string> otros = {K("1"), K("2")};
    // With n at 0 the code passes; one other holder is enough to refuse it, and two give the same
    // message. The rows written in one turn keep the code in the next, so the holders add up.
    for (size_t n = 0; n <= otros.size(); ++n) {
        SCOPED_TRACE(n);
        for (size_t i = 0; i < n; ++i) Articulo("CuentaProveedor = '2001', CodigoArtProveedor = 'X-77'", otros[i]);
        const char* mensaje = n == 0 ? "" : "El Codigo Ingresado para ese proveedor ya existe!!!";
        EXPECT_EQ(Valida("CodigoArtProveedor", "X-77", mensaje), n == 0);
        // This refusal empties the field, unlike the account, stock and date checks, which leave
        // the typed text in place.
        EXPECT_EQ(T("CodigoArtProveedor"), n == 0 ? "X-77" : "");
    }
    // Another supplier's articles do not count; an apostrophe finds nothing.
    Pon("CuentaProveedor", "2002");
    EXPECT_TRUE(Valida("CodigoArtProveedor", "X-77"));
    EXPECT_TRUE(Valida("CodigoArtProveedor", "12'45"));
    (void)w;
}

TEST_P(ChequeoCamposRetail, RubroDeArticuloNuevoYCargado) {
    auto& w = Ventana();
    EXPECT_TRUE(Valida("IdArticulo", "777777"));
    QCheckBox* pesable = w.Check("Pesable");
    // Cleared first so that the tick seen after rubro 6 can only come from the check. For a new
    // article the rubro sets the flag in both directions: 6 ticks it and 3 unticks it.
    pesable->setChecked(false);
    EXPECT_TRUE(Valida("IdRubro", "6"));
    EXPECT_TRUE(pesable->isChecked());
    EXPECT_TRUE(Valida("IdRubro", "3"));
    EXPECT_FALSE(pesable->isChecked());
    // A rubro not found changes nothing; its description says so.
    EXPECT_FALSE(Valida("IdRubro", "99", "Codigo Inexistente, Tabla v_ta_rubros"));
    EXPECT_FALSE(pesable->isChecked());
    // A loaded article keeps its flag.
    EXPECT_TRUE(Valida("IdArticulo", "9"));
    // Compared with what the load left and not with a fixed value, because a loaded article's flag
    // is its own data and the rubro must not touch it.
    const bool antes = pesable->isChecked();
    EXPECT_TRUE(Valida("IdRubro", "6"));
    EXPECT_EQ(pesable->isChecked(), antes);
    EXPECT_FALSE(Valida("IdRubro", "3'", "Codigo Inexistente, Tabla v_ta_rubros"));
}

// ---- Bar codes ----

TEST_P(ChequeoCamposRetail, DigitoVerificadorConLaClaveYSinElla) {
    auto& w = Cargado("101");
    const char* const invalido = "El Codigo de barra ingresado no es valido.";
    struct Caso {
        bool valida;
        const char *columna, *texto, *mensaje;
    };
    // The first twelve digits of 4006381333931, weighted 1 and 3 in turn, sum 20 + 3 x 23 = 89, so
    // the check digit is 1 and the code ending in 2 is refused. 73513537 is the 8-digit form: 3 x
    // 18 + 9 = 63 gives 7. The 12-digit text is the first code without its last digit; read as a
    // code of that length it would need a 0 at the end, not a 3.
    for (const Caso& c : {Caso{true, "CodigoBarra1", "4006381333931", ""}, Caso{true, "CodigoBarra2", "73513537", ""},
                          Caso{true, "CodigoBarra3", "4006381333932", invalido},
                          Caso{true, "CodigoBarra4", "400638133393", invalido},
                          // Off: anything passes, nothing is asked.
                          Caso{false, "CodigoBarra3", "4006381333932", ""},
                          Caso{false, "CodigoBarra4", "400638133393", ""}}) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        // Emptied in each turn so that a code loaded with the article or left by the previous case
        // cannot raise the message about two equal codes in place of the one under test.
        for (const char* col : {"CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3", "CodigoBarra4"})
            Pon(col, "");
        session::gValidaCodigoBarra = c.valida;
        EXPECT_EQ(Valida(c.columna, c.texto, c.mensaje), std::string(c.mensaje).empty());
    }
    (void)w;
}

TEST_P(ChequeoCamposRetail, CodigoRepetidoEnLaVentanaYEnOtroArticulo) {
    auto& w = Cargado("101");
    // The same code in two fields of the window, letter case aside.
    Pon("CodigoBarraDun", "abc123");
    // The refused text stays in CodigoBarra2, so the check of the other field that follows meets
    // the same pair from its side, and the test has to empty the field by hand before the code
    // passes.
    EXPECT_FALSE(Valida("CodigoBarra2", "ABC123", "No puede haber dos Codigo de barra iguales."));
    EXPECT_FALSE(Valida("CodigoBarraDun", "abc123", "No puede haber dos Codigo de barra iguales."));
    Pon("CodigoBarra2", "");
    EXPECT_TRUE(Valida("CodigoBarraDun", "abc123"));
    // Another article's code in any of its six columns, only while saving.
    const std::string codigo = "4006381333931";
    const char* const columnas[] = {"CODIGOBARRA",  "CODIGOBARRADUN", "CODIGOBARRA1",
                                    "CODIGOBARRA2", "CODIGOBARRA3",   "CODIGOBARRA4"};
    for (const char* col : columnas) {
        SCOPED_TRACE(col);
        ado::Recordset rs;
        rs.Open(std::string("SELECT ") + col + " AS V FROM Quendaril WHERE IDARTICULO = '" + K("2") + "'", directa_);
        const ado::Value antes = rs("V").GetValue();
        rs.Close();
        // The stored code is padded to 25 characters while the field holds the bare 13 digits; the
        // check has to match them all the same. The identical call passes first with the saving
        // mark off and is refused once it is on.
        Articulo(std::string(col) + " = '" + K(codigo) + "'", K("2"));
        InteriorBase::Grabando(w) = false;
        EXPECT_TRUE(Valida("CodigoBarra4", codigo));
        InteriorBase::Grabando(w) = true;
        EXPECT_FALSE(Valida("CodigoBarra4", codigo,
                            "El Codigo de barras se repite en el artículo 2 - MAZA DE ACERO 1KG MANGO FIBRA"));
        // Puts article 2 back as it was, so that in the next turn the code sits in one column
        // alone. A null has to be written as the keyword, since in quotes it would become the text
        // NULL.
        Articulo(std::string(col) + " = " + (antes.IsNull() ? std::string("NULL") : "'" + antes.ToString() + "'"),
                 K("2"));
    }
    // The article's own row is never reported; an apostrophe breaks nothing.
    Articulo("CODIGOBARRA3 = '" + K(codigo) + "'", K("101"));
    // The saving mark is still on from the last turn of the loop, so the query for other articles
    // does run here and finds just the article's own row.
    EXPECT_TRUE(Valida("CodigoBarra4", codigo));
    EXPECT_TRUE(Valida("CodigoBarra4", "12'45"));
    InteriorBase::Grabando(w) = false;
}

// A weighed article: no check, no query; the main code still mirrored.
TEST_P(ChequeoCamposRetail, ArticuloPesableSoloCopiaElCodigo) {
    auto& w = Cargado("101");
    // Everything that could refuse the code is set up on purpose: the digit check is on, the same
    // text stands in CodigoBarraDun and the window is saving. The weighed mark alone makes it
    // pass. With the mark off, the same text gets the digit message although the equal code is
    // still there, so the digit is checked before the repetition.
    session::gValidaCodigoBarra = true;
    w.Check("Pesable")->setChecked(true);
    Pon("CodigoBarraDun", "2001234");
    InteriorBase::Grabando(w) = true;
    EXPECT_TRUE(Valida("CodigoBarra", "2001234"));
    EXPECT_EQ(InteriorBase::PanelImagen1(w)->txtCodigoBarra->text().toStdString(), "2001234");
    InteriorBase::Grabando(w) = false;
    w.Check("Pesable")->setChecked(false);
    EXPECT_FALSE(Valida("CodigoBarra", "2001234", "El Codigo de barra ingresado no es valido."));
}

// ---- Units ----

TEST_P(ChequeoCamposRetail, CoeficientesDeUnidades) {
    auto& w = Cargado("101");
    struct Caso {
        const char *base, *compra, *stock, *transporte, *campo;
        std::vector<std::string> coeficientes;
    };
    // The coefficients start as 5, 2 and 3 for purchase, stock and transport. A unit equal to the
    // base one gets 1; otherwise stock takes the purchase coefficient when their units match, and
    // transport takes that of the purchase or stock unit it matches. Letter case is ignored. So
    // with UN, CJ, PQ and pq the transport 3 becomes the stock 2. Two empty units also count as
    // equal: in the last case stock goes from 2 to 5.
    const std::vector<Caso> casos = {
        {"UN", "UN", "CJ", "PQ", "CoefCpra", {"1", "2", "3"}},
        {"UN", "CJ", "un", "PQ", "UD_STOCK", {"5", "1", "3"}},
        {"UN", "CJ", "PQ", "UN", "CoefTTe", {"5", "2", "1"}},
        {"UN", "CJ", "cj", "PQ", "CoefStk", {"5", "5", "3"}},
        {"UN", "CJ", "PQ", "CJ", "UD_TTE", {"5", "2", "5"}},
        {"UN", "CJ", "PQ", "pq", "UD_CPRA", {"5", "2", "2"}},
        {"UN", "un", "UN", "Un", "CoefStk", {"1", "1", "1"}},
        {"UN", "CJ", "CJ", "CJ", "UD_STOCK", {"5", "5", "5"}},
        {"UN", "", "", "PQ", "CoefCpra", {"5", "5", "3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.compra) + "/" + c.stock + "/" + c.transporte + " " + c.campo);
        Pon("IdUnidad", c.base);
        Pon("UD_CPRA", c.compra);
        Pon("UD_STOCK", c.stock);
        Pon("UD_Tte", c.transporte);
        const char* textos[] = {"5", "2", "3"};
        for (size_t i = 0; i < 3; ++i) InteriorBase::TxtCoeficiente(w)[i]->setText(textos[i]);
        QWidget* control = w.Campo(c.campo);
        // campo may name a unit field or one of the coefficient editors; an editor with that data
        // field takes precedence over what Campo returned. Whichever of them is left, the check
        // has to settle all three coefficients.
        for (QLineEdit* e : InteriorBase::TxtCoeficiente(w))
            if (items::DataFieldDe(e) == c.campo) control = e;
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(Chequea(control));
        std::vector<std::string> v;
        for (QLineEdit* e : InteriorBase::TxtCoeficiente(w)) v.push_back(e->text().toStdString());
        EXPECT_EQ(v, c.coeficientes);
    }
    // Numbers only; the text typed stays.
    InteriorBase::TxtCoeficiente(w)[1]->setText("abc");
    EXPECT_FALSE(Chequea(InteriorBase::TxtCoeficiente(w)[1], "Coef. Stock: Debe ingresar un valor numérico!!!"));
    EXPECT_EQ(InteriorBase::TxtCoeficiente(w)[1]->text(), "abc");
    // The message counts from 1, so the editor at index 1 is reported as EAN2.
    InteriorBase::txtCoefEAN(w)[1]->setText("x");
    EXPECT_FALSE(Chequea(InteriorBase::txtCoefEAN(w)[1], "Coef. EAN2: Debe ingresar un valor numérico!!!"));
    InteriorBase::txtCoefEAN(w)[1]->setText(QString::fromStdString(D("2.5")));
    EXPECT_TRUE(Chequea(InteriorBase::txtCoefEAN(w)[1]));
    // The base unit is required, whereas the empty purchase and stock units in the table above
    // were accepted.
    EXPECT_FALSE(Valida("IdUnidad", "", "Debe Informar la Unidad!!!"));
    EXPECT_TRUE(Valida("IdUnidad", "KG"));
}

// ---- Tasks ----

TEST_P(ChequeoCamposRetail, TareasPorTiempo) {
    // Inserted before the article is loaded. ValorCosto is the cost of one hour, which the costs
    // expected below are worked out from.
    Ejecuta("INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('HORA', 'HORA DE TALLER', 1000)");
    auto& w = Cargado("101");
    auto* g = InteriorBase::MSFlexGrid4(w);
    LimpiaGrilla(g, 2);
    auto celda = [&](const char* columna, const std::string& texto, const std::string& mensaje = "") {
        return Celda(InteriorBase::txtEdit3(w), g, 1, columna, texto, mensaje);
    };
    EXPECT_FALSE(celda("TAREA_IDArticulo", "", " Debe informar el Codigo!"));
    EXPECT_FALSE(celda("TAREA_IDArticulo", "ZZZZ", "Codigo Inexistente! "));
    EXPECT_FALSE(celda("TAREA_IDArticulo", "Z'Z", "Codigo Inexistente! "));
    // While saving, the code is looked up, here in lower case, but the row is not filled in: the
    // description stays empty until the same check runs outside a save.
    InteriorBase::Grabando(w) = true;
    EXPECT_TRUE(celda("TAREA_IDArticulo", "hora"));
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    InteriorBase::Grabando(w) = false;
    EXPECT_TRUE(celda("TAREA_IDArticulo", "HORA"));
    EXPECT_EQ(g->TextMatrix(1, 1), "HORA DE TALLER");
    // The code alone prices nothing.
    EXPECT_EQ(g->TextMatrix(1, 4), "");
    // The check does not put the code in the grid, so it is written here for the cost checks that
    // follow.
    g->SetTextMatrix(1, 0, "HORA");

    struct Caso {
        const char *minutos, *segundos, *costo;
    };
    // The cost is the hourly 1000 times the minutes, plus seconds over 60, divided by 60. 90
    // minutes give 1500. 30 minutes and 30 seconds are 30.5 minutes, 508.33, expected as 508.30,
    // and 60 seconds alone are 16.67, expected as 16.70: the amount is rounded to tenths and shown
    // with two decimals. Negative minutes are accepted and give a negative cost.
    for (const Caso& c : {Caso{"90", "", "1500.00"}, Caso{"30", "30", "508.30"}, Caso{"0", "60", "16.70"},
                          Caso{"-30", "0", "-500.00"}}) {
        SCOPED_TRACE(std::string(c.minutos) + "'" + c.segundos);
        g->SetTextMatrix(1, 3, c.segundos);
        EXPECT_TRUE(celda("TAREA_Minutos", c.minutos));
        EXPECT_EQ(g->TextMatrix(1, 4), D(c.costo));
    }
    struct Segundos {
        const char *texto, *mensaje;
    };
    // Both 60 and an empty text are accepted; a number outside the range and a text that is no
    // number share one message.
    for (const Segundos& s : {Segundos{"60", ""}, Segundos{"", ""}, Segundos{"61", "Debe ingresar un valor entre 0 y 60 !!!"},
                              Segundos{"-1", "Debe ingresar un valor entre 0 y 60 !!!"},
                              Segundos{"ab", "Debe ingresar un valor entre 0 y 60 !!!"}}) {
        SCOPED_TRACE(s.texto);
        g->SetTextMatrix(1, 2, "30");
        // A value no case types: after a refusal the cell must still hold it, and after a pass the
        // check must have replaced it with the typed text.
        g->SetTextMatrix(1, 3, "7");
        const bool pasa = std::string(s.mensaje).empty();
        EXPECT_EQ(celda("TAREA_Segundos", s.texto, s.mensaje), pasa);
        EXPECT_EQ(g->TextMatrix(1, 3), pasa ? s.texto : "7");
    }
    EXPECT_FALSE(celda("TAREA_Minutos", "treinta", "Debe ingresar un valor numérico!!!"));
}

// ---- Components ----

class ChequeoInsumosRetail : public ChequeoCamposRetail {
protected:
    // Starts from a new article with two blank component rows, so that the rows and totals seen in
    // a test come from its own checks.
    FrmMA_ArticulosSuper& Nuevo() {
        auto& w = Ventana();
        EXPECT_TRUE(Valida("IdArticulo", "777777"));
        LimpiaGrilla(InteriorBase::MSFlexGrid2(w), 3);
        InteriorBase::chkCosto(w)->setChecked(false);
        return w;
    }
    bool Insumo(int fila, const char* columna, const std::string& texto, const std::string& mensaje = "") {
        return Celda(InteriorBase::TxtEdit2(*w_), InteriorBase::MSFlexGrid2(*w_), fila, columna, texto, mensaje);
    }
    // Reads the cost from the table over the test's own connection and writes it with the locale's
    // decimal separator, so the expected amounts follow the demo data and are not fixed in the
    // tests.
    std::string Costo(const std::string& codigo) {
        ado::Recordset rs;
        rs.Open("SELECT COSTO FROM Quendaril WHERE IDARTICULO = '" + K(codigo) + "'", directa_);
        return rs("COSTO").GetValue().ToCurrency().ToString(S()[0]);
    }
};

TEST_P(ChequeoInsumosRetail, ArticuloUnidadYCantidad) {
    auto& w = Nuevo();
    auto* g = InteriorBase::MSFlexGrid2(w);
    EXPECT_FALSE(Insumo(1, "INSUMO_IDArticulo", "NOEXISTE", "Codigo Inexistente! "));
    EXPECT_FALSE(Insumo(1, "INSUMO_IDArticulo", "5'", "Codigo Inexistente! "));
    // Found: the row filled with the article's description, unit and cost.
    EXPECT_TRUE(Insumo(1, "INSUMO_IDArticulo", "5"));
    g->SetTextMatrix(1, 0, "5");
    EXPECT_EQ(g->TextMatrix(1, 1), "CLAVO PUNTA PARIS 2 PULGADAS");
    EXPECT_EQ(g->TextMatrix(1, 2), "KG");
    EXPECT_EQ(g->TextMatrix(1, 5), Costo("5"));
    // A unit in other capitals is the article's own: no equivalence needed.
    EXPECT_TRUE(Insumo(1, "INSUMO_IDUnidad", "kg"));
    EXPECT_EQ(g->TextMatrix(1, 2), "kg");
    // Choosing the component put its unit cost in this column. The unit check recomputes it as
    // quantity times cost, and with the quantity still empty that is 0.00.
    EXPECT_EQ(g->TextMatrix(1, 5), D("0.00"));
    EXPECT_TRUE(Insumo(1, "INSUMO_Cantidad", "2"));
    const ado::Currency costo = ado::Currency::Parse(Costo("5"), S()[0]).value();
    // The expected line is twice the stored cost with two decimals; as it is the one row with an
    // amount, the total label must show the same text.
    const std::string linea = session::FmtMoneda(costo * ado::Currency::FromInt(2), 2, false);
    EXPECT_EQ(g->TextMatrix(1, 5), linea);
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), linea);
    // A unit without equivalence: refused, the row keeps its amount.
    EXPECT_FALSE(Insumo(1, "INSUMO_IDUnidad", "M", "No tiene equivalencia informada"));
    EXPECT_EQ(g->TextMatrix(1, 5), linea);
    // Three different refusals for the unit: one that exists but has no equivalence with the
    // component's own, an empty one and one that does not exist.
    EXPECT_FALSE(Insumo(1, "INSUMO_IDUnidad", "", " Debe informar el Codigo!"));
    EXPECT_FALSE(Insumo(1, "INSUMO_IDUnidad", "ZZ", "Codigo de Unidad Inexistente! "));
    // A quantity on a row without a component passes unchecked.
    EXPECT_TRUE(Insumo(2, "INSUMO_Cantidad", "abc"));
    EXPECT_FALSE(Insumo(1, "INSUMO_Cantidad", "", " Debe informar la Cantidad!"));
    EXPECT_FALSE(Insumo(1, "INSUMO_Cantidad", "dos", " Campo Cantidad: Ingrese un dato numerico!"));
}

TEST_P(ChequeoInsumosRetail, PropioRepetidoYVaciado) {
    auto& w = Nuevo();
    auto* g = InteriorBase::MSFlexGrid2(w);
    // The article that contains it.
    Pon("IdArticulo", "5");
    EXPECT_FALSE(Insumo(1, "INSUMO_IDArticulo", "5",
                        "El codigo de Insumo no puede ser el mismo que lo contiene! "));
    // A component equal to its own container is refused before the row is filled, whereas the
    // repeated one below is refused with its description already in the row.
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    Pon("IdArticulo", "777777");
    // Already on another row, letter case aside: refused, the row filled.
    g->SetTextMatrix(1, 0, "kit-canasta");
    EXPECT_FALSE(Insumo(2, "INSUMO_IDArticulo", "KIT-CANASTA", "El insumo ya ha sido informado!"));
    EXPECT_FALSE(g->TextMatrix(2, 1).empty());
    // Emptied: the row cleared and the total recomputed.
    LimpiaGrilla(g, 3);
    for (int r : {1, 2}) {
        const std::string codigo = r == 1 ? "5" : "6";
        EXPECT_TRUE(Insumo(r, "INSUMO_IDArticulo", codigo));
        // The code must be in column 0 before the quantity is checked, because a quantity on a row
        // without a component passes unchecked and would leave no amount to add up.
        g->SetTextMatrix(r, 0, codigo);
        EXPECT_TRUE(Insumo(r, "INSUMO_Cantidad", "1"));
    }
    // Once the first row is emptied, the second row's amount is all that remains, so both the
    // label and the CostoInsumos field must equal it.
    const std::string segunda = g->TextMatrix(2, 5);
    EXPECT_TRUE(Insumo(1, "INSUMO_IDArticulo", ""));
    for (int c : {0, 1, 2, 3, 5}) EXPECT_EQ(g->TextMatrix(1, c), "") << c;
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), segunda);
    EXPECT_EQ(T("CostoInsumos"), segunda);
}

// Shares in percent: the other rows sum 60.
TEST_P(ChequeoInsumosRetail, PorcentajesDentroYFueraDeUnaGrabacion) {
    auto& w = Nuevo();
    auto* g = InteriorBase::MSFlexGrid2(w);
    InteriorBase::ChkInsumosPorPorcentaje(w)->setChecked(true);
    // Cleared once the percentage box is ticked, since the grid then has four columns. Column 3
    // holds the share.
    LimpiaGrilla(g, 3);
    g->SetTextMatrix(1, 0, "5");
    g->SetTextMatrix(1, 3, "60");
    g->SetTextMatrix(2, 0, "6");
    struct Caso {
        bool grabando;
        const char *texto, *mensaje;
    };
    // The typed share is added to the 60 of the first row: 50 makes 110 and is refused in both
    // modes, and 40 makes exactly 100 and passes in both. 30 makes 90, which is accepted while the
    // clerk is still filling in rows and refused when saving, when the shares have to be complete.
    for (const Caso& c : {Caso{false, "50", " La Suma de los porcentajes es Mayor a 100 %"}, Caso{false, "40", ""},
                          Caso{false, "30", ""}, Caso{true, "30", " La Suma de los porcentajes es Menor a 100 %"},
                          Caso{true, "40", ""}, Caso{true, "50", " La Suma de los porcentajes es Mayor a 100 %"}}) {
        SCOPED_TRACE(std::string(c.texto) + (c.grabando ? " grabando" : ""));
        InteriorBase::Grabando(w) = c.grabando;
        EXPECT_EQ(Insumo(2, "INSUMO_Cantidad", c.texto, c.mensaje), std::string(c.mensaje).empty());
    }
    InteriorBase::Grabando(w) = false;
    // By percentage the grid has no amount column: a component chosen or
    // emptied there writes none.
    ASSERT_EQ(g->Cols(), 4);
    EXPECT_TRUE(Insumo(2, "INSUMO_IDArticulo", "7"));
    EXPECT_EQ(g->TextMatrix(2, 2), "M");
    EXPECT_TRUE(Insumo(2, "INSUMO_IDArticulo", ""));
    EXPECT_EQ(g->TextMatrix(2, 2), "");
}

// A derived fixture does not inherit the instantiation of its base, so each of the three needs its
// own line for its tests to run. The two locales differ in the decimal separator, a point in C and
// a comma in es_AR, which is what S() and D() account for in the expected texts.
INSTANTIATE_TEST_SUITE_P(Locales, ChequeoCamposRetail, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, ChequeoCodigoRelleno, testing::Values("C"), testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, ChequeoInsumosRetail, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
