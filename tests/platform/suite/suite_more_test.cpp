// The UtilGeneral and InfoSistema operations the session services call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "support/test_db.h"

namespace {

using platform::suite::gInfoSistema;
using platform::suite::gUtilGeneral;

// One table serves both conversions. When the two signs occur together the last one is the decimal
// sign and the other groups thousands, so "1.234,5" and "1,234.5" both give 1234.5. A sign that
// repeats alone is grouping, as in "1.234.567", and a mixture that fits neither pattern, such as
// "1.2,3,4", gives 0 like plain words do.
TEST(UtilGeneralMas, TextToDoubleAndSingle) {
    const std::vector<std::pair<std::string, double>> casos = {
        {"", 0},           {"   ", 0},          {"12", 12},           {"12.5", 12.5},     {"12,5", 12.5},
        {"-3,25", -3.25},  {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {"1.234.567", 1234567},
        {"0,000001", 1e-6}, {"abc", 0},          {"1.2,3,4", 0},         {" 7 ", 7},         {"+4", 4},
    };
    for (const auto& [texto, valor] : casos) {
        EXPECT_DOUBLE_EQ(gUtilGeneral().ConvierteDoble(texto), valor) << texto;
        // The single is compared with the double narrowed to float, since a value such as 1e-6 has
        // no exact form in either type.
        EXPECT_FLOAT_EQ(gUtilGeneral().ConvierteSimple(texto), static_cast<float>(valor)) << texto;
    }
    // More decimals than a currency holds are kept.
    EXPECT_DOUBLE_EQ(gUtilGeneral().ConvierteDoble("0,123456789"), 0.123456789);
}

// Rounding comes before the range check. "32767,4" rounds to 32767 and fits, while "32767.5"
// rounds to the even 32768 and overflows; "-32768,5" falls back to the even -32768 and fits, but
// "-32768.51" becomes -32769 and does not. A lone point is a decimal sign here too, so "1.234"
// gives 1.
TEST(UtilGeneralMas, TextToIntegerHalvesToEvenAndOverflows) {
    const std::vector<std::pair<std::string, int>> casos = {
        {"", 0},      {"abc", 0},        {"7", 7},           {"2,5", 2},         {"3.5", 4},     {"-2.5", -2},
        {"-3,5", -4}, {"2.51", 3},       {"32767", 32767},   {"-32768", -32768}, {"32767,4", 32767},
        {"1.234", 1}, {"1.234,5", 1234}, {"-32768,5", -32768},
    };
    for (const auto& [texto, valor] : casos) EXPECT_EQ(gUtilGeneral().ConvierteEntero(texto), valor) << texto;
    for (const char* fuera : {"32768", "32767.5", "-32769", "-32768.51", "100000"}) {
        // A try block is used so that the error number can be checked as well as the type.
        // ADD_FAILURE does not leave the test, so the remaining texts still run.
        try {
            gUtilGeneral().ConvierteEntero(fuera);
            ADD_FAILURE() << fuera << " gave no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), vb::err::kOverflow) << fuera;
        }
    }
}

// Commas, underscores and letter case survive, and accented letters keep all their bytes. A text
// made up of dropped characters ends as an empty one.
TEST(UtilGeneralMas, TextReductionDropsBlanksDashesPointsAndSlashes) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"4509 7900-1234.5678/90", "45097900123456789" "0"}, {"", ""}, {" - . / ", ""},
        {"AB_c,1", "AB_c,1"}, {"Ñandú 12", "Ñandú12"},
    };
    for (const auto& [texto, reducido] : casos) EXPECT_EQ(gUtilGeneral().ReduceTexto(texto), reducido) << texto;
}

// The end mark is searched for after the start mark, which is why the "/" in "30/71-GOMEZ" does
// not count. The part is not trimmed: " GOMEZ HNOS" keeps the blank that followed the dash.
TEST(UtilGeneralMas, ParteEntreDosSeparadores) {
    const struct {
        const char* texto;
        const char* parte;
    } casos[] = {
        {"CH 12 - GOMEZ HNOS/30-7", " GOMEZ HNOS"},  // first "-", then the next "/"
        {"a-b-c/d/e", "b-c"},                        // the later "-" stays in the part
        {"sin separadores", "sin separadores"},      // from the start to the end
        {"30/71-GOMEZ", "GOMEZ"},                    // no "/" after the "-": to the end
        {"PEREZ/30", "PEREZ"},                       // no "-": from the start
        {"-/", ""},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(gUtilGeneral().ParteEntre(c.texto, "-", "/"), c.parte) << c.texto;
}

TEST(UtilGeneralMas, ControlArrayMembersByName) {
    QWidget form;
    // The labels are stack objects with a parent. Declared after the form, they are destroyed
    // first and detach themselves from it; in the other order the form would delete them too.
    QLabel a(&form), b(&form), c(&form), d(&form);
    a.setObjectName("txtFields(0)");
    b.setObjectName("LblCtrol(12)");
    c.setObjectName("txtFields");
    d.setObjectName("txtFields(x)");
    // The object name decides, not the kind of widget: it must close with a number in parentheses.
    // "txtFields" has no index and "txtFields(x)" has one that is not a number, so neither counts
    // as a member.
    EXPECT_TRUE(gUtilGeneral().EsMatrizDeControles(a));
    EXPECT_TRUE(gUtilGeneral().EsMatrizDeControles(b));
    EXPECT_FALSE(gUtilGeneral().EsMatrizDeControles(c));
    EXPECT_FALSE(gUtilGeneral().EsMatrizDeControles(d));
    EXPECT_FALSE(gUtilGeneral().EsMatrizDeControles(form));
}

TEST(UtilGeneralMas, ValueInAList) {
    // Texts must match in letter case, but numbers match by value whatever their type: the double
    // 3.0 finds the integer 3, and a currency of raw 25000, counted in ten-thousandths, finds 2.5.
    const std::vector<ado::Value> lista = {ado::Value("TextBox"), ado::Value(3), ado::Value(2.5)};
    EXPECT_TRUE(gUtilGeneral().EstaEnLista(ado::Value("TextBox"), lista));
    EXPECT_FALSE(gUtilGeneral().EstaEnLista(ado::Value("textbox"), lista));
    EXPECT_TRUE(gUtilGeneral().EstaEnLista(ado::Value(3.0), lista));
    EXPECT_TRUE(gUtilGeneral().EstaEnLista(ado::Value(ado::Currency::FromRaw(25000)), lista));
    EXPECT_FALSE(gUtilGeneral().EstaEnLista(ado::Value(4), lista));
    EXPECT_FALSE(gUtilGeneral().EstaEnLista(ado::Value("x"), {}));
}

// A program that records its arguments in "args.txt" next to itself.
std::string ProgramaQueAnota(const testsupport::TestFolder& carpeta, const std::string& nombre) {
    const std::string ruta = carpeta.file(nombre);
    std::ofstream f(ruta);
    // The script writes to args.tmp and renames it when done. The reader waits for args.txt to
    // exist, so it cannot pick up a half-written list.
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
         "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
    // Closing flushes the script to disk, and Linux refuses to execute a file that is still open
    // for writing.
    f.close();
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_all);
    return ruta;
}

std::vector<std::string> Anotado(const testsupport::TestFolder& carpeta) {
    const std::string archivo = carpeta.file("args.txt");
    // The program runs on its own, so its output is polled for: 500 waits of 10 ms, about five
    // seconds. If the file never comes, the stream does not open and the empty list makes the
    // caller's check fail instead of hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(archivo); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> args;
    std::ifstream f(archivo);
    for (std::string l; std::getline(f, l);) args.push_back(l);
    return args;
}

TEST(InfoSistemaMas, ShellExecuteStartsProgramsWithParametersAndGivesItsCodes) {
    testsupport::TestFolder carpeta;
    const std::string programa = ProgramaQueAnota(carpeta, "mi programa.sh");
    // Codes above 32 mean the program was started, as with the Windows call. The program's name
    // contains a blank and is passed without quotes, whereas in the parameters quotes join words:
    // "dos partes" arrives as one argument, without them.
    EXPECT_GT(gInfoSistema().EjecutaShell(0, "", programa, "@Menu=1 \"dos partes\"", "", 1), 32);
    EXPECT_THAT(Anotado(carpeta), testing::ElementsAre("@Menu=1", "dos partes"));

    // A relative name is looked for in the folder given.
    std::filesystem::remove(carpeta.file("args.txt"));
    // The earlier args.txt has to be gone by now, or Anotado would return at once with the first
    // run's arguments.
    EXPECT_GT(gInfoSistema().EjecutaShell(0, "open", "mi programa.sh", "x", carpeta.path(), 6), 32);
    EXPECT_THAT(Anotado(carpeta), testing::ElementsAre("x"));

    // Code 2 covers whatever cannot be found or is not accepted as a target: a missing path, a
    // blank name and a mailto address. A verb other than opening gives 31 even though the program
    // exists.
    EXPECT_EQ(gInfoSistema().EjecutaShell(0, "open", "/no/existe/nada.exe", "", "", 1), 2);
    EXPECT_EQ(gInfoSistema().EjecutaShell(0, "open", "   ", "", "", 1), 2);
    EXPECT_EQ(gInfoSistema().EjecutaShell(0, "open", "mailto:ventas@ejemplo.com", "", "", 1), 2);
    EXPECT_EQ(gInfoSistema().EjecutaShell(0, "print", programa, "", "", 1), 31);
}

TEST(InfoSistemaMas, ShellExecuteOpensAddressesAndExistingDocumentsWithTheOpener) {
    testsupport::TestFolder carpeta;
    const std::string abridor = ProgramaQueAnota(carpeta, "abridor.sh");
    // AbridorDocumentos hands out a reference to a setting shared by the whole process, so its
    // value is kept here and put back at the end.
    const std::string anterior = platform::suite::InfoSistema::AbridorDocumentos();
    platform::suite::InfoSistema::AbridorDocumentos() = abridor;

    EXPECT_GT(gInfoSistema().EjecutaShell(0, "open", "ftp://ftp.ejemplo.com/lista.txt", "", "", 1), 32);
    EXPECT_THAT(Anotado(carpeta), testing::ElementsAre("ftp://ftp.ejemplo.com/lista.txt"));

    std::filesystem::remove(carpeta.file("args.txt"));
    // The name has blanks to show that the opener receives the full path as a single argument.
    const std::string documento = carpeta.file("hoja de precios.txt");
    std::ofstream(documento) << "precios";
    EXPECT_GT(gInfoSistema().EjecutaShell(0, "", documento, "", "", 1), 32);
    EXPECT_THAT(Anotado(carpeta), testing::ElementsAre(documento));

    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line and
    // later tests get the former opener.
    platform::suite::InfoSistema::AbridorDocumentos() = anterior;
}

}  // namespace
