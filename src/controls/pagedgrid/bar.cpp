// BvDbGrid's filter and command bars: rows per page, the search box and its
// search, the toolbar buttons and menus, the sort images and the cancel button.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "controls/pagedgrid/bar_rules.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace controls::pagedgrid {

using platform::text::IContains;
using platform::text::IEquals;
using platform::text::Trim;
namespace ui = platform::ui;

namespace {

// Back colour given to the cells that match in a search of the current page.
constexpr long kColorHallazgo = ui::ColorRGB(192, 232, 232);

// A negative colour leaves that part of the palette as it is, so a caller can change the text and
// keep the background, or the reverse.
void ColorTexto(QLineEdit* t, long fondo, long letra) {
    QPalette p = t->palette();
    if (fondo >= 0) p.setColor(QPalette::Base, ui::ColorDeVB(fondo));
    if (letra >= 0) p.setColor(QPalette::Text, ui::ColorDeVB(letra));
    t->setPalette(p);
}

}  // namespace

// Runs after CrearControles, because it uses the widgets and both menus at once. The loop relies
// on each menu having two entries, and hands on their numbers from 1, which are the values that
// find_ and order_ take.
void BvDbGrid::ConectarBarras() {
    connect(CboRegistros, &QComboBox::activated, this, [this] { CboRegistros_Click(); });
    CboRegistros->installEventFilter(this);
    // In an editable combo the typing goes to the inner line edit, so that needs the filter as
    // well as the combo itself.
    if (CboRegistros->lineEdit()) CboRegistros->lineEdit()->installEventFilter(this);
    txtBuscar->installEventFilter(this);
    connect(txtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The prompt is real text in the box and not a Qt placeholder, so it has to be recognised
        // by comparison and coloured like an empty box.
        const bool vacio = t.isEmpty() || t.toStdString() == kTextoBuscar;
        ColorTexto(txtBuscar, -1, vacio ? 2 : 0);
    });
    connect(BtnBuscar, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick("BUSCAR"); });
    connect(BtnActualizar, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick("ACTUALIZAR"); });
    connect(BtnAjustaCol, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick("AJUSTACOL"); });
    connect(BtnExcel, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick("Excel"); });
    for (int i = 0; i < 2; ++i) {
        connect(MenuBuscar->actions()[i], &QAction::triggered, this, [this, i] { Toolbar1_ButtonMenuClick(i + 1); });
        connect(MenuOrden->actions()[i], &QAction::triggered, this, [this, i] { Toolbar2_ButtonMenuClick(i + 1); });
    }
    for (QLabel* l : {ImgOrdenAsc, ImgOrdenDesc, ImgOrdenN}) l->installEventFilter(this);
    connect(cmdColumnas, &QPushButton::clicked, this, [this] { cmdColumnas_Click(); });
}

// Returns true for an event that is finished here, such as Enter in the search box, and false for
// one that the widget must still receive, such as a focus change.
bool BvDbGrid::FiltroBarras(QObject* objeto, QEvent* evento) {
    const QEvent::Type t = evento->type();
    if (objeto == ImgOrdenAsc || objeto == ImgOrdenDesc || objeto == ImgOrdenN) {
        if (t != QEvent::MouseButtonRelease) return false;
        if (objeto == ImgOrdenAsc) ImgOrdenAsc_Click();
        else if (objeto == ImgOrdenDesc) ImgOrdenDesc_Click();
        else ImgOrdenN_Click();
        return true;
    }
    if (objeto == CboRegistros || (CboRegistros->lineEdit() && objeto == CboRegistros->lineEdit())) {
        if (t != QEvent::KeyPress) return false;
        auto& k = static_cast<QKeyEvent&>(*evento);
        int codigo = ui::KeyCodeOf(k);
        if (codigo == ui::vbKey::Return) {
            CboRegistros_KeyDown(codigo, ui::ShiftOf(k));
            return true;  // the combo does not add the text to its list
        }
        if (objeto == CboRegistros) return false;
        int ascii = ui::KeyAsciiOf(k);
        if (ascii == 0 && k.text().isEmpty()) return false;  // arrows and the like
        // CboRegistros_KeyPress sets ascii to 0 to refuse a key. A '7' stays 55 and goes on to the
        // line edit, while an 'a' becomes 0 and is swallowed.
        CboRegistros_KeyPress(ascii);
        return ascii == 0;
    }
    if (objeto == txtBuscar) {
        switch (t) {
            case QEvent::KeyPress: {
                auto& k = static_cast<QKeyEvent&>(*evento);
                if (ui::KeyCodeOf(k) != ui::vbKey::Return) return false;
                BuscarEnGrilla();
                // The search can lose the focus, for example to its input box. Giving it back
                // raises FocusIn, which removes the prompt that the search has just restored.
                if (!txtBuscar->hasFocus()) txtBuscar->setFocus();
                return true;
            }
            case QEvent::FocusIn:
                // clear() fires textChanged, whose handler picks the colour of an empty box. The
                // ColorTexto call has to come afterwards for the normal text colour to hold.
                if (txtBuscar->text().toStdString() == kTextoBuscar) txtBuscar->clear();
                ColorTexto(txtBuscar, ui::ColorRGB(255, 252, 229), 0);
                return false;
            case QEvent::FocusOut:
                ColorTexto(txtBuscar, ui::vbWhite, -1);
                return false;
            default: return false;
        }
    }
    return false;
}

// ---- Rows per page ----

void BvDbGrid::CboRegistros_Click() {
    // A choice from the list is taken as it stands, without the limits that apply to Enter. Text
    // that is not numeric keeps the old page size, but the pages are loaded again all the same.
    const ado::Value v(Trim(CboRegistros->currentText().toStdString()));
    if (v.IsNumeric()) vb::ResumeNext([&] { pageSize_ = static_cast<long>(v.ToInt()); });
    cancelarCarga_ = false;
    CargarPaginas();
}

void BvDbGrid::CboRegistros_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode != ui::vbKey::Return) return;
    const TamanoTecleado t = TamanoPaginaTecleado(CboRegistros->currentText().toStdString());
    // The warning does not stop the load: a typed 5000 shows the message and then loads pages of
    // 2000 rows.
    if (!t.aviso.empty()) ui::MsgBox(t.aviso, ui::vbInformation, kAvisoUsuario);
    pageSize_ = t.pageSize;
    cancelarCarga_ = false;
    CargarPaginas();
    MSFlexGrid1->setFocus();
}

void BvDbGrid::CboRegistros_KeyPress(int& KeyAscii) {
    // The zero travels back through the reference and tells FiltroBarras to swallow the key.
    if (!TeclaDeTamano(KeyAscii)) KeyAscii = 0;
}

// ---- The search ----

void BvDbGrid::BuscarEnGrilla() {
    // Works in two ways. With find_ at 1 it only paints matching cells already in the grid; with
    // another value it adds a condition to filtroGrilla_ and loads the pages again.
    auto& g = *MSFlexGrid1;
    std::string texto = Trim(txtBuscar->text().toStdString());
    const std::string campo = CboFiltroCampo->currentText().toStdString();
    // The prompt counts as no text, so the user is asked. If the answer is empty too, the page
    // search matches nothing and the other one reloads without adding a condition.
    if (texto.empty() || texto == kTextoBuscar)
        texto = ui::InputBox("Campo seleccionado: " + campo + "\r\n" +
                             "Ingrese el texto que desea buscar para el campo seleccionado: ");
    // Entry 0 stands for all columns, and a combo with no selection (-1) is treated the same way.
    const bool todos = CboFiltroCampo->currentIndex() <= 0;

    if (find_ == 1) {
        // Matching cells of the page on screen are painted.
        auto coincide = [&](int f, int c) {
            return !texto.empty() && IContains(g.TextMatrix(f, c), texto);
        };
        // The colour goes to the grid's current cell, so column and row must be set first. The
        // last match stays the current cell.
        auto marca = [&](int f, int c) {
            g.SetCol(c);
            g.SetRow(f);
            g.SetCellBackColor(kColorHallazgo);
        };
        // The returns inside leave only this lambda, so the prompt is still put back at the end of
        // the method.
        vb::ResumeNext([&] {
            if (todos) {
                for (int f = 1; f < g.Rows(); ++f)
                    for (int c = 1; c < g.Cols(); ++c)
                        if (coincide(f, c)) marca(f, c);
                return;
            }
            // Column 0 is never searched, which leaves 0 free to mean that no title matched.
            int columna = 0;
            for (int c = 1; c < g.Cols() && columna == 0; ++c)
                if (IEquals(g.TextMatrix(0, c), campo)) columna = c;
            if (columna == 0) return;
            for (int f = 1; f < g.Rows(); ++f)
                if (coincide(f, columna)) marca(f, columna);
        });
    } else {
        if (!Trim(texto).empty()) {
            std::string condicion;
            if (todos) {
                std::vector<ColumnaBusqueda> columnas;
                // Grid column 0 holds no result column, so grid column c is result column c - 1,
                // the numbering that EsColumnaFecha expects.
                for (int c = 1; c < g.Cols(); ++c)
                    columnas.push_back({EquiCampo(database::DB_Dll::NombreEntreCorchetes(g.TextMatrix(0, c)), false),
                                        EsColumnaFecha(columnasFecha_, c - 1)});
                condicion = CondicionTodas(columnas, texto);
            } else {
                // k is at least 1 here, since lower values were taken as all columns; entry k
                // therefore stands for result column k - 1.
                const int k = CboFiltroCampo->currentIndex();
                const ColumnaBusqueda c{EquiCampo(database::DB_Dll::NombreEntreCorchetes(campo), false),
                                        EsColumnaFecha(columnasFecha_, k - 1)};
                const auto cond = CondicionColumna(c, texto);
                if (!cond) {
                    ui::MsgBox(kAvisoFecha, ui::vbInformation, kAvisoUsuario);
                    // Leaving here keeps the typed text in the box for correction, and neither the
                    // filter nor the pages change.
                    return;
                }
                condicion = *cond;
            }
            // Searches add up, each one narrowing the last. filtrosLeidos_ grows in step with
            // filtroGrilla_ and holds the readable wording for the status bar.
            filtroGrilla_ = AgregaFiltro(filtroGrilla_, condicion);
            filtrosLeidos_.push_back((todos ? std::string("todas las columnas") : campo) + " contiene \"" + texto + "\"");
        }
        totalRegistros_ = 0;
        cancelarCarga_ = false;
        CargarPaginas();
        // Comes after the load, because the load may have emptied filtroGrilla_ and the label must
        // show what is left.
        MuestraFiltro();
    }
    txtBuscar->setText(QString::fromUtf8(kTextoBuscar));
    ColorTexto(txtBuscar, -1, 2);
}

void BvDbGrid::MuestraFiltro() {
    // The engine drops a search that matched nothing.
    if (Trim(filtroGrilla_).empty()) filtrosLeidos_.clear();
    std::string t;
    // Two searches read " Filtro: A contiene "x" y B contiene "z"", and with none the label is
    // blank.
    for (const std::string& f : filtrosLeidos_) t += (t.empty() ? " Filtro: " : " y ") + f;
    LblFiltro->setText(QString::fromStdString(t));
    LblFiltro->setToolTip(QString::fromStdString(t));
}

// ---- Toolbars ----

void BvDbGrid::Toolbar1_ButtonClick(const std::string& Clave) {
    if (IEquals(Clave, "BUSCAR")) {
        BuscarEnGrilla();
    } else if (IEquals(Clave, "ACTUALIZAR")) {
        // Refreshing also gives up the searches. filtrosLeidos_ is emptied by MuestraFiltro, which
        // sees the blank filter.
        filtroGrilla_.clear();
        totalRegistros_ = 0;
        cancelarCarga_ = false;
        CargarPaginas();
        MuestraFiltro();
    } else if (IEquals(Clave, "AJUSTACOL")) {
        AjustarColumnas();
        emit ColumnasAjustadas();
    } else if (IEquals(Clave, "Excel")) {
        ExportarAExcel();
    }
}

// Marks the chosen entry with "» " and clears the mark of the other one; an
// entry already marked changes nothing.
void BvDbGrid::MarcaEntrada(QMenu* menu, int entrada) {
    const auto acciones = menu->actions();
    if (entrada < 1 || entrada > acciones.size()) return;
    QAction* elegida = acciones[entrada - 1];
    // Stopping here also spares the host a notification for a choice that was already in force.
    if (elegida->text().contains(QString::fromUtf8("»"))) return;
    elegida->setText(QString::fromUtf8("» ") + elegida->text().trimmed());
    // Picks the other entry of a two-entry menu: index 1 when the first was chosen, otherwise
    // index 0.
    QAction* otra = acciones[entrada == 1 ? 1 : 0];
    QString t = otra->text();
    // Two blanks take the place of the mark and its space, so the captions stay aligned.
    t.replace(QString::fromUtf8("» "), QStringLiteral("  "));
    otra->setText(t);
    if (menu == MenuBuscar) {
        find_ = entrada;
        Notifica("Find");
    } else {
        order_ = entrada;
        Notifica("Order");
    }
}

void BvDbGrid::Toolbar1_ButtonMenuClick(int Entrada) { MarcaEntrada(MenuBuscar, Entrada); }
void BvDbGrid::Toolbar2_ButtonMenuClick(int Entrada) { MarcaEntrada(MenuOrden, Entrada); }

// ---- Sorting ----

void BvDbGrid::ImgOrdenAsc_Click() {
    // The direction is 1 for ascending, 2 for descending and 0 for natural order. Both fields are
    // set before CargarGrid so that the load finds them; the filter and the row count are not
    // touched here.
    ordenSent_ = 1;
    ordenPedido_ = true;
    CargarGrid();
}

void BvDbGrid::ImgOrdenDesc_Click() {
    ordenSent_ = 2;
    ordenPedido_ = true;
    CargarGrid();
}

void BvDbGrid::ImgOrdenN_Click() {
    ordenSent_ = 0;
    // Natural order is a request like the other two, so the flag is set here as well.
    ordenPedido_ = true;
    CargarGrid();
}

}  // namespace controls::pagedgrid
