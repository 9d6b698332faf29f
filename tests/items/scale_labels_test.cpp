// Scale labels: the 18 masks on one 13- and one 12-character label, positive
// and negative, the kilogram adjustment, and which codes can be labels at all.
#include <gtest/gtest.h>

#include <string>

#include "items/services/scale_labels.h"
#include "session/session_config.h"

namespace {

using items::AjustaCantidadEtiqueta;
using items::DecodificaEtiqueta;

class EtiquetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        mascaraAnterior_ = items::gTipoEAN;
        kgAnterior_ = session::gUnidadMedidaKG;
        session::gUnidadMedidaKG = "KG";
    }
    void TearDown() override {
        items::gTipoEAN = mascaraAnterior_;
        session::gUnidadMedidaKG = kgAnterior_;
    }

    struct Resultado {
        bool aplicada;
        std::string codigo;
        double cantidad;
        double importe;
        bool etiqueta;
        int signo;
    };
    // Decodes with Cantidad 0.25 and ImporteTotal 0.5 on entry, so that a value
    // left alone shows.
    static Resultado Decodifica(const std::string& mascara, std::string codigo) {
        items::gTipoEAN = mascara;
        double cantidad = 0.25;
        ado::Currency importe = ado::Currency::FromRaw(5000);
        bool etiqueta = true;
        int signo = 1;
        const bool aplicada = DecodificaEtiqueta(codigo, cantidad, importe, etiqueta, signo);
        return {aplicada, codigo, cantidad, importe.ToDouble(), etiqueta, signo};
    }

private:
    std::string mascaraAnterior_, kgAnterior_;
};

// Label "2012345678905" (13 characters, start position 2) and the same typed
// with a leading "-" (sign -1). Digits by position: 1:'2' 2:'0' 3:'1' 4:'2'
// 5:'3' 6:'4' 7:'5' 8:'6' 9:'7' 10:'8' 11:'9' 12:'0' 13:'5'.
// adjusted: the quantity of the positive label after AjustaCantidadEtiqueta for
// an article that is not sold by the kilogram unit.
struct FilaMascara {
    const char* mascara;
    const char* codigo;
    double cantidad, importe;            // positive label
    double cantidadNeg, importeNeg;      // negative label
    double ajustada;                     // positive label, unit other than KG
};

const FilaMascara kMascaras[] = {
    {"2CCCCCTTTTTT0", "01234", 1, 567890, -1, -567890, 1},
    {"0CCCCCPPPPPP", "01234", 567.89, 0.5, -567.89, 0.5, 567890},
    {"0CCCCCTTTTT", "12345", 1, 67890, -1, -67890, 1},
    {"CCCCCTTTTTT", "01234", 1, 67890, -1, -67890, 1},
    {"CCCC0TTTTTT", "0123", 1, 0.5, -1, 0.5, 1},
    {"CCCCCCTTTTT", "012345", 1, 67890, -1, 67890, 1},
    {"CCCCC0PPPPP", "01234", 0.25, 0.5, 0.25, 0.5, 0.25},
    {"CCCCC0QQQQQ", "01234", 0.25, 0.5, 0.25, 0.5, 0.25},
    {"CCCCCCPPPPP", "012345", 67.89, 0.5, -67.89, 0.5, 67.89},
    {"CCCCCTTTTT", "12345", 1, 67890, -1, 67890, 1},
    {"CCCCTTTTT", "2345", 1, 67890, -1, 67890, 1},
    {"CCCCCCQQQQQ", "012345", 67890, 0.5, -67890, 0.5, 67890},
    {"00CCCCPPPPP", "2345", 67.89, 0.5, -67.89, 0.5, 67.89},
    {"00CCCCQQQQQ", "2345", 67890, 0.5, -67890, 0.5, 67890},
    {"0CCCCCPPPPP", "12345", 67.89, 0.5, -67.89, 0.5, 67890},
    {"0CCCCCQQQQQ", "12345", 67890, 0.5, -67890, 0.5, 1},
    {"7CCCPPPPPP", "123", 67.89, 0.5, -67.89, 0.5, 67.89},
    {"CCCCCPPPPPP", "12345", 67.89, 0.5, -67.89, 0.5, 67.89},
};

TEST_F(EtiquetaTest, LasDieciochoMascarasConSignoPosicionYAjusteKilo) {
    int n = 0;
    const items::MascaraEtiqueta* tabla = items::MascarasEtiqueta(n);
    ASSERT_EQ(n, 18);
    for (int i = 0; i < n; ++i) {
        const FilaMascara& f = kMascaras[i];
        SCOPED_TRACE(f.mascara);
        EXPECT_STREQ(tabla[i].mascara, f.mascara);

        Resultado r = Decodifica(f.mascara, "2012345678905");
        EXPECT_TRUE(r.aplicada);
        EXPECT_TRUE(r.etiqueta);
        EXPECT_EQ(r.codigo, f.codigo);
        EXPECT_DOUBLE_EQ(r.cantidad, f.cantidad);
        EXPECT_DOUBLE_EQ(r.importe, f.importe);
        EXPECT_EQ(r.signo, 1);

        double ajustada = r.cantidad;
        AjustaCantidadEtiqueta(true, r.signo, "UN", ajustada);
        EXPECT_DOUBLE_EQ(ajustada, f.ajustada);
        double kilos = r.cantidad;
        AjustaCantidadEtiqueta(true, r.signo, "kg  ", kilos);
        EXPECT_DOUBLE_EQ(kilos, r.cantidad) << "the kilogram unit keeps the quantity";
        double sinEtiqueta = r.cantidad;
        AjustaCantidadEtiqueta(false, r.signo, "UN", sinEtiqueta);
        EXPECT_DOUBLE_EQ(sinEtiqueta, r.cantidad);

        Resultado neg = Decodifica(f.mascara, "-2012345678905");
        EXPECT_TRUE(neg.aplicada);
        EXPECT_EQ(neg.codigo, f.codigo) << "the sign is dropped, the start position stays 2";
        EXPECT_DOUBLE_EQ(neg.cantidad, f.cantidadNeg);
        EXPECT_DOUBLE_EQ(neg.importe, f.importeNeg);
        EXPECT_EQ(neg.signo, -1);
    }
}

// A 12-character code starts at position 1; rows 1 and 4 read six total
// digits there, and the letters of a 12-character code still make a label.
TEST_F(EtiquetaTest, EtiquetaDeDoceCaracteres) {
    struct Caso { const char* mascara; const char* label; const char* codigo; double cantidad, importe; };
    const Caso casos[] = {
        {"2CCCCCTTTTTT0", "012345678905", "01234", 1, 567890},   // positions 6 to 11
        {"CCCCCTTTTTT", "012345678905", "01234", 1, 567890},     // p+5, six digits
        {"0CCCCCTTTTT", "012345678905", "12345", 1, 67890},      // p+6, five digits
        {"CCCCCCQQQQQ", "000123000455", "000123", 45, 0.5},      // leading zeros kept; 12th is the check digit
        {"CCCCC0PPPPP", "ABCDE0012345", "ABCDE", 0.25, 0.5},     // letters: any 12 characters
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.label);
        Resultado r = Decodifica(c.mascara, c.label);
        EXPECT_TRUE(r.aplicada);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_DOUBLE_EQ(r.cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(r.importe, c.importe);
    }
}

TEST_F(EtiquetaTest, EjemplosDePesoYTotal) {
    Resultado r = Decodifica("2CCCCCTTTTTT0", "2123450015009");
    EXPECT_EQ(r.codigo, "12345");
    EXPECT_DOUBLE_EQ(r.importe, 1500);
    EXPECT_DOUBLE_EQ(r.cantidad, 1);
    r = Decodifica("2CCCCCTTTTTT0", "-2123450015009");
    EXPECT_EQ(r.codigo, "12345");
    EXPECT_DOUBLE_EQ(r.importe, -1500);
    EXPECT_DOUBLE_EQ(r.cantidad, -1);

    // Weight in grams: kilograms for the kilogram unit, a count otherwise.
    r = Decodifica("0cccccpppppp", "0001230012505");  // masks compare without case
    EXPECT_EQ(r.codigo, "00123");
    EXPECT_DOUBLE_EQ(r.cantidad, 1.25);
    double kilos = r.cantidad, otra = r.cantidad;
    AjustaCantidadEtiqueta(true, r.signo, "KG", kilos);
    AjustaCantidadEtiqueta(true, r.signo, "UN", otra);
    EXPECT_DOUBLE_EQ(kilos, 1.25);
    EXPECT_DOUBLE_EQ(otra, 1250);

    // Whole quantity for an article not sold by the kilogram unit: one unit
    // with the label's sign, whatever the digits. "-0…" starts at position 1.
    r = Decodifica("0CCCCCQQQQQ", "-000123000075");
    EXPECT_EQ(r.signo, -1);
    EXPECT_EQ(r.codigo, "00123");
    double cuenta = r.cantidad;
    AjustaCantidadEtiqueta(true, r.signo, "UN", cuenta);
    EXPECT_DOUBLE_EQ(cuenta, -1);
}

TEST_F(EtiquetaTest, CodigosQueNoSonEtiquetas) {
    struct Caso { const char* codigo; bool etiqueta; };
    const Caso casos[] = {
        {"7912345000017", true},      // 13 digits beginning with 7: label shape
        {"77912340000170", false},    // more than 12 characters beginning with 77
        {"5012345678900", false},     // 13 digits beginning with 5
        {"9012345678900", false},     // 13 digits beginning with 9
        {"20123456.8905", false},     // "."
        {"2012/45678905", false},     // "/"
        {"$01234567890", false},      // "$"
        {"01234567890*", false},      // "*"
        {"0123-5678905", false},      // inner "-"
        {"20123456789A5", false},     // 13 characters, not numeric
        {"12345", false},             // too short
        {"17791234000014", false},    // DUN-14
        {"ABCDEFGHIJKL", true},       // any 12 characters
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Resultado r = Decodifica("CCCCC0QQQQQ", c.codigo);
        EXPECT_EQ(r.etiqueta, c.etiqueta);
        EXPECT_EQ(r.aplicada, c.etiqueta);
        if (!c.etiqueta) {
            EXPECT_EQ(r.codigo, c.codigo);
            EXPECT_DOUBLE_EQ(r.cantidad, 0.25);
        }
    }
}

TEST_F(EtiquetaTest, SinMascaraOMascaraDesconocidaNoSeDecodifica) {
    for (const char* mascara : {"", "2CCCCCXXXXXX0"}) {
        SCOPED_TRACE(mascara);
        Resultado r = Decodifica(mascara, "-2123450015009");
        EXPECT_FALSE(r.aplicada);
        EXPECT_TRUE(r.etiqueta) << "the label flag stays set";
        EXPECT_EQ(r.codigo, "-2123450015009") << "the code is looked up as typed";
        EXPECT_DOUBLE_EQ(r.cantidad, 0.25);
        EXPECT_DOUBLE_EQ(r.importe, 0.5);
        EXPECT_EQ(r.signo, 1);
    }
}

}  // namespace
