#include "items/window/walk/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/walk/program_side.h"
#include "items/window/window_interior.h"
#include "support/display_operator.h"

namespace itemstest::paseo {

// ---- The clerk's thread ----

// `cuantas` turns of a waiting event loop, the loop woken (one call queued at
// a time) while it sleeps. The clerk sleeps until a turn comes.
template <class Plazo>
void Sesion::EsperaVueltas(uint64_t cuantas, Plazo& plazo) {
    const uint64_t hasta = vueltas_.load() + cuantas;
    for (;;) {
        const uint64_t vistas = vueltas_.load();
        if (vistas >= hasta) return;
        plazo();
        bool libre = false;
        if (despertador_.compare_exchange_strong(libre, true))
            QMetaObject::invokeMethod(qApp, [this] { despertador_ = false; }, Qt::QueuedConnection);
        std::unique_lock<std::mutex> l(vueltasM_);
        otraVuelta_.wait_for(l, std::chrono::milliseconds(20), [&] { return vueltas_.load() > vistas; });
    }
}

void Sesion::Espera() {
    const uint32_t n = ++marca_;
    x_->Sincroniza(ventanaMarca_, n);
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    auto plazo = [&] {
        if (std::chrono::steady_clock::now() > hasta) throw std::runtime_error("the window did not answer in 90 s");
    };
    while (!marcas_->EsperaMarca(n, hasta)) plazo();
    // The program reads its events in a loop that waits (its own, a modal
    // box's); a handler that pumps events meanwhile does not wait. Three
    // more turns of a waiting loop after the mark: the events read with it
    // were handed to the window, their handlers returned (or wait in a box
    // of their own), and what they posted ran.
    EsperaVueltas(3, plazo);
    // A handler that waits in a loop of its own (a web request, which holds
    // the keys back meanwhile) is still at work: its loop is one more than
    // the modal windows open.
    for (;;) {
        const bool ocupada = EnVentana([] {
            int modales = 0;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && t->isModal()) ++modales;
            return QThread::currentThread()->loopLevel() > 1 + modales;
        });
        if (!ocupada) break;
        plazo();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EsperaVueltas(1, plazo);
    }
    // The focus settled: keys go to the window on top, as on a desktop
    // where a window closing gives the focus back to the one under it.
    for (int i = 0; i < 500; ++i) {
        const bool quieta = EnVentana([&] {
            QWidget* arriba = QApplication::activeModalWidget();
            if (!arriba) arriba = w_.get();
            if (!arriba || !arriba->isVisible()) return true;
            QWidget* activa = QApplication::activeWindow();
            return activa && activa->isVisible() &&
                   (activa == arriba || activa->windowType() == Qt::Popup || QApplication::activePopupWidget());
        });
        if (quieta) return;
        if (i % 100 == 50) EnVentana([&] {
            QWidget* arriba = QApplication::activeModalWidget();
            if (!arriba) arriba = w_.get();
            if (arriba) arriba->activateWindow();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EsperaVueltas(2, plazo);
    }
}

// A key as a hand presses it: the release comes once the press was handled
// (a box the press opened has the focus by then).
void Sesion::Tecla(uint32_t keysym, unsigned mods) {
    x_->Pulsa(keysym, mods);
    Espera();
    x_->Suelta(keysym, mods);
    Espera();
    Atiende();
}

void Sesion::Escribe(const std::string& texto) {
    for (const QChar ch : QString::fromStdString(texto)) Tecla(testsupport::EntradaX::KeysymDe(ch));
}

bool Sesion::Clic(QPointer<QWidget> w, std::optional<QPoint> donde, int veces, QDialog* propio) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        if (!w || !w->isVisible()) return std::nullopt;
        return w->mapToGlobal(donde ? *donde : w->rect().center());
    });
    if (!punto) return false;
    x_->Clic(*punto, 1, veces);
    Espera();
    Atiende(propio);
    return true;
}

bool Sesion::MuestraPagina(QPointer<QWidget> w) {
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // The outermost tab on the way that is not the current one.
        struct Paso {
            QPointer<QTabBar> barra;
            int indice = -1;
            bool cerrada = false;
        };
        const Paso p = EnVentana([&]() -> Paso {
            if (!w) return {nullptr, -1, true};
            Paso r;
            for (QWidget* x = w->parentWidget(); x && x != w_.get(); x = x->parentWidget()) {
                auto* t = qobject_cast<QTabWidget*>(x->parentWidget() ? x->parentWidget()->parentWidget() : nullptr);
                if (!t) continue;
                const int i = t->indexOf(x);
                if (i < 0 || t->currentIndex() == i) continue;
                r = {t->tabBar(), i, !t->isTabEnabled(i) || !t->isTabVisible(i)};
            }
            return r;
        });
        if (p.cerrada) return false;
        if (p.indice < 0) return EnVentana([&] { return w && w->isVisible(); });
        const std::optional<QPoint> centro = EnVentana([&]() -> std::optional<QPoint> {
            if (!p.barra || !p.barra->isVisible()) return std::nullopt;
            return p.barra->tabRect(p.indice).center();
        });
        if (!centro) return false;
        const std::optional<CadenaMostrada> antes =
            cadenaDePagina_ ? std::optional<CadenaMostrada>(LeeCadena()) : std::nullopt;
        Clic(QPointer<QWidget>(p.barra.data()), *centro);
        if (antes) {
            // The page's own run of the chain, checked as an edit's.
            const CadenaMostrada despues = LeeCadena();
            VentaDeLaCadena(*antes, despues);
            *cadenaDePagina_ = despues;
        }
    }
    return EnVentana([&] { return w && w->isVisible(); });
}

bool Sesion::EscribeEnCampo(QPointer<QWidget> campo, const std::string& texto, std::string* enCampo) {
    // A code-search box open with the focus (its list over the fields) is
    // closed first, as a clerk does before clicking under it: by Esc, which
    // empties the field the box serves.
    if (EnVentana([&] {
            QWidget* b = InteriorBase::BusquedaCodigo1(W());
            QWidget* f = QApplication::focusWidget();
            return b && b->isVisible() && f && b->isAncestorOf(f);
        })) {
        EscEnBusqueda();
        Tecla(tecla::Escape);
    }
    // The freight tab's code search open with the focus: a click anywhere
    // else closes it without a choice, and the tab's element that last had
    // the focus takes it back, showing what it showed.
    struct BusquedaDelFlete {
        QPointer<QLineEdit> elemento;
        QString texto;
    };
    const std::optional<BusquedaDelFlete> flete = EnVentana([&]() -> std::optional<BusquedaDelFlete> {
        if (c_.estacion != Estacion::Retail) return std::nullopt;
        auto& s = static_cast<items::ventana::FrmMA_ArticulosSuper&>(W());
        QWidget* b = InteriorRetail::BusquedaCodigo2(s);
        QWidget* f = QApplication::focusWidget();
        if (!b || !b->isVisible() || !f || !b->isAncestorOf(f)) return std::nullopt;
        const auto& t = InteriorRetail::FleteSeguro(s);
        QLineEdit* e = t.TxtAux1.at(static_cast<size_t>(t.UltimoElemento));
        return BusquedaDelFlete{e, e->text()};
    });
    const size_t avisosAntes = operador_->Cuantos();
    if (!MuestraPagina(campo)) return false;
    const bool habilitado = EnVentana([&] { return campo && campo->isEnabled(); });
    if (!habilitado) return false;
    auto clic = [&] { return Clic(campo, EnVentana([&] { return QPoint(4, campo ? campo->height() / 2 : 0); })); };
    if (!clic()) return false;
    if (flete) {
        struct Tras {
            bool cerrada;
            QPointer<QWidget> foco;
            std::string nombreFoco, elemento, antes, texto;
        };
        const Tras t = EnVentana([&]() -> Tras {
            auto& s = static_cast<items::ventana::FrmMA_ArticulosSuper&>(W());
            QWidget* b = InteriorRetail::BusquedaCodigo2(s);
            QWidget* f = QApplication::focusWidget();
            QLineEdit* e = flete->elemento;
            return {!b || b->isHidden(), f, f ? f->objectName().toStdString() : std::string("nothing"),
                    e ? e->objectName().toStdString() + " " + e->property("DataField").toString().toStdString()
                      : std::string("<gone>"),
                    flete->texto.toStdString(), e ? e->text().toStdString() : std::string()};
        });
        std::vector<std::string> d;
        if (!t.cerrada) d.push_back("the freight tab's code search stayed open");
        if (t.foco != campo && t.foco.data() != static_cast<QWidget*>(flete->elemento.data()))
            d.push_back("the focus went to " + t.nombreFoco + ", not back to " + t.elemento);
        if (t.texto != t.antes) d.push_back(t.elemento + " showed '" + t.antes + "' and shows '" + t.texto + "'");
        if (operador_->Cuantos() != avisosAntes) d.push_back("a message was shown");
        if (!d.empty()) {
            d.insert(d.begin(), "a click in the field " + EnVentana([&] { return campo ? W().ColumnaDe(campo) : std::string(); }) +
                                    " while the freight tab's code search was open:");
            Falla_("tecla", d, {"busqueda del flete"});
        }
        // The clerk sees the cursor back in the freight tab and clicks again.
        if (t.foco != campo && !clic()) return false;
    }
    // A field that locks itself when it takes the focus (a cost worked out
    // from the components) takes no typing: the clerk sees it and leaves it.
    if (EnVentana([&] {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return e && e == campo && e->isReadOnly();
        }))
        return false;
    // What the clerk sees: a text shown and not selected is selected first.
    const bool seleccionar = EnVentana([&] {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!e) return false;
        const QString visible = e->text().trimmed();
        return !visible.isEmpty() && e->selectedText().trimmed() != visible;
    });
    if (seleccionar) Tecla('a', testsupport::ConControl);
    QPointer<QWidget> enfocado = EnVentana([] { return QPointer<QWidget>(QApplication::focusWidget()); });
    // Where the click put the focus, when not in the field clicked.
    const std::string otroFoco = EnVentana([&]() -> std::string {
        if (!campo || enfocado == campo) return {};
        QWidget* f = enfocado;
        std::string d = f ? f->metaObject()->className() + std::string(" ") + f->objectName().toStdString() : "nothing";
        for (QWidget* p = f ? f->parentWidget() : nullptr; p && p != w_.get(); p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                d += " in " + p->objectName().toStdString();
                break;
            }
        return d;
    });
    // The entry selects the text up to its blanks: typing replaces the
    // selection and keeps the blanks around it. A field of a varchar column
    // (its blanks are part of the value) that shows a text takes, from the
    // keys typed, as many as the column leaves room for next to those
    // blanks. One that shows nothing, or a char column's padding, takes them
    // all.
    const std::optional<QString> lleno = EnVentana([&]() -> std::optional<QString> {
        auto* e = qobject_cast<QLineEdit*>(enfocado.data());
        if (!e || e != campo || e->text().trimmed().isEmpty()) return std::nullopt;
        const auto tabla = foto_.find("Quendaril");
        const int i = tabla == foto_.end() ? -1 : tabla->second.Indice(W().ColumnaDe(campo));
        if (i < 0) return std::nullopt;
        const Forma& forma = tabla->second.formas[static_cast<size_t>(i)];
        if (forma.fija) return std::nullopt;
        const int ancho = forma.ancho;
        const QString t = QString::fromStdString(texto);
        const QString antes = e->text();
        const int desde = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        const int elegidos = static_cast<int>(e->selectedText().size());
        const QString queda = antes.left(desde) + antes.mid(desde + elegidos);
        if (ancho <= 0 || !queda.trimmed().isEmpty() || queda.size() + t.size() <= ancho) return std::nullopt;
        return antes.left(desde) + t.left(std::max<qsizetype>(0, ancho - queda.size())) + antes.mid(desde + elegidos);
    });
    avisosAlTeclear_ = operador_->Cuantos();
    Escribe(texto);
    // Text typed is text shown: in the field clicked, or where the focus went
    // with it (the code-search box takes the keys of a code field); a field
    // full to its column's width shows exactly the keys it took.
    const auto [visto, donde] = EnVentana([&]() -> std::pair<bool, std::string> {
        const QString t = QString::fromStdString(texto);
        auto muestra = [&](QWidget* x) {
            if (auto* e = qobject_cast<QLineEdit*>(x)) return e->text().contains(t, Qt::CaseInsensitive);
            if (auto* p = qobject_cast<QPlainTextEdit*>(x)) return p->toPlainText().contains(t, Qt::CaseInsensitive);
            return false;
        };
        QWidget* foco = QApplication::focusWidget();
        auto* e = qobject_cast<QLineEdit*>(enfocado.data());
        const bool ok = lleno ? e && e->text().compare(*lleno, Qt::CaseInsensitive) == 0
                              : muestra(enfocado) || muestra(campo) || muestra(foco);
        std::string d = enfocado ? enfocado->objectName().toStdString() + " " +
                                       enfocado->property("DataField").toString().toStdString()
                                 : std::string("<nothing>");
        if (auto* e = qobject_cast<QLineEdit*>(enfocado.data())) d += " shows '" + e->text().toStdString() + "'";
        return {ok, d};
    });
    if (!visto) {
        const std::string columna = EnVentana([&] { return campo ? W().ColumnaDe(campo) : std::string(); });
        std::vector<std::string> d = {"typed '" + texto + "' after a click in the field " + columna + "; the focus: " + donde};
        if (lleno) d.push_back("the field, full to its column's width, should show '" + lleno->toStdString() + "'");
        if (!otroFoco.empty()) d.push_back("the click gave the focus to " + otroFoco);
        Falla_("tecla", d, {"tecla " + columna});
    }
    if (enCampo) *enCampo = lleno ? lleno->toStdString() : texto;
    return true;
}

void Sesion::CierraSueltas() {
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        struct Suelta {
            QPointer<QWidget> w;
            std::optional<QRect> boton;
        };
        const Suelta v = EnVentana([&]() -> Suelta {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (t == w_.get() || !t->isVisible() || t->isModal()) continue;
                const Qt::WindowType tipo = t->windowType();
                if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen) continue;
                if (t->testAttribute(Qt::WA_ShowWithoutActivating)) continue;  // a notice
                for (QPushButton* b : t->findChildren<QPushButton*>()) {
                    const QString c = b->text().remove('&').trimmed();
                    if (b->isVisible() && b->isEnabled() && (c == "Salir" || c == "Cerrar"))
                        return {t, testsupport::EnPantalla(*b)};
                }
                return {t, std::nullopt};
            }
            return {};
        });
        if (!v.w) return;
        if (v.boton) {
            x_->ClicEn(*v.boton);
            Espera();
            Atiende();
        } else {
            EnVentana([&] {
                if (v.w) v.w->close();
            });
            Espera();
            Atiende();
        }
    }
}

QDialog* Sesion::Modal() {
    return EnVentana([]() -> QDialog* { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); });
}

QPointer<QDialog> Sesion::Dialogo(const char* nombre) {
    Atiende(nullptr, nombre);
    QPointer<QDialog> d = EnVentana([&]() -> QPointer<QDialog> {
        auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return m && m->property("NombreModal").toString() == QLatin1String(nombre) ? m : nullptr;
    });
    for (int i = 0; d && i < 400 && !EnVentana([&] { return d && d->isActiveWindow(); }); ++i) {
        if (i == 200) EnVentana([&] {
            if (d) d->activateWindow();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Espera();
    }
    return d;
}

void Sesion::Atiende(QDialog* propio, const char* esperado) {
    int esperas = 0;
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        struct Vista {
            QPointer<QDialog> d;
            std::string clase, nombre, texto;
            std::vector<std::pair<std::string, QRect>> botones;  // caption, place on the screen
            bool lista = false;
        };
        const Vista v = EnVentana([&]() -> Vista {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return {};
            Vista r;
            r.d = d;
            r.clase = d->metaObject()->className();
            r.nombre = d->property("NombreModal").toString().toStdString();
            if (auto* b = qobject_cast<QMessageBox*>(d)) {
                r.texto = b->text().toStdString();
                for (QAbstractButton* x : b->buttons())
                    if (x->isVisible()) r.botones.push_back({x->text().toStdString(), testsupport::EnPantalla(*x)});
            } else if (auto* i = qobject_cast<QInputDialog*>(d)) {
                r.texto = i->labelText().toStdString();
            }
            r.lista = d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed() && d->isActiveWindow();
            return r;
        });
        if (!v.d || v.d == propio || (esperado && v.nombre == esperado)) return;
        if (!v.lista && esperas < 400) {
            // Not yet shown and focused: a desktop gives it the focus.
            if (++esperas == 200) EnVentana([&] {
                if (v.d) v.d->activateWindow();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Espera();
            --vuelta;
            continue;
        }
        if (v.clase == "QMessageBox") {
            // Yes/No and OK/Cancel take the action's answer; an error box is
            // a failure, left by "Omitir" when it offers it.
            std::string elegido;
            auto hay = [&](const char* t) {
                for (const auto& [b, _] : v.botones)
                    if (b == t) return true;
                return false;
            };
            if (hay("Omitir") || hay("Anular") || hay("Reintentar")) {
                // A sibling program the station lacks is the launch's own
                // "not found" path; any other error box is a failure.
                if (v.texto.find("File not found") == std::string::npos)
                    Falla_("error", {"error box: " + v.texto}, {"error " + v.texto.substr(0, 60)});
                elegido = hay("Omitir") ? "Omitir" : "Anular";
            } else if (hay("Sí") && hay("No")) {
                elegido = actual_ && !actual_->si ? "No" : "Sí";
                // A clerk's session never leaves the program: an Esc that
                // reached the empty window (a dialog closing as it came) asks it.
                if (v.texto.find("Desea salir del programa") != std::string::npos) elegido = "No";
            } else if (hay("Aceptar") && hay("Cancelar")) {
                elegido = actual_ && !actual_->si ? "Cancelar" : "Aceptar";
            } else if (!v.botones.empty()) {
                elegido = v.botones.front().first;
            }
            for (const auto& [b, zona] : v.botones)
                if (b == elegido) {
                    x_->ClicEn(zona);
                    break;
                }
            Espera();
            continue;
        }
        // An input box, a file or date dialog, a window nobody asked for: Esc.
        TeclaSola(tecla::Escape);
        if (EnVentana([&] { return v.d && v.d->isVisible(); })) {
            EnVentana([&] {
                if (v.d) v.d->reject();
            });
            Espera();
        }
    }
    Falla_("ventana", {"boxes kept opening"}, {"bucle de avisos"});
}

bool Sesion::ClicEnPunto(const std::optional<QPoint>& punto) {
    if (!punto) {
        ++r_.omitidas;
        return false;
    }
    x_->Clic(*punto);
    Espera();
    Atiende();
    return true;
}

bool Sesion::ClicEnBarra(const std::string& clave, bool atiende) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        controls::UtilBriv* b = InteriorBase::UtilBriv1(W());
        if (!b || !b->isVisible() || !b->IsItemUsable(QString::fromStdString(clave))) return std::nullopt;
        const int buscado = b->FindItemIndex(QString::fromStdString(clave));
        for (int y = 2; y < b->height(); y += 4)
            for (int x = 2; x < b->width(); x += 4)
                if (b->ItemAt(QPointF(x, y) * b->TwipsPerPixel()) == buscado) return b->mapToGlobal(QPoint(x + 6, y + 6));
        return std::nullopt;
    });
    if (!punto) return false;
    x_->Clic(*punto);
    Espera();
    if (atiende) Atiende();
    return true;
}

}  // namespace itemstest::paseo
