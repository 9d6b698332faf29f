// A clerk at the item window: every table of the database photographed and
// compared, and the window driven with real key and mouse events (Tab, Enter,
// F12, clicks on the tabs, double clicks on grid cells) through every field
// and grid cell a user can reach.
//
//   clerk::Foto antes = clerk::Fotografia(db_.path());
//   clerk::Empleado e(*w_);
//   e.Muestra();
//   e.RecorreTodo();
//   e.Tecla(Qt::Key_F2);
//   EXPECT_THAT(clerk::Diferencias(antes, clerk::Fotografia(db_.path())), testing::IsEmpty());
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/clerk_photo.h"
#include "items/window/item_window_base.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "support/forwarding_operator.h"

namespace itemstest::clerk {

// ---- The demo articles ----

// The demo articles, as the demo scripts insert them. Read by every start of
// the test program (the suite's cases are made from them), so by a plain scan
// rather than a regular expression, and once: several suites make their cases
// from them.
inline size_t SaltaBlancos(const std::string& t, size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}
// The position after `palabra` (case ignored) at `i`, npos when it is not there.
inline size_t TrasPalabra(const std::string& t, size_t i, std::string_view palabra) {
    if (i >= t.size() || !platform::text::IStartsWith(std::string_view(t).substr(i), palabra)) return std::string::npos;
    return i + palabra.size();
}

inline std::vector<std::string> LeeArticulosDemo() {
    std::vector<std::string> codigos;
    std::vector<std::filesystem::path> archivos;
    for (const auto& e : std::filesystem::directory_iterator(QUENDARIL_DB_DIR "/demo")) archivos.push_back(e.path());
    std::sort(archivos.begin(), archivos.end());
    for (const auto& a : archivos) {
        std::ifstream f(a);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string texto = ss.str();
        for (size_t desde = platform::text::IFind(texto, "INSERT"); desde != std::string::npos;
             desde = platform::text::IFind(texto, "INSERT", desde + 1)) {
            // INSERT INTO Quendaril (
            size_t i = TrasPalabra(texto, desde, "INSERT");
            if (i == std::string::npos || i == SaltaBlancos(texto, i)) continue;
            i = TrasPalabra(texto, SaltaBlancos(texto, i), "INTO");
            if (i == std::string::npos || i == SaltaBlancos(texto, i)) continue;
            i = TrasPalabra(texto, SaltaBlancos(texto, i), "Quendaril");
            if (i == std::string::npos) continue;
            i = SaltaBlancos(texto, i);
            if (i >= texto.size() || texto[i] != '(') continue;
            const size_t hasta = texto.find("\nINSERT", desde + 1);
            const std::string sentencia = texto.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde);
            // VALUES ( 'code'
            for (size_t v = platform::text::IFind(sentencia, "VALUES"); v != std::string::npos;
                 v = platform::text::IFind(sentencia, "VALUES", v + 1)) {
                size_t j = SaltaBlancos(sentencia, v + 6);
                if (j >= sentencia.size() || sentencia[j] != '(') continue;
                j = SaltaBlancos(sentencia, j + 1);
                if (j >= sentencia.size() || sentencia[j] != '\'') continue;
                const size_t fin = sentencia.find('\'', j + 1);
                if (fin == std::string::npos) break;
                const std::string codigo = platform::text::Trim(sentencia.substr(j + 1, fin - j - 1));
                if (std::find(codigos.begin(), codigos.end(), codigo) == codigos.end()) codigos.push_back(codigo);
                break;
            }
        }
    }
    return codigos;
}
inline const std::vector<std::string>& ArticulosDemo() {
    static const std::vector<std::string> codigos = LeeArticulosDemo();
    return codigos;
}

// ---- Boxes that take the focus, as on a desk ----

// A message box on a display is a window of its own: it takes the focus
// while it is open and gives it back to the window when it closes. This
// operator does that around each box, which the script then answers.
class CajaConFoco : public testsupport::OperadorDelGuion {
public:
    using OperadorDelGuion::OperadorDelGuion;

    int MsgBox(const std::string& text, int style, const std::string& title) override {
        QWidget* ventana = QApplication::activeWindow();
        QWidget caja;
        caja.setWindowTitle(QString::fromStdString(title));
        auto* boton = new QPushButton("Aceptar", &caja);
        caja.show();
        caja.activateWindow();
        boton->setFocus(Qt::ActiveWindowFocusReason);
        if (!QTest::qWaitForWindowActive(&caja)) throw std::runtime_error("the box did not become active");
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const int r = guion_.MsgBox(text, style, title);
        caja.hide();
        if (ventana) {
            ventana->activateWindow();
            (void)QTest::qWaitForWindowActive(ventana);
        }
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        return r;
    }
};

// ---- The window as a clerk drives it ----

// Painting while a clerk drives the window. On the offscreen platform nobody
// sees the pixels between keys: the paint a key asks for is held and done
// before the next mouse click (what the clerk aims at: a tab, a field, a
// grid) and when the clerk leaves; a window is still painted whenever it is
// shown. On a real display (the display tests) every key paints as on a desk.
class PintaAntesDeCadaClic : public QObject {
public:
    PintaAntesDeCadaClic() : activo_(QGuiApplication::platformName() == "offscreen") {
        if (activo_) qApp->installEventFilter(this);
    }
    ~PintaAntesDeCadaClic() override {
        if (!activo_) return;
        qApp->removeEventFilter(this);
        Pinta();
    }
    PintaAntesDeCadaClic(const PintaAntesDeCadaClic&) = delete;
    PintaAntesDeCadaClic& operator=(const PintaAntesDeCadaClic&) = delete;

    // The held paints done now: each window paints what it was asked to.
    void Pinta() {
        std::vector<QPointer<QWidget>> retenidas;
        retenidas.swap(retenidas_);
        pintando_ = true;
        for (const QPointer<QWidget>& v : retenidas)
            if (v) {
                QEvent pide(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(v, &pide);
            }
        pintando_ = false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (pintando_ || e->type() != QEvent::UpdateRequest || !o->isWidgetType()) return false;
        auto* v = static_cast<QWidget*>(o);
        if (std::find(retenidas_.begin(), retenidas_.end(), v) == retenidas_.end()) retenidas_.emplace_back(v);
        return true;
    }

private:
    bool activo_;
    bool pintando_ = false;
    std::vector<QPointer<QWidget>> retenidas_;
};

class Empleado {
public:
    explicit Empleado(items::ventana::FrmArticulosBase& w) : w_(w) {}

    // Shown and active, as on a desk.
    void Muestra() {
        w_.show();
        w_.activateWindow();
        if (!QTest::qWaitForWindowActive(&w_)) throw std::runtime_error("the window did not become active");
        Procesa();
    }

    static void Procesa() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    QWidget* Foco() const { return QApplication::focusWidget(); }

    // A key typed where the focus is (the window when nothing has it).
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* destino = Foco() ? Foco() : &w_;
        QTest::keyClick(destino, k, m);
        Procesa();
    }
    // Typed key by key, each key to the control that has the focus then (a
    // box that opens while typing takes the keys that follow).
    void Escribe(const QString& texto) {
        for (const QChar ch : texto) {
            QWidget* destino = Foco() ? Foco() : &w_;
            QTest::keyClicks(destino, QString(ch));
            Procesa();
        }
    }
    void Clic(QWidget* w, QPoint donde = {}) {
        pintura_.Pinta();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde.isNull() ? w->rect().center() : donde);
        Procesa();
    }
    // The tab of `tabs` captioned at index `i`, clicked on its bar.
    void Pestana(QTabWidget* tabs, int i) {
        QTabBar* barra = tabs->tabBar();
        Clic(barra, barra->tabRect(i).center());
    }
    // A field clicked into, its text selected as a clerk does before typing.
    void Entra(QWidget* campo) {
        Clic(campo);
        if (Foco() != campo) campo->setFocus(Qt::MouseFocusReason);
        Procesa();
    }
    // An article loaded as a clerk does it: the first page, a click in the
    // code field, the code typed, Enter.
    void CargaCodigo(const std::string& codigo) {
        Pestana(w_.SSTab1, 0);
        Pestana(w_.SSTab2, 0);
        Entra(w_.txtFields[0]);
        Escribe(QString::fromStdString(codigo));
        Tecla(Qt::Key_Return);
    }
    // The field bound to a column, its text replaced by typing.
    void Reemplaza(const std::string& columna, const QString& texto) {
        QWidget* c = w_.Campo(columna);
        if (!c) throw std::runtime_error("no field " + columna);
        Entra(c);
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            e->selectAll();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
            p->selectAll();
        }
        Tecla(Qt::Key_Delete);
        Escribe(texto);
    }

    // Tab from the focused control until the focus comes back to a control
    // already seen (or leaves the page); returns the controls visited.
    std::vector<QWidget*> Tabula(int maximo = 150) {
        std::vector<QWidget*> vistos;
        std::set<QWidget*> set;
        for (int i = 0; i < maximo; ++i) {
            QWidget* f = Foco();
            if (!f || !set.insert(f).second) break;
            vistos.push_back(f);
            Tecla(Qt::Key_Tab);
        }
        return vistos;
    }
    // Enter from every text field of a page, in tab order (Enter validates
    // and moves the focus on).
    std::vector<QWidget*> Enters(int maximo = 150) {
        std::vector<QWidget*> vistos;
        std::set<QWidget*> set;
        for (int i = 0; i < maximo; ++i) {
            QWidget* f = Foco();
            if (!f || !set.insert(f).second) break;
            vistos.push_back(f);
            Tecla(EsCampo(f) ? Qt::Key_Return : Qt::Key_Tab);
        }
        return vistos;
    }
    bool EsCampo(QWidget* f) const {
        return std::find(w_.txtFields.begin(), w_.txtFields.end(), f) != w_.txtFields.end() &&
               !qobject_cast<QPlainTextEdit*>(f);
    }

    // The first enabled, visible text field of a page.
    QWidget* PrimerCampo(QWidget* pagina) const {
        for (QWidget* c : w_.txtFields)
            if (c && pagina->isAncestorOf(c) && c->isVisible() && c->isEnabled()) return c;
        return nullptr;
    }

    // Every cell of a grid: double click opens its editor with the cell's
    // text, Enter closes it again.
    // Only the columns up to `ultima` (-1: all): the cost columns of the
    // components and tasks show a value that is not stored, and Enter never
    // leads into them.
    void RecorreGrilla(platform::ui::FlexGrid* g, int ultima = -1) {
        if (!g->isVisible()) return;
        pintura_.Pinta();
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            // The empty row a grid keeps for a new line is no cell of the article.
            bool vacia = true;
            for (int c = 0; c < g->Cols(); ++c)
                if (!g->TextMatrix(r, c).empty() && c >= g->FixedCols()) vacia = false;
            if (vacia) continue;
            for (int c = g->FixedCols(); c < g->Cols() && (ultima < 0 || c <= ultima); ++c) {
                if (g->ColWidth(c) <= 0) continue;
                const QModelIndex indice = g->model()->index(r, c);
                g->scrollTo(indice);
                const QRect celda = g->visualRect(indice);
                if (celda.isEmpty() || !g->viewport()->rect().contains(celda.center())) continue;
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
                Procesa();
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
                Procesa();
                Tecla(Qt::Key_Return);
            }
        }
    }

    // The whole walk: general data (Tab, then Enter), prices (F12, Tab and
    // Enter), more data, notes, components; back to the first page.
    std::vector<std::string> RecorreTodo() {
        std::vector<std::string> recorrido;
        auto anota = [&](const std::vector<QWidget*>& v) {
            for (QWidget* x : v) recorrido.push_back(x->objectName().toStdString());
        };
        auto pagina = [&](QWidget* p) {
            QWidget* c = PrimerCampo(p);
            if (!c) return;
            // The code field is left alone: Enter there loads the article again.
            if (c == w_.txtFields[0]) c = nullptr;
            if (!c)
                for (QWidget* x : w_.txtFields)
                    if (x && x != w_.txtFields[0] && p->isAncestorOf(x) && x->isVisible() && x->isEnabled()) {
                        c = x;
                        break;
                    }
            if (!c) return;
            Entra(c);
            anota(Tabula());
            Entra(c);
            anota(Enters());
        };
        Pestana(w_.SSTab1, 0);
        Pestana(w_.SSTab2, 0);
        pagina(w_.SSTab2->widget(0));
        // F12: the prices, the focus where the window puts it.
        Tecla(Qt::Key_F12);
        anota(Tabula());
        pagina(w_.SSTab2->widget(1));
        Pestana(w_.SSTab2, 2);
        pagina(w_.SSTab2->widget(2));
        RecorreGrilla(itemstest::InteriorBase::MSFlexGrid5(w_));
        Pestana(w_.SSTab1, 1);
        pagina(w_.SSTab1->widget(1));
        if (w_.SSTab1->isTabEnabled(4)) {
            Pestana(w_.SSTab1, 4);
            RecorreGrilla(itemstest::InteriorBase::MSFlexGrid2(w_), 4);
            RecorreGrilla(itemstest::InteriorBase::MSFlexGrid4(w_), 3);
        }
        Pestana(w_.SSTab1, 0);
        Pestana(w_.SSTab2, 0);
        return recorrido;
    }

private:
    items::ventana::FrmArticulosBase& w_;
    PintaAntesDeCadaClic pintura_;
};

}  // namespace itemstest::clerk
