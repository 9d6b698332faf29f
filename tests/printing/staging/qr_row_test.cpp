// The QR code's text and picture, and the picture row of a staged voucher:
// currency and rate of the day, the authority's picture by date, the logo,
// one row per voucher, the QR file removed; and nothing of a call left when
// one of its statements in the task, other-concept or picture sections is
// refused. On the embedded back end and through the SQLite ODBC driver, in
// the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "printing/staging/qr_generator.h"
#include "printing/staging/staged_rows.h"
#include "session/startup.h"
#include "support/env_guard.h"

namespace {

namespace faults = ado::sqlite_faults;
using printing::TextoQR;
using printing::ValoresQR;
using testing::ElementsAre;

// The JSON object a QR text carries.
std::string Json(const std::string& texto) {
    const std::string prefijo = "https://www.afip.gob.ar/fe/qr/?p=";
    EXPECT_EQ(texto.substr(0, prefijo.size()), prefijo);
    // What follows the prefix is Base64; decoding it gives the JSON as raw bytes, so the tests can
    // compare key order and number format exactly.
    return QByteArray::fromBase64(QByteArray::fromStdString(texto.substr(prefijo.size()))).toStdString();
}

TEST(TextoQR, LaFormaPublicadaConSusNumerosLlanos) {
    // The amount is text in hundredths and the rate text in millionths: 125054 gives 1250.54 and
    // 1461900000 gives 1461.9. The rate may also be a plain int16_t, which is written as it
    // stands.
    ValoresQR v{1, "2026-12-10", "30714582369", 3, 0, 77, "000000000125054", "DOL", std::string("0000000001461900000"),
                0, "20174589634", "A", "76504418259231"};
    EXPECT_EQ(Json(TextoQR(v)),
              "{\"ver\":1,\"fecha\":\"2026-12-10\",\"cuit\":30714582369,\"ptoVta\":3,\"tipoCmp\":0,\"nroCmp\":77,"
              "\"importe\":1250.54,\"moneda\":\"DOL\",\"ctz\":1461.9,\"tipoDocRec\":0,\"nroDocRec\":20174589634,"
              "\"tipoCodAut\":\"A\",\"codAut\":76504418259231}");

    struct Caso {
        const char* nombre;
        std::string importe;
        std::variant<int16_t, std::string> ctz;
        std::string documento, cae;
        std::string importeJson, ctzJson, documentoJson, caeJson;
    };
    // Trailing zeros go and small values stay in plain notation: 1 millionth is 0.000001, not an
    // exponent. Minus zero loses its sign and text that is no number counts as 0. A document or
    // code made of digits is written as a number, so "007" becomes 7; otherwise, empty included,
    // it is a quoted string.
    const std::vector<Caso> casos = {
        {"pesos", "000000000150000", int16_t{1}, "0", "", "1500", "1", "0", "\"\""},
        {"centavos", "000000000000005", std::string("0000000000001000000"), "007", "1", "0.05", "1", "7", "1"},
        {"negativo", "-000000000001050", std::string("0000000000000500000"), "", "", "-10.5", "0.5", "\"\"", "\"\""},
        {"cero negativo", "-000000000000000", std::string("0000000000000000001"), "20-1", "x\"y", "0", "0.000001",
         "\"20-1\"", "\"x\\\"y\""},
        {"texto que no es numero", "abc", std::string(""), "", "", "0", "0", "\"\"", "\"\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ValoresQR w = v;
        w.importe = c.importe;
        w.ctz = c.ctz;
        w.nroDocRec = c.documento;
        w.codAut = c.cae;
        const std::string json = Json(TextoQR(w));
        // The neighbouring keys are part of the expected text so that the whole value has to
        // match; a bare "1" would also be found inside "1500".
        EXPECT_THAT(json, testing::HasSubstr(",\"importe\":" + c.importeJson + ",\"moneda\":"));
        EXPECT_THAT(json, testing::HasSubstr(",\"ctz\":" + c.ctzJson + ",\"tipoDocRec\":"));
        EXPECT_THAT(json, testing::HasSubstr(",\"nroDocRec\":" + c.documentoJson + ",\"tipoCodAut\":"));
        EXPECT_THAT(json, testing::EndsWith(",\"codAut\":" + c.caeJson + "}"));
    }
}

// The JSON is valid whatever bytes a value holds: text of the station's code
// page (Windows-1252) is read as such, UTF-8 as UTF-8, and every character
// past ASCII and every control character is written as a \u escape.
TEST(TextoQR, LosTextosSonJsonValidoEnCualquierCodificacion) {
    // In the UTF-8 case the literal is split because a hex escape takes all the hex digits after
    // it and would swallow the "a". The cut sequence is not valid UTF-8, so its bytes E2 82 are
    // read as two Windows-1252 characters. The last case gives its length, 8, and adds the zero
    // byte separately.
    const struct {
        const char* caso;
        std::string valor;
        QString leido;  // the value the JSON gives back
    } casos[] = {
        {"Windows-1252", "DNI N\xBA 20.174.589-\xD1", QStringLiteral("DNI Nº 20.174.589-Ñ")},
        {"UTF-8", "Pe\xC3\xB1" "a \xE2\x82\xAC 5", QStringLiteral("Peña € 5")},
        {"fuera del plano basico", "x\xF0\x9F\x98\x80y", QString::fromUtf8("x\xF0\x9F\x98\x80y")},
        {"secuencia cortada", "ab\xE2\x82", QString::fromUtf8("ab\xC3\xA2\xE2\x80\x9A")},
        {"controles y comillas", std::string("a\"b\\c\x01\x7F\n", 8) + '\0' + "d",
         QString::fromUtf8("a\"b\\c\x01\x7F\n") + QChar(u'\0') + QStringLiteral("d")},
    };
    ValoresQR v{1, "2026-12-10", "30714582369", 3, 0, 77, "000000000125054", "PES", int16_t{1}, 0, "", "A", ""};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // One value goes into three text fields, so the escaping is checked for the document, the
        // code and the currency alike.
        v.nroDocRec = c.valor;
        v.codAut = c.valor;
        v.moneda = c.valor;
        const std::string json = Json(TextoQR(v));
        // Works whether char is signed or not: a byte past ASCII is either negative and fails the
        // first test, or large and fails the second. DEL, 0x7F, is excluded too.
        EXPECT_TRUE(std::all_of(json.begin(), json.end(), [](char b) { return b >= 0x20 && b < 0x7F; })) << json;
        QJsonParseError error{};
        const QJsonDocument documento = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
        for (const char* clave : {"nroDocRec", "codAut", "moneda"})
            EXPECT_EQ(documento.object().value(QLatin1String(clave)).toString(), c.leido) << clave;
        // A number read back intact shows that the odd text did not spill into the neighbouring
        // fields.
        EXPECT_EQ(documento.object().value(QLatin1String("importe")).toDouble(), 1250.54);
    }
}

TEST(GeneradorQR, SinArchivoNoHayImagenYElArchivoSeVaConElGenerador) {
    // GenerarImagen needs crearArchivo to have run on the same object; without it the answer is an
    // empty path.
    printing::GeneradorQR sinArchivo;
    EXPECT_EQ(sinArchivo.GenerarImagen(1, "2024-01-01", "1", 1, 0, 1, "0", "PES", int16_t{1}, 0, "", "A", ""), "");

    std::string archivo;
    {
        // The generator lives in its own block so that its destructor has run by the time the file
        // is looked for below.
        printing::GeneradorQR qr;
        archivo = qr.crearArchivo();
        ASSERT_FALSE(archivo.empty());
        // rfind from position 0 is a starts-with test: the file has to lie in the private
        // temporary folder.
        EXPECT_EQ(archivo.rfind(platform::PrivateTempFolder(), 0), 0u);
        EXPECT_EQ(qr.GenerarImagen(1, "2024-01-01", "1", 1, 0, 1, "0", "PES", int16_t{1}, 0, "", "A", ""), archivo);
        QImage leida(QString::fromStdString(archivo));
        // QImage equality also compares the pixel format, and a PNG may load in another one, hence
        // the conversion before comparing with the drawn code.
        EXPECT_EQ(leida.convertToFormat(QImage::Format_Grayscale8),
                  printing::DibujaQR(TextoQR({1, "2024-01-01", "1", 1, 0, 1, "0", "PES", int16_t{1}, 0, "", "A", ""})));
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(archivo)));
}

// Fixture for the picture row. The authority pictures and the logo are files of recognisable text,
// since the tests compare stored bytes and need no real image there; only the QR picture is
// decoded.
class FilaQR : public stagingtest::ConComprobantes {
protected:
    void SetUp() override {
        ConComprobantes::SetUp();
        // A temporary folder of this test's own: another test program running
        // beside it writes its QR files in the shared one.
        QDir().mkpath(QString::fromStdString(logs_.file("tmp")));
        temp_.emplace("TEMP", nullptr);
        tmp_.emplace("TMP", nullptr);
        tmpdir_.emplace("TMPDIR", logs_.file("tmp"));
        // The session key is a global, kept here and put back in TearDown. Its value contains a
        // bar, so "CAJA1|MARTA|FC  |CE" is three columns, not four.
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "CAJA1|MARTA";
        afip_ = Escribe(logs_.file("AFIP.PNG"), "afip");
        arca_ = Escribe(logs_.file("ARCA.PNG"), "arca-arca");
        QDir().mkpath(QString::fromStdString(logs_.file("img")));
        logo_ = Escribe(logs_.file("img/logo.jpg"), std::string(3000, 'L'));
        // Has to follow the base SetUp, which opens the database this key is written to.
        PonCfg("RutaImagenes", logs_.file("img"));
    }
    void TearDown() override {
        session::gSeccionIni = seccion_;
        // The base TearDown runs while the temporary folder variables are still this test's; they
        // are released afterwards, in reverse order of their setting.
        ConComprobantes::TearDown();
        tmpdir_.reset();
        tmp_.reset();
        temp_.reset();
    }
    // Optional, so that the variables can be set in the middle of SetUp, once the folder exists,
    // and released at a chosen point of TearDown.
    std::optional<testsupport::EnvGuard> temp_, tmp_, tmpdir_;

    static std::string Escribe(const std::string& ruta, const std::string& datos) {
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before the data are returned as the expected value.
        std::ofstream(ruta, std::ios::binary) << datos;
        return datos;
    }

    // The picture row of a voucher: Usuario, TC, muestra_logo; the three
    // pictures' bytes apart.
    struct Fila {
        std::string claves;
        QByteArray qr, autoridad, logo;
        // Kept separately because the bytes of a Null logo don't tell it from a logo stored empty.
        bool logoNulo = false;
    };
    std::vector<Fila> FilasQR(const std::string& cpte) {
        std::vector<Fila> r;
        ado::Recordset rs;
        rs.Open("SELECT * FROM AUX_MV_CPTEQR WHERE IdComprobante = '" + cpte + "'", directa_);
        // Reads from the current record of rs, so it is valid only inside the loop below. A value
        // that is not of type Bytes, Null included, goes through its text form.
        const auto bytes = [&](const char* c) {
            const ado::Value& v = rs(c).GetValue();
            if (v.type() != ado::Value::Type::Bytes) return QByteArray::fromStdString(v.AsText());
            const ado::Bytes& b = v.ToBytes();
            return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
        };
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back({rs("Usuario").GetValue().AsText() + "|" + rs("TC").GetValue().AsText() + "|" +
                             rs("muestra_logo").GetValue().AsText(),
                         bytes("QR_AFIP"), bytes("IMG_AFIP"), bytes("LOGO_EMPRESA"),
                         rs("LOGO_EMPRESA").GetValue().IsNull()});
        return r;
    }

    // The picture the row holds equals the code of the expected values.
    static void EsElCodigoDe(const QByteArray& png, const ValoresQR& v) {
        const QImage leida = QImage::fromData(png, "PNG");
        // A failed ASSERT leaves this helper only; the calling test goes on with its next check.
        ASSERT_FALSE(leida.isNull());
        EXPECT_EQ(leida.convertToFormat(QImage::Format_Grayscale8), printing::DibujaQR(TextoQR(v)));
    }

    std::string afip_, arca_, logo_;
    std::string seccion_;
};

TEST_P(FilaQR, LaFacturaElectronicaEnDolaresDeLaDemo) {
    ASSERT_TRUE(Uno("FC", "000300000077A"));
    const std::vector<Fila> filas = FilasQR("000300000077A");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].claves, "CAJA1|MARTA|FC  |CE");
    // Point of sale and number come from the voucher's own key: 0003 gives 3 and 00000077 gives
    // 77.
    EsElCodigoDe(filas[0].qr, {1, "2026-12-10", "30714582369", 3, 0, 77, "000000000125054", "DOL",
                               std::string("0000000001461900000"), 0, "20174589634", "A", "76504418259231"});
    // The voucher is dated 2026-12-10, after the start date 01/12/2024, so the new picture is the
    // one stored.
    EXPECT_EQ(filas[0].autoridad.toStdString(), arca_);
    EXPECT_EQ(filas[0].logo.toStdString(), logo_);
    // The start of the authority's new picture was seeded on first use.
    EXPECT_EQ(stagingtest::FilasDe(directa_, "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = "
                                             "'cfgFechaInicioeFacARCA' AND GRUPO = 'DATOS'"),
              std::vector<std::string>{"01/12/2024"});
    // No QR file stays behind.
    EXPECT_TRUE(QDir(QString::fromStdString(platform::PrivateTempFolder()))
                    .entryList({"qr-*.png"}, QDir::Files)
                    .isEmpty());
}

TEST_P(FilaQR, MonedaYCotizacionDelDia) {
    // The row inserted second has the earlier hour, 08:00, so the expected 851.5 shows that the
    // last one loaded wins and not the latest time. The 999 of the next day must never turn up.
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('2024-03-20T09:00:00', 1, 850.25, 910)");
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('2024-03-20T08:00:00', 1, 851.5, 912.125)");
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('2024-03-21T08:00:00', 1, 999, 999)");
    struct Caso {
        const char* nombre;
        std::string fecha, moneda;
        std::string monedaQR;
        std::variant<int16_t, std::string> ctz;
    };
    // Currency 2 reads Moneda2 and 3 reads moneda3, scaled by a million: 851.5 becomes 851500000.
    // Where there is no rate for the day or no column for the currency, the rate is the integer 1,
    // though the code stays DOL. A blank or 0 currency counts as pesos.
    const std::vector<Caso> casos = {
        {"pesos", "20240320", "1", "PES", int16_t{1}},
        {"moneda 0 son pesos", "20240320", "0", "PES", int16_t{1}},
        {"moneda en blanco", "20240320", " ", "PES", int16_t{1}},
        {"dolar: la ultima cotizacion cargada del dia", "20240320", "2", "DOL", std::string("0000000000851500000")},
        {"moneda 3", "20240320", " 3", "DOL", std::string("0000000000912125000")},
        {"sin cotizacion ese dia", "20240322", "2", "DOL", int16_t{1}},
        {"moneda sin columna de cotizacion", "20240320", "7", "DOL", int16_t{1}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string cpte = "00054444000" + std::to_string(n++) + "B";
        // The document number has spaces on purpose: "20 111 222" is expected in the code as
        // 20111222. The amount 100.5 is expected as 10050 hundredths.
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, FECHA, Moneda, Importe, documentotipo, DOCUMENTONUMERO) "
                "VALUES ('" + cpte + "', 'FC', '" + c.fecha + "', '" + c.moneda + "', 100.5, 'DNI', '20 111 222')");
        ASSERT_TRUE(Uno("FC", cpte));
        const std::vector<Fila> filas = FilasQR(cpte);
        ASSERT_EQ(filas.size(), 1u);
        const std::string dia = c.fecha.substr(0, 4) + "-" + c.fecha.substr(4, 2) + "-" + c.fecha.substr(6, 2);
        // n was already advanced when cpte was built, hence n - 1: the first case is number
        // 44440000.
        EsElCodigoDe(filas[0].qr, {1, dia, "30714582369", 5, 0, 44440000 + n - 1, "000000000010050", c.monedaQR, c.ctz,
                                   0, "20111222", "A", ""});
    }
}

TEST_P(FilaQR, ImagenDeLaAutoridadPorFechaYLogo) {
    struct Caso {
        const char* nombre;
        std::string inicio, fecha, tc, logo;  // logo: "PrintLogo_Otros"; "sin" removes the file
        std::string claves, autoridad;
        bool conLogo;
    };
    // The start date itself belongs to the new picture: the 14th gives the old one, the 15th the
    // new. Spaces around the configured date are accepted. The mark is CE when a logo is stored
    // and NO when it is not.
    const std::vector<Caso> casos = {
        {"antes del cambio", "15/03/2024", "20240314", "FC", "SI", "CAJA1|MARTA|FC  |CE", "afip", true},
        {"el mismo dia", "15/03/2024", "20240315", "FC", "SI", "CAJA1|MARTA|FC  |CE", "arca-arca", true},
        {"despues", " 15/03/2024 ", "20240316", "FC", "SI", "CAJA1|MARTA|FC  |CE", "arca-arca", true},
        {"sin logo en la carpeta", "15/03/2024", "20240316", "FC", "sin", "CAJA1|MARTA|FC  |NO", "arca-arca", false},
        {"un tipo sin logo", "15/03/2024", "20240316", "OT", "NO", "CAJA1|MARTA|OT  |NO", "arca-arca", false},
        {"otros con logo", "15/03/2024", "20240316", "OT", "SI", "CAJA1|MARTA|OT  |CE", "arca-arca", true},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonCfg("cfgFechaInicioeFacARCA", c.inicio);
        PonCfg("PrintLogo_Otros", c.logo);
        // The file is written again in the other cases, so its removal does not carry over. The OT
        // case with NO therefore has a logo on disk, and its missing picture is due to the
        // setting.
        if (c.logo == "sin") std::remove(logs_.file("img/logo.jpg").c_str());
        else Escribe(logs_.file("img/logo.jpg"), logo_);
        const std::string cpte = "00063333000" + std::to_string(n++) + "A";
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, FECHA, Moneda, Importe) VALUES ('" + cpte + "', '" + c.tc +
                "', '" + c.fecha + "', '1', 10)");
        ASSERT_TRUE(Uno(c.tc, cpte));
        const std::vector<Fila> filas = FilasQR(cpte);
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].claves, c.claves);
        EXPECT_EQ(filas[0].autoridad.toStdString(), c.autoridad);
        // Without a logo the column must be Null, not an empty picture.
        EXPECT_EQ(filas[0].logoNulo, !c.conLogo);
        if (c.conLogo) EXPECT_EQ(filas[0].logo.toStdString(), logo_);
    }
}

TEST_P(FilaQR, DosPreparacionesDejanUnaFilaYSinCodigoNoHayImagenes) {
    // A row of the same voucher left by another station. Staging has to replace it, because a
    // voucher keeps one picture row whoever prepared it.
    Ejecuta("INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, muestra_logo) VALUES ('OTRA|CAJA', 'FC', "
            "'000300000077A', 'IZ')");
    ASSERT_TRUE(Uno("FC", "000300000077A"));
    ASSERT_TRUE(Uno("FC", "000300000077A"));
    ASSERT_EQ(FilasQR("000300000077A").size(), 1u);
    EXPECT_EQ(FilasQR("000300000077A")[0].claves, "CAJA1|MARTA|FC  |CE");

    // No private temporary folder: no QR file, hence neither code nor
    // authority picture; the logo still goes.
    testsupport::EnvGuard tmp("TMPDIR", logs_.file("AFIP.PNG").c_str());
    // TMPDIR now names a regular file, and no folder can be created beneath one. Staging still
    // succeeds: the missing code is not an error.
    ASSERT_TRUE(Uno("FC", "000300000077A"));
    const std::vector<Fila> filas = FilasQR("000300000077A");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_TRUE(filas[0].qr.isEmpty());
    EXPECT_TRUE(filas[0].autoridad.isEmpty());
    EXPECT_EQ(filas[0].logo.toStdString(), logo_);
}

TEST_P(FilaQR, UnaSentenciaRechazadaEnTareasConceptosOImagenesNoDejaNada) {
    // Rows of a user X|y that no call stages for. The two picture rows belong to vouchers staged
    // below, so a successful call deletes them and a refused one must bring them back.
    Ejecuta("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo) VALUES ('X|y', 'FC', 'z', 0, '')");
    Ejecuta("INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, muestra_logo) VALUES ('X|y', 'OT', '000100000042X', 'IZ')");
    Ejecuta("INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, muestra_logo) VALUES ('X|y', 'FC', '000300000077A', 'IZ')");
    // The fixed order makes the comparison independent of the order of insertion, which changes
    // when rows are put back at the end of a round.
    const auto imagenes = [&] { return stagingtest::FilasDe(directa_, "SELECT Usuario, TC, IdComprobante, muestra_logo FROM AUX_MV_CPTEQR ORDER BY 1, 2, 3"); };
    const std::string antes = Tabla();
    const std::vector<std::string> imagenesAntes = imagenes();
    struct Llamada {
        const char* nombre;
        std::string tc, cpte, filtro, tipos;  // the staged rows' kinds once it goes through
        int minimo;                           // statements that must fail before it does
    };
    // The list of kinds begins with a bar when the first staged row has an empty kind.
    const std::vector<Llamada> llamadas = {
        {"orden de trabajo: tareas, texto rico, conceptos", "OT", "000100000042X", "", "|M|TA|TA|TA|M|OC|OC", 12},
        {"diario de una tarea", "OT", "000100000042X", "MONT", "M|TA|TA", 6},
        {"factura en dolares con su imagen", "FC", "000300000077A", "", "|M|IN", 6},
    };
    for (const Llamada& l : llamadas) {
        SCOPED_TRACE(l.nombre);
        int fallidas = 0;
        // n is the position of the statement to be refused. It grows until the call ends before
        // reaching that statement, so each one the call runs is refused once.
        for (int n = 0; n < 80; ++n) {
            SCOPED_TRACE("sentencia " + std::to_string(n));
            platform::ui::ScriptedOperator op;
            platform::ui::OperatorGuard guardia(op);
            // A refused statement may raise a message box; the scripted answer ends the call
            // instead of waiting for a person or retrying.
            op.AnswerMsgBox(platform::ui::vbAbort);
            faults::FailStatement(db_.path(), n, 547);
            const bool preparado = Uno(l.tc, l.cpte, l.filtro);
            // The fault is still waiting, so the call ran fewer statements than n + 1 and nothing
            // was refused: this is the run that has to succeed, and its rows are checked before
            // leaving the loop.
            if (faults::StatementFaultPending(db_.path())) {
                EXPECT_TRUE(preparado);
                std::string tipos;
                // A flag is needed because the first kind may be an empty string, so an empty
                // tipos does not mean that nothing was read yet.
                bool primera = true;
                for (const std::string& t : Filas(l.cpte, "Tipo")) {
                    tipos += (primera ? "" : "|") + t;
                    primera = false;
                }
                EXPECT_EQ(tipos, l.tipos);
                ASSERT_EQ(FilasQR(l.cpte).size(), 1u);
                EXPECT_EQ(FilasQR(l.cpte)[0].claves.substr(0, 11), "CAJA1|MARTA");
                break;
            }
            ++fallidas;
            EXPECT_FALSE(preparado);
            EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
            // Stops the test at the first difference, as the following rounds compare with the
            // same starting state and would only repeat the failure.
            ASSERT_EQ(Tabla(), antes);
            ASSERT_EQ(imagenes(), imagenesAntes);
            // A transaction left open would hold the changes without undoing them and would take
            // in the next call's statements.
            EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
        }
        // Guards against a loop that proves nothing: if the faults never reached the call, the
        // first round would succeed and fallidas would stay at 0.
        EXPECT_GE(fallidas, l.minimo);
        // Back to the start for the next call.
        Ejecuta("DELETE FROM AUX_MV_CPTE WHERE Usuario <> 'X|y'");
        Ejecuta("DELETE FROM AUX_MV_CPTEQR WHERE Usuario <> 'X|y'");
        // Puts back only what the successful call replaced: after the OT call its row is missing
        // while the FC one is still there, and a plain INSERT of both would duplicate the latter.
        Ejecuta("INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, muestra_logo) SELECT 'X|y', 'OT', '000100000042X', 'IZ' WHERE NOT EXISTS (SELECT 1 FROM AUX_MV_CPTEQR WHERE TC = 'OT')");
        Ejecuta("INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, muestra_logo) SELECT 'X|y', 'FC', '000300000077A', 'IZ' WHERE NOT EXISTS (SELECT 1 FROM AUX_MV_CPTEQR WHERE TC = 'FC')");
        ASSERT_EQ(imagenes(), imagenesAntes);
    }
}

INSTANTIATE_TEST_SUITE_P(Entornos, FilaQR, stagingtest::kEntornos, stagingtest::NombreEntorno);

}  // namespace
