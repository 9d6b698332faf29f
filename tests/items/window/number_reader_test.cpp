// The one reader of numbers typed into fields and grid cells, without a
// window: what is a number (thousands signs only between groups of three),
// the column's range and decimals, and the sign of columns that have no
// meaning below zero. Every refusal names the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/forms/field_values.h"
#include "platform/util/regional.h"

namespace {

using ado::Currency;
using items::ventana::ColumnaDeImporte;
using items::ventana::LeeImporte;
using items::ventana::LeeNumeroDeCampo;

struct Caso {
    const char* columna;
    const char* texto;
    const char* valor;   // the amount read, "." as decimal point; nullptr: refused
    const char* motivo;  // part of the refusal
};

TEST(LectorDeNumeros, NumerosYRechazos) {
    const Caso casos[] = {
        // Thousands signs only between groups of three.
        {"precio1", "1.2.3", nullptr, "no es un número"},
        {"precio1", "1,2,3", nullptr, "no es un número"},
        {"TasaIVA", "1.2.3", nullptr, "no es un número"},
        {"precio1", "12.34,5", nullptr, "no es un número"},
        {"precio1", "1.234.", nullptr, "no es un número"},
        {"precio1", "1234.567,5", nullptr, "no es un número"},
        {"precio1", "12ab", nullptr, "no es un número"},
        {"precio1", "1.234.567", "1234567", nullptr},
        {"precio1", "1.234,5", "1234.5", nullptr},
        {"precio1", "1,234.5", "1234.5", nullptr},
        {"precio1", "-", nullptr, "no es un número"},
        {"precio1", "1.5", "1.5", nullptr},
        {"precio1", "1,5", "1.5", nullptr},
        {"precio1", " 2 500,05 ", "2500.05", nullptr},
        {"precio1", "", "0", nullptr},
        // Range and decimals of an amount column.
        {"precio1", "99999999999999999", nullptr, "fuera de lo que admite"},
        {"TasaIVA", "99999999999999999", nullptr, "fuera de lo que admite"},
        {"precio1", "3111.55555", nullptr, "hasta 4 decimales"},
        // No meaning below zero: prices, cost, quantities on offer.
        {"precio1", "-1", nullptr, "no admite valores negativos"},
        {"PRECIO8", "-0,01", nullptr, "no admite valores negativos"},
        {"Costo", "-1", nullptr, "no admite valores negativos"},
        {"CantidadOf2", "-3", nullptr, "no admite valores negativos"},
        {"precio1", "-0", "0", nullptr},
        // Margins, discounts, surcharges, taxes and the discount classes take a sign.
        {"Utl_P1", "-10", "-10", nullptr},
        {"Dto1", "-1", "-1", nullptr},
        {"Rec1", "-2,5", "-2.5", nullptr},
        {"Impuestos", "-1", "-1", nullptr},
        {"precio9", "-5", "-5", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " \"" + c.texto + "\"");
        const auto l = LeeNumeroDeCampo(c.texto, "Campo " + std::string(c.columna), ColumnaDeImporte(c.columna));
        if (!c.valor) {
            EXPECT_FALSE(l.valor);
            EXPECT_THAT(l.mensaje, testing::StartsWith("Campo " + std::string(c.columna) + ": "));
            EXPECT_THAT(l.mensaje, testing::HasSubstr(c.motivo));
            continue;
        }
        ASSERT_TRUE(l.valor) << l.mensaje;
        EXPECT_EQ(*l.valor, *Currency::Parse(c.valor, '.'));
        EXPECT_TRUE(l.mensaje.empty());
    }
}

// The plain amount reading agrees on what is a number.
TEST(LectorDeNumeros, ImporteSinColumna) {
    EXPECT_FALSE(LeeImporte("1.2.3"));
    EXPECT_FALSE(LeeImporte("1,2,3"));
    EXPECT_EQ(LeeImporte("1.234.567"), Currency::FromInt(1234567));
    EXPECT_EQ(LeeImporte("-1"), Currency::FromInt(-1));
    EXPECT_EQ(LeeImporte("  "), Currency());
}

// The station's form: its thousands sign standing once between a first
// group of one to three digits and a group of three is a thousands sign
// ("1.000" is a thousand under a decimal comma, one under a decimal point);
// any other lone sign is the decimal point. Both readings agree.
TEST(LectorDeNumeros, LaFormaDeLaEstacion) {
    struct Caso {
        const char* texto;
        const char* enC;   // "." as decimal point; nullptr: no number
        const char* enAR;
    };
    const Caso casos[] = {
        {"1.000", "1", "1000"},          {"1,000", "1000", "1"},        {"-12.500", "-12.5", "-12500"},
        {"+1.000", "1", "1000"},         {"0.500", "0.5", "0.5"},       {"0,500", "0.5", "0.5"},
        {"1.0000", "1", "1"},            {"1234.567", "1234.567", "1234.567"},
        {"12.34", "12.34", "12.34"},     {"123.456", "123.456", "123456"},
        {"1234,567", "1234.567", "1234.567"},
        {"1.000.000", "1000000", "1000000"}, {"1,000.5", "1000.5", "1000.5"}, {"1.000,5", "1000.5", "1000.5"},
        {" 1 000 ", "1000", "1000"},     {"1.2.3", nullptr, nullptr},   {"1e3", nullptr, nullptr},
        {"1.000.", nullptr, nullptr},    {".000", "0", "0"},
    };
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        platform::RegionalGuard r(platform::Regional::DeLocale(locale));
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.texto) + " " + locale);
            const char* esperado = locale[0] == 'C' ? c.enC : c.enAR;
            const auto l = LeeNumeroDeCampo(c.texto, "Campo", ColumnaDeImporte("Utl_P1"));
            EXPECT_EQ(l.valor, LeeImporte(c.texto));
            if (!esperado) {
                EXPECT_TRUE(l.noEsNumero);
                continue;
            }
            ASSERT_TRUE(l.valor) << l.mensaje;
            EXPECT_EQ(*l.valor, *Currency::Parse(esperado, '.'));
        }
    }
}

}  // namespace
