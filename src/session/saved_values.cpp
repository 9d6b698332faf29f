// Saved control values: saving (GrabaUltimosValoresDB) and restoring
// (RecuperaUltimosValoresDB) through TA_CONFIG_FORM.
#include "session/saved_values.h"

#include "platform/ui/pending_events.h"
#include "session/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/vb/error.h"
#include "session/audit.h"
#include "session/company.h"
#include "platform/util/text.h"
#include "platform/ui/twips.h"

namespace session {

namespace {

using namespace platform::text;

// The save and the restore both pass the form key through LargoFijo with this width. The two must
// go on using the same number, or the WHERE of the restore stops matching the rows already saved.
constexpr int kAnchoFormulario = 100;
// Width given to LargoFijo for the user and for the type, name, property and datafield columns.
// VALOR is written without it.
constexpr int kAnchoClave = 50;
// Rows gathered into one INSERT. SQL Server accepts at most 1000 rows in a VALUES list, so this
// number cannot be raised freely.
constexpr long kFilasPorLote = 500;
// Smallest width and height a restored window may get, in twips: at 15 twips a pixel, about 233
// pixels.
constexpr long kMinimoTwips = 3500;

std::string Texto(const QString& s) { return s.toStdString(); }

bool Contiene(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// A control's name and, for a member of a control array, its index.
struct Nombre {
    std::string base;
    bool matriz = false;
    int indice = -1;
};

// For an array member the name is cut at its last "(": "Chk(3)" gives base "Chk" and indice 3. Any
// other control keeps its whole name, with indice -1 and matriz false.
Nombre NombreDe(const QObject& control) {
    Nombre n;
    const QString completo = control.objectName();
    n.base = Texto(completo);
    if (platform::suite::gUtilGeneral().EsMatrizDeControles(control)) {
        const qsizetype abre = completo.lastIndexOf(QLatin1Char('('));
        n.base = Texto(completo.left(abre));
        n.indice = completo.mid(abre + 1, completo.size() - abre - 2).toInt();
        n.matriz = true;
    }
    return n;
}

// A control without the DataField property gives "", which then simply becomes an empty part of
// its key.
std::string DataFieldDe(const QObject& control) { return Texto(control.property("DataField").toString()); }

long Twips(int pixeles) { return static_cast<long>(platform::ui::PixelsToTwips(pixeles)); }

bool EsGrilla(const QObject& control) { return dynamic_cast<const GrillaPaginada*>(&control) != nullptr; }

// Kinds whose inner widgets belong to the control itself.
bool EsControlCerrado(const QWidget& w) {
    // The text edits, list widgets and tree views are scroll areas in Qt, so this one cast covers
    // them all, along with their viewports and scroll bars.
    return EsGrilla(w) || qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractButton*>(&w);
}

// The controls of a window in the window's own order, whatever holds them.
void ReuneControles(const QWidget& padre, std::vector<QWidget*>& controles) {
    // Walks depth first, so a container comes before what it holds. Children that are windows of
    // their own, such as dialogs, are left out with all their contents.
    for (QObject* o : padre.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        const QString nombre = w->objectName();
        // An unnamed widget is not listed, since it would have no key, but the walk still goes
        // down into it. Names starting with "qt_" are those Qt gives to its internal widgets.
        if (!nombre.isEmpty() && !nombre.startsWith(QLatin1String("qt_"))) controles.push_back(w);
        if (!EsControlCerrado(*w)) ReuneControles(*w, controles);
    }
}

std::vector<QWidget*> ControlesDe(const QWidget& frm) {
    std::vector<QWidget*> controles;
    ReuneControles(frm, controles);
    return controles;
}

// A widget that is none of the three text kinds reads as "", and PoneTexto leaves such a widget
// untouched.
std::string TextoDe(const QWidget& w) {
    if (auto* t = qobject_cast<const QLineEdit*>(&w)) return Texto(t->text());
    if (auto* t = qobject_cast<const QTextEdit*>(&w)) return Texto(t->toPlainText());
    if (auto* t = qobject_cast<const QPlainTextEdit*>(&w)) return Texto(t->toPlainText());
    return {};
}

void PoneTexto(QWidget& w, const std::string& valor) {
    const QString q = QString::fromStdString(valor);
    if (auto* t = qobject_cast<QLineEdit*>(&w)) t->setText(q);
    else if (auto* t = qobject_cast<QTextEdit*>(&w)) t->setPlainText(q);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(&w)) t->setPlainText(q);
}

// VB's check box values: 0 clear, 1 ticked, 2 greyed.
int ValorCheck(const QCheckBox& c) {
    // The numbers cannot be cast from Qt's enum, where PartiallyChecked is 1 and Checked is 2, the
    // reverse of the saved ones.
    switch (c.checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

// The list view's header, when it is a list view with columns.
QHeaderView* Encabezado(QWidget& w) {
    // QTreeWidget derives from QTreeView, so both the item-based and the model-based lists pass
    // this cast.
    auto* arbol = qobject_cast<QTreeView*>(&w);
    return arbol ? arbol->header() : nullptr;
}

std::string TextoColumna(QWidget& w, int columna) {
    // The header text is what identifies a column in the saved rows: once a header is renamed or
    // translated, its old width and position are no longer found.
    if (auto* arbol = qobject_cast<QTreeWidget*>(&w))
        return Texto(arbol->headerItem() ? arbol->headerItem()->text(columna) : QString());
    if (auto* vista = qobject_cast<QTreeView*>(&w); vista && vista->model())
        return Texto(vista->model()->headerData(columna, Qt::Horizontal).toString());
    return {};
}

// A list view "shows check boxes" when its items can be ticked.
bool MuestraChecks(QWidget& w) {
    auto* arbol = qobject_cast<QTreeWidget*>(&w);
    if (!arbol) return false;
    // Only the top-level items are looked at, and one that can be ticked is enough. An empty list
    // therefore counts as having no check boxes, whatever it will hold later.
    for (int i = 0; i < arbol->topLevelItemCount(); ++i)
        if (arbol->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable) return true;
    return false;
}

QRect PantallaTwips(const QWidget& frm) {
    // Falls back from the window's screen to the primary one and then to 1024 x 768. Only the size
    // is used: the rectangle starts at 0,0 wherever the screen lies on the desktop.
    const QScreen* pantalla = frm.screen() ? frm.screen() : QGuiApplication::primaryScreen();
    const QRect g = pantalla ? pantalla->geometry() : QRect(0, 0, 1024, 768);
    return QRect(0, 0, static_cast<int>(Twips(g.width())), static_cast<int>(Twips(g.height())));
}

bool BordeFijo(const QWidget& frm) {
    // A BorderStyle property decides alone when the form has one, and numbers other than these
    // three, 0 included, count as resizable. Without it, a window is fixed when its minimum and
    // maximum sizes are equal.
    const QVariant estilo = frm.property("BorderStyle");
    if (estilo.isValid()) {
        const int e = estilo.toInt();
        return e == 1 || e == 3 || e == 4;
    }
    return frm.minimumSize() == frm.maximumSize();
}

// Parameters holding an "@" give rows with an empty user, which all users then share. Save and
// restore both ask here, so they agree on whose rows they handle.
std::string Usuario(const std::string& OtrosParametros) {
    return Contiene(OtrosParametros, "@") ? std::string() : database::gUsuarioSistema();
}

// A statement of the save failed: the transaction is given up.
struct SentenciaFallida {};

// ---- Saving ----

class Grabacion {
public:
    // The form key and the user arrive already passed through LargoFijo, because Borra compares
    // them and Ofrece writes them as they are. An empty soloNombre means no filter.
    Grabacion(std::string formulario, std::string usuario, std::string soloNombre)
        : formulario_(std::move(formulario)), usuario_(std::move(usuario)), solo_(std::move(soloNombre)) {}

    bool Ofrecida() const { return ofrecida_; }

    // EjecutaConsultaSQL's failure is read from the connection afterwards and turned into an
    // exception, so that no later statement of the save runs after a failed one.
    void Ejecuta(const std::string& sql) {
        auto& db = database::gDBPrincipal();
        db.EjecutaConsultaSQL(sql);
        if (db.UltimaSentenciaFallo()) throw SentenciaFallida{};
    }

    // Has to run before the first INSERT: the restore gathers rows with the same key into one
    // list, so leftovers of an earlier save would come ahead of the new values.
    void Borra() {
        std::string sql = "DELETE TA_CONFIG_FORM WHERE FORMULARIO = " + database::gDBPrincipal().SQLTexto(formulario_) +
                          " AND USUARIO= " + database::gDBPrincipal().SQLTexto(usuario_);
        if (!solo_.empty()) sql += " and Nombre = " + database::gDBPrincipal().SQLTexto(solo_);
        Ejecuta(sql);
    }

    void Ofrece(const std::string& tipo, const std::string& nombre, const std::string& datafield,
                const std::string& propiedad, const std::string& valor) {
        // Set before the filter on purpose of the caller's test: a control whose row is filtered
        // out still counts as offered, and from then on GrabaUltimosValoresDB skips a failing
        // control instead of ending the save.
        ofrecida_ = true;
        // The filter accepts a match with either the type or the name, ignoring case.
        if (!solo_.empty() && !IEquals(solo_, tipo) && !IEquals(solo_, nombre)) return;
        const auto& util = platform::suite::gUtilGeneral();
        if (cuenta_ > 0) pendientes_ += ",";
        pendientes_ += "(" + database::gDBPrincipal().SQLTexto(formulario_) + "," + database::gDBPrincipal().SQLTexto(usuario_) + "," +
                       database::gDBPrincipal().SQLTexto(util.LargoFijo(tipo, kAnchoClave)) + "," + database::gDBPrincipal().SQLTexto(util.LargoFijo(nombre, kAnchoClave)) +
                       "," + database::gDBPrincipal().SQLTexto(util.LargoFijo(propiedad, kAnchoClave)) + "," +
                       database::gDBPrincipal().SQLTexto(util.LargoFijo(datafield, kAnchoClave)) + "," + database::gDBPrincipal().SQLTexto(valor) + ")";
        // A full batch leaves at once and the rest waits for the caller's final Envia: 1200 rows
        // make two INSERTs of 500 here and one of 200 at the end.
        if (++cuenta_ == kFilasPorLote) Envia();
    }

    void Envia() {
        // Without this test a save that ends exactly on a full batch, or has no rows, would send
        // an INSERT with an empty VALUES list.
        if (cuenta_ <= 0) return;
        Ejecuta("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES " +
                pendientes_);
        pendientes_.clear();
        cuenta_ = 0;
    }

private:
    std::string formulario_, usuario_, solo_;
    // The bracketed rows not yet sent, joined by commas. cuenta_ is their number, and Envia resets
    // both together so that the next batch starts without a comma.
    std::string pendientes_;
    long cuenta_ = 0;
    bool ofrecida_ = false;
};

// A Txtfields(0) bound to a code or identity column keeps no value.
bool TextoExcluido(const Nombre& n, const std::string& dataField) {
    // An unindexed "Txtfields" has indice -1 and so keeps its value; only member 0 of the array
    // can be excluded.
    if (!IEquals(n.base, "Txtfields") || n.indice != 0) return false;
    const auto& util = platform::suite::gUtilGeneral();
    // Compared in upper case, and the identity test looks at the first two letters only:
    // "IdCliente" becomes "IDCLIENTE" and then "ID", but "IDIOMA" is excluded just the same. An
    // empty DataField matches neither.
    const std::string df = UCase(dataField);
    return util.EstaEnLista(ado::Value(df), {ado::Value("CODIGO"), ado::Value("CUENTA")}) ||
           util.EstaEnLista(ado::Value(df.substr(0, 2)), {ado::Value("ID")});
}

// Offers the rows of one control. Reading list items or grid columns must not
// fail: `lectura` tells the caller that such a read was under way.
void FilasDeControl(Grabacion& g, QWidget& w, bool GuardarListas, bool& lectura) {
    // Each branch chooses what goes into the datafield part of the key, and RestauraControl must
    // choose the same for that kind of control. Change one without the other and the saved value
    // is never found.
    const std::string clase = ClaseControl(w);
    const std::string tipo = UCase(clase);
    const Nombre n = NombreDe(w);
    const std::string indice = std::to_string(n.indice);

    if (tipo == "TEXTBOX") {
        const std::string df = DataFieldDe(w);
        if (!TextoExcluido(n, df)) g.Ofrece(clase, n.base, df, "Text", TextoDe(w));
    } else if (tipo == "CHECKBOX") {
        auto* c = qobject_cast<QCheckBox*>(&w);
        // Members of a control array share their base name, so the index takes the place of the
        // DataField to tell them apart: "Chk(3)" is saved under "Chk" with datafield "3".
        g.Ofrece(clase, n.base, n.matriz ? indice : DataFieldDe(w), "Value",
                 std::to_string(c ? ValorCheck(*c) : 0));
    } else if (tipo == "OPTIONBUTTON") {
        auto* r = qobject_cast<QAbstractButton*>(&w);
        // An option button outside an array repeats its own name as the datafield rather than
        // using its DataField property.
        g.Ofrece(clase, n.base, n.matriz ? indice : n.base, "Value", r && r->isChecked() ? "True" : "False");
    } else if (tipo == "COMBOBOX") {
        auto* c = qobject_cast<QComboBox*>(&w);
        // What is kept is the position, not the text, so the restore selects the right entry only
        // if the list has been filled in the same order. Nothing selected is saved as -1.
        g.Ofrece(clase, n.base, DataFieldDe(w), "ListIndex", std::to_string(c ? c->currentIndex() : -1));
    } else if (tipo == "LISTBOX") {
        auto* l = qobject_cast<QListWidget*>(&w);
        if (!GuardarListas || !l) return;
        const std::string df = DataFieldDe(w);
        // Raised only around the reads and lowered after them. An exception leaves it true, which
        // is how the caller learns that it came from here.
        lectura = true;
        for (int i = 0; i < l->count(); ++i) {
            QListWidgetItem* item = l->item(i);
            // The items of one list share a single key for each property, so only the order of the
            // rows links a text with its selected state.
            g.Ofrece(clase, n.base, df, "List", Texto(item->text()));
            g.Ofrece(clase, n.base, df, "Selected", item->isSelected() ? "True" : "False");
        }
        lectura = false;
    } else if (tipo == "LISTVIEW") {
        QHeaderView* h = Encabezado(w);
        if (!h || h->count() == 0) return;
        for (int i = 0; i < h->count(); ++i)
            g.Ofrece(clase, n.base, TextoColumna(w, i), "ColWidth", std::to_string(Twips(h->sectionSize(i))));
        // The position is the place on screen counted from 1, while i remains the column's logical
        // number. The restore takes the 1 off again.
        for (int i = 0; i < h->count(); ++i)
            g.Ofrece(clase, n.base, TextoColumna(w, i), "ColPosition", std::to_string(h->visualIndex(i) + 1));
    } else if (tipo == "BVDBGRID") {
        auto* grilla = dynamic_cast<GrillaPaginada*>(&w);
        if (!grilla) return;
        g.Ofrece(clase, n.base, {}, "PageSize", grilla->PageSize());
        g.Ofrece(clase, n.base, {}, "CamposSel", grilla->CamposSel());
        lectura = true;
        const int columnas = grilla->Cols();
        // The widths share one key and are told apart by their order alone, so every column needs
        // its row, the last one too, although its width is written as 0.
        for (int i = 0; i < columnas; ++i)
            g.Ofrece(clase, n.base, {}, "ColWidth", i == columnas - 1 ? "0" : std::to_string(grilla->ColWidth(i)));
        lectura = false;
    }
}

// ---- Restoring ----

std::string Clave(const std::string& tipo, const std::string& nombre, const std::string& datafield,
                  const std::string& propiedad) {
    // Trimming and upper-casing let stored text with padding or other letter case meet the
    // control's own names. For example, "TextBox ", "txtNombre", "Nombre" and "Text" give
    // "TEXTBOX|TXTNOMBRE|NOMBRE|TEXT".
    return UCase(Trim(tipo)) + "|" + UCase(Trim(nombre)) + "|" + UCase(Trim(datafield)) + "|" +
           UCase(Trim(propiedad));
}

struct Contadores {
    // These totals serve the performance log only. filas counts rows read, whereas valores counts
    // look-ups that found a key.
    long filas = 0, controles = 0, consultas = 0, valores = 0, errores = 0;
};

// A saved number read as the suite reads a number into a property: the whole
// text must be one ("." or the station's separator as decimal point).
double NumeroEstricto(const std::string& valor) {
    // With "," as the station's separator, "12,5" is read as 12.5. "1.234,5" becomes "1.234.5" and
    // raises the type mismatch, as do an empty text and one with trailing letters.
    QString t = QString::fromStdString(Trim(valor));
    t.replace(QLatin1Char(database::DB_Dll::SeparadorDecimalRegional()), QLatin1Char('.'));
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    return n;
}

// Besides the two words, a number is accepted, with anything but 0 as true: "-1" gives true. Other
// text raises NumeroEstricto's type mismatch.
bool BooleanoEstricto(const std::string& valor) {
    const std::string t = Trim(valor);
    if (IEquals(t, "True")) return true;
    if (IEquals(t, "False")) return false;
    return NumeroEstricto(t) != 0;
}

class Restauracion {
public:
    // Saved values by Clave, each list in the order of the rows' ID. Controls with one value take
    // the front; a grid's widths use the whole list.
    std::map<std::string, std::vector<std::string>> tabla;
    Contadores c;
    std::string solo;
    std::string propiedad;  // the property part of the last look-up

    // The values of the key, counted as a look-up; nullptr when none (or when
    // the control is not the one asked for).
    const std::vector<std::string>* Busca(const std::string& nombreControl, const std::string& tipo,
                                          const std::string& nombre, const std::string& datafield,
                                          const std::string& prop) {
        // Noted before the filter and the search, so that an error in the code using the value is
        // logged with the property it was working on.
        propiedad = prop;
        if (!solo.empty() && !IEquals(solo, nombreControl)) return nullptr;
        return BuscaSiempre(tipo, nombre, datafield, prop);
    }

    // The same look-up without the name filter, used for the window's own position and size. The
    // pointer leads into tabla, which is filled before the first look-up and must not change while
    // the pointer is in use.
    const std::vector<std::string>* BuscaSiempre(const std::string& tipo, const std::string& nombre,
                                                 const std::string& datafield, const std::string& prop) {
        propiedad = prop;
        ++c.consultas;
        auto it = tabla.find(Clave(tipo, nombre, datafield, prop));
        if (it == tabla.end()) return nullptr;
        ++c.valores;
        return &it->second;
    }
};

// Widths in order to the columns, the one after the last… the last set to 0.
template <typename Poner>
void AplicaAnchos(const std::vector<std::string>& anchos, Poner poner) {
    int k = 0;
    for (const std::string& a : anchos) {
        // Pending events run before each column, so other handlers of the application can act
        // while the widths are only partly applied.
        platform::ui::DejaCorrerEventos();
        poner(k, platform::suite::LecturaNumerica(a));
        ++k;
    }
    // With saved widths 1200, 800 and 0, columns 0 to 2 get those values and column 2 is then set
    // to 0 again. The test keeps an empty list from addressing column -1.
    if (k > 0) poner(k - 1, 0.0);
}

void RestauraControl(Restauracion& r, QWidget& w) {
    // A missing row leaves the control as it is. A value that does not fit is thrown to the
    // caller, which logs it and goes on with the next control.
    const std::string clase = ClaseControl(w);
    const std::string tipo = UCase(clase);
    const Nombre n = NombreDe(w);
    const std::string nombreControl = n.base;
    const std::string indice = std::to_string(n.indice);

    if (tipo == "TEXTBOX") {
        if (auto* v = r.Busca(nombreControl, clase, n.base, DataFieldDe(w), "Text")) PoneTexto(w, Trim(v->front()));
    } else if (tipo == "CHECKBOX") {
        auto* v = r.Busca(nombreControl, clase, n.base, n.matriz ? indice : DataFieldDe(w), "Value");
        auto* c = qobject_cast<QCheckBox*>(&w);
        if (v && c) {
            const double estado = platform::suite::LecturaNumerica(v->front());
            if (estado == 2) {
                c->setTristate(true);
                c->setCheckState(Qt::PartiallyChecked);
            } else if (estado == 1) {
                c->setCheckState(Qt::Checked);
            } else if (estado == 0) {
                c->setCheckState(Qt::Unchecked);
            } else {
                // A number other than 0, 1 or 2 is refused with VB's error 380 and the box keeps
                // its state.
                throw vb::Error(380, "Invalid property value");
            }
        }
    } else if (tipo == "OPTIONBUTTON") {
        auto* v = r.Busca(nombreControl, clase, n.base, n.matriz ? indice : n.base, "Value");
        auto* b = qobject_cast<QAbstractButton*>(&w);
        if (v && b) b->setChecked(BooleanoEstricto(v->front()));
    } else if (tipo == "COMBOBOX") {
        // This combo box is never set from saved values, although the save does write a row for
        // it.
        if (IEquals(n.base, "CboPlantilla")) return;
        auto* v = r.Busca(nombreControl, clase, n.base, DataFieldDe(w), "ListIndex");
        auto* c = qobject_cast<QComboBox*>(&w);
        if (v && c) {
            // A saved -1 leaves the present selection alone instead of clearing it. A position
            // past the end raises 380: with 5 entries, 4 is the last one accepted.
            const double pos = platform::suite::LecturaNumerica(v->front());
            if (pos >= 0) {
                if (pos >= c->count()) throw vb::Error(380, "Invalid property value");
                c->setCurrentIndex(static_cast<int>(pos));
            }
        }
    } else if (tipo == "LISTVIEW") {
        // Each column by its header text, as the save keys it.
        QHeaderView* h = Encabezado(w);
        // A list whose items can be ticked keeps its present column widths and order.
        if (!h || MuestraChecks(w)) return;
        for (int i = 0; i < h->count(); ++i)
            if (auto* v = r.Busca(nombreControl, clase, n.base, TextoColumna(w, i), "ColWidth"))
                h->resizeSection(i, platform::ui::TwipsToPixels(platform::suite::LecturaNumerica(v->front())));
        // All positions are gathered before any column moves, because a move shifts the columns
        // between its two places.
        std::vector<std::pair<int, int>> posiciones;  // wanted visual position, column
        for (int i = 0; i < h->count(); ++i)
            if (auto* v = r.Busca(nombreControl, clase, n.base, TextoColumna(w, i), "ColPosition"))
                posiciones.emplace_back(static_cast<int>(platform::suite::LecturaNumerica(v->front())) - 1, i);
        // Going from left to right leaves the columns already placed where they are. With A, B, C
        // saved at 3, 1, 2 the moves are B to 0 (B A C), C to 1 (B C A), and A is then already at
        // 2.
        std::sort(posiciones.begin(), posiciones.end());
        for (const auto& [visual, columna] : posiciones)
            if (visual >= 0 && visual < h->count()) h->moveSection(h->visualIndex(columna), visual);
    } else if (tipo == "BVDBGRID") {
        auto* grilla = dynamic_cast<GrillaPaginada*>(&w);
        if (!grilla) return;
        if (auto* v = r.Busca(nombreControl, clase, n.base, {}, "PageSize")) grilla->SetPageSize(Trim(v->front()));
        if (auto* v = r.Busca(nombreControl, clase, n.base, {}, "CamposSel")) grilla->SetCamposSel(Trim(v->front()));
        // The widths are matched to the columns by their order in the list, not by any name, and
        // are rounded to whole numbers.
        if (auto* v = r.Busca(nombreControl, clase, n.base, {}, "ColWidth"))
            AplicaAnchos(*v, [&](int k, double t) { grilla->SetColWidth(k, static_cast<long>(std::lround(t))); });
    }
}

std::string Detalle(const vb::ErrObject& e) { return "Err=" + std::to_string(e.Number) + " " + e.Description; }

}  // namespace

// The ClassVB-style property wins, then the grid test, then the theme's table. The result is both
// the saved TIPOOBJETO and the branch taken in saving and restoring, so a kind that changes its
// name here loses its saved rows.
std::string ClaseControl(const QObject& control) {
    const QVariant propia = control.property("ClaseVB");
    if (propia.isValid() && !propia.toString().isEmpty()) return Texto(propia.toString());
    if (EsGrilla(control)) return "BvDbGrid";
    // The kinds of the theme's one table of Qt classes.
    if (const auto* w = qobject_cast<const QWidget*>(&control)) {
        const TipoControl tipo = TipoDeControl(*w);
        if (tipo != TipoControl::Otro) return NombreTipoControl(tipo);
    }
    // A Qt class name such as "QWidget" matches no branch of FilasDeControl or RestauraControl, so
    // plain containers neither save nor restore anything.
    return control.metaObject()->className();
}

std::string ClaveFormulario(const std::string& NombreFormulario, const std::string& OtrosParametros) {
    // Matches from "@Password" up to the next ";" or the end, but not a longer name such as
    // "@PasswordOld". "@A=1;@Password=x;@B=2" becomes "@A=1;@Password=;@B=2", so the key stays the
    // same whatever the password is.
    static const QRegularExpression clave(QStringLiteral("(@Password)(?![A-Za-z0-9_])[^;]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString otros = QString::fromStdString(OtrosParametros);
    otros.replace(clave, QStringLiteral("\\1="));
    return NombreFormulario + Texto(otros);
}

void GrabaUltimosValoresDB(QWidget& frm, const std::string& OtrosParametros, const std::string& OnlyObjectName,
                           bool GuardarListas) {
    const auto& util = platform::suite::gUtilGeneral();
    const std::string nombreForm = Texto(frm.objectName());
    Grabacion g(util.LargoFijo(ClaveFormulario(nombreForm, OtrosParametros), kAnchoFormulario),
                util.LargoFijo(Usuario(OtrosParametros), kAnchoClave), OnlyObjectName);

    // All or nothing: after a failure the earlier rows stay, and the failed
    // statement's errors are left on the connection (UltimaSentenciaFallo).
    auto& db = database::gDBPrincipal();
    // Stays false when starting the transaction itself fails, so the handler below does not roll
    // back one that was never opened.
    bool enTransaccion = false;
    try {
        db.IniciaTransaccion();
        enTransaccion = true;
        g.Borra();
        for (QWidget* w : ControlesDe(frm)) {
            bool lectura = false;
            try {
                FilasDeControl(g, *w, GuardarListas, lectura);
            } catch (const SentenciaFallida&) {
                // Must come before the catch-all, which could otherwise treat a failed statement
                // as one skipped control and let the commit keep an incomplete save.
                throw;
            } catch (...) {
                vb::RethrowIfUnwind();
                // Before the first row, and while a list or grid is being read, an
                // error ends the save; elsewhere the step is skipped.
                if (lectura || !g.Ofrecida()) throw;
            }
        }
        // Position and size are kept only for the form opened without parameters, and the restore
        // applies the same condition. The form's name serves as both type and name of these rows.
        if (OtrosParametros.empty()) {
            const QPoint pos = frm.pos();
            g.Ofrece(nombreForm, nombreForm, {}, "Top", std::to_string(Twips(pos.y())));
            g.Ofrece(nombreForm, nombreForm, {}, "Left", std::to_string(Twips(pos.x())));
            g.Ofrece(nombreForm, nombreForm, {}, "Width", std::to_string(Twips(frm.width())));
            g.Ofrece(nombreForm, nombreForm, {}, "Height", std::to_string(Twips(frm.height())));
        }
        // Sends the last, partly filled batch. It has to come before the commit, or those rows
        // would be lost while the old ones are already deleted.
        g.Envia();
        db.gCnn.CommitTrans();
    } catch (...) {
        vb::RethrowIfUnwind();
        // The exception ends here: the caller gets a normal return and has to look at the
        // connection to learn that the save failed.
        if (enTransaccion) db.DeshaceTransaccion();
    }
}

void RecuperaUltimosValoresDB(QWidget& frm, const std::string& OtrosParametros, const std::string& OnlyObjectName) {
    const auto& util = platform::suite::gUtilGeneral();
    const std::string nombreForm = Texto(frm.objectName());
    const float inicio = Timer();
    LogRendimiento("RecuperaUltimosValoresDB inicio", inicio,
                   "Form=" + nombreForm + " OtrosParametros=" + OtrosParametros + " OnlyObjectName=" + OnlyObjectName);
    const float antesColor = Timer();
    RecuperaColorDB(&frm, OtrosParametros);
    LogRendimiento("RecuperaUltimosValoresDB despues RecuperaColorDB", antesColor, "Form=" + nombreForm);

    Restauracion r;
    r.solo = OnlyObjectName;
    // Only to be called inside a catch block, since it reads the exception being handled. It logs
    // and counts, but does not stop the restore.
    auto errorControl = [&](const std::string& control) {
        const vb::ErrObject e = vb::CurrentError(std::current_exception());
        ++r.c.errores;
        LogRendimiento("RecuperaUltimosValoresDB error control", inicio,
                       Detalle(e) + " Control=" + control + " Propiedad=" + r.propiedad);
    };

    try {
        const std::string formulario = util.LargoFijo(ClaveFormulario(nombreForm, OtrosParametros), kAnchoFormulario);
        const std::string usuario = util.LargoFijo(Usuario(OtrosParametros), kAnchoClave);
        auto& db = database::gDBPrincipal();
        ado::Recordset rs;
        // One query loads all the rows of the form. The ORDER BY matters, because grid widths have
        // no column number of their own and rely on the order in which they were inserted.
        db.AbrirRecordset("SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM with(nolock) "
                          "WHERE FORMULARIO = " + database::gDBPrincipal().SQLTexto(formulario) + " AND USUARIO = " + database::gDBPrincipal().SQLTexto(usuario) +
                              " ORDER BY ID",
                          rs, std::nullopt, 0, 1);
        if (rs.State() == ado::adStateOpen) {
            auto campo = [&](const char* nombre) { return util.ValorNoNulo(rs(nombre)).ToString(); };
            while (!rs.Eof()) {
                ++r.c.filas;
                r.tabla[Clave(campo("TIPOOBJETO"), campo("NOMBRE"), campo("DATAFIELD"), campo("PROPIEDAD"))]
                    .push_back(campo("VALOR"));
                rs.MoveNext();
            }
        }
        db.CierraRecordset(rs);
    } catch (...) {
        vb::RethrowIfUnwind();
        // No look-up has been made yet, so the log shows no property. Without the rows the
        // controls and the window are left alone, but the colours restored above stay.
        r.propiedad.clear();
        errorControl({});
        return;
    }

    for (QWidget* w : ControlesDe(frm)) {
        ++r.c.controles;
        // Each control has its own try, so one value that no longer fits costs only that control
        // the rest of its settings.
        try {
            RestauraControl(r, *w);
        } catch (...) {
            vb::RethrowIfUnwind();
            errorControl(Texto(w->objectName()));
        }
    }

    if (OtrosParametros.empty()) {
        try {
            // Starts from the present geometry, so a value with no saved row keeps what the window
            // has now.
            long top = Twips(frm.y()), left = Twips(frm.x()), ancho = Twips(frm.width()), alto = Twips(frm.height());
            auto valor = [&](const char* prop) { return r.BuscaSiempre(nombreForm, nombreForm, {}, prop); };
            // All the values are read before the window is touched. One that is not a number
            // throws, and the window then keeps both its position and its size.
            if (auto* v = valor("Top")) top = std::lround(static_cast<float>(NumeroEstricto(v->front())));
            if (auto* v = valor("Left")) left = std::lround(static_cast<float>(NumeroEstricto(v->front())));
            // A window with a fixed border ignores the saved size, though the limits below still
            // apply to its present one.
            if (!BordeFijo(frm)) {
                if (auto* v = valor("Width")) ancho = std::lround(static_cast<float>(NumeroEstricto(v->front())));
                if (auto* v = valor("Height")) alto = std::lround(static_cast<float>(NumeroEstricto(v->front())));
            }
            const QRect pantalla = PantallaTwips(frm);
            // A window starting beyond the screen goes back to 0 on that axis, not to the nearest
            // edge. At 15 twips a pixel, a screen 1920 pixels wide is 28800 twips, so a left of
            // 30000 becomes 0.
            if (left < 0) left = 0;
            if (left > pantalla.width()) left = 0;
            if (top < 0) top = 0;
            if (top > pantalla.height()) top = 0;
            if (ancho > pantalla.width()) ancho = pantalla.width();
            // Applied after the screen limit, so the minimum wins on a very small screen. The
            // height has a minimum only.
            if (ancho < kMinimoTwips) ancho = kMinimoTwips;
            if (alto < kMinimoTwips) alto = kMinimoTwips;
            frm.move(platform::ui::TwipsToPixels(left), platform::ui::TwipsToPixels(top));
            // resize cannot go outside the minimum and maximum sizes, which are equal in a window
            // of fixed size. setFixedSize moves both limits along with it.
            if (BordeFijo(frm)) frm.setFixedSize(platform::ui::TwipsToPixels(ancho), platform::ui::TwipsToPixels(alto));
            else frm.resize(platform::ui::TwipsToPixels(ancho), platform::ui::TwipsToPixels(alto));
        } catch (...) {
            vb::RethrowIfUnwind();
            const vb::ErrObject e = vb::CurrentError(std::current_exception());
            LogRendimiento("RecuperaUltimosValoresDB error final", inicio,
                           Detalle(e) + " Form=" + nombreForm + " Controles=" + std::to_string(r.c.controles) +
                               " Consultas=" + std::to_string(r.c.consultas) + " Valores=" +
                               std::to_string(r.c.valores) + " Errores=" + std::to_string(r.c.errores));
            // Leaves before the closing log line, so a run has either "error final" or "fin" with
            // its totals, not both.
            return;
        }
    }

    LogRendimiento("RecuperaUltimosValoresDB fin", inicio,
                   "Form=" + nombreForm + " Controles=" + std::to_string(r.c.controles) + " Consultas=" +
                       std::to_string(r.c.consultas) + " Valores=" + std::to_string(r.c.valores) + " Errores=" +
                       std::to_string(r.c.errores) + " FilasPrecargadas=" + std::to_string(r.c.filas));
}

}  // namespace session
