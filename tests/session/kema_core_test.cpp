// The KemaCore link against a small HTTP server on 127.0.0.1 run by the test:
// the ticket request, the Id of base asked after a 428, the diagnostics, and the
// browser start through a scripted launcher.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "support/local_http_server.h"
#include "session/kema_core.h"

using namespace session;
using sessiontest::ConBaseDeDatos;
using platform::ui::vbCritical;
using platform::ui::vbExclamation;
using platform::ui::vbInformation;
using platform::ui::vbOK;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

using testsupport::Pedido;
using testsupport::ServidorLocal;

// Fixture that stands in for the outside parties: servidor hands out queued answers and keeps the
// requests, the launcher hook records browser starts, and op_ answers the message and input boxes
// in a scripted order.
class KemaCoreTest : public ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        auto& db = database::gDBPrincipal();
        // These values reappear in the ticket request. The password has a blank, & and = so that a
        // missing encoding would break the form body apart.
        db.gServidor = "SRV01";
        db.gDBName = "ALAMOS";
        db.gUsuario = "sa";
        db.gUserPassWord = "clave sql&=";
        database::gClaveSistema() = "admin";
        // Kept for TearDown: the hook is global and the lambda captures this fixture, so leaving
        // it installed would call into a destroyed object.
        antes_ = GanchoLanzadorNavegador();
        GanchoLanzadorNavegador() = [this](const LanzamientoNavegador& l) {
            lanzados.push_back(l);
            return lanzadorResponde;
        };
        // Ends the session name sent with the request, quendaril|ADMIN|CAJA1.
        setenv("COMPUTERNAME", "CAJA1", 1);
    }
    void TearDown() override {
        GanchoLanzadorNavegador() = antes_;
        database::gClaveSistema().clear();
        unsetenv("COMPUTERNAME");
        // The base part goes last, the reverse of SetUp, so the database is still there during the
        // steps above.
        ConBaseDeDatos::TearDown();
    }
    // Adds a row and does not replace one, so a key is configured once per test and changed with
    // an UPDATE. Key and value go into the statement as they are and must not contain a single
    // quote.
    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                "')");
    }
    std::string Comando(const std::string& direccion) { return "msedge --app=" + direccion; }
    // The address a launch opened.
    static std::string Direccion(const LanzamientoNavegador& l) {
        if (l.argumentos.empty()) return {};
        const std::string& a = l.argumentos.back();
        // The address is the last argument; the 6 characters of "--app=" are cut when present, and
        // other text is returned whole.
        return a.rfind("--app=", 0) == 0 ? a.substr(6) : a;
    }

    ServidorLocal servidor;
    std::vector<LanzamientoNavegador> lanzados;
    // Set to false to play a browser that does not start.
    bool lanzadorResponde = true;

private:
    LanzadorNavegador antes_;
};

// Follows a link through to the page: the path without query and fragment becomes the module, and
// the ticket is trimmed and encoded, so "  tk/1+x  " ends up as tk%2F1%2Bx. The configured " 7 "
// is trimmed as well.
TEST_F(KemaCoreTest, ADirectLinkGetsATicketAndOpensItsPage) {
    Configura("KEMACORE_IDBASE", " 7 ");
    servidor.Responde(200, "  tk/1+x  ");
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/ventas/pedidos?directo=1#arriba"), true));

    // ASSERT, because the next line takes the first request and there must be one.
    ASSERT_EQ(servidor.pedidos.size(), 1u);
    const Pedido& p = servidor.pedidos[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.ruta, "/api/qelt/auth-ticket");
    EXPECT_EQ(p.cabeceras.at("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(p.cabeceras.at("accept"), "text/plain");
    EXPECT_EQ(p.cuerpo,
              "servidor=SRV01&baseDatos=ALAMOS&usuarioSql=sa&passwordSql=clave%20sql%26%3D&usuarioSistema=ADMIN"
              "&passwordSistema=admin&modulo=ventas%2Fpedidos&nombreSesion=quendaril%7CADMIN%7CCAJA1"
              "&idBaseCentral=7");
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(Direccion(lanzados[0]), servidor.Base() + "/qelt/consume?t=tk%2F1%2Bx");
}

TEST_F(KemaCoreTest, A428AsksForTheIdOnceStoresItAndRepeatsTheRequest) {
    // Answers are handed out in the order they were queued: the first request gets the 428 and the
    // repeated one the ticket.
    servidor.Responde(428, "falta id");
    servidor.Responde(200, "tk2");
    op_.AnswerInputBox(" 15 ")
        .Title("KemaCore - Falta un dato de configuracion")
        .TextContains("Es el numero que identifica esta base en KEMA_CENTRAL");
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod?directo=1"), true));

    ASSERT_EQ(servidor.pedidos.size(), 2u);
    EXPECT_THAT(servidor.pedidos[0].cuerpo, Not(HasSubstr("idBaseCentral")));
    EXPECT_THAT(servidor.pedidos[1].cuerpo, testing::EndsWith("&idBaseCentral=15"));
    // The typed " 15 " is stored trimmed, so later links can send the Id with the first request.
    EXPECT_EQ(Guardado("KEMACORE_IDBASE"), "15");
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(Direccion(lanzados[0]), servidor.Base() + "/qelt/consume?t=tk2");
}

TEST_F(KemaCoreTest, ASecond428ShowsTheDiagnostic) {
    // An Id is already configured, yet a 428 still asks for a new one. The second 428 does not ask
    // again, which would otherwise go on for as long as the server refused.
    Configura("KEMACORE_IDBASE", "3");
    servidor.Responde(428, "");
    // Longer than the diagnostic shows: the text expected below ends after 500 of the 600
    // characters.
    servidor.Responde(428, std::string(600, 'x'));
    op_.AnswerInputBox("4");
    op_.AnswerMsgBox(vbOK).Style(vbCritical).Title("KemaCore");
    // True means that the link was dealt with here, not that a page was opened; the caller must
    // not run the command itself.
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod?directo=1"), true));
    EXPECT_EQ(servidor.pedidos.size(), 2u);
    EXPECT_THAT(lanzados, IsEmpty());
    const std::string endpoint = servidor.Base() + "/api/qelt/auth-ticket";
    // The message box comes after the input box, so it is the last question recorded.
    const std::string& texto = op_.Asked().back().text;
    EXPECT_EQ(texto, "No se pudo obtener el ticket de KemaCore.\r\n\r\nHTTP: 428\r\nURL llamada: " + endpoint +
                         "\r\nURL base: " + servidor.Base() +
                         "\r\nModulo: mod\r\nServidor/Base SQL: SRV01 / ALAMOS\r\nUsuario sistema: ADMIN\r\n\r\n"
                         "Pista: Falta configurar Cfg(\"KEMACORE_IDBASE\") en este equipo (Id de la base en "
                         "KEMA_CENTRAL).\r\n\r\nRespuesta KemaCore:\r\n" + std::string(500, 'x'));
}

TEST_F(KemaCoreTest, TheIdIsAskedBeforeTheRequestOnlyForTheCentralHost) {
    // Not the central host: the request goes without an Id.
    Configura("KEMACORE_HOST_CENTRAL", "kema.example");
    servidor.Responde(200, "t");
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod?directo=1"), true));
    EXPECT_EQ(servidor.pedidos.size(), 1u);

    // The central host without an Id: asked; a blank answer ends it.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = '127.0.0.1' WHERE CLAVE = 'KEMACORE_HOST_CENTRAL'");
    // The support number is worked into both the question and the closing message.
    Configura("KEMACORE_SOPORTE", "+54 341 555-0000");
    // A blank answer counts as giving up, so no request is sent and the server's count stays at 1.
    op_.AnswerInputBox("  ").TextContains("escribinos por WhatsApp al +54 341 555-0000.");
    op_.AnswerMsgBox(vbOK)
        .Text("No se configuro el Id de base.\r\nConsultale al administrador del sistema o escribinos por WhatsApp al "
              "+54 341 555-0000 para poder abrir este modulo.")
        .Style(vbInformation)
        .Title("KemaCore");
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod?directo=1"), true));
    EXPECT_EQ(servidor.pedidos.size(), 1u);

    // With an Id configured nothing is asked, even on the central host.
    Configura("KEMACORE_IDBASE", "9");
    // No input box is scripted for this call: the stored 9 has to be enough.
    servidor.Responde(200, "t");
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod?directo=1"), true));
    EXPECT_EQ(servidor.pedidos.size(), 2u);
}

// False hands the command back. Each line lacks one thing a direct link needs: the directo=1 mark,
// the --app= option or a module in the path. Nothing may reach the server before that is settled.
TEST_F(KemaCoreTest, CommandsThatAreNoDirectLinkAreLeftToTheCaller) {
    EXPECT_FALSE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod"), true));
    EXPECT_FALSE(AbrirModuloKemaCore("msedge https://kema.example/mod?directo=1", true));
    EXPECT_FALSE(AbrirModuloKemaCore(Comando(servidor.Base() + "/?directo=1"), true));  // no module
    EXPECT_THAT(servidor.pedidos, IsEmpty());
}

TEST_F(KemaCoreTest, CredentialsGoOnlyOverHttpsOrToThisStation) {
    Configura("KEMACORE_IDBASE", "7");
    op_.AnswerMsgBox(vbOK).TextContains("Detalle: Las credenciales solo se envian por https").Style(vbCritical);
    EXPECT_TRUE(AbrirModuloKemaCore(Comando("http://kema.example/mod?directo=1"), true));
    EXPECT_THAT(lanzados, IsEmpty());

    // A redirect is not followed: the answer is reported as it came.
    servidor.Responde(302, "");
    op_.AnswerMsgBox(vbOK).TextContains("HTTP: 302").Style(vbCritical);
    EXPECT_TRUE(AbrirModuloKemaCore(Comando(servidor.Base() + "/mod?directo=1"), true));
    EXPECT_EQ(servidor.pedidos.size(), 1u);
}

TEST_F(KemaCoreTest, AServerThatDoesNotAnswerIsReported) {
    std::string base;
    {
        // Lives just long enough to obtain an address; after the block nothing listens there and
        // the connection fails.
        ServidorLocal cerrado;
        base = cerrado.Base();
    }
    // Starts at true, so the call itself has to set it to false.
    bool falta = true;
    std::string mensaje;
    // The base is passed with a closing slash and the message shows it without one, so the joined
    // address has no double slash.
    EXPECT_FALSE(AbrirConTicket(base + "/", "mod", "SRV01", "ALAMOS", "sa", "x", "ADMIN", "admin", "", "", falta,
                                mensaje));
    EXPECT_FALSE(falta);
    EXPECT_THAT(mensaje, testing::StartsWith("No se pudo solicitar el ticket a KemaCore.\r\nURL: " + base +
                                             "/api/qelt/auth-ticket\r\nModulo: mod\r\nBase: SRV01 / ALAMOS\r\n"
                                             "Detalle: "));
}

TEST_F(KemaCoreTest, MissingDataStopBeforeAnyRequest) {
    struct Caso {
        // Each case leaves out one of the eight values, and blanks count as missing.
        std::vector<std::string> datos;  // base, module, server, database, SQL login, SQL password, user, password
        const char* mensaje;
    };
    const std::string b = servidor.Base();
    const Caso casos[] = {
        {{" ", "m", "s", "d", "u", "p", "U", "P"}, "Falta serverBaseUrl."},
        {{b, " ", "s", "d", "u", "p", "U", "P"}, "Falta modulo."},
        {{b, "m", "", "d", "u", "p", "U", "P"}, "Falta servidor SQL."},
        {{b, "m", "s", "  ", "u", "p", "U", "P"}, "Falta base de datos."},
        {{b, "m", "s", "d", "", "p", "U", "P"}, "Falta usuario SQL."},
        {{b, "m", "s", "d", "u", "", "U", "P"}, "Falta clave SQL."},
        {{b, "m", "s", "d", "u", "p", "", "P"}, "Falta usuario del sistema."},
        {{b, "m", "s", "d", "u", "p", "U", " "}, "Falta clave del sistema."},
    };
    for (const Caso& c : casos) {
        bool falta = true;
        // An old text that must be replaced, so a message left over from an earlier call cannot
        // pass for the new one.
        std::string mensaje = "viejo";
        const auto& d = c.datos;
        // The two empty arguments after the system password may stay empty: no case has a message
        // for them, and the next test gets a ticket without them.
        EXPECT_FALSE(AbrirConTicket(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], "", "", falta, mensaje));
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_FALSE(falta);
    }
    EXPECT_THAT(servidor.pedidos, IsEmpty());
}

TEST_F(KemaCoreTest, AnEmptyTicketOrABrowserThatDoesNotStartIsAFailure) {
    bool falta = false;
    std::string mensaje;
    // The ticket is trimmed before it is tested, so a 200 with blanks alone is still a failure.
    servidor.Responde(200, "   ");
    EXPECT_FALSE(AbrirConTicket(servidor.Base(), "m", "s", "d", "u", "p", "U", "P", "", "", falta, mensaje));
    EXPECT_EQ(mensaje, "KemaCore no devolvio ticket.");

    // The ticket arrives this time, so the failure lies in the browser start. The message then
    // carries the page's address and the command, enough to open it by hand.
    lanzadorResponde = false;
    servidor.Responde(200, "abc");
    EXPECT_FALSE(AbrirConTicket(servidor.Base() + "/", "m", "s", "d", "u", "p", "U", "P", "", "", falta, mensaje));
    const std::string pagina = servidor.Base() + "/qelt/consume?t=abc";
    EXPECT_EQ(mensaje, "No se pudo abrir KemaCore en modo app de Edge.\r\nURL: " + pagina +
                           "\r\nComando: msedge --app=" + pagina + "\r\nCodigo ShellExecute: 2");
}

// Text that is no number and a number that is not positive get different messages. The value is
// rounded before the test: 0.4 becomes 0 and is refused, 6.6 becomes 7 and is stored.
TEST_F(KemaCoreTest, PedirIdBaseRefusesWhatIsNoPositiveNumber) {
    std::string id = "sin tocar";
    op_.AnswerInputBox("doce");
    op_.AnswerMsgBox(vbOK).TextContains("El Id de base tiene que ser un numero.").Style(vbExclamation);
    EXPECT_FALSE(PedirIdBase(id));
    for (const char* malo : {"0", "-4", "0.4"}) {
        op_.AnswerInputBox(malo);
        op_.AnswerMsgBox(vbOK).Text("El Id de base no es valido.").Style(vbExclamation).Title("KemaCore");
        EXPECT_FALSE(PedirIdBase(id)) << malo;
    }
    op_.AnswerInputBox("6.6");
    EXPECT_TRUE(PedirIdBase(id));
    EXPECT_EQ(id, "7");
    EXPECT_EQ(Guardado("KEMACORE_IDBASE"), "7");
    // The row has to go in the group DATOS, the same one that Configura uses.
    EXPECT_EQ(Guardado("KEMACORE_IDBASE", "GRUPO"), "DATOS");
}

TEST_F(KemaCoreTest, AnIdThatCannotBeStoredIsReportedAsNotStored) {
    // Makes the insert of this one key fail inside the database, so the error comes from the
    // storing step and not from the typed value.
    Ejecuta("CREATE TRIGGER sin_id BEFORE INSERT ON TA_CONFIGURACION WHEN NEW.CLAVE = 'KEMACORE_IDBASE' "
            "BEGIN SELECT RAISE(ABORT, 'tabla protegida'); END");
    std::string id;
    op_.AnswerInputBox("12");
    op_.AnswerMsgBox(vbOK).TextContains("No se pudo guardar el Id de base.\r\n").Style(vbCritical).Title("KemaCore");
    EXPECT_FALSE(PedirIdBase(id));
    // The caller's Id stays empty, so it cannot go on with a number that was not stored.
    EXPECT_EQ(id, "");
    EXPECT_EQ(Guardado("KEMACORE_IDBASE"), "<sin fila>");
}

// Encoding works on UTF-8 bytes, so one character can give several escapes: ñ is C3 B1 and gives
// two, € three and the emoji four. Letters, digits and - . _ ~ stay as they are, and a blank
// becomes %20, not a plus sign.
TEST(KemaCoreTexts, EncodingAndAddressParts) {
    EXPECT_EQ(CodificarURL("a b"), "a%20b");
    EXPECT_EQ(CodificarURL("ñ"), "%C3%B1");
    EXPECT_EQ(CodificarURL("€"), "%E2%82%AC");
    EXPECT_EQ(CodificarURL("Az09-._~!/+%"), "Az09-._~%21%2F%2B%25");
    EXPECT_EQ(CodificarURL("😀"), "%F0%9F%98%80");

    // The option's name is found in either case. Quotes let the address contain a blank; without
    // them it ends at the next blank, after those that follow the equals sign are skipped.
    EXPECT_EQ(ExtraerUrlApp("msedge --APP=\"https://k.example/a b?directo=1\" --x"), "https://k.example/a b?directo=1");
    EXPECT_EQ(ExtraerUrlApp("msedge --app='https://k.example/m' --x"), "https://k.example/m");
    EXPECT_EQ(ExtraerUrlApp("msedge --app=  https://k.example/m --x"), "https://k.example/m");
    EXPECT_EQ(ExtraerUrlApp("msedge https://k.example/m"), "");

    const std::string url = "https://k.example:8443/ventas/pedidos?directo=1#x";
    // The base keeps scheme and port. The module is the path without its first slash, query or
    // fragment. Without a scheme neither can be told, and both are empty.
    EXPECT_EQ(ObtenerUrlBase(url), "https://k.example:8443");
    EXPECT_EQ(ObtenerModulo(url), "ventas/pedidos");
    EXPECT_EQ(ObtenerUrlBase("https://k.example"), "https://k.example");
    EXPECT_EQ(ObtenerModulo("https://k.example"), "");
    EXPECT_EQ(ObtenerUrlBase("k.example/m"), "");
    EXPECT_EQ(ObtenerModulo("k.example/m"), "");
}

TEST(KemaCoreTexts, TheDiagnosticGivesAHintPerStatus) {
    struct Caso {
        long status;
        const char* pista;
    };
    const Caso casos[] = {
        {400, "algun dato enviado no es valido"}, {401, "rechazo las credenciales"},
        {403, "rechazo las credenciales"},        {404, "No existe el endpoint"},
        {405, "no acepta POST"},                  {500, "fallo del lado servidor"},
        {599, "fallo del lado servidor"},         {302, "Revisar respuesta HTTP y logs de KemaCore."},
    };
    for (const Caso& c : casos) {
        // The last argument is the server's answer; a blank one leaves out the section "Respuesta
        // KemaCore" altogether.
        const std::string m = MensajeErrorTicket(c.status, "e", "b", "m", "s", "d", "u", " ");
        EXPECT_THAT(m, HasSubstr("\r\n\r\nPista: ")) << c.status;
        // Looks from "Pista: " onwards, so words in the fixed part of the message cannot satisfy
        // the check. 500 and 599 share a hint, and a status without one of its own, such as 302,
        // gets the general text.
        EXPECT_THAT(m.substr(m.find("Pista: ")), HasSubstr(c.pista)) << c.status;
        EXPECT_THAT(m, Not(HasSubstr("Respuesta KemaCore"))) << c.status;
    }
}

}  // namespace
