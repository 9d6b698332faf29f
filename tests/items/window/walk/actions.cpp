/*
 * Carries out one step of a session on the article window by sending keys and clicks, as a clerk
 * would. Hace picks the step by its type; short ones are done in place and the others go to a
 * method of their own. Widgets are read inside EnVentana and the input is sent outside it, so a
 * position is worked out first and clicked afterwards. A step that edits a column on purpose is
 * noted with Anota as an Efecto, and Verifica later explains the stored changes by those notes.
 * Many steps that find nothing to act on are counted in omitidas instead of failing.
 */
#include "items/window/walk/session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/window_interior.h"
#include "support/display_operator.h"

namespace itemstest::paseo {

void Sesion::Hace(const Accion& a) {
    switch (a.tipo) {
        case Tipo::Carga:
            if (!a.que.empty()) {
                Carga(a.que);
            } else if (vistos_.empty()) {
                ++r_.omitidas;
            } else {
                // The remainder keeps the index inside the list: with three codes seen and m = 7,
                // 7 % 3 = 1 takes the second. The empty list was ruled out above, so there is no
                // division by zero.
                elegido_ = vistos_[static_cast<size_t>(a.m) % vistos_.size()];
                Carga(elegido_);
            }
            break;
        case Tipo::CargaBarras: {
            // The key is counted first because indexing a map with an unknown key would add an
            // empty entry to it.
            const std::string barras = datos_.count(a.que) ? datos_[a.que].barras : "";
            if (barras.empty()) ++r_.omitidas;
            else Carga(barras);
            break;
        }
        case Tipo::CargaDescripcion: {
            // The first word of four letters or more of its description.
            std::string palabra;
            std::istringstream s(datos_.count(a.que) ? datos_[a.que].descripcion : "");
            // Words are split at blanks only, so punctuation stays attached: in "Set 6 copas,
            // vidrio", "Set" and "6" are too short, "copas," fails on its comma and "vidrio" is
            // taken.
            for (std::string p; s >> p;)
                if (p.size() >= 4 && std::all_of(p.begin(), p.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); })) {
                    palabra = p;
                    break;
                }
            if (palabra.empty()) {
                ++r_.omitidas;
                break;
            }
            // EscribeCodigo has already counted the omission when it fails, so counting here would
            // count it twice.
            if (!EscribeCodigo(palabra)) break;
            for (int i = 0; i < a.n; ++i) Tecla(tecla::Down);
            Tecla(tecla::Return);
            break;
        }
        case Tipo::Pestana: Pestana(a); break;
        case Tipo::Tabulado:
            // The stop flag is tested before each key, so a long run ends as soon as a key sets
            // it. With si the focus goes forward, without it Shift sends it back.
            for (int i = 0; i < a.n && !parar_; ++i) Tecla(tecla::Tab, a.si ? 0u : testsupport::ConShift);
            break;
        case Tipo::Enters:
            for (int i = 0; i < a.n && !parar_; ++i) {
                // Enter in a field of several lines (the notes) is a line
                // break typed into it: an edit of its column.
                QPointer<QPlainTextEdit> notas =
                    EnVentana([] { return QPointer<QPlainTextEdit>(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())); });
                // The text is read before Return to tell a typed line break from an unchanged
                // field. The QPointer turns null if the key destroys the field, hence the test in
                // each later read.
                const QString antes = EnVentana([&] { return notas ? notas->toPlainText() : QString(); });
                // Enter on a button, on the picture panel (its bar-code box)
                // or on the browse tab's grid and search box runs their own
                // command, which may download and ask.
                if (EnVentana([&] {
                        // The flag set here makes Verifica drop its rule that looking at an
                        // article opens no prompt and downloads nothing. It must be worked out
                        // before Return, which may move the focus.
                        QWidget* f = QApplication::focusWidget();
                        QWidget* panel = InteriorBase::PanelImagen1(W());
                        QWidget* planilla = InteriorBase::BvDbGrid1(W());
                        return f && (qobject_cast<QAbstractButton*>(f) || (panel && panel->isAncestorOf(f)) ||
                                     (planilla && planilla->isAncestorOf(f)));
                    }))
                    comandoDelPanel_ = true;
                // A button's command may write a field of the article on
                // screen (the check digit of the bar code): the clerk's edit.
                auto campos = [&] {
                    return EnVentana([&] {
                        // Fields without a column share the empty key, which the comparison below
                        // skips. If two fields have the same column, the later one's text stays.
                        std::map<std::string, std::string> r;
                        for (QWidget* c : W().txtFields)
                            if (c) r[W().ColumnaDe(c)] = items::TextoControl(c);
                        return r;
                    });
                };
                const std::string boton = EnVentana([] {
                    auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                    return b ? b->objectName().toStdString() : std::string();
                });
                // Asked apart from the name, since a button without an object name would also give
                // an empty string.
                const bool enBoton = EnVentana([] { return qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr; });
                // Left empty when the focus is not on a button, which also switches off the field
                // comparison after the key.
                const std::map<std::string, std::string> camposAntes =
                    enBoton ? campos() : std::map<std::string, std::string>();
                const EstadoVentana estadoAntes = Estado();
                // The sale view's "Macar Todo" and "DesMarcar Todo": the
                // clerk's ticks and unticks of every list.
                const bool marcaTodo = IEquals(boton, "cmdMarcarV") || IEquals(boton, "cmdDesMarcarV");
                const std::vector<FilaDeVentas> ventasAntes = marcaTodo ? FilasDeVentas() : std::vector<FilaDeVentas>();
                Tecla(tecla::Return);
                const auto [columna, cambio] = EnVentana([&]() -> std::pair<std::string, bool> {
                    if (!notas) return {};
                    return {W().ColumnaDe(notas), notas->toPlainText() != antes};
                });
                // Without a current article code there is no row to tie the edit to, so nothing is
                // noted.
                if (cambio && !codigo_.empty()) {
                    Efecto e;
                    e.nombre = "line break in " + columna;
                    e.articulo = codigo_;
                    e.columnas = {"QUENDARIL." + Mayus(columna)};
                    // A column in principal must be seen stored: Verifica reports a completed save
                    // that leaves it unwritten.
                    e.principal = e.columnas;
                    e.campo = *e.columnas.begin();
                    e.guardado = antes.toStdString();
                    e.valor = EnVentana([&] { return notas ? notas->toPlainText().toStdString() : std::string(); });
                    Anota(e);
                }
                // Compared with the state before the key. Only when codigo, cargas and nuevo are
                // all unchanged can a difference in the fields be put down to the button;
                // otherwise the window may simply show another article.
                const EstadoVentana estadoDespues = Estado();
                if (marcaTodo && estadoDespues.codigo == estadoAntes.codigo && estadoDespues.cargas == estadoAntes.cargas &&
                    estadoDespues.nuevo == estadoAntes.nuevo)
                    AnotaMarcarTodo(boton, ventasAntes, FilasDeVentas());
                if (!camposAntes.empty() && !codigo_.empty() && estadoDespues.codigo == estadoAntes.codigo &&
                    estadoDespues.cargas == estadoAntes.cargas && estadoDespues.nuevo == estadoAntes.nuevo) {
                    // Fields of the article's row only: a button may fill the
                    // purchase-list form's fields, which no save of the row writes.
                    const std::vector<std::string>& delArticulo = foto_["Quendaril"].columnas;
                    const std::map<std::string, std::string> ahora = campos();
                    for (const auto& [col, texto] : ahora) {
                        const auto it = camposAntes.find(col);
                        if (col.empty() || it == camposAntes.end() || it->second == texto) continue;
                        // A plain reference for the lambda below, because a structured binding
                        // could not be captured before C++20.
                        const std::string& campo = col;
                        if (std::none_of(delArticulo.begin(), delArticulo.end(),
                                         [&](const std::string& c) { return IEquals(c, campo); }))
                            continue;
                        // Only the columns the button's command writes: any
                        // other field it changed is no edit of the clerk's,
                        // and a save may not store it.
                        if (!EscribeElBoton(boton, col)) continue;
                        Efecto e = EdicionDeColumna(col + " = " + Trim(texto) + " by Enter on a button", col,
                                                    Trim(it->second), Trim(texto));
                        // Narrowed to the button's own column, so that a save is not required to
                        // store any further column the edit may name.
                        e.principal = {e.campo};
                        Anota(e);
                    }
                }
            }
            break;
        case Tipo::Flechas: Flechas(a); break;
        case Tipo::Consulta: Consulta(a); break;
        case Tipo::Grabar:
            // The screen must be noted before F2: the save may recalculate or empty fields, and
            // Verifica compares what was stored with what was shown when the key was pressed.
            AnotaPantalla();
            Tecla(tecla::F(2));
            break;
        case Tipo::Escape:
            // Esc where CANCELAR is not offered closes the program: no part of a session.
            if (!EnVentana([&] { return InteriorBase::UtilBriv1(W())->IsItemUsable("CANCELAR"); })) {
                ++r_.omitidas;
                break;
            }
            EscEnBusqueda();
            Tecla(tecla::Escape);
            break;
        case Tipo::Cancelar:
            if (!ClicEnBarra("CANCELAR")) ++r_.omitidas;
            break;
        case Tipo::Nuevo: Nuevo(a); break;
        case Tipo::Edicion: Edicion(a); break;
        case Tipo::AltaRapida: AltaRapida(a); break;
        case Tipo::Variantes: Variantes(a); break;
        case Tipo::Borrar: Borrar(a); break;
        case Tipo::Politica: Politica(a); break;
        case Tipo::FleteLote: FleteLote(a); break;
    }
}

// Types into the first of txtFields, the code field. On failure it counts the omission itself, so
// callers only need to stop.
bool Sesion::EscribeCodigo(const std::string& texto) {
    QPointer<QWidget> codigo = EnVentana([&] { return QPointer<QWidget>(W().txtFields[0]); });
    if (EscribeEnCampo(codigo, texto)) return true;
    ++r_.omitidas;
    return false;
}

// Return is sent only when the text went in; otherwise it would act on whatever had the focus.
void Sesion::Carga(const std::string& texto) {
    if (EscribeCodigo(texto)) Tecla(tecla::Return);
}

// Finds the screen position of a tab by caption, or by number when no caption is given, and clicks
// it. No position results when the tab is missing or disabled.
void Sesion::Pestana(const Accion& a) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        std::vector<QTabWidget*> juegos;
        // The search goes through all levels, so tab sets nested in a page count too, as long as
        // they are visible.
        for (QTabWidget* t : W().findChildren<QTabWidget*>())
            if (t->isVisible()) juegos.push_back(t);
        if (juegos.empty()) return std::nullopt;
        // A tab named by its caption (a fixed case), on any tab set shown.
        if (!a.que.empty()) {
            for (QTabWidget* t : juegos)
                for (int i = 0; i < t->count(); ++i)
                    if (IEquals(Trim(t->tabText(i).remove('&').toStdString()), a.que) && t->isTabEnabled(i))
                        return t->tabBar()->mapToGlobal(t->tabBar()->tabRect(i).center());
            return std::nullopt;
        }
        // n picks the tab set and m the tab: with two sets and n = 5 the second is used, and with
        // four tabs in it m = 6 gives index 2.
        QTabWidget* t = juegos[static_cast<size_t>(a.n) % juegos.size()];
        const int i = a.m % t->count();
        if (!t->isTabEnabled(i) || !t->isTabVisible(i)) return std::nullopt;
        return t->tabBar()->mapToGlobal(t->tabBar()->tabRect(i).center());
    });
    ClicEnPunto(punto);
}

// Clicks a cell of a visible grid to give it the focus, then sends n arrow keys, down with si and
// up without. If the click fails no arrow is sent, since the keys would reach another control.
void Sesion::Flechas(const Accion& a) {
    const std::optional<QPoint> punto = EnVentana([&]() -> std::optional<QPoint> {
        std::vector<QAbstractItemView*> grillas;
        for (QAbstractItemView* g : W().findChildren<QAbstractItemView*>())
            if (g->isVisible() && g->isEnabled() && g->model() && g->model()->rowCount() > 0 &&
                g->viewport()->width() > 20)
                grillas.push_back(g);
        if (grillas.empty()) return std::nullopt;
        QAbstractItemView* g = grillas[static_cast<size_t>(a.m) % grillas.size()];
        const int filas = g->model()->rowCount();
        // Dividing by 7 first keeps the row from following the grid choice too closely: with three
        // grids of ten rows, m = 38 gives the grid at index 2 and the row at index 5.
        const int fila = (a.m / 7) % filas;
        // A cell to look at: not a check box, whose click would tick or
        // untick the row (an edit of its own, "lista").
        QModelIndex i;
        for (int c = 0; c < g->model()->columnCount() && !i.isValid(); ++c) {
            const QModelIndex x = g->model()->index(fila, c);
            if (!g->visualRect(x).isEmpty() && !x.data(Qt::CheckStateRole).isValid()) i = x;
        }
        if (!i.isValid()) return std::nullopt;
        // Scrolling moves the cell, so its rectangle is read again afterwards. Its centre can
        // still fall outside the viewport, and a click there would hit something else.
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        if (r.isEmpty() || !g->viewport()->rect().contains(r.center())) return std::nullopt;
        return g->viewport()->mapToGlobal(r.center());
    });
    if (!ClicEnPunto(punto)) return;
    for (int i = 0; i < a.n && !parar_; ++i) Tecla(a.si ? tecla::Down : tecla::Up);
}

// Opens the lookup of a field with F5, closes it in one of four ways and notes an edit if the
// field's text changed.
void Sesion::Consulta(const Accion& a) {
    QPointer<QWidget> campo = EnVentana([&]() -> QPointer<QWidget> {
        std::vector<QWidget*> conConsulta;
        // Candidates are enabled fields with a non-blank Tag. The code field is left out.
        for (QWidget* c : W().txtFields)
            if (c && !Trim(c->property("Tag").toString().toStdString()).empty() && c->isEnabled() &&
                c != W().txtFields[0])
                conConsulta.push_back(c);
        if (conConsulta.empty()) return nullptr;
        return conConsulta[static_cast<size_t>(a.n) % conConsulta.size()];
    });
    // The order matters: the field's page has to be on show before the field can be clicked. A
    // failure at any point counts as an omission.
    if (!campo || !MuestraPagina(campo) || !Clic(campo)) {
        ++r_.omitidas;
        return;
    }
    const std::string antes = EnVentana([&] { return campo ? items::TextoControl(campo) : std::string(); });
    TeclaSola(tecla::F(5));
    QPointer<QDialog> d = Dialogo("Lib_FrmCons3");
    if (!d) d = Dialogo("Lib_FrmCons3Tree");
    // F5 opened neither form of the lookup dialog, so there is no choice to make and no edit to
    // note.
    if (!d) {
        Atiende();
        return;
    }
    if (a.m == 0) {
        TeclaSola(tecla::Escape);
    } else if (a.m == 1) {
        TeclaSola(tecla::Return);
    } else {
        // A click on the dialog's own button: Aceptar or Cancelar.
        const std::optional<QRect> boton = EnVentana([&]() -> std::optional<QRect> {
            // The dialog may have closed meanwhile. With no position for the button, Escape closes
            // the lookup instead, so it is not left open for the next step.
            if (!d) return std::nullopt;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && b->text().remove('&') == (a.si ? "Aceptar" : "Cancelar"))
                    return testsupport::EnPantalla(*b);
            return std::nullopt;
        });
        if (boton) {
            x_->ClicEn(*boton);
            Espera();
        } else {
            TeclaSola(tecla::Escape);
        }
    }
    Atiende();
    // A value chosen in the lookup is an edit of that field's column.
    const auto [despues, columna] = EnVentana([&]() -> std::pair<std::string, std::string> {
        if (!campo) return {};
        return {items::TextoControl(campo), W().ColumnaDe(campo)};
    });
    // Trimmed texts are compared, so "12 " turning into "12" is no edit.
    if (Trim(despues) != Trim(antes) && !codigo_.empty()) {
        Anota(EdicionDeColumna("lookup " + columna, columna, Trim(antes), Trim(despues)));
    }
}

// Tells whether a button's command is known to write a column. A pair missing from the table gives
// false, so Hace does not note the change and Verifica can report it if a save stores it: "cmdDV"
// is accepted for CODIGOBARRA but not for IDARTICULO.
bool EscribeElBoton(const std::string& boton, const std::string& columna) {
    struct Escribe {
        const char* boton;
        const char* columna;
    };
    static const Escribe kBotones[] = {
        {"cmdDV", "CODIGOBARRA"},                     // the check digit added to the bar code
        {"cmdlibre", "IDARTICULO"},                   // the first free code
        {"cmdBuscaHuecos", "IDARTICULO"},             // the first free code above 10000
        {"ToolbarCodigo_Boton1", "IDARTICULO"},       // the free codes of the code's toolbar
    };
    for (const Escribe& e : kBotones)
        if (IEquals(boton, e.boton) && IEquals(columna, e.columna)) return true;
    return false;
}

}  // namespace itemstest::paseo
