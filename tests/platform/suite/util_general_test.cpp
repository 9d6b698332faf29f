/*
 * Pins down the text, number, key and password helpers of UtilGeneral, and its error and file
 * dialogs. Most tests walk a table of inputs and exact results, so a changed rule shows up with
 * the text that broke it. The dialogs are answered by a ScriptedOperator installed through an
 * OperatorGuard: answers are queued first, the call uses them in order, and the test then checks
 * that none is missing or left over. The cipher tests also depend on an environment variable that
 * replaces the key. The shared instances keep their settings between calls until they are
 * released.
 */
#include "platform/suite/util_general.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/env_guard.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/suite/briv_print.h"
#include "platform/ui/scripted_operator.h"
#include "support/test_db.h"

namespace {

using platform::suite::UtilGeneral;
using namespace platform::ui;
using testing::IsEmpty;

using Entorno = testsupport::EnvGuard;

std::string Lee(const std::string& ruta) {
    // Binary mode keeps the "\r\n" line ends as written, which the log test searches for.
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(UtilGeneral, FixedWidthTexts) {
    UtilGeneral u;
    struct Caso { std::string texto; int ancho; std::string esperado; };
    // Short texts are filled with blanks on the left. The cap shows in the fourth case: a width of
    // 30 gives 24 blanks and the "x", 25 characters in all.
    for (const Caso& c : std::vector<Caso>{
             {"12,50", 8, "   12,50"},
             {"123456", 4, "3456"},     // too long: its last characters
             {"ñandú", 7, "  ñandú"},   // characters, not bytes
             {"x", 30, std::string(24, ' ') + "x"},  // widths above 25 count as 25
             {"x", 0, ""},
         }) {
        EXPECT_EQ(u.AlineaDerecha(c.texto, c.ancho), c.esperado) << c.texto << " " << c.ancho;
    }
    // The mirror of AlineaDerecha: blanks go on the right, and a text that is too long keeps its
    // first characters.
    EXPECT_EQ(u.LargoFijo("abc", 5), "abc  ");
    EXPECT_EQ(u.LargoFijo("abcdef", 4), "abcd");
    EXPECT_EQ(u.LargoFijo("años", 3), "año");
    EXPECT_EQ(u.LargoFijo("", 3), "   ");
    // A broken sequence counts byte by byte; a whole one as one character.
    EXPECT_EQ(u.LargoFijo("\xC3" "abc", 2), "\xC3" "a");
    // The two bytes of the unfinished sequence count as one each, so with the "a" they fill the
    // width of 3 and the "b" is cut.
    EXPECT_EQ(u.LargoFijo("a\xE2\x82" "b", 3), "a\xE2\x82");
    // The euro sign is three bytes but one character; with the "1" and the stray byte that makes
    // 3, so nothing is added or cut.
    EXPECT_EQ(u.AlineaDerecha("\xE2\x82\xAC" "1\xC3", 3), "\xE2\x82\xAC" "1\xC3");
    EXPECT_EQ(u.AlineaDerecha("x\xE2\x82\xAC" "1", 2), "\xE2\x82\xAC" "1");
    // The cut-only length never fills, and never cuts a character in two.
    EXPECT_EQ(u.LargoMaximo("abc", 5), "abc");
    EXPECT_EQ(u.LargoMaximo("abcdef", 4), "abcd");
    // Four characters cut to three leave "año", which is four bytes long; a limit in bytes would
    // have given the same bytes here only by using a width of 4.
    EXPECT_EQ(u.LargoMaximo("añoñ", 3), "año");
    EXPECT_EQ(u.LargoMaximo("abc", 0), "");
}

TEST(UtilGeneral, ListTestIgnoringLetterCase) {
    const UtilGeneral u;
    EXPECT_TRUE(u.EstaEnListaSinCaso("vj", {"OT", "VJ"}));
    EXPECT_TRUE(u.EstaEnListaSinCaso("Tkfc", {"TKFC"}));
    EXPECT_FALSE(u.EstaEnListaSinCaso("VJ ", {"VJ"}));  // blanks count
    // The whole entry must match; the beginning of one is not enough.
    EXPECT_FALSE(u.EstaEnListaSinCaso("TK", {"TKFC"}));
    EXPECT_FALSE(u.EstaEnListaSinCaso("", {}));
}

TEST(UtilGeneral, AnchoFijoGivesTheStoredKeyForm) {
    UtilGeneral u;
    // Called without a width it uses 4. Numbers are set to the right and other codes to the left,
    // so the same code always yields the same key.
    EXPECT_EQ(u.AnchoFijo("1"), "   1");          // the default business unit
    EXPECT_EQ(u.AnchoFijo("   1"), "   1");       // already in key form
    // The blanks around are taken off before aligning: " 12 " becomes "12" and then gets two
    // blanks in front. Without that step one code could have several keys.
    EXPECT_EQ(u.AnchoFijo(" 12 ", 4), "  12");
    EXPECT_EQ(u.AnchoFijo("FA", 4), "FA  ");      // a code with letters is left-aligned
    EXPECT_EQ(u.AnchoFijo("1234", 25), std::string(21, ' ') + "1234");
    // Unlike LargoFijo this does not cut, because a shortened key could match another record.
    EXPECT_EQ(u.AnchoFijo("ABCDE", 4), "ABCDE");  // longer than the width: whole
    EXPECT_EQ(u.AnchoFijo("", 4), "    ");
    EXPECT_EQ(u.AnchoFijo("\xC3\xB1u", 4), "\xC3\xB1u  ");  // characters, not bytes
}

TEST(UtilGeneral, ConvierteMonedaReadsBothDecimalSigns) {
    UtilGeneral u;
    // Raw amounts count ten-thousandths, so 1234.5 is 12345000. In the negative case -0,33335 is
    // -3333.5 units, halfway between two values, and goes to the even -3334.
    struct Caso { std::string texto; int64_t raw; };
    for (const Caso& c : std::vector<Caso>{
             {"", 0},
             {"   ", 0},
             {"1234.5", 12345000},
             {"1234,5", 12345000},
             {"1.234,5", 12345000},
             {"1,234.5", 12345000},
             {"1.234.567", 12345670000},
             {"-0,33335", -3334},  // four decimals, half to even
             {" 12 ", 120000},
         }) {
        // A named copy is passed so that the next check can tell whether the caller's text was
        // altered.
        std::string t = c.texto;
        EXPECT_EQ(u.ConvierteMoneda(t).Raw(), c.raw) << c.texto;
        EXPECT_EQ(t, c.texto);
    }
    // Text that is not a number gives 0, as the callers rely on.
    for (std::string malo : {"abc", "12a", "1,5.3,2"}) {
        EXPECT_EQ(u.ConvierteMoneda(malo).Raw(), 0) << malo;
    }
}

TEST(UtilGeneral, ValorNoNuloNeverFails) {
    UtilGeneral u;
    // Null and a value that was never set both become an empty text; other values keep their type,
    // so 12 stays a number.
    EXPECT_EQ(u.ValorNoNulo(ado::Value(ado::Value::Null)), ado::Value(""));
    EXPECT_EQ(u.ValorNoNulo(ado::Value()), ado::Value(""));
    EXPECT_EQ(u.ValorNoNulo(ado::Value(12)), ado::Value(12));

    testsupport::TestDatabase db;
    ado::Connection cnn = db.Open();
    ado::Recordset rs;
    rs.Open("SELECT CAST(NULL AS varchar(10)) AS Nada, 'x' AS Algo", cnn);
    EXPECT_EQ(u.ValorNoNulo(rs("Nada")), ado::Value(""));
    EXPECT_EQ(u.ValorNoNulo(rs("Algo")), ado::Value("x"));
    rs.MoveNext();  // past the last row: the field cannot be read
    // The failed read happens inside ValorNoNulo, which turns it into an empty text. Callers
    // therefore cannot tell a missing row from a null field by the result.
    EXPECT_EQ(u.ValorNoNulo(rs("Algo")), ado::Value(""));
}

TEST(UtilGeneral, ZeroFilledCodes) {
    const struct {
        const char* codigo;
        long ancho;
        const char* esperado;
    } casos[] = {
        {"4711", 6, "004711"}, {" 4711 ", 6, "004711"},  // blanks around do not count
        {"123456", 6, "123456"}, {"1234567", 6, "1234567"}, {"A12", 6, "A12"}, {" A12 ", 6, " A12 "},
        {"12.5", 6, "12.5"},   {"-12", 6, "-12"},         {"4711", 0, "4711"},  {"4711", -3, "4711"},
        {"", 6, ""},           {"   ", 6, "   "},
    };
    // Padding applies to codes made up of digits once the blanks around are removed: " 4711 "
    // gives "004711". Anything else comes back exactly as given, its blanks included, as do codes
    // already at or over the width and calls with a width of zero or less. An empty code stays
    // empty and does not turn into zeros.
    for (const auto& c : casos) EXPECT_EQ(UtilGeneral::RellenaConCeros(c.codigo, c.ancho), c.esperado) << c.codigo;
}

TEST(UtilGeneral, NumberTestsByTheirRules) {
    // texto, with one sign at most (blanks allowed), several signs (blanks
    // allowed), several signs and no blanks.
    const struct {
        // The signs in question are decimal and grouping ones; a leading plus or minus is accepted
        // in all three modes. At least one digit is required, so "-" and "." fail, while ",5" and
        // "5." pass. Exponents are refused: "1e5" is not a number here.
        const char* texto;
        bool unico, varios, sinBlancos;
    } casos[] = {
        {"12", true, true, true},          {"-12", true, true, true},        {"+1,5", true, true, true},
        {"1.234,50", false, true, true},   {"1,234.50", false, true, true},  {" 12 ", true, true, false},
        {"", false, false, false},         {"   ", false, false, false},     {"-", false, false, false},
        {".", false, false, false},        {"1-2", false, false, false},     {"12a", false, false, false},
        {"1 2", false, false, false},      {"--1", false, false, false},     {"1e5", false, false, false},
        {",5", true, true, true},          {"5.", true, true, true},
    };
    for (const auto& c : casos) {
        // With true, "1.234,50" fails because it holds two signs; with false it passes. Blanks
        // around are accepted unless the third argument is false, which is why " 12 " differs in
        // the last column.
        EXPECT_EQ(UtilGeneral::EsNumero(c.texto, true), c.unico) << c.texto;
        EXPECT_EQ(UtilGeneral::EsNumero(c.texto, false), c.varios) << c.texto;
        EXPECT_EQ(UtilGeneral::EsNumero(c.texto, false, false), c.sinBlancos) << c.texto;
    }
}

TEST(UtilGeneral, WordsCharactersAndReplacing) {
    UtilGeneral u;
    // Starting from -1 shows that the call really writes 0 for an empty text.
    long n = -1;
    // Tabs and line breaks separate words like blanks do, and a run of them counts once, so
    // "a\r\nb\tc" has three words.
    for (auto [texto, esperado] : std::vector<std::pair<std::string, long>>{
             {"", 0}, {"   ", 0}, {"LEN", 1}, {" len ", 1}, {"SELECT * FROM T", 4}, {"a\r\nb\tc", 3}}) {
        u.CuentaPalabras(texto, n);
        EXPECT_EQ(n, esperado) << texto;
    }

    std::string t = "=SI";
    // The result is a new text; the next line confirms that the argument keeps its "=".
    EXPECT_EQ(u.QuitaCaracteres(t, "="), "SI");
    EXPECT_EQ(t, "=SI");
    std::string lista = "1,2,,3";
    EXPECT_EQ(u.QuitaCaracteres(lista, ","), "123");
    std::string varios = "a'b|cÿd";
    // Several marks can be given in one call, and one may be longer than a byte: "ÿ" takes two in
    // UTF-8.
    EXPECT_EQ(u.QuitaCaracteres(varios, "'", "|", "ÿ"), "abcd");
    // Whole marks only: a lone first byte of one stays.
    std::string partido = "ÿÿa\xC3zÿ";
    EXPECT_EQ(u.QuitaCaracteres(partido, "ÿ"), "a\xC3z");
    // The empty mark matches nothing and must not disturb the others; neither "x" nor "y" occurs
    // here, so the text comes back whole.
    EXPECT_EQ(u.QuitaCaracteres(partido, "x", "", "y"), partido);

    EXPECT_EQ(u.Reemplaza("1,5,7", ",", "."), "1.5.7");
    // The search goes on after the inserted text. Looking again at the new "aa" would find another
    // "a" and never end.
    EXPECT_EQ(u.Reemplaza("aXa", "a", "aa"), "aaXaa");
    // An empty search text would match at every position, so it leaves the input as it is.
    EXPECT_EQ(u.Reemplaza("abc", "", "z"), "abc");
    EXPECT_EQ(u.Reemplaza("ABC", "b", "z"), "ABC");  // letter case counts
}

TEST(UtilGeneral, RutaConBarraEndsInExactlyOneSeparator) {
    UtilGeneral u;
    // The separator added follows the style of the path: "C:\Datos" gets a backslash and
    // "/srv/datos" a slash. Repeated closing slashes shrink to one, and the root "/" keeps its
    // only one.
    for (auto [ruta, esperado] : std::vector<std::pair<std::string, std::string>>{
             {"C:\\Datos\\", "C:\\Datos\\"},  // already ends in a backslash: unchanged
             {"/srv/datos", "/srv/datos/"},
             {"/srv/datos/", "/srv/datos/"},
             {"/srv/datos///", "/srv/datos/"},
             {"C:\\Datos", "C:\\Datos\\"},
             {"/", "/"},
         }) {
        std::string r = ruta;
        EXPECT_EQ(u.RutaConBarra(r), esperado) << ruta;
        EXPECT_EQ(r, ruta);
    }
}

TEST(UtilGeneral, CipherRoundTripsWithItsOwnCharacters) {
    UtilGeneral u;
    for (std::string plano : {"pandero", "Brivola", "a", "con, coma \"y\" comillas\r\n", "contraseña €", "zt471ko"}) {
        const std::string c = u.Encripta(plano);
        EXPECT_NE(c, plano);
        // The cipher text stays within printable ASCII, without blanks, quotes or line breaks,
        // even when the plain text has them.
        EXPECT_EQ(c.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=-"),
                  std::string::npos)
            << c;
        EXPECT_EQ(u.Desencripta(c), plano);
        // There is no random part in the result, so a fresh encryption can be compared with a
        // stored text.
        EXPECT_EQ(u.Encripta(plano), c);  // the same text gives the same cipher text
    }
    // Empty passes through both ways without a prefix, so an unset password remains recognisable
    // as such.
    EXPECT_EQ(u.Encripta(""), "");
    EXPECT_EQ(u.Desencripta(""), "");
    EXPECT_NE(u.Encripta("clave1"), u.Encripta("clave2"));
}

// Stored passwords depend on the cipher never changing: these texts were
// computed apart from the program from the format documented in util_general.h.
TEST(UtilGeneral, CipherKeepsItsDocumentedFormat) {
    // The fixed texts hold for the built-in key. The test looks at whether the variable exists,
    // whatever its content, and steps aside if it does.
    if (std::getenv("QUENDARIL_CLAVE_CIFRADO")) GTEST_SKIP() << "a key of the installation is set";
    UtilGeneral u;
    EXPECT_EQ(u.Encripta("admin"), "Q1-hLa4XlW6DS6OM+LmctW3XCk=");
    EXPECT_EQ(u.Encripta("vendedor"), "Q1-H+h1UFmmf2Wi5KkFXnQPeorH6B4=");
    // The reverse direction needs its own fixed text: a change made to both methods at once would
    // still pass the round-trip test.
    EXPECT_EQ(u.Desencripta("Q1-N/EQw91tuW7qXZvtqMePaNfUZw=="), "pandero");
}

TEST(UtilGeneral, CipherRefusesForeignTextsAndOtherKeys) {
    UtilGeneral u;
    const std::string c = u.Encripta("pandero");
    std::string alterado = c;
    // Replaces a character near the end with "A", or with "B" if it was already "A", so the
    // altered text is sure to differ from the original.
    alterado[alterado.size() - 3] = alterado[alterado.size() - 3] == 'A' ? 'B' : 'A';
    // Three ways to be refused: no prefix, a prefix followed by characters outside the alphabet,
    // and a well-formed text whose content was changed. All raise error 5 and return no damaged
    // plain text.
    for (const std::string& malo : {std::string("pandero"), std::string("Q1-***"), alterado}) {
        try {
            u.Desencripta(malo);
            ADD_FAILURE() << malo;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }
    // The variable is set after this instance has already encrypted, and the next line expects
    // another result. The key must therefore be looked up on each call and not kept from the first
    // one; caching it would break this.
    Entorno clave("QUENDARIL_CLAVE_CIFRADO", "otra clave de otra instalacion");
    EXPECT_NE(u.Encripta("pandero"), c);
    EXPECT_THROW(u.Desencripta(c), vb::Error);
    EXPECT_EQ(u.Desencripta(u.Encripta("pandero")), "pandero");
}

// A stored password may be a cipher text or the password itself, typed into
// the file by hand.
TEST(UtilGeneral, DesencriptaOTalKeepsAPlainPassword) {
    UtilGeneral u;
    EXPECT_EQ(u.DesencriptaOTal(u.Encripta("pandero")), "pandero");
    EXPECT_EQ(u.DesencriptaOTal("pandero"), "pandero");
    // A text that merely starts like a cipher text is returned untouched: where Desencripta raises
    // an error, this method falls back to its input. The cost is that a damaged cipher text is
    // handed on as if it were the password.
    EXPECT_EQ(u.DesencriptaOTal("Q1-***"), "Q1-***");
    EXPECT_EQ(u.DesencriptaOTal(""), "");
}

TEST(UtilGeneral, DialogoErrorAsksAndLogs) {
    testsupport::TestFolder carpeta;
    UtilGeneral u;
    // Directs the log into the test's own folder before the first error is reported.
    u.ArchivoLogErrores(carpeta.file("BVERR.LOG"));
    ScriptedOperator op;
    OperatorGuard guard(op);
    // Answers are used in the order queued. Text, Title and Style also check the prompt itself,
    // and vbRetry is the 4 that the first call must return.
    op.AnswerMsgBox(vbRetry)
        .Text("Ha ocurrido el Siguiente Error (3021) Either BOF or EOF is True.")
        .Title("ADODB.Recordset - AbrirRecordset Aviso al operador!!!")
        .Style(vbAbortRetryIgnore + vbCritical);
    op.AnswerMsgBox(vbOK).Style(vbOKOnly + vbExclamation);

    // The empty second argument selects the default buttons, Abort, Retry and Ignore with the
    // critical icon. The description is trimmed before it goes into the message.
    EXPECT_EQ(u.DialogoError({3021, "  Either BOF or EOF is True. ", "ADODB.Recordset"}, {}, "AbrirRecordset"), 4);
    // Here 48 is passed as the style, which is vbExclamation with a lone OK button, so the result
    // is vbOK, 1. No routine name is given, and the log shows that place empty.
    EXPECT_EQ(u.DialogoError({-2147467259, "Login failed; Pwd=secreta;", "Proveedor"}, 48), 1);
    EXPECT_EQ(u.DialogoError({0, "nada", "x"}), 0);  // no error: nothing shown or written
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());

    const std::string log = Lee(carpeta.file("BVERR.LOG"));
    // Entries end in "\r\n"; the first one is split off here so that each can be checked alone.
    const auto corte = log.find("\r\n");
    ASSERT_NE(corte, std::string::npos);
    const std::string primera = log.substr(0, corte);
    // The date and time vary, so a pattern checks their shape. MatchesRegex must cover the whole
    // line, which also rules out extra text before or after.
    EXPECT_THAT(primera, testing::MatchesRegex(
                             "[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} Rutina: - AbrirRecordset Mensaje "
                             "Ha ocurrido el Siguiente Error \\(3021\\) Either BOF or EOF is True\\. Respondio : "
                             "Reintentar"));
    const std::string segunda = log.substr(corte + 2);
    // The value after "Pwd=" is replaced by asterisks before writing, while the rest of the
    // message stays. The OK answer leaves nothing after "Respondio :", unlike Retry above.
    EXPECT_THAT(segunda, testing::EndsWith("Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147467259) Login "
                                           "failed; Pwd=***; Respondio : \r\n"));
    EXPECT_EQ(segunda.find("secreta"), std::string::npos);
}

TEST(DialogoArchivos, MostrarAbrirGoesThroughTheOperator) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    op.ChooseOpenFile("/srv/datos/base.mdb").Title("Buscar Base de Datos").Filter("Base de Datos de Microsoft Access |*.MDB");
    // Queued second, so the same dialog object first gets a file and then a cancellation.
    op.CancelOpenFile();

    platform::suite::DialogoArchivos d;
    d.TituloDialogo = "Buscar Base de Datos";
    d.FiltroArchivos = "Base de Datos de Microsoft Access |*.MDB";
    d.MostrarAbrir();
    EXPECT_FALSE(d.UsuarioCancelo);
    EXPECT_EQ(d.NombreArchivo, "/srv/datos/base.mdb");
    // Reusing the object shows that a cancelled call also clears the name left by the previous
    // one; callers cannot go on with a stale path.
    d.MostrarAbrir();
    EXPECT_TRUE(d.UsuarioCancelo);
    EXPECT_EQ(d.NombreArchivo, "");
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
}

TEST(UtilGeneral, SharedInstancesAreCreatedOnFirstUseAndReleased) {
    platform::suite::gUtilGeneral().ArchivoLogErrores("/tmp/x.log");
    EXPECT_EQ(platform::suite::gUtilGeneral().ArchivoLogErrores(), "/tmp/x.log");
    platform::suite::LiberaUtilGeneral();
    // Releasing drops the instance with its settings, and the next call builds a new one with an
    // empty log path. A reference obtained before the release must not be used after it.
    EXPECT_EQ(platform::suite::gUtilGeneral().ArchivoLogErrores(), "");
    platform::suite::LiberaUtilGeneral();
    platform::suite::LiberaUtilGeneral();  // releasing twice is harmless

    // The report engine follows the same cycle with its own release call: the folder set here is
    // gone from the instance created afterwards.
    platform::suite::gMotorReportes().RutaReportes = "/srv/quendaril/";
    EXPECT_EQ(platform::suite::gMotorReportes().RutaReportes, "/srv/quendaril/");
    platform::suite::LiberaMotorReportes();
    EXPECT_EQ(platform::suite::gMotorReportes().RutaReportes, "");
}

}  // namespace
