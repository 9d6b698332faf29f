// The card instalments dialog driven as the operator does, under the C and
// the Argentine number settings, on the demo card account (plans of 1, 3, 6
// and 12 instalments at 0, 5, 10 and 20 %) and the regional card (30 plans).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "platform/suite/util_general.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_cuotas.h"

namespace {

using ado::Currency;
using vouchers::FrmCuotas;
using voucherstest::ui::vbAbort;

constexpr const char* kAviso = "Aviso al operador...";
constexpr const char* kMayorACero = "Debe ingresar un valor mayor a cero!!!";
constexpr const char* kCuotasMal = "Cantidad de Cuotas incorrecto";
constexpr const char* kImporteMal = "Importe Incorrecto, no puede superar el total mas recargos";

Currency C(double v) { return Currency::FromDouble(v); }

class Cuotas : public voucherstest::ConDialogoEnLocale<FrmCuotas> {
protected:
    void SetUp() override {
        ConDialogoEnLocale::SetUp();
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NoIncluirPercepcionEnCoefTJT'");
        session::ReiniciaConfiguracion();
    }
    FrmCuotas& Abre(const std::string& cuenta = "1.1.3.01", double total = 1000, double percepciones = 100) {
        d_ = std::make_unique<FrmCuotas>();
        d_->pCuenta = cuenta;
        d_->pTotalTjt = C(total);
        d_->pTotalPer = C(percepciones);
        d_->Form_Load();
        Activa(*d_);
        return *d_;
    }
    // A number as the operator types it: with the station's decimal sign.
    static std::string N(std::string texto) {
        for (char& c : texto)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return texto;
    }
    Currency Monto(const char* columna) const {
        return platform::suite::gUtilGeneral().ConvierteMoneda(d_->Campo(columna)->text().toStdString());
    }
    // The columns of the plans panel painted yellow.
    std::vector<int> Amarillas() const {
        std::vector<int> r;
        for (size_t i = 0; i < d_->TxtBilletes.size(); ++i) {
            const bool b = d_->TxtBilletes[i]->palette().color(QPalette::Disabled, QPalette::Base) == Qt::yellow;
            const bool c = d_->TxtCantidad[i]->palette().color(QPalette::Base) == Qt::yellow;
            EXPECT_EQ(b, c) << "column " << i;
            if (b) r.push_back(static_cast<int>(i));
        }
        return r;
    }
    void Cuotas_(const std::string& n) {
        d_->Campo("CUOTAS")->setFocus();
        Procesa();
        Escribe(N(n));
        Tecla(Qt::Key_Return);
    }
};

TEST_P(Cuotas, LoadsThePlansTheTotalsAndTheBanner) {
    FrmCuotas& d = Abre("1.1.3.01", 1234.5, 100);
    EXPECT_EQ(d.LBLTARJETA->text().toStdString(), "TARJETA DE CREDITO 1.1.3.01");
    std::vector<std::string> planes;
    for (size_t i = 0; i < 5; ++i)
        planes.push_back(d.TxtBilletes[i]->text().toStdString() + "/" + d.TxtCantidad[i]->text().toStdString());
    EXPECT_THAT(planes, testing::ElementsAre("1/0", "3/5", "6/10", "12/20", "/"));
    EXPECT_EQ(d.Campo("TOTAL")->text().toStdString(), N("1234.5"));
    EXPECT_EQ(d.Campo("PERCEPCIONES")->text().toStdString(), "100");
    for (const char* c : {"CUOTAS", "IMPORTE", "RECARGO"}) EXPECT_EQ(d.Campo(c)->text().toStdString(), "") << c;
    EXPECT_EQ(NombreFoco(), "txtFields(0)");
}

// Typed instalments, the plan column chosen (-1: none) and its percentage.
TEST_P(Cuotas, ChoosesThePlanWithTheFewestInstalmentsNotBelowTheTyped) {
    struct Caso {
        const char* cuotas;
        int columna;
        double porcentaje;
    };
    const Caso casos[] = {
        {"4", 2, 10}, {"12", 3, 20}, {"1", 0, 0}, {"2.5", 1, 5}, {"3.5", 2, 10}, {"13", -1, 0},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuotas);
        if (c.columna < 0) Aviso(kCuotasMal, kAviso);
        Cuotas_(c.cuotas);
        if (c.columna < 0) {
            EXPECT_THAT(Amarillas(), testing::IsEmpty());
            EXPECT_TRUE(d_->HayError());
            EXPECT_EQ(NombreFoco(), "txtFields(0)");
        } else {
            EXPECT_THAT(Amarillas(), testing::ElementsAre(c.columna));
            EXPECT_EQ(d_->pRecargoTjt, C(c.porcentaje));
            EXPECT_EQ(NombreFoco(), "txtFields(1)");
        }
    }
}

TEST_P(Cuotas, OffersTheFirst24PlansAndNoneOfAnAccountWithout) {
    FrmCuotas& d = Abre("1.1.3.02");
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(d.TxtBilletes[i]->text().toStdString(), std::to_string(i + 1));
    Cuotas_("24");
    EXPECT_THAT(Amarillas(), testing::ElementsAre(23));
    Aviso(kCuotasMal, kAviso);
    Cuotas_("25");

    // An account without plans, and one whose code holds an apostrophe: the
    // statement keeps it inside its literal.
    for (const char* cuenta : {"1.1.1.01", "1.1.3.01' OR '1'='1"}) {
        SCOPED_TRACE(cuenta);
        FrmCuotas& sin = Abre(cuenta);
        for (size_t i = 0; i < 24; ++i) EXPECT_EQ(sin.TxtBilletes[i]->text().toStdString(), "");
        Aviso(kCuotasMal, kAviso);
        Cuotas_("1");
        EXPECT_THAT(Amarillas(), testing::IsEmpty());
    }
}

// 1000 by card with 100 of perceptions at 10 %: the perceptions stay out of
// the base only when the setting says "SI" (any letter case).
TEST_P(Cuotas, SurchargeWithOrWithoutThePerceptionsInTheBase) {
    struct Caso {
        std::optional<std::string> clave;
        double recargo;
        double importe;
    };
    const Caso casos[] = {{"SI", 90, 1090}, {"si", 90, 1090}, {std::nullopt, 100, 1100}, {"NO", 100, 1100}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave.value_or("<sin clave>"));
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NoIncluirPercepcionEnCoefTJT'");
        session::ReiniciaConfiguracion();
        if (c.clave) Configura("NoIncluirPercepcionEnCoefTJT", *c.clave);
        Abre();
        Cuotas_("6");
        EXPECT_EQ(Monto("RECARGO"), C(c.recargo));
        EXPECT_EQ(d_->Campo("IMPORTE")->text().toStdString(), N(std::to_string(static_cast<int>(c.importe))));
    }
}

// The amount to pay typed and confirmed with Enter: the message (none: ""),
// then the surcharge and the amount shown.
TEST_P(Cuotas, AmountToPayChecks) {
    struct Caso {
        bool fueraDeBase;
        const char* importe;
        const char* mensaje;
        double recargo;
        double queda;
    };
    const Caso casos[] = {
        {false, "1200", kImporteMal, 100, 1200}, {false, "1100", "", 100, 1100}, {false, "1000", "", 100, 1000},
        {false, "500", "", 50, 500},             {false, "0", kMayorACero, 100, 0},  {false, "", kMayorACero, 100, 0},
        {true, "1090", "", 90, 1090},            {true, "990", "", 90, 990},         {true, "980", "", 98, 980},
        {true, "1100.5", kImporteMal, 90, 1100.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.importe) + (c.fueraDeBase ? " fuera" : ""));
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NoIncluirPercepcionEnCoefTJT'");
        if (c.fueraDeBase) Configura("NoIncluirPercepcionEnCoefTJT", "SI");
        session::ReiniciaConfiguracion();
        Abre();
        Cuotas_("6");
        ASSERT_EQ(NombreFoco(), "txtFields(1)");
        if (*c.mensaje) Aviso(c.mensaje, kAviso);
        Escribe(N(c.importe));
        if (!*c.importe) d_->Campo("IMPORTE")->clear();
        Tecla(Qt::Key_Return);
        EXPECT_EQ(Monto("RECARGO"), C(c.recargo));
        EXPECT_EQ(Monto("IMPORTE"), C(c.queda));
        EXPECT_EQ(NombreFoco(), *c.mensaje ? "txtFields(1)" : "txtFields(4)");
    }
}

TEST_P(Cuotas, F2AcceptsWithTheSurchargeAmount) {
    FrmCuotas& d = Abre();
    Cuotas_("4");
    ASSERT_EQ(d.pRecargoTjt, C(10));
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pRecargoTjt, C(100));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The boxes stay readable for the caller.
    EXPECT_EQ(d.Campo("IMPORTE")->text().toStdString(), "1100");
}

TEST_P(Cuotas, EscapeCancelAndTheCloseBoxHandBackNothing) {
    for (const char* salida : {"Escape", "Cancelar", "Cierre"}) {
        SCOPED_TRACE(salida);
        FrmCuotas& d = Abre();
        Cuotas_("4");
        if (std::string(salida) == "Escape") Tecla(Qt::Key_Escape);
        else if (std::string(salida) == "Cancelar") Clic(d.CmdCancelar);
        else Cierra(d);
        EXPECT_FALSE(d.pAceptar);
        EXPECT_EQ(d.pRecargoTjt, Currency());
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_P(Cuotas, TabLeavesAWrongAmountUncheckedAceptarChecksIt) {
    FrmCuotas& d = Abre();
    Cuotas_("6");
    Escribe("5000");
    Tecla(Qt::Key_Tab);  // no message
    EXPECT_EQ(NombreFoco(), "txtFields(4)");
    EXPECT_THAT(op_.Asked(), testing::IsEmpty());

    Aviso(kImporteMal, kAviso);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.pAceptar);
    EXPECT_EQ(NombreFoco(), "txtFields(1)");

    // Enter in it checks it as well; a right amount then accepts.
    Aviso(kImporteMal, kAviso);
    Tecla(Qt::Key_Return);
    Escribe("500");
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pRecargoTjt, C(50));
}

TEST_P(Cuotas, AceptarBeforeAnyPlanKeepsTheDialogOpen) {
    FrmCuotas& d = Abre();
    Aviso(kMayorACero, kAviso);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.pAceptar);

    Escribe("13");
    Aviso(kCuotasMal, kAviso);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.pAceptar);

    // Instalments changed after a plan was chosen are checked again.
    Escribe("3");
    Tecla(Qt::Key_Return);
    d.Campo("CUOTAS")->setFocus();
    Procesa();
    Escribe("12");
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pRecargoTjt, C(200));
}

// Clicking Aceptar from a wrong count checks it as the focus leaves: the
// operator is told once, and the focus goes back to the count.
TEST_P(Cuotas, AceptarClickedFromAWrongCountTellsItOnce) {
    FrmCuotas& d = Abre();
    Escribe("13");
    Aviso(kCuotasMal, kAviso);
    Clic(d.CmdAceptar);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.pAceptar);
    EXPECT_EQ(NombreFoco(), "txtFields(0)");

    // Changed to a count with a plan, the same click accepts.
    Escribe("3");
    Clic(d.CmdAceptar);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pRecargoTjt, C(50));
}

TEST_P(Cuotas, CancelFromABlankInstalmentsBoxWarnsFirstEscapeDoesNot) {
    FrmCuotas& d = Abre();
    Aviso(kMayorACero, kAviso);
    Clic(d.CmdCancelar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.pAceptar);

    FrmCuotas& e = Abre();
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
}

// A plan percentage that is not a number takes the check's error path; the
// operator's answer ends the check, no plan is chosen and Aceptar refuses.
TEST_P(Cuotas, APlanPercentageThatIsNoNumberTakesTheErrorPath) {
    FrmCuotas& d = Abre();
    d.TxtCantidad[2]->setText("1O");
    const std::string titulo = " - CAMPO_VALIDA Aviso al operador!!! - 5 ";
    op_.AnswerMsgBox(vbAbort).Text("Ha ocurrido el Siguiente Error (13) Type mismatch").Title(titulo);
    Cuotas_("4");
    EXPECT_EQ(NombreFoco(), "txtFields(0)");
    op_.AnswerMsgBox(vbAbort).Title(titulo);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.pAceptar);
    EXPECT_THAT(Bitacora(), testing::HasSubstr("CAMPO_VALIDA"));
}

// The card, coupon and authorisation typed reach no message and no error log.
TEST_P(Cuotas, CardNumbersStayInTheirBoxes) {
    FrmCuotas& d = Abre();
    d.TxtCantidad[2]->setText("1O");
    Cuotas_("3");
    Tecla(Qt::Key_Tab);
    Escribe("4509953566233704");
    Tecla(Qt::Key_Tab);
    Escribe("00123");
    Tecla(Qt::Key_Tab);
    Escribe("A7Z9");
    op_.AnswerMsgBox(vbAbort);
    d.Campo("CUOTAS")->setFocus();
    Procesa();
    Escribe("4");
    Tecla(Qt::Key_Return);
    for (const auto& p : op_.Asked()) EXPECT_THAT(p.text, testing::Not(testing::HasSubstr("4509953566233704")));
    EXPECT_THAT(Bitacora(), testing::Not(testing::HasSubstr("4509953566233704")));
    EXPECT_EQ(d.Campo("SOCIO")->text().toStdString(), "4509953566233704");
    EXPECT_EQ(d.Campo("CUPONNRO")->text().toStdString(), "00123");
    EXPECT_EQ(d.Campo("AUTORIZACION")->text().toStdString(), "A7Z9");
}

// A refused amount to pay stays refused for as long as it is shown: every
// Aceptar checks it again, and nothing is handed back.
TEST_P(Cuotas, ARefusedAmountIsRefusedForAsLongAsItIsShown) {
    struct Caso {
        const char* importe;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"abc", "Importe a pagar: \"abc\" no es un número."},
        {"1e309", "Importe a pagar: \"1e309\" no es un número."},
        {"1.2.3", "Importe a pagar: \"1.2.3\" no es un número."},
        {"12ab", "Importe a pagar: \"12ab\" no es un número."},
        {"-5", kMayorACero},
        {"0", kMayorACero},
        {"5000", kImporteMal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        FrmCuotas& d = Abre();
        Cuotas_("3");
        ASSERT_EQ(NombreFoco(), "txtFields(1)");
        Escribe(c.importe);
        for (int vez = 0; vez < 3; ++vez) {
            Aviso(c.mensaje, kAviso);
            Clic(d.CmdAceptar);
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(d.pAceptar);
            EXPECT_EQ(d.Campo("IMPORTE")->text().toStdString(), c.importe);
            EXPECT_EQ(NombreFoco(), "txtFields(1)");
        }
        // Enter refuses it too; a right amount then accepts.
        Aviso(c.mensaje, kAviso);
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(d.HayError());
        Escribe("1050");
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(d.pAceptar);
        EXPECT_EQ(d.pRecargoTjt, C(50));
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
}

// The amount to pay and the instalments are read as every typed amount is:
// "1.000" is a thousand under a decimal comma and one under a decimal point;
// the amount shown after its check is the amount read.
TEST_P(Cuotas, AmountsAreReadInTheStationsForm) {
    const bool ar = GetParam()[0] != 'C';
    FrmCuotas& d = Abre();
    Cuotas_("3");  // 5 %: 50 on the whole, 1050 to pay
    Escribe("1.000");
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(d.HayError());
    // A thousand is not below the total less perceptions plus the surcharge
    // (950): the surcharge stays; one is, and takes its 5 %.
    EXPECT_EQ(d.Campo("RECARGO")->text().toStdString(), ar ? "50,00" : "0.05");
    EXPECT_EQ(d.Campo("IMPORTE")->text().toStdString(), ar ? "1000" : "1.000");
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pRecargoTjt, ar ? C(50) : C(0.05));

    // With a decimal sign too, the same number under both.
    FrmCuotas& m = Abre();
    Cuotas_("3");
    Escribe("1.000,5");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(m.Campo("IMPORTE")->text().toStdString(), ar ? "1000,5" : "1000.5");
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(m.pAceptar);
    EXPECT_EQ(m.pRecargoTjt, C(50));

    // Instalments that are no number are refused naming the field.
    FrmCuotas& e = Abre();
    for (const char* cuotas : {"abc", "3x", "1.2.3"}) {
        Aviso("Cantidad de cuotas: \"" + std::string(cuotas) + "\" no es un número.", kAviso);
        Escribe(cuotas);
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(e.HayError());
        EXPECT_THAT(Amarillas(), testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, Cuotas, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace
