// BvDbGrid's inner grid and edit box: their events handed on to the host, the
// current-cell highlight, paging with the keyboard and narrow columns skipped
// by the arrow keys.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>

#include "controls/pagedgrid/bv_db_grid.h"
#include "platform/ui/keys.h"
#include "platform/vb/resume.h"

namespace controls::pagedgrid {

namespace ui = platform::ui;

namespace {

constexpr long kCeldaMarcada = 0xFFFF00;  // cyan
constexpr long kAnchoAngosto = 20;        // twips: a column this narrow is skipped

void Resalta(QLineEdit* t, bool on) {
    QPalette p = t->palette();
    p.setColor(QPalette::Base, ui::ColorDeVB(on ? kCeldaMarcada : ui::vbWhite));
    t->setPalette(p);
    QFont f = t->font();
    f.setBold(on);
    t->setFont(f);
}

}  // namespace

void BvDbGrid::ConectarEventosGrilla() {
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
    connect(MSFlexGrid1, &QAbstractItemView::clicked, this, [this] {
        if (pPintaFilaSel) vb::ResumeNext([&] { PintaCelda(MSFlexGrid1->Row(), MSFlexGrid1->Col(), true); });
        emit MsFlexGridClick();
    });
    connect(MSFlexGrid1, &platform::ui::FlexGrid::CeldaActualCambiada, this, [this] { CeldaCambiada(); });

    txtEdit1->installEventFilter(this);
    txtEdit1->setMouseTracking(true);
    connect(txtEdit1, &QLineEdit::textChanged, this, [this] { emit txtEditChange(); });
}

bool BvDbGrid::eventFilter(QObject* objeto, QEvent* evento) {
    if (FiltroBarras(objeto, evento)) return true;
    if (FiltroGrillaEventos(objeto, evento)) return true;
    return QWidget::eventFilter(objeto, evento);
}

// Paints one cell as the current one (cyan, bold) or back to white and normal
// text; the grid's current cell stays where it was.
void BvDbGrid::PintaCelda(int fila, int columna, bool marcada) {
    auto& g = *MSFlexGrid1;
    const int r = g.Row(), c = g.Col();
    g.SetRow(fila);
    g.SetCol(columna);
    g.SetCellBackColor(marcada ? kCeldaMarcada : ui::vbWhite);
    g.SetCellFontBold(marcada);
    g.SetRow(r);
    g.SetCol(c);
}

void BvDbGrid::EntraCelda() {
    if (pPintaFilaSel) vb::ResumeNext([&] { PintaCelda(MSFlexGrid1->Row(), MSFlexGrid1->Col(), true); });
    filaAnterior_ = MSFlexGrid1->Row();
    columnaAnterior_ = MSFlexGrid1->Col();
    emit MsFlexGridEnterCell();
}

// The user moved the current cell: leave the old one, enter the new one.
void BvDbGrid::CeldaCambiada() {
    if (moviendoCelda_) return;
    if (pPintaFilaSel && filaAnterior_ >= 0)
        vb::ResumeNext([&] { PintaCelda(filaAnterior_, columnaAnterior_, false); });
    emit MSFlexGridLeaveCell();
    EntraCelda();
    emit MSFlexGridRowColChange();
}

bool BvDbGrid::TeclasDeGrilla(int KeyCode) {
    auto& g = *MSFlexGrid1;
    const long pagina = paginaActual_;
    // On the edge row the first press only counts; the second turns the page.
    auto alBorde = [](bool enBorde, auto& cuenta, auto& contraria, auto pasa) {
        contraria = 0;
        if (!enBorde) return;
        if (cuenta == 1) {
            pasa();
            cuenta = 0;
        } else {
            ++cuenta;
        }
    };
    switch (KeyCode) {
        case ui::vbKey::PageDown: cmdSiguiente_Click(); break;
        case ui::vbKey::PageUp: cmdAnterior_Click(); break;
        case ui::vbKey::Down:
            alBorde(g.Row() == g.Rows() - 1, contAbajo_, contArriba_, [this] { cmdSiguiente_Click(); });
            break;
        case ui::vbKey::Up:
            alBorde(g.Row() == 1, contArriba_, contAbajo_, [this] { cmdAnterior_Click(); });
            break;
        default: break;
    }
    if (paginaActual_ != pagina) return true;
    // Row 0 is the fixed header row: Up on the first data row goes nowhere.
    if (KeyCode == ui::vbKey::Up && g.Row() <= 1) return true;

    if (KeyCode == ui::vbKey::Right || KeyCode == ui::vbKey::Left) {
        // The arrow goes to the next column wider than 20 twips, past the
        // narrow ones; with none that way the current cell stays.
        const int paso = KeyCode == ui::vbKey::Right ? 1 : -1;
        const int fin = KeyCode == ui::vbKey::Right ? g.Cols() : 0;
        int elegida = g.Col();
        for (int c = g.Col() + paso; c != fin; c += paso)
            if (g.ColWidth(c) > kAnchoAngosto) {
                elegida = c;
                break;
            }
        if (elegida != g.Col()) {
            g.SetCol(elegida);
            moviendoCelda_ = true;
            g.setCurrentIndex(g.model()->index(g.Row(), elegida));
            moviendoCelda_ = false;
            CeldaCambiada();
        }
        return true;
    }
    return false;
}

bool BvDbGrid::FiltroGrillaEventos(QObject* objeto, QEvent* evento) {
    const QEvent::Type t = evento->type();
    if (objeto == MSFlexGrid1) {
        switch (t) {
            case QEvent::KeyPress: {
                auto& k = static_cast<QKeyEvent&>(*evento);
                int codigo = ui::KeyCodeOf(k);
                int shift = ui::ShiftOf(k.modifiers());
                emit MSFlexGridKeyDown(codigo, shift);
                // A host that clears the key code keeps the grid where it is.
                if (codigo == 0) return true;
                if (TeclasDeGrilla(codigo)) return true;
                int ascii = ui::KeyAsciiOf(k);
                if (ascii != 0) emit MSFlexGridKeyPress(ascii);
                return false;
            }
            case QEvent::KeyRelease: {
                auto& k = static_cast<QKeyEvent&>(*evento);
                int codigo = ui::KeyCodeOf(k);
                int shift = ui::ShiftOf(k.modifiers());
                emit MSFlexGridKeyUp(codigo, shift);
                return false;
            }
            case QEvent::FocusIn: emit MsFlexGridGotFocus(); return false;
            case QEvent::FocusOut: emit MsFlexGridLostFocus(); return false;
            default: return false;
        }
    }
    if (objeto == MSFlexGrid1->viewport() && t == QEvent::MouseButtonPress) {
        const auto& e = static_cast<QMouseEvent&>(*evento);
        auto m = ui::MouseArgsOf(e, e.buttons());  // the handlers take the values by reference
        emit MSFlexGridMouseDown(m.button, m.shift, m.x, m.y);
        return false;
    }
    if (objeto == txtEdit1) {
        switch (t) {
            case QEvent::MouseButtonRelease: emit txtEditClick(); return false;
            case QEvent::MouseButtonDblClick: emit txtEditDblClick(); return false;
            case QEvent::FocusIn:
                vb::ResumeNext([&] { PintaCelda(MSFlexGrid1->Row(), MSFlexGrid1->Col(), false); });
                Resalta(txtEdit1, true);
                emit txtEditGotFocus();
                return false;
            case QEvent::FocusOut:
                Resalta(txtEdit1, false);
                emit txtEditLostFocus();
                return false;
            case QEvent::KeyPress: {
                auto& k = static_cast<QKeyEvent&>(*evento);
                int codigo = ui::KeyCodeOf(k);
                int shift = ui::ShiftOf(k.modifiers());
                emit txtEditKeyDown(codigo, shift);
                int ascii = ui::KeyAsciiOf(k);
                if (ascii == 0) return false;
                emit txtEditKeyPress(ascii);
                return ascii == 0;  // a host that clears the character keeps it out of the box
            }
            case QEvent::MouseMove: {
                const auto& e = static_cast<QMouseEvent&>(*evento);
                auto m = ui::MouseArgsOf(e, e.buttons());  // the handlers take the values by reference
                emit txtEditMouseDown(m.button, m.shift, m.x, m.y);
                return false;
            }
            default: return false;
        }
    }
    return false;
}

}  // namespace controls::pagedgrid
