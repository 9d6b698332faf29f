// The position and lot dialog: the rows each mode lists, the proposal, the
// previous entries restored, Aceptar's checks and lists, the quantities typed
// in the cell editor, Enter, the arrows and the toolbar; in the C and es_AR
// locales, on the demo's nails and on small stocks of a test article.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/flex_grid.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"
#include "vouchers/stock/lot_dialog_fixture.h"

namespace posicionestest {

using vouchers::FrmLoteyPosicion;
namespace ui = platform::ui;

const std::string kClavos = "5";  // KG; bags of 25 KG; three positions and loose stock in deposit 1
// The dialog is given the bare code, while Saldo stores it padded with blanks on the left.
const std::string kPrueba = "101";
const std::string kDeposito = "   9";

const char* const kMenor = "La suma de cantidades informadas es Menor a la cantidad solicitada ";
const char* const kMenorACero = "La Cantidad no puede ser Menor a Cero";
const char* const kNoHay = "No hay disponible para esa posicion";
const char* const kPreguntaSupera =
    "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";
const char* const kPreguntaMenor =
    "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";

// A number as the cells show it in the locale under test.
std::string N(double v) { return vouchers::lotes::NumeroEnCelda(v); }

// What a test asks of the dialog. By default it is 6 units of the test article by position and
// lot, with nothing entered before and the dialog unseen, which makes a short total a refusal and
// not a question.
struct Pedido {
    double cantidad = 6;
    bool posicion = true;
    bool lote = true;
    std::string posicionesAntes, lotesAntes;
    std::string articulo = kPrueba;
    std::string deposito = kDeposito;
    std::string unidad = "UN";
    bool mostrar = false;
};

class Posiciones : public voucherstest::ConDialogoDeLotes<FrmLoteyPosicion> {
protected:
    void SetUp() override {
        ConDialogoDeLotes::SetUp();
        // Deposit 9: R1 entered first, then R2 and R3; R0 entered last sorts after them.
        int orden = 1;
        for (const char* p : {"R1", "R2", "R3", "R0"})
            Ejecuta("INSERT INTO ma_posiciones (IdDeposito, IdPosicion, ordeningreso) VALUES ('   9', '" +
                    std::string(p) + "', " + std::to_string(orden++) + ")");
    }
    // A balance of the test article in deposit 9; an empty position is the loose stock.
    void Saldo(const std::string& posicion, const std::string& lote, double saldo) {
        // NULL, not an empty string, marks a missing position or lot. A row without a position is
        // listed last, under the deposit's name.
        const auto& db = database::gDBPrincipal();
        Ejecuta("INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) "
                "VALUES ('   9', '                      101', " +
                (posicion.empty() ? std::string("NULL") : db.SQLTexto(posicion)) + ", " +
                (lote.empty() ? std::string("NULL") : db.SQLTexto(lote)) + ", 'UN', " + std::to_string(saldo) + ")");
    }
    // R1/L7 2, R2/L7 4, R3/L9 1 and 3 loose.
    void EjemploDeLotes() {
        Saldo("R1", "L7", 2);
        Saldo("R2", "L7", 4);
        Saldo("R3", "L9", 1);
        Saldo("", "", 3);
    }
    // Puts a new dialog in d_ and destroys the one before, so a reference from an earlier call
    // must not be used afterwards; tests that open several take a new name for each. CargaDatos
    // comes last because it reads the fields set above it.
    FrmLoteyPosicion& Abre(const Pedido& p) {
        d_ = std::make_unique<FrmLoteyPosicion>();
        d_->Cantidad1 = p.cantidad;
        d_->EsConsultaDePosicionLote = !p.posicionesAntes.empty() || !p.lotesAntes.empty();
        d_->EsPosicion = p.posicion;
        d_->EsLote = p.lote;
        d_->IUNIDAD = p.unidad;
        d_->Articulo = p.articulo;
        d_->Deposito = p.deposito;
        d_->PosicionesAnteriores = p.posicionesAntes;
        d_->LotesAnteriores = p.lotesAntes;
        d_->MostrarForm = p.mostrar;
        d_->CargaDatos();
        return *d_;
    }
    // Writes the cells directly from row 1 down, without the editor and its checks, so a bad text
    // stays there until Aceptar looks at it. A list shorter than the grid leaves the remaining
    // rows as they were.
    void Cantidades(const std::vector<std::string>& q) {
        for (size_t i = 0; i < q.size(); ++i)
            d_->MSFlexGrid1->SetTextMatrix(static_cast<int>(i) + 1, FrmLoteyPosicion::kCantidad, q[i]);
    }
    std::vector<std::string> Cant() const { return Columna(FrmLoteyPosicion::kCantidad); }
    std::vector<std::string> Disp() const { return Columna(FrmLoteyPosicion::kDisponible); }
};

// ---- What CargaDatos lists and proposes ----

TEST_P(Posiciones, ClavosEnKilosYEnBolsas) {
    Pedido p;
    p.articulo = kClavos;
    p.deposito = "1";
    p.unidad = "KG";
    // The 130 are met in row order: all of the 50, all of the 75 and 5 of the 100, which leaves
    // the loose stock untouched.
    p.cantidad = 130;
    auto& d = Abre(p);
    EXPECT_EQ(d.windowTitle().toStdString(), "Posiciones y Lotes (Deposito: 1)");
    EXPECT_THAT(Columna(0), testing::ElementsAre("B-01-01", "B-01-02", "C-01-01", "DEPOSITO 1"));
    EXPECT_THAT(Columna(1), testing::ElementsAre("L2408", "L2408", "L2411", ""));
    EXPECT_THAT(Columna(2), testing::ElementsAre("KG", "KG", "KG", ""));
    EXPECT_THAT(Disp(), testing::ElementsAre("50", "75", "100", N(12.5)));
    EXPECT_THAT(Cant(), testing::ElementsAre("50", "75", "5", "0"));
    EXPECT_EQ(d.MSFlexGrid1->Row(), 4);
    EXPECT_EQ(d.MSFlexGrid1->Col(), 4);

    // In bags both the position rows and the loose stock are converted.
    p.unidad = "BU";
    // At 25 KG a bag, 50, 75, 100 and 12.5 become 2, 3, 4 and 0.5. Asking for their sum, 9.5,
    // takes every row in full, so Aceptar has nothing to ask.
    p.cantidad = 9.5;
    Abre(p);
    EXPECT_THAT(Columna(2), testing::ElementsAre("BU", "BU", "BU", ""));
    EXPECT_THAT(Disp(), testing::ElementsAre("2", "3", "4", N(0.5)));
    EXPECT_THAT(Cant(), testing::ElementsAre("2", "3", "4", N(0.5)));
    d_->CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    // Loose stock has no position name: its element starts at the asterisk, and its place in the
    // lot list is empty, which gives the double bar at the end.
    EXPECT_EQ(d_->Posiciones, "|B-01-01*2|B-01-02*3|C-01-01*4|*" + N(0.5) + "|");
    EXPECT_EQ(d_->Lotes, "|L2408|L2408|L2411||");
}

struct CasoPropuesta {
    const char* nombre;
    std::vector<std::pair<const char*, double>> saldos;  // position, balance (lot L1)
    double cantidad;
    std::vector<std::string> cant;
    bool completa;  // Aceptar takes it as it stands
};

// Rows are filled in order, each with the lesser of what it has and what is still missing: 5 and
// 10 with 8 give 5 and 3. Loose stock comes last even when entered first, and a position at 0 or a
// negative loose balance is not listed. 0.1 and 0.2 must count as the whole 0.3 although their sum
// as doubles is not exactly that.
TEST_P(Posiciones, Propuesta) {
    const CasoPropuesta casos[] = {
        {"5 y 10 con 8", {{"R1", 5}, {"R2", 10}}, 8, {"5", "3"}, true},
        {"2, 2 y 2 con 10", {{"R1", 2}, {"R2", 2}, {"R3", 2}}, 10, {"2", "2", "2"}, false},
        {"una sola fila no pasa su disponible", {{"R1", 5}}, 8, {"5"}, false},
        {"solo lo suelto", {{"", 3}}, 2, {"2"}, true},
        {"todo lo suelto no alcanza", {{"", 3}}, 4, {"3"}, false},
        {"lo suelto al final", {{"", 3}, {"R1", 1}}, 3, {"1", "2"}, true},
        {"lo suelto negativo no se lista", {{"", -3}, {"R1", 1}}, 1, {"1"}, true},
        {"posicion sin saldo no se lista", {{"R1", 0}, {"R2", 4}}, 1, {"1"}, true},
        {"decimales", {{"R1", 0.1}, {"R2", 0.2}}, 0.3, {N(0.1), N(0.2)}, true},
        {"sin saldo alguno", {}, 4, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from an empty balance table, so its own rows are the only ones listed.
        Ejecuta("DELETE FROM AC_SALDOSLAYOUT");
        for (const auto& [pos, saldo] : c.saldos) Saldo(pos, *pos ? "L1" : "", saldo);
        Pedido p;
        p.cantidad = c.cantidad;
        auto& d = Abre(p);
        EXPECT_EQ(Cant(), c.cant);
        // The dialog is unseen here, so a short total is only told, with OK as the one answer, and
        // the lists stay empty.
        if (!c.completa) op_.AnswerMsgBox(ui::vbOK).Text(kMenor).Title("Aviso al Operador!!!").Style(ui::vbInformation);
        d.CmdAceptar_Click();
        EXPECT_EQ(Aceptado(), c.completa);
        if (!c.completa) {
            EXPECT_EQ(d.Posiciones, "");
            EXPECT_EQ(d.Lotes, "");
        }
    }
}

TEST_P(Posiciones, SinSaldoSoloElEncabezadoYCancelarNoDevuelveNada) {
    auto& d = Abre({});
    EXPECT_EQ(d.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(0, 4), "CANT.");
    Clic(d.CmdCancelar);
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Posiciones, "");
    EXPECT_EQ(d.Lotes, "");

    // Agreeing to take nothing hands back empty lists, not a lone bar.
    Pedido p;
    p.mostrar = true;
    auto& e = Abre(p);
    // No rows add up to 0 against the 6 requested. As MostrarForm is set, the dialog offers to
    // lower the quantity, and Yes leaves it at 0.
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    e.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(e.Cantidad1, 0);
    EXPECT_EQ(e.Posiciones, "");
    EXPECT_EQ(e.Lotes, "");
}

TEST_P(Posiciones, EjemploDePosicionesYLotes) {
    EjemploDeLotes();
    auto& d = Abre({});
    EXPECT_THAT(Columna(0), testing::ElementsAre("R1", "R2", "R3", "DEPOSITO    9"));
    EXPECT_THAT(Cant(), testing::ElementsAre("2", "4", "0", "0"));
    // 2, 1 and 3 make the 6 requested, so Aceptar goes straight through. R2 at 0 is left out of
    // both lists, which keeps the remaining positions and lots paired by place.
    Cantidades({"2", "0", "1", "3"});
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Posiciones, "|R1*2|R3*1|*3|");
    EXPECT_EQ(d.Lotes, "|L7|L9||");

    // Positions only: no lot column, the same positions, no lots.
    Pedido p;
    p.lote = false;
    auto& e = Abre(p);
    EXPECT_EQ(e.windowTitle().toStdString(), "Posiciones (Deposito:    9)");
    EXPECT_EQ(e.MSFlexGrid1->TextMatrix(0, 1), "");
    // The lot column is blanked and given no width instead of being removed, so the quantity
    // column keeps its number.
    EXPECT_EQ(e.MSFlexGrid1->ColWidth(1), 0);
    Cantidades({"2", "0", "1", "3"});
    e.CmdAceptar_Click();
    EXPECT_EQ(e.Posiciones, "|R1*2|R3*1|*3|");
    EXPECT_EQ(e.Lotes, "");

    // Lots alone are chosen through their positions, and both lists come back.
    p.lote = true;
    p.posicion = false;
    auto& f = Abre(p);
    EXPECT_EQ(f.windowTitle().toStdString(), "Números de Lote (Deposito:    9)");
    EXPECT_THAT(Columna(1), testing::ElementsAre("L7", "L7", "L9", ""));
    Cantidades({"2", "0", "1", "3"});
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Posiciones, "|R1*2|R3*1|*3|");
    EXPECT_EQ(f.Lotes, "|L7|L9||");

    // With neither flag nothing is listed and nothing written.
    p.lote = false;
    auto& g = Abre(p);
    EXPECT_EQ(g.windowTitle().toStdString(), "Posiciones");
    EXPECT_EQ(g.MSFlexGrid1->TextMatrix(0, 0), "");
    // With no rows the total is 0, short of the 6 requested, and the unseen dialog refuses it.
    op_.AnswerMsgBox(ui::vbOK).Text(kMenor);
    g.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
}

struct CasoAnterior {
    const char* nombre;
    bool lote;
    const char* posiciones;
    const char* lotes;
    std::vector<std::string> cant;
};

// The rows are R1/L7, R2/L7, R1/L9, R3/L9 and the loose stock, in that order. A previous element
// goes to the row that matches both its position and the lot at the same place in the other list,
// ignoring case, so r1 with l9 lands in row 3. An element without such a row is dropped, a lot
// without a position sets nothing, and no proposal fills the gap.
TEST_P(Posiciones, LoAnteriorVuelveSinPropuesta) {
    EjemploDeLotes();
    Saldo("R1", "L9", 5);  // R1 holds a second lot, listed after L7
    const CasoAnterior casos[] = {
        {"la linea reabierta", true, "|R1*2|R3*1|*3|", "|L7|L9||", {"2", "0", "0", "1", "3"}},
        {"letra distinta", true, "|r1*2|", "|l9|", {"0", "0", "2", "0", "0"}},
        {"un elemento que ya no esta", true, "|R1*2|R5*4|", "|L7|L7|", {"2", "0", "0", "0", "0"}},
        {"posicion con otro lote", true, "|R2*1|", "|L9|", {"0", "0", "0", "0", "0"}},
        {"solo posiciones: la primera de sus filas", false, "|R1*2|", "", {"2", "0", "0", "0", "0"}},
        {"solo lotes anteriores", true, "", "|L7|", {"0", "0", "0", "0", "0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pedido p;
        p.lote = c.lote;
        p.posicionesAntes = c.posiciones;
        p.lotesAntes = c.lotes;
        Abre(p);
        EXPECT_EQ(Cant(), c.cant);
    }
}

// R5 has no row, so its 4 are dropped while loading, without a message. Only 2 of the 6 remain,
// and Aceptar refuses the short total instead of handing back a line that lost a position.
TEST_P(Posiciones, UnElementoPerdidoSeInformaAlAceptar) {
    EjemploDeLotes();
    Pedido p;
    p.posicionesAntes = "|R1*2|R5*4|";
    p.lotesAntes = "|L7|L7|";
    auto& d = Abre(p);
    op_.AnswerMsgBox(ui::vbOK).Text(kMenor);
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Posiciones, "");
}

TEST_P(Posiciones, UnaPosicionSinCantidadVaAlOperador) {
    EjemploDeLotes();
    Pedido p;
    p.posicionesAntes = "|R1*2|R3|";
    p.lotesAntes = "|L7|L9|";
    // The message comes up while CargaDatos reads the lists, so its answer is scripted before
    // Abre. After Ignore, R3's cell is left blank and not 0, while R1 keeps its 2.
    op_.AnswerMsgBox(ui::vbIgnore).TextContains("Posicion sin cantidad: R3");
    Abre(p);
    EXPECT_THAT(Cant(), testing::ElementsAre("2", "0", "", "0"));
    // An unclosed list is told too; what reads of it is restored.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("no termina en |");
    p.posicionesAntes = "|R1*2|R3*1";
    Abre(p);
    EXPECT_THAT(Cant(), testing::ElementsAre("2", "0", "1", "0"));
}

// ---- Aceptar ----

TEST_P(Posiciones, TotalMayorSiYNo) {
    EjemploDeLotes();
    Pedido p;
    p.cantidad = 2;
    auto& d = Abre(p);
    // 2 and 1 make 3 against 2. An excess is asked about even with the dialog unseen, unlike a
    // shortage. No leaves the quantity and the lists untouched, and the same dialog can still be
    // accepted: Yes raises Cantidad1 to 3.
    Cantidades({"2", "1", "0", "0"});
    op_.AnswerMsgBox(ui::vbNo).Text(kPreguntaSupera).Title("Aviso al Operador!!!").Style(ui::vbYesNo + ui::vbQuestion);
    Aviso("Debe Ajustar la suma de las cantidades a :2", "Aviso al Operador");
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Cantidad1, 2);
    EXPECT_EQ(d.Posiciones, "");
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaSupera);
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Cantidad1, 3);
    EXPECT_EQ(d.Posiciones, "|R1*2|R2*1|");
    EXPECT_EQ(d.Lotes, "|L7|L7|");
}

// The whole stock, 2, 4, 1 and 3, makes 10 against 20. With MostrarForm set the shortage becomes a
// question: No keeps the dialog open, Yes lowers Cantidad1 to 10.
TEST_P(Posiciones, TotalMenorConMostrarFormPregunta) {
    EjemploDeLotes();
    Pedido p;
    p.cantidad = 20;
    p.mostrar = true;
    auto& d = Abre(p);
    op_.AnswerMsgBox(ui::vbNo).Text(kPreguntaMenor);
    Aviso("Debe Ajustar la suma de las cantidades a :20", "Aviso al Operador");
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Cantidad1, 10);
    EXPECT_EQ(d.Posiciones, "|R1*2|R2*4|R3*1|*3|");
}

TEST_P(Posiciones, CerosYBlancos) {
    EjemploDeLotes();
    Pedido p;
    p.cantidad = 2;
    auto& d = Abre(p);
    // Rows are left out by their trimmed text, 0 or blank. "0.0" is neither, so R3 goes into both
    // lists although it adds nothing to the total of 2.
    Cantidades({" 2 ", " 0 ", "0.0", ""});
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Posiciones, "|R1*2|R3*0.0|");
    EXPECT_EQ(d.Lotes, "|L7|L9|");
}

// ---- Typing ----

struct CasoTecleado {
    const char* nombre;
    int fila;
    const char* texto;
    const char* mensaje;  // "" accepted
};

// A refused text leaves the editor open and the cell as it was; an accepted one closes the editor.
// Text that is no number, or none at all, gets the same message as a quantity above the available
// one. Row 2 has exactly 4 available, and the limit itself is accepted.
TEST_P(Posiciones, CantidadesTecleadas) {
    EjemploDeLotes();
    // Kept in a named string because the table below holds only a pointer to its characters.
    const std::string coma = N(1.5);  // "1,5" or "1.5"
    const CasoTecleado casos[] = {
        {"negativa", 1, "-1", kMenorACero},
        {"sobre el disponible", 1, "3", kNoHay},
        {"todo el disponible", 2, "4", ""},
        {"fraccion", 2, coma.c_str(), ""},
        {"suelto sobre su saldo", 4, "4", kNoHay},
        {"no es numero", 1, "1x", kNoHay},
        {"vacio", 1, "", kNoHay},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& d = Abre({});
        EnCelda(c.fila, 4);
        const std::string antes = d.MSFlexGrid1->TextMatrix(c.fila, 4);
        Tecla(Qt::Key_Space);  // opens the editor on the cell's text
        ASSERT_FALSE(d.txtEdit->isHidden());
        d.txtEdit->setText(QString::fromStdString(c.texto));
        if (*c.mensaje) Aviso(c.mensaje, "Aviso al Operador");
        Tecla(Qt::Key_Return);
        if (*c.mensaje) {
            EXPECT_TRUE(d.ErrorEnCampo());
            EXPECT_FALSE(d.txtEdit->isHidden());
            EXPECT_EQ(d.MSFlexGrid1->TextMatrix(c.fila, 4), antes);
        } else {
            EXPECT_TRUE(d.txtEdit->isHidden());
            EXPECT_EQ(d.MSFlexGrid1->TextMatrix(c.fila, 4), c.texto);
        }
        d.hide();
    }
}

// A quantity reaches its cell and the position list in a form every reader
// of the list takes as the number checked, however it reached the cell.
TEST_P(Posiciones, LasCantidadesLleganALaListaEnUnaSolaForma) {
    EjemploDeLotes();
    Pedido p;
    p.cantidad = 2;
    auto& d = Abre(p);
    EnCelda(1, 4);
    Tecla(Qt::Key_Space);
    // The leading plus is dropped when the text is committed to the cell.
    d.txtEdit->setText("+2");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 4), "2");
    // "2e0" is no number: nothing is available for it.
    EnCelda(1, 4);
    Tecla(Qt::Key_Space);
    d.txtEdit->setText("2e0");
    Aviso(kNoHay, "Aviso al Operador");
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(d.ErrorEnCampo());
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 4), "2");
    d.txtEdit->setText("2");
    Tecla(Qt::Key_Return);
    // What a click commits unchecked is checked by Aceptar.
    Cantidades({"2", "0", "0", "0e1"});
    Aviso("La Cantidad informada no es un Numero", "Aviso al Operador");
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Posiciones, "");
    EXPECT_EQ(d.MSFlexGrid1->Row(), 4);
    // This +2 is put in the cell past the editor, and the list must still be written with a plain
    // 2.
    Cantidades({"+2", "0", "0", "0"});
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Posiciones, "|R1*2|");
    EXPECT_EQ(d.Lotes, "|L7|");
}

TEST_P(Posiciones, SoloLaCantidadAbreElEditor) {
    EjemploDeLotes();
    auto& d = Abre({});
    for (int col = 0; col < 4; ++col) {
        EnCelda(1, col);
        Teclea("7");
        EXPECT_TRUE(d.txtEdit->isHidden()) << col;
    }
    EXPECT_THAT(Columna(0), testing::ElementsAre("R1", "R2", "R3", "DEPOSITO    9"));
    EXPECT_EQ(Disp()[0], "2");
}

// Enter, Up and Down commit the editor and then move. Enter goes down and stays in the quantity
// column, so the next digit can be typed at once; Down ends in column 0, hence the SetCol(4)
// before typing again. Up on row 1 and Down on the last row commit without changing row. Escape
// discards the text, so row 4 keeps its 1.
TEST_P(Posiciones, EnterFlechasYEscape) {
    EjemploDeLotes();
    auto& d = Abre({});
    ui::FlexGrid& g = *d.MSFlexGrid1;
    EnCelda(1, 4);
    Teclea("1");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 4), "1");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 4);
    Teclea("3");
    Tecla(Qt::Key_Up);
    EXPECT_EQ(g.TextMatrix(2, 4), "3");
    EXPECT_EQ(g.Row(), 1);
    Teclea("2");
    Tecla(Qt::Key_Up);  // row 1 stays
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(1, 4), "2");
    g.SetCol(4);
    Teclea("0");
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    g.SetRow(4);
    g.SetCol(4);
    Teclea("1");
    Tecla(Qt::Key_Down);  // the last row stays
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.TextMatrix(4, 4), "1");
    g.SetCol(4);
    Teclea("2");
    Tecla(Qt::Key_Escape);  // leaves the editor only
    EXPECT_TRUE(d.txtEdit->isHidden());
    EXPECT_EQ(g.TextMatrix(4, 4), "1");
    EXPECT_TRUE(d.isVisible());
    Teclea("3");
    Tecla(Qt::Key_Return);  // on the last row: on to Aceptar
    EXPECT_EQ(g.TextMatrix(4, 4), "3");
    EXPECT_EQ(NombreFoco(), "CmdAceptar");
    Tecla(Qt::Key_Escape);  // outside the editor Esc cancels
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(Aceptado());
}

// The click first commits the open editor: the 1 joins the proposed 2 and 4, and the total of 7
// against 6 brings the question. Without that commit the list would lack R3.
TEST_P(Posiciones, AceptarConElEditorAbierto) {
    EjemploDeLotes();
    auto& d = Abre({});
    EnCelda(3, 4);
    Teclea("1");
    ASSERT_FALSE(d.txtEdit->isHidden());
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaSupera);
    Clic(d.CmdAceptar);
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Posiciones, "|R1*2|R2*4|R3*1|");
    EXPECT_EQ(d.Cantidad1, 7);

    // A refused text keeps the dialog open with nothing written.
    auto& e = Abre({});
    EnCelda(1, 4);
    Teclea("9");
    Aviso(kNoHay, "Aviso al Operador");
    Clic(e.CmdAceptar);
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(e.Posiciones, "");
    EXPECT_FALSE(e.txtEdit->isHidden());
}

// BotonLlenar and BotonBlanquear act only with the quantity column current, and on the rows below
// the current one: from row 2 the second puts 0 in rows 3 and 4, and from row 1 the first copies
// its 1 down to the others. BotonProponer starts again from the available stock, 2 and 4 for the 6
// requested, although the line was re-opened.
TEST_P(Posiciones, BarraDeHerramientas) {
    EjemploDeLotes();
    Pedido p;
    p.posicionesAntes = "|R1*1|R2*2|R3*1|*3|";
    p.lotesAntes = "|L7|L7|L9||";
    auto& d = Abre(p);
    ui::FlexGrid& g = *d.MSFlexGrid1;
    g.SetRow(2);
    g.SetCol(3);
    d.BotonLlenar->trigger();
    d.BotonBlanquear->trigger();
    EXPECT_THAT(Cant(), testing::ElementsAre("1", "2", "1", "3"));  // not on the quantity column
    g.SetCol(4);
    d.BotonBlanquear->trigger();
    EXPECT_THAT(Cant(), testing::ElementsAre("1", "2", "0", "0"));
    g.SetRow(1);
    d.BotonLlenar->trigger();
    EXPECT_THAT(Cant(), testing::ElementsAre("1", "1", "1", "1"));
    d.BotonProponer->trigger();  // the restored quantities give way to a proposal
    EXPECT_THAT(Cant(), testing::ElementsAre("2", "4", "0", "0"));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 4);
}

// The doubled apostrophes in these inserts are SQL's way of writing a single one. The dialog gets
// the article and deposit with the single one, has to quote them for its own queries, and hands
// position and lot back with it.
TEST_P(Posiciones, ArticuloYDepositoConApostrofo) {
    Ejecuta("INSERT INTO ma_posiciones (IdDeposito, IdPosicion, ordeningreso) VALUES ('D''1', 'P''1', 1)");
    Ejecuta("INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) "
            "VALUES ('D''1', 'O''HIGGINS', 'P''1', 'L''1', 'UN', 4)");
    Pedido p;
    p.articulo = "O'HIGGINS";
    p.deposito = "D'1";
    p.cantidad = 4;
    auto& d = Abre(p);
    EXPECT_THAT(Columna(0), testing::ElementsAre("P'1"));
    d.CmdAceptar_Click();
    EXPECT_EQ(d.Posiciones, "|P'1*4|");
    EXPECT_EQ(d.Lotes, "|L'1|");
}

// The tests run once for each locale, so expected decimals go through N while whole numbers are
// written as they are.
INSTANTIATE_TEST_SUITE_P(Locales, Posiciones, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace posicionestest
