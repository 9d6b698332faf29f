// The lot, series and position lists: every reader over one table of lists,
// the worked lot/amount/position example and the malformed shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vouchers/stock/lot_lists.h"

namespace {

using namespace vouchers::stock;

const std::string Y = "\xC3\xBF";  // the 255 mark

std::string Arreglo(const std::vector<std::string>& a) {
    std::string t = "[";
    for (size_t i = 0; i < a.size(); ++i) t += (i ? "," : "") + a[i];
    return t + "]";
}

// Runs one reader on `lista` (and `otro`, its second argument) and shows the
// answer as text; arrays as [e0,e1,...] with the empty end element.
std::string Corre(const std::string& op, std::string lista, std::string otro) {
    if (op == "Descompone") {
        std::vector<std::string> a{"basura"};
        DescomponeSerieLote(lista, a);
        return Arreglo(a);
    }
    if (op == "Cantidad") return std::to_string(Cantidad_Series_Lotes(lista));
    if (op == "Str") return StrSerieLote(lista);
    if (op == "Extrae") return ExtraeSerieLote(lista, static_cast<int16_t>(std::stoi(otro)));
    if (op == "Busca") return std::to_string(Busca_Lotes_Series(lista, otro));
    if (op == "Cuenta") return std::to_string(Cuenta_Series_Lotes(lista, otro, false));
    if (op == "CuentaSin") return std::to_string(Cuenta_Series_Lotes(lista, otro, true));
    if (op == "ConValor") return ExtraeSerieLoteConValor(otro, lista);
    if (op == "Inserta") return InsertaCHR255(lista);
    if (op == "Posicion") {
        std::vector<std::string> p{"x"}, c{"x"}, l{"x"};
        DescomponePosicionCantidadLote(lista, otro, p, c, l);
        return Arreglo(p) + Arreglo(c) + Arreglo(l);
    }
    ADD_FAILURE() << "operación desconocida " << op;
    return {};
}

struct Caso {
    const char* op;
    std::string lista;
    std::string otro;
    std::string esperado;
};

TEST(ListasDeLotes, TablaDeLectores) {
    const std::vector<Caso> casos = {
        // The worked example: lots |A7|b3|a7|, amounts |0|2|1|, positions |R1*2|R2*1|.
        {"Descompone", "|A7|b3|a7|", "", "[A7,b3,a7,]"},
        {"Cantidad", "|A7|b3|a7|", "", "3"},
        {"Str", "|A7|b3|a7|", "", " A7 b3"},
        {"Extrae", "|A7|b3|a7|", "2", "b3"},
        {"Extrae", "|A7|b3|a7|", "4", ""},
        {"Extrae", "|A7|b3|a7|", "0", ""},
        {"Extrae", "|A7|b3|a7|", "-1", ""},
        {"Busca", "|A7|b3|a7|", "  B3 ", "2"},
        {"Busca", "|A7|b3|a7|", "c1", "4"},
        {"Cuenta", "|A7|b3|a7|", "", "2"},
        {"CuentaSin", "|A7|b3|a7|", "", "3"},
        {"ConValor", "|A7|b3|a7|", "|0|2|1|", "b3"},
        {"Inserta", "|A7|b3|", "", "|A7" + Y + "|b3" + Y + "|"},
        {"Posicion", "|R1*2|R2*1|", "|A7|b3|", "[R1,R2,][2,1,][A7,b3,]"},
        // The empty list.
        {"Descompone", "", "", "[]"},
        {"Cantidad", "", "", "0"},
        {"Str", "", "", ""},
        {"Extrae", "", "1", ""},
        {"Busca", "", "A7", "0"},
        {"Cuenta", "", "", "0"},
        {"CuentaSin", "", "", "0"},
        {"ConValor", "", "", ""},
        {"Inserta", "", "", "|"},
        {"Posicion", "", "", "[][][]"},
        // A bare value: one element for the splitter and the position reader,
        // nothing for the readers that need a bar.
        {"Descompone", "A7", "", "[A7,]"},
        {"Cantidad", "A7", "", "1"},
        {"Extrae", "A7", "1", "A7"},
        {"Str", "A7", "", ""},
        {"Busca", "A7", "A7", "0"},
        {"Posicion", "R1*2", "", "[][][]"},
        // Unclosed last element: the splitter closes it, the walkers drop it.
        {"Descompone", "|A7|b3", "", "[A7,b3,]"},
        {"Cantidad", "|A7|b3", "", "2"},
        {"Extrae", "|A7|b3", "2", ""},
        {"Str", "|A7|b3", "", " A7"},
        {"Busca", "|A7|b3", "b3", "2"},
        // Two leading bars: only one is dropped; empty inner elements stay.
        {"Descompone", "||A7|", "", "[,A7,]"},
        {"Cantidad", "||A7|", "", "2"},
        {"Extrae", "||A7|", "2", "A7"},
        {"Descompone", "|A||B|", "", "[A,,B,]"},
        {"Str", "|A||B|", "", " A B"},
        // Leading bar missing: read as if present, except where the first
        // character is always dropped.
        {"Descompone", "A7|b3|", "", "[A7,b3,]"},
        {"Inserta", "A7|", "", "|7" + Y + "|"},
        // Blanks: trimmed for the splitter and searches, kept by ExtraeSerieLote.
        {"Extrae", "  | A7 |b3|  ", "1", " A7 "},
        {"Descompone", "  | A7 |b3|  ", "", "[A7,b3,]"},
        // Letter case: repeated values count once consolidated, every time otherwise.
        {"Str", "|S1|s1|S2|", "", " S1 S2"},
        {"Cuenta", "|S1|s1|S2|", "", "2"},
        {"CuentaSin", "|S1|s1|S2|", "", "3"},
        // Series win over lots; without series the lots count.
        {"Cuenta", "|S1|S2|", "|L1|L1|", "2"},
        {"Cuenta", "", "|L1|l1|", "1"},
        {"CuentaSin", "|S1|S2|", "|L1|L1|", "2"},
        {"CuentaSin", "", "|L1|L1|", "2"},
        {"Cuenta", "|S1||S1|", "", "1"},
        // The 255 marks: removed before the amounts are read.
        {"ConValor", "|A7" + Y + "|b3" + Y + "|", "|0|1,5|", "b3"},
        {"ConValor", "|A7|b3|", "|0|0|", ""},
        {"ConValor", "|A7|", "|0|3|", ""},
        // Positions: split at the first asterisk only, kept untrimmed past it.
        {"Posicion", "|R1*2*3|R2|", "", "[R1,R2,][2*3,,][]"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Corre(c.op, c.lista, c.otro), c.esperado) << c.op << " de \"" << c.lista << "\" / \"" << c.otro << "\"";
}

TEST(ListasDeLotes, SoloElLectorConValorCambiaSusListas) {
    std::string lotes = "|A7" + Y + "|b3" + Y + "|";
    std::string importes = "|0|2" + Y + "|";
    EXPECT_EQ(ExtraeSerieLoteConValor(importes, lotes), "b3");
    EXPECT_EQ(lotes, "|A7|b3|");
    EXPECT_EQ(importes, "|0|2|");

    std::string lista = " |A7|b3| ";
    std::string buscado = " b3 ";
    std::string vacia;
    std::vector<std::string> a;
    StrSerieLote(lista);
    ExtraeSerieLote(lista, 1);
    Busca_Lotes_Series(lista, buscado);
    Cantidad_Series_Lotes(lista);
    Cuenta_Series_Lotes(lista, vacia, false);
    DescomponeSerieLote(lista, a);
    InsertaCHR255(lista);
    EXPECT_EQ(lista, " |A7|b3| ");
    EXPECT_EQ(buscado, " b3 ");
}

TEST(ListasDeLotes, LaMarcaDespuesDeUnPrimerCaracterAcentuado) {
    // The first character is dropped whole, never half of a two-byte letter.
    std::string lista = "\xC3\x91" "A|B|";  // ÑA|B|
    EXPECT_EQ(InsertaCHR255(lista), "|A" + Y + "|B" + Y + "|");
}

}  // namespace
