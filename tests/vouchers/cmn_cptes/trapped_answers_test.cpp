// How the voucher class's trapped routines go on after the operator answers
// their error box: retry runs the failed step again, ignore goes on with the
// next one, abort (or no box at all, with messages off) leaves with what was
// reached. On both back ends.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "support/forwarding_operator.h"
#include "voucher_class_fixture.h"

namespace {

namespace ui = platform::ui;
using clasecptestest::ConClaseEnBackEnd;

class RespuestasAlError : public ConClaseEnBackEnd {
protected:
    void SetUp() override {
        ConClaseEnBackEnd::SetUp();
        gancho_ = std::make_unique<testsupport::OperadorConGancho>(op_);
        guardia_ = std::make_unique<ui::OperatorGuard>(*gancho_);
    }
    void TearDown() override {
        guardia_.reset();
        gancho_.reset();
        ConClaseEnBackEnd::TearDown();
    }
    // The table out of reach under another name, and back.
    void Aparta(const std::string& tabla) { Ejecuta("ALTER TABLE " + tabla + " RENAME TO " + tabla + "_APARTE"); }
    void Repone(const std::string& tabla) { Ejecuta("ALTER TABLE " + tabla + "_APARTE RENAME TO " + tabla); }

    vouchers::ClsCmnCptes cls_;
    std::unique_ptr<testsupport::OperadorConGancho> gancho_;
    std::unique_ptr<ui::OperatorGuard> guardia_;
};

// The line count of invoice A read while its form set-up is out of reach: the
// data layer tells the failed query (ignored), the routine then fails reading
// it. The query and its reading are one step, so a retry asks again.
TEST_P(RespuestasAlError, LineasDelFormulario) {
    constexpr const char* kTabla = "TA_CONFIG_IMP_CPTE";
    const std::string titulo = "ADODB.Recordset - ValidaCantidadLineasCpte Aviso al operador!!! - 5 ";
    struct Caso {
        const char* nombre;
        int respuesta;     // the routine's first box; 0: messages off, no box
        bool repone;       // the table is back when that box comes up
        int agregar;
        bool cabe;
        int32_t cantLineas;  // 7 as passed
        int32_t usadas;      // -7: left as it was
        int consultas;       // the data layer's boxes
    };
    const Caso casos[] = {
        {"reintentar con la tabla de vuelta", ui::vbRetry, true, 0, true, 30, 1, 1},
        {"reintentar sin la tabla", ui::vbRetry, false, 0, false, 7, -7, 2},
        {"ignorar: sigue con la cuenta pasada", ui::vbIgnore, false, 6, true, 7, 1, 1},
        {"ignorar: y no cabe", ui::vbIgnore, false, 7, false, 7, 1, 1},
        {"anular", ui::vbAbort, false, 0, false, 7, -7, 1},
        {"sin mensajes", 0, false, 0, false, 7, -7, 0},
    };
    ui::GrillaMemoria articulos(3, 40);
    articulos.SetTextMatrix(1, 0, "A1");  // one line in use, a blank one after it

    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Aparta(kTabla);
        bool apartada = true;
        gancho_->antes = [&](const std::string& texto, int) {
            if (c.repone && apartada && texto.find("(3704)") != std::string::npos) {
                Repone(kTabla);
                apartada = false;
            }
        };
        const size_t antes = op_.Asked().size();
        database::gDBPrincipal().SinMensajes = c.respuesta == 0;
        if (c.respuesta != 0) {
            op_.AnswerMsgBox(ui::vbIgnore).TextContains(kTabla);
            op_.AnswerMsgBox(c.respuesta).TextContains("(3704)").Title(titulo);
        }
        if (c.respuesta == ui::vbRetry && !c.repone) {
            // Asked again and failing again; left this time.
            op_.AnswerMsgBox(ui::vbIgnore).TextContains(kTabla);
            op_.AnswerMsgBox(ui::vbAbort).TextContains("(3704)").Title(titulo);
        }
        std::string tc = "FC", letra = "A";
        int32_t cant = 7, usadas = -7;
        EXPECT_EQ(cls_.ValidaCantidadLineasCpte(tc, letra, nullptr, &articulos, nullptr, cant, usadas, c.agregar, 0),
                  c.cabe);
        EXPECT_EQ(cant, c.cantLineas);
        EXPECT_EQ(usadas, c.usadas);
        EXPECT_EQ(op_.Asked().size() - antes, static_cast<size_t>(c.consultas * 2));
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        gancho_->antes = nullptr;
        database::gDBPrincipal().SinMensajes = false;
        if (apartada) Repone(kTabla);
    }
}

// The voucher sign read while the voucher types are out of reach: the query is
// a step before the reading, so a retry reads the failed result again.
TEST_P(RespuestasAlError, SignoDelComprobante) {
    constexpr const char* kTabla = "V_TA_Cpte";
    const std::string titulo = "ADODB.Recordset - ObtieneSignoComprobante% Aviso al operador!!! - 5 ";
    Aparta(kTabla);
    struct Caso {
        const char* nombre;
        std::vector<int> respuestas;  // the routine's boxes, in order; none: messages off
        int signo;
    };
    const Caso casos[] = {
        // Ignored: the type's columns fail to read too; with no sign found the stock counts up.
        {"ignorar", {ui::vbIgnore, ui::vbIgnore}, 1},
        {"reintentar y anular", {ui::vbRetry, ui::vbRetry, ui::vbAbort}, 0},
        {"anular", {ui::vbAbort}, 0},
        {"sin mensajes", {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        database::gDBPrincipal().SinMensajes = c.respuestas.empty();
        if (!c.respuestas.empty()) op_.AnswerMsgBox(ui::vbIgnore).TextContains("V_TA_CPTE");
        for (int r : c.respuestas) op_.AnswerMsgBox(r).TextContains("(3704)").Title(titulo);
        std::string tc = "OP";
        bool libro = false;
        EXPECT_EQ(cls_.ObtieneSignoComprobante(tc, libro), c.signo);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        database::gDBPrincipal().SinMensajes = false;
    }
    Repone(kTabla);
    // Within reach again, the production order brings stock in.
    std::string tc = "OP";
    bool libro = false;
    EXPECT_EQ(cls_.ObtieneSignoComprobante(tc, libro), 1);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, RespuestasAlError, testing::Bool(), clasecptestest::NombreBackEnd);

}  // namespace
