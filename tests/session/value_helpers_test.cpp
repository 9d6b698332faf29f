#include "session/value_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/system_info.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/regional.h"
#include "session/session_config.h"
#include "support/fake_program.h"
#include "support/test_db.h"

namespace {

using namespace platform::ui;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::AbridorFalso;
using testsupport::ProgramaFalso;

TEST(SeparadorDecimal, FollowsTheStationsNumberFormat) {
    {
        platform::RegionalGuard c(platform::Regional::DeLocale("C"));
        EXPECT_EQ(session::SeparadorDecimal(), ".");
    }
    {
        platform::RegionalGuard ar(platform::Regional::DeLocale("es_AR.UTF-8"));
        EXPECT_EQ(session::SeparadorDecimal(), ",");
    }
    platform::Regional otra = platform::Regional::C();
    otra.separadorDecimal = '\'';  // neither comma nor point reads as the point
    platform::RegionalGuard g(otra);
    EXPECT_EQ(session::SeparadorDecimal(), ".");
}

TEST(DividirTexto, PartsThenOneEmptyElement) {
    struct Caso {
        std::string texto, separador;
        std::vector<std::string> partes;
    };
    const std::vector<Caso> casos = {
        {"S,M,XL", ",", {"S", "M", "XL", ""}},
        {"", ",", {""}},
        {"S,,XL", ",", {"S", "", "XL", ""}},
        {"S,M,", ",", {"S", "M", ""}},       // a separator at the very end adds no part
        {",S", ",", {"", "S", ""}},
        {"ROJO", ",", {"ROJO", ""}},
        {"1x2X3", "x", {"1", "2", "3", ""}},  // the separator is found without regard to case
    };
    for (const auto& c : casos) {
        std::string texto = c.texto;
        std::vector<std::string> partes = {"viejo", "contenido"};
        session::DividirTexto(texto, c.separador, partes);
        EXPECT_EQ(partes, c.partes) << c.texto;
        EXPECT_EQ(texto, "") << c.texto;
    }
}

TEST(DigitoVerificadorEAN, ValidCodesChangedDigitsAndWrongLengths) {
    const std::vector<std::pair<std::string, bool>> casos = {
        {"5901234123457", true},    // EAN-13
        {"4006381333931", true},    // EAN-13
        {"7790001000018", false},   // EAN-13, check digit off by one (right: 9)
        {"7790001000019", true},
        {"5901234123467", false},   // EAN-13 with a body digit changed
        {"96385074", true},         // EAN-8
        {"40170725", true},         // EAN-8
        {"96385075", false},        // EAN-8 with its check digit changed
        {"96335074", false},        // EAN-8 with a body digit changed
        {"10012345678902", true},   // GTIN-14
        {"10012345678912", false},  // GTIN-14 with a body digit changed
        {"590123412345", false},    // 12 digits: not a length that is tested
        {"9638507", false},         // 7
        {"", false},
        {"590123412345X", false},   // the check character reads as 0, the right digit is 7
        {"A0000000000000", true},   // a body character that is not a digit counts as 0
    };
    for (const auto& [codigo, esperado] : casos) EXPECT_EQ(session::DigitoVerificadorEAN(codigo), esperado) << codigo;
}

TEST(CalculaDigitoVerificadorEAN, BodiesOfEan8Ean13AndGtin14) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"590123412345", "7"},   // EAN-13 body
        {"400638133393", "1"},
        {"779000100001", "9"},
        {"700000000000", "3"},   // the "DV" button's zero-filled form of a bare 7
        {"9638507", "4"},        // EAN-8 body
        {"4017072", "5"},
        {"1001234567890", "2"},  // GTIN-14 body
        {"12345678", "4"},       // 8 characters: weighed 1, 3, … so its last digit weighs 3
        {"59012341234", ""},     // 11 characters
        {"", ""},
        {"59012341234567", ""},  // 14 characters
    };
    for (const auto& [cuerpo, digito] : casos) EXPECT_EQ(session::CalculaDigitoVerificadorEAN(cuerpo), digito) << cuerpo;
    // What the computation gives, the test accepts.
    for (const std::string cuerpo : {"590123412345", "9638507", "1001234567890"})
        EXPECT_TRUE(session::DigitoVerificadorEAN(cuerpo + session::CalculaDigitoVerificadorEAN(cuerpo))) << cuerpo;
}

TEST(DibujaPorcentaje, HalfTheBoxInTheBarColourWithTheLabelInverted) {
    QLabel caja;
    caja.resize(200, 40);
    QPalette pal = caja.palette();
    pal.setColor(caja.backgroundRole(), Qt::white);
    pal.setColor(caja.foregroundRole(), Qt::black);
    caja.setPalette(pal);
    QFont f = caja.font();
    f.setPixelSize(20);
    caja.setFont(f);

    long rojo = 255;  // red + 256 green + 65536 blue
    std::string leyenda = "Exportando";
    session::DibujaPorcentaje(caja, ado::Value(50), rojo, leyenda);
    const QImage img = caja.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(200, 40));

    // The corners: bar colour on the left half, the background on the right.
    EXPECT_EQ(QColor(img.pixel(2, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(97, 38)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(103, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(197, 38)), QColor(Qt::white));

    // The label crosses the middle: its strokes under the bar show inverted
    // (black under red gives cyan), those beyond the bar in the text colour.
    // Every pixel under the bar is the not-XOR of red with a grey of the label
    // (g, g, g) -> (g, 255 - g, 255 - g).
    int invertidos = 0, oscuros = 0, otros = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            if (x < 100) {
                if (c == QColor(Qt::red)) continue;
                if (c.red() < 100 && c.green() > 150 && c.blue() > 150) ++invertidos;
                if (std::abs(c.red() + c.green() - 255) > 3 || std::abs(c.green() - c.blue()) > 3) ++otros;
            } else if (x > 100) {
                if (c == QColor(Qt::white)) continue;
                if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++oscuros;
            }
        }
    }
    EXPECT_GT(invertidos, 10);
    EXPECT_GT(oscuros, 10);
    EXPECT_EQ(otros, 0);

    // No bar at 0 %: the box is the background and the text only.
    session::DibujaPorcentaje(caja, ado::Value(0), rojo, leyenda);
    const QImage cero = caja.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(cero.pixel(2, 1)), QColor(Qt::white));

    EXPECT_THROW(session::DibujaPorcentaje(caja, ado::Value(ado::Value::Null), rojo, leyenda), vb::Error);
}

class FechaServidorTest : public testing::Test {
protected:
    ~FechaServidorTest() override {
        session::gUtilizarFechaDia = false;
        database::LiberaInstancias();
    }
    void Abrir() {
        database::gDBPrincipal().gCnn.Open(db_.connectionString());
        database::gDBPrincipal().gOpenFlag = true;
    }
    testsupport::TestDatabase db_;
    ScriptedOperator op_;
    OperatorGuard guard_{op_};
};

double Segundos(const ado::DateTime& a, const ado::DateTime& b) { return std::fabs(a.Ole() - b.Ole()) * 86400.0; }

TEST_F(FechaServidorTest, TheServersTimeToTheSecondEvenWithTheOperationDateConfigured) {
    Abrir();
    database::gDBPrincipal().gCnn.Execute(
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'FECHAOPERHASTA', '15/03/2021')");
    session::gUtilizarFechaDia = true;

    const ado::DateTime antes = ado::DateTime::Now();
    const ado::DateTime f = session::FechaServidor();
    EXPECT_LT(Segundos(f, antes), 5.0);
    EXPECT_EQ(f.ToParts().millisecond, 0);
    EXPECT_THAT(op_.Asked(), IsEmpty());
}

TEST_F(FechaServidorTest, NoServerGivesTheStationClock) {
    // No connection at all, and the data layer told not to ask.
    database::gDBPrincipal().SinMensajes = true;
    session::gUtilizarFechaDia = true;
    const ado::DateTime f = session::FechaServidor();
    EXPECT_LT(Segundos(f, ado::DateTime::Now()), 5.0);
    EXPECT_THAT(op_.Unexpected(), IsEmpty());
}

// When the server gives no date: the configured operation date, else the clock.
TEST_F(FechaServidorTest, WithoutTheServersDateTheConfiguredOperationDate) {
    Abrir();
    struct Caso {
        bool utilizarFechaDia;
        std::string fechaOper;
        std::optional<ado::DateTime> esperada;  // nullopt: the station clock
    };
    const std::vector<Caso> casos = {
        {true, "15/03/2021", ado::DateTime::FromParts(2021, 3, 15)},
        {true, "5/1/2022 08:30", ado::DateTime::FromParts(2022, 1, 5, 8, 30)},
        {true, "2021-03-15", ado::DateTime::FromParts(2021, 3, 15)},
        {true, "31/02/2021", std::nullopt},
        {true, "29/02/2024", ado::DateTime::FromParts(2024, 2, 29)},
        {true, "29/02/2023", std::nullopt},
        {true, "15/03/2021 25:00", std::nullopt},
        {true, "", std::nullopt},
        {false, "15/03/2021", std::nullopt},
    };
    for (const auto& c : casos) {
        database::gDBPrincipal().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FECHAOPERHASTA'");
        database::gDBPrincipal().gCnn.Execute(
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'FECHAOPERHASTA', '" + c.fechaOper + "')");
        session::gUtilizarFechaDia = c.utilizarFechaDia;
        const ado::DateTime f = session::FechaSinServidor();
        if (c.esperada) EXPECT_EQ(f, *c.esperada) << c.fechaOper;
        else EXPECT_LT(Segundos(f, ado::DateTime::Now()), 5.0) << c.fechaOper;
    }
    // No key at all.
    database::gDBPrincipal().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FECHAOPERHASTA'");
    session::gUtilizarFechaDia = true;
    EXPECT_LT(Segundos(session::FechaSinServidor(), ado::DateTime::Now()), 5.0);
    EXPECT_THAT(op_.Unexpected(), IsEmpty());
}

TEST(EjecutarComando, APathWithBlanksIsQuotedAndAQuotedLineKeepsItsArguments) {
    ProgramaFalso sinArgs("programa con blancos.sh");
    session::EjecutarComando(sinArgs.ruta(), false);
    EXPECT_THAT(sinArgs.Argumentos(), testing::Optional(IsEmpty()));

    ProgramaFalso conArgs("otro programa.sh");
    session::EjecutarComando("\"" + conArgs.ruta() + "\" @Server=x \"dos palabras\"", true);
    EXPECT_THAT(conArgs.Argumentos(), testing::Optional(ElementsAre("@Server=x", "dos palabras")));

    // Nothing that can be started: nothing reported.
    ScriptedOperator op;
    OperatorGuard guard(op);
    session::EjecutarComando("/no/existe/programa.exe", false);
    EXPECT_THAT(op.Asked(), IsEmpty());
}

TEST(AbrirURL, OpensWebAddressesAndRefusesTheRest) {
    AbridorFalso abridor;
    ScriptedOperator op;
    OperatorGuard guard(op);

    session::AbrirURL("  https://www.ejemplo.com.ar/articulo?id=5  ");
    EXPECT_THAT(abridor.programa().Argumentos(), testing::Optional(ElementsAre("https://www.ejemplo.com.ar/articulo?id=5")));

    op.AnswerMsgBox(vbOK).Text("URL vacia").Style(vbExclamation);
    session::AbrirURL("   ");
    op.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: javascript:alert(1)\r\nCodigo: 2").Style(vbCritical);
    session::AbrirURL("javascript:alert(1)");
    op.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: /no/existe/pagina.html\r\nCodigo: 2").Style(vbCritical);
    session::AbrirURL("/no/existe/pagina.html");
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
}

// An address stored in the database is opened only as an http, https or ftp
// address or an existing document: a command line or a program is never started.
TEST(AbrirURL, NeverStartsAProgramNamedByTheAddress) {
    AbridorFalso abridor;
    ProgramaFalso programa("programa.sh");
    ScriptedOperator op;
    OperatorGuard guard(op);

    const std::string linea = "\"" + programa.ruta() + "\" http://servidor:5055/modulo";
    op.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: " + linea + "\r\nCodigo: 2").Style(vbCritical);
    session::AbrirURL(linea);
    op.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: " + programa.ruta() + "\r\nCodigo: 2").Style(vbCritical);
    session::AbrirURL(programa.ruta());
    op.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: sh -c http://servidor/\r\nCodigo: 2").Style(vbCritical);
    session::AbrirURL("sh -c http://servidor/");
    EXPECT_EQ(programa.Argumentos(), std::nullopt);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());

    // An existing document goes to the desktop's opener.
    const size_t preguntas = op.Asked().size();
    testsupport::TestFolder carpeta;
    const std::string documento = carpeta.file("lista de precios.pdf");
    std::ofstream(documento) << "%PDF-1.4\n";
    session::AbrirURL(documento);
    EXPECT_THAT(abridor.programa().Argumentos(), testing::Optional(ElementsAre(documento)));
    EXPECT_EQ(op.Asked().size(), preguntas);
}

}  // namespace
