// The JSON script evaluator: its commands case by case, nesting at its limit
// and after a failure, unknown commands as placeholders only, the boxes
// through the operator seam, the errors it raises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <string>

#include "items/quickcreate/json/json_script.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "support/test_db.h"

namespace {

using items::quickcreate::cJSONScript;
namespace ui = platform::ui;

// Fixture that stands a scripted operator in for the person at the screen. Alert and input
// commands get their answers from a queue that the test fills before it calls Eval.
class Guion : public ::testing::Test {
protected:
    // Both lists must end empty, so a box the test did not foresee fails it, and so does an
    // expected box that the script did not raise.
    void TearDown() override {
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    ui::ScriptedOperator op_;
    // Declared after op_, which it is built from. Members are destroyed in reverse order, so the
    // guard goes before the operator does.
    ui::OperatorGuard guardia_{op_};
};

TEST_F(Guion, Comandos) {
    // Nested values are joined with nothing between them, and 1.50 comes out as 1.5. A get falls
    // back to its default when the variable is unset or holds empty text. Variable names are
    // case-sensitive, while command names and comparison types are not.
    const struct {
        const char* script;
        const char* salida;
    } casos[] = {
        {R"(["Hello ", null])", "Hello null"},
        {R"([])", ""},
        {R"({})", ""},
        {R"([["a", ["b", null, true, 1.50, -2]], {}])", "abnulltrue1.5-2"},
        {R"([{"set":{"name":"x","value":5}},{"get":{"name":"x","default":0}}])", "5"},
        {R"([{"get":{"name":"x","default":0}}])", "0"},
        {R"([{"set":{"name":"x","value":""}},{"get":{"name":"x","default":"vacia"}}])", "vacia"},
        {R"([{"set":{"name":"X","value":"mayus"}},{"get":{"name":"x","default":"otra"}}])", "otra"},
        // Textual comparisons: "10" sorts before "9".
        {R"([{"if":{"value1":10,"value2":9,"type":"gt","true":"T","false":"F"}}])", "F"},
        {R"([{"if":{"value1":10,"value2":9,"type":"LT","true":"T","false":"F"}}])", "T"},
        {R"([{"if":{"value1":"ABC","value2":"abc","type":"eq","true":"T","false":"F"}}])", "T"},
        {R"([{"if":{"value1":"ABC","value2":"abc","type":"gt","true":"T","false":"F"}}])", "F"},
        {R"([{"if":{"value1":"ABC","value2":"abc","type":"gt","true":"T"}}])", ""},
        {R"([{"if":{"value1":"a","value2":"a","type":"gte","true":"T","false":"F"}}])", "T"},
        {R"([{"if":{"value1":"A","value2":"a","type":"lte","true":"T","false":"F"}}])", "T"},
        {R"([{"if":{"value1":"a","value2":"a","type":"ne","true":"T","false":"F"}}])", "F"},
        {R"([{"switch":{"default":"other","case":"B","items":[{"case":"a","return":"uno"},{"case":"b","return":"dos"}]}}])",
         "dos"},
        {R"([{"switch":{"default":"other","case":"z","items":[{"case":"a","return":"uno"}]}}])", "other"},
        {R"([{"return":"tal cual"}, {"RETURN":"!"}])", "tal cual!"},
        {R"([{"set":{"name":"n","value":{"return":"anidado"}}}, {"get":{"name":"n"}}])", "anidado"},
        // Unknown commands are placeholders.
        {R"([{"Print":{"x":1,"y":2}}])", "<%PRINT(1,2)%>"},
        {R"([{"Print":"now"}])", "<%PRINT(now)%>"},
        {R"([{"cmd":{"a":1},"Print":"now"}])", "<%CMD(1)%><%PRINT(now)%>"},
        {R"([{"lista":[1,2]}])", "<%LISTA()%>"},
        {R"([{"f":{"a":{"if":{"value1":1,"value2":1,"type":"eq","true":"si"}}}}])", "<%F(si)%>"},
    };
    for (const auto& c : casos) {
        // A new evaluator for each case, because variables outlive a call to Eval: one case sets x
        // to 5 and the next expects x to be unset.
        cJSONScript s;
        EXPECT_EQ(s.Eval(c.script), c.salida) << c.script;
    }
    // Variables live as long as the evaluator.
    cJSONScript s;
    // A set writes nothing itself; the stored text shows up in the second call.
    EXPECT_EQ(s.Eval(R"([{"set":{"name":"v","value":"guardado"}}])"), "");
    EXPECT_EQ(s.Eval(R"([{"get":{"name":"v"}}])"), "guardado");
}

TEST_F(Guion, NumerosConPuntoEnCualquierLocale) {
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        // Lives for one pass of the loop, so the regional settings of one locale are gone before
        // the next is applied.
        platform::RegionalGuard regional(platform::Regional::DeLocale(locale));
        cJSONScript s;
        EXPECT_EQ(s.Eval(R"([[1.5], {"set":{"name":"p","value":-0.25}}, {"get":{"name":"p"}}])"), "1.5-0.25")
            << locale;
    }
    // The C locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, "C");
}

TEST_F(Guion, AlertaYEntradaPorElOperador) {
    // Answers are queued in the order the script raises its boxes. The text expected here is the
    // message array evaluated and joined, with its markup left as it is.
    op_.AnswerMsgBox(ui::vbOK).Text("Hola <b>Ana</b>").Title("Aviso").Style(ui::vbInformation);
    op_.AnswerInputBox("12").Text("Cantidad?").Title("Pedido");
    op_.CancelInputBox();
    cJSONScript s;
    // The answer 12 lands between the first pair of brackets; the cancelled box leaves the second
    // pair empty.
    EXPECT_EQ(s.Eval(R"([{"alert":{"message":["Hola ", "<b>Ana</b>"],"title":"Aviso"}}, "[",
                         {"input":{"prompt":"Cantidad?","title":"Pedido","default":{"return":"1"}}}, "][",
                         {"input":{"prompt":"Otra"}}, "]"])"),
              "[12][]");
    ASSERT_EQ(op_.Asked().size(), 3u);
    // Index 1 is the first input box, after the alert. Its default was a return command, so it was
    // evaluated before the box was shown.
    EXPECT_EQ(op_.Asked()[1].defaultText, "1");
}

TEST_F(Guion, ComandoDesconocidoEsSoloTexto) {
    testsupport::TestFolder carpeta;
    // A file that would appear if the touch command were really run.
    const std::string marca = carpeta.file("marca");
    const std::string script = R"([{"shell":{"cmd":"touch )" + marca + R"("}}, {"Shell":"touch )" + marca +
                               R"("}, {"exec":"DELETE FROM TA_CONFIGURACION"}])";
    cJSONScript s;
    // The placeholder carries the command name in capitals and the argument text unchanged,
    // whether it came as a member of an object or as a plain string.
    EXPECT_EQ(s.Eval(script), "<%SHELL(touch " + marca + ")%><%SHELL(touch " + marca +
                                  ")%><%EXEC(DELETE FROM TA_CONFIGURACION)%>");
    EXPECT_FALSE(std::filesystem::exists(marca));
    EXPECT_TRUE(op_.Asked().empty());
}

// k arrays nested inside the script's array around one text.
std::string Anidado(int k) {
    // For k = 2 this gives [[["x"]], "fin"]. The trailing text shows whether the script carries on
    // after the nested part.
    return "[" + std::string(static_cast<std::size_t>(k), '[') + "\"x\"" + std::string(static_cast<std::size_t>(k), ']') +
           ", \"fin\"]";
}

TEST_F(Guion, AnidamientoHasta41) {
    cJSONScript s;
    // The text is the 41st evaluation running inside the others.
    EXPECT_EQ(s.Eval(Anidado(40)), "xfin");
    // One level more: the text's place gets the error and the script goes on.
    EXPECT_EQ(s.Eval(Anidado(41)), "ERROR: Nesting level exceeded.fin");
    // Nineteen levels further still give a single message, not one for each level.
    EXPECT_EQ(s.Eval(Anidado(60)), "ERROR: Nesting level exceeded.fin");
    // Nothing was left raised by those runs.
    EXPECT_EQ(s.Eval(Anidado(40)), "xfin");
}

TEST_F(Guion, ErroresQueLlegaAlLlamador) {
    // At the script's own level a bare number or true raises 13, although the same values inside a
    // nested array are written as text. Error 91 comes from a command that needs an object or a
    // list and finds text, null or nothing.
    const struct {
        const char* script;
        long numero;
    } casos[] = {
        {R"([1])", 13},
        {R"(["a", true])", 13},
        {R"({"a":1})", 13},
        {R"([{"set":"x"}])", 91},
        {R"([{"alert":null}])", 91},
        {R"([{"switch":{"default":"d","case":"c"}}])", 91},
        {R"([{"switch":{"case":"c","items":["no es objeto"]}}])", 91},
    };
    for (const auto& c : casos) {
        cJSONScript s;
        try {
            s.Eval(c.script);
            ADD_FAILURE() << c.script << " raised nothing";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.numero) << c.script;
        }
    }
    // A failure deep inside leaves the evaluator all its levels.
    cJSONScript s;
    // Fails about thirty levels down. If a failure kept its levels in use, the Anidado(40) run
    // that follows, which needs all of them, would hit the limit.
    const std::string falla = "[" + std::string(30, '[') + R"({"get":"x"})" + std::string(30, ']') + "]";
    EXPECT_THROW(s.Eval(falla), vb::Error);
    EXPECT_THROW(s.Eval(falla), vb::Error);
    EXPECT_EQ(s.Eval(Anidado(40)), "xfin");
}

// A variable doubled again and again: the text stops growing at its limit
// with an error, whether it grows in one variable, in many or in the output.
std::string Duplica(int veces, const char* nombre = "x") {
    const std::string n = nombre;
    // The array is left open on purpose, so that callers can append more commands before the
    // closing bracket.
    std::string g = R"([{"set":{"name":")" + n + R"(","value":"abcdefgh"}})";
    // Each round stores two copies of the variable in itself: 8 characters become 16, then 32, and
    // 8 * 2^veces in the end.
    for (int i = 0; i < veces; ++i)
        g += R"(,{"set":{"name":")" + n + R"(","value":[{"get":{"name":")" + n + R"("}},{"get":{"name":")" + n +
             R"("}}]}})";
    return g;
}

TEST_F(Guion, UnTextoNoCreceSinLimite) {
    // x and its three copies hold 2 Mi characters each. No single variable is larger than that, so
    // it is their sum, 8 Mi, that meets the limit.
    const std::string muchasVariables = [] {
        std::string g = Duplica(18);  // 2 Mi characters
        for (const char* n : {"a", "b", "c"}) g += R"(,{"set":{"name":")" + std::string(n) + R"(","value":{"get":{"name":"x"}}}})";
        return g + "]";
    }();
    // Here the growth is in the output: three copies of x, 6 Mi characters, while the one variable
    // stays at 2 Mi.
    const std::string salida = Duplica(18) + R"(,{"get":{"name":"x"}},{"get":{"name":"x"}},{"get":{"name":"x"}}])";
    for (const std::string& guion : {Duplica(30) + "]", muchasVariables, salida}) {
        cJSONScript s;
        try {
            s.Eval(guion);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 14);
        }
        // The evaluator stays usable.
        EXPECT_EQ(s.Eval(Anidado(40)), "xfin");
    }
    // Within the limit the text is whole.
    cJSONScript s;
    // 8 << 18 is 2097152, the eight starting characters doubled 18 times.
    EXPECT_EQ(s.Eval(Duplica(18) + R"(,{"get":{"name":"x"}}])").size(), std::size_t{8} << 18);
}

TEST_F(Guion, GuionQueNoSeLee) {
    // One answer for each Eval below, in the same order.
    op_.AnswerMsgBox(ui::vbOK).Text("Invalid JSON").Title("Parser Error").Style(ui::vbExclamation);
    op_.AnswerMsgBox(ui::vbOK).TextContains("Missing ']'").Title("Parser Error");
    cJSONScript s;
    EXPECT_EQ(s.Eval("hola"), "");
    // Both texts could be read before the missing bracket, yet nothing is evaluated once the
    // parser has reported an error.
    EXPECT_EQ(s.Eval(R"(["a", "b")"), "");
}

}  // namespace
