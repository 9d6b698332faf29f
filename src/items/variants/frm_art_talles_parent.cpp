// frmArtTalles: the parent article (moving to a variant's parent at load,
// creating a new parent, choosing another one), the consult frame of the
// grid's sex, size and colour cells and the similar-articles search.
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/propagation.h"
#include "items/variants/catalogs.h"
#include "items/variants/similar.h"
#include "items/variants/variant_records.h"
#include "lookup/like_subquery.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"

namespace items::variantes {

namespace {

// These are the numbers of the columns in MSFlexGrid1 and have to follow the order of its
// headings.
constexpr int kColSexo = 4, kColTalle = 5, kColColor = 6, kColCodigo = 2;
// The two uses of the consult frame: entries for one grid cell, or a list of similar articles to
// tick. The field tipoConsulta_ goes to 0 when the frame is left with Esc or after passing
// articles.
constexpr int kKindCelda = 1, kKindSimilares = 2;

void Coloca(QWidget* w, double x, double y, double ancho, double alto) {
    w->setGeometry(ui::TwipsToPixels(x), ui::TwipsToPixels(y), ui::TwipsToPixels(ancho), ui::TwipsToPixels(alto));
}

template <class T>
T* Nuevo(QWidget* padre, const char* nombre, double x, double y, double ancho, double alto, const char* texto = nullptr) {
    auto* c = new T(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    Coloca(c, x, y, ancho, alto);
    // Decided at compile time because the same template builds line edits and trees, which have no
    // setAutoDefault or button text to set.
    if constexpr (std::is_same_v<T, QPushButton>) c->setAutoDefault(false);
    if constexpr (std::is_same_v<T, QPushButton> || std::is_same_v<T, QLabel>)
        if (texto) c->setText(QString::fromUtf8(texto));
    return c;
}

// The keys of the frames' boxes and list, after the window's own.
class TeclasPadre : public QObject {
public:
    // Being a child of the window, the filter is deleted with it, so the reference it keeps does
    // not outlive the window it points to.
    explicit TeclasPadre(FrmArtTalles& w) : QObject(&w), w_(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        int k = ui::KeyCodeOf(*static_cast<QKeyEvent*>(e));
        if (k == 0) return false;
        const int antes = k;
        // The handler gets the code by reference and sets it to 0 when it has used the key. Only
        // then does the filter return true and keep the key from the control.
        Evento("KeyDown", [&] {
            if (o == w_.txtConsultar) w_.txtConsultar_KeyDown(k);
            else if (o == w_.lstConsultar) w_.lstConsultar_KeyDown(k);
            else if (o == w_.txtCrearCodigo) w_.txtCrearCodigo_KeyDown(k);
            else if (o == w_.txtCrearDescripcion) w_.txtCrearDescripcion_KeyDown(k);
        });
        return k == 0 && antes != 0;
    }

private:
    FrmArtTalles& w_;
};

// Asks for the widget's own hidden flag and not isVisible, which is also false while a parent is
// not on screen. A null pointer counts as not visible.
bool Visible(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace

void FrmArtTalles::DisposicionPadre() {
    // Replaces the larger size given in Disposicion; the positions below are measured inside this
    // frame.
    Coloca(frmConsultar, 5640, 480, 6375, 4695);
    txtConsultar = Nuevo<QLineEdit>(frmConsultar, "txtConsultar", 120, 300, 6135, 315);
    lstConsultar = Nuevo<QTreeWidget>(frmConsultar, "lstConsultar", 120, 720, 6135, 3300);
    lstConsultar->setRootIsDecorated(false);
    lstConsultar->setAllColumnsShowFocus(true);
    lstConsultar->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstConsultar->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdSeleccionarTodoConsultar =
        Nuevo<QPushButton>(frmConsultar, "cmdSeleccionarTodoConsultar", 120, 4140, 1900, 420, "Seleccionar todo");
    cmdDeseleccionarTodoConsultar =
        Nuevo<QPushButton>(frmConsultar, "cmdDeseleccionarTodoConsultar", 2140, 4140, 1900, 420, "Deseleccionar todo");
    cmdPasarConsultar =
        Nuevo<QPushButton>(frmConsultar, "cmdPasarConsultar", 4160, 4140, 2095, 420, "Pasar seleccionados");

    Nuevo<QLabel>(fraCrearArt, "lblCrearCodigo", 240, 480, 1440, 285, "Codigo");
    txtCrearCodigo = Nuevo<QLineEdit>(fraCrearArt, "txtCrearCodigo", 1800, 420, 3600, 315);
    Nuevo<QLabel>(fraCrearArt, "lblCrearDescripcion", 240, 1020, 1440, 285, "Descripcion");
    txtCrearDescripcion = Nuevo<QLineEdit>(fraCrearArt, "txtCrearDescripcion", 1800, 960, 5760, 315);
    cmdAceptarCrearArt = Nuevo<QPushButton>(fraCrearArt, "cmdAceptarCrearArt", 4440, 2220, 1500, 420, "Crear");
    cmdCancelarCrearArt = Nuevo<QPushButton>(fraCrearArt, "cmdCancelarCrearArt", 6060, 2220, 1500, 420, "Cancelar");
    // The repair command's place: the window's top right corner.
    Coloca(CmdVelmoro, 11640, 0, 255, 195);
}

void FrmArtTalles::ConectaBotones(std::initializer_list<std::pair<QPushButton*, Manejador>> botones) {
    for (const auto& [boton, handler] : botones) {
        // Built once from the object's name, so "cmdSalir" gives "cmdSalir_Click". The string is
        // copied into the lambda, which outlives this loop, and so the pointer handed to Evento is
        // valid during each click.
        const std::string rutina = boton->objectName().toStdString() + "_Click";
        // The handler is copied into h because the lambda runs long after the list of pairs is
        // gone, and because a structured binding cannot be captured directly in C++17.
        connect(boton, &QPushButton::clicked, this,
                [this, rutina, h = handler] { Evento(rutina.c_str(), [&] { (this->*h)(); }); });
    }
}

void FrmArtTalles::ConectaPadre() {
    ConectaBotones({
        {cmdBuscarart, &FrmArtTalles::cmdBuscarart_Click},
        {cmdCrearArt, &FrmArtTalles::cmdCrearArt_Click},
        {cmdAceptarCrearArt, &FrmArtTalles::cmdAceptarCrearArt_Click},
        {cmdCancelarCrearArt, &FrmArtTalles::cmdCancelarCrearArt_Click},
        {cmdCambiarArt, &FrmArtTalles::cmdCambiarArt_Click},
        {cmdSeleccionarTodoConsultar, &FrmArtTalles::cmdSeleccionarTodoConsultar_Click},
        {cmdDeseleccionarTodoConsultar, &FrmArtTalles::cmdDeseleccionarTodoConsultar_Click},
        {cmdPasarConsultar, &FrmArtTalles::cmdPasarConsultar_Click},
        {cmdExcel, &FrmArtTalles::cmdExcel_Click},
        {CmdVelmoro, &FrmArtTalles::CmdVelmoro_Click},
    });
    // The signal also fires when code sets the text, so filtering is limited to the time the frame
    // is open. The routines that open it call filtrarConsulta themselves.
    connect(txtConsultar, &QLineEdit::textChanged, this, [this] {
        if (Visible(frmConsultar)) Evento("txtConsultar_Change", [&] { filtrarConsulta(); });
    });
    connect(lstConsultar, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Visible(frmConsultar)) Evento("lstConsultar_DblClick", [&] { elegirConsulta(); });
    });
    // One filter object serves the four controls and tells them apart by the object that received
    // the key.
    auto* teclas = new TeclasPadre(*this);
    for (QWidget* w : {static_cast<QWidget*>(txtConsultar), static_cast<QWidget*>(lstConsultar),
                       static_cast<QWidget*>(txtCrearCodigo), static_cast<QWidget*>(txtCrearDescripcion)})
        w->installEventFilter(teclas);
}

// ---- The parent at load ----

void FrmArtTalles::cargarDatosPadre() {
    // Lets the window be opened on a variant: it moves up to the parent and remembers the variant
    // as the selected article. Outside procedence mode, or without a code, nothing is changed.
    if (!usaProcedencia() || Trim(pCodArtPadre).empty()) return;
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT IDARTICULO, DESCRIPCION, PROCEDENCIA FROM QUENDARIL WHERE IDARTICULO = " +
                          db.SQLTexto(ado::Value(util.AnchoFijo(Trim(pCodArtPadre), 25))),
                      rs);
    // Without a stored row, the code and description already set stay in use.
    if (rs.State() != ado::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    const std::string p = Trim(rs("PROCEDENCIA").GetValue().AsText());
    // An empty PROCEDENCIA, or one naming the article itself, marks a parent. If the window opens
    // on CAM01M42 whose PROCEDENCIA is CAM01, then CAM01 becomes the parent and CAM01M42 the
    // selected article, which colorearFila paints yellow unless it is suspended.
    if (!p.empty() && !IEquals(p, Trim(pCodArtPadre))) {
        pCodArtSeleccionado = Trim(rs("IDARTICULO").GetValue().AsText());
        pCodArtPadre = p;
        ado::Recordset rp;
        db.AbrirRecordset("SELECT IDARTICULO, DESCRIPCION FROM QUENDARIL WHERE IDARTICULO = " +
                              db.SQLTexto(ado::Value(util.AnchoFijo(p, 25))),
                          rp);
        // If the parent's row is not found, pCodArtPadre still moves to it but the description
        // stays as it was.
        if (rp.State() == ado::adStateOpen && !rp.Eof()) pDescPadre = Trim(rp("Descripcion").GetValue().AsText());
        db.CierraRecordset(rp);
    } else {
        // The window was opened on the parent itself, so no row is to be marked, not even one
        // remembered from an earlier load.
        pCodArtSeleccionado.clear();
        pDescPadre = Trim(rs("Descripcion").GetValue().AsText());
    }
    db.CierraRecordset(rs);
}

// ---- The consult frame ----

void FrmArtTalles::prepararConsulta(int Tipo) {
    // Empties the list and gives it the columns of the kind asked for, so the callers only have to
    // add rows. It runs again at each filtering, which is why earlier ticks do not survive a
    // change of the text.
    lstConsultar->clear();
    const bool similares = Tipo == kKindSimilares;
    if (similares) {
        lstConsultar->setColumnCount(3);
        lstConsultar->setHeaderLabels({"IdArticulo", "Descripcion", "Barra"});
        for (auto [c, ancho] : {std::pair{0, 1800}, std::pair{1, 3100}, std::pair{2, 1100}})
            lstConsultar->setColumnWidth(c, ui::TwipsToPixels(ancho));
    } else {
        lstConsultar->setColumnCount(1);
        lstConsultar->setHeaderLabels({"Valor"});
        lstConsultar->setColumnWidth(0, ui::TwipsToPixels(5900));
    }
    cmdSeleccionarTodoConsultar->setVisible(similares);
    cmdDeseleccionarTodoConsultar->setVisible(similares);
    cmdPasarConsultar->setVisible(true);
    // One button does two jobs: it passes the ticked articles or registers the typed text as a new
    // entry. cmdPasarConsultar_Click chooses by tipoConsulta_, so this text and that field must
    // agree.
    cmdPasarConsultar->setText(similares ? "Pasar seleccionados" : "Dar de alta");
}

void FrmArtTalles::abrirConsulta(int Fila, int Columna, const std::string& Texto) {
    // The row, column and kind have to be set before filtrarConsulta runs, since it reads them to
    // choose its source. PonValorConsulta later writes into this same cell.
    filaConsulta_ = Fila;
    columnaConsulta_ = Columna;
    tipoConsulta_ = kKindCelda;
    {
        // Keeps the new text from starting a filtering of its own when the frame is already open;
        // the call below does it once.
        const QSignalBlocker b(txtConsultar);
        txtConsultar->setText(Q(Trim(Texto)));
    }
    filtrarConsulta();
    frmConsultar->setTitle(Columna == kColSexo    ? "Consultar Sexo"
                           : Columna == kColTalle ? "Consultar Talle"
                                                  : "Consultar Color");
    frmConsultar->show();
    frmConsultar->raise();
    txtConsultar->setFocus();
    txtConsultar->selectAll();
}

void FrmArtTalles::filtrarConsulta() {
    const std::string s = UCase(Trim(S(txtConsultar->text())));
    // Clears the list first, so each change of the text rebuilds the whole list and does not add
    // to the last result.
    prepararConsulta(tipoConsulta_);
    if (tipoConsulta_ == kKindSimilares) {
        buscarSimilares();
        return;
    }
    auto agrega = [&](const std::string& texto) { new QTreeWidgetItem(lstConsultar, QStringList{Q(Trim(texto))}); };
    if (columnaConsulta_ == kColSexo) {
        // The typed text goes through claveSexo and is then looked for in both the shown text and
        // the key of each entry. An empty result lists every sex.
        const std::string k = claveSexo(s);
        for (int i = 0; i < LstSexo->count(); ++i) {
            const std::string texto = S(LstSexo->item(i)->text());
            const std::string clave = S(LstSexo->item(i)->data(Qt::UserRole).toString());
            if (k.empty() || UCase(texto).find(k) != std::string::npos || UCase(clave).find(k) != std::string::npos)
                agrega(texto);
        }
    } else if (columnaConsulta_ == kColTalle || columnaConsulta_ == kColColor) {
        const QListWidget* lista = columnaConsulta_ == kColTalle ? lstTalles : lstColores;
        for (int i = 0; i < lista->count(); ++i) {
            const std::string texto = S(lista->item(i)->text());
            if (s.empty() || UCase(Trim(texto)).find(s) != std::string::npos) agrega(texto);
        }
    }
    // Makes the first match current, so Return in the box can take it without going to the list.
    if (lstConsultar->topLevelItemCount() > 0) lstConsultar->setCurrentItem(lstConsultar->topLevelItem(0));
}

void FrmArtTalles::elegirConsulta() {
    QTreeWidgetItem* item = lstConsultar->currentItem();
    if (!item) return;
    if (tipoConsulta_ == kKindSimilares) {
        // In the similar-articles list a double click only turns the tick round; the articles are
        // passed to the grid later, together.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    std::string v = Trim(S(item->text(0)));
    if (columnaConsulta_ == kColSexo) {
        // The grid's sex column holds the key and not the text shown in the list, so the chosen
        // text is turned back into its key with the pairs taken from LstSexo.
        std::vector<ItemSexo> lista;
        for (int i = 0; i < LstSexo->count(); ++i)
            lista.push_back({S(LstSexo->item(i)->data(Qt::UserRole).toString()), S(LstSexo->item(i)->text())});
        v = claveSexoLista(v, lista);
    } else if (columnaConsulta_ != kColTalle && columnaConsulta_ != kColColor) {
        return;
    }
    PonValorConsulta(v);
}

void FrmArtTalles::PonValorConsulta(const std::string& v) {
    // An empty value leaves the cell and the open frame as they are.
    if (v.empty()) return;
    MSFlexGrid1->SetTextMatrix(filaConsulta_, columnaConsulta_, v);
    // The procedence depends on the sex and size cells, so it is worked out again after the new
    // value is in the grid.
    actualizarProcedencia(filaConsulta_);
    frmConsultar->hide();
    MSFlexGrid1->SetRow(filaConsulta_);
    MSFlexGrid1->SetCol(columnaConsulta_);
    MSFlexGrid1->setFocus();
}

void FrmArtTalles::agregarDesdeConsulta() {
    const std::string texto = Trim(S(txtConsultar->text()));
    if (texto.empty()) {
        Aviso("Debe ingresar un valor.");
        txtConsultar->setFocus();
        return;
    }
    std::string r;
    if (columnaConsulta_ == kColSexo) r = agregarSexo(texto);
    else if (columnaConsulta_ == kColTalle) r = agregarColorTalle(kPrefijoTalle, texto);
    else if (columnaConsulta_ == kColColor) r = agregarColorTalle(kPrefijoColor, texto);
    else return;
    // No entry was made, so the frame stays open with the typed text and the cell is not touched.
    if (Trim(r).empty()) return;
    {
        // With the signal blocked, the list is filtered once by the call below and not also by the
        // change of text.
        const QSignalBlocker b(txtConsultar);
        txtConsultar->setText(Q(r));
    }
    filtrarConsulta();
    // The entry just made goes into the cell (the list's first entry may be
    // another one that holds its text: "N" is in "U - UNISEX").
    PonValorConsulta(Trim(r));
}

void FrmArtTalles::consultarCelda() {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (g.Row() < 1) return;
    const int fila = g.Row(), columna = g.Col();
    const bool editor = Visible(txtEdit);
    // While a cell is being edited the grid still holds the old value, so the editor's text is the
    // one to search for.
    const std::string texto = editor ? S(txtEdit->text()) : g.TextMatrix(fila, columna);
    if (columna == kColSexo || columna == kColTalle || columna == kColColor) {
        abrirConsulta(fila, columna, texto);
        // The editor can go now because its text was copied above and is already in the frame's
        // box.
        if (editor) txtEdit->hide();
        g.SetCol(columna);
        txtConsultar->setFocus();
        return;
    }
    std::string tabla = "Quendaril", buscado = texto, elegido, d1, d2, d3;
    lookup::SubConsultaLike(tabla, buscado, elegido, false, false, "", d1, d2, d3);
    lookup::gConsultas().CampoDevuelto = "IdArticulo";
    const std::string codigo = Trim(lookup::gConsultas().ValorDevuelto);
    // Nothing was chosen: the row stays as it is and an open editor stays open with its text.
    if (codigo.empty()) return;
    if (editor) txtEdit->hide();
    // In a column other than sex, size and colour, the chosen article replaces the whole row and
    // not just the cell that was consulted.
    cargarFila(fila, codigo);
    g.SetRow(fila);
    g.SetCol(columna);
    g.setFocus();
}

// ---- Similar articles ----

std::string FrmArtTalles::filtroDescripcion() const { return variantes::filtroDescripcion(pDescPadre); }

void FrmArtTalles::buscarSimilares() {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(SentenciaSimilares(pCodArtPadre, pDescPadre, S(txtConsultar->text())), rs);
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            auto* item = new QTreeWidgetItem(lstConsultar, QStringList{Q(Trim(rs("IDARTICULO").GetValue().AsText())),
                                                                       Q(Trim(rs("Descripcion").GetValue().AsText())),
                                                                       Q(Trim(rs("codigobarra").GetValue().AsText()))});
            // A tree item shows no tick box until a check state is set, so even the unticked state
            // has to be given.
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    db.CierraRecordset(rs);
    if (lstConsultar->topLevelItemCount() > 0) lstConsultar->setCurrentItem(lstConsultar->topLevelItem(0));
}

void FrmArtTalles::cmdBuscarart_Click() {
    tipoConsulta_ = kKindSimilares;
    // This search belongs to no cell, so the row and column of an earlier consult are cleared.
    filaConsulta_ = 0;
    columnaConsulta_ = 0;
    {
        const QSignalBlocker b(txtConsultar);
        txtConsultar->setText(Q(Trim(pDescPadre)));
    }
    filtrarConsulta();
    // The frame is shown only after the search, so when nothing is found the user gets the notice
    // and no empty list opens.
    if (lstConsultar->topLevelItemCount() == 0) {
        Aviso("No se encontraron articulos similares para el articulo padre.");
        return;
    }
    frmConsultar->setTitle("Articulos similares");
    frmConsultar->show();
    frmConsultar->raise();
    txtConsultar->setFocus();
    txtConsultar->selectAll();
}

bool FrmArtTalles::existeEnGrilla(const std::string& Codigo) const {
    // Trimmed on both sides because a generated row holds its code padded to 25 characters.
    const std::string c = Trim(Codigo);
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (IEquals(Trim(MSFlexGrid1->TextMatrix(r, kColCodigo)), c)) return true;
    return false;
}

int FrmArtTalles::primeraFilaLibre() {
    ui::FlexGrid& g = *MSFlexGrid1;
    for (int r = 1; r < g.Rows(); ++r)
        if (Trim(g.TextMatrix(r, kColCodigo)).empty()) return r;
    // No blank row was left, so one is added. With 4 rows, where 1 to 3 hold codes, the grid grows
    // to 5 and row 4 is returned.
    g.SetRows(g.Rows() + 1);
    return g.Rows() - 1;
}

void FrmArtTalles::agregarArticulo(const std::string& Codigo) {
    if (Trim(Codigo).empty() || existeEnGrilla(Codigo)) return;
    const int r = primeraFilaLibre();
    const bool ultima = r == MSFlexGrid1->Rows() - 1;
    cargarFila(r, Codigo);
    // Keeps a blank row at the end when the last one was just used. AgregaFilas writes its first
    // row over the last row of the grid, so without this blank the article added here would be
    // overwritten.
    if (ultima) MSFlexGrid1->SetRows(MSFlexGrid1->Rows() + 1);
}

bool FrmArtTalles::hayArticulosEnGrilla() const {
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (!Trim(MSFlexGrid1->TextMatrix(r, kColCodigo)).empty()) return true;
    return false;
}

void FrmArtTalles::cmdSeleccionarTodoConsultar_Click() {
    if (tipoConsulta_ != kKindSimilares) return;
    for (int i = 0; i < lstConsultar->topLevelItemCount(); ++i) lstConsultar->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void FrmArtTalles::cmdDeseleccionarTodoConsultar_Click() {
    if (tipoConsulta_ != kKindSimilares) return;
    for (int i = 0; i < lstConsultar->topLevelItemCount(); ++i)
        lstConsultar->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void FrmArtTalles::cmdPasarConsultar_Click() {
    if (tipoConsulta_ == kKindCelda) {
        agregarDesdeConsulta();
        return;
    }
    if (tipoConsulta_ != kKindSimilares) return;
    // The ticked codes are copied out first, so the list is no longer needed while the grid is
    // being filled.
    std::vector<std::string> codigos;
    for (int i = 0; i < lstConsultar->topLevelItemCount(); ++i)
        if (lstConsultar->topLevelItem(i)->checkState(0) == Qt::Checked)
            codigos.push_back(S(lstConsultar->topLevelItem(i)->text(0)));
    int agregados = 0;
    for (const std::string& c : codigos) {
        // agregarArticulo skips a repeated code too; the test is made here as well so that only
        // new articles are counted for the notice below.
        if (existeEnGrilla(c)) continue;
        agregarArticulo(c);
        ++agregados;
    }
    frmConsultar->hide();
    tipoConsulta_ = 0;
    hayCambios_ = true;
    MSFlexGrid1->setFocus();
    if (agregados == 0) Aviso("No se agregaron articulos nuevos al listado.");
}

void FrmArtTalles::txtConsultar_KeyDown(int& KeyCode) {
    // Esc is let through even when the frame is hidden, because Form_KeyDown sees the key first
    // and has already hidden it. The rest of the closing, resetting the kind and moving the focus,
    // still has to be done here.
    if (!Visible(frmConsultar) && KeyCode != ui::vbKey::Escape) return;
    const bool hay = lstConsultar->topLevelItemCount() > 0;
    if (KeyCode == ui::vbKey::Escape) {
        frmConsultar->hide();
        tipoConsulta_ = 0;
        MSFlexGrid1->setFocus();
        KeyCode = 0;
    } else if (KeyCode == ui::vbKey::Down) {
        if (hay) lstConsultar->setFocus();
        KeyCode = 0;
    } else if (KeyCode == ui::vbKey::Return) {
        // Cleared before the work starts, so Return counts as used whichever branch runs and even
        // if it ends in an error.
        KeyCode = 0;
        if (tipoConsulta_ == kKindSimilares) {
            if (hay) cmdPasarConsultar_Click();
        } else if (hay && lstConsultar->currentItem()) {
            elegirConsulta();
        } else {
            // No entry matches the typed text, so Return registers it as a new sex, size or colour
            // and puts it into the cell.
            agregarDesdeConsulta();
        }
    }
}

void FrmArtTalles::lstConsultar_KeyDown(int& KeyCode) {
    if (KeyCode == ui::vbKey::Return) {
        KeyCode = 0;
        // Return passes every ticked article of the similar list, not the highlighted one; in a
        // cell consult it takes the highlighted entry.
        if (tipoConsulta_ == kKindSimilares) cmdPasarConsultar_Click();
        else elegirConsulta();
    } else if (KeyCode == ui::vbKey::Escape) {
        frmConsultar->hide();
        tipoConsulta_ = 0;
        MSFlexGrid1->setFocus();
        KeyCode = 0;
    }
}

// ---- A new parent, another parent ----

void FrmArtTalles::mostrarCrearPadre() {
    // The boxes start from the current parent as a proposal. A code that already exists is refused
    // by crearArticuloPadre, so the user has to change it before accepting.
    txtCrearCodigo->setText(lblIdarticulo->text());
    txtCrearDescripcion->setText(Q(Trim(pDescPadre)));
    fraCrearArt->show();
    fraCrearArt->raise();
    txtCrearCodigo->setFocus();
}

void FrmArtTalles::ocultarCrearPadre() {
    fraCrearArt->hide();
    txtCrearCodigo->clear();
    txtCrearDescripcion->clear();
    // Ends the creating state, after which cmdAceptarCrearArt_Click does nothing.
    creandoPadre_ = false;
}

void FrmArtTalles::cmdCrearArt_Click() {
    if (hayCambios_ && ui::MsgBox("Hay cambios sin grabar. Desea continuar?", ui::vbYesNo + ui::vbQuestion, "Aviso") ==
                           ui::vbNo)
        return;
    creandoPadre_ = true;
    mostrarCrearPadre();
}

void FrmArtTalles::cmdCancelarCrearArt_Click() { ocultarCrearPadre(); }

void FrmArtTalles::txtCrearCodigo_KeyDown(int& KeyCode) {
    if (KeyCode == ui::vbKey::Return) {
        KeyCode = 0;
        // Return leads from the code to the description, and a second Return there accepts the new
        // parent.
        txtCrearDescripcion->setFocus();
    } else if (KeyCode == ui::vbKey::Escape) {
        KeyCode = 0;
        ocultarCrearPadre();
    }
}

void FrmArtTalles::txtCrearDescripcion_KeyDown(int& KeyCode) {
    if (KeyCode == ui::vbKey::Return) {
        KeyCode = 0;
        cmdAceptarCrearArt_Click();
    } else if (KeyCode == ui::vbKey::Escape) {
        KeyCode = 0;
        ocultarCrearPadre();
    }
}

bool FrmArtTalles::crearArticuloPadre(const std::string& Codigo, const std::string& Descripcion) {
    // Both texts are trimmed before the tests, so one made of blanks counts as empty. On each
    // refusal the parent in use is not changed and false is returned.
    const std::string codigo = Trim(Codigo), descripcion = Trim(Descripcion);
    if (codigo.empty()) {
        Aviso("Debe informar el codigo del articulo padre.");
        txtCrearCodigo->setFocus();
        return false;
    }
    if (descripcion.empty()) {
        Aviso("Debe informar la descripcion del articulo padre.");
        txtCrearDescripcion->setFocus();
        return false;
    }
    // The current parent is the row to copy from. The search takes the code by reference, so it is
    // given a copy and pCodArtPadre is not exposed to it.
    std::string base = pCodArtPadre;
    ado::Recordset rsBase = ado::Recordset::Nothing();
    if (!BuscaArticuloPorCodigo(base, rsBase)) {
        Aviso("No se pudo encontrar el articulo base a copiar.", 16);
        return false;
    }
    {
        std::string otro = codigo;
        ado::Recordset rsOtro = ado::Recordset::Nothing();
        // Any hit refuses the code; unlike LlenaGenerados, this does not compare the IdArticulo of
        // the row that was found.
        if (BuscaArticuloPorCodigo(otro, rsOtro)) {
            Aviso("Ya existe un articulo con ese codigo.");
            txtCrearCodigo->setFocus();
            txtCrearCodigo->selectAll();
            return false;
        }
    }
    auto& db = database::gDBPrincipal();
    const std::string ancho = platform::suite::gUtilGeneral().AnchoFijo(codigo, 25);
    // The new row in one statement: every column of the base row but its code,
    // description and row number, then the columns a parent never takes over.
    std::string columnas, valores;
    // The new row's columns: a field of the base row the item view lacks is skipped.
    ado::Recordset nueva;
    // The condition is never true, so no rows come back, but the recordset still describes the
    // columns that exist.
    db.AbrirRecordset("SELECT * FROM QUENDARIL WHERE 1 = 0", nueva);
    const ado::Fields propias = nueva.GetFields();
    auto existeColumna = [&](const std::string& nombre) { return propias.IndexOf(nombre).has_value(); };
    const ado::Fields campos = rsBase.GetFields();
    // Adds a column and its value together, so the two lists always have the same length and
    // order. After ("A", "1") and ("B", "NULL") they read "A, B" and "1, NULL".
    auto pon = [&](const std::string& columna, const std::string& literal) {
        columnas += (columnas.empty() ? "" : ", ") + columna;
        valores += (valores.empty() ? "" : ", ") + literal;
    };
    static const char* const kVacias[] = {"CodigoBarra", "SexoDefault", "TalleDefault", "ColorDefault", "Presentacion"};
    for (long i = 0; i < campos.Count(); ++i) {
        const std::string nombre = Trim(campos[i].Name());
        // The code and the description are left out here because they are added after the loop
        // with the new values; copying them as well would name a column twice in the INSERT.
        if (IEquals(nombre, "IDARTICULO") || IEquals(nombre, "DESCRIPCION") || IEquals(nombre, "id") ||
            !existeColumna(nombre))
            continue;
        bool vacia = false;
        for (const char* v : kVacias) vacia = vacia || IEquals(nombre, v);
        if (vacia) {
            pon(nombre, "''");
        } else if (IEquals(nombre, "Procedencia")) {
            // A parent has no parent of its own. cargarDatosPadre reads an empty PROCEDENCIA in
            // just that way, so the base row's value must not be copied.
            pon(nombre, "NULL");
        } else if (const std::string l = LiteralPropagado(nombre, campos[i].Type(), campos[i].GetValue()); !l.empty()) {
            // A column whose literal comes back empty is left out of both lists, and the database
            // gives it its default value.
            pon(nombre, l);
        }
    }
    db.CierraRecordset(nueva);
    pon("IdArticulo", db.SQLTexto(ado::Value(ancho)));
    pon("Descripcion", db.SQLTexto(ado::Value(descripcion)));
    // Errors left by earlier statements are cleared, so the count read after the INSERT speaks
    // only of the INSERT.
    db.gCnn.GetErrors().Clear();
    {
        const database::SinCajasAcotado sinCajas(db);
        db.EjecutaConsultaSQL("INSERT INTO Quendaril (" + columnas + ") VALUES (" + valores + ")");
    }
    if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) {
        const ado::Errors& e = db.gCnn.GetErrors();
        // The text is copied before the next line clears the collection it comes from.
        const std::string texto = e.Count() > 0 ? e[0].description : "No se pudo grabar el articulo padre.";
        db.gCnn.GetErrors().Clear();
        Aviso(texto, 16);
        return false;
    }
    // The window moves to the new parent only after the row is stored, so a failed INSERT leaves
    // the old one in use. The code is kept padded to 25 here, and the comparisons in this window
    // trim it.
    pCodArtPadre = ancho;
    pDescPadre = descripcion;
    return true;
}

void FrmArtTalles::cmdAceptarCrearArt_Click() {
    if (!creandoPadre_) return;
    // When the creation is refused the frame stays open with what was typed, so it can be
    // corrected.
    if (!crearArticuloPadre(S(txtCrearCodigo->text()), S(txtCrearDescripcion->text()))) return;
    // Asked after the creation, when pCodArtPadre already names the new parent, and before
    // Form_Load, while the grid still lists the articles to relate.
    if (usaProcedencia() && hayArticulosEnGrilla() &&
        ui::MsgBox("Desea relacionar todos los articulos del listado con el nuevo articulo padre?",
                   ui::vbYesNo + ui::vbQuestion, "Aviso") == ui::vbYes)
        GrabarArtProcedencia();
    ocultarCrearPadre();
    // The unsaved-changes mark is dropped before the window is loaded again for the new parent.
    hayCambios_ = false;
    Form_Load();
    Aviso("Articulo padre creado correctamente.");
}

void FrmArtTalles::cmdCambiarArt_Click() {
    if (hayCambios_ && ui::MsgBox("Hay cambios sin grabar. Desea continuar?", ui::vbYesNo + ui::vbQuestion, "Aviso") ==
                           ui::vbNo)
        return;
    std::string tabla = "Quendaril", buscado = S(lblIdarticulo->text()), elegido, d1, d2, d3;
    lookup::SubConsultaLike(tabla, buscado, elegido, false, false, "", d1, d2, d3);
    lookup::gConsultas().CampoDevuelto = "IdArticulo";
    std::string codigo = Trim(lookup::gConsultas().ValorDevuelto);
    // Nothing was chosen, so the current parent and the unsaved changes stay as they are.
    if (codigo.empty()) return;
    ado::Recordset rs = ado::Recordset::Nothing();
    if (!BuscaArticuloPorCodigo(codigo, rs)) return;
    // The code and description come from the record found, not from the search text, so they are
    // the stored ones. The later calls show this parent and load the window for it.
    pCodArtPadre = Trim(rs("IdArticulo").GetValue().AsText());
    pDescPadre = Trim(rs("Descripcion").GetValue().AsText());
    mostrarPadre();
    hayCambios_ = false;
    Form_Load();
}

}  // namespace items::variantes
