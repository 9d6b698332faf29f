// The voucher chooser as a clerk meets it through the voucher class: every
// box, button and list row reached by keys, a rename refused, a search and a
// sort, then the choice by Enter or the window closed; no table changes.
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "items/window/clerk_harness.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace {


class CaminataSelector : public voucherstest::ConCaminata {
protected:
    // The rows' voucher numbers met walking the list down with the arrow key.
    static std::vector<std::string> Filas(QTreeWidget* lista, int columna) {
        std::vector<std::string> r;
        lista->setFocus();
        Procesa();
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            Tecla(i == 0 ? Qt::Key_Home : Qt::Key_Down);
            r.push_back(lista->currentItem()->text(columna).toStdString());
        }
        return r;
    }
};

TEST_F(CaminataSelector, PendingOrdersSearchedSortedAndChosenByEnter) {
    vouchers::ClsCmnCptes cls;
    std::string tc = "NP/PENDIENTES", nro, complemento, proveedor;
    op_.OnModal("FrmConsComprobantes", [&](QDialog& w) {
        auto& d = static_cast<vouchers::FrmConsComprobantes&>(w);
        Activa(w);
        EXPECT_THAT(Recorrido(7), testing::ElementsAre("ListView1", "CmdAceptar", "CmdCancelar", "TxtNombre",
                                                       "TxtNumero", "CmdBuscar", "ListView1"));
        // Orders never prepared are left out of the pending list.
        EXPECT_THAT(Filas(d.ListView1, 1), testing::ElementsAre("000200000310X"));
        // F2 would rename in place: refused, the window stays.
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(d.ListView1->viewport()->findChildren<QLineEdit*>().isEmpty());
        // Names searched: Enter walks on to Buscar; the list stays the pending one.
        for (const char* nombre : {"mostrador", "romero"}) {
            d.TxtNombre->setFocus();
            Procesa();
            Escribe(nombre);
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Return);
            EXPECT_EQ(NombreFoco(), "CmdBuscar");
            Tecla(Qt::Key_Space);
        }
        EXPECT_THAT(Filas(d.ListView1, 1), testing::ElementsAre("000200000310X"));
        // The row clicked, then Enter in the list.
        QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          d.ListView1->visualItemRect(d.ListView1->topLevelItem(0)).center());
        Procesa();
        Tecla(Qt::Key_Return);
        return w.result();
    });
    cls.ConsultaComprobante(tc, nro, std::nullopt, complemento, proveedor);
    EXPECT_EQ(nro, "000200000310X");
    EXPECT_EQ(complemento, "0");
}

TEST_F(CaminataSelector, PurchaseOrdersTickedThenWindowClosed) {
    vouchers::ClsCmnCptes cls;
    std::string tc = "OC", nro, complemento, proveedor;
    op_.OnModal("FrmConsComprobantes", [&](QDialog& w) {
        auto& d = static_cast<vouchers::FrmConsComprobantes&>(w);
        Activa(w);
        EXPECT_THAT(Filas(d.ListView1, 2), testing::ElementsAre("000100000803X", "000100000801X"));
        Tecla(Qt::Key_Space);  // ticks the current row
        EXPECT_EQ(d.ListView1->currentItem()->checkState(0), Qt::Checked);
        d.ListView1_ColumnClick(2);
        EXPECT_THAT(Filas(d.ListView1, 2), testing::ElementsAre("000100000803X", "000100000801X"));
        d.ListView1_ColumnClick(2);
        EXPECT_THAT(Filas(d.ListView1, 2), testing::ElementsAre("000100000801X", "000100000803X"));
        Cierra(w);
        return w.result();
    });
    cls.ConsultaComprobante(tc, nro, std::nullopt, complemento, proveedor);
    EXPECT_EQ(nro, "");
    EXPECT_EQ(complemento, "");
}

}  // namespace
