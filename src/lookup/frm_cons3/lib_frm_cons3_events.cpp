// Lib_FrmCons3: the search boxes (incremental find and F5 search), the list's
// keys, sorting by a column header and the date re-ordering.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3/list_logic.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace lookup {

using namespace platform::text;
namespace ui = platform::ui;

namespace {

// Key code of F5: CmbSearch_KeyDown starts a new search on it, and eventFilter keeps that key from
// reaching the box.
constexpr int kF5 = 116;

// A null box reads as empty text, so callers need no check of their own.
std::string Texto(const QComboBox* c) { return c ? c->currentText().toStdString() : std::string(); }

}  // namespace

// Columns count from 1 here and from 0 in Qt, hence the minus one. Busqueda and NombreDeColumna
// take the column counted from 0, so check which base a caller holds before passing it on.
std::string Lib_FrmCons3::TextoColumna(QTreeWidgetItem& fila, int columna) const {
    return fila.text(columna - 1).toStdString();
}

// Finds the first row whose cell starts with the text, ignoring case and outer blanks: "tor" finds
// "Tornillo". The result counts from 1 and 0 means no match, while Clave counts from 0 and a
// negative one falls back to the first column. An empty text matches the first row, as zero
// characters compare equal.
long Lib_FrmCons3::Busqueda(int Clave, const std::string& QueValor) {
    const std::string buscado = Trim(QueValor);
    const QString q = QString::fromStdString(buscado);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = ListView1->topLevelItem(i);
        // The cell is trimmed before it is cut to the length of the sought text; otherwise leading
        // blanks in a cell would spoil the comparison.
        const QString texto = fila->text(Clave <= 0 ? 0 : Clave).trimmed().left(q.size());
        if (texto.compare(q, Qt::CaseInsensitive) == 0) return i + 1;
    }
    return 0;
}

// Takes the name Encolumnar stored under UserRole, because the visible caption may have been
// reworded. The caption is the fallback when nothing is stored.
std::string Lib_FrmCons3::NombreDeColumna(int i) const {
    const QVariant nombre = ListView1->headerItem()->data(i, Qt::UserRole);
    return (nombre.isValid() ? nombre.toString() : ListView1->headerItem()->text(i)).toStdString();
}

// Accepts either the stored name or the visible caption, so "razon_social" and "Razon Social" lead
// to the same column. The result counts from 1; 0 means not found, and callers test for it before
// subtracting one.
int Lib_FrmCons3::IndiceColumna(const std::string& Columna) const {
    const std::string nombre = Trim(Columna);
    for (int i = 0; i < ListView1->columnCount(); ++i)
        if (IEquals(Trim(NombreDeColumna(i)), nombre) || IEquals(Trim(ListView1->headerItem()->text(i).toStdString()), nombre))
            return i + 1;
    return 0;
}

// Qt's automatic sorting is off for this list, so the rows change order here, on request. It does
// nothing until a header was clicked or OrdenarPorLwv is set, nor while there are no columns.
void Lib_FrmCons3::AplicaOrden() {
    if ((ordenada_ || OrdenarPorLwv) && ListView1->columnCount() > 0)
        ListView1->sortItems(claveOrden_, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Lib_FrmCons3::CmbSearch_GotFocus(int Index) {
    // Remembered after the focus leaves, so that ListView1_KeyDown knows which box receives what
    // is typed in the list.
    IndiceBusqueda = Index;
    if (auto* c = CmbSearch.at(static_cast<size_t>(Index))) c->setStyleSheet(QStringLiteral("QComboBox { background: rgb(0, 255, 255); }"));
}

void Lib_FrmCons3::CmbSearch_LostFocus(int Index) {
    if (auto* c = CmbSearch.at(static_cast<size_t>(Index))) c->setStyleSheet(QStringLiteral("QComboBox { background: white; }"));
}

// Runs on every change of the box's text, including those made by code: the initial filter in
// Form_Load and the characters passed on by ListView1_KeyDown. Without a match the current row
// stays as it was.
void Lib_FrmCons3::CmbSearch_Change(int Index) {
    vb::ResumeNext([&] {
        // The box's index doubles as the column to search. The row comes back counted from 1, so
        // one is taken off before asking the list for the item.
        const long fila = Busqueda(Index, Texto(CmbSearch.at(static_cast<size_t>(Index))));
        if (fila > 0) {
            QTreeWidgetItem* item = ListView1->topLevelItem(static_cast<int>(fila - 1));
            ListView1->setCurrentItem(item);
            item->setSelected(true);
            ListView1->scrollToItem(item);
        }
    });
}

void Lib_FrmCons3::CmbSearch_KeyDown(int Index, int KeyCode, int /*Shift*/) {
    QComboBox* caja = CmbSearch.at(static_cast<size_t>(Index));
    if (KeyCode == kF5) {
        // The search is built on a copy. The window's own statement fields change after
        // ArmaBusquedaF5 has finished, so a failed build leaves the current query whole.
        EstadoBusqueda e{sql, SentenciaBase, ClausulaFinal, ordenFecha_};
        std::string texto = Texto(caja);
        bool armada = false;
        vb::ResumeNext([&] {
            ArmaBusquedaF5(e, caja->property("DataField").toString().toStdString(), texto, CfgUsaConsultaLIKE);
            armada = true;
        });
        // The flag is set after the build call, so it stays false if that call throws.
        if (!armada) return;
        if (!CfgUsaConsultaLIKE) {
            // Signals are blocked so that this text does not set off the incremental find of
            // CmbSearch_Change.
            const QSignalBlocker b(caja);
            caja->setEditText(QString::fromStdString(texto));
        }
        sql = e.sql;
        SentenciaBase = e.SentenciaBase;
        ClausulaFinal = e.ClausulaFinal;
        ordenFecha_ = e.OrdenAparte;
        vb::ResumeNext([&] { caja->setEditText(QString()); });
        // Runs the new statement and refills the list. The four fields above must be in place by
        // then, since Form_Load reads sql and overwrites SentenciaBase with it.
        Form_Load();
        return;
    }
    // The navigation keys hand the focus to the list, where the next press moves through the rows.
    if (KeyCode == ui::vbKey::Down || KeyCode == ui::vbKey::Up || KeyCode == ui::vbKey::PageDown ||
        KeyCode == ui::vbKey::PageUp)
        ListView1->setFocus();
}

// A column number of 0, which is how IndiceColumna says "not found", gives 0 instead of reading a
// cell.
double Lib_FrmCons3::Cantidad(QTreeWidgetItem& fila, int columnaCantidad) const {
    return columnaCantidad > 0 ? LeeCantidad(TextoColumna(fila, columnaCantidad)) : 0;
}

// Tries the keys in order: check mark, accept, quantities, then typing. Each branch returns, so a
// key handled early does not also land in the search box. Space is a check mark when CheckBoxes is
// on and a typed blank otherwise.
void Lib_FrmCons3::ListView1_KeyDown(int KeyCode, int Shift) {
    std::vector<vb::Step> pasos{[&] {
        QTreeWidgetItem* fila = ListView1->currentItem();
        const int cantidad = IndiceColumna("**Cantidad**");
        if (KeyCode == ui::vbKey::Space && CheckBoxes) {
            if (fila) fila->setCheckState(0, fila->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return;
        }
        if (KeyCode == ui::vbKey::Return) {
            CmdAceptar_Click();
            return;
        }
        if (KeyCode == ui::vbKey::Insert && UsaCantidades) {
            if (!fila || cantidad == 0) return;
            // Shift+Insert asks for the amount, Insert alone adds one (2 becomes 3), and other
            // modifier combinations leave the row untouched.
            if (Shift == 1) {
                const std::string respuesta = ui::InputBox("Ingrese la Cantidad del Articulo...", "Carga de Datos",
                                                           FormatoCantidad(Cantidad(*fila, cantidad), 2));
                const double v = LeeCantidad(respuesta);
                fila->setText(cantidad - 1, QString::fromStdString(v == 0 ? std::string("0.00") : FormatoCantidad(v, 2)));
            } else if (Shift == 0) {
                fila->setText(cantidad - 1, QString::fromStdString(FormatoCantidad(Cantidad(*fila, cantidad) + 1, 1)));
            } else {
                return;
            }
            fila->setCheckState(0, Qt::Checked);
            return;
        }
        if (KeyCode == ui::vbKey::Delete && Shift == 0 && UsaCantidades) {
            if (!fila || cantidad == 0) return;
            // Takes one off: 2.5 becomes 1.5 and the check mark stays as it was, while 1 becomes
            // 0, which unchecks the row and writes 0.00. The quantity never goes below zero by
            // this key.
            const double v = Cantidad(*fila, cantidad) - 1;
            if (v <= 0) {
                fila->setCheckState(0, Qt::Unchecked);
                fila->setText(cantidad - 1, QStringLiteral("0.00"));
            } else {
                fila->setText(cantidad - 1, QString::fromStdString(FormatoCantidad(v, 1)));
            }
            return;
        }
        // Typing in the list goes to the search box last used.
        const size_t indice = static_cast<size_t>(IndiceBusqueda);
        // A negative index turns into a huge unsigned number and fails the size test, so it yields
        // no box, just like an index past the end.
        QComboBox* caja = indice < CmbSearch.size() ? CmbSearch[indice] : nullptr;
        if (!caja) return;
        std::string caracter;
        // In this range the key codes of digits and letters equal their ASCII codes, with letters
        // in upper case; the search ignores case, so that does no harm. Starting at 47 leaves out
        // Insert (45) and Delete (46), which get here when quantities are off.
        if (KeyCode >= 47 && KeyCode <= 93) caracter = std::string(1, static_cast<char>(KeyCode));
        else if (KeyCode >= ui::vbKey::Numpad0 && KeyCode <= ui::vbKey::Numpad0 + 9)
            caracter = std::string(1, static_cast<char>('0' + KeyCode - ui::vbKey::Numpad0));
        else if (KeyCode == ui::vbKey::Multiply) caracter = "*";
        else if (KeyCode == ui::vbKey::Add) caracter = "+";
        else if (KeyCode == ui::vbKey::Subtract) caracter = "-";
        else if (KeyCode == ui::vbKey::Decimal) caracter = ".";
        else if (KeyCode == ui::vbKey::Divide) caracter = "/";
        else if (KeyCode == ui::vbKey::Space && !CheckBoxes) caracter = " ";
        if (KeyCode == ui::vbKey::Back) {
            QString t = caja->currentText();
            t.chop(1);
            caja->setEditText(t);
            caja->setFocus();
            return;
        }
        if (caracter.empty()) return;
        // Changing the text fires CmbSearch_Change, so the find runs at once; the focus then moves
        // to the box, which takes the following keys directly.
        caja->setEditText(caja->currentText() + QString::fromStdString(caracter));
        caja->setFocus();
    }};
    vb::RunSteps(pasos, [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, "ListView1_KeyDown"); });
}

// The direction flips on each click, whichever column is clicked, so moving to another column also
// reverses it. The column arrives counted from 1, while claveOrden_ holds it counted from 0.
void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
    vb::ResumeNext([&] {
        ordenada_ = true;
        claveOrden_ = columna - 1;
        descendente_ = !descendente_;
        AplicaOrden();
    });
    vb::ResumeNext([&] {
        const std::string titulo = NombreDeColumna(columna - 1);
        // Cell texts of dates do not sort by time: as text, "02/01/2024" comes before
        // "15/12/2023". Columns named like a date are therefore ordered again through the query,
        // after the local sort.
        if (IContains(titulo, "fecha") || IContains(titulo, "VENCIMIENTO")) OrdenarPorFecha(titulo);
    });
}

void Lib_FrmCons3::ListView1_DblClick() { CmdAceptar_Click(); }

// Reloads the list with the ordering text appended to sql for the length of one Form_Load. If
// OrdenPorFecha gives nothing, the list is simply reloaded with the statement as it stands.
void Lib_FrmCons3::OrdenarPorFecha(const std::string& Cual) {
    const std::string anterior = sql;
    const std::string baseAnterior = SentenciaBase;
    const auto orden = OrdenPorFecha(sql, Cual);
    if (orden) {
        // The local sort is switched off first, or Form_Load would sort the rows again by cell
        // text and undo the order of the query.
        ordenada_ = false;
        claveOrden_ = 0;
        OrdenarPorLwv = false;
        sql += *orden;
    }
    Form_Load();
    // Putting the statement back keeps orderings from piling up when the header is clicked again.
    sql = anterior;
    if (orden) {
        // The ordering stays apart, so that a later F5 puts its condition before it.
        SentenciaBase = baseAnterior;
        ordenFecha_ = *orden;
    }
}

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = ui::KeyCodeOf(*tecla);
        // The window's own keys go first; when Form_KeyDown takes one, neither the list nor the
        // boxes see it.
        if (Form_KeyDown(codigo, ui::ShiftOf(*tecla))) return true;
        if (objeto == ListView1) {
            const bool propia = codigo == ui::vbKey::Up || codigo == ui::vbKey::Down || codigo == ui::vbKey::PageUp ||
                                codigo == ui::vbKey::PageDown || codigo == ui::vbKey::Home || codigo == ui::vbKey::End;
            // Movement keys are left to Qt, which moves the current row. Other keys on the list
            // end in ListView1_KeyDown and are swallowed, which also keeps out Qt's own search by
            // typing.
            if (propia) return false;
            ListView1_KeyDown(codigo, ui::ShiftOf(*tecla));
            return true;
        }
        for (size_t i = 0; i < CmbSearch.size(); ++i) {
            // An editable combo holds an inner line edit, and events may come from either, so both
            // count as the same box.
            if (CmbSearch[i] && (objeto == CmbSearch[i] || objeto == CmbSearch[i]->lineEdit())) {
                CmbSearch_KeyDown(static_cast<int>(i), codigo, ui::ShiftOf(*tecla));
                // F5 stops here; other keys go on to the box, so the text can still be edited.
                return codigo == kF5;
            }
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        for (size_t i = 0; i < CmbSearch.size(); ++i) {
            if (CmbSearch[i] && (objeto == CmbSearch[i] || objeto == CmbSearch[i]->lineEdit())) {
                if (evento->type() == QEvent::FocusIn) CmbSearch_GotFocus(static_cast<int>(i));
                else CmbSearch_LostFocus(static_cast<int>(i));
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Catches keys that the child controls did not consume, and offers them to Form_KeyDown before
// Qt's dialog handling.
void Lib_FrmCons3::keyPressEvent(QKeyEvent* evento) {
    if (Form_KeyDown(ui::KeyCodeOf(*evento), ui::ShiftOf(*evento))) return;
    QDialog::keyPressEvent(evento);
}

// Qt calls this for Escape and for the title bar's close button, so both take the same path as the
// Cancelar button.
void Lib_FrmCons3::reject() { CmdCancelar_Click(); }

}  // namespace lookup
