// A real click (on the X server) that moves the focus from a text box to a
// list's check box while the box's focus-out check runs: the click's press is
// still being delivered when the check starts, its release already waits in
// the queue. The check runs inside a RetieneEntrada when asked to, as the
// windows' checks on leaving do; either way the release waits while the
// press's button is down. An event posted as the check starts shows whether
// the check let the waiting events run.
//
//   const auto r = testsupport::ClicDuranteCheck(true, [&] { LeeAlgo(); });
//   EXPECT_TRUE(r.eventoDentro);
//   EXPECT_FALSE(r.soltadoDentro);
//   EXPECT_TRUE(r.marcada);
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/ui/pending_events.h"
#include "support/x_input.h"

namespace testsupport {

struct ClicEnCheck {
    bool soltadoDentro = false;  // the click's release was delivered inside the check
    bool eventoDentro = false;   // an event posted as the check started ran inside it
    bool marcada = false;        // the click ticked the list's row
    bool focoEnLista = false;    // the focus moved to the list
    int checks = 0;              // how many times the check ran
};

namespace detalle {

class AlSalir : public QObject {
public:
    AlSalir(bool retener, QObject* lista, const MarcasDeEntrada& marcas, std::function<void()> check)
        : retener_(retener), lista_(lista), marcas_(marcas), check_(std::move(check)) {}
    ClicEnCheck r;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && o != lista_) {
            enCheck_ = true;
            // The click's release is read into the program's queue (the mark
            // sent after it has come) before the check starts.
            QElapsedTimer t;
            t.start();
            while (marcas_.ultima.load() != 1 && t.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::optional<platform::ui::RetieneEntrada> retenida;
            if (retener_) retenida.emplace();
            ++r.checks;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            check_();
            enCheck_ = false;
        } else if (e->type() == QEvent::MouseButtonRelease && o == lista_ && enCheck_) {
            r.soltadoDentro = true;
        }
        return false;
    }

protected:
    void customEvent(QEvent* e) override {
        if (e->type() == QEvent::User && enCheck_) r.eventoDentro = true;
    }

private:
    bool retener_;
    QObject* lista_;
    const MarcasDeEntrada& marcas_;
    std::function<void()> check_;
    bool enCheck_ = false;
};

}  // namespace detalle

// The window shown, the field focused, the click given and its events
// delivered; what the click did.
inline ClicEnCheck ClicDuranteCheck(bool retener, const std::function<void()>& check) {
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
    MarcasDeEntrada marcas;
    detalle::AlSalir filtro(retener, lista->viewport(), marcas, check);
    campo->installEventFilter(&filtro);
    lista->viewport()->installEventFilter(&filtro);
    ventana.resize(300, 200);
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana)) ADD_FAILURE() << "the window was not exposed";
    ventana.activateWindow();
    if (!QTest::qWaitForWindowActive(&ventana)) ADD_FAILURE() << "the window did not become active";
    campo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), campo);

    QStyleOptionViewItem o;
    o.initFrom(lista);
    const QRect r = lista->visualItemRect(fila);
    o.rect = QRect(lista->header()->sectionViewportPosition(0), r.top(), lista->header()->sectionSize(0), r.height());
    o.features = QStyleOptionViewItem::HasCheckIndicator;
    const QPoint caja = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lista).center();
    QCoreApplication::instance()->installNativeEventFilter(&marcas);
    EntradaX x;
    x.Clic(lista->viewport()->mapToGlobal(caja));
    x.Sincroniza(static_cast<uint32_t>(ventana.winId()), 1);
    QElapsedTimer t;
    t.start();
    while (marcas.ultima.load() != 1 && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    QCoreApplication::instance()->removeNativeEventFilter(&marcas);
    EXPECT_EQ(marcas.ultima.load(), 1u) << "the click's events did not all arrive";

    ClicEnCheck resultado = filtro.r;
    resultado.focoEnLista = QApplication::focusWidget() == lista;
    resultado.marcada = fila->checkState(0) == Qt::Checked;
    campo->removeEventFilter(&filtro);
    lista->viewport()->removeEventFilter(&filtro);
    return resultado;
}

}  // namespace testsupport
