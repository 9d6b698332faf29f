// The freight and insurance tab: its controls from a small table, the
// elements' keys, the three listings, the freight percentage, the list's
// double-click, the invoice's preview and the second code-search box.
#include "items/window/retail/freight_tab.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/code_search_fields.h"
#include "controls/codesearch/date_filter.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/services/data_field.h"
#include "items/services/number_reader.h"
#include "items/window/form_layout.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/freight_tab_logic.h"
#include "lookup/account_exists.h"
#include "platform/suite/util_general.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "printing/receipts/print_dispatch.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/theme.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The tab's elements: data field (a name only), caption, Tag, maximum length
// (0: none) and the text it starts with.
struct ElementoFlete {
    const char* dataField;
    const char* leyenda;
    const char* tag;
    int largo;
    const char* inicial;
};
// The position is the element's index everywhere: in TxtAux1, in the Elemento names and in the
// handlers' Index. Reordering the rows means reordering those too. The two rows without a caption
// share the line of "Comprobante", so no caption may be built for them.
constexpr ElementoFlete kElementosFlete[7] = {
    {"Proveedor", "Proveedor", "VT_PROVEEDORES", 0, ""},
    {"Cpte_Sucursal", "Comprobante", " ", 4, ""},
    {"cpte_numero", nullptr, "", 0, ""},
    {"cpte_letra", nullptr, "", 1, ""},
    {"FhAlta", "Fh Alta", "fecha", 10, " "},
    {"seguro", "Seguro % si lo utiliza como flete por porcentaje", "", 0, ""},
    {"Neto", "Neto Flete", "", 0, " "},
};

// The list's columns: header and width in twips.
struct ColumnaFlete {
    const char* titulo;
    double ancho;
};
constexpr ColumnaFlete kColumnasFlete[3] = {{"IdArticulo", 1800}, {"Descripcion", 6500}, {"% seg actual", 1500}};

// The parent given to the label owns and deletes it; the name is set only where one is passed.
QLabel* Leyenda(const char* texto, QWidget* padre, const char* nombre = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    if (nombre) l->setObjectName(nombre);
    return l;
}

}  // namespace

// The search box comes from the window and is held by reference. The controls are built first
// because the filters and connections below need them to exist.
PestanaFlete::PestanaFlete(FrmMA_ArticulosSuper& ventana, QGroupBox& marco,
                           controls::codesearch::BusquedaCodigo& busqueda)
    : w_(ventana), busqueda_(busqueda) {
    Construye(marco);
    for (QLineEdit* e : TxtAux1) e->installEventFilter(this);
    // Watched as well, to notice when the focus leaves the box.
    busqueda_.installEventFilter(this);
    connect(&busqueda_, &controls::codesearch::BusquedaCodigo::CodigoSeleccionado, this,
            [this] { BusquedaCodigo2_CodigoSeleccionado(); });
    connect(&busqueda_, &controls::codesearch::BusquedaCodigo::FocoPerdido, this,
            [this] { BusquedaCodigo2_LostFocus(); });
    connect(cmdBuscarArts, &QPushButton::clicked, this, [this] { cmdBuscarArts_Click(); });
    connect(CmdAplicar, &QPushButton::clicked, this, [this] { CmdAplicar_Click(); });
    connect(cmdverfcc, &QPushButton::clicked, this, [this] { cmdverfcc_Click(); });
    connect(lvwDetalleCpra, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDetalleCpra_DblClick(); });
}

// Creates the seven boxes from the table and lays them out in the frame, which becomes the parent
// of everything made here. The list is created last but one step, since filling in its headers
// needs it.
void PestanaFlete::Construye(QGroupBox& marco) {
    auto* g = new QGridLayout(&marco);
    g->setHorizontalSpacing(6);
    for (int i = 0; i < 7; ++i) {
        const ElementoFlete& d = kElementosFlete[i];
        auto* e = new QLineEdit(QString::fromUtf8(d.inicial), &marco);
        e->setObjectName(Indexado("TxtAux1", i));
        e->setProperty("DataField", d.dataField);
        e->setProperty("Tag", d.tag);
        // A length of 0 is not passed on, because Qt would then let the box hold no text at all.
        if (d.largo > 0) e->setMaxLength(d.largo);
        TxtAux1[static_cast<size_t>(i)] = e;
    }
    lblprovotro = Leyenda("...", &marco, "lblprovotro");
    lblnetofactura = Leyenda("0", &marco, "lblnetofactura");
    lblcalculoflete = Leyenda("0", &marco, "lblcalculoflete");
    cmdBuscarArts = Boton("cmdBuscarArts", "Buscar", &marco);
    CmdAplicar = Boton("CmdAplicar", "Aplicar porcentajes", &marco);
    cmdverfcc = Boton("cmdverfcc", "Ver comprobante", &marco);

    const auto leyenda = [&](Elemento e) {
        // The temporary bytes of the name live until the call ends, long enough for the label to
        // copy them.
        return Leyenda(kElementosFlete[e].leyenda, &marco, Indexado("lblAux1", e).toUtf8().constData());
    };
    g->addWidget(leyenda(Proveedor), 0, 0);
    g->addWidget(TxtAux1[Proveedor], 0, 1);
    g->addWidget(lblprovotro, 0, 2, 1, 4);
    g->addWidget(leyenda(Sucursal), 1, 0);
    auto* comprobante = new QHBoxLayout;
    comprobante->addWidget(TxtAux1[Sucursal], 4);
    comprobante->addWidget(TxtAux1[Numero], 8);
    comprobante->addWidget(TxtAux1[Letra], 1);
    g->addLayout(comprobante, 1, 1);
    g->addWidget(Leyenda("Neto Factura: ", &marco), 1, 2);
    g->addWidget(lblnetofactura, 1, 3);
    g->addWidget(cmdverfcc, 1, 4);
    g->addWidget(leyenda(FhAlta), 2, 0);
    g->addWidget(TxtAux1[FhAlta], 2, 1);
    g->addWidget(cmdBuscarArts, 2, 2);
    g->addWidget(leyenda(Seguro), 3, 0, 1, 1);
    g->addWidget(TxtAux1[Seguro], 3, 1);
    g->addWidget(leyenda(Neto), 4, 0);
    g->addWidget(TxtAux1[Neto], 4, 1);
    g->addWidget(Leyenda("% calculo: ", &marco), 4, 2);
    g->addWidget(lblcalculoflete, 4, 3);
    g->addWidget(CmdAplicar, 5, 0);
    g->addWidget(Leyenda("a todos los articulos incluidos en el listado.", &marco), 5, 1, 1, 4);
    lvwDetalleCpra = new QTreeWidget(&marco);
    lvwDetalleCpra->setObjectName("lvwDetalleCpra");
    lvwDetalleCpra->setRootIsDecorated(false);
    lvwDetalleCpra->setSelectionMode(QAbstractItemView::SingleSelection);
    g->addWidget(lvwDetalleCpra, 6, 0, 1, 6);
    g->setColumnStretch(5, 1);
    g->setRowStretch(6, 1);
    // An empty statement only sets the headers and widths.
    Lista({});
    // The Tab order follows the elements, then the buttons.
    QWidget* antes = TxtAux1[0];
    // Each control is chained to the one before it. The search button stands between the date and
    // the insurance, so a date can be typed and listed without passing the remaining boxes.
    for (QWidget* c : {static_cast<QWidget*>(TxtAux1[1]), static_cast<QWidget*>(TxtAux1[2]),
                       static_cast<QWidget*>(TxtAux1[3]), static_cast<QWidget*>(TxtAux1[4]),
                       static_cast<QWidget*>(cmdBuscarArts), static_cast<QWidget*>(TxtAux1[5]),
                       static_cast<QWidget*>(TxtAux1[6]), static_cast<QWidget*>(CmdAplicar),
                       static_cast<QWidget*>(cmdverfcc), static_cast<QWidget*>(lvwDetalleCpra)}) {
        QWidget::setTabOrder(antes, c);
        antes = c;
    }
}

// The text as it stands, spaces included; a caller that needs it trimmed does so itself.
std::string PestanaFlete::Texto(Elemento e) const { return TxtAux1[e]->text().toStdString(); }

// The three boxes joined with no separator: "0001", "00000123" and "A" give "000100000123A". The
// parts must therefore have been completed to their full width, or the key would match no such
// invoice.
std::string PestanaFlete::ClaveFactura() const { return Texto(Sucursal) + Texto(Numero) + Texto(Letra); }

// ---- The elements' events ----

bool PestanaFlete::eventFilter(QObject* obj, QEvent* e) {
    if (obj == &busqueda_) {
        if (e->type() == QEvent::FocusOut) {
            QWidget* nuevo = QApplication::focusWidget();
            // Focus passing to a control inside the box does not count as leaving it; focus going
            // to no widget does. A box already hidden is left alone, so that hiding it does not
            // run the handler again.
            if (busqueda_.isVisible() && (!nuevo || !busqueda_.isAncestorOf(nuevo))) BusquedaCodigo2_LostFocus();
        }
        return false;
    }
    // Events of objects other than the seven boxes pass through untouched.
    int i = -1;
    for (size_t k = 0; k < TxtAux1.size(); ++k)
        if (obj == TxtAux1[k]) i = static_cast<int>(k);
    if (i < 0) return false;
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Becomes null if a handler destroys the box, which is tested before the key is
            // delivered to it.
            const QPointer<QLineEdit> campo(TxtAux1[static_cast<size_t>(i)]);
            int keyCode = platform::ui::KeyCodeOf(*k);
            const int shift = platform::ui::ShiftOf(k->modifiers());
            if (keyCode != 0) {
                // The window sees the key before the element does. Both take the code by
                // reference, and setting it to 0 means the key is used up: it then goes no further
                // and types nothing.
                w_.Form_KeyDown(keyCode, shift);  // the window's key preview
                if (keyCode == 0) return true;
                TxtAux1_KeyDown(i, keyCode, shift);
                if (keyCode == 0) return true;
            }
            const bool atajo = k->modifiers() & Qt::ControlModifier;
            // Ctrl combinations give no character, so copy and paste skip the key-press handler
            // and reach the box as they are.
            int keyAscii = atajo ? 0 : platform::ui::KeyAsciiOf(*k);
            if (keyAscii != 0) {
                TxtAux1_KeyPress(i, keyAscii);
                if (keyAscii == 0) return true;
            }
            // Calling event() directly does not pass through the event filters, so this one is not
            // entered again. The box has now had the key, hence the true below, which prevents a
            // second delivery.
            if (campo) static_cast<QObject*>(campo.data())->event(e);
            // Keeps Qt from offering the key to the parent widgets when the box ignored it.
            e->accept();
            return true;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            int keyCode = platform::ui::KeyCodeOf(*k);
            // On release the box already holds the typed character, so the search works on the new
            // text.
            TxtAux1_KeyUp(i, keyCode, platform::ui::ShiftOf(k->modifiers()));
            return false;
        }
        case QEvent::FocusIn:
            TxtAux1_GotFocus(i);
            return false;
        case QEvent::FocusOut:
            FondoCampo(TxtAux1[static_cast<size_t>(i)], Qt::white);
            return false;
        default:
            return false;
    }
}

void PestanaFlete::TxtAux1_GotFocus(int Index) {
    QLineEdit* e = TxtAux1[static_cast<size_t>(Index)];
    // Remembered for the search box, whose handlers act on this element after the focus has moved
    // away.
    UltimoElemento = Index;
    w_.PonCampoActual(e);
    // Selects the whole text, so that typing replaces it.
    e->setSelection(0, static_cast<int>(e->text().size()));
    FondoCampo(e, session::ColorQt(session::gColorFondo));
    // Trimming makes a Tag of one space, as the branch box has, count as none.
    w_.HabilitaConsulta(!Trim(e->property("Tag").toString().toStdString()).empty());
}

void PestanaFlete::TxtAux1_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    QLineEdit* e = TxtAux1[static_cast<size_t>(Index)];
    // The filter runs before the box receives the key, so this is the text from before the change.
    busqueda_.CodigoAnt = e->text().toStdString();
    if (!EsTeclaNavegacion(KeyCode)) return;
    // Only navigation keys validate the box, and the focus advances only when that check left no
    // error.
    w_.CampoValida(e);
    e->setProperty("CausesValidation", false);
    if (!w_.HayError) AvanzarFoco(*e);
}

void PestanaFlete::TxtAux1_KeyUp(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    QLineEdit* e = TxtAux1[static_cast<size_t>(Index)];
    // Connection and text are set on each release, before the search box is configured from the
    // key and the element.
    busqueda_.SetgConnString(database::gDBPrincipal().gConnString);
    busqueda_.Buscar = e->text().toStdString();
    controls::codesearch::ConfigurarBusquedaCodigo(busqueda_, *e, KeyCode, "0");
}

void PestanaFlete::TxtAux1_KeyPress(int Index, int& KeyAscii) {
    QLineEdit* e = TxtAux1[static_cast<size_t>(Index)];
    if (KeyAscii != 13) {
        // Compared without regard to case, so the table's "fecha" matches.
        if (IEquals(Trim(e->property("Tag").toString().toStdString()), "FECHA")) {
            // The filter works on a copy of the text, caret and maximum length, and may change the
            // key too; a key it sets to 0 is not typed.
            controls::codesearch::CajaFecha caja{e->text().toStdString(), e->cursorPosition(), e->maxLength()};
            controls::codesearch::FiltraTeclaFecha(caja, KeyAscii);
            e->setText(QString::fromStdString(caja.texto));
            // After setText, which moves the caret to the end.
            e->setCursorPosition(caja.selStart);
        }
        return;
    }
    // Enter is used up here and never reaches the box itself.
    KeyAscii = 0;
    // A lookup or listing that fails is reported; the tab stays as it was.
    vb::RunSteps({[&] { EnterEnElemento(Index); }},
                 [](const vb::ErrObject& err) { return session::RegistraError(err, 18, "TxtAux1_KeyPress"); });
}

// What Enter does in each element: look up the supplier or the invoice, complete a number, list
// the articles or work out the freight. The insurance box has no action.
void PestanaFlete::EnterEnElemento(int Index) {
    QLineEdit* e = TxtAux1[static_cast<size_t>(Index)];
    switch (Index) {
        case Proveedor: BuscaProveedor(); break;
        case Sucursal:
        case Numero:
            // The branch is completed to 4 and the number to 8; without an answer the text stays
            // as typed.
            if (auto completo = CompletaNumeroComprobante(e->text().toStdString(), Index == Sucursal ? 4 : 8))
                e->setText(QString::fromStdString(*completo));
            break;
        case Letra:
            // Trimmed in the box itself because the invoice key is read from there.
            e->setText(QString::fromStdString(Trim(e->text().toStdString())));
            BuscaFactura();
            break;
        case FhAlta: cmdBuscarArts_Click(); break;
        case Neto: CalculaFlete(); break;
        default: break;
    }
}

// Shows the supplier's name beside its code. An empty or unknown code returns the focus to the box
// and leaves the previous name showing.
void PestanaFlete::BuscaProveedor() {
    QLineEdit* e = TxtAux1[Proveedor];
    std::string codigo = Texto(Proveedor);
    if (Trim(codigo).empty() || !lookup::ExisteCliPro("vt_proveedores", codigo, &rs_, true, 0)) {
        e->setFocus();
        return;
    }
    lblprovotro->setText(QString::fromStdString(
        Trim(platform::suite::gUtilGeneral().ValorNoNulo(rs_("razon_social")).AsText())));
}

void PestanaFlete::BuscaFactura() {
    auto& db = database::gDBPrincipal();
    // An invoice that is not found leaves the net amount and the list as they were.
    if (!db.ExisteEnTabla("c_mv_cpte", "", "", &rs_, 8, CondicionFacturaCompra(ClaveFactura(), Texto(Proveedor)),
                          true))
        return;
    // The amounts in the window's one form for them: no thousands signs.
    const ado::Value neto = rs_("Importe_S_IVA").GetValue();
    // A null amount shows as 0. The label is more than display: CalculaFlete reads the invoice's
    // net back from its text.
    lblnetofactura->setText(QString::fromStdString(neto.IsNull() ? "0" : ImporteMostrado(neto.ToCurrency())));
    // The articles of that invoice replace the list, under the same key and supplier as the
    // lookup.
    Lista(ConsultaArticulosFactura(ClaveFactura(), Texto(Proveedor)));
}

// Compares the typed freight with the invoice's net to get the percentage, and copies it into the
// insurance box. An empty box does nothing.
void PestanaFlete::CalculaFlete() {
    QLineEdit* e = TxtAux1[Neto];
    if (Trim(e->text().toStdString()).empty()) return;
    // The freight as typed: a text that is no number is refused by name, and
    // the percentage and the insurance keep what they showed.
    const LecturaNumero flete = LeeNumeroDeCampo(Texto(Neto), "Neto Flete");
    if (!flete.valor) {
        platform::ui::MsgBox(flete.mensaje, platform::ui::vbInformation, "Aviso al operador...");
        e->setFocus();
        return;
    }
    // With no percentage to give, both places keep their previous value.
    if (auto porcentaje = PorcentajeFlete(lblnetofactura->text().toStdString(), *flete.valor)) {
        lblcalculoflete->setText(QString::fromStdString(*porcentaje));
        TxtAux1[Seguro]->setText(QString::fromStdString(*porcentaje));
    }
    // Rewrites the typed amount in the window's form, whether or not a percentage came out.
    e->setText(QString::fromStdString(ImporteMostrado(*flete.valor)));
}

void PestanaFlete::cmdBuscarArts_Click() {
    vb::RunSteps({[&] {
                     QLineEdit* e = TxtAux1[FhAlta];
                     e->setText(QString::fromStdString(Trim(e->text().toStdString())));
                     // The trim above matters here: the box starts with one space, which must
                     // count as no date. Without a date the supplier's articles are listed; with
                     // one, those of the day, whoever the supplier is.
                     if (e->text().isEmpty())
                         Lista(ConsultaArticulosProveedor(Texto(Proveedor)));
                     else
                         ListaPorDia();
                 }},
                 [](const vb::ErrObject& err) { return session::RegistraError(err, 18, "cmdBuscarArts_Click"); });
}

void PestanaFlete::ListaPorDia() {
    const std::optional<std::string> sentencia = ConsultaArticulosDelDia(Texto(FhAlta));
    // No statement comes back when the text is not a valid date; the list then keeps its rows and
    // the focus returns to the date.
    if (!sentencia) {
        platform::ui::MsgBox("El valor del campo Fh Alta es Incorrecto", platform::ui::vbInformation,
                             "Aviso al operador...");
        TxtAux1[FhAlta]->setFocus();
        return;
    }
    Lista(*sentencia);
}

// Two decimals when the window gives none for the insurance column.
int PestanaFlete::DecimalesPorcentaje() const { return w_.DecimalesMostrados("PorcSeguro").value_or(2); }

std::string PestanaFlete::PorcentajeMostrado(const ado::Value& porcentaje) const {
    return TextoImporteGuardado(porcentaje, DecimalesPorcentaje());
}

// Follows the window's own number of decimals, so amounts here look like those of the other tabs.
std::string PestanaFlete::ImporteMostrado(const ado::Currency& importe) const {
    return TextoArticuloExacto(importe, static_cast<int>(w_.CantidadDecimales));
}

// Replaces the list's rows with those of the statement, which must return idarticulo, descripcion
// and PorcSeguro. An empty statement just empties the list.
void PestanaFlete::Lista(const std::string& sentencia) {
    // The headers and widths set again only where they differ (each change
    // lays the header out anew), before the rows go.
    lvwDetalleCpra->setColumnCount(3);
    QStringList titulos;
    for (const ColumnaFlete& c : kColumnasFlete) titulos << c.titulo;
    const QTreeWidgetItem* cabecera = lvwDetalleCpra->headerItem();
    for (int c = 0; c < 3; ++c)
        if (cabecera->text(c) != titulos[c]) {
            // One call sets all three titles, so the first difference ends the comparison.
            lvwDetalleCpra->setHeaderLabels(titulos);
            break;
        }
    for (int c = 0; c < 3; ++c) {
        const int ancho = platform::ui::TwipsToPixels(kColumnasFlete[c].ancho);
        if (lvwDetalleCpra->columnWidth(c) != ancho) lvwDetalleCpra->setColumnWidth(c, ancho);
    }
    lvwDetalleCpra->clear();
    if (sentencia.empty()) return;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordsetAdelante(sentencia, rs);
    QList<QTreeWidgetItem*> filas;
    // A recordset that did not open gives an empty list.
    if (rs.State() == ado::adStateOpen) {
        // The columns and the percentage's decimals looked up once; each
        // value read in place, each row made with its three texts.
        const ado::Field codigo = rs("idarticulo"), descripcion = rs("descripcion"), seguro = rs("PorcSeguro");
        // Read before the loop because it asks the window, and the answer is the same for every
        // row.
        const int decimales = DecimalesPorcentaje();
        for (; !rs.Eof(); rs.MoveNext())
            filas << new QTreeWidgetItem(
                QStringList{QString::fromStdString(Trim(codigo.GetValue().AsText())),
                            QString::fromStdString(Trim(descripcion.GetValue().AsText())),
                            QString::fromStdString(TextoImporteGuardado(seguro.GetValue(), decimales))});
    }
    db.CierraRecordset(rs);
    // All the rows go in with one call, and the tree owns them from then on.
    lvwDetalleCpra->addTopLevelItems(filas);
}

// ---- The list, the invoice and the code-search box ----

void PestanaFlete::lvwDetalleCpra_DblClick() {
    QTreeWidgetItem* fila = lvwDetalleCpra->currentItem();
    // The current row can remain current without being selected, and such a row is not opened.
    if (!fila || !fila->isSelected()) return;
    const int i = w_.IndiceDeColumna("IdArticulo");
    // Puts the code in the window's article field and plays an Enter on it, as if it had been
    // typed there, then shows the first tab.
    PonTextoControl(w_.txtFields.at(static_cast<size_t>(i)), Trim(fila->text(0).toStdString()));
    int tecla = 13;
    w_.txtFields_KeyDown(i, tecla, 0);
    w_.SSTab1->setCurrentIndex(0);
}

void PestanaFlete::cmdverfcc_Click() {
    const std::string clave = Trim(ClaveFactura());
    // With the three boxes blank there is no invoice to show.
    if (clave.empty()) return;
    vb::RunSteps({[&] {
                     std::string tc = "fcc";
                     printing::ImprimirComprobanteGenerico(tc, clave, Texto(Proveedor), "");
                 }},
                 [](const vb::ErrObject& err) { return session::RegistraError(err, 18, "cmdverfcc_Click"); });
}

void PestanaFlete::BusquedaCodigo2_CodigoSeleccionado() {
    if (busqueda_.isHidden()) return;
    // Copied now because the steps below move the focus, and GotFocus overwrites UltimoElemento:
    // the Enter must still act on the element that opened the search.
    const int i = UltimoElemento;
    QLineEdit* e = TxtAux1.at(static_cast<size_t>(i));
    const std::string codigo = Trim(busqueda_.codigo);
    // A step that fails does not stop the next ones, so the box is hidden in the end whatever
    // happens.
    vb::RunStepsResumeNext({
        [&] { e->setText(QString::fromStdString(codigo)); },
        [&] { e->setFocus(); },
        [&] {
            // Validates the element and advances the focus, as an Enter typed in it would.
            int tecla = 13;
            TxtAux1_KeyDown(i, tecla, 0);
        },
        // The Enter that chose the code is the element's Enter: a supplier
        // shows its name, a day lists its articles. A box left with no code
        // (Esc, the cross) chose nothing: the list and the labels stay.
        [&] {
            if (codigo.empty()) return;
            int tecla = 13;
            TxtAux1_KeyPress(i, tecla);
        },
        [&] { busqueda_.setVisible(false); },
    });
}

// Hides the box before returning the focus to its element, so the filter finds it hidden and does
// not call this again.
void PestanaFlete::BusquedaCodigo2_LostFocus() {
    vb::RunStepsResumeNext({
        [&] { busqueda_.setVisible(false); },
        [&] { TxtAux1.at(static_cast<size_t>(UltimoElemento))->setFocus(); },
    });
}

}  // namespace items::ventana
