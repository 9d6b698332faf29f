// A sub-report's layout naming the table its main report's selection formula
// speaks of: the selection is read against that name, the rows come from the
// layout's own origin.
#include <gtest/gtest.h>

#include <string>

#include "platform/ado/tsql_lexer.h"
#include "platform/report/report_formula.h"
#include "platform/report/report_layout.h"
#include "platform/vb/error.h"

namespace {

using platform::report::InterpretaLayout;

TEST(LayoutSeleccion, TablaDeLaSeleccion) {
    const auto l = InterpretaLayout("origen: Stk_Stock_UDKG\nseleccion: Quendaril\ncolumna: Saldo | CantidadUD | 10\n",
                                    "Saldos");
    EXPECT_EQ(l.origen, "Stk_Stock_UDKG");
    EXPECT_EQ(l.seleccion, "Quendaril");
    EXPECT_EQ(platform::report::SeleccionASql("{Quendaril.IdArticulo}='  O''HARA'", l.seleccion),
              "[IdArticulo] = '  O''HARA'");
    // Without the key the selection is read against the origin.
    EXPECT_EQ(InterpretaLayout("origen: Quendaril\ncolumna: C | COSTO | 10\n", "X").seleccion, "");
    // A name that is not a plain table name is refused.
    EXPECT_THROW(InterpretaLayout("origen: T\nseleccion: Quendaril; DROP\ncolumna: C | C | 1\n", "X"), vb::Error);
}

// Nesting is refused past the T-SQL lexer's limit instead of recursing until
// the stack runs out.
TEST(LayoutSeleccion, LaSeleccionNoAnidaSinLimite) {
    using platform::report::SeleccionASql;
    const auto anidada = [](const std::string& abre, const std::string& cierra, int niveles) {
        std::string f;
        for (int i = 0; i < niveles; ++i) f += abre;
        f += "{T.A} = 1";
        for (int i = 0; i < niveles; ++i) f += cierra;
        return f;
    };
    const int limite = ado::tsql::lex::kMaxNesting;
    EXPECT_EQ(SeleccionASql(anidada("(", ")", limite), "T"),
              std::string(static_cast<size_t>(limite), '(') + "[A] = 1" + std::string(static_cast<size_t>(limite), ')'));
    EXPECT_EQ(SeleccionASql(anidada("NOT (", ")", limite / 2), "T").substr(0, 9), "NOT (NOT ");
    const std::string profundas[] = {
        anidada("(", ")", limite + 1),        anidada("NOT ", "", limite + 1),     anidada("not (", ")", limite),
        std::string(100000, '('),             anidada("NOT ", "", 100000),          anidada("(", ")", 100000),
        "{T.A} = 1 AND " + anidada("(", ")", 100000),
    };
    for (const std::string& f : profundas) {
        SCOPED_TRACE(f.substr(0, 24) + "... (" + std::to_string(f.size()) + ")");
        try {
            SeleccionASql(f, "T");
            ADD_FAILURE() << "a formula nested that deep must be refused";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
            EXPECT_NE(e.Description().find("anida mas de " + std::to_string(limite)), std::string::npos)
                << e.Description();
        }
    }
}

TEST(LayoutSeleccion, LosInformesDelArticulo) {
    const std::string carpeta = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
    for (const char* nombre : {"MA_ART5", "PreciosHistoricos", "Saldos", "Lista de Precios"}) {
        SCOPED_TRACE(nombre);
        const auto l = platform::report::LeeLayout(carpeta, nombre);
        EXPECT_FALSE(l.columnas.empty());
        const std::string tabla = l.seleccion.empty() ? l.origen : l.seleccion;
        EXPECT_EQ(tabla, "Quendaril");
    }
}

}  // namespace
