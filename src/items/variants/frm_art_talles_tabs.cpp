// frmArtTalles: the load, the two modes' captions, the tab flow with its step
// checks, the colour-list view and the progress line.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <chrono>
#include <set>
#include <tuple>

#include "database/db_dll.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_records.h"
#include "platform/ui/pending_events.h"
#include "platform/ui/twips.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::variantes {

namespace {

constexpr int kSolapaArticulos = 3;
constexpr int kSolapaStock = 4;
// mensaje runs the event loop at most once in this span, counted from the end of the previous
// pass, except for the call that switches the line off.
constexpr std::chrono::milliseconds kIntervaloEventos{10};

}  // namespace

// UsaProcedenciaComoId is tested before it is called, so a window where it was not set works in
// the mode with all the steps.
bool FrmArtTalles::usaProcedencia() const { return UsaProcedenciaComoId && UsaProcedenciaComoId(); }

void FrmArtTalles::PonSolapa(int indice) { SSTab1->setCurrentIndex(indice); }

bool FrmArtTalles::ListaTieneTilde(const QListWidget* lista) const {
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked) return true;
    return false;
}

// Shows the tabs the mode needs: with procedencia only the variants tab stays, without it all five
// can be reached. Form_Load runs it twice, the second time after cargarDatosPadre, so it must give
// the same result however often it runs.
void FrmArtTalles::prepararSolapas() {
    const bool procedencia = usaProcedencia();
    // Hiding the current tab moves the tab bar by itself; that is no tab change
    // of the window's.
    const QSignalBlocker bloqueo(SSTab1);
    vb::RunStepsResumeNext({
        [&] { SSTab1->setTabText(kSolapaArticulos, procedencia ? "ARTICULOS" : "CODIGO"); },
        [&] {
            for (int t : {0, 1, 2, kSolapaStock}) SSTab1->setTabVisible(t, !procedencia);
        },
        [&] { SSTab1->setTabVisible(kSolapaArticulos, true); },
        [&] {
            if (procedencia) SSTab1->setCurrentIndex(kSolapaArticulos);
        },
    });
    // With the signals blocked, no handler hears of a tab moved here, so the index the bar ended
    // on is recorded by hand.
    solapaPrevia_ = SSTab1->currentIndex();
}

void FrmArtTalles::cargaLabels() {
    prepararSolapas();
    const char* sexo = pLados ? "LADO" : "SEXO";
    const char* talle = pLados ? "MEDIDAS" : "TALLE";
    SSTab1->setTabText(0, sexo);
    Label6->setText(sexo);
    SSTab1->setTabText(1, talle);
    Label2->setText(talle);
    Label7->setText(pLados ? "Tilde los lados deseados y presione siguiente."
                           : "Tilde los sexos deseados y presione siguiente.");
    Label8->setText(pLados ? "Tilde las medidas deseados y presione siguiente."
                           : "Tilde los talles deseados y presione siguiente.");
}

void FrmArtTalles::mostrarPadre() {
    setWindowTitle(Q((pLados ? "Detalle de Lado, Medida y Colores del articulo "
                             : "Detalle de Sexo, Talles y Colores del articulo ") +
                     pCodArtPadre + " - " + pDescPadre));
    const bool procedencia = usaProcedencia();
    frmInfo->setVisible(procedencia);
    cmdBuscarart->setVisible(procedencia);
    if (procedencia) {
        lblIdarticulo->setText(Q(pCodArtPadre));
        lblDetalle->setText(Q(pDescPadre));
    }
}

// The order matters: the lists and the grid are set up before the rows are read, and the rows are
// in the grid before TildesDeGrilla reads them back to tick the lists.
void FrmArtTalles::Form_Load() {
    cargaLabels();
    {
        // Filling the combo moves its index from -1 to 0; blocked, so that this is not taken for a
        // choice of the operator's.
        const QSignalBlocker bloqueo(cmbVista);
        cmbVista->clear();
        cmbVista->addItem("Lista");
        cmbVista->addItem("Detalle");
    }
    const std::string vista = session::Cfg("TIPO_LISTA_COLORES", "DATOS");
    cambiandoSolapa_ = false;
    frmConsultar->hide();
    cargaSexos();
    cargaTalles();
    cargaColores();
    InicializaGrid();
    hayCambios_ = false;
    fraCrearArt->hide();
    cargarDatosPadre();
    prepararSolapas();
    mostrarPadre();
    cargarMostrarWeb();

    ado::Recordset rs;
    // Walked forward once: the rows are read as the walk moves.
    database::gDBPrincipal().AbrirRecordsetAdelante(
        "SELECT * FROM QUENDARIL WHERE " + condicionVariantes(pCodArtPadre, usaProcedencia()), rs);
    bool hayFilas = false;
    std::vector<FilaGrilla> filas;
    // RecuerdaLeida sees the suspended rows too, before they are left out of the grid. hayFilas
    // counts them as well, so an article with nothing but suspended variants still opens on the
    // variants tab.
    for (; !rs.Eof(); rs.MoveNext()) {
        hayFilas = true;
        FilaGrilla f = RecuerdaLeida(rs);
        if (Suspendido(rs)) continue;
        filas.push_back(std::move(f));
    }
    database::gDBPrincipal().CierraRecordset(rs);
    // The rows are painted with the whole grid below.
    const SinRedibujo pausa(*MSFlexGrid1);
    AgregaFilas(filas);
    // The sexes, sizes and colours the variants carry.
    TildesDeGrilla(true);

    if (usaProcedencia() || hayFilas) {
        PonSolapa(kSolapaArticulos);
    } else {
        // The tick goes first: SSTab1_Click turns a move to tab 1 back to tab 0 while LstSexo has
        // no tick.
        tildaSexo("U");
        PonSolapa(1);
    }
    // "1" is the detail view and anything else the list. An empty setting thus gives the list and
    // is stored as "2", and " 1" gives the detail and is stored as "1".
    const bool detalle = IEquals(Trim(vista), "1");
    VistaColores(detalle);
    cmbVista->setCurrentIndex(detalle ? 1 : 0);
    // Written back as the combo's click does; a value already stored as it
    // would be written is left as it is.
    if (vista != (detalle ? "1" : "2")) GrabaVistaColores(detalle);
    colorearGrilla();
    AplicaTema(true);
}

// With muestra the ticks are only added, through PonTilde, and an entry without a variant keeps
// the tick it has. Without it, PonTildeGuardada gets the answer for every entry, yes or no. Row 0
// is passed over, and so are rows with column 2 blank or with 1 in column 10.
void FrmArtTalles::TildesDeGrilla(bool muestra) {
    // The sexes, sizes and colours of the listed variants that are not suspended.
    std::set<std::string> sexos, talles, colores;
    const ui::FlexGrid& g = *MSFlexGrid1;
    for (int r = 1; r < g.Rows(); ++r) {
        if (Trim(g.TextMatrix(r, 2)).empty()) continue;
        if (platform::suite::gUtilGeneral().ConvierteDoble(g.TextMatrix(r, 10)) == 1) continue;
        sexos.insert(UCase(Trim(g.TextMatrix(r, 4))));
        talles.insert(UCase(Trim(g.TextMatrix(r, 5))));
        colores.insert(UCase(Trim(g.TextMatrix(r, 6))));
    }
    // A row with a blank sex must not tick an entry whose key is blank.
    sexos.erase(std::string());
    const auto marca = [muestra](QListWidgetItem* item, bool tilde) {
        if (muestra) {
            if (tilde) PonTilde(item, true);
        } else {
            PonTildeGuardada(item, tilde);
        }
    };
    // A sex by its key, the first entry of its key; a size or colour, the
    // first entry of its name.
    for (auto [lista, nombres, porClave] : {std::tuple{LstSexo, &sexos, true}, std::tuple{lstTalles, &talles, false},
                                            std::tuple{lstColores, &colores, false}}) {
        std::set<std::string> vistos;
        for (int i = 0; i < lista->count(); ++i) {
            QListWidgetItem* item = lista->item(i);
            const std::string nombre =
                UCase(Trim(S(porClave ? item->data(Qt::UserRole).toString() : item->text())));
            // The name is put in vistos only when a variant carries it, and insert answers true
            // just once: of two entries "ROJO", the first gets true and the second false.
            marca(item, nombres->count(nombre) && vistos.insert(nombre).second);
        }
    }
}

// Runs after the tab has changed, so a refused move is undone by moving again. cambiandoSolapa_
// marks that second move and is used up by the call it causes, which then neither saves nor checks
// anything.
void FrmArtTalles::SSTab1_Click(int PreviousTab) {
    if (cambiandoSolapa_) {
        cambiandoSolapa_ = false;
        return;
    }
    lblCodTalle->setText(".");
    lblCodColor->setText(".");
    // Leaving the variants with changes saves them first; a save that fails
    // keeps them marked.
    if (PreviousTab == kSolapaArticulos && hayCambios_) cmdGrabarArticulos_Click();
    const int actual = SSTab1->currentIndex();
    if (usaProcedencia() && actual != kSolapaArticulos) {
        // The flag is raised only when the next line really changes the tab, as here, where
        // another one is current. Raised for a move to the tab already shown, it would stay up and
        // swallow the operator's next change.
        cambiandoSolapa_ = true;
        PonSolapa(kSolapaArticulos);
        return;
    }
    // Only moves forward are checked, so going from tab 3 back to tab 1 needs no tick. Tab 1 needs
    // a sex, tab 2 a sex and a size; the sex is tested first, so the window goes back to the
    // earliest step that lacks a tick.
    if (actual >= PreviousTab && !usaProcedencia()) {
        int fallida = -1;
        std::string texto;
        if ((actual == 1 || actual == 2) && !ListaTieneTilde(LstSexo)) {
            fallida = 0;
            texto = pLados ? "Debe seleccionar al menos un lado." : "Debe seleccionar al menos un sexo.";
        } else if (actual == 2 && !ListaTieneTilde(lstTalles)) {
            fallida = 1;
            texto = pLados ? "Debe seleccionar al menos una medida." : "Debe seleccionar al menos un talle.";
        }
        if (fallida >= 0) {
            Aviso(texto);
            // fallida is always lower than actual here, so the tab does change and the flag is
            // used up.
            cambiandoSolapa_ = true;
            PonSolapa(fallida);
        }
    }
    cmdExcel->hide();
    // The index is read again instead of using actual, since the check above may have moved the
    // window back.
    if (SSTab1->currentIndex() == kSolapaArticulos) {
        generar(true);
    } else if (SSTab1->currentIndex() == kSolapaStock) {
        cmdExcel->show();
        MostrarStock();
    }
}

// Only changes how the list looks; storing the choice is left to GrabaVistaColores. The detail
// view keeps one column, its width in twips being that of the list less 300; the list view wraps
// and drops the width.
void FrmArtTalles::VistaColores(bool detalle) {
    lstColores->setWrapping(!detalle);
    if (detalle) {
        const long ancho = static_cast<long>(ui::PixelsToTwips(lstColores->width())) - 300;
        lstColores->setProperty("AnchoColumna", static_cast<qlonglong>(ancho));
    } else {
        lstColores->setProperty("AnchoColumna", QVariant());
    }
    lstColores->setProperty("Vista", detalle ? "Detalle" : "Lista");
}

void FrmArtTalles::cmbVista_Click() {
    const bool detalle = IEquals(cmbVista->currentText().toStdString(), "Detalle");
    VistaColores(detalle);
    GrabaVistaColores(detalle);
}

void FrmArtTalles::GrabaVistaColores(bool detalle) {
    session::GrabaDfg("TIPO_LISTA_COLORES", ado::Value(detalle ? "1" : "2"), {}, false, "DATOS", true, false);
}

void FrmArtTalles::mensaje(const std::string& Cual, bool Apagar) {
    static const char* const kGlifos[] = {"@", "0", "O", "o"};
    std::string glifo;
    vb::RunStepsResumeNext({
        [&] {
            // glifo_ counts from 1 to 4 while the array starts at 0: after 4 it goes to 5, is put
            // back to 1 and gives "@" again.
            if (++glifo_ > 4) glifo_ = 1;
            glifo = kGlifos[glifo_ - 1];
        },
        [&] {
            // A pass through the event loop costs far more than a line: while
            // the lines follow each other fast, events run every few
            // milliseconds, and always when the line goes.
            const auto ahora = std::chrono::steady_clock::now();
            if (Apagar || ahora - ultimosEventos_ >= kIntervaloEventos) {
                platform::ui::DejaCorrerEventos();
                // The clock is read again after the pass, so a slow pass does not use up the
                // interval before the next one.
                ultimosEventos_ = std::chrono::steady_clock::now();
            }
        },
        [&] {
            if (Apagar) {
                lblmensaje->setText({});
                lblmensaje->hide();
            } else {
                lblmensaje->setText(Q("Espere (" + glifo + ") " + Cual));
                lblmensaje->show();
            }
        },
    });
}

// ---- The step buttons (hidden) ----

void FrmArtTalles::cmdVolver_Click() {
    if (SSTab1->currentIndex() > 0) PonSolapa(SSTab1->currentIndex() - 1);
}

void FrmArtTalles::cmdContinuar_Click() {
    const int actual = SSTab1->currentIndex();
    const QListWidget* listas[] = {LstSexo, lstTalles, lstColores};
    // The index is tested first because listas and textos have entries for tabs 0 to 2 only.
    // SSTab1_Click does not ask for a colour, so that check is made here.
    if (actual <= 2 && !ListaTieneTilde(listas[actual])) {
        const char* textos[] = {
            pLados ? "Debe seleccionar al menos un lado." : "Debe seleccionar al menos un sexo.",
            pLados ? "Debe seleccionar al menos una medida." : "Debe seleccionar al menos un talle.",
            "Debe seleccionar al menos un color."};
        Aviso(textos[actual]);
        return;
    }
    if (actual + 1 < SSTab1->count()) PonSolapa(actual + 1);
}

// Unlike the arrival at the variants tab, which calls generar with true.
void FrmArtTalles::cmdGenerar_Click() { generar(false); }

}  // namespace items::variantes
