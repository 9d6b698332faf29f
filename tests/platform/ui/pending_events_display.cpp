// The waiting window events run from inside a control's focus-out check: a
// real click (on the X server) that moves the focus from a text box to a
// list's check box, its press and release sent at once. User input waits
// while the click's button is down, whether the check holds it or not: the
// release never runs inside the check, before its press, and the tick is
// made.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/pending_events.h"
#include "support/x_input.h"

namespace {

struct AlSalir : QObject {
    bool retener = false;
    bool soltadoDentro = false;  // a button release ran inside the check
    QObject* lista = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && o != lista) {
            std::optional<platform::ui::RetieneEntrada> r;
            if (retener) r.emplace();
            enCheck_ = true;
            platform::ui::DejaCorrerEventos();
            enCheck_ = false;
        } else if (e->type() == QEvent::MouseButtonRelease && o == lista && enCheck_) {
            soltadoDentro = true;
        }
        return false;
    }

private:
    bool enCheck_ = false;
};

TEST(EventosPendientes, ElClicQueSacaElFocoDeUnCampoMarcaLaLista) {
    for (const bool retener : {true, false}) {
        SCOPED_TRACE(retener ? "held" : "not held");
        QWidget ventana;
        auto* v = new QVBoxLayout(&ventana);
        auto* campo = new QLineEdit(&ventana);
        auto* lista = new QTreeWidget(&ventana);
        v->addWidget(campo);
        v->addWidget(lista);
        lista->setRootIsDecorated(false);
        auto* fila = new QTreeWidgetItem(lista, {"LISTA"});
        fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
        fila->setCheckState(0, Qt::Unchecked);
        AlSalir filtro;
        filtro.retener = retener;
        filtro.lista = lista->viewport();
        campo->installEventFilter(&filtro);
        lista->viewport()->installEventFilter(&filtro);
        testsupport::MarcasDeEntrada marcas;
        QCoreApplication::instance()->installNativeEventFilter(&marcas);
        ventana.resize(300, 200);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        campo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), campo);

        QStyleOptionViewItem o;
        o.initFrom(lista);
        const QRect r = lista->visualItemRect(fila);
        o.rect = QRect(lista->header()->sectionViewportPosition(0), r.top(), lista->header()->sectionSize(0), r.height());
        o.features = QStyleOptionViewItem::HasCheckIndicator;
        const QPoint caja = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lista).center();
        testsupport::EntradaX x;
        x.Clic(lista->viewport()->mapToGlobal(caja));
        x.Sincroniza(static_cast<uint32_t>(ventana.winId()), 1);
        QElapsedTimer t;
        t.start();
        while (marcas.ultima.load() != 1 && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        QCoreApplication::instance()->removeNativeEventFilter(&marcas);

        EXPECT_EQ(QApplication::focusWidget(), lista);
        EXPECT_FALSE(filtro.soltadoDentro);
        EXPECT_EQ(fila->checkState(0), Qt::Checked);
    }
}

}  // namespace
