// The free item-code search: the gap scan as a table of code lists, then the
// window's two searches on the demo database and on item tables changed for
// the case.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "items/window/free_code_logic.h"
#include "items/window/window_fixture.h"
#include "platform/ui/operator.h"
#include "session/progress_notice.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::EscaneoHuecos;
using items::ventana::HuecoEnCodigos;
using platform::ui::vbNo;
using platform::ui::vbYes;

std::string K(const std::string& c) { return std::string(25 - c.size(), ' ') + c; }

TEST(EscaneoDeHuecos, CandidatoSegunLosCodigos) {
    struct Caso {
        std::vector<std::string> codigos;
        std::optional<std::string> candidato;
    };
    const Caso casos[] = {
        {{K("2"), K("3"), K("5")}, "4"},             // 1 written on the first row, replaced at the gap
        {{K("2"), K("3"), K("4")}, "1"},             // no gap after the first code: 1 stays
        {{K("1"), K("2"), K("3")}, std::nullopt},    // no gap at all: nothing written
        {{K("1"), K("2"), K("4"), K("7")}, "3"},     // the first gap, not a later one
        {{K("5")}, "1"},
        {{}, std::nullopt},
        {{K("1"), K("X"), K("3")}, "1"},            // a code that is no number is not compared...
        {{K("1"), K("X"), K("5")}, "1"},            // ...but the next one is compared with it (as 0)
        {{K("1"), K("2"), K("3"), K("4"), K("ABC")}, std::nullopt},
        // Codes read as the number test and the currency conversion read them.
        {{K("1"), K("02"), K("3 ")}, std::nullopt},           // zeros and blanks around the digits
        {{K("1"), K("2,5")}, "2"},                             // a decimal comma: 2.5, not 2
        {{K("1"), "\t2", K("3")}, std::nullopt},               // a tab: no number, yet 2 for the next row
        {{K("99999999999998"), K("99999999999999"), K("100000000000001")}, "100000000000000"},
        {{K("1"), K("1000000000000000")}, "2"},                // too large for an amount: 0
    };
    for (const auto& c : casos) {
        std::string traza;
        for (const auto& k : c.codigos) traza += "[" + k + "]";
        SCOPED_TRACE(traza);
        EXPECT_EQ(HuecoEnCodigos(c.codigos), c.candidato);
    }
}

TEST(EscaneoDeHuecos, ParaEnElPrimerHuecoTrasElPrimerCodigo) {
    EscaneoHuecos e;
    EXPECT_FALSE(e.Fila(K("2")));  // candidate 1, the loop goes on
    EXPECT_TRUE(e.Escribio());
    EXPECT_EQ(e.Candidato(), "1");
    EXPECT_FALSE(e.Fila(K("3")));
    EXPECT_FALSE(e.Escribio());
    EXPECT_TRUE(e.Fila(K("5")));
    EXPECT_EQ(e.Candidato(), "4");
    // Writing on every numeric row.
    EscaneoHuecos siempre(true);
    siempre.Fila(K("1"));
    EXPECT_TRUE(siempre.Escribio());
    EXPECT_EQ(siempre.Candidato(), "1");
}

TEST(EscaneoDeHuecos, Sentencias) {
    EXPECT_EQ(items::ventana::SentenciaHuecos(""),
              "SELECT IDARTICULO FROM Quendaril where (left(idarticulo,1) = ' ') ORDER BY IDARTICULO ASC");
    EXPECT_EQ(items::ventana::SentenciaHuecos("1"),
              "SELECT IDARTICULO FROM Quendaril where idarticulo > '" + K("1") +
                  "' and (left(idarticulo,1) = ' ') ORDER BY IDARTICULO ASC");
}

class CodigoLibre : public itemstest::VentanaFixture {
public:
    // Only these numeric codes (and the items whose code is not numeric).
    void SoloCodigos(const std::vector<std::string>& codigos) {
        Ejecuta("DELETE FROM Quendaril WHERE left(IDARTICULO,1) = ' '");
        for (const auto& c : codigos) Inserta(K(c));
    }
    void Inserta(const std::string& codigo) {
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('" + codigo + "', 'ARTICULO " + codigo + "')");
    }
    void Pregunta(int respuesta) {
        op_.AnswerMsgBox(respuesta)
            .Text("Esta opcion busca el primer numero disponible para un Alta, no el ultimo. (hueco en la "
                  "numeracion)\nEsta seguro de continuar...!")
            .Title("Aviso al operador")
            .Style(platform::ui::vbYesNo + platform::ui::vbQuestion);
    }
    std::string Codigo() const { return items::TextoControl(w_->txtFields[0]); }
};

TEST_F(CodigoLibre, BuscaHuecosEnLaDemo) {
    auto& w = Abre();
    w.show();
    Pregunta(vbYes);
    w.cmdBuscaHuecos();
    EXPECT_EQ(Codigo(), "15");
    EXPECT_TRUE(w.txtFields[0]->hasFocus() || QApplication::focusWidget() == nullptr);
    // Leaving the field starts the new item as a typed code would.
    EnterCodigo(Codigo());
    EXPECT_TRUE(InteriorBase::EsNuevo(w));

    // Refused: nothing changes.
    w.Inicializa();
    items::PonTextoControl(w.txtFields[0], "ABC");
    Pregunta(vbNo);
    w.cmdBuscaHuecos();
    EXPECT_EQ(Codigo(), "ABC");
}

TEST_F(CodigoLibre, CasosDeLaTabla) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> codigos;
        std::vector<std::string> extra;  // non-numeric codes added
        std::string antes;               // the code field before the search
        bool rellenar;
        std::string esperado;
    };
    const Caso casos[] = {
        {"2, 3, 5", {"2", "3", "5"}, {}, "", false, "4"},
        // The scan ends with 1, which is used: the greatest numeric code + 1.
        {"1 a 4 y ABC", {"1", "2", "3", "4"}, {"ABC"}, "", false, "5"},
        {"2, 3, 4 sin el 1", {"2", "3", "4"}, {}, "", false, "1"},
        {"sin codigos numericos", {}, {"ABC"}, "XYZ", false, "XYZ"},
        // A code field holding a used code keeps the existence check.
        {"sin codigos numericos y codigo usado", {}, {"ABC"}, "ABC", false, "1"},
        {"relleno con ceros", {"2", "3", "5"}, {}, "", true, "000004"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SoloCodigos(c.codigos);
        for (const auto& e : c.extra) Inserta(e);
        auto& w = Abre();
        InteriorBase::RellenarCodigo(w) = c.rellenar;
        InteriorBase::AnchoCodigo(w) = 6;
        items::PonTextoControl(w.txtFields[0], c.antes);
        Pregunta(vbYes);
        w.cmdBuscaHuecos();
        EXPECT_EQ(Codigo(), c.esperado);
        w_.reset();
        for (const auto& e : c.extra) Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = '" + e + "'");
    }
}

TEST_F(CodigoLibre, NumeroDisponibleConAviso) {
    struct Caso {
        std::vector<std::string> codigos;
        std::string esperado;
    };
    // Without a lower bound: 1 counts; no gap leaves the field as it was.
    const Caso casos[] = {{{"1", "2", "3"}, "previo"}, {{"2", "3"}, "1"}, {{"1", "2", "4"}, "3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        SoloCodigos(c.codigos);
        auto& w = Abre();
        items::PonTextoControl(w.txtFields[0], "previo");
        InteriorEstandar::BuscaNumeroDisponible(w);
        EXPECT_EQ(Codigo(), c.esperado);
        EXPECT_EQ(session::gCartel().Ventana(), nullptr);  // the notice closed
        w_.reset();
    }
}

TEST_F(CodigoLibre, CancelarElAvisoTerminaEnElActo) {
    auto& w = Abre();
    items::PonTextoControl(w.txtFields[0], "previo");
    // The operator has pressed the notice's cancel button.
    session::gCartel().CartelInicio("Buscando Numero disponible", true);
    ASSERT_NE(session::gCartel().Ventana(), nullptr);
    session::gCartel().Ventana()->CmdDisplayCancelar->click();
    InteriorEstandar::BuscaNumeroDisponible(w);
    EXPECT_EQ(Codigo(), "previo");
    EXPECT_EQ(session::gCartel().Ventana(), nullptr);
}

}  // namespace
