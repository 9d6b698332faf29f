/*
 * Checks how amounts and whole numbers become Spanish words. One table of amount, currency word
 * and expected phrase drives the main test, with each amount rewritten to the station's decimal
 * sign just before the call, so the same rows serve under both locales. Two more tests cover the
 * whole-number converter on its own and the variant that fits the phrase into a fixed width. The
 * instantiation at the end runs the suite once per locale.
 */
#include <gtest/gtest.h>

#include <string>

#include "printing/vouchers/amount_words.h"
#include "support/locales.h"

namespace {

using printing::EnteroEnLetras;
using printing::NumeroEnLetras;

// Amount texts are written with a comma here and with the station's own
// decimal sign before each call.
using EnLetras = testsupport::EnLocale;

// One row: the amount as typed, the currency word passed on unchanged, and the complete text
// expected back, compared exactly, blanks included.
struct CasoLetras {
    const char* texto;
    // Comes padded, bare, blank or empty. The phrase has single blanks in every case: " Pesos "
    // and "Dolares" are joined alike, and "   " leaves no gap before "con".
    const char* moneda;
    const char* esperado;
};

// Whether a decimal sign was typed matters when the cents are zero: "1500" ends in "con 00/100"
// but "1500,00" has no clause. Cents are the first two decimals, filled with a zero on the right:
// "1500,5" gives 50, "1500,567" gives 56, and "1500,004" reads 00 and so drops the clause. Text
// that is no number, such as "12abc", counts as zero written without decimals.
const CasoLetras kCasosLetras[] = {
    // Whole numbers.
    {"1", " Pesos ", "un Pesos con 00/100"},
    {"15", " Pesos ", "quince Pesos con 00/100"},
    {"16", " Pesos ", "dieciseis Pesos con 00/100"},
    {"20", " Pesos ", "veinte Pesos con 00/100"},
    {"21", " Pesos ", "veintiun Pesos con 00/100"},
    {"31", " Pesos ", "treinta y un Pesos con 00/100"},
    {"100", " Pesos ", "cien Pesos con 00/100"},
    {"101", " Pesos ", "ciento un Pesos con 00/100"},
    {"110", " Pesos ", "ciento diez Pesos con 00/100"},
    {"116", " Pesos ", "ciento dieciseis Pesos con 00/100"},
    {"500", " Pesos ", "quinientos Pesos con 00/100"},
    {"990", " Pesos ", "novecientos noventa Pesos con 00/100"},
    {"1000", " Pesos ", "un mil Pesos con 00/100"},
    {"1001", " Pesos ", "un mil un Pesos con 00/100"},
    {"1500", " Pesos ", "un mil quinientos Pesos con 00/100"},
    {"21000", " Pesos ", "veintiun mil Pesos con 00/100"},
    {"100000", " Pesos ", "cien mil Pesos con 00/100"},
    {"100100", " Pesos ", "cien mil cien Pesos con 00/100"},
    {"1000000", " Pesos ", "un millon Pesos con 00/100"},
    {"1000001", " Pesos ", "un millon un Pesos con 00/100"},
    {"1001000", " Pesos ", "un millon un mil Pesos con 00/100"},
    {"1500000", " Pesos ", "un millon quinientos mil Pesos con 00/100"},
    {"1999999", " Pesos ",
     "un millon novecientos noventa y nueve mil novecientos noventa y nueve Pesos con 00/100"},
    {"2000000", " Pesos ", "dos millones Pesos con 00/100"},
    {"2001001", " Pesos ", "dos millones un mil un Pesos con 00/100"},
    {"21000000", " Pesos ", "veintiun millones Pesos con 00/100"},
    {"1000000000", " Pesos ", "un mil millones Pesos con 00/100"},
    {"2500000000", " Pesos ", "dos mil quinientos millones Pesos con 00/100"},
    {"999999999999", " Pesos ",
     "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa y nueve mil "
     "novecientos noventa y nueve Pesos con 00/100"},
    // From 10^12 on, the digits: never the last twelve of them.
    {"1000000000000", " Pesos ", "1000000000000 Pesos con 00/100"},
    {"-2000000000000,5", " Pesos ", "menos 2000000000000 Pesos con 50/100"},
    // Amounts: cents cut, never rounded; cents that read 0 give no clause.
    {"1500,25", " Pesos ", "un mil quinientos Pesos con 25/100"},
    {"1500,5", " Pesos ", "un mil quinientos Pesos con 50/100"},
    {"1500,05", " Pesos ", "un mil quinientos Pesos con 05/100"},
    {"1500,567", " Pesos ", "un mil quinientos Pesos con 56/100"},
    {"1500,999", " Pesos ", "un mil quinientos Pesos con 99/100"},
    {"1500,00", " Pesos ", "un mil quinientos Pesos"},
    {"1500,004", " Pesos ", "un mil quinientos Pesos"},
    {"0,75", " Pesos ", "cero Pesos con 75/100"},
    {",75", " Pesos ", "cero Pesos con 75/100"},
    {"", " Pesos ", "cero Pesos con 00/100"},
    // A negative amount keeps its sign below one too; a zero one has none.
    {"-0,5", " Pesos ", "menos cero Pesos con 50/100"},
    {"-0,01", "", "menos cero con 01/100"},
    {"-,75", " Pesos ", "menos cero Pesos con 75/100"},
    {"-0,00", " Pesos ", "cero Pesos"},
    {"-0,004", " Pesos ", "cero Pesos"},
    {"-0", " Pesos ", "cero Pesos con 00/100"},
    {"-12,5", " Pesos ", "menos doce Pesos con 50/100"},
    {"1 234,5", " Pesos ", "un mil doscientos treinta y cuatro Pesos con 50/100"},
    {" 00150 ", " Pesos ", "ciento cincuenta Pesos con 00/100"},
    {"abc", " Pesos ", "cero Pesos con 00/100"},
    {"12abc", " Pesos ", "cero Pesos con 00/100"},
    {"7,3", "Dolares", "siete Dolares con 30/100"},
    // Without a currency word (a blank one is none).
    {"12,5", "", "doce con 50/100"},
    {"12,00", "", "doce"},
    {"12", "", "doce con 00/100"},
    {"7", "", "siete con 00/100"},
    {"7", "   ", "siete con 00/100"},
    {"1000000000000", "", "1000000000000 con 00/100"},
};

// The quotes in the trace make blank and padded arguments visible when a row fails.
TEST_P(EnLetras, ImportesYEnterosEnPalabras) {
    for (const CasoLetras& c : kCasosLetras) {
        SCOPED_TRACE(std::string("\"") + c.texto + "\" \"" + c.moneda + "\"");
        // Width 0 means neither padding nor cutting, so the phrase comes back at its natural
        // length.
        EXPECT_EQ(NumeroEnLetras(ConSeparadorDeLaEstacion(c.texto), 0, c.moneda, "Centavos"), c.esperado);
        EXPECT_EQ(NumeroEnLetras(ConSeparadorDeLaEstacion(c.texto), 0, c.moneda), c.esperado) << "the cents word changes nothing";
    }
}

// The texts go in without the decimal sign being adapted, so "1.5" and "1,5" must both read "cero"
// under either locale: a whole number admits no separator. A lone sign or a sign between digits
// also gives "cero". Leading zeros do not count towards the twelve-digit limit, so the long text
// ending in 11 is still "once".
TEST_P(EnLetras, EnterosSueltos) {
    const std::pair<const char*, const char*> casos[] = {
        {"-12", "menos doce"}, {"+12", "doce"},     {" 16 ", "dieciseis"}, {"-0", "cero"}, {"0", "cero"},
        {"", "cero"},          {"-", "cero"},      {"1-2", "cero"},       {"1.5", "cero"}, {"1,5", "cero"},
        {"0000000000000000011", "once"},             {"-1000000000000", "menos 1000000000000"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(EnteroEnLetras(texto), esperado) << texto;
}

// The width applies to the finished phrase, cents clause included. "doce Pesos con 00/100" has 21
// characters, so width 25 adds four blanks and width 14 stops after "con". With "12,00" there is
// no clause, and the ten characters of "doce Pesos" get two blanks to reach 12.
TEST_P(EnLetras, ConAnchoTodaLaLeyendaQuedaEnElCampo) {
    EXPECT_EQ(NumeroEnLetras("12", 25, "Pesos"), "doce Pesos con 00/100    ");
    EXPECT_EQ(NumeroEnLetras("12", 14, "Pesos"), "doce Pesos con") << "the whole-amount clause is cut too";
    EXPECT_EQ(NumeroEnLetras(ConSeparadorDeLaEstacion("12,5"), 12, "Pesos"), "doce Pesos c");
    EXPECT_EQ(NumeroEnLetras(ConSeparadorDeLaEstacion("12,00"), 12, "Pesos"), "doce Pesos  ");
    EXPECT_EQ(NumeroEnLetras(ConSeparadorDeLaEstacion("12,5"), -3, "Pesos"), "doce Pesos con 50/100") << "no width";
}

// The C locale writes decimals with a point and es_AR with a comma. The last argument names each
// instance; gtest takes only letters, digits and underscores there, so "es_AR.UTF-8" cannot be
// used as it is.
INSTANTIATE_TEST_SUITE_P(Locales, EnLetras, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
