// The voucher chooser on the demo database, driven as an operator would:
// Accept per voucher type, cancel and close, Enter in the boxes and the list,
// searches that keep the kind of list, renaming refused, sorting and the
// touch layout.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/suite/system_info.h"
#include "platform/ui/twips.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace {

using vouchers::FrmConsComprobantes;

// Drives one window at a time, held in d_: Abre loads and shows it, the helpers read its list or
// choose a row, and the test then clicks or types and checks the window's public members. The
// helpers use d_ without checking it, so Abre has to come first.
class SelectorDeComprobantes : public voucherstest::ConDialogo {
protected:
    void TearDown() override {
        // The window goes before the base fixture takes down its own state, so that it doesn't
        // outlive anything it may still use.
        d_.reset();
        ConDialogo::TearDown();
    }
    // The window loaded for the caller's type, shown and active.
    FrmConsComprobantes& Abre(const std::string& tc, const std::string& filtro = "") {
        // A new window replaces the previous one, which is destroyed here. A reference returned by
        // an earlier call is no longer valid after this.
        d_ = std::make_unique<FrmConsComprobantes>();
        // The type and the filter are set before Form_Load, which fills the list from them.
        d_->TC = tc;
        d_->Filtro = filtro;
        d_->Form_Load();
        Activa(*d_);
        return *d_;
    }
    // The column of every row, in list order.
    std::vector<std::string> Columna(int c) const {
        std::vector<std::string> r;
        for (int i = 0; i < d_->ListView1->topLevelItemCount(); ++i)
            r.push_back(d_->ListView1->topLevelItem(i)->text(c).toStdString());
        return r;
    }
    std::vector<std::string> Titulos() const {
        std::vector<std::string> r;
        for (int i = 0; i < d_->ListView1->columnCount(); ++i)
            r.push_back(d_->ListView1->headerItem()->text(i).toStdString());
        return r;
    }
    // Selects the row whose column `c` reads `texto`.
    QTreeWidgetItem* Elige(int c, const std::string& texto) {
        // Takes the first row that matches, so the text should be one that identifies the row.
        for (int i = 0; i < d_->ListView1->topLevelItemCount(); ++i) {
            auto* it = d_->ListView1->topLevelItem(i);
            if (it->text(c).toStdString() == texto) {
                d_->ListView1->setCurrentItem(it);
                // Selection is set explicitly besides the current row, because Qt keeps the two
                // apart and the link between them depends on the selection mode.
                it->setSelected(true);
                return it;
            }
        }
        // The failure is recorded but the test goes on with nothing chosen, so later checks may
        // fail as a consequence.
        ADD_FAILURE() << "no row " << texto;
        return nullptr;
    }
    std::unique_ptr<FrmConsComprobantes> d_;
};

// Shows which results each type fills in. T3 returns the internal number of the first column
// ("1"), not the voucher number used to find the row. Only the purchase credit note sets
// Proveedor, and a compound type comes back plain: "RM/TRANSPORTE" ends as "RM".
TEST_F(SelectorDeComprobantes, AcceptReturnsTheCellsOfEachType) {
    struct Caso {
        const char* tc;
        int columna;
        const char* fila;
        const char* nro, *complemento, *proveedor;
        const char* tcFinal;
    } casos[] = {
        {"FC", 1, "000100004512A", "000100004512A", "0", "antes", "FC"},
        {"NCC", 1, "000300000015A", "000300000015A", "antes", "9999", "NCC"},
        {"PR/PENDIENTES", 1, "000200000077X", "000200000077X", "0", "antes", "PR"},
        {"T3", 2, "000500000901A", "1", "0", "antes", "T3"},
        {"TKFC", 1, "000200000502B", "000200000502B", "antes", "antes", "TKFC"},
        {"RM/TRANSPORTE", 1, "000200001201R", "000200001201R", "0", "antes", "RM"},
        {"oc", 2, "000100000801X", "000100000801X", "0", "antes", "oc"},
    };
    for (const Caso& c : casos) {
        auto& d = Abre(c.tc);
        // The marker tells a result left alone from one that was written: where the table expects
        // "antes", Accept must not touch the member.
        d.IdComplemento = d.Proveedor = "antes";
        Elige(c.columna, c.fila);
        Clic(d.CmdAceptar);
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.tc;
        EXPECT_EQ(d.NroComprobante, c.nro) << c.tc;
        EXPECT_EQ(d.IdComplemento, c.complemento) << c.tc;
        EXPECT_EQ(d.Proveedor, c.proveedor) << c.tc;
        EXPECT_EQ(d.TC, c.tcFinal) << c.tc;
        EXPECT_EQ(d.ListView1->topLevelItemCount(), 0) << c.tc;  // unloaded
        EXPECT_FALSE(d.isVisible()) << c.tc;
    }
}

// Several orders can be taken at once by ticking them; their numbers come back joined by commas.
TEST_F(SelectorDeComprobantes, PurchaseOrdersTickedInListOrder) {
    auto& d = Abre("OC");
    EXPECT_EQ(Columna(2), (std::vector<std::string>{"000100000803X", "000100000801X"}));
    EXPECT_EQ(Columna(5), (std::vector<std::string>{"000100000055X", ""}));  // reception report
    for (int i = 0; i < 2; ++i) d.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // The selected row is the second one, yet the result starts with the first: the ticks and the
    // list order decide, not the selection.
    Elige(2, "000100000801X");
    Clic(d.CmdAceptar);
    EXPECT_EQ(d.NroComprobante, "000100000803X,000100000801X");
    EXPECT_EQ(d.IdComplemento, "0");
}

TEST_F(SelectorDeComprobantes, NothingChosenGivesAnEmptyNumber) {
    // Accept with no selection, Cancel, the close box, Enter at once in the list.
    const std::vector<std::pair<const char*, std::function<void(FrmConsComprobantes&)>>> salidas = {
        {"Aceptar", [](FrmConsComprobantes& d) { Clic(d.CmdAceptar); }},
        {"Cancelar", [](FrmConsComprobantes& d) { Clic(d.CmdCancelar); }},
        {"cierre", [](FrmConsComprobantes& d) { Cierra(d); }},
        {"Enter", [](FrmConsComprobantes&) { Tecla(Qt::Key_Return); }},
    };
    for (const auto& [nombre, salida] : salidas) {
        auto& d = Abre("FC");
        // The list must have the focus on opening, or the Enter of the last case would go to
        // another control.
        EXPECT_EQ(NombreFoco(), "ListView1") << nombre;
        // Accept and Enter start from an old number, which shows that they clear it. For Cancel
        // and the close box the number starts empty, so there the check is that nothing gets
        // written.
        d.NroComprobante = nombre == std::string("Aceptar") || nombre == std::string("Enter") ? "viejo" : "";
        salida(d);
        EXPECT_EQ(d.NroComprobante, "") << nombre;
        EXPECT_EQ(d.IdComplemento, "") << nombre;
        EXPECT_EQ(d.Proveedor, "") << nombre;
        EXPECT_FALSE(d.isVisible()) << nombre;
    }
}

TEST_F(SelectorDeComprobantes, EnterWalksTheBoxesAndSearchesBothTogether) {
    auto& d = Abre("TKFC");
    d.TxtNombre->setFocus();
    Procesa();
    // On entering the box its prompt is selected whole, so the first key typed replaces it.
    EXPECT_EQ(d.TxtNombre->selectedText().toStdString(), "Buscar por nombre...");
    Escribe("mostr");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(NombreFoco(), "TxtNumero");
    Escribe("0503");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(NombreFoco(), "CmdBuscar");
    // Enter has only moved the focus to the button; it takes the space bar to press it and run the
    // search.
    Tecla(Qt::Key_Space);
    EXPECT_EQ(d.ListView1->topLevelItemCount(), 0);  // the name matches, the number does not
    // The name box still holds "mostr", so this search again applies both conditions and now both
    // match.
    d.TxtNumero->setText("0502");
    Clic(d.CmdBuscar);
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"000200000502B"}));
}

// Covers the whole way from the box to the database: the apostrophe must not break the statement,
// and the name is found although it is stored in capitals.
TEST_F(SelectorDeComprobantes, ApostropheSearchFindsTheName) {
    auto& d = Abre("PR");
    d.TxtNombre->setText("O'Brien");
    Clic(d.CmdBuscar);
    EXPECT_EQ(Columna(2), (std::vector<std::string>{"O'BRIEN MARTA"}));
}

// A NUL typed into a search box never reaches a statement: the search is
// refused naming the box and the list stays as it was.
TEST_F(SelectorDeComprobantes, ANulInASearchBoxIsRefused) {
    auto& d = Abre("TKFC");
    const std::vector<std::string> antes = Columna(1);
    // With an empty list the later comparisons would hold whatever the search did.
    ASSERT_FALSE(antes.empty());
    // The explicit length of six bytes keeps the NUL and the letters after it; without it the text
    // would end at "mos".
    d.TxtNombre->setText(QString::fromUtf8("mos\0tr", 6));
    // The expected message is given before the click, because the box comes up while the click is
    // still being handled.
    Aviso("Nombre: el texto tiene un carácter nulo, que no se puede buscar.", "Aviso al operador");
    Clic(d.CmdBuscar);
    EXPECT_EQ(Columna(1), antes);
    // The name is made valid again so that the next refusal can only be about the number box.
    d.TxtNombre->setText("mostr");
    // The literal is split in two because "\002" would be read as a single octal escape. Joined,
    // it has five bytes: 0, 5, NUL, 0, 2.
    d.TxtNumero->setText(QString::fromUtf8("05\0" "02", 5));
    Aviso("Número: el texto tiene un carácter nulo, que no se puede buscar.", "Aviso al operador");
    Clic(d.CmdBuscar);
    EXPECT_EQ(Columna(1), antes);
    d.TxtNumero->setText("0502");
    Clic(d.CmdBuscar);
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"000200000502B"}));
}

// A validity of pending budgets no number can hold filters nothing, and no
// error box comes up.
TEST_F(SelectorDeComprobantes, AnUnreadableBudgetValidityIsNoFilter) {
    // Settings are stored before the window is opened. This one limits the list to approved
    // budgets, which is why 000200000078X is absent; the validity filters nothing out.
    Configura("NPSinAprobar", "NO");
    Configura("VigenciaPresupuestos", "1e309");
    Abre("PR/PENDIENTES");
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"000200000077X"}));
    // Nothing was asked of the operator, so the unusable setting caused no message.
    EXPECT_THAT(op_.Asked(), testing::IsEmpty());
}

// A search fills the list again, and it must do so with the kind derived from the caller's type:
// pending and approved budgets stay so, and the transport list keeps its own columns.
TEST_F(SelectorDeComprobantes, SearchKeepsTheKindOfListOfTheCall) {
    Configura("NPSinAprobar", "NO");
    auto& d = Abre("PR/PENDIENTES");
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"000200000077X"}));
    Clic(d.CmdBuscar);
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"000200000077X"}));  // still approved pending budgets

    // Opening the second window destroys the first, so d must not be used from here on.
    auto& t = Abre("RM/TRANSPORTE");
    const std::vector<std::string> transporte = {"ID", "COMPROBANTE", "COMPLEMENTO", "FECHA", "CUENTA"};
    EXPECT_EQ(Titulos(), transporte);
    Clic(t.CmdBuscar);
    EXPECT_EQ(Titulos(), transporte);
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"000200001201R"}));
    EXPECT_EQ(Columna(0), (std::vector<std::string>{""}));
}

TEST_F(SelectorDeComprobantes, RenamingInPlaceIsRefused) {
    auto& d = Abre("FC");
    ASSERT_GT(d.ListView1->topLevelItemCount(), 0);
    auto* it = d.ListView1->topLevelItem(0);
    const QString antes = it->text(0);
    // An open cell editor is a QLineEdit inside the list's viewport, so counting those tells
    // whether renaming has started.
    auto editores = [&] { return d.ListView1->viewport()->findChildren<QLineEdit*>().size(); };
    d.ListView1->editItem(it, 0);
    Procesa();
    EXPECT_EQ(editores(), 0);
    d.ListView1->setFocus();
    // Besides the direct call above, the usual edit key is tried; it needs the focus on the list.
    Tecla(Qt::Key_F2);
    EXPECT_EQ(editores(), 0);
    EXPECT_EQ(it->text(0), antes);
}

TEST_F(SelectorDeComprobantes, SortsTwiceByValueAndNeverByTheFirstColumn) {
    auto& d = Abre("OC");
    const auto inicial = Columna(2);
    // Calls the handler directly with a column number instead of clicking on the header.
    auto clicTitulo = [&](int c) {
        d.ListView1_ColumnClick(c);
        Procesa();
    };
    // The first column must leave the order as it was, and must not flip the direction either, or
    // the next check would find the amounts ascending.
    clicTitulo(0);
    EXPECT_EQ(Columna(2), inicial);
    // IMPORTE as amounts; the order starts ascending, so the first click flips it.
    clicTitulo(3);
    EXPECT_EQ(Columna(3), (std::vector<std::string>{"98000", "61200"}));
    clicTitulo(3);
    EXPECT_EQ(Columna(3), (std::vector<std::string>{"61200", "98000"}));
    // The direction is shared by the columns: the last click left it ascending, so this one turns
    // it to descending on the new column.
    clicTitulo(1);  // as text, descending: the account 2003 first
    EXPECT_EQ(Columna(1)[0].substr(0, 4), "2003");
}

TEST_F(SelectorDeComprobantes, TouchKeyOfTheStation) {
    // The setting belongs to one station: its key ends in the computer's name, so the test has to
    // build it at run time.
    const std::string clave = "ZELT_USATOUCH_" + platform::suite::gInfoSistema().NombreEquipo();
    // The setting is read in any case of letters; "NO" and an empty value both give the ordinary
    // layout.
    for (const char* valor : {"si", "NO", ""}) {
        Configura(clave, valor);
        auto& d = Abre("RM/TRANSPORTE");
        const bool touch = std::string(valor) == "si";
        EXPECT_EQ(d.EsTouch(), touch) << valor;
        // Sizes are given in twips and converted with the program's own function, so the check
        // doesn't depend on the screen's resolution.
        EXPECT_EQ(d.width(), platform::ui::TwipsToPixels(touch ? 13730 : 11640)) << valor;
        // The checks below describe the touch layout only: a wider list, a last column of 3500
        // twips and a bold 14-point font.
        if (!touch) continue;
        EXPECT_EQ(d.ListView1->width(), platform::ui::TwipsToPixels(13630));
        EXPECT_EQ(d.ListView1->columnCount(), 5);
        EXPECT_EQ(d.ListView1->columnWidth(4), platform::ui::TwipsToPixels(3500));
        EXPECT_TRUE(d.ListView1->font().bold());
        EXPECT_EQ(d.ListView1->font().pointSize(), 14);
    }
}

}  // namespace
