// frmArtTalles: the sex or side list, the size and colour lists with their
// catalogues, the size and colour entry of the size and colour steps, and the
// entries the consult frame creates.
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "items/variants/catalogs.h"
#include "items/variants/frm_art_talles_shared.h"
#include "platform/ui/operator.h"
#include "session/config_store.h"

namespace items::variantes {

namespace {

// Key of a sex or side entry, kept beside the shown text. The size and colour lists leave it
// unset, since their entries are found by name.
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolColor = Qt::UserRole + 1;

// clave goes behind the item in kRolClave, and leyenda is the text shown.
struct EntradaSexo {
    const char* clave;
    const char* leyenda;
};
constexpr EntradaSexo kSexos[] = {
    {"H", "H - HOMBRE"}, {"M", "M - MUJER"}, {"U", "U - UNISEX"}, {"J", "J - JUNIOR"}, {"O", "O - OTROS"}};
// "U" is a key in both tables with a different legend, so a key alone does not tell which table it
// came from; pLados does.
constexpr EntradaSexo kLados[] = {{"D", "D - DERECHA"}, {"I", "I - IZQUIERDA"}, {"U", "U - INDISTINTO"}};


}  // namespace

// The tick an entry had when the window last saw it.
constexpr int kRolTilde = Qt::UserRole + 2;
// The tick the stored variants give the entry.
constexpr int kRolTildeGuardada = Qt::UserRole + 3;

// Sets the visible tick and both remembered ticks together, so TildeCambiada answers false
// straight afterwards. The list's signals are blocked because setCheckState and setData each emit
// itemChanged, which would look like a click by the operator.
void PonTilde(QListWidgetItem* item, bool tilde) {
    const QSignalBlocker bloqueo(item->listWidget());
    item->setCheckState(tilde ? Qt::Checked : Qt::Unchecked);
    item->setData(kRolTilde, tilde);
    item->setData(kRolTildeGuardada, tilde);
}

// Changes only the stored tick. The visible tick and the last seen one stay, so an entry can be
// ticked on screen while its stored tick is still false.
void PonTildeGuardada(QListWidgetItem* item, bool tilde) {
    const QSignalBlocker bloqueo(item->listWidget());
    item->setData(kRolTildeGuardada, tilde);
}

bool TildeGuardada(const QListWidgetItem* item) { return item->data(kRolTildeGuardada).toBool(); }

// Tells a real tick change from other item changes, such as a new text or colour, which Qt reports
// through the same signal. Asking consumes the change: the new tick becomes the last seen one, so
// a second call answers false. For example, with false remembered and the box now checked, the
// first call gives true and the next gives false.
bool TildeCambiada(QListWidgetItem* item) {
    const bool tilde = item->checkState() == Qt::Checked;
    if (item->data(kRolTilde).toBool() == tilde) return false;
    // Storing the role emits itemChanged as well; without the blocker a handler of that signal
    // would be entered again from here.
    const QSignalBlocker bloqueo(item->listWidget());
    item->setData(kRolTilde, tilde);
    return true;
}

namespace {

// Passing the list to the constructor appends the item and makes the list its owner. PonTilde
// needs the item already in the list to find whose signals to block, and it also sets a check
// state, without which Qt draws no check box.
QListWidgetItem* Tildable(QListWidget* lista, const std::string& texto) {
    auto* item = new QListWidgetItem(Q(texto), lista);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    PonTilde(item, false);
    return item;
}

// Null when nothing is selected. The item still belongs to the list, so the caller must not delete
// it.
QListWidgetItem* Seleccionada(const QListWidget* lista) {
    const QList<QListWidgetItem*> sel = lista->selectedItems();
    return sel.isEmpty() ? nullptr : sel.front();
}

// White is listed in black.
long ColorDeLista(long color) { return color == ui::vbWhite ? ui::vbBlack : color; }

// The number a code label shows; "." and blanks are 0.
double NumeroDe(const QLabel* l) { return platform::suite::gUtilGeneral().ConvierteDoble(S(l->text())); }

}  // namespace

// ---- Lists ----

void FrmArtTalles::cargaSexos() {
    LstSexo->setWrapping(true);
    // clear() deletes the items together with their ticks, so ticks have to be set again after
    // loading, as tildaSexo does for one key.
    LstSexo->clear();
    const auto agrega = [&](const EntradaSexo& e) { Tildable(LstSexo, e.leyenda)->setData(kRolClave, e.clave); };
    if (pLados)
        for (const EntradaSexo& e : kLados) agrega(e);
    else
        for (const EntradaSexo& e : kSexos) agrega(e);
}

void FrmArtTalles::cargaTalles() {
    lstTalles->setWrapping(true);
    lstTalles->clear();
    std::vector<EntradaCatalogo> talles = LeeCatalogo(Catalogo::Talle);
    // Only sides mode gets a default size. Otherwise an empty catalogue leaves the list empty.
    if (talles.empty() && pLados) {
        CreaUnico(Catalogo::Talle);
        // The catalogue was read before UNICO was created, so the new entry is added to the local
        // copy by hand instead of reading again.
        talles.push_back({"UNICO", {}});
    }
    for (const EntradaCatalogo& t : talles) Tildable(lstTalles, t.valor);
}

// The role keeps the painted colour and not the one passed in: an entry given vbWhite is both
// shown and remembered as vbBlack.
void FrmArtTalles::AgregaColorALista(const std::string& nombre, long color) {
    QListWidgetItem* item = Tildable(lstColores, nombre);
    const long pintado = ColorDeLista(color);
    item->setData(kRolColor, static_cast<qlonglong>(pintado));
    item->setForeground(ui::ColorDeVB(pintado));
}

void FrmArtTalles::cargaColores() {
    lstColores->clear();
    std::vector<EntradaCatalogo> colores = LeeCatalogo(Catalogo::Color);
    for (const EntradaCatalogo& c : colores) {
        mensaje(c.valor, false);
        std::string numero = c.valorAux;
        // The entry's second value is its colour as decimal text: "255" becomes 255, which is red
        // in VB's order. A blank value converts to 0, so that entry is listed in black.
        AgregaColorALista(c.valor, static_cast<long>(platform::suite::gUtilGeneral().ConvierteDoble(numero)));
    }
    // The loop had nothing to list in this case, so UNICO is created in the catalogue and put in
    // the list directly.
    if (colores.empty() && pLados) {
        CreaUnico(Catalogo::Color);
        AgregaColorALista("UNICO", ui::vbBlack);
    }
    mensaje({}, true);
}

// Ticks the first entry with this key and leaves the other ticks alone; an unknown key changes
// nothing. As it goes through PonTilde, the tick counts as stored and not as a change by the
// operator. Keys are compared trimmed and without regard to case.
void FrmArtTalles::tildaSexo(const std::string& Clave) {
    for (int i = 0; i < LstSexo->count(); ++i) {
        if (IEquals(Trim(S(LstSexo->item(i)->data(kRolClave).toString())), Trim(Clave))) {
            PonTilde(LstSexo->item(i), true);
            return;
        }
    }
}

// ---- Translations ----

std::string FrmArtTalles::CodigoTalle(const std::string& Nombre) const { return variantes::CodigoTalle(Nombre); }
// These members forward to the namespace functions of the same name. The variantes:: qualifier is
// required: without it the name would resolve to the member itself, which would call itself
// without end.
std::string FrmArtTalles::CodigoColor(const std::string& Nombre) const { return variantes::CodigoColor(Nombre); }
std::string FrmArtTalles::NuevoTalle() const { return variantes::NuevoTalle(); }
std::string FrmArtTalles::NuevoColor() const { return variantes::NuevoColor(); }
std::string FrmArtTalles::obtenerTalle(const std::string& c) const { return variantes::obtenerTalle(c); }
std::string FrmArtTalles::obtenerColor(const std::string& c) const { return variantes::obtenerColor(c); }

// ---- List clicks ----

void FrmArtTalles::LstSexo_Click() { hayCambios_ = true; }

// Loads the selected size into the entry boxes. The code label decides what the next save does: a
// code above 0 makes cmdNuevoTalle_Click look for an entry to rename, anything else creates a new
// one.
void FrmArtTalles::lstTalles_Click() {
    QListWidgetItem* item = Seleccionada(lstTalles);
    if (!item) return;
    txtNombreTalle->setText(item->text());
    // The name is trimmed for the lookup because sizes added by cmdNuevoTalle_Click are listed
    // with a leading blank.
    lblCodTalle->setText(Q(Trim(CodigoTalle(Trim(S(item->text()))))));
    hayCambios_ = true;
}

void FrmArtTalles::lstColores_Click() {
    QListWidgetItem* item = Seleccionada(lstColores);
    if (!item) return;
    const std::string nombre = Trim(S(item->text()));
    txtNombre->setText(item->text());
    PonColorElegido(static_cast<long>(item->data(kRolColor).toLongLong()));
    lblCodColor->setText(Q(Trim(CodigoColor(nombre))));
    // Cleared before the lookup, so an entry with a blank name does not keep showing the colour of
    // the one clicked before.
    txtColor->clear();
    if (!nombre.empty()) {
        std::string aux;
        session::Cfg(kPrefijoColor + nombre, aux, "DATOS");
        txtColor->setText(Q(aux));
    }
    hayCambios_ = true;
}

// ---- Colour entry ----

void FrmArtTalles::cmdSelColor_Click() {
    // The chosen number is kept in colorTxtColor_, and that is what cmdNuevoColor_Click saves. The
    // text of txtColor is only checked there for not being blank.
    colorTxtColor_ = EligeColorEnCaja(this, cdlColor, txtColor);
}

void FrmArtTalles::CmdNuevocol_Click() {
    txtNombre->clear();
    txtColor->clear();
    // "." reads as 0 in NumeroDe, so the next save creates an entry instead of renaming the one
    // last clicked.
    lblCodColor->setText(".");
}

// Removes all entries with the name, duplicates included. It runs backwards because taking a row
// moves the later ones up: going forwards, after taking row 2 the old row 3 would be skipped.
// takeItem hands the item over to the caller, hence the delete. nombre must arrive trimmed, as
// only the list's text is trimmed here.
void FrmArtTalles::QuitaEntradas(QListWidget* lista, const std::string& nombre) {
    for (int i = lista->count() - 1; i >= 0; --i)
        if (IEquals(Trim(S(lista->item(i)->text())), nombre)) delete lista->takeItem(i);
}

namespace {

// The list entry a rename changes: the selected one when it shows the old name,
// else the first that does.
QListWidgetItem* EntradaARenombrar(QListWidget* lista, const std::string& viejo) {
    QListWidgetItem* sel = Seleccionada(lista);
    if (sel && IEquals(Trim(S(sel->text())), viejo)) return sel;
    for (int i = 0; i < lista->count(); ++i)
        if (IEquals(Trim(S(lista->item(i)->text())), viejo)) return lista->item(i);
    // Null when nothing is selected either, which RenombraEnLista checks before it sets the text.
    return sel;
}

}  // namespace

// Bundles a catalogue with its list, name box, code label and status label, so renaming and
// deleting are written once for sizes and colours.
FrmArtTalles::EntradaDeCatalogo FrmArtTalles::Entrada(Catalogo catalogo) const {
    if (catalogo == Catalogo::Color) return {catalogo, lstColores, txtNombre, lblCodColor, lblEstadoColores};
    return {catalogo, lstTalles, txtNombreTalle, lblCodTalle, lblEstadoTalle};
}

void FrmArtTalles::RenombraEnLista(const EntradaDeCatalogo& e, const std::string& codigo, const std::string& nombre,
                                   const std::string& viejo, const std::string& color) {
    const std::string error =
        RenombraEntrada(e.catalogo, codigo, nombre, viejo, color, condicionVariantes(pCodArtPadre, usaProcedencia()));
    // RenombraEntrada answers with an error text, empty on success. After an error the list and
    // the boxes stay as they were, so the operator can correct the name and save again.
    if (!error.empty()) {
        Aviso(error, 0, "ATENCION");
        return;
    }
    if (QListWidgetItem* item = EntradaARenombrar(e.lista, viejo)) item->setText(Q(nombre));
    e.nombre->clear();
    // Back to "no code", so the name typed next is saved as a new entry and does not rename this
    // one again.
    e.codigo->setText(".");
    e.nombre->setFocus();
}

// True only when the entry was really deleted; cmdEliminarColor_Click relies on this to clear its
// own boxes. The catalogue entry goes before the list rows, and both are left untouched when an
// article still uses the name.
bool FrmArtTalles::EliminaDeLista(const EntradaDeCatalogo& e, const char* sinNombre, const char* enUso) {
    const std::string nombre = Trim(S(e.nombre->text()));
    if (nombre.empty()) {
        Aviso(sinNombre);
        return false;
    }
    // A name without a stored value in the catalogue ends here without a message.
    if (Trim(session::Cfg(std::string(Prefijo(e.catalogo)) + nombre, "DATOS")).empty()) return false;
    if (EntradaEnUso(e.catalogo, nombre)) {
        Aviso(enUso);
        return false;
    }
    BorraEntrada(e.catalogo, nombre);
    QuitaEntradas(e.lista, nombre);
    e.estado->setText("Eliminado correctamente.");
    // The code label keeps the deleted code. The next save finds no name for it through
    // NombreDeCodigo and therefore creates a new entry.
    e.nombre->clear();
    return true;
}

void FrmArtTalles::cmdNuevoColor_Click() {
    const std::string nombre = Trim(S(txtNombre->text()));
    if (nombre.empty()) {
        Aviso("Debe informar el nombre del color!");
        return;
    }
    if (Trim(S(txtColor->text())).empty()) {
        Aviso("Debe informar el color");
        return;
    }
    // Saved as decimal text, the form cargaColores converts back to a number.
    const std::string color = std::to_string(colorTxtColor_);
    const std::string codigo = Trim(S(lblCodColor->text()));
    // A code whose entry is gone (deleted meanwhile) saves a new entry.
    const std::string viejo = NumeroDe(lblCodColor) > 0 ? NombreDeCodigo(Catalogo::Color, codigo) : std::string();
    // Reached with label "." (0, so no lookup) or with a code that no longer has a name. With
    // label "12" and a name found for code 12, the rename below runs instead.
    if (viejo.empty()) {
        GrabaEntradaNueva(Catalogo::Color, nombre, color);
        lblEstadoColores->setText("Grabado Correctamente.");
        // repaint() draws the label at once, without waiting for the event loop.
        lblEstadoColores->repaint();
        AgregaColorALista(nombre, colorTxtColor_);
        txtNombre->clear();
        txtColor->clear();
        PonColorElegido(ui::vbWhite);
        return;
    }
    RenombraEnLista(Entrada(Catalogo::Color), codigo, nombre, viejo, color);
}

void FrmArtTalles::cmdEliminarColor_Click() {
    if (!EliminaDeLista(Entrada(Catalogo::Color), "No selecciono un color!",
                        "No puede eliminar el color ya que hay articulos que lo utilizan!"))
        return;
    // EliminaDeLista knows only the controls both catalogues share, so the colour box and the
    // chosen colour are reset here, and only after a deletion.
    txtColor->clear();
    PonColorElegido(ui::vbWhite);
}

// ---- Size entry ----

void FrmArtTalles::CmdNuevo_Click() {
    txtNombreTalle->clear();
    lblCodTalle->setText(".");
}

void FrmArtTalles::cmdNuevoTalle_Click() {
    const std::string nombre = Trim(S(txtNombreTalle->text()));
    if (nombre.empty()) {
        Aviso("Debe informar un talle!");
        return;
    }
    const std::string codigo = Trim(S(lblCodTalle->text()));
    const std::string viejo = NumeroDe(lblCodTalle) > 0 ? NombreDeCodigo(Catalogo::Talle, codigo) : std::string();
    if (viejo.empty()) {
        GrabaEntradaNueva(Catalogo::Talle, nombre);
        // The label may still hold the code of a deleted size, so it is reset here too.
        lblCodTalle->setText(".");
        lblEstadoTalle->setText("Grabado correctamente.");
        lblEstadoTalle->repaint();
        // The leading blank does no harm to later searches, which trim the list's text before
        // comparing.
        Tildable(lstTalles, " " + nombre);
        txtNombreTalle->clear();
        return;
    }
    RenombraEnLista(Entrada(Catalogo::Talle), codigo, nombre, viejo, {});
}

void FrmArtTalles::cmdEliminarTalle_Click() {
    EliminaDeLista(Entrada(Catalogo::Talle), "No selecciono un talle!",
                   "No puede eliminar el talle ya que hay articulos que lo utilizan!");
}

// ---- Entries created from the consult frame ----

std::string FrmArtTalles::agregarColorTalle(const std::string& Prefijo, const std::string& Texto) {
    // Returns the trimmed name when the entry exists or was created, and an empty string for a
    // blank name, an unknown prefix or a failed creation.
    const std::string nombre = Trim(Texto);
    if (nombre.empty()) return {};
    const bool color = IEquals(Prefijo, kPrefijoColor);
    if (!color && !IEquals(Prefijo, kPrefijoTalle)) return {};
    const Catalogo catalogo = color ? Catalogo::Color : Catalogo::Talle;
    // The parameter Prefijo hides the function of that name, hence the qualifier. A name already
    // in the catalogue is returned without adding a second row to the list.
    if (!Trim(session::Cfg(std::string(variantes::Prefijo(catalogo)) + nombre, "DATOS")).empty()) return nombre;
    const std::string error = AltaEntrada(catalogo, nombre);
    if (!error.empty()) {
        Aviso(error, 16);
        return {};
    }
    if (color)
        AgregaColorALista(nombre, ui::vbWhite);
    else
        Tildable(lstTalles, nombre);
    return nombre;
}

// Either match is enough: key "H" with some other word counts as existing because of its key
// alone.
bool FrmArtTalles::existeSexo(const std::string& Clave, const std::string& Leyenda) const {
    const std::string clave = UCase(Trim(Clave));
    const std::string leyenda = UCase(Trim(Leyenda));
    for (int i = 0; i < LstSexo->count(); ++i) {
        if (UCase(Trim(S(LstSexo->item(i)->data(kRolClave).toString()))) == clave ||
            UCase(Trim(S(LstSexo->item(i)->text()))) == leyenda)
            return true;
    }
    return false;
}

// Accepts "key - word" or just a word and returns the key. "n - nene" and "nene" both give key "N"
// and legend "N - NENE".
std::string FrmArtTalles::agregarSexo(const std::string& Texto) {
    const QString texto = Q(Trim(Texto));
    if (texto.isEmpty()) return {};
    QString parteClave, palabra;
    const qsizetype guion = texto.indexOf('-');
    // Only the first hyphen splits the text, so later ones stay in the word. Text that begins with
    // the hyphen has no key and is refused below.
    if (guion >= 0) {
        parteClave = Q(Trim(S(texto.left(guion))));
        palabra = Q(Trim(S(texto.mid(guion + 1))));
    } else {
        parteClave = texto.left(1);
        palabra = texto;
    }
    if (parteClave.isEmpty()) return {};
    // The key is one character long even if more were typed before the hyphen: "AB - C" gives "A".
    const std::string clave = UCase(S(parteClave.left(1)));
    // "X-" has no word, so the key stands in for it and the legend becomes "X - X".
    if (palabra.isEmpty()) palabra = Q(clave);
    const std::string leyenda = clave + " - " + UCase(S(palabra));
    // The key is returned even when nothing is added. "hija" gives "H", which the sex list already
    // holds, so the caller gets the existing entry's key.
    if (!existeSexo(clave, leyenda)) Tildable(LstSexo, leyenda)->setData(kRolClave, Q(clave));
    return clave;
}

}  // namespace items::variantes
